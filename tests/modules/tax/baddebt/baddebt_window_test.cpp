// Alt+F5 of the VAT-7 entry window: the corrections of the period go into
// the boxes, the return is settled again and F2 stores them.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/vat/vat7_window.h"
#include "platform/keys.h"
#include "tests/modules/tax/baddebt/baddebt_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

constexpr int kKeyAltF5 = 0x6C00;

class BadDebtWindow : public baddebttest::BadDebtFirm {
 protected:
  BadDebtWindow() { rows = 32; }
  void SetUp() override {
    BadDebtFirm::SetUp();
    TaxOptions.vatDeclarationType = 1;
    const long doc = AddSale({});
    Pay(1, 2018, doc, {{"20190101", 1000}});
    ASSERT_EQ(Compute(), 0);
    ui->shown.clear();
  }
};

TEST_F(BadDebtWindow, AltF5AddsTheCorrectionsOfThePeriodAndF2StoresThem) {
  OpenReturns(2);
  SetBox(vat7f::O(9), 10000);
  SetBox(vat7f::O(10), 2300);
  WriteReturn();
  ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
  state.action = kVat7Modify;
  Key(kKeyAltF5);
  Key(kKeyF2);
  Key(kKeyEsc);    // no XML file
  Key(kKeyEsc);    // no print (the rows are not reported yet: no VAT-ZD)
  Key(kKeyEsc);    // no payment order
  int saved = 0;
  RunScreen([&] { saved = RunVat7EntryWindow(&state, kVat7Modify); });
  baddebttest::Close(&BadDebtReliefBinding);
  EXPECT_EQ(saved, 1) << AllShots();
  EXPECT_EQ(Shown("Dodano korekty."), 1) << ui->all();
  EXPECT_EQ(state.correctionsAdded, 1);
  EXPECT_EQ(Row(Yearly("Q5VATM", year), 2, "O56,O57,O58,O59,O60,O61,A14"), "-1626|0|0|-374|0|0|T");
  // Settled again: the output tax counts the reduction.
  EXPECT_EQ(Row(Yearly("Q5VATM", year), 2, "O24"), "1926");
}

}  // namespace
