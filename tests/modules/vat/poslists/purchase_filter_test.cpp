// The purchase list's filter: every criterion of the record against one
// position (a position without a VAT date never passes a date bound, a
// goods code passes a position of kind 0, the kinds are one choice among
// those on), and the choices of the filter window: the reverse charge of
// 2020 storing 4 for "pkt 5", the deduction of 2024 opening at the pointed
// position's code and storing 1, 4 or 2, Esc keeping the value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "env/dbf/dbf_nav.h"
#include "env/text/convert.h"
#include "modules/vat/poslists/purchase_filter_picks.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Checks the purchase list's filter against one stored position, and the windows that choose its
// criteria. OnePosition writes a document and its position and leaves both tables pointed at them,
// since PurchaseListFilterPasses is given only the filter and takes the rest from the current
// records. Text and Date fill in criteria for the first part. The second part drives
// PickPurchaseFilterValue with queued keys and looks at the edit copy of the criterion, which is
// kept apart from the active one.
class PurchaseFilterTest : public PositionsListScreen {
 protected:
  // One position of an invoice of contractor "DOST1": 5 March, STM 1, CZO
  // '4', TYW 2, TYZ 1, TYS 2, VAT 1, EUR, reverse charge '5', code "TOW1"
  // of goods.
  void OnePosition(const char* dav) {
    Doc d;
    d.currency = "EUR";
    d.vatRate = 4.2;
    long rec = AddDoc(d);
    GoDocument(rec);
    // AddDoc writes no contractor code, so it is set on the current record and written back before
    // the position is added.
    PdSetText(kPdKDO, "DOST1");
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    AddPos(rec, d, {.net = 10, .vat = 2.3, .gross = 12.3, .czo = '4', .tys = 2, .tyw = 2, .re3 = '5'});
    DbfTable* items = PurchaseItemsBinding.table;
    // Record 1 is the position just added, which holds as long as a test calls this method once on
    // an empty positions table. KOT and ZRP are not written by AddPos and are filled in here.
    ASSERT_EQ(d4go(items, 1), 0);
    f4assign(BoundField(&PurchaseItemsBinding, "KOT"), "TOW1");
    f4assign_long(BoundField(&PurchaseItemsBinding, "ZRP"), 1);
    f4assign(BoundField(&PurchaseItemsBinding, "DAV"), dav);
    ASSERT_EQ(d4write(items, 1), 0);
    ASSERT_EQ(d4go(items, 1), 0);
    // The contractor code stands in the document, not in the position, so the purchase table must
    // be left on this document as well.
    GoDocument(rec);
  }
  // Builds a field as wide as the window's: "TOW1" with width 18 becomes 4 letters, 14 blanks and
  // a closing zero at index 18. The buffer needs width + 1 bytes, and the text must not be longer
  // than the width.
  static void Text(char* buffer, const char* text, int width) {
    std::memset(buffer, ' ', static_cast<std::size_t>(width));
    std::memcpy(buffer, text, std::strlen(text));
    buffer[width] = 0;
  }
  // Switches on one bound and stores its day number. The other bound stays as it was, so a test
  // can try each alone.
  static void Date(PurchaseListFilter& f, bool upper, const char* date) {
    (upper ? f.dateToOn : f.dateFromOn) = 1;
    (upper ? f.dateToDay : f.dateFromDay) = static_cast<double>(date4long(date));
  }
};

