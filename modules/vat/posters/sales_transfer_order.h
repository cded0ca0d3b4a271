// " Przelew " of the sales registers: a transfer order of the pointed
// sales document's amount to the firm, paid by the buyer, written through
// the payment-order window.
#pragma once

// On the current sales document (SalesBinding): refused for a receipt,
// asked for first.  0 when an order was saved, else -1.
int IssueSalesTransferOrder();
// The window's fill routine of the sales document.
int FillSalesTransferOrder();
