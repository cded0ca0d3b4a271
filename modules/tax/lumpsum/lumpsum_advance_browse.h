// " Ryczałt " of the working years 2016 to 2021: the chosen partner's 12
// months or 4 quarters of lump-sum advances with the current row's panel,
// the computation (" Oblicz ", " Modyfikuj "), the advance paid
// (" Zaliczka "), the prints, the payment order, the archive of stored
// printouts and the annual PIT-28 return's items.
#pragma once

struct LumpSumAdvanceContext;

// The menu handler: 0 (also after a refusal), -1 when the partner's tax
// office cannot be sought.
int RyczaltAdvancesBrowse();

// The browse's working record: menus, list columns, panel, the edit
// control of " Zaliczka " and the tabulogram.  0, or -1 when memory is
// short.  FreeLumpSumAdvanceContext closes the menus and frees it.
int DefineLumpSumAdvanceBrowse(LumpSumAdvanceContext** context, char periodKind);
void FreeLumpSumAdvanceContext(LumpSumAdvanceContext** context);

// The menu actions on the current row.
int LumpSumAdvanceComputeAction(int code);
int LumpSumAdvanceSettlementAction(int ignored);
int LumpSumAdvanceTransferAction(int ignored);
int LumpSumAdvanceArchivePrint(int code);
