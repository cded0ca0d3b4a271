// The yearly payroll and contract sums of one person (see pit11_sums.h).
#include "modules/records/declarations/pit11/pit11_sums.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_record.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/salary_year_rules.h"

namespace {

// Payroll parameters: the employee's pension, disability and sickness
// rates (per cent); the monthly costs of one employment, normal and
// increased.
enum : int { kParamPension = 47, kParamDisability = 49, kParamSickness = 51, kParamCosts = 1, kParamIncreased = 98 };
// The K02 value for "no costs". DeriveCostsCode works while the code has this value, and
// FillPit11FromPayroll writes it back when E.1 ends without revenue.
constexpr int kCostsNone = 5;

double r2(double x) { return ROUND(x, 2); }
double Positive(double x) { return x > 0 ? x : 0; }

// S, C and E read the record that is current in their table at the moment of the call. Moving a
// table between two reads therefore mixes two rows.
DbfField* S(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }
double Cd(const char* name) { return f4double(C(name)); }
// Gives eight characters whether the field exists or not. f4ptr points into the record buffer, so
// the length is set here and not taken from a terminator; a missing field becomes eight blanks.
std::string DateOf(DbfField* f) { return f ? std::string(f4ptr(f), 8) : std::string(8, ' '); }
int WorkingYear() { return EnvCurrent()->workingYear; }
bool InWorkingYear(const std::string& date) { return date4year(date.c_str()) == WorkingYear(); }
double Param(int key) { return PayrollParams.value[key]; }

// The common yearly limit of the revenue exempt by the relief for the
// young and the PIT-0 reliefs (the salary year table).
double ExemptLimit() { return SalaryFiguresOfYear(WorkingYear()).reliefLimit; }

// The employee's pension, disability and sickness contributions of a base.
double SocialOfBase(double base) {
  // Each contribution is rounded to the grosz on its own before adding. With a base of 10.40 and
  // three rates of 1 %, the result is 0.10 + 0.10 + 0.10 = 0.30, while rounding the sum 0.312
  // would give 0.31.
  return r2(base * Param(kParamPension) * 0.01) + r2(base * Param(kParamDisability) * 0.01) +
         r2(base * Param(kParamSickness) * 0.01);
}

// The 50 % test: costs c within t of half the revenue less its contributions.
bool HalfCosts(double revenue, double social, double c, double t) {
  // For a revenue of 1000.00 and contributions of 137.10, h is 431.45. A tolerance of 0.05 takes
  // costs from about 431.40 to 431.50, one of 1.00 from about 430.45 to 432.45.
  const double h = r2((revenue - social) * 0.5);
  return h - t <= c && c <= h + t;
}

// The part of a relief row (or contract) above the yearly limit, its share
// of the contributions, costs and advance.
struct Split {
  // `over` is the taxed part and `under` the exempt one. AccumulateContractSums fills the record
  // by position from a braced list, so the order of the members matters.
  double over = 0, under = 0, socialOver = 0, costsOver = 0, advOver = 0;
};

}  // namespace

int ClearPayrollSums(PayrollSums* sums) {
  // The flag is saved first because the next assignment replaces the whole record by its default
  // values. A new amount with an initialiser of zero is thereby cleared without a change here.
  const int32_t flag = sums->pit0Flag;
  *sums = PayrollSums{};
  sums->pit0Flag = flag;
  return 0;
}

