// The income computation and the yearly statement on the headless screen:
// the amounts asked on the status line, the pages shown in the editor and
// printed with F2, checked against an independent dbfread script over the
// ledger and stock-taking files.
#include "main/ledger/prints/ledger_income.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/io/folders.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "tests/common/ledger_fixture.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

int IncomeDialog(void* t, const char* r, const char* title, int w, int flags) {
  printtest::g_setup.variant = 1;  // a character job into the spool folder
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.copies = 1;  // one further copy
  Printer.leftMargin = Printer.topMargin = 0;
  return rc;
}

class IncomeTest : public ledgertest::LedgerEntriesOn<maintest::MainScreen> {
 protected:
  IncomeTest() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedMain = MainOptions;
    savedTax = TaxOptions;
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    env->workingYear = 2025;
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    std::snprintf(env->firmName2, sizeof env->firmName2, "%s", "Jan Kowalski");
    SetLedgerReadersView(nullptr, nullptr);
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(IncomeDialog);
    uitest::DeskWindow();
    open_envr_win();
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    MainOptions = savedMain;
    TaxOptions = savedTax;
    MainScreen::TearDown();
  }

  // The stock-taking rows of the year (1..13), written straight.
  void Stock(std::map<int, double> rows) {
    ASSERT_EQ(OpenStockTakingTable(), 0);
    DbfTable* t = StockTakingBinding.table;
    for (const auto& [row, value] : rows) {
      ASSERT_EQ(d4go(t, row), 0);
      f4assign_double(BoundField(&StockTakingBinding, "REM"), value);
      ASSERT_EQ(d4write(t, row), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
  }
  // A ledger across the year: revenue and costs in several months, a
  // cancelled entry, and May with costs above its revenue.
  void AddYear() {
    OpenLedger();
    Add({.date = "20250110", .num = "FV 1", .psp = 12000.50, .pop = 300});
    Add({.date = "20250120", .num = "FZ 1", .zak = 4000.25, .ubo = 120.10});
    Add({.date = "20250305", .num = "LP 3", .wyn = 3500, .inn = 410.99});
    Add({.date = "20250311", .num = "FV 2", .psp = 5000});
    Add({.date = "20250312", .num = "A 1", .psp = 77777, .zak = 1111, .anu = "A"});
    Add({.date = "20250520", .num = "FZ 7", .zak = 25000, .inn = 600});
    Add({.date = "20250521", .num = "FV 9", .pop = 1200});
    Add({.date = "20251201", .num = "FV 12", .psp = 40000, .ubo = 50});
  }
  std::string StockFile() const { return Firm("Q5REMA" + TwoDigits() + ".DBF"); }

  // The independent script's lines, split into words by their first word.
  std::multimap<std::string, std::vector<std::string>> Check(int openingRow, const std::string& wagesInKind) {
    d4flush(LedgerBinding.table);
    std::string out;
    std::string cmd = std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/main/ledger/prints/ledger_income_check.py '" + LedgerFile() + "' '" +
                      StockFile() + "' " + std::to_string(openingRow) + " " + wagesInKind + " 2>&1";
    EXPECT_EQ(quiltest::Run(cmd, &out), 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
    std::multimap<std::string, std::vector<std::string>> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string x; words >> x;) w.push_back(x);
      if (!w.empty()) result.emplace(w[0], std::vector<std::string>(w.begin() + 1, w.end()));
    }
    return result;
  }

  // Everything the spool folder's jobs hold.
  std::string Printed() {
    std::string all;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec)) all += quiltest::ReadFile(e.path().string());
    return all;
  }
  // The printed lines of the first copy from the line holding `title`
  // (as line `titleLine` of the page) on.
  static std::vector<std::string> PageLines(const std::string& printed, const std::string& title, int titleLine) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= printed.size()) {
      std::size_t end = printed.find("\r\n", at);
      if (end == std::string::npos) end = printed.size();
      // (without the printer's control bytes, such as the condensed mode
      // before the first line)
      std::string line;
      for (char c : printed.substr(at, end - at))
        if (static_cast<unsigned char>(c) >= 32) line += c;
      lines.push_back(line);
      at = end + 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(title) != std::string::npos && i >= static_cast<std::size_t>(titleLine))
        return std::vector<std::string>(lines.begin() + static_cast<long>(i) - titleLine, lines.end());
    return {};
  }
  // The amount printed at `col` in `width` characters, without its
  // thousands separators ("" past the line's end).
  static std::string AmountAt(const std::vector<std::string>& page, std::size_t line, std::size_t col, std::size_t width) {
    if (line >= page.size() || page[line].size() < col) return "";
    std::string s = page[line].substr(col, width), out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  }

  MainOptionsRecord savedMain{};
  TaxOptionsRecord savedTax{};
};

