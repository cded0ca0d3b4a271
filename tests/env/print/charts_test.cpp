// The monthly chart on the headless screen: the layout of a known series,
// the scale and its unit, the cumulative kind, and series that are empty,
// zero, negative or not numbers.
#include "env/print/charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "env/program/memory.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using screentest::Lines;
using uitest::Key;
using uitest::Snap;
using uitest::SnapAttr;
using uitest::Snapshots;

class ChartTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    Desk();
    chart = init_wykres();
    ASSERT_NE(chart, nullptr);
  }
  void TearDown() override {
    free_mem(&chart);
    UiScreen::TearDown();
  }
  // Draws the chart of the kind chosen with `kindKeys`, takes a snapshot
  // while it waits and closes it; the screen rows of the snapshot.
  std::vector<std::string> Draw(std::vector<int> kindKeys, int months = 12, const char* unit = "zł"_cp) {
    Snapshots().clear();
    for (int k : kindKeys) Key(k);
    Snap();
    Key(kKeyEsc);
    rysuj_wykres(chart, 2024, months, unit);
    if (Snapshots().empty()) return {};
    return Lines(Snapshots().back());
  }
  void Show(int series, std::vector<double> values, const char* name = nullptr) {
    ChartSeries& s = chart->series[series];
    s.shown = 1;
    s.name = name;
    for (std::size_t m = 0; m < 12; ++m) s.values[m] = m < values.size() ? values[m] : 0;
  }
  Chart* chart = nullptr;
};

TEST_F(ChartTest, ANewChartHasFourHiddenSeriesWithTheirColoursAndPatterns) {
  const int colours[4] = {14, 12, 10, 9};
  const unsigned char patterns[4] = {0xAA, 0x88, 0xF0, 0xFA};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chart->series[i].shown, 0);
    EXPECT_EQ(chart->series[i].colour, colours[i]);
    ASSERT_NE(chart->series[i].pattern, nullptr);
    EXPECT_EQ(*chart->series[i].pattern, patterns[i]);
    EXPECT_EQ(chart->series[i].name, nullptr);
    for (double v : chart->series[i].values) EXPECT_EQ(v, 0);
  }
  free_mem(&chart);
  EXPECT_EQ(chart, nullptr);
}

// A flat series of 5 on the 25 x 78 chart window: the scale has eight
// marks (0 to 7) over a plot of 290 pixels, so the marks fall on the rows
// 20, 17, 14, 12, 9, 7, 4 and 1 of the window; the month step is 42 pixels
// from the axis at pixel 60, so the ticks fall on the columns 7, 12, 18,
// 23, ... 75 and the line of the value 5 runs on row 7 from column 12 (month
// 1) to 70 (month 12).
TEST_F(ChartTest, AKnownSeriesGivesTheExpectedScreen) {
  Show(0, std::vector<double>(12, 5.0), "1.Przychody"_cp);
  std::vector<std::string> screen = Draw({kKeyEnter});
  ASSERT_EQ(screen.size(), 30u);
  const char* const expected[] = {
      "",
      "                        MIESIĘCZNY RAPORT GRAFICZNY 2024",
      "║        zł                                                                    ║",
      "║      7▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║      6▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║      5▀    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀       ║",
      "║       ▀                                                                      ║",
      "║      4▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║      3▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║      2▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║      1▀                                                                      ║",
      "║       ▀                                                                      ║",
      "║       ▀    ▀     ▀    ▀    ▀    ▀     ▀    ▀    ▀    ▀     ▀    ▀    ▀    ▀  ║",
      "║      0▀▀▀▀▀▀1▀▀▀▀2▀▀▀▀3▀▀▀▀▀4▀▀▀▀5▀▀▀▀6▀▀▀▀7▀▀▀▀▀8▀▀▀▀9▀▀▀10▀▀▀11▀▀▀▀12▀▀▀▀  ║",
      "║  ▀▀▀▀▀▀Przychody                                                             ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
  };
  for (std::size_t r = 0; r < std::size(expected); ++r) EXPECT_EQ(screen[r], expected[r]) << "row " << r;
  // The window is gone again afterwards.
  EXPECT_EQ(platform::HeadlessDump().find("RAPORT GRAFICZNY"), std::string::npos);

  // Colours (window row r, column c is screen row r + 2, column c + 1):
  // the series in yellow over the black window, the axis through a whole
  // cell grey on grey, the zero line in the upper half of its cells and the
  // month ticks in the lower half of theirs.
  EXPECT_EQ(SnapAttr(0, 9, 30), 0x0E);
  EXPECT_EQ(SnapAttr(0, 10, 8), 0x77);
  EXPECT_EQ(SnapAttr(0, 22, 27), 0x07);
  EXPECT_EQ(SnapAttr(0, 21, 13), 0x70);
  EXPECT_EQ(SnapAttr(0, 22, 14), 0x0F);  // month digits in white
  EXPECT_EQ(SnapAttr(0, 23, 5), 0x0E);   // the legend's sample line
  // The drawing state: range, step and unit.
  EXPECT_EQ(chart->largest, 5);
  EXPECT_EQ(chart->step, 1);
  EXPECT_EQ(chart->labelUnit, 1);
  EXPECT_EQ(chart->leftMargin, 60);
  EXPECT_EQ(chart->topMargin, 30);
}

