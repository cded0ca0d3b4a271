// Paid purchases into the cash book from the purchase register: Alt+F5
// gives a cash purchase a KW of minus its gross, a bank one a bank entry of
// account type 1 and a cash correction with a negative gross a KP, once;
// under the cash method the document's and its positions' VAT dates become
// the cash date; Ctrl+K opens the cash book on the pointed document with
// its row proposed; and Alt+F5 on one station while another adds KW rows
// of its own never gives one number twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "env/text/cp_literal.h"
#include "modules/vat/totals/purchase/purchase_cash.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using stationtest::WaitForFile;

constexpr int kAltF5 = 0x6C00, kCtrlK = 11;
constexpr int kStationRows = 15;

class PurchaseCashTest : public PurchaseScreen {
 public:
  // Alt+F5 with the paid check on (and, under the cash method, its warning
  // accepted); the count seen.
  static void AddRowsScript(bool cashMethod) {
    Key(kAltF5);
    Key('t');  // "Czy dopisać dokumenty kasowe ?"
    Key('t');  // "Czy sprawdzać "czy zapłacono?" ?"
    if (cashMethod) Key('t');  // "Zostanie skorygowana data rozliczenia VAT."
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
  }
  static long AddPaid(const std::string& number, const std::string& form, double gross, int kind = 1) {
    Document d;
    d.kind = kind;
    d.number = number;
    d.form = form;
    d.zap = 'T';
    d.gross = gross;
    long rec = AddDocument(d);
    Position p;
    p.gross = gross;
    if (kind == 3) {
      AddCorrectionPosition(rec, gross);
    } else {
      AddPosition(rec, kind, p);
    }
    return rec;
  }
  static void AddCorrectionPosition(long rec, double gross) {
    AddPosition(rec, 3, {});
    DbfTable* t = PurchaseItemsBinding.table;
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign_double(BoundField(&PurchaseItemsBinding, "KRN"), gross);
    ASSERT_EQ(d4write(t, d4reccount(t)), 0);
  }
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(file, fields);
    OpenTables();
    return rows;
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

TEST_F(PurchaseCashTest, AltF5GivesEachPaidDocumentItsRowOnce) {
  AddPaid("FV/GOT", "GOTÓWKA"_cp, 123);
  AddPaid("FV/BANK", "PRZELEW", 246);
  AddPaid("FK/GOT", "GOTÓWKA"_cp, -50, 3);
  Document unpaid;
  unpaid.number = "FV/NIE";
  long rec = AddDocument(unpaid);
  AddPosition(rec, 1, {.gross = 10});
  AddRowsScript(false);
  RunRegister();
  EXPECT_GE(SnapshotShowing("Dopisano dokumentów kasowych: 3"), 0) << Screens();
  const std::vector<std::string> rows = Rows(CashFile(), "TYP,TKA,TYK,NUM,KWO,DAT,DOK,TYZ,ROK,REK");
  ASSERT_EQ(rows.size(), 3u) << Screens();
  EXPECT_EQ(rows[0], "2|G|0|1|-123.0|2025-03-05|FV/GOT|2|2025|1");
  EXPECT_EQ(rows[1], "3|K|1|1|-246.0|2025-03-05|FV/BANK|2|2025|2");
  EXPECT_EQ(rows[2], "1|G|0|1|50.0|2025-03-05|FK/GOT|2|2025|3");
  const std::vector<std::string> docs = Rows(DocumentsFile(), "NRV,ZAP,KZA,OZA");
  ASSERT_EQ(docs.size(), 4u);
  EXPECT_EQ(docs[0].substr(0, 15), "FV/GOT|T|123.0|") << docs[0];
  EXPECT_NE(docs[0].find("KW"), std::string::npos) << docs[0];
  EXPECT_EQ(docs[3], "FV/NIE|N|0.0|");

  // Run again: every paid document has its row already.
  Snapshots().clear();
  AddRowsScript(false);
  RunRegister();
  EXPECT_GE(SnapshotShowing("Dopisano dokumentów kasowych: 0"), 0) << Screens();
  EXPECT_EQ(Rows(CashFile(), "NUM").size(), 3u);
}

// Under the cash method the cash date (DPL) becomes the VAT date of the
// document and of every position of it.
TEST_F(PurchaseCashTest, UnderTheCashMethodTheVatDatesBecomeTheCashDate) {
  RegisterOptions.cashMethodVat = 'T';
  long rec = AddPaid("FV/KASA", "GOTÓWKA"_cp, 100);
  AddPosition(rec, 1, {.gross = 23});
  GoDocument(rec);
  PdSetText(kPdDPL, "20250402");
  ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
  AddRowsScript(true);
  RunRegister();
  EXPECT_EQ(Rows(CashFile(), "DAT,KWO"), (std::vector<std::string>{"2025-04-02|-123.0"})) << Screens();
  EXPECT_EQ(Rows(DocumentsFile(), "DAV"), (std::vector<std::string>{"2025-04-02"}));
  EXPECT_EQ(Rows(PositionsFile(), "DAV"), (std::vector<std::string>{"2025-04-02", "2025-04-02"}));
}

// Ctrl+K: the cash book opens on the document with its row proposed; the
// save hook of a paid document with the register option adds the row at
// once, and nothing for a document worth 0.
TEST_F(PurchaseCashTest, CtrlKOpensTheCashBookAndTheSaveHookAddsAtOnce) {
  long rec = AddPaid("FV/K", "GOTÓWKA"_cp, 80);
  Key(kCtrlK);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "KASA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Wypłata")) << Snapshots()[0];
  EXPECT_TRUE(Rows(CashFile(), "NUM").empty());

  GoDocument(rec);
  EXPECT_EQ(PurchaseToCashBook(1), 0);
  Document zero;
  zero.number = "FV/ZERO";
  GoDocument(AddDocument(zero));
  EXPECT_EQ(PurchaseToCashBook(1), 0);
  EXPECT_EQ(Rows(CashFile(), "TYP,KWO,DOK"), (std::vector<std::string>{"2|-80.0|FV/K"}));
}

