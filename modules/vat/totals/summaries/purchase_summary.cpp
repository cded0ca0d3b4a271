// The purchase summaries (see purchase_summary.h).
#include "modules/vat/totals/summaries/purchase_summary.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/totals/summaries/summary_page.h"
#include "modules/vat/views/currency_views.h"

using namespace summaries;

namespace {

// Sums the purchase documents of the current browse into one column per document kind, adds total
// columns and shows the result as a page. Run asks for the amount basis, SumPurchaseSummary scans
// the browse's relation, and Cells places the sums by the layout. For each document the position
// sums are refilled in the shared PositionSums, so they must be used before the scan moves on. The
// from2024 flag decides which kinds are counted and which layout is used.
constexpr const char* kTitle = "Podsumowanie zakupów"_cp;
// The promotion fund's contribution: 0.1 % of the base.
constexpr double kFundRate = 0.001;

double R(double x) { return ROUND(x, 2); }

// Adds a kind column's amounts into a total column.
void AddColumn(PurchaseSummaryColumn& to, const PurchaseSummaryColumn& from) {
  // The document count is not carried over; the layouts print counts for the kind columns and none
  // for the totals.
  to.net += from.net;
  to.vat += from.vat;
  to.gross += from.gross;
  to.paid += from.paid;
  for (int i = 0; i < 8; ++i) to.book[i] += from.book[i];
  for (int i = 0; i < 3; ++i) to.invest[i] += from.invest[i];
}

std::string DocumentLine() {
  std::string number = PdText(kPdNRV);
  return number + " z dnia " + FldDateQStr(PurchaseDoc(kPdDAM));
}

// ---- the pages ----------------------------------------------------------------------------

// A page: the template, the amount columns of its kind columns and totals
// (the count of a kind column at `countOffset` past its amount column),
// the rows of the upper and the lower box, and the funds (base and
// contribution columns, the first row).
struct ColumnAt {
  int column;  // index into PurchaseSummarySums::column
  int amountCol;
  bool count;
};
// The count row, the first of the four amount rows (net, VAT, gross,
// paid), of the eight book-column rows and of the three investment rows.
struct BoxRows {
  int count, amounts, book, invest;
};
struct PurchaseLayout {
  PageLayout page;
  int countOffset;
  std::vector<ColumnAt> upper, lower;
  BoxRows upperRows, lowerRows;
  int fundBaseCol, fundContributionCol, fundRow;
};

// Before 2024: FV, RA, RR, MP and their total above; FK, RK, their total
// and the total of both below.
const PurchaseLayout kLayoutBefore2024{
    {VatResource<70>, 106, 50}, 7,
    {{0, 27, true}, {1, 43, true}, {4, 59, true}, {5, 75, true}, {kSummaryPurchases, 91, false}},
    {{2, 27, true}, {3, 43, true}, {kSummaryCorrections, 59, false}, {kSummaryAll, 91, false}},
    {3, 4, 8, 16}, {22, 23, 27, 35}, 43, 59, 41};
// From 2024: FV, MP, RR and "RAZEM ZAKUPY" above; FK and "ZAKUPY+KOREKTY"
// below.
const PurchaseLayout kLayout2024{
    {VatResource<183>, 89, 50}, 2,
    {{0, 26, true}, {5, 42, true}, {4, 58, true}, {kSummaryPurchases, 74, false}},
    {{2, 26, true}, {kSummaryAll, 74, false}},
    {1, 3, 8, 16}, {20, 22, 27, 35}, 57, 73, 41};

void PutColumn(CellMap* cells, const PurchaseLayout& l, const BoxRows& rows, const ColumnAt& at,
               const PurchaseSummaryColumn& c) {
  // The count sits beside its amounts: before 2024 the first column has amounts at 27 and the
  // count at 27 + 7 = 34. In the upper box the amounts then fill rows 4 to 7, the book columns 8
  // to 15 and the investments 16 to 18.
  if (at.count) cells->push_back(Count(rows.count, at.amountCol + l.countOffset, c.count));
  const double amounts[] = {c.net, c.vat, c.gross, c.paid};
  for (int i = 0; i < 4; ++i) cells->push_back(Amount(rows.amounts + i, at.amountCol, amounts[i]));
  for (int i = 0; i < 8; ++i) cells->push_back(Amount(rows.book + i, at.amountCol, c.book[i]));
  for (int i = 0; i < 3; ++i) cells->push_back(Amount(rows.invest + i, at.amountCol, c.invest[i]));
}

CellMap Cells(const PurchaseLayout& l, const PurchaseSummarySums& s) {
  CellMap cells;
  for (const ColumnAt& at : l.upper) PutColumn(&cells, l, l.upperRows, at, s.column[at.column]);
  for (const ColumnAt& at : l.lower) PutColumn(&cells, l, l.lowerRows, at, s.column[at.column]);
  for (int f = 0; f < 8; ++f) {
    cells.push_back({l.fundRow + f, l.fundBaseCol, 12, 0, s.fundBase[f]});
    cells.push_back({l.fundRow + f, l.fundContributionCol, 12, 0, s.fundContribution[f]});
  }
  return cells;
}

// The register's filter item of the field (a date item: its lower or upper
// bound), or null.
FilterItem* ItemOf(FilterDefinition* filters, const char* field, bool upper = false) {
  if (!filters) return nullptr;
  for (int i = 0; i < filters->count; ++i) {
    FilterItem& it = filters->items[i];
    // A source value below 256 is not followed as a pointer. Comparing four characters takes in
    // the end of a three-letter name, so "WAL" does not match a longer name that starts with it.
    if (reinterpret_cast<uintptr_t>(it.source) < 256 || std::strncmp(it.source->name, field, 4) != 0) continue;
    if (it.type == kFilterDate && ((it.flags & kFilterUpperBound) != 0) != upper) continue;
    return &it;
  }
  return nullptr;
}

int Run(FilterDefinition* filters, bool from2024) {
  BrowseDefinition* b = CurrentBrowse();
  // The scan reads its fields from the purchase table's current record, so a browse over another
  // table is turned away.
  if (!b || b->table != PurchaseTable()) return 0;
  const bool off = !filters || filters->off;
  // The currency filter keeps the amounts in its currency.
  const std::string currency = off ? std::string() : ActiveCurrency(ItemOf(filters, "WAL"));
  int basis = 2;
  if (AskSummaryBasis(&basis, currency.empty() ? 0 : 1) != 0) return 0;
  auto* sums = new PurchaseSummarySums{};
  // The scan moves the table, so the record is remembered and gone back to at the end, also after
  // an error or a stop.
  const int32_t at = d4recno(PurchaseTable());
  const int rc = SumPurchaseSummary(&b->relation, basis, sums, from2024);
  // A negative result is an error and gets a warning. A result of 1 means the user stopped at a
  // mismatch: no warning and no page.
  if (rc < 0) WarnDocumentErrors();
  if (rc == 0) {
    const int window = Desktop.currentWindow;
    WarnOutsideYear(sums->outsideYear);
    std::vector<LabelledItem> items;
    if (!off)
      items = {{ItemOf(filters, "DZK"), " od daty otrz:"}, {ItemOf(filters, "DZK", true), " do daty otrz:"},
               {ItemOf(filters, "DAV"), " od daty VAT:"},  {ItemOf(filters, "DAV", true), " do daty VAT:"},
               {ItemOf(filters, "STM"), " typ nabycia:"}};
    const PurchaseLayout& l = from2024 ? kLayout2024 : kLayoutBefore2024;
    SummaryReport report{kTitle, PurchaseTable(), l.page, CurrencyBasisName(basis, currency.c_str()),
                         FilterLine(items, basis, currency)};
    ShowSummaryPage(report, Cells(l, *sums));
    w4select(window);
  }
  delete sums;
  if (at >= 1) d4go(PurchaseTable(), at);
  return 0;
}

}  // namespace

