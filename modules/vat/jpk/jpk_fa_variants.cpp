// The editions of JPK_FA.
#include "modules/vat/jpk/jpk_fa_variants.h"

#include <cstring>

namespace {

// Keeps the JPK_FA editions in one static table and finds them by date or by number; the pointers
// handed out lead into that table, need no freeing, and serve JpkFaRateAllowed as its edition.
enum : uint16_t { kMsgRootFa1 = 222, kMsgRootFa2 = 228, kMsgRootFa3 = 229, kMsgRootFa4 = 242 };

// JPK_FA (1) knows neither 4 % nor the reverse charge and the supplies
// outside the country; the later editions know them.
const char* const kRates1[] = {"23", "22", "8", "7", "5", "3", "0", "zw", nullptr};
const char* const kRates2[] = {"23", "22", "8", "7", "5", "4", "3", "0", "zw", "oo", "np", nullptr};

}  // namespace

const JpkFaVariant kJpkFaVariants[] = {
    {1, "00000000", kMsgRootFa1, true, true, false, false, false, false, kFaNoP13_5, true, kRates1, false},
    {2, "20190701", kMsgRootFa2, true, true, false, false, false, true, kFaP14_5Zero, false, kRates2, false},
    {3, "20191101", kMsgRootFa3, false, false, true, false, true, true, kFaP13_5Only, false, kRates2, false},
    {4, "20220401", kMsgRootFa4, false, false, true, true, true, true, kFaP14_5Vat, false, kRates2, true},
};
const int kJpkFaVariantCount = static_cast<int>(sizeof kJpkFaVariants / sizeof kJpkFaVariants[0]);

// The last row that starts on or before the date wins, so the rows must stay in ascending order of
// date: 20191231 passes the second and third rows and gives edition 3. A null date gives the first
// row. Eight characters are compared, so no closing NUL is needed.
const JpkFaVariant* JpkFaVariantOfDate(const char* date) {
  const JpkFaVariant* found = &kJpkFaVariants[0];
  for (const JpkFaVariant& v : kJpkFaVariants)
    if (date && std::memcmp(date, v.firstDate, 8) >= 0) found = &v;
  return found;
}

const JpkFaVariant* JpkFaVariantNumber(int variant) {
  for (const JpkFaVariant& v : kJpkFaVariants)
    if (v.variant == variant) return &v;
  return nullptr;
}

// Compares whole texts up to the closing nullptr of the list: "4" is refused in edition 1 and
// allowed in edition 2.
int JpkFaRateAllowed(const JpkFaVariant* v, const char* rate) {
  if (!v || !rate) return 0;
  for (const char* const* r = v->lineRates; *r; ++r)
    if (std::strcmp(*r, rate) == 0) return 1;
  return 0;
}
