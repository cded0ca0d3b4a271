// Purchase positions into the purchase part of the VAT declaration sums:
// positions of the year written through the catalogue's opener, both
// routines set box by box against an independent sum of the same file
// (python3-dbfread) under settings of the options they read, and the
// cases that matter most checked on their own.
#include "common/vat/purchase_vat_sums.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "common/tables/options.h"
#include "common/vat/vat_decl_sums.h"
#include "tests/common/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

using vattest::PurchasePos;

// Options and the year live in globals and the routines read the current record of the open
// purchase file, so a test sets its year, opens the file, appends positions and only then sums
// them. The two summing routines share no entry point; a bool chooses between them throughout the
// helpers.
class PurchaseSums : public vattest::VatSumsTest {
 protected:
  // The base set-up runs first, so these three values are the last written. Tests change them in
  // place, and setting them here keeps one test's options from reaching the next.
  void SetUp() override {
    VatSumsTest::SetUp();
    RegisterOptions.purchaseCorrectionsInStructure = 'N';
    RegisterOptions.zeroRatePurchasesOnReturn = 'N';
    RegisterOptions.hypotheticalVatOnBills = 'T';
  }
  // Purchases of every type, kind, deduction code and deduction group that
  // the rules from 2024 tell apart.
  void AddPurchases2024() {
    AddPurchase({.tyv = 1, .tyw = 1, .wan = 100, .wav = 23, .wab = 123});
    AddPurchase({.tyv = 1, .stm = 2, .czo = '4', .wan = 100, .wav = 23, .wab = 123});
    // Carries both the purchase amounts and the differences, while the next row carries the
    // differences alone: a routine that took the wrong group of amounts would part from the script
    // on one of the two.
    AddPurchase({.tyv = 3, .tyw = 1, .wan = 100, .wav = 23, .wab = 123, .krn = -10, .krv = -2.3});
    AddPurchase({.tyv = 3, .czo = '4', .tyw = 1, .krn = -10, .krv = -2.3});
    AddPurchase({.tyv = 5, .vat = 9, .vas = 7, .czo = '4', .tys = 2, .tyz = 2, .wan = 200, .wav = 14, .wab = 214});
    AddPurchase({.tyv = 2, .tyw = 1, .wan = 10, .wav = 2.3, .wab = 12.3});
    // The four rows of kind 7 carry no tax and differ in the mark, the type and the code. Their
    // amounts (40, 41, 81, 17) differ too, so a box that is off hints at the row behind it.
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .wan = 40, .wab = 40});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .cet = 'T', .wan = 41, .wab = 41});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .stm = 13, .czo = '4', .wan = 81, .wab = 81});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .stm = 10, .wan = 17, .wab = 17});
    AddPurchase({.tyv = 1, .stm = 8, .tys = 2, .tyz = 2, .wan = 1000, .wav = 230, .wab = 1230});
    AddPurchase({.tyv = 1, .stm = 11, .wan = 900, .wav = 207, .wab = 1107});
    AddPurchase({.tyv = 1, .stm = 9, .czo = '3', .wan = 50, .wav = 11.5, .wab = 61.5});
    AddPurchase({.tyv = 1, .stm = 12, .wan = 60, .wav = 13.8, .wab = 73.8});
    AddPurchase({.tyv = 6, .stm = 3, .tys = 2, .tyz = 3, .wan = 70, .wav = 16.1, .wab = 86.1});
    AddPurchase({.tyv = 1, .stm = 4, .tys = 2, .tyz = 4, .wan = 80, .wav = 18.4, .wab = 98.4});
    AddPurchase({.tyv = 1, .stm = 5, .tys = 2, .tyw = 7, .wan = 90, .wav = 20.7, .wab = 110.7});
    AddPurchase({.tyv = 1, .stm = 7, .tys = 2, .tyw = 8, .wan = 11, .wav = 2.53, .wab = 13.53});
    AddPurchase({.tyv = 1, .stm = 6, .tys = 2, .wan = 12, .wav = 2.76, .wab = 14.76});
    AddPurchase({.tyv = 1, .vat = 3, .vas = 0, .tyw = 1, .wan = 13, .wab = 13});
    AddPurchase({.tyv = 1, .vat = 13, .vas = 0, .tyw = 1, .wan = 14, .wab = 14});
    AddPurchase({.tyv = 1, .vat = 4, .vas = 0, .tyw = 1, .wan = 15, .wab = 15});
    AddPurchase({.tyv = 1, .vat = 12, .vas = 4, .tyw = 1, .wan = 16, .wav = 0.64, .wab = 16.64});
    AddPurchase({.tyv = 1, .vat = 8, .vas = 5, .tys = 3, .tyw = 1, .wan = 17, .wav = 0.85, .wab = 17.85});
    AddPurchase({.tyv = 1, .vat = 2, .vas = 8, .czo = '2', .tyw = 1, .wan = 18, .wav = 1.44, .wab = 19.44});
    // The amounts times kva do not come out in whole hundredths: 33.33 * 4.2345 = 141.135885 and
    // 7.67 * 4.2345 = 32.478615. Code '9' is also a half-deductible one, so the order of halving
    // and rounding can show in the comparison.
    AddPurchase({.tyv = 1, .czo = '9', .tys = 2, .wan = 33.33, .wav = 7.67, .wab = 41, .kva = 4.2345});
    // A product on the edge of rounding: 0.05 * 4.3 = 0.215, half way between two hundredths.
    AddPurchase({.tyv = 1, .czo = '8', .tys = 4, .tyz = 2, .wan = 0.05, .wav = 0.03, .wab = 0.08, .kva = 4.3});
    AddPurchase({.tyv = 4, .tyw = 1, .krn = 5, .krv = 1.15});
  }
  // The same for the rules before 2024: types 1 to 6, the reverse-charge
  // mark, the deduction codes that move amounts between boxes, and bills.
  void AddPurchasesBefore2024() {
    AddPurchase({.tyv = 1, .tyw = 1, .wan = 100, .wav = 23, .wab = 123});
    AddPurchase({.tyv = 1, .stm = 2, .czo = '4', .wan = 100, .wav = 23, .wab = 123});
    // Code '8' with type 2 is the means of transport whose whole tax, here 230, is declared a
    // second time in the transport box. The rows around it keep the type and vary the code.
    AddPurchase({.tyv = 1, .stm = 2, .czo = '8', .tyz = 2, .wan = 1000, .wav = 230, .wab = 1230});
    AddPurchase({.tyv = 1, .stm = 2, .czo = '5', .wan = 900, .wav = 207, .wab = 1107});
    AddPurchase({.tyv = 1, .stm = 2, .czo = '7', .wan = 50, .wav = 11.5, .wab = 61.5});
    AddPurchase({.tyv = 1, .stm = 3, .czo = '6', .wan = 60, .wav = 13.8, .wab = 73.8});
    AddPurchase({.tyv = 1, .stm = 3, .czo = '9', .tys = 2, .wan = 61, .wav = 14.03, .wab = 75.03});
    AddPurchase({.tyv = 1, .stm = 3, .czo = '4', .wan = 62, .wav = 14.26, .wab = 76.26});
    AddPurchase({.tyv = 1, .stm = 3, .czo = '8', .wan = 63, .wav = 14.49, .wab = 77.49});
    // Three rows with a different mark in re3 each ('5', 'T', '8') and then one of type 4 without
    // it, so the mark is tried apart from the type.
    AddPurchase({.tyv = 1, .stm = 1, .re3 = '5', .wan = 70, .wav = 16.1, .wab = 86.1});
    AddPurchase({.tyv = 1, .stm = 1, .czo = '4', .re3 = 'T', .wan = 71, .wav = 16.33, .wab = 87.33});
    AddPurchase({.tyv = 1, .stm = 4, .re3 = '8', .wan = 72, .wav = 16.56, .wab = 88.56});
    AddPurchase({.tyv = 1, .stm = 4, .wan = 73, .wav = 16.79, .wab = 89.79});
    AddPurchase({.tyv = 6, .stm = 5, .czo = '4', .tys = 2, .tyz = 3, .wan = 80, .wav = 18.4, .wab = 98.4});
    AddPurchase({.tyv = 1, .stm = 6, .wan = 81, .wav = 18.63, .wab = 99.63});
    // Two bills that differ in tyw: the first has a trade gross to add, 10 raised by 8 % to 10.8
    // while option 21 is 'T', and the second with tyw 5 adds nothing.
    AddPurchase({.tyv = 2, .vas = 8, .tyw = 1, .wan = 10, .wab = 10});
    AddPurchase({.tyv = 2, .vas = 8, .tyw = 5, .wan = 11, .wab = 11});
    // Gives a net difference and a rate but no krv, so any tax on it can come only from the rate:
    // 8 % of 20 is 1.6.
    AddPurchase({.tyv = 4, .vat = 2, .vas = 8, .tyw = 1, .krn = 20});
    AddPurchase({.tyv = 3, .czo = '4', .tys = 2, .tyz = 4, .tyw = 1, .krn = -10, .krv = -2.3});
    AddPurchase({.tyv = 3, .tyw = 1, .krn = -20, .krv = -4.6});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .stm = 2, .stv = 'T', .wan = 44, .wab = 44});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .stm = 2, .wan = 45, .wab = 45});
    AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .cet = 'T', .wan = 46, .wab = 46});
    // An ordinary purchase that nevertheless has a krv, so both sides must agree on whether that
    // field counts outside a correction.
    AddPurchase({.tyv = 1, .wan = 10, .wav = 2.3, .wab = 12.3, .krv = 1.5});
    AddPurchase({.tyv = 1, .vat = 13, .vas = 0, .tyw = 1, .wan = 14, .wab = 14});
    AddPurchase({.tyv = 1, .vat = 12, .vas = 4, .tyw = 1, .wan = 16, .wav = 0.64, .wab = 16.64});
    AddPurchase({.tyv = 5, .vat = 9, .vas = 7, .czo = '4', .wan = 200, .wav = 14, .wab = 214});
    AddPurchase({.tyv = 1, .czo = '4', .tys = 2, .tyz = 1, .tyw = 8, .wan = 33.33, .wav = 7.67, .wab = 41,
                 .kva = 4.2345});
  }
  // Runs one routine over the file under settings of the options it reads
  // (each option both ways, the force flag, a negative and a fractional
  // multiplier) and compares.
  void CompareUnderTheOptions(bool rules2024) {
    // The multiplier is kept as text because the script takes it as an argument and the routine as
    // a number; both then start from the same digits.
    struct Setting {
      char opt28, opt59, opt21;
      int force;
      const char* multiplier;
    };
    // Option 21 stays 'N' in each of these rows, while force is tried with options 28 and 59 set
    // opposite ways.
    const Setting from2024[] = {
        {'N', 'N', 'N', 0, "1"}, {'T', 'T', 'N', 0, "1"}, {'N', 'T', 'N', 1, "1"}, {'T', 'N', 'N', 1, "-1"},
        {'N', 'N', 'N', 0, "2.5"},
    };
    // Force stays 0 here, since the routine for the older rules takes no such argument.
    const Setting before2024[] = {
        {'N', 'N', 'N', 0, "1"}, {'T', 'T', 'T', 0, "1"}, {'T', 'N', 'T', 0, "-1"}, {'N', 'T', 'N', 0, "2.5"},
    };
    // The two tables have different lengths, five and four, and so different types; as spans they
    // can be the two branches of one conditional.
    for (const Setting& o : rules2024 ? std::span<const Setting>(from2024) : std::span<const Setting>(before2024)) {
      SCOPED_TRACE(std::string("28 ") + o.opt28 + " 59 " + o.opt59 + " 21 " + o.opt21 + " force " +
                   std::to_string(o.force) + " x" + o.multiplier);
      RegisterOptions.purchaseCorrectionsInStructure = o.opt28;
      RegisterOptions.zeroRatePurchasesOnReturn = o.opt59;
      RegisterOptions.hypotheticalVatOnBills = o.opt21;
      const double m = std::stod(o.multiplier);
      // Fresh sums for each setting: the routines add to what they are given, so sums kept from
      // the last pass would count the file twice.
      VatDeclSums sums{};
      // The callback gets no row. The walk makes each position current in turn and the routine
      // reads the fields from there.
      WalkPurchases([&] {
        if (rules2024)
          AddPurchaseItemToVatSums(&sums, m, o.force);
        else
          AddPurchaseItemToVatSumsByKind(&sums, m);
      });
      // The options must be in RegisterOptions before this call as well as before the walk, as
      // only force and the multiplier are handed over here. An empty text means that no box
      // differs.
      EXPECT_EQ(Disagreements(sums, Script(PurchaseArgs(rules2024 ? "2024" : "old", o.force, o.multiplier))), "");
    }
  }
  // The sums of the one position added last.
  VatDeclSums OfLast(bool rules2024, double multiplier = 1.0, int force = 0) {
    // New positions are appended, so the record numbered by the count is the one added last. The
    // check is an EXPECT because ASSERT returns without a value and cannot stand in a function
    // that returns the sums. Force has no effect when rules2024 is false.
    VatDeclSums sums{};
    EXPECT_EQ(d4go(PurchaseItemsBinding.table, d4reccount(PurchaseItemsBinding.table)), 0);
    if (rules2024)
      AddPurchaseItemToVatSums(&sums, multiplier, force);
    else
      AddPurchaseItemToVatSumsByKind(&sums, multiplier);
    return sums;
  }
};

