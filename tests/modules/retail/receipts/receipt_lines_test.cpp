// The line arithmetic of receipt items in both entry modes, the rate picker
// positions of 2024 and the numbering of receipts, over the receipt tables
// of a firm folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_numbers.h"
#include "tests/modules/retail/retail_fixture.h"

namespace QUIL_FILE_SCOPE {

// Checks receipt line arithmetic, VAT picker mapping and receipt numbering by calling the
// functions directly. SetUp opens the invoice, item and receipt tables for 2026. The arithmetic
// tests then put inputs into the item table's current record with Set, call RecomputeReceiptLine
// and read the results back with F, without appending a row. The numbering test does append
// receipts, because its functions search the table.
class ReceiptLines : public retailtest::RetailScreen {
 protected:
  void SetUp() override {
    RetailScreen::SetUp();
    SetYear(2026, "20260310");
    for (auto open : {OpenReceiptInvoicesTable, OpenReceiptItemsTable, OpenReceiptsTable}) ASSERT_EQ(open(0), 0);
    d4blank(ItemsTable());
  }
  static double F(const char* name) { return f4double(ItemField(name)); }
  static void Set(const char* name, double v) { f4assign_double(ItemField(name), v); }
};

TEST_F(ReceiptLines, BothModesKeepPricesValuesAndVatInStep) {
  // In the "gross" row, 9.99 less 5 % gives 9.49, and three of them make 28.47. The VAT contained
  // at 8 % is 2.11, which leaves 26.36 net and a net unit price of 8.79.
  struct Case {
    const char* what;
    int mode;
    LineChange change;
    double ilo, price, ras, vas;
    double cnr, wne, wav, wab, cbr, cnb, cbb;
  } cases[] = {
      {"net", kNetItems, LineChange::Quantity, 3, 10.00, 10, 23, 9.00, 27.00, 6.21, 33.21, 11.07, 10.00, 12.30},
      {"gross", kGrossItems, LineChange::Price, 3, 9.99, 5, 8, 8.79, 26.36, 2.11, 28.47, 9.49, 9.25, 9.99},
      {"gross 2", kGrossItems, LineChange::Price, 2, 12.30, 0, 23, 10.00, 20.00, 4.60, 24.60, 12.30, 10.00, 12.30},
      {"gross no quantity", kGrossItems, LineChange::Quantity, 0, 12.30, 0, 23, 0, 0, 0, 0, 12.30, 10.00, 12.30},
      {"goods", kNetItems, LineChange::Price, 2, 24.39, 0, 23, 24.39, 48.78, 11.22, 60.00, 30.00, 24.39, 30.00},
      {"service", kNetItems, LineChange::Discount, 1, 100.00, 10, 8, 90.00, 90.00, 7.20, 97.20, 97.20, 100.00, 108.00},
  };
  for (const Case& c : cases) {
    // Clears the previous case's results, so a field the call fails to fill can't pass on an old
    // value.
    d4blank(ItemsTable());
    Set("ILO", c.ilo);
    // Only the price of the entry mode is given; the other list price has to come out of the call.
    Set(c.mode == kNetItems ? "CNB" : "CBB", c.price);
    Set("RAS", c.ras);
    Set("VAS", c.vas);
    ASSERT_EQ(RecomputeReceiptLine(c.mode, c.change), 0) << c.what;
    // These comparisons allow only a few units in the last place, so the stored amounts must
    // already be rounded to two decimals.
    EXPECT_DOUBLE_EQ(F("CNR"), c.cnr) << c.what;
    EXPECT_DOUBLE_EQ(F("WNE"), c.wne) << c.what;
    EXPECT_DOUBLE_EQ(F("WAV"), c.wav) << c.what;
    EXPECT_DOUBLE_EQ(F("WAB"), c.wab) << c.what;
    EXPECT_DOUBLE_EQ(F("CBR"), c.cbr) << c.what;
    EXPECT_DOUBLE_EQ(F("CNB"), c.cnb) << c.what;
    EXPECT_DOUBLE_EQ(F("CBB"), c.cbb) << c.what;
  }
}

// A value of 100,000,000 or more is refused and nothing is recomputed.
TEST_F(ReceiptLines, AValueOverTheLimitIsRefusedAndNothingChanges) {
  Set("ILO", 1);
  Set("CNB", 10);
  Set("VAS", 23);
  // This accepted call leaves the 10.00 and 12.30 that the checks after the refusal look for.
  ASSERT_EQ(RecomputeReceiptLine(kNetItems, LineChange::Price), 0);
  // 10,000 at 10,000.00 makes a net value of 100,000,000.00.
  Set("ILO", 10000);
  Set("CNB", 10000);
  // The snapshot and the Enter are queued before the call, so the picture is taken while the
  // message is up and Enter then closes it.
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(RecomputeReceiptLine(kNetItems, LineChange::Quantity), -1); });
  EXPECT_DOUBLE_EQ(F("CNR"), 10.00);
  EXPECT_DOUBLE_EQ(F("WAB"), 12.30);
  EXPECT_DOUBLE_EQ(F("WNE"), 10.00);
  EXPECT_TRUE(maintest::Shows(AllShots(), "Przekroczona maks. wartość netto !")) << AllShots();
}

