// The boxes of a PIT-8AR return (see pit8ar_boxes.h).
#include "modules/records/declarations/pit8ar/pit8ar_boxes.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"

// Turns a year's month records into arrays indexed by box number. It picks the table, maps months
// 1 to 12 to record numbers in one scan, then places each item's twelve months from its first box
// on. The caller's table is left on another record, so a caller that needs its position must save
// it.
void CollectPit8arBoxes(const Pit8arVariant& v, Pit8arBoxes* b) {
  const bool rows = v.storage == Pit8arStorage::kAnnualRows;
  b->binding = rows ? &AnnualReturnsBinding : &LumpSumMonthsBinding;
  for (int32_t& r : b->record) r = 0;
  b->first = Pit8arItemBox(v, 1);
  b->last = b->first + 12 * v.itemCount - 1;
  int size = b->last + 1;
  // The arrays must reach the last reduction row's December: a row starting at box 300 ends at
  // 311, so the size is 312.
  if (v.reductionAnswerBox) size = Pit8arReductionBox(v, v.reductionCount) + 12;
  b->value.assign(static_cast<std::size_t>(size), 0.0);
  b->always.assign(b->value.size(), false);
  b->twoDecimals.assign(b->value.size(), false);
  b->reductionTotal = 0;
  DbfTable* t = b->binding->table;
  if (!t) return;
  const int year = EnvCurrent()->workingYear;
  auto F = [b](const char* name) { return BoundField(b->binding, name); };
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (rows && (f4char(F("TYP")) != '9' || f4long(F("L01")) != year)) continue;
    const long month = f4long(F(rows ? "K01" : "MIE"));
    // The first record found for a month wins; later duplicates are ignored.
    if (month >= 1 && month <= 12 && b->record[month] == 0) b->record[month] = r;
  }
  // A missing month still sets its box, with 0 and its flags. The returned value is already
  // scaled, 12345 hundredths being 123.45, so the total adds the same unit.
  auto place = [&](const Pit8arItem& item, int firstBox, bool always, int month, bool present) {
    const std::size_t p = static_cast<std::size_t>(firstBox + month - 1);
    double value = present && F(item.field) ? f4double(F(item.field)) : 0.0;
    if (item.inHundredths) value /= 100;
    b->value[p] = value;
    b->always[p] = always;
    b->twoDecimals[p] = item.twoDecimals;
    return value;
  };
  for (int month = 1; month <= 12; ++month) {
    const bool present = b->record[month] != 0 && d4go(t, b->record[month]) == 0;
    for (int k = 1; k <= v.itemCount; ++k)
      place(v.items[k - 1], Pit8arItemBox(v, k), k >= v.alwaysFromItem, month, present);
    for (int k = 1; k <= v.reductionCount; ++k) {
      const double value = place(v.reduction[k - 1], Pit8arReductionBox(v, k), false, month, present);
      // Only the first reduction item counts towards the total.
      if (k == 1) b->reductionTotal += value;
    }
  }
  b->reductionTotal = ROUND(b->reductionTotal, 2);
}

const char* Pit8arBoxText(const Pit8arBoxes& b, int box, char (&text)[32]) {
  const std::size_t i = static_cast<std::size_t>(box);
  const double value = i < b.value.size() ? b.value[i] : 0.0;
  // Adding 0.0 turns a negative zero left by rounding into plain zero, so "-0.00" is not shown.
  if (i < b.twoDecimals.size() && b.twoDecimals[i]) std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2) + 0.0);
  else std::snprintf(text, sizeof text, "%ld", static_cast<long>(ROUND(value, 0)));
  return text;
}
