// The PIT/O pages filled in memory: the identifier captions, sections B and
// C on the first attachment only, the donees and children blocks, the
// marks of each edition, the variant stamp of the shared 2019 page and the
// pre-printed form's moved and split boxes.
#include <gtest/gtest.h>

#include <string>

#include "env/text/msgtab.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using printrows::FilledPage;

class PitOPrint : public printrows::PrintRows {
 protected:
  long AddPitO(int year, int ordinal, std::initializer_list<listtest::Value> values) {
    OpenYearOnce(year);
    return Add(kAttachmentPitO, ordinal, 'P', values);
  }
  void OpenYearOnce(int year) {
    if (opened == year) return;
    OpenYear(year, '4');
    opened = year;
  }
  int opened = 0;
};

TEST_F(PitOPrint, TheCaptionsFollowTheIdentifiersDigits) {
  struct Case {
    const char* taxpayer;
    const char* spouse;
    const char* taxpayerCaption;
    const char* spouseCaption;
  } cases[] = {
      {"85010112345", "526-025-02-74", "Numer PESEL podatnika", "Identyfikator podatkowy NIP małżonka"},
      {"526 025 02 74", "", "Identyfikator podatkowy NIP podatnika",
       "Identyfikator podatkowy NIP/numer PESEL małżonka"},
      {"5260250274", "85010112345", "Identyfikator podatkowy NIP podatnika", "Numer PESEL małżonka"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxpayer);
    OpenYear(2024, '4');
    Add(kAttachmentPitO, 1, 'P', {{"D01", c.taxpayer}, {"D02", c.spouse[0] ? c.spouse : " "}});
    FilledPage p = Fill(kAttachmentPitO, 1);
    ASSERT_EQ(p.filled, 0);
    const std::string row2 = p.TextRow(2);
    EXPECT_EQ(row2.find(c.taxpayerCaption), 7u) << row2;
    EXPECT_NE(row2.find(c.spouseCaption, 71 - 1), std::string::npos) << row2;
    EXPECT_EQ(quiltest::Utf8(p.TextAt(2, 71, static_cast<int>(Cp(c.spouseCaption).size())).c_str()), c.spouseCaption);
    // The identifier printed without its blanks and dashes.
    std::string digits;
    for (const char* s = c.taxpayer; *s; ++s)
      if (*s != ' ' && *s != '-') digits += *s;
    EXPECT_EQ(p.At(1, static_cast<int>(digits.size())), digits);
    TearDown();
    SetUp();
  }
}

TEST_F(PitOPrint, The2024FormFillsSectionsBAndCOnTheFirstAttachmentOnly) {
  AddPitO(2024, 1, {{"D01", "85010112345"}, {"O01", 150}, {"O09", 760}, {"O15", 1910}, {"K05", 1}, {"A17", "T"},
                    {"I01", "Fundacja Pomocy"}, {"O27", 150}, {"I02", "Stowarzyszenie"}, {"O29", 0}, {"O30", 0},
                    {"D05", "15251512345"}, {"E05", "Zofia"}, {"F07", "Nowak"}, {"DA3", "20150101"},
                    {"E06", "Jan"}, {"F08", "Nowak"}, {"DA4", "20170505"}});
  FilledPage p1 = Fill(kAttachmentPitO, 1);
  EXPECT_EQ(p1.At(11, 11), "     150.00");
  EXPECT_EQ(p1.At(27, 11), "     760.00");
  EXPECT_EQ(p1.At(42, 11), "    1910.00");
  EXPECT_EQ(p1.At(4, 2), " 1");
  EXPECT_TRUE(Has(p1.TextRow(63), "PIT/O(29)  1/5")) << p1.TextRow(63);
  FilledPage p2 = Fill(kAttachmentPitO, 2);
  EXPECT_EQ(p2.At(49, 1), "X");
  EXPECT_EQ(p2.At(59, 15), "Fundacja Pomocy");
  EXPECT_EQ(p2.At(61, 11), "     150.00");
  // A donee without an amount stays blank, its name too.
  EXPECT_TRUE(p2.Blank(63, 14));
  FilledPage p3 = Fill(kAttachmentPitO, 3);
  // A child with a PESEL: the PESEL only; one without: the names and date.
  EXPECT_EQ(p3.At(91, 11), "15251512345");
  EXPECT_TRUE(p3.Blank(92, 5));
  EXPECT_TRUE(p3.Blank(94, 10));
  FilledPage p4 = Fill(kAttachmentPitO, 4);
  EXPECT_EQ(p4.At(102, 3), "Jan");
  EXPECT_EQ(p4.At(103, 5), "Nowak");
  EXPECT_EQ(p4.At(104, 10), "05-05-2017");

  // The second attachment: header, donees and children, sections B and C blank.
  Add(kAttachmentPitO, 2, 'P', {{"O01", 150}, {"O09", 760}, {"O15", 1910}, {"K05", 1}, {"A17", "T"},
                                {"I01", "Fundacja Druga"}, {"O27", 20}});
  FilledPage q1 = Fill(kAttachmentPitO, 1);
  EXPECT_EQ(q1.At(4, 2), " 2");
  for (int slot : {11, 27, 42}) EXPECT_TRUE(q1.Blank(slot, 11)) << slot;
  FilledPage q2 = Fill(kAttachmentPitO, 2);
  EXPECT_TRUE(q2.Blank(49, 1));
  EXPECT_EQ(q2.At(59, 14), "Fundacja Druga");
}

