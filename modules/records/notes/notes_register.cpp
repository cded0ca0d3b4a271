// The notes register (see notes_register.h).
#include "modules/records/notes/notes_register.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/lists/record_history.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/notes/note_print.h"
#include "modules/records/notes/note_window.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the list of the notes: opens the tables, describes the filters, columns, text page and
// printout, and hands them to RunListScreen with a menu and a key hook. Adding, changing and
// copying a note pass through EditLocked, which holds the table lock around EditNote, while
// viewing calls EditNote directly. The cell and printout hooks get only a value to fill and read
// whichever record is current in the notes table. The filters and the print subtitle live in a
// NotesScreen on the stack of NotesRegister, reached through g_screen, so the hooks that use it
// depend on that function still running.
constexpr unsigned kMsgTitle = 107;  // "Ewidencja not księgowych"

// The same rights guard the menu items and the shortcut keys, so a change here has to fit both the
// menu list in NotesRegister and the calls in Keys.
enum : int {
  kRightAdd = 4201, kRightModify = 4202, kRightDelete = 4203, kRightPrint = 4204, kRightFilters = 4205,
  kRightTabulogram = 4206,
};
constexpr int kAltD = 0x2000, kAltM = 0x3200, kAltK = 0x2500, kCtrlC = 3;

DbfTable* Notes() { return DebitNotesBinding.table; }
DbfField* N(const char* name) { return BoundField(&DebitNotesBinding, name); }
// Gives the address of the bound field pointer, which the column, text and printout definitions
// take; N gives the field itself for reading a value at once.
DbfField** S(const char* name) { return BoundFieldSlot(&DebitNotesBinding, name); }

// The kinds as the list, the filters and the choice show them.
const char* const kKindTexts[] = {"", "1. OBCIĄŻENIOWA"_cp, "2. UZNANIOWA   ", "3. ODSETKOWA   ", nullptr};
// Entry 0 is the heading and entries 1 to 3 stand at the number of their kind, because AddItem
// passes the chosen index on as the kind. The order must follow kDebitNote, kCreditNote and
// kInterestNote.
const char* const kKindChoice[] = {" WYBIERZ ", "1. OBCIĄŻENIOWA"_cp, "2. UZNANIOWA", "3. ODSETKOWA", nullptr};
const char* const kKindFilter[] = {"               ", "1. OBCIĄŻENIOWA"_cp, "2. UZNANIOWA   ", "3. ODSETKOWA   ",
                                   nullptr};

const char* KindText() {
  const long kind = f4long(N("TYP"));
  return kKindTexts[kind >= 1 && kind <= 3 ? kind : 0];
}

// What the register keeps while it runs.
struct NotesScreen {
  FilterDefinition filters;
  // Storage behind `filters`, filled by the DefineFilter calls in NotesRegister. Three of the four
  // entries are defined there, so another filter means looking at this size again.
  FilterItem filterItems[4];
  char title[96];
  char subtitle[256];
};
// Set while NotesRegister shows the list and put back to its former value afterwards; the filter
// items use it without a null test.
NotesScreen* g_screen = nullptr;

// ---- the window under the table's lock ----------------------------------------------------

// The window of mode 0, 1 or 3 with the whole table locked, so that of two
// stations only one numbers and stores a note at a time (Esc while waiting
// gives up); the list is redrawn at the note.
void EditLocked(int mode, int kind) {
  DbfTable* t = Notes();
  // Clears the changed mark of the record buffer before the lock and the reread, so that nothing
  // left in the buffer counts as an edit.
  d4changed(t, 0);
  // Nothing has been opened yet when the lock is not obtained, so leaving here needs no unlocking
  // and no redraw.
  if (set_lock(t, -1) != 0) return;
  // Under the lock the current record is read again: another station may
  // have changed it.
  const int32_t current = d4recno(t);
  // A new note does not start from the current record, and with a record number below 1 (an empty
  // list) there is nothing to read again.
  if (mode != kNoteAdd && current >= 1) d4go(t, current);
  EditNote(mode, kind);
  d4unlock(t);
  // After an addition the table normally stands on the new note, so its number is preferred; the
  // number remembered before the window serves when the table has no valid position.
  browse_call(0, d4recno(t) >= 1 ? d4recno(t) : current);
}

