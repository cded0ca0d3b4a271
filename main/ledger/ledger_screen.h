// The context of one run of the ledger's browse (its menus, filters and the
// entry form's state) and the one running at a time; the browse and its
// renumbering both reach it from here.
#pragma once
#include <cstdint>

#include "env/screen/browse/filters.h"

struct BrowseDefinition;

enum : int { kLedgerFilterItems = 10, kLedgerAccountTextLength = 8 };

// One run of the browse; one exists at a time, reached through
// CurrentLedgerScreen().
struct LedgerScreen {
  int32_t mainMenu, statsMenu, correctMenu, printMenu, searchMenu;
  int32_t searchNumberMenu, searchContractorMenu, searchDescriptionMenu;
  FilterDefinition filters;                 // off = 1: no filter active
  FilterItem filterItems[kLedgerFilterItems];
  FilterItem* dateFrom;                     // remembered for the other routines
  FilterItem* dateTo;
  FilterItem* accountNumber;
  FilterItem* cashMethodItem;
  int32_t lastMonth, lastDay;               // of the latest entry in date order (1, 1 when empty)
  int32_t unlocked;                         // the service flag (F8)
  int32_t oldLayout;                        // working year before 2016: no B+R row
  int32_t cashMethod;                       // cash method of the income tax
  // The entry form's state.
  int32_t formMonth, formDay, oldMonth;
  char dueDate[9];                          // CCYYMMDD or blank
  char statusText[24];
  char accountText[kLedgerAccountTextLength + 1];
  char accountName[35];
  uint8_t skipStatus, skipAddress;
  BrowseDefinition* browse;
};

// The context of the running browse, or null.
LedgerScreen* CurrentLedgerScreen();
// Made current when the browse starts, null again when it ends.
void SetCurrentLedgerScreen(LedgerScreen* screen);
