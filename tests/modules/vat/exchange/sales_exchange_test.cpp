// Menu / Export and Import of the sales register: March documents of one
// firm carried into another through the folder's exchange files, the
// files' own rules checked by dbfread; hostile files refused whole with
// their reason, leaving the register and the folder as they were; a second
// import asking before each document it has; an empty export leaving the
// folder's earlier files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/modules/vat/exchange/exchange_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace exchangetest;
using uitest::Key;
using uitest::Snap;

class SalesExchangeTest : public ExchangeScreen {
 protected:
  // February's invoice, then March's: an FV with its recipient (posted),
  // its correction and an RU; the March documents' RECs.
  std::vector<long> MarchSales() {
    Doc february;
    february.number = 1;
    february.daw = february.das = february.dav = "20250220";
    AddSale(february, {{10}});
    Doc fv;
    fv.number = 2;
    fv.daw = fv.das = fv.dav = "20250303";
    fv.buyer = "Zaklad Lodz";
    fv.posted = "20250331";
    long a = AddSale(fv, {{100.5}, {20.25}});
    SdSetInt(kSdLPO, 12);
    SdSetInt(kSdTRK, 1);
    SdSetInt(kSdREK, 40);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(a)), 0);
    EXPECT_EQ(d4flush(SalesTable()), 0);
    AddRecipient(a, "Odbiorca Kielce");
    Doc fk;
    fk.kind = kSaleFK;
    fk.number = 1;
    fk.daw = fk.das = fk.dav = "20250315";
    long b = AddSale(fk, {{-30}, {-5.5}});
    Doc ru;
    ru.kind = kSaleRA;
    ru.number = 1;
    ru.daw = ru.das = ru.dav = "20250331";
    long c = AddSale(ru, {{7.77}});
    return {a, b, c};
  }
  // March exported into the folder.
  void ExportMarch() {
    ExportKeys("010325", "310325");
    Key(kKeyEsc);
    RunRegister();
  }
  // The second firm with two documents of its own.
  void SecondFirm() {
    EnterFirm("druga");
    Doc own;
    own.number = 8;
    AddSale(own, {{1}});
    own.number = 9;
    AddSale(own, {{2}});
  }
  void Import() {
    ImportKeys();
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRegister();
  }
};

TEST_F(SalesExchangeTest, MarchCarriedIntoAnotherFirm) {
  const std::vector<long> march = MarchSales();
  ExportMarch();
  EXPECT_TRUE(Said("Eksport zakończony pomyślnie.")) << Screens();
  EXPECT_TRUE(Said("Zapisano dokumentów - 3")) << Screens();
  // The files keep the register's own numbers.
  std::vector<std::string> docs = DbfRows(Exchange("Q5SPEX"), "REC,TYV,NRV");
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0], std::to_string(march[0]) + "|1|2");
  EXPECT_EQ(docs[1], std::to_string(march[1]) + "|3|1");
  EXPECT_EQ(docs[2], std::to_string(march[2]) + "|2|1");
  std::vector<std::string> items = DbfRows(Exchange("Q5ESEX"), "REK");
  EXPECT_EQ(items, (std::vector<std::string>{std::to_string(march[0]), std::to_string(march[0]),
                                             std::to_string(march[1]), std::to_string(march[1]),
                                             std::to_string(march[2])}));
  EXPECT_EQ(DbfRows(Exchange("Q5SOEX"), "SPR,REK,NA1"),
            (std::vector<std::string>{"1|" + std::to_string(march[0]) + "|Odbiorca Kielce"}));

  SecondFirm();
  uitest::Snapshots().clear();
  Import();
  EXPECT_TRUE(Said("Odczytano dokumentów - 3")) << Screens();
  EXPECT_TRUE(Said("Import zakończony pomyślnie.")) << Screens();
  docs = Table(DocsFile(), "REC,TYV,NRV,TRK,REK,LPO,DZA,NET,KRN,KRV,NA1");
  ASSERT_EQ(docs.size(), 5u) << Screens();
  EXPECT_EQ(docs[2], "3|1|2|None|None|None|None|120.75|0.0|0.0|Zaklad Lodz");
  EXPECT_EQ(docs[3], "4|3|1|None|None|None|None|0.0|-35.5|-8.16|Odbiorca");
  EXPECT_EQ(docs[4], "5|2|1|None|None|None|None|7.77|0.0|0.0|Odbiorca");
  // Every position is keyed to its new document and they sum to it.
  items = Table(ItemsFile(), "REC,REK,WNE,KRN,KRV,STA");
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[2], "3|3|100.5|None|None|N");
  EXPECT_EQ(items[3], "4|3|20.25|None|None|N");
  EXPECT_EQ(items[4], "5|4|-30.0|-30.0|-6.9|N");
  EXPECT_EQ(items[5], "6|4|-5.5|-5.5|-1.26|N");
  EXPECT_EQ(items[6], "7|5|7.77|None|None|N");
  EXPECT_EQ(Table(RecipientsFile(), "SPR,REK,REC,NA1,MIA"),
            (std::vector<std::string>{"1|3|1|Odbiorca Kielce|Krakow"}));
}