TEST_F(PurchaseFilterTest, EachCriterionHoldsOrSkipsThePosition) {
  OnePosition("20250305");
  struct Case {
    const char* what;
    std::function<void(PurchaseListFilter&)> set;
    bool passes;
  };
  // Most choices are read from index 0, but the FV, FK and RR switches are read from index 1, with
  // index 0 as the copy being edited: kindFV[0] alone does not let the invoice pass. The
  // lower-case "tow1", "dost1" and "eur" must match, and both date bounds include their own day.
  const Case cases[] = {
      {"none", [](PurchaseListFilter&) {}, true},
      {"acquisition 1", [](PurchaseListFilter& f) { f.acquisition[0] = 1; }, true},
      {"acquisition 2", [](PurchaseListFilter& f) { f.acquisition[0] = 2; }, false},
      {"deduction 4", [](PurchaseListFilter& f) { f.deduction[0] = 4; }, true},
      {"deduction 1", [](PurchaseListFilter& f) { f.deduction[0] = 1; }, false},
      {"code of goods", [](PurchaseListFilter& f) { f.codeOn = 1, f.codeKind = 1, Text(f.code, "tow1", 18); }, true},
      {"code of a service", [](PurchaseListFilter& f) { f.codeOn = 1, f.codeKind = 2, Text(f.code, "TOW1", 18); }, false},
      {"another code", [](PurchaseListFilter& f) { f.codeOn = 1, f.codeKind = 1, Text(f.code, "TOW2", 18); }, false},
      {"contractor", [](PurchaseListFilter& f) { f.contractorOn = 1, Text(f.contractor, "dost1", 20); }, true},
      {"other contractor", [](PurchaseListFilter& f) { f.contractorOn = 1, Text(f.contractor, "DOST2", 20); }, false},
      {"from 5 March", [](PurchaseListFilter& f) { Date(f, false, "20250305"); }, true},
      {"from 6 March", [](PurchaseListFilter& f) { Date(f, false, "20250306"); }, false},
      {"to 5 March", [](PurchaseListFilter& f) { Date(f, true, "20250305"); }, true},
      {"to 4 March", [](PurchaseListFilter& f) { Date(f, true, "20250304"); }, false},
      {"kinds FV or RR", [](PurchaseListFilter& f) { f.kindFV[1] = f.kindRR[1] = 1; }, true},
      {"kind FK only", [](PurchaseListFilter& f) { f.kindFK[1] = 1; }, false},
      {"kind FV being edited", [](PurchaseListFilter& f) { f.kindFK[1] = 1, f.kindFV[0] = 1; }, false},
      {"cost 2", [](PurchaseListFilter& f) { f.costType[0] = 2; }, true},
      {"cost 1", [](PurchaseListFilter& f) { f.costType[0] = 1; }, false},
      {"purchase 2", [](PurchaseListFilter& f) { f.purchaseType[0] = 2; }, false},
      {"served 2", [](PurchaseListFilter& f) { f.salesServed[0] = 2; }, true},
      {"VAT kind 4", [](PurchaseListFilter& f) { f.vatKind[0] = 4; }, false},
      {"currency eur", [](PurchaseListFilter& f) { f.currencyOn = 1, std::strcpy(f.currency, "eur"); }, true},
      {"currency PLN", [](PurchaseListFilter& f) { f.currencyOn = 1, std::strcpy(f.currency, "PLN"); }, false},
      {"reverse charge pkt 5", [](PurchaseListFilter& f) { f.reverseCharge[0] = 4; }, true},
      {"no reverse charge", [](PurchaseListFilter& f) { f.reverseCharge[0] = 1; }, false},
  };
  for (const Case& c : cases) {
    // A zeroed filter has every criterion off, so each case tests just what its function sets.
    PurchaseListFilter f{};
    c.set(f);
    EXPECT_EQ(PurchaseListFilterPasses(f), c.passes) << c.what;
  }
  // The filter compares classes, not the stored letters: RE3 '5' is class 4, which is why
  // reverseCharge 4 passes above and 1 does not.
  EXPECT_EQ(ReverseChargeClass('N'), 1);
  EXPECT_EQ(ReverseChargeClass('T'), 2);
  EXPECT_EQ(ReverseChargeClass('8'), 3);
  EXPECT_EQ(ReverseChargeClass('5'), 4);
}

TEST_F(PurchaseFilterTest, APositionWithoutAVatDateNeverPassesADateBound) {
  OnePosition("        ");
  for (bool upper : {false, true}) {
    PurchaseListFilter f{};
    // Both bounds are wide enough for any day of 2025. The upper one matters most: a blank date
    // counted as day 0 would slip under it.
    Date(f, upper, upper ? "20251231" : "20250101");
    EXPECT_FALSE(PurchaseListFilterPasses(f)) << upper;
  }
  // With no bound set the same position passes, so it was the missing date that kept it out.
  EXPECT_TRUE(PurchaseListFilterPasses(PurchaseListFilter{}));
}

