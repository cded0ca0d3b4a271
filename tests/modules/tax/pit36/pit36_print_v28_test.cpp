// The printed PIT-36 of 2017 to 2020 and the PIT-36S of 2018: the form row
// the variant table gives each year, every page's slots on the template
// lines that name their boxes on both forms, the stored return's amounts
// in each year's widths, the spouse's boxes by the year's rules, the PIT/D
// form read from its own field, the PIT-36S name of 2018, and the whole
// print through the options dialog into the print file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "env/print/page_file.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/print/pit36_print_v28.h"
#include "tests/modules/tax/pit36/pit36_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit36test::FilledPage;
using pit36test::FillPage;

class Pit36PrintV28 : public pit36test::Pit36PrintRun {
 protected:
  // The stored return of the e-declaration's fixture, of the year (a new
  // row of the shared tables under a link number of its own).
  void Return(int year, const char* kind = "2") {
    const long rec = ++returns_;
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(rec);
    Put(kPit36Return, "TYP", kind);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "F01", "Kowalski");
    Put(kPit36Return, "E01", "Jan");
    Put(kPit36Return, "D01", "85010112345");
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A11", "3");
    Put(kPit36Return, "O35", 57000.0);
    Put(kPit36Return, "N01", 57000);
    Put(kPit36Return, "O38", 9164.88);
    Put(kPit36Return, "O42", 9164.88);
    Put(kPit36Return, "N02", 9165);
    Put(kPit36Return, "O53", 4500.0);
    Put(kPit36Return, "O54", 4665.0);
    Write(kPit36Return);
    AddRow(kPit36Amounts, rec);
    Put(kPit36Amounts, "O01", 60000.0);
    Put(kPit36Amounts, "O02", 3000.0);
    Put(kPit36Amounts, "O03", 57000.0);
    Put(kPit36Amounts, "O05", 4500.0);
    Put(kPit36Amounts, "O40", 60000.0);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, rec);
    AddRow(kPit36Supplement, rec);
    GoToReturn(rec);
    ASSERT_GE(PositionPit36Return(), 0);
  }
  long returns_ = 0;
};

struct FormCase {
  const AnnualPrintForm* form;
  int year;
  const char* kind;
  int pages;
  const char* variant;  // the footer's variant of pages 1 and 4
  const char* early;    // of pages 2 and 3
  int (*print)(int);    // the print of the list of the year
  const AnnualPrintForm& (*chooser)();
};
const FormCase kForms[] = {
    {&kPit36PrintV28, 2020, "2", 9, "28", "28", PrintPit36FormV28, Pit36PrintFormOfReturnV28},
    {&kPit36PrintV27, 2019, "2", 8, "27", "27", PrintPit36FormV28, Pit36PrintFormOfReturnV28},
    {&kPit36PrintV26, 2018, "2", 7, "26", "26", PrintPit36FormV28, Pit36PrintFormOfReturnV28},
    {&kPit36SPrintV26, 2018, "5", 7, "26", "26", PrintPit36FormV28, Pit36PrintFormOfReturnV28},
    {&kPit36PrintV25, 2017, "2", 6, "25", "25", PrintPit36FormV28, Pit36PrintFormOfReturnV28},
    {&kPit36PrintV23, 2016, "2", 6, "23", "23", PrintPit36FormV19To25, Pit36PrintFormOfReturnV19To25},
    {&kPit36PrintV22, 2015, "2", 6, "22", "22", PrintPit36FormV19To25, Pit36PrintFormOfReturnV19To25},
    {&kPit36PrintV20, 2014, "2", 6, "20", "20", PrintPit36FormV19To25, Pit36PrintFormOfReturnV19To25},
    {&kPit36PrintV19, 2013, "2", 6, "19", "19", PrintPit36FormV19To25, Pit36PrintFormOfReturnV19To25},
};

