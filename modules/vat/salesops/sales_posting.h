// Posting of sales documents of both sales registers into the revenue and
// expense ledger or, for a firm taxed by the lump sum, into the lump-sum
// revenue register (register option 15), by the accrual method or, from
// working year 2025 with "Rozliczać PIT / ryczałt metodą kasową?", by the
// cash method: one document, or every unposted document from the pointed
// one.  The entry is written by the posting engine; this unit decides what
// may be posted, with which amounts, dates and marks, and writes the outcome
// back into the document and, by the cash method, into the cash-book row
// that was posted.
//
// By the accrual method a posted document keeps its entry's number (LPO),
// identifier (REK), date (DZA) and the book (TRK), and a later posting
// re-posts that entry.  By the cash method the document keeps only TRK and
// each payment row carries its own entry (KSI, LKS, RKS, DKS, KKS), its
// share of the document being the payment's share of the document's value,
// both in złoty.
#pragma once

// " Księguj ": posts the pointed document; `afterSave` 1 right after the
// document was saved (the empty-list test is skipped).  The browse is
// redrawn on the document.  0 when the posting ended in order (written or
// not), -1 when a table failed or the document could not be written after
// its entry was ("Błąd księgowania!", with the entry that was written).
int PostSalesDocument(int afterSave);

// Alt+G and Alt+F2 while the register's main menu stands on " Księguj ":
// after the question, every unposted document from the pointed one on, in
// the list's order and filter, each with a line in the window
// "KSIĘGOWANIE".  0.
int PostSalesBatch(int key);
