// The issue and goods-in registers (see stock_register.h).
#include "modules/stock/documents/stock_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/stock_params.h"
#include "common/identifiers.h"
#include "common/lists/browse_search.h"
#include "common/lists/positions_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/form_keys.h"
#include "modules/stock/documents/positions_window.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"
#include "modules/stock/exchange/stock_exchange.h"
#include "modules/stock/print/stock_print.h"
#include "modules/stock/registers/position_register.h"

namespace {

constexpr unsigned kMsgNotBuilt = 269;          // "Funkcja niedostępna w tej wersji programu."
constexpr unsigned kMsgNumberTaken = 20155;     // "Podany numer już istnieje!"
constexpr unsigned kMsgFillNumber = 20186;      // "Wypełnij numer dokumentu."
constexpr unsigned kMsgContractors = 20082;     // "Ewidencja kontrahentów"
constexpr unsigned kMsgEnterCode = 20185;       // "Wprowadź kod !"
constexpr unsigned kMsgUnknownContractor = 20126;  // "Niezdefiniowany kod kontrahenta!"
constexpr unsigned kMsgOtherYear = 50132;       // "Rok różny od rozrachunkowego!"
// Control letters arrive as their place in the alphabet: O is the 15th letter and Z the 26th.
constexpr int kCtrlO = 15, kCtrlZ = 26;
constexpr int kInternalType = 4, kBuyerType = 2;
constexpr int kFormRows = 14, kViewRows = 11;

// Indexed by the value of TRY: 0 shows blanks, 1 net and 2 gross. The null closes the list, as it
// does for the AKT texts below.
const char* const kModeTexts[] = {"           ", "1. NETTO  ", "2. BRUTTO ", nullptr};
const char* const kStateTexts[] = {"  ", "1. BŁĄD DOKUMENTU"_cp, nullptr};

// Everything one open register needs. The browse and its hooks get pointers into it, so it must
// outlive zrob_browse; StockRegister keeps it on its own stack for that time.
struct RegisterState {
  const StockTwin* twin;
  char title[96];
  ScrollColumn columns[6];
  ScrollColumn related[7];
  TextCtrlDefinition view[16];
  TextCtrlDefinition formTexts[8];
  EditCtrlDefinition form[20];
  // -1 stands for a menu window that was not created, and CloseMenus relies on it.
  int32_t menu = -1, printMenu = -1, modifyMenu = -1, searchMenu = -1, buyerMenu = -1;
  SearchField search[5];
  char searchDate[9], searchName[41], searchPattern[41], searchNumber[6];
  SearchWindowHolder searchHolder{-1, 0};
  FilterDefinition filters;
  FilterItem filterItems[4];
  TabuColumn tabu[12];
  char subtitle[256];
  // The date proposed for the next new document: today's at the opening, later the last date
  // accepted in an add.
  char defaultDate[9];
  // Record number of the header appended for the add in progress, 0 when there is none. It tells
  // DropNew what to remove and Complete that there is something to complete.
  int32_t appended = 0;
  // True while the contractor code is empty, which is when the name and address fields can be
  // typed in.
  bool codeWasEmpty = true;
};
// The hooks have no parameter for the register, so they reach its state through this pointer. It
// is null while no register is open.
RegisterState* g_r = nullptr;

const StockTwin& Twin() { return *g_r->twin; }
DbfTable* Documents() { return DocumentTable(Twin()); }
DbfField* D(const char* name) { return DocumentField(Twin(), name); }
DbfField** DS(const char* name) { return BoundFieldSlot(Twin().documents, name); }
// The field without its trailing blanks.
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }
// Also true when there is no browse at all, so an action that asks this first never works without
// a current document.
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
void RedrawForm() {
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}

// ---- the document number window ----------------------------------------------------------

long g_number = 0;

// Zero is refused on Enter, Down and F2, and the cursor goes back to the start of the field. The
// search for a duplicate on F2 is an early warning without a lock; PrepareNew and Renumber repeat
// the test under the table's lock.
int NumberKey(EntryField*, char* buffer, long) {
  const int key = g4char();
  const long typed = std::atol(buffer);
  if (key == kKeyEnter || key == kKeyDown || key == kKeyF2) {
    if (typed == 0) {
      Uwaga(MSGID(kMsgFillNumber));
      return kKeyHome;
    }
    if (key == kKeyF2) {
      const int exists = StockDocumentNumberExists(Twin(), typed, 0);
      // An engine error ends the entry as Esc does, so AskNumber returns false and no number is
      // taken over.
      if (exists < 0) return kKeyEsc;
      if (exists == 1) {
        Uwaga(MSGID(kMsgNumberTaken));
        return kKeyHome;
      }
    }
  }
  return key;
}

// "Podaj numer dokumentu -" with the proposal; true on Enter or F2.
bool AskNumber(long* number) {
  // The entry works on a copy, so the caller's number stays as it was when the window is left
  // without Enter or F2.
  g_number = *number;
  const int window = DefineWprowadzWindow(8, 14, 5, 51, nullptr, nullptr, 0);
  w4activate(window);
  w4(1, 2, "Podaj numer dokumentu -");
  g4long(1, 26, &g_number);
  g4picture("99999");
  g4call(NumberKey, 0);
  const int key = g4read();
  w4deactivate(window);
  w4close(window);
  if (key != kKeyEnter && key != kKeyF2) return false;
  *number = g_number;
  return true;
}

