// The PIT-36L entry screens and their control routines.
#include "modules/tax/pit36l/pit36l_screens.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36l/pit36l_compute.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_screen_rows.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

// Builds the entry windows of the return, one layout for a variant or a group of variants, and
// reacts to what is typed in them. Variants 20 and 19 are placed by page functions, the older ones
// by PlaceRows from row tables. Control routines get an event: on validation they may refuse or
// change the value, and once it is stored they recompute, open or close other controls and redraw.
// They reach the open return through g_work, set by SetActivePit36LWork, while the field values
// stay in the current record buffers.
enum : unsigned {
  kMsgMaximum = 143,        // "Maksymalna kwota wynosi %0.2f"
  kMsgNotEmpty = 50140,     // "Pole nie może być puste."
  kMsgIllegalYear = 20125,  // "Nielegalny rok !"
};


// The routines receive only an event and a control, so this pointer is their way to the markers,
// the shown revenue and the list of controls. It is null until one is set.
Pit36LWork* g_work = nullptr;

int Year() { return EnvCurrent()->workingYear; }
// S gives a slot of the return row, SA one of the continuation row. The slot's address is both the
// source a control is bound to and the key by which Disable finds it again, so both uses must go
// through the same helper.
DbfField** S(const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); }
DbfField** SA(const char* name) { return BoundFieldSlot(&ReturnContinuationBinding, name); }

// The null entry ends the list. The character is what the field holds, and SetPit36LWidgetStates
// tests A01 for '1'.
const CodeListEntry kPurposes[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
const CodeListEntry kCorrectionKinds[] = {
    {"1. zwykła"_cp, '1'}, {"2. w toku postępowania podatkowego"_cp, '2'}, {nullptr, 0}};

// ---- placing controls ----------------------------------------------------------------------

void Page(int page, int (*text)()) {
  // The first page needs no page control, so one is defined only before the later pages. Controls
  // defined after this call belong to the new page, which makes the order of calls matter.
  if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}
// A missing slot or field places nothing and returns null, so a page may name a field its table
// lacks. Callers must test the result before setting anything on it.
WigetDefinition* Control(int row, int col, DbfField** slot, uint32_t type, WigetRoutine routine = nullptr) {
  if (!slot || !*slot) return nullptr;
  WigetDefinition* c = DefineWigetEx(row, col, slot, 0, type);
  if (c && routine) c->routine = routine;
  return c;
}
WigetDefinition* CodeControl(int row, int col, DbfField** slot, const CodeListEntry* codes,
                             WigetRoutine routine = nullptr) {
  if (!slot || !*slot) return nullptr;
  WigetDefinition* c = DefineWigetEx(row, col, slot, reinterpret_cast<intptr_t>(codes), kWigetCodeField);
  if (c && routine) c->routine = routine;
  return c;
}
int Recompute(WigetEvent* e, WigetDefinition* c, int32_t);
// Recompute is the default, so an amount placed without a routine of its own still brings the
// derived figures up to date.
WigetDefinition* Amount(int row, int col, DbfField** slot, WigetRoutine routine = Recompute) {
  return Control(row, col, slot, kWigetField, routine);
}
WigetDefinition* Shown(int row, int col, DbfField** slot) {
  return Control(row, col, slot, kWigetField | kWigetReadOnly);
}
WigetDefinition* Text(int row, int col, DbfField** slot, WigetRoutine routine = nullptr) {
  return Control(row, col, slot, kWigetField, routine);
}
WigetDefinition* YesNo(int row, int col, DbfField** slot, WigetRoutine routine = nullptr) {
  return Control(row, col, slot, kWigetSwitchField, routine);
}

// Works by the address a control was bound to, and does nothing while no work record is active.
void Disable(const void* source, bool off) {
  if (g_work && source) StateOfWigetsBySrc_(kWsDisabled, off ? 1 : 0, g_work->controls, source, nullptr);
}
void Disable(DbfField** slot, bool off) { Disable(static_cast<const void*>(slot), off); }
void Redraw(WigetDefinition* c) { RedrawAttachmentPages(c); }

// ---- control routines -----------------------------------------------------------------------

int Recompute(WigetEvent* e, WigetDefinition* c, int32_t) {
  // Before this event the record buffer still holds the old amount, and the computation would
  // start from it.
  if (e->code != kWeStored) return 0;
  ComputePit36L();
  // The shown revenue is a sum of fields from two tables, kept in the work record, so it has to be
  // refreshed by hand after the computation. A missing field counts as 0.
  if (g_work) g_work->revenue = Pit36LValue("O01") + Pit36LNextValue("O124");
  Redraw(c);
  return 0;
}

// The income and the loss of a revenue less its costs.
void IncomeOrLoss(const char* revenue, const char* costs, const char* income, const char* loss) {
  // At most one of the two results is above zero. Revenue 100 and costs 130 give v = -30, so the
  // income is 0 and the loss 30; equal amounts give 0 in both.
  const double v = Pit36LValue(revenue) - Pit36LValue(costs);
  SetPit36LValue(income, std::max(0.0, v));
  SetPit36LValue(loss, std::max(0.0, -v));
}

// Variant 19: the agricultural income and loss from its revenue and costs,
// then the whole computation.
int AgricultureChanged(WigetEvent* e, WigetDefinition* c, int32_t u) {
  // O07 and O08 are set first, so that the computation in Recompute starts from the new figures.
  if (e->code == kWeStored) IncomeOrLoss("O05", "O06", "O07", "O08");
  return Recompute(e, c, u);
}

// Variant 19: a month of section K sums the columns, then the computation.
int SectionKChanged(WigetEvent* e, WigetDefinition* c, int32_t u) {
  // The column sums must be renewed before the computation that follows.
  if (e->code == kWeStored) SumPit36LSectionK();
  return Recompute(e, c, u);
}

int PurposeChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  // The purpose decides whether A14 is open, so the states are set again before the redraw.
  SetPit36LWidgetStates(g_work);
  Redraw(c);
  return 0;
}

int ExemptionAnswerChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  // Anything but 'T' counts as no, a blank included. No clears and closes L02; yes always writes
  // the year before the working year, so 2022 gives 2021 even over a year typed earlier.
  const bool no = Pit36LChar("A03") != 'T';
  SetPit36LValue("L02", no ? 0 : Year() - 1);
  Disable(S("L02"), no);
  Redraw(c);
  return 0;
}

// The three reliefs of section D: marker i and its exempt revenue.
const char* const kReliefAmounts[3] = {"O70", "O71", "O25"};

int MarkerChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored || !g_work) return 0;
  // PageD stores the index 0 to 2 here, and it picks both the marker and its amount.
  const int i = static_cast<int>(c->userValue);
  const bool off = g_work->markers[i] != 'T';
  // The amount is cleared before its field is closed, since the user could no longer reach it. The
  // cap runs afterwards, so it no longer counts the withdrawn relief.
  if (off) SetPit36LValue(kReliefAmounts[i], 0);
  Disable(S(kReliefAmounts[i]), off);
  CapExemptRevenue(g_work->markers);
  Redraw(c);
  return 0;
}

int ExemptRevenueChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored || !g_work) return 0;
  CapExemptRevenue(g_work->markers);
  Redraw(c);
  return 0;
}

int LossesChanged(WigetEvent* e, WigetDefinition* c, int32_t u) {
  // I01 is open only while O09 is not zero. Only its state changes here; its text is left alone.
  if (e->code == kWeStored) Disable(S("I01"), Pit36LValue("O09") == 0);
  return Recompute(e, c, u);
}

int NotAboveRecompute(WigetEvent* e, WigetDefinition* c, int32_t u) {
  // The limit comes with the control: PageL and PlaceRows put the field O29 in its extra. A
  // control given this routine elsewhere needs the same.
  if (e->code == kWeValidate) return RejectAboveLimitField(e, c, u);
  return Recompute(e, c, u);
}

int ShareRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  // Worked out anew on each event, because it depends on N04, which may have changed since the
  // control was placed.
  const double limit = Pit36LTaxShareLimit();
  switch (e->code) {
    // The F4 hint is shown only while the control is entered, so entering and leaving must stay
    // paired.
    case kWeEntered: set_fun_help("F4", "Oblicz", 3); return 0;
    case kWeLeaving: remove_fun_help("F4"); return 0;
    case kWeValidate: {
      // An amount above the limit is not refused but lowered after a message: with a limit of
      // 120.50, a typed 130 becomes 120.50. Both sides are compared in whole groszy, so a binary
      // rounding remainder cannot trigger the message.
      double value = TruncateOneDecimal(e->newDouble);
      if (ROUND(value, 2) > ROUND(limit, 2)) {
        Uwaga(PrintfQStr(MSGID(kMsgMaximum), limit));
        value = limit;
      }
      e->newDouble = ROUND(value, 2);
      return 0;
    }
    case kWeStored:
      // A share of zero empties and closes the recipient's fields, any other opens them.
      SetOppWidgetStates(g_work);
      Redraw(c);
      return 0;
    case kWeKey:
      // F4 enters the limit itself and returns 1; other keys return 0 and are left to the control.
      if (e->key != kKeyF4) return 0;
      WigetSetDouble(c, ROUND(limit, 2));
      return 1;
    default: return 0;
  }
}

int KrsRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || !e->text) return 0;
  const std::string typed = QuickStr(e->text, -1, kQsTrimLeft | kQsTrimRight);
  // The number is required only while a share is requested. O32 is read from the record buffer, so
  // it must have been stored before this field is validated.
  if (Pit36LValue("O32") > 0 && typed.empty()) {
    e->message = MSGID(kMsgNotEmpty);
    return 1;
  }
  if (typed.empty()) return 0;
  const std::string padded = ZeroPaddedDigits(typed.c_str());
  // The text is a fixed-width buffer: blanks fill it first, then at most its length is copied and
  // no closing zero is written.
  const int room = e->textLength > 0 ? e->textLength : static_cast<int>(padded.size());
  std::memset(e->text, ' ', static_cast<std::size_t>(room));
  std::memcpy(e->text, padded.data(), std::min(padded.size(), static_cast<std::size_t>(room)));
  return 0;
}

// ---- the pages of variant 20 ----------------------------------------------------------------

inline constexpr int (*kPagesV20[9])() = {TaxResource<2084>, TaxResource<2085>, TaxResource<2086>,
                                          TaxResource<2087>, TaxResource<2088>, TaxResource<2089>,
                                          TaxResource<2090>, TaxResource<2091>, TaxResource<2092>};

void PageA(Pit36LWork*) {
  Text(4, 6, S("H01"));
  CodeControl(5, 6, S("A01"), kPurposes, PurposeChanged);
  CodeControl(5, 44, S("A14"), kCorrectionKinds);
  Text(8, 14, S("F01"));
  Text(8, 52, S("E01"));
  Control(9, 14, S("DA1"), kWigetField | kWigetSub1);
  Text(9, 52, S("D01"));
  // The answer opens or closes the year L02 placed just below.
  YesNo(13, 75, S("A03"), ExemptionAnswerChanged);
  // The year's four digits clear of the frame.
  Control(14, 74, S("L02"), kWigetField | kWigetNotNegative);
  // The nine answers take rows 16 to 24 in the order of the list. The row moves on even where a
  // field is missing, so the later answers stay on their lines.
  int row = 16;
  for (const char* n : {"A05", "A09", "A10", "A11", "A02", "A12", "A13", "A16", "A08"}) YesNo(row++, 75, S(n));
}

void PageD(Pit36LWork* w) {
  // Marker and amount share rows 4, 6 and 8. The marker lives in the work record and not in a
  // field, so it is defined directly and carries its index for MarkerChanged.
  for (int i = 0; i < 3; ++i) {
    WigetDefinition* m = DefineWigetEx(4 + 2 * i, 58, &w->markers[i], 0, kWigetSwitch);
    if (m) {
      m->routine = MarkerChanged;
      m->userValue = i;
    }
    Amount(4 + 2 * i, 66, S(kReliefAmounts[i]), ExemptRevenueChanged);
  }
}

