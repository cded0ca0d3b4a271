// The maintenance lists' menu and run (see list_screen.h).
#include "common/lists/list_screen.h"

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"

int BuildListMenu(std::initializer_list<ListMenuItem> items) {
  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  for (const ListMenuItem& m : items) MenuDefineItem(m.text, m.id, m.letter, m.parameter, m.action, nullptr);
  w4select(desk);
  return menu;
}

int RunListScreen(const ListScreen& d, int menu) {
  if (!d.table) {
    w4close(menu);
    return 0;
  }
  const int remembered = w4select(-1);
  d4tag_select(d.table, d.tag);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, d.table, d.tag, d.columns, menu) == 0) {
    b->title = d.title;
    b->printTitle = d.title;
    b->editControls = d.edits;
    b->textControls = d.texts;
    b->tabuColumns = d.tabu;
    b->textPage = d.page;
    b->textPageLines = d.formRows;
    b->historyField = d.stamp;
    b->keyHook = d.keys;
    if (d.prepare) b->addPrepare = d.prepare;
    if (d.beforeAppend) b->beforeAppend = d.beforeAppend;
    if (d.setup) d.setup(b);
    zrob_browse(d.editRows, d.formRows, d.start);
    free_browse(&b);
  }
  w4close(menu);
  w4select(remembered);
  return 0;
}

void PreviewCurrentRecord() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return;
  DefineEditModifyWindow(b);
  w4activate(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  g4char();
  w4deactivate(b->formWindow);
  w4close(b->formWindow);
  b->formWindow = -1;
}
