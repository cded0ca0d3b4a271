// The payroll calculator of the rules from 2022 (see calculator_2022.h).
#include "modules/records/payroll/calculator/calculator_2022.h"
#include "modules/records/payroll/calculator/calculator_shared.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_field.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "modules/records/shell/records_resources.h"

namespace {

// The contract's cost percentage of the raised costs kind.
constexpr double kRaisedContractCosts = 50;
constexpr int kKeyAltD = 0x2000;

// There is no fallback here, unlike in the older calculator: a parameter missing from the year's
// table counts as 0 and its contribution vanishes.
double P(int key) { return PayrollParams.value[key]; }
double R2(double v) { return ROUND(v, 2); }
double R0(double v) { return ROUND(v, 0); }
double Pos(double v) { return v < 0 ? 0 : v; }
// Rates in this calculator are percentages, not fractions: Pct(9.76, 1000) is 97.60, already
// rounded to the grosz.
double Pct(double rate, double base) { return R2(rate * base / 100); }
bool On(const PayrollCalculatorState* st, int row) { return st->flags[row] == 'T'; }

// Fills the rates from the choices and the switches; a switched-off contribution gets rate 0, so
// ComputeFromGross can apply every formula without testing the flags. It has to run before the
// first gross is split.
void SetRates(PayrollCalculatorState* st) {
  // The share code is also the divisor: a monthly reduction of 300 gives 300, 150 or 100 for codes
  // 1, 2 and 3. Code 0 means no reduction and is caught before the division.
  st->reducingAmount = st->reducingShare == 0 ? 0 : R0(P(kCalcParamReduction) / st->reducingShare);
  if (st->taxKind == kCalcTaxZero) st->taxRate = 0;
  else if (st->payKind == kCalcSalary) st->taxRate = st->taxKind == kCalcTaxRaised ? kSecondBracketRate : P(kCalcParamRate);
  else st->taxRate = P(kCalcParamContractRate);  // chosen again from the gross being split
  // This is the fixed monthly cost of a salary; a contract's cost is a percentage and is worked
  // out for each gross.
  st->salaryCost = st->costKind == kCalcCostNormal ? P(kCalcParamCosts)
                   : st->costKind == kCalcCostRaised ? P(kCalcParamRaisedCosts)
                                                     : 0;
  auto rate = [st](int row, double value) { return On(st, row) ? value : 0.0; };
  st->sicknessRate = rate(kCalcSickness, P(kCalcParamSickness));
  st->pensionEmployerRate = rate(kCalcPension, P(kCalcParamPensionEmployer));
  st->pensionEmployeeRate = rate(kCalcPension, P(kCalcParamPensionEmployee));
  st->fgspRate = rate(kCalcFgsp, P(kCalcParamFgsp));
  st->fpRate = rate(kCalcFp, P(kCalcParamFp));
  // The employer's rate is the table's rate plus the firm's own addition, while the employee's
  // comes from the table alone.
  st->ppkEmployerRate = rate(kCalcPpk, P(kCalcParamPpkEmployer) + ZusOptions.option2);
  st->ppkEmployeeRate = rate(kCalcPpk, P(kCalcParamPpkEmployee));
  st->disabilityEmployerRate = rate(kCalcDisability, P(kCalcParamDisabilityEmployer));
  st->disabilityEmployeeRate = rate(kCalcDisability, P(kCalcParamDisabilityEmployee));
  st->accidentRate = rate(kCalcAccident, ZusOptions.rateFrom2018);
  st->healthRate = rate(kCalcHealth, P(kCalcParamHealth));
}

// Splits one gross completely and overwrites all the results, so the net search can call it again
// for each candidate. It relies on the rates left by SetRates and replaces only the contract's tax
// and cost rates.
void ComputeFromGross(PayrollCalculatorState* st, double g) {
  st->gross = R2(g);
  const bool salary = st->payKind == kCalcSalary;
  // A contract's rate follows the gross being split: the flat rate up to
  // its limit, the contracts' rate above it.
  if (!salary && st->taxKind != kCalcTaxZero && st->input != 0)
    st->taxRate = st->gross > P(kCalcParamFlatRateLimit) ? P(kCalcParamContractRate) : P(kCalcParamFlatRate);
  st->contractCostRate = st->costKind == kCalcCostNormal ? P(kCalcParamContractCosts)
                         : st->costKind == kCalcCostRaised ? kRaisedContractCosts
                                                           : 0;
  st->sicknessEmployee = Pct(st->sicknessRate, g);
  st->pensionEmployer = Pct(st->pensionEmployerRate, g);
  st->pensionEmployee = Pct(st->pensionEmployeeRate, g);
  st->fgspEmployer = Pct(st->fgspRate, g);
  st->fpEmployer = Pct(st->fpRate, g);
  st->ppkEmployer = Pct(st->ppkEmployerRate, g);
  st->ppkEmployee = Pct(st->ppkEmployeeRate, g);
  st->disabilityEmployer = Pct(st->disabilityEmployerRate, g);
  st->disabilityEmployee = Pct(st->disabilityEmployeeRate, g);
  st->accidentEmployer = Pct(st->accidentRate, g);
  const double social = st->pensionEmployee + st->disabilityEmployee + st->sicknessEmployee;
  // The employee's social contributions come off before the health contribution is taken. With
  // rates of 9.76, 1.5 and 2.45 a gross of 6000 loses 585.60, 90.00 and 147.00, leaving 5177.40
  // and, at 9 %, a health contribution of 465.97.
  const double healthBase = Pos(st->gross - social);
  st->health = Pct(st->healthRate, healthBase);
  st->costOfIncome = salary ? st->salaryCost : R2(st->contractCostRate * (g - social) / 100);
  // The employer's PPK payment counts as the employee's income, so it raises the tax base although
  // it isn't part of the gross. The base is in whole złoty: 5177.40 less a cost of 250, without
  // PPK, gives 4927.
  st->taxBase = R0(Pos(healthBase + st->ppkEmployer - st->costOfIncome));
  if (salary && st->amountKind == kCalcGross) {
    // The limit is the tax that the 2021 rate and reduction would give on the same base; the old
    // reduction is subtracted only if the employee uses one now. A low salary whose old tax is 0
    // therefore pays no health contribution.
    const double limit = Pos(R2(st->taxBase * kRule2021Rate / 100) - (st->reducingAmount > 0 ? kRule2021Reduction : 0));
    if (limit < st->health) st->health = limit;
  }
  // No part of the health contribution lowers the tax here. On a base of 4927 at 12 % with a
  // reduction of 300 the advance is 591.24 - 300 = 291.24, rounded to 291, and the net of the
  // gross of 6000 is 4420.43.
  st->advance = R0(Pos(st->taxBase * st->taxRate / 100 - st->reducingAmount));
  st->net = R2(st->gross - social - st->ppkEmployee - st->health - st->advance);
  st->totalCost = R2(st->gross + st->pensionEmployer + st->disabilityEmployer + st->accidentEmployer + st->fpEmployer +
                     st->fgspEmployer + st->ppkEmployer);
}

}  // namespace

