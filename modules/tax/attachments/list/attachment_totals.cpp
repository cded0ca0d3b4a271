/*
 * Recomputes the figures a return's first PIT/O or PIT/B row carries for all its rows, and
 * renumbers a kind's rows. The public functions share the global bindings and their current record
 * instead of passing rows around, so a call moves the table's position. Each pass first collects
 * record numbers with RowsOfKind, then revisits them with GoRow, changes the fields in place and
 * calls WriteRow before moving on. The carrying functions return to the first row last, because
 * the totals are assigned to whatever row is current.
 */
#include "modules/tax/attachments/list/attachment_totals.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/shares.h"

namespace {

// The child-relief amounts of the law by the first working year they
// serve, the latest last: each of the first two children, the third and
// each further one.
struct ChildReliefAmounts {
  int firstYear;
  double firstChildren, third, further;
};
// The order matters, since the lookup takes the first entry whose year is reached: 2015 stops at
// 2014, while 2013 falls through to the entry with year 0. New amounts therefore go at the top.
constexpr ChildReliefAmounts kChildReliefYears[] = {
    {2014, 1112.04, 2000.04, 2700.00},
    {0, 1112.04, 1668.12, 2224.08},
};
const ChildReliefAmounts& ChildReliefOfYear(int year) {
  for (const ChildReliefAmounts& a : kChildReliefYears)
    if (year >= a.firstYear) return a;
  // Reached only for a negative year, as the last entry accepts everything from 0.
  return kChildReliefYears[std::size(kChildReliefYears) - 1];
}

// The first form variant of PIT/O whose donation kinds are kept in D23.
constexpr int kFirstVariantWithD23 = 25;

DbfTable* Rows() { return ReturnAttachmentsBinding.table; }
DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }

char RowChar(const char* name) {
  DbfField* f = Row(name);
  // A missing field reads as a blank, so callers can compare the character without a null check.
  return f ? f4ptr(f)[0] : ' ';
}
int RowInt(const char* name) {
  DbfField* f = Row(name);
  return f ? f4int(f) : 0;
}
void SetRowInt(const char* name, int value) {
  if (DbfField* f = Row(name)) f4assign_int(f, value);
}
double Sum(std::initializer_list<const char*> names) {
  double sum = 0;
  for (const char* name : names) sum += AttachmentAmount(name);
  return sum;
}
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

void WriteRow() {
  DbfTable* rows = Rows();
  d4write(rows, d4recno(rows));
}
void WriteDetail() {
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  // Writes only when the detail table stands on a real record; a row without a detail row is
  // passed over.
  if (details && !d4eof(details) && d4recno(details) >= 1) d4write(details, d4recno(details));
}

// The record numbers of the current return's live rows of the kind in the
// order of their ordinals.
std::vector<int32_t> RowsOfKind(char kind) {
  // The numbers are gathered before anything is written, so a later change of an ordinal cannot
  // disturb the walk. The walk ends at the first row that does not match and leaves the table
  // there, not on a row of the kind.
  std::vector<int32_t> found;
  if (!Rows() || !FindAttachmentOfKind(kind)) return found;
  for (; MatchAttachmentRow(kind); d4skip(Rows(), 1)) found.push_back(d4recno(Rows()));
  return found;
}

// Makes the row current with its detail row.
bool GoRow(char kind, int32_t record) { return d4go(Rows(), record) == 0 && MatchAttachmentRow(kind); }

char PersonOf(char kind) {
  // The blank puts every row of the other kinds into one numbering group.
  return IsNumberedPerPerson(kind) ? RowChar("A01") : ' ';
}

// ---- PIT/O ---------------------------------------------------------------------------

constexpr int kDonees = 8;
// The taxpayer's and the spouse's amount of each donee.
constexpr const char* kDoneeAmounts[kDonees][2] = {{"O27", "O28"}, {"O29", "O30"}, {"O49", "O50"},
                                                   {"O51", "O52"}, {"O53", "O54"}, {"O65", "O66"},
                                                   {"O67", "O68"}, {"Y.O85", "Y.O86"}};
// The box of each donation kind '1' to '8', the taxpayer's and the spouse's.
constexpr const char* kDonationBoxes[kDonees][2] = {{"O01", "O02"}, {"O35", "O36"}, {"O37", "O38"},
                                                    {"O03", "O04"}, {"O63", "O64"}, {"O69", "O71"},
                                                    {"O70", "O72"}, {"O73", "O74"}};
// The child reliefs of the eight slots of a row, the taxpayer's and the
// spouse's.
constexpr const char* kChildReliefs[kDonees][2] = {{"O39", "O40"}, {"O41", "O42"}, {"O43", "O44"},
                                                   {"O45", "O46"}, {"O47", "O48"}, {"O55", "O56"},
                                                   {"Y.O81", "Y.O82"}, {"Y.O83", "Y.O84"}};

