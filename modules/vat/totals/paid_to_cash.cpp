// Paid documents into the cash book (see paid_to_cash.h).
#include "modules/vat/totals/paid_to_cash.h"

#include <cstdio>

#include "common/cash/cash_book.h"
#include "common/cash/cash_entry.h"
#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/qstr.h"

namespace {

// The two -1 exits before any work are the first question and the VAT question; Esc at the "czy
// zapłacono?" question only widens the run to unpaid documents.
constexpr unsigned kMsgRowsAdded = 146;         // "Dopisano dokumentów kasowych: %i"
constexpr unsigned kMsgAddRows = 147;           // "Czy dopisać dokumenty kasowe ?"
constexpr unsigned kMsgCheckPaid = 148;         // "Czy sprawdzać "czy zapłacono?" ?"
constexpr unsigned kMsgVatDateCorrected = 149;  // "Zostanie skorygowana data rozliczenia VAT."
constexpr unsigned kMsgAddingRows = 150;        // "Dopisywanie dokumentów kasowych"
constexpr unsigned kMsgContinue = 50006;        // "Czy kontynuować ?"

// Shows "Dokument nr %i" on the message window's second line.
void ShowRowCount(int count) {
  // The message window is selected just for this line and the window selected before comes back,
  // so callers need not care where output goes. Without a message window nothing is drawn.
  Environment* env = EnvCurrent();
  if (!env || env->messageWindow < 0) return;
  int previous = w4select(env->messageWindow);
  char text[40];
  std::snprintf(text, sizeof text, "    Dokument nr %i    ", count);
  w4centre(1, text);
  w4select(previous);
}

}  // namespace

int AppendCashRowForDocument(DbfTable* documents, const DocumentPaymentLink* link, double change, int flags) {
  if (!link || !documents) return -1;
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!cash.ok()) return -1;
  DbfTable* t = cash.table();
  // The tag selected by the caller is put back on both outcomes below, as the append needs tags[1]
  // selected.
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, CashBookBinding.tags[1]);
  int rc = AppendCashRowFromLink(link, false);
  if (rc == 0) {
    // The record number is kept so that the documents table can be put back on this document after
    // the posting, wherever that leaves it.
    const int32_t document = d4recno(documents);
    const std::string note = CashDocumentTitle();
    // Runs only after a successful append, while the cash book is still on its row. A failure here
    // also gives -1, so -1 alone does not tell that no row was added.
    if (PostCashPaymentToDocument(change, note.c_str(), flags) != 0) rc = -1;
    if (document >= 1 && document <= d4reccount(documents)) d4go(documents, document);
  }
  d4tag_select(t, saved);
  return rc == 0 ? 0 : -1;
}

int AddCashRowsForPaidDocuments(const PaidDocumentsToCash& how) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = how.documents;
  if (!b || !t || EmptyBrowseWarning(b) != 0) return -1;
  if (Pytanie(MSGID(kMsgAddRows)) == kKeyEsc) return -1;
  const bool onlyPaid = Pytanie(MSGID(kMsgCheckPaid)) != kKeyEsc;
  const bool cashVat = RegisterOptions.cashMethodVat == 'T';
  if (cashVat && MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgVatDateCorrected), MSGID(kMsgContinue), nullptr) ==
                     kKeyEsc)
    return -1;
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!cash.ok()) return -1;
  DbfTable* c = cash.table();
  DbfTag* savedCashTag = d4tag_selected(c);
  int count = 0;
  {
    WaitMessage wait(EnvFindString(MSGID(kMsgAddingRows)), nullptr, true, false);
    if (set_lock(t, -1) == 0) {
      TableScan view{};
      // The scan takes over the browse's own filter, so the run covers the documents the user sees
      // listed.
      x4init(&view, t, b->filter, b->filterValue);
      for (int rc = x4top(&view); rc == 0; rc = x4skip(&view, 1)) {
        if (onlyPaid && !how.paid()) continue;
        // The register's link routine may read other records, so the document is sought again
        // before it is used.
        const int32_t document = d4recno(t);
        DocumentPaymentLink link = how.link();
        d4go(t, document);
        // Compared after rounding to grosze: an amount of 0.004 counts as nothing, 0.01 gets a
        // row.
        if (ROUND(link.amountDue, 2) == 0) continue;
        d4tag_select(c, CashBookBinding.tags[1]);
        int appended = AppendCashRowFromLink(&link, true);
        // 1 means the document already has a row: it is passed over and the scan goes on. Any
        // other nonzero result ends the run, and the rows added so far stay and are counted.
        if (appended == 1) continue;
        if (appended != 0) break;
        const std::string note = CashDocumentTitle();
        // KWO is read from the cash book while it stands on the new row, before the register's
        // routine is called.
        const double kwo = f4double(BoundField(&CashBookBinding, "KWO"));
        d4go(t, document);
        if (!how.follow(kwo, note, link.documentDate, cashVat)) break;
        // Purchases carry their amount with a minus in the cash book, so the sign is turned for
        // the settlement: a KWO of -123.00 is written as 123.00 paid. Other kinds keep theirs.
        WriteSettlementPaid(link.kind, link.year, link.recordNumber, link.kind == kSettlementPurchases ? -kwo : kwo);
        ShowRowCount(++count);
      }
      d4unlock(t);
    }
  }
  d4flush(c);
  d4tag_select(c, savedCashTag);
  char text[80];
  std::snprintf(text, sizeof text, EnvFindString(MSGID(kMsgRowsAdded)), count);
  EnvInformation(text);
  return count;
}
