// The IFT-1R register from 2018: one information a year per person paid
// under contracts with foreign persons (kinds 5 and 6), a TYP 'a' row of
// the annual returns Q5PDRR; the list, the form of the year's variant (three
// pages up to 2023, five from 2024), the header filled from the employee's
// card and the income lines from his contracts.
#pragma once
#include <functional>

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
// The income lines from the employee's contracts of the working year.  Up
// to 2023 the D.10 lines of the contracts with a tax: the first rate into
// O05/K10/O06, from 2020 two further rates into O08/K11/O09 and
// O11/K12/O12; contracts of a rate without a line are left out with a
// warning.  From 2024 `ApplyIftContractTotals`.  0; -1 when the user gave
// up waiting for the contracts (nothing is to be stored).
int FillIft1rAmounts();
// Sections N (payments above 200) and O (up to 200) from the contracts:
// per section the first two rates met among the contracts with a tax, each
// with its amounts and taxes, and the contracts without a tax as exempt
// income of line 1; the contracts of a further rate are left out with a
// warning.  Then the sums.  0; -1 as above.
int ApplyIftContractTotals();
// Every sum of the sections E to P from its two lines.
void RecomputeIftSums();
// `take` on every contract of kind 5 or 6 of the current employee billed in
// the working year (the contracts current, their table locked meanwhile).
// 0; -1 when the user gave up waiting for the table.
int ForEachForeignContract(const std::function<void()>& take);
// Every tax of section D from its rate and taxable amount.
void RecalcIft1rTaxes();
// " Generuj ": an information for every qualifying person without one;
// the number added.
int GenerateIft1rRegister();
