// The employee form before 2023 (see employee_form.h).
#include "modules/records/payroll/employees/employee_form.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/cards/identifier_controls.h"
#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/employees/employee_card_frame.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Supplies the steps of the employee card used before 2023 and hands them to RunEmployeeCard,
// which owns the locking, the window and the storing. The steps fill the person record in the
// buffer, define four pages of controls over it and set which controls are open or shown. The
// working year picks between two layouts of the payroll page, so a rule must cope with a control
// that is not there. Validation goes through small checks that take plain values and give a
// verdict or a message, and the event routines turn those into refusals. The states are applied on
// opening and again when a ruling switch is stored.
enum : unsigned { kMsgPaidOrContract = 185, kMsgNotAnotherPerson = 149 };
constexpr int kFirstYearOf2022Layout = 2022;

inline constexpr int (*PersonalPage)() = RecordsResource<156>;
inline constexpr int (*PayrollPage)() = RecordsResource<157>;
inline constexpr int (*ContractsPage)() = RecordsResource<158>;
inline constexpr int (*OtherPage)() = RecordsResource<159>;
// Takes the place of PayrollPage from 2022; the other three page texts serve both layouts, so a
// change in them shows in both.
inline constexpr int (*PayrollPage2022)() = RecordsResource<322>;

constexpr const char* kEmployeeRateRange = "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %"_cp;
constexpr const char* kEmployerRateRange = "Dopuszczalna wartość musi się zawierać w zakresie od 0 % do 2,5 %"_cp;
constexpr const char* kTooYoung = "Pracownik za młody na ulgę dla seniora."_cp;
constexpr const char* kBadToDate = "Błąd daty 'DO'."_cp;

DbfTable* Persons() { return EmployeesBinding.table; }
DbfField* P(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField** PS(const char* name) { return BoundFieldSlot(&EmployeesBinding, name); }
// Read from the environment at each call, so the layout and the age checks follow the working year
// that is set at that moment.
int WorkingYear() { return EnvCurrent()->workingYear; }

// 'T' is not among these codes, though older records may hold it; PrepareExisting turns it into
// '2' or '3' before the list is shown.
const CodeListEntry kZeroPitCodes[] = {{"1. przesiedlenie", '1'}, {"2. rodzina 4+", '2'},
                                       {"3. pracujący senior"_cp, '3'}, {"N. NIE", 'N'}, {nullptr, 0}};
const CodeListEntry kCapInformers[] = {{"1. Ubezpieczonego", '1'}, {"2. Płatnika"_cp, '2'}, {"3. ZUS", '3'},
                                       {"4. Nie przekazana", '4'}, {nullptr, 0}};

WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0) {
  return CardField(row, col, name, options);
}
WigetDefinition* List(int row, int col, const char* name, const CodeListEntry* list) {
  return CardList(row, col, name, list);
}
WigetDefinition* Switch(int row, int col, const char* name, int position = 0) {
  return CardSwitch(row, col, name, position);
}
void Label(int row, int col, const char* text) { CardLabel(row, col, text); }
void Page(int (*text)()) { CardPage(text); }
void PageBreak() { CardPageBreak(); }

// The handlers are the shared ones under this form's short names; changing them in the frame
// changes this form too.
constexpr auto StatesChanged = CardStatesChanged;

constexpr auto EmployeeRateEvent = CardEmployeeRateEvent;
constexpr auto EmployerRateEvent = CardEmployerRateEvent;

// Validation looks at the value being entered and returns 1 to refuse it. Once the value is
// stored, the states are applied directly, so that the dates ODP and DOP appear or vanish with the
// choice.
int ZeroPitEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && !ZeroPitReliefValid(static_cast<int>(e->newLong))) {
    e->message = kTooYoung;
    return 1;
  }
  if (e->code == kWeStored && CurrentEmployeeCard()) UpdateEmployeeFormStates(CurrentEmployeeCard()->controls);
  return 0;
}

int ToDateEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // The start date is read from the record, since this event brings just the new end date. ODP
  // stands before DOP on the page, so it is normally entered first.
  if (!ReliefToDateValid(f4ptr(P("ODP")), e->date)) {
    e->message = kBadToDate;
    return 1;
  }
  return 0;
}

// `b` is the row of CFP, and the other rows follow from it except ERW, which stays on row 25. With
// 20 the block runs from OOZ on 19 to DPM on 24; a larger `b` would put DPM on ERW's row or below
// it.
void ZusBlock(int b) {
  Field(b - 1, 62, "OOZ");
  // CFP and CFG rule the fields DFP and DFG beside them, hence the handler that applies the states
  // again after each is stored.
  List(b, 46, "CFP", kEmployeeFundChoices)->routine = StatesChanged;
  Field(b, 69, "DFP");
  Switch(b + 1, 46, "CFG")->routine = StatesChanged;
  Field(b + 1, 69, "DFG");
  List(b + 3, 62, "PMA", kCapInformers);
  Field(b + 4, 62, "DPM");
  Field(25, 62, "ERW");
}

