// Firms: the firm catalogue and the users' firm lists (the firm choice and
// the firm change are the common library's).
#include "main/firms.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/files.h"

namespace {

// Message ids and resources.
constexpr unsigned kMsgFirmCatalogue = 20081;  // "Ewidencja katalogów"
constexpr unsigned kMsgBadDataPath = 50001;    // "Błąd podanej ścieżki do danych !"
int FirmFormPage() { return 71; }

// Rights: the catalogue's browse actions.
constexpr int kRightAdd = 21, kRightModify = 22, kRightDelete = 23;

// Call-site code of the folder change after the program menu.
constexpr unsigned kCdStartAfterMenu = 316;

using namespace firmcat;

std::string Trimmed(const char* text) { return Trim(text ? text : ""); }

// Takes the pointer by reference, so the catalogue's own table pointer becomes null and a later
// test of Catalogue() sees it closed.
void CloseTable(DbfTable*& table) {
  if (table) d4close(table);
  table = nullptr;
}

// ---- the catalogue's filter -------------------------------------------------------

FilterDefinition g_filters{};
FilterItem g_filterItems[2];
FilterItem* g_activeItem = nullptr;

// Redraws from the first row, not at the current record, because the changed filter may no longer
// let that record through.
int FiltersAction(int) {
  OpenFiltersWindow(&g_filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

}  // namespace

int ChooseFirmAndRun(int (*programMenu)()) {
  Environment* env = EnvCurrent();
  int chosen = ChooseFirm();
  if (chosen != 1 && chosen != 3) return chosen;
  // Without a menu the function ends here, before the folder change below, so the chosen firm's
  // folder stays current for the caller.
  if (!programMenu) return chosen;
  RefreshTaxpayerLine();
  int result = programMenu();
  ChangeDir(&env->startupDir, kCdStartAfterMenu, kChangeDirLog);
  return result;
}

// ---- the firm catalogue ---------------------------------------------------------------

int NewFirmStatus() {
  f4assign(*Sta(), "A");
  return 0;
}

void FirmStatusColumn(ScrollCell* cell) {
  char s = cell->field ? f4ptr(cell->field)[0] : ' ';
  cell->type = 'C';
  cell->length = 1;
  cell->text[0] = s == 'N' ? 'N' : 'A';
  cell->text[1] = 0;
}

int ToggleFirmStatusKey(int key) {
  if (key != kKeyF7) return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, nullptr);
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Catalogue();
  // With no row to toggle the key still counts as handled, so F7 goes no further.
  if (!b || !t || b->empty || d4reccount(t) <= 0 || d4eof(t)) return 1;
  int32_t rec = d4recno(t);
  // The status is read after the lock is held, so the toggle starts from the row as locked. When
  // the lock fails the row stays unchanged and the key is still reported as handled.
  if (d4lock(t, rec) != 0) return 1;
  char s = f4ptr(*Sta())[0];
  // A blank counts as active: blank becomes 'N', the next F7 makes it 'A', and blank does not come
  // back.
  f4assign(*Sta(), s == 'A' || s == ' ' ? "N" : "A");
  d4write(t, rec);
  d4unlock(t);
  return browse_call(0, rec) == 0 ? 1 : -1;
}

int FirmFolderValid(EntryField* field) {
  if (valid_empty_get(field) != 0) return 1;
  Environment* env = EnvCurrent();
  char* text = static_cast<char*>(field->data);
  // A field without a set length is measured up to its terminator. The copy made below is bounded
  // by this length, so the text passed on is terminated in either case.
  int length = field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(text));
  // Converts the field's own text in place and repaints it before the folder is checked, so what
  // the user sees and what gets stored is the spelling that was tested.
  ConvChars(text, length, env->nationalLetterTable, 0);
  EntryDisplayWindow(field->window);
  DirRecord resolved;
  std::string typed(text, static_cast<std::size_t>(length));
  if (ResolveFirmFolder(typed.c_str(), &resolved) != 0) {
    EnvWarning(MSGID(kMsgBadDataPath), Trimmed(typed.c_str()).c_str());
    return 1;
  }
  return 0;
}

// The mark holds the letter picked in ActiveFirmFilterKey. With 'T' a blank status gives 45 and
// 'N' gives 40; with no active item, or any other mark, each row is skipped.
int ActiveFirmFilter(DbfField* status, DbfTable*) {
  char value = g_activeItem ? static_cast<char>(g_activeItem->mark & 0xFF) : 0;
  char s = status ? f4ptr(status)[0] : ' ';
  if (value == 'T') return s == 'A' || s == ' ' ? 45 : 40;
  if (value == 'N') return s == 'N' ? 45 : 40;
  return 40;
}

