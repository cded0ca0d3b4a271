// The yearly income card of the employee the payroll lists' filter names
// (" Karta "): the month rows of the year in the work table Q5PETM of the
// working year, printed as a column report by the column set of the
// working year (up to 2021, 2022, after 2022).
#pragma once

// Fills the work table from the filtered salary rows (the lists' tables
// open, their work record current, the employee filter on): twelve rows,
// MIE 1 to 12, NRL -1, the employer PPK in its tax month, the running
// income.  The table stays open in its binding.  0, 1 when a row's month
// is outside 1 to 12 (nothing to print), -1 when the table cannot be made
// or a row read or written.
int FillIncomeCard();
// " Karta ": the card filled, printed, the work table closed.  0.
int PrintIncomeCard();
