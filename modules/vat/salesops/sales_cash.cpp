// The cash-book rows of sales documents (see sales_cash.h).
#include "modules/vat/salesops/sales_cash.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/cash_browse.h"
#include "common/cash/cash_entry.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/paid_to_cash.h"

namespace {

constexpr unsigned kMsgNoBankCode = 119;        // "Brak kodu banku."
constexpr unsigned kMsgAddedToCash = 20074;     // "Dopisano do kasy."

int Year() { return MainOptions.workingYear; }
// Anything but 2, including the 0 given while no register runs, counts as register 1.
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }

// Gives 0 unless a browse is current and not empty and the sales table stands on a real record.
// SalesToCashBook therefore does nothing outside a browse.
int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

// Text longer than the buffer is cut to size - 1 characters and still terminated.
void CopyText(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

// The kind of cash document the payment form gives: "1. GOTÓWKA" and "6.
// ZAPŁACONO GOTÓWKĄ" a KP (a KW for a negative amount), any other form a
// bank statement entry.
char CashKindOfPayment(double amount) {
  int form = PaymentFormIndex(SalesDoc(kSdPLA));
  // A zero amount counts as a receipt; -50.00 paid in cash becomes a payment.
  if (form == 1 || form == 6) return amount >= 0 ? static_cast<char>(kCashReceipt) : static_cast<char>(kCashPayment);
  return kCashStatement;
}

// The document's date of payment as its cash row takes it: DPL, or DAW
// when DPL is empty.
void PaymentDateOf(char* date) {
  // The field's bytes carry no terminator of their own, so the caller's buffer needs nine bytes.
  // When both dates are empty the result is eight blanks.
  std::memcpy(date, f4ptr(SalesDoc(kSdDPL)), 8);
  if (SdBlank(kSdDPL)) std::memcpy(date, f4ptr(SalesDoc(kSdDAW)), 8);
  date[8] = 0;
}

// The pointed document's link for its cash row: direction, account type,
// PLN amount, date and the payment description.
DocumentPaymentLink CashLink(char direction, int account, double amountPln, const char* date) {
  DocumentPaymentLink link = SalesDocumentLink();
  link.direction = direction;
  // The account is kept only for a bank statement entry; callers may pass any number for the other
  // directions.
  link.bankAccount = direction == kCashStatement ? account : 0;
  link.amountDue = ROUND(amountPln, 2);
  std::memcpy(link.documentDate, date, 8);
  CopyText(link.extraText, sizeof link.extraText, SdText(kSdOZA));
  return link;
}


}  // namespace

int AppendSalesCashEntry(const DocumentPaymentLink* link, int inform) {
  int rc = AppendSalesCashRow(link, 0, 0);
  // The message appears only after a successful append; an error code goes back to the caller
  // without it.
  if (rc == 0 && inform) EnvInformation(MSGID(kMsgAddedToCash));
  return rc;
}

int AppendSalesCashRow(const DocumentPaymentLink* link, double change, int flags) {
  return AppendCashRowForDocument(SalesTable(), link, change, flags);
}

