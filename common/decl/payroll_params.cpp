#include "common/decl/payroll_params.h"

#include <cstddef>
#include <vector>

#include "common/tables/option_list.h"
#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "env/program/environment.h"

PayrollParamSet PayrollParams;

namespace {

enum : unsigned { kMsgZusFourth = 20138, kMsgZusFund = 20139, kMsgZusSocial = 20140, kMsgZusHealth = 20141 };

// The year table: one row per year whose figures the law changed.  A year
// after the last row keeps the last row's figures.
const PayrollYearFigures kYears[] = {
    // year, half-year minimum wages, hourly rates, lump-sum health basis,
    // minimum health basis of January and of February-December, then the
    // defaults of a new table (0: the list's own): minimum wage, hourly
    // rate, average wage forecast, annual basis cap, owners' basis,
    // parental basis, owners' health basis, social allowance, costs,
    // reduction, rate, flat rate
    {2008, {1126, 1126}, {0, 0}, 0, {1126, 1126}, 1126, 0, 0, 0, 0, 0, 0, 0, 108.5, 48.9, 19, 19},
    {2009, {1276, 1276}, {0, 0}, 0, {1276, 1276}, 1276, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2010, {1317, 1317}, {0, 0}, 0, {1317, 1317}, 1317, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2011, {1386, 1386}, {0, 0}, 0, {1386, 1386}, 1386, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2012, {1500, 1500}, {0, 0}, 0, {1500, 1500}, 1500, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2013, {1600, 1600}, {0, 0}, 0, {1600, 1600}, 1600, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2014, {1680, 1680}, {0, 0}, 0, {1680, 1680}, 1680, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2015, {1750, 1750}, {0, 0}, 0, {1750, 1750}, 1750, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2016, {1850, 1850}, {0, 0}, 0, {1850, 1850}, 1850, 0, 0, 0, 0, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2017, {2000, 2000}, {13, 13}, 0, {2000, 2000}, 2000, 13, 4263, 127890, 2557.8, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2018, {2100, 2100}, {13.7, 13.7}, 0, {2100, 2100}, 2100, 13.7, 4443, 133290, 2665.8, 0, 0, 0, 111.25, 46.33, 18, 18},
    {2019, {2250, 2250}, {14.7, 14.7}, 0, {2250, 2250}, 2250, 14.7, 4765, 142950, 2859, 0, 0, 0, 111.25, 46.33, 18, 17},
    {2020, {2600, 2600}, {17, 17}, 0, {2600, 2600}, 2600, 17, 5227, 156810, 3136.2, 0, 0, 0, 250, 43.76, 17, 17},
    {2021, {2800, 2800}, {18.3, 18.3}, 0, {2800, 2800}, 2800, 18.3, 5259, 157770, 3155.4, 0, 4242.38, 0, 250, 43.76, 17, 17},
    {2022, {3010, 3010}, {19.7, 19.7}, 6221.04, {3010, 3010}, 3010, 19.7, 5922, 177660, 3553.2, 0, 3010, 0, 250, 425, 17, 17},
    {2023, {3490, 3600}, {22.8, 23.5}, 6965.94, {3010, 3490}, 3490, 22.8, 6935, 208050, 4161, 0, 3490},
    {2024, {4242, 4300}, {27.7, 28.1}, 7767.85, {3490, 4242}, 4242, 27.7, 7824, 234720, 4694.4, 0, 4242},
    {2025, {4666, 4666}, {30.5, 30.5}, 8549.18, {4242, 3499.5}, 4666, 30.5, 8673, 260190, 5203.8, 0, 3499.5, 1229},
    {2026, {4806, 4806}, {31.4, 31.4}, 9228.64, {3499.5, 3604.5}, 4806, 31.4, 9420, 282600, 5652, 5652, 3604.5, 1229},
};
constexpr double kParentalBasisBefore2022 = 3155.4;
// The single parental-leave basis (key 17) of a year whose row gives none.
constexpr double kParentalBasisDefault = 5203.8;
constexpr int kFirstLumpSumHealthYear = 2022;
// The block carries the half-year minimum wages and hourly rates from this
// year on; before it both halves are 0 (the ZUS readers below still give the
// year's own figures).
constexpr int kFirstHalfYearWageYear = 2022;

#define PV(key) (offsetof(PayrollParamSet, value) + (key) * sizeof(double))
#define PI(key) (offsetof(PayrollParamSet, integer) + (key) * sizeof(int32_t))
#define PF(key) (offsetof(PayrollParamSet, flag) + (key))
#define D(key, v) DecimalOpt(key, PV(key), v)
#define I(key, v) IntOpt(key, PI(key), v)
#define F(key, v) FlagOpt(key, PF(key), v)

// Every stored key in the order of reading, with the defaults of the first
// row of the year table (the year's own defaults replace them).
const OptionEntry kPayroll[] = {
    D(1, 250), D(98, 300), D(2, 300), D(3, 12), D(41, 50), D(42, 100), D(43, 100), I(44, 150),
    D(55, 4666), D(99, 30.5), D(58, 3010), D(59, 4666), D(60, 4666), D(7, 20), D(8, 12), D(23, 8673),
    D(10, 200), D(11, 12), D(22, 20), F(68, 'N'), D(47, 9.76), D(48, 9.76), D(49, 1.5), D(50, 6.5),
    D(51, 2.45), D(53, 9), D(73, 7.75), F(67, 'T'), D(54, 260190), D(38, 80), D(39, 100), D(40, 80),
    D(88, 75), D(89, 100), D(90, 100), D(46, 215.84), D(71, 620), I(37, 33), I(74, 14), I(86, 7), D(87, 25),
    I(91, 0), I(92, 0), D(5, 2.45), F(72, 'T'), D(6, 0.1), I(24, 55), I(25, 60), D(12, 1.5), D(75, 1.5),
    D(76, 2), D(56, 0), D(57, 0),
    I(61, 2), I(62, 2),
    TextOpt(63, offsetof(PayrollParamSet, zusBank), sizeof PayrollParamSet::zusBank),
    TextOpt(64, offsetof(PayrollParamSet, zusAccounts[0]), 29, MSGID(kMsgZusSocial)),
    TextOpt(65, offsetof(PayrollParamSet, zusAccounts[1]), 29, MSGID(kMsgZusHealth)),
    TextOpt(66, offsetof(PayrollParamSet, zusAccounts[2]), 29, MSGID(kMsgZusFund)),
    TextOpt(13, offsetof(PayrollParamSet, zusAccounts[3]), 29, MSGID(kMsgZusFourth)),
    D(93, 19.52), D(94, 8), D(95, 2.45), D(96, 9), D(77, 4.9), D(97, 7.75), D(14, 5203.8), D(15, 5203.8),
    D(16, 3499.5), D(78, 7767.85), D(79, 6221.04),
};
#undef D
#undef I
#undef F

int WorkingYear() { return MainOptions.workingYear; }

// The basis of the lump-sum health contribution published for the year
// itself; 0 when the table has none for it.
double LumpSumHealthBasisOf(int year) {
  for (const PayrollYearFigures& f : kYears)
    if (f.year == year) return f.lumpSumHealthBasis;
  return 0;
}
// The basis of the year or, when it is not known, of the last year before
// it that has one (0 before the first).
double LastKnownLumpSumHealthBasis(int year) {
  double known = 0;
  for (const PayrollYearFigures& f : kYears)
    if (f.year <= year && f.lumpSumHealthBasis > 0) known = f.lumpSumHealthBasis;
  return known;
}

// A default of the year's row: the row's value when it has one.
void RowDefault(double* number, double value) {
  if (value > 0) *number = value;
}

// The list with the defaults of the year.
std::vector<OptionEntry> ListOfYear(int year) {
  std::vector<OptionEntry> list(std::begin(kPayroll), std::end(kPayroll));
  static const PayrollYearFigures kNone{};
  const PayrollYearFigures* found = PayrollFiguresOfYear(year);
  const PayrollYearFigures* f = found ? found : &kNone;
  for (OptionEntry& o : list) {
    switch (o.key) {
      case 55: case 59: case 60: RowDefault(&o.number, f->minimumWage); break;
      case 99: RowDefault(&o.number, f->minimumHourlyRate); break;
      case 23: RowDefault(&o.number, f->averageWageForecast); break;
      case 54: RowDefault(&o.number, f->annualBasisCap); break;
      case 14: case 15: RowDefault(&o.number, f->ownersBasis); break;
      case 16: RowDefault(&o.number, f->ownersHealthBasis); break;
      case 71: RowDefault(&o.number, f->socialAllowance); break;
      case 1: RowDefault(&o.number, f->basicCosts); break;
      case 2: RowDefault(&o.number, f->monthlyReduction); break;
      case 3: case 8: RowDefault(&o.number, f->taxRate); break;
      case 11: RowDefault(&o.number, f->flatRate); break;
      case 78: {
        double known = LastKnownLumpSumHealthBasis(year);
        if (known > 0) o.number = known;
        break;
      }
      default: break;
    }
  }
  return list;
}

// The parental-leave keys: 17 to 21 before 2022, only 17 from 2022.
int ParentalKeys(int year) { return year >= 2022 ? 1 : 5; }
double ParentalDefault(int year) {
  if (year < 2022) return kParentalBasisBefore2022;
  const PayrollYearFigures* f = PayrollFiguresOfYear(year);
  return f && f->parentalBasis > 0 ? f->parentalBasis : kParentalBasisDefault;
}

}  // namespace

