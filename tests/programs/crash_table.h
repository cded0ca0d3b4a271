// The table that dbfcrasher appends to and the crash tests check: six
// fields and a production index of five tags (numeric, character, a
// descending numeric, date, and a character tag with a filter), where
// record n carries values made from n alone, so that every key of every
// tag names one record.
#pragma once
#include <cstdio>

#include "env/dbf/dbf.h"

namespace crashtable {

const DbfFieldInfo kFields[] = {
    {"NR", 'N', 8, 0},    {"NAZWA", 'C', 20, 0}, {"KWOTA", 'N', 12, 2},
    {"DATA", 'D', 8, 0},  {"GRUPA", 'C', 1, 0},  {"KOD", 'C', 10, 0},
    {nullptr, 0, 0, 0},
};

const DbfTagInfo kTags[] = {
    {"NR", "NR", nullptr, 0, 0},
    {"NAZWA", "UPPER(NAZWA)", nullptr, 0, 0},
    {"KWOTA", "KWOTA", nullptr, 0, 10},
    {"DATA", "DATA", nullptr, 0, 0},
    {"KOD", "KOD", "GRUPA = \"A\"", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};
constexpr int kTagCount = 5;

// Whether record n belongs in the filtered tag KOD.
inline bool InFilter(long n) { return n % 3 == 0; }

// The day n days after 1 January 2000 as CCYYMMDD.
inline void DateText(long n, char out[32]) {
  // Days to a civil date (the proleptic Gregorian calendar).
  long z = n + 10957 + 719468;  // 2000-01-01 is day 10957 after 1970-01-01
  long era = z / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  long d = doy - (153 * mp + 2) / 5 + 1;
  long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  std::snprintf(out, 32, "%04d%02d%02d", static_cast<int>(y % 10000), static_cast<int>(m), static_cast<int>(d));
}

// Fills the record buffer with the values of record n.
inline void FillRecord(DbfTable* t, long n) {
  d4blank(t);
  char text[32];
  f4assign_long(d4field(t, "NR"), n);
  std::snprintf(text, sizeof text, "wpis %07ld", n);
  f4assign(d4field(t, "NAZWA"), text);
  f4assign_double(d4field(t, "KWOTA"), static_cast<double>(n) * 1.25);
  DateText(n, text);
  f4assign(d4field(t, "DATA"), text);
  f4assign(d4field(t, "GRUPA"), InFilter(n) ? "A" : "B");
  std::snprintf(text, sizeof text, "K%07ld", n);
  f4assign(d4field(t, "KOD"), text);
}

}  // namespace crashtable
