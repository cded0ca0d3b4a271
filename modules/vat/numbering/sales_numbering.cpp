// The number of a sales document (see sales_numbering.h).
#include "modules/vat/numbering/sales_numbering.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

SalesEntryState SalesEntry;

namespace {

// Messages of the module's own table (class 3) and of the main program's
// common table (class 2) and of the environment (class 1).
enum : unsigned {
  kMsgFreeNumberExists = 179,    // "Wprowadzony numer: %s już istnieje !"
  kMsgShouldHaveNumber = 194,    // "Ten dokument powinien mieć numer:"
  kMsgCorrectNumber = 195,       // "Czy skorygować numer?"
  kMsgNewNumber = 196,           // "Czy nowy numer dokumentu ?"
  kMsgNumberExists = 20155,      // "Podany numer już istnieje!"
  kMsgFillNumber = 20186,        // "Wypełnij numer dokumentu."
  kMsgYearDiffers = 50132,       // "Rok różny od rozrachunkowego!"
};

// Tags of the sales table (1-based numbers 6 and 8).
enum { kNumberTag = 5, kFreeNumberTag = 7 };
enum { kFreeNumberWidth = 40 };

// The sales table the helpers number in: the register's, or another
// year's chosen for a copy into that year.
TableBinding* g_numbering = &SalesBinding;

DbfTable* Sales() { return g_numbering->table; }
DbfField* SalesField(const char* name) { return BoundField(g_numbering, name); }

// Selects a tag of the sales table for the life of the object and puts the
// earlier one back.
class TagChoice {
 public:
  explicit TagChoice(DbfTag* tag) : table_(Sales()), previous_(table_ ? d4tag_selected(table_) : nullptr) {
    if (table_) d4tag_select(table_, tag);
  }
  ~TagChoice() {
    if (table_) d4tag_select(table_, previous_);
  }
  TagChoice(const TagChoice&) = delete;
  TagChoice& operator=(const TagChoice&) = delete;