// `person` is the column of the slot table: 0 for the taxpayer, 1 for the spouse.
double ChildReliefs(int person) {
  double sum = 0;
  for (const auto& slot : kChildReliefs) sum += AttachmentAmount(slot[person]);
  return sum;
}

}  // namespace

bool IsNumberedKind(char kind) {
  switch (kind) {
    case kAttachmentPit28B:
    case kAttachmentPitB:
    case kAttachmentPitO:
    case kAttachmentPitBR:
    case kAttachmentPitWZR:
    case kAttachmentPitWZ:
    case kAttachmentPitZG:
      return true;
    default:
      return false;
  }
}

bool IsNumberedPerPerson(char kind) {
  return kind == kAttachmentPitB || kind == kAttachmentPitBR || kind == kAttachmentPitWZ;
}

double ChildReliefLimit(int children) {
  const Environment* env = EnvCurrent();
  // Without an environment the newest amounts apply.
  return ChildReliefLimit(children, env ? env->workingYear : kChildReliefYears[0].firstYear);
}

double ChildReliefLimit(int children, int year) {
  if (children <= 0) return 0;
  const ChildReliefAmounts& a = ChildReliefOfYear(year);
  // Four children in 2014 give 2 x 1112.04 + 2000.04 + 1 x 2700.00 = 6924.12.
  double limit = a.firstChildren * (children < 2 ? children : 2);
  if (children >= 3) limit += a.third;
  if (children > 3) limit += a.further * (children - 3);
  return Round2(limit);
}

void SumPitODonations(int formVariant, bool spouse) {
  const int person = spouse ? 1 : 0;
  DbfField* kinds = Row(formVariant >= kFirstVariantWithD23 ? "D23" : "B06");
  // The rows before 2016 keep no kinds: every donation is one under other
  // acts (kind '4').
  const int width = kinds ? static_cast<int>(f4len(kinds)) : kDonees;
  double boxes[kDonees] = {};
  // The width check keeps the loop from reading past a kinds field shorter than eight characters.
  for (int donee = 0; donee < kDonees && donee < width; ++donee) {
    const char kind = kinds ? f4ptr(kinds)[donee] : '4';
    // A donee with a blank or unknown kind adds to no box.
    if (kind < '1' || kind > '8') continue;
    // Donees of the same kind share a box: with kinds "441", the first two amounts add up in box
    // index 3 and the third goes to index 0.
    boxes[kind - '1'] = Round2(boxes[kind - '1'] + AttachmentAmount(kDoneeAmounts[donee][person]));
  }
  // All eight boxes are written, zeros included, so a box whose donations were removed does not
  // keep its old amount.
  for (int box = 0; box < kDonees; ++box) SetAttachmentAmount(kDonationBoxes[box][person], boxes[box]);
}