// The opening is 0 from the menu, 1 from a salary and 2 from a contract. Since the whole state is
// cleared, anything read from a salary or a contract has to be stored after this call.
void ResetPayrollCalculator(PayrollCalculatorState* st, double amount, int opening) {
  *st = PayrollCalculatorState{};
  st->amountKind = kCalcGross;
  st->payKind = opening == 2 ? kCalcContract : kCalcSalary;
  st->taxKind = kCalcTaxNormal;
  st->reducingShare = 1;
  st->costKind = kCalcCostNormal;
  // PPK starts switched off and is turned on only when the salary or the contract carries a PPK
  // rate; all the other contributions start on.
  for (int i = 0; i < kCalcFlags; ++i) st->flags[i] = i == kCalcPpk ? 'N' : 'T';
  st->opening = opening;
  st->input = R2(amount);
}

// Returns 0 when a gross was found and -1 when the net search gave up. The results are written
// straight into the state, so after -1 they hold the last gross tried.
int ComputePayrollCalculator(PayrollCalculatorState* st) {
  SetRates(st);
  switch (st->amountKind) {
    case kCalcNet: {
      // The lowest gross, a grosz at a time upwards from the net, that
      // pays the net; the search gives up once the net passes twice the
      // one asked for, and the last computation stays.
      const long wanted = CalcCents(st->input);
      // Starting at the net is enough because the deductions are never below 0 with non-negative
      // rates, so no smaller gross could pay it. Trying each grosz in turn is needed since the
      // advance jumps by whole złoty and the net can fall as the gross rises.
      for (long g = wanted;; ++g) {
        ComputeFromGross(st, static_cast<double>(g) / 100);
        const long net = CalcCents(st->net);
        if (net == wanted) return 0;
        // For a net of 3000.00 the search ends once a net above 6000.00 comes up. Without this
        // stop a net that no gross produces exactly would loop forever.
        if (2 * wanted < net) return -1;
      }
    }
    case kCalcCost: {
      const double rates = st->pensionEmployerRate + st->disabilityEmployerRate + st->accidentRate + st->fpRate +
                           st->fgspRate + st->ppkEmployerRate;
      // The employer's rates are percentages of the gross, so one division is enough: with rates
      // summing to 18.81 a cost of 5940.50 gives a gross of 5000.00.
      ComputeFromGross(st, R2(st->input / (1 + rates / 100)));
      return 0;
    }
    default:
      ComputeFromGross(st, st->input);
      return 0;
  }
}