// ---- the contractor field --------------------------------------------------------------------

// The fields the contractor's card fills.
void FillFromContractor(bool withContact) {
  // These fields have the same names in the contractors table and in the documents table, so one
  // list serves both sides.
  static const char* const kFields[] = {"NA1", "NA2", "KOP", "MIA", "ULI", "NIP"};
  f4assign(D("KOO"), Text(BoundField(&ContractorsBinding, "KOD")).c_str());
  for (const char* name : kFields) f4assign(D(name), Text(BoundField(&ContractorsBinding, name)).c_str());
  // The contact person goes to a different field in each register, so its name comes from the
  // twin.
  if (withContact) f4assign(D(Twin().contactField), Text(BoundField(&ContractorsBinding, "OSO")).c_str());
}

int SeekContractor(const std::string& code) {
  DbfTable* c = ContractorsBinding.table;
  d4tag_select(c, ContractorsBinding.tags[1]);
  char key[24];
  // The code is padded to 20 places because d4seek accepts a shorter key as a match on its
  // beginning: a bare AB would also find ABC. The table must already be open.
  std::snprintf(key, sizeof key, "%-20.20s", code.c_str());
  return d4seek(c, key);
}

// ---- the form's fields -------------------------------------------------------------------------


// F4 and F5 open the positions in net or gross mode, starting with a new
// position; the totals follow them and the cursor goes to the first field.
int PositionsKey(EntryField*, char*, long) {
  add_help_line();
  set_fun_help("F4", "Poz.Netto", 1);
  set_fun_help("F5", "Poz.Brutto", 2);
  int key = ReadFormKey();
  if (key == kKeyF4 || key == kKeyF5) {
    const int mode = key == kKeyF4 ? kPositionsNet : kPositionsGross;
    // TRY is set before the window opens, so the header remembers the mode and EditPositions later
    // opens the positions in the same one.
    f4assign_long(D("TRY"), mode);
    PushKeyMessage('d', 1);
    // The selected window is noted and selected again afterwards, because the form goes on drawing
    // in it.
    const int window = w4select(-1);
    const bool ok = StockPositionsWindow(Twin(), mode, 0) >= 0 && SumStockDocumentPositions(Twin()) == 0;
    w4select(window);
    RedrawForm();
    // After a failure the field is left with Esc, so the form does not go on with totals that may
    // not match the positions.
    key = ok ? kKeyHome : kKeyEsc;
  }
  if (key == kKeyUp || key == kKeyDown || key == kKeyEnter || key == kKeyHome) {
    remove_fun_help("F4");
    remove_fun_help("F5");
  }
  remove_help_line();
  return key;
}

// The name and address are typed only without a contractor code.
int AddressKey(EntryField* field, char* buffer, long value) {
  // With a code the name and address come from the contractor's card. The flag is set by
  // PrepareNew, ModifyStart and ContractorCodeValid.
  if (!g_r->codeWasEmpty) return PassOverKey();
  return PositionsKey(field, buffer, value);
}

int DateValid(EntryField*) {
  DbfField* date = D("DAT");
  const std::string d(f4ptr(date), 8);
  // A blank date is refused without a message. Otherwise the first four characters are the year,
  // 2024 in 20240315, and must equal the working year.
  if (d.find_first_not_of(' ') == std::string::npos) return -1;
  if (std::atoi(d.substr(0, 4).c_str()) != Year()) {
    Alarm(MSGID(kMsgOtherYear));
    return -1;
  }
  BrowseDefinition* b = CurrentBrowse();
  // Only an add changes the proposed date: several documents of one day can be entered in a row,
  // and correcting an old document does not disturb this.
  if (b && !b->modifying) std::snprintf(g_r->defaultDate, sizeof g_r->defaultDate, "%s", d.c_str());
  return 0;
}

