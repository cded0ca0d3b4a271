// The usage history browse.
#include "main/users/history_window.h"

#include <cstring>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/history.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace {

constexpr unsigned kMsgHistoryTitle = 53;  // "Historia wejść do programu."
constexpr unsigned kMsgPleaseWait = 50030; // " Proszę czekać. "
constexpr int kRightDelete = 941, kRightPrint = 942;

HistoryRecord g_history{};

// Deleted rows are not listed (they stay in the file until it is packed).
int HistoryRowFilter(intptr_t) { return d4deleted(g_history.table) ? 40 : 45; }

int HistoryKeys(int key) {
  // Adding and changing are off; Del deletes the current row.
  return hot_keys(key, 27, -1, 27, -1, 1, kRightDelete, nullptr);
}

// The date up to which rows are deleted: a one-line window with the working
// date proposed.  0 with the date in `date` (CCYYMMDD), -1 unless Enter.
int AskDeleteDate(char* date) {
  std::memcpy(date, get_cur_das(0), 8);
  date[8] = 0;
  const char* prompt = "Skasuj zapisy do dnia <= "_cp;
  int window = DefineWprowadzWindow(12, 17, 3, 46, nullptr, nullptr, 0);
  if (window < 0) return -1;
  w4activate(window);
  w4num_att(0, 1, prompt, static_cast<int>(std::strlen(prompt)), w4attribute(-1));
  g4date(0, 1 + static_cast<int>(std::strlen(prompt)), date);
  g4picture("DD-MM-CCYY");
  g4valid(test_daty_niepustej);
  clr_key_buf();
  int key = g4read();
  w4deactivate(window);  // hidden first, so that the screen under it comes back
  w4close(window);
  return key == kKeyEnter ? 0 : -1;
}

}  // namespace

int DeleteHistoryRows(HistoryRecord* h, const char* date) {
  DbfTable* t = h->table;
  d4tag_select(t, h->tag);
  int deleted = 0;
  // In date order: every row up to the date; deleted rows stay in the index
  // until the pack, so the walk goes on past them.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (std::memcmp(f4ptr(h->DAT), date, 8) > 0) break;
    if (d4deleted(t)) continue;
    d4delete(t);
    ++deleted;
  }
  d4flush(t);
  if (d4pack(t) != 0) return -1;
  return deleted;
}

int DeleteHistoryUpTo(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  char date[9];
  if (AskDeleteDate(date) != 0) return browse_call(0, d4recno(g_history.table)) == 0 ? 0 : -1;
  DbfTable* t = g_history.table;
  if (set_lock(t, -1) == 0) {
    TabuShowBusy(RcQStr(kMsgPleaseWait));
    DeleteHistoryRows(&g_history, date);
    TabuShowBusy(nullptr);
    d4unlock(t);
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int UsageHistoryWindow() {
  g_history = {};
  if (open_hist(&g_history, 0) != 0) {
    if (g_history.table) d4close(g_history.table);
    g_history = {};
    return -1;
  }
  const char* title = RcQStr(kMsgHistoryTitle);
  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&g_history.KTO, 0, "kto");
  DefineScrollColumn(&g_history.COS, 0, "gdzie");
  DefineScrollColumn(&g_history.DAT, kScrollLong, "kiedy")->tag = &g_history.tag;
  DefineScrollColumn(&g_history.OGO, 0, "od godz.");
  DefineScrollColumn(&g_history.DGO, 0, "do godz.");

  TabuColumn report[5];
  ResetTabuDefinition(report, sizeof report);
  DefineTabuColumn("kto", nullptr, &g_history.KTO, 0, 1);
  DefineTabuColumn("gdzie", nullptr, &g_history.COS, 0, 2);
  DefineTabuColumn("kiedy", nullptr, &g_history.DAT, 0, 3);
  DefineTabuColumn("od godz.", nullptr, &g_history.OGO, 0, 4);
  DefineTabuColumn("do godz.", nullptr, &g_history.DGO, 0, 5);

  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 's', 1, DeleteHistoryUpTo, nullptr);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', 0, browse_drukuj, nullptr);
  w4select(desk);

  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, g_history.table, g_history.tag, columns, menu) == 0) {
    b->title = title;
    b->printTitle = title;
    b->tabuColumns = report;
    b->keyHook = HistoryKeys;
    b->filter = HistoryRowFilter;
    zrob_browse(0, 0, 0);
    free_browse(&b);
  }
  w4close(menu);
  d4close(g_history.table);
  g_history = {};
  return 0;
}
