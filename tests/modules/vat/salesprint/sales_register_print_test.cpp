// The sales register's " Dokument " / " Duplikat ", its searches and its
// " Obroty ": a duplicate asked for again shows the date of the last one,
// a receipt has none, the NIP pattern does not count dashes, and the
// turnover per contractor leaves out pro forma invoices and lowers the
// totals by the corrections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesRegisterPrint : public SalesPrintTest {
 protected:
  long Invoice(int number, const char* buyer, const char* nip, const char* date, int kind = kSaleFV) {
    Doc d;
    d.kind = kind;
    d.number = number;
    d.buyer = buyer;
    d.nip = nip;
    d.daw = d.das = d.dav = date;
    d.net = 100;
    d.vat = 23;
    d.gross = 123;
    long rec = AddInvoice(d);
    AddPos(rec, salesprinttest::NetPos("Towar", 1, 100, 1, 23), kind);
    return rec;
  }
  std::string Printed() { return printtest::SpoolText(data + "/spool"); }
};

TEST_F(SalesRegisterPrint, ASecondDuplicateShowsTheDateOfTheFirstAndKeepsItsDate) {
  long rec = Invoice(1, "Odbiorca", "5260250274", "20250305");
  std::filesystem::remove_all(data + "/spool");
  Key('r');
  Key('u');        // " Duplikat "
  Snap();          // the date window
  Key(kKeyEnter);  // the working date
  Key(kKeyEsc, 300);  // (later: the print reads Esc as its break)
  RunRegister();
  std::string first = Printed();
  EXPECT_TRUE(Shows(first, "DUPLIKAT")) << first;
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Data duplikatu:")) << Snapshots()[0];
  d4flush(SalesTable());
  EXPECT_EQ(DbfRows(DocsFile(), "DDU")[0], "2025-03-10");

  // Ten days later the duplicate is asked for again.
  std::memcpy(env->workingDate, "20250320", 9);
  std::filesystem::remove_all(data + "/spool");
  Snapshots().clear();
  GoDoc(rec);
  Key('r');
  Key('u');
  Snap();          // the question
  Key('T');
  Snap();          // the date window: the last duplicate's date
  Key(kKeyEnter);
  Key(kKeyEsc, 300);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Wydrukowano duplikat w dniu")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "10-03-2025") || Shows(Snapshots()[0], "10.03.2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy drukować duplikat ?")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "10-03/25")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Printed(), "DUPLIKAT"));
  d4flush(SalesTable());
  EXPECT_EQ(DbfRows(DocsFile(), "DDU")[0], "2025-03-10");

  // " Dokument " after a duplicate asks too; Esc prints the original.
  std::filesystem::remove_all(data + "/spool");
  Snapshots().clear();
  GoDoc(rec);
  Key('r');
  Key('d');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc, 300);
  RunRegister();
  EXPECT_TRUE(Shows(Snapshots()[0], "Wydrukowano duplikat w dniu")) << Snapshots()[0];
  std::string original = Printed();
  EXPECT_FALSE(original.empty());
  EXPECT_FALSE(Shows(original, "DUPLIKAT")) << original;
}

TEST_F(SalesRegisterPrint, AReceiptHasNoDuplicate) {
  Invoice(1, "Odbiorca", "", "20250305", kSaleBR);
  std::filesystem::remove_all(data + "/spool");
  Key('r');
  Key('u');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Dla tego dokumentu nie drukujemy duplikatu.")) << Snapshots()[0];
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(DbfRows(DocsFile(), "DDU")[0], "None");
}

