/*
 * Settles a partner's yearly health contribution in three parallel columns: tax scale, linear tax
 * and lump sum. CollectHealthSettlementData gathers the contributions paid and the incomes of the
 * settled year, which is the one before the working year, and ComputeHealthColumns turns them into
 * a base, a contribution due and a shortfall or an excess. ReadHealthColumns and
 * StoreHealthColumns move the columns between the partner's record and the struct, so the
 * computing works on the struct and not on the record. The codes zfo, fop and ilr decide which
 * column an amount lands in; collecting has to come before computing.
 */
#include "modules/tax/returns/health_compute.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/decl/decl_tables.h"
#include "common/decl/payroll_params.h"
#include "common/decl/tax_year.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "platform/dbf_io.h"

namespace {

// The health contribution: 9 % of the base; the linear form 4.9 % of the
// income, never less than 9 % of the minimum base.
constexpr double kHealthRate = 0.09, kLinearHealthRate = 0.049;
// The first year of the lump-sum health bands; a year before it takes them.
constexpr int kFirstLumpSumHealthYear = 2022;
// From this working year the months of insurance are MZDR (before it IMP
// and IMK, the halves of the year).
constexpr int kFirstWholeYearMonths = 2024;
// The working year in which a remanent increase does not raise the income.
constexpr int kYearWithoutRemanentIncrease = 2023;

double R(double x) { return ROUND(x, 2); }
// Used in pairs, Z(a - b) and Z(b - a), to split a balance into a shortfall and an excess of which
// at most one is above zero.
double Z(double x) { return x > 0 ? x : 0; }

double Value(const char* name) { return PartnerAmount(name); }
int Int(const char* name) { return static_cast<int>(PartnerNumber(name)); }
// A blank flag counts as 'N'.
char Flag(const char* name) {
  const char c = PartnerFlag(name);
  return c == ' ' ? 'N' : c;
}
void Put(const char* name, double value) {
  // A field the table lacks is passed over silently; the same holds for PutInt and PutFlag.
  if (DbfField* f = PartnerField(name)) f4assign_double(f, value);
}
void PutInt(const char* name, int value) {
  if (DbfField* f = PartnerField(name)) f4assign_long(f, value);
}
void PutFlag(const char* name, char value) {
  if (DbfField* f = PartnerField(name)) f4assign_char(f, value);
}

// The health contribution of the last record of (month, code) in the open
// ZUS table (its second tag: month, code, number); true when one exists.
bool LastMonthContribution(DbfTable* zus, DbfTag* tag, int month, long code, double* nsp) {
  if (!zus || !tag) return false;
  d4tag_select(zus, tag);
  char key[16];
  // The key is padded to fixed widths to match the tag: month 3 and code 12 give " 3   12".
  std::snprintf(key, sizeof key, "%2d%5ld", month, code);
  bool found = false;
  DbfField* kod = BoundField(&OwnerZusContributionsBinding, "KOD");
  DbfField* mie = BoundField(&OwnerZusContributionsBinding, "MIE");
  DbfField* value = BoundField(&OwnerZusContributionsBinding, "NSP");
  if (!kod || !mie || !value) return false;
  // The walk goes through all records of the month and code and overwrites the amount each time,
  // so the last one wins and nothing is added up. When there is none, the caller's value stays as
  // it was.
  for (int rc = d4seek(zus, key); rc == 0; rc = d4skip(zus, 1)) {
    if (d4eof(zus) || f4long(kod) != code || f4int(mie) != month) break;
    *nsp = f4double(value);
    found = true;
  }
  return found;
}

// The stock at the end of the settled year less the stock at its start
// (0 when its remanent table is missing); a rise counts 0 in 2023.
bool RemanentDifference(int workingYear, double* difference) {
  char name[16];
  // Two digits of the settled year: working year 2024 looks for Q5REMA23.DBF. A missing file ends
  // here with false, and the income is then left without a stock correction.
  std::snprintf(name, sizeof name, "Q5REMA%02d.DBF", (workingYear - 1) % 100);
  if (!platform::DbfFileExists(name, nullptr)) return false;
  BorrowedBinding stock(&StockTakingBinding, [] { return OpenPreviousStockTakingTable(); });
  if (!stock.opened()) return false;
  DbfTable* t = stock.table();
  auto remanent = [&](int32_t record) { return d4go(t, record) == 0 ? stock.value("REM") : 0.0; };
  const double start = remanent(1);
  // Record 1 holds the opening stock and record 13 the closing one; a table with fewer than 13
  // records counts the closing stock as 0.
  const double end = d4reccount(t) >= 13 ? remanent(13) : 0.0;
  *difference = end - start;
  // Only a rise is dropped; a fall in stock still lowers the income in that year.
  if (workingYear == kYearWithoutRemanentIncrease && *difference > 0) *difference = 0;
  return true;
}

void AddRemanent(PreviousYearIncome* income, int workingYear) {
  double difference = 0;
  // The partner takes a part of the difference equal to the share: a rise of 10000 at a share of
  // 0.5 adds 5000 to the income.
  if (RemanentDifference(workingYear, &difference)) income->income += R(difference * income->share);
}

}  // namespace

