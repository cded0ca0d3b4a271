/*
 * Lays out the PIT/BR pages for each range of working years and the single PIT/UZ page, and
 * computes their totals. A page routine sets the shared context, then starts its pages in order
 * and places the fields with their rules. When a field is stored, its rule recomputes totals or
 * adjusts marks and hidden controls from the record buffers, then has the dialog redrawn. The
 * variant of the layout reaches the shared rules through the control's userValue, so each
 * placement must pass the right one. The state routines derive the same visibility from the stored
 * marks, and they also write marks, dates and amounts.
 */
#include "modules/tax/attachments/pages/research_pages.h"

#include <cstddef>

#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgIllegalYear = 20125,    // "Nielegalny rok !"
  kMsgTooMuchC1 = 315,        // "Za duża suma odliczeń w części C.1. !"
  kMsgTooMuchC1D1 = 316,
  kMsgTooMuchD1 = 317,
  kMsgMend48 = 202,           // "Popraw pozycje 48-51."
  kMsgMend48And55 = 203,
  kMsgMend55 = 204,
};

int Year() { return EnvCurrent()->workingYear; }

// Takes the array by reference, so the count follows the list when names are added, and a bare
// pointer does not compile.
template <std::size_t N>
constexpr int Count(const char* const (&)[N]) {
  return static_cast<int>(N);
}

// The scientific units' fields (without the post offices E02-E04).
const char* const kUnitFields[] = {"I01", "G01", "F02", "F03", "F04", "F05", "C01", "C02", "F06", "B01",
                                   "I02", "G02", "F07", "F08", "F09", "F10", "C03", "C04", "F11", "B02",
                                   "I03", "G03", "F12", "F13", "F14", "F15", "C05", "C06", "F16", "B03"};
// In the order of the units: PlaceUnits picks the entry by unit number.
const char* const kPostOffices[] = {"E02", "E03", "E04"};
const char* const kUnitCountries[] = {"G01", "G02", "G03"};

// The centre's fields of 2018 to 2022 and from 2023 (with O30), hidden
// without the centre status.
const char* const kCentreFields2018[] = {"DA0", "DA2", "A02", "O17", "O18", "O20", "O21", "O22", "O24", "O25",
                                         "O27", "O28", "O14", "O08", "O31", "O32", "O33", "O40", "O41",
                                         "O42", "O43", "I04", "D02", "A09", "O44", "O45", "O46", "O47"};
const char* const kCentreFields2023[] = {"DA0", "DA2", "A02", "O17", "O18", "O20", "O21", "O22", "O24", "O25",
                                         "O27", "O28", "O30", "O14", "O08", "O31", "O32", "O33", "O40", "O41",
                                         "O42", "O43", "I04", "D02", "A09", "O44", "O45", "O46", "O47"};

// The twelve carried-over costs from 2023: year and amount.
struct CarriedCost {
  const char *year, *amount;
};
// The order carries meaning: three entries in turn fill one row of the 2023 page, and the last
// six, from Y.L08 on, are the ones ComputePitBRSums also counts into the limit for the additional
// deductions.
const CarriedCost kCarried[12] = {{"L02", "O02"},     {"L03", "O07"},     {"L04", "O09"},     {"L05", "O10"},
                                  {"Y.L06", "O36"},   {"Y.L07", "O48"},   {"Y.L08", "O49"},   {"Y.L09", "O50"},
                                  {"Y.L10", "O51"},   {"Y.L11", "O52"},   {"Y.L12", "O53"},   {"Y.L13", "O54"}};

char Mark(const char* name) { return AttachmentMark(name); }
void SetMark(const char* name, char c) {
  if (DbfField* f = AttachmentField(name)) f4assign_char(f, c);
}

