// The PIT-2 statements of variant 9 (see pit2_register.h).
#include "modules/records/declarations/statements/pit2_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dialog_pages.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_card_frame.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Runs the list of PIT-2 statements with its filters, form, printing and the exchange of answers
// with the employee's card. Pit2List opens the tables, publishes its context through g_list for
// the callbacks, and takes everything down in the end. Adding picks an employee, fills a new
// record buffer from the card and edits it in the form; modifying edits the current row. Only an
// accepted form is written, then printed, and on consent copied back into the card. The card's
// answers thus become defaults of the next statement, so the two copying routines must stay mirror
// images of each other.
enum : unsigned { kMsgUpdateCard = 64 };
enum : int {
  kItemAdd = 5394, kItemModify = 5395, kItemFilters = 5396, kItemDelete = 5397, kItemPrint = 5398,
  kItemArchive = 5399,
};
constexpr int kKeyOff = 27;
// The two results a filter test gives for a row: shown in the list or passed over.
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kVariant = 9;
constexpr int kReliefYears = 4;
constexpr int kPersonWidth = 30;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfTable* Statements() { return Pit2Binding.table; }
DbfField* S(const char* name) { return BoundField(&Pit2Binding, name); }
// Gives the address of the bound field pointer. Controls are defined with this address and later
// found again by it, so it serves as their identity in ControlLong, ControlChar and Disable.
DbfField** SS(const char* name) { return BoundFieldSlot(&Pit2Binding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
// Null while the taxpayer table is closed; Text turns that into an empty string, so a new
// statement then gets an empty payer name.
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
int WorkingYear() { return EnvCurrent()->workingYear; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// A missing field reads as a space, which equals neither 'T' nor 'N'.
char Char(DbfField* f) { return f ? f4char(f) : ' '; }
bool Empty(DbfField* f) { return !f || FieldIsEmpty(f); }
void PutChar(const char* field, char c) { f4assign_char(S(field), c); }
void PutYesNo(const char* field, bool yes) { PutChar(field, yes ? 'T' : 'N'); }

// The stored value is one less than the number in the label: "2." stores 1 and is printed as box
// 10, "3." stores 2 and is printed as box 28. The value 0 also switches E11 and E12 off in the
// form.
const CodeListEntry kTaxation[] = {{"1. bez preferencji", 0},
                                   {"2. małżonków"_cp, 1},
                                   {"3. osób samotnie wychowujących dzieci"_cp, 2},
                                   {nullptr, 0}};

// The list that runs: its menu, columns, filters and form.
struct Pit2ListContext {
  int variant = kVariant;
  int menu = -1;
  ScrollColumn columns[6]{};
  FilterDefinition filters{};
  FilterItem filterItems[4]{};
  // Points into filterItems; null when the item could not be defined, and then PersonTest keeps
  // every row.
  FilterItem* person = nullptr;
  // Set only while the form is open, so that the change routines can reach its controls.
  WigetDefinition* controls = nullptr;
};
// The context of the innermost running list, null when none runs. It points to a local variable of
// Pit2List, which puts the previous value back before it returns.
Pit2ListContext* g_list = nullptr;

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

// ---- the filter --------------------------------------------------------------------------------

// The person item keeps the chosen employee's statements (its number holds
// his REK).
int PersonTest(DbfField* field, const char*, int, DbfTable*) {
  // With no list, person item or field to compare, the row is kept rather than hidden.
  if (!g_list || !g_list->person || !field) return kFilterKeep;
  // Compares the statement's KOP with the confirmed number, not with the name shown in the filter.
  return f4long(field) == g_list->person->number ? kFilterKeep : kFilterSkip;
}

// Choosing the item picks the employee; the chosen name is then shown for
// Enter to confirm.
int ChoosePerson(FilterItem* item) { return Pit2PersonFilterPick(item, item->workingText) == kKeyEnter ? 1 : 0; }

int Pit2Filter(intptr_t) { return g_list ? FilterFunction(&g_list->filters) : kFilterKeep; }

int Pit2FiltersAction(int) {
  if (!g_list) return 0;
  OpenFiltersWindow(&g_list->filters);
  // The list is redrawn from the record that is current once the filter window has closed.
  return Redraw(d4recno(Statements()));
}

int Pit2HotKeys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, 1, kItemDelete, S("INF")); }

// ---- the form ----------------------------------------------------------------------------------

constexpr int kAnswerCol = 70;

// The form's lines, page by page: a label and the field it shows.
enum class Entry { kNone, kShown, kText, kList, kSwitch, kShownSwitch, kPage };
// Members left out at the end of a row become null or 0, so a heading needs only its label. `list`
// stands before `changed`, which is why a switch with a change routine has to give nullptr for the
// list.
struct FormLine {
  int row, col;
  const char* label;
  Entry entry;
  const char* field;
  int fieldCol;
  const CodeListEntry* list;
  WigetRoutine changed;
};
// Rows count anew on each page, and a kPage entry separates two pages. The order of the entries is
// the order in which DefineForm defines the controls.
const FormLine kForm[] = {
    // Page 1: the employee, the payer, parts C and D.
    {1, 1, "1. NIP/PESEL", Entry::kShown, "NIP", 24},
    {2, 1, "2. Nazwisko", Entry::kShown, "NAZ", 24},
    {3, 1, "3. Pierwsze imię"_cp, Entry::kShown, "IM1", 24},
    {4, 1, "4. Data urodzenia", Entry::kShown, "DAU", 24},
    {5, 1, "5. Nazwa płatnika"_cp, Entry::kNone},
    {6, 1, nullptr, Entry::kShown, "NP1", 1},
    {7, 1, nullptr, Entry::kShown, "NP2", 1},
    {9, 1, "C. Pomniejszanie zaliczki o kwotę zmniejszającą podatek"_cp, Entry::kNone},
    {10, 1, "6. Zmniejszenie", Entry::kList, "C_1", 24, kEmployeeReductions},
    {11, 1, "7. Wycofuję oświadczenie z części C"_cp, Entry::kSwitch, "C_2", kAnswerCol},
    {13, 1, "D. Członek rolniczej spółdzielni produkcyjnej"_cp, Entry::kNone},
    {14, 1, "8. Zmniejszenie", Entry::kList, "D_1", 24, kEmployeeReductions},
    {15, 1, "9.1 Wycofuję oświadczenie z części D"_cp, Entry::kSwitch, "D_2", kAnswerCol},
    {16, 1, "9.2 Rezygnuję z pomniejszania zaliczki o 1/12 kwoty"_cp, Entry::kSwitch, "D_3", kAnswerCol},
    {0, 0, nullptr, Entry::kPage},
    // Page 2: parts E, F and G.
    {1, 1, "E. Preferencyjne opodatkowanie"_cp, Entry::kNone},
    {2, 1, "10. Zamiar opodatkowania", Entry::kList, "E_1", 30, kTaxation, Pit2FieldChanged},
    {3, 1, "    dochód do 120 000 zł, małżonek/dziecko bez dochodów łączonych"_cp, Entry::kSwitch, "E11", kAnswerCol,
     nullptr, Pit2E11Changed},
    {4, 1, "    dochód ponad 120 000 zł, łączone dochody nie przekroczą"_cp, Entry::kShownSwitch, "E12", kAnswerCol},
    {5, 1, "11. Wycofuję oświadczenie z części E"_cp, Entry::kSwitch, "E_2", kAnswerCol},
    {7, 1, "F. 12. Podwyższone koszty uzyskania przychodów"_cp, Entry::kSwitch, "F_1", kAnswerCol},
    {8, 1, "   13. Wycofuję oświadczenie z części F"_cp, Entry::kSwitch, "F_2", kAnswerCol},
    {10, 1, "G. 14. Zwolnienie dla powracających (pkt 152)"_cp, Entry::kSwitch, "G_1", kAnswerCol, nullptr,
     Pit2FieldChanged},
    {11, 1, "       stosowane od roku", Entry::kText, "G_2", 30},
    {11, 40, "do roku", Entry::kText, "G_3", 50},
    {12, 1, "       Zwolnienie dla rodzin 4+ (pkt 153)", Entry::kSwitch, "G_4", kAnswerCol},
    {13, 1, "       Zwolnienie dla pracujących seniorów (pkt 154)"_cp, Entry::kSwitch, "G_5", kAnswerCol},
    {14, 1, "   15. Wycofuję oświadczenie z części G"_cp, Entry::kSwitch, "G_6", kAnswerCol},
    {0, 0, nullptr, Entry::kPage},
    // Page 3: parts H, I, J and the date.
    {1, 1, "H. 16. Wniosek o niestosowanie ulgi dla młodych"_cp, Entry::kSwitch, "H_1", kAnswerCol},
    {2, 1, "       Wniosek o niestosowanie kosztów pracowniczych"_cp, Entry::kSwitch, "H_2", kAnswerCol},
    {3, 1, "   17. Wycofuję wniosek z poz. 16 co do ulgi"_cp, Entry::kSwitch, "H_3", kAnswerCol},
    {4, 1, "       Wycofuję wniosek z poz. 16 co do kosztów"_cp, Entry::kSwitch, "H_4", kAnswerCol},
    {6, 1, "I. 18. Wniosek o niestosowanie kosztów 50%"_cp, Entry::kSwitch, "I_1", kAnswerCol},
    {7, 1, "   19. Wycofuję wniosek z części I"_cp, Entry::kSwitch, "I_2", kAnswerCol},
    {9, 1, "J. 20. Wniosek o niepobieranie zaliczek"_cp, Entry::kSwitch, "J_1", kAnswerCol, nullptr,
     Pit2FieldChanged},
    {10, 1, "       w roku podatkowym", Entry::kText, "J_2", 30},
    {11, 1, "   21. Wycofuję wniosek z części J"_cp, Entry::kSwitch, "J_3", kAnswerCol},
    {13, 1, "22. Data wypełnienia"_cp, Entry::kText, "DAT", 30},
};

void DefineForm() {
  for (const FormLine& l : kForm) {
    if (l.entry == Entry::kPage) {
      // A page break carries neither label nor field, so the rest of the loop is skipped for it.
      DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
      continue;
    }
    if (l.label) DefineWigetEx(l.row, l.col, l.label, 0, kWigetLabel);
    WigetDefinition* c = nullptr;
    switch (l.entry) {
      case Entry::kShown: c = DefineWigetEx(l.row, l.fieldCol, SS(l.field), 0, kWigetField | kWigetReadOnly); break;
      case Entry::kText: c = DefineWigetEx(l.row, l.fieldCol, SS(l.field), 0, kWigetField); break;
      case Entry::kList:
        c = DefineWigetEx(l.row, l.fieldCol, SS(l.field), reinterpret_cast<intptr_t>(l.list), kWigetCodeField);
        // The code list travels in the integer argument of the definition, hence the cast.
        break;
      case Entry::kSwitch: c = DefineWigetEx(l.row, l.fieldCol, SS(l.field), 0, kWigetSwitchField); break;
      case Entry::kShownSwitch:
        c = DefineWigetEx(l.row, l.fieldCol, SS(l.field), 0, kWigetSwitchField | kWigetReadOnly);
        break;
      default: break;
    }
    // A kNone entry leaves `c` null, so a heading never gets a routine.
    if (c && l.changed) c->routine = l.changed;
  }
}

// While the form is open the control's value is what counts; the record buffer is read only when
// the table has no control for the field.
long ControlLong(WigetDefinition* table, const char* name) {
  WigetDefinition* c = WigetBySource(table, SS(name));
  return c ? WigetStoredLong(c) : f4long(S(name));
}
char ControlChar(WigetDefinition* table, const char* name) {
  WigetDefinition* c = WigetBySource(table, SS(name));
  return c ? static_cast<char>(WigetStoredLong(c)) : Char(S(name));
}

void Disable(WigetDefinition* table, bool on, const char* name) {
  StateOfWigetsBySrc_(kWsDisabled, on ? 1 : 0, table, SS(name), nullptr);
}

// The statement buffer left unstored: nothing of it reaches the table.
void Discard(int32_t record) {
  // Clearing the changed flag has to come before d4go: moving off a record marked as changed would
  // write it first.
  d4changed(Statements(), 0);
  // With no earlier record, as in an empty table, only the flag is cleared.
  if (record >= 1) d4go(Statements(), record);
}

// The form over the record buffer; true when F2 saved it.
bool EditPit2(Pit2ListContext* context, int modify) {
  // Room for 90 definitions. kForm asks for 70: 68 labels and fields and 2 page breaks. A longer
  // form must keep within this number or raise it.
  constexpr int kControls = 90;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  // Out of memory looks the same to the caller as a form given up, so the buffer is discarded.
  if (!controls) return false;
  ResetWigetsDefinition(controls, bytes, 1);
  DefineForm();
  // Must be set before the form runs, because the change routines find the controls through
  // g_list.
  context->controls = controls;
  // Sets the enabled and disabled fields from the starting values; later the change routines do it
  // again after an edit.
  Pit2FieldStates(controls);
  const std::string title = PrintfQStr("%s(%i)    nr %i", "PIT-2", context->variant, static_cast<int>(f4long(S("NRO"))));
  const int key = RunFormWindow(4, 0, 21, 78, title.c_str(), controls);
  // Cleared before the memory is released, so no routine can reach controls that are gone.
  context->controls = nullptr;
  FreeWigets(controls);
  free_mem(&controls);
  if (key != kDlgAccepted) return false;
  // INF is stamped in the buffer only after acceptance and before the caller writes the record, so
  // the stamp is stored with it.
  set_pass_inf(modify, S("INF"));
  return true;
}

// After a saved statement: its printout and, unless declined, the card.
void AfterSave() {
  PrintPit2Form();
  // Any answer but Esc updates the card. The statement must still be the current row here, since
  // UpdateEmployeeFromPit2 reads its answers from it.
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgUpdateCard), nullptr) != kKeyEsc) UpdateEmployeeFromPit2();
}

}  // namespace

