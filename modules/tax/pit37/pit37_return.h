// A PIT-37 return's rows: the new return prepared with its defaults and
// appended with its amounts row, the attachment totals taken over into it,
// the e-filing status reset, and the removal of a return with its amounts
// row and its attachment rows.
#pragma once

#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/pit37/pit37_variants.h"

// The status fields of the PIT-37 returns for SyncReturnFilingStatus.
extern const FilingStatusParams kPit37FilingStatus;
// The current return loses its e-filing status (A08, A09, A10 'N', H06
// blank, N49 0), written at once.  The result of the write.
int ResetPit37FilingStatus();

// The amounts row of the current return made current (ReturnAmountsBinding
// sought by the return's REC); without one its buffer is blank.  True when
// found.
bool PositionPit37Amounts();

// The number a new return takes: one above the highest REC of the returns
// table (deleted rows included) and the highest REK of the amounts table,
// so that no amounts or attachment rows left by a removed return belong to
// it.  The caller holds the returns table's lock.
long NextPit37ReturnNumber();

// A new return of the current person (the current row of the owners table,
// PartnersBinding) for the working year by the rules of the variant:
// purpose, correction kind, identifiers, tax office (H01, B03), name and
// address, the PIT/D and account marks, the relief flags and the currency;
// a correction when the person already has a return of the year, carrying
// its KRS number, 1.5 % amount, purpose, consent and telephone (not before
// 2018).  Both rows are appended (the caller holds the returns table's
// lock) and stay current.  0, -1 when a table is not open or an append
// failed (nothing is left appended then).
int NewPit37Return(Pit37Rules rules);
int NewPit37ReturnV30();
int NewPit37ReturnV29();
int NewPit37ReturnV28();
int NewPit37ReturnYears2018To2020();
int NewPit37ReturnBefore2018();

// The totals and counts of the current return's PIT/O and PIT/D rows taken
// into the return (boxes of parts B and C of PIT/O, the interest relief and
// the housing deductions of PIT/D, K05 and K02), computed by the rules
// after each one, and both rows written and flushed.  The attachment table
// is locked meanwhile.  0, -1 when the attachment table could not be
// locked (nothing is taken over or written then).
int TakeOverPit37Attachments(Pit37Rules rules);
int TakeOverPit37Attachments();
int TakeOverPit37AttachmentsV29();
int TakeOverPit37AttachmentsV28();
int TakeOverPit37AttachmentsYears2018To2020();
int TakeOverPit37AttachmentsBefore2018();

// Removes the current return's attachment rows (with their detail rows)
// and its amounts row, then marks the return deleted.  False, with nothing
// removed, when the attachment rows could not be removed (a lock refused).
bool DeletePit37Return();
// Removes the amounts row of the current return (its REK the return's REC).
void DeletePit37Amounts();
