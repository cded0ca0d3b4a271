// The VAT RR invoice printout: the invoice the firm issues for a purchase
// from a flat-rate farmer (purchase kind 5), on a page of 50 rows of 131
// columns: the farmer as seller, the firm as buyer, the positions with VAT,
// the totals by rate, the amount in words, the farmer's statement and, for a
// document with a promotion fund, the buyer's statement about the fund's
// contribution.  Amounts are printed as stored.
//
// The document is the current record of the purchase documents table; the
// positions table and the contractors' folder are reached as the register
// has them.
#pragma once

// priceMode 2 prints at gross prices, any other value at net prices.  0
// (also after printing, or when the taxpayer's table or the print job could
// not be opened), -1 after " Brak pozycji !" for a document without
// positions.
int PrintVatRrInvoice(int priceMode);