TEST(ReceiptVatPicker, The2024PositionsMapToKindsAndBack) {
  const int kinds[] = {1, 2, 8, 3, 4, 9, 14};
  for (int position = 1; position <= 7; ++position) {
    EXPECT_EQ(VatKindFrom2024Position(position), kinds[position - 1]) << position;
    EXPECT_EQ(VatKindTo2024Position(kinds[position - 1]), position) << position;
  }
  // Kind 6 has no position of its own and falls back to 1, so the mapping is not reversible for
  // it.
  EXPECT_EQ(VatKindTo2024Position(6), 1);
  EXPECT_EQ(VatKindFrom2024Position(0), 0);
}

// Receipt numbers follow the last of their prefix and suffix; a taken
// number is found unless it is the receipt's own.
TEST_F(ReceiptLines, NumbersFollowTheLastOfTheirPrefixAndSuffix) {
  DbfTable* t = ReceiptsTable();
  auto add = [&](const char* pre, long nrv, const char* pos) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    // PRE is stored with two leading blanks, while the lookups below pass a bare "PA" and must
    // still match.
    f4assign(ReceiptField("PRE"), pre);
    f4assign_long(ReceiptField("NRV"), nrv);
    f4assign(ReceiptField("POS"), pos);
    f4assign(ReceiptField("DSP"), "20260310");
    ASSERT_EQ(d4append(t), 0);
  };
  add("  PA", 1, "26");
  add("  PA", 2, "26");
  add("  PB", 7, "26");
  add("  PA", 5, "25");
  d4flush(t);
  // PA/26 continues from 2 to 3 although PA/25 already holds 5; a pair with no receipts starts at
  // 1.
  struct Case {
    const char *prefix, *suffix;
    long next;
  } cases[] = {{"PA", "26", 3}, {"PB", "26", 8}, {"PA", "25", 6}, {"PC", "26", 1}, {"", "", 1}};
  for (const Case& c : cases) {
    ReceiptNumber n;
    std::snprintf(n.prefix, sizeof n.prefix, "%s", c.prefix);
    std::snprintf(n.suffix, sizeof n.suffix, "%s", c.suffix);
    EXPECT_EQ(ProposeNextNumber(n), c.next) << c.prefix << "/" << c.suffix;
  }
  ReceiptNumber taken;
  std::snprintf(taken.prefix, sizeof taken.prefix, "PA");
  std::snprintf(taken.suffix, sizeof taken.suffix, "26");
  taken.number = 2;
  // The second argument is the record to leave out: PA/2/26 was appended second, so passing 2
  // skips it, and 0 skips none.
  EXPECT_EQ(NumberExists(taken, 0), 1);
  EXPECT_EQ(NumberExists(taken, 2), 0);  // the receipt itself
  taken.number = 3;
  EXPECT_EQ(NumberExists(taken, 0), 0);
}

}  // namespace
