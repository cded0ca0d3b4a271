// The employee card from 2023 (see employee_card.h).
#include "modules/records/payroll/employees/employee_card.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/identifier_controls.h"
#include "common/decl/payroll_params.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_card_frame.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned { kMsgPaidOrContract = 185, kMsgNotAnotherPerson = 149 };
constexpr int kMaternityPercentKey = 90;
// Added to the first year of the return relief, so the span has five years with both ends: from
// 2023 it runs to 2027. The defaults, the check of the last year and the upgrade of older records
// share it.
constexpr int kReliefYears = 4;
// The tag searched by DuplicateEvent; its key is surname and first name in upper case at full
// field width, followed by the PESEL.
constexpr int kDuplicateTag = 3;

inline constexpr int (*PersonalPage)() = RecordsResource<390>;
inline constexpr int (*PayPage)() = RecordsResource<391>;
inline constexpr int (*ReliefsPage)() = RecordsResource<392>;
inline constexpr int (*OtherPage)() = RecordsResource<393>;

DbfTable* Persons() { return EmployeesBinding.table; }
DbfField* P(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField** PS(const char* name) { return BoundFieldSlot(&EmployeesBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// Code 0 is the individual settlement, for which States hides both income statements and the
// printout leaves them out.
const CodeListEntry kSettlements[] = {{"1. indywidualnie", 0},
                                      {"2. z małżonkiem"_cp, 1},
                                      {"3. jako osoba samotnie wychowująca dzieci"_cp, 2},
                                      {nullptr, 0}};
// Code 5 stands for no costs. UpdateOlderEmployeeRecord derives 1, 3 or 5 from the older fields; 2
// and 4 come only from a choice on the card.
const CodeListEntry kCosts[] = {{"1. jednego stosunku pracy", 1},
                                {"2. więcej niż z jednego stosunku pracy"_cp, 2},
                                {"3. jednego stosunku pracy, podwyższone"_cp, 3},
                                {"4. więcej niż jednego stosunku pracy, podwyższone"_cp, 4},
                                {"5. BRAK", 5},
                                {nullptr, 0}};
const CodeListEntry kContractRates[] = {{"1. PODSTAWOWA", 0}, {"2. PODWYŻSZONA"_cp, 1}, {nullptr, 0}};
// The codes are the characters stored in PMA, and a report not made is the empty field. States
// hides the date DPM for that one.
const CodeListEntry kCapInformers[] = {{"1. Ubezpieczonego", '1'}, {"2. Płatnika"_cp, '2'}, {"3. ZUS", '3'},
                                       {"4. Nie przekazana", kEmptyCode}, {nullptr, 0}};

// ---- the visibility of the controls ---------------------------------------------------------

long ControlCode(WigetDefinition* table, const char* name) {
  // The control is asked first because it holds what is chosen in the window at the moment; the
  // record's field serves only when the table has no such control.
  WigetDefinition* c = WigetBySource(table, PS(name));
  return c ? WigetStoredLong(c) : FldListCode(P(name));
}

void States(WigetDefinition* table) {
  // The condition itself is passed as the new state, so a control hidden by one choice returns as
  // soon as the choice changes. That is why each rule is run every time and not only when it
  // applies.
  auto hide = [table](bool on, const char* name) { StateOfWigetsBySrc_(kWsHidden, on, table, PS(name), nullptr); };
  // These two are read once because they work together: an hourly rate is shown unless CZG is N,
  // while the basic pay disappears when the person is paid by the hour or gets the minimum pay.
  const char czg = CardControlChar(table, "CZG"), cpm = CardControlChar(table, "CPM");
  hide(CardControlChar(table, "CFP") == 'N', "DFP");
  hide(CardControlChar(table, "CFG") == 'N', "DFG");
  hide(czg == 'N', "STG");
  hide(czg == 'T' || cpm == 'T', "BRG");
  // The years of the return relief have a meaning only while the relief is claimed, so both appear
  // and vanish together with UPO.
  const bool upo = CardControlChar(table, "UPO") == 'T';
  hide(!upo, "ODR");
  hide(!upo, "DOR");
  // BZR is the year without tax advances, needed only when advances are not collected.
  hide(CardControlChar(table, "BZA") == 'T', "BZR");
  hide(ControlCode(table, "PMA") == kEmptyCode, "DPM");
  hide(CardControlChar(table, "GUS") == 'N', "MKO");
  const bool individual = ControlCode(table, "ROZ") == 0;
  hide(individual, "RZ1");
  hide(individual, "RZ2");
  // Never open to typing, whatever the settlement: its value follows from RZ1 through
  // StatementEvent, and free entry could make the two statements agree.
  StateOfWigetsBySrc_(kWsDisabled, 1, table, PS("RZ2"), nullptr);
}

// ---- the field rules ------------------------------------------------------------------------

std::string Padded(const char* text, std::size_t length) {
  // A null text gives blanks only, and a text longer than `length` is cut, so the result fits a
  // key of fixed width in either case.
  std::string s(text ? text : "");
  s.resize(length, ' ');
  return s;
}

// The surname, first name and PESEL, the one being left as typed: when all
// three are filled and the first person with the same three is another
// one (any, for a new person), told and refused.
int DuplicateEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeValidate) return 0;
  DbfField* leaving = WigetFieldOf(control);
  // While a field is being left its new text is not in the record yet, so it is taken from the
  // event and padded to the field's width. The other two come from the record, where they already
  // have that width. Without the padding the parts of the key would shift against the index.
  auto value = [&](const char* name) {
    DbfField* f = P(name);
    if (f == leaving && e->text) return Padded(std::string(e->text, static_cast<std::size_t>(std::max(0, e->textLength))).c_str(), f4len(f));
    return std::string(f4ptr(f), f4len(f));
  };
  const std::string name = value("NAZ"), first = value("IM1"), pesel = value("PES");
  auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  // With one of the three missing there is nothing to compare, so a card filled from the top is
  // first checked when the last of them is entered, in whatever order that happens.
  if (blank(name) || blank(first) || blank(pesel)) return 0;
  std::string key = name + first;
  // Only the two names are turned to upper case; the PESEL is appended afterwards as it stands.
  c4upper(key.data());
  key += pesel;
  const EmployeeCardState* card = CurrentEmployeeCard();
  // The modify flag lets the record being changed match itself without being refused. No message
  // is passed because the window below names the person.
  if (!ValidUniqueTag(Persons(), EmployeesBinding.tags[kDuplicateTag], key.c_str(), card && card->modify ? 1 : 0,
                      nullptr))
    return 0;
  // The trimming relies on the blank test above: both names have at least one visible character,
  // so a last position is always found.
  std::string shownName = name.substr(0, name.find_last_not_of(' ') + 1) + " " +
                          first.substr(0, first.find_last_not_of(' ') + 1);
  const std::string line1 = "Pracownik " + shownName, line2 = "PESEL " + pesel + " ";
  MessageWindow(kMwWarning, line1.c_str(), line2.c_str(), "jest już zapisany w kartotece!"_cp, nullptr);
  return 1;
}

int MaternityEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // The message is the verdict as well: no text means the value is accepted, a text refuses it.
  // The two year checks work the same way.
  e->message = MaternityPercentRefusal(e->newDouble);
  return e->message ? 1 : 0;
}

int FromYearEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate) {
    e->message = ReliefFromYearRefusal(e->newLong, WorkingYear());
    return e->message ? 1 : 0;
  }
  // The last year is set only once the first one is stored, because it is computed from the
  // record: 2023 stored in ODR puts 2027 in DOR. The user may then shorten the span, but entering
  // the first year again sets the full one.
  if (e->code == kWeStored && CurrentEmployeeCard())
    if (WigetDefinition* to = WigetBySource(CurrentEmployeeCard()->controls, PS("DOR")))
      WigetSetLong(to, f4long(P("ODR")) + kReliefYears);
  return 0;
}

int ToYearEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // Compared with the first year held by the record, so ODR has to be stored before this check
  // means anything.
  e->message = ReliefToYearRefusal(e->newLong, f4long(P("ODR")));
  return e->message ? 1 : 0;
}

// The two statements on the income limit are always opposite.
int StatementEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  // RZ1 is read from the record after it was stored. T there gives N in RZ2, and another value
  // gives T.
  if (e->code == kWeStored && CurrentEmployeeCard())
    if (WigetDefinition* other = WigetBySource(CurrentEmployeeCard()->controls, PS("RZ2")))
      WigetSetLong(other, f4char(P("RZ1")) == 'T' ? 'N' : 'T');
  return 0;
}

// For controls whose value decides what States shows. It takes the control's routine, so a control
// with a routine of its own, such as RZ1, cannot be passed through it. A null control is let
// through.
WigetDefinition* Ruled(WigetDefinition* c) {
  if (c) c->routine = CardStatesChanged;
  return c;
}

// ---- the pages ------------------------------------------------------------------------------

