// What the purchase positions list's filter window shares with the totals,
// printouts and charts of the list (the window itself, the description of
// its criteria and their reset are declared with the list's calls in
// modules/vat/poslists/register_totals.h).
#pragma once

struct PurchaseListFilter;

// True when any active criterion of the filter is on.
bool PurchaseFilterAnyActive(const PurchaseListFilter& filter);
// The filtered currency of the active criteria, or null when the currency
// criterion is off or names PLN.
const char* PurchaseFilterForeignCurrency(const PurchaseListFilter* filter);
