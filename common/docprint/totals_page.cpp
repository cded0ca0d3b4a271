// The one-page reports of the registers (see totals_page.h).
#include "common/docprint/totals_page.h"

#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"

namespace {

constexpr int kAmountWidth = 12;
// Two decimals, thousands groups only where they fit the width.
constexpr unsigned kAmountFlags = 2 | 0x40;
// Character printing in the condensed (legal) font.
constexpr int kPrintMode = kPrnCharacterOnly | kPrnLegalFont;

}  // namespace

// Both year limits are inclusive and the first match wins, so the order matters where ranges
// overlap. The result points into the caller's array and may be null, which must be tested before
// it is passed on as a reference.
const TotalsPageLayout* TotalsLayoutOfYear(const TotalsPageLayout* layouts, int count, int year) {
  for (int i = 0; i < count; ++i)
    if (year >= layouts[i].firstYear && year <= layouts[i].lastYear) return &layouts[i];
  return nullptr;
}

// `values` must reach the highest index named in the layout's cells. After success the caller owns
// the page until ShowTotalsPage or FreePrintPage releases it.
int FillTotalsPage(docprint::PrintPage* page, const TotalsPageLayout& layout, const double* values) {
  if (docprint::AllocPrintPage(page, layout.templ, layout.width, layout.rows) != 0) return -1;
  for (int i = 0; i < layout.cellCount; ++i) {
    const TotalsCell& c = layout.cells[i];
    docprint::PutNumber(page, c.row, c.col, values[c.value], c.width > 0 ? c.width : kAmountWidth, kAmountFlags);
  }
  return 0;
}

int ShowTotalsPage(docprint::PrintPage* page, const TotalsPageLayout& layout, const char* title, const char* header,
                   void* table, const char* reportName) {
  int key = edytuj_memory(page->form, page->overlay, layout.rows, layout.width, title, 1, 1, 0);
  // Printing has to precede FreePrintPage because it reads the same layers. Its result is not
  // passed on; the caller gets only the key.
  if (key == kKeyF2) PrintOnePageReport(page, page->rows, table, reportName, layout.width, kPrintMode, {header});
  docprint::FreePrintPage(page);
  return key;
}

int PrintOnePageReport(docprint::PrintPage* page, int rows, void* table, const char* reportName, int width, int mode,
                       std::initializer_list<const char*> headers, int pageBreak) {
  if (init_prn(table, "SUM", reportName, width, mode) != 0) return -1;
  Environment* env = EnvCurrent();
  // A break outside 1 to `rows` - 1 means a single part. With 90 rows and a break at 60, rows 0 to
  // 59 and 60 to 89 go on separate pages.
  const int first = pageBreak > 0 && pageBreak < rows ? pageBreak : rows;
  int rc = 0;
  for (;;) {
    // Every later step is chained through `ok`, so nothing more is sent to the printer after the
    // first failure.
    bool ok = drukuj_top_margin() == 0 && drukuj_nazwa_wlasciciela() == 0;
    for (const char* h : headers) ok = ok && drukuj(h) == 0 && drukuj_line_feed(1) == 0;
    ok = ok && docprint::PrintRows(page, 0, first) == 0 && drukuj_form_feed() == 0;
    if (first < rows)
      ok = ok && drukuj_top_margin() == 0 && docprint::PrintRows(page, first, rows) == 0 && drukuj_form_feed() == 0;
    if (!ok) {
      rc = -1;
      break;
    }
    // The counter is tested as it was before the decrease: a value of 2 gives three passes.
    // Without an environment there is one pass.
    const int left = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = left - 1;
    if (left < 1) break;
  }
  deinit_prn();
  return rc;
}
