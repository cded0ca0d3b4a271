// The payroll lists: the salary rows of the working year (Q5PENS) in a
// browse with their components, adding and changing rows in the salary
// window, deleting, posting into the tax book, prints and payment orders.
#pragma once

// The payroll menu's " Listy płac " over the open tables.  0 after Esc, -1
// when the work record or the browse cannot be made.
int PayrollListsBrowse();
// The fill of the payment order of the current row (the new Q5PLEW row
// current): amount, date, payer and payee, title.  0.
int FillSalaryPaymentOrder();
