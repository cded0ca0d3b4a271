// A firm of the tax module with VIU-DO returns: the OSS register of 2025
// with the third quarter's supplies to Germany, France and Northern
// Ireland, the euro rates table, the taxpayer record, the e-filing register
// and the returns with their rows open as the " VIU-DO " item opens them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/text/cp_literal.h"
#include "modules/tax/viudo/viudo_list.h"
#include "modules/tax/viudo/viudo_prepare.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace viudotest {

namespace fs = std::filesystem;
using vat7test::Set;

// One row of the OSS register.
struct OssRow {
  int month;
  const char* code;     // KKR
  const char* country;  // KRA
  int kind;             // ROD: 1 goods, 2 services
  double rate, net;
  const char* currency;
  int supply = 1;       // TYD: 1 supply, 2 correction
};

class ViuDoFirm : public vat7test::Vat7Firm {
 protected:
  ViuDoFirm() {
    year = 2025;
    rows = 32;
  }
  void SetUp() override {
    Vat7Firm::SetUp();
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20250930");
    Open();
  }
  void TearDown() override {
    Close();
    Vat7Firm::TearDown();
  }

  // The tables of the " VIU-DO " item.
  void Open() {
    Close();
    ASSERT_EQ(OpenEbcRatesTable(0), 0);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    ASSERT_EQ(OpenOssTable(0), 0);
    ASSERT_EQ(OpenViuDoTable(0), 0);
    ASSERT_EQ(OpenViuDoRowsTable(0), 0);
  }
  void Close() {
    for (TableBinding* b : {&ViuDoRowsBinding, &ViuDoBinding, &OssBinding, &EFilingRegisterBinding, &TaxpayerBinding,
                            &EbcRatesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }

  void AddOss(std::initializer_list<OssRow> rows) {
    DbfTable* t = OssBinding.table;
    for (const OssRow& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      Set(OssBinding, "MIE", r.month);
      Set(OssBinding, "TYD", r.supply);
      Set(OssBinding, "KKR", r.code);
      Set(OssBinding, "KRA", r.country);
      Set(OssBinding, "ROD", r.kind);
      Set(OssBinding, "RST", 1);
      Set(OssBinding, "VST", r.rate);
      Set(OssBinding, "NET", r.net);
      Set(OssBinding, "NWA", r.currency);
      char date[9];
      std::snprintf(date, sizeof date, "2025%02d15", r.month);
      Set(OssBinding, "DAS", date);
      Set(OssBinding, "DAW", date);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  // The quarter of the examples: goods to Germany at 19 %, services to
  // France at 20 %, goods to Northern Ireland at 20 % in pounds.
  void ThirdQuarter() {
    AddOss({{7, "DE", "NIEMCY", 1, 19, 1000, "EUR"},
            {8, "FR", "FRANCJA", 2, 20, 500, "EUR"},
            {9, "XI", "IRLANDIA PŁN"_cp, 1, 20, 850, "GBP"}});
  }
  // A stored rate of the quarter.
  void AddRate(int quarter, const char* currency, double rate) {
    DbfTable* t = EbcRatesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(EbcRatesBinding, "ROK", 2025);
    Set(EbcRatesBinding, "KWA", quarter);
    Set(EbcRatesBinding, "WAL", currency);
    Set(EbcRatesBinding, "KUR", rate);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // A new return of the quarter appended as " Dopisz " appends it.
  long NewReturn(int quarter, int purpose = 1) {
    DbfTable* t = ViuDoBinding.table;
    const long n = d4reccount(t) + 1;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(ViuDoBinding, "REC", static_cast<double>(n));
    Set(ViuDoBinding, "KWA", quarter);
    Set(ViuDoBinding, "CEL", purpose);
    for (const char* f : {"EXP", "WYS", "UPO"}) Set(ViuDoBinding, f, "N");
    EXPECT_EQ(d4append(t), 0);
    EXPECT_EQ(d4flush(t), 0);
    return n;
  }
  double Amount(const char* field) { return f4double(BoundField(&ViuDoBinding, field)); }

  // The common card-file folder.
  std::string Common() const {
    std::string c = env->sharedDir;
    c.erase(c.find_last_not_of(' ') + 1);
    return c;
  }
  std::vector<std::string> Returns(const std::string& fields) { return DbfRows(Yearly("Q5VIUD", 2025), fields); }
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(Yearly("Q5VIUE", 2025), fields); }
};

}  // namespace viudotest
