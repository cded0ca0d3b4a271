// The page file of a previewed printout and the stored printouts.
//
// A form printout fills whole pages (a text layer and a bold layer) and
// writes them into a temporary page file, "tmp%d.$$$" in the current folder:
// the 312-byte PrintJob header, then one fixed-size slot per page.  The
// preview reads the pages back, lets the user correct them and prints them.
// A page file can be kept as a stored printout under a name built from a
// PrintoutKey: the header as it is, the rest run-length coded.
//
// One page file exists at a time in the process.
#pragma once
#include <cstdint>

// The 312-byte header of a page file and of a stored printout; the same
// bytes in memory and in the file (integers little-endian).
struct PrintJob {
  char reserved0[16];
  char title[70];     // NUL-terminated, program code page
  char subtitle[70];  // as a rule "Data opracowania - %s" with the date
  char reserved1[140];
  int16_t pageCount;
  int16_t pageWidth;   // the largest page width of the printout
  int16_t pageHeight;  // the largest page height
  int16_t declarationFlag;  // non-zero: the pages come from a declaration form page
  char reserved2[8];
};
static_assert(sizeof(PrintJob) == 312, "the page file header is 312 bytes");

// The name of a stored printout.
struct PrintoutKey {
  uint8_t owner;    // 0-35
  uint8_t form;     // 0-35
  int32_t record;
  int32_t period;   // 0-35
  int32_t year;
};

// Creates the page file and writes the header (page width and height set);
// 0 or -1.  While a page file is open a second call does nothing and
// returns 0.
int open_tmp_edit_file(PrintJob* job);
// Writes page `page` (from 1) into its slot: `width` x `height` bytes of each
// layer, the line feeds before the page and its left margin (below 0: the
// margin of the print settings).  A page number above the header's count
// raises the count and rewrites the header first.  0 or -1.
int write_page_edit_file(PrintJob* job, int page, const char* text, const char* bold, int width, int height,
                         int lineFeeds, int margin);
// With a key and flag 0 the page file is first saved as the stored printout
// of the key; then the temporary file is closed and deleted.  0 or -1 (the
// save failed; the temporary file is deleted all the same).
int close_tmp_edit_file(const PrintoutKey* key, int flag);

// ---- for the preview and the other printing units --------------------------------

// 1 while a page file is open.
int PageFileIsOpen();
// The page file's header as last written.
const PrintJob* PageFileHeader();
// Rewrites the header of the open page file; 0 or -1.
int PageFileWriteHeader(const PrintJob* job);
// Reads page `page`: its layers into `text` and `bold` (room for the
// header's width x height each), its size, line feeds and margin.  A
// checksum that differs is shown, and the page is used all the same.  0, or
// -1 after the message (page number past the count, a size past the
// header's, a read error).
int PageFileReadPage(int page, char* text, char* bold, int* width, int* height, int* lineFeeds, int* margin);
// Prints the pages of the open page file through the open print job:
// all of them when `first` is below 0, else first..last; as many times as
// the environment's copiesLeft + 1.  0 or -1.
int PageFilePrint(int pageCount, int first, int last);
// The 12-character file name of a stored printout, with its NUL.
void PrintoutFileName(const PrintoutKey* key, char name[13]);
// 1 when the stored printout of the key exists.
int PrintoutExists(const PrintoutKey* key);
// Opens the stored printout of the key as the page file and copies its
// header into `job`; 0 or -1.
int PageFileOpenStored(const PrintoutKey* key, PrintJob* job);
// The name of the open page file ("" when none).
const char* PageFileName();

// A popup window with attribute 7, title attribute 240 and a double-line
// border of attribute 15; the window (current, shown) or -1.
int OpenBoxWindow(int row, int col, int height, int width, const char* title);
