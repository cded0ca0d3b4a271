/*
 * Runs a dialog window as a loop: ActivateWindow flattens the control table into slots, then each
 * turn moves to a requested control, redraws, reads a key and applies it. Key handlers mostly
 * leave a request in d.next or d.navKey, and Move carries it out on the next turn, once Leave has
 * checked the control being left. SetUpEdit and FillBuffer turn a stored value into a fixed-width
 * buffer, which the typing and editing functions change while marking the control kWsEditing.
 * Recheck compares sources with the images in d.saved and reloads what changed. F2Key validates
 * before Accept writes back, while EscKey ends without writing.
 */
#include "env/screen/dialog/dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/program/modules.h"
#include "env/screen/browse/locate.h"
#include "env/screen/console.h"
#include "env/screen/dialog/typing.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

#include "env/screen/browse/selection.h"

namespace {

// How the edit field of the current control takes keys.
using Edit = DialogEdit;

// An internal bit of d.options. ActivateWindow masks the caller's options with 0x7FFF, so it
// starts clear; ShowPage sets it once the paging help is up, and the end of the dialog tests it to
// take that help down.
constexpr int kHelpShownOption = 0x8000;

}  // namespace


namespace {

// Matches by address, so a copy of a control is not found. The result is null for a control
// outside this dialog's table.
const WigetSlot* SlotOf(const DialogState& d, const WigetDefinition* c) {
  for (const WigetSlot& s : d.slots)
    if (s.control == c) return &s;
  return nullptr;
}

int IndexOf(const DialogState& d, const WigetDefinition* c) {
  for (std::size_t i = 0; i < d.slots.size(); ++i)
    if (d.slots[i].control == c) return static_cast<int>(i);
  return -1;
}

// Searches from the newest dialog back, so when a window has more than one running entry the
// latest one answers.
DialogState* DialogOfWindow(int window) {
  for (auto it = RunningDialogs().rbegin(); it != RunningDialogs().rend(); ++it)
    if ((*it)->window == window) return *it;
  return nullptr;
}

// Folder lists belong here although Enterable lets them be entered: they take keys, but validation
// and write-back pass them by.
bool HasNoValue(uint32_t t) {
  return t == kWigetLabel || t == kWigetBlank || t == kWigetTextBlock || t == kWigetPage || t == kWigetGroup ||
         t == kWigetFolders;
}

// Two independent flags hide a control, its own state bit and the flag of its slot. Testing just
// one of them would miss controls hidden the other way.
bool Hidden(const WigetSlot& s) { return (s.control->state & kWsHidden) || s.hidden; }

// Whether navigation may stop here. Type numbers above kWigetLabel are refused except for folders,
// and a slot with a negative page is refused whatever its type.
bool Enterable(const WigetSlot& s) {
  const WigetDefinition* c = s.control;
  uint32_t t = WigetTypeOf(c);
  if (t == kWigetLabel || t == kWigetBlank || t == kWigetTextBlock || t == kWigetPage || t == kWigetGroup) return false;
  if (t > kWigetLabel && t != kWigetFolders) return false;
  if (s.page < 0 || Hidden(s) || (c->state & kWsDisabled) || (c->type & kWigetReadOnly)) return false;
  return true;
}

// The page number is kept in the window record, not in DialogState. It is -1 until the first
// ShowPage, which makes Move's page comparison fail and so draws the page of the first control
// entered.
int CurrentPage(const DialogState& d) {
  WindowRecord* w = w4record(d.window);
  return w ? w->dialog.currentPage : -1;
}

WigetDefinition* FirstOnPage(const DialogState& d, int page) {
  for (const WigetSlot& s : d.slots)
    if (s.page == page && Enterable(s)) return s.control;
  return nullptr;
}

WigetDefinition* LastOnPage(const DialogState& d, int page) {
  for (auto it = d.slots.rbegin(); it != d.slots.rend(); ++it)
    if (it->page == page && Enterable(*it)) return it->control;
  return nullptr;
}

void ShowPage(DialogState& d, int page) {
  WindowRecord* w = w4record(d.window);
  if (!w) return;
  w->dialog.currentPage = page;
  int before = w4select(d.window);
  w4clear(0);
  DisplayPageWigets(d.window, d.table, 0, 0, kDrawAll);
  w4select(before);
  // The help entry is added once for the whole dialog, not at each page change, and not at all
  // when there is a single page.
  if (d.pages >= 2 && !(d.options & kHelpShownOption)) {
    set_fun_help("PgUp,PgDn", "Zmiana stron", 3);
    d.options |= kHelpShownOption;
  }
}

// ---- the edit field ----------------------------------------------------------------------

bool Editable(const DialogState& d, int p) { return p >= 0 && p < d.length && !d.fixed[static_cast<std::size_t>(p)]; }

// Returns d.length when nothing editable follows, so d.pos may stand one past the last character;
// Type and DrawEdit allow for that. In DD-MM/YY, where 2 and 5 are fixed, position 1 leads to 3
// and position 7 leads to 8.
int NextEditable(const DialogState& d, int p) {
  for (int i = p + 1; i < d.length; ++i)
    if (Editable(d, i)) return i;
  return d.length;
}

// The counterpart of NextEditable, but its "none" is -1, which callers must test before storing it
// in d.pos.
int PrevEditable(const DialogState& d, int p) {
  for (int i = p - 1; i >= 0; --i)
    if (Editable(d, i)) return i;
  return -1;
}

// Also returns 0 when no position is editable, so a result of 0 does not prove that position 0 can
// be typed into.
int FirstEditable(const DialogState& d) {
  for (int i = 0; i < d.length; ++i)
    if (Editable(d, i)) return i;
  return 0;
}

// A zero in d.fixed marks an editable position; other values are written over the buffer. The
// buffer must already be d.length long.
void PutFixed(DialogState& d) {
  for (int i = 0; i < d.length; ++i)
    if (d.fixed[static_cast<std::size_t>(i)]) d.buffer[static_cast<std::size_t>(i)] = d.fixed[static_cast<std::size_t>(i)];
}

// Blanks everything first and then restores the separators; in the other order they would be
// wiped.
void ClearBuffer(DialogState& d) {
  std::fill(d.buffer.begin(), d.buffer.end(), ' ');
  PutFixed(d);
}


// Fills the edit buffer from the control's value.
void FillBuffer(DialogState& d) {
  WigetDefinition* c = d.current;
  std::string text;
  switch (d.kind) {
    case Edit::kText: {
      text = WigetStoredText(c);
      // Trailing blanks are cut first, so WigetLay receives the text only up to its last other
      // character.
      if (const char* mask = WigetMask(c)) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text = WigetLay(mask, text);
      }
      break;
    }
    case Edit::kNumber: {
      char b[200];
      // The width is capped at 120 to stay within b; SetUpEdit clamps number lengths to the same
      // limit.
      c4dtoa(WigetStoredDouble(c), b, std::min(d.length, 120), d.decimals, 1);
      text = b;
      break;
    }
    case Edit::kDate: {
      char date[9] = {};
      WigetStoredDate(c, date);
      // An empty date becomes empty text, so after the padding and PutFixed below the field shows
      // just its separators.
      text = BufferIsEmpty(date, 8) ? std::string() : std::string(DateFmtQStr(date, WigetDatePicture(c)));
      break;
    }
    case Edit::kSwitch:
      // A stored value other than 'T' counts as 'N', so the buffer always holds one of the two
      // letters.
      text = std::string(1, WigetStoredLong(c) == 'T' ? 'T' : 'N');
      break;
    case Edit::kCode: {
      const CodeListEntry* list = WigetList(c);
      int index = ListCodeIndex(list, static_cast<int>(WigetStoredLong(c)));
      if (index >= 0) {
        const char* t = EnvFindString(list[index].text);
        // The first three characters of a list text are not shown. A text of three characters or
        // fewer leaves the field blank, as does a code missing from the list.
        if (std::strlen(t) > 3) text = t + 3;
      }
      break;
    }
    case Edit::kRadio:
      // The mark shows when the stored code equals this button's own code, kept in extra.
      text = WigetStoredLong(c) == static_cast<long>(c->extra) ? "X" : " ";
      break;
    case Edit::kFolder:
      break;
  }
  // Brings the text to exactly d.length, cutting or padding it, because PutFixed and the editing
  // functions index the buffer up to that length.
  text.resize(static_cast<std::size_t>(d.length), ' ');
  d.buffer = text;
  PutFixed(d);
}

