// The one-person data printouts of the partners table: a partner on three
// pages ("Wydruk wspólnika") and a co-worker on one ("Wydruk
// współpracownika"), through the print job with its preview.
#pragma once

struct PrintContext;

// The printouts of the current row.  0.
int PartnerDataPrint();
int CoworkerDataPrint();
// The pages of the current row into a print context (the preview's pages);
// the number of pages ended.
int PartnerPrintPages(PrintContext* ctx);
int CoworkerPrintPages(PrintContext* ctx);
