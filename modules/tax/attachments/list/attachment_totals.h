// The totals that several rows of one kind carry on their first row: the
// PIT/B totals of a person's rows, the PIT/O donations, children and
// reliefs of a return's rows; and the numbering of a kind's rows after one
// was deleted.  They work on the current return (AnnualReturnsBinding) and
// its rows in ReturnAttachmentsBinding and ReturnAttachmentDetailsBinding,
// and write the rows they change.
#pragma once

struct AttachmentContext;

// The child-relief limit of the working year (or of `year`) for `children`
// children: 1,112.04 for each of the first two, then from 2014 2,000.04 for
// the third and 2,700.00 for every further one (up to 2013 1,668.12 and
// 2,224.08); 0 for none.
double ChildReliefLimit(int children);
double ChildReliefLimit(int children, int year);

// The eight donation boxes of a person on the current PIT/O row, built
// from the row's own donees by the kind of each donation (character k of
// D23 from form variant 25, of B06 before, for donee k; kind '4' for every
// donee of a row without B06, before 2016).  `spouse` takes
// the spouse's amounts and boxes.  Only the row's own donees count: the
// sums of the other rows are added on the first row by CarryPitOTotals.
void SumPitODonations(int formVariant, bool spouse);

// The person's PIT/B rows of the current return from working year 2019:
// the rows after the first give the partner revenue (O08 + O14) and costs
// (O10 + O16) kept in the context, and the first row is recomputed with
// them and written; from 2022 its K01 becomes the number of the person's
// rows.  False when the person has no first row (nothing written).
bool CarryPitBTotals(AttachmentContext* context, char person);

// The return's PIT/O rows: each row's donation boxes rebuilt from its own
// donees and written, and the first row (this return's row with ordinal 1)
// given the sums of every row's boxes, the number of children (K05), the
// income and tax totals (O15, O16, O25, O26) and, when `childTotals`, the
// child-relief totals of all rows (O21, O22).  With `warn` the relief
// totals above the limit of the children counted are told (storing goes
// on).  The first row is left current; false when there is none.
bool CarryPitOTotals(AttachmentContext* context, bool childTotals, bool warn);

// Numbers the current return's live rows of the kind from 1 in the order of
// their ordinals, each person's apart where the kind numbers them per
// person (PIT/B, PIT/BR, PIT/WZ by A01; PIT/ZG and PIT/WZR across both), and
// writes the rows whose number changed; a person's PIT/BR row that becomes
// the first gets K01 1.  True when the kind is one numbered so.  The
// working years before 2018 number the rows of every kind across both
// persons (`everyKindAcrossPersons`).
bool RenumberAttachments(char kind, bool everyKindAcrossPersons = false);

// True for the kinds whose rows are numbered (several rows to a return).
bool IsNumberedKind(char kind);
// True for the kinds numbered per person (A01).
bool IsNumberedPerPerson(char kind);