TEST_F(ChartTest, TheScaleStepIsThePowerOfTenBelowTheRangeAndTheUnitFollowsIt) {
  struct Case {
    std::vector<double> values;
    double range, belowZero, step;
    const char* format;
    double labelUnit;
  } const cases[] = {
      {{0, 9, 3}, 9, 0, 1, "%s", 1},
      {{0.4}, 0.4, 0, 1, "%s", 1},
      {{10}, 10, 0, 10, "%s", 10},
      {{250000, 12}, 250000, 0, 100000, "tys. %s", 100},
      {{-3, 4}, 7, 3, 1, "%s", 1},
      {{-250, -20}, 250, 250, 100, "%s", 100},
      {{3.5e6}, 3.5e6, 0, 1e6, "mln. %s", 1},
      {{7e9}, 7e9, 0, 1e9, "mld. %s", 1},
      // Past the scale of the books the step goes on growing: never 0.
      {{5e12}, 5e12, 0, 1e12, "mld. %s", 1000},
      {{}, 0, 0, 1, "%s", 1},
  };
  for (const Case& c : cases) {
    free_mem(&chart);
    chart = init_wykres();
    Show(0, c.values);
    ChartScale s = ChartScaleOf(chart);
    EXPECT_DOUBLE_EQ(s.range, c.range) << c.values.size() << " " << (c.values.empty() ? 0 : c.values[0]);
    EXPECT_DOUBLE_EQ(s.belowZero, c.belowZero) << c.range;
    EXPECT_DOUBLE_EQ(s.step, c.step) << c.range;
    double unit = 0;
    EXPECT_STREQ(ChartUnitFormat(s.step, &unit), c.format) << c.range;
    EXPECT_DOUBLE_EQ(unit, c.labelUnit) << c.range;
  }
}

TEST_F(ChartTest, ThousandsAreLabelledInTheirUnit) {
  Show(0, {0, 250000, 120000});
  std::vector<std::string> screen = Draw({kKeyEnter});
  ASSERT_EQ(screen.size(), 30u);
  EXPECT_EQ(screen[2].substr(0, 19), "║        tys. zł");
  // Marks 0 to 4 (range 250000, step 100000) labelled in hundreds of
  // thousands; the top mark is on the first row of the plot.
  EXPECT_EQ(screen[3].substr(0, 13), "║    400▀");
  EXPECT_EQ(chart->labelUnit, 100);
}

