// Browse lists: the browse stack, the list window with its column header and
// rows, the moves of the list keys and the edit window of the current record.
#include "env/screen/browse/browse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/screen/browse/locate.h"
#include "env/screen/calc.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr int kCtrlW = 23;

BrowseDefinition* g_top = nullptr;
// The record numbers of the rows each browse's list shows, top to bottom,
// as it last painted or scrolled them: PgDn starts from the last one
// instead of walking again the rows just shown.
std::unordered_map<const BrowseDefinition*, std::vector<int32_t>> g_shown;
// Set when a key hook's action failed: the menu is closed and the browse
// ends with -1 although the menu ended with Esc.
bool g_failed = false;

enum : int {
  kAttrBar = 7,
  kAttrList = 127,
  kAttrTitle = 142,
  kAttrHeader = 120,
  kAttrHeaderSelected = 126,
  kAttrRow = 120, kAttrValue = 127, kAttrNegative = 116,
  kAttrCurRow = 135, kAttrCurValue = 143, kAttrCurNegative = 140,
  kAttrEdit = 31, kAttrEditBorder = 23, kAttrPage = 23,
};

// The double-line border with the joining characters of the browse style:
// top, bottom, left, right, then the corners.
// Double lines as the default frame draws them: position 205 holds a letter
// of the program code page, so the edges use the positions the screen draws
// as double lines.
const unsigned char kEditBorder[8] = {0xCB, 0xCA, 186, 186, 204, 185, 200, 188};

int Count(const ScrollColumn* columns) {
  if (!columns) return 0;
  int n = 0;
  while (true) {
    ++n;
    if (columns[n - 1].flags & kCtrlEndMark) return n;
    if (n >= 256) return n;
  }
}

int HeaderLength(const ScrollColumn& c) {
  if (!c.header) return 0;
  return static_cast<int>(std::strlen(EnvFindString(c.header)));
}

DbfField* FieldOf(const ScrollColumn& c) { return c.field ? *c.field : nullptr; }

// The natural width of a column.
int NaturalWidth(const ScrollColumn& c) {
  DbfField* f = FieldOf(c);
  int w = f ? static_cast<int>(f->length) : 0;
  if (c.flags & kScrollGrouped) {
    if (f) {
      int digits = static_cast<int>(f->length) - (f->decimals ? f->decimals + 1 : 0);
      if (digits > 0) w += (digits - 1) / 3;
    }
  } else if (c.flags & kScrollLong) {
    w = 10;
  }
  return w;
}

// Start column and width of column i as the header laid them out.
bool ColumnRect(const ScrollColumn* columns, int i, int* start, int* width) {
  int end = columns[i].endPos;
  if (end == 0) return false;
  int begin = i == 0 ? 0 : columns[i - 1].endPos + 1;
  *start = begin;
  *width = end - begin;
  return *width > 0;
}

int DrawnCount(const ScrollColumn* columns) {
  int n = Count(columns), drawn = 0;
  for (int i = 0; i < n; ++i) {
    if (columns[i].endPos == 0) break;
    drawn = i + 1;
  }
  return drawn;
}

std::string NumberText(double value, int length, int decimals, bool grouped) {
  char buffer[160];
  if (length <= 0 || length > 100) return {};
  if (grouped) DoubleToTextGrouped(buffer, value, length, decimals);
  else c4dtoa(value, buffer, length, decimals, 1);
  return buffer;
}

std::string DateText(const char* date, bool longForm) {
  if (!date || date[0] == ' ' || date[0] == 0) return std::string(longForm ? 10 : 8, ' ');
  char d[9];
  std::memcpy(d, date, 8);
  d[8] = 0;
  return longForm ? FullDateQStr(d) : DateQStr(d);
}

// The text of a cell and whether its value is negative.
std::string CellText(const ScrollColumn& c, int width, bool* negative) {
  *negative = false;
  DbfField* f = FieldOf(c);
  std::string text;
  if (c.cell) {
    ScrollCell cell{};
    cell.field = f;
    cell.type = f ? f4type(f) : 'C';
    cell.length = f ? static_cast<int32_t>(f->length) : width;
    cell.decimals = f ? f->decimals : 0;
    c.cell(&cell);
    cell.text[80] = 0;
    if (cell.type == 'N' && cell.text[0] == 0) {
      text = NumberText(cell.value, cell.length, cell.decimals, c.flags & kScrollGrouped);
      *negative = cell.value < 0;
    } else {
      text = cell.text;
    }
  } else if (f) {
    switch (f4type(f)) {
      case 'D': text = DateText(f4ptr(f), c.flags & kScrollLong); break;
      case 'N': {
        double v = f4double(f);
        text = NumberText(v, static_cast<int>(f->length), f->decimals, c.flags & kScrollGrouped);
        *negative = v < 0;
        break;
      }
      default: text.assign(f4ptr(f), f->length); break;
    }
  }
  if (!(c.flags & kScrollLong)) *negative = false;
  bool right = f && f4type(f) == 'N';
  if (static_cast<int>(text.size()) > width) {
    text = right ? text.substr(text.size() - static_cast<std::size_t>(width)) : text.substr(0, static_cast<std::size_t>(width));
  } else if (right) {
    text = std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
  }
  return text;
}