// The variant table names each year's form; the return's kind and year
// choose it.  Every page carries its footer, and each slot a page writes
// has its place on both forms, on a line of the drawn template that names
// its box.
TEST_F(Pit36PrintV28, EachYearsRowPrintsItsPagesWithTheBoxesOfTheirTemplates) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(std::to_string(c.year) + c.kind);
    const Pit36Variant* v = FindPit36Variant(*c.kind == '5' ? kPit36SForm : kPit36Form, c.year);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->print, c.form);
    ASSERT_NE(v->units, nullptr);
    EXPECT_EQ(v->units->print, c.print);
    Return(c.year, c.kind);
    EXPECT_EQ(&c.chooser(), c.form);
    EXPECT_EQ(c.form->pageCount, c.pages);
    EXPECT_STREQ(c.form->title, *c.kind == '5' ? "PIT-36S" : "PIT-36");
    for (int page = 1; page <= c.pages; ++page) {
      SCOPED_TRACE(page);
      const FilledPage p = FillPage(*c.form, page);
      const FilledPage pre = FillPage(*c.form, page, true);
      const std::string footer = std::string("QUILLANER   PIT-36 (") + (page == 2 || page == 3 ? c.early : c.variant) +
                                 ")  " + std::to_string(page) + "/" + std::to_string(c.pages);
      if (!(*c.kind == '5' && page == 1)) {
        EXPECT_EQ(p.TextAt(62, 100, static_cast<int>(footer.size())), footer);
      }
      const AnnualPrintPage& rows = c.form->layout[page - 1];
      for (int r = 0; r < rows.count; ++r)
        for (int i = 0; i < rows.slots[r].count; ++i) {
          const int slot = rows.slots[r].slot + i;
          ASSERT_NE(p.RowOf(slot), 0) << slot;
          ASSERT_NE(pre.RowOf(slot), 0) << slot;
          const std::string label = std::to_string(slot) + ".";
          const int row = p.RowOf(slot);
          EXPECT_TRUE(p.Line(row).find(label) != std::string::npos ||
                      (row > 1 && p.Line(row - 1).find(label) != std::string::npos))
              << slot;
        }
    }
  }
  // A return of a year before 2017 prints on the 2017 form, of a later year
  // on the 2020 form.
  Return(2016);
  EXPECT_EQ(&Pit36PrintFormOfReturnV28(), &kPit36PrintV25);
  EXPECT_EQ(&Pit36PrintFormOfReturnV19To25(), &kPit36PrintV23);
  Return(2017);
  EXPECT_EQ(&Pit36PrintFormOfReturnV19To25(), &kPit36PrintV25);
  Return(2021);
  EXPECT_EQ(&Pit36PrintFormOfReturnV28(), &kPit36PrintV28);
}

// The stored return's amounts at their boxes: 10 wide in 2019 and 2020, 11
// in 2017 and 2018 (pages 2 and 3 of 2018 10 wide on the pre-printed form).
TEST_F(Pit36PrintV28, TheAmountsPrintAtTheirBoxesInEachYearsWidth) {
  const struct {
    int year, page, slot;
    bool preprinted;
    const char* value;
  } cases[] = {
      {2020, 2, 67, false, "  60000.00"}, {2020, 2, 71, false, "      4500"}, {2020, 5, 253, false, "  57000.00"},
      {2020, 5, 256, false, "     57000"}, {2020, 5, 257, false, "   9164.88"}, {2020, 6, 261, false, "   9164.88"},
      {2020, 6, 270, false, "      9165"}, {2020, 6, 272, false, "   4665.00"}, {2020, 3, 120, false, "  60000.00"},
      {2019, 2, 63, false, "  60000.00"}, {2019, 4, 224, false, "     57000"}, {2019, 4, 225, false, "   9164.88"},
      {2019, 5, 238, false, "      9165"}, {2019, 5, 240, false, "   4665.00"}, {2019, 3, 116, false, "  60000.00"},
      {2018, 2, 43, false, "   60000.00"}, {2018, 2, 47, false, "    4500.00"}, {2018, 2, 43, true, "  60000.00"},
      {2018, 4, 201, false, "      57000"}, {2018, 4, 202, false, "    9164.88"}, {2018, 4, 202, true, "    9164.88"},
      {2018, 4, 215, false, "    9165.00"}, {2018, 5, 217, false, "    4665.00"},
      {2017, 2, 43, false, "   60000.00"}, {2017, 4, 190, false, "      57000"}, {2017, 4, 191, false, "    9164.88"},
      {2017, 4, 206, false, "    9165.00"}, {2017, 4, 208, false, "    4665.00"}, {2017, 4, 208, true, "    4665.00"},
      {2017, 1, 11, false, "Kowalski"},   {2018, 1, 11, false, "Kowalski"},    {2019, 1, 12, false, "Kowalski"},
  };
  int year = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.slot) + (c.preprinted ? " pre-printed" : ""));
    if (c.year != year) Return(year = c.year);
    const FilledPage p = FillPage(Pit36PrintFormOfReturnV28(), c.page, c.preprinted);
    EXPECT_EQ(p.At(c.slot, static_cast<int>(std::string(c.value).size())), c.value);
  }
}