// A false result can come after the rows were already rewritten, because the first row is looked
// up only after the loop.
bool CarryPitOTotals(AttachmentContext* context, bool childTotals, bool warn) {
  DbfTable* rows = Rows();
  const long returnNumber = CurrentReturnNumber();
  if (!rows || returnNumber < 0) return false;
  const int variant = AttachmentVariant(kAttachmentPitO, EnvCurrent()->workingYear);
  if (context) context->formVariant = variant;
  double boxes[kDonees][2] = {};
  double reliefs[2] = {};
  int children = 0;
  for (int32_t record : RowsOfKind(kAttachmentPitO)) {
    if (!GoRow(kAttachmentPitO, record)) continue;
    for (int person = 0; person < 2; ++person) {
      // Must run before the boxes are read. It replaces the return-wide sums left on the first row
      // by an earlier call with that row's own donations, so repeated calls do not count the
      // others twice.
      SumPitODonations(variant, person == 1);
      for (int box = 0; box < kDonees; ++box) boxes[box][person] += AttachmentAmount(kDonationBoxes[box][person]);
      reliefs[person] += ChildReliefs(person);
    }
    if (RowInt("K02") > 0) children += RowInt("K02");
    WriteRow();
  }
  // This return's own first row, never another return's.
  if (SeekDeclAttachment(kAttachmentPitO, returnNumber, 1) != 0 || !MatchAttachmentRow(kAttachmentPitO) ||
      RowInt("LPO") != 1)
    return false;
  const double limit = ChildReliefLimit(children);
  SetRowInt("K05", children);
  // Both sides are rounded to cents, so a floating-point remainder cannot raise the warning when
  // the reliefs equal the limit.
  if (warn && Round2(reliefs[0] + reliefs[1]) > limit) {
    char total[96], maximum[96];
    std::snprintf(total, sizeof total, "Suma ulg na dzieci w części E = %0.2f i jest większa od limitu!"_cp,
                  reliefs[0] + reliefs[1]);
    std::snprintf(maximum, sizeof maximum, "Maksymalna kwota odliczenia wynosi %0.2f", limit);
    MessageWindow(kMwWarning, total, maximum, "Popraw dane w części E.!"_cp, nullptr);
  }
  // Comes before O25 and O26, which include these two fields; when `childTotals` is off, they are
  // summed with the values the row already holds.
  if (childTotals) {
    SetAttachmentAmount("O21", reliefs[0]);
    SetAttachmentAmount("O22", reliefs[1]);
  }
  SetAttachmentAmount("O25", Sum({"O17", "O19", "O21", "O31", "O23"}));
  SetAttachmentAmount("O26", Sum({"O18", "O20", "O22", "O32", "O24"}));
  // The summed boxes replace the first row's own ones before O15 and O16 add them up.
  for (int person = 0; person < 2; ++person)
    for (int box = 0; box < kDonees; ++box) SetAttachmentAmount(kDonationBoxes[box][person], Round2(boxes[box][person]));
  SetAttachmentAmount("O15", Sum({"O01", "O35", "O37", "O63", "O73", "O69", "O70", "O03", "O05", "O07", "O09",
                                  "O11", "O33", "O75", "Y.O77", "Y.O79", "O13"}));
  SetAttachmentAmount("O16", Sum({"O02", "O36", "O38", "O64", "O74", "O71", "O72", "O04", "O06", "O08", "O10",
                                  "O12", "O34", "O76", "Y.O78", "Y.O80", "O14"}));
  WriteRow();
  return true;
}

// ---- PIT/B ---------------------------------------------------------------------------

bool CarryPitBTotals(AttachmentContext* context, char person) {
  const int year = EnvCurrent()->workingYear;
  double revenue = 0, costs = 0;
  int count = 0;
  int32_t first = 0;
  for (int32_t record : RowsOfKind(kAttachmentPitB)) {
    if (!GoRow(kAttachmentPitB, record) || RowChar("A01") != person) continue;
    ++count;
    // The first row counts towards K01 but adds nothing to the partner sums.
    if (RowInt("LPO") == 1) {
      if (!first) first = record;
      continue;
    }
    revenue += Sum({"O08", "O14"});
    costs += Sum({"O10", "O16"});
  }
  // The context receives the sums even when the person has no first row and the result is false.
  if (context) {
    context->pitBPartnerRevenue = revenue;
    context->pitBPartnerCosts = costs;
  }
  // The loop may have ended on another row, so the first one is made current again before its
  // shares are computed.
  if (!first || !GoRow(kAttachmentPitB, first)) return false;
  ComputePitBShares(year, revenue, costs);
  if (year >= 2022) SetRowInt("K01", count);
  WriteRow();
  return true;
}

// ---- numbering -----------------------------------------------------------------------

bool RenumberAttachments(char kind, bool everyKindAcrossPersons) {
  if ((!everyKindAcrossPersons && !IsNumberedKind(kind)) || !Rows()) return false;
  struct Numbered {
    char person;
    int next;
  };
  // One running number per person, added when that person's first row is met.
  std::vector<Numbered> numbers;
  for (int32_t record : RowsOfKind(kind)) {
    if (!GoRow(kind, record)) continue;
    const char person = everyKindAcrossPersons ? ' ' : PersonOf(kind);
    Numbered* n = nullptr;
    for (Numbered& m : numbers)
      if (m.person == person) n = &m;
    if (!n) {
      numbers.push_back({person, 1});
      n = &numbers.back();
    }
    // After row 2 of four is deleted, the ordinals 1, 3, 4 become 1, 2, 3; the first row already
    // fits and is not written.
    const int ordinal = n->next++;
    // Has to be tested before LPO is overwritten. The ordinal differs here, so the row is not
    // skipped below and K01 is saved with it.
    if (kind == kAttachmentPitBR && ordinal == 1 && RowInt("LPO") != 1) SetRowInt("K01", 1);
    if (RowInt("LPO") == ordinal) continue;
    SetRowInt("LPO", ordinal);
    WriteRow();
    // The detail row repeats the ordinal and is kept equal to its row's.
    if (DbfField* lpo = BoundField(&ReturnAttachmentDetailsBinding, "LPO");
        lpo && ReturnAttachmentDetailsBinding.table && !d4eof(ReturnAttachmentDetailsBinding.table)) {
      f4assign_int(lpo, ordinal);
      WriteDetail();
    }
  }
  return true;
}