// Sets up the edit field for a control; false (error 61) for a type that
// cannot be entered.
bool SetUpEdit(DialogState& d, WigetDefinition* c) {
  // The layout is worked out in local variables and copied to d only once the type is recognised,
  // so a false return leaves the previous edit field in d untouched.
  const WigetSlot* s = SlotOf(d, c);
  uint32_t t = WigetTypeOf(c);
  DbfField* f = WigetFieldOf(c);
  char ft = f ? f4type(f) : 0;
  uint32_t sub = c->type & kWigetSubMask;
  int length = 0, decimals = 0, shown = 0;
  std::string fixed, allow;
  Edit kind;
  // A database field is handled by its field type: 'C' as text, 'D' as date, 'N' as number. A
  // field of another type, or a missing one, falls through to error 61.
  if (t == kWigetText || (t == kWigetField && ft == 'C')) {
    kind = Edit::kText;
    length = WigetTextLength(c);
    const char* mask = WigetMask(c);
    if (t == kWigetText && sub == kWigetPostal) length = std::min(length, 6);
    // A mask overrides both the text length and the postal limit, since the buffer has to match it
    // character for character.
    if (mask) length = static_cast<int>(std::strlen(mask));
    fixed.assign(static_cast<std::size_t>(length), 0);
    allow.assign(static_cast<std::size_t>(length), 'X');
    if (mask) {
      for (int i = 0; i < length; ++i) {
        char m = mask[i];
        // '9' and 'A' are places to type in; every other mask character is fixed. "99-AA" gives
        // editable positions 0, 1, 3 and 4 and a fixed '-' at 2.
        if (m == '9' || m == 'A') allow[static_cast<std::size_t>(i)] = m;
        else fixed[static_cast<std::size_t>(i)] = m;
      }
    } else if (t == kWigetText && sub == kWigetPostal) {
      allow.assign(static_cast<std::size_t>(length), 'D');
      // The postal form is two characters, a dash and up to three more, with digits or blanks
      // allowed in the editable places.
      if (length > 2) fixed[2] = '-';
    }
    // Bits 8 to 15 of the type hold the visible width, with 0 meaning the full length. A width
    // below the length makes DrawEdit scroll the text.
    int w = static_cast<int>((c->type >> 8) & 0xFF);
    shown = w ? w : length;
  } else if (t == kWigetDate || (t == kWigetField && ft == 'D')) {
    kind = Edit::kDate;
    bool longForm = WigetLongDate(c);
    length = longForm ? 10 : 8;
    fixed.assign(static_cast<std::size_t>(length), 0);
    allow.assign(static_cast<std::size_t>(length), 'D');
    // Both separators are fixed, so digits typed in a row pass over them. The second one is '/' in
    // the short form and '-' in the long form.
    fixed[2] = '-';
    fixed[5] = longForm ? '-' : '/';
    shown = length;
  } else if (t == kWigetSmall || t == kWigetNumber || t == kWigetAmount || (t == kWigetField && ft == 'N')) {
    kind = Edit::kNumber;
    WigetNumberForm(c, &length, &decimals);
    length = std::clamp(length, 1, 120);
    // Keeping decimals below length keeps the index of the point at 0 or more. Length 8 with 2
    // decimals puts it at 8 - 2 - 1 = 5.
    decimals = std::clamp(decimals, 0, length - 1);
    fixed.assign(static_cast<std::size_t>(length), 0);
    allow.assign(static_cast<std::size_t>(length), '#');
    if (decimals > 0) fixed[static_cast<std::size_t>(length - decimals - 1)] = '.';
    shown = length;
  } else if (t == kWigetSwitch || t == kWigetSwitchField) {
    kind = Edit::kSwitch;
    length = shown = 1;
    fixed.assign(1, 0);
    allow.assign(1, 'T');
  } else if (t == kWigetCodeList || t == kWigetCodeField) {
    kind = Edit::kCode;
    const CodeListEntry* list = WigetList(c);
    // The field is as wide as the longest list text without its three hidden characters. The list
    // ends at a null text, and an empty list still gets width 1 below.
    for (int i = 0; list && list[i].text; ++i)
      length = std::max(length, static_cast<int>(std::strlen(EnvFindString(list[i].text))) - 3);
    length = shown = std::max(length, 1);
    fixed.assign(static_cast<std::size_t>(length), 0);
    allow.assign(static_cast<std::size_t>(length), 'X');
  } else if (t == kWigetRadio || t == kWigetRadioField) {
    kind = Edit::kRadio;
    length = shown = 1;
    fixed.assign(1, 0);
    allow.assign(1, 'X');
  } else if (t == kWigetFolders) {
    kind = Edit::kFolder;
    auto* fl = static_cast<const FolderList*>(c->source);
    length = shown = fl ? std::max<int>(fl->width, 1) : 1;
    fixed.assign(static_cast<std::size_t>(length), 0);
    allow.assign(static_cast<std::size_t>(length), 'X');
  } else {
    WigetProgError(c, 61, nullptr);
    return false;
  }
  d.kind = kind;
  d.row = (s ? s->row : 0) + c->row;
  d.col = (s ? s->col : 0) + c->col;
  d.length = length;
  d.decimals = decimals;
  d.shown = std::max(shown, 1);
  d.first = 0;
  d.fixed = fixed;
  d.allow = allow;
  d.current = c;
  // FillBuffer reads the kind, length, decimals, fixed characters and current control, so those
  // are set before this call.
  FillBuffer(d);
  d.pos = FirstEditable(d);
  // Marks the shown value as a proposal: the first accepted character replaces it whole instead of
  // being inserted into it.
  d.firstKey = true;
  d.errorFlag = false;
  d.whole.Reset();
  d.date.Start();
  return true;
}

