// The payroll calculator of the rules before 2022 (see calculator.h).
#include "modules/records/payroll/calculator/calculator.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/print/page_print.h"
#include "env/screen/calc.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/calculator/calculator_shared.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "platform/keys.h"

// Splits one amount into contributions, tax, net pay and employer cost, and runs the window and
// the printout that show the split. PayrollCalculator fills the state through OpenOlderCalculator,
// then its key loop edits a field and calls Compute, which recalculates and repaints. For a gross
// one Breakdown is enough; for a net or a total cost ComputeOlderCalculator estimates a gross by
// inverting the formula and Adjust moves it until the rounded result fits. The state is global
// because PrintPage receives only a print context and the caller reads the gross after the window
// has closed.
OlderCalculatorState OlderCalculator;

namespace {

// A payroll parameter, or its default when the year's table lacks it.
double P(int key, double fallback) {
  // Zero counts as missing, so a parameter stored as 0 also gives the fallback; a contribution is
  // turned off by its switch, not by a zero in the table.
  const double v = PayrollParams.value[key];
  return v != 0 ? v : fallback;
}
bool HealthLimitedToTax() {
  // Only an explicit 'N' lifts the limit; a blank or unset flag keeps it.
  const char flag = PayrollParams.flag[kCalcParamHealthLimited];
  return flag != 'N';
}
double ContractThreshold() { return P(kCalcParamFlatRateLimit, 200); }
double ContractCostShare() { return P(kCalcParamContractCosts, 20) / 100; }
// Mandate and specific-work contracts share one calculation path; they differ only in the default
// switches.
bool Contract(const OlderCalculatorState* st) { return st->payKind != kOlderSalary; }
bool On(const OlderCalculatorState* st, int sw) { return st->switches[sw] == 'T'; }
double Pos(double v) { return v < 0 ? 0 : v; }

// The fixed older rates are the salary rule of the period they governed
// (17 %, the reduction of 43.76 and the cost of 250).
const SalaryYearRule* FixedRule() { return SalaryRuleOnDate("20191231"); }

// Turns the percentages into fractions and gives 0 to a contribution whose switch is off, so the
// formulas need no further tests of the switches. It runs at the start of each computation because
// the switches may have changed.
void SetRates(OlderCalculatorState* st) {
  auto rate = [st](int sw, int key, double fallback) { return On(st, sw) ? P(key, fallback) / 100 : 0.0; };
  st->pensionEmployeeRate = rate(kOlderPension, kCalcParamPensionEmployee, 9.76);
  st->pensionEmployerRate = rate(kOlderPension, kCalcParamPensionEmployer, 9.76);
  st->disabilityEmployeeRate = rate(kOlderDisability, kCalcParamDisabilityEmployee, 1.5);
  st->disabilityEmployerRate = rate(kOlderDisability, kCalcParamDisabilityEmployer, 6.5);
  st->sicknessRate = rate(kOlderSickness, kCalcParamSickness, 2.45);
  // The accident rate comes from the firm's options and has no fallback, so 0 there means no
  // accident contribution.
  st->accidentRate = On(st, kOlderAccident) ? ZusOptions.rateFrom2018 / 100 : 0.0;
  st->healthRate = rate(kOlderHealth, kCalcParamHealth, 9);
  st->fpRate = rate(kOlderFp, kCalcParamFp, 2.45);
  st->fgspRate = rate(kOlderFgsp, kCalcParamFgsp, 0.1);
  st->deductibleRate = P(kCalcParamDeductibleHealth, 7.75) / 100;
  // The tax can't be lowered by more than the contribution itself. With health switched off its
  // rate is 0, so this brings the deductible rate to 0 too.
  if (st->deductibleRate > st->healthRate) st->deductibleRate = st->healthRate;
}

double R2(double v) { return ROUND(v, 2); }
double R0(double v) { return ROUND(v, 0); }

// The breakdown of a gross.
void Breakdown(OlderCalculatorState* st, double g) {
  st->gross = g;
  // Each part is rounded to the grosz on its own, so the net and the total cost move unevenly with
  // the gross. That is why an inverted formula gives only a starting point and Adjust has to
  // finish the work.
  st->pensionEmployee = R2(g * st->pensionEmployeeRate);
  st->pensionEmployer = R2(g * st->pensionEmployerRate);
  st->disabilityEmployee = R2(g * st->disabilityEmployeeRate);
  st->disabilityEmployer = R2(g * st->disabilityEmployerRate);
  st->sickness = R2(g * st->sicknessRate);
  st->accident = R2(g * st->accidentRate);
  // The employee's social contributions leave the base first. With rates of 9.76, 1.5 and 2.45 % a
  // gross of 1000 loses 97.60, 15.00 and 24.50, which leaves 862.90.
  const double base = g - st->pensionEmployee - st->disabilityEmployee - st->sickness;
  st->health = R2(base * st->healthRate);
  st->fp = R2(g * st->fpRate);
  st->fgsp = R2(g * st->fgspRate);
  const double threshold = ContractThreshold();
  // A contract's cost follows the gross at every step of the search, unless it was typed; a salary
  // keeps its fixed cost. On the base of 862.90 a 20 % share gives 172.58.
  if (Contract(st) && !st->costTyped) st->cost = g > threshold ? base * ContractCostShare() : 0;
  // The tax base is rounded to whole złoty before the rate is applied: 862.90 - 172.58 = 690.32
  // becomes 690, and 17 % of it is 117.30. A reduction larger than the tax gives 0, not a negative
  // tax.
  const double beforeHealth = Pos(R0(base - st->cost) * st->taxRate - st->reducingAmount);
  const double deductible = On(st, kOlderHealth) ? R2(base * st->deductibleRate) : 0;
  double tax = beforeHealth - deductible;
  // Below the threshold a contract is taxed on the full gross, with no cost, reduction or health
  // deduction: a gross of 100 at 17 % gives 17.
  if (Contract(st) && g < threshold) tax = g * st->taxRate;
  st->advance = R0(Pos(tax));
  // The cap comes after the advance, which was computed with the deductible part of the full base
  // and stays as it is. When the reduction consumes the whole tax, the health contribution drops
  // to 0.
  if (HealthLimitedToTax() && st->health > beforeHealth) st->health = beforeHealth;
  st->net = R2(g - st->pensionEmployee - st->disabilityEmployee - st->sickness - st->health - st->advance);
  st->totalCost = R2(g + st->pensionEmployer + st->disabilityEmployer + st->accident + st->fp + st->fgsp);
}

// Moves the gross until the result hits the amount to the grosz; at most
// one step per grosz of the amount in each direction, so an amount that
// cannot be reached ends at the smallest gross that gives at least it.
void Adjust(OlderCalculatorState* st) {
  const double a = R2(st->amount);
  // Amounts are compared as whole grosze, so tiny differences between doubles can't keep the
  // search running.
  const long wanted = CalcCents(a);
  double OlderCalculatorState::*result = st->amountKind == kOlderNet ? &OlderCalculatorState::net
                                                                     : &OlderCalculatorState::totalCost;
  auto value = [&] { return CalcCents(st->*result); };
  if (value() == wanted) return;
  // Small amounts still get 100 steps, since the number of steps is otherwise taken from the
  // amount in grosze.
  const long bound = wanted > 100 ? wanted : 100;
  // Every step recomputes the whole breakdown, so the stored parts belong to the stored gross.
  // Rounding the gross stops the added 0.01 from building up an error.
  auto step = [&](double by) { Breakdown(st, R2(st->gross + by)); };
  // A net that differs in whole złoty is first approached in steps of 1 zł, which may overshoot;
  // the grosz steps below then come back down and finally up. The order matters: the upward pass
  // comes last so that the result isn't left below the amount.
  if (st->amountKind == kOlderNet && R0(st->net) != R0(a)) {
    long n = 0;
    do step(1.00);
    while (value() < wanted && ++n < bound);
  }
  for (long n = 0; value() > wanted && st->gross > 0 && n < bound; ++n) step(-0.01);
  for (long n = 0; value() < wanted && n < bound; ++n) step(0.01);
}

}  // namespace