 private:
  DbfTable* table_;
  DbfTag* previous_;
};

// The text padded with blanks (or cut) to `width`, in upper case.
std::string UpperPadded(const char* text, int width) {
  std::string s(text ? text : "");
  if (s.size() > static_cast<std::size_t>(width)) s.resize(static_cast<std::size_t>(width));
  s.resize(static_cast<std::size_t>(width), ' ');
  return QuickStr(s.c_str(), width, kQsUpper);
}

// The numbering tag's key of the entry's kind, prefix and suffix and the
// given number text (5 characters).
std::string NumberKey(const std::string& number) {
  char kind[8];
  std::snprintf(kind, sizeof kind, "%2i", static_cast<int>(SalesEntry.kind));
  return std::string(kind, 2) + UpperPadded(SalesEntry.number.prefix, kNumberPrefixWidth) +
         UpperPadded(SalesEntry.number.suffix, kNumberSuffixWidth) + number;
}

// The number window: its handle while it is open, and its redisplay.
int g_numberWindow = -1;
void RedisplayNumberWindow() {
  if (g_numberWindow >= 0) EntryDisplayWindow(g_numberWindow);
}

// Takes the typed prefix (suffix) over from the field's edit buffer: upper
// case, the prefix right-aligned; the buffer shows what was taken over.
void TakePrefix(char* buffer) {
  std::string typed = UpperPadded(buffer, kNumberPrefixWidth);
  MakeDocumentNumber(&SalesEntry.number, typed.c_str(), SalesEntry.number.number, SalesEntry.number.suffix);
  RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  std::memcpy(buffer, SalesEntry.number.prefix, kNumberPrefixWidth);
}
void TakeSuffix(char* buffer) {
  std::string typed = UpperPadded(buffer, kNumberSuffixWidth);
  MakeDocumentNumber(&SalesEntry.number, SalesEntry.number.prefix, SalesEntry.number.number, typed.c_str());
  std::memcpy(buffer, SalesEntry.number.suffix, kNumberSuffixWidth);
}
void TakeNumber(const char* buffer) { SalesEntry.number.number = static_cast<int32_t>(std::atol(buffer)); }

bool IsEnterLike(int key) { return key == kKeyEnter || key == kKeyDown || key == kKeyCtrlDown; }

// The checks of F2 (and, in the structured window, of leaving the number):
// the key to pass on, Home to stay in the field, Esc on a table error.
int CheckBeforeAccept(int key, bool withFreeCheck) {
  if (RequireDocumentNumber() != 0) return kKeyHome;
  if (!withFreeCheck) return key;
  int free = CheckSalesNumberFree();
  if (free < 0) return kKeyEsc;
  return free == 1 ? kKeyHome : key;
}

bool OutsideWorkingYear(const char* date) {
  return date && !BufferIsEmpty(date, 8) && c4atoi(date, 4) != MainOptions.workingYear;
}

// ---- the windows -----------------------------------------------------------------------------

int StructuredWindow(int askDate, const char* title = nullptr) {
  for (;;) {
    int window = DefineWprowadzWindow(12, 17, askDate ? 5 : 3, 46, title, nullptr, 0);
    w4activate(window);
    g_numberWindow = window;
    w4(1, 0, "Podaj numer dokumentu:      /     /");
    DefineNumberFields(1, 24, PrefixFieldKeys);
    if (askDate) {
      w4(2, 0, "Podaj datę wystawienia:"_cp);
      g4date(2, 24, SalesEntry.issueDate);
      g4picture("DD-MM/YY");
      g4valid(IssueDateInYearCheck);
    }
    int key = g4read();
    g_numberWindow = -1;
    // Hidden first: closing alone leaves its image over the browse.
    w4deactivate(window);
    w4close(window);
    if (key != kKeyEnter && key != kKeyF2) return -1;
    // Accepted only under the lock of the whole table, with the number free
    // under it; the lock stays for the caller.
    if (set_lock(Sales(), -1) != 0) continue;
    int free = CheckSalesNumberFree();
    if (free == 0) return 0;
    d4unlock(Sales());
  }
}

int FreeTextWindow(int askDate, const char* title = nullptr) {
  SalesEntry.freeNumberMark = 'N';
  int window = DefineWprowadzWindow(12, 11, askDate ? 6 : 5, 57, title, nullptr, 0);
  w4activate(window);
  w4(2, 1, "Nr dokumentu:");
  g4(2, 15, SalesEntry.freeNumber);
  g4width(kFreeNumberWidth + 1, kFreeNumberWidth);
  g4valid(FreeNumberDuplicateCheck);
  if (askDate) {
    w4(3, 1, "Data wystawienia:");
    g4date(3, 21, SalesEntry.issueDate);
    g4valid(IssueDateYearWarning);
  }
  int key = g4read();
  w4deactivate(window);
  w4close(window);
  if (key != kKeyEnter && key != kKeyF2) return -1;
  return BufferIsEmpty(SalesEntry.freeNumber, kFreeNumberWidth) ? -1 : 0;
}

}  // namespace

TableBinding* SalesNumberingTable(TableBinding* binding) {
  TableBinding* previous = g_numbering;
  g_numbering = binding ? binding : &SalesBinding;
  return previous;
}

void RightAlignInField(char* text, int width) {
  if (!text || width <= 0) return;
  int used = 0;
  while (used < width && text[used]) ++used;
  int end = used;
  while (end > 0 && text[end - 1] == ' ') --end;
  int shift = width - end;
  std::memmove(text + shift, text, static_cast<std::size_t>(end));
  std::memset(text, ' ', static_cast<std::size_t>(shift));
  text[width] = '\0';
}

