/*
 * Keeps tables of screen controls: it defines them, reads and stores their values, checks them and
 * draws them in a window. A table is a run of records ended by a mark. A control's value lives in
 * the caller's variable, in a database field, or in the record's own value, and the low-level
 * readers and writers pick the place. A store runs the checks, raises the validation event, writes
 * the value, tells the running dialog and then raises the stored events. Reset the table first,
 * define the controls into it, attach it to a window before storing, and free it at the end.
 */
#include "env/screen/dialog/dialog_controls.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/screen/calc.h"
#include "env/screen/dialog/typing.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// The current control table.
WigetDefinition* g_table = nullptr;
// Counted in records, not bytes: ResetWigetsDefinition divides the buffer size by the size of one
// record.
int g_capacity = 0;
int g_count = 0;
// Subtracted from the row and column passed to DefineWigetEx. With base 1, row 5 is kept as 4, and
// WigetIdentity adds 1 again when it names the control.
int g_base = 0;

// Blocks this unit allocated for controls (own texts, loaded text blocks,
// folder entries), so that FreeWigets frees exactly those.
std::set<void*>& Allocated() {
  static std::set<void*> s;
  return s;
}

// Allocates one byte more than the text needs and blanks just the first `length` bytes. The last
// byte is not set here, so readers must take the length from WigetTextLength; TextBlock writes its
// own NUL there. A negative length counts as 0.
char* AllocText(int length) {
  auto* p = static_cast<char*>(take_mem(static_cast<std::size_t>(std::max(length, 0)) + 1));
  if (!p) return nullptr;
  std::memset(p, ' ', static_cast<std::size_t>(std::max(length, 0)));
  Allocated().insert(p);
  return p;
}

// A pointer that is not in the set belongs to the caller and is left alone, which also makes a
// second call on the same pointer do nothing. free_mem gets the address of the local copy, so the
// caller has to null its own pointer.
void FreeBlock(void* p) {
  if (!p || !Allocated().erase(p)) return;
  free_mem(&p);
}

// '9' and 'A' are places for typed characters, blanks are fixed. This mask has 2 + 6 * 4 = 26
// places, the length NrbValid demands; the next one has 4 + 6 * 4 = 28.
constexpr char kNrbMask[] = "99 9999 9999 9999 9999 9999 9999";
constexpr char kIbanMask[] = "AA99 9999 9999 9999 9999 9999 9999";
// Upper limit on the characters WigetCompact collects from a masked text.
constexpr int kCompactMax = 48;

// A source up to 65534 is not an address but a number put in its place: the distance to the first
// radio button, or the length of a text control. Null passes this test too, so callers test for
// null separately.
bool SmallNumber(const void* p) { return reinterpret_cast<uintptr_t>(p) <= 65534; }

bool IsRadio(uint32_t t) { return t == kWigetRadio || t == kWigetRadioField; }
// For these kinds the source is the address of a DbfField pointer, not of the value, so
// WigetFieldOf has to follow it before the data can be reached.
bool IsFieldType(uint32_t t) {
  return t == kWigetField || t == kWigetCodeField || t == kWigetSwitchField || t == kWigetRadioField;
}

// An entry nobody defined (the rest of a cleared buffer).
bool Unused(const WigetDefinition* c) {
  // ResetWigetsDefinition zeroes the buffer, so a record that was not defined has all of these
  // members empty. This stops a walk in a table that has no end mark yet.
  return c->type == 0 && c->state == 0 && !c->source && c->extra == 0 && !c->own.text && !c->routine;
}

// Calls f before looking at the end mark, so the last record is visited as well. An empty buffer
// gives no call at all.
template <class F>
void Walk(WigetDefinition* table, F f) {
  for (WigetDefinition* c = table; c && !Unused(c); ++c) {
    f(c);
    if (c->state & kWsEnd) break;
  }
}

// Lists the controls of a table and its nested groups in table order. row and col are the sum of
// the enclosing groups' positions; the control's own position is not included and is added at
// drawing. The page counters are pointers shared by all levels, so a page mark inside a group also
// splits the outer table. The depth limit ends a group that contains itself.
void FlattenInto(WigetDefinition* table, int row, int col, bool hidden, int depth, std::vector<WigetSlot>* out,
                 int* page, bool* pageHas, bool* pageHidden) {
  if (depth > 16) return;
  Walk(table, [&](WigetDefinition* c) {
    uint32_t t = WigetTypeOf(c);
    if (t == kWigetPage) {
      // A page mark closes the page before it, but that page gets a number only if it was visible
      // and held a control. With two controls, a mark and one control, the pages are 0, 0 and 1; a
      // mark at the very start does not leave an empty page 0.
      if (*pageHas && !*pageHidden) ++*page;
      *pageHas = false;
      *pageHidden = (c->state & kWsHidden) != 0;
      return;
    }
    if (t == kWigetGroup) {
      // A hidden group hides what is inside it without touching the state of its members, so
      // showing the group again brings back their own settings.
      FlattenInto(static_cast<WigetDefinition*>(const_cast<void*>(c->source)), row + c->row, col + c->col,
                  hidden || (c->state & kWsHidden), depth + 1, out, page, pageHas, pageHidden);
      return;
    }
    // Page -1 matches no current page, since DisplayPageWigets uses 0 or more. Controls on a
    // hidden page therefore stay in the list for searching but are not drawn.
    out->push_back({c, row, col, *pageHidden ? -1 : *page, hidden});
    if (!*pageHidden) *pageHas = true;
  });
}

// Compares addresses over the flattened table, so controls inside groups are found too. Flattening
// is repeated on each call.
bool TableHolds(WigetDefinition* table, const WigetDefinition* control) {
  std::vector<WigetSlot> slots;
  WigetFlatten(table, &slots);
  for (const WigetSlot& s : slots)
    if (s.control == control) return true;
  return false;
}

// Gives 0 when the control has no field, which callers treat as an empty text.
int FieldLength(const WigetDefinition* c) {
  DbfField* f = WigetFieldOf(c);
  return f ? static_cast<int>(f4len(f)) : 0;
}

char FieldType(const WigetDefinition* c) {
  DbfField* f = WigetFieldOf(c);
  return f ? f4type(f) : 0;
}

// For a switch kept in a field, extra is the zero-based character of the field that holds its
// letter, so several switches can share one field.
int CharPosition(const WigetDefinition* c) { return static_cast<int>(c->extra); }

// ---- raw values ----------------------------------------------------------------------

// The own value is used (own-buffer option, or no source).
bool Own(const WigetDefinition* c) { return WigetUsesOwn(c); }

// A radio button after the first has a distance in its source, not an address. Going through the
// first button gives the real source, shared by the whole group.
void* Src(const WigetDefinition* c) { return const_cast<void*>(WigetRadioFirst(const_cast<WigetDefinition*>(c))->source); }
// The own value of a radio group likewise sits in its first button, so reading any button gives
// the same code.
WigetOwnValue& OwnOf(WigetDefinition* c) { return WigetRadioFirst(c)->own; }
const WigetOwnValue& OwnOf(const WigetDefinition* c) { return WigetRadioFirst(const_cast<WigetDefinition*>(c))->own; }

// The code written into a coded field.
void PutCodeField(DbfField* f, long code) {
  if (!f) return;
  if (code == kEmptyCode) {
    f4blank(f);
  } else if (f4type(f) == 'N') {
    f4assign_long(f, code);
  } else {
    // The field is blanked first because the code takes just its first character. Code 65 in a
    // three-character field leaves "A" and two blanks, while a numeric field gets the number 65.
    f4blank(f);
    f4assign_ptr(f)[0] = static_cast<char>(code);
  }
}

// Reads the value as a whole number from the place in use. fromSource passes over the own buffer
// to see what the caller's variable or field holds; without a source it falls back to the own
// value.
long ReadLong(const WigetDefinition* c, bool fromSource) {
  uint32_t t = WigetTypeOf(c);
  bool own = !fromSource && Own(c);
  const WigetOwnValue& o = OwnOf(c);
  void* s = Src(c);
  if (fromSource && !s) own = true;
  switch (t) {
    case kWigetField:
      if (own) return static_cast<long>(o.amount);
      return WigetFieldOf(c) ? static_cast<long>(f4double(WigetFieldOf(c))) : 0;
    case kWigetSmall: case kWigetNumber: case kWigetCodeList: case kWigetRadio:
      // s cannot be null here: with no source, `own` is true in both modes, either through Own or
      // through the test above.
      return own ? o.number : *static_cast<int*>(s);
    case kWigetCodeField: case kWigetRadioField:
      if (own) return o.number;
      return WigetFieldOf(c) ? FldListCode(WigetFieldOf(c)) : kEmptyCode;
    case kWigetSwitch:
      return own ? static_cast<unsigned char>(o.tn) : *static_cast<unsigned char*>(s);
    case kWigetSwitchField: {
      if (own) return static_cast<unsigned char>(o.tn);
      DbfField* f = WigetFieldOf(c);
      int pos = CharPosition(c);
      // A position past the end of the field reads as a blank, which WigetSetLong takes as 'N'.
      return f && pos < static_cast<int>(f4len(f)) ? static_cast<unsigned char>(f4ptr(f)[pos]) : ' ';
    }
    case kWigetAmount:
      // The fraction is dropped, not rounded: 12.75 reads as 12. ReadDouble must be used where the
      // amount matters.
      return static_cast<long>(own ? o.amount : *static_cast<double*>(s));
    default:
      return 0;
  }
}

// Only amounts and fields keep a fraction here; other kinds are read by ReadLong and widened.
double ReadDouble(const WigetDefinition* c, bool fromSource) {
  uint32_t t = WigetTypeOf(c);
  bool own = (!fromSource && Own(c)) || !Src(c);
  if (t == kWigetAmount) return own ? OwnOf(c).amount : *static_cast<double*>(Src(c));
  if (t == kWigetField) return own ? OwnOf(c).amount : (WigetFieldOf(c) ? f4double(WigetFieldOf(c)) : 0);
  return static_cast<double>(ReadLong(c, fromSource));
}

// Writes exactly 8 characters, year first, then month and day, and no NUL; the caller needs a
// ninth byte if it wants a string. With neither a source nor a field the date is blank.
void ReadDate(const WigetDefinition* c, bool fromSource, char* out) {
  bool own = (!fromSource && Own(c)) || !Src(c);
  const char* from = nullptr;
  if (own) from = OwnOf(c).date;
  else if (WigetTypeOf(c) == kWigetDate) from = static_cast<const char*>(Src(c));
  else if (WigetFieldOf(c)) from = f4ptr(WigetFieldOf(c));
  if (from) std::memcpy(out, from, 8);
  else std::memset(out, ' ', 8);
}

