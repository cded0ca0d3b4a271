// The entry of a purchase document by VAT rate: the window of rows and the
// positions it leaves when the document is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/positions/rate_table.h"
#include "tests/modules/vat/positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using postest::Doc;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class RateTableTest : public postest::PositionsScreen {
 protected:
  void SetUp() override {
    PositionsScreen::SetUp();
    RegisterOptions.vatRateSumsOnly = 'T';
    RegisterOptions.option120 = 5;
    ResetRateTable(&state);
  }
  RateTableState state{};
};

TEST_F(RateTableTest, EachUsedRowBecomesOnePosition) {
  struct Case {
    const char* what;
    int tyv, deduction;
    std::vector<std::pair<int, RateTableRow>> rows;
    std::vector<std::string> positions;  // VAT,VAS,WAN,WAV,WAB,KRN,KRV,CZO
  };
  RateTableRow basic{.net = 100, .vat = 23, .gross = 123, .purchaseKind = 1, .servedSales = 1, .costType = 5};
  RateTableRow taxi{.net = 50, .vat = 2, .gross = 52, .purchaseKind = 1, .servedSales = 1, .costType = 5};
  RateTableRow zero{.net = 10, .gross = 10, .purchaseKind = 1, .servedSales = 1, .costType = 5};
  RateTableRow correction{.correctionNet = -10, .correctionVat = -2.3, .purchaseKind = 1, .servedSales = 1,
                          .costType = 5};
  const Case cases[] = {
      {"basic and taxi rows", 1, 1, {{1, basic}, {10, taxi}},
       {"1|23.0|100.0|23.0|123.0|0.0|0.0|1", "12|4.0|50.0|2.0|52.0|0.0|0.0|1"}},
      {"half deduction: half the VAT aside", 1, 4, {{1, basic}}, {"1|23.0|100.0|23.0|123.0|0.0|-11.5|4"}},
      {"bill: not deductible", 2, 1, {{3, zero}}, {"3|0.0|10.0|0.0|10.0|0.0|0.0|2"}},
      {"correction amounts", 3, 1, {{1, correction}}, {"1|23.0|0.0|0.0|0.0|-10.0|-2.3|1"}},
      {"nothing entered", 1, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRateTable(&state);
    state.deduction = c.deduction;
    for (auto [row, r] : c.rows) state.rows[row] = r;
    long rec = AddDoc(Doc{.tyv = c.tyv, .nrv = "FV 9/2025"});
    GoDoc(rec);
    ASSERT_EQ(SaveRateTableAsPositions(&state, c.tyv), 0);
    EXPECT_EQ(PositionsOf(rec, "VAT,VAS,WAN,WAV,WAB,KRN,KRV,CZO"), c.positions);
    for (const std::string& row : PositionsOf(rec, "TYV,NRV,ILO,TYW,REC")) {
      EXPECT_EQ(row.substr(0, row.rfind('|')), std::to_string(c.tyv) + "|FV 9/2025|1.0|5");
    }
  }
}

TEST_F(RateTableTest, TheWindowComputesTheRowsAndTheDocumentSums) {
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  // Row 1 (podst.): net 100; the cursor then walks the row's fields.
  Type("100");
  Key(kKeyEnter);
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // cost type, sales served, purchase kind
  Key(kKeyDown);  // row 2
  Key(kKeyDown);  // row 3
  Key(kKeyDown);  // row 4
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(RateTableWindow(&state, 1, 1), kKeyF2);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "1.podst.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "8.taxi"));
  EXPECT_TRUE(Shows(Snapshots()[0], "2.obniż.1"));
  EXPECT_TRUE(Shows(Snapshots()[0], "sprzedaż"));
  EXPECT_NEAR(state.rows[1].vat, 23.00, 1e-9);
  EXPECT_NEAR(state.rows[1].gross, 123.00, 1e-9);
  EXPECT_NEAR(PositionSums.totals[kSumNet], 100, 1e-9);
  EXPECT_NEAR(PositionSums.totals[kSumVat], 23, 1e-9);
  EXPECT_NEAR(PositionSums.totals[kSumGross], 123, 1e-9);
  EXPECT_EQ(state.rows[1].costType, 5);
  // Rows passed over without amounts keep the defaults of a new document.
  EXPECT_EQ(state.rows[2].costType, 5);
  EXPECT_EQ(state.rows[2].servedSales, 1);
}

TEST_F(RateTableTest, TheGrossBasisTakesTheVatOutOfTheGross) {
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Type("123");
  Key(kKeyEnter);
  Key(kKeyF1);  // closes as F2 does
  EXPECT_EQ(RateTableWindow(&state, 1, 2), kKeyF2);
  EXPECT_NEAR(state.rows[1].net, 100.00, 1e-9);
  EXPECT_NEAR(state.rows[1].vat, 23.00, 1e-9);
}

// Before 2024 the rows are the ten of the older rates, the taxi row last
// ("a.taxi"); its amount is at the taxi rate and becomes kind 12.
TEST_F(RateTableTest, BeforeTwoThousandTwentyFourTheTaxiRowIsTheTenth) {
  SetYear(2023);
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  // Rows 1 to 9: five fields each but rows 3, 4 and 7 (no VAT field); rows
  // 5 and 6 are shown only.
  for (int i = 0; i < 5 * 4 + 4 * 3; ++i) Key(kKeyDown);
  Type("50");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(RateTableWindow(&state, 1, 1), kKeyF2);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "a.taxi")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "5.0% exp."));
  EXPECT_NEAR(state.rows[10].net, 50, 1e-9);
  EXPECT_NEAR(state.rows[10].vat, 2, 1e-9);
  ASSERT_EQ(SaveRateTableAsPositions(&state, 1), 0);
  EXPECT_EQ(PositionsOf(rec, "VAT,VAS,WAN,WAV,WAB"), std::vector<std::string>{"12|4.0|50.0|2.0|52.0"});
}

