// The printed VAT-7 and VAT-7K: whole prints against golden files (a VAT-7K
// of variant 5 over the monthly page 1, the three pages of variant 8), the
// heading and the boxes with rules of their own on pages filled in memory,
// the slot tables of every edition against its box table, the archive
// reprint and the attachments printed after Esc in the form's dialog.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "env/text/msgtab.h"
#include "platform/keys.h"
#include "tests/modules/tax/vat7print/vat7print_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using uitest::Key;
using vat7printtest::FilledPage;

// A key queued behind the start of a print job or behind its pages is due
// only a while later: the job takes a key pressed while it writes as a
// request to stop.
constexpr int kAfterJob = 100;

class Vat7FormPrint : public vat7printtest::PrintFirm {
 protected:
  // The form printed: the option dialog and the preview confirmed with F2.
  void PrintForm(std::initializer_list<int> more = {}) {
    Key('n');                // no zero amounts
    Key(kKeyF2);             // the options
    Key(kKeyF2, kAfterJob);  // the preview prints
    for (int k : more) Key(k, kAfterJob);
    int rc = -9;
    RunScreen([&] { rc = PrintVat7Return(state.period); });
    EXPECT_EQ(rc, 0) << AllShots();
  }
};

TEST_F(Vat7FormPrint, AQuarterlyReturnOfVariant5IsWrittenOverTheMonthlyPage1) {
  Period(2016, 1, 2);
  NumberTheAmounts();
  WriteReturn();
  PrintForm();
  const std::string printed = Printed();
  ExpectGolden("vat7k_v5_2016_q1.txt", printed);
  auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 2u) << printed;
  EXPECT_TRUE(Has(pages[0], "VAT-7K    DEKLARACJA")) << pages[0];
  EXPECT_TRUE(Has(pages[0], "Kwartał  01 5. Rok 2016")) << pages[0];
  EXPECT_TRUE(Has(pages[0], quiltest::Utf8(RcQStr(254)))) << pages[0];
  EXPECT_FALSE(Has(pages[0], "Miesiąc")) << pages[0];
  EXPECT_FALSE(Has(pages[0], "miesięczne")) << pages[0];
  for (const std::string& page : pages) EXPECT_TRUE(Has(page, "VAT-7K(10)")) << page;
  // Box 40 (O24) closes page 1 of the drawn form, box 41 (O25) opens page 2.
  EXPECT_TRUE(Has(pages[0], "40 040")) << pages[0];
  EXPECT_FALSE(Has(pages[0], "41 041"));
  EXPECT_TRUE(Has(pages[1], "41 041")) << pages[1];
}

TEST_F(Vat7FormPrint, AMonthlyReturnOfVariant8PrintsThreePages) {
  Period(2019, 3);
  NumberTheAmounts();
  Mark(A(14), 'N');
  WriteReturn();
  PrintForm();
  const std::string printed = Printed();
  ExpectGolden("vat7_v8_2019_03.txt", printed);
  auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 3u) << printed;
  EXPECT_TRUE(Has(pages[0], "VAT-7(19)")) << pages[0];
  EXPECT_TRUE(Has(pages[2], "25-04-2019")) << pages[2];
  EXPECT_TRUE(Has(pages[2], "Kowalski")) << pages[2];
}

