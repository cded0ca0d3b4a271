/*
 * Keeps the derived amounts and the hidden or shown controls of the PIT/O editor in step with what
 * the user types. A control routine reacts to an event code: a validate event can refuse the new
 * value, while stored and leaving events read the record buffers, write reliefs, boxes and totals
 * back, and redraw the dialog. Data flows one way, from child months to reliefs to the boxes O21
 * and O22 to the tax total, and from donee amounts to donation boxes to the income total, so a
 * step must run after those feeding it. The form variant in the attachment context picks fields
 * and rules, and the context also carries sums across the PIT/O rows.
 */
#include "modules/tax/attachments/pito/pito_rules.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/cards/identifier_controls.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

// The monthly child reliefs: the first and second child, the third, every
// further one.
constexpr double kFirstChildrenMonth = 92.67;
constexpr double kThirdChildMonth = 166.67;
constexpr double kFurtherChildMonth = 225.00;
constexpr double kInternetMaximum = 760.00;
// Equal to the six slots of the older forms, so a typed count that passes validation has a slot
// for each child.
constexpr int kMaxTypedChildren = 6;
constexpr int kOldChildSlots = 6, kChildSlots = 8;

// Rounds to two decimals, halves away from zero, so that products and sums held as doubles are
// stored as whole groszy.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// The identification of the eight child slots and their months up to 2021
// and from 2022, the taxpayer's and the spouse's, and the reliefs.
struct ChildSlot {
  // In the two-element arrays index 0 is the taxpayer and 1 the spouse. A name starting with "Y."
  // lives in the detail table, the others in the attachments table.
  const char *pesel, *first, *surname, *birth;
  const char* oldMonths[2];
  const char* months[2];
  const char* relief[2];
};
// Slots 7 and 8 have null old months because the older forms stop at six; PitOChildMonthsField
// refuses those slots before the nulls could be read.
constexpr ChildSlot kSlots[kChildSlots] = {
    {"D05", "E05", "F07", "DA3", {"K03", "K04"}, {"K03", "K04"}, {"O39", "O40"}},
    {"D08", "E06", "F08", "DA4", {"L02", "L03"}, {"Y.K06", "Y.K07"}, {"O41", "O42"}},
    {"D11", "E07", "F09", "DA5", {"L04", "L05"}, {"Y.K08", "Y.K09"}, {"O43", "O44"}},
    {"D14", "E08", "F10", "DA6", {"O57", "O58"}, {"Y.K10", "Y.K11"}, {"O45", "O46"}},
    {"D17", "E09", "F11", "DA7", {"O59", "O60"}, {"Y.K12", "Y.K13"}, {"O47", "O48"}},
    {"D20", "E13", "F18", "DA8", {"O61", "O62"}, {"Y.K14", "Y.K15"}, {"O55", "O56"}},
    {"D06", "E14", "Y.F19", "DA9", {nullptr, nullptr}, {"Y.K16", "Y.K17"}, {"Y.O81", "Y.O82"}},
    {"D07", "E15", "Y.F20", "DA0", {nullptr, nullptr}, {"Y.K18", "Y.K19"}, {"Y.O83", "Y.O84"}},
};

// The donees' amounts (taxpayer, spouse), names and countries.
struct Donee {
  const char *amount[2], *name, *country;
};
constexpr Donee kDonees[8] = {{{"O27", "O28"}, "I01", "G01"},     {{"O29", "O30"}, "I02", "G02"},
                              {{"O49", "O50"}, "I03", "G03"},     {{"O51", "O52"}, "I04", "G04"},
                              {{"O53", "O54"}, "I05", "G05"},     {{"O65", "O66"}, "I06", "G06"},
                              {{"O67", "O68"}, "I07", "G07"},     {{"Y.O85", "Y.O86"}, "I08", "G08"}};

// The donation boxes in the order the context keeps the other rows' sums.
constexpr const char* kBoxes[2][8] = {{"O01", "O35", "O37", "O63", "O73", "O69", "O70", "O03"},
                                      {"O02", "O36", "O38", "O64", "O74", "O71", "O72", "O04"}};