void PageE(Pit36LWork* w, bool addition) {
  // With the addition (variant 20) the agricultural amounts run the computation alone; without it
  // (variant 19) AgricultureChanged derives O07 and O08 first.
  const WigetRoutine agriculture = addition ? Recompute : AgricultureChanged;
  // The revenue is a plain number of the work record with no field to give its size, so width and
  // decimals are stated here.
  DefineWigetEx(16, 6, &w->revenue, 0, kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
  Shown(16, 21, S("O02"));
  Shown(16, 36, S("O03"));
  Shown(16, 51, S("O04"));
  Shown(16, 66, S("N01"));
  if (addition) Amount(18, 6, SA("O124"));
  Shown(19, 6, S("O68"));
  Shown(19, 66, S("O69"));
  Amount(23, 6, S("O05"), agriculture);
  Amount(23, 21, S("O06"), agriculture);
  Shown(23, 36, S("O07"));
  Shown(23, 51, S("O08"));
  Amount(23, 66, S("N02"));
}

void PageF(Pit36LWork*) {
  // Storing O09 opens or closes I01, placed on the next line.
  Amount(2, 66, S("O09"), LossesChanged);
  Text(4, 2, S("I01"));
  Amount(5, 66, S("O10"));
  Shown(6, 66, SA("O121"));
  Amount(7, 66, SA("O122"));
  Amount(8, 66, SA("O123"));
  Shown(9, 66, S("O36"));
  Shown(10, 66, S("O31"));
  Shown(11, 66, S("O43"));
  int row = 12;
  for (const char* n : {"O44", "O45", "O47", "O39", "O46"}) Amount(row++, 66, S(n));
  Shown(17, 66, S("O11"));
  row = 20;
  for (const char* n : {"O12", "O13", "O14", "O15"}) Amount(row++, 66, S(n));
  Shown(24, 66, S("O16"));
  Shown(25, 66, S("O17"));
}

void PageG(Pit36LWork*, bool enteredChanges) {
  Shown(3, 66, S("O49"));
  int row = 4;
  for (const char* n : {"O54", "O55", "O56", "O57"}) Shown(row++, 66, S(n));
  row = 10;
  for (const char* n : {"O58", "O59", "O60", "O61", "O62"}) Shown(row++, 66, S(n));
  Shown(17, 66, S("O63"));
  // Variant 20 has O64 and O65 typed, variant 19 only shows them; the rows are the same.
  if (enteredChanges) {
    Amount(22, 66, S("O64"));
    Amount(25, 66, S("O65"));
  } else {
    Shown(22, 66, S("O64"));
    Shown(25, 66, S("O65"));
  }
}

void PageH(Pit36LWork*) {
  // Row 6 is left free on this page, because variant 19 places O18 there itself.
  Shown(3, 66, S("O66"));
  Amount(4, 66, S("O33"));
  Shown(5, 66, S("O34"));
  Shown(8, 66, S("N03"));
  Shown(9, 66, S("O19"));
  Amount(10, 66, S("O20"));
  Text(12, 3, S("I11"));
  Amount(13, 66, S("O21"));
  Shown(14, 66, S("O22"));
  Shown(17, 66, S("O35"));
  Shown(20, 66, S("O24"));
  Shown(21, 66, S("N04"));
  Shown(22, 66, S("O26"));
  Shown(23, 66, S("O27"));
  Shown(24, 66, S("O28"));
}

// Variant 19 passes SectionKChanged, which sums the columns first; variant 20 keeps the plain
// computation.
void PageK(Pit36LWork*, WigetRoutine month = Recompute) {
  for (int m = 0; m < 12; ++m) {
    const int row = 9 + m;
    Amount(row, 12, S(Pit36LFieldName("N", 36 + m).c_str()), month);
    // The numbers jump after June because the sums lie between the blocks. This column runs N118
    // to N123 and goes on at N137, the next from N129 to N144 and the last from N135 to N151;
    // N136, N143, N150 and N157 are the sums in row 22.
    Amount(row, 30, SA(Pit36LFieldName("N", m < 6 ? 118 + m : 137 + m - 6).c_str()), month);
    Amount(row, 48, SA(Pit36LFieldName("N", m < 6 ? 124 + m : 144 + m - 6).c_str()), month);
    Amount(row, 66, SA(Pit36LFieldName("N", m < 6 ? 130 + m : 151 + m - 6).c_str()), month);
  }
  Shown(22, 12, SA("N136"));
  Shown(22, 30, SA("N143"));
  Shown(22, 48, SA("N150"));
  Shown(22, 66, SA("N157"));
}

void PageL(Pit36LWork*) {
  Shown(5, 66, SA("N158"));
  Shown(7, 66, SA("N159"));
  Amount(9, 66, S("O37"));
  Amount(11, 66, S("O29"));
  // NotAboveRecompute needs the limiting field in extra, and a missing O30 gives no control to set
  // it on.
  if (WigetDefinition* c = Amount(13, 66, S("O30"), NotAboveRecompute))
    c->extra = reinterpret_cast<intptr_t>(Pit36LField("O29"));
  Shown(15, 66, S("O38"));
  Amount(17, 66, S("O23"));
  Shown(19, 66, S("O40"));
  Shown(21, 66, S("O41"));
}

void PageMN(Pit36LWork*, int incomeRow = 21) {
  // N12 to N23 stand on the left and N24 to N35 on the right, in rows 6 to 17. They are placed
  // without a routine, so typing in them starts no computation.
  for (int m = 0; m < 12; ++m) {
    Control(6 + m, 15, S(Pit36LFieldName("N", 12 + m).c_str()), kWigetField);
    Control(6 + m, 42, S(Pit36LFieldName("N", 24 + m).c_str()), kWigetField);
  }
  Control(incomeRow, 14, S("O42"), kWigetField);
}

void PageP(Pit36LWork*) {
  // The share stands before F05 because KrsRule reads the stored O32 to decide whether a number is
  // required.
  Amount(2, 11, S("O32"), ShareRule);
  Text(2, 45, S("F05"), KrsRule);
  Text(4, 1, S("I04"));
  YesNo(5, 75, S("A04"));
  Text(9, 1, S("I02"));
  Shown(12, 11, S("K01"));
  Shown(12, 31, S("K03"));
  Shown(12, 51, S("K04"));
  Shown(12, 70, S("K10"));
  Text(16, 1, S("I10"));
  // The account number scrolls in 32 columns, clear of the currency.
  if (WigetDefinition* c = Text(18, 27, S("H05"))) c->type |= WigetTextWidth(32);
  Text(18, 70, S("B02"));
  Text(20, 22, S("G02"));
  Text(20, 70, S("C01"));
  YesNo(22, 75, S("A07"));
  Text(25, 18, S("H02"));
}

// ---- the screens of 2018 to 2021 -------------------------------------------------------

int EstateExemptionChanged(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeStored) return 0;
  // Unlike the answer A03, a yes here keeps a year already entered.
  SetExemptionYearField(g_work, "L03", "A06");
  Redraw(c);
  return 0;
}