// ---- the filters of the pick lists and of the list ----------------------------------------------

int Pit2PersonFilterPick(FilterItem* item, char* text) {
  DbfTable* persons = EmployeesBinding.table;
  if (!persons) return kKeyEsc;
  // The pick list moves the employees table and may change its order, so both are noted here and
  // put back whether or not somebody was chosen.
  const int32_t at = d4recno(persons);
  DbfTag* tag = d4tag_selected(persons);
  const int width = item ? item->length : kPersonWidth;
  int result = kKeyEsc;
  if (PickEmployeeFromList(SkipInactiveEmployeeFilter)) {
    std::string name = Text(E("NAZ")) + " " + Text(E("IM1"));
    // Pads with spaces or cuts to the exact width. The copy below adds no ending zero, so `text`
    // must have room for `width` characters: the item's length, or 30 without an item.
    name.resize(static_cast<std::size_t>(width), ' ');
    std::memcpy(text, name.data(), static_cast<std::size_t>(width));
    if (item) {
      // The employee's REK is what a statement holds in KOP. It goes into the working value;
      // PersonTest compares with `number`.
      item->workingNumber = f4long(E("REK"));
      item->workingActive = 1;
    }
    result = kKeyEnter;
  }
  // The order is restored before the record; the range check leaves the position alone when there
  // was no valid record.
  d4tag_select(persons, tag);
  if (at >= 1 && at <= d4reccount(persons)) d4go(persons, at);
  return result;
}