// The standard maximums hinted, from the working year given.
struct Hint {
  // Both fields of a pair share one maximum, and an entry is ignored for working years before
  // `from`.
  const char *taxpayer, *spouse;
  int from;
  double maximum;  // 0: the IKZE maximum of the tax year table
};
constexpr Hint kHints[] = {
    {"O05", "O06", 0, 2280.00},    {"O17", "O18", 0, 4896.18},       {"O11", "O12", 2019, 53000.00},
    {"O33", "O34", 2023, 0},       {"O75", "O76", 2023, 840.00},     {"Y.O79", "Y.O80", 2023, 250000.00},
    {"O31", "O32", 2023, 1360.00},
};

int Year() { return EnvCurrent()->workingYear; }
int Variant(const AttachmentContext* c) { return c ? c->formVariant : 0; }
// A missing context or an ordinal not yet set counts as the main row, 1.
int OrdinalOf(const AttachmentContext* c) { return c && c->pitORowOrdinal > 0 ? c->pitORowOrdinal : 1; }

// Gives the address a control is bound to, which serves here as the identity of a field on screen.
// The "Y." prefix selects the detail table and is cut off before the lookup; the result is null
// while the table in question is not bound.
const void* SourceOf(const char* name) {
  if (name[0] == 'Y' && name[1] == '.')
    return ReturnAttachmentDetailsBinding.table ? BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2) : nullptr;
  return ReturnAttachmentsBinding.table ? BoundFieldSlot(&ReturnAttachmentsBinding, name) : nullptr;
}
bool IsField(const WigetDefinition* control, const char* name) {
  return control && name && control->source == SourceOf(name);
}

// Controls are found by the data they are bound to, not by position, so callers need not know the
// page layout. Null names and unbound fields are skipped, which lets callers pass the result of
// PitOChildMonthsField unchecked.
void Hide(const AttachmentContext* c, std::initializer_list<const char*> names, bool hide = true) {
  if (!c || !c->controls) return;
  for (const char* name : names)
    if (name)
      if (const void* source = SourceOf(name)) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, source, nullptr);
}
void HideSource(const AttachmentContext* c, const void* source, bool hide) {
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, source, nullptr);
}

// Every control of the running dialog drawn again after the routines
// changed other fields.
void RedrawDialog(const AttachmentContext* c) {
  if (!c || !c->controls) return;
  // The array has no separate terminator: the last real control carries kWsEnd itself, so it is
  // marked before the flag is tested.
  for (WigetDefinition* w = c->controls;; ++w) {
    w->state |= kWsRedraw;
    if (w->state & kWsEnd) break;
  }
}

void Blank(const char* name) {
  if (DbfField* f = AttachmentField(name)) EmptyField(f);
}
// A field that cannot be found counts as empty.
bool Empty(const char* name) {
  DbfField* f = AttachmentField(name);
  return !f || FieldIsEmpty(f);
}
// Gives 0 for a slot the variant lacks, so loops over all eight slots also work on the older
// forms.
int Months(int variant, int slot, int person) {
  const char* name = PitOChildMonthsField(variant, slot, person);
  return name ? static_cast<int>(AttachmentAmount(name)) : 0;
}

// The pointer is stored, not the text, so the message must outlive the call: pass a literal or a
// static buffer. The 1 returned is what makes the validation fail.
int Refuse(WigetEvent* e, const char* message) {
  e->message = message;
  return 1;
}

}  // namespace

int PitOChildSlots(int variant) { return variant >= kPitOVariantFrom2022 ? kChildSlots : kOldChildSlots; }

// Slots count from 1 while the table counts from 0, hence the range check before the lookup. The
// variant chooses between two sets of columns: slot 2 of the taxpayer is L02 before variant 27 and
// Y.K06 from it on.
const char* PitOChildMonthsField(int variant, int slot, int person) {
  if (slot < 1 || slot > PitOChildSlots(variant) || person < 0 || person > 1) return nullptr;
  const ChildSlot& s = kSlots[slot - 1];
  return variant >= kPitOVariantFrom2022 ? s.months[person] : s.oldMonths[person];
}

