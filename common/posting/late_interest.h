// Interest on a late payment: the tax-arrears interest (Q5ZAPO) and the
// statutory interest for delay (Q5ODUS) over the days between a due date
// and a payment date, the due date first moved past Saturdays, Sundays and
// the days off of Q5DNWO; and the calculator window "OBLICZENIE ODSETEK".
// Shared by the VAT module (the payment demand) and the records module
// (its notes and its interest menu).
#pragma once

// Results of ComputeLateInterest besides 0.
enum : int {
  kInterestEngineError = -1,  // a table could not be read (or a date is invalid)
  kInterestNoTable = -2,      // the days off or a rate table is empty: its alarm was shown
  kInterestNoRate = -3,       // a late day lies before the first rate of a table: reported
};

// Dates are 8-character texts of year, month and day digits.  The three
// tables must be open (their openers); the engine selects their date tags.
// The outputs start at 0 and are set only on success: the tax-arrears
// interest, the statutory interest (both unrounded) and the days late.  A
// day late is charged at the rate of the last record dated on or before
// it; a rate of TYP 'R' is yearly (divided by 365), any other daily.  0, or
// one of the results above; no caller may take the outputs of a failure as
// computed.
int ComputeLateInterest(const char* dueDate, const char* paymentDate, double amount, double* taxArrears,
                        double* statutory, int* daysLate);

// The calculator "OBLICZENIE ODSETEK" with the first values of its form (a
// null date or amount starts blank).  It opens the three tables itself and
// closes them.  The result of the last calculation, or -1 when none was made.
int InterestCalculator(const char* dueDate, const char* paymentDate, double amount);
