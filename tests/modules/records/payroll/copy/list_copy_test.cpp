// Copying a month's payroll lists: the date moved into the new month (a
// day the month does not have to its last day), the copy of March 2025
// into April judged by dbfread over Q5PENS25 and Q5PESK25 (the amounts
// computed again, the one-off and the ended components dropped, the
// source rows untouched), a salary taxed at 32 % keeping its rate with the
// message to recompute it, and the refusals of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "common/firm/zus_options.h"
#include "modules/records/payroll/copy/list_copy.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class ListCopy : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
    SetYear(2025, "20250315");
    ASSERT_EQ(LoadZusOptions(), 0);
    ZusOptions.rateFrom2018 = 1.67;
    ASSERT_EQ(SaveZusOptions(), 0);
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
                 {"BRG", "6000"}, {"CPM", "N"}, {"ZMN", "1"}, {"CFP", "T"}, {"KTU", "011000"}}});
  }
  static Fields Salary(const char* rate = "12") {
    return {{"KOD", "1"},      {"NAZ", "KOWALSKI"}, {"IMI", "JAN"},      {"MIE", "3"},     {"NRL", "1"},
            {"REC", "1"},      {"DWY", "20250331"}, {"KTU", "011000"},   {"BRP", "6000"},  {"PER", "6000"},
            {"KUZ", "250"},    {"POS", rate},       {"ODL", "300"},      {"DPI", "6250"},  {"DZP", "6250"},
            {"BRE", "5"},      {"WYP", "4000"}};
  }
  static Fields Component(const char* code, const char* amount, const char* from, const char* to,
                          const char* standing = "N") {
    return {{"KOD", "1"}, {"REK", "1"}, {"MIE", "3"},  {"NRL", "1"}, {"KGS", code}, {"KWO", amount},
            {"DOD", from}, {"DDO", to},  {"STA", standing}, {"POD", "T"}, {"ZUS", "T"}, {"SRE", "T"}, {"ROD", "1"}, {"PLC", "T"}};
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void RunCopy() { RunScreen([] { PayrollMenuDispatch(1); }); }
  // " Kopiuj " with the window's defaults, started with yes.
  static void CopyWithDefaults() {
    Key('o');
    for (int i = 0; i < 5; ++i) Key(kKeyEnter);
    Key('t');
  }
};

TEST_F(ListCopy, TheDateInTheNewMonth) {
  CopyPeriod p;
  p.sourceYear = 2025;
  p.sourceMonth = 1;
  p.targetYear = 2025;
  p.targetMonth = 2;
  struct Case {
    const char* from;
    int sourceMonth, targetMonth;
    const char* to;
  } cases[] = {
      {"20250131", 1, 2, "20250228"},  // a month's end
      {"20250115", 1, 2, "20250215"},
      {"20250130", 1, 2, "20250228"},  // 30 February does not exist
      {"20250215", 3, 5, "20250415"},  // a month before the source's: the month before the target's
      {"20241231", 1, 2, "20250131"},
      {"        ", 1, 2, "        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    p.sourceMonth = c.sourceMonth;
    p.targetMonth = c.targetMonth;
    char d[9];
    std::snprintf(d, sizeof d, "%s", c.from);
    ShiftDateToTargetPeriod(p, d);
    EXPECT_STREQ(d, c.to);
  }
}

TEST_F(ListCopy, MarchIntoApril) {
  AddSalaries(2025, {Salary()});
  AddComponents(2025, {Component("D11", "6000", "20250301", "20250331", "T"),
                       Component("D21", "250", "20250301", "20250331"),
                       Component("P121", "1000", "20250301", "20250314")});
  const std::string sourceRows = Bytes(data + "/Q5PENS25.DBF");
  CopyWithDefaults();
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunCopy();
  EXPECT_GT(InShots("Skopiowano pensji: 1"), 0) << AllShots();
  const std::vector<std::string> rows = Salaries(
      2025, "MIE,NRL,DWY,BRP,KUZ,PER,KEU,KEP,KRU,KRP,PCW,KCU,KWP,PSZ,KZU,FPP,FGP,DOP,POP,POS,ODL,POD,NPO,ODZ,ZAZ,WYP");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1],
            "4|1|2025-04-30|6000.0|250.0|6000.0|585.6|585.6|90.0|390.0|6000.0|147.0|100.2|5177.4|465.97|147.0|6.0|"
            "4927.4|4927.0|12.0|300.0|591.24|291.0|291.0|4420.43|4420.43");
  EXPECT_EQ(Salaries(2025, "REC,BRE")[1], "2|None");  // the posting mark emptied
  EXPECT_NE(Salaries(2025, "INF")[1], "");
  const std::vector<std::string> components = Components(2025, "REK,KGS,DOD,DDO,KWO");
  ASSERT_EQ(components.size(), 4u);
  EXPECT_EQ(components[3], "2|D11|2025-04-01|2025-04-30|6000.0");
  // The source row is the same byte for byte up to the appended record.
  const std::string after = Bytes(data + "/Q5PENS25.DBF");
  const std::size_t header = 32;
  EXPECT_EQ(after.substr(header, 200), sourceRows.substr(header, 200));
}

