// A document's rows appended to the cash book Q5KASA.DBF from its payment
// link: the cash book's numbering and the document's paid amount
// (common/cash_book.h) over the settlement key and the link's row
// (common/settlement.h).
//
// Texts are in the program code page.
#pragma once

struct DocumentPaymentLink;

// Appends the cash-book row of a document: KP for direction '1', KW for
// '2', a bank statement entry for '3', dated documentDate, with the cash
// register code of the register options (LoadRegisterOptions must have run)
// and the next number of its register, kind, account type and year, taken
// under the table's file lock at the moment of the append.  The amount is
// what the document still owes after its rows already in the cash book (the
// whole amountDue for a document without rows); when nothing is owed, no
// row is written.  Then the paid amount is recomputed from all the
// document's rows and written into the document and its settlement row
// (PostCashPaymentToDocument, common/cash_book.h; the ledger is used as the
// caller left it open and positioned, or opened here when it is closed),
// and "Dopisano do kasy." is shown.  The cash book is opened here and
// closed when it was not open before.  0; -1 when a table cannot be opened
// or the row cannot be written (the user has been told).
int AppendCashEntryForDocument(const DocumentPaymentLink* link);
// Appends the link's row (FillCashRowFromLink, numbered by
// AppendNumberedCashEntry) to the open cash book.  With `once` the row is
// refused when the link's document (its kind, year and record number)
// already has a live row, which is looked up under the cash book's lock,
// so that two stations adding rows at once never give a document two.  A
// pending change of the cash book's current row is written first.  The
// cash book stands on the new row.  0 appended, 1 refused, -1 on a failure.
int AppendCashRowFromLink(const DocumentPaymentLink* link, bool once);
