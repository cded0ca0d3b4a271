// The " Statystyka " items of the ledger browse up to " Wykresy ": the
// monthly totals of the filtered view as revenue, cost and expense browses,
// the account summary with optional group subtotals, and bar charts of up
// to four monthly series.
#pragma once

// " Przychody " (1), " Koszty " (2), " Wydatki " (3).  0.
int LedgerStatisticsMenu(int kind);
// " Konta ".  0.
int LedgerAccountSummary(int parameter);
// " Wykresy ".  0.
int LedgerCharts(int parameter);

// The chart popup: toggles series until "Rysuj" (1) or Esc (0).  The marks
// stay for the next chart while the program runs.
int ChooseChartSeries();
// The number of series marked now.
int MarkedChartSeries();
// Browses the work table of the account summary (LedgerAccountTotalsBinding).
int ShowAccountSummary();
