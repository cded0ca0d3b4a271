// The employee register (see employee_register.h).
#include "modules/records/payroll/employees/employee_register.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/lists/browse_search.h"
#include "common/lists/list_screen.h"
#include "common/lists/record_history.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/console.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/declarations/ift1r/ift1r_register.h"
#include "modules/records/declarations/pit11/pit11_list.h"
#include "modules/records/declarations/pit11/pit11_old.h"
#include "modules/records/declarations/pit11/pit11_register.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "modules/records/declarations/statements/income_certificate.h"
#include "modules/records/declarations/statements/pit2_register.h"
#include "modules/records/declarations/statements/statements.h"
#include "modules/records/payroll/employees/employee_card.h"
#include "modules/records/payroll/employees/employee_form.h"
#include "modules/records/payroll/employees/employment_documents.h"
#include "modules/records/payroll/employees/working_time.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Numbers of texts in the message table, looked up through MSGID or RcQStr. DeleteItem uses
// kMsgHasContract or kMsgHasSalary to name what blocks a deletion.
enum : unsigned {
  kMsgTitle = 108, kMsgRegisterTitle = 114, kMsgPickModeOnly = 163, kMsgHasContract = 186, kMsgHasSalary = 184,
  kMsgExcludesDelete = 48, kMsgNoItem = 50007, kMsgDeleteQuestion = 50005, kMsgOfficesTitle = 20087,
};
// These two years split the register three ways. Working year 2017 gets the old form and the old
// PIT-11 menu, 2020 the old form with a PIT-11 register, and 2023 the new card with its own PIT-2
// list.
constexpr int kFirstYearOfNewForm = 2023, kFirstYearOfCurrentPit11 = 2018;
constexpr int kCtrlK = 11;
// The two answers of a record filter. The filter functions written here return one of them and
// nothing else.
constexpr int kKeep = 45, kSkip = 40;

inline constexpr int (*EmployeesPanel)() = RecordsResource<181>;

DbfTable* Persons() { return EmployeesBinding.table; }
DbfField* P(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField** PS(const char* name) { return BoundFieldSlot(&EmployeesBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// Lives on the stack of EmployeesBrowse for as long as the list is open. Menu items keep the
// addresses of the menu handles, and the browse keeps the address of `filters`, so the object must
// not be moved or copied meanwhile. Nine of the ten filter items and 18 of the 20 tabulogram
// columns are in use; enlarge an array before defining more entries than it holds.
struct RegisterState {
  bool pick = false;
  int32_t printMenu = -1, archiveMenu = -1, formsMenu = -1, pit11Menu = -1;
  FilterDefinition filters{};
  FilterItem filterItems[10]{};
  char subtitle[512]{};
  ScrollColumn columns[8]{};
  TextCtrlDefinition panel[6]{};
  TabuColumn tabulogram[20]{};
  TabuColumn employment[10]{};
};
// The state of the innermost open register, null when none is open. Menu and key routines get no
// state argument, so they reach it here, and EmployeesBrowse puts the previous value back when it
// ends.
RegisterState* g_register = nullptr;
// The row counter of the " Ewidencja " print.
double g_employmentCounter = 0;

// ---- pick filters -----------------------------------------------------------------

bool Active() { return f4char(P("STA")) != 'N'; }
char Kind() { return f4char(P("ROD")); }

// ---- references ------------------------------------------------------------------

// Over every record of the table (deleted ones skipped): 1 when KOD is the
// person, 0 none, -1 a read error.  Position and tag are not kept.
int TableRefersTo(DbfTable* t, DbfField* kod, long person) {
  // A table that is not open, or one without a KOD field, counts as holding no reference.
  if (!t || !kod) return 0;
  const int32_t count = d4reccount(t);
  for (int32_t r = 1; r <= count; ++r) {
    // A record that cannot be read ends the scan with -1 instead of being passed over, as it might
    // be the one that refers to the person.
    if (d4go(t, r) != 0) return -1;
    if (d4deleted(t)) continue;
    if (f4long(kod) == person) return 1;
  }
  return 0;
}

// A person is identified by the record number in the persons table: KOD in contracts and salaries
// is compared with it. Anything that renumbers the persons would therefore break these references.
long CurrentPerson() { return d4recno(Persons()); }

// The yearly file names of the firm folder that begin with `stem` and
// carry two digits of a year, the working year's left out.
std::vector<std::string> OtherYearFiles(const char* stem) {
  char own[16];
  // For the stem Q5UMOW and the working year 2021 this gives Q5UMOW21.DBF. That file is left out
  // because the caller checks the open table of the working year through its binding.
  std::snprintf(own, sizeof own, "%s%02d.DBF", stem, WorkingYear() % 100);
  std::vector<std::string> found;
  for (std::string& name : YearFilesOf(stem)) {
    // The comparison ignores case by using an uppercase copy; the name returned keeps its spelling
    // from the folder.
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != own) found.push_back(std::move(name));
  }
  return found;
}

// 1 when the table file refers to the person, 0 when not (or it cannot be
// opened), -1 on a read error.
int FileRefersTo(const std::string& file, long person) {
  EngineSettings* s = &EnvCurrent()->engineSettings;
  const int autoOpen = s->autoOpen;
  // Keeps d4open from opening the production index along with the table, since the scan goes by
  // record number and needs no tag. The setting is shared by the whole program, so it is put back
  // at once, whether or not the open succeeded.
  s->autoOpen = 0;
  DbfTable* t = d4open(s, file.c_str());
  s->autoOpen = autoOpen;
  if (!t) {
    // The engine keeps the error of a failed open, and a code left standing would make later table
    // calls fail too.
    s->errorCode = 0;
    return 0;
  }
  const int rc = TableRefersTo(t, d4field(t, "KOD"), person);
  d4close(t);
  return rc;
}

// ---- the screen's routines ---------------------------------------------------------

bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return b && EmptyBrowseWarning(b) != 0;
}

// `at` is the record number to stand on, or 0 when the caller has no particular record in mind.
// Any non-zero result of the browse becomes -1.
int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }

int AddItem(int) { return WorkingYear() >= kFirstYearOfNewForm ? EmployeeCard2023(0) : EditEmployeeRecord(0); }
int ModifyItem(int) { return WorkingYear() >= kFirstYearOfNewForm ? EmployeeCard2023(1) : EditEmployeeRecord(1); }
int DataItem(int) { return WorkingYear() >= kFirstYearOfNewForm ? EmployeeDataPrint() : EmployeeDataPrintOld(); }

// Searches in the tag now selected on the persons table. The entry is limited to the width of NAZ,
// and leaving the question without an answer returns to the same person.
int SearchItem(int) {
  DbfTable* t = Persons();
  char text[32];
  const int width = static_cast<int>(f4len(P("NAZ")));
  if (!AskStatusLineText("Szukaj pracownika -", text, width)) return Redraw(d4recno(t));
  c4upper(text);
  std::string key(text);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  // The key has lost its trailing blanks, so it can match as a prefix: "KOW" finds the first
  // surname that begins with these letters.
  const int rc = d4seek(t, key.c_str());
  if (rc < 0) return -1;
  // Only the end of the table counts as not found. When no surname matches but a later one exists,
  // the seek stops on that next one and the list moves there.
  if (rc == 3 || d4eof(t)) {
    Uwaga(MSGID(kMsgNoItem));
    return Redraw(0);
  }
  return Redraw(d4recno(t));
}

// Deletion is refused in pick mode and for a person to whom a contract or salary of any year
// refers. The check comes first because those tables hold only the person's record number, which
// would otherwise point at a deleted person.
int DeleteItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty) return 0;
  if (g_register->pick) {
    Uwaga(MSGID(kMsgPickModeOnly));
    return 0;
  }
  DbfTable* t = Persons();
  const int32_t at = d4recno(t);
  int contracts = 0;
  const int refers = EmployeeReferredToInAnyYear(&contracts);
  // Stands on the person again before any result is acted on, so the error, the refusal and the
  // deletion all start from the same record.
  d4go(t, at);
  // A read error stops the deletion, because it is then unknown whether the person is referred to.
  if (refers < 0) return -1;
  if (refers > 0) {
    MessageWindow(kMwWarning, MSGID(contracts ? kMsgHasContract : kMsgHasSalary), MSGID(kMsgExcludesDelete), nullptr);
    return Redraw(at);
  }
  return browse_skasuj(1);
}

// Switches the status of the current person and returns 1, key handled, on every path. 'A' becomes
// 'N' and anything else becomes 'A', so a blank status turns active at the first press.
int StatusKey() {
  if (Empty()) return 1;
  DbfTable* t = Persons();
  const int32_t at = d4recno(t);
  // The record is locked before the field changes; when the lock is refused, nothing is assigned
  // and nothing is written.
  if (go_and_lock(t, at) != 0) return 1;
  f4assign_char(P("STA"), f4char(P("STA")) == 'A' ? 'N' : 'A');
  write_and_unlock(t);
  Redraw(at);
  return 1;
}

