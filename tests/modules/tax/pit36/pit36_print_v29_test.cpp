// The printed PIT-36 (29): the whole drawn form against a golden file, the
// values at the places of slot table 921, the identifier labels, the
// spouse's boxes by the manner of taxation, a page range with the stored
// printout holding every page, the pre-printed form cut after its last row,
// the archive without a stored printout and the ORD-ZU of a correction
// after Esc; the slot rules of the pages filled in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_print_v29.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit36/pit36_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

using pit36test::FilledPage;

class Pit36Print : public pit36test::Pit36PrintRun {
 protected:
  void SetUp() override {
    Pit36PrintRun::SetUp();
    // The individual return of the computation's example, as computed.
    AddReturn(1);
    Put(kPit36Return, "F01", "Kowalski");
    Put(kPit36Return, "E01", "Jan");
    Put(kPit36Return, "D01", "85010112345");
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "H01", "Urząd Skarbowy Warszawa-Mokotów");
    Put(kPit36Return, "N01", 115000);
    Put(kPit36Return, "O38", 23818.86);
    Put(kPit36Return, "O42", 23818.86);
    Put(kPit36Return, "O50", 19818.86);
    Put(kPit36Return, "N02", 19819);
    Put(kPit36Return, "O54", 3319);
    Write(kPit36Return);
    AddRow(kPit36Amounts, 1);
    Put(kPit36Amounts, "O01", 60000);
    Put(kPit36Amounts, "O02", 3000);
    Put(kPit36Amounts, "O03", 57000);
    Put(kPit36Amounts, "O05", 4500);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, 1);
    Write(kPit36Continuation);
    AddRow(kPit36Supplement, 1);
    Write(kPit36Supplement);
    GoToReturn(1);
    ASSERT_GE(PositionPit36Return(), 0);
  }
  // The form printed: no zero amounts, the drawn form, pages `first` to
  // `last`, the options accepted and the preview printed.
  void PrintForm(int first = 1, int last = 10, bool preprinted = false) {
    PrintWith([] { return PrintPit36FormV29(0); }, first, last, preprinted);
  }

  // Page `page` of the current return filled in memory.
  FilledPage Fill(int page, bool preprinted = false) { return pit36test::FillPage(kPit36PrintV29, page, preprinted); }

};

// The drawn form: ten pages as the golden file has them, the tax base, the
// tax and the whole-złoty tax due at the places of slot table 921, the
// footer of every page, and the page file kept as the return's stored
// printout of ten pages.
TEST_F(Pit36Print, TheDrawnFormPrintsTenPagesWithTheValuesAtTheirSlots) {
  PrintForm();
  const std::string printed = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", "pit36_v29_individual.txt", printed);
  const auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 10u) << printed;
  // Slot 283 at row 37, column 117 (the sample row of the table); 284 and
  // 296 where the table puts them.
  struct Case {
    int slot, page;
    const char* value;
  } cases[] = {{283, 6, "     115000"}, {284, 6, "   23818.86"}, {289, 6, "   23818.86"},
               {294, 7, "   19818.86"}, {296, 7, "      19819"}, {67, 2, "   60000.00"},
               {71, 2, "       4500"},  {12, 1, "Kowalski"},     {1, 1, "85010112345"}};
  const std::vector<unsigned char> slots = [] {
    std::vector<unsigned char> s(2 * 546);
    EnvLoadBinResource(s.data(), 2 * 546, TaxResource<921>);
    return s;
  }();
  EXPECT_EQ(slots[2 * 283 - 2], 37);
  EXPECT_EQ(slots[2 * 283 - 1], 117);
  EXPECT_EQ(slots[0], 2);
  EXPECT_EQ(slots[1], 49);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const std::string row = Row(pages[static_cast<std::size_t>(c.page - 1)], slots[2 * c.slot - 2]);
    ASSERT_GT(row.size(), slots[2 * c.slot - 1] + std::strlen(c.value) - 1) << row;
    EXPECT_EQ(row.substr(slots[2 * c.slot - 1], std::strlen(c.value)), c.value) << row;
  }
  for (int p = 1; p <= 10; ++p) {
    const std::string footer = p < 10 ? "QUILLANER   PIT-36 (29)  " + std::to_string(p) + "/10"
                                      : std::string("QUILLANER   PIT-36 (29) 10/10");
    EXPECT_TRUE(Has(Row(pages[static_cast<std::size_t>(p - 1)], 63), footer)) << p;
  }
  PrintoutKey key = AnnualPrintoutKey(kPit36PrintV29);
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 4);
  EXPECT_EQ(key.record, d4recno(AnnualReturnsBinding.table));
  EXPECT_EQ(key.period, 0);
  EXPECT_EQ(key.year, 2021);
  EXPECT_EQ(PrintoutExists(&key), 1);
}

