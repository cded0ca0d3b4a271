// The trips register (see trips_register.h).
#include "modules/records/vehicles/trips_register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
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
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/vehicles/mileage_log.h"
#include "modules/records/vehicles/vehicle_lists.h"

namespace {

constexpr unsigned kMsgTitle = 109;        // "Ewidencja przebiegu pojazdów"
constexpr unsigned kMsgRoutesTitle = 103;  // "Ewidencja celów przejazdu"
constexpr unsigned kMsgNotPositive = 50134;
// Each right is given both to the menu item and, for adding, modifying and deleting, to the key
// routine, so that both ways to an action ask for the same one.
enum : int {
  kRightAdd = 5211, kRightModify = 5212, kRightPrint = 5213, kRightDelete = 5214, kRightFilters = 5215,
  kRightSum = 5216, kRightTabulogram = 5217, kRightLog = 5218,
  kRightRouteAdd = 5241, kRightRouteModify = 5242, kRightRouteDelete = 5243,
};
// The trip form uses rows 0 to 6; a new row of controls in TripsRegister needs this raised.
constexpr int kFormRows = 7;

DbfTable* Trips() { return VehicleTripsBinding.table; }
DbfTable* Cars() { return VehiclesBinding.table; }
DbfField* T(const char* name) { return BoundField(&VehicleTripsBinding, name); }
// The address of the field pointer, which control and column definitions take, where T gives the
// field itself.
DbfField** TS(const char* name) { return BoundFieldSlot(&VehicleTripsBinding, name); }
DbfField* V(const char* name) { return BoundField(&VehiclesBinding, name); }
DbfField** VS(const char* name) { return BoundFieldSlot(&VehiclesBinding, name); }
DbfField* C(const char* name) { return BoundField(&TripRoutesBinding, name); }
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// The state of one run of the register. The titles are buffers here because the browse is given
// pointers to them, and the menu item " Drukuj " is given the address of printMenu; the structure
// must therefore live until the list has ended.
struct TripsScreen {
  TripsFilter filter;
  TripRates rates;
  char title[96];
  char subtitle[256];
  long tabuNumber = 0;
  int32_t printMenu = -1;
};
// The callbacks of the browse, the form and the menus get no pointer to the state, so they reach
// it here. TripsRegister sets it and puts the previous one back at its end.
TripsScreen* g_screen = nullptr;

// Reads the trip record as it stands, during adding too, so the answer follows the car picked in
// the form's first field.
bool CompanyTrip() { return f4char(T("POD")) == 'S'; }

// A trip's rate remembered for its engine class (nothing for a company
// trip).
void RememberRateOfTrip(TripRates* rates) {
  // A company trip has no rate, and storing its CEK would overwrite the rate proposed for private
  // cars.
  if (CompanyTrip()) return;
  (EngineOver900(f4ptr(T("POJ"))) ? rates->over900 : rates->upTo900) = f4double(T("CEK"));
}

// The cars table on the trip's car; an empty record when KOD names none.
void FollowCar() { FollowCarOf(T("KOD")); }

// Moves the cars table along with each trip tested, since form controls show the car's fields
// beside the trip's. 45 keeps a record and 40 leaves it out.
int BrowseFilter(intptr_t) {
  FollowCar();
  return g_screen ? TripPasses(g_screen->filter) : 45;
}

// ---- the trip form -------------------------------------------------------------------------

void PutText(EntryField* field, char* buffer, const std::string& text) {
  // Exactly `room` bytes are written, padded or cut, with no terminator added; a field without a
  // data length keeps the length its text has now.
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(room), ' ');
  std::memcpy(buffer, padded.data(), static_cast<std::size_t>(room));
  EntryShowEditBuffer();
}

