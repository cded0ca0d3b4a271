// The printed PIT-28 (26) filled in memory over its slot table 2130: the
// caption of box 1 by the identifier, the boxes of the computed fixture at
// their slots, the months left blank with the exemption from all revenue
// while the lump sum paid, to pay and overpaid still print, and the ten
// footers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_list.h"
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Snapshots;

struct FilledPage {
  int width = 129;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  std::string At(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
  // The same place one line lower.
  std::string Below(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    return std::string(values.data() + row * width + col, static_cast<std::size_t>(length));
  }
  bool Blank(int slot, int length) const { return At(slot, length) == std::string(static_cast<std::size_t>(length), ' '); }
  std::string TextAt(int row, int col, int length) const {
    return quiltest::Utf8(std::string(text.data() + row * width + col, static_cast<std::size_t>(length)).c_str());
  }
};

// Page `page` of the form filled over its template (or, pre-printed, over
// a blank page 79 wide) with the slot table of the kind of paper.
FilledPage FillForm(const AnnualPrintForm& form, int page, bool preprinted = false) {
  FilledPage p;
  p.width = preprinted ? form.blankWidth : form.drawnWidth;
  p.text.assign(static_cast<std::size_t>(p.width * 63), ' ');
  p.values = p.text;
  const int bytes = 2 * form.slotCount;
  p.slots.assign(static_cast<std::size_t>(bytes), 0);
  EnvLoadBinResource(p.slots.data(), bytes, preprinted ? form.slotsPrePrinted : form.slots);
  if (!preprinted) EnvLoadBinResource(p.text.data(), p.width * 63, form.pages[page - 1]);
  DeklCtx = DeklPage{p.values.data(), p.slots.data(), static_cast<uint32_t>(p.width), 63, 0,
                     static_cast<uint32_t>(bytes)};
  FillAnnualPage(form, page, preprinted, p.width, p.text.data());
  DeklCtx = DeklPage{};
  return p;
}

class Pit28Print : public pit28test::Pit28Return {
 protected:
  void SetUp() override {
    Pit28Return::SetUp();
    env->printZeroAmounts = 'N';
    OpenReturn(2023);
    Put({{"L01", "2023"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E03", "JAN"}, {"A03", "3"},
         {"O03", "200000"}, {"O47", "12000"}, {"N.O84", "8000"}, {"N14", "15000"}, {"N17", "700"}, {"N29", "800"},
         {"O70", "1234.56"}});
    RunScreen([] { ComputePit28V26(); });
    ComputePit28RateRevenues();
  }
  FilledPage Fill(int page) { return FillForm(kPit28PrintV26, page); }
};

TEST_F(Pit28Print, TheFixtureAtItsSlotsAndTheFooters) {
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const std::string footer = "PIT-28 (26)  " + std::to_string(page) + "/10";
    EXPECT_EQ(Fill(page).TextAt(62, 108, static_cast<int>(footer.size())), footer);
  }
  const FilledPage p1 = Fill(1), p2 = Fill(2), p8 = Fill(8);
  EXPECT_EQ(p1.TextAt(1, 4, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(p1.At(1, 10), "1234563218");
  EXPECT_EQ(p1.At(7, 8), "KOWALSKI");
  EXPECT_TRUE(p1.Blank(2, 10));  // no sent file
  EXPECT_EQ(p2.At(27, 11), "  200000.00");
  EXPECT_EQ(p2.At(54, 11), "  200000.00");
  EXPECT_EQ(p8.At(231, 12), "       15300");
  EXPECT_EQ(p8.At(236, 12), "         300");
  EXPECT_EQ(p8.At(238, 12), "         700");
  EXPECT_EQ(p8.At(249, 12), "         800");
  EXPECT_EQ(p8.At(250, 12), "     1234.56");
  // A PESEL names itself.
  Put({{"D01", "80010112345"}});
  EXPECT_EQ(Fill(1).TextAt(1, 4, 21), "Numer PESEL podatnika");
}

// The exemption from all revenue (A03 '1') leaves the months blank; paid,
// to pay and overpaid still print, as the window and the file keep them.
TEST_F(Pit28Print, TheExemptionFromAllRevenueBlanksOnlyTheMonths) {
  Put({{"A03", "1"}});
  const FilledPage p8 = Fill(8);
  for (int box = 238; box <= 249; ++box) EXPECT_TRUE(p8.Blank(box, 12)) << box;
  EXPECT_EQ(p8.At(235, 12), "       15000");
  EXPECT_EQ(p8.At(236, 12), "         300");
  EXPECT_EQ(p8.At(250, 12), "     1234.56");
}

// The whole print on the headless console: ten pages into the print file
// as the golden file has them, kept as the stored printout (6, 1, record,
// 0, 2023), which the list's " Archiwum " prints again.
// The print on the headless console into the data root's spool folder,
// the taxpayer table open for the stored printouts.
template <class Base>
class WithSpool : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", this->dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    Base::TearDown();
  }
  std::string Printed() { return printtest::SpoolText(this->dir->file("spool")); }
};
class Pit28PrintJob : public WithSpool<Pit28Print> {};

TEST_F(Pit28PrintJob, TenPagesIntoThePrintFileAndTheStoredPrintout) {
  constexpr int kAfterJob = 100;
  uitest::Key(kKeyF2);
  uitest::Key(kKeyF2, kAfterJob);
  int rc = -9;
  RunScreen([&] { rc = PrintPit28FormV26(0); });
  EXPECT_EQ(rc, 0) << AllShots();
  const std::string printed = Printed();
  ASSERT_FALSE(printed.empty()) << AllShots();
  EXPECT_EQ(printtest::FormFeedPages(printed).size(), 10u);
  printtest::ExpectGoldenIn("tests/modules/tax/pit28/golden", "pit28_v26.txt", printed);
  const PrintoutKey key{6, 1, d4recno(AnnualReturnsBinding.table), 0, 2023};
  ASSERT_TRUE(PrintoutExists(&key));
  std::filesystem::remove_all(dir->file("spool"));
  uitest::Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPit28Archive(); });
  EXPECT_EQ(Printed(), printed);
}


