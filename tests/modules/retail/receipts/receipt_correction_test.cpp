// The per-rate summary correction over a receipt's lines written straight
// into the items table: the correction line per rate in both entry modes,
// the receipt's sums with it, and the kinds and cases that get none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/qstr.h"
#include "modules/retail/receipts/receipt_correction.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"

namespace QUIL_FILE_SCOPE {

// Builds receipts line by line, runs the summary correction over them and compares the resulting
// correction lines and totals with literal values. Receipt fills the receipt's record buffer and
// appends its items, Corrections reads back the rows marked T, and Sums gives the net, VAT and
// gross totals. CorrectReceiptSummary and the summing calls take no receipt number, so Receipt has
// to run before them. The items are tied to their receipt by rec_, which a test must change before
// it builds a second receipt in the same table.
class ReceiptCorrection : public retailtest::ReceiptsFirm {
 protected:
  struct Line {
    int kind;
    double rate, net, vat, gross;
    // A blank marks an ordinary item; 'T' marks a summary correction, which lets a test plant one
    // as if an earlier run had left it.
    char odc = ' ';
  };
  // Receipt `rec_` of the given mode in the record buffer, its lines in
  // the items table.
  long rec_ = 5;
  // The ASSERTs need a void function, and a failing one leaves only this helper, not the test that
  // called it.
  void Receipt(int mode, const std::vector<Line>& lines) {
    DbfTable* r = ReceiptsTable();
    d4blank(r);
    f4assign_long(ReceiptField("REC"), rec_);
    f4assign_long(ReceiptField("TRY"), mode);
    f4assign(ReceiptField("PRE"), "PA");
    f4assign_long(ReceiptField("NRV"), 7);
    f4assign(ReceiptField("POS"), "26");
    f4assign(ReceiptField("DSP"), "20260310");
    DbfTable* p = ItemsTable();
    for (const Line& l : lines) {
      ASSERT_EQ(d4append_start(p, 0), 0);
      d4blank(p);
      // Only the receipt number is set here, not PRE, NRV, POS or DAV, so those stay blank in the
      // items written by hand.
      f4assign_long(ItemField("REK"), rec_);
      f4assign_long(ItemField("VAT"), l.kind);
      f4assign_double(ItemField("VAS"), l.rate);
      f4assign_double(ItemField("WNE"), l.net);
      f4assign_double(ItemField("WAV"), l.vat);
      f4assign_double(ItemField("WAB"), l.gross);
      f4assign_char(ItemField("ODC"), l.odc);
      f4assign(ItemField("NA1"), "Drobiazg");
      ASSERT_EQ(d4append(p), 0);
    }
  }
  std::vector<std::string> Corrections() {
    std::vector<std::string> out;
    for (const std::string& row : Items("ODC,NA1,ILO,VAT,VAS,CNB,CNR,WNE,WAV,CBB,CBR,WAB,REK,PRE,NRV,POS,DAV")) {
      std::size_t at = 0;
      for (int i = 0; i < 12; ++i) at = row.find('|', at) + 1;  // REK, the 13th column
      // The whole field is compared, so receipt 6 does not also match 16.
      if (row.rfind("T|", 0) == 0 && row.compare(at, row.find('|', at) - at, std::to_string(rec_)) == 0)
        out.push_back(row);
    }
    return out;
  }
  std::string Sums() {
    ReceiptTotals t;
    // EXPECT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(SumReceiptItems(&t), 0);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f/%.2f/%.2f", ROUND(t.net, 2), ROUND(t.vat, 2), ROUND(t.gross, 2));
    return text;
  }
};

// In net mode VAT is computed from the rate's net sum: two lines of 0.10 at 23 % give 0.046,
// rounded to 0.05, while the lines hold 0.04, so the correction adds 0.01 to VAT and gross. In
// gross mode the gross stays: 2.00 holds 0.37 VAT and 1.63 net against 0.38 and 1.62 in the lines,
// so 0.01 moves from VAT to net.
TEST_F(ReceiptCorrection, OneLinePerRateBringsTheSumsToTheRatesComputation) {
  struct Case {
    const char* what;
    int mode;
    std::vector<Line> lines;
    std::vector<std::string> corrections;
    const char* sums;
  } cases[] = {
      {"net, two lines of 0.10 at 23 %", kNetItems, {{1, 23, 0.10, 0.02, 0.12}, {1, 23, 0.10, 0.02, 0.12}},
       {"T|KOREKTA PODSUMOWANIA|1.0|1|23.0|0.0|0.0|0.0|0.01|0.01|0.01|0.01|REC|PA|7|26|2026-03-10"}, "0.20/0.05/0.25"},
      {"net, three lines of 0.15 at 23 %", kNetItems,
       {{1, 23, 0.15, 0.03, 0.18}, {1, 23, 0.15, 0.03, 0.18}, {1, 23, 0.15, 0.03, 0.18}},
       {"T|KOREKTA PODSUMOWANIA|1.0|1|23.0|0.0|0.0|0.0|0.01|0.01|0.01|0.01|REC|PA|7|26|2026-03-10"}, "0.45/0.10/0.55"},
      {"gross, two lines of 1.00 at 23 %", kGrossItems, {{1, 23, 0.81, 0.19, 1.00}, {1, 23, 0.81, 0.19, 1.00}},
       {"T|KOREKTA PODSUMOWANIA|1.0|1|23.0|0.01|0.01|0.01|-0.01|0.0|0.0|0.0|REC|PA|7|26|2026-03-10"}, "1.63/0.37/2.00"},
      {"gross, three lines of 0.50 at 8 %", kGrossItems,
       {{2, 8, 0.46, 0.04, 0.50}, {2, 8, 0.46, 0.04, 0.50}, {2, 8, 0.46, 0.04, 0.50}},
       {"T|KOREKTA PODSUMOWANIA|1.0|2|8.0|0.01|0.01|0.01|-0.01|0.0|0.0|0.0|REC|PA|7|26|2026-03-10"}, "1.39/0.11/1.50"},
      {"two rates, each its own line", kNetItems,
       {{1, 23, 0.10, 0.02, 0.12}, {1, 23, 0.10, 0.02, 0.12}, {12, 4, 0.10, 0.00, 0.10}, {12, 4, 0.10, 0.00, 0.10}},
       {"T|KOREKTA PODSUMOWANIA|1.0|1|23.0|0.0|0.0|0.0|0.01|0.01|0.01|0.01|REC|PA|7|26|2026-03-10",
        "T|KOREKTA PODSUMOWANIA|1.0|12|4.0|0.0|0.0|0.0|0.01|0.01|0.01|0.01|REC|PA|7|26|2026-03-10"},
       nullptr},
      {"lines that agree", kNetItems, {{1, 23, 10.00, 2.30, 12.30}, {2, 8, 5.00, 0.40, 5.40}}, {}, "15.00/2.70/17.70"},
      {"zero, exempt, export and margin kinds", kNetItems,
       {{3, 0, 0.15, 0.03, 0.18}, {3, 0, 0.15, 0.03, 0.18}, {4, 0, 0.15, 0.03, 0.18}, {4, 0, 0.15, 0.03, 0.18},
        {5, 0, 0.15, 0.03, 0.18}, {5, 0, 0.15, 0.03, 0.18}, {14, 0, 0.15, 0.03, 0.18}, {14, 0, 0.15, 0.03, 0.18}},
       {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Items of earlier cases stay in the table, so each case takes a new number, the first one 6.
    ++rec_;
    Receipt(c.mode, c.lines);
    std::vector<std::string> expected;
    // Each row is copied because replace changes it in place, putting the case's number where REC
    // stands.
    for (std::string row : c.corrections)
      expected.push_back(row.replace(row.find("|REC|"), 5, "|" + std::to_string(rec_) + "|"));
    ASSERT_EQ(CorrectReceiptSummary(), 0);
    EXPECT_EQ(Corrections(), expected);
    // A null sums skips the check; comparing a string with a null pointer would be undefined.
    if (c.sums) {
      EXPECT_EQ(Sums(), c.sums);
    }
    // A second run corrects nothing of its own correction.
    ASSERT_EQ(CorrectReceiptSummary(), 0);
    EXPECT_EQ(Corrections(), expected);
  }
}

// A correction line of an earlier run is brought up to date in place and
// goes once the lines agree with the rate's computation.
TEST_F(ReceiptCorrection, ALineThatNoLongerDiffersIsDeletedAndTheOthersStay) {
  // The planted line's VAT of 0.05 has to drop to 0.01. Its blank PRE, NRV, POS and DAV show that
  // the old record was reused, as a newly added correction carries the receipt's number and date.
  Receipt(kNetItems, {{1, 23, 0.10, 0.02, 0.12}, {1, 23, 0.10, 0.02, 0.12}, {1, 23, 0.0, 0.05, 0.05, 'T'}});
  ASSERT_EQ(CorrectReceiptSummary(), 0);
  // The earlier line of kind 1 is brought up to date in place.
  EXPECT_EQ(Corrections(), (std::vector<std::string>{
                               "T|KOREKTA PODSUMOWANIA|1.0|1|23.0|0.0|0.0|0.0|0.01|0.01|0.01|0.01|5||None||None"}));
  EXPECT_EQ(Sums(), "0.20/0.05/0.25");
  // The lines changed to agree: the correction line goes.
  DbfTable* p = ItemsTable();
  // Record 2 is the second ordinary item. With 0.03 its VAT makes 0.02 + 0.03 = 0.05, just what 23
  // % of 0.20 rounds to.
  ASSERT_EQ(d4go(p, 2), 0);
  f4assign_double(ItemField("WAV"), 0.03);
  f4assign_double(ItemField("WAB"), 0.13);
  ASSERT_EQ(d4write(p, 2), 0);
  ASSERT_EQ(CorrectReceiptSummary(), 0);
  EXPECT_TRUE(Corrections().empty());
  // The totals match those before the change; a correction line left behind would make the VAT
  // 0.06.
  EXPECT_EQ(Sums(), "0.20/0.05/0.25");
}

TEST_F(ReceiptCorrection, ThePrinterIsGivenTheSumOfTheLinesItReceives) {
  Receipt(kNetItems, {{1, 23, 0.10, 0.02, 0.12}, {1, 23, 0.10, 0.02, 0.12}});
  ASSERT_EQ(CorrectReceiptSummary(), 0);
  double printed = 0;
  ASSERT_EQ(SumPrintedReceiptLines(&printed), 0);
  // The two items give 0.12 + 0.12 = 0.24; the correction's 0.01 is left out here but counted in
  // the receipt's gross of 0.25.
  EXPECT_DOUBLE_EQ(ROUND(printed, 2), 0.24);
  EXPECT_EQ(Sums(), "0.20/0.05/0.25");
}

}  // namespace
