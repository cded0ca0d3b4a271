// The goods issue note WZ from the sales register's " Drukuj " / " WZ ":
// the window "Wydruk WZ" proposes the next note number, refuses one that
// another document holds (a pro forma's excepted), stores the number and
// the date in the document (read back by an independent reader of the
// table) and prints the goods positions only, in złote at the document's
// VAT rate, with their discounts; documents without goods or of the kinds
// without a note print nothing; the document is unlocked afterwards.
#include <gtest/gtest.h>

#include <string>

#include "modules/vat/documents/goods_notes.h"
#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::NetPos;
using salesprinttest::Pos;
using salesregtest::Doc;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The first key after a print job that ran from a screen comes later: a
// key waiting while the job prints asks whether to stop printing.
constexpr int kAfterPrint = 1000;

class IssueNote : public salesprinttest::SalesPrintTest {
 protected:
  void SetUp() override {
    SalesPrintTest::SetUp();
    Snapshots().clear();
  }
  // A document with the note number `nwz` (0: none), issued on `daw` (the
  // register points at the last issued).
  long AddNoted(int kind, int number, long nwz, const char* daw = "20250301") {
    Doc d;
    d.kind = kind;
    d.number = number;
    d.daw = daw;
    long rec = AddInvoice(d);
    if (nwz) {
      char text[8];
      std::snprintf(text, sizeof text, "%5ld", nwz);
      SdSetText(kSdNWZ, text);
      SdSetText(kSdDWZ, "20250301");
      EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    }
    return rec;
  }
  // " Drukuj " / " WZ " on the document: `number` typed over the proposal
  // (empty: the proposal kept), then F2; `retry` typed after a refusal.
  void Note(long rec, const std::string& number, const std::string& retry = "") {
    GoDoc(rec);
    Key('r');
    Key('z');
    Key(kKeyEnter);  // the date
    Snap();          // the proposal
    if (!number.empty()) Type(number);
    Key(kKeyF2);
    if (!retry.empty()) {
      Snap();
      Key(kKeyEnter);  // "Podany numer już istnieje!"
      Type(retry);
      Key(kKeyF2);
    }
    Key(kKeyEsc, kAfterPrint);  // the print menu
    Key(kKeyEsc);               // the register
    RunRegister();
  }
  std::string Printed() const { return printtest::SpoolText(data + "/spool"); }
  // NWZ and DWZ of every document as an independent reader of the table
  // sees them, "REC:NWZ:DWZ" a line.
  std::string Stored() {
    return Python(
        "stored.py",
        "import sys\nfrom dbfread import DBF\n"
        "for r in DBF(sys.argv[1], encoding='cp852', char_decode_errors='replace'):\n"
        "    print('%d:%s:%s' % (r['REC'], (r['NWZ'] or '').strip(), r['DWZ'] or ''))\n",
        DocsFile());
  }
};

TEST_F(IssueNote, TheNoteTakesTheNextNumberAndPrintsTheGoodsInZlotyAtTheDocumentsRate) {
  AddNoted(kSaleFV, 1, 5);
  long rec = AddNoted(kSaleFV, 2, 0, "20250310");
  SdSetText(kSdWAL, "EUR");
  SdSetNumber(kSdKVA, 4.3);
  SdSetText(kSdODE, "Piotr Odbiorca");
  EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  AddPos(rec, NetPos("Deska sosnowa", 10, 10, 1, 23));
  Pos service = NetPos("Transport", 1, 50, 1, 23);
  AddPos(rec, service);
  f4assign_long(BoundField(&SalesItemsBinding, "ZRP"), 2);
  ASSERT_EQ(d4write(SalesItemsBinding.table, d4recno(SalesItemsBinding.table)), 0);
  Pos discounted = NetPos("Gwoździe", 2, 20, 2, 8);
  discounted.discount = 10;
  discounted.netAfter = 18;
  discounted.net = 36;
  discounted.vat = 2.88;
  discounted.gross = 38.88;
  AddPos(rec, discounted);
  Pos surcharge = NetPos("Klej", 1, 10, 1, 23);
  surcharge.discount = -5;
  surcharge.netAfter = 10.5;
  surcharge.net = 10.5;
  surcharge.vat = 2.42;
  surcharge.gross = 12.92;
  AddPos(rec, surcharge);
  // Positions of the goods kind: the fixture writes ZRP only for the service.
  for (int32_t r = 1; r <= d4reccount(SalesItemsBinding.table); ++r) {
    ASSERT_EQ(d4go(SalesItemsBinding.table, r), 0);
    if (f4long(BoundField(&SalesItemsBinding, "ZRP")) == 2) continue;
    f4assign_long(BoundField(&SalesItemsBinding, "ZRP"), 1);
    ASSERT_EQ(d4write(SalesItemsBinding.table, r), 0);
  }
  Note(rec, "");
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Wydruk WZ")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "6")) << Snapshots()[0];
  EXPECT_NE(Stored().find(std::to_string(rec) + ":6:2025-03-10"), std::string::npos) << Stored();
  std::string printed = Printed();
  EXPECT_NE(printed.find("DOWÓD WYDANIA WZ nr 6/25"), std::string::npos) << printed;
  EXPECT_NE(printed.find("do faktury nr"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Transport"), std::string::npos) << printed;
  // 100.00 EUR at 4.30: 430.00 net, 98.90 VAT, 528.90 gross.
  std::string deal = LineWith(printed, "Deska sosnowa");
  for (const char* amount : {"43.00", "430.00", "98.90", "528.90"})
    EXPECT_NE(deal.find(amount), std::string::npos) << amount << "\n" << deal;
  std::string discount = LineWith(printed, "z rabatem");
  EXPECT_NE(discount.find("10.0"), std::string::npos) << printed;
  EXPECT_NE(discount.find("77.40"), std::string::npos) << discount;    // 18.00 x 4.30 after the discount
  EXPECT_NE(discount.find("154.80"), std::string::npos) << discount;   // 36.00 x 4.30
  std::string surcharged = LineWith(printed, "z narzutem");
  EXPECT_NE(surcharged.find(" 5.0"), std::string::npos) << printed;
  std::string total = LineWith(printed, "RAZEM");
  // 430.00 + 154.80 + 45.15 net.
  EXPECT_NE(total.find("629.95"), std::string::npos) << total;
  EXPECT_NE(LineWith(printed, "odebrał:").find("Piotr Odbiorca"), std::string::npos)
      << printed;
  EXPECT_FALSE(salesprinttest::LockedElsewhere(DocsFile(), rec));
}

// A number another document holds is refused ("Podany numer już istnieje!")
// and the window stays on it; the number of a pro forma is free.
TEST_F(IssueNote, ATakenNumberIsRefusedButAProFormasNumberIsFree) {
  AddNoted(kSaleFV, 1, 5);
  AddNoted(kSalePF, 2, 12);
  long rec = AddNoted(kSaleFV, 3, 0, "20250310");
  AddPos(rec, NetPos("Deska", 1, 10, 1, 23));
  f4assign_long(BoundField(&SalesItemsBinding, "ZRP"), 1);
  ASSERT_EQ(d4write(SalesItemsBinding.table, d4recno(SalesItemsBinding.table)), 0);
  Note(rec, "5", "12");
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "13")) << Snapshots()[0];  // the highest + 1, the pro forma's too
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  EXPECT_NE(Stored().find(std::to_string(rec) + ":12:2025-03-10"), std::string::npos) << Stored();
  EXPECT_NE(Printed().find("DOWÓD WYDANIA WZ nr 12/25"), std::string::npos) << Printed();
}

