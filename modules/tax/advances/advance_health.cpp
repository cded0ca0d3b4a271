/*
 * Computes a partner's health contribution for a month from the health income of the month before,
 * and hands it to the ZUS writer together with the question to ask when the stored base differs.
 * The income comes from healthRows in the work record, so those rows must be summed first; for
 * January, row 12 must hold the previous year's December, which the two December builders prepare.
 * The scale and linear entry points share one path and differ through the work record's kind and
 * the failure code.
 */
#include "modules/tax/advances/advance_health.h"

#include <algorithm>

#include "common/decl/payroll_params.h"
#include "common/decl/tax_year.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_compute.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/health_into_zus.h"
#include "platform/keys.h"

namespace {

constexpr int kScaleDecemberFailure = -1, kLinearDecemberFailure = -4;

double R2(double x) { return ROUND(x, 2); }

// The stored base differs from the computed one: the question of a
// correction declaration.
int AskBaseChanged(const ZusHealthEntry* e) {
  const double stored = ZusAmount("PZD");
  // A stored base of 0 raises no question. Both bases are compared in grosze, so 4000.001 against
  // 4000.00 counts as unchanged.
  if (!(stored > 0) || R2(stored) == R2(e->base)) return 0;
  const char* declared = PrintfQStr("na deklaracji m-c %02i nr %02i   %9.2f", e->month,
                                    static_cast<int>(ZusNumber("NUM")), stored);
  const char* computed = PrintfQStr("obliczona                    %9.2f", e->base);
  return MessageWindow(kMwQuestion | kMwYesEsc, "Zmieniła się podstawa wymiaru składki zdrowotnej."_cp, declared,
                       computed, " ", "Czy chcesz dopisać korektę deklaracji ZUS ?"_cp, nullptr) != kKeyEsc
             ? 1
             : 0;
}

int UpdateHealth(AdvanceWorkRecord* w, long partnerCode, int month) {
  const AdvanceHealthFigures h = AdvanceHealthOfMonth(w, month);
  ZusHealthEntry e{};
  e.month = month;
  e.partnerCode = partnerCode;
  e.pot = w->kind->pot;
  e.base = h.base;
  e.contribution = h.contribution;
  e.income = h.income;
  e.askCorrection = AskBaseChanged;
  return WriteHealthIntoZus(&e) < 0 ? -1 : 0;
}

int BuildDecember(AdvanceWorkRecord* w, int months, int stockTaking, int failure) {
  const int rc = SumHealthRows(w, w->partnerCode, months, stockTaking != 0);
  // Set back to false on failure too, so that rows summed in part do not pass as a built December.
  w->decemberBuilt = rc == 0;
  return rc == 0 ? 0 : failure;
}

}  // namespace

AdvanceHealthFigures AdvanceHealthOfMonth(const AdvanceWorkRecord* w, int month) {
  AdvanceHealthFigures h{};
  const int year = EnvCurrent()->workingYear;
  h.sourceMonth = month > 1 ? month - 1 : 12;
  h.income = R2(w->healthRows[h.sourceMonth].monthHealthIncome);
  const double r = PayrollParams.value[kPayHealthRate];
  const double rate = w->kind->linear ? PayrollParams.value[kPayLinearHealthRate] : r;
  h.minimumBase = HealthMinimumBaseOfMonth(year, month);
  h.minimumContribution = R2(r * h.minimumBase / 100);
  h.computed = R2(rate * h.income / 100);
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  // The early return keeps the minimum figures and `computed` set above, but the fixed base is not
  // raised to the minimum.
  if (month == 1 && f && f->januaryHealthBaseShare > 0) {
    h.fixedJanuary = true;
    h.base = R2(f->januaryHealthBaseShare * PayrollParams.value[kPayLumpSumHealthBasis2022]);
    h.contribution = R2(r * h.base / 100);
    return h;
  }
  h.base = std::max(h.minimumBase, h.income);
  h.contribution = std::max(h.minimumContribution, R2(rate * h.base / 100));
  // Keeps base and contribution consistent when the minimum wins. With r = 9, a linear rate of
  // 4.9, a minimum base of 3000 and an income of 4000, the rate gives 196 but the minimum is 270,
  // so the base goes back from 4000 to 3000.
  if (w->kind->linear && h.contribution == h.minimumContribution) h.base = h.minimumBase;
  return h;
}

int UpdatePit5HealthContribution(AdvanceWorkRecord* w, long partnerCode, int month) {
  return UpdateHealth(w, partnerCode, month);
}
int UpdatePit5LHealthContribution(AdvanceWorkRecord* w, long partnerCode, int month) {
  return UpdateHealth(w, partnerCode, month);
}

int BuildPit5DecemberHealthIncome(AdvanceWorkRecord* w, int months, int stockTaking) {
  return BuildDecember(w, months, stockTaking, kScaleDecemberFailure);
}
int BuildPit5LDecemberHealthIncome(AdvanceWorkRecord* w, int months, int stockTaking) {
  return BuildDecember(w, months, stockTaking, kLinearDecemberFailure);
}