// With the last page 3 only pages 1 to 3 are printed, while the stored
// printout keeps all ten.
TEST_F(Pit36Print, APageRangePrintsItsPagesAndStoresAllTen) {
  PrintForm(1, 3);
  EXPECT_EQ(Pages(Printed()).size(), 3u) << AllShots();
  const PrintoutKey key = AnnualPrintoutKey(kPit36PrintV29);
  ASSERT_EQ(PrintoutExists(&key), 1);
  PrintJob job{};
  ASSERT_EQ(PageFileOpenStored(&key, &job), 0);
  EXPECT_EQ(job.pageCount, 10);
  EXPECT_EQ(job.pageWidth, 129);
  close_tmp_edit_file(nullptr, 1);
}

// Box 1's and box 2's labels follow the identifiers: ten characters a NIP,
// else a PESEL; a spouse without one the label of both.
TEST_F(Pit36Print, TheIdentifierLabelsFollowTheIdentifiers) {
  struct Case {
    const char* taxpayer;
    const char* spouse;
    const char* label1;
    const char* label2;
  } cases[] = {
      {"850101 12345", "", "Numer PESEL podatnika                ", "Identyfikator podatkowy NIP/numer PESEL małżonka"},
      {"123-456-32-18", "86020254321", "Identyfikator podatkowy NIP podatnika",
       "Numer PESEL małżonka                            "},
      {"85010112345", "5260250274", "Numer PESEL podatnika                ",
       "Identyfikator podatkowy NIP małżonka            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxpayer);
    Set(kPit36Return, "D01", c.taxpayer);
    Set(kPit36Return, "D02", c.spouse);
    const FilledPage p = Fill(1);
    EXPECT_EQ(p.TextAt(1, 6, 37), c.label1);
    EXPECT_EQ(p.TextAt(3, 6, 48), c.label2);
    std::string digits;
    for (const char* s = c.taxpayer; *s; ++s)
      if (*s != '-' && *s != ' ') digits += *s;
    EXPECT_EQ(p.At(1, static_cast<int>(digits.size())), digits);
  }
  // The pre-printed form strikes out the word that does not apply.
  Set(kPit36Return, "D01", "85010112345");
  Set(kPit36Return, "D02", "5260250274");
  const FilledPage pre = Fill(1, true);
  EXPECT_EQ(pre.TextAt(0, 2, 13), "-------------");
  EXPECT_EQ(pre.TextAt(0, 16, 1), " ");
  EXPECT_EQ(pre.TextAt(2, 16, 13), "-------------");
}

// The spouse's boxes print only for a return filed with the spouse ('2') or
// by a widow ('3'), whatever the spouse's fields hold.
TEST_F(Pit36Print, TheSpousesBoxesPrintOnlyForAJointOrAWidowsReturn) {
  Set(kPit36Return, "F05", "Kowalska");
  Set(kPit36Return, "E06", "mazowieckie");
  Set(kPit36Amounts, "O44", 20000);
  Set(kPit36Amounts, "O45", 3000);
  Set(kPit36Amounts, "O100", 1234.56);
  Set(kPit36Amounts, "O104", 777.77);
  Set(kPit36Return, "O06", 150);
  Set(kPit36Return, "O37", 66000);
  struct Case {
    const char* manner;
    bool spouse;
  } cases[] = {{"1", false}, {"2", true}, {"3", true}, {"4", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manner);
    Set(kPit36Return, "A01", c.manner);
    const FilledPage p1 = Fill(1), p3 = Fill(3), p4 = Fill(4), p6 = Fill(6);
    EXPECT_EQ(p1.At(24, 8) == "Kowalska", c.spouse) << p1.At(24, 8);
    EXPECT_EQ(p1.At(28, 11) == "mazowieckie", c.spouse);
    EXPECT_EQ(p3.At(129, 11) == "   20000.00", c.spouse) << p3.At(129, 11);
    EXPECT_EQ(p3.At(130, 11) == "    3000.00", c.spouse);
    EXPECT_EQ(p3.At(172, 11) == "     777.77", c.spouse);
    EXPECT_EQ(p4.At(196, 11) == "     150.00", c.spouse);
    EXPECT_EQ(p6.At(282, 11) == "   66000.00", c.spouse);
    // The taxpayer's loss of row 8 keeps its grosze as the spouse's does.
    EXPECT_EQ(p3.At(110, 11), "    1234.56");
    EXPECT_EQ(p1.At(12, 8), "Kowalski");
  }
}

// The slot rules of the pages, each on a return that shows it.
TEST_F(Pit36Print, ThePagesFollowTheirSlotRules) {
  // C: the flags of characters 0 and 3 only, and the year beside 3.
  Set(kPit36Return, "E09", "TNNTNNNNNNNNN");
  Set(kPit36Return, "L02", 2019);
  FilledPage p2 = Fill(2);
  for (int slot = 36; slot <= 59; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(p2.At(slot, 1), slot == 36 || slot == 42 ? "X" : " ");
  }
  EXPECT_EQ(p2.At(60, 4), "2019");
  Set(kPit36Return, "E09", "TNNNNNNNNNNNN");
  EXPECT_EQ(Fill(2).At(60, 4), "    ");
  // I: a zero base and tax still print, a zero revenue does not.
  Set(kPit36Return, "N01", 0.0);
  Set(kPit36Return, "O38", 0.0);
  Set(kPit36Return, "O42", 0.0);
  Set(kPit36Amounts, "O01", 0.0);
  FilledPage p6 = Fill(6);
  EXPECT_EQ(p6.At(283, 11), "          0");
  EXPECT_EQ(p6.At(284, 11), "       0.00");
  EXPECT_EQ(p6.At(289, 11), "       0.00");
  EXPECT_TRUE(Fill(2).Blank(67, 11));
  // A: a filing marks 10 only; a correction of another kind marks 539.
  FilledPage p1 = Fill(1);
  EXPECT_EQ(p1.At(10, 1), "X");
  EXPECT_EQ(p1.At(11, 1) + p1.At(538, 1) + p1.At(539, 1), "   ");
  Set(kPit36Return, "A02", "2");
  Set(kPit36Continuation, "A21", "2");
  p1 = Fill(1);
  EXPECT_EQ(p1.At(10, 1) + p1.At(538, 1) + p1.At(11, 1) + p1.At(539, 1), " X X");
  // S: nothing of the transfer without an amount.
  Set(kPit36Return, "F09", "0000012345");
  Set(kPit36Return, "I04", "Cel");
  Set(kPit36Return, "A15", "T");
  FilledPage p9 = Fill(9);
  EXPECT_TRUE(p9.Blank(498, 10) && p9.Blank(499, 11) && p9.Blank(500, 3) && p9.Blank(501, 1));
  Set(kPit36Return, "O62", 198.10);
  p9 = Fill(9);
  EXPECT_EQ(p9.At(498, 10), "0000012345");
  EXPECT_EQ(p9.At(499, 11), "     198.10");
  EXPECT_EQ(p9.At(501, 1), "X");
  // T and U: A11 '3' leaves the proxy's boxes empty.
  Set(kPit36Return, "A11", "1");
  Set(kPit36Return, "A12", "2");
  Set(kPit36Return, "H02", "ul. Polna 1");
  Set(kPit36Return, "H03", "00-950 Warszawa");
  p9 = Fill(9);
  EXPECT_EQ(p9.At(520, 1) + p9.At(541, 1) + p9.At(521, 1) + p9.At(542, 1) + p9.At(543, 1), "X  X ");
  EXPECT_EQ(p9.At(522, 11), "ul. Polna 1");
  Set(kPit36Return, "A11", "3");
  p9 = Fill(9);
  EXPECT_EQ(p9.At(521, 1) + p9.At(542, 1) + p9.At(543, 1), "   ");
  EXPECT_TRUE(p9.Blank(522, 20));
  // H.4: box 256 has its own field, box 255 keeps the spouse's addition.
  Set(kPit36Return, "A01", "2");
  Set(kPit36Supplement, "O219", 500);
  Set(kPit36Supplement, "O258", 70);
  FilledPage p5 = Fill(5);
  EXPECT_EQ(p5.At(255, 11), "     500.00");
  EXPECT_EQ(p5.At(256, 11), "      70.00");
}

// On the pre-printed form every page ends after its last filled row: page 1
// at the row of its last value, a page without values has no rows.
TEST_F(Pit36Print, ThePrePrintedFormCutsEachPageAfterItsLastRow) {
  PrintForm(1, 10, true);
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 10u) << AllShots();
  std::vector<unsigned char> slots(2 * 546);
  EnvLoadBinResource(slots.data(), 2 * 546, TaxResource<922>);
  // Page 6 ends on the row of the tax (289); page 10 holds nothing.
  const std::string& p6 = pages[5];
  int rows = 0;
  for (char c : p6) rows += c == '\n';
  EXPECT_EQ(rows, slots[2 * 289 - 2]) << p6;
  EXPECT_EQ(Row(p6, slots[2 * 283 - 2]).substr(slots[2 * 283 - 1], 11), "     115000");
  EXPECT_EQ(pages[9].find_first_not_of("\n"), std::string::npos) << pages[9];
}

