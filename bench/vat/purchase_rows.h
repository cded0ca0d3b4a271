// Rows of the purchase documents table for the timed programs: a document
// appended to the open PurchasesBinding table (flushed by the caller).
#pragma once
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"

namespace benchsupport {

// The document `doc` of kind `kind` numbered `number`, received, entered and
// of VAT date `date`, from one of 500 suppliers of the home country, in
// zloty: the sums of its positions `net` and `vat`, a correction's
// `correctionNet` and `correctionVat`, paid whole or not at all.
inline void AppendPurchaseDocument(long doc, int kind, const std::string& number, const char* date, double net,
                                   double vat, bool paid, double correctionNet = 0, double correctionVat = 0) {
  DbfTable* docs = PurchasesBinding.table;
  auto D = [](const char* name) { return BoundField(&PurchasesBinding, name); };
  d4append_start(docs, 0);
  d4blank(docs);
  f4assign_long(D("TYV"), kind);
  f4assign_long(D("STM"), 1);
  f4assign(D("NRV"), number.c_str());
  f4assign(D("DZK"), date);
  f4assign(D("DAM"), date);
  f4assign(D("DAV"), date);
  f4assign(D("KDO"), ("D" + std::to_string(doc % 500)).c_str());
  f4assign(D("NA1"), ("Dostawca " + std::to_string(doc % 500)).c_str());
  f4assign(D("NIP"), "5260250274");
  f4assign_double(D("NET"), net);
  f4assign_double(D("VAT"), vat);
  f4assign_double(D("BRU"), net + vat);
  f4assign_double(D("KRN"), correctionNet);
  f4assign_double(D("KRV"), correctionVat);
  f4assign(D("ZAP"), paid ? "T" : "N");
  f4assign_double(D("KZA"), paid ? net + vat : 0);
  f4assign(D("STA"), "T");
  f4assign(D("WAL"), "PLN");
  f4assign_double(D("KVA"), 1);
  f4assign_double(D("KKS"), 1);
  f4assign(D("KRA"), "POLSKA");
  f4assign_long(D("REC"), doc);
  d4append(docs);
}

}  // namespace benchsupport
