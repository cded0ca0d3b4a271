// The page model of the document printouts (see print_page.h).
#include "common/docprint/print_page.h"

#include <algorithm>
#include <cstring>

#include "common/fields.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace docprint {

namespace {

enum : unsigned { kAmountFlags = 2, kQuantityFlags = 164, kPriceFlags = 452, kRateFlags = 33 };
enum : int { kAmountWidth = 11, kQuantityWidth = 13, kPriceWidth = 12, kRateWidth = 4 };

// Checks the row alone; columns are clipped in PutText.
bool Inside(const PrintPage* page, int row) { return page && page->form && row >= 0 && row < page->rows; }

// The formatted number kept within its width where the thousands
// separators leave room: the blanks they pushed out on the left are taken
// back, so that the column's right edge stays put.
std::string NumberText(double value, int width, unsigned flags) {
  char buffer[256];
  int n = MemPrintDoubleFmt(buffer, value, std::clamp(width, 1, 60), flags);
  // A negative count from the formatter gives an empty text.
  std::string text(buffer, static_cast<std::size_t>(std::max(0, n)));
  while (static_cast<int>(text.size()) > width && !text.empty() && text.front() == ' ') text.erase(0, 1);
  // Only leading blanks are given up, never digits: 13 characters with three leading blanks shrink
  // to 11 at width 11, while a number that is too long by itself stays longer than the width.
  return text;
}

}  // namespace

// The old buffers are released first, so the page must hold either earlier buffers or its initial
// values when it comes here. The width and row count are set only on success.
int AllocPrintPage(PrintPage* page, ResourceIdFunc templ, int width, int rows) {
  if (!page || width <= 0 || rows <= 0) return -1;
  FreePrintPage(page);
  int bytes = width * rows;
  if (print_alloc(&page->form, &page->overlay, bytes, templ) != 0) {
    print_free(&page->form, &page->overlay);
    return -1;
  }
  // A missing or short template leaves zero bytes, which would end a
  // printed row early: they become blanks.
  std::replace(page->form, page->form + bytes, '\0', ' ');
  // Copied after the zero bytes have become blanks, so that RestoreRows brings back printable rows
  // too.
  page->templ.assign(page->form, page->form + bytes);
  page->width = width;
  page->rows = rows;
  return 0;
}

void FreePrintPage(PrintPage* page) {
  if (!page) return;
  print_free(&page->form, &page->overlay);
  page->templ.clear();
}

// Any layer other than kForm means the overlay. The row is `width` characters inside one block
// with no terminator, so writing past its end would run into the next row.
char* RowOf(PrintPage* page, int layer, int row) {
  if (!Inside(page, row)) return nullptr;
  char* base = layer == kForm ? page->form : page->overlay;
  return base + static_cast<std::size_t>(row) * static_cast<std::size_t>(page->width);
}

// Clips at both edges instead of failing: "ABCD" at column -2 leaves "CD" in columns 0 and 1. A
// zero byte in the text is written as a blank, so it cannot end the row early.
void PutText(PrintPage* page, int layer, int row, int col, std::string_view text) {
  char* line = RowOf(page, layer, row);
  if (!line) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    long at = col + static_cast<long>(i);
    if (at < 0) continue;
    if (at >= page->width) break;
    char c = text[i];
    line[at] = c == '\0' ? ' ' : c;
  }
}

// `end` is the column after the last character: "ABC" with end 10 takes columns 7 to 9.
void PutTextRight(PrintPage* page, int layer, int row, int end, std::string_view text) {
  PutText(page, layer, row, end - static_cast<int>(text.size()), text);
}

void PutTextCentred(PrintPage* page, int layer, int row, int col, int width, std::string_view text) {
  // Four characters in a width of 10 from column 20 start at 23. A text wider than the area starts
  // at `col` and runs past the area.
  int start = col + std::max(0, (width - static_cast<int>(text.size())) / 2);
  PutText(page, layer, row, start, text);
}

void PutField(PrintPage* page, int row, int col, DbfField* field) {
  if (!field) return;
  PutText(page, kData, row, col, FldQStr(field, kQsTrimRight));
}

