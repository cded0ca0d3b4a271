// The dictionary browses: accounts, event descriptions, countries and tax
// offices (see dictionaries.h).
#include "common/cards/dictionaries.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Each browse fills small tables of columns, entry fields, display fields and tabu columns for one
// table binding, then hands them to RunDictionary, which adds the table and its order and runs the
// list screen. The browses expect their table to be open already, whereas the country pick lists,
// the currency check and the tax office control open it themselves. Field accessors give the
// address of a slot in the binding, and a few file-level variables carry the counter field and the
// country filter into callbacks that have no parameter for them. Those variables are saved and put
// back around each run, so that one list may start another.
constexpr unsigned kMsgAccountsTitle = 20084;      // "Ewidencja kont"
constexpr unsigned kMsgCountriesTitle = 20085;     // "Ewidencja krajów"
constexpr unsigned kMsgDescriptionsTitle = 20086;  // "Ewidencja opisów zdarzeń"
constexpr unsigned kMsgTaxOfficesTitle = 20087;    // "Ewidencja urzędów skarbowych"
constexpr unsigned kMsgCodeMustBeDigits = 20108;   // "Kod musi być czterocyfrowy."
constexpr unsigned kMsgUnknownCurrency = 20128;    // "Niezdefiniowany kod waluty."
constexpr unsigned kMsgCodeExists = 20153;         // "Podany kod już istnieje!"
constexpr unsigned kMsgAccountExists = 20156;      // "Podany numer konta już istnieje!"
constexpr unsigned kMsgCountryExists = 20174;      // "Taki kraj już istnieje."
constexpr unsigned kMsgLettersOnly = 20177;        // "Tylko litery."
constexpr unsigned kMsgCurrencies = 20182;         // "Waluty"
constexpr unsigned kMsgFieldEmpty = 50140;         // "Pole nie może być puste."

// Text pages of the edit forms.
int AccountFormPage() { return 5201; }
int DescriptionFormPage() { return 5202; }
int CountryFormPage() { return 5203; }
int TaxOfficeFormPage() { return 5204; }

// Field handles in layout order.
DbfField** F(TableBinding& b, int i) { return &b.fields[i]; }
// Q5KONT: NAZ NUM PRZ KOS WYD POC KON REC INF
DbfField** AccNaz() { return F(AccountsBinding, 0); }
DbfField** AccNum() { return F(AccountsBinding, 1); }
DbfField** AccRec() { return F(AccountsBinding, 7); }
DbfField** AccInf() { return F(AccountsBinding, 8); }
// Q5OPIS: OP1 OP2 KOD INF
DbfField** DesOp1() { return F(EventDescriptionsBinding, 0); }
DbfField** DesOp2() { return F(EventDescriptionsBinding, 1); }
DbfField** DesKod() { return F(EventDescriptionsBinding, 2); }
DbfField** DesInf() { return F(EventDescriptionsBinding, 3); }
// Q5KRAJ: SUE KKR KRA KOD SYM VPO VO1 VO2 VSO INF
DbfField** CtySue() { return F(CountriesBinding, 0); }
DbfField** CtyKkr() { return F(CountriesBinding, 1); }
DbfField** CtyKra() { return F(CountriesBinding, 2); }
DbfField** CtyKod() { return F(CountriesBinding, 3); }
DbfField** CtyInf() { return F(CountriesBinding, 9); }
// Q5USKA: SKN NAZ ULI DOM KDP MIA BCP KNC KNV KOD UWA XML INF RE1
DbfField** TxoField(int i) { return F(TaxOfficesBinding, i); }
// Indexes into the binding's field array, so their order must follow the table layout: kSkn is 0,
// kKod is 9 and kInf is 12. A name put in the middle would shift all those after it.
enum { kSkn, kNaz, kUli, kDom, kKdp, kMia, kBcp, kKnc, kKnv, kKod, kUwa, kXml, kInf };


// Without a current browse the answer is false, so the validators then treat the entry as that of
// a new record.
bool Modifying() {
  BrowseDefinition* b = CurrentBrowse();
  return b && b->modifying;
}