// ---- numbering and the new statement ------------------------------------------------------------

int NextPit2Number() {
  DbfTable* t = Statements();
  if (!t) return 1;
  DbfTag* selected = d4tag_selected(t);
  // The seek needs the tag ordered by person, so that all statements of one person follow each
  // other.
  d4tag_select(t, Pit2Binding.tags[0]);
  const long person = f4long(E("REK"));
  char key[8];
  // The key is right-aligned in five places: person 42 becomes three spaces and "42".
  std::snprintf(key, sizeof key, "%5ld", person);
  // The seek may stop on the next higher key, so the loop itself checks KOP; a person without
  // statements ends it at once and gets number 1. Deleted rows do not count: with 1, 2 and a
  // deleted 3, the next number is 3 again.
  long highest = 0;
  // The highest number of the person's statements: a statement dated before
  // his latest one still takes a number of its own.
  for (int rc = d4seek(t, key); rc >= 0 && !d4eof(t) && f4long(S("KOP")) == person; rc = d4skip(t, 1))
    if (!d4deleted(t) && f4long(S("NRO")) > highest) highest = f4long(S("NRO"));
  d4tag_select(t, selected);
  return static_cast<int>(highest + 1);
}

int NewPit2Record() {
  DbfTable* t = Statements();
  // Has to come before the append is started, because the search moves the statements table and
  // would lose the new buffer.
  const int number = NextPit2Number();
  const int year = WorkingYear();
  // From here on the new record exists only in the buffer; it becomes a row when the caller runs
  // d4append.
  d4append_start(t, 0);
  d4blank(t);
  // The defaults of the card's empty fields go into the statement only: the
  // card changes when the statement is written back into it.
  auto code = [](const char* field, long fallback) { return Empty(E(field)) ? fallback : f4long(E(field)); };
  // Like `code`, for one-letter answers: the card's own answer wins, and the fallback is used only
  // for an empty field.
  auto answer = [](const char* field, char fallback) { return Empty(E(field)) ? fallback : Char(E(field)); };
  // A year of 0 counts as empty too, so the fallback replaces it.
  auto year4 = [](const char* field, long fallback) {
    return Empty(E(field)) || f4long(E(field)) == 0 ? fallback : f4long(E(field));
  };
  const bool reduction = Char(E("ULG")) == 'T';
  // Serves as default for three answers: '1' gives G_1, '2' G_4 and '3' G_5. At most one of them
  // is 'T' by this route; a filled UPO, URO or USE overrides it.
  const char relief = Char(E("PI0"));
  f4assign_long(S("KOP"), f4long(E("REK")));
  f4assign(S("DAT"), get_cur_das(0));
  f4assign_long(S("NRO"), number);
  const std::string pesel = Text(E("PES"));
  // PESEL goes first and NIP only stands in for an empty one. The printout later tells them apart
  // by the count of digits.
  f4assign(S("NIP"), (pesel.empty() ? Text(E("NIP")) : pesel).c_str());
  f4assign(S("NAZ"), Text(E("NAZ")).c_str());
  f4assign(S("IM1"), Text(E("IM1")).c_str());
  // The raw field bytes have no ending zero, so they are copied with the field's length.
  f4assign(S("DAU"), std::string(f4ptr(E("DAU")), f4len(E("DAU"))).c_str());
  f4assign(S("NP1"), Text(T("NA1")).c_str());
  f4assign(S("NP2"), Text(T("NA2")).c_str());
  f4assign_long(S("C_1"), code("ZMN", reduction ? 1 : 0));
  f4assign_long(S("D_1"), code("ZMR", reduction ? 1 : 0));
  // An empty ROZ gives 0 when TBL is 'T', otherwise 1.
  f4assign_long(S("E_1"), code("ROZ", Char(E("TBL")) == 'T' ? 0 : 1));
  const char e11 = answer("RZ1", 'T');
  PutChar("E11", e11);
  // The default of E12 is the opposite of E11, the same rule Pit2E11Changed applies in the form.
  PutChar("E12", answer("RZ2", e11 == 'T' ? 'N' : 'T'));
  // With RKO empty the raised costs need both KUP and CKU set to 'T'; otherwise RKO decides, 3 and
  // 4 being the raised values.
  if (Empty(E("RKO")))
    PutYesNo("F_1", Char(E("KUP")) == 'T' && Char(E("CKU")) == 'T');
  else
    PutYesNo("F_1", f4long(E("RKO")) == 3 || f4long(E("RKO")) == 4);
  PutChar("G_1", answer("UPO", relief == '1' ? 'T' : 'N'));
  f4assign_long(S("G_2"), year4("ODR", year));
  // With an empty card and working year 2025 the relief runs from 2025 to 2029.
  f4assign_long(S("G_3"), year4("DOR", year + kReliefYears));
  PutChar("G_4", answer("URO", relief == '2' ? 'T' : 'N'));
  PutChar("G_5", answer("USE", relief == '3' ? 'T' : 'N'));
  PutChar("H_1", answer("GUS", 'N'));
  PutChar("H_2", answer("MKO", 'N'));
  // N50 and I_1 are opposites: an empty N50 counts as 'T' and gives 'N' here.
  PutYesNo("I_1", answer("N50", 'T') != 'T');
  // The card's BZA says whether advances are taken: by default as CZU says
  // (a card without CZU takes them), and J_1 asks the opposite.
  PutYesNo("J_1", answer("BZA", Char(E("CZU")) == 'N' ? 'N' : 'T') != 'T');
  f4assign_long(S("J_2"), f4long(E("BZR")));
  // Withdrawals and the D_3 resignation are never taken from the card; each new statement starts
  // with them at 'N'.
  for (const char* f : {"C_2", "D_2", "D_3", "E_2", "F_2", "G_6", "H_3", "H_4", "I_2", "J_3"}) PutChar(f, 'N');
  // The defaults alone do not mark the buffer as changed, so a form given up leaves nothing to be
  // written.
  d4changed(t, 0);
  return 0;
}

