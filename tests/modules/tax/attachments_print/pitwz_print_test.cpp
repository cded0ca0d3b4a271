// The PIT/WZ and PIT/WZR prints from 2021: the form of the row's activity,
// the entries that have an amount, the section sums of one person's rows
// shown on the last of them, the dates kept as day numbers, the stored
// printout and its reprint; PIT/ZG before 2023.
#include <gtest/gtest.h>

#include <string>

#include "env/text/convert.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using printrows::FilledPage;
using uitest::Key;

constexpr int kAfterJob = 100;

class PitWZPrint : public printrows::PrintRows {
 protected:
  void Go(long record) { ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0); }
  void PrintRow(char kind) {
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    RunScreen([&] { PrintAttachmentRow(kind); });
  }
  static double Day(const char* date) { return static_cast<double>(date4long(date)); }
};

// A joint return: two rows of the taxpayer and one of the spouse, all of
// business activity.
TEST_F(PitWZPrint, TheSumsAddOnePersonsRowsAndStandOnItsLastRow) {
  OpenYear(2021, '2', '2');
  const long p1 = Add(kAttachmentPitWZ, 1, 'P',
                      {{"K01", 1}, {"I01", "GAMMA SP. Z O.O."}, {"D02", "521-301-72-28"}, {"I02", "FV 12/2021"},
                       {"O01", Day("20210510")}, {"O03", 1000}, {"O09", 400}});
  const long p2 = Add(kAttachmentPitWZ, 2, 'P', {{"K01", 1}, {"O06", 600}});
  const long m1 = Add(kAttachmentPitWZ, 1, 'M', {{"K01", 1}, {"O03", 700}});

  Go(p1);
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPitWZ, 2021);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->templates[0], TaxResource<953>);
  EXPECT_EQ(f->templates[1], TaxResource<954>);
  FilledPage a = Fill(kAttachmentPitWZ, 1);
  EXPECT_EQ(a.At(7, 16), "GAMMA SP. Z O.O.");
  EXPECT_EQ(a.At(8, 10), "5213017228");
  EXPECT_EQ(a.At(9, 10), "FV 12/2021");
  EXPECT_EQ(a.At(10, 10), "10-05-2021");
  EXPECT_EQ(a.At(11, 12), "     1000.00");
  EXPECT_EQ(a.At(22, 12), "      400.00");
  // Not the last of the taxpayer's rows: no sums, entry 2 without an amount left out.
  EXPECT_TRUE(a.Blank(17, 12));
  EXPECT_TRUE(a.Blank(15, 10));
  EXPECT_TRUE(Fill(kAttachmentPitWZ, 2).Blank(28, 12));
  EXPECT_TRUE(Has(a.TextRow(63), "PIT/WZ (2)  1/2")) << a.TextRow(63);
  EXPECT_TRUE(Has(Fill(kAttachmentPitWZ, 2).TextRow(63), "PIT/WZ (2)  2/2"));

  // The taxpayer's last row sums the taxpayer's rows only.
  Go(p2);
  EXPECT_EQ(Fill(kAttachmentPitWZ, 1).At(17, 12), "     1600.00");
  EXPECT_EQ(Fill(kAttachmentPitWZ, 2).At(28, 12), "      400.00");
  EXPECT_EQ(d4recno(ReturnAttachmentsBinding.table), p2);
  // The spouse's single row is the last of the spouse's.
  Go(m1);
  EXPECT_EQ(Fill(kAttachmentPitWZ, 1).At(17, 12), "      700.00");
}

TEST_F(PitWZPrint, TheRowsActivityChoosesTheFormAndItsGroup) {
  OpenYear(2021, '2', '2');
  const long business = Add(kAttachmentPitWZ, 1, 'P', {{"K01", 1}, {"O03", 100}});
  const long products = Add(kAttachmentPitWZ, 2, 'P', {{"K01", 3}, {"O03", 50}});
  Go(business);
  // The business row is the last of its activity although a later row follows.
  EXPECT_EQ(Fill(kAttachmentPitWZ, 1).At(17, 12), "      100.00");
  Go(products);
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPitWZ, 2021);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->templates[0], TaxResource<957>);
  EXPECT_EQ(f->templates[1], TaxResource<958>);
  FilledPage p = Fill(kAttachmentPitWZ, 1);
  EXPECT_EQ(p.At(17, 12), "       50.00");
  EXPECT_TRUE(Has(p.TextRow(6), "J. należności")) << p.TextRow(6);
  // PIT/WZR of business activity on its own two templates.
  OpenYear(2022, '1');
  Add(kAttachmentPitWZR, 1, 'P', {{"K01", 1}, {"O03", 10}});
  const AttachmentPrintForm* r = FindAttachmentPrintForm(kAttachmentPitWZR, 2022);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->templates[0], TaxResource<960>);
  EXPECT_TRUE(Has(Fill(kAttachmentPitWZR, 1).TextRow(63), "QuillanerWIN"));
}

