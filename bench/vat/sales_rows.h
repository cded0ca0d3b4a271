// Rows of the sales tables for the timed programs: a position and its
// document appended to the open SalesItemsBinding and SalesBinding tables
// (flushed by the caller).
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory VatModuleResources;

namespace benchsupport {

inline int SalesBenchTable() { return 1; }

// The texts and pages of the main program and of the VAT module as while
// the module runs, the headless console, register options of a firm
// posting to the ledger, and the tables as the menu item " Sprzedaż " opens
// them.  False (said on stderr under `program`'s name) when a table does
// not open.
inline bool OpenSalesRegisterTables(const char* program) {
  ExecutableInstance = &MainResources;
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(SalesBenchTable, kMsgClassExe);
  EnvAddRcsObj(SalesBenchTable, kMsgClassActive);
  OpenHeadlessScreen(true);
  RegisterOptions = {};
  RegisterOptions.option15 = 1;
  if (OpenSalesItemsTable(0, 0, 1) != 0 || OpenSalesTable(0, 0, 1) != 0 || OpenSalesItemsTable(0, 0, 4) != 0 ||
      OpenSalesTable(0, 0, 4) != 0 || OpenCashBookTable(0) != 0) {
    std::fprintf(stderr, "%s: the tables do not open\n", program);
    return false;
  }
  return true;
}

// One goods position of document `doc` (its kind `tyv`, issued on `date`):
// the quantity 1 at the net `amount` with VAT `value` of the VAT kind `kind`
// at `rate`, GTU mark `mark` (0 none), record number REC `item`.
inline void AppendSalesPosition(long doc, int tyv, const char* date, long item, int kind, double rate,
                                double amount, double value, int mark) {
  DbfTable* items = SalesItemsBinding.table;
  auto P = [](const char* name) { return BoundField(&SalesItemsBinding, name); };
  d4append_start(items, 0);
  d4blank(items);
  f4assign_long(P("TYV"), tyv);
  f4assign_long(P("NRV"), doc);
  f4assign(P("DAV"), date);
  f4assign(P("DAW"), date);
  f4assign(P("STM"), "1");
  f4assign(P("NA1"), "towar");
  f4assign_double(P("ILO"), 1);
  f4assign_double(P("CNB"), amount);
  f4assign_double(P("CNR"), amount);
  f4assign_double(P("WNE"), amount);
  f4assign_long(P("VAT"), kind);
  f4assign_double(P("VAS"), rate);
  f4assign_double(P("WAV"), value);
  f4assign_double(P("WAB"), amount + value);
  f4assign_long(P("TYP"), 1);
  f4assign(P("CSS"), "T");
  f4assign_long(P("RE5"), mark);
  f4assign_long(P("REK"), doc);
  f4assign_long(P("REC"), item);
  f4assign(P("WAL"), "PLN");
  f4assign_double(P("KVA"), 1);
  f4assign_double(P("KKS"), 1);
  d4append(items);
}

// The document `doc` of kind `tyv` issued on `date` (the VAT date too) with
// the sums of its positions, in zloty, to a buyer of the home country.
inline void AppendSalesDocument(long doc, int tyv, const char* date, double net, double vat) {
  DbfTable* docs = SalesBinding.table;
  auto D = [](const char* name) { return BoundField(&SalesBinding, name); };
  d4append_start(docs, 0);
  d4blank(docs);
  f4assign_long(D("TYV"), tyv);
  f4assign(D("STM"), "1");
  f4assign_long(D("NRV"), doc);
  f4assign(D("DAW"), date);
  f4assign(D("DAS"), date);
  f4assign(D("DAV"), date);
  f4assign(D("NA1"), ("Odbiorca " + std::to_string(doc % 500)).c_str());
  f4assign(D("NIP"), "5260250274");
  f4assign_double(D("NET"), net);
  f4assign_double(D("VAT"), vat);
  f4assign_double(D("BRU"), net + vat);
  f4assign_long(D("TRY"), 1);
  f4assign(D("WAL"), "PLN");
  f4assign_double(D("KVA"), 1);
  f4assign_double(D("KKS"), 1);
  f4assign(D("KRA"), "POLSKA");
  f4assign(D("NKK"), "NNNNNNNNNNNNNNN");
  f4assign_long(D("REC"), doc);
  d4append(docs);
}

// The documents of the year with the positions shared evenly; the kinds
// run through invoice, small invoice, receipt, correction and the sale
// without invoice; the dates of issue run through the year and the VAT
// date is the issue date; `after` is called with each document's number
// once it is written.  Flushed at the end.
inline void AppendSalesYear(int year, long documents, long positions, const std::function<void(long)>& after = {}) {
  long item = 0;
  static const int kKinds[] = {1, 1, 7, 1, 2, 1, 3, 1, 5, 7};
  for (long doc = 1; doc <= documents; ++doc) {
    long count = positions / documents + (doc <= positions % documents ? 1 : 0);
    int kind = kKinds[doc % 10];
    char date[9];
    DateOfDay(year, (doc - 1) * 365 / documents, date);
    double net = 0, vat = 0;
    for (long i = 0; i < count; ++i) {
      ++item;
      const double amount = static_cast<double>(item % 997) + 0.25;
      const double value = ROUND(amount * 0.23, 2);
      AppendSalesPosition(doc, kind, date, item, 1, 23, amount, value, 0);
      net += amount;
      vat += value;
    }
    AppendSalesDocument(doc, kind, date, net, vat);
    if (after) after(doc);
  }
  d4flush(SalesBinding.table);
  d4flush(SalesItemsBinding.table);
}

}  // namespace benchsupport