TEST_F(ChartTest, TheCumulativeKindDrawsRunningSums) {
  Show(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  chart->series[1].values[0] = 2;  // hidden series are summed as well
  chart->series[1].values[1] = 2;
  std::vector<std::string> screen = Draw({kKeyDown, kKeyEnter});
  ASSERT_EQ(screen.size(), 30u);
  const double sums[12] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(chart->series[0].values[m], sums[m]) << m;
  EXPECT_EQ(chart->series[1].values[11], 4);
  EXPECT_EQ(chart->step, 10);
  EXPECT_EQ(screen[3].substr(0, 13), "║     90▀");
}

TEST_F(ChartTest, EscInTheKindMenuDrawsNothingAndChangesNothing) {
  Show(0, {1, 2, 3});
  std::string before = platform::HeadlessDump();
  Key(kKeyEsc);
  rysuj_wykres(chart, 2024, 12, "zł"_cp);
  EXPECT_EQ(chart->series[0].values[1], 2);
  EXPECT_EQ(platform::HeadlessDump(), before);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
}

TEST_F(ChartTest, EmptyZeroNegativeAndBrokenSeriesAreDrawnWithoutFault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    bool shown;
    std::vector<double> values;
    int months;
    const char* zeroRowLabel;   // what stands left of the axis on the zero line
    int zeroRow;                // screen row of the zero line
  } const cases[] = {
      {"nothing shown", false, {}, 12, "║      0▀", 22},
      {"all zero", true, {}, 12, "║      0▀", 22},
      {"all negative", true, std::vector<double>(12, -5), 12, "║      0▀", 9},
      {"not numbers", true, {nan, inf, -inf, 2}, 12, "║      0▀", 22},
      {"no months", true, {3, 4}, 0, "║      0▀", 22},
      {"too many months", true, {3, 4}, 40, "║      0▀", 22},
      {"huge", true, {1e300, -1e300}, 12, "║      0▀", 0},
  };
  for (const Case& c : cases) {
    free_mem(&chart);
    chart = init_wykres();
    if (c.shown) Show(0, c.values);
    std::vector<std::string> screen = Draw({kKeyEnter}, c.months);
    ASSERT_EQ(screen.size(), 30u) << c.what;
    EXPECT_NE(screen[1].find("MIESIĘCZNY RAPORT GRAFICZNY 2024"), std::string::npos) << c.what;
    EXPECT_GE(chart->step, 1) << c.what;
    if (c.zeroRow) {
      EXPECT_EQ(screen[static_cast<std::size_t>(c.zeroRow)].substr(0, 13), c.zeroRowLabel) << c.what;
    }
  }
}

TEST_F(ChartTest, NegativeValuesAreLabelledBelowTheZeroLine) {
  Show(0, std::vector<double>(12, -5));
  std::vector<std::string> screen = Draw({kKeyEnter});
  ASSERT_EQ(screen.size(), 30u);
  // Range 5 below zero: marks 0 to 7, the zero line on mark 5 (row 7 of the
  // window), -1 to -5 under it, the series on the bottom mark.
  EXPECT_EQ(screen[3].substr(0, 13), "║      2▀");
  EXPECT_EQ(screen[9].substr(0, 13), "║      0▀");
  EXPECT_EQ(screen[22].substr(0, 13), "║     -5▀");
  EXPECT_NE(screen[22].find("▀▀▀▀▀▀▀▀▀▀"), std::string::npos);
}

TEST_F(ChartTest, TheLegendNamesEveryShownSeriesFromItsThirdCharacter) {
  Show(0, {1}, "1.Przychody"_cp);
  Show(2, {2}, "3.Koszty"_cp);
  Show(3, {3}, "4.");
  std::vector<std::string> screen = Draw({kKeyEnter});
  ASSERT_EQ(screen.size(), 30u);
  EXPECT_EQ(screen[23], "║  ▀▀▀▀▀▀Przychody                                                             ║");
  EXPECT_EQ(screen[24], "║  ▀▀▀▀▀▀Koszty                                                                ║");
  EXPECT_EQ(screen[25], "║  ▀▀▀▀▀▀                                                                      ║");
  EXPECT_EQ(SnapAttr(0, 24, 5), 0x0A);
  EXPECT_EQ(SnapAttr(0, 25, 5), 0x09);
}

}  // namespace
