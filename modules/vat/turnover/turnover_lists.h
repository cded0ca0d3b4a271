// The turnover lists of the VAT registers: turnover per contractor of the
// documents a register shows, the account structure with its synthetic
// subtotals, and the quantity and value turnover per goods item and per
// service of the positions a register shows.  Each list is a browse over a
// work table with " Drukuj " (its tabulogram) and, except the account
// structure, " Filtry " (a threshold: only rows above it stay in view; it
// starts off at every opening).  Titles name the list and the currency
// basis ("%s w %s").  Menu actions: 0.
#pragma once

struct DbfTable;
struct FilterDefinition;

// What the calling register says of the list it calls: its currency view
// (0 PLN at the VAT rate, 1 PLN at the book rate, 2 no conversion), the
// currency code its filter selects (or null), the status text of its
// filters printed under the tabulogram title, and whether its PRO FORMA
// filter item is on (pro forma positions then count in the sales goods and
// services lists).  Set before GoodsTurnoverList, ServicesTurnoverList and
// ShowAccountStructure; kept until set again.
void SetTurnoverCaller(int currencyView, const char* currency, const char* filterStatus, int proFormaCounted);

// " Obroty " of a register after its filter window was confirmed: the
// documents of the current browse (over `documents`, with the caller's
// filter) summed per contractor in a work copy of the contractors table.
// When the filter selects a currency the amounts stay in it; otherwise
// "Waluty przeliczyć wg kursu" asks for the basis (Esc ends).  Contractors
// that are suppliers only (TYP 1) are left out of sales lists, customers
// only (TYP 2) out of purchase lists.  `registerKind` 1 the basic sales
// register, 2 the auxiliary one (purchases: any).  0.
int ShowContractorTotals(DbfTable* documents, int sales, int registerKind, const char* filterText,
                         FilterDefinition* filter);

// The account structure list (grouping 0-3, see account_rows.h) of the
// source rows the caller built into Q5KONTE.  0, or -1 when the list's
// table cannot be created.
int ShowAccountStructure(int grouping, int sales, int registerKind);

// The goods and services turnover of the positions of the current browse
// (over `positions`, with the caller's filter).  Purchases pass sales 0
// and register kind 3.  0.
int GoodsTurnoverList(DbfTable* positions, int sales, int registerKind);
int ServicesTurnoverList(DbfTable* positions, int sales, int registerKind);
