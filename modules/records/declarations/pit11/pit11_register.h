// The register of the PIT-11 informations of the working years 2018 to
// 2021: rows of the annual returns table (Q5PDRR) with TYP '8' and L01 the
// working year, one per person, generated from the year's salary rows and
// civil contracts, completed in the form of the year's variant.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct Pit11Accumulator;

// The employees list's " PIT-11 " of the years 2018 to 2021: the register
// over the employees table (open, positioned) and the year's salary and
// contracts tables (open).  The employees list's redraw code.
int Pit11RegisterBrowse(int);

// True when the current employee has a salary row in the year's salary
// table or a contract of type 1 or 2 in the year's contracts table: the
// persons an information is made for.
bool Pit11PersonHasIncome();
// The person picked from the employees choice list of the persons with
// income (the employee current): true; false on Esc or without one.
bool PickPit11Person();
// True when Q5PDRR holds an information of the working year for the
// current employee.
bool Pit11Exists();
// The header of a new information for the current employee in the blanked
// record buffer of Q5PDRR (the table locked by the caller): 0; 1 to skip
// the person (an information exists while generating, no usable tax
// office); -1 when neither address is usable (the user told).
int FillPit11Header(Pit11Accumulator* acc, int generating);
// " Generuj ": an information for every person with income and none of the
// year yet.  The number of rows added.
int GeneratePit11Register(Pit11Accumulator* acc);

// The current employee's tax office (his KOU) positioned in Q5USKA: 1
// found, 0 when the code is 0, -1 when the table has no such office.
int PositionEmployeeOffice();
// A warning of the module's message with the employee's surname and first
// name, and "Popraw dane pracownika".
void WarnAboutEmployee(unsigned message);
// The checks before a new information of the current employee: his tax
// office positioned (*office as PositionEmployeeOffice gives it) and his
// usable address (*address as CheckEmployeeAddresses gives it).  0 to go
// on; 1 to skip the person (no office code, or an office not found while
// generating: told); -1 to stop (no usable address: told).
int CheckNewInformationPerson(int generating, int* office, int* address);

// The address fields of a new information (Q5PDRR buffer) from the current
// employee's registered address (KRA ... POC) or his residence (ZKR ...
// ZPO): the first `count` of country, voivodeship, county, commune, street,
// house, flat, town, postcode and post office into the named fields.
void FillPit11Address(bool registered, const char* const (&fields)[10], int count);
// The identifier of the person: A04 '0' and D01 his NIP (running a
// business or TID 'N'), his PESEL (TID 'P') or "9999999999" (any other
// kind), or for a foreign identity (TID '1' to '4', '8', '9') A04 the kind,
// the foreign number RE3 and the country of RE1 (from its second
// character) into the named fields.
void FillPit11Identifier(const char* foreignNumber, const char* country);
// The payer's person of the information: the taxpayer's first name,
// surname and position (IMIP, NAZP, ZN2) trimmed and joined.
std::string Pit11PayerPerson();

// The menus of a PIT-11 (or another annual-returns) register: " Dopisz ",
// " Modyfikuj ", " Generuj ", " Usuń " (browse_skasuj), " Export " and
// " Drukuj " with its submenu " Informację " / " Archiwum ", bound to the
// register's actions under the register's menu ids (the PIT-11 ones unless
// given).
struct AnnualReturnsMenuIds {
  int add, modify, generate, remove, exportFile, print, archive;
};
inline constexpr AnnualReturnsMenuIds kPit11MenuIds{5514, 5515, 5388, 5516, 5387, 5386, 5343};
struct Pit11MenuActions {
  int (*add)(int), (*modify)(int), (*generate)(int), (*exportFile)(int), (*print)(int), (*archive)(int);
  AnnualReturnsMenuIds ids = kPit11MenuIds;
};
void DefinePit11Menus(const Pit11MenuActions& actions, int* listMenu, int* printMenu);
// The browse of an annual-returns register over Q5PDRR (open) in the order
// of its date tag, with the register's title, columns, menu, row filter,
// keys and delete veto (may be null); its menus closed after it.
struct AnnualReturnsBrowse {
  const char* title;
  struct ScrollColumn* columns;
  int listMenu, printMenu;
  int (*filter)(intptr_t);
  int (*keys)(int);
  int (*deleteVeto)();
};
void RunAnnualReturnsBrowse(const AnnualReturnsBrowse& browse);

// " Generuj " of an annual-returns register (Q5PDRR and the employees
// open): under the register's lock, for every employee who qualifies a new
// row whose header (0 filled, else the person skipped) and amounts (0, else
// the run stops: the user gave up waiting for a table) are filled, appended
// and passed to `stored` (may be empty); the count shown as it grows, the
// number added told at the end.  The number added.
struct AnnualReturnGeneration {
  std::function<bool()> qualifies;
  std::function<int()> header;
  std::function<int()> amounts;
  std::function<void()> stored;
  const char* counter;  // "Ilość dopisanych ... = %i"
  const char* done;     // "Dopisano %i informacji ..."
  // The returns the header looks for by AnnualReturnExists: their kind
  // (TYP) and year field; none when 0.
  char kind = 0;
  const char* yearField = nullptr;
};
int GenerateAnnualReturns(const AnnualReturnGeneration& generation);

// Whether Q5PDRR holds a live return of kind KIND (TYP) of PERSON (RWS)
// whose field YEARFIELD holds YEAR.  While GenerateAnnualReturns runs for
// that kind (the table locked for the run), the answer comes from the
// persons it found in one pass at its start and those it added since, so
// that a generation over many persons does not read the whole table again
// for each of them.
bool AnnualReturnExists(char kind, const char* yearField, long person, int year);
