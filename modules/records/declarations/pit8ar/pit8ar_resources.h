// The printouts' resources of the PIT-8AR versions from 2022: the slot
// table of each form (row from 1 and column of every box) and its page
// templates (129 x 63).
#pragma once
#include "modules/records/shell/records_resources.h"

inline constexpr int (*Pit8arSlots2022)() = RecordsResource<270>;
inline constexpr int (*Pit8arPage2022_1)() = RecordsResource<271>;
inline constexpr int (*Pit8arPage2022_2)() = RecordsResource<272>;
inline constexpr int (*Pit8arPage2022_3)() = RecordsResource<273>;
inline constexpr int (*Pit8arPage2022_4)() = RecordsResource<274>;
inline constexpr int (*Pit8arPage2022_5)() = RecordsResource<275>;
inline constexpr int (*Pit8arSlots2023)() = RecordsResource<276>;
inline constexpr int (*Pit8arPage2023_1)() = RecordsResource<277>;
inline constexpr int (*Pit8arPage2023_2)() = RecordsResource<278>;
inline constexpr int (*Pit8arPage2023_3)() = RecordsResource<279>;
inline constexpr int (*Pit8arPage2023_4)() = RecordsResource<280>;
inline constexpr int (*Pit8arPage2023_5)() = RecordsResource<281>;
inline constexpr int (*Pit8arPage2023_6)() = RecordsResource<282>;
inline constexpr int (*Pit8arPage2024_1)() = RecordsResource<283>;
inline constexpr int (*Pit8arPage2024_2)() = RecordsResource<284>;
inline constexpr int (*Pit8arPage2024_3)() = RecordsResource<285>;
inline constexpr int (*Pit8arPage2024_4)() = RecordsResource<286>;
inline constexpr int (*Pit8arPage2024_5)() = RecordsResource<287>;
inline constexpr int (*Pit8arPage2024_6)() = RecordsResource<288>;
