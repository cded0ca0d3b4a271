// Ctrl+R of the sales register: the payment of a foreign-currency sale at
// the day's rate adds to its paid amount, and the difference to the book
// rate is posted as other revenue (a gain) or other costs (a loss) into the
// ledger, or spread over the rate columns of the lump-sum register; a
// złoty document, a pro forma and the auxiliary register have none, and
// the posting needs the posting right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/program/rights.h"
#include "tests/modules/vat/sales_ops/sales_ops_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesRateDifferenceTest : public SalesOpsScreen {
 public:
  // Ctrl+R saved with F2 and the posting asked for: the warning of a
  // document not posted yet, the entry's form saved, no posting order.
  static void PostScript() {
    Key(kCtrlR);
    Snap();
    Key(kKeyF2);
    Key('t');        // "Czy zaksięgować różnicę kursową?"
    Key(kKeyEnter);  // "Dokument nie był zaksięgowany!"
    Key(kKeyF2);     // the posting form
    Key('t');
    Snap();
    Key(kKeyEsc);  // "Czy drukować polecenie księgowania ?"
    Key(kKeyEsc);
  }
  // An EUR invoice of 1,000.00 net at the book rate 4.30, the rate of the
  // day before the payment (9 March) `rate`.
  static long EuroSale(double rate, const char* currency = "EUR", int number = 1) {
    AddRate(currency, "20250309", rate);
    Doc d;
    d.number = number;
    return AddForeignSale(d, {{1000, 1}}, currency, 4.30);
  }
};

// Paid at 4.40 the sale gains 100.00: POP 100.00 with "różnica kursowa" /
// "zapłata 1000.00 EUR" and the day's rate; paid at 4.20 it loses: INN
// 100.00.  The payment goes into KZA and pays the net part.
TEST_F(SalesRateDifferenceTest, TheDifferenceIsPostedAsRevenueOrCost) {
  struct Case {
    const char* currency;
    double rate;
    const char* shown;
    std::string entry;
    std::string note;
  } cases[] = {
      {"EUR", 4.40, "100.00", "2025-03-10|0|100.0|0.0|r", "ata 1000.00 EUR|1 EUR = 4.4 PLN"},
      {"USD", 4.20, "-100.00", "2025-03-10|0|0.0|100.0|r", "ata 1000.00 USD|1 USD = 4.2 PLN"},
  };
  std::size_t entries = 0;
  for (const Case& c : cases) {
    OpenTables(1);
    // (The list is in the order of the numbers: the new one is last.)
    long rec = EuroSale(c.rate, c.currency, static_cast<int>(++entries));
    Snapshots().clear();
    Key(kKeyEnd);
    PostScript();
    RunRegister();
    EXPECT_TRUE(Said("RÓŻNICA KURSOWA")) << Screens();
    EXPECT_TRUE(Said("wg kursu księgowania:")) << Screens();
    EXPECT_TRUE(Said(c.shown)) << Screens();
    EXPECT_EQ(Docs("KZA")[static_cast<std::size_t>(rec - 1)], "1000.0");
    std::vector<std::string> rows = Rows(LedgerFile(), "DAT,ZRK,POP,INN,OP1,OP2,K15");
    ASSERT_EQ(rows.size(), entries) << Screens();
    // (dbfread knows not the program's code page: the Polish letters are
    // left out of the comparison.)
    EXPECT_EQ(rows.back().substr(0, c.entry.size()), c.entry) << rows.back();
    EXPECT_NE(rows.back().find("nica kursowa|zap"), std::string::npos) << rows.back();
    EXPECT_NE(rows.back().find(c.note), std::string::npos) << rows.back();
    // "zapłata" in the program's code page: its "ł" is one byte (one
    // character dbfread cannot name), not the two of its UTF-8 form.
    EXPECT_NE(rows.back().find("|zap\xEF\xBF\xBD" "ata 1000.00 "), std::string::npos) << rows.back();
  }
}

// A złoty document, a pro forma and any document of the auxiliary
// register: no window, nothing stored.
TEST_F(SalesRateDifferenceTest, NoDifferenceWithoutACurrencyOrInOtherDocuments) {
  AddRate("EUR", "20250309", 4.40);
  struct Case {
    int registerKind;
    const char* currency;
    int kind;
  } cases[] = {{1, "PLN", kSaleFV}, {1, "", kSaleFV}, {1, "EUR", kSalePF}, {2, "EUR", kSaleFP}};
  int day = 0;
  for (const Case& c : cases) {
    OpenTables(c.registerKind);
    Doc d;
    d.kind = c.kind;
    // (The list is in the order of the issue dates: the new one is last.)
    d.daw = "2025030" + std::to_string(++day);
    AddForeignSale(d, {{1000, 1}}, c.currency, 4.30);
    Snapshots().clear();
    Key(kKeyEnd);
    Key(kCtrlR);
    Snap();
    Key(kKeyEsc);
    RunRegister();
    EXPECT_FALSE(Said("RÓŻNICA KURSOWA")) << c.registerKind << c.currency << c.kind << Screens();
    for (const std::string& kza : Docs("KZA")) EXPECT_EQ(kza, "0.0");
  }
  OpenTables(1);
  EXPECT_TRUE(Rows(LedgerFile(), "POP").empty());
}

// The payment needs the right of " Płatność " (nothing opens without it);
// the posting needs the right of " Księguj ": without it the payment is
// stored and no entry is written.
TEST_F(SalesRateDifferenceTest, ThePaymentAndThePostingNeedTheirRights) {
  long rec = EuroSale(4.40);
  Refuse(1145);
  Key(kCtrlR);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << Screens();
  EXPECT_FALSE(Said("RÓŻNICA KURSOWA")) << Screens();
  EXPECT_EQ(Docs("KZA")[0], "0.0");

  std::memset(env->rightsTable, 0xFF, kRightsBytes);
  Refuse(1130);
  Snapshots().clear();
  GoDoc(rec);
  Key(kCtrlR);
  Key(kKeyF2);
  Key('t');  // "Czy zaksięgować różnicę kursową?"
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << Screens();
  EXPECT_EQ(Docs("KZA")[0], "1000.0");
  EXPECT_TRUE(Rows(LedgerFile(), "POP").empty());
}

// Posted to the lump-sum register, the gain of 100.00 is spread over the
// document's rates by its sums (600.00 trade, 400.00 services): 60.00 and
// 40.00, the note "różnica kursowa" and the descriptions of the payment.
TEST_F(SalesRateDifferenceTest, TheLumpSumRegisterTakesTheDifferenceByRate) {
  LumpSum();
  AddRate("EUR", "20250309", 4.40);
  Doc d;
  AddForeignSale(d, {{600, 1, 1}, {400, 1, 3}}, "EUR", 4.30);
  Key(kCtrlR);
  Key(kKeyF2);
  Key('t');     // "Czy zaksięgować różnicę kursową?"
  Key(kKeyF2);  // the posting form
  Key('t');
  Key(kKeyEsc);  // "Czy drukować polecenie księgowania ?"
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> rows = Rows(RevenueFile(), "HAN,USL,PRO,ZRK");
  ASSERT_EQ(rows.size(), 1u) << Screens();
  EXPECT_EQ(rows[0], "60.0|40.0|0.0|1");
}

}  // namespace
