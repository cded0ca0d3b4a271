// The sales register's operations on the pointed document on the headless
// console: the sales posting fixture (a firm of 2025, register 1, the cash
// book open, the ledger as the posting target) with documents in a
// currency at a book rate, rates of the day in the shared rates table, and
// the countries' VAT rates.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace salesopstest {

using salesregtest::Doc;
using salespostingtest::Position;

constexpr int kCtrlE = 5, kCtrlF = 6, kCtrlJ = 10, kCtrlN = 14, kCtrlO = 15, kCtrlP = 16, kCtrlR = 18,
              kCtrlT = 20, kCtrlV = 22, kCtrlX = 24;

class SalesOpsScreen : public salespostingtest::SalesPostingScreen {
 protected:
  // A document in `currency` at the book rate `rate` (its KKS); its REC.
  static long AddForeignSale(Doc d, const std::vector<Position>& positions, const char* currency, double rate) {
    d.currency = currency;
    long rec = AddSale(d, positions);
    SdSetNumber(kSdKKS, rate);
    EXPECT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    EXPECT_EQ(d4flush(SalesTable()), 0);
    return rec;
  }
  // The rate of `currency` on `date` (CCYYMMDD) in the shared rates table.
  static void AddRate(const char* currency, const char* date, double rate) {
    bool opened = !ExchangeRatesBinding.table;
    if (opened) {
      ASSERT_EQ(OpenExchangeRatesTable(0), 0);
    }
    DbfTable* t = ExchangeRatesBinding.table;
    d4changed(t, 0);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ExchangeRatesBinding, "KOD"), currency);
    f4assign(BoundField(&ExchangeRatesBinding, "DAT"), date);
    f4assign_double(BoundField(&ExchangeRatesBinding, "KUR"), rate);
    ASSERT_EQ(d4append(t), 0);
    d4close(t);
    ExchangeRatesBinding.table = nullptr;
  }
  // The VAT rates of a country of the countries table (basic, reduced 1,
  // reduced 2).
  static void SetCountryRates(const char* name, double basic, double first, double second) {
    ASSERT_EQ(OpenCountriesTable(0), 0);
    DbfTable* c = CountriesBinding.table;
    ASSERT_EQ(SeekCountryByName(name), 0) << name;
    const long rec = d4recno(c);
    d4lock(c, rec);
    f4assign_double(d4field(c, "VPO"), basic);
    f4assign_double(d4field(c, "VO1"), first);
    f4assign_double(d4field(c, "VO2"), second);
    d4write(c, rec);
    d4unlock(c);
    d4close(c);
    CountriesBinding.table = nullptr;
  }
  // The sales documents' fields, read with dbfread.
  std::vector<std::string> Docs(const std::string& fields) { return Rows(DocsFile(), fields); }
};

}  // namespace salesopstest
