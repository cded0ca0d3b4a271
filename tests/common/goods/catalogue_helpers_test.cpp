// The catalogue's small services as tables of cases: the code pattern and
// the marking filter, the flat-rate percentages of the years, the folder and
// year prompts on the status line, and the contractor clipboard.
#include "common/goods/catalogue_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Adds nothing to GoodsScreen, whose SetUp opens the goods table behind t. Go stands on a record,
// and the G() fields then read and write that record's buffer.
class CatalogueHelpers : public GoodsScreen {};

// 45 means a match and 40 none. The comparison ends with the pattern or at its star: "ABC" accepts
// "ABCD", and "A*C" accepts "AZZZ" although no C follows. The blank tail of the field counts as
// characters, so "?" matches an empty code, while "A?C" fails on "AB", whose third character is
// blank.
TEST_F(CatalogueHelpers, CodePatterns) {
  struct {
    const char* pattern;
    const char* code;
    int expected;
  } cases[] = {
      {"AB*", "ABC", 45},  {"AB*", "ABXYZ123", 45}, {"AB*", "AXC", 40}, {"A?C", "ABC", 45}, {"A?C", "AXC", 45},
      {"A?C", "ABD", 40},  {"A?C", "AB", 40},       {"", "XYZ", 45},    {"?", "", 45},      {"ABC", "ABCD", 45},
      {"A*C", "AZZZ", 45},
  };
  Add({.code = "X"});
  Go("X");
  for (const auto& c : cases) {
    f4assign(G(kKod), c.code);
    EXPECT_EQ(CodePatternMatch(G(kKod), c.pattern, static_cast<int>(std::strlen(c.pattern))), c.expected)
        << c.pattern << " " << c.code;
  }
  // As a filter's test: the blanks that fill the filter's text are no pattern.
  f4assign(G(kKod), "ABC");
  std::string typed = maintest::Padded("A?C", 18);
  EXPECT_EQ(CodePatternTest(G(kKod), typed.c_str(), 18, nullptr), 45);
  f4assign(G(kKod), "ABD");
  EXPECT_EQ(CodePatternTest(G(kKod), typed.c_str(), 18, nullptr), 40);
  // The loop and the checks above altered only the record's buffer; clearing the changed flag
  // keeps those trial codes from being written to the file.
  d4changed(t, 0);
}

// The filter's value is a character: '0' + n selects the stored marking n, also beyond 9, so 13 is
// asked for with '='. The exception is '>', which selects records with marking 0.
TEST_F(CatalogueHelpers, MarkingFilter) {
  struct {
    int stored;
    int value;
    int expected;
  } cases[] = {{0, '>', 45}, {0, '1', 40}, {5, '5', 45}, {5, '>', 40}, {13, '0' + 13, 45}, {12, '0' + 13, 40}};
  Add({.code = "X"});
  Go("X");
  for (const auto& c : cases) {
    f4assign_int(G(kRe2), c.stored);
    EXPECT_EQ(MarkingFilterMatch(G(kRe2), c.value), c.expected) << c.stored << " " << c.value;
  }
  d4changed(t, 0);
}

TEST_F(CatalogueHelpers, FlatRatesOfTheYears) {
  struct {
    int year, code;
    double rate;
  } cases[] = {
      {2020, 4, 17},  {2021, 4, 15},  {2022, 4, 8.5},  {2022, 9, 17},  {2020, 1, 8.5},   {2020, 3, 3.0},
      {2020, 5, 20},  {2021, 5, 17},  {2020, 7, 2.0},  {2021, 7, 12.5}, {2020, 8, 0},    {2021, 8, 8.5},
      {2015, 6, 10},  {2022, 1, 3.0}, {2022, 8, 15},   {2025, 10, 12.5}, {2025, 11, 0},  {2025, 0, 0},
  };
  for (const auto& c : cases) {
    MainOptions.workingYear = c.year;
    // FlatRatePercent receives only the code, so the year must be set up in MainOptions first.
    // Code 4 thus gives 17, 15 and 8.5 for 2020, 2021 and 2022; a code without a rate in its year,
    // such as 8 in 2020, gives 0.
    LumpSumRatesOfYear(c.year, MainOptions.lumpSumRates);
    EXPECT_DOUBLE_EQ(FlatRatePercent(c.code), c.rate) << c.year << " code " << c.code;
  }
}