int ProposeNextSalesNumber(int redisplay) {
  DbfTable* t = Sales();
  // Another year's register that has no table yet holds no numbers.
  if (!t && g_numbering != &SalesBinding) {
    SalesEntry.number.number = 1;
    if (redisplay) RedisplayNumberWindow();
    return 0;
  }
  DbfField* tyv = SalesField("TYV");
  DbfField* pre = SalesField("PRE");
  DbfField* pos = SalesField("POS");
  DbfField* nrv = SalesField("NRV");
  if (!t || !tyv || !pre || !pos || !nrv || !g_numbering->tags[kNumberTag]) return -1;
  int32_t next = 1;
  {
    TagChoice tag(g_numbering->tags[kNumberTag]);
    // "aaaaa" sorts after every number: the seek lands past the numbers of
    // the kind, prefix and suffix, and the record before it has the highest.
    std::string key = NumberKey("aaaaa");
    int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size()));
    if (rc < 0) return -1;
    rc = rc == 3 ? d4bottom(t) : d4skip(t, -1);
    if (rc < 0) return -1;
    if (rc == 0) {
      std::string prefix = std::string(SalesEntry.number.prefix) + std::string(kNumberPrefixWidth, ' ');
      std::string suffix = std::string(SalesEntry.number.suffix) + std::string(kNumberSuffixWidth, ' ');
      if (f4int(tyv) == SalesEntry.kind && std::memcmp(f4ptr(pre), prefix.data(), kNumberPrefixWidth) == 0 &&
          std::memcmp(f4ptr(pos), suffix.data(), kNumberSuffixWidth) == 0)
        next = static_cast<int32_t>(f4long(nrv)) + 1;
    }
  }
  SalesEntry.number.number = next;
  if (redisplay) RedisplayNumberWindow();
  return 0;
}

int CheckSalesNumberFree() {
  DbfTable* t = Sales();
  if (!t && g_numbering != &SalesBinding) return 0;
  if (!t || !g_numbering->tags[kNumberTag]) return -1;
  char number[24];
  std::snprintf(number, sizeof number, "%5li", static_cast<long>(SalesEntry.number.number));
  std::string key = NumberKey(number);
  int rc;
  {
    TagChoice tag(g_numbering->tags[kNumberTag]);
    rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size()));
  }
  if (rc < 0) return -1;
  if (rc != 0) return 0;
  // The document being renumbered may keep its own number.
  if (SalesEntry.recordNo > 0 && d4recno(t) == SalesEntry.recordNo) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgNumberExists),
                FormatDocumentNumber(SalesEntry.number.prefix, SalesEntry.number.number, SalesEntry.number.suffix),
                nullptr);
  return 1;
}

int RequireDocumentNumber() {
  if (SalesEntry.number.number != 0) return 0;
  Uwaga(MSGID(kMsgFillNumber));
  return -1;
}

int AskDocumentNumberDate(int structured, int32_t recordNo, int askDate) {
  SalesEntry.recordNo = recordNo;
  if (!structured) return FreeTextWindow(askDate);
  MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(SalesEntry.kind, SalesEntry.registerKind), 0,
                     DefaultNumberSuffix(SalesEntry.kind, SalesEntry.registerKind));
  RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  if (RegisterOptions.autoNumberSales != 'N') return 0;
  if (ProposeNextSalesNumber(0) != 0) return -1;
  return StructuredWindow(askDate);
}

int AskChangedDocumentNumber(int structured, int32_t recordNo, int keep, const char* title) {
  SalesEntry.recordNo = recordNo;
  if (!structured) return FreeTextWindow(0, title);
  if (!keep) {
    MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(SalesEntry.kind, SalesEntry.registerKind), 0,
                       DefaultNumberSuffix(SalesEntry.kind, SalesEntry.registerKind));
    RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
    if (ProposeNextSalesNumber(0) != 0) return -1;
  }
  return StructuredWindow(0, title);
}

void DefineNumberFields(int row, int col, EntryKeyRoutine prefixKeys) {
  g4(row, col, SalesEntry.number.prefix);
  g4width(kNumberPrefixWidth, kNumberPrefixWidth);
  g4upper();
  g4call(prefixKeys, 1);
  g4int(row, col + kNumberPrefixWidth + 1, &SalesEntry.number.number);
  g4picture("99999");
  g4call(NumberFieldKeys, 1);
  g4(row, col + kNumberPrefixWidth + 7, SalesEntry.number.suffix);
  g4width(kNumberSuffixWidth, kNumberSuffixWidth);
  g4upper();
  g4call(SuffixFieldKeys, 1);
}

// ---- field routines --------------------------------------------------------------------------

int PrefixFieldKeys(EntryField*, char* buffer, long structured) {
  int key = g4char();
  if (IsEnterLike(key)) {
    TakePrefix(buffer);
    if (structured && ProposeNextSalesNumber(1) != 0) return kKeyEsc;
  } else if (key == kKeyF2) {
    TakePrefix(buffer);
    return CheckBeforeAccept(key, true);
  }
  return key;
}