// With direct set a row is appended at once, and a nonzero amount replaces the document's gross.
// Otherwise the cash window opens with the gross as due and the amount as paid. Both are in
// document currency: gross 100.00, amount 40.00 and rate 4.25 give 170.00 due when direct, else
// 425.00 due and 170.00 paid.
int SalesToCashBook(int direct, double amount, int advanceSum) {
  DbfTable* t = SalesTable();
  if (!t || !Pointed()) return 0;
  const double rate = SalesBookRate();
  const int kind = SdInt(kSdTYV);
  // Matters only for the cash window; the direct append does not look at it.
  const bool readOnly = (Register() == 2 && (kind == kSaleFP || kind == kSaleZP || kind == kSaleFZ) &&
                         SdInt(kSdTYM) > 0) ||
                        (kind == kSalePF && SdInt(kSdAKT) == 2);
  double value = SalesDocumentGross(nullptr);
  double paidPln = 0;
  if (direct) {
    if (amount != 0) value = amount;
  } else {
    paidPln = ROUND(amount * rate, 2);
  }
  const double linkAmount = ROUND(value * rate, 2);
  // For a sum of advances the direction is fixed, so the payment form is not consulted.
  char direction = advanceSum ? static_cast<char>(kCashAdvances) : CashKindOfPayment(linkAmount);
  int account = 0;
  if (direction == kCashStatement) {
    account = SdInt(kSdTYB);
    // Accounts run from 1 to 6. With the window the user is told and the call ends with -1; the
    // direct path shows no message and falls back to account 1.
    if (account < 1 || account > 6) {
      if (!direct) {
        Uwaga(MSGID(kMsgNoBankCode));
        return -1;
      }
      account = 1;
    }
  }
  char date[9];
  PaymentDateOf(date);
  // A direct row with its own amount is dated by DAW even when DPL is filled.
  if (direct && amount != 0) std::memcpy(date, f4ptr(SalesDoc(kSdDAW)), 8);
  DocumentPaymentLink link = CashLink(direction, account, linkAmount, date);
  link.amountPaid = paidPln;
  if (advanceSum) {
    std::string title = std::string(SalesDocumentCaption(Register())) + " suma zaliczek";
    CopyText(link.title, sizeof link.title, title);
  }
  // An amount that rounds to 0.00 adds no row and still gives 0.
  if (direct) return link.amountDue != 0 ? AppendSalesCashEntry(&link, 1) : 0;
  // The record number is taken before the window opens and range-checked before returning to it,
  // so the caller finds the sales table on the same document.
  int32_t rec = d4recno(t);
  CashBookBrowse(&link, 1, readOnly ? 1 : 0);
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return 0;
}

int SalesCashBookCommand(int) {
  int32_t rec = Pointed();
  if (!rec) return 0;
  // The result is dropped, so the list is redrawn on the same record even when the bank code was
  // missing.
  SalesToCashBook(0, SdNumber(kSdKZA), 0);
  return RedrawSalesBrowse(rec);
}

// The walk over the documents is done by AddCashRowsForPaidDocuments; the three callbacks work on
// the sales table's current record.
int AddCashDocumentsForPaidSales() {
  PaidDocumentsToCash how{};
  how.documents = SalesTable();
  how.paid = [] { return SdChar(kSdZAP) == 'T'; };
  how.link = [] {
    const double amount = ROUND(SalesDocumentGross(nullptr) * SalesBookRate(), 2);
    int account = SdInt(kSdTYB);
    // The fallback is silent here, as on the direct path of SalesToCashBook.
    if (account < 1 || account > 6) account = 1;
    char date[9];
    PaymentDateOf(date);
    DocumentPaymentLink link = CashLink(CashKindOfPayment(amount), account, amount, date);
    link.kind = SalesSettlementKind();
    link.year = Year();
    link.recordNumber = SdInt(kSdREC);
    return link;
  };
  how.follow = [](double kwo, const std::string& note, const char* date, bool cashVat) {
    DbfTable* t = SalesTable();
    std::string oza = SdText(kSdOZA);
    if (!oza.empty()) oza += ' ';
    oza += note;
    SdSetText(kSdOZA, oza.c_str());
    // Turns the PLN sum back into document currency: 425.00 at rate 4.25 stores 100.00.
    SdSetNumber(kSdKZA, ROUND(kwo / SalesBookRate(), 2));
    SdSetChar(kSdZAP, 'T');
    bool written = true;
    if (cashVat) {
      SdSetText(kSdDAV, date);
      DbfTable* items = SalesItemsBinding.table;
      // DAV is set before the positions are synchronised under their table's lock, which is
      // released even if that step fails.
      written = items && set_lock(items, -1) == 0;
      if (written) {
        written = SyncSalesPositions() == 0;
        d4unlock(items);
      }
    }
    set_pass_inf(1, SalesDoc(kSdINF));
    // The document is written and flushed first and the positions' outcome tested last, so a
    // failed lock or synchronisation does not hold back the document's own write but still makes
    // the callback report false.
    return d4write(t, d4recno(t)) == 0 && d4flush(t) == 0 && written;
  };
  if (!SalesItemsBinding.table) return 0;
  // A negative result ends the call here only when there is no browse; with one, the list is
  // redrawn from the first record in either case.
  if (AddCashRowsForPaidDocuments(how) < 0 && !CurrentBrowse()) return 0;
  return RedrawSalesBrowse(0);
}
