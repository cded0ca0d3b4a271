// The corrections list: its columns, the inline editor's refusals and its
// declaration letter, " Oblicz " and " Drukuj " from the menu, and the
// dialog of the rows entered by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/options.h"
#include "modules/tax/baddebt/baddebt_list.h"
#include "modules/tax/baddebt/hand_rows.h"
#include "platform/keys.h"
#include "tests/modules/tax/baddebt/baddebt_fixture.h"

namespace QUIL_FILE_SCOPE {

using baddebttest::BadDebtFirm;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class BadDebtList : public BadDebtFirm {
 protected:
  BadDebtList() { rows = 32; }
  void SetUp() override {
    BadDebtFirm::SetUp();
    TaxOptions.vatDeclarationType = 1;
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    const long doc = AddSale({});
    Pay(1, 2018, doc, {{"20190101", 1000}});
    ASSERT_EQ(Compute(), 0);
    ui->shown.clear();
  }
  // The list on the queued keys, as " Korekty " of the VAT-7 list runs it.
  void RunList() {
    ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
    RunScreen([] { BadDebtCorrectionsList(0); });
    baddebttest::Close(&BadDebtReliefBinding);
  }
  // Writes fields of row 1 straight into the table.
  void SetRow(std::initializer_list<std::pair<const char*, double>> values) {
    ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
    ASSERT_EQ(d4go(BadDebtReliefBinding.table, 1), 0);
    for (const auto& [name, value] : values) baddebttest::Set(BadDebtReliefBinding, name, value);
    ASSERT_EQ(d4write(BadDebtReliefBinding.table, 1), 0);
    baddebttest::Close(&BadDebtReliefBinding);
  }
};

TEST_F(BadDebtList, ThePeriodColumnCarriesTheStatusLetter) {
  struct Case {
    int year, period, status, quarterly;
    const char* shown;
  } cases[] = {
      {2021, 3, 2, 1, "K 2021-III"}, {2021, 11, 0, 0, "  2021/11"}, {2019, 2, 1, 0, "Z 2019/2"},
      {2019, 1, 0, 1, "  2019-I  "}, {2019, 7, 0, 1, "  2019-IV "},
  };
  ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
  ASSERT_EQ(d4go(BadDebtReliefBinding.table, 1), 0);
  for (const Case& c : cases) {
    baddebttest::Set(BadDebtReliefBinding, "RDE", c.year);
    baddebttest::Set(BadDebtReliefBinding, "MDE", c.period);
    baddebttest::Set(BadDebtReliefBinding, "CDE", c.status);
    EXPECT_EQ(std::string(CorrectionPeriodText(c.quarterly)), c.shown);
  }
  d4changed(BadDebtReliefBinding.table, 0);
}

TEST_F(BadDebtList, TheListShowsTheRowAndItsPanel) {
  // A year in RZL with OKR blank shows no declaration.
  SetRow({{"RZL", 2019}, {"MZL", 2}});
  Snap();
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(shot, "Miesięczne korekty VAT")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "  2019/2  │         │FV/1/2018")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "FV/1/2018")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "-373.99")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "do..............  25-03/19")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "Odbiorca Sp. z o.o.")) << shot;
}

TEST_F(BadDebtList, TheInlineEditorRefusesWhatItsRulesRefuse) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // after 'm', before the Esc that leaves the form
    const char* message;
  } cases[] = {
      {"year", {'2', '0', '3', '1', kKeyEnter}, "Rok poza zakresem 2005 - 2030"},
      {"month", {kKeyEnter, '1', '3', kKeyEnter}, "Wartość z zakresu 1 - 12"},
      {"letter", {kKeyEnter, kKeyEnter, 'x'}, "Wybierz M, K, D lub spację."},
      {"declaration year", {kKeyEnter, kKeyEnter, 'm', '1', '9', '9', '9', kKeyEnter}, "Rok poza zakresem 2005 - 2030"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->shown.clear();
    Key('m');
    for (int k : c.keys) Key(k);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunList();
    EXPECT_EQ(Shown(c.message), 1) << ui->all();
    EXPECT_EQ(Rows("RDE,MDE,OKR,RZL,MZL"), std::vector<std::string>{"2019|2||None|None"});
  }
}

