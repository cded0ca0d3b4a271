// The amounts of a PIT-11 information (see pit11_amounts.h).
#include "modules/records/declarations/pit11/pit11_amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/salary_year_rules.h"

namespace {

// Payroll parameter: the part of the health contribution deducted from the
// tax, per cent.
constexpr int kParamDeductibleHealth = 73;
// Passed on to the caller unchanged, so that a user who stopped waiting can be told from an error
// (-1).
constexpr int kLockGivenUp = 50;
// Engine status: the end of the table.
constexpr int kEndOfTable = 3;

double r2(double x) { return ROUND(x, 2); }
double Positive(double x) { return x > 0 ? x : 0; }
// Sums of doubles rarely match exactly, so amounts less than half a grosz apart count as equal.
bool Same(double a, double b) { return std::fabs(a - b) < 0.005; }

DbfField* S(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* Box(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }
double Cd(const char* name) { return f4double(C(name)); }

// Copies exactly eight characters; a missing field gives eight blanks, so the date functions get a
// full-length text either way.
std::string DateOf(DbfField* f) { return f ? std::string(f4ptr(f), 8) : std::string(8, ' '); }
int WorkingYear() { return EnvCurrent()->workingYear; }
bool InWorkingYear(const std::string& date) { return date4year(date.c_str()) == WorkingYear(); }
double HealthShare() { return PayrollParams.value[kParamDeductibleHealth]; }

// The employer's PPK contribution the row counts as the employee's
// revenue: RE1 holds "%5.2f%5.2f%2i%9.2f" (the two rates, the month of the
// payment, the sum carried into the row).
double EmployerPpkRevenue() {
  DbfField* re1 = S("RE1");
  const std::string text = re1 ? std::string(f4ptr(re1), f4len(re1)) : std::string();
  const int month = static_cast<int>(f4long(S("MIE")));
  int paid = text.size() >= 12 ? std::atoi(text.substr(10, 2).c_str()) : 0;
  // A short RE1 or a zero month means the contribution was paid in the row's own month.
  if (paid == 0) paid = month;
  const double carried = text.size() >= 21 ? std::atof(text.substr(12, 9).c_str()) : 0.0;
  double p = (month == paid ? Sd("RE2") : 0.0) + carried;
  const std::string end = DateOf(E("DAZ"));
  // In the month number of DAZ the row's own RE2 counts although its payment falls in another
  // month, except in December. Row month 5, paid 6, carried 12, RE2 30: 12 normally, 42 when DAZ
  // lies in May.
  if (month == date4month(end.c_str()) && month != paid && month < 12) p += Sd("RE2");
  return p;
}

// The parts of a young person's revenue: taxable and exempt, with the
// contributions, costs and advance of the taxable part.
struct YoungSplit {
  double taxable = 0, exempt = 0, social = 0, health = 0, cost = 0, advance = 0;
};

// Salaries and contracts share one limit. Revenue that lands exactly on it is still exempt.
bool OverLimit(const Pit11Accumulator* acc, double revenue) {
  return acc->exemptSalaries + acc->exemptContracts + revenue > acc->youthLimit;
}
// Revenue that takes the exempt totals over the limit: the part above the
// limit (never more than the revenue itself) is taxable, with its share of
// the contributions and costs up to it.
YoungSplit AboveLimit(const Pit11Accumulator* acc, double revenue, double social, double health, double cost,
                      double advance) {
  YoungSplit s;
  // Exempt so far 80000, limit 85000, revenue 8000: 3000 is taxable and 5000 exempt, and social
  // contributions of 800 give 300. Once the limit is used up, the formula yields the whole
  // revenue.
  s.taxable = std::min(revenue, acc->exemptSalaries + acc->exemptContracts + revenue - acc->youthLimit);
  s.exempt = revenue - s.taxable;
  s.social = revenue > 0 ? r2(s.taxable / revenue * social) : 0;
  s.health = revenue > 0 ? r2(s.taxable / revenue * health) : 0;
  s.cost = std::min(cost, s.taxable);
  // The advance is not shared out: it belongs wholly to the taxable part.
  s.advance = advance;
  return s;
}
YoungSplit AllTaxed(double revenue, double social, double health, double cost, double advance) {
  return YoungSplit{revenue, 0, social, health, cost, advance};
}
// Contributions stay zero in the split, so the callers' "total less taxable part" books all of
// them as exempt.
YoungSplit AllExempt(double revenue) {
  YoungSplit s;
  s.exempt = revenue;
  return s;
}

void AddSalaryRow(Pit11Accumulator* acc) {
  auto& o = acc->o;
  auto& n = acc->n;
  const double social = Sd("KEU") + Sd("KRU") + Sd("KCU"), costs = Sd("KUZ");
  double revenue = Sd("BRP");
  const double ppk = EmployerPpkRevenue();
  double tax = Sd("POD"), advance = Sd("ODZ");
  const double other = Sd("ODB"), base = r2(Sd("DOP"));
  double health;
  // A positive OBP is taken as it is. Otherwise health is zero when ODB covers the whole base, or
  // else the lower of KZU and the deductible share of PSZ.
  if (Sd("OBP") > 0) health = Sd("OBP");
  else if (base > 0 && other >= base) health = 0;
  else health = std::min(Sd("KZU"), r2(Sd("PSZ") * HealthShare() / 100));

  bool young = false;
  if (acc->rules == Pit11Rules::kFrom2019) {
    if (other > 0) {
      o[47] += other;
      // ODB takes its proportion of the advance along. Base 4000, ODB 1000 and advance 400 move
      // 100 to N10 and leave 300. With ODB at or above the base, a zero base included, the whole
      // advance moves and nothing is divided.
      const double f = other < base ? other / base : 1;
      n[10] += f * advance;
      advance -= f * advance;
      const double g = base > 0 ? other / base : 1;
      tax *= 1 - g;
    }
    revenue -= other;
    // Nothing remains for the employment boxes, so the row ends here, before its contributions are
    // added.
    if (revenue <= 0) return;
    // The relief depends on the payment date DWY, not on the month the row is for. Under the 2018
    // rules young stays false.
    young = YouthReliefAppliesOnDate(DateOf(S("DWY")).c_str()) != 0;
  }
  const double half = r2((revenue - social) * 0.5);
  if (!young) {
    // Costs equal to half of revenue less contributions mark the 50 per cent kind: revenue 5000
    // and social 600 give 2200. Such a row goes to O07 and O08, the others to O01 and O02.
    if (Same(half, costs)) {
      o[7] += revenue;
      o[8] += costs;
    } else {
      // With a base, revenue is rebuilt from the tax figures instead of BRP: base 4000, social
      // 600, costs 250 and no ODB give 4850.
      if (base > 0) revenue = base + social + costs - other;
      o[1] += revenue;
      o[2] += costs;
    }
    n[1] += advance;
    o[5] += social;
    o[6] += health;
    return;
  }
  // The employer's PPK part joins the revenue before the limit test, so it uses up the limit too.
  const double whole = revenue + ppk;
  YoungSplit s;
  if (tax > 0) {
    // A positive tax alone does not make the row taxable: its figures must also agree with the
    // base, by either of two tests. Otherwise the whole revenue is exempt.
    const bool taxed = costs + other + social <= base + 0.005 || Same(r2(revenue - costs - social), base);
    if (!taxed) s = AllExempt(whole);
    else if (OverLimit(acc, whole)) s = AboveLimit(acc, whole, social, health, costs, advance);
    else s = AllTaxed(whole, social, health, costs, advance);
    // Half costs are recognised here within one złoty, more loosely than for the other employees
    // above.
    if (std::fabs(half - costs) <= 1) {
      o[22] += s.taxable - ppk;
      o[23] += s.cost;
    } else {
      o[18] += s.taxable;
      o[19] += s.cost;
    }
  } else {
    // Without tax the row is exempt as long as the limit holds; beyond it the row is split all the
    // same, with health capped at the advance.
    if (OverLimit(acc, whole)) {
      s = AboveLimit(acc, whole, social, health, costs, advance);
      s.health = std::min(advance, s.health);
    } else {
      s = AllExempt(whole);
    }
    o[18] += s.taxable;
    o[19] += s.cost;
  }
  o[11] += s.social;
  o[12] += s.health;
  n[4] += s.advance;
  // These running totals decide OverLimit for the following rows, so the result depends on the
  // order in which rows are added. The contributions split without loss: of 800 with 300 taxable,
  // 500 goes to the exempt sum.
  acc->exemptSalaries += s.exempt;
  acc->socialExemptSalaries += social - s.social;
  acc->healthExemptSalaries += health - s.health;
}

void AddContract(Pit11Accumulator* acc) {
  auto& o = acc->o;
  auto& n = acc->n;
  // The advance is rounded to whole złoty for each contract, whereas salary advances are summed
  // first and rounded when written.
  const double revenue = Cd("BRU") + Cd("SEP"), costs = Cd("UZW"), advance = ROUND(Cd("NPO"), 0);
  const double social = Cd("KEU") + Cd("KRU") + Cd("KCU"), health = r2(Cd("PSZ") * HealthShare() / 100);
  const double tax = Cd("POD"), base = Cd("DOP");
  const long title = f4long(C("TYT")), type = f4long(C("TYP"));
  const bool halfCosts = Same(Cd("UZP"), 50);
  auto add = [&](int rev, int cost, int adv, int soc, int hlt) {
    o[rev] += revenue;
    // Cost box 0 means the kind has no box for costs, and the costs are left out.
    if (cost) o[cost] += costs;
    n[adv] += advance;
    o[soc] += social;
    o[hlt] += health;
  };
  // The 2018 rules know no youth relief: the contract's title alone selects the boxes, and an
  // unknown title adds nothing.
  if (acc->rules == Pit11Rules::k2018) {
    switch (title) {
      case 1: case 3: case 4: case 5: case 8: add(26, 27, 6, 29, 30); break;
      case 2: add(31, 32, 7, 34, 35); break;
      case 6:
        if (halfCosts) {
          o[36] += revenue;
          o[38] += costs;
        } else {
          o[37] += revenue;
        }
        n[8] += advance;
        o[40] += social;
        o[41] += health;
        break;
      case 7: add(47, 0, 10, 50, 51); break;
      default: break;
    }
    return;
  }
  switch (title) {
    case 1: case 2: case 3: case 4: case 8: add(26, 27, 6, 29, 30); break;
    case 5: {
      // Only type 1 of this title can have the relief; the other types join the common group of
      // boxes.
      if (type != 1) {
        add(26, 27, 6, 29, 30);
        break;
      }
      if (!YouthReliefAppliesOnDate(DateOf(C("DAR")).c_str())) {
        add(31, 32, 7, 34, 35);
        break;
      }
      // Without tax the whole revenue is exempt, and it reduces what is left of the limit for
      // later contracts and for the salaries.
      if (tax <= 0) {
        acc->exemptContracts += revenue;
        acc->socialExemptContracts += social;
        acc->healthExemptContracts += health;
        break;
      }
      YoungSplit s;
      // Taxable only when costs and contributions together stay strictly below the base; then the
      // limit decides between a split and full taxation.
      if (!(costs + social < base)) s = AllExempt(revenue);
      else if (OverLimit(acc, revenue)) s = AboveLimit(acc, revenue, social, health, costs, advance);
      else s = AllTaxed(revenue, social, health, costs, advance);
      o[42] += s.taxable;
      o[43] += s.cost;
      n[9] += s.advance;
      o[45] += s.social;
      o[46] += s.health;
      acc->exemptContracts += s.exempt;
      acc->socialExemptContracts += social - s.social;
      acc->healthExemptContracts += health - s.health;
      break;
    }
    case 6:
      // O36 and O37 change places against the 2018 rules: here half-cost revenue goes to O37.
      // Costs are kept in O38 for that kind alone.
      if (halfCosts) {
        o[37] += revenue;
        o[38] += costs;
      } else {
        o[36] += revenue;
      }
      n[8] += advance;
      o[40] += social;
      o[41] += health;
      break;
    case 7: add(47, 65, 10, 50, 51); break;
    default: break;
  }
}

long CurrentEmployee() { return f4long(E("REK")); }

// The boxes FillPit11Amounts stores under these rules. A sum kept in the accumulator but not named
// here does not reach the record, so a new box needs an entry. O09, O10, O24 and O64 are set from
// the exempt totals just before.
const char* const kBoundsFrom2019[] = {
    "O01", "O02", "O07", "O08", "N01", "O05", "O06", "O18", "O19", "O22", "O23", "O11", "O12", "N04", "O64",
    "O26", "O27", "N06", "O29", "O30", "O31", "O32", "N07", "O34", "O35", "O42", "O43", "N09", "O45", "O46",
    "O24", "O36", "O37", "O38", "N08", "O40", "O41", "O47", "O65", "N10", "O50", "O51", "O09", "O10"};
// O09, O10, O24 and O64 are absent, so under the 2018 rules the exempt totals are not stored.
const char* const kBounds2018[] = {"O01", "O02", "O07", "O08", "N01", "O05", "O06", "O26", "O27",
                                   "N06", "O29", "O30", "O31", "O32", "N07", "O34", "O35", "O36",
                                   "O37", "O38", "N08", "O40", "O41", "O47", "N10", "O50", "O51"};

double Value(const Pit11Accumulator& acc, const char* box) {
  // The digits after the letter are the array index: "O07" reads o[7], "N10" reads n[10].
  const int k = std::atoi(box + 1);
  return box[0] == 'N' ? acc.n[k] : acc.o[k];
}

double O(int k) {
  char name[4];
  std::snprintf(name, sizeof name, "O%02d", k);
  return f4double(Box(name));
}
// Writes to the current annual return, rounded to the grosz. A later O(k) reads this stored value,
// so the order of the SetO calls matters wherever one box feeds another.
void SetO(int k, double v) {
  char name[4];
  std::snprintf(name, sizeof name, "O%02d", k);
  f4assign_double(Box(name), r2(v));
}

// The K01 rule of both forms: revenue of row E.1 with no costs kind (or
// "BRAK") gives the costs of one employment.
void CostsKindFromRevenue() {
  const long k = f4long(Box("K01"));
  // Kinds 1 to 4 are kept as chosen; 0 and anything above 4 become 1 once there is revenue.
  if ((O(1) > 0 || O(7) > 0) && (k == 0 || k > 4)) f4assign_long(Box("K01"), 1);
}

}  // namespace

// Seeks the employee's first row and goes on until KOD changes, which needs the rows of one
// employee to follow each other in the seek's order. Reaching the end gives 3, also when the
// employee has no rows; a negative result is an error.
int WalkEmployeeRows(TableBinding* b, int (*seek)(long), const std::function<void()>& add) {
  DbfTable* t = b->table;
  if (!t) return -1;
  const long employee = CurrentEmployee();
  int rc = seek(employee);
  if (rc < 0) return rc;
  if (rc != 0) return kEndOfTable;
  while (rc == 0 && !d4eof(t)) {
    if (f4long(BoundField(b, "KOD")) != employee) return kEndOfTable;
    // A deleted row is passed over without ending the walk.
    if (!d4deleted(t)) add();
    rc = d4skip(t, 1);
  }
  return rc == 0 ? kEndOfTable : rc;
}

int ReadUnderTableLock(DbfTable* t, const std::function<int()>& run) {
  if (!t) return -1;
  const int lock = set_lock(t, -1);
  if (lock == kLockGivenUp) return kLockGivenUp;
  if (lock != 0) return -1;
  const int rc = run();
  d4unlock(t);
  // The walk's normal end, 3, becomes 0 here, so callers can treat any nonzero result as a
  // failure.
  return rc < 0 ? -1 : 0;
}

double YouthReliefLimit(int year) { return SalaryFiguresOfYear(year).reliefLimit; }

Pit11Accumulator Pit11AccumulatorOfYear(int year) {
  Pit11Accumulator acc;
  const Pit11Variant* v = Pit11VariantOfYear(year);
  // A year without a variant gets the rules from 2019.
  acc.rules = v ? v->rules : Pit11Rules::kFrom2019;
  acc.youthLimit = YouthReliefLimit(year);
  return acc;
}

int AccumulatePit11Contracts(Pit11Accumulator* acc) {
  return WalkEmployeeRows(&ContractsBinding, SeekContractByEmployee, [acc] {
    // A contract belongs to the year of its bill date DAR; flat-rate contracts are left out of the
    // sums altogether.
    if (!InWorkingYear(DateOf(C("DAR")))) return;
    if (IsFlatRateContract()) return;
    AddContract(acc);
  });
}

int AccumulatePit11Salaries(Pit11Accumulator* acc) {
  return WalkEmployeeRows(&SalariesBinding, SeekSalaryByEmployee, [acc] {
    if (InWorkingYear(DateOf(S("DWY")))) AddSalaryRow(acc);
  });
}

// Starts from empty sums, so it can be repeated on the same accumulator without doubling. Rules
// and limit are carried over the reset, because the rows are judged by them.
int AccumulatePit11(Pit11Accumulator* acc) {
  const Pit11Rules rules = acc->rules;
  const double limit = acc->youthLimit;
  *acc = Pit11Accumulator{};
  acc->rules = rules;
  acc->youthLimit = limit;
  // Contracts first: their exempt revenue counts against the limit before
  // any salary row.
  int rc = ReadUnderTableLock(ContractsBinding.table, [acc] { return AccumulatePit11Contracts(acc); });
  // When the contracts cannot be read, no salaries are added and the sums are incomplete; the
  // caller must not use them.
  if (rc != 0) return rc;
  return ReadUnderTableLock(SalariesBinding.table, [acc] { return AccumulatePit11Salaries(acc); });
}

// Works on the current employee and the current annual return. If reading fails or the user gives
// up, it returns before any box is written.
int FillPit11Amounts(Pit11Accumulator* acc) {
  const int rc = AccumulatePit11(acc);
  if (rc != 0) return rc;
  acc->o[9] = acc->socialExemptSalaries + acc->socialExemptContracts;
  acc->o[10] = acc->healthExemptSalaries + acc->healthExemptContracts;
  acc->o[64] = acc->exemptSalaries;
  acc->o[24] = acc->exemptContracts;
  const bool from2019 = acc->rules == Pit11Rules::kFrom2019;
  auto write = [acc](const char* box) {
    const double v = Value(*acc, box);
    f4assign_double(Box(box), box[0] == 'N' ? ROUND(v, 0) : r2(v));
  };
  if (from2019) for (const char* b : kBoundsFrom2019) write(b);
  else for (const char* b : kBounds2018) write(b);
  // Must follow the writes, since the recalculation reads its figures from the record and not from
  // the accumulator.
  if (from2019) RecalcPit11V25();
  else RecalcPit11V24();
  // Comes after the recalculation, which sets K01 only when O01 or O07 has revenue; with neither,
  // the costs kind is 5.
  if (Same(r2(acc->o[1]), 0) && Same(r2(acc->o[7]), 0)) f4assign_long(Box("K01"), 5);
  return 0;
}

void RecalcPit11V25() {
  // Only the first difference is floored at zero, then O08 is taken off: 4000 + 1000 - 250 - 500
  // gives 4250.
  SetO(3, Positive(O(1) + O(7) - O(2)) - O(8));
  SetO(20, Positive(O(18) + O(22) - O(19)) - O(23));
  SetO(28, Positive(O(26) - O(27)));
  SetO(33, Positive(O(31) - O(32)));
  SetO(44, Positive(O(42) - O(43)));
  SetO(39, Positive(O(36) + O(37) - O(38)));
  SetO(48, Positive(O(47) - O(65)));
  SetO(25, O(64) + O(24));
  // The totals also take boxes that FillPit11Amounts does not write, such as O16 and O67, with
  // whatever the record holds.
  SetO(52, O(5) + O(16) + O(29) + O(34) + O(40) + O(50) + O(14) + O(67));
  SetO(53, O(11) + O(45));
  SetO(54, O(6) + O(17) + O(30) + O(35) + O(41) + O(51) + O(71) + O(69));
  SetO(55, O(12) + O(46));
  SetO(60, O(56) + O(57) + O(58) + O(59));
  CostsKindFromRevenue();
}

// The same box numbers play other parts than in RecalcPit11V25: O20 and O24 are added into O52
// here, while there O20 is a computed income and O24 goes into O25. The formulas of the two cannot
// be exchanged.
void RecalcPit11V24() {
  SetO(3, Positive(O(1) + O(7) - O(2)) - O(8));
  // O10, O14, O19, O23 and O48 repeat the box they are copied from, so a value entered in them is
  // overwritten.
  SetO(10, O(9));
  SetO(14, O(13));
  SetO(19, O(18));
  SetO(23, O(22));
  SetO(28, Positive(O(26) - O(27)));
  SetO(33, Positive(O(31) - O(32)));
  SetO(39, Positive(O(36) + O(37) - O(38)));
  SetO(44, Positive(O(42) - O(43)));
  SetO(48, O(47));
  SetO(52, Positive(O(5) + O(11) + O(16) + O(20) + O(24) + O(29) + O(34) + O(40) + O(45) + O(50)));
  SetO(54, Positive(O(6) + O(12) + O(17) + O(21) + O(25) + O(30) + O(35) + O(41) + O(46) + O(51)));
  SetO(60, O(56) + O(57) + O(58) + O(59));
  CostsKindFromRevenue();
}
