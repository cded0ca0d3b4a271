/*
 * Builds the pages of PIT/ZG, PIT/M and PIT/D and recomputes their amounts while the user edits.
 * The page functions place record fields from small tables and attach a rule to the inputs; where
 * one rule serves several groups, the control's userValue tells it which one it has. A rule
 * answers a validated, stored or left field, reads and writes the related amounts by field name
 * and then redraws the pages. Each page function sets the context first, since the PIT/D split
 * later reads the return's kind from it.
 */
#include "modules/tax/attachments/pages/income_pages.h"

#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/field_routines.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgAmountTooHigh = 313,  // "Za duża kwota !"
  kMsgMaximumDeduction = 142,  // "Maksymalna kwota odliczenia wynosi %0.2f"
  kMsgDeductionsLimit = 144,  // "Maksymalna kwota odliczeń ..."
};

// The savings in a housing account deductible on PIT/D at most.
constexpr double kPitDSavingsLimit = 11340.00;

// ---- PIT/ZG ------------------------------------------------------------------------

// The two groups that exclude each other; up to 2022 with the rent row.
const char* const kZGUst8[] = {"O01", "O04", "O05", "O08", "O11", "O14", "O17"};
const char* const kZGUst9[] = {"O02", "O03", "O06", "O07", "O09", "O10", "O12", "O13", "O15", "O16", "O18", "O19"};
// O11 to O13 are missing here and in the next list, matching the table kZGRows2023, which does not
// place them.
const char* const kZGUst8From2023[] = {"O01", "O04", "O05", "O08", "O14", "O17"};
const char* const kZGUst9From2023[] = {"O02", "O03", "O06", "O07", "O09", "O10", "O15", "O16", "O18", "O19"};
// Taking the array by reference keeps its length in the type; the rule needs it because the lists
// differ in length and carry no end mark.
template <std::size_t N>
constexpr int Count(const char* const (&)[N]) {
  return static_cast<int>(N);
}

// Shared by both PIT/ZG layouts. Only the country F02 is an input here, with its own routine; the
// rest is shown.
void PitZGHead() {
  PlaceAttachmentFields({{1, 17, "F01", kFieldShown},
                         {1, 56, "E01", kFieldShown},
                         {2, 17, "DA1", kFieldShown},
                         {2, 56, "D01", kFieldShown},
                         {3, 42, "F02", kFieldRequired, CountryFieldRoutine},
                         {3, 76, "B01", kFieldShown, nullptr, 3}});
}

// The income table of PIT-36: per source row the fields of columns 27
// (revenue, ust. 8), 40, 53 and 66; null where the row has no box.
struct ZGRow {
  int row;
  const char* columns[4];
};
// The argument rule is the userValue of the ust. 8 group, 0 or 2, and the two right-hand columns
// add 1. In the 2023 table O06 stands in column 27 + 13 * 2 = 53 and gets 2 + 1 = 3, which
// PitZGGroupRule reads as ust. 9 from 2023.
void PlaceZGTable(const ZGRow* rows, int count, int rule) {
  for (int i = 0; i < count; ++i)
    for (int column = 0; column < 4; ++column) {
      const char* field = rows[i].columns[column];
      if (!field) continue;
      const int group = column < 2 ? 0 : 1;
      PlaceAttachmentField({rows[i].row, 27 + 13 * column, field, kFieldAmount, PitZGGroupRule, 0, rule + group});
    }
}
const ZGRow kZGRows[] = {{10, {nullptr, "O01", "O02", "O03"}}, {12, {"O04", "O05", "O06", "O07"}},
                         {14, {nullptr, "O08", "O09", "O10"}}, {16, {nullptr, "O11", "O12", "O13"}},
                         {18, {nullptr, "O14", "O15", "O16"}}, {20, {nullptr, "O17", "O18", "O19"}}};
