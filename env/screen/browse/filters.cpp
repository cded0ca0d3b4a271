// Filters: the definition, the record test, the status text and the
// "FILTRY" window.
#include "env/screen/browse/filters.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Keeps a set of conditions on database records, tests records against it and lets the user edit
// it in a window. ResetFiltersDefinition makes a header current through this pointer, and the
// DefineFilter calls that follow fill its items; FreeFilters releases their texts. Each item holds
// stored values, which the record test and the status text read, and working copies, which the
// window edits. Working copies reach the stored ones when the save entry of the window's menu
// runs. In the tests 45 keeps a record and 40 rejects it.
FilterDefinition* g_current = nullptr;

// A source below 256 is a small number carried in the pointer, not a field, and must not be
// dereferenced. For a kFilterText item it is the text length: a source of 20 gives 20 characters.
bool NoField(const FilterItem& it) { return reinterpret_cast<uintptr_t>(it.source) < 256; }

char* Buffer(int length) {
  char* b = static_cast<char*>(take_mem(static_cast<std::size_t>(std::max(length, 0)) + 1));
  if (b) std::memset(b, ' ', static_cast<std::size_t>(std::max(length, 0)));
  return b;
}

// With kFilterListRoutine set, the list pointer is a routine and is called at every use, so its
// list may differ from one call to the next. A null list stays null and callers have to check for
// it.
const CodeListEntry* CodeList(const FilterItem& it) {
  const void* l = it.list;
  if (it.flags & kFilterListRoutine) l = l ? reinterpret_cast<FilterListRoutine>(const_cast<void*>(l))() : nullptr;
  return static_cast<const CodeListEntry*>(l);
}
const char* const* PickList(const FilterItem& it) {
  const void* l = it.list;
  if (it.flags & kFilterListRoutine) l = l ? reinterpret_cast<FilterListRoutine>(const_cast<void*>(l))() : nullptr;
  return static_cast<const char* const*>(l);
}

// Digits may be given as plain numbers: a low byte of 1 becomes the character '1', while 'T' stays
// 'T'. Only the low byte is the character; TestMark takes the kind of test from the byte above it.
int MarkCharacter(int mark) {
  int c = mark & 0xFF;
  return c < 10 ? '0' + c : c;
}

// Without kFilterNotEmpty an empty field matches only an empty filter date, and an empty filter
// date matches only an empty field. With it an empty field is rejected, and an empty filter date
// lets every filled field through.
int TestDate(FilterItem& it, DbfField* f, DbfTable* ctx) {
  if (it.test.date) return it.test.date(&it, f, it.date, ctx) == 40 ? 40 : 45;
  if (!f) return 45;
  char fd[9];
  std::memcpy(fd, f4ptr(f), 8);
  fd[8] = 0;
  bool fieldEmpty = fd[0] == ' ', filterEmpty = it.date[0] == ' ' || it.date[0] == 0;
  if (it.flags & kFilterNotEmpty) {
    if (fieldEmpty) return 40;
  } else {
    if (fieldEmpty) return filterEmpty ? 45 : 40;
    if (filterEmpty) return 40;
  }
  if (filterEmpty) return 45;
  // The bound itself passes on both sides. Field 20240315 against filter 20240310 compares as 8:
  // rejected when the item is an upper bound, kept when it is a lower one.
  int cmp = CompareDbfDates(fd, it.date);
  if (it.flags & kFilterUpperBound) return cmp == 8 ? 40 : 45;
  return cmp == 4 ? 40 : 45;
}

int TestMark(FilterItem& it, DbfField* f, DbfTable* ctx) {
  // Unlike the other hooks, the result is passed on as it is, so a mark hook has to return exactly
  // 45 to keep a record.
  if (it.test.mark) return it.test.mark(f, ctx);
  if (!f) return 45;
  int c = MarkCharacter(it.mark);
  switch ((it.mark >> 8) & 0xFF) {
    case kMarkStarts: return static_cast<unsigned char>(f4ptr(f)[0]) == c ? 45 : 40;
    case kMarkNotStarts: return static_cast<unsigned char>(f4ptr(f)[0]) != c ? 45 : 40;
    case kMarkZero: return f4double(f) == 0 ? 45 : 40;
    case kMarkNotZero: return f4double(f) != 0 ? 45 : 40;
    default:
      ErrLogMessage(kLogError | kLogFormat, 15, " %i", it.mark);
      return 45;
  }
}

