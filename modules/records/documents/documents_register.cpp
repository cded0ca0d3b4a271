// The accounting documents' register (see documents_register.h).
#include "modules/records/documents/documents_register.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/employees.h"
#include "common/cost_corrections/corrections_register.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/ledger/keep_record.h"
#include "common/lists/browse_search.h"
#include "common/lists/dialog_pages.h"
#include "common/lists/list_screen.h"
#include "common/lists/record_history.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/documents/document_filters.h"
#include "modules/records/documents/document_kinds.h"
#include "modules/records/documents/document_positions.h"
#include "modules/records/documents/document_posting.h"
#include "modules/records/documents/document_print.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the list screen of the documents with its entry form, menus, searches, filters and copying.
// DocumentsBrowse describes columns, controls and menus in tables on its stack, hands them to
// RunListScreen, and the callbacks above it do the work while that call runs. They share state
// through g_screen and through the record buffer of the documents' table, which the form edits in
// place. A new document gets its type first, then its number, and its key just before the append;
// positions are tied to it by REK, which equals the document's REC.
constexpr unsigned kMsgTitle = 104;        // "Ewidencja dowodów wewnętrznych"
constexpr unsigned kMsgNumberTaken = 20155;  // "Podany numer już istnieje!"
constexpr unsigned kMsgPositionsTitle = 201;  // "Specyfikacja dowodu"
const char* const kPosted = "Dokument został zaksięgowany"_cp;
const char* const kCorrectBook = "Skoryguj zapis w księdze"_cp;
const char* const kValueError = "Błąd wartości dowodu !"_cp;
const char* const kCopyFailed = "Kopiowanie nieudane. Sprawdź pozycje dowodu."_cp;
// The width of NUM; the number buffers here are one character longer for the terminator.
enum : int { kNumberLength = 10 };

enum : int {
  kRightAdd = 5110, kRightPost = 5120, kRightModify = 5130, kRightDescription = 513, kRightPositions = 5132,
  kRightSearch = 5140, kRightSearchDate = 5141, kRightSearchNumber = 5142, kRightPrint = 5150,
  kRightPrintDocument = 5151, kRightPrintTabulogram = 5152, kRightPrintList = 5153, kRightDelete = 5160,
  kRightFilters = 5165,
};
constexpr int kAltM = 0x3200, kCtrlC = 3;

DbfTable* Documents() { return VouchersBinding.table; }
DbfTable* Positions() { return VoucherItemsBinding.table; }
DbfField* D(const char* name) { return BoundField(&VouchersBinding, name); }
DbfField** DS(const char* name) { return BoundFieldSlot(&VouchersBinding, name); }
DbfField* P(const char* name) { return BoundField(&VoucherItemsBinding, name); }

// The type texts as the panel and the filter show them (the text control
// drops the first two characters of its value text).
const char* const kPanelTypes[] = {"                           ",  "  1. WEWNĘTRZNY"_cp, "  2. KSIĘGOWY"_cp,
                                   "  3. DOSTAWY",                 "  4. WYKSIĘGOWANIA"_cp,
                                   "  5. ZMNIEJSZENIA KOSZTÓW"_cp, "  6. ZWIĘKSZENIA KOSZTÓW"_cp,
                                   "  7. ZWIĘKSZENIA PRZYCHODÓW"_cp, nullptr};
// The texts follow the values of TRK, with a blank one at 0 for a document without a target; the
// null closes the table.
const char* const kTargets[] = {"                       ", "  1. KSIĘGI PODATKOWEJ"_cp, "  2. EWIDENCJI RYCZAŁTU"_cp,
                                nullptr};

// The positions' panel (F3): the columns of an ordinary document and of a
// correction.
void CorrectionMonthCell(ScrollCell* cell) {
  // The month comes from the document's DAT, not from the position, so it is the same in all rows
  // of the panel: "20240315" gives "03".
  const char* date = f4ptr(D("DAT"));
  const char month[3] = {date[4], date[5], 0};
  SetScrollCellText(cell, month, 10);
}
void IssueDateCell(ScrollCell* cell) {
  char date[9] = "        ";
  // ILO of a correction's position is a day number; zero or less shows an empty cell.
  const long day = static_cast<long>(f4double(P("ILO")));
  if (day > 0) date4assign(date, day);
  date[8] = 0;
  SetScrollCellText(cell, day > 0 ? FullDateQStr(date) : "", 10);
}

