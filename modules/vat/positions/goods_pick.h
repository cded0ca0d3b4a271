// Goods and services picked into positions: the code field of a purchase
// or sales position takes a goods code of the goods card file (Q5TOWA of the year,
// F4) or a service code of the services card file (Q5USLU, F5); a typed
// code is looked up in the card file of the kind last used and fills the
// position from the card.  Purchase positions can also be read in bulk
// from a data-collector file "*.tbc" (code, quantity per line).
#pragma once
#include <cstdint>

struct EntryField;

// Pick types: 1 and 2 a purchase position, 3 a sales position with net
// prices, 4 one with gross prices, 11 the collector import.
enum PositionPickType : int {
  kPickPurchase = 1, kPickPurchaseGross = 2, kPickSalesNet = 3, kPickSalesGross = 4, kPickCollector = 11
};

// What the code field of a sales position shares with its form: the buyer
// country's number of VAT rates of an OSS document (set by the form), and
// the quantity the position held when its change began; and what a fill
// leaves for it: the stock the picked goods have for the position, the VAT
// kind the card gave.
struct SalesPickState {
  int32_t countryRateCount;
  double ownQuantity;
  double availableStock;
  int32_t lastVatKind;
};
extern SalesPickState SalesPick;
// Whether the code field was left blank: the position's name lines are
// then its own (a free-text position).  The form clears the mark when a
// position is opened for change.
bool PositionFreeText();
void ClearPositionFreeText();

// Key routine of the position code field: F4 the goods list ("Spis
// towarów"), F5 the services list ("Spis usług"); other keys are returned.
// A sales list shows the prices of the price letter (register option 60,
// 4: the contractor's), F7 moving the letter on.  The code of a corrected
// position of a correction document cannot be changed (Enter at once).
int ChooseGoodsOrService(EntryField* field, char* buffer, long pickType);
// A new form of a position begins: the code field takes the code it is
// entered with as the one already filled.
void BeginPositionCodeField();
// Validator of the code field (0 accept, -1 refuse): a blank code makes a
// value position (ZRP 0); a code is looked up in the card file of the last
// kind and, when new to the field, fills the position; an unknown goods
// code offers "Czy dopisać towar do spisu?".
int PositionCodeFieldValid(EntryField* field);

// The code of a filter or chart criterion (nothing is filled): looked up
// among the services or the goods, as the last F4/F5 pick of the field
// said, else by the register's default position kind (option 44); `kind`
// gets 1 goods or 2 services and `name` (of `size` bytes) the card's first
// name line, or "" when the code is not on file.  0 found, 1 not found, -1
// when the card file cannot be opened.
int LookUpPositionCode(const char* code, int* kind, char* name, int size);

// Looks the goods code up and, with `fill`, fills the current purchase or
// sales position from the card (a sales pick also sets the available
// stock and, with register option 122, refuses goods out of stock with
// "Zerowa ilość towaru w magazynie.").  0 filled or accepted, -1 refused (or the goods
// table could not be opened), 1 not found in the collector import.
int FillFromGoodsCard(const char* code, int fill, int pickType);
// The same for a service code ("Niezdefiniowany kod pozycji!" when not
// found): 0 or -1.
int FillFromServiceCard(const char* code, int fill, int pickType);

// Filters of the lists: 40 hides a card whose STA is 'N', else 45.
int GoodsListFilter(intptr_t);
int ServicesListFilter(intptr_t);

// The caller's routines of the collector import (the positions browse):
// fill the document fields of a new blank position, the record number
// before the append, the stock update after it.  Each 0 or -1.
struct CollectorImportRoutines {
  int (*fillHeader)();
  int (*beforeAppend)();
  int (*afterAppend)();
};
// Reads positions from a collector file of the collector folder (warehouse
// parameter 26) chosen from a list, appending one purchase position per
// line "code,quantity"; a confirmed import renames the file to "*.tbx".
// 0 done (or nothing chosen), -1 failure ("Zakończono błędnie !").
int ImportCollectorFile(const CollectorImportRoutines* routines);