// The share request of the years before 2022: refused above its limit.
int ShareOnePercent(WigetEvent* e, WigetDefinition* c, int32_t) {
  // Here a value above the limit is refused with a message and stays for the user to correct,
  // whereas ShareRule lowers it. A value equal to the limit passes.
  if (e->code == kWeValidate) {
    const double limit = Pit36LTaxShareLimit();
    const double value = TruncateOneDecimal(e->newDouble);
    if (ROUND(value, 2) > ROUND(limit, 2)) {
      e->message = PrintfQStr(MSGID(kMsgMaximum), limit);
      return 1;
    }
    e->newDouble = ROUND(value, 2);
    return 0;
  }
  if (e->code == kWeStored) {
    SetOppWidgetStates(g_work);
    Redraw(c);
  }
  return 0;
}

int NotAboveO43(WigetEvent* e, WigetDefinition* c, int32_t u) {
  if (e->code == kWeValidate) {
    // Read at each validation, so the limit follows the latest computation of O43.
    const double limit = Pit36LValue("O43");
    if (ROUND(e->newDouble, 2) > ROUND(limit, 2)) {
      e->message = PrintfQStr(MSGID(kMsgMaximum), limit);
      return 1;
    }
    return 0;
  }
  return Recompute(e, c, u);
}

// A year of the five before the working year (0: none).
int RecentYear(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  const long year = e->newLong;
  // With the working year 2020, the years 2015 to 2019 and 0 pass, while 2014 and 2020 are
  // refused.
  if (year != 0 && (year < Year() - 5 || year > Year() - 1)) {
    e->message = MSGID(kMsgIllegalYear);
    return 1;
  }
  return 0;
}

// 2013-2017: the business income and loss from its revenue and costs, then
// the whole computation.
int BusinessChanged(WigetEvent* e, WigetDefinition* c, int32_t u) {
  // The results must be in O03 and O04 before the computation starts.
  if (e->code == kWeStored) IncomeOrLoss("O01", "O02", "O03", "O04");
  return Recompute(e, c, u);
}

// 2013-2017: the advances due of the months make N01, then the computation.
int MonthOldChanged(WigetEvent* e, WigetDefinition* c, int32_t u) {
  if (e->code == kWeStored) {
    double sum = 0;
    // The twelve months are N36 to N47. The sum is built afresh each time, so a lowered or cleared
    // month is taken out as well.
    for (int n = 36; n <= 47; ++n) sum += Pit36LValue(Pit36LFieldName("N", n).c_str());
    SetPit36LValue("N01", sum);
  }
  return Recompute(e, c, u);
}

// No other return of the list dated the same.
int ReturnDate(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // An empty date converts to 0 and passes without a search for duplicates.
  const long day = date4long(e->date);
  return day > 0 && CheckDuplicateReturnDate(day, 1, kMsgDuplicateReturnDate, ReturnContinuationBinding.table,
                                             nullptr) != 0
             ? 1
             : 0;
}

// A rule without a case gives null, which leaves the control without a routine, except that
// PlaceRows gives an amount Recompute. A new rule therefore needs its case here.
WigetRoutine RuleRoutine(uint8_t rule) {
  switch (rule) {
    case kRuleRecompute: return Recompute;
    case kRulePurpose: return PurposeChanged;
    case kRuleExemption: return ExemptionAnswerChanged;
    case kRuleEstateExemption: return EstateExemptionChanged;
    case kRuleAgriculture: return AgricultureChanged;
    case kRuleMonth: return SectionKChanged;
    case kRuleLosses: return LossesChanged;
    case kRuleShareOnePercent: return ShareOnePercent;
    case kRuleKrs: return KrsRule;
    case kRuleNotAboveO29: return NotAboveRecompute;
    case kRuleNotAboveO43: return NotAboveO43;
    case kRuleRecentYear: return RecentYear;
    case kRuleReturnDate: return ReturnDate;
    case kRuleNip: return NipFieldCallback;
    case kRuleBusiness: return BusinessChanged;
    case kRuleMonthOld: return MonthOldChanged;
    default: return nullptr;
  }
}

