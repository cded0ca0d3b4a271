// Caption, checked write and VAT date check of a purchase document (see
// purchase_document.h).
#include "modules/vat/registers/purchase_document.h"

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_fields.h"

namespace {

// Names the current purchase document, writes its header once it agrees with the positions, and
// checks a newly typed VAT date. All three work on the record the purchases table stands on, so
// the caller must have moved to the right document first. Results of 0 and -1 let form and
// register routines accept or refuse directly.
constexpr unsigned kMsgUnpaid = 31;          // "Dokument niezapłacony !"
constexpr unsigned kMsgVatBeforeReceipt = 97;  // "Data VAT mniejsza od daty zakupu !"

// The acquisition type of an intra-community acquisition.
constexpr int kAcquisitionWnt = 2;

}  // namespace

const char* PurchaseKindName(int kind) {
  switch (kind) {
    case 1: return "Faktura";
    case 2: return "Rachunek";
    case 3: return "Faktura korygująca"_cp;
    case 4: return "Rachunek korygujący"_cp;
    case 5: return "Faktura VAT RR";
    case 6: return "Faktura mały podatnik"_cp;
    default: return "";
  }
}

const char* PurchaseDocumentCaption() {
  std::string words[5] = {PurchaseKindName(PdInt(kPdTYV)), "nr", PurchaseDocumentNumber(), "z",
                          PdBlank(kPdDAM) ? std::string() : std::string(FldDateQStr(PurchaseDoc(kPdDAM)))};
  std::string caption;
  for (std::string& w : words) {
    // A blank part is dropped along with its separator, so no double blanks arise.
    std::size_t a = w.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    w = w.substr(a);
    if (!caption.empty()) caption += ' ';
    caption += w;
  }
  return QuickStr(caption.c_str(), static_cast<int>(caption.size()), 0);
}

int WritePurchaseDocument() {
  DbfTable* items = PurchaseItemsBinding.table;
  DbfTable* documents = PurchaseTable();
  if (!items || !documents) return -1;
  if (set_lock(items, -1) != 0) return -1;
  // The comparison runs under the lock, so that the positions cannot change between it and the
  // header's write.
  int rc = CheckPurchaseTotalsOrWarn(PdInt(kPdTYV));
  if (rc == 0 && d4write(documents, d4recno(documents)) != 0) rc = -1;
  // A failed unlock gives -1 too, even after a good write.
  if (d4unlock(items) != 0) rc = -1;
  return rc == 0 ? 0 : -1;
}

int CheckNewVatDate(EntryField* field) {
  const char* date = field ? static_cast<const char*>(field->data) : nullptr;
  if (!date || BufferIsEmpty(date, 8)) return 0;
  // Validity comes first, as the comparison below presumes eight proper date characters.
  if (test_daty(field) != 0) return -1;
  // CCYYMMDD texts sort like the dates they stand for, so comparing bytes is enough: "20240131"
  // lies before "20240201".
  if (!PdBlank(kPdDZK) && std::memcmp(date, f4ptr(PurchaseDoc(kPdDZK)), 8) < 0) Uwaga(MSGID(kMsgVatBeforeReceipt));
  bool cashMethod = RegisterOptions.cashMethodVat == 'T';
  if (PdChar(kPdZAP) == 'N' && ((PdInt(kPdTYV) == 6 && !cashMethod) || (PdInt(kPdSTM) != kAcquisitionWnt && cashMethod))) {
    Uwaga(MSGID(kMsgUnpaid));
    return -1;
  }
  return 0;
}
