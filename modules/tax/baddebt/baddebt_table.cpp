// The bad-debt relief table's fields, orders and keys, and the dates of the
// relief.
#include "modules/tax/baddebt/baddebt_table.h"

#include <cstdio>
#include <cstring>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"

namespace {

// Reads and writes the current row of the bad-debt table by field name and works out the dates of
// the relief. The accessors share one binding and answer null or zero while the table is closed.
// The dates form a chain: the due date plus its waiting days gives the bad-debt date, and the
// month of that date gives the settlement period and the check date.
constexpr int kTagCount = 6;
// Due dates from this day wait the days of option 35, earlier ones those of
// option 16.
constexpr const char* kNewWaitingFrom = "20181003";
// Used when the matching option is zero or negative.
constexpr int kDefaultWaitingBefore = 150, kDefaultWaiting = 90;

int YearOf(const char* date) { return date4year(date); }
int MonthOf(const char* date) { return date4month(date); }

// The last day of a month (February 29 in leap years by the Gregorian rule).
void MonthEnd(int year, int month, char out[9]) {
  std::snprintf(out, 9, "%s", MonthEndDateString(year, month));
}
// December rolls into the next year: 2020 and 12 give 20210125.
void Day25After(int year, int month, char out[9]) {
  if (month == 12) {
    ++year;
    month = 1;
  } else {
    ++month;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d25", year % 10000, month % 100);
  std::memcpy(out, text, 9);
}

}  // namespace

DbfTable* BadDebtTable() { return BadDebtReliefBinding.table; }

DbfField* BadDebtField(const char* name) {
  return BadDebtReliefBinding.table ? BoundField(&BadDebtReliefBinding, name) : nullptr;
}

DbfTag* BadDebtTag(int order) {
  if (!BadDebtReliefBinding.table || order < 1 || order > kTagCount) return nullptr;
  return BadDebtReliefBinding.tags[order - 1];
}

double BadDebtAmount(const char* name) {
  DbfField* f = BadDebtField(name);
  return f ? f4double(f) : 0.0;
}

int BadDebtInt(const char* name) {
  DbfField* f = BadDebtField(name);
  return f ? f4int(f) : 0;
}

void SetBadDebtAmount(const char* name, double value) {
  // Rounded to the decimals of the field itself, so years and periods can be stored through here
  // as well as amounts.
  if (DbfField* f = BadDebtField(name)) f4assign_double(f, ROUND(value, f4decimals(f)));
}

char* BadDebtDocumentKey(char* key, int side, int year, long record) {
  // Side 1, year 2019 and record 42 give "12019", five spaces and "42". The padding must match the
  // index key exactly or a seek finds nothing.
  std::snprintf(key, 13, "%1i%4i%7li", side, year, record);
  return key;
}

int RowBelongsToDocument(int side, int year, long record) {
  return BadDebtInt("ETY") == side && BadDebtInt("ERO") == year && BadDebtField("ERE") &&
                 f4long(BadDebtField("ERE")) == record
             ? 1
             : 0;
}

bool NipCheckDigitOk(const char* nip) {
  if (!nip) return false;
  int digits[10];
  int n = 0;
  for (const char* p = nip; *p; ++p) {
    // Separators are skipped, so 123-456-32-18 is read as ten digits; its weighted sum is 118,
    // which leaves 8 by 11, the last digit.
    if (*p < '0' || *p > '9') continue;
    if (n == 10) return false;
    digits[n++] = *p - '0';
  }
  if (n != 10) return false;
  static const int kWeights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += digits[i] * kWeights[i];
  // A remainder of 10 equals no digit, so such a number is refused.
  return sum % 11 == digits[9];
}

int BadDebtWaitingDays(const char* dueDate) {
  // Dates as CCYYMMDD text compare in calendar order.
  if (std::strncmp(dueDate, kNewWaitingFrom, 8) < 0) {
    int days = TaxOptions.unpaidDaysBefore20181003;
    return days > 0 ? days : kDefaultWaitingBefore;
  }
  int days = TaxOptions.unpaidDays;
  return days > 0 ? days : kDefaultWaiting;
}

void BadDebtDateOf(const char* dueDate, char badDebtDate[9]) {
  // Added as day numbers, so month ends need no care: 20190101 plus 90 days is 20190401.
  date4assign(badDebtDate, date4long(dueDate) + BadDebtWaitingDays(dueDate));
  badDebtDate[8] = 0;
}

BadDebtPeriod BadDebtSettlementPeriod(const char* badDebtDate, int side, int quarterly) {
  BadDebtPeriod p;
  const int y = YearOf(badDebtDate), m = MonthOf(badDebtDate);
  p.year = y;
  // Months 1-3 give quarter 1 and 10-12 give quarter 4.
  p.period = quarterly ? (m + 2) / 3 : m;
  // For quarterly sales, a bad-debt date in February is checked up to the end of February, one in
  // March up to 25 April.
  if (side == kBadDebtSales && (!quarterly || IsQuarterEndMonth(m)))
    Day25After(y, m, p.checkDate);
  else
    MonthEnd(y, m, p.checkDate);
  return p;
}

BadDebtPeriod BadDebtPaymentPeriod(const char* paymentDate, int quarterly) {
  BadDebtPeriod p;
  const int m = MonthOf(paymentDate);
  p.year = YearOf(paymentDate);
  p.period = quarterly ? (m + 2) / 3 : m;
  std::memcpy(p.checkDate, paymentDate, 8);
  return p;
}
