// The summary printout of the sales summaries register (see
// zestawy_register.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/auxregs/zestawy_register.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// Sums the records that pass the register's filter and shows the result as a one-page summary,
// which can be printed from the preview. ZestawySummaryPrintout leads the work: filter window,
// SumZestawy, then FillPage for the screen. On F2 PrintSummary hands SummaryPass to the copy
// printing, and the pass fills the page through the same FillPage, so screen and paper agree.
// Filter items are read by position, in the order in which the register defines them.
constexpr const char* kTitle = "Podsumowanie zestawienia sprzedaży"_cp;
constexpr int kWidth = 78, kRows = 19;
// Net, VAT and gross. A sum takes 12 characters, so the columns cover 33 to 44, 48 to 59 and 63 to
// 74, within the width of 78.
constexpr int kColumns[3] = {33, 48, 63};
// The filter's items in their order of definition.
enum { kFrom = 0, kTo = 1, kInvoices = 2, kBills = 3 };

int SummaryPage() { return VatResource<72>(); }
DbfTable* Table() { return SalesSummariesBinding.table; }
double D(const char* name) { return f4double(BoundField(&SalesSummariesBinding, name)); }

// An item counts only when the filter as a whole is on, the position exists and the item itself is
// active; a null filter has none.
bool On(FilterDefinition* f, int item) { return f && !f->off && item < f->count && f->items[item].active; }

void PutSum(docprint::PrintPage* p, int row, int column, double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%12.2f", ROUND(value, 2));
  docprint::PutText(p, docprint::kData, row, kColumns[column], text);
}

void FillPage(docprint::PrintPage* p, const ZestawySums& s) {
  // The rows have to match the form of SummaryPage. Those without VAT print the net alone and
  // leave the other two columns untouched, instead of showing zeros.
  const struct {
    int row;
    double net, vat, gross;
    bool withVat;
  } rows[] = {{3, s.npo, s.vpo, s.bpo, true},   {5, s.np1, s.vp1, s.bp1, true}, {7, s.nzk, 0, 0, false},
              {9, s.nze, 0, 0, false},          {11, s.nzw, 0, 0, false},       {13, s.np2, s.vp2, s.bp2, true},
              {15, s.np3, s.vp3, s.bp3, true},  {17, s.net, s.vat, s.gross, true}};
  for (const auto& r : rows) {
    PutSum(p, r.row, 0, r.net);
    if (r.withVat) {
      PutSum(p, r.row, 1, r.vat);
      PutSum(p, r.row, 2, r.gross);
    }
  }
}

struct SummaryPrint {
  // Borrowed, not owned: the sums stay alive in ZestawySummaryPrintout until the printing returns.
  const ZestawySums* sums;
  std::string bounds;  // "Od dnia ... do dnia ..." as the filter has them
};

int SummaryPass(docprint::PrintPage* p, int, void* context) {
  auto* c = static_cast<SummaryPrint*>(context);
  FillPage(p, *c->sums);
  // conv_str changes the text in place, so the pass works on copies; a converted original would be
  // converted again by the next pass.
  std::string title = kTitle;
  std::string bounds = c->bounds;
  conv_str(title.data(), static_cast<int>(title.size()));
  if (!bounds.empty()) conv_str(bounds.data(), static_cast<int>(bounds.size()));
  // The chain stops at the first step that fails and gives up the pass. With no bounds their text
  // is skipped, but the line feed after it still runs.
  if (drukuj_top_margin() != 0 || drukuj_nazwa_wlasciciela() != 0 || drukuj(title.c_str()) != 0 ||
      drukuj_line_feed(2) != 0 || (!bounds.empty() && drukuj(bounds.c_str()) != 0) || drukuj_line_feed(1) != 0)
    return -1;
  return docprint::PrintRows(p, 0, kRows);
}

