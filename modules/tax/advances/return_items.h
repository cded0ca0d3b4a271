// The annual returns the advance menus of the working years from 2022 offer
// in their action bars: one table (return_items.cpp) says which menu offers
// which return, in which order and, where a menu offers a return only in
// some years, in which; the return's own table of form variants decides
// whether the working year has it.  A year no variant serves has no item.
#pragma once

enum class ReturnItemsMenu {
  kScale,    // the PIT advances
  kLinear,   // the PIT-L advances
  kLumpSum,  // the lump-sum settlement
};

// The menu's items of the annual returns of the working year, defined into
// the menu window selected now.
void DefineAnnualReturnItems(ReturnItemsMenu menu, int workingYear);
