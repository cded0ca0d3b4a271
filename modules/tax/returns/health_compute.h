// The annual settlement of a partner's health contribution: the year
// before the working year (the settled year) is settled in the April ZUS
// report of the working year.  The working data live in the partner row
// (ZFO to MZDR); this unit reads them into one record, computes the three
// columns (tax scale, linear tax, lump sum) and gathers the settled year's
// income, revenue and contributions from its tables.
#pragma once

// The working data of one settlement, as the partner row keeps them.
struct HealthColumns {
  int fop = 0, org = 0, ilr = 0;      // forms of taxation: settled year, first taken over, working year
  int zfo = 0, zfp = 0;               // changes of the form in the settled and in the working year
  int imp = 0, imk = 0, mzdr = 0;     // months of health insurance
  char forp = 'N', forl = 'N', forr = 'N';
  // tax scale
  double przp = 0, npop = 0, rpwp = 0, rskp = 0, sskp = 0, zapp = 0, zwrp = 0;
  // linear tax
  double przl = 0, rpwl = 0, rskl = 0, sskl = 0, zapl = 0, zwrl = 0;
  // lump sum
  double kosr = 0, przr = 0, rpwr = 0, rskr = 0, sskr = 0, zapr = 0, zwrr = 0;
};

// The netted totals of the three columns.
struct HealthTotals {
  double toPay = 0, toRefund = 0;
};

// The factor of the lump-sum health base by the year's revenue, from the
// tax-year table (2022 to 2026: 0.6 up to 60000, 1.0 up to 300000, 1.8
// above; a limit belongs to the lower factor); a year before 2022 takes
// 2022's.
double LumpSumHealthFactor(int year, double revenue);
// The monthly lump-sum health base of the settled year for that revenue:
// the year's average-wage base times the factor, to 2 decimals.
double LumpSumHealthMonthBase(int settledYear, double revenue);

// The columns from the inputs of the record (the working year decides the
// months: IMP + IMK up to 2023, MZDR from 2024; the settled year's figures
// come from the year table).
void ComputeHealthColumns(HealthColumns* c, int workingYear);
// The short computation of a settlement whose settled-year form is not
// recorded: the column flags, and to pay / to refund of the working year's
// column.
void ComputeSimpleHealthColumns(HealthColumns* c);
HealthTotals HealthSettlementTotals(const HealthColumns& c);
// The column flags: a column is in use when its base, contribution or sum
// is above 0.
void SetHealthColumnFlags(HealthColumns* c);

// The record from the current partner row, and back into its buffer (not
// written).
HealthColumns ReadHealthColumns();
void StoreHealthColumns(const HealthColumns& c);

// The health contribution NSP of the last January record of the partner
// in the working year's ZUS table (0 when none or the table does not
// open).
double JanuaryHealthContribution(long partnerCode);
// Adds the January contribution to the sum of the working year's column:
// the scale sum for ILR 1, the linear sum for ILR 2 (the scale sum when
// ORG is 2 and ZFO 4).  The contribution added (0 when none).
double AddJanuaryHealthContribution(long partnerCode, HealthColumns* c);
// The sums SSKP, SSKL, SSKR and the incomes PRZP, NPOP, PRZL, PRZR of the
// settled year (REC names the person in its tables; a table that does not
// open counts 0).
void CollectHealthSettlementData(long partnerCode, long previousCode, char previousQuarterly, HealthColumns* c,
                                 int workingYear);

// The settled year's incomes of one person, for CollectHealthSettlementData.
struct PreviousYearIncome {
  double income = 0, tax = 0, share = 0;
  bool opened = false;
};
PreviousYearIncome PreviousYearPitIncome(long previousCode, char quarterly, bool fromJulyOnly, int workingYear);
PreviousYearIncome PreviousYearPitLIncome(long previousCode, char quarterly, int workingYear);
double PreviousYearRyczaltRevenue(long previousCode, char quarterly, bool firstHalfOnly, int workingYear);
