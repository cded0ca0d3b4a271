// The PIT-11 variants (see pit11_variants.h).
#include "modules/records/declarations/pit11/pit11_variants.h"

#include <iterator>

#include "modules/records/shell/records_resources.h"

namespace {

// The records are filled by position, so the values must follow the member order of Pit11Variant,
// and members left out at the end take their defaults. The year ranges join without gap or
// overlap, from 0 to 9999. The last two flags are takesNoIdentifier and refusesSpecialisedOffices:
// 2024 has false and true, while 2020 leaves both out and gets true and false.
constexpr Pit11Variant kVariants[] = {
    {0, 2013, 20, "PIT-11 (20)", "1-0E", 78, 20199, Pit11Items::kUpTo2014, 31,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0, RecordsResource<360>, RecordsResource<361>,
     RecordsResource<362>, false, 34},
    {2014, 2014, 21, "PIT-11 (21)", "1-0E", 79, 20198, Pit11Items::kUpTo2014, 31,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0, RecordsResource<363>, RecordsResource<364>,
     RecordsResource<365>, true, 34},
    {2015, 2017, 23, "PIT-11 (23)", "1-0E", 81, 20198, Pit11Items::kFrom2015, 31,
     Pit11Rules::k2018, Pit11Storage::kPerEmployee, 0, RecordsResource<366>, RecordsResource<367>,
     RecordsResource<368>, true, 28},
    {2018, 2018, 24, "PIT-11 (24)", "1-0E", 82, 20198, Pit11Items::kV24, 3, Pit11Rules::k2018,
     Pit11Storage::kRegister, 27, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV24, "P_6",
     {RecordsResource<69>, RecordsResource<70>}, {RecordsResource<71>, RecordsResource<72>, RecordsResource<73>},
     81, 82},
    {2019, 2019, 25, "PIT-11 (25)", "1-1E", 308, 20198, Pit11Items::kV25, 34, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV25, "P_7", {RecordsResource<13>, RecordsResource<14>}, {RecordsResource<15>, RecordsResource<16>, RecordsResource<17>},
     82, 82, true, true},
    {2020, 2020, 26, "PIT-11 (26)", "1-0E", 319, 20198, Pit11Items::kV25, 34, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV25, "P_7", {RecordsResource<13>, RecordsResource<14>}, {RecordsResource<15>, RecordsResource<16>, RecordsResource<17>},
     82, 82},
    {2021, 2021, 27, "PIT-11 (27)", "1-0E", 315, 20198, Pit11Items::kV27, 34, Pit11Rules::kFrom2019,
     Pit11Storage::kRegister, 25, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV25, "P_7",
     {RecordsResource<8>, RecordsResource<9>}, {RecordsResource<10>, RecordsResource<11>, RecordsResource<12>}, 83,
     84},
    {2022, 2023, 29, "PIT-11 (29)", "2-0E", 324, 20198, Pit11Items::kV29, 39, Pit11Rules::kFrom2022,
     Pit11Storage::kRegisterWithAmounts, 24, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV29, "P_7",
     {RecordsResource<330>, RecordsResource<331>}, {RecordsResource<332>, RecordsResource<333>, RecordsResource<334>}, 97, 98},
    {2024, 9999, 29, "PIT-11 (29)", "4-0E", 329, 20198, Pit11Items::kV29, 311, Pit11Rules::kFrom2022,
     Pit11Storage::kRegisterWithAmounts, 24, nullptr, nullptr, nullptr, false, 0, Pit11Layout::kV29, "P_7",
     {RecordsResource<330>, RecordsResource<331>}, {RecordsResource<332>, RecordsResource<333>, RecordsResource<334>}, 97, 98, false,
     true},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed.
const Pit11Variant* Pit11VariantOfYear(int year) {
  // Both bounds are inclusive and the first match wins. 2016 finds variant 23; 2023 and 2024 both
  // find variant 29 but in different records, so the variant number alone does not tell the schema
  // version.
  for (const Pit11Variant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  // Reached for a year below 0 or above 9999; WriteFile tests for this null.
  return nullptr;
}
