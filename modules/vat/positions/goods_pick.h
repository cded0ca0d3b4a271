// Goods and services picked into positions: the code field of a purchase
// position takes a goods code of the goods card file (Q5TOWA of the year,
// F4) or a service code of the services card file (Q5USLU, F5); a typed
// code is looked up in the card file of the kind last used and fills the
// position from the card.  Purchase positions can also be read in bulk
// from a data-collector file "*.tbc" (code, quantity per line).
#pragma once
#include <cstdint>

struct EntryField;

// Pick types: 1 and 2 a purchase position, 11 the collector import.
enum PositionPickType : int { kPickPurchase = 1, kPickPurchaseGross = 2, kPickCollector = 11 };

// Key routine of the position code field: F4 the goods list ("Spis
// towarów"), F5 the services list ("Spis usług"); other keys are returned.
int ChooseGoodsOrService(EntryField* field, char* buffer, long pickType);
// A new form of a position begins: the code field takes the code it is
// entered with as the one already filled.
void BeginPositionCodeField();
// Validator of the code field (0 accept, -1 refuse): a blank code makes a
// value position (ZRP 0); a code is looked up in the card file of the last
// kind and, when new to the field, fills the position; an unknown goods
// code offers "Czy dopisać towar do spisu?".
int PositionCodeFieldValid(EntryField* field);

// Looks the goods code up and, with `fill`, fills the current purchase
// position from the card.  0 filled or accepted, -1 refused (or the goods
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