// Handles F7 and Ctrl+K here and passes every other key on to the common hot keys.
int Keys(int key) {
  switch (key) {
    case kKeyF7: return StatusKey();
    case kCtrlK:
      if (!Empty()) EditRecordHistory(P("INF"));
      return 1;
    default: return hot_keys(key, 27, -1, 27, -1, 27, -1, P("INF"));
  }
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_register->filters);
  return Redraw(0);
}

// The print over the filtered persons in the order of `tag`.
int PrintPersons(TabuColumn* columns, DbfTag* tag, unsigned title) {
  if (Empty()) return 0;
  BrowseDefinition* b = CurrentBrowse();
  FilterDefinition* f = &g_register->filters;
  OpenFiltersWindow(f);
  // Without stored filters nothing is printed and the list is only drawn again.
  if (!f->stored) return Redraw(0);
  DbfTable* t = Persons();
  // The print may run in another order than the list, so the selected tag is remembered and put
  // back afterwards.
  DbfTag* remembered = d4tag_selected(t);
  g_register->subtitle[0] = 0;
  MakeFilterStatusString(f, g_register->subtitle);
  // Prints through the relation of the open browse, so the report works on the same set of records
  // as the list. The subtitle names the filters in force.
  prn_tab_rap(columns, &b->relation, t, tag, MSGID(title), g_register->subtitle, nullptr, 0);
  d4tag_select(t, remembered);
  AskResetFilter(f);
  return Redraw(0);
}

int TabulogramItem(int) {
  return PrintPersons(g_register->tabulogram, d4tag_selected(Persons()), kMsgTitle);
}
int EmploymentItem(int) {
  // Starts the numbering afresh for each print. CounterTabu gives out the value before adding one,
  // so successive calls yield -1, 0, 1, 2.
  g_employmentCounter = -1;
  return PrintPersons(g_register->employment, EmployeesBinding.tags[2], kMsgRegisterTitle);
}

// ---- filters ------------------------------------------------------------------------

// The status item: 'T' keeps the active persons, 'N' the inactive ones.
int ActiveStatusFilter(DbfField* field, const char* text, int, DbfTable*) {
  // Only the first letter of the entry counts, in either case, and an entry with neither letter
  // keeps everybody. A person whose status is neither 'A' nor 'N' is dropped by both 'T' and 'N'.
  const char status = f4char(field);
  if (text[0] == 'T' || text[0] == 't') return status == 'A' ? kKeep : kSkip;
  if (text[0] == 'N' || text[0] == 'n') return status == 'N' ? kKeep : kSkip;
  return kKeep;
}

// Lets the user pick the office from a list instead of typing it. Returns 1 when an office was
// taken into the filter item, 0 when the item is unchanged.
int ChooseTaxOfficeFilterValue(FilterItem* item) {
  DbfTable* offices = TaxOfficesBinding.table;
  if (!offices) return 0;
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwa", BoundFieldSlot(&TaxOfficesBinding, "SKN"), &TaxOfficesBinding.tags[2], 1, -1);
  DefinePoleKodowane(0, "kod", BoundFieldSlot(&TaxOfficesBinding, "KOD"), &TaxOfficesBinding.tags[0], 0, -1);
  const int32_t remembered = d4recno(offices);
  DbfTag* tag = d4tag_selected(offices);
  d4tag_select(offices, TaxOfficesBinding.tags[2]);
  const int answer = pole_kodowane_fun(TaxOfficeListHotKey, MSGID(kMsgOfficesTitle), columns, nullptr, 5, 0, offices);
  int result = 0;
  if (answer == 13) {
    // Pads or cuts the name to exactly `length` characters. The size passed is one larger for the
    // closing zero, so the buffer must hold length + 1 bytes.
    std::snprintf(item->workingText, static_cast<std::size_t>(item->length) + 1, "%-*.*s", item->length, item->length,
                  f4ptr(BoundField(&TaxOfficesBinding, "SKN")));
    item->workingNumber = f4long(BoundField(&TaxOfficesBinding, "KOD"));
    result = 1;
  }
  // The offices table is shared with the rest of the register, so its tag and position go back as
  // they were. Positions below 1 are no record and are not restored.
  d4tag_select(offices, tag);
  if (remembered >= 1) d4go(offices, remembered);
  return result;
}

// Called by the browse with the address of the filter definition as its value. The person's tax
// office must be found first: one filter item tests SKN in the offices table, which would
// otherwise still stand on the office of another person.
int RegisterFilter(intptr_t header) {
  SeekEmployeeTaxOffice();
  return FilterFunction(reinterpret_cast<FilterDefinition*>(header));
}