// "VAT odl.?" typed "4" showed 4 and kept the deduction 1: a character typed
// into a choice field is the number of an item of its list and takes it, or
// is refused with a word; only what the field holds is shown.
TEST_F(RateTableTest, ATypedChoiceIsTakenOrRefusedWithAMessage) {
  struct Case {
    int year;
    int typed;
    int deduction;      // the choice held afterwards
    bool refused;
  };
  const Case cases[] = {
      {2023, '4', 4, false},  // "4. TAK 50%"
      {2023, '9', 9, false},
      {2025, '2', 4, false},  // the second item of the year's list: TAK 50%
      {2025, '3', 2, false},  // NIE
      {2025, '4', 1, true},   // no fourth item
      {2025, 'x', 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + static_cast<char>(c.typed));
    SetYear(c.year);
    ResetRateTable(&state);
    long rec = AddDoc(Doc{});
    GoDoc(rec);
    Snapshots().clear();
    for (int i = 0; i < 60; ++i) Key(kKeyDown);   // the last field: "marża?"
    Key(kKeyUp);                                  // "VAT odl.?"
    Key(c.typed);
    if (c.refused) {
      Snap();
      Key(kKeyEsc);                               // closes the message
    }
    Snap();
    Key(kKeyF2);
    EXPECT_EQ(RateTableWindow(&state, 1, 1), kKeyF2);
    EXPECT_EQ(state.deduction, c.deduction);
    ASSERT_EQ(Snapshots().size(), c.refused ? 2u : 1u);
    EXPECT_EQ(Shows(Snapshots()[0], "Wpisz numer pozycji"), c.refused) << Snapshots()[0];
    const char* const shown[] = {"", "1. TAK", "2. NIE", "3. Paliwa", "4. TAK 50%", "5.", "6.", "7.", "8.",
                                 "9. Art.28b   50%"};
    EXPECT_TRUE(Shows(Snapshots().back(), shown[c.deduction])) << Snapshots().back();
  }
}

}  // namespace
