// The register of every receipt item of the working year (" Ewidencja "
// of the receipt register), in date order: its search, filters by date,
// receipt prefix, goods code, contractor, ledger account and VAT code, the
// deletion of items whose receipt is gone, the item column report, the
// sums by VAT code of receipts and invoices, and the goods turnover.
#pragma once

#include "common/vat/kind_sums.h"

// The register over the open receipt, item and invoice tables: -1 when it
// cannot be built, else 0 after Esc.
int ReceiptItemRegister();

// The sums of the register's page rows: the receipts without an invoice
// (paragon, group 0) and with one (faktura, group 1) by VAT code.
struct ItemRegisterTotals {
  KindSums group[2];
  double totalNet = 0, totalVat = 0, totalGross = 0, quantity = 0;
};
extern const KindSumTable kItemRegisterKindSums;
// One item of the receipt whose invoice type is `invoiceType` added.
void AddItemToTotals(ItemRegisterTotals* totals, long invoiceType, int kind, double net, double vat, double gross,
                     double quantity);