int ActiveFirmFilterKey(FilterItem* item) {
  if (item->workingActive) return 1;
  // Waits until a usable key comes and ignores the rest. The letter is stored as a capital, since
  // ActiveFirmFilter compares with 'T' and 'N' only.
  for (;;) {
    int key = g4char();
    if (key == kKeyEsc) return 0;
    if (key == 'T' || key == 't' || key == 'N' || key == 'n') {
      item->mark = std::toupper(key);
      return 1;
    }
  }
}

// Builds the columns, form fields, filter and menu first, then hands them to one browse. The
// arrays are locals that the browse refers to by pointer, so they must stay in scope until
// free_browse. Each Reset call names the array that the Define calls after it fill, so that order
// must be kept.
int FirmCatalogueWindow() {
  DbfTable* t = Catalogue();
  if (!t) return 0;
  d4tag_select(t, *NameTag());

  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Sta(), 0, "S")->cell = FirmStatusColumn;
  DefineScrollColumn(Naz(), 0, "klient ")->tag = NameTag();
  DefineScrollColumn(Kat(), 0, "katalog");

  EditCtrlDefinition edits[3];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 17, Naz(), kEditField)->valid = valid_empty_get;
  DefineEditCtrl(1, 17, Kat(), kEditField)->valid = FirmFolderValid;
  DefineEditCtrl(2, 17, Uwa(), kEditField);
  // The same fields as text controls: the form window paints its page and
  // the fields' values only for a browse that has them.
  TextCtrlDefinition texts[4];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 17, Naz(), 0);
  DefineTextCtrl(1, 17, Kat(), 0);
  DefineTextCtrl(2, 17, Uwa(), 0);

  ResetFiltersDefinition(&g_filters, g_filterItems, sizeof g_filterItems);
  g_activeItem = DefineFilter(*Sta(), "Aktywny......", nullptr, kFilterMark, 0, 'T');
  if (g_activeItem) {
    g_activeItem->test.mark = ActiveFirmFilter;
    g_activeItem->choose = ActiveFirmFilterKey;
  }
  g_filters.off = 1;

  // Menu items go to the selected window, so the menu is selected while they are defined and the
  // former window is put back before the browse starts.
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Filtry ", 24, 'f', 0, FiltersAction, nullptr);
  w4select(desk);

  add_help_line();
  set_fun_help("F7", "Status", 1);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, *NameTag(), columns, menu) == 0) {
    b->title = MSGID(kMsgFirmCatalogue);
    b->editControls = edits;
    b->formTextControls = texts;
    b->formTextPage = FirmFormPage;
    b->formPageLines = 3;
    b->addPrepare = NewFirmStatus;
    b->keyHook = ToggleFirmStatusKey;
    b->filter = FilterRoutine;
    // FilterRoutine receives the filter set through this integer, which carries the address of
    // g_filters.
    b->filterValue = reinterpret_cast<intptr_t>(&g_filters);
    zrob_browse(0, 3, 0);
    free_browse(&b);
  }
  // Reached also when the browse could not be allocated, so the help line, menu and filters are
  // released on both paths.
  remove_help_line();
  w4close(menu);
  FreeFilters(&g_filters);
  g_activeItem = nullptr;
  return 0;
}

int FirmCatalogue() {
  Environment* env = EnvCurrent();
  if (OpenFirmCatalogueTable(0) != 0 || !Catalogue()) {
    // The open can fail after the table pointer was set, hence the close that tolerates null.
    CloseTable(Catalogue());
    return -1;
  }
  FirmCatalogueWindow();
  env->menuKeyRoutine = nullptr;
  // Closes every table under these engine settings, not just the catalogue; a caller must not
  // count on its own tables staying open.
  d4close_all(&env->engineSettings);
  return 0;
}

// ---- the firm list of a user ----------------------------------------------------------