const char* const kKindsFilter[] = {"", "P. PRACOWNIK", "Z. ZLECENIOBIORCA", "W. PRACOWNIK I ZLECENIOBIORCA",
                                    "A. ZLECENIOBIORCA ZAGRANICZNY", nullptr};
// The letters are the values stored in ROD; the entry with a null text closes the list.
const CodeListEntry kKindCodes[] = {{"P. PRACOWNIK", 'P'}, {"Z. ZLECENIOBIORCA", 'Z'},
                                    {"W. PRACOWNIK I ZLECENIOBIORCA", 'W'},
                                    {"A. ZLECENIOBIORCA ZAGRANICZNY", 'A'}, {nullptr, 0}};

// The definition calls do not name their target: they add to the array given to the last reset.
// The reset must therefore come first, and no other filter set may be started in between.
void DefineRegisterFilters(RegisterState* st) {
  ResetFiltersDefinition(&st->filters, st->filterItems, sizeof st->filterItems);
  if (FilterItem* i = DefineFilter(P("STA"), "czy aktywny T/N", " aktywny ?:", kFilterTextLength, 0, 1, 0,
                                   wybierz_tak_nie, 0L, nullptr))
    i->test.text = ActiveStatusFilter;
  DefineFilter(P("ROD"), "typ ...........", " typ [P/Z/W]:", kFilterCodeList, 0, kKindCodes);
  // A period takes two items over the same field, and kFilterUpperBound marks the second as its
  // end. The dismissal date below follows the same pattern.
  DefineFilter(P("DAP"), "od dnia przyj..", " od dnia przyj:", kFilterDate, kFilterNotEmpty);
  DefineFilter(P("DAP"), "do dnia przyj..", " do dnia przyj:", kFilterDate, kFilterNotEmpty | kFilterUpperBound);
  DefineFilter(P("DAZ"), "od dnia zwoln..", " od dnia zwoln:", kFilterDate, kFilterNotEmpty);
  DefineFilter(P("DAZ"), "do dnia zwoln..", " do dnia zwoln:", kFilterDate, kFilterNotEmpty | kFilterUpperBound);
  DefineFilter(P("KTU"), "kod ZUS........", " kod ZUS:", kFilterText, 0, 0, nullptr, 0L, nullptr);
  DefineFilter(P("MIA"), "miasto.........", " miasto:", kFilterText, 0, 0, nullptr, 0L, nullptr);
  if (FilterItem* i = DefineFilter(BoundField(&TaxOfficesBinding, "SKN"), "urząd skarbowy."_cp, " urząd skar:"_cp,
                                   kFilterTextLength, 0, 30, 0, nullptr, 0L, nullptr))
    i->choose = ChooseTaxOfficeFilterValue;
}

// ---- columns ------------------------------------------------------------------------

// The audit stamp unscrambled: characters `from` to `from + n - 1`.
std::string StampPart(int from, int n) {
  // Works on a copy, so the field in the record stays scrambled. The 33rd byte holds the closing
  // zero, which the field's own 32 bytes lack. `from` counts from 1: StampPart(17, 8) returns
  // stamp[16] to stamp[23]. Callers must keep from - 1 + n within 32.
  char stamp[33];
  std::memcpy(stamp, f4ptr(P("INF")), 32);
  stamp[32] = 0;
  deconver_pass(stamp, 32, 1);
  return std::string(stamp + from - 1, static_cast<std::size_t>(n));
}
int AddedByTabu(TabuColumn*, TabuValue* v) {
  v->type = 'C';
  v->length = 15;
  std::snprintf(v->text, sizeof v->text, "%s", StampPart(2, 15).c_str());
  return 0;
}
int AddedOnTabu(TabuColumn*, TabuValue* v) {
  v->type = 'D';
  v->length = 8;
  std::snprintf(v->text, sizeof v->text, "%s", StampPart(17, 8).c_str());
  return 0;
}
int CounterTabu(TabuColumn*, TabuValue* v) {
  v->type = 'N';
  v->length = 3;
  v->decimals = 0;
  v->amount = g_employmentCounter;
  g_employmentCounter += 1;
  return 0;
}

