// The goods turnover of a register's positions: every goods card copied
// into the goods work table with its quantity, net and gross sale values
// at 0, the positions the register keeps added to their goods by code, and
// the list of the copy ("Drukuj" its column report, "Filtry" a quantity
// threshold asked in the status line).  Goods never sold stay with 0.
#pragma once

#include <functional>

struct DbfTable;

namespace goods {

// The positions' part: `add` is called for each kept position with its
// goods code, net, gross and quantity; 0, or -1 when the walk failed.
using TurnoverAdd = std::function<int(const char* code, double net, double gross, double quantity)>;
using TurnoverWalk = std::function<int(const TurnoverAdd& add)>;

// Opens the goods table, makes the work copy under the whole-table locks of
// the goods and of `positions`, runs the walk and shows the list with
// `title` (code page).  0, or -1 when the copy could not be made.
int GoodsTurnover(const char* title, DbfTable* positions, const TurnoverWalk& walk);

}  // namespace goods
