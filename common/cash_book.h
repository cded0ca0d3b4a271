// The cash book Q5KASA.DBF: numbering of cash documents and the posting of
// cash payments back into the documents they pay.
//
// Several stations number cash documents at once, so a number is never
// taken from a form: it is read from the numbering tag while the whole
// table is locked for the append.  The cash book's table is opened by
// OpenCashBookTable (common/tables) into CashBookBinding.
#pragma once
#include <cstdint>

// Entry types of the cash book (TYP).
enum : char {
  kCashReceipt = '1',    // "WPŁATA GOTÓWKI" (KP)
  kCashPayment = '2',    // "WYPŁATA GOTÓWKI" (KW)
  kCashStatement = '3',  // "WYCIĄG" (bank statement entry)
  kCashAdvances = '4',   // "SUMA ZALICZEK"
};

// Flags of PostCashPaymentToDocument: which document tables it opens and
// closes itself (without them the caller has the document's table open and
// positioned), and whether a description is appended to the document's.
enum : int {
  kPostOpenSales = 1,
  kPostOpenPurchases = 2,
  kPostAppendDescription = 4,
  kPostOpenLedger = 8,
};

// Appends the record prepared in the open cash book's buffer (every field
// but NUM filled) as a new row: under the table's file lock `fill` (when
// given) completes the buffer and may refuse the row by answering non-zero;
// then NUM becomes the highest number of the row's register code (PRE),
// type (TYP), account type (TYK) and year of DAT, plus one.  The row is then
// the current record; its number is stored in `number` when given.  0; -1
// when the row was not appended (refused or failed), or a lock status when
// the user gave up waiting.
typedef int (*CashRowFillRoutine)();
int AppendNumberedCashEntry(long* number, CashRowFillRoutine fill);

// What a document still owes, as a new payment of it proposes: for a
// positive amount due the larger of (due - paid) and 0, for a negative one
// the smaller of (due - paid) and 0, for 0 nothing.
double AmountStillDue(double due, double paid);

// The sum of KWO of all cash rows of the document (tag 2 of the open cash
// book, key SettlementKey); 0 for record number 0 or a closed cash book.
// The cash book's position, tag and record buffer are kept.
double CashPaidForDocument(int kind, int year, long recordNumber);

// After the current cash row was saved, changed or (with the change -KWO,
// just before) deleted: paid = CashPaidForDocument of the row's document +
// change, written into the document by its kind: a ledger entry (3) gets its
// paid flag (PostPaymentToLedger); the settlement row of the document gets
// the paid amount (UpdateSettlementPaid: as it is for sales and ledger
// documents, with its sign turned for purchases).  The cash book stays on
// the same record.  0, or -1 when a step failed (the engine has told).
int PostCashPaymentToDocument(double change, const char* description, int flags);
// The paid flag ZAP of the ledger entry of the current cash row (the entry
// whose identifier REC is the row's REK): 'T' when
// AmountFullyPaid(balance, paid), the balance being (PSP + POP) - (ZAK + UBO
// + WYN + INN), else 'N'; written under the entry's record lock.  With
// kPostOpenLedger the ledger of the row's year is opened and closed here,
// else the open ledger is used.  0; -1 when the ledger cannot be opened or
// the entry read, locked or written.
int PostPaymentToLedger(double paid, int flags);
// The settlement row of the current cash row's document: ZAP = paid, ROL
// 'R' when AmountFullyPaid(KWO, ZAP), else 'N'; written under the table's
// lock.  0, also when the document has no settlement row; -1 when the table
// cannot be opened or written.
int UpdateSettlementPaid(double paid);
