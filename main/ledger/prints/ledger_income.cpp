/*
 * Builds two printouts as text pages in memory: the settlement of the year's income and the
 * statement of revenue and costs month by month. Both recompute the ledger totals first, then read
 * them, load a template and write the figures over it. The page then goes to the editor, and F2
 * prints it as edited. The income settlement also reads the stock values and lets the user change
 * them before anything is calculated. A stop flag and the closing of all tables for the service
 * callback are kept here too.
 */
#include "main/ledger/prints/ledger_income.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/prints/ledger_report.h"

namespace {

enum : unsigned { kMsgWagesInKind = 50, kMsgOpeningStock = 51, kMsgClosingStock = 52 };
enum : int { kIncomePage = 91, kStatementPage = 102 };
constexpr int kIncomeRows = 26, kIncomeWidth = 77;
constexpr int kStatementRows = 58, kStatementWidth = 73;

int g_stop = 0;

// Recomputes the totals under the ledger's lock (waited for; Esc gives up).
int RecomputeLocked() {
  DbfTable* ledger = LedgerBinding.table;
  if (!ledger || set_lock(ledger, -1) != 0) return -1;
  int rc = RecomputeLedgerTotalsForReaders();
  // The lock covers just the recomputation; the totals are read after it has been released.
  d4unlock(ledger);
  return rc;
}

// The text and its bold layer are two grids of equal size, stored row after row without line ends.
// Editor and printer take both with the same rows and width, so the two must keep the same shape.
struct Page {
  Page(int rows, int width) : rows(rows), width(width), text(static_cast<std::size_t>(rows * width), ' '),
                              bold(static_cast<std::size_t>(rows * width), ' ') {}
  char* Line(int n) { return text.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(width); }
  void Put(int row, int col, const char* s) {
    if (col < width) PutLedgerText(Line(row) + col, s, width - col);
  }
  void Amount(int row, int col, double value, int w = 12) {
    // An amount that does not fit whole before the right edge is left out, since a cut number
    // would read as a different one. Column 62 with 12 places ends at 74 and fits into 77.
    if (col + w <= width) PutLedgerAmount(Line(row) + col, w, value, 0, 1);
  }
  int rows, width;
  std::vector<char> text, bold;
};

// Prints the page after the top margin with a form feed, once and for
// every further copy the print settings ask for.  The lines go out with
// their bold layer, so that what the user typed in bold in the editor is
// printed too.
int PrintPage(Page& page, const char* reportKey, const char* title) {
  if (init_prn(LedgerBinding.table, reportKey, title, page.width, 0) != 0) {
    // The printer is closed down after a failed start as well, so both calls stay paired on each
    // path.
    deinit_prn();
    return -1;
  }
  int rc = PrintTextPageCopies(page.text.data(), page.bold.data(), page.width, page.rows);
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

// Shows the page in the editor; F2 prints it as edited.
int ShowAndPrint(Page& page, const char* title, const char* reportKey) {
  // The editor works directly on the page's own buffers, which is how the changes reach the print.
  int key = edytuj_memory(page.text.data(), page.bold.data(), page.rows, page.width, title, 1, 1, 1);
  if (key == kKeyF2) return PrintPage(page, reportKey, title);
  return 0;
}

std::string Year() {
  char d[8];
  // The remainder keeps the year at four digits, so it fits the small buffer.
  std::snprintf(d, sizeof d, "%04d", MainOptions.workingYear % 10000);
  return d;
}

}  // namespace

int AskAmount(unsigned messageId, double* amount) {
  if (!amount) return -1;
  std::string prompt = RcQStr(messageId);
  int remembered = -1;
  int len = StatusLinePrompt(prompt.c_str(), &remembered);
  if (len < 0) return -1;
  // The user edits a copy. Unless the prompt ends with Enter, the caller's amount stays as it was
  // and the result is -1.
  double value = ROUND(*amount, 2);
  g4double(0, len, &value);
  g4picture("99999999.99");
  if (StatusLineRead(remembered) != kKeyEnter) return -1;
  *amount = ROUND(value, 2);
  return 0;
}

void CloseAllTablesCallback(int argument) {
  // A negative argument only raises the stop flag, 0 closes all tables and a positive one does
  // nothing. Nothing here lowers the flag again.
  if (argument < 0) g_stop = 1;
  else if (argument == 0) d4close_all(&EnvCurrent()->engineSettings);
}

int LedgerServiceStopRequested() { return g_stop; }

int ComputeIncome() {
  if (LoadTaxParams() != 0) return -1;
  if (OpenStockTakingTable() != 0) return -1;
  DbfTable* stock = StockTakingBinding.table;
  DbfField* rem = BoundField(&StockTakingBinding, "REM");
  // Each return after the table has been opened goes through this, so the stock-taking table does
  // not stay open.
  auto close = [&] {
    if (StockTakingBinding.table) d4close(StockTakingBinding.table);
  };
  int rc = -1;
  LedgerMonthTotals year{};
  double opening = 0, closing = 0, wagesInKind = 0;
  // The stock at the end of a month lies one record further on: month 0 gives record 1, month 3
  // record 4 and month 12 record 13. Anything outside 1 to 13 falls back to record 1.
  int openingRow = TaxOptions.openingStockMonth + 1;
  if (openingRow < 1 || openingRow > 13) openingRow = 1;
  // The order matters: the totals are recomputed before record 13, the whole year, is read. `rc`
  // stays -1 unless each step down to the closing stock succeeds.
  if (RecomputeLocked() == 0 && ReadLedgerMonthTotals(13, &year) == 0 && stock && rem &&
      d4go(stock, openingRow) == 0) {
    opening = f4double(rem);
    if (d4go(stock, 13) == 0) {
      closing = f4double(rem);
      rc = 0;
    }
  }
  if (rc != 0) {
    close();
    return -1;
  }
  // The stock values read are only suggestions, and changes to them are not written back. Leaving
  // any of the prompts ends the work with 0, as it is no error.
  if (AskAmount(kMsgWagesInKind, &wagesInKind) != 0 || AskAmount(kMsgOpeningStock, &opening) != 0 ||
      AskAmount(kMsgClosingStock, &closing) != 0) {
    close();
    return 0;
  }
  // Opening stock 1000, purchases 5000, side costs 200, closing stock 800, other costs 3000 and
  // wages in kind 400 give costs of 8000. Revenue of 12000 then leaves an income of 4000.
  double costs = opening + year.zak + year.ubo - closing + year.raw - wagesInKind;
  double income = ROUND(year.raz - costs, 2);
  Page page(kIncomeRows, kIncomeWidth);
  // The template has to go in first, because the figures are written over it.
  LoadLedgerTemplate(kIncomePage, page.text.data(), kIncomeWidth, kIncomeRows);
  page.Put(0, 46, Year().c_str());
  char status[512];
  LedgerReadersFilterStatus(status);
  page.Put(1, 0, status);
  page.Put(2, 0, EnvCurrent()->firmName1);
  page.Put(3, 0, EnvCurrent()->firmName2);
  page.Amount(5, 62, year.raz);
  page.Amount(9, 62, opening);
  page.Amount(11, 62, year.zak);
  page.Amount(12, 62, year.ubo);
  page.Amount(13, 62, closing);
  page.Amount(14, 62, year.raw);
  page.Amount(16, 62, wagesInKind);
  page.Amount(18, 62, costs);
  page.Amount(22, 62, year.raz);
  page.Amount(23, 62, costs);
  page.Amount(25, 60, income, 13);
  ShowAndPrint(page, "Rozliczenie dochodu", "DOC");
  close();
  return 0;
}

void ShowYearlyStatement() {
  LedgerMonthTotals first{};
  // The first month is read as a test before the page is built. A failure here or in the loop
  // returns without showing anything.
  if (RecomputeLocked() != 0 || ReadLedgerMonthTotals(1, &first) != 0) return;
  Page page(kStatementRows, kStatementWidth);
  LoadLedgerTemplate(kStatementPage, page.text.data(), kStatementWidth, kStatementRows);
  page.Put(0, 1, EnvCurrent()->firmName1);
  page.Put(1, 1, EnvCurrent()->firmName2);
  page.Put(3, 54, Year().c_str());
  char status[512];
  LedgerReadersFilterStatus(status);
  page.Put(5, 0, status);
  double revenue = 0, costs = 0, income = 0;
  for (int m = 1; m <= 12; ++m) {
    LedgerMonthTotals t{};
    if (ReadLedgerMonthTotals(m, &t) != 0) return;
    double r = t.raz, c = t.zak + t.ubo + t.raw, i = r - c;
    revenue += r;
    costs += c;
    income += i;
    int line = 10 + 4 * (m - 1);
    page.Amount(line, 20, r, 13);
    page.Amount(line, 38, c, 13);
    page.Amount(line, 56, i, 13);
    page.Amount(line + 2, 20, revenue, 13);
    page.Amount(line + 2, 38, costs, 13);
    page.Amount(line + 2, 56, income, 13);
  }
  ShowAndPrint(page, "Roczne zestawienie przychodów i kosztów"_cp, "SNA");
}