int SumPurchaseSummary(TableScan* relation, int basis, PurchaseSummarySums* s, bool from2024) {
  *s = PurchaseSummarySums{};
  DbfTable* t = PurchaseTable();
  if (!relation || !t) return -1;
  const int year = MainOptions.workingYear;
  int rc = x4top(relation);
  // Code 3 is the end of the scan; here it means an empty list, which gives zero sums and not an
  // error.
  if (rc == 3) return 0;
  for (; rc == 0; rc = x4skip(relation, 1)) {
    const int kind = PdInt(kPdTYV);
    if (SumPurchasePositions() != 0) return -1;
    const double* slot = PositionSums.totals;
    // Before 2024 the summary also writes to the table: a kind 3 document takes its correction VAT
    // from the positions. This comes before the comparison, which then meets the updated field.
    if (kind == 3 && !from2024) {
      PdSetNumber(kPdKRV, slot[kSumCorrectionVat]);
      if (d4write(t, d4recno(t)) != 0) return -1;
    }
    if (PurchaseTotalsMatchPositions(kind) != 0 && !GoOnAfterMismatch(DocumentLine())) return 1;
    const char* dzk = f4ptr(PurchaseDoc(kPdDZK));
    // The field's text is not ended by a null, hence the comparison of four characters. A document
    // dated 2023 counts in working year 2024; a blank date does not. Kinds skipped below are
    // counted too.
    if (!PdBlank(kPdDZK) && std::strncmp(dzk, std::to_string(year).c_str(), 4) != 0) ++s->outsideYear;
    // The kind indexes column[kind - 1], so numbers outside 1 to 6 must not get past this line.
    // Kinds 2 and 4 have no column on the page from 2024 and stay out of its totals.
    if (kind < 1 || kind > 6 || (from2024 && (kind == 2 || kind == 4))) continue;
    const double r = CurrencyViewRate(basis, PurchaseDoc(kPdKVA), PurchaseDoc(kPdKKS));
    const bool vatBasis = basis != 1;
    double net = 0, vat = 0, gross = 0;
    switch (kind) {
      // Net and VAT come from the position sums, by the chosen basis, while the gross is the
      // document's own.
      case 1: net = slot[vatBasis ? 10 : 11], vat = slot[vatBasis ? 8 : 9], gross = PdNumber(kPdBRU); break;
      case 2:
      case 5: net = PdNumber(kPdNET), vat = PdNumber(kPdVAT), gross = PdNumber(kPdBRU); break;
      case 3: net = slot[vatBasis ? 10 : 11], vat = slot[vatBasis ? 8 : 9], gross = slot[kSumCorrectionGross]; break;
      case 4: net = PdNumber(kPdKRN), vat = PdNumber(kPdKRV), gross = slot[kSumCorrectionGross]; break;
      case 6:
        // With basis 1 the net is what remains of the document's gross: 123 less 23 VAT gives 100.
        net = vatBasis ? slot[kSumNet] : PdNumber(kPdBRU) - PdNumber(kPdVAT);
        vat = PdNumber(kPdVAT), gross = PdNumber(kPdBRU);
        break;
    }
    PurchaseSummaryColumn& c = s->column[kind - 1];
    // Rounded per document, so the column equals the sum of converted documents: three of 10.004
    // give 30.00, not 30.01.
    c.net += R(net * r);
    c.vat += R(vat * r);
    c.gross += R(gross * r);
    c.paid += R(PdNumber(kPdKZA) * r);
    ++c.count;
    if (kind == 5) {
      const int fund = PdInt(kPdTYM);
      // Funds 2 to 9 fill entries 0 to 7, the eight fund rows of the page.
      if (fund >= 2 && fund <= 9) {
        s->fundBase[fund - 2] += ROUND(PdNumber(kPdNET) * r, 0);
        // The contribution is rounded to whole units per document and not worked out from the
        // summed base: three documents of 400 give a base of 1200 and a contribution of 0.
        s->fundContribution[fund - 2] += ROUND(PdNumber(kPdNET) * r * kFundRate, 0);
      }
    }
    for (int i = 0; i < 3; ++i) c.invest[i] += R(PositionSums.byPurchaseKind[i + 1] * r);
    if (PdChar(kPdSTA) == 'T')
      for (int i = 0; i < 8; ++i) c.book[i] += R(PositionSums.byCostColumn[i + 1] * r);
  }
  // Any end but code 3 means the scan broke off, and Run then shows none of the partial sums.
  if (rc != 3) return -1;
  PurchaseSummaryColumn* col = s->column;
  for (int kind : {1, 2, 5, 6}) AddColumn(col[kSummaryPurchases], col[kind - 1]);
  for (int kind : {3, 4}) AddColumn(col[kSummaryCorrections], col[kind - 1]);
  // The overall column is built from the two totals, so both must be complete first.
  AddColumn(col[kSummaryAll], col[kSummaryPurchases]);
  AddColumn(col[kSummaryAll], col[kSummaryCorrections]);
  return 0;
}

int PurchaseSummaryBefore2024(FilterDefinition* filters) { return Run(filters, false); }
int PurchaseSummary(FilterDefinition* filters) { return Run(filters, true); }