// Each hostile file refused before anything is written: the reason shown,
// the register's files and the folder's files the same to the byte, and
// nothing new in the folder (no .BAK, no .MDX).
TEST_F(SalesExchangeTest, HostileFilesChangeNothing) {
  MarchSales();
  ExportMarch();
  const FolderImage good = Image(folder);
  SecondFirm();
  struct Case {
    const char* what;
    const char* file;
    std::function<void(std::string*)> change;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no REC", "Q5SPEX",
       [](std::string* d) {
         const long at = 32 + 32 * 48;  // REC is the 49th field
         ASSERT_EQ(d->compare(static_cast<std::size_t>(at), 3, "REC"), 0);
         (*d)[static_cast<std::size_t>(at) + 2] = 'X';
       },
       "pole REX zamiast REC"},
      {"another width", "Q5SPEX",
       [](std::string* d) {
         const std::size_t at = 32 + 32 * 26 + 16;  // NIP, the 27th field
         ASSERT_EQ(d->compare(32 + 32 * 26, 3, "NIP"), 0);
         (*d)[at] = 21;
       },
       "pole NIP innego typu lub szerokości"},
      {"REK chain broken at the third document", "Q5ESEX", [](std::string* d) { PutField(d, 5, "REK", "99"); },
       "dokument 3: brak pozycji lub pozycje nie po kolei"},
      {"TYV 77", "Q5SPEX", [](std::string* d) { PutField(d, 2, "TYV", "77"); }, "nieznany rodzaj dokumentu 77"},
      {"VAT kind 99", "Q5ESEX", [](std::string* d) { PutField(d, 1, "VAT", "99"); },
       "nieznany rodzaj stawki VAT 99"},
      {"more records claimed", "Q5SPEX", [](std::string* d) { (*d)[4] = static_cast<char>((*d)[4] + 5); },
       "plik obcięty (8 rekordów w nagłówku)"},
      {"truncated", "Q5ESEX", [](std::string* d) { d->resize(d->size() - 50); }, "plik obcięty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : good) WriteBytes(folder + "/" + name, bytes);
    std::string bytes = ReadBytes(Exchange(c.file));
    c.change(&bytes);
    WriteBytes(Exchange(c.file), bytes);
    const FolderImage hostile = Image(folder);
    // The firm's files at rest: the close ends what the stores before the
    // import left open (the mark of an index written without a sync).
    d4close_all(s);
    const FolderImage before = Image(data);
    OpenTables(1);
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
    uitest::Snapshots().clear();
    Import();
    EXPECT_TRUE(Said("Import zakończony błędnie.")) << Screens();
    EXPECT_TRUE(Said(c.reason)) << Screens();
    EXPECT_FALSE(Said("Odczytano dokumentów")) << Screens();
    EXPECT_TRUE(Image(folder) == hostile);
    d4close_all(s);
    EXPECT_TRUE(Image(data) == before);
    OpenTables(1);
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
  }
}

// The same files imported again: a question before each document whose
// number and NIP the register has; only the one confirmed comes in again.
TEST_F(SalesExchangeTest, SecondImportAsksBeforeEachDocumentItHas) {
  MarchSales();
  ExportMarch();
  SecondFirm();
  Import();
  uitest::Snapshots().clear();
  ImportKeys();
  Snap();
  Key('T');  // the FV: again
  Snap();
  Key(kKeyEsc);  // the correction: no
  Snap();
  Key(kKeyEsc);  // the RU: no
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Showing("jest już w rejestrze."), 3) << Screens();
  EXPECT_TRUE(Said("Dokument nr 2, NIP 5260250274,")) << Screens();
  EXPECT_TRUE(Said("Odczytano dokumentów - 1")) << Screens();
  std::vector<std::string> docs = Table(DocsFile(), "REC,TYV,NRV");
  ASSERT_EQ(docs.size(), 6u);
  EXPECT_EQ(docs[5], "6|1|2");
  EXPECT_EQ(Table(ItemsFile(), "REK").size(), 9u);
}

// An export of a period without documents leaves the earlier files as they
// were; a second export into the folder replaces them whole.
TEST_F(SalesExchangeTest, EmptyExportKeepsEarlierFiles) {
  MarchSales();
  ExportMarch();
  const FolderImage earlier = Image(folder);
  ASSERT_EQ(earlier.size(), 5u);  // three tables, two indexes
  uitest::Snapshots().clear();
  ExportKeys("010125", "310125");
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said(" Brak pozycji !")) << Screens();
  EXPECT_FALSE(Said("Eksport zakończony pomyślnie.")) << Screens();
  EXPECT_TRUE(Image(folder) == earlier);

  ExportKeys("200225", "200225");
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(DbfRows(Exchange("Q5SPEX"), "NRV,DAW"), (std::vector<std::string>{"1|2025-02-20"}));
  EXPECT_EQ(DbfRows(Exchange("Q5ESEX"), "REK"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(DbfRows(Exchange("Q5SOEX"), "REK").empty());
  EXPECT_EQ(Image(folder).size(), 5u);
}

// From 2024 pro formas and the invoices to receipts (kinds 6, 9, 10, 11)
// belong to the auxiliary register and every other kind to the basic one:
// each import takes only its own from the same files.
TEST_F(SalesExchangeTest, EachRegisterTakesItsOwnKinds) {
  for (int kind : {kSaleFV, kSalePF, kSaleFP, kSaleRA}) {
    Doc d;
    d.kind = kind;
    d.number = kind;
    AddSale(d, {{10}});
  }
  ExportMarch();
  SecondFirm();
  Import();
  std::vector<std::string> docs = Table(DocsFile(), "TYV,NRV");
  EXPECT_EQ(docs, (std::vector<std::string>{"1|8", "1|9", "1|1", "2|2"}));
  OpenTables(2);
  ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
  Import();
  EXPECT_EQ(Table(DocsFile(), "TYV,NRV"), (std::vector<std::string>{"6|6", "9|9"}));
  EXPECT_EQ(Table(ItemsFile(), "REK,WNE"), (std::vector<std::string>{"1|10.0", "2|10.0"}));
}

}  // namespace
