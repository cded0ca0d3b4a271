// The payments of a sales document recorded from the sales registers: a
// payment entered on the document itself (Ctrl+P), a cash receipt written
// into the cash book (" KP "), and the cash payment offered right after a
// cash sale is saved.  They work on the current document of the running
// register (SalesBinding) with its positions table open.
#pragma once

// What is still to be paid on the current document in PLN: (amount due -
// KZA) at the book rate (KKS, 1 when not positive), rounded to grosze.
double SalesRemainingPln();

// Ctrl+P: after the refusals of the advance and pro forma documents the
// window "Wprowadź kwotę płatności" (the remaining amount, the amount paid
// now in PLN, the payment date, the description); F2 adds the amount at the
// book rate to KZA, stores the description, sets the paid mark and moves the
// VAT date of the cash method (an advance invoice spreads the payment over
// its positions instead).  The browse is redrawn on the document.
int EditSalesPayment(int registerKind);

// " KP ": the receipt date, the remaining amount and the amount received;
// an amount above 0 updates the settlement row and appends the cash row
// (AddSalesCashEntry).  The browse is redrawn on the document.
int SalesCashReceipt(int ignored);

// After a cash sale is saved (option "Zapłacone dokumenty automatycznie
// dopisywać do kasy?" 'T', payment form "GOTÓWKA..." or "ZAPŁACONO
// GOTÓWKĄ...", kinds 1 to 4 and 7 to 9): the paid amount in PLN offered for
// the cash book.  1 when a cash row was added, else 0.
int AskSalesCashPayment();

// Appends the cash row of the current document (a KP for an amount above
// 0, else a KW) dated `date` (CCYYMMDD), numbered under the cash book's
// lock, brings the document's paid amount up to its cash rows and prints the
// row's cash voucher.  0, or -1 when no row was added or the print failed.
int AddSalesCashEntry(const char* date, double amount);

// Ctrl+E and " Wezwanie ": the payment demand of the pointed document
// (PaymentDemand); the browse is redrawn on it.
int SalesPaymentDemand(int ignored);
