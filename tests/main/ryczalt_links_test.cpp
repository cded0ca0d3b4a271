// The links of revenue entries to the sales documents and cash payments
// they were posted from: a delete keeps a document marked while another of
// its payments is still posted, a cash-method entry is found by REW and
// never re-marked on change, and the renumbering carries the new number
// and the date into documents and payments and the working year into a
// revenue date of another year.
#include <gtest/gtest.h>

#include <string>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "main/ryczalt/revenue_accounts.h"
#include "main/ryczalt/revenue_links.h"
#include "main/ryczalt/revenue_tools.h"
#include "tests/main/main_fixture.h"
#include "tests/main/ryczalt_fixture.h"

namespace QUIL_FILE_SCOPE {

using ryczalttest::Entry;

class RevenueLinksTest : public ryczalttest::RevenueTest {
 protected:
  void SetUp() override {
    RevenueTest::SetUp();
    maintest::UseMainResources();
    OpenRegister(2025);
  }
  // A sales document of register 1: its own REC, the REC of the entry it
  // was posted to and its posting kind.
  void Document(long rec, long rek, int trk) {
    ASSERT_EQ(OpenSalesTable(2025, 0, 1), 0);
    DbfTable* t = SalesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&SalesBinding, "REC"), rec);
    f4assign_long(BoundField(&SalesBinding, "REK"), rek);
    f4assign_long(BoundField(&SalesBinding, "TRK"), trk);
    f4assign_long(BoundField(&SalesBinding, "LPO"), 9);
    f4assign(BoundField(&SalesBinding, "DZA"), "20250301");
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    d4close(t);
    SalesBinding.table = nullptr;
  }
  // A cash payment of document `rek` posted to the register entry `rks`.
  void Payment(long rek, long rks, int ksi, const char* dks) {
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* t = CashBookBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&CashBookBinding, "TYZ"), 1);
    f4assign_long(BoundField(&CashBookBinding, "ROK"), 2025);
    f4assign_long(BoundField(&CashBookBinding, "REK"), rek);
    f4assign_long(BoundField(&CashBookBinding, "KSI"), ksi);
    f4assign_long(BoundField(&CashBookBinding, "RKS"), rks);
    f4assign_long(BoundField(&CashBookBinding, "LKS"), 9);
    f4assign(BoundField(&CashBookBinding, "DKS"), dks);
    f4assign_double(BoundField(&CashBookBinding, "KKS"), 100);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    d4close(t);
    CashBookBinding.table = nullptr;
  }
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    CloseAll();
    SalesBinding.table = CashBookBinding.table = nullptr;
    auto lines = Python("v = lambda x: '' if x is None else x\n"
                        "for r in dbfread.DBF(r'" + Firm(file) + "'):\n"
                        "    print('|'.join(str(v(r[f])).strip() for f in '" + fields + "'.split(',')))\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    OpenRegister(2025);
    return lines;
  }
};

// Deleting the entry clears its own payment; the document stays marked
// while another payment of it is still posted, and is cleared once none is.
TEST_F(RevenueLinksTest, ADocumentStaysMarkedWhileAnotherOfItsPaymentsIsStillPosted) {
  struct Case {
    int otherKsi;
    const char* document;
  } cases[] = {{2, "1|2|9|2025-03-01"}, {0, "1|||"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherKsi);
    for (const char* f : {"Q5SPRZ25.DBF", "Q5SPRZ25.MDX", "Q5KASA.DBF", "Q5KASA.MDX", "Q5RYPR25.DBF", "Q5RYPR25.MDX"}) {
      CloseAll();
      std::remove(Firm(f).c_str());
    }
    SalesBinding.table = CashBookBinding.table = nullptr;
    OpenRegister(2025);
    Add({.dpr = "20250310", .num = "FV 1", .amounts = {{kRevHan, 100}}, .zrk = 1});
    Document(10, 1, 2);
    Payment(10, 1, 2, "20250310");
    Payment(10, 5, c.otherKsi, "20250311");
    ASSERT_EQ(d4go(RevenueTable(), 1), 0);
    ASSERT_EQ(DeleteRevenueEntry(), 0);
    auto cash = Rows("Q5KASA.DBF", "KSI,RKS");
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0], "|");
    EXPECT_EQ(cash[1], std::to_string(c.otherKsi) + "|5");
    auto docs = Rows("Q5SPRZ25.DBF", "REK,TRK,LPO,DZA");
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0], c.document);
  }
}

// A cash-method entry names its document by REW: a change does not touch
// the document, a delete clears the document at that record.
TEST_F(RevenueLinksTest, ACashMethodEntryIsFoundByRewAndNeverRemarkedOnChange) {
  Document(10, 7, 2);
  Document(11, 99, 2);
  Add({.dpr = "20250310", .num = "FV 1", .amounts = {{kRevHan, 100}}, .zrk = 1, .rew = 2});
  ASSERT_EQ(d4go(RevenueTable(), 1), 0);
  f4assign(RevenueField(kRevDat), "20250320");
  ASSERT_EQ(UpdateSourcePostingLinks(1), 0);
  auto docs = Rows("Q5SPRZ25.DBF", "REK,TRK,LPO,DZA");
  EXPECT_EQ(docs[1], "99|2|9|2025-03-01");
  ASSERT_EQ(d4go(RevenueTable(), 1), 0);
  ASSERT_EQ(DeleteRevenueEntry(), 0);
  docs = Rows("Q5SPRZ25.DBF", "REK,TRK,LPO,DZA");
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0], "7|2|9|2025-03-01");
  EXPECT_EQ(docs[1], "99|||");
}

