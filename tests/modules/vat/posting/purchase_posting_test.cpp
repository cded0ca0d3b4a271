// " Księguj " and Alt+G of the purchase register: one entry of a document
// whose positions fill the cost columns, its re-post into the same entry,
// the refusals that write nothing, a bad day in the form, the batch over
// the unposted documents, and the right behind Alt+G.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/posting/purchase_posting_fixture.h"
#include "tests/modules/vat/posting/poster_test_support.h"

namespace QUIL_FILE_SCOPE {

using postertest::AcceptRepost;
using namespace purchasepostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltG = 0x2200;

class PurchasePostingTest : public PurchasePostingScreen {
 protected:
  // " Księguj ", the form saved with F2 and " Czy dopisać pozycję ?" T.
  static void PostPointed() {
    Key('g');
    Snap();
    Key(kKeyF2);
    Key('t');
  }
  std::string Check(long document, long entry) {
    d4close_all(s);
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + std::string(QUIL_SOURCE_DIR) +
                                "/tests/modules/vat/posting/purchase_posting_check.py '" + PositionsFile() + "' '" +
                                LedgerFile() + "' " + std::to_string(document) + " " + std::to_string(entry) +
                                " 2>&1",
                            &out),
              0)
        << out;
    OpenTables();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
};

// An FV with positions in cost columns 1, 2, 4, 5, 7 and 8 (and 3, never
// posted) gives one entry: ZRK 2, the next number, REC = the document's
// REK, the amounts a script over the positions computes; March is stale.
// Posted again it shows "POWTÓRNE KSIĘGOWANIE": T rewrites the same
// entry, Esc writes nothing.
TEST_F(PurchasePostingTest, PostsTheCostColumnsAndRepostsIntoTheSameEntry) {
  Document other;
  other.number = "FV/0";
  long first = AddCosts(other, {{10, 1}});
  Key('g');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  ClearStale();

  Document d;
  d.number = "FV/77";
  d.seller = "Hurtownia Zolw sp. z o.o.";
  long rec = AddCosts(d, {{100.10, 1}, {20.20, 2}, {55.55, 3}, {40, 4}, {33.33, 5}, {12.34, 6}, {100, 7}, {99.99, 8}});
  PostPointed();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_TRUE(Said("KSIĘGOWANIE")) << Screens();
  EXPECT_TRUE(Said("status. NORMALNA               ZAKUPY")) << Screens();
  EXPECT_TRUE(Said("l.p.     2")) << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,DAT,NUM,NA1,ZRK,REC,ZAK,UBO,WYN,INN,PSP,POP,KAS");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], "2|2025-03-05|FV/77|Hurtownia Zolw sp. z o.o.|2|2|112.44|20.2|40.0|128.33|0.0|0.0|");
  EXPECT_EQ(Rows(DocumentsFile(), "LPO,REK,TRK,DZA")[rec - 1], "2|2|1|2025-03-05");
  EXPECT_EQ(Check(rec, 2), "OK");
  EXPECT_EQ(StaleMonths(), "3");
  (void)first;

  // The document changed: T in the re-post window rewrites entry 2.
  GoDocument(rec);
  DbfTable* items = PurchaseItemsBinding.table;
  ASSERT_EQ(d4go(items, 2), 0);  // the column 1 position of the document
  f4assign_double(BoundField(&PurchaseItemsBinding, "WAN"), 300);
  ASSERT_EQ(d4write(items, 2), 0);
  Snapshots().clear();
  Key('g');
  Snap();
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  entries = Rows(LedgerFile(), "LPO,REC,ZAK");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], "2|2|312.34");
  EXPECT_EQ(Check(rec, 2), "OK");

  // Esc in the window writes nothing.
  GoDocument(rec);
  ASSERT_EQ(d4go(items, 2), 0);
  f4assign_double(BoundField(&PurchaseItemsBinding, "WAN"), 500);
  ASSERT_EQ(d4write(items, 2), 0);
  Key('g');
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(LedgerFile(), "LPO,ZAK")[1], "2|312.34");
}