// " Archiwum " of a return never printed says so; after a print it prints
// the stored pages.
TEST_F(Pit36Print, TheArchiveOfAReturnNeverPrintedSaysSo) {
  RunScreen([&] { EXPECT_EQ(ReprintPit36ArchiveV29(), 0); });
  EXPECT_TRUE(Has(AllShots(), "Brak zbioru archiwalnego !")) << AllShots();
  EXPECT_TRUE(Printed().empty());
  PrintForm();
  const std::string first = Printed();
  ClearSpool();
  Set(kPit36Return, "N01", 1);  // the stored pages, not the record, print
  Key(kKeyF2);
  RunScreen([&] { ReprintPit36ArchiveV29(); });
  EXPECT_EQ(Printed(), first);
}

// A correction prints its ORD-ZU also after Esc in the form's dialog.
TEST_F(Pit36Print, ACorrectionPrintsItsOrdZuAfterEscInTheDialog) {
  Set(kPit36Return, "A02", "2");
  Set(kPit36Return, "I05", "BŁĄD W KWOCIE");
  Key(kKeyEsc);            // no form
  Key(kKeyF2);             // the ORD-ZU options
  Key(kKeyF2, kAfterJob);  // its preview prints
  RunScreen([&] { PrintPit36FormV29(0); });
  const std::string printed = Printed();
  EXPECT_TRUE(Has(printed, "BŁĄD W KWOCIE")) << AllShots();
  EXPECT_FALSE(Has(printed, "PIT-36 (29)")) << printed;
}