// ---- the window ------------------------------------------------------------------------

namespace {

// One page text serves both as the window's background and as the printed form, so the positions
// in both depend on its layout.
inline constexpr int (*CalculatorPage)() = RecordsResource<351>;
constexpr int kPageWidth = 72, kPageRows = 25, kPrintWidth = 70, kPrintRows = 25;

// The lists end with a null text, on which TextOf stops; an added entry must stay before it.
const CodeListEntry kAmountKinds[] = {{"1. BRUTTO      ", kCalcGross}, {"2. DO WYPŁATY  "_cp, kCalcNet},
                                      {"3. KOSZT       ", kCalcCost}, {nullptr, 0}};
const CodeListEntry kPayKinds[] = {{"1. PENSJA", kCalcSalary}, {"2. UMOWA ", kCalcContract}, {nullptr, 0}};
const CodeListEntry kTaxKinds[] = {{"1. NORMALNA   ", kCalcTaxNormal}, {"2. PODWYŻSZONA"_cp, kCalcTaxRaised},
                                   {"3. ZEROWA     ", kCalcTaxZero}, {nullptr, 0}};
// A contract has no raised rate to choose, because its rate follows the gross.
const CodeListEntry kContractTaxKinds[] = {{"1. NORMALNA   ", kCalcTaxNormal}, {"3. ZEROWA     ", kCalcTaxZero},
                                           {nullptr, 0}};
const CodeListEntry kShares[] = {{"1. NIE  ", 0}, {"2. 1/12 ", 1}, {"3. 1/24 ", 2}, {"4. 1/36 ", 3}, {nullptr, 0}};
const CodeListEntry kCostKinds[] = {{"1. NORMALNY   ", kCalcCostNormal}, {"2. PODWYŻSZONY"_cp, kCalcCostRaised},
                                    {"3. BRAK       ", kCalcCostNone}, {nullptr, 0}};

// An unknown code gives an empty text, never null, so the result can go straight into a string.
const char* TextOf(const CodeListEntry* list, int code) {
  for (const CodeListEntry* e = list; e->text; ++e)
    if (e->code == code) return e->text;
  return "";
}

struct Window {
  PayrollCalculatorState st;
  WigetDefinition* controls = nullptr;
  int window = -1;
};
// The callbacks of the dialog and the printout receive no pointer to the calculator, so they find
// the open one here. It is null while no calculator runs, and the callbacks check for that.
Window* g_window = nullptr;

// The rows of the table: the flag, the employee's and the employer's
// rate and amount (null where the row has none).
struct TableRow {
  // One row drives the controls, the hiding and the printout together. Member pointers rather than
  // addresses are stored, so the table can be constant and serve any state.
  int row;
  int flag;  // -1 none
  double PayrollCalculatorState::*employeeRate;
  double PayrollCalculatorState::*employee;
  double PayrollCalculatorState::*employerRate;
  double PayrollCalculatorState::*employer;
};
using S = PayrollCalculatorState;
const TableRow kRows[] = {
    {9, -1, nullptr, &S::gross, nullptr, nullptr},
    {10, kCalcPension, &S::pensionEmployeeRate, &S::pensionEmployee, &S::pensionEmployerRate, &S::pensionEmployer},
    {11, kCalcDisability, &S::disabilityEmployeeRate, &S::disabilityEmployee, &S::disabilityEmployerRate,
     &S::disabilityEmployer},
    {12, kCalcSickness, &S::sicknessRate, &S::sicknessEmployee, nullptr, nullptr},
    {13, kCalcAccident, nullptr, nullptr, &S::accidentRate, &S::accidentEmployer},
    {14, kCalcFp, nullptr, nullptr, &S::fpRate, &S::fpEmployer},
    {15, kCalcFgsp, nullptr, nullptr, &S::fgspRate, &S::fgspEmployer},
    {16, kCalcPpk, &S::ppkEmployeeRate, &S::ppkEmployee, &S::ppkEmployerRate, &S::ppkEmployer},
    {17, -1, nullptr, &S::advance, nullptr, nullptr},
    {18, kCalcHealth, &S::healthRate, &S::health, nullptr, nullptr},
};
constexpr int kFlagCol = 18, kEmployeeRateCol = 22, kEmployeeCol = 30, kEmployerRateCol = 44, kEmployerCol = 52;
constexpr int kNetRow = 20, kCostRow = 21;

void Hide(const void* source, bool hidden) {
  // A control is found by the address of the value it shows, so the state must stay at the same
  // place while the controls exist.
  if (g_window && g_window->controls)
    StateOfWigetsBySrc_(kWsHidden, hidden ? 1 : 0, g_window->controls, source, nullptr);
}

void RedrawAll() {
  if (!g_window || !g_window->controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(g_window->controls, &slots);
  // One edit can change nearly every figure, so all controls are marked for redrawing instead of
  // working out which ones changed.
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}

void Compute() {
  if (!g_window) return;
  S& st = g_window->st;
  // A failed search only shows a message; the hiding and redrawing still run, so the screen
  // matches the state.
  if (ComputePayrollCalculator(&st) != 0) Uwaga("Nie można wyznaczyć kwoty brutto."_cp);
  for (const TableRow& r : kRows) {
    if (r.flag < 0) continue;
    // A switched-off contribution hides its rates and amounts, while the switch itself stays
    // visible so that it can be turned on again. Rows without a flag, the gross and the advance,
    // are always shown.
    const bool hidden = st.flags[r.flag] != 'T';
    for (auto member : {r.employeeRate, r.employee, r.employerRate, r.employer})
      if (member) Hide(&(st.*member), hidden);
  }
  Hide(&st.contractCostRate, st.payKind == kCalcSalary);
  RedrawAll();
}

int Recompute(WigetEvent* e, WigetDefinition*, int32_t) {
  // Both events are handled, so the figures follow a value when it is stored as well as when it
  // changes.
  if (e->code == kWeStored || e->code == kWeChanged) Compute();
  return 0;
}

// A list field: F4 opens its list, typing changes nothing.
int ListRule(WigetEvent* e, WigetDefinition* control, int32_t) {
  switch (e->code) {
    case kWeEntered: set_fun_help("F4", "Lista", 4); return 0;
    case kWeLeaving: remove_fun_help("F4"); return 0;
    case kWeStored:
    case kWeChanged: Compute(); return 0;
    case kWeKey: break;
    default: return 0;
  }
  if (e->key == kKeyF4) {
    // The selected window is remembered around the list, since the list draws on a window of its
    // own, and later drawing must go to the calculator again.
    const int window = w4select(-1);
    const int chosen = OpenSelectionList(WigetList(control), static_cast<int>(WigetAsLong(control)), control->row + 2,
                                         control->col);
    w4select(window);
    if (chosen >= 0) {
      WigetSetLong(control, chosen);
      // The key is replaced so that the dialog sees Enter after a choice and Home after a
      // cancelled list, instead of F4.
      e->key = kKeyEnter;
    } else {
      e->key = kKeyHome;
    }
    return 0;
  }
  // A character key is turned into Home, so it can't alter the text of the list; control keys pass
  // through and the cursor can still leave the field.
  if (!WigetCtrlKey(e->key)) e->key = kKeyHome;
  return 0;
}

WigetDefinition* Shown(int row, int col, double* value, int width) {
  return DefineWigetEx(row, col, value, 0, kWigetAmount | kWigetReadOnly | WigetWidth(width) | WigetDecimals(2));
}
WigetDefinition* List(int row, int col, int* value, const CodeListEntry* list, bool disabled) {
  // The control keeps the list as a plain integer, so the list must outlive it; the ones passed
  // here are static.
  WigetDefinition* c = DefineWigetEx(row, col, value, reinterpret_cast<intptr_t>(list),
                                     kWigetCodeList | kWigetSub1 |
                                         (disabled ? static_cast<uint32_t>(kWigetReadOnly) : 0u));
  // A disabled list gets no routine, so F4 has no effect on it.
  if (c && !disabled) c->routine = ListRule;
  return c;
}

// Binds each control to a field of the state by its address. The controls are created in the order
// they are defined, beginning with the page text beneath the fields.
void DefineControls(S& st) {
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(CalculatorPage), 0, kWigetTextBlock);
  DefineWigetEx(1, 21, &st.input, 0, kWigetAmount | WigetWidth(12) | WigetDecimals(2))->routine = Recompute;
  List(2, 21, &st.amountKind, kAmountKinds, false);
  // The pay kind can be changed only when opened from the menu; a salary or a contract fixes it.
  List(2, 55, &st.payKind, kPayKinds, st.opening != 0);
  // The list is picked once, from the pay kind known when the controls are built, so an opening
  // from a contract offers no raised rate.
  List(3, 21, &st.taxKind, st.payKind == kCalcContract ? kContractTaxKinds : kTaxKinds, false);
  Shown(3, 48, &st.taxRate, 6);
  List(4, 21, &st.reducingShare, kShares, false);
  Shown(4, 48, &st.reducingAmount, 9);
  List(5, 21, &st.costKind, kCostKinds, false);
  Shown(5, 48, &st.costOfIncome, 9);  // the salary's costs or the contract's
  Shown(5, 60, &st.contractCostRate, 6);
  for (const TableRow& r : kRows) {
    if (r.flag >= 0) DefineWigetEx(r.row, kFlagCol, &st.flags[r.flag], 0, kWigetSwitch)->routine = Recompute;
    if (r.employeeRate) Shown(r.row, kEmployeeRateCol, &(st.*r.employeeRate), 6);
    if (r.employee) Shown(r.row, kEmployeeCol, &(st.*r.employee), 11);
    if (r.employerRate) Shown(r.row, kEmployerRateCol, &(st.*r.employerRate), 6);
    if (r.employer) Shown(r.row, kEmployerCol, &(st.*r.employer), 11);
  }
  Shown(kNetRow, kEmployeeCol, &st.net, 11);
  Shown(kCostRow, kEmployerCol, &st.totalCost, 11);
}

// ---- the printout "KLK" ------------------------------------------------------------------

constexpr unsigned kPrintedAmount = PtAmount(11, 2u);
constexpr unsigned kPrintedRate = PtAmount(6, 2u);

void PutText(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
void PutAmount(PrintContext* ctx, int row, int col, double value, unsigned form = kPrintedAmount) {
  PrintDouble(ctx, kPtCell, row, col, kPtValue, value, form);
}

// The page lies on the window's page text (its rows one above the window's).
int PrintPage(PrintContext* ctx) {
  if (!g_window) return 0;
  const S& st = g_window->st;
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, CalculatorPage());
  // The print grid starts at 0 and the window's at 1, so both offsets move a window position onto
  // the page: row 2, column 21 becomes row 1, column 20.
  const int top = -1, left = -1;
  PutAmount(ctx, 1 + top, 21 + left, st.input, PtAmount(12, 2u));
  PutText(ctx, 2 + top, 21 + left, TextOf(kAmountKinds, st.amountKind));
  PutText(ctx, 2 + top, 55 + left, TextOf(kPayKinds, st.payKind));
  PutText(ctx, 3 + top, 21 + left, TextOf(kTaxKinds, st.taxKind));
  PutAmount(ctx, 3 + top, 48 + left, st.taxRate, kPrintedRate);
  // The reduction belongs to a salary only, so for a contract that line stays empty and the cost
  // percentage is printed instead.
  if (st.payKind == kCalcSalary) {
    PutText(ctx, 4 + top, 21 + left, TextOf(kShares, st.reducingShare));
    PutAmount(ctx, 4 + top, 48 + left, st.reducingAmount, PtAmount(9, 2u));
    PutAmount(ctx, 5 + top, 48 + left, st.salaryCost, PtAmount(9, 2u));
  } else {
    PutAmount(ctx, 5 + top, 48 + left, st.costOfIncome, PtAmount(9, 2u));
    PutAmount(ctx, 5 + top, 60 + left, st.contractCostRate, kPrintedRate);
  }
  PutText(ctx, 5 + top, 21 + left, TextOf(kCostKinds, st.costKind));
  // Unlike the window, the printout leaves out no row: a switched-off contribution is printed as
  // NIE with the zero rate and amounts it was computed with.
  for (const TableRow& r : kRows) {
    const int row = r.row + top;
    if (r.flag >= 0) PutText(ctx, row, kFlagCol + left, st.flags[r.flag] == 'T' ? "TAK" : "NIE");
    if (r.employeeRate) PutAmount(ctx, row, kEmployeeRateCol + left, st.*r.employeeRate, kPrintedRate);
    if (r.employee) PutAmount(ctx, row, kEmployeeCol + left, st.*r.employee);
    if (r.employerRate) PutAmount(ctx, row, kEmployerRateCol + left, st.*r.employerRate, kPrintedRate);
    if (r.employer) PutAmount(ctx, row, kEmployerCol + left, st.*r.employer);
  }
  PutAmount(ctx, kNetRow + top, kEmployeeCol + left, st.net);
  PutAmount(ctx, kCostRow + top, kEmployerCol + left, st.totalCost);
  PrintEndPage(ctx);
  return 1;
}

int WindowKeys(int key, int, int32_t) {
  // The other keys aren't touched; the result is 0 in either case.
  if (key == kKeyAltD)
    PrintFixedPages(TaxpayerBinding.table, "KLK", "KALKULATOR PŁACOWY"_cp, kPrintWidth, kPrintRows, 1, PrintPage);
  return 0;
}

// What an opening from a salary knows: the row's PPK rates (RE1), the
// employee's costs kind and reducing share.
void ReadSalary(S& st) {
  if (DbfField* re1 = BoundField(&SalariesBinding, "RE1"); re1 && SalariesBinding.table) {
    // The field's text lies in the record buffer without a terminator, so its length has to bound
    // the copy. The first five characters are the employee's rate and the next five the
    // employer's.
    const std::string text(f4ptr(re1), f4len(re1));
    const double employee = std::atof(text.substr(0, 5).c_str()), employer = std::atof(text.substr(5, 5).c_str());
    // Only the presence of a rate is used, to switch PPK on; the calculation itself takes the
    // rates of SetRates.
    if (employee != 0 || employer != 0) st.flags[kCalcPpk] = 'T';
  }
  if (EmployeesBinding.table) {
    if (DbfField* rko = BoundField(&EmployeesBinding, "RKO")) {
      const long kind = f4long(rko);
      // Codes 3 and 4 select the raised costs; every other code gives the normal ones, so a salary
      // never opens without costs.
      st.costKind = kind == 3 || kind == 4 ? kCalcCostRaised : kCalcCostNormal;
    }
    if (DbfField* zmn = BoundField(&EmployeesBinding, "ZMN")) {
      const long share = f4long(zmn);
      // Values 0 to 3 are the share codes themselves, 0 meaning no reduction; anything else falls
      // back to the full share.
      st.reducingShare = share >= 0 && share <= 3 ? static_cast<int>(share) : 1;
    }
  }
}

void ReadContract(S& st, const CalculatorContractFlags& c) {
  // Whatever isn't 'T', a blank included, becomes 'N', so the flags hold just these two letters.
  auto tn = [](char v) { return v == 'T' ? 'T' : 'N'; };
  // The contract has one flag for pension and disability, so both switches start equal, though
  // each can be changed alone in the window.
  st.flags[kCalcPension] = st.flags[kCalcDisability] = tn(c.pensionDisability);
  st.flags[kCalcSickness] = tn(c.sickness);
  st.flags[kCalcAccident] = tn(c.accident);
  st.flags[kCalcHealth] = tn(c.health);
  st.flags[kCalcFp] = tn(c.fp);
  st.flags[kCalcFgsp] = tn(c.fgsp);
  st.flags[kCalcPpk] = c.ppkEmployeeRate != 0 || c.ppkEmployerRate != 0 ? 'T' : 'N';
}

}  // namespace

