#include "tools/tabconv/tabw_record.h"

#include <cstdio>
#include <cstring>

void TabwYearKey(int year, char key[kTabwKeyLength + 1]) {
  int two = ((year % 100) + 100) % 100;
  std::snprintf(key, kTabwKeyLength + 1, "%02i.DBF", two);
}

TabwRowFate TabwCarryRow(const unsigned char* row, int year, unsigned char* copy) {
  if (row[0] == '*') return TabwRowFate::Dropped;
  char oldKey[kTabwKeyLength + 1], newKey[kTabwKeyLength + 1];
  TabwYearKey(year, oldKey);
  TabwYearKey(year + 1, newKey);
  if (std::memcmp(row + kTabwKeyAt, newKey, kTabwKeyLength) == 0) return TabwRowFate::Dropped;
  if (std::memcmp(row + kTabwKeyAt, oldKey, kTabwKeyLength) != 0) return TabwRowFate::Kept;
  std::memcpy(copy, row, kTabwRecordLength);
  std::memcpy(copy + kTabwKeyAt, newKey, kTabwKeyLength);
  if (std::memcmp(row + kTabwRe1KeyAt, oldKey, kTabwKeyLength) == 0)
    std::memcpy(copy + kTabwRe1KeyAt, newKey, kTabwKeyLength);
  return TabwRowFate::KeptCopied;
}
