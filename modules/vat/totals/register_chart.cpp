// The monthly charts of the positions lists (see register_chart.h).
#include "modules/vat/totals/register_chart.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/lists/monthly_chart.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"
#include "modules/vat/totals/sales/sales_list_filters.h"

namespace {

// Asks for up to four sets of criteria, sums the running list's positions per month under each of
// them and draws the result as a monthly chart. ShowRegisterChart drives the run:
// ChartSeriesWindow fills the lines, SumChartSeries walks the list's own scan and tests each
// position of the working year with Match, and the twelve sums of each line go to
// DrawMonthlyChart. A contractor criterion raises a flag on the list's filter that must stay up
// until the summing is over, so ShowRegisterChart alone lowers it. The positions table is locked
// only while the sums are made.
constexpr int kCodeWidth = 18, kContractorWidth = 20, kAccountWidth = 8, kAccountNameWidth = 34;
constexpr int kCodeCol = 11, kContractorCol = 30, kAccountCol = 51;

int Year() { return MainOptions.workingYear; }

// Cuts the text at `width` or at its end, whichever comes first, and fills it with spaces, so that
// it can be compared byte for byte with a space-padded table field: "AB" at width 5 gives "AB" and
// three spaces.
std::string Padded(const char* text, int width) {
  std::string s(text, strnlen(text, static_cast<std::size_t>(width)));
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

// An empty string counts as blank too, since the loop then finds nothing to object to.
bool Blank(const char* text) {
  for (const char* c = text; *c; ++c)
    if (*c != ' ') return false;
  return true;
}
int ChartCodeKey(EntryField* field, char* buffer, long) { return ChooseGoodsOrService(field, buffer, 6); }

// Any code is accepted (a code not on file just matches nothing); its kind
// is taken when the window closes.
int ChartCodeValid(EntryField*) { return 0; }

// A blank contractor is accepted without a check, as it means no criterion. For the check itself
// the global contractorTargets is emptied and then put back, so targets set up by another window
// are neither used here nor lost.
int ChartContractorValid(EntryField* field) {
  ContractorTargets saved = contractorTargets;
  contractorTargets = ContractorTargets{};
  int rc = Blank(static_cast<const char*>(field->data)) ? 0 : ContractorCodeFieldValid(field);
  contractorTargets = saved;
  return rc;
}

// One name per chart line, written while the account fields are validated and copied into the
// lines by ChartSeriesWindow once the window closes. The validator gets no line number, hence the
// globals.
char g_accountNames[4][kAccountNameWidth + 1];
int g_accountLine = 0;

int ChartAccountKey(EntryField* field, char* buffer, long) { return AccountListKey(field, buffer, 3); }
int ChartAccountValid(EntryField* field) {
  for (int i = 0; i < 4; ++i)
    if (field->row == 4 + 2 * i) g_accountLine = i;
  return ValidAccountField(field, nullptr, nullptr, g_accountNames[g_accountLine]);
}

// The criteria that are on must all hold; one that is off restricts nothing. A line with none
// would therefore match every position, which is why SumChartSeries tests AnyCriterion first.
bool Match(const RegisterChartLine& l, int sales) {
  TableBinding* items = sales ? &SalesItemsBinding : &PurchaseItemsBinding;
  if (l.codeOn) {
    DbfField* kot = BoundField(items, "KOT");
    // Only as many bytes as the stored code holds are compared, at most 18.
    const std::size_t n = strnlen(l.code, kCodeWidth);
    if (!kot || std::memcmp(f4ptr(kot), l.code, n) != 0) return false;
    if (f4long(BoundField(items, "ZRP")) != l.kind) return false;
  }
  if (l.contractorOn) {
    // The contractor is read from the document, not the position, so the document record must
    // already be the one of the current position.
    DbfField* f = sales ? BoundField(&SalesBinding, "KNA") : PurchaseDoc(kPdKDO);
    const std::string code = Padded(l.contractor, kContractorWidth);
    // The shorter of the field and the 20 padded characters sets the compared length, so neither
    // side is read past its end.
    if (!f || std::memcmp(f4ptr(f), code.data(), std::min<std::size_t>(f4len(f), code.size())) != 0) return false;
  }
  if (l.accountOn) {
    // The number comes from the record the chart of accounts stands on at that moment; with the
    // table closed the line matches nothing.
    DbfField* num = BoundField(&AccountsBinding, "NUM");
    if (!num || !AccountsBinding.table || std::memcmp(f4ptr(num), l.account, kAccountWidth) != 0) return false;
  }
  return true;
}

bool AnyCriterion(const RegisterChartLine& l) { return l.codeOn || l.contractorOn || l.accountOn; }

// The labels of the line definitions.
void PaintLabels() {
  w4attribute(142);
  w4(0, 1, "Określ filtry dla poszczególnych linii wykresu"_cp);
  w4(2, kCodeCol, "kod pozycji");
  w4(2, kContractorCol, "kod kontrahenta");
  w4(2, kAccountCol, "numer konta");
  for (int i = 0; i < 4; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "wykres %d", i + 1);
    w4(4 + 2 * i, 1, label);
  }
}

}  // namespace