// Sorts one row in stages: other-source part, taxed row without relief, relief row split at the
// limit, untaxed row without relief. The split counts the exempt sums gathered so far, so the
// order in which rows are added decides which row crosses the limit.
int AccumulateSalarySums(PayrollSums* s) {
  const double limit = ExemptLimit();
  const std::string paid = DateOf(S("DWY"));
  // 1. Contributions, costs and the exempt part of the row; with an exempt
  // part the contributions are those of the rest of the pay.
  double social = Sd("KEU") + Sd("KRU") + Sd("KCU");
  const double costs = Sd("KUZ");
  // PZW wins when it is positive, otherwise the exempt part is 30 % of MOB and VDI together. MOB
  // 1000 and VDI 200 give 360.
  const double exempt = Sd("PZW") > 0 ? Sd("PZW") : r2(0.3 * (Sd("MOB") + Sd("VDI")));
  if (exempt > 0) {
    // The row's own contributions are replaced by those of a reduced base, capped by PER. BRP 6000
    // with 1000 exempt leaves 5000, and a PER of 4500 lowers it to 4500. An exempt part above BRP
    // gives a base of zero, not a negative one.
    double base = Positive(Sd("BRP") - exempt);
    if (Sd("PER") < base) base = Sd("PER");
    social = SocialOfBase(base);
  }
  // 2. What the employer's PPK adds to the revenue counted against the limit.
  DbfField* re1 = S("RE1");
  // RE1 is read as fixed-width text: characters 11 and 12 hold a month, the nine from 13 on an
  // amount. The length checks below must stay, since substr throws when its start lies beyond the
  // end of the text.
  const std::string text = re1 ? std::string(f4ptr(re1), f4len(re1)) : std::string();
  const int month = static_cast<int>(f4long(S("MIE")));
  int extraMonth = text.size() >= 12 ? std::atoi(text.substr(10, 2).c_str()) : 0;
  // A text that is too short or blank in the month's place yields 0 and counts as the row's own
  // month, so RE2 is then added to `extra`.
  if (extraMonth == 0) extraMonth = month;
  const int dismissed = date4month(DateOf(E("DAZ")).c_str());
  // True, for example, for a row of month 6 with DAZ in June and month 5 in RE1. A row of month 12
  // does not qualify.
  const bool leavingMonth = month == dismissed && month != extraMonth && month < 12;
  double extra = text.size() >= 13 ? std::atof(text.substr(12, 9).c_str()) : 0.0;
  if (month == extraMonth) extra += Sd("RE2");
  // This condition requires month != extraMonth, so it excludes the one above and RE2 enters
  // `extra` at most once.
  if (leavingMonth) extra += Sd("RE2");
  // 3.
  double tax = Sd("POD"), advance = Sd("ODZ");
  const double maternity = Sd("ZZW"), income = Sd("DOP");
  // Added before the first return, so a row that is wholly other-source income still counts its
  // health contribution.
  s->health += Sd("KZU");
  // 4. The other-source part of the benefits, with its share of the advance.
  const double other = Positive(Sd("ODB") - maternity);
  if (other > 0) {
    s->e15SalaryRevenue += other;
    // With an income of 2000 and an other-source part of 500 the share is 0.25: of an advance of
    // 200, 50 goes to E.15 and 150 stays with the row. An income that is not above the other part,
    // or not positive, sends the whole advance to E.15.
    const double share = income > 0 && other < income ? other / income : 1;
    s->e15Advance += share * advance;
    advance -= share * advance;
    // From here on only the sign of `tax` is used. When the other-source part takes up the whole
    // income the tax becomes 0 and the row goes on as an untaxed one.
    tax = income > 0 ? tax * (1 - other / income) : 0;
  }
  // 5., 6.
  const double revenue = Sd("BRP") - other;
  // Nothing is left for the employment rows. Leaving here also keeps zero out of the divisions by
  // `revenue` below, and pit0Flag keeps the value of an earlier row.
  if (revenue <= 0) return 0;
  // The flag and the two tests after it go by the date of payment DWY, not by the month the pay is
  // for, so two rows of one month can fall under different rules.
  s->pit0Flag = HasZeroPitRelief(paid.c_str());
  const bool young = YouthReliefAppliesOnDate(paid.c_str()) != 0;
  const bool retired = RetirementAgeReached(paid.c_str());
  const bool relief = young || s->pit0Flag != 0;
  // 7. A taxed row.
  double c = costs, matAdvance = 0;
  if (tax > 0) {
    const double taxable = revenue - maternity;
    // Costs are cut to the revenue left after the maternity allowance: costs of 250 against 200 of
    // taxable pay become 200.
    c = std::min(costs, taxable);
    // The allowance takes its proportional part of the advance. With a revenue of 4000, maternity
    // of 1000 and an advance of 300 it gets 75, and the row goes on with 225. The rounded share is
    // subtracted, so the two parts still add up to the advance.
    matAdvance = r2(advance * maternity / revenue);
    advance -= matAdvance;
    if (!relief && !retired) {
      if (maternity > 0) {
        s->maternity += maternity;
        s->maternityAdvance += matAdvance;
      }
      if (taxable > 0) {
        // The test uses the whole revenue, maternity included, and the narrow tolerance; the
        // amount added to E.1 is the taxable part.
        if (HalfCosts(revenue, social, c, 0.05)) {
          s->e1Revenue50 += taxable;
          s->e1Costs50 += c;
        } else {
          // The revenue is rebuilt from the income upwards when there is one: DOP 3000,
          // contributions 500, costs 250 and the rest zero give 3750. Without an income the
          // taxable part is taken as it stands.
          double v = income > 0 ? income + social + c + Sd("UKS") - other - maternity : taxable;
          if (leavingMonth) v += Sd("RE2");
          s->e1Revenue += v;
          s->e1Costs += c;
        }
        s->e1Social += social;
        s->e1Advance += advance;
      }
      // A row without relief ends here and leaves the exempt sums alone, so it uses up nothing of
      // the yearly limit.
      return 0;
    }
    if (!relief && retired) {
      if (maternity > 0) {
        s->maternityRetired += maternity;
        s->maternityRetiredAdvance += matAdvance;
      }
      if (taxable > 0) {
        // Past the retirement age the test starts from the taxable part without maternity and
        // allows a difference of 1.00.
        if (HalfCosts(taxable, social, c, 1.00)) {
          // The exempt part is taken off the revenue, in step with the contributions, which were
          // worked out on a base without it.
          s->e3Revenue50 += taxable - exempt;
          s->e3Costs50 += c;
        } else {
          s->e3Revenue += taxable - exempt;
          s->e3Costs += c;
        }
        s->e3Social += social;
        s->e3Advance += advance;
      }
      return 0;
    }
  }
  // Both taxed and untaxed rows with a relief arrive here. In a taxed one `advance` is already
  // without the maternity share.
  if (relief) {
    // 8. The split at the yearly limit.
    const double total = s->youthExemptSalary + s->pit0ExemptSalary + s->youthExemptContracts +
                         s->pit0ExemptContracts + s->maternityYouthExempt + s->maternityPit0Exempt + revenue + extra;
    Split p;
    // The part above the limit is taxed. With a limit of 1000, 900 exempt so far and a revenue of
    // 300 without `extra`, the total is 1200: 200 is over and 100 under. Contributions of 30 are
    // divided in proportion, so 20 falls on the taxed part. The advance goes with the taxed part
    // whole.
    if (total > limit) {
      p.over = total - limit;
      p.under = revenue + extra - p.over;
      p.socialOver = r2(p.over / revenue * social);
      p.costsOver = std::min(c, p.over);
      p.advOver = advance;
    } else if (tax > 0) {
      // A row that bore tax although the limit is not reached counts as taxed in full: nothing of
      // it goes to `under`.
      p.over = revenue + extra;
      p.socialOver = social;
      p.costsOver = c;
      p.advOver = advance;
    } else {
      // Untaxed and within the limit: the whole row is exempt. socialOver stays 0, so all its
      // contributions later go to the exempt sums.
      p.under = revenue + extra;
    }
    // Maternity fills the exempt part first. An allowance of 400 with 300 still under the limit
    // gives 300 exempt and 100 taxed.
    const double matUnder = std::min(maternity, p.under), matOver = maternity - matUnder;
    // The net parts are without maternity, which has its own sums, and without the exempt part.
    // With 1000 under, 300 of it maternity and 100 exempt, underNet is 600.
    const double underNet = Positive(p.under - matUnder - exempt), overNet = Positive(p.over - matOver - exempt);
    const bool taxed = tax > 0;
    // 9. The relief rows: past the retirement age, of the young, else PIT-0.
    if (retired) {
      if (maternity > 0) {
        s->maternityPit0Exempt += matUnder;
        s->maternityRetired += matOver;
        if (taxed) s->maternityRetiredAdvance += matAdvance;
      }
      // An untaxed row is added in any case, a taxed one when its part over the limit exceeds the
      // maternity in it.
      if (!taxed || p.over - matOver > 0) {
        s->pit0ExemptSalary += taxed ? p.under : underNet;
        if (HalfCosts(revenue, social, c, 1.00)) {
          // `extra` went into p.over for the count against the limit. For a taxed row under the 50
          // % costs it is taken out again, while the ordinary revenue below keeps it.
          s->e3Revenue50 += taxed ? p.over - extra : overNet;
          s->e3Costs50 += p.costsOver;
        } else {
          s->e3Revenue += taxed ? p.over : overNet;
          s->e3Costs += p.costsOver;
        }
        s->e3Social += p.socialOver;
        s->e3Advance += p.advOver;
        // The exempt contributions are the remainder, not a second rounded share, so the taxed and
        // exempt parts add up to the row's contributions.
        s->pit0ExemptSocialSalary += social - p.socialOver;
      }
    }
    if (young) {
      if (maternity > 0) {
        s->maternityYouthExempt += matUnder;
        s->maternityYouth += matOver;
        if (taxed) s->maternityYouthAdvance += matAdvance;
      }
      if (HalfCosts(revenue, social, c, 1.00)) {
        s->e2Revenue50 += taxed ? overNet - extra : overNet;
        s->e2Costs50 += p.costsOver;
      } else {
        s->e2Revenue += overNet;
        s->e2Costs += p.costsOver;
      }
      s->e2Social += p.socialOver;
      s->e2Advance += p.advOver;
      // This sum and the youth maternity sum feed the limit total of the next row, so what is
      // added here shortens what later rows can have exempt.
      s->youthExemptSalary += underNet;
      s->youthExemptSocialSalary += social - p.socialOver;
    }
    // Reached by PIT-0 rows when neither the relief for the young nor the retirement age applies.
    // Their taxed part goes to E.1 with the narrow tolerance of that row.
    if (!young && !retired) {
      if (!taxed && maternity > 0) {
        s->maternityPit0Exempt += matUnder;
        s->maternity += matOver;
      }
      if (HalfCosts(revenue, social, c, 0.05)) {
        s->e1Revenue50 += taxed ? p.over - extra : overNet;
        s->e1Costs50 += p.costsOver;
      } else {
        s->e1Revenue += taxed ? p.over : overNet;
        s->e1Costs += p.costsOver;
      }
      s->e1Social += p.socialOver;
      s->e1Advance += p.advOver;
      s->pit0ExemptSalary += taxed ? p.under : underNet;
      s->pit0ExemptSocialSalary += social - p.socialOver;
    }
    return 0;
  }
  // 10. A row without tax and without relief.
  c = std::min(revenue, costs);
  if (retired) {
    if (HalfCosts(revenue, social, c, 1.00)) {
      s->e3Revenue50 += revenue;
      s->e3Costs50 += c;
    } else {
      s->e3Revenue += revenue;
      s->e3Costs += c;
    }
    s->e3Social += social;
    return 0;
  }
  if (HalfCosts(revenue, social, c, 0.05)) {
    s->e1Revenue50 += revenue;
    s->e1Costs50 += c;
  } else {
    // As for a taxed row, the revenue is rebuilt from income, contributions and costs when there
    // is an income; here UKS and RE2 stay out of it.
    s->e1Revenue += income > 0 ? income + social + c - other : revenue;
    s->e1Costs += c;
  }
  s->e1Advance += advance;
  s->e1Social += social;
  return 0;
}

