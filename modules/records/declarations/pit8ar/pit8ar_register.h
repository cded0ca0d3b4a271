// The PIT-8AR register of the lump-sum income tax withheld month by month:
// before 2018 the twelve rows of the yearly Q5P8AR table, from 2018 the
// twelve TYP '9' rows of the annual returns Q5PDRR (2018's months carried
// over once from the old table).  The month window collects the flat-rate
// and the foreign persons' contracts, computes the sum and the amount to
// pay, and offers the payment order; the list exports the e-declaration.
#pragma once
#include <string>

// The contracts browse's " PIT-R ": the register of the working year.
int Pit8arRegisterBrowse(int);

// The tax withheld from the contracts billed in month m of the working year
// (January also from the previous year's contracts billed in it): with
// `foreign` 0 the flat-rate commission and specific-task contracts (kinds 3
// and 4), with 1 the foreign persons' (kinds 5 and 6).  0; 50 when the user
// gave up waiting for the contracts (nothing is to be stored); -1.
int SumFlatRateContractTax(int month, int foreign, double* tax);

// The month's name and the working year ("Maj 2021").
std::string MonthOfWorkingYearCaption(int month);

// 2018: the months of the old table carried over into the 2018 rows of the
// open Q5PDRR once (RWS 99 on the January row); each old row to the row of
// its month, nothing else written.  The number of months carried over.
int CarryOverPit8ar2018();

// The annual data from 2019 on the January row of the open Q5PDRR
// (current): blank purpose and kind of correction '1', a blank signer and
// position from the taxpayer's contact person; then the window
// "Cel złożenia formularza", the kind and reasons of a correction enabled
// only for a correction.  F2 writes the row; the closing key (kDlgAccepted
// when saved).
void Pit8arDeclarationDefaults();
int Pit8arPurposeWindow();

// The month form's recomputation on the current row of the open Q5PDRR:
// the sum of the income items, less the payer's remuneration (not below
// 0), from 2023 less the reduction (not below 0); each stored with its
// field's decimals before the next step reads it.
void Pit8arRecompute();
