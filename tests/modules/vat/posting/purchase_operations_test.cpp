// The purchase register's small operations on the pointed document: the
// swap between an FV and an MP invoice (Ctrl+X), the VAT date (Ctrl+V),
// the payment (Ctrl+P) and the kind of acquisition (Ctrl+T), each written
// back into the document; and the searches of " Szukaj ".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/posting/purchase_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasepostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kCtrlP = 16, kCtrlR = 18, kCtrlT = 20, kCtrlV = 22, kCtrlX = 24;

class PurchaseOperationsTest : public PurchasePostingScreen {};

// Ctrl+X asks "Czy zmienić typ faktury z FV na MP?" and swaps on T; an MP
// without a VAT date becomes an FV dated VAT on its receipt; Esc keeps the
// kind; other kinds are not swapped.
TEST_F(PurchaseOperationsTest, CtrlXSwapsAnFvAndAnMpInvoice) {
  struct Case {
    int kind;
    const char* dav;
    int answer;
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {1, "20250305", 't', "Czy zmienić typ faktury z FV na MP?", "6|2025-03-05"},
      {6, "        ", 't', "Czy zmienić typ faktury z MP na FV?", "1|2025-03-01"},
      {1, "20250305", kKeyEsc, "Czy zmienić typ faktury z FV na MP?", "1|2025-03-05"},
      {3, "20250305", 't', "", "3|2025-03-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    d4close_all(s);
    std::remove(DocumentsFile().c_str());
    std::remove(PositionsFile().c_str());
    OpenTables();
    Document d;
    d.kind = c.kind;
    d.dzk = "20250301";
    d.dav = c.dav;
    AddCosts(d, {{100, 1}});
    Snapshots().clear();
    Key(kCtrlX);
    Snap();
    Key(c.answer);
    Key(kKeyEsc);
    RunRegister();
    if (*c.shown) EXPECT_TRUE(Said(c.shown)) << Screens();
    EXPECT_EQ(Rows(DocumentsFile(), "TYV,DAV")[0], c.stored);
  }
}

// Ctrl+V writes the VAT date typed; one before the receipt is warned of
// and kept; an unpaid document outside the cash method of VAT takes it.
TEST_F(PurchaseOperationsTest, CtrlVChangesTheVatDate) {
  Document d;
  d.dzk = "20250305";
  AddCosts(d, {{100, 1}});
  Key(kCtrlV);
  Type("200325");
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(DocumentsFile(), "DAV")[0], "2025-03-20");

  Snapshots().clear();
  Key(kCtrlV);
  Snap();
  Type("010325");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Aktualizacja daty VAT")) << Screens();
  EXPECT_TRUE(Said("Poprzednia : 20-03/25")) << Screens();
  EXPECT_TRUE(Said("Data VAT mniejsza od daty zakupu !")) << Screens();
  EXPECT_EQ(Rows(DocumentsFile(), "DAV")[0], "2025-03-01");
}

// Ctrl+P offers the amount due; F2 adds the amount paid to KZA (in the
// document's currency at its book rate) and marks a document paid in
// full; Esc writes nothing.
TEST_F(PurchaseOperationsTest, CtrlPEntersAPayment) {
  Document d;
  long rec = AddCosts(d, {{100, 1}});
  Snapshots().clear();
  Key(kCtrlP);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Wprowadź kwotę płatności")) << Screens();
  EXPECT_TRUE(Said("kwota należna.      123.00")) << Screens();
  EXPECT_TRUE(Said("kwota wpłacana      123.00")) << Screens();
  EXPECT_EQ(Rows(DocumentsFile(), "KZA,ZAP")[0], "0.0|N");

  GoDocument(rec);
  Key(kCtrlP);
  Type("23.00");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(DocumentsFile(), "KZA,ZAP")[0], "23.0|N");

  Key(kCtrlP);
  Key(kKeyF2);  // the rest, as offered
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(DocumentsFile(), "KZA,ZAP")[0], "123.0|T");
}

// Ctrl+T opens "Nowy typ nabycia" on the current kind; a choice writes
// STM with its TTR and ANU marks, Esc keeps it.
TEST_F(PurchaseOperationsTest, CtrlTChangesTheKindOfAcquisition) {
  Document d;
  AddCosts(d, {{100, 1}});
  Snapshots().clear();
  Key(kCtrlT);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Aktualizacja typu nabycia")) << Screens();
  EXPECT_TRUE(Said("Nowy typ nabycia")) << Screens();
  EXPECT_TRUE(Said("Poprzedni :")) << Screens();
  EXPECT_EQ(Rows(DocumentsFile(), "STM")[0], "1");

  Key(kCtrlT);
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> row = Rows(DocumentsFile(), "STM,TTR,ANU");
  ASSERT_EQ(row.size(), 1u);
  int type = std::stoi(row[0]);
  EXPECT_NE(type, 1);
  bool transfer = type >= 10 && type <= 13;
  bool annulled = type == 2 || (type >= 8 && type <= 13);
  EXPECT_EQ(row[0], std::to_string(type) + "|" + (transfer ? "T" : "N") + "|" + (annulled ? "T" : "N"));
}