void DrawEdit(DialogState& d) {
  WindowRecord* w = w4record(d.window);
  if (!w || !d.current) return;
  if (d.kind == Edit::kFolder) {
    w4cursor(-1, -1);
    return;
  }
  // Scrolls so that the cursor stays visible. With 10 columns shown, a cursor at 12 makes first 3.
  // At the end of a 20-character text first would be 11 and is clamped to 10, which puts the
  // cursor just after the last visible character.
  if (d.pos < d.first) d.first = d.pos;
  if (d.pos >= d.first + d.shown) d.first = d.pos - d.shown + 1;
  d.first = std::clamp(d.first, 0, std::max(d.length - d.shown, 0));
  std::string visible = d.buffer.substr(static_cast<std::size_t>(d.first), static_cast<std::size_t>(d.shown));
  visible.resize(static_cast<std::size_t>(d.shown), ' ');
  WigetDefinition* c = d.current;
  // The stars go into the visible copy; the buffer keeps the real characters for storing.
  if (d.kind == Edit::kText && (c->type & kWigetSubMask) == kWigetSecret)
    for (char& ch : visible)
      if (ch != ' ') ch = '*';
  if (d.kind == Edit::kSwitch && (c->type & kWigetSubMask) == kWigetSub1) visible = visible[0] == 'T' ? "X" : " ";
  int attr = w->dialog.attributes ? w->dialog.attributes[3] : w->attr;
  int width = w->width;
  int before = w4select(d.window);
  // Cuts the output at the right edge of the window; a row outside the window is not drawn at all.
  int n = std::min(d.shown, width - d.col);
  if (n > 0 && d.row >= 0 && d.row < w->height) w4num_att(d.row, d.col, visible.data(), n, attr);
  int cursor = d.col + std::min(d.pos, d.length) - d.first;
  // These kinds are chosen, not typed into, so the cursor rests on their first column.
  if (d.kind == Edit::kSwitch || d.kind == Edit::kRadio || d.kind == Edit::kCode) cursor = d.col;
  w4cursor(d.row, std::min(cursor, width - 1));
  w4select(before);
}

// The run of editable positions from p: in masked texts every editable
// position to the end, elsewhere up to the next fixed character.
std::vector<int> RunFrom(const DialogState& d, int p) {
  // In a "99-99" mask the run from 1 is 1, 3, 4. In a DD-MM/YY date it is just 1, so shifting the
  // day never pulls digits out of the month. A start on a fixed character gives an empty run in an
  // unmasked field.
  std::vector<int> run;
  bool masked = d.kind == Edit::kText && WigetMask(d.current);
  for (int i = p; i < d.length; ++i) {
    if (Editable(d, i)) run.push_back(i);
    else if (!masked) break;
  }
  return run;
}

// Pulls the rest of the run one place left and blanks its last place: "12-34" under the mask
// "99-99" becomes "23-4 " when position 0 is deleted.
void DeleteAt(DialogState& d, int p) {
  std::vector<int> run = RunFrom(d, p);
  for (std::size_t k = 0; k + 1 < run.size(); ++k)
    d.buffer[static_cast<std::size_t>(run[k])] = d.buffer[static_cast<std::size_t>(run[k + 1])];
  if (!run.empty()) d.buffer[static_cast<std::size_t>(run.back())] = ' ';
  d.current->state |= kWsEditing;
}