double LumpSumHealthFactor(int year, double revenue) {
  const TaxYearFigures* f = TaxFiguresOfYear(year < kFirstLumpSumHealthYear ? kFirstLumpSumHealthYear : year);
  // Without figures for the year the factor is 0, so the monthly base is 0 as well and the
  // lump-sum column comes out empty.
  if (!f) return 0;
  // The limits are inclusive: a revenue exactly at the first limit still takes the first factor,
  // and one grosz more takes the second.
  if (revenue <= f->lumpSumHealthLimits[0]) return f->lumpSumHealthFactors[0];
  if (revenue <= f->lumpSumHealthLimits[1]) return f->lumpSumHealthFactors[1];
  return f->lumpSumHealthFactors[2];
}

double LumpSumHealthMonthBase(int settledYear, double revenue) {
  // With a yearly figure of 6000 and a factor of 0.6 the month's base is 3600.00.
  return R(LumpSumHealthBaseOfYear(settledYear) * LumpSumHealthFactor(settledYear, revenue));
}

HealthTotals HealthSettlementTotals(const HealthColumns& c) {
  // The columns are netted before the result is split: 300 to pay in one column and 500 overpaid
  // in another give -200, that is 0 to pay and 200 to return.
  const double d = (c.zapp + c.zapl + c.zapr) - (c.zwrp + c.zwrl + c.zwrr);
  return {Z(d), Z(-d)};
}

// A column counts as used when its base, its contribution due or its contribution paid is above
// zero. Payments alone are enough, so a column with nothing due but something to return is still
// marked.
void SetHealthColumnFlags(HealthColumns* c) {
  c->forp = c->rpwp > 0 || c->rskp > 0 || c->sskp > 0 ? 'T' : 'N';
  c->forl = c->rpwl > 0 || c->rskl > 0 || c->sskl > 0 ? 'T' : 'N';
  c->forr = c->rpwr > 0 || c->rskr > 0 || c->sskr > 0 ? 'T' : 'N';
}

