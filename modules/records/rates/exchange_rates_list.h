// The two rate tables of the common card-file folder: the currencies'
// exchange rates by day (Q5KURS.DBF) and the ECB's euro rates of the EU
// currencies by quarter (Q5EBCEUR.DBF).  Both run over their open table.
#pragma once

// " Kursy ".  0.
int ExchangeRatesList();
// " EBC ".  0.
int EcbRatesList();
