// The settlements register: the receivables and payables of the firm
// (Q5ROZL, one row per document, written by the books and registers), with
// the amount still due, the change of the payment date and title, the
// filters, the searches, the printed summary and the tabulogram.
#pragma once
#include <string>

struct FilterDefinition;
struct RecordsPage;

// " Rozlicz ": opens the settlements and contractors tables, runs the list
// and closes them.  0.
int SettlementsRegister();

// The sums of the summary: receivables and payables, gross and paid.
struct SettlementSums {
  double receivable = 0, receivablePaid = 0, payable = 0, payablePaid = 0;
  int rows = 0;  // the rows summed
};
// Sums the rows the filters accept (null: every row) under the table's
// lock; rows that are neither receivables nor payables are left out.  0, or
// -1 when the lock was given up.
int SumSettlements(FilterDefinition* filters, SettlementSums* sums);
// The page "ROZLICZENIA PODSUMOWANIE" of the sums, the firm's name and the
// filter description.
void FillSettlementsSummary(const SettlementSums& sums, const std::string& description, RecordsPage* page);
// The change window of the current row: the payment date (not blank) and
// the title are edited as copies and written, with the history stamp, only
// on F2, under the table's lock.  0.
int ChangeSettlementRow();