// The printed ORD-ZU of a correction is kept as its stored printout, which
// " Archiwum " shows and prints again after the (missing) form's own.
TEST_F(Pit36Print, ACorrectionsOrdZuIsStoredAndReprinted) {
  Set(kPit36Return, "A02", "2");
  Set(kPit36Return, "I05", "BŁĄD W KWOCIE");
  Key(kKeyEsc);            // no form
  Key(kKeyF2);             // the ORD-ZU options
  Key(kKeyF2, kAfterJob);  // its preview prints
  RunScreen([&] { PrintPit36FormV29(0); });
  PrintoutKey key = AnnualPrintoutKey(kPit36PrintV29);
  key.owner = 8;
  key.form = 9;
  ASSERT_EQ(PrintoutExists(&key), 1);
  ClearSpool();
  Set(kPit36Return, "I05", "INNY TEKST");  // the stored page, not the record, prints
  Key(kKeyEnter);                          // "Brak zbioru archiwalnego !" of the form
  Key(kKeyF2);                             // the ORD-ZU's stored page prints
  RunScreen([&] { ReprintPit36ArchiveV29(); });
  EXPECT_TRUE(Has(Printed(), "BŁĄD W KWOCIE")) << AllShots();
}

// Every value the pages write has a place in both slot tables where it fits
// the page, covers no text of the drawn template and no other value of its
// page.
TEST_F(Pit36Print, EveryValueHasAPlaceOfItsOwnOnBothForms) {
  for (const bool preprinted : {false, true}) {
    SCOPED_TRACE(preprinted ? "pre-printed" : "drawn");
    const int width = preprinted ? 79 : 129;
    std::vector<unsigned char> slots(2 * 546);
    EnvLoadBinResource(slots.data(), 2 * 546, preprinted ? TaxResource<922> : TaxResource<921>);
    for (int page = 1; page <= kPit36PrintV29.pageCount; ++page) {
      std::vector<char> templ(static_cast<std::size_t>(width * 63), ' ');
      if (!preprinted) EnvLoadBinResource(templ.data(), width * 63, kPit36PrintV29.pages[page - 1]);
      std::vector<int> owner(static_cast<std::size_t>(width * 63), 0);
      const AnnualPrintPage& rows = kPit36PrintV29.layout[page - 1];
      for (int r = 0; r < rows.count; ++r) {
        const AnnualSlot& row = rows.slots[r];
        for (int i = 0; i < row.count; ++i) {
          const int slot = row.slot + i;
          SCOPED_TRACE(slot);
          int length = 1, lines = 1;
          DbfField* f = AnnualPrintFieldOf(kPit36PrintV29, {row.field.table, row.field.pool,
                                                            static_cast<int16_t>(row.field.number + i)});
          switch (row.kind) {
            case kSlotAmount: case kSlotCount: length = row.width; break;
            case kSlotText: ASSERT_NE(f, nullptr); length = static_cast<int>(f4len(f)); break;
            case kSlotDate: length = 10; break;
            case kSlotSplit:
              ASSERT_NE(f, nullptr);
              length = preprinted ? row.width : static_cast<int>(f4len(f));
              lines = preprinted ? 2 : 1;
              break;
            case kSlotRoutine:
              length = slot == 522 ? (preprinted ? 74 : 54) : slot == 3 ? 40 : 13;
              lines = slot == 522 ? 2 : 1;
              break;
            default: break;
          }
          const int at = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
          ASSERT_GE(at, 1);
          ASSERT_LE(at + lines - 1, 63);
          ASSERT_LE(col + length, width);
          for (int l = 0; l < lines; ++l)
            for (int c = col; c < col + length; ++c) {
              const std::size_t cell = static_cast<std::size_t>((at - 1 + l) * width + c);
              EXPECT_EQ(templ[cell], ' ') << "row " << at + l << " column " << c;
              EXPECT_EQ(owner[cell], 0) << "slot " << owner[cell] << " is there";
              owner[cell] = slot;
            }
        }
      }
    }
  }
}