int PayrollCalculator2022(double amount, int opening, const CalculatorContractFlags* contract, double* gross) {
  Window w;
  // The former pointer is put back at the end, so a calculator opened above another one leaves the
  // first working.
  Window* previous = g_window;
  g_window = &w;
  // The reset has to come before the salary or the contract is read, because it overwrites the
  // whole state.
  ResetPayrollCalculator(&w.st, amount, opening);
  if (opening == 1) ReadSalary(w.st);
  if (opening == 2 && contract) ReadContract(w.st, *contract);
  // The array must hold every control that DefineControls creates, 45 at present; raise this
  // number before the table outgrows it.
  constexpr int kControls = 80;
  const int bytes = kControls * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  int result = 0;
  if (controls) {
    w.controls = controls;
    ResetWigetsDefinition(controls, bytes, 1);
    DefineControls(w.st);
    // Runs once the controls exist and before the window is shown, so the first display already
    // has the figures and hides the rows that are switched off.
    Compute();
    const int remembered = w4select(-1);
    w.window = DefineWprowadzWindow(1, 4, kPageRows, kPageWidth, "KALKULATOR PŁACOWY"_cp, controls, 0);
    if (w.window >= 0) {
      add_help_line();
      set_fun_help("ESC", "Wyłącz kalkulator"_cp, 1);
      set_fun_help("Alt+D", "Drukuj dane", 2);
      ActivateWindow(w.window, nullptr, WindowKeys, kDlgNoQuestions | kDlgEnterStays);
      remove_help_line();
      w4deactivate(w.window);
      w4close(w.window);
    }
    w4select(remembered);
    // The controls release what they hold first, then their array is freed; the pointer is cleared
    // afterwards because Hide and RedrawAll test it.
    FreeWigets(controls);
    free_mem(&controls);
    w.controls = nullptr;
    // The question is asked however the window was left, and only for an opening from a salary or
    // a contract. Any answer but Esc hands over the gross of the last computation, whichever kind
    // of amount was typed.
    if ((opening == 1 || opening == 2) && Pytanie("Czy przepisać kwotę brutto?"_cp) != kKeyEsc) {
      if (gross) *gross = w.st.gross;
      result = kCalcCopyGross;
    }
  }
  // The state lives on this function's stack, so the global pointer must be moved off it before
  // the return.
  g_window = previous;
  return result;
}

int PayrollCalculator2022Item() {
  // Opening 0 reads no record, leaves the pay kind free to choose and asks nothing on closing.
  PayrollCalculator2022(0, 0);
  return 0;
}