// Services only: "Brak towarów na dokumencie."; a correction:
// "Do tego dokumentu nie ma wydruku WZ."; Esc in the window: nothing
// stored or printed.  The document is never left locked.
TEST_F(IssueNote, NothingIsPrintedWithoutGoodsForKindsWithoutANoteOrOnEsc) {
  struct Case {
    int kind;
    int goods;  // ZRP of the one position
    bool window;
    const char* said;
  } cases[] = {
      {kSaleFV, 2, false, "Brak towarów na dokumencie."},
      {kSaleFK, 1, false, "Do tego dokumentu nie ma wydruku WZ."},
      {kSaleFV, 1, true, "Wydruk WZ"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Snapshots().clear();
    const char* dates[] = {"20250311", "20250312", "20250313"};
    long rec = AddNoted(c.kind, number + 1, 0, dates[number]);
    ++number;
    AddPos(rec, NetPos("Usługa", 1, 10, 1, 23), c.kind);
    f4assign_long(BoundField(&SalesItemsBinding, "ZRP"), c.goods);
    ASSERT_EQ(d4write(SalesItemsBinding.table, d4recno(SalesItemsBinding.table)), 0);
    GoDoc(rec);
    Key('r');
    Key('z');
    Snap();
    Key(c.window ? kKeyEsc : kKeyEnter);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], c.said)) << Snapshots()[0];
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(Stored().find(std::to_string(rec) + ":1"), std::string::npos) << Stored();
    EXPECT_FALSE(salesprinttest::LockedElsewhere(DocsFile(), rec));
  }
}

// The document's recipient row, when it has a name, is the note's
// recipient instead of the buyer: its name, NIP, address and country.
TEST_F(IssueNote, TheRecipientOfTheDocumentReceivesTheGoods) {
  long rec = AddNoted(kSaleFV, 1, 0, "20250310");
  AddPos(rec, NetPos("Deska", 1, 10, 1, 23));
  f4assign_long(BoundField(&SalesItemsBinding, "ZRP"), 1);
  ASSERT_EQ(d4write(SalesItemsBinding.table, d4recno(SalesItemsBinding.table)), 0);
  DbfTable* t = SalesRecipientsBinding.table;
  auto r = [](const char* name) { return BoundField(&SalesRecipientsBinding, name); };
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_long(r("SPR"), 1);
  f4assign_long(r("REK"), rec);
  f4assign(r("NA1"), Utf8ToCodePage("Magazyn Północ").c_str());
  f4assign(r("NIP"), "7740001454");
  f4assign(r("KOP"), "80-001");
  f4assign(r("MIA"), Utf8ToCodePage("Gdańsk").c_str());
  f4assign(r("ULI"), "Portowa 3");
  f4assign(r("KRA"), "POLSKA");
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  Note(rec, "");
  std::string printed = Printed();
  std::string recipient = LineWith(printed, "ODBIORCA:");
  EXPECT_NE(recipient.find("Magazyn Północ"), std::string::npos) << printed;
  EXPECT_NE(recipient.find("7740001454"), std::string::npos) << recipient;
  EXPECT_NE(printed.find("80-001 Gdańsk Portowa 3"), std::string::npos) << printed;
  EXPECT_EQ(recipient.find("Odbiorca"), std::string::npos) << recipient;
}

}  // namespace
