#include "env/screen/dialog/validators.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "env/screen/calc.h"
#include "env/screen/envwin.h"
#include "env/screen/glyphs.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

int32_t g_lastCodedChoice = 0;

CodedFieldEntry* g_coded = nullptr;
int g_codedCapacity = 0;
int g_codedCount = 0;

// The value of a numeric entry field as it was stored.
double FieldNumber(const EntryField* f) {
  if (!f || !f->data) return 0;
  switch (f->kind) {
    case 'd': return *static_cast<const double*>(f->data);
    case 'i': return *static_cast<const int*>(f->data);
    case 'l': return static_cast<double>(*static_cast<const long*>(f->data));
    default: {
      int length = f->dataLength > 0 ? f->dataLength : static_cast<int>(std::strlen(static_cast<const char*>(f->data)));
      return QuickDouble(static_cast<const char*>(f->data), length);
    }
  }
}

// "DD-MM/YY" of a CCYYMMDD text as it stands (also an invalid one).
std::string ShortDateOf(const char* d) {
  return std::string(d + 6, 2) + "-" + std::string(d + 4, 2) + "/" + std::string(d + 2, 2);
}

}  // namespace

// ---- code lists ----------------------------------------------------------------------

int FldListCode(DbfField* field) {
  if (!field || FieldIsEmpty(field)) return kEmptyCode;
  if (f4type(field) == 'N') return f4int(field);
  return static_cast<unsigned char>(f4ptr(field)[0]);
}

int ListCodeIndex(const CodeListEntry* list, int code) {
  for (int i = 0; list && list[i].text; ++i)
    if (list[i].code == code) return i;
  return -1;
}

// ---- validators ----------------------------------------------------------------------

int test_daty(EntryField* field) {
  const char* d = field ? static_cast<const char*>(field->data) : nullptr;
  if (!d || date4long(d) >= 0) return 0;
  std::string shown = ShortDateOf(d);
  MessageWindow(kMwError, MSGID(50136), shown.c_str(), nullptr);
  return -1;
}

int test_daty_niepustej(EntryField* field) {
  if (test_daty(field)) return -1;
  const char* d = field ? static_cast<const char*>(field->data) : nullptr;
  if (d && !BufferIsEmpty(d, 8)) return 0;
  Alarm(MSGID(50140));
  return -1;
}

int valid_empty_get(EntryField* field) {
  const char* t = field ? static_cast<const char*>(field->data) : nullptr;
  if (!t) return 0;
  int length = field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(t));
  if (!BufferIsEmpty(t, length)) return 0;
  Uwaga(MSGID(50140));
  return 1;
}

int valid_wart_dodat(EntryField* field) {
  if (FieldNumber(field) > 0) return 0;
  Uwaga(MSGID(50134));
  return -1;
}

int valid_wart_nieujemna(EntryField* field) {
  if (FieldNumber(field) >= 0) return 0;
  Uwaga(MSGID(50133));
  return -1;
}

int valid_int_month(EntryField* field) {
  double v = FieldNumber(field);
  if (v >= 1 && v <= 12) return 0;
  Uwaga(MSGID(50137));
  return -1;
}

int valid_int_kwartal(EntryField* field) {
  double v = FieldNumber(field);
  if (v >= 1 && v <= 4) return 0;
  Uwaga(MSGID(50139));
  return -1;
}

// ---- other helpers -------------------------------------------------------------------

int ValidUniqueTag(DbfTable* table, DbfTag* tag, const char* key, int excludeCurrent, const char* messageId) {
  if (!table || !key) return 0;
  int32_t current = d4recno(table);
  // The record buffer may hold a form's unsaved values: the search must
  // neither write them nor lose them.
  int changed = d4changed(table, 0);
  TableScan scan{};
  if (InitDbScan(&scan, table, nullptr, 0, kScanSaveRecord) < 0) {
    d4changed(table, changed);
    return 0;
  }
  d4tag_select(table, tag);
  int rc = d4seek(table, key);
  bool duplicate = rc == 0 && !(excludeCurrent && d4recno(table) == current);
  DbScan(&scan, kScanSavedTag);
  if (scan.savedRecNo >= 1) DbScan(&scan, kScanBack);
  else d4go_eof(table);
  DbScan(&scan, kScanRestoreRecord | kScanFreeRecord);
  d4changed(table, changed);
  if (!duplicate) return 0;
  if (messageId) Uwaga(messageId);
  return 1;
}

