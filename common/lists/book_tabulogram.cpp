// The column prints of a book's browse.
#include "common/lists/book_tabulogram.h"

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"

void PrintBookColumns(TabuColumn* columns, BrowseDefinition* browse, DbfTable* table, FilterDefinition* filters,
                      TabuPrintRoutine blankRow, const char* printKey) {
  char status[512] = {};
  MakeFilterStatusString(filters, status);
  // The row callback travels through the environment rather than as an argument, so it has to be
  // set before the print and cleared after it, or a later print would still find it.
  EnvCurrent()->tabuPrintCallback = blankRow;
  prn_tab_rap(columns, &browse->relation, table, d4tag_selected(table), browse->title, status, printKey, 0);
  EnvCurrent()->tabuPrintCallback = nullptr;
}

bool FilterBookBrowse(BrowseDefinition* browse, FilterDefinition* filters) {
  OpenFiltersWindow(filters);
  // The redraw has to come first, as `empty` is read only after the new filters were applied.
  browse_call(0, 0);
  return !browse->empty;
}

int PrintBookTabulogram(BrowseDefinition* browse, DbfTable* table, FilterDefinition* filters,
                        TabuPrintRoutine blankRow, const char* printKey) {
  // The result is not needed here: EmptyBrowseWarning makes the same decision and tells the user.
  FilterBookBrowse(browse, filters);
  if (EmptyBrowseWarning(browse) != 0) return 0;
  PrintBookColumns(browse->tabuColumns, browse, table, filters, blankRow, printKey);
  AskResetFilter(filters);
  return browse_call(0, d4recno(table));
}