int NumberFieldKeys(EntryField*, char* buffer, long structured) {
  int key = g4char();
  if (IsEnterLike(key)) {
    TakeNumber(buffer);
    return CheckBeforeAccept(key, structured != 0);
  }
  if (key == kKeyF2) {
    TakeNumber(buffer);
    return CheckBeforeAccept(key, true);
  }
  return key;
}

int SuffixFieldKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (!IsEnterLike(key) && key != kKeyF2) return key;
  TakeSuffix(buffer);
  int free = CheckSalesNumberFree();
  if (free < 0) return -1;
  if (RegisterOptions.proposeSalesNumber == 'T') {
    int32_t typed = SalesEntry.number.number;
    if (ProposeNextSalesNumber(0) != 0) return -1;
    int32_t proposed = SalesEntry.number.number;
    SalesEntry.number.number = typed;
    if (proposed != typed) {
      std::string number(
          FormatDocumentNumber(SalesEntry.number.prefix, proposed, SalesEntry.number.suffix));
      if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgShouldHaveNumber), number.c_str(),
                        MSGID(kMsgCorrectNumber), nullptr) != kKeyEsc) {
        SalesEntry.number.number = proposed;
        RedisplayNumberWindow();
        return key;
      }
    }
  }
  // A number already taken was said so: the cursor stays in the window.
  return free == 1 ? kKeyHome : key;
}

int IssueDateInYearCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  if (OutsideWorkingYear(static_cast<const char*>(field->data))) Alarm(MSGID(kMsgYearDiffers));
  return 0;
}

int IssueDateYearWarning(EntryField* field) {
  if (field && OutsideWorkingYear(static_cast<const char*>(field->data))) Uwaga(MSGID(kMsgYearDiffers));
  return 0;
}

int FreeNumberDuplicateCheck(EntryField* field) {
  char* text = field ? static_cast<char*>(field->data) : nullptr;
  DbfTable* t = Sales();
  if (!text || BufferIsEmpty(text, kFreeNumberWidth) || !t || !g_numbering->tags[kFreeNumberTag]) return 0;
  DbfField* tyv = SalesField("TYV");
  DbfField* osm = SalesField("OSM");
  DbfField* rec = SalesField("REC");
  if (!tyv || !osm || !rec) return 0;
  std::string typed = UpperPadded(text, kFreeNumberWidth);
  char kind[8];
  std::snprintf(kind, sizeof kind, "%2i", static_cast<int>(SalesEntry.kind));
  std::string key = std::string(kind, 2) + typed;
  int32_t position = d4recno(t);
  int verdict = 0;
  {
    TagChoice tag(g_numbering->tags[kFreeNumberTag]);
    for (int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size())); rc == 0 && verdict == 0;
         rc = d4skip(t, 1)) {
      // The equal numbers of the kind come together in the tag.
      std::string stored(f4ptr(osm), f4len(osm));
      if (f4int(tyv) != SalesEntry.kind || UpperPadded(stored.c_str(), kFreeNumberWidth) != typed) break;
      if (f4long(rec) == SalesEntry.recordNo) continue;
      std::string shown = Trim(std::string(text, kFreeNumberWidth));
      std::string buyer = FldQStr(SalesField("NA1"), kQsTrimRight);
      std::string nip = PrintfQStr("NIP: %s", FldQStr(SalesField("NIP"), kQsTrimRight));
      std::string date = PrintfQStr("data wystawienia: %s", FldDateQStr(SalesField("DAW")));
      int answer = MessageWindow(kMwQuestion | kMwYesEsc, PrintfQStr(MSGID(kMsgFreeNumberExists), shown.c_str()),
                                 buyer.c_str(), nip.c_str(), date.c_str(), MSGID(kMsgNewNumber), nullptr);
      if (answer == kKeyEsc) {
        // The number is given up: the field starts empty again.
        std::memset(text, ' ', kFreeNumberWidth);
        if (Desktop.editBuffer) std::memset(Desktop.editBuffer, ' ', kFreeNumberWidth);
        verdict = 1;
      } else if (answer == 'T' || answer == 't') {
        verdict = 1;
      } else {
        verdict = 2;
      }
    }
  }
  if (position > 0) d4go(t, position);
  return verdict == 1 ? 1 : 0;
}
