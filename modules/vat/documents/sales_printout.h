// The printout of a sales document: the choice of the printout by the
// document's kind (invoice, bill, correction, simplified invoice, receipt,
// sale without invoice, margin invoice) and the sales invoice itself (kinds
// FV, RA/RU, PF, MP, FP, ZP, FZ and the bills without VAT, in Polish or
// English, at net or gross prices), on the page model of print_page.h.
#pragma once

struct DbfTable;

// Prints the current record of the sales table (positioned; the sales
// register's SalesBinding table): `duplicate` 1 marks a duplicate issued on
// `duplicateDate` (CCYYMMDD); `registerKind` 1 the basic register, 2 the
// auxiliary one.  The document is locked while it prints.  1 when an invoice
// or correction printout ran to its end, 0 when nothing or another printout
// was printed, -1 on failure.
int ChooseSalesPrintout(int kind, DbfTable* table, int duplicate, const char* duplicateDate, int registerKind);

// The invoice at `priceMode` (1 net prices, 2 gross prices, 4 the bill
// without VAT at net prices, 5 at gross prices).  1 printed, 0 the print job
// did not start, -1 the document has no positions.
int PrintSalesInvoice(int kind, int priceMode, int registerKind);

// Steps of PrintSalesInvoice, on the page of its pass.
namespace docprint {
struct PrintPage;
}
// The positions from the first of the document, each built in the position
// zone and printed, with the carry-over at page ends, then the footer.
// 0, or -1 on a printing error.
int PrintInvoicePositions(docprint::PrintPage* page, int registerKind);
// The header of a continued page: the title and number and the page number
// on row 22, the column heads below.  0 or -1.
int PrintInvoiceContinuationHeader(docprint::PrintPage* page);
