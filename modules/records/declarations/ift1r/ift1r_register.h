// The IFT-1R register of 2018 to 2023: one information a year per person
// paid under contracts with foreign persons (kinds 5 and 6), a TYP 'a' row
// of the annual returns Q5PDRR; the list, the three-page form, the header
// filled from the employee's card and the D.10 lines from his contracts.
#pragma once

// The employees list's " IFT-1R ".
int Ift1rRegisterBrowse(int);

// True when the current employee has a contract of kind 5 or 6 in the
// open contracts table.
bool Ift1rPersonQualifies();
// True when Q5PDRR (open) holds an IFT-1R of the current employee for the
// working year.
bool Ift1rExists();

// A new row's header from the current employee into the Q5PDRR record
// buffer (the table locked by the caller): 0 filled, 1 the person is
// skipped, -1 stop (the reason told).
int FillIft1rHeader(int generating);
// The D.10 lines from the employee's contracts of the working year with a
// tax: the first rate into O05/K10/O06, from 2020 two further rates into
// O08/K11/O09 and O11/K12/O12; contracts of a rate without a line are left
// out with a warning.  0; -1 when the user gave up waiting for the
// contracts (nothing is to be stored).
int FillIft1rAmounts();
// Every tax of section D from its rate and taxable amount.
void RecalcIft1rTaxes();
// " Generuj ": an information for every qualifying person without one;
// the number added.
int GenerateIft1rRegister();