const char* PitOChildReliefField(int slot, int person) {
  if (slot < 1 || slot > kChildSlots || person < 0 || person > 1) return nullptr;
  return kSlots[slot - 1].relief[person];
}

double ChildReliefRate(int place, int months) {
  if (place <= 0 || months <= 0) return 0;
  const double month = place <= 2 ? kFirstChildrenMonth : place == 3 ? kThirdChildMonth : kFurtherChildMonth;
  return Round2(months * month);
}

// Here the place comes from the context and not from the slot number, so slot 1 of a row may well
// hold the family's fourth child. An unknown place becomes 4, the highest rate.
double ChildReliefRateByPlace(const AttachmentContext* c, int slot, int months) {
  int place = c && slot >= 1 && slot <= 8 ? c->pitOLineNumbers[slot - 1] : 0;
  if (place <= 0) place = 4;
  return ChildReliefRate(place, months);
}

int ComputePitOChildReliefs(AttachmentContext* c) {
  const int variant = Variant(c);
  const int persons = c && c->spouseFlag ? 2 : 1;
  // A child's place is its place among the family's children: the slots
  // with months for either person, so that the spouse's third child of the
  // family takes the third child's rate.
  int place = 0;
  // An unused slot does not advance the place. With 12 months in slot 1, none in slot 2 and 6
  // months for the spouse in slot 4, the places are 1 and 2; slot 4 gives 6 * 92.67 = 556.02 and
  // K02 becomes 2.
  for (int slot = 1; slot <= kChildSlots; ++slot) {
    const int months[2] = {Months(variant, slot, 0), Months(variant, slot, 1)};
    // The spouse's months count only when the return has a spouse part; otherwise leftovers there
    // would shift the later children to other rates.
    const bool used = months[0] > 0 || (persons == 2 && months[1] > 0);
    if (used) ++place;
    for (int person = 0; person < persons; ++person) {
      const double relief = months[person] > 0 ? ChildReliefRate(place, months[person]) : 0;
      // Zero is written too, so a slot whose months were removed loses its old relief before the
      // boxes are summed.
      SetAttachmentAmount(PitOChildReliefField(slot, person), relief);
      HideSource(c, SourceOf(PitOChildReliefField(slot, person)), months[person] <= 0);
    }
  }
  SetAttachmentAmount("K02", place);
  return place;
}

void PitOChildEntriesState(AttachmentContext* c) {
  const int variant = Variant(c);
  for (int slot = 1; slot <= kChildSlots; ++slot) {
    const ChildSlot& s = kSlots[slot - 1];
    const int i = slot - 1;
    // A family mark alone keeps a slot visible, so the child can be identified before any months
    // are typed.
    const bool marked = c && (c->taxpayerFamilyMarks[i] == 'T' || (c->spouseFlag && c->spouseFamilyMarks[i] == 'T'));
    const bool used = marked || Months(variant, slot, 0) > 0 || (c && c->spouseFlag && Months(variant, slot, 1) > 0);
    Hide(c, {s.pesel}, !used);
    // A filled PESEL makes the names and birth date unnecessary, so they are hidden though their
    // contents stay in the record.
    Hide(c, {s.first, s.surname, s.birth}, !used || !Empty(s.pesel));
  }
}

// The context array holds the totals over the rows in entries 0 and 1, then a pair for each of the
// rows 1 to 3. Row 2 of the spouse is therefore entry 2 * 2 + 1 = 5. Without a context nothing is
// kept and 0 is returned.
double PitOChildTotals(AttachmentContext* c, int person) {
  if (!c) return 0;
  double total = 0;
  for (int slot = 1; slot <= kOldChildSlots; ++slot) total += AttachmentAmount(PitOChildReliefField(slot, person));
  int ordinal = c->pitORowOrdinal;
  // An ordinal outside 1 to 3 is kept as row 1, which holds the index within the array.
  if (ordinal < 1 || ordinal > 3) ordinal = 1;
  c->pitOTotals[2 * ordinal + person] = total;
  // Both persons' totals are added up afresh from the stored rows, so calling this again for the
  // same row replaces its share instead of adding to it.
  for (int p = 0; p < 2; ++p) {
    c->pitOTotals[p] = 0;
    for (int row = 1; row <= 3; ++row) c->pitOTotals[p] += c->pitOTotals[2 * row + p];
  }
  return c->pitOTotals[person];
}

