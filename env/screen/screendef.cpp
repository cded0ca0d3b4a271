/*
 * Fills the caller-owned tables that describe a screen and runs a form from one of them. Each kind
 * has one current table in file-level state, so a Reset call must come before the Define calls
 * that append to it. Later calls work on the table pointer the caller passes and find its end by
 * the end mark, not by the stored count. build_get_struct walks an edit table, has BuildField turn
 * each control that is not skipped into an entry field, and then reads the fields as the mode
 * asks.
 */
#include "env/screen/screendef.h"

#include <algorithm>
#include <cstring>

#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"

namespace {

// The current table of one kind: the caller's buffer, its room and the
// entries appended so far.
template <class Entry>
struct CurrentTable {
  Entry* buffer = nullptr;
  int capacity = 0;
  int count = 0;

  void Reset(Entry* b, int bytes) {
    buffer = b;
    // A remainder too small for a whole entry is left unused: 100 bytes with 24-byte entries give
    // room for 4. A null buffer or a size of 0 or less gives room for none, so the first Append
    // reports the table as full.
    capacity = b && bytes > 0 ? bytes / static_cast<int>(sizeof(Entry)) : 0;
    count = 0;
  }
  // The next entry, cleared, or null (after reporting `fullError`).
  Entry* Append(unsigned fullError) {
    if (!buffer || count >= capacity) {
      ErrLogMessage(kLogError, fullError, nullptr);
      return nullptr;
    }
    Entry* e = buffer + count;
    // Reset leaves the buffer as it was, so this clearing is what makes the members a Define call
    // does not set, such as routines and pictures, null.
    std::memset(static_cast<void*>(e), 0, sizeof(Entry));
    // The old last entry loses its mark here and the new one has none yet; the Define call must
    // set it when it stores the flags, or a walk would run past the table.
    if (count > 0) buffer[count - 1].flags &= static_cast<decltype(e->flags)>(~kCtrlEndMark);
    ++count;
    return e;
  }
};

CurrentTable<TextCtrlDefinition> g_textCtrls;
CurrentTable<ScrollColumn> g_scrollColumns;
CurrentTable<TabuColumn> g_tabuColumns;
CurrentTable<EditCtrlDefinition> g_editCtrls;

// Finds the entry whose key member equals `key`, walking up to the end
// mark; the place after the last entry (not to be read) when none matches.
template <class Entry, class Key>
Entry* FindEntry(Entry* table, Key Entry::*member, Key key, bool* found) {
  *found = false;
  if (!table) return nullptr;
  // The key is tested before the mark, so the last entry can match too, and the first of
  // duplicates wins. The table must hold at least one entry, because the first is read
  // unconditionally.
  for (Entry* e = table;; ++e) {
    if (e->*member == key) {
      *found = true;
      return e;
    }
    if (e->flags & kCtrlEndMark) return e + 1;
  }
}

}  // namespace

// ---- menus ---------------------------------------------------------------------------

int DefineMainMenuWindow() {
  // Corners of -1 are not before each other, so w4define makes a 1 by 1 window at row -1;
  // w4activate sees the negative start and stretches it over the screen.
  int h = w4define(-1, -1, -1, -1);
  if (h < 0) return -1;
  w4popup();
  w4attribute(7);
  return h;
}

int DefineMenuWindow() { return w4define(-1, -1, -1, -1); }

int MenuDefineItem(const char* text, int id, int hotLetter, int parameter, MenuAction action,
                   int32_t* submenu) {
  int hot = hotLetter & 0x7F;
  int highlight = -1;
  const char* shown = text ? EnvFindString(text) : "";
  for (int i = 0; shown[i]; ++i)
    if (EnvToUpper(static_cast<unsigned char>(shown[i])) == EnvToUpper(hot)) {
      highlight = i;
      break;
    }
  n4attribute(7, 240);
  int item = n4item(-1, -1, text);
  if (item < 0) return item;
  SetMenuItemLogFlag((hotLetter & 0x80) ? 1 : 0);
  n4key(hot, 1, highlight);
  // 5 and 261 both store 5, while 200 becomes -56 and is left out, as is -1.
  auto low = static_cast<int8_t>(parameter & 0xFF);
  if (low >= 0) n4parm(low);
  n4action(action ? action : RunSubmenu);
  if (submenu) SetMenuItemSubmenu(submenu);
  SetMenuItemId(id);
  return item;
}