// The variant's row names the print.
TEST(Pit36PrintRow, Variant29PrintsThroughItsDescriptor) {
  const Pit36Variant* v = FindPit36Variant(kPit36Form, 2021);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->print, &kPit36PrintV29);
  EXPECT_EQ(kPit36PrintV29.pageCount, 10);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The pre-printed form of the example return: every page ends on its last
// filled row (zero amounts left blank fill no row), and a page with nothing
// to print is its page break alone, so the form's sheets keep their order
// and no empty lines are fed through them.
TEST_F(Pit36Print, ThePrePrintedPagesEndOnTheirLastFilledRow) {
  PrintForm(1, 10, true);
  const std::string printed = Printed();
  const auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 10u) << AllShots();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    if (pages[i].empty()) continue;
    const std::size_t end = pages[i].find_last_not_of('\n');
    ASSERT_NE(end, std::string::npos) << "a page of empty rows";
    const std::size_t lineStart = pages[i].rfind('\n', end);
    const std::string last = pages[i].substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    EXPECT_NE(last.find_first_not_of(" \n"), std::string::npos) << "the page ends on a blank row";
  }
  for (int page : {3, 4, 5, 8, 9, 10}) EXPECT_EQ(pages[static_cast<std::size_t>(page - 1)], "") << page;
  printtest::ExpectGoldenIn("tests/modules/tax/pit36/golden", "pit36_v29_preprinted.txt", printed);
}

}  // namespace
