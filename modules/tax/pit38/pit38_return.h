// A PIT-38 return: its computation, a new return prepared for the partner,
// a new return given up, the PIT/ZG amounts taken over and the e-filing
// state cleared.  The return is the current record of AnnualReturnsBinding
// (TYP 'b'), its amounts row that of ReturnAmountsBinding (REK = REC).
#pragma once

struct FilingStatusParams;
// The e-filing state of the PIT-38 returns: A01 exported, A02 sent, A03
// receipt, H01 the reference number.
extern const FilingStatusParams kPit38FilingStatus;

// Recomputes the current return in its record buffer (nothing written).
void ComputePit38();
// Appends a new return of the partner (PartnersBinding current) with its
// amounts row and makes it current: the office, the names and the address
// from the partner card, the rates 19, "PLN", a correction when the partner
// has a return of the year already (its 1.5 % data and information carried
// over).  0, -1 when nothing was appended.
int NewPit38Return();
// Removes the current return (a new one given up) with its attachment rows
// and its amounts row; false when it stays (its attachment rows could not
// be removed).
bool DeleteNewPit38Return();
// The PIT/ZG rows' revenue and tax paid abroad of the current return summed
// into O27 to O30 and counted into K01, the return computed and written.
// 0, -1 when the attachment rows could not be locked.
int TakeOverPit38Attachments();
// The current return loses its e-filing state.  0 when written.
int ClearPit38FilingStatus();
// Seeks the amounts row of the current return; false when it has none.
bool PositionPit38Amounts();
