// The preparation of a VIU-DO return: its detail rows (per country, kind of
// supply, rate kind and rate, and per corrected quarter) and its amounts in
// euro, built anew from the quarter's rows of the VAT-OSS register, and the
// quarterly euro rates of the other currencies (asked once and kept in the
// shared rates table).
//
// The caller has opened the returns (ViuDoBinding), their rows
// (ViuDoRowsBinding), the OSS register (OssBinding) and the euro rates
// (EbcRatesBinding).  Each routine leaves the selected tags as it found
// them.
#pragma once

// The euro rate of the currency for the quarter (units of the currency per
// 1 EUR) as the user enters it: the window "WPISZ KURS <year> kw.
// <quarter>", any positive rate; 0 when the user left it with Esc.
double AskEurRate(int year, int quarter, const char* currency);

// Makes sure that every currency of the quarter's OSS rows other than EUR
// has its rate in the rates table: a missing one is asked (AskEurRate) and
// stored.  0; -1 when the user left a rate window with Esc (the rates
// entered before stay stored, nothing else is changed).
int EnsureViuDoRates(int year, int quarter);

// Prepares the return of record `record` (flag `modify` 1 when it existed,
// 0 when it was just added) from the OSS register: its date of completion,
// the detail rows built anew, its amounts, the supply rows without VAT
// dropped, its stamp; the return is held (record lock) from the reading to
// its write, so that another station preparing it meanwhile waits.  0, or -1
// when nothing was changed (a rate window left with Esc, the return or its
// rows not locked).
int PrepareViuDo(int modify, long record);

// Deletes the detail rows of the return and packs the rows table when there
// were any.
void DeleteViuDoRows(long record);
// The return's totals and the 54 state fields (on the record buffer) to 0.
void ClearViuDoAmounts();
// Deletes the return's supply rows whose VAT is not above 0 (and packs).
void DropEmptyViuDoSupplies(long record);
// Adds the amount to the state's VAT (correction) field of the return's
// buffer; a code outside the 27 states adds nothing.
void AddCountryVat(const char* code, double amount);
void AddCountryCorrection(const char* code, double amount);
