/*
 * Builds and runs keyboard menus inside windows. Items are pool records chained to their window:
 * n4item appends one, and setters such as n4key, n4action and n4parm change the item appended last
 * to the current window, so they must follow its n4item at once. n4calc or n4lotus can then place
 * the windows and their submenus. n4activate copies the item chain into a Loop, draws a page and
 * turns keys into moves, letter searches or actions. An action steers the loop by its answer:
 * negative ends the menu, zero stays, positive is handled as the next key.
 */
#include "env/screen/menus.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "env/program/history.h"
#include "env/program/rights.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/keyboard.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"

namespace {

constexpr int kItemPoolStart = 20;
constexpr int kItemPoolGrowth = 20;
constexpr int kPrefixMax = 20;
// Control letters doubling the arrows: E up, X down, S left, D right.
constexpr int kCtrlD = 4, kCtrlE = 5, kCtrlS = 19, kCtrlX = 24;

// Shared by all menus: while set, ReadKey calls it instead of g4char; null brings the keyboard
// back.
MenuKeyRoutine g_keyRoutine = nullptr;

// A released record carries kPoolFree in prev, so a stale index gives null until the pool hands
// that record out again.
MenuItem* Item(int index) {
  auto* it = static_cast<MenuItem*>(PoolRecord(Desktop.menuItemPool, index));
  return it && it->prev != kPoolFree ? it : nullptr;
}

MenuItem* LastItem() {
  WindowRecord* w = w4record(-1);
  return w ? Item(w->lastItem) : nullptr;
}

// A snapshot of pool indexes in chain order; items appended while a menu runs do not join its
// loop.
std::vector<int> ItemsOf(int window) {
  std::vector<int> items;
  WindowRecord* w = w4record(window);
  for (int i = w ? w->firstItem : -1; i >= 0; i = Item(i)->next) items.push_back(i);
  return items;
}

const char* TextOf(const MenuItem* it) { return it->text ? EnvFindString(it->text) : ""; }

// Without a width of its own an item takes the window's width less 2, so 30 gives 28. The minimum
// of 1 keeps the division in ComputePage valid.
int ItemWidth(const WindowRecord* w) { return std::max(w->itemWidth > 0 ? w->itemWidth : w->width - 2, 1); }

// Folds a to z only; the prefix search uses EnvToUpper instead.
int Upper(int c) { return c <= 126 && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// One run of a menu loop.
struct Loop {
  int window;
  // Pool indexes, not pointers, so they stay usable when an action adds items to the pool.
  std::vector<int> items;
  int cur = 0;                 // position in `items`
  int pageStart = 0;
  int pageSize = 1, pageRows = 1, pageCols = 1;
  // Set as soon as one item has a negative row or column; then all items flow through the page
  // grid and their own positions are ignored.
  bool automatic = false;
  // Items placed at their own rows below the window's last row: the window
  // shows the rows from rowOffset on and follows the current item.
  bool scrolls = false;
  // The item row that appears on window row 0.
  int rowOffset = 0;
  MenuDisplayRoutine display = nullptr;
  void* userData = nullptr;
  int wrap = 1;
  // Letters typed so far in letterMode 2; DrawItem lights this part of the current item.
  std::string prefix;
  // A key to handle before a new one is read: an action's positive answer, or Enter after a hot
  // letter.
  int pendingKey = 0;

  int n() const { return static_cast<int>(items.size()); }
  MenuItem* at(int pos) const { return Item(items[static_cast<std::size_t>(pos)]); }
};

void ComputePage(Loop& l) {
  WindowRecord* w = w4record(l.window);
  // A window 5 high and 42 wide with items 20 wide gets (42 - 2) / 20 = 2 columns, thus 10 items a
  // page.
  l.pageRows = std::max(w->height, 1);
  l.pageCols = std::max((w->width - 2) / ItemWidth(w), 1);
  l.automatic = false;
  for (int i = 0; i < l.n(); ++i)
    if (l.at(i)->row < 0 || l.at(i)->col < 0) l.automatic = true;
  l.pageSize = l.automatic ? l.pageRows * l.pageCols : l.n();
  // The page size stays between 1 and the item count, so with 7 items a page of 10 becomes 7 and n
  // - pageSize cannot go negative in the paging code.
  l.pageSize = std::clamp(l.pageSize, 1, std::max(l.n(), 1));
  l.scrolls = false;
  if (!l.automatic)
    for (int i = 0; i < l.n(); ++i)
      if (l.at(i)->row >= l.pageRows) l.scrolls = true;
}

void Place(const Loop& l, int pos, int* row, int* col) {
  MenuItem* it = l.at(pos);
  if (!l.automatic) {
    *row = it->row - l.rowOffset;
    *col = it->col;
    return;
  }
  WindowRecord* w = w4record(l.window);
  // With 5 rows, 2 columns and width 20, the item at k = 7 goes to row 2, column 21 when filling
  // downwards, and to row 3, column 21 when filling across.
  int k = pos - l.pageStart, width = ItemWidth(w);
  if (w->horizontal) {
    *row = k / l.pageCols;
    *col = (k % l.pageCols) * width + 1;
  } else {
    *row = k % l.pageRows;
    *col = (k / l.pageRows) * width + 1;
  }
}

// A scrolling menu is judged by rows, since its page size equals the item count and the position
// range would accept every item.
bool OnPage(const Loop& l, int pos) {
  if (l.scrolls) {
    int row = l.at(pos)->row - l.rowOffset;
    return row >= 0 && row < l.pageRows;
  }
  return pos >= l.pageStart && pos < l.pageStart + l.pageSize;
}

// A scrolling menu's rows moved just enough to show the current item.
void RevealCurrent(Loop& l) {
  if (!l.scrolls || l.cur < 0 || l.cur >= l.n()) return;
  int row = l.at(l.cur)->row;
  // With 5 rows shown from offset 0, a current item on row 7 gives offset 7 - 5 + 1 = 3, so rows 3
  // to 7 show.
  if (row < l.rowOffset) l.rowOffset = row;
  else if (row >= l.rowOffset + l.pageRows) l.rowOffset = row - l.pageRows + 1;
}

void DrawItem(Loop& l, int pos, bool selected) {
  WindowRecord* w = w4record(l.window);
  MenuItem* it = l.at(pos);
  int row, col;
  Place(l, pos, &row, &col);
  const char* text = TextOf(it);
  // Text is cut to the item width so that it cannot run into the next column.
  int len = std::min(static_cast<int>(std::strlen(text)), ItemWidth(w));
  if (len > 0) {
    if (selected) {
      int lit = std::min(static_cast<int>(l.prefix.size()), len);
      if (lit > 0) w4num_att(row, col, text, lit, w->selectedAttr | 0x88);
      if (len > lit) w4num_att(row, col + lit, text + lit, len - lit, w->selectedAttr);
    } else {
      w4num_att(row, col, text, len, it->attr);
      if (w->letterMode == 1 && it->highlight >= 0 && it->highlight < len && !it->skip)
        w4num_att(row, col + it->highlight, text + it->highlight, 1, it->attr | 0x08);
      if (it->skip) ShadeCells(row, col, len, it->attr);
    }
  }
  // Recorded even for an empty text. MoveTo draws the old item first and the new one last, so
  // after a move these name the current item.
  Desktop.lastItemRow = row;
  Desktop.lastItemCol = col;
}

void DrawPage(Loop& l) {
  RevealCurrent(l);
  w4select(l.window);
  w4clear(0);
  // The value -1000 tells the routine that the window was just cleared; the calls below pass an
  // item's parameter and its row.
  if (l.display) l.display(l.userData, -1000, 0);
  int end = std::min(l.pageStart + l.pageSize, l.n());
  for (int pos = l.pageStart; pos < end; ++pos) {
    if (!OnPage(l, pos)) continue;
    DrawItem(l, pos, pos == l.cur);
    if (l.display) {
      int row, col;
      Place(l, pos, &row, &col);
      l.display(l.userData, l.at(pos)->parameter, row);
    }
  }
}

void MoveTo(Loop& l, int pos) {
  if (pos < 0 || pos >= l.n()) return;
  int old = l.cur;
  l.cur = pos;
  if (OnPage(l, pos)) {
    if (old != pos && OnPage(l, old)) DrawItem(l, old, false);
    DrawItem(l, pos, true);
    return;
  }
  if (l.scrolls) {
    DrawPage(l);
    return;
  }
  // Shifts just far enough: with 10 items a page, moving from position 9 to 10 makes the page
  // start at 1.
  if (pos < l.pageStart) l.pageStart = pos;
  else l.pageStart = pos - l.pageSize + 1;
  l.pageStart = std::clamp(l.pageStart, 0, std::max(l.n() - l.pageSize, 0));
  DrawPage(l);
}

int FirstSelectable(const Loop& l) {
  for (int i = 0; i < l.n(); ++i)
    if (!l.at(i)->skip) return i;
  return -1;
}

int LastSelectable(const Loop& l) {
  for (int i = l.n() - 1; i >= 0; --i)
    if (!l.at(i)->skip) return i;
  return -1;
}

// Skipped items are passed over. With no selectable item left in that direction the move wraps to
// the other end, or is dropped when wrap is 0.
void Step(Loop& l, int dir) {
  for (int i = l.cur + dir; i >= 0 && i < l.n(); i += dir)
    if (!l.at(i)->skip) {
      MoveTo(l, i);
      return;
    }
  if (!l.wrap) return;
  int other = dir > 0 ? FirstSelectable(l) : LastSelectable(l);
  if (other >= 0) MoveTo(l, other);
}

// The nearest selectable item to `pos`, looking first towards `dir`.
int Nearest(const Loop& l, int pos, int dir) {
  // The first pass runs from pos against dir, back over the page just crossed; the second runs
  // along dir.
  for (int i = pos; i >= 0 && i < l.n(); i -= dir)
    if (!l.at(i)->skip) return i;
  for (int i = pos; i >= 0 && i < l.n(); i += dir)
    if (!l.at(i)->skip) return i;
  return -1;
}

void PageStep(Loop& l, int dir) {
  // The first press goes to the page edge, the next a whole page on. With 25 items, 10 a page and
  // the current one at 3, PgDn gives 9, then 19 (page from 10), then 24 (page from 15). Items at
  // their own rows form a single page, so PgDn aims at the last item.
  int edge = dir > 0 ? std::min(l.pageStart + l.pageSize - 1, l.n() - 1) : l.pageStart;
  int target = l.cur != edge ? edge : std::clamp(l.cur + dir * l.pageSize, 0, l.n() - 1);
  if (target == l.cur) return;
  if (l.cur == edge) {
    l.pageStart = dir > 0 ? target - l.pageSize + 1 : target;
    l.pageStart = std::clamp(l.pageStart, 0, std::max(l.n() - l.pageSize, 0));
  }
  int pick = Nearest(l, target, dir);
  if (pick < 0) return;
  l.cur = pick;
  // Skipping unselectable items may have led off the page, which is then aligned to the item
  // picked.
  if (!OnPage(l, pick)) l.pageStart = std::clamp(dir > 0 ? pick - l.pageSize + 1 : pick, 0, std::max(l.n() - l.pageSize, 0));
  DrawPage(l);
}

bool PrefixMatches(const Loop& l, const MenuItem* it, bool caseBlind) {
  const char* text = TextOf(it);
  if (std::strlen(text) < l.prefix.size()) return false;
  for (std::size_t i = 0; i < l.prefix.size(); ++i) {
    // Unsigned values keep code-page letters above 127 from turning negative.
    int a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(l.prefix[i]);
    if (caseBlind ? EnvToUpper(a) != EnvToUpper(b) : a != b) return false;
  }
  return true;
}

// Letter search; the found position, or -1.
int FindLetter(Loop& l, int key, bool* added) {
  WindowRecord* w = w4record(l.window);
  *added = false;
  if (w->letterMode == 1) {
    // Case is ignored for codes up to 126 only; higher ones must match exactly.
    bool both = w->caseBlind && key <= 126;
    // Starts after the current item and comes to it last, so repeated presses cycle through items
    // sharing a letter: with A at positions 0 and 2, pressing A on 0 gives 2, then 0 again.
    for (int step = 1; step <= l.n(); ++step) {
      int pos = (l.cur + step) % l.n();
      MenuItem* it = l.at(pos);
      if (it->skip) continue;
      if (it->hotKey == key || (both && Upper(it->hotKey) == Upper(key))) return pos;
    }
  } else if (w->letterMode == 2 && key <= 255) {
    if (static_cast<int>(l.prefix.size()) < kPrefixMax) {
      l.prefix += static_cast<char>(key);
      *added = true;
    }
    // Starts at the current item, which therefore stays chosen while it still matches the longer
    // prefix.
    for (int step = 0; step < l.n(); ++step) {
      int pos = (l.cur + step) % l.n();
      if (!l.at(pos)->skip && PrefixMatches(l, l.at(pos), w->caseBlind)) return pos;
    }
  }
  return -1;
}

// Greying reuses the skip flag, so DrawItem shades these items and Step passes them.
void SetSkipOfOthers(Loop& l, uint8_t flag) {
  for (int i = 0; i < l.n(); ++i)
    if (i != l.cur) l.at(i)->skip = flag;
}

int ReadKey(Loop& l) {
  if (l.pendingKey) {
    int key = l.pendingKey;
    l.pendingKey = 0;
    WindowRecord* w = w4record(l.window);
    // The first exit key is dropped when it comes as an action's answer: a submenu left with 27
    // closes itself, and a parent whose first exit key is also 27 stays open.
    if (key != w->exitKeys[0]) return key;
  }
  if (g_keyRoutine) return g_keyRoutine();
  // Drops a typed-ahead key from the keyboard; keys pushed on the key stack survive and g4char
  // still delivers them.
  clr_key_buf();
  return g4char();
}

}  // namespace

// ---- items -------------------------------------------------------------------------

int n4item(int row, int col, const char* text) {
  int window = Desktop.currentWindow;
  if (!w4record(window)) return -1;
  if (!Desktop.menuItemPool) {
    Desktop.menuItemPool = PoolCreate(kItemPoolStart, sizeof(MenuItem), kItemPoolGrowth);
    if (!Desktop.menuItemPool) return -1;
  }
  // The call gets the address of the pool pointer and may replace the pool, so item pointers are
  // looked up after it.
  int index = PoolTake(&Desktop.menuItemPool);
  if (index < 0) return -1;
  WindowRecord* w = w4record(window);
  MenuItem* it = Item(index);
  it->prev = w->lastItem;
  it->next = -1;
  if (w->lastItem >= 0) Item(w->lastItem)->next = index;
  else w->firstItem = index;
  w->lastItem = index;
  it->row = row;
  it->col = col;
  it->window = window;
  // Only the pointer is kept and the text is resolved again at each drawing, so the string must
  // outlive the item.
  it->text = text;
  it->attr = w->itemAttr;
  // By default Enter on an item without an action makes n4activate return the item's pool index.
  it->parameter = index;
  it->id = 1;
  const char* resolved = text ? EnvFindString(text) : "";
  // The default hot key is the first byte of the resolved text, 0 for an empty one.
  it->hotKey = static_cast<unsigned char>(resolved[0]);
  it->hotKeyFlag = 1;
  it->highlight = 0;
  return index;
}

// With flag 0 the letter only moves to the item, and pressing it again there runs it; otherwise
// the first press does both. A negative position highlights no letter.
void n4key(int key, int flag, int position) {
  if (MenuItem* it = LastItem()) {
    it->hotKey = key;
    it->hotKeyFlag = static_cast<uint8_t>(flag ? 1 : 0);
    it->highlight = position;
  }
}

void n4action(MenuAction routine) {
  if (MenuItem* it = LastItem()) it->action = routine;
}

// The value is the action's argument, the menu's result when there is no action, and what the
// display routine receives.
void n4parm(int value) {
  if (MenuItem* it = LastItem()) it->parameter = value;
}

// The normal attribute is copied into items as they are appended, so it affects later ones only;
// the selected one is read from the window at each drawing.
void n4attribute(int normal, int selected) {
  if (WindowRecord* w = w4record(-1)) {
    w->itemAttr = normal;
    w->selectedAttr = selected;
  }
}

// Returns the previous flag so that a caller can restore it; an unknown item also gives 0.
int n4skip_over(int item, int flag) {
  MenuItem* it = Item(item);
  if (!it) return 0;
  int before = it->skip;
  it->skip = static_cast<uint8_t>(flag ? 1 : 0);
  return before;
}

void n4start_item(int item) {
  // Applies to the item's own window, whichever is current. n4activate falls back to the first
  // selectable item when this one is skipped.
  if (MenuItem* it = Item(item))
    if (WindowRecord* w = w4record(it->window)) w->startItem = item;
}

void n4char_routine(MenuKeyRoutine routine) {
  g_keyRoutine = routine;
  if (Environment* env = EnvCurrent()) env->menuKeyRoutine = routine;
}

// The loop redraws before its next key. A request made before n4activate starts is cleared there,
// as the page is drawn anyway.
void RequestMenuRefresh(int window) {
  if (WindowRecord* w = w4record(window)) w->redrawRequest = 1;
}

void SetMenuItemValue(long value) {
  if (MenuItem* it = LastItem()) it->value = value;
}

long MenuItemValue(int item) {
  MenuItem* it = Item(item);
  return it ? it->value : 0;
}

void SetMenuItemId(int id) {
  if (MenuItem* it = LastItem()) it->id = id;
}

void SetMenuItemLogFlag(int flag) {
  if (MenuItem* it = LastItem()) it->logFlag = static_cast<uint8_t>(flag ? 1 : 0);
}

// Keeps the address of the handle, not its value: the submenu may be defined later, but the
// variable must outlive the item.
void SetMenuItemSubmenu(int32_t* submenu) {
  if (MenuItem* it = LastItem()) it->submenu = submenu;
}

// The argument is unused: the submenu comes from activeMenuItem, which the running loop sets
// before reading a key, so this works as a menu action.
int RunSubmenu(int) {
  Environment* env = EnvCurrent();
  MenuItem* it = env ? Item(env->activeMenuItem) : nullptr;
  if (!it || !it->submenu) return 0;
  return n4activate(*it->submenu, 1, nullptr, nullptr, 1);
}

MenuItem* MenuItemAt(int index) { return Item(index); }

void MenuReleaseItems(int window) {
  WindowRecord* w = w4record(window);
  if (!w || window < 0) return;
  for (int i = w->firstItem; i >= 0;) {
    MenuItem* it = Item(i);
    // The link is read before the release, which gives the record up.
    int next = it ? it->next : -1;
    PoolRelease(Desktop.menuItemPool, i);
    i = next;
  }
  w->firstItem = w->lastItem = -1;
}

// ---- layout ------------------------------------------------------------------------

namespace {

void CalcLayout(int window, int row, int col, int depth) {
  WindowRecord* w = w4record(window);
  // The depth limit ends the recursion when submenus refer back to one another.
  if (!w || window < 0 || depth > 16) return;
  std::vector<int> items = ItemsOf(window);
  int longest = 0;
  for (int i : items) longest = std::max(longest, static_cast<int>(std::strlen(TextOf(Item(i)))));
  int titleLen = w->title ? static_cast<int>(std::strlen(w->title)) : 0;
  // A title of 14 and a longest text of 10 give max(12, 10) + 2 = 14 columns.
  int width = std::min(std::max(titleLen - 2, longest) + 2, Desktop.columns - 2);
  int rows = std::min(static_cast<int>(items.size()), Desktop.rows - 3);
  // Negative positions switch ComputePage to automatic placement.
  for (int i : items) Item(i)->row = Item(i)->col = -1;
  row = std::max(row, 0);
  col = std::max(col, 0);
  // Moves the window up when it would not fit: on 25 rows, 10 items asked for at row 20 start at
  // min(20, 12) + 1 = 13 and end at row 22.
  w->startRow = std::min(row, Desktop.rows - rows - 3) + 1;
  w->startCol = std::min(col, Desktop.columns - width - 2) + 1;
  w->height = rows;
  w->width = width;
  // w4popup works on the current window, so this one is selected for the call and the former one
  // restored.
  int before = w4select(window);
  w4popup();
  w4select(before);
  w = w4record(window);
  int startRow = w->startRow, startCol = w->startCol;
  for (std::size_t k = 0; k < items.size(); ++k) {
    MenuItem* it = Item(items[k]);
    // A submenu opens a row below its parent item and a column further right; the modulo finds the
    // item's row when the list is taller than the window. A menu naming itself is left out.
    if (it->action == RunSubmenu && it->submenu && *it->submenu != window)
      CalcLayout(*it->submenu, startRow + static_cast<int>(k) % std::max(rows, 1) + 1, startCol + 1, depth + 1);
  }
}

void LotusLayout(int window, int depth) {
  WindowRecord* w = w4record(window);
  if (!w || window < 0 || depth > 16) return;
  w->startRow = std::max(w->startRow, 0);
  w->startCol = std::max(w->startCol, 0);
  w->exitKeys[0] = 27;
  w->exitKeys[1] = '/';
  // The range 0 to 0 holds no key, since the loop tests it for codes from 1 up.
  w->endKeyLow = w->endKeyHigh = 0;
  std::vector<int> items = ItemsOf(window);
  int col = 0;
  for (int i : items) {
    MenuItem* it = Item(i);
    it->row = 0;
    it->col = col;
    // Texts are set side by side without a gap, so spacing between them has to be part of the
    // texts.
    col += static_cast<int>(std::strlen(TextOf(it)));
  }
  w->height = 1;
  w->width = Desktop.columns - w->startCol;
  w->horizontal = 1;
  int before = w4select(window);
  w4popup();
  w4select(before);
  w = w4record(window);
  int startRow = w->startRow, startCol = w->startCol;
  for (int i : items) {
    MenuItem* it = Item(i);
    if (it->action != RunSubmenu || !it->submenu || *it->submenu == window) continue;
    if (WindowRecord* sub = w4record(*it->submenu); sub && *it->submenu >= 0) {
      // The submenu takes over the parent's line, and the position must be set before the
      // recursion, which builds on it.
      sub->startRow = startRow;
      sub->startCol = startCol;
      LotusLayout(*it->submenu, depth + 1);
    }
  }
}

}  // namespace

void n4calc(int window, int row, int col) { CalcLayout(window, row, col, 0); }

void n4lotus(int window) { LotusLayout(window, 0); }

// ---- the menu loop -----------------------------------------------------------------

namespace {
int g_leftWithoutChoice = 0;
bool g_pickOnArrival = false;
}  // namespace

// Affects menus started while the object lives; the outer value is put back at the end, so scopes
// can nest.
PickOnArrival::PickOnArrival() : outer_(g_pickOnArrival) {
  g_pickOnArrival = true;
  g_leftWithoutChoice = 0;
}
PickOnArrival::~PickOnArrival() { g_pickOnArrival = outer_; }

// Tells a list left by Up or a page key from a chosen item whose parameter has the same value, as
// n4activate returns both alike. Reading clears the key.
int MenuLeftWithoutChoice() {
  const int key = g_leftWithoutChoice;
  g_leftWithoutChoice = 0;
  return key;
}

// Returns the parameter of a chosen item without an action, an action's negative answer, or the
// key that ended the menu; 0 when the window is missing or has no items. The window current before
// is selected again.
int n4activate(int window, int greyOthers, MenuDisplayRoutine display, void* userData, int wrap) {
  int remembered = Desktop.currentWindow;
  if (!w4record(window) || window < 0) return 0;
  w4select(window);
  w4record(window)->redrawRequest = 0;
  // Read once at the start, so a scope opened by an action does not change this menu.
  const bool pickOnArrival = g_pickOnArrival;
  if (pickOnArrival) g_leftWithoutChoice = 0;
  Loop l;
  l.window = window;
  l.items = ItemsOf(window);
  l.display = display;
  l.userData = userData;
  l.wrap = wrap;
  if (l.items.empty()) {
    w4select(remembered);
    return 0;
  }
  Environment* env = EnvCurrent();

  ComputePage(l);
  w4activate(window);
  WindowRecord* w = w4record(window);
  l.cur = -1;
  for (int i = 0; i < l.n(); ++i)
    if (l.items[static_cast<std::size_t>(i)] == w->startItem && !l.at(i)->skip) l.cur = i;
  // When all items are skipped, position 0 still becomes current, as the loop needs a valid one.
  if (l.cur < 0) l.cur = std::max(FirstSelectable(l), 0);
  // With 25 items and 10 a page, a start item at 12 opens the page at 12, and one at 20 opens it
  // at 15.
  if (l.cur >= l.pageSize) l.pageStart = std::min(l.cur, std::max(l.n() - l.pageSize, 0));
  const HeldCaret caret = DesktopHoldCaret();
  DrawPage(l);
  ++Desktop.menuLevel;
  DesktopMainMenuReached();

  int result = 0;
  for (;;) {
    w = w4record(window);
    // Published before the key is read because help_key takes its topic from this item and
    // RunSubmenu its window. It is set again each round, as a nested menu overwrites it.
    if (env) env->activeMenuItem = l.items[static_cast<std::size_t>(l.cur)];
    if (w->redrawRequest) {
      w->redrawRequest = 0;
      DrawPage(l);
    }
    int key = ReadKey(l);
    // Hot keys and timers run while the key is awaited and may leave another window current.
    w4select(window);
    w = w4record(window);
    EntryNoteMenuKey(key);
    if (env) env->lastKey = key;
    // From here on Ctrl+Down and Ctrl+PgDn count as Enter, Ctrl+Up and Ctrl+PgUp as Esc; lastKey
    // above keeps the key as pressed.
    if (key == kKeyCtrlDown || key == kKeyCtrlPgDn) key = kKeyEnter;
    else if (key == kKeyCtrlUp || key == kKeyCtrlPgUp) key = kKeyEsc;

    bool horizontal = w->horizontal;
    bool back = horizontal ? key == kKeyLeft || key == kCtrlS : key == kKeyUp || key == kCtrlE;
    bool forward = horizontal ? key == kKeyRight || key == kCtrlD : key == kKeyDown || key == kCtrlX;
    bool crosswise = horizontal ? key == kKeyUp || key == kKeyDown || key == kCtrlE || key == kCtrlX
                                : key == kKeyLeft || key == kKeyRight || key == kCtrlS || key == kCtrlD;
    // Tested before the ordinary moves, which would otherwise wrap or page within the list.
    if (pickOnArrival && !horizontal && ((back && l.cur == FirstSelectable(l)) || key == kKeyPgDn || key == kKeyPgUp)) {
      // An Up past the top or a page key leaves the list as it found it.
      result = g_leftWithoutChoice = back ? kKeyUp : key;
      break;
    }
    if (back || forward) {
      l.prefix.clear();
      Step(l, forward ? 1 : -1);
      continue;
    }
    if (crosswise) {
      // Lets a pull-down hand Left or Right to a horizontal parent: RunSubmenu returns the key,
      // and the parent steps to its neighbour with it.
      if (w->returnUnhandled) {
        result = key;
        break;
      }
      continue;
    }
    switch (key) {
      case kKeyHome: {
        l.prefix.clear();
        int first = FirstSelectable(l);
        if (first >= 0) MoveTo(l, first);
        continue;
      }
      case kKeyEnd: {
        l.prefix.clear();
        int last = LastSelectable(l);
        if (last >= 0) MoveTo(l, last);
        continue;
      }
      case kKeyPgDn:
        l.prefix.clear();
        PageStep(l, 1);
        continue;
      case kKeyPgUp:
        l.prefix.clear();
        PageStep(l, -1);
        continue;
      case kKeyBackspace:
        if (w->letterMode == 2 && !l.prefix.empty()) {
          l.prefix.pop_back();
          // Shortens the lit part only; the current item still matches the shorter prefix, so no
          // search is needed.
          DrawItem(l, l.cur, true);
        }
        continue;
      default:
        break;
    }
    if (key == kKeyEnter) {
      l.prefix.clear();
      MenuItem* it = l.at(l.cur);
      if (!it->action) {
        result = it->parameter;
        break;
      }
      // The action may change the item pool, so the index is kept and the record looked up again.
      int index = l.items[static_cast<std::size_t>(l.cur)];
      if (greyOthers) {
        SetSkipOfOthers(l, 1);
        DrawPage(l);
      }
      int answer = 0;
      // When the test refuses the item its action is not run, the answer stays 0 and the menu goes
      // on.
      if (pass_tab_test_and_inform(l.at(l.cur)->id)) {
        it = Item(index);
        MenuAction action = it->action;
        int parameter = it->parameter, logFlag = it->logFlag;
        // A copy, because the item may be gone or changed when the second log call uses it.
        std::string text = TextOf(it);
        // The returned mark is passed to the call after the action, tying the two log entries
        // together.
        int mark = LogMenuUse(logFlag, text.c_str(), 0);
        ++Desktop.menuLevel;
        answer = action(parameter);
        w4select(window);
        --Desktop.menuLevel;
        DesktopMainMenuReached();
        LogMenuUse(logFlag, text.c_str(), mark);
      }
      w4select(window);
      if (greyOthers) SetSkipOfOthers(l, 0);
      if (answer < 0) {
        result = answer;
        break;
      }
      if (answer > 0) l.pendingKey = answer;
      // With a refresh requested, the top of the loop draws the page, so drawing here would only
      // repeat it.
      if (!w4record(window)->redrawRequest) {
        if (greyOthers) DrawPage(l);
        else DrawItem(l, l.cur, true);
      }
      continue;
    }
    // Comes before the letter search, so an exit key such as '/' cannot be taken for a letter.
    if (key == w->exitKeys[0] || key == w->exitKeys[1]) {
      result = key;
      break;
    }
    if (key >= 1 && key <= 0x7F00) {
      bool added = false;
      int found = FindLetter(l, key, &added);
      if (found >= 0) {
        bool wasCurrent = found == l.cur;
        // The same item still needs drawing, as its lit prefix has grown by a letter.
        if (w->letterMode == 2 && wasCurrent) DrawItem(l, l.cur, true);
        else MoveTo(l, found);
        // Goes through pendingKey so that the choice takes the same path as a pressed Enter.
        if (w->letterMode == 1 && (l.at(found)->hotKeyFlag || wasCurrent)) l.pendingKey = kKeyEnter;
        continue;
      }
      // A letter that matches nothing is taken back, leaving the prefix that fitted before.
      if (added) l.prefix.pop_back();
      // Keys in the window's end range close the menu only after the search has found no item for
      // them.
      if (key >= w->endKeyLow && key <= w->endKeyHigh) {
        result = key;
        break;
      }
    }
  }

  --Desktop.menuLevel;
  w4deactivate(window);
  w4select(remembered);
  // Ends the hold taken before the first drawing, once the former window is current again.
  DesktopReleaseCaret(caret);
  return result;
}