// The key of a field's value as the (upper-case) tag holds it.
std::string UpperKey(const EntryField* field, int length) {
  std::string text = EntryText(field);
  // Pads or cuts the text to the tag's key width, since a shorter text would not be the whole key:
  // "ab" with a length of 4 is looked up as "AB" and two blanks.
  text.resize(static_cast<std::size_t>(length), ' ');
  return QuickStr(text.c_str(), length, kQsUpper);
}

// Not blank, and no other record holds the key under the tag.
int ValidUniqueNonEmpty(EntryField* field, DbfTable* table, DbfTag* tag, int length, unsigned message) {
  // The blank test comes first, so an empty entry is refused without any lookup. A non-zero result
  // means refused, here and in the validators built on this one.
  if (valid_empty_get(field) != 0) return 1;
  std::string key = UpperKey(field, length);
  return ValidUniqueTag(table, tag, key.c_str(), Modifying() ? 1 : 0, MSGID(message)) ? 1 : 0;
}

// A new record's number: the record count plus one, taken under the lock.
DbfField* g_counterField = nullptr;
int NumberNewRecord(int done) {
  if (done || !g_counterField) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !b->table) return 0;
  // With 12 records in the table the new one gets 13. This has to run before the append, because
  // afterwards the count would already include the new record.
  f4assign_long(g_counterField, d4reccount(b->table) + 1);
  return 0;
}

// The user's right 0 (the countries browse allows every action to it).
bool HasRightZero() {
  // Tests the top bit of the first rights byte. Without an environment or a rights table the right
  // counts as not given.
  Environment* env = EnvCurrent();
  return env && env->rightsTable && (env->rightsTable[0] & 0x80);
}

// Runs a browse with its hot-key form's care for the window and caret.
int AsHotKey(int (*browse)()) {
  // The window is noted before the browse and selected again after it, so the caller goes on
  // drawing where it was; the browse's own result is passed through.
  int window = w4select(-1);
  DesktopHideCaret();
  int result = browse();
  w4select(window);
  DesktopShowCaret();
  return result;
}

// One dictionary over its binding's table in the order of its tag
// (1-based), the entry area and the panel of `rows` rows; with a counter
// field a new record is numbered as it is appended.
int RunDictionary(TableBinding* binding, int tag, ListScreen list, DbfField** counter, int menu) {
  list.table = binding->table;
  // The tag number counts from 1 and the array from 0, so tag 2 means tags[1]. A binding without
  // an open table gives a null tag instead of reading the array.
  list.tag = binding->table ? binding->tags[tag - 1] : nullptr;
  list.beforeAppend = counter ? NumberNewRecord : nullptr;
  // A browse can be started by hot key from within another one. The outer browse's counter field
  // is therefore kept and put back, or its next new record would be numbered in the wrong table's
  // field.
  DbfField* previousCounter = g_counterField;
  g_counterField = counter ? *counter : nullptr;
  RunListScreen(list, menu);
  g_counterField = previousCounter;
  return 0;
}

}  // namespace

// ---- accounts -------------------------------------------------------------------------------

namespace {

int ValidNewAccountNumber(EntryField* field) {
  std::string text = EntryText(field);
  bool blank = true;
  // The entry's picture 999-9999 leaves a hyphen at index 3 even when nothing was typed, so a
  // hyphen there counts as blank. Anywhere else it counts as content.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && !(i == 3 && text[i] == '-')) blank = false;
  if (blank) {
    EnvWarning(MSGID(kMsgFieldEmpty));
    return 1;
  }
  // The key is brought to the full width of the number field, as the lookup under the tag needs;
  // no case change is made, since the picture is one of digits.
  text.resize(static_cast<std::size_t>((*AccNum())->length), ' ');
  return ValidUniqueTag(AccountsBinding.table, AccountsBinding.tags[0], text.c_str(), Modifying() ? 1 : 0,
                        MSGID(kMsgAccountExists))
             ? 1
             : 0;
}

// The numbers 6110, 6130 and 6140 are those of the Dopisz, Modyfikuj and Usuń entries in the menu
// of AccountsBrowse; keep the two places equal.
int AccountKeys(int key) { return hot_keys(key, 0, 6110, 0, 6130, 1, 6140, *AccInf()); }

}  // namespace