// The additional deductions of C.1 and D.1.1 against what section B
// leaves for them: information only.
void CheckDeductions(double l, bool from2023) {
  const double c1 = AttachmentSum({"O40", "O41", "O42", "O43"});
  const double d1 = AttachmentSum({"O44", "O45", "O46", "O47"});
  // Before 2023 the limit l can be negative, because O39 is subtracted. Without this test l = -50
  // and no deductions at all would raise the message, since 0 is greater than -50.
  if (!(l > 0 || c1 > 0 || d1 > 0)) return;
  // Both sides are rounded to two places so that binary remainders do not count as an excess: 0.1
  // + 0.2 against 0.3 passes.
  if (!(ROUND(c1 + d1, 2) > ROUND(l, 2))) return;
  if (from2023) {
    // The message names the part that has amounts. With l = 100, c1 = 80 and d1 = 30 both parts
    // are named; with d1 = 0 and c1 = 120 just C.1; with c1 = 0 just D.1.
    const unsigned id = c1 > 0 ? (d1 == 0 ? kMsgTooMuchC1 : kMsgTooMuchC1D1) : kMsgTooMuchD1;
    MessageWindow(kMwInfo | kMwNoPrompt, MSGID(id), nullptr);
    return;
  }
  // The same choice as from 2023, but with a second text that tells which positions to mend.
  if (!(c1 > 0)) MessageWindow(kMwInfo, MSGID(kMsgTooMuchD1), MSGID(kMsgMend55), nullptr);
  else if (d1 != 0) MessageWindow(kMwInfo, MSGID(kMsgTooMuchC1D1), MSGID(kMsgMend48And55), nullptr);
  else MessageWindow(kMwInfo, MSGID(kMsgTooMuchC1), MSGID(kMsgMend48), nullptr);
}

// The year variant comes from the userValue given at placement, not from the working year; a null
// control counts as the layout before 2023. Every store recomputes the whole chain of totals, so
// the fields can be filled in any order.
int SumsRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t from2023 = c ? c->userValue : 0;
  if (e->code != kWeStored) return 0;
  ComputePitBRSums(from2023 != 0);
  RedrawAttachmentPages(c);
  return 0;
}

int OldSumsRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  ComputePitBRSumsBefore2018();
  RedrawAttachmentPages(c);
  return 0;
}

// Uses the context left by the last page or state routine and does nothing without one. In 2018
// itself the flag passed is false, which brings in the post offices.
void ApplyCentreStates() {
  AttachmentContext* context = AttachmentPagesContext();
  if (!context) return;
  if (Year() >= 2023) SetPitBRStates2023(context);
  else SetResearchCentreStates(context, Year() > 2018);
}

int CentreRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  ApplyCentreStates();
  RedrawAttachmentPages(c);
  return 0;
}

// The partner's name I04 opens the fields that belong to it; a missing I04 counts as empty. They
// are blanked before they are hidden, so that amounts nobody can see do not stay in O44-O47 and
// count in CheckDeductions.
int PartnershipRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  DbfField* name = AttachmentField("I04");
  const bool empty = !name || FieldIsEmpty(name);
  static const char* const kFields[] = {"D02", "A09", "O44", "O45", "O46", "O47"};
  if (empty) ClearAttachmentFields(kFields, Count(kFields));
  HideAttachmentFields(kFields, Count(kFields), empty);
  RedrawAttachmentPages(c);
  return 0;
}

// The scientific units' fields, with the post offices where the layout
// has them.
void HideUnits(bool hide, bool postOffices) {
  HideAttachmentFields(kUnitFields, Count(kUnitFields), hide);
  if (postOffices) HideAttachmentFields(kPostOffices, Count(kPostOffices), hide);
}
void ClearUnits(bool postOffices) {
  ClearAttachmentFields(kUnitFields, Count(kUnitFields));
  if (postOffices) ClearAttachmentFields(kPostOffices, Count(kPostOffices));
}

// Research (A03), 2018 on: userValue 1 when the layout has the post offices.
int ResearchRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t postOffices = c ? c->userValue : 0;
  if (e->code != kWeStored) return 0;
  const bool no = Mark("A03") == 'N';
  if (no) {
    // Setting A05 through SetMark writes the record without a store event for its control, so the
    // clearing and hiding that BasicResearchRule would do is done here.
    ClearUnits(postOffices != 0);
    SetMark("A05", 'N');
    SetMark("A06", 'N');
  }
  HideAttachmentFields({"A05", "A06"}, no);
  HideUnits(no, postOffices != 0);
  RedrawAttachmentPages(c);
  return 0;
}

// Basic research (A05): userValue 1 for the form with the post offices.
int BasicResearchRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t postOffices = c ? c->userValue : 0;
  if (e->code != kWeStored) return 0;
  const bool no = Mark("A05") == 'N';
  if (no) ClearUnits(postOffices != 0);
  // Both marks have to be 'T' before the countries are proposed, and a country already entered is
  // kept. With G01 filled and G02 and G03 blank, just the last two become POLSKA.
  if (Mark("A03") == 'T' && Mark("A05") == 'T')
    for (const char* country : kUnitCountries)
      if (DbfField* f = AttachmentField(country); f && FieldIsEmpty(f)) FldCopyString(f, "POLSKA");
  HideUnits(no, postOffices != 0);
  RedrawAttachmentPages(c);
  return 0;
}

