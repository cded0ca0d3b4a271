// The income computation of the working year from the ledger's month
// totals and the stock taken at the beginning and the end of the tax year
// ("Rozliczenie dochodu"), and the yearly statement of revenue, costs and
// income month by month ("Roczne zestawienie przychodów i kosztów").  Both
// show a page that the user may edit and print with F2.  The ledger and
// its totals must be open.
#pragma once

// Loads the tax options, opens the stock-taking table, asks the three
// amounts, shows and on request prints the computation, closes the stock
// table.  0 (also after a cancel), or -1 when the options or the stock
// table cannot be opened or a step fails.
int ComputeIncome();

// Asks one amount on the status line: the text of message `messageId`
// and an entry field "99999999.99" pre-filled with *amount.  0 when
// accepted with Enter (the amount stored rounded to 2 decimals), -1
// otherwise (the amount unchanged).
int AskAmount(unsigned messageId, double* amount);

// The table-closing callback handed to the service rebuild: a negative
// argument sets the stop flag, 0 closes every open table, positive ones do
// nothing.
void CloseAllTablesCallback(int argument);
// The stop flag set by a negative argument.
int LedgerServiceStopRequested();

// The yearly statement.
void ShowYearlyStatement();
