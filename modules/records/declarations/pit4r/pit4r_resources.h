// The printouts' resources of PIT-4R from 2023 and of the month sheet: the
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
