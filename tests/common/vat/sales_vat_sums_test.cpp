// Sales positions into the VAT declaration sums: a register of the year
// written through the catalogue's openers, walked position by position
// with its documents, each family set box by box against an independent
// sum of the same files (python3-dbfread), and the rows that matter most
// (corrections, advance invoices, OSS, conversion, the rate warning)
// checked on their own.
#include "common/vat/sales_vat_sums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/vat/vat_decl_sums.h"
#include "common/vat/vat_kinds.h"
#include "tests/common/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

using vattest::SalesDoc;
using vattest::SalesPos;

// A sales row is summed from two tables at once, the document and its position, so a test adds a
// document first and then the positions that belong to it. The declaration family takes a mode and
// warns of a rate that does not suit the supply type; the other family files by supply type and
// shows no box.
class SalesSums : public vattest::VatSumsTest {
 protected:
  // The four positions of the register the VAT return example is made of:
  // an FV at the basic rate, an FK of an FV moving it from kind 1 to 2, an
  // advance invoice, and an FV in EUR.
  void AddExample() {
    AddDoc({.tyv = 1, .pre = "FV", .nrv = 1});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .wab = 123});
    // A correction that changes the kind holds both states: 100 and 23 leave kind 1, and 100 and 8
    // enter kind 2. The differences alone, 0 and -15, would not tell which boxes to move.
    AddDoc({.tyv = 3, .tym = 1, .pre = "FK", .nrv = 1});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .wab = 123, .kvat = 2, .kwne = 100, .kwav = 8, .krn = 0, .krv = -15});
    AddDoc({.tyv = 9, .pre = "FP", .nrv = 1});
    AddPos({.vat = 1, .wne = 50, .wav = 11.5, .wab = 61.5});
    // In currency: at a rate of 4.3 the net of 10 counts as 43 and the tax of 2.3 as 9.89.
    AddDoc({.tyv = 1, .pre = "FV", .nrv = 2});
    AddPos({.vat = 1, .wne = 10, .wav = 2.3, .wab = 12.3, .kva = 4.3});
  }

  // A register with every document kind, rate kind and supply type the
  // tables of the two families tell apart.
  void AddEveryKind() {
    // Results worked out by hand in the test of both families rest on these rows, so a row added
    // or changed here may need those numbers worked out again.
    AddDoc({.tyv = 1, .nrv = 1});
    AddPos({.vat = 1, .wne = 200, .wav = 46, .wab = 246});
    AddPos({.vat = 3, .stm = '2', .wne = 300, .wab = 300});       // zero rate, WDT
    AddPos({.vat = 5, .stm = '3', .wne = 150, .wab = 150});       // zero export, export
    AddPos({.vat = 5, .stm = '1', .wne = 20, .wab = 20});         // zero export, domestic
    AddPos({.vat = 4, .wne = 80, .wab = 80});                     // exempt in the structure
    // With css 'N' the 40 still reaches exemptNet but not exemptInStructureNet; the row before it
    // reaches both.
    AddPos({.vat = 4, .css = 'N', .wne = 40, .wab = 40});         // exempt outside it
    AddPos({.vat = 4, .stm = '3', .wne = 9, .wab = 9});           // exempt export
    AddPos({.vat = 7, .stm = '6', .stv = 'T', .wne = 60, .wab = 60});
    AddPos({.vat = 7, .stm = '5', .wne = 25, .wab = 25});
    AddPos({.vat = 7, .stm = '2', .stv = 'T', .wne = 6, .wab = 6});
    AddPos({.vat = 10, .wne = 35, .wab = 35});
    AddPos({.vat = 11, .stm = '5', .wne = 45, .wab = 45});
    // Three rows of kind 6 that differ in re3: the marks 'T' and '8' put 70 and 71 among the sales
    // the buyer settles, and the 72 without a mark stays out.
    AddPos({.vat = 6, .wne = 70, .wab = 70, .re3 = 'T'});          // the buyer settles the tax
    AddPos({.vat = 6, .wne = 71, .wab = 71, .re3 = '8'});
    AddPos({.vat = 6, .wne = 72, .wab = 72});
    AddPos({.vat = 13, .wne = 12, .wab = 12});
    AddPos({.vat = 13, .stm = '3', .wne = 13, .wab = 13});
    AddPos({.vat = 12, .wne = 100, .wav = 4, .wab = 104});
    AddPos({.vat = 8, .stm = '2', .wne = 10, .wav = 0.5, .wab = 10.5});
    // 33.33 * 4.1234 = 137.432922, which enters the sums as 137.43.
    AddPos({.vat = 2, .wne = 33.33, .wav = 2.67, .wab = 36, .kva = 4.1234});
    AddPos({.vat = 3, .stm = '9', .wne = 55, .wab = 55});
    AddPos({.vat = 3, .stm = '8', .wne = 11, .wab = 11});
    AddPos({.vat = 3, .stm = '7', .wne = 22, .wab = 22});
    AddPos({.vat = 3, .stm = '1', .wne = 14, .wab = 14});
    AddPos({.vat = 9, .wne = 5, .wav = 0.35, .wab = 5.35});
    // The first row has no rate and the second has one. With re5 set to 2 the document's gross
    // also goes into the margin sum, 99 + 12.3.
    AddDoc({.tyv = 5, .re5 = 2, .pre = "BR", .nrv = 1});
    AddPos({.vat = 6, .wne = 99, .wab = 99});
    AddPos({.vat = 1, .wne = 10, .wav = 2.3, .wab = 12.3});
    // A positive and a negative margin on one document, so the negativeMargin argument has a row
    // to act on.
    AddDoc({.tyv = 8, .pre = "FM", .nrv = 1});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .wab = 123});
    AddPos({.vat = 1, .wne = -10, .wav = -2.3, .wab = -12.3});
    AddDoc({.tyv = 6, .pre = "PF", .nrv = 1});
    AddPos({.vat = 1, .wne = 500, .wav = 115, .wab = 615});
    AddDoc({.tyv = 10, .pre = "ZP", .nrv = 1});
    AddPos({.vat = 1, .wne = 60, .wav = 13.8, .wab = 73.8});
    AddDoc({.tyv = 11, .pre = "FZ", .nrv = 1});
    AddPos({.vat = 1, .wne = 40, .wav = 9.2, .wab = 49.2});
    AddDoc({.tyv = 4, .tym = 2, .pre = "RK", .nrv = 1});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .wab = 123, .kvat = 1, .kwne = 90, .kwav = 20.7, .krn = -10,
            .krv = -2.3});
    // tym holds the type of the document corrected, by the same numbers as tyv: 8 stands for an FM
    // here, and 9 in the next FK for an advance invoice.
    AddDoc({.tyv = 3, .tym = 8, .pre = "FK", .nrv = 2});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .wab = 123, .kvat = 1, .kwne = 110, .kwav = 25.3, .krn = 10,
            .krv = 2.3, .re2 = 150});
    AddDoc({.tyv = 3, .tym = 9, .pre = "FK", .nrv = 3});
    AddPos({.vat = 1, .wne = 50, .wav = 11.5, .kvat = 1, .kwne = 55, .kwav = 12.65, .krn = 5, .krv = 1.15});
    // Two changes of kind on one FK: 100 leaves kind 1 for kind 6 with its mark in re4, and 30
    // leaves the exempt kind for the basic rate, which lowers both exempt sums by 30.
    AddDoc({.tyv = 3, .tym = 1, .pre = "FK", .nrv = 4});
    AddPos({.vat = 1, .wne = 100, .wav = 23, .kvat = 6, .kwne = 100, .krn = 0, .krv = -23, .re4 = 'T'});
    AddPos({.vat = 4, .wne = 30, .kvat = 1, .kwne = 30, .kwav = 6.9, .krv = 6.9});
    AddDoc({.tyv = 1, .akt = 3, .nrv = 5});
    AddPos({.vat = 1, .wne = 10, .wav = 2.3, .wab = 12.3});
    AddDoc({.tyv = 1, .akt = 1, .sdr = '3', .nrv = 6});
    AddPos({.vat = 1, .wne = 7, .wav = 1.61, .wab = 8.61});
    AddDoc({.tyv = 7, .pre = "MP", .nrv = 1});
    AddPos({.vat = 1, .wne = 20, .wav = 4.6, .wab = 24.6});
    AddDoc({.tyv = 1, .nrv = 7});
    AddPos({.vat = 2, .stm = '4', .wne = 100, .wav = 20, .wab = 120, .kva = 4.3});  // OSS
    // Corrections of OSS rows, one moving between rate codes 1 and 3 and one staying within code 1
    // with a smaller amount.
    AddDoc({.tyv = 3, .tym = 1, .pre = "FK", .nrv = 5});
    AddPos({.vat = 1, .stm = '4', .wne = 50, .wav = 10, .kvat = 3, .kwne = 50, .kwav = 5, .krv = -5});
    AddPos({.vat = 1, .stm = '4', .wne = 50, .wav = 10, .kvat = 1, .kwne = 40, .kwav = 8, .krn = -10, .krv = -2});
  }

  // The rate warnings seen since SeeBoxes, each as the script names it:
  // "KIND STM".
  std::vector<std::string> WarningsSeen() {
    // Works back from the text on the screen to the numbers, trying each pair of kind and supply
    // type. A box whose line matches no pair adds nothing, so the list comes out shorter than the
    // script's and the comparison fails.
    std::vector<std::string> found;
    for (const std::string& screen : BoxesSeen()) {
      EXPECT_NE(screen.find("Stawka VAT nieodpowiednia dla typu dostawy !"), std::string::npos) << screen;
      for (int kind = 1; kind <= kVatKindCount; ++kind)
        for (int stm = 1; stm <= 9; ++stm) {
          // Supply types are named by year, so the year must still be the one the boxes were shown
          // under. Each name begins with its number, which keeps kind 1 from matching inside the
          // line of kind 11.
          std::string line = "Stawka VAT " + quiltest::Utf8(VatRateKindItem(kind)) + "   typ dostawy " +
                             quiltest::Utf8(SupplyTypeItem(stm, year));
          if (screen.find(line) != std::string::npos) found.push_back(std::to_string(kind) + " " + std::to_string(stm));
        }
    }
    return found;
  }
};

