// The filter set of the sales positions list ("Ewidencja sprzedaży" of
// either sales register): its items, the adaptation of the set to the
// printout about to run, its description on printouts and the currency
// helpers of the sales totals and prints.  The set lives in the list's
// record; the pointers to its items are kept here while the list runs, so
// that the totals and prints reach an item directly.
#pragma once

struct DbfField;
struct FilterDefinition;
struct FilterItem;

struct SalesListFilterItems {
  FilterDefinition* set;
  FilterItem *vatFrom, *vatTo, *issueFrom, *issueTo, *prefix, *code, *codeKind, *contractor, *account;
  FilterItem *fv, *mp, *fm, *fz, *zp, *fp, *pf, *fk, *br, *ru, *rk;
  FilterItem *revenue, *delivery, *vatRate, *lumpSum, *structure, *reverseCharge, *currency;
  int listKind;  // of the last SetPositionsListFilterParams: 6 margin register, 7 register sheet
};
// The items of the sales positions list's set (all null while no list runs).
SalesListFilterItems& SalesFilterItems();

// Appends to `text` (of `size` bytes; zero-filled first with `clear`) the
// status text of every active item in definition order; the currency item
// only with `withCurrency`.  Nothing while the set is off.
void CollectFilterStatus(FilterDefinition* set, char* text, int size, int clear, int withCurrency);
// 1 when the currency item is a text item, on, and not "PLN".
int ForeignCurrencyFiltered(const FilterItem* currencyItem);
// 1.0 while a foreign currency is filtered (the amounts stay in it), else
// the rate of the field (1 when not positive).
double FilterCurrencyRate(const FilterItem* currencyItem, DbfField* rateField);
// The filtered currency code ("PLN" when none is filtered).
const char* FilterCurrencyCode(const FilterItem* currencyItem);
// 1 while the item is on (null items are off).
int FilterItemOn(const FilterItem* item);