void ComputeHealthColumns(HealthColumns* c, int workingYear) {
  const int settled = workingYear - 1;
  const double minimum = HealthMinimumBaseOfYear(settled);
  // Takes the revenue as collected, so przr must be filled before this function runs.
  const double month = LumpSumHealthMonthBase(settled, c->przr);
  const int months = workingYear >= kFirstWholeYearMonths ? c->mzdr : c->imp + c->imk;
  double b = months * minimum;
  double l = months * month;
  // A change of form within the year: the lump sum covers the imp months and the tax scale the imk
  // months. This holds from 2024 on too, where the other cases use mzdr.
  if (c->zfo == 3) {
    b = c->imk * minimum;
    l = c->imp * month;
  }
  // Lump sum to the tax scale: the scale income is the revenue less the
  // costs, before the scale column is computed from it.
  if (c->zfo == 2) c->przp = Z(c->przr - c->kosr);

  // The tax-scale column.
  if (c->zfp == 6 && c->zfo != 2 && c->zfo != 3) {
    c->rpwp = 0;
  } else if (c->fop == 1 || (c->fop == 2 && c->zfo == 4) || c->zfo == 2 || c->zfo == 3) {
    // The base is the income, but not less than the minimum for the months insured. With 12 months
    // at 3000 an income of 20000 gives a base of 36000 and a contribution of 3240; if 3000 was
    // paid, zapp is 240 and zwrp 0.
    c->rpwp = std::max(c->przp, b);
  } else {
    c->rpwp = 0;
  }
  c->rskp = R(c->rpwp * kHealthRate);
  // When the column was cleared above, the contribution due is 0 and the whole amount paid moves
  // to zwrp.
  c->zapp = Z(c->rskp - c->sskp);
  c->zwrp = Z(c->sskp - c->rskp);

  // The linear column.
  if (c->zfp == 7 && c->zfo != 2 && c->zfo != 3) {
    c->rpwl = 0;
    c->rskl = 0;
  } else {
    // Linear tax with zfo 4 is left out here because its income is settled in the tax-scale column
    // above.
    c->rpwl = c->fop == 2 && c->zfo != 4 ? std::max(c->przl, b) : 0;
    // The floor is 9 % of the minimum base, not 4.9 %. With b at 36000 the floor is 3240: an
    // income of 50000 gives 2450 and is raised to 3240, while 100000 gives 4900 and stays.
    c->rskl = c->rpwl > 0 ? std::max(R(c->rpwl * kLinearHealthRate), b * kHealthRate) : 0;
  }
  c->zapl = Z(c->rskl - c->sskl);
  c->zwrl = Z(c->sskl - c->rskl);

  // The lump-sum column.
  if (c->zfo == 2)
    c->rpwr = 0;
  else if (c->zfo == 3)
    c->rpwr = l;
  else
    c->rpwr = c->fop == 3 ? l : 0;
  // No comparison with a minimum here: the base depends on the months and the revenue band alone,
  // not on the exact revenue.
  c->rskr = c->rpwr > 0 ? R(c->rpwr * kHealthRate) : 0;
  c->zapr = Z(c->rskr - c->sskr);
  c->zwrr = Z(c->sskr - c->rskr);

  // Has to come last, since the flags are derived from the bases and contributions just computed.
  SetHealthColumnFlags(c);
}

// Keeps the bases and the contributions due as they stand and refreshes only the flags and one
// balance: the tax scale for ilr 1, the linear column for ilr 2. Any other ilr leaves the balances
// alone, and the lump-sum balance is not touched at all.
void ComputeSimpleHealthColumns(HealthColumns* c) {
  SetHealthColumnFlags(c);
  if (c->ilr == 1) {
    c->zapp = Z(c->rskp - c->sskp);
    c->zwrp = Z(c->sskp - c->rskp);
  } else if (c->ilr == 2) {
    c->zapl = Z(c->rskl - c->sskl);
    c->zwrl = Z(c->sskl - c->rskl);
  }
}

// Reads the partner's current record whole, so that StoreHealthColumns can put back unchanged
// whatever the computing did not alter.
HealthColumns ReadHealthColumns() {
  HealthColumns c;
  c.fop = Int("FOP");
  c.org = Int("ORG");
  c.ilr = Int("ILR");
  c.zfo = Int("ZFO");
  c.zfp = Int("ZFP");
  c.imp = Int("IMP");
  c.imk = Int("IMK");
  c.mzdr = Int("MZDR");
  c.forp = Flag("FORP");
  c.forl = Flag("FORL");
  c.forr = Flag("FORR");
  c.przp = Value("PRZP");
  c.npop = Value("NPOP");
  c.rpwp = Value("RPWP");
  c.rskp = Value("RSKP");
  c.sskp = Value("SSKP");
  c.zapp = Value("ZAPP");
  c.zwrp = Value("ZWRP");
  c.przl = Value("PRZL");
  c.rpwl = Value("RPWL");
  c.rskl = Value("RSKL");
  c.sskl = Value("SSKL");
  c.zapl = Value("ZAPL");
  c.zwrl = Value("ZWRL");
  c.kosr = Value("KOSR");
  c.przr = Value("PRZR");
  c.rpwr = Value("RPWR");
  c.rskr = Value("RSKR");
  c.sskr = Value("SSKR");
  c.zapr = Value("ZAPR");
  c.zwrr = Value("ZWRR");
  return c;
}