// Places the rows over the variant's pages.
void PlaceRows(Pit36LWork* w, const Pit36LScreenRow* rows, int count, int (*const* pages)(), int pageCount) {
  // No page is open yet, so the first row opens page 0.
  int page = -1;
  for (int i = 0; i < count; ++i) {
    const Pit36LScreenRow& r = rows[i];
    // Pages open as the rows reach them and the page never steps back, so the rows must be ordered
    // by page. A row of page 2 met on page 0 opens 1 and 2, and a page without rows still gets its
    // text.
    while (page < r.page && page + 1 < pageCount) {
      ++page;
      Page(page, pages[page]);
    }
    // "A.O124" is looked up as O124 in the continuation row; a name without the prefix belongs to
    // the return row.
    const bool next = std::strncmp(r.field, "A.", 2) == 0;
    DbfField** slot = next ? SA(r.field + 2) : S(r.field);
    const WigetRoutine routine = RuleRoutine(r.rule);
    WigetDefinition* c = nullptr;
    switch (r.kind) {
      case kRowAmount: c = Amount(r.row, r.col, slot, routine ? routine : Recompute); break;
      case kRowShown: c = Shown(r.row, r.col, slot); break;
      case kRowYesNo: c = YesNo(r.row, r.col, slot, routine); break;
      case kRowText:
        // A field of 100 characters at column 20 would end at 120, so it gets a window of 78 - 20
        // = 58 columns.
        c = Text(r.row, r.col, slot, routine);
        // A text wider than what is left of the line scrolls.
        if (c && slot && *slot && r.col + static_cast<int>(f4len(*slot)) > 78) c->type |= WigetTextWidth(78 - r.col);
        break;
      case kRowDate: c = Control(r.row, r.col, slot, kWigetField | kWigetSub1, routine); break;
      // The purpose always gets its own routine, whatever rule the row names.
      case kRowPurpose: c = CodeControl(r.row, r.col, slot, kPurposes, PurposeChanged); break;
      case kRowCorrectionKind: c = CodeControl(r.row, r.col, slot, kCorrectionKinds); break;
      case kRowYear: c = Control(r.row, r.col, slot, kWigetField | kWigetNotNegative, routine); break;
      case kRowRevenue:
        c = DefineWigetEx(r.row, r.col, &w->revenue, 0,
                          kWigetAmount | kWigetReadOnly | WigetWidth(12) | WigetDecimals(2));
        break;
      default: break;
    }
    // NotAboveRecompute finds its limit here, as on PageL.
    if (c && r.rule == kRuleNotAboveO29) c->extra = reinterpret_cast<intptr_t>(Pit36LField("O29"));
  }
  // Pages after the last row still have to be opened for their text.
  while (page + 1 < pageCount) {
    ++page;
    Page(page, pages[page]);
  }
}

// The array must hold as many pages as the count passed to PlaceRows. Resources 681 and 682 also
// serve variant 17, so a change to them shows in both.
inline constexpr int (*kPagesV18[8])() = {TaxResource<940>, TaxResource<941>, TaxResource<942>, TaxResource<943>,
                                          TaxResource<944>, TaxResource<681>, TaxResource<682>, TaxResource<945>};
inline constexpr int (*kPagesV17[8])() = {TaxResource<676>, TaxResource<677>, TaxResource<678>, TaxResource<679>,
                                          TaxResource<680>, TaxResource<681>, TaxResource<682>, TaxResource<683>};
inline constexpr int (*kPagesV16[7])() = {TaxResource<663>, TaxResource<664>, TaxResource<665>, TaxResource<666>,
                                          TaxResource<667>, TaxResource<668>, TaxResource<669>};
inline constexpr int (*kPagesV15[7])() = {TaxResource<303>, TaxResource<304>, TaxResource<305>, TaxResource<306>,
                                          TaxResource<307>, TaxResource<308>, TaxResource<309>};

// 2013-2015 share their first pages, 2014 and 2015 also pages 4 and 5.
inline constexpr int (*kPagesV9[6])() = {TaxResource<179>, TaxResource<180>, TaxResource<181>,
                                         TaxResource<316>, TaxResource<317>, TaxResource<318>};
inline constexpr int (*kPagesV10[6])() = {TaxResource<179>, TaxResource<180>, TaxResource<181>,
                                          TaxResource<182>, TaxResource<183>, TaxResource<175>};
inline constexpr int (*kPagesV11[6])() = {TaxResource<179>, TaxResource<180>, TaxResource<181>,
                                          TaxResource<182>, TaxResource<183>, TaxResource<184>};