TEST_F(PitWZPrint, EntriesWithoutAnAmountDatesOfZeroAndLongDocumentNumbers) {
  OpenYear(2021, '2', '2');
  const std::string doc60 = std::string(48, 'A') + std::string(12, 'B');
  Add(kAttachmentPitWZ, 1, 'P',
      {{"K01", 1}, {"I01", "ZERO SP. J."}, {"I02", "FV 1"}, {"O03", 0},                  // zero: left out
       {"I03", "MINUS S.A."}, {"O06", -5},                                                  // negative: left out
       {"I05", "DELTA"}, {"I06", doc60.c_str()}, {"O07", 0}, {"O09", 12.5}});            // no date
  FilledPage p = Fill(kAttachmentPitWZ, 1);
  EXPECT_TRUE(p.Blank(7, 20));
  EXPECT_TRUE(p.Blank(9, 10));
  EXPECT_TRUE(p.Blank(12, 20));
  EXPECT_EQ(p.At(18, 5), "DELTA");
  EXPECT_EQ(p.At(20, 49), std::string(48, 'A') + " ");
  EXPECT_TRUE(p.Blank(21, 10));
  EXPECT_EQ(p.At(22, 12), "       12.50");
  // Sum E is zero: blank, or 0.00 when zeros are printed.
  EXPECT_TRUE(Fill(kAttachmentPitWZ, 2).Blank(50, 12));
  env->printZeroAmounts = 'T';
  EXPECT_EQ(Fill(kAttachmentPitWZ, 2).At(50, 12), "        0.00");
}

TEST_F(PitWZPrint, TheStoredPrintoutIsKeptUnderTheRowAndEscKeepsTheOlderOne) {
  OpenYear(2021, '2', '2');
  const long row = Add(kAttachmentPitWZ, 1, 'P', {{"K01", 1}, {"I01", "GAMMA SP. Z O.O."}, {"O03", 1000}});
  RunScreen([&] { ReprintPitWZArchive(); });
  EXPECT_TRUE(Has(AllShots(), "Brak zbioru archiwalnego !")) << AllShots();
  PrintRow(kAttachmentPitWZ);
  const std::string printed = Printed();
  EXPECT_EQ(Pages(printed).size(), 2u);
  EXPECT_TRUE(Has(printed, "1000.00")) << printed;
  PrintoutKey key{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPitWZ, &key));
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 14);
  EXPECT_EQ(key.record, row);
  EXPECT_EQ(key.period, 0);
  EXPECT_EQ(key.year, 2021);
  ASSERT_TRUE(PrintoutExists(&key));
  // Changed and printed again, Esc in the dialog and then in the preview:
  // the first printout stays.
  SetAttachmentAmount("O03", 2500);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  ClearSpool();
  Key(kKeyEsc);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitWZ); });
  Key(kKeyF2);
  Key(kKeyEsc, kAfterJob);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitWZ); });
  EXPECT_TRUE(Printed().empty());
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPitWZArchive(); });
  const std::string again = Printed();
  EXPECT_TRUE(Has(again, "1000.00")) << again << AllShots();
  EXPECT_FALSE(Has(again, "2500.00"));
  // The PIT/WZR printout has a key of its own.
  PrintoutKey wzr{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPitWZR, &wzr));
  EXPECT_EQ(wzr.form, 13);
}