std::string ReadText(const WigetDefinition* c, bool fromSource) {
  uint32_t t = WigetTypeOf(c);
  int len = WigetTextLength(c);
  bool own = (!fromSource && Own(c)) || !Src(c);
  if (t == kWigetLabel) {
    // A label ignores fromSource: a text of its own wins, otherwise the source is looked up
    // afresh.
    if (c->own.text) return std::string(c->own.text, static_cast<std::size_t>(len));
    return c->source ? std::string(EnvFindString(static_cast<const char*>(c->source))) : std::string();
  }
  if (t == kWigetField) {
    if (own) return c->own.text ? std::string(c->own.text, static_cast<std::size_t>(len)) : std::string();
    DbfField* f = WigetFieldOf(c);
    return f ? std::string(f4ptr(f), f4len(f)) : std::string();
  }
  // When the own text could not be allocated, the control still reads as blanks of its full
  // length, so callers can rely on the size.
  if (own) return c->own.text ? std::string(c->own.text, static_cast<std::size_t>(len)) : std::string(len, ' ');
  // The caller's buffer up to its NUL, padded with blanks to the length.
  const char* s = static_cast<const char*>(Src(c));
  // The search stops at the control's length, so a full buffer without a NUL is not read past its
  // end. With length 5, "ab" followed by a NUL gives "ab" and three blanks, whatever comes after
  // the NUL.
  const void* nul = std::memchr(s, 0, static_cast<std::size_t>(len));
  std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - s) : static_cast<std::size_t>(len);
  std::string out(s, n);
  out.resize(static_cast<std::size_t>(len), ' ');
  return out;
}

// The counterpart of ReadLong: it writes to the own value when the control uses it, otherwise to
// the source. It makes no checks and raises no events; those belong to WigetSetLong.
void WriteLong(WigetDefinition* c, long v) {
  uint32_t t = WigetTypeOf(c);
  bool own = Own(c);
  WigetOwnValue& o = OwnOf(c);
  void* s = Src(c);
  switch (t) {
    case kWigetField:
      if (own) o.amount = static_cast<double>(v);
      else if (DbfField* f = WigetFieldOf(c)) f4assign_long(f, v);
      break;
    case kWigetSmall: case kWigetNumber: case kWigetCodeList: case kWigetRadio:
      if (own) o.number = static_cast<int32_t>(v);
      else *static_cast<int*>(s) = static_cast<int>(v);
      break;
    case kWigetCodeField: case kWigetRadioField:
      if (own) o.number = static_cast<int32_t>(v);
      else PutCodeField(WigetFieldOf(c), v);
      break;
    case kWigetSwitch:
      if (own) o.tn = static_cast<char>(v);
      else *static_cast<char*>(s) = static_cast<char>(v);
      break;
    case kWigetSwitchField:
      if (own) {
        o.tn = static_cast<char>(v);
      } else if (DbfField* f = WigetFieldOf(c)) {
        // Changes just this switch's character and leaves the rest of the field alone. A position
        // past the end writes nothing and is reported as error 76.
        if (CharPosition(c) < static_cast<int>(f4len(f))) f4assign_ptr(f)[CharPosition(c)] = static_cast<char>(v);
        else WigetProgError(c, 76, nullptr);
      }
      break;
    default:
      break;
  }
}

// A null source makes Own true, so the pointer followed in the second branch is there.
void WriteDouble(WigetDefinition* c, double v) {
  if (Own(c)) OwnOf(c).amount = v;
  else if (WigetTypeOf(c) == kWigetAmount) *static_cast<double*>(Src(c)) = v;
  else if (DbfField* f = WigetFieldOf(c)) f4assign_double(f, v);
}

void WriteDate(WigetDefinition* c, const char* d) {
  if (Own(c)) std::memcpy(c->own.date, d, 8);
  else if (WigetTypeOf(c) == kWigetDate) std::memcpy(static_cast<char*>(Src(c)), d, 8);
  else if (DbfField* f = WigetFieldOf(c)) f4assign_n(f, d, 8);
}

// Pads with blanks to the control's length and cuts what is longer. No NUL is written, so a
// caller's buffer of exactly that length is enough, but its content must not be taken for a C
// string afterwards.
void WriteText(WigetDefinition* c, std::string_view text) {
  int len = WigetTextLength(c);
  if (WigetTypeOf(c) == kWigetField && !Own(c)) {
    if (DbfField* f = WigetFieldOf(c)) FldCopyStringEx(f, std::string(text).c_str(), static_cast<int>(text.size()));
    return;
  }
  char* to = Own(c) ? c->own.text : static_cast<char*>(Src(c));
  if (!to) return;
  std::memset(to, ' ', static_cast<std::size_t>(len));
  std::memcpy(to, text.data(), std::min(text.size(), static_cast<std::size_t>(len)));
}

// ---- events and messages ------------------------------------------------------------------

WigetEvent Event(int16_t code) {
  // Clears the other members, so a value the caller does not fill in reaches the routine as 0 or
  // null.
  WigetEvent e{};
  e.code = code;
  return e;
}

// kWsSilent suppresses the message but not the failure. With kWsRecheck the box is titled with the
// position and field of the control, so the user can tell which one the message is about.
void ShowCheckMessage(WigetDefinition* c, const char* message) {
  if ((c->state & kWsSilent) || !message) return;
  if (c->state & kWsRecheck) {
    std::string id = WigetIdentity(c);
    MessageWindow(kMwError | kMwTitle, id.c_str(), message, nullptr);
  } else {
    Uwaga(message);
  }
}

// A failed check: the error event, its message, 0.
int Fail(WigetDefinition* c, int16_t code, const char* message) {
  // The routine sees the event before the message is shown and can replace e.message, or set it to
  // null to show nothing. Its answer is not used: the check has failed whatever it says. The 0
  // returned lets the store calls pass it straight on.
  WigetEvent e = Event(code);
  e.message = message;
  WigetRaise(c, &e);
  ShowCheckMessage(c, e.message);
  if (DialogState* d = DialogHolding(c)) DialogNoteError(d, c);
  return 0;
}

// Event 3; false when the routine refused the value (its message shown).
bool Validate(WigetDefinition* c, WigetEvent* e) {
  e->code = kWeValidate;
  // Only answer 1 refuses. The routine may also put another new value in the event, so callers
  // must read the value back from it after success.
  int answer = WigetRaise(c, e);
  if (answer != 1) return true;
  ShowCheckMessage(c, e->message);
  if (DialogState* d = DialogHolding(c)) DialogNoteError(d, c);
  return false;
}

// The common end of a store.
int Finish(WigetDefinition* c, bool noChecks, const WigetEvent& stored) {
  // The edit mark is dropped once the value is written: from here EditBuffer gives null, and the
  // WigetAs calls read the stored value instead of the typed text.
  c->state = static_cast<uint16_t>((c->state | kWsRedraw) & ~kWsEditing);
  if (IsRadio(WigetTypeOf(c))) {
    // Every button of the group shows the new code.
    WigetDefinition* first = WigetRadioFirst(c);
    first->state |= kWsRedraw;
    // The buttons after the first hold 1, 2, 3 and so on in their source. The loop goes on while
    // that number equals the distance from the first, so a second group directly after this one is
    // not touched. The end mark is tested before stepping, so n stays within the table.
    for (WigetDefinition* n = first; !(n->state & kWsEnd);) {
      ++n;
      if (!IsRadio(WigetTypeOf(n)) || reinterpret_cast<uintptr_t>(n->source) != static_cast<uintptr_t>(n - first))
        break;
      n->state = static_cast<uint16_t>((n->state | kWsRedraw) & ~kWsEditing);
    }
  }
  int changed = 0;
  // Must follow the write and come before the events: it compares the new value with the saved one
  // and brings the edit buffer up to date, so the routines below see a settled dialog.
  if (DialogState* d = DialogHolding(c)) changed = DialogAfterStore(d, c);
  // A store without checks is quiet: it sets no stored mark and raises no event, though the
  // control is still redrawn.
  if (!noChecks) {
    c->state |= kWsStored;
    if (!(c->state & kWsNoStoredEvent)) {
      WigetEvent e = stored;
      e.code = kWeStored;
      WigetRaise(c, &e);
      if (changed) {
        // A fresh copy of the stored values is used, so what the routine did to the first event
        // does not reach the second.
        WigetEvent e5 = stored;
        e5.code = kWeChanged;
        WigetRaise(c, &e5);
      }
    }
  }
  return 1;
}

// Sets the validation mark for the time of the checks.
struct ValidationMark {
  WigetDefinition* c;
  bool was;
  // While the mark is set, the WigetAs calls refuse to answer, because the new value is not
  // written yet; the routine has to use the values in the event. The destructor covers the early
  // returns of the checks, and `was` keeps a mark set by an outer check. The mark ends before the
  // write, so routines called by Finish may read again.
  explicit ValidationMark(WigetDefinition* control) : c(control), was(control->state & kWsValidating) {
    c->state |= kWsValidating;
  }
  ~ValidationMark() {
    if (!was) c->state &= static_cast<uint16_t>(~kWsValidating);
  }
};

bool DigitsOnly(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// ISO 7064 MOD 97-10 over a text of digits, reduced nine digits at a time.
int Mod97(std::string s) {
  // Nine digits fit in a 32-bit long. For "1234567890123" the head 123456789 leaves 39, the text
  // becomes "390123", and 390123 % 97 gives 86. Each round shortens the text by seven characters,
  // so the loop ends.
  while (s.size() > 9) {
    long head = std::strtol(s.substr(0, 9).c_str(), nullptr, 10);
    char two[4];
    std::snprintf(two, sizeof two, "%02ld", head % 97);
    s = std::string(two) + s.substr(9);
  }
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10) % 97);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char ch : s)
    if (ch != ' ') out += ch;
  return out;
}

// The dialog edit buffer when the control is being edited, else null.
const char* EditBuffer(const WigetDefinition* c) {
  // The WigetAs calls ask here first, so a routine that runs during typing gets what is on the
  // screen rather than the last stored value.
  if (!(c->state & kWsEditing)) return nullptr;
  DialogState* d = DialogHolding(c);
  return d ? DialogEditBuffer(d, c) : nullptr;
}

// Takes an amount as typed: blanks are left out and a comma becomes a point, so "1 234,50" gives
// 1234.5. A blank text gives 0, and strtod stops at the first character that does not fit a
// number.
double ParseNumber(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) {
    if (*p == ' ') continue;
    s += *p == ',' ? '.' : *p;
  }
  return s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
}

// ---- drawing ---------------------------------------------------------------------------

struct Painter {
  int window;
  // May be null when the window has no attribute table; Attr then gives the window's text
  // attribute for any index.
  const unsigned char* table;
  int textAttr;
  int width, height;

