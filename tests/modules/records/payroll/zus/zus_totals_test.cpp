// The sums of a ZUS settlement by the classes of its person rows (budget
// rows, owner codes, other "05" codes, ordinary codes), the benefit groups
// of the periods and the title-code tests; the person rows also read back
// with python3-dbfread to sum them apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "modules/records/payroll/zus/zus_totals.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;

class ZusTotals : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2025, "20250410");
  }
  void Fixture(const std::vector<Fields>& persons, const std::vector<Fields>& periods) {
    ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
    Append(&ZusPersonContributionsBinding, persons);
    ASSERT_EQ(OpenZusBreaksTable(0), 0);
    Append(&ZusBreaksBinding, periods);
    ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
    Append(&ZusDeclarationsBinding, {{{"MIE", "3"}, {"INR", "1"}, {"REC", "7"}, {"DUS", "1"}, {"DUZ", "2"},
                                      {"DFP", "3"}}});
  }
  void Compute() {
    ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
    ASSERT_EQ(OpenZusBreaksTable(0), 0);
    ASSERT_EQ(OpenZusDeclarationsTable(0), 0);
    ASSERT_EQ(d4go(ZusDeclarationsBinding.table, 1), 0);
    ZusSums() = ZusReportSums{};
    EXPECT_EQ(ComputeZusReportTotals(), 0);
    for (TableBinding* b : {&ZusPersonContributionsBinding, &ZusBreaksBinding, &ZusDeclarationsBinding}) {
      d4close(b->table);
      b->table = nullptr;
    }
  }
  // The sum of a+b of the rows dbfread reads, over the rows `keep` takes
  // (given MWS, KTU and CWS).
  double Sum(const std::string& a, const std::string& b,
             const std::function<bool(int mws, const std::string& ktu, int cws)>& keep) {
    double sum = 0;
    for (const std::string& row : DbfRows(data + "/Q5ZUSS25.DBF", "MWS,KTU,CWS," + a + "," + b + ",REK")) {
      std::vector<std::string> f;
      std::stringstream in(row);
      for (std::string part; std::getline(in, part, '|');) f.push_back(part);
      if (f.size() < 6 || f[5] != "7") continue;
      auto num = [](const std::string& s) { return s == "None" ? 0.0 : std::atof(s.c_str()); };
      if (keep(static_cast<int>(num(f[0])), f[1], static_cast<int>(num(f[2])))) sum += num(f[3]) + num(f[4]);
    }
    return sum;
  }
};

const std::vector<Fields> kPersons = {
    // ordinary
    {{"REC", "1"}, {"REK", "7"}, {"NAZ", "A"}, {"KTU", "011000"}, {"KEUP", "100"}, {"KEUU", "10"}, {"KEPP", "100"},
     {"KCUP", "20"}, {"KWPP", "5"}, {"KZUP", "50"}, {"FPPP", "8"}, {"FGPP", "1"}, {"KSZW", "7"}, {"KEPW", "3"}},
    // owner, budget, CWS 1
    {{"REC", "2"}, {"REK", "7"}, {"NAZ", "B"}, {"KTU", "051000"}, {"MWS", "1"}, {"CWS", "1"}, {"KEUP", "200"},
     {"KEPP", "40"}, {"KCUP", "30"}, {"KCPP", "12"}, {"KWPP", "6"}, {"KZUP", "60"}},
    // co-worker (another "05" code), FWS 1
    {{"REC", "3"}, {"REK", "7"}, {"NAZ", "C"}, {"KTU", "051100"}, {"FWS", "1"}, {"KEUP", "300"}, {"KCUP", "40"},
     {"KWPP", "7"}, {"KZUP", "70"}, {"FPPP", "9"}, {"FGPP", "2"}},
    // owner, not a budget row
    {{"REC", "4"}, {"REK", "7"}, {"NAZ", "D"}, {"KTU", "051000"}, {"KEUP", "400"}, {"KCUP", "50"}, {"KWPP", "8"}},
    // another report's row
    {{"REC", "5"}, {"REK", "8"}, {"NAZ", "E"}, {"KTU", "011000"}, {"KEUP", "999"}},
};

