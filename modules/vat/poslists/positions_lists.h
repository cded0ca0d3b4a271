// The positions lists of the registers: every position of the working
// year's purchase documents (Q5ZAKE, "Ewidencja zakupów") or of one sales
// register (Q5SPRE / Q5SPOE, "Ewidencja sprzedaży", "Pomocnicza ewidencja
// sprzedaży") in VAT-date order, with a preview of the pointed position,
// searches, printouts, totals, the deletion of positions whose document is
// gone, filters and charts.  Opened from " Menu " / " Ewidencja " of the
// register browse, whose tables are open; the register is redisplayed
// afterwards.
#pragma once
#include <cstdint>
#include <string>

struct PurchaseListFilter;

// The purchase positions list.  The register's redisplay result.
int PurchasePositionsList();
// The sales positions list of the running sales register.  The browse's
// result; -1 when the list could not be built.
int SalesPositionsList();

// The menu items " Ewidencja " of the registers' " Menu ".
int PurchasePositionsListItem(int parameter);
int SalesPositionsListItem(int parameter);

// The currency basis of the running sales list's last printout (0 PLN at
// KVA, 1 PLN at KKS, 2 the position's currency); 2 outside the list.
int SalesPositionsListCurrencyBasis();
// The running sales list's description of its active filters; empty
// outside the list.
std::string SalesPositionsListFilterStatus();
// Sets or clears the running sales list's mark that makes its record
// filter position each position's document.
void SetSalesPositionsListPrinting(int on);

// ---- what the purchase list's printouts and record test read ------------------------

// The filter record of the running purchase list (null outside it).
PurchaseListFilter* CurrentPurchaseListFilter();
// The record test of the purchase list's relation: the account and, while
// summing or with a contractor criterion, the document positioned for the
// current position; 45 keep, 40 skip, -1 an engine error.
int PositionsListFilterTest(intptr_t filter);
// The currency view's rate of the current purchase position (2 places are
// for the caller): view 0 its KVA, 1 its KKS, 2 one.
double PositionsTabuRate(int view);
// "TAK art.17 ust.1 pkt 7" for 'T', "... pkt 5" for '5', "... pkt 8" for
// '8', else "NIE", padded to 22 characters.
const char* ReverseChargeText(char re3);