// A document whose own write failed after its entry was written (it shows
// no ledger date) is offered its entry again instead of a second one.
TEST_F(PurchasePostingTest, AnEntryNoDocumentClaimsIsOfferedAgain) {
  Document d;
  long rec = AddCosts(d, {{100, 1}});
  PostPointed();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  SetDocument(rec, kPdDZA, "        ");
  PdSetInt(kPdREK, 0);
  PdSetInt(kPdLPO, 0);
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  Snapshots().clear();
  Key('g');
  Snap();
  Key(kKeyEnter);
  Key('t');
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  EXPECT_EQ(Rows(DocumentsFile(), "LPO,REK,DZA")[0], "1|1|2025-03-05");
}

// Every refusal shows its message and writes nothing.
TEST_F(PurchasePostingTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"status", "Niewłaściwy status księgowania."},
      {"lump sum", "Funkcja niedostępna dla ryczałtu !"},
      {"other book", "Operacja zabroniona !"},
      {"zero", "Wartość księgowa dokumentu jest równa 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    Document d;
    long rec = AddCosts(d, {{100, name == "zero" ? 3 : 1}});
    GoDocument(rec);
    if (name == "status") PdSetChar(kPdSTA, 'N');
    if (name == "other book") PdSetInt(kPdTRK, 2);
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    RegisterOptions.option15 = name == "lump sum" ? 2 : 1;
    Snapshots().clear();
    Key('g');
    if (name == "zero") {
      Key(kKeyF2);
      Key('t');
    }
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.message)) << Screens();
    if (name == "zero") EXPECT_TRUE(Said("Czy zaksięgować ?")) << Screens();
    EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());
    EXPECT_EQ(Rows(DocumentsFile(), "DZA")[rec - 1], "None");
  }
}

// Day 31 typed for an April entry is refused in the form; Esc then leaves
// the ledger as it was.
TEST_F(PurchasePostingTest, TheFormRefusesADayTheMonthLacks) {
  Document d;
  d.dzk = d.dam = d.dav = "20250430";
  AddCosts(d, {{100, 1}});
  Key('g');
  for (int i = 0; i < 9; ++i) Key(kKeyUp);  // from the description to the day
  Type("31");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Key(kKeyEsc);    // the form
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Nielegalna data !")) << Screens();
  EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());
}

// Alt+G on " Księguj " posts every unposted document from the pointed one
// in the browse's order, skipping STA 'N' and documents posted before; the
// window lists each with its entry number.  Without right 1320 Alt+G is
// refused and the ledger stays as it was.
TEST_F(PurchasePostingTest, TheBatchPostsTheUnpostedDocumentsAndNeedsItsRight) {
  Document d;
  d.number = "FV/1";
  long a = AddCosts(d, {{100, 1}});
  d.number = "FV/2";
  long b = AddCosts(d, {{200, 2}});
  d.number = "FV/3";
  long c = AddCosts(d, {{300, 4}});
  d.number = "FV/4";
  long e = AddCosts(d, {{400, 5}});
  SetDocument(b, kPdSTA, "N");
  GoDocument(a);

  Refuse(1320);
  Key(kKeyRight);  // " Księguj " the current item
  Key(kAltG);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::memset(env->rightsTable, 0xFF, kRightsBytes);
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << Screens();
  EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());

  // FV/3 posted alone first; the batch from FV/1 posts FV/1 and FV/4.  The
  // register opens on its last document.
  Key(kKeyUp);
  PostPointed();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  Snapshots().clear();
  for (int i = 0; i < 3; ++i) Key(kKeyUp);
  Key(kKeyRight);
  Key(kAltG);
  Key('t');  // "kolejne niezaksięgowane dokumenty ?"
  // The run reads a key pressed before each document it visits (a space
  // goes on): FV/1 to FV/4.
  for (int i = 0; i < 4; ++i) Key(' ');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Lp.-2")) << Screens();
  EXPECT_TRUE(Said("Lp.-3")) << Screens();
  // The end of the run waits for a key, saying so once.
  ASSERT_FALSE(Snapshots().empty());
  const std::string& end = Snapshots().back();
  std::size_t prompts = 0;
  for (std::size_t at = end.find("Naciśnij dowolny klawisz"); at != std::string::npos;
       at = end.find("Naciśnij dowolny klawisz", at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 1u) << end;
  EXPECT_NE(end.find("Księgowanie zakończone."), std::string::npos) << end;
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,NUM,REC,ZAK,UBO,WYN,INN");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], "1|FV/3|1|0.0|0.0|300.0|0.0");
  EXPECT_EQ(entries[1], "2|FV/1|2|100.0|0.0|0.0|0.0");
  EXPECT_EQ(entries[2], "3|FV/4|3|0.0|0.0|0.0|400.0");
  std::vector<std::string> docs = Rows(DocumentsFile(), "LPO,REK,TRK,DZA");
  EXPECT_EQ(docs[a - 1], "2|2|1|2025-03-05");
  EXPECT_EQ(docs[b - 1], "None|None|None|None");
  EXPECT_EQ(docs[c - 1], "1|1|1|2025-03-05");
  EXPECT_EQ(docs[e - 1], "3|3|1|2025-03-05");
}