// The character print of the VAT-7 (20) of November 2019 (what a user
// prints with "Znakowy" to a file) shows every box with its caption and its
// value, as a reader of the form needs them, and no field code of the record.
TEST_F(Vat7FormPrint, TheCharacterPrintShowsTheBoxesCaptionsNotTheirFieldCodes) {
  Period(2019, 11);
  NumberTheAmounts();
  Mark(A(3), 'T');
  Mark(A(14), 'N');
  WriteReturn();
  PrintForm();
  const std::string printed = Printed();
  auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 3u) << printed;
  // The row of a box, the caption on the row below it, the page they are on.
  struct Case {
    int page;
    const char* box;      // the box's number and what is printed at it
    const char* caption;  // the row below, from the box's column on
  } cases[] = {
      {0, "15.      15 015", "    Dostawa 5 % - podstawa"},
      {0, "20.      20 020", "    Dostawa 22/23 % - podatek"},
      {1, "41.      41 041", "    Razem - podatek należny"},
      {1, "62.      62 062", "    Do przeniesienia"},
      {1, "63. [X] art.119", nullptr},
      {1, "64. [ ] art.120 ust.4 lub 5", nullptr},
      {2, "70. tak [ ]  nie [X]", "    Zawiadomienie VAT-ZD"},
      {2, "72. Nazwisko: Kowalski", nullptr},
      {2, "75. Data wypełnienia: 25-04-2019", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const std::string& page = pages[static_cast<std::size_t>(c.page)];
    const std::size_t at = page.find(c.box);
    ASSERT_NE(at, std::string::npos) << page;
    if (!c.caption) continue;
    const std::size_t lineStart = page.rfind('\n', at) + 1;
    const std::size_t next = page.find('\n', at) + 1;
    const std::string below = page.substr(next, page.find('\n', next) - next);
    // The same column in characters: the rows above the box may hold Polish letters.
    const std::size_t column = Utf8ToCodePage(page.substr(lineStart, at - lineStart)).size();
    const std::string belowCp = Utf8ToCodePage(below);
    ASSERT_GE(belowCp.size(), column) << below;
    EXPECT_EQ(quiltest::Utf8(belowCp.substr(column, std::strlen(Utf8ToCodePage(c.caption).c_str())).c_str()),
              c.caption)
        << below;
  }
  // No field code of the record anywhere on the form: O05, A03, DAT, F06 ...
  for (const std::string& page : pages) {
    for (std::size_t i = 0; i + 3 <= page.size(); ++i) {
      const bool before = i == 0 || !std::isalnum(static_cast<unsigned char>(page[i - 1]));
      const bool after = i + 3 == page.size() || !std::isalnum(static_cast<unsigned char>(page[i + 3]));
      if (!before || !after) continue;
      const std::string word = page.substr(i, 3);
      const bool code = std::isupper(static_cast<unsigned char>(word[0])) && std::isdigit(static_cast<unsigned char>(word[1])) &&
                        std::isdigit(static_cast<unsigned char>(word[2]));
      EXPECT_FALSE(code || word == "DAT") << word << " in\n" << page;
    }
  }
}

// The number of pages of each edition: three for 7 to 9, two otherwise.
TEST_F(Vat7FormPrint, TheEditionsPrintTwoOrThreePages) {
  struct Case {
    int year, month;
    std::size_t pages;
  } cases[] = {{2013, 2, 2}, {2014, 5, 2}, {2015, 8, 2}, {2016, 3, 2}, {2017, 3, 2},
               {2018, 9, 3}, {2019, 11, 3}, {2020, 11, 2}, {2022, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    ClearSpool();
    Period(c.year, c.month);
    WriteReturn();
    PrintForm();
    EXPECT_EQ(Pages(Printed()).size(), c.pages);
  }
}

// The heading, the purpose and the kind of taxpayer, the edition of a shared
// template and the period of a JPK_V7K record.
TEST_F(Vat7FormPrint, TheHeadingTakesItsSlots) {
  Period(2019, 11);
  Mark(A(1), '2');
  Mark(A(2), '2');
  FilledPage p = Fill(1);
  ASSERT_EQ(p.filled, 0);
  EXPECT_EQ(p.At(1, 10), "5250001009");
  EXPECT_EQ(p.At(4, 2), "11");
  EXPECT_EQ(p.At(5, 4), "2019");
  EXPECT_EQ(p.At(7, 1), " ");
  EXPECT_EQ(p.At(90, 1), "X");
  EXPECT_EQ(p.At(8, 1), " ");
  EXPECT_EQ(p.At(91, 1), "X");
  // Variants 7 to 9 have no REGON box; the page 1 of variant 8 shows 20.
  EXPECT_EQ(p.At(93, 1), "<no slot>");
  EXPECT_TRUE(Has(p.TextRow(63), "VAT-7(20)")) << p.TextRow(63);

  Period(2017, 3);
  p = Fill(1);
  EXPECT_EQ(p.At(93, 9), "012345678");
  EXPECT_EQ(p.At(7, 1), "X");
  EXPECT_EQ(p.At(8, 1), "X");

  // A JPK_V7K record stands on the quarter's last month.
  Period(2021, 1);
  CloseReturns();
  TaxOptions.vatDeclarationType = 14;
  ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, 2021, 14, 0), 0);
  DbfTable* t = Vat7Returns().table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  SetBox(MIE, 6);
  ASSERT_EQ(d4append(t), 0);
  state.period = 2;
  p = Fill(1);
  ASSERT_EQ(p.filled, 0);
  EXPECT_EQ(p.At(4, 2), "02");
  EXPECT_TRUE(Has(p.TextRow(63), "VAT-7K(15)")) << p.TextRow(63);
}