  int Attr(int which) const { return table ? table[which] : textAttr; }
};

// The window must exist, as its record is used without a test; DisplayPageWigets checks that
// before it draws.
Painter PainterOf(int window) {
  WindowRecord* w = w4record(window);
  return {window, w->dialog.attributes, w->attr, w->width, w->height};
}

// Cuts the text at the right edge and drops rows outside the window: at column 75 of 80, ten
// characters become five. It writes to the selected window, so the caller must have selected
// p.window.
void PutClipped(const Painter& p, int row, int col, const std::string& text, int attr) {
  if (row < 0 || row >= p.height || col >= p.width || text.empty()) return;
  int n = std::min(static_cast<int>(text.size()), p.width - col);
  if (n > 0) w4num_att(row, col, text.data(), n, attr);
}

// Uses the window's text attribute and not the control's, so the freed cells merge with the
// background.
void ClearCells(const Painter& p, int row, int col, int count) {
  if (count > 0) PutClipped(p, row, col, std::string(static_cast<std::size_t>(count), ' '), p.textAttr);
}

std::string NumberText(double value, int width, int decimals, bool grouped) {
  if (width <= 0) return {};
  // Leaves at least one place for a digit before the decimals: width 3 allows no more than 2 of
  // them.
  decimals = std::clamp(decimals, 0, std::max(width - 1, 0));
  char buffer[200];
  if (grouped) {
    int sep = DoubleToTextGrouped(buffer, value, std::min(width, 120), decimals);
    // Separators come on top of the width, so the grouped text is longer than asked by `sep`
    // characters. The width is held to 120 to leave room for them in the buffer.
    return std::string(buffer, static_cast<std::size_t>(std::min(width, 120) + sep));
  }
  c4dtoa(value, buffer, std::min(width, 120), decimals, 1);
  return buffer;
}

std::string DateText(const char* date, bool longForm) {
  // A blank date gives as many blanks as the picture has characters, 10 or 8, so the control keeps
  // its width on the screen.
  if (BufferIsEmpty(date, 8)) return std::string(longForm ? 10 : 8, ' ');
  char d[9];
  // The stored date has no NUL, so it is copied and ended before it is formatted.
  std::memcpy(d, date, 8);
  d[8] = 0;
  return DateFmtQStr(d, longForm ? "DD-MM-CCYY" : "DD-MM/YY");
}

// The first three characters of a list text are not shown, so they are taken off the length: a
// text of 13 gives 10. The list ends at the entry with a null text, and a null list gives 0.
int LongestListText(const CodeListEntry* list) {
  int longest = 0;
  for (int i = 0; list && list[i].text; ++i)
    longest = std::max(longest, static_cast<int>(std::strlen(EnvFindString(list[i].text))) - 3);
  return std::max(longest, 0);
}

// The index must come from ListCodeIndex or be known to lie in the list. A text of three
// characters or fewer has nothing left to show.
std::string ListText(const CodeListEntry* list, int index) {
  const char* t = EnvFindString(list[index].text);
  return std::strlen(t) > 3 ? std::string(t + 3) : std::string();
}

const char* TextBlock(WigetDefinition* c) {
  // The loaded text is kept in the record, so the message or resource is looked up once.
  // FreeWigets clears the pointer, and the next draw loads the text again.
  if (c->own.text) return c->own.text;
  std::string text;
  if (IsMessageId(static_cast<const char*>(c->source))) {
    text = EnvFindString(static_cast<const char*>(c->source));
  } else if (c->source) {
    // A source that is not a message id is taken as a function that returns the resource id, so
    // the block can be chosen at the time of loading.
    auto fn = reinterpret_cast<ResourceIdFunc>(const_cast<void*>(c->source));
    unsigned size = 0;
    const unsigned char* data = FindResourceData(kMsgClassActive, fn(), &size);
    if (!data) {
      ErrLogMessage(kLogFormat | kLogError, 21, " %i", fn());
      // Nothing is kept after a failed search, so the next draw tries again and logs again.
      return "";
    }
    text.assign(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
  }
  c->own.text = AllocText(static_cast<int>(text.size()));
  if (!c->own.text) return "";
  std::memcpy(c->own.text, text.data(), text.size());
  // DrawTextBlock reads up to the NUL, unlike the users of other own texts. AllocText reserved the
  // byte for it.
  c->own.text[text.size()] = 0;
  return c->own.text;
}

// Words placed from (row, col): tabs every 8 columns, line feeds, a word
// that does not fit starts a new row; rows below the window are cut.
void DrawTextBlock(const Painter& p, WigetDefinition* c, int row, int col, int attr) {
  const char* t = TextBlock(c);
  int r = row, x = col;
  for (const char* s = t; *s && r < p.height;) {
    // Skipped, so a carriage return with a line feed counts as one new row.
    if (*s == '\r') {
      ++s;
    } else if (*s == '\n') {
      ++r;
      x = col;
      ++s;
    } else if (*s == '\t') {
      // Tab stops are measured from the block's left column, not from the window's: 3 columns in,
      // the next stop is 8, and at 8 it is 16.
      x = col + ((x - col) / 8 + 1) * 8;
      ++s;
    } else if (*s == ' ') {
      // Blanks beyond the right edge still move x, so the next word finds no room and goes to a
      // new row.
      if (x < p.width) PutClipped(p, r, x, " ", attr);
      ++x;
      ++s;
    } else {
      const char* e = s;
      while (*e && *e != ' ' && *e != '\t' && *e != '\n' && *e != '\r') ++e;
      int n = static_cast<int>(e - s);
      // The test x > col leaves a word wider than the row where it is: another row would not help,
      // so PutClipped cuts it. The blank before a wrapped word was spent on the old row, so the
      // new one starts with the word.
      if (x + n > p.width && x > col) {
        ++r;
        x = col;
        if (r >= p.height) break;
      }
      PutClipped(p, r, x, std::string(s, static_cast<std::size_t>(n)), attr);
      x += n;
      s = e;
    }
  }
}

void DrawFolderList(const Painter& p, WigetDefinition* c, int row, int col, int attr) {
  auto* fl = static_cast<FolderList*>(const_cast<void*>(c->source));
  if (!fl) return;
  // Reads the folder just when the list is still empty, so redrawing does not go to the disk each
  // time.
  WigetListFolder(fl);
  for (int i = 0; i < fl->rows; ++i) {
    int index = fl->top + i;
    std::string line;
    bool dir = false;
    // Rows past the last entry keep an empty line, which is padded below and so wipes what an
    // earlier, longer list left there.
    if (index < fl->count) {
      dir = fl->entries[index].attributes & kFolderIsDir;
      line = fl->entries[index].name;
    }
    int width = std::max<int>(fl->width, 1);
    // Two places are kept for the brackets: at width 12 "Documents" is shown as "[Documents]" and
    // one blank, while a longer name is cut to 10.
    if (dir) line = "[" + line.substr(0, static_cast<std::size_t>(std::max(width - 2, 0))) + "]";
    line.resize(static_cast<std::size_t>(width), ' ');
    // The current entry gets one attribute over the full width; on other folder rows the brackets
    // have a colour of their own, so the line is drawn in three pieces.
    int a = index == fl->current && index < fl->count ? 112 : attr;
    if (dir && a != 112) {
      PutClipped(p, row + i, col, "[", 23);
      PutClipped(p, row + i, col + 1, line.substr(1, line.find(']') - 1), attr);
      PutClipped(p, row + i, col + static_cast<int>(line.find(']')), line.substr(line.find(']')), 23);
    } else {
      PutClipped(p, row + i, col, line, a);
    }
  }
}

// Draws one control at a window position worked out by the caller. Text blocks and folder lists
// have painters of their own; the other kinds build a text, let the control's routine change it
// through the draw event, and share the output at the end.
void DrawControl(const Painter& p, WigetDefinition* c, int row, int col, int mode, bool hidden) {
  uint32_t t = WigetTypeOf(c);
  // Entry 0 when the type asks for it, entry 2 for a control that cannot be entered, entry 1 for
  // the rest. Labels replace this choice below.
  int attr = (c->type & kWigetFirstAttr)                                  ? p.Attr(0)
             : ((c->type & kWigetReadOnly) || (c->state & kWsDisabled)) ? p.Attr(2)
                                                                          : p.Attr(1);
  // Cleared before the routine runs, so a redraw the routine asks for during its draw event is not
  // lost.
  c->state &= static_cast<uint16_t>(~kWsRedraw);
  if (hidden) {
    if (t == kWigetTextBlock || t == kWigetFolders) return;
    // shownWidth holds the cells drawn last time, which is what has to be wiped. It then becomes
    // 0, so that drawing the hidden control again wipes nothing and cannot damage a control shown
    // in the same place.
    ClearCells(p, row, col, c->shownWidth);
    c->shownWidth = 0;
    return;
  }
  if (mode & kDrawClearOld) {
    if (t != kWigetTextBlock && t != kWigetFolders) ClearCells(p, row, col, c->shownWidth);
  }
  if (t == kWigetTextBlock) {
    DrawTextBlock(p, c, row, col, attr);
    return;
  }
  if (t == kWigetFolders) {
    DrawFolderList(p, c, row, col, attr);
    return;
  }
  bool fromSource = (mode & kDrawSource) != 0;
  WigetEvent e = Event(kWeDraw);
  std::string text;
  char ft = FieldType(c);
  bool sub1 = (c->type & kWigetSubMask) == kWigetSub1;
  auto shownWidth = [&](int length) {
    // An eight-bit width in the type limits how much of a text is shown; 0 means the full length.
    int w = static_cast<int>((c->type >> 8) & 0xFF);
    return w ? w : length;
  };
  if (t == kWigetLabel) {
    text = ReadText(c, false);
    unsigned n = c->labelAttr & 15;
    // The low four bits count from 1, with 0 meaning the first entry as well: 0 and 1 give entry
    // 0, 2 gives 1, 3 gives 2, and 4 or more give 3.
    attr = p.table ? p.table[n == 0 ? 0 : std::min(n - 1, 3u)] : p.textAttr;
  } else if (t == kWigetBlank) {
    text.assign(static_cast<std::size_t>((c->type >> 8) & 0x1F), ' ');
  } else if (t == kWigetDate || (t == kWigetField && ft == 'D')) {
    ReadDate(c, fromSource, e.date);
    // A date changed by the routine counts only with answer 4. With other answers it is read
    // again, which undoes anything the routine wrote into the event.
    if (WigetRaise(c, &e) != 4) ReadDate(c, fromSource, e.date);
    text = DateText(e.date, WigetLongDate(c));
  } else if (t == kWigetSmall || t == kWigetNumber || t == kWigetAmount || (t == kWigetField && ft == 'N')) {
    e.newDouble = ReadDouble(c, fromSource);
    e.newLong = static_cast<long>(e.newDouble);
    int width, decimals;
    WigetNumberForm(c, &width, &decimals);
    double before = e.newDouble;
    long beforeLong = e.newLong;
    WigetRaise(c, &e);
    // The routine may change either form of the number, and the double wins if both differ.
    // Comparing with the values before the call matters for fractions: 12.75 goes out with newLong
    // 12, and taking that unchanged 12 back would lose the rest.
    double v = e.newDouble != before ? e.newDouble : e.newLong != beforeLong ? static_cast<double>(e.newLong) : before;
    text = NumberText(v, width, decimals, sub1);
  } else if (t == kWigetCodeList || t == kWigetCodeField) {
    const CodeListEntry* list = WigetList(c);
    long code = ReadLong(c, fromSource);
    int index = ListCodeIndex(list, static_cast<int>(code));
    if (index >= 0) {
      text = ListText(list, index);
    } else {
      // A code missing from the list is drawn as blanks as wide as the longest entry, in attribute
      // 160 to stand out. A working-year control with an empty or zero code, or a draw mode
      // without warnings, keeps the normal attribute.
      text.assign(static_cast<std::size_t>(LongestListText(list)), ' ');
      bool quiet = (mode & kDrawNoWarning) ||
                   ((c->type & kWigetWorkingYear) && (code == kEmptyCode || code == 0));
      if (!quiet) attr = 160;
    }
    e.text = text.data();
    e.textLength = static_cast<int32_t>(text.size());
    int answer = WigetRaise(c, &e);
    // Answer 6 means e.text ends at a NUL, answer 7 that its length is in e.textLength. With other
    // answers the text built here is shown.
    if ((answer == 6 || answer == 7) && e.text)
      text = std::string(e.text, answer == 6 ? std::strlen(e.text) : static_cast<std::size_t>(e.textLength));
  } else if (t == kWigetSwitch || t == kWigetSwitchField) {
    bool yes = ReadLong(c, fromSource) == 'T';
    text = sub1 ? (yes ? "X" : " ") : (yes ? "TAK" : "NIE");
  } else if (IsRadio(t)) {
    // The group holds one code, and a button's extra is the code it stands for, so the matching
    // button gets the X.
    text = ReadLong(c, fromSource) == static_cast<long>(c->extra) ? "X" : " ";
  } else if (t == kWigetText || t == kWigetField) {
    std::string value = ReadText(c, fromSource);
    uint32_t sub = c->type & kWigetSubMask;
    if (const char* mask = WigetMask(c)) {
      // Trailing blanks are taken off first, so the mask is filled from the real characters alone.
      value = WigetLay(mask, Trimmed(value));
    } else if (sub == kWigetSecret) {
      // One star for each character up to the last non-blank one, then blanks: "ab" in a field of
      // four shows two stars and two blanks. The routine gets the stars too, not the text.
      int n = RTrimLength(value.c_str(), static_cast<int>(value.size()));
      value = std::string(static_cast<std::size_t>(n), '*') + std::string(value.size() - static_cast<std::size_t>(n), ' ');
    }
    int shown = shownWidth(static_cast<int>(value.size()));
    if (static_cast<int>(value.size()) > shown) value.resize(static_cast<std::size_t>(shown));
    // The routine gets a separate copy with a NUL. Changes it makes there are shown only if it
    // answers 6 or 7.
    std::vector<char> copy(value.begin(), value.end());
    copy.push_back(0);
    e.text = copy.data();
    e.textLength = static_cast<int32_t>(value.size());
    int answer = WigetRaise(c, &e);
    if ((answer == 6 || answer == 7) && e.text)
      value = std::string(e.text, answer == 6 ? std::strlen(e.text) : static_cast<std::size_t>(e.textLength));
    text = value;
  } else {
    return;
  }
  PutClipped(p, row, col, text, attr);
  int width = static_cast<int>(text.size());
  // Wipes the tail of a longer earlier text: after 8 cells, a text of 3 clears the other 5.
  if (c->shownWidth > width) ClearCells(p, row, col + width, c->shownWidth - width);
  c->shownWidth = static_cast<int16_t>(width);
}

}  // namespace