TEST_F(SalesSums, TheExampleRegisterGivesTheReturnsBoxesAndTheScriptAgreesBoxByBox) {
  OpenSales();
  AddExample();
  VatDeclSums sums{};
  Walk([&] { AddSalesItemToDeclSums(&sums, 0, 1, 0, 1.0); });
  // The FV's 100 is taken back by the FK, which leaves the EUR invoice: 10 * 4.3 = 43 and 2.3 *
  // 4.3 = 9.89. The advance invoice's 50 is not counted in mode 1.
  EXPECT_DOUBLE_EQ(sums.basicNet, 43.00);
  EXPECT_DOUBLE_EQ(sums.basicVat, 9.89);
  EXPECT_DOUBLE_EQ(sums.reduced1Net, 100.00);
  EXPECT_DOUBLE_EQ(sums.reduced1Vat, 8.00);
  // The "All" box takes the advance invoice in as well, 43 + 50, while structureNet follows the
  // counted rows only, 43 + 100.
  EXPECT_DOUBLE_EQ(sums.basicNetAll, 93.00);
  EXPECT_DOUBLE_EQ(sums.structureNet, 143.00);
  // The rate of the last row walked, so it depends on the EUR invoice being added last.
  EXPECT_DOUBLE_EQ(sums.lastRate, 4.3);
  EXPECT_EQ(Disagreements(sums, Script(SalesArgs("decl", 1))), "");
  EXPECT_TRUE(BoxesSeen().empty());

  // Mode 2 counts only the advance invoice; the "All" boxes stay.
  VatDeclSums advances{};
  Walk([&] { AddSalesItemToDeclSums(&advances, 0, 2, 0, 1.0); });
  EXPECT_DOUBLE_EQ(advances.basicNet, 50.00);
  EXPECT_DOUBLE_EQ(advances.basicVat, 11.50);
  EXPECT_DOUBLE_EQ(advances.reduced1Net, 0);
  EXPECT_DOUBLE_EQ(advances.basicNetAll, 93.00);
  EXPECT_DOUBLE_EQ(advances.structureNet, 50.00);
  EXPECT_EQ(Disagreements(advances, Script(SalesArgs("decl", 2))), "");
}