// ---- the form's rules ---------------------------------------------------------------------------

void Pit2FieldStates(WigetDefinition* table) {
  if (!table) return;
  // Number 1 has no earlier statement of the person behind it, so the listed withdrawals are
  // closed. D_3 is not among them and stays open.
  const bool first = f4long(S("NRO")) <= 1;
  for (const char* f : {"C_2", "D_2", "E_2", "F_2", "G_6", "H_3", "H_4", "I_2", "J_3"}) Disable(table, first, f);
  // Read from the control, so the year fields open or close as soon as the switch is stored,
  // before anything reaches the table.
  const bool returner = ControlChar(table, "G_1") == 'T';
  Disable(table, !returner, "G_2");
  Disable(table, !returner, "G_3");
  Disable(table, ControlChar(table, "J_1") != 'T', "J_2");
  // The two income answers belong to joint taxation only; value 0 closes both.
  const bool individual = ControlLong(table, "E_1") == 0;
  Disable(table, individual, "E11");
  Disable(table, individual, "E12");
  RedrawAllWigets(table);
}

int Pit2FieldChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Other events of the control are ignored; only a stored value can change which fields are open.
  if (e->code == kWeStored && g_list) Pit2FieldStates(g_list->controls);
  return 0;
}

int Pit2E11Changed(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored || !g_list || !g_list->controls) return 0;
  WigetDefinition* table = g_list->controls;
  // The user cannot edit E12, so it is kept opposite to E11 here: 'T' in E11 sets 'N' in E12.
  if (WigetDefinition* other = WigetBySource(table, SS("E12")))
    WigetSetLong(other, ControlChar(table, "E11") == 'T' ? 'N' : 'T');
  Pit2FieldStates(table);
  return 0;
}

