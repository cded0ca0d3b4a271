// The summary "Podsumowanie ewidencji VAT" of the rows the browse's filters pass.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/form_page.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_browse.h"
#include "modules/tax/jpkv7/jpkv7_row.h"

namespace {

using namespace jpkf;

// Slots 0 to 22 hold K_10 to K_32, 23 and 24 K_35 and K_36 negated, 25 to 32 K_40 to K_47, 33 and
// 34 MAZ and MAR, 35 and 36 KNP and KNU, 37 and 38 the net and tax of FP rows. AddRowToJpkSummary
// and JpkSummaryCells both rely on this order.
constexpr int kTotals = 39;
constexpr int kWidth = 120, kHeight = 52;
constexpr int kNetCol = 94, kTaxCol = 107;
constexpr int kSummaryPage = 592;

// Kept after the run so that JpkSummaryTotals can hand it out; it holds the last register summed.
double g_totals[kTotals];

void PutText(PrintContext* ctx, int row, int col, const std::string& text, unsigned flags = 0) {
  if (!text.empty()) PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), flags);
}

// Without a bound taxpayer table or the named field the line is empty, and PutText then prints
// nothing.
std::string PayerLine(const char* name) {
  DbfField* f = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr;
  return f ? std::string(FldQStr(f, kQsTrimRight)) : std::string();
}

// The summary page on the print context; 0 when it was shown.
int PrintSummaryPage(const char* filterText) {
  const char* title = "Podsumowanie ewidencji VAT";
  if (init_prn(TaxpayerBinding.table, "JV7", title, kWidth, 0) != 0) {
    deinit_prn();
    return -1;
  }
  PrintPageDefinition pages[1];
  PrintContext ctx;
  InitPrint(&ctx, kWidth, kHeight, 0, 0, pages, sizeof pages, title);
  PrintDefinePage(&ctx, nullptr, kWidth, kHeight, 0, 0, nullptr, nullptr, 0);
  int result = -1;
  if (PrintBeginPage(&ctx)) {
    const std::vector<std::string> lines = decl::TemplateLines(kSummaryPage);
    // Template lines past the page height are dropped, and a shorter template just ends early.
    for (int row = 0; row < kHeight && row < static_cast<int>(lines.size()); ++row)
      PutText(&ctx, row, 0, lines[static_cast<std::size_t>(row)], kPtTemplate);
    PutText(&ctx, 0, 1, PayerLine("NA1"));
    PutText(&ctx, 1, 1, PayerLine("NA2"));
    PutText(&ctx, 4, 1, filterText ? filterText : "");
    for (const JpkSummaryCell& c : JpkSummaryCells(g_totals))
      PrintDouble(&ctx, kPtCell, c.row, c.col, kPtValue, c.value, PtAmount(12, 2 | 0x40));
    PrintEndPage(&ctx);
    if (!ctx.failed) result = edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, title, 1, 1);
  }
  // Runs on the failure paths too, so the printer opened by init_prn is closed whether or not a
  // page was begun.
  close_tmp_edit_file(nullptr, 0);
  deinit_prn();
  return result;
}

}  // namespace

void AddRowToJpkSummary(double* t) {
  auto k = [](int n) { return JpkRowAmount(K(n)); };
  // An FP row counts only in slots 37 and 38. With K_19 = 100 and K_20 = 23 it adds 100 and 23
  // there and leaves the other slots alone.
  if (std::string(JpkRowText(TYD)) == "FP") {
    t[37] += k(11) + k(12) + k(13) + k(14) + k(15) + k(17) + k(19) + k(21) + k(22);
    t[38] += k(16) + k(18) + k(20);
    return;
  }
  for (int i = 0; i <= 22; ++i) t[i] += k(10 + i);
  // Kept with the sign turned, so that the tax total can simply add the slot: K_35 = 50 makes slot
  // 23 fall by 50.
  t[23] -= k(35);
  t[24] -= k(36);
  for (int i = 25; i <= 32; ++i) t[i] += k(40 + i - 25);
  t[33] += JpkRowAmount(MAZ);
  t[34] += JpkRowAmount(MAR);
  // The art. 89a lines: the negative and the positive output-tax
  // corrections of the bad-debt rows.
  t[35] += JpkRowAmount(KNP);
  t[36] += JpkRowAmount(KNU);
}

// Reads only the array passed in. Rows and columns are positions on the template page, so a
// changed template needs the same change here.
std::vector<JpkSummaryCell> JpkSummaryCells(const double* t) {
  std::vector<JpkSummaryCell> cells;
  auto net = [&](int row, double v) { cells.push_back({row, kNetCol, v}); };
  auto tax = [&](int row, double v) { cells.push_back({row, kTaxCol, v}); };
  for (int i = 0; i <= 4; ++i) net(8 + i, t[i]);
  // Net and tax alternate in the array: i = 2 puts slot 9 (K_19) and slot 10 (K_20) on row 15.
  for (int i = 0; i < 3; ++i) {
    net(13 + i, t[5 + 2 * i]);
    tax(13 + i, t[6 + 2 * i]);
  }
  net(16, t[11]);
  net(17, t[12]);
  for (int i = 0; i < 5; ++i) {
    net(18 + i, t[13 + 2 * i]);
    tax(18 + i, t[14 + 2 * i]);
  }
  tax(23, t[23]);
  tax(24, t[24]);
  double totalNet = 0, totalTax = 0;
  // Slots 34, 37 and 38 stay out of both sums and are shown on lines of their own.
  for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 11, 12, 13, 15, 17, 19, 21}) totalNet += t[i];
  for (int i : {6, 8, 10, 14, 16, 18, 20, 22, 23, 24}) totalTax += t[i];
  net(26, totalNet);
  tax(26, totalTax);
  tax(28, t[35]);
  tax(29, t[36]);
  net(31, t[34]);
  net(33, t[37]);
  tax(33, t[38]);
  net(39, t[25]);
  tax(39, t[26]);
  net(40, t[27]);
  tax(40, t[28]);
  tax(42, t[29]);
  tax(43, t[30]);
  tax(45, t[31]);
  tax(46, t[32]);
  net(48, t[25] + t[27]);
  tax(48, t[26] + t[28] + t[29] + t[30] + t[31] + t[32]);
  net(50, t[33]);
  return cells;
}

const double* JpkSummaryTotals() { return g_totals; }

int SumJpkRegister(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = JpkRows();
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  // The browse's filter value is taken to be a FilterDefinition, so a browse that runs this must
  // store one there, or null.
  auto* filters = reinterpret_cast<FilterDefinition*>(b->filterValue);
  if (filters) {
    OpenFiltersWindow(filters);
    // Nothing stored in the window means no summary, but the list is still redrawn.
    if (!filters->stored) return browse_call(0, 0);
  }
  char status[256] = "";
  if (filters && !filters->off) MakeFilterStatusString(filters, status);
  // Rows are added onto the array, so a second run would include the first one's sums without
  // this.
  std::memset(g_totals, 0, sizeof g_totals);
  TableScan scan{};
  const uint32_t start = kScanSaveRecord | kScanLock | kScanSavedTag | kScanTop;
  // The scan takes the browse's own filter and value, so the sums cover the rows the list shows.
  // It starts on the first match, hence the row is added before the first skip.
  if (InitDbScan(&scan, t, b->filter, b->filterValue, start) == 0) {
    for (int rc = 0; rc == 0; rc = x4skip(&scan, 1)) AddRowToJpkSummary(g_totals);
  }
  DbScan(&scan, kScanUnlock | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  PrintSummaryPage(status);
  if (filters) AskResetFilter(filters);
  return browse_call(0, 0);
}
