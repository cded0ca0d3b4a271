// The simplified invoice and the receipt of a sales document: a narrow page
// of 107 columns with the gross values of the positions, and for the
// simplified invoice the buyer's NIP and the VAT by rate.  Polish only.
#pragma once

// `simplified` 1 the simplified invoice, 0 the receipt.  0, or -1 when the
// document has no positions.
int PrintSimplifiedInvoice(int simplified);
