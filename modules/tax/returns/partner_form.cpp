/*
 * Builds and runs the full-screen entry forms for a partner and for a co-worker over the current
 * partners row. RunForm prepares the row's values, has the page functions fill one table of
 * controls, and repeats the dialog until the user confirms or gives up. While it runs, routines
 * attached to single controls check what is typed, derive dependent fields and enable or disable
 * others. Values with no field of their own, such as the office name and the month flags, live in
 * g_form, which the controls point into and RunForm saves and restores. The working year selects
 * the page layouts and part of the rules.
 */
#include "modules/tax/returns/partner_form.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/decl/payroll_params.h"
#include "common/firm/micro_account.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/health_compute.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"

// Each text starts with a three-character number, which CodeListText cuts off, so a new entry
// needs the same prefix. The entry with a null text closes the list.
const CodeListEntry kTaxFormList[] = {
    {"1. PIT wg skali   ", 1}, {"2. PIT liniowy    ", 2}, {"3. ryczałt        "_cp, 3}, {"4. karta podatkowa", 4},
    {nullptr, 0}};
const CodeListEntry kSexList[] = {{"1. kobieta  ", 'K'}, {"2. mężczyzna"_cp, 'M'}, {nullptr, 0}};
const CodeListEntry kIdentityDocumentList[] = {{"1. dowod osobisty", '1'}, {"2. paszport      ", '2'},
                                               {"3. PESEL         ", 'P'}, {"4. REGON         ", 'R'},
                                               {"5. brak          ", kEmptyCode}, {nullptr, 0}};

// Gives a list entry's text without its number, or an empty string for an unknown code. Code 2 in
// kTaxFormList yields "PIT liniowy" with its padding blanks kept. The result points into the
// list's own text, so the caller neither frees nor changes it.
const char* CodeListText(const CodeListEntry* list, int code) {
  const int index = ListCodeIndex(list, code);
  if (index < 0) return "";
  const char* text = list[index].text;
  return std::strlen(text) > 3 ? text + 3 : "";
}

