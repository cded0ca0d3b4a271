// The printout of a sale without invoice (kind BR): the amounts of its
// positions by VAT rate group in one table.  Polish only.
#pragma once

// 0, or -1 when the document has no positions.
int PrintNonInvoiceSale();