// The list window's row of a list row.
constexpr int kFirstListRow = 3;

void PaintListRow(BrowseDefinition* b, int row, bool current, bool blank) {
  int r = w4select(b->listWindow);
  BrowsePaintRow(b->columns, kFirstListRow + row, current ? kAttrCurRow : kAttrRow,
                 current ? kAttrCurValue : kAttrValue, current ? kAttrCurNegative : kAttrNegative, blank);
  w4select(r);
}

// Whether the form window is on the screen now. On a large desktop an add
// form stays open but is hidden while the list is redisplayed after each
// stored record; painting it then would write its page over the list and
// the edit window, and that image would be taken as the form's background
// when it comes back, to be restored over them when it closes.
bool FormOnScreen(const BrowseDefinition* b) {
  if (!b->formShown || b->formWindow < 0) return false;
  const WindowRecord* w = w4record(b->formWindow);
  return w && w->shown;
}

// Rows of the list shown now (fewer while the form covers it).
int VisibleRows(const BrowseDefinition* b) {
  int n = b->listRows;
  if (FormOnScreen(b)) n = std::min(n, b->formTop - 6);
  return std::max(n, 0);
}

void PaintTextControls(TextCtrlDefinition* controls, int attr) {
  if (!controls) return;
  for (int i = 0;; ++i) {
    TextCtrlDefinition& c = controls[i];
    if (!(c.flags & kTextCtrlHidden)) {
      if (c.display) {
        c.display(&c);
      } else if (DbfField* f = c.field ? *c.field : nullptr) {
        std::string text;
        if (c.valueTexts) {
          int count = 0;
          while (c.valueTexts[count]) ++count;
          int v = f4int(f);
          const char* t = count ? c.valueTexts[(v < 0 || v >= count) ? 0 : v] : "";
          t = EnvFindString(t);
          text = std::strlen(t) > 2 ? t + 2 : "";
        } else if (f4type(f) == 'D') {
          text = DateText(f4ptr(f), false);
        } else if (f4type(f) == 'N' && (c.flags & kTextCtrlGrouped)) {
          text = NumberText(f4double(f), static_cast<int>(f->length), f->decimals, true);
        } else {
          text.assign(f4ptr(f), f->length);
        }
        w4num_att(c.row, c.col, text.c_str(), static_cast<int>(text.size()), attr);
      }
    }
    if (c.flags & kCtrlEndMark) break;
  }
}

void PaintPage(ResourceIdFunc page, BrowsePageTransform transform, int lines, int attr) {
  if (!page || lines <= 0) return;
  int size = lines * 78;
  char* text = static_cast<char*>(take_mem(static_cast<std::size_t>(size) + 1));
  if (!text) return;
  EnvLoadBinResource(text, size, page);
  for (int i = 0; i < size; ++i)
    if (text[i] == 0) text[i] = ' ';
  if (transform) transform(text);
  // A line is cut at the window's edge: a window narrower than the page
  // (the panel under a list) would take the rest of a line onto the next.
  int width = std::min(78, w4width());
  for (int i = 0; i < lines; ++i) w4num_att(i, 0, text + i * 78, width, attr);
  free_mem(&text);
}

bool HasEditWindow(const BrowseDefinition* b) { return b->textControls || b->dialogControls; }

// The fixed parts of the edit window, painted once.
void PaintEditFixed(BrowseDefinition* b) {
  if (b->editWindow < 0) return;
  int r = w4select(b->editWindow);
  if (b->dialogControls) {
    w4clear(0);
    if (b->controlsDisplay) b->controlsDisplay();
    DisplayPageWigets(b->editWindow, b->dialogControls, 0, 0, 13);
  } else {
    PaintPage(b->textPage, b->textPageTransform, b->textPageLines, kAttrPage);
    PaintTextControls(b->textControls, kAttrEdit);
  }
  w4select(r);
}

int ReadStart(BrowseDefinition* b, int32_t start, int32_t* recNo) {
  *recNo = 0;
  b->atBeginning = b->atEnd = 0;
  if (start > 0) {
    if (d4go(b->table, start) != 0) return -1;
    ScanFilterRoutine f = b->filter ? b->filter : browse_empty_filter;
    if (d4deleted(b->table) > 0) {
      // The record was deleted just before the list is drawn again from
      // it: the list goes on from the entry after it in the view, or from
      // the one before it when it was the last; never from the deleted one.
      for (int direction : {1, -1}) {
        if (d4go(b->table, start) != 0) return -1;
        int rc = BrowseSkip(b, direction);
        bool ended = direction > 0 ? b->atEnd : b->atBeginning;
        b->atBeginning = b->atEnd = 0;
        if (rc == 0 && !ended && d4deleted(b->table) == 0 && f(b->filterValue) == 45) {
          *recNo = d4recno(b->table);
          return 0;
        }
      }
    } else if (f(b->filterValue) == 45) {
      *recNo = start;
      return 0;
    }
    start = 0;
  }
  if (start == 0) {
    int rc = BrowseTop(b);
    if ((rc == 0 || rc == 4) && !b->atEnd) *recNo = d4recno(b->table);
    else if (rc != 3 && rc != 0 && rc != 4) return -1;
  } else {
    int rc = BrowseBottom(b);
    if (rc == 0 && !b->atEnd) *recNo = d4recno(b->table);
    else if (rc != 3 && rc != 4 && rc != 0) return -1;
  }
  return 0;
}