const ZGRow kZGRows2023[] = {{10, {nullptr, "O01", "O02", "O03"}}, {12, {"O04", "O05", "O06", "O07"}},
                             {14, {nullptr, "O08", "O09", "O10"}}, {16, {nullptr, "O14", "O15", "O16"}},
                             {18, {nullptr, "O17", "O18", "O19"}}};

// One total for each of the columns 40, 53 and 66. The revenue O04 in column 27 enters none of
// them. It must run after the excluded group has been zeroed, or the totals would still hold the
// dropped amounts.
void PitZGTotals2023() {
  SetAttachmentAmount("O20", AttachmentSum({"O01", "O05", "O08", "O14", "O17"}));
  SetAttachmentAmount("O21", AttachmentSum({"O02", "O06", "O09", "O15", "O18"}));
  SetAttachmentAmount("O22", AttachmentSum({"O03", "O07", "O10", "O16", "O19"}));
}

// ---- PIT/M -------------------------------------------------------------------------

// One income line: revenue, costs, income, loss, advance (null: none).
struct MLine {
  int row;
  const char* fields[5];
};
// In the placing functions kMOther means a width of 10 and advances with the ordinary amount
// kinds. The other two pass a width of 0 and use the whole-number kinds for the advance.
enum MLayout { kMOther, kM2022, kM2023 };

// Waits for kWeStored because the sums read the record's fields, which hold the new amount only
// once it has been stored.
int PitMSumsRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  ComputePitMSums();
  RedrawAttachmentPages(c);
  return 0;
}

// Income and loss, at indexes 2 and 3, are calculated, so they are shown and get no rule. The
// remaining fields are inputs and each of them restarts the whole calculation when stored.
void PlaceMLine(const MLine& line, const int* columns, MLayout layout) {
  const int width = layout == kMOther ? 10 : 0;
  for (int i = 0; i < 5; ++i) {
    if (!line.fields[i]) continue;
    AttachmentControlKind kind = i == 2 || i == 3 ? kFieldShown : kFieldAmount;
    if (i == 4 && layout != kMOther) kind = kFieldWhole;
    PlaceAttachmentField({line.row, columns[i], line.fields[i], kind, kind == kFieldShown ? nullptr : PitMSumsRule,
                          width});
  }
}
// A total line: revenue, costs, income and advance, all shown.
void PlaceMTotal(int row, const char* const (&fields)[4], const int* columns, MLayout layout) {
  const int width = layout == kMOther ? 10 : 0;
  // A total line has no loss, so column 3 is skipped and the fourth field stands under the
  // advances.
  const int at[4] = {columns[0], columns[1], columns[2], columns[4]};
  for (int i = 0; i < 4; ++i)
    if (fields[i])
      PlaceAttachmentField({row, at[i], fields[i], i == 3 && layout != kMOther ? kFieldShownWhole : kFieldShown,
                            nullptr, width});
}

// Only the part of the difference with the matching sign goes to each field: revenue 1000 and
// costs 800 give a gain of 200 and a loss of 0.
void SplitGainLoss(const char* a, const char* b, const char* gain, const char* loss) {
  const double d = AttachmentAmount(a) - AttachmentAmount(b);
  SetAttachmentAmount(gain, PositivePart(d));
  SetAttachmentAmount(loss, NegativePart(d));
}

// ---- PIT/D -------------------------------------------------------------------------

// The three split groups: total, PIT-28 part, PIT-36/37 part, taxpayer's
// and spouse's shares of the PIT-28 part, then of the PIT-36/37 part.
const char* const kDGroups[3][7] = {{"O01", "O02", "O03", "O04", "O05", "O06", "O07"},
                                    {"O10", "O11", "O12", "O13", "O14", "O15", "O16"},
                                    {"O19", "O20", "O21", "O22", "O23", "O24", "O25"}};
