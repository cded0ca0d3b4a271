// The browse search dialog (see browse_search.h).
#include "common/lists/browse_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgNotFound = 50087 };
enum : int { kLogListFull = 14, kLogNumberWidth = 74, kLogEntryType = 75, kSearchRow = 26 };

// The list being built and run (module-wide: one list at a time).
SearchField* g_items = nullptr;
// Capacity and count are in items, not bytes.
int g_capacity = 0;
int g_count = 0;

// The running dialog.
struct SearchDialog {
  BrowseDefinition* browse;
  SearchWindowHolder* holder;
  // The position in this vector equals the item's position in g_items; ItemOf depends on it.
  std::vector<WigetDefinition*> entries;  // one per item
  int32_t found = 0;                      // the record a search closed the dialog on
};
// Null while no dialog runs; RunSearchDialog saves the previous value and puts it back, so runs
// may nest.
SearchDialog* g_dialog = nullptr;

SearchField* ItemOf(const WigetDefinition* control) {
  for (std::size_t i = 0; i < g_dialog->entries.size(); ++i)
    if (g_dialog->entries[i] == control) return &g_items[i];
  return nullptr;
}

// The entry size includes the terminator: a buffer of 21 takes 20 characters. The width is never
// below 1.
int TextWidth(const SearchField& item) { return item.entrySize > 1 ? item.entrySize - 1 : 1; }
// The width sits in bits 8 to 12 of the flags, above the kind in the low byte, so it can be at
// most 31. Flags of 0x0A00 plus a kind mean width 10.
int NumberWidth(const SearchField& item) { return static_cast<int>((item.flags >> 8) & 0x1F); }

// The text the user typed into the item's entry, as the search takes it:
// a text as typed, a number right-aligned to its width, a date CCYYMMDD.
// False for an entry kind the dialog does not know.
bool EntryText(WigetDefinition* control, const SearchField& item, std::string* out) {
  switch (item.flags & 0xFF) {
    case kSearchText: {
      const char* text = WigetAsQStr(control, kQsTrimRight);
      *out = text ? text : "";
      return true;
    }
    case kSearchNumber:
    case kSearchLong: {
      const char* text = WigetAsQStr(control, kQsTrimRight | kQsTrimLeft);
      std::string t = text ? text : "";
      int width = NumberWidth(item);
      // With width 6, "42" becomes four blanks and 42, to match right-aligned keys. A text longer
      // than the width is passed on uncut.
      if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
      *out = t;
      return true;
    }
    case kSearchDate: {
      char date[9] = {0};
      WigetAsDate(control, date);
      *out = std::string(date, 8);
      return true;
    }
    default:
      ErrLogMessage(kLogFormat | kLogFlush, kLogEntryType, "%s", item.label ? item.label : "");
      return false;
  }
}

bool Accepted(BrowseDefinition* b) {
  if (!b->filter) return true;
  // A filter result of 40 rejects the record; any other value lets it through.
  return b->filter(b->filterValue) != 40;
}

// The index search: the key sought in the item's tag through the browse's
// filter.  1 on an exact hit (the dialog closes), 0 otherwise.
int IndexSearch(BrowseDefinition* b, const SearchField& item, const std::string& key) {
  DbfTable* t = b->table;
  // Noted before the seek moves the table, so that a search without a usable hit can go back.
  int32_t start = d4recno(t);
  d4tag_select(t, item.tag);
  int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size()));
  bool exact = rc == 0;
  // Records the browse's filter rejects are stepped over. Stepping off the sought record means the
  // hit is no longer exact, so the user is told and the dialog stays open.
  while ((rc == 0 || rc == 2) && !d4eof(t) && !Accepted(b)) {
    exact = false;
    rc = d4skip(t, 1);
    // A successful skip returns 0, which would read as an exact hit; 2 stands for a record after
    // the key.
    if (rc == 0) rc = 2;
  }
  if ((rc == 0 || rc == 2) && !d4eof(t) && exact) {
    g_dialog->found = d4recno(t);
    return 1;
  }
  Uwaga(MSGID(kMsgNotFound));
  // Not found, but a visible record follows the key: the browse is moved there behind the dialog.
  if ((rc == 0 || rc == 2) && !d4eof(t)) {
    int window = w4select(-1);
    browse_call(0, d4recno(t));
    // The browse's windows were drawn again: the dialog comes back on top.
    if (g_dialog->holder->window >= 0) w4activate(g_dialog->holder->window);
    w4select(window);
  } else if (start >= 1 && start <= d4reccount(t)) {
    // Nothing visible follows the key, so the table returns to where the search began.
    d4go(t, start);
  }
  return 0;
}

