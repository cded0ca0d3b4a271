// Field access of the purchase documents table (see purchase_fields.h).
#include "modules/vat/registers/purchase_fields.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"

// Reads and writes the current purchase record through the shared PurchasesBinding, so each call
// acts on whichever record its table stands on. An id is a plain index into the binding's fields,
// so the enum order must match theirs.
DbfTable* PurchaseTable() { return PurchasesBinding.table; }
DbfField* PurchaseDoc(int id) { return PurchasesBinding.fields[id]; }
DbfField** PurchaseDocSlot(int id) { return &PurchasesBinding.fields[id]; }

int PdInt(int id) { return static_cast<int>(f4long(PurchaseDoc(id))); }
double PdNumber(int id) { return f4double(PurchaseDoc(id)); }
char PdChar(int id) { return f4char(PurchaseDoc(id)); }

std::string PdText(int id) {
  DbfField* f = PurchaseDoc(id);
  // The length comes from the field because its bytes lie in the record buffer without a
  // terminating zero.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

bool PdBlank(int id) { return PdText(id).find_first_not_of(' ') == std::string::npos; }

void PdSetInt(int id, long value) { f4assign_long(PurchaseDoc(id), value); }
void PdSetNumber(int id, double value) { f4assign_double(PurchaseDoc(id), value); }
void PdSetChar(int id, char value) { f4assign_char(PurchaseDoc(id), value); }
void PdSetText(int id, const char* text) { f4assign(PurchaseDoc(id), text); }

std::string PurchaseDocumentNumber(bool corrected) {
  // The first part keeps its padding: a five-wide NRV "AB" followed by "7" gives "AB   7".
  DbfField* a = PurchaseDoc(corrected ? kPdNUK : kPdNRV);
  DbfField* b = PurchaseDoc(corrected ? kPdNKK : kPdNKV);
  std::string s(f4ptr(a), f4len(a));
  s.append(f4ptr(b), f4len(b));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

// A zero rate becomes 1.0, leaving a multiplied amount unchanged.
double PurchaseBookRate() {
  double r = PdNumber(kPdKKS);
  return r > 0 ? r : 1.0;
}

double PurchaseVatRate() {
  double r = PdNumber(kPdKVA);
  return r > 0 ? r : 1.0;
}
