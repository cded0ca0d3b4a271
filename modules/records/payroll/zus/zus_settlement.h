// The monthly ZUS settlement of the employees: for the current report row
// of Q5ZUSR the person rows of Q5ZUSS (bases and contributions of the
// salaries and of the contracts, the budget-financed titles), their break
// and benefit periods (Q5ZUSP), their pay items with ZUS income codes
// (Q5ZUSD) and the amounts of earlier years (Q5ZUSZ), with the documents
// the report needs and the count of insured persons.
#pragma once
#include <cstdint>
#include <vector>

// The report's outcome of a generation, kept for the register.
struct ZusReportWorkspace {
  int32_t report, month;
  long reportRecord;                    // the report's REC
  bool rca, rsa, rza, priorYears;       // the documents needed
  int32_t bridgingRows;                 // salary rows with a bridging-pension contribution
  int32_t insured;                      // persons on any document
  bool onRca, onRsa, onRza, mayGoOnRca; // of the person being settled
  int32_t ownerRows;
  double accidentRate;
  bool noEmployees;                     // the firm has no person at all
};
ZusReportWorkspace& ZusWorkspace();

// A pay item and a break period of one salary row.
struct ZusPayItem {
  char flag;  // 'T' the basic pay D11, else 'N'
  char code[4];
  char from[9], to[9];
  double amount;
};
struct ZusBreakPeriod {
  char code[4];
  char from[9], to[9];
  char illness[4];
  int32_t days;
  double amount;
};
constexpr int kZusRowListLimit = 30;

// The person being settled.
struct ZusPersonWork {
  long person;          // REK of the card
  long rec;             // REC of the person's Q5ZUSS row, 0 while it has none
  int32_t row;          // its record number
  char ktu[7];
  double per, pcw, psz, keu, kru, kcu, kep, krp, kwp, kzu, fpp, fgp, fep, zar;
  double s502, s329;
  int32_t daysWorked, daysDuty;
  std::vector<ZusPayItem> items;
  std::vector<ZusBreakPeriod> periods;
  double reducing;
  bool wholeMonth, parentalHandled, nrca;
};
ZusPersonWork& ZusPerson();

// The generation over the current report row (Q5ZUSR, whose table is
// open): the whole Q5ZUSS table locked while it runs.  0 when generated;
// 1 when the wait for the lock was given up (nothing written);
// kZusNothingToSettle when the firm has no person and no owner is joined
// (after "Brak danych o płacach !"); another non-zero value after a
// failure, the report's rows (and their earlier years' amounts) deleted.
enum : int { kZusNothingToSettle = 2 };
int GenerateZusSettlement();
// The rows of the current report: its Q5ZUSS rows with their Q5ZUSP,
// Q5ZUSD and Q5ZUSZ rows.  0, or a negative engine status.
int DeleteZusReportRows();

// The owners' monthly records of the report month (number 1, settled
// with the employees) joined as person rows with their periods; 0, -1 when
// a table cannot be opened, or a negative engine status.
int JoinOwnerContributions();

// Classifies the current salary component (Q5PESK) into the row's lists
// and the person's row (Q5ZUSS, current).
void ClassifyZusComponent();