// Codes other than the four listed admit every character. Dates and numbers also take a blank, and
// numbers take signs at any position; whether the whole makes sense is left to the checks on
// leaving.
bool Admits(const DialogState& d, int p, int ch) {
  if (p < 0 || p >= d.length) return false;
  switch (d.allow[static_cast<std::size_t>(p)]) {
    case '9': return ch >= '0' && ch <= '9';
    case 'A': return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || IsLetter(ch);
    case 'D': return (ch >= '0' && ch <= '9') || ch == ' ';
    case '#': return (ch >= '0' && ch <= '9') || ch == ' ' || ch == '+' || ch == '-';
    default: return true;
  }
}

// Right-aligns the integer part typed so far and starts the fraction. With length 8 and 2
// decimals, "12" followed by a comma becomes "   12.00" and the cursor goes to position 6, the
// first decimal.
void DecimalKey(DialogState& d) {
  if (d.decimals <= 0) {
    beep();
    return;
  }
  if (d.firstKey || d.errorFlag) {
    ClearBuffer(d);
    d.firstKey = d.errorFlag = false;
    d.pos = FirstEditable(d);
  }
  int point = d.length - d.decimals - 1;
  // Only what stands before the cursor is kept, so integer digits to its right are dropped. With
  // the cursor already in the fraction, the whole integer part is kept.
  std::string typed = d.buffer.substr(0, static_cast<std::size_t>(std::min(d.pos, point)));
  std::string digits;
  for (char ch : typed)
    if (ch != ' ') digits += ch;
  if (static_cast<int>(digits.size()) > point) digits = digits.substr(digits.size() - static_cast<std::size_t>(point));
  std::string integer(static_cast<std::size_t>(point - static_cast<int>(digits.size())), ' ');
  integer += digits;
  d.buffer.replace(0, static_cast<std::size_t>(point), integer);
  // The fraction is reset to zeros even if decimals had been typed, and further digits overwrite
  // or push those zeros.
  for (int i = point + 1; i < d.length; ++i) d.buffer[static_cast<std::size_t>(i)] = '0';
  d.pos = point + 1;
  d.current->state |= kWsEditing;
}

void Type(DialogState& d, int ch) {
  WigetDefinition* c = d.current;
  switch (d.kind) {
    case Edit::kCode:
    case Edit::kRadio:
      beep();
      return;
    case Edit::kFolder:
      WigetProgError(c, 69, nullptr);
      return;
    // Space toggles the value and stays on the control. A letter sets the value and queues an
    // Enter, so the dialog moves on by itself. 'X' stands for 'T' in the check-box form only.
    case Edit::kSwitch: {
      bool box = (c->type & kWigetSubMask) == kWigetSub1;
      if (ch == ' ') {
        d.buffer[0] = d.buffer[0] == 'T' ? 'N' : 'T';
        c->state |= kWsEditing;
      } else if (ch == 'T' || ch == 't' || ch == 'N' || ch == 'n' || (box && (ch == 'X' || ch == 'x'))) {
        d.buffer[0] = (ch == 'N' || ch == 'n') ? 'N' : 'T';
        c->state |= kWsEditing;
        PushKeyMessage(kKeyEnter, 1);
      } else {
        beep();
      }
      return;
    }
    default:
      break;
  }
  if (d.kind == Edit::kNumber && d.decimals <= 0 && d.whole.Refuses(ch)) {
    beep();
    return;
  }
  if (d.kind == Edit::kNumber && (ch == ',' || ch == '.')) {
    DecimalKey(d);
    return;
  }
  if (d.kind == Edit::kDate && d.pos >= d.length && ch >= '0' && ch <= '9') {
    // The date typed does not fit the field ("14051944" into DD-MM/YY): it
    // is refused whole when the control is left.
    d.date.Overflow(ch);
    return;
  }
  // Tested before the buffer is cleared below, so a refused key leaves the proposed value as it
  // was.
  if (d.pos >= d.length || !Admits(d, d.pos, ch)) {
    beep();
    return;
  }
  if (d.firstKey || d.errorFlag) {
    ClearBuffer(d);
    d.date.Start();
    d.firstKey = d.errorFlag = false;
  }
  if (Desktop.insertMode) {
    std::vector<int> run = RunFrom(d, d.pos);
    // Goes from the end of the run backwards, so each character is copied before it is
    // overwritten; the last one drops out. Inserting 'x' at 1 in a full "abc" gives "axb".
    for (std::size_t k = run.size(); k-- > 1;)
      d.buffer[static_cast<std::size_t>(run[k])] = d.buffer[static_cast<std::size_t>(run[k - 1])];
  }
  d.buffer[static_cast<std::size_t>(d.pos)] = static_cast<char>(ch);
  // Must precede the move of the cursor, as it reports the position just typed into.
  d.date.Typed(d.pos);
  d.pos = NextEditable(d, d.pos);
  c->state |= kWsEditing;
}

// ---- events, checks and loading --------------------------------------------------------

int Raise(WigetDefinition* c, int16_t code, int key = 0) {
  // Of the answers acted on here, 3 to a load or write-back event means the routine did the work
  // itself, and 2 to the leaving event keeps the control. The event is local, so a key changed by
  // the routine is lost; ReadControlKey builds its own event for that reason.
  WigetEvent e{};
  e.code = code;
  e.key = key;
  return WigetRaise(c, &e);
}