// The printed PIT-28 of the years up to 2021 filled in memory: the boxes
// of a stored return at the slots of its year's form, with the form's
// conditions.
class Pit28PrintOlder : public pit28test::Pit28Return {
 protected:
  void SetUp() override {
    Pit28Return::SetUp();
    env->printZeroAmounts = 'N';
  }
};

// 2021: the identifier's caption, the purpose's squares, the lump sum due
// and to pay, and the boxes each answer leaves empty.
TEST_F(Pit28PrintOlder, The2021FormShowsWhatItsAnswersAllow) {
  OpenReturn(2021);
  const std::string account = "PL61109010140000071219812874ABCDEFGHIJKL";  // 40 characters
  Put({{"L01", "2021"}, {"D01", "1234563218"}, {"F01", "NOWAK"}, {"E03", "ANNA"}, {"A03", "3"}, {"A05", "3"},
       {"A06", "1"}, {"H02", "NOWAK JAN 1234563218"}, {"H03", "US KRAKÓW"}, {"O01", "60000"}, {"M02", "33.33"},
       {"N12", "10000"}, {"N14", "8800"}, {"N15", "1200"}, {"N17", "800"}, {"N29", "800"}, {"L02", "0"},
       {"N13", "700"}, {"N.O88", "12.30"}, {"H05", account}, {"B02", "PLNX"}, {"K01", "1"}, {"DA1", "19800101"}});
  for (int page = 1; page <= 7; ++page) {
    SCOPED_TRACE(page);
    const std::string footer = "PIT-28 (24)  " + std::to_string(page) + "/7";
    EXPECT_EQ(FillForm(kPit28PrintV24, page).TextAt(62, 129 - static_cast<int>(footer.size()),
                                                     static_cast<int>(footer.size())), footer);
  }
  FilledPage p1 = FillForm(kPit28PrintV24, 1), p6 = FillForm(kPit28PrintV24, 6),
             p7 = FillForm(kPit28PrintV24, 7);
  EXPECT_EQ(p1.TextAt(1, 4, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(p1.At(1, 10), "1234563218");
  EXPECT_EQ(p1.At(6, 1), "X");
  for (int box : {240, 241, 242}) EXPECT_TRUE(p1.Blank(box, 1)) << box;
  EXPECT_EQ(p1.At(19, 10), "  60000.00");
  EXPECT_NE(p1.At(9, 20).find("1980"), std::string::npos) << p1.At(9, 20);
  EXPECT_EQ(p1.At(61, 6), " 33.33");
  EXPECT_EQ(p6.At(194, 12), "       10000");
  EXPECT_EQ(p6.At(199, 12), "        1200");
  EXPECT_EQ(p6.At(201, 10), "       800");
  EXPECT_EQ(p6.At(244, 1), "X");
  EXPECT_TRUE(p6.Blank(195, 4));  // L02 0: the year and its 20 % stay empty
  EXPECT_TRUE(p6.Blank(196, 12));
  EXPECT_EQ(p7.At(213, 12), "         800");
  EXPECT_EQ(p7.At(215, 12), "       12.30");
  EXPECT_EQ(p7.At(219, 2), " 1");
  EXPECT_EQ(p7.At(232, 34), account.substr(0, 34));
  EXPECT_EQ(p7.At(232, 40).substr(34), "      ");
  EXPECT_EQ(p7.At(233, 4), "PLN ");
  // A05 '3': no spouse's PIT/D, whatever A06, H02 and H03 hold.
  for (int box : {224, 245, 225, 246, 247}) EXPECT_TRUE(p7.Blank(box, 1)) << box;
  EXPECT_TRUE(p7.Blank(226, 20));

  // A PESEL, a correction of the second kind, the year of the 20 %, the
  // exemption from all revenue and the spouse's PIT/D.
  Put({{"D01", "80010112345"}, {"A01", "2"}, {"A02", "2"}, {"L02", "2019"}, {"A03", "1"}, {"A05", "1"}});
  p1 = FillForm(kPit28PrintV24, 1);
  p6 = FillForm(kPit28PrintV24, 6);
  p7 = FillForm(kPit28PrintV24, 7);
  EXPECT_EQ(p1.TextAt(1, 4, 21), "Numer PESEL podatnika");
  EXPECT_TRUE(p1.Blank(6, 1));
  EXPECT_EQ(p1.At(240, 1), "X");
  EXPECT_TRUE(p1.Blank(241, 1));
  EXPECT_EQ(p1.At(242, 1), "X");
  EXPECT_EQ(p6.At(195, 4), "2019");
  EXPECT_EQ(p6.At(196, 12), "         700");
  EXPECT_EQ(p6.At(197, 1), "X");
  for (int box = 198; box <= 206; ++box) EXPECT_TRUE(p6.Blank(box, 10)) << box;
  for (int box = 207; box <= 213; ++box) EXPECT_TRUE(p7.Blank(box, 10)) << box;
  EXPECT_EQ(p7.At(224, 1), "X");
  EXPECT_EQ(p7.At(225, 1), "X");
  EXPECT_EQ(quiltest::Utf8(p7.At(226, 20).c_str()), "NOWAK JAN 1234563218");
  EXPECT_EQ(quiltest::Utf8(p7.Below(226, 9).c_str()), "US KRAKÓW");
}

// The older forms: their pages, the variant in their footers, the amount
// to pay at the box of their year, the months a PIT-28S has, and what a
// PIT-28S leaves empty.
TEST_F(Pit28PrintOlder, EveryOlderFormPrintsItsYearsBoxes) {
  struct Case {
    int year;
    const AnnualPrintForm* form;
    int pages, variant, toPay, rental;  // rental: the box of the private rental at 8.5 % (0 none)
  };
  const Case cases[] = {
      {2020, &kPit28PrintV23, 6, 23, 160, 33}, {2019, &kPit28PrintV22, 5, 22, 123, 33},
      {2018, &kPit28PrintV21, 4, 21, 124, 34}, {2017, &kPit28PrintV20, 4, 20, 110, 34},
      {2016, &kPit28PrintV19, 4, 19, 110, 34}, {2015, &kPit28PrintV18, 4, 18, 119, 34},
      {2014, &kPit28PrintV17, 4, 17, 110, 34},
  };
  OpenReturn(2020);
  Put({{"D01", "1234563218"}, {"O15", "1234.56"}, {"N12", "4321"}, {"N14", "100"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Put({{"L01", std::to_string(c.year)}});
    ASSERT_EQ(c.form->pageCount, c.pages);
    for (int page = 1; page <= c.pages; ++page) {
      const std::string footer = "PIT-28 (" + std::to_string(c.variant) + ")  " + std::to_string(page) + "/" +
                                 std::to_string(c.pages);
      EXPECT_EQ(FillForm(*c.form, page).TextAt(62, 129 - static_cast<int>(footer.size()),
                                               static_cast<int>(footer.size())), footer)
          << page;
    }
    bool found = false, rental = false;
    for (int page = 1; page <= c.pages; ++page) {
      const FilledPage p = FillForm(*c.form, page);
      if (p.At(c.toPay, 11) == "       4321") found = true;
      if (p.At(c.rental, 10) == "   1234.56") rental = true;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(rental);
  }
  // The PIT-28S of 2018 on the same pages: its own name, no private rental.
  Put({{"TYP", "7"}, {"L01", "2018"}});
  const FilledPage s1 = FillForm(kPit28PrintV21S, 1);
  EXPECT_EQ(s1.TextAt(62, 113, 16), "PIT-28S (21) 1/4");
  EXPECT_EQ(s1.TextAt(3, 4, 7), "PIT-28S");
  EXPECT_TRUE(s1.Blank(34, 10));
}

// Every box of every form up to 2021 fits its page on both kinds of paper
// with each field at its widest (a value past the page's edge would stop
// the print with "Błąd wpisania danej").
TEST_F(Pit28PrintOlder, EveryBoxFitsItsPageAtItsWidest) {
  OpenReturn(2020);
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding})
    for (int j = 1; j <= d4num_fields(b->table); ++j) {
      DbfField* f = d4field_j(b->table, j);
      if (f4type(f) == 'C') f4assign(f, std::string(f4len(f), 'W').c_str());
      if (f4type(f) == 'N') f4assign_double(f, f4decimals(f) ? 999999.99 : 9999);
    }
  Put({{"A01", "2"}, {"A03", "2"}, {"A05", "1"}, {"K02", "0"}, {"L02", "2019"}, {"D01", "1234563218"}});
  // Every message the fill raises is kept.
  static std::vector<std::string> messages;
  messages.clear();
  const UiHooks saved = *EnvUiHooks();
  EnvUiHooks()->messageBox = [](uint32_t, const char* a, const char* b, const char*) {
    messages.push_back(std::string(a ? a : "") + " " + (b ? b : ""));
    return 0;
  };
  for (const AnnualPrintForm* form : {&kPit28PrintV24, &kPit28PrintV23, &kPit28PrintV22, &kPit28PrintV21,
                                      &kPit28PrintV21S, &kPit28PrintV20, &kPit28PrintV19, &kPit28PrintV18,
                                      &kPit28PrintV17})
    for (bool preprinted : {false, true}) {
      if (preprinted && !form->slotsPrePrinted) continue;
      for (int page = 1; page <= form->pageCount; ++page) FillForm(*form, page, preprinted);
    }
  *EnvUiHooks() = saved;
  for (const std::string& m : messages) ADD_FAILURE() << quiltest::Utf8(m.c_str());
}

// The pre-printed form: pages 79 wide over a blank page, the caption that
// does not apply struck out, the boxes at the slots of the pre-printed table.
TEST_F(Pit28PrintOlder, ThePrePrintedFormWritesItsOwnSlots) {
  OpenReturn(2020);
  Put({{"L01", "2020"}, {"D01", "1234563218"}, {"N12", "4321"}, {"H04", "JAN KOWALSKI PEŁNOMOCNIK"}});
  const FilledPage p1 = FillForm(kPit28PrintV23, 1, true);
  EXPECT_EQ(p1.width, 79);
  EXPECT_EQ(p1.TextAt(0, 16, 13), "-------------");
  EXPECT_EQ(p1.At(1, 10), "1234563218");
  bool found = false;
  for (int page = 1; page <= 6; ++page)
    if (FillForm(kPit28PrintV23, page, true).At(160, 11) == "       4321") found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(kPit28PrintV24.slotsPrePrinted, nullptr);  // 2021 prints on plain paper only
}


// The whole print of a stored return of 2021 and of 2022: every page into
// the print file as the golden file has it, kept as the stored printout
// (6, 1, record, 0, year), which " Archiwum " prints again.
struct JobCase {
  int year;
  std::size_t pages;
  const char* golden;
};
class Pit28PrintJobOfYear : public WithSpool<Pit28PrintOlder>, public testing::WithParamInterface<JobCase> {};

TEST_P(Pit28PrintJobOfYear, EveryPageIntoThePrintFileAndTheStoredPrintout) {
  const JobCase& c = GetParam();
  OpenReturn(c.year);
  EnvCurrent()->workingYear = c.year;
  Put({{"L01", std::to_string(c.year)}, {"D01", "1234563218"}, {"F01", "NOWAK"}, {"E03", "ANNA"}, {"A03", "3"},
       {"O01", "60000"}, {"O03", "120000"}, {"N12", "10000"}, {"N14", "8800"}, {"N15", "1200"}, {"N17", "800"},
       {"N29", "800"}, {"I09", "ANNA NOWAK"}, {"H05", "PL61109010140000071219812874"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  constexpr int kAfterJob = 100;
  uitest::Key(kKeyF2);
  uitest::Key(kKeyF2, kAfterJob);
  int rc = -9;
  RunScreen([&] { rc = PrintPit28Return(*FindPit28Variant(c.year), 0); });
  EXPECT_EQ(rc, 0) << AllShots();
  const std::string printed = Printed();
  ASSERT_FALSE(printed.empty()) << AllShots();
  EXPECT_EQ(printtest::FormFeedPages(printed).size(), c.pages);
  printtest::ExpectGoldenIn("tests/modules/tax/pit28/golden", c.golden, printed);
  const PrintoutKey key{6, 1, d4recno(AnnualReturnsBinding.table), 0, c.year};
  ASSERT_TRUE(PrintoutExists(&key));
  std::filesystem::remove_all(dir->file("spool"));
  uitest::Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPit28Archive(); });
  EXPECT_EQ(Printed(), printed);
}

INSTANTIATE_TEST_SUITE_P(Years, Pit28PrintJobOfYear,
                         testing::Values(JobCase{2021, 7, "pit28_v24.txt"}, JobCase{2022, 10, "pit28_v25.txt"},
                                         JobCase{2020, 6, "pit28_v23.txt"}));

}  // namespace