TEST_F(ZusTotals, TheDraTotalsByTheRowsClasses) {
  Fixture(kPersons, {});
  Compute();
  const DraTotals& d = ZusSums().dra;
  auto notBudget = [](int mws, const std::string&, int) { return mws != 1; };
  EXPECT_DOUBLE_EQ(d.pensionInsured, Sum("KEUP", "KEUU", notBudget));
  EXPECT_DOUBLE_EQ(d.pensionInsured, 810);
  EXPECT_DOUBLE_EQ(d.pensionPayer, 100);
  EXPECT_DOUBLE_EQ(d.pensionOther, 3 + 40);  // KEPW of A, KEPP of the budget row
  EXPECT_DOUBLE_EQ(d.healthSecondTitle, 7);
  // The budget owner's own sickness contribution, not its KCUP.
  EXPECT_DOUBLE_EQ(d.sicknessInsured, 20 + 50);
  EXPECT_DOUBLE_EQ(d.sicknessOther, 40);
  EXPECT_DOUBLE_EQ(d.sicknessOwnerOwn, 12);
  EXPECT_DOUBLE_EQ(d.accidentPayer, 5 + 7);
  EXPECT_DOUBLE_EQ(d.accidentOwner, 8);
  EXPECT_DOUBLE_EQ(d.accidentOwnerOwn, 6);
  EXPECT_DOUBLE_EQ(d.healthMain, 50 + 60);
  EXPECT_DOUBLE_EQ(d.healthOther, 70);
  // FWS 1 leaves the funds of the DRA, not of the print totals.
  EXPECT_DOUBLE_EQ(d.labourFund, 8);
  EXPECT_DOUBLE_EQ(d.guaranteeFund, 1);
  const ZusPrintTotals& p = ZusSums().print;
  EXPECT_DOUBLE_EQ(p.labourFund, 17);
  EXPECT_DOUBLE_EQ(p.guaranteeFund, 3);
  EXPECT_DOUBLE_EQ(p.pensionInsured, 1010);
  EXPECT_DOUBLE_EQ(p.sicknessPerson, 20 + 40 + 50);
  EXPECT_DOUBLE_EQ(p.sicknessBudget, 12);
  EXPECT_DOUBLE_EQ(p.surcharges, 6);
}

TEST_F(ZusTotals, TheBenefitGroupsOfThePeriods) {
  Fixture({kPersons[0]}, {{{"REC", "1"}, {"KOD", "337"}, {"KWO", "500"}, {"ILZ", "10"}},
                          {{"REC", "1"}, {"KOD", "313"}, {"KWO", "700"}, {"ILZ", "5"}},
                          {{"REC", "1"}, {"KOD", "214"}, {"KWO", "80"}, {"ILZ", "4"}},
                          {{"REC", "2"}, {"KOD", "313"}, {"KWO", "900"}, {"ILZ", "3"}}});
  Compute();
  const ZusBenefitSums& b = ZusSums().benefits;
  EXPECT_DOUBLE_EQ(b.amount[kBenefitMaternity], 500);
  EXPECT_DOUBLE_EQ(b.amount[kBenefitAccidentPayer], 500);
  EXPECT_DOUBLE_EQ(b.count[kBenefitMaternity], 10);
  EXPECT_DOUBLE_EQ(b.amount[kBenefitSickness], 700);
  EXPECT_DOUBLE_EQ(b.amount[kBenefitGroupC], 80);
  EXPECT_DOUBLE_EQ(b.count[kBenefitGroupC], 0);
  EXPECT_DOUBLE_EQ(ZusSums().dra.sicknessBenefits, 1200);
  EXPECT_DOUBLE_EQ(ZusSums().dra.accidentBenefits, 80);
}

TEST_F(ZusTotals, AReportWithoutPersonsAddsItsSurchargesOnly) {
  Fixture({}, {});
  Compute();
  EXPECT_DOUBLE_EQ(ZusSums().print.surcharges, 6);
  EXPECT_DOUBLE_EQ(ZusSums().dra.pensionInsured, 0);
}

TEST(ZusTitleCodes, TheTitleCodeTests) {
  EXPECT_EQ(IsCoworkerTitleCode("051100"), 1);
  EXPECT_EQ(IsOwnerTitleCode("051100"), 0);
  EXPECT_EQ(IsOwnerTitleCode("057200"), 1);
  EXPECT_EQ(IsOwnerTitleCode("011000"), 0);
  EXPECT_EQ(IsNoWorkTimeTitleCode("012100"), 1);
  EXPECT_EQ(IsNoWorkTimeTitleCode("011000"), 0);
}

// The NFZ branch of a person row is the KKC of the card its KOD numbers;
// none for a code without a card.  A table the routine opened is closed
// again, one it found open stays open.
TEST_F(ZusTotals, TheNfzBranchOfAPersonRow) {
  AddPersons({{{"NAZ", "A"}, {"KKC", "07R"}}, {{"NAZ", "B"}, {"KKC", "12R"}}});
  Fixture({{{"REC", "1"}, {"REK", "7"}, {"KOD", "2"}}, {{"REC", "2"}, {"REK", "7"}, {"KOD", "0"}},
           {{"REC", "3"}, {"REK", "7"}, {"KOD", "9"}}},
          {});
  ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
  std::vector<std::string> codes;
  for (int32_t r = 1; r <= 3; ++r) {
    ASSERT_EQ(d4go(ZusPersonContributionsBinding.table, r), 0);
    codes.push_back(EmployeeNfzBranchCode());
    EXPECT_EQ(EmployeesBinding.table, nullptr);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"12R", "", ""}));
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  ASSERT_EQ(d4go(ZusPersonContributionsBinding.table, 1), 0);
  EXPECT_EQ(EmployeeNfzBranchCode(), "12R");
  EXPECT_NE(EmployeesBinding.table, nullptr);
  d4close(EmployeesBinding.table);
  EmployeesBinding.table = nullptr;
  d4close(ZusPersonContributionsBinding.table);
  ZusPersonContributionsBinding.table = nullptr;
}

}  // namespace