int PrintSummary(const ZestawySums& sums, const std::string& bounds) {
  SummaryPrint context{&sums, bounds};
  int rc = -1;
  if (init_prn(Table(), "SUM", kTitle, kWidth, kPrnCharacterOnly) == 0)
    rc = docprint::PrintCopies(SummaryPage, kWidth, kRows, false, SummaryPass, &context);
  // Called also when init_prn failed.
  deinit_prn();
  return rc;
}

}  // namespace

// With both kinds and a lower date active the text reads "Faktury VAT/Rachunki uproszczone od:"
// and the date; the slash appears only between two kinds.
const char* ZestawyFilterDescription(FilterDefinition* f) {
  std::string text;
  if (On(f, kInvoices)) text += "Faktury VAT";
  if (On(f, kInvoices) && On(f, kBills)) text += "/";
  if (On(f, kBills)) text += "Rachunki uproszczone";
  if (On(f, kFrom)) text += std::string(" od:") + DateQStr(f->items[kFrom].date);
  if (On(f, kTo)) text += std::string(" do:") + DateQStr(f->items[kTo].date);
  return QuickStr(text.c_str(), static_cast<int>(text.size()), 0);
}

int SumZestawy(TableScan* relation, ZestawySums* s) {
  *s = ZestawySums{};
  DbfTable* t = Table();
  if (!t || !relation) return -1;
  // The lock keeps other stations from changing amounts halfway through the sums. It is released
  // right after the loop, before the end code is judged, so an error does not leave it behind.
  if (set_lock(t, -1) != 0) return -1;
  int rc = x4top(relation);
  for (; rc == 0; rc = x4skip(relation, 1)) {
    s->npo += D("NPO");
    s->vpo += D("VPO");
    s->bpo += D("BPO");
    s->np1 += D("NP1");
    s->vp1 += D("VP1");
    s->bp1 += D("BP1");
    s->nzk += D("NZK");
    s->nze += D("NZE");
    s->nzw += D("NZW");
    s->np2 += D("NP2");
    s->vp2 += D("VP2");
    s->bp2 += D("BP2");
    s->np3 += D("NP3");
    s->vp3 += D("VP3");
    s->bp3 += D("BP3");
  }
  d4unlock(t);
  // Codes 3 and 4 are taken as the normal end of the records, any other as an error. A filter that
  // lets nothing through thus gives zero sums and success.
  if (rc != 3 && rc != 4) return -1;
  // Added from the group sums, not from the totals stored in the records.
  s->net = s->npo + s->np1 + s->nzk + s->nze + s->nzw + s->np2 + s->np3;
  s->vat = s->vpo + s->vp1 + s->vp2 + s->vp3;
  s->gross = s->bpo + s->bp1 + s->nzk + s->nze + s->nzw + s->bp2 + s->bp3;
  return 0;
}

int ZestawySummaryPrintout(FilterDefinition* filters) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t || !filters) return 0;
  OpenFiltersWindow(filters);
  if (!filters->stored) return 0;
  // Summing moves the table, so the pointed record is remembered and found again below, if its
  // number still lies within the table.
  const int32_t at = d4recno(t);
  ZestawySums sums{};
  if (SumZestawy(&b->relation, &sums) == 0) {
    std::string bounds;
    if (On(filters, kFrom)) bounds += std::string("Od dnia ") + DateQStr(filters->items[kFrom].date);
    if (On(filters, kTo)) bounds += std::string(" do dnia ") + DateQStr(filters->items[kTo].date);
    docprint::PrintPage page;
    if (docprint::AllocPrintPage(&page, SummaryPage, kWidth, kRows) == 0) {
      // Filled once; each F2 prints and returns to the same preview, another key ends it.
      FillPage(&page, sums);
      while (edytuj_memory(page.form, page.overlay, kRows, kWidth, kTitle, 1, 1, 0) == kKeyF2)
        PrintSummary(sums, bounds);
      docprint::FreePrintPage(&page);
    }
  }
  if (at >= 1 && at <= d4reccount(t)) d4go(t, at);
  AskResetFilter(filters);
  return 0;
}