int KeyRoutine();

}  // namespace

// ---- defaults --------------------------------------------------------------------

int browse_empty_function() { return 0; }
int browse_empty_filter(intptr_t) { return 45; }

BrowseDefinition* CurrentBrowse() { return g_top; }

int BrowseTop(BrowseDefinition* b) { return (b->top ? b->top : x4top)(&b->relation); }
int BrowseBottom(BrowseDefinition* b) { return (b->bottom ? b->bottom : x4bottom)(&b->relation); }
int BrowseSkip(BrowseDefinition* b, int32_t count) { return (b->skip ? b->skip : x4skip)(&b->relation, count); }

// ---- the stack -----------------------------------------------------------------------

int allocate_browse(BrowseDefinition** browse, DbfTable* table, DbfTag* tag, ScrollColumn* columns, int menu) {
  auto* b = static_cast<BrowseDefinition*>(take_mem(sizeof(BrowseDefinition)));
  if (!b) return -1;
  b->top = x4top;
  b->bottom = x4bottom;
  b->skip = x4skip;
  b->append = lock_and_append;
  b->filter = browse_empty_filter;
  b->menu = menu;
  b->columns = columns;
  b->table = table;
  b->editWindowRows = 11;
  b->editWindowTop = 16;
  b->formWindowRows = 10;
  b->listWindow = b->relatedWindow = b->editWindow = b->formWindow = b->seekWindow = -1;
  b->result = -1;
  if (table && tag) d4tag_select(table, tag);
  Environment* env = EnvCurrent();
  if (env) {
    b->savedMenuKeyRoutine = env->menuKeyRoutine;
    b->savedCursorRow = env->cursorRow;
    b->savedCursorCol = env->cursorCol;
  }
  b->next = g_top;
  g_top = b;
  if (browse) *browse = b;
  DesktopHideCaret();
  add_help_line();
  return 0;
}

void free_browse(BrowseDefinition** browse) {
  BrowseDefinition* b = g_top;
  if (!b) {
    if (browse) *browse = nullptr;
    return;
  }
  remove_help_line();
  g_shown.erase(b);
  g_top = b->next;
  if (browse) *browse = g_top;
  n4char_routine(b->savedMenuKeyRoutine);
  if (Environment* env = EnvCurrent()) {
    env->cursorRow = b->savedCursorRow;
    env->cursorCol = b->savedCursorCol;
  }
  DesktopShowCaret();
  free_mem(&b);
}

// ---- header and rows -----------------------------------------------------------------

int BrowseDrawHeader(ScrollColumn* columns, const char* title, DbfTag* selected, int titleAttr, int headerAttr) {
  WindowRecord* w = w4record(-1);
  if (!w) return 0;
  int screen = w->width;
  PutCells(0, 0, reinterpret_cast<const char*>(static_cast<uintptr_t>(' ')), screen, titleAttr);
  PutCells(0, 1, reinterpret_cast<const char*>(static_cast<uintptr_t>(' ')), screen, headerAttr);
  w4refresh(0, 0, 2, screen);
  if (title) {
    const char* t = EnvFindString(title);
    int len = static_cast<int>(std::strlen(t));
    w4num_att(0, len > screen ? 0 : (screen - len) / 2, t, std::min(len, screen), titleAttr);
  }
  int n = Count(columns);
  if (n == 0) return 0;
  std::vector<int> natural(static_cast<std::size_t>(n)), width(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    natural[i] = NaturalWidth(columns[i]);
    width[i] = columns[i].width > 0 ? columns[i].width : natural[i];
  }
  int used = 0;
  for (int i = 0; i < n; ++i) {
    int need = width[i] + (i > 0 ? 1 : 0);
    if (used + need > screen) break;
    used += need;
  }
  int left = screen - used;
  for (int i = 0; i < n; ++i) {
    if (columns[i].width > 0 && left > 0 && !(columns[i].flags & kScrollFixedWidth)) {
      int diff = natural[i] - width[i];
      if (diff > 0) {
        width[i] = natural[i];
        left -= diff;
        if (left < 0) {
          width[i] += left;
          left = 0;
        }
      }
    }
    width[i] = std::max(width[i], HeaderLength(columns[i]));
  }
  int pos = 0, drawn = 0;
  for (int i = 0; i < n; ++i) {
    columns[i].endPos = 0;
    if (pos + width[i] > screen) {
      for (int j = i; j < n; ++j) columns[j].endPos = 0;
      break;
    }
    columns[i].endPos = static_cast<uint16_t>(pos + width[i]);
    drawn = i + 1;
    pos += width[i] + 1;
  }
  for (int i = 0; i < drawn; ++i) {
    int start, wd;
    if (!ColumnRect(columns, i, &start, &wd)) continue;
    bool sel = columns[i].tag && *columns[i].tag && *columns[i].tag == selected;
    int hl = HeaderLength(columns[i]);
    if (hl) w4num_att(1, start + (wd - hl) / 2, EnvFindString(columns[i].header), hl, sel ? kAttrHeaderSelected : headerAttr);
    std::string rule(static_cast<std::size_t>(wd), static_cast<char>(196));
    w4num_att(2, start, rule.c_str(), wd, headerAttr);
    if (i + 1 < drawn) {
      w4num_att(1, start + wd, "\xB3", 1, headerAttr);
      w4num_att(2, start + wd, "\xC5", 1, headerAttr);
    }
  }
  return drawn ? columns[drawn - 1].endPos : 0;
}

