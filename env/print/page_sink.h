// Where filled form pages go: the pages of a declaration or fixed-layout
// printout, each a text layer (the form) and a bold layer (the values), with
// its line feeds before the page and its left margin.
//
// This is the in-memory page store the form printers write through until
// the preview's page file takes over: PageSinkOpen / PageSinkWrite /
// PageSinkClose keep the calling order and the checks of the page file
// (open with the job header, write page n from 1, the header's page count
// grows with the pages), and the stored pages can be read back or dumped as
// text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The 312-byte header of a printout's page file.
struct PrintJob {
  char reserved0[16];
  char title[70];     // NUL-terminated, program code page
  char subtitle[70];  // as a rule "Data opracowania - %s" with the date
  char reserved1[140];
  int16_t pageCount;
  int16_t pageWidth;   // the largest page width of the printout
  int16_t pageHeight;  // the largest page height
  int16_t declarationFlag;
  char reserved2[8];
};
static_assert(sizeof(PrintJob) == 312, "the page file header is 312 bytes");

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
// Closes the store and forgets its pages.
void PageSinkClose();

// The pages stored so far (index 0 is page 1; pages never written are empty).
const std::vector<SinkPage>& PageSinkPages();
// Page n (from 1) as text: the rows of the text layer with every non-blank
// character of the bold layer laid over it, trailing blanks cut, one line
// per row; "" for a page never written.
std::string PageSinkDump(int page);