// ---- shared with the dialog engine ---------------------------------------------------

int WigetFlatten(WigetDefinition* table, std::vector<WigetSlot>* slots) {
  // Fills the caller's list from scratch and returns the number of visible pages. A page counts
  // once it holds a control, and an empty table still counts as one page.
  slots->clear();
  int page = 0;
  bool pageHas = false, pageHidden = false;
  FlattenInto(table, 0, 0, false, 0, slots, &page, &pageHas, &pageHidden);
  return std::max(pageHas && !pageHidden ? page + 1 : page, 1);
}

uint32_t WigetTypeOf(const WigetDefinition* c) { return c->type & kWigetTypeMask; }

DbfField* WigetFieldOf(const WigetDefinition* c) {
  // The field pointer is read through the source on each call, so the caller's variable may get
  // its field after the control was defined. Until then the control has no field and reads as
  // empty.
  const WigetDefinition* first = WigetRadioFirst(const_cast<WigetDefinition*>(c));
  if (!IsFieldType(WigetTypeOf(first)) || !first->source) return nullptr;
  return *static_cast<DbfField* const*>(first->source);
}

WigetDefinition* WigetRadioFirst(WigetDefinition* c) {
  // Steps back by the distance kept in the source: the third button holds 2, so its first is c -
  // 2. The buttons of a group must therefore stay next to each other in one array. Other controls,
  // and a button without a source, are their own first.
  if (IsRadio(WigetTypeOf(c)) && c->source && SmallNumber(c->source))
    return c - reinterpret_cast<uintptr_t>(c->source);
  return c;
}

// The option is taken from the first radio button, because it holds the value for the whole group.
// A control with no source has nowhere else to keep its value.
bool WigetUsesOwn(const WigetDefinition* c) {
  const WigetDefinition* first = WigetRadioFirst(const_cast<WigetDefinition*>(c));
  return (first->type & kWigetOwnBuffer) || !first->source;
}

// For texts and labels extra holds the length and its low 16 bits are used. Kinds without a text
// give 0.
int WigetTextLength(const WigetDefinition* c) {
  uint32_t t = WigetTypeOf(c);
  if (t == kWigetText || t == kWigetLabel) return static_cast<int>(static_cast<uint16_t>(c->extra));
  if (t == kWigetField) return FieldLength(c);
  return 0;
}

// For coded controls extra holds the address of the list, not a number.
const CodeListEntry* WigetList(const WigetDefinition* c) {
  uint32_t t = WigetTypeOf(c);
  if (t != kWigetCodeList && t != kWigetCodeField) return nullptr;
  return reinterpret_cast<const CodeListEntry*>(c->extra);
}

const char* WigetMask(const WigetDefinition* c) {
  if (WigetTypeOf(c) != kWigetText) return nullptr;
  uint32_t sub = c->type & kWigetSubMask;
  return sub == kWigetNrb ? kNrbMask : sub == kWigetIban ? kIbanMask : nullptr;
}

namespace {
// Other characters in a mask are fixed ones.
bool MaskPosition(char m) { return m == '9' || m == 'A' || m == 'L' || m == 'P'; }
}  // namespace

// Spreads a compact text over a mask, with blanks in the places left over: "12345" on "99 9999"
// gives "12 345" and a blank. A fixed character that is also in the text is skipped there, so a
// text already laid out is not shifted.
std::string WigetLay(const char* mask, std::string_view compact) {
  std::string out;
  std::size_t j = 0;
  for (const char* m = mask; *m; ++m) {
    if (MaskPosition(*m)) {
      out += j < compact.size() ? compact[j++] : ' ';
    } else {
      out += *m;
      if (j < compact.size() && compact[j] == *m) ++j;
    }
  }
  return out;
}

// The way back from WigetLay: characters in the fixed places and blanks are dropped, so "12 345 "
// under "99 9999" gives "12345". A gap left in the middle closes up.
std::string WigetCompact(const char* mask, std::string_view laid) {
  std::string out;
  for (std::size_t i = 0; mask[i] && i < laid.size(); ++i)
    if (MaskPosition(mask[i]) && laid[i] != ' ' && out.size() < kCompactMax) out += laid[i];
  return out;
}

// Each kind has a default form, and fields take theirs from the database.
void WigetNumberForm(const WigetDefinition* c, int* width, int* decimals) {
  uint32_t t = WigetTypeOf(c);
  switch (t) {
    case kWigetSmall: *width = 2; *decimals = 0; break;
    case kWigetNumber: *width = 6; *decimals = 0; break;
    case kWigetAmount: *width = 11; *decimals = 2; break;
    default:
      *width = FieldLength(c);
      *decimals = WigetFieldOf(c) ? f4decimals(WigetFieldOf(c)) : 0;
      break;
  }
  // A width in bits 8 to 12 of the type replaces both numbers, with the decimals in bits 13 to 15:
  // width 9 and decimals 2 replace the 11 and 2 of an amount. With width 0 the decimals given
  // there are not used.
  int w = static_cast<int>((c->type >> 8) & 0x1F);
  if (w) {
    *width = w;
    *decimals = static_cast<int>((c->type >> 13) & 7);
  }
}

bool WigetLongDate(const WigetDefinition* c) { return (c->type & kWigetSubMask) == kWigetSub1; }
const char* WigetDatePicture(const WigetDefinition* c) { return WigetLongDate(c) ? "DD-MM-CCYY" : "DD-MM/YY"; }

// The bytes a control takes in the dialog's saved copy. A radio group has one value, so its first
// button has the size and the others give 0. It has to agree with what Image returns, because
// DialogAfterStore compares the two.
int WigetCopySize(const WigetDefinition* c) {
  uint32_t t = WigetTypeOf(c);
  switch (t) {
    case kWigetText: return WigetTextLength(c);
    case kWigetField: case kWigetCodeField: case kWigetSwitchField: return FieldLength(c);
    case kWigetSmall: case kWigetNumber: case kWigetCodeList: return 4;
    case kWigetAmount: case kWigetDate: return 8;
    case kWigetSwitch: return 1;
    case kWigetRadio: return WigetRadioFirst(const_cast<WigetDefinition*>(c)) == c ? 4 : 0;
    case kWigetRadioField: return WigetRadioFirst(const_cast<WigetDefinition*>(c)) == c ? FieldLength(c) : 0;
    default: return 0;
  }
}