void BrowsePaintRow(ScrollColumn* columns, int row, int background, int value, int negative, bool blank) {
  int drawn = DrawnCount(columns);
  for (int i = 0; i < drawn; ++i) {
    int start, wd;
    if (!ColumnRect(columns, i, &start, &wd)) continue;
    std::string cells(static_cast<std::size_t>(wd), ' ');
    w4num_att(row, start, cells.c_str(), wd, background);
    if (!blank) {
      bool neg = false;
      std::string text = CellText(columns[i], wd, &neg);
      if (!text.empty()) w4num_att(row, start, text.c_str(), static_cast<int>(text.size()), neg ? negative : value);
    }
    if (i + 1 < drawn) w4num_att(row, start + wd, "\xB3", 1, background);
  }
}

// ---- the edit and form windows ---------------------------------------------------------

void BrowseRefreshRecord(BrowseDefinition* b) {
  if (b->panelShown) {
    BrowseFillRelated(b);
    return;
  }
  if (FormOnScreen(b)) {
    wyswietl_edit_window_modify(b, b->formWindow, kAttrPage, kAttrEdit);
    return;
  }
  if (b->editWindow < 0) return;
  int r = w4select(b->editWindow);
  if (b->textControls) {
    // The page first, as the form has it: a value shorter than the one of
    // the record shown before (a kind's name) must not keep its end.
    PaintPage(b->textPage, b->textPageTransform, b->textPageLines, kAttrPage);
    PaintTextControls(b->textControls, kAttrEdit);
    if (b->recordDisplay) b->recordDisplay();
  }
  if (b->dialogControls) {
    if (b->controlsDisplay) b->controlsDisplay();
    DisplayPageWigets(b->editWindow, b->dialogControls, 0, 0, b->empty ? 30 : 22);
    DisplayPageWigets(b->editWindow, b->dialogControls, 0, 0, b->empty ? 15 : 7);
  }
  w4select(r);
}

void DefineEditModifyWindow(BrowseDefinition* b) {
  b->formWindow = DefineBroAppeWindow(28 - b->formWindowRows, 0, b->formWindowRows, 80, nullptr, 0, nullptr, 0);
}

void wyswietl_edit_window_modify(BrowseDefinition* b, int window, int pageAttr, int controlAttr) {
  // A form may draw its labels with its display routine alone (the users'
  // form has no text page): it is drawn as well.
  if (!b->formTextControls && !b->formDisplay) return;
  int r = w4select(window);
  w4clear(0);
  if (b->formTextControls) {
    PaintPage(b->formTextPage, b->formPageTransform, b->formPageLines, pageAttr);
    PaintTextControls(b->formTextControls, controlAttr);
  }
  if (b->formDisplay) b->formDisplay();
  w4select(r);
}

// ---- displaying ----------------------------------------------------------------------