const char* get_cur_das(int force) {
  static char date[9];
  Environment* env = EnvCurrent();
  if (force || !env || env->dateFromClock != 'N') TodayAsDateText(date);
  else std::memcpy(date, env->workingDate, 8);
  date[8] = 0;
  return date;
}

void set_dzien_filter(int active, char* date, int firstOfMonth) {
  if (active || !date) return;
  std::memcpy(date, get_cur_das(0), 8);
  if (firstOfMonth) {
    date[6] = '0';
    date[7] = '1';
  }
}

void set_data_str(int year, int month, int day, char* buffer) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d%2d%2d", year % 10000, month % 100, day % 100);
  for (int i = 0; i < 8; ++i) buffer[i] = text[i] == ' ' ? '0' : text[i];
}

int cmp_str(const char* a, const char* b, int length) {
  for (int i = 0; i < length; ++i) {
    int ca = EnvToUpper(static_cast<unsigned char>(a[i]));
    int cb = EnvToUpper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) break;
  }
  return 0;
}

int cmp_str_field(const char* text, DbfField* field) {
  return field ? cmp_str(text, f4ptr(field), static_cast<int>(f4len(field))) : 0;
}

void pisz_slownie(char* line1, char* line2, const char* words, int width) {
  width = std::clamp(width, 0, 100);
  div_str(words, words ? static_cast<int>(std::strlen(words)) : 0, line1, width, line2, width, nullptr);
  line1[width] = 0;
  line2[width] = 0;
}

// ---- menus ---------------------------------------------------------------------------

int n4item_menu(const char* text, int row, int col, int parameter, MenuAction action, int key) {
  n4attribute(142, 126);
  return DefineMenuItemWithKey(text, row, col, parameter, action, key);
}

int DefineMenuItemWithKey(const char* text, int row, int col, int parameter, MenuAction action, int key) {
  int item = n4item(row, col, text);
  if (item < 0) return item;
  n4parm(parameter);
  n4action(action);
  auto k = static_cast<int8_t>(key & 0xFF);
  if (k < 0) n4key(kKeyF2, 1, -1);
  else if (k == 0 || k == 1) n4key(0, 0, -1);
  else n4key(k, 1, -1);
  if (k == 1) {
    int blank = n4item(row < 0 ? -1 : row + 1, col, " ");
    if (blank >= 0) n4skip_over(blank, 1);
  }
  return item;
}

int PickListCount(const char* const* pickList) {
  int n = 0;
  for (int i = 1; pickList && pickList[0] && pickList[i]; ++i) ++n;
  return n;
}

namespace {

// F2 acts as Enter in the choice popups.
int F2AsEnter() {
  clr_key_buf();
  int key = g4char();
  return key == kKeyF2 ? kKeyEnter : key;
}

}  // namespace

int get_menu_function(const char* title, const char* const* pickList, int start, int row, int col) {
  return get_menu_function_skipping(title, pickList, start, row, col, nullptr, 0);
}

int get_menu_function_skipping(const char* title, const char* const* pickList, int start, int row, int col,
                               bool (*skipped)(int item, int value), int value) {
  int items = PickListCount(pickList);
  if (items <= 0) return -1;
  Environment* env = EnvCurrent();
  MenuKeyRoutine savedRoutine = env ? env->menuKeyRoutine : nullptr;
  int before = w4select(-1);
  DesktopHideCaret();
  int heading = static_cast<int>(std::strlen(EnvFindString(pickList[0])));
  if (row < 0) {
    row = (29 - (items + 1)) / 4 + (Desktop.rows - 30) / 2;
    col = (Desktop.columns - heading - 1) / 2;
  }
  int m = DefineWyboruWindow(std::max(row, 0), std::max(col, 0), title);
  int result = -1;
  if (m >= 0) {
    n4attribute(249, 0);
    int firstItem = -1, startItem = -1;
    for (int k = 1; k <= items; ++k) {
      int item = n4item(-1, -1, pickList[k]);
      if (item < 0) break;
      n4key(k <= 9 ? '0' + k : 'a' + (k - 10), 1, -1);
      n4parm(-k);
      if (skipped && skipped(k, value)) {
        n4skip_over(item, 1);
        continue;
      }
      if (firstItem < 0) firstItem = item;
      if (k == std::max(start, 1)) startItem = item;
    }
    // A start on an item the cursor passes over falls on the first other one.
    if (startItem < 0 && skipped) startItem = firstItem;
    if (startItem >= 0) n4start_item(startItem);
    n4calc(m, row, col);
    if (WindowRecord* w = w4record(m)) {
      // The heading gives the width of the popup.
      int width = std::min(heading, Desktop.columns - 2);
      if (width > w->width) {
        w->width = width;
        w->startCol = std::min(w->startCol, Desktop.columns - width - 1);
        int was = w4select(m);
        w4popup();
        w4select(was);
      }
      if ((w = w4record(m))) w->selectedAttr = 112;
    }
    n4char_routine(F2AsEnter);
    int answer = n4activate(m, 0, nullptr, nullptr, 1);
    n4char_routine(savedRoutine);
    if (answer < 0 && -answer <= items) result = -answer;
    w4close(m);
  }
  w4select(before);
  DesktopShowCaret();
  return result;
}