namespace {

std::string Bytes(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

// The control's value in the form its source holds it: from the source, or
// the own value rendered as the source would hold it.
std::string Image(const WigetDefinition* c, bool fromSource) {
  uint32_t t = WigetTypeOf(c);
  bool own = (!fromSource && Own(c)) || !Src(c);
  DbfField* f = WigetFieldOf(c);
  switch (t) {
    case kWigetText:
      return ReadText(c, fromSource);
    case kWigetSmall: case kWigetNumber: case kWigetCodeList: case kWigetRadio: {
      int32_t v = static_cast<int32_t>(ReadLong(c, fromSource));
      return Bytes(&v, 4);
    }
    case kWigetAmount: {
      double v = ReadDouble(c, fromSource);
      return Bytes(&v, 8);
    }
    case kWigetDate: {
      char d[8];
      ReadDate(c, fromSource, d);
      return Bytes(d, 8);
    }
    case kWigetSwitch: {
      char ch = static_cast<char>(ReadLong(c, fromSource));
      return Bytes(&ch, 1);
    }
    case kWigetField: case kWigetCodeField: case kWigetSwitchField: case kWigetRadioField: {
      if (!f) return {};
      // Starts from the field's present content, so for a switch, which owns a single character,
      // the rest of the field stays as it is and does not look changed.
      std::string image(f4ptr(f), f4len(f));
      if (!own) return image;
      char buffer[260];
      if (t == kWigetField) {
        char ft = f4type(f);
        if (ft == 'C') {
          image = ReadText(c, false);
        } else if (ft == 'N') {
          int len = std::min<int>(static_cast<int>(f4len(f)), 128);
          c4dtoa(c->own.amount, buffer, len, std::clamp(f4decimals(f), 0, std::max(len - 1, 0)), 0);
          image.assign(buffer, static_cast<std::size_t>(len));
        } else if (ft == 'D') {
          image.replace(0, std::min<std::size_t>(8, image.size()), c->own.date, std::min<std::size_t>(8, image.size()));
        }
      } else if (t == kWigetSwitchField) {
        if (CharPosition(c) < static_cast<int>(image.size())) image[static_cast<std::size_t>(CharPosition(c))] = OwnOf(c).tn;
      } else {
        long code = OwnOf(c).number;
        // Code fields are rebuilt from blanks, as PutCodeField does, so an empty code gives an
        // all-blank image that equals the blanked field.
        image.assign(image.size(), ' ');
        if (code != kEmptyCode) {
          if (f4type(f) == 'N') {
            int len = std::min<int>(static_cast<int>(image.size()), 128);
            c4ltoa(code, buffer, len);
            image.assign(buffer, static_cast<std::size_t>(len));
          } else if (!image.empty()) {
            image[0] = static_cast<char>(code);
          }
        }
      }
      return image;
    }
    default:
      return {};
  }
}

}  // namespace

std::string WigetSourceImage(const WigetDefinition* c) { return Image(c, true); }
std::string WigetValueImage(const WigetDefinition* c) { return Image(c, false); }

// These four give the value in use without looking at the edit buffer, and report no errors, so
// they also work during validation, when the WigetAs calls refuse.
long WigetStoredLong(const WigetDefinition* c) { return ReadLong(c, false); }
double WigetStoredDouble(const WigetDefinition* c) { return ReadDouble(c, false); }
void WigetStoredDate(const WigetDefinition* c, char* date) { ReadDate(c, false, date); }
std::string WigetStoredText(const WigetDefinition* c) { return ReadText(c, false); }

int WigetRaise(WigetDefinition* c, WigetEvent* e) {
  if (!c->routine && !c->second) return 0;
  DialogState* d = DialogHolding(c);
  // The dialog is told before the routine runs, and only for the events in which a routine may act
  // on other controls' values or on the flow of entry.
  if (d && (e->code == kWeLeaving || e->code == kWeStored || e->code == kWeChanged || e->code == kWeKey))
    DialogNoteRoutineEvent(d);
  int32_t user = WigetUserValueOf(c);
  int answer = 0;
  if (c->routine) answer = c->routine(e, c, user);
  // A refusal (1) by the first routine is final and the second is not asked. Otherwise a non-zero
  // answer of the second wins: 6 then 0 gives 6, while 6 then 4 gives 4.
  if (c->second && answer != 1) {
    int second = c->second(e, c, user);
    if (second) answer = second;
  }
  return answer;
}

void WigetLoadOwn(WigetDefinition* c) {
  // Fills the own value from the source with no checks or events. It has work to do just for
  // controls that have both; in a radio group the first button does it for all.
  if (!Own(c) || !Src(c)) return;
  if (WigetRadioFirst(c) != c) return;
  uint32_t t = WigetTypeOf(c);
  char ft = FieldType(c);
  if (t == kWigetText || (t == kWigetField && ft == 'C')) {
    std::string text = ReadText(c, true);
    if (c->own.text) std::memcpy(c->own.text, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(WigetTextLength(c))));
  } else if (t == kWigetDate || (t == kWigetField && ft == 'D')) {
    ReadDate(c, true, c->own.date);
  } else if (t == kWigetAmount || (t == kWigetField && ft == 'N')) {
    c->own.amount = ReadDouble(c, true);
  } else if (t == kWigetSwitch || t == kWigetSwitchField) {
    c->own.tn = static_cast<char>(ReadLong(c, true));
  } else if (t == kWigetSmall || t == kWigetNumber || t == kWigetCodeList || t == kWigetCodeField || IsRadio(t)) {
    c->own.number = static_cast<int32_t>(ReadLong(c, true));
  }
  c->state |= kWsRedraw;
}

namespace {

// Stores `value` (the control's kind) through its WigetSet call.
int StoreByKind(WigetDefinition* c, bool fromSource) {
  uint32_t t = WigetTypeOf(c);
  char ft = FieldType(c);
  if (t == kWigetText || (t == kWigetField && ft == 'C')) {
    // Text goes back through the QStr reader, so a number typed under a mask is compacted before
    // it is stored.
    std::string text;
    if (!fromSource) {
      const char* q = WigetAsQStr(c, 0);
      text = q ? q : "";
    } else {
      text = ReadText(c, true);
    }
    return WigetSetString(c, text.c_str());
  }
  if (t == kWigetDate || (t == kWigetField && ft == 'D')) {
    // The zeroed ninth byte stays as the NUL, which WigetSetDate needs to measure the text.
    char d[9] = {};
    if (fromSource) {
      ReadDate(c, true, d);
    } else {
      // A date typed in part or past the end of the control is refused
      // whole: read from the picture it would be another date.
      const char* typed = EditBuffer(c);
      DialogState* dialog = typed ? DialogHolding(c) : nullptr;
      if (dialog && !(c->state & kWsNoChecks) && DialogDateNotWhole(dialog, c)) {
        if (!(c->state & kWsSilent)) DialogRefuseDate(dialog, c);
        DialogNoteError(dialog, c);
        return 0;
      }
      WigetAsDate(c, d);
    }
    return WigetSetDate(c, d);
  }
  if (t == kWigetAmount || (t == kWigetField && ft == 'N'))
    return WigetSetDouble(c, fromSource ? ReadDouble(c, true) : WigetAsDouble(c));
  // A code is taken as it stands (not replaced by the list's first code), so
  // that a code missing from the list is refused rather than changed.
  if (t == kWigetCodeList || t == kWigetCodeField) return WigetSetLong(c, ReadLong(c, fromSource));
  // The range from kWigetCodeList to kWigetRadioField depends on the order of the kind numbers: a
  // kind added between them would be stored as a whole number.
  if (t == kWigetSmall || t == kWigetNumber || (t >= kWigetCodeList && t <= kWigetRadioField))
    return WigetSetLong(c, fromSource ? ReadLong(c, true) : WigetAsLong(c));
  // Labels, blanks and other kinds without a value count as stored, so a caller going over a whole
  // table is not stopped by them.
  return 1;
}

}  // namespace

int WigetReload(WigetDefinition* c, uint16_t extraState) {
  // Only the bits that were not set already are added and later removed. If the control is silent
  // and the caller asks for silent and recheck, just recheck is taken off at the end.
  uint16_t added = static_cast<uint16_t>(extraState & ~c->state);
  c->state |= added;
  int ok = StoreByKind(c, true);
  c->state &= static_cast<uint16_t>(~added);
  return ok;
}

// Stores the value the control has now, typed text included where its reader looks there, and so
// puts it through the checks and events once more.
int WigetRestore(WigetDefinition* c) { return StoreByKind(c, false); }

void WigetWriteBack(WigetDefinition* c) {
  // Needs both an own buffer and a source, and goes by the first button of a radio group; other
  // controls hold their value in one place already.
  if (!(WigetRadioFirst(c)->type & kWigetOwnBuffer) || !Src(c) || WigetRadioFirst(c) != c) return;
  uint32_t t = WigetTypeOf(c);
  char ft = FieldType(c);
  // Write the own value through the source by pretending the control has no
  // own buffer for the time of the write.
  uint32_t saved = c->type;
  WigetOwnValue own = c->own;
  // With the option off and a source present, Own gives false, so the write helpers go to the
  // source. The value is taken from the copy made above, and the type must be put back before
  // returning.
  c->type &= ~kWigetOwnBuffer;
  if (t == kWigetText || (t == kWigetField && ft == 'C')) {
    int len = WigetTextLength(c);
    WriteText(c, own.text ? std::string_view(own.text, static_cast<std::size_t>(len)) : std::string_view());
  } else if (t == kWigetDate || (t == kWigetField && ft == 'D')) {
    WriteDate(c, own.date);
  } else if (t == kWigetAmount || (t == kWigetField && ft == 'N')) {
    WriteDouble(c, own.amount);
  } else if (t == kWigetSwitch || t == kWigetSwitchField) {
    // Passes through unsigned char, so a letter above 127 does not become a negative number.
    WriteLong(c, static_cast<unsigned char>(own.tn));
  } else {
    WriteLong(c, own.number);
  }
  c->type = saved;
}

void WigetEmpty(WigetDefinition* c) {
  // Without checks a control that must not be empty can still be emptied, and no stored event is
  // raised. The bit is taken off again only if it was not set before. It works for the kinds
  // WigetSetString serves; others get error 60.
  uint16_t added = static_cast<uint16_t>(kWsNoChecks & ~c->state);
  c->state |= added;
  WigetSetString(c, "");
  c->state &= static_cast<uint16_t>(~added);
}

std::string WigetIdentity(const WigetDefinition* c) {
  DbfField* f = IsFieldType(WigetTypeOf(c)) ? WigetFieldOf(c) : nullptr;
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "WIGET(%i,%i), POLE(%s)", c->row + 1, c->col + 1, f ? f4name(f) : "");
  return buffer;
}