// What the screen keeps while it runs.
struct DocumentsScreen {
  FilterDefinition filters;
  FilterItem filterItems[4];
  char title[96];
  bool numberTaken;
  bool copying;
  ScrollColumn ordinaryPositions[5];
  ScrollColumn correctionPositions[5];
  char relatedTitle[40];
  int32_t searchMenu, modifyMenu, printMenu;
};
// Points to the screen object on the stack of the running DocumentsBrowse, so the callbacks may
// use it only while that call lasts.
DocumentsScreen* g_screen = nullptr;

int Type() { return f4int(D("TYP")); }
// Taken by length, so the leading blanks of the aligned number are part of the result.
std::string Number() { return std::string(f4ptr(D("NUM")), kNumberLength); }

bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
int Redraw(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

// NUM right-aligned in place.
void AlignNumber() {
  char number[kNumberLength + 1];
  // The field is copied out first, since it has no terminator and is overwritten at the end.
  // "12/2024" becomes three blanks and "12/2024", wherever in the field it was typed, so equal
  // numbers are stored alike.
  std::memcpy(number, f4ptr(D("NUM")), kNumberLength);
  number[kNumberLength] = 0;
  const std::string text = Trim(number);
  std::snprintf(number, sizeof number, "%*.*s", kNumberLength, kNumberLength, text.c_str());
  f4assign_n(D("NUM"), number, kNumberLength);
}

// ---- the entry form -------------------------------------------------------------------------

// The number: not blank, and no other document of the type holds it.
int ValidNumber(EntryField*) {
  // The alignment comes before the checks, so that the comparison with other documents uses the
  // stored form of the number.
  AlignNumber();
  if (Trim(Number()).empty()) {
    Uwaga(MSGID(50140));
    return -1;
  }
  BrowseDefinition* b = CurrentBrowse();
  // A document being modified must not collide with itself, so its record is left out of the
  // check. A copy gets no such exception: the source, still the current record, counts as another
  // document.
  const int32_t except = b && b->modifying && !g_screen->copying ? d4recno(Documents()) : 0;
  if (ProofNumberTaken(Type(), Number().c_str(), except)) {
    Uwaga(MSGID(kMsgNumberTaken));
    return -1;
  }
  RedrawInputFields();
  return 0;
}

// F4 "Pracownik" in "sporządził(a)": the employee's surname and first name.
int PersonKeys(EntryField* field, char* buffer, long) {
  set_fun_help("F4", "Pracownik", 4);
  // Any key but F4 is passed on to the field after the help text is removed. F4 is used up here,
  // and -1 is returned whether or not an employee was picked.
  const int key = g4char();
  if (key != kKeyF4) {
    remove_fun_help("F4");
    return key;
  }
  std::string surname, firstName;
  if (PickEmployeeName(&surname, &firstName)) {
    FldCopyString(D("NA1"), surname.c_str());
    FldCopyString(D("NA2"), firstName.c_str());
    // The field being edited has a buffer of its own, so writing NA1 alone would not change what
    // the user sees. The surname is padded and cut to the field's width; the buffer needs one more
    // character for the terminator.
    std::snprintf(buffer, static_cast<std::size_t>(field->width) + 1, "%-*.*s", static_cast<int>(field->width),
                  static_cast<int>(field->width), surname.c_str());
    RedrawInputFields();
  }
  return -1;
}

// The add: the type chosen first, then the working date and the next
// number.
int PrepareDocument() {
  const int type = get_menu_function(" WYBIERZ ", DocumentTypePickList(DocumentsTaxBook()), 1, -1, -1);
  // Leaving the type list without a choice cancels the add before the record is touched.
  if (type < 1) return 1;
  f4assign_int(D("TYP"), type);
  f4assign(D("DAT"), get_cur_das(0));
  // Must follow the assignment of TYP, because the numbers run separately for each type.
  NextDocumentNumber();
  return 0;
}

// Under the table's lock before the append: the number checked again (the
// other station may have stored it meanwhile) and the new identifier taken.
int BeforeAppend(int) {
  // The result is kept in the screen so that CopyDocument can tell a taken number, which the user
  // can correct in the form, from other failures of the append.
  g_screen->numberTaken = ProofNumberTaken(Type(), Number().c_str()) != 0;
  if (g_screen->numberTaken) {
    Uwaga(MSGID(kMsgNumberTaken));
    return 1;
  }
  const int32_t key = NextProofKey();
  // Without a valid key the append is refused, since the positions could not be tied to the
  // document.
  if (key <= 0) return 1;
  f4assign_long(D("REC"), key);
  return 0;
}

// After the add: the new document's positions.
int AfterAdd() {
  DocumentPositionsBrowse(Type());
  return 0;
}

// A posted document is deleted after the warning; its positions go first.
int DeleteVeto() {
  // This only warns that the entry in the book has to be corrected as well; the deletion goes on.
  if (!FieldIsEmpty(D("DAZ"))) MessageWindow(kMwWarning, kPosted, kCorrectBook, nullptr);
  // REC has to be read while the document still exists. When its positions cannot be deleted, the
  // answer 1 keeps the document in place.
  if (DeleteDocumentPositions(f4long(D("REC"))) != 0) {
    Alarm(kValueError);
    return 1;
  }
  return 0;
}

// ---- the copy ------------------------------------------------------------------------------

// The source document's positions appended again for the copy `rec`.
bool CopyPositions(long source, long rec) {
  DbfTable* p = Positions();
  // The source rows are collected before the first append, because appending moves the table off
  // the record from which the walk would continue.
  std::vector<std::string> rows;
  d4tag_select(p, VoucherItemsBinding.tags[0]);
  char key[8];
  // The key has REK's form in the index: the number right-aligned in seven characters.
  std::snprintf(key, sizeof key, "%7ld", source);
  for (int rc = d4seek_n(p, key, 7); rc == 0 && !d4eof(p) && f4long(P("REK")) == source; rc = d4skip(p, 1))
    rows.emplace_back(d4record(p), d4record_width(p));
  // One lock covers all the appends and is released after the flush, also when a row failed.
  if (set_lock(p, -1) != 0) return false;
  bool ok = true;
  for (const std::string& row : rows) {
    // The loop stops at the first row that cannot be added; rows appended before it stay, and
    // false tells the caller that the copy may be incomplete.
    if (d4append_start(p, 0) != 0) {
      ok = false;
      break;
    }
    // The whole record is taken over, including the source's REK and INF, so both must be set
    // after this copy and not before it.
    std::memcpy(d4record(p), row.data(), row.size());
    f4assign_long(P("REK"), rec);
    set_pass_inf(0, P("INF"));
    if (d4append(p) != 0) {
      ok = false;
      break;
    }
  }
  if (d4flush(p) != 0) ok = false;
  d4unlock(p);
  return ok;
}

void PaintCopyText() {
  int row = 0;
  for (const std::string& line : DialogPageLines(DocumentCopyText, 8, 256)) w4(row++, 1, line.c_str());
}

// Ctrl+C: a copy of the current document, dated the working date and
// numbered next, with its positions.
void CopyDocument() {
  DbfTable* t = Documents();
  const int32_t source = d4recno(t);
  const long sourceKey = f4long(D("REC"));
  // The copy is prepared in the buffer of the source record. This snapshot restores the buffer
  // when the user gives up or the append fails.
  const std::string before(d4record(t), d4record_width(t));
  f4assign(D("DAT"), get_cur_das(0));
  // The copy starts as a document not yet posted: the entry number, its key, its date and the
  // target are not inherited.
  f4assign_long(D("LPO"), 0);
  EmptyFields_(D("DAZ"), D("REK"), D("TRK"), nullptr);
  NextDocumentNumber();
  // Makes ValidNumber compare the number with the source document too; it is reset below on both
  // outcomes.
  g_screen->copying = true;
  int window = DefineWprowadzWindow(12, 10, 8, 60, "KOPIOWANIE DOWODU", nullptr, 0);
  int32_t added = 0;
  // When the window cannot be opened, nothing is added and the source is restored below.
  if (window >= 0) {
    w4activate(window);
    set_fun_help("F2", "Zapisz", 1);
    for (;;) {
      PaintCopyText();
      w4(1, 15, DocumentTypeText(Type()));
      g4field(2, 15, D("NUM"));
      g4valid(ValidNumber);
      g4field(3, 15, D("DAT"));
      g4picture("DD-MM/YY");
      g4valid(ValidNonEmptyDateInYear);
      g4field(4, 15, D("NA1"));
      g4call(PersonKeys, 0);
      g4field(5, 15, D("NA2"));
      g4field(6, 15, D("UWA"));
      const int key = g4read();
      // Esc leaves with added still 0, F2 saves, and other keys that end the reading show the form
      // again with the values entered so far.
      if (key == kKeyEsc) break;
      if (key != kKeyF2) continue;
      // F2 can be pressed without passing the number's own check, so the number is aligned again
      // here; BeforeAppend repeats the test for a duplicate.
      AlignNumber();
      set_pass_inf(0, D("INF"));
      // The edited buffer still belongs to the source record. With the changed mark left on,
      // moving away for the append could write the copy's values over the source.
      d4changed(t, 0);
      if (lock_and_append(t, BeforeAppend, nullptr) != 0) {
        // BeforeAppend has already shown the message, so the form reopens for another number.
        if (g_screen->numberTaken) continue;
        break;
      }
      added = d4recno(t);
      // REC now holds the copy's new key, so the source is found by the key saved at the start. If
      // the positions fail, the new document stays and the user is told to check them.
      if (!CopyPositions(sourceKey, f4long(D("REC")))) Alarm(kCopyFailed);
      break;
    }
    remove_fun_help("F2");
    w4deactivate(window);
    w4close(window);
  }
  g_screen->copying = false;
  if (!added) {
    // The mark is cleared before the move, so that the abandoned edits are not written to the
    // source, and again after the buffer is refilled, because nothing in it needs saving.
    d4changed(t, 0);
    d4go(t, source);
    std::memcpy(d4record(t), before.data(), before.size());
    d4changed(t, 0);
  } else {
    d4go(t, added);
  }
  Redraw(added ? added : source);
}

// ---- the menu's actions -------------------------------------------------------------------------

int DescriptionItem(int) { return browse_modyfikuj(0); }

int PositionsItem(int) {
  if (Empty()) return 0;
  // The record is remembered before the positions' screen opens, so that the list returns to the
  // same document.
  const int32_t current = d4recno(Documents());
  DocumentPositionsBrowse(Type());
  return Redraw(current);
}

int PostItem(int) {
  if (Empty()) return 0;
  DbfTable* t = Documents();
  const int32_t current = d4recno(t);
  // PostDocument expects the record locked by its caller. Its answer is not used here: the list is
  // redrawn on the same document either way, showing whatever the posting wrote.
  if (go_and_lock(t, current) != 0) return Redraw(current);
  PostDocument();
  d4unlock(t);
  return Redraw(current);
}

int SearchDateItem(int) {
  char date[9];
  if (!AskStatusLineDate("Szukaj daty -", date)) return Redraw(0);
  return SeekInBrowseTag(CurrentBrowse(), VouchersBinding.tags[1], date, Redraw);
}

int SearchNumberItem(int) {
  const int type = get_menu_function(" WYBIERZ ", DocumentTypePickList(DocumentsTaxBook()), 1, -1, -1);
  if (type < 1) return Redraw(0);
  char number[kNumberLength + 1];
  std::memset(number, ' ', kNumberLength);
  number[kNumberLength] = 0;
  if (!AskStatusLineText("Szukaj numeru -", number, kNumberLength)) return Redraw(0);
  char key[kNumberLength + 2];
  // Tag 0 is searched by the type digit followed by the number in ten columns: type 1 and
  // "12/2024" give "1", three blanks and "12/2024". The alignment must match that of AlignNumber,
  // or the seek misses; the text is also put in upper case.
  std::snprintf(key, sizeof key, "%d%*.*s", type, kNumberLength, kNumberLength, Trim(number).c_str());
  c4upper(key + 1);
  return SeekInBrowseTag(CurrentBrowse(), VouchersBinding.tags[0], key, Redraw);
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return Redraw(0);
}

ScrollColumn* RelatedColumns() {
  // The choice depends on the current document, so it has to be made again when the list moves to
  // a document of another type.
  return IsCorrectionType(Type()) ? g_screen->correctionPositions : g_screen->ordinaryPositions;
}

// F3: the positions' panel in place of the document's, and back.
void SwitchPanel() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty) return;
  remove_fun_help("F3");
  // The help text names what the next F3 will show, so it changes together with the panel.
  if (b->panelShown) {
    browse_reset_display_relate(b);
    set_fun_help("F3", "Pozycje", 5);
  } else {
    browse_active_display_relate(b);
    set_fun_help("F3", "Dokument", 5);
  }
}