void DefineControls(EmployeeCardState* st) {
  const bool layout2022 = WorkingYear() >= kFirstYearOf2022Layout;
  // The definers below are not told which table they fill, so this reset, which names it, has to
  // come first. The order of the calls is then the order of the controls and pages.
  ResetWigetsDefinition(st->controls, sizeof st->controls, 1);
  // Page 1: personal data.
  Page(PersonalPage);
  Label(1, 34, "DANE OSOBOWE");
  List(2, 1, "ROD", kEmployeeKinds);
  CardTitleCode(2, 64, st);
  Field(3, 13, "NAZ", kWigetNotEmpty);
  Field(4, 13, "IM1", kWigetNotEmpty);
  Field(5, 13, "IM2");
  Field(6, 13, "IMO");
  Field(7, 13, "IMM");
  Field(8, 13, "DAU", kWigetSub1);
  Field(9, 13, "MIE");
  List(10, 13, "PLE", kEmployeeSexes);
  // Fills rows 4 to 12 from column 49, beside the personal fields that stand at column 13 on the
  // same rows.
  CardAddress(4);
  Field(11, 13, "PES", kWigetSection)->routine = PeselFieldCallback;
  Field(12, 13, "NIP", kWigetSub1)->routine = NipFieldCallback;
  List(13, 22, "TID", kEmployeeIdentifierKinds);
  Field(14, 47, "NUD");
  Field(15, 47, "RE3");
  CardCountry(16, 47, nullptr);
  Field(17, 18, "BAN");
  Field(18, 18, "KON");
  // Character 0 of RE1 only; the issuing country defined above is kept in the characters after it,
  // through the card's own buffer.
  Switch(19, 33, "RE1", 0);
  CardTaxOffice(20, 18);
  Field(21, 18, "STN");
  Field(22, 18, "DAP", kWigetSub1);
  Field(22, 66, "DBL", kWigetSub1);
  Field(23, 18, "DAZ", kWigetSub1);
  Field(25, 1, "ADN");

  // Page 2: payroll data.
  PageBreak();
  // Both rates are four characters wide, with two decimals from 2022 and one before. Negative
  // values are stopped here, which EmployerPpkRateRefusal relies on, as it tests the upper limit
  // alone.
  const uint32_t rate = kWigetNotNegative | WigetWidth(4) | WigetDecimals(layout2022 ? 2 : 1);
  if (!layout2022) {
    Page(PayrollPage);
    Switch(2, 49, "TBL");
    Switch(3, 49, "ULG");
    Switch(4, 49, "GUS");
    Switch(5, 49, "GOS");
    Field(6, 49, "ZPZ");
    Field(7, 49, "KZR", rate)->routine = EmployeeRateEvent;
    Field(8, 49, "KZP", rate)->routine = EmployerRateEvent;
    // CZG and CPM both rule BRG, and CZG also rules STG, so each needs the handler in either
    // layout.
    Switch(9, 49, "CZG")->routine = StatesChanged;
    Field(10, 49, "STG");
    Field(11, 49, "WY1", kWigetNotZero | kWigetNotNegative);
    Field(11, 53, "WY2", kWigetNotZero | kWigetNotNegative);
    Switch(12, 49, "CPM")->routine = StatesChanged;
    Field(13, 49, "BRG");
    Field(14, 49, "KUZ");
    Switch(15, 49, "CKU");
    ZusBlock(19);
  } else {
    Page(PayrollPage2022);
    Label(1, 32, "DANE DO LISTY PŁAC"_cp);
    Label(18, 34, "DANE DLA ZUS");
    Field(2, 62, "WY1", kWigetNotZero | kWigetNotNegative);
    Field(2, 66, "WY2", kWigetNotZero | kWigetNotNegative);
    Switch(3, 62, "CPM")->routine = StatesChanged;
    Switch(4, 62, "CZG")->routine = StatesChanged;
    Field(5, 62, "STG");
    Field(6, 62, "BRG");
    Switch(7, 62, "KUP");
    Switch(8, 62, "CKU");
    Switch(9, 62, "TBL");
    Switch(10, 62, "ULG");
    Switch(11, 62, "CTZ");
    Switch(12, 62, "UKS");
    // PI0, ODP and DOP exist in this layout alone; UpdateEmployeeFormStates looks for the PI0
    // control before it touches the dates.
    List(13, 31, "PI0", kZeroPitCodes)->routine = ZeroPitEvent;
    Field(13, 54, "ODP");
    Field(13, 69, "DOP")->routine = ToDateEvent;
    Switch(14, 62, "GUS");
    Field(15, 62, "ZPZ");
    Field(16, 62, "KZR", rate)->routine = EmployeeRateEvent;
    Field(17, 62, "KZP", rate)->routine = EmployerRateEvent;
    ZusBlock(20);
  }

  // Page 3: contracts and other data.
  PageBreak();
  Page(ContractsPage);
  Label(1, 35, "DANE DO UMÓW"_cp);
  Label(9, 34, "POZOSTAŁE DANE"_cp);
  Switch(2, 49, "UBS");
  Switch(3, 49, "UBC");
  Switch(4, 49, "UBZ");
  Switch(5, 49, "FPU");
  Switch(6, 49, "FGU");
  // The page text is common to both layouts, so from 2022 row 7 gets its own label and the switch
  // CZU where the earlier layout has GOS. The label has to be defined after the page to lie over
  // its text.
  if (!layout2022) {
    Switch(7, 49, "GOS");
  } else {
    Label(7, 1, "czy pobierać zaliczkę?........................."_cp);
    DefineWigetEx(7, 57, nullptr, 0, kWigetBlank | 0xC00);
    Switch(7, 49, "CZU");
  }
  Field(10, 18, "NAR");
  Field(11, 18, "OBY");
  Field(14, 44, "ONP");
  Field(14, 63, "ONK");
  Field(15, 33, "KSN");
  Field(15, 44, "PNP");
  Field(15, 63, "KNP");
  CardSpecialConditionsCode(16, 33);
  Field(16, 44, "PSP");
  Field(16, 63, "PSK");
  Field(18, 42, "PUZ");
  Field(19, 42, "KPP");
  Field(20, 42, "KZA");
  Field(21, 42, "KWY");
  Switch(23, 43, "PDG");

  // Page 4: the second address and notes.
  PageBreak();
  Page(OtherPage);
  Label(1, 30, "POZOSTAŁE DANE"_cp);
  Field(3, 37, "KKC");
  Field(4, 7, "NKS");
  Field(5, 37, "DKS");
  // Set up like CardCountry's control but without the section option, so the two country fields
  // should be kept in step by hand.
  if (WigetDefinition* c = Field(9, 18, "ZKR")) {
    c->routine = CountryListControl;
    c->userValue = kCountryReturnName;
  }
  Field(10, 18, "ZWO");
  Field(11, 18, "ZPW");
  Field(12, 18, "ZGM");
  Field(13, 18, "ZKO", kWigetPostal);
  Field(14, 18, "ZPO");
  Field(15, 18, "ZMI");
  Field(16, 18, "ZUL");
  Field(17, 18, "ZND");
  Field(18, 18, "ZNM");
  Field(19, 18, "ZTE");
  Field(20, 18, "ZFA");
  Field(22, 1, "NO1");
  Field(23, 1, "NO2");
}