void DefineForm(RegisterState* s) {
  // The Define calls do not name an array; they fill the one given to the last Reset call, so the
  // Reset must come first.
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  // The number is shown but cannot be typed here. It changes through Renumber, or on completion
  // with automatic numbering, where it is tested or chosen under the table's lock.
  DefineEditCtrl(0, 16, DS("NUM"), kEditField | kEditDisabled);
  if (EditCtrlDefinition* c = DefineEditCtrl(0, 56, DS("DAT"), kEditField)) {
    c->call = PositionsKey;
    c->valid = DateValid;
    c->picture = "DD-MM/YY";
  }
  if (EditCtrlDefinition* c = DefineEditCtrl(2, 16, DS("KOO"), kEditField | kEditUpper)) {
    c->call = ContractorCodeKey;
    // The value 1 reaches ContractorCodeKey as its mode and allows pasting from the contractor
    // clipboard with Ctrl-O.
    c->callValue = 1;
    c->valid = ContractorCodeValid;
  }
  const struct {
    int row, col;
    const char* name;
    const char* picture;
  } address[] = {{3, 8, "NA1", nullptr}, {4, 8, "NA2", nullptr}, {5, 16, "KOP", "99-999"}, {5, 23, "MIA", nullptr},
                 {6, 8, "ULI", nullptr}};
  for (const auto& a : address)
    if (EditCtrlDefinition* c = DefineEditCtrl(a.row, a.col, DS(a.name), kEditField)) {
      c->call = AddressKey;
      c->picture = a.picture;
    }
  // The twin whose contact field begins with O has ODE in the left column and WYS in the right
  // one; the other twin has them the other way round.
  const bool issue = s->twin->contactField[0] == 'O';
  for (const auto& [col, name] : {std::pair{12, issue ? "ODE" : "WYS"}, std::pair{50, issue ? "WYS" : "ODE"}})
    if (EditCtrlDefinition* c = DefineEditCtrl(8, col, DS(name), kEditField)) c->call = PositionsKey;
  if (EditCtrlDefinition* c = DefineEditCtrl(9, 8, DS("UWA"), kEditField)) c->call = PositionsKey;

  ResetTextCtrlDefinition(s->formTexts, sizeof s->formTexts);
  DefineTextCtrl(11, 16, DS("NET"), 0);
  DefineTextCtrl(12, 17, DS("VAT"), 0);
  DefineTextCtrl(13, 16, DS("BRU"), 0);
  DefineTextCtrl(11, 57, DS("TRY"), 0)->valueTexts = kModeTexts;
  DefineTextCtrl(5, 56, DS("AKT"), 0)->valueTexts = kStateTexts;
}

void DefineView(RegisterState* s) {
  ResetTextCtrlDefinition(s->view, sizeof s->view);
  DefineTextCtrl(0, 16, DS("KOO"), 0);
  DefineTextCtrl(1, 1, DS("NA1"), 0);
  DefineTextCtrl(2, 1, DS("NA2"), 0);
  DefineTextCtrl(3, 16, DS("KOP"), 0);
  DefineTextCtrl(3, 23, DS("MIA"), 0);
  DefineTextCtrl(4, 8, DS("ULI"), 0);
  DefineTextCtrl(5, 8, DS("UWA"), 0);
  DefineTextCtrl(7, 16, DS("NET"), 0);
  DefineTextCtrl(7, 55, DS("TRY"), 0)->valueTexts = kModeTexts;
  DefineTextCtrl(8, 17, DS("VAT"), 0);
  DefineTextCtrl(9, 16, DS("BRU"), 0);
  DefineTextCtrl(10, 16, DS("AKT"), 0)->valueTexts = kStateTexts;
}