int AccountsBrowse() {
  ScrollColumn columns[3];
  // The Define calls name no array: they fill the one given to the last matching Reset call. Each
  // Reset must therefore come before its own Define calls. The arrays are locals, which is enough
  // because RunDictionary returns after the list screen has ended.
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(AccRec(), 0, "ident.");
  DefineScrollColumn(AccNum(), 0, "numer")->tag = &AccountsBinding.tags[0];
  DefineScrollColumn(AccNaz(), 0, "nazwa")->tag = &AccountsBinding.tags[2];
  EditCtrlDefinition edits[2];
  ResetEditCtrlDefinition(edits, sizeof edits);
  EditCtrlDefinition* number = DefineEditCtrl(0, 14, AccNum(), kEditField);
  number->picture = "999-9999";
  number->valid = ValidNewAccountNumber;
  DefineEditCtrl(1, 14, AccNaz(), kEditField)->valid = valid_empty_get;
  TextCtrlDefinition texts[2];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 14, AccNum(), 0);
  DefineTextCtrl(1, 14, AccNaz(), 0);
  TabuColumn tabu[3];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("ident.", nullptr, AccRec(), 0, 1);
  DefineTabuColumn("numer", nullptr, AccNum(), 0, 2);
  DefineTabuColumn("nazwa", nullptr, AccNaz(), 0, 3);
  int menu = BuildListMenu({{" Dopisz ", 6110, 'd', 0, browse_dopisz},
                        {" Modyfikuj ", 6130, 'm', 0, browse_modyfikuj},
                        {" Drukuj ", 6120, 'r', 0, browse_drukuj},
                        {" Usuń "_cp, 6140, 'u', 1, browse_skasuj}});
  // The identifier field is passed as the counter, so a new account is numbered by
  // NumberNewRecord. That is why the identifier is shown in the list but has no entry field in the
  // form.
  return RunDictionary(&AccountsBinding, 1,
                       {nullptr, nullptr, MSGID(kMsgAccountsTitle), columns, edits, texts, tabu, AccountFormPage, 2,
                        2, *AccInf(), AccountKeys, nullptr, nullptr, 0, nullptr},
                       AccRec(), menu);
}

int AccountsBrowseHotKey() { return AsHotKey(AccountsBrowse); }

// ---- event descriptions ------------------------------------------------------------------------

namespace {

int ValidNewDescriptionCode(EntryField* field) {
  // The lookup uses an upper-case key padded to the field's length, under the same tag that orders
  // the browse.
  return ValidUniqueNonEmpty(field, EventDescriptionsBinding.table, EventDescriptionsBinding.tags[1],
                             (*DesKod())->length, kMsgCodeExists);
}

int DescriptionKeys(int key) { return hot_keys(key, 0, 6310, 0, 6320, 1, 6330, *DesInf()); }

}  // namespace

int EventDescriptionsBrowse() {
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(DesKod(), 0, "kod")->tag = &EventDescriptionsBinding.tags[1];
  DefineScrollColumn(DesOp1(), 0, "opis")->tag = &EventDescriptionsBinding.tags[0];
  EditCtrlDefinition edits[3];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 7, DesKod(), kEditField | kEditUpper)->valid = ValidNewDescriptionCode;
  DefineEditCtrl(1, 7, DesOp1(), kEditField)->valid = valid_empty_get;
  DefineEditCtrl(2, 7, DesOp2(), kEditField);
  TextCtrlDefinition texts[3];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 7, DesKod(), 0);
  DefineTextCtrl(1, 7, DesOp1(), 0);
  DefineTextCtrl(2, 7, DesOp2(), 0);
  int menu = BuildListMenu({{" Dopisz ", 6310, 'd', 0, browse_dopisz},
                        {" Modyfikuj ", 6320, 'm', 0, browse_modyfikuj},
                        {" Usuń "_cp, 6330, 'u', 1, browse_skasuj}});
  // Order 2 stands for tags[1], the tag of the code column. No counter is passed, so nothing is
  // numbered on append and the user types the code.
  return RunDictionary(&EventDescriptionsBinding, 2,
                       {nullptr, nullptr, MSGID(kMsgDescriptionsTitle), columns, edits, texts, nullptr,
                        DescriptionFormPage, 3, 3, *DesInf(), DescriptionKeys, nullptr, nullptr, 0, nullptr},
                       nullptr, menu);
}

