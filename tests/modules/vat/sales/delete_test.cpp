// Deleting sales documents with the delete key: a posted document is
// warned about and deleted; a final invoice is asked about; an advance
// invoice that has its final invoice and a pro forma that has its
// collective invoice are refused; and a document whose positions the stock
// update cannot give back keeps itself and all its positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods/goods_record.h"
#include "common/tables/special.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesDeleteTest : public SalesRegisterScreen {};

TEST_F(SalesDeleteTest, TheRulesOfLinkedAndPostedDocuments) {
  struct Case {
    const char* name;
    int registerKind;
    int kind, akt, kon;
    const char* posted;
    std::vector<int> keys;  // after the delete key and "Czy usunąć?"
    bool deleted;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"posted", 1, 1, 0, 0, "20250320", {kKeyEnter}, true,
       {"Dokument został zaksięgowany", "Skoryguj zapis w księdze"}},
      {"final kept", 1, 1, 1, 0, "", {kKeyEsc}, false, {"To jest faktura końcowa.", "Czy na pewno usunąć?"}},
      {"final deleted", 1, 1, 1, 0, "", {'t'}, true, {"To jest faktura końcowa."}},
      {"collective kept", 1, 7, 2, 0, "", {kKeyEsc}, false, {"To jest faktura zbiorcza."}},
      {"advance with its final", 2, 11, 0, 1, "", {kKeyEnter}, false,
       {"Faktura ma fakturę końcową.", "Nie można usuwać!"}},
      {"pro forma with its collective", 2, 6, 0, 2, "", {kKeyEnter}, false,
       {"Faktura pro forma ma fakturę zbiorczą.", "Nie można usuwać!"}},
      {"advance without a final", 2, 11, 0, 0, "", {}, true, {}},
  };
  int day = 10;
  for (const Case& c : cases) {
    OpenTables(c.registerKind);
    Doc d;
    // Each case's document the latest: the register opens on it.
    d.daw = d.das = d.dav = "202503" + std::to_string(day++);
    d.kind = c.kind;
    d.akt = c.akt;
    d.kon = c.kon;
    d.posted = c.posted;
    d.buyer = c.name;
    long rec = AddDoc(d);
    Snapshots().clear();
    Key(kKeyDel);
    Key('t');  // "Czy usunąć?"
    for (int key : c.keys) {
      Snap();
      Key(key);
    }
    Key(kKeyEsc);  // the register
    RunRegister();
    for (const std::string& text : c.said) EXPECT_TRUE(Said(text)) << c.name << ": " << text << Screens();
    d4close_all(s);
    std::vector<std::string> left = DbfRows(DocsFile(), "REC,NA1");
    bool kept = false;
    for (const std::string& row : left) kept = kept || row == std::to_string(rec) + "|" + c.name;
    EXPECT_EQ(kept, !c.deleted) << c.name;
  }
}

// A position counted in the stock whose goods are gone: the stock update
// stops, and the document stays with every position.
TEST_F(SalesDeleteTest, AStockRefusalKeepsTheDocumentAndItsPositions) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  long rec = AddDoc(Doc{});
  AddPosition(rec, 1, 100, "TOWAR-A", 'N');
  AddPosition(rec, 1, 50, "BRAK-TOWARU", 'T');
  Key(kKeyDel);
  Key('t');        // "Czy usunąć?"
  Snap();
  Key(kKeyEnter);  // the stock update's refusal
  Key(kKeyEsc);    // the register
  RunRegister();
  d4close_all(s);
  EXPECT_TRUE(Said("Nie zaktualizowano stanu ilościowego !")) << Screens();
  EXPECT_EQ(DbfRows(DocsFile(), "REC").size(), 1u) << Screens();
  std::vector<std::string> positions = DbfRows(ItemsFile(), "REK,WNE");
  ASSERT_EQ(positions.size(), 2u) << Screens();
  EXPECT_EQ(positions[0], std::to_string(rec) + "|100.0");
  EXPECT_EQ(positions[1], std::to_string(rec) + "|50.0");
}

// The stock update stopped at the second position: the first position's
// quantity, already back in the stock, is taken off it again, so that the
// document, its positions and the stock agree as before the deletion.
TEST_F(SalesDeleteTest, AStoppedStockUpdatePutsBackWhatItChanged) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  ASSERT_EQ(OpenGoodsTable(0), 0);
  DbfTable* g = GoodsBinding.table;
  ASSERT_EQ(d4append_start(g, 0), 0);
  d4blank(g);
  f4assign(goods::G(goods::kKod), "TOWAR-A");
  f4assign_double(goods::G(goods::kIlo), 12);
  ASSERT_EQ(d4append(g), 0);
  ASSERT_EQ(d4flush(g), 0);
  d4close(g);
  GoodsBinding.table = nullptr;
  long rec = AddDoc(Doc{});
  AddPosition(rec, 1, 100, "TOWAR-A", 'T');
  AddPosition(rec, 1, 50, "BRAK-TOWARU", 'T');
  Key(kKeyDel);
  Key('t');        // "Czy usunąć?"
  Key(kKeyEnter);  // the stock update's refusal
  Key(kKeyEsc);    // "Czy kontynuować operację ?": stop
  Key(kKeyEnter);  // the stock report's closing box
  Snap();          // the first position's quantity taken off again
  Key(kKeyEnter);
  Key(kKeyEsc);    // the register
  RunRegister();
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocsFile(), "REC").size(), 1u) << Screens();
  EXPECT_EQ(DbfRows(ItemsFile(), "KOT,STA"), (std::vector<std::string>{"TOWAR-A|T", "BRAK-TOWARU|T"})) << Screens();
  EXPECT_EQ(DbfRows(data + "/Q5TOWA" + Yy() + ".DBF", "KOD,ILO"), std::vector<std::string>{"TOWAR-A|12.0"}) << Screens();
}

}  // namespace