int TestText(FilterItem& it, DbfField* f, DbfTable* ctx) {
  if (it.test.text) return it.test.text(f, it.text, it.length, ctx) == 40 ? 40 : 45;
  if (!f || !it.text) return 45;
  // The comparison covers the full common width, padding included, so this is equality and not a
  // prefix search: "KOW" padded to 10 characters does not match "KOWALSKI", because a blank meets
  // the 'A'.
  int n = std::min<int>(it.length, static_cast<int>(f4len(f)));
  return FilterCompareStr(f4ptr(f), n, it.text) == 0 ? 45 : 40;
}

int TestChoice(FilterItem& it, DbfField* f, DbfTable* ctx) {
  if (it.test.choice) return it.test.choice(f, it.code, ctx) == 40 ? 40 : 45;
  if (!f) return 45;
  // A pick-list choice is one character in the field, compared with the low byte of the code; a
  // code-list value is decoded from the field by FldListCode and compared whole.
  if (it.type == kFilterChoice) return static_cast<unsigned char>(f4ptr(f)[0]) == (it.code & 0xFF) ? 45 : 40;
  return FldListCode(f) == it.code ? 45 : 40;
}

int TestNumber(FilterItem& it, DbfField* f, DbfTable* ctx) {
  if (it.test.number) return it.test.number(f, it.number, ctx) == 40 ? 40 : 45;
  if (!f) return 45;
  return f4long(f) == it.number ? 45 : 40;
}

}  // namespace

// ---- definition ----------------------------------------------------------------------

void ResetFiltersDefinition(FilterDefinition* header, FilterItem* buffer, int bytes) {
  // The old count and items are read before they are cleared, so the header must already be
  // initialised, and FreeFilters should have run on a header that was in use. The call only logs
  // here and frees nothing.
  if (header->count > 0 && header->items) ErrLogMessage(kLogError | kLogText, 3, " ResetFiltersDefinition");
  *header = FilterDefinition{};
  // A new set is switched off and keeps every record until the window stores at least one active
  // item.
  header->off = 1;
  header->secondWidth = 60;
  header->items = buffer;
  // The capacity is the number of whole items that fit in the caller's buffer, limited to what the
  // 16-bit field can hold. The buffer stays the caller's: FreeFilters releases the items' texts
  // but not the array.
  header->capacity = static_cast<int16_t>(std::min<int>(bytes / static_cast<int>(sizeof(FilterItem)), 32767));
  g_current = header;
}

// The arguments after flags depend on the type and are read without any check, so their order and
// exact types must match the switch below: none for a date, an int for a mark, a list pointer for
// the choices, a picture and a validator for a number. Null is returned without a current header,
// with a full buffer or for an unknown type.
FilterItem* DefineFilter(DbfField* source, const char* label, const char* description, int type, uint32_t flags,
                         ...) {
  FilterDefinition* h = g_current;
  if (!h || !h->items) return nullptr;
  if (h->count >= h->capacity) {
    ErrLogMessage(kLogError | kLogText, 68, " DefineFilter");
    return nullptr;
  }
  // The slot is taken before the type is checked. A refused type therefore leaves a zeroed item of
  // type 0 in the set, which the record test skips.
  FilterItem* it = &h->items[h->count++];
  std::memset(it, 0, sizeof *it);
  if (type <= 0 || type > 7) {
    ErrLogMessage(kLogError | kLogFormat, 4, " %i", type);
    return nullptr;
  }
  it->source = source;
  it->label = label;
  it->description = description;
  it->type = static_cast<uint8_t>(type);
  // A mark needs a menu row of its own: it is toggled by ItemAction on that row, and EditItems
  // makes no entry field for it, so as a continuation it could not be switched.
  if (type == kFilterMark) flags &= ~static_cast<uint32_t>(kFilterSameRow);
  it->flags = flags;
  // -1 means no fixed starting position: ChoiceCall then opens its list at the current working
  // choice.
  it->startPos = -1;
  // Eight blanks are the empty date; the ninth byte keeps the zero from the memset above and ends
  // the string.
  std::memset(it->date, ' ', 8);
  std::memset(it->workingDate, ' ', 8);
  va_list ap;
  va_start(ap, flags);
  switch (type) {
    case kFilterDate:
      it->valid = (flags & kFilterNotEmpty) ? test_daty_niepustej : test_daty;
      break;
    case kFilterMark:
      it->mark = va_arg(ap, int);
      break;
    case kFilterText:
    case kFilterTextLength: {
      if (type == kFilterTextLength) it->length = va_arg(ap, int);
      else it->length = NoField(*it) ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(source))
                                      : static_cast<int32_t>(f4len(source));
      // Texts take a second length, a key routine, its value and a validator, in this order, after
      // the length that kFilterTextLength adds in front. The value is read as a long, so a plain
      // int argument would not match.
      it->length2 = va_arg(ap, int);
      it->call = va_arg(ap, EntryKeyRoutine);
      it->callValue = va_arg(ap, long);
      it->valid = va_arg(ap, EntryValidRoutine);
      it->text = Buffer(it->length);
      it->workingText = Buffer(it->length);
      if (it->length2 > 0) {
        it->text2 = Buffer(it->length2);
        it->workingText2 = Buffer(it->length2);
      }
      break;
    }
    case kFilterChoice:
    case kFilterCodeList:
      it->list = va_arg(ap, const void*);
      // '0' stands for no choice in a pick list, whose choices start at '1'; code lists carry
      // their own codes and start from 0.
      it->code = type == kFilterChoice ? '0' : 0;
      break;
    case kFilterNumber:
      it->picture = va_arg(ap, const char*);
      it->valid = va_arg(ap, EntryValidRoutine);
      break;
  }
  va_end(ap);
  return it;
}

