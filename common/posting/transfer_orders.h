// Transfer orders written from VAT documents into the yearly table Q5PLEW
// through the payment-order window (EnterTransferOrder): a purchase paid by
// an ordinary or a split-payment order, and the fillers that put a contractor, a purchase's seller or a
// sales document's buyer into the order (the records module fills its own
// orders with the contractor fillers).  Every filler works on the record
// buffer of the open transfer-orders table and on the current records of
// the document table (PurchasesBinding or SalesBinding) and the taxpayer
// table, which the window opened.
#pragma once

// " Przelew " of the purchase register on the current purchase document:
// the order of the amount still due, then, when asked, the amount added to
// the paid amount KZA.  0, or -1 when nothing was saved.
int PurchaseTransferOrder();

// The fill routine of purchases handed to the window.
int FillTransferFromPurchase();

// The payee from the purchase's seller: his card of the contractors file
// when the document's code KDO is there, else the document's own data.
void FillPayeeForPurchase();
void FillPayeeFromPurchase();
// The payer from the sales document's buyer, likewise by KNA.
void FillPayerForSale();
void FillPayerFromSale();
// The payee or the payer from the current contractor record (Q5KHNT).
void FillTransferPayeeFromContractor();
void FillTransferPayerFromContractor();
