// Where a PIT-36 or PIT-36S return lies.
#include "modules/tax/returns/pit/pit36_return.h"

#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"

namespace {

// Indexed by the Pit36Table value, so the order must be that of the enumeration.
TableBinding* const kBindings[kPit36TableCount] = {&AnnualReturnsBinding, &ReturnAmountsBinding,
                                                   &ReturnContinuationBinding, &ReturnSupplementBinding};

// The continuation table on the row of the return `rec`: 1 found, 0 put past
// its end (blank record), -1 closed.
int SeekContinuation(TableBinding* b, long rec) {
  DbfTable* t = b->table;
  if (!t) return -1;
  // The seek runs on the selected tag, so the tag has to be chosen first.
  if (b->tags[0]) d4tag_select(t, b->tags[0]);
  // Only an exact hit returns 0. A record number of 0 or less is not sought at all and ends on the
  // blank record.
  if (rec > 0 && d4seek_double(t, static_cast<double>(rec)) == 0) return 1;
  // A failed seek may leave the table on the next return's row: its values
  // must not be read as this return's.
  d4go_eof(t);
  return 0;
}

}  // namespace

TableBinding* Pit36Binding(Pit36Table table) { return table < kPit36TableCount ? kBindings[table] : nullptr; }

std::string Pit36FieldName(const Pit36FieldRef& ref) {
  if (!ref.pool || !*ref.pool) return {};
  char name[16];
  // A one-letter pool pads its number to two digits, a longer pool does not: "O" and 9 give "O09",
  // "DA" and 1 give "DA1". The width is a minimum, so "O" and 131 give "O131".
  std::snprintf(name, sizeof name, "%s%0*d", ref.pool, std::strlen(ref.pool) == 1 ? 2 : 1, ref.number);
  return name;
}

DbfField* Pit36Field(Pit36Table table, const char* name) {
  TableBinding* b = Pit36Binding(table);
  return b && b->table ? BoundField(b, name) : nullptr;
}

DbfField* Pit36Field(const Pit36FieldRef& ref) {
  // A reference with a null pool is an unused one, such as the second field of a plain amount row.
  if (!ref.pool) return nullptr;
  return Pit36Field(static_cast<Pit36Table>(ref.table), Pit36FieldName(ref).c_str());
}

int OpenPit36ReturnTables(int mode) {
  struct Opener {
    TableBinding* binding;
    int (*open)(int mode);
  };
  static const Opener kOpeners[] = {
      {&AnnualReturnsBinding, [](int m) { return OpenAnnualReturnsTable(m, ' '); }},
      {&ReturnAmountsBinding, OpenReturnAmountsTable},
      {&ReturnContinuationBinding, OpenReturnContinuationTable},
      {&ReturnSupplementBinding, OpenReturnSupplementTable},
      {&ReturnAttachmentsBinding, OpenReturnAttachmentsTable},
      {&ReturnAttachmentDetailsBinding, OpenReturnAttachmentDetailsTable},
  };
  for (const Opener& o : kOpeners) {
    // Tables already open stay as they are, whatever `mode` asks for.
    if (o.binding->table) continue;
    // Stops at the first failure and leaves the tables opened so far open; ClosePit36ReturnTables
    // copes with such a partial set.
    if (int rc = o.open(mode); rc != 0) return rc;
  }
  return 0;
}

void ClosePit36ReturnTables() {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnContinuationBinding,
                          &ReturnSupplementBinding, &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding}) {
    if (b->table) d4close(b->table);
    // Clearing the pointer makes Pit36Field return null and lets the next opening open the table
    // again.
    b->table = nullptr;
  }
}

int PositionPit36Return() {
  DbfTable* r = AnnualReturnsBinding.table;
  if (!r || d4recno(r) <= 0 || d4eof(r) == 1) return -1;
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  // REC is the key the three further tables are sought by. They must be repositioned whenever the
  // current return changes, or their fields still show the previous one.
  const long number = rec ? f4long(rec) : 0;
  int found = 0;
  if (SeekContinuation(&ReturnAmountsBinding, number) == 1) found |= kPit36FoundAmounts;
  if (SeekContinuation(&ReturnContinuationBinding, number) == 1) found |= kPit36FoundContinuation;
  if (SeekContinuation(&ReturnSupplementBinding, number) == 1) found |= kPit36FoundSupplement;
  return found;
}

KeptDeduction Pit36Contributions(bool spouse) {
  DbfField* box = Pit36Field(kPit36Return, spouse ? "O10" : "O09");
  auto supplement = [](const char* name) { return Pit36Field(kPit36Supplement, name); };
  // The working year decides, not the year of the return: up to and including 2022 there are two
  // supplement fields per person, later one and a null.
  if (EnvCurrent()->workingYear > 2022) return {box, supplement(spouse ? "O255" : "O254"), nullptr};
  return {box, supplement(spouse ? "O266" : "O264"), supplement(spouse ? "O267" : "O265")};
}
