// The entry of a document's sums per VAT rate (register option 24) and the
// positions written from its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/positions/sales_rate_sums.h"
#include "tests/modules/vat/sales_positions/sales_positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salestest::Doc;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class RateSums : public salestest::SalesScreen {
 protected:
  void SetUp() override {
    SalesScreen::SetUp();
    RegisterOptions.option15 = 1;
    ClearRateRows();
  }
  void TearDown() override {
    ClearRateRows();
    SalesScreen::TearDown();
  }
  // Types the amount of the row chosen by `rowKey`, closes the row and the
  // window.
  void TypeRow(char rowKey, const char* amount) {
    Key(rowKey);
    Type(amount);
    Key(kKeyEnter);  // to the type of revenue
    Key(kKeyF2);     // the row
  }
  double Total(int slot) { return PositionSums.totals[slot]; }
};

TEST_F(RateSums, ANetOrAGrossAmountGivesTheOtherTwo) {
  struct Case {
    const char* what;
    int key;
    double net, vat, gross;
    int try_;
  };
  const Case cases[] = {
      {"F4: net", kKeyF4, 100, 23, 123, 1},
      {"F5: gross", kKeyF5, 81.30, 18.70, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRateRows();
    long rec = AddDoc(Doc{});
    GoDoc(rec);
    TypeRow('1', "100");
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);  // the window
    EXPECT_EQ(RateSumsKey(1, c.key), kKeyEnter);
    EXPECT_NEAR(Total(kSumNet), c.net, 1e-9);
    EXPECT_NEAR(Total(kSumVat), c.vat, 1e-9);
    EXPECT_NEAR(Total(kSumGross), c.gross, 1e-9);
    EXPECT_EQ(f4long(D("TRY")), c.try_);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], "9.ryczałt TAXI....")) << Snapshots()[0];
    EXPECT_FALSE(Shows(Snapshots()[0], "A.nie podl. z odl.")) << Snapshots()[0];
  }
}

// One position per row with an amount, at the row's kind and rate.
TEST_F(RateSums, EachRowWithAnAmountBecomesAPosition) {
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  TypeRow('1', "100");
  TypeRow('2', "50");
  TypeRow('5', "10");  // "5.zwolnione"
  Key(kKeyEsc);
  ASSERT_EQ(RateSumsKey(1, kKeyF4), kKeyEnter);
  EXPECT_NEAR(Total(kSumGross), 123 + 54 + 10, 1e-9);
  ASSERT_EQ(WriteRateSumPositions(1), 0);
  EXPECT_EQ(PositionsOf(rec, "VAT,VAS,ILO,CNR,WNE,WAV,WAB,TYP,CSS"),
            (std::vector<std::string>{"1|23.0|1.0|100.0|100.0|23.0|123.0|1|T", "2|8.0|1.0|50.0|50.0|4.0|54.0|1|T",
                                      "4|0.0|1.0|10.0|10.0|0.0|10.0|1|T"}));
}

// From 2024 an export (STM 3) offers only "4.zero": the other rows are
// passed over.
TEST_F(RateSums, AnExportOffersOnlyTheZeroRate) {
  long rec = AddDoc(Doc{.stm = '3'});
  GoDoc(rec);
  Key('1');  // not offered
  TypeRow('4', "100");
  Key(kKeyEsc);
  ASSERT_EQ(RateSumsKey(1, kKeyF4), kKeyEnter);
  EXPECT_NEAR(Total(kSumNet), 100, 1e-9);
  EXPECT_NEAR(Total(kSumVat), 0, 1e-9);
  ASSERT_EQ(WriteRateSumPositions(1), 0);
  EXPECT_EQ(PositionsOf(rec, "VAT,WNE,WAV"), std::vector<std::string>{"3|100.0|0.0"});
}

TEST_F(RateSums, ACorrectionRowTakesTheVatOfItsRate) {
  long rec = AddDoc(Doc{.tyv = 3});
  GoDoc(rec);
  TypeRow('1', "-50");
  Key(kKeyEsc);
  ASSERT_EQ(RateSumsKey(3, kKeyF4), kKeyEnter);
  EXPECT_NEAR(Total(kSumCorrectionNet), -50, 1e-9);
  EXPECT_NEAR(Total(kSumCorrectionVat), -11.5, 1e-9);
  ASSERT_EQ(WriteRateSumPositions(3), 0);
  EXPECT_EQ(PositionsOf(rec, "KRN,KRV,KWNE,KWAV,KVAT"), std::vector<std::string>{"-50.0|-11.5|-50.0|-11.5|1"});
}

// Before 2024 the thirteen rows of the kinds.
TEST_F(RateSums, BeforeTwoThousandTwentyFourThirteenRows) {
  SetYear(2023);
  GoDoc(AddDoc(Doc{.dav = "20230310"}));
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(RateSumsKey(1, kKeyF4), kKeyEnter);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "D.zero zwrot......")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "5.zero eksport....")) << Snapshots()[0];
}

}  // namespace
namespace QUIL_FILE_SCOPE {

// The rows of the window's menu are drawn in one attribute and the current
// row in another, so that the user sees which row a key opens: the first
// row at the start, the next after Down, the last after End.
TEST_F(RateSums, TheMenuShowsItsCurrentRowHighlighted) {
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Snapshots().clear();
  uitest::SnapAttrs().clear();
  Snap();
  Key(kKeyDown);
  Snap();
  Key(kKeyEnd);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(RateSumsKey(1, kKeyF4), kKeyEnter);
  ASSERT_EQ(Snapshots().size(), 3u);
  // The window's first row is the headings; the menu's nine rows follow,
  // in the first columns of the window's content.
  std::vector<std::string> lines = screentest::Lines(Snapshots()[0]);
  int first = -1;
  for (std::size_t r = 0; r < lines.size() && first < 0; ++r)
    if (lines[r].find("1.podstawowa") != std::string::npos) first = static_cast<int>(r);
  ASSERT_GE(first, 0) << Snapshots()[0];
  const int col = static_cast<int>(Utf8ToCodePage(lines[static_cast<std::size_t>(first)]).find("1.podstawowa"));
  for (std::size_t snap = 0; snap < 3; ++snap) {
    const int current = snap == 0 ? 0 : snap == 1 ? 1 : 8;
    for (int row = 0; row < 9; ++row) {
      const int attr = uitest::SnapAttr(snap, first + row, col + 2);
      EXPECT_EQ(attr, row == current ? 142 : 23) << "snapshot " << snap << ", row " << row << "\n" << Snapshots()[snap];
    }
  }
}

}  // namespace