// The whole register renumbered from 1 in date order: the documents and
// payments get the new number and the entry date; a revenue date of
// another year takes the working year.
TEST_F(RevenueLinksTest, RenumberingCarriesTheNumberAndDateIntoDocumentsAndPayments) {
  Add({.dpr = "20240305", .num = "FV 1", .amounts = {{kRevHan, 1}}, .lpo = 40, .dat = "20250306", .zrk = 1});
  Add({.dpr = "20250120", .num = "FV 2", .amounts = {{kRevHan, 1}}, .lpo = 41, .dat = "20250121"});
  Add({.dpr = "20250610", .num = "FV 3", .amounts = {{kRevHan, 1}}, .lpo = 42, .dat = "20250611"});
  Document(10, 1, 2);
  Payment(10, 1, 2, "20250306");
  const long start[12] = {0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(RenumberRevenueEntries(0, start), 0);
  auto entries = Rows("Q5RYPR25.DBF", "NUM,LPO,DPR");
  ASSERT_EQ(entries.size(), 3u);
  // In date order the entry still dated 2024 comes first.
  EXPECT_EQ(entries[0], "FV 1|1|2025-03-05");
  EXPECT_EQ(entries[1], "FV 2|2|2025-01-20");
  EXPECT_EQ(entries[2], "FV 3|7|2025-06-10");  // June restarts at its start number
  EXPECT_EQ(Rows("Q5SPRZ25.DBF", "LPO,DZA")[0], "1|2025-03-06");
  EXPECT_EQ(Rows("Q5KASA.DBF", "LKS,DKS")[0], "1|2025-03-06");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The revenue of an account leaves out the 2 %, 12 %, 12.5 %, 14 % and rent
// amounts; an entry of the sales register counts its document's positions
// of book columns 7 and 8 on their own accounts.
class RevenueAccountsTest : public RevenueLinksTest {
 protected:
  void Account(const char* number, long rec) {
    ASSERT_EQ(OpenAccountsTable(0), 0);
    DbfTable* t = AccountsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&AccountsBinding, "NUM"), number);
    f4assign(BoundField(&AccountsBinding, "NAZ"), number);
    f4assign_long(BoundField(&AccountsBinding, "REC"), rec);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    d4close(t);
    AccountsBinding.table = nullptr;
  }
  void Position(long documentRec, long kon, int typ, int tyv, double wne) {
    ASSERT_EQ(OpenSalesItemsTable(2025, 0, 1), 0);
    DbfTable* t = SalesItemsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&SalesItemsBinding, "REK"), documentRec);
    f4assign_long(BoundField(&SalesItemsBinding, "KON"), kon);
    f4assign_long(BoundField(&SalesItemsBinding, "TYP"), typ);
    f4assign_long(BoundField(&SalesItemsBinding, "TYV"), tyv);
    f4assign_double(BoundField(&SalesItemsBinding, "WNE"), wne);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    d4close(t);
    SalesItemsBinding.table = nullptr;
  }
};

TEST_F(RevenueAccountsTest, AnAccountsRevenueLeavesOutTheRatesOfTheLaterLawAndTheRent) {
  Account("100-0001", 1);
  Account("100-0002", 2);
  Add({.dpr = "20250110", .num = "A",
       .amounts = {{kRevHan, 1}, {kRevPro, 2}, {kRevUsl, 4}, {kRevNie, 8}, {kRevUin, 16}, {kRevWza, 32},
                   {kRevNaw, 1000}, {kRevKom, 2000}, {kRevZdr, 3000}, {kRevNao, 4000}}});
  ASSERT_EQ(d4go(RevenueTable(), 1), 0);
  f4assign_long(RevenueField(kRevKon), 1);
  ASSERT_EQ(d4write(RevenueTable(), 1), 0);
  Add({.dpr = "20250210", .num = "B", .amounts = {{kRevHan, 500}}, .zrk = 1});
  Document(30, 2, 2);
  Position(30, 2, 7, 1, 70);
  Position(30, 2, 8, 1, 8);
  Position(30, 2, 5, 1, 999);  // another book column
  ASSERT_EQ(OpenAccountsTable(0), 0);
  ASSERT_EQ(RecomputeAccountRevenue(), 0);
  CloseAll();
  AccountsBinding.table = nullptr;
  auto lines = Python("for r in dbfread.DBF(r'" + Firm("Q5KONT.DBF") + "'):\n    print(r['NUM'], r['PRZ'])\n");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "100-0001 63.0");
  EXPECT_EQ(lines[1], "100-0002 78.0");
}

}  // namespace