// The filters: the date range and the contractor's code.
void DefineFilters(RegisterState* s) {
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  // Two filters on the same field make up the range, the second one marked as its upper bound.
  DefineFilter(D("DAT"), "od dnia........", " od:", kFilterDate, 0);
  DefineFilter(D("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  // The value 7 is not 1, so F4 still opens the list of contractors here while Ctrl-O does not
  // paste.
  DefineFilter(D("KOO"), "kod kontrahenta", " kod kontr:", kFilterText, kFilterUpper, 0, ContractorCodeKey, 7L,
               nullptr);
}

// The tabulogram's columns in their six groups.
void DefineTabu(RegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  const bool issue = s->twin == &kIssueTwin;
  DefineTabuColumn("numer dokumentu", nullptr, DS("NUM"), 0, 1);
  DefineTabuColumn("data", nullptr, DS("DAT"), 0, 1);
  DefineTabuColumn(issue ? "kod odbiorcy" : "kod dostawcy", nullptr, DS("KOO"), 0, 2);
  DefineTabuColumn(issue ? "nazwa odbiorcy" : "nazwa dostawcy", nullptr, DS("NA1"), 0, 3);
  DefineTabuColumn(issue ? "nazwa cd odbiorcy" : "nazwa cd dostawcy", nullptr, DS("NA2"), 0, 3);
  DefineTabuColumn("miasto", nullptr, DS("MIA"), 0, 4);
  DefineTabuColumn("ulica", nullptr, DS("ULI"), 0, 4);
  DefineTabuColumn("wartość netto"_cp, nullptr, DS("NET"), 0, 5);
  DefineTabuColumn("wartość VAT"_cp, nullptr, DS("VAT"), 0, 5);
  DefineTabuColumn("wartość brutto"_cp, nullptr, DS("BRU"), 0, 6);
}

void DefineColumns(RegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  const bool issue = s->twin == &kIssueTwin;
  TableBinding* b = s->twin->documents;
  // Only the issue register gives its columns a tag. The goods-in register reaches the same tags
  // through the search menu of OwnSearchItem.
  if (ScrollColumn* c = DefineScrollColumn(DS("NUM"), 0, "numer"); c && issue) c->tag = &b->tags[kDocumentsByNumber];
  if (ScrollColumn* c = DefineScrollColumn(DS("DAT"), 0, "data wyst"); c && issue) c->tag = &b->tags[kDocumentsByDate];
  if (ScrollColumn* c = DefineScrollColumn(DS("NA1"), 0, "nazwa")) {
    c->width = 36;
    if (issue) c->tag = &b->tags[kDocumentsByName];
  }
  DefineScrollColumn(DS("NET"), 0, "netto");
  // From this Reset on, the columns go to the list of positions that belong to the pointed
  // document.
  ResetScrollDefinition(s->related, sizeof s->related);
  TableBinding* p = s->twin->positions;
  if (ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(p, "NA1"), 0, "nazwa")) c->width = 26;
  DefineScrollColumn(BoundFieldSlot(p, "ILO"), 0, "ilość"_cp);
  DefineScrollColumn(BoundFieldSlot(p, "CEN"), 0, "cena");
  DefineScrollColumn(BoundFieldSlot(p, "WAN"), 0, "netto");
  DefineScrollColumn(BoundFieldSlot(p, "WAB"), 0, "brutto");
}

// ---- the hooks ------------------------------------------------------------------------------

int AssignRec(int) {
  // REC is the record number the new header is about to get: with 120 records it becomes 121. The
  // positions refer to it through REK, so it stays the same when the document gets another number.
  f4assign_long(D("REC"), d4reccount(Documents()) + 1);
  return 0;
}

// A new document: its number asked without automatic numbering (free under
// the table's lock), then the blank header appended at once with AKT 1,
// so that a station that stops before it is completed leaves it marked.
int PrepareNew() {
  DbfTable* t = Documents();
  long number = 0;
  if (StockParams.autoNumber != 'T') {
    for (;;) {
      // The proposal is read again on each round, since another station may have stored a document
      // while the window was open.
      number = NextStockDocumentNumber(Twin());
      if (number < 0 || !AskNumber(&number)) return -1;
      if (set_lock(t, -1) != 0) continue;
      // The number typed is tested again under the lock, because Enter passes NumberKey without a
      // search for duplicates.
      const int exists = StockDocumentNumberExists(Twin(), number, 0);
      d4unlock(t);
      if (exists == 0) break;
      if (exists < 0) return -1;
      Uwaga(MSGID(kMsgNumberTaken));
    }
  }
  d4blank(t);
  // With automatic numbering this is still 0, and CompleteStockDocument puts in the real number
  // when the document is saved.
  f4assign_long(D("NUM"), number);
  f4assign(D("DAT"), g_r->defaultDate);
  f4assign(D("WYS"), StockParams.issuer);
  f4assign_long(D("TRY"), 1);
  f4assign_long(D("AKT"), 1);
  g_r->codeWasEmpty = true;
  // Filling the buffer marked it as changed. The mark is cleared so that the append does not first
  // write the new header over the record the table was standing on.
  d4changed(t, 0);
  if (lock_and_append(t, AssignRec, nullptr) != 0) return -1;
  // From here on the add has a record to complete or remove, so its number is kept.
  g_r->appended = d4recno(t);
  return 0;
}

// The document appended for the add goes with its positions.
void DropNew() {
  DbfTable* t = Documents();
  const int32_t rec = g_r->appended;
  // Cleared before the work starts, so a second call finds nothing to remove.
  g_r->appended = 0;
  if (rec < 1 || rec > d4reccount(t) || go_and_lock(t, rec) != 0) return;
  // The header is deleted only when no position is left. Otherwise it stays with AKT 1 and can be
  // deleted again later; the record is written and unlocked in both cases.
  if (DeleteStockDocumentPositions(Twin()) == 0) d4delete(t);
  write_and_unlock(t);
}
int CancelNew() {
  DropNew();
  return 0;
}

// F2 of a new document: completed under the locks; a refused completion
// keeps the form (its header stays marked AKT 1 until the user saves
// again or gives up, which removes it).
int Complete(DbfTable*, LockAppendRoutine, LockAppendRoutine) {
  if (g_r->appended < 1) return -1;
  const int rc = CompleteStockDocument(Twin(), StockParams.autoNumber);
  if (rc < 0) return -1;
  // Results 0 and 1 both end the add. With 1 the document stays marked AKT 1, and the cleared
  // number keeps a later DropNew from removing it.
  g_r->appended = 0;
  return 0;
}

constexpr unsigned kMsgStartPrint = 20051;  // " Czy rozpocząć wydruk ?"

int OfferPrint() {
  if (StockParams.printAfterSave == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgStartPrint), nullptr) != kKeyEsc)
    PrintStockDocument(g_r->twin->printKind);
  // The result is 0 whether the user prints or declines, because the document is already stored by
  // then.
  return 0;
}

