// " Dodaj " of the basic sales register: one new invoice made from earlier
// advance invoices, advance invoices to receipts or pro forma invoices of
// one buyer, kept in the auxiliary register (the second handles
// SecondSalesBinding and SecondSalesItemsBinding).  The first source gives
// the header; the positions of every source are copied or merged into the
// new invoice, advances with the amounts already paid deducted; each source
// then names the invoice that settles it (REK, and from 2024 KON, NKZ, DAZ).
//
// The new invoice's number is taken, and a typed one checked, while the
// sales documents and positions tables are locked, and every source is
// checked still unsettled under the same locks, so that two stations adding
// at once never give one number twice nor settle one source twice.
#pragma once

// The menu item " Dodaj ".  The browse's redisplay result (on the new
// invoice when one was made).
int CreateInvoiceFromAdvances();

// What the new invoice's KON records (one digit): from 2024 the final-invoice
// kind of the advance group, 1 "KOŃCOWA" for advance invoices (group 1) and
// 3 "KOŃCOWA paragon" for advance invoices to receipts (group 3); the pro
// forma group (2) keeps 6, the kind of its sources.
int FinalInvoiceKindOfGroup(int group);

// The final invoice `finalRecord` (REC of the basic register) deleted or
// given a new number: the auxiliary documents whose REK names it lose their
// link to it (from 2024 KON, NKZ and DAZ; before 2024 KON of a settled
// correction, else TYM, NUK and DAK), or take its current number and issue
// date (the current record of SalesBinding).  The caller holds no lock of
// the auxiliary documents table; 0 or -1.
int ClearFinalInvoiceLinks(long finalRecord);
int SetFinalInvoiceLinks(long finalRecord);
