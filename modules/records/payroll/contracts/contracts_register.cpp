// The contracts register (see contracts_register.h).
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/payroll/payroll_tables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/calculator/calculator.h"
#include "modules/records/payroll/calculator/calculator_2022.h"
#include "modules/records/payroll/calculator/calculator_shared.h"
#include "modules/records/payroll/contracts/contract_bills.h"
#include "modules/records/payroll/contracts/contract_outputs.h"
#include "modules/records/payroll/contracts/contract_posting.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/contracts/contract_summary.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/salary/salary_field_handlers.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned {
  kMsgTitle = 120, kMsgNoEmployee = 37, kMsgPosted = 101, kMsgCorrect = 200, kMsgCopy = 52, kMsgChangeType = 65,
  kMsgOwnEmployee = 150, kMsgSubjectsTitle = 110, kMsgFlatCosts = 248,
  kMsgTitleCosts = 210, kMsgNegative = 50133, kMsgBadDate = 50136, kMsgOtherYear = 50132, kMsgEmpty = 50140,
  kMsgNotPositive = 50134,
};
enum : int {
  kRightAdd = 5351, kRightModify = 5355, kRightDelete = 5356,
};
constexpr int kFilterKeep = 45, kFilterSkip = 40;
// Ctrl+F9: the scan code of Ctrl+F1 eight keys on.
constexpr int kKeyCtrlF9 = kKeyCtrlF1 + 0x800;
constexpr int kYear2022 = 2022;

inline constexpr int (*PanelPage)() = RecordsResource<197>;

