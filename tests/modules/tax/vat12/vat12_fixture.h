// A firm of the tax module with VAT-12 returns: the VAT registers of 2025
// with taxi sales in the auxiliary register, the taxpayer record, the
// e-filing register and the year's Q5VA12 open as the " VAT-12 " item opens
// them, and the sales tables open as the list's " Oblicz " opens them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat12/vat12_list.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace vat12test {

namespace fs = std::filesystem;
using vat7test::Set;

class Vat12Firm : public vat7test::Vat7Firm {
 protected:
  Vat12Firm() {
    year = 2025;
    rows = 32;
  }
  void SetUp() override {
    Vat7Firm::SetUp();
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20250610");
    TaxOptions.vatAccount = 1;
  }
  void TearDown() override {
    Close();
    Vat7Firm::TearDown();
  }

  // The tables of the " VAT-12 " item and of the list's actions, the
  // returns standing on the month.
  void Open(int month) {
    Close();
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    ASSERT_EQ(OpenVatReturnsTable(&TaxVatReturns, 1, year, 12, 0), 0);
    ASSERT_EQ(d4go(TaxVatReturns.table, month), 0);
  }
  void OpenSales() {
    ASSERT_EQ(OpenSalesTable(0, 0, 2), 0);
    ASSERT_EQ(OpenSalesItemsTable(0, 0, 2), 0);
  }
  void Close() {
    for (TableBinding* b : {&SalesItemsBinding, &SalesBinding, &EFilingRegisterBinding, &TaxpayerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    if (TaxVatReturns.table) d4close(TaxVatReturns.table);
    TaxVatReturns.table = nullptr;
  }

  VatReturnRecord* Rec() { return &TaxVatReturns; }
  double Box(int16_t f) { return Vat7Amount(Rec(), f); }
  std::string Text(int16_t f) {
    const char* t = Vat7Text(Rec(), f);
    return t ? t : "";
  }
  // A month's record of a year's table as dbfread reads it (the fields
  // named with blanks between them).
  std::string Stored(int y, int month, std::string fields) {
    for (char& c : fields)
      if (c == ' ') c = ',';
    return Row(Yearly("Q5VA12", y), month, fields);
  }
};

}  // namespace vat12test