// The values index the columns of kDGroups and are also packed into the controls' userValue. The
// total has to stay first and kDSpouse36 last, because SplitPitDTotal clears everything from
// kDPart28 to kDSpouse36.
enum DRole { kDTotal, kDPart28, kDPart36, kDTaxpayer28, kDSpouse28, kDTaxpayer36, kDSpouse36 };

double DAmount(int group, int role) { return AttachmentAmount(kDGroups[group][role]); }
void SetD(int group, int role, double value) { SetAttachmentAmount(kDGroups[group][role], value); }

// A new total zeroes the group's other fields and goes whole into the part
// of the return's kind.
void SplitPitDTotal(int group) {
  // Clearing comes first so that shares worked out from the old total do not survive. For a return
  // of none of the kinds tested below, or without a context, both parts then stay 0.
  for (int role = kDPart28; role <= kDSpouse36; ++role) SetD(group, role, 0);
  const AttachmentContext* c = AttachmentPagesContext();
  const char kind = c ? c->returnKind : 0;
  if (kind == kReturnPit28) SetD(group, kDPart28, DAmount(group, kDTotal));
  if (kind == kReturnPit36 || kind == kReturnPit37 || kind == kReturnPit36S) SetD(group, kDPart36, DAmount(group, kDTotal));
}

// The userValue packs group and role as group * 8 + role: kDTaxpayer36 of group 2 gives 2 * 8 + 5
// = 21, which PitDSplitRule takes apart again. The totals of groups 1 and 2 are only shown, since
// PitDSumRule adds them up from their components.
AttachmentPageField DField(int row, int col, int group, int role) {
  return {row, col, kDGroups[group][role], role == kDTotal && group > 0 ? kFieldShown : kFieldAmount, PitDSplitRule, 0,
          group * 8 + role};
}

// Here userValue is the plain group number, not the packed form of DField. The total must be
// written before the split, which reads it back from the record. On PIT-37, O08 of 500 and O09 of
// 200 make O10 700, then O12 700 and O11 0. Any earlier manual division of that group is lost.
int PitDSumRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int group = c ? c->userValue : 0;
  if (e->code != kWeStored) return 0;
  if (group == 1) SetAttachmentAmount("O10", AttachmentSum({"O08", "O09"}));
  if (group == 2) SetAttachmentAmount("O19", AttachmentSum({"O17", "O18"}));
  SplitPitDTotal(group);
  RedrawAttachmentPages(c);
  return 0;
}

// Only validation is special: 11340.00 passes, 11340.01 is refused with a message naming the
// limit. Every other event goes on to PitDSumRule, so an accepted amount still updates O19 and its
// split.
int PitDSavingsRule(WigetEvent* e, WigetDefinition* c, int32_t window) {
  if (e->code == kWeValidate && e->newDouble > kPitDSavingsLimit) {
    e->message = PrintfQStr(MSGID(kMsgMaximumDeduction), kPitDSavingsLimit);
    return 1;
  }
  return PitDSumRule(e, c, window);
}

}  // namespace

// ---- PIT/ZG ------------------------------------------------------------------------

void DefinePitZGPages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<885>);
  PitZGHead();
  // The base value 0 makes the rule use the lists that include O11 to O13.
  PlaceZGTable(kZGRows, static_cast<int>(sizeof kZGRows / sizeof kZGRows[0]), 0);
  PlaceAttachmentFields({{24, 53, "O23", kFieldAmount}, {25, 53, "O24", kFieldAmount}});
}

