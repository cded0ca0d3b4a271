// The cash method of income tax for purchases (from 2025): a document is
// posted payment by payment from its rows in the cash book, each entry
// taking the payment's share of the document; the row keeps the posting
// marks and the document only its posting target; the batch takes the
// first payment not posted yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/posting/poster_test_support.h"
#include "tests/modules/vat/posting/purchase_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasepostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PurchaseCashTest : public PurchasePostingScreen {
 protected:
  void SetUp() override {
    PurchasePostingScreen::SetUp();
    RegisterOptions.cashMethodIncome = 'T';
  }
  // A payment out of the document in the cash book (TYZ 2): KWO negative.
  static long AddPayment(long document, const char* date, double paid) {
    return postertest::AddCashRow("2", document, date, -paid, 2);
  }
};

// A purchase of 123.00 gross paid by rows of 40 % and 60 %: the single
// posting of one row and the batch (which takes the row still unposted)
// give two entries with ZAK in those shares, KAS 'T', REW = the document's
// REC, KNF its base and DNF the payment's date.
TEST_F(PurchaseCashTest, TwoPaymentsPostTwoSharesAndMarkTheirRows) {
  Document d;
  long rec = AddCosts(d, {{100, 1}});
  PdSetChar(kPdPKA, 'T');
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  AddPayment(rec, "20250315", 49.20);
  AddPayment(rec, "20250320", 73.80);

  Snapshots().clear();
  Key('g');
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("│zaksięgo")) << "the payments' list" << Screens();
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,DAT,ZAK,KAS,REW,KNF,DNF");
  ASSERT_EQ(entries.size(), 1u) << Screens();
  std::vector<std::string> rows = Rows(CashFile(), "KSI,LKS,RKS,DKS,KKS");
  ASSERT_EQ(rows.size(), 2u);
  int posted = rows[0].rfind("1|", 0) == 0 ? 0 : 1;
  const char* dates[] = {"2025-03-15", "2025-03-20"};
  const char* shares[] = {"40.0", "60.0"};
  EXPECT_EQ(entries[0], std::string("1|") + dates[posted] + "|" + shares[posted] + "|T|1|123.0|" + dates[posted]);
  EXPECT_EQ(rows[posted], std::string("1|1|1|") + dates[posted] + "|" + shares[posted]);
  EXPECT_EQ(Rows(DocumentsFile(), "TRK,LPO,DZA")[0], "1|None|None");

  // The batch takes the other row.
  Snapshots().clear();
  Key(kKeyRight);
  Key(0x2200);  // Alt+G
  Key('t');
  Key(' ');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Lp.-2")) << Screens();
  entries = Rows(LedgerFile(), "LPO,DAT,ZAK,KAS,REW");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], std::string("2|") + dates[1 - posted] + "|" + shares[1 - posted] + "|T|1");
  rows = Rows(CashFile(), "KSI,LKS,RKS,DKS,KKS");
  EXPECT_EQ(rows[1 - posted], std::string("1|2|2|") + dates[1 - posted] + "|" + shares[1 - posted]);

  // Nothing is left to post: the batch writes nothing more.
  Key(kKeyRight);
  Key(0x2200);
  Key('t');
  Key(' ');
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(LedgerFile(), "LPO").size(), 2u);
}

// Without a payment in the cash book nothing can be posted.
TEST_F(PurchaseCashTest, ADocumentWithoutPaymentsIsNotPosted) {
  Document d;
  long rec = AddCosts(d, {{100, 1}});
  PdSetChar(kPdPKA, 'T');
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  Key('g');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Brak zapisów w kasie.")) << Screens();
  EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());
}

// A picked payment of 0 is refused ("Kwota zapłacona = 0.") and writes
// nothing.
TEST_F(PurchaseCashTest, APaymentOfZeroIsNotPosted) {
  Document d;
  long rec = AddCosts(d, {{100, 1}});
  PdSetChar(kPdPKA, 'T');
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  AddPayment(rec, "20250315", 0);
  Snapshots().clear();
  Key('g');
  Snap();
  Key(kKeyEnter);  // the payment
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("Kwota zapłacona = 0.")) << Screens();
  EXPECT_TRUE(Rows(LedgerFile(), "LPO").empty());
  EXPECT_EQ(Rows(CashFile(), "KSI,DKS"), std::vector<std::string>{"None|None"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A euro purchase (100.00 EUR net, 123.00 EUR gross, book rate 4.00) paid
// in part, 246.00 zł out of the cash book: the share is taken in one
// currency (246.00 of 492.00 zł), so the entry carries half the cost in
// złoty, and KNF the base in złoty.
TEST_F(PurchaseCashTest, AForeignCurrencyPaymentIsSharedInZloty) {
  Document d;
  d.currency = "EUR";
  d.bookRate = 4;
  d.vatRate = 4;
  long rec = AddCosts(d, {{100, 1}});
  PdSetChar(kPdPKA, 'T');
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  AddPayment(rec, "20250315", 246);
  Key('g');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows(LedgerFile(), "ZAK,KNF,KAS"), std::vector<std::string>{"200.0|492.0|T"});
  EXPECT_EQ(Rows(CashFile(), "KSI,KKS")[0], "1|200.0");
}

}  // namespace
