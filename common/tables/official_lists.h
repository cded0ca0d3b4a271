// The dictionaries that the law fixes: the tax offices (Q5USKA.DBF) and the
// countries (Q5KRAJ.DBF) of a new installation are filled from the official
// code lists committed with the program, its pay-component dictionary
// (Q5PELI.DBF) from the components the payroll's rules are keyed by, the
// tax scale of a year the scale is kept in a table for (Q5TABEyy.DBF) from
// the law's brackets and the days off (Q5DNWO.DBF) from the statutory
// public holidays.  The lists are resources of the main program (texts in
// the program code page, one entry a line, fields separated by ';', lines
// starting with '#' are remarks):
//   5207  tax offices  XML;SKN;NAZ   (KOD numbers the offices from 1)
//   5208  countries    KKR;SUE;KRA;KOD  (KOD the country's currency)
//   5209  pay components  KGS;KZU;ROD;POD;ZUS;OBN;SRE;PLC;NA1
//   5210  tax scales   year;PODS;PODA;PROC  (the year's brackets, lowest first)
//   5211  days off     day;first year;last year;INF  (day MMDD, or E and the
//                      number of days after Easter Sunday)
// The first two are made from the schemas' code lists by
// tools/official_lists/official_lists.py; the third is kept by hand.
#pragma once

struct DbfTable;
struct TableBinding;

enum : int { kTaxOfficesListResource = 5207, kCountriesListResource = 5208, kPayComponentsListResource = 5209,
       kTaxScaleListResource = 5210, kDaysOffListResource = 5211 };

// Fills the open table of the binding from its list when the table holds no
// record at all (a new table).  The whole table is locked for the fill and
// its count read again under the lock, so that of two stations opening a new
// table at once only one fills it; a table holding fewer records than the
// list (one another station is filling) is opened only after that station's
// lock is released, so it is seen whole.  The number of records added: 0
// when the table already has records, when the list is not among the
// program's resources or when the lock was given up; -1 when an append
// failed (the engine has told the user).
int FillTaxOfficesFromList(TableBinding* binding);
int FillCountriesFromList(TableBinding* binding);
int FillPayComponentsFromList(TableBinding* binding);
// The brackets of `year` (none in the list: nothing added).
int FillTaxScaleFromList(TableBinding* binding, int year);
// Every holiday of every year the list's rules cover.
int FillDaysOffFromList(TableBinding* binding);

// Runs `use` over the countries table: the open table (left at its record
// and tag afterwards) or, when it is closed, the table opened for the call
// (a new one filled from its list) and closed again.  The answer of `use`,
// or `unavailable` when the table cannot be opened (its opener has told the
// user).
int WithCountriesTable(int (*use)(DbfTable* table, void* context), void* context, int unavailable);
