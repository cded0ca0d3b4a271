// The price arithmetic of a goods item: the purchase price net and gross,
// the sale prices A, B and C net and gross with their margins, and the
// stock values that follow from the quantity; the field routines of the
// goods entry window, the window "USTALENIE CEN SPRZEDAŻY", and the passes
// over the list " Przecena " (markdown) and " Przelicz " (recalculation).
// Everything works on the current record of the goods table (GoodsBinding).
//
// The warehouse options decide: rounding of sale prices to grosze (33),
// prices from the purchase price and the margin (14), the marker on a
// changed price A (29).
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"

struct EntryField;

namespace goods {

// The three sale prices.
enum PriceLetter : int { kPriceA, kPriceB, kPriceC };

// ROUND to 2 places when prices are rounded to grosze, else to 4.
double RoundSalePrice(double value);
// The percentage a goods VAT kind sets: kind 1 the basic rate, 2 reduced
// rate 1, 8 reduced rate 2, 9 the farmers' refund rate, 12 the taxi rate
// (main options), every other kind 0.
double GoodsRateOfKind(int kind);

// Values from the quantity (a negative stock counts as 0): purchase,
// and sale A, B, C.
void UpdatePurchaseValues();
void UpdateSaleValues(PriceLetter letter);
void UpdateAllValues();

// The sale price of a letter from the purchase price net and a margin in
// per cent; the net price is the base when TRC is 'T', else the gross one.
void PriceFromMargin(PriceLetter letter, double margin);
void ApplyMarginA(double margin);
void ApplyMarginB(double margin);
void ApplyMarginC(double margin);
// The three stored margins applied in the order A, B, C.
void ApplyStoredMargins();

// Field routines of the entry window (validators: 0 accepts, -1 refuses a
// negative amount).  The sale price routines carry their letter in the
// entry field's call value where they are key routines.
int ValidPurchaseNet(EntryField* field);
int ValidPurchaseGross(EntryField* field);
int ValidSaleNetA(EntryField* field);
int ValidSaleGrossA(EntryField* field);
int ValidSaleNetB(EntryField* field);
int ValidSaleGrossB(EntryField* field);
int ValidSaleNetC(EntryField* field);
int ValidSaleGrossC(EntryField* field);
int QuantityChanged(EntryField* field);
int PurchaseVatKindChanged(EntryField* field);
int SaleVatKindChanged(EntryField* field);
// The sale prices after the sale rate changed (SaleVatKindChanged without
// the redraw).
void SalePricesAfterRateChange();
// Key routine of the margin fields: F7 "Przelicz" applies the typed margin
// of the letter given as the call value and confirms the field and the two
// after it.
int PriceFieldRecalcKey(EntryField* field, char* buffer, long letter);
// Key routine of the purchase price net: F7 "Przelicz" applies the three
// stored margins to the typed price.
int PurchasePriceRecalcKey(EntryField* field, char* buffer, long value);

// The window "USTALENIE CEN SPRZEDAŻY" over the current record: 0 when
// saved with F2, -1 when left.  The caller writes the record.
int SetSalePrices();

// Markdown rates in per cent (negative rates raise nothing: 1 + rate/100).
struct MarkdownRates {
  double a, b, c;
};
// The markdown of every record of the list as the filter shows it, under
// the lock of the table; margins follow the new net prices when asked.
// 0, or -1 when a record could not be written (those before it keep their
// new prices).
int MarkDownGoods(ScanFilterRoutine filter, intptr_t value, MarkdownRates rates, bool marginsFollow);
// The recalculation of every record of the list: rates from the kinds,
// gross (or net) prices from the base ones and all values; 0 or -1.
int RecalcGoods(ScanFilterRoutine filter, intptr_t value);

// Menu items " Przecena " and " Przelicz " of the register (over the
// current browse): the questions, the pass, the redraw.
int GoodsMarkdownItem(int parameter);
int RecalcGoodsItem(int parameter);

// Runs `apply` on every record of the table that the filter shows, in the
// table's order, under the lock of the whole table, writing each record:
// 0, -1 after the first failed write, 2 when the lock was not had.
int ForEachListed(DbfTable* table, ScanFilterRoutine filter, intptr_t value, void (*apply)());

}  // namespace goods
