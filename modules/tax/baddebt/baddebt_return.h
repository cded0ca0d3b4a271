// The bad-debt relief corrections of a settlement period added into the
// boxes of a VAT return (Alt+F5 of the entry window).
#pragma once

#include "modules/tax/returns/vat/vat7_record.h"

// Adds the rows of the settlement period into the record buffer of the
// return (the form variant of the year and period, the purpose A01 of the
// record); 1 when a row counted, 0 when none, -1 when the table is empty or
// closed.  Tells the user "Dodano korekty." or "Brak korekt.".  The rows
// counted get AKT 1.
int ApplyBadDebtCorrectionsTo(Vat7ReturnRecord* record, int quarterly, int year, int period);
// The same on the return of the running VAT returns list.
int ApplyBadDebtCorrections(int year, int period);