int EventDescriptionsBrowseHotKey() { return AsHotKey(EventDescriptionsBrowse); }

// ---- countries -------------------------------------------------------------------------------

namespace {

bool OnlyLetters(const std::string& text, bool blanksToo) {
  for (char c : text) {
    if (c == ' ' && blanksToo) continue;
    // Accepts the plain Latin letters A to Z in both cases; accented letters such as Ł fall
    // outside both ranges and are refused. An empty text passes, as there is nothing to refuse.
    if (c < 'A' || c > 'Z') {
      if (!(c >= 'a' && c <= 'z')) return false;
    }
  }
  return true;
}

int ValidCountryCodeLetters(EntryField* field) {
  // Blanks are let through because the text comes with the field's padding. A wholly blank code
  // passes as well, so this check does not make the code compulsory.
  if (!OnlyLetters(EntryText(field), true)) {
    EnvWarning(MSGID(kMsgLettersOnly));
    return 1;
  }
  return 0;
}

int ValidCurrencyLetters(EntryField* field) {
  // Trimming removes the padding, after which a blank is no longer allowed: "E R" is refused,
  // while an empty currency passes and marks a country without one.
  std::string text = Trim(EntryText(field));
  if (!OnlyLetters(text, false)) {
    EnvWarning(MSGID(kMsgLettersOnly));
    return 1;
  }
  return 0;
}

int ValidCountryName(EntryField* field) {
  // The key is compared in upper case although the entry keeps its case, so "Polska" and "POLSKA"
  // count as the same country.
  return ValidUniqueNonEmpty(field, CountriesBinding.table, CountriesBinding.tags[1], (*CtyKra())->length,
                             kMsgCountryExists);
}

// The EU mark: the screen font's check mark for 'T'.
void EuMarkCell(ScrollCell* cell) {
  char sue = cell->field ? f4ptr(cell->field)[0] : ' ';
  cell->type = 'C';
  cell->length = 3;
  const char marked[4] = {' ', static_cast<char>(kScreenMark), ' ', 0};
  // Both sources hold three characters and a terminator, so four bytes can be copied whichever is
  // chosen.
  std::memcpy(cell->text, sue == 'T' ? marked : "   ", 4);
}

int CountryKeys(int key) {
  if (HasRightZero()) return hot_keys(key, 0, -1, 0, -1, 1, -1, *CtyInf());
  return hot_keys(key, 27, 0, 27, 0, 27, 0, *CtyInf());
}

int NewCountry() {
  // A new card starts as a non-member. A blank mark would match neither the filters that ask for
  // 'T' nor those that ask for 'N'.
  f4assign(*CtySue(), "N");
  return 0;
}

}  // namespace

int CountryFilterByFlags(int flags) {
  char sue = *CtySue() ? f4ptr(*CtySue())[0] : ' ';
  bool hasCurrency = *CtyKod() && !FieldIsEmpty(*CtyKod());
  bool euro = *CtyKod() && std::memcmp(QuickStr(f4ptr(*CtyKod()), 3, kQsUpper), "EUR", 3) == 0;
  bool keep = true;
  // The higher bits choose the returned column and must be masked off first: flags 0x12 give
  // filter 2, the EU members, with the name returned.
  switch (flags & 0x0F) {
    case 1: keep = hasCurrency; break;
    case 2: keep = sue == 'T'; break;
    case 3: keep = sue == 'T' && hasCurrency; break;
    case 4: keep = sue == 'N'; break;
    case 5: keep = sue == 'N' && hasCurrency; break;
    // A member with a blank currency passes here too, since the test excludes EUR and does not ask
    // for a currency.
    case 6: keep = sue == 'T' && !euro; break;
    default: break;
  }
  return keep ? 45 : 40;
}

