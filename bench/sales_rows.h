// Rows of the sales tables for the timed programs: a position and its
// document appended to the open SalesItemsBinding and SalesBinding tables
// (flushed by the caller).
#pragma once
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"

namespace benchsupport {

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

}  // namespace benchsupport
