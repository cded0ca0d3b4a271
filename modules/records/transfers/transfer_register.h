// The register of the firm's payment orders of the working year (Q5PLEW):
// the list with its detail panel, the four entry forms, the print marks,
// the prints of the marked orders, the sums by the payer's account, the
// tabulogram, the searches and filters, and the printing options.
#pragma once

struct FilterDefinition;

// " Przelewy ": the screen over the tables the menu item opened.  0.
int TransferRegister();
// The order's kind names of the current record redrawn in the open form
// (the module's payment-order refresh routine while the screen runs).
int RefreshTransferTexts();
// " Opcje ": the window "OPCJE PRZELEWÓW"; F2 stores the options.  0.
int TransferOptionsWindow();

// The register's filters while it runs (null otherwise).
FilterDefinition* TransferFilters();
// An order's amount passes the amount filter when it is at least the
// number given.
int TransferAmountAtLeast(double amount, long number);
// The sums of " Suma " over the orders the filters accept: basic,
// auxiliary 1 to 4 and other accounts.  0, or -1 when the table's lock was
// given up.
int SumTransfersByAccount(double sums[6]);
// " Wybrane ": the marked orders the filters accept, printed in the
// ordinary, tax and ZUS batches; once a batch's job reached the printer its
// orders lose their marks, under the table's lock with one sync (a job that
// failed or was broken off leaves them marked).  0, or -1 when an order
// failed to print, the job did not reach the printer or the marks could not
// be written.
int PrintMarkedTransfers();
// " Kasuj ": the print mark cleared on every order the filters accept (under
// the table's lock, synced once).  0.
int ClearTransferMarks();