TEST_F(PitOPrint, Box49IsMarkedOnlyForOneChild) {
  for (int children : {1, 2}) {
    SCOPED_TRACE(children);
    OpenYear(2024, '4');
    Add(kAttachmentPitO, 1, 'P', {{"K05", children}, {"A17", "T"}});
    EXPECT_EQ(Fill(kAttachmentPitO, 2).At(49, 1), children == 1 ? "X" : " ");
    TearDown();
    SetUp();
  }
}

TEST_F(PitOPrint, The2022FamilyMarksStandApartFromTheChildren) {
  AddPitO(2022, 1, {{"D03", "T       "}, {"D04", "TNT     "}});
  FilledPage p3 = Fill(kAttachmentPitO, 3);
  EXPECT_EQ(p3.At(155, 1), "X");
  EXPECT_EQ(p3.At(156, 1), "X");
  FilledPage p4 = Fill(kAttachmentPitO, 4);
  EXPECT_EQ(p4.At(160, 1), "X");
  EXPECT_EQ(p4.At(158, 1), " ");
  EXPECT_EQ(p4.At(157, 1), " ");
}

TEST_F(PitOPrint, The2019FourthPageShowsItsOwnVariantOverThe2018Template) {
  AddPitO(2019, 1, {});
  FilledPage drawn = Fill(kAttachmentPitO, 4);
  EXPECT_EQ(drawn.TextAt(63, 120, 2), "24") << drawn.TextRow(63);
  unsigned size = 0;
  const unsigned char* tmpl = FindResourceData(kMsgClassActive, 297, &size);
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tmpl) + 62 * 129 + 120, 2), "23");
  // The pre-printed blank gets no stamp.
  FilledPage pre = Fill(kAttachmentPitO, 4, true);
  EXPECT_EQ(pre.TextRow(63).find("24"), std::string::npos);
}

TEST_F(PitOPrint, ThePrePrinted2020FormMovesChild2sReliefAndSplitsTheKinds) {
  AddPitO(2020, 1, {{"D01", "5260250274"}, {"D02", "85010112345"}, {"O41", 1111}, {"O42", 2222},
                    {"H01", Cp("Wydatki na leki ponad sto złotych miesięcznie zakupione w aptece").c_str()}});
  FilledPage p3 = Fill(kAttachmentPitO, 3, true);
  FilledPage p4 = Fill(kAttachmentPitO, 4, true);
  EXPECT_EQ(std::string(p3.values.begin(), p3.values.end()).find("1111.00"), std::string::npos);
  EXPECT_EQ(p4.At(96, 11), "    1111.00");
  EXPECT_EQ(p4.At(97, 11), "    2222.00");
  FilledPage d3 = Fill(kAttachmentPitO, 3);
  EXPECT_EQ(d3.At(96, 11), "    1111.00");
  FilledPage p1 = Fill(kAttachmentPitO, 1, true);
  // H01 over two lines of 28 characters, broken at a word.
  EXPECT_EQ(p1.At(35, 28), Cp("Wydatki na leki ponad sto   "));
  const int row = p1.slots[2 * 35 - 2], col = p1.slots[2 * 35 - 1];
  EXPECT_EQ(p1.ValuesRow(row + 1).substr(static_cast<std::size_t>(col), 20), Cp("złotych miesięcznie "));
  // The strike-outs of the blank: the word PESEL for a NIP, NIP for a PESEL.
  EXPECT_EQ(p1.TextAt(1, 16, 13), std::string(13, '-'));
  EXPECT_EQ(p1.TextAt(1, 39, 13), std::string(13, '-'));
  // Every pre-printed page ends with its last filled line.
  EXPECT_GT(p4.lastRow, 0);
  EXPECT_LT(p4.lastRow, 63);
}

}  // namespace
