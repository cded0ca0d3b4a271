// The purchases with output VAT of register 1's printouts (see
// purchase_output_vat.h).
#include "modules/vat/totals/sales/purchase_output_vat.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/filters.h"
#include "modules/vat/totals/sales/register_rows.h"

namespace {

// The positions' order DTOS(DAV)+STR(REK,7,0), the documents' REC tag.
constexpr int kItemsVatDateTag = 1, kDocsRecTag = 4;

// Both bounds are inclusive, and a missing or inactive one is open. Dates are eight digits, year
// first, so comparing bytes compares dates: "20240131" comes before "20240201".
bool Within(const FilterItem* from, const FilterItem* to, const char* date) {
  const bool lower = from && from->active, upper = to && to->active;
  if (!lower && !upper) return true;
  if (date[0] == ' ' || date[0] == 0) return false;
  if (lower && std::memcmp(date, from->date, 8) < 0) return false;
  if (upper && std::memcmp(date, to->date, 8) > 0) return false;
  return true;
}

// A document that is not found is no failure: the record is emptied, so the fields of the
// previously read document are not taken for this one. Only an engine error gives -1.
int SeekPurchaseDocument(long rek) {
  DbfTable* t = PurchasesBinding.table;
  d4tag_select(t, PurchasesBinding.tags[kDocsRecTag]);
  int rc = d4seek_double(t, static_cast<double>(rek));
  if (rc < 0) return -1;
  if (rc != 0 || d4eof(t)) EmptyRecord(t);
  return 0;
}

}  // namespace

// Each early return leaves ok_ false, while the opened flags already tell the destructor which
// tables to close.
PurchaseTablesForRun::PurchaseTablesForRun() {
  const int year = MainOptions.workingYear;
  if (!PurchaseItemsBinding.table) {
    if (OpenPurchaseItemsTable(year, 0) != 0) return;
    openedItems_ = true;
  }
  if (!PurchasesBinding.table) {
    if (OpenPurchasesTable(year, 0) != 0) return;
    openedDocs_ = true;
  }
  if (set_lock(PurchaseItemsBinding.table, -1) != 0) return;
  // The first lock is given back here, since the destructor unlocks only when both were obtained.
  if (set_lock(PurchasesBinding.table, -1) != 0) {
    d4unlock(PurchaseItemsBinding.table);
    return;
  }
  d4tag_select(PurchaseItemsBinding.table, PurchaseItemsBinding.tags[kItemsVatDateTag]);
  ok_ = true;
}

// Tables that were open before the run stay open; the bindings of those closed are set to null so
// that later code sees them as closed.
PurchaseTablesForRun::~PurchaseTablesForRun() {
  if (ok_) {
    d4unlock(PurchaseItemsBinding.table);
    d4unlock(PurchasesBinding.table);
  }
  if (openedItems_ && PurchaseItemsBinding.table) {
    d4close(PurchaseItemsBinding.table);
    PurchaseItemsBinding.table = nullptr;
  }
  if (openedDocs_ && PurchasesBinding.table) {
    d4close(PurchasesBinding.table);
    PurchasesBinding.table = nullptr;
  }
}

int WalkPurchasesWithOutputVat(const FilterItem* from, const FilterItem* to, RegisterRowAccumulator* a,
                               const PurchaseRowRules& rules) {
  DbfTable* items = PurchaseItemsBinding.table;
  DbfField* dav = BoundField(&PurchaseItemsBinding, "DAV");
  DbfField* rek = BoundField(&PurchaseItemsBinding, "REK");
  int rc = d4top(items);
  for (; rc == 0 && !d4eof(items); rc = d4skip(items, 1)) {
    if (!Within(from, to, f4ptr(dav)) || !rules.counts()) continue;
    const long document = f4long(rek);
    // Consecutive positions of one document share the accumulator, so the order must keep them
    // together. The open test makes the first counted position load its document whatever `rek`
    // holds.
    if (document != a->rek || !a->open) {
      if (a->open && rules.flush(a) != 0) return -1;
      a->Clear();
      a->rek = document;
      if (SeekPurchaseDocument(document) != 0) return -1;
      LoadPurchaseDocument(a);
      if (rules.loaded) rules.loaded(a);
    }
    rules.add(a);
  }
  if (rc < 0) return -1;
  // The last document has no successor to trigger its flush.
  if (a->open && rules.flush(a) != 0) return -1;
  // Leaves the accumulator empty and tied to no document for its next use.
  a->Clear();
  a->rek = -1;
  return 0;
}