// EmptyBrowseWarning does the telling, so callers just leave on true. Without a running browse the
// answer is false.
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return b && EmptyBrowseWarning(b) != 0;
}

int AddItem(int) {
  const int kind = get_menu_function(" WYBIERZ ", kKindChoice, 1, 10, 30);
  // Leaving the menu without a choice, or on the heading, ends here before the table is locked.
  if (kind < 1 || kind > 3) return 0;
  EditLocked(kNoteAdd, kind);
  return 0;
}

int ModifyItem(int) {
  if (Empty()) return 0;
  EditLocked(kNoteChange, static_cast<int>(f4long(N("TYP"))));
  return 0;
}

int PrintItem(int) { return PrintNote(); }

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  // Record 0 asks for no particular row, since the current one may no longer pass the filter. A
  // failed redraw is handed on as -1.
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int TabulogramItem(int) {
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  // Filters left without being stored cancel the printout; only the list is drawn again.
  if (!f->stored) return browse_call(0, 0) == 0 ? 0 : -1;
  BrowseDefinition* b = CurrentBrowse();
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  add_help_line();
  // The browse keeps just the pointer, so the text has to sit in g_screen and not in a local
  // buffer. It is taken back after printing so that a later printout does not carry this subtitle.
  b->printSubtitle = g_screen->subtitle;
  b->printTitle = MSGID(kMsgTitle);
  browse_drukuj(0);
  b->printSubtitle = nullptr;
  remove_help_line();
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// The keys: Ins or Alt+D and Alt+M are the register's own addition and
// change, Del or Alt+U the deletion with its question, each under its
// item's right; Alt+K the record history; Ctrl+C a copy of the note under
// the same lock as an addition; F2 the note shown.
int Keys(int key) {
  // A result of 1 tells that the key was dealt with, also when the right was refused or the list
  // was empty.
  switch (key) {
    case kKeyIns:
    case kAltD:
      if (pass_tab_test_and_inform(kRightAdd)) AddItem(0);
      return 1;
    case kAltM:
      if (pass_tab_test_and_inform(kRightModify)) ModifyItem(0);
      return 1;
    case kAltK:
      if (!Empty()) EditRecordHistory(N("INF"));
      return 1;
    case kCtrlC:
      // A copy is stored as a new note, hence the right to add and not the right to modify; the
      // kind comes from the note being copied.
      if (!Empty() && pass_tab_test_and_inform(kRightAdd)) EditLocked(kNoteCopy, static_cast<int>(f4long(N("TYP"))));
      return 1;
    case kKeyF2:
      // Viewing stores nothing, so it goes past EditLocked and does not make other stations wait.
      if (!Empty()) EditNote(kNoteView, static_cast<int>(f4long(N("TYP"))));
      return 1;
    default:
      return hot_keys(key, 27, kRightAdd, 27, kRightModify, 1, kRightDelete, nullptr);
  }
}

// ---- the columns --------------------------------------------------------------------------

void KindCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 13;
  std::snprintf(cell->text, sizeof cell->text, "%-13.13s", KindText() + 3);
}
void NumberCell(ScrollCell* cell) {
  cell->type = 'C';
  const std::string text = DocumentNumberFieldText(N("PRE"), N("NUM"), N("POS"));
  // The length follows the text built from PRE, NUM and POS, while the column itself is 20 wide.
  cell->length = static_cast<int>(text.size());
  std::snprintf(cell->text, sizeof cell->text, "%s", text.c_str());
}

void CodeCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 15;
  // The precision .15 matters as much as the width: f4ptr points into the record buffer, where no
  // zero byte ends the field.
  std::snprintf(cell->text, sizeof cell->text, "%-15.15s", f4ptr(N("KOD")));
}