// " Opis " accepted: the header written with AKT 1, its positions brought
// in step and the totals checked; AKT 0 only when they agree.
int SaveHeader() {
  DbfTable* t = Documents();
  DbfTable* p = PositionTable(Twin());
  // The lock is taken before anything is changed, because CheckStockDocument writes into the
  // positions and expects its caller to hold it.
  if (set_lock(p, -1) != 0) return 1;
  f4assign_long(D("AKT"), 1);
  // The header is written with AKT 1 before the check, so an interruption in the middle of the
  // positions leaves it marked. The check also hands the header's new date and number on to the
  // positions.
  int rc = d4write(t, d4recno(t)) == 0 ? CheckStockDocument(Twin()) : -1;
  // This 0 is only in the record buffer; Renumber writes it to the table after the call.
  if (rc == 0) f4assign_long(D("AKT"), 0);
  d4unlock(p);
  return rc == 0 ? 0 : 1;
}

// A nonzero result forbids the delete, so a header does not disappear while positions with a
// booking not yet taken back still refer to it.
int DeleteVeto() { return DeleteStockDocumentPositions(Twin()) == 0 ? 0 : 1; }

void ModifyStart() {
  // Decides for the whole edit whether AddressKey lets the cursor into the name and address.
  g_r->codeWasEmpty = Text(D("KOO")).empty();
}

// ---- the menu actions ----------------------------------------------------------------------

int Redraw(int32_t rec) {
  DbfTable* t = Documents();
  // A record number outside the table is not visited, which covers a list that was empty or became
  // so.
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return browse_call(0, rec >= 1 ? rec : 0);
}

// " Pozycje ": the pointed header locked and marked while its positions
// change, then its totals and AKT 0 written.
int EditPositions(int) {
  if (Empty()) return 0;
  DbfTable* t = Documents();
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 0;
  f4assign_long(D("AKT"), 1);
  // The mark is written before the window opens, so other stations and a later start can see that
  // the positions were being changed.
  d4write(t, rec);
  // Any TRY other than gross, an unset 0 included, opens the positions in net mode.
  const int mode = f4long(D("TRY")) == kPositionsGross ? kPositionsGross : kPositionsNet;
  const int window = w4select(-1);
  const bool ok = StockPositionsWindow(Twin(), mode, 0) >= 0 && SumStockDocumentPositions(Twin()) == 0;
  w4select(window);
  // After a failure AKT stays 1 in the buffer and is written that way by the unlocking below.
  if (ok) f4assign_long(D("AKT"), 0);
  write_and_unlock(t);
  if (Redraw(rec) != 0 || !ok) return -1;
  return 0;
}

// " Numer ": the new number tested under the table's lock (the document
// itself not counted) before it is written.
int Renumber(int) {
  if (Empty()) return 0;
  DbfTable* t = Documents();
  const int32_t rec = d4recno(t);
  long number = f4long(D("NUM"));
  if (!AskNumber(&number)) return 0;
  if (set_lock(t, -1) != 0) return 0;
  // The document's own record is excepted, so confirming the unchanged number is not reported as a
  // duplicate.
  const int exists = StockDocumentNumberExists(Twin(), number, rec);
  // The search moved through the table, so the header is read again before its number is assigned.
  if (exists == 0 && d4go(t, rec) == 0) {
    f4assign_long(D("NUM"), number);
    // SaveHeader locks the positions while the document table is locked, which keeps the order of
    // locks used elsewhere. It also copies the new number into each position.
    if (SaveHeader() == 0) d4write(t, rec);
    d4flush(t);
  } else if (exists == 1) {
    Uwaga(MSGID(kMsgNumberTaken));
  }
  d4unlock(t);
  return Redraw(rec) == 0 ? 0 : -1;
}