// ---- adding and modifying -----------------------------------------------------------------------

int AddModifyPit2Action(int modify) {
  DbfTable* t = Statements();
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !t || !EmployeesBinding.table) return 0;
  // Modifying needs a row to work on; adding is allowed in an empty list.
  if (modify && b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = d4recno(t);
  // Taken before the new number is worked out and released only at the end, after the printout and
  // the card question. When it fails, nothing has been touched yet.
  if (set_lock(t, -1) != 0) return 0;
  // The row the list returns to: the old one, unless a new statement was really appended.
  int32_t shown = at;
  DbfTable* persons = EmployeesBinding.table;
  const int32_t person = d4recno(persons);
  if (modify) {
    // The form opens only if the record was reached and locked; a failed lock and a form given up
    // both end in Discard.
    if (go_and_lock(t, at) == 0 && EditPit2(g_list, 1)) {
      d4write(t, at);
      d4flush(t);
      AfterSave();
    } else {
      Discard(at);
    }
  } else if (PickEmployeeFromList(ActiveEmployeeFilter)) {
    // Reads the card of the current employee, so it must follow the pick directly.
    NewPit2Record();
    // The order of the test matters: a form given up never reaches d4append, and a failed append
    // is discarded like a refusal.
    if (EditPit2(g_list, 0) && d4append(t) == 0) {
      d4flush(t);
      // Taken after the append, when the new row has its record number.
      shown = d4recno(t);
      AfterSave();
    } else {
      Discard(at);
    }
  }
  d4flush(t);
  d4unlock(t);
  // Picking an employee and updating the card can move the employees table; this puts back the
  // position the caller had.
  if (person >= 1 && person <= d4reccount(persons)) d4go(persons, person);
  return Redraw(shown);
}