void FreeFilters(FilterDefinition* header) {
  if (!header) return;
  for (int i = 0; i < header->count && header->items; ++i) {
    FilterItem& it = header->items[i];
    free_mem(&it.text);
    free_mem(&it.workingText);
    free_mem(&it.text2);
    free_mem(&it.workingText2);
    std::memset(&it, 0, sizeof it);
  }
  *header = FilterDefinition{};
  // Cleared so that a later DefineFilter returns null and does not write through a released
  // header.
  if (g_current == header) g_current = nullptr;
}

// ---- the test ------------------------------------------------------------------------

int FilterFunctionEx(FilterDefinition* header, DbfTable* context) {
  // Active items must all pass, except that marks flagged kFilterOrMember form a group in which
  // one passing member is enough. With two such marks, one failing and one passing, members is 2
  // and kept is 1, so the record stays; with both failing, kept is 0 and it is rejected where the
  // group closes. A group with no active member restricts nothing.
  if (!header || header->off) return 45;
  int members = 0, kept = 0;
  for (int i = 0; i < header->count; ++i) {
    FilterItem& it = header->items[i];
    if (it.active && !(it.flags & (kFilterNotTested | kFilterFixed)) && it.type >= 1 && it.type <= 7) {
      DbfField* f = NoField(it) ? nullptr : it.source;
      // With a context table, EquField supplies the field to test for that table;
      // kFilterDirectSource keeps the item's own field.
      if (f && context && !(it.flags & kFilterDirectSource)) f = EquField(context, f);
      int result = 45;
      switch (it.type) {
        case kFilterDate: result = TestDate(it, f, context); break;
        case kFilterMark: result = TestMark(it, f, context); break;
        case kFilterText:
        case kFilterTextLength: result = TestText(it, f, context); break;
        case kFilterChoice:
        case kFilterCodeList: result = TestChoice(it, f, context); break;
        case kFilterNumber: result = TestNumber(it, f, context); break;
      }
      if (it.flags & kFilterOrMember) {
        // Only marks may fail inside a group. A failing member of another type rejects the record
        // at once, and a passing one satisfies the group by itself.
        if (it.type == kFilterMark) {
          ++members;
          if (result == 45) ++kept;
        } else if (result != 45) {
          return 40;
        } else {
          ++members;
          ++kept;
        }
      } else if (result != 45) {
        return 40;
      }
    }
    // Checked for inactive items too, so a group still ends when its closing item is switched off.
    // The last member must carry this flag, because the counters are judged nowhere else.
    if (it.flags & kFilterOrClose) {
      if (members > 0 && kept == 0) return 40;
      members = kept = 0;
    }
  }
  return 45;
}

int FilterFunction(FilterDefinition* header) { return FilterFunctionEx(header, nullptr); }

