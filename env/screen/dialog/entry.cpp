/*
 * Defines entry fields in a window and runs the keyboard read over them. The g4 calls take records
 * from a shared pool and link them at the tail of the window's list; the modifier calls that
 * follow change the last field. RunRead shows the list, copies the current field as text into a
 * Read, passes keys through TypeCharacter and EditKey, and has Leave store and validate the text
 * before moving on. Width, decimals and picture are worked out again whenever a field is shown or
 * entered. Reads can nest, so the state shared through Desktop and g_read is saved at the start
 * and put back at the end.
 */
#include "env/screen/dialog/entry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/program/errlog.h"
#include "env/screen/calc.h"
#include "env/screen/dialog/typing.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"

namespace {

constexpr int kFieldPoolStart = 120;
constexpr int kFieldPoolGrowth = 20;
constexpr int kKeyAltP = 0x1900;
constexpr char kDatePicture[] = "MMM/DD/YY";
// Picture characters that stand for a typed position. Any other character is a literal the cursor
// skips, such as the slashes at positions 3 and 6 of "MMM/DD/YY".
constexpr char kEditable[] = "!9#ALNYXCMD";

// Set through EntryNoteMenuKey while a key routine runs. NextKey clears it before the call and
// lets the four Ctrl keys noted here override the key the routine returned.
int g_menuKey = 0;

// The prev link doubles as the mark of a released record, so a stale index gives null until the
// record is taken again.
EntryField* Field(int index) {
  auto* f = static_cast<EntryField*>(PoolRecord(Desktop.entryFieldPool, index));
  return f && f->prev != kPoolFree ? f : nullptr;
}

EntryField* LastField() {
  WindowRecord* w = w4record(-1);
  return w ? Field(w->lastField) : nullptr;
}

// Returns null without a window, a pool or a free record. The data pointer is kept, not copied, so
// the caller's variable has to outlive the field.
EntryField* Define(int row, int col, char kind, void* data) {
  int window = Desktop.currentWindow;
  if (!w4record(window)) return nullptr;
  if (!Desktop.entryFieldPool) {
    Desktop.entryFieldPool = PoolCreate(kFieldPoolStart, sizeof(EntryField), kFieldPoolGrowth);
    if (!Desktop.entryFieldPool) return nullptr;
  }
  // PoolTake gets the address of the pool pointer and may replace the pool. Fields are therefore
  // linked by index, and an EntryField pointer must not be held across a call that may define
  // fields.
  RecordPool* before = Desktop.entryFieldPool;
  int index = PoolTake(&Desktop.entryFieldPool);
  if (index < 0) return nullptr;
  if (Desktop.entryFieldPool != before && index != 0) ErrLogMessage(kLogError | kLogFormat, 49, " %i", index);
  WindowRecord* w = w4record(window);
  EntryField* f = Field(index);
  // Appends at the tail, so the order of definition is the order in which the cursor visits the
  // fields. The first field gets prev -1.
  f->prev = w->lastField;
  f->next = -1;
  if (w->lastField >= 0) Field(w->lastField)->next = index;
  else w->firstField = index;
  w->lastField = index;
  f->row = row;
  f->col = col;
  f->kind = kind;
  f->data = data;
  f->attr = w->fieldAttr;
  f->window = window;
  return f;
}

bool IsNumeric(const EntryField* f) { return f->kind == 'd' || f->kind == 'i' || f->kind == 'l' || f->kind == 'N'; }

// A declared length wins. Without one, a text field is as long as the text it holds now, so "ABC"
// gives 3 and the variable must be zero-terminated.
int StoreLength(const EntryField* f) {
  if (f->dataLength > 0) return f->dataLength;
  if (f->kind == 'D') return 8;
  return f->data ? static_cast<int>(std::strlen(static_cast<const char*>(f->data))) : 0;
}

int PictureDecimals(const char* pic) {
  const char* point = pic ? std::strchr(pic, '.') : nullptr;
  return point ? static_cast<int>(std::strlen(point + 1)) : 0;
}

// For 'd', 'i' and 'l' a picture overrides a width set by g4width; for 'C', 'D' and 'N' the given
// width wins over the picture. This has to run before WorkingPicture, EditLength or DisplayForm,
// which rely on its results.
void ComputeWidths(EntryField* f) {
  const char* pic = f->picture;
  int picLen = pic ? static_cast<int>(std::strlen(pic)) : 0;
  switch (f->kind) {
    case 'd':
      if (pic) {
        f->width = picLen;
        f->decimals = PictureDecimals(pic);
      } else {
        if (!f->widthGiven) f->width = 8;
        f->decimals = 2;
      }
      // As many decimals as cells would leave no room for the point, so the number is then shown
      // whole.
      if (f->decimals >= f->width) f->decimals = 0;
      break;
    case 'i':
      f->width = pic ? picLen : (f->widthGiven ? f->width : 4);
      break;
    case 'l':
      f->width = pic ? picLen : (f->widthGiven ? f->width : 8);
      break;
    case 'B':
      f->width = 1;
      break;
    default:  // 'C', 'D', 'N'
      if (!f->widthGiven) {
        if (f->kind == 'D') {
          // The picture lays out the date; the variable always holds CCYYMMDD.
          f->width = pic ? picLen : static_cast<int>(sizeof kDatePicture - 1);
        } else if (pic) {
          // A known length caps the picture. With no length known, the picture's length becomes
          // dataLength, but lengthGiven stays unset, so WritableLength still goes by the text in
          // the variable.
          if (f->dataLength > 0) f->width = std::min(picLen, f->dataLength);
          else f->width = f->dataLength = picLen;
        } else {
          // An empty text still gets one cell to type in.
          f->width = f->kind == 'C' ? std::max(StoreLength(f), 1) : f->dataLength;
        }
      }
      if (f->kind == 'N') {
        if (pic) {
          // The picture lays out the number: "99999999" shows whole złoty
          // even over a field stored with decimals.
          f->decimals = PictureDecimals(pic);
        } else {
          // A blank field (a new record) holds no point yet: its own
          // decimals then, or the first amount typed with a point or a
          // comma would lose its point and be stored a hundred times over.
          const char* text = static_cast<const char*>(f->data);
          // Searched by length because a database field need not end in a zero. "  12.50" in 7
          // bytes has its point at 4, giving 7 - 4 - 1 = 2 decimals.
          const void* point = text ? std::memchr(text, '.', static_cast<std::size_t>(f->dataLength)) : nullptr;
          f->decimals = point ? f->dataLength - static_cast<int>(static_cast<const char*>(point) - text) - 1
                              : f->storedDecimals;
        }
        if (f->decimals >= f->width) f->decimals = 0;
      }
      break;
  }
  f->width = std::clamp(f->width, 1, 128);
}

// Without a picture of its own, a numeric field 8 wide with 2 decimals gets "#####.##", the point
// landing at 8 - 2 - 1 = 5. An empty picture leaves all positions free.
std::string WorkingPicture(const EntryField* f) {
  if (f->picture) return f->picture;
  switch (f->kind) {
    case 'D':
      return kDatePicture;
    case 'd': case 'i': case 'N': {
      std::string pic(static_cast<std::size_t>(f->width), '#');
      if (f->decimals > 0) pic[static_cast<std::size_t>(f->width - f->decimals - 1)] = '.';
      return pic;
    }
    default:
      return "";
  }
}

// Positions past the end of the picture count as editable, so a short picture restricts just the
// start of a field.
bool Editable(const std::string& pic, int pos) {
  return pos >= static_cast<int>(pic.size()) || std::strchr(kEditable, pic[static_cast<std::size_t>(pos)]) != nullptr;
}

// A text field is edited at its full stored length even when it is shown narrower; RunRead scrolls
// the visible part.
int EditLength(const EntryField* f) {
  if (f->kind == 'C') {
    int n = StoreLength(f);
    return n > 0 ? n : f->width;
  }
  return f->width;
}

// The bytes a text field may write into its variable: its length when it
// is known, else no more than the text the variable holds (a picture longer
// than the caller's buffer must not write past it).
int WritableLength(const EntryField* f) {
  if (f->lengthGiven) return f->dataLength;
  return f->data ? static_cast<int>(std::strlen(static_cast<const char*>(f->data))) : 0;
}

// Drops blanks and reads a comma as the decimal point, so "1 234,5" is 1234.5 and a blank field is
// 0. The length limit matters for data without a closing zero.
double ParseNumber(const char* text, int length) {
  std::string s;
  for (int i = 0; i < length && text[i]; ++i) {
    char c = text[i];
    if (c == ' ') continue;
    s += c == ',' ? '.' : c;
  }
  return std::strtod(s.c_str(), nullptr);
}

// Bits are counted from the high end of each byte: bit 10 is mask 0x20 of byte 1. Store has to use
// the same order.
bool BitSet(const EntryField* f) {
  auto* table = static_cast<const unsigned char*>(f->data);
  return table && (table[f->bitNumber / 8] & (0x80 >> (f->bitNumber % 8)));
}

// The display form (ungrouped) into `out`, `len` characters.
void DisplayForm(EntryField* f, char* out, int len) {
  // `out` needs len + 1 bytes, as a closing zero goes in at out[len].
  std::memset(out, ' ', static_cast<std::size_t>(len));
  out[len] = 0;
  switch (f->kind) {
    case 'B':
      out[0] = BitSet(f) ? 'T' : 'N';
      break;
    case 'D': {
      std::string pic = WorkingPicture(f);
      const char* text = DateFmtQStr(static_cast<const char*>(f->data), pic.c_str());
      std::memcpy(out, text, std::min(std::strlen(text), static_cast<std::size_t>(len)));
      break;
    }
    case 'N': {
      const char* text = static_cast<const char*>(f->data);
      // Asterisks in the stored number are carried over the whole width; parsing them would show
      // some ordinary number instead.
      if (std::memchr(text, '*', static_cast<std::size_t>(f->dataLength))) {
        std::memset(out, '*', static_cast<std::size_t>(len));
        break;
      }
      c4dtoa(ParseNumber(text, f->dataLength), out, len, f->decimals, 1);
      break;
    }
    case 'd':
      c4dtoa(*static_cast<const double*>(f->data), out, len, f->decimals, 1);
      break;
    case 'i':
      c4ltoa(*static_cast<const int*>(f->data), out, len);
      break;
    case 'l':
      c4ltoa(*static_cast<const long*>(f->data), out, len);
      break;
    default: {  // 'C'
      const char* text = static_cast<const char*>(f->data);
      // Stops at a zero byte and leaves the rest blank. The picture's literals are laid over the
      // result afterwards, whatever the variable holds at those positions.
      int n = std::min(StoreLength(f), len);
      for (int i = 0; i < n && text[i]; ++i) out[i] = text[i];
      std::string pic = WorkingPicture(f);
      for (int i = 0; i < len && i < static_cast<int>(pic.size()); ++i)
        if (!Editable(pic, i)) out[i] = pic[static_cast<std::size_t>(i)];
      break;
    }
  }
  out[len] = 0;
}

// Shows a field in its display form (grouped when formatted).
void ShowField(EntryField* f, int attr) {
  // Draws in the selected window, so callers select the field's window first.
  ComputeWidths(f);
  int len = f->width;
  std::vector<char> text(static_cast<std::size_t>(len + len / 3 + 4));
  DisplayForm(f, text.data(), len);
  int shown = len;
  // Grouping makes the text wider than the field. The count of added cells is kept so that
  // DrawEdit can blank them once the ungrouped editing text takes over.
  f->separators = 0;
  if ((f->options & kFieldFormatted) && IsNumeric(f) && !std::strchr(text.data(), '*')) {
    f->separators = InsertThousandsSeparators(text.data(), len, f->decimals);
    shown = len + f->separators;
  }
  w4num_att(f->row, f->col, text.data(), shown, attr);
}

// The number a numeric field's text stands for, rounded to the decimals the
// field shows: a fraction put into a whole-złoty field (pasted, or written
// by a key routine) is rounded as the field rounds, so that what is stored
// is what the field shows.
double FieldValue(const EntryField* f, const char* buffer, int editLen) {
  int decimals = f->kind == 'i' || f->kind == 'l' ? 0 : f->decimals;
  return ROUND(ParseNumber(buffer, editLen), decimals);
}

// Writes the edited text back in the variable's own form. Leave calls it before the validation
// routine, so that routine finds the new value in the variable.
void Store(EntryField* f, const char* buffer, int editLen, const std::string& pic) {
  switch (f->kind) {
    case 'C': {
      // No closing zero is written. A buffer with no declared length that holds "ABC" takes at
      // most three characters.
      int n = std::min(WritableLength(f), editLen);
      std::memcpy(f->data, buffer, static_cast<std::size_t>(n));
      break;
    }
    case 'D':
      DateFromPicture(buffer, pic.c_str(), static_cast<char*>(f->data));
      break;
    case 'N':
      // The value is rounded to the decimals shown but written with those of the database field:
      // 15 typed under "99999999" over a field with two decimals is stored as 15.00.
      if (f->dataLength > 0)
        c4dtoa(FieldValue(f, buffer, editLen), static_cast<char*>(f->data), f->dataLength,
               std::min(f->storedDecimals, std::max(f->dataLength - 1, 0)), 0);
      break;
    case 'd':
      *static_cast<double*>(f->data) = FieldValue(f, buffer, editLen);
      break;
    // Clamped before the cast because converting a double outside the range of int is undefined;
    // 99999999999 is stored as INT_MAX.
    case 'i':
      *static_cast<int*>(f->data) =
          static_cast<int>(std::clamp<double>(FieldValue(f, buffer, editLen), INT_MIN, INT_MAX));
      break;
    case 'l':
      *static_cast<long*>(f->data) = static_cast<long>(FieldValue(f, buffer, editLen));
      break;
    case 'B': {
      auto* table = static_cast<unsigned char*>(f->data);
      // Anything but T or t clears the bit; the other bits of the byte are kept.
      unsigned char mask = static_cast<unsigned char>(0x80 >> (f->bitNumber % 8));
      if (buffer[0] == 'T' || buffer[0] == 't') table[f->bitNumber / 8] |= mask;
      else table[f->bitNumber / 8] &= static_cast<unsigned char>(~mask);
      break;
    }
  }
}

// Whether the character `c` may stand at a picture position; the character
// to store, or -1.
int Admit(const EntryField* f, const std::string& pic, int pos, int c) {
  if (pos >= static_cast<int>(pic.size())) return c;
  bool date = f->kind == 'D';
  bool digit = c >= '0' && c <= '9';
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  switch (pic[static_cast<std::size_t>(pos)]) {
    case '9': return digit ? c : -1;
    // The decimal point is not admitted here. TypeCharacter treats it separately, because it moves
    // the digits instead of filling a position.
    case '#': return digit || c == '+' || c == '-' || c == ' ' ? c : -1;
    case 'A': return letter ? c : -1;
    case 'N': return letter || digit ? c : -1;
    case 'X': return c;
    case '!': return EnvToUpper(c);
    case 'L': return c == 'T' || c == 't' || c == 'N' || c == 'n' ? EnvToUpper(c) : -1;
    // In a date Y is a digit of the year; elsewhere it takes a yes or no letter.
    case 'Y':
      if (date) return digit || c == ' ' ? c : -1;
      return c == 'Y' || c == 'y' || c == 'N' || c == 'n' ? EnvToUpper(c) : -1;
    case 'C': case 'D':
      return date && (digit || c == ' ') ? c : -1;
    case 'M': {
      if (!date) return -1;
      if (c == ' ') return c;
      // Three or more M's spell the month by name and take letters, as in "MMM/DD/YY"; fewer take
      // digits.
      bool named = std::count(pic.begin(), pic.end(), 'M') >= 3;
      return (named ? letter : digit) ? c : -1;
    }
    default: return -1;
  }
}

// The state of one running read.
struct Read {
  int window;
  bool paged;
  int textAttr;
  int field = -1;                 // index being edited
  // Holds the text being typed. Desktop.editBuffer points into it, so it must not be resized while
  // a field is being edited.
  std::vector<char> buffer;
  std::string pic;
  // Characters that can be edited. The buffer is at least two longer, which leaves room for the
  // zero that NextKey puts at buffer[editLen].
  int editLen = 0;
  // May equal editLen, meaning the cursor stands past the last character.
  int pos = 0;
  // Buffer index shown in the field's first cell; other than 0 when the text is longer than the
  // field.
  int scroll = 0;
  // While true, the next accepted character replaces the proposed value instead of changing it.
  bool firstClears = true;
  // False until the first key arrives, so a newly entered field keeps the display form, with its
  // thousands separators, until then.
  bool editDrawn = false;
  // The environment's key counter on entry; Leave subtracts it to tell the validation routine how
  // many keys the field took.
  int keysAtEntry = 0;
  WholeNumberTyping whole;        // the fraction typed into a field without decimals
  DateTyping date;                // the positions of a date typed since the field was entered
};
// The innermost running read, or null. EntryShowEditBuffer redraws through it.
Read* g_read = nullptr;

void RestoreLiterals(Read& r) {
  for (int i = 0; i < r.editLen && i < static_cast<int>(r.pic.size()); ++i)
    if (!Editable(r.pic, i)) r.buffer[static_cast<std::size_t>(i)] = r.pic[static_cast<std::size_t>(i)];
}

// Blanks what can be typed and puts the literals back: "123.45" under "999.99" keeps its point.
void BlankBuffer(Read& r) {
  std::fill(r.buffer.begin(), r.buffer.begin() + r.editLen, ' ');
  RestoreLiterals(r);
}

// Steps over literals: from 2 in "MMM/DD/YY" to 4. Returns editLen when nothing editable follows,
// whereas PrevEditable returns -1 when nothing precedes.
int NextEditable(const Read& r, int pos) {
  ++pos;
  while (pos < r.editLen && !Editable(r.pic, pos)) ++pos;
  return std::min(pos, r.editLen);
}

int PrevEditable(const Read& r, int pos) {
  --pos;
  while (pos >= 0 && !Editable(r.pic, pos)) --pos;
  return pos;
}

int FirstEditable(const Read& r) {
  int pos = 0;
  while (pos < r.editLen && !Editable(r.pic, pos)) ++pos;
  return pos;
}

// End (exclusive) of the editable run that holds `pos`.
int RunEnd(const Read& r, int pos) {
  // Insertion and deletion shift text only up to this end, so digits do not cross a literal: in
  // "999.99" the run from 1 ends at 3. On a literal the run is empty.
  int end = pos;
  while (end < r.editLen && Editable(r.pic, end)) ++end;
  return end;
}

// Closes the gap from the right within the run and blanks its last position; on a literal it
// changes nothing.
void DeleteAt(Read& r, int pos) {
  if (pos < 0 || pos >= r.editLen) return;
  int end = RunEnd(r, pos);
  for (int i = pos; i + 1 < end; ++i) r.buffer[static_cast<std::size_t>(i)] = r.buffer[static_cast<std::size_t>(i + 1)];
  if (end > pos) r.buffer[static_cast<std::size_t>(end - 1)] = ' ';
}

void DrawEdit(Read& r) {
  EntryField* f = Field(r.field);
  if (!f) return;
  std::vector<char> visible(static_cast<std::size_t>(f->width));
  for (int i = 0; i < f->width; ++i) {
    int idx = r.scroll + i;
    visible[static_cast<std::size_t>(i)] = idx < r.editLen ? r.buffer[static_cast<std::size_t>(idx)] : ' ';
  }
  // The selected window is put back afterwards, as this may be called while a key routine has
  // another window selected.
  int handle = w4select(r.window);
  w4num_att(f->row, f->col, visible.data(), f->width, f->attr);
  // Clears the cells the grouped form used beyond the field, in the window's own colour. Resetting
  // the count makes this happen once per display.
  if (f->separators > 0) {
    std::string blanks(static_cast<std::size_t>(f->separators), ' ');
    w4num_att(f->row, f->col + f->width, blanks.c_str(), f->separators, r.textAttr);
    f->separators = 0;
  }
  w4select(handle);
}

void EnterField(Read& r, int index) {
  EntryField* f = Field(index);
  r.field = index;
  Desktop.editField = index;
  // Widths come first, since the picture and the edit length are derived from them.
  ComputeWidths(f);
  r.pic = WorkingPicture(f);
  r.editLen = EditLength(f);
  // Sized for the longer of text and display, plus room for the closing zero. Assigning may move
  // the memory, so Desktop.editBuffer is set only after it.
  r.buffer.assign(static_cast<std::size_t>(std::max(r.editLen, f->width) + 2), ' ');
  DisplayForm(f, r.buffer.data(), r.editLen);
  Desktop.editBuffer = r.buffer.data();
  r.pos = FirstEditable(r);
  r.scroll = 0;
  r.firstClears = true;
  r.editDrawn = false;
  r.whole.Reset();
  r.date.Start();
  if (Environment* env = EnvCurrent()) r.keysAtEntry = env->keyCounter;
}

bool Enabled(const EntryField* f) { return f && !(f->options & kFieldDisabled); }

// Searches after the given field, skips disabled ones and does not wrap; -1 when none is left.
// With sectionOnly just the fields marked by g4section count.
int NextEnabled(int index, bool sectionOnly) {
  EntryField* f = Field(index);
  for (int i = f ? f->next : -1; i >= 0; i = Field(i)->next)
    if (Enabled(Field(i)) && (!sectionOnly || (Field(i)->options & kFieldSection))) return i;
  return -1;
}

int PrevEnabled(int index, bool sectionOnly) {
  EntryField* f = Field(index);
  for (int i = f ? f->prev : -1; i >= 0; i = Field(i)->prev)
    if (Enabled(Field(i)) && (!sectionOnly || (Field(i)->options & kFieldSection))) return i;
  return -1;
}

int FirstEnabled(int window) {
  WindowRecord* w = w4record(window);
  for (int i = w ? w->firstField : -1; i >= 0; i = Field(i)->next)
    if (Enabled(Field(i))) return i;
  return -1;
}

int LastEnabled(int window) {
  WindowRecord* w = w4record(window);
  for (int i = w ? w->lastField : -1; i >= 0; i = Field(i)->prev)
    if (Enabled(Field(i))) return i;
  return -1;
}

// Right-aligns the digits typed so far against the point and starts the fraction at zeros. In
// "#####.##", "12" followed by a comma becomes "   12.00" with the cursor at 6. Past the point, or
// without one in the picture, nothing happens.
void DecimalPoint(Read& r) {
  int point = static_cast<int>(r.pic.find('.'));
  if (point < 0 || point >= r.editLen || r.pos > point) return;
  if (r.pos > 0 && r.buffer[static_cast<std::size_t>(r.pos - 1)] != ' ') {
    // Only the text before the cursor is kept; what stood between the cursor and the point is
    // overwritten with blanks.
    std::string typed(r.buffer.begin(), r.buffer.begin() + r.pos);
    std::size_t a = typed.find_first_not_of(' '), b = typed.find_last_not_of(' ');
    typed = a == std::string::npos ? "" : typed.substr(a, b - a + 1);
    if (static_cast<int>(typed.size()) > point) typed = typed.substr(typed.size() - static_cast<std::size_t>(point));
    std::fill(r.buffer.begin(), r.buffer.begin() + point, ' ');
    std::copy(typed.begin(), typed.end(), r.buffer.begin() + (point - static_cast<int>(typed.size())));
  }
  for (int i = point + 1; i < r.editLen; ++i)
    if (Editable(r.pic, i)) r.buffer[static_cast<std::size_t>(i)] = '0';
  r.pos = NextEditable(r, point);
}

void TypeCharacter(Read& r, int c) {
  EntryField* f = Field(r.field);
  if (f->options & kFieldUpper) c = UpperFieldCharacter(c);
  bool decimals = (f->kind == 'd' || f->kind == 'N') && f->decimals > 0;
  // A whole-number field lets WholeNumberTyping see the character first, so the rest of a typed
  // fraction can be swallowed instead of being added to the whole digits.
  if (IsNumeric(f) && !decimals && r.whole.Refuses(c)) return;
  if (r.pos >= r.editLen) {
    // A digit past the end of a date: the date does not fit the field's
    // picture and is refused when the field is left.
    if (f->kind == 'D' && c >= '0' && c <= '9') r.date.Overflow(c);
    return;
  }
  char pc = r.pos < static_cast<int>(r.pic.size()) ? r.pic[static_cast<std::size_t>(r.pos)] : 'X';
  // A comma and a point mean the same. After five digits in "#####.##" the cursor has already
  // jumped to 6, so a point typed then changes nothing.
  bool point = decimals && (c == ',' || c == '.') && (pc == '9' || pc == '#');
  int stored = point ? c : Admit(f, r.pic, r.pos, c);
  // Refused before firstClears is looked at, so a wrong character does not wipe the proposed
  // value.
  if (stored < 0) return;
  if (r.firstClears) {
    // A date is typed over position by position; other kinds start from blanks.
    if (f->kind != 'D') BlankBuffer(r);
    r.firstClears = false;
    r.date.EndOverflow();  // typed anew after a refused date
  }
  if (point) {
    DecimalPoint(r);
    return;
  }
  // Shifts the rest of the run right and drops its last character: X typed at 1 in "ABCD" gives
  // "AXBC".
  if (Desktop.insertMode) {
    int end = RunEnd(r, r.pos);
    for (int i = end - 1; i > r.pos; --i) r.buffer[static_cast<std::size_t>(i)] = r.buffer[static_cast<std::size_t>(i - 1)];
  }
  r.buffer[static_cast<std::size_t>(r.pos)] = static_cast<char>(stored);
  r.date.Typed(r.pos);
  r.pos = NextEditable(r, r.pos);
}

// An editing key; false when the key is none of them.
bool EditKey(Read& r, int key) {
  EntryField* f = Field(r.field);
  // Backspace and Del at the first position clear a date or a number
  // whole: a number stands right-aligned, so there is nothing before the
  // cursor to delete.
  bool whole = f->kind == 'D' || IsNumeric(f);
  // Kept to tell afterwards whether the key had any effect.
  const int posBefore = r.pos;
  const std::string before(r.buffer.begin(), r.buffer.begin() + r.editLen);
  const bool insertBefore = Desktop.insertMode;
  r.whole.Reset();
  switch (key) {
    case kKeyLeft: {
      int p = PrevEditable(r, r.pos);
      if (p >= 0) r.pos = p;
      break;
    }
    case kKeyBackspace: {
      if (whole && r.pos <= FirstEditable(r)) {
        BlankBuffer(r);
        break;
      }
      // Crosses literals, so Backspace just after a slash deletes the character before the slash.
      int p = PrevEditable(r, r.pos);
      if (p >= 0) {
        r.pos = p;
        DeleteAt(r, p);
      }
      break;
    }
    case kKeyDel:
      if (whole && r.pos <= FirstEditable(r)) BlankBuffer(r);
      else DeleteAt(r, r.pos);
      break;
    case kKeyRight:
      if (r.pos < r.editLen) r.pos = NextEditable(r, r.pos);
      break;
    case kKeyEnd: {
      // The cursor goes just after the last character that is not blank, then past any literals: 2
      // for "AB" in a longer field without a picture.
      int last = r.editLen - 1;
      while (last >= 0 && r.buffer[static_cast<std::size_t>(last)] == ' ') --last;
      r.pos = last + 1;
      while (r.pos < r.editLen && !Editable(r.pic, r.pos)) ++r.pos;
      break;
    }
    case kKeyHome:
      r.pos = FirstEditable(r);
      break;
    case kKeyIns:
      // Insert mode lives in Desktop, so it carries over to the next field and to later reads.
      Desktop.insertMode = !Desktop.insertMode;
      SetCaretMode(Desktop.insertMode ? 0 : 1);
      break;
    default:
      return false;
  }
  // A key that neither moved the cursor nor changed the text leaves the
  // proposed value to be replaced by the first character typed; otherwise
  // digits typed at the start of a number would stand before it ("15"
  // over 16 giving 1516).
  bool changed = r.pos != posBefore || Desktop.insertMode != insertBefore ||
                 before.compare(0, before.size(), r.buffer.data(), static_cast<std::size_t>(r.editLen)) != 0;
  // A text field drops the proposed state on any editing key, even one without effect.
  if (changed || !IsNumeric(f)) r.firstClears = false;
  r.date.EndOverflow();
  return true;
}

// Reads the next key of the field being edited.
int NextKey(Read& r) {
  // A key routine can answer with a key to act on, 0 to have one read from the keyboard, or -1
  // when it has dealt with the matter itself; after -1 the field is redrawn and the routine is
  // called again.
  for (;;) {
    EntryField* f = Field(r.field);
    if (!f->keyRoutine) return g4char();
    // The routine gets the buffer itself as a zero-terminated string and may change the text in
    // place.
    r.buffer[static_cast<std::size_t>(r.editLen)] = 0;
    g_menuKey = 0;
    int key;
    {
      // A list the routine opens as the cursor arrives changes the field
      // only when the user chooses; a page key that closed it goes on.
      PickOnArrival arrival;
      key = f->keyRoutine(f, r.buffer.data(), f->keyValue);
      const int left = MenuLeftWithoutChoice();
      if (key == kKeyUp && (left == kKeyPgDn || left == kKeyPgUp)) key = left;
    }
    // The routine may have selected another window or run a read of its own, so the shared state
    // is pointed back at this field.
    w4select(r.window);
    Desktop.editBuffer = r.buffer.data();
    Desktop.editField = r.field;
    if (g_menuKey == kKeyCtrlUp || g_menuKey == kKeyCtrlDown || g_menuKey == kKeyCtrlPgUp ||
        g_menuKey == kKeyCtrlPgDn) {
      key = g_menuKey;
      g_menuKey = 0;
    }
    if (key == -1) {
      DrawEdit(r);
      continue;
    }
    return key != 0 ? key : g4char();
  }
}

// Leaves the field: stores it, validates it; false keeps the field.
bool Leave(Read& r, int key) {
  EntryField* f = Field(r.field);
  // A date typed in part or past the end of the field is not stored, not
  // even on Esc: read from the picture it would be another date.  Checked before the validation
  // routine, which must not act on that date either.
  if (f->kind == 'D' && r.date.NotWhole(r.buffer.data(), r.editLen, r.pic.c_str())) {
    // Esc leaves with the variable unchanged in this case alone; in the other cases the text is
    // stored below, even on Esc.
    if (key == kKeyEsc) return true;
    r.date.Refuse(r.buffer.data(), r.editLen, r.pic.c_str());
    w4select(r.window);
    r.pos = FirstEditable(r);
    r.firstClears = true;
    return false;
  }
  // Stored before the Esc test: Esc skips validation and the final display, not the storing.
  Store(f, r.buffer.data(), r.editLen, r.pic);
  if (key == kKeyEsc) return true;
  Environment* env = EnvCurrent();
  if (f->valid) {
    if (env) env->fieldKeyCount = env->keyCounter - r.keysAtEntry;
    int refused = f->valid(f);
    w4select(r.window);
    if (refused) {
      r.pos = FirstEditable(r);
      r.firstClears = true;
      return false;
    }
    // Looked up again because the validation routine may have defined fields and so moved the
    // pool.
    f = Field(r.field);
  }
  // Tests the variable rather than the typed text, so a date corrected by the validation routine
  // passes.
  if (f->kind == 'D' && date4long(static_cast<const char*>(f->data)) < 0) {
    std::string typed(r.buffer.begin(), r.buffer.begin() + r.editLen);
    MessageWindow(7, MSGID(50136), typed.c_str(), nullptr);
    w4select(r.window);
    r.pos = FirstEditable(r);
    r.firstClears = true;
    return false;
  }
  // Returns the field to its display form, with separators, in the window's colour.
  ShowField(Field(r.field), r.textAttr);
  return true;
}

// Returns the key that ended the read, or 0 when the window does not exist or has no enabled
// field; in the latter case the fields are still displayed.
int RunRead(bool paged) {
  Read r;
  r.window = Desktop.currentWindow;
  r.paged = paged;
  WindowRecord* w = w4record(r.window);
  if (!w) return 0;
  // A validation or key routine may start another read, so everything this one overwrites is kept
  // in locals and restored at the end.
  Read* outer = g_read;
  char* outerBuffer = Desktop.editBuffer;
  int outerField = Desktop.editField;
  uint8_t outerPaged = Desktop.pagedRead;
  Desktop.pagedRead = paged ? 1 : 0;
  g_read = &r;
  r.textAttr = w->attr;
  EntryDisplayWindow(r.window);

  Environment* env = EnvCurrent();
  int lastKey = 0;
  int first = FirstEnabled(r.window);
  if (first >= 0) {
    if (Desktop.insertMode) SetCaretMode(0);
    EnterField(r, first);
    for (;;) {
      EntryField* f = Field(r.field);
      // The cursor may stand past the text, but scrolling follows the last real character. In a
      // field 10 wide, position 25 gives scroll 25 - 10 + 1 = 16.
      int visible = std::min(r.pos, r.editLen - 1);
      if (visible < r.scroll) r.scroll = visible;
      if (visible >= r.scroll + f->width) r.scroll = visible - f->width + 1;
      if (r.scroll < 0) r.scroll = 0;
      if (r.editDrawn) DrawEdit(r);
      w4cursor(f->row, f->col + r.pos - r.scroll);

      int key = NextKey(r);
      lastKey = key;
      // Set as soon as the key is read and again after the switch, so a validation routine called
      // by Leave sees the adjusted key.
      if (env) env->lastKey = key;
      r.editDrawn = true;

      if (key >= 32 && key <= 255) {
        TypeCharacter(r, key);
        continue;
      }
      if (EditKey(r, key)) continue;

      int target = -2;   // -2 ignore the key, -1 end the read, else the next field
      switch (key) {
        // On the last enabled field no next one exists, so Enter gives -1 and ends the read.
        case kKeyEnter:
          target = NextEnabled(r.field, false);
          break;
        case kKeyDown:
          target = NextEnabled(r.field, false);
          // Outside a paged read the last field holds the cursor, and lastKey reports the opposite
          // arrow. In a paged read the -1 stands and Down ends the page.
          if (target < 0 && !paged) {
            target = -2;
            lastKey = kKeyUp;
          }
          break;
        case kKeyUp:
          target = PrevEnabled(r.field, false);
          if (target < 0 && !paged) {
            target = -2;
            lastKey = kKeyDown;
          }
          break;
        case kKeyCtrlDown:
          target = NextEnabled(r.field, true);
          // With no further section, the jump goes to the last enabled field; if the cursor is
          // already there, the key is ignored.
          if (target < 0) {
            target = LastEnabled(r.window);
            lastKey = kKeyUp;
          }
          if (target == r.field) target = -2;
          break;
        case kKeyCtrlUp:
          target = PrevEnabled(r.field, true);
          if (target < 0) {
            target = FirstEnabled(r.window);
            lastKey = kKeyDown;
          }
          if (target == r.field) target = -2;
          break;
        case kKeyF2: case kKeyEsc: case kKeyAltP:
          target = -1;
          break;
        // The page keys end a paged read, leaving it to the caller to choose the next page by the
        // returned key.
        case kKeyPgUp: case kKeyPgDn:
          target = paged ? -1 : -2;
          break;
        default:
          break;
      }
      if (env) env->lastKey = lastKey;
      if (target == -2) continue;
      // A refused field stays current and the target is dropped. The order matters, since
      // EnterField overwrites the buffer that Leave stores from.
      if (!Leave(r, key)) continue;
      if (target < 0) break;
      EnterField(r, target);
    }
    w4cursor(-1, -1);
  }

  // Looked up again because routines run during the read may have closed the window.
  w = w4record(r.window);
  if (w && w->releaseFields) EntryReleaseFields(r.window);
  if (w) w->attr = r.textAttr;
  g_read = outer;
  Desktop.editBuffer = outerBuffer;
  Desktop.editField = outerField;
  Desktop.pagedRead = outerPaged;
  return lastKey;
}

}  // namespace