// Reports a wrong use of a control by the program, not wrong input by the user. It does not stop
// anything; the caller chooses what to return.
void WigetProgError(const WigetDefinition* c, int code, const char* detail) {
  char title[32];
  std::snprintf(title, sizeof title, "ERRCODE(%i)", code);
  std::string id = WigetIdentity(c);
  std::string extra = detail ? detail : "";
  if (detail) MessageWindow(kMwError | kMwTitle, title, id.c_str(), extra.c_str(), nullptr);
  else MessageWindow(kMwError | kMwTitle, title, id.c_str(), nullptr);
}

// Searches the tables of all windows, groups included, and gives -1 if none holds the control. The
// WigetSet calls begin with this test, so a table must be attached to a window before its values
// can be set.
int WigetWindowOf(const WigetDefinition* c) {
  RecordPool* pool = Desktop.windowPool;
  if (!pool) return -1;
  for (int i = 0; i < pool->capacity; ++i) {
    WindowRecord* w = w4record(i);
    if (w && w->dialog.controls && TableHolds(w->dialog.controls, c)) return i;
  }
  return -1;
}

int32_t WigetUserValueOf(const WigetDefinition* c) {
  // The dialog knows its window directly, so the search over all windows is needed only when no
  // dialog holds the control.
  if (DialogState* d = DialogHolding(c))
    if (WindowRecord* w = w4record(DialogWindow(d))) return w->dialog.userValue;
  int h = WigetWindowOf(c);
  WindowRecord* w = h >= 0 ? w4record(h) : nullptr;
  return w ? w->dialog.userValue : 0;
}

void WigetListFolder(FolderList* fl) {
  // A filled list is kept; set count to 0 to have the folder read again. An empty path means the
  // current folder.
  if (!fl || fl->count > 0 || !fl->entries) return;
  namespace fs = std::filesystem;
  std::vector<FolderListEntry> dirs, files;
  std::error_code ec;
  fs::path path = fl->path[0] ? fs::path(CodePageToUtf8(fl->path)) : fs::path(".");
  auto add = [](std::vector<FolderListEntry>& to, const std::string& utf8, bool dir) {
    FolderListEntry e{};
    std::string name = Utf8ToCodePage(utf8);
    std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
    e.attributes = dir ? kFolderIsDir : 0;
    to.push_back(e);
  };
  // The root has no parent, so ".." is offered only when something follows the root in the full
  // path. The check uses the absolute form, since "." alone does not tell.
  if (path.has_relative_path() && fs::absolute(path, ec).has_relative_path()) add(dirs, "..", true);
  // An error ends the loop quietly, and what was read so far is listed. An unreadable folder can
  // still offer "..", so the user can leave it.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;   // hidden entries are left out
    bool dir = it->is_directory(ec);
    add(dir ? dirs : files, name, dir);
  }
  // Files are ordered by byte value. Folders stay in the order the system gave them, after "..".
  std::sort(files.begin(), files.end(),
            [](const FolderListEntry& a, const FolderListEntry& b) { return std::strcmp(a.name, b.name) < 0; });
  int n = 0;
  // Folders are copied first, so when the capacity is reached it is files that are left out.
  for (auto* list : {&dirs, &files})
    for (const FolderListEntry& e : *list)
      if (n < kFolderListCapacity) fl->entries[n++] = e;
  fl->count = static_cast<int16_t>(n);
  // Keeps the selection inside a list that may be shorter than before; an empty list gives 0.
  fl->current = std::clamp<int16_t>(fl->current, 0, static_cast<int16_t>(std::max(n - 1, 0)));
}

// ---- the table calls -------------------------------------------------------------------

WigetDefinition* ResetWigetsDefinition(WigetDefinition* buffer, int bytes, int base) {
  // Later DefineWigetEx calls add to this table until the next reset, so two tables cannot be
  // built in turns. Texts of controls defined here earlier are not freed, so FreeWigets must come
  // before the buffer is used again.
  g_table = buffer;
  g_capacity = buffer && bytes > 0 ? bytes / static_cast<int>(sizeof(WigetDefinition)) : 0;
  g_count = 0;
  g_base = base;
  if (buffer && g_capacity > 0) std::memset(static_cast<void*>(buffer), 0, static_cast<std::size_t>(g_capacity) * sizeof(WigetDefinition));
  return buffer;
}

// Adds one control to the current table and returns its record, or null when the table is full or
// the kind is unknown. What source and extra mean depends on the kind.
WigetDefinition* DefineWigetEx(int row, int col, const void* source, intptr_t extra, uint32_t typeAndOptions) {
  if (!g_table || g_count >= g_capacity) {
    ErrLogMessage(kLogError, 52, nullptr);
    return nullptr;
  }
  WigetDefinition* c = g_table + g_count;
  std::memset(static_cast<void*>(c), 0, sizeof *c);
  uint32_t t = typeAndOptions & kWigetTypeMask;
  if (t > kWigetLabel && t != kWigetFolders) {
    // The position is filled in just for the message, which names the control by it. The record is
    // then cleared again and not counted, so a walk does not see it.
    c->row = static_cast<int16_t>(row - g_base);
    c->col = static_cast<int16_t>(col - g_base);
    WigetProgError(c, 51, nullptr);
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    return nullptr;
  }
  c->type = typeAndOptions;
  c->row = static_cast<int16_t>(row - g_base);
  c->col = static_cast<int16_t>(col - g_base);
  c->source = source;
  c->extra = extra;
  // No place in the dialog's saved copy yet; DialogAfterStore reports no change for such a
  // control.
  c->copyPosition = 0xFFFF;
  bool own = typeAndOptions & kWigetOwnBuffer;
  switch (t) {
    case kWigetText: {
      int length = static_cast<int>(extra);
      // A small number as source is the length of a text the control keeps itself: source 20 with
      // extra 0 gives 20 own characters. With a real buffer and no length, the length of its
      // present text is taken, so that buffer must hold a string by now. A length in extra wins in
      // both cases.
      if (source && SmallNumber(source)) {
        if (!length) length = static_cast<int>(reinterpret_cast<uintptr_t>(source));
        c->source = nullptr;
      } else if (!length && source) {
        length = static_cast<int>(std::strlen(static_cast<const char*>(source)));
      }
      c->extra = length;
      if (length == 0 && !(typeAndOptions & kWigetReadOnly)) WigetProgError(c, 50, nullptr);
      if (!c->source || own) c->own.text = AllocText(length);
      break;
    }
    case kWigetField: {
      DbfField* f = WigetFieldOf(c);
      if (own && f) {
        if (f4type(f) == 'C') c->own.text = AllocText(static_cast<int>(f4len(f)));
        else if (f4type(f) == 'D') std::memset(c->own.date, ' ', 8);
      }
      break;
    }
    case kWigetDate:
      if (!source || own) std::memset(c->own.date, ' ', 8);
      break;
    case kWigetCodeList: case kWigetCodeField: {
      auto* list = reinterpret_cast<const CodeListEntry*>(extra);
      // An own code starts at the first one in the list, so it is valid even if the user picks
      // nothing.
      c->own.number = list && list[0].text ? list[0].code : kEmptyCode;
      break;
    }
    case kWigetSwitch:
      c->own.tn = 'N';
      break;
    case kWigetSwitchField:
      c->own.tn = 'N';
      c->own.bytes[1] = static_cast<unsigned char>(extra);
      break;
    case kWigetRadio: case kWigetRadioField:
      // Only the first button holds the group's value; the others have the distance in their
      // source.
      if (!source || !SmallNumber(source)) c->own.number = kEmptyCode;
      break;
    case kWigetLabel: {
      c->type &= ~kWigetOwnBuffer;
      const char* text = source ? EnvFindString(static_cast<const char*>(source)) : "";
      int length = static_cast<int>(std::strlen(text));
      c->extra = length;
      // A null source or a text in a work buffer does not last, so the label gets a copy. Other
      // texts stay with their source and are looked up when drawn.
      if (!source || IsWorkBufferPtr(text)) {
        c->own.text = AllocText(length);
        if (c->own.text) std::memcpy(c->own.text, text, static_cast<std::size_t>(length));
        c->source = nullptr;
      }
      break;
    }
    case kWigetBlank:
      c->source = nullptr;
      break;
    case kWigetFolders:
      if (auto* fl = static_cast<FolderList*>(const_cast<void*>(source))) {
        // A count of 0 makes WigetListFolder read the folder at the first draw. The entries are
        // registered here so that FreeWigets can release them.
        fl->count = 0;
        fl->entries = static_cast<FolderListEntry*>(take_mem(sizeof(FolderListEntry) * kFolderListCapacity));
        if (fl->entries) Allocated().insert(fl->entries);
      }
      break;
    default:
      break;
  }
  // Moves the end mark to the new record, so the table is properly ended after each call and can
  // be walked at any time.
  if (g_count > 0) g_table[g_count - 1].state &= static_cast<uint16_t>(~kWsEnd);
  c->state |= kWsEnd;
  ++g_count;
  return c;
}

int FreeWigets(WigetDefinition* table) {
  Walk(table, [](WigetDefinition* c) {
    uint32_t t = WigetTypeOf(c);
    // The own value may hold a number or a date instead of a text, so the pointer is used only if
    // it is among the blocks allocated here.
    if ((t == kWigetText || t == kWigetField || t == kWigetLabel || t == kWigetTextBlock) && Allocated().count(c->own.text)) {
      FreeBlock(c->own.text);
      c->own.text = nullptr;
    } else if (t == kWigetFolders) {
      if (auto* fl = static_cast<FolderList*>(const_cast<void*>(c->source))) {
        FreeBlock(fl->entries);
        fl->entries = nullptr;
        fl->count = 0;
      }
    } else if (t == kWigetGroup) {
      // Groups are freed with their parent. The records themselves belong to the caller and stay.
      FreeWigets(static_cast<WigetDefinition*>(const_cast<void*>(c->source)));
    }
  });
  return 0;
}

// Returns the first match when several controls share a source. Of a radio group it finds the
// first button, since the others hold no address.
WigetDefinition* WigetBySource(WigetDefinition* table, const void* source) {
  std::vector<WigetSlot> slots;
  WigetFlatten(table, &slots);
  for (const WigetSlot& s : slots)
    if (s.control->source == source) return s.control;
  return nullptr;
}

namespace {

void ApplyState(WigetDefinition* c, unsigned bits, int on) {
  auto apply = [&](WigetDefinition* x) {
    if (on) x->state |= static_cast<uint16_t>(bits);
    else x->state &= static_cast<uint16_t>(~bits);
    // Hiding or disabling changes how the control looks, so it is marked to be drawn again; it is
    // not drawn here.
    if (bits & (kWsHidden | kWsDisabled)) x->state |= kWsRedraw;
  };
  apply(c);
  // Applied to the first button, the change covers the whole group; applied to another button, it
  // covers that one alone.
  if (IsRadio(WigetTypeOf(c)) && WigetRadioFirst(c) == c) {
    for (WigetDefinition* n = c; !(n->state & kWsEnd);) {
      ++n;
      if (!IsRadio(WigetTypeOf(n)) || reinterpret_cast<uintptr_t>(n->source) != static_cast<uintptr_t>(n - c)) break;
      apply(n);
    }
  }
}

}  // namespace

