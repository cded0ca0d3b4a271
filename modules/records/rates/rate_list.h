// What the rate lists of the records module share: a list over its open
// table with its action menu, entry area and key routine, and the menu
// window made from a table of items.
#pragma once
#include <initializer_list>

#include "env/environment.h"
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

// One list over its open table, started from the first record (start 0) or
// the last (-1).  The browse record gets the fields given; `setup` may set
// more before the list runs.  The menu window is closed at the end.  0.
struct RateListScreen {
  DbfTable* table;
  DbfTag* tag;
  const char* title;
  ScrollColumn* columns;
  EditCtrlDefinition* edits;
  TextCtrlDefinition* texts;
  TabuColumn* tabu;
  ResourceIdFunc page;
  int rows;
  DbfField* stamp;
  BrowseKeyHook keys;
  BrowseHook prepare;
  int start;
  void (*setup)(BrowseDefinition* browse);
};
int RunRateList(const RateListScreen& list, int menu);

// The key routine of a list whose add, change and delete keys take the
// rights of its menu items (Ins or Alt+D, Alt+M, Del or Alt+U with the
// question), Alt+K the record-history window of the stamp (null: "Brak
// informacji.").  What hot_keys answers.
int ListKeys(int key, int addRight, int modifyRight, int deleteRight, DbfField* stamp);