namespace {

// With the table on the page's first record `first` and the current one on
// row *row: when the records from `first` end before the page does, the page
// starts earlier, by as many records before `first` as the empty rows take,
// so that the current record shows among the records around it.  The table
// is left on the page's first record.  Negative when a move failed.
int FillPageFromAbove(BrowseDefinition* b, int rows, int32_t* first, int* row) {
  int filled = 1;
  while (filled < rows) {
    int rc = BrowseSkip(b, 1);
    if (rc < 0) return -1;
    if (rc != 0 || b->atEnd) break;
    ++filled;
  }
  b->atBeginning = b->atEnd = 0;
  if (x4go(&b->relation, *first) < 0) return -1;
  for (; filled < rows; ++filled) {
    int rc = BrowseSkip(b, -1);
    if (rc < 0) return -1;
    if (rc != 0 || b->atBeginning) break;
    *first = d4recno(b->table);
    ++*row;
  }
  b->atBeginning = b->atEnd = 0;
  return x4go(&b->relation, *first) < 0 ? -1 : 0;
}

// Shows the list from the start record (see ReadStart). With `endingAtStart`
// the page ends at it instead: as many records before it as fit are shown
// above it. With `pageTop` (a record shown on the first row before) the page
// starts there again when the start record, still there, is on it. With
// `around` a page the records from its first would leave part empty starts
// earlier (see FillPageFromAbove). The start record's row is the current one.
int DisplayFrom(BrowseDefinition* b, int32_t start, bool endingAtStart, int32_t pageTop = 0, bool around = false) {
  // Other stations' changes show: the cached blocks of shared files go (a
  // cache not started is started); those of this station's own files stay.
  if (EngineSettings* s = b->table->settings) CacheForgetSharedFiles(s);
  if (b->empty) start = 0;
  int32_t recNo = 0;
  std::vector<int32_t>& shown = g_shown[b];
  shown.clear();
  if (ReadStart(b, start, &recNo) != 0) return -1;
  b->empty = recNo == 0;
  b->currentRow = 0;
  int rows = VisibleRows(b);
  if (recNo && b->listWindow >= 0 && (endingAtStart || (pageTop > 0 && pageTop != recNo && recNo == start))) {
    int32_t first = recNo;
    int row = 0;
    if (endingAtStart) {
      while (row + 1 < rows) {
        int rc = BrowseSkip(b, -1);
        if (rc < 0) return -1;
        if (rc != 0 || b->atBeginning) break;
        first = d4recno(b->table);
        ++row;
      }
    } else if (x4go(&b->relation, pageTop) == 0 && d4deleted(b->table) == 0) {
      for (int k = 1; k < rows; ++k) {
        int rc = BrowseSkip(b, 1);
        if (rc != 0 || b->atEnd) break;
        if (d4recno(b->table) == recNo) {
          first = pageTop;
          row = k;
          break;
        }
      }
    }
    b->atBeginning = b->atEnd = 0;
    if (x4go(&b->relation, first) < 0) return -1;
    b->currentRow = row;
  }
  if (recNo && around && !endingAtStart && b->listWindow >= 0) {
    int32_t first = d4recno(b->table);
    int row = b->currentRow;
    if (FillPageFromAbove(b, rows, &first, &row) < 0) return -1;
    b->currentRow = row;
  }
  bool more = recNo != 0;
  if (b->listWindow >= 0) {
    for (int row = 0; row < rows; ++row) {
      if (more) shown.push_back(d4recno(b->table));
      PaintListRow(b, row, row == b->currentRow, !more);
      // No move past the last row: nothing is painted from it.
      if (more && row + 1 < rows) {
        int rc = BrowseSkip(b, 1);
        if (rc != 0 || b->atEnd) more = false;
      }
    }
  }
  b->atBeginning = b->atEnd = 0;
  if (recNo) {
    int rc = x4go(&b->relation, recNo);
    if (rc < 0) return -1;
  } else {
    d4blank(b->table);
    b->table->recordChanged = 0;
    (b->filter ? b->filter : browse_empty_filter)(b->filterValue);
  }
  BrowseRefreshRecord(b);
  return 0;
}

// The redisplay after an add, a change, a deletion or a child window: the
// list shows its rows around the current record (see DisplayFrom's `pageTop`
// and `around`).
int ShowAround(BrowseDefinition* b, int32_t start) {
  if (!b) return -1;
  bool reordered = false;
  if (b->listWindow >= 0 && d4tag_selected(b->table) != b->headerTag) {
    b->headerTag = d4tag_selected(b->table);
    int r = w4select(b->listWindow);
    b->listWidth = BrowseDrawHeader(b->columns, b->title, b->headerTag, kAttrTitle, kAttrHeader);
    w4select(r);
    reordered = true;
  }
  // A record still on the page the list shows is shown where it stands.
  int32_t pageTop = 0;
  if (auto it = g_shown.find(b); !reordered && start > 0 && it != g_shown.end() && !it->second.empty() &&
                                 std::find(it->second.begin(), it->second.end(), start) != it->second.end())
    pageTop = it->second.front();
  return DisplayFrom(b, start, false, pageTop, true);
}

}  // namespace

int BrowseDisplayFrom(BrowseDefinition* b, int32_t start) { return ShowAround(b, start); }

int browse_call(int, int32_t start) { return ShowAround(g_top, start); }

bool BrowseEmptyNow(BrowseDefinition* b) {
  if (!b) return true;
  if (b->empty && DisplayFrom(b, 0, false) < 0) return true;
  return b->empty != 0;
}

int EmptyBrowseWarning(BrowseDefinition* b) {
  if (b && BrowseEmptyNow(b)) {
    Uwaga(MSGID(50007));
    return -1;
  }
  return 0;
}

int BrowseSwitchTag(BrowseDefinition* b) {
  int n = Count(b->columns);
  DbfTag* first = nullptr;
  DbfTag* chosen = nullptr;
  bool afterHeader = false;
  for (int i = 0; i < n; ++i) {
    DbfTag* t = b->columns[i].tag ? *b->columns[i].tag : nullptr;
    if (!t) continue;
    if (!first) first = t;
    if (afterHeader && !chosen) chosen = t;
    if (t == b->headerTag) afterHeader = true;
  }
  if (!first) return 0;
  if (!chosen) chosen = first;
  clr_key_buf();
  d4tag_select(b->table, chosen);
  return browse_call(0, 0);
}

void BrowseDispFilterState(int on) {
  BrowseDefinition* b = g_top;
  if (!b || b->listWindow < 0) return;
  int r = w4select(b->listWindow);
  int col = Desktop.columns - 10;
  w4num_att(0, col, "         ", 9, kAttrTitle);
  if (on & 0xFF) w4num_att(0, col, "FILTR !!!", 9, kAttrTitle);
  w4select(r);
}

// ---- the keys --------------------------------------------------------------------------

