// The small code lists of the cars, each one table read by the forms,
// panels, filters and printouts alike: the fuels with their densities, the
// car kinds, the engine classes and the vehicle categories; and the car
// choice list of the trips and the bills.
#pragma once
#include <string>

struct DbfField;

// ---- fuels (ROP '1' to '5') --------------------------------------------------------------
struct FuelKind {
  char code;
  const char* name;  // program code page, as KIM keeps it
  double density;    // kg per litre
};
// The fuel of the code, null for another.
const FuelKind* FuelOf(char code);
// The fuel's name, "" for an unknown code.
const char* FuelName(char code);
// The fuels' menu " WYBIERZ ": "1.benzyna" ... "5.biodiesel"; the code the
// user chose, 0 on Esc.
char ChooseFuel(char current);

// ---- car kinds and engine classes ----------------------------------------------------------
// 'S' a company car ("SŁUŻBOWY"), anything else private ("PRYWATNY").
bool IsCompanyCar(char kind);
// A car is active unless its status STA is 'N' (older registers mark an
// active car 'A', a new one is 'T'): every list, filter and check of the
// active cars asks this.
bool IsActiveCar(char status);
const char* CarKindName(char kind);
// The two engine classes as POJ keeps them: "do  900 cm" and "pow 900 cm".
const char* EngineClassText(bool over900);
// A class text beginning with 'p' is over 900 cm.
bool EngineOver900(const char* text);
// The classes' menu; the chosen text, null on Esc.
const char* ChooseEngineClass(const char* current);

// ---- vehicle categories (ROS 1 to 32) --------------------------------------------------------
// The category's text (the module's message of the code), "brak" for 0 or
// below and for an unknown code.
std::string VehicleCategoryText(int code);
// The categories' selection list ("brak" and the 32 codes) on the current
// code; the code chosen, -1 on Esc.
int ChooseVehicleCategory(int current);

// The open cars table on the car whose record number `code` holds: an empty
// car record (not written) when it names none.
void FollowCarOf(DbfField* code);

// ---- the car choice list -------------------------------------------------------------------
enum class CarChoice { kActive, kActivePrivate, kAll };
// The list of the cars over the open cars table (the register on its add
// key); true with the chosen car current.
bool PickCar(CarChoice which);
