// The frame both EU returns' lists run in, and the range filter of their
// text columns.
#pragma once
#include <cstdint>

#include "env/screen/entry.h"

struct DbfField;
struct FilterItem;

// The main and register options read again, then the taxpayer, the rows'
// table of the working year (quarterly by the register option), the
// contractors and the e-filing register opened (the first failure ends the
// item), the list run, and every table closed.  0.
int RunEuReturnsList(int (*openRows)(int mode, char variant), const char* quarterlyOption, int (*run)());

// A text filter item over a range: rows from the first text to the second,
// or, while the second is blank, the rows that begin with the first.
FilterItem* DefineEuRangeFilter(DbfField* source, const char* label, const char* description, uint32_t flags,
                                EntryKeyRoutine call, long callValue);
