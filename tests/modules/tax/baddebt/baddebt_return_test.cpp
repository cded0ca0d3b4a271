// The bad-debt relief corrections of a period added into the boxes of a
// return: what counts by the period, the status and the purpose, the
// reversal that waits for its reported reduction, and the whole złoty.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/baddebt/baddebt_return.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "tests/modules/tax/baddebt/baddebt_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using baddebttest::BadDebtFirm;

class BadDebtReturn : public BadDebtFirm {
 protected:
  // The worked example: reduced in February 2019, 500 paid back in April.
  void SetUp() override {
    BadDebtFirm::SetUp();
    const long doc = AddSale({});
    Pay(1, 2018, doc, {{"20190101", 1000}, {"20190410", 500}});
    ASSERT_EQ(Compute(), 0);
    ui->shown.clear();
  }
  // The corrections of the period added into the return of the period.
  int Apply(int period, char purpose = '1') {
    OpenReturns(period);
    SetVat7Mark(&Vat7Returns(), A(1), purpose);
    SetBox(O(56), 99);  // an earlier addition, replaced
    EXPECT_EQ(OpenBadDebtReliefTable(1, 0), 0);
    int rc = ApplyBadDebtCorrectionsTo(&Vat7Returns(), 0, year, period);
    baddebttest::Close(&BadDebtReliefBinding);
    return rc;
  }
  std::string Boxes() {
    std::string out;
    for (int n = 56; n <= 61; ++n) out += std::to_string(static_cast<long>(Box(O(n)))) + " ";
    return out + Vat7Mark(&Vat7Returns(), A(14));
  }
};

TEST_F(BadDebtReturn, TheReductionOfThePeriodFillsTheBoxesInWholeZloty) {
  ASSERT_EQ(Apply(2), 1);
  EXPECT_EQ(Boxes(), "-1626 0 0 -374 0 0 T");
  EXPECT_EQ(Shown("Dodano korekty."), 1) << ui->all();
  // The counted row is marked for the return being made.
  EXPECT_EQ(Rows("MDE,AKT"), (std::vector<std::string>{"2|1", "4|None"}));
}

TEST_F(BadDebtReturn, AReversalWaitsUntilItsReductionWasReported) {
  EXPECT_EQ(Apply(4), 0);
  EXPECT_EQ(Shown("Brak korekt."), 1) << ui->all();
  EXPECT_EQ(Box(O(56)), 0);  // emptied all the same

  Mark(1, "M", 2019, 2);
  ASSERT_EQ(Apply(4), 1);
  // 406.50 and 93.50 rounded; a reversal sets no VAT-ZD mark.
  EXPECT_EQ(Boxes(), "407 0 0 94 0 0  ");
}

TEST_F(BadDebtReturn, WithdrawnRowsCountInAReturnAndReplacingRowsInACorrection) {
  Mark(1, "M", 2019, 2);
  Pay(1, 2018, 1, {{"20190310", 500}});
  ASSERT_EQ(Compute(), 0);  // row 1 withdrawn, a replacing row for 1,500 paid
  ASSERT_EQ(Rows("CDE,KNE"), (std::vector<std::string>{"1|-1626.01", "0|406.5", "2|-1219.51"}));
  ASSERT_EQ(Apply(2, '1'), 1);
  EXPECT_EQ(Boxes(), "-1626 0 0 -374 0 0 T");
  ASSERT_EQ(Apply(2, '2'), 1);
  EXPECT_EQ(Boxes(), "-1220 0 0 -280 0 0 T");
}

TEST_F(BadDebtFirm, AnEmptyTableAddsNothing) {
  OpenReturns(2);
  SetBox(O(56), 99);
  ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
  EXPECT_EQ(ApplyBadDebtCorrectionsTo(&Vat7Returns(), 0, year, 2), -1);
  EXPECT_EQ(Shown("Brak korekt."), 1);
  EXPECT_EQ(Box(O(56)), 99);
}

}  // namespace