// From the attachments list of a PIT-36: " Drukuj ", " Załącznik " prints
// the PIT/WZ row under the cursor and " Archiwum " reprints it.
TEST_F(PitWZPrint, TheListPrintsAndReprintsAPitWZRow) {
  OpenYear(2021, '2', '2');
  Add(kAttachmentPitWZ, 1, 'P', {{"K01", 1}, {"I01", "GAMMA SP. Z O.O."}, {"O03", 1000}});
  Key('r');
  Key('z');
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  Key('r', kAfterJob);
  Key('a');
  Key(kKeyF2, kAfterJob);
  Key(kKeyEsc, kAfterJob);
  Key(kKeyEsc);
  RunList(14);
  const std::vector<std::string> pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 4u) << AllShots();
  EXPECT_TRUE(Has(pages[0], "GAMMA SP. Z O.O.")) << pages[0];
  EXPECT_EQ(pages[0], pages[2]);
  EXPECT_TRUE(Stored(kAttachmentPitWZ));
}

// Up to 2020: a joint return whose rows are numbered per person (taxpayer
// 1 and 2, spouse 1).  The section sums stand on each person's last row
// and add that person's rows; the other rows show their own two amounts.
TEST_F(PitWZPrint, The2020SumsAddOnePersonsRowsOnItsLastRowAndTheOthersShowTheirOwn) {
  OpenYear(2020, '2', '2');
  const long p1 = Add(kAttachmentPitWZ, 1, 'P',
                      {{"I01", "GAMMA SP. Z O.O."}, {"D02", "521-301-72-28"}, {"I02", "FV 12/2020"},
                       {"O01", Day("20200510")}, {"O02", Day("20200609")}, {"O03", 1000}, {"O09", 400},
                       {"I09", "DELTA S.A."}, {"O16", 300}, {"O17", 200}});
  const long p2 = Add(kAttachmentPitWZ, 2, 'P', {{"O06", 600}, {"O22", 50}});
  const long m1 = Add(kAttachmentPitWZ, 1, 'M', {{"O03", 700}});
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPitWZ, 2020);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pages, 3);
  EXPECT_EQ(f->templates[2], TaxResource<769>);
  struct Case {
    long row;
    const char* sumB;
    const char* sumC;
    const char* sumD;
  } cases[] = {{p1, "     1000.00", "      400.00", "      200.00"},
               {p2, "     1600.00", "      400.00", "      250.00"},
               {m1, "      700.00", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Go(c.row);
    FilledPage one = Fill(kAttachmentPitWZ, 1), two = Fill(kAttachmentPitWZ, 2);
    EXPECT_EQ(one.At(19, 12), c.sumB);
    if (c.sumC) EXPECT_EQ(two.At(32, 12), c.sumC);
    if (c.sumD) EXPECT_EQ(two.At(49, 12), c.sumD);
    if (!c.sumC) EXPECT_TRUE(two.Blank(32, 12));
  }
  Go(p1);
  FilledPage one = Fill(kAttachmentPitWZ, 1), two = Fill(kAttachmentPitWZ, 2);
  EXPECT_EQ(one.At(7, 16), "GAMMA SP. Z O.O.");
  EXPECT_EQ(one.At(8, 10), "5213017228");
  EXPECT_EQ(one.At(10, 10), "10-05-2020");
  EXPECT_EQ(one.At(11, 10), "09-06-2020");
  EXPECT_EQ(one.At(12, 12), "     1000.00");
  EXPECT_EQ(one.At(25, 12), "      400.00");
  // Entry 5 prints both its amounts; sum D adds only those after the year.
  EXPECT_EQ(two.At(33, 10), "DELTA S.A.");
  EXPECT_EQ(two.At(39, 12), "      300.00");
  EXPECT_EQ(two.At(40, 12), "      200.00");
  EXPECT_TRUE(two.Blank(41, 10));
  EXPECT_TRUE(Has(one.TextRow(63), "PIT/WZ (1)  1/3")) << one.TextRow(63);
  EXPECT_TRUE(Has(Fill(kAttachmentPitWZ, 3).TextRow(63), "PIT/WZ (1)  3/3"));
  // The drawn form's sample places.
  const unsigned char* slots = one.slots.data();
  EXPECT_EQ((std::make_pair<int, int>(slots[12], slots[13])), (std::make_pair(23, 7)));
  EXPECT_EQ((std::make_pair<int, int>(slots[22], slots[23])), (std::make_pair(28, 111)));
}

