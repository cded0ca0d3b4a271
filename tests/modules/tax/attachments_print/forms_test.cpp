// The table of printed forms against its resources: every edition's slot
// tables place every box it writes inside its page, its templates have the
// page's size and footer, the editions of a kind cover the working years
// without a gap, and the variant numbers stamped are the kinds'.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/print/attachment_print.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

// The width a writer puts at its slot.
int WidthOf(const AttachmentBox& b, bool prePrinted) {
  // Returns the columns a box takes up on one row, so a box that runs over two rows is measured by
  // a single row. Writers with a fixed format answer directly. Those not listed, such as
  // kBoxTextLines and kBoxCodeChoice, fall to the default and are sized by their field's name.
  switch (b.writer) {
    case kBoxAmount: case kBoxWhole: case kBoxPersonTotal: case kBoxRowsTotal: case kBoxRevenueBase:
    case kBoxRateShare: return 11;
    case kBoxAmount12: return 12;
    case kBoxCount: case kBoxRowCount: return 2;
    case kBoxShare: return 7;
    case kBoxMark: case kBoxChoice: case kBoxNthMark: case kBoxX: return 1;
    case kBoxDate: case kBoxDayDate: return 10;
    case kBoxTextCut: return b.n;
    case kBoxGroupTotal: case kBoxGroupOrOwnTotal: return 12;
    case kBoxIdentifier: return 13;
    // Drawn forms take this box on one row of 54 columns. On pre-printed forms it spans two rows,
    // so the width is that of one part: n when it is set, otherwise 28.
    case kBoxSplit: return prePrinted ? (b.n > 0 ? b.n : 28) : 54;
    default: {
      // A text at its field's whole width: the pools' letters.
      const char* n = b.field;
      // The prefix is skipped so that the letter after it decides: "Y.O96" is sized as "O96" and
      // gets the default 12.
      if (n[0] == 'Y' && n[1] == '.') n += 2;
      // This and the LPO check must come before the switch, which looks at one letter only: "DA0"
      // would otherwise get the 13 of 'D' instead of 10, and "LPO" the 4 of 'L' instead of 2.
      if (n[0] == 'D' && n[1] == 'A') return 10;
      if (std::string(n) == "LPO") return 2;
      switch (n[0]) {
        case 'A': return 1;
        case 'B': return 6;
        case 'C': return 9;
        case 'D': return 13;
        case 'E': return 20;
        case 'F': return 25;
        case 'G': return 30;
        case 'H': return 54;
        case 'I': return 70;
        case 'K': return 2;
        case 'L': return 4;
        case 'M': return 7;
        default: return 12;
      }
    }
  }
}

class PrintForms : public printrows::PrintRows {};