// ---- the coded-field lookup ------------------------------------------------------------

void ResetPoleKodowaneDefinition(CodedFieldEntry* buffer, int bytes) {
  g_coded = buffer;
  g_codedCount = 0;
  g_codedCapacity = buffer && bytes > 0 ? bytes / static_cast<int>(sizeof(CodedFieldEntry)) - 1 : 0;
  if (buffer && bytes > 0) std::memset(static_cast<void*>(buffer), 0, static_cast<std::size_t>(bytes) / sizeof(CodedFieldEntry) * sizeof(CodedFieldEntry));
}

CodedFieldEntry* DefinePoleKodowane(int flags, const char* header, DbfField** field, DbfTag** tag, int searchStart,
                                    int width) {
  if (!g_coded || g_codedCount >= g_codedCapacity) {
    ErrLogMessage(kLogError, 23, nullptr);
    return nullptr;
  }
  CodedFieldEntry* e = g_coded + g_codedCount++;
  e->flags = static_cast<uint8_t>(flags);
  e->header = header;
  e->field = field;
  e->tag = tag;
  e->searchStart = static_cast<uint8_t>(searchStart);
  e->width = static_cast<int8_t>(width);
  return e;
}

void SetLastCodedChoice(int32_t recordNumber) { g_lastCodedChoice = recordNumber; }
int32_t LastCodedChoice() { return g_lastCodedChoice; }

namespace {

constexpr int kKeyIndexLabel = kScreenArrow;

struct Column {
  CodedFieldEntry* entry;
  DbfField* field;
  int width;
};

int ColumnWidth(const CodedFieldEntry* e, DbfField* f) {
  char type = f4type(f);
  if (type == 'D') return 8;
  int length = static_cast<int>(f4len(f));
  if (type == 'N' && (e->flags & kCodedGrouped)) {
    int integer = length - (f4decimals(f) > 0 ? f4decimals(f) + 1 : 0);
    return length + std::max(integer - 1, 0) / 3;
  }
  return e->width >= 0 ? e->width : length;
}

std::string CellText(const Column& c) {
  DbfField* f = c.field;
  std::string text;
  char type = f4type(f);
  if (type == 'D') {
    text = BufferIsEmpty(f4ptr(f), 8) ? std::string(8, ' ') : std::string(FldDateQStr(f));
  } else if (type == 'N' && (c.entry->flags & kCodedGrouped)) {
    char buffer[200];
    int length = std::min<int>(static_cast<int>(f4len(f)), 120);
    int sep = DoubleToTextGrouped(buffer, f4double(f), length, std::clamp(f4decimals(f), 0, std::max(length - 1, 0)));
    text.assign(buffer, static_cast<std::size_t>(length + sep));
  } else {
    text.assign(f4ptr(f), f4len(f));
  }
  text.resize(static_cast<std::size_t>(c.width), ' ');
  return text;
}

// One run of the list; see pole_kodowane_fun for the answers.
class CodedList {
 public:
  CodedList(const char* title, CodedFieldEntry* entries, ScanFilterRoutine filter, int row, int reserved,
            DbfTable* table, bool allowAdd)
      : title_(title), filter_(filter), row_(row), reserved_(reserved), table_(table), allowAdd_(allowAdd) {
    for (CodedFieldEntry* e = entries; e && e->field; ++e) {
      DbfField* f = *e->field;
      if (!f || (e->flags & kCodedHidden)) continue;
      if (e->flags & kCodedDetail) details_.push_back({e, f, static_cast<int>(f4len(f))});
      else columns_.push_back({e, f, ColumnWidth(e, f)});
    }
  }

  int Run(int32_t start);

 private:
  // Rebuilds the page from record `top`; false when a move failed.
  bool Fill(int32_t top);
  void Paint();
  void PaintSearch();
  bool SelectSearch(int index);
  int Seek();
  bool ToTop();
  bool ToBottom();

