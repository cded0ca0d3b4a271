// The printouts of a monthly ZUS settlement from rows written straight into
// the tables: the pages of the monthly information and of the RMUA by the
// person's titles and benefit rows (every row printed, none past a page),
// the summary declaration's sums; and " Info mies. " → " Info jeden "
// through the register on the headless console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/firm/zus_options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/zus/zus_annual_prints.h"
#include "modules/records/declarations/zus/zus_person_prints.h"
#include "modules/records/payroll/zus/zus_totals.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;
using uitest::Snap;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The line of the page that holds the label, as UTF-8.
std::string LineOf(const std::string& page, const std::string& label) {
  const std::string utf = CodePageToUtf8(page);
  const std::size_t at = utf.find(label);
  if (at == std::string::npos) return "";
  const std::size_t from = utf.rfind('\n', at) + 1, to = utf.find('\n', at);
  return utf.substr(from, to - from);
}

class ZusPrints : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2025, "20250410");
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    DbfTable* t = TaxpayerBinding.table;
    ASSERT_EQ(d4go(t, 1), 0);
    f4assign(BoundField(&TaxpayerBinding, "NIP"), "1234563218");
    f4assign(BoundField(&TaxpayerBinding, "SKN"), "FIRMA");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // Report REC 5 of March with the person row and its breaks; the pages.
  std::vector<std::string> Pages(int kind, Fields person, int breaks = 0) {
    if (OpenZusDeclarationsTable(0) != 0) return {};
    Append(&ZusDeclarationsBinding, {{{"MIE", "3"}, {"INR", "1"}, {"REC", "5"}, {"DWY", "20250410"}}});
    if (OpenZusPersonContributionsTable(0) != 0) return {};
    person.insert(person.begin(), {{"REK", "5"}, {"REC", "1"}, {"NAZ", "ADAMSKI"}, {"IMI", "ANDRZEJ"},
                                   {"TID", "P"}, {"NID", "80031512345"}, {"PMA", "1"}, {"WY1", "1"}, {"WY2", "1"}});
    Append(&ZusPersonContributionsBinding, {person});
    if (OpenZusBreaksTable(0) != 0) return {};
    std::vector<Fields> rows;
    for (int i = 0; i < breaks; ++i)
      rows.push_back({{"REC", "1"}, {"KTU", "011000"}, {"KOD", std::to_string(311 + i)},
                      {"DOD", std::string(PrintfQStr("202503%02d", i + 1))}, {"DDO", std::string(PrintfQStr("202503%02d", i + 1))}, {"ILZ", "1"},
                      {"KWO", std::to_string(100 + i)}});
    Append(&ZusBreaksBinding, rows);
    std::vector<std::string> out;
    RunScreen([&] {
      OpenTaxpayerTable();
      OpenZusDeclarationsTable(0);
      OpenZusPersonContributionsTable(0);
      OpenZusBreaksTable(0);
      d4go(ZusDeclarationsBinding.table, 1);
      d4go(ZusPersonContributionsBinding.table, 1);
      for (const decl::Form& p : ZusPersonPages(kind)) out.push_back(ZusPageText(p));
      CloseAll();
    });
    return out;
  }
  static void CloseAll() {
    for (TableBinding* b : {&ZusDeclarationsBinding, &ZusPersonContributionsBinding, &ZusBreaksBinding, &TaxpayerBinding,
                            &EmployeesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  void Clear() {
    ClearDataFolder();
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5ZUS", 0) == 0) std::filesystem::remove(e.path());
  }
  static Fields Paid() {
    return {{"KTU", "011000"}, {"PERP", "9000"}, {"PCWP", "9000"}, {"PSZP", "7766.10"}, {"KEUP", "878.40"},
            {"KRUP", "135"},   {"KCUP", "220.50"}, {"KZUP", "698.95"}, {"KEPP", "878.40"}, {"KRPP", "585"},
            {"KWPP", "150.30"}};
  }
};

// The information of a person with contributions: one page with the
// filling-in date; with a parental and a maternity title three pages.
TEST_F(ZusPrints, TheInformationsPagesByTheTitles) {
  std::vector<std::string> pages = Pages(1, Paid());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(LineOf(pages[0], "I.01").find("01/03/2025"), std::string::npos) << pages[0];
  EXPECT_NE(LineOf(pages[0], "B.05").find("9000.00"), std::string::npos) << LineOf(pages[0], "B.05");
  EXPECT_NE(LineOf(pages[0], "B.29").find("2847.60"), std::string::npos) << LineOf(pages[0], "B.29");
  EXPECT_NE(LineOf(pages[0], "IV.01").find("10-04-2025"), std::string::npos) << LineOf(pages[0], "IV.01");
  EXPECT_NE(LineOf(pages[0], "II.08").find("FIRMA"), std::string::npos);

  Clear();
  Fields both = Paid();
  for (auto f : Fields{{"KUW", "121100"}, {"PERW", "1000"}, {"KEPW", "97.60"}, {"KRPW", "15"}, {"KUM", "124000"},
                       {"PERM", "2000"}, {"KEPM", "195.20"}, {"KRPM", "30"}})
    both.push_back(f);
  pages = Pages(1, both);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(LineOf(pages[1], "B.01").find("121100"), std::string::npos) << pages[1];
  EXPECT_NE(LineOf(pages[1], "B.29").find("112.60"), std::string::npos);
  EXPECT_NE(LineOf(pages[2], "B.01").find("124000"), std::string::npos) << pages[2];
  EXPECT_EQ(LineOf(pages[1], "IV.01").find("10-04-2025"), std::string::npos);
  EXPECT_NE(LineOf(pages[2], "IV.01").find("10-04-2025"), std::string::npos);

  // Only a parental title: it takes page 1.
  Clear();
  pages = Pages(1, {{"KTU", "011000"}, {"KUW", "121100"}, {"PERW", "1000"}, {"KEPW", "97.60"}});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(LineOf(pages[0], "B.01").find("121100"), std::string::npos);
}

// Benefit rows: four on page 1, the others on further pages; every row is
// printed however many there are.
TEST_F(ZusPrints, EveryBenefitRowIsPrinted) {
  struct Case {
    int rows;
    std::size_t pages;
    std::vector<int> onPages;  // rows on each page
  } cases[] = {{1, 1, {1}}, {2, 2, {2, 0}}, {6, 2, {4, 2}}, {25, 3, {4, 16, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Clear();
    const std::vector<std::string> pages = Pages(1, Paid(), c.rows);
    ASSERT_EQ(pages.size(), c.pages);
    int printed = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      int rows = 0;
      for (int k = 0; k < c.rows; ++k) rows += Count(pages[i], std::string(PrintfQStr("%d", 311 + k)) + " ") > 0;
      EXPECT_EQ(rows, c.onPages[i]) << pages[i];
      printed += rows;
      // The date only on the last page.
      EXPECT_EQ(LineOf(pages[i], "IV.01").find("10-04-2025") != std::string::npos, i + 1 == pages.size()) << i;
    }
    EXPECT_EQ(printed, c.rows);
  }
}

// The RMUA: two pages; an owner financed by the budget has "budżet" as
// the payer's row label; ten benefit rows: one on page 1, seven on page 2,
// two on a further page.
TEST_F(ZusPrints, TheRmuaPages) {
  std::vector<std::string> pages = Pages(3, Paid());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(LineOf(pages[0], "A.07").find("878.40"), std::string::npos) << pages[0];
  EXPECT_NE(LineOf(pages[0], "A.15").find("3546.55"), std::string::npos) << LineOf(pages[0], "A.15");
  EXPECT_NE(CodePageToUtf8(pages[0]).find("pracod"), std::string::npos);
  EXPECT_NE(LineOf(pages[1], "VII.01").find("10-04-2025"), std::string::npos) << pages[1];

  Clear();
  pages = Pages(3, {{"KTU", "051000"}, {"MWS", "1"}, {"PERP", "5000"}, {"KEPP", "488"}, {"KRPP", "75"}}, 10);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(CodePageToUtf8(pages[0]).find("budżet"), std::string::npos) << CodePageToUtf8(pages[0]);
  EXPECT_NE(LineOf(pages[0], "VI.01").find("311"), std::string::npos);
  EXPECT_EQ(Count(pages[1], "Kod: 3"), 7) << pages[1];
  EXPECT_EQ(Count(pages[2], "Kod: 3"), 2) << pages[2];
  EXPECT_NE(pages[2].find("320"), std::string::npos);
}

// The summary's boxes: 33 = 06 + 09 + 24 + 26 and X.05 = 01 + 02 + 03 + 04.
TEST_F(ZusPrints, TheSummaryDeclarationsSums) {
  ZusSums() = ZusReportSums{};
  ZusPrintTotals& p = ZusSums().print;
  p.pensionInsured = 878.40;
  p.disabilityInsured = 135;
  p.pensionPayer = 878.40;
  p.disabilityPayer = 585;
  p.sicknessPerson = 220.50;
  p.accidentPayer = 150.30;
  p.health = 698.95;
  p.labourFund = 220.50;
  p.guaranteeFund = 9;
  p.surcharges = 12.34;
  ZusSums().benefits.amount[kBenefitSickness] = 100;
  ZusSums().benefits.count[kBenefitSickness] = 5;
  std::vector<std::string> pages;
  RunScreen([&] {
    OpenTaxpayerTable();
    for (const decl::Form& f : ZusSummaryPages(1, 3, {2.0, 0})) pages.push_back(ZusPageText(f));
    CloseAll();
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(LineOf(pages[0], "IV.33").find("2847.60"), std::string::npos) << LineOf(pages[0], "IV.33");
  EXPECT_NE(LineOf(pages[0], " V.01").find("100.00"), std::string::npos);
  EXPECT_NE(LineOf(pages[1], "V.37").find("102.00"), std::string::npos) << LineOf(pages[1], "V.37");
  // X: 2847.60 - 102.00 + 698.95 + 229.50 + 12.34.
  EXPECT_NE(LineOf(pages[1], " X.01").find("2745.60"), std::string::npos) << LineOf(pages[1], " X.01");
  EXPECT_NE(LineOf(pages[1], " X.05").find("3686.39"), std::string::npos) << LineOf(pages[1], " X.05");
  EXPECT_NE(LineOf(pages[1], "IX.01").find("3674.05"), std::string::npos) << LineOf(pages[1], "IX.01");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The year of one employee: reports of months 1 to 12, March twice (its
// second report counts), a second title code in December.
class ZusAnnual : public ZusPrints {
 protected:
  void Year() {
    AddPersons({{{"NAZ", "ADAMSKI"}, {"IM1", "ANDRZEJ"}, {"PES", "80031512345"}, {"KTU", "011000"}}});
    std::vector<Fields> reports, persons;
    long rec = 0;
    auto report = [&](int month, int number, double base) {
      ++rec;
      reports.push_back({{"MIE", std::to_string(month)}, {"INR", std::to_string(number)}, {"REC", std::to_string(rec)},
                         {"DWY", "20251231"}});
      persons.push_back({{"REK", std::to_string(rec)}, {"REC", std::to_string(rec)}, {"KOD", "1"}, {"NAZ", "ADAMSKI"},
                         {"IMI", "ANDRZEJ"}, {"KTU", "011000"}, {"PERP", std::to_string(base)},
                         {"KEUP", std::to_string(base * 0.0976)}, {"PMA", "0"}, {"WY1", "1"}, {"WY2", "1"}});
    };
    for (int m = 1; m <= 12; ++m) {
      if (m == 3) report(3, 1, 500);
      report(m, m == 3 ? 2 : 1, 1000);
    }
    persons.push_back({{"REK", std::to_string(rec)}, {"REC", std::to_string(rec + 1)}, {"KOD", "1"},
                       {"NAZ", "ADAMSKI"}, {"IMI", "ANDRZEJ"}, {"KTU", "041100"}, {"PERP", "300"}, {"KEUP", "29.28"}});
    ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
    Append(&ZusDeclarationsBinding, reports);
    ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
    Append(&ZusPersonContributionsBinding, persons);
    ASSERT_EQ(OpenZusBreaksTable(0), 0);
    Append(&ZusBreaksBinding, {});
  }
  template <typename F>
  void WithTables(F body) {
    RunScreen([&] {
      OpenTaxpayerTable();
      OpenEmployeesTable(0);
      OpenZusDeclarationsTable(0);
      OpenZusPersonContributionsTable(0);
      OpenZusBreaksTable(0);
      body();
      CloseAll();
    });
  }
};

TEST_F(ZusAnnual, TheChoiceTheAnnualRmuaAndTheAnnualInformation) {
  Year();
  std::vector<std::string> choice, rmua, info;
  WithTables([&] {
    ASSERT_EQ(CreateRmuaWorkTable(), 0);
    for (int rc = d4top(RmuaWorkBinding.table); rc == 0 && !d4eof(RmuaWorkBinding.table); rc = d4skip(RmuaWorkBinding.table, 1))
      choice.push_back(FldQStr(BoundField(&RmuaWorkBinding, "NAZ"), 3) + std::string("|") +
                       FldQStr(BoundField(&RmuaWorkBinding, "KTU"), 3));
    d4top(RmuaWorkBinding.table);
    for (int rc = d4top(RmuaWorkBinding.table); rc == 0 && !d4eof(RmuaWorkBinding.table); rc = d4skip(RmuaWorkBinding.table, 1))
      if (std::string(FldQStr(BoundField(&RmuaWorkBinding, "KTU"), 3)) == "011000") break;
    for (const decl::Form& p : AnnualRmuaPages()) rmua.push_back(ZusPageText(p));
    for (const decl::Form& p : AnnualInfoPages()) info.push_back(ZusPageText(p));
    DropRmuaWorkTable();
  });
  // One row a person and title (the order of one name's titles is the index's).
  std::sort(choice.begin(), choice.end());
  EXPECT_EQ(choice, (std::vector<std::string>{"ADAMSKI|011000", "ADAMSKI|041100"}));
  for (const auto& e : std::filesystem::directory_iterator(data))
    EXPECT_NE(e.path().filename().string().rfind("RMUA", 0), 0u) << e.path();
  ASSERT_EQ(rmua.size(), 2u);
  // Twelve entries, March's second report only; RAZEM sums the column.
  EXPECT_EQ(Count(rmua[0], "011000"), 12) << rmua[0];
  EXPECT_EQ(Count(rmua[0], "01/03"), 0);
  EXPECT_EQ(Count(rmua[0], "02/03"), 1);
  EXPECT_NE(LineOf(rmua[0], "RAZEM").find("12000.00"), std::string::npos) << LineOf(rmua[0], "RAZEM");
  EXPECT_NE(LineOf(rmua[0], "RAZEM").find("1171.20"), std::string::npos) << LineOf(rmua[0], "RAZEM");
  EXPECT_NE(rmua[0].find("80031512345"), std::string::npos);
  // One page a month; the date only on December's.
  ASSERT_EQ(info.size(), 12u);
  const std::string today = "10-04-2025";
  for (std::size_t i = 0; i < info.size(); ++i)
    EXPECT_EQ(info[i].find(today) != std::string::npos, i == 11) << i << "\n" << info[i];
  EXPECT_NE(info[2].find("03/2025"), std::string::npos);
}

// Twenty months' entries of one title (a title per report): every entry on
// a further page 1, the totals of all on the last.
TEST_F(ZusAnnual, EntriesBeyondThePageContinueOnAFurtherPage) {
  AddPersons({{{"NAZ", "ADAMSKI"}, {"IM1", "ANDRZEJ"}, {"PES", "80031512345"}, {"KTU", "011000"}}});
  std::vector<Fields> reports, persons;
  for (int m = 1; m <= 10; ++m) {
    reports.push_back({{"MIE", std::to_string(m)}, {"INR", "1"}, {"REC", std::to_string(m)}});
    // Main and second title each month: 20 entries.
    persons.push_back({{"REK", std::to_string(m)}, {"REC", std::to_string(m)}, {"KOD", "1"}, {"KTU", "011000"},
                       {"PERP", "1000"}, {"KEUP", "97.60"}, {"KUW", "121100"}, {"PERW", "100"}, {"KEPW", "9.76"}});
  }
  ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
  Append(&ZusDeclarationsBinding, reports);
  ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
  Append(&ZusPersonContributionsBinding, persons);
  ASSERT_EQ(OpenZusBreaksTable(0), 0);
  Append(&ZusBreaksBinding, {});
  std::vector<std::string> rmua;
  WithTables([&] {
    ASSERT_EQ(CreateRmuaWorkTable(), 0);
    d4top(RmuaWorkBinding.table);
    for (const decl::Form& p : AnnualRmuaPages()) rmua.push_back(ZusPageText(p));
    DropRmuaWorkTable();
  });
  ASSERT_EQ(rmua.size(), 3u);
  EXPECT_EQ(Count(rmua[0], "011000") + Count(rmua[0], "121100"), 14);
  EXPECT_EQ(Count(rmua[1], "011000") + Count(rmua[1], "121100"), 6);
  // PERP + PERW of all twenty entries.
  EXPECT_NE(LineOf(rmua[1], "RAZEM").find("11000.00"), std::string::npos) << LineOf(rmua[1], "RAZEM");
}

}  // namespace