void DefinePitZGPages2023(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  const char kind = context ? context->returnKind : 0;
  StartAttachmentPage(0, kind == kReturnPit36 ? TaxResource<2051> : TaxResource<2153>);
  PitZGHead();
  // The table and its exclusion rule exist only for PIT-36. PIT-36L gets two fields, and any other
  // kind, as well as a null context, falls to the last branch with O25 to O28.
  if (kind == kReturnPit36) {
    // The base value 2 makes the rule choose the 2023 lists and refresh O20 to O22, which only
    // this layout shows.
    PlaceZGTable(kZGRows2023, static_cast<int>(sizeof kZGRows2023 / sizeof kZGRows2023[0]), 2);
    PlaceAttachmentFields({{20, 40, "O20", kFieldShown}, {20, 53, "O21", kFieldShown}, {20, 66, "O22", kFieldShown}});
  } else if (kind == kReturnPit36L) {
    PlaceAttachmentFields({{8, 34, "O23", kFieldAmount}, {9, 34, "O24", kFieldAmount}});
  } else {
    PlaceAttachmentFields({{15, 34, "O25", kFieldAmount},
                           {16, 34, "O26", kFieldAmount},
                           {19, 34, "O27", kFieldAmount},
                           {20, 34, "O28", kFieldAmount}});
  }
}

// Decodes userValue as two choices: 2 and above means the 2023 lists, an even number means the
// ust. 8 group. So 0 is O01 and its companions of the older layout, and 3 the ust. 9 group from
// 2023. A null control counts as 0.
int PitZGGroupRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t userValue = c ? c->userValue : 0;
  if (e->code != kWeLeaving) return 0;
  const bool from2023 = userValue >= 2;
  const bool ust8 = userValue % 2 == 0;
  const char* const* mine = from2023 ? (ust8 ? kZGUst8From2023 : kZGUst9From2023) : (ust8 ? kZGUst8 : kZGUst9);
  const char* const* other = from2023 ? (ust8 ? kZGUst9From2023 : kZGUst8From2023) : (ust8 ? kZGUst9 : kZGUst8);
  const int mineCount = from2023 ? (ust8 ? Count(kZGUst8From2023) : Count(kZGUst9From2023))
                                 : (ust8 ? Count(kZGUst8) : Count(kZGUst9));
  const int otherCount = from2023 ? (ust8 ? Count(kZGUst9From2023) : Count(kZGUst8From2023))
                                  : (ust8 ? Count(kZGUst9) : Count(kZGUst8));
  const bool filled = AnyAttachmentFieldAbove0(mine, mineCount);
  // The other group is erased only if this one holds an amount, so stepping through an empty group
  // costs nothing. With O01 at 100, leaving it zeroes and hides O02, O03 and the rest of ust. 9.
  // Once no amount of ust. 8 is above 0, leaving one of its fields lifts the hiding, but the
  // erased amounts do not come back.
  if (filled) ZeroAttachmentFields(other, otherCount);
  HideAttachmentFields(other, otherCount, filled);
  if (from2023) PitZGTotals2023();
  RedrawAttachmentPages(c);
  return 0;
}

// ---- PIT/M -------------------------------------------------------------------------

namespace {

// The B.1 lines: the pension's income, each line's income or loss, the
// totals.
void ComputePitMFirstPart() {
  // This line has no costs, so its income is the revenue itself.
  SetAttachmentAmount("O02", AttachmentAmount("O01"));
  SplitGainLoss("O04", "O05", "O06", "O07");
  SplitGainLoss("O09", "O10", "O11", "O12");
  SplitGainLoss("O14", "O15", "O16", "O17");
  SetAttachmentAmount("O19", AttachmentSum({"O01", "O04", "O09", "O14"}));
  SetAttachmentAmount("O20", AttachmentSum({"O05", "O10", "O15"}));
  // Adds up the incomes alone, so a loss on one line does not lower the total. The lines must be
  // split before this, or the sum would use old incomes.
  SetAttachmentAmount("O21", AttachmentSum({"O02", "O06", "O11", "O16"}));
  SetAttachmentAmount("O22", AttachmentSum({"O03", "O08", "O13", "O18"}));
}

}  // namespace