// Everything that depends on the kind is reset here, including a typed cost, the tax rate and the
// switches, so values of the former kind don't leak into the new one.
void SetOlderCalculatorDefaults(OlderCalculatorState* st) {
  const SalaryYearRule* fixed = st->fixedRates ? FixedRule() : nullptr;
  st->reducingAmount = 0;
  st->costTyped = false;
  if (st->payKind == kOlderSalary) {
    st->taxRate = (fixed ? fixed->firstBracketRate : P(kCalcParamRate, 12)) / 100;
    st->reducingAmount = fixed ? fixed->monthlyReduction : P(kCalcParamReduction, 300);
  } else {
    st->taxRate = (fixed ? fixed->firstBracketRate : P(kCalcParamContractRate, 12)) / 100;
  }
  // A contract starts with 0 because Breakdown derives its cost from the base.
  st->cost = Contract(st) ? 0 : fixed ? fixed->basicCosts : P(kCalcParamCosts, 250);
  // A contract for specific work starts with no contributions at all; the other two kinds start
  // with all seven.
  const char sw = st->payKind == kOlderWork ? 'N' : 'T';
  for (char& c : st->switches) c = sw;
}

void OpenOlderCalculator(OlderCalculatorState* st, int handBack, double amount, int payKind, int fixedRates) {
  *st = OlderCalculatorState{};
  st->handBack = handBack;
  st->amount = amount;
  // A kind outside the list falls back to a salary, because the value later indexes the label
  // list.
  st->payKind = payKind >= kOlderSalary && payKind <= kOlderWork ? payKind : kOlderSalary;
  st->fixedRates = fixedRates;
  // A caller that wants the gross back passes in a gross; otherwise the amount is read as the
  // amount paid out.
  st->amountKind = handBack ? kOlderGross : kOlderNet;
  st->row = 2;
  // This must come last, since it reads the pay kind and the fixed-rates mark stored above.
  SetOlderCalculatorDefaults(st);
}

