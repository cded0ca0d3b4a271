// Income tax by the progressive tax scale: the tax of a year's income by
// the scale of the working year (the annual returns, and the advances of
// the first months of 2022), by the scale in force from July 2022, and on
// the cumulative base of the advances of 2017 to 2021.  The rates come from
// the tax-year table; the years before 2017 read the tax-scale table of the
// working year (Q5TABE), opened and closed here.
#pragma once

struct TaxScaleRates;

// The tax of the income by a scale of two brackets: above the threshold
// the tax of the threshold plus the higher rate, else the lower rate less
// the tax-reducing amount (not below 0); without the reducing amount when
// noReduction.  Rounded to 2 decimals; 0 for an income not above 0.
double TaxByScale(const TaxScaleRates& scale, double income, int noReduction);

// The tax of a year's income by the scale of the working year; 0, or -1
// when the tax-scale table was needed and could not be used (the tax is
// then not to be used).  From 2017 to 2021 the result may be negative (the
// callers clamp it).
int ScaleTax(double* tax, double income, int noReduction);
// By the scale of 12 % and 32 % in force from July 2022; always 0.
int ScaleTax2022(double* tax, double income, int noReduction);
// The tax on the cumulative advance base of period `period` (a month, or a
// quarter when `quarterly` is 'T') of the working years 2017 to 2021,
// neither rounded nor clamped; 0, or -1 as ScaleTax.
int ScaleAdvanceTax(double* tax, double base, int noReduction, int period, char quarterly);

// One action of the user that computes a return several times (leaving the
// attachments list, whose pass computes after each kind of attachment):
// while one lasts, an empty tax-scale table is told ("Brak tabeli
// podatkowej!") the first time only, so that the action shows one box that
// takes one key, and the user's next keys reach the screen they were typed
// for.  Outside one, every failing computation tells it.  Nested ones belong
// to the outermost.
class EmptyScaleToldOnce {
 public:
  EmptyScaleToldOnce();
  ~EmptyScaleToldOnce();
  EmptyScaleToldOnce(const EmptyScaleToldOnce&) = delete;
  EmptyScaleToldOnce& operator=(const EmptyScaleToldOnce&) = delete;
};
