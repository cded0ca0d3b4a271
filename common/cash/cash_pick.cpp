// The cash rows of a document posted by the cash method (see cash_pick.h).
#include "common/cash/cash_pick.h"

#include <cstring>

#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// Tags are indexed from zero in the binding, so kDocumentTag = 1 is the settlement key's tag 2.
// kKeyLength is the sum of that key's widths, 2 + 4 + 6.
enum : int { kDocumentTag = 1, kPostingTag = 6, kKeyLength = 12 };
// Fields of the list's columns, by their place in the cash book's binding.
enum { kDat = 3, kNum = 5, kKwo = 17, kLks = 30, kDks = 31 };

DbfField* F(const char* name) { return BoundField(&CashBookBinding, name); }

// The document whose rows the list shows.
struct {
  // DocumentRowFilter ignores its argument and reads these three values, so they must be set
  // before the list opens.
  int kind;
  int year;
  long record;
} g_document;

int DocumentRowFilter(intptr_t) {
  return CashRowMatchesDocument(g_document.kind, g_document.year, g_document.record) &&
                 !d4deleted(CashBookBinding.table)
             ? 45
             : 40;
}

// The cash book on the document's first row in key order: the seek's
// result (0 found), the document's rows being the ones that follow while the
// key matches.
int SeekDocumentRows(int kind, int year, long record) {
  // Leaves the document tag selected, which the callers' d4skip loops rely on to walk the rows in
  // key order. The key has no terminator; its length is passed instead.
  DbfTable* t = CashBookBinding.table;
  d4tag_select(t, CashBookBinding.tags[kDocumentTag]);
  char key[kKeyLength + 1];
  std::memcpy(key, SettlementKey(kind, year, record), kKeyLength);
  return d4seek_n(t, key, kKeyLength);
}

}  // namespace

void ReadCashPayment(CashPayment* p) {
  DbfTable* c = CashBookBinding.table;
  p->row = d4recno(c);
  p->amount = ROUND(f4double(F("KWO")), 2);
  std::memcpy(p->date, f4ptr(F("DAT")), 8);
  p->date[8] = 0;
  // f4ptr points into the record buffer, where the next field follows without a terminator. A
  // blank date may therefore give a span longer than 8, hence >= and not ==.
  const char* posted = f4ptr(F("DKS"));
  p->entryRecord = std::strspn(posted, " ") >= 8 ? 0 : static_cast<int32_t>(f4long(F("RKS")));
}

int FirstUnpostedCashRow(int kind, int year, long record) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  int rc = SeekDocumentRows(kind, year, record);
  // The key is checked again after each skip because d4skip runs on into the next document's rows.
  // Running out of rows gives a positive code and ends as 1; only negative codes are errors.
  for (; rc == 0 && CashRowMatchesDocument(kind, year, record); rc = d4skip(t, 1))
    if (!d4deleted(t) && f4int(F("KSI")) == 0) return 0;
  return rc < 0 ? -1 : 1;
}

int FirstUnpostedPayment(int kind, int year, long record, CashPayment* payment) {
  int rc = FirstUnpostedCashRow(kind, year, record);
  if (rc != 0) return rc;
  ReadCashPayment(payment);
  // Later rows are not tried: with unposted rows of 0.00 and then 150.00 the result is 1.
  return payment->amount == 0 ? 1 : 0;
}

int PickDocumentCashRow(int kind, int year, long record) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  int rc = SeekDocumentRows(kind, year, record);
  bool any = false;
  // Only looks for one live row, so that the warning replaces an empty list.
  for (; rc == 0 && CashRowMatchesDocument(kind, year, record) && !any; rc = d4skip(t, 1)) any = !d4deleted(t);
  if (rc < 0) return -1;
  if (!any) {
    MessageWindow(kMwWarning, "Brak zapisów w kasie."_cp, "Księgowanie nie jest możliwe."_cp, nullptr);
    return 1;
  }
  g_document = {kind, year, record};
  DbfField** f = CashBookBinding.fields;
  CodedFieldEntry columns[7];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "data", &f[kDat], nullptr, 0, -1);
  DefinePoleKodowane(0, "numer", &f[kNum], nullptr, 0, -1);
  DefinePoleKodowane(kCodedGrouped, "kwota", &f[kKwo], nullptr, 0, -1);
  DefinePoleKodowane(0, "lp.", &f[kLks], nullptr, 0, -1);
  DefinePoleKodowane(0, "zaksięgowano"_cp, &f[kDks], nullptr, 0, -1);
  int window = w4select(-1);
  // The search above has already skipped past the row it found, so the list needs a new seek to
  // start at the document's first row.
  SeekDocumentRows(kind, year, record);
  int answer = pole_kodowane_fun(nullptr, "KASA", columns, DocumentRowFilter, 5, 0, t);
  w4select(window);
  if (answer == 0) return 0;
  return answer == 1 || answer == -3 ? 1 : -1;
}

int WriteCashRowPostingMarks(int32_t row, int target, long entryNumber, long entryRecord, const char* entryDate,
                             double amount) {
  DbfTable* t = CashBookBinding.table;
  // Record numbers start at 1.
  if (!t || row < 1) return -1;
  if (go_and_lock(t, row) != 0) return -1;
  ToFieldCopyLongint(F("KSI"), target);
  ToFieldCopyLongint(F("LKS"), entryNumber);
  ToFieldCopyLongint(F("RKS"), entryRecord);
  // A null date stores blanks, which ReadCashPayment reads as no entry. FirstUnpostedCashRow looks
  // at KSI alone, so a row counts as unposted again only if target is 0 too.
  FldCopyString(F("DKS"), entryDate ? entryDate : "        ");
  ToFieldCopyDouble(F("KKS"), ROUND(amount, 2));
  return write_and_unlock(t) == 0 ? 0 : -1;
}

int CashRowClaimsEntry(int target, int32_t entryRecord, const char* entryDate) {
  DbfTable* t = CashBookBinding.table;
  if (!t || !entryDate) return 0;
  TableScan scan{};
  // Must come before the tag is changed, so that the caller's tag and record are the ones put
  // back. From here on the loop leaves by break, never by return, to reach the restoring DbScan.
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, CashBookBinding.tags[kPostingTag]);
  char key[11];
  // Year in 4 places, then the identifier right-aligned in 6: entry 37 of 2024 gives "2024    37".
  c4ltoa(date4year(entryDate), key, 4);
  c4ltoa(entryRecord, key + 4, 6);
  key[10] = 0;
  int claimed = 0;
  for (int rc = d4seek_n(t, key, 10); rc == 0 && !claimed; rc = d4skip(t, 1)) {
    if (f4long(F("RKS")) != entryRecord || date4year(f4ptr(F("DKS"))) != date4year(entryDate)) break;
    // Rows under one key may differ in book or day, so a mismatch here goes on to the next row:
    // for 20240315, a row dated 20240210 is passed over.
    claimed = !d4deleted(t) && f4int(F("KSI")) == target && std::memcmp(f4ptr(F("DKS")), entryDate, 8) == 0;
  }
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return claimed;
}