TEST_F(IncomeTest, IncomeOfTheYearIsRevenueLessCostsWithTheStockAndWagesInKind) {
  AddYear();
  Stock({{1, 1500.40}, {4, 999}, {13, 2200.15}});
  // Tax option 28 picks the opening stock's row: 3 gives row 4.
  TaxOptions.openingStockMonth = 3;
  ASSERT_EQ(SaveTaxParams(), 0);
  TaxOptions = TaxOptionsRecord{};
  Type("250.5");  // wages in kind, typed over the default 0
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the opening stock as the stock table has it
  Key(kKeyEnter);  // the closing stock likewise
  Snap();          // the page in the editor
  Key(kKeyF2);
  ASSERT_EQ(ComputeIncome(), 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_NE(Snapshots()[0].find("Wartość spisu z natury na początek roku podatkowego  -"), std::string::npos)
      << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("Rozliczenie dochodu"), std::string::npos) << Snapshots()[1];
  // The stock table was closed again and its handle cleared.
  EXPECT_EQ(StockTakingBinding.table, nullptr);

  auto check = Check(4, "250.50");
  ASSERT_EQ(check.count("income"), 1u);
  const std::vector<std::string>& year = check.find("income")->second;
  std::string printed = Printed();
  std::vector<std::string> page = PageLines(printed, "OBLICZENIE DOCHODU za rok", 0);
  ASSERT_GE(page.size(), 26u) << printed;
  EXPECT_EQ(page[0].substr(46, 4), "2025");
  EXPECT_NE(page[2].find("Firma Testowa"), std::string::npos);
  EXPECT_NE(page[3].find("Jan Kowalski"), std::string::npos);
  struct Line {
    std::size_t line, col, width;
    std::string expected;
  };
  const Line lines[] = {
      {5, 62, 12, year[0]},    {9, 62, 12, "999.00"},     {11, 62, 12, "29000.25"}, {12, 62, 12, "170.10"},
      {13, 62, 12, "2200.15"}, {14, 62, 12, "4510.99"},   {16, 62, 12, "250.50"},   {18, 62, 12, year[1]},
      {22, 62, 12, year[0]},   {23, 62, 12, year[1]},     {25, 60, 13, year[2]},
  };
  for (const Line& l : lines) EXPECT_EQ(AmountAt(page, l.line, l.col, l.width), l.expected) << "line " << l.line;
  // Printed once and again for the one further copy.
  std::size_t first = printed.find("OBLICZENIE DOCHODU");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(printed.find("OBLICZENIE DOCHODU", first + 1), std::string::npos);
}

TEST_F(IncomeTest, WithoutStockTheCostsAreTheColumnsAndALossKeepsItsSign) {
  OpenLedger();
  Add({.date = "20250210", .num = "FV 1", .psp = 1000});
  Add({.date = "20250211", .num = "FZ 1", .zak = 3000, .ubo = 45.5, .wyn = 100, .inn = 20.25});
  Key(kKeyEnter);  // the warning that the year's stock table is created
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // 0, and the empty stock rows
  Key(kKeyF6);  // a remark typed in bold in the editor is printed too
  Type("X");
  Snap();
  Key(kKeyF2);
  ASSERT_EQ(ComputeIncome(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  auto check = Check(1, "0");
  const std::vector<std::string>& year = check.find("income")->second;
  EXPECT_EQ(year[1], "3165.75");  // 3000 + 45.50 + 120.25
  std::string printed = Printed();
  std::vector<std::string> page = PageLines(printed, "OBLICZENIE DOCHODU za rok", 0);
  ASSERT_GE(page.size(), 26u) << Snapshots()[0];
  EXPECT_EQ(AmountAt(page, 18, 62, 12), "3165.75");
  EXPECT_EQ(AmountAt(page, 25, 60, 13), "-2165.75");
  EXPECT_EQ(year[2], "-2165.75");
  EXPECT_EQ(page[0][0], 'X');
}

TEST_F(IncomeTest, EscOnAnyQuestionShowsAndPrintsNothing) {
  AddYear();
  Stock({{1, 100}});
  const char* questions[] = {"Wartość wynagr. w naturze", "Wartość spisu z natury na początek",
                             "Wartość spisu z natury na koniec"};
  for (int refused = 0; refused < 3; ++refused) {
    Snapshots().clear();
    for (int i = 0; i < refused; ++i) Key(kKeyEnter);
    Snap();
    Key(kKeyEsc);
    Snap();  // would be taken by the editor
    Key(kKeyEsc);
    EXPECT_EQ(ComputeIncome(), 0) << refused;
    platform::HeadlessClearScript();
    ASSERT_EQ(Snapshots().size(), 1u) << refused;
    EXPECT_NE(Snapshots()[0].find(questions[refused]), std::string::npos) << Snapshots()[0];
    EXPECT_EQ(Printed(), "") << refused;
    EXPECT_EQ(StockTakingBinding.table, nullptr) << refused;
  }
  // Without the ledger there is nothing to compute from.
  d4close_all(s);
  EXPECT_EQ(ComputeIncome(), -1);
  EXPECT_EQ(StockTakingBinding.table, nullptr);
}

TEST_F(IncomeTest, AmountPromptTakesOnlyItsPictureAndEnter) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int rc;
    double amount;
  };
  const Case cases[] = {
      {"default kept", {kKeyEnter}, 0, 12.5},
      {"typed over", {'7', '.', '2', '5', kKeyEnter}, 0, 7.25},
      {"letters and signs refused", {'a', '1', 'x', '-', '2', kKeyEnter}, 0, 12.0},
      {"Esc keeps the amount", {'9', '9', kKeyEsc}, -1, 12.5},
  };
  for (const Case& c : cases) {
    double amount = 12.5;
    Snap();
    for (int k : c.keys) Key(k);
    EXPECT_EQ(AskAmount(51, &amount), c.rc) << c.what;
    EXPECT_DOUBLE_EQ(amount, c.amount) << c.what;
    platform::HeadlessClearScript();
  }
  // The prompt stands at the start of the status line in attribute 143,
  // the amount right after it.
  ASSERT_EQ(Snapshots().size(), 4u);
  std::string asked = screentest::Lines(Snapshots()[0])[28];
  EXPECT_EQ(asked.rfind("Wartość spisu z natury na początek roku podatkowego  -       12.50", 0), 0u) << asked;
  EXPECT_EQ(uitest::SnapAttr(0, 28, 0), 143);
  std::string status = uitest::Row(28, 0, 80);
  EXPECT_EQ(status.find("Wartość"), std::string::npos) << "cleared after the answer: " << status;
  EXPECT_EQ(AskAmount(51, nullptr), -1);
}