const PayrollYearFigures* PayrollFiguresOfYear(int year) {
  const PayrollYearFigures* found = nullptr;
  for (const PayrollYearFigures& f : kYears)
    if (f.year <= year) found = &f;
  return found;
}

double MinimumWageOfMonth(int year, int month) {
  const PayrollYearFigures* f = PayrollFiguresOfYear(year);
  return f ? f->minimumWageHalf[month <= 6 ? 0 : 1] : 0;
}

double HealthMinimumBaseOfMonth(int year, int month) {
  const PayrollYearFigures* f = PayrollFiguresOfYear(year);
  return f ? f->healthMinimum[month == 1 ? 0 : 1] : 0;
}

double HealthMinimumBaseOfYear(int year) { return HealthMinimumBaseOfMonth(year, 12); }

double LumpSumHealthBaseOfYear(int year) { return LastKnownLumpSumHealthBasis(year); }

int OpenPayrollParamTable(ParamTable* table, int mode) {
  return ParamOpenStore(table, kStorePayrollParameters, WorkingYear(), mode);
}

int LoadPayrollParameters() {
  ParamTable store{};
  if (OpenPayrollParamTable(&store, 0) != 0) return -1;
  const int year = WorkingYear();
  PayrollParamSet p{};
  std::vector<OptionEntry> list = ListOfYear(year);
  ReadOptions(&store, list, &p);
  for (int k = 0; k < ParentalKeys(year); ++k)
    ParamGetDouble(&store, kPayParentalBasis + k, &p.parentalBasis[k], ParentalDefault(year));
  if (ParentalKeys(year) == 1)
    for (double& b : p.parentalBasis) b = p.parentalBasis[0];
  p.value[kPayParentalBasis] = p.parentalBasis[0];

  // The half-year figures of the year.
  if (const PayrollYearFigures* f = PayrollFiguresOfYear(year)) {
    for (int h = 0; h < 2; ++h) {
      if (year >= kFirstHalfYearWageYear) {
        p.minimumWageHalf[h] = f->minimumWageHalf[h];
        p.minimumHourlyHalf[h] = f->minimumHourlyHalf[h];
      }
      p.healthMinimum[h] = f->healthMinimum[h];
    }
  }
  // The 2022 basis of the lump-sum health contribution is fixed, and the
  // basis of each year from 2022 is the one published for that year.
  p.value[kPayLumpSumHealthBasis2022] = LumpSumHealthBasisOf(kFirstLumpSumHealthYear);
  if (double basis = LumpSumHealthBasisOf(year); basis > 0) p.value[kPayLumpSumHealthBasis] = basis;
  // Keys 61 and 62 hold 1 or 2.
  for (int key : {kPayAbsenceAutomatic, kPayFixedAutomatic}) p.flag[key] = p.integer[key] == 2 ? 'N' : 'T';

  int rc = ClosePass(&store);
  PayrollParams = p;
  return rc;
}

int SavePayrollParameters() {
  ParamTable store{};
  if (OpenPayrollParamTable(&store, 0) != 0) return -1;
  const int year = WorkingYear();
  PayrollParamSet p = PayrollParams;
  for (int key : {kPayAbsenceAutomatic, kPayFixedAutomatic}) p.integer[key] = p.flag[key] == 'N' ? 2 : 1;
  std::vector<OptionEntry> list = ListOfYear(year);
  WriteOptions(&store, list, &p);
  for (int k = 0; k < ParentalKeys(year); ++k) ParamPutDouble(&store, kPayParentalBasis + k, &p.parentalBasis[k]);
  return ClosePass(&store);
}
