// " Wykres " of the purchase and the sales positions list: a monthly chart
// of the working year with up to four lines, each the positions of the
// list's filter that match its position code (and kind), its contractor
// and its ledger account, summed per month as quantities or values.
//
// ShowRegisterChart is declared with the lists' other calls in
// modules/vat/poslists/register_totals.h.
#pragma once

// One line of the chart and its criteria.
struct RegisterChartLine {
  double values[12];
  double quantities[12];
  bool codeOn;
  char code[19];          // KOT, 18 characters
  int kind;               // 1 goods, 2 services (ZRP)
  bool contractorOn;
  char contractor[21];    // KDO of the purchase document / KNA of the sales document
  bool accountOn;
  char account[9];        // NUM of the chart of accounts, "999-9999"
  char accountName[35];
};
struct RegisterChartLines {
  RegisterChartLine line[4];
};

// The series window: 0 when at least one line has a criterion, -1 on Esc
// or when none has.  A contractor criterion makes the list's record filter
// position each position's document.
int ChartSeriesWindow(RegisterChartLines* lines, int sales);

// Sums the positions the scan of the running list lets through into the
// lines (the caller holds the positions table locked).  `currency` the
// filtered currency (the amounts then stay in it) or null.  0, or -1 on an
// engine error.
struct TableScan;
int SumChartSeries(RegisterChartLines* lines, TableScan* scan, int sales, const char* currency);
