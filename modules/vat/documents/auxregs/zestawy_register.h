// The register of sales summaries (" Zestawy "): one summary document of a
// kind (1 invoice, 2 bill, 3 invoice to receipts) per record of the year's
// Q5SPZE table, with its number, date, buyer's NIP and the amounts of the
// VAT rate groups, without positions.  The browse adds (automatic or typed
// numbers, the number given or checked again under the table's append
// lock), modifies, renumbers, deletes, searches, filters, prints a
// tabulogram and the one-page summary "Podsumowanie zestawienia sprzedaży".
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"
#include "env/screen/browse/filters.h"

struct DbfField;

// The register of the working year over the opened summaries table: -1
// when the definitions or the browse cannot be made, else the browse's
// result.
int ZestawyBrowse();

// The totals of the current record from its groups: NRA, VRA and BRA
// (zero-rated and exempt amounts count in the net and gross totals).
void ZestawTotals();
// The VAT (rounded to 2 decimals) and the gross of a rate group (0 basic,
// 1 first reduced, 2 second reduced, 3 refund) from its net and rate.
void ZestawGroupFromNet(int group);

// The sums of the summary printout over the records that pass the filter.
struct ZestawySums {
  double npo, vpo, bpo, np1, vp1, bp1, nzk, nze, nzw, np2, vp2, bp2, np3, vp3, bp3;
  double net, vat, gross;
};
// Sums the records of the relation (the browse's, through its filter), the
// table locked while it sums; 0, or -1 on a table error or a refused lock.
int SumZestawy(TableScan* relation, ZestawySums* sums);
// " Suma ": the filter window, then the summary page in the preview (F2
// prints it); the filter offered for removal afterwards.
int ZestawySummaryPrintout(FilterDefinition* filters);
// The filter's description on prints: "Faktury VAT", "/", "Rachunki
// uproszczone", " od:" and " do:" with their dates; empty with no filter.
const char* ZestawyFilterDescription(FilterDefinition* filters);