// Works in three steps that depend on each other: the first part fills O21 and O22, the second
// page's lines give O45 and O46, and the closing lines add half of the latter to the former. With
// O21 at 1000 and O45 at 501, O47 becomes 250.50 and O23 1250.50.
void ComputePitMSums() {
  ComputePitMFirstPart();
  SetAttachmentAmount("O26", AttachmentAmount("O25"));
  SplitGainLoss("O28", "O29", "O30", "O31");
  SplitGainLoss("O33", "O34", "O35", "O36");
  SplitGainLoss("O38", "O39", "O40", "O41");
  SetAttachmentAmount("O43", AttachmentSum({"O25", "O28", "O33", "O38"}));
  SetAttachmentAmount("O44", AttachmentSum({"O29", "O34", "O39"}));
  SetAttachmentAmount("O45", AttachmentSum({"O26", "O30", "O35", "O40"}));
  SetAttachmentAmount("O46", AttachmentSum({"O27", "O32", "O37", "O42"}));
  SetAttachmentAmount("O47", ROUND(AttachmentAmount("O45") * 0.5, 2));
  // The halved advance is rounded to a whole number, unlike the halved income above, which keeps
  // two decimals. O22 is added to it unhalved.
  SetAttachmentAmount("O48", ROUND(AttachmentAmount("O46") * 0.5, 0));
  SetAttachmentAmount("O23", AttachmentAmount("O21") + AttachmentAmount("O47"));
  SetAttachmentAmount("O24", AttachmentAmount("O22") + AttachmentAmount("O48"));
}

namespace {

// Positions of revenue, costs, income, loss and advance, in the order of MLine's fields. The
// second set belongs to the kMOther layouts with their wider spacing on the right.
const int kMColumns[5] = {5, 21, 36, 51, 66};
const int kMColumnsOther[5] = {5, 21, 37, 53, 69};

void PlaceMLines(std::initializer_list<MLine> lines, const int* columns, MLayout layout) {
  for (const MLine& line : lines) PlaceMLine(line, columns, layout);
}

}  // namespace

void DefinePitMPages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  const MLayout m = kMOther;
  StartAttachmentPage(0, TaxResource<253>);
  PlaceAttachmentFields({{2, 14, "D01", kFieldNipPesel}, {3, 20, "DA1", kFieldDate},
                         {2, 46, "F01", kFieldText}, {3, 46, "E01", kFieldText}});
  // The pensions line: revenue, income (at the income's column), advance.
  PlaceMLine({10, {"O01", nullptr, "O02", nullptr, "O03"}}, kMColumnsOther, m);
  PlaceMLines({{13, {"O04", "O05", "O06", "O07", "O08"}},
               {16, {"O09", "O10", "O11", "O12", "O13"}},
               {19, {"O14", "O15", "O16", "O17", "O18"}}},
              kMColumnsOther, m);
  PlaceMTotal(22, {"O19", "O20", "O21", "O22"}, kMColumnsOther, m);
  StartAttachmentPage(1, TaxResource<254>);
  // The second page repeats the structure of the first with the fields O25 to O46; ComputePitMSums
  // later halves its income and advance totals.
  PlaceMLine({6, {"O25", nullptr, "O26", nullptr, "O27"}}, kMColumnsOther, m);
  PlaceMLines({{9, {"O28", "O29", "O30", "O31", "O32"}},
               {12, {"O33", "O34", "O35", "O36", "O37"}},
               {15, {"O38", "O39", "O40", "O41", "O42"}}},
              kMColumnsOther, m);
  PlaceMTotal(18, {"O43", "O44", "O45", "O46"}, kMColumnsOther, m);
  PlaceAttachmentFields({{19, 37, "O47", kFieldShown, nullptr, 10},
                         {19, 69, "O48", kFieldShown, nullptr, 10},
                         {22, 21, "O23", kFieldShown, nullptr, 10},
                         {22, 69, "O24", kFieldAnySign, nullptr, 10}});
}

