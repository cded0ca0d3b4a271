// The column prints of a browse over a book or a list of returns (the
// ledger, the revenue register, the VIU-DO returns):
// the filtered entries in the chosen columns, the filter status in the
// page header.
#pragma once

#include "env/program/environment.h"

struct BrowseDefinition;
struct DbfTable;
struct FilterDefinition;
struct TabuColumn;

// Prints `columns` over the browse's entries of `table` in its selected
// order, the status of `filters` in the header and `blankRow` as the
// environment's row callback meanwhile (cleared after); `printKey` names
// the stored layout (nullptr: the table's alias).
void PrintBookColumns(TabuColumn* columns, BrowseDefinition* browse, DbfTable* table, FilterDefinition* filters,
                      TabuPrintRoutine blankRow, const char* printKey);

// Asks the filters of the browse ("FILTRY") and redraws it from the top:
// whether any entry is left to work on.
bool FilterBookBrowse(BrowseDefinition* browse, FilterDefinition* filters);

// The book's tabulogram: asks the filters, tells and ends on a browse left
// empty, prints the browse's own columns, offers to reset the filters and
// redraws on the current entry.  `printKey` as for PrintBookColumns.
int PrintBookTabulogram(BrowseDefinition* browse, DbfTable* table, FilterDefinition* filters,
                        TabuPrintRoutine blankRow, const char* printKey = nullptr);