void StateOfWigets_(unsigned bits, int on, WigetDefinition* control, ...) {
  // These bits are kept by this code itself. Setting or clearing kWsEnd from outside, above all,
  // would cut the table short or let a walk run past its end.
  bits &= ~static_cast<unsigned>(kWsEnd | kWsEntered | kWsValidating);
  va_list ap;
  va_start(ap, control);
  // The arguments after the first are read until a null one, so the list must end with a null
  // pointer.
  for (WigetDefinition* c = control; c; c = va_arg(ap, WigetDefinition*)) ApplyState(c, bits, on);
  va_end(ap);
}

void StateOfWigetsBySrc_(unsigned bits, int on, WigetDefinition* table, const void* source, ...) {
  bits &= ~static_cast<unsigned>(kWsEnd | kWsEntered | kWsValidating);
  va_list ap;
  va_start(ap, source);
  for (const void* s = source; s; s = va_arg(ap, const void*))
    if (WigetDefinition* c = WigetBySource(table, s)) ApplyState(c, bits, on);
  va_end(ap);
}

void WigetToEnter(WigetDefinition* control) {
  // Works only while a dialog holds the control; otherwise, or for null, nothing happens.
  if (DialogState* d = control ? DialogHolding(control) : nullptr) DialogSetNext(d, control);
}

// ---- reading values --------------------------------------------------------------------

long WigetAsLong(WigetDefinition* c) {
  uint32_t t = WigetTypeOf(c);
  bool served = t == kWigetSmall || t == kWigetNumber || (t >= kWigetCodeList && t <= kWigetRadioField) ||
                (t == kWigetField && FieldType(c) == 'N');
  if (!served) {
    WigetProgError(c, 53, nullptr);
    return 0;
  }
  // The value is being decided at this moment, so neither the old nor the new one would be a right
  // answer. The routine finds both in its event.
  if (c->state & kWsValidating) {
    WigetProgError(c, 64, nullptr);
    return 0;
  }
  if (const char* b = EditBuffer(c)) {
    // A switch is read as a letter, 'T' or 'N', and not as a number.
    if (t == kWigetSwitch || t == kWigetSwitchField) return static_cast<unsigned char>(b[0]);
    return static_cast<long>(ParseNumber(b));
  }
  long v = ReadLong(c, false);
  // A stored code that is missing from the list is reported, and the list's first code is given in
  // its place. The empty code passes unchanged, and with kWsNoChecks the code is returned as it
  // stands.
  if ((t == kWigetCodeList || t == kWigetCodeField) && !(c->state & kWsNoChecks) && v != kEmptyCode) {
    const CodeListEntry* list = WigetList(c);
    if (ListCodeIndex(list, static_cast<int>(v)) < 0) {
      char detail[40];
      std::snprintf(detail, sizeof detail, "= '%c' (0x%X)", static_cast<int>(v & 0xFF), static_cast<unsigned>(v));
      WigetProgError(c, 71, detail);
      return list && list[0].text ? list[0].code : v;
    }
  }
  return v;
}

double WigetAsDouble(WigetDefinition* c) {
  uint32_t t = WigetTypeOf(c);
  if (t != kWigetAmount && !(t == kWigetField && FieldType(c) == 'N')) {
    WigetProgError(c, 54, nullptr);
    return 0;
  }
  if (c->state & kWsValidating) {
    WigetProgError(c, 65, nullptr);
    return 0;
  }
  if (const char* b = EditBuffer(c)) return ParseNumber(b);
  return ReadDouble(c, false);
}

char* WigetAsDate(WigetDefinition* c, char* date) {
  uint32_t t = WigetTypeOf(c);
  // Blanked before the checks, so a refused call returns an empty date. The buffer needs 8 bytes
  // and gets no NUL.
  std::memset(date, ' ', 8);
  if (t != kWigetDate && !(t == kWigetField && FieldType(c) == 'D')) {
    WigetProgError(c, 55, nullptr);
    return date;
  }
  if (c->state & kWsValidating) {
    WigetProgError(c, 66, nullptr);
    return date;
  }
  if (const char* b = EditBuffer(c)) DateFromPicture(b, WigetDatePicture(c), date);
  else ReadDate(c, false, date);
  return date;
}

const char* WigetAsQStr(WigetDefinition* c, unsigned flags) {
  uint32_t t = WigetTypeOf(c);
  if (t != kWigetText && !(t == kWigetField && FieldType(c) == 'C')) {
    WigetProgError(c, 56, nullptr);
    return nullptr;
  }
  if (c->state & kWsValidating) {
    WigetProgError(c, 67, nullptr);
    return nullptr;
  }
  std::string text;
  if (const char* b = EditBuffer(c)) {
    if (const char* mask = WigetMask(c)) {
      text = WigetCompact(mask, b);
    } else {
      // Held to the control's length, because the edit buffer may contain more.
      text = std::string(b, std::min<std::size_t>(std::strlen(b), static_cast<std::size_t>(WigetTextLength(c))));
    }
    // Padded to the control's length like a stored text, so callers get the same form from both
    // places. A longer compacted number is not cut.
    text.resize(static_cast<std::size_t>(std::max<int>(WigetTextLength(c), static_cast<int>(text.size()))), ' ');
  } else {
    text = ReadText(c, false);
  }
  return QuickStr(text.c_str(), static_cast<int>(text.size()), flags);
}

// ---- storing values --------------------------------------------------------------------

int WigetSetLong(WigetDefinition* c, long value) {
  if (WigetWindowOf(c) < 0) return 0;
  uint32_t t = WigetTypeOf(c);
  bool served = t == kWigetSmall || t == kWigetNumber || (t >= kWigetCodeList && t <= kWigetRadioField) ||
                (t == kWigetField && FieldType(c) == 'N');
  if (!served) {
    WigetProgError(c, 57, nullptr);
    return 0;
  }
  bool noChecks = c->state & kWsNoChecks;
  bool tn = t == kWigetSwitch || t == kWigetSwitchField;
  if (tn) {
    // A blank and a small 'n' become 'N', and a small 't' becomes 'T', also when checks are off. A
    // field not filled in yet therefore counts as NIE.
    if (value == ' ' || value == 'n') value = 'N';
    else if (value == 't') value = 'T';
  }
  WigetEvent e = Event(kWeValidate);
  e.newLong = value;
  // The old value has to be read before the write, as the stored event reports it next to the new
  // one.
  e.oldLong = ReadLong(c, false);
  e.newDouble = static_cast<double>(value);
  e.oldDouble = static_cast<double>(e.oldLong);
  if (!noChecks) {
    ValidationMark mark(c);
    // The first failed check ends the store and the control keeps its old value.
    if ((c->type & kWigetNotZero) && value == 0) return Fail(c, kWeZero, MSGID(50135));
    if ((c->type & kWigetNotNegative) && value < 0) return Fail(c, kWeNegative, MSGID(50133));
    if ((c->type & kWigetMonth) && (value < 1 || value > 12)) return Fail(c, kWeMonthBad, MSGID(50137));
    if (t == kWigetCodeList || t == kWigetCodeField) {
      // The empty code stands for "no choice": it empties the source and is
      // refused only where the control must not be empty.
      if (value == kEmptyCode) {
        if (c->type & kWigetNotEmpty) return Fail(c, kWeEmpty, MSGID(50140));
      } else if (ListCodeIndex(WigetList(c), static_cast<int>(value)) < 0) {
        // A code outside the list is a mistake of the program rather than of the user, so it is
        // reported with its number and no check event is raised.
        WigetProgError(c, 62, LongQStr(value, 0));
        return 0;
      }
    }
    if (tn && value != 'T' && value != 'N') {
      WigetProgError(c, 63, LongQStr(value, 0));
      return 0;
    }
    if (!Validate(c, &e)) return 0;
    // The routine may have replaced the value. Its value is written as given and does not go
    // through the checks above again.
    value = e.newLong;
  }
  WriteLong(c, value);
  WigetEvent stored = Event(kWeStored);
  stored.newLong = value;
  stored.oldLong = e.oldLong;
  return Finish(c, noChecks, stored);
}

int WigetSetDouble(WigetDefinition* c, double value) {
  if (WigetWindowOf(c) < 0) return 0;
  uint32_t t = WigetTypeOf(c);
  if (t != kWigetAmount && !(t == kWigetField && FieldType(c) == 'N')) {
    WigetProgError(c, 58, nullptr);
    return 0;
  }
  bool noChecks = c->state & kWsNoChecks;
  WigetEvent e = Event(kWeValidate);
  e.newDouble = value;
  e.oldDouble = ReadDouble(c, false);
  e.newLong = static_cast<long>(value);
  // Both forms are given to the routine, the long ones without the fraction, but only newDouble is
  // read back afterwards.
  e.oldLong = static_cast<long>(e.oldDouble);
  if (!noChecks) {
    ValidationMark mark(c);
    if ((c->type & kWigetNotZero) && value == 0) return Fail(c, kWeZero, MSGID(50135));
    if ((c->type & kWigetNotNegative) && value < 0) return Fail(c, kWeNegative, MSGID(50133));
    if (!Validate(c, &e)) return 0;
    value = e.newDouble;
  }
  WriteDouble(c, value);
  WigetEvent stored = Event(kWeStored);
  stored.newDouble = value;
  stored.oldDouble = e.oldDouble;
  return Finish(c, noChecks, stored);
}