// 2018: the child relief's taxpayer and joint boxes and the advances'
// totals print on every return, the spouse's relief boxes only with the
// spouse's part.  2020: the spouse's months VII to XII only with it.  2017
// and 2018 print the spouse's identification whatever the manner, 2019
// and 2020 only with the spouse's part.  The PIT-36S has no child relief
// and no spouse: it prints the advances' totals alone.
TEST_F(Pit36PrintV28, TheSpousesBoxesFollowEachYearsRule) {
  const struct {
    int year;
    const char* kind;
    const char* manner;
    bool childBoxes, spouseMonths, spouseName, advances;
  } cases[] = {
      {2018, "2", "1", true, false, true, true}, {2018, "2", "2", true, true, true, true},
      {2020, "2", "1", false, false, false, false}, {2020, "2", "2", false, true, true, false},
      {2017, "2", "1", false, false, true, false}, {2019, "2", "1", false, false, false, false},
      {2018, "5", "1", false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + c.kind + c.manner);
    Return(c.year, c.kind);
    Set(kPit36Return, "A01", c.manner);
    Set(kPit36Return, "F05", "Kowalska");
    for (int n = 107; n <= 111; ++n) Set(kPit36Amounts, ("O" + std::to_string(n)).c_str(), 100.0 + n);
    Set(kPit36Return, "N03", 4500);
    Set(kPit36Continuation, "N222", 300);
    for (int n = 67; n <= 72; ++n) Set(kPit36Amounts, ("N" + std::to_string(n)).c_str(), 700);
    for (int n = 176; n <= 197; ++n) Set(kPit36Continuation, ("N" + std::to_string(n)).c_str(), 800);
    const AnnualPrintForm& form = Pit36PrintFormOfReturnV28();
    const FilledPage p1 = FillPage(form, 1);
    EXPECT_EQ(p1.At(24, 8) == "Kowalska", c.spouseName) << p1.At(24, 8);
    if (c.year == 2018) {
      const FilledPage p5 = FillPage(form, 5);
      if (c.childBoxes) {
        EXPECT_EQ(p5.At(323, 11), "     207.00");
        EXPECT_EQ(p5.At(325, 11), "     209.00");
        EXPECT_EQ(p5.At(327, 11), "     211.00");
      } else {
        for (int slot : {323, 325, 327}) EXPECT_TRUE(p5.Blank(slot, 9)) << slot;
      }
      EXPECT_EQ(p5.At(328, 9) == "     4500", c.advances) << p5.At(328, 9);
      EXPECT_EQ(p5.At(329, 9) == "      300", c.advances) << p5.At(329, 9);
      EXPECT_EQ(p5.At(324, 11) == "     208.00", c.spouseMonths);
      EXPECT_EQ(p5.At(295, 9) == "      700", c.spouseMonths);
    }
    if (c.year == 2020) {
      const FilledPage p7 = FillPage(form, 7);
      for (int slot : {350, 355}) EXPECT_EQ(p7.At(slot, 9) == "      700", c.spouseMonths) << slot;
      for (int slot : {356, 377}) EXPECT_EQ(p7.At(slot, 9) == "      800", c.spouseMonths) << slot;
    }
  }
}

