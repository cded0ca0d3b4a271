// The frame both EU returns' lists run in, and the range filter of their
// text columns.
#pragma once
#include <cstdint>

#include "env/screen/entry.h"

struct DbfField;
struct DbfTable;
struct DbfTag;
struct FilterDefinition;
struct FilterItem;
struct ScrollColumn;
struct TextCtrlDefinition;

// The main and register options read again, then the taxpayer, the rows'
// table of the working year (quarterly by the register option), the
// contractors and the e-filing register opened (the first failure ends the
// item), the list run, and every table closed.  0.
int RunEuReturnsList(int (*openRows)(int mode, char variant), const char* quarterlyOption, int (*run)());

// A text filter item over a range: rows from the first text to the second,
// or, while the second is blank, the rows that begin with the first.
FilterItem* DefineEuRangeFilter(DbfField* source, const char* label, const char* description, uint32_t flags,
                                EntryKeyRoutine call, long callValue);

// The relation of a list's rows: the row's contractor (its code field) in
// the contractors' record, blank when it is not there, then the filters'
// verdict; -1 on an engine error.
int EuRowRelation(DbfTable* rows, DbfField* code, intptr_t filters);

// One list's browse over its table: the columns and the action menu, the
// panel page under the list, the history field, the key hook, the relation
// over the filters and an extra hint of the help line; run until Esc.
struct EuBrowse {
  DbfTable* table;
  DbfTag* tag;
  ScrollColumn* columns;
  int32_t menu;
  const char* title;
  TextCtrlDefinition* panel;
  int (*page)();
  int pageRows;
  DbfField* history;
  int (*keyHook)(int key);
  int (*relation)(intptr_t filters);
  FilterDefinition* filters;
  const char* hintKey;
  const char* hintText;
};
void RunEuBrowse(const EuBrowse& b);
// Redraws the running list at the record (0: from the top); the browse's
// answer, -3 when it failed.
int RedrawEuList(DbfTable* table, int32_t record);