void PutRule(PrintPage* page, int row, int col, int count, char c) {
  if (count > 0) PutText(page, kForm, row, col, std::string(static_cast<std::size_t>(count), c));
}

int PutCaptionRight(PrintPage* page, int row, int end, std::string_view caption) {
  std::string text(caption);
  text += ':';
  PutTextRight(page, kForm, row, end, text);
  // The colon stands in column end - 1 and column `end` is left alone, so a value put at the
  // returned column has a gap before it.
  return end + 1;
}

void PutNumber(PrintPage* page, int row, int col, double value, int width, unsigned flags) {
  PutText(page, kData, row, col, NumberText(value, width, flags));
}

void PutAmount(PrintPage* page, int row, int col, double value) {
  PutNumber(page, row, col, value, kAmountWidth, kAmountFlags);
}
void PutQuantity(PrintPage* page, int row, int col, double value) {
  PutNumber(page, row, col, value, kQuantityWidth, kQuantityFlags);
}
void PutPrice(PrintPage* page, int row, int col, double value) {
  PutNumber(page, row, col, value, kPriceWidth, kPriceFlags);
}
void PutRate(PrintPage* page, int row, int col, double value) {
  PutNumber(page, row, col, value, kRateWidth, kRateFlags);
}

std::string AmountText(double value) { return NumberText(value, kAmountWidth, kAmountFlags); }
std::string RateText(double value) { return NumberText(value, kRateWidth, kRateFlags); }

// Writes nothing and returns false unless `amountsIn` is 'O' and the currency is named and is not
// PLN. Each amount is converted and rounded separately: 10.01 at a rate of 4.25 gives 42.54.
bool PutPlnTotalsRow(PrintPage* page, int row, char amountsIn, const std::string& currency, double rate,
                     double basis, double vat, double other, int colBasis, int colVat, int colOther) {
  if (amountsIn != 'O' || currency.empty() || currency == "PLN") return false;
  PutText(page, kData, row, 77, "PLN");
  PutAmount(page, row, colBasis, ROUND(rate * basis, 2));
  PutAmount(page, row, colVat, ROUND(rate * vat, 2));
  PutAmount(page, row, colOther, ROUND(rate * other, 2));
  return true;
}

// Each call advances the page counter, so call it once for each numbered page.
void PutPageNumber(PrintPage* page, int row, int col) {
  if (!page) return;
  char label[8];
  PageNumberLabel(label, page->pageNo, page->english ? 1 : 0);
  PutText(page, kData, row, col, std::string_view(label, 7));
  ++page->pageNo;
}

// `last` is exclusive, and the range is cut to the page. Both layers are blanked, the template's
// text included; RestoreRows brings that text back.
void ClearRows(PrintPage* page, int first, int last) {
  if (!page || !page->form) return;
  first = std::max(first, 0);
  last = std::min(last, page->rows);
  for (int row = first; row < last; ++row) {
    std::memset(RowOf(page, kForm, row), ' ', static_cast<std::size_t>(page->width));
    std::memset(RowOf(page, kData, row), ' ', static_cast<std::size_t>(page->width));
  }
}

void RestoreRows(PrintPage* page, int first, int last) {
  if (!page || !page->form) return;
  first = std::max(first, 0);
  last = std::min(last, page->rows);
  for (int row = first; row < last; ++row) {
    std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(page->width);
    // The form returns to the saved template while the overlay becomes blank, so anything put into
    // either layer since is lost.
    std::memcpy(page->form + at, page->templ.data() + at, static_cast<std::size_t>(page->width));
    std::memset(page->overlay + at, ' ', static_cast<std::size_t>(page->width));
  }
}

// `last` is exclusive. An empty range counts as success, and the lines left are reduced only after
// the rows have printed: rows 5 to 8 take three lines.
int PrintRows(PrintPage* page, int first, int last) {
  if (!page || !page->form) return -1;
  first = std::max(first, 0);
  last = std::min(last, page->rows);
  if (last <= first) return 0;
  if (print_lines(page->form, page->overlay, page->width, first, last, 0, -1) != 0) return -1;
  page->linesLeft -= last - first;
  return 0;
}

int PrintRow(PrintPage* page, int row) { return PrintRows(page, row, row + 1); }