// The boxes with rules of their own: the VAT-ZD count and the "no" squares,
// the refund term of variants 7-9 and the refund group of variants 10-11.
TEST_F(Vat7FormPrint, TheBoxesWithRulesOfTheirOwn) {
  Period(2017, 3);
  Mark(A(14), 'T');
  for (int i = 0; i < 9; ++i) BadDebt(3, 'M', 0, -100, -23, "FV/1");
  FilledPage p = Fill(2);
  EXPECT_EQ(p.At(68, 1), "X");   // A14 yes
  EXPECT_EQ(p.At(69, 2), " 2");  // nine rows: two attachments
  EXPECT_EQ(p.At(96, 1), " ");   // its "no" square (after A07's and A08's)
  EXPECT_EQ(p.At(94, 1), "X");   // A07 'N'
  Mark(A(14), 'N');
  p = Fill(2);
  EXPECT_EQ(p.At(68, 1), " ");
  EXPECT_EQ(p.At(69, 2), "  ");
  EXPECT_EQ(p.At(96, 1), "X");

  Period(2018, 9);
  SetBox(O(43), 500);
  SetBox(O(72), 400);
  SetBox(K(2), 3);
  p = Fill(2);
  EXPECT_EQ(p.At(58, 9) + p.At(59, 9) + p.At(61, 9), std::string(27, ' '));
  EXPECT_EQ(p.At(60, 9), "      400");

  struct Refund {
    double o43, o45;
    const char *box54, *mark56, *future;
  } refunds[] = {{700, 0, "      700", "X", " "}, {700, 300, "      700", "X", "X"}, {0, 300, "         ", " ", " "}};
  for (const Refund& r : refunds) {
    SCOPED_TRACE(testing::Message() << r.o43 << " " << r.o45);
    Period(2021, 2);
    SetBox(O(43), r.o43);
    SetBox(O(45), r.o45);
    SetBox(K(2), 2);
    Text(I(17), "CIT");
    p = Fill(2);
    EXPECT_EQ(p.At(54, 9), r.box54);
    EXPECT_EQ(p.At(56, 1), r.mark56);
    EXPECT_EQ(p.At(59, 1), r.future);
    EXPECT_EQ(p.At(60, 9), std::string(r.future) == "X" ? "      300" : "         ");
    EXPECT_EQ(p.At(61, 3), std::string(r.future) == "X" ? "CIT" : "   ");
  }
}

// On a pre-printed blank the e-mail address takes two lines of 27.
TEST_F(Vat7FormPrint, APrePrintedPage3SplitsTheEmailAddress) {
  Period(2019, 3);
  Text(H(2), "ksiegowosc.dzial.podatkow@firma-testowa.example.pl");
  FilledPage p = Fill(3, true);
  ASSERT_EQ(p.filled, 0);
  const int row = p.slots[2 * 72 - 2], col = p.slots[2 * 72 - 1];
  auto line = [&](int r) { return std::string(p.values.data() + (r - 1) * 79 + col, 27); };
  EXPECT_EQ(line(row), "ksiegowosc.dzial.podatkow@f");
  EXPECT_EQ(line(row + 1).substr(0, 23), "irma-testowa.example.pl");
}

