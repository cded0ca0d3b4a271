// A firm of the tax module for the bad-debt relief: the registers of the
// working year 2019 and the three years before, documents with their due
// dates written straight into them, their payments in the cash book, and
// the bad-debt table read back through dbfread.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "modules/tax/baddebt/baddebt_compute.h"
#include "modules/tax/baddebt/baddebt_table.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace baddebttest {

using vat7test::Set;

// A checked NIP, and one whose check digit is wrong.
constexpr const char* kGoodNip = "5260250274";
constexpr const char* kBadNip = "5260250275";

inline void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
}

struct Document {
  int year = 2018;                 // of the register
  const char* due = "20181001";    // DPL
  double net = 2439.02, vat = 560.98;
  const char* number = "FV/1/2018";
  const char* nip = kGoodNip;
  const char* issued = nullptr;    // DAW / DAM, else the 1st of the due month
  const char* vatDate = nullptr;   // DAV, else the issue date
};

class BadDebtFirm : public vat7test::Vat7Firm {
 protected:
  void SetUp() override {
    Vat7Firm::SetUp();
    const int working = year;
    for (year = working - 3; year < working; ++year) CreateRegisters();
    year = working;
    ASSERT_EQ(OpenCashBookTable(0), 0);
    Close(&CashBookBinding);
    TaxOptions.unpaidDaysBefore20181003 = 150;
    TaxOptions.unpaidDays = 90;
  }
  void TearDown() override {
    Close(&BadDebtReliefBinding);
    Close(&CashBookBinding);
    Vat7Firm::TearDown();
  }

  static std::string DateOr(const char* given, const char* due) {
    if (given) return given;
    return std::string(due, 6) + "01";
  }

  // A domestic sales document of one position at 23%; its record number.
  long AddSale(const Document& d) {
    EXPECT_EQ(OpenSalesTable(d.year, 0, 1), 0);
    EXPECT_EQ(OpenSalesItemsTable(d.year, 0, 1), 0);
    const std::string issued = DateOr(d.issued, d.due), vatDate = d.vatDate ? d.vatDate : issued;
    DbfTable* t = SalesBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(SalesBinding, "TYV", 1);
    Set(SalesBinding, "STM", "1");
    Set(SalesBinding, "SDR", "1");
    Set(SalesBinding, "PRE", "FV");
    Set(SalesBinding, "OSM", d.number);
    Set(SalesBinding, "RE4", "N");
    Set(SalesBinding, "NA1", "Odbiorca Sp. z o.o.");
    Set(SalesBinding, "KOP", "00-950");
    Set(SalesBinding, "MIA", "Warszawa");
    Set(SalesBinding, "ULI", "Prosta 1");
    Set(SalesBinding, "NIP", d.nip);
    Set(SalesBinding, "DAW", issued.c_str());
    Set(SalesBinding, "DAV", vatDate.c_str());
    Set(SalesBinding, "DPL", d.due);
    Set(SalesBinding, "NET", d.net);
    Set(SalesBinding, "VAT", d.vat);
    Set(SalesBinding, "BRU", d.net + d.vat);
    Set(SalesBinding, "KVA", 1.0);
    EXPECT_EQ(d4append(t), 0);
    const long doc = d4recno(t);
    Set(SalesBinding, "REC", static_cast<double>(doc));
    EXPECT_EQ(d4write(t, doc), 0);
    DbfTable* items = SalesItemsBinding.table;
    EXPECT_EQ(d4append_start(items, 0), 0);
    d4blank(items);
    Set(SalesItemsBinding, "TYV", 1);
    Set(SalesItemsBinding, "VAT", 1);
    Set(SalesItemsBinding, "VAS", 23);
    Set(SalesItemsBinding, "STM", "1");
    Set(SalesItemsBinding, "WNE", d.net);
    Set(SalesItemsBinding, "WAV", d.vat);
    Set(SalesItemsBinding, "WAB", d.net + d.vat);
    Set(SalesItemsBinding, "KVA", 1.0);
    Set(SalesItemsBinding, "DAV", vatDate.c_str());
    Set(SalesItemsBinding, "REK", static_cast<double>(doc));
    EXPECT_EQ(d4append(items), 0);
    CloseVatRegisterTables();
    return doc;
  }