// Clears the lines first, so a criterion left blank in the window stays off and the sums start
// from 0.
int ChartSeriesWindow(RegisterChartLines* lines, int sales) {
  *lines = RegisterChartLines{};
  char code[4][kCodeWidth + 1], contractor[4][kContractorWidth + 1], account[4][kAccountWidth + 1];
  // The entry buffers start as full-width spaces with a closing zero. The account starts with the
  // dash of its mask already in place, 8 characters and the zero making the 9 bytes copied.
  for (int i = 0; i < 4; ++i) {
    std::memset(code[i], ' ', kCodeWidth);
    code[i][kCodeWidth] = 0;
    std::memset(contractor[i], ' ', kContractorWidth);
    contractor[i][kContractorWidth] = 0;
    std::memcpy(account[i], "   -    ", 9);
    g_accountNames[i][0] = 0;
  }
  const ChartLineColumn columns[] = {
      {kCodeCol, kCodeWidth, nullptr, true, ChartCodeKey, 0, ChartCodeValid, {code[0], code[1], code[2], code[3]}},
      {kContractorCol, kContractorWidth, nullptr, true, ContractorCodeKey, 10, ChartContractorValid,
       {contractor[0], contractor[1], contractor[2], contractor[3]}},
      {kAccountCol, kAccountWidth, "999-9999", false, ChartAccountKey, 3, ChartAccountValid,
       {account[0], account[1], account[2], account[3]}},
  };
  if (!ReadChartLinesWindow(PaintLabels, columns, 3)) return -1;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    RegisterChartLine& l = lines->line[i];
    if (!Blank(code[i])) {
      l.codeOn = true;
      std::memcpy(l.code, code[i], kCodeWidth + 1);
      // The name is needed only for the call; the kind is kept, because Match compares it with ZRP
      // as well as the code.
      char name[48];
      LookUpPositionCode(code[i], &l.kind, name, sizeof name);
    }
    if (!Blank(contractor[i])) {
      l.contractorOn = true;
      std::memcpy(l.contractor, contractor[i], kContractorWidth + 1);
      // Raised here, before the scan starts, so that the filter also positions the documents Match
      // reads; ShowRegisterChart lowers it on both ways out after this window.
      if (sales) {
        SetSalesPositionsListPrinting(1);
      } else if (PurchaseListFilter* f = CurrentPurchaseListFilter()) {
        f->computing = 1;
      }
    }
    if (AccountNumberGiven(account[i])) {
      l.accountOn = true;
      std::memcpy(l.account, account[i], kAccountWidth + 1);
      std::memcpy(l.accountName, g_accountNames[i], kAccountNameWidth + 1);
    }
    any = any || AnyCriterion(l);
  }
  return any ? 0 : -1;
}