// The car can be chosen only while adding: on modifying the field is passed with Enter. The choice
// also fills the driver and, for a private car, the engine class and the rate.
int CarKindKeys(EntryField* field, char* buffer, long) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->modifying) return kKeyEnter;
  if (!PickCar(CarChoice::kActive)) return kKeyEsc;
  DbfTable* cars = Cars();
  const bool company = IsCompanyCar(f4char(V("TYP")));
  // A trip refers to its car by record number; FollowCar, the filters and the mileage log all find
  // the car through this value.
  f4assign_long(T("KOD"), d4recno(cars));
  f4assign(T("POD"), CarKindName(company ? 'S' : 'P'));
  f4assign(T("RE1"), Stored(V("KIE")).c_str());
  if (!company) {
    f4assign(T("POJ"), Stored(V("POJ")).c_str());
    // The rate proposed is the last one remembered for the engine class of the picked car;
    // ValidRate still checks it and works out the value.
    f4assign_double(T("CEK"), EngineOver900(f4ptr(V("POJ"))) ? g_screen->rates.over900 : g_screen->rates.upTo900);
  }
  // The assignments above change the record; this field's own edit buffer has to be filled
  // separately.
  PutText(field, buffer, CarKindName(company ? 'S' : 'P'));
  RedrawInputFields();
  return kKeyEnter;
}

// F4 in "cel": the purpose, route and kilometres from the dictionary.
int PurposeKeys(EntryField* field, char* buffer, long) {
  // Handles one key per call. The F4 hint stays up while text is typed and is removed when a
  // control key or Esc leaves the field.
  set_fun_help("F4", "Lista", 4);
  const int key = g4char();
  if (key != kKeyF4) {
    if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F4");
    return key;
  }
  // The dictionary is open only during the choice. Its binding is cleared after a failure and
  // after closing, because TripRoutesRegister takes a null table as not open.
  if (OpenTripRoutesTable(0) != 0) {
    TripRoutesBinding.table = nullptr;
    return -1;
  }
  DbfTable* routes = TripRoutesBinding.table;
  CodedFieldEntry columns[2];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "cel", BoundFieldSlot(&TripRoutesBinding, "CE"), &TripRoutesBinding.tags[0], 1, -1);
  d4tag_select(routes, TripRoutesBinding.tags[0]);
  const int window = w4select(-1);
  const int answer = pole_kodowane_fun(TripRoutesRegister, RcQStr(kMsgRoutesTitle), columns, nullptr, 5, 0, routes);
  w4select(window);
  int result = -1;
  // The chosen record must be copied before the table is closed below, as its fields are read from
  // the open table's buffer. Any other answer leaves the trip unchanged and returns -1.
  if (answer == kKeyEnter) {
    f4assign(T("CEL"), Stored(C("CE")).c_str());
    f4assign(T("TRA"), Stored(C("TR")).c_str());
    f4assign_long(T("ILO"), f4long(C("IL")));
    PutText(field, buffer, Trim(Stored(C("CE"))));
    RedrawInputFields();
    remove_fun_help("F4");
    result = kKeyEnter;
  }
  d4close(routes);
  TripRoutesBinding.table = nullptr;
  return result;
}

// 0 accepts the field and -1 refuses it. Only whole kilometres count: "0.5" reads as 0 and is
// refused, as are an empty and a negative entry.
int ValidKilometres(EntryField* field) {
  if (std::atol(Trim(EntryText(field)).c_str()) > 0) return 0;
  Uwaga(MSGID(kMsgNotPositive));
  return -1;
}

// The rate: passed over on a company trip.
int RateKeys(EntryField*, char*, long) {
  // Returning Enter without reading a key steps over the field; ValidRate then sets the value to
  // 0.
  if (CompanyTrip()) return kKeyEnter;
  return g4char();
}

// Besides checking the rate this fills WAR, which the form shows but does not let the user edit. A
// rate of 0 or less, or no text at all, is refused.
int ValidRate(EntryField* field) {
  if (CompanyTrip()) {
    f4assign_double(T("WAR"), 0);
    RedrawInputFields();
    return 0;
  }
  // The typed rate: the whole text of the field (its picture is narrower).
  const char* data = field ? static_cast<const char*>(field->data) : nullptr;
  const int length = field ? std::max(field->dataLength, field->width) : 0;
  std::string text = data && length > 0 ? Trim(std::string(data, strnlen(data, static_cast<std::size_t>(length))))
                                        : std::string();
  // atof in the C locale stops at a comma, so "0,5555" would read as 0 and be refused.
  for (char& c : text)
    if (c == ',') c = '.';
  const double rate = std::atof(text.c_str());
  if (rate <= 0) {
    Uwaga(MSGID(kMsgNotPositive));
    return -1;
  }
  // Example: 125 km at 0.5555 give 69.4375, stored as 69.44.
  f4assign_double(T("WAR"), ROUND(f4double(T("ILO")) * rate, 2));
  RedrawInputFields();
  return 0;
}

