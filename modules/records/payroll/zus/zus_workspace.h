// The state of one generation of the monthly ZUS settlement: the report's
// outcome and the person being settled, shared by the settlement, the
// classification of the pay components and the owners' rows.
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