int RunCountryBrowse() {
  ScrollColumn columns[4];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(CtyKkr(), 0, "kod")->tag = &CountriesBinding.tags[0];
  DefineScrollColumn(CtySue(), 0, "UE ")->cell = EuMarkCell;
  DefineScrollColumn(CtyKra(), 0, "kraj")->tag = &CountriesBinding.tags[1];
  DefineScrollColumn(CtyKod(), 0, "waluta")->tag = &CountriesBinding.tags[2];
  EditCtrlDefinition edits[4];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 25, CtySue(), kEditField | kEditUpper)->call = wybierz_tak_nie;
  DefineEditCtrl(1, 25, CtyKkr(), kEditField | kEditUpper)->valid = ValidCountryCodeLetters;
  DefineEditCtrl(2, 25, CtyKra(), kEditField)->valid = ValidCountryName;
  DefineEditCtrl(3, 25, CtyKod(), kEditField | kEditUpper)->valid = ValidCurrencyLetters;
  TextCtrlDefinition texts[4];
  ResetTextCtrlDefinition(texts, sizeof texts);
  // Fields 0 to 3 of the layout are the EU mark, code, name and currency, the same order as the
  // entry fields above, so row i of the display matches row i of the form.
  for (int i = 0; i < 4; ++i) DefineTextCtrl(i, 25, F(CountriesBinding, i), 0);
  int menu = BuildListMenu({{" Modyfikuj ", 131, 'm', 0, browse_modyfikuj}});
  return RunDictionary(&CountriesBinding, 2,
                       {nullptr, nullptr, MSGID(kMsgCountriesTitle), columns, edits, texts, nullptr, CountryFormPage,
                        4, 4, *CtyInf(), CountryKeys, NewCountry, nullptr, 0, nullptr},
                       nullptr, menu);
}

int CountryBrowseHotKey() {
  DesktopHideCaret();
  int result = RunCountryBrowse();
  DesktopShowCaret();
  return result;
}

namespace {

int g_countryFlags = 0;
// The filter's own argument is ignored; the flags reach it through the variable that CountryList
// sets for the time of the list.
int CountryListFilter(intptr_t) { return CountryFilterByFlags(g_countryFlags); }

// The chosen column of the current country.
void CopyCountryChoice(int flags, char* out) {
  // The name wins when both return flags are set, and the currency is taken when neither is.
  DbfField* f = (flags & kCountryReturnName) ? *CtyKra() : (flags & kCountryReturnCode) ? *CtyKkr() : *CtyKod();
  // Field data carries no terminator, so it is copied by length and closed by hand. The padding
  // blanks are copied too, and `out` needs one byte more than the field's length.
  std::memcpy(out, f4ptr(f), static_cast<std::size_t>(f->length));
  out[f->length] = 0;
}

// The pick list over the open table.
int CountryList(int flags, const char* title, CodedAddRoutine add) {
  CodedFieldEntry columns[5];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "kod", CtyKkr(), &CountriesBinding.tags[0], 0, -1);
  DefinePoleKodowane(0, "kraj", CtyKra(), &CountriesBinding.tags[1], 1, -1);
  DefinePoleKodowane(0, "waluta", CtyKod(), &CountriesBinding.tags[2], 0, -1);
  // The former flags come back after the list, so an enclosing country list would keep its own
  // filter.
  int previous = g_countryFlags;
  g_countryFlags = flags;
  d4tag_select(CountriesBinding.table, CountriesBinding.tags[1]);
  int window = w4select(-1);
  int answer = pole_kodowane_fun(add, title, columns, CountryListFilter, 5, 0, CountriesBinding.table);
  w4select(window);
  g_countryFlags = previous;
  return answer;
}

