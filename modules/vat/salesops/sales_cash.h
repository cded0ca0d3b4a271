// The cash book seen from the sales registers: the payment of the pointed
// document (" Płatność ", Ctrl+K), the row a paid document gets at once
// after its save, and the rows of every paid document of the list that has
// none (Alt+F5).
//
// Every cash-book row is numbered while the whole cash book is locked for
// its append (AppendNumberedCashEntry), so two stations never give one KP
// number twice.  The routines work on the current document of the running
// register (SalesBinding).
#pragma once

#include "common/cash/settlement.h"

// " Płatność " and Ctrl+K: SalesToCashBook(0, KZA, 0), then the browse is
// redrawn on the document.  0.
int SalesCashBookCommand(int ignored);

// The cash-book entry of the pointed document.  Direct mode appends the
// row at once (`amount`, or the document's value when 0; "Dopisano do
// kasy.") unless its amount is 0; otherwise the cash book opens on the
// document with its new rows proposed from the link (`amount` then is what
// was paid).  `advanceSum` makes the row a sum of advances.  0, or -1 when
// a bank payment has no bank code 1 to 6 outside the direct mode ("Brak
// kodu banku.") or a table failed.
int SalesToCashBook(int direct, double amount, int advanceSum);

// Appends the cash-book row the link describes (its direction, account
// type, date, amount, number, title, buyer and settlement key), numbered
// under the cash book's lock, and brings the document up to it: its paid
// amount from all its rows, its paid mark, the description OZA = the new
// row's note "*KP <number> <date>" and its settlement row; with `inform`
// "Dopisano do kasy." follows.  0, or -1 when the cash book cannot be opened
// or the row cannot be appended (nothing is written then).
int AppendSalesCashEntry(const DocumentPaymentLink* link, int inform);
// The same row appended, the document's paid amount then the sum of its
// rows plus `change` (PLN) and its description passed with `flags` of
// PostCashPaymentToDocument; nothing told.  0 or -1.
int AppendSalesCashRow(const DocumentPaymentLink* link, double change, int flags);

// Alt+F5: after its questions, a cash-book row for every document of the
// list (from the first, the register's filter applied) that is paid (or any,
// when the paid mark is not to be checked), is worth something and has no
// row yet; each such document becomes fully paid.  The count is shown and
// the browse redrawn from the top.  0.
int AddCashDocumentsForPaidSales();