// Research in the layout before 2018, with the industrial research A07.
int OldResearchRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  const bool no = Mark("A03") == 'N';
  if (no) {
    ClearUnits(true);
    for (const char* mark : {"A05", "A06", "A07"}) SetMark(mark, 'N');
  }
  HideAttachmentFields({"A05", "A06", "A07"}, no);
  // Marking A03 again does not by itself bring the units back: they stay hidden while A05 is 'N',
  // which the branch above has set when research was switched off.
  HideUnits(no || Mark("A05") == 'N', true);
  RedrawAttachmentPages(c);
  return 0;
}

// A carried-over amount can be entered once its year is given: 2021 in L02 shows O02, and 0 or a
// blank year hides it.
void PairStates() {
  for (const CarriedCost& pair : kCarried) HideAttachmentFields({pair.amount}, AttachmentAmount(pair.year) == 0);
}

// ---- the pages shared by the layouts from 2018 ----------------------------------------

void PlaceHead(int32_t from2023) {
  PlaceAttachmentFields({{3, 14, "F01", kFieldText},
                         {3, 56, "E01", kFieldText},
                         {4, 14, "D01", kFieldNip},
                         {4, 56, "DA1", kFieldDate},
                         {6, 75, "A08", kFieldSwitch, CentreRule},
                         {7, 31, "DA0", kFieldYearDate},
                         {7, 53, "DA2", kFieldYearDate},
                         {8, 75, "A02", kFieldSwitch}});
  const char* const pairs[6][2] = {{"O01", "O17"}, {"O03", "O18"}, {"O19", "O20"},
                                   {"O04", "O21"}, {"O05", "O22"}, {"O23", "O24"}};
  // The left column is open to everyone, while the right-hand names are all in the centre's field
  // lists, so that column disappears without the centre status. For i = 2 and column 1 the field
  // is O20 at row 18, column 66.
  for (int i = 0; i < 6; ++i)
    for (int column = 0; column < 2; ++column)
      PlaceAttachmentField({14 + 2 * i, 50 + 16 * column, pairs[i][column], kFieldAmount, SumsRule, 0, from2023});
}

void PlaceCosts(int32_t from2023) {
  const char* const pairs[3][2] = {{"O13", "O25"}, {"O26", "O27"}, {"O06", "O28"}};
  // Same scheme as in PlaceHead, from row 3: i = 1 and column 1 give O27 at row 5, column 66. A
  // pair added here has to be added to the sums of O29 and O30 in ComputePitBRSums too, as these
  // are listed by name.
  for (int i = 0; i < 3; ++i)
    for (int column = 0; column < 2; ++column)
      PlaceAttachmentField({3 + 2 * i, 50 + 16 * column, pairs[i][column], kFieldAmount, SumsRule, 0, from2023});
  PlaceAttachmentFields({{9, 50, "O29", kFieldShown},
                         {9, 66, "O30", kFieldShown},
                         {14, 66, "O14", kFieldAmount, SumsRule, 0, from2023},
                         {16, 66, "O08", kFieldAmount, SumsRule, 0, from2023},
                         {19, 66, "O31", kFieldAmount, SumsRule, 0, from2023},
                         {23, 66, "O32", kFieldAmount, SumsRule, 0, from2023},
                         {25, 66, "O33", kFieldShown}});
}

void PlaceDeductions(int32_t from2023) {
  // O40-O43 enter no total; SumsRule is bound to them for the check it ends with. I04 on this page
  // also governs O44-O47, which are placed on the next one, and its rule reaches them by name.
  PlaceAttachmentFields({{5, 65, "O40", kFieldAmount, SumsRule, 0, from2023},
                         {8, 65, "O41", kFieldAmount, SumsRule, 0, from2023},
                         {9, 65, "O42", kFieldAmount, SumsRule, 0, from2023},
                         {13, 65, "O43", kFieldAmount, SumsRule, 0, from2023},
                         {19, 5, "I04", kFieldText, PartnershipRule},
                         {21, 61, "D02", kFieldNip},
                         {22, 61, "A09", kFieldSwitch}});
}

