// Actions of the sales register's keys on the pointed document: F7 the
// paid mark from what was paid, F8 the mark "czy podatnik VAT?", F4 the
// move of a document to the other sales register, and the read-only
// window "ODBIORCA" of the preview.
#pragma once

// F7: ZAP 'T' when the document is worth 0 or its paid amount covers it,
// else 'N'; a change is written and told.  0.
int RecomputeSalesPaidMark();
// F8: with the online NIP checks RE3 'T' when the NIP names an active VAT
// payer, else 'N'; without them RE3 toggles.  Written; a change is told.
// 0.
int ChangeSalesVatPayerMark();
// F4: the question of the move (only register 1's kinds 1, 3 and 7 without
// advance marks, register 2's kinds 9 and 3), the move, the source
// document deleted from the list.  0.
int TransferSalesDocumentKey();
// The recipient row of the current document (recipients table, kind = the
// register, REK = the document's REC) in the read-only window "ODBIORCA":
// the key that closed it, or 0 when the document has no recipient row.
int ShowSalesRecipient();