TEST_F(SalesSums, EveryKindAndSupplyTypeAgreesWithTheScriptInBothFamilies) {
  OpenSales();
  AddEveryKind();
  struct Case {
    const char* family;
    int mode, noConversion, negativeMargin;
    const char* multiplier;
  };
  // The first case must stay first, as the numbers worked out by hand hold for it alone. Mode and
  // noConversion have no meaning for the "sums" family and stay 0 there.
  const Case cases[] = {
      {"decl", 1, 0, 0, "1"}, {"decl", 2, 0, 0, "1"}, {"decl", 1, 1, 1, "1"}, {"decl", 1, 0, 1, "-1"},
      {"sums", 0, 0, 0, "1"}, {"sums", 0, 0, 1, "1"}, {"sums", 0, 0, 0, "2.5"},
  };
  // Counts the waits for a key that found none prepared. If it has not moved after a walk, no box
  // came up beyond those provided for.
  const int exhausted = platform::HeadlessExhaustedWaits();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " mode " + std::to_string(c.mode) + " noconv " +
                 std::to_string(c.noConversion) + " negmargin " + std::to_string(c.negativeMargin) + " x" +
                 c.multiplier);
    const double multiplier = std::stod(c.multiplier);
    std::vector<std::string> warnings;
    // The script runs before the walk because its list of warnings says how many boxes to prepare
    // for; SeeBoxes has to be called before the first one appears.
    std::map<std::string, double> script =
        Script(SalesArgs(c.family, c.mode, c.noConversion, c.negativeMargin, c.multiplier), &warnings);
    SeeBoxes(static_cast<int>(warnings.size()));
    VatDeclSums sums{};
    if (std::string(c.family) == "decl")
      Walk([&] { AddSalesItemToDeclSums(&sums, c.noConversion, c.mode, c.negativeMargin, multiplier); });
    else
      Walk([&] { AddSalesItemToVatSums(&sums, 0, c.negativeMargin, multiplier); });
    EXPECT_EQ(Disagreements(sums, script), "");
    // Compares addresses to recognise the first case, which works only while the loop takes its
    // cases by reference.
    if (&c == cases) {
      // Worked out by hand from the register.
      EXPECT_DOUBLE_EQ(sums.basicNet, 230);
      EXPECT_NEAR(sums.basicVat, 54.7, 1e-9);
      // 137.43 + 430: in this family the OSS row counts in the box of its kind, converted at 4.3.
      // Sums of many converted rows are compared with a tolerance, since hundredths have no exact
      // binary form.
      EXPECT_NEAR(sums.reduced1Net, 567.43, 1e-9);   // 33.33 * 4.1234 and the OSS row at 4.3
      EXPECT_NEAR(sums.reduced1Vat, 97.01, 1e-9);
      EXPECT_DOUBLE_EQ(sums.buyerSettledNet, 241);   // marks 'T' and '8', and an FK to kind 6 marked 'T'
      // 80 + 40 less the 30 that an FK moves to the basic rate. In the structure it is 80 + 9 - 30
      // = 59, with the export row in and the css 'N' row out.
      EXPECT_DOUBLE_EQ(sums.exemptNet, 90);
      EXPECT_DOUBLE_EQ(sums.exemptInStructureNet, 59);
      EXPECT_DOUBLE_EQ(sums.outsideCountryNet, 146);
      EXPECT_DOUBLE_EQ(sums.zeroDomesticNet, 46);
      EXPECT_DOUBLE_EQ(sums.noRateSalesGross, 99);
      // 123 + 99 + 12.3: the FM's row of -12.3 is left out because negativeMargin is 0 in this
      // case.
      EXPECT_NEAR(sums.marginGross, 234.3, 1e-9);    // the BR of margin sales with its row without rate
      EXPECT_EQ(sums.outsideCountryMarked, 1);
    }
    // Whole lists are compared, so the order of the warnings and any repeated pair must match as
    // well as the pairs themselves.
    EXPECT_EQ(WarningsSeen(), warnings);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), exhausted) << "a box more than the script warns of";
    if (std::string(c.family) == "sums") {
      EXPECT_TRUE(warnings.empty());
    }
  }
}