void PlacePartnershipAndResearch(int32_t from2023, bool postOffices, bool basicWithPostOffices) {
  // Two separate flags go out as userValue, one for the rule of A03 and one for that of A05,
  // because the editions do not always set them alike.
  PlaceAttachmentFields({{5, 66, "O44", kFieldAmount, SumsRule, 0, from2023},
                         {8, 66, "O45", kFieldAmount, SumsRule, 0, from2023},
                         {9, 66, "O46", kFieldAmount, SumsRule, 0, from2023},
                         {13, 66, "O47", kFieldAmount, SumsRule, 0, from2023},
                         {18, 25, "A03", kFieldSwitch, ResearchRule, 0, postOffices ? 1 : 0},
                         {20, 25, "A04", kFieldSwitch},
                         {23, 32, "A05", kFieldSwitch, BasicResearchRule, 0, basicWithPostOffices ? 1 : 0},
                         {23, 65, "A06", kFieldSwitch}});
}

// Three scientific units from `top` rows 8 apart.  `from2023`: the postal
// code and the town on one row.
void PlaceUnits(int top, bool postOffice, bool from2023) {
  // Each unit owns ten consecutive names of kUnitFields, so the order there must match the indexes
  // here. With top = 2 the units start at rows 2, 10 and 18, and the second one takes its names
  // from I02 on.
  for (int unit = 0; unit < 3; ++unit) {
    const int r = top + 8 * unit;
    const char* const* f = kUnitFields + 10 * unit;  // name, country, voivodeship ... postal code
    PlaceAttachmentFields({{r, 8, f[0], kFieldText},
                           {r + 1, 14, f[1], kFieldText},
                           {r + 2, 14, f[2], kFieldText},
                           {r + 3, 9, f[3], kFieldText},
                           {r + 3, 43, f[4], kFieldText},
                           {r + 4, 9, f[5], kFieldText},
                           {r + 4, 43, f[6], kFieldText},
                           {r + 4, 61, f[7], kFieldText}});
    if (from2023) {
      // The postal code is the tenth name but stands left of the town, hence f[9] before f[8].
      PlaceAttachmentFields({{r + 5, 9, f[9], kFieldText, nullptr, 6}, {r + 5, 47, f[8], kFieldText}});
    } else {
      PlaceAttachmentFields({{r + 5, 14, f[8], kFieldText}, {r + 6, 14, f[9], kFieldText, nullptr, 6}});
      if (postOffice) PlaceAttachmentField({r + 6, 43, kPostOffices[unit], kFieldText});
    }
  }
}

// The text pages of the six-page layouts of 2018 to 2022 by working year,
// whether its units have the post offices and whether its basic-research
// rule clears them.
struct BREdition {
  int firstYear, lastYear;
  int (*pages[6])();
  bool postOffices, basicWithPostOffices;
};
const BREdition kBREditions[] = {
    {2018, 2018,
     {TaxResource<440>, TaxResource<441>, TaxResource<442>, TaxResource<443>, TaxResource<444>, TaxResource<445>},
     true, true},
    {2019, 2019,
     {TaxResource<1084>, TaxResource<1085>, TaxResource<442>, TaxResource<443>, TaxResource<444>, TaxResource<1089>},
     false, false},
    {2020, 2020,
     {TaxResource<1084>, TaxResource<1085>, TaxResource<442>, TaxResource<443>, TaxResource<444>, TaxResource<1089>},
     false, true},
    {2021, 2022,
     {TaxResource<1084>, TaxResource<1085>, TaxResource<1086>, TaxResource<1087>, TaxResource<1088>, TaxResource<1089>},
     false, false},
};

}  // namespace

