// The simplified entry of a sales document by VAT rate (register option 24
// "Tylko suma stawek VAT", for accounting offices): instead of positions the
// user types one row per VAT rate (net, VAT, gross, or for a correction the
// changes of net and VAT, with the row's account and its type of revenue or
// lump-sum rate).  Closing the window makes the sums of the rows the
// document's totals; saving the document writes one position per row with
// an amount.  The rows live in one module-wide state for the document being
// entered.
#pragma once

// Clears every row and the totals (a new document).
void ClearRateRows();

// The sales register's hand-over of the totals to the document header (the
// split-payment question and the copy of the sums), run after the window
// closes with the totals in PositionSums slots 0-4; null runs none.
void SetRateSumsHandOver(void (*handOver)());

// Key routine of the document fields that lead to the rate entry: the help
// line names F4 / F5 ("Poz.Netto", "Poz.Brutto" by register option 128;
// "F4,F5" "Poz.Brutto" for a margin document); F4 opens the window with
// net rows, F5 (and a margin document) with gross rows.  After the window:
// the totals in PositionSums, the hand-over, the document's TRY 1 or 2, and
// Enter (13) is returned; any other key is returned unchanged.  A key below
// 1 reads one.
int RateSumsKey(int documentKind, int key);

// Appends one position per VAT kind whose amounts are not all 0 to the
// current (written) document of kind `documentKind`.  0, or -1 when an
// append failed (the positions written before it stay).
int WriteRateSumPositions(int documentKind);