inline constexpr int (*kPagesV12[6])() = {TaxResource<190>, TaxResource<191>, TaxResource<192>,
                                          TaxResource<193>, TaxResource<194>, TaxResource<195>};
inline constexpr int (*kPagesV14[6])() = {TaxResource<201>, TaxResource<202>, TaxResource<203>,
                                          TaxResource<204>, TaxResource<205>, TaxResource<206>};

// ---- the pages of variant 19 ----------------------------------------------------------------

// Numbers of their own: the catalogue's 1125-1141 are partly taken by other
// screens and prints of the module.
inline constexpr int (*kPagesV19[9])() = {TaxResource<1126>, TaxResource<688>,  TaxResource<1130>,
                                          TaxResource<176>,  TaxResource<177>,  TaxResource<178>,
                                          TaxResource<212>,  TaxResource<213>,  TaxResource<214>};

void PageFV19(Pit36LWork*) {
  // These are the lines of PageF without O121 to O123, so all from O36 down stand three rows
  // higher: O36 on row 6 instead of 9, O16 on 21 instead of 24. A change to a shared line has to
  // be made in both functions.
  Amount(2, 66, S("O09"), LossesChanged);
  Text(4, 2, S("I01"));
  Amount(5, 66, S("O10"));
  Shown(6, 66, S("O36"));
  Shown(7, 66, S("O31"));
  Shown(8, 66, S("O43"));
  int row = 9;
  for (const char* n : {"O44", "O45", "O47", "O39", "O46"}) Amount(row++, 66, S(n));
  Shown(14, 66, S("O11"));
  row = 17;
  for (const char* n : {"O12", "O13", "O14", "O15"}) Amount(row++, 66, S(n));
  Shown(21, 66, S("O16"));
  Shown(22, 66, S("O17"));
}

void PageShareV19(Pit36LWork*) {
  // Shares a page with PageMN, whose O42 variant 19 moves up to row 20 to stay clear of these
  // lines.
  Amount(22, 30, S("O32"), ShareRule);
  Text(22, 53, S("F05"), KrsRule);
  Text(24, 1, S("I04"));
  YesNo(25, 75, S("A04"));
}

void PageQUV19(Pit36LWork*) {
  // The lower part of PageP on a page of its own, with K06 added; the share is placed by
  // PageShareV19.
  Text(3, 1, S("I02"));
  Shown(7, 9, S("K01"));
  Shown(7, 23, S("K03"));
  Shown(7, 37, S("K04"));
  Shown(7, 50, S("K10"));
  Shown(7, 64, S("K06"));
  Text(11, 1, S("I10"));
  if (WigetDefinition* c = Text(12, 22, S("H05"))) c->type |= WigetTextWidth(32);
  Text(12, 70, S("B02"));
  Text(14, 17, S("G02"));
  Text(14, 70, S("C01"));
  YesNo(17, 75, S("A07"));
  Text(21, 18, S("H02"));
}

}  // namespace

Pit36LWork* ActivePit36LWork() { return g_work; }
// Only the pointer is stored, so the work record must stay alive until another one or null is set.
void SetActivePit36LWork(Pit36LWork* work) { g_work = work; }

double Pit36LTaxShareLimit() {
  // Without figures for the year the share is 0, and so is the limit. With N04 at 1000 and a share
  // of 0.01 the limit is 10.
  const TaxYearFigures* f = TaxFiguresOfYearOrFirst(Year());
  return TruncateOneDecimal(Pit36LValue("N04") * (f ? f->taxTransferShare : 0));
}

void DefinePit36LScreenV20(Pit36LWork* w) {
  // Each Page call must come before the controls of that page. PageD and PageE fill one page
  // together.
  Page(0, kPagesV20[0]);
  PageA(w);
  Page(1, kPagesV20[1]);
  PageD(w);
  PageE(w, true);
  Page(2, kPagesV20[2]);
  PageF(w);
  Page(3, kPagesV20[3]);
  PageG(w, true);
  Page(4, kPagesV20[4]);
  PageH(w);
  Page(5, kPagesV20[5]);
  PageK(w);
  Page(6, kPagesV20[6]);
  PageL(w);
  Page(7, kPagesV20[7]);
  PageMN(w);
  Page(8, kPagesV20[8]);
  PageP(w);
}