  // A domestic purchase of one deductible position of trade goods.
  long AddPurchase(const Document& d) {
    EXPECT_EQ(OpenPurchasesTable(d.year, 0), 0);
    EXPECT_EQ(OpenPurchaseItemsTable(d.year, 0), 0);
    const std::string issued = DateOr(d.issued, d.due), vatDate = d.vatDate ? d.vatDate : issued;
    DbfTable* t = PurchasesBinding.table;
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    Set(PurchasesBinding, "TYV", 1);
    Set(PurchasesBinding, "STM", 1);
    Set(PurchasesBinding, "NRV", d.number);
    Set(PurchasesBinding, "NA1", "Dostawca S.A.");
    Set(PurchasesBinding, "NIP", d.nip);
    Set(PurchasesBinding, "DAM", issued.c_str());
    Set(PurchasesBinding, "DAV", vatDate.c_str());
    Set(PurchasesBinding, "DPL", d.due);
    Set(PurchasesBinding, "BRU", d.net + d.vat);
    Set(PurchasesBinding, "KVA", 1.0);
    EXPECT_EQ(d4append(t), 0);
    const long doc = d4recno(t);
    Set(PurchasesBinding, "REC", static_cast<double>(doc));
    EXPECT_EQ(d4write(t, doc), 0);
    DbfTable* items = PurchaseItemsBinding.table;
    EXPECT_EQ(d4append_start(items, 0), 0);
    d4blank(items);
    Set(PurchaseItemsBinding, "TYV", 1);
    Set(PurchaseItemsBinding, "STM", 1);
    Set(PurchaseItemsBinding, "VAT", 1);
    Set(PurchaseItemsBinding, "VAS", 23);
    Set(PurchaseItemsBinding, "CZO", "1");
    Set(PurchaseItemsBinding, "TYS", 1);
    Set(PurchaseItemsBinding, "TYZ", 1);
    Set(PurchaseItemsBinding, "TYW", 1);
    Set(PurchaseItemsBinding, "WAN", d.net);
    Set(PurchaseItemsBinding, "WAV", d.vat);
    Set(PurchaseItemsBinding, "WAB", d.net + d.vat);
    Set(PurchaseItemsBinding, "KVA", 1.0);
    Set(PurchaseItemsBinding, "DAV", vatDate.c_str());
    Set(PurchaseItemsBinding, "REK", static_cast<double>(doc));
    EXPECT_EQ(d4append(items), 0);
    CloseVatRegisterTables();
    return doc;
  }

  // Payments of a document in the cash book (kind 1 sales, 2 purchases; a
  // purchase is paid with a negative amount, as a KW row holds it).
  void Pay(int kind, int docYear, long record, std::initializer_list<std::pair<const char*, double>> rows) {
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* t = CashBookBinding.table;
    for (const auto& [date, amount] : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      Set(CashBookBinding, "TYP", kind == 1 ? "1" : "2");
      Set(CashBookBinding, "TYZ", kind);
      Set(CashBookBinding, "ROK", docYear);
      Set(CashBookBinding, "REK", static_cast<double>(record));
      Set(CashBookBinding, "DAT", date);
      Set(CashBookBinding, "KWO", kind == 1 ? amount : -amount);
      ASSERT_EQ(d4append(t), 0);
    }
    Close(&CashBookBinding);
  }

  // The computation as the list's " Oblicz " runs it, on the monthly (or
  // quarterly) table; the share of taxed sales asked for each year with
  // purchases is accepted as proposed.
  int Compute(bool quarterly = false, std::initializer_list<int> keys = {}) {
    if (!BadDebtReliefBinding.table) {
      EXPECT_EQ(OpenBadDebtReliefTable(quarterly ? 2 : 1, 0), 0);
    }
    BadDebtListState st;
    st.quarterly = quarterly;
    for (int k : keys) uitest::Key(k);
    int rc = -9;
    RunScreen([&] { rc = ComputeBadDebtCorrections(&st); });
    Close(&BadDebtReliefBinding);
    return rc;
  }

  std::string Table(bool quarterly = false) const {
    return data + (quarterly ? "/Q5VZNK.DBF" : "/Q5VZNM.DBF");
  }
  // The rows of the table (deleted ones left out), fields as dbfread gives
  // them.
  std::vector<std::string> Rows(const std::string& fields, bool quarterly = false) {
    return DbfRows(Table(quarterly), fields);
  }
  // Writes fields of a row of the table, as a declaration that reported it
  // would.
  void Mark(int32_t record, const char* okr, int rzl, int mzl) {
    ASSERT_EQ(OpenBadDebtReliefTable(1, 0), 0);
    DbfTable* t = BadDebtReliefBinding.table;
    ASSERT_EQ(d4go(t, record), 0);
    Set(BadDebtReliefBinding, "OKR", okr);
    Set(BadDebtReliefBinding, "RZL", rzl);
    Set(BadDebtReliefBinding, "MZL", mzl);
    ASSERT_EQ(d4write(t, record), 0);
    Close(&BadDebtReliefBinding);
  }
};

}  // namespace baddebttest
