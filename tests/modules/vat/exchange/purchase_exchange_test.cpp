// Menu / Export and Import of the purchase register: March purchases of
// one firm carried into another, the acquisition types and rate kinds of
// the positions converted on the way; hostile files refused whole; a
// second import asking before the document it has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/screen/browse/filters.h"
#include "modules/vat/exchange/purchase_exchange.h"
#include "tests/modules/vat/exchange/exchange_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace exchangetest;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;

// Drives the purchase register by queued keys: the helpers queue a menu path with Key and
// RunRegister then plays it, so keys must be queued before the run. The exchange folder set up
// here stays the same when a test moves to the second firm, which is how one firm's export becomes
// the other's import.
class PurchaseExchangeTest : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    folder = ExchangeFolder(Top());
  }
  // A position of the document with its acquisition type and marks.
  static void AddItem(long document, int kind, double net, int vatKind, int stm, const char* czo, const char* stv) {
    // VAT is always reckoned at 23% whatever vatKind says, so a net of 100 gives 23 and 123; only
    // the rate kind differs between positions.
    AddPosition(document, kind, {net, net * 0.23, net * 1.23, vatKind, 23});
    DbfTable* t = PurchaseItemsBinding.table;
    // The position just appended is the last record, so going to the record count selects it for
    // the extra fields.
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign_long(d4field(t, "STM"), stm);
    f4assign(d4field(t, "CZO"), czo);
    f4assign(d4field(t, "STV"), stv);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // March: an intra-community acquisition (posted) of fuel with the
  // triangular mark and of other goods, a document without positions and
  // a VAT RR invoice; then April.
  void MarchPurchases() {
    Document fv;
    fv.number = "WNT/3/2025";
    fv.dzk = "20250304";
    fv.type = 2;
    long a = AddDocument(fv);
    // The PdSet calls below change the current record, so the document must be selected first and
    // written back before its positions are added.
    GoDocument(a);
    PdSetText(kPdDZA, "20250331");
    PdSetInt(kPdLPO, 5);
    PdSetInt(kPdTRK, 1);
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(a)), 0);
    AddItem(a, 1, 100, 1, 2, "7", "T");
    AddItem(a, 1, 50, 5, 2, "5", " ");
    Document empty;
    empty.number = "PUSTY/1";
    empty.dzk = "20250310";
    AddDocument(empty);
    Document rr;
    rr.kind = kPurchaseFR;
    rr.number = "RR/1/2025";
    rr.dzk = "20250320";
    long c = AddDocument(rr);
    AddItem(c, kPurchaseFR, 200, 1, 1, "1", " ");
    Document april;
    april.number = "FV/4";
    april.dzk = april.dav = "20250402";
    long d = AddDocument(april);
    AddItem(d, 1, 10, 1, 1, "1", " ");
    ASSERT_EQ(d4flush(PurchaseTable()), 0);
  }
  // Exports 1 to 31 March; the Esc queued after the result leaves the register so that RunRegister
  // returns.
  void ExportMarch() {
    ExportKeys("010325", "310325");
    Key(kKeyEsc);
    RunRegister();
  }
  // The firm's own document and position take REC 1, so imported records start at 2 and must be
  // renumbered instead of keeping the numbers in the files.
  void SecondFirm() {
    data = EnterFirmFolder(env, s, Top(), "druga");
    OpenTables();
    Document own;
    own.number = "WLASNY/1";
    long a = AddDocument(own);
    AddItem(a, 1, 1, 1, 1, "1", " ");
  }
  // Snap catches the outcome message before Enter dismisses it; Said looks only in these
  // snapshots.
  void Import() {
    ImportKeys();
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRegister();
  }
  // Closes every table before the file is read from disk and opens them again afterwards, so table
  // pointers taken before the call must be fetched anew.
  std::vector<std::string> Read(const std::string& file, const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(file, fields);
    OpenTables();
    return rows;
  }
  std::string Exchange(const char* base) const { return folder + "/" + base + "25.DBF"; }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  bool Said(const std::string& text) const { return Screens().find(text) != std::string::npos; }

  std::string folder;
};

// For type 2 the goods code picks the result and the 'T' mark shifts it: code 7 gives 9, or 12
// with the mark. Type 3 turns codes 6 and 9 into 7, and type 1 stays 1 even with code 7 and the
// mark.
TEST(PurchaseExchangeRules, AcquisitionTypeOfImportedPositions) {
  struct Case {
    int stm;
    char czo, stv;
    int expected;
  } cases[] = {{3, '6', ' ', 7}, {3, '9', ' ', 7}, {3, '1', ' ', 3}, {2, '7', ' ', 9}, {2, '7', 'T', 12},
               {2, '5', ' ', 8}, {2, '8', 'T', 11}, {2, '1', ' ', 2}, {2, '1', 'T', 10}, {1, '7', 'T', 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ImportedAcquisitionType(c.stm, c.czo, c.stv), c.expected) << c.stm << c.czo << c.stv;
}

TEST_F(PurchaseExchangeTest, MarchCarriedIntoAnotherFirmConverted) {
  MarchPurchases();
  ExportMarch();
  EXPECT_TRUE(Said("Zapisano dokumentów - 2")) << Screens();
  EXPECT_TRUE(Said("Eksport zakończony pomyślnie.")) << Screens();
  // The document without positions is not written; April ends the run.
  EXPECT_EQ(DbfRows(Exchange("Q5ZAEX"), "REC,NRV"), (std::vector<std::string>{"1|WNT/3/2025", "3|RR/1/2025"}));
  // REK keeps the source firm's document numbers, so it jumps from 1 to 3 past the document
  // without positions.
  EXPECT_EQ(DbfRows(Exchange("Q5EZEX"), "REK,STM,VAT"), (std::vector<std::string>{"1|2|1", "1|2|5", "3|1|1"}));

  SecondFirm();
  uitest::Snapshots().clear();
  Import();
  EXPECT_TRUE(Said("Odczytano dokumentów - 2")) << Screens();
  EXPECT_TRUE(Said("Import zakończony pomyślnie.")) << Screens();
  // TRK, LPO and DZA were filled in the source document, yet arrive empty: its posting does not
  // travel with it.
  std::vector<std::string> docs = Read(DocumentsFile(), "REC,TYV,NRV,STM,TRK,REK,LPO,DZA");
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[1], "2|1|WNT/3/2025|8|None|None|None|None");
  EXPECT_EQ(docs[2], "3|5|RR/1/2025|1|None|None|None|None");
  // The fuel position (2, 7, T) becomes type 12 and the other goods (2, 5, blank) type 8. Rate
  // kind 5 arrives as 3, and the RR position's 1 as 9.
  EXPECT_EQ(Read(PositionsFile(), "REC,REK,STM,VAT,WAN,STA"),
            (std::vector<std::string>{"1|1|1|1|1.0|", "2|2|12|1|100.0|N", "3|2|8|3|50.0|N", "4|3|1|9|200.0|N"}));
}

