// The income-tax advances of the working years before 2022, by the tax
// scale (PIT-5, Q5PITM / Q5PITK) and by the linear rate (PIT-5L, Q5PILM /
// Q5PILK): one record per period of a partner (12 months or 4 quarters),
// computed cumulatively from the start of the year.  The two forms are one
// design: an OldAdvanceKind names the fields that play each part in its
// record, and the steps both take (the ledger's period totals, the stock
// difference, the shares carried, the sums of the earlier periods, the
// entry screen, and writing the entries with the results) are here once.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
struct DbfTable;
struct TableBinding;
struct WigetDefinition;

enum OldGroupKind : char { kOldBusiness = 'B', kOldZone = 'Z', kOldRental = 'R' };

// One income group of a record: the partner's share in per cent, the whole
// activity's revenue and costs, and its income and loss.
struct OldAdvanceGroup {
  const char* share;
  const char* revenue;
  const char* costs;
  const char* income;
  const char* loss;
  OldGroupKind kind;
  const char* title;  // the partner row's field naming the group; null: the taxpayer's name
};

enum { kOldMaxGroups = 20, kOldMaxSums = 24 };

struct OldAdvanceWork;

struct OldAdvanceKind {
  bool linear;
  TableBinding* binding;
  const OldAdvanceGroup* groups;
  int groupCount;
  bool roundParts;              // the partner's parts of a record rounded to grosze (tax scale)
  const char* quarterlyFlag;    // the partner's field: 'T' quarterly (POK / PLK)
  const char* const* summed;    // the fields summed over the periods 1 to n
  int summedCount;
  const char* social;           // R34 / R24
  const char* health;           // R46 / R29
  const char* previousAdvances; // R52 / R31: the advances due for the previous periods
  const char* advancesSum;      // R54 / R33
  const char* advance;          // R53 / R32
  const char* usedHere;         // R59 / R38: the limitation used in the period
  const char* toPay;            // R62 / R41
  const char* interest;         // R63 / R42
  const char* paid;             // PRZ / P41
  const char* decisionTexts[4]; // numbers and dates of the decisions, carried over
  const char* carriedAmount;    // linear R36: the decisions' amount carried over
  bool fillEmptyZusSilently;    // linear: an empty contribution field takes the ZUS value unasked
  const char* formSymbol;       // "PIT-5" / "PIT-5L"
  // The form's own steps.
  void (*definePages)(OldAdvanceWork* w);
  int (*compute)(OldAdvanceWork* w);  // on the sums; 0, or -1 (nothing is written)
  void (*print)(OldAdvanceWork* w);   // the calculation and, with further sources, the summary
};
extern const OldAdvanceKind kOldPit5;   // the tax scale
extern const OldAdvanceKind kOldPit5L;  // the linear tax

// The work record of one partner's browse and computation.
struct OldAdvanceWork {
  const OldAdvanceKind* kind;
  long partnerCode;         // the partner's record number in the partners table
  char quarterly;           // 'T' quarterly
  bool linearPartner;       // tax scale: the partner's PLI 'T' (only the other sources count)
  int period;               // the period being computed
  // The running totals of the periods 1 to n.
  double revenue[kOldMaxGroups], costs[kOldMaxGroups];
  double income[kOldMaxGroups], loss[kOldMaxGroups];
  double sum[kOldMaxSums];
  double decisionTotal;     // tax scale: the decisions' amounts of every period
  double usedBefore;        // the limitation used in the periods before n
  bool stockMessageShown;
  // The screen: the partner's parts of each group as shown (revenue,
  // costs, income, loss).
  double parts[kOldMaxGroups][4];
  WigetDefinition* controls;
  int32_t menuWindow, printMenuWindow, archiveMenuWindow;
};

// A new work record of the kind for the partner of the current partners
// row (record `code`).
void StartOldAdvanceWork(OldAdvanceWork* w, const OldAdvanceKind& kind, long code);

