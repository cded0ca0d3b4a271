// The PIT/O rules of the attachment editor: the totals of parts B and C,
// the donation boxes shown, the child reliefs by the child's place among
// the return's children, the number of children, the caps of the return
// checks, the limit of the Internet expenses and the hints of the
// standard maximums.  They act on the PIT/O row and its detail row in the
// record buffers, with the values the editor keeps in the context, and
// the control routines bound to the PIT/O pages' controls run them.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// The form variants of PIT/O from which the pages change.
constexpr int kPitOVariantD23 = 25;         // donation kinds in D23, seven donees
constexpr int kPitOVariantFrom2022 = 27;    // eight children, family marks, counted children
constexpr int kPitOVariantFrom2023 = 28;    // eight donees, no COVID-19 and tablet boxes
constexpr int kPitOVariantDisabled = 29;    // the disability mark A17

// The child slots of a variant (six up to 2021, eight after).
int PitOChildSlots(int variant);
// The month count and the relief of child slot 1.. of a person (0 the
// taxpayer, 1 the spouse) in the variant; null for a slot the variant has not.
const char* PitOChildMonthsField(int variant, int slot, int person);
const char* PitOChildReliefField(int slot, int person);

// The relief of `months` months of the child at the place among the
// return's children: 92.67 a month for the first two, 166.67 for the
// third, 225.00 for every further one; 0 without a place or months.
double ChildReliefRate(int place, int months);
// The same with the place of the row's slot that the context holds (a
// place of 0 takes the rate of a further child).
double ChildReliefRateByPlace(const AttachmentContext* context, int slot, int months);

// From 2022: both persons' reliefs of the row's slots from their months,
// each slot at its place among the row's slots with months for either
// person, and the number of children (the slots with months) into K02.
// The number counted.
int ComputePitOChildReliefs(AttachmentContext* context);
// From 2022: the slots in use (months or a family mark) show their PESEL,
// and their names and birth date while the PESEL is empty; the others are
// hidden.
void PitOChildEntriesState(AttachmentContext* context);

// Up to 2021: the person's months of the slot set, its relief by its
// place, and the other person's months of the slot cut so that the two
// never pass 12 (with a spouse part); then the person's child box.
void SetChildMonths(AttachmentContext* context, int slot, int months, int person);
// The number of children typed (up to 2021): the first `count` slots take
// the taxpayer's 12 months, the slots after it are emptied and hidden;
// 0 empties all six.
void SetPitOChildrenCount(AttachmentContext* context, int count);

// The person's relief total of slots 1 to 6 kept as the row's under its
// ordinal, and the person's total over the rows returned.
double PitOChildTotals(AttachmentContext* context, int person);
// The person's child box (O21, O22) from the row's reliefs and the part-C
// total after it.
void PitOChildBoxes(AttachmentContext* context, int person);

// The most a typed relief of the slot may be for the months (2018, 2019):
// the months at the slot's rate (every slot of a continuation row at the
// rate of a further child).
double ChildReliefMaximum(int slot, int months, int ordinal);
// The smaller of `value` and what the limit of the row's children (K02)
// leaves after `amount`; in the tax check also the check's amount less it.
double RemainingChildLimit(const AttachmentContext* context, double value, double amount);

// The person's deductions from income (O15, O16) and from tax (O25, O26)
// written; the tax total also keeps both persons' sum in the context.
void PitOIncomeTotal(const AttachmentContext* context, int person);
void PitOTaxTotal(AttachmentContext* context, int person);
// The person's donation boxes rebuilt from the row's donees; on the main
// row from 2022 the other rows' boxes that the context gathered added.
void PitODonationBoxes(const AttachmentContext* context, int person);

// The standard maximum hinted for the amount field in the working year,
// 0 when the field has none (the IKZE maximum is the tax year table's).
double PitOStandardMaximum(const char* field, int year);
// The most the Internet expenses may be.
double PitOInternetMaximum();

// ---- control routines --------------------------------------------------------------
int PitOIncomeTotalRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOIncomeTotalRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOOtherIncomeReliefRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOTaxTotalRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOTaxTotalRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOOtherTaxReliefRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Donee amounts: on leaving, every donee with both amounts 0 loses its
// name, country and kind from the screen; a change rebuilds the boxes.
int PitODoneeAmountRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitODoneeAmountRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// A donee's kind: warned on a PIT-28 for kind '4', kept in the kind field,
// both persons' boxes rebuilt.
int PitODonationKindRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Up to 2021: K02 above 6 refused ("Zła wartość!"), a change fills the slots.
int PitOChildrenCountRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Month counts (the control's userValue the slot): outside 0 to 12 refused
// ("Nielegalny miesiąc !"); up to 2021 SetChildMonths, after it the
// reliefs counted from the months.
int PitOChildMonthsRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOChildMonthsRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// A child's PESEL: checked as a PESEL (warned, kept); on leaving and after
// a change the child's names and birth date are asked only while it is
// empty (from 2022 the child entries' states).
int PitOChildPeselRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// A family mark changed: the child entries' states.
int PitOFamilyMarkRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// O21 or O22 typed in the return's tax check: held to the smallest of the
// limit of the return's children, their reliefs and the check's amount.
int PitOChildReliefCapRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Typed child reliefs (2018, 2019): above the slot's maximum refused ("Za
// duża kwota !"); leaving recomputes the person's child box.
int PitOChildAmountCheck(int person, WigetEvent* event, WigetDefinition* control);
int PitOChildAmountRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOChildAmountRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The child boxes typed (2018, 2019): the two together held to the limit
// of the row's children.
int PitOChildBoxRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int PitOChildBoxRoutineSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The Internet expenses: above the maximum refused.
int PitOInternetLimitRoutine(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// An amount above its standard maximum warned; the amount stays.
int PitOStandardLimitHint(WigetEvent* event, WigetDefinition* control, int32_t userValue);
