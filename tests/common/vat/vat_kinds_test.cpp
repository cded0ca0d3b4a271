// VAT rate kinds: the rate of each kind by working year, the names and code
// lists, the rate picker on the headless console, the kind maps, and the
// clears of the sums record.
#include "common/vat/vat_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/tables/options.h"
#include "common/vat/vat_decl_sums.h"
#include "env/screen/dialog/validators.h"
#include "platform/keys.h"
#include "tests/common/vat/vat_fixture.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using quiltest::Utf8;

// VatRatesOfYear copies the set that belongs to the year into MainOptions.vatRates, and
// VatRateOfKind reads from there. The two sets differ at every position, so a choice of the wrong
// set shows up.
TEST(VatKinds, TheRateOfEachKindFollowsTheOptionsOfTheWorkingYear) {
  MainOptionsRecord saved = MainOptions;
  MainOptions.vatRatesTo2010[0] = 22, MainOptions.vatRatesTo2010[1] = 7, MainOptions.vatRatesTo2010[2] = 3,
  MainOptions.vatRatesTo2010[3] = 6;
  MainOptions.vatRatesFrom2011[0] = 23, MainOptions.vatRatesFrom2011[1] = 8, MainOptions.vatRatesFrom2011[2] = 5,
  MainOptions.vatRatesFrom2011[3] = 7;
  MainOptions.vatRate5 = 4;
  struct Case {
    int year;
    double rates[15];  // kinds 0 to 14
  };
  // In the 2010 row kind 8 gives 3 (third rate) and kind 9 gives 6 (fourth). Kind 12 gives 4 in
  // both rows because it comes from vatRate5, which does not depend on the year. Kinds 0 and 14
  // share the basic rate with kind 1.
  const Case cases[] = {
      {2010, {22, 22, 7, 0, 0, 0, 0, 0, 3, 6, 0, 0, 4, 0, 22}},
      {2025, {23, 23, 8, 0, 0, 0, 0, 0, 5, 7, 0, 0, 4, 0, 23}},
  };
  for (const Case& c : cases) {
    VatRatesOfYear(MainOptions, c.year, MainOptions.vatRates);
    for (int kind = 0; kind <= 14; ++kind)
      EXPECT_DOUBLE_EQ(VatRateOfKind(kind), c.rates[kind]) << c.year << " kind " << kind;
  }
  // A kind out of range falls back to the basic rate. The 23 relies on 2025 being the last case
  // loaded by the loop.
  EXPECT_DOUBLE_EQ(VatRateOfKind(-1), 23);
  // MainOptions is global, so it is put back for the tests that run after this one.
  MainOptions = saved;
}

