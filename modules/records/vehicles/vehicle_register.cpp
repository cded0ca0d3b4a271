// The car register (see vehicle_register.h).
#include "modules/records/vehicles/vehicle_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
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
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/vehicles/vehicle_lists.h"

namespace {

// Runs the car register: a list with a side panel, two entry forms and a tabulogram over the open
// cars table. RunRegister builds them all on its stack and publishes the buffers and forms through
// g_screen, which the hooks read while the list runs. The private form edits the record's fields
// directly, while the company form edits the driver and the log days in buffers. The hooks
// therefore load the buffers before a form opens and store them once it is accepted. The two
// switch functions change a single field under a lock and then refresh the list.
constexpr unsigned kMsgTitle = 112;       // "Ewidencja samochodów"
constexpr unsigned kMsgKindChanged = 300;  // "Zmieniono typ samochodu na %s."
enum : int { kRightAdd = 5231, kRightModify = 5232, kRightPrint = 5233, kRightActive = 5234 };
constexpr int kFormRows = 7;

DbfTable* Cars() { return VehiclesBinding.table; }
DbfField* V(const char* name) { return BoundField(&VehiclesBinding, name); }
// The address of the binding's field pointer, as the controls and columns take it; V gives the
// field itself.
DbfField** S(const char* name) { return BoundFieldSlot(&VehiclesBinding, name); }
// The whole field with its trailing blanks, so that parts can be cut out by position; empty for a
// null field.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// What the register keeps while it runs: the company form's buffers and the
// two forms.
struct VehicleScreen {
  // Each buffer is one byte longer than the width Pad is given for it, for the closing null. The
  // form controls point into these arrays, so the struct must not be copied or moved once
  // BuildForms has run.
  char firstDay[9], lastDay[9], driver[31], category[66], fuel[16];
  EditCtrlDefinition privateForm[12], companyForm[12];
  TextCtrlDefinition noTexts[2];
  char title[64];
  bool company = false;
};
// Null while no register runs, so the form routines may be called only from within RunRegister.
VehicleScreen* g_screen = nullptr;

const char* const kKindMenu[] = {" WYBIERZ ", "1.PRYWATNY", "2.SŁUŻBOWY"_cp, nullptr};

// Fills the buffer to exactly `width` characters, cutting a longer text and padding a shorter one
// with blanks. The buffer needs width + 1 bytes: width 8 writes 8 characters and the null.
void Pad(char* buffer, int width, const std::string& text) {
  std::snprintf(buffer, static_cast<std::size_t>(width) + 1, "%-*.*s", width, width, text.c_str());
}

// The buffers of the form from the record.
void LoadBuffers() {
  // RE1 packs several values: bytes 0-7 hold the first log day and bytes 8-15 the last one.
  const std::string re1 = Stored(V("RE1"));
  Pad(g_screen->firstDay, 8, re1.substr(0, 8));
  Pad(g_screen->lastDay, 8, re1.size() > 8 ? re1.substr(8, 8) : "");
  Pad(g_screen->driver, 30, Stored(V("KIE")).substr(0, 30));
  Pad(g_screen->category, 65, VehicleCategoryText(f4int(V("ROS"))));
  Pad(g_screen->fuel, 15, FuelName(f4char(V("ROP"))));
}

// The company car's buffers back into the record.
void StoreBuffers() {
  // A private car's form writes KIE itself, so storing the buffers would put back an older driver
  // text. The kind is taken from the record, which must have TYP set by now.
  if (!IsCompanyCar(f4char(V("TYP")))) return;
  std::string re1 = Stored(V("RE1"));
  // Only the first 16 bytes are replaced; the other 14 go back as they were read. The resize makes
  // sure both replacements have bytes to work on.
  re1.resize(30, ' ');
  re1.replace(0, 8, std::string(g_screen->firstDay, 8));
  re1.replace(8, 8, std::string(g_screen->lastDay, 8));
  f4assign_n(V("RE1"), re1.data(), 30);
  f4assign(V("KIE"), g_screen->driver);
}

// Controls and label page change together, because the rows and columns of the controls fit only
// their own page. Without a current browse only the flag is set.
void SelectForm(bool company) {
  BrowseDefinition* b = CurrentBrowse();
  g_screen->company = company;
  if (!b) return;
  b->editControls = company ? g_screen->companyForm : g_screen->privateForm;
  b->formTextPage = company ? CompanyCarForm : PrivateCarForm;
  b->formPageLines = kFormRows;
}

// ---- the fields' routines --------------------------------------------------------------

void PutText(EntryField* field, char* buffer, const std::string& text) {
  // The width comes from the field, or else from the text now in the buffer, which must then be
  // null-terminated.
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(room), ' ');
  // Copies exactly `room` bytes and no null, so the buffer's own terminator stays in place.
  std::memcpy(buffer, padded.data(), static_cast<std::size_t>(room));
  EntryShowEditBuffer();
}

