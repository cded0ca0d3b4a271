// The attachment figures of a PIT-36 return.
#include "modules/tax/pit36/pit36_attachments.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

int WorkingYear() { return EnvCurrent()->workingYear; }

DbfField* Pool(Pit36Table table, const char* pool, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", pool, n);
  return Pit36Field(table, name);
}
DbfField* RO(int n) { return Pool(kPit36Return, "O", n); }
DbfField* RK(int n) { return Pool(kPit36Return, "K", n); }
DbfField* NO(int n) { return Pool(kPit36Amounts, "O", n); }
DbfField* AO(int n) { return Pool(kPit36Continuation, "O", n); }
DbfField* BO(int n) { return Pool(kPit36Supplement, "O", n); }

double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double value) {
  if (f) f4assign_double(f, value);
}
void Add(DbfField* f, double value) { Set(f, V(f) + value); }

// One attachment row of the return, read into memory.
struct Row {
  char kind;
  char person;  // A01
  char a02;
  long ordinal;
  long subKind;  // K01
  double o[65];  // O01..O64 by number
};
double X(const Row& r, int n) { return n >= 1 && n <= 64 ? r.o[n] : 0; }
// The number of an amount field of the row named "Onn".
int FieldNumber(const char* name) { return name && name[0] == 'O' ? std::atoi(name + 1) : 0; }

// The return's attachment rows in the table's order, read under its lock;
// the table's tag and record are put back.
std::vector<Row> ReturnRows() {
  std::vector<Row> rows;
  DbfTable* t = ReturnAttachmentsBinding.table;
  DbfField* rec = Pit36Field(kPit36Return, "REC");
  if (!t || !rec) return rows;
  const long number = f4long(rec);
  const int32_t keep = d4recno(t);
  if (set_lock(t, -1) != 0) return rows;
  auto field = [](const char* name) { return BoundField(&ReturnAttachmentsBinding, name); };
  DbfField *rek = field("REK"), *typ = field("TYP"), *a01 = field("A01"), *a02 = field("A02"), *lpo = field("LPO"),
           *k01 = field("K01");
  DbfField* amounts[65] = {};
  for (int n = 1; n <= 64; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "O%02d", n);
    amounts[n] = field(name);
  }
  for (int32_t r = 1; rek && typ && r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t) || f4long(rek) != number) continue;
    Row row{};
    row.kind = f4ptr(typ)[0];
    row.person = a01 ? f4ptr(a01)[0] : ' ';
    row.a02 = a02 ? f4ptr(a02)[0] : ' ';
    row.ordinal = lpo ? f4long(lpo) : 0;
    row.subKind = k01 ? f4long(k01) : 0;
    for (int n = 1; n <= 64; ++n) row.o[n] = V(amounts[n]);
    rows.push_back(row);
  }
  d4unlock(t);
  if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
  return rows;
}

// The boxes of the foreign income raising the rate (R O36, O37) and of the
// tax paid abroad (R O40, O41), taxpayer's and spouse's, that the PIT/ZG
// rows add to, and the fields of the supplement that keep the part they
// added (no box of any variant uses B O259-O262).
struct ForeignBox {
  int box;
  int passPart;
  bool spouse;
  bool credited;
};
constexpr ForeignBox kForeignBoxes[] = {
    {36, 259, false, false}, {37, 260, true, false}, {40, 261, false, true}, {41, 262, true, true}};

void ZeroAttachmentFigures() {
  const int year = WorkingYear();
  Set(RK(9), 0);
  for (int n : {9, 10, 52, 53, 109, 110}) Set(NO(n), 0);
  // The research costs the PIT/BR gives; the deductions of them are typed
  // from 2022 (the computation derives them up to 2021).
  for (int n = 113; n <= (year <= 2021 ? 118 : 114); ++n) Set(NO(n), 0);
  for (int n : {1, 2, 3, 4, 13, 14, 15, 18, 45, 46, 47}) Set(RO(n), 0);
  for (int n : {1, 2, 4, 5, 13, 10, 6}) Set(RK(n), 0);
  for (int n = 140; n <= 147; ++n) Set(AO(n), 0);
  for (int n = 175; n <= 198; ++n) Set(AO(n), 0);
  for (int n = 230; n <= 241; ++n) Set(BO(n), 0);
  Set(BO(244), 0);
  Set(BO(245), 0);
  if (PitBTotalsOfYear(year).firstRowOnly)
    for (int n : {11, 12, 54, 55}) Set(NO(n), 0);
}

}  // namespace