namespace {

enum : unsigned {
  kMsgBadCode = 11,               // "Błędny kod !"
  kMsgOnlyReporters = 245,        // "Tylko ' ','0','1','2','3'"
};

constexpr int kKeyAltP = 0x1900;
// From this working year the forms have their later layout.
constexpr int kFirstLayout2022 = 2022;
// The accident rate: the older field up to 2017, both in 2018 (before and
// from April), the newer one from 2019.
constexpr int kLastOlderRateYear = 2017, kBothRatesYear = 2018;
// The last year is the first plus the span, so the relief covers four calendar years: 2022 gives
// 2025.
constexpr int kFirstReturnReliefYear = 2022, kReturnReliefSpan = 3;
// Room for every control of the seven pages.
constexpr int kPartnerControls = 200, kCoworkerControls = 80;

// The form pages.
inline constexpr int (*PartnerPage1)() = TaxResource<1101>;
inline constexpr int (*PartnerPage2)() = TaxResource<1102>;
inline constexpr int (*PartnerPage3)() = TaxResource<1103>;
inline constexpr int (*PartnerPage4)() = TaxResource<1104>;
inline constexpr int (*PartnerPage5)() = TaxResource<1105>;
inline constexpr int (*PartnerPage6)() = TaxResource<1106>;
inline constexpr int (*PartnerPage7)() = TaxResource<1107>;
// These two stand in for the first two pages from 2022; pages three to seven serve both layouts.
inline constexpr int (*PartnerPage1From2022)() = TaxResource<1111>;
inline constexpr int (*PartnerPage2From2022)() = TaxResource<1112>;
inline constexpr int (*CoworkerPage1)() = TaxResource<873>;
inline constexpr int (*CoworkerPage2)() = TaxResource<874>;
inline constexpr int (*CoworkerPage1From2022)() = TaxResource<1000>;
inline constexpr int (*CoworkerPage2From2022)() = TaxResource<1001>;

int WorkingYear() { return EnvCurrent()->workingYear; }

// Copies by the field's length, since field data in the record buffer has no terminating null, and
// drops trailing blanks. An all-blank field or a null pointer gives an empty string.
std::string Text(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// What one form works on besides the record: the office's name shown, the
// month flags of the senior relief, the accident rate edited on a copy.
struct FormState {
  // The office control edits this buffer directly, so its address must hold as long as the dialog
  // runs. Only the office's code is kept in the row, in URZ.
  char officeName[56];
  // One character per month, January first, without a terminator. The address of each element also
  // identifies its control.
  char months[12];
  // Lets a refused NIP or PESEL stand, turns off filling the micro-account and reverses the title
  // code test.
  bool coworker;
};
// The control routines receive only the event and the control, so the running form's state has to
// be reachable from here.
FormState g_form{};

// ---- defining the controls -----------------------------------------------------------------

WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0) {
  // The slot is also the key by which StateOfWigetsBySrc_ and WigetBySource find the control
  // later, so those lookups must use PartnerSlot with the same name.
  return DefineWigetEx(row, col, PartnerSlot(name), 0, kWigetField | options);
}
WigetDefinition* Switch(int row, int col, const char* name) {
  return DefineWigetEx(row, col, PartnerSlot(name), 0, kWigetSwitchField);
}
WigetDefinition* Coded(int row, int col, const char* name, const CodeListEntry* list) {
  // The list travels as an integer parameter, so it must outlive the controls; the lists used here
  // are constants of this file.
  return DefineWigetEx(row, col, PartnerSlot(name), reinterpret_cast<intptr_t>(list), kWigetCodeField);
}
void Page(int (*text)()) {
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}
void PageBreak() { DefineWigetEx(0, 0, nullptr, 0, kWigetPage); }

// Every control of the running dialog drawn again (after a rule changed
// other fields).
void RedrawAll(WigetDefinition* control) {
  // Only marks the controls; the drawing itself is left to the dialog. Without an open window or a
  // control table nothing happens.
  int window = WigetWindowOf(control);
  WindowRecord* w = window >= 0 ? w4record(window) : nullptr;
  if (!w || !w->dialog.controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(w->dialog.controls, &slots);
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}
// The table of the dialog the control runs in, or null when it belongs to no window; callers then
// skip the state changes.
WigetDefinition* Controls(WigetDefinition* control) {
  int window = WigetWindowOf(control);
  WindowRecord* w = window >= 0 ? w4record(window) : nullptr;
  return w ? w->dialog.controls : nullptr;
}

// ---- the field rules -------------------------------------------------------------------------

// The micro-account number from a valid identifier, when none is set.
void FillMicroAccount(const std::string& identifier, const char* source) {
  // A number already present is never replaced, and an identifier that yields no number leaves the
  // field empty without a message.
  DbfField* n50 = PartnerField("N50");
  if (!n50 || !FieldIsEmpty(n50)) return;
  std::string number = MicroAccountNumber(identifier.c_str());
  if (number.empty()) return;
  FldCopyString(n50, number.c_str());
  MessageWindow(kMwInfo, "Wygenerowano numer mikrorachunku", source, nullptr);
}

// A NIP or PESEL entry: `valid` checks the text typed (and tells the user
// why it is refused; the co-worker form lets a refused one stand, as its
// rule says); once stored, an owner's `identifier` (empty when it does not
// serve) fills an empty micro-account.
template <class Valid, class Identifier>
int IdentifierRule(WigetEvent* e, WigetDefinition* control, Valid valid, Identifier identifier, const char* source) {
  // The check stands on the left of the "or" so that it runs, and shows its message, for a
  // co-worker too. Swapping the operands would silence it there.
  if (e->code == kWeValidate) return valid(e->text ? e->text : "") || g_form.coworker ? 0 : 1;
  if (e->code == kWeStored && !g_form.coworker) {
    // The identifier is read back from the record, not from the event's text, so this works only
    // once the value is stored.
    const std::string id = identifier();
    if (!id.empty()) {
      FillMicroAccount(id, source);
      RedrawAll(control);
    }
  }
  return 0;
}

// The typed text is checked with messages, the stored one again silently. Only ten digits that
// pass the second check serve, so an accepted entry of another form leaves N50 alone.
int NipRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  return IdentifierRule(
      e, control, [](const char* text) { return ValidNip(text, 1, 1) != 0; },
      [] {
        std::string digits = NipDigits(PartnerField("NIP"));
        return digits.size() == 10 && ValidNip(digits.c_str(), 0, 0) ? digits : std::string();
      },
      "na podstawie NIP.");
}

// NIP and PESEL feed the same N50. Whichever yields a number first fills it, and the other then
// finds it set.
int PeselRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  return IdentifierRule(
      e, control, [](const char* text) { return ValidPesel(text, 1, 1) != 0; },
      [] {
        std::string pesel = Text(PartnerField("PES"));
        return !pesel.empty() && IsValidPesel(pesel.c_str(), 0) ? pesel : std::string();
      },
      "na podstawie PESEL.");
}