int PrepareTrip() {
  f4assign(T("DAT"), get_cur_das(0));
  return 0;
}

int AfterAdd() {
  // The rate of the trip just added becomes the proposal for the next private car of the same
  // engine class.
  RememberRateOfTrip(&g_screen->rates);
  return 0;
}

// ---- the filter popup ----------------------------------------------------------------------

std::string ShownDate(bool on, const char* date) {
  return on && date[0] ? std::string(DateFmtQStr(date, "DD-MM/YY")) : std::string("?");
}

void PaintFilter(const TripsFilter& f) {
  // Row 3 is left empty, so the fourth item, "Zapamiętaj", stands on row 4; RunFilterPopup maps
  // item 3 to that row when it draws the marker.
  const char* labels[] = {"od dnia........", "do dnia........", "samochod.......", "", "Zapamiętaj"_cp};
  for (int row = 0; row < 5; ++row) {
    if (labels[row][0]) w4(row, 1, labels[row]);
  }
  std::string from = ShownDate(f.fromOn, f.from), to = ShownDate(f.toOn, f.to);
  std::string car = f.carOn ? f.carText : std::string("?");
  // The fixed 40 characters wipe what a longer earlier value left on the row and cut a car text
  // that is too long.
  for (std::string* s : {&from, &to, &car}) s->resize(40, ' ');
  w4(0, 17, from.c_str());
  w4(1, 17, to.c_str());
  w4(2, 17, car.c_str());
}

// A date of the filter entered at its row; true with Enter.
bool EnterDate(int row, char* date, const char* start) {
  char value[9];
  // The entry works on a copy, starting from the stored date or, if there is none, from the
  // proposal. Esc leaves the stored date as it was; the caller switches the limit off, and the old
  // date is proposed again next time.
  std::memcpy(value, date[0] ? date : start, 8);
  value[8] = 0;
  g4date(row, 17, value);
  g4picture("DD-MM/YY");
  g4valid(test_daty_niepustej);
  const int key = g4read();
  if (key == kKeyEsc) return false;
  std::memcpy(date, value, 9);
  return true;
}

// Runs the popup; true when "Zapamiętaj" committed the edited values.
bool RunFilterPopup(TripsFilter* committed) {
  // Edits go to a copy and reach the caller only through "Zapamiętaj". Esc keeps the caller's old
  // limits but clears `accepted`, after which TripPasses lets every trip through.
  TripsFilter f = *committed;
  const int remembered = w4select(-1);
  const int window = DefinePopupWindow(20, 20, 7, 60, "FILTRY");
  if (window < 0) return false;
  w4activate(window);
  const char* now = get_cur_das(0);
  char monthStart[9];
  // The year and month of today followed by 01: "20240517" gives "20240501", proposed as the first
  // day.
  std::snprintf(monthStart, sizeof monthStart, "%.6s01", now);
  int item = 0;
  bool stored = false;
  for (;;) {
    PaintFilter(f);
    w4(item == 3 ? 4 : item, 0, ">");
    const int key = g4char();
    w4(item == 3 ? 4 : item, 0, " ");
    if (key == kKeyEsc) break;
    // Adding 3 modulo 4 steps back by one and wraps: item 0 goes to 3.
    if (key == kKeyUp) item = (item + 3) % 4;
    else if (key == kKeyDown) item = (item + 1) % 4;
    else if (key == kKeyF2) item = 3;
    // F2 has just moved to item 3 and passes this test like Enter, so it commits at once from any
    // item.
    if (key != kKeyEnter && key != kKeyF2) continue;
    if (item == 0) {
      f.fromOn = EnterDate(0, f.from, monthStart);
      // A first day without a last one limits the filter to the rest of that month: 20240210 sets
      // the end to 20240229. A last day already set is kept.
      if (f.fromOn && !f.toOn) SetFilterEndOfMonth(&f);
      item = 1;
    } else if (item == 1) {
      f.toOn = EnterDate(1, f.to, now);
      item = 2;
    } else if (item == 2) {
      // Leaving the car list without a choice switches the car limit off. The car's record number
      // is what TripPasses compares; the text is for display only.
      f.carOn = PickCar(CarChoice::kAll);
      if (f.carOn) {
        f.car = d4recno(Cars());
        f.carText = Trim(Stored(V("NUM"))) + " " + Trim(Stored(V("KIE")));
      }
      item = 3;
    } else {
      f.accepted = true;
      *committed = f;
      stored = true;
      break;
    }
  }
  if (!stored) committed->accepted = false;
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  return stored;
}