TEST_F(SalesSums, AZeroRateWdtRowWarnsInTheDeclarationFamilyOnly) {
  OpenSales();
  AddDoc({.tyv = 1, .pre = "FV", .nrv = 5});
  AddPos({.vat = 3, .stm = '2', .wne = 300, .wab = 300});
  // Announced before the walk, because the box comes up in the middle of it and waits for a key.
  SeeBoxes(1);
  VatDeclSums decl{};
  Walk([&] { AddSalesItemToDeclSums(&decl, 0, 1, 0, 1.0); });
  EXPECT_DOUBLE_EQ(decl.wdtNet, 300);
  EXPECT_DOUBLE_EQ(decl.wdtAll, 300);
  std::vector<std::string> boxes = BoxesSeen();
  // ASSERT rather than EXPECT: the lines below read boxes[0], which does not exist if no box was
  // shown.
  ASSERT_EQ(boxes.size(), 1u);
  const std::vector<std::string> lines = screentest::Lines(boxes[0]);
  auto shows = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("UWAGA")) << boxes[0];
  EXPECT_TRUE(shows("Stawka VAT nieodpowiednia dla typu dostawy !")) << boxes[0];
  EXPECT_TRUE(shows("Stawka VAT 3. ZEROWA   typ dostawy 2. WDT")) << boxes[0];
  EXPECT_TRUE(shows("Nr dokumentu: FV/5")) << boxes[0];

  // The same row filed by supply type: the same box, no word.
  const int exhausted = platform::HeadlessExhaustedWaits();
  VatDeclSums bySupply{};
  Walk([&] { AddSalesItemToVatSums(&bySupply, 0, 0, 1.0); });
  VatDeclSums direct{};
  // Kind 3, net 300, tax 0, supply type 2, in the structure, counted. Called without a record, it
  // must fill the same box as the routine that reads the row.
  AccumulateVatRow(&direct, 3, 300, 0, 2, 1, 1);
  EXPECT_DOUBLE_EQ(bySupply.wdtNet, 300);
  EXPECT_DOUBLE_EQ(direct.wdtNet, 300);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), exhausted) << "a box was shown";

  // Before 2024 the supply type has its older name; a number typed as
  // text stands for the document's.
  year = MainOptions.workingYear = 2023;
  // The tables of the earlier year setting are closed first, so that the register opened next
  // belongs to 2023 and holds only the row added below.
  CloseAll();
  OpenSales();
  AddDoc({.tyv = 1, .pre = "FV", .nrv = 6});
  // The basic rate with an export supply is another pair that warns. Its re1 holds the typed
  // number, which should appear in place of one built from FV and 6.
  AddPos({.vat = 1, .stm = '3', .wne = 1, .wav = 0.23, .wab = 1.23, .re1 = "FV/2023/06"});
  SeeBoxes(1);
  VatDeclSums old{};
  Walk([&] { AddSalesItemToDeclSums(&old, 0, 1, 0, 1.0); });
  boxes = BoxesSeen();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Stawka VAT 1. PODSTAWOWA   typ dostawy 3. EKSPORT"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Nr dokumentu: FV/2023/06"), std::string::npos) << boxes[0];
}

