// The state of one run of the purchase positions browse (allocated per
// run): its menu, columns, controls, the document kind and modes, and the
// values of the position as its modification started.
#pragma once
#include <cstdint>

#include "env/screen/screendef.h"

struct DbfField;

constexpr int kCodedTextWidth = 22;

// The position as it was when its modification started.
struct PositionMemory {
  char code[19];
  char name[41];
  double quantity;
  double price;
  char stockMark;       // STA
  int32_t goodsOrService;  // ZRP
  int32_t vatKind;
};

struct PurchasePositionsState {
  int32_t menu;
  int32_t kind;           // the document kind (TYV)
  int32_t valueMode;      // register option 18: positions without goods data
  int32_t viewMode;       // only " Zakończ "
  int32_t basis;          // 1 net, 2 gross
  bool correction;        // kinds 3 and 4
  bool withoutVat;        // bills: kinds 2 and 4
  bool halfApplies;       // invoices: kinds 1 and 6
  int32_t defaultVatKind;
  PositionMemory remembered;
  double lastKrv;         // the last non-deductible VAT
  int32_t changed;
  ScrollColumn columns[8];
  DbfField* columnFields[8];
  int32_t columnCount;
  EditCtrlDefinition controls[40];
  DbfField* fields[40];   // the variables the field controls point to
  int32_t fieldCount;
  DbfField* shown[60];    // the variables of the shown values
  int32_t shownCount;
  struct {
    TextCtrlDefinition panel[40];  // the panel under the list
    TextCtrlDefinition form[40];   // the values the form shows
    char tys[kCodedTextWidth + 1], tyz[kCodedTextWidth + 1], tyw[kCodedTextWidth + 1];
    char vat[kCodedTextWidth + 1], czo[kCodedTextWidth + 1], re3[kCodedTextWidth + 1];
    char account[10];
  } texts;
};

// Builds the state of a run (the document kind, value mode, view mode and
// price basis) with its menu, columns and controls; 0, or -1 when memory
// is short.  Freed with FreePurchasePositionsBrowse.
int DefinePurchasePositionsBrowse(PurchasePositionsState** out, int kind, int valueMode, int viewMode, int basis);
void FreePurchasePositionsBrowse(PurchasePositionsState* state);

// The stock of a modified goods position before it is written (the
// browse's before-rewrite hook), the current position against what it was
// (`before`): a position counted in the stock (STA 'T') first takes its
// old quantity out of its old goods; with register option 22 'T' the new
// quantity goes into the goods of the new code (STA 'T', else 'N').  When
// that fails after the old quantity went out, the old quantity is put back
// and the write refused, so the stored position stays true; should that
// fail too, the position is written with STA 'N'.  With option 43 'T' a
// changed net price of the same goods updates its purchase price.  0
// writes, -1 refuses the write.
int ModifiedPositionStock(const PositionMemory& before, int documentKind);
int PurchasePositionStock();
