// Field access of the sales documents table (see sales_fields.h).
#include "modules/vat/sales/sales_fields.h"

#include <cstring>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"

// Reads and writes the current sales document through the binding's field array, indexed by the
// enum's ids. The typed readers and writers go through SalesDoc, and the mark, number and rate
// routines build on them, so a result belongs to the record the table stands on at the call. The
// count check notices a field added or dropped, but not two ids swapped.
static_assert(kSdFieldCount == 84, "the sales documents table has 84 fields");

DbfTable* SalesTable() { return SalesBinding.table; }
DbfField* SalesDoc(int id) { return SalesBinding.fields[id]; }
DbfField** SalesDocSlot(int id) { return &SalesBinding.fields[id]; }

int SdInt(int id) { return static_cast<int>(f4long(SalesDoc(id))); }
double SdNumber(int id) { return f4double(SalesDoc(id)); }
char SdChar(int id) { return f4char(SalesDoc(id)); }

std::string SdText(int id) {
  DbfField* f = SalesDoc(id);
  // The length is passed because f4ptr points into the record buffer, where no terminator ends a
  // field.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

bool SdBlank(int id) { return SdText(id).find_first_not_of(' ') == std::string::npos; }

void SdSetInt(int id, long value) { f4assign_long(SalesDoc(id), value); }
void SdSetNumber(int id, double value) { f4assign_double(SalesDoc(id), value); }
void SdSetChar(int id, char value) { f4assign_char(SalesDoc(id), value); }
void SdSetText(int id, const char* text) { f4assign(SalesDoc(id), text); }

bool SdMark(int id, int n) {
  DbfField* f = SalesDoc(id);
  return n >= 1 && static_cast<unsigned>(n) <= f4len(f) && f4ptr(f)[n - 1] == 'T';
}

void SdSetMark(int id, int n, bool on) {
  DbfField* f = SalesDoc(id);
  if (n < 1 || static_cast<unsigned>(n) > f4len(f)) return;
  // The whole field is copied, changed in one place and assigned back, so the other marks keep
  // their values.
  std::string s(f4ptr(f), f4len(f));
  s[static_cast<std::size_t>(n - 1)] = on ? 'T' : 'N';
  f4assign(f, s.c_str());
}

bool SdAnyMark(int id) {
  // A field shorter than 13 characters needs no special case, as SdMark answers false past its
  // length.
  for (int n = 1; n <= 13; ++n)
    if (SdMark(id, n)) return true;
  return false;
}

std::string SalesDocumentNumberText() {
  if (SdChar(kSdRE4) == 'N') {
    std::string s = SdText(kSdOSM);
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
  }
  std::string s = DocumentNumberText(SalesDoc(kSdPRE), SalesDoc(kSdNRV), SalesDoc(kSdPOS));
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  s = s.substr(a);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

double SalesBookRate() {
  double r = SdNumber(kSdKKS);
  return r > 0 ? r : 1.0;
}

double SalesVatRate() {
  double r = SdNumber(kSdKVA);
  return r > 0 ? r : 1.0;
}