TEST_F(PurchaseSums, TheRulesFrom2024AgreeWithTheScriptUnderTheOptions) {
  OpenPurchases();
  AddPurchases2024();
  CompareUnderTheOptions(true);
}

TEST_F(PurchaseSums, TheRulesBefore2024AgreeWithTheScriptUnderTheOptions) {
  // Both year variables change before the file is opened, so that the register and the routines
  // work under the same year.
  year = MainOptions.workingYear = 2023;
  OpenPurchases();
  AddPurchasesBefore2024();
  CompareUnderTheOptions(false);
}

TEST_F(PurchaseSums, AHalfDeductibleAcquisitionDeductsHalfAndDeclaresTheWhole) {
  OpenPurchases();
  AddPurchase({.tyv = 1, .stm = 2, .czo = '4', .wan = 100, .wav = 23, .wab = 123});
  // One record goes through both routines with no change of year between them, so the shared
  // expectations depend on the routine called.
  for (bool rules2024 : {true, false}) {
    SCOPED_TRACE(rules2024 ? "from 2024" : "before 2024");
    VatDeclSums s = OfLast(rules2024);
    // Code '4' halves what is deducted, 100 and 23 to 50 and 11.5, while the WNT boxes and
    // purchasesGross keep the whole. The row totals follow the deducted half: 50 + 11.5 = 61.5.
    EXPECT_DOUBLE_EQ(s.otherForTaxedNet, 50);
    EXPECT_DOUBLE_EQ(s.otherForTaxedVat, 11.5);
    EXPECT_DOUBLE_EQ(s.wntNet, 100);
    EXPECT_DOUBLE_EQ(s.wntVat, 23);
    EXPECT_DOUBLE_EQ(s.purchasesGross, 123);
    EXPECT_DOUBLE_EQ(s.rowsNet, 50);
    EXPECT_DOUBLE_EQ(s.rowsGross, 61.5);
  }
  // Before 2024 a half-deductible acquisition of a means of transport
  // declares its whole tax once in the transport box, as in the WNT box.
  AddPurchase({.tyv = 1, .stm = 2, .czo = '8', .wan = 1000, .wav = 230, .wab = 1230});
  VatDeclSums transport = OfLast(false);
  EXPECT_DOUBLE_EQ(transport.wntVat, 230);
  EXPECT_DOUBLE_EQ(transport.wntTransportVat, 230);
  EXPECT_DOUBLE_EQ(transport.otherForTaxedVat, 115);
}

