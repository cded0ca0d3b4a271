// The sums of the turnover lists of the VAT registers: per contractor over
// documents, per goods item and per service over positions.  Every sum
// goes into a work copy of its card table (contractors, goods of the
// working year, services) that the list then shows; the card tables
// themselves are only read, so a list on one station never changes what
// another station's list or card file shows.
//
// Amounts of a document or position in a foreign currency are converted
// by the currency view (currency_views.h: 0 the VAT rate KVA, 1 the book
// rate KKS, other no conversion) of the record's own rates, each amount
// converted once and rounded to grosze.
#pragma once
#include "common/tables/special.h"

struct DbfTable;
struct TableScan;

// The amounts a document adds to its contractor: net, VAT and gross.
struct TurnoverAmounts {
  double net = 0, vat = 0, gross = 0;
};

// The current document of `documents` (a sales table when `sales`, else
// the purchases table) in the view: sales kinds 1, 2, 5, 7, 8, 9 their NET,
// VAT, BRU, corrections 3 and 4 KRN, KRV and KRN + KRV; purchase kinds 1,
// 2, 5, 6 NET, VAT, BRU, corrections 3 and 4 KRN, KRV and KRN + KRV + KVO;
// any other kind (a pro forma among them) nothing.
TurnoverAmounts DocumentTurnover(DbfTable* documents, int sales, int view);

// The current position (sales positions when `sales`, else the purchase
// positions of PurchaseItemsBinding) as it adds to its goods item or
// service: quantity, net and gross.  `counted` is false for a position
// that adds nothing (a kind that does not count, or a pro forma while
// `proForma` is 0).
struct PositionTurnover {
  bool counted = false;
  double quantity = 0, net = 0, gross = 0;
};
PositionTurnover GoodsPositionTurnover(DbfTable* positions, int sales, int view, int proForma);
PositionTurnover ServicePositionTurnover(DbfTable* positions, int sales, int view, int proForma);

// The work copies of the cards are CopyContractorsToWorkTable,
// CopyGoodsToWorkTable and CopyServicesToWorkTable (common/tables/special.h).

// The passes over the caller's relation (its filter decides which records
// count) into the work copy.  A document whose contractor code is not in
// the work copy shows "Brak kontrahenta w kartotece !" with the code (not
// for a blank code) and is skipped; so is a goods position whose code is
// not in the goods copy (" Brak towaru w spisie ! "), a service position
// quietly.  0, or -1 when a move or a write failed.
int SumContractorTurnover(TableScan* relation, int sales, int view);
int SumGoodsTurnover(TableScan* relation, int sales, int view, int proForma);
int SumServicesTurnover(TableScan* relation, int sales, int view, int proForma);
