// Ctrl+C of the purchase register on the headless console: the pointed
// document copied with its positions through the exchange files under the
// number and date typed, unpaid, with the goods received; the VAT RR
// counter taken under its lock, also when two stations copy at once; the
// documents that are not copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/settings.h"
#include "env/io/folders.h"
#include "modules/vat/registers/purchase_entry.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace purchasetest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kCtrlC = 3;

class PurchaseCopy : public PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    std::snprintf(RegisterOptions.numbering[kNumberingRR].prefix, 5, "RR  ");
    std::snprintf(RegisterOptions.numbering[kNumberingRR].suffix, 10, "         ");
    RegisterOptions.rrNumberPart = 41;
    ASSERT_EQ(SaveRegisterOptions(), 0);
  }
  // A goods card with its stock quantity.
  static void AddGoods(const char* code, double quantity) {
    ASSERT_EQ(OpenGoodsTable(0), 0);
    DbfTable* goods = GoodsBinding.table;
    ASSERT_EQ(d4append_start(goods, 0), 0);
    d4blank(goods);
    f4assign(BoundField(&GoodsBinding, "KOD"), code);
    f4assign(BoundField(&GoodsBinding, "NA1"), "Towar");
    f4assign_double(BoundField(&GoodsBinding, "ILO"), quantity);
    ASSERT_EQ(d4append(goods), 0);
    ASSERT_EQ(d4flush(goods), 0);
    d4close(goods);
    GoodsBinding.table = nullptr;
  }
  // Marks the last position as the goods of that code, `quantity` pieces.
  static void MakeGoodsPosition(const char* code, double quantity) {
    DbfTable* t = PurchaseItemsBinding.table;
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign(BoundField(&PurchaseItemsBinding, "KOT"), code);
    f4assign_double(BoundField(&PurchaseItemsBinding, "ILO"), quantity);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // The stored VAT RR counter (the options store's row 82).
  std::string StoredCounter() {
    for (const std::string& row : DbfRows(data + "/Q5PAQV.DBF", "K3,TY,IN"))
      if (row.rfind("82|I|", 0) == 0) return row.substr(5);
    return "";
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
};

// Ctrl+C on the document, the number typed (a VAT RR invoice's three
// parts kept as proposed) and the date "150325" typed; the change form of
// the copy left with Esc.
void CopyScript(const std::string& number) {
  Key(kCtrlC);
  Snap();
  if (number.empty()) {
    Key(kKeyEnter);  // prefix
    Key(kKeyEnter);  // counter
  } else {
    Type(number);
  }
  Key(kKeyEnter);
  Type("150325");
  Key(kKeyEnter);  // accepted
  Snap();
  Key(kKeyEsc);    // the copy's change form
  Key(kKeyEsc);    // the register
}

TEST_F(PurchaseCopy, InvoiceCopiedWithItsPositionsUnpaidUnderTheTypedNumberAndDateAndTheGoodsReceived) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  AddGoods("T1", 10);
  AddPosition(AddDocument(Document{}), 1, {10, 2.3, 12.3});  // another one, whose positions stay apart
  Document fv;
  fv.number = "FV/1/2025";
  fv.net = 300, fv.vat = 69, fv.gross = 369, fv.paid = 369, fv.zap = 'T';
  const long source = AddDocument(fv);
  AddPosition(source, 1, {100, 23, 123});
  AddPosition(source, 1, {200, 46, 246});
  MakeGoodsPosition("T1", 3);
  GoDocument(source);
  CopyScript("fv/2/2025");  // upper-cased as typed
  RunRegister();
  const std::string screens = Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "FAKTURA                 -FV")) << screens;
  EXPECT_TRUE(Shows(Snapshots()[0], "Podaj numer dokumentu:")) << screens;
  EXPECT_TRUE(Shows(Snapshots()[0], "Podaj datę wystawienia:")) << screens;
  // The number's row above the date's.
  EXPECT_LT(Snapshots()[0].find("Podaj numer dokumentu:"), Snapshots()[0].find("Podaj datę wystawienia:")) << screens;
  std::vector<std::string> docs = DbfRows(DocumentsFile(), "REC,TYV,NRV,DZK,DAV,DAM,KZA,ZAP,BRU,TRK,LPO");
  ASSERT_EQ(docs.size(), 3u) << screens;
  EXPECT_EQ(docs[1], "2|1|FV/1/2025|2025-03-05|2025-03-05|2025-03-05|369.0|T|369.0|None|None");
  EXPECT_EQ(docs[2], "3|1|FV/2/2025|2025-03-15|2025-03-15|2025-03-15|0.0|N|369.0|None|None");
  std::vector<std::string> items = DbfRows(PositionsFile(), "REC,REK,TYV,NRV,DAV,WAB,KOT,STA");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[3], "4|3|1|FV/2/2025|2025-03-15|123.0||N");
  EXPECT_EQ(items[4], "5|3|1|FV/2/2025|2025-03-15|246.0|T1|T");
  EXPECT_EQ(items[2], "3|2|1||None|246.0|T1|");
  // The copy's goods are received: the card's stock rises by 3.
  ASSERT_EQ(OpenGoodsTable(0), 0);
  ASSERT_EQ(d4go(GoodsBinding.table, 1), 0);
  EXPECT_DOUBLE_EQ(f4double(BoundField(&GoodsBinding, "ILO")), 13.0);
}