// A refusal needs both parts: the text put in the event's message and the result 1.
int TitleCodeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  std::string code = e->text ? e->text : "";
  if (PartnerTitleCodePasses(code.c_str(), g_form.coworker)) return 0;
  e->message = MSGID(kMsgBadCode);
  return 1;
}

int HolidayCodeRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  std::string code = e->text ? e->text : "";
  // A blank code passes as well, although the window below lists only the three codes.
  if (HolidayTitleCodePasses(code.c_str())) return 0;
  MessageWindow(kMwWarning, "Dopuszczalne kody:", "0514  podstawa = 60 % przeciętnego wynagrodzenia"_cp,
                "0574  podstawa = 30 % minimalnego wynagrodzenia", "0594  podstawa zależy od dochodu"_cp, nullptr);
  return 1;
}

int HolidayMonthRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // 0 is accepted and stands for no month entered.
  if (e->newLong >= 0 && e->newLong <= 12) return 0;
  e->message = "Błędny miesiąc!"_cp;
  return 1;
}

int PensionRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) {
    // URE follows UEM each time the switch is stored, so the two hold the same flag afterwards.
    if (DbfField* ure = PartnerField("URE")) f4assign_char(ure, PartnerFlag("UEM"));
  }
  return 0;
}

int ReporterRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // An empty text counts as a blank, and only the first character is looked at.
  const char c = e->text && e->text[0] ? e->text[0] : ' ';
  if (c == ' ' || (c >= '0' && c <= '3')) return 0;
  e->message = MSGID(kMsgOnlyReporters);
  return 1;
}

// The return relief: its first year (ILP) is entered only while RE6 is
// set; the last year follows.
void ReturnReliefStates(WigetDefinition* table) {
  const bool on = PartnerFlag("RE6") == 'T';
  // The null ends the list of sources. The state is set on the control found by its source, so ILP
  // must already be defined in the table.
  StateOfWigetsBySrc_(kWsDisabled, !on, table, PartnerSlot("ILP"), nullptr);
}
int ReturnReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  DbfField* ilp = PartnerField("ILP");
  DbfField* ili = PartnerField("ILI");
  if (!ilp || !ili) return 0;
  if (PartnerFlag("RE6") == 'T') {
    // A first year already entered is kept; only 0 takes the working year. In 2024 an empty ILP
    // becomes 2024 and ILI 2027, while an ILP of 2022 stays and gives 2025.
    if (f4long(ilp) == 0) f4assign_long(ilp, WorkingYear());
    f4assign_long(ili, f4long(ilp) + kReturnReliefSpan);
  } else {
    // Switching the relief off clears both years, so no old period remains in the row.
    f4assign_long(ilp, 0);
    f4assign_long(ili, 0);
  }
  // The state is changed before the redraw, so that the controls appear with both their new values
  // and their new state.
  if (WigetDefinition* table = Controls(control)) ReturnReliefStates(table);
  RedrawAll(control);
  return 0;
}
int ReturnReliefYearRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeValidate) {
    // The lower limit applies only while the relief is on: 2021 is refused, 2022 passes. With the
    // relief off, the 0 that ReturnReliefRule stores is valid.
    if (PartnerFlag("RE6") == 'T' && e->newLong < kFirstReturnReliefYear) {
      e->message = "Błędny rok!"_cp;
      return 1;
    }
    return 0;
  }
  if (e->code == kWeStored) {
    DbfField* ilp = PartnerField("ILP");
    if (ilp && f4long(ilp) > 0) f4assign_long(PartnerField("ILI"), f4long(ilp) + kReturnReliefSpan);
    RedrawAll(control);
  }
  return 0;
}

// The senior relief's month flags: entered only while USN is set, blank
// otherwise.
void SeniorMonthStates(WigetDefinition* table) {
  // Anything but 'N' counts as set, a blank flag included.
  const bool on = PartnerFlag("USN") != 'N';
  for (char& month : g_form.months) {
    // Switching off wipes the flags in the buffers, so switching on again starts from blanks, and
    // a confirmed form writes those blanks to the row.
    if (!on) month = ' ';
    StateOfWigetsBySrc_(kWsDisabled, !on, table, &month, nullptr);
  }
}
// A month flag holds 'T' or 'N'; a flag left blank counts the month.
int SeniorMonthRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || !e->text) return 0;
  // The reference changes the event's text in place, so a blank or 't' goes on as 'T' and 'n' as
  // 'N'. A month whose control is never validated keeps its blank.
  char& c = e->text[0];
  if (c == ' ' || c == 't') c = 'T';
  if (c == 'n') c = 'N';
  if (c == 'T' || c == 'N') return 0;
  e->message = "Wpisz T lub N";
  return 1;
}
int SeniorReliefRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeStored) return 0;
  if (WigetDefinition* table = Controls(control)) SeniorMonthStates(table);
  RedrawAll(control);
  return 0;
}

