// Operations on the current sales document of the running register
// (SalesBinding) that its hooks, keys and later operations share: the
// checked write of a changed document, the link between a document and the
// one it refers to, the settlement row, and the list of the documents
// chained to a final invoice.
#pragma once

#include "common/cash/settlement.h"

// Records in the document the current one refers to (kind TYM, number NUK)
// this document's number and date, or with `unlink` clears its TYM, NUK and
// DAK.  Only for documents with AKT 0 and TYM above 0 of kinds 1 and 2 (and
// 7) and 9 linked to a pro forma (TYM 6), and of kind 6 linked to kinds 1, 2
// or 9.  The current document, its tag and its record buffer are restored.
// 0, 1 when the referenced document was not found ("Brak dokum.PRO FORMA" /
// "Brak dokum.VAT"), -1 on an engine error.
int LinkReferencedSalesDocument(int unlink);

// Writes the current sales record after its link (LinkReferencedSalesDocument)
// and under the lock of the positions table, once its totals agree with its
// positions (CheckSalesTotalsOrWarn); nothing is written when they differ.
// 0, or -1 when the lock, the check or the write failed.
int WriteSalesDocument();

// The link of the current document to its payments: its settlement key
// (the register's kind, the working year, REC), "PLN" at rates 1, DAW and
// DPL, its number, caption and buyer; no amounts and no direction.
DocumentPaymentLink SalesDocumentLink();
// The settlement row of the current document (Q5ROZL): the amount due and
// the paid amount at the book rate; `mode` 1 forces a row also for a fully
// paid document.  0 or -1.
int UpdateSalesSettlement(int mode);
// The settlement key's kind of the running register: 1 basic, 4 auxiliary.
int SalesSettlementKind();

// Selects the REK tag of the second sales handle and seeks the record
// number: the seek's result (0 found).
int SeekSalesDocumentsLinkedTo(long recordNumber);
// The documents chained to the current final invoice, in a window (before
// 2024 TYM 9 or 6, from 2024 AKT 1, 2 or 3); a key closes it.
void ShowAdvanceInvoicesOfFinal();