// FOP, ORG and ILR are read but not written back: here they are input only. The fields are
// assigned and nothing more; moving to another record or saving it is not done here.
void StoreHealthColumns(const HealthColumns& c) {
  PutInt("ZFO", c.zfo);
  PutInt("ZFP", c.zfp);
  PutInt("IMP", c.imp);
  PutInt("IMK", c.imk);
  PutInt("MZDR", c.mzdr);
  PutFlag("FORP", c.forp);
  PutFlag("FORL", c.forl);
  PutFlag("FORR", c.forr);
  Put("PRZP", c.przp);
  Put("NPOP", c.npop);
  Put("RPWP", c.rpwp);
  Put("RSKP", c.rskp);
  Put("SSKP", c.sskp);
  Put("ZAPP", c.zapp);
  Put("ZWRP", c.zwrp);
  Put("PRZL", c.przl);
  Put("RPWL", c.rpwl);
  Put("RSKL", c.rskl);
  Put("SSKL", c.sskl);
  Put("ZAPL", c.zapl);
  Put("ZWRL", c.zwrl);
  Put("KOSR", c.kosr);
  Put("PRZR", c.przr);
  Put("RPWR", c.rpwr);
  Put("RSKR", c.rskr);
  Put("SSKR", c.sskr);
  Put("ZAPR", c.zapr);
  Put("ZWRR", c.zwrr);
}

// ---- the settled year's data ---------------------------------------------------------------

double JanuaryHealthContribution(long partnerCode) {
  if (partnerCode < 1) return 0;
  // The table of the working year, not of the settled one: this is the January that follows the
  // settled year. A missing table is not created and gives 0.
  const int year = EnvCurrent()->workingYear;
  BorrowedBinding zus(&OwnerZusContributionsBinding,
                      [year] { return OpenOwnerZusContributionsTable(year, kOpenNoCreate); });
  if (!zus.opened()) return 0;
  double nsp = 0;
  LastMonthContribution(zus.table(), OwnerZusContributionsBinding.tags[1], 1, partnerCode, &nsp);
  return nsp;
}

// The amount goes to the tax-scale column for ilr 1, and also for ilr 2 when org is 2 and zfo is
// 4; otherwise ilr 2 sends it to the linear column. With another ilr no column changes, but the
// amount is still returned.
double AddJanuaryHealthContribution(long partnerCode, HealthColumns* c) {
  const double january = JanuaryHealthContribution(partnerCode);
  if (c->ilr == 1)
    c->sskp += january;
  else if (c->ilr == 2 && c->org == 2 && c->zfo == 4)
    c->sskp += january;
  else if (c->ilr == 2)
    c->sskl += january;
  return january;
}

