// Where a PIT-36L or PIT-36LS return lies.
#include "modules/tax/pit36l/pit36l_record.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"

namespace {

// Reads and sets named fields in the current record buffers of two bound tables, the annual
// returns and their continuation rows. Getters and setters share one lookup, which yields null for
// a closed table, so getters fall back to 0, a blank or an empty text and setters do nothing. The
// continuation values belong to the current return only after PositionPit36LContinuation has found
// its row. KeepPit36LRecords and DropPit36LChanges bracket an edit that may be abandoned.
DbfField* FieldOf(TableBinding* b, const char* name) { return b->table ? BoundField(b, name) : nullptr; }
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

}  // namespace

DbfField* Pit36LField(const char* name) { return FieldOf(&AnnualReturnsBinding, name); }
DbfField* Pit36LNextField(const char* name) { return FieldOf(&ReturnContinuationBinding, name); }

double Pit36LValue(const char* name) {
  DbfField* f = Pit36LField(name);
  return f ? f4double(f) : 0;
}
double Pit36LNextValue(const char* name) {
  DbfField* f = Pit36LNextField(name);
  return f ? f4double(f) : 0;
}
void SetPit36LValue(const char* name, double value) {
  if (DbfField* f = Pit36LField(name)) f4assign_double(f, value);
}
void SetPit36LNextValue(const char* name, double value) {
  if (DbfField* f = Pit36LNextField(name)) f4assign_double(f, value);
}
char Pit36LChar(const char* name) { return FirstChar(Pit36LField(name)); }
char Pit36LNextChar(const char* name) { return FirstChar(Pit36LNextField(name)); }
void SetPit36LChar(const char* name, char c) {
  if (DbfField* f = Pit36LField(name)) f4assign_char(f, c);
}
void SetPit36LNextChar(const char* name, char c) {
  if (DbfField* f = Pit36LNextField(name)) f4assign_char(f, c);
}
std::string Pit36LText(const char* name) {
  DbfField* f = Pit36LField(name);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string();
}

std::string Pit36LFieldName(const char* pool, int number) {
  char name[16];
  // A one-letter pool numbers with two digits at least ("O01", "N118"),
  // a longer one as it is ("DA1").
  std::snprintf(name, sizeof name, "%s%0*d", pool, std::strlen(pool) == 1 ? 2 : 1, number);
  return name;
}

bool PositionPit36LContinuation() {
  DbfTable* a = ReturnContinuationBinding.table;
  DbfTable* r = AnnualReturnsBinding.table;
  if (!a || !r) return false;
  DbfField* rec = Pit36LField("REC");
  // REC counts only while the returns table stands on a real record; otherwise the number stays 0
  // and the seek is skipped.
  const long number = rec && d4recno(r) > 0 && d4eof(r) != 1 ? f4long(rec) : 0;
  // The seek searches the selected index, so the tag has to be chosen first.
  if (ReturnContinuationBinding.tags[0]) d4tag_select(a, ReturnContinuationBinding.tags[0]);
  if (number > 0 && d4seek_double(a, static_cast<double>(number)) == 0) return true;
  // A failed seek may stand on another return's row: its values are not
  // this return's.
  d4go_eof(a);
  return false;
}

Pit36LKeptRecords KeepPit36LRecords() {
  Pit36LKeptRecords kept;
  if (DbfTable* r = AnnualReturnsBinding.table) kept.returnRecord = d4recno(r);
  if (DbfTable* a = ReturnContinuationBinding.table) kept.continuationRecord = d4recno(a);
  return kept;
}

void DropPit36LChanges(const Pit36LKeptRecords& kept) {
  for (auto [table, record] : {std::pair{AnnualReturnsBinding.table, kept.returnRecord},
                               std::pair{ReturnContinuationBinding.table, kept.continuationRecord}}) {
    if (!table) continue;
    // The changed flag is cleared before the move, because d4go would otherwise write the edited
    // buffer to the table first.
    d4changed(table, 0);
    // A kept number of 0, or one past the last record, names no stored row, so the table is not
    // moved.
    if (record >= 1 && record <= d4reccount(table)) d4go(table, record);
  }
}
