// The positions window of one document (issue or goods-in) over the
// positions of the current header, with their entry form and the goods
// code field; each change books the goods stock (see stock_positions.h).
#pragma once
#include "modules/stock/documents/stock_twins.h"

struct EntryField;

// Runs the positions of the current header in net (1) or gross (2) mode;
// `view` offers only " Zakończ ".  The browse's result, 0 after Esc.
int StockPositionsWindow(const StockTwin& twin, int mode, int view);

// The goods code field of a position (mode 1 issue, 2 goods-in) and its
// validator.
int GoodsCodeKey(EntryField* field, char* buffer, long mode);
int GoodsCodeValid(EntryField* field);