PreviousYearIncome PreviousYearPitIncome(long previousCode, char quarterly, bool fromJulyOnly, int workingYear) {
  PreviousYearIncome result;
  BorrowedBinding pit(&IncomeTaxAdvancesBinding,
                      [quarterly] { return OpenPreviousIncomeTaxAdvancesTable(kOpenNoCreate, quarterly); });
  if (!pit.opened()) return result;
  // Lets the caller tell a table that could not be opened from a year with no income.
  result.opened = true;
  DbfTable* t = pit.table();
  DbfField* kod = pit.field("KOD");
  if (!kod) return result;
  static const char* const kRevenues[] = {"R71", "R80", "R89", "R98", "A16", "A25", "A34",
                                          "A43", "R112", "R128", "R137", "R144", "A72", "A79"};
  static const char* const kCosts[] = {"R72", "R81", "R90", "R99", "A17", "A26", "A35",
                                       "A44", "R113", "R129", "R138", "R145", "A73", "A80"};
  char key[8];
  // The code is padded to three characters, so 7 becomes "  7", and the search compares just these
  // three. The records of one code follow each other, and the loop stops at the first different
  // code.
  std::snprintf(key, sizeof key, "%3ld", previousCode);
  for (int rc = d4seek_n(t, key, 3); rc == 0; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(kod) != previousCode) break;
    DbfField* zaw = pit.field("ZAW");
    // A suspended month adds neither revenue nor costs.
    const bool suspended = zaw && f4ptr(zaw)[0] == 'Z';
    const int month = static_cast<int>(pit.value("MIE"));
    if (!suspended && (!fromJulyOnly || month >= 7)) {
      double revenue = 0, costs = 0;
      for (const char* f : kRevenues) revenue += pit.value(f);
      for (const char* f : kCosts) costs += pit.value(f);
      result.income += revenue - costs;
    }
    result.income -= pit.value("R34") + pit.value("A63");
    result.tax += pit.value("R53");
    // Each record overwrites the share, so the last one read decides; 40 in R68 gives 0.4.
    result.share = pit.value("R68") / 100;
  }
  // Must follow the loop, because the stock difference is weighted with the share found there.
  AddRemanent(&result, workingYear);
  return result;
}

// Works like PreviousYearPitIncome on the linear tax's table, with its own field names and no
// choice of months; the tax is not collected.
PreviousYearIncome PreviousYearPitLIncome(long previousCode, char quarterly, int workingYear) {
  PreviousYearIncome result;
  BorrowedBinding pit(&LinearTaxAdvancesBinding,
                      [quarterly] { return OpenPreviousLinearTaxAdvancesTable(kOpenNoCreate, quarterly); });
  if (!pit.opened()) return result;
  result.opened = true;
  DbfTable* t = pit.table();
  DbfField* kod = pit.field("KOD");
  if (!kod) return result;
  static const char* const kRevenues[] = {"R50", "R59", "A16", "A25", "A34", "A43", "A52", "A61"};
  static const char* const kCosts[] = {"R51", "R60", "A17", "A26", "A35", "A44", "A53", "A62"};
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", previousCode);
  for (int rc = d4seek_n(t, key, 3); rc == 0; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(kod) != previousCode) break;
    DbfField* zaw = pit.field("ZAW");
    if (!(zaw && f4ptr(zaw)[0] == 'Z')) {
      double revenue = 0, costs = 0;
      for (const char* f : kRevenues) revenue += pit.value(f);
      for (const char* f : kCosts) costs += pit.value(f);
      result.income += revenue - costs;
    }
    result.income -= pit.value("R24") + pit.value("R77");
    result.share = pit.value("R47") / 100;
  }
  AddRemanent(&result, workingYear);
  return result;
}

double PreviousYearRyczaltRevenue(long previousCode, char quarterly, bool firstHalfOnly, int workingYear) {
  BorrowedBinding lump(&RyczaltYearBinding, [quarterly, workingYear] {
    // The year is passed explicitly as the one before the working year; a quarterly flag other
    // than 'T' opens the monthly variant.
    return OpenRyczaltYearTable(workingYear - 1, quarterly == 'T' ? 1 : 0, kOpenNoCreate);
  });
  if (!lump.opened()) return 0;
  DbfTable* t = lump.table();
  DbfField* kod = lump.field("KOD");
  if (!kod) return 0;
  double revenue = 0;
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", previousCode);
  for (int rc = d4seek_n(t, key, 3); rc == 0; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(kod) != previousCode) break;
    // Skips the record but still steps on, since continue runs the d4skip of the loop header.
    if (firstHalfOnly && lump.value("MIE") > 6) continue;
    revenue += lump.value("RSR") + lump.value("BIR") - lump.value("OZU");
  }
  return revenue;
}

