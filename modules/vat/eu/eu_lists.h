// The frame both EU returns' lists run in, and the range filter of their
// text columns.
#pragma once
#include <cstdint>

#include "env/screen/browse/filters.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/screendef.h"

struct DbfField;
struct DbfTable;
struct DbfTag;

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

// An item of a list's submenu: its text, help id, hot key, parameter and
// action, shown from the working year `fromYear` on (0: always).
struct EuMenuItem {
  const char* text;
  int id;
  int hotLetter;
  int parameter;
  int (*action)(int);
  int fromYear;
};

// What tells one list's menus from the other's: the items of the submenus
// " Drukuj ", " Usuń ", " Export " and " Archiwum " (each ended by an item
// without text), then the help ids of the main menu's items (" Generuj ",
// " Dopisz ", " Modyfikuj ", " Koryguj ", " Filtry ", " Drukuj ", " Usuń ",
// " Export ", " Archiwum ") and its actions.
struct EuMenuPlan {
  const EuMenuItem* printItems;
  const EuMenuItem* deleteItems;
  const EuMenuItem* exportItems;
  const EuMenuItem* archiveItems;
  int ids[9];
  int (*generate)(int);
  int (*edit)(int);
  int (*filters)(int);
};

// A running list's screen: the columns, the panel, the filters, the menus'
// windows (-1 while not defined) and the title.
struct EuListScreen {
  ScrollColumn columns[8];
  TextCtrlDefinition panel[16];
  FilterDefinition filters;
  FilterItem filterItems[6];
  int32_t menu = -1, printMenu = -1, deleteMenu = -1, exportMenu = -1, archiveMenu = -1;
  char title[16];
};

// One list: its title and menus, the routines defining its columns and
// panel and its filters, and what its browse runs over.
struct EuList {
  const char* title;
  const EuMenuPlan* menus;
  void (*defineScreen)(EuListScreen* screen);
  void (*defineFilters)(EuListScreen* screen);
  DbfTable* (*table)();
  DbfTag* (*tag)();
  DbfField* (*history)();
  int (*page)();
  int pageRows;
  int (*keyHook)(int key);
  int (*relation)(intptr_t filters);
  const char* hintKey;
  const char* hintText;
  EuListScreen** running;  // the list's running screen while it runs, else null
};
// The screen made (the menus, the columns and panel, the filters), the list
// browsed until Esc, then the filters freed and the menus closed.  0.
int RunEuList(const EuList& list);

// " Filtry " of a running list: the filters' window, then the list redrawn
// at its row.
int EuListFiltersItem(EuListScreen* running, DbfTable* table);

// " Dopisz " (2), " Modyfikuj " (0) and " Koryguj " (1): the table locked
// whole around the form (`edit`), the row read again under the lock first
// (another station may have changed it).  The redraw's answer.
int RunEuEditAction(DbfTable* table, int parameter, void (*edit)(int parameter));

// A corrected value the correction's form opens with: the reported value
// when the corrected one is empty (a number is empty at 0, the generation
// writing its corrected amount 0).
void FillEuCorrectedValue(DbfField* corrected, DbfField* reported);
// A row's form given up: the record buffer's changes dropped and the table
// back at `before` when that is one of its records.
void DropEuRowEdit(DbfTable* table, int32_t before);

// The period of a list's " Generuj ": asked, and when the period has rows
// already, "Informacja za podany okres już istnieje." with "Czy chcesz
// nadpisać?" answered Yes; `before` the row the list stood on.  The period,
// or 0 when given up (or without the rows' table).
int AskEuGenerationPeriod(DbfTable* table, int (*askPeriod)(), bool (*hasRows)(int period), int32_t* before);

// A whole period deleted: the period asked, the table locked whole around
// `remove`, then the list redrawn from its top.
int RunEuPeriodDeletion(DbfTable* table, int (*askPeriod)(), void (*remove)(int period));
// Every row of the period deleted in the tag's order from the key on, while
// the month field holds the period; the table flushed and its tag put back.
void DeleteEuPeriodRows(DbfTable* table, DbfTag* tag, const char* key, DbfField* month, int period);