TEST_F(PurchaseSums, PositionsThatAddNothingOrOnlyTheirTradeGross) {
  year = MainOptions.workingYear = 2023;
  OpenPurchases();
  // A bill adds only its trade-goods gross, increased by its rate while
  // option 21 is 'T'.
  AddPurchase({.tyv = 2, .vas = 8, .tyw = 1, .wan = 100, .wab = 100});
  // The text lists each box that is not zero, so an amount landing anywhere else fails too. 100
  // raised by 8 % is 108, once in the box and once in its running twin.
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(false))),
            "running.tradeGrossBasic 108\ntradeGrossBasic 108\n");
  // The same record is summed again; only the option has changed, so the difference of 8 is its
  // work alone.
  RegisterOptions.hypotheticalVatOnBills = 'N';
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(false))),
            "running.tradeGrossBasic 100\ntradeGrossBasic 100\n");
  AddPurchase({.tyv = 2, .vas = 8, .tyw = 5, .wan = 100, .wab = 100});
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(false))), "");
  // A trade-goods correction stays out of the structure while option 28 is not 'T'.
  AddPurchase({.tyv = 3, .tyw = 1, .krn = -10, .krv = -2.3});
  // The option is set at both steps of each pass, because the first pass leaves it at 'T'. Once
  // let in, the correction brings its net and tax differences together: -10 - 2.3 = -12.3.
  for (bool rules2024 : {true, false}) {
    RegisterOptions.purchaseCorrectionsInStructure = 'N';
    EXPECT_DOUBLE_EQ(OfLast(rules2024).tradeGrossBasic, 0);
    RegisterOptions.purchaseCorrectionsInStructure = 'T';
    EXPECT_DOUBLE_EQ(OfLast(rules2024).tradeGrossBasic, -12.3);
  }
  // A not-taxable purchase without the mark leaves every field as it was.
  AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .stm = 1, .tyw = 1, .wan = 40, .wab = 40});
  // Force is 1 here, so the row stays out even when the flag is set.
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(true, 1.0, 1))), "");
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(false))), "");
  // With the mark its gross is summed apart and among the rows processed.
  AddPurchase({.tyv = 1, .vat = 7, .vas = 0, .cet = 'T', .wan = 41, .wab = 41});
  // notSubjectGross appears only under "running.", with no twin among the outer boxes, which is
  // why the next test leaves it out of its pairing.
  EXPECT_EQ(vattest::NonZero(vattest::Boxes(OfLast(true))),
            "purchasesGross 41\nrowsGross 41\nrunning.notSubjectGross 41\n");
}