// ---- text controls -------------------------------------------------------------------

void ResetTextCtrlDefinition(TextCtrlDefinition* buffer, int bytes) { g_textCtrls.Reset(buffer, bytes); }

TextCtrlDefinition* DefineTextCtrl(int row, int col, DbfField** field, int flags) {
  TextCtrlDefinition* e = g_textCtrls.Append(9);
  if (!e) return nullptr;
  e->row = static_cast<int8_t>(row);
  e->col = static_cast<int8_t>(col);
  e->field = field;
  e->flags = static_cast<uint8_t>(flags | kCtrlEndMark);
  return e;
}

TextCtrlDefinition* SetTextCtrlEnabled(TextCtrlDefinition* table, DbfField** field, int flags) {
  bool found = false;
  TextCtrlDefinition* e = FindEntry(table, &TextCtrlDefinition::field, field, &found);
  if (found) {
    if (flags & 0x80) e->flags |= kTextCtrlHidden;
    else e->flags &= static_cast<uint8_t>(~kTextCtrlHidden);
  }
  return e;
}

// ---- scroll columns ------------------------------------------------------------------

void ShowTextCtrlClipped(TextCtrlDefinition* control, int rightEdge) {
  DbfField* f = control && control->field ? *control->field : nullptr;
  if (!f) return;
  // A field of 40 characters at column 60 with a right edge of 79 shows 19; a control at or past
  // the edge gives 0 or less and paints nothing.
  int n = std::min(static_cast<int>(f4len(f)), rightEdge - control->col);
  if (n > 0) w4num(control->row, control->col, f4ptr(f), n);
}

void SetScrollCellText(ScrollCell* cell, const char* text, int width) {
  // Clamping first keeps the copy, the fill and the final NUL inside the 81-byte text: "ABC" at
  // width 5 becomes ABC and two blanks, and a width of 200 becomes 80.
  width = std::clamp(width, 0, static_cast<int>(sizeof cell->text) - 1);
  if (!text) text = "";
  int n = std::min(static_cast<int>(std::strlen(text)), width);
  std::memcpy(cell->text, text, static_cast<std::size_t>(n));
  std::memset(cell->text + n, ' ', static_cast<std::size_t>(width - n));
  cell->text[width] = 0;
  cell->type = 'C';
  cell->length = width;
}

void SetScrollCellNumber(ScrollCell* cell, DbfField* field, int width, int decimals) {
  cell->field = field;
  cell->type = 'N';
  cell->length = width;
  cell->decimals = decimals;
  cell->value = field ? f4double(field) : 0;
}

void ResetScrollDefinition(ScrollColumn* buffer, int bytes) { g_scrollColumns.Reset(buffer, bytes); }

ScrollColumn* DefineScrollColumn(DbfField** field, int flags, const char* header) {
  ScrollColumn* e = g_scrollColumns.Append(10);
  if (!e) return nullptr;
  e->header = header;
  e->field = field;
  e->flags = static_cast<uint32_t>(flags) | kCtrlEndMark;
  e->width = -1;
  return e;
}

// ---- tabulogram columns --------------------------------------------------------------

void ResetTabuDefinition(TabuColumn* buffer, int bytes) { g_tabuColumns.Reset(buffer, bytes); }

TabuColumn* DefineTabuColumn(const char* name, const char* description, DbfField** field, int flags, int group) {
  TabuColumn* e = g_tabuColumns.Append(12);
  if (!e) return nullptr;
  const TabuColumn* previous = g_tabuColumns.count > 1 ? e - 1 : nullptr;
  e->name = name;
  e->description = description;
  e->field = field;
  e->flags = static_cast<uint16_t>(flags | kCtrlEndMark);
  e->width = 255;
  e->group = static_cast<uint8_t>(group);
  e->group2 = static_cast<uint8_t>(group);
  // Only the entry just before is compared, so a group's columns must be defined side by side:
  // groups 1, 1, 2, 1 get the numbers 1, 2, 1, 1.
  e->number = previous && previous->group == e->group ? static_cast<uint8_t>(previous->number + 1) : 1;
  return e;
}

