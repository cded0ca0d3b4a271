// The window "SPRZEDAŻ BEZRACHUNKOWA" of the sale without invoice (kind 5)
// in the running sales register, over the register's documents table.
#pragma once

enum NonInvoiceMode : int { kNonInvoiceAdd, kNonInvoiceChange, kNonInvoiceView };

// Add: the new document appended with its defaults, its window read; F2
// stamps and writes it (WriteNewSalesDocumentRecord, then
// AfterSalesDocumentAdded), Esc deletes it.  Change: the pointed document
// (an empty register refuses) locked and read in the window; F2 stamps it,
// runs BeforeSalesDocumentRewrite, writes it and runs
// AfterSalesDocumentRewrite, Esc leaves it as stored.  Both redraw the
// browse and return 0.  View: the pointed document shown read only until a
// key; that key is returned (F2 lets the preview go on), nothing redrawn.
int NonInvoiceSaleWindow(int mode);
