// The printouts of a stored receipt, over the receipt register's open
// tables and its current receipt: on the fiscal printer when a driver of
// the printer connection is open, else on paper, and the text invoice of a
// receipt's invoice in its net-based or gross-based variant.
#pragma once
#include <string>

// The dispatch of the register's print list: `kind` 0 the receipt (on the
// fiscal printer, WYD then set to 'T' and written under the receipts
// table's lock, or on paper without a driver), a positive kind the invoice
// (the list " WYBIERZ ": "1. OD CEN NETTO" or "2. OD CEN BRUTTO"; Esc
// prints nothing).  The taxpayer table is open meanwhile; when it cannot be
// opened nothing happens.  0.
int PrintReceiptDocument(int kind);

// The settlement window "Rozliczenie" over the receipt in the record
// buffer: its BRU due, the paid amount typed (preset to BRU); Enter shows
// the change (paid less due, 0 when negative) and waits for a key.  Any
// other ending gives 0 for both.
void PaymentSettlementWindow(double* paid, double* change);

// The receipt's items sent to the printer between its begin and finish
// (summary-correction lines, ODC 'T', are not sent, and the total given to
// the printer is the sum of the lines it receives); a failure after the
// begin cancels the printer's receipt.  0 printed, -1 otherwise ("Pusty
// paragon!" for a receipt without items).
int PrintFiscalReceipt();

// The receipt on paper ("PPR", every item, "Do przeniesienia" /
// "Z przeniesienia" at page ends, "RAZEM").  0 printed or the job not
// started, -1 without items ("Pusty paragon!").
int PrintReceiptOnPaper();

// The invoice of the receipt ("FPB" for `variant` 2, gross-based, "FPN"
// otherwise, net-based): 1 printed, 0 the job did not start, -1 without
// items ("Pusty paragon!").
int PrintReceiptInvoice(int variant);

// The PROC/GTU line of the current invoice row's marks (RE1: procedure
// marks from character 1, GTU marks from character 16).
std::string ProcGtuText();