// The health base of the previous year's revenue.
void SetHealthBase() {
  // Derives PZD from ZAR while N62 is 'T' and sets it to 0 otherwise. An unbound ZAR counts as a
  // revenue of 0.
  DbfField* pzd = PartnerField("PZD");
  if (!pzd) return;
  const double zar = PartnerField("ZAR") ? f4double(PartnerField("ZAR")) : 0;
  f4assign_double(pzd, PartnerFlag("N62") == 'T' ? PartnerHealthBase(zar) : 0);
}
// With N62 off, no revenue is required. With it on, zero, a negative amount and an unbound field
// all count as missing.
bool HealthRevenueMissing() {
  DbfField* zar = PartnerField("ZAR");
  return PartnerFlag("N62") == 'T' && (!zar || f4double(zar) <= 0);
}
constexpr const char* kMsgAmountAboveZero = "Kwota musi być większa od zera!"_cp;
int HealthRevenueRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  // On leaving, a missing revenue is answered with 2 before the base is touched; otherwise the
  // base is computed again, even if the amount was not changed.
  if (e->code == kWeLeaving) {
    if (HealthRevenueMissing()) {
      Uwaga(kMsgAmountAboveZero);
      return 2;
    }
    SetHealthBase();
    RedrawAll(control);
    return 0;
  }
  if (e->code == kWeStored) {
    SetHealthBase();
    RedrawAll(control);
  }
  return 0;
}
// Attached to the N62 switch: turning it on computes the base from the revenue already in ZAR,
// turning it off sets the base to 0.
int HealthFromRevenueRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeStored) {
    SetHealthBase();
    RedrawAll(control);
  }
  return 0;
}

// The tax office: chosen from the dictionary only (F4); its code goes into
// URZ.
void TaxOfficeChosen(WigetDefinition* control) {
  // Works on the dictionary row current at the moment of choice, so the table must not be moved
  // before the code and the name are taken.
  DbfField* kod = BoundField(&TaxOfficesBinding, "KOD");
  if (kod && PartnerField("URZ")) f4assign_long(PartnerField("URZ"), f4long(kod));
  // The name is taken by position, so the second field of the binding has to remain the one to
  // show.
  StrCopy(g_form.officeName, sizeof g_form.officeName, Text(TaxOfficesBinding.fields[1]).c_str());
  WigetSetString(control, g_form.officeName);
}
int TaxOfficeRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  return TaxOfficeChoiceEvent(e, control, TaxOfficeChosen);
}

// Given to the dialog for the co-worker form alone. The answer is 0 for Alt+P as for other keys.
int FormKeys(int key, int, int32_t) {
  if (key == kKeyAltP) print_screen();
  return 0;
}

// ---- the pages -------------------------------------------------------------------------------

void AccidentRateControls(int row, int col2018) {
  const int year = WorkingYear();
  if (year <= kLastOlderRateYear) {
    Field(row, 64, "SWY");
  } else if (year == kBothRatesYear) {
    // The label starts 15 columns before the rate so that the field falls into its blank gap ahead
    // of the per cent sign: at column 49 the label begins at 34. Move both together.
    DefineWigetEx(row, col2018 - 15, " do 1 kwietnia       % ", 0, kWigetLabel);
    Field(row, col2018, "SWY");
    Field(row, 64, "RE3");
  } else {
    Field(row, 64, "RE3");
  }
}