// PIT/WZR up to 2020: two pages, page 1 ending with entry 4 without its
// amount (slot 31 on page 2), entry 8 and sum E on page 2.
TEST_F(PitWZPrint, The2020PitWZRHasTwoPagesAndEntry4sAmountOnPage2) {
  OpenYear(2019, '1');
  Add(kAttachmentPitWZR, 1, 'P', {{"I07", "OMEGA"}, {"O12", 80}, {"I15", "SIGMA"}, {"O31", 5}, {"O32", 7}});
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPitWZR, 2019);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pages, 2);
  FilledPage one = Fill(kAttachmentPitWZR, 1), two = Fill(kAttachmentPitWZR, 2);
  EXPECT_EQ(one.At(26, 5), "OMEGA");
  EXPECT_EQ(std::string(one.values.begin(), one.values.end()).find("80.00"), std::string::npos);
  EXPECT_EQ(two.At(31, 12), "       80.00");
  EXPECT_EQ(two.At(32, 12), "       80.00");
  EXPECT_EQ(two.At(58, 5), "SIGMA");
  EXPECT_EQ(two.At(66, 12), "        7.00");
  EXPECT_TRUE(Has(one.TextRow(63), "PIT/WZR  (1)  1/2")) << one.TextRow(63);
  for (int slot = 1; slot <= 66; ++slot) {
    const bool onPage1 = one.slots[2 * slot - 2] != 0 && slot <= 30;
    EXPECT_EQ(onPage1, slot <= 30) << slot;
  }
  EXPECT_EQ(FindAttachmentPrintForm(kAttachmentPitWZR, 2020), f);
  EXPECT_NE(FindAttachmentPrintForm(kAttachmentPitWZ, 2020), FindAttachmentPrintForm(kAttachmentPitWZ, 2021));
}

// The pre-printed form: 79-column pages over the blank page, each ending
// with its last filled row and shifted by its page's offsets; the page
// range 1-2 prints two pages while the stored copy keeps all three.
TEST_F(PitWZPrint, The2020PrePrintedFormShiftsAndCutsItsPagesAndTheRangeLimitsThePrint) {
  OpenYear(2020, '2', '2');
  Add(kAttachmentPitWZ, 1, 'P', {{"D01", "5213017228"}, {"F01", "KOWALSKI"}, {"O03", 1000}, {"I15", Cp("ŻÓŁW").c_str()}, {"O31", 9}});
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPitWZ, 2020);
  ASSERT_NE(f, nullptr);
  FilledPage pre = Fill(kAttachmentPitWZ, 1, true);
  EXPECT_EQ(pre.width, 79);
  EXPECT_EQ((std::make_pair<int, int>(pre.slots[0], pre.slots[1])), (std::make_pair(2, 14)));
  EXPECT_EQ((std::make_pair<int, int>(pre.slots[6], pre.slots[7])), (std::make_pair(18, 5)));
  EXPECT_EQ(pre.At(1, 10), "5213017228");
  EXPECT_EQ(pre.At(4, 8), "KOWALSKI");
  EXPECT_LT(pre.lastRow, 63);
  EXPECT_EQ(pre.lastRow, pre.slots[2 * 19 - 2]);  // sum B is the page's last filled row
  ASSERT_EQ(LoadDeclarationOptions(), 0);
  DeclarationOptions.flag[f->formOption] = 'T';
  DeclarationOptions.number[f->shiftX[0]] = 3;
  DeclarationOptions.number[f->shiftY[0]] = 2;
  DeclarationOptions.number[f->shiftX[2]] = 1;
  DeclarationOptions.number[f->shiftY[2]] = 0;
  ASSERT_EQ(SaveDeclarationOptions(), 0);
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitWZ); });
  std::vector<std::string> pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u) << AllShots();
  ExpectGolden("WZ__2020_shifted_pre.txt", Printed());
  // Page 1: two blank lines, then the identifier three columns in; page 3
  // one column in.
  EXPECT_EQ(pages[0].rfind("\n\n   \n" + std::string(17, ' ') + "5213017228", 0), 0u) << pages[0].substr(0, 80);
  EXPECT_EQ(pages[2].rfind(" \n \n   ŻÓŁW\n", 0), 0u) << pages[2].substr(0, 80);
  EXPECT_TRUE(Has(pages[2], "ŻÓŁW")) << pages[2];
  // Only pages 1 and 2 printed; the stored copy has all three.
  ClearSpool();
  Key(kKeyEnter);  // zero amounts
  Key(kKeyEnter);  // the pre-printed form
  Key(kKeyEnter);  // from page 1
  uitest::Type("2");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitWZ); });
  EXPECT_EQ(Pages(Printed()).size(), 2u) << AllShots();
  ClearSpool();
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPitWZArchive(); });
  EXPECT_EQ(Pages(Printed()).size(), 3u) << AllShots();
}