namespace {

// A move key's redisplay: the page starts at the record the key came to.
int Redisplay(BrowseDefinition* b, int32_t start) {
  int rc = DisplayFrom(b, start, false);
  clr_key_buf();
  return rc == 0 ? 0 : -1;
}

// The whole record without its deletion flag, for the fragment search.
const char* RecordText() {
  static std::string text;
  BrowseDefinition* b = g_top;
  if (!b) return "";
  text.assign(d4record(b->table) + 1, d4record_width(b->table) - 1);
  return text.c_str();
}

int SeekKey(BrowseDefinition* b) {
  int r = w4select(b->seekWindow);
  w4activate(b->seekWindow);
  w4clear(0);
  const char* prompt = "Szukaj fragmentu -";
  int len = static_cast<int>(std::strlen(prompt));
  w4num_att(0, 0, prompt, len, w4record(-1)->attr);
  char text[59];
  std::memset(text, ' ', 58);
  text[58] = 0;
  g4(0, len + 1, text);
  g4width(58, 58);
  int key = g4read();
  int32_t found = 0;
  if (key == kKeyEnter) {
    add_help_line();
    int hit = 0;
    found = LocateEx(&b->relation, text, RecordText, &hit);
    remove_help_line();
    if (!hit) found = 0;
  }
  w4deactivate(b->seekWindow);
  w4select(r);
  if (found < 0) found = 0;
  return DisplayFrom(b, found, false) == 0 ? 0 : 27;
}

// For PgDn on a full page whose current row is where the list showed it:
// moves to the page's last row, which the list has just shown, and lowers
// *rest by the rows from the current one to it.  The row must still pass the
// filter (another station may have changed it meanwhile); otherwise, or on
// any other page, the list stays on the current record and *rest as it was.
// Negative when a move failed.
int MoveToLastShownRow(BrowseDefinition* b, int32_t* rest) {
  auto it = g_shown.find(b);
  if (it == g_shown.end()) return 0;
  const std::vector<int32_t>& shown = it->second;
  int n = static_cast<int>(shown.size());
  int row = b->currentRow;
  int32_t current = d4recno(b->table);
  if (n < 2 || n != VisibleRows(b) || row < 0 || row >= n - 1) return 0;
  if (shown[static_cast<std::size_t>(row)] != current) return 0;
  int ahead = n - 1 - row;
  if (ahead > *rest) return 0;
  int rc = x4go(&b->relation, shown.back());  // the filter is asked there
  if (rc < 0) return -1;
  if (rc != 0) return x4go(&b->relation, current) < 0 ? -1 : 0;
  *rest -= ahead;
  return 0;
}

// The table's record count as the file holds it now: a cached header of a
// table other stations append to keeps the count of the moment it was read.
int32_t CountOnDisk(DbfTable* t) {
  int32_t& through = t->settings->cache.readThrough;
  const int32_t saved = through;
  through = 1;
  const int32_t count = d4reccount(t);
  through = saved;
  return count;
}

// The row the cursor leaves is painted again as an ordinary row: from the
// record as the file holds it now, since another station may have changed
// it while the list stood on it.  A record the filter no longer keeps is
// still shown there (the list is drawn anew at the next redisplay).
// Negative when the read failed.
int PaintLeftRow(BrowseDefinition* b) {
  if (int32_t r = d4recno(b->table); r >= 1 && x4go(&b->relation, r) < 0) return -1;
  PaintListRow(b, b->currentRow, false, false);
  return 0;
}

// A move along a list drawn empty: the list is read again, since another
// station may have added records since, and drawn from its top when it has
// some; the key's answer.
int RedrawnEmpty(BrowseDefinition* b) {
  BrowseEmptyNow(b);
  return 0;
}

int KeyRoutine() {
  int key = g4char();
  BrowseDefinition* b = g_top;
  if (!b) return key;
  // What the list paints after the key comes from the disk, also the
  // records it read a moment ago: another station may have changed them.
  CacheReadSharedAgain(b->table->settings);
  if (d4tag_selected(b->table) != b->headerTag) {
    DbfTag* sel = d4tag_selected(b->table);
    ErrLogMessage(kLogError | kLogFormat, 18, MSGID(50171), b->table->alias, sel ? sel->name : "",
                  b->headerTag ? b->headerTag->name : "");
  }
  if (b->keyHook) {
    int answer = b->keyHook(key);
    if (answer < 0) {
      g_failed = true;
      return kKeyEsc;
    }
    if (answer > 0) return 0;
  }
  if (CountOnDisk(b->table) <= 0) return key;
  // A move along the list looks at other stations' index changes once for
  // the key, not at every row it passes; keys that may open other windows
  // look as often as they move.
  std::optional<IndexCheckOnce> once;
  if (key == kKeyUp || key == kKeyDown || key == kKeyPgUp || key == kKeyPgDn || key == kKeyHome || key == kKeyEnd)
    once.emplace();
  switch (key) {
    case kKeyTab:
      return BrowseSwitchTag(b) == 0 ? 0 : -1;
    case kCtrlW:
      if (b->seekWindow < 0) break;
      if (BrowseEmptyNow(b)) return 0;
      return SeekKey(b);
    case kKeyHome:
      // The redisplay from the top positions the list once.
      if (b->empty) return RedrawnEmpty(b);
      return Redisplay(b, 0);
    case kKeyUp: {
      if (b->empty) return RedrawnEmpty(b);
      if (PaintLeftRow(b) < 0) return Redisplay(b, 0);
      int rc = BrowseSkip(b, -1);
      if (rc < 0) return Redisplay(b, 0);
      if (rc == 0 && !b->atBeginning) {
        if (b->currentRow == 0) {
          WindowRecord* w = w4record(b->listWindow);
          ImageScroll(w->startCol, w->startRow + kFirstListRow, w->width, VisibleRows(b), -1);
          std::vector<int32_t>& shown = g_shown[b];
          shown.insert(shown.begin(), d4recno(b->table));
          if (static_cast<int>(shown.size()) > VisibleRows(b)) shown.pop_back();
        } else {
          --b->currentRow;
        }
        PaintListRow(b, b->currentRow, true, false);
        BrowseRefreshRecord(b);
        return 0;
      }
      return Redisplay(b, 0);
    }
    case kKeyDown: {
      if (b->empty) return RedrawnEmpty(b);
      if (PaintLeftRow(b) < 0) return Redisplay(b, 0);
      int rc = BrowseSkip(b, 1);
      if (rc < 0) return Redisplay(b, 0);
      if (rc > 0 && !b->atEnd) {
        BrowseSkip(b, -1);
        PaintListRow(b, b->currentRow, true, false);
        return 0;
      }
      if (b->atEnd) {
        PaintListRow(b, b->currentRow, true, false);
        return 0;
      }
      if (b->currentRow + 1 < VisibleRows(b)) {
        ++b->currentRow;
      } else {
        WindowRecord* w = w4record(b->listWindow);
        ImageScroll(w->startCol, w->startRow + kFirstListRow, w->width, VisibleRows(b), 1);
        std::vector<int32_t>& shown = g_shown[b];
        if (!shown.empty()) shown.erase(shown.begin());
        shown.push_back(d4recno(b->table));
      }
      PaintListRow(b, b->currentRow, true, false);
      BrowseRefreshRecord(b);
      return 0;
    }
    case kKeyPgUp: {
      if (b->empty) return RedrawnEmpty(b);
      int rc = BrowseSkip(b, 1 - b->listRows);
      if (rc == 0 && !b->atBeginning) return Redisplay(b, d4recno(b->table));
      return Redisplay(b, 0);
    }
    case kKeyPgDn: {
      if (b->empty) return RedrawnEmpty(b);
      int32_t rest = b->listRows - 1;
      // From a full page the move starts at its last row, which the list
      // has just shown, instead of walking to it again.
      if (MoveToLastShownRow(b, &rest) < 0) return Redisplay(b, 0);
      int rc = rest > 0 ? BrowseSkip(b, rest) : 0;
      if (rc < 0) return Redisplay(b, 0);
      if (rc > 0 && !b->atEnd) BrowseSkip(b, -1);
      return Redisplay(b, d4recno(b->table));
    }
    case kKeyEnd:
      // The redisplay from the bottom positions the list once; a list the
      // filter leaves empty shows as empty from either end.
      if (b->empty && BrowseEmptyNow(b)) return 0;
      return Redisplay(b, -1);
    default:
      break;
  }
  if (b->otherKey) b->otherKey(key);
  return key;
}

}  // namespace

