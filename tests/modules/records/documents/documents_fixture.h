// The accounting documents of a firm of 2026 on the headless console: the
// documents and their positions written straight into their tables, the
// tables and the books read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/records/documents/document_positions.h"
#include "modules/records/documents/document_posting.h"
#include "modules/records/documents/documents_register.h"
#include "tests/modules/records/records_fixture.h"

namespace documentstest {

using Fields = std::vector<std::pair<const char*, std::string>>;

class DocumentsTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    Year(2026);
    RegisterOptions.option15 = 1;
    RegisterOptions.option56 = 2;
  }
  void TearDown() override {
    CloseTables();
    RecordsScreen::TearDown();
  }
  void Year(int year) {
    char date[9];
    std::snprintf(date, sizeof date, "%04d0310", year);
    SetYear(year, date);
    year_ = year;
  }
  void CloseTables() {
    for (TableBinding* b : {&VouchersBinding, &VoucherItemsBinding, &LedgerBinding, &TaxpayerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  static void Append(TableBinding* b, const std::vector<Fields>& rows) {
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(b, name);
        ASSERT_NE(f, nullptr) << name;
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, value.c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  // Documents and positions appended (the tables left open).
  void Open() {
    if (!VouchersBinding.table) ASSERT_EQ(OpenVouchersTable(0), 0);
    if (!VoucherItemsBinding.table) ASSERT_EQ(OpenVoucherItemsTable(0), 0);
  }
  void AddDocuments(const std::vector<Fields>& rows) {
    Open();
    Append(&VouchersBinding, rows);
  }
  void AddPositions(const std::vector<Fields>& rows) {
    Open();
    Append(&VoucherItemsBinding, rows);
  }
  // The document of that REC made current.
  void Current(long rec) {
    Open();
    DbfTable* t = VouchersBinding.table;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      if (f4long(BoundField(&VouchersBinding, "REC")) == rec) return;
    }
    FAIL() << "no document " << rec;
  }
  std::string Yy() const { return std::to_string(year_ % 100); }
  // The rows of a file of the firm, Polish letters read back as such.
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    CloseTables();
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/" + file, fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  std::vector<std::string> Documents(const std::string& fields) { return Rows("Q5DOWO" + Yy() + ".DBF", fields); }
  std::vector<std::string> Items(const std::string& fields) { return Rows("Q5DOWE" + Yy() + ".DBF", fields); }
  std::vector<std::string> Book(const std::string& fields) { return Rows("Q5DANE" + Yy() + ".DBF", fields); }
  // Every snapshot taken, and whether one shows the text (UTF-8).
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }

 private:
  int year_ = 2026;
};

}  // namespace documentstest