// The personal data (rows 1-12 at column 13) and the address (column 52,
// the post office and the telephones at column 48 on the partner's page)
// of the first page before 2022 and of the co-worker's first page; the
// co-worker's PESEL comes before the NIP.
void PersonAndAddressFields(bool coworker) {
  int row = 1;
  for (const char* name : {"NAZ", "IM1", "IM2", "IMO", "IMM"}) Field(row++, 13, name);
  Coded(6, 13, "N60", kSexList);
  Field(7, 13, "DAU", kWigetSub1);
  Field(8, 13, "MUR");
  // The two conditional lines around the NIP keep the controls defined in the order of their rows:
  // PESEL 9 and NIP 10 for a co-worker, the reverse for a partner.
  if (coworker) Field(9, 13, "PES")->routine = PeselRule;
  Field(coworker ? 10 : 9, 13, "NIP")->routine = NipRule;
  if (!coworker) Field(10, 13, "PES")->routine = PeselRule;
  Field(11, 13, "NUD");
  Coded(12, 13, "TID", kIdentityDocumentList);
  row = 1;
  for (const char* name : {"WOJ", "POW", "GMI", "MIA", "ULI", "NRD", "NRM"}) Field(row++, 52, name);
  Field(8, 52, "KOD", kWigetPostal);
  // The country field KRA keeps column 48 on both forms; the post office and the telephones move.
  const int col = coworker ? 52 : 48;
  Field(9, col, "PCZ");
  Field(10, 48, "KRA");
  Field(11, col, "TEL");
  Field(12, col, "TEF");
}

void PartnerPersonalPage(int year) {
  if (year >= kFirstLayout2022) {
    Page(PartnerPage1From2022);
    Field(1, 13, "NAZ");
    Field(2, 13, "IM1");
    Coded(3, 13, "N60", kSexList);
    Field(4, 13, "DAU", kWigetSub1);
    Field(5, 13, "NIP")->routine = NipRule;
    Field(6, 13, "PES")->routine = PeselRule;
    Field(7, 13, "NUD");
    Coded(8, 13, "TID", kIdentityDocumentList);
    Field(1, 48, "KRA");
    Field(2, 52, "WOJ");
    Field(3, 52, "POW");
    Field(4, 52, "GMI");
    Field(5, 52, "KOD", kWigetPostal);
    Field(6, 52, "MIA");
    Field(7, 52, "ULI");
    Field(8, 52, "NRD");
    Field(9, 52, "NRM");
    Field(10, 19, "BAN");
    Field(11, 19, "KNT");
    // The length leaves the last byte of the buffer for the terminating null.
    DefineWigetEx(12, 19, g_form.officeName, sizeof g_form.officeName - 1, kWigetText)->routine = TaxOfficeRule;
    Field(13, 19, "N50", WigetTextWidth(58));
    Coded(15, 21, "ILR", kTaxFormList);
    Switch(15, 74, "RE5");
    Switch(16, 57, "COD");
    Switch(17, 57, "KON");
    Switch(19, 21, "UR4");
    Switch(19, 49, "RE6")->routine = ReturnReliefRule;
    Field(19, 65, "ILP")->routine = ReturnReliefYearRule;
    // Read-only because the relief's rules compute it from ILP.
    Field(19, 73, "ILI", kWigetReadOnly);
    Switch(20, 21, "USN")->routine = SeniorReliefRule;
    // The step between the flags grows from 6 columns to 7 after September, so the positions are
    // listed, not computed. They must match the text of the page.
    static const int kMonthColumns[12] = {4, 10, 16, 22, 28, 34, 40, 46, 52, 59, 66, 73};
    for (int m = 0; m < 12; ++m)
      DefineWigetEx(21, kMonthColumns[m], &g_form.months[m], 1, kWigetText)->routine = SeniorMonthRule;
    Switch(22, 25, "N61");
    return;
  }
  // Years before 2022 come here. The flags for the reliefs and the tax form are not offered, and
  // POK, PLI and PLK take their place.
  Page(PartnerPage1);
  PersonAndAddressFields(false);
  Field(14, 19, "BAN");
  Field(15, 19, "KNT");
  DefineWigetEx(16, 19, g_form.officeName, sizeof g_form.officeName - 1, kWigetText)->routine = TaxOfficeRule;
  Field(17, 19, "N50", WigetTextWidth(58));
  Switch(19, 55, "POK");
  Switch(20, 55, "PLI");
  Switch(21, 55, "PLK");
  Switch(22, 55, "COD");
}

