// The field rules of the salary component form (see component_fields.h).
#include "modules/records/payroll/components/component_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/calculator/calculator.h"
#include "modules/records/payroll/calculator/calculator_2022.h"
#include "modules/records/payroll/calculator/calculator_shared.h"
#include "modules/records/payroll/components/benefit_calculation.h"
#include "modules/records/payroll/components/component_code_rules.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/shell/records_menu.h"

namespace {

// Decides which fields of a salary component can be entered, checks them as they are left and
// fills the fields that follow from them, with the code in KGS choosing the rules.
// DefineComponentLayout ties the form to one of three control tables, whose key routines test a
// gate before reading a key and whose validators forward to the Component...Left functions. These
// work on the current component, salary and employee rows, so all three must be in place before
// the form runs. Dates fill the days, days fill hours and amount, and hours fill the amount, so a
// field left later can overwrite an amount set earlier.
enum : unsigned { kMsgReduceQuestion = 66, kMsgFirstDays = 148 };
constexpr int kFirstCalculator2022Year = 2022;
constexpr int kHoursOfADay = 8;
constexpr int kMaxDays = 99;
constexpr int kMaxS211 = 11;

// While adding, leaving the days or the reduced days recomputes a benefit's amount. While
// changing, that waits for F7, so walking through the fields does not replace the stored amount.
// Leaving the hours recomputes in both modes.
int g_mode = 0;  // 0 adding, 1 changing

DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
// Gives the slot holding the field pointer, not the field itself, since DefineTextCtrl and
// DefineEditCtrl take the slot.
DbfField** CS(const char* name) { return BoundFieldSlot(&SalaryComponentsBinding, name); }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
// f4ptr points into the record buffer, where no terminator ends the field, so the length must come
// from f4len. The copy keeps its trailing blanks and is not touched by later assignments to the
// field.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Code() { return Text(C("KGS")); }
char Letter() { return Code().empty() ? ' ' : Code()[0]; }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
// Compares all four characters, so "D11" matches only the blank-padded code and not a longer one
// that begins with D11.
bool Is(const char* code) {
  std::string c(code);
  c.resize(4, ' ');
  return Code() == c;
}
bool Rule(ComponentRule rule) { return HasRule(Code().c_str(), rule); }
bool Own() { return !IsTableComponentCode(Code().c_str()); }
bool BlankDate(DbfField* f) { return !f || f4ptr(f)[0] == ' ' || f4ptr(f)[0] == 0; }
// A serial day number, so that subtracting two of them gives days across month and year ends. A
// blank date gives 0, which callers must rule out before they compare.
long Day(DbfField* f) { return BlankDate(f) ? 0 : date4long(Text(f).c_str()); }
int Year(DbfField* f) { return date4year(Text(f).c_str()); }
int Month(DbfField* f) { return date4month(Text(f).c_str()); }
double r2(double x) { return ROUND(x, 2); }
int PI(int key) { return PayrollParams.integer[key]; }
int SalaryMonth() { return static_cast<int>(f4long(R("MIE"))); }
int WorkingYear() { return EnvCurrent()->workingYear; }
bool HourlyPaid() { return Flag(E("CZG")) == 'T'; }

// Days from DOD to DDO inclusive; 0 with a date missing.
int PeriodDays() {
  // Both ends count: the 10th to the 14th gives 5. An end one day before the start gives 0 and an
  // earlier one a negative number.
  if (BlankDate(C("DOD")) || BlankDate(C("DDO"))) return 0;
  return static_cast<int>(Day(C("DDO")) - Day(C("DOD")) + 1);
}

// Refuse and Warn both return -1, the validators' answer for a value not accepted; they differ
// only in showing the text through Alarm or Uwaga.
int Refuse(const char* text) {
  Alarm(text);
  return -1;
}
int Warn(const char* text) {
  Uwaga(text);
  return -1;
}

// The key a closed field answers with: Up if the user came by Up, otherwise Enter, so that a
// closed field is passed in the direction of travel.
int PassOn() {
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

// The prorated allowance (D507, D508): the monthly amount by the days when
// the period is shorter than the month of its end (February by the
// working year).
void Prorate() {
  if (BlankDate(C("DOD")) || BlankDate(C("DDO"))) return;
  const int d = PeriodDays();
  const int m = Month(C("DDO"));
  const int monthDays = m >= 1 && m <= 12 ? MonthTable[m - 1].days : 30;
  const double re2 = f4double(C("RE2"));
  // The divisor is 30 in every month: 300.00 from the 10th to the 24th is 15 days and gives 300 *
  // 15 / 30 = 150.00. A period as long as the month takes the whole RE2, so a full February is not
  // cut to 28/30.
  f4assign_double(C("KWO"), d < monthDays ? r2(re2 * d / 30.0) : re2);
}

// The first argument 1 means that each call shows the calculation sheet, which is why callers
// avoid it when the user is only moving back. Without a start date the working year and the salary
// month stand in for the date's own.
double BenefitOnDays(int days, int reduced) {
  if (BlankDate(C("DOD"))) return ComputeBenefitAmount(1, days, reduced, WorkingYear(), SalaryMonth());
  return ComputeBenefitAmount(1, days, reduced, Year(C("DOD")), Month(C("DOD")));
}

// The rate of an hour: the hourly rate, or the monthly pay by the month's
// norm (0 without one).
double HourRate(bool* known, int* monthHours) {
  *known = true;
  // Returns before the norm is looked up, so for an hourly paid employee monthHours keeps whatever
  // the caller put there.
  if (HourlyPaid()) return f4double(E("STG"));
  *known = MonthWorkingHours(SalaryMonth(), WorkingYear(), monthHours);
  // Monthly pay of 5040.00 and a norm of 168 hours give 30.00; the test for a positive norm
  // prevents a division by zero.
  return *known && *monthHours > 0 ? f4double(E("BRG")) / *monthHours : 0;
}

// ---- gates: which fields a code enters ----------------------------------------------------

enum Gate : long {
  // The low byte selects a group of fields, while kGateAnswer is a separate bit above it that
  // marks a yes/no field. The two can therefore be joined with OR in the layouts, and Enterable
  // masks the bit off again.
  kGateOwnOnly = 1, kGateTitle, kGateDisease, kGateDates, kGateCount, kGateDays, kGateHours, kGateDelivery,
  kGateReduction, kGateAverage, kGateStanding, kGatePlain,
  kGateAnswer = 0x100,
};

// An own code has no rules, so Rule() is false for it and each case has to say separately what it
// may enter. Title, count and reduced days stay closed to it, while the kGateOwnOnly fields open
// for nothing else.
bool Enterable(long gate) {
  const bool own = Own();
  switch (gate & 0xff) {
    case kGateOwnOnly: return own;
    case kGateTitle: return !own && Rule(kRuleEntersTitle);
    case kGateDisease: return own || Rule(kRuleEntersDisease);
    case kGateDates: return own || !Rule(kRuleNoDates);
    case kGateCount: return !own && Rule(kRuleEntersCount);
    case kGateDays: return own || !Rule(kRuleNoDays);
    case kGateHours: return own || Rule(kRuleEntersHours);
    case kGateDelivery: return own || Rule(kRuleEntersDelivery);
    case kGateReduction: return !own && Rule(kRuleEntersDelivery);
    case kGateAverage: return own || Rule(kRuleEntersAverage);
    case kGateStanding: return own || Rule(kRuleEntersStanding);
    default: return true;
  }
}

// A closed gate answers without reading a key. An open yes/no field is handed to wybierz_tak_nie,
// and any other open field returns 0, having taken no key.
int GateKey(EntryField* field, char* buffer, long gate) {
  if (!Enterable(gate)) return PassOn();
  if (gate & kGateAnswer) return wybierz_tak_nie(field, buffer, 0);
  return 0;
}

// The F7 help while a field is entered, removed when the key leaves it.
int KeyWithRecalc(bool offered) {
  if (offered) set_fun_help("F7", "Przelicz", 7);
  const int key = g4char();
  // F7 is excepted because the callers handle it themselves and return -1 instead of a key, so the
  // help is still wanted.
  if (offered && WigetCtrlKey(key) && key != kKeyF7) remove_fun_help("F7");
  return key;
}

// On F2 the count is read from buffer, the text being typed, because ILS may still hold the
// earlier value. If count and amount disagree the message is shown and F2 is turned into Enter, so
// the form never receives that F2.
int CountKey(EntryField*, char* buffer, long) {
  if (!Enterable(kGateCount)) return PassOn();
  const int key = g4char();
  if (key == kKeyF2) {
    const double count = QuickDouble(buffer, static_cast<int>(std::strlen(buffer)));
    const double amount = f4double(C("KWO"));
    if (count != 0 && amount == 0) {
      Uwaga("Dla podanej ilości zasiłków kwota musi być > 0"_cp);
      return kKeyEnter;
    }
    if (count == 0 && amount != 0) {
      Uwaga("Dla podanej ilości zasiłków kwota musi być = 0"_cp);
      return kKeyEnter;
    }
  }
  return key;
}

int DaysKey(EntryField*, char* buffer, long) {
  if (!Enterable(kGateDays)) return PassOn();
  const bool recalc = Rule(kRuleRecalcDays);
  const int key = KeyWithRecalc(recalc);
  const double days = QuickDouble(buffer, static_cast<int>(std::strlen(buffer)));
  if (key == kKeyF7 && recalc) {
    // Takes the days as typed but the reduced days from the record. ReductionKey does the reverse,
    // each reading from buffer only the field being edited.
    f4assign_double(C("KWO"), BenefitOnDays(static_cast<int>(days), static_cast<int>(f4long(C("IDO")))));
    RedrawInputFields();
    return -1;
  }
  // The same exchange of F2 for Enter as in CountKey, here for benefits whose amount goes with the
  // days: 5 days with no amount, or an amount with 0 days, is held back.
  if (key == kKeyF2 && Letter() == 'S' && Rule(kRuleAmountByDays)) {
    const double amount = f4double(C("KWO"));
    if (days != 0 && amount == 0) {
      Uwaga("Dla podanej ilości dni kwota musi być > 0"_cp);
      return kKeyEnter;
    }
    if (days == 0 && amount != 0) {
      Uwaga("Dla podanej ilości dni kwota musi być = 0"_cp);
      return kKeyEnter;
    }
  }
  return key;
}

int ReductionKey(EntryField*, char* buffer, long) {
  if (!Enterable(kGateReduction)) return PassOn();
  // F7 is offered only while changing; while adding, ReductionValid computes the amount anyway
  // when the field is left.
  const int key = KeyWithRecalc(g_mode == 1);
  if (key == kKeyF7 && g_mode == 1) {
    const double reduced = QuickDouble(buffer, static_cast<int>(std::strlen(buffer)));
    f4assign_double(C("KWO"), BenefitOnDays(static_cast<int>(f4long(C("ILD"))), static_cast<int>(reduced)));
    RedrawInputFields();
    return -1;
  }
  return key;
}

int AmountKey(EntryField*, char* buffer, long) {
  const bool calculator = Letter() == 'D' && Rule(kRuleCalculator);
  if (calculator) set_fun_help("F8", "Kalkulator", 8);
  const int key = g4char();
  if (key == kKeyF8 && calculator) {
    const double amount = QuickDouble(buffer, static_cast<int>(std::strlen(buffer)));
    // The calculator of the working year's rules; the gross of a salary
    // handed back with its F8.
    double gross = 0;
    bool handedBack = false;
    // The two calculators return the gross differently: the older one leaves it in the shared
    // OlderCalculator, the newer one writes it through the pointer. Either value is used only when
    // the calculator ended with kCalcCopyGross.
    if (WorkingYear() < kFirstCalculator2022Year) {
      handedBack = PayrollCalculator(1, amount, kOlderSalary, 0) == kCalcCopyGross;
      gross = OlderCalculator.gross;
    } else {
      handedBack = PayrollCalculator2022(amount, 1, nullptr, &gross) == kCalcCopyGross;
    }
    if (handedBack) {
      f4assign_double(C("KWO"), gross);
      // The field being edited lives in buffer, so assigning KWO alone would leave the old text
      // there. The amount is written right-aligned in the buffer's present width and without a
      // terminator: 4666 in ten places becomes three blanks and "4666.00". The limit on the width
      // keeps the copy inside text.
      const int width = static_cast<int>(std::strlen(buffer));
      char text[40];
      std::snprintf(text, sizeof text, "%*.2f", width, gross);
      if (width > 0 && width < 32) std::memcpy(buffer, text, static_cast<std::size_t>(width));
    }
    RedrawInputFields();
    return -1;
  }
  if (calculator && WigetCtrlKey(key)) remove_fun_help("F8");
  return key;
}

// ---- validators -----------------------------------------------------------------------

int StartValid(EntryField*) { return ComponentStartDateLeft(); }
int EndValid(EntryField*) { return ComponentEndDateLeft(); }
int DeliveryValid(EntryField*) { return ComponentDeliveryDateLeft(); }
int CountValid(EntryField*) { return ComponentCountLeft(); }
int DaysValid(EntryField*) {
  Environment* env = EnvCurrent();
  // Tells the check whether the user is going back with Up, in which case neither the sick-pay
  // messages nor the benefit sheet should appear.
  return ComponentDaysLeft(env && env->lastKey == kKeyUp);
}
int ReductionValid(EntryField*) {
  Environment* env = EnvCurrent();
  // Computes only while adding and not on Up. It never refuses, so the field can be left with any
  // number.
  if (g_mode == 0 && !(env && env->lastKey == kKeyUp)) {
    f4assign_double(C("KWO"), BenefitOnDays(static_cast<int>(f4long(C("ILD"))), static_cast<int>(f4long(C("IDO")))));
    RedrawInputFields();
  }
  return 0;
}
int HoursValid(EntryField*) { return ComponentHoursLeft(); }
int TitleValid(EntryField*) { return ComponentTitleLeft(); }
int AmountValid(EntryField*) { return CheckComponentAmount(f4double(C("KWO"))); }

// The paid-out answer of an addition as the page shows it.
void PaidOutText(TextCtrlDefinition* c) {
  const char* text = "   ";
  // D507 and D508 always read "NIE"; for other additions only 'N' does, so a blank PLC shows as
  // "TAK". Codes of another letter show three blanks.
  if (Letter() == 'D') text = Is("D507") || Is("D508") || Flag(C("PLC")) == 'N' ? "NIE" : "TAK";
  w4(c->row, c->col, text);
}

// ---- the layouts ----------------------------------------------------------------------

struct Control {
  int row, col;
  const char* name;
  // A Gate value, joined with kGateAnswer for yes/no fields, or -1 for a field that is shown but
  // disabled. Of the pointers that follow, a null key means GateKey, and a null picture leaves
  // dates with the default one.
  long gate;
  EntryKeyRoutine key;
  EntryValidRoutine valid;
  const char* picture;
};

constexpr long kA = kGateAnswer;
// The rows stand in the order in which the controls are defined, which is not their order on the
// screen: NA1 and NA2 come before the dates although they are drawn below the amount.
const Control kAddition[] = {
    {0, 17, "KGS", -1, nullptr, nullptr, nullptr},
    {1, 17, "KZU", kGateOwnOnly, nullptr, nullptr, nullptr},
    {7, 17, "NA1", kGateOwnOnly, nullptr, nullptr, nullptr},
    {8, 17, "NA2", kGateOwnOnly, nullptr, nullptr, nullptr},
    {2, 17, "DOD", kGateDates, nullptr, StartValid, nullptr},
    {3, 17, "DDO", kGateDates, nullptr, EndValid, nullptr},
    {4, 17, "ILD", kGateDays, DaysKey, DaysValid, nullptr},
    {5, 17, "ILG", kGateHours, nullptr, HoursValid, nullptr},
    {6, 17, "KWO", kGatePlain, AmountKey, nullptr, nullptr},
    {0, 69, "POD", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {1, 69, "ZUS", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {2, 69, "SRE", kGateAverage | kA, nullptr, nullptr, nullptr},
    {3, 69, "PLC", kGatePlain | kA, nullptr, nullptr, nullptr},
    {4, 69, "STA", kGateStanding | kA, nullptr, nullptr, nullptr},
};
const Control kDeduction[] = {
    {0, 17, "KGS", -1, nullptr, nullptr, nullptr},
    {1, 17, "KZU", kGateOwnOnly, nullptr, nullptr, nullptr},
    {7, 17, "NA1", kGateOwnOnly, nullptr, nullptr, nullptr},
    {8, 17, "NA2", kGateOwnOnly, nullptr, nullptr, nullptr},
    {2, 17, "DOD", kGateDates, nullptr, StartValid, nullptr},
    {3, 17, "DDO", kGateDates, nullptr, EndValid, nullptr},
    {4, 17, "ILD", kGateDays, DaysKey, DaysValid, nullptr},
    {5, 17, "ILG", kGateHours, nullptr, HoursValid, nullptr},
    {6, 17, "KWO", kGatePlain, nullptr, nullptr, nullptr},
    {5, 69, "KTU", kGateTitle, nullptr, TitleValid, nullptr},
    {2, 69, "OBN", kGatePlain | kA, nullptr, nullptr, nullptr},
    {0, 69, "POD", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {1, 69, "ZUS", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {3, 69, "SRE", kGateAverage | kA, nullptr, nullptr, nullptr},
    {4, 69, "STA", kGateStanding | kA, nullptr, nullptr, nullptr},
};
// Only this layout puts AmountValid on KWO, since the rules that tie an amount to a count or to
// days name only S codes.
const Control kBenefit[] = {
    {0, 17, "KGS", -1, nullptr, nullptr, nullptr},
    {1, 17, "KZU", kGateOwnOnly, nullptr, nullptr, nullptr},
    {10, 17, "NA1", kGateOwnOnly, nullptr, nullptr, nullptr},
    {11, 17, "NA2", kGateOwnOnly, nullptr, nullptr, nullptr},
    {2, 17, "KCH", kGateDisease, nullptr, nullptr, "X/X"},
    {3, 17, "DOD", kGateDates, nullptr, StartValid, nullptr},
    {4, 17, "DDO", kGateDates, nullptr, EndValid, nullptr},
    {6, 17, "ILS", kGateCount, CountKey, CountValid, nullptr},
    {7, 17, "ILD", kGateDays, DaysKey, DaysValid, nullptr},
    {9, 17, "KWO", kGatePlain, nullptr, AmountValid, nullptr},
    {4, 69, "KTU", kGateTitle, nullptr, TitleValid, nullptr},
    {5, 17, "DDZ", kGateDelivery, nullptr, DeliveryValid, nullptr},
    {8, 17, "IDO", kGateReduction, ReductionKey, ReductionValid, nullptr},
    {0, 69, "POD", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {1, 69, "ZUS", kGateOwnOnly | kA, nullptr, nullptr, nullptr},
    {2, 69, "SRE", kGateAverage | kA, nullptr, nullptr, nullptr},
    {3, 69, "STA", kGateStanding | kA, nullptr, nullptr, nullptr},
};

}  // namespace

void SetComponentFormMode(int mode) { g_mode = mode; }

void DefineComponentLayout(int layout, EditCtrlDefinition* edits, int editBytes, TextCtrlDefinition* texts,
                           int textBytes) {
  // 1 selects deductions and 2 benefits; any other number falls back to additions.
  const Control* begin = layout == 1 ? std::begin(kDeduction) : layout == 2 ? std::begin(kBenefit) : std::begin(kAddition);
  const Control* end = layout == 1 ? std::end(kDeduction) : layout == 2 ? std::end(kBenefit) : std::end(kAddition);
  ResetTextCtrlDefinition(texts, textBytes);
  for (const Control* c = begin; c != end; ++c) DefineTextCtrl(c->row, c->col, CS(c->name), 0);
  // Additions show PLC twice: the stored letter at column 69 and, beside it, the word that
  // PaidOutText draws.
  if (layout == 0)
    if (TextCtrlDefinition* t = DefineTextCtrl(3, 71, CS("PLC"), 0)) t->display = PaidOutText;
  ResetEditCtrlDefinition(edits, editBytes);
  for (const Control* c = begin; c != end; ++c) {
    const uint32_t flags = kEditField | (c->gate < 0 ? kEditDisabled : 0u) |
                           (std::strcmp(c->name, "KGS") == 0 || std::strcmp(c->name, "KCH") == 0 ? kEditUpper : 0u);
    EditCtrlDefinition* e = DefineEditCtrl(c->row, c->col, CS(c->name), static_cast<int>(flags));
    if (!e) continue;
    // The disabled code field gets no key routine; for the others the gate travels as callValue
    // and reaches the routine as its last argument.
    if (c->gate >= 0) {
      e->call = c->key ? c->key : GateKey;
      e->callValue = c->gate;
    }
    e->valid = c->valid;
    if (c->picture) e->picture = c->picture;
    else if (f4type(*CS(c->name)) == 'D') e->picture = "DD-MM/YY";  // as the salary window shows dates
  }
}

// Count or days and the amount must be zero together: 2 benefits with 0.00 are refused, 0 with
// 0.00 pass. A negative amount fails in both cases, and a code with neither rule passes with any
// amount.
int CheckComponentAmount(double amount) {
  if (Rule(kRuleAmountByCount)) {
    const long count = f4long(C("ILS"));
    if (count != 0 && amount <= 0) return Warn("Dla podanej ilości zasiłków kwota musi być > 0"_cp);
    if (count == 0 && amount != 0) return Warn("Dla podanej ilości zasiłków kwota musi być = 0"_cp);
  } else if (Rule(kRuleAmountByDays)) {
    const long days = f4long(C("ILD"));
    if (days != 0 && amount <= 0) return Warn("Dla podanej ilości dni kwota musi być > 0"_cp);
    if (days == 0 && amount != 0) return Warn("Dla podanej ilości dni kwota musi być = 0"_cp);
  }
  return 0;
}

// Serves a field that edits a double directly; the kind is tested first because data may be read
// as a double only for 'd'. Fields of other kinds are accepted.
int CheckTypedComponentAmount(EntryField* field) {
  return field && field->kind == 'd' ? CheckComponentAmount(*static_cast<double*>(field->data)) : 0;
}

int CheckSalaryMonthWindow(const char* date) {
  const int month = SalaryMonth(), year = WorkingYear();
  // The window is the salary month and the one before it, across the turn of the year: for January
  // 2014, December 2013 is accepted and November 2013 is not.
  const int before = month == 1 ? 12 : month - 1, beforeYear = month == 1 ? year - 1 : year;
  // A blank or impossible date is refused too, so a code that comes through this check cannot go
  // without its date.
  if (!date || date[0] == ' ' || date[0] == 0 || date4long(date) <= 0)
    return Refuse("Miesiąc poza zakresem !"_cp);
  const int y = date4year(date), m = date4month(date);
  if ((y == year && m == month) || (y == beforeYear && m == before)) return 0;
  return Refuse("Miesiąc poza zakresem !"_cp);
}

int ComponentStartDateLeft() {
  const std::string dod = Text(C("DOD"));
  const char letter = Letter();
  if (letter == 'S') {
    if (Rule(kRuleNoStartCheck)) return 0;
    if (CheckSalaryMonthWindow(dod.c_str()) != 0) return -1;
    // Dates are stored as eight digits, year first, so comparing the texts compares the dates:
    // "20030930" is refused and "20031001" passes.
    if (Rule(kRuleFrom2003) && dod < "20031001") return Refuse("Data nie może być młodsza niż 01-10-2003."_cp);
    if (Rule(kRuleFrom2013) && dod < "20131101") return Refuse("Data nie może być młodsza niż 01-11-2013."_cp);
    return 0;
  }
  // Deductions and additions without this rule leave here, with no check and nothing filled in.
  if (!Rule(kRuleStartInMonth)) return 0;
  if (CheckSalaryMonthWindow(dod.c_str()) != 0) return -1;
  if (letter == 'D') {
    if (Is("D11") && HourlyPaid()) {
      int hours = 0;
      MonthWorkingHours(Month(C("DOD")), Year(C("DOD")), &hours);
      const long wy1 = f4long(R("WY1")), wy2 = f4long(R("WY2"));
      // The month's norm is scaled by the working-time fraction WY1/WY2: 168 hours at 1/2 give 84,
      // and at a rate of 20.00 the amount becomes 1680.00. A zero WY2 gives 0 hours instead of a
      // division by zero.
      const long ilg = wy2 > 0 ? static_cast<long>(ROUND(static_cast<double>(hours) * wy1 / wy2, 0)) : 0;
      f4assign_long(C("ILG"), ilg);
      f4assign_double(C("KWO"), r2(f4double(E("STG")) * ilg));
    }
    if (Rule(kRuleProrated)) Prorate();
  }
  RedrawInputFields();
  return 0;
}

int ComponentEndDateLeft() {
  const std::string dod = Text(C("DOD")), ddo = Text(C("DDO"));
  const char letter = Letter();
  if (Is("S213")) return 0;
  // The end date may stay blank but must otherwise equal the start. The return comes before ILD is
  // filled, as this code goes by its count.
  if (Is("S211")) {
    if (!BlankDate(C("DDO")) && ddo != dod) return Refuse("Daty powinny być takie same."_cp);
    return 0;
  }
  if (Rule(kRuleEndInMonth)) {
    if (BlankDate(C("DDO")) || date4long(ddo.c_str()) <= 0) return Refuse("Miesiąc poza zakresem !"_cp);
    // With a start given, the end must share its month, so 28 January to 3 February is refused and
    // has to be entered as two components. The order of the days is tested next and the
    // salary-month window last.
    if (!BlankDate(C("DOD")) && (Year(C("DDO")) != Year(C("DOD")) || Month(C("DDO")) != Month(C("DOD"))))
      return Warn("Data \"DO\" musi zawierać się w miesiącu daty \"OD\"."_cp);
    if (!BlankDate(C("DOD")) && Day(C("DDO")) < Day(C("DOD"))) return Warn("Data \"DO\" mniejsza od daty \"OD\"."_cp);
    if (CheckSalaryMonthWindow(ddo.c_str()) != 0) return -1;
  } else if (letter == 'P' && !Rule(kRuleStartInMonth) && !Is("P900") && !Is("P901") && !Is("P902") &&
             !Is("P903")) {
    return 0;
  } else if (!BlankDate(C("DOD")) && !BlankDate(C("DDO")) && Day(C("DDO")) < Day(C("DOD"))) {
    return Refuse("Data nie może być młodsza od początkowej !"_cp);
  }
  const int d = PeriodDays();
  if (letter == 'D') {
    // The days field is closed for these two codes, so the dates are the only source of ILD.
    if (Is("D510") || Is("D511")) f4assign_long(C("ILD"), d);
    if (Rule(kRuleProrated)) Prorate();
    RedrawInputFields();
    return 0;
  }
  if (!BlankDate(C("DOD")) && !BlankDate(C("DDO"))) {
    if (Day(C("DDO")) < Day(C("DOD"))) return Refuse("Data nie może być młodsza od początkowej !"_cp);
    if (letter == 'P' && (Year(C("DDO")) != Year(C("DOD")) || Month(C("DDO")) != Month(C("DOD"))))
      return Refuse("Różne miesiące dat od dnia i do dnia"_cp);
  }
  // These codes are counted in ILS and have their days field closed, so ILD is left as it is.
  const bool countCodes = Is("S321") || Is("S322") || Is("S323") || Is("S324");
  if (!countCodes) {
    if (d > kMaxDays) return Refuse("Ilość dni przekracza zakres 99 !"_cp);
    // A missing date makes this 0. The calendar days are only a proposal, which the user can
    // correct in the days field.
    f4assign_long(C("ILD"), d);
  }
  RedrawInputFields();
  return 0;
}

int ComponentDeliveryDateLeft() {
  long ido = 0;
  // Reduced days arise only when the delivery date lies more than parameter 86 days after the
  // start. If that parameter were 7, an absence from the 1st to the 20th delivered on the 10th
  // would give 20 - 1 - 7 = 12. A missing end date counts as day 0, and the lower bound turns the
  // negative result into 0.
  if (!BlankDate(C("DDZ")) && !BlankDate(C("DOD")) && Day(C("DDZ")) > Day(C("DOD")) + PI(86))
    ido = std::max(0L, Day(C("DDO")) - Day(C("DOD")) - PI(86));
  f4assign_long(C("IDO"), ido);
  RedrawInputFields();
  return 0;
}

int ComponentCountLeft() {
  const long count = f4long(C("ILS"));
  if (Is("S211") && (count < 1 || count > kMaxS211))
    return Refuse("Liczba zasiłków musi mieścić się w zakresie od 1 do 11."_cp);
  return 0;
}

int ComponentDaysLeft(bool up) {
  const int c = static_cast<int>(f4long(C("ILD")));
  if (Letter() == 'P' && !Is("P140") && !BlankDate(C("DOD")) && !BlankDate(C("DDO"))) {
    // A deduction counts working days, so the calendar span is its upper limit. For a span of 5
    // days, 6 is refused, 5 is accepted with a notice, and 4 passes silently.
    const int p = PeriodDays();
    if (c > p) return Warn("Liczba dni większa od zakresu dat !"_cp);
    if (c == p) Uwaga("Prawdopodobnie zła liczba dni roboczych!"_cp);
  }
  if (!up && (Rule(kRuleSickLeave) || Rule(kRuleSickPay))) {
    int32_t hours = 0, q = 0;
    if (CountPriorSickDaysAndHours(&hours, &q) == 0) {
      const int limit = EmployerPaidSickDayLimit();
      char days[32];
      // The first message is for sick leave entered while employer-paid days remain, the second
      // for sick pay that runs over the limit. With a limit of 20, 18 earlier days and 5 entered
      // now, the second reports 5 + 18 - 20 = 3 days. Both only inform and refuse nothing.
      if (Rule(kRuleSickLeave) && q < limit) {
        std::snprintf(days, sizeof days, "za %d dni", limit - q);
        MessageWindow(kMwInfo, "Pracownikowi przysługuje wynagrodzenie za chorobę ze środków pracodawcy"_cp, days,
                      nullptr);
      } else if (Rule(kRuleSickPay) && c + q > limit) {
        std::snprintf(days, sizeof days, "za %d dni", c + q - limit);
        MessageWindow(kMwInfo, "Pracownikowi przysługuje zasiłek z ubezpieczenia chorobowego"_cp, days, nullptr);
      }
    }
  }
  if (g_mode == 0 && Rule(kRuleHoursFromDays)) f4assign_long(C("ILG"), kHoursOfADay * c);
  if (g_mode == 0 && !up && Rule(kRuleBenefitByDays)) {
    int days = c;
    // The question comes up only for absences no longer than parameter 91; Esc keeps all the days.
    // Otherwise parameter 92 is taken off, but only for the calculation, while ILD keeps the
    // number entered. If it were 3, 5 days would be paid as 2, and 2 days as 0.
    if (Rule(kRuleFirstDaysUnpaid) && PI(91) >= c &&
        MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgFirstDays), MSGID(kMsgReduceQuestion), nullptr) != kKeyEsc)
      days = std::max(0, c - PI(92));
    f4assign_double(C("KWO"), BenefitOnDays(days, static_cast<int>(f4long(C("IDO")))));
  }
  RedrawInputFields();
  return 0;
}

int ComponentHoursLeft() {
  const double h = static_cast<double>(f4long(C("ILG")));
  if (Rule(kRuleOvertime)) {
    int32_t prior = 0, days = 0;
    // Hours already counted plus these are compared with parameter 44. Going over it only warns,
    // and the amount is still computed.
    if (CountPriorSickDaysAndHours(&prior, &days) == 0 && prior + h > PI(44))
      Uwaga("Przekroczona ilość godzin nadliczbowych w roku !"_cp);
    int monthHours = 0;
    bool known = true;
    // Called for known and monthHours; the rate itself is dropped, so that the division by the
    // norm comes last and rounding happens once.
    HourRate(&known, &monthHours);
    double amount = 0;
    const double first = Is("D122") ? 2.0 : 1.5;
    if (HourlyPaid()) {
      const double r = f4double(E("STG"));
      // D123 pays the first two hours at 1.5 and the rest at 2: 5 hours at 20.00 give 60 + 120 =
      // 180.00. Up to two hours, first applies, which is 1.5 for every overtime code but D122.
      amount = Is("D123") && h > 2 ? 1.5 * r * 2 + 2.0 * r * (h - 2) : first * r * h;
    } else if (known && monthHours > 0) {
      const double brg = f4double(E("BRG"));
      amount = Is("D123") && h > 2 ? (brg * 1.5 * 2 + brg * 2.0 * (h - 2)) / monthHours : brg * first * h / monthHours;
    }
    f4assign_double(C("KWO"), r2(amount));
  } else if (Is("D11")) {
    // For monthly pay the amount is left as it stands, since hours do not change it here.
    if (HourlyPaid()) f4assign_double(C("KWO"), r2(f4double(E("STG")) * h));
  } else if (Rule(kRuleReducesByHours)) {
    int monthHours = 0;
    MonthWorkingHours(SalaryMonth(), WorkingYear(), &monthHours);
    double amount = 0;
    // Passes the hours from ILG and the calendar days of the period; the days typed in ILD play no
    // part.
    AbsenceReductionAmount(SalaryMonth(), Code().c_str(), h, PeriodDays(), &amount, monthHours);
    f4assign_double(C("KWO"), r2(amount));
  }
  RedrawInputFields();
  return 0;
}

int ComponentTitleLeft() {
  // Looks only at the first two characters, so a blank KTU is refused as well when the code has
  // this rule.
  if (Rule(kRuleTitleFrom12) && Text(C("KTU")).compare(0, 2, "12") != 0)
    return Warn("Dla podanego składnika kod musi zaczynać się od '12' !"_cp);
  return 0;
}