// ---- the card -----------------------------------------------------------------------------------

int UpdateEmployeeFromPit2() {
  DbfTable* persons = EmployeesBinding.table;
  // Read first, as the number by which the right card is found; the employee current at the moment
  // may be someone else.
  const long card = f4long(S("KOP"));
  if (!persons) return 0;
  const int32_t at = d4recno(persons);
  // The statement keeps the person's number (KOP): the card of that number
  // is found, then read again under its record's lock (another station's
  // edit of it finished first); a card given up, unreadable or no longer of
  // that person is left as it is.
  const int32_t record = card >= 1 && GoToPerson(card) == 0 ? d4recno(persons) : 0;
  if (record < 1 || go_and_lock(persons, record) != 0 || PersonNumber() != card) {
    // The failure may come after a lock was taken, so it is released before the message waits for
    // the user.
    d4unlock(persons);
    Uwaga("Bez aktualizacji");
    if (at >= 1 && at <= d4reccount(persons)) d4go(persons, at);
    return 0;
  }
  auto answer = [](const char* field) { return Char(S(field)); };
  f4assign_long(E("ZMN"), f4long(S("C_1")));
  // A resignation in D_3 overrides the chosen reduction: with D_1 at 2 and D_3 at 'T' the card
  // gets 0.
  f4assign_long(E("ZMR"), answer("D_3") == 'T' ? 0 : f4long(S("D_1")));
  f4assign_long(E("ROZ"), f4long(S("E_1")));
  f4assign_char(E("RZ1"), answer("E11"));
  f4assign_char(E("RZ2"), answer("E12"));
  // Read once before the changes, so the second test below works on the old value and not on the
  // one just assigned.
  const long costs = f4long(E("RKO"));
  const bool raised = answer("F_1") == 'T';
  // Raised costs move the value within its pair, 1 with 3 and 2 with 4: a card with 2 and F_1 at
  // 'T' gets 4, and 'N' later brings it back to 2. An empty or other value is left alone.
  if (!Empty(E("RKO")) && (costs == 1 || costs == 3)) f4assign_long(E("RKO"), raised ? 3 : 1);
  if (!Empty(E("RKO")) && (costs == 2 || costs == 4)) f4assign_long(E("RKO"), raised ? 4 : 2);
  f4assign_char(E("UPO"), answer("G_1"));
  f4assign_long(E("ODR"), f4long(S("G_2")));
  f4assign_long(E("DOR"), f4long(S("G_3")));
  f4assign_char(E("URO"), answer("G_4"));
  f4assign_char(E("USE"), answer("G_5"));
  f4assign_char(E("GUS"), answer("H_1"));
  f4assign_char(E("MKO"), answer("H_2"));
  // N50 and BZA hold the opposite of I_1 and J_1, reversing what NewPit2Record does.
  f4assign_char(E("N50"), answer("I_1") == 'T' ? 'N' : 'T');
  f4assign_char(E("BZA"), answer("J_1") == 'T' ? 'N' : 'T');
  f4assign_long(E("BZR"), f4long(S("J_2")));
  // Flushed only after a successful write; the lock is released and the position restored in
  // either case.
  if (d4write(persons, record) == 0) d4flush(persons);
  d4unlock(persons);
  if (at >= 1 && at <= d4reccount(persons)) d4go(persons, at);
  return 0;
}