TEST_F(PurchaseCopy, VatRrCopyTakesTheStoredCounterAndLeavesItOneHigher) {
  Document rr;
  rr.kind = 5;
  rr.number = "RR/   40";
  const long source = AddDocument(rr);
  AddPosition(source, 5, {100, 7, 107});
  GoDocument(source);
  CopyScript("");
  RunRegister();
  EXPECT_TRUE(Shows(Snapshots()[0], "FAKTURA VAT RR          -FR")) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "RR  /   41/")) << Screens();
  std::vector<std::string> docs = DbfRows(DocumentsFile(), "TYV,NRV");
  ASSERT_EQ(docs.size(), 2u) << Screens();
  EXPECT_EQ(docs[1], "5|RR/   41");
  EXPECT_EQ(DbfRows(PositionsFile(), "REK,NRV").back(), "2|RR/   41");
  EXPECT_EQ(StoredCounter(), "42");
}

// Documents Ctrl+C leaves as they are: a correction (nothing happens) and
// an invoice without positions (" Brak pozycji !").
TEST_F(PurchaseCopy, CorrectionsAndDocumentsWithoutPositionsAreNotCopied) {
  struct Case {
    int kind;
    bool positions;
    const char* message;
  };
  const Case cases[] = {{3, true, nullptr}, {4, true, nullptr}, {1, false, "Brak pozycji !"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    d4close_all(s);
    fs::remove(DocumentsFile());
    fs::remove(PositionsFile());
    OpenTables();
    Document d;
    d.kind = c.kind;
    const long source = AddDocument(d);
    if (c.positions) AddPosition(source, c.kind, {100, 23, 123});
    GoDocument(source);
    Snapshots().clear();
    Key(kCtrlC);
    Snap();
    if (c.message) {
      Type("FV/9");
      Key(kKeyEnter);
      Key(kKeyEnter);
      Snap();
      Key(kKeyEnter);  // the message
    }
    Key(kKeyEsc);
    RunRegister();
    EXPECT_FALSE(Shows(Snapshots()[0], "Podaj numer dokumentu:") && !c.message) << Screens();
    if (c.message) EXPECT_TRUE(Shows(Snapshots().back(), c.message)) << Screens();
    EXPECT_EQ(DbfRows(DocumentsFile(), "REC").size(), 1u);
    EXPECT_EQ(DbfRows(PositionsFile(), "REC").size(), c.positions ? 1u : 0u);
  }
}

// ---- two stations ----------------------------------------------------------------------------

void StationCopy() { CopyScript(""); }

TEST_F(PurchaseCopy, DISABLED_RrCopyStation) {
  WorkIn(std::getenv("QUIL_STATION_TOP"));
  ASSERT_EQ(LoadRegisterOptions(), 0);
  const std::string top = std::getenv("QUIL_STATION_TOP");
  GoDocument(1);
  std::ofstream(top + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(top + "/go"));
  StationCopy();
  RunRegister();
  d4close_all(s);
  std::ofstream(top + "/B.done") << "1";
}

// Both stations read the counter 41 into their dialogs; the copies are
// numbered under the counter's lock, one after the other.
TEST_F(PurchaseCopy, TwoStationsCopyingVatRrInvoicesAtOnceGetDistinctNumbers) {
  const std::string top = Top();
  WorkIn(top);
  ASSERT_EQ(SaveRegisterOptions(), 0);
  Document rr;
  rr.kind = 5;
  rr.number = "RR/   40";
  AddPosition(AddDocument(rr), 5, {100, 7, 107});
  // The appends leave their new records locked, as every append does; a
  // station idle in its register holds no lock, so neither does this one
  // (else the other station, once it holds the documents, waits for the
  // positions for good while this one waits for the documents).
  d4unlock(PurchaseTable());
  d4unlock(PurchaseItemsBinding.table);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PurchaseCopy.DISABLED_RrCopyStation"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  GoDocument(1);
  std::ofstream(top + "/go") << "1";
  StationCopy();
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 60)) << stationtest::OtherOutput(top);
  d4close_all(s);
  std::vector<std::string> numbers = DbfRows(DocumentsFile(), "NRV");
  ASSERT_EQ(numbers.size(), 3u) << stationtest::OtherOutput(top);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"RR/   40", "RR/   41", "RR/   42"}));
  EXPECT_EQ(StoredCounter(), "43");
}

}  // namespace