TEST_F(PrintForms, EveryEditionsSlotTablesPlaceItsBoxesInsideItsPages) {
  // Without a lower limit an empty table would pass, as the loop would have nothing to check.
  ASSERT_GT(kAttachmentPrintFormCount, 20);
  for (int i = 0; i < kAttachmentPrintFormCount; ++i) {
    const AttachmentPrintForm& f = kAttachmentPrintForms[i];
    SCOPED_TRACE(testing::Message() << f.name << " " << f.firstYear << "-" << f.lastYear);
    for (bool pre : {false, true}) {
      int (*id)() = pre ? f.slotsPrePrinted : f.slots;
      // A missing slot table is accepted for the pre-printed form alone, and then only if that
      // form is not offered to the user.
      if (!id) {
        EXPECT_TRUE(pre) << "no drawn slot table";
        EXPECT_NE(f.prePrinted, kPrePrintedOffered) << "the pre-printed form offered without its slot table";
        continue;
      }
      unsigned size = 0;
      ASSERT_NE(FindResourceData(kMsgClassActive, id(), &size), nullptr) << id();
      // A slot takes two bytes, its row and then its column, so the resource must hold at least
      // twice slotCount bytes before any slot is read.
      EXPECT_GE(size, 2u * static_cast<unsigned>(f.slotCount)) << id();
      const unsigned char* slots = FindResourceData(kMsgClassActive, id(), &size);
      // The pre-printed page has one fixed size for all editions, while a drawn page brings its
      // own.
      const int width = pre ? 79 : f.width, height = pre ? 63 : f.height;
      for (int b = 0; b < f.boxCount; ++b) {
        const AttachmentBox& box = f.boxes[b];
        const bool twoSlots = box.writer == kBoxChoice || box.writer == kBoxCodeChoice;
        // The second slot counts only for the two choice writers; for the others 0 stands in and
        // is skipped below, as is a box without a slot.
        for (int slot : {static_cast<int>(box.slot), twoSlots ? static_cast<int>(box.slot2) : 0}) {
          if (!slot) continue;
          SCOPED_TRACE(testing::Message() << (pre ? "pre-printed" : "drawn") << " slot " << slot);
          ASSERT_GE(slot, 1);
          ASSERT_LE(slot, f.slotCount);
          // Slot numbers start at 1: slot 6 has its row in byte 10 and its column in byte 11.
          const int row = slots[2 * slot - 2], col = slots[2 * slot - 1];
          EXPECT_GE(row, 1);
          const int rows = box.writer == kBoxTextLines || (pre && box.writer == kBoxSplit) ? 2 : 1;
          // The last row is kept for the footer. On a page of 63 rows a two-row box may start at
          // row 61 at the latest, since 61 + 2 - 1 = 62.
          EXPECT_LE(row + rows - 1, height - 1) << "the footer's row";
          // Columns count from 0, unlike rows, so the sum may equal the width: an 11-column amount
          // on a 79-column page may start at column 68.
          EXPECT_LE(col + WidthOf(box, pre), width);
        }
        EXPECT_GE(box.page, 1);
        EXPECT_LE(box.page, f.pages);
        EXPECT_LE(box.prePage, f.pages);
      }
    }
    for (int p = 0; p < f.pages; ++p) {
      unsigned size = 0;
      ASSERT_NE(f.templates[p], nullptr) << p;
      ASSERT_NE(FindResourceData(kMsgClassActive, f.templates[p](), &size), nullptr) << f.templates[p]();
      // A template is one byte per cell with no line ends, so its size must match exactly: 129 by
      // 63 gives 8127.
      EXPECT_EQ(size, static_cast<unsigned>(f.width * f.height)) << f.templates[p]();
    }
    EXPECT_EQ(f.dialogPages, f.pages);
    if (f.prePrinted != kPrePrintedNone) EXPECT_GT(f.formOption, 0);
    for (int p = 0; p < f.dialogPages; ++p) {
      // Both shift options of a page must be of kind 'I'.
      EXPECT_EQ(DeclOptionKind(f.shiftX[p]), 'I') << p;
      EXPECT_EQ(DeclOptionKind(f.shiftY[p]), 'I') << p;
    }
  }
}

// Every year is served by one edition of each kind the family prints
// (PIT-28/B up to 2021).
TEST_F(PrintForms, EachKindsEditionsCoverTheYearsWithoutAGap) {
  struct Case {
    char kind;
    int first, last;
  } cases[] = {{'1', 2000, 2030}, {'2', 2000, 2021}, {'3', 2000, 2030}, {'4', 2000, 2030}, {'5', 2000, 2030},
               {'6', 2000, 2030}, {'7', 2000, 2030}, {'8', 2000, 2030}, {'b', 2000, 2030},
               {'a', 2000, 2020}, {'9', 2000, 2020}};
  for (const Case& c : cases)
    for (int year = c.first; year <= c.last; ++year) {
      const AttachmentPrintForm* f = FindAttachmentPrintForm(c.kind, year);
      // A null result ends the test here, which also protects the unchecked dereferences after the
      // loop: their kinds and years all lie within the ranges above.
      ASSERT_NE(f, nullptr) << c.kind << " " << year;
      // The lookup returns a single edition and would hide an overlap, so the table is counted
      // directly: two editions both claiming 2021 would give 2.
      int editions = 0;
      for (int i = 0; i < kAttachmentPrintFormCount; ++i)
        if (kAttachmentPrintForms[i].kind == c.kind && year >= kAttachmentPrintForms[i].firstYear &&
            year <= kAttachmentPrintForms[i].lastYear)
          ++editions;
      EXPECT_EQ(editions, 1) << c.kind << " " << year;
    }
  EXPECT_NE(FindAttachmentPrintForm('2', 2022), FindAttachmentPrintForm('2', 2023));
  // PIT/ZG (7) before 2023, on two pages; the receivables forms up to 2020 on three and two.
  EXPECT_EQ(FindAttachmentPrintForm('b', 2022)->pages, 2);
  EXPECT_NE(FindAttachmentPrintForm('b', 2022), FindAttachmentPrintForm('b', 2023));
  EXPECT_EQ(FindAttachmentPrintForm('9', 2020)->pages, 2);
  EXPECT_EQ(FindAttachmentPrintForm('a', 2020)->pages, 3);
}