int Keys(int key) {
  switch (key) {
    case kKeyF3:
      SwitchPanel();
      return 1;
    case kCtrlC:
      // Copying needs the same right as adding, since it creates a document. An empty list ends
      // the attempt first.
      if (!Empty() && pass_tab_test_and_inform(kRightAdd)) CopyDocument();
      return 1;
    case kAltM:
      if (pass_tab_test_and_inform(kRightModify)) browse_modyfikuj(0);
      return 1;
    default:
      // Keys not handled above go to the common handler with the rights for adding, modifying and
      // deleting.
      return hot_keys(key, 0, kRightAdd, 27, kRightModify, 1, kRightDelete, D("INF"));
  }
}

int32_t Submenu(std::initializer_list<ListMenuItem> items) { return BuildListMenu(items); }

}  // namespace

void NextDocumentNumber() {
  char number[kNumberLength + 1];
  {
    // The inner block ends before NUM is written, so the search for the last number is over and
    // the kept record is back when the field is assigned. Assigning inside the block could lose
    // the number.
    KeepRecord keep(Documents());
    NextProofNumber(Type(), number);
  }
  f4assign_n(D("NUM"), number, kNumberLength);
}

int DocumentsBrowse() {
  DbfTable* t = Documents();
  if (!t || !Positions()) return 0;
  DocumentsScreen screen{};
  // The previous screen and filters are saved and put back at the end, so that one call of this
  // screen can run inside another.
  DocumentsScreen* previous = g_screen;
  FilterDefinition* previousFilters = DocumentFilters();
  g_screen = &screen;
  SetDocumentFilters(&screen.filters);
  std::snprintf(screen.title, sizeof screen.title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);
  const bool taxBook = DocumentsTaxBook();
  // The Define calls name no target: they fill the definition reset last. Each reset must
  // therefore stay directly before the entries that belong to it.
  ResetFiltersDefinition(&screen.filters, screen.filterItems, sizeof screen.filterItems);
  // Two filters on DAT form a range; the second is marked as the upper bound.
  DefineFilter(D("DAT"), "od dnia........", " od:", kFilterDate, 0);
  DefineFilter(D("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  DefineFilter(D("TYP"), "typ dowodu.....", " typ:", kFilterChoice, 0, DocumentTypePickList(taxBook));

  ScrollColumn columns[6];
  ResetScrollDefinition(columns, sizeof columns);
  if (ScrollColumn* c = DefineScrollColumn(DS("TYP"), 0, "typ")) {
    // TYP is a number, so its cell is replaced by a short text, with the width set to match.
    c->cell = [](ScrollCell* cell) { SetScrollCellText(cell, DocumentTypeShortText(f4int(D("TYP"))), 16); };
    c->width = 16;
  }
  // The tags tie these columns to index orders: tag 0 to the number, tag 1 to the date, the same
  // tags as the searches use.
  DefineScrollColumn(DS("NUM"), 0, "numer")->tag = &VouchersBinding.tags[0];
  DefineScrollColumn(DS("DAT"), 0, "data")->tag = &VouchersBinding.tags[1];
  DefineScrollColumn(DS("NA1"), 0, "osoba");
  DefineScrollColumn(DS("RAZ"), kScrollGrouped, "razem");

  EditCtrlDefinition edits[6];
  ResetEditCtrlDefinition(edits, sizeof edits);
  EditCtrlDefinition* number = DefineEditCtrl(1, 17, DS("NUM"), kEditField);
  number->valid = ValidNumber;
  EditCtrlDefinition* date = DefineEditCtrl(2, 17, DS("DAT"), kEditField);
  date->valid = ValidNonEmptyDateInYear;
  date->picture = "DD-MM/YY";
  DefineEditCtrl(3, 17, DS("NA1"), kEditField)->call = PersonKeys;
  DefineEditCtrl(4, 17, DS("NA2"), kEditField);
  DefineEditCtrl(5, 17, DS("UWA"), kEditField);
  TextCtrlDefinition texts[12];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 17, DS("TYP"), 0)->valueTexts = kPanelTypes;
  DefineTextCtrl(1, 17, DS("NUM"), 0);
  DefineTextCtrl(2, 17, DS("DAT"), 0);
  DefineTextCtrl(3, 17, DS("NA1"), 0);
  DefineTextCtrl(4, 17, DS("NA2"), 0);
  DefineTextCtrl(5, 17, DS("UWA"), 0);
  DefineTextCtrl(6, 17, DS("RAZ"), kTextCtrlGrouped);
  DefineTextCtrl(7, 17, DS("TRK"), 0)->valueTexts = kTargets;
  DefineTextCtrl(8, 17, DS("DAZ"), 0);
  DefineTextCtrl(8, 50, DS("LPO"), 0);

  TabuColumn tabu[8];
  DefineDocumentTabulogram(tabu, sizeof tabu);
  // Both layouts of the positions' panel are prepared once. They read the same fields differently:
  // ILO is a quantity in the first and the day of issue in the second.
  ResetScrollDefinition(screen.ordinaryPositions, sizeof screen.ordinaryPositions);
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "NA1"), 0, "tytuł"_cp);
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "ILO"), 0, "ilość"_cp);
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "CEN"), 0, "cena");
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "WAR"), 0, "wartość"_cp);
  ResetScrollDefinition(screen.correctionPositions, sizeof screen.correctionPositions);
  if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "mc korekty")) {
    c->cell = CorrectionMonthCell;
    c->width = 10;
  }
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "NA2"), 0, "nr dokumentu");
  if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "data wyst.")) {
    c->cell = IssueDateCell;
    c->width = 10;
  }
  DefineScrollColumn(BoundFieldSlot(&VoucherItemsBinding, "WAR"), 0, "korekta");
  std::snprintf(screen.relatedTitle, sizeof screen.relatedTitle, "%s", RcQStr(kMsgPositionsTitle));

  // The window in use is remembered, because defining the menu selects another one, and it is
  // selected again afterwards.
  const int desk = w4select(-1);
  screen.modifyMenu = Submenu({{" Opis ", kRightDescription, 'o', 0, DescriptionItem},
                               {" Pozycje ", kRightPositions, 'p', 0, PositionsItem}});
  screen.searchMenu = Submenu({{" Data ", kRightSearchDate, 'd', 0, SearchDateItem},
                               {" Numer ", kRightSearchNumber, 'n', 0, SearchNumberItem}});
  screen.printMenu = Submenu({{" Dowód "_cp, kRightPrintDocument, 'd', 0, PrintDocumentItem},
                              {" Zestawienia ", kRightPrintList, 'z', 0, PrintDocumentListItem},
                              {" Tabulogram ", kRightPrintTabulogram, 't', 0, PrintDocumentTabulogramItem}});
  const int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Księguj "_cp, kRightPost, 'k', 0, PostItem, nullptr);
  // The item gets the address of the submenu's handle in the screen object, which therefore has to
  // outlive the menu.
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', -1, nullptr, &screen.modifyMenu);
  MenuDefineItem(" Szukaj ", kRightSearch, 's', -1, nullptr, &screen.searchMenu);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &screen.printMenu);
  MenuDefineItem(" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  w4select(desk);

  ListScreen list{t, VouchersBinding.tags[1], screen.title, columns, edits, texts, tabu, DocumentsPanel, 9 + 2,
                  9, D("INF"), Keys, PrepareDocument, BeforeAppend, -1,
                  [](BrowseDefinition* b) {
                    // The lambda captures nothing and reaches the screen through g_screen, which
                    // is why that pointer is set before the list runs.
                    b->filter = FilterRoutine;
                    b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                    b->afterAdd = AfterAdd;
                    b->deleteVeto = DeleteVeto;
                    b->relatedTable = Positions();
                    b->relatedTag = VoucherItemsBinding.tags[0];
                    // Links the panel to the list: the positions shown are those whose REK equals
                    // the REC of the current document, found through the tag set above.
                    b->parentKeyField = D("REC");
                    b->relatedKeyField = P("REK");
                    b->relatedColumnsRoutine = RelatedColumns;
                    // The first layout is chosen for the document current at the start; the
                    // routine set above provides it later.
                    b->relatedColumns = RelatedColumns();
                    b->relatedTitle = g_screen->relatedTitle;
                    set_fun_help("F3", "Pozycje", 5);
                    set_fun_help("Ctrl+C", "Kopia", 6);
                  }};
  // Returns when the user leaves the list. The columns, controls and filters live on this stack
  // frame, so nothing may be released before it.
  RunListScreen(list, menu);
  remove_fun_help("Ctrl+C");
  remove_fun_help("F3");
  for (int32_t m : {screen.modifyMenu, screen.searchMenu, screen.printMenu}) w4close(m);
  // The filters are freed before the outer ones are put back, while the screen object still
  // exists.
  FreeFilters(&screen.filters);
  g_screen = previous;
  SetDocumentFilters(previousFilters);
  return 0;
}