// The row's total in the context is refreshed first, then the box is written, and the tax total
// comes last because it reads the box.
void PitOChildBoxes(AttachmentContext* c, int person) {
  PitOChildTotals(c, person);
  double sum = 0;
  for (int slot = 1; slot <= kChildSlots; ++slot) sum += AttachmentAmount(PitOChildReliefField(slot, person));
  SetAttachmentAmount(person ? "O22" : "O21", Round2(sum));
  PitOTaxTotal(c, person);
}

void SetChildMonths(AttachmentContext* c, int slot, int months, int person) {
  const int variant = Variant(c);
  const char* own = PitOChildMonthsField(variant, slot, person);
  if (!own) return;
  // The months must be in the record before the other person is adjusted, since the nested call
  // reads them back from there.
  SetAttachmentAmount(own, months);
  SetAttachmentAmount(PitOChildReliefField(slot, person), ChildReliefRateByPlace(c, slot, months));
  const int other = 1 - person;
  // The person just edited wins and the other gives way. If 8 is typed against the other's 12, the
  // nested call sets the other to 4; there 4 + 8 is no longer above 12, so the recursion ends
  // after one step.
  if (c && c->spouseFlag && months + Months(variant, slot, other) > 12)
    SetChildMonths(c, slot, 12 - months, other);
  PitOChildBoxes(c, person);
}

void SetPitOChildrenCount(AttachmentContext* c, int count) {
  const int variant = Variant(c);
  const bool spouse = c && c->spouseFlag;
  for (int slot = 1; slot <= kOldChildSlots; ++slot) {
    const ChildSlot& s = kSlots[slot - 1];
    const bool above = slot > count;
    // This also shows the names and birth date of the slots in use; the last loop hides them again
    // where a PESEL is present.
    Hide(c, {s.pesel, s.first, s.surname, s.birth, PitOChildMonthsField(variant, slot, 0), s.relief[0]}, above);
    if (spouse) Hide(c, {PitOChildMonthsField(variant, slot, 1), s.relief[1]}, above);
    if (!above) continue;
    for (const char* name : {s.pesel, s.first, s.surname, s.birth}) Blank(name);
    // Both persons are cleared even without a spouse part, because the box sums read hidden slots
    // as well and would go on counting old reliefs.
    for (int person = 0; person < 2; ++person) {
      SetAttachmentAmount(PitOChildMonthsField(variant, slot, person), 0);
      SetAttachmentAmount(s.relief[person], 0);
    }
  }
  if (count > 0)
    for (int slot = 1; slot <= count && slot <= kOldChildSlots; ++slot) SetChildMonths(c, slot, 12, 0);
  PitOChildBoxes(c, 0);
  // A count of 0 rewrites O22 even without a spouse part, after the loop above has cleared the
  // spouse's reliefs.
  if (spouse || count == 0) PitOChildBoxes(c, 1);
  if (count > 0) {
    // The names and birth dates of the slots in use are asked while their
    // PESEL is empty.
    for (int slot = 1; slot <= count && slot <= kOldChildSlots; ++slot) {
      const ChildSlot& s = kSlots[slot - 1];
      Hide(c, {s.first, s.surname, s.birth}, !Empty(s.pesel));
    }
  }
}

// On the main row the slot number itself is taken as the place. Slot 3 with 12 months may reach
// 2000.04 there, but 2700.00 on a continuation row, where the place is 4.
double ChildReliefMaximum(int slot, int months, int ordinal) {
  const int place = ordinal > 1 ? 4 : slot;
  return ChildReliefRate(place < 1 ? 4 : place, months);
}

