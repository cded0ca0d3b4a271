// Alt+G of the sales register by the accrual method: every unposted
// document from the pointed one on, each with its line in "KSIĘGOWANIE";
// the documents the batch leaves alone; and the refusals before it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/program/rights.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr int kAltG = 0x2200, kAltF2 = 0x6900;

class SalesBatchTest : public SalesPostingScreen {
 protected:
  // The register's main menu brought to " Księguj " (the fourth item).
  static void ToPostingItem() {
    for (int i = 0; i < 3; ++i) Key(kKeyRight);
  }
  // The batch started and its question answered.  The keys after it come
  // later in the script's clock, so the run's test for a pressed key does
  // not take them: they answer the questions of the run and its last
  // window.
  static void StartBatch(int key = kAltG) {
    ToPostingItem();
    Key(key);
    Key('t');
  }
  static void Later(int key) { Key(key, 20); }
};

// From the pointed document on: an ordinary sale is posted, a pro forma, a
// document not to be posted (STV 'N') and one already posted are passed
// over, a document worth nothing asks "Czy zaksięgować ?" and Esc leaves it
// "Niezaksięgowano !", and the run goes on to the last one.  The document
// before the pointed one stays as it was.  Each posted document keeps the
// number, identifier and date of its entry.
TEST_F(SalesBatchTest, PostsTheUnpostedFromThePointedOne) {
  struct Case {
    int number;
    int kind;
    char stv;
    const char* posted;
    double net;
  };
  const Case cases[] = {
      {1, kSaleFV, 'T', "", 100},          // before the pointed one
      {2, kSaleFV, 'T', "", 200},          // posted: entry 1
      {3, kSalePF, 'T', "", 300},          // pro forma
      {4, kSaleFV, 'N', "", 400},          // not to be posted
      {5, kSaleFV, 'T', "20250310", 500},  // posted already
      {6, kSaleFV, 'T', "", 0},            // worth nothing: declined
      {7, kSaleFV, 'T', "", 700},          // posted: entry 2
  };
  for (const Case& c : cases) {
    Doc d;
    d.number = c.number;
    d.kind = c.kind;
    d.posted = c.posted;
    long rec = AddSale(d, {{c.net, 1}});
    SdSetChar(kSdSTV, c.stv);
    ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  }
  // The register opens on the last document of its order (issue date,
  // kind, number), the pro forma; five rows up is the second.
  for (int i = 0; i < 5; ++i) Key(kKeyUp);
  StartBatch();
  Snap(20);
  Key(kKeyEsc);    // "Czy zaksięgować ?" of the document worth nothing
  Snap(20);
  Key(kKeyEnter);  // the window's last key
  Later(kKeyEsc);  // the register
  ASSERT_EQ(RunRegister(), 0);
  ASSERT_TRUE(Said("Wartość księgowa dokumentu jest równa 0")) << Screens();
  EXPECT_TRUE(Said("Data -10-03-2025 FV 2 Lp.-1")) << Screens();
  EXPECT_TRUE(Said("Data -10-03-2025 FV 6 Niezaksięgowano !")) << Screens();
  EXPECT_TRUE(Said("Data -10-03-2025 FV 7 Lp.-2")) << Screens();
  EXPECT_FALSE(Said("FV 4 ")) << Screens();

  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,NUM,PSP,REC");
  ASSERT_EQ(entries.size(), 2u) << Screens();
  EXPECT_EQ(entries[0], "1|2|200.0|1");
  EXPECT_EQ(entries[1], "2|7|700.0|2");
  std::vector<std::string> docs = Rows(DocsFile(), "NRV,LPO,REK,TRK,DZA");
  ASSERT_EQ(docs.size(), 7u);
  EXPECT_EQ(docs[0], "1|None|None|None|None");
  EXPECT_EQ(docs[1], "2|1|1|1|2025-03-10");
  EXPECT_EQ(docs[2], "3|None|None|None|None");
  EXPECT_EQ(docs[3], "4|None|None|None|None");
  EXPECT_EQ(docs[4], "5|None|None|None|2025-03-10");
  EXPECT_EQ(docs[5], "6|None|None|None|None");
  EXPECT_EQ(docs[6], "7|2|2|1|2025-03-10");
}

// The batch refuses before its window opens, writing nothing: without the
// right of " Księguj " (1130), from another item of the menu, and in the
// auxiliary register while income is not settled by the cash method.
TEST_F(SalesBatchTest, RefusalsBeforeTheRun) {
  struct Case {
    const char* name;
    int registerKind;
    int right;       // taken away, or 0
    bool onItem;     // the menu on " Księguj "
    int key;
    const char* said;
  };
  const Case cases[] = {
      {"no right, Alt+G", 1, 1130, true, kAltG, "Zabroniony dostęp !"},
      {"no right, Alt+F2", 1, 1130, true, kAltF2, "Zabroniony dostęp !"},
      {"another item", 1, 0, false, kAltG, "' Dopisz ' nie rowne ' Księguj '"},
      {"auxiliary register", 2, 0, true, kAltG, "Funkcja niedostępna dla sprzedaży pomocniczej."},
  };
  for (const Case& c : cases) {
    OpenTables(c.registerKind);
    Doc d;
    d.kind = c.registerKind == 2 ? kSaleFP : kSaleFV;
    AddSale(d, {{100, 1}});
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    if (c.right) Refuse(c.right);
    Snapshots().clear();
    if (c.onItem && c.registerKind == 1) ToPostingItem();
    if (c.onItem && c.registerKind == 2) {
      for (int i = 0; i < 2; ++i) Key(kKeyRight);  // no " Dodaj " here
    }
    Key(c.key);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.said)) << c.name << Screens();
    EXPECT_FALSE(Said("KSIĘGOWANIE")) << c.name << Screens();
    EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty()) << c.name;
    EXPECT_EQ(Rows(DocsFile(), "DZA")[0], "None") << c.name;
  }
}

}  // namespace