// Every box a page can print has a slot on that page, within its width, and
// no two boxes share one; every yes/no question has its "no" square.
TEST_F(Vat7FormPrint, EveryEditionsSlotsFitItsBoxTable) {
  for (int i = 0; i < kVat7VariantCount; ++i) {
    const Vat7Variant* form = &kVat7Variants[i];
    ASSERT_NE(form->print, nullptr) << form->variant;
    const Vat7PrintData& d = *form->print;
    for (bool pre : {false, true}) {
      if (pre && !d.slotsPrePrinted) continue;
      SCOPED_TRACE(testing::Message() << "variant " << int(form->variant) << (pre ? " pre-printed" : " drawn"));
      std::vector<unsigned char> slots(2 * kVat7SlotCount, 0);
      EnvLoadBinResource(slots.data(), 2 * kVat7SlotCount, pre ? d.slotsPrePrinted : d.slots);
      const int width = pre ? 79 : 129;
      for (int page = 1; page <= d.pageCount; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const int last1 = pre ? d.lastBoxPrePrinted : d.lastBox[0];
        const int after = page == 1 ? 0 : page == 2 ? last1 : d.lastBox[1];
        const int last = page == 1 ? last1 : d.lastBox[page - 1];
        std::set<std::pair<int, int>> used;
        auto check = [&](int slot, int length) {
          const int row = slots[2 * slot - 2], col = slots[2 * slot - 1];
          EXPECT_TRUE(row >= 1 && row <= 63 && col + length <= width) << "slot " << slot;
          EXPECT_TRUE(used.insert({row, col}).second) << "slot " << slot << " shares its place";
        };
        if (page == 1)
          for (int slot : {1, 2, 4, 5, 6, 7, 8, 9, 90, 91, 92}) check(slot, 1);
        int questions = 0;
        for (int v = 0; v < kVvO49; ++v) {
          const int box = Vat7Box(form, static_cast<Vat7Value>(v));
          if (box <= after || box > last) continue;
          const int count = v == kVvO72Term ? 4 : v == kVvTermMark ? (form->variant == 11 ? 6 : 4) : 1;
          for (int k = 0; k < count; ++k) check(box + k, v <= kVvO47 ? 9 : 1);
          questions += v == kVvA07 || v == kVvA08 || v == kVvA13 || v == kVvA14;
        }
        for (int k = 0; k < questions; ++k) check(kVat7FirstNoSlot + k, 1);
      }
    }
  }
}

// " Archiwum " prints the stored form again as it was printed.
TEST_F(Vat7FormPrint, TheArchivePrintsTheStoredForm) {
  Period(2019, 3);
  NumberTheAmounts();
  WriteReturn();
  PrintForm();
  const std::string first = Printed();
  ASSERT_FALSE(first.empty());
  ClearSpool();
  SetBox(O(10), 1);  // the stored printout, not the record, is printed
  WriteReturn();
  Key(kKeyF2);  // the preview prints
  RunScreen([&] { ReprintVat7Archive(3); });
  EXPECT_EQ(Printed(), first) << AllShots();
}

// Esc in the form's dialog prints no form, and the attachments the return
// declares are still offered: here the refund request of variant 6.
TEST_F(Vat7FormPrint, EscInTheDialogStillPrintsTheAttachments) {
  Period(2017, 3);
  Mark(A(7), 'T');
  SetBox(O(43), 1500);
  Text(I(8), "Eksport towarów");
  WriteReturn();
  Key(kKeyEsc);             // no form
  Key(kKeyF2);              // the VAT-ZZ options
  Key(kKeyF2, kAfterJob);   // its preview prints
  RunScreen([&] { PrintVat7Return(3); });
  EXPECT_TRUE(Jobs("VAT_7").empty());
  auto zz = Jobs("VAT_ZZ");
  ASSERT_EQ(zz.size(), 1u) << AllShots();
  EXPECT_TRUE(Has(zz[0], "1 500.00")) << zz[0];
  EXPECT_TRUE(Has(zz[0], "Eksport towarów")) << zz[0];
}

}  // namespace