// The sums are added to what the lines already hold, so they must come in zeroed.
int SumChartSeries(RegisterChartLines* lines, TableScan* scan, int sales, const char* currency) {
  TableBinding* items = sales ? &SalesItemsBinding : &PurchaseItemsBinding;
  auto num = [items](const char* name) { return f4double(BoundField(items, name)); };
  int rc = x4top(scan);
  // 3 is the end of the scan: an empty selection is a success with all sums at 0, not an error.
  if (rc == 3) return 0;
  for (; rc == 0; rc = x4skip(scan, 1)) {
    // The field is eight digits without a closing zero, so year and month are copied out before
    // conversion: "20240315" gives 2024 and 3, which lands at index 2. Sales go by DAW, purchases
    // by DAV.
    const char* date = f4ptr(BoundField(items, sales ? "DAW" : "DAV"));
    char year[5] = {date[0], date[1], date[2], date[3], 0}, month[3] = {date[4], date[5], 0};
    if (std::atoi(year) != Year()) continue;
    const int m = std::atoi(month);
    // A blank month converts to 0 and is skipped, which also keeps the index m - 1 within 0 to 11.
    if (m < 1 || m > 12) continue;
    // With a filtered currency the amounts stay in it; otherwise each is converted at the rate of
    // its own position.
    const double rate = currency ? 1.0 : FldKurs(BoundField(items, "KVA"));
    const int kind = static_cast<int>(f4long(BoundField(items, "TYV")));
    double value = 0, quantity = 0;
    if (sales) {
      // Sales kinds outside both groups, such as 6, leave value and quantity at 0.
      if (kind == 1 || kind == 2 || kind == 5 || kind == 7 || kind == 8) {
        value = num("WNE") * rate;
        quantity = num("ILO");
      } else if (kind == 3 || kind == 4) {
        value = num("KRN") * rate;
        quantity = num("ILK");
      }
    } else {
      const bool plain = kind == 1 || kind == 2 || kind == 5 || kind == 6;
      value = num(plain ? "WAN" : "KRN") * rate;
      quantity = num(plain ? "ILO" : "ILK");
    }
    // Rounded per position, before adding, so a month is a sum of rounded amounts: 3.00 at 1.234
    // adds 3.70, not 3.702.
    value = ROUND(value, 2);
    // No break after a match: a position that fits two lines counts in both.
    for (RegisterChartLine& l : lines->line) {
      if (!AnyCriterion(l) || !Match(l, sales)) continue;
      l.values[m - 1] += value;
      l.quantities[m - 1] += quantity;
    }
  }
  return rc == 3 ? 0 : -1;
}

void ShowRegisterChart(DbfTable* table, int sales) {
  BrowseDefinition* b = CurrentBrowse();
  // Lowers the flag whether or not a contractor criterion raised it, so the exits need not know.
  auto clearComputing = [sales] {
    if (sales) {
      SetSalesPositionsListPrinting(0);
    } else if (PurchaseListFilter* f = CurrentPurchaseListFilter()) {
      f->computing = 0;
    }
  };
  // Leaving here needs no clean-up, as nothing is allocated or flagged yet.
  const int chartKind = AskMonthlyChartKind();
  if (chartKind < 1 || !b || !table) return;
  auto* lines = new RegisterChartLines{};
  if (ChartSeriesWindow(lines, sales) != 0) {
    delete lines;
    clearComputing();
    return;
  }
  std::string currency = "PLN";
  // Null means no foreign currency is filtered: the chart is then labelled PLN and SumChartSeries
  // converts the amounts.
  const char* filtered = nullptr;
  if (sales) {
    const SalesListFilterItems& items = SalesFilterItems();
    if (ForeignCurrencyFiltered(items.currency)) filtered = FilterCurrencyCode(items.currency);
  } else {
    filtered = PurchaseFilterForeignCurrency(CurrentPurchaseListFilter());
  }
  if (filtered) currency.assign(filtered, strnlen(filtered, 3));
  // Stays -1 when the lock is refused, so no chart is drawn from unsummed lines.
  int rc = -1;
  if (set_lock(table, -1) == 0) {
    rc = SumChartSeries(lines, &b->relation, sales, filtered);
    d4unlock(table);
  }
  if (rc == 0) {
    MonthlyChartLine chart[4];
    for (int i = 0; i < 4; ++i) {
      const RegisterChartLine& l = lines->line[i];
      // Lines without a criterion are passed on as not shown, keeping the other lines at their own
      // places.
      chart[i].shown = AnyCriterion(l);
      chart[i].name = PrintfQStr("  %s %s %s", l.codeOn ? l.code : "", l.contractorOn ? l.contractor : "",
                                 l.accountOn ? l.accountName : "");
      std::copy(l.quantities, l.quantities + 12, chart[i].quantities);
      std::copy(l.values, l.values + 12, chart[i].values);
    }
    DrawMonthlyChart(chart, chartKind, Year(), currency.c_str());
  }
  delete lines;
  clearComputing();
}
