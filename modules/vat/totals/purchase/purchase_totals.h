// "Sumy rejestru zakupów", " Suma " of the purchase positions list: every
// position the list's filter lets through summed into six blocks (the
// register by VAT rate, the taxed purchases by the sales they serve, the
// structure of the trade-goods purchases, the corrections by the sales
// they serve, the non-taxed corrections and the purchases outside VAT) at
// the rate of the chosen currency basis, shown on one page of 78 columns by
// 120 rows and printed from the preview with F2.
//
// PrintPurchaseRegisterTotals is declared with the list's other calls in
// modules/vat/poslists/register_totals.h.
#pragma once

struct TableScan;
namespace docprint {
struct PrintPage;
}

// The 149 amounts of one run, by the block, row and column of the page
// cell they fill.
struct PurchaseTotals {
  // Block R: [rate row][0 inwestyc., 1 pozostałe][netto, VAT, brutto]; the
  // rows podstawowa, obniżona, s.obniżona, zwrot RR, zerowa, zwolniona,
  // nieopodatkowane, bez odliczeń, korekty (-), korekty (+).
  double registerRows[10][2][3];
  // Blocks S and C: [0 inwestycyjne, 1 nieruchomości, 2 pozostałe][TYS 1-4
  // at 0-3][netto, VAT, brutto].
  double bySales[3][4][3];
  double correctionsBySales[3][4][3];
  // Block G: [rate row][0 brutto, 1 of it on bills], then its own total;
  // the rows podstawowa, obniżona, super obniżona, zwrot RR, zerowa,
  // zwolniona.
  double goods[6][2];
  double goodsTotal;
  // Block N: inwestycyjne, pozostałe (brutto); block X: zakupy, korekty.
  double untaxedCorrections[2];
  double outsideVat[2];
};
static_assert(sizeof(PurchaseTotals) == 149 * sizeof(double), "the totals are the page's 149 amounts");

// Sets every amount to 0.
void ClearPurchaseTotals(PurchaseTotals* totals);
// Adds the current purchase position (PurchaseItemsBinding) at the rate of
// the basis (0 KVA, 1 KKS, 2 one).
void AccumulatePurchasePosition(PurchaseTotals* totals, int basis);
// Sums the positions of the scan (the purchase list's view, its order and
// record filter) into `totals` with the positions and the documents tables
// locked whole for the time.  check 1 asks at a position whose document is
// missing whether to go on.  0 summed (also when no position passes), 1
// stopped by the user, 2 when a table could not be locked (the user was
// told; nothing is summed), -1 when the scan does not start.
int SumFilteredPurchasePositions(TableScan* scan, PurchaseTotals* totals, int check, int basis);

// The amounts into the page (the template of 78 x 120 loaded) by the cell
// map of the working year: from 2024 the "w tym na rachunki" lines of the
// trade-goods block are blanked and get no amount.
void FillPurchaseTotalsPage(const PurchaseTotals& totals, int year, docprint::PrintPage* page);
