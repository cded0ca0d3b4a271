// The exchange-rate lookup of foreign-currency documents: the rate of a
// currency for a day from the shared rates table Q5KURS.DBF (all firms,
// common folder), with the question whether to take a rate of an earlier
// day, and the dialog that types a rate in and stores it for the next time.
//
// Days are day numbers (date4long).  Callers pass the day before the
// document's decisive date.
#pragma once

// Finds the rate of `currency` (its first three characters, upper-cased)
// for `day`.  `forPosting` 1 words the questions "księgowania", 0 "VAT";
// `redraw` 1 redraws the entry fields of the active window afterwards.
// 0 for "PLN" (*rate untouched); 1 with *rate accepted or typed in; -1 when
// the rates table cannot be opened, the dialog is left with Esc or storing
// the typed rate fails.
int FindCurrencyRate(const char* currency, long day, double* rate, int redraw, int forPosting);

// The question and the dialog over the open rates table, for the currency
// set by FindCurrencyRate: `state` 1 a rate of exactly `day` is current,
// 0 an earlier rate is current, -1 none.  Results as FindCurrencyRate.
int ConfirmOrEnterRate(int state, const char* currency, long day, double* rate, int forPosting);

// Seeks the current currency and the date of `day` in the open rates
// table's currency tag: 1 found, -1 not.
int SeekRateOfDay(long day);
