#include "modules/tax/pit38/pit38_variants.h"

// Variant 16 up to 2023 (the working years of the annual-return menus from
// 2022), 17 from 2024.
const Pit38Variant kPit38Variants[] = {
    {16, 2022, 552, "/wzor/2023/10/23/12948/", "2-0E", 17, 18, 2143, {2144, 2145, 2146}},
    {17, 2024, 553, "/wzor/2024/10/15/13539/", "1-0E", 13, 14, 2158, {2159, 2160, 2161}},
};
const int kPit38VariantCount = static_cast<int>(sizeof kPit38Variants / sizeof kPit38Variants[0]);

const Pit38Variant* FindPit38Variant(int year) {
  const Pit38Variant* found = nullptr;
  for (const Pit38Variant& v : kPit38Variants)
    if (year >= v.firstYear) found = &v;
  return found;
}