// The 2024 rows print on the 2023 forms of PIT/D, PIT/M, PIT/BR and PIT/ZG,
// and later years on the 2024 ones (PIT/O of variant 29); each page's footer
// ends up with the variant number of the kind in the year.
TEST_F(PrintForms, TheLaterYearsPrintTheLastFormsAndFootersShowTheKindsVariant) {
  for (char kind : {'4', '5', '8', 'b'})
    EXPECT_EQ(FindAttachmentPrintForm(kind, 2024), FindAttachmentPrintForm(kind, 2023)) << kind;
  EXPECT_EQ(FindAttachmentPrintForm('6', 2027), FindAttachmentPrintForm('6', 2024));
  EXPECT_EQ(FindAttachmentPrintForm('6', 2024)->pages, 5);
  struct Case {
    char kind;
    int year;
  } cases[] = {{'6', 2018}, {'6', 2019}, {'6', 2020}, {'6', 2021}, {'6', 2022}, {'6', 2023}, {'6', 2024},
               {'6', 2026}, {'3', 2018}, {'3', 2019}, {'3', 2020}, {'3', 2021}, {'3', 2022}, {'3', 2023},
               {'3', 2024}, {'8', 2018}, {'8', 2019}, {'8', 2020}, {'8', 2021}, {'8', 2022}, {'8', 2023},
               {'8', 2024}, {'4', 2018}, {'4', 2019}, {'4', 2020}, {'4', 2021}, {'4', 2022}, {'4', 2023},
               {'4', 2024}, {'5', 2018}, {'5', 2021}, {'5', 2022}, {'5', 2023}, {'5', 2024}, {'2', 2018},
               {'2', 2019}, {'2', 2020}, {'2', 2021}, {'b', 2023}, {'b', 2024},
               // The years before 2018: the template's number overwritten by the year's.
               {'1', 2013}, {'1', 2014}, {'1', 2015}, {'1', 2017}, {'2', 2014}, {'2', 2016}, {'3', 2013},
               {'3', 2014}, {'3', 2016}, {'3', 2017}, {'4', 2013}, {'4', 2014}, {'4', 2015}, {'4', 2016},
               {'5', 2013}, {'5', 2014}, {'5', 2016}, {'8', 2016}, {'8', 2017}, {'6', 2013}, {'6', 2014},
               {'6', 2015}, {'6', 2016}, {'6', 2017}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.year);
    OpenYear(c.year, '2');
    Add(c.kind, 1, 'P');
    const AttachmentPrintForm* f = FindAttachmentPrintForm(c.kind, c.year);
    ASSERT_NE(f, nullptr);
    // The footer must show name, variant and page as one run of text: page 1 of a two-page form of
    // variant 21 reads "(21)  1/2" straight after the name.
    const std::string variant = "(" + std::to_string(AttachmentVariant(c.kind, c.year)) + ")";
    for (int page = 1; page <= f->pages; ++page) {
      printrows::FilledPage p = Fill(c.kind, page);
      ASSERT_EQ(p.filled, 0);
      const std::string footer = p.TextRow(p.height);
      EXPECT_TRUE(Has(footer, std::string(f->name) + variant + "  " + std::to_string(page) + "/" +
                                  std::to_string(f->pages)))
          << page << ": " << footer;
    }
    // Each case starts from a fresh fixture. The closing SetUp leaves one standing for the next
    // case or for the TearDown that the framework runs itself, so the two calls must stay paired
    // in this order.
    TearDown();
    SetUp();
  }
}

}  // namespace