// The item of the pattern search in progress.
DbfField* g_patternField = nullptr;
// The locate routine takes no argument, so the field reaches it through g_patternField, which
// PatternSearch sets only for the duration of the search.
const char* PatternText() { return g_patternField ? FldQStr(g_patternField, 0) : ""; }

int EntryRoutine(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeKey || e->key != kKeyEnter || !g_dialog) return 0;
  SearchField* item = ItemOf(control);
  if (!item) return 0;
  // Enter is swallowed first, so a miss or an unreadable entry leaves the dialog open; only a hit
  // puts F2 in its place to end it.
  e->key = 0;
  // The pointer difference is the item's index, from which the next dialog starts.
  g_dialog->holder->lastItem = static_cast<int32_t>(item - g_items);
  std::string text;
  if (!EntryText(control, *item, &text)) return 0;
  BrowseDefinition* b = g_dialog->browse;
  int done = item->tag ? IndexSearch(b, *item, text)
                       : PatternSearch(b, g_dialog->holder, item, text.c_str());
  if (done) {
    // IndexSearch has stored its record itself; PatternSearch leaves the table on the hit instead.
    if (!item->tag) g_dialog->found = d4recno(b->table);
    e->key = kKeyF2;
  }
  return 0;
}

}  // namespace

void BeginSearchFieldList(SearchField* buffer, int bytes) {
  g_items = buffer;
  // Division rounds down, so a leftover part of an item is not used. Without a buffer the capacity
  // is 0 and every add is refused. The buffer remains the caller's and must outlast the dialog.
  g_capacity = buffer && bytes > 0 ? bytes / static_cast<int>(sizeof(SearchField)) : 0;
  g_count = 0;
}

SearchField* AddSearchField(const char* label, DbfField* field, DbfTag* tag, char* entry, int entrySize,
                            uint32_t flags) {
  // A full list is logged and left unchanged, and the caller gets null.
  if (g_count >= g_capacity) {
    ErrLogMessage(kLogFormat | kLogFlush, kLogListFull, "%s", label ? label : "");
    return nullptr;
  }
  uint32_t kind = flags & 0xFF;
  // A number without a width is only logged; the item is still added, and EntryText then does no
  // padding.
  if ((kind == kSearchNumber || kind == kSearchLong) && ((flags >> 8) & 0x1F) == 0)
    ErrLogMessage(kLogFormat | kLogFlush, kLogNumberWidth, "%s", label ? label : "");
  SearchField* item = &g_items[g_count];
  *item = SearchField{};
  // The mark moves along with each add, so exactly the newest item has `last` set.
  if (g_count > 0) g_items[g_count - 1].last = 0;
  item->label = label;
  item->field = field;
  item->tag = tag;
  item->entry = entry;
  item->entrySize = entrySize;
  item->flags = flags;
  item->last = 1;
  ++g_count;
  return item;
}

int SearchFieldCount() { return g_count; }

int PatternSearch(BrowseDefinition* b, SearchWindowHolder* holder, SearchField* item, const char* pattern) {
  if (!b || !item || !item->field) return 0;
  int window = holder ? holder->window : -1;
  // The dialog is taken off the screen while the locate runs and is shown again whatever its
  // outcome.
  if (window >= 0) w4deactivate(window);
  g_patternField = item->field;
  int found = 0;
  int32_t stop = LocateEx(&b->relation, pattern, PatternText, &found);
  g_patternField = nullptr;
  Environment* env = EnvCurrent();
  int last = env ? env->lastKey : 0;
  if (window >= 0) w4activate(window);
  if (stop > 0 && found) {
    d4go(b->table, stop);
    // Only a hit left with Enter or Esc closes the dialog. After another key the table stays on
    // the hit but the dialog goes on.
    if (last == kKeyEnter || last == kKeyEsc) return 1;
  }
  return 0;
}

