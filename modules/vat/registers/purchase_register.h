// The purchase register "Dokumenty zakupu": the browse over the purchase
// documents of the working year (Q5ZAKU) with the positions of the pointed
// document (Q5ZAKE) beside it, its menus, hot keys, filters, column report
// and the hooks that tie document entry, deletion and the display together.
//
// The menu item " Zakupy " opens the tables and runs PurchaseRegister; the
// register state lives while the browse runs.
#pragma once
#include <cstdint>

#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screendef.h"
#include "modules/vat/positions/rate_table.h"

// The entry forms by kind: ordinary (kinds 1, 2, 6), VAT RR (5),
// correction (3, 4).
enum PurchaseFormKind : int { kFormOrdinary, kFormRr, kFormCorrection, kFormCount };

struct PurchaseRegisterState {
  int32_t mainMenu, searchMenu, modifyMenu, sellerSearchMenu, numberSearchMenu, otherMenu, printMenu;
  BrowseDefinition* browse;
  ScrollColumn columns[8];
  ScrollColumn relatedColumns[8];
  TextCtrlDefinition panel[32];
  EditCtrlDefinition forms[kFormCount][48];
  TextCtrlDefinition formTexts[kFormCount][24];
  FilterDefinition filters;
  FilterItem filterItems[32];
  TabuColumn tabu[32];
  char number[46];             // the document number being edited (NRV + NKV)
  char correctedNumber[46];    // the corrected document's number (NUK + NKK)
  int32_t currencyView;        // 0 PLN at KVA, 1 PLN at KKS, 2 the document currency
  int32_t rememberedAcquisitionType;
  char defaultDate[9];         // of the receipt and issue dates of new documents
  uint8_t cashPitAllowed;      // working year after 2024 and register option 144 'T'
  int32_t formKind;            // PurchaseFormKind of the form shown
  uint8_t positionsEntered;    // positions entered through F4 / F5 of the form
  uint8_t rateTableUsed;       // the rate table was filled in the form
  int32_t appended;            // record number of the new document appended for the form (0 none)
  char title[64];
  char relatedTitle[16];
  RateTableState rateTable;
};

// The state of the running register (null outside it).
PurchaseRegisterState* CurrentPurchaseRegister();

// Runs the register; 0 after Esc, -1 when the browse could not be built.
int PurchaseRegister();
// Builds the menus, columns, entry forms, filters and report columns into
// a new state; 0 or -1.  FreePurchaseBrowse frees them and the state.
int DefinePurchaseBrowse(PurchaseRegisterState** state);
void FreePurchaseBrowse(PurchaseRegisterState* state);

// " Zakupy " of the VAT module's menu: the firm's title data, the options,
// the tables (accounts, positions, documents, cash book), the register, and
// every table closed.  0, or -1 when the firm's title data cannot be read.
int PurchasesMenuItem(int parameter);

// Redisplays the browse on the record (0: from the first).
int RedrawPurchaseBrowse(int32_t record);
// The filters of the register.
FilterDefinition* PurchaseFilters();