// Has the shape of a browse's filter hook, with the header's address as filterValue. Its results
// are 40 and 45, never negative, so it does not stop browse_dopisz, which gives up on a negative
// filter result.
int FilterRoutine(intptr_t header) { return FilterFunction(reinterpret_cast<FilterDefinition*>(header)); }

// ---- comparisons and flags -------------------------------------------------------------

int CompareDbfDates(const char* a, const char* b) {
  bool ab = !a || a[0] == ' ' || a[0] == 0, bb = !b || b[0] == ' ' || b[0] == 0;
  if (ab || bb) return (ab ? 1 : 0) | (bb ? 2 : 0);
  int c = std::memcmp(a, b, 8);
  return c < 0 ? 4 : c > 0 ? 8 : 0;
}

// Reads length bytes from both sides without looking for a terminator, so both must be at least
// that long.
int FilterCompareStr(const char* a, int length, const char* b) {
  for (int i = 0; i < length; ++i) {
    int x = EnvToUpper(static_cast<unsigned char>(a[i])), y = EnvToUpper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void ParamsOfFiget(FilterItem* item, uint32_t bits, int on) {
  if (!item) return;
  // Protected bits are dropped from the request, so they keep the value given at definition.
  bits &= ~static_cast<uint32_t>(kFilterProtectedBits);
  if (on) item->flags |= bits;
  else item->flags &= ~bits;
}

// The list of items must end with a null FilterItem pointer. A null item in the middle, such as a
// refused DefineFilter returns, ends it early.
void ParamsOfFigets_(uint32_t bits, int on, ...) {
  va_list ap;
  va_start(ap, on);
  while (FilterItem* it = va_arg(ap, FilterItem*)) ParamsOfFiget(it, bits, on);
  va_end(ap);
}

// ---- status text -----------------------------------------------------------------------

namespace {

std::string ChoiceText(const FilterItem& it, int code) {
  if (it.type == kFilterChoice) {
    const char* const* l = PickList(it);
    int n = l ? PickListCount(l) : 0;
    // The code is the character of the entry's index: '2' gives entry 2. Entry 0 is not a choice,
    // so '0' yields an empty text. The first two characters of an entry are left out of the
    // result, and three for a code list.
    int index = code - '0';
    if (!l || index < 1 || index > n) return {};
    const char* t = EnvFindString(l[index]);
    return std::strlen(t) > 2 ? t + 2 : "";
  }
  const CodeListEntry* l = CodeList(it);
  int index = l ? ListCodeIndex(l, code) : -1;
  if (index < 0) return {};
  const char* t = EnvFindString(l[index].text);
  return std::strlen(t) > 3 ? t + 3 : "";
}

}  // namespace

// Appends to text, which must be a terminated string with room for the description and the value.
// Inactive items and items without a description add nothing; a mark adds its description alone.
void AddFilterItemStatus(FilterItem* item, char* text) {
  if (!item || !text || !item->active || !item->description) return;
  std::string s = EnvFindString(item->description);
  switch (item->type) {
    case kFilterDate: {
      char d[9];
      std::memcpy(d, item->date, 8);
      d[8] = 0;
      s += (item->flags & kFilterShortDate) ? DateQStr(d) : FullDateQStr(d);
      break;
    }
    case kFilterText:
    case kFilterTextLength:
      if (item->text) s.append(item->text, static_cast<std::size_t>(item->length));
      break;
    case kFilterChoice:
    case kFilterCodeList: s += ChoiceText(*item, item->code); break;
    case kFilterNumber: s += LongQStr(item->number, 0); break;
    default: break;
  }
  std::strcat(text, s.c_str());
  // Texts are stored padded to their full length. The padding is cut after appending, so a blank
  // value also loses the blanks at the end of its description.
  if (item->type == kFilterText || item->type == kFilterTextLength) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
  }
}

// Meant for the open window: it changes the working copy, which becomes the stored second text
// when the set is saved. A null field leaves it blank.
void ShowFilterSecondText(FilterItem* item, DbfField* name) {
  if (!item || !item->workingText2) return;
  std::memset(item->workingText2, ' ', static_cast<std::size_t>(item->length2));
  if (!name) return;
  const int n = std::min(item->length2, static_cast<int32_t>(f4len(name)));
  std::memcpy(item->workingText2, f4ptr(name), static_cast<std::size_t>(n));
}

void MakeFilterStatusString(FilterDefinition* header, char* text) {
  if (!header || header->off) return;
  for (int i = 0; i < header->count; ++i) AddFilterItemStatus(&header->items[i], text);
}

int AskResetFilter(FilterDefinition* header) {
  if (!header) return 0;
  // A set that is already off is not asked about, and Esc keeps the filter. Resetting clears the
  // active flags but leaves the stored values, which the window then replaces with its
  // placeholders.
  if (!header->off && Pytanie(MSGID(50010)) != kKeyEsc) {
    header->off = 1;
    for (int i = 0; i < header->count; ++i) header->items[i].active = 0;
  }
  BrowseDispFilterState(!header->off);
  return 0;
}

// ---- the window ------------------------------------------------------------------------

namespace {

// The set whose window is open, null otherwise. ItemAction gets just a number from the menu and
// finds its items through this pointer.
FilterDefinition* g_window = nullptr;
// The first row of the items the window shows: a set of more rows than the
// window has scrolls with the menu of labels.
int g_rowOffset = 0;

bool Visible(const FilterItem& it) { return !(it.flags & kFilterHidden); }
bool Continuation(const FilterItem& it) { return (it.flags & kFilterSameRow) != 0; }
bool TextType(const FilterItem& it) { return it.type == kFilterText || it.type == kFilterTextLength; }
bool SecondOwnRow(const FilterItem& it) {
  return TextType(it) && it.length2 > 0 && !(it.flags & (kFilterSecondSameRow | kFilterSecondHidden));
}

// Loads the working copies from the stored values, then overwrites them with placeholders when the
// item is inactive. workingActive must therefore be set before the call.
void ResetWorking(FilterItem& it) {
  std::memcpy(it.workingDate, it.date, 9);
  if (it.text) std::memcpy(it.workingText, it.text, static_cast<std::size_t>(it.length) + 1);
  if (it.text2) std::memcpy(it.workingText2, it.text2, static_cast<std::size_t>(it.length2) + 1);
  it.workingCode = it.code;
  it.workingNumber = it.number;
  if (!it.workingActive) {
    std::memset(it.workingDate, ' ', 8);
    it.workingDate[0] = '?';
    if (it.workingText) {
      std::memset(it.workingText, ' ', static_cast<std::size_t>(it.length));
      if (it.length > 0) it.workingText[0] = '?';
    }
    if (it.workingText2) std::memset(it.workingText2, ' ', static_cast<std::size_t>(it.length2));
    if (it.type == kFilterChoice) it.workingCode = '0';
    if (it.type == kFilterCodeList) {
      const CodeListEntry* l = CodeList(it);
      it.workingCode = l && l[0].text ? l[0].code : 0;
    }
    it.workingNumber = 0;
  }
}

// The width pads the shown value and places the next item on the same row. For lists it is the
// length of the first entry, so that entry should be as wide as the values shown.
int ValueWidth(const FilterItem& it) {
  switch (it.type) {
    case kFilterDate: return 8;
    case kFilterText:
    case kFilterTextLength: return it.length;
    case kFilterChoice: {
      const char* const* l = PickList(it);
      return l && l[0] ? static_cast<int>(std::strlen(EnvFindString(l[0]))) : 1;
    }
    case kFilterCodeList: {
      const CodeListEntry* l = CodeList(it);
      return l && l[0].text ? static_cast<int>(std::strlen(EnvFindString(l[0].text))) : 1;
    }
    case kFilterNumber: return it.picture ? static_cast<int>(std::strlen(it.picture)) : 10;
    default: return 1;
  }
}

// The values stand in the "FILTRY" window, right of the menu of labels
// (which is only as wide as the labels): they are written and read there.
struct InFiltersWindow {
  // Selects the window for the life of the object and goes back to the previous one on every way
  // out. -1 marks that nothing was selected and nothing is to be restored.
  explicit InFiltersWindow(const FilterDefinition* h) : previous(h && h->window >= 0 ? w4select(h->window) : -1) {}
  ~InFiltersWindow() {
    if (previous >= 0) w4select(previous);
  }
  int previous;
};

// The row of the window an item's row stands at while the window scrolls.
int ShownRow(int row) { return row - g_rowOffset; }

// Writes on a row of the window, nothing on rows scrolled out of it.
void Put(const FilterDefinition* h, int row, int col, const char* text, int length, int attr) {
  WindowRecord* w = h && h->window >= 0 ? w4record(h->window) : nullptr;
  int r = ShownRow(row);
  if (r < 0 || (w && r >= w->height)) return;
  w4num_att(r, col, text, length, attr);
}

// Blanks the values of the window's rows before the menu draws a page.
void ClearValues(FilterDefinition* h) {
  WindowRecord* w = h && h->window >= 0 ? w4record(h->window) : nullptr;
  if (!w) return;
  InFiltersWindow in(h);
  // The blanking starts at the leftmost value column; continuing items stand to the right of the
  // item that opens their row and need no look.
  int col = w->width;
  for (int i = 0; i < h->count; ++i)
    if (Visible(h->items[i]) && !Continuation(h->items[i])) col = std::min<int>(col, h->items[i].col);
  if (col >= w->width) return;
  std::string blanks(static_cast<std::size_t>(w->width - col), ' ');
  for (int r = 0; r < w->height; ++r) w4num_att(r, col, blanks.c_str(), static_cast<int>(blanks.size()), w->attr);
}

void ShowValue(FilterDefinition* h, FilterItem& it) {
  constexpr int attr = 143;
  InFiltersWindow in(h);
  int width = ValueWidth(it);
  std::string v;
  bool cont = Continuation(it);
  if (cont && it.workingActive && it.label) {
    std::string d = it.description ? EnvFindString(it.description) : "";
    // The description is written so that it ends where the value begins. The gap left for it is as
    // wide as the item's label, so a longer description would cover the end of the value before
    // it.
    Put(h, it.row, it.col - static_cast<int>(d.size()), d.c_str(), static_cast<int>(d.size()), attr);
  }
  switch (it.type) {
    case kFilterDate: {
      char d[9];
      std::memcpy(d, it.workingDate, 8);
      d[8] = 0;
      v = it.workingActive ? DateQStr(d) : std::string(d);
      break;
    }
    case kFilterMark: v = it.workingActive ? std::string(1, static_cast<char>(157)) : "?"; break;
    case kFilterText:
    case kFilterTextLength:
      v.assign(it.workingText, static_cast<std::size_t>(it.length));
      // A second text is cut to secondWidth and goes behind the first or on the row below;
      // OpenFiltersWindow reserves that extra row through SecondOwnRow.
      if (it.workingText2 && !(it.flags & kFilterSecondHidden)) {
        std::string second(it.workingText2, static_cast<std::size_t>(std::min<int>(it.length2, h->secondWidth)));
        if (it.flags & kFilterSecondSameRow) v += " " + second;
        else Put(h, it.row + 1, it.col, second.c_str(), static_cast<int>(second.size()), attr);
      }
      break;
    case kFilterChoice:
    case kFilterCodeList:
      v = it.workingActive ? ChoiceText(it, it.workingCode) : (cont ? "" : "?");
      break;
    case kFilterNumber:
      if (it.workingActive) {
        char b[24];
        // The width is capped at 20 to fit the buffer, and the terminator is set by hand at that
        // width.
        c4ltoa(it.workingNumber, b, std::min(width, 20));
        b[std::min(width, 20)] = 0;
        v = b;
      } else {
        v = cont ? "" : "?";
      }
      break;
  }
  // Padding to the full width wipes what a longer earlier value left on the screen.
  if (static_cast<int>(v.size()) < width) v.append(static_cast<std::size_t>(width) - v.size(), ' ');
  Put(h, it.row, it.col, v.c_str(), static_cast<int>(v.size()), attr);
}

// The values of an item and of the items continuing its row.
void ShowItemValues(FilterDefinition* h, int parameter) {
  if (parameter < 0 || parameter >= h->count) return;
  for (int i = parameter; i < h->count; ++i) {
    FilterItem& it = h->items[i];
    if (i > parameter && !Continuation(it)) break;
    if (Visible(it)) ShowValue(h, it);
  }
}

// The menu's display routine: the row the menu drew the item's label at
// tells how far the window has scrolled.
void Display(void* user, int parameter, int row) {
  auto* h = static_cast<FilterDefinition*>(user);
  if (!h) return;
  if (parameter == -1000) {
    ClearValues(h);
    return;
  }
  if (parameter < 0 || parameter >= h->count) return;
  // An item of row 12 drawn at row 9 gives an offset of 3, and ShownRow then maps the rows of all
  // items to the window.
  g_rowOffset = h->items[parameter].row - row;
  ShowItemValues(h, parameter);
}

// The item's address travels as the long value given to g4call. The choice is kept in workingCode;
// the entry buffer gets a single character of it, so a larger code survives only in the item.
// Cancelling the list leaves both unchanged.
int ChoiceCall(EntryField* field, char* buffer, long value) {
  auto* it = reinterpret_cast<FilterItem*>(value);
  if (!it) return 0;
  if (it->type == kFilterCodeList) {
    int start = it->startPos >= 0 ? it->startPos : it->workingCode;
    int code = OpenSelectionList(CodeList(*it), start, ShownRow(it->row), it->col);
    if (code < 0) return kKeyEsc;
    it->workingCode = code;
    buffer[0] = static_cast<char>(code);
  } else {
    int start = it->startPos >= 0 ? it->startPos : it->workingCode - '0';
    int n = get_menu_function(" WYBIERZ ", PickList(*it), start, ShownRow(it->row), it->col);
    if (n < 0) return kKeyEsc;
    it->workingCode = '0' + n;
    buffer[0] = static_cast<char>(it->workingCode);
  }
  (void)field;
  return kKeyEnter;
}

void EditItems(FilterDefinition* h, int index) {
  InFiltersWindow in(h);
  // The item and those continuing its row are edited together, in one g4read.
  int last = index;
  while (last + 1 < h->count && Continuation(h->items[last + 1])) ++last;
  // Declared outside the loop because the entry fields use these buffers until g4read has
  // finished.
  char codeBuffers[64][2];
  for (int i = index; i <= last; ++i) {
    FilterItem& it = h->items[i];
    if (!Visible(it) || (it.flags & kFilterFixed)) continue;
    EntryField* f = nullptr;
    switch (it.type) {
      case kFilterDate:
        // An inactive item holds the '?' placeholder, which must not be offered for editing: a
        // date gets a starting value that depends on which bound it is, a text is blanked.
        if (!it.workingActive) set_dzien_filter(0, it.workingDate, !(it.flags & kFilterUpperBound));
        f = g4date(ShownRow(it.row), it.col, it.workingDate);
        g4picture("DD-MM/YY");
        break;
      case kFilterText:
      case kFilterTextLength:
        if (!it.workingActive) std::memset(it.workingText, ' ', static_cast<std::size_t>(it.length));
        f = g4(ShownRow(it.row), it.col, it.workingText);
        g4width(it.length, it.length);
        break;
      case kFilterChoice:
      case kFilterCodeList: {
        char* b = codeBuffers[(i - index) & 63];
        b[0] = static_cast<char>(it.workingCode);
        b[1] = 0;
        f = g4(ShownRow(it.row), it.col, b);
        g4width(1, 1);
        g4call(ChoiceCall, reinterpret_cast<long>(&it));
        break;
      }
      case kFilterNumber:
        f = g4long(ShownRow(it.row), it.col, &it.workingNumber);
        break;
      default:
        break;
    }
    if (!f) continue;
    g4attribute(143);
    // Choices keep ChoiceCall as their routine; an item's own routine would replace the list.
    if (it.call && it.type != kFilterChoice && it.type != kFilterCodeList) g4call(it.call, it.callValue);
    if (it.flags & kFilterUpper) g4upper();
    if (it.picture) g4picture(it.picture);
    if (it.valid) g4valid(it.valid);
  }
  int key = g4read();
  for (int i = index; i <= last; ++i) {
    FilterItem& it = h->items[i];
    if (!Visible(it) || (it.flags & kFilterFixed) || it.type == kFilterMark) continue;
    // Enter switches on every item edited in the row. Any other key switches them off and puts the
    // placeholders back, even when they were active before, which is how a single condition is
    // removed.
    it.workingActive = key == kKeyEnter ? 1 : 0;
    if (!it.workingActive) ResetWorking(it);
  }
}

int ItemAction(int parameter) {
  FilterDefinition* h = g_window;
  if (!h) return 0;
  // The save entry carries -1. The loop copies working values to stored ones for every item,
  // inactive ones included, and the set is on when at least one item is active.
  if (parameter == -1) {
    for (int i = 0; i < h->count; ++i) {
      FilterItem& it = h->items[i];
      it.active = it.workingActive;
      std::memcpy(it.date, it.workingDate, 9);
      if (it.text) std::memcpy(it.text, it.workingText, static_cast<std::size_t>(it.length) + 1);
      if (it.text2) std::memcpy(it.text2, it.workingText2, static_cast<std::size_t>(it.length2) + 1);
      it.code = it.workingCode;
      it.number = it.workingNumber;
    }
    h->stored = 1;
    bool any = false;
    for (int i = 0; i < h->count; ++i) any = any || h->items[i].active;
    h->off = any ? 0 : 1;
    return -2;
  }
  if (parameter < 0 || parameter >= h->count) return 0;
  FilterItem& it = h->items[parameter];
  h->current = &it;
  // A choose hook that returns 0 replaces the standard editing, and the values are not redrawn
  // here.
  if (it.choose && it.choose(&it) == 0) return 0;
  if (it.type == kFilterMark) {
    it.workingActive = !it.workingActive;
  } else {
    EditItems(h, parameter);
  }
  ShowItemValues(h, parameter);
  return 0;
}

}  // namespace

int OpenFiltersWindow(FilterDefinition* h) {
  if (!h || h->count == 0) return 0;
  h->stored = 0;
  for (int i = 0; i < h->count; ++i) {
    FilterItem& it = h->items[i];
    it.workingActive = it.active;
    // The forced states apply to the working copy on each opening and come before ResetWorking,
    // which picks values or placeholders by that flag. With both flags set, off wins.
    if (it.flags & kFilterForceOn) it.workingActive = 1;
    if (it.flags & kFilterForceOff) it.workingActive = 0;
    ResetWorking(it);
  }
  int rows = 0;
  for (int i = 0; i < h->count; ++i) {
    const FilterItem& it = h->items[i];
    if (!Visible(it) || Continuation(it)) continue;
    // Counts two rows for a second text of its own and for the last item. Three plain items take 1
    // + 1 + 2 = 4 rows. The layout loop below uses the same condition and must change together
    // with this one.
    rows += (SecondOwnRow(it) || i == h->count - 1) ? 2 : 1;
  }
  rows = std::min(rows, 25);
  int remembered = Desktop.currentWindow;
  Environment* env = EnvCurrent();
  // Remembered because the key routine is cleared while this menu runs, so that the caller's
  // routine does not act on its keys; it is put back after the menu ends.
  MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
  g_rowOffset = 0;
  int window = OpenFiltryWindow(25 - rows);
  h->window = window;
  int menu = DefineFiltryMenu(h->items[0].label);
  h->secondWidth = 60;
  int row = 0;
  FilterItem* previous = nullptr;
  for (int i = 0; i < h->count; ++i) {
    FilterItem& it = h->items[i];
    if (!Visible(it)) continue;
    const char* label = it.label ? EnvFindString(it.label) : "";
    int len = static_cast<int>(std::strlen(label));
    // A continuing item with no visible item before it opens a row of its own.
    if (Continuation(it) && previous) {
      it.row = previous->row;
      // With the previous value at column 12, 8 wide, and a label of 4 characters, this value
      // stands at column 24.
      it.col = static_cast<int16_t>(previous->col + ValueWidth(*previous) + len);
    } else {
      bool two = SecondOwnRow(it) || i == h->count - 1;
      n4item_menu(label, row, 1, i, ItemAction, two ? 1 : 0);
      it.row = static_cast<int16_t>(row);
      it.col = static_cast<int16_t>(len + 2);
      h->valueCol = it.col;
      row += two ? 2 : 1;
    }
    previous = &it;
  }
  n4item_menu("Zapamiętaj"_cp, row, 1, -1, ItemAction, 0x80 | 1);
  add_help_line();
  set_fun_help("F2", "Zapamiętaj"_cp, 1);
  n4char_routine(nullptr);
  g_window = h;
  n4activate(menu, 0, Display, h, 1);
  g_window = nullptr;
  n4char_routine(savedKeys);
  remove_help_line();
  if (menu >= 0) w4close(menu);
  // Hidden first: it puts back what it covered (closing alone leaves its
  // frame and values over the browse's panel).
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  h->window = 0;
  w4select(remembered);
  // Ends the definition phase: DefineFilter adds nothing more until ResetFiltersDefinition makes a
  // header current again.
  g_current = nullptr;
  // Runs however the window was left; without saving, off still has its earlier value and the same
  // state is shown again.
  BrowseDispFilterState(!h->off);
  return 0;
}