// ---- definitions -------------------------------------------------------------------

EntryField* g4(int row, int col, char* buffer) { return Define(row, col, 'C', buffer); }

// The variable always holds eight characters, CCYYMMDD, whatever picture lays out the display.
EntryField* g4date(int row, int col, char* buffer) {
  EntryField* f = Define(row, col, 'D', buffer);
  if (f) {
    f->dataLength = 8;
    f->lengthGiven = 1;
  }
  return f;
}

EntryField* g4double(int row, int col, double* value) { return Define(row, col, 'd', value); }
EntryField* g4int(int row, int col, int* value) { return Define(row, col, 'i', value); }
EntryField* g4long(int row, int col, long* value) { return Define(row, col, 'l', value); }
EntryField* g4bit(int row, int col, unsigned char* table) { return Define(row, col, 'B', table); }

void g4bit_number(int n) {
  if (EntryField* f = LastField()) f->bitNumber = std::max(n, 0);
}

// The entry field works directly on the memory f4ptr returns, so Store changes the database field
// in place. Types without an entry form give null.
EntryField* g4field(int row, int col, DbfField* field) {
  if (!field) return nullptr;
  char kind;
  const char* picture = nullptr;
  switch (field->type) {
    case 'C': kind = 'C'; break;
    case 'D': kind = 'D'; break;
    case 'N': case 'F': kind = 'N'; break;
    // A logical field is edited as one character; picture "L" admits T or N and turns them to
    // upper case.
    case 'L': kind = 'C'; picture = "L"; break;
    default: return nullptr;
  }
  EntryField* f = Define(row, col, kind, f4ptr(field));
  if (!f) return nullptr;
  f->dataLength = std::min(static_cast<int>(f4len(field)), 256);
  f->lengthGiven = 1;
  f->storedDecimals = f4decimals(field);
  f->picture = picture;
  return f;
}

