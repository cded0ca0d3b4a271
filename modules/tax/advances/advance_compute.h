// The computation of a month's tax-scale or linear advance from 2022: the
// sums of the partner's earlier months of the year (with the monthly health
// incomes), then the month's revenue, costs, income, reliefs, deductions,
// base, tax and advance due, written into the current record's buffer.
#pragma once

struct AdvanceWorkRecord;
struct DbfField;

// Zeroes every sum of the earlier months, the stock adjustment and the
// health rows; the screen's own members (kind, partner, quarterly, relief,
// health cap, display filter, controls) keep their values.
void ResetPit5WorkRecord(AdvanceWorkRecord* w);
void ResetPit5LWorkRecord(AdvanceWorkRecord* w);

// The sums of months 1 to month-1 of the partner's records (the health rows
// of those months among them), the current record read again at the end.
// Month 1 only clears the sums.  0, or -1 when a month's record could not
// be reached or the current record could not be read again.
int SumPit5PreviousMonths(AdvanceWorkRecord* w, int month, int stockTaking);
int SumPit5LPreviousMonths(AdvanceWorkRecord* w, int month, int stockTaking);

// The health rows of months 1 to `months` from the partner's records of the
// open advance table (the health steps of the sums above), the stock
// adjustment by the open stock-taking table when `stockTaking`.  0, or -1
// when a month's record could not be reached.
int SumHealthRows(AdvanceWorkRecord* w, long partnerCode, int months, bool stockTaking);

// The month's computation on the current record (holding the month's
// entries), after the sums of the earlier months.
void ComputePit5Advance(AdvanceWorkRecord* w);
void ComputePit5LAdvance(AdvanceWorkRecord* w);
// The one of the work record's kind.
void ComputeAdvance(AdvanceWorkRecord* w);

// The stock at the end of the month less the opening stock-taking value
// (tax option 28 and the quarterly rules), from the open stock-taking table
// of the working year; 0 when it is not open or the closing record is
// missing.
double AdvanceStockDifference(AdvanceWorkRecord* w, int month, int quarterFlag);

// Recomputes the month totals of the working year's ledger under its lock
// ("Brak pozycji w księdze !" when the ledger holds no entries).  0.
int RecomputeLedgerTotalsForAdvance();

// Writes the value into the field only when the field holds 0.
void KeepSharePercent(double value, DbfField* field);
