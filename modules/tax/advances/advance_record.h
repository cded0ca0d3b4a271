// The income-tax advances from 2022 of one partner: the tax-scale records
// (Q5PITM / Q5PITK, IncomeTaxAdvancesBinding) and the linear ones (Q5PILM /
// Q5PILK, LinearTaxAdvancesBinding), one record per month, and the work
// record an advance screen keeps while it runs.  The two forms share one
// design: an AdvanceKind names the fields that play each part in its
// record, and one work record serves both.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;
struct TableBinding;
struct WigetDefinition;

// The groups of the sources of income.
enum AdvanceSourceGroup { kSourceBusiness, kSourceZone, kSourceRental };

// One source of a month's record: the share in per cent, the firm's revenue
// and costs, and the partner's parts of them.
struct AdvanceSource {
  const char* share;
  const char* revenue;
  const char* costs;
  const char* partnerRevenue;
  const char* partnerCosts;
  AdvanceSourceGroup group;
  const char* partnerName;  // the partner row's field naming the source (null: the firm's name)
};

enum { kMaxAdvanceSources = 14 };

struct AdvanceKind {
  bool linear;
  TableBinding* binding;
  const AdvanceSource* sources;
  int32_t sourceCount;
  bool roundShares;          // the partner's parts rounded (tax scale), else stored with the field's decimals
  // The fields of the parts both forms have.
  const char* social;        // the month's social contributions
  const char* advance;       // the advance due for the month
  const char* losses;        // losses of previous years deducted this month
  const char* baseReduction; // the reduction of the health base
  const char* toPay;         // the advance to pay
  const char* paid;          // the advance paid
  const char* revenueTotal;  // the revenue from the start of the year
  const char* incomeTotal;   // the income from the start of the year
  const char* base;          // the tax base
  const char* tax;           // the tax
  const char* monthRevenue;  // the revenue and costs of the month
  const char* monthCosts;
  const char* increase;      // bad debts: increase and decrease of the base
  const char* decrease;
  char pot;                  // the ZUS record's POT of its health contribution
  const char* formSymbol;    // "PIT-5" / "PIT-5L"
};
extern const AdvanceKind kPit5Advances;   // the tax scale
extern const AdvanceKind kPit5LAdvances;  // the linear tax

// The health income of one month.
struct HealthIncomeRow {
  double suspended;  // 1 when the month was suspended
  double monthRevenue, monthCosts;
  double social;
  double stockAdjustment;
  double baseReduction;
  double cumulativeRevenue, cumulativeDeductions, cumulativeIncome;
  double monthHealthIncome;
};

struct AdvanceWorkRecord {
  const AdvanceKind* kind;
  long partnerCode;        // the partner's record number in the partners table
  char quarterly;          // the partner's RE5: 'T' quarterly
  bool reliefApplies;      // PartnerReliefApplies when the screen opened
  int32_t month;           // the month being computed
  bool stockTakingOn;      // set per computation
  bool quarterEndsOnly;    // F8 of the list
  double healthDeductionLimit;  // linear: the year's cap of deductible health contributions
  double sourceIncome[kMaxAdvanceSources];
  double stockAdjustment;  // of the month being computed
  bool stockMessageShown;  // "Remanent początkowy z grudnia ub. roku." shown in this computation

  // Months 1 to month-1 (the linear form keeps its revenue and costs in
  // the business sums).
  double prevBusinessRevenue, prevBusinessCosts, prevRentalRevenue, prevRentalCosts;
  double prevSocial, prevAdvances, prevLosses, prevIncrease, prevReduction, prevZoneExempt;
  double prevDeduction47, prevDeduction48, prevDeduction50;
  double prevReliefMonthRevenue;
  double prevHealthDeduction;  // linear: R78 of month month-1

  // Health income over the months not suspended.
  double activeBusinessRevenue, activeRentalRevenue, activeCosts, paidHealthIncome;
  double reductionSum, runningSocial;  // the health rows' running base reductions and social contributions
  int32_t lastActiveMonth, previousActiveMonth;
  HealthIncomeRow healthRows[13];  // months 1-12; row 12 also the previous year's December
  bool decemberBuilt;              // January: the December pass ran (and did not fail)
  bool decemberFailed;             // January: the December pass failed (the ZUS record is left alone)

  // The screen's own.
  WigetDefinition* controls;
  int32_t menuWindow, printMenuWindow;
};

// The kind's field of that name in its record (null when not bound), its
// value, and a value stored.
DbfField* AdvanceField(const AdvanceKind& kind, const char* name);
DbfField** AdvanceSlot(const AdvanceKind& kind, const char* name);
double AdvanceAmount(const AdvanceKind& kind, const char* name);
void SetAdvanceAmount(const AdvanceKind& kind, const char* name, double value);
DbfTable* AdvanceTable(const AdvanceKind& kind);

// A new work record of the kind for the partner of the current partners
// row (record `code`): the advance period, the relief and the year's cap of
// the health deduction; the rest zero.
void StartAdvanceWork(AdvanceWorkRecord* w, const AdvanceKind& kind, long code);
