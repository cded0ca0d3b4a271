// The attachments of a printed VAT-7: the VAT-ZD of the bad-debt rows a
// return reports (eight rows an attachment, the totals on the last one; the
// range of attachments printed; the pre-printed blank), the refusal of a
// VAT-ZD without rows, and the places of the VAT-ZZ and VAT-ZT values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/msgtab.h"
#include "modules/tax/vat7print/vat7_attachments.h"
#include "platform/keys.h"
#include "tests/modules/tax/vat7print/vat7print_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using uitest::Key;
using uitest::Type;

constexpr int kAfterJob = 100;

int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// `length` characters of a line from column `col` (from 0), counted in
// characters, not in UTF-8 bytes.
std::string Cell(const std::string& line, int col, int length) {
  std::size_t at = 0;
  auto next = [&](std::size_t i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    return i + (c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4);
  };
  for (int i = 0; i < col && at < line.size(); ++i) at = next(at);
  std::size_t end = at;
  for (int i = 0; i < length && end < line.size(); ++i) end = next(end);
  std::string cell = line.substr(at, end - at);
  while (CodePoints(cell) < length) cell += ' ';
  return cell;
}
std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = page.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(page.substr(at, nl - at));
  lines.push_back(page.substr(at));
  return lines;
}
// The cell at a slot place (row from 1, column from 0) of a printed page.
std::string At(const std::string& page, int row, int col, int length) {
  auto lines = Lines(page);
  return row >= 1 && row <= static_cast<int>(lines.size()) ? Cell(lines[row - 1], col, length) : "<no row>";
}

class Vat7Attachments : public vat7printtest::PrintFirm {
 protected:
  // A return of March 2017 (variant 6) declaring its VAT-ZD.
  void March(char purpose = '1') {
    Period(2017, 3);
    Mark(A(1), purpose);
    Mark(A(14), 'T');
    WriteReturn();
  }
  // Rows FV/1 ... FV/n, each with its own amounts (row i: KNE -100 i, KPO -23 i).
  void Rows(int n, int firstNumber = 1) {
    for (int i = firstNumber; i < firstNumber + n; ++i)
      BadDebt(3, 'M', 0, -100.0 * i, -23.0 * i, ("FV/" + std::to_string(i)).c_str());
  }
  // The VAT-ZD attachments of the March return with the keys of their
  // dialog (the form's dialog skipped).
  void PrintZd(std::initializer_list<int> dialog) {
    Vat7PrintFlags f;
    MakeVat7PrintFlags(&f, 3);
    for (int k : dialog) Key(k);
    Key(kKeyF2);             // the options
    Key(kKeyF2, kAfterJob);  // the preview prints
    RunScreen([&] { PrintVatZdAttachments(&f, 3); });
    flags = f;
  }
  Vat7PrintFlags flags;
};