// ---- the record -----------------------------------------------------------------------

void NewEmployeeDefaults() {
  // Runs on a blanked record. Marks left out here, such as the one in RE1, are set to 'N' by the
  // frame once the controls are defined; those that must start as 'T' have to be listed below.
  for (const char* f : {"CZG", "CPM", "CKU", "GOS", "UBC", "PDG", "PI0", "GUS"}) f4assign_char(P(f), 'N');
  for (const char* f : {"ULG", "TBL", "UBS", "UBZ", "CFP", "FPU", "CFG", "FGU", "UKS", "CZU", "CTZ", "KUP"})
    f4assign_char(P(f), 'T');
  f4assign_char(P("ROD"), 'P');
  f4assign_char(P("STA"), 'A');
  f4assign_char(P("TID"), 'P');
  f4assign_long(P("OOZ"), 12);
  // WY1 and WY2 refuse zero, so they start as 1 and 1 and a new person can be stored without
  // visiting them.
  f4assign_long(P("WY1"), 1);
  f4assign_long(P("WY2"), 1);
  f4assign_double(P("KUZ"), PayrollParams.value[1]);
}

void PrepareExisting() {
  // These marks read as 'T' when an older record left them empty. It has to happen before the
  // frame turns the remaining blank switches into 'N'. If the user leaves such a 'T' alone, the
  // save puts the blank back.
  for (const char* f : {"UKS", "CZU", "CTZ", "KUP", "GUS"})
    if (FieldIsEmpty(P(f))) f4assign_char(P(f), 'T');
  const std::string image(d4record(Persons()), d4record_width(Persons()));
  const bool referred = EmployeeHasContracts() == 1 || EmployeeHasSalaries() == 1;
  // The lookups read the other tables only; the person stays as it was.
  std::memcpy(d4record(Persons()), image.data(), image.size());
  // A warning only: the card opens and can be stored all the same.
  if (referred) MessageWindow(kMwWarning, MSGID(kMsgPaidOrContract), MSGID(kMsgNotAnotherPerson), nullptr);
  // The current parameter replaces the value in the record, so saving the card brings KUZ up to
  // date, also in the 2022 layout, which does not show it. A KUZ that was blank in the table goes
  // back to blank.
  f4assign_double(P("KUZ"), PayrollParams.value[1]);
  // The emptied RE3 is what gets stored, because the frame restores blanks of the old record but
  // not its texts.
  if (FldEqualText(P("RE3"), P("STN"), 5)) f4blank(P("RE3"));
  // The code is read once, so the second test sees the old value and not the one just assigned.
  // 'T' becomes '3' exactly when the age test that ZeroPitReliefValid uses is met, so the
  // converted code passes that check.
  const char code = f4char(P("PI0"));
  if (code == 'T') f4assign_char(P("PI0"), RetirementAgeInYear(WorkingYear()) ? '3' : '2');
  if (code == ' ' || code == 0) f4assign_char(P("PI0"), 'N');
}

}  // namespace

