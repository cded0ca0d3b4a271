// What the positions lists call of the VAT register totals and summaries:
// the filter windows of the lists, the description of a filter on the
// printouts, the reset of the filters, the register totals, the register
// printouts and account structures built from the filtered positions, and
// the charts.  Each works on the list that is running (its browse on top of
// the browse stack) and the filter record it was given.
#pragma once

struct DbfTable;
struct FilterDefinition;
struct FilterItem;
struct PurchaseListFilter;

// ---- the purchase positions list ---------------------------------------------------

// The filter window "FILTRY" of the list: clears `accepted`, shows and edits
// the criteria; "Zapamiętaj" (F2) sets accepted, copies the edit values to
// the active ones and sets noFilter when no criterion is on.  0.
int PurchaseTotalsFilterWindow(PurchaseListFilter* filter);
// Appends to `text` (at least 228 bytes) the one-line description of the
// active criteria; nothing while noFilter is set.  withCurrency 0 leaves
// the currency criterion out.
void FilterSummaryText(const PurchaseListFilter* filter, char* text, int withCurrency);
// Unless noFilter is set asks "Czy usunąć filtry ?" and on any answer but
// Esc switches every criterion off; then shows the filter state on the list.
void ResetRegisterFilters(PurchaseListFilter* filter);
// "Sumy rejestru zakupów" of the filtered positions; check 1 stops at a
// position whose document is missing.
void PrintPurchaseRegisterTotals(int check);
// The purchase VAT register (the first layout) of the filtered positions,
// built and printed; 0 or -1.
int BuildPurchaseRegisterSheet();
// The account structure of the filtered positions (the caller holds the
// positions table locked); 0 or -1.
int BuildPurchaseAccountStructure();
// The monthly chart of the filtered positions of the table (purchases 0,
// sales 1).
void ShowRegisterChart(DbfTable* positions, int sales);

// ---- the sales positions list --------------------------------------------------------

// Defines the filter set of the sales positions list into `filters` (its
// items buffer of `bytes`); the set starts off.
void DefinePositionsListFilters(FilterDefinition* filters, FilterItem* items, int bytes);
// Enables the filters of the list kind (6 margin register, 7 register
// summary, any other the general list) and opens the filter window; the
// outcome is left in the set (stored set when confirmed).
void SetPositionsListFilterParams(FilterDefinition* filters, int listKind);
// " Suma " of the list: the totals page of the filtered positions, shown
// and printed on F2; check 1 asks at a position without its document.  0
// when the page was built, -1 when nothing was summed (a table could not
// be locked or the user stopped).
int PrintSalesRegisterTotalsBefore2024(int check);
int PrintSalesRegisterTotals(int check);
int PrintSalesVatRegister();
int BuildSalesAccountStructure();
int PrintMarginRegister();
int PrintSalesRegisterSheet();