int WigetSetDate(WigetDefinition* c, const char* date) {
  if (WigetWindowOf(c) < 0) return 0;
  uint32_t t = WigetTypeOf(c);
  if (t != kWigetDate && !(t == kWigetField && FieldType(c) == 'D')) {
    WigetProgError(c, 59, nullptr);
    return 0;
  }
  char d[9];
  std::memset(d, ' ', 8);
  d[8] = 0;
  // A null or short date leaves blanks in the rest, so d always holds 8 characters and a NUL.
  if (date) std::memcpy(d, date, std::min<std::size_t>(8, std::strlen(date)));
  bool noChecks = c->state & kWsNoChecks;
  WigetEvent e = Event(kWeValidate);
  std::memcpy(e.date, d, 9);
  if (!noChecks) {
    ValidationMark mark(c);
    if (date4long(d) == -1) {
      if (!(c->state & kWsSilent)) {
        // Shown day first: "20240231" appears as "31-02-2024". No event is raised for such a date,
        // so the routine cannot change this message.
        std::string shown = std::string(d + 6, 2) + "-" + std::string(d + 4, 2) + "-" + std::string(d, 4);
        MessageWindow(7, MSGID(50136), shown.c_str(), nullptr);
      }
      if (DialogState* dlg = DialogHolding(c)) DialogNoteError(dlg, c);
      return 0;
    }
    bool empty = BufferIsEmpty(d, 8);
    if ((c->type & kWigetNotEmpty) && empty) return Fail(c, kWeEmpty, MSGID(50140));
    // An empty date has no year to compare and is left to the check for empty controls.
    if ((c->type & kWigetWorkingYear) && !empty) {
      Environment* env = EnvCurrent();
      if (env && date4year(d) != env->workingYear) return Fail(c, kWeYearBad, MSGID(50132));
    }
    if (!Validate(c, &e)) return 0;
    std::memcpy(d, e.date, 8);
  }
  WriteDate(c, d);
  WigetEvent stored = Event(kWeStored);
  std::memcpy(stored.date, d, 9);
  return Finish(c, noChecks, stored);
}

int WigetSetString(WigetDefinition* c, const char* text) {
  if (WigetWindowOf(c) < 0) return 0;
  uint32_t t = WigetTypeOf(c);
  if (!text) text = "";
  if (t == kWigetLabel) {
    int length = static_cast<int>(std::strlen(text));
    // The new text is made before the old one is freed, so `text` may point into the old text, and
    // when memory runs out the label stays as it was.
    char* copy = AllocText(length);
    if (!copy) return 0;
    std::memcpy(copy, text, static_cast<std::size_t>(length));
    FreeBlock(c->own.text);
    c->own.text = copy;
    // With the source gone, the label shows its own text from now on, and FreeWigets frees it. No
    // checks or events apply to labels.
    c->source = nullptr;
    c->extra = length;
    c->state |= kWsRedraw;
    return 1;
  }
  if (t != kWigetText && !(t == kWigetField && FieldType(c) == 'C')) {
    WigetProgError(c, 60, nullptr);
    return 0;
  }
  int length = WigetTextLength(c);
  std::string value = text;
  uint32_t sub = c->type & kWigetSubMask;
  bool masked = t == kWigetText && (sub == kWigetNrb || sub == kWigetIban);
  // Blanks go before the cut to length, so an account number typed in groups does not lose its
  // last digits.
  if (masked) value = WithoutBlanks(value);
  if (static_cast<int>(value.size()) > length) value.resize(static_cast<std::size_t>(length));
  bool noChecks = c->state & kWsNoChecks;
  // The routine gets the text padded to full length and ended with a NUL, in a buffer it may
  // change in place.
  std::vector<char> work(static_cast<std::size_t>(length) + 1, ' ');
  std::memcpy(work.data(), value.data(), value.size());
  work[static_cast<std::size_t>(length)] = 0;
  if (!noChecks) {
    ValidationMark mark(c);
    std::string trimmed = Trimmed(value);
    if ((c->type & kWigetNotEmpty) && trimmed.empty()) return Fail(c, kWeEmpty, MSGID(50140));
    // An empty account number passes the check of its digits; whether it may be empty is up to
    // kWigetNotEmpty.
    if (masked && sub == kWigetIban && !trimmed.empty() && !IbanValid(trimmed.c_str()))
      return Fail(c, kWeIbanBad, "Nieprawidłowy IBAN."_cp);
    if (masked && sub == kWigetNrb && !trimmed.empty() && !NrbValid(trimmed.c_str()))
      return Fail(c, kWeNrbBad, "Nieprawidłowy NRB."_cp);
    WigetEvent e = Event(kWeValidate);
    e.text = work.data();
    e.textLength = length;
    if (!Validate(c, &e)) return 0;
    if (e.text != work.data() && e.text) {
      // The routine pointed e.text at a text of its own. It is copied before the buffer is
      // blanked, because it could lie inside that buffer; then it is padded or cut to the length.
      std::string changed(e.text);
      std::fill(work.begin(), work.end() - 1, ' ');
      std::memcpy(work.data(), changed.data(), std::min<std::size_t>(changed.size(), static_cast<std::size_t>(length)));
    }
  }
  WriteText(c, std::string_view(work.data(), static_cast<std::size_t>(length)));
  WigetEvent stored = Event(kWeStored);
  // Points to a local buffer, so a routine that needs the text after the event has to copy it.
  stored.text = work.data();
  stored.textLength = length;
  return Finish(c, noChecks, stored);
}

// ---- account numbers -------------------------------------------------------------------

int NrbValid(const char* compact) {
  std::string s = compact ? compact : "";
  if (s.size() != 26 || !DigitsOnly(s)) return 0;
  // The two check digits move to the end behind 2521, which is "PL" with P as 25 and L as 21. The
  // number passes exactly when "PL" followed by it would pass IbanValid.
  return Mod97(s.substr(2) + "2521" + s.substr(0, 2)) == 1;
}

int IbanValid(const char* compact) {
  std::string s = compact ? compact : "";
  if (s.size() < 5) return 0;
  // The country letters and check digits go to the end, then a letter becomes two digits: A is 10,
  // Z is 35. Small letters count as capitals. Other characters, blanks included, refuse the
  // number, so it must come in compact form.
  std::string rearranged = s.substr(4) + s.substr(0, 4);
  std::string digits;
  for (char ch : rearranged) {
    int u = EnvToUpper(static_cast<unsigned char>(ch));
    if (u >= '0' && u <= '9') digits += static_cast<char>(u);
    else if (u >= 'A' && u <= 'Z') digits += std::to_string(u - 'A' + 10);
    else return 0;
  }
  return Mod97(digits) == 1;
}

// ---- drawing ---------------------------------------------------------------------------

void DisplayPageWigets(int window, WigetDefinition* table, int colOffset, int rowOffset, int mode) {
  int h = window < 0 ? Desktop.currentWindow : window;
  if (!w4record(h)) return;
  // The drawing helpers write to the selected window, so this one is selected for the loop and the
  // earlier one put back at the end.
  int before = w4select(h);
  std::vector<WigetSlot> slots;
  int pages = WigetFlatten(table, &slots);
  int page = std::max(w4record(h)->dialog.currentPage, 0);
  for (const WigetSlot& s : slots) {
    if (s.page != page) continue;
    WigetDefinition* c = s.control;
    bool hidden = (c->state & kWsHidden) || s.hidden;
    // Without kDrawAll just the controls marked for redrawing are touched. Hidden ones pass
    // through too, because their old cells have to be wiped.
    if (!(mode & kDrawAll) && !(c->state & kWsRedraw)) continue;
    if ((mode & kDrawHiddenOnly) && !hidden) continue;
    DrawControl(PainterOf(h), c, s.row + c->row + rowOffset, s.col + c->col + colOffset, mode, hidden);
  }
  // The record is fetched again, since routines ran during the drawing and the window may be gone.
  if (WindowRecord* w = w4record(h)) w->dialog.pageCount = pages;
  w4select(before);
}

int DefineDiskWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* table,
                     int32_t userValue) {
  // Static because the window keeps the pointer after this function returns. Entries 0 to 2 serve
  // the controls through Attr, and labels can also use the last one.
  static const unsigned char kDiskTable[4] = {23, 31, 23, 112};
  // Double lines as the default frame draws them (205 is a letter here).
  static const unsigned char kDoubleFrame[8] = {0xCB, 0xCA, 186, 186, 201, 187, 200, 188};
  int result = 1;
  int h = DefineWindow(row, col, rows, cols, 0, 10, 14, 6, 51, 0, &result);
  if (h < 0) return -1;
  w4attribute(31);
  if (title) w4title(0, -1, title, 225);
  w4border(kDoubleFrame, 30);
  w4popup();
  // Attaching the table here is what lets WigetWindowOf find the controls, and so lets their
  // values be set.
  if (WindowRecord* w = w4record(h)) {
    w->dialog.controls = table;
    w->dialog.userValue = userValue;
    w->dialog.attributes = kDiskTable;
  }
  return h;
}

// ---- what a control's routines tell the dialog that holds it ---------------------------

int DialogAfterStore(DialogState* d, WigetDefinition* c) {
  WigetDefinition* first = WigetRadioFirst(c);
  // The stored control may be the one being edited, or another button of its radio group. The edit
  // buffer is filled again from the new value, and the cursor keeps its place unless the text
  // became shorter.
  if (d->current && (d->current == c || WigetRadioFirst(d->current) == first)) {
    int pos = d->pos;
    d->refillEdit(*d);
    d->pos = std::min(pos, d->length);
  }
  if (first->copyPosition == 0xFFFF) return 0;
  int size = WigetCopySize(first);
  // A place that does not fit in the saved copy gives no comparison, and the store counts as
  // unchanged.
  if (static_cast<std::size_t>(first->copyPosition) + static_cast<std::size_t>(size) > d->saved.size()) return 0;
  std::string value = WigetValueImage(first);
  value.resize(static_cast<std::size_t>(size), ' ');
  int changed = d->saved.compare(first->copyPosition, static_cast<std::size_t>(size), value) != 0;
  // The copy keeps what the source holds, not the own value. If the source and copy are 5 and an
  // own-buffer control stores 7, the answer is changed and the copy stays 5 until the source is
  // written. Without an own buffer the copy becomes 7, and storing 7 again is no change.
  std::string source = WigetSourceImage(first);
  source.resize(static_cast<std::size_t>(size), ' ');
  d->saved.replace(first->copyPosition, static_cast<std::size_t>(size), source);
  return changed;
}

void DialogNoteError(DialogState* d, WigetDefinition* c) {
  d->errorFlag = true;
  // A failure in another control is noted in the flag, but the user's cursor is not moved.
  if (c != d->current) return;
  // A refused amount is not left on the screen: the field shows again the
  // amount it holds (the boxes computed from it show the same), and the next
  // key typed replaces it. A refused text or date stays for correcting.
  if (d->kind == DialogEdit::kNumber) d->refillEdit(*d);
  d->pos = d->firstEditable(*d);
}

bool DialogDateNotWhole(const DialogState* d, const WigetDefinition* c) {
  // Only the control being edited has a typed date to judge; for others the answer is false and
  // the store goes on.
  return d && c == d->current && d->kind == DialogEdit::kDate &&
         d->date.NotWhole(d->buffer.c_str(), d->length, WigetDatePicture(c));
}

void DialogRefuseDate(DialogState* d, const WigetDefinition* c) {
  if (!d || c != d->current) return;
  d->date.Refuse(d->buffer.c_str(), d->length, WigetDatePicture(c));
}
