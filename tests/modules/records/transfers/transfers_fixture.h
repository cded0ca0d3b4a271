// The payment-order register of a firm on the headless console: the firm's
// record with its accounts, partners, contractors and tax offices written
// straight into their tables, the orders read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/codepage.h"
#include "modules/records/transfers/transfer_forms.h"
#include "modules/records/transfers/transfer_register.h"
#include "tests/modules/records/records_fixture.h"

namespace transferstest {

using Fields = std::vector<std::pair<const char*, std::string>>;

// The bindings that CloseTables walks. Each table OpenItemTables opens has its binding here; one
// missing from the list would stay open after the test.
inline TableBinding* const kTables[] = {&TransferOrdersBinding, &PartnersBinding,  &ContractorsBinding,
                                        &TaxOfficesBinding,     &EmployeesBinding, &TaxpayerBinding};

// A test fills the tables with the Add helpers, which close each table again, queues its keys,
// calls RunRegister and then checks the file through Orders or the screens through Said. SetUp
// fixes 2026 as the year; a test may call Year again for another one.
class TransfersTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    Year(2026, "20260315");
  }
  void TearDown() override {
    CloseTables();
    RecordsScreen::TearDown();
  }
  // The working year and date, and the firm's record with its NIP, REGON,
  // two bank accounts, its ZUS account and its tax micro-account.
  void Year(int year, const char* date) {
    SetYear(year, date);
    // Kept for Yy, so that Orders reads the file of the year last set.
    year_ = year;
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    const Fields firm = {{"NA1", "FIRMA TESTOWA"},   {"NIP", "5260250274"},        {"REG", "012345678"},
                         {"BAN1", "Bank Pierwszy"},  {"NRR1", "11 1111 1111"},     {"BAN2", "Bank Drugi"},
                         {"NRR2", "22 2222 2222"},   {"ZN1", "83 1010 1023 ZUS"},  {"ZN3", "44 MIKRORACHUNEK"},
                         {"MIA", "Łódź"},            {"ULI", "Piotrkowska 1"},     {"KOD", "90-001"}};
    // A name without a bound field is skipped here, while Add fails the test on one. The texts are
    // UTF-8 in the source and go into the table in its code page.
    for (const auto& [name, value] : firm)
      if (DbfField* f = BoundField(&TaxpayerBinding, name)) f4assign(f, Utf8ToCodePage(value).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    // Cleared by hand after the close, so that CloseTables does not close the same table twice.
    TaxpayerBinding.table = nullptr;
    // This account is kept in the global payroll parameters, not in the firm's record.
    std::snprintf(PayrollParams.zusAccounts[0], sizeof PayrollParams.zusAccounts[0], "%s", "60 ZUSSP");
  }
  void CloseTables() {
    for (TableBinding* b : kTables) {
      // A binding already null is passed over, so RunRegister, Orders and TearDown can each call
      // this in any order.
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  // Rows appended to a table, opened by `open` and closed again.
  void Add(TableBinding* b, int (*open)(int), const std::vector<Fields>& rows) {
    ASSERT_EQ(open(0), 0);
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      // Fields the row does not name stay blank instead of keeping what the record buffer held.
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(b, name);
        ASSERT_NE(f, nullptr) << name;
        // Numbers are given with a decimal point, as atof reads them: "123.45" is stored as
        // 123.45, and a text that is no number as 0.
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, Utf8ToCodePage(value).c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    b->table = nullptr;
  }
  void AddOrders(const std::vector<Fields>& rows) { Add(&TransferOrdersBinding, OpenTransferOrdersTable, rows); }
  void AddPartners(const std::vector<Fields>& rows) { Add(&PartnersBinding, OpenPartnersTable, rows); }
  void AddOffices(const std::vector<Fields>& rows) { Add(&TaxOfficesBinding, OpenTaxOfficesTable, rows); }
  // The tables the menu item opens, as it opens them.
  static void OpenItemTables() {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenTransferOrdersTable(0), 0);
    ASSERT_EQ(OpenContractorsTable(0), 0);
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  }
  void RunRegister() {
    // The bindings are emptied first, so that OpenItemTables opens every table anew inside the
    // screen.
    CloseTables();
    RunScreen([] {
      OpenItemTables();
      TransferRegister();
    });
  }
  std::string Yy() const {
    char yy[3];
    // Two digits and the closing zero fill the buffer: 2026 gives "26", 2005 gives "05".
    std::snprintf(yy, sizeof yy, "%02d", year_ % 100);
    return yy;
  }
  std::vector<std::string> Orders(const std::string& fields) {
    CloseTables();
    // Comes after CloseTables, which nulls the bindings; the other way round they would still
    // point at closed tables. The reader is another process and needs the files closed.
    d4close_all(s);
    // Latin-1 has a character for every byte, so the reader cannot fail on Polish letters;
    // FromCodePage then makes the rows comparable with the test's own literals.
    std::vector<std::string> rows = DbfRows(data + "/Q5PLEW" + Yy() + ".DBF", fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  // Searches only the screens a snapshot was taken of. A text broken over two lines of a screen is
  // not found.
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }

 private:
  int year_ = 2026;
};

}  // namespace transferstest
