// The table of the published VAT-7 editions: which edition each period of
// a year gets, that every period lies in exactly one record, the boxes of
// the values by edition, the rules the records carry, and the small codes
// and keys of the family.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"

namespace QUIL_FILE_SCOPE {

// The edition of a period as the rules of the family state it, written out
// year by year as an independent reference for the table.
int ExpectedVariant(int y, bool quarterly, int p) {
  auto from = [&](int q, int m) { return quarterly ? p >= q : p >= m; };
  switch (y) {
    case 2013: return from(2, 4) ? 1 : 3;
    case 2014: return 1;
    case 2015: return from(3, 7) ? 4 : 1;
    case 2016: return from(3, 8) ? 6 : 5;
    case 2017: return 6;
    case 2018: return from(3, 7) ? 7 : 6;
    case 2019: return from(4, 11) ? 9 : 8;
    case 2020: return from(4, 10) ? 10 : 9;
    case 2021: return 10;
    default: return 11;
  }
}

TEST(Vat7Variants, EveryMonthAndQuarterOf2013To2023LiesInExactlyOneRecordWithItsEdition) {
  for (int quarterly = 0; quarterly <= 1; ++quarterly) {
    const int periods = quarterly ? 4 : 12;
    for (int y = 2013; y <= 2023; ++y) {
      for (int p = 1; p <= periods; ++p) {
        const int32_t at = quarterly ? Vat7QuarterIndex(y, p) : Vat7MonthIndex(y, p);
        int covering = 0;
        const Vat7Variant* found = nullptr;
        for (int i = 0; i < kVat7VariantCount; ++i) {
          const Vat7Variant& v = kVat7Variants[i];
          const int32_t first = quarterly ? v.firstQuarter : v.firstMonth;
          const int32_t last = quarterly ? v.lastQuarter : v.lastMonth;
          if (at >= first && at <= last) ++covering, found = &v;
        }
        SCOPED_TRACE(std::to_string(y) + (quarterly ? " Q" : " M") + std::to_string(p));
        EXPECT_EQ(covering, 1);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->variant, ExpectedVariant(y, quarterly, p));
        EXPECT_EQ(SelectVatFormVariant(y, quarterly, p), ExpectedVariant(y, quarterly, p));
        EXPECT_EQ(FindVat7Variant(y, quarterly, p), found);
      }
    }
  }
}

TEST(Vat7Variants, TheEdgesOfTheEditionsAndTheYearsOutsideThem) {
  struct Case {
    int year, quarterly, period, variant;
  } cases[] = {
      {2013, 0, 3, 3},  {2013, 0, 4, 1},  {2013, 1, 1, 3},  {2013, 1, 2, 1},  {2019, 0, 10, 8}, {2019, 0, 11, 9},
      {2019, 1, 3, 8},  {2019, 1, 4, 9},  {2020, 0, 9, 9},  {2020, 0, 10, 10}, {2020, 1, 3, 9}, {2020, 1, 4, 10},
      {2012, 0, 5, 11}, {2012, 1, 2, 11}, {1999, 0, 1, 11}, {2022, 0, 1, 11}, {2031, 1, 4, 11}, {2021, 0, 12, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectVatFormVariant(c.year, c.quarterly, c.period), c.variant)
        << c.year << " " << c.quarterly << " " << c.period;
  // Variant 2 is never chosen and has no record.
  EXPECT_EQ(Vat7VariantRecord(2), nullptr);
  for (int v : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) ASSERT_NE(Vat7VariantRecord(v), nullptr) << v;
}

TEST(Vat7Variants, EditionsAndWindowsOfTheRecords) {
  struct Case {
    int variant, edition, editionK, rows, pages;
  } cases[] = {{3, 13, 7, 25, 9},  {1, 14, 8, 25, 9},  {4, 15, 9, 26, 9},  {5, 16, 10, 26, 9},
               {6, 17, 11, 26, 9}, {7, 18, 12, 26, 9}, {8, 19, 13, 26, 8}, {9, 20, 14, 26, 8},
               {10, 21, 15, 26, 8}, {11, 22, 16, 26, 8}};
  for (const Case& c : cases) {
    const Vat7Variant* v = Vat7VariantRecord(c.variant);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->edition, c.edition) << c.variant;
    EXPECT_EQ(v->editionK, c.editionK) << c.variant;
    EXPECT_EQ(v->windowRows, c.rows) << c.variant;
    EXPECT_EQ(v->pageCount, c.pages) << c.variant;
    EXPECT_NE(v->pages, nullptr) << c.variant;
    EXPECT_EQ(std::string(Vat7EditionLabel(c.variant, 0)), "(" + std::to_string(c.edition) + ")");
    EXPECT_EQ(std::string(Vat7EditionLabel(c.variant, 1)), "(" + std::to_string(c.editionK) + ")");
  }
  EXPECT_EQ(Vat7VariantRecord(6)->editionD, 8);
}