TEST_F(PurchaseFilterTest, TheWindowsChoicesStoreTheirCodes) {
  OnePosition("20250305");
  // The pointed position's deduction code 8 opens the 2024 list on
  // "2. TAK 50%".
  f4assign(BoundField(&PurchaseItemsBinding, "CZO"), "8");
  struct Run {
    const char* what;
    int pick, year;
    uint8_t start;  // the criterion's edit value before the choice
    std::vector<int> keys;
    int key, stored;
    const char* opensOn;
  };
  // The stored code is not always the item's number: in 2025 the second reverse charge item stores
  // 4, and the deduction items 2 and 3 store 4 and 2. The deduction list opens at the position's
  // code even when the edit value is 1, while the reverse charge list opens at the edit value. Esc
  // returns 27 and keeps the 3, although the highlight had moved.
  const Run runs[] = {
      {"reverse charge 2025: pkt 5", kPickReverseCharge, 2025, 0, {kKeyDown, kKeyEnter}, kKeyEnter, 4, "1. NIE"},
      {"reverse charge 2025 from pkt 5", kPickReverseCharge, 2025, 4, {kKeyEnter}, kKeyEnter, 4,
       "2. TAK art.17 ust.1 pkt 5"},
      {"reverse charge 2019: pkt 8", kPickReverseCharge, 2019, 0, {kKeyDown, kKeyDown, kKeyEnter}, kKeyEnter, 3,
       "1. NIE"},
      {"deduction 2025: NIE", kPickDeduction, 2025, 0, {kKeyDown, kKeyEnter}, kKeyEnter, 2, "2. TAK 50%"},
      {"deduction 2025: TAK 50%", kPickDeduction, 2025, 1, {kKeyEnter}, kKeyEnter, 4, "2. TAK 50%"},
      {"deduction 2023: as chosen", kPickDeduction, 2023, 0, {kKeyEnter}, kKeyEnter, 8, "8. Śr.Tr.UE  50%"},
      {"served sales", kPickSalesServed, 2025, 0, {kKeyDown, kKeyDown, kKeyEnter}, kKeyEnter, 3, "1. OPODATKOWANĄ"},
      {"purchase kind: Esc keeps", kPickPurchaseType, 2025, 3, {kKeyDown, kKeyEsc}, 27, 3,
       "3. INWESTYCYJNY W KOSZTY"},
  };
  for (const Run& r : runs) {
    SetYear(r.year);
    // Snapshots and their attributes pile up, and the check below looks at index 0, so both are
    // emptied for each run.
    Snapshots().clear();
    uitest::SnapAttrs().clear();
    PurchaseListFilter f{};
    // Indexed by the pick constants, so the order must follow them. The null entries belong to
    // picks without a run here; a run for one of those needs its field entered first.
    uint8_t* values[] = {&f.reverseCharge[1], nullptr, &f.purchaseType[1], &f.deduction[1], nullptr,
                         &f.salesServed[1], nullptr};
    *values[r.pick] = r.start;
    // Taken before the first key, so it shows the item the list opens on and not the one chosen
    // later.
    Snap();
    for (int k : r.keys) Key(k);
    int key = PickPurchaseFilterValue(&f, r.pick);
    // Drops keys the window did not read, which would otherwise reach the next run.
    platform::HeadlessClearScript();
    EXPECT_EQ(key, r.key) << r.what;
    EXPECT_EQ(*values[r.pick], r.stored) << r.what;
    // The active copies are the window's "Zapamiętaj" to change.
    EXPECT_EQ(f.reverseCharge[0] + f.deduction[0] + f.salesServed[0] + f.purchaseType[0], 0) << r.what;
    EXPECT_TRUE(Highlighted(0, r.opensOn)) << r.what << (Snapshots().empty() ? "" : Snapshots()[0]);
  }
  // The way back from a stored code to the item of the short list: code 2 is item 3, and 9 falls
  // on item 2 like the 8 in the runs above.
  EXPECT_EQ(DeductionPickItem2024(2), 3);
  EXPECT_EQ(DeductionPickItem2024(9), 2);
  EXPECT_EQ(DeductionPickItem2024(6), 1);
}

}  // namespace
