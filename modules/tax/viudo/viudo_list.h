// The VIU-DO returns of the working year: the list with its panel of the
// states' VAT, the actions add (with the preparation), print, delete,
// filters, export and details, and the list of all detail rows.
//
// The menu handler opens the taxpayer record, the e-filing register, the
// euro rates, the OSS register, the returns (Q5VIUD) and their rows
// (Q5VIUE), copies the send status in and calls ViuDoList; it closes the
// tables afterwards.
#pragma once

// Runs the list until the user leaves it; 0 (also when it cannot be built).
int ViuDoList();

// " Dopisz ": quarter and purpose, the return created or reused, prepared,
// the export offered; the list's redraw result.
int ViuDoAdd(int parameter);
// The browse's delete hook on the locked current return: 0 lets the
// deletion go on (its e-filing row and detail rows are gone), 1 refuses.
int ViuDoDeleteCheck();
// " Szczegóły ": the browse of all detail rows.
int ViuDoDetails(int parameter);

// The data dialog "DANE DEKLARACJI VIU-DO": 0 with the quarter and purpose
// chosen, -1 when it was left with Esc.  Both start at the values given.
int AskViuDoPeriod(int* quarter, int* purpose);

// The record of the return of the quarter and purpose (deleted records
// passed over), or 0.
long FindViuDoReturn(int quarter, int purpose);
