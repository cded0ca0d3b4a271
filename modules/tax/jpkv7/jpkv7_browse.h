// The register browse "Rejestr JPK VAT" of " JPK_VAT ": the rows of the
// JPK_V7 rows table in month and correction order, their amounts (F2), the
// GTU and procedure marks (Alt+O, Alt+P with register option 134 'T'),
// filters, the column report and the summary "Podsumowanie ewidencji VAT".
//
// The caller (the JPK declarations list) has the rows table, the taxpayer
// table and the returns table open.
#pragma once
#include <vector>

// The menu handler of " JPK_VAT ".  0.
int JpkRegisterBrowse();

// The highest correction number of each month (index 1 to 12) over the
// whole rows table.
struct JpkLatestCorrections {
  int month[14];
};
void LoadLatestCorrectionNumbers(JpkLatestCorrections* latest);
// The quarter filter: 45 keeps the current row when its month lies in
// quarter `quarter` and its correction is the month's latest, else 40.
int JpkQuarterFilter(const JpkLatestCorrections* latest, long quarter);

// The key routine of the browse (F2, Alt+O, Alt+P); 1 when the key was
// taken, 0 otherwise.
int JpkBrowseKeys(int key);
// The read-only amount windows of the current row.
void ShowJpkSalesRowAmounts();
void ShowJpkPurchaseRowAmounts();
// The mark windows over OZN (GTU_01 to GTU_13) and PRO of the current row
// buffer, pages and names by the edition of the working year.  The key that
// closed the window (kDlgAccepted: the marks as set; Esc: as they were).
int EditJpkRowGtuMarks(int readOnly);
int EditJpkRowProcedureMarks(int readOnly);

// " Drukuj ": the column report (report key "Q5JPKV7").  0.
int PrintJpkRegister(int ignored);
// " Sumuj ": the summary of the rows the filters pass.  0.
int SumJpkRegister(int ignored);

// ---- the pieces of the printouts (the current row) ----------------------------------------

// The print texts of the procedure column (29 characters, by the edition)
// and of the GTU column (29 characters).
const char* JpkRowProceduresText();
const char* JpkRowGtuText();
// Adds the current row into the 39 totals of the summary.
void AddRowToJpkSummary(double* totals);
// One amount of the summary page: its row, its column and the value.
struct JpkSummaryCell {
  int row, col;
  double value;
};
// The amounts the summary page shows for the totals.
std::vector<JpkSummaryCell> JpkSummaryCells(const double* totals);
// The totals of the last summary (39).
const double* JpkSummaryTotals();