void DefineControls(EmployeeCardState* card) {
  // The table is cleared before the pages are laid out in order, with a page break ahead of the
  // second, third and fourth. Rows and columns are positions on the page named by the last
  // CardPage, so moving a control to another page means moving its line below that call.
  ResetWigetsDefinition(card->controls, sizeof card->controls, 1);
  // Page 1: personal data and the address.
  CardPage(PersonalPage);
  CardList(2, 13, "ROD", kEmployeeKinds);
  CardField(3, 13, "NAZ", kWigetNotEmpty)->routine = DuplicateEvent;
  CardField(4, 13, "NAR");
  CardField(5, 13, "IM1", kWigetNotEmpty)->routine = DuplicateEvent;
  CardList(6, 13, "PLE", kEmployeeSexes);
  CardField(7, 13, "IMO");
  CardField(8, 13, "IMM");
  CardField(9, 13, "DAU", kWigetSub1);
  CardField(10, 13, "MIE");
  // The PESEL needs two rules, its own check and the search for the same person. The second slot
  // holds the latter, since assigning it to `routine` would drop the former.
  if (WigetDefinition* c = CardField(11, 13, "PES", kWigetSection)) {
    c->routine = PeselFieldCallback;
    c->second = DuplicateEvent;
  }
  CardField(12, 13, "NIP", kWigetSub1)->routine = NipFieldCallback;
  CardField(14, 13, "OBY");
  CardAddress(5);
  CardList(15, 35, "TID", kEmployeeIdentifierKinds);
  CardField(16, 47, "NUD");
  CardField(17, 47, "RE3");
  CardCountry(18, 47, nullptr);
  CardField(19, 18, "STN");
  CardField(20, 18, "DAP", kWigetSub1);
  CardField(20, 68, "DBL", kWigetSub1);
  CardField(21, 18, "DAZ", kWigetSub1);
  CardField(23, 1, "ADN");

  // Page 2: bank, pay and tax data.
  CardPageBreak();
  CardPage(PayPage);
  // Common to both PPK rates: not negative, four characters wide with two decimals. The separate
  // routines apply the limits that differ for employee and employer.
  const uint32_t rate = kWigetNotNegative | WigetWidth(4) | WigetDecimals(2);
  CardField(2, 18, "BAN");
  Ruled(CardField(3, 18, "KON"));
  CardSwitch(4, 35, "RE1", 0);
  // The two numbers form the fraction of full working time, 1/2 for half time; neither may be zero
  // or negative.
  CardField(6, 62, "WY1", kWigetNotZero | kWigetNotNegative);
  CardField(6, 66, "WY2", kWigetNotZero | kWigetNotNegative);
  Ruled(CardSwitch(7, 62, "CPM"));
  CardField(8, 62, "BRG");
  CardField(9, 62, "ZPZ");
  Ruled(CardSwitch(10, 62, "CZG"));
  CardField(11, 62, "STG");
  CardField(12, 62, "OER");
  CardField(13, 62, "KZR", rate)->routine = CardEmployeeRateEvent;
  CardField(14, 62, "KZP", rate)->routine = CardEmployerRateEvent;
  CardTaxOffice(16, 19);
  CardList(17, 39, "ZMR", kEmployeeReductions);
  CardList(18, 39, "ZMN", kEmployeeReductions);
  Ruled(CardList(19, 22, "ROZ", kSettlements));
  CardSwitch(20, 62, "RZ1")->routine = StatementEvent;
  CardSwitch(21, 62, "RZ2");
  CardList(22, 22, "RKO", kCosts);

  // Page 3: PIT-0 reliefs, ZUS data, contracts.
  CardPageBreak();
  CardPage(ReliefsPage);
  Ruled(CardSwitch(2, 62, "UPO"));
  CardField(3, 26, "ODR")->routine = FromYearEvent;
  CardField(3, 34, "DOR")->routine = ToYearEvent;
  CardSwitch(4, 62, "URO");
  CardSwitch(5, 62, "USE");
  Ruled(CardSwitch(6, 62, "GUS"));
  CardSwitch(7, 62, "MKO");
  CardSwitch(8, 62, "N50");
  Ruled(CardSwitch(9, 62, "BZA"));
  CardField(10, 62, "BZR");
  CardList(11, 30, "RPO", kContractRates);
  CardTitleCode(13, 62, card);
  Ruled(CardList(14, 62, "PMA", kCapInformers));
  CardField(15, 62, "DPM", kWigetSub1);
  CardField(16, 62, "OOZ");
  CardField(17, 62, "ERW");
  CardField(18, 62, "OZR")->routine = MaternityEvent;
  // The row comes from the counter, so the order of the names is the order on the page: UBS stands
  // in row 20 and FGU in row 24. The loops of the residence address work alike.
  for (int i = 0; const char* f : {"UBS", "UBC", "UBZ", "FPU", "FGU"}) CardSwitch(20 + i++, 62, f);

  // Page 4: the salaries' funds, other data, the residence address.
  CardPageBreak();
  CardPage(OtherPage);
  Ruled(CardList(2, 39, "CFP", kEmployeeFundChoices));
  CardField(2, 65, "DFP", kWigetSub1);
  Ruled(CardSwitch(3, 39, "CFG"));
  CardField(3, 65, "DFG", kWigetSub1);
  CardSwitch(5, 62, "PDG");
  CardField(6, 20, "KKC");
  CardField(8, 1, "NKS");
  CardSpecialConditionsCode(9, 37);
  CardField(9, 50, "PSP");
  CardField(9, 64, "PSK");
  CardCountry(11, 18, "ZKR");
  for (int i = 0; const char* f : {"ZWO", "ZPW", "ZGM"}) CardField(12 + i++, 18, f);
  CardField(15, 18, "ZKO", kWigetPostal);
  for (int i = 0; const char* f : {"ZPO", "ZMI", "ZUL", "ZND"}) CardField(16 + i++, 18, f);
  CardField(19, 46, "ZNM");
  CardField(21, 1, "NO1");
  CardField(22, 1, "NO2");
}

// ---- the record -----------------------------------------------------------------------------

