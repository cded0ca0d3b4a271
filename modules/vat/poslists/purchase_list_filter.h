// The filter state of the purchase positions list ("Ewidencja zakupów"):
// one record, zero-filled when the list opens, then its no-filter flag set.
// Every criterion has an active copy, which the list's record test and every
// printout and total read, and an edit copy, which the filter window shows
// and changes; the window's "Zapamiętaj" copies edit to active.  Text
// buffers are blank-padded to the length of their field and NUL-terminated.
#pragma once
#include <cstdint>

struct PurchaseListFilter {
  uint8_t accepted;  // the window was closed with "Zapamiętaj" (cleared when it opens)
  uint8_t noFilter;  // no criterion is active
  int32_t codeKind, codeKindEdit;  // ZRP tied to the code: 0 none, 1 goods, 2 services
  uint8_t codeOn, codeOnEdit;
  char code[80], codeEdit[80];     // KOT (18)
  char codeNameEdit[80];           // NA1 (40), shown only
  uint8_t contractorOn, contractorOnEdit;
  char contractor[80], contractorEdit[80];  // KDO of the document (20)
  char contractorNameEdit[80];              // NA1 of the document (70), shown only
  uint8_t accountOn, accountOnEdit;
  char account[80], accountEdit[80];        // NUM of the chart of accounts (8)
  char accountNameEdit[80];                 // NAZ (34), shown only
  char dateFrom[9], dateFromEdit[9];        // CCYYMMDD
  double dateFromDay;                       // day number of the active lower bound, 0 blank
  uint8_t dateFromOn, dateFromOnEdit;
  char dateTo[9], dateToEdit[9];
  double dateToDay;
  uint8_t dateToOn, dateToOnEdit;
  // Document kinds FV, RA, FK, RK, RR, MP (kinds 1, 2, 3, 4, 5, 6): edit
  // first, then active.
  uint8_t kindFV[2], kindRA[2], kindFK[2], kindRK[2], kindRR[2], kindMP[2];
  // Single choices, active then edit; 0 off.
  uint8_t costType[2];       // TYW 1-8
  uint8_t purchaseType[2];   // TYZ 1-4
  uint8_t salesServed[2];    // TYS 1-4
  uint8_t vatKind[2];        // VAT 1-13
  uint8_t acquisition[2];    // STM
  uint8_t deduction[2];      // CZO 1-9
  uint8_t currencyOn, currencyOnEdit;
  char currency[4], currencyEdit[4];
  uint8_t reverseCharge[2];  // class of RE3 1-4
  int32_t filterWindow;      // the open "FILTRY" popup
  // The list's marks the record test reads besides the criteria.
  uint8_t computing;         // set while sums are made: every position's document is sought
  uint8_t relateAccounts;    // the chart of accounts is positioned on every position's account
  int32_t currencyView;      // of the list: 0 PLN at KVA, 1 PLN at KKS, 2 the position's currency
  int32_t currencyBasis;     // of the last printout, the same values
};

// The active criteria of the record against the current purchase position
// (PurchaseItemsBinding) and its document (PurchasesBinding, positioned by
// the caller) and account (AccountsBinding): true when the position passes.
bool PurchaseListFilterPasses(const PurchaseListFilter& filter);
// The class of a reverse-charge mark RE3: 1 'N', 4 '5', 3 '8', 2 any other.
int ReverseChargeClass(char re3);
