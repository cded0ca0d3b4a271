// The purchase positions list on the headless console, opened from the
// purchase register's " Menu " / " Ewidencja ": the VAT-date order, the
// three currency views of F5 (a VAT RR position keeps its own), the search
// of a document number right-aligned in NRV, and " Usuń ", which deletes
// only a position whose document is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PurchaseListTest : public PositionsListScreen {
 protected:
  // The rows of the snapshot that hold the text.
  static std::vector<std::string> RowsWith(const std::string& shot, const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& row : screentest::Lines(shot))
      if (row.find(text) != std::string::npos) out.push_back(row);
    return out;
  }
  // The row index of the first row holding the text, or -1.
  static int RowOf(const std::string& shot, const std::string& text) {
    std::vector<std::string> rows = screentest::Lines(shot);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  static void OpenList() {
    Key('e');  // " Menu "
    Key('e');  // " Ewidencja "
  }
};

TEST_F(PurchaseListTest, ListsThePositionsInVatDateOrderAndF5CyclesTheViews) {
  Doc late;
  late.number = "FV/LATE";
  late.dav = "20250320";
  Add(late, {{.net = 300, .vat = 69, .gross = 369, .name = "Pozycja późna"_cp}});
  Doc eur;
  eur.number = "FV/EUR";
  eur.dav = "20250301";
  eur.currency = "EUR";
  eur.vatRate = 4.2;
  Add(eur, {{.net = 10, .vat = 2.3, .gross = 12.3, .name = "Pozycja w euro"}});
  Doc rr;
  rr.kind = 5;
  rr.number = "RR/EUR";
  rr.dav = "20250310";
  rr.currency = "EUR";
  rr.vatRate = 4.2;
  Add(rr, {{.net = 100, .vat = 7, .gross = 107, .rate = 7, .name = "Pozycja RR"}});
  OpenList();
  Snap();
  for (int i = 0; i < 3; ++i) {
    Key(kKeyF5);
    Snap();
  }
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 4u) << Screens();
  const std::string& first = Snapshots()[0];
  EXPECT_TRUE(Shows(first, "Ewidencja zakupów 2025")) << first;
  const int a = RowOf(first, "Pozycja w euro"), b = RowOf(first, "Pozycja RR"), c = RowOf(first, "Pozycja późna");
  ASSERT_GE(a, 0) << first;
  EXPECT_LT(a, b) << first;
  EXPECT_LT(b, c) << first;
  // The label names the view F5 goes to; the amounts follow the view, the
  // VAT RR position stays in its currency.
  struct View {
    const char* label;
    const char* euro;
  };
  const View views[] = {{"PLN-VAT", "10.00"}, {"PLN-księg.", "42.00"}, {"Waluta", "42.00"}, {"PLN-VAT", "10.00"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& shot = Snapshots()[i];
    EXPECT_TRUE(Shows(shot, views[i].label)) << i << shot;
    ASSERT_EQ(RowsWith(shot, "Pozycja w euro").size(), 1u) << shot;
    EXPECT_NE(RowsWith(shot, "Pozycja w euro")[0].find(views[i].euro), std::string::npos) << i << shot;
    EXPECT_NE(RowsWith(shot, "Pozycja RR")[0].find("100.00"), std::string::npos) << i << shot;
    EXPECT_EQ(RowsWith(shot, "Pozycja RR")[0].find("420.00"), std::string::npos) << i << shot;
  }
}

// " Szukaj " / " Numer " / " Porządek ": "12" is sought right-aligned in the
// width of NRV; the preview then shows the position found.
TEST_F(PurchaseListTest, TheDocumentNumberIsSoughtRightAligned) {
  Doc first;
  first.number = "FV/A";
  Add(first, {{.net = 111, .vat = 25.53, .gross = 136.53}});
  Doc twelve;
  twelve.number = std::string(28, ' ') + "12";
  twelve.dav = "20250301";
  Add(twelve, {{.net = 1212, .vat = 278.76, .gross = 1490.76}});
  Doc last;
  last.number = "FV/Z";
  last.dav = "20250302";
  Add(last, {{.net = 333, .vat = 76.59, .gross = 409.59}});
  OpenList();
  Key(kKeyDown);
  Key(kKeyDown);
  Snap();
  Key('s');
  Key('n');
  Key('p');
  Snap();
  Type("12");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << Screens();
  auto previewNet = [](const std::string& shot) {
    std::vector<std::string> rows = RowsWith(shot, "wartość netto..:");
    return rows.empty() ? std::string() : rows[0];
  };
  EXPECT_NE(previewNet(Snapshots()[0]).find("111.00"), std::string::npos) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Szukaj numeru dokumentu -")) << Snapshots()[1];
  EXPECT_NE(previewNet(Snapshots()[2]).find("1212.00"), std::string::npos) << Snapshots()[2];
}

// " Usuń ": a position of an existing document is refused with the
// warning; a position whose document was deleted, or whose document is not
// in the register at all, goes.
TEST_F(PurchaseListTest, OnlyAPositionWithoutItsDocumentIsDeleted) {
  Doc kept;
  kept.number = "FV/KEPT";
  kept.dav = "20250301";
  Add(kept, {{.net = 1, .vat = 0.23, .gross = 1.23, .name = "Pozycja dokumentu"}});
  Doc gone;
  gone.number = "FV/GONE";
  gone.dav = "20250302";
  long rec = Add(gone, {{.net = 2, .vat = 0.46, .gross = 2.46, .name = "Pozycja sieroca"}});
  Doc missing;
  missing.number = "FV/NONE";
  missing.dav = "20250303";
  AddPos(99, missing, {.net = 3, .vat = 0.69, .gross = 3.69, .name = "Pozycja bez dokumentu"});
  GoDocument(rec);
  d4delete(PurchaseTable());
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  ASSERT_EQ(d4flush(PurchaseTable()), 0);
  OpenList();
  Key('u');
  Key('T');  // "Czy usunąć pozycję ?"
  Snap();
  Key(kKeyEnter);
  Key(kKeyDown);
  Key('u');
  Key('T');
  Key(kKeyEnd);
  Key('u');
  Key('T');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycję można usunąć tylko poprzez ewidencję dokumentów !")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "Pozycja sieroca")) << Snapshots()[1];
  d4close_all(s);
  EXPECT_EQ(DbfRows(PositionsFile(), "NA1"), std::vector<std::string>{"Pozycja dokumentu"});
}

}  // namespace
