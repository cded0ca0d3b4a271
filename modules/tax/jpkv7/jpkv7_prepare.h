// The JPK_V7 register rows of a month and correction, prepared from the VAT
// registers (sales, auxiliary sales, invoices to receipts, purchases), from
// the bad-debt relief table and from the declaration's correction boxes.
//
// The caller has the register tables open and locked (OpenVatRegisterTables),
// the cash book, the bad-debt relief table, the JPK_V7 rows table and the
// returns table (Vat7Returns(), standing on the declaration row) open.  The
// month is the state's jpkMonth while the computation of a return walks its
// months, else its chosenMonth; the correction is its chosenCorrection.
#pragma once

struct Vat7ListState;

// Fills the rows of the month and correction: with the bad-debt flag the
// bad-debt corrections, with the annual flag the annual-correction row,
// else the register rows.  With `write` 0 it only adds the month's register
// into the state's sums (a quarter's declaration needs all three months)
// and writes and deletes nothing.  0, or -1 after a failed append (the user
// was told, and no row of the month, correction and origin is left).
int PrepareJpkV7Rows(Vat7ListState* state, int badDebts, int annualCorrection, int write);
// Deletes every row of the month and correction whose origin (RKO) is
// `origin` and packs the table; the selected tag is kept.  0, or -1 when
// the table could not be locked or written.
int DeleteJpkV7Rows(const Vat7ListState* state, char origin);
// Keeps the three rows that come from declaration boxes in step with the
// current declaration row: code 999999 the remanent tax (K33), 999998 the
// cash-register refund (K34), 999997 the annual correction (K44, K45 from
// the declaration's boxes 44 and 45).  A zero amount deletes the row.  0.
int UpdateDeclarationJpkRow(long code, double amount);
// The row of the current document of the sales register (1) or the
// auxiliary register (2) with the state's per-document sums: 0 written, 1 the
// document number is empty (nothing written), -1 the append failed.
int WriteSalesDocumentJpkRow(Vat7ListState* state, int registerNumber, long runningNumber);
// The row of the current receipt's invoice, as above.
int WriteReceiptInvoiceJpkRow(Vat7ListState* state, long runningNumber);
// Adds the current item of the receipt items into the per-document sales sums.
void AddReceiptItemToVatSums(Vat7ListState* state);
// The cash-book payments of a document of the sales (1) or purchase (2)
// register: mode 0 those dated in the year and month, mode 1 those of the
// year up to the end of the month; purchase payments with their sign turned.
double DocumentPaymentsInMonth(int registerNumber, int year, long sourceRecord, int month, int mode);
