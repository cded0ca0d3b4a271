// The pages of a declaration printout filled by box number (see slot_pages.h).
#include "modules/records/declarations/monthly/slot_pages.h"

#include <algorithm>
#include <cstdio>

#include "common/decl/form_print.h"
#include "env/print/page_file.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/resource_dir.h"

// Places declaration values on form pages by box number and prints the result. Load copies the
// slot table and prepares the pages, Put turns a box number into page, row and column, and
// PrintSlotPages paints what was placed. Load must come first, because without slots Put drops
// every value. Put also records the first page that failed and the lowest row used on each page;
// printing refuses on the former and trims pre-printed pages by the latter.
bool SlotPages::Load(int (*slotTable)(), int (*const* templates)(), int count, int rows, int width, bool blank) {
  unsigned size = 0;
  const unsigned char* data = slotTable ? FindResourceData(kMsgClassActive, slotTable(), &size) : nullptr;
  if (!data) return false;
  slots.assign(data, data + size);
  pages.assign(static_cast<std::size_t>(count), decl::Form(rows, width));
  lastRow.assign(pages.size(), 0);
  failedPage = 0;
  for (int i = 0; i < count && !blank; ++i) {
    if (!templates[i]) continue;
    const std::vector<std::string> lines = decl::TemplateLines(templates[i]());
    for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < rows; ++r)
      pages[static_cast<std::size_t>(i)].Put(static_cast<int>(r), 0, lines[r], 1, true);
  }
  return true;
}

void SlotPages::Put(int box, const std::string& text, int line) {
  // Box n takes bytes 2n-2 and 2n-1, so box 3 reads bytes 4 and 5 and needs a table of at least
  // six.
  if (text.empty() || box < 1 || static_cast<std::size_t>(box * 2) > slots.size()) return;
  int row = slots[static_cast<std::size_t>(box * 2 - 2)];
  const int col = slots[static_cast<std::size_t>(box * 2 - 1)];
  if (row == 0) return;
  int page = pageOf ? pageOf(box) : 1;
  if (pagedRows > 0) {
    // With pagedRows 63, slot row 70 becomes row 7 of page 2; this replaces the answer of pageOf.
    page = (row - 1) / pagedRows + 1;
    row = (row - 1) % pagedRows + 1;
  }
  // Added after the page split, so a second line stays on the page of its box and does not run
  // over to the next.
  row += line;
  if (page < 1 || page > static_cast<int>(pages.size())) return;
  decl::Form& f = pages[static_cast<std::size_t>(page - 1)];
  if (row > f.rows || col >= f.width) {
    if (failedPage == 0 || page < failedPage) failedPage = page;
    return;
  }
  // Slot rows count from 1 and form rows from 0; the column is used as stored.
  f.Put(row - 1, col, text);
  int& last = lastRow[static_cast<std::size_t>(page - 1)];
  if (row > last) last = row;
}

namespace {

struct Job {
  SlotPages* pages;
  bool prePrinted;
  int* const* x;
  int* const* y;
};

}  // namespace

int PrintSlotPages(SlotPages& p, const char* title, const char* report, int first, int last, bool prePrinted,
                   int* const* x, int* const* y, const PrintoutKey* key) {
  if (p.failedPage) {
    char text[64];
    std::snprintf(text, sizeof text, "Strona %d: pole poza stroną wydruku."_cp, p.failedPage);
    MessageWindow(kMwWarning, text, nullptr);
    return -1;
  }
  Job job{&p, prePrinted, x, y};
  DeclFormPrint print{};
  print.title = title;
  print.report = report;
  print.reportWidth = 129;
  print.flags = 0x900 | (prePrinted ? 4 : 0);
  print.pageWidth = p.pages.empty() ? 129 : p.pages[0].width;
  print.pageHeight = p.pages.empty() ? 63 : p.pages[0].rows;
  print.prePrinted = prePrinted;
  print.pages = static_cast<int>(p.pages.size());
  print.first = first;
  print.last = last;
  print.key = key;
  print.paint = [](void* context, PrintJob* pj, int number, const unsigned char*) {
    Job& j = *static_cast<Job*>(context);
    decl::Form& f = j.pages->pages[static_cast<std::size_t>(number - 1)];
    const int i = number - 1;
    // On the pre-printed form the user's shifts, and the page only down to
    // its last value.
    const int dx = j.prePrinted && j.x && i < 6 && j.x[i] ? *j.x[i] : 0;
    // The shifts are read through their pointers while painting, for the first six pages at most;
    // without one the page prints at Y -1.
    const int dy = j.prePrinted && j.y && i < 6 && j.y[i] ? *j.y[i] : -1;
    int rows = f.rows;
    // A pre-printed page without values still prints one row.
    if (j.prePrinted) rows = std::max(1, j.pages->lastRow[static_cast<std::size_t>(i)]);
    return write_page_edit_file(pj, number, f.text.c_str(), f.bold.c_str(), f.width, rows, dx, dy);
  };
  print.context = &job;
  return PrintDeclForm(print);
}
