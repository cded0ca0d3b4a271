// The common part of the VAT returns' payment orders.
#include "modules/tax/returns/vat/vat_tax_order.h"

#include <cstdio>

#include "common/decl/payments/payment_orders.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/dialog/validators.h"
#include "env/text/qstr.h"

namespace {

DbfField* Order(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* Firm(const char* name) { return BoundField(&TaxpayerBinding, name); }

}  // namespace

// Writes through the transfer orders' binding, so the new order has to be the current record there
// before the call.
void FillVatReturnOrder(double amount, const char* symbol, const char* declaration, const char* title) {
  f4assign(Order("DAP"), get_cur_das(0));
  f4assign_double(Order("KWO"), amount);
  FillVatTransferPayee(symbol);
  ChooseTransferParty(0, 1);
  const int account = TaxOptions.vatAccount;
  f4assign_int(Order("TYB"), account);
  // Names the firm's fields of the account, BAN2 and NRR2 for account 2. Eight bytes hold them for
  // 1 to 5, and snprintf cuts a longer number short instead of overrunning.
  char bank[8], number[8];
  std::snprintf(bank, sizeof bank, "BAN%d", account);
  std::snprintf(number, sizeof number, "NRR%d", account);
  // Tested before Firm() below, so a name built from a number out of range is not looked up.
  const bool known = account >= 1 && account <= 5;
  f4assign(Order("BAZ"), known && Firm(bank) ? FldQStr(Firm(bank), kQsTrimRight) : "");
  f4assign(Order("KNZ"), known && Firm(number) ? FldQStr(Firm(number), kQsTrimRight) : "");
  f4assign(Order("DEK"), declaration);
  f4assign(Order("SYP"), symbol);
  f4assign(Order("TY1"), title);
  // f4assign takes a string, so the single option character gets its own terminator.
  char payment[2] = {MainOptions.taxTransferPaymentForm, 0};
  f4assign(Order("ROW"), payment);
}