void NewDefaults() {
  // The values of a new person have to agree with each other and with States: RZ1 is T and RZ2 is
  // N as opposites, the settlement is individual, and the reliefs start at N.
  for (const char* f : {"CZG", "CPM", "UBC", "CKU", "GOS", "PDG", "RZ2", "UPO", "URO", "USE", "GUS", "MKO", "N50"})
    f4assign_char(P(f), 'N');
  for (const char* f : {"ULG", "TBL", "UBS", "UBZ", "FPU", "FGU", "CFP", "CFG", "UKS", "CZU", "CTZ", "KUP", "RZ1",
                        "BZA"})
    f4assign_char(P(f), 'T');
  f4assign_char(P("ROD"), 'P');
  f4assign_char(P("STA"), 'A');
  f4assign_char(P("TID"), 'P');
  f4assign_long(P("OOZ"), 12);
  f4assign_long(P("WY1"), 1);
  f4assign_long(P("WY2"), 1);
  f4assign_long(P("RPO"), 0);
  f4assign_long(P("ZMN"), 1);
  f4assign_long(P("ZMR"), 1);
  f4assign_long(P("ROZ"), 0);
  f4assign_long(P("BZR"), WorkingYear());
  // The years are filled although the return relief starts at N, so a valid span is ready when it
  // is switched on: for the working year 2023 it is 2023 to 2027.
  f4assign_long(P("ODR"), WorkingYear());
  f4assign_long(P("DOR"), WorkingYear() + kReliefYears);
  f4assign_long(P("RKO"), 1);
  f4assign_double(P("OZR"), PayrollParams.value[kMaternityPercentKey]);
}

void PrepareExisting() {
  // Has to come before the copy of the record below. The copy then holds the filled-in values, and
  // putting it back after the lookups does not lose them.
  UpdateOlderEmployeeRecord(WorkingYear());
  // The fill is for the window: the card stores it only with a save.
  DbfTable* t = Persons();
  const std::string image(d4record(t), d4record_width(t));
  // One reference is enough for the warning, so salaries are looked up only when no contract was
  // found. The user is told not to turn the card into another person's, but is not kept from
  // editing.
  const bool referred = EmployeeHasContracts() == 1 || EmployeeHasSalaries() == 1;
  // The lookups read the other tables only; the person stays as it was.
  std::memcpy(d4record(t), image.data(), image.size());
  if (referred) MessageWindow(kMwWarning, MSGID(kMsgPaidOrContract), MSGID(kMsgNotAnotherPerson), nullptr);
}

}  // namespace

const char* MaternityPercentRefusal(double percent) {
  // The tolerance absorbs the inexact binary form of a decimal such as 81.5: 81.504 is accepted,
  // while 81.51 is 0.01 away and refused.
  for (double allowed : {100.0, 81.5, 70.0})
    if (std::fabs(percent - allowed) < 0.005) return nullptr;
  return "Dopuszczalne wartości: 100, 81.5 i 70 %"_cp;
}

const char* ReliefFromYearRefusal(long from, int workingYear) {
  // Zero counts as not entered. The working year itself is the latest start allowed, so in 2023
  // the year 2024 is refused.
  return from == 0 || from > workingYear ? "Błąd roku 'OD'."_cp : nullptr;
}

const char* ReliefToYearRefusal(long to, long from) {
  // With the first year 2023 the values 2023 to 2027 pass, while 2022 and 2028 are refused; a
  // relief of a single year is allowed.
  return to == 0 || to < from || to > from + kReliefYears ? "Błąd roku 'DO'."_cp : nullptr;
}

// Brings a record without the newer fields to the form the card expects. It works on the current
// person, touches only fields that are empty or zero, and so changes nothing more when run again
// on the same record.
void UpdateOlderEmployeeRecord(int year) {
  auto setIfEmpty = [](const char* name, char value) {
    if (FieldIsEmpty(P(name))) f4assign_char(P(name), value);
  };
  auto setNumberIfEmpty = [](const char* name, long value) {
    if (FieldIsEmpty(P(name))) f4assign_long(P(name), value);
  };
  // Has to run first: KUP is read further down to derive RKO, and an empty one must count as T by
  // then.
  for (const char* f : {"UKS", "CZU", "CTZ", "KUP"}) setIfEmpty(f, 'T');
  setIfEmpty("GUS", 'N');
  // The older yes or no on the tax reduction decides both newer ones, ZMN and ZMR: T gives 1 in
  // each, another value gives 0.
  const bool reduction = f4char(P("ULG")) == 'T';
  setNumberIfEmpty("ZMN", reduction ? 1 : 0);
  setNumberIfEmpty("ZMR", reduction ? 1 : 0);
  // The older flag for the tax table becomes the settlement code: T gives individual (0), another
  // value gives settlement with the spouse (1).
  setNumberIfEmpty("ROZ", f4char(P("TBL")) == 'T' ? 0 : 1);
  setIfEmpty("RZ1", 'T');
  setIfEmpty("RZ2", 'N');
  setIfEmpty("BZA", 'T');
  if (f4long(P("BZR")) == 0) f4assign_long(P("BZR"), year);
  // The relief code of the older card: 1 the return, 2 families 4+, 3
  // working seniors (as the relief test reads it).
  const char code = f4char(P("PI0"));
  // One older code is split into three flags, so at most one of those filled here becomes T: code
  // '2' gives UPO N, URO T and USE N. With another or an empty code the flags filled are N.
  setIfEmpty("UPO", code == '1' ? 'T' : 'N');
  setIfEmpty("URO", code == '2' ? 'T' : 'N');
  setIfEmpty("USE", code == '3' ? 'T' : 'N');
  if (f4long(P("ODR")) == 0) f4assign_long(P("ODR"), year);
  if (f4long(P("DOR")) == 0) f4assign_long(P("DOR"), year + kReliefYears);
  // Without costs the code is 5; with costs it is 3 when CKU marks them as raised and 1 otherwise.
  // A person with several employments cannot be recognised from these fields, so 2 and 4 are not
  // derived.
  setNumberIfEmpty("RKO", f4char(P("KUP")) != 'T' ? 5 : f4char(P("CKU")) == 'T' ? 3 : 1);
  setIfEmpty("N50", 'N');
  if (f4double(P("OZR")) == 0) f4assign_double(P("OZR"), PayrollParams.value[kMaternityPercentKey]);
  setNumberIfEmpty("RPO", 0);
}