TEST_F(SalesRegisterPrint, TheSearchesFindTheDocument) {
  const char* buyers[] = {"Alfa Hurt", "Beta Serwis", "Gamma Trans"};
  const char* dates[] = {"20250301", "20250302", "20250303"};
  const char* nips[] = {"5260250274", "774-000-14-54", "1132853869"};
  for (int i = 0; i < 3; ++i) Invoice(i + 1, buyers[i], nips[i], dates[i]);
  GoDoc(3);
  SdSetText(kSdOSM, "ZAM/77/2025");
  ASSERT_EQ(d4write(SalesTable(), 3), 0);
  struct Case {
    std::vector<int> keys;
    const char* typed;
    const char* prompt;
    const char* found;
  };
  const Case cases[] = {
      {{'s', 'n'}, "2", "Szukaj numeru dokumentu -", "Beta Serwis"},
      {{'s', 'b', 'w'}, "serw", "Szukaj wzoru w nazwie nabywcy -", "Beta Serwis"},
      {{'s', 'b', 'p'}, "gamma", "Szukaj nabywcy -", "Gamma Trans"},
      {{'s', 'b', 'n'}, "774-000", "Szukaj wzoru w NIP-ie -", "Beta Serwis"},
      {{'s', 'b', 'n'}, "77400", "Szukaj wzoru w NIP-ie -", "Beta Serwis"},
      {{'s', 'b', 'n'}, "526.025 02", "Szukaj wzoru w NIP-ie -", "Alfa Hurt"},
      {{'s', 'r'}, "zam/77", "Szukaj wzoru w numerze dokumentu -", "Gamma Trans"},
      {{'s', 'd'}, "020325", "Szukaj daty -", "Beta Serwis"},
      // Past the last number the browse starts from its first document.
      {{'s', 'n'}, "9", "Szukaj numeru dokumentu -", "Alfa Hurt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + " " + c.typed);
    Snapshots().clear();
    GoDoc(3);
    for (int k : c.keys) Key(k);
    Snap();
    Type(c.typed);
    Key(kKeyEnter);
    Key(kKeyEnter);  // a pattern search's found record accepted
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.prompt)) << Screens();
    EXPECT_EQ(SdText(kSdNA1), c.found);
  }
}

// Between the hits of a pattern search the arrows lead on (up: the hit
// before); F9 is the main
// program's calculator, so the search line does not offer it.
TEST_F(SalesRegisterPrint, APatternSearchLeadsToTheNextHitByTheArrowAndOffersNoF9) {
  const char* buyers[] = {"Alfa Hurt", "Beta Serwis", "Delta Serwis"};
  const char* dates[] = {"20250301", "20250302", "20250303"};
  for (int i = 0; i < 3; ++i) Invoice(i + 1, buyers[i], "5260250274", dates[i]);
  GoDoc(3);
  Key('s');
  Key('b');
  Key('w');
  Type("serw");
  Key(kKeyEnter);
  Snap();  // the first hit, the pointed document itself
  Key(kKeyUp);
  Key(kKeyEnter);  // the hit before it accepted
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "-Następny")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "[F9]")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Delta Serwis")) << Snapshots()[0];
  EXPECT_EQ(SdText(kSdNA1), "Beta Serwis");
}

// " Menu " / " Obroty " of the sales register: an invoice, a correction
// lowering it and a pro forma of one buyer; the list shows the invoice
// less the correction.
TEST_F(SalesRegisterPrint, TheTurnoverPerContractorLeavesOutProFormaAndSubtractsCorrections) {
  MainOptions.sharedContractors = 'N';
  ASSERT_EQ(OpenContractorsTable(0), 0);
  DbfTable* cards = ContractorsBinding.table;
  ASSERT_EQ(d4append_start(cards, 0), 0);
  d4blank(cards);
  f4assign(BoundField(&ContractorsBinding, "KOD"), "ODB1");
  f4assign(BoundField(&ContractorsBinding, "NA1"), "Odbiorca Jeden");
  ASSERT_EQ(d4append(cards), 0);
  d4close(cards);
  ContractorsBinding.table = nullptr;
  Doc fv;
  fv.net = 500;
  fv.vat = 115;
  fv.gross = 615;
  Doc fk = fv;
  fk.kind = kSaleFK;
  fk.number = 2;
  fk.net = fk.vat = fk.gross = 0;
  fk.krn = -100;
  fk.krv = -23;
  Doc pf = fv;
  pf.kind = kSalePF;
  pf.number = 3;
  for (const Doc& d : {fv, fk, pf}) {
    AddDoc(d);
    SdSetText(kSdKNA, "ODB1");
    ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  }
  Key('e');
  Key('o');
  Key(kKeyF2);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& list = Snapshots()[0];
  EXPECT_TRUE(Shows(list, "Zestawienie sprzedaży wg kontrahentów w PLN dla rozliczenia VAT")) << list;
  std::string row;
  for (const std::string& r : screentest::Lines(list))
    if (r.find("Odbiorca Jeden") != std::string::npos) row = r;
  EXPECT_TRUE(Shows(row, "400.00") && Shows(row, "92.00") && Shows(row, "492.00")) << list;
}

}  // namespace