void ComputePitBRSums(bool from2023) {
  // The steps depend on each other: the sums O29 and O30 come first, then the caps on O14 and O08,
  // then the totals built on the capped values. Changing the order would carry old amounts into
  // O33, O35, O15 and O11.
  SetAttachmentAmount("O29", AttachmentSum({"O01", "O03", "O19", "O04", "O05", "O23", "O13", "O26", "O06"}));
  SetAttachmentAmount("O30", AttachmentSum({"O17", "O18", "O20", "O21", "O22", "O24", "O25", "O27", "O28"}));
  const double half = from2023 ? 1.0 : 0.5;
  // O14 may reach half of O30 before 2023 and all of it from 2023. With O30 = 1000, an entered 600
  // is cut to 500 in the first case and kept in the second; a lower entry is left alone.
  const double capO14 = ROUND(AttachmentAmount("O30") * half, 2);
  if (AttachmentAmount("O14") > capO14) SetAttachmentAmount("O14", capO14);
  // The base for O08 is O30 without O25. With O30 = 1000, of which O25 is 200, the cap is 400
  // before 2023 and 800 from then on.
  const double capO08 =
      ROUND(AttachmentSum({"O17", "O18", "O20", "O21", "O22", "O24", "O27", "O28"}) * half, 2);
  if (AttachmentAmount("O08") > capO08) SetAttachmentAmount("O08", capO08);
  SetAttachmentAmount("O33", AttachmentSum({"O14", "O08", "O31", "O32"}));
  SetAttachmentAmount("O34", AttachmentAmount("O29"));
  SetAttachmentAmount("O35", AttachmentAmount("O30") + AttachmentAmount("O33"));
  double carried = 0, carriedB2 = 0;
  if (from2023) {
    // All twelve carried-over amounts go into the total O15, but only the last six also raise the
    // limit l below.
    for (int i = 0; i < 12; ++i) carried += AttachmentAmount(kCarried[i].amount);
    for (int i = 6; i < 12; ++i) carriedB2 += AttachmentAmount(kCarried[i].amount);
  } else {
    carried = AttachmentSum({"O09", "O36"});
  }
  SetAttachmentAmount("O15", AttachmentAmount("O34") + AttachmentAmount("O35") + carried);
  const double total = AttachmentAmount("O15"), income = AttachmentAmount("O12");
  // The deduction is the smaller of total and income: a total of 900 with an income of 700 gives
  // 700. O12 is only read here, so it must already be in the record.
  SetAttachmentAmount("O11", income >= total ? total : income);
  const double l = from2023 ? AttachmentAmount("O33") + carriedB2
                            : AttachmentAmount("O33") + AttachmentAmount("O36") - AttachmentAmount("O39");
  // Runs after every total is stored, and may open a message window. A caller outside the field
  // rules gets that window as well.
  CheckDeductions(l, from2023);
}

// Salaries count at 30 percent, the other costs at 20 for A02 'T' and otherwise 10. O01 = 1000 and
// O07 = 500 give O02 = 300 and O08 = 100 or 50; O09 is added in full to make O10.
void ComputePitBRSums2016() {
  const bool sme = Mark("A02") == 'T';
  SetAttachmentAmount("O02", ROUND(AttachmentAmount("O01") * 0.3, 2));
  SetAttachmentAmount("O07", AttachmentSum({"O03", "O04", "O05", "O06"}));
  SetAttachmentAmount("O08", ROUND(AttachmentAmount("O07") * (sme ? 0.2 : 0.1), 2));
  SetAttachmentAmount("O10", AttachmentSum({"O02", "O08", "O09"}));
  const double total = AttachmentAmount("O10"), income = AttachmentAmount("O12");
  SetAttachmentAmount("O11", total <= income ? total : income);
}

// Serves both old layouts and turns to the 2016 rates for years before 2017. For 2017, O01 = 1000,
// O13 = 200 and O07 = 400 give O15 = 500 + 100 + 200 = 800 with A02 'T', and 500 + 0 + 120 = 620
// without it. O15 holds the costs of the year itself; O10 adds the carried-over O09.
void ComputePitBRSumsBefore2018() {
  if (Year() < 2017) return ComputePitBRSums2016();
  const bool sme = Mark("A02") == 'T';
  SetAttachmentAmount("O02", ROUND(AttachmentAmount("O01") * 0.5, 2));
  SetAttachmentAmount("O14", sme ? ROUND(AttachmentAmount("O13") * 0.5, 2) : 0);
  SetAttachmentAmount("O07", AttachmentSum({"O03", "O04", "O05", "O06"}));
  SetAttachmentAmount("O08", ROUND(AttachmentAmount("O07") * (sme ? 0.5 : 0.3), 2));
  SetAttachmentAmount("O15", AttachmentSum({"O02", "O14", "O08"}));
  SetAttachmentAmount("O10", AttachmentAmount("O15") + AttachmentAmount("O09"));
  const double total = AttachmentAmount("O10"), income = AttachmentAmount("O12");
  SetAttachmentAmount("O11", total <= income ? total : income);
}

int PitBRYearRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code == kWeValidate) {
    // The new value can arrive as a long or as a double, so the double is used when the long is 0.
    const long year = e->newLong ? e->newLong : static_cast<long>(e->newDouble);
    // The five years before the working year are accepted: for 2024 that is 2019 to 2023. A year
    // of 0 passes, so that the field can be emptied again.
    if (year > 0 && (year < Year() - 5 || year > Year() - 1)) {
      e->message = MSGID(kMsgIllegalYear);
      return 1;
    }
    return 0;
  }
  if (e->code != kWeStored) return 0;
  // Only after the store does the record hold the new year, from which the visibility of the
  // amount is read.
  PairStates();
  RedrawAttachmentPages(c);
  return 0;
}

// The research-centre states of every layout from 2018: the centre's
// fields hidden without the status, A05/A06 hidden and 'N' when neither
// the status nor research (A03) is marked, the scientific units hidden
// while A05 is 'N' (with their post offices where the layout has them).
void ApplyCentreAndUnitStates(const char* const* centreFields, int count, bool postOffices) {
  const bool centre = Mark("A08") == 'T';
  HideAttachmentFields(centreFields, count, !centre);
  // Either the centre status or research is enough to keep A05 and A06 open.
  const bool units = centre || Mark("A03") == 'T';
  HideAttachmentFields({"A05", "A06"}, !units);
  if (!units) {
    SetMark("A05", 'N');
    SetMark("A06", 'N');
  }
  // Has to follow the writing of the marks above, because it reads A05 back: with neither status
  // nor research A05 has just become 'N' and the units are hidden too.
  HideUnits(Mark("A05") == 'N', postOffices);
  ApplyResearchCentreStatus(centre);
}

// The context is set before anything else because the hiding works through it. Of the years from
// 2018, the first is the one with post offices, hence the negated flag.
void SetResearchCentreStates(AttachmentContext* context, int after2018) {
  UseAttachmentPagesContext(context);
  ApplyCentreAndUnitStates(kCentreFields2018, Count(kCentreFields2018), !after2018);
}

// Besides the shared states this layout has the year and amount pairs, whose visibility depends on
// the stored years and has to be derived when the record is shown, not just when a year is stored.
void SetPitBRStates2023(AttachmentContext* context) {
  UseAttachmentPagesContext(context);
  ApplyCentreAndUnitStates(kCentreFields2023, Count(kCentreFields2023), false);
  PairStates();
}

void SetPitBRStatesBefore2018(AttachmentContext* context, bool researchMarks) {
  UseAttachmentPagesContext(context);
  // When the flag is false the research marks and the units keep the visibility they have.
  if (researchMarks) {
    const bool no = Mark("A03") == 'N';
    HideAttachmentFields({"A05", "A06", "A07"}, no);
    HideUnits(no || Mark("A05") == 'N', true);
  }
  // A further row of the person carries only more scientific units.
  if (AttachmentAmount("K01") != 1) {
    // The head stays visible but closed, so the person can still be seen, while the amounts and
    // marks are hidden. The list spans both old layouts: O13 to O16 are not among the boxes of
    // 2016.
    DisableAttachmentFields({"F01", "E01", "D01", "DA1", "A02"});
    HideAttachmentFields({"O01", "O02", "O03", "O04", "O05", "O06", "O07", "O08", "O09", "O10", "O11", "O12", "O13",
                          "O14", "O15", "O16", "A03", "A04", "A05", "A06", "A07"});
  }
}

// Changes data, not visibility. Gaining the status fills in the period where it is empty; losing
// it zeroes the deductions O40-O43 and sets A02 to 'N'.
void ApplyResearchCentreStatus(bool centre) {
  if (centre) {
    for (const char* name : {"DA0", "DA2"}) {
      DbfField* f = AttachmentField(name);
      if (!f || !FieldIsEmpty(f)) continue;
      char date[9] = {};
      // The third character of the name picks the date: DA0 gets 1 January and DA2 gets 31
      // December of the working year. A date already entered was skipped above and stays.
      set_data_str(Year(), name[2] == '0' ? 1 : 12, name[2] == '0' ? 1 : 31, date);
      f4assign_n(f, date, 8);
    }
  } else {
    for (const char* name : {"O40", "O41", "O42", "O43"}) SetAttachmentAmount(name, 0);
    SetMark("A02", 'N');
  }
}