// Clearing the pointer after the close lets other routines test it to learn whether the table is
// open. With no table open the call does nothing, so the failure paths can use it as well.
void CloseCountries() {
  if (CountriesBinding.table) d4close(CountriesBinding.table);
  CountriesBinding.table = nullptr;
}

}  // namespace

int CountryPickListStrict(int flags, char* out) {
  if (OpenCountriesTable(0) != 0 || !CountriesBinding.table) {
    CloseCountries();
    return -1;
  }
  int answer = CountryList(flags, "KRAJE", nullptr);
  int result = 1;
  if (answer == 0) {
    // The copy has to be made before the table is closed, because it reads the current record.
    if (out) CopyCountryChoice(flags, out);
    result = 0;
  }
  CloseCountries();
  return result;
}

int CountryPickList(int flags, char* out) {
  if (OpenCountriesTable(0) != 0 || !CountriesBinding.table) {
    CloseCountries();
    return 0;
  }
  int answer = CountryList(flags, MSGID(kMsgCurrencies), CountryBrowseHotKey);
  if (answer == kKeyEnter && out) CopyCountryChoice(flags, out);
  CloseCountries();
  return answer;
}

int CountryListKey(EntryField* field, char* buffer, long flags) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key == kKeyF4) {
    char chosen[32];
    if (CountryPickList(static_cast<int>(flags), chosen) == kKeyEnter) {
      // The room is the field's data length or, when that is not known, the length of the text now
      // in the buffer. A field of three characters gives room 3, and 4 is passed on to count the
      // terminator.
      int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
      BufCopy(buffer, room + 1, chosen);
      EntryShowEditBuffer();
    }
    // F4 has been dealt with here, whether or not a country was chosen, so the caller gets -1 and
    // not the key.
    key = -1;
  }
  if (WigetCtrlKey(key)) remove_fun_help("F4");
  return key;
}

int CountryListControl(WigetEvent* event, WigetDefinition* control, int32_t) {
  if (!event) return 0;
  if (event->code == 1) set_fun_help("F4", "Lista", 5);
  if (event->code == 2) remove_fun_help("F4");
  if (event->code == 8 && event->key == kKeyF4) {
    char chosen[32];
    // Without a control the flags are 0, which lists all countries, and the choice is dropped. F4
    // is reported as handled in either case.
    if (CountryPickList(control ? control->userValue : 0, chosen) == kKeyEnter && control)
      WigetSetString(control, chosen);
    return 1;
  }
  return 0;
}

namespace {
void OfficeNameIntoControl(WigetDefinition* control) {
  DbfField** slot = TxoField(kNaz);
  // The string is built from pointer and length because field data has no terminator.
  if (slot && *slot) WigetSetString(control, std::string(f4ptr(*slot), f4len(*slot)).c_str());
}
}  // namespace

namespace {
// The record of the office a control holds, by its name or its XML code as
// the control shows it; 0 when none is (the list opens at its top).
int32_t OfficeOfControl(DbfTable* offices, const WigetDefinition* control) {
  if (!control) return 0;
  std::string text = WigetStoredText(control);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  if (text.empty()) return 0;
  // The table may belong to a caller who had it open, so the order and the record are noted here
  // and put back after the search.
  DbfTag* saved = d4tag_selected(offices);
  const int32_t savedRecord = d4recno(offices);
  int32_t found = 0;
  const struct {
    DbfTag* tag;
    int field;
  } keys[] = {{TaxOfficesBinding.tags[3], kNaz}, {TaxOfficesBinding.tags[1], kXml}};
  // The name is tried before the XML code. A tag or field that is missing is passed over, leaving
  // the other one to decide.
  for (const auto& k : keys) {
    DbfField** slot = TxoField(k.field);
    if (!k.tag || !slot || !*slot) continue;
    d4tag_select(offices, k.tag);
    if (d4seek_n(offices, text.c_str(), static_cast<int>(text.size())) != 0) continue;
    std::string value(f4ptr(*slot), f4len(*slot));
    while (!value.empty() && value.back() == ' ') value.pop_back();
    // The seek uses just the length of the text and may stop at a longer value: "Office A" can
    // land on "Office AB". Comparing the whole value without its padding keeps such a partial hit
    // from being taken.
    if (value == text) {
      found = d4recno(offices);
      break;
    }
  }
  d4tag_select(offices, saved);
  // The earlier position may be no real record, such as the one past the end, so the table is
  // moved back only when the number lies between 1 and the record count.
  if (savedRecord >= 1 && savedRecord <= d4reccount(offices)) d4go(offices, savedRecord);
  return found;
}
}  // namespace

