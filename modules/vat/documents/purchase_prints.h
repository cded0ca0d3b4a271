// The printouts of a purchase document from the purchase register's print
// item: the listing of the purchase valued at the goods' sale prices
// A, B or C ("SPECYFIKACJA DOKUMENTU ZAKUPU WG CEN SPRZEDAŻY") and the
// internal document of an invoice ("DOKUMENT WEWNĘTRZNY nr"; for a
// correction the internal correction of purchase_correction_print.h), both
// on 131 columns with page carry-over.
//
// The document is the current record of the purchase documents table, the
// positions and the goods table of the working year are open.
#pragma once

// The choice " WYBIERZ ": "1. CENA SPRZ. A" to "3. CENA SPRZ. C" and, for
// purchase kinds 1 and 3, "4. WEWNĘTRZNY" in the price basis of the register
// option "Sposób wydruku pozycji faktur i korekt".  0.
int ChoosePurchasePrintout();

// The price basis of the purchase printouts: the register option
// "Sposób wydruku pozycji faktur i korekt" (1 net, 2 gross), and for "3.
// PYTAJ" the choice "1. OD CEN NETTO" / "2. OD CEN BRUTTO", where Esc gives
// the net basis.  1 or 2.
int PurchasePrintBasis();

// The listing at the sale price of `letter` ('A', 'B' or 'C').
void PrintPurchaseAtSalePrices(char letter);

// The internal document at the basis (2 gross, other net).  0, or -1 for a
// document without positions.
int PrintInternalPurchaseDocument(int basis);
