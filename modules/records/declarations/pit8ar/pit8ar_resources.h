// The printouts' resources of the PIT-8AR versions from 2013: the slot
// table of each form (row from 1 and column of every box) and its page
// templates (129 x 63).
#pragma once
#include "modules/records/shell/records_resources.h"

inline constexpr int (*Pit8arSlots2013)() = RecordsResource<90>;
inline constexpr int (*Pit8arPage2013_1)() = RecordsResource<91>;
inline constexpr int (*Pit8arPage2013_2)() = RecordsResource<92>;
inline constexpr int (*Pit8arPage2013_3)() = RecordsResource<93>;
inline constexpr int (*Pit8arPage2013_4)() = RecordsResource<94>;
// The numbers do not follow the years: this set ends at 99, the 2018 set starts at 34 and the 2020
// set at 110. A new set needs numbers that are free, not the next ones in the list.
inline constexpr int (*Pit8arSlots2015)() = RecordsResource<95>;
inline constexpr int (*Pit8arPage2015_1)() = RecordsResource<96>;
inline constexpr int (*Pit8arPage2015_2)() = RecordsResource<97>;
inline constexpr int (*Pit8arPage2015_3)() = RecordsResource<98>;
inline constexpr int (*Pit8arPage2015_4)() = RecordsResource<99>;
inline constexpr int (*Pit8arSlots2018)() = RecordsResource<34>;
inline constexpr int (*Pit8arPage2018_1)() = RecordsResource<35>;
inline constexpr int (*Pit8arPage2018_2)() = RecordsResource<36>;
inline constexpr int (*Pit8arPage2018_3)() = RecordsResource<37>;
inline constexpr int (*Pit8arPage2018_4)() = RecordsResource<38>;
inline constexpr int (*Pit8arSlots2019)() = RecordsResource<39>;
inline constexpr int (*Pit8arPage2019_1)() = RecordsResource<40>;
inline constexpr int (*Pit8arPage2019_2)() = RecordsResource<41>;
inline constexpr int (*Pit8arPage2019_3)() = RecordsResource<42>;
inline constexpr int (*Pit8arPage2019_4)() = RecordsResource<43>;
// From here the form has five pages, so the print row's pageCount and its list of last boxes must
// have five entries too.
inline constexpr int (*Pit8arSlots2020)() = RecordsResource<110>;
inline constexpr int (*Pit8arPage2020_1)() = RecordsResource<111>;
inline constexpr int (*Pit8arPage2020_2)() = RecordsResource<112>;
inline constexpr int (*Pit8arPage2020_3)() = RecordsResource<113>;
inline constexpr int (*Pit8arPage2020_4)() = RecordsResource<114>;
inline constexpr int (*Pit8arPage2020_5)() = RecordsResource<115>;
inline constexpr int (*Pit8arSlots2021)() = RecordsResource<116>;
inline constexpr int (*Pit8arPage2021_1)() = RecordsResource<117>;
inline constexpr int (*Pit8arPage2021_2)() = RecordsResource<118>;
inline constexpr int (*Pit8arPage2021_3)() = RecordsResource<119>;
inline constexpr int (*Pit8arPage2021_4)() = RecordsResource<120>;
inline constexpr int (*Pit8arPage2021_5)() = RecordsResource<121>;
inline constexpr int (*Pit8arSlots2022)() = RecordsResource<270>;
inline constexpr int (*Pit8arPage2022_1)() = RecordsResource<271>;
inline constexpr int (*Pit8arPage2022_2)() = RecordsResource<272>;
inline constexpr int (*Pit8arPage2022_3)() = RecordsResource<273>;
inline constexpr int (*Pit8arPage2022_4)() = RecordsResource<274>;
inline constexpr int (*Pit8arPage2022_5)() = RecordsResource<275>;
// The 2024 print row uses this slot table as well, so a change to it moves boxes on both years'
// printouts.
inline constexpr int (*Pit8arSlots2023)() = RecordsResource<276>;
inline constexpr int (*Pit8arPage2023_1)() = RecordsResource<277>;
inline constexpr int (*Pit8arPage2023_2)() = RecordsResource<278>;
inline constexpr int (*Pit8arPage2023_3)() = RecordsResource<279>;
inline constexpr int (*Pit8arPage2023_4)() = RecordsResource<280>;
inline constexpr int (*Pit8arPage2023_5)() = RecordsResource<281>;
inline constexpr int (*Pit8arPage2023_6)() = RecordsResource<282>;
// Six templates without a slot table of their own: they are printed with Pit8arSlots2023, so their
// boxes must stand where the 2023 pages have them.
inline constexpr int (*Pit8arPage2024_1)() = RecordsResource<283>;
inline constexpr int (*Pit8arPage2024_2)() = RecordsResource<284>;
inline constexpr int (*Pit8arPage2024_3)() = RecordsResource<285>;
inline constexpr int (*Pit8arPage2024_4)() = RecordsResource<286>;
inline constexpr int (*Pit8arPage2024_5)() = RecordsResource<287>;
inline constexpr int (*Pit8arPage2024_6)() = RecordsResource<288>;