// ---- the actions -------------------------------------------------------------------------------

int Redraw(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

// The popup's result is not needed: the list is redrawn after both outcomes, since Esc changes the
// filter too.
int FiltersItem(int) {
  RunFilterPopup(&g_screen->filter);
  const TripsFilter& f = g_screen->filter;
  BrowseDispFilterState(f.fromOn || f.toOn || f.carOn ? 1 : 0);
  return Redraw(0);
}

int SumItem(int) {
  if (!RunFilterPopup(&g_screen->filter)) return Redraw(0);
  // The list is drawn again under the new filter before the sums appear over it.
  Redraw(0);
  double value = 0, kilometres = 0;
  SumTrips(g_screen->filter, &value, &kilometres);
  const int remembered = w4select(-1);
  const int window = DefinePopupWindow(13, 29, 5, 22, "SUMA");
  if (window >= 0) {
    w4activate(window);
    char line[32];
    std::snprintf(line, sizeof line, "%11.2f", value);
    w4(1, 1, line);
    w4(1, 15, "PLN");
    std::snprintf(line, sizeof line, "%11.2f", kilometres);
    w4(2, 1, line);
    w4(2, 15, "km.");
    // The sums stay on the screen until a key is pressed.
    g4char();
    w4deactivate(window);
    w4close(window);
  }
  w4select(remembered);
  return Redraw(0);
}

std::string FilterDescription(const TripsFilter& f) {
  std::string d;
  if (f.fromOn) d += std::string(" od:") + DateFmtQStr(f.from, "DD-MM/YY");
  if (f.toOn) d += std::string(" do:") + DateFmtQStr(f.to, "DD-MM/YY");
  // The record number is checked against the table before the move. The cars table is left on the
  // filter's car, and CountRow moves it on for each printed row.
  if (f.carOn && f.car >= 1 && f.car <= d4reccount(Cars())) {
    d4go(Cars(), f.car);
    d += " nr.rej.:" + Trim(Stored(V("NUM")));
    d += " użytkow:"_cp + Trim(Stored(V("KIE")));
  }
  return d;
}

// Runs through tabuPrintCallback during printing: it numbers the row and brings up its car, which
// NumberValue and CarNumberValue then read.
int CountRow(void*) {
  ++g_screen->tabuNumber;
  FollowCar();
  return 0;
}
int NumberValue(TabuColumn*, TabuValue* v) {
  char number[8];
  std::snprintf(number, sizeof number, "%3ld", g_screen->tabuNumber);
  return TabuTextValue(v, number, 3);
}
int CarNumberValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, Stored(V("NUM")).c_str(), 10); }
int KindValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, CarKindName(CompanyTrip() ? 'S' : 'P'), 8); }
// An empty column of 10 characters, leaving room for a signature on the printout.
int SignatureValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, "", 10); }

int TabulogramItem(int) {
  if (!RunFilterPopup(&g_screen->filter)) return Redraw(0);
  BrowseDefinition* b = CurrentBrowse();
  std::snprintf(g_screen->subtitle, sizeof g_screen->subtitle, "%s", FilterDescription(g_screen->filter).c_str());
  b->printTitle = g_screen->title;
  b->printSubtitle = g_screen->subtitle;
  // The numbering restarts with each printout, as the screen state lasts through the whole run of
  // the register.
  g_screen->tabuNumber = 0;
  EnvCurrent()->tabuPrintCallback = CountRow;
  browse_drukuj(0);
  // The callback is shared by the whole environment and counts in g_screen, so it must not stay
  // set after this printout.
  EnvCurrent()->tabuPrintCallback = nullptr;
  b->printSubtitle = nullptr;
  return Redraw(0);
}

