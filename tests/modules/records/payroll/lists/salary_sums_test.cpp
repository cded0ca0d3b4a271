// The sums of the filtered salary rows and their page "Sumy płac.": the
// contribution tables of 2025, the PIT-11 breakdown of a young employee
// past the exempt limit before 2022, and a row whose components no longer
// match its amounts told while its stored amounts are summed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/records/payroll/lists/salary_sums.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;
using uitest::Key;
using uitest::Snap;

class SalarySumsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
  }
  // The sheet of the rows of the month (every row when 0).
  std::vector<std::string> Sheet(int year, int month) {
    std::vector<std::string> lines;
    SetPayrollParameter(56, 0);
    SetPayrollParameter(57, 0);
    SetPayrollParameter(73, 7.75);
    WithLists([&](PayrollListState* st) {
      st->noFilter = month == 0;
      st->monthOn = month != 0;
      st->monthValue = month;
      SalarySums sums;
      EXPECT_EQ(SumFilteredSalaries(&sums), 0);
      lines = SalarySumsSheet(sums, year);  // in the code page: one byte a column
    });
    return lines;
  }
  // The text of the sheet's row from the column, as wide as given.
  static std::string At(const std::vector<std::string>& lines, int row, int col, int width = 11) {
    if (row >= static_cast<int>(lines.size())) return "(no row)";
    const std::string& l = lines[static_cast<std::size_t>(row)];
    return static_cast<int>(l.size()) >= col + width ? l.substr(static_cast<std::size_t>(col), width) : "(short)";
  }
};

TEST_F(SalarySumsTest, TheContributionTablesOf2025) {
  SetYear(2025, "20250315");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"}}});
  auto row = [](const char* list, const char* gross, const char* keu, const char* kru, const char* kcu,
                const char* krp, const char* kwp, const char* fpp, const char* fgp, const char* psz,
                const char* kzu) -> Fields {
    return {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "3"}, {"NRL", list}, {"BRP", gross}, {"PER", gross},
            {"PCW", gross}, {"KEU", keu},    {"KEP", keu},  {"KRU", kru},  {"KRP", krp},   {"KCU", kcu},
            {"KWP", kwp},  {"FPP", fpp},     {"FGP", fgp},  {"PSZ", psz},  {"KZU", kzu}};
  };
  AddSalaries(2025, {row("1", "8000", "780.80", "120", "196", "520", "133.60", "196", "8", "6883.20", "619.49"),
                     row("2", "1000", "97.60", "15", "24.50", "65", "16.70", "24.50", "1", "882.90", "79.46"),
                     {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "4"}, {"NRL", "1"}, {"BRP", "5000"}}});
  const std::vector<std::string> s = Sheet(2025, 3);
  ASSERT_EQ(s.size(), 113u);
  struct Cell {
    int row, col, width;
    const char* text;
  } cells[] = {
      {0, 11, 2, "03"},           {5, 29, 11, "    9000.00"}, {5, 53, 11, "    9000.00"},
      {5, 83, 11, "    7766.10"}, {7, 23, 11, "     878.40"}, {7, 35, 11, "     135.00"},
      {7, 47, 11, "     220.50"}, {7, 71, 10, "   1233.90"},  {7, 83, 11, "     698.95"},
      {9, 23, 11, "     878.40"}, {9, 35, 11, "     585.00"}, {9, 59, 11, "     150.30"},
      {9, 71, 10, "   1613.70"},  {14, 23, 11, "     220.50"}, {14, 35, 11, "       9.00"},
      {14, 47, 11, "       0.00"}, {14, 59, 11, "     229.50"}, {23, 23, 11, "    2847.60"},
      {23, 35, 11, "     698.95"}, {23, 47, 11, "     229.50"}, {23, 59, 11, "       0.00"},
      {23, 71, 11, "    3776.05"}, {31, 23, 11, "    2847.60"}, {31, 35, 11, "     698.95"},
      {31, 47, 11, "     229.50"}, {31, 71, 11, "    3776.05"}, {34, 83, 11, "    9000.00"},
      {45, 73, 11, "    9000.00"},
  };
  for (const Cell& c : cells) EXPECT_EQ(At(s, c.row, c.col, c.width), c.text) << "row " << c.row << " col " << c.col;
  EXPECT_EQ(CodePageToUtf8(At(s, 31, 1, 19)), "do wpłacenia do ZUS");
}