// Esc during the run and Esc to "Czy kontynuować ?" stop it before the
// next document: the box at its end says so, and the documents after the
// stop stay unposted.
TEST_F(PurchasePostingTest, ABatchStoppedByTheUserSaysItWasStopped) {
  Document d;
  d.number = "FV/1";
  long a = AddCosts(d, {{100, 1}});
  d.number = "FV/2";
  long b = AddCosts(d, {{200, 1}});
  GoDocument(a);
  Key(kKeyUp);
  Key(kKeyRight);
  Key(kAltG);
  Key('t');
  Key(' ');        // FV/1 goes on
  Key(kKeyEsc);    // before FV/2
  Key(kKeyEsc);    // "Czy kontynuować ?": stop
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_FALSE(Snapshots().empty());
  const std::string& end = Snapshots().back();
  EXPECT_NE(end.find("INFORMACJA"), std::string::npos) << end;
  EXPECT_NE(end.find("Księgowanie przerwane."), std::string::npos) << end;
  EXPECT_EQ(end.find("Księgowanie zakończone."), std::string::npos) << end;
  std::vector<std::string> docs = Rows(DocumentsFile(), "LPO");
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[a - 1], "1");
  EXPECT_EQ(docs[b - 1], "None");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// With "Pytać o księgowanie po zapisaniu dokumentu?" a document saved is
// offered for posting ("Czy zaksięgować pozycję?"); T posts it at once
// (here a document without positions yet, so its zero value is asked
// too) and the document keeps its entry.
TEST_F(PurchasePostingTest, ADocumentJustSavedIsPostedOnRequest) {
  RegisterOptions.askPostingAfterSave = 'T';
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWE
  Type("FV/5/2025");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the date of receipt
  Key(kKeyEnter);  // the date of issue
  Key(kKeyEnter);  // PLN
  Key(kKeyEnter);  // no seller code
  Key(kKeyEnter);  // no NIP
  Type("Hurtownia Delta");
  Key(kKeyF2);     // the document saved: its positions open
  Key(kKeyEsc);    // none entered yet
  Snap();
  Key('t');        // "Czy zaksięgować pozycję?"
  Key(kKeyF2);     // the posting's form
  Key('t');
  Key('t');        // no positions yet: "Czy zaksięgować ?" of a zero value
  Key(kKeyEsc);    // the kind pick of the next document
  Key(kKeyEsc);    // the register
  RunRegister();
  EXPECT_TRUE(Said("Czy zaksięgować pozycję?")) << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,NUM,NA1,ZAK,REC");
  ASSERT_EQ(entries.size(), 1u) << Screens();
  EXPECT_EQ(entries[0], "1|FV/5/2025|Hurtownia Delta|0.0|1");
  EXPECT_EQ(Rows(DocumentsFile(), "NRV,LPO,REK,TRK")[0], "FV/5/2025|1|1|1");
}

}  // namespace