TEST(VatKinds, NamesListsAndMaps) {
  EXPECT_EQ(Utf8(VatRateKindName(2)), "OBNIŻONA 1");
  EXPECT_EQ(Utf8(VatRateKindName(11)), "EKSPORT USŁUG UE");
  EXPECT_STREQ(VatRateKindName(14), "");
  // Kinds above 9 are labelled with letters to keep the label one character long: 10 is "a", 13 is
  // "d".
  EXPECT_STREQ(VatRateKindItem(13), "d. ZEROWA-Zwrot");
  EXPECT_STREQ(VatRateKindItem(10), "a. NIE PODLEGA Z ODL.");
  EXPECT_STREQ(VatRateKindItem(0), "");
  EXPECT_EQ(PickListCount(VatRateKindList()), 13);
  // The supply types change with the year: 2024 has nine, 2023 only four, so number 5 of 2023
  // below gives an empty text.
  EXPECT_EQ(PickListCount(SupplyTypeList(2024)), 9);
  EXPECT_EQ(PickListCount(SupplyTypeList(2023)), 4);
  EXPECT_EQ(Utf8(SupplyTypeItem(2, 2023)), "2. WEWNĄTRZWSPÓLNOTOWA");
  EXPECT_STREQ(SupplyTypeItem(2, 2024), "2. WDT");
  EXPECT_EQ(Utf8(SupplyTypeItem(9, 2025)), "9. WDT trójstr. drugi podatnik");
  EXPECT_STREQ(SupplyTypeItem(5, 2023), "");
  // Every list is as wide as its widest item.
  for (const char* const* list : {VatRateKindList(), SupplyTypeList(2024), SupplyTypeList(2023)})
    for (int i = 1; list[i]; ++i) EXPECT_LE(std::strlen(list[i]), std::strlen(list[0])) << list[i];

  // Two kinds may share a kindPickerItem and differ only by group: kinds 2 and 4 both give item 4,
  // in groups 3 and 2.
  struct Map {
    int kind, pickerItem, fromItem, kindPickerItem, kindPickerGroup, group;
  };
  // fromItem: the kind of picker item `kind` (read as an item number).
  const Map maps[] = {
      {0, 5, 0, 0, 0, 0},   {1, 1, 1, 1, 1, 1},   {2, 2, 2, 4, 3, 2},   {3, 5, 8, 2, 2, 3},
      {4, 6, 12, 4, 2, 4},  {5, 5, 3, 5, 1, 3},   {6, 8, 4, 6, 1, 3},   {7, 7, 7, 7, 1, 7},
      {8, 3, 6, 8, 2, 8},   {9, 5, 0, 9, 2, 9},   {10, 7, 0, 10, 10, 7}, {11, 7, 0, 11, 11, 7},
      {12, 4, 0, 12, 12, 12}, {13, 5, 0, 13, 13, 3},
  };
  // The picker maps are not inverses. Kind 9 goes to item 5, and item 5 comes back as kind 3; kind
  // 8 goes to item 3 and returns as 8. Item numbers above 8 give kind 0.
  for (const Map& m : maps) {
    EXPECT_EQ(VatKindToPickerItem(m.kind), m.pickerItem) << m.kind;
    EXPECT_EQ(PickerItemToVatKind(m.kind), m.fromItem) << m.kind;
    EXPECT_EQ(VatKindPickerItem(m.kind), m.kindPickerItem) << m.kind;
    EXPECT_EQ(VatKindPickerGroup(m.kind), m.kindPickerGroup) << m.kind;
    EXPECT_EQ(VatKindGroup(m.kind), m.group) << m.kind;
  }
}

TEST(VatKinds, TheClearsZeroTheirPartsOnly) {
  VatDeclSums s;
  std::memset(&s, 0, sizeof s);
  // The record is written as a plain run of doubles; outsideCountryMarked is then set by itself so
  // that it holds 1 whatever its type.
  auto fill = [&] {
    double* d = reinterpret_cast<double*>(&s);
    for (std::size_t i = 0; i < sizeof s / sizeof(double); ++i) d[i] = 1;
    s.outsideCountryMarked = 1;
  };
  // Each name ends with a space, so a search for "basicNet " does not hit "basicNetAll ".
  auto nonZero = [&] {
    std::string out;
    for (const auto& [name, value] : vattest::Boxes(s))
      if (value != 0) out += name + " ";
    // The arrays are not among the named boxes, so they are looked at here, one word per element
    // that is not zero.
    for (double v : s.callerAmounts) out += v ? "callerAmounts " : "";
    for (double v : s.splitArea) out += v ? "split " : "";
    for (double v : s.callerLead) out += v ? "lead " : "";
    for (double v : s.callerMiddle) out += v ? "middle " : "";
    return out;
  };
  fill();
  ClearVatSumsTail(&s);
  std::string tail = nonZero();
  for (const char* name : {"ossGross ", "oss1Net ", "oss4Vat "}) EXPECT_EQ(tail.find(name), std::string::npos);
  EXPECT_NE(tail.find("basicNet "), std::string::npos);

  // Filled again before each clear, so that a part zeroed by the previous one cannot pass for the
  // work of the next.
  fill();
  ClearSalesVatSums(&s);
  std::string sales = nonZero();
  for (const char* name : {"wdtAll ", "taxiVatAll ", "rowsNet ", "rowsGross ", "marginGross "})
    EXPECT_EQ(sales.find(name), std::string::npos) << name;
  for (const char* name : {"basicNet ", "netTotal ", "lastRate ", "wntNet ", "ossGross "})
    EXPECT_NE(sales.find(name), std::string::npos) << name;

  fill();
  ClearDeclarationVatSums(&s);
  std::string decl = nonZero();
  for (const char* name : {"callerAmounts ", "split ", "netTotal ", "grossTotal ", "noRateSalesGross ", "basicNet ",
                           "taxiVat ", "rowsNet ", "marginGross "})
    EXPECT_EQ(decl.find(name), std::string::npos) << name;
  // The declaration clear leaves the "All" sums, which the sales clear zeroes, while rowsNet and
  // marginGross are zeroed by both.
  for (const char* name : {"lastRate ", "basicNetAll ", "wdtAll ", "wntNet ", "ossGross ", "outsideCountryMarked ",
                           "lead ", "middle "})
    EXPECT_NE(decl.find(name), std::string::npos) << name;

  fill();
  ClearPurchaseVatSums(&s);
  std::string purchases = nonZero();
  // The leading space tells the box "wntNet" from "running.wntNet", which must survive this clear.
  // It works because names come sorted and basicNet, left at 1, stands first.
  for (const char* name : {"tradeGrossBasic ", "wntNet ", "item8Vat ", "purchasesGross "})
    EXPECT_EQ(purchases.find(std::string(" ") + name), std::string::npos) << name;
  EXPECT_NE(purchases.find("running.wntNet "), std::string::npos);
  EXPECT_NE(purchases.find("running.notSubjectGross "), std::string::npos);
  EXPECT_NE(purchases.find("rowsGross "), std::string::npos);
}

