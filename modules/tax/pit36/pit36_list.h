// The list of the PIT-36 and PIT-36S returns of the current owner or partner
// (the current row of Q5WSPL) for the working year: the one door to the
// returns of every working year.  It opens the return tables, copies the
// e-filing status of the register back into the returns (the working years
// from 2022), and dispatches add, modify, delete, print, archive,
// attachments and export to the units of the year's form variant
// (pit36_variants.h).
#pragma once
#include <cstdint>

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/screendef.h"
#include "modules/tax/pit36/pit36_entry_context.h"

// The controls an entry screen of any variant may define.
inline constexpr int kPit36MaxControls = 619;

// One run of the list and of the entry screens opened from it.
struct Pit36ListContext {
  int32_t menuWindow = -1;       // Dopisz ... Załączniki
  int32_t printMenuWindow = -1;  // Zeznanie, Archiwum
  // What the entry screens read: the action, the variant, the limit of the
  // 50 % costs, the return kind, the list kind and its two flags, the
  // control table and the working copies of the choice and relief marks.
  ReturnEntryContext entry;
  ScrollColumn columns[16];
  WigetDefinition controls[kPit36MaxControls];
  char title[32];
  char footer[80];
};

// The menu handler of " PIT-36 " and " PIT-36S ": the list kind is the
// item's parameter ('1' lump-sum menu, '2' PIT menu, '3' linear-tax menu,
// '5' PIT-36S).  Q5WSPL is open on the person; the tax offices and the
// e-filing register are opened here when the caller did not.  0.
int Pit36ReturnList(int listKind);

// The context of the list kind with its menus and columns for the working
// year; null when memory is short.  FreePit36ListMenu closes the menus and
// frees it (nothing for null).
Pit36ListContext* DefinePit36ListMenu(char listKind);
void FreePit36ListMenu(Pit36ListContext** context);
// The list that runs (null when none).
Pit36ListContext* CurrentPit36List();

// The headers of the list's columns in order, one '|' after each (what the
// list shows for the working year).
const char* Pit36ListHeaders(const Pit36ListContext* context);

// On the current return row: A03, A04, A05 'N', H06 empty, N49 0, written.
void ClearPit36FilingStatus();

// The list's row filter: positions the return's continuation rows and keeps
// (45) the rows of the list's kind, of the current person and of the
// working year; others are skipped (40).
int Pit36RowFilter(intptr_t listKind);

// The delete veto of the list: 1 keeps the row (a return whose receipt was
// fetched, or a sent one after Esc to the second question); 0 after the
// return's attachment rows and continuation rows were marked deleted (the
// register row of a sent return stays, an unsent one's row goes).
int Pit36DeleteVeto();

// The attachments of the current return (kind 14), then its figures taken
// over and recomputed, the list redrawn on the row.
int Pit36AttachmentsAction(int);