// Adds one contract, chosen by its title TYT. The reliefs and the yearly limit matter for title 5
// with TYP 1; the other titles go straight to their row.
int AccumulateContractSums(PayrollSums* s) {
  const double limit = ExemptLimit();
  const std::string dated = DateOf(C("DAR"));
  int title = static_cast<int>(f4long(C("TYT")));
  const long type = f4long(C("TYP"));
  double social = Cd("KEU") + Cd("KRU") + Cd("KCU");
  // The advance is rounded to whole zlotys before it is summed, so 123.60 counts as 124. Revenue
  // is BRU and SEP together.
  const double gross = Cd("BRU") + Cd("SEP"), costs = Cd("UZW"), advance = ROUND(Cd("NPO"), 0);
  const double tax = Cd("POD"), income = Cd("DOP"), exemptPart = Cd("IPI");
  // International transport: a contract of mandate whose contributions
  // fall on the gross less its exempt part, up to the assessment base.
  if (title == 9) {
    // With a gross of 5000, 1500 exempt and a PER of 3000, the base is 3000 and not 3500. The
    // title must become 5 before the switch, which has no case for 9.
    double base = Positive(gross - exemptPart);
    if (Cd("PER") < base) base = Cd("PER");
    social = SocialOfBase(base);
    title = 5;
  }
  s->health += Cd("KZU");
  s->pit0Flag = HasZeroPitRelief(dated.c_str());
  const bool young = YouthReliefAppliesOnDate(dated.c_str()) != 0;
  const bool retired = RetirementAgeReached(dated.c_str());
  const bool relief = young || s->pit0Flag != 0;
  // The four sums of a contract row: revenue, costs, advances, contributions.
  struct Row {
    // The members are references into the sums record, so adding to a Row changes the sums
    // themselves. That lets one `add` serve E.5 to E.8.
    double &revenue, &costs, &advance, &social;
  };
  Row e5{s->e5Revenue, s->e5Costs, s->e5Advance, s->e5Social};
  Row e6{s->e6Revenue, s->e6Costs, s->e6Advance, s->e6Social};
  Row e7{s->e7Revenue, s->e7Costs, s->e7Advance, s->e7Social};
  Row e8{s->e8Revenue, s->e8Costs, s->e8Advance, s->e8Social};
  auto add = [](Row& row, double revenue, double c, double adv, double soc) {
    row.revenue += revenue;
    row.costs += c;
    row.advance += adv;
    row.social += soc;
  };
  switch (title) {
    case 1: case 2: case 3: case 4: case 8:
      add(e5, gross, costs, advance, social);
      break;
    case 5: {
      if (type != 1) {
        add(e5, gross, costs, advance, social);
        break;
      }
      // An untaxed contract is not split at the limit: with a relief its whole gross is exempt,
      // without one it goes to E.6 whole.
      if (tax <= 0) {
        if (!relief) {
          add(e6, gross, costs, advance, social);
          break;
        }
        if (young) {
          s->youthExemptContracts += gross;
          s->youthExemptSocialContracts += social;
        }
        if (s->pit0Flag) {
          s->pit0ExemptContracts += gross;
          s->pit0ExemptSocialContracts += social;
        }
        break;
      }
      if (!relief) {
        // Without a relief the retirement age alone chooses between E.8 and E.6. An exempt part
        // larger than the gross gives a revenue of zero.
        add(retired ? e8 : e6, Positive(gross - exemptPart), costs, advance, social);
        break;
      }
      Split p;
      // When costs and contributions cover the whole income, the gross is exempt without a look at
      // the limit. The split's other amounts stay zero, so all contributions go to the exempt
      // side.
      if (costs + social >= income) {
        p.under = gross;
      } else {
        const double total =
            s->youthExemptSalary + s->pit0ExemptSalary + s->youthExemptContracts + s->pit0ExemptContracts + gross;
        if (total <= limit) {
          // The list follows the member order of Split: all of the contract is over, nothing
          // under. A taxed contract within the limit is thus taxed in full, as a taxed salary row
          // is.
          p = {gross, 0, social, costs, advance};
        } else {
          // With a limit of 1000, 800 exempt so far and a gross of 500, 300 is over and 200 under;
          // contributions of 50 leave 30 on the taxed part.
          p.over = total - limit;
          p.under = gross - p.over;
          p.socialOver = r2(p.over / gross * social);
          p.costsOver = std::min(costs, p.over);
          p.advOver = advance;
        }
      }
      // The relief for the young is asked first, so a contract that is under it goes to E.7
      // whatever the retirement test says.
      add(young ? e7 : retired ? e8 : e6, Positive(p.over - exemptPart), p.costsOver, p.advOver, p.socialOver);
      if (young) {
        s->youthExemptContracts += p.under;
        s->youthExemptSocialContracts += social - p.socialOver;
      } else {
        s->pit0ExemptContracts += p.under;
        s->pit0ExemptSocialContracts += social - p.socialOver;
      }
      break;
    }
    case 6:
      // UZP tells the kind of costs here, not the comparison of amounts used for salaries. The
      // branch without 50 % adds no costs, as the sums record has no field for them.
      if (Cd("UZP") == 50) {
        s->e9Revenue50 += gross;
        s->e9Costs50 += costs;
      } else {
        s->e9Revenue += gross;
      }
      s->e9Advance += advance;
      s->e9Social += social;
      break;
    case 7:
      s->e15ContractRevenue += gross;
      s->e15Costs += costs;
      s->e15Advance += advance;
      s->e15Social += social;
      break;
    // Any other title adds no revenue, though its health contribution and the flag were already
    // taken above.
    default:
      break;
  }
  return 0;
}

