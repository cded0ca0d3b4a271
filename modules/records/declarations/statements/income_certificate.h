// The income certificate "ZAŚWIADCZENIE O ZAROBKACH" of an employee: the
// average net and gross pay of the last months before the issue date, from
// the salary rows by list month and the contracts by bill month.
#pragma once

// The employees list's " Zarobki " items: 0 the dialog and the printout, 1
// the stored printout of the current person.
int IncomeCertificateMenu(int archive);

// The person's net and gross of one month of a year (salary rows of that
// list month, contracts billed in it; another year's tables opened for
// it): true when any row was found.
bool MonthIncomeSums(int month, int year, long person, double* net, double* gross);
// (year of b x 12 + month of b) - (year of a x 12 + month of a) of two
// dates CCYYMMDD.
int MonthsBetween(const char* a, const char* b);

// The certificate's months and averages for a person: the rows wanted
// before the issue date (1 with `oneMonth`; 4 without a contract date; else
// the months from the contract to the issue), the oldest on top.
struct CertificateMonths {
  int count = 0;            // the month rows filled
  bool shown[3] = {};       // rows top to bottom
  bool found[3] = {};
  int year[3] = {}, month[3] = {};
  double net[3] = {}, gross[3] = {};
  double averageNet = 0, averageGross = 0;
};
CertificateMonths ComputeCertificateMonths(long person, const char* issueDate, const char* contractDate,
                                           bool oneMonth);