void StartPhysicalPage(PrintPage* page) {
  if (page) page->linesLeft = Printer.rows - Printer.topMargin;
}

int PrintTopMargin(PrintPage*) { return drukuj_top_margin() == 0 ? 0 : -1; }

// The line count starts afresh only after a successful form feed, and before the top margin is
// printed.
int NextPhysicalPage(PrintPage* page) {
  if (drukuj_form_feed() != 0) return -1;
  StartPhysicalPage(page);
  return PrintTopMargin(page);
}

// One row of the page serves twice: filled with the outgoing label for the old page, then with the
// incoming one for the new page. It appears only if `before` and `after` list it. The `sums`
// callback runs for both fillings, so it should write the totals without changing them.
int CarryOverPage(PrintPage* page, const CarryOver& carry) {
  if (!page || !page->form) return -1;
  auto fill = [&](const char* label) {
    // Clearing the row also removes its template text, so the callback must redraw whatever the
    // row needs besides the label.
    ClearRows(page, carry.row, carry.row + 1);
    if (label) PutTextRight(page, kData, carry.row, carry.labelEnd, label);
    if (carry.sums) carry.sums(page, carry.row, carry.context);
  };
  auto printEach = [&](const std::vector<int>& rows) {
    for (int row : rows)
      if (PrintRow(page, row) != 0) return -1;
    return 0;
  };
  fill(carry.outLabel);
  if (printEach(carry.before) != 0 || NextPhysicalPage(page) != 0) return -1;
  if (carry.header && carry.header(page, carry.context) != 0) return -1;
  fill(carry.inLabel);
  return printEach(carry.after);
}

const char* CarryOutLabel(bool english) { return english ? "To next page" : "Do przeniesienia"; }
const char* CarryInLabel(bool english) { return english ? "From previous page" : "Z przeniesienia"; }

// Two lines are held back: with 10 left, 8 rows still fit and 9 call for a carry-over.
bool NeedsCarryOver(const PrintPage* page, int rowsNeeded) { return page && page->linesLeft - 2 < rowsNeeded; }

// Each copy gets a fresh page numbered from 1, so changes made by one pass do not reach the next.
// A failed pass ends the loop without a form feed, and its page is still freed.
int PrintCopies(ResourceIdFunc templ, int width, int rows, bool english, PrintPassFn pass, void* context) {
  Environment* env = EnvCurrent();
  int rc = 0;
  for (int copy = 0;; ++copy) {
    PrintPage page;
    page.english = english;
    page.pageNo = 1;
    if (AllocPrintPage(&page, templ, width, rows) != 0) {
      rc = -1;
      break;
    }
    StartPhysicalPage(&page);
    rc = pass ? pass(&page, copy, context) : 0;
    if (rc == 0 && drukuj_form_feed() != 0) rc = -1;
    FreePrintPage(&page);
    if (rc != 0) break;
    // Read after the pass and tested before the decrement, so the count means further copies: 2
    // gives three passes, numbered 0 to 2. Without an environment there is one pass.
    int left = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = left - 1;
    if (left <= 0) break;
  }
  return rc;
}

// The closing rows run from 34 to before `end` and are kept together: with end 50 they need 16
// lines, and 15 left start a new page. Row 22 is the work row for the totals and both labels. The
// page must not be null.
int PrintClosingRows(PrintPage* page, int end, const FooterFit& fit) {
  if (page->linesLeft < end - 34) {
    // Row 34 closes the old page here and is printed again below as the first closing row.
    if (PrintRow(page, 34) != 0) return -1;
    ClearRows(page, 22, 23);
    PutTextRight(page, kData, 22, fit.labelEnd, fit.totalLabel);
    if (fit.totals) fit.totals(page, 22, fit.context);
    if (PrintRow(page, 22) != 0) return -1;
    ClearRows(page, 22, 23);
    PutTextRight(page, kData, 22, 130, fit.nextPageLabel);
    if (PrintRow(page, 22) != 0 || NextPhysicalPage(page) != 0) return -1;
    if (fit.title) fit.title(page, fit.context);
    // Row 22 still holds the next-page label unless the title callback has rewritten it.
    if (PrintRow(page, 22) != 0) return -1;
  }
  return PrintRows(page, 34, end);
}

}  // namespace docprint
