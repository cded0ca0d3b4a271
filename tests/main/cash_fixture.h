// The cash book over a firm folder of its own on the headless screen:
// sales and purchase documents with their positions and settlement rows,
// contractors and cash rows written straight into their tables, and the
// tables read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "common/cash/cash_browse.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/cp_literal.h"
#include "tests/main/ledger_screen_fixture.h"
#include "tests/main/main_fixture.h"

namespace cashtest {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Closes a binding's table when it is open.
inline void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
}

class CashTest : public ledgerscreen::LedgerScreenTest {
 protected:
  void SetUp() override {
    LedgerScreenTest::SetUp();
    std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "K1  ");
    ui->answers.assign(64, 13);
  }
  void TearDown() override {
    for (TableBinding* b : {&CashBookBinding, &SettlementsBinding, &SalesBinding, &SalesItemsBinding,
                            &PurchasesBinding, &PurchaseItemsBinding, &LedgerBinding, &ContractorsBinding})
      b->table = nullptr;
    LedgerScreenTest::TearDown();
  }

  static void Set(TableBinding* b, const char* name, const char* text) {
    f4assign(BoundField(b, name), text);
  }
  static void Set(TableBinding* b, const char* name, double value) { f4assign_double(BoundField(b, name), value); }

  // A record appended to the open table of the binding by `fill`.
  template <class Fill>
  void Append(TableBinding* b, Fill fill) {
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    fill();
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }

  // A sales document of 2025 (register 1) with one position of its gross,
  // and its open settlement row.
  struct Sales {
    long rec = 1;
    int tyv = 1;
    double gross = 100;
    double rate = 1;
    const char* daw = "20250301";
    const char* dav = "";
    int kind = kSettlementSales;
  };
  void AddSales(const Sales& s) {
    ASSERT_EQ(OpenSalesTable(2025, 0, s.kind == kSettlementAuxiliarySales ? 2 : 1), 0);
    Append(&SalesBinding, [&] {
      Set(&SalesBinding, "TYV", s.tyv);
      Set(&SalesBinding, "REC", static_cast<double>(s.rec));
      Set(&SalesBinding, "BRU", s.gross);
      Set(&SalesBinding, "KKS", s.rate);
      Set(&SalesBinding, "DAW", s.daw);
      if (*s.dav) Set(&SalesBinding, "DAV", s.dav);
      Set(&SalesBinding, "ZAP", "N");
      Set(&SalesBinding, "NA1", "KOWALSKI JAN");
      Set(&SalesBinding, "TRY", 2.0);
    });
    ASSERT_EQ(OpenSalesItemsTable(2025, 0, s.kind == kSettlementAuxiliarySales ? 2 : 1), 0);
    Append(&SalesItemsBinding, [&] {
      Set(&SalesItemsBinding, "REK", static_cast<double>(s.rec));
      Set(&SalesItemsBinding, "ILO", 1.0);
      Set(&SalesItemsBinding, "CBR", s.gross);
      Set(&SalesItemsBinding, "VAS", 23.0);
      if (*s.dav) Set(&SalesItemsBinding, "DAV", s.dav);
    });
    Close(&SalesItemsBinding);
    Close(&SalesBinding);
    AddSettlement(s.kind, s.rec, s.gross * s.rate, "FV 1/2025");
  }
  // A purchase document with one position, and its settlement row.
  void AddPurchase(long rec, double gross, const char* dzk, int tyv = 1) {
    ASSERT_EQ(OpenPurchasesTable(2025, 0), 0);
    Append(&PurchasesBinding, [&] {
      Set(&PurchasesBinding, "TYV", tyv);
      Set(&PurchasesBinding, "REC", static_cast<double>(rec));
      Set(&PurchasesBinding, "STM", 1.0);
      Set(&PurchasesBinding, "BRU", gross);
      Set(&PurchasesBinding, "KKS", 1.0);
      Set(&PurchasesBinding, "DZK", dzk);
      Set(&PurchasesBinding, "ZAP", "N");
    });
    ASSERT_EQ(OpenPurchaseItemsTable(2025, 0), 0);
    for (int i = 0; i < 2; ++i)
      Append(&PurchaseItemsBinding, [&] {
        Set(&PurchaseItemsBinding, "REK", static_cast<double>(rec));
        Set(&PurchaseItemsBinding, "WAB", gross / 2);
        Set(&PurchaseItemsBinding, "WAN", gross / 2);
      });
    Close(&PurchaseItemsBinding);
    Close(&PurchasesBinding);
    AddSettlement(kSettlementPurchases, rec, gross, "FZ 7/2025");
  }
  void AddSettlement(int kind, long rec, double due, const char* number) {
    DocumentPaymentLink link{};
    link.direction = kind == kSettlementPurchases ? '2' : '1';
    link.kind = kind;
    link.year = 2025;
    link.recordNumber = static_cast<int32_t>(rec);
    link.amountDue = due;
    std::snprintf(link.documentNumber, sizeof link.documentNumber, "%s", number);
    std::snprintf(link.nameLine1, sizeof link.nameLine1, "KOWALSKI JAN");
    std::snprintf(link.title, sizeof link.title, "zapłata za towar"_cp);
    std::memcpy(link.documentDate, "20250301", 8);
    ASSERT_EQ(UpdateSettlementRow(1, &link), 0);
  }
  // A cash row written straight and left current in the open cash book.
  void AddCashRow(char type, double amount, const char* date, int kind, long rec, long number = 1) {
    if (!CashBookBinding.table) ASSERT_EQ(OpenCashBookTable(0), 0);
    Append(&CashBookBinding, [&] {
      char t[2] = {type, 0};
      Set(&CashBookBinding, "TYP", t);
      Set(&CashBookBinding, "TKA", type == kCashStatement ? "K" : "G");
      Set(&CashBookBinding, "TYK", type == kCashStatement ? 1.0 : 0.0);
      Set(&CashBookBinding, "DAT", date);
      Set(&CashBookBinding, "PRE", "K1");
      Set(&CashBookBinding, "NUM", static_cast<double>(number));
      Set(&CashBookBinding, "KWO", amount);
      Set(&CashBookBinding, "TYZ", static_cast<double>(kind));
      Set(&CashBookBinding, "ROK", 2025.0);
      Set(&CashBookBinding, "REK", static_cast<double>(rec));
      Set(&CashBookBinding, "WAL", "PLN");
    });
  }

  // Rows of a table of the firm folder as dbfread reads them.
  std::vector<std::string> Read(const std::string& file, const std::string& fields) {
    return LedgerScreenTest::Read(firm + "/" + file, fields);
  }
};

}  // namespace cashtest
