// The page of a note: both halves over the template, the amounts, the PLN
// line, the account line and the PESEL label, at their rows and columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "modules/records/notes/note_print.h"
#include "tests/modules/records/notes/notes_fixture.h"

namespace QUIL_FILE_SCOPE {

using notestest::NotesTest;

// Build lays the layers of a note's page over each other into page, one string per row, and At
// then reads a stretch of it by row and column, both counted from 0.
class NotePage : public NotesTest {
 protected:
  // The page of the note (appended first), both layers merged as the
  // preview shows them.
  void Build(const notestest::Fields& note, bool plnLine) {
    // AddNotes closes the table after writing, so it is opened again here. BuildNotePage is handed
    // no record: both tables must be open and standing on their first record before the call.
    AddNotes({note});
    ASSERT_EQ(OpenDebitNotesTable(0), 0);
    ASSERT_EQ(d4go(DebitNotesBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(d4go(TaxpayerBinding.table, 1), 0);
    std::vector<char> labels, values;
    BuildNotePage(plnLine, &labels, &values);
    page.assign(static_cast<std::size_t>(kNotePageRows), std::string());
    for (int r = 0; r < kNotePageRows; ++r) {
      // The layers are flat arrays without row ends, so row r starts at r * kNotePageWidth and the
      // length is given explicitly.
      std::string row(labels.data() + r * kNotePageWidth, kNotePageWidth);
      // A value that is not a space replaces the label under it; a space lets the label show
      // through.
      for (int c = 0; c < kNotePageWidth; ++c)
        if (values[r * kNotePageWidth + c] != ' ') row[c] = values[r * kNotePageWidth + c];
      // Converted only after the merge, which needs one byte per column. From here on a Polish
      // letter takes two bytes, so a column is no longer a byte offset.
      page[r] = quiltest::Utf8(row.c_str());
    }
  }
  // The page's text at a row and column (code page characters count one).
  std::string At(int row, int col, std::size_t length) const {
    const std::u32string wide = ToWide(page[row]);
    return FromWide(wide.substr(static_cast<std::size_t>(col), length));
  }
  // The lead byte gives the length n, and its mask keeps the payload bits. For Ł, bytes C5 81: n
  // is 2, C5 & 1F is 5, and (5 << 6) | 1 gives U+0141.
  static std::u32string ToWide(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t u = n == 1 ? c : c & (0xFF >> (n + 1));
      for (int k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      out.push_back(u);
      i += static_cast<std::size_t>(n);
    }
    return out;
  }
  static std::string FromWide(const std::u32string& w) {
    std::string out;
    for (char32_t u : w) {
      if (u < 0x80) {
        out.push_back(static_cast<char>(u));
      } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
      }
    }
    return out;
  }
  std::vector<std::string> page;
};

// TYP must stay first, as the credit note test replaces element 0. The amounts are written as they
// stand: KZA 430 is KWO 100 times KUR 4.3.
const notestest::Fields kDebit = {{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20260310"}, {"DPL", "20260324"},
                                  {"NA1", "KOWALSKI JAN"}, {"MIA", "WARSZAWA"}, {"OP1", "Szkoda"},
                                  {"KWO", "100"}, {"WAL", "EUR"}, {"KUR", "4.3"}, {"KZA", "430"},
                                  {"TYK", "1"}, {"KON", "12 3456"}, {"WYS", "ADAM NOWAK"}};

TEST_F(NotePage, ADebitNoteInEurosWithItsAmountInPln) {
  Build(kDebit, true);
  // The copy starts 33 rows below the original, so the same offsets are checked in both halves.
  for (int top : {0, 33}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(At(top, 110, 8), top == 0 ? "ORYGINAŁ" : "KOPIA   ");
    EXPECT_EQ(At(top + 14, 6, 11), "     100.00");
    EXPECT_EQ(At(top + 14, 18, 3), "EUR");
    EXPECT_EQ(At(top + 14, 24, 6), "Szkoda");
    EXPECT_EQ(At(top + 22, 3, 11), "kwota w PLN");
    EXPECT_EQ(At(top + 22, 16, 6), "430.00");
    // Ten characters but twelve bytes, since ż and ą take two each; At counts characters.
    EXPECT_EQ(At(top + 23, 3, 10), "Powyższą k");
    EXPECT_EQ(At(top + 23, 57, 7), "12 3456");
    EXPECT_EQ(At(top + 23, 104, 10), "24-03-2026");
    EXPECT_EQ(At(top + 25, 82, 10), "ADAM NOWAK");
    EXPECT_NE(page[top + 5].find("NOTA OBCIĄŻENIOWA nr 1"), std::string::npos) << page[top + 5];
  }
}

TEST_F(NotePage, ACreditNoteHasNoAccountLineAndAnElevenDigitNipIsAPesel) {
  notestest::Fields credit = kDebit;
  credit[0] = {"TYP", "2"};
  credit.push_back({"NIP", "80010112345"});
  Build(credit, false);
  EXPECT_EQ(At(23, 0, 124), std::string(124, ' '));
  // The amount of a credit note stands in the right column, at 105, where a debit note has it at
  // 6.
  EXPECT_EQ(At(14, 105, 11), "     100.00");
  EXPECT_EQ(At(9, 89, 5), "PESEL");
  EXPECT_EQ(At(9, 96, 11), "80010112345");
  // The note is still in EUR; the PLN line is absent because Build was passed false.
  EXPECT_EQ(At(22, 3, 11), std::string(11, ' '));
}

// An interest note claims its interest: NAL 1000.00 with ODS 12.34.
TEST_F(NotePage, AnInterestNoteClaimsItsInterest) {
  Build({{"TYP", "3"}, {"NUM", "1"}, {"DAT", "20260310"}, {"NAL", "1000"}, {"ODS", "12.34"}, {"KWO", "1012.34"},
         {"WAL", "PLN"}, {"KUR", "1"}, {"FAK", "FV 12/2026"}, {"FDA", "20260201"}, {"FDP", "20260215"},
         {"DOD", "20260310"}, {"ILD", "23"}, {"DPL", "20260324"}},
        false);
  EXPECT_EQ(At(12, 55, 10), "12.34 PLN.");
  EXPECT_EQ(At(20, 8, 10), "FV 12/2026");
  EXPECT_EQ(At(20, 62, 11), "    1000.00");
  EXPECT_EQ(At(20, 108, 5), "12.34");
  EXPECT_EQ(At(23, 104, 10), "24-03-2026");
}

TEST_F(NotePage, TheTotalsOfAnInterestNote) {
  ASSERT_EQ(OpenDebitNotesTable(0), 0);
  // No record is appended: the fields are set in the blanked record buffer, and
  // RecomputeNoteTotals reads and writes them there.
  d4blank(DebitNotesBinding.table);
  f4assign_long(BoundField(&DebitNotesBinding, "TYP"), kInterestNote);
  f4assign_double(BoundField(&DebitNotesBinding, "NAL"), 1000);
  f4assign_double(BoundField(&DebitNotesBinding, "ODS"), 12.34);
  f4assign_double(BoundField(&DebitNotesBinding, "KUR"), 1);
  RecomputeNoteTotals();
  // KWO is NAL plus ODS, 1000 + 12.34; at the rate 1 KZA comes out the same.
  EXPECT_DOUBLE_EQ(f4double(BoundField(&DebitNotesBinding, "KWO")), 1012.34);
  EXPECT_DOUBLE_EQ(f4double(BoundField(&DebitNotesBinding, "KZA")), 1012.34);
}

}  // namespace
