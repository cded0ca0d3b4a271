#include "modules/tax/zus/kedu_layouts.h"

namespace {

// version, first year and month, root attributes, classic reports, RCA
// total in p29, annual health settlement.
const KeduLayout kLayouts[] = {
    {1, 0, 1, 278, true, false, false},     // ".../2016/KEDU_4_3"
    {2, 2019, 1, 280, true, false, false},  // ".../2018/KEDU_5"
    {3, 2020, 6, 424, true, true, false},   // ".../2020/KEDU_5_2"
    {4, 2022, 1, 467, false, true, false},  // ".../2021/KEDU_5_4"
    {5, 2023, 1, 514, false, true, true},   // ".../2022/KEDU_5_5"
    {6, 2024, 9, 533, false, true, true},   // ".../2024/KEDU_5_6"
};

}  // namespace

const KeduLayout* KeduLayoutOfPeriod(int year, int month) {
  const KeduLayout* found = &kLayouts[0];
  for (const KeduLayout& l : kLayouts)
    if (year > l.fromYear || (year == l.fromYear && month >= l.fromMonth)) found = &l;
  return found;
}