// The result can be negative when `amount` already exceeds the limit; the box routines raise it to
// 0 before storing it.
double RemainingChildLimit(const AttachmentContext* c, double value, double amount) {
  double left = ChildReliefLimit(static_cast<int>(AttachmentAmount("K02"))) - amount;
  if (c && c->callerMode == 2) left = std::fmin(left, c->callerAmount - amount);
  return std::fmin(left, value);
}

void PitOIncomeTotal(const AttachmentContext* c, int person) {
  const bool covid = Variant(c) < kPitOVariantFrom2023;
  static constexpr const char* kOwn[2][9] = {
      {"O03", "O05", "O07", "O09", "O11", "O33", "O75", "Y.O77", "Y.O79"},
      {"O04", "O06", "O08", "O10", "O12", "O34", "O76", "Y.O78", "Y.O80"}};
  double sum = 0;
  // Stops before box 7 because O03 and O04 are already in kOwn and would be counted twice. Boxes 5
  // and 6 are left out from variant 28, so values remaining in them do not enter the deduction.
  for (int box = 0; box < 7; ++box)
    if (covid || (box != 5 && box != 6)) sum += AttachmentAmount(kBoxes[person][box]);
  for (const char* name : kOwn[person]) sum += AttachmentAmount(name);
  sum += AttachmentAmount(person ? "O14" : "O13");
  SetAttachmentAmount(person ? "O16" : "O15", Round2(sum));
}

void PitOTaxTotal(AttachmentContext* c, int person) {
  const double sum = person ? AttachmentSum({"O18", "O20", "O22", "O32", "O24"})
                            : AttachmentSum({"O17", "O19", "O21", "O31", "O23"});
  SetAttachmentAmount(person ? "O26" : "O25", Round2(sum));
  // Reads both totals back from the record, so the sum takes in the other person's total as last
  // written.
  if (c) c->pitOFirstRowBalance = AttachmentAmount("O25") + AttachmentAmount("O26");
}

void PitODonationBoxes(const AttachmentContext* c, int person) {
  const int variant = Variant(c);
  // The rebuild has to come before the addition below. That addition starts from the value in the
  // box, so running it twice without a rebuild would count the other rows twice.
  SumPitODonations(variant, person == 1);
  if (!c || variant < kPitOVariantFrom2022 || OrdinalOf(c) != 1) return;
  for (int box = 0; box < 8; ++box) {
    const char* name = kBoxes[person][box];
    // The other rows' sums stand as eight taxpayer boxes followed by eight spouse boxes, in the
    // order of kBoxes: the spouse's O04 is entry 8 * 1 + 7 = 15. Reordering kBoxes would break
    // this match.
    SetAttachmentAmount(name, Round2(AttachmentAmount(name) + c->pitOOtherRows[8 * person + box]));
  }
}

double PitOStandardMaximum(const char* field, int year) {
  if (!field) return 0;
  for (const Hint& h : kHints) {
    // Before its first year an entry gives no maximum: O31 yields 1360.00 for 2023 but 0 for 2022,
    // which callers take as no hint.
    if (year < h.from) continue;
    if (std::string_view(field) != h.taxpayer && std::string_view(field) != h.spouse) continue;
    if (h.maximum > 0) return h.maximum;
    const TaxYearFigures* figures = TaxFiguresOfYear(year);
    return figures ? figures->ikzeLimit : 0;
  }
  return 0;
}

double PitOInternetMaximum() { return kInternetMaximum; }

// ---- control routines ----------------------------------------------------------------

namespace {

int IncomeTotal(WigetEvent* e, int person) {
  // Acts once the typed value is in the record, because the total is summed from the record and
  // not from the event.
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  PitOIncomeTotal(c, person);
  RedrawDialog(c);
  return 0;
}
int TaxTotal(WigetEvent* e, int person) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  PitOTaxTotal(c, person);
  RedrawDialog(c);
  return 0;
}