// Boxes read off the printed forms, a few per edition and every kind of
// entry: the shifted boxes of variant 3, sums, marks, term groups, the
// signer and the refund group of the JPK declaration part.
TEST(Vat7Variants, BoxesOfTheValuesByEdition) {
  struct Case {
    int variant;
    Vat7Value value;
    int box;
  } cases[] = {
      {3, kVvO01, 20},     {3, kVvRate23Vat, 30}, {3, kVvO55, 40},   {3, kVvO19, 41},      {3, kVvO26, 48},
      {3, kVvO40, 58},     {3, kVvO46, 64},       {3, kVvO47, 65},   {3, kVvA06, 69},      {3, kVvE02, 78},
      {3, kVvDAT, 79},     {3, kVvO66, 0},        {1, kVvO01, 10},   {1, kVvO21, 33},      {1, kVvOtherVat, 42},
      {1, kVvO37, 45},     {1, kVvA14, 63},       {1, kVvDAT, 69},   {4, kVvO66, 31},      {4, kVvO26, 0},
      {4, kVvO69, 47},     {4, kVvO44, 55},       {4, kVvDAT, 72},   {5, kVvO70, 37},      {5, kVvO25, 41},
      {5, kVvA13, 64},     {5, kVvZdCount, 68},   {6, kVvO26, 39},   {6, kVvO71, 50},      {6, kVvO40, 54},
      {6, kVvO46, 60},     {6, kVvA13, 0},        {6, kVvDAT, 74},   {7, kVvO43, 57},      {7, kVvO72Term, 58},
      {7, kVvO44, 0},      {7, kVvA09, 67},       {7, kVvA07, 69},   {7, kVvH02, 74},      {7, kVvDAT, 76},
      {8, kVvA07, 0},      {8, kVvA14, 69},       {8, kVvF06, 70},   {8, kVvDAT, 74},      {9, kVvA11, 69},
      {9, kVvA14, 70},     {9, kVvDAT, 75},       {10, kVvO19, 0},   {10, kVvO67, 31},     {10, kVvO22, 35},
      {10, kVvO37, 48},    {10, kVvO43, 54},      {10, kVvTermMark, 55}, {10, kVvO47, 62},  {10, kVvA09, 67},
      {10, kVvA10, 0},     {10, kVvFutureMark, 59}, {10, kVvFutureI17, 61}, {10, kVvO48, 68}, {10, kVvO44Correction, 69},
      {10, kVvDAT, 74},    {11, kVvO47, 64},      {11, kVvA11, 69},  {11, kVvA09, 70},     {11, kVvFutureO45, 62},
      {11, kVvO44Correction, 72}, {11, kVvH02, 75}, {11, kVvDAT, 77},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vat7Box(Vat7VariantRecord(c.variant), c.value), c.box) << c.variant << " value " << c.value;
  // The sums behind the rate boxes and the purchase boxes.
  EXPECT_EQ(kVat7ValueFields[kVvRate5Base].first, vat7f::O(5));
  EXPECT_EQ(kVat7ValueFields[kVvRate5Base].second, vat7f::O(58));
  EXPECT_EQ(kVat7ValueFields[kVvRate23Vat].second, vat7f::O(59));
  EXPECT_EQ(kVat7ValueFields[kVvOtherVat].second, vat7f::O(63));
  EXPECT_EQ(kVat7ValueFields[kVvO37].second, vat7f::kNone);
}

// No two values of an edition share a box.
TEST(Vat7Variants, NoBoxHoldsTwoValues) {
  for (int i = 0; i < kVat7VariantCount; ++i) {
    const Vat7Variant& v = kVat7Variants[i];
    int owner[100] = {};
    for (int value = 0; value < kVvCount; ++value) {
      const int box = Vat7Box(&v, static_cast<Vat7Value>(value));
      if (box == 0) continue;
      ASSERT_LT(box, 100);
      // The mark and amount of the term groups take the boxes after their first.
      EXPECT_EQ(owner[box], 0) << "variant " << int(v.variant) << " box " << box << " values " << owner[box] - 1
                               << " and " << value;
      owner[box] = value + 1;
    }
  }
}

