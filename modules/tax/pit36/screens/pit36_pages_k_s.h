// The last pages of the PIT-36 entry screens of 2017 and 2018 and the
// PIT-36S screen of 2018.
//
// The page definers append a page break, the page's text and its controls
// to the active context's control table.  The working year chooses the
// layout: 2018 gives the pages of the 2018 form (texts 169 to 174), any
// other year the older ones (texts 154 to 157, four pages: P and S give
// nothing).  The list of the form the PIT/D is attached to is bound to A12
// (who attaches it stays in A11).
#pragma once

#include "modules/tax/pit36/pit36_field_logic.h"

struct ReturnEntryContext;

void DefinePit36PageK1(ReturnEntryContext* context);
void DefinePit36PageK2(ReturnEntryContext* context);
void DefinePit36PageL(ReturnEntryContext* context);
void DefinePit36PageNO(ReturnEntryContext* context);
void DefinePit36PageP(ReturnEntryContext* context);
void DefinePit36PageS(ReturnEntryContext* context);

// The older layout's pages of the lump-sum tax and the interest month by
// month, and of the advances due month by month with art. 45 ust. 3c and the
// 1 % (checked by `onePercent`), over the text page given.
void DefinePit36LumpSumMonthsPage(int (*text)());
void DefinePit36AdvanceMonthsPage(int (*text)(), Pit36ControlRoutine onePercent);

// The entry screen of a PIT-36S return (2018): eight pages, the fifth the
// K.1 page of the PIT-36 of 2018 with its own counter.
void DefinePit36SScreen(ReturnEntryContext* context);