  const char* title_;
  ScanFilterRoutine filter_;
  int row_, reserved_;
  DbfTable* table_;
  bool allowAdd_;
  std::vector<Column> columns_;
  std::vector<Column> details_;
  TableScan scan_{};
  int rows_ = 1;
  int width_ = 0;
  int outer_ = -1, list_ = -1, search_ = -1;
  std::vector<int32_t> page_;
  int cur_ = 0;
  int searchColumn_ = -1;
  std::string search_text_;
  bool notFound_ = false;
};

bool CodedList::Fill(int32_t top) {
  page_.clear();
  if (x4go(&scan_, top) != 0) return false;
  for (int i = 0; i < rows_; ++i) {
    page_.push_back(d4recno(table_));
    int rc = x4skip(&scan_, 1);
    if (rc == 3) break;
    if (rc != 0) return false;
  }
  cur_ = std::clamp(cur_, 0, static_cast<int>(page_.size()) - 1);
  return true;
}

bool CodedList::ToTop() {
  if (x4top(&scan_) != 0) return false;
  cur_ = 0;
  return Fill(d4recno(table_));
}

bool CodedList::ToBottom() {
  if (x4bottom(&scan_) != 0) return false;
  int32_t last = d4recno(table_);
  int rc = x4skip(&scan_, -(rows_ - 1));
  if (rc != 0 && rc != 4) return false;
  int32_t top = d4recno(table_);
  if (!Fill(top)) return false;
  cur_ = static_cast<int>(std::find(page_.begin(), page_.end(), last) - page_.begin());
  cur_ = std::clamp(cur_, 0, static_cast<int>(page_.size()) - 1);
  return true;
}

void CodedList::Paint() {
  int before = w4select(list_);
  w4clear(0);
  for (int r = 0; r < static_cast<int>(page_.size()); ++r) {
    if (d4go(table_, page_[static_cast<std::size_t>(r)]) != 0) break;
    bool current = r == cur_;
    if (current) {
      std::string blanks(static_cast<std::size_t>(width_ + 2), ' ');
      w4num_att(r, 0, blanks.data(), width_ + 2, 126);
    }
    int x = 1;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      std::string text = CellText(columns_[k]);
      w4num_att(r, x, text.data(), static_cast<int>(text.size()), current ? 112 : 142);
      x += columns_[k].width;
      if (k + 1 < columns_.size()) {
        char bar = static_cast<char>(179);
        w4num_att(r, x, &bar, 1, current ? 126 : 142);
        ++x;
      }
    }
  }
  if (!page_.empty()) d4go(table_, page_[static_cast<std::size_t>(cur_)]);
  // The detail lines of the current record under the list.
  w4select(outer_);
  for (std::size_t k = 0; k < details_.size(); ++k) {
    int row = 2 + rows_ + static_cast<int>(k);
    w4repeat(row, 0, ' ', w4width());
    std::string line = std::string(details_[k].entry->header ? EnvFindString(details_[k].entry->header) : "") + " ";
    std::string value(f4ptr(details_[k].field), f4len(details_[k].field));
    line += value;
    w4num_att(row, 1, line.data(), std::min(static_cast<int>(line.size()), w4width() - 1), 142);
  }
  w4select(before);
}

void CodedList::PaintSearch() {
  if (search_ < 0) return;
  int before = w4select(search_);
  w4clear(0);
  w4num_att(0, 0, search_text_.data(), static_cast<int>(search_text_.size()), 232);
  w4select(before);
}

bool CodedList::SelectSearch(int index) {
  searchColumn_ = index;
  search_text_.clear();
  notFound_ = false;
  if (search_ >= 0) {
    w4deactivate(search_);
    w4close(search_);
    search_ = -1;
  }
  if (index < 0) return true;
  const Column& c = columns_[static_cast<std::size_t>(index)];
  d4tag_select(table_, *c.entry->tag);
  if (f4type(c.field) == 'C') {
    WindowRecord* o = w4record(outer_);
    int x = o->startCol + 1;
    for (int k = 0; k < index; ++k) x += columns_[static_cast<std::size_t>(k)].width + 1;
    int top = o->startRow - 1;   // the framed rectangle's top row
    search_ = w4define(top - 3, x - 1, top - 1, x + c.width);
    if (search_ >= 0) {
      w4attribute(232);
      w4border(DefaultFrameChars(), 142);
      w4title(0, -1, "Szukaj", 142);
      w4popup();
      w4activate(search_);
      PaintSearch();
    }
  }
  return true;
}