// ---- running -------------------------------------------------------------------------

int zrob_browse(int editRows, int formRows, int32_t start) {
  BrowseDefinition* b = g_top;
  if (!b || !b->table) return -1;
  int remembered = Desktop.currentWindow;
  // The browse's windows cover the screen; what they covered comes back when
  // it ends.
  ScreenImageCopy* covered = SaveScreenImage();
  const int R = Desktop.rows, C = Desktop.columns;
  int n = Count(b->columns);
  for (int i = 0; i < n; ++i)
    if (b->columns[i].tag && *b->columns[i].tag) {
      set_fun_help("Ctrl+I", "Indeks", 1);
      break;
    }
  b->listWindow = b->relatedWindow = b->editWindow = b->formWindow = b->seekWindow = -1;
  b->currentRow = 0;
  b->result = -1;
  g_failed = false;

  int bar = w4define(1, 0, 1, C - 1);
  w4popup();
  w4attribute(kAttrBar);
  w4activate(bar);
  int footer = -1;
  if (b->footer) {
    footer = w4define(R - 2, 0, R - 2, C - 1);
    w4popup();
    w4attribute(kAttrTitle);
    w4activate(footer);
    w4clear(0);
    w4centre(0, b->footer);
  }

  if (!b->formTextControls) b->formTextControls = b->textControls;
  if (!b->formTextPage) {
    b->formTextPage = b->textPage;
    b->formPageLines = b->textPageLines;
  }
  if (HasEditWindow(b)) {
    b->editWindowRows = editRows + 2;
    b->formWindowRows = formRows + 2;
    b->editWindowTop = R - editRows - 4;
    b->formTop = R - formRows - 4;
    b->listRows = R - editRows - 9;
  } else {
    b->formWindowRows = formRows + 2;
    b->formTop = R - formRows - 4;
    b->listRows = R - 7;
  }
  if (b->columns) {
    b->listWindow = w4define(2, 0, b->listRows + 4, C - 1);
    w4popup();
    w4attribute(kAttrList);
    w4activate(b->listWindow);
    w4clear(0);
    b->headerTag = d4tag_selected(b->table);
    b->listWidth = BrowseDrawHeader(b->columns, b->title, b->headerTag, kAttrTitle, kAttrHeader);
  }
  if (HasEditWindow(b)) {
    // The rectangle defined is the framed one: the border takes its edge
    // rows and columns and leaves the panel its rows, right under the list.
    b->editWindow = w4define(b->editWindowTop, 0, b->editWindowTop + b->editWindowRows - 1, C - 1);
    w4border(kEditBorder, kAttrEditBorder);
    w4popup();
    w4attribute(kAttrEdit);
    w4activate(b->editWindow);
    w4clear(0);
  }
  b->seekWindow = DefineSeekWindow(-1, -1, -1, -1, nullptr, 0, nullptr, 0);
  d4blank(b->table);
  // The emptied buffer is no change of the record the table stands on.
  b->table->recordChanged = 0;
  PaintEditFixed(b);
  x4init(&b->relation, b->table, b->filter ? b->filter : browse_empty_filter, b->filterValue);

  // A list that opens on its last record shows it at the foot of a full
  // page, under the records before it.
  if (DisplayFrom(b, start, start < 0) == 0) {
    if (WindowRecord* m = w4record(b->menu)) {
      m->startRow = 1;
      m->startCol = 0;
    }
    n4lotus(b->menu);
    MenuKeyRoutine previous = EnvCurrent() ? EnvCurrent()->menuKeyRoutine : nullptr;
    n4char_routine(KeyRoutine);
    int answer;
    do {
      answer = n4activate(b->menu, 1, nullptr, nullptr, 1);
    } while (answer == '/' && !g_failed);
    n4char_routine(previous);
    if (answer == kKeyEsc && !g_failed) b->result = 0;
  }

  if (b->panelShown) browse_reset_display_relate(b);
  for (int* h : {&b->seekWindow, &b->editWindow, &b->listWindow}) {
    if (*h >= 0) w4close(*h);
    *h = -1;
  }
  if (footer >= 0) w4close(footer);
  w4close(bar);
  RestoreScreenImage(&covered);
  w4select(remembered);
  SetLastCodedChoice(b->lastAppended);
  g_failed = false;
  return b->result;
}