int ApplyPit36Attachments() {
  const int year = WorkingYear();
  const bool alone = IsFiledWithoutSpouse();
  // The pass computes the return after each kind: a check the user ends
  // with Esc in one computation is not asked again in the next.
  const AttachmentChecksOfOneAction oneAction;
  const EmptyScaleToldOnce scaleToldOnce;
  ZeroAttachmentFigures();
  const std::vector<Row> rows = ReturnRows();
  auto of = [&](char kind) {
    std::vector<const Row*> list;
    for (const Row& r : rows)
      if (r.kind == kind) list.push_back(&r);
    return list;
  };
  auto first = [&](char kind, long ordinal) -> const Row* {
    for (const Row& r : rows)
      if (r.kind == kind && (ordinal == 0 || r.ordinal == ordinal)) return &r;
    return nullptr;
  };
  const bool any = !rows.empty();

  // PIT/ZG: the pairs of income and tax by source, then the foreign income
  // and the tax credited, which the user may type too: the attachments'
  // part of those four boxes is kept apart from the typed part.
  double foreign[2] = {0, 0}, credited[2] = {0, 0};
  for (const Row* r : of(kAttachmentPitZG)) {
    const bool spouse = r->person == 'M';
    if (spouse && alone) continue;
    const int base = spouse ? 187 : 175;
    const int pairs[][2] = {{2, 3}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 19}};
    for (int i = 0; i < 6; ++i) {
      if (X(*r, pairs[i][0]) <= 0) continue;
      Add(AO(base + 2 * i), X(*r, pairs[i][0]));
      Add(AO(base + 2 * i + 1), X(*r, pairs[i][1]));
    }
    foreign[spouse] += X(*r, 20);
    credited[spouse] += X(*r, 22);
    Add(RK(6), 1);
  }
  for (const ForeignBox& b : kForeignBoxes)
    SetPassPart({RO(b.box), BO(b.passPart)}, b.credited ? credited[b.spouse] : foreign[b.spouse]);

  // PIT/B: the business revenue, costs, income and loss from the fields
  // that carry the row's totals in the year; from 2019 the person's first
  // row holds them for all the person's rows.
  const PitBTotalFields& totals = PitBTotalsOfYear(year);
  const int revenue = FieldNumber(totals.revenue), costs = FieldNumber(totals.costs),
            income = FieldNumber(totals.income), loss = FieldNumber(totals.loss);
  for (const Row* r : of(kAttachmentPitB)) {
    const bool spouse = r->person == 'M';
    if (spouse && alone) continue;
    Add(RK(1), 1);
    const int base = spouse ? 52 : 9;
    if (!totals.firstRowOnly) {
      Add(NO(base), X(*r, revenue));
      Add(NO(base + 1), X(*r, costs));
    } else {
      if (r->ordinal == 1) {
        Set(NO(base), X(*r, revenue));
        Set(NO(base + 1), X(*r, costs));
        Set(NO(base + 2), X(*r, income));
        Set(NO(base + 3), X(*r, loss));
      }
      Add(BO(spouse ? 245 : 244), X(*r, 37) + X(*r, 39) + X(*r, 41));
    }
  }
  if (!totals.firstRowOnly) {
    Set(NO(11), std::max(V(NO(9)) - V(NO(10)), 0.0));
    Set(NO(12), std::max(V(NO(10)) - V(NO(9)), 0.0));
    if (!alone) {
      Set(NO(54), std::max(V(NO(52)) - V(NO(53)), 0.0));
      Set(NO(55), std::max(V(NO(53)) - V(NO(52)), 0.0));
    }
  }
  // Computed also when no row is left: the income and tax the deleted
  // attachments gave go with them.
  ComputePit36(1);

  // PIT/M.
  for (const Row* r : of(kAttachmentPitM)) {
    if (r->person == '1') {
      const bool toSpouse = r->a02 == 'M';
      Set(RO(toSpouse ? 2 : 1), X(*r, 23));
      Set(RO(toSpouse ? 4 : 3), X(*r, 24));
      Add(RK(4), 1);
    } else if (r->person == '2') {
      Set(RO(1), X(*r, 23));
      Set(RO(3), X(*r, 24));
      Set(RK(4), 1);
    } else if (r->person == '3' && !alone) {
      Set(RO(2), X(*r, 23));
      Set(RO(4), X(*r, 24));
      Set(RK(4), 1);
    }
  }
  if (any) ComputePit36(2);

  // PIT/O, part B.
  if (const Row* o = first(kAttachmentPitO, 1)) {
    Set(RO(13), X(*o, 15));
    if (!alone) Set(RO(14), X(*o, 16));
  }
  if (any) ComputePit36(3);

  // PIT/BR.
  bool taxpayerBr = false;
  const Row* spouseBr = nullptr;
  for (const Row* r : of(kAttachmentPitBR)) {
    Add(RK(13), 1);
    if (r->person == 'P' && r->subKind == 1) {
      Set(NO(113), X(*r, 11));
      if (year <= 2020) Set(NO(115), X(*r, 11));
      taxpayerBr = true;
    }
    if (r->person == 'M' && r->subKind == 1 && !spouseBr) spouseBr = r;
  }
  if (taxpayerBr) ComputePit36(4);
  if (!alone && spouseBr) {
    Set(NO(114), X(*spouseBr, 11));
    if (year <= 2020) Set(NO(116), X(*spouseBr, 11));
    ComputePit36(5);
  }

  // PIT/D, its first row.
  const Row* d = first(kAttachmentPitD, 0);
  if (d) {
    Set(RO(15), X(*d, PitDInterestField(year, alone, X(*d, 6))));
    if (year == 2021) {
      Set(AO(129), X(*d, 7) > 0 ? X(*d, 7) : 0);
      Set(RO(19), X(*d, 15) > 0 ? X(*d, 15) : X(*d, 12));
      Set(RO(20), X(*d, 16) > 0 ? X(*d, 16) : 0);
    } else {
      Set(RO(18), X(*d, 15) > 0 ? X(*d, 15) : X(*d, 12));
    }
    ComputePit36(6);
  }

  // PIT/WZ: the taxpayer's rows, then the spouse's; both read the first
  // amounts of the third and fourth sections into the groups of 2021 and
  // 2022, the amounts the PIT/WZ of those years writes.
  for (char person : {'P', 'M'}) {
    if (person == 'M' && alone) continue;
    const int shift = person == 'M' ? 1 : 0;
    bool applied = false;
    for (const Row* r : of(kAttachmentPitWZ)) {
      if ((r->person == 'M') != (person == 'M')) continue;
      Add(AO(140 + shift), X(*r, 3) + X(*r, 6));
      Add(AO(142 + shift), X(*r, 9) + X(*r, 12));
      Add(AO(144 + shift), X(*r, 17) + X(*r, 22));
      Add(AO(146 + shift), X(*r, 27) + X(*r, 32));
      Add(RK(10), 1);
      if ((year == 2021 || year == 2022) && r->subKind >= 1 && r->subKind <= 3) {
        const int group = 230 + 4 * static_cast<int>(r->subKind - 1) + shift;
        Add(BO(group), X(*r, 3) + X(*r, 6) + X(*r, 26) + X(*r, 31));
        Add(BO(group + 2), X(*r, 9) + X(*r, 12) + X(*r, 16) + X(*r, 21));
      }
      applied = true;
    }
    if (applied) ComputePit36(0);
  }

  // PIT/O again: the count and part C.
  const auto pitO = of(kAttachmentPitO);
  Set(RK(5), static_cast<double>(pitO.size()));
  if (const Row* o = first(kAttachmentPitO, 1)) {
    Set(RO(45), X(*o, 25));
    if (!alone) Set(RO(46), X(*o, 26));
  }

  // PIT/D: the interest relief and the count (1 whatever the rows).
  if (d) {
    Set(RO(47), year >= 2021 || X(*d, 24) <= 0 ? X(*d, 21) : X(*d, 24));
    Set(RK(2), 1);
  }
  // Computed after part C too: the PIT/O's deduction from the tax, taken
  // whole above, is cut to the tax the return has.
  if (any) ComputePit36(8);

  if (first(kAttachmentPitUZ, 0)) Set(RK(9), 1);

  int rc = 0;
  for (Pit36Table table : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) {
    DbfTable* t = Pit36Binding(table)->table;
    if (!t || d4recno(t) <= 0 || d4recno(t) > d4reccount(t)) continue;
    if (d4write(t, d4recno(t)) != 0) rc = -1;
    if (d4flush(t) != 0) rc = -1;
  }
  return rc;
}
