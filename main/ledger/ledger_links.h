// The links between a ledger entry and the books it was posted from: the
// source document (sales, purchases, vouchers, salaries, contracts), which
// carries the entry's identifier, number and date, and the cash row whose
// payment was posted into the ledger (RKS, LKS, DKS).  They are kept true
// when an entry changes, is renumbered, cancelled, restored or deleted.
//
// All of them work on the ledger's current record (LedgerBinding).
#pragma once

// Writes the entry's number and date into its source document and into the
// cash row posted to it.  With `locking` the source table is opened, locked
// and closed here; without it the tables of sources 1, 2 and 9 are already
// open and locked by the caller (the renumbering).  0, or -1.
int PropagateLedgerEntry(int locking);

// Removes the entry's links from its source document and the cash book
// before the entry is deleted.  0, or -1: the deletion is refused.
int ClearLedgerSourceLinks();

// The tables of sources 1, 2 and 9, opened and locked for a whole
// renumbering (OpenRegistersForRenumbering) and unlocked and closed after it.
// 0, or -1 after closing what was opened.
int OpenRegistersForRenumbering();
void CloseRegistersForRenumbering();
