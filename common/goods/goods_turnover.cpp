// The goods turnover list (see goods_turnover.h).
#include "common/goods/goods_turnover.h"

#include <cstdio>
#include <string>

#include "common/goods/catalogue_helpers.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/column_report.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/menus.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"

namespace goods {
namespace {

// Lists how much of the goods the kept positions moved, in a work copy that exists only while the
// list is needed. GoodsTurnover fills the copy under locks by handing AddToWork to the caller's
// walk, ShowTurnover then browses it, and the work files are deleted at the end. The filter and
// the menu action are given no pointer to their state, so they reach it through g_t.
struct TurnoverState {
  char title[96];
  ScrollColumn columns[6];
  TabuColumn tabu[12];
  double above = 0;
  bool filtered = false;
};
// Points into the frame of ShowTurnover, so the callbacks may run only while that function does.
TurnoverState* g_t = nullptr;

DbfField** WS(const char* name) { return BoundFieldSlot(&GoodsWorkBinding, name); }

int TurnoverFilter(intptr_t) {
  if (!g_t->filtered) return 45;
  // The comparison is strict: with a threshold of 5, a quantity of 5 gets 40 and 5.01 gets 45, the
  // answer given to all records before a threshold is set.
  return f4double(BoundField(&GoodsWorkBinding, "ILO")) > g_t->above ? 45 : 40;
}

int TurnoverThreshold(int) {
  int entered = 0;
  // A copy is edited, so an abandoned entry leaves the threshold in force as it was.
  double above = g_t->above;
  AskAmountInStatusLine(&above, &entered, "Na ilość powyżej -"_cp);
  if (entered) {
    g_t->above = above;
    g_t->filtered = true;
  }
  BrowseDispFilterState(g_t->filtered);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// A kept position added to its goods in the work copy; a code the copy
// lacks is passed over.
int AddToWork(const char* code, double net, double gross, double quantity) {
  DbfField* kod = BoundField(&GoodsWorkBinding, "KOD");
  std::string wanted(code);
  // For an all-blank code the search gives npos, npos + 1 wraps to 0 and the whole text is erased.
  wanted.erase(wanted.find_last_not_of(' ') + 1);
  if (wanted.empty() || SeekGoodsWorkItemByCode(wanted.c_str()) != 0 || TrimFldsToQStr_(kod, nullptr) != wanted)
    return 0;
  DbfField* wsn = BoundField(&GoodsWorkBinding, "WSN");
  DbfField* wsb = BoundField(&GoodsWorkBinding, "WSB");
  DbfField* ilo = BoundField(&GoodsWorkBinding, "ILO");
  // The seek left the work table on this card, so positions with the same code add up: quantities
  // 2 and 3 end as 5.
  f4assign_double(wsn, f4double(wsn) + net);
  f4assign_double(wsb, f4double(wsb) + gross);
  f4assign_double(ilo, f4double(ilo) + quantity);
  DbfTable* w = GoodsWorkBinding.table;
  return d4write(w, d4recno(w)) == 0 ? 0 : -1;
}

void ShowTurnover(const char* title) {
  TurnoverState t{};
  // The former state is put back at the end, so a list opened from within another does not disturb
  // it.
  TurnoverState* outer = g_t;
  g_t = &t;
  std::snprintf(t.title, sizeof t.title, "%s", title);
  ResetScrollDefinition(t.columns, sizeof t.columns);
  DefineScrollColumn(WS("KOD"), 0, "kod");
  if (ScrollColumn* c = DefineScrollColumn(WS("NA1"), 0, "nazwa")) c->width = 18;
  DefineScrollColumn(WS("ILO"), 0, "ilość"_cp);
  DefineScrollColumn(WS("WSN"), 0, "netto");
  DefineScrollColumn(WS("WSB"), 0, "brutto");
  ResetTabuDefinition(t.tabu, sizeof t.tabu);
  DefineTabuColumn("kod towaru", nullptr, WS("KOD"), 0, 1);
  static const char* const kLines[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) DefineTabuColumn("nazwa towaru", nullptr, WS(kLines[i]), 0, 2 + i);
  DefineTabuColumn("ilość towaru"_cp, nullptr, WS("ILO"), 0, 8);
  DefineTabuColumn("wartość netto"_cp, nullptr, WS("WSN"), 0, 9);
  DefineTabuColumn("wartość brutto"_cp, nullptr, WS("WSB"), 0, 10);
  const int window = w4select(-1);
  int menu = DefineMenuWindow();
  if (menu >= 0) {
    MenuDefineItem(" Drukuj ", 1295, 'd', 0, browse_drukuj, nullptr);
    MenuDefineItem(" Filtry ", 1296, 'f', 0, TurnoverThreshold, nullptr);
  }
  w4select(window);
  DbfTable* w = GoodsWorkBinding.table;
  BrowseDefinition* b = nullptr;
  if (menu >= 0 && allocate_browse(&b, w, GoodsWorkBinding.tags[0], t.columns, menu) == 0) {
    b->title = t.title;
    b->printTitle = t.title;
    b->tabuColumns = t.tabu;
    b->filter = TurnoverFilter;
    zrob_browse(0, 0, 0);
    free_browse(&b);
  }
  if (menu >= 0) w4close(menu);
  w4select(window);
  g_t = outer;
}

}  // namespace

int GoodsTurnover(const char* title, DbfTable* positions, const TurnoverWalk& walk) {
  if (OpenGoodsTable(0) != 0) return -1;
  int rc = -1;
  if (ReserveGoodsWorkFiles() == 0 && CreateGoodsWorkTable() == 0) {
    bool ready = false;
    {
      // The inner block ends the life of the locks before the list is shown, so they are not held
      // while the user browses.
      WholeTableLocks locks({positions, GoodsBinding.table});
      ready = locks.ok() && CopyGoodsToWorkTable() == 0 && walk(AddToWork) == 0 &&
              d4flush(GoodsWorkBinding.table) == 0;
    }
    if (ready) {
      ShowTurnover(title);
      rc = 0;
    }
  }
  if (GoodsWorkBinding.table) {
    d4close(GoodsWorkBinding.table);
    // The binding is shared, so a stale pointer must not outlive the closed table.
    GoodsWorkBinding.table = nullptr;
  }
  DeleteGoodsWorkFiles();
  if (GoodsBinding.table) {
    d4close(GoodsBinding.table);
    GoodsBinding.table = nullptr;
  }
  return rc;
}

}  // namespace goods
