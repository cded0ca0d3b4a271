// The lump-sum settlement rows from 2022 (Q5RYZM of the partners who
// settle monthly, Q5RYZK of those who settle quarterly; twelve rows per
// partner, one per month, bound in RyczaltYearBinding) and the working
// block of the lump-sum window: the field helpers over the row, the nine
// rate classes, the year's rules the computations read, the accumulations
// of a month's computation and the sums of a period's settlement.
#pragma once
#include <cstdint>

#include "env/screen/screen.h"

struct DbfField;
struct DbfTable;
struct WigetDefinition;

// The nine rate classes of the computation, in the row's order of the
// per-rate fields (C, U, W, O, P, R): 3, 5.5, 8.5, 10, 12, 12.5, 14, 15 and
// 17 per cent.  Rental within the limit counts in US, above it in NW.
enum LumpSumRateClass : int { kLsHA, kLsPR, kLsUS, kLsNI, kLsKO, kLsNW, kLsZD, kLsUI, kLsWZ, kLumpSumRates };
// The field suffixes of the rate classes: "HA", "PR", "US", "NI", "KO",
// "NW", "ZD", "UI", "WZ".
extern const char* const kLumpSumRateSuffix[kLumpSumRates];
// The nine revenue groups of the register share and the other revenue (E,
// S, I, B), in the row's order: the rate classes with the business rental
// NA in place of NW.
enum LumpSumRevenueGroup : int { kLgHA, kLgPR, kLgUS, kLgNA, kLgNI, kLgKO, kLgZD, kLgUI, kLgWZ, kLumpSumGroups };
extern const char* const kLumpSumGroupSuffix[kLumpSumGroups];
// The rate class a revenue group's amount is taxed in (NA: US; the part
// above the rental limit is moved to NW by the computation).
int LumpSumClassOfGroup(int group);

// ---- the row ----------------------------------------------------------------------------

DbfTable* RyczaltTable();
// The row's field of that name (null when it is not bound) and the
// binding's variable that holds it (for the screens' controls).
DbfField* RyczaltField(const char* name);
DbfField** RyczaltSlot(const char* name);
// The field of a prefix letter and a suffix ('C', "HA" is CHA).
DbfField* RyczaltFieldOf(char prefix, const char* suffix);
DbfField** RyczaltSlotOf(char prefix, const char* suffix);
// The current row's amounts (0 for a field not bound); the setters assign
// the value as the field's decimals hold it.
double RyczaltAmount(const char* name);
double RyczaltAmountOf(char prefix, const char* suffix);
void SetRyczaltAmount(const char* name, double value);
void SetRyczaltAmountOf(char prefix, const char* suffix, double value);
// KOD and MIE of the current row.
long RyczaltPartnerOfRow();
int RyczaltMonthOfRow();
// An amount field that holds nothing yet (blank), as a new row's.
bool RyczaltAmountBlank(const char* name);

// Walks the partner's rows in month order (the table's tag: partner, then
// month) and calls `visit` for each with the row current; the row the table
// stood on is current again afterwards, its buffer as stored.  A visit
// answering false ends the walk.  0, or -1 when the rows cannot be walked.
int ForEachPartnerRow(long partner, bool (*visit)(int month, void* user), void* user);
// The record number of the partner's row of the month, 0 when there is none.
int32_t PartnerRowOfMonth(long partner, int month);

// ---- the year's rules ---------------------------------------------------------------------

// The rate of a rate class in the working year (from 2022) as a fraction.
double LumpSumRateOf(int year, int rateClass);
// The revenue exempt under the PIT-0 reliefs in a year, at most.
double LumpSumPit0Limit(int year);
// The private rental's limit above which it is taxed at 12.5 %: tax option
// 34, or the joint limit of a partner who settles the rental with the
// spouse (`kon` 'T') from the month the law set it (`lastMonth` of the
// period; 13 for the year).
double PrivateRentalLimitOf(int year, int lastMonth, char kon);
// The business rental's limit: tax option 34.
double BusinessRentalLimit();

// ---- the working block ----------------------------------------------------------------------

// The period sums of a quarterly or annual settlement (ComputeLumpSumPeriod),
// by revenue group (share S, other B) and rate class (C, after exemption,
// shares, deductions, bases, taxes).
struct LumpSumPeriodSums {
  double share[kLumpSumGroups], shareTotal;     // S.., RSR
  double other[kLumpSumGroups], otherTotal;     // B.., BIR
  double privateRental;                         // NPU
  double revenue[kLumpSumRates], revenueTotal;  // C.., CIR
  double s85, s12;
  double ost, ozu, oin, otp;
  double dlm, dlw;                              // of the period's last month
  double exempt;
  double afterExemption[kLumpSumGroups];        // the register and other shares less the exemption
  double privateWithin, privateAbove, businessWithin, businessAbove;
  double byRate[kLumpSumRates], byRateTotal;    // revenue after exemption by rate, private rental included
  double percent[kLumpSumRates];                // shares of the rates in per cent
  double deduction[kLumpSumRates], deductionTotal, deductionsPrinted;
  double base[kLumpSumRates], baseTotal;
  double tax[kLumpSumRates], taxTotal;
  double due[12], paid[12], dueTotal, paidTotal, difference;
};

struct LumpSumWindowContext {
  // The window's own.
  int quarterly;                 // 1: the partner settles quarterly (RE5 'T')
  int month;                     // the month being computed
  int32_t mainMenu, printMenu, archiveMenu;
  double privateRentalLimit;
  int quartersOnly;              // F8
  int reliefApplies;             // PartnerReliefApplies when the window was built
  int32_t partnerRecord;         // the partner's row in the partners table (KOD)
  double transferAmount;
  int transferPeriod;
  ScrollColumn columns[8];
  TextCtrlDefinition panel[20];
  TabuColumn tabulogram[20];
  WigetDefinition* controls;     // the computation window's, while it is open
  char title[96];
  char partnerName[96];
  // The month's computation (ClearLumpSumAccumulators, AccumulateEarlierMonths).
  double cumOCP, cumOCO, cumODZ, cumODO;
  double cumRevenue, cumNPU, cumBusinessRental, cumOZU, cumSUM, prevPNA, cumReliefSUM;
  double q2OZU, q2OIN, q2OST, q2NST, q2OTP, q2SUM, q2C[kLumpSumRates], q2CIR, q2RNP, q2RWP;
  double carriedFirst, carriedSecond;
  double periodRevenue[kLumpSumRates], periodTotal;
  double share[kLumpSumRates];
  double afterChanges[kLumpSumRates], afterChangesTotal;
  double rentalWithin, rentalAbove, businessWithin, businessAbove;
  double periodExempt;
  double carriedShown;           // "Odliczenia nieodliczone w poprzednich kwartałach"
  double previousShare, previousOtherShare, previousRentalShare;
  // A quarterly or annual settlement.
  LumpSumPeriodSums period;
};

// The context of the window that runs (null when none).
extern LumpSumWindowContext* LumpSumContext;

// Zeroes the accumulations of a month's computation and the period sums.
void ClearLumpSumAccumulators(LumpSumWindowContext* context);
// A context for a computation without the window: zeroed, the partner's
// record number and flags taken from the current partners row, the
// private-rental limit of the month.
void PrepareLumpSumContext(LumpSumWindowContext* context, int month);