TEST_F(SalesSums, RowsThatAddNothingOrOnlyTheirTotals) {
  OpenSales();
  struct Case {
    const char* what;
    SalesDoc doc;
    SalesPos pos;
    std::string boxes;  // the boxes that are not zero, each family alike
  };
  // Boxes are listed in the order of their names, as they come from a std::map, so the expected
  // texts must be sorted the same way. lastRate appears even for the pro forma, because the rate
  // is recorded for a row that adds nothing else.
  const Case cases[] = {
      {"a pro forma adds nothing", {.tyv = 6, .pre = "PF"}, {.vat = 1, .wne = 500, .wav = 115, .wab = 615},
       "lastRate 1\n"},
      {"a BR without rate adds its totals and the gross without rate",
       {.tyv = 5, .pre = "BR"},
       {.vat = 6, .wne = 99, .wav = 0, .wab = 99},
       "grossTotal 99\nlastRate 1\nnetTotal 99\nnoRateSalesGross 99\nrowsGross 99\nrowsNet 99\n"},
      {"an OSS row touches only the rate, the OSS gross and its pair (not converted)",
       {.tyv = 1},
       {.vat = 2, .stm = '4', .wne = 100, .wav = 20, .wab = 120, .kva = 4.3},
       "lastRate 4.3\noss2Net 100\noss2Vat 20\nossGross 120\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddDoc(c.doc);
    AddPos(c.pos);
    // Without a walk nothing keeps the two tables in step, so both are put by hand on the records
    // just added before either routine is called.
    ASSERT_EQ(d4go(SalesItemsBinding.table, d4reccount(SalesItemsBinding.table)), 0);
    ASSERT_EQ(d4go(SalesBinding.table, d4reccount(SalesBinding.table)), 0);
    VatDeclSums bySupply{}, decl{};
    AddSalesItemToVatSums(&bySupply, 0, 0, 1.0);
    EXPECT_EQ(vattest::NonZero(vattest::Boxes(bySupply)), c.boxes);
    // The OSS row is left out here because the declaration family counts it in the ordinary boxes
    // of its kind, so the expected text would not hold.
    if (c.pos.stm != '4') {
      AddSalesItemToDeclSums(&decl, 0, 1, 0, 1.0);
      EXPECT_EQ(vattest::NonZero(vattest::Boxes(decl)), c.boxes);
    }
  }
}

TEST_F(SalesSums, AnOssCorrectionMovesTheGrossByWhatItMovesThePairs) {
  OpenSales();
  AddDoc({.tyv = 3, .tym = 1, .pre = "FK"});
  // Rate code 1 to 3: 50 + 10 before, 50 + 5 after.
  AddPos({.vat = 1, .stm = '4', .wne = 50, .wav = 10, .kvat = 3, .kwne = 50, .kwav = 5, .krv = -5});
  // The same code: a difference of -10 and -2.
  AddPos({.vat = 1, .stm = '4', .wne = 50, .wav = 10, .kvat = 1, .kwne = 40, .kwav = 8, .krn = -10, .krv = -2});
  VatDeclSums sums{};
  Walk([&] { AddSalesItemToVatSums(&sums, 0, 0, 1.0); });
  // Both rows meet in code 1: the first takes out its old 50 and 10, the second adds its
  // differences of -10 and -2, which gives -60 and -12.
  EXPECT_DOUBLE_EQ(sums.oss1Net, -60);
  EXPECT_DOUBLE_EQ(sums.oss1Vat, -12);
  EXPECT_DOUBLE_EQ(sums.oss3Net, 50);
  EXPECT_DOUBLE_EQ(sums.oss3Vat, 5);
  // The first row moves the gross from 60 to 55 and the second by -12, so -5 - 12 = -17. The check
  // after it holds the rule: the gross equals the sum of the four pairs.
  EXPECT_DOUBLE_EQ(sums.ossGross, -17);
  EXPECT_DOUBLE_EQ(sums.ossGross, sums.oss1Net + sums.oss1Vat + sums.oss2Net + sums.oss2Vat + sums.oss3Net +
                                      sums.oss3Vat + sums.oss4Net + sums.oss4Vat);
}

TEST_F(SalesSums, ConversionRoundsEachRowToGrosze) {
  OpenSales();
  AddDoc({.tyv = 1});
  // 0.05 * 4.3 = 0.215 and 0.03 * 4.3 = 0.129: each row rounded on its own.
  AddPos({.vat = 1, .wne = 0.05, .wav = 0.01, .wab = 0.06, .kva = 4.3});
  AddPos({.vat = 1, .wne = 0.05, .wav = 0.03, .wab = 0.08, .kva = 4.3});
  VatDeclSums converted{}, own{};
  // Both sums are fed in the same step of one walk, so they see the same rows and differ only in
  // the noConversion argument.
  Walk([&] {
    AddSalesItemToDeclSums(&converted, 0, 1, 0, 1.0);
    AddSalesItemToDeclSums(&own, 1, 1, 0, 1.0);
  });
  EXPECT_DOUBLE_EQ(converted.basicNet, 0.44);   // 0.22 + 0.22, not 0.43
  EXPECT_DOUBLE_EQ(converted.basicVat, 0.17);   // 0.04 + 0.13
  EXPECT_DOUBLE_EQ(own.basicNet, 0.10);
  EXPECT_DOUBLE_EQ(own.basicVat, 0.04);
  // The rate is recorded even when the amounts are left in their own currency.
  EXPECT_DOUBLE_EQ(own.lastRate, 4.3);
}

TEST_F(SalesSums, TheSecondHandleCountsByItsOwnRules) {
  // Register 2 on the second handle.
  ASSERT_EQ(OpenSalesTable(year, 0, 4), 0);
  ASSERT_EQ(OpenSalesItemsTable(year, 0, 4), 0);
  struct Case {
    const char* what;
    SalesDoc doc;
    SalesPos pos;
    double declBasicNet, declBasicNetAll, sumsBasicNet, netTotal;
  };
  // The four numbers are the counted net and the "All" net of the declaration family, the net by
  // supply type, and the net total that both families share. The RK gives its full 40 rather than
  // the difference of -10, and the FK of a ZP gives 12 - 10 = 2.
  const Case cases[] = {
      {"an advance invoice counts in the declaration family", {.tyv = 9, .pre = "FP"},
       {.vat = 1, .wne = 50, .wav = 11.5, .wab = 61.5}, 50, 50, 0, 50},
      {"a document to a receipt is not counted", {.tyv = 1, .sdr = '3'},
       {.vat = 1, .wne = 20, .wav = 4.6, .wab = 24.6}, 0, 20, 20, 20},
      {"no kind is passed over", {.tyv = 6, .pre = "PF"}, {.vat = 1, .wne = 30, .wav = 6.9, .wab = 36.9}, 30, 30, 30,
       30},
      {"an RK is no correction here", {.tyv = 4, .pre = "RK"},
       {.vat = 1, .wne = 40, .wav = 9.2, .wab = 49.2, .kvat = 1, .kwne = 30, .kwav = 6.9, .krn = -10, .krv = -2.3},
       40, 40, 40, 40},
      {"an FK of a ZP is counted only in the declaration family", {.tyv = 3, .tym = 10, .pre = "FK"},
       {.vat = 1, .wne = 10, .wav = 2.3, .kvat = 1, .kwne = 12, .kwav = 2.76, .krn = 2, .krv = 0.46}, 2, 2, 0, 2},
      {"rows are converted without a multiplier", {.tyv = 1},
       {.vat = 1, .wne = 10, .wav = 2.3, .wab = 12.3, .kva = 4.3}, 43, 43, 43, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddDoc(c.doc, &SecondSalesBinding);
    AddPos(c.pos, &SecondSalesItemsBinding);
    // Both second tables have to stand on the new records, as the routines take the document and
    // the position from wherever these are.
    ASSERT_EQ(d4go(SecondSalesItemsBinding.table, d4reccount(SecondSalesItemsBinding.table)), 0);
    ASSERT_EQ(d4go(SecondSalesBinding.table, d4reccount(SecondSalesBinding.table)), 0);
    VatDeclSums decl{}, bySupply{};
    AddSecondSalesItemToDeclSums(&decl, 0);
    AddSecondSalesItemToVatSums(&bySupply);
    EXPECT_DOUBLE_EQ(decl.basicNet, c.declBasicNet);
    EXPECT_DOUBLE_EQ(decl.basicNetAll, c.declBasicNetAll);
    EXPECT_DOUBLE_EQ(bySupply.basicNet, c.sumsBasicNet);
    EXPECT_DOUBLE_EQ(decl.netTotal, c.netTotal);
    EXPECT_DOUBLE_EQ(bySupply.netTotal, c.netTotal);
  }
  // None of the cases pairs a rate with a supply type that calls for a warning, so a box here
  // would be a false one.
  EXPECT_TRUE(BoxesSeen().empty());

  // Its warning names only the document.
  AddDoc({.tyv = 1, .pre = "FW", .nrv = 12, .pos = "A"}, &SecondSalesBinding);
  AddPos({.vat = 5, .stm = '1', .wne = 10, .wab = 10, .re1 = "nie ten"}, &SecondSalesItemsBinding);
  SeeBoxes(1);
  VatDeclSums sums{};
  AddSecondSalesItemToDeclSums(&sums, 0);
  std::vector<std::string> boxes = BoxesSeen();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Stawka VAT nieodpowiednia dla typu dostawy !"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Nr dokumentu: FW/12/A"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find("typ dostawy"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find("nie ten"), std::string::npos) << boxes[0];
  // The warning does not hold the row back: its net still reaches the domestic zero-rate box.
  EXPECT_DOUBLE_EQ(sums.zeroDomesticNet, 10);
}

// Needs no tables, as the amounts and codes come in as arguments. This makes it the place to see
// which boxes a pair of kind and supply type fills.
TEST_F(SalesSums, AccumulateVatRowFilesByKindAndSupplyType) {
  struct Case {
    int kind, supply, inStructure;
    std::string counted;  // boxes of a counted row (net 10, VAT 2)
  };
  // Some rows fill more than one group: tax-free sales count among the domestic zero rate too, and
  // EU services among sales outside the country. The tax of 2 is passed in every case but shows
  // only for kinds 1, 8 and 12. An empty text means that the pair is filed nowhere.
  const Case cases[] = {
      {1, 3, 0, "basicNet 10\nbasicNetAll 10\nbasicVat 2\nbasicVatAll 2\n"},
      {8, 1, 0, "reduced2Net 10\nreduced2NetAll 10\nreduced2Vat 2\nreduced2VatAll 2\n"},
      {12, 1, 0, "taxiNet 10\ntaxiNetAll 10\ntaxiVat 2\ntaxiVatAll 2\n"},
      {3, 7, 0, "wdtAll 10\nwdtNet 10\n"},
      {3, 8, 0, "taxFreeAll 10\ntaxFreeNet 10\nzeroDomesticAll 10\nzeroDomesticNet 10\n"},
      {3, 9, 0, "outsideCountryAll 10\noutsideCountryNet 10\noutsideCountryOtherAll 10\n"},
      {3, 4, 0, ""},
      {4, 1, 1, "exemptAll 10\nexemptInStructureNet 10\nexemptNet 10\n"},
      {4, 2, 1, "exemptInStructureNet 10\n"},
      {7, 5, 0, "euServicesAll 10\neuServicesNet 10\noutsideCountryAll 10\noutsideCountryNet 10\n"},
      {7, 6, 0, "outsideCountryAll 10\noutsideCountryNet 10\noutsideCountryOtherAll 10\n"},
      {7, 1, 0, ""},
      {5, 3, 0, ""},
      {9, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " supply " + std::to_string(c.supply));
    VatDeclSums counted{}, uncounted{};
    AccumulateVatRow(&counted, c.kind, 10, 2, c.supply, c.inStructure, 1);
    AccumulateVatRow(&uncounted, c.kind, 10, 2, c.supply, c.inStructure, 0);
    EXPECT_EQ(vattest::NonZero(vattest::Boxes(counted)), c.counted);
    // Not counted: only the "All" boxes.
    std::string all;
    // The expected text for the uncounted row is drawn from the counted one by keeping the names
    // that end in "All"; the space in the search text ties the match to the end of the name. For
    // kind 1 that leaves basicNetAll 10 and basicVatAll 2. getline drops the line end, so it is
    // put back.
    std::istringstream lines(c.counted);
    for (std::string line; std::getline(lines, line);)
      if (line.find("All ") != std::string::npos) all += line + "\n";
    EXPECT_EQ(vattest::NonZero(vattest::Boxes(uncounted)), all);
  }
}

}  // namespace
