#include "common/cash_book.h"

#include <cstring>

#include "common/settlement.h"
#include "common/tables/catalogue.h"
#include "env/convert.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx.h"
#include "env/field_helpers.h"
#include "env/qstr.h"

namespace {

enum : int { kDocumentTag = 1, kLedgerIdentifierTag = 5, kSettlementKeyLength = 12 };

DbfField* CashField(const char* name) { return BoundField(&CashBookBinding, name); }

// The routine of the append in progress and the number it took.
CashRowFillRoutine g_fill;
long g_number;

// The fill routine of lock_and_append: the whole cash table is locked here,
// so the highest number read from the numbering tag cannot be taken by
// another station before this row is appended.
int FillUnderLock(int) {
  if (g_fill && g_fill() != 0) return 1;
  DbfField* num = CashField("NUM");
  if (!num) return 1;
  char type = f4char(CashField("TYP"));
  int account = f4int(CashField("TYK"));
  int year = date4year(f4ptr(CashField("DAT")));
  g_number = FindCashDocumentNumber(type, account, year) + 1;
  ToFieldCopyLongint(num, g_number);
  return 0;
}

// The record of the ledger entry whose identifier (REC, the record number of
// its settlement key) is given, found on the identifier tag; the ledger's
// selected tag is kept.  0 when there is no such entry.
int32_t LedgerRecordOfEntry(DbfTable* t, long identifier) {
  DbfTag* tag = LedgerBinding.tags[kLedgerIdentifierTag];
  if (!tag) return 0;
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, tag);
  int32_t record = 0;
  if (d4seek_double(t, static_cast<double>(identifier)) == 0 &&
      f4long(BoundField(&LedgerBinding, "REC")) == identifier)
    record = d4recno(t);
  d4tag_select(t, previous);
  return record;
}

}  // namespace

int AppendNumberedCashEntry(long* number, CashRowFillRoutine fill) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  g_fill = fill;
  g_number = 0;
  int rc = lock_and_append(t, FillUnderLock, nullptr);
  g_fill = nullptr;
  if (rc == 0 && number) *number = g_number;
  return rc;
}

double AmountStillDue(double due, double paid) {
  double rest = due - paid;
  if (due > 0) return rest > 0 ? rest : 0;
  if (due < 0) return rest < 0 ? rest : 0;
  return 0;
}

double CashPaidForDocument(int kind, int year, long recordNumber) {
  DbfTable* t = CashBookBinding.table;
  if (!t || recordNumber == 0) return 0;
  char key[kSettlementKeyLength + 1];
  std::memcpy(key, SettlementKey(kind, year, recordNumber), kSettlementKeyLength);
  TableScan scan{};
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, CashBookBinding.tags[kDocumentTag]);
  DbfField* amount = CashField("KWO");
  double sum = 0;
  for (int rc = d4seek_n(t, key, kSettlementKeyLength); rc == 0 && CashRowMatchesDocument(kind, year, recordNumber);
       rc = d4skip(t, 1))
    if (!d4deleted(t)) sum += f4double(amount);
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return ROUND(sum, 2);
}

int PostCashPaymentToDocument(double change, const char*, int flags) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return -1;
  int kind = f4int(CashField("TYZ"));
  int year = f4int(CashField("ROK"));
  long record = f4long(CashField("REK"));
  if (record < 1) return 0;
  double paid = ROUND(CashPaidForDocument(kind, year, record) + change, 2);
  switch (kind) {
    case kSettlementLedger: {
      int rc = PostPaymentToLedger(paid, flags);
      if (UpdateSettlementPaid(paid) != 0) rc = -1;
      return rc;
    }
    case kSettlementSales:
    case kSettlementAuxiliarySales:
      return UpdateSettlementPaid(paid);
    case kSettlementPurchases:
      return UpdateSettlementPaid(-paid);
    default:
      return 0;
  }
}

int PostPaymentToLedger(double paid, int flags) {
  DbfTable* cash = CashBookBinding.table;
  if (!cash) return -1;
  int year = f4int(CashField("ROK"));
  long record = f4long(CashField("REK"));
  // The ledger of the entry's year is opened here only when asked and not
  // open already: a second open would take the caller's binding away.
  bool opened = false;
  if ((flags & kPostOpenLedger) && !LedgerBinding.table) {
    if (OpenLedgerTable(year, 2) != 0 || !LedgerBinding.table) return -1;
    opened = true;
  }
  DbfTable* t = LedgerBinding.table;
  if (!t) return -1;
  int32_t entry = LedgerRecordOfEntry(t, record);
  int rc = entry > 0 ? go_and_lock(t, entry) : -1;
  if (rc == 0) {
    auto value = [](const char* name) { return f4double(BoundField(&LedgerBinding, name)); };
    double balance = (value("PSP") + value("POP")) - (value("ZAK") + value("UBO") + value("WYN") + value("INN"));
    FldCopyString(BoundField(&LedgerBinding, "ZAP"), AmountFullyPaid(balance, paid) ? "T" : "N");
    rc = write_and_unlock(t);
  } else {
    d4unlock(t);
  }
  if (opened) {
    d4close(t);
    LedgerBinding.table = nullptr;
  }
  return rc == 0 ? 0 : -1;
}

int UpdateSettlementPaid(double paid) {
  if (!CashBookBinding.table) return -1;
  return WriteSettlementPaid(f4int(CashField("TYZ")), f4int(CashField("ROK")), f4long(CashField("REK")), paid);
}
