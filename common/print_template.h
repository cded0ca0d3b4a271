// Fixed-layout printouts of text pages.
#pragma once
#include <string>
#include <vector>

struct PrintContext;
struct PrintoutKey;

// The text template of a page: a text resource of the active module (lines
// of the page, ended by newlines) laid into the page's template layer, line
// by line, cut at the page's width and height.
void LayPrintTemplate(PrintContext* ctx, int resource);
// The same for `count` lines of the text from line `first`, laid from page
// row `row` on (a text longer than one page laid over several).
void LayPrintTemplateLines(PrintContext* ctx, int resource, int first, int row, int count);

// A printout of `pages` pages of width x height cells in the print job
// `report` of the table: `fill` defines and lays the pages and gives how
// many it ended; when it ended all of them and no put failed they open in
// the page editor titled `title`, where F2 prints them.  0.
int PrintFixedPages(void* table, const char* report, const char* title, int width, int height, int pages,
                    int (*fill)(PrintContext*));

// Pages already laid out as lines of text (each cut at the width, at most
// `height` lines) printed as PrintFixedPages prints, every text in the
// value layer; without `preview` printed at once.  0.
int PrintLinePages(void* table, const char* report, const char* title, int width, int height,
                   const std::vector<std::vector<std::string>>& pages, bool preview = true);

// A page of `rows` rows of `width` characters (`text`, with its bold layer
// `bold` or null) shown in the page viewer titled `title` first; only F2
// there starts the print job `report` of the table (init_prn with `flags`)
// and prints it once per copy of the print settings.  0, also when the
// viewer was left with Esc; -1 when the job did not start.
int PreviewThenPrintTextPage(void* table, const char* report, const char* title, std::string text,
                             std::string bold, int width, int rows, int flags = 0);

// A fixed-layout printout kept for the archive: the print job `report` of
// the table (init_prn with `title`, `width` and `flags`), the pages that
// `fill` defines and lays (it gives how many it ended) under the job title
// `jobTitle`, shown in the page editor, where F2 prints pages 1 to `pages`;
// once printed (or once shown, with keepUnprinted) they are stored under
// `key` (none when it is null).  0 when
// printed, 1 when the editor was left without printing, -1 when the job or
// a page failed.
struct StoredPrintout {
  void* table;
  const char* report;
  const char* title;
  int width;
  int flags;
  const char* jobTitle;
  const PrintoutKey* key;
  // Kept also when the editor was left without printing.
  bool keepUnprinted = false;
  // Printed without the page editor.
  bool withoutPreview = false;
};
int PrintStoredPages(const StoredPrintout& printout, int height, int pages, int (*fill)(PrintContext*, void*),
                     void* user);
