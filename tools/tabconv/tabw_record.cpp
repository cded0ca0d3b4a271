#include "tools/tabconv/tabw_record.h"

#include <cstdio>
#include <cstring>

void TabwYearKey(int year, char key[kTabwKeyLength + 1]) {
  int two = ((year % 100) + 100) % 100;
  std::snprintf(key, kTabwKeyLength + 1, "%02i.DBF", two);
}

namespace {

bool Blanks(const unsigned char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ' && p[i] != 0) return false;
  return true;
}

}  // namespace

namespace {

// Whether the name is a yearly table's (file name or alias) with the two
// digits `two`, or with any two digits when `two` is null.
bool YearlyName(const unsigned char* name, int length, const char* two) {
  const unsigned char* d = name + kTabwYearAt;
  auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
  if (two ? std::memcmp(d, two, 2) != 0 : !digit(d[0]) || !digit(d[1])) return false;
  // The file name: the digits followed by ".DBF".
  if (std::memcmp(d + 2, ".DBF", 4) == 0) return true;
  // The alias: an eight-character name ending in the digits.
  return std::memchr(name, ' ', kTabwYearAt) == nullptr && std::memchr(name, 0, kTabwYearAt) == nullptr &&
         Blanks(d + 2, length - kTabwYearAt - 2);
}

}  // namespace

bool TabwNamesYearTable(const unsigned char* name, int length, int year) {
  char two[3];
  std::snprintf(two, sizeof two, "%02i", ((year % 100) + 100) % 100);
  return YearlyName(name, length, two);
}

TabwRowFate TabwCarryRow(const unsigned char* row, int year, unsigned char* copy) {
  if (row[0] == '*') return TabwRowFate::Dropped;
  const unsigned char* baz = row + kTabwBazAt;
  const unsigned char* re1 = row + kTabwRe1At;
  // The print settings row keeps packed bytes in RE1, never a table's name.
  const bool re1Names = std::memcmp(row + kTabwPolAt, "PARAMETR", kTabwPolLength) != 0;
  const bool re1OfYear = re1Names && TabwNamesYearTable(re1, kTabwRe1Length, year);
  if (TabwNamesYearTable(baz, kTabwBazLength, year + 1)) return TabwRowFate::Dropped;
  if (!TabwNamesYearTable(baz, kTabwBazLength, year))
    return !YearlyName(baz, kTabwBazLength, nullptr) && re1OfYear
               ? TabwRowFate::KeptNotCarried
               : TabwRowFate::Kept;
  char two[3];
  std::snprintf(two, sizeof two, "%02i", (((year + 1) % 100) + 100) % 100);
  std::memcpy(copy, row, kTabwRecordLength);
  std::memcpy(copy + kTabwBazAt + kTabwYearAt, two, 2);
  if (re1OfYear) std::memcpy(copy + kTabwRe1At + kTabwYearAt, two, 2);
  return TabwRowFate::KeptCopied;
}