// Fills four layouts in turn: the list, the panel, the tabulogram and the employment print. Each
// reset redirects the definitions that follow it, so a column must stay in the block of its own
// reset.
void DefineColumns(RegisterState* st) {
  ResetScrollDefinition(st->columns, sizeof st->columns);
  DefineScrollColumn(PS("STA"), 0, "S");
  DefineScrollColumn(PS("KTU"), 0, "kod ZUS");
  DefineScrollColumn(PS("NAZ"), 0, "nazwisko");
  DefineScrollColumn(PS("IM1"), 0, "imię"_cp);
  DefineScrollColumn(PS("DAP"), 0, "data przy");
  DefineScrollColumn(PS("DAZ"), 0, "data zwol");
  DefineScrollColumn(PS("DBL"), 0, "badanie lek");

  ResetTextCtrlDefinition(st->panel, sizeof st->panel);
  DefineTextCtrl(1, 17, PS("REK"), 0);
  DefineTextCtrl(2, 17, PS("PES"), 0);
  DefineTextCtrl(2, 56, PS("NIP"), 0);
  DefineTextCtrl(4, 1, PS("NO1"), 0);
  DefineTextCtrl(5, 1, PS("NO2"), 0);

  const uint16_t shown = kTabuChosen;
  ResetTabuDefinition(st->tabulogram, sizeof st->tabulogram);
  DefineTabuColumn("nazwisko", nullptr, PS("NAZ"), shown, 1);
  DefineTabuColumn("imię"_cp, nullptr, PS("IM1"), shown, 1);
  DefineTabuColumn("imię"_cp, "ojca", PS("IMO"), shown, 2);
  DefineTabuColumn("imię"_cp, "matki", PS("IMM"), shown, 2);
  DefineTabuColumn("data", "urodz.", PS("DAU"), shown, 3);
  DefineTabuColumn("miejsc.", "urodz.", PS("MIE"), shown, 3);
  DefineTabuColumn("kod", nullptr, PS("KOD"), shown, 7);
  DefineTabuColumn("miasto", nullptr, PS("MIA"), shown, 7);
  DefineTabuColumn("ulica", nullptr, PS("ULI"), shown, 8);
  DefineTabuColumn("numer", "domu", PS("NRD"), shown, 8);
  DefineTabuColumn("numer", "miesz", PS("NRM"), shown, 8);
  DefineTabuColumn("tel.", nullptr, PS("TEL"), shown, 9);
  DefineTabuColumn("numer", "NIP", PS("NIP"), shown, 10);
  DefineTabuColumn("numer", "PESEL", PS("PES"), shown, 10);
  DefineTabuColumn("data", "zatrud.", PS("DAP"), shown, 11);
  DefineTabuColumn("data", "zwoln.", PS("DAZ"), shown, 11);
  // A column with no field behind it takes its content from a `value` function, which has to set
  // the type and length as well as the text or amount.
  DefineTabuColumn("dopisał"_cp, nullptr, nullptr, shown, 12)->value = AddedByTabu;
  DefineTabuColumn("data", "dopisania", nullptr, shown, 12)->value = AddedOnTabu;

  ResetTabuDefinition(st->employment, sizeof st->employment);
  DefineTabuColumn("lp", nullptr, nullptr, shown, 1)->value = CounterTabu;
  DefineTabuColumn("nazwisko", nullptr, PS("NAZ"), shown, 2);
  DefineTabuColumn("imię"_cp, nullptr, PS("IM1"), shown, 3);
  DefineTabuColumn("numer", "NIP", PS("NIP"), shown, 4);
  DefineTabuColumn("numer", "PESEL", PS("PES"), shown, 5);
  DefineTabuColumn("data", "zatrud.", PS("DAP"), shown, 6);
  DefineTabuColumn("data", "zwoln.", PS("DAZ"), shown, 7);
  DefineTabuColumn("adnotacje", "o przerwach", PS("ADN"), shown, 8);
}

// ---- menus --------------------------------------------------------------------------

int NotBuilt(int) { return RecordsFunctionNotBuilt(); }

// The register of the working year's PIT-11 informations (from 2018).
MenuAction Pit11RegisterOfYear(int year) {
  // Chooses the routine by how the year's PIT-11 variant is stored. A year with no variant, or
  // with another kind of storage, still gets a working menu item, which reports that the function
  // is not built.
  const Pit11Variant* v = Pit11VariantOfYear(year);
  if (v && v->storage == Pit11Storage::kRegister) return Pit11RegisterBrowse;
  if (v && v->storage == Pit11Storage::kRegisterWithAmounts) return Pit11List;
  return NotBuilt;
}