int TaxOfficeNameControl(WigetEvent* e, WigetDefinition* control, int32_t) {
  return TaxOfficeChoiceEvent(e, control, OfficeNameIntoControl);
}

int TaxOfficeChoiceEvent(WigetEvent* e, WigetDefinition* control, void (*chosen)(WigetDefinition* control)) {
  switch (e->code) {
    case 1:
      set_fun_help("F4", "Urząd"_cp, 4);
      return 0;
    case 2:
      remove_fun_help("F4");
      return 0;
    case 8:
      break;
    default:
      return 0;
  }
  if (e->key != kKeyF4) {
    // Turning an ordinary key into Home keeps typed characters out of the control, while control
    // keys go on unchanged.
    if (!WigetCtrlKey(e->key)) e->key = kKeyHome;
    return 0;
  }
  // Home is the outcome when the list is left without a choice or the table cannot be opened; a
  // choice replaces it with Enter further down.
  e->key = kKeyHome;
  // Remembers who opened the table: one that was open before stays open afterwards. If opening
  // fails the binding is cleared, which skips the list but still reaches the window's restoring.
  const bool opened = !TaxOfficesBinding.table;
  if (opened && OpenTaxOfficesTable(0) != 0) TaxOfficesBinding.table = nullptr;
  const int window = w4select(-1);
  if (DbfTable* offices = TaxOfficesBinding.table) {
    CodedFieldEntry columns[3];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "nazwa", TxoField(kNaz), &TaxOfficesBinding.tags[3], 1, -1);
    DefinePoleKodowane(0, "kod", TxoField(kXml), &TaxOfficesBinding.tags[1], 0, -1);
    const int32_t start = OfficeOfControl(offices, control);
    if (pole_kodowane_fun(nullptr, MSGID(kMsgTaxOfficesTitle), columns, nullptr, 5, 0, offices, start) == 0) {
      // The callback runs while the table is still open and stands on the chosen office, since it
      // reads its fields from there.
      if (chosen) chosen(control);
      e->key = kKeyEnter;
    }
  }
  if (opened && TaxOfficesBinding.table) {
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
  }
  w4select(window);
  return 0;
}

int ValidCurrencyCode(EntryField* field) {
  std::string text = Trim(EntryText(field));
  if (text.empty()) return -1;
  if (text.size() > 3) text.resize(3);
  std::string code = QuickStr(text.c_str(), -1, kQsUpper);
  // The home currency is accepted before the table is touched, so it passes even when the
  // countries cannot be opened. Longer texts were cut to three characters above.
  if (code == "PLN") return 0;
  if (OpenCountriesTable(0) != 0 || !CountriesBinding.table) {
    CloseCountries();
    return -1;
  }
  code.resize(3, ' ');
  d4tag_select(CountriesBinding.table, CountriesBinding.tags[2]);
  int status = d4seek_n(CountriesBinding.table, code.c_str(), 3);
  CloseCountries();
  // The status was kept before the table was closed. A negative one is a failed lookup and is
  // refused without a message; a positive one means the code was not found and brings the warning.
  if (status < 0) return -1;
  if (status != 0) {
    EnvWarning(MSGID(kMsgUnknownCurrency));
    return -1;
  }
  return 0;
}

// ---- tax offices -------------------------------------------------------------------------------

namespace {

int TaxOfficeKeys(int key) { return hot_keys(key, 0, 6410, 0, 6430, 27, 0, *TxoField(kInf)); }

}  // namespace