// Nine counted rows make two attachments: three rows on page 1, five on
// page 2, the ninth on page 3, and the totals of all nine only on page 4.
// Rows with no negative amount, and those of the other purpose, are neither
// counted nor printed; the form's box says 2.  (The rows of a return share
// their key; the table gives the one written last first.)
TEST_F(Vat7Attachments, NineRowsMakeTwoAttachmentsWithTheTotalsOnTheSecond) {
  March();
  Rows(7);
  BadDebt(3, 'M', 0, 0, 0, "FV/ZERO");           // nothing to correct
  BadDebt(3, 'M', 2, -5000, -1150, "FV/KOR");   // replaces a row: a correction's only
  BadDebt(3, 'M', 1, -800, -184, "FV/8");        // withdrawn in a correction, kept in the return
  BadDebt(3, 'M', 0, -1234.50, -283.94, "FV/9");
  Key('n');                // no zero amounts
  Key(kKeyF2);             // the form's options
  Key(kKeyF2, kAfterJob);  // its preview prints
  Key(kKeyF2, kAfterJob);  // the VAT-ZD options
  Key(kKeyF2, kAfterJob);  // their preview prints
  RunScreen([&] { PrintVat7Return(3); });
  auto form = Jobs("VAT_7");
  ASSERT_EQ(form.size(), 1u) << AllShots();
  auto formPages = Pages(form[0]);
  ASSERT_EQ(formPages.size(), 2u);
  EXPECT_EQ(At(formPages[1], 18, 39, 2), " 2") << formPages[1];  // box 69

  auto zd = Jobs("VAT_ZD");
  ASSERT_EQ(zd.size(), 1u) << AllShots();
  ExpectGolden("vat_zd_v6_nine_rows.txt", zd[0]);
  auto pages = Pages(zd[0]);
  ASSERT_EQ(pages.size(), 4u) << zd[0];
  EXPECT_EQ(At(pages[0], 11, 123, 3), "  1");
  EXPECT_EQ(At(pages[2], 11, 123, 3), "  2");
  for (const char* n : {"FV/9 ", "FV/8 ", "FV/7 "}) EXPECT_TRUE(Has(pages[0], n)) << n;
  for (const char* n : {"FV/6 ", "FV/5 ", "FV/4 ", "FV/3 ", "FV/2 "}) EXPECT_TRUE(Has(pages[1], n)) << n;
  EXPECT_TRUE(Has(pages[2], "FV/1 "));
  EXPECT_FALSE(Has(zd[0], "FV/ZERO"));
  EXPECT_FALSE(Has(zd[0], "FV/KOR"));
  // FV/9 shows its corrections positive, right-aligned in 12.
  EXPECT_EQ(At(pages[0], 37, 68, 12), "     1234.50") << pages[0];
  EXPECT_EQ(At(pages[0], 37, 114, 12), "      283.94");
  // The totals: 100 * (1 + ... + 7) + 800 + 1234.50, and 23 * 28 + 184 + 283.94.
  EXPECT_EQ(At(pages[1], 55, 68, 12), "            ");
  EXPECT_EQ(At(pages[3], 55, 68, 12), "        4835");
  EXPECT_EQ(At(pages[3], 55, 114, 12), "        1112");
}

