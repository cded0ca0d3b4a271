// The revenue and expense ledger (KPiR) of the working year: its table's
// fields, the context of one run of its browse and the browse itself with
// its menu tree, panel, keys and filters.
//
// The ledger is the yearly table "Q5DANE  .DBF" of the firm folder, opened
// by OpenLedgerTable (common/tables) into LedgerBinding; the browse runs
// over its month-and-entry-number tag.  Everything here runs on the one
// user-interface thread; other stations may write the same ledger, so
// every write goes through the table's record or file lock.
#pragma once
#include <cstdint>

#include "common/ledger/ledger_table.h"
#include "main/ledger/ledger_screen.h"

struct DbfField;
struct DbfTag;
struct DbfTable;
struct BrowseDefinition;

// The status popup texts: "1. NORMALNA", "2. ANULOWANA", "3. KOREKTA KOSZTÓW".
extern const char* const LedgerStatusTexts[];

// ---- the browse --------------------------------------------------------------------------

// The program menu's " Księga ": opens the accounts, the ledger of the
// working year and its monthly totals, loads the register options, runs the
// browse with Shift+F2 bound to the ledger's notes, and closes every table.
// 0, or -1 when a table could not be opened.
int LedgerMenuItem();
// Runs the browse over the open tables; 0, or -1 when the ledger cannot be
// positioned.
int RunLedgerBrowse();
// Builds and frees the menus, columns, panel, form and filters of the
// browse; DefineLedgerScreen answers -1 when memory runs out.
int DefineLedgerScreen();
void FreeLedgerScreen();
// The browse's filter items (in the context's filter set), all off.
void DefineLedgerFilters();
// Keys the list does not use itself (Ctrl+K, +, -, F7, F8, Ins, Alt+F5,
// Alt+F7..Alt+F10).  0 when the key is not handled.
int LedgerBrowseKeys(int key);
// Every key first: the standard browse keys switched off but Alt+K, which
// shows the entry's audit stamp.
int LedgerHotKeys(int key);
// The browse filter: positions the accounts on the entry's account, then
// applies the filter set.  45 keep, 40 skip, -1 an error.
int LedgerFilterRoutine(intptr_t filterSet);

// The browse's order and current entry, noted before an action that reads
// the ledger in another order or moves it (the month totals' recomputation
// over the browse's view, the prints), and taken back after it: the list and
// the panel are redrawn from that entry, so that the next key finds the
// browse as the user left it.
struct LedgerPlace {
  DbfTag* tag;
  int32_t record;
};
LedgerPlace NoteLedgerPlace();
// The redraw's result (0, or -1 when the ledger cannot be positioned).
int BackToLedgerPlace(const LedgerPlace& place);

// The item " Płatność ": LedgerPayments with 2 under the cash method, else 0.
int LedgerPaymentItem(int parameter);