// The other station: KW rows of its own cash-book entries, each numbered
// by the cash book's numbered append.
TEST_F(PurchaseCashTest, DISABLED_CashStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  for (int i = 0; i < kStationRows; ++i) {
    DocumentPaymentLink link{};
    link.direction = '2';
    link.kind = kSettlementLedger;
    link.year = 2025;
    link.recordNumber = 1000 + i;
    link.amountDue = -1;
    std::memcpy(link.documentDate, "20250305", 9);
    std::snprintf(link.currency, sizeof link.currency, "PLN");
    ASSERT_EQ(AppendCashRowFromLink(&link, false), 0);
    d4unlock(CashBookBinding.table);
  }
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(PurchaseCashTest, TwoStationsNeverGiveOneNumberTwice) {
  const std::string top = Top();
  WorkIn(top);
  for (int i = 0; i < kStationRows; ++i) AddPaid("FV/" + std::to_string(i + 1), "GOTÓWKA"_cp, 10 + i);
  d4close_all(s);
  OpenTables();
  ASSERT_EQ(stationtest::StartOtherStation(top, "PurchaseCashTest.DISABLED_CashStation"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  AddRowsScript(false);
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows(CashFile(), "NUM,TYP");
  ASSERT_EQ(rows.size(), 2u * kStationRows) << stationtest::OtherOutput(top) << Screens();
  std::set<int> numbers;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.substr(row.find('|')), "|2");
    numbers.insert(std::atoi(row.c_str()));
  }
  EXPECT_EQ(numbers.size(), rows.size()) << "a KW number given twice";
  EXPECT_EQ(*numbers.rbegin(), 2 * kStationRows);
}

}  // namespace