int TaxOfficeList() {
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(TxoField(kSkn), 0, "nazwa skrócona"_cp)->tag = &TaxOfficesBinding.tags[2];
  DefineScrollColumn(TxoField(kNaz), 0, "nazwa")->tag = &TaxOfficesBinding.tags[3];
  // One list drives both the display and the entry fields, which keeps their rows in step. The
  // first three, the XML code and the two names, are disabled for entry, so a change of this order
  // changes which fields can be edited.
  const int shown[] = {kXml, kNaz, kSkn, kUli, kDom, kKdp, kMia, kBcp, kKnc, kKnv, kUwa};
  TextCtrlDefinition texts[11];
  ResetTextCtrlDefinition(texts, sizeof texts);
  for (int i = 0; i < 11; ++i) DefineTextCtrl(i, 17, TxoField(shown[i]), 0);
  EditCtrlDefinition edits[11];
  ResetEditCtrlDefinition(edits, sizeof edits);
  for (int i = 0; i < 11; ++i) {
    EditCtrlDefinition* e = DefineEditCtrl(i, 17, TxoField(shown[i]), kEditField);
    if (i < 3) e->flags |= kEditDisabled;
    if (shown[i] == kKdp) e->picture = "99-999";
  }
  TabuColumn tabu[10];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("kod", nullptr, TxoField(kKod), 0, 1);
  DefineTabuColumn("nazwa", nullptr, TxoField(kSkn), 0, 2);
  DefineTabuColumn("kod", nullptr, TxoField(kKdp), 0, 3);
  DefineTabuColumn("miasto", nullptr, TxoField(kMia), 0, 4);
  DefineTabuColumn("ulica", nullptr, TxoField(kUli), 0, 5);
  DefineTabuColumn("nr domu", nullptr, TxoField(kDom), 0, 6);
  DefineTabuColumn("bank", nullptr, TxoField(kBcp), 0, 7);
  DefineTabuColumn("konto dla PIT", nullptr, TxoField(kKnc), 0, 8);
  DefineTabuColumn("konto dla VAT", nullptr, TxoField(kKnv), 0, 9);
  DefineTabuColumn("uwagi", nullptr, TxoField(kUwa), 0, 10);
  int menu = BuildListMenu({{" Modyfikuj ", 6430, 'm', 0, browse_modyfikuj}, {" Drukuj ", 6420, 'r', 0, browse_drukuj}});
  return RunDictionary(&TaxOfficesBinding, 3,
                       {nullptr, nullptr, MSGID(kMsgTaxOfficesTitle), columns, edits, texts, tabu, TaxOfficeFormPage,
                        11, 11, *TxoField(kInf), TaxOfficeKeys, nullptr, nullptr, 0, nullptr},
                       TxoField(kKod), menu);
}

int TaxOfficeListHotKey() { return AsHotKey(TaxOfficeList); }

int ValidTaxOfficeCode(EntryField* field) {
  std::string text = EntryText(field);
  if (Trim(text).empty()) {
    EnvWarning(MSGID(kMsgFieldEmpty));
    return -1;
  }
  bool digits = text.size() >= 4;
  for (std::size_t i = 0; i < text.size() && digits; ++i) {
    // The first four characters must be digits and the rest blank: "1234" followed by blanks
    // passes, "12 4" and "12345" do not. The cast is needed because isdigit is undefined for
    // negative char values.
    if (i < 4 && !std::isdigit(static_cast<unsigned char>(text[i]))) digits = false;
    if (i >= 4 && text[i] != ' ') digits = false;
  }
  if (!digits) {
    EnvWarning(MSGID(kMsgCodeMustBeDigits));
    return -1;
  }
  // The result of the lookup is not used, so a duplicate brings its message and the code still
  // passes. Without an open table the form of the code alone decides.
  if (TaxOfficesBinding.table && TaxOfficesBinding.tags[1])
    ValidUniqueTag(TaxOfficesBinding.table, TaxOfficesBinding.tags[1], text.substr(0, 4).c_str(), 1,
                   MSGID(kMsgCodeExists));
  return 0;
}
