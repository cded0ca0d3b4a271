// The printed VAT-12 return of a month: on plain paper over the page
// template, or over the pre-printed form with its two shifts; the stored
// printout of the month and, for a correction with its explanation, the
// ORD-ZU form.
#pragma once

struct PrintJob;
struct Vat12Form;

// The current record of TaxVatReturns is the month's.  0.
int PrintVat12(int month);
int ReprintVat12Archive(int month);

// Lays the page of the current record into the page file of the open job:
// the plain layout, or the pre-printed one with `preprinted`, `lineFeeds`
// and `margin`.  0, or -1 when the template is missing or the write failed.
int FillVat12Page(PrintJob* job, const Vat12Form* form, bool preprinted, int lineFeeds, int margin);