int LogItem(int) {
  if (!RunFilterPopup(&g_screen->filter)) return Redraw(0);
  // The log walks through the trips table, so the record is noted first and the list is drawn
  // again on it.
  const int32_t current = d4recno(Trips());
  PrintMileageLog(g_screen->filter);
  return Redraw(current);
}

int Keys(int key) { return ListKeys(key, kRightAdd, kRightModify, kRightDelete, T("INF")); }

int RouteKeys(int key) { return ListKeys(key, kRightRouteAdd, kRightRouteModify, kRightRouteDelete, nullptr); }

}  // namespace

// Null while the trips register is not running, so callers have to test it.
TripsFilter* CurrentTripsFilter() { return g_screen ? &g_screen->filter : nullptr; }

// Tests the current trip record. A filter that is not accepted, or has no limit switched on, keeps
// every trip; otherwise all the limits switched on must hold.
int TripPasses(const TripsFilter& f) {
  if (!f.accepted || !(f.fromOn || f.toOn || f.carOn)) return 45;
  const std::string date = Stored(T("DAT"));
  // A trip without a date fails once there is a date limit. Spaces sort before digits, so it would
  // otherwise pass a filter that has only a last day.
  if ((f.fromOn || f.toOn) && Trim(date).empty()) return 40;
  // CCYYMMDD strings sort as dates, and both limits are inclusive: 20240501 to 20240531 keeps
  // trips made on either of these days.
  if (f.fromOn && date < std::string(f.from, 8)) return 40;
  if (f.toOn && date > std::string(f.to, 8)) return 40;
  if (f.carOn && f4long(T("KOD")) != f.car) return 40;
  return 45;
}

void SetFilterEndOfMonth(TripsFilter* f) {
  // Needs `from` as CCYYMMDD: characters 0 to 3 are the year and 4 to 5 the month.
  LastDayOfMonth(c4atoi(f->from, 4), c4atoi(f->from + 4, 2), f->to);
  f->toOn = true;
}

// Finds the rates to propose by walking back from the last trip in the order of the first tag:
// that trip gives the rate of its own engine class, and the search goes on for the other class. A
// class that is not found keeps its initial rate.
int RememberTripRates(TripRates* rates) {
  *rates = TripRates{};
  DbfTable* t = Trips();
  if (!t) return -1;
  const int32_t saved = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, VehicleTripsBinding.tags[0]);
  int rc = d4bottom(t);
  if (rc < 0) return -1;
  if (rc == 0 && !d4eof(t) && d4reccount(t) > 0) {
    RememberRateOfTrip(rates);
    const bool lastOver = EngineOver900(f4ptr(T("POJ")));
    // The first letter of POJ tells the classes apart: after a trip of over 900 the search looks
    // for 'd', otherwise for 'p'.
    const char other = lastOver ? 'd' : 'p';
    for (rc = d4skip(t, -1); rc == 0 && !d4bof(t); rc = d4skip(t, -1)) {
      if (f4ptr(T("POJ"))[0] == other) {
        RememberRateOfTrip(rates);
        break;
      }
    }
    if (rc < 0) return -1;
  }
  // The caller's tag and record are put back, so the search does not disturb a list over the same
  // table.
  d4tag_select(t, tag);
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  return 0;
}

// Both results are zeroed first, so a table that is not open gives sums of 0. Deleted trips are
// left out, and the table returns to its record so that the list keeps its place.
void SumTrips(const TripsFilter& filter, double* value, double* kilometres) {
  *value = *kilometres = 0;
  DbfTable* t = Trips();
  if (!t) return;
  const int32_t saved = d4recno(t);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || TripPasses(filter) != 45) continue;
    *value += f4double(T("WAR"));
    *kilometres += f4double(T("ILO"));
  }
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
}

