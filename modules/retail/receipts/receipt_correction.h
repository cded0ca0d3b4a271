// The per-rate summary correction of a receipt added with "VAT from the
// rates' totals" (OP "TAK"): the VAT of each rate computed once from the
// rate's total (net in net mode, gross in gross mode) and the difference
// to the lines' own rounded VAT kept in one line "KOREKTA PODSUMOWANIA"
// (ODC 'T') per rate, so that the sums of all lines, and with them the
// receipt's NET, VAT and BRU, are the per-rate computation.  Works on the
// current receipt's record buffer and its lines.
#pragma once

// One slot per VAT kind 1..13.
struct RateCorrectionSlot {
  double lineNet = 0, lineVat = 0, lineGross = 0, rate = 0;
  double net = 0, vat = 0, gross = 0;
  double netDifference = 0, vatDifference = 0, grossDifference = 0;
};
extern RateCorrectionSlot RateCorrectionTable[14];

// Whether the kind carries a rate and is corrected (1, 2, 8, 9, 12).
bool CorrectedVatKind(int kind);
// Locks the items table whole, sums the lines by rate, writes, updates or
// deletes the correction lines; 0, -1 on an engine failure, or the lock's
// non-zero status when the table cannot be locked (nothing corrected).
int CorrectReceiptSummary();
// Clears the table and sums the receipt's lines (correction lines left
// out) into it: 0 or -1.
int SumReceiptByRate();
// Creates or updates the correction line of one kind from the table.
int WriteCorrectionLine(int kind);
// Deletes the receipt's correction lines of one kind.
int DeleteCorrectionLines(int kind);
// The gross sum of the current receipt's lines a fiscal printer receives
// (every line but the correction lines): 0 or -1.
int SumPrintedReceiptLines(double* gross);