int CodedList::Seek() {
  int rc = x4seek(&scan_, search_text_.c_str());
  if (rc == 0 || rc == 2) {
    cur_ = 0;
    return Fill(d4recno(table_)) ? 0 : -1;
  }
  if (rc == 3) {
    notFound_ = true;
    return ToBottom() ? 0 : -1;
  }
  return -1;
}

int CodedList::Run(int32_t start) {
  Environment* env = EnvCurrent();
  x4init(&scan_, table_, filter_, 0);
  int rc = x4top(&scan_);
  const char* title = title_ ? title_ : " ";
  if (rc == 3) {
    if (!allowAdd_) {
      MessageWindow(kMwWarning, title, MSGID(50066), nullptr);
      return -3;
    }
    int answer = MessageWindow(kMwQuestion | kMwYesEsc, title, MSGID(50052), MSGID(50053), nullptr);
    return answer == kKeyEsc ? 1 : -3;
  }
  if (rc != 0) return -1;

  rows_ = std::max(22 - row_ - reserved_ - static_cast<int>(details_.size()), 1);
  width_ = 0;
  for (const Column& c : columns_) width_ += c.width + 1;
  width_ = std::max(width_ - 1, 1);
  int tagged = 0;
  for (const Column& c : columns_) tagged += c.entry->tag && *c.entry->tag;

  add_help_line();
  set_fun_help("ENTER", "Wybór"_cp, 1);
  if (allowAdd_) set_fun_help("F6", "Dopisz", 6);
  if (env && env->rememberCodedChoice)
    set_fun_help("F7", env->rememberCodedChoice == 2 ? "Cena A/B/C/Zakupy" : "Cena A/B/C", 7);
  if (tagged >= 2) {
    static const char kIndexLabel[2] = {static_cast<char>(kKeyIndexLabel), 0};
    set_fun_help(kIndexLabel, "Indeks", 2);
  }

  int before = w4select(-1);
  DesktopHideCaret();
  int content = 2 + rows_ + static_cast<int>(details_.size());
  int top = row_;
  if (top + content + 1 > Desktop.rows - 1) top = std::max(Desktop.rows - 1 - content - 1, 0);
  int left = std::max(Desktop.columns - width_ - 2 - 2, 0);
  // Double lines as the default frame draws them (205 is a letter here).
  static const unsigned char kDouble[8] = {0xCB, 0xCA, 186, 186, 201, 187, 200, 188};
  outer_ = w4define(top, left, top + content + 1, left + width_ + 3);
  int answer = -1;
  if (outer_ >= 0) {
    w4attribute(142);
    w4border(kDouble, 142);
    w4popup();
    w4activate(outer_);
    // Headers and the rule.
    int x = 1;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      std::string h = columns_[k].entry->header ? EnvFindString(columns_[k].entry->header) : "";
      h.resize(static_cast<std::size_t>(columns_[k].width), ' ');
      w4num_att(0, x, h.data(), columns_[k].width, 142);
      w4repeat(1, x, 196, columns_[k].width);
      x += columns_[k].width;
      if (k + 1 < columns_.size()) {
        w4repeat(0, x, 179, 1);
        w4repeat(1, x, 197, 1);
        ++x;
      }
    }
    WindowRecord* o = w4record(outer_);
    list_ = w4define(o->startRow + 2, o->startCol, o->startRow + 1 + rows_, o->startCol + o->width - 1);
    w4attribute(142);
    w4activate(list_);

    // The search column: the one marked first, else the last with a tag.
    int searchIndex = -1;
    for (std::size_t k = 0; k < columns_.size(); ++k)
      if (columns_[k].entry->tag && *columns_[k].entry->tag) {
        if (columns_[k].entry->searchStart == 1 && searchIndex < 0) searchIndex = static_cast<int>(k);
      }
    if (searchIndex < 0)
      for (std::size_t k = 0; k < columns_.size(); ++k)
        if (columns_[k].entry->tag && *columns_[k].entry->tag) searchIndex = static_cast<int>(k);
    SelectSearch(searchIndex);

    bool ok = true;
    if (start > 0 && x4go(&scan_, start) == 0) ok = Fill(start);
    else ok = ToTop();
    while (ok) {
      Paint();
      clr_key_buf();
      int key = g4char();
      if (key == kKeyUp) {
        if (cur_ > 0) {
          --cur_;
        } else {
          if (x4go(&scan_, page_.front()) != 0) ok = false;
          else if (x4skip(&scan_, -1) == 0) ok = Fill(d4recno(table_));
        }
      } else if (key == kKeyDown) {
        if (cur_ + 1 < static_cast<int>(page_.size())) {
          ++cur_;
        } else if (x4go(&scan_, page_.back()) != 0) {
          ok = false;
        } else if (x4skip(&scan_, 1) == 0) {
          int32_t top2 = page_.size() > 1 ? page_[1] : d4recno(table_);
          ok = Fill(top2);
          cur_ = static_cast<int>(page_.size()) - 1;
        }
      } else if (key == kKeyPgDn) {
        if (cur_ + 1 < static_cast<int>(page_.size())) {
          cur_ = static_cast<int>(page_.size()) - 1;
        } else if (x4go(&scan_, page_.back()) != 0) {
          ok = false;
        } else if (x4skip(&scan_, 1) == 0) {
          cur_ = 0;
          ok = Fill(d4recno(table_));
        }
      } else if (key == kKeyPgUp) {
        if (cur_ > 0) {
          cur_ = 0;
        } else if (x4go(&scan_, page_.front()) != 0) {
          ok = false;
        } else {
          int r = x4skip(&scan_, -rows_);
          if (r == 0 || r == 4) ok = Fill(d4recno(table_));
          else ok = false;
        }
      } else if (key == kKeyHome) {
        ok = ToTop();
      } else if (key == kKeyEnd) {
        ok = ToBottom();
      } else if (key == kKeyLeft || key == kKeyRight) {
        if (tagged >= 1 && searchColumn_ >= 0) {
          int n = static_cast<int>(columns_.size());
          int k = searchColumn_;
          for (int step = 0; step < n; ++step) {
            k = (k + (key == kKeyRight ? 1 : n - 1)) % n;
            if (columns_[static_cast<std::size_t>(k)].entry->tag && *columns_[static_cast<std::size_t>(k)].entry->tag) break;
          }
          SelectSearch(k);
          ok = ToTop();
        }
      } else if (key >= 32 && key <= 255) {
        if (search_ >= 0 && static_cast<int>(search_text_.size()) < columns_[static_cast<std::size_t>(searchColumn_)].width) {
          search_text_ += static_cast<char>(EnvToUpper(key));
          PaintSearch();
          if (!notFound_) ok = Seek() == 0;
        }
      } else if (key == kKeyBackspace) {
        if (search_ >= 0 && !search_text_.empty()) {
          search_text_.pop_back();
          PaintSearch();
          notFound_ = false;
          ok = search_text_.empty() ? ToTop() : Seek() == 0;
        }
      } else if (key == kKeyEnter) {
        if (x4go(&scan_, page_[static_cast<std::size_t>(cur_)]) != 0) ok = false;
        else {
          answer = 0;
          break;
        }
      } else if (key == kKeyEsc) {
        answer = 1;
        break;
      } else if (key == kKeyF6 && allowAdd_) {
        answer = 2;
        break;
      } else if (key == kKeyF7 && env && env->rememberCodedChoice) {
        env->lastCodedChoice = page_[static_cast<std::size_t>(cur_)];
        answer = 3;
        break;
      }
    }
    if (!ok) answer = -1;
    if (search_ >= 0) {
      w4deactivate(search_);
      w4close(search_);
    }
    w4deactivate(list_);
    w4close(list_);
    w4deactivate(outer_);
    w4close(outer_);
  }
  remove_help_line();
  w4select(before);
  DesktopShowCaret();
  return answer;
}

}  // namespace

int pole_kodowane_fun(CodedAddRoutine add, const char* title, CodedFieldEntry* columns, ScanFilterRoutine filter,
                      int row, int reservedRows, DbfTable* table, int32_t start) {
  Environment* env = EnvCurrent();
  if (!add) {
    if (env) env->lastCodedChoice = 0;
    return CodedList(title, columns, filter, row, reservedRows, table, false).Run(start);
  }
  int32_t from = env && env->rememberCodedChoice ? env->lastCodedChoice : 0;
  for (;;) {
    if (env) env->lastCodedChoice = from;
    int answer = CodedList(title, columns, filter, row, reservedRows, table, true).Run(from);
    switch (answer) {
      case 0: return kKeyEnter;
      case 1: return kKeyHome;
      case 3: return kKeyF7;
      case 2: case -3:
        if (add() != 0) return kKeyEsc;
        from = g_lastCodedChoice;
        break;
      default: return kKeyEsc;
    }
  }
}
