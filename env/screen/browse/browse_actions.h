// The standard actions of a browse list (add, modify, delete, end), the
// standard key hook and the relation routines
// that restrict a browse to the records of one parent.  Each works on the
// browse on top of the browse stack and calls the hooks of its definition.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"
#include "env/screen/browse/browse.h"

struct BrowseDefinition;
struct DbfField;

// Menu actions: 0 stays in the browse, -1 when a redisplay failed (which
// closes the action menu).  A parameter of 1 adds one record only.
int browse_dopisz(int parameter);
int browse_modyfikuj(int ignored);
// A non-zero `ask` asks "Czy usunąć pozycję ?" first.
int browse_skasuj(int ask);
// Sets the browse's result to 0 and returns -3 (the menu closes).
int browse_zakoncz(int ignored);

// Relation routines over the records whose parent field equals the browse's
// parent value; the ends are reported through the browse's end flags.
int dynfiltr_top(TableScan* relation);
int dynfiltr_bottom(TableScan* relation);
int dynfiltr_skip(TableScan* relation, int32_t count);

// The standard key hook: Del / Alt+U delete, Ins / Alt+D add, Alt+M modify
// (each unless its parameter is 27, after the right test when the right is
// 0 or more), Alt+K the history stamp of the record.  0 when the key is not
// one of these, 1 when it was handled, the action's negative result when
// the action failed.
int hot_keys(int key, int addParameter, int addRight, int modifyParameter, int modifyRight, int deleteParameter,
             int deleteRight, DbfField* historyField);