namespace {
// `add` with the employee of the row `rows` current.
int ForTheRowsEmployee(TableBinding* rows, PayrollSums* sums, int (*add)(PayrollSums*)) {
  DbfTable* persons = EmployeesBinding.table;
  // The position is noted before GoToPerson moves the card table. With the table closed, 0 is
  // noted, nothing is moved and the row is still added.
  const int32_t keep = persons ? d4recno(persons) : 0;
  const long person = f4long(BoundField(rows, "KOD"));
  if (persons) GoToPerson(person);
  add(sums);
  // The position is restored when it was a real record. A table that stood before its first or
  // past its last record stays on the person found.
  if (persons && keep >= 1 && keep <= d4reccount(persons)) d4go(persons, keep);
  return 0;
}
}  // namespace

int AccumulateSalarySumsOfRow(PayrollSums* sums) {
  return ForTheRowsEmployee(&SalariesBinding, sums, AccumulateSalarySums);
}
int AccumulateContractSumsOfRow(PayrollSums* sums) {
  return ForTheRowsEmployee(&ContractsBinding, sums, AccumulateContractSums);
}

void DeriveCostsCode(double amount) {
  DbfField* code = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, "K02") : nullptr;
  // Once a row has set a code other than 5, later rows leave it alone, so the first row that
  // matches decides.
  if (!code || f4long(code) != kCostsNone || amount <= 0) return;
  const int year = WorkingYear();
  const double basic = Param(kParamCosts), increased = Param(kParamIncreased);
  long derived = kCostsNone;
  for (int kind = 1; kind <= 4; ++kind) {
    const double c = CostsOfKind(kind, year, basic, increased);
    // All four kinds are tried, so of two kinds with equal costs the later one wins. The
    // half-grosz tolerance takes 250.004 for 250.00 but not 250.01. Kinds without costs are passed
    // over.
    if (c > 0 && std::abs(amount - c) < 0.005) derived = kind;
  }
  f4assign_long(code, derived);
}

