// The editor's PIT/O pages of the working years before 2018: part A on
// every row; parts B and C on the first row; the donees (from 2016 five
// with their kinds on two pages, before one page of two); for PIT-36 and
// PIT-37 returns the children, each with its whole-year marks and twelve
// month marks per person (and from 2014 the reliefs typed); the child
// relief limit with its income test, and the month marks moved between the
// row's fields and the context.
#pragma once

struct AttachmentContext;

// The page builder of these years' PIT/O rows.
void DefinePitOPagesOld(AttachmentContext* context, int ordinal);

// The yearly child relief for `children` children: one child only within
// the income limit of the return (56,000.00, or 112,000.00 for spouses
// taxed jointly and for a single parent), else 0 (with `warn` the warning
// "Ulga nie przysługuje - za duży dochód."); two or more the law's amounts
// of the year.
double ChildReliefLimitOld(const AttachmentContext* context, int children, bool warn);

// Before the dialog: from 2016 an empty B06 filled with '4' and the kinds
// taken from it; on a PIT-36 or PIT-37 return the month marks read from
// their fields and the children's states set (months hidden under a
// whole-year mark, names hidden under a PESEL, children beyond K02 hidden).
void PreparePitOControlsOld(AttachmentContext* context);
// On F2, before the row is written: the month marks back into their fields.
void StorePitOMonthsOld(const AttachmentContext* context);
