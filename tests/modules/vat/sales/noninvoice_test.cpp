// The sale without invoice of the basic register: added through its own
// window it is an internal document paid in cash on the working date, its
// name and descriptions made from its kind and month; a sale by cash
// report is marked "RO " in the list; and changing one and leaving with Esc
// stores nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/cp_literal.h"
#include "modules/vat/sales/sales_entry.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class NonInvoiceSaleTest : public SalesRegisterScreen {
 protected:
  // Ins and the fifth kind, "SPRZEDAŻ bezrachunkowa".
  static void OpenNewSale() {
    Key(kKeyIns);
    for (int i = 0; i < 4; ++i) Key(kKeyDown);
    Key(kKeyEnter);
  }
};

TEST_F(NonInvoiceSaleTest, ANewSaleIsInternalPaidInCashWithItsTexts) {
  OpenNewSale();
  Key(kKeyEnter);  // "rodzaj": the pick, on the new sale's kind
  Key(kKeyEnter);  // 2. INNA SPRZEDAŻ
  Key(kKeyEnter);  // "wypełniony od": the pick
  Key(kKeyEnter);  // NETTO
  Key(kKeyEnter);  // "dostawa": the pick
  Key(kKeyEnter);  // KRAJOWA
  Key(kKeyEnter);  // the issue date: the texts are made
  Snap();
  Key(kKeyF2);     // saved
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "SPRZEDAŻ BEZRACHUNKOWA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "sprzedaż bezrachunkowa - marzec 2025")) << Snapshots()[0];
  // The number leaves the label beside it whole.
  EXPECT_TRUE(Shows(Snapshots()[0], "dostawa...... KRAJOWA")) << Snapshots()[0];
  d4close_all(s);
  std::vector<std::string> rows =
      DbfRows(DocsFile(), "TYV,NRV,SDR,ZAP,STM,DAW,DAS,DAV,OP2,RE5,TRY,KNA,NIP,DPL,NRM", "encoding='latin-1'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "5|1|2|T|1|2025-03-10|2025-03-10|2025-03-10|bezrachunkowa|0|1|||None|None");
  EXPECT_NE(DbfRows(DocsFile(), "INF")[0], "");
  // The texts with their Polish letters, as the engine reads them.
  OpenTables(1);
  ASSERT_EQ(d4go(SalesTable(), 1), 0);
  EXPECT_EQ(SdText(kSdNA1), "sprzedaż bezrachunkowa - marzec 2025"_cp);
  EXPECT_EQ(SdText(kSdOP1), "sprzedaż - 03.2025"_cp);
  EXPECT_EQ(SdText(kSdPLA), "GOTÓWKA"_cp);
}

// F5 on the name leaves for the positions at gross prices, straight into the
// entry of a new position; back in the window its price basis and totals
// are those of the positions.
TEST_F(NonInvoiceSaleTest, ThePositionsOpenOnTheirAddKeyAndTheWindowShowsTheirBasis) {
  OpenNewSale();
  for (int i = 0; i < 9; ++i) Key(kKeyEnter);  // the picks and the three dates
  Key(kKeyF5);
  Snap();
  Type("1230");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('T');
  Snap();
  Key(kKeyEsc);    // the next new position
  Key(kKeyEsc);    // the positions
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << Screens();
  EXPECT_TRUE(Shows(Snapshots()[0], "[F1]-Rezygnuj")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość brutto.:")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[2], "wypełniony od....... BRUTTO")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[2], "RAZEM  netto:     1000.00")) << Snapshots()[2];
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocsFile(), "TYV,TRY,NET,VAT,BRU"), std::vector<std::string>{"5|2|1000.0|230.0|1230.0"});
  EXPECT_EQ(DbfRows(ItemsFile(), "TYV,WNE,WAB"), std::vector<std::string>{"5|1000.0|1230.0"});
}

// The texts by kind: a sale by cash report and a margin sale by cash report.
TEST_F(NonInvoiceSaleTest, TheTextsFollowTheKindAndTheMonth) {
  struct Case {
    int re5;
    const char* date;
    const char* name;
    const char* op1;
    const char* op2;
  };
  const Case cases[] = {
      {1, "20251105", "sprzedaż wg raportu kasowego - listopad 2025", "sprzedaż - 03.2025", "raport kasowy"},
      {2, "20250120", "sprzedaż z marżą wg raportu kasowego - styczeń 2025", "sprzedaż - 03.2025",
       "raport kasowy marża"},
      {0, "20250310", "sprzedaż bezrachunkowa - marzec 2025", "sprzedaż - 03.2025", "bezrachunkowa"},
  };
  for (const Case& c : cases) {
    Doc d;
    d.kind = 5;
    d.re5 = c.re5;
    AddDoc(d);  // issued on the 10th of March
    NonInvoiceSaleTexts(c.date);
    EXPECT_EQ(quiltest::Utf8(SdText(kSdNA1).c_str()), c.name) << c.re5;
    EXPECT_EQ(quiltest::Utf8(SdText(kSdOP1).c_str()), c.op1) << c.re5;
    EXPECT_EQ(quiltest::Utf8(SdText(kSdOP2).c_str()), c.op2) << c.re5;
  }
}

// A sale by cash report in the list, and its window opened for change and
// left with Esc.
TEST_F(NonInvoiceSaleTest, ACashReportSaleIsMarkedAndEscOnItsChangeStoresNothing) {
  Doc d;
  d.kind = 5;
  d.re5 = 1;
  d.buyer = "raport marzec";
  d.sort = '2';
  AddDoc(d);
  d4close_all(s);
  std::vector<std::string> before = DbfRows(DocsFile(), "RE1,KSM,STA,INF,NA1");
  OpenTables(1);
  Snap();
  Key(0x3200);     // Alt+M
  Snap();
  Key(kKeyEsc);    // the window
  Key(kKeyEsc);    // " Czy rezygnujesz z zapisu ?"
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u);
  bool marked = false;
  for (const std::string& row : screentest::Lines(Snapshots()[0]))
    marked = marked || (row.find("raport marzec") != std::string::npos && row.find("│RO │") != std::string::npos);
  EXPECT_TRUE(marked) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "SPRZEDAŻ BEZRACHUNKOWA")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "SPRZEDAŻ wg RAPORTU KASOWEGO")) << Snapshots()[1];
  d4close_all(s);
  EXPECT_EQ(DbfRows(DocsFile(), "RE1,KSM,STA,INF,NA1"), before);
}

}  // namespace