void TextCell(TabuValue* value, const std::string& text, int width) {
  // Pads and cuts to exactly `width`, so an empty date in a column of 10 becomes ten blanks.
  std::snprintf(value->text, sizeof value->text, "%-*.*s", width, width, text.c_str());
  value->type = 'C';
  value->length = width;
}
int KindTabu(TabuColumn*, TabuValue* v) {
  TextCell(v, KindText() + 3, 13);
  return 0;
}
int NumberTabu(TabuColumn*, TabuValue* v) {
  TextCell(v, DocumentNumberFieldText(N("PRE"), N("NUM"), N("POS")), 20);
  return 0;
}
// A date as DD-MM-CCYY; a blank date stays blank.
std::string DateText(const char* name) {
  // Takes exactly the eight characters CCYYMMDD, as the field has no terminator of its own in the
  // record buffer.
  const std::string date(f4ptr(N(name)), 8);
  return date.find_first_not_of(' ') == std::string::npos ? std::string() : std::string(FullDateQStr(date.c_str()));
}
int DateTabu(TabuColumn*, TabuValue* v) {
  TextCell(v, DateText("DAT"), 10);
  return 0;
}
int DeadlineTabu(TabuColumn*, TabuValue* v) {
  TextCell(v, DateText("DPL"), 10);
  return 0;
}
// The amount in PLN: KWO x KUR rounded to two decimals.
int PlnTabu(TabuColumn*, TabuValue* v) {
  v->type = 'N';
  v->length = 11;
  v->decimals = 2;
  // Scaling by 100 before rounding keeps two decimals: 100.55 x 4.2567 = 428.011185, times 100 is
  // 42801.1185, rounded 42801, giving 428.01.
  v->amount = std::round(f4double(N("KWO")) * f4double(N("KUR")) * 100.0) / 100.0;
  return 0;
}

}  // namespace

