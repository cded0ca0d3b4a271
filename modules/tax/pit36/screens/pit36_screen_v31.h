// The entry screen of a PIT-36 return of the working years from 2023
// (variant 31): 19 pages of the form (text pages 2054 to 2072 of the
// module) with a control over every box of the variant's map, and the
// routines that switch dependent controls and recompute the return.  The
// section C and relief marks are edited on the context's working copies.
#pragma once
#include <cstdint>

struct ReturnEntryContext;
struct WigetDefinition;
struct WigetEvent;

// Appends the controls page by page to the context's control table (started
// by the caller).
void DefinePit36ScreenV31(ReturnEntryContext* context);
// The initial states: the refund account, the kind of correction, the
// relief marks by the partner's card, the PIT/D questions, the years and the
// exempt incomes, the spouse's controls.
void UpdatePit36WidgetStatesV31(ReturnEntryContext* context);
// Every spouse control off when the return has no spouse part, on otherwise.
void UpdatePit36SpouseStatesV31(ReturnEntryContext* context);

// Control routines.
int Pit36AmountChangedV31(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36TaxationMannerChangedV31(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36ExemptionMarkChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36ExclusiveChoiceMark(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36YoungReliefMark(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36SeniorReliefMark(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36OppAmountCheckV31(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36PitDCountChangedV31(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36PitDAttacherChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36RefundAccountState(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36RefundAccountCheck(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Pit36PurposeDependentState(WigetEvent* event, WigetDefinition* control, int32_t userValue);
