// A PIT-28 return's rows from 2022: the e-filing status of the list, the
// new return prepared from the partner card and the lump-sum settlement,
// the monthly amounts taken over from the settlement, the attachment totals
// taken into the return, and the removal of a return with its rows.
#pragma once

#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/pit28/pit28_variants.h"

// The status fields of the PIT-28 returns for SyncReturnFilingStatus: the
// list of variant 26 keeps the marks of a return without a register row,
// that of variant 25 clears them.
extern const FilingStatusParams kPit28FilingStatusV26, kPit28FilingStatusV25;
// The current return loses its e-filing status (N49 0, A13-A15 'N', I01
// blank), written at once.
int ClearPit28FilingStatus();

// The amounts row of the current return made current (sought by the
// return's REC); without one its buffer is blank.  True when found.
bool PositionPit28Amounts();

// A new return of the current partner (PartnersBinding) for the working
// year by the rules of the variant: the carry-over of the first return of
// the partner and year (KRS, 1.5 %, purpose, consent, information, bank
// data; "PLN" without one), the office, names and address, the purpose
// (a correction when the partner already has a return), and from the
// lump-sum menu (`fromLumpSumMenu`) the relief flags, the monthly amounts
// and the revenue by category from the settlement (the PIT-0 relief and the
// private-rental split applied).  REC is one above the highest REC of the
// table.  Both rows are appended (the caller holds the returns table's
// lock) and stay current; the return is computed.  0, -1 when a table is
// not open or an append failed (nothing left appended).
int NewPit28Return(const Pit28Variant& variant, bool fromLumpSumMenu, char kind = kPit28Form);
// Variant 24 (2021): the books are the partner's lump-sum advance rows of
// the year (monthly, or quarterly with the card's POK); the business on
// the partner's own account (the shares of 100) by rate, the farm
// products and the private rental at the partner's share, then the
// PIT-28/B rows of the partnership shares and the attachment pass.
int NewPit28ReturnV24();
// The attachment pass of variant 24: TakeOverPit28Attachments, the
// taxpayer's own art. 17 revenue kept apart from the partnerships'.
int ApplyPit28AttachmentsV24();
// The attachment pass of the working years 2018 to 2020 (the year's
// variant): PIT-28/A (2018), PIT-28/B, PIT/O, PIT/D, PIT/WZR (2020); the
// counts are the rows found, 0 without any.
// Variants 21 to 23 (2018 to 2020; `kind` '1' PIT-28, '7' PIT-28S of
// 2018): the months into boxes 126-138, the own business (2019, 2020) by
// rate, in 2018 a PIT-28/A row of it, the PIT-28/B rows of the partnership
// shares and the attachment pass; the return is computed before it is
// stored.
int NewPit28ReturnV23(char kind);
int ApplyPit28AttachmentsV23();
// The pass before 2018 (variants 17 to 20): PIT-28/A, PIT-28/B, PIT/O and
// PIT/D, no PIT/WZR; the farm products from 2016.
// Variants 17 to 20 (up to 2017): nothing carried over, the months, the
// PIT-28/A row of the own business (of the farm products from 2016), the
// PIT-28/B rows and the pass; before 2015 the paid box is the months' total.
int NewPit28ReturnV20();
int ApplyPit28AttachmentsV20();

// The monthly lump sums (N17-N27, N29; quarterly N19, N22, N25, N29), the
// losses (O46), the social (O47) and health (N O84) contributions and the
// lump sum paid (N14) of the partner's settlement rows; with `ask` each
// value that would change is asked for first (Esc keeps the old one).
void TakeOverPit28Advances(const Pit28Variant& variant, bool ask, char kind = kPit28Form);

// The PIT-28/B, PIT/O, PIT/D (and in variant 25 PIT/WZR) totals and counts
// of the current return's attachment rows taken into the return, computed
// after each, and both rows written and flushed.  The attachment table is
// locked meanwhile.  0, -1 when the lock was refused (nothing changed).
int TakeOverPit28Attachments(const Pit28Variant& variant);

// The list's delete veto: variant 26 and 25 alike refuse a return whose
// receipt was fetched and ask before a sent one; the attachment rows go
// first (when they cannot, the return stays), then the amounts row and the
// register row of a file not sent.  0 allows the deletion.
int Pit28DeleteGuard();

// A new return left with Esc: its attachment rows, its amounts row and the
// return itself removed.  False when the attachment rows could not be
// removed (the return then stays).
bool DeleteNewPit28Return();
