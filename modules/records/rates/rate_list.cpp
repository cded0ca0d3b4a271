// The shared pieces of the rate lists (see rate_list.h).
#include "modules/records/rates/rate_list.h"

#include "common/record_history.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx.h"
#include "env/screen/browse.h"
#include "env/screen/browse_actions.h"

namespace {
constexpr int kAltK = 0x2500;
}

int BuildListMenu(std::initializer_list<ListMenuItem> items) {
  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  for (const ListMenuItem& m : items) MenuDefineItem(m.text, m.id, m.letter, m.parameter, m.action, nullptr);
  w4select(desk);
  return menu;
}

int RunRateList(const RateListScreen& d, int menu) {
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
    b->textPageLines = d.rows;
    b->historyField = d.stamp;
    b->keyHook = d.keys;
    if (d.prepare) b->addPrepare = d.prepare;
    if (d.setup) d.setup(b);
    // The panel under the list takes its frame from its rows.
    zrob_browse(d.rows + 2, d.rows, d.start);
    free_browse(&b);
  }
  w4close(menu);
  w4select(remembered);
  return 0;
}

int ListKeys(int key, int addRight, int modifyRight, int deleteRight, DbfField* stamp) {
  if (key == kAltK && stamp) {
    EditRecordHistory(stamp);
    return 1;
  }
  return hot_keys(key, 0, addRight, 0, modifyRight, 1, deleteRight, stamp);
}
