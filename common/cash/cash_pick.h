// The cash rows that pay one document of the VAT registers, as the cash
// method of the books posts them: a document is posted payment by payment,
// each posting taking one of its rows in the cash book and leaving on it the
// marks of the book entry it made (KSI the book, LKS the entry's number, RKS
// its identifier, DKS its date, KKS the amount posted).
//
// Every routine works on the open cash book (CashBookBinding) and finds the
// document's rows by its settlement key (tag 2: "STR(TYZ,2,0)+STR(ROK,4,0)+
// STR(REK,6,0)").
#pragma once
#include <cstdint>

// A payment row as a posting takes it: its record, the amount as stored
// (KWO, a receipt positive; each poster takes its own sign), its date and,
// once it was posted (DKS holds a date), the entry it made (RKS).
struct CashPayment {
  int32_t row = 0;
  double amount = 0;
  char date[9] = {};
  int32_t entryRecord = 0;
};
// The cash book's current row read into *p.
void ReadCashPayment(CashPayment* p);

// The list "KASA" of the document's live rows; the user picks the row to
// post.  None: "Brak zapisów w kasie." / "Księgowanie nie jest możliwe.".
// 0 with the cash book on the chosen row; 1 when there is none or the list
// was left; -1 on an engine error.
int PickDocumentCashRow(int kind, int year, long record);

// The first live row of the document (in key order) whose KSI is 0: 0 with
// the cash book on it, 1 when there is none, -1 on an engine error.
int FirstUnpostedCashRow(int kind, int year, long record);
// What a batch posting takes of a document: its first row whose KSI is 0,
// read into *payment.  0 when there is one worth something; 1 when there is
// none or its amount is 0 (the document is passed over); -1 on an engine
// error.
int FirstUnpostedPayment(int kind, int year, long record, CashPayment* payment);

// The posting marks written on the cash row of that record number under
// its record lock: KSI = target, LKS, RKS, DKS (CCYYMMDD) and KKS; flushed.
// 0, or -1 when the row cannot be locked or written.
int WriteCashRowPostingMarks(int32_t row, int target, long entryNumber, long entryRecord, const char* entryDate,
                             double amount);

// 1 when a live cash row carries the posting marks of that book entry (KSI
// = target, RKS = entryRecord, DKS = entryDate, found on the tag of the
// entry's year and identifier), else 0; the cash book's position and buffer
// are kept.  A book entry that a row claims is that row's posting, never
// another payment's.
int CashRowClaimsEntry(int target, int32_t entryRecord, const char* entryDate);