// ---- the related panel -------------------------------------------------------------------

namespace {

void PanelHeader(BrowseDefinition* b) {
  int r = w4select(b->relatedWindow);
  w4clear(0);
  BrowseDrawHeader(b->relatedColumns, b->relatedTitle, nullptr, 225, 30);
  w4select(r);
}

}  // namespace

void browse_active_display_relate(BrowseDefinition* b) {
  if (!b || b->panelShown) return;
  b->panelShown = 1;
  int top = b->editWindowTop, rows = std::max(b->editWindowRows, 4);
  b->relatedWindow = w4define(top, 0, top + rows - 1, Desktop.columns - 1);
  w4popup();
  w4attribute(30);
  w4activate(b->relatedWindow);
  if (b->relatedColumnsRoutine) b->relatedColumns = b->relatedColumnsRoutine();
  PanelHeader(b);
  BrowseFillRelated(b);
}

void BrowseFillRelated(BrowseDefinition* b) {
  if (!b || !b->panelShown || b->relatedWindow < 0) return;
  if (b->relatedColumnsRoutine) {
    ScrollColumn* now = b->relatedColumnsRoutine();
    if (now != b->relatedColumns) {
      b->relatedColumns = now;
      PanelHeader(b);
    }
  }
  int r = w4select(b->relatedWindow);
  int height = w4height(), width = w4width();
  int row = 3;
  DbfTable* rt = b->relatedTable;
  if (rt && b->parentKeyField && b->relatedKeyField && b->relatedColumns) {
    long value = f4long(b->parentKeyField);
    char key[32];
    int len = std::min<int>(static_cast<int>(f4len(b->parentKeyField)), 30);
    c4ltoa(value, key, len);
    key[len] = 0;
    DbfTag* previous = d4tag_selected(rt);
    d4tag_select(rt, b->relatedTag);
    if (d4seek(rt, key) == 0) {
      while (row < height && f4long(b->relatedKeyField) == value) {
        BrowsePaintRow(b->relatedColumns, row, 30, 30, 30, false);
        ++row;
        if (d4skip(rt, 1) != 0) break;
      }
    }
    d4tag_select(rt, previous);
  }
  if (row < height) {
    std::string rule(static_cast<std::size_t>(width), static_cast<char>(196));
    if (b->relatedColumns) {
      for (int i = 0;; ++i) {
        const ScrollColumn& c = b->relatedColumns[i];
        if (c.flags & kCtrlEndMark) break;
        if (c.endPos == 0 || b->relatedColumns[i + 1].endPos == 0) break;
        if (c.endPos < width) rule[c.endPos] = static_cast<char>(193);
      }
    }
    w4num_att(row, 0, rule.c_str(), width, 30);
    ++row;
  }
  for (; row < height; ++row) {
    std::string blank(static_cast<std::size_t>(width), ' ');
    w4num_att(row, 0, blank.c_str(), width, 30);
  }
  w4select(r);
}

void browse_reset_display_relate(BrowseDefinition* b) {
  if (!b || !b->panelShown) return;
  if (b->relatedWindow >= 0) {
    // Hidden first: closing alone leaves the panel's image over the edit window.
    w4deactivate(b->relatedWindow);
    w4close(b->relatedWindow);
  }
  b->relatedWindow = -1;
  b->panelShown = 0;
  BrowseDisplayFrom(b, d4recno(b->table));
}