void CollectHealthSettlementData(long partnerCode, long previousCode, char previousQuarterly, HealthColumns* c,
                                 int workingYear) {
  double scale = 0, linear = 0, lump = 0;
  // January of the settled year counts only for org 3 with zfo 1 and for zfo 3; the other cases
  // start from February and leave January out.
  const int firstMonth = (c->org == 3 && c->zfo == 1) || c->zfo == 3 ? 1 : 2;
  {
    // A copy with zeroed sums isolates the January amount and the column it belongs to. The
    // caller's own sskp and sskl stay untouched until the new totals replace them below.
    HealthColumns sums = *c;
    sums.sskp = sums.sskl = 0;
    AddJanuaryHealthContribution(partnerCode, &sums);
    scale = sums.sskp;
    linear = sums.sskl;
  }
  if (previousCode > 0) {
    const int settled = workingYear - 1;
    BorrowedBinding zus(&OwnerZusContributionsBinding,
                        [settled] { return OpenOwnerZusContributionsTable(settled, kOpenNoCreate); });
    if (zus.opened()) {
      for (int month = firstMonth; month <= 12; ++month) {
        double nsp = 0;
        if (!LastMonthContribution(zus.table(), OwnerZusContributionsBinding.tags[1], month, previousCode, &nsp))
          continue;
        // The payments follow the form they were settled under: zfo 1 goes by fop, zfo 2 and 4 put
        // everything into the tax scale, and zfo 3 splits the year after June. An unknown zfo adds
        // nothing beyond January.
        switch (c->zfo) {
          case 1:
            if (c->fop == 1) scale += nsp;
            else if (c->fop == 2) linear += nsp;
            else if (c->fop == 3) lump += nsp;
            break;
          case 2: case 4:
            scale += nsp;
            break;
          case 3:
            (month <= 6 ? lump : scale) += nsp;
            break;
          default:
            break;
        }
      }
    }
  }
  // The totals replace the old values and are not added to them, so collecting twice does not
  // double the payments.
  c->sskp = scale;
  c->sskl = linear;
  c->sskr = lump;

  double przp = 0, npop = 0, przl = 0, przr = 0;
  switch (c->zfo) {
    case 1:
      if (c->fop == 1) {
        PreviousYearIncome pit = PreviousYearPitIncome(previousCode, previousQuarterly, false, workingYear);
        przp = pit.income;
        npop = pit.tax;
      } else if (c->fop == 2) {
        przl = PreviousYearPitLIncome(previousCode, previousQuarterly, workingYear).income;
      } else if (c->fop == 3) {
        przr = PreviousYearRyczaltRevenue(previousCode, previousQuarterly, false, workingYear);
      }
      break;
    case 2:
      przr = PreviousYearRyczaltRevenue(previousCode, previousQuarterly, false, workingYear);
      // The revenue stands in for the income for now; ComputeHealthColumns later replaces it with
      // the revenue less kosr.
      przp = przr;
      break;
    case 3: {
      // The same split as for the payments above: lump-sum revenue up to June, tax-scale income
      // from July.
      przr = PreviousYearRyczaltRevenue(previousCode, previousQuarterly, true, workingYear);
      przp = PreviousYearPitIncome(previousCode, previousQuarterly, true, workingYear).income;
      break;
    }
    case 4:
      // The income comes from the linear tax's table but is stored as tax-scale income, the column
      // in which ComputeHealthColumns settles zfo 4.
      przp = PreviousYearPitLIncome(previousCode, previousQuarterly, workingYear).income;
      break;
    default:
      break;
  }
  // A loss is stored as 0. The incomes that the chosen case did not read are set to 0 too, so no
  // old amount stays in another column.
  c->przp = Z(przp);
  c->npop = Z(npop);
  c->przl = Z(przl);
  c->przr = Z(przr);
}