// Who attaches the PIT/D (A11) and the form it is attached to (A12; a
// return stored with A12 blank keeps the form in A11).  2017 prints both
// whatever A11 holds; 2018 the form only when someone attaches the PIT/D.
TEST_F(Pit36PrintV28, ThePitDFormIsReadFromItsOwnField) {
  const struct {
    int year;
    const char* who;
    const char* form;
    std::vector<int> marked;
  } cases[] = {
      {2017, "2", "3", {369, 371}}, {2017, "1", "2", {343, 370}}, {2017, "2", " ", {369, 370}},
      {2018, "1", "2", {433, 463}}, {2018, "2", "1", {462, 434}}, {2018, "3", "1", {}},
      {2020, "2", "3", {517, 519}}, {2019, "1", "1", {461, 462}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.who + c.form);
    Return(c.year);
    Set(kPit36Return, "A11", c.who);
    Set(kPit36Return, "A12", c.form);
    const AnnualPrintForm& form = Pit36PrintFormOfReturnV28();
    const FilledPage p = FillPage(form, form.pageCount == 9 ? 9 : form.pageCount == 8 ? 7 : form.pageCount);
    const std::vector<int> squares = c.year == 2017   ? std::vector<int>{343, 369, 344, 370, 371}
                                     : c.year == 2018 ? std::vector<int>{433, 462, 434, 463, 464}
                                     : c.year == 2019 ? std::vector<int>{461, 482, 462, 483, 484}
                                                      : std::vector<int>{494, 517, 495, 518, 519};
    for (int slot : squares) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), slot) != c.marked.end();
      EXPECT_EQ(p.At(slot, 1), marked ? "X" : " ") << slot;
    }
  }
}

// The spouse who files the PIT/D: H02 and H03 joined over the two lines of
// its box, within the page on both forms of every year (the drawn form's
// box stands at column 40 of 129).
TEST_F(Pit36PrintV28, TheSpouseWithThePitDFitsItsBox) {
  // 2019 writes H02 and H03 on two rows of their own.
  const std::string joined = "85010112345 NOWAK ANNA US WARSZAWA", spouse = "85010112345 NOWAK ANNA";
  for (int year = 2013; year <= 2020; ++year) {
    for (bool preprinted : {false, true}) {
      SCOPED_TRACE(std::to_string(year) + (preprinted ? " pre-printed" : " drawn"));
      Return(year);
      Set(kPit36Return, "A11", "2");
      Set(kPit36Return, "A12", "3");
      Set(kPit36Return, "H02", "85010112345 NOWAK ANNA");
      Set(kPit36Return, "H03", "US WARSZAWA");
      const AnnualPrintForm& form = year <= 2016 ? Pit36PrintFormOfReturnV19To25() : Pit36PrintFormOfReturnV28();
      int found = 0;
      for (int page = 1; page <= form.pageCount; ++page) {
        const FilledPage p = FillPage(form, page, preprinted);
        const std::string values(p.values.begin(), p.values.end());
        found += values.find(year == 2019 ? spouse : joined) != std::string::npos;
      }
      EXPECT_EQ(found, 1);
    }
  }
}

