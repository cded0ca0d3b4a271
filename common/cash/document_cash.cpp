#include "common/cash/document_cash.h"

#include <cstring>

#include "common/cash/cash_book.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgAddedToCashBook = 20074 };

DbfField* CashField(const char* name) { return BoundField(&CashBookBinding, name); }

// The state of the cash row being appended for a link (the fill routine of
// AppendNumberedCashEntry runs under the table's lock).
struct PendingCashRow {
  const DocumentPaymentLink* link;
  bool nothingOwed;
};
PendingCashRow g_pending;

// Under the cash book's lock: the amount is what the document still owes
// after the rows already paying it, read while no other station can add one.
int FillOwedAmount() {
  const DocumentPaymentLink* link = g_pending.link;
  double paid = CashPaidForDocument(link->kind, link->year, link->recordNumber);
  double amount = ROUND(AmountStillDue(link->amountDue, paid), 2);
  g_pending.nothingOwed = amount == 0;
  if (g_pending.nothingOwed) return 1;
  ToFieldCopyDouble(CashField("KWO"), amount);
  return 0;
}

}  // namespace

int AppendCashEntryForDocument(const DocumentPaymentLink* link) {
  if (!link) return -1;
  TableUse use(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!use.ok()) return -1;
  DbfTable* t = use.table();
  // A pending change of the caller's current row is written before the
  // record buffer is taken for the new row.
  if (d4flush(t) != 0) return -1;
  FillCashRowFromLink(link);
  g_pending = PendingCashRow{link, false};
  int rc = AppendNumberedCashEntry(nullptr, FillOwedAmount);
  if (rc != 0) {
    if (g_pending.nothingOwed) {
      EnvInformation("Dokument jest już zapłacony."_cp, "Nie dopisano zapisu do kasy."_cp);
      return 0;
    }
    return -1;
  }
  int flags = link->kind == kSettlementLedger && !LedgerBinding.table ? kPostOpenLedger : 0;
  PostCashPaymentToDocument(0, nullptr, flags);
  EnvInformation(MSGID(kMsgAddedToCashBook));
  return 0;
}

namespace {

// True when the document already has a live row in the cash book; the
// cash book's record buffer and position are kept (it may hold the row
// being prepared).
bool HasCashRow(int kind, int year, long record) {
  DbfTable* t = CashBookBinding.table;
  TableScan scan{};
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, CashBookBinding.tags[1]);
  char key[13];
  std::memcpy(key, SettlementKey(kind, year, record), 12);
  bool found = false;
  for (int rc = d4seek_n(t, key, 12); rc == 0 && CashRowMatchesDocument(kind, year, record) && !found;
       rc = d4skip(t, 1))
    found = !d4deleted(t);
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return found;
}

// The document whose row is being appended once: under the cash book's
// lock it must still have none.
struct {
  const DocumentPaymentLink* link;
  bool hadRow;
} g_once;

int RefuseSecondRow() {
  const DocumentPaymentLink* l = g_once.link;
  g_once.hadRow = HasCashRow(l->kind, l->year, l->recordNumber);
  return g_once.hadRow ? 1 : 0;
}

}  // namespace

int AppendCashRowFromLink(const DocumentPaymentLink* link, bool once) {
  DbfTable* t = CashBookBinding.table;
  if (!link || !t || d4flush(t) != 0) return -1;
  FillCashRowFromLink(link);
  d4changed(t, 0);
  g_once = {link, false};
  int rc = AppendNumberedCashEntry(nullptr, once ? RefuseSecondRow : nullptr);
  if (rc != 0) return g_once.hadRow ? 1 : -1;
  return 0;
}
