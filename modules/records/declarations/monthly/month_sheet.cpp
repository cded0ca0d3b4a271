// The monthly sheet (see month_sheet.h).
#include "modules/records/declarations/monthly/month_sheet.h"

#include <cstdio>

#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// Lays one month's register sheet out on a single form in memory and hands that form to the
// declaration printer. PrintMonthSheet places all the text first; the paint callback then only
// writes the finished page, reaching it through the context pointer. Painting holds the form and
// lives on the stack of PrintMonthSheet for the whole print call.
struct Painting {
  decl::Form page;
};

}  // namespace

std::string SheetAmount(double value, bool twoDecimals) {
  char text[32];
  // ROUND comes before the cast to long in the other branch, since the cast alone would cut:
  // 1234.56 gives "1235", not "1234".
  if (twoDecimals) std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2));
  else std::snprintf(text, sizeof text, "%ld", static_cast<long>(ROUND(value, 0)));
  return text;
}

int PrintMonthSheet(const MonthSheet& s) {
  Painting p{decl::Form(s.rows, s.width)};
  int row = 0;
  for (const std::string& line : s.payer) p.page.Put(row++, 3, line);
  p.page.Put(row + 1, 3, s.caption, 1, true);
  int at = s.firstLine;
  for (const MonthSheetLine& l : s.lines) {
    p.page.Put(at, 3, l.label, 1, true);
    // Right-aligns the amount: with amountEnd 60, "123.45" starts at column 54 and ends at 59.
    const int start = s.amountEnd - static_cast<int>(l.amount.size());
    // A dotted leader from the label to its amount.
    for (int c = 3 + static_cast<int>(l.label.size()) + 1; c < start - 1; ++c) p.page.Put(at, c, ".", 1, true);
    p.page.Put(at, start, l.amount);
    at += s.lineStep;
  }
  // The loop has already stepped past the last item, so the office stands lineStep + 1 rows below
  // it.
  if (!s.office.empty()) {
    p.page.Put(at + 1, 3, "Urząd skarbowy:"_cp, 1, true);
    p.page.Put(at + 1, 19, s.office);
  }
  DeclFormPrint job{};
  job.title = s.title;
  job.report = s.report;
  job.reportWidth = s.width;
  job.flags = 2304;
  job.pageWidth = s.width;
  job.pageHeight = s.rows;
  job.pages = 1;
  job.first = 1;
  job.last = 1;
  job.key = s.key;
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
    decl::Form& page = static_cast<Painting*>(context)->page;
    return write_page_edit_file(print, number, page.text.c_str(), page.bold.c_str(), page.width, page.rows, 0, -1);
  };
  job.context = &p;
  return PrintDeclForm(job);
}