// Works on a dictionary that the caller has opened and will close. PurposeKeys also runs it as the
// F4 list from within the trip form.
int TripRoutesRegister() {
  DbfTable* t = TripRoutesBinding.table;
  if (!t) return 0;
  char title[64];
  std::snprintf(title, sizeof title, "%s", RcQStr(kMsgRoutesTitle));
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(BoundFieldSlot(&TripRoutesBinding, "CE"), 0, "cel");
  // The definition arrays are local and have spare entries left in their reset state; they stay
  // valid because RunListScreen returns only when the list is finished.
  EditCtrlDefinition edits[4];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 8, BoundFieldSlot(&TripRoutesBinding, "CE"), kEditField)->valid = valid_empty_get;
  DefineEditCtrl(1, 8, BoundFieldSlot(&TripRoutesBinding, "TR"), kEditField);
  DefineEditCtrl(2, 8, BoundFieldSlot(&TripRoutesBinding, "IL"), kEditField);
  TextCtrlDefinition texts[4];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 8, BoundFieldSlot(&TripRoutesBinding, "CE"), 0);
  DefineTextCtrl(1, 8, BoundFieldSlot(&TripRoutesBinding, "TR"), 0);
  DefineTextCtrl(2, 8, BoundFieldSlot(&TripRoutesBinding, "IL"), 0);
  const int menu = BuildListMenu({{" Dopisz ", kRightRouteAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightRouteModify, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRightRouteDelete, 's', 1, browse_skasuj}});
  ListScreen list{t, TripRoutesBinding.tags[0], title, columns, edits, texts, nullptr, TripRouteForm, 3 + 2, 3,
                  nullptr, RouteKeys, nullptr, nullptr, 0, nullptr};
  RunListScreen(list, menu);
  return 0;
}