// The 2018 PIT-36S: "PIT-36S" over the form's name and the footer's of
// page 1 on the drawn form, the other pages as the template has them; the
// pre-printed sheet serves both forms, so the name that does not apply is
// struck out.  Its own boxes are written and the PIT-36's left.
TEST_F(Pit36PrintV28, The2018Pit36SNamesItsForm) {
  Return(2018, "5");
  Set(kPit36Continuation, "A18", "T");
  Set(kPit36Return, "L05", 2014);
  Set(kPit36Continuation, "O129", 321.5);
  Set(kPit36Return, "H05", "Jan Kowalski");
  FilledPage p1 = FillPage(kPit36SPrintV26, 1);
  EXPECT_EQ(p1.TextAt(6, 4, 7), "PIT-36S");
  EXPECT_EQ(p1.TextAt(62, 111, 7), "PIT-36S");
  EXPECT_EQ(FillPage(kPit36SPrintV26, 2).TextAt(62, 112, 6), "PIT-36");
  EXPECT_EQ(FillPage(kPit36SPrintV26, 1, true).TextAt(4, 0, 5), "-----");
  const FilledPage p2 = FillPage(kPit36SPrintV26, 2);
  EXPECT_EQ(p2.At(459, 1), "X");
  EXPECT_EQ(p2.At(461, 4), "2014");
  EXPECT_EQ(p2.At(43, 11), std::string(11, ' '));  // the PIT-36's employment row
  EXPECT_EQ(FillPage(kPit36SPrintV26, 3).At(164, 11), "     321.50");
  EXPECT_EQ(FillPage(kPit36SPrintV26, 7).At(440, 12), "Jan Kowalski");

  Return(2018);
  EXPECT_EQ(FillPage(kPit36PrintV26, 1).TextAt(6, 4, 7), "PIT-36 ");
  const FilledPage pre = FillPage(kPit36PrintV26, 1, true);
  EXPECT_EQ(pre.TextAt(4, 6, 7), "-------");
  EXPECT_EQ(pre.TextAt(4, 0, 5), "     ");
}

// The whole print of a 2017 return: the dialog refuses page 7, six pages
// reach the print file with their footers, the stored printout is kept
// under the return's key, and " Archiwum " prints it again.
TEST_F(Pit36PrintV28, A2017ReturnPrintsSixPagesAndKeepsThem) {
  Return(2017);
  uitest::Type("n");
  uitest::Type("n");
  uitest::Key(kKeyEnter);  // the first page 1
  uitest::Type("7");
  uitest::Key(kKeyEnter);
  uitest::Snap();          // the warning waits for a key
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyEsc);
  RunScreen([] { PrintPit36FormV28(0); });
  ASSERT_FALSE(uitest::Snapshots().empty()) << AllShots();
  EXPECT_TRUE(Has(uitest::Snapshots()[0], "Błąd numeru strony.")) << uitest::Snapshots()[0];
  EXPECT_TRUE(Printed().empty());

  PrintWith([] { return PrintPit36FormV28(0); }, 1, 6);
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 6u) << AllShots();
  for (int p = 1; p <= 6; ++p) {
    const std::string footer = "QUILLANER   PIT-36 (25)  " + std::to_string(p) + "/6";
    EXPECT_TRUE(Has(Row(pages[static_cast<std::size_t>(p - 1)], 63), footer)) << p;
  }
  EXPECT_TRUE(Has(pages[3], "9164.88"));
  const PrintoutKey key = AnnualPrintoutKey(kPit36PrintV25);
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 4);
  EXPECT_EQ(key.record, d4recno(AnnualReturnsBinding.table));
  EXPECT_EQ(key.year, 2017);
  ASSERT_EQ(PrintoutExists(&key), 1);
  ClearSpool();
  uitest::Key(kKeyF2, kAfterJob);  // the stored printout's preview prints
  RunScreen([] { ReprintPit36ArchiveV28(); });
  EXPECT_EQ(Pages(Printed()).size(), 6u) << AllShots();
}