TEST_F(PurchaseSums, TheRunningBlockFollowsEveryAdditionAndOutlivesTheClear) {
  OpenPurchases();
  AddPurchases2024();
  VatDeclSums sums{};
  WalkPurchases([&] { AddPurchaseItemToVatSums(&sums, 1.0, 0); });
  std::map<std::string, double> boxes = vattest::Boxes(sums);
  int twins = 0;
  for (const auto& [name, value] : boxes) {
    // Cutting the eight characters of "running." gives the name of the outer box, and at() throws
    // if there is none.
    if (name.rfind("running.", 0) != 0 || name == "running.notSubjectGross") continue;
    EXPECT_DOUBLE_EQ(value, boxes.at(name.substr(8))) << name;
    ++twins;
  }
  // The count keeps the loop from passing with nothing compared, and has to be raised or lowered
  // when a paired box is added or removed.
  EXPECT_EQ(twins, 33);
  // Taken before the clear, as the second walk is measured against them: the running block should
  // then hold twice the amount and the cleared outer box once.
  const double running = sums.running.wntNet;
  const double notSubject = sums.running.notSubjectGross;
  ClearPurchaseVatSums(&sums);
  EXPECT_EQ(sums.wntNet, 0);
  EXPECT_EQ(sums.purchasesGross, 0);
  EXPECT_EQ(sums.running.wntNet, running);
  WalkPurchases([&] { AddPurchaseItemToVatSums(&sums, 1.0, 0); });
  EXPECT_DOUBLE_EQ(sums.running.wntNet, 2 * running);
  EXPECT_DOUBLE_EQ(sums.running.notSubjectGross, 2 * notSubject);
  EXPECT_DOUBLE_EQ(sums.wntNet, running);
}

TEST_F(PurchaseSums, DeductionCodesAndTheVatOfTheCorrectionNet) {
  OpenPurchases();
  const char* codes = "0123456789 ";
  for (const char* c = codes; *c; ++c) {
    AddPurchase({.vas = 23, .czo = *c, .krn = 33.33});
    // The three functions tested here take no argument and read the current record, so the new
    // position must be made current first.
    ASSERT_EQ(d4go(PurchaseItemsBinding.table, d4reccount(PurchaseItemsBinding.table)), 0);
    const bool half = *c == '4' || *c == '8' || *c == '9';
    EXPECT_EQ(PurchaseItemHalfDeductible(), half ? 1 : 0) << *c;
    EXPECT_EQ(PurchaseItemDeductible(), (*c == '1' || (*c >= '4' && *c <= '9')) ? 1 : 0) << *c;
  }
  // The last position of the loop, the one with a blank code, is still current: 23 % of its krn of
  // 33.33 is rounded to hundredths.
  EXPECT_DOUBLE_EQ(VatAmountOfNet(), 7.67);  // 7.6659
}

}  // namespace