void PartnerZusPage(int year) {
  PageBreak();
  Page(year >= kFirstLayout2022 ? PartnerPage2From2022 : PartnerPage2);
  Field(1, 29, "KTU")->routine = TitleCodeRule;
  Field(1, 67, "KTW")->routine = HolidayCodeRule;
  Field(2, 29, "SKN");
  Field(3, 29, "RE1");
  Field(4, 29, "MWS")->routine = HolidayMonthRule;
  Switch(4, 58, "CWS");
  Switch(4, 75, "FWS");
  Switch(5, 66, "UEM")->routine = PensionRule;
  Switch(6, 66, "UCH");
  Switch(7, 66, "UWY");
  if (year == kBothRatesYear) DefineWigetEx(8, 57, "do 1 kwietnia       %", 0, kWigetLabel);
  Field(8, 66, "RE3");
  Switch(9, 66, "UZD");
  Switch(10, 66, "UFP");
  Switch(11, 66, "ROP");
  Switch(12, 66, "UBE");
  Field(13, 66, "PER");
  Field(14, 66, "PCH");
  Field(15, 66, "PWY");
  Field(16, 66, "PFP");
  // From 2022 the base is computed from ZAR and only shown; before that it is typed in directly.
  if (year >= kFirstLayout2022) {
    Switch(17, 66, "N62")->routine = HealthFromRevenueRule;
    Field(18, 64, "ZAR")->routine = HealthRevenueRule;
    Field(19, 66, "PZD", kWigetReadOnly);
  } else {
    Field(17, 66, "PZD");
  }
  Field(21, 25, "DPM");
  Field(22, 25, "PMA")->routine = ReporterRule;
}

// Row `row` gets no control; the four fields take the rows below it. Called with 6, it fills rows
// 7 to 10, the last two fields asking for a text width of 60.
void PlaceControls(int row, const char* const names[4]) {
  for (int i = 0; i < 4; ++i) Field(row + 1 + i, 13, names[i], i >= 2 ? WigetTextWidth(60) : 0);
}

// Spreads nine places and eight properties over four pages: four places on each of the first two,
// the ninth place with five properties on the third, and the other three properties on the fourth.
void PartnerActivityPages() {
  static const char* const kPlaces[9][4] = {
      {"P73", "P74", "P75", "P76"}, {"A09", "A10", "A11", "A12"}, {"A18", "A19", "A20", "A21"},
      {"A27", "A28", "A29", "A30"}, {"A36", "A37", "A38", "A39"}, {"A45", "A46", "A47", "A48"},
      {"A54", "A55", "A56", "A57"}, {"N20", "N21", "N22", "N23"}, {"N10", "N11", "N12", "N13"}};
  static const char* const kProperties[8][2] = {{"P114", "P115"}, {"P121", "P122"}, {"A67", "A68"},
                                                {"A74", "A75"},   {"A81", "A82"},   {"A88", "A89"},
                                                {"A95", "A96"},   {"A102", "A103"}};
  PageBreak();
  Page(PartnerPage3);
  // The blocks start at rows 1, 6, 11 and 16, five rows apart, which leaves one row free above
  // each group of four fields.
  for (int i = 0; i < 4; ++i) PlaceControls(1 + 5 * i, kPlaces[i]);
  PageBreak();
  Page(PartnerPage4);
  for (int i = 0; i < 4; ++i) PlaceControls(1 + 5 * i, kPlaces[4 + i]);
  PageBreak();
  Page(PartnerPage5);
  PlaceControls(1, kPlaces[8]);
  // Each property takes two rows, so the five pairs fill rows 8 to 17; the next page continues the
  // table at index 5.
  for (int i = 0; i < 5; ++i) {
    Field(8 + 2 * i, 13, kProperties[i][0]);
    Field(9 + 2 * i, 13, kProperties[i][1]);
  }
  PageBreak();
  Page(PartnerPage6);
  for (int i = 0; i < 3; ++i) {
    Field(2 + 2 * i, 13, kProperties[5 + i][0]);
    Field(3 + 2 * i, 13, kProperties[5 + i][1]);
  }
}

void PartnerZonePage() {
  PageBreak();
  Page(PartnerPage7);
  static const char* const kZones[2][8] = {{"P82", "P83", "P84", "P85", "P86", "P87", "P88", "P89"},
                                           {"P98", "P99", "P100", "P101", "P102", "P103", "P104", "P105"}};
  // The zones start at rows 1 and 10. Six fields go one below another, and the last two share the
  // row after them, at columns 21 and 56.
  for (int z = 0; z < 2; ++z) {
    const int row = 1 + 9 * z;
    for (int i = 0; i < 6; ++i) Field(row + 1 + i, 13, kZones[z][i]);
    Field(row + 7, 21, kZones[z][6]);
    Field(row + 7, 56, kZones[z][7]);
  }
  // Here a zone is a column and a mark is a row: the first zone stands at column 58, the second at
  // 68, both on rows 20 to 22.
  static const char* const kMarks[2][3] = {{"P901", "P902", "P903"}, {"P1061", "P1062", "P1063"}};
  for (int z = 0; z < 2; ++z)
    for (int i = 0; i < 3; ++i) Field(20 + i, z == 0 ? 58 : 68, kMarks[z][i]);
}

