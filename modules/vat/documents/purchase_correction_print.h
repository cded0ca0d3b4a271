// The internal correction of a purchase correction document (kind 3):
// "FAKTURA KORYGUJĄCA wewnętrzna nr", each position with its values before
// the correction and a "KOREKTA" line with the correction amounts, the
// correction totals by VAT rate, and the net, VAT and gross change in
// figures and in words.  Positions that do not fit on a page continue on
// the next one after a form feed, the continuation header and the carried
// sums.
//
// The document is the current record of the purchase documents table; its
// positions are in the positions table of the working year.
#pragma once

// basis 2 prints at gross prices, any other value at net prices.  0, or -1
// after " Brak pozycji !" for a document without positions.
int PrintInternalPurchaseCorrection(int basis);