TEST_F(BadDebtList, TheDeclarationLetterIsStoredAndABlankClearsTheDeclaration) {
  Key('m');
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key('k');  // taken as K, the cursor goes on
  Type("2019");
  Key(kKeyEnter);
  Type("1");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Rows("OKR,RZL,MZL"), std::vector<std::string>{"K|2019|1"}) << AllShots();
  EXPECT_NE(Rows("INF")[0], "");

  Key('m');
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(' ');  // blanks the declaration and goes back to the month
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Rows("OKR,RZL,MZL"), std::vector<std::string>{"|None|None"}) << AllShots();
}

TEST_F(BadDebtList, OCalculatesFromTheMenuAndPrintWithoutFiltersPrintsNothing) {
  AddSale({.due = "20181003", .number = "FV/2/2018"});
  Key('o');
  Key('r');
  Snap();
  Key(kKeyEsc);  // the filters window, left without a filter
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Shown("Koniec obliczania korekt."), 1) << ui->all();
  EXPECT_EQ(Rows("NRD").size(), 2u);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "FILTRY")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(AllShots(), "WYBIERZ DANE DO WYDRUKU"));
}

// ---- rows entered by hand -------------------------------------------------------------------------

TEST_F(BadDebtList, AHandRowRefusesAForeignNipAndEscKeepsTheRow) {
  SetRow({{"KZP", 1}});
  Key('m');
  Key(kKeyEnter);  // NRD
  Key(kKeyEnter);  // DWY
  Type("DE123");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);    // the dialog
  Key(kKeyEsc);
  RunList();
  EXPECT_TRUE(maintest::Shows(AllShots(), "KOREKTA SPRZEDAŻ")) << AllShots();
  EXPECT_TRUE(maintest::Shows(AllShots(), "Błędny NIP !")) << AllShots();
  // The dialog is wide and tall enough for its page: no heading wrapped, the last line shown.
  EXPECT_TRUE(maintest::Shows(AllShots(), "netto           VAT")) << AllShots();
  EXPECT_TRUE(maintest::Shows(AllShots(), "okres rozliczeniowy:")) << AllShots();
  EXPECT_EQ(Rows("NIP"), std::vector<std::string>{"5260250274"});
}

TEST_F(BadDebtList, TheSalesNetsOfAHandRowGiveItsTaxAndCorrection) {
  SetRow({{"KZP", 1}});
  Key('m');
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // NRD DWY NIP NA1 NA2
  Type("1000");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList();
  // 1,000 paid of 1,230: the paid amount is kept, the row recomputed.
  EXPECT_EQ(Rows("NEP,VAP,NET,VAT,BRU,WTE,ZAN,ZAV,KNE,KPO"),
            std::vector<std::string>{"1000.0|230.0|1000.0|230.0|1230.0|1000.0|813.01|186.99|-186.99|-43.01"})
      << AllShots();
}

TEST_F(BadDebtList, APurchaseHandRowKeepsItsMixedAmountsBeforeTheShare) {
  ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
  DbfTable* t = BadDebtReliefBinding.table;
  ASSERT_EQ(d4go(t, 1), 0);
  baddebttest::Set(BadDebtReliefBinding, "ETY", 2);
  baddebttest::Set(BadDebtReliefBinding, "USO", 75);
  baddebttest::Set(BadDebtReliefBinding, "NES", 750);
  HandRowValues v;
  LoadHandRowValues(&v, 2);
  EXPECT_DOUBLE_EQ(v.share, 75);
  EXPECT_DOUBLE_EQ(v.mixedAssetsNet, 1000);
  baddebttest::Set(BadDebtReliefBinding, "USO", 0.0);
  LoadHandRowValues(&v, 2);
  EXPECT_DOUBLE_EQ(v.share, 100);
  d4changed(t, 0);
  baddebttest::Close(&BadDebtReliefBinding);
}

}  // namespace