namespace {

constexpr unsigned kMsgNoFirms = 40;        // "Brak katalogów !"
constexpr unsigned kMsgFirmListTitle = 41;  // "Dostęp do katalogów dla - %s"
constexpr int kRightListAdd = 35, kRightListDelete = 36;

// Set by UserFirmListWindow before its browse starts; the row filter and the new row routine read
// it from here because neither is passed the user.
long g_listUser = 0;
char g_pickedName[21];

// The catalogue name of firm record `firm`, or '?' when there is none.
std::string FirmNameOf(long firm) {
  // Moves the catalogue to the firm's record, so its position changes with each cell drawn.
  // Numbers outside 1 to the record count and deleted rows give 20 question marks; a found name
  // keeps its field padding.
  DbfTable* t = Catalogue();
  if (t && firm >= 1 && firm <= d4reccount(t) && d4go(t, static_cast<int32_t>(firm)) == 0 && !d4deleted(t))
    return std::string(f4ptr(*Naz()), (*Naz())->length);
  return std::string(20, '?');
}

// The "klient " column: the name of the row's firm.  Read only: the
// catalogue's buffer is never written from the list.
void UserFirmNameCell(ScrollCell* cell) {
  std::string name = FirmNameOf(f4long(Wm()));
  std::snprintf(cell->text, sizeof cell->text, "%s", name.c_str());
  cell->type = 'C';
  cell->length = static_cast<int32_t>(name.size());
}

// The format pads short names to 20 and the buffer of 21 cuts longer ones, so the form's text is
// exactly 20 characters and a terminator.
void ShowPickedFirm() { std::snprintf(g_pickedName, sizeof g_pickedName, "%-20s", FirmNameOf(f4long(Wm())).c_str()); }

int UserFirmListKeys(int key) { return hot_keys(key, 0, kRightListAdd, 0, kRightListAdd, 1, kRightListDelete, nullptr); }

}  // namespace

int UserFirmRowFilter(intptr_t) { return f4long(Jk()) == g_listUser ? 45 : 40; }

int NewUserFirmRow() {
  // UserFirmRowFilter compares this field with the same number; without it the new row would drop
  // out of the list.
  f4assign_long(Jk(), g_listUser);
  std::snprintf(g_pickedName, sizeof g_pickedName, "%-20s", "");
  return 0;
}

int PickFirmForUser(EntryField* field, char* buffer, long) {
  DbfTable* t = Catalogue();
  if (!t) return kKeyEsc;
  d4tag_select(t, *NameTag());
  if (d4top(t) != 0) {
    Uwaga(MSGID(kMsgNoFirms));
    return kKeyEsc;
  }
  CodedFieldEntry columns[3];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "nazwa", Naz(), NameTag(), 1, -1);
  DefinePoleKodowane(0, "uwagi", Uwa(), nullptr, 0, -1);
  if (pole_kodowane_fun(nullptr, MSGID(kMsgFirmCatalogue), columns, nullptr, 5, 0, t) != 0) return kKeyEsc;
  int length = field && field->dataLength > 0 ? field->dataLength : 20;
  // Pads and cuts to the same length: for 20, "ABC" is followed by 17 blanks. The buffer must hold
  // one byte more than the length.
  std::snprintf(buffer, static_cast<std::size_t>(length) + 1, "%-*.*s", length, length,
                std::string(f4ptr(*Naz()), (*Naz())->length).c_str());
  // The list row keeps the catalogue's record number, not the name. Anything that renumbers
  // catalogue records would make existing rows point to other firms.
  f4assign_long(Wm(), d4recno(t));
  EntryShowEditBuffer();
  return kKeyEnter;
}

int UserFirmListWindow(long userRecord, const char* userName) {
  DbfTable* t = UserFirmAccessBinding.table;
  if (!t || !Catalogue()) return 0;
  g_listUser = userRecord;
  d4tag_select(t, UserFirmAccessBinding.tags[0]);

  ScrollColumn columns[1];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&UserFirmAccessBinding.fields[1], 0, "klient ")->cell = UserFirmNameCell;
  // The column is bound to the number in WM but shows a name of 20 characters, so the width is set
  // by hand.
  columns[0].width = 20;

  EditCtrlDefinition edits[1];
  ResetEditCtrlDefinition(edits, sizeof edits);
  // The form edits g_pickedName, which is no table field; the row itself changes through
  // PickFirmForUser. NewUserFirmRow blanks the text for a new row and ShowPickedFirm fills it for
  // an existing one.
  EditCtrlDefinition* name = DefineEditCtrl(0, 17, g_pickedName, kEditTextInPlace);
  name->call = PickFirmForUser;

  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightListAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightListDelete, 'u', 1, browse_skasuj, nullptr);
  w4select(desk);

  std::string title = PrintfQStr(MSGID(kMsgFirmListTitle), userName ? userName : "");
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, UserFirmAccessBinding.tags[0], columns, menu) == 0) {
    // The browse keeps a pointer into `title`, so the string must outlive it and stay unchanged.
    b->title = title.c_str();
    b->editControls = edits;
    b->addPrepare = NewUserFirmRow;
    b->modifyStart = ShowPickedFirm;
    b->keyHook = UserFirmListKeys;
    b->filter = UserFirmRowFilter;
    zrob_browse(0, 1, 0);
    free_browse(&b);
  }
  w4close(menu);
  return 0;
}