int ComputeOlderCalculator(OlderCalculatorState* st) {
  // The rates are written to the caller's state before the copy is made, so the copy carries them,
  // and they stay updated even when a check fails.
  SetRates(st);
  const double s = st->pensionEmployeeRate + st->disabilityEmployeeRate + st->sicknessRate;
  const double h = st->healthRate, d = st->deductibleRate, t = st->taxRate, k = st->cost, e = st->reducingAmount;
  const double a = st->amount;
  // The computation runs on a copy: a failed check leaves the previous
  // results as they were.
  OlderCalculatorState work = *st;
  switch (st->amountKind) {
    case kOlderGross:
      Breakdown(&work, R2(a));
      *st = work;
      return -1;
    case kOlderNet: {
      double g = 0;
      if (!Contract(st)) {
        if (t * k - e >= a) return st->error = kOlderTaxTooHigh;
        // The checks keep the divisors below positive; without them the quotient would be infinite
        // or of the wrong sign.
        if (1 - s <= 0) return st->error = kOlderInsuranceTooHigh;
        if (1 - h - t + d <= 0) return st->error = kOlderHealthTooHigh;
        // Ignoring rounding, net = base * (1 - h - t + d) + t * k + e, where base = gross * (1 -
        // s); this solves it for the gross. With s = 0.1371, h = 0.09, d = 0.0775, t = 0.17, k =
        // 250 and e = 43.76 a net of 2000 gives 1913.74 / 0.70542 = 2712.91.
        g = R2((a - t * k - e) / ((1 - s) * (1 - h - t + d)));
        // If the health contribution would exceed the tax, it takes the tax's place and the
        // advance is close to 0. The net is then about the base less the tax, so h and d drop out
        // of the divisor.
        if (HealthLimitedToTax() && R2((1 - s) * g * h) > R2(((1 - s) * g - k) * t) - e)
          g = R2((a - t * k - e) / ((1 - s) * (1 - t)));
      } else {
        if (1 - s <= 0) return st->error = kOlderInsuranceTooHigh;
        if ((1 - h - t + d) + st->contractCostFraction * t <= 0) return st->error = kOlderCostsTooHigh;
        // Whether the cost applies depends on the gross being sought, so it is first solved
        // without cost and again with it if the threshold is passed. With the same rates a net of
        // 1000 gives 1417.59, which is above 200, and the second pass with a 20 % cost gives
        // 1360.99.
        work.contractCostFraction = 0;
        g = R2(a / ((1 - h - t + d) * (1 - s)));
        if (g > ContractThreshold()) {
          work.contractCostFraction = ContractCostShare();
          g = R2(a / ((1 - h - t + d + work.contractCostFraction * t) * (1 - s)));
        }
      }
      // A small amount (below what the cost and the reduction leave
      // untaxed) gives a negative quotient: the search starts at 0.
      Breakdown(&work, Pos(g));
      Adjust(&work);
      *st = work;
      return -1;
    }
    default: {
      const double rates =
          st->pensionEmployerRate + st->disabilityEmployerRate + st->accidentRate + st->fpRate + st->fgspRate;
      // The total cost is the gross times one plus the employer's rates: with rates summing to
      // 0.1881, a cost of 1188.10 starts at a gross of 1000.00. Adjust then evens out the rounding
      // of the parts.
      Breakdown(&work, R2(a / (1 + rates)));
      Adjust(&work);
      *st = work;
      return -1;
    }
  }
}