// The donees whose two amounts are 0 lose their name, country and kind
// from the screen; the others show them.
void DoneeStates(AttachmentContext* c) {
  if (!c) return;
  const int donees = Variant(c) >= kPitOVariantFrom2023 ? 8 : Variant(c) >= kPitOVariantD23 ? 7 : 5;
  for (int i = 0; i < donees; ++i) {
    const Donee& d = kDonees[i];
    // One donee record serves both persons, so it stays on screen as long as either amount is
    // nonzero.
    const bool none = AttachmentAmount(d.amount[0]) == 0 && AttachmentAmount(d.amount[1]) == 0;
    Hide(c, {d.name, d.country}, none);
    HideSource(c, &c->donationKinds[i], none);
  }
}

// Leaving changes what is shown, storing changes the sums. The boxes are rebuilt before the income
// total, which adds them up.
int DoneeAmount(WigetEvent* e, int person) {
  AttachmentContext* c = CurrentAttachmentContext();
  if (e->code == kWeLeaving) {
    DoneeStates(c);
    RedrawDialog(c);
  } else if (e->code == kWeStored) {
    PitODonationBoxes(c, person);
    PitOIncomeTotal(c, person);
    RedrawDialog(c);
  }
  return 0;
}

int ChildMonths(WigetEvent* e, WigetDefinition* control, int person) {
  if (e->code == kWeValidate) {
    // A validate event carries the typed value in the event, as it is not yet stored. 0 and 12 are
    // both accepted.
    if (e->newDouble < 0 || e->newDouble > 12) return Refuse(e, "Nielegalny miesiąc !"_cp);
    return 0;
  }
  if (e->code != kWeStored || !control) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  if (Variant(c) < kPitOVariantFrom2022) {
    // The control's userValue is the child slot. The months just stored are read back and passed
    // on so that the other person's share can be cut to fit.
    SetChildMonths(c, control->userValue, static_cast<int>(AttachmentAmount(PitOChildMonthsField(Variant(c), control->userValue, person))), person);
  } else {
    ComputePitOChildReliefs(c);
    // A month of either person can move the other's children to other
    // places: both persons' boxes follow.
    if (!c || c->callerMode != 2) {
      PitOChildBoxes(c, 0);
      if (c && c->spouseFlag) PitOChildBoxes(c, 1);
    }
    PitOChildEntriesState(c);
    // Relies on K02 as just recounted above: A17 is shown for exactly one child and hidden for
    // none or several.
    if (c && Variant(c) >= kPitOVariantDisabled && c->returnKind != kReturnPit28 && OrdinalOf(c) == 1)
      Hide(c, {"A17"}, AttachmentAmount("K02") != 1);
  }
  RedrawDialog(c);
  return 0;
}

}  // namespace

int PitOIncomeTotalRoutine(WigetEvent* e, WigetDefinition*, int32_t) { return IncomeTotal(e, 0); }
int PitOIncomeTotalRoutineSpouse(WigetEvent* e, WigetDefinition*, int32_t) { return IncomeTotal(e, 1); }

// H01 belongs to the amount in O13 and disappears when that is 0. The total is left to
// IncomeTotal, which ignores the leaving event.
int PitOOtherIncomeReliefRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  AttachmentContext* c = CurrentAttachmentContext();
  if (e->code == kWeLeaving) {
    Hide(c, {"H01"}, AttachmentAmount("O13") == 0);
    RedrawDialog(c);
  }
  return IncomeTotal(e, 0);
}

int PitOTaxTotalRoutine(WigetEvent* e, WigetDefinition*, int32_t) { return TaxTotal(e, 0); }
int PitOTaxTotalRoutineSpouse(WigetEvent* e, WigetDefinition*, int32_t) { return TaxTotal(e, 1); }

// Works for O23 and H02 as the routine for O13 and H01 does, but feeds the tax total.
int PitOOtherTaxReliefRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  AttachmentContext* c = CurrentAttachmentContext();
  if (e->code == kWeLeaving) {
    Hide(c, {"H02"}, AttachmentAmount("O23") == 0);
    RedrawDialog(c);
  }
  return TaxTotal(e, 0);
}

