// The rules by which one row is carried to the next year, over bare
// 150-byte rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/tabconv/tabw_record.h"

namespace QUIL_FILE_SCOPE {

// A row of the layout: BAZ at bytes 4-15, POL at 16-23, NAZ at 34-63, RE1 at
// 84-103; every other byte a digit or a letter of its own, so that a
// changed byte shows.
std::string MakeRow(const char* baz, const char* re1, char flag = ' ', const char* pol = nullptr) {
  std::string row(kTabwRecordLength, ' ');
  for (int i = 1; i < kTabwRecordLength; ++i) row[i] = static_cast<char>('A' + i % 26);
  row[0] = flag;
  auto put = [&](int at, int len, const char* text) {
    std::string t(text);
    t.resize(static_cast<std::size_t>(len), ' ');
    row.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(len), t);
  };
  put(1, 3, "KPR");
  put(4, 12, baz);
  put(84, 20, re1);
  if (pol) put(16, 8, pol);
  return row;
}

TEST(TabwRecordRules, YearKeys) {
  struct Case {
    int year;
    const char* key;
  };
  for (Case c : {Case{2024, "24.DBF"}, Case{2025, "25.DBF"}, Case{2099, "99.DBF"}, Case{2100, "00.DBF"},
                 Case{2000, "00.DBF"}, Case{2009, "09.DBF"}}) {
    char key[kTabwKeyLength + 1];
    TabwYearKey(c.year, key);
    EXPECT_STREQ(key, c.key) << c.year;
  }
}

TEST(TabwRecordRules, FateAndCopyOfEachKindOfRow) {
  struct Case {
    const char* what;
    int year;
    const char* baz;
    const char* re1;
    char flag;
    TabwRowFate fate;
    const char* copyBaz;  // the copy's BAZ and RE1 (KeptCopied only)
    const char* copyRe1;
  };
  const Case cases[] = {
      {"a row of Y naming its table in RE1 too", 2024, "Q5DANE24.DBF", "Q5DANE24.DBF", ' ',
       TabwRowFate::KeptCopied, "Q5DANE25.DBF", "Q5DANE25.DBF"},
      {"a row of Y with RE1 blank", 2024, "Q5DANE24.DBF", "", ' ', TabwRowFate::KeptCopied, "Q5DANE25.DBF", ""},
      {"a row of Y whose RE1 names another year", 2024, "Q5DANE24.DBF", "Q5DANE23.DBF", ' ',
       TabwRowFate::KeptCopied, "Q5DANE25.DBF", "Q5DANE23.DBF"},
      {"a row of Y + 1 is replaced", 2024, "Q5DANE25.DBF", "Q5DANE25.DBF", ' ', TabwRowFate::Dropped, nullptr,
       nullptr},
      {"a row of an earlier year", 2024, "Q5DANE23.DBF", "Q5DANE24.DBF", ' ', TabwRowFate::Kept, nullptr, nullptr},
      {"a table without a year whose RE1 names a table of Y: kept, told as not carried", 2024, "TOWARY",
       "Q5DANE24.DBF", ' ', TabwRowFate::KeptNotCarried, nullptr, nullptr},
      {"a table without a year whose RE1 names none", 2024, "TOWARY", "Q5KONT", ' ', TabwRowFate::Kept, nullptr,
       nullptr},
      // The alias, as the column report and the print settings store it.
      {"the alias of a table of Y, RE1 its alias", 2026, "Q5NOTY26", "Q5NOTY26", ' ', TabwRowFate::KeptCopied,
       "Q5NOTY27", "Q5NOTY27"},
      {"the alias of a table of Y, RE1 a table without a year", 2026, "Q5NOTY26", "Q5KONT", ' ',
       TabwRowFate::KeptCopied, "Q5NOTY27", "Q5KONT"},
      {"the alias of a table of Y, RE1 the file name", 2026, "Q5NOTY26", "Q5NOTY26.DBF", ' ',
       TabwRowFate::KeptCopied, "Q5NOTY27", "Q5NOTY27.DBF"},
      {"the alias of a table of Y + 1 is replaced", 2026, "Q5NOTY27", "Q5NOTY27", ' ', TabwRowFate::Dropped, nullptr,
       nullptr},
      {"an alias with more after the year's digits is no table of Y", 2026, "Q5NOTY26X", "", ' ', TabwRowFate::Kept,
       nullptr, nullptr},
      {"a name shorter than a yearly table's", 2026, "NOTY26", "", ' ', TabwRowFate::Kept, nullptr, nullptr},
      {"a report key without a year", 2026, "KAW", "KAW", ' ', TabwRowFate::Kept, nullptr, nullptr},
      {"a deleted row of Y", 2024, "Q5DANE24.DBF", "", '*', TabwRowFate::Dropped, nullptr, nullptr},
      {"the century's last year", 2099, "Q5DANE99.DBF", "Q5DANE99.DBF", ' ', TabwRowFate::KeptCopied,
       "Q5DANE00.DBF", "Q5DANE00.DBF"},
      {"a row of 2000 from 2099", 2099, "Q5DANE00.DBF", "", ' ', TabwRowFate::Dropped, nullptr, nullptr},
      {"the key in lower case is another key", 2024, "q5dane24.dbf", "", ' ', TabwRowFate::Kept, nullptr, nullptr},
  };
  // The print settings row ("PARAMETR") keeps packed bytes in RE1: they are
  // copied as they are, even where they happen to look like a table's name.
  const Case settings[] = {
      {"the settings row of a table of Y", 2026, "Q5NOTY26", "Q5NOTY26", ' ', TabwRowFate::KeptCopied, "Q5NOTY27",
       "Q5NOTY26"},
      {"the settings row of a table without a year", 2026, "Q5KONT", "Q5NOTY26", ' ', TabwRowFate::Kept, nullptr,
       nullptr},
  };
  auto check = [](const Case& c, const char* pol) {
    SCOPED_TRACE(c.what);
    std::string row = MakeRow(c.baz, c.re1, c.flag, pol);
    const std::string before = row;
    unsigned char copy[kTabwRecordLength];
    std::memset(copy, 0, sizeof copy);
    TabwRowFate fate = TabwCarryRow(reinterpret_cast<const unsigned char*>(row.data()), c.year, copy);
    EXPECT_EQ(fate, c.fate);
    EXPECT_EQ(row, before);  // the row itself is written as it was read
    if (fate != TabwRowFate::KeptCopied) return;
    std::string expected = MakeRow(c.copyBaz, c.copyRe1, c.flag, pol);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy), sizeof copy), expected);
  };
  for (const Case& c : cases) check(c, nullptr);
  for (const Case& c : settings) check(c, "PARAMETR");
}

}  // namespace