// Up to 2014: the totals as from 2015, and the child's income and advance
// the totals halved when the income belongs to both parents (A01 '1').
void ComputePitMSums2014() {
  ComputePitMFirstPart();
  DbfField* parents = AttachmentField("A01");
  // f4ptr points into the field's raw text, so only the first character is compared. A missing
  // field or any other code divides by 1, leaving the totals whole. With '1' in A01 and O21 at
  // 1001, O23 becomes 500.50.
  const double divisor = parents && f4ptr(parents)[0] == '1' ? 2 : 1;
  SetAttachmentAmount("O23", ROUND(AttachmentAmount("O21") / divisor, 2));
  SetAttachmentAmount("O24", ROUND(AttachmentAmount("O22") / divisor, 2));
}

namespace {

// Not interchangeable with PitMSumsRule: in this layout O23 and O24 come from the first part
// alone, while the other calculation would overwrite them with sums that include O47 and O48.
int PitMSums2014Rule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  ComputePitMSums2014();
  RedrawAttachmentPages(c);
  return 0;
}

// The character beside each text is the code kept in A01, and '1' is the one ComputePitMSums2014
// tests. The null entry ends the list. Only the second text has a letter outside ASCII and needs
// the _cp conversion.
const CodeListEntry kPitMParents[] = {
    {"1. obojgu rodzicom          ", '1'}, {"2. tylko jednemu z rodziców"_cp, '2'}, {nullptr, 0}};

}  // namespace

void DefinePitMPages2014(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<2412>);
  PlaceAttachmentFields({{2, 18, "D01", kFieldNipPesel}, {3, 22, "DA1", kFieldDate},
                         {2, 50, "F01", kFieldText}, {3, 50, "E01", kFieldText}});
  const MLine lines[] = {{7, {"O01", nullptr, "O02", nullptr, "O03"}},
                         {9, {"O04", "O05", "O06", "O07", "O08"}},
                         {11, {"O09", "O10", "O11", "O12", "O13"}},
                         {13, {"O14", "O15", "O16", "O17", "O18"}}};
  // Places the fields itself instead of calling PlaceMLine, which would attach PitMSumsRule and
  // with it the later years' calculation.
  for (const MLine& line : lines)
    for (int i = 0; i < 5; ++i) {
      if (!line.fields[i]) continue;
      const bool shown = i == 2 || i == 3;
      PlaceAttachmentField({line.row, kMColumnsOther[i], line.fields[i], shown ? kFieldShown : kFieldAmount,
                            shown ? nullptr : PitMSums2014Rule, 10});
    }
  PlaceMTotal(15, {"O19", "O20", "O21", "O22"}, kMColumnsOther, kMOther);
  // The choice of parents gets the rule as well, so that changing it recalculates the halves at
  // once and not only after the next amount.
  if (WigetDefinition* parents = DefineWigetEx(17, 27, AttachmentFieldSlot("A01"),
                                               reinterpret_cast<intptr_t>(kPitMParents), kWigetCodeField))
    parents->routine = PitMSums2014Rule;
  PlaceAttachmentFields({{19, 37, "O23", kFieldShown, nullptr, 10}, {19, 69, "O24", kFieldShown, nullptr, 10}});
}

void DefinePitMPages2022(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  const MLayout m = kM2022;
  StartAttachmentPage(0, TaxResource<1099>);
  PlaceAttachmentFields({{3, 20, "D01", kFieldNipPesel}, {4, 20, "DA1", kFieldLongDate},
                         {3, 51, "F01", kFieldText}, {4, 51, "E01", kFieldText}});
  // The null leaves out the advance box of the first line; O08 is likewise not placed on this
  // page.
  PlaceMLines({{11, {"O04", "O05", "O06", "O07", nullptr}},
               {14, {"O09", "O10", "O11", "O12", "O13"}},
               {17, {"O14", "O15", "O16", "O17", "O18"}}},
              kMColumns, m);
  PlaceMTotal(20, {"O19", "O20", "O21", "O22"}, kMColumns, m);
  StartAttachmentPage(1, TaxResource<1100>);
  PlaceMLines({{8, {"O28", "O29", "O30", "O31", nullptr}},
               {11, {"O33", "O34", "O35", "O36", "O37"}},
               {14, {"O38", "O39", "O40", "O41", "O42"}}},
              kMColumns, m);
  PlaceMTotal(17, {"O43", "O44", "O45", "O46"}, kMColumns, m);
  PlaceAttachmentFields({{18, 36, "O47", kFieldShown},
                         {18, 66, "O48", kFieldShownWhole},
                         {21, 21, "O23", kFieldShown},
                         {21, 66, "O24", kFieldShownWhole}});
}

