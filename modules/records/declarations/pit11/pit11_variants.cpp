// The PIT-11 variants (see pit11_variants.h).
#include "modules/records/declarations/pit11/pit11_variants.h"

#include <iterator>

namespace {

constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";

constexpr Pit11Variant kVariants[] = {
    {0, 2013, 20, "PIT-11 (20)", "1-0E", 78, "/wzor/2013/10/11/1327/", kEtd2011, Pit11Items::kUpTo2014,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0},
    {2014, 2014, 21, "PIT-11 (21)", "1-0E", 79, "/wzor/2014/12/08/1887/", kEtd2011, Pit11Items::kUpTo2014,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0},
    {2015, 2017, 23, "PIT-11 (23)", "1-0E", 81, "/wzor/2016/01/11/3066/", kEtd2011, Pit11Items::kFrom2015,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0},
    {2018, 2018, 24, "PIT-11 (24)", nullptr, 0, nullptr, nullptr, Pit11Items::kNone, Pit11Rules::k2018,
     Pit11Storage::kRegister, 27},
    {2019, 2019, 25, "PIT-11 (25)", nullptr, 0, nullptr, nullptr, Pit11Items::kNone, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25},
    {2020, 2020, 26, "PIT-11 (26)", nullptr, 0, nullptr, nullptr, Pit11Items::kNone, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25},
    {2021, 2021, 27, "PIT-11 (27)", nullptr, 0, nullptr, nullptr, Pit11Items::kNone, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25},
};

}  // namespace

const Pit11Variant* Pit11VariantOfYear(int year) {
  for (const Pit11Variant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  return nullptr;
}
