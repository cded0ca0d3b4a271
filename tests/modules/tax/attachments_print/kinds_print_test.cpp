// The pages of PIT/B, PIT/BR, PIT-28/A, PIT-28/B, PIT/D, PIT/M and PIT/UZ
// filled in memory: the row tallies, the totals over the return's rows, the
// choices and the blocks that flags open, the identifier captions and the
// variant stamps.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using printrows::FilledPage;
using uitest::Key;

class KindsPrint : public printrows::PrintRows {};

TEST_F(KindsPrint, PitBCountsTheTaxpayersRowsOfAReturnFiledAlone) {
  OpenYear(2023, '2', '1');
  Add(kAttachmentPitB, 1, 'P');
  Add(kAttachmentPitB, 1, 'M');
  const long last = Add(kAttachmentPitB, 2, 'P');
  for (long record : {last, last - 1, last - 2}) {
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0);
    FilledPage p = Fill(kAttachmentPitB, 1);
    EXPECT_EQ(p.At(3, 2), " 2") << record;
    // 2023 stamps its variant over the template's 20.
    EXPECT_EQ(p.TextAt(63, 118, 2), "21");
  }
  // The attachment number above 1 in page 1's footer of the drawn form.
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(last)), 0);
  EXPECT_EQ(Fill(kAttachmentPitB, 1).TextAt(63, 4, 2), " 2");
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(last - 2)), 0);
  EXPECT_EQ(Fill(kAttachmentPitB, 1).TextAt(63, 4, 2), "  ");
}

TEST_F(KindsPrint, ASpousesPitBOnAPit36FiledAloneAsksFirst) {
  OpenYear(2023, '2', '1');
  Add(kAttachmentPitB, 1, 'M');
  uitest::Snap();
  Key(kKeyEsc);
  RunScreen([&] { PrintAttachmentRow(kAttachmentPitB); });
  EXPECT_GE(ShotShowing("To jest załącznik małżonka!"), 0) << AllShots();
  EXPECT_GE(ShotShowing("Czy chcesz wydrukować?"), 0) << AllShots();
  EXPECT_FALSE(Has(AllShots(), "Parametry wydruku"));
  EXPECT_TRUE(Printed().empty());
}

TEST_F(KindsPrint, The2018PitBShowsThePersonsTotalsOnItsFirstRowOnly) {
  OpenYear(2018, '2');
  Add(kAttachmentPitB, 1, 'P', {{"O25", 1000}, {"O26", 300}});
  const long second = Add(kAttachmentPitB, 2, 'P', {{"O25", 500}, {"O26", 1500}});
  FilledPage p = Fill(kAttachmentPitB, 2);
  EXPECT_TRUE(p.Blank(52, 11));
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second - 1)), 0);
  FilledPage q = Fill(kAttachmentPitB, 2);
  EXPECT_EQ(q.At(52, 11), "    1500.00");
  EXPECT_EQ(q.At(53, 11), "    1800.00");
  EXPECT_TRUE(q.Blank(54, 11));
  EXPECT_EQ(q.At(55, 11), "     300.00");
}

// The box of the number of PIT/BR attachments counts the return's PIT/BR
// rows (the taxpayer's only on a return filed alone), not the row's ordinal.
TEST_F(KindsPrint, PitBrCountsItsRowsAndItsFlagsOpenTheirBlocks) {
  OpenYear(2023, '2');
  Add(kAttachmentPitBR, 1, 'P', {{"A08", "N"}, {"O17", 500}, {"O01", 100}, {"DA0", "20230101"}});
  Add(kAttachmentPitBR, 2, 'P');
  Add(kAttachmentPitBR, 3, 'P', {{"A03", "T"}, {"A05", "N"}, {"I01", "Instytut"}, {"L02", 0}, {"O02", 700}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  FilledPage p1 = Fill(kAttachmentPitBR, 1);
  EXPECT_EQ(p1.At(5, 2), " 3");
  EXPECT_EQ(p1.At(113, 1), "X");
  EXPECT_EQ(p1.At(9, 1), " ");
  for (int slot : {10, 11}) EXPECT_TRUE(p1.Blank(slot, 10)) << slot;
  EXPECT_TRUE(p1.Blank(12, 1));
  EXPECT_TRUE(p1.Blank(114, 1));
  EXPECT_TRUE(p1.Blank(14, 12));
  EXPECT_EQ(p1.At(13, 12), "      100.00");
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 3), 0);
  EXPECT_TRUE(Fill(kAttachmentPitBR, 4).Blank(82, 8));
  FilledPage p2 = Fill(kAttachmentPitBR, 2);
  EXPECT_TRUE(p2.Blank(40, 4));
  EXPECT_EQ(p2.At(41, 12), "      700.00");
}

