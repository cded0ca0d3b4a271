// The entry screen of a PIT-36 return of the working year 2022 (variant
// 30): 19 pages of the form (text pages 1045 to 1063 of the module) with the
// return's fields placed on them, the amounts recomputing the return on
// every change.  The section C and relief marks are edited on the context's
// working copies; the marks that exclude each other and the states of the
// years up to 2022 are the shared ones (pit36_field_logic.h, and the
// routines of the 2023 screen that serve both forms).
#pragma once
#include <cstdint>

struct ReturnEntryContext;
struct WigetDefinition;
struct WigetEvent;

// Appends the controls page by page to the context's control table (started
// by the caller).
void DefinePit36ScreenV30(ReturnEntryContext* context);

// Control routines.
// Amounts: the additions' title and the losses' text follow their amounts,
// the exempt business incomes their marks, the marks go into E09/E10 and the
// return is computed again.
int Pit36V30Recompute(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The taxation manner: the shared states, the spouse's part emptied when the
// return has none, the return computed again.
int Pit36V30MannerChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The spouse's social contributions: refused above the spouse's income less
// the deductions before them ("Za duża kwota !"); a change recomputes.
int Pit36V30SpouseContributionsCheck(WigetEvent* event, WigetDefinition* control, int32_t userValue);
