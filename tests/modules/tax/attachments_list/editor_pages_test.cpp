// The editor over the kinds' own pages: what is typed on them and the rules
// computed while typing are stored with the row (dbfread), and a working
// year after the last edition runs the last edition's pages and rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class EditorPages : public listtest::ListFirm {
 protected:
  // A PIT/D of a PIT-28 of 2024, opened on its page 2 with a total of
  // 1000,00 and a PIT-28 part of 400 typed.
  void TypePitDSplit() {
    OpenYear(2024, kReturnPit28);
    const long record = Add(kAttachmentPitD, 1, kPersonTaxpayer);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0);
    Key(kKeyPgDn);
    Type("1000,00");
    Key(kKeyEnter);
    Type("400");
    Key(kKeyEnter);
  }
};

// PIT/D on a PIT-28: the split of the total typed on page 2 is stored.
TEST_F(EditorPages, ThePitDSplitIsStored) {
  TypePitDSplit();
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Edit(1), kAttachmentStored);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT/D(31)")) << Snapshots()[0];
  EXPECT_EQ(Rows("TYP,O01,O02,O03"), (std::vector<std::string>{"4|1000.0|400.0|600.0"}));
}

// A part above the total is refused ("Za duża kwota !"): the field shows
// again the amount it holds, the next key typed replaces it, and the row is
// stored with what was accepted.
TEST_F(EditorPages, ARefusedAmountGivesWayToTheStoredOne) {
  TypePitDSplit();
  Key(kKeyUp);
  Type("1000.01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc, 300);
  Snap();
  Type("250");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Edit(1), kAttachmentStored);
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duża kwota !")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "1000.01")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "400.00")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "600.00")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "250.00")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[2], "750.00")) << Snapshots()[2];
  EXPECT_EQ(Rows("TYP,O01,O02,O03"), (std::vector<std::string>{"4|1000.0|250.0|750.0"}));
}

// Working year 2025 runs the PIT/BR pages of 2023-2024: its carried-over
// years are 2020 to 2024; a refused year is not stored.
TEST_F(EditorPages, PitBROf2025TakesTheYearsUpTo2024) {
  OpenYear(2025, kReturnPit36);
  const long record = Add(kAttachmentPitBR, 1, kPersonTaxpayer, {{"A08", "N"}, {"O12", 100000}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(record)), 0);
  Key(kKeyPgDn);
  Key(kKeyPgDn);  // page 3: the first year
  Type("2019");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Nielegalny rok !"
  Type("2024");
  Key(kKeyEnter);
  Type("500");  // its amount, shown now
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(Edit(1), kAttachmentStored);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalny rok !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT/BR(7) nr 1")) << Snapshots()[0];
  EXPECT_EQ(Rows("TYP,L02,O02,O15,O11"), (std::vector<std::string>{"8|2024|500.0|500.0|500.0"}));
}

}  // namespace