// The forms of 2013 to 2016: the computed return of 2016 at its
// boxes, the templates the variants share with the variant's digits over
// their footers, the manner's and the purpose's squares, both balance boxes,
// the spouse's months whatever the manner, box 3 from the register's sent
// filing (none before 2014) and box 5 blank on the pre-printed form of 2014.
TEST_F(Pit36PrintV28, TheFormsOf2013To2016) {
  Return(2016);
  Set(kPit36Return, "O35", 116665.0);
  Set(kPit36Return, "N01", 116665);
  Set(kPit36Return, "O38", 24802.86);
  Set(kPit36Return, "O54", 4303.0);
  const AnnualPrintForm& form = Pit36PrintFormOfReturnV19To25();
  ASSERT_EQ(&form, &kPit36PrintV23);
  EXPECT_EQ(form.pages[0], TaxResource<352>);
  EXPECT_EQ(form.pages[1], TaxResource<353>);
  const FilledPage p4 = FillPage(form, 4);
  EXPECT_EQ(p4.At(191, 11), "   24802.86");
  EXPECT_EQ(p4.At(190, 11), "     116665");
  EXPECT_EQ(p4.At(208, 11), "    4303.00");
  EXPECT_TRUE(p4.Blank(209, 11));
  EXPECT_EQ(FillPage(form, 2).At(43, 11), "   60000.00");
  EXPECT_EQ(FillPage(form, 2).At(47, 11), "    4500.00");
  env->printZeroAmounts = 'T';
  EXPECT_EQ(FillPage(form, 4).At(209, 11), "       0.00");
  env->printZeroAmounts = 'N';
  // The manner's and the purpose's squares.
  const struct {
    const char *manner, *purpose;
    std::vector<int> marked;
  } squares[] = {{"1", "1", {6, 10}}, {"2", "1", {360, 10}}, {"3", "2", {361, 363}}, {"4", "2", {362, 363}}};
  for (const auto& c : squares) {
    SCOPED_TRACE(c.manner);
    Set(kPit36Return, "A01", c.manner);
    Set(kPit36Return, "A02", c.purpose);
    const FilledPage p1 = FillPage(form, 1);
    for (int slot : {6, 360, 361, 362, 10, 363})
      EXPECT_EQ(p1.At(slot, 1), std::find(c.marked.begin(), c.marked.end(), slot) != c.marked.end() ? "X" : " ")
          << slot;
  }
  // Box 3: the reference number of the sent filing of the year.
  AppendBlank(&EFilingRegisterBinding);
  f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 14);
  f4assign_long(Field(&EFilingRegisterBinding, "ROK"), 2016);
  f4assign(Field(&EFilingRegisterBinding, "NIP"), "85010112345");
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(Field(&EFilingRegisterBinding, "NRF"), "NR-2016-7");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, d4recno(EFilingRegisterBinding.table)), 0);
  d4flush(EFilingRegisterBinding.table);
  Set(kPit36Return, "A02", "1");
  EXPECT_EQ(FillPage(form, 1).At(3, 9), "NR-2016-7");

  // 2014: the shared templates carry "20"; the spouse's last advances in
  // 295-306 on an individual return; no year on the pre-printed form of
  // the working year 2014.  2013: no reference number.
  Return(2014);
  Set(kPit36Amounts, "N96", 900);
  const AnnualPrintForm& v20 = Pit36PrintFormOfReturnV19To25();
  ASSERT_EQ(&v20, &kPit36PrintV20);
  for (int page = 1; page <= 3; ++page) EXPECT_EQ(FillPage(v20, page).TextAt(62, 120, 2), "20") << page;
  EXPECT_EQ(FillPage(v20, 6).At(306, 9), "      900");
  EXPECT_EQ(FillPage(v20, 1).At(5, 4), "2014");
  EXPECT_EQ(FillPage(v20, 1, true).At(5, 4), "    ");
  Return(2015);
  for (int page = 1; page <= 2; ++page)
    EXPECT_EQ(FillPage(Pit36PrintFormOfReturnV19To25(), page).TextAt(62, 120, 2), "22") << page;
  Return(2013);
  AppendBlank(&EFilingRegisterBinding);
  f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 14);
  f4assign_long(Field(&EFilingRegisterBinding, "ROK"), 2013);
  f4assign(Field(&EFilingRegisterBinding, "NIP"), "85010112345");
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(Field(&EFilingRegisterBinding, "NRF"), "NR-2013-1");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, d4recno(EFilingRegisterBinding.table)), 0);
  d4flush(EFilingRegisterBinding.table);
  EXPECT_TRUE(FillPage(kPit36PrintV19, 1).Blank(3, 9));
  Set(kPit36Return, "N14", 123456);
  EXPECT_EQ(FillPage(kPit36PrintV19, 6).At(309, 11), "    1234.56");
}

