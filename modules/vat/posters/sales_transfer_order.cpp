// The sales registers' transfer order (see sales_transfer_order.h).
#include "modules/vat/posters/sales_transfer_order.h"

#include <string>

#include "common/cash/settlement.h"
#include "common/decl/payments/payment_orders.h"
#include "common/fields.h"
#include "common/posting/transfer_orders.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

constexpr unsigned kMsgIssueTransfer = 20058;  // "Czy wystawić przelew ?"

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }

// The title's word of the document kind.
const char* TitleWord(int kind) {
  switch (kind) {
    case kSaleFV: case kSaleFK: case kSaleMP: case kSaleFM: case kSaleFP: return "fakt.";
    case kSaleRA: case kSaleRK: return "rach.";
    case kSalePF: return "fakt.proforma";
    default: return "";
  }
}

}  // namespace

// Runs as the callback IssueSalesTransferOrder hands to EnterTransferOrder, writing straight into
// the order's bound fields. The kind comes back through SalesDocumentGross, so that call has to
// precede the receipt test; a receipt returns 0 with no field assigned.
int FillSalesTransferOrder() {
  int kind = 0;
  const double gross = SalesDocumentGross(&kind);
  if (kind == kSaleBR) return 0;
  // f4ptr gives the raw field bytes, so exactly eight are copied into a string that supplies the
  // terminating zero.
  f4assign(O("DAP"), std::string(f4ptr(SalesDoc(kSdDPL)), 8).c_str());
  // Rounded after the multiplication: a gross of 100.00 at a rate of 4.2567 gives 425.67.
  f4assign_double(O("KWO"), ROUND(SalesVatRate() * gross, 2));
  ChooseFirmAccountAsPayee();
  FillPayerForSale();
  f4assign(O("SYP"), "SPRZED");
  // A date stored as 20240305 on invoice 12/2024 yields "fakt. 12/2024 z 05-03-2024"; a blank date
  // leaves nothing after the "z".
  const std::string date = SdBlank(kSdDAW) ? std::string() : DateFmtQStr(f4ptr(SalesDoc(kSdDAW)), "DD-MM-CCYY");
  // A kind without a title word starts with the number.
  WrapOverTwoFields(Trim(PrintfQStr("%s %s z %s", TitleWord(kind), SalesDocumentNumberText().c_str(), date.c_str())),
                    O("TY1"), O("TY2"));
  // Any setting other than 'W' falls back to "P".
  f4assign(O("ROW"), MainOptions.transferPaymentForm == 'W' ? "W" : "P");
  RefreshTransferChoiceTexts();
  return 0;
}

int IssueSalesTransferOrder() {
  // Tested before the question, so a receipt gives -1 without a prompt, the same result as Esc.
  if (SdInt(kSdTYV) == kSaleBR) return -1;
  if (Pytanie(MSGID(kMsgIssueTransfer)) == kKeyEsc) return -1;
  double amount = -1;
  return EnterTransferOrder(kOrderOrdinary, FillSalesTransferOrder, &amount, 1);
}
