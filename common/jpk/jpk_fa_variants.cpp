// The editions of JPK_FA.
#include "common/jpk/jpk_fa_variants.h"

#include <cstring>

namespace {

// The root elements: the edition's own namespace, the type definitions it
// imports and, up to the third, the country features.
#define JPK_NS "JPK xmlns=\"http://jpk.mf.gov.pl/wzor/"
#define ETD_NS "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/"
#define KCK_NS " xmlns:kck=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2013/05/23/eD/KodyCECHKRAJOW/\""
const char kRootFa1[] = JPK_NS "2016/03/09/03095/\" " ETD_NS "2016/01/25/eD/DefinicjeTypy/\"" KCK_NS;
const char kRootFa2[] = JPK_NS "2019/03/21/03211/\" " ETD_NS "2018/08/24/eD/DefinicjeTypy/\"" KCK_NS;
const char kRootFa3[] = JPK_NS "2019/09/27/09271/\" " ETD_NS "2018/08/24/eD/DefinicjeTypy/\"" KCK_NS;
const char kRootFa4[] = JPK_NS "2022/02/17/02171/\" " ETD_NS "2018/08/24/eD/DefinicjeTypy/\"";
#undef JPK_NS
#undef ETD_NS
#undef KCK_NS

// JPK_FA (1) knows neither 4 % nor the reverse charge and the supplies
// outside the country; the later editions know them.
const char* const kRates1[] = {"23", "22", "8", "7", "5", "3", "0", "zw", nullptr};
const char* const kRates2[] = {"23", "22", "8", "7", "5", "4", "3", "0", "zw", "oo", "np", nullptr};

}  // namespace

const JpkFaVariant kJpkFaVariants[] = {
    {1, "00000000", kRootFa1, true, true, false, false, false, false, kFaNoP13_5, true, kRates1, false},
    {2, "20190701", kRootFa2, true, true, false, false, false, true, kFaP14_5Zero, false, kRates2, false},
    {3, "20191101", kRootFa3, false, false, true, false, true, true, kFaP13_5Only, false, kRates2, false},
    {4, "20220401", kRootFa4, false, false, true, true, true, true, kFaP14_5Vat, false, kRates2, true},
};
const int kJpkFaVariantCount = static_cast<int>(sizeof kJpkFaVariants / sizeof kJpkFaVariants[0]);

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

int JpkFaRateAllowed(const JpkFaVariant* v, const char* rate) {
  if (!v || !rate) return 0;
  for (const char* const* r = v->lineRates; *r; ++r)
    if (std::strcmp(*r, rate) == 0) return 1;
  return 0;
}
