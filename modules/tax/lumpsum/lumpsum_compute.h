// The lump-sum tax of a month from 2022: the month's revenue from the
// revenue register's month totals shared by the partner's percentage, the
// other revenue and the private rental, the PIT-0 exemption, the rental
// limits, the deductions from revenue rate by rate and the tax of every
// rate, computed into the settlement row in the record buffer; a partner
// who settles quarterly gets the quarter's tax on its last month.  And the
// split of the business rental at its limit over the partner's rows.
#pragma once

struct LumpSumWindowContext;

// Sums the partner's rows before `month` into the context (the quarter's
// two earlier months as well for a quarterly partner's quarter-end month),
// and fills an empty UDZ, IUD or UNP of the current row from the month
// before.  The current row stays current with its buffer.  0, -1 when the
// rows cannot be walked.
int AccumulateEarlierMonths(LumpSumWindowContext* context, int month);

// The register's revenue of the month into the row: the register's month
// totals recomputed first under the register's lock (a register without
// entries says "Brak pozycji w ewidencji ryczałtu."), then EHA ... EWZ, ERA
// from the totals record of the month; PNA emptied.  1, or 0 when the
// register or its totals record of the month cannot be read.
int LoadRegisterRevenueOfMonth(LumpSumWindowContext* context, int month);

// Recomputes the current row in the record buffer from its entered values
// and the context's accumulations (the partners row of the partner
// current); nothing is written.
void ComputeLumpSumMonth(LumpSumWindowContext* context);

// Splits the business rental (SNA + BNA) of the partner's rows at tax
// option 34 in month order: SR2 / BR2 the part within the limit, SNW / BNW
// the part above it, ER2 / ENW and IR2 / INW grossed up by the shares.  A
// row without rental keeps what it holds.  The table is locked for the walk
// (a wait given up changes nothing).  0.
int SplitRentalAtLimit(long partner);