TEST(Vat7Variants, RulesOfTheRecordsFollowTheEditions) {
  for (int i = 0; i < kVat7VariantCount; ++i) {
    const Vat7Variant& v = kVat7Variants[i];
    const int n = v.variant;
    SCOPED_TRACE(n);
    EXPECT_EQ(v.totals, n < 4 ? kVat7TotalsOld : n <= 9 ? kVat7TotalsMiddle : kVat7TotalsNew);
    EXPECT_EQ(v.o26InOutputTax, n >= 6);
    EXPECT_EQ(v.input, n < 4 ? kVat7InputOld : kVat7InputNew);
    EXPECT_EQ(v.cash, n < 9 ? kVat7CashEntered : n == 9 ? kVat7CashCapped : kVat7CashRelief);
    EXPECT_EQ(v.refund, n <= 6 ? kVat7RefundTerms : n <= 9 ? kVat7RefundTermBox : kVat7RefundNew);
    EXPECT_EQ((v.states & kVat7LockRefundTerms) != 0, n <= 6);
    EXPECT_EQ((v.states & kVat7LockTermBox) != 0, n == 7);
    EXPECT_EQ((v.states & kVat7LockTermOnly) != 0, n == 8 || n == 9);
    EXPECT_EQ((v.states & kVat7LockNewRefund) != 0, n >= 10);
    EXPECT_EQ((v.states & kVat7LockCashByCount) != 0, n >= 10);
    EXPECT_EQ((v.states & kVat7NoRefundRequests) != 0, n >= 8);
    EXPECT_EQ((v.states & kVat7LockZzZt) != 0, n <= 7);
    EXPECT_EQ((v.states & kVat7LockZdCount) != 0, n < 7);
    EXPECT_EQ((v.header & kVat7HeaderPesel) != 0, n == 3);
    EXPECT_EQ((v.header & kVat7HeaderEmail) != 0, n >= 7);
    EXPECT_EQ(v.lowBoxShift, n == 3 ? 10 : 0);
    // The editions with the cash-register relief carry its share and cap.
    EXPECT_EQ(v.cashReliefShare, v.cash == kVat7CashRelief ? 0.9 : 0.0);
    EXPECT_EQ(v.cashReliefPerRegister, v.cash == kVat7CashRelief ? 700.0 : 0.0);
  }
}

TEST(Vat7Variants, TheCashRegisterReliefIsTheEditionsShareUpToItsAmountPerRegister) {
  const Vat7Variant* form = Vat7VariantRecord(11);
  ASSERT_NE(form, nullptr);
  struct Case {
    double spent, registers, relief;
    long registersFor;
  } cases[] = {
      {500.00, 1, 450.00, 1},    // 90 % of the price
      {1000.00, 1, 700.00, 1},   // capped at one register's amount
      {1000.00, 2, 900.00, 1},   // two registers leave the share below the cap
      {2000.00, 3, 1800.00, 3},  // 1800 / 700 rounds to 3 registers
      {100.01, 1, 90.01, 1},     // the share rounded to grosze
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spent);
    EXPECT_DOUBLE_EQ(Vat7CashRelief(form, c.spent, c.registers), c.relief);
    EXPECT_EQ(Vat7CashRegistersFor(form, c.spent), c.registersFor);
  }
  // An edition without the relief gives none and counts one register.
  const Vat7Variant* old = Vat7VariantRecord(8);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(Vat7CashRelief(old, 1000.00, 1), 0.0);
  EXPECT_EQ(Vat7CashRegistersFor(old, 1000.00), 1);
}

TEST(Vat7Variants, KindCodesNamesRegisterKindsAndTheBadDebtKey) {
  EXPECT_STREQ(Vat7KindCode(1), "V7M");
  EXPECT_STREQ(Vat7KindCode(2), "V7K");
  EXPECT_STREQ(Vat7KindCode(13), "");
  EXPECT_STREQ(Vat7FormName(1), "VAT-7");
  EXPECT_STREQ(Vat7FormName(2), "VAT-7K");
  EXPECT_STREQ(Vat7FormName(5), "");
  EXPECT_EQ(Vat7RegisterKind(1), 10);
  EXPECT_EQ(Vat7RegisterKind(2), 11);
  EXPECT_EQ(Vat7RegisterKind(13), 13);
  char key[9];
  EXPECT_STREQ(BadDebtReliefKey(key, 2019, 3, 'M'), "12019 3M");
  EXPECT_STREQ(BadDebtReliefKey(key, 2020, 11, 'M'), "1202011M");
  EXPECT_STREQ(BadDebtReliefKey(key, 2018, 4, 'K'), "12018 4K");
}

}  // namespace