// Returns 0 without a list when a table is not open or memory runs out, and -1 when the trips
// can't be read for the rates.
int TripsRegister() {
  DbfTable* t = Trips();
  if (!t || !Cars()) return 0;
  TripsScreen* screen = new (std::nothrow) TripsScreen();
  if (!screen) return 0;
  TripsScreen* previous = g_screen;
  // Set before anything that can call back into this file, and put back on each way out from here
  // on.
  g_screen = screen;
  if (RememberTripRates(&screen->rates) != 0) {
    g_screen = previous;
    delete screen;
    return -1;
  }
  std::snprintf(screen->title, sizeof screen->title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);

  ScrollColumn columns[4];
  ResetScrollDefinition(columns, sizeof columns);
  if (ScrollColumn* c = DefineScrollColumn(TS("RE1"), 0, "właściciel/kierowca"_cp)) c->width = 28;
  DefineScrollColumn(TS("DAT"), 0, "data")->tag = &VehicleTripsBinding.tags[0];
  DefineScrollColumn(TS("CEL"), 0, "cel");

  EditCtrlDefinition edits[14];
  ResetEditCtrlDefinition(edits, sizeof edits);
  // The car comes first because picking it fills the driver, engine class and rate that later
  // fields show.
  DefineEditCtrl(0, 12, TS("POD"), kEditField)->call = CarKindKeys;
  // Fields of the cars table are display only here: they show the car the trip's KOD points to.
  DefineEditCtrl(0, 67, VS("NUM"), kEditField | kEditDisabled);
  DefineEditCtrl(1, 12, VS("MAR"), kEditField | kEditDisabled);
  DefineEditCtrl(1, 67, VS("POJ"), kEditField | kEditDisabled);
  EditCtrlDefinition* date = DefineEditCtrl(2, 12, TS("DAT"), kEditField);
  date->valid = ValidNonEmptyDateInYear;
  date->picture = "DD-MM/YY";
  EditCtrlDefinition* purpose = DefineEditCtrl(3, 12, TS("CEL"), kEditField);
  purpose->valid = valid_empty_get;
  purpose->call = PurposeKeys;
  DefineEditCtrl(4, 12, TS("TRA"), kEditField);
  DefineEditCtrl(5, 12, TS("ILO"), kEditField)->valid = ValidKilometres;
  EditCtrlDefinition* rate = DefineEditCtrl(5, 34, TS("CEK"), kEditField);
  rate->call = RateKeys;
  // Comes after the kilometres in the form, since the value is worked out from the ILO already
  // entered.
  rate->valid = ValidRate;
  rate->picture = "9.9999";
  DefineEditCtrl(5, 67, TS("WAR"), kEditField | kEditDisabled);
  DefineEditCtrl(6, 12, TS("RE1"), kEditField)->valid = valid_empty_get;

  // The same fields at the same rows and columns as the edit controls above; a field moved in one
  // list has to be moved in the other.
  TextCtrlDefinition texts[14];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 12, TS("POD"), 0);
  DefineTextCtrl(0, 67, VS("NUM"), 0);
  DefineTextCtrl(1, 12, VS("MAR"), 0);
  DefineTextCtrl(1, 67, VS("POJ"), 0);
  DefineTextCtrl(2, 12, TS("DAT"), 0);
  DefineTextCtrl(3, 12, TS("CEL"), 0);
  DefineTextCtrl(4, 12, TS("TRA"), 0);
  DefineTextCtrl(5, 12, TS("ILO"), 0);
  DefineTextCtrl(5, 34, TS("CEK"), 0);
  DefineTextCtrl(5, 67, TS("WAR"), 0);
  DefineTextCtrl(6, 12, TS("RE1"), 0);

  TabuColumn tabu[14];
  ResetTabuDefinition(tabu, sizeof tabu);
  // For columns without a field of the trips table: the text comes from the routine, called after
  // CountRow has set up the row.
  auto computed = [](const char* name, const char* second, int group, TabuValueRoutine value) {
    if (TabuColumn* c = DefineTabuColumn(name, second, nullptr, kTabuChosen, group)) c->value = value;
  };
  computed("lp", nullptr, 1, NumberValue);
  DefineTabuColumn("data", nullptr, TS("DAT"), kTabuChosen, 2);
  computed("nr rej.", nullptr, 3, CarNumberValue);
  computed("typ", nullptr, 3, KindValue);
  DefineTabuColumn("opis trasy", nullptr, TS("TRA"), kTabuChosen, 4);
  DefineTabuColumn("cel wyjazdu", nullptr, TS("CEL"), kTabuChosen, 4);
  // kTabuSummed is set for the kilometres and the value only; a total of the rates would mean
  // nothing.
  DefineTabuColumn("ilość km."_cp, nullptr, TS("ILO"), kTabuChosen | kTabuSummed, 5);
  DefineTabuColumn("stawka za 1 km", nullptr, TS("CEK"), kTabuChosen, 6);
  DefineTabuColumn("wartość"_cp, nullptr, TS("WAR"), kTabuChosen | kTabuSummed, 6);
  DefineTabuColumn("kierujący"_cp, nullptr, TS("RE1"), kTabuChosen, 7);
  computed("podpis pracodawcy", nullptr, 8, SignatureValue);

  // Menu items are defined in the selected window, so the desk is remembered here and selected
  // again once the menu is complete.
  const int desk = w4select(-1);
  screen->printMenu = BuildListMenu({{" Tabulogram ", kRightTabulogram, 't', 0, TabulogramItem},
                                     {" Ewidencja ", kRightLog, 'e', 0, LogItem}});
  const int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  // This item opens a submenu and has no action of its own; it takes the address of printMenu in
  // the screen state, not a local variable.
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &screen->printMenu);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", kRightSum, 'a', 0, SumItem, nullptr);
  w4select(desk);

  // The filter and the routine run after adding are hung on the browse by the last member, a
  // function given the browse definition.
  ListScreen list{t, VehicleTripsBinding.tags[0], screen->title, columns, edits, texts, tabu, TripForm,
                  kFormRows + 2, kFormRows, T("INF"), Keys, PrepareTrip, nullptr, -1,
                  [](BrowseDefinition* b) {
                    b->filter = BrowseFilter;
                    b->afterAdd = AfterAdd;
                  }};
  RunListScreen(list, menu);
  // The submenu's number is in the screen state, so it is closed before the state is deleted;
  // g_screen is turned back first so that it does not point to freed memory.
  w4close(screen->printMenu);
  g_screen = previous;
  delete screen;
  return 0;
}
