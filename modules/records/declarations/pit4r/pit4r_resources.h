// The printouts' resources of PIT-4R from 2018 and of the month sheet: the
// slot tables (row from 1 and column of every box) and the page templates
// (129 x 63 for the return, 127 x 53 for the sheet).
#pragma once
#include "modules/records/shell/records_resources.h"

inline constexpr int (*Pit4rSlots2023)() = RecordsResource<289>;
inline constexpr int (*Pit4rPage2023_1)() = RecordsResource<290>;
inline constexpr int (*Pit4rPage2023_2)() = RecordsResource<291>;
inline constexpr int (*Pit4rPage2023_3)() = RecordsResource<292>;
inline constexpr int (*Pit4rMonthSlots)() = RecordsResource<293>;
inline constexpr int (*Pit4rMonthPage)() = RecordsResource<294>;

// The text forms of 2013 to 2017 and of 2018 to 2022.
inline constexpr int (*Pit4rSlots2013)() = RecordsResource<410>;
inline constexpr int (*Pit4rPage2013_1)() = RecordsResource<411>;
inline constexpr int (*Pit4rPage2013_2)() = RecordsResource<412>;
inline constexpr int (*Pit4rPage2013_3)() = RecordsResource<413>;
inline constexpr int (*Pit4rPage2013_4)() = RecordsResource<414>;
inline constexpr int (*Pit4rSlots2021)() = RecordsResource<374>;
inline constexpr int (*Pit4rPage2021_1)() = RecordsResource<375>;
inline constexpr int (*Pit4rPage2021_2)() = RecordsResource<376>;
inline constexpr int (*Pit4rPage2021_3)() = RecordsResource<377>;
inline constexpr int (*Pit4rSlots2020)() = RecordsResource<378>;
inline constexpr int (*Pit4rPage2020_1)() = RecordsResource<379>;
inline constexpr int (*Pit4rPage2020_2)() = RecordsResource<380>;
inline constexpr int (*Pit4rPage2020_3)() = RecordsResource<381>;
inline constexpr int (*Pit4rSlots2019)() = RecordsResource<382>;
inline constexpr int (*Pit4rPage2019_1)() = RecordsResource<383>;
inline constexpr int (*Pit4rPage2019_2)() = RecordsResource<384>;
inline constexpr int (*Pit4rPage2019_3)() = RecordsResource<385>;
inline constexpr int (*Pit4rSlots2018)() = RecordsResource<386>;
inline constexpr int (*Pit4rPage2018_1)() = RecordsResource<387>;
inline constexpr int (*Pit4rPage2018_2)() = RecordsResource<388>;
inline constexpr int (*Pit4rPage2018_3)() = RecordsResource<389>;
