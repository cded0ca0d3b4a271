// The ryczałt revenue register's browse: the context of one run, the
// browse with its menus, panel, keys and filters, and the program menu's
// " Ryczałt " item that opens the tables and runs it.
//
// The register is the yearly table of common/ryczalt (RevenueTable), its
// month totals the companion table of revenue_totals.h.  Other stations
// may write the same register: every append takes its ordinal number and
// identifier under the table's lock, and the key actions lock the table.
#pragma once
#include <cstdint>

#include "env/screen/browse/filters.h"

struct BrowseDefinition;

enum : int { kRevenueFilterItems = 8, kRevenueAccountTextLength = 8 };

// One run of the browse; reached through CurrentRevenueScreen().
struct RevenueScreen {
  int32_t mainMenu, searchMenu, numberMenu, printMenu, statsMenu;
  FilterDefinition filters;  // off = 1: no filter active
  FilterItem filterItems[kRevenueFilterItems];
  FilterItem* dateFrom;
  FilterItem* dateTo;
  FilterItem* accountNumber;
  int32_t lastMonth, lastDay;  // of the latest entry in date order (1, 1 when empty)
  int32_t protection;          // the month protection: 1 on (F8 switches it)
  int32_t layout;              // RevenueLayoutKind of the working year
  int32_t cashMethod;          // the cash-method flag
  int32_t year;                // the working year
  // The entry form's state.
  int32_t formMonth, formDay, oldMonth;
  char accountText[kRevenueAccountTextLength + 1];
  char accountName[35];
  char rateTexts[11][8];       // the rate headings of the layouts up to 2021
  BrowseDefinition* browse;
};

RevenueScreen* CurrentRevenueScreen();

// The program menu's " Ryczałt ": the options, the accounts, the register
// of the working year and its totals, the register options, the browse
// with Shift+F2 bound to the register's notes; every table closed after.
// 0, or -1 when a table could not be opened.
int RevenueRegisterMenuItem();
// Runs the browse over the open tables; 0.
int RunRevenueBrowse();
// The browse's own filter items, all off.
void DefineRevenueFilters();
// The keys of the browse ("+", "-", F8, Alt+F7 to Alt+F10); 0 when not handled.
int RevenueBrowseKeys(int key);
int RevenueHotKeys(int key);
// Positions the accounts on the entry's account, then applies the filters.
int RevenueFilterRoutine(intptr_t filterSet);
// The month and day of the latest entry into the screen.
void RefreshRevenueLastDate(RevenueScreen* s);
// Redraws the browse from a record (0: the first).
int RevenueRedraw(int32_t record);

// The browse's order and current entry, kept across an action that moves
// the register (recompute, prints) and taken back after it.
struct RevenuePlace {
  struct DbfTag* tag;
  int32_t record;
};
RevenuePlace NoteRevenuePlace();
int BackToRevenuePlace(const RevenuePlace& place);