int PrintPit2Action(int archive) {
  BrowseDefinition* b = CurrentBrowse();
  if (!Statements() || (b && EmptyBrowseWarning(b) != 0)) return 0;
  // The row is noted before printing, so the list comes back to it afterwards.
  const int32_t at = d4recno(Statements());
  if (archive) ReprintPit2FormArchive();
  else PrintPit2Form();
  return Redraw(at);
}

// ---- the list -----------------------------------------------------------------------------------

int Pit2List() {
  if (!EmployeesBinding.table) return browse_call(0, 0);
  // A taxpayer table already open belongs to the caller and stays open; only one opened here is
  // closed, on the failure path as well as at the end.
  const bool ownTaxpayer = TaxpayerBinding.table == nullptr;
  if (ownTaxpayer && OpenTaxpayerTable() != 0) return browse_call(0, 0);
  if (OpenPit2Table(0) != 0) {
    if (ownTaxpayer && TaxpayerBinding.table) {
      d4close(TaxpayerBinding.table);
      TaxpayerBinding.table = nullptr;
    }
    return browse_call(0, 0);
  }
  const int32_t person = d4recno(EmployeesBinding.table);
  const int selected = w4select(-1);
  Pit2ListContext context;
  // Kept so that a list started from within another one gives the outer context back.
  Pit2ListContext* outer = g_list;
  g_list = &context;

  // Must precede the DefineFilter calls, which fill the item array prepared here.
  ResetFiltersDefinition(&context.filters, context.filterItems, sizeof context.filterItems);
  // The item shows a name of up to 30 characters, but it is bound to KOP; the hooks below replace
  // typing by a pick and text comparison by a number test.
  context.person = DefineFilter(S("KOP"), "pracownik......", " pracownik:", kFilterTextLength, 0u, kPersonWidth, 0,
                                nullptr, 0L, nullptr);
  if (context.person) {
    context.person->choose = ChoosePerson;
    context.person->test.text = PersonTest;
  }
  DefineFilter(S("DAT"), "od dnia........", " od:", kFilterDate, 0u);
  // Both date items use DAT; the upper bound flag makes this one the end of the range.
  DefineFilter(S("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);

  ResetScrollDefinition(context.columns, sizeof context.columns);
  // Only the date and surname columns get a tag; the others are shown without an order of their
  // own.
  DefineScrollColumn(SS("DAT"), 0, "data")->tag = &Pit2Binding.tags[2];
  DefineScrollColumn(SS("NRO"), 0, "nr");
  DefineScrollColumn(SS("NAZ"), 0, "nazwisko")->tag = &Pit2Binding.tags[1];
  DefineScrollColumn(SS("IM1"), 0, "imię"_cp);
  DefineScrollColumn(SS("NIP"), 0, "NIP/PESEL");

  // The number before each action is the argument it receives, so one function serves two items: 0
  // adds and 1 modifies, 0 prints and 1 opens the stored printout.
  context.menu = BuildListMenu({{" Dopisz ", kItemAdd, 'd', 0, AddModifyPit2Action},
                                {" Modyfikuj ", kItemModify, 'm', 1, AddModifyPit2Action},
                                {" Filtry ", kItemFilters, 'f', 0, Pit2FiltersAction},
                                {" Usuń "_cp, kItemDelete, 'u', 1, browse_skasuj},
                                {" Drukuj ", kItemPrint, 'r', 0, PrintPit2Action},
                                {" Archiwum ", kItemArchive, 'a', 1, PrintPit2Action}});
  BrowseDefinition* b = nullptr;
  d4tag_select(Statements(), Pit2Binding.tags[1]);
  // When the browse cannot be allocated, the list is skipped and the clean-up below still runs in
  // full.
  if (allocate_browse(&b, Statements(), Pit2Binding.tags[1], context.columns, context.menu) == 0) {
    b->title = "PIT-2";
    b->filter = Pit2Filter;
    b->keyHook = Pit2HotKeys;
    // The same field that set_pass_inf stamps when a form is accepted.
    b->historyField = S("INF");
    zrob_browse(-1, -1, 0);
    free_browse(&b);
  }
  FreeFilters(&context.filters);
  // Done before the local context goes out of scope, so the callbacks never see a dead pointer.
  g_list = outer;
  if (context.menu >= 0) w4close(context.menu);
  w4select(selected);
  d4close(Statements());
  // Closing does not clear the binding; a null table is how the functions here recognise that it
  // is closed.
  Pit2Binding.table = nullptr;
  if (ownTaxpayer && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // Brings the employees table back to the person who was current when the list was opened.
  if (person >= 1) d4go(EmployeesBinding.table, person);
  return browse_call(0, 0);
}

// Fits the list to the form of a menu action: the item's argument is not used and the result is 0
// whatever the list returned.
int Pit2ListItem(int) {
  Pit2List();
  return 0;
}
