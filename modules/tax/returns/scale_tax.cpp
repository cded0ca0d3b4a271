#include "modules/tax/returns/scale_tax.h"

#include "common/decl/decl_tables.h"
#include "common/decl/tax_year.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgNoScaleTable = 27 };  // "Brak tabeli podatkowej!"

// The first year of the tax-year table's rows; the years before it take the
// tax-scale table.
constexpr int kFirstTableYear = 2017;

// The working year of the module's main options (the year whose tax-scale
// table the opener opens).
int WorkingYear() { return MainOptions.workingYear; }

// The actions open (nested ones counted) and whether the outermost has told
// the user of the empty table already.
int actionDepth = 0;
bool emptyTold = false;

// "Brak tabeli podatkowej!", unless the action under way has shown it.
void TellEmptyScale() {
  if (actionDepth > 0 && emptyTold) return;
  Alarm(MSGID(kMsgNoScaleTable));
  emptyTold = actionDepth > 0;
}

// The tax-scale table of the working year, opened for one computation and
// closed again.
class ScaleTable {
 public:
  ScaleTable() : borrow_(&TaxScaleBinding, [] { return OpenTaxScaleTable(); }) {}
  bool open() const { return borrow_.opened(); }
  DbfTable* table() const { return borrow_.table(); }
  double Value(int field) const { return TaxScaleBinding.fields[field] ? f4double(TaxScaleBinding.fields[field]) : 0; }

  // Walks the rows from the first while the next row's lower bound is below
  // the amount (an amount equal to a bound stays in the row below): the
  // current row is the amount's bracket.  `secondRow` tells whether the
  // walk read the second row and the amount is above its bound.  0, or -1
  // after "Brak tabeli podatkowej!" or a failed read or skip.
  int FindBracket(double amount, bool* secondRow) {
    *secondRow = false;
    if (!open()) return -1;
    DbfTable* t = table();
    if (d4reccount(t) < 1) {
      TellEmptyScale();
      return -1;
    }
    if (d4go(t, 1) != 0) return -1;
    for (int32_t row = 1;; ++row) {
      if (row + 1 > d4reccount(t)) break;
      if (d4go(t, row + 1) != 0) return -1;
      const double next = Value(kPods);
      if (row + 1 == 2 && amount > next) *secondRow = true;
      if (!(next < amount)) {
        if (d4go(t, row) != 0) return -1;
        break;
      }
    }
    return 0;
  }
  static constexpr int kPods = 0, kPoda = 1, kProc = 2;

 private:
  BorrowedBinding borrow_;
};

}  // namespace

EmptyScaleToldOnce::EmptyScaleToldOnce() { ++actionDepth; }
EmptyScaleToldOnce::~EmptyScaleToldOnce() {
  if (--actionDepth == 0) emptyTold = false;
}

double TaxByScale(const TaxScaleRates& s, double income, int noReduction) {
  if (income <= 0) return 0;
  const double reducing = noReduction ? 0 : s.reducingAmount;
  if (income > s.threshold)
    return ROUND((income - s.threshold) * s.highRate + (s.threshold * s.lowRate - reducing), 2);
  return ZerujMinusowe(ROUND(income * s.lowRate - reducing, 2));
}

int ScaleTax(double* tax, double income, int noReduction) {
  *tax = 0;
  if (income <= 0) return 0;
  const int year = WorkingYear();
  const TaxYearFigures* f = year >= kFirstTableYear ? TaxFiguresOfYear(year) : nullptr;
  if (f && f->scale.threshold > 0) {
    *tax = TaxByScale(f->earlyScaleLastMonth > 0 ? f->earlyScale : f->scale, income, noReduction);
    return 0;
  }
  if (f && f->bands) {
    const TaxReductionBands& b = *f->bands;
    double d = 0;
    if (income <= b.l1)
      d = b.a;
    else if (income <= b.l2)
      d = b.a - (income - b.l1) * (b.a - b.b) / (b.l2 - b.l1);
    else if (income <= b.threshold)
      d = b.b;
    else if (income <= b.zeroAt)
      d = b.b - (income - b.threshold) * b.b / (b.zeroAt - b.threshold);
    *tax = income <= b.threshold ? ROUND(income * b.rate - d, 2)
                                 : ROUND((income - b.threshold) * b.highRate + b.taxAtThreshold - d, 2);
    return 0;
  }
  ScaleTable scale;
  bool second = false;
  if (scale.FindBracket(income, &second) != 0) return -1;
  double poda = scale.Value(ScaleTable::kPoda);
  if (poda < 0 && noReduction) poda = 0;
  *tax = poda + (income - scale.Value(ScaleTable::kPods)) * scale.Value(ScaleTable::kProc) * 0.01;
  return 0;
}

int ScaleTax2022(double* tax, double income, int noReduction) {
  *tax = TaxByScale(ScaleFromJuly2022(), income, noReduction);
  return 0;
}

int ScaleAdvanceTax(double* tax, double base, int noReduction, int period, char quarterly) {
  *tax = 0;
  const int year = WorkingYear();
  const TaxYearFigures* f = TaxFiguresOfYear(year >= kFirstTableYear ? year : kFirstTableYear);
  if (!f) return -1;
  if (!f->advanceByTable && f->bands) {
    const int firstPeriod = quarterly == 'T' ? (f->earlyAdvanceUntil + 2) / 3 : f->earlyAdvanceUntil;
    const AdvanceScaleRates& a = f->earlyAdvanceUntil > 0 && period < firstPeriod ? f->earlyAdvance : f->advance;
    const TaxReductionBands& b = *f->bands;
    *tax = base <= b.threshold ? base * a.rate - (noReduction ? 0 : a.reduction)
                               : a.taxAtThreshold + (base - b.threshold) * b.highRate;
    return 0;
  }
  ScaleTable scale;
  bool second = false;
  if (scale.FindBracket(base, &second) != 0) return -1;
  const double reduction = noReduction || second ? 0 : f->advance.reduction;
  *tax = scale.Value(ScaleTable::kPoda) - reduction +
         (base - scale.Value(ScaleTable::kPods)) * scale.Value(ScaleTable::kProc) / 100;
  return 0;
}
