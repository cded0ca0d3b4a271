// One print job of a declaration form's pages: the printer opened for the
// form's report, its slot table loaded, every page painted into the page
// file, the preview (F2 prints the chosen pages, Esc leaves), and the pages,
// as edited, kept as the stored printout of the key once they were printed.
// The options dialog before it and the pages' contents are the form's.
#pragma once

#include "env/program/environment.h"

struct PrintJob;
struct PrintoutKey;

struct DeclFormPrint {
  const char* title;          // the job's and the preview's title
  const char* heading;        // the job's header line instead of the title (null: the title)
  const char* report;         // the printer settings' report name
  int reportWidth;            // the report's width for the printer
  int flags;                  // the print job's flags (the pre-printed form's included)
  int pageWidth, pageHeight;  // the widest and tallest page of the page file
  bool prePrinted;            // the pages go on the pre-printed form
  ResourceIdFunc slots;       // the slot table, `slotBytes` bytes of it (null and 0: none)
  int slotBytes;
  int pages;                  // the pages painted, 1 to pages
  int first, last;            // the pages the preview prints
  const char* date;           // "Data opracowania" CCYYMMDD; null: the working date
  const PrintoutKey* key;     // the stored printout; null: none kept
  // After the printer opened, before the first page: non-zero prints
  // nothing.  Null: nothing to do.
  int (*start)(void* context);
  // Page `page` into the open page file; 0, or -1 when it was not made.
  int (*paint)(void* context, PrintJob* job, int page, const unsigned char* slots);
  void* context;
};

// 0 when the pages were printed, 1 when the preview was left with Esc, -1
// when the printer, the slot table, the page file or a page failed (nothing
// printed, the older stored printout kept).
int PrintDeclForm(const DeclFormPrint& print);