void CoworkerPages(int year) {
  Page(year >= kFirstLayout2022 ? CoworkerPage1From2022 : CoworkerPage1);
  PersonAndAddressFields(true);
  // Static because the label is still drawn after this function has returned. P75 and P76, entry
  // lines on the partner's form, are only shown here.
  static char owner[80];
  std::snprintf(owner, sizeof owner, "%s", TrimFldsToQStr_(PartnerField("P75"), PartnerField("P76"), nullptr));
  DefineWigetEx(13, 17, owner, 0, kWigetLabel);
  Switch(14, 48, "COD");

  PageBreak();
  Page(year >= kFirstLayout2022 ? CoworkerPage2From2022 : CoworkerPage2);
  Field(1, 40, "KTU")->routine = TitleCodeRule;
  Field(2, 40, "SKN");
  Switch(4, 64, "UEM")->routine = PensionRule;
  Switch(5, 64, "UCH");
  Switch(6, 64, "UWY");
  AccidentRateControls(7, 49);
  Switch(8, 64, "UZD");
  Switch(9, 64, "UFP");
  Switch(10, 64, "RZA");
  Switch(11, 64, "ROP");
  Switch(12, 64, "UBE");
  Field(13, 64, "PER");
  Field(14, 64, "PCH");
  Field(15, 64, "PWY");
  // From 2022 the co-worker's page has no base field, and row 16 stays without a control.
  if (year < kFirstLayout2022) Field(16, 64, "PZD");
  Field(17, 64, "PFP");
  Field(21, 25, "DPM");
  Field(22, 25, "PMA")->routine = ReporterRule;
}

// ---- running a form ---------------------------------------------------------------------------

// The working values that only a saved form keeps: blank flags as 'N', an
// accident rate of 0 as 1.67.
void PrepareWorkingValues() {
  for (const char* name : {"PLI", "POK", "PLK", "ROP"})
    if (PartnerFlag(name) == ' ') f4assign_char(PartnerField(name), 'N');
  // Only a rate of exactly 0 is replaced; one already entered is kept.
  for (const char* name : {"SWY", "RE3"})
    if (DbfField* f = PartnerField(name); f && f4double(f) == 0) f4assign_double(f, 1.67);
}

void LoadOfficeName() {
  // Cleared first, so each way out below leaves an empty name, not an old one.
  g_form.officeName[0] = 0;
  DbfTable* offices = TaxOfficesBinding.table;
  if (!offices || SeekPartnerTaxOffice() != 45 || d4eof(offices)) return;
  DbfField* name = BoundField(&TaxOfficesBinding, "NAZ");
  DbfField* kod = BoundField(&TaxOfficesBinding, "KOD");
  // The row found is compared with URZ once more, and a code of 0 shows no name, so a neighbouring
  // office cannot appear.
  if (name && kod && PartnerField("URZ") && f4long(kod) == f4long(PartnerField("URZ")) && f4long(kod) != 0)
    StrCopy(g_form.officeName, sizeof g_form.officeName, Text(name).c_str());
}

// N30 characters 2-13 into the month buffers and back.
void MonthsFromRow() {
  // Month m stands at index m + 1, as the first character is not a month. A field of 5 characters
  // supplies January to April, and the remaining months become blank.
  DbfField* n30 = PartnerField("N30");
  for (int m = 0; m < 12; ++m)
    g_form.months[m] = n30 && f4len(n30) > static_cast<uint32_t>(m + 1) ? f4ptr(n30)[m + 1] : ' ';
}
void MonthsToRow() {
  DbfField* n30 = PartnerField("N30");
  if (!n30) return;
  // Starts from the whole field, so the first character and those after the twelfth month are
  // written back unchanged.
  std::string text(f4ptr(n30), f4len(n30));
  for (int m = 0; m < 12 && static_cast<std::size_t>(m + 1) < text.size(); ++m)
    text[static_cast<std::size_t>(m + 1)] = g_form.months[m] == 'T' ? 'T' : g_form.months[m] == 'N' ? 'N' : ' ';
  f4assign_n(n30, text.data(), static_cast<uint32_t>(text.size()));
}