// Writes the choice straight into the record, which is why StoreBuffers leaves the fuel alone. ROP
// and KIM are set together, as the code and the name must agree. Leaving the menu without a choice
// changes nothing.
int FuelKeys(EntryField* field, char* buffer, long) {
  const char chosen = ChooseFuel(f4char(V("ROP")));
  if (!chosen) return kKeyUp;
  const char code[2] = {chosen, 0};
  f4assign(V("ROP"), code);
  f4assign(V("KIM"), FuelName(chosen));
  PutText(field, buffer, FuelName(chosen));
  return kKeyEnter;
}

int CategoryKeys(EntryField* field, char* buffer, long) {
  const int chosen = ChooseVehicleCategory(f4int(V("ROS")));
  // 0 is a real choice here, "brak", so only a negative answer counts as leaving the list.
  if (chosen < 0) return kKeyUp;
  f4assign_int(V("ROS"), chosen);
  PutText(field, buffer, VehicleCategoryText(chosen));
  return kKeyEnter;
}

int EngineKeys(EntryField* field, char* buffer, long) {
  const char* chosen = ChooseEngineClass(f4ptr(V("POJ")));
  if (!chosen) return kKeyEsc;
  f4assign(V("POJ"), chosen);
  PutText(field, buffer, chosen);
  return kKeyEnter;
}

// Refuses only a blank text; a typed 0 passes.
int ValidOdometer(EntryField* field) {
  if (!Trim(EntryText(field)).empty()) return 0;
  Uwaga(MSGID(50140));
  return -1;
}

// Needs g_screen set, since the controls take addresses inside it. The Define calls are not told
// which table they fill: they follow the latest Reset, so one form must be complete before the
// next is started.
void BuildForms() {
  VehicleScreen& s = *g_screen;
  ResetEditCtrlDefinition(s.privateForm, sizeof s.privateForm);
  struct Place {
    int row, col;
    void* data;
    uint32_t flags;
    EntryValidRoutine valid;
    EntryKeyRoutine call;
    const char* picture;
  };
  // `data` and `flags` belong together: a field slot goes with kEditField, a character buffer with
  // kEditTextInPlace or kEditDate.
  const Place privatePlaces[] = {
      {0, 12, S("KIE"), kEditField, valid_empty_get, nullptr, nullptr},
      {1, 12, S("KOP"), kEditField, valid_empty_get, nullptr, "99-999"},
      {1, 19, S("MIA"), kEditField, valid_empty_get, nullptr, nullptr},
      {2, 12, S("ULI"), kEditField, valid_empty_get, nullptr, nullptr},
      {3, 12, S("MAR"), kEditField, valid_empty_get, nullptr, nullptr},
      {4, 12, S("NUM"), kEditField | kEditUpper, valid_empty_get, nullptr, nullptr},
      {5, 12, s.fuel, kEditTextInPlace, nullptr, FuelKeys, nullptr},
      {6, 12, s.category, kEditTextInPlace, nullptr, CategoryKeys, nullptr},
      {3, 63, S("POJ"), kEditField, nullptr, EngineKeys, nullptr},
      {5, 63, S("STA"), kEditField, nullptr, wybierz_tak_nie, nullptr},
  };
  for (const Place& p : privatePlaces) {
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, p.data, static_cast<int>(p.flags));
    e->valid = p.valid;
    e->call = p.call;
    e->picture = p.picture;
  }
  ResetEditCtrlDefinition(s.companyForm, sizeof s.companyForm);
  // The driver is edited in a buffer here, and the address and the engine class have no control.
  // The log days are buffers because they are only parts of RE1.
  const Place companyPlaces[] = {
      {0, 12, s.driver, kEditTextInPlace, valid_empty_get, nullptr, nullptr},
      {3, 12, S("MAR"), kEditField, valid_empty_get, nullptr, nullptr},
      {4, 12, S("NUM"), kEditField | kEditUpper, valid_empty_get, nullptr, nullptr},
      {5, 12, s.fuel, kEditTextInPlace, nullptr, FuelKeys, nullptr},
      {6, 12, s.category, kEditTextInPlace, nullptr, CategoryKeys, nullptr},
      {1, 63, s.firstDay, kEditDate, test_daty_niepustej, nullptr, "DD-MM-CCYY"},
      {2, 63, S("RE2"), kEditField, ValidOdometer, nullptr, "99999999"},
      {3, 63, s.lastDay, kEditDate, test_daty, nullptr, "DD-MM-CCYY"},
      {5, 63, S("STA"), kEditField, nullptr, wybierz_tak_nie, nullptr},
  };
  for (const Place& p : companyPlaces) {
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, p.data, static_cast<int>(p.flags));
    e->valid = p.valid;
    e->call = p.call;
    e->picture = p.picture;
  }
}