int EmployeeCard2023(int mode) {
  // The four steps are what this card adds to the common frame: the defaults of a new person, the
  // preparation of an existing one, the layout of the controls and their visibility. Static, so
  // the table stays valid for as long as the frame may use it.
  static const EmployeeCardSteps kSteps{NewDefaults, PrepareExisting, DefineControls, States};
  return RunEmployeeCard(mode, kSteps);
}

// ---- the printout of a person's data --------------------------------------------------------

namespace {

constexpr int kPrintWidth = 78, kRowsFrom2023 = 54, kRowsBefore2023 = 58;
// Leaves 35 characters for a value beside its label: 42 for the label, one blank and 35 make up
// the 78 of the line.
constexpr int kLabelWidth = 42;
constexpr int kFirstYearOfCard2023 = 2023;

// A missing field prints as nothing here, while DateOf and Amount need a field that exists.
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
// An empty date gives an empty text, so callers can join it into a longer line without testing it
// first.
std::string DateOf(DbfField* f) { return FieldIsEmpty(f) ? std::string() : std::string(FldFullDateQStr(f)); }
std::string Amount(DbfField* f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", f4double(f));
  return text;
}

// One page of the printout: label and value lines, cut at the width.
struct DataPage {
  // The printout is built as plain lines and not sent to the printer here, so the same pages serve
  // the print and EmployeeDataPages. Each line passes through Line, which keeps it within the page
  // width.
  std::vector<std::string> lines;
  void Line(const std::string& text) { lines.push_back(text.substr(0, kPrintWidth)); }
  void Item(const char* label, const std::string& value) {
    std::string l(label);
    // Only shorter labels get dots; one that already fills the column stays as it is. The label of
    // the identity document has exactly 42 characters and is followed directly by the blank and
    // the value.
    if (l.size() < kLabelWidth) l.resize(kLabelWidth, '.');
    // A value too long for the rest of the line goes below its label.
    if (l.size() + 1 + value.size() <= static_cast<std::size_t>(kPrintWidth)) {
      Line(l + " " + value);
    } else {
      Line(l);
      // On a line of its own the value has 74 characters after the indent; what goes beyond that
      // is cut by Line.
      Line(std::string(4, ' ') + value);
    }
  }
  // A heading, after an empty line unless the page is tight.
  void Heading(const char* text, bool spaced = true) {
    if (spaced) Line("");
    Line(text);
  }
};

// T/N printed as a word (from 2023) or as a cross mark (before).
std::string YesNo(DbfField* f, bool cross, int position = 0) {
  // Only T counts as yes, so a field that was never filled prints as no. `position` picks the
  // character within the field, for fields that keep more than one thing.
  const char c = f4ptr(f)[position];
  if (cross) return c == 'T' ? "[X]" : "[ ]";
  return c == 'T' ? "TAK" : "NIE";
}

std::string ListText(const CodeListEntry* list, DbfField* f) { return EmployeeListText(list, FldListCode(f)); }

std::string StreetLine(DbfField* street, DbfField* house, DbfField* flat) {
  // Each part is joined only when it is there: street, house 5 and flat 2 give the street followed
  // by "5/2", and an address without a street gives "5/2" with no blank in front.
  std::string s = Trimmed(street);
  if (!Trimmed(house).empty()) s += (s.empty() ? "" : " ") + Trimmed(house);
  if (!Trimmed(flat).empty()) s += "/" + Trimmed(flat);
  return s;
}

void Address(DataPage& p, bool residence) {
  // Both lists hold the same ten parts in the same order, because the lines below pick them by
  // index. A name added or moved in one must be added or moved in the other.
  const char* const own[] = {"KRA", "WOJ", "POW", "GMI", "KOD", "POC", "MIA", "ULI", "NRD", "NRM"};
  const char* const other[] = {"ZKR", "ZWO", "ZPW", "ZGM", "ZKO", "ZPO", "ZMI", "ZUL", "ZND", "ZNM"};
  const char* const* f = residence ? other : own;
  p.Item("kraj"_cp, Trimmed(P(f[0])));
  p.Item("województwo"_cp, Trimmed(P(f[1])));
  p.Item("powiat", Trimmed(P(f[2])));
  p.Item("gmina", Trimmed(P(f[3])));
  p.Item("kod pocztowy, poczta", Trimmed(P(f[4])) + " " + Trimmed(P(f[5])));
  p.Item("miejscowość"_cp, Trimmed(P(f[6])));
  p.Item("ulica, nr domu / mieszkania", StreetLine(P(f[7]), P(f[8]), P(f[9])));
}

// Shared by both layouts. `cross` tells the older one, which also prints the second first name;
// the yes or no answers are left to the callers, since the two layouts word them differently.
void PersonalData(DataPage& p, bool cross) {
  p.Item("nazwisko", Trimmed(P("NAZ")));
  p.Item("imię"_cp, Trimmed(P("IM1")));
  if (cross) p.Item("imię drugie"_cp, Trimmed(P("IM2")));
  p.Item("nazwisko rodowe", Trimmed(P("NAR")));
  p.Item("płeć"_cp, ListText(kEmployeeSexes, P("PLE")));
  p.Item("imię ojca"_cp, Trimmed(P("IMO")));
  p.Item("imię matki"_cp, Trimmed(P("IMM")));
  p.Item("obywatelstwo", Trimmed(P("OBY")));
  p.Item("data urodzenia", DateOf(P("DAU")));
  p.Item("miejsce urodzenia", Trimmed(P("MIE")));
  p.Item("PESEL", Trimmed(P("PES")));
  p.Item("NIP", Trimmed(P("NIP")));
  p.Item("typ identyfikatora", ListText(kEmployeeIdentifierKinds, P("TID")));
  p.Item("seria i nr dowodu osobistego lub paszportu", Trimmed(P("NUD")));
  p.Item("zagraniczny nr identyfikacyjny", Trimmed(P("RE3")));
  // RE1 holds two things: the first character is the answer about paying to the bank account,
  // printed by the callers through YesNo, and the 29 after it are the issuing country. The field
  // must therefore be at least 30 wide.
  std::string country(f4ptr(P("RE1")) + 1, 29);
  // For a country of blanks only the search finds nothing, and adding one to that result gives 0,
  // so the whole text is erased.
  country.erase(country.find_last_not_of(' ') + 1);
  p.Item("kraj wydania numeru identyfikacyjnego", country);
  p.Heading("ADRES ZAMELDOWANIA", false);
  Address(p, false);
  p.Item("telefon", Trimmed(P("TEL")));
  p.Item("rodzaj osoby", ListText(kEmployeeKinds, P("ROD")));
  p.Item("stanowisko", Trimmed(P("STN")));
  // These three dates are left out with their labels when empty, unlike most items, which print an
  // empty value after the dots.
  if (!FieldIsEmpty(P("DAP"))) p.Item("data przyjęcia"_cp, DateOf(P("DAP")));
  if (!FieldIsEmpty(P("DBL"))) p.Item("data ważności badań lekarskich"_cp, DateOf(P("DBL")));
  if (!FieldIsEmpty(P("DAZ"))) p.Item("data zwolnienia", DateOf(P("DAZ")));
  p.Line("adnotacje o przerwach w zatrudnieniu:");
  p.Line("  " + Trimmed(P("ADN")));
  p.Item("nazwa banku", Trimmed(P("BAN")));
  p.Item("numer konta", Trimmed(P("KON")));
}

std::string OfficeName() {
  // The tax offices may not be open, and then the line stays empty. Otherwise their table is moved
  // to the person's office before the name is read, so its position changes with each printout.
  if (!TaxOfficesBinding.table) return {};
  SeekEmployeeTaxOffice();
  return Trimmed(BoundField(&TaxOfficesBinding, "NAZ"));
}

// Reads the current person and fills two pages, the second headed by the name so that a loose
// sheet can be matched. Details that depend on an answer are printed only when the answer calls
// for them, in line with what the card shows.
std::vector<std::vector<std::string>> PagesFrom2023() {
  DataPage one, two;
  one.Line("DANE PRACOWNIKA");
  PersonalData(one, false);
  one.Item("wynagrodzenie przelewać na konto"_cp, YesNo(P("RE1"), false));
  one.Heading("PŁACE"_cp, false);
  one.Item("wymiar czasu pracy", std::to_string(f4long(P("WY1"))) + "/" + std::to_string(f4long(P("WY2"))));
  one.Item("płaca minimalna"_cp, YesNo(P("CPM"), false));
  one.Item("płaca zasadnicza"_cp, Amount(P("BRG")));
  one.Item("zwolniony z poboru zaliczek do kwoty", Amount(P("ZPZ")));
  one.Item("opłacany godzinowo"_cp, YesNo(P("CZG"), false));
  one.Item("stawka godzinowa", Amount(P("STG")));
  one.Item("stawka godzinowa do umów"_cp, Amount(P("OER")));
  one.Item("składka PPK pracownika [%]"_cp, Amount(P("KZR")));
  one.Item("dodatkowa składka PPK pracodawcy [%]"_cp, Amount(P("KZP")));
  one.Heading("DANE DO OBLICZEŃ PODATKOWYCH"_cp, false);
  one.Item("urząd skarbowy"_cp, OfficeName());
  one.Item("zmniejszenie zaliczki - RSP", ListText(kEmployeeReductions, P("ZMR")));
  one.Item("zmniejszenie zaliczki - pozostali", ListText(kEmployeeReductions, P("ZMN")));
  one.Item("rozliczenie roczne", ListText(kSettlements, P("ROZ")));
  // Follows the rule of States: with an individual settlement the statements are hidden on the
  // card, so they are not printed either.
  if (f4long(P("ROZ")) != 0) {
    one.Item("oświadczenie: dochody do 120 000 zł"_cp, YesNo(P("RZ1"), false));
    one.Item("oświadczenie: dochody powyżej 120 000 zł"_cp, YesNo(P("RZ2"), false));
  }
  one.Item("koszty uzyskania", ListText(kCosts, P("RKO")));

  two.Line("DANE PRACOWNIKA - " + Trimmed(P("NAZ")) + " " + Trimmed(P("IM1")));
  two.Heading("ULGI PIT-0");
  std::string back = YesNo(P("UPO"), false);
  // The years are kept in the record even when the relief is off, so they are printed only with T;
  // otherwise the default span would look like a relief in use.
  if (f4char(P("UPO")) == 'T')
    back += "  stosować w latach od "_cp + std::to_string(f4long(P("ODR"))) + " do " + std::to_string(f4long(P("DOR")));
  two.Item("ulga na powrót"_cp, back);
  two.Item("ulga dla rodzin 4+", YesNo(P("URO"), false));
  two.Item("ulga dla pracujących seniorów"_cp, YesNo(P("USE"), false));
  std::string young = YesNo(P("GUS"), false);
  if (f4char(P("GUS")) == 'T') young += "  bez kosztów uzyskania "_cp + YesNo(P("MKO"), false);
  two.Item("ulga dla młodych - obliczać zaliczki"_cp, young);
  two.Item("50% koszty uzyskania (pensje i umowy)", YesNo(P("N50"), false));
  std::string advances = YesNo(P("BZA"), false);
  // The year belongs to the answer no: it is the one in which advances are not collected.
  if (f4char(P("BZA")) == 'N') advances += "  w roku " + std::to_string(f4long(P("BZR")));
  two.Item("pobierać zaliczki na podatek"_cp, advances);
  two.Item("stawka podatku dla umów"_cp, ListText(kContractRates, P("RPO")));
  two.Heading("DANE DLA ZUS");
  two.Item("kod tytułu ubezpieczenia"_cp, Trimmed(P("KTU")));
  two.Item("przekroczenie podstawy zgłoszone przez"_cp, ListText(kCapInformers, P("PMA")));
  if (!FieldIsEmpty(P("PMA"))) two.Item("data przekroczenia", DateOf(P("DPM")));
  two.Item("okres obliczeniowy podstawy zasiłku"_cp, std::to_string(f4long(P("OOZ"))));
  two.Item("podstawa składek na urlopie wychowawczym"_cp, Amount(P("ERW")));
  two.Item("zasiłek macierzyński [%]"_cp, Amount(P("OZR")));
  two.Heading("UMOWY");
  two.Item("ubezpieczenie społeczne"_cp, YesNo(P("UBS"), false));
  two.Item("dobrowolne ubezpieczenie chorobowe", YesNo(P("UBC"), false));
  two.Item("ubezpieczenie zdrowotne", YesNo(P("UBZ"), false));
  two.Item("składka na Fundusz Pracy"_cp, YesNo(P("FPU"), false));
  two.Item("składka na FGŚP"_cp, YesNo(P("FGU"), false));
  two.Heading("PENSJE");
  std::string fund = ListText(kEmployeeFundChoices, P("CFP"));
  // The date is tested by itself and not by the answer in CFP, so a date still in the record is
  // printed even where the card hides its control.
  if (!FieldIsEmpty(P("DFP"))) fund += "  zwolnienie do " + DateOf(P("DFP"));
  two.Item("składka na Fundusz Pracy"_cp, fund);
  std::string guarantee = YesNo(P("CFG"), false);
  if (!FieldIsEmpty(P("DFG"))) guarantee += "  zwolnienie do " + DateOf(P("DFG"));
  two.Item("składka na FGŚP"_cp, guarantee);
  two.Heading("POZOSTAŁE DANE"_cp);
  two.Item("prowadzi działalność gospodarczą"_cp, YesNo(P("PDG"), false));
  two.Item("oddział NFZ"_cp, Trimmed(P("KKC")) + " " + Trimmed(P("NKS")));
  std::string special = Trimmed(P("KPS"));
  if (!FieldIsEmpty(P("PSP"))) special += "  od " + DateOf(P("PSP"));
  if (!FieldIsEmpty(P("PSK"))) special += "  do " + DateOf(P("PSK"));
  two.Item("praca w szczególnych warunkach"_cp, special);
  two.Heading("ADRES ZAMIESZKANIA");
  Address(two, true);
  two.Line("uwagi:");
  two.Line("  " + Trimmed(P("NO1")));
  two.Line("  " + Trimmed(P("NO2")));
  return {one.lines, two.lines};
}

// The layout of the older card, with cross marks for the answers. It reads KUP, CKU, TBL, ULG and
// PI0 directly, the fields from which UpdateOlderEmployeeRecord derives the newer ones, so a
// change made only in RKO or ROZ does not show here.
std::vector<std::vector<std::string>> PagesBefore2023() {
  DataPage one, two;
  one.Line("DANE PRACOWNIKA");
  one.Line("");
  PersonalData(one, true);
  one.Item("pensję przelewać na konto"_cp, YesNo(P("RE1"), true));
  one.Heading("PŁACE"_cp);
  one.Item("wymiar czasu pracy", std::to_string(f4long(P("WY1"))) + "/" + std::to_string(f4long(P("WY2"))));
  one.Item("pensja minimalna", YesNo(P("CPM"), true));
  one.Item("płaca zasadnicza"_cp, Amount(P("BRG")));
  one.Item("opłacany godzinowo"_cp, YesNo(P("CZG"), true));
  one.Item("stawka godzinowa", Amount(P("STG")));
  one.Item("koszty uzyskania przychodów"_cp, YesNo(P("KUP"), true));
  one.Item("koszty podwyższone"_cp, YesNo(P("CKU"), true));
  one.Item("koszty uzyskania (kwota)", Amount(P("KUZ")));
  one.Item("zaliczka wg tabeli podatkowej", YesNo(P("TBL"), true));
  one.Item("kwota zmniejszająca podatek"_cp, YesNo(P("ULG"), true));
  one.Item("ulga PIT-0", Trimmed(P("PI0")));
  one.Item("zaliczka od \"młodych\" i ulg PIT-0"_cp, YesNo(P("GUS"), true));
  one.Item("zwolniony z poboru zaliczek do kwoty", Amount(P("ZPZ")));
  one.Item("składka PPK pracownika [%]"_cp, Amount(P("KZR")));
  one.Item("dodatkowa składka PPK pracodawcy [%]"_cp, Amount(P("KZP")));
  one.Item("urząd skarbowy"_cp, OfficeName());

  two.Line("DANE PRACOWNIKA - " + Trimmed(P("NAZ")) + " " + Trimmed(P("IM1")));
  two.Heading("DANE DLA ZUS");
  two.Item("kod tytułu ubezpieczenia"_cp, Trimmed(P("KTU")));
  two.Item("okres obliczeniowy podstawy zasiłku"_cp, std::to_string(f4long(P("OOZ"))));
  // The dates here are joined without a test; an empty one adds nothing but the blank before it.
  two.Item("Fundusz Pracy", ListText(kEmployeeFundChoices, P("CFP")) + " " + DateOf(P("DFP")));
  two.Item("FGŚP"_cp, YesNo(P("CFG"), true) + " " + DateOf(P("DFG")));
  two.Item("niezdolność do pracy od / do"_cp, DateOf(P("ONP")) + " " + DateOf(P("ONK")));
  two.Item("stopień niepełnosprawności, od / do"_cp,
           Trimmed(P("KSN")) + " " + DateOf(P("PNP")) + " " + DateOf(P("KNP")));
  two.Item("praca w szczególnych warunkach"_cp, Trimmed(P("KPS")) + " " + DateOf(P("PSP")) + " " + DateOf(P("PSK")));
  two.Item("data zgłoszenia, kod powodu"_cp, DateOf(P("PUZ")) + " " + Trimmed(P("KPP")));
  two.Item("kod zgłoszenia, kod wyrejestrowania"_cp, Trimmed(P("KZA")) + " " + Trimmed(P("KWY")));
  two.Heading("UMOWY");
  two.Item("ubezpieczenie społeczne"_cp, YesNo(P("UBS"), true));
  two.Item("dobrowolne ubezpieczenie chorobowe", YesNo(P("UBC"), true));
  two.Item("ubezpieczenie zdrowotne", YesNo(P("UBZ"), true));
  two.Item("składka na Fundusz Pracy"_cp, YesNo(P("FPU"), true));
  two.Item("składka na FGŚP"_cp, YesNo(P("FGU"), true));
  two.Heading("POZOSTAŁE DANE"_cp);
  two.Item("prowadzi działalność gospodarczą"_cp, YesNo(P("PDG"), true));
  two.Item("oddział NFZ, od dnia"_cp, Trimmed(P("KKC")) + " " + Trimmed(P("NKS")) + " " + DateOf(P("DKS")));
  two.Heading("ADRES ZAMIESZKANIA");
  Address(two, true);
  two.Item("telefon, faks", Trimmed(P("ZTE")) + " " + Trimmed(P("ZFA")));
  two.Line("uwagi:");
  two.Line("  " + Trimmed(P("NO1")));
  two.Line("  " + Trimmed(P("NO2")));
  return {one.lines, two.lines};
}

int PrintData(bool current) {
  BrowseDefinition* b = CurrentBrowse();
  // Without an open table nothing is printed. Within a browse an empty list ends the call as well,
  // and outside a browse that test is left out, so the table has to stand on a person already.
  if (!EmployeesBinding.table || (b && EmptyBrowseWarning(b) != 0)) return 0;
  // `current` chooses the rows of the sheet together with the pages; the two belong to one layout
  // and have to change together. The pages are built in full before printing starts.
  PrintLinePages(EmployeesBinding.table, "PRA", "Wydruk danych pracownika", kPrintWidth,
                 current ? kRowsFrom2023 : kRowsBefore2023, current ? PagesFrom2023() : PagesBefore2023());
  return 0;
}

}  // namespace

std::vector<std::vector<std::string>> EmployeeDataPages(int year) {
  // Here the year decides on the layout: 2023 and later give the newer pages, 2022 the older ones.
  // The two print functions below choose it by themselves and look at no year.
  return year >= kFirstYearOfCard2023 ? PagesFrom2023() : PagesBefore2023();
}

int EmployeeDataPrint() { return PrintData(true); }
int EmployeeDataPrintOld() { return PrintData(false); }