int RunSearchDialog(SearchWindowHolder* holder) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || g_count <= 0 || !holder) return 0;
  int labelWidth = 0, entryWidth = 20;
  for (int i = 0; i < g_count; ++i) {
    labelWidth = std::max(labelWidth, static_cast<int>(std::strlen(g_items[i].label ? g_items[i].label : "")));
    if ((g_items[i].flags & 0xFF) == kSearchText) entryWidth = std::max(entryWidth, TextWidth(g_items[i]));
  }
  // The visible part is limited to 40 columns; a longer text still gets its full TextWidth as the
  // size of its control.
  entryWidth = std::min(entryWidth, 40);
  const int counterWidth = 18;
  // Margin, label with two dots, gap, entry, gap, counter, margin: labels of 20 and entries of 30
  // give 77 columns.
  int width = 2 + labelWidth + 2 + 1 + entryWidth + 2 + counterWidth + 2;
  if (width > 80) width = 80;
  // An item takes up to four controls: page break, label, entry and counter. The first needs no
  // page break, and the extra two leave room at the end.
  std::vector<WigetDefinition> controls(static_cast<std::size_t>(g_count) * 4 + 2);
  // The controls are given c_str() pointers into these strings, so both vectors get their full
  // size now; growing them later could move the texts.
  std::vector<std::string> labels(static_cast<std::size_t>(g_count)), counters(labels.size());
  auto* dialog = new (std::nothrow) SearchDialog{b, holder, {}, 0};
  if (!dialog) return -1;
  ResetWigetsDefinition(controls.data(), static_cast<int>(controls.size() * sizeof(WigetDefinition)), 0);
  int entryCol = 2 + labelWidth + 3;
  for (int i = 0; i < g_count; ++i) {
    SearchField& item = g_items[i];
    if (i > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    std::string label = item.label ? item.label : "";
    // The dots fill up to the longest label plus two: with a longest label of 10, a label of 4
    // letters gets 8 dots.
    label.resize(static_cast<std::size_t>(labelWidth + 2), '.');
    labels[static_cast<std::size_t>(i)] = label;
    DefineWigetEx(0, 2, labels[static_cast<std::size_t>(i)].c_str(), 0, kWigetLabel);
    WigetDefinition* entry;
    if ((item.flags & 0xFF) == kSearchDate)
      entry = DefineWigetEx(0, entryCol, item.entry, 0, kWigetDate);
    else
      entry = DefineWigetEx(0, entryCol, item.entry, TextWidth(item),
                            kWigetText | WigetTextWidth(std::min(TextWidth(item), entryWidth)));
    if (entry) entry->routine = EntryRoutine;
    // Pushed even when null, since skipping one would shift every later entry away from its item.
    dialog->entries.push_back(entry);
    counters[static_cast<std::size_t>(i)] =
        PrintfQStr(item.tag ? "(porządek)  %i/%i"_cp : "(wzorzec)   %i/%i", i + 1, g_count);
    DefineWigetEx(0, entryCol + entryWidth + 2, counters[static_cast<std::size_t>(i)].c_str(), 0, kWigetLabel);
  }
  SearchDialog* outer = g_dialog;
  g_dialog = dialog;
  int previous = w4select(-1);
  int col = (80 - width) / 2;
  int row = std::min(kSearchRow - 1, Desktop.rows - 3);
  int window = DefineWprowadzWindow(row, col, 3, width, nullptr, controls.data(), 0);
  holder->window = window;
  if (window >= 0) {
    // The remembered index may come from a longer list, so it is used only if it lies within this
    // one.
    int start = holder->lastItem >= 0 && holder->lastItem < g_count ? holder->lastItem : 0;
    WigetDefinition* first = dialog->entries[static_cast<std::size_t>(start)];
    ActivateWindow(window, first, nullptr, kDlgNoQuestions | kDlgEnterStays);
    w4deactivate(window);
    w4close(window);
  }
  // Clearing the handle keeps later searches through this holder from activating a closed window.
  holder->window = -1;
  FreeWigets(controls.data());
  w4select(previous);
  // Copied out before the dialog is deleted; the browse moves to the record only once the window
  // is gone and the outer state is back.
  int32_t found = dialog->found;
  g_dialog = outer;
  delete dialog;
  if (found > 0) browse_call(0, found);
  return 0;
}