// Builds the submenus first, then the main menu, whose window is returned; a negative result means
// it could not be made. Items go into the selected window, so each block selects its new window
// and afterwards returns to the previous one. A submenu that cannot be made leaves its negative
// handle in the state.
int32_t BuildMenus(RegisterState* st) {
  const int year = WorkingYear();
  {
    const int32_t w = DefineMenuWindow();
    st->formsMenu = w;
    if (w >= 0) {
      const int desk = w4select(w);
      MenuDefineItem(" Umowę "_cp, 5338, 'u', 0, EmploymentContractItem, nullptr);
      MenuDefineItem(" Aneks do umowy ", 5392, 'a', 0, EmploymentAnnexItem, nullptr);
      MenuDefineItem(" Świadectwo "_cp, 5339, 'w', 0, EmploymentCertificateItem, nullptr);
      MenuDefineItem(" Kwest ", 5340, 'k', 0, EmploymentQuestionnaireItem, nullptr);
      MenuDefineItem(" Zwolnienie ", 5341, 'z', 0, EmploymentNoticeItem, nullptr);
      MenuDefineItem(" Czas pracy ", 5390, 'c', 0, WorkingTimeDialog, nullptr);
      MenuDefineItem(" Zarobki ", 5382, 'r', 0, IncomeCertificateMenu, nullptr);
      // The employee's statements are printed anew only until 2022; from
      // 2023 their stored printouts are reopened under " Archiwum ".
      if (year < kFirstYearOfNewForm) {
        MenuDefineItem(" PIT-2 ", 5305, '2', 0, EmploymentPit2Item, nullptr);
        MenuDefineItem(" PIT-12 ", 5309, 'p', 0, EmploymentPit12Item, nullptr);
      }
      w4select(desk);
    }
  }
  {
    const int32_t w = DefineMenuWindow();
    st->archiveMenu = w;
    if (w >= 0) {
      const int desk = w4select(w);
      // The forms here use the same routines as the forms menu, but with 1 as the fourth argument
      // where that menu has 0.
      if (year < kFirstYearOfCurrentPit11) MenuDefineItem(" PIT-11 ", 5343, '1', 1, PrintPit11OldMenu, nullptr);
      MenuDefineItem(" PIT-2 ", 5305, '2', 1, EmploymentPit2Item, nullptr);
      MenuDefineItem(" PIT-12 ", 5309, 'p', 1, EmploymentPit12Item, nullptr);
      MenuDefineItem(" Umowę "_cp, 5344, 'u', 1, EmploymentContractItem, nullptr);
      MenuDefineItem(" Aneks do umowy ", 5389, 'a', 1, EmploymentAnnexItem, nullptr);
      MenuDefineItem(" Świadectwo "_cp, 5345, 'w', 1, EmploymentCertificateItem, nullptr);
      MenuDefineItem(" Kwest ", 5346, 'k', 1, EmploymentQuestionnaireItem, nullptr);
      MenuDefineItem(" Zwolnienie ", 5347, 'z', 1, EmploymentNoticeItem, nullptr);
      MenuDefineItem(" Zarobki ", 5383, 'r', 1, IncomeCertificateMenu, nullptr);
      w4select(desk);
    }
  }
  {
    const int32_t w = DefineMenuWindow();
    st->printMenu = w;
    if (w >= 0) {
      const int desk = w4select(w);
      MenuDefineItem(" Tabulogram ", 5335, 't', 0, TabulogramItem, nullptr);
      MenuDefineItem(" Ewidencja ", 5306, 'e', 0, EmploymentItem, nullptr);
      if (year < kFirstYearOfNewForm) {
        MenuDefineItem(" PIT-2 ", 5305, '2', 0, Pit2MenuItem, nullptr);
        MenuDefineItem(" PIT-12 ", 5309, '1', 0, Pit12MenuItem, nullptr);
      }
      // An item that opens a submenu has no routine; it carries -1 and the address of the
      // submenu's handle in the state.
      MenuDefineItem(" Formularze ", 5337, 'f', -1, nullptr, &st->formsMenu);
      MenuDefineItem(" Archiwum ", 5342, 'a', -1, nullptr, &st->archiveMenu);
      MenuDefineItem(" Dane ", 5384, 'd', 0, DataItem, nullptr);
      w4select(desk);
    }
  }
  // From 2018 on this handle stays -1, and the main menu offers a direct PIT-11 item instead. Both
  // places must test the same year limit, or the item would point at a menu that was never built.
  if (year < kFirstYearOfCurrentPit11)
    st->pit11Menu = BuildListMenu({{" Oblicz ", 5385, 'o', 0, ComputePit11Old},
                             {" Drukuj ", 5386, 'd', 0, PrintPit11OldMenu},
                             {" Eksportuj ", 5387, 'e', 0, ExportPit11Old}});
  const int32_t menu = DefineMenuWindow();
  if (menu < 0) return menu;
  const int desk = w4select(menu);
  MenuDefineItem(" Dopisz ", 5331, 'd', 0, AddItem, nullptr);
  MenuDefineItem(" Modyfikuj ", 5332, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Szukaj ", 5333, 's', 0, SearchItem, nullptr);
  MenuDefineItem(" Drukuj ", 5334, 'r', -1, nullptr, &st->printMenu);
  if (year < kFirstYearOfCurrentPit11)
    MenuDefineItem(" PIT-11 ", 5336, '1', -1, nullptr, &st->pit11Menu);
  else
    MenuDefineItem(" PIT-11 ", 5308, '1', 0, Pit11RegisterOfYear(year), nullptr);
  if (year >= kFirstYearOfNewForm) MenuDefineItem(" PIT-2 ", 5393, '2', 0, Pit2ListItem, nullptr);
  if (year >= kFirstYearOfCurrentPit11)
    MenuDefineItem(" IFT-1R ", 5531, 'i', 0, Ift1rRegisterBrowse, nullptr);
  MenuDefineItem(" Filtry ", 5307, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Usuń "_cp, 5348, 'u', 1, DeleteItem, nullptr);
  w4select(desk);
  return menu;
}

// Skips handles that were never opened and marks closed ones with -1, so a second call does
// nothing.
void CloseMenu(int32_t* w) {
  if (*w >= 0) w4close(*w);
  *w = -1;
}

}  // namespace

// The pick filters test the current person record and ignore their argument. Kind 'W' is both
// employee and contractor, so an active 'W' passes this filter and the next one, while a 'P'
// passes only this one.
int EmployeePickFilter(intptr_t) { return Active() && (Kind() == 'P' || Kind() == 'W') ? kKeep : kSkip; }
int ContractorPickFilter(intptr_t) { return Active() && (Kind() == 'Z' || Kind() == 'W') ? kKeep : kSkip; }
// Accepts every kind other than P, W and Z, thus not only 'A' but also a person whose kind is
// blank.
int ForeignContractorPickFilter(intptr_t) {
  const char k = Kind();
  return Active() && k != 'P' && k != 'W' && k != 'Z' ? kKeep : kSkip;
}
// Stricter than the next filter: here the status must be 'A', whereas the next one refuses only
// 'N' and so keeps a blank status.
int ActiveEmployeeFilter(intptr_t) { return f4char(P("STA")) == 'A' ? kKeep : kSkip; }
int SkipInactiveEmployeeFilter(intptr_t) { return Active() ? kKeep : kSkip; }
int WorkerKindFilter(intptr_t) { return Kind() == 'P' || Kind() == 'W' ? kKeep : kSkip; }
int InsuredEmployeePickFilter(intptr_t) {
  // Compares just the first two characters of KTU, so the rest of the code does not matter.
  return Active() && std::strncmp(f4ptr(P("KTU")), "01", 2) == 0 ? kKeep : kSkip;
}

// Checks the contracts of the working year only. The table is left on tag 1 and on the last record
// read; a caller that needs its old place must restore it.
int EmployeeHasContracts() {
  DbfTable* t = ContractsBinding.table;
  if (!t) return 0;
  d4tag_select(t, ContractsBinding.tags[1]);
  return TableRefersTo(t, BoundField(&ContractsBinding, "KOD"), CurrentPerson());
}

int EmployeeHasSalaries() {
  DbfTable* t = SalariesBinding.table;
  if (!t) return 0;
  d4tag_select(t, SalariesBinding.tags[1]);
  return TableRefersTo(t, BoundField(&SalariesBinding, "KOD"), CurrentPerson());
}

// Goes through contracts of all years before any salaries, and the first hit or read error ends
// the search. A person with both is thus reported as having a contract. `contracts` becomes 1 only
// for a contract found, never for a read error.
int EmployeeReferredToInAnyYear(int* contracts) {
  *contracts = 0;
  const long person = CurrentPerson();
  int rc = EmployeeHasContracts();
  if (rc != 0) {
    *contracts = rc > 0;
    return rc;
  }
  for (const std::string& f : OtherYearFiles("Q5UMOW")) {
    rc = FileRefersTo(f, person);
    if (rc != 0) {
      *contracts = rc > 0;
      return rc;
    }
  }
  rc = EmployeeHasSalaries();
  if (rc != 0) return rc;
  for (const std::string& f : OtherYearFiles("Q5PENS")) {
    rc = FileRefersTo(f, person);
    if (rc != 0) return rc;
  }
  return 0;
}

void SeekEmployeeTaxOffice() {
  DbfTable* offices = TaxOfficesBinding.table;
  if (!offices) return;
  const long office = f4long(P("KOU"));
  DbfTag* tag = d4tag_selected(offices);
  d4tag_select(offices, TaxOfficesBinding.tags[0]);
  bool found = false;
  if (office != 0) {
    char key[8];
    // The key is right-aligned to four places, as the tag is searched by text: office 12 is sought
    // as "  12".
    std::snprintf(key, sizeof key, "%4ld", office);
    found = d4seek(offices, key) == 0;
  }
  // With no office code, or one not in the table, the lookup goes to an empty record, so the
  // previous person's office is not taken for this one's. The tag is restored below, but the
  // position is left on purpose: it is the result.
  if (!found) EmptyLookupRecord(offices);
  d4tag_select(offices, tag);
}

int EmployeesBrowse(int mode) {
  DbfTable* t = Persons();
  if (!t) return 0;
  // The ZUS codes table is opened here only when nobody has it open, and only then closed at the
  // end. A caller that already uses the table keeps it.
  const bool ownCodes = ZusCodesBinding.table == nullptr;
  if (ownCodes && OpenZusCodesTable(0) != 0) return -1;
  RegisterState st;
  st.pick = mode == 1;
  // The register can be opened again while one is already on the screen, so the outer state is
  // kept and put back at the end.
  RegisterState* previous = g_register;
  g_register = &st;
  DefineRegisterFilters(&st);
  DefineColumns(&st);
  const int32_t menu = BuildMenus(&st);
  ListScreen list{t, EmployeesBinding.tags[0], RcQStr(kMsgTitle), st.columns, nullptr, st.panel, st.tabulogram,
                  EmployeesPanel, 6, 6, P("INF"), Keys, nullptr, nullptr, 0,
                  [](BrowseDefinition* b) {
                    // The lambda captures nothing and reaches the filters through g_register,
                    // which must therefore be set before the list runs.
                    b->filter = RegisterFilter;
                    b->filterValue = reinterpret_cast<intptr_t>(&g_register->filters);
                    add_help_line();
                    set_fun_help("F7", "Status", 6);
                  }};
  std::string title = RcQStr(kMsgTitle);
  // The list keeps only a pointer to the text, so the string must live until RunListScreen
  // returns.
  list.title = title.c_str();
  RunListScreen(list, menu);
  remove_fun_help("F7");
  remove_help_line();
  // The filters and submenus are released only after the list has ended, as it uses them until
  // then.
  FreeFilters(&st.filters);
  CloseMenu(&st.printMenu);
  CloseMenu(&st.archiveMenu);
  CloseMenu(&st.formsMenu);
  CloseMenu(&st.pit11Menu);
  g_register = previous;
  if (ownCodes && ZusCodesBinding.table) {
    d4close(ZusCodesBinding.table);
    ZusCodesBinding.table = nullptr;
  }
  return 0;
}

// Shows the persons by surname in a small list and returns the answer of that list, or Esc when
// the table is not open. The selected window is restored, but the persons table stays on tag 0 and
// on the record where the list left it.
int PickEmployee(int (*add)(), int (*filter)(intptr_t)) {
  DbfTable* persons = EmployeesBinding.table;
  if (!persons) return kKeyEsc;
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwisko", BoundFieldSlot(&EmployeesBinding, "NAZ"), &EmployeesBinding.tags[0], 1, -1);
  DefinePoleKodowane(0, "imię"_cp, BoundFieldSlot(&EmployeesBinding, "IM1"), nullptr, 0, -1);
  d4tag_select(persons, EmployeesBinding.tags[0]);
  const int window = w4select(-1);
  const int chosen = pole_kodowane_fun(add, MSGID(kMsgTitle), columns, filter, 5, 0, persons);
  w4select(window);
  return chosen;
}

// Opens the full register from within another screen and then restores its window, cursor place
// and caret. The signature matches the `add` argument of PickEmployee.
int OpenEmployeeRegisterForPick() {
  Environment* env = EnvCurrent();
  const int row = env->cursorRow, col = env->cursorCol;
  const int window = w4select(-1);
  DesktopHideCaret();
  const int rc = EmployeesBrowse(1);
  w4select(window);
  env->cursorRow = row;
  env->cursorCol = col;
  DesktopShowCaret();
  return rc;
}

bool PickEmployeeFromList(int (*filter)(intptr_t)) { return PickEmployee(nullptr, filter) == 0; }