// The list of a 2020 return prints its PIT/WZ and PIT/WZR rows.
TEST_F(PitWZPrint, The2020ListPrintsAPitWZRow) {
  OpenYear(2020, '2', '2');
  Add(kAttachmentPitWZ, 1, 'P', {{"I01", "GAMMA SP. Z O.O."}, {"O03", 1000}});
  Key('r');
  Key('z');
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  Key(kKeyEsc, kAfterJob);
  Key(kKeyEsc);
  RunList(14);
  const std::vector<std::string> pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u) << AllShots();
  EXPECT_TRUE(Has(pages[0], "GAMMA SP. Z O.O.")) << pages[0];
  EXPECT_TRUE(Stored(kAttachmentPitWZ));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class PitZGPrint : public printrows::PrintRows {};

// PIT/ZG before 2023: the caption of box 1 follows the identifier, the
// totals row is the stored one, section C.3 takes the PIT-38 amounts and
// page 2 is the bare template.
TEST_F(PitZGPrint, TheCaptionTheStoredTotalsAndThePit38Section) {
  struct Case {
    const char* id;
    const char* caption;
  } cases[] = {{"526-025-02-74", "Identyfikator podatkowy NIP podatnika"}, {"80010112345", "Numer PESEL podatnika"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    OpenYear(2021, '2');
    Add(kAttachmentPitZG, 1, 'P',
        {{"D01", c.id}, {"F02", "NIEMCY"}, {"B01", "DE"}, {"O01", 1000}, {"O03", 150}, {"O20", 9999.99},
         {"O21", 0}, {"O22", 1}, {"O25", 2500}, {"O26", 300}, {"O27", 40.5}, {"O28", 7}});
    FilledPage p = Fill(kAttachmentPitZG, 1);
    EXPECT_EQ(p.TextRow(2).substr(8, std::string(c.caption).size()), c.caption) << p.TextRow(2);
    EXPECT_EQ(p.At(6, 6), "NIEMCY");
    EXPECT_EQ(p.At(8, 11), "    1000.00");
    EXPECT_EQ(p.At(27, 11), "    9999.99");  // not the sum of rows 1 to 6
    EXPECT_TRUE(p.Blank(28, 11));
    EXPECT_EQ(p.At(29, 11), "       1.00");
    EXPECT_EQ(p.At(32, 11), "    2500.00");
    EXPECT_EQ(p.At(35, 11), "       7.00");
    FilledPage q = Fill(kAttachmentPitZG, 2);
    EXPECT_EQ(q.values, std::vector<char>(q.values.size(), ' '));
    EXPECT_TRUE(Has(q.TextRow(63), "PIT/ZG (7)  2/2")) << q.TextRow(63);
    TearDown();
    SetUp();
  }
}

TEST_F(PitZGPrint, TheStoredPrintoutIsKeptUnderKind15) {
  OpenYear(2022, '2');
  const long row = Add(kAttachmentPitZG, 1, 'P', {{"O01", 321}});
  RunScreen([&] { ReprintPitZGArchive(); });
  EXPECT_TRUE(Has(AllShots(), "Brak zbioru archiwalnego !")) << AllShots();
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { PrintPitZGForm(); });
  EXPECT_EQ(Pages(Printed()).size(), 2u);
  PrintoutKey key{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPitZG, &key));
  EXPECT_EQ(key.form, 15);
  EXPECT_EQ(key.record, row);
  EXPECT_EQ(key.year, 2022);
  EXPECT_TRUE(PrintoutExists(&key));
  ClearSpool();
  Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPitZGArchive(); });
  EXPECT_TRUE(Has(Printed(), "321.00")) << AllShots();
}

}  // namespace
