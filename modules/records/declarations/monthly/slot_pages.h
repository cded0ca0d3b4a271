// The pages of a declaration printout filled by box number: the slot table
// of the form (row from 1 and column of every box, two bytes a box) places
// each value on the page of the box; the templates are the form's pages.
// A box whose slot lies outside its page makes that page fail; a text that
// runs past the page's edge is cut there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/decl/form_page.h"

struct PrintoutKey;

struct SlotPages {
  std::vector<unsigned char> slots;
  std::vector<decl::Form> pages;
  std::function<int(int box)> pageOf;  // 1-based
  int pagedRows = 0;                   // > 0: a slot's row counts on over the pages of this height
  int failedPage = 0;                  // the first page a value did not fit on
  std::vector<int> lastRow;            // the lowest row written on each page

  // Loads the slot table and the pages (the templates unless `blank`);
  // false when the slot table is missing.
  bool Load(int (*slotTable)(), int (*const* templates)(), int count, int rows, int width, bool blank);
  // The text at the box's slot (its second line one row lower); nothing
  // for a box without a slot.
  void Put(int box, const std::string& text, int line = 0);
  void Mark(int box) { Put(box, "X"); }
};

// The job of the pages: the title of the job and preview, the printer's
// report name, the options' pages to print, the shifts of the pre-printed
// form (null: every page at X 0 and Y -1) and the stored printout's key.
// 0 printed, 1 left, -1 when a page failed (told) or nothing could print.
int PrintSlotPages(SlotPages& pages, const char* title, const char* report, int first, int last, bool prePrinted,
                   int* const* x, int* const* y, const PrintoutKey* key);