TEST_F(IncomeTest, YearlyStatementShowsEveryMonthAndItsRunningTotals) {
  AddYear();
  Snap();
  Key(kKeyF2);
  ShowYearlyStatement();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Roczne zestawienie przychodów i kosztów"), std::string::npos) << Snapshots()[0];
  auto check = Check(1, "0");
  std::string printed = Printed();
  std::vector<std::string> page = PageLines(printed, "ROCZNA STATYSTYKA", 3);
  ASSERT_GE(page.size(), 58u) << printed;
  EXPECT_NE(page[0].find("Firma Testowa"), std::string::npos);
  EXPECT_NE(page[1].find("Jan Kowalski"), std::string::npos);
  EXPECT_EQ(page[3].substr(54, 4), "2025");
  // Each month against the script, and the running totals summed here.
  double running[3] = {0, 0, 0};
  bool negative = false, positiveAgain = false;
  auto range = check.equal_range("month");
  ASSERT_EQ(std::distance(range.first, range.second), 12);
  for (auto it = range.first; it != range.second; ++it) {
    int m = std::stoi(it->second[0]);
    std::size_t line = static_cast<std::size_t>(10 + 4 * (m - 1));
    for (int k = 0; k < 3; ++k) {
      std::size_t col = static_cast<std::size_t>(20 + 18 * k);
      EXPECT_EQ(AmountAt(page, line, col, 13), it->second[static_cast<std::size_t>(k + 1)]) << "month " << m << " " << k;
      running[k] += std::stod(it->second[static_cast<std::size_t>(k + 1)]);
      char expected[32];
      std::snprintf(expected, sizeof expected, "%.2f", running[k]);
      EXPECT_EQ(AmountAt(page, line + 2, col, 13), expected) << "running, month " << m << " " << k;
    }
    if (running[2] < 0) negative = true;
    if (negative && running[2] > 0) positiveAgain = true;
  }
  EXPECT_TRUE(negative && positiveAgain);  // the running income turns negative and back
  // December's running totals are the year's.
  LedgerMonthTotals year{};
  ASSERT_EQ(ReadLedgerMonthTotals(13, &year), 0);
  char revenue[32];
  std::snprintf(revenue, sizeof revenue, "%.2f", year.raz);
  EXPECT_EQ(AmountAt(page, 10 + 4 * 11 + 2, 20, 13), revenue);
}

TEST_F(IncomeTest, YearlyStatementOfAnEmptyYearShowsZeros) {
  OpenLedger();
  Key(kKeyF2);
  ShowYearlyStatement();
  std::vector<std::string> page = PageLines(Printed(), "ROCZNA STATYSTYKA", 3);
  ASSERT_GE(page.size(), 58u);
  for (int m = 1; m <= 12; ++m)
    for (int k = 0; k < 3; ++k) {
      std::size_t line = static_cast<std::size_t>(10 + 4 * (m - 1)), col = static_cast<std::size_t>(20 + 18 * k);
      EXPECT_EQ(AmountAt(page, line, col, 13), "0.00") << m;
      EXPECT_EQ(AmountAt(page, line + 2, col, 13), "0.00") << m;
    }
  // Without the ledger nothing is shown.
  d4close_all(s);
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  ShowYearlyStatement();
  EXPECT_TRUE(Snapshots().empty() || Snapshots()[0].find("Roczne zestawienie") == std::string::npos);
  platform::HeadlessClearScript();
}

}  // namespace