// " Szukaj " finds a document by its number, a fragment of the seller's
// name, the seller in order, the date of receipt and a fragment of the NIP
// (written with dashes, compared by its digits).
TEST_F(PurchaseOperationsTest, TheSearchesFindTheDocument) {
  const char* sellers[] = {"Alfa Hurt", "Beta Serwis", "Gamma Trans"};
  const char* numbers[] = {"A/1", "B/2", "C/3"};
  const char* dates[] = {"20250301", "20250302", "20250303"};
  const char* nips[] = {"5260250274", "7740001454", "1132853869"};
  for (int i = 0; i < 3; ++i) {
    Document d;
    d.seller = sellers[i];
    d.number = numbers[i];
    d.dzk = d.dam = d.dav = dates[i];
    d.nip = nips[i];
    AddCosts(d, {{100, 1}});
  }
  struct Case {
    std::vector<int> keys;
    const char* typed;
    const char* prompt;
    const char* found;
  };
  const Case cases[] = {
      {{'s', 'n', 'p'}, "B/2", "Szukaj numeru dokumentu -", "B/2"},
      {{'s', 's', 'w'}, "serw", "Szukaj wzoru w nazwie sprzedawcy -", "B/2"},
      {{'s', 's', 'p'}, "alfa", "Szukaj sprzedawcy -", "A/1"},
      {{'s', 's', 'n'}, "774-000", "Szukaj wzoru w NIP-ie -", "B/2"},
      {{'s', 'd'}, "010325", "Szukaj daty -", "A/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Snapshots().clear();
    for (int k : c.keys) Key(k);
    Snap();
    Type(c.typed);
    Key(kKeyEnter);
    Key(kKeyEnter);  // a pattern search's found record accepted
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Snap();
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.prompt)) << Screens();
    EXPECT_EQ(PdText(kPdNRV), c.found);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Ctrl+R on a euro invoice at the book rate 4.30 paid when the rate of the
// day before is 4.40: the window shows the remaining 1,000.00 EUR and the
// difference -100.00; F2 adds the payment to KZA, and the posting of the
// difference writes an entry of other costs (INN 100.00) with source 0,
// the descriptions "różnica kursowa" / "zapłata 1000.00 EUR" and the
// payment's rate in "kol.15" (the document had no entry: that is said).
TEST_F(PurchaseOperationsTest, CtrlRPostsTheExchangeRateDifference) {
  RegisterOptions.askExchangeRateDate = 'N';
  ASSERT_EQ(OpenExchangeRatesTable(0), 0);
  DbfTable* rates = ExchangeRatesBinding.table;
  ASSERT_EQ(d4append_start(rates, 0), 0);
  d4blank(rates);
  f4assign(BoundField(&ExchangeRatesBinding, "KOD"), "EUR");
  f4assign(BoundField(&ExchangeRatesBinding, "DAT"), "20250309");
  f4assign_double(BoundField(&ExchangeRatesBinding, "KUR"), 4.40);
  ASSERT_EQ(d4append(rates), 0);
  d4close(rates);
  ExchangeRatesBinding.table = nullptr;

  Document d;
  d.currency = "EUR";
  d.bookRate = 4.30;
  d.vatRate = 4.30;
  AddCosts(d, {{1000, 1}});
  Snapshots().clear();
  Key(kCtrlR);
  Snap();
  Key(kKeyF2);
  Key('t');  // "Czy zaksięgować różnicę kursową?"
  Snap();
  Key(kKeyEnter);  // "Dokument nie był zaksięgowany!"
  Key(kKeyF2);     // the posting form
  Key('t');
  Snap();
  Key(kKeyEsc);    // "Czy drukować polecenie księgowania ?"
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("RÓŻNICA KURSOWA")) << Screens();
  EXPECT_TRUE(Said("zaksięgowano")) << Screens();
  EXPECT_TRUE(Said("-100.00")) << Screens();
  EXPECT_TRUE(Said("Dokument nie był zaksięgowany!")) << Screens();
  EXPECT_TRUE(Said("Czy drukować polecenie księgowania ?")) << Screens();
  EXPECT_EQ(Rows(DocumentsFile(), "KZA")[0], "1000.0");
  std::vector<std::string> entries = Rows(LedgerFile(), "DAT,ZRK,POP,INN,ZAK,OP1,OP2,K15");
  ASSERT_EQ(entries.size(), 1u);
  // (dbfread knows not the program's code page: the Polish letters are
  // left out of the comparison.)
  EXPECT_EQ(entries[0].substr(0, 28), "2025-03-10|0|0.0|100.0|0.0|r") << entries[0];
  EXPECT_NE(entries[0].find("nica kursowa|zap"), std::string::npos) << entries[0];
  EXPECT_NE(entries[0].find("ata 1000.00 EUR|1 EUR = 4.4 PLN"), std::string::npos) << entries[0];
}

}  // namespace
