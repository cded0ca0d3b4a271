// The status of a ledger entry (normal, cost correction, cancelled), its
// deletion and the cash documents written for paid entries, all on the
// current entry of the ledger browse.
#pragma once

// F7: normal <-> cost correction.  0.
int ToggleCostCorrection();
// " Anuluj " and " Przywróć " (menu actions).  0.
int CancelLedgerEntry(int parameter);
int RestoreLedgerEntry(int parameter);
// The status written into the locked current entry, its month marked stale
// and its links kept; 0, or -1.
int SetLedgerEntryStatus(char status);

// Alt+F9 after its question: locks the entry, clears its links, deletes its
// cash rows and marks it deleted; a refusal anywhere deletes nothing.  0,
// or -1.
int DeleteCurrentLedgerEntry();
// The deletion itself on the locked current entry; 0 or -1.
int DeleteLedgerEntry();

// Alt+F5: a cash document for every entry of the browse's view that is
// paid (or, when the user says so, every one) and has none; the number of
// rows written, or -1 when the cash book cannot be opened.
int AddLedgerCashDocuments();