void DefinePitMPages2023(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  const MLayout m = kM2023;
  StartAttachmentPage(0, TaxResource<2034>);
  PlaceAttachmentFields({{3, 20, "D01", kFieldNipPesel}, {4, 20, "F01", kFieldText},
                         {5, 20, "E01", kFieldText}, {6, 20, "DA1", kFieldDate}});
  // The pages of this layout hold two income lines each. ComputePitMSums is shared with the other
  // layouts, so it also reads fields that have no box here, such as O04 and O28.
  PlaceMLines({{17, {"O09", "O10", "O11", "O12", "O13"}}, {20, {"O14", "O15", "O16", "O17", "O18"}}}, kMColumns, m);
  PlaceMTotal(23, {"O19", "O20", "O21", "O22"}, kMColumns, m);
  StartAttachmentPage(1, TaxResource<2035>);
  PlaceMLines({{12, {"O33", "O34", "O35", "O36", "O37"}}, {15, {"O38", "O39", "O40", "O41", "O42"}}}, kMColumns, m);
  PlaceMTotal(18, {"O43", "O44", "O45", "O46"}, kMColumns, m);
  PlaceAttachmentFields({{19, 36, "O47", kFieldShown},
                         {19, 66, "O48", kFieldShownWhole},
                         {22, 21, "O23", kFieldShown},
                         {22, 66, "O24", kFieldShownWhole}});
}

// ---- PIT/D -------------------------------------------------------------------------

void DefinePitDPages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<241>);
  PlaceAttachmentFields({{2, 26, "D01", kFieldNipPesel}, {3, 26, "D02", kFieldNipPesel},
                         {8, 20, "F01", kFieldText},     {9, 20, "E01", kFieldText},
                         {10, 20, "DA1", kFieldDate},    {14, 20, "F07", kFieldText},
                         {15, 20, "E04", kFieldText},    {16, 20, "DA2", kFieldDate}});
  StartAttachmentPage(1, TaxResource<242>);
  // Group 0 is the only one whose total, O01, is typed in. O08 and O09 below carry group 1 in
  // userValue; their sum and its division appear on the next page.
  PlaceAttachmentFields({DField(7, 67, 0, kDTotal), DField(8, 67, 0, kDPart28), DField(9, 67, 0, kDPart36),
                         DField(14, 50, 0, kDTaxpayer28), DField(14, 67, 0, kDSpouse28),
                         DField(15, 50, 0, kDTaxpayer36), DField(15, 67, 0, kDSpouse36),
                         {18, 67, "O08", kFieldAmount, PitDSumRule, 0, 1},
                         {19, 14, "H01", kFieldText},
                         {21, 67, "O09", kFieldAmount, PitDSumRule, 0, 1}});
  // In this mode the page also shows the caller's amount, read-only. The control is given the
  // address of callerAmount inside the context, so the context must live as long as the pages do.
  if (context && context->callerMode == 1) {
    PlaceAttachmentLabel(24, 1, MSGID(kMsgDeductionsLimit));
    if (WigetDefinition* c = DefineWigetEx(24, context->spouseFlag ? 58 : 50, &context->callerAmount, 0,
                                           kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2)))
      c->userValue = 0;
  }
  StartAttachmentPage(2, TaxResource<243>);
  PlaceAttachmentFields({DField(5, 67, 1, kDTotal), DField(6, 67, 1, kDPart28), DField(7, 67, 1, kDPart36),
                         DField(15, 50, 1, kDTaxpayer28), DField(15, 67, 1, kDSpouse28),
                         DField(16, 50, 1, kDTaxpayer36), DField(16, 67, 1, kDSpouse36)});
  StartAttachmentPage(3, TaxResource<244>);
  // O17 alone goes through the savings limit. O18 uses the plain sum rule, yet both end in the
  // same total O19.
  PlaceAttachmentFields({{7, 67, "O17", kFieldAmount, PitDSavingsRule, 0, 2},
                         {11, 67, "O18", kFieldAmount, PitDSumRule, 0, 2},
                         DField(15, 67, 2, kDTotal), DField(16, 67, 2, kDPart28), DField(17, 67, 2, kDPart36),
                         DField(22, 50, 2, kDTaxpayer28), DField(22, 67, 2, kDSpouse28),
                         DField(23, 50, 2, kDTaxpayer36), DField(23, 67, 2, kDSpouse36)});
}

