// The common pieces of the VAT returns' entry windows.
#include "modules/tax/vat/return_window.h"

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/memory.h"
#include "env/screen/screen.h"

void LockReturnControl(WigetDefinition* controls, DbfField** field, bool locked) {
  if (!controls) return;
  // A field that has no control in this table is passed over.
  if (WigetDefinition* c = WigetBySource(controls, field)) {
    StateOfWigets_(kWsDisabled, locked ? 1 : 0, c, nullptr);
    c->state |= kWsRedraw;
  }
}

void RedrawReturnControls(WigetDefinition* controls) {
  if (!controls) return;
  for (WigetDefinition* c = controls;; ++c) {
    c->state |= kWsRedraw;
    // The table must end with a control carrying kWsEnd; it is marked too.
    if (c->state & kWsEnd) break;
  }
}

void CloseReturnWindow(int window, WigetDefinition** controls, bool ownControls) {
  remove_help_line();
  FreeWigets(*controls);
  // The controls are released before the array that holds them.
  if (ownControls) free_mem(controls);
  w4deactivate(window);
  w4close(window);
}

void RereadReturnRecord(DbfTable* table, int32_t recno) {
  // The changed mark is cleared first, or d4go would store the typed values before reading.
  d4changed(table, 0);
  if (recno > 0 && recno <= d4reccount(table)) d4go(table, recno);
}
