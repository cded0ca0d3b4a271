// The cash method of income tax (from 2025): a sale is posted payment by
// payment, each entry taking the payment's share of the document, the
// payment row keeping the posting marks; the batch takes a document's first
// payment not yet posted; a payment of another year is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/posting/poster_test_support.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using postertest::AcceptRepost;
using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesCashPitTest : public SalesPostingScreen {
 protected:
  void SetUp() override {
    SalesPostingScreen::SetUp();
    CashPit();
  }
  // " Księguj " with the payment list: Down `down` times, Enter, the form
  // saved and its question answered.
  static void PostPicked(int down) {
    Key('g');
    Snap();
    for (int i = 0; i < down; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key('t');
  }
  // The batch from the pointed document: " Księguj " made the current item,
  // Alt+G, the question answered; the window is seen before its last key
  // (which comes later in the script's clock, so that the run's test for a
  // pressed key does not take it).
  static void Batch() {
    for (int i = 0; i < 3; ++i) Key(kKeyRight);
    Key(0x2200);  // Alt+G
    Key('t');
    Snap(20);
    Key(kKeyEnter);
  }
};

// A sale of 1,230.00 paid by rows of 40 % and 60 %: the single posting of
// the first row and the batch (which takes the row still unposted) give two
// entries with PSP in those shares, KAS 'T', REW = the document's REC and
// KNF its base; each row keeps KSI, LKS, RKS, DKS and KKS.  The document
// gets TRK only.
TEST_F(SalesCashPitTest, TwoPaymentsPostTwoSharesAndMarkTheirRows) {
  long rec = AddSale(Doc{}, {{1000, 1}}, 'T');
  AddPayment(rec, "20250315", 492);
  AddPayment(rec, "20250320", 738);
  PostPicked(1);  // the later row is listed first
  Key(kKeyEsc);
  RunRegister();
  ASSERT_TRUE(Said("│zaksięgo")) << "the payments' list" << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,DAT,PSP,KAS,REW,KNF,DNF");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "1|2025-03-15|400.0|T|1|1230.0|2025-03-15");

  GoDoc(rec);
  Batch();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Lp.-2")) << Screens();
  entries = Rows(LedgerFile(), "LPO,DAT,PSP,REW");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], "2|2025-03-20|600.0|1");
  std::vector<std::string> rows = Rows(CashFile(), "KSI,LKS,RKS,DKS,KKS");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1|1|1|2025-03-15|400.0");
  EXPECT_EQ(rows[1], "1|2|2|2025-03-20|600.0");
  EXPECT_EQ(Rows(DocsFile(), "TRK,LPO,DZA")[0], "1|None|None");

  // The batch again: every payment is posted, nothing more is written.
  GoDoc(rec);
  Batch();
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(LedgerFile(), "LPO").size(), 2u);

  // The first payment posted again rewrites its own entry.
  GoDoc(rec);
  Snapshots().clear();
  Key('g');
  Key(kKeyDown);
  Key(kKeyEnter);
  Snap();
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  entries = Rows(LedgerFile(), "LPO,PSP");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "1|400.0");
}

// A euro sale at 4.00 (gross 123.00 EUR, 492.00 zł) half paid in złoty:
// the share is 246.00 of 492.00, so the entry takes 200.00 of 400.00 zł of
// revenue (not the whole, as 246 of 123 would be).  The lump-sum register
// takes the same share of its converted rate column.
TEST_F(SalesCashPitTest, ForeignCurrencyShareInOneCurrency) {
  Doc d;
  d.currency = "EUR";
  long rec = AddSale(d, {{100, 1, 1}}, 'T');
  SdSetNumber(kSdKKS, 4);
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  AddPayment(rec, "20250315", 246);
  PostPicked(0);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> entries = Rows(LedgerFile(), "PSP,KNF");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "200.0|492.0");

  LumpSum();
  Doc second = d;
  second.number = 2;
  long rec2 = AddSale(second, {{100, 1, 1}}, 'T');
  SdSetNumber(kSdKKS, 4);
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec2)), 0);
  AddPayment(rec2, "20250315", 246);
  PostPicked(0);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> revenue = Rows(RevenueFile(), "HAN,NUM");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0], "200.0|2");
  EXPECT_EQ(Rows(CashFile(), "KSI,KKS")[1], "2|200.0");
}

// Refusals of the cash method, each writing nothing: no payment, a payment
// dated in 2026, a payment of 0, and an advance invoice.
TEST_F(SalesCashPitTest, RefusalsOfTheCashMethod) {
  struct Case {
    const char* payment;  // DAT, or null for none
    double amount;
    int akt;
    const char* said;
  };
  const Case cases[] = {
      {nullptr, 0, 0, "Brak zapisów w kasie."},
      {"20260105", 100, 0, "Data wpisu w kasie poza rokiem rozrachunkowym."},
      {"20250315", 0, 0, "Kwota zapłacona = 0."},
      {nullptr, 0, 1, "Dokumentów tego typu nie księgujemy."},
  };
  int number = 1;
  for (const Case& c : cases) {
    Doc d;
    d.number = number++;
    d.akt = c.akt;
    long rec = AddSale(d, {{100, 1}}, 'T');
    if (c.payment) AddPayment(rec, c.payment, c.amount);
    Snapshots().clear();
    Key('g');
    Snap();
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.said)) << c.said << Screens();
    EXPECT_FALSE(Said("KSIĘGOWANIE")) << c.said;
    EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty()) << c.said;
  }
  for (const std::string& row : Rows(CashFile(), "KSI,DKS")) EXPECT_EQ(row, "None|None");
}

// A payment whose marks were not written after its entry was is offered
// that entry again: one entry, and the row marked with it.
TEST_F(SalesCashPitTest, AnEntryNoPaymentHoldsIsOfferedAgain) {
  long rec = AddSale(Doc{}, {{1000, 1}}, 'T');
  long row = AddPayment(rec, "20250315", 492);
  PostPicked(0);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  DbfTable* c = CashBookBinding.table;
  ASSERT_EQ(d4go(c, static_cast<int32_t>(row)), 0);
  f4assign_long(BoundField(&CashBookBinding, "KSI"), 0);
  f4assign_long(BoundField(&CashBookBinding, "LKS"), 0);
  f4assign_long(BoundField(&CashBookBinding, "RKS"), 0);
  f4assign(BoundField(&CashBookBinding, "DKS"), "        ");
  ASSERT_EQ(d4write(c, static_cast<int32_t>(row)), 0);
  ASSERT_EQ(d4flush(c), 0);
  GoDoc(rec);
  Snapshots().clear();
  Key('g');
  Key(kKeyEnter);  // the payment
  Snap();
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_EQ(Rows(LedgerFile(), "LPO").size(), 1u);
  EXPECT_EQ(Rows(CashFile(), "KSI,LKS,RKS,DKS,KKS")[0], "1|1|1|2025-03-15|400.0");
}

}  // namespace
