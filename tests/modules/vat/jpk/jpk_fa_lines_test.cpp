// The prices and values of an imported invoice line by what the line gives:
// ordinary lines from a net price, a gross price or values only, margin
// lines, and correction lines that change or remove a line; the rate codes
// of the rate texts by the working year.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/vat/jpk/jpk_fa_lines.h"

namespace QUIL_FILE_SCOPE {

// The amounts a line starts from, copied into a JpkFaLine by the table test, which then compares
// the computed position with a Want. Quantity defaults to 1 and all the rest to 0, so a case names
// just what its line gives. The designators in the cases must follow the order of these members.
struct Given {
  double quantity = 1, netPrice = 0, grossPrice = 0, discount = 0, net = 0, gross = 0;
};
// Filled by position in the cases, so moving a member silently shifts every expected number.
struct Want {
  double cnb, cbb, ras, cnr, cbr, wne, wav, wab;
  double kwne, kwav, krn, krv, ilk;
};

// With 23% tax, a gross value of 123 alone gives 123 / 1.23 = 100 net. In a correction of kind 3,
// WNE is the line before and KWNE after: price 100 with net -50 means 150 became 100, so KRN is
// -50 and KRV 23 - 34.50 = -11.50. With a price of 80 and no value the whole line goes: KWNE 0,
// KRN -80, ILK -1.
TEST(JpkFaLines, ThePositionFollowsWhatTheLineGives) {
  struct Case {
    const char* what;
    int kind;
    Given line;
    Want want;
  } cases[] = {
      {"net price with discount", 1, {.quantity = 2, .netPrice = 100, .discount = 10},
       {100, 123, 10, 90, 110.70, 180, 41.40, 221.40, 0, 0, 0, 0, 0}},
      {"gross value only", 1, {.gross = 123}, {100, 123, 0, 100, 123, 100, 23, 123, 0, 0, 0, 0, 0}},
      {"gross price", 7, {.quantity = 3, .grossPrice = 12.30}, {10, 12.30, 0, 10, 12.30, 30, 6.90, 36.90, 0, 0, 0, 0, 0}},
      {"net value with discount", 1, {.quantity = 4, .discount = 100, .net = 400},
       {120, 147.60, 20, 100, 123, 400, 92, 492, 0, 0, 0, 0, 0}},
      {"correction lowering the net", 3, {.netPrice = 100, .net = -50},
       {150, 184.50, 0, 150, 184.50, 150, 34.50, 184.50, 100, 23, -50, -11.50, 0}},
      {"correction removing the line", 3, {.netPrice = 80},
       {80, 98.40, 0, 80, 98.40, 80, 18.40, 98.40, 0, 0, -80, -18.40, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JpkFaLine l{};
    l.quantity = c.line.quantity;
    l.netPrice = c.line.netPrice;
    l.grossPrice = c.line.grossPrice;
    l.discount = c.line.discount;
    l.net = c.line.net;
    l.gross = c.line.gross;
    l.rate = 23;
    // The rate is set in the position as well as in the line before the call.
    JpkFaPosition p{};
    p.vat = 1;
    p.vas = 23;
    ASSERT_EQ(ComputeJpkFaPosition(c.kind, l, &p), 1);
    // The values, expectations and names are matched by index, so a new field goes at the same
    // place in all three, and the loop's 13 grows with them.
    const double got[] = {p.cnb, p.cbb, p.ras, p.cnr, p.cbr, p.wne, p.wav, p.wab, p.kwne, p.kwav, p.krn, p.krv, p.ilk};
    const double want[] = {c.want.cnb, c.want.cbb, c.want.ras, c.want.cnr, c.want.cbr, c.want.wne,  c.want.wav,
                           c.want.wab, c.want.kwne, c.want.kwav, c.want.krn, c.want.krv, c.want.ilk};
    const char* names[] = {"CNB", "CBB", "RAS", "CNR", "CBR", "WNE", "WAV", "WAB", "KWNE", "KWAV", "KRN", "KRV", "ILK"};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(got[i], want[i], 0.005) << names[i];
  }
}

// A quantity and a rate alone give 0, for a correction too, and no position.
TEST(JpkFaLines, ALineWithoutPriceOrValueIsNotWritten) {
  for (int kind : {1, 3}) {
    JpkFaLine l{};
    l.quantity = 1;
    l.rate = 23;
    JpkFaPosition p{};
    p.vas = 23;
    EXPECT_EQ(ComputeJpkFaPosition(kind, l, &p), 0) << kind;
  }
}

// The tax is 23% of the net, 650 * 0.23 = 149.50, and ZFM is what remains of the gross: 1000 - 650
// - 149.50 = 200.50.
TEST(JpkFaLines, MarginLinesKeepTheGrossAndTheMargin) {
  JpkFaLine l{};
  l.quantity = 1;
  l.gross = 1000;
  l.net = 650;
  l.rate = 23;
  JpkFaPosition p{};
  p.vas = 23;
  ASSERT_EQ(ComputeJpkFaPosition(8, l, &p), 1);
  EXPECT_NEAR(p.wab, 1000, 0.001);
  EXPECT_NEAR(p.wav, 149.50, 0.001);
  EXPECT_NEAR(p.zfm, 200.50, 0.001);
}

// The same rate can change its code with the year: 0 with supply '2' is 5 in 2023 but 3 in 2024,
// where -2 and -3 also become 3. A rate without a code, such as 19, gives 0.
TEST(JpkFaLines, RateTextsGiveTheCodesOfTheWorkingYear) {
  struct Case {
    double rate;
    int year;
    char supply;
    int code;
  } cases[] = {
      {23, 2023, '1', 1}, {22, 2023, '1', 1}, {8, 2024, '1', 2}, {5, 2023, '1', 8}, {3, 2024, '1', 8},
      {4, 2023, '1', 12}, {0, 2023, '1', 3}, {0, 2023, '2', 5}, {0, 2024, '2', 3}, {-1, 2023, '1', 4},
      {-1, 2024, '1', 4}, {-2, 2023, '1', 6}, {-2, 2024, '1', 3}, {-3, 2023, '1', 7}, {-3, 2024, '1', 3},
      {19, 2023, '1', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JpkFaRateCode(c.rate, c.year, c.supply), c.code) << c.rate << " " << c.year << " " << c.supply;
}

}  // namespace
