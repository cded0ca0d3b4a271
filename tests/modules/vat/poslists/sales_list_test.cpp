// The sales positions list on the headless console, opened from the sales
// registers' " Menu " / " Ewidencja ": its title by register, the "OZ"
// column only with the GTU option, F5 round the three views, the printouts
// the auxiliary register has not, and " Usuń ", which deletes only a
// position whose document is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesListTest : public salesregtest::SalesRegisterScreen {
 protected:
  // A position of the document with its VAT date, name and GTU code.
  static void AddItem(long document, const char* dav, const char* name, double net, int gtu = 0) {
    DbfTable* t = SalesItemsBinding.table;
    TableBinding* b = &SalesItemsBinding;
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(b, "TYV"), 1);
    f4assign_long(BoundField(b, "NRV"), document);
    f4assign(BoundField(b, "DAV"), dav);
    f4assign(BoundField(b, "DAW"), dav);
    f4assign_long(BoundField(b, "REK"), document);
    f4assign_long(BoundField(b, "REC"), d4reccount(t) + 1);
    f4assign(BoundField(b, "STM"), "1");
    f4assign(BoundField(b, "NA1"), name);
    f4assign_double(BoundField(b, "WNE"), net);
    f4assign_double(BoundField(b, "WAV"), net * 0.23);
    f4assign_double(BoundField(b, "WAB"), net * 1.23);
    f4assign_long(BoundField(b, "VAT"), 1);
    f4assign_double(BoundField(b, "VAS"), 23);
    f4assign_long(BoundField(b, "RE5"), gtu);
    f4assign(BoundField(b, "WAL"), "PLN");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  static void OpenList() {
    Key('e');  // " Menu "
    Key('e');  // " Ewidencja "
  }
};

TEST_F(SalesListTest, TitleGtuColumnAndTheThreeViews) {
  for (char gtu : {'T', 'N'}) {
    RegisterOptions.procedureAndGoodsMarks = gtu;
    Snapshots().clear();
    long rec = AddDoc({});
    AddItem(rec, "20250310", "Usługa marcowa"_cp, 100, 3);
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
    EXPECT_TRUE(Shows(first, "Ewidencja sprzedaży 2025")) << first;
    EXPECT_EQ(Shows(first, "│OZ│"), gtu == 'T') << first;
    EXPECT_EQ(Shows(first, "│03│Usługa marcowa"), gtu == 'T') << first;
    const char* labels[] = {"PLN-VAT", "PLN-księg.", "Waluta", "PLN-VAT"};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shows(Snapshots()[i], labels[i])) << i << Snapshots()[i];
  }
}

// From 2024 the auxiliary register's " Drukuj " has neither the margin
// register nor the register summary; the basic one has both.
TEST_F(SalesListTest, TheAuxiliaryRegisterPrintsNoMarginRegisterOrSummary) {
  for (int kind : {1, 2}) {
    UseYear(2025, kind);
    Snapshots().clear();
    OpenList();
    Key('r');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Snapshots().size(), 1u) << Screens();
    const std::string& shot = Snapshots()[0];
    EXPECT_TRUE(Shows(shot, kind == 1 ? "Ewidencja sprzedaży 2025" : "Pomocnicza ewidencja sprzedaży 2025")) << shot;
    EXPECT_TRUE(Shows(shot, " Tabulogram ")) << shot;
    EXPECT_EQ(Shows(shot, " Rejestr Marża "), kind == 1) << shot;
    EXPECT_EQ(Shows(shot, " Zestawienie rej. "), kind == 1) << shot;
  }
}

// " Usuń ": refused with the warning for a position of an existing
// document; a position of a deleted document, one with REK 0 and one whose
// document is not in the register go.
TEST_F(SalesListTest, OnlyAPositionWithoutItsDocumentIsDeleted) {
  long kept = AddDoc({});
  AddItem(kept, "20250301", "Pozycja dokumentu", 10);
  salesregtest::Doc second;
  second.number = 2;
  long gone = AddDoc(second);
  AddItem(gone, "20250302", "Pozycja usunięta"_cp, 20);
  AddItem(0, "20250303", "Pozycja bez numeru", 30);
  AddItem(77, "20250304", "Pozycja obca", 40);
  GoDoc(gone);
  d4delete(SalesTable());
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(gone)), 0);
  ASSERT_EQ(d4flush(SalesTable()), 0);
  OpenList();
  Key('u');
  Key('T');
  Snap();
  Key(kKeyEnter);
  for (int i = 0; i < 3; ++i) {
    Key(kKeyEnd);
    Key('u');
    Key('T');
  }
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "Pozycję można usunąć tylko poprzez ewidencję dokumentów !")) << Snapshots()[0];
  d4close_all(s);
  EXPECT_EQ(DbfRows(ItemsFile(), "NA1"), std::vector<std::string>{"Pozycja dokumentu"});
}

}  // namespace