// Define copies this colour into each new field, so fields defined earlier keep theirs.
void g4attribute(int attr) {
  if (WindowRecord* w = w4record(-1)) w->fieldAttr = attr;
}

// Only the pointer is kept, so the picture string has to outlive the field.
void g4picture(const char* picture) {
  if (EntryField* f = LastField()) f->picture = picture;
}
void g4upper() {
  if (EntryField* f = LastField()) f->options |= kFieldUpper;
}
void g4disabled() {
  if (EntryField* f = LastField()) f->options |= kFieldDisabled;
}
void g4format() {
  if (EntryField* f = LastField()) f->options |= kFieldFormatted;
}
void g4section() {
  if (EntryField* f = LastField()) f->options |= kFieldSection;
}
void g4valid(EntryValidRoutine routine) {
  if (EntryField* f = LastField()) f->valid = routine;
}
void g4call(EntryKeyRoutine routine, long value) {
  if (EntryField* f = LastField()) {
    f->keyRoutine = routine;
    f->keyValue = value;
  }
}
// Zero or a negative value leaves that setting as it was. g4width(10, 40) shows 10 cells of a text
// edited and stored at 40 characters, so the variable must hold that many.
void g4width(int width, int length) {
  EntryField* f = LastField();
  if (!f) return;
  if (width > 0) {
    f->width = width;
    f->widthGiven = 1;
  }
  if (length > 0) {
    f->dataLength = length;
    f->lengthGiven = 1;
  }
}

