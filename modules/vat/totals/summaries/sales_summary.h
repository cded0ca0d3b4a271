// "Podsumowanie sprzedaży": " Suma " of the sales registers (register 1
// the basic one, 2 the auxiliary one).  The documents the register's
// browse lets through its filters are summed by kind (count, net, VAT,
// gross, paid, and their split into the ledger columns or the lump-sum
// rates of the document's positions), the corrections apart, on one page
// whose layout follows the register, the posting book and the working
// year; the page opens in the preview and F2 prints it.
//
// Both run with the register's document and positions tables locked whole
// by the caller, over the running register (SalesBinding and
// SalesItemsBinding).  0 when they ended normally (also after Esc in the
// basis question, after "Błąd dokumentów !", or when the page could not be
// allocated); -1 when summing a document's positions failed or the user
// stopped at a document whose header disagrees with its positions.
#pragma once

// From the working year 2024.  Nothing is written to any table.
int SalesSummary(int registerKind);
// Before 2024, with the boxes of pro forma invoices, invoices to receipts
// and (register 2) advance invoices.  In register 1 a document to a
// receipt (SDR 3) that settles no advance invoices (AKT neither 1 nor 3)
// is rewritten first: an invoice (1 or 7) becomes an invoice to a receipt
// (9), and the document gets SDR 1.
int SalesSummaryBefore2024(int registerKind);
