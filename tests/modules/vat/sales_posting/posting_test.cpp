// " Księguj " of the sales register by the accrual method: the ledger entry
// of a document and its re-post into the same entry, a foreign-currency
// document at its book rate, the auxiliary register's source, and the
// refusals that write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/posting/poster_test_support.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using postertest::AcceptRepost;
using namespace salespostingtest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesPostingTest : public SalesPostingScreen {};

// A sale of revenue types 1, 2 and 3 posts one entry: PSP, POP and WYN of
// the types, ZRK 1, the number and dates; the document keeps LPO, REK, TRK
// and DZA.  Posted again it shows "POWTÓRNE KSIĘGOWANIE": T rewrites the
// same entry with the document's new amounts, Esc writes nothing.
TEST_F(SalesPostingTest, PostsOneEntryAndRepostsIntoIt) {
  Doc d;
  d.number = 5;
  long rec = AddSale(d, {{100, 1}, {50, 2}, {20, 3}});
  Key('g');        // " Księguj "
  Snap();
  Key(kKeyF2);     // the form
  Key('t');        // " Czy dopisać pozycję ?"
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_TRUE(Said("KSIĘGOWANIE")) << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,DAT,NUM,PSP,POP,WYN,ZAK,ZRK,REC,ZAP,OP1,KAS");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "1|2025-03-10|5|100.0|50.0|20.0|0.0|1|1|N|sprzedaz|");
  EXPECT_EQ(Rows(DocsFile(), "LPO,REK,TRK,DZA")[0], "1|1|1|2025-03-10");
  EXPECT_EQ(Rows(LedgerTotalsFile(), "STA")[2], "A") << "March is stale";

  // The position changed; the posting again rewrites entry 1.
  GoDoc(rec);
  ASSERT_EQ(d4top(SalesItemsBinding.table), 0);
  f4assign_double(BoundField(&SalesItemsBinding, "WNE"), 300);
  ASSERT_EQ(d4write(SalesItemsBinding.table, 1), 0);
  Snapshots().clear();
  Key('g');
  Snap();
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  entries = Rows(LedgerFile(), "LPO,NUM,PSP,POP,WYN,REC");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "1|5|300.0|50.0|20.0|1");

  // Declined, nothing changes.
  GoDoc(rec);
  ASSERT_EQ(d4top(SalesItemsBinding.table), 0);
  f4assign_double(BoundField(&SalesItemsBinding, "WNE"), 400);
  ASSERT_EQ(d4write(SalesItemsBinding.table, 1), 0);
  Key('g');
  Key(kKeyEnter);
  Key(kKeyEsc);    // "Czy zaksięgować ponownie ?"
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(LedgerFile(), "LPO,PSP")[0], "1|300.0");
}

// A euro invoice at its book rate 4.30 posts złoty amounts and the rate's
// text in "kol.15"; the auxiliary register posts with source 9.
TEST_F(SalesPostingTest, ForeignCurrencyAtTheBookRateAndTheAuxiliarySource) {
  Doc d;
  d.currency = "EUR";
  long rec = AddSale(d, {{100, 1}});
  SdSetNumber(kSdKKS, 4.3);
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  Key('g');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> entries = Rows(LedgerFile(), "PSP,K15,ZRK");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "430.0|1 EUR = 4.3 PLN|1");

  CashPit();
  OpenTables(2);
  Doc advance;
  advance.kind = kSaleFZ;
  AddSale(advance, {{200, 1}});
  Key('g');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  entries = Rows(LedgerFile(), "LPO,PSP,ZRK,KAS,REW");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], "2|200.0|9|T|1") << "the advance invoice by the cash method of its own";
}

// Refusals: each says why and writes nothing into the book or the document.
TEST_F(SalesPostingTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    void (*prepare)(Doc*);
    const char* said;  // null: ends without a word
  };
  const Case cases[] = {
      {"STV N", [](Doc*) {}, "Niewłaściwy status księgowania."},
      {"posted to the register", [](Doc*) {}, "Operacja zabroniona !"},
      {"sale of 2024", [](Doc* d) { d->das = "20241231"; }, "Rok różny od rozrachunkowego!"},
      {"pro forma", [](Doc* d) { d->kind = kSalePF; }, nullptr},
  };
  for (const Case& c : cases) {
    OpenTables(1);
    Doc d;
    c.prepare(&d);
    long rec = AddSale(d, {{100, 1}});
    if (std::string(c.name) == "STV N") SdSetChar(kSdSTV, 'N');
    if (std::string(c.name) == "posted to the register") SdSetInt(kSdTRK, 2);
    ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    Snapshots().clear();
    Key('g');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    if (c.said) EXPECT_TRUE(Said(c.said)) << c.name << Screens();
    EXPECT_FALSE(Said("KSIĘGOWANIE")) << c.name << Screens();
    EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty()) << c.name;
    d4close_all(s);
    std::remove(DocsFile().c_str());
    std::remove((data + "/Q5SPRZ" + Yy() + ".MDX").c_str());
    std::remove(ItemsFile().c_str());
    std::remove((data + "/Q5SPRE" + Yy() + ".MDX").c_str());
  }
}

// Positions without a type of revenue are left out of the entry after a
// warning; all amounts 0 ask "Czy zaksięgować ?" and Esc writes nothing.
TEST_F(SalesPostingTest, UnratedPositionsWarnAndZeroAmountsAsk) {
  AddSale(Doc{}, {{100, 1}, {40, 0}});
  Key('g');
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Dokument zawiera pozycje okreśone jako BEZ STAWKI,")) << Screens();
  EXPECT_EQ(Rows(LedgerFile(), "PSP")[0], "100.0");

  Doc zero;
  zero.number = 2;
  AddSale(zero, {{0, 1}});
  Snapshots().clear();
  Key('g');
  Key(kKeyF2);
  Key('t');
  Snap();
  Key(kKeyEsc);    // "Czy zaksięgować ?"
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Wartość księgowa dokumentu jest równa 0")) << Screens();
  EXPECT_EQ(Rows(LedgerFile(), "PSP").size(), 1u);
  EXPECT_EQ(Rows(DocsFile(), "LPO,DZA")[1], "None|None") << "the document stays unposted";
}

// A document whose own write failed after its entry was written (it shows
// no ledger date) is offered that entry again instead of a second one; a
// document of the same number and buyer whose entry another document
// holds gets an entry of its own.
TEST_F(SalesPostingTest, AnEntryNoDocumentHoldsIsOfferedAgain) {
  long rec = AddSale(Doc{}, {{100, 1}});
  Key('g');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  GoDoc(rec);
  SdSetText(kSdDZA, "        ");
  SdSetInt(kSdREK, 0);
  SdSetInt(kSdLPO, 0);
  SdSetInt(kSdTRK, 0);
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  Snapshots().clear();
  Key('g');
  Snap();
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  EXPECT_EQ(Rows(DocsFile(), "LPO,REK,DZA")[0], "1|1|2025-03-10");

  // The same number and buyer a day later: entry 1 is the first
  // document's, so this one gets entry 2.
  Doc twin;
  twin.daw = twin.das = twin.dav = "20250311";
  AddSale(twin, {{50, 1}});
  Snapshots().clear();
  Key('g');
  Snap();
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_FALSE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,NUM,PSP");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "1|1|100.0");
  EXPECT_EQ(entries[1], "2|1|50.0");
}

}  // namespace