const char* OlderCalculatorMessage(int error) {
  switch (error) {
    case kOlderTaxTooHigh: return "Za duża stopa podatku, koszty uzysku lub odliczenie."_cp;
    case kOlderInsuranceTooHigh: return "Za duże stopy ubezpieczeń."_cp;
    case kOlderHealthTooHigh: return "Za duża stopa podatku lub ubezpieczenia zdrowotnego."_cp;
    default: return "Za duża stopa podatku, ubezpieczenia zdrowotnego lub kosztów."_cp;
  }
}

// ---- the window ------------------------------------------------------------------------

namespace {

constexpr int kLabelAttribute = 142, kValueAttribute = 143, kCurrentAttribute = 126;
constexpr int kValueCol = 26, kEmployerCol = 46, kSwitchCol = 23;
// The cursor moves within rows 2 to 17; rows 18 to 20 hold results only. Switch i sits at row 11 +
// i, so the enum order of the switches fixes the screen order.
constexpr int kFirstRow = 2, kLastRow = 17, kFirstSwitchRow = 11;

// The labels of rows 2 to 20 (the screen's and the printout's).
const char* const kLabels[] = {
    "kwota..................", "określenie kwoty......."_cp, "rodzaj wynagrodzenia...", "", "",
    "stopa podatku.......[%]", "odliczenie od podatku..", "koszt uzysku...........", "brutto.................",
    "emerytalne......[T/N]", "rentowe.........[T/N]", "chorobowe.......[T/N]", "wypadkowe.......[T/N]",
    "zdrowotne.......[T/N]", "Fundusz Pracy...[T/N]", "FGŚP............[T/N]"_cp, "zaliczka na podatek....",
    "do wypłaty............."_cp, "całkowity koszt........"_cp,
};
std::string Label(int row) { return kLabels[row - kFirstRow]; }

// The choice lists (a heading giving the width, then the items).
const char* const kAmountKinds[] = {"          ", "Brutto    ", "Do wypłaty"_cp, "Koszt     ", nullptr};
const char* const kPayKinds[] = {"              ", "Płaca         "_cp, "Umowa zlecenia", "Umowa o dzieło"_cp, nullptr};
// Item 0 is the heading, hence the shift by one; the items must stay in the order of the enum
// values.
std::string KindText(const char* const* list, int code) { return list[1 + code]; }

// An amount with group separators, 11 characters wide.
std::string Amount(double value) {
  char text[32];
  DoubleToTextGrouped(text, value, 11, 2);
  std::string s(text);
  while (s.size() > 11 && s[0] == ' ') s.erase(0, 1);
  return s;
}

// The values by row: the column and the amount of each shown figure.
struct Figure {
  int row, col;
  double OlderCalculatorState::*value;
};
using S = OlderCalculatorState;
// The window and the printout both walk this table, so a figure added here appears in both.
const Figure kFigures[] = {
    {10, kValueCol, &S::gross},          {10, kEmployerCol, &S::gross},
    {11, kValueCol, &S::pensionEmployee}, {11, kEmployerCol, &S::pensionEmployer},
    {12, kValueCol, &S::disabilityEmployee}, {12, kEmployerCol, &S::disabilityEmployer},
    {13, kValueCol, &S::sickness},       {14, kEmployerCol, &S::accident},
    {15, kValueCol, &S::health},         {16, kEmployerCol, &S::fp},
    {17, kEmployerCol, &S::fgsp},        {18, kValueCol, &S::advance},
    {19, kValueCol, &S::net},            {20, kEmployerCol, &S::totalCost},
};

void PaintLabel(int row, int attr) {
  if (row < kFirstRow || row > 20) return;
  w4attribute(attr);
  w4(row, 1, Label(row).c_str());
}

void PaintValues(const S& st) {
  // The typed rows are blanked first: a value edited at its own column
  // may reach past the shown one.
  w4attribute(kLabelAttribute);
  for (int row : {2, 7, 8, 9}) w4repeat(row, kValueCol, ' ', 16);
  w4attribute(kValueAttribute);
  w4(2, kValueCol, Amount(st.amount).c_str());
  w4(7, kValueCol, Amount(st.taxRate * 100).c_str());
  w4(8, kValueCol, Amount(st.reducingAmount).c_str());
  w4(9, kValueCol, Amount(st.cost).c_str());
  for (int i = 0; i < kOlderSwitches; ++i) {
    const char sw[2] = {st.switches[i] == 'T' ? 'T' : 'N', 0};
    w4(kFirstSwitchRow + i, kSwitchCol, sw);
  }
  w4attribute(kLabelAttribute);
  w4(3, kValueCol, KindText(kAmountKinds, st.amountKind).c_str());
  w4(4, kValueCol, KindText(kPayKinds, st.payKind).c_str());
  for (const Figure& f : kFigures) w4(f.row, f.col, Amount(st.*f.value).c_str());
}

void PaintLabels() {
  for (int row = kFirstRow; row <= 20; ++row) PaintLabel(row, kLabelAttribute);
  w4(6, 32, "pracownik");
  w4(6, 50, "pracodawca");
}

void Compute(S* st) {
  // A result of -1 means success and the error codes start at 0. After an error the values are
  // painted all the same: the new inputs beside the figures of the last successful computation.
  if (ComputeOlderCalculator(st) >= 0) Uwaga(OlderCalculatorMessage(st->error));
  PaintValues(*st);
}

// A value typed at its row: the picture, the column and the cleared column.
void EditDouble(int row, int col, int clear, double* value, const char* picture) {
  if (clear >= 0) w4(row, clear, " ");
  g4double(row, col, value);
  g4picture(picture);
  g4attribute(kValueAttribute);
  g4read();
}

void EditRow(S* st) {
  const int row = st->row;
  switch (row) {
    case 2: EditDouble(2, 30, 29, &st->amount, "999999.99"); break;
    case 7: {
      // The state holds a fraction but the field is edited in percent, so the value is converted
      // both ways: 0.17 is typed as 17.00.
      double percent = st->taxRate * 100;
      EditDouble(7, 34, -1, &percent, "99.99");
      st->taxRate = percent / 100;
      break;
    }
    case 8: EditDouble(8, 33, -1, &st->reducingAmount, "999.99"); break;
    case 9: {
      EditDouble(9, 31, 30, &st->cost, "99999.99");
      // From here on Breakdown leaves a contract's cost alone, until choosing the pay kind resets
      // the mark.
      st->costTyped = true;
      break;
    }
    default:
      if (row >= kFirstSwitchRow && row <= kLastRow) {
        char text[2] = {st->switches[row - kFirstSwitchRow], 0};
        g4(row, kSwitchCol, text);
        g4picture("L");
        g4width(1, 1);
        g4attribute(kValueAttribute);
        // Esc keeps the old switch; after any other key whatever isn't T or t becomes N.
        if (g4read() != kKeyEsc) st->switches[row - kFirstSwitchRow] = text[0] == 'T' || text[0] == 't' ? 'T' : 'N';
      }
  }
}

// The choice popup of a list; a result outside the list keeps the choice.
void Choose(S* st, bool amountKind) {
  const char* const* list = amountKind ? kAmountKinds : kPayKinds;
  int* code = amountKind ? &st->amountKind : &st->payKind;
  // The menu counts its items from 1 and the codes start at 0, hence the shift here and back.
  const int chosen = get_menu_function("WYBIERZ", list, *code + 1, 9, amountKind ? 30 : 28);
  if (chosen < 1 || chosen > 3) return;
  *code = chosen - 1;
  if (!amountKind) SetOlderCalculatorDefaults(st);
}

int NextRow(int row, int by) {
  row += by;
  if (row > kLastRow) row = kFirstRow;
  if (row < kFirstRow) row = kLastRow;
  // Rows 5, 6 and 10 have nothing to edit. Moving down, 4 leads to 7 and 9 to 11; moving up, 11
  // leads to 9 and 7 to 4.
  if (row == 5 || row == 6 || row == 10) return by > 0 ? (row == 10 ? 11 : 7) : (row == 10 ? 9 : 4);
  return row;
}

// ---- the printout "KPL" ------------------------------------------------------------------

constexpr int kPrintWidth = 78, kPrintRows = 21;

void Put(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}

int PrintPage(PrintContext* ctx) {
  const S& st = OlderCalculator;
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  // The screen's rows one line up: the heading on the first line.
  Put(ctx, 0, 20, "KALKULATOR PŁACOWY"_cp);
  for (int row = kFirstRow; row <= 20; ++row) Put(ctx, row - 1, 0, Label(row));
  Put(ctx, 5, 32, "pracownik");
  Put(ctx, 5, 57, "pracodawca");
  Put(ctx, 1, 24, Amount(st.amount));
  Put(ctx, 2, 24, KindText(kAmountKinds, st.amountKind));
  Put(ctx, 3, 24, KindText(kPayKinds, st.payKind));
  Put(ctx, 6, 24, Amount(st.taxRate * 100));
  Put(ctx, 7, 24, Amount(st.reducingAmount));
  Put(ctx, 8, 24, Amount(st.cost));
  for (int i = 0; i < kOlderSwitches; ++i) Put(ctx, 10 + i, 24, st.switches[i] == 'T' ? "T" : "N");
  // The two screen columns map to 33 and 58 on paper, which leaves column 24 free for the switch
  // letters of the same rows.
  for (const Figure& f : kFigures) Put(ctx, f.row - 1, f.col == kValueCol ? 33 : 58, Amount(st.*f.value));
  PrintEndPage(ctx);
  return 1;
}

}  // namespace

