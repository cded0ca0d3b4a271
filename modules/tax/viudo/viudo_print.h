// The printed form of a VIU-DO return (129 x 63 pages from two page
// templates of the module), its preview and print, and the stored printout.
#pragma once

struct PrintJob;

// " Deklarację ": the print options, the pages of the current return, the
// preview and print, the stored printout.  0.
int PrintViuDo(int parameter);
// " Archiwum ": the stored printout of the current return.  0.
int ReprintViuDoArchive(int parameter);

// Builds the pages of the current return into the open page file of `job`
// (the line feeds before each page and its left margin, -1 the print
// settings' margin, handed to every page write); *pageCount gets the number
// of pages.  0, or -1 when a template is missing or a page write failed.
int FillViuDoPages(PrintJob* job, int lineFeeds, int margin, int* pageCount);