// A young employee with 85000.00 of exempt revenue so far: of a salary of
// 1000.00, 528.00 stays exempt and 472.00 goes to E.2 with its share of the
// contributions and health.
TEST_F(SalarySumsTest, TheYoungPastTheExemptLimitBefore2022) {
  SetYear(2021, "20210315");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "20000505"}}});
  AddSalaries(2021, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "2"}, {"NRL", "1"}, {"DWY", "20210226"},
                      {"BRP", "85000"}},
                     {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20210331"},
                      {"BRP", "1000"}, {"KEU", "97.60"}, {"KRU", "15.00"}, {"KCU", "24.50"}, {"KUZ", "250"},
                      {"DOP", "612.90"}, {"POD", "110"}, {"ODZ", "50"}, {"OBP", "40"}}});
  const std::vector<std::string> s = Sheet(2021, 0);
  ASSERT_EQ(s.size(), 92u);
  EXPECT_EQ(At(s, 0, 11, 2), "--");
  struct Cell {
    int row, col;
    const char* text;
  } cells[] = {{78, 7, "     472.00"},  {78, 21, "     250.00"}, {78, 35, "     222.00"}, {78, 49, "         50"},
               {78, 63, "      64.71"}, {78, 77, "      18.88"}, {88, 7, "   85528.00"},  {88, 63, "      72.39"},
               {71, 7, "       0.00"}};
  for (const Cell& c : cells) EXPECT_EQ(At(s, c.row, c.col), c.text) << "row " << c.row << " col " << c.col;
}

// From 2022 the PIT-11 rows are the declarations' yearly sums: the same
// young employee's salary goes 472.00 to E.2 and 528.00 to the exempt
// revenue of the young.
TEST_F(SalarySumsTest, TheYoungPastTheExemptLimitFrom2022) {
  SetYear(2024, "20240315");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "20000505"}}});
  AddSalaries(2024, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "2"}, {"NRL", "1"}, {"DWY", "20240226"},
                      {"BRP", "85000"}},
                     {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20240331"},
                      {"BRP", "1000"}, {"KEU", "97.60"}, {"KRU", "15.00"}, {"KCU", "24.50"}, {"KUZ", "250"},
                      {"DOP", "612.90"}, {"POD", "110"}, {"ODZ", "50"}}});
  const std::vector<std::string> s = Sheet(2024, 0);
  ASSERT_EQ(s.size(), 113u);
  struct Cell {
    int row, col;
    const char* text;
  } cells[] = {{77, 10, "     472.00"}, {77, 25, "     250.00"}, {77, 40, "     222.00"}, {77, 71, "      64.71"},
               {105, 10, "   85528.00"}, {105, 71, "      72.39"}, {71, 10, "       0.00"}};
  for (const Cell& c : cells) EXPECT_EQ(At(s, c.row, c.col), c.text) << "row " << c.row << " col " << c.col;
  EXPECT_EQ(At(s, 77, 54, 11).find("50") != std::string::npos, true) << At(s, 77, 54, 11);
}

// Before 2022 a row whose components no longer match its amounts is told,
// and its stored amounts are summed all the same.
TEST_F(SalarySumsTest, ARowWhoseComponentsDifferIsTold) {
  SetYear(2021, "20210315");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"}}});
  AddSalaries(2021, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                      {"DWY", "20210331"}, {"BRP", "3000"}, {"DPI", "3000"}, {"DZP", "3000"}}});
  AddComponents(2021, {{{"KOD", "1"}, {"REK", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "2500"},
                        {"POD", "T"}, {"ZUS", "T"}, {"DOD", "20210301"}, {"DDO", "20210331"}}});
  Snap();
  Key(kKeyEnter);
  std::vector<std::string> s;
  RunScreen([&] { s = Sheet(2021, 3); });
  EXPECT_GT(InShots("Niezgodność sumy składników z listą !"), 0) << AllShots();
  EXPECT_GT(InShots("lista- 1, miesiąc- 3, nazwisko- KOWALSKI"), 0) << AllShots();
  EXPECT_EQ(At(s, 34, 83), "    3000.00");
}

}  // namespace