// The re-check of sources: before the first load every control is loaded
// from its source; afterwards a control whose source changed is reloaded
// with its checks.  A visible control whose reloaded value fails becomes
// the next control.
void Recheck(DialogState& d, bool silent) {
  if (silent) d.changeFlags |= 2;
  for (const WigetSlot& s : d.slots) {
    WigetDefinition* c = s.control;
    // 0xFFFF marks a control without a place in d.saved; there is nothing to compare, and it is
    // not loaded here.
    if (c->copyPosition == 0xFFFF) continue;
    int size = WigetCopySize(c);
    // The image is taken before the load event. If a routine changes the source while loading, the
    // saved image still differs and the next Recheck picks the control up.
    std::string source = WigetSourceImage(c);
    source.resize(static_cast<std::size_t>(size), ' ');
    std::string& saved = d.saved;
    if (!d.loaded) {
      if (Raise(c, kWeLoad) != 3) WigetLoadOwn(c);
      saved.replace(c->copyPosition, static_cast<std::size_t>(size), source);
      c->state |= kWsRedraw;
      continue;
    }
    if (saved.compare(c->copyPosition, static_cast<std::size_t>(size), source) == 0) continue;
    // The routine has reloaded the control itself, so only the image is updated and the standard
    // checks are not run.
    if (Raise(c, kWeLoad) == 3) {
      saved.replace(c->copyPosition, static_cast<std::size_t>(size), source);
      continue;
    }
    bool hidden = Hidden(s);
    // A hidden control is reloaded without checks, because the user could not be sent to it to
    // correct the value.
    uint16_t extra = hidden ? static_cast<uint16_t>(kWsNoChecks)
                            : static_cast<uint16_t>(kWsRecheck | (silent ? kWsSilent : 0));
    int ok = WigetReload(c, extra);
    // The saved copy follows the source even when the value was refused, so
    // that the refusal is not shown again at every move.
    saved.replace(c->copyPosition, static_cast<std::size_t>(size), source);
    c->state |= kWsRedraw;
    // The edit buffer is a separate copy of the value, so without this the field would go on
    // showing the old one.
    if (c == d.current) FillBuffer(d);
    if (!ok && !hidden) {
      d.next = c;
      // Slots after the failing one keep their old images, so their changes are still found by a
      // later Recheck.
      break;
    }
  }
  d.loaded = true;
  d.changeFlags = 0;
}

// Leaves the current control with its checks; false keeps it.
bool Leave(DialogState& d) {
  WigetDefinition* c = d.current;
  if (!c) return true;
  bool valid = CaseValidateWiget(c, -1) != 0;
  // A bad value holds the user only when no other control has been requested. If d.next names a
  // different one, the move goes ahead despite the failure.
  if (!valid && (!d.next || d.next == c)) {
    // Both requests are dropped along with the refusal; otherwise the main loop would call Move
    // again at once instead of reading a key.
    d.next = nullptr;
    d.navKey = 0;
    d.pos = FirstEditable(d);
    d.errorFlag = true;
    return false;
  }
  // A control routine can keep the user here even when the value is valid.
  if (Raise(c, kWeLeaving) == 2) {
    d.next = nullptr;
    d.navKey = 0;
    return false;
  }
  c->state = static_cast<uint16_t>((c->state & ~kWsEntered) | kWsRedraw);
  d.current = nullptr;
  return true;
}

void Accept(DialogState& d) {
  for (const WigetSlot& s : d.slots) {
    WigetDefinition* c = s.control;
    uint32_t t = WigetTypeOf(c);
    DbfField* f = WigetFieldOf(c);
    // Hidden texts are emptied in a pass of their own, before the write-back loop, so that their
    // sources receive the blank value and not the one left from when they were visible.
    if (Hidden(s) && (t == kWigetText || (t == kWigetField && f && f4type(f) == 'C'))) WigetEmpty(c);
  }
  for (const WigetSlot& s : d.slots) {
    WigetDefinition* c = s.control;
    if (!(c->type & kWigetOwnBuffer) || !c->source || HasNoValue(WigetTypeOf(c))) continue;
    // Buttons of one radio group share a value, so the first of them writes it for all.
    if (WigetRadioFirst(c) != c) continue;
    if (Raise(c, kWeWriteBack) == 3) continue;
    WigetWriteBack(c);
  }
  d.result = kDlgAccepted;
  d.done = true;
}

void F2Key(DialogState& d) {
  WigetDefinition* from = d.current;
  if (from && !Leave(d)) return;
  for (const WigetSlot& s : d.slots) {
    // Controls never visited are checked too, as leaving them one by one would not have covered
    // them.
    if (HasNoValue(WigetTypeOf(s.control)) || Hidden(s)) continue;
    if (CaseValidateWiget(s.control, d.window)) return;   // it became the next control
  }
  bool accepted = (d.options & kDlgNoQuestions) || AskSaveForm(0);
  // kDlgNoQuestions suppresses the save question but not this one, which has its own option.
  if (accepted && (d.options & kDlgAskContinue)) accepted = AskContinue();
  if (!accepted) {
    // Leave has already dropped the current control, so after a "no" it must be requested again to
    // be re-entered.
    if (from) d.next = from;
    return;
  }
  Accept(d);
}

// Goes round Leave on purpose of the key: no check runs and no leaving event is raised, so an
// invalid value cannot block it. The state bits Leave would reset are therefore reset here.
void EscKey(DialogState& d) {
  if (!(d.options & kDlgNoQuestions) && !AskAbandonForm()) return;
  if (WigetDefinition* c = d.current) c->state = static_cast<uint16_t>((c->state & ~kWsEntered) | kWsRedraw);
  d.current = nullptr;
  d.result = kDlgCancelled;
  d.done = true;
}

void PageKey(DialogState& d, int dir) {
  int page = CurrentPage(d) + dir;
  if (page < 0 || page >= d.pages) return;
  // A page with an enterable control is reached by an ordinary request, so Move does the leaving
  // and the drawing. A page without one is shown at once in view mode, where d.current is null and
  // keys go to ViewKey.
  if (WigetDefinition* first = FirstOnPage(d, page)) {
    d.next = first;
    return;
  }
  if (!Leave(d)) return;
  d.viewMode = true;
  ShowPage(d, page);
}

