// Where filled form pages go: the pages of a declaration or fixed-layout
// printout, each a text layer (the form) and a bold layer (the values), with
// its line feeds before the page and its left margin.
//
// The form printers write through these calls into the preview's page file
// (page_file.h): PageSinkOpen / PageSinkWrite / PageSinkClose are
// open_tmp_edit_file / write_page_edit_file / close_tmp_edit_file without a
// stored printout, and the written pages can be read back or dumped as text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "env/print/page_file.h"

// One stored page.
struct SinkPage {
  int width = 0, height = 0;
  int lineFeeds = 0;  // line feeds before the page
  int margin = -1;    // left margin in characters; below 0: the print settings' margin
  std::string text;   // width x height bytes, row after row
  std::string bold;
};

// Opens the store for a job (its page width and height set); 0, or -1 when
// the header gives no page size.  While the store is open a second call does
// nothing and returns 0.
int PageSinkOpen(PrintJob* job);
// 1 while the store is open.
int PageSinkIsOpen();
// Stores page `page` (from 1) of width x height bytes of each layer; 0, or
// -1 when the store is closed, the page number is below 1 or the size passes
// the header's.  A page number above the header's count raises the count.
int PageSinkWrite(PrintJob* job, int page, const char* text, const char* bold, int width, int height,
                  int lineFeeds, int margin);
// Closes the store and forgets its pages (the page file is deleted).
void PageSinkClose();

// The pages stored so far, read back from the page file (index 0 is page 1;
// pages never written are empty).  Valid until the next call.
const std::vector<SinkPage>& PageSinkPages();
// Page n (from 1) as text: the rows of the text layer with every non-blank
// character of the bold layer laid over it, trailing blanks cut, one line
// per row; "" for a page never written.
std::string PageSinkDump(int page);
