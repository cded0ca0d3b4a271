// " Ryczałt " from working year 2022: the chosen partner's twelve
// lump-sum settlement rows with the side panel of the current month, the
// month's computation, prints, payment order, paid advance (F6), quarters
// (F8), the archive of stored prints and, in 2022 and 2023, the annual
// returns' items.
#pragma once
#include <cstdint>

#include "env/screen/menus.h"

struct LumpSumWindowContext;

// The menu handler: 0, or -1 when the partner's tax office cannot be
// sought.
int OpenRyczaltAdvances();

// The working block of the window: menus, list columns, panel and
// tabulogram; 0, or -1 when memory is short.  FreeLumpSumWindow closes the
// menus and frees the block.
int DefineLumpSumWindow(LumpSumWindowContext** context, int quarterly);
void FreeLumpSumWindow(LumpSumWindowContext** context);

// The archive submenu of the lump-sum lists: " Kwartalny " (code 2) for a
// quarterly partner or " Miesięczny " (code 1), and " Roczny " (code 3),
// each running `print` with its code.  The menu window.
int32_t DefineLumpSumArchiveMenu(int quarterly, MenuAction print);

// The actions of the list's menus, on the current row (the item's return
// code as the argument); 0, or -3 when the list cannot be redrawn.
int LumpSumComputeAction(int mode);
int LumpSumSettlementAction(int quarter);
int LumpSumYearAction(int ignored);
int LumpSumTransferAction(int ignored);
int LumpSumArchivePrint(int kind);