// Keeps a group's fields adding up: the two parts to the total, and the taxpayer's and spouse's
// shares to their part. A userValue of 21 is group 2, role 5, so the taxpayer's share of the
// PIT-36/37 part. Values outside the three groups, or the unused remainder 7, are ignored, which
// also keeps the table lookups in range.
int PitDSplitRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t userValue = c ? c->userValue : 0;
  const int group = userValue / 8, role = userValue % 8;
  if (group < 0 || group > 2 || role > kDSpouse36) return 0;
  // The field each role may not exceed.
  static constexpr int kCap[7] = {-1, kDTotal, kDTotal, kDPart28, kDPart28, kDPart36, kDPart36};
  // At this point the new amount is taken from newDouble and the cap from the record. With O01 at
  // 1000, entering 1200 in O02 is refused, while exactly 1000 passes. The total has the cap -1 and
  // is not limited here.
  if (e->code == kWeValidate) {
    if (kCap[role] < 0 || e->newDouble <= DAmount(group, kCap[role])) return 0;
    e->message = MSGID(kMsgAmountTooHigh);
    return 1;
  }
  if (e->code != kWeStored) return 0;
  const double value = DAmount(group, role);
  switch (role) {
    case kDTotal: SplitPitDTotal(group); break;
    // The parts are complements: with a total of 1000, storing 300 here makes the other part 700.
    // Validation has already held the value to the total, so the difference does not fall below 0.
    case kDPart28: SetD(group, kDPart36, DAmount(group, kDTotal) - value); break;
    case kDPart36: SetD(group, kDPart28, DAmount(group, kDTotal) - value); break;
    case kDTaxpayer28:
      // A taxpayer's share of 0 leaves the spouse's share as it is, so passing through with
      // nothing entered does not give the spouse the whole part.
      if (value > 0) SetD(group, kDSpouse28, DAmount(group, kDPart28) - value);
      break;
    case kDTaxpayer36:
      if (value > 0) SetD(group, kDSpouse36, DAmount(group, kDPart36) - value);
      break;
    case kDSpouse28:
      // Unlike the taxpayer's share, a 0 counts here if the taxpayer already has an amount. With a
      // part of 600 divided into 400 and 200, clearing the spouse's 200 raises the taxpayer's
      // share to 600. If both are 0, nothing is written.
      if (value > 0 || DAmount(group, kDTaxpayer28) > 0) SetD(group, kDTaxpayer28, DAmount(group, kDPart28) - value);
      break;
    case kDSpouse36:
      if (value > 0 || DAmount(group, kDTaxpayer36) > 0) SetD(group, kDTaxpayer36, DAmount(group, kDPart36) - value);
      break;
  }
  RedrawAttachmentPages(c);
  return 0;
}
