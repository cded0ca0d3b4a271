// The sales posting on the headless console: the sales register's fixture
// (a firm of 2025, register 1 with the auxiliary tables on the second
// handles and the cash book open) with sales positions of a revenue type
// and a lump-sum rate, payment rows in the cash book, the posting target
// and cash method options, and readers of the ledger, the lump-sum register
// and the cash book through dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "modules/vat/sales/sales_fields.h"
#include "tests/modules/vat/posting/poster_test_support.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace salespostingtest {

using salesregtest::Doc;

// A position: net at 23 % (gross net * 1.23), its type of revenue (TYP 1
// SPRZEDAŻ, 2 POZOSTAŁE, 3 WYN. W NAT.) and its lump-sum rate (RYT: from
// 2022 1 HAN 3 %, 2 PRO 5,5 %, 3 USL 8,5 %, 4 rent, ...).
struct Position {
  double net = 100;
  int type = 1;
  int flatRate = 3;
  double vatRate = 23;
};

class SalesPostingScreen : public salesregtest::SalesRegisterScreen {
 protected:
  void SetUp() override {
    SalesRegisterScreen::SetUp();
    RegisterOptions.option15 = 1;
    RegisterOptions.option101 = 1;
    RegisterOptions.option56 = 2;
    RegisterOptions.askExchangeRateDate = 'N';
    RegisterOptions.useAccounts = 'N';
  }

  // The firm taxed by the lump sum (register option 15 = 2).
  static void LumpSum() { RegisterOptions.option15 = 2; }
  // The cash method of income tax (working year 2025 or later).
  static void CashPit() { RegisterOptions.cashMethodIncome = 'T'; }

  // A document with its positions; the header's totals are the positions'
  // sums; its REC.
  static long AddSale(Doc d, const std::vector<Position>& positions, char cashPit = 'N') {
    double net = 0, vat = 0, gross = 0;
    for (const Position& p : positions) {
      net += p.net;
      vat += Round(p.net * p.vatRate / 100);
      gross += p.net + Round(p.net * p.vatRate / 100);
    }
    if (d.kind == kSaleFK) {
      d.krn = net;
      d.krv = vat;
    } else {
      d.net = net;
      d.vat = vat;
      d.gross = gross;
    }
    long rec = AddDoc(d);
    // The descriptions the ledger's form requires, and the cash PIT mark.
    SdSetText(kSdOP1, "sprzedaz");
    SdSetText(kSdOP2, "towarow");
    SdSetChar(kSdPKA, cashPit);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    EXPECT_EQ(d4flush(SalesTable()), 0);
    for (const Position& p : positions) AddSalePosition(rec, d.kind, p);
    GoDoc(rec);
    return rec;
  }
  static double Round(double x) { return static_cast<double>(static_cast<long long>(x * 100 + (x < 0 ? -0.5 : 0.5))) / 100; }
  static void AddSalePosition(long document, int kind, const Position& p) {
    DbfTable* t = SalesItemsBinding.table;
    TableBinding* b = &SalesItemsBinding;
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    double vat = Round(p.net * p.vatRate / 100);
    f4assign_long(BoundField(b, "TYV"), kind);
    f4assign_long(BoundField(b, "REK"), document);
    f4assign_long(BoundField(b, "REC"), d4reccount(t) + 1);
    f4assign(BoundField(b, "STM"), "1");
    f4assign(BoundField(b, "NA1"), "Pozycja");
    f4assign_double(BoundField(b, "ILO"), 1);
    f4assign_double(BoundField(b, "CNR"), p.net);
    f4assign_double(BoundField(b, "WNE"), p.net);
    f4assign_double(BoundField(b, "WAV"), vat);
    f4assign_double(BoundField(b, "WAB"), p.net + vat);
    if (kind == kSaleFK) {
      f4assign_double(BoundField(b, "KRN"), p.net);
      f4assign_double(BoundField(b, "KRV"), vat);
    }
    f4assign_long(BoundField(b, "VAT"), 1);
    f4assign_double(BoundField(b, "VAS"), p.vatRate);
    f4assign_long(BoundField(b, "TYP"), p.type);
    f4assign_long(BoundField(b, "RYT"), p.flatRate);
    f4assign(BoundField(b, "STA"), "N");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // A receipt of the document in the cash book (TYZ 1 basic, 4 auxiliary).
  static long AddPayment(long document, const char* date, double amount, int source = 1) {
    return postertest::AddCashRow("1", document, date, amount, source);
  }

  std::string LedgerFile() const { return data + "/Q5DANE" + Yy() + ".DBF"; }
  std::string RevenueFile() const { return data + "/Q5RYPR" + Yy() + ".DBF"; }
  std::string CashFile() const { return data + "/Q5KASA.DBF"; }
  std::string LedgerTotalsFile() const { return data + "/Q5STAK" + Yy() + ".DBF"; }
  std::string RevenueTotalsFile() const { return data + "/Q5STRB" + Yy() + ".DBF"; }

  // The rows of a file read with every table closed (none when the file
  // is not there), the tables opened again afterwards.
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    d4close_all(s);
    std::vector<std::string> rows;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
      std::fclose(f);
      rows = DbfRows(file, fields);
    }
    OpenTables(registerKind_);
    return rows;
  }
};

}  // namespace salespostingtest
