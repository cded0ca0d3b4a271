// Helpers of the rows of the annual returns table (Q5PDRR) that every
// register of them uses: the text of a row's filing purpose and the link
// number of a new row.
#pragma once

// The text of the return's filing purpose: '1' "złożenie", '2' "korekta",
// any other code "" (program code page).
const char* FilingPurposeText(char code);
// The text of a foreign identifier's kind (the TID of an employee, the A02
// of an IFT-1R) as the forms print it, without its list number: '1' "numer
// identyfikacyjny TIN", '2', '3', '4', '8', '9' their texts, any other code
// "" (program code page).
const char* ForeignIdentifierKindText(char kind);

// The link number (REC) of a new row of the annual returns table: one more
// than the highest REC any row holds (deleted rows too), so that a number
// is never given twice, even after the table was packed.  The caller holds
// the lock of the whole table.  1 for an empty table, 0 when it is closed.
long NextAnnualReturnLink();
// For a run that holds the table's lock and adds many rows (a generation):
// the highest REC the table holds, found once by the run, so that
// NextAnnualReturnLink reads no row until AnnualReturnLinksForgotten; the
// run tells AnnualReturnLinkStored of every row it appends.
void AnnualReturnLinksKnown(long highest);
void AnnualReturnLinkStored(long link);
void AnnualReturnLinksForgotten();

// Seeks the amounts row (Q5PDRN, REK) of the current annual return; without
// one the amounts table stands past its end on a blank record: false.
bool PositionReturnAmounts();
// Deletes the amounts row of the return numbered `link` (its REC), when
// there is one; the caller holds the lock of the returns table, and the
// amounts row is locked for the write.  0, or the engine's status.
int DeleteReturnAmounts(long link);