int AccumulateEmployeeSalaries(PayrollSums* sums) {
  return WalkEmployeeRows(&SalariesBinding, SeekSalaryByEmployee, [sums] {
    if (InWorkingYear(DateOf(S("DWY")))) AccumulateSalarySums(sums);
    // This looks at the running sum and stands outside the year test. Rows met before E.1 first
    // gets ordinary revenue set no code, and revenue under the 50 % costs does not count for it.
    if (sums->e1Revenue > 0) DeriveCostsCode(Sd("KUZ"));
  });
}

int AccumulateEmployeeContracts(PayrollSums* sums) {
  return WalkEmployeeRows(&ContractsBinding, SeekContractByEmployee, [sums] {
    // The walk covers the person's contracts of every year, so the year is tested row by row. A
    // flat-rate contract is dropped before it can touch the sums or the limit.
    if (InWorkingYear(DateOf(C("DAR"))) && !IsFlatRateContract()) AccumulateContractSums(sums);
  });
}

int FillPit11FromPayroll(PayrollSums* s) {
  ClearPayrollSums(s);
  DbfField* k02 = BoundField(&AnnualReturnsBinding, "K02");
  // Kept because the salary walk may change K02 in the buffer through DeriveCostsCode; after a
  // failure the old code is put back.
  const long code = k02 ? f4long(k02) : kCostsNone;
  // Contracts come first and so use the exempt limit before any salary row. Swapping the two calls
  // would move the split to other rows and change the boxes.
  int rc = ReadUnderTableLock(ContractsBinding.table, [s] { return AccumulateEmployeeContracts(s); });
  if (rc == 0) rc = ReadUnderTableLock(SalariesBinding.table, [s] { return AccumulateEmployeeSalaries(s); });
  if (rc != 0) {
    if (k02) f4assign_long(k02, code);
    return rc;
  }
  const struct {
    const char* box;
    double value;
  } row[] = {
      {"O01", s->e1Revenue}, {"O02", s->e1Costs}, {"N02", s->e1Advance}, {"O05", s->e1Revenue50},
      {"O06", s->e1Costs50}, {"O07", s->e1Social}, {"O09", s->e2Revenue}, {"O10", s->e2Costs},
      {"N03", s->e2Advance}, {"O13", s->e2Revenue50}, {"O14", s->e2Costs50}, {"O15", s->e2Social},
      {"O17", s->e3Revenue}, {"O18", s->e3Costs}, {"N04", s->e3Advance}, {"O21", s->e3Revenue50},
      {"O22", s->e3Costs50}, {"O23", s->e3Social}, {"O29", s->e5Revenue}, {"O30", s->e5Costs},
      {"N06", s->e5Advance}, {"O32", s->e5Social}, {"O34", s->e6Revenue}, {"O35", s->e6Costs},
      {"N07", s->e6Advance}, {"O37", s->e6Social}, {"O39", s->e7Revenue}, {"O40", s->e7Costs},
      {"N08", s->e7Advance}, {"O42", s->e7Social}, {"O44", s->e8Revenue}, {"O45", s->e8Costs},
      {"N09", s->e8Advance}, {"O47", s->e8Social}, {"O49", s->e9Revenue}, {"N10", s->e9Advance},
      {"O51", s->e9Revenue50}, {"O52", s->e9Costs50}, {"O53", s->e9Social}, {"O61", s->maternity},
      {"N13", s->maternityAdvance}, {"N14", s->maternityYouthAdvance}, {"N15", s->maternityRetiredAdvance},
      {"N16", s->e15Advance},
      {"O69", s->youthExemptSocialSalary + s->pit0ExemptSocialSalary + s->youthExemptSocialContracts +
                  s->pit0ExemptSocialContracts},
  };
  // These boxes belong to the main record. O69 joins the exempt contributions of salaries and
  // contracts under both reliefs.
  for (const auto& r : row) SetPit11Box(r.box, r.value);
  const struct {
    const char* box;
    double value;
  } amounts[] = {
      {"O17", s->maternityYouth}, {"O18", s->maternityRetired}, {"O19", s->e15SalaryRevenue + s->e15ContractRevenue},
      {"O20", s->e15Costs}, {"O23", s->e15Social}, {"O08", s->youthExemptSalary},
      {"O09", s->youthExemptContracts}, {"O25", s->maternityYouthExempt}, {"O12", s->pit0ExemptSalary},
      {"O13", s->pit0ExemptContracts}, {"O26", s->maternityPit0Exempt}, {"O14", s->health},
  };
  // The second list goes to the amounts record, where the same box names mean other things: O17 is
  // the E.3 revenue above but the maternity allowance of the young here. The lists must not be
  // merged.
  for (const auto& a : amounts) SetPit11Amount(a.box, a.value);
  // The totals are recomputed after both lists have been copied, so that they rest on the new
  // boxes.
  RecomputePit11Totals();
  // Without any E.1 revenue, ordinary or under the 50 % costs, a costs code has nothing to refer
  // to and returns to 5.
  if (s->e1Revenue == 0 && s->e1Revenue50 == 0 && k02) f4assign_long(k02, kCostsNone);
  return 0;
}