// The kind's field of that name in its record, its amount, a value stored.
DbfField* OldField(const OldAdvanceKind& kind, const char* name);
DbfField** OldSlot(const OldAdvanceKind& kind, const char* name);
double OldAmount(const OldAdvanceKind& kind, const char* name);
void SetOldAmount(const OldAdvanceKind& kind, const char* name, double value);
DbfTable* OldTable(const OldAdvanceKind& kind);
// The running total of a summed field (0 for a field not summed).
double OldSum(const OldAdvanceWork* w, const char* name);

// The period's name: the month's name, or the quarter in Roman numerals.
std::string OldPeriodName(char quarterly, int period);

// The revenue (RAZ) and costs (RAK) of the ledger's month totals of the
// period: the month, or the quarter's three months (a month that cannot be
// read contributes nothing; in a quarter the sum stops there).
double LedgerPeriodRevenue(const OldAdvanceWork* w, int period);
double LedgerPeriodCosts(const OldAdvanceWork* w, int period);

// The closing minus the opening stock-taking value of the period (tax
// options 6 and 28; the stock-taking table of the working year opened and
// closed here); 0 for a tax-scale partner flagged linear, when the user
// leaves the stock out, or when the table cannot be opened.
double OldStockDifference(OldAdvanceWork* w, int period);

// The partner's part of an amount by the share of the group: share x
// amount / 100, rounded to grosze for the tax scale.
double OldPart(const OldAdvanceKind& kind, double share, double amount);

// The whole " Oblicz " of the current record (the partner's record of
// `period`, the advance table locked by the caller): the period prepared
// (the previous period's shares, decisions and advances carried), the entry
// screen, then the sums of the periods 1 to n and the form's computation on
// the entries; the entries are written together with the results, or
// nothing is written ("Pobierz dane z archiwum." when the partner's records
// are not in period order, or a failed tax).  Then the printouts and the
// payment order offered.  0, or -1 on failure.
int ComputeOldAdvance(OldAdvanceWork* w, int period);

// The earlier-period sums and the form's computation on the entries in the
// current record's buffer (what the screen saved), without writing: 0, or
// -1 with the record read back as stored.  The tests use it on the engine.
int ComputeOldAdvanceEntries(OldAdvanceWork* w, int period);

// The screen's field rules of every income group (the control's user
// value is its group): a share refused above 100 or below 0; revenue and
// costs recomputing the group's income and loss and the partner's parts
// shown.
int OldShareRule(struct WigetEvent* e, WigetDefinition* control, int32_t);
int OldAmountRule(struct WigetEvent* e, WigetDefinition* control, int32_t);
// The partner's parts of a group recomputed into w->parts.
void ShowShareAmounts(OldAdvanceWork* w, int group);
// The block of a group on a page: its title at `row`, the share one row
// below, revenue, costs, income and loss under it, the partner's parts in
// column `partsCol`.  Business 1's revenue and costs are shown only.
void DefineOldGroup(OldAdvanceWork* w, int group, int row, int partsCol, bool offered);
// A page break (not before the first page) and the page's text.
void OldPage(int (*text)(), bool first);
// An amount or text field of the record on the screen.
WigetDefinition* OldScreenField(OldAdvanceWork* w, int row, int col, const char* name, bool offered,
                                uint32_t options = 0);

// The form's computations (on the sums of the periods 1 to n).
int ComputePit5Calculation(OldAdvanceWork* w);
int ComputePit5LCalculation(OldAdvanceWork* w);
// The tax at the linear rate (main option 62): base x rate / 100.  0.
int LinearTax(double* tax, double base);
// The printouts of a computed period (the calculation, and the summary of
// the sources when the partner has shares in further ones).
void PrintOldPit5(OldAdvanceWork* w);
void PrintOldPit5L(OldAdvanceWork* w);
// The screens' pages of the forms.
void DefinePit5CalculationFields(OldAdvanceWork* w);
void DefinePit5LCalculationFields(OldAdvanceWork* w);
