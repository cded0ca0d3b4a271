// The purchase posting on the headless console: the purchase register's
// fixture with the ledger as the posting target, documents whose positions
// stand in chosen cost columns, and readers of the ledger and its month
// totals through dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/text/cp_literal.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace purchasepostingtest {

using purchasetest::Document;

class PurchasePostingScreen : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    RegisterOptions.option15 = 1;  // "KSIĘGI PODATKOWEJ"
    RegisterOptions.option79 = 1;  // posted on the date of receipt
    RegisterOptions.useAccounts = 'N';
  }

  // A document (with the descriptions the ledger's form asks for) whose
  // positions of `net` each stand in the cost column given (TYW), at 23 %;
  // its REC.  The header carries the positions' sums.
  static long AddCosts(Document d, const std::vector<std::pair<double, int>>& positions) {
    double net = 0, vat = 0;
    for (const auto& p : positions) {
      net += p.first;
      vat += Round(p.first * 0.23);
    }
    d.net = net;
    d.vat = vat;
    d.gross = Round(net + vat);
    long rec = AddDocument(d);
    PdSetText(kPdOP1, "zakup");
    PdSetText(kPdOP2, "materialow");
    EXPECT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    for (const auto& p : positions) {
      double v = Round(p.first * 0.23);
      AddPosition(rec, d.kind, {p.first, v, Round(p.first + v)});
      DbfTable* t = PurchaseItemsBinding.table;
      f4assign_long(BoundField(&PurchaseItemsBinding, "TYW"), p.second);
      EXPECT_EQ(d4write(t, d4recno(t)), 0);
    }
    EXPECT_EQ(d4flush(PurchaseItemsBinding.table), 0);
    EXPECT_EQ(d4flush(PurchaseTable()), 0);
    GoDocument(rec);
    return rec;
  }
  static double Round(double x) {
    return static_cast<double>(static_cast<long long>(x * 100 + (x < 0 ? -0.5 : 0.5))) / 100;
  }
  // Sets one field of a stored document.
  static void SetDocument(long rec, int field, const char* value) {
    GoDocument(rec);
    PdSetText(field, value);
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    ASSERT_EQ(d4flush(PurchaseTable()), 0);
  }

  std::string LedgerFile() const { return data + "/Q5DANE25.DBF"; }
  std::string LedgerTotalsFile() const { return data + "/Q5STAK25.DBF"; }

  // The rows of a file (none when it is not there) read with the tables
  // closed, the register's tables opened again afterwards.
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
      std::fclose(f);
      rows = DbfRows(file, fields);
    }
    OpenTables();
    return rows;
  }
  // The ledger's month totals all computed (none stale).
  void ClearStale() {
    ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
    DbfTable* t = LedgerTotalsBinding.table;
    for (int32_t n = 1; n <= d4reccount(t); ++n) {
      ASSERT_EQ(d4go(t, n), 0);
      f4assign(BoundField(&LedgerTotalsBinding, "STA"), " ");
      ASSERT_EQ(d4write(t, n), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close_all(s);
    OpenTables();
  }
  std::string StaleMonths() {
    std::vector<std::string> rows = Rows(LedgerTotalsFile(), "STA");
    std::string months;
    for (std::size_t i = 0; i < rows.size() && i < 12; ++i)
      if (rows[i] == "A") months += (months.empty() ? "" : ",") + std::to_string(i + 1);
    return months;
  }

  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }
};

}  // namespace purchasepostingtest