TEST_F(PurchaseExchangeTest, HostileFilesAndSecondImport) {
  MarchPurchases();
  ExportMarch();
  const FolderImage good = Image(folder);
  SecondFirm();
  struct Case {
    const char* file;
    std::function<void(std::string*)> change;
    const char* reason;
  };
  // Position record 3 belongs to the RR invoice, the second document in the file, so the reason
  // names document 2 although its REC is 3.
  const std::vector<Case> cases = {
      {"Q5EZEX", [](std::string* d) { PutField(d, 2, "VAT", "99"); }, "nieznany rodzaj stawki VAT 99"},
      {"Q5EZEX", [](std::string* d) { PutField(d, 3, "REK", "9"); }, "dokument 2: brak pozycji lub pozycje"},
      {"Q5ZAEX", [](std::string* d) { d->resize(d->size() - 10); }, "plik obcięty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::string bytes = good.at(fs::path(Exchange(c.file)).filename().string());
    c.change(&bytes);
    WriteBytes(Exchange(c.file), bytes);
    const FolderImage hostile = Image(folder);
    // Tables are closed before each image of the firm folder, so that both images show files at
    // rest and compare byte for byte.
    d4close_all(s);
    const FolderImage before = Image(data);
    OpenTables();
    uitest::Snapshots().clear();
    Import();
    EXPECT_TRUE(Said("Import zakończony błędnie.")) << Screens();
    EXPECT_TRUE(Said(c.reason)) << Screens();
    EXPECT_TRUE(Image(folder) == hostile);
    d4close_all(s);
    EXPECT_TRUE(Image(data) == before);
    OpenTables();
    // Puts the good bytes back, so each case has one damaged file only and the import after the
    // loop succeeds.
    WriteBytes(Exchange(c.file), good.at(fs::path(Exchange(c.file)).filename().string()));
  }
  // This first import brings in both documents; the snapshots are cleared after it so that only
  // the second import's questions are counted.
  Import();
  uitest::Snapshots().clear();
  ImportKeys();
  Snap();
  Key(kKeyEsc);  // the acquisition: not again
  Snap();
  Key('T');      // the RR invoice: again
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Showing("jest już w rejestrze."), 2) << Screens();
  EXPECT_TRUE(Said("Dokument nr RR/1/2025, NIP 5260250274,")) << Screens();
  std::vector<std::string> docs = Read(DocumentsFile(), "REC,NRV");
  // One own document, two from the first import and the RR invoice confirmed again make four.
  ASSERT_EQ(docs.size(), 4u);
  EXPECT_EQ(docs[3], "4|RR/1/2025");
}

// The register's "NIP kontrahenta...[*]" filter reads the pattern as the
// sales registers do: '?' and '*' match any character, letters in any case.
TEST_F(PurchaseExchangeTest, NipFilterTakesThePattern) {
  for (const char* nip : {"5260250274", "PL5260250274", "1234567890"}) {
    Document d;
    d.nip = nip;
    d.number = nip;
    AddDocument(d);
  }
  PurchaseRegisterState* state = nullptr;
  ASSERT_EQ(DefinePurchaseBrowse(&state), 0);
  FilterItem* item = nullptr;
  for (int i = 0; i < state->filters.count; ++i)
    if (std::string(state->filters.items[i].label) == "NIP kontrahenta...[*]") item = &state->filters.items[i];
  ASSERT_NE(item, nullptr);
  const struct {
    const char* pattern;
    const char* kept;
  } cases[] = {{"52?0*", "5260250274"}, {"pl*", "PL5260250274"}, {"1234", "1234567890"}, {"?2*", "5260250274,1234567890"}};
  for (const auto& c : cases) {
    std::string text = c.pattern;
    // The pattern is padded with blanks to the item's full width, as the copy below writes exactly
    // that many characters and no terminator.
    text.resize(static_cast<std::size_t>(item->length), ' ');
    std::memcpy(item->text, text.data(), text.size());
    item->active = 1;
    state->filters.off = 0;
    std::string kept;
    DbfTable* t = PurchaseTable();
    // Records are visited by number, so the kept list follows the order of adding. The filter
    // judges the current record, hence d4go first; a result of 45 counts as kept.
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      if (FilterFunction(&state->filters) == 45) kept += (kept.empty() ? "" : ",") + PdText(kPdNIP);
    }
    EXPECT_EQ(kept, c.kept) << c.pattern;
  }
  FreePurchaseBrowse(state);
}

}  // namespace