void DefinePit36LScreenV19(Pit36LWork* w) {
  Page(0, kPagesV19[0]);
  // Row 2 is left free by PageA, so the date can be added here without moving the shared controls.
  Control(2, 24, S("DAT"), kWigetField | kWigetSub1);
  PageA(w);
  Page(1, kPagesV19[1]);
  PageD(w);
  PageE(w, false);
  Page(2, kPagesV19[2]);
  PageFV19(w);
  Page(3, kPagesV19[3]);
  PageG(w, false);
  Page(4, kPagesV19[4]);
  PageH(w);
  // Fills the row PageH leaves free, and must come before the next Page call to land on the same
  // page.
  Shown(6, 66, S("O18"));
  Page(5, kPagesV19[5]);
  PageK(w, SectionKChanged);
  Page(6, kPagesV19[6]);
  PageL(w);
  Page(7, kPagesV19[7]);
  PageMN(w, 20);
  PageShareV19(w);
  Page(8, kPagesV19[8]);
  PageQUV19(w);
}

void DefinePit36LScreenV18(Pit36LWork* w) { PlaceRows(w, kScreenRowsV18, kScreenRowCountV18, kPagesV18, 8); }
void DefinePit36LScreenV17(Pit36LWork* w) { PlaceRows(w, kScreenRowsV17, kScreenRowCountV17, kPagesV17, 8); }
void DefinePit36LScreen2018(Pit36LWork* w) {
  // Anything other than variant 16, a missing variant included, gets the rows of variant 15.
  if (w->variant && w->variant->variant == 16) PlaceRows(w, kScreenRowsV16, kScreenRowCountV16, kPagesV16, 7);
  else PlaceRows(w, kScreenRowsV15, kScreenRowCountV15, kPagesV15, 7);
}

void DefinePit36LScreenOld(Pit36LWork* w) {
  // The row counts are defined elsewhere, so the table holds their addresses and they are read
  // when the screen is built. A variant not in the table places nothing.
  struct OldScreen {
    int variant;
    const Pit36LScreenRow* rows;
    const int* count;
    int (*const* pages)();
  };
  static const OldScreen kOld[] = {{9, kScreenRowsV9, &kScreenRowCountV9, kPagesV9},
                                   {10, kScreenRowsV10, &kScreenRowCountV10, kPagesV10},
                                   {11, kScreenRowsV11, &kScreenRowCountV11, kPagesV11},
                                   {12, kScreenRowsV12, &kScreenRowCountV12, kPagesV12},
                                   {14, kScreenRowsV14, &kScreenRowCountV14, kPagesV14}};
  for (const OldScreen& s : kOld)
    if (w->variant && w->variant->variant == s.variant) PlaceRows(w, s.rows, *s.count, s.pages, 6);
}

void SetPit36LWidgetStates(Pit36LWork* w) {
  // Call this once the controls are defined, since Disable works on the controls in the work
  // record.
  if (!w || !w->variant) return;
  const int variant = w->variant->variant;
  // Only '1' closes the kind of correction; a blank purpose leaves it open.
  if (variant >= 16) Disable(S("A14"), Pit36LChar("A01") == '1');
  if (variant >= 19)
    for (int i = 0; i < 3; ++i) Disable(S(kReliefAmounts[i]), w->markers[i] != 'T');
  if (variant == 15) {
    // Variant 15 serves both forms: the first list is closed for PIT-36LS, the second for PIT-36L.
    // Each is set either way, so a state left from the other form is undone.
    const bool ls = w->form == kPit36LSForm;
    for (const char* n : {"A03", "A05", "L02", "O05", "O06", "O07", "O08", "N02", "O10", "O33", "O36", "O15", "O17",
                          "O23", "O34", "K07", "A07", "H02"})
      Disable(S(n), ls);
    for (const char* n : {"A06", "L03", "O46", "H03"}) Disable(S(n), !ls);
  }
}

void SetOppWidgetStates(Pit36LWork* w) {
  if (!w) return;
  const bool none = Pit36LValue("O32") == 0;
  // The recipient's number, purpose and consent are emptied before they are closed, so that none
  // of them stays in the return without a share.
  if (none) {
    for (const char* n : {"F05", "I04"})
      if (DbfField* f = Pit36LField(n)) FldCopyString(f, "");
    SetPit36LChar("A04", ' ');
  }
  for (const char* n : {"F05", "I04", "A04"}) Disable(S(n), none);
}

void SetExemptionYearField(Pit36LWork* w, const char* yearField, const char* answerField) {
  if (!w) return;
  // A blank answer counts as no and clears the year. A yes fills only a zero year: with the
  // working year 2021, 0 becomes 2020 while 2018 is kept.
  const bool no = Pit36LChar(answerField) != 'T';
  if (no) SetPit36LValue(yearField, 0);
  else if (Pit36LValue(yearField) == 0) SetPit36LValue(yearField, Year() - 1);
  Disable(S(yearField), no);
}
