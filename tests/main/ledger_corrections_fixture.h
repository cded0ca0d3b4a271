// The ledger browse over a firm of its own with the books its entries are
// linked to: entries, sales and purchase documents, vouchers, salaries,
// contracts, accounts and cash rows written straight into their tables as
// fixtures, and the rows read back by dbfread (deleted ones too).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "tests/main/ledger_screen_fixture.h"

namespace ledgercorrections {

using Values = std::vector<std::pair<const char*, std::string>>;

class LedgerBooksTest : public ledgerscreen::LedgerScreenTest {
 protected:
  // A row appended to the table of the binding (opened by `open`), its
  // fields given as texts (numbers as written, dates CCYYMMDD).
  template <typename Open>
  void Put(TableBinding* b, Open open, const Values& values) {
    ASSERT_EQ(open(), 0);
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    for (const auto& [name, value] : values) {
      DbfField* f = d4field(t, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N') f4assign_double(f, std::stod(value));
      else f4assign(f, value.c_str());
    }
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close_all(s);
  }
  // An entry of the ledger; REC defaults to the record number.
  void Entry(Values values) {
    const int year = year_;
    ASSERT_EQ(OpenLedgerTable(year, 0), 0);
    long count = d4reccount(LedgerTable());
    d4close_all(s);
    bool hasRec = false;
    for (const auto& v : values) hasRec |= std::string(v.first) == "REC";
    if (!hasRec) values.push_back({"REC", std::to_string(count + 1)});
    Put(&LedgerBinding, [year] { return OpenLedgerTable(year, 0); }, values);
  }
  void Sale(const Values& v) { Put(&SalesBinding, [] { return OpenSalesTable(2025, 0, 1); }, v); }
  void Purchase(const Values& v) { Put(&PurchasesBinding, [] { return OpenPurchasesTable(2025, 0); }, v); }
  void Voucher(const Values& v) { Put(&VouchersBinding, [] { return OpenVouchersTable(0); }, v); }
  void Salary(const Values& v) { Put(&SalariesBinding, [] { return OpenSalariesTable(2025, 0, 0); }, v); }
  void Contract(const Values& v) { Put(&ContractsBinding, [] { return OpenContractsTable(2025, 0); }, v); }
  void CashRow(const Values& v) { Put(&CashBookBinding, [] { return OpenCashBookTable(0); }, v); }
  void PurchaseItem(const Values& v) { Put(&PurchaseItemsBinding, [] { return OpenPurchaseItemsTable(2025, 0); }, v); }
  void SalesItem(const Values& v) { Put(&SalesItemsBinding, [] { return OpenSalesItemsTable(2025, 0, 1); }, v); }

  // Every row of a table with its deletion mark first ("*" deleted, " "
  // not), the fields joined by '|'.
  std::vector<std::string> AllRows(const std::string& file, const std::string& fields) {
    const std::string script = dir->file("allrows.py");
    quiltest::WriteFile(script,
                        "import sys, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], encoding='latin-1')\n"
                        "for r in t.deleted:\n"
                        "    print('>*' + '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(',')))\n"
                        "for r in t:\n"
                        "    print('> ' + '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(',')))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' " + fields, &out), 0) << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(line.substr(1));
    return rows;
  }
  std::string File(const char* name) const { return firm + "/" + name; }
  // The keys typed in the browse, a snapshot of the screen they lead to,
  // then Esc out of everything: the snapshot.
  std::string ShotAfter(const std::vector<int>& keys) {
    uitest::Snapshots().clear();
    for (int key : keys) uitest::Key(key);
    uitest::Snap();
    for (int i = 0; i < 3; ++i) uitest::Key(kKeyEsc);
    Run();
    EXPECT_FALSE(uitest::Snapshots().empty()) << AllShots();
    return uitest::Snapshots().empty() ? std::string() : uitest::Snapshots().back();
  }
  // The ledger browse's service flag on (F8).
  static void Unlock() { uitest::Key(kKeyF8); }

  int year_ = 2025;
};

}  // namespace ledgercorrections