// A salary taxed at 32 % keeps its rate and its tax, and the user is told
// to recompute it.
TEST_F(ListCopy, ASalaryAtTheSecondRateKeepsIt) {
  AddSalaries(2025, {Salary("32")});
  AddComponents(2025, {Component("D11", "6000", "20250301", "20250331", "T")});
  CopyWithDefaults();
  Snap();
  Key(kKeyEnter);  // the message of the row
  Key(kKeyEnter);  // copied
  Key(kKeyEsc);
  RunCopy();
  EXPECT_GT(InShots("Po zakończeniu kopiowania uruchom modyfikację."), 0) << AllShots();
  EXPECT_EQ(Salaries(2025, "POS,POP,POD")[1], "32.0|4927.0|1576.64");
}

// The windows that ask for a copied salary to be recomputed: the
// middle-class relief of the first half of 2022 (deducted from the income)
// and an advance that may not be due (a young employee exempt from it).
TEST_F(ListCopy, TheCopiesTheUserIsToldToRecompute) {
  struct Case {
    int year;
    const char *born, *skl, *rate;
    const char* shown[3];
    const char* result;  // UKS|DOP|POP
  } cases[] = {
      {2022, "19800514", "T", "17",
       {"PENSJA za m-c = 3  lista nr = 1", "Odliczono ulgę dla klasy średniej.", "(MODYFIKUJ / [F7]-Przelicz)"},
       "119.41|4807.99|4808.0"},
      {2025, "20030514", "N", "12",
       {"Pensja za m-c = 3  lista nr = 1", "może być zwolniona od podatku.",
        "Po zakończeniu kopiowania uruchom modyfikację."},
       "0.0|4927.4|4927.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ClearDataFolder();
    char today[12];
    std::snprintf(today, sizeof today, "%d0315", c.year);
    SetYear(c.year, today);
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", c.born},
                 {"BRG", "6000"}, {"CPM", "N"}, {"ZMN", "1"}, {"UKS", "T"}, {"KTU", "011000"}}});
    char paid[12];
    std::snprintf(paid, sizeof paid, "%d0228", c.year);
    Fields row = Salary(c.rate);
    for (auto& f : row) {
      if (std::string(f.first) == "MIE") f.second = "2";
      if (std::string(f.first) == "DWY") f.second = paid;
    }
    row.emplace_back("SKL", c.skl);
    AddSalaries(c.year, {row});
    Fields d11 = Component("D11", "6000", "", "", "T");
    for (auto& f : d11)
      if (std::string(f.first) == "MIE") f.second = "2";
    AddComponents(c.year, {d11});
    CopyWithDefaults();
    Snap();
    Key(kKeyEnter);  // the row's window
    Key(kKeyEnter);  // copied
    Key(kKeyEsc);
    RunCopy();
    ASSERT_FALSE(uitest::Snapshots().empty());
    for (const char* text : c.shown) EXPECT_TRUE(maintest::Shows(uitest::Snapshots().back(), text)) << text << AllShots();
    const std::vector<std::string> rows = Salaries(c.year, "UKS,DOP,POP");
    ASSERT_EQ(rows.size(), 2u) << AllShots();
    EXPECT_EQ(rows[1], c.result);
  }
}

// The tax rules of the new period from the year table: the half years of
// 2022, the reduction by the employee's share after 2022.
TEST_F(ListCopy, TheRulesOfTheNewPeriod) {
  struct Case {
    int year;
    const char *source, *target, *share, *rate;
    const char* result;  // POS|ODL
    int messages;        // of the rows (the middle-class relief of 2022)
  } cases[] = {{2022, "6", "7", "1", "17", "12.0|300.0", 0},
               {2022, "2", "3", "1", "17", "17.0|425.0", 1},
               {2025, "3", "4", "2", "12", "12.0|150.0", 0},
               {2021, "3", "4", "1", "18", "17.0|300.0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + c.target);
    ClearDataFolder();
    char today[12];
    std::snprintf(today, sizeof today, "%d0315", c.year);
    SetYear(c.year, today);
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
                 {"BRG", "6000"}, {"CPM", "N"}, {"ZMN", c.share}, {"KTU", "011000"}}});
    char paid[12];
    std::snprintf(paid, sizeof paid, "%d%02d28", c.year, std::atoi(c.source));
    Fields row = Salary(c.rate);
    for (auto& f : row) {
      if (std::string(f.first) == "MIE") f.second = c.source;
      if (std::string(f.first) == "DWY") f.second = paid;
    }
    AddSalaries(c.year, {row});
    Fields d11 = Component("D11", "6000", "", "", "T");
    for (auto& f : d11)
      if (std::string(f.first) == "MIE") f.second = c.source;
    AddComponents(c.year, {d11});
    CopyWithDefaults();
    for (int i = 0; i < c.messages; ++i) Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunCopy();
    const std::vector<std::string> rows = Salaries(c.year, "POS,ODL");
    ASSERT_EQ(rows.size(), 2u) << AllShots();
    EXPECT_EQ(rows[1], c.result);
  }
}