int PitODoneeAmountRoutine(WigetEvent* e, WigetDefinition*, int32_t) { return DoneeAmount(e, 0); }
int PitODoneeAmountRoutineSpouse(WigetEvent* e, WigetDefinition*, int32_t) { return DoneeAmount(e, 1); }

int PitODonationKindRoutine(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !control || !control->source) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  if (!c) return 0;
  // A warning alone: the kind is still stored and the boxes are still rebuilt.
  if (c->returnKind == kReturnPit28 && *static_cast<const int*>(control->source) == '4')
    Uwaga("Taka darowizna nie powinna wystąpić w załączniku do PIT-28!"_cp);
  const bool d23 = Variant(c) >= kPitOVariantD23;
  if (DbfField* kinds = AttachmentField(d23 ? "D23" : "B06")) {
    // Database fields are fixed-length and not null-terminated, so the whole field is copied by
    // its length. One character stands for each donee by position, and characters past the donees
    // are written back unchanged.
    std::vector<char> text(f4ptr(kinds), f4ptr(kinds) + f4len(kinds));
    const int donees = d23 ? 8 : 6;
    for (int i = 0; i < donees && i < static_cast<int>(text.size()); ++i)
      text[static_cast<std::size_t>(i)] = static_cast<char>(c->donationKinds[i]);
    f4assign_n(kinds, text.data(), static_cast<uint32_t>(text.size()));
  }
  // A donee has one kind but an amount for each person, so a changed kind can move both amounts to
  // another box.
  for (int person = 0; person < 2; ++person) {
    PitODonationBoxes(c, person);
    PitOIncomeTotal(c, person);
  }
  RedrawDialog(c);
  return 0;
}

int PitOChildrenCountRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    if (e->newDouble > kMaxTypedChildren) return Refuse(e, "Zła wartość!"_cp);
    return 0;
  }
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  SetPitOChildrenCount(c, static_cast<int>(AttachmentAmount("K02")));
  RedrawDialog(c);
  return 0;
}

int PitOChildMonthsRoutine(WigetEvent* e, WigetDefinition* control, int32_t) { return ChildMonths(e, control, 0); }
int PitOChildMonthsRoutineSpouse(WigetEvent* e, WigetDefinition* control, int32_t) {
  return ChildMonths(e, control, 1);
}

int PitOChildPeselRoutine(WigetEvent* e, WigetDefinition* control, int32_t userValue) {
  if (e->code == kWeValidate) return PeselFieldCallback(e, control, userValue);
  if ((e->code != kWeLeaving && e->code != kWeStored) || !control) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  if (Variant(c) >= kPitOVariantFrom2022) {
    PitOChildEntriesState(c);
  } else {
    // The older forms look up the slot by comparing the control's bound field with each PESEL
    // field, and touch that child's controls alone.
    for (const ChildSlot& s : kSlots)
      if (IsField(control, s.pesel)) Hide(c, {s.first, s.surname, s.birth}, !Empty(s.pesel));
  }
  RedrawDialog(c);
  return 0;
}

int PitOFamilyMarkRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  PitOChildEntriesState(c);
  RedrawDialog(c);
  return 0;
}

int PitOChildReliefCapRoutine(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !control) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  if (!c) return 0;
  const int person = IsField(control, "O22") ? 1 : 0;
  // Both calls are needed: each one refreshes a single person's share of this row, and the cap
  // uses the sum of both.
  PitOChildTotals(c, 0);
  PitOChildTotals(c, 1);
  const int ordinal = OrdinalOf(c);
  // On a continuation row K02 covers that row's children, so the children of earlier rows are
  // added before the limit is looked up.
  const int children = static_cast<int>(AttachmentAmount("K02")) + (ordinal > 1 ? c->earlierChildren : 0);
  double cap = ChildReliefLimit(children);
  cap = std::fmin(cap, c->pitOTotals[0] + c->pitOTotals[1]);
  cap = std::fmin(cap, c->callerAmount);
  if (cap < 0) cap = 0;
  const char* box = person ? "O22" : "O21";
  if (AttachmentAmount(box) > cap) SetAttachmentAmount(box, Round2(cap));
  PitOTaxTotal(c, person);
  RedrawDialog(c);
  return 0;
}