// " Drukuj " / " Dokument ": the pointed document.
int PrintItem(int) {
  if (Empty()) return 0;
  const int32_t rec = d4recno(Documents());
  PrintStockDocument(g_r->twin->printKind);
  return Redraw(rec) == 0 ? 0 : -1;
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_r->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// " Tabulogram ": the filters first; when they were confirmed the filtered
// list in date order with the filters' description, then the question
// whether the filters are to be cleared.
int TabulogramItem(int) {
  if (Empty()) return 0;
  FilterDefinition* f = &g_r->filters;
  OpenFiltersWindow(f);
  // Without confirmed filters nothing is printed and the list is just shown again.
  if (f->stored) {
    DbfTable* t = Documents();
    // The print needs date order, so the list's own tag is noted here and selected again after it.
    DbfTag* tag = d4tag_selected(t);
    d4tag_select(t, g_r->twin->documents->tags[kDocumentsByDate]);
    g_r->subtitle[0] = '\0';
    MakeFilterStatusString(f, g_r->subtitle);
    BrowseDefinition* b = CurrentBrowse();
    b->printSubtitle = g_r->subtitle;
    b->printTitle = g_r->title;
    browse_drukuj(0);
    // The browse keeps only a pointer, and the filters' description belongs to this one print, so
    // it is removed again.
    b->printSubtitle = nullptr;
    d4tag_select(t, tag);
    AskResetFilter(f);
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// " Suma ": the document sums of the filtered list; the list from its first
// document afterwards.
int SumsItem(int) {
  if (Empty()) return 0;
  DocumentSums(Twin(), &g_r->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// " Ewidencja ": the register of the twin's positions.
int PositionsItem(int) {
  // The record is noted first, because the register of positions can leave the documents on
  // another one.
  const int32_t rec = d4recno(Documents());
  PositionRegister(Twin());
  return Redraw(rec) == 0 ? 0 : -1;
}

// " Szukaj " of the issue register: the search dialog over its fields.
void DefineSearch(RegisterState* s) {
  TableBinding* b = s->twin->documents;
  BeginSearchFieldList(s->search, sizeof s->search);
  AddSearchField("data wyst", nullptr, b->tags[kDocumentsByDate], s->searchDate, sizeof s->searchDate, kSearchDate);
  AddSearchField("nazwa", nullptr, b->tags[kDocumentsByName], s->searchName, sizeof s->searchName, kSearchText);
  // This entry gives a field instead of a tag, so the name is searched for a pattern, while the
  // other entries have a tag to seek in. The buffers belong to the register's state, since the
  // dialog uses them after this function has returned.
  AddSearchField("nazwa", D("NA1"), nullptr, s->searchPattern, sizeof s->searchPattern, kSearchText);
  AddSearchField("numer", nullptr, b->tags[kDocumentsByNumber], s->searchNumber, sizeof s->searchNumber,
                 kSearchLong | SearchWidth(5));
}
int SearchDialogItem(int) {
  if (Empty()) return 0;
  RunSearchDialog(&g_r->searchHolder);
  return 0;
}
// " Szukaj " of the goods-in register: " Data ", " Porządek " and
// " Wzorzec " of the supplier, " Numer ".
int OwnSearchItem(int kind) {
  if (Empty()) return 0;
  BrowseDefinition* b = CurrentBrowse();
  TableBinding* t = Twin().documents;
  switch (kind) {
    case 1: return SeekPositionInTag(b, t->tags[kDocumentsByDate], AskSearchDate("Szukaj daty -")) == 0 ? 0 : -1;
    case 2:
      return SeekPositionInTag(b, t->tags[kDocumentsByName], AskSearchText("Szukaj nabywcy -", 35)) == 0 ? 0 : -1;
    case 3: {
      const std::string number = AskSearchText("Szukaj numeru dokumentu -", 5);
      // The number is right-aligned to match the tag's keys, as in StockDocumentNumberExists: 42
      // becomes three blanks and 42. An empty answer stays empty and is not turned into five
      // blanks.
      return SeekPositionInTag(b, t->tags[kDocumentsByNumber], number.empty() ? number : RightAligned(number, 5)) ==
                     0
                 ? 0
                 : -1;
    }
    // The pattern is looked for in the name field itself, so it needs no tag.
    case 4: return SearchPositionPattern(b, D("NA1"), "Szukaj wzoru w nazwie nabywcy -") == 0 ? 0 : -1;
    default: return 0;
  }
}

// " Export " of the issue register, " Import " of the goods-in register.
int Exchange(int) {
  if (g_r->twin == &kIssueTwin)
    ExportIssueDocuments(0);
  else
    ImportGoodsInDocuments(0);
  return Redraw(d4recno(Documents())) == 0 ? 0 : -1;
}

int Keys(int key) {
  if (key == kCtrlZ) {
    if (!Empty()) goods::SaveContractorToClipboard();
    // 1 is returned for the keys handled here, also when the list is empty; the remaining keys go
    // on to hot_keys.
    return 1;
  }
  if (key == kKeyF2) {
    if (!Empty()) {
      const int mode = f4long(D("TRY")) == kPositionsGross ? kPositionsGross : kPositionsNet;
      // The last argument opens the positions for viewing, so the header is neither locked nor
      // marked with AKT here, unlike in EditPositions.
      StockPositionsWindow(Twin(), mode, 1);
      Redraw(d4recno(Documents()));
    }
    return 1;
  }
  const int base = Twin().menuBase;
  // The offsets are the item numbers used in DefineMenus: 10 adds, 31 edits the description and 40
  // deletes. A renumbered item must be changed in both places.
  return hot_keys(key, 0, base + 10, 0, base + 31, 1, base + 40, D("INF"));
}

void DefineMenus(RegisterState* s) {
  const int base = s->twin->menuBase;
  // Defining menus can change the selected window, so the one selected before is put back at the
  // end.
  const int window = w4select(-1);
  // The inner menus are built before the main one, whose items take the addresses of their
  // handles. Those handles therefore have to stay in the register's state.
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    MenuDefineItem(" Dokument ", base + 21, 'd', 0, PrintItem, nullptr);
    MenuDefineItem(" Tabulogram ", base + 22, 't', 0, TabulogramItem, nullptr);
  }
  s->modifyMenu = DefineMenuWindow();
  if (s->modifyMenu >= 0) {
    MenuDefineItem(" Opis ", base + 31, 'o', 0, browse_modyfikuj, nullptr);
    MenuDefineItem(" Pozycje ", base + 33, 'p', 0, EditPositions, nullptr);
    MenuDefineItem(" Numer ", base + 32, 'n', 0, Renumber, nullptr);
  }
  const bool issue = s->twin == &kIssueTwin;
  if (!issue) {
    s->buyerMenu = DefineMenuWindow();
    if (s->buyerMenu >= 0) {
      // The number before the function is passed to it as its argument, so 2 and 4 here, and 1 and
      // 3 below, must match the cases in OwnSearchItem.
      MenuDefineItem(" Porządek "_cp, base + 53, 'p', 2, OwnSearchItem, nullptr);
      MenuDefineItem(" Wzorzec ", base + 54, 'w', 4, OwnSearchItem, nullptr);
    }
    s->searchMenu = DefineMenuWindow();
    if (s->searchMenu >= 0) {
      MenuDefineItem(" Data ", base + 51, 'd', 1, OwnSearchItem, nullptr);
      MenuDefineItem(" Nabywca ", base + 52, 'b', 0, nullptr, &s->buyerMenu);
      MenuDefineItem(" Numer ", base + 55, 'n', 3, OwnSearchItem, nullptr);
    }
  }
  s->menu = DefineMenuWindow();
  if (s->menu >= 0) {
    MenuDefineItem(" Dopisz ", base + 10, 'd', 0, browse_dopisz, nullptr);
    MenuDefineItem(" Drukuj ", base + 20, 'r', 0, nullptr, &s->printMenu);
    MenuDefineItem(" Modyfikuj ", base + 30, 'm', 0, nullptr, &s->modifyMenu);
    MenuDefineItem(" Usuń "_cp, base + 40, 'u', 1, browse_skasuj, nullptr);
    if (issue)
      MenuDefineItem(" Szukaj ", base + 50, 's', 0, SearchDialogItem, nullptr);
    else
      MenuDefineItem(" Szukaj ", base + 50, 's', 0, nullptr, &s->searchMenu);
    MenuDefineItem(" Filtry ", base + 60, 'f', 1, FiltersItem, nullptr);
    MenuDefineItem(" Suma ", base + 70, 'a', 0, SumsItem, nullptr);
    MenuDefineItem(s->twin == &kIssueTwin ? " Export " : " Import ", base + 80, 'p', 0, Exchange, nullptr);
    MenuDefineItem(" Ewidencja ", base + 100, 'e', 0, PositionsItem, nullptr);
  }
  w4select(window);
}

void CloseMenus(RegisterState* s) {
  // Each handle goes back to -1 after closing, so menus that were never made are skipped and a
  // second call does nothing.
  for (int32_t* m : {&s->menu, &s->printMenu, &s->modifyMenu, &s->searchMenu, &s->buyerMenu}) {
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
}

}  // namespace

int ContractorCodeKey(EntryField* field, char* buffer, long mode) {
  add_help_line();
  set_fun_help("F4", "Lista", 1);
  int key = ReadFormKey();
  (void)field;
  // Pasting works only in mode 1, the code field of the document form; other callers pass a
  // different mode and keep the key as it is.
  if (mode == 1 && key == kCtrlO) {
    key = goods::ClipboardReadKey(key, buffer);
  } else if (key == kKeyF4 && OpenContractorsTable(0) == 0) {
    const int row = -1;
    // Only open cards (status other than 'N'): internal ones, and buyers too
    // with the option.
    const int chosen = StockParams.listRecipients == 'T' ? ContractorPickListOfOpen(row, {1, 3, 5})
                                                         : ContractorPickListOfOpen(row, {1, 2, 3, 5});
    if (chosen == 0) {
      // A picked code fills 20 places and a closing zero, so the caller's buffer must hold at
      // least 21 characters. Enter is then returned, as if the user had typed the code and
      // confirmed it.
      std::snprintf(buffer, 21, "%-20.20s", Text(BoundField(&ContractorsBinding, "KOD")).c_str());
      EntryShowEditBuffer();
      key = kKeyEnter;
    } else {
      key = -1;
    }
    // The contractors table was opened for this choice only. The pointer is cleared because it is
    // no longer valid after the close.
    d4close(ContractorsBinding.table);
    ContractorsBinding.table = nullptr;
  }
  (void)kMsgContractors;
  (void)kBuyerType;
  remove_fun_help("F4");
  remove_help_line();
  return key;
}

int ContractorCodeValid(EntryField* field) {
  // Mode 7 (a period or filter field): the code typed into the field's own
  // buffer must be a contractor's.
  if (field && field->keyValue == 7) {
    std::string code(static_cast<const char*>(field->data));
    // For a buffer of blanks only, the search finds nothing and the sum wraps round to 0, so the
    // whole text is erased and counts as empty.
    code.erase(code.find_last_not_of(' ') + 1);
    if (code.empty()) {
      Uwaga(MSGID(kMsgEnterCode));
      return -1;
    }
    if (OpenContractorsTable(0) != 0) return -1;
    // The outcome is kept before the table is closed, so the table is shut on both paths and
    // before any message appears.
    const bool found = SeekContractor(code) == 0;
    d4close(ContractorsBinding.table);
    ContractorsBinding.table = nullptr;
    if (found) return 0;
    Uwaga(MSGID(kMsgUnknownContractor));
    return -1;
  }
  // Without an open register there is no document to fill, so the field is accepted as it is.
  if (!g_r) return 0;
  const std::string code = Text(D("KOO"));
  if (code.empty()) {
    // An empty code is allowed in the form: it opens the name and address for typing, which suits
    // a contractor without a card.
    g_r->codeWasEmpty = true;
    return 0;
  }
  if (OpenContractorsTable(0) != 0) return -1;
  const int rc = SeekContractor(code);
  int result = 0;
  if (rc != 0) {
    Uwaga(MSGID(kMsgUnknownContractor));
    result = -1;
  } else {
    BrowseDefinition* b = CurrentBrowse();
    // The contact person is taken from the card only for a new document, so editing an old one
    // does not overwrite the person entered there.
    FillFromContractor(b && !b->modifying);
    // From now on AddressKey passes over the name and address, which keeps them equal to the card.
    g_r->codeWasEmpty = false;
  }
  d4close(ContractorsBinding.table);
  ContractorsBinding.table = nullptr;
  // Several fields besides the code have changed, so the form is drawn again, but only after a
  // code that was found.
  if (result == 0) RedrawForm();
  return result;
}

int StockRegister(const StockTwin& twin) {
  DbfTable* t = DocumentTable(twin);
  // Both tables must be open already; the register neither opens nor closes them.
  if (!t || !PositionTable(twin)) return -1;
  RegisterState s{};
  s.twin = &twin;
  ForgetUnbookedNotice();
  // The state of a register already running is kept, so one opened from inside another returns to
  // it correctly.
  RegisterState* outer = g_r;
  // This must come before the Define calls, because D and DS find their fields through g_r.
  g_r = &s;
  std::snprintf(s.title, sizeof s.title, "%s %d", RcQStr(twin.titleMessage), Year());
  std::snprintf(s.defaultDate, sizeof s.defaultDate, "%.8s", get_cur_das(0));
  DefineColumns(&s);
  DefineView(&s);
  DefineForm(&s);
  DefineMenus(&s);
  DefineFilters(&s);
  DefineTabu(&s);
  if (&twin == &kIssueTwin) DefineSearch(&s);
  // The order of the fields is the order of the clipboard's slots. The last one differs between
  // the registers, as in FillFromContractor.
  DbfField* const slots[goods::kClipboardSlots] = {D("KOO"), D("NA1"), D("NA2"), D("KOP"),
                                                   D("MIA"), D("ULI"), D("NIP"), D(twin.contactField)};
  goods::DesignateClipboardFields(slots);
  BrowseDefinition* b = nullptr;
  int rc = -1;
  // When the menu, the clipboard or the browse cannot be made, the result stays -1, and the
  // cleanup below still runs.
  if (s.menu >= 0 && goods::AllocContractorClipboard() == 0) {
    if (allocate_browse(&b, t, twin.documents->tags[kDocumentsByDate], s.columns, s.menu) == 0) {
      b->title = s.title;
      b->printTitle = s.title;
      b->textControls = s.view;
      b->textPage = twin.view;
      b->textPageLines = kViewRows;
      b->editControls = s.form;
      b->formTextControls = s.formTexts;
      b->formTextPage = twin.form;
      b->formPageLines = kFormRows;
      b->historyField = D("INF");
      // The steps of an add: PrepareNew has already appended the header when the form opens, so
      // Complete stands in for the usual append and finishes that record. CancelNew has to remove
      // it, because giving up would otherwise leave it in the table.
      b->addPrepare = PrepareNew;
      b->addCancelled = CancelNew;
      b->append = Complete;
      b->afterAdd = OfferPrint;
      b->modifyStart = ModifyStart;
      // SaveHeader answers nonzero to refuse the edit, and DeleteVeto does the same for a delete.
      b->modifyAccepted = SaveHeader;
      b->deleteVeto = DeleteVeto;
      b->keyHook = Keys;
      b->filter = FilterRoutine;
      // The hook's value is a plain integer, so the address of the filters is passed in that form.
      b->filterValue = reinterpret_cast<intptr_t>(&s.filters);
      b->tabuColumns = s.tabu;
      // The second list shows the positions whose REK equals the REC of the pointed header, over
      // the tag that SeekFirstStockPosition also uses.
      b->relatedTable = PositionTable(twin);
      b->relatedTag = twin.positions->tags[kPositionsByDocument];
      b->parentKeyField = D("REC");
      b->relatedKeyField = PositionField(twin, "REK");
      b->relatedColumns = s.related;
      add_help_line();
      set_fun_help("F2", "Podgląd"_cp, 1);
      set_fun_help("F3", "Pozycje", 2);
      // Runs until the user leaves the register. The state, the clipboard and the menus are in use
      // all this time and are released only afterwards.
      zrob_browse(kViewRows, kFormRows, -1);
      rc = 0;
      remove_help_line();
      free_browse(&b);
    }
    goods::FreeContractorClipboard();
  }
  CloseMenus(&s);
  FreeFilters(&s.filters);
  // Put back after the cleanup, so that the pointer never refers to a state that has gone out of
  // scope.
  g_r = outer;
  return rc;
}

int IssueRegister() { return StockRegister(kIssueTwin); }
int GoodsInRegister() { return StockRegister(kGoodsInTwin); }