// ---- the hooks -----------------------------------------------------------------------------

int PrepareCar() {
  const int chosen = get_menu_function(" WYBIERZ ", kKindMenu, 1, -1, -1);
  if (chosen != 1 && chosen != 2) return 1;
  f4assign(V("TYP"), chosen == 2 ? "S" : "P");
  f4assign(V("STA"), "T");
  f4assign(V("ROP"), "1");
  f4assign(V("KIM"), FuelName('1'));
  // Has to follow the assignments above, since it derives the fuel text from ROP. The days and the
  // driver are then blanked, so that a new car starts without those of the record in the buffer.
  LoadBuffers();
  Pad(g_screen->firstDay, 8, "");
  Pad(g_screen->lastDay, 8, "");
  Pad(g_screen->driver, 30, "");
  SelectForm(chosen == 2);
  return 0;
}

// Moves the company car's buffers into the record before it is appended; without this the driver
// and the log days typed in the form would be lost.
int BeforeAppend(int) {
  StoreBuffers();
  return 0;
}

void PrepareChange() {
  LoadBuffers();
  // The name is derived again from the code, so a KIM that differs from ROP is brought into line
  // whenever the car is opened for change.
  f4assign(V("KIM"), FuelName(f4char(V("ROP"))));
  SelectForm(IsCompanyCar(f4char(V("TYP"))));
}

int ChangeAccepted() {
  StoreBuffers();
  return 0;
}

// ---- the panel, the list and the tabulogram ---------------------------------------------------

std::string FullDate(const std::string& date) {
  if (Trim(date).empty()) return std::string();
  return DateFmtQStr(date.c_str(), "DD-MM-CCYY");
}

// Texts of varying length are padded to a fixed width, so that a short one wipes out the rest of
// the previous car's. Both kind names have eight letters and need no padding.
void PanelDisplay() {
  const char kind = f4char(V("TYP"));
  w4(0, 12, CarKindName(kind));
  std::string fuel = FieldIsEmpty(V("ROP")) ? std::string("brak") : std::string(FuelName(f4char(V("ROP"))));
  fuel.resize(16, ' ');
  w4(5, 12, fuel.c_str());
  std::string category = VehicleCategoryText(f4int(V("ROS")));
  category.resize(65, ' ');
  w4(6, 12, category.c_str());
  std::string first = FullDate(Stored(V("RE1")).substr(0, 8));
  first.resize(10, ' ');
  w4(4, 59, first.c_str());
}

int TypeValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, CarKindName(f4char(V("TYP"))), 8); }
int StatusValue(TabuColumn*, TabuValue* v) {
  return TabuTextValue(v, IsActiveCar(f4char(V("STA"))) ? "AKTYWNY" : "NIEAKTYWNY", 10);
}
int FuelValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, FuelName(f4char(V("ROP"))), 13); }
// The log days: only for a company car, only when filled.
int LogDay(TabuValue* v, int from) {
  std::string day;
  if (IsCompanyCar(f4char(V("TYP")))) day = FullDate(Stored(V("RE1")).substr(static_cast<std::size_t>(from), 8));
  return TabuTextValue(v, day.c_str(), 10);
}
int FirstDayValue(TabuColumn*, TabuValue* v) { return LogDay(v, 0); }
int LastDayValue(TabuColumn*, TabuValue* v) { return LogDay(v, 8); }
int OdometerValue(TabuColumn*, TabuValue* v) {
  char odometer[16];
  // Right-aligned in eight places without decimals: 12345 becomes three blanks and the five
  // digits.
  std::snprintf(odometer, sizeof odometer, "%8.0f", f4double(V("RE2")));
  return TabuTextValue(v, odometer, 8);
}
int CategoryValue(TabuColumn*, TabuValue* v) {
  return TabuTextValue(v, VehicleCategoryText(f4int(V("ROS"))).c_str(), 70);
}

int ActiveItem(int) {
  SwitchVehicleActive();
  return 0;
}

// F4 is answered with 1 even on an empty list, where nothing is switched. SwitchVehicleKind does
// not test for an empty list itself, so the test here must stay.
int Keys(int key) {
  if (key == kKeyF4) {
    BrowseDefinition* b = CurrentBrowse();
    if (b && !b->empty) SwitchVehicleKind();
    return 1;
  }
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 27, 0, V("INF"));
}

int RunRegister() {
  DbfTable* t = Cars();
  if (!t) return 0;
  VehicleScreen screen{};
  // The register can be opened again from the car choice list while another one is running, so the
  // outer screen is remembered and put back at the end.
  VehicleScreen* previous = g_screen;
  g_screen = &screen;
  std::snprintf(screen.title, sizeof screen.title, "%s", RcQStr(kMsgTitle));
  // Comes after g_screen is set and before the list is described, which takes the private form
  // from it.
  BuildForms();
  // The forms' pages carry their labels: one hidden control ends the table.
  ResetTextCtrlDefinition(screen.noTexts, sizeof screen.noTexts);
  DefineTextCtrl(0, 0, nullptr, kTextCtrlHidden);

  ScrollColumn columns[6];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(S("TYP"), 0, "Typ");
  DefineScrollColumn(S("STA"), 0, "A");
  DefineScrollColumn(S("KIE"), 0, "właściciel/kierowca"_cp)->tag = &VehiclesBinding.tags[0];
  DefineScrollColumn(S("MAR"), 0, "marka");
  DefineScrollColumn(S("NUM"), 0, "numer rej.");

  TextCtrlDefinition texts[10];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(1, 20, S("KIE"), 0);
  DefineTextCtrl(2, 12, S("KOP"), 0);
  DefineTextCtrl(2, 19, S("MIA"), 0);
  DefineTextCtrl(2, 45, S("ULI"), 0);
  DefineTextCtrl(3, 12, S("MAR"), 0);
  DefineTextCtrl(4, 12, S("NUM"), 0);
  DefineTextCtrl(3, 59, S("POJ"), 0);
  DefineTextCtrl(5, 59, S("RE2"), 0);

  TabuColumn tabu[16];
  ResetTabuDefinition(tabu, sizeof tabu);
  // For columns whose text is worked out from a code or a part of a field: no field slot is given
  // and the routine supplies the value.
  auto computed = [](const char* name, const char* second, int group, TabuValueRoutine value) {
    if (TabuColumn* c = DefineTabuColumn(name, second, nullptr, kTabuChosen, group)) c->value = value;
  };
  computed("typ", nullptr, 1, TypeValue);
  computed("status", nullptr, 1, StatusValue);
  DefineTabuColumn("właściciel/kierowca"_cp, nullptr, S("KIE"), kTabuChosen, 2);
  DefineTabuColumn("kod", nullptr, S("KOP"), kTabuChosen, 3);
  DefineTabuColumn("miasto", nullptr, S("MIA"), kTabuChosen, 3);
  DefineTabuColumn("ulica", nullptr, S("ULI"), kTabuChosen, 4);
  DefineTabuColumn("marka", nullptr, S("MAR"), kTabuChosen, 5);
  DefineTabuColumn("numer rej.", nullptr, S("NUM"), kTabuChosen, 5);
  DefineTabuColumn("pojemność"_cp, nullptr, S("POJ"), kTabuChosen, 6);
  computed("paliwo", nullptr, 6, FuelValue);
  computed("ewid. od", nullptr, 7, FirstDayValue);
  computed("ewid. do", nullptr, 7, LastDayValue);
  computed("stan", "licznika", 8, OdometerValue);
  computed("samochód"_cp, nullptr, 9, CategoryValue);

  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Drukuj ", kRightPrint, 'r', 0, browse_drukuj},
                                  {" Ustaw ", kRightActive, 'u', 0, ActiveItem}});
  // The list starts with the private form; PrepareCar and PrepareChange switch to the form of the
  // car's kind. The lambda captures nothing and reaches the hidden text control through g_screen.
  ListScreen list{t, VehiclesBinding.tags[0], screen.title, columns, screen.privateForm, texts, tabu,
                  VehiclesPanel, kFormRows + 2, kFormRows, V("INF"), Keys, PrepareCar, BeforeAppend, 0,
                  [](BrowseDefinition* b) {
                    b->modifyStart = PrepareChange;
                    b->modifyAccepted = ChangeAccepted;
                    b->recordDisplay = PanelDisplay;
                    b->formTextPage = PrivateCarForm;
                    b->formTextControls = g_screen->noTexts;
                    b->formDisplay = nullptr;
                    b->formPageLines = kFormRows;
                    set_fun_help("F4", "Zmiana typu samochodu.", 1);
                  }};
  RunListScreen(list, menu);
  remove_fun_help("F4");
  // `screen` ends with this function, so the pointer must not be left on it.
  g_screen = previous;
  return 0;
}

}  // namespace