// A 2016 correction prints its ORD-ZU in the form's variant 3, one of 2015
// in variant 2; a 2013 return prints six pages through the dialog.
TEST_F(Pit36PrintV28, TheOlderFormsPrintThroughTheDialog) {
  EXPECT_EQ(kPit36PrintV23.ordZuCode, 3);
  EXPECT_EQ(kPit36PrintV22.ordZuCode, 2);
  Return(2013);
  PrintWith([] { return PrintPit36FormV19To25(0); }, 1, 6);
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 6u) << AllShots();
  for (int p = 1; p <= 6; ++p)
    EXPECT_TRUE(Has(Row(pages[static_cast<std::size_t>(p - 1)], 63), "QUILLANER   PIT-36 (19)  " +
                                                                          std::to_string(p) + "/6"))
        << p;
}

}  // namespace
namespace QUIL_FILE_SCOPE {

using pit36test::FillPage;

class Pit36PrintOwnYear : public Pit36PrintV28 {
 protected:
  // A register row of the return's filings of `year`, version `version`.
  void Filed(int year, int version, const char* reference) {
    AppendBlank(&EFilingRegisterBinding);
    f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 14);
    f4assign_long(Field(&EFilingRegisterBinding, "ROK"), year);
    f4assign_long(Field(&EFilingRegisterBinding, "NRK"), version);
    f4assign_long(Field(&EFilingRegisterBinding, "CEL"), version ? 2 : 1);
    f4assign(Field(&EFilingRegisterBinding, "NIP"), "85010112345");
    f4assign(Field(&EFilingRegisterBinding, "WYS"), *reference ? "T" : "N");
    f4assign(Field(&EFilingRegisterBinding, "NRF"), reference);
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, d4recno(EFilingRegisterBinding.table)), 0);
    d4flush(EFilingRegisterBinding.table);
  }
};

// The forms of 2013 to 2015 print on the page 1 drawn for 2016: its title
// names the return's own year on the drawn form.  A correction's box 3 is
// the reference number of the filing it corrects (the last one sent), its
// own export not sent yet.
TEST_F(Pit36PrintOwnYear, EachYearsPrintNamesItsYearAndACorrectionTheFilingItCorrects) {
  for (int year : {2013, 2014, 2015, 2016}) {
    SCOPED_TRACE(year);
    Return(year);
    const FilledPage p1 = FillPage(Pit36PrintFormOfReturnV19To25(), 1);
    EXPECT_EQ(p1.TextAt(5, 75, 11), "W ROKU " + std::to_string(year));
  }
  Return(2014);
  Set(kPit36Return, "A02", "2");
  Filed(2014, 0, "NR-2014-1");
  Filed(2014, 1, "");
  EXPECT_EQ(FillPage(kPit36PrintV20, 1).At(3, 9), "NR-2014-1");
  // The whole correction printed: its form, then the ORD-ZU that has no
  // reasons to print.
  uitest::Type("n");  // zero amounts
  uitest::Type("n");  // the drawn form
  uitest::Type("1");
  uitest::Key(kKeyEnter);
  uitest::Type("1");
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyF2);
  uitest::Key(kKeyF2, kAfterJob);
  uitest::Key(kKeyEnter, kAfterJob);  // "Brak danych dla wydruku ORD-ZU."
  RunScreen([] { PrintPit36FormV19To25(0); });
  const std::string printed = Printed();
  ASSERT_EQ(Pages(printed).size(), 1u) << AllShots();
  EXPECT_TRUE(Has(printed, "W ROKU 2014")) << printed;
  EXPECT_TRUE(Has(printed, "NR-2014-1")) << printed;
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", "pit36_v20_correction_page1.txt", printed);
}

// The PIT-36S of 2018 prints the taxpayer's advances paid on page 5 (328,
// 329) as the PIT-36 does.
TEST_F(Pit36PrintOwnYear, The2018Pit36SPrintsItsAdvancesPaid) {
  Return(2018, "5");
  Set(kPit36Return, "N03", 4500);
  Set(kPit36Continuation, "N222", 300);
  PrintWith([] { return PrintPit36FormV28(0); }, 5, 5);
  const std::string printed = Printed();
  ASSERT_EQ(Pages(printed).size(), 1u) << AllShots();
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", "pit36s_2018_page5.txt", printed);
  EXPECT_TRUE(Has(printed, "328.")) << printed;
}

}  // namespace