// ---- edit controls -------------------------------------------------------------------

void ResetEditCtrlDefinition(EditCtrlDefinition* buffer, int bytes) { g_editCtrls.Reset(buffer, bytes); }

EditCtrlDefinition* DefineEditCtrl(int row, int col, void* data, int flags) {
  EditCtrlDefinition* e = g_editCtrls.Append(13);
  if (!e) return nullptr;
  e->row = static_cast<int8_t>(row);
  e->col = static_cast<int8_t>(col);
  e->data = data;
  e->flags = static_cast<uint32_t>(flags) | kCtrlEndMark;
  return e;
}

EditCtrlDefinition* set_is_format(EditCtrlDefinition* table, void* data, int flags) {
  bool found = false;
  EditCtrlDefinition* e = FindEntry(table, &EditCtrlDefinition::data, data, &found);
  if (found) {
    if (flags & 0x80) e->flags |= kEditSkip;
    else e->flags &= ~static_cast<uint32_t>(kEditSkip);
  }
  return e;
}

namespace {

// Defines the entry field of one edit control; false for a control of no
// kind.
bool BuildField(const EditCtrlDefinition* c) {
  uint32_t f = c->flags;
  EntryField* field = nullptr;
  // A composite kind contains the bits of simpler ones and is matched whole, before them: a date
  // (0x030) also has the table-field bit 0x020 and would be taken for a field if that were tested
  // first.
  if ((f & kEditDate) == kEditDate) {
    field = g4date(c->row, c->col, static_cast<char*>(c->data));
  } else if ((f & kEditBit) == kEditBit) {
    field = g4bit(c->row, c->col, *static_cast<unsigned char**>(c->data));
    g4bit_number(static_cast<int>(c->callValue));
  } else if ((f & kEditLong) == kEditLong) {
    field = g4long(c->row, c->col, static_cast<long*>(c->data));
  } else if (f & kEditField) {
    field = g4field(c->row, c->col, *static_cast<DbfField**>(c->data));
  } else if ((f & kEditTextInPlace) == kEditTextInPlace) {
    field = g4(c->row, c->col, static_cast<char*>(c->data));
  } else if (f & kEditText) {
    field = g4(c->row, c->col, *static_cast<char**>(c->data));
  } else if (f & kEditInt) {
    field = g4int(c->row, c->col, static_cast<int*>(c->data));
  } else if (f & kEditDouble) {
    field = g4double(c->row, c->col, static_cast<double*>(c->data));
  } else {
    return false;
  }
  if (!field) return true;   // the pool could not grow: the option calls act on nothing
  if (c->picture) g4picture(c->picture);
  if (f & kEditUpper) g4upper();
  if (c->call) g4call(c->call, c->callValue);
  if (c->valid) g4valid(c->valid);
  if (f & kEditFormatted) g4format();
  if (f & kEditSection) g4section();
  if (f & kEditDisabled) g4disabled();
  return true;
}

}  // namespace

int build_get_struct(int mode, EditCtrlDefinition* table, int attribute) {
  g4attribute(attribute);
  for (EditCtrlDefinition* c = table; c; ++c) {
    if (!(c->flags & kEditSkip) && !BuildField(c)) {
      ErrLogMessage(kLogError | kLogFormat, 37, " %i, %i", c->row, c->col);
      return -1;
    }
    // Tested outside the skip condition, so a skipped last control still ends the walk.
    if (c->flags & kCtrlEndMark) break;
  }
  // The loops may read the same fields several times, so release is off until the reading is over.
  g4release(0);
  int result = 0;
  switch (mode & 3) {
    case 0:
      for (;;) {
        int key = g4read();
        // Declining either question goes back to the same fields: Esc ends the form only after a
        // yes to abandoning, any other key only after a yes to saving.
        if (key == kKeyEsc) {
          if (AskAbandonForm()) {
            result = -1;
            break;
          }
        } else if (AskSaveForm(mode)) {
          result = 0;
          break;
        }
      }
      break;
    case 1:
      for (;;) {
        result = g4read_paged();
        if (result != kKeyEsc || AskAbandonForm()) break;
      }
      break;
    default:
      result = g4read();
      break;
  }
  g4release(1);
  return result;
}
