// The entry window of the VAT-7 family: one return of the list (or the
// declaration part of a JPK_V7 record) as a paged dialog built from the
// page arrays of its form variant, with the field rules that keep the
// dependent boxes settled, and the save chain after F2.
#pragma once

#include "env/screen/dialog/dialog_controls.h"
#include "modules/tax/returns/vat/vat7_record.h"

// Runs the window on the current record of the returns table for the list
// action (kVat7Compute, kVat7Modify, kVat7AddJpk, kVat7ModifyJpk).  1 when
// the record was saved with F2, else 0.
int RunVat7EntryWindow(Vat7ListState* state, int action);

// Resets the state's control table and defines every page of its variant
// from the variant record (the one builder of all variants); the number of
// controls defined.
int DefineVat7Screen(Vat7ListState* state);

// Locks and unlocks the dependent controls from the current record by the
// variant's state rules (also named UpdateVat7FieldStates).
void Vat7WidgetStates(Vat7ListState* state);
inline void UpdateVat7FieldStates(Vat7ListState* state) { Vat7WidgetStates(state); }

// The key routine of the window: F5 the worksheet, Alt+F5 the bad-debt
// corrections of the period.
int Vat7WindowKeys(int key, int page, int32_t userValue);

// ---- control routines of the page arrays ------------------------------------------
// (event, control, user value) as every dialog routine; the list state is the
// running list's.
int Vat7Recompute(WigetEvent* event, WigetDefinition* control, int32_t userValue);        // settle
int Vat7RecomputeStates(WigetEvent* event, WigetDefinition* control, int32_t userValue);  // settle, states
int Vat7ShareRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);        // L01
int Vat7YearCorrections(WigetEvent* event, WigetDefinition* control, int32_t userValue);  // O35, O36
int Vat7OnlyNotPositive(WigetEvent* event, WigetDefinition* control, int32_t userValue);  // O69
int Vat7O38Limit(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7O39Limit(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7O43Refund(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7O44Term(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7O45Term(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7O72Limit(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int Vat7RefundTerm(WigetEvent* event, WigetDefinition* control, int32_t userValue);       // K02
int Vat7CashBasis(WigetEvent* event, WigetDefinition* control, int32_t userValue);        // L02
int Vat7ZzChoice(WigetEvent* event, WigetDefinition* control, int32_t userValue);         // A07
int Vat7ZtChoice(WigetEvent* event, WigetDefinition* control, int32_t userValue);         // A08
int Vat7ZdChoice(WigetEvent* event, WigetDefinition* control, int32_t userValue);         // A14
int Vat7ZzTextRequired(WigetEvent* event, WigetDefinition* control, int32_t userValue);   // I08
int Vat7ZtTextRequired(WigetEvent* event, WigetDefinition* control, int32_t userValue);   // I13
int Vat7OrdZuChoice(WigetEvent* event, WigetDefinition* control, int32_t userValue);      // A15
int Vat7OrdZuTextRequired(WigetEvent* event, WigetDefinition* control, int32_t userValue);// I03
int Vat7PurposeChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);   // A01
int Vat7DateRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);         // DAT
int Vat7StructureChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue); // P03, P20-P24

// The code lists of the coded controls (Vat7PageControl::value).
enum : char { kVat7ListRefundTerm = 1, kVat7ListCashBasis = 2 };
// The label of the corrections option on the structure page
// (Vat7PageControl::field of a kVat7CtlLabel control).
constexpr int16_t kVat7LabelStructureCorrections = 258;