int SwitchVehicleActive() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Cars();
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  // The record number is kept so that the list can be refreshed on the same car.
  const int32_t current = d4recno(t);
  if (go_and_lock(t, current) == 0) {
    // Any status but 'N' counts as active, so an older 'A' becomes 'N' and comes back as 'T', not
    // as 'A'.
    f4assign(V("STA"), IsActiveCar(f4char(V("STA"))) ? "N" : "T");
    set_pass_inf(1, V("INF"));
    write_and_unlock(t);
  }
  // Runs even when the lock was not obtained; the status is then unchanged.
  browse_call(0, current);
  return 0;
}

// Changes TYP and leaves the driver, the log days and the engine class as they are, so switching
// back finds them again. Without the lock it returns before any message.
int SwitchVehicleKind() {
  DbfTable* t = Cars();
  if (!t) return 0;
  const int32_t current = d4recno(t);
  if (go_and_lock(t, current) != 0) return 0;
  const bool company = !IsCompanyCar(f4char(V("TYP")));
  f4assign(V("TYP"), company ? "S" : "P");
  set_pass_inf(1, V("INF"));
  write_and_unlock(t);
  // The new kind is taken from the local flag, not read again from the record already written and
  // unlocked.
  Uwaga(PrintfQStr(RcQStr(kMsgKindChanged), CarKindName(company ? 'S' : 'P')));
  browse_call(0, current);
  return 0;
}

int VehicleRegister() { return RunRegister(); }

// Opens the register on top of a running choice list. The window, the cursor position and the
// caret belong to that list, so they are saved first and restored afterwards, with the caret shown
// only once its position is back.
int OpenVehicleRegisterFromList() {
  Environment* env = EnvCurrent();
  const int row = env->cursorRow, col = env->cursorCol;
  const int window = w4select(-1);
  DesktopHideCaret();
  RunRegister();
  w4select(window);
  env->cursorRow = row;
  env->cursorCol = col;
  DesktopShowCaret();
  return 0;
}