int PayrollCalculator(int handBack, double amount, int payKind, int fixedRates) {
  S& st = OlderCalculator;
  OpenOlderCalculator(&st, handBack, amount, payKind, fixedRates);
  const int previous = w4select(-1);
  const int window = DefineOpcjeWindow(3, 7, 23, 66, "Kalkulator płacowy"_cp, nullptr, 0, 0);
  int result = kKeyEnter;
  if (window < 0) return result;
  w4activate(window);
  g4release(1);
  add_help_line();
  set_fun_help("F2", "Drukuj", 2);
  set_fun_help("F3", "Zmień status"_cp, 3);
  if (handBack) set_fun_help("F8", "Przepisz", 8);
  PaintLabels();
  // The first computation runs before any key is read, so the window opens with its figures filled
  // in.
  Compute(&st);
  for (;;) {
    PaintLabel(st.row, kCurrentAttribute);
    w4position(st.row, 0);
    const int key = g4char();
    PaintLabel(st.row, kLabelAttribute);
    if (key == kKeyEsc) break;
    if (key == kKeyF8) {
      if (!handBack) continue;
      result = kCalcCopyGross;
      break;
    }
    switch (key) {
      case kKeyUp: st.row = NextRow(st.row, -1); break;
      case kKeyDown: st.row = NextRow(st.row, 1); break;
      case kKeyEnter:
        if (st.row == 3 || st.row == 4) Choose(&st, st.row == 3);
        else EditRow(&st);
        Compute(&st);
        break;
      case kKeyF3:
        // Each switch is flipped by itself, so a mixed set becomes its mirror image rather than
        // all on or all off.
        for (char& c : st.switches) c = c == 'N' ? 'T' : 'N';
        Compute(&st);
        break;
      case kKeyF2:
        PrintFixedPages(EmployeesBinding.table, "KPL", "Kalkulator płacowy"_cp, kPrintWidth, kPrintRows, 1,
                        PrintPage);
        break;
      default: break;
    }
  }
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return result;
}

int PayrollCalculatorItem() {
  // With the net kind and an amount of 0 the estimated gross is negative and is raised to 0, so
  // the window opens on zeros.
  PayrollCalculator(0, 0, kOlderSalary, 1);
  return 0;
}