// Returns 0 only when the user confirmed saving, and -1 after a failed allocation, an unopened
// window, an abandoned form or a declined save. Field values are assigned in the row while the
// form runs, and nothing here puts them back, so on -1 that is left to the caller.
int RunForm(bool coworker) {
  const int year = WorkingYear();
  // Page texts, page breaks and labels take an entry each, just as fields do, so added pages count
  // against these limits too.
  const int bytes = (coworker ? kCoworkerControls : kPartnerControls) * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return -1;
  FormState saved = g_form;
  g_form = FormState{};
  g_form.coworker = coworker;
  // Runs after the allocation, so a failure there leaves the row as it was, and before the dialog,
  // so the user sees the filled-in values.
  PrepareWorkingValues();
  if (!coworker) {
    LoadOfficeName();
    if (year >= kFirstLayout2022) MonthsFromRow();
  }
  // Must precede the page functions: DefineWigetEx is given no table, and the controls go into the
  // one set up here.
  ResetWigetsDefinition(controls, bytes, 0);
  if (coworker) {
    CoworkerPages(year);
  } else {
    PartnerPersonalPage(year);
    PartnerZusPage(year);
    PartnerActivityPages();
    PartnerZonePage();
    if (year >= kFirstLayout2022) {
      // Both look controls up by their source, so they have to follow the page functions. The
      // second may also blank the month flags, so it must come after MonthsFromRow.
      ReturnReliefStates(controls);
      SeniorMonthStates(controls);
    }
  }

  // Remembers the selected window, so that it can be selected again at the end.
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(3, 0, 25, 80, coworker ? " WSPÓŁPRACOWNIK "_cp : " WSPÓLNIK "_cp, controls, 0, 0);
  int result = -1;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    if (coworker) set_fun_help("Alt+P", "Drukuj ekran", 2);
    // The questions are the form's own: Esc at " Czy zapisać zmiany ?"
    // cancels the form instead of going back into it.
    WigetDefinition* first = nullptr;
    for (;;) {
      const int key =
          ActivateWindow(window, first, coworker ? FormKeys : nullptr, kDlgNoQuestions | kDlgEnterStays);
      if (key != kDlgAccepted) {
        // Answering no runs the dialog again on the same controls, so what was entered is still
        // there.
        if (AskAbandonForm()) break;
        first = nullptr;
        continue;
      }
      // A revenue the health base needs may have been left empty without
      // passing its field.
      if (!coworker && year >= kFirstLayout2022 && HealthRevenueMissing()) {
        Uwaga(kMsgAmountAboveZero);
        // The dialog is entered again at the revenue field, where the missing amount can be typed.
        first = WigetBySource(controls, PartnerSlot("ZAR"));
        continue;
      }
      // Declining to save also ends the form, with the result still -1.
      if (AskSaveForm(0)) result = 0;
      break;
    }
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  // Has to come before g_form is restored, as the flags are still in its buffers. Without
  // confirmation N30 keeps its content.
  if (result == 0 && !coworker && year >= kFirstLayout2022) MonthsToRow();
  // The window is already closed here, so nothing uses the table any more. What the controls hold
  // is released before the memory they stand in.
  FreeWigets(controls);
  free_mem(&controls);
  w4select(previous);
  g_form = saved;
  return result;
}

}  // namespace

// Pads or cuts the code to six characters and passes it when its kind fits the person: a partner
// needs a partner's code, a co-worker one that is not.
int PartnerTitleCodePasses(const char* code, bool coworker) {
  std::string text = code ? code : "";
  text.resize(6, ' ');
  return IsPartnerTitleCode(text.c_str()) != coworker ? 1 : 0;
}

// Only the first four characters decide: "0514" passes with any ending, "051" is padded to "051 "
// and fails, and a null or blank code passes.
int HolidayTitleCodePasses(const char* code) {
  std::string text = code ? code : "";
  text.resize(6, ' ');
  const std::string four = text.substr(0, 4);
  return four == "    " || four == "0514" || four == "0574" || four == "0594" ? 1 : 0;
}

// The revenue enters only through the factor chosen for the working year. With a parameter of
// 5000.55 and a factor of 0.6 the base is 3000.33.
double PartnerHealthBase(double revenue) {
  return ROUND(PayrollParams.value[kPayLumpSumHealthBasis] * LumpSumHealthFactor(WorkingYear(), revenue), 2);
}

int PartnerForm() { return RunForm(false); }
int CoworkerForm() { return RunForm(true); }