const char* EmployeePpkRateRefusal(double rate) {
  // Zero is accepted although it lies below the range: 0 passes, 0.4 is refused, 0.5 and 4 pass,
  // and 4.1 is refused.
  if (rate == 0) return nullptr;
  return rate < 0.5 || rate > 4 ? kEmployeeRateRange : nullptr;
}
// 2.5 itself passes and 2.6 is refused. A negative rate is not caught here; the field's own option
// refuses it.
const char* EmployerPpkRateRefusal(double rate) { return rate > 2.5 ? kEmployerRateRange : nullptr; }

// Only '3' depends on the person, who must reach retirement age in the working year; every other
// code is accepted.
int ZeroPitReliefValid(int code) { return code == '3' && !RetirementAgeInYear(WorkingYear()) ? 0 : 1; }

int ReliefToDateValid(const char* from, const char* to) {
  // A missing date on either side, null or blank, passes, so a relief may be entered with one end
  // open.
  if (!to || to[0] == ' ' || to[0] == 0 || !from || from[0] == ' ' || from[0] == 0) return 1;
  // Dates in the record are eight digits, year first, so comparing them as text orders them by
  // time: to "20220301" from "20220401" is refused, and equal days pass.
  return std::strncmp(to, from, 8) < 0 ? 0 : 1;
}

// The switches are read through CardControlChar, so the value just entered counts. Each call sets
// or clears the state both ways, which lets it run any number of times. CFP closes DFP on 'N'
// alone, so 'T' and 'Z' leave it open.
void UpdateEmployeeFormStates(WigetDefinition* table) {
  const char cfp = CardControlChar(table, "CFP"), cfg = CardControlChar(table, "CFG"), czg = CardControlChar(table, "CZG"),
             cpm = CardControlChar(table, "CPM");
  StateOfWigetsBySrc_(kWsDisabled, cfp == 'N', table, PS("DFP"), nullptr);
  StateOfWigetsBySrc_(kWsDisabled, cfg == 'N', table, PS("DFG"), nullptr);
  StateOfWigetsBySrc_(kWsDisabled, czg == 'N', table, PS("STG"), nullptr);
  // Either switch is enough: with CZG 'N' and CPM 'T', BRG is closed while STG is closed by CZG
  // itself; BRG opens when neither is 'T'.
  StateOfWigetsBySrc_(kWsDisabled, czg == 'T' || cpm == 'T', table, PS("BRG"), nullptr);
  if (WigetBySource(table, PS("PI0"))) {
    // The dates are hidden and not merely disabled when no relief is chosen. What they hold in the
    // record is not cleared by this.
    const bool off = CardControlChar(table, "PI0") == 'N';
    StateOfWigetsBySrc_(kWsHidden, off, table, PS("ODP"), PS("DOP"), nullptr);
  }
}

int EditEmployeeRecord(int mode) {
  // The order is that of the structure's members: defaults, preparing, defining, states. All four
  // are plain functions with the same signature in pairs, so swapping the first two would still
  // compile.
  static const EmployeeCardSteps kSteps{NewEmployeeDefaults, PrepareExisting, DefineControls, UpdateEmployeeFormStates};
  return RunEmployeeCard(mode, kSteps);
}