int PitOChildAmountCheck(int person, WigetEvent* e, WigetDefinition* control) {
  AttachmentContext* c = CurrentAttachmentContext();
  if (!control) return 0;
  const int slot = control->userValue;
  if (e->code == kWeValidate) {
    const int months = Months(Variant(c), slot, person);
    // The 0.004 is less than half a grosz: it absorbs binary rounding, so 1112.04 passes against a
    // maximum of 1112.04 while 1112.05 is refused.
    if (e->newDouble > ChildReliefMaximum(slot, months, OrdinalOf(c)) + 0.004) return Refuse(e, "Za duża kwota !"_cp);
    return 0;
  }
  if (e->code == kWeLeaving) {
    PitOChildBoxes(c, person);
    RedrawDialog(c);
  }
  return 0;
}
int PitOChildAmountRoutine(WigetEvent* e, WigetDefinition* control, int32_t) {
  return PitOChildAmountCheck(0, e, control);
}
int PitOChildAmountRoutineSpouse(WigetEvent* e, WigetDefinition* control, int32_t) {
  return PitOChildAmountCheck(1, e, control);
}

int PitOChildBoxRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  // The limit is compared with the taxpayer's reliefs over all rows; a box at or below the cap
  // keeps the typed amount.
  const double cap = RemainingChildLimit(c, PitOChildTotals(c, 0), 0);
  if (AttachmentAmount("O21") > cap) SetAttachmentAmount("O21", Round2(std::fmax(cap, 0)));
  PitOTaxTotal(c, 0);
  RedrawDialog(c);
  return 0;
}

// The spouse's box is settled first and the taxpayer's gets the rest. With a limit of 2000 and
// enough reliefs, O22 at 1500 leaves 500, so an O21 of 900 is cut to 500.
int PitOChildBoxRoutineSpouse(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  AttachmentContext* c = CurrentAttachmentContext();
  const double own = RemainingChildLimit(c, PitOChildTotals(c, 1), 0);
  if (AttachmentAmount("O22") > own) SetAttachmentAmount("O22", Round2(std::fmax(own, 0)));
  // The two boxes together never pass the limit of the row's children.
  const double left = RemainingChildLimit(c, PitOChildTotals(c, 0), AttachmentAmount("O22"));
  if (AttachmentAmount("O21") > left) SetAttachmentAmount("O21", Round2(std::fmax(left, 0)));
  // Either box may have been cut, so both tax totals are written again.
  PitOTaxTotal(c, 0);
  PitOTaxTotal(c, 1);
  RedrawDialog(c);
  return 0;
}

int PitOInternetLimitRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || e->newDouble <= kInternetMaximum + 0.004) return 0;
  // Static because the event keeps the pointer after this routine has returned.
  static char message[96];
  std::snprintf(message, sizeof message, "Maksymalna kwota odliczenia wynosi %0.2f", kInternetMaximum);
  return Refuse(e, message);
}

int PitOStandardLimitHint(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored || !control) return 0;
  for (const Hint& h : kHints) {
    if (!IsField(control, h.taxpayer) && !IsField(control, h.spouse)) continue;
    // The taxpayer's field name serves for the spouse too, as the pair shares its maximum; the
    // amount itself is read from the field actually edited.
    const double maximum = PitOStandardMaximum(h.taxpayer, Year());
    const double value = AttachmentAmount(IsField(control, h.taxpayer) ? h.taxpayer : h.spouse);
    if (maximum > 0 && value > maximum + 0.004) {
      char message[96];
      std::snprintf(message, sizeof message, "Standardowa maksymalna kwota odliczenia wynosi %0.2f", maximum);
      Uwaga(message);
    }
    // A field stands in one entry of the table, so the search ends at the first match whether or
    // not a warning was shown.
    break;
  }
  return 0;
}