TEST_F(CatalogueHelpers, FolderPrompt) {
  struct {
    const char* typed;
    int key;
    int result;
    // A backslash is appended to a folder that lacks one, but not to a bare drive such as "C:".
    // Null where Esc leaves no path to compare.
    const char* path;
  } cases[] = {{"C:\\DANE", kKeyEnter, 0, "C:\\DANE\\"},
               {"C:", kKeyEnter, 0, "C:"},
               {"D:\\X\\", kKeyEnter, 0, "D:\\X\\"},
               {"C:\\DANE", kKeyEsc, -1, nullptr}};
  for (const auto& c : cases) {
    Snapshots().clear();
    // Keys and snapshots are queued before the call that consumes them. This one precedes the
    // typing, so it catches the prompt still offering "A:".
    Snap();
    Type(c.typed);
    Key(c.key);
    char buffer[52];
    EXPECT_EQ(AskFolderPath(1, buffer, sizeof buffer), c.result) << c.typed;
    if (c.path) EXPECT_STREQ(buffer, c.path);
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(Shows(Snapshots()[0], "   Zapis na dysku -  A:")) << Snapshots()[0];
  }
  Key(kKeyEnter);
  char buffer[52];
  EXPECT_EQ(AskFolderPath(0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "A:");
}

TEST_F(CatalogueHelpers, ImportYearFrom1980) {
  Type("1979");
  Key(kKeyEnter);
  // Queued between the refused 1979 and the Enter that closes the warning; the same call then asks
  // again and accepts 1980.
  Snap();
  Key(kKeyEnter);  // the warning
  Type("1980");
  Key(kKeyEnter);
  EXPECT_EQ(AskImportYear(), 1980);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalny rok !"));
  // The working year is offered; Esc gives -1.
  Key(kKeyEnter);
  EXPECT_EQ(AskImportYear(), 2025);
  Key(kKeyEsc);
  EXPECT_EQ(AskImportYear(), -1);
}

TEST_F(CatalogueHelpers, ContractorClipboardCarriesTheDesignatedFields) {
  Add({.code = "KONTR1", .name = "Alfa sp. z o.o.", .more = {"Oddzial"}});
  Go("KONTR1");
  // A null slot has no field designated for it.
  DbfField* fields[kClipboardSlots] = {G(kKod), G(kNa1), G(kNa2), nullptr, nullptr, G(kUwa), nullptr, nullptr};
  ASSERT_EQ(AllocContractorClipboard(), 0);
  DesignateClipboardFields(fields);
  EXPECT_EQ(std::string(ContractorClipboard(), kClipboardSize), std::string(kClipboardSize, ' '));
  SaveContractorToClipboard();
  // Slot 1, the name, begins at byte 50 of the clipboard.
  EXPECT_EQ(std::string(ContractorClipboard() + 50, 15), "Alfa sp. z o.o.");
  // Read back into another record and its code control's buffer.
  Add({.code = "INNY"});
  Go("INNY");
  char edit[19] = "                  ";
  // Key 15 (Ctrl+O) reads the clipboard and returns 1: the code goes to the edit buffer, the other
  // fields into the current record. Another key, or a freed clipboard, gives 0.
  EXPECT_EQ(ClipboardReadKey(15, edit), 1);
  EXPECT_EQ(std::string(edit, 6), "KONTR1");
  EXPECT_EQ(std::string(f4ptr(G(kNa2)), 7), "Oddzial");
  EXPECT_EQ(ClipboardReadKey(26, edit), 0);
  d4changed(t, 0);
  FreeContractorClipboard();
  EXPECT_EQ(ContractorClipboard(), nullptr);
  EXPECT_EQ(ClipboardReadKey(15, edit), 0);
}

}  // namespace
