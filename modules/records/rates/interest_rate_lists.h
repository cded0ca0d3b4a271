// The lists of the statutory interest rates (Q5ODUS.DBF), the interest
// rates of tax arrears (Q5ZAPO.DBF) and the days off (Q5DNWO.DBF), which the
// late-payment interest reads; each runs over its open table.  0.
#pragma once

int StatutoryRatesList();
int TaxArrearsRatesList();
int DaysOffList();