// December into January of the next year: the next year's tables made,
// the minimum wage of the new half year for an employee paid the minimum.
TEST_F(ListCopy, DecemberIntoTheNextYear) {
  ClearDataFolder();
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
               {"CPM", "T"}, {"ZMN", "1"}, {"KTU", "011000"}}});
  Fields row = Salary();
  for (auto& f : row) {
    if (std::string(f.first) == "MIE") f.second = "12";
    if (std::string(f.first) == "DWY") f.second = "20251231";
  }
  AddSalaries(2025, {row});
  Fields d11 = Component("D11", "4666", "20251201", "20251231", "T");
  for (auto& f : d11)
    if (std::string(f.first) == "MIE") f.second = "12";
  AddComponents(2025, {d11});
  std::filesystem::remove(data + "/Q5PENS26.DBF");
  CopyWithDefaults();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunCopy();
  EXPECT_EQ(Salaries(2026, "MIE,NRL,DWY,BRP,REC"), (std::vector<std::string>{"1|1|2026-01-31|4806.0|1"}))
      << AllShots();
  EXPECT_EQ(Components(2026, "REK,DOD,DDO,KWO"), (std::vector<std::string>{"1|2026-01-01|2026-01-31|4806.0"}));
  EXPECT_EQ(Salaries(2025, "MIE").size(), 1u);
}

// A month whose only components are dropped copies nothing.
TEST_F(ListCopy, NothingToCopy) {
  AddSalaries(2025, {Salary()});
  AddComponents(2025, {Component("D21", "250", "20250301", "20250331")});
  CopyWithDefaults();
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunCopy();
  EXPECT_GT(InShots("Brak pozycji !"), 0) << AllShots();
  EXPECT_EQ(Salaries(2025, "MIE").size(), 1u);
  EXPECT_EQ(Components(2025, "KGS").size(), 1u);
}

TEST_F(ListCopy, TheWindowRefusesAWrongPeriod) {
  AddSalaries(2025, {Salary(), {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "4"}, {"NRL", "1"}, {"REC", "2"}}});
  Key(kKeyUp);  // the March row
  Key('o');
  Type("13");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Nielegalny miesiąc !", the month entered again
  Type("3");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("2027");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Zły rok !"
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("2025");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // April has its list
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunCopy();
  EXPECT_GT(InShots("Lista do skopiowania:"), 0) << AllShots();
  EXPECT_GT(InShots("Nielegalny miesiąc !"), 0) << AllShots();
  EXPECT_GT(InShots("Zły rok !"), 0) << AllShots();
  EXPECT_GT(InShots("Kwiecień 2025 lista nr 1 już jest !"), 0) << AllShots();
  EXPECT_EQ(Salaries(2025, "MIE").size(), 2u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A standing sickness benefit the firm pays (S313, 1000.00) copied with the
// basic pay: the copy's health base holds the benefit less its tax advance
// at 12 % beside the pay less its contributions.
TEST_F(ListCopy, ACopiedBenefitBearsTheHealthContribution) {
  Fields salary = Salary();
  AddSalaries(2025, {salary});
  Fields benefit = Component("S313", "1000", "20250301", "20250331", "T");
  for (auto& [name, value] : benefit)
    if (std::string(name) == "ZUS") value = "N";
  AddComponents(2025, {Component("D11", "6000", "20250301", "20250331", "T"), benefit});
  CopyWithDefaults();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunCopy();
  const std::vector<std::string> rows = Salaries(2025, "MIE,ODB,KEU,KRU,KCU,PSZ,KZU");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  // 6000.00 - 822.60 of contributions, and 1000.00 - 120.00.
  EXPECT_EQ(rows[1], "4|1000.0|585.6|90.0|147.0|6057.4|545.17") << AllShots();
}

}  // namespace