TEST_F(KindsPrint, The2021PitBrStampsItsVariantOnPages1And4) {
  OpenYear(2021, '2');
  Add(kAttachmentPitBR, 1, 'P');
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(Fill(kAttachmentPitBR, page).TextAt(63, 120, 1), "5") << page;
}

TEST_F(KindsPrint, Pit28BTotalsTheReturnsRowsOnTheFirstOnly) {
  OpenYear(2021, '1');
  f4assign_long(Field(&AnnualReturnsBinding, "K07"), 2);
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  Add(kAttachmentPit28B, 1, 'P', {{"O15", 100}, {"O41", 20}});
  const long second = Add(kAttachmentPit28B, 2, 'P', {{"O15", 3}, {"O26", 7}});
  Add(kAttachmentPit28B, 1, 'P', {{"O15", 9999}}, listtest::kOtherReturn);
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second - 1)), 0);
  FilledPage first = Fill(kAttachmentPit28B, 2);
  EXPECT_EQ(first.At(73, 11), "     123.00");
  EXPECT_EQ(first.At(86, 11), "       7.00");
  EXPECT_EQ(Fill(kAttachmentPit28B, 1).At(6, 2), " 2");
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second)), 0);
  FilledPage other = Fill(kAttachmentPit28B, 2);
  for (int slot = 73; slot <= 86; ++slot) EXPECT_TRUE(other.Blank(slot, 11)) << slot;
}

