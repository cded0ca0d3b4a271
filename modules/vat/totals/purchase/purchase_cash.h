// Paid purchases into the cash book: Alt+F5 of the purchase register adds
// a cash-book row for every listed paid document that has none yet, Ctrl+K
// and " Płatność " open the cash book on the pointed document with its row
// proposed, and a document saved as paid gets its row at once when the
// register option asks for it.
//
// A purchase gives minus its gross at the book rate: a KW ('2', a KP '1'
// for a negative gross) for the payment forms "1. GOTÓWKA" and "6.
// ZAPŁACONO GOTÓWKĄ", a bank statement entry ('3', account type 1)
// otherwise, dated DPL (DZK when DPL is blank).  Every row is numbered
// while the whole cash book is locked for its append, so two stations never
// give one number twice.  The routines work on the current document of the
// running purchase register (PurchasesBinding) with its positions open.
#pragma once

struct DocumentPaymentLink;

// The pointed document's link of its cash row (direction, account type 1
// of a bank entry, amount, date, caption, seller, payment note).
DocumentPaymentLink PurchaseCashLink();

// automatic 0: the cash book opened on the pointed document with the row
// proposed from its link, then the register redrawn on the document;
// automatic 1: the row appended at once ("Dopisano do kasy.") unless the
// amount is 0.  0.
int PurchaseToCashBook(int automatic);

// Writes the link's row into the cash book (numbered under its lock) and
// brings the document up to its rows: KZA, the paid mark, the row's note
// as the description and the settlement row; with `inform` "Dopisano do
// kasy." follows.  0, or -1 when nothing was written.
int AddCashRecordFromLink(const DocumentPaymentLink* link, int inform);

// Alt+F5: after its questions, a row for every document of the register's
// list (its order and filter) that is worth something, paid (unless the
// check is declined) and has no row yet; each becomes paid, and under the
// cash method its VAT date and its positions' become the cash date.  The
// count is shown and the register redrawn.  The redraw's result.
int AddPaidPurchasesToCashBook();