namespace {

// A box of the layouts before 2018 (shown: computed, not entered), in the
// order of the page's rows from row 6.
struct OldBRBox {
  const char* field;
  bool shown;
};
// Salaries and costs up to the research marks; the last box of each list
// (O11, the deduction of the year, and O16) is entered without a rule.
constexpr OldBRBox kOldBRBoxes2016[] = {{"O01", false}, {"O02", true},  {"O03", false}, {"O04", false},
                                        {"O05", false}, {"O06", false}, {"O07", true},  {"O08", true},
                                        {"O09", false}, {"O10", true},  {"O12", true},  {"O11", false}};
// The position in the list sets the row, so the order is that of the printed text and not of the
// names: O13 and O14 stand between O05 and O06, and O16 at index 15 lands on row 21.
constexpr OldBRBox kOldBRBoxes2017[] = {{"O01", false}, {"O02", true},  {"O03", false}, {"O04", false},
                                        {"O05", false}, {"O13", false}, {"O14", true},  {"O06", false},
                                        {"O07", true},  {"O08", true},  {"O15", true},  {"O09", false},
                                        {"O10", true},  {"O12", true},  {"O11", false}, {"O16", false}};

// The first page of a layout before 2018: the head, the boxes from row 6
// and the research marks two rows below them; then the scientific units.
template <std::size_t N>
void DefineOldBRPages(AttachmentContext* context, int (*page1)(), const OldBRBox (&boxes)[N], int ruledBoxes) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, page1);
  PlaceAttachmentFields({{2, 14, "F01", kFieldText},
                         {2, 56, "E01", kFieldText},
                         {3, 14, "D01", kFieldNip},
                         {3, 56, "DA1", kFieldDate},
                         {4, 58, "A02", kFieldSwitch, OldSumsRule}});
  const int count = static_cast<int>(N);
  for (int i = 0; i < count; ++i) {
    // OldSumsRule rewrites O11 as the smaller of O10 and O12. Bound to O11 itself, it would
    // replace a hand-entered deduction as soon as it was stored; storing one of the ruled boxes
    // still does so.
    const bool ruled = !boxes[i].shown && i < ruledBoxes;
    PlaceAttachmentField({6 + i, 66, boxes[i].field, boxes[i].shown ? kFieldShown : kFieldAmount,
                          ruled ? OldSumsRule : nullptr});
  }
  // The rows follow from the length of the list: 12 boxes put the marks on rows 19 and 21, 16
  // boxes on rows 23 and 25. Adding a box therefore moves the marks, and the text page has to
  // agree.
  const int marks = 6 + count + 1, kinds = marks + 2;
  PlaceAttachmentFields({{marks, 21, "A03", kFieldSwitch, OldResearchRule},
                         {marks, 57, "A04", kFieldSwitch},
                         {kinds, 19, "A05", kFieldSwitch, BasicResearchRule, 0, 1},
                         {kinds, 40, "A06", kFieldSwitch},
                         {kinds, 63, "A07", kFieldSwitch}});
  StartAttachmentPage(1, TaxResource<435>);
  PlaceUnits(2, true, false);
}

}  // namespace

void DefinePitBRPages2016(AttachmentContext* context, int) {
  // The last argument is the number of leading boxes that may carry the rule: 11 of 12 here leaves
  // out O11, and 14 of 16 in the 2017 layout leaves out O11 and O16.
  DefineOldBRPages(context, TaxResource<2414>, kOldBRBoxes2016, 11);
}

void DefinePitBRPagesBefore2018(AttachmentContext* context, int) {
  DefineOldBRPages(context, TaxResource<434>, kOldBRBoxes2017, 14);
}

void DefinePitBRPages2018(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  // The first edition is the fallback when the working year is in none of the ranges.
  const BREdition* edition = &kBREditions[0];
  for (const BREdition& e : kBREditions)
    if (Year() >= e.firstYear && Year() <= e.lastYear) edition = &e;
  StartAttachmentPage(0, edition->pages[0]);
  PlaceHead(0);
  StartAttachmentPage(1, edition->pages[1]);
  PlaceCosts(0);
  StartAttachmentPage(2, edition->pages[2]);
  // SumsRule is placed here without a userValue, and its default 0 selects the sums before 2023.
  PlaceAttachmentFields({{3, 66, "O34", kFieldShown},
                         {5, 66, "O35", kFieldShown},
                         {8, 66, "O09", kFieldAmount, SumsRule},
                         {11, 66, "O36", kFieldAmount, SumsRule},
                         {13, 66, "O15", kFieldShown},
                         {15, 66, "O11", kFieldShown},
                         {17, 66, "O37", kFieldAmount, SumsRule},
                         {19, 66, "O16", kFieldAmount, SumsRule},
                         {22, 66, "O38", kFieldAmount, SumsRule},
                         {25, 66, "O39", kFieldAmount, SumsRule}});
  StartAttachmentPage(3, edition->pages[3]);
  PlaceDeductions(0);
  StartAttachmentPage(4, edition->pages[4]);
  PlacePartnershipAndResearch(0, edition->postOffices, edition->basicWithPostOffices);
  StartAttachmentPage(5, edition->pages[5]);
  PlaceUnits(2, edition->postOffices, false);
}