class RatePicker : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
  }
};

TEST_F(RatePicker, TheCurrentKindPreselectsAndTheChoiceBecomesTheKind) {
  using uitest::Key;
  struct Case {
    int current, withNoRate;
    std::vector<int> keys;
    int result;
  };
  // The result is the kind of the chosen item, not the kind passed in: Enter on kind 11 gives 7,
  // as both share item 7. From kind 1 two steps down reach item 3, which is kind 8. A digit
  // chooses at once, without Enter.
  const Case cases[] = {
      {9, 0, {kKeyEnter}, 3},            // farmers' refund preselects "5. ZEROWA"
      {9, 0, {kKeyEsc}, -1},             // Esc: the caller keeps its kind
      {8, 0, {kKeyEnter}, 8},
      {1, 0, {kKeyDown, kKeyDown, kKeyEnter}, 8},
      {1, 0, {'4'}, 12},
      {1, 0, {'6'}, 4},
      {6, 1, {kKeyEnter}, 6},            // "8. BEZ STAWKI" only with the flag
      {1, 1, {'8'}, 6},
      {11, 0, {kKeyEnter}, 7},
  };
  for (const Case& c : cases) {
    // The keys are queued first, because ChooseVatRate returns only after the picker has been
    // answered.
    for (int k : c.keys) Key(k);
    EXPECT_EQ(ChooseVatRate(c.current, c.withNoRate), c.result) << "case " << (&c - cases);
  }
}

TEST_F(RatePicker, ThePickerIsTitledAndListsItsItems) {
  using uitest::Key;
  // The snapshot is queued ahead of Esc, so it is taken while the picker is still on the screen.
  uitest::Snap();
  Key(kKeyEsc);
  ChooseVatRate(1, 1);
  // Stops the test here when no snapshot came, since back() on an empty vector is undefined.
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  const std::string& screen = uitest::Snapshots().back();
  EXPECT_NE(screen.find("Wybierz stawkę VAT"), std::string::npos) << screen;
  for (const char* item : {"1. PODSTAWOWA", "3. OBNIŻONA 2", "4. RYCZAŁT TAXI", "8. BEZ STAWKI"})
    EXPECT_NE(screen.find(item), std::string::npos) << item << "\n" << screen;
}

}  // namespace