int NotesRegister() {
  if (LoadRegisterOptions() != 0) return 0;
  if (OpenTaxpayerTable() != 0) return 0;
  bool opened = OpenDebitNotesTable(0) == 0;
  // Contractors are tried only after the notes have opened; a failure of either skips the list but
  // still reaches the closing loop below.
  if (opened) opened = OpenContractorsTable(0) == 0;
  DbfTable* t = Notes();
  if (opened && t) {
    NotesScreen screen{};
    // Remembered so that leaving this run gives the pointer back as it was found.
    NotesScreen* previous = g_screen;
    g_screen = &screen;
    std::snprintf(screen.title, sizeof screen.title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);
    // Comes before the DefineFilter calls, which name no filter set themselves and so depend on
    // the one made current here.
    ResetFiltersDefinition(&screen.filters, screen.filterItems, sizeof screen.filterItems);
    DefineFilter(N("TYP"), "typ noty.......", " nota:", kFilterChoice, 0, kKindFilter);
    DefineFilter(N("DAT"), "od dnia........", " od:", kFilterDate, 0);
    // The second filter on DAT differs by kFilterUpperBound: together the two enclose a range of
    // dates.
    DefineFilter(N("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);

    ScrollColumn columns[6];
    ResetScrollDefinition(columns, sizeof columns);
    if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "typ")) {
      c->cell = KindCell;
      c->width = 13;
    }
    if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "numer")) {
      c->cell = NumberCell;
      c->width = 20;
      // The tag gives this column its own index order; tags[0] belongs to the date and tags[2] to
      // the contractor's code.
      c->tag = &DebitNotesBinding.tags[1];
    }
    DefineScrollColumn(S("DAT"), 0, "data")->tag = &DebitNotesBinding.tags[0];
    DefineScrollColumn(S("KWO"), 0, "kwota");
    DefineScrollColumn(S("WAL"), 0, "waluta");
    if (ScrollColumn* c = DefineScrollColumn(S("KOD"), 0, "kod kontrahenta")) {
      c->cell = CodeCell;
      c->tag = &DebitNotesBinding.tags[2];
    }
    TextCtrlDefinition texts[8];
    ResetTextCtrlDefinition(texts, sizeof texts);
    DefineTextCtrl(1, 0, S("NA1"), 0);
    DefineTextCtrl(2, 0, S("NA2"), 0);
    for (int i = 1; i <= 5; ++i) {
      static const char* const kLines[] = {"OP1", "OP2", "OP3", "OP4", "OP5"};
      // Puts OP1 to OP5 on rows 4 to 8: i = 1 gives row 4 and i = 5 gives row 8.
      DefineTextCtrl(3 + i, 0, S(kLines[i - 1]), 0);
    }
    DefineTextCtrl(10, 0, S("UWA"), 0);
    TabuColumn tabu[17];
    ResetTabuDefinition(tabu, sizeof tabu);
    DefineTabuColumn("typ", nullptr, nullptr, 0, 1)->value = KindTabu;
    DefineTabuColumn("numer", nullptr, nullptr, 0, 1)->value = NumberTabu;
    DefineTabuColumn("data", nullptr, nullptr, 0, 2)->value = DateTabu;
    DefineTabuColumn("kwota", nullptr, S("KWO"), 0, 2);
    DefineTabuColumn("waluta", nullptr, S("WAL"), 0, 3);
    DefineTabuColumn("kwota", "PLN", nullptr, 0, 4)->value = PlnTabu;
    DefineTabuColumn("kontrahent", nullptr, S("NA1"), 0, 5);
    DefineTabuColumn("c.d. 1", nullptr, S("NA2"), 0, 5);
    DefineTabuColumn("NIP", nullptr, S("NIP"), 0, 6);
    DefineTabuColumn("termin płatn."_cp, nullptr, nullptr, 0, 6)->value = DeadlineTabu;
    DefineTabuColumn("opis", nullptr, S("OP1"), 0, 7);
    DefineTabuColumn("c.d. 1", nullptr, S("OP2"), 0, 7);
    DefineTabuColumn("c.d. 2", nullptr, S("OP3"), 0, 7);
    DefineTabuColumn("c.d. 3", nullptr, S("OP4"), 0, 7);
    DefineTabuColumn("c.d. 4", nullptr, S("OP5"), 0, 7);
    DefineTabuColumn("uwagi", nullptr, S("UWA"), 0, 8);

    const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, AddItem},
                                    {" Modyfikuj ", kRightModify, 'm', 0, ModifyItem},
                                    {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj},
                                    {" Drukuj ", kRightPrint, 'r', 0, PrintItem},
                                    {" Filtry ", kRightFilters, 'f', 0, FiltersItem},
                                    {" Tabulogram ", kRightTabulogram, 't', 0, TabulogramItem}});
    ListScreen list{t, DebitNotesBinding.tags[0], screen.title, columns, nullptr, texts, tabu, NotesPanel, 11 + 2,
                    11, N("INF"), Keys, nullptr, nullptr, -1,
                    [](BrowseDefinition* b) {
                          b->filter = FilterRoutine;
                          // The filter routine receives the address as a number, so `screen` must
                          // outlive the browse; it does, being a local of this function.
                          b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                          add_help_line();
                          set_fun_help("Ctrl+C", "Kopia", 6);
                          set_fun_help("F2", "Podgląd"_cp, 7);
                          set_fun_help("Ctrl+W", "Szukaj wszędzie"_cp, 8);
                        }};
    RunListScreen(list, menu);
    // Takes back the help entries set in the lambda above, so that they do not stay on the line of
    // the screen beneath.
    remove_fun_help("Ctrl+C");
    remove_fun_help("F2");
    remove_fun_help("Ctrl+W");
    remove_help_line();
    FreeFilters(&screen.filters);
    g_screen = previous;
  }
  // Runs after a failed opening too, so tables that never opened are passed over. Clearing the
  // pointer marks the binding as closed for whoever tests it next.
  for (TableBinding* b : {&ContractorsBinding, &DebitNotesBinding, &TaxpayerBinding}) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
  return 0;
}