void DefinePitBRPages2023(AttachmentContext* context, int ordinal) {
  UseAttachmentPagesContext(context);
  // The ordinal is kept in the context because the rules get no ordinal of their own.
  if (context) context->pitORowOrdinal = ordinal;
  StartAttachmentPage(0, TaxResource<2020>);
  PlaceHead(1);
  StartAttachmentPage(1, TaxResource<2021>);
  PlaceCosts(1);
  StartAttachmentPage(2, TaxResource<2022>);
  PlaceAttachmentFields({{3, 66, "O34", kFieldShown}, {5, 66, "O35", kFieldShown}});
  const int rows[4] = {10, 11, 16, 17};
  for (int i = 0; i < 12; ++i) {
    // Three pairs to a row, with the third column one place further right. Entry 4, Y.L06 with
    // O36, comes to row 11 with the year at column 29 and the amount at 35; entries 6 to 11 fill
    // the lower block, rows 16 and 17.
    const int r = rows[i / 3], k = i % 3;
    PlaceAttachmentField({r, 6 + 23 * k + (k == 2 ? 1 : 0), kCarried[i].year, kFieldNumber, PitBRYearRule, 4});
    PlaceAttachmentField({r, 12 + 23 * k + (k == 2 ? 1 : 0), kCarried[i].amount, kFieldAmount, SumsRule, 0, 1});
  }
  PlaceAttachmentFields({{19, 66, "O15", kFieldShown},
                         {21, 66, "O11", kFieldShown},
                         {23, 66, "O37", kFieldAmount, SumsRule, 0, 1},
                         {25, 66, "O16", kFieldAmount, SumsRule, 0, 1}});
  StartAttachmentPage(3, TaxResource<2023>);
  PlaceDeductions(1);
  StartAttachmentPage(4, TaxResource<2024>);
  PlacePartnershipAndResearch(1, false, false);
  StartAttachmentPage(5, TaxResource<2025>);
  PlaceUnits(2, false, true);
}

void DefinePitUZPages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<298>);
  PlaceAttachmentFields({{4, 21, "D01", kFieldNipPesel}, {5, 21, "F01", kFieldText}, {6, 21, "E01", kFieldText},
                         {7, 21, "DA1", kFieldDate},     {4, 52, "D02", kFieldNipPesel}, {5, 52, "F02", kFieldText},
                         {6, 52, "E02", kFieldText},     {7, 52, "DA2", kFieldDate}});
  auto rule = [](WigetEvent* e, WigetDefinition* c, int32_t) {
    if (e->code != kWeStored) return 0;
    // O05 is the smaller of the two sums and is stored before O07 and O09, which read it back.
    // With O01 + O02 = 1500 and O03 + O04 = 1200 it is 1200; O06 = 1000 and O08 = 100 then give
    // O07 = 0 and O09 = 300.
    const double due = AttachmentSum({"O01", "O02"}), made = AttachmentSum({"O03", "O04"});
    SetAttachmentAmount("O05", due < made ? due : made);
    SetAttachmentAmount("O07", PositivePart(AttachmentAmount("O06") - AttachmentAmount("O05")));
    SetAttachmentAmount("O09", PositivePart(AttachmentAmount("O05") + AttachmentAmount("O08") - AttachmentAmount("O06")));
    RedrawAttachmentPages(c);
    return 0;
  };
  // The conversion to a plain function pointer works only while the lambda captures nothing; data
  // it needs must come from the record, the control or the shared context.
  const WigetRoutine uz = rule;
  PlaceAttachmentFields({{13, 50, "O01", kFieldAmount, uz}, {13, 67, "O02", kFieldAmount, uz},
                         {15, 50, "O03", kFieldAmount, uz}, {15, 67, "O04", kFieldAmount, uz},
                         {17, 67, "O05", kFieldShown},      {18, 67, "O06", kFieldAmount, uz},
                         {19, 67, "O07", kFieldAmount, uz}, {20, 67, "O08", kFieldAmount, uz},
                         {21, 67, "O09", kFieldShown}});
}
