// Paid purchases into the cash book (see purchase_cash.h).
#include "modules/vat/totals/purchase/purchase_cash.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/cash_browse.h"
#include "common/cash/cash_entry.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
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
#include "env/text/qstr.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_payments.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/totals/paid_to_cash.h"

namespace {

constexpr int kBankAccount = 1;


// Gives 0 for no browse, an empty one or a table past its end. Record numbers start at 1, so 0 can
// stand for "none".
int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

// The kind of cash row the payment form gives: "1. GOTÓWKA" and "6.
// ZAPŁACONO GOTÓWKĄ" a KP for an amount of 0 or more and a KW below,
// any other form a bank statement entry.
char CashKindOfPayment(double amount) {
  int form = PaymentFormIndex(PurchaseDoc(kPdPLA));
  if (form == 1 || form == 6) return amount >= 0 ? static_cast<char>(kCashReceipt) : static_cast<char>(kCashPayment);
  return kCashStatement;
}

// The cash date: DPL, or DZK when DPL is blank.
void CashDateOf(char* date) {
  // The field has no terminator of its own; the target needs room for 9 characters.
  std::memcpy(date, f4ptr(PurchaseDoc(PdBlank(kPdDPL) ? kPdDZK : kPdDPL)), 8);
  date[8] = 0;
}


}  // namespace

DocumentPaymentLink PurchaseCashLink() {
  const double gross = PurchaseDocumentGross(nullptr);
  // The gross is negated before the direction is chosen, because CashKindOfPayment goes by the
  // sign. Paid in cash, a gross of 123.00 becomes -123.00 and a KW, a correction of -50.00 becomes
  // 50.00 and a KP.
  DocumentPaymentLink link = PurchaseDocumentLink(-gross);
  link.direction = CashKindOfPayment(link.amountDue);
  link.bankAccount = link.direction == kCashStatement ? kBankAccount : 0;
  CashDateOf(link.documentDate);
  std::snprintf(link.extraText, sizeof link.extraText, "%s", PdText(kPdOZA).c_str());
  return link;
}

// The zeros mean that no change is added to the paid amount and no posting flag is set. The
// message appears only when both the row and the document succeeded.
int AddCashRecordFromLink(const DocumentPaymentLink* link, int inform) {
  int rc = AppendCashRowForDocument(PurchaseTable(), link, 0, 0);
  if (rc == 0 && inform) EnvInformation(MSGID(20074));  // "Dopisano do kasy."
  return rc;
}

int PurchaseToCashBook(int automatic) {
  DbfTable* t = PurchaseTable();
  if (!t) return 0;
  // An automatic call comes for the record just saved and takes the table's own position; a call
  // by key needs a document pointed at in the browse.
  const int32_t rec = automatic ? d4recno(t) : Pointed();
  if (rec < 1) return 0;
  DocumentPaymentLink link = PurchaseCashLink();
  if (automatic) return link.amountDue != 0 ? (AddCashRecordFromLink(&link, 1), 0) : 0;
  CashBookBrowse(&link, 1, 0);
  // The register is put back on the document after the cash book was shown, provided the record
  // number still lies within the table.
  if (rec <= d4reccount(t)) d4go(t, rec);
  RedrawPurchaseBrowse(rec);
  return 0;
}

int AddPaidPurchasesToCashBook() {
  PaidDocumentsToCash how{};
  how.documents = PurchaseTable();
  how.paid = [] { return PdChar(kPdZAP) == 'T'; };
  how.link = PurchaseCashLink;
  // Called with the register on the document whose row was just appended. The new note goes after
  // the existing text, parted by one blank, so nothing entered earlier is lost.
  how.follow = [](double kwo, const std::string& note, const char* date, bool cashVat) {
    DbfTable* t = PurchaseTable();
    const int32_t document = d4recno(t);
    std::string oza = PdText(kPdOZA);
    if (!oza.empty()) oza += ' ';
    oza += note;
    PdSetText(kPdOZA, oza.c_str());
    // The minus undoes the sign of the link and the division turns the book amount back into the
    // document's currency: KWO -430.00 at a rate of 4.30 gives 100.00.
    PdSetNumber(kPdKZA, ROUND(-kwo / PurchaseBookRate(), 2));
    PdSetChar(kPdZAP, 'T');
    bool positions = true;
    if (cashVat) {
      PdSetText(kPdDAV, date);
      positions = SetPositionsVatDate(&PurchaseItemsBinding, PdInt(kPdREC), date) == 0;
    }
    set_pass_inf(1, PurchaseDoc(kPdINF));
    // The flush is tried only after a good write. A failure in the positions is reported last, so
    // the document itself is written even then.
    return d4write(t, document) == 0 && d4flush(t) == 0 && positions;
  };
  // The positions table must be open, since under the cash method the routine above redates the
  // positions.
  if (!PurchaseItemsBinding.table) return 0;
  AddCashRowsForPaidDocuments(how);
  return RedrawPurchaseBrowse(0);
}
