// A maintenance list over an open table: its action menu made from a table
// of items, and one routine that sets up the browse record, runs the list
// and frees it.  The dictionaries and the records module's rate lists are
// lists of this kind.
#pragma once
#include <initializer_list>

#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"

struct DbfField;
struct DbfTable;
struct DbfTag;

// One item of a list's action menu.
struct ListMenuItem {
  const char* text;
  int id;  // also the access right
  int letter;
  int parameter;
  MenuAction action;
};
// A menu window with the items; the current window stays current.
int BuildListMenu(std::initializer_list<ListMenuItem> items);

// One list over its open table.  The browse record gets the pieces given
// (null ones are left as allocate_browse made them); `setup` may set more
// before the list runs.  The list's entry area and panel have `editRows`
// and `formRows` rows; it starts from the first record (start 0) or the
// last (-1).
struct ListScreen {
  DbfTable* table;
  DbfTag* tag;
  const char* title;
  ScrollColumn* columns;
  EditCtrlDefinition* edits;
  TextCtrlDefinition* texts;
  TabuColumn* tabu;
  ResourceIdFunc page;
  int editRows;
  int formRows;
  DbfField* stamp;
  BrowseKeyHook keys;
  BrowseHook prepare;
  LockAppendRoutine beforeAppend;  // under the lock before a new record is appended
  int start;
  void (*setup)(BrowseDefinition* browse);
};
// Runs the list; the menu window is closed at the end and the window that
// was current before is current again.  0 (also when the table is not open).
int RunListScreen(const ListScreen& list, int menu);

// F2 "Podgląd" of a list: the current record in the form window, read
// only, until a key is pressed.
void PreviewCurrentRecord();