TEST_F(KindsPrint, TheCaptionsAndStrikeOutsOfTheOtherForms) {
  OpenYear(2018, '1');
  Add(kAttachmentPit28A, 1, 'P', {{"D01", "526-025-02-74"}});
  FilledPage pre = Fill(kAttachmentPit28A, 1, true);
  EXPECT_EQ(pre.TextAt(1, 16, 13), std::string(13, '-'));
  EXPECT_EQ(pre.TextAt(1, 2, 13), std::string(13, ' '));
  EXPECT_EQ(Fill(kAttachmentPit28A, 1).TextAt(2, 4, 37), "Identyfikator podatkowy NIP podatnika");
  TearDown();
  SetUp();
  // PIT/UZ: the identifiers as stored, the captions by their digits.
  OpenYear(2019, '2');
  Add(kAttachmentPitUZ, 1, 'P', {{"D01", "526-025-02-74"}, {"D02", "850101-12345"}});
  FilledPage uz = Fill(kAttachmentPitUZ, 1);
  EXPECT_EQ(uz.At(1, 13), "526-025-02-74");
  EXPECT_EQ(uz.At(2, 12), "850101-12345");
  EXPECT_EQ(uz.TextAt(2, 3, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(quiltest::Utf8(uz.TextAt(2, 67, 20).c_str()), "Numer PESEL małżonka");
  EXPECT_EQ(uz.At(3, 1), "X");
  TearDown();
  SetUp();
  // PIT/D without a spouse identifier; the stamp of the year's variant.
  OpenYear(2019, '2');
  Add(kAttachmentPitD, 1, 'P', {{"D01", "85010112345"}, {"D02", " "}});
  FilledPage d = Fill(kAttachmentPitD, 1);
  EXPECT_TRUE(d.Blank(2, 13));
  EXPECT_EQ(quiltest::Utf8(d.TextAt(2, 71, 48).c_str()), "Identyfikator podatkowy NIP/numer PESEL małżonka");
  EXPECT_EQ(d.TextAt(2, 6, 21), "Numer PESEL podatnika");
  EXPECT_EQ(d.TextAt(63, 120, 2), "28");
  EXPECT_EQ(Fill(kAttachmentPitD, 2).TextAt(63, 120, 2), "28");
}

TEST_F(KindsPrint, ThePitDStampFollowsTheYearsVariant) {
  for (int year : {2018, 2019, 2020, 2021, 2022, 2023, 2024}) {
    SCOPED_TRACE(year);
    OpenYear(year, '2');
    Add(kAttachmentPitD, 1, 'P');
    const std::string variant = std::to_string(AttachmentVariant(kAttachmentPitD, year));
    EXPECT_EQ(Fill(kAttachmentPitD, 1).TextAt(63, 120, 2), variant);
    EXPECT_EQ(Fill(kAttachmentPitD, 2).TextAt(63, 120, 2), variant);
    TearDown();
    SetUp();
  }
}

// A slot table that puts a box outside the page: the write is refused with
// its position, the rest of the page is written.
TEST_F(KindsPrint, ASlotOutsideThePageIsRefusedAndThePageStillMade) {
  OpenYear(2023, '2');
  Add(kAttachmentPitM, 1, 'P', {{"O13", 101}, {"O09", 5}});
  FilledPage p = Fill(kAttachmentPitM, 1);
  ASSERT_EQ(p.filled, 0);
  EXPECT_EQ(p.At(10, 11), "        101");
  AttachmentPrintState st;
  st.form = FindAttachmentPrintForm(kAttachmentPitM, 2023);
  std::vector<unsigned char> slots = p.slots;
  slots[2 * 6 - 1] = 125;  // slot 6 at column 125 of 129
  std::vector<char> text(p.text.size(), ' '), values(p.text.size(), ' ');
  EXPECT_EQ(PaintAttachmentPage(st, 1, slots.data(), text.data(), values.data(), 129, 63), 0);
  DeklCtx = DeklPage{};
  EXPECT_TRUE(Has(AllShots(), "Błąd wpisania danej")) << AllShots();
  EXPECT_TRUE(Has(AllShots(), "Nr(6),")) << AllShots();
  const int row = slots[2 * 10 - 2], col = slots[2 * 10 - 1];
  EXPECT_EQ(std::string(values.data() + (row - 1) * 129 + col, 11), "        101");
}

// The tally of the PIT/B rows locks the attachment table: while another
// station holds it the print waits with the engine's message; waiting on
// prints, Esc there prints nothing.
class TallyStations : public printrows::PrintRows {
 protected:
  static DbfTable* HoldTable() {
    if (OpenAnnualReturnsTable(0, ' ') != 0 || OpenReturnAttachmentsTable(0) != 0 ||
        OpenReturnAttachmentDetailsTable(0) != 0 || set_lock(ReturnAttachmentsBinding.table, -1) != 0)
      return nullptr;
    return ReturnAttachmentsBinding.table;
  }
};

TEST_F(TallyStations, ThePrintWaitsForTheOtherStationsLock) {
  for (int waitKey : {0, static_cast<int>(kKeyEsc)}) {
    SCOPED_TRACE(waitKey);
    OpenYear(2023, '2');
    Add(kAttachmentPitB, 1, 'P', {{"O01", 4242}});
    vat7test::PurchaseLocker other;
    other.Start(data, s, waitKey, HoldTable);
    Key(kKeyF2);
    if (waitKey == 0) Key(kKeyF2, 100);
    RunScreen([&] { PrintAttachmentRow(kAttachmentPitB); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
    const std::string printed = Printed();
    EXPECT_EQ(Has(printed, "4242.00"), waitKey == 0) << printed;
    EXPECT_EQ(Stored(kAttachmentPitB), waitKey == 0);
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT-28/B of 2022 on: the partnership's revenue by rate as its share
// of the revenue base, the 12.5 % cell empty, section D summed over the
// return's rows on the row of ordinal 1 only; variant 20 prints a base
// below zero as 0.00, as its e-declaration writes it.
class Pit28BPrint : public printrows::PrintRows {};

TEST_F(Pit28BPrint, TheRatesOfTheBaseAndSectionDOnTheFirstRow) {
  OpenYear(2023, '1');
  const long first = Add(kAttachmentPit28B, 1, 'P',
                         {{"M01", 50}, {"O01", 200000}, {"O02", 50000}, {"O04", 100000}, {"O07", 50000},
                          {"O14", 100000}, {"O15", 25000}, {"O17", 75000}, {"Y.O96", 40000}});
  const long second = Add(kAttachmentPit28B, 2, 'P', {{"O15", 1000}, {"O27", 100}, {"Y.O98", 300}});
  const AttachmentPrintForm* f = FindAttachmentPrintForm(kAttachmentPit28B, 2023);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pages, 2);
  EXPECT_EQ(f->templates[0], TaxResource<2116>);
  // The list stands on a row with its detail row (as MatchAttachmentRow leaves it).
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(first)), 0);
  ASSERT_TRUE(MatchAttachmentRow(kAttachmentPit28B));
  printrows::FilledPage one = Fill(kAttachmentPit28B, 1), two = Fill(kAttachmentPit28B, 2);
  EXPECT_EQ(one.At(10, 11), "  160000.00");
  EXPECT_EQ(one.At(11, 11), "   40000.00");  // 3 %: a quarter of the base
  EXPECT_EQ(one.At(13, 11), "   80000.00");  // 8.5 %
  EXPECT_TRUE(one.Blank(16, 11));             // 12.5 %: never
  EXPECT_EQ(one.At(19, 11), "   40000.00");  // 17 %
  EXPECT_EQ(one.At(30, 11), "   25000.00");
  EXPECT_EQ(two.At(89, 11), "   26000.00");  // section D over both rows
  EXPECT_EQ(two.At(91, 11), "   75000.00");
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second)), 0);
  ASSERT_TRUE(MatchAttachmentRow(kAttachmentPit28B));
  two = Fill(kAttachmentPit28B, 2);
  EXPECT_TRUE(two.Blank(89, 11));
  EXPECT_TRUE(two.Blank(51, 11));  // 100 less 300: not below zero, a zero left blank
  env->printZeroAmounts = 'T';
  EXPECT_EQ(Fill(kAttachmentPit28B, 2).At(51, 11), "       0.00");
  env->printZeroAmounts = 'N';
  PrintoutKey key{};
  ASSERT_TRUE(AttachmentPrintoutKey(kAttachmentPit28B, &key));
  EXPECT_EQ(key.form, 3);
  EXPECT_EQ(key.record, second);
  // 2022 (variant 19): the base as it is.
  OpenYear(2022, '1');
  Add(kAttachmentPit28B, 1, 'P', {{"O27", 100}, {"Y.O98", 300}});
  ASSERT_TRUE(MatchAttachmentRow(kAttachmentPit28B));
  EXPECT_EQ(Fill(kAttachmentPit28B, 2).At(51, 11), "    -200.00");
}

}  // namespace

