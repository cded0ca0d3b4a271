// The lump-sum advances of the working years 2016 to 2021 (Q5RYTM of the
// partners who settle monthly, Q5RYTK of those who settle quarterly; 12 or
// 4 rows per partner in LumpSumTaxAdvancesBinding): the row's fields, the
// two variants of the computation as rows of one descriptor table (2016 to
// 2020 and 2021: rates, the roles of the RO, R1 and R2 fields, screen pages
// and sheets), the computation of a period, the preparation of " Oblicz "
// and the annual recomputation the annual settlement prints.
#pragma once
#include <cstdint>

#include "env/screen/screendef.h"

struct DbfField;
struct DbfTable;

// The nine rate groups in the order of the sheets' columns.
enum LumpSumAdvanceGroupIndex : int { kLaHA, kLaPR, kLaUS, kLaNI, kLaUI, kLaWZ, kLaRO, kLaR1, kLaR2, kLumpSumAdvanceGroups };

// One rate group of a variant: the fields that play each role (null: the
// role has no field in the variant).
struct LumpSumAdvanceGroup {
  const char* code;
  double rate;              // per cent
  const char* registered;   // the register revenue (E role)
  bool registeredShared;    // taken at UDZ (else unchanged)
  const char* other;        // other revenue (I role)
  const char* otherShare;   // its share (U role)
  const char* revenue;      // the group's revenue (S role)
  const char *share, *part, *deducted, *base, *tax;  // Z, W, O, P, R
  int taxedWith;            // the group this one is taxed in, -1 its own
  bool fromRentalSplit;     // the revenue is the computed split of SR1
};

struct LumpSumAdvanceVariant {
  int firstYear, lastYear;
  LumpSumAdvanceGroup groups[kLumpSumAdvanceGroups];
  bool rentalShared;          // UR1 shares the rental and scales its limit
  bool revenueChanges;        // OKM and OWM decrease and increase the revenue (else deductions)
  bool partsFromRevenue;      // W from ORA x revenue / RSR (else from the rounded share)
  bool housingRelief;         // DUM is entered
  const char* earlierRentalAlso;        // added to IR1 as the earlier rental revenue
  const char* registerRental;           // the register's ROL goes there
  const char* registerLowerRental;      // the register's RE1 goes there
  // The calculation screen's two pages of windowRows lines, the period
  // sheet's template and the browse panel of panelRows lines.
  int (*screenPages)();
  int (*sheet)();
  int (*panel)();
  int panelRows, windowRows;
};

// The variant of a working year (null before 2016 and after 2021).
const LumpSumAdvanceVariant* LumpSumAdvanceVariantOf(int year);

// The annual amounts of the annual settlement.
struct LumpSumAdvanceYearSums {
  double individual[kLumpSumAdvanceGroups], partnership[kLumpSumAdvanceGroups], total[kLumpSumAdvanceGroups];
  double individualTotal, partnershipTotal, grandTotal;
  double share[kLumpSumAdvanceGroups], deducted[kLumpSumAdvanceGroups], base[kLumpSumAdvanceGroups],
      tax[kLumpSumAdvanceGroups];
  double ost, ozu, oin, okm, owm, iro, duz, din, dum;
  double deductions, deductedTotal, taxBefore, taxDeductionsUsed, taxDue;
  double due[13], paid[13], paidTotal, toPay;
};

struct LumpSumAdvanceContext {
  char periodKind;   // 'T' quarterly
  int variantB;
  const LumpSumAdvanceVariant* variant;
  long partner;      // the partner's record number in the partners table
  // The earlier periods of the year.
  double earlierDeductions, earlierDeducted, earlierTaxDeductions, earlierTaxDeducted, earlierRental;
  double rentalLimit;  // of the period (variant B)
  // The sheet's rows "indywidualnie" and "w spółce".
  double individual[kLumpSumAdvanceGroups], partnership[kLumpSumAdvanceGroups];
  LumpSumAdvanceYearSums year;
  // The browse.
  int32_t mainMenu, printMenu, archiveMenu;
  double transferAmount;
  int transferPeriod;
  ScrollColumn columns[8];
  TextCtrlDefinition panel[32];
  EditCtrlDefinition paid[2];
  TabuColumn tabulogram[12];
  EditCtrlDefinition pages[2][64];
  char title[96], partnerLine[128], screenTitle[96];
};

// ---- the row ------------------------------------------------------------------------

DbfTable* LumpSumAdvanceTable();
DbfField* LumpSumAdvanceField(const char* name);
DbfField** LumpSumAdvanceSlot(const char* name);
// The current row's amount (0 for no field) and its setter.
double LumpSumAdvanceAmount(const char* name);
void SetLumpSumAdvanceAmount(const char* name, double value);
// Stores value into a numeric field that holds 0.
void SetFieldIfZero(DbfField* field, double value);
// The row filter of the partner's rows: 45 when KOD is `partner`, else 40.
int LumpSumAdvancePartnerFilter(intptr_t partner);

// ---- the computation -------------------------------------------------------------------

// Zeroes the earlier-period sums and the print and annual sums.
void ClearLumpSumAdvanceSums(LumpSumAdvanceContext* context);
// Empties the computed fields of the current row (" Oblicz ").
void ClearLumpSumAdvanceRow();
// The earlier periods' DRA, ORY, ORA, ORZ and rental revenue into the
// context, under the table's lock.  0 (period 1 sums nothing), 50 when the
// wait for the lock was given up, negative on a table error; the current
// row stays current with its buffer.
int SumEarlierLumpSumAdvances(LumpSumAdvanceContext* context, int period);
// UDZ, UHA ... UNI, UR1 and URO of the previous period into the current
// row where it holds 0.  0, or -1 when a row cannot be reached.
int TakeOverLumpSumAdvanceShares(LumpSumAdvanceContext* context, int period);
// The register's monthly totals rebuilt: -1 when the register cannot be
// opened, holds no rows ("Brak pozycji w ewidencji ryczałtu.") or cannot
// be locked, else the rebuild's result.
int RebuildRevenueMonthTotals();
// The register's revenue of the period's months into the row's E fields.
// 1, or 0 when a month's totals cannot be read.
int GatherRegisterRevenue(LumpSumAdvanceContext* context, int period);
// The paid contributions of the period into OZU and DUZ (after the
// questions when they differ), SRO := ERO.  0, positive when the data is
// missing and the user went on, negative when the user gave up.
int TakeLumpSumAdvanceContributions(LumpSumAdvanceContext* context, int period);
// Every derived field of the current row from its entries.
void ComputeLumpSumAdvance(LumpSumAdvanceContext* context);
// The amount of a group's register and other revenue taken at 100 % and
// at another share (the sheets' "indywidualnie" and "w spółce").
void SplitLumpSumAdvanceRevenue(const LumpSumAdvanceContext* context, double individual[], double partnership[]);

// The annual amounts from the partner's rows under the table's lock.  0,
// or negative on a table error or a refused lock.
int ComputeLumpSumAdvanceYear(LumpSumAdvanceContext* context);
