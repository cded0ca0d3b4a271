// The cars' code lists and choice list (see vehicle_lists.h).
#include "modules/records/vehicles/vehicle_lists.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/vehicles/vehicle_register.h"

namespace {

// Translates the codes kept in a car record into texts, and lets the user pick a new value from a
// menu or list. The tables serve both directions, so a menu row, its code and its text must stay
// in step. PickCar and FollowCarOf work on the shared cars table and leave their answer as its
// current record. PickCar hands its choice to CarFilter through g_choice.
const FuelKind kFuels[] = {
    {'1', "benzyna", 0.755}, {'2', "propan-butan", 0.5}, {'3', "gaz ziemny", 0.74},
    {'4', "olej napędowy"_cp, 0.84}, {'5', "biodiesel", 0.84},
};
// Row 0 is the title, so a row's number equals the digit of its fuel code: row 3 stands for '3'.
const char* const kFuelMenu[] = {" WYBIERZ ",         "1.benzyna      ", "2.propan-butan ", "3.gaz ziemny   ",
                                 "4.olej napędowy"_cp, "5.biodiesel    ", nullptr};
const char* const kClassMenu[] = {" WYBIERZ ", "1.do  900 cm", "2.pow 900 cm", nullptr};
// The first letters matter: ChooseEngineClass looks for 'd' and EngineOver900 for 'p', so a new
// wording must keep them.
const char* const kClasses[] = {"do  900 cm", "pow 900 cm"};

// The message of a category code: 1 → 212, 10-19 → 213-222, 2 → 223, 20-29
// → 224-233, 3 → 234, 30-32 → 235-237, 4-9 → 238-243 (the codes in the text
// order of the messages).
constexpr int kCategoryCodes[] = {1,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2,  20, 21, 22, 23,
                                  24, 25, 26, 27, 28, 29, 3,  30, 31, 32, 4,  5,  6,  7,  8,  9};
constexpr unsigned kFirstCategoryMessage = 212;

// The position in the table gives the message: 20 stands at index 12, so 212 + 12 = 224. A code
// inserted in the middle shifts the messages of those behind it.
unsigned CategoryMessage(int code) {
  for (unsigned i = 0; i < sizeof kCategoryCodes / sizeof kCategoryCodes[0]; ++i)
    if (kCategoryCodes[i] == code) return kFirstCategoryMessage + i;
  return 0;
}

CarChoice g_choice = CarChoice::kAll;
DbfField* V(const char* name) { return BoundField(&VehiclesBinding, name); }

// Returns 45 to keep the car and 40 to skip it. kActive asks for the status alone, kActivePrivate
// also drops company cars.
int CarFilter(intptr_t) {
  if (g_choice == CarChoice::kAll) return 45;
  if (!IsActiveCar(f4char(V("STA")))) return 40;
  if (g_choice == CarChoice::kActivePrivate && IsCompanyCar(f4char(V("TYP")))) return 40;
  return 45;
}

}  // namespace

const FuelKind* FuelOf(char code) {
  for (const FuelKind& f : kFuels)
    if (f.code == code) return &f;
  return nullptr;
}

const char* FuelName(char code) {
  const FuelKind* f = FuelOf(code);
  return f ? f->name : "";
}

// A blank or unknown current code opens the menu on row 1.
char ChooseFuel(char current) {
  const int start = current >= '1' && current <= '5' ? current - '0' : 1;
  const int chosen = get_menu_function(" WYBIERZ ", kFuelMenu, start, -1, -1);
  return chosen >= 1 && chosen <= 5 ? static_cast<char>('0' + chosen) : 0;
}

bool IsCompanyCar(char kind) { return kind == 'S'; }
bool IsActiveCar(char status) { return status != 'N'; }
const char* CarKindName(char kind) { return IsCompanyCar(kind) ? "SŁUŻBOWY"_cp : "PRYWATNY"; }
const char* EngineClassText(bool over900) { return kClasses[over900 ? 1 : 0]; }
bool EngineOver900(const char* text) { return text && text[0] == 'p'; }

// Any text not starting with 'd', and null too, opens the menu on row 2. kClasses has no title
// row, hence the chosen row less one.
const char* ChooseEngineClass(const char* current) {
  const int chosen = get_menu_function(" WYBIERZ ", kClassMenu, current && current[0] == 'd' ? 1 : 2, -1, -1);
  return chosen == 1 || chosen == 2 ? kClasses[chosen - 1] : nullptr;
}

std::string VehicleCategoryText(int code) {
  const unsigned id = code > 0 ? CategoryMessage(code) : 0;
  return id ? std::string(RcQStr(id)) : std::string("brak");
}

int ChooseVehicleCategory(int current) {
  // "brak" and the 32 codes take 33 of the 34 entries, so the array must grow along with
  // kCategoryCodes.
  CodeListEntry list[34];
  ResetSelectionDefinition(list, sizeof list, 69, 4);
  DefineSelection(0, "brak", nullptr, 1);
  // In the order of the texts, as the list shows them.
  for (int code : kCategoryCodes) DefineSelection(code, VehicleCategoryText(code).c_str(), nullptr, 1);
  const int chosen = OpenSelectionList(list, current, -2, -2);
  FreeSelections(list);
  return chosen;
}

bool PickCar(CarChoice which) {
  DbfTable* t = VehiclesBinding.table;
  if (!t) return false;
  g_choice = which;
  CodedFieldEntry columns[6];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "A", BoundFieldSlot(&VehiclesBinding, "STA"), nullptr, 0, -1);
  DefinePoleKodowane(0, "T", BoundFieldSlot(&VehiclesBinding, "TYP"), nullptr, 0, -1);
  DefinePoleKodowane(0, "właściciel/kierowca"_cp, BoundFieldSlot(&VehiclesBinding, "KIE"), &VehiclesBinding.tags[0], 1,
                     -1);
  DefinePoleKodowane(0, "marka", BoundFieldSlot(&VehiclesBinding, "MAR"), nullptr, 0, -1);
  DefinePoleKodowane(0, "numer rej.", BoundFieldSlot(&VehiclesBinding, "NUM"), nullptr, 0, -1);
  // The order by owner stays selected on the shared table after the return; only the window is put
  // back.
  d4tag_select(t, VehiclesBinding.tags[0]);
  const int window = w4select(-1);
  const int answer = pole_kodowane_fun(OpenVehicleRegisterFromList, "Ewidencja samochodów"_cp, columns, CarFilter, 5,
                                       0, t);
  w4select(window);
  return answer == kKeyEnter;
}

void FollowCarOf(DbfField* code) {
  DbfTable* cars = VehiclesBinding.table;
  if (!cars || !code) return;
  const long car = f4long(code);
  // Cleared before the move, so that what is left in the record buffer does not count as a change
  // to be written.
  cars->recordChanged = 0;
  if (car >= 1 && car <= d4reccount(cars)) {
    if (d4recno(cars) != car) d4go(cars, car);
  } else {
    d4blank(cars);
    // Cleared again after the blanking, so that the empty record is not written over a real one.
    cars->recordChanged = 0;
  }
}
