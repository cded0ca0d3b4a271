// The table that dbfcrasher appends to and changes, and the crash tests
// check: six fields and a production index of five tags (numeric,
// character, a descending numeric, date, and a character tag with a
// filter), where record n carries values made from n and the number of
// times it was changed (its version) alone, so that every key of every tag
// names one record.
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

// Whether record n in version v belongs in the filtered tag KOD: a change
// moves a record into the tag or out of it.
inline bool InFilter(long n, long v = 0) { return (n + v) % 3 == 0; }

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

// Versions go round after this many changes (two digits of KOD).
constexpr long kVersions = 100;

// Fills the record buffer with the values of record n in version v (0 as
// appended): a change moves its amount (KWOTA, by hundredths that never
// reach the next record's), its code (KOD) and its group (GRUPA).
inline void FillRecord(DbfTable* t, long n, long v = 0) {
  d4blank(t);
  char text[32];
  f4assign_long(d4field(t, "NR"), n);
  std::snprintf(text, sizeof text, "wpis %07ld", n);
  f4assign(d4field(t, "NAZWA"), text);
  f4assign_double(d4field(t, "KWOTA"), static_cast<double>(n) * 1.25 + static_cast<double>(v % 25) / 100);
  DateText(n, text);
  f4assign(d4field(t, "DATA"), text);
  f4assign(d4field(t, "GRUPA"), InFilter(n, v) ? "A" : "B");
  if (v == 0)
    std::snprintf(text, sizeof text, "K%07ld", n);
  else
    std::snprintf(text, sizeof text, "K%07ld%02ld", n, v % kVersions);
  f4assign(d4field(t, "KOD"), text);
}

// The version of the record in the buffer (as KOD tells it), or -1.
inline long VersionOf(DbfTable* t) {
  const char* kod = f4ptr(d4field(t, "KOD"));
  if (kod[8] == ' ') return 0;
  if (kod[8] < '0' || kod[8] > '9' || kod[9] < '0' || kod[9] > '9') return -1;
  return (kod[8] - '0') * 10 + (kod[9] - '0');
}

}  // namespace crashtable
