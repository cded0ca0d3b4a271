// The small operations of the purchase register on the pointed document:
// the exchange-rate difference of a foreign-currency purchase with its
// posting ("RÓŻNICA KURSOWA", Ctrl+R), the kind of acquisition (Ctrl+T),
// the VAT date (Ctrl+V), a payment (Ctrl+P), the swap between an ordinary
// and a small taxpayer's invoice (Ctrl+X), and the register's searches and
// " Suma ".  Each ends by redrawing the browse on the document.
#pragma once

int PurchaseExchangeRateDifference();
int UpdateAcquisitionType();
int UpdatePurchaseVatDate();
int PurchasePaymentEntry();
int SwapPurchaseInvoiceKind();

// The searches of " Szukaj " and " Suma " by the item's parameter: 0 the
// sums of the filtered documents, 1 date, 2 seller in order, 3 number in
// order, 4 pattern in the seller's name, 5 pattern in the number, 6 pattern
// in the NIP.  0, or -1 on an engine error.
int PurchaseSearch(int kind);