namespace {

// A person's further PIT/BR row (K01 0) carries three more scientific
// units under the marks of the main row (research and basic research):
// printed from the list, its part F shows its own units even when the
// row's copy of the marks is stale.
TEST_F(KindsPrint, AFurtherPitBrRowPrintsItsUnitsUnderTheMainRowsMarks) {
  OpenYear(2024, '2', '1');
  Add(kAttachmentPitBR, 1, 'P', {{"K01", 1}, {"A03", "T"}, {"A05", "T"}, {"I01", "UNIT ONE"}, {"G01", "POLSKA"}});
  Add(kAttachmentPitBR, 2, 'P', {{"K01", 0}, {"A03", "N"}, {"A05", "N"}, {"I01", "UNIT TWO"}, {"G01", "POLSKA"},
                                 {"F06", Cp("Łódź").c_str()}, {"B01", "90-001"}});
  Key(kKeyDown);  // the further row
  Key('r');
  Key('z');
  Key(kKeyF2);
  Key(kKeyF2, 100);
  Key(kKeyEsc, 100);
  Key(kKeyEsc);
  RunList(14);
  const std::string printed = Printed();
  const std::vector<std::string> pages = Pages(printed);
  ASSERT_EQ(pages.size(), 4u) << AllShots();
  EXPECT_TRUE(Has(pages[3], "82. UNIT TWO")) << pages[3];
  EXPECT_FALSE(Has(printed, "UNIT ONE"));
  ExpectGolden("PBR_2024_further_row.txt", printed);
}

}  // namespace