// Attachments 2 to 3 of three leave out the first eight rows but count them
// in the totals; 1 to 2 of three print no totals.  (FV/17, written last,
// comes first.)
TEST_F(Vat7Attachments, ARangeOfAttachmentsKeepsTheTotalsOfTheWholeReturn) {
  March();
  Rows(17);
  struct Case {
    const char *first, *last;
    const char *firstRow, *absent;
    bool totals;
  } cases[] = {{"2", "3", "FV/9 ", "FV/10 ", true}, {"1", "2", "FV/17 ", "FV/1 ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
    ClearSpool();
    PrintZd({'n', 'n', c.first[0], kKeyEnter, c.last[0]});
    auto zd = Jobs("VAT_ZD");
    ASSERT_EQ(zd.size(), 1u) << AllShots();
    auto pages = Pages(zd[0]);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(At(pages[0], 30, 41, 8), "Dłużnik ");
    EXPECT_TRUE(Has(pages[0], c.firstRow)) << pages[0];
    EXPECT_FALSE(Has(zd[0], c.absent));
    // 100 * (1 + ... + 17) = 15300.
    EXPECT_EQ(At(pages[3], 55, 68, 12), c.totals ? "       15300" : "            ");
    EXPECT_EQ(flags.attachment, std::atoi(c.last));
  }
}

// On the pre-printed blanks page 1 carries the heading alone and page 2 the
// eight rows, the names wrapped into lines of 27.
TEST_F(Vat7Attachments, ThePrePrintedBlankTakesEightRowsOnItsSecondPage) {
  March();
  Rows(8);
  DbfTable* t = BadDebtReliefBinding.table;
  ASSERT_EQ(d4go(t, 1), 0);
  vat7test::Set(BadDebtReliefBinding, "NA1", Utf8ToCodePage("Przedsiębiorstwo Handlowo-Usługowe").c_str());
  vat7test::Set(BadDebtReliefBinding, "NA2", Utf8ToCodePage("Kowalski i Wspólnicy").c_str());
  ASSERT_EQ(d4write(t, 1), 0);
  PrintZd({'n', 't'});
  auto zd = Jobs("VAT_ZD");
  ASSERT_EQ(zd.size(), 1u) << AllShots();
  auto pages = Pages(zd[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(Has(pages[0], "FV/"));
  EXPECT_EQ(At(pages[0], 1, 11, 10), "5250001009");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(pages[1], 8 + 4 * i, 49, 5), "FV/" + std::to_string(8 - i) + " ") << i;
  // FV/1 comes last, in the block of row 36.
  EXPECT_EQ(At(pages[1], 36, 5, 27), "Przedsiębiorstwo           ");
  EXPECT_EQ(At(pages[1], 37, 5, 27), "Handlowo-Usługowe Kowalski ");
  EXPECT_EQ(At(pages[1], 38, 5, 27), "i Wspólnicy                ");
  EXPECT_EQ(At(pages[1], 40, 78, 12), "        3600");
}

// A return that declares its VAT-ZD without a reported row: the warning, and
// no print job.
TEST_F(Vat7Attachments, AVatZdWithoutRowsIsRefusedAndNothingPrinted) {
  March();
  BadDebt(4, 'M', 0, -100, -23, "FV/APRIL");  // another return's row
  Key(kKeyEsc);  // no form
  RunScreen([&] { PrintVat7Return(3); });
  EXPECT_EQ(Shown("Brak korekt VAT dla tej deklaracji."), 1) << ui->all();
  EXPECT_TRUE(Jobs("").empty());
}

// The refund request and the request of the shortened term: the reason
// marks of the drawn VAT-ZZ and its texts on the blank, the amount of each
// form and edition, the PESEL of a natural person on VAT-ZZ only.
TEST_F(Vat7Attachments, TheRequestsPlaceTheirValues) {
  struct Case {
    int kind;            // 0 VAT-ZZ, 1 VAT-ZT
    int year, month;
    char reason;         // A12
    bool preprinted, person;
    int row, col;        // where the check is
    const char* expected;
  } cases[] = {
      {0, 2017, 3, '2', false, false, 29, 7, "X"},
      {0, 2017, 3, ' ', false, false, 35, 7, "X"},
      {0, 2017, 3, '1', false, false, 40, 109, "    1 500.00"},
      {0, 2017, 3, '1', false, false, 43, 7, "Eksport"},
      {0, 2017, 3, '1', true, false, 20, 6, "Zwrot podatnikowi, który dokonywał dostawy"},
      {0, 2017, 3, '1', true, false, 21, 6, "poza terytorium kraju"},
      {0, 2017, 3, '1', false, true, 20, 82, "70011512345"},
      {1, 2017, 3, ' ', false, true, 20, 82, "           "},
      {1, 2017, 3, ' ', false, false, 25, 109, "      700.00"},
      {1, 2018, 9, ' ', false, false, 25, 109, "      400.00"},
      {1, 2017, 3, ' ', true, false, 20, 63, "      700.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.year << " '" << c.reason << "' " << c.row << "," << c.col);
    ClearSpool();
    Period(c.year, c.month);
    Mark(A(12), c.reason);
    SetBox(O(43), 1500);
    SetBox(O(44), 700);
    SetBox(O(72), 400);
    Text(I(8), "Eksport towarów");
    WriteReturn();
    vat7test::Set(TaxpayerBinding, "FIZF", c.person ? "T" : "N");
    vat7test::Set(TaxpayerBinding, "NRPF", "70011512345");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    Key('n');
    Key(c.preprinted ? 't' : 'n');
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    RunScreen([&] { PrintVatZzZtAttachment(c.kind, c.month, c.year == 2018 ? 7 : 6); });
    auto jobs = Jobs(c.kind == 0 ? "VAT_ZZ" : "VAT_ZT");
    ASSERT_EQ(jobs.size(), 1u) << AllShots();
    const std::string expected = c.expected;
    EXPECT_EQ(At(jobs[0], c.row, c.col, CodePoints(expected)), expected)
        << jobs[0];
  }
}

}  // namespace
