// The attachments of a printed VAT-7 return, each a print job of its own
// with its option dialog, page file, preview and stored printout (form 8,
// class 3 VAT-ZD, 1 VAT-ZZ, 2 VAT-ZT):
//
// - VAT-ZD: the bad-debt relief rows the return reports, eight per
//   attachment (three on the first page of the drawn form, five on the
//   second; none and eight on the pre-printed blanks), the totals on the
//   last attachment of the return only;
// - VAT-ZZ, the refund request, and VAT-ZT, the request to shorten the
//   refund term: the taxpayer, the amount and the justification lines.
#pragma once

#include "env/program/environment.h"

struct PrintJob;
struct Vat7PrintFlags;

// The VAT-ZD attachments of the return in the record buffer, from the rows
// of the open bad-debt table (opened for the print when closed); the flags'
// running totals and attachment number are kept.  "Brak korekt VAT dla tej
// deklaracji." when the return has no such row.  0.
int PrintVatZdAttachments(Vat7PrintFlags* flags, int period);

// Page 1 and page 2 of attachment `attachment` into the open page file as
// page `page`; each prints the rows of its blocks from the current row of
// the bad-debt table on and leaves the row after them current.  0 or -1.
int FillVatZdFirstPage(Vat7PrintFlags* flags, PrintJob* job, int width, int rows, int lineFeeds, int margin,
                       ResourceIdFunc templ, const unsigned char* slots, int attachment, int period, int page);
int FillVatZdSecondPage(Vat7PrintFlags* flags, PrintJob* job, int width, int rows, int lineFeeds, int margin,
                        ResourceIdFunc templ, const unsigned char* slots, int period, int page);

// One VAT-ZZ (kind 0) or VAT-ZT (kind 1) of the return of the period, the
// form variant `variant`.  0.
int PrintVatZzZtAttachment(int kind, int period, int variant);
// Its page into the open page file as page 1; 0 or -1.
int FillVatZzZtPage(PrintJob* job, int width, int rows, int lineFeeds, int margin, ResourceIdFunc templ,
                    const unsigned char* slots, int kind, int variant);