DbfTable* Rows() { return ContractsBinding.table; }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField** CS(const char* name) { return BoundFieldSlot(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Cd(const char* name) { return f4double(C(name)); }
long Cl(const char* name) { return f4long(C(name)); }
int WorkingYear() { return EnvCurrent()->workingYear; }
std::string FieldText(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string DateOf(DbfField* f) {
  std::string s = f ? std::string(f4ptr(f), 8) : std::string();
  return s.find_first_not_of(' ') == std::string::npos ? "" : s;
}

const char* const kTypes[] = {"1. zlecenia-dochodowy", "2. o dzieło-dochodowy"_cp, "3. zlecenia-ryczałt"_cp,
                              "4. o dzieło-ryczałt"_cp, "5. zlecenia-os.zagran.", "6. o dzieło-os.zagran."_cp};
const char* const kTitles[] = {
    "1. działalność artystyczna, literacka, naukowa, trenerska ..."_cp,
    "2. pełnienie obowiązków społecznych lub obywatelskich"_cp,
    "3. czynności biegłych, płatników, inkasentów"_cp,
    "4. udział w organach stanowiących osób prawnych"_cp,
    "5. umowy zlecenia lub umowy o dzieło"_cp,
    "6. prawa majatkowe (np. autorskie, do wynalazków i in.)"_cp,
    "7. inne przychody (np. z udziału w spółdzielnia rolniczej)"_cp,
    "8. zarządzanie przedsiębiorstwem, kontrakt menadżerski"_cp,
    "9. transport międzynarodowy"_cp};
const char* const kPayments[] = {"1. gotówką"_cp, "2. przelewem"};

// What the register keeps while it runs.
struct RegisterTables {
  ScrollColumn columns[7];
  TextCtrlDefinition panel[30];
  TextCtrlDefinition form[60];
  EditCtrlDefinition edits[60];
  EditCtrlDefinition titleNineEdits[60];
  TabuColumn tabu[40];
  char title[96];
  int32_t mainMenu = -1, printMenu = -1, searchMenu = -1, postMenu = -1;
  long deletedPerson = 0;
};
RegisterTables* g_tables = nullptr;
ContractFilterState g_filter{};

bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
int32_t Current() { return Rows() ? d4recno(Rows()) : 0; }
int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }

void Show(TextCtrlDefinition* c, const char* text) { w4num(c->row, c->col, text, static_cast<int>(std::strlen(text))); }
void TypeDisplay(TextCtrlDefinition* c) { Show(c, ContractTypeText(static_cast<int>(Cl("TYP")))); }
void TitleDisplay(TextCtrlDefinition* c) { Show(c, ContractTitleText(static_cast<int>(Cl("TYT")))); }
// The amounts of title 9 stand on its own page only.
void TitleNineAmount(TextCtrlDefinition* c) {
  if (Cl("TYT") != 9 || !c->field || !*c->field) return;
  char text[16];
  std::snprintf(text, sizeof text, "%9.2f", f4double(*c->field));
  Show(c, text);
}
void PaymentDisplay(TextCtrlDefinition* c) { Show(c, ContractPaymentText(static_cast<int>(Cl("PLA")))); }
void RateDisplay(TextCtrlDefinition* c) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.2f", ContractShownRate(Cd("POS")));
  Show(c, text);
}
void PpkDisplay(TextCtrlDefinition* c, double rate) {
  char text[16];
  std::snprintf(text, sizeof text, "%4.2f", rate);
  Show(c, text);
}
void PersonPpkDisplay(TextCtrlDefinition* c) { PpkDisplay(c, Settlement().ppkPerson); }
void PayerPpkDisplay(TextCtrlDefinition* c) { PpkDisplay(c, Settlement().ppkPayer); }

// ---- the person and the choices --------------------------------------------------------

// The person's card by the contract's KOD on the tag of REK; false when
// missing.
bool SeekPerson(long person) {
  DbfTable* p = EmployeesBinding.table;
  if (!p || person <= 0) return false;
  DbfTag* tag = d4tag_selected(p);
  d4tag_select(p, EmployeesBinding.tags[1]);
  const bool found = d4seek_double(p, static_cast<double>(person)) == 0;
  d4tag_select(p, tag);
  return found;
}

int ChooseFrom(const char* const* texts, int count, int current, int row, int col) {
  const char* list[12] = {" WYBIERZ "};
  for (int i = 0; i < count && i < 10; ++i) list[i + 1] = texts[i];
  list[count + 1] = nullptr;
  return get_menu_function(" WYBIERZ ", list, current >= 1 && current <= count ? current : 1, row, col);
}
int ChooseType(int current, int row, int col) { return ChooseFrom(kTypes, 6, current, row, col); }
int ChooseTitle(int type, int current) { return ChooseFrom(kTitles, type == 1 ? 9 : 8, current, -1, -1); }

// The person for a contract of the type: the active persons, without the
// kinds the type excludes.
int PickPerson(int type) {
  const int chosen = PickEmployee(OpenEmployeeRegisterForPick,
                                  type == 5 || type == 6 ? ForeignContractorPickFilter : ContractorPickFilter);
  return chosen == kKeyEnter ? 0 : -1;
}

// The chosen person into the contract: names, code, record number, and
// the flags of the (still blank) bill date.
void TakePerson() {
  f4assign(C("NAZ"), FieldText(E("NAZ")).c_str());
  f4assign(C("IMI"), FieldText(E("IM1")).substr(0, 15).c_str());
  f4assign(C("KTU"), FieldText(E("KTU")).c_str());
  f4assign_long(C("KOD"), PersonNumber());
  Settlement().ageExempt = false;
  SetContractInsuranceFlags();
  const std::string bill = DateOf(C("DAR"));
  SetContractReliefFlags(bill.c_str());
}

// ---- the new contract ---------------------------------------------------------------------

void PaintPopup(int w) {
  w4select(w);
  w4clear(0);
  w4(1, 1, "rodzaj umowy");
  w4(3, 1, "pracownik...");
  w4(5, 1, "tytuł......."_cp);
  w4(1, 15, ContractTypeText(static_cast<int>(Cl("TYP"))));
  w4(3, 15, FieldText(C("NAZ")).c_str());
  w4(4, 15, FieldText(C("IMI")).c_str());
  w4(5, 15, ContractTitleText(static_cast<int>(Cl("TYT"))));
}

// The popup of a new contract: the type, the person and the title, each
// chosen as the cursor reaches it; Esc in any choice abandons the add.
bool NewContractPopup() {
  const int remembered = w4select(-1);
  const int w = w4define(6, 1, 6 + 8 - 1, 1 + 77 - 1);
  w4popup();
  w4attribute(142);
  w4activate(w);
  bool accepted = false;
  for (;;) {
    PaintPopup(w);
    const int type = ChooseType(static_cast<int>(Cl("TYP")), 7, 16);
    if (type < 1) break;
    f4assign_long(C("TYP"), type);
    if (type != 1 && Cl("TYT") == 9) f4assign_long(C("TYT"), 5);
    PaintPopup(w);
    if (PickPerson(type) != 0) break;
    TakePerson();
    PaintPopup(w);
    const int title = ChooseTitle(type, static_cast<int>(Cl("TYT")));
    if (title < 1) break;
    f4assign_long(C("TYT"), title);
    accepted = true;
    break;
  }
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
  return accepted;
}

int AddPrepare() {
  DbfTable* t = Rows();
  d4blank(t);
  f4assign_long(C("TYP"), 1);
  f4assign_long(C("TYT"), 5);
  d4changed(t, 0);
  Settlement().modifying = false;
  if (!NewContractPopup()) return 27;
  SetNewContractDefaults();
  d4changed(t, 0);
  return 0;
}

// Under the table's lock at the append: the contract's own running number.
int NumberNewContract(int) {
  const long rec = NextRunningNumber(Rows(), C("REC"));
  if (rec < 1) return -1;
  f4assign_long(C("REC"), rec);
  d4changed(Rows(), 0);
  return 0;
}

int AfterWrite() {
  const long person = Cl("KOD");
  const int32_t at = Current();
  RecalculateAdvanceDifferences(person);
  if (at >= 1 && at <= d4reccount(Rows())) d4go(Rows(), at);
  return 0;
}

int ModifyVeto() {
  if (!SeekPerson(Cl("KOD"))) {
    Uwaga(MSGID(kMsgNoEmployee));
    return 27;
  }
  PrepareContractChange();
  return 0;
}

int DeleteVeto() {
  if (!DateOf(C("DAB")).empty() || !DateOf(C("DAZ")).empty())
    MessageWindow(kMwWarning, MSGID(kMsgPosted), MSGID(kMsgCorrect), nullptr);
  if (g_tables) g_tables->deletedPerson = Cl("KOD");
  return 0;
}

// A deleted contract's difference leaves the person's later contracts.
int AfterDelete() {
  if (!g_tables) return 0;
  const int32_t at = Current();
  RecalculateAdvanceDifferences(g_tables->deletedPerson);
  if (at >= 1 && at <= d4reccount(Rows())) d4go(Rows(), at);
  return 0;
}

// ---- the form's fields ----------------------------------------------------------------

// What leaving an amount field runs, and when the field is entered.
enum Entered : int { kAlways, kTitle9, kPension, kSickness, kAccident, kHealth };
struct AmountRule {
  const char* name;
  int (*step)();
  Entered when;
  int warn;  // 1 the costs warning
};
int AmountStep() {
  ContractAmountWarnings();
  ContractHoursFromAmount();
  return ComputeContractContributions();
}
int NoStep() { return 0; }
const AmountRule kAmountRules[] = {
    {"BRU", AmountStep, kAlways, 0},
    {"UZP", ComputeContractCosts, kAlways, 1},
    {"UZW", ComputeContractIncome, kAlways, 1},
    {"IPI", ComputeContractIncome, kTitle9, 0},
    {"WYP", ComputeContractContributions, kTitle9, 0},
    {"KEU", ComputeContractIncome, kPension, 0},
    {"KEP", ComputeContractIncome, kPension, 0},
    {"KRU", ComputeContractIncome, kPension, 0},
    {"KRP", ComputeContractIncome, kPension, 0},
    {"KCU", ComputeContractIncome, kSickness, 0},
    {"KWP", ComputeContractIncome, kAccident, 0},
    {"KZU", ComputeContractIncome, kHealth, 0},
    {"FUP", NoStep, kPension, 0},
    {"FUG", NoStep, kPension, 0},
    {"DOP", ComputeContractTaxBase, kAlways, 0},
    {"POP", ComputeContractAdvance, kAlways, 0},
    {"POS", ApplyTypedContractRate, kAlways, 0},
    {"POD", ComputeContractPayout, kAlways, 0},
    {"ODL", ApplyAdvanceReduction, kAlways, 0},
    {"NPO", ApplyAdvanceReduction, kAlways, 0},
};

const AmountRule* RuleOf(const EntryField* field) {
  if (!field || !Rows()) return nullptr;
  for (const AmountRule& a : kAmountRules)
    if (DbfField* f = C(a.name); f && f4ptr(f) == field->data) return &a;
  return nullptr;
}

bool EnteredNow(Entered when) {
  const ContractSettlement& s = Settlement();
  switch (when) {
    case kTitle9: return Cl("TYT") == 9;
    case kPension: return s.pension;
    case kSickness: return s.sickness;
    case kAccident: return s.accident;
    case kHealth: return s.health;
    default: return true;
  }
}

int AmountValid(EntryField* field) {
  const AmountRule* rule = RuleOf(field);
  if (!rule) return 0;
  if (Cd(rule->name) < 0) {
    MessageWindow(kMwWarning, MSGID(kMsgNegative), nullptr);
    return -1;
  }
  if (rule->warn && Cd(rule->name) != 0) {
    if (IsFlatRateContract())
      Uwaga(MSGID(kMsgFlatCosts));
    else if (Cl("TYT") == 7)
      Uwaga(MSGID(kMsgTitleCosts));
  }
  return rule->step() != 0 ? 1 : 0;
}

// F8 on the amount: the calculator of the working year's rules; its gross
// taken over only when it hands it back.
void AmountCalculator(EntryField* field, char* buffer) {
  const double bru = Cd("BRU");
  double gross = 0;
  bool taken = false;
  if (WorkingYear() < kYear2022) {
    const int type = static_cast<int>(Cl("TYP"));
    const int kind = type == 2 || type == 4 ? kOlderWork : kOlderMandate;
    const std::string bill = DateOf(C("DAR"));
    const bool fixed = kind == kOlderMandate && !bill.empty() && bill.compare(0, 6, "201909") > 0;
    taken = PayrollCalculator(1, bru, kind, fixed ? 1 : 0) == kCalcCopyGross;
    gross = OlderCalculator.gross;
  } else {
    const ContractSettlement& s = Settlement();
    auto tn = [](bool b) { return b ? 'T' : 'N'; };
    const CalculatorContractFlags flags{tn(s.pension), tn(s.sickness),   tn(s.accident), tn(s.health),
                                        tn(s.labourFund), tn(s.fgsp), s.ppkPerson,   s.ppkPayer};
    taken = PayrollCalculator2022(bru, 2, &flags, &gross) == kCalcCopyGross;
  }
  if (!taken) return;
  f4assign_double(C("BRU"), gross);
  const int width = field && field->width > 0 ? field->width : 9;
  std::snprintf(buffer, static_cast<std::size_t>(width) + 1, "%*.2f", width, gross);
  EntryShowEditBuffer();
  ContractAmountWarnings();
  Settlement().recalculation = true;
  ContractHoursFromAmount();
  ComputeContractContributions();
  Settlement().recalculation = false;
}

int AmountKey(EntryField* field, char* buffer, long) {
  const AmountRule* rule = RuleOf(field);
  if (rule && !EnteredNow(rule->when)) return kKeyEnter;
  const bool modifying = Settlement().modifying;
  const bool amount = rule && std::strcmp(rule->name, "BRU") == 0;
  if (modifying) set_fun_help("F7", "Przelicz", 7);
  if (amount) set_fun_help("F8", "Kalkulator", 8);
  const int key = g4char();
  if (key == kKeyF7 && modifying) {
    Settlement().recalculation = true;
    StoreTypedEntry(field, buffer);
    if (field->valid) field->valid(field);
    Settlement().recalculation = false;
    return -1;
  }
  if (key == kKeyF8 && amount) {
    StoreTypedEntry(field, buffer);
    AmountCalculator(field, buffer);
    return -1;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F7");
    remove_fun_help("F8");
  }
  return key;
}

int HoursValid(EntryField*) {
  if (Cd("WOL") < 0) {
    MessageWindow(kMwWarning, MSGID(kMsgNegative), nullptr);
    return -1;
  }
  ContractHoursWarning();
  return 0;
}

std::string FieldDate(EntryField* field) {
  std::string d(static_cast<const char*>(field->data), 8);
  return d.find_first_not_of(' ') == std::string::npos ? "" : d;
}

// The hours of a date from 2022 (the minimum rate of its half-year).
void HoursOfDate(const std::string& date) {
  if (WorkingYear() < kYear2022 || date.empty()) return;
  SetContractHourlyRate(date.c_str());
  ContractHoursFromAmount();
  RedrawInputFields();
}

int ContractDateValid(EntryField* field) {
  if (test_daty(field) != 0) return 1;
  const std::string date = FieldDate(field);
  if (IsFlatRateContract() && WithinEmployment(date.c_str())) Uwaga(MSGID(kMsgOwnEmployee));
  HoursOfDate(date);
  return 0;
}

int BillDateValid(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  const std::string date = FieldDate(field);
  if (date4year(date.c_str()) != WorkingYear()) {
    Uwaga(MSGID(kMsgOtherYear));
    return 1;
  }
  SetContractDateRates(date.c_str());
  return 0;
}

int FromDateValid(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  const std::string date = FieldDate(field);
  if (!Settlement().modifying && DateOf(C("DDO")).empty()) f4assign(C("DDO"), date.c_str());
  HoursOfDate(date);
  RedrawInputFields();
  return 0;
}

int ToDateValid(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  const std::string date = FieldDate(field), from = DateOf(C("DOD"));
  if (!from.empty() && date < from) {
    Uwaga("Data DO nie może być mniejsza niż data OD!"_cp);
    return 1;
  }
  HoursOfDate(date);
  return 0;
}

int CodeValid(EntryField*) {
  SetContractInsuranceFlags();
  RedrawInputFields();
  return 0;
}

// The PPK rate fields: only while PPK is active; 0 or within their range.
int PpkKey(EntryField*, char*, long) { return Settlement().ppkActive ? 0 : kKeyEnter; }
int PpkValid(EntryField* field, double low, const char* range, bool person) {
  ContractSettlement& s = Settlement();
  const double v = *static_cast<double*>(field->data);
  if (v < 0) {
    MessageWindow(kMwWarning, MSGID(kMsgNegative), nullptr);
    return -1;
  }
  if (v == 0 && s.ppkActive) {
    MessageWindow(kMwWarning, MSGID(kMsgNotPositive), nullptr);
    return -1;
  }
  if (v != 0 && (ROUND(v, 2) < low || ROUND(v, 2) > 4.0)) {
    MessageWindow(kMwWarning, range, nullptr);
    return -1;
  }
  char re1[16];
  std::snprintf(re1, sizeof re1, "%5.2f%5.2f", s.ppkPerson, s.ppkPayer);
  f4assign(C("RE1"), re1);
  if (person) {
    f4assign_double(C("SEU"), Cd("BRU") * v / 100.0);
    ComputeContractPayout();
  } else {
    f4assign_double(C("SEP"), Cd("PER") * v / 100.0);
    ComputeContractIncome();
  }
  RedrawInputFields();
  return 0;
}
int PersonPpkValid(EntryField* f) {
  return PpkValid(f, 0.5, "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %"_cp, true);
}
int PayerPpkValid(EntryField* f) {
  return PpkValid(f, 1.5, "Dopuszczalna wartość musi się zawierać w zakresie od 1,5 % do 4 %"_cp, false);
}

// The payment: its choice opens as the cursor reaches it.
int PaymentKey(EntryField*, char*, long) {
  const int chosen = ChooseFrom(kPayments, 2, static_cast<int>(Cl("PLA")), -1, -1);
  if (chosen >= 1) f4assign_long(C("PLA"), chosen);
  RedrawInputFields();
  return chosen >= 1 ? kKeyEnter : kKeyEsc;
}

// The six lines of the subject in their window (F4 on the first picks one
// of the dictionary); Esc keeps the lines as typed so far.
int SubjectKey(EntryField* field, char* buffer, long);
int SubjectWindow() {
  const int remembered = w4select(-1);
  const int w = w4define(18, 0, 18 + 10 - 1, 79);
  w4popup();
  w4attribute(142);
  w4activate(w);
  w4clear(0);
  w4(0, 1, "przedmiot umowy:");
  for (int i = 0; i < 6; ++i) {
    char name[4];
    std::snprintf(name, sizeof name, "PR%d", i + 1);
    EntryField* f = g4field(1 + i, 1, C(name));
    if (f && i == 0) g4call(SubjectKey, 1);
  }
  const int key = g4read();
  g4release(0);
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
  RedrawInputFields();
  return key;
}

int SubjectKey(EntryField* field, char* buffer, long inWindow) {
  set_fun_help("F4", "Lista", 4);
  if (!inWindow) set_fun_help("F6", "Opis przedmiotu", 6);
  const int key = g4char();
  if (key == kKeyF4) {
    const int rc = PickContractSubject(buffer);
    EntryShowEditBuffer();
    RedrawInputFields();
    if (rc < 0) return inWindow ? kKeyHome : kKeyEsc;
    return kKeyEnter;
  }
  if (key == kKeyF6 && !inWindow) {
    StoreTypedEntry(field, buffer);
    const int ended = SubjectWindow();
    std::snprintf(buffer, f4len(C("PR1")) + 1, "%-*.*s", static_cast<int>(f4len(C("PR1"))),
                  static_cast<int>(f4len(C("PR1"))), f4ptr(C("PR1")));
    EntryShowEditBuffer();
    return ended == kKeyEsc ? -1 : kKeyEnter;
  }
  if (WigetCtrlKey(key)) {
    remove_fun_help("F4");
    remove_fun_help("F6");
  }
  return key;
}

// The names are shown, never typed.
int ShownOnly(EntryField*, char*, long) { return kKeyEnter; }

// ---- the tables of the screen -------------------------------------------------------------

TextCtrlDefinition* Text(int row, int col, const char* name) { return DefineTextCtrl(row, col, CS(name), 0); }
void TextWith(int row, int col, const char* name, TextCtrlDisplayRoutine display) {
  if (TextCtrlDefinition* c = Text(row, col, name)) c->display = display;
}
EditCtrlDefinition* Edit(int row, int col, const char* name, uint32_t flags) {
  return DefineEditCtrl(row, col, CS(name), static_cast<int>(flags));
}
void AmountEdit(int row, int col, const char* name) {
  if (EditCtrlDefinition* e = Edit(row, col, name, kEditField)) {
    e->call = AmountKey;
    e->valid = AmountValid;
  }
}
void DateEdit(int row, int col, const char* name, EntryValidRoutine valid) {
  if (EditCtrlDefinition* e = Edit(row, col, name, kEditField)) {
    e->valid = valid;
    e->picture = "DD-MM/YY";
  }
}

// The entry controls of the form; the amounts of title 9 (exempt revenue
// and the reduction of the contribution base) only on its own page.
const struct {
  int row;
  const char *person, *payer;
} kContributionControls[] = {{13, "KEU", "KEP"}, {14, "KRU", "KRP"}, {15, "KCU", nullptr}, {16, nullptr, "KWP"},
                             {17, "KZU", nullptr}, {18, nullptr, "FUP"}, {19, nullptr, "FUG"}, {21, "SEU", "SEP"}};

void DefineEdits(EditCtrlDefinition* edits, int bytes, bool titleNine) {
  ContractSettlement& s = Settlement();
  ResetEditCtrlDefinition(edits, bytes);
  if (EditCtrlDefinition* e = Edit(0, 10, "NAZ", kEditField)) e->call = ShownOnly;
  if (EditCtrlDefinition* e = Edit(1, 55, "KTU", kEditField)) e->valid = CodeValid;
  DateEdit(2, 17, "DAW", ContractDateValid);
  DateEdit(2, 65, "DAR", BillDateValid);
  DateEdit(3, 17, "DOD", FromDateValid);
  DateEdit(3, 31, "DDO", ToDateValid);
  if (EditCtrlDefinition* e = Edit(6, 0, "PR1", kEditField)) e->call = SubjectKey;
  Edit(7, 0, "PR2", kEditField);
  AmountEdit(8, 19, "BRU");
  AmountEdit(8, 46, "UZP");
  AmountEdit(8, 54, "UZW");
  if (titleNine) AmountEdit(9, 61, "IPI");
  if (EditCtrlDefinition* e = Edit(9, 23, "WOL", kEditField)) e->valid = HoursValid;
  if (titleNine) AmountEdit(10, 38, "WYP");
  for (const auto& c : kContributionControls) {
    if (c.row == 21) continue;
    if (c.person) AmountEdit(c.row, 17, c.person);
    if (c.payer) AmountEdit(c.row, 28, c.payer);
  }
  if (EditCtrlDefinition* e = DefineEditCtrl(20, 17, &s.ppkPerson, kEditDouble)) {
    e->picture = "9.99";
    e->call = PpkKey;
    e->valid = PersonPpkValid;
  }
  if (EditCtrlDefinition* e = DefineEditCtrl(20, 28, &s.ppkPayer, kEditDouble)) {
    e->picture = "9.99";
    e->call = PpkKey;
    e->valid = PayerPpkValid;
  }
  const struct {
    int row;
    const char* name;
  } tax[] = {{13, "DOP"}, {14, "POP"}, {15, "POS"}, {16, "POD"}, {17, "ODL"}, {18, "NPO"}};
  for (const auto& x : tax) AmountEdit(x.row, 66, x.name);
  Edit(19, 66, "NET", kEditField);
  if (EditCtrlDefinition* e = Edit(22, 17, "PLA", kEditField)) e->call = PaymentKey;

}

void DefineTables(RegisterTables* tb) {
  ResetScrollDefinition(tb->columns, sizeof tb->columns);
  DefineScrollColumn(CS("DAR"), 0, "data rach.");
  DefineScrollColumn(CS("DAW"), 0, "data umowy");
  if (ScrollColumn* c = DefineScrollColumn(CS("NAZ"), kScrollFixedWidth, "nazwisko")) c->width = 20;
  DefineScrollColumn(CS("BRU"), 0, "kwota");
  if (WorkingYear() == kYear2022)
    if (ScrollColumn* c = DefineScrollColumn(CS("SZU"), 0, "różnica zal."_cp))
      c->cell = [](ScrollCell* cell) { SetScrollCellNumber(cell, BoundField(&ContractsBinding, "SZU"), 12, 2); };

  ResetTextCtrlDefinition(tb->panel, sizeof tb->panel);
  Text(0, 17, "NAZ");
  Text(1, 17, "IMI");
  Text(0, 65, "KTU");
  Text(1, 65, "DAW");
  Text(2, 65, "DAR");
  TextWith(2, 17, "TYP", TypeDisplay);
  TextWith(3, 17, "TYT", TitleDisplay);
  Text(5, 0, "PR1");
  Text(6, 0, "PR2");
  Text(7, 17, "BRU");
  Text(8, 17, "UZW");
  Text(9, 17, "DOP");
  Text(10, 17, "NPO");
  Text(11, 17, "NET");
  Text(7, 65, "DAB");
  Text(8, 65, "LPB");
  Text(9, 65, "DAZ");
  Text(10, 65, "LPZ");

  ResetTextCtrlDefinition(tb->form, sizeof tb->form);
  Text(0, 10, "NAZ");
  Text(1, 10, "IMI");
  TextWith(0, 55, "TYP", TypeDisplay);
  Text(1, 55, "KTU");
  Text(2, 17, "DAW");
  Text(2, 65, "DAR");
  Text(3, 17, "DOD");
  Text(3, 31, "DDO");
  TextWith(4, 17, "TYT", TitleDisplay);
  Text(6, 0, "PR1");
  Text(7, 0, "PR2");
  Text(8, 19, "BRU");
  Text(8, 46, "UZP");
  Text(8, 54, "UZW");
  Text(9, 23, "WOL");
  TextWith(9, 61, "IPI", TitleNineAmount);
  TextWith(10, 38, "WYP", TitleNineAmount);
  for (const auto& c : kContributionControls) {
    if (c.person) Text(c.row, 17, c.person);
    if (c.payer) Text(c.row, 28, c.payer);
  }
  TextWith(20, 17, "RE1", PersonPpkDisplay);
  TextWith(20, 28, "RE1", PayerPpkDisplay);
  Text(13, 66, "DOP");
  Text(14, 66, "POP");
  TextWith(15, 66, "POS", RateDisplay);
  Text(16, 66, "POD");
  Text(17, 66, "ODL");
  Text(18, 66, "NPO");
  Text(19, 66, "NET");
  TextWith(22, 17, "PLA", PaymentDisplay);

  DefineEdits(tb->edits, sizeof tb->edits, false);
  DefineEdits(tb->titleNineEdits, sizeof tb->titleNineEdits, true);
  DefineContractTabulogram(tb->tabu, sizeof tb->tabu);
}

// ---- keys and menus ---------------------------------------------------------------------

void Preview() {
  BrowseDefinition* b = CurrentBrowse();
  DefineEditModifyWindow(b);
  w4activate(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  g4char();
  w4deactivate(b->formWindow);
  w4close(b->formWindow);
  b->formWindow = -1;
}

void ShowSubject() {
  const int remembered = w4select(-1);
  const int w = w4define(18, 0, 18 + 10 - 1, 79);
  w4popup();
  w4attribute(142);
  w4activate(w);
  w4clear(0);
  w4(0, 1, "przedmiot umowy:");
  for (int i = 0; i < 6; ++i) {
    char name[4];
    std::snprintf(name, sizeof name, "PR%d", i + 1);
    w4(1 + i, 1, FieldText(C(name)).c_str());
  }
  g4char();
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
}

int Keys(int key) {
  switch (key) {
    case kKeyF2:
      if (!Empty()) Preview();
      return 1;
    case kKeyF3:
      if (!Empty()) ShowSubject();
      return 1;
    case kKeyCtrlC:
      if (!Empty() && pass_tab_test_and_inform(kRightModify)) CopyContract();
      return 1;
    case kKeyCtrlF9:
      if (!Empty() && pass_tab_test_and_inform(kRightModify)) ChangeContractType();
      return 1;
    default:
      return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, C("INF"));
  }
}

int AddItem(int parameter) { return browse_dopisz(parameter); }
int ModifyItem(int) { return browse_modyfikuj(0); }
int FiltersItem(int) {
  ContractFilterWindow();
  return Redraw(0);
}
int SumItem(int) {
  if (WorkingYear() >= kYear2022) return PrintContractSummary();
  ContractsSummary();
  return Redraw(0);
}
int SearchItem(int kind) {
  SearchContract(kind);
  return 0;
}
int PostItem(int kind) {
  if (kind == 0) PostContractGross();
  else PostContractContributions();
  return Redraw(Current());
}
int TransferItem(int) {
  ContractPaymentOrder();
  return Redraw(Current());
}
int PrintContractItem(int) {
  if (Empty()) return 0;
  static const char* const kChoice[] = {" WYBIERZ ", "1. umowa", "2. archiwum", nullptr};
  const int choice = get_menu_function(" WYBIERZ ", kChoice, 1, -1, -1);
  if (choice == 1) return ContractDocumentPrint();
  if (choice == 2) return ContractDocumentArchive();
  return 0;
}
int NotBuilt(int) { return RecordsFunctionNotBuilt(); }
int BillItem(int) { return ContractBillPrint(); }
int TabulogramItem(int) {
  PrintContractTabulogram();
  return Redraw(0);
}
int OfficesItem(int) {
  PrintContractsByTaxOffice();
  return Redraw(0);
}

void Close(int32_t* w) {
  if (*w >= 0) w4close(*w);
  *w = -1;
}

int32_t BuildMenus(RegisterTables* tb) {
  tb->postMenu = BuildListMenu({{" Brutto ", 5353, 'b', 0, PostItem}, {" ZUS ", 5354, 'z', 1, PostItem}});
  tb->searchMenu = BuildListMenu({{" Data ", 5371, 'd', 1, SearchItem}, {" Nazwisko ", 5372, 'n', 2, SearchItem}});
  tb->printMenu = BuildListMenu({{" Umowę "_cp, 5358, 'u', 0, PrintContractItem},
                                 {" Rachunek ", 5359, 'r', 0, BillItem},
                                 {" Tabulogram ", 5363, 't', 0, TabulogramItem},
                                 {" wg Urzędów "_cp, 5364, 'w', 0, OfficesItem}});
  tb->mainMenu = DefineMenuWindow();
  if (tb->mainMenu < 0) return -1;
  const int desk = w4select(tb->mainMenu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', -1, AddItem, nullptr);
  MenuDefineItem(" Księguj "_cp, 5352, 'k', -1, nullptr, &tb->postMenu);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Drukuj ", 5357, 'r', -1, nullptr, &tb->printMenu);
  MenuDefineItem(" Filtry ", 5368, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", 5369, 'a', 0, SumItem, nullptr);
  MenuDefineItem(" Szukaj ", 5370, 's', -1, nullptr, &tb->searchMenu);
  MenuDefineItem(" Przelew ", 5373, 'p', 0, TransferItem, nullptr);
  MenuDefineItem(" PIT-R ", 5360, 't', 0, Pit8arRegisterBrowse, nullptr);
  w4select(desk);
  return tb->mainMenu;
}

// The day of the same day a month later, cut to that month's length.
std::string MonthLater(const std::string& date) {
  if (date.empty()) return date;
  int y = date4year(date.c_str()), m = date4month(date.c_str()) + 1;
  int d = std::atoi(date.substr(6, 2).c_str());
  if (m == 13) {
    m = 1;
    ++y;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = kDays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) last = 29;
  if (d > last) d = last;
  char out[9];
  std::snprintf(out, sizeof out, "%04d%02d%02d", y, m, d);
  return out;
}

}  // namespace

ContractFilterState& ContractFilter() { return g_filter; }

const char* ContractTypeText(int type) { return type >= 1 && type <= 6 ? kTypes[type - 1] : ""; }
const char* ContractTitleText(int title) { return title >= 1 && title <= 9 ? kTitles[title - 1] : ""; }
const char* ContractPaymentText(int payment) { return payment >= 1 && payment <= 2 ? kPayments[payment - 1] : ""; }

int ContractFormPage() {
  const bool titleNine = Rows() && Cl("TYT") == 9;
  // The form's controls follow its page.
  if (BrowseDefinition* b = CurrentBrowse(); b && g_tables)
    b->editControls = titleNine ? g_tables->titleNineEdits : g_tables->edits;
  return titleNine ? RecordsResource<350>() : RecordsResource<198>();
}

int ContractListFilter(intptr_t) {
  DbfTable* p = EmployeesBinding.table;
  const long person = Cl("KOD");
  if (p && GoToPerson(person) == 1) d4go_eof(p);
  if (DbfTable* o = TaxOfficesBinding.table; o && p) {
    DbfTag* tag = d4tag_selected(o);
    d4tag_select(o, TaxOfficesBinding.tags[0]);
    if (d4seek_double(o, f4double(E("KOU"))) != 0) d4go_eof(o);
    d4tag_select(o, tag);
  }
  const ContractFilterItems& f = g_filter.current;
  if (g_filter.noFilter) return kFilterKeep;
  const int type = static_cast<int>(Cl("TYP"));
  if (f.monthOn && date4month(f4ptr(C("DAR"))) != f.month) return kFilterSkip;
  if (f.personOn && person != f.person) return kFilterSkip;
  if (f.kindOn && (type % 2 == 1) != (f.kind == 1)) return kFilterSkip;
  if (f.taxationOn && (type + 1) / 2 != f.taxation) return kFilterSkip;
  return kFilterKeep;
}

int RecalculateAdvanceDifferences(long person) {
  DbfTable* t = Rows();
  if (!t) return -1;
  const int32_t remembered = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return -1;
  DbfField* kod = C("KOD");
  DbfField* szu = C("SZU");
  int result = 0;
  double sum = 0;
  d4tag_select(t, ContractsBinding.tags[5]);
  for (int rc = d4top(t); !d4eof(t); rc = d4skip(t, 1)) {
    if (rc < 0) {
      result = -1;
      break;
    }
    if (d4deleted(t) || f4long(kod) != person) continue;
    sum += Cd("POD") - Cd("NPO");
    if (std::fabs(f4double(szu) - sum) > 0.001) f4assign_double(szu, sum);
  }
  if (d4flush(t) != 0) result = -1;
  d4unlock(t);
  d4tag_select(t, tag);
  if (remembered >= 1 && remembered <= d4reccount(t)) d4go(t, remembered);
  return result;
}

int CopyContract() {
  DbfTable* t = Rows();
  if (!t || Pytanie(MSGID(kMsgCopy)) == kKeyEsc) return -1;
  const int32_t source = d4recno(t);
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return -1;
  int result = -1;
  if (d4go(t, source) == 0) {
    for (const char* name : {"DAW", "DAR", "DOD", "DDO"})
      f4assign(C(name), MonthLater(DateOf(C(name))).c_str());
    for (const char* name : {"LPB", "LPZ", "RKB", "RKZ"}) f4assign_long(C(name), 0);
    for (const char* name : {"DAB", "DAZ"}) f4assign(C(name), "");
    const std::string signed_ = DateOf(C("DAW")), bill = DateOf(C("DAR"));
    const bool valid = signed_.size() == 8 && bill.size() == 8 && date4long(signed_.c_str()) > 0 &&
                       date4long(bill.c_str()) > 0;
    if (!valid) {
      Uwaga(MSGID(kMsgBadDate));
    } else if (date4year(bill.c_str()) != WorkingYear() || date4year(signed_.c_str()) != WorkingYear()) {
      Uwaga(MSGID(kMsgOtherYear));
    } else {
      if (IsFlatRateContract() && SeekPerson(Cl("KOD")) && WithinEmployment(signed_.c_str()))
        Uwaga(MSGID(kMsgOwnEmployee));
      const long rec = NextRunningNumber(t, C("REC"));
      if (rec >= 1) {
        f4assign_long(C("REC"), rec);
        set_pass_inf(2, C("INF"));
        d4changed(t, 0);
        if (d4append_start(t, 1) == 0 && d4append(t) == 0 && d4flush(t) == 0) result = 0;
      }
    }
    if (result != 0) {
      d4changed(t, 0);
      d4go(t, source);
    }
  }
  d4unlock(t);
  if (result == 0) {
    const int32_t copy = d4recno(t);
    RecalculateAdvanceDifferences(Cl("KOD"));
    d4go(t, copy);
    browse_modyfikuj(0);
    Redraw(copy);
  } else {
    Redraw(source);
  }
  return result;
}

int ChangeContractType() {
  DbfTable* t = Rows();
  if (!t || Pytanie(MSGID(kMsgChangeType)) == kKeyEsc) return -1;
  const int32_t at = d4recno(t);
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return -1;
  int result = -1;
  if (d4go(t, at) == 0) {
    const int chosen = ChooseType(static_cast<int>(Cl("TYP")), 4, 42);
    if (chosen >= 1 && chosen != Cl("TYP")) {
      f4assign_long(C("TYP"), chosen);
      if (chosen != 1 && Cl("TYT") == 9) f4assign_long(C("TYT"), 5);
      // The amounts of the other taxation: the contract settled again by
      // its new type, as F7 does.
      if (SeekPerson(Cl("KOD"))) {
        PrepareContractChange();
        const std::string bill = DateOf(C("DAR"));
        SetContractDateRates(bill.c_str());
        RecalculateContract();
        Settlement().modifying = false;
      }
      set_pass_inf(1, C("INF"));
      if (d4write(t, at) == 0 && d4flush(t) == 0) result = 0;
    }
    d4changed(t, 0);
  }
  d4unlock(t);
  if (result == 0) {
    // The amount's warnings of the new type, as entering the amount gives
    // them (shown once the table is let go).
    if (d4go(t, at) == 0 && SeekPerson(Cl("KOD"))) ContractAmountWarnings();
    RecalculateAdvanceDifferences(Cl("KOD"));
  }
  Redraw(at);
  return result;
}

int ContractSubjectsBrowse() {
  // The pick list of the contract's form runs the browse over the table it
  // holds open: the browse closes only a table it opened itself, so that
  // the list's fields stay bound when it comes back.
  const bool opened = !ContractSubjectsBinding.table;
  if (opened && OpenContractSubjectsTable(0) != 0) return -1;
  if (!ContractSubjectsBinding.table) return -1;
  DbfTable* t = ContractSubjectsBinding.table;
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(BoundFieldSlot(&ContractSubjectsBinding, "P1"), 0, "przedmiot");
  EditCtrlDefinition edits[8];
  ResetEditCtrlDefinition(edits, sizeof edits);
  for (int i = 0; i < 6; ++i) {
    char name[4];
    std::snprintf(name, sizeof name, "P%d", i + 1);
    if (EditCtrlDefinition* e = DefineEditCtrl(1 + i, 1, BoundFieldSlot(&ContractSubjectsBinding, name), kEditField))
      if (i == 0) e->valid = valid_empty_get;
  }
  const int32_t menu = BuildListMenu({{" Dopisz ", 5375, 'd', -1, browse_dopisz},
                                      {" Modyfikuj ", 5376, 'm', 0, browse_modyfikuj},
                                      {" Usuń "_cp, 5377, 'u', 1, browse_skasuj}});
  ListScreen list{};
  list.table = t;
  list.tag = ContractSubjectsBinding.tags[0];
  list.title = RcQStr(kMsgSubjectsTitle);
  list.columns = columns;
  list.edits = edits;
  list.editRows = 8;
  list.formRows = 8;
  RunListScreen(list, menu);
  if (opened) {
    d4close(t);
    ContractSubjectsBinding.table = nullptr;
  }
  return 0;
}

int PickContractSubject(char* buffer) {
  if (OpenContractSubjectsTable(0) != 0 || !ContractSubjectsBinding.table) return -1;
  DbfTable* t = ContractSubjectsBinding.table;
  CodedFieldEntry columns[2];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "przedmiot", BoundFieldSlot(&ContractSubjectsBinding, "P1"), &ContractSubjectsBinding.tags[0],
                     1, -1);
  d4tag_select(t, ContractSubjectsBinding.tags[0]);
  const int window = w4select(-1);
  const int chosen = pole_kodowane_fun([] { return ContractSubjectsBrowse(); }, MSGID(kMsgSubjectsTitle), columns,
                                       nullptr, 5, 0, t);
  w4select(window);
  int result = 0;
  if (chosen == kKeyEnter && ContractSubjectsBinding.table) {
    for (int i = 0; i < 6; ++i) {
      char from[4], to[4];
      std::snprintf(from, sizeof from, "P%d", i + 1);
      std::snprintf(to, sizeof to, "PR%d", i + 1);
      f4assign(C(to), FieldText(BoundField(&ContractSubjectsBinding, from)).c_str());
    }
    if (buffer) {
      const int width = static_cast<int>(f4len(C("PR1")));
      std::snprintf(buffer, static_cast<std::size_t>(width) + 1, "%-*.*s", width, width, f4ptr(C("PR1")));
    }
    result = 1;
  }
  if (ContractSubjectsBinding.table) d4close(ContractSubjectsBinding.table);
  ContractSubjectsBinding.table = nullptr;
  return result;
}

int ContractsBrowse() {
  DbfTable* t = Rows();
  if (!t) return 0;
  auto tb = std::make_unique<RegisterTables>();
  RegisterTables* previous = g_tables;
  g_tables = tb.get();
  ContractSettlement& s = Settlement();
  s = ContractSettlement{};
  s.halfCostsLimit = ContractFiguresOfYear(WorkingYear()).halfCostsLimit;
  s.hourlyRate = PayrollParams.value[99];
  s.accidentRate = ZusOptions.rateInUse;
  g_filter = ContractFilterState{};
  g_filter.noFilter = true;
  std::snprintf(tb->title, sizeof tb->title, RcQStr(kMsgTitle), WorkingYear());
  DefineTables(tb.get());
  const int remembered = w4select(-1);
  const int32_t menu = BuildMenus(tb.get());
  d4tag_select(t, ContractsBinding.tags[2]);
  BrowseDefinition* b = nullptr;
  if (menu >= 0 && allocate_browse(&b, t, ContractsBinding.tags[2], tb->columns, menu) == 0) {
    b->title = tb->title;
    b->printTitle = tb->title;
    b->textPage = PanelPage;
    b->textPageLines = 13;
    b->textControls = tb->panel;
    b->formTextPage = ContractFormPage;
    b->formPageLines = 25;
    b->formTextControls = tb->form;
    b->editControls = tb->edits;
    b->tabuColumns = tb->tabu;
    b->historyField = C("INF");
    b->keyHook = Keys;
    b->filter = ContractListFilter;
    b->addPrepare = AddPrepare;
    b->beforeAppend = NumberNewContract;
    b->afterAdd = AfterWrite;
    b->modifyVeto = ModifyVeto;
    b->afterModify = AfterWrite;
    b->deleteVeto = DeleteVeto;
    b->afterDelete = AfterDelete;
    add_help_line();
    set_fun_help("F2", "Podgląd"_cp, 2);
    set_fun_help("F3", "Opis przedmiotu", 3);
    set_fun_help("^C", "Kopia", 4);
    zrob_browse(13, 25, -1);
    remove_fun_help("F2");
    remove_fun_help("F3");
    remove_fun_help("^C");
    remove_help_line();
    free_browse(&b);
  }
  Close(&tb->mainMenu);
  Close(&tb->printMenu);
  Close(&tb->searchMenu);
  Close(&tb->postMenu);
  w4select(remembered);
  g_tables = previous;
  return 0;
}
