// The cash book Q5KASA.DBF: numbering of cash documents and the posting of
// cash payments back into the documents they pay.
//
// Several stations number cash documents at once, so a number is never
// taken from a form: it is read from the numbering tag while the whole
// table is locked for the append.  The cash book's table is opened by
// OpenCashBookTable (common/tables) into CashBookBinding.
#pragma once
#include <cstdint>

#include "common/cash/settlement.h"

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
// The date a new cash payment proposes: the working date when it lies in
// the working year, else the working year's last day (the working date
// after it) or its first day (before it), so that the row is numbered in
// the working year's series.  CCYYMMDD in a static buffer.
const char* CashDateInWorkingYear();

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
// The same over the rows dated from `firstDay` to `lastDay` (CCYYMMDD, both
// included; null: no bound).
double CashPaidForDocumentBetween(int kind, int year, long recordNumber, const char* firstDay, const char* lastDay);

// After the current cash row was saved, changed or (with the change -KWO,
// just before) deleted: paid = CashPaidForDocument of the row's document +
// change, written into the document by its kind: sales (1) and auxiliary
// sales (4) documents get their paid amount, paid flag and description
// (PostPaymentToSales), purchases (2) theirs (PostPaymentToPurchase), a
// ledger entry (3) its paid flag (PostPaymentToLedger); the settlement row
// of the document gets the paid amount (UpdateSettlementPaid: as it is for
// sales and ledger documents, with its sign turned for purchases).  Other
// kinds change nothing.  The cash book stays on the same record.  0, or -1
// when a step failed (the engine has told).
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

// The paid amount of the current cash row's sales document (kind 1: the
// sales register, kind 4: the auxiliary one), of the row's year, found by
// its identifier REC = the row's REK and changed under its record lock: KZA
// = paid / rate (KKS, 1 when not positive), ZAP 'T' when it covers the
// document's value; the description (when given) replaces OZA or, with
// kPostAppendDescription, is appended to it; under the cash method the VAT
// date follows the payment (SetSalesVatDateOnPayment); for kinds TYV 9 and
// 11 the paid gross is split into net and VAT (SplitPaidSalesGross).  The
// lock and every table opened here are released on every path; a failure
// of the split writes nothing.  0, or -1 when the document cannot be read,
// locked or written.
int PostPaymentToSales(double paid, const char* description, int flags, int kind);
// The same for the purchase document (kind 2): KZA = -paid / rate, ZAP 'T'
// when it covers the value summed from the positions, description, and the
// VAT date of a paid document (SetPurchaseVatDateOnPayment).
int PostPaymentToPurchase(double paid, const char* description, int flags);
// Under the cash method (register option 93): a paid current sales document
// (kind TYV 7: KZA above 0; else ZAP 'T') whose VAT date DAV is empty or
// later than the payment gets the payment date as DAV, it and its positions,
// unless the payment is before the sale date DAW; then "Skorygowano datę
// rozliczenia VAT !".  With kPostOpenSales the positions table is opened
// here.  1 when the date moved, 0 when not, -1 on a failure.
int SetSalesVatDateOnPayment(const char* paymentDate, int flags, int kind);
// Under the cash method or for kind TYV 6: a paid current purchase document
// with an empty DAV gets the later of the payment date and its date of
// receipt DZK, it and its positions (which must be open), and the message.
// 1 when the date was set, 0 when not, -1 on a failure.
int SetPurchaseVatDateOnPayment(const char* paymentDate);
// Writes the VAT date (CCYYMMDD) into every position of the document of
// that identifier in the open positions table of `items` (tag 4: REK), one
// by one under the table's lock, flushed; the lock is released on every
// path.  0, or -1 when the lock, a read or a write failed.
struct TableBinding;
int SetPositionsVatDate(TableBinding* items, long document, const char* date);
// Splits the paid gross amount of the current sales document over its
// positions (open and positioned by the document's REC): each position's
// share of the paid amount (capped at the positions' gross) into WNE and
// WAV by its rate, and the sums into the document's NET and VAT.  A negative
// paid amount changes nothing.  0, or -1 on an engine error.
int SplitPaidSalesGross(double paid);
// The payment description OZA of the current cash row's sales (1, 4) or
// purchase (2) document of the row's year, read under the document's record
// lock; "" for other kinds or when it cannot be read (a result string).
const char* PaymentDescriptionOfDocument();