void g4display() { EntryDisplayWindow(Desktop.currentWindow); }

int g4read() { return RunRead(false); }
int g4read_paged() { return RunRead(true); }

// A flag other than zero releases the fields now and makes later reads in the window release
// theirs when they end; zero keeps them for another read.
void g4release(int flag) {
  WindowRecord* w = w4record(-1);
  if (!w) return;
  w->releaseFields = flag;
  if (flag) EntryReleaseFields(Desktop.currentWindow);
}

// ---- for the other screen units ----------------------------------------------------

EntryField* EntryFieldAt(int index) { return Field(index); }

void EntryReleaseFields(int window) {
  WindowRecord* w = w4record(window);
  if (!w || window < 0) return;
  for (int i = w->firstField; i >= 0;) {
    EntryField* f = Field(i);
    // The link is read before the record goes back to the pool, as it cannot be relied on
    // afterwards.
    int next = f ? f->next : -1;
    if (Desktop.editField == i) Desktop.editField = -1;
    PoolRelease(Desktop.entryFieldPool, i);
    i = next;
  }
  w->firstField = w->lastField = -1;
}

void EntryNoteMenuKey(int key) { g_menuKey = key; }

void EntryShowEditBuffer() {
  if (g_read && g_read->field >= 0) DrawEdit(*g_read);
}

// Returns the characters written without the closing zero, cut to size - 1: an ungrouped field 8
// wide gives 4 characters in a buffer of 5.
int EntryDisplayText(EntryField* f, char* out, int size, bool grouped) {
  if (!f || !out || size <= 0) return 0;
  ComputeWidths(f);
  std::vector<char> text(static_cast<std::size_t>(f->width + f->width / 3 + 4));
  DisplayForm(f, text.data(), f->width);
  int len = f->width;
  if (grouped && IsNumeric(f) && !std::strchr(text.data(), '*'))
    len += InsertThousandsSeparators(text.data(), f->width, f->decimals);
  len = std::min(len, size - 1);
  std::memcpy(out, text.data(), static_cast<std::size_t>(len));
  out[len] = 0;
  return len;
}

void EntryDisplayWindow(int window) {
  WindowRecord* w = w4record(window);
  // Unlike w4record, which is also called here with -1, this needs a real window index.
  if (!w || window < 0) return;
  int handle = w4select(window);
  int attr = w->attr;
  for (int i = w->firstField; i >= 0; i = Field(i)->next) ShowField(Field(i), attr);
  w4select(handle);
}
