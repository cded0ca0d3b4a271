// The entry screen of a PIT-36 return of the working years 2013 to 2016
// (variants 19, 20, 22 and 23): fourteen pages in 2013 and 2014, fifteen
// from 2015, over the text pages of each year's form.  The controls edit the
// return's rows; every amount that changes the result recomputes the return
// (the shared field logic of pit36_field_logic.h).
#pragma once
#include <cstdint>

struct ReturnEntryContext;

// Appends the controls page by page to the context's control table (started
// by the caller); the context's variant chooses the pages.
void DefinePit36ScreenV19To25(ReturnEntryContext* context);

// After the new return is filled (the advances paid and withheld summed into
// N03) or the stored one refreshed: the work amount taken from N14 (grosze).
void OpenPit36ReturnV19To25(ReturnEntryContext* context);
// F2: the work amount stored back into N14 (grosze), then the deductions
// that come from the PIT/O and PIT/D rows compared with them (the user may
// correct the attachment; a difference left is told and saved).
void SavePit36ReturnV19To25(ReturnEntryContext* context);

// Event 3 of the 1 % amount: cut to one decimal, refused above 1 % of the tax
// due cut to one decimal ("Maksymalna kwota wynosi %0.2f"); event 4: the KRS
// number emptied and hidden without an amount, shown with one.
struct WigetDefinition;
struct WigetEvent;
int CheckOnePercentV19To25(WigetEvent* event, WigetDefinition* control, int32_t userValue);