bool AskStatusLineText(const char* prompt, char* text, int width, EntryKeyRoutine call, long callValue,
                       EntryValidRoutine valid) {
  int remembered = -1;
  int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return false;
  // `text` needs width + 1 bytes. It is blanked first, so earlier contents are not offered, but it
  // stays untouched when the prompt fails.
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = 0;
  g4(0, len + 1, text);
  // The entry shows only what fits beside the prompt: after a prompt of 30 columns, a width of 60
  // is edited through 48.
  g4width(width > 78 - len ? 78 - len : width, width);
  if (call) g4call(call, callValue);
  if (valid) g4valid(valid);
  return StatusLineRead(remembered) == kKeyEnter;
}

bool AskStatusLineValue(const char* prompt, char* text, int width, const char* offered) {
  int remembered = -1;
  int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return false;
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = 0;
  // A longer offer is cut at the width, and a shorter one keeps the blanks behind it, as its
  // terminator is not copied.
  if (offered) std::memcpy(text, offered, std::min<std::size_t>(std::strlen(offered), static_cast<std::size_t>(width)));
  g4(0, len + 1, text);
  g4width(width > 78 - len ? 78 - len : width, width);
  return StatusLineRead(remembered) == kKeyEnter;
}

bool AskStatusLineDate(const char* prompt, char date[9]) {
  int remembered = -1;
  int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return false;
  std::memset(date, ' ', 8);
  date[8] = 0;
  g4date(0, len + 1, date);
  g4picture("DD-MM/YY");
  // Enter alone is not enough: a date left blank does not convert to a positive day number and
  // counts as no answer.
  return StatusLineRead(remembered) == kKeyEnter && date4long(date) > 0;
}

int SeekInBrowseTag(BrowseDefinition* b, DbfTag* tag, const std::string& key, int (*redraw)(int32_t)) {
  DbfTable* t = b->table;
  int32_t current = d4recno(t);
  d4tag_select(t, tag);
  // The header tag follows the newly selected order, so it must be set before any of the redraws
  // below.
  b->headerTag = d4tag_selected(t);
  int rc = x4seek(&b->relation, key.c_str());
  // An error puts the browse back on the record it stood on, though already in the new order.
  if (rc < 0) {
    redraw(current);
    return -1;
  }
  if (rc == 3 || d4eof(t)) return redraw(0);
  // The record is the one with the key or, failing that, the next after it.
  return redraw(d4recno(t));
}

int32_t PointedBrowseRecord(DbfTable* t) {
  BrowseDefinition* b = CurrentBrowse();
  // 0 stands for no record: no browse, an empty one, or a table at its end.
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

int LocateInBrowse(BrowseDefinition* b, const std::string& pattern, LocateTextRoutine routine,
                   int (*redraw)(int32_t)) {
  int32_t current = d4recno(b->table);
  int found = 0;
  // The search offers its own keys (the arrows) between the hits; F9 and
  // F10 belong to the main program (F9 is its calculator).
  add_help_line();
  int32_t rec = LocateEx(&b->relation, pattern.c_str(), routine, &found);
  // Removed before the result is looked at, so the error path does not leave the help line behind.
  remove_help_line();
  if (rec < 0) {
    redraw(current);
    return -1;
  }
  // Without a hit the browse is redrawn where it was before the search.
  return redraw(found && rec > 0 ? rec : current);
}