// The target of a navigation key from control `from`.
WigetDefinition* NavTarget(const DialogState& d, const WigetDefinition* from, int key) {
  int at = IndexOf(d, from);
  if (at < 0) return nullptr;
  int n = static_cast<int>(d.slots.size());
  int page = d.slots[static_cast<std::size_t>(at)].page;
  auto enterable = [&](int i) { return Enterable(d.slots[static_cast<std::size_t>(i)]); };
  auto section = [&](int i) { return (d.slots[static_cast<std::size_t>(i)].control->type & kWigetSection) != 0; };
  auto pageOf = [&](int i) { return d.slots[static_cast<std::size_t>(i)].page; };
  switch (key) {
    case kKeyEnter:
    // Follows slot order and does not stop at the end of a page. There is no wrap-round: null
    // tells Move that the end was reached.
    case kKeyDown:
      for (int i = at + 1; i < n; ++i)
        if (enterable(i)) return d.slots[static_cast<std::size_t>(i)].control;
      return nullptr;
    case kKeyUp:
      for (int i = at - 1; i >= 0; --i)
        if (enterable(i)) return d.slots[static_cast<std::size_t>(i)].control;
      return nullptr;
    // Goes to the next section start on the page, else to the page's last control, and from there
    // to a later page. If slots 0 to 5 are enterable and 3 starts a section, slot 1 leads to 3, 3
    // leads to 5, and 5 leads to the next page that can be entered.
    case kKeyCtrlDown: {
      WigetDefinition* last = LastOnPage(d, page);
      if (last && last != from) {
        for (int i = at + 1; i < n && pageOf(i) == page; ++i)
          if (enterable(i) && section(i)) return d.slots[static_cast<std::size_t>(i)].control;
        return last;
      }
      for (int p = page + 1; p < d.pages; ++p)
        if (WigetDefinition* first = FirstOnPage(d, p)) return first;
      for (int i = n - 1; i >= 0; --i)
        if (enterable(i)) return d.slots[static_cast<std::size_t>(i)].control;
      return nullptr;
    }
    case kKeyCtrlUp: {
      WigetDefinition* first = FirstOnPage(d, page);
      if (first && first != from) {
        for (int i = at - 1; i >= 0 && pageOf(i) == page; --i)
          if (enterable(i) && section(i)) return d.slots[static_cast<std::size_t>(i)].control;
        return first;
      }
      for (int p = page - 1; p >= 0; --p)
        if (WigetDefinition* last = LastOnPage(d, p)) return last;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

// Carries out a move to the next control (or by the waiting navigation key).
void Move(DialogState& d) {
  WigetDefinition* from = d.current;
  int nav = d.navKey;
  if (from && !Leave(d)) return;
  // Read after Leave, whose checks and events may themselves have set d.next.
  WigetDefinition* target = d.next;
  d.next = nullptr;
  d.navKey = 0;
  // Leaving a control may have changed the source of others, so they are reloaded before a target
  // is settled. One that fails takes precedence over the place the user asked for.
  Recheck(d, false);
  if (d.next) {
    target = d.next;
    d.next = nullptr;
  }
  if (!target && from) {
    target = NavTarget(d, from, nav);
    if (!target) {
      // Enter with nowhere further to go acts as F2 unless kDlgEnterStays is set. F2Key may end
      // the dialog or name a failing control as the new target.
      if (nav == kKeyEnter && !(d.options & kDlgEnterStays)) {
        F2Key(d);
        if (d.done) return;
        if (d.next) {
          target = d.next;
          d.next = nullptr;
        }
      } else if (nav == kKeyUp && d.codeListEsc) {
        d.codeListEsc = false;
        EscKey(d);
        if (d.done) return;
      }
      // Leave has already released the control, so staying means entering it afresh.
      if (!target) target = from;
    }
  }
  d.codeListEsc = false;
  if (!target) return;
  const WigetSlot* s = SlotOf(d, target);
  if (!s || s->page < 0) return;
  if (s->page != CurrentPage(d)) ShowPage(d, s->page);
  if (!SetUpEdit(d, target)) {
    d.current = nullptr;
    if (from && from != target && SetUpEdit(d, from)) target = from;
    else {
      // With no control set up, view mode keeps the main loop running and the dialog able to take
      // keys.
      d.viewMode = true;
      return;
    }
  }
  d.viewMode = false;
  // Remembers an arrow only when it led to a different control. ReadControlKey uses it to leave a
  // code list closed.
  if (target != from) d.reachedBy = nav == kKeyDown || nav == kKeyUp ? nav : 0;
  target->state |= kWsEntered;
  Raise(target, kWeEntered);
}

// Reads the key of the current control; 0 when the key was used up.
int ReadControlKey(DialogState& d) {
  WigetDefinition* c = d.current;
  int32_t user = WigetUserValueOf(c);
  // A code list opens its list at once, but not for the arrow that walks
  // past it: there the list's own arrows would move its choice and the next
  // Enter store it, so it stays closed until Enter opens it.
  bool walkedPast = d.reachedBy == kKeyDown || d.reachedBy == kKeyUp;
  if (d.kind == Edit::kCode && (c->type & kWigetSubMask) != kWigetSub1 && !walkedPast) {
    int code = static_cast<int>(WigetStoredLong(c));
    int chosen, left;
    {
      // Up on its first item, PgDn and PgUp close the list choosing
      // nothing: the control keeps its value and the key goes on.
      PickOnArrival arrival;
      chosen = OpenSelectionList(WigetList(c), code, d.row, d.col);
      left = MenuLeftWithoutChoice();
    }
    w4select(d.window);
    // A stored choice acts as Enter and moves on; a refused one gives 0, so the next turn comes
    // back to this control.
    if (chosen != -1) return WigetSetLong(c, chosen) ? kKeyEnter : 0;
    if (left) return left;
    Environment* env = EnvCurrent();
    int last = env ? env->lastKey : 0;
    // These keys close the list and are passed on as navigation. Any other ending without a choice
    // counts as Esc and becomes an Up marked by codeListEsc.
    if (last == kKeyCtrlDown || last == kKeyCtrlUp || last == kKeyCtrlPgDn || last == kKeyCtrlPgUp) return last;
    d.codeListEsc = true;
    return kKeyUp;
  }
  int key = g4char();
  // The key routine gets the key as read, before upper-casing and before the control's key event
  // can replace it.
  if (d.keyRoutine) d.keyRoutine(key, CurrentPage(d), user);
  if (walkedPast && d.kind == Edit::kCode && (c->type & kWigetSubMask) != kWigetSub1 && key == kKeyEnter) {
    // Clearing reachedBy makes the next turn take the branch above, which opens the list. This
    // Enter is used up, so it does not also leave the control.
    d.reachedBy = 0;
    return 0;
  }
  if (key >= 32 && key <= 255) {
    if ((c->type & kWigetSubMask) == kWigetIban && WigetTypeOf(c) == kWigetText) {
      key = EnvToUpper(key);
    } else if ((c->type & kWigetSubMask) == kWigetSub1) {
      key = UpperFieldCharacter(key);
    }
  }
  WigetEvent e{};
  e.code = kWeKey;
  e.key = key;
  if (WigetRaise(c, &e) == 1) {
    beep();
    return 0;
  }
  // The control's routine may have replaced the key in the event, so the rest works on what it
  // left there.
  key = e.key;
  if (d.kind == Edit::kRadio && key >= 32 && key <= 255) {
    if (key == ' ') {
      // In the box form a space on the button already chosen clears the choice; otherwise it
      // selects this button. Printable keys end here for radio buttons and do not reach Type.
      bool box = (c->type & kWigetSubMask) == kWigetSub1;
      long code = box && WigetStoredLong(c) == static_cast<long>(c->extra) ? static_cast<long>(kEmptyCode)
                                                                             : static_cast<long>(c->extra);
      WigetSetLong(c, code);
    } else if (key == 'X' || key == 'x') {
      WigetSetLong(c, static_cast<long>(c->extra));
    }
    return 0;
  }
  return key;
}

void FolderKey(DialogState& d, int key) {
  // The list is the control's source and is changed in place, so its position outlives the visit
  // to the control; the cast is needed because source is held as const.
  auto* fl = static_cast<FolderList*>(const_cast<void*>(d.current->source));
  if (!fl) return;
  int rows = std::max<int>(fl->rows, 1);
  int cur = fl->current;
  if (key == kKeyUp) --cur;
  else if (key == kKeyDown) ++cur;
  else if (key == kKeyPgUp) cur -= rows;
  else cur += rows;
  // An empty list gives 0, not -1.
  cur = std::clamp(cur, 0, std::max(fl->count - 1, 0));
  fl->current = static_cast<int16_t>(cur);
  if (cur < fl->top) fl->top = static_cast<int16_t>(cur);
  if (cur >= fl->top + rows) fl->top = static_cast<int16_t>(cur - rows + 1);
  d.current->state |= kWsRedraw;
}

// Backspace, Del, Home, End, Left and Right in a text, number or date.
void EditingKey(DialogState& d, int key) {
  WigetDefinition* c = d.current;
  // Backspace and Del at the first position clear a date or a number whole:
  // a number stands right-aligned, so there is nothing before the cursor.
  const bool whole = d.kind == Edit::kDate || d.kind == Edit::kNumber;
  const int posBefore = d.pos;
  const std::string before = d.buffer;
  d.whole.Reset();
  d.date.EndOverflow();
  if ((key == kKeyBackspace || key == kKeyDel) && whole && d.pos <= FirstEditable(d)) {
    ClearBuffer(d);
    c->state |= kWsEditing;
  } else if (key == kKeyBackspace) {
    int p = PrevEditable(d, d.pos);
    if (p >= 0) {
      d.pos = p;
      DeleteAt(d, p);
    }
  } else if (key == kKeyDel) {
    DeleteAt(d, d.pos);
  } else if (key == kKeyHome) {
    d.pos = FirstEditable(d);
  } else if (key == kKeyEnd) {
    int last = -1;
    for (int i = 0; i < d.length; ++i)
      if (Editable(d, i) && d.buffer[static_cast<std::size_t>(i)] != ' ') last = i;
    // Puts the cursor after the last non-blank character, passing over a separator if one follows;
    // an empty field goes to its start.
    d.pos = last < 0 ? FirstEditable(d) : NextEditable(d, last);
  } else if (key == kKeyLeft) {
    int p = PrevEditable(d, d.pos);
    if (p >= 0) d.pos = p;
  } else if (d.pos < d.length) {
    d.pos = NextEditable(d, d.pos);
  }
  // In a number a key that changed nothing leaves the proposed value to be
  // replaced by the first digit typed, never to stand after it.
  if (d.kind != Edit::kNumber || d.pos != posBefore || d.buffer != before) d.firstKey = false;
}

void ControlKey(DialogState& d, int key) {
  WigetDefinition* c = d.current;
  bool editing = c && (d.kind == Edit::kText || d.kind == Edit::kNumber || d.kind == Edit::kDate);
  // Inside a folder list these keys move its choice, so they never become navigation; Enter and
  // the Ctrl arrows still leave it.
  if (c && d.kind == Edit::kFolder &&
      (key == kKeyUp || key == kKeyDown || key == kKeyPgUp || key == kKeyPgDn)) {
    FolderKey(d, key);
    return;
  }
  switch (key) {
    case kKeyBackspace: case kKeyDel: case kKeyHome: case kKeyEnd: case kKeyLeft: case kKeyRight:
      if (!c) {
        beep();
        return;
      }
      if (!editing) return;
      EditingKey(d, key);
      return;
    case kKeyIns:
      // The insert mode belongs to the desktop, not to this dialog, so it remains in force after
      // the dialog ends.
      Desktop.insertMode = !Desktop.insertMode;
      SetCaretMode(Desktop.insertMode ? 0 : 1);
      return;
    case kKeyCtrlShiftUp: case kKeyCtrlShiftDown: {
      if (!editing) return;
      int ch = SpecialCharPicker();
      w4select(d.window);
      if (ch) Type(d, ch);
      return;
    }
    case kKeyEnter: case kKeyDown: case kKeyUp: case kKeyCtrlDown: case kKeyCtrlUp:
      // Only noted here: the main loop sees d.navKey and calls Move. In view mode there is no
      // control to start from, so the key is ignored.
      if (c) d.navKey = key;
      return;
    case kKeyPgUp: case kKeyCtrlPgUp:
      PageKey(d, -1);
      return;
    case kKeyPgDn: case kKeyCtrlPgDn:
      PageKey(d, 1);
      return;
    case kKeyEsc:
      EscKey(d);
      return;
    case kKeyF2:
      F2Key(d);
      return;
    default:
      return;
  }
}

void ViewKey(DialogState& d, int key) {
  // A view-only dialog ends on F2 or Esc without questions, checks or write-back; the two keys
  // differ just in the result. View mode in other dialogs uses the ordinary key handling.
  if (d.options & kDlgViewOnly) {
    if (key == kKeyF2 || key == kKeyEsc) {
      d.result = key == kKeyF2 ? kDlgAccepted : kDlgCancelled;
      d.done = true;
    } else if (key == kKeyPgUp || key == kKeyCtrlPgUp || key == kKeyPgDn || key == kKeyCtrlPgDn) {
      int page = CurrentPage(d) + (key == kKeyPgUp || key == kKeyCtrlPgUp ? -1 : 1);
      if (page >= 0 && page < d.pages) ShowPage(d, page);
    }
    return;
  }
  ControlKey(d, key);
}

}  // namespace

// ---- the dialog --------------------------------------------------------------------------

int CaseValidateWiget(WigetDefinition* c, int window) {
  // The sense of the result depends on the window argument: with one, 1 means failed; without one,
  // 1 means valid.
  bool withWindow = window >= 0;
  if (!c || (c->state & kWsHidden) || HasNoValue(WigetTypeOf(c))) return withWindow ? 0 : 1;
  if (!(c->state & kWsEditing) && (c->state & kWsStored)) return withWindow ? 0 : 1;
  // Holds the bit only if it was not yet set, so taking it away below does not clear one that was
  // there before the call.
  uint16_t added = withWindow ? static_cast<uint16_t>(kWsNoStoredEvent & ~c->state) : 0;
  c->state |= added;
  int ok = WigetRestore(c);
  c->state &= static_cast<uint16_t>(~added);
  if (!withWindow) return ok;
  if (!ok)
    if (DialogState* d = DialogOfWindow(window)) d->next = c;
  return ok ? 0 : 1;
}

int ActivateWindow(int window, WigetDefinition* first, DialogKeyRoutine keyRoutine, int options) {
  WindowRecord* w = w4record(window);
  if (!w || window < 0) return kDlgCancelled;
  w4activate(window);
  DialogState d;
  d.window = window;
  d.refillEdit = FillBuffer;
  d.firstEditable = FirstEditable;
  d.options = options & 0x7FFF;
  d.keyRoutine = keyRoutine;
  // Fetched again after w4activate, so the code below does not depend on the earlier pointer.
  w = w4record(window);
  d.table = w->dialog.controls;
  w->dialog.currentPage = -1;
  d.pages = WigetFlatten(d.table, &d.slots);
  w->dialog.pageCount = d.pages;
  std::size_t total = 0;
  for (const WigetSlot& s : d.slots) {
    int size = WigetCopySize(s.control);
    // Gives each control its offset in d.saved: sizes 10 and 4 get offsets 0 and 10 and a total of
    // 14. The total stays below 0xFFFF because offsets are 16 bits wide and that value marks a
    // control without an image.
    if (size > 0 && total + static_cast<std::size_t>(size) < 0xFFFF) {
      s.control->copyPosition = static_cast<uint16_t>(total);
      total += static_cast<std::size_t>(size);
    } else {
      s.control->copyPosition = 0xFFFF;
    }
    s.control->state &= static_cast<uint16_t>(~(kWsEntered | kWsEditing));
  }
  d.saved.assign(total, static_cast<char>(128));
  // The list holds the address of a local object, so the entry must be erased before this function
  // returns.
  RunningDialogs().push_back(&d);

  if (!(options & kDlgViewOnly)) d.next = first ? first : FirstOnPage(d, 0);
  if ((options & kDlgViewOnly) || !d.next) {
    d.next = nullptr;
    d.viewMode = true;
    // Values are loaded before the page is drawn; on the other path Move keeps the same order.
    Recheck(d, false);
    ShowPage(d, 0);
  }

  // With no control, no request and no view mode there is nothing left to read keys for, and the
  // dialog ends with the result it has.
  while (!d.done && (d.current || d.next || d.navKey || d.viewMode)) {
    if ((d.next && d.next != d.current) || d.navKey) {
      Move(d);
      if (d.done) break;
    } else if (d.next == d.current) {
      d.next = nullptr;
    }
    if (!d.loaded) Recheck(d, true);
    DisplayPageWigets(d.window, d.table, 0, 0, kDrawHiddenOnly | kDrawClearOld);
    DisplayPageWigets(d.window, d.table, 0, 0, kDrawClearOld);
    if (d.viewMode && !d.current) {
      w4cursor(-1, -1);
      int key = g4char();
      if (WindowRecord* wr = w4record(d.window); d.keyRoutine && wr) d.keyRoutine(key, CurrentPage(d), wr->dialog.userValue);
      ViewKey(d, key);
      continue;
    }
    if (!d.current) break;
    DrawEdit(d);
    int key = ReadControlKey(d);
    w4select(d.window);
    // Routines run while the key was read may have set bit 1 of changeFlags to ask for a re-check;
    // it is done before the key is applied.
    if (!d.loaded || (d.changeFlags & 1)) Recheck(d, true);
    if (!key || !d.current) continue;
    if (key >= 32 && key <= 255) Type(d, key);
    else ControlKey(d, key);
  }

  w4cursor(-1, -1);
  clr_key_buf();
  if (d.options & kHelpShownOption) remove_fun_help("PgUp,PgDn");
  for (const WigetSlot& s : d.slots) s.control->state &= static_cast<uint16_t>(~(kWsEntered | kWsEditing));
  RunningDialogs().erase(std::find(RunningDialogs().begin(), RunningDialogs().end(), &d));
  return d.result;
}
