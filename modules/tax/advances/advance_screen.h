// The screens of the tax-scale (" PIT ") and linear (" PIT-L ") advances
// from 2022: one partner's twelve months with the actions to compute or
// modify a month, to record the paid advance, to mark a month suspended, to
// list the quarters only, to issue the payment order and to print.
#pragma once

struct AdvanceWorkRecord;
struct DbfField;

// The screen of the partner chosen by the form of taxation; the module's
// item has opened the taxpayer, the ledger totals, the partners, the tax
// offices and the e-filing register.  0, or -1 when the partner's tax
// office cannot be positioned.
int OpenPit5Advances();
int OpenPit5LAdvances();

// The payment order of the current record's advance for the period (the
// month, or the quarter of a quarterly partner).  0.
int Pit5Transfer(AdvanceWorkRecord* w, int period, double amount);
int Pit5LTransfer(AdvanceWorkRecord* w, int period, double amount);

// The window "Wpłacona zaliczka" over the amount field; true when it was
// accepted with F2.
bool EnterPaidAdvance(DbfField** amount);
