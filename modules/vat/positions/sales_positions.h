// The positions of a sales document (Q5SPRE of the basic register, Q5SPOE
// of the auxiliary one; REK = the document's REC): their browse under the
// document with the entry form (full, with the goods data, or the value
// form for accounting offices), the stock movements of goods positions, the
// GTU mark of a position (F8) and the discount over the whole document
// (" Rabat ").  The arithmetic of a position is in sales_position_form.h.
//
// The document is the current record of the sales documents table
// (SalesBinding) and its positions table is SalesItemsBinding, as the sales
// register opened them; the caller has the document locked or freshly
// appended, and sums the positions into the header afterwards
// (SumSalesPositions, sales_sums.h).
#pragma once

// Price mode of the positions (the document's TRY).
enum SalesPriceMode : int { kSalesNetPrices = 1, kSalesGrossPrices = 2 };

// Runs the positions browse of the current document.  With
// `takeDefaultDiscount` new positions start with the document's discount
// UPU; `documentKind` is its TYV; read only shows " Zakończ " alone;
// `titleKind` is the register (1 basic, 2 auxiliary), whose rules the
// positions follow and whose caption the browse shows.  -1 on failure, 1
// when positions were added, changed or deleted, else 0.
int SalesPositionsBrowse(int takeDefaultDiscount, int documentKind, int priceMode, int readOnly, int titleKind);

// The VAT rates of a buyer country of OSS sales, from the countries table
// (Q5KRAJ, opened for the call unless open): the number of its rates above
// 0 among the basic, the two reduced and the super-reduced one; and the
// rate of a kind (1 basic, 2 reduced 1, 3 reduced 2, 4 super-reduced, any
// other 0).  A country missing from the table: "Nie znaleziono kraju %s."
// and 0.
int CountryVatRateCount(const char* country);
double CountryVatRate(const char* country, int kind);
