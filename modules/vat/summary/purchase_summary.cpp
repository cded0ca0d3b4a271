// The purchase summary before 2024 (see purchase_summary.h).
#include "modules/vat/summary/purchase_summary.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/qstr.h"
#include "env/screen/filters.h"
#include "env/screen/screen.h"
#include "modules/vat/documents/print_page.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Sums the purchase documents of the running browse into one column per document kind, shows the
// result as a page and prints it on F2. The scan recomputes the position sums of each document
// into the shared PositionSums, checks them against the header, converts the amounts by the chosen
// basis and adds them to the kind's column; the total columns are built after the scan has reached
// its end. The page is filled once and serves both the screen and every printed copy. The scan
// moves the purchase table, so the caller puts it back on its record.
constexpr int kWidth = 106, kRows = 50;
constexpr const char* kTitle = "Podsumowanie zakupów"_cp;
// The promotion fund's contribution: 0.1 % of the base.
constexpr double kFundRate = 0.001;

int SummaryPage() { return VatResource<70>(); }

double R(double x) { return ROUND(x, 2); }

// Adds a kind column's amounts into a total column.
void AddColumn(PurchaseSummaryColumn& to, const PurchaseSummaryColumn& from) {
  // The count is left out, so the total columns keep 0 there; FillPage prints them without a
  // count.
  to.net += from.net;
  to.vat += from.vat;
  to.gross += from.gross;
  to.paid += from.paid;
  for (int i = 0; i < 8; ++i) to.book[i] += from.book[i];
  for (int i = 0; i < 3; ++i) to.invest[i] += from.invest[i];
}

// The question at a document whose header disagrees with its positions:
// true to go on.
bool GoOnDespite() {
  std::string number = PdText(kPdNRV);
  std::string when = std::string("z dnia ") + FldDateQStr(PurchaseDoc(kPdDAM));
  // Esc alone stops the summary; every other answer goes on.
  return MessageWindow(kMwQuestion | kMwYesEsc, "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"_cp,
                       number.c_str(), when.c_str(), "Czy kontynuować ?"_cp, nullptr) != kKeyEsc;
}

// ---- the page ------------------------------------------------------------------------------

constexpr int kColumns[5] = {24, 40, 56, 72, 88};
constexpr int kUpperFirstRow = 3, kLowerFirstRow = 22, kFundFirstRow = 41;

// The count goes to firstRow and the fifteen amounts to the rows below it. The upper block thus
// fills rows 3 to 18, the lower one 22 to 37, and the fund rows 41 to 48 still fit the 50 rows of
// the page.
void PutColumn(docprint::PrintPage* p, int firstRow, int at, const PurchaseSummaryColumn& c, bool withCount) {
  using namespace docprint;
  const int col = kColumns[at];
  if (withCount) PutNumber(p, firstRow, col + 10, c.count, 5, 0);
  // The position in this list decides the row: net lands on firstRow + 1, the last invest amount
  // on firstRow + 15.
  const double amounts[] = {c.net, c.vat, c.gross, c.paid, c.book[0], c.book[1], c.book[2], c.book[3], c.book[4],
                            c.book[5], c.book[6], c.book[7], c.invest[0], c.invest[1], c.invest[2]};
  for (int i = 0; i < 15; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%12.2f", R(amounts[i]));
    PutText(p, kData, firstRow + 1 + i, col + 3, text);
  }
}

void FillPage(docprint::PrintPage* p, const PurchaseSummarySums& s) {
  using namespace docprint;
  // A column's index is its document kind less one, so these are kinds 1, 2, 5 and 6, the same
  // ones that are added into the purchases total printed beside them.
  const int upper[4] = {0, 1, 4, 5};  // FV, RA, RR, MP
  for (int i = 0; i < 4; ++i) PutColumn(p, kUpperFirstRow, i, s.column[upper[i]], true);
  PutColumn(p, kUpperFirstRow, 4, s.column[kSummaryPurchases], false);
  PutColumn(p, kLowerFirstRow, 0, s.column[2], true);
  PutColumn(p, kLowerFirstRow, 1, s.column[3], true);
  PutColumn(p, kLowerFirstRow, 2, s.column[kSummaryCorrections], false);
  // Position 3 of the lower block gets no data; the grand total stands in the last position, under
  // the purchases total.
  PutColumn(p, kLowerFirstRow, 4, s.column[kSummaryAll], false);
  for (int f = 0; f < 8; ++f) {
    char text[32];
    std::snprintf(text, sizeof text, "%12.0f", s.fundBase[f]);
    PutText(p, kData, kFundFirstRow + f, kColumns[1] + 3, text);
    std::snprintf(text, sizeof text, "%12.0f", s.fundContribution[f]);
    PutText(p, kData, kFundFirstRow + f, kColumns[2] + 3, text);
  }
}

// The line of the five filter items the printout names, each when on.
std::string FilterLine(FilterDefinition* filters) {
  std::string line;
  if (!filters || filters->off) return line;
  // The items of the receipt dates (0, 1), the VAT dates (4, 5) and the
  // acquisition type, by their fields.
  struct Named {
    const char* field;
    bool upper;
    const char* label;
  } named[] = {{"DZK", false, " od daty otrz:"}, {"DZK", true, " do daty otrz:"}, {"DAV", false, " od daty VAT:"},
               {"DAV", true, " do daty VAT:"},  {"STM", false, " typ nabycia:"}};
  for (const Named& n : named) {
    for (int i = 0; i < filters->count; ++i) {
      FilterItem& it = filters->items[i];
      // A source below 256 is not used as a field pointer and must not be dereferenced. Comparing
      // 4 characters includes the terminator, so a three-letter name has to match exactly.
      if (reinterpret_cast<uintptr_t>(it.source) < 256 || std::strncmp(it.source->name, n.field, 4) != 0) continue;
      // Two date items share one field, and the bound flag tells the "from" item from the "to"
      // item.
      if (it.type == kFilterDate && ((it.flags & kFilterUpperBound) != 0) != n.upper) continue;
      if (!it.active) break;
      char text[200] = {};
      // The status text is built from the item's own description, so the printout's label is lent
      // to the item for one call and the browse's description is put back.
      const char* saved = it.description;
      it.description = n.label;
      AddFilterItemStatus(&it, text);
      it.description = saved;
      line += text;
      break;
    }
  }
  return line;
}

struct PrintContext {
  docprint::PrintPage* page;
  std::string filters;
  std::string basis;
};

int PrintPages(const PrintContext& c) {
  if (init_prn(PurchaseTable(), "SUM", kTitle, kWidth, kPrnCharacterOnly) != 0) return -1;
  Environment* env = EnvCurrent();
  int rc = 0;
  for (;;) {
    if (drukuj_top_margin() != 0 || drukuj_nazwa_wlasciciela() != 0 || drukuj(kTitle) != 0 ||
        drukuj_line_feed(1) != 0 || drukuj((c.filters + c.basis).c_str()) != 0 || drukuj_line_feed(2) != 0 ||
        docprint::PrintRows(c.page, 0, kRows) != 0 || drukuj_form_feed() != 0) {
      rc = -1;
      break;
    }
    // The value is tested as it was before the decrement: copiesLeft of 2 gives three passes,
    // seeing 2, 1 and 0. Without an environment one copy is printed.
    int left = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = left - 1;
    if (left <= 0) break;
  }
  deinit_prn();
  return rc;
}

}  // namespace

// Returns 0 when the sums are complete, 1 when the user stopped at a disagreeing document and -1
// on a failure. After 1 or -1 the sums are partial and the total columns are not built.
int SumPurchaseSummary(TableScan* relation, int basis, PurchaseSummarySums* s) {
  *s = PurchaseSummarySums{};
  DbfTable* t = PurchaseTable();
  if (!relation || !t) return -1;
  const int year = MainOptions.workingYear;
  int rc = x4top(relation);
  // 3 is the end of the scan, so an empty selection is a success with zero sums.
  if (rc == 3) return 0;
  for (; rc == 0; rc = x4skip(relation, 1)) {
    const int kind = PdInt(kPdTYV);
    // Refills PositionSums for the current document; everything read from slot and from the
    // by-kind and by-column sums below belongs to this document until the next call.
    if (SumPurchasePositions() != 0) return -1;
    const double* slot = PositionSums.totals;
    // The summary also writes: a document of kind 3 gets its correction VAT refreshed from the
    // positions, before the header is compared with them.
    if (kind == 3) {
      PdSetNumber(kPdKRV, slot[kSumCorrectionVat]);
      if (d4write(t, d4recno(t)) != 0) return -1;
    }
    if (PurchaseTotalsMatchPositions(kind) != 0 && !GoOnDespite()) return 1;
    const char* dzk = f4ptr(PurchaseDoc(kPdDZK));
    // Compares the year digits of the date: 2022 in a working year of 2023 counts, a blank date
    // does not. Documents of a kind outside 1 to 6 are counted too, as they are skipped further
    // down.
    if (!PdBlank(kPdDZK) && std::strncmp(dzk, std::to_string(year).c_str(), 4) != 0) ++s->outsideYear;
    if (kind < 1 || kind > 6) continue;
    const double r = CurrencyViewRate(basis, PurchaseDoc(kPdKVA), PurchaseDoc(kPdKKS));
    // Basis 1 selects slots 11 and 9 for net and VAT, any other basis slots 10 and 8.
    const bool vatBasis = basis != 1;
    double net = 0, vat = 0, gross = 0;
    switch (kind) {
      case 1: net = slot[vatBasis ? 10 : 11], vat = slot[vatBasis ? 8 : 9], gross = PdNumber(kPdBRU); break;
      case 2:
      case 5: net = PdNumber(kPdNET), vat = PdNumber(kPdVAT), gross = PdNumber(kPdBRU); break;
      case 3: net = slot[vatBasis ? 10 : 11], vat = slot[vatBasis ? 8 : 9], gross = slot[kSumCorrectionGross]; break;
      case 4: net = PdNumber(kPdKRN), vat = PdNumber(kPdKRV), gross = slot[kSumCorrectionGross]; break;
      case 6:
        // Under basis 1 the net is what remains of the gross after the VAT: 123 less 23 gives 100.
        net = vatBasis ? slot[kSumNet] : PdNumber(kPdBRU) - PdNumber(kPdVAT);
        vat = PdNumber(kPdVAT), gross = PdNumber(kPdBRU);
        break;
    }
    PurchaseSummaryColumn& c = s->column[kind - 1];
    // Each document is rounded before it is added, so the column equals the sum of the documents'
    // converted amounts. Two documents of 1.00 at a rate of 4.3251 give 4.33 + 4.33 = 8.66, not
    // 8.65.
    c.net += R(net * r);
    c.vat += R(vat * r);
    c.gross += R(gross * r);
    c.paid += R(PdNumber(kPdKZA) * r);
    ++c.count;
    if (kind == 5) {
      const int fund = PdInt(kPdTYM);
      // TYM 2 to 9 maps to fund rows 0 to 7; other values of a kind 5 document add nothing to the
      // funds.
      if (fund >= 2 && fund <= 9) {
        s->fundBase[fund - 2] += ROUND(PdNumber(kPdNET) * r, 0);
        // Taken from the unrounded base and rounded to whole units per document: a net of 1600 at
        // rate 1 contributes 2, while two documents of 400 contribute 0 each.
        s->fundContribution[fund - 2] += ROUND(PdNumber(kPdNET) * r * kFundRate, 0);
      }
    }
    for (int i = 0; i < 3; ++i) c.invest[i] += R(PositionSums.byPurchaseKind[i + 1] * r);
    // The book columns count just for documents with STA 'T'; the invest amounts above are added
    // whatever STA holds.
    if (PdChar(kPdSTA) == 'T')
      for (int i = 0; i < 8; ++i) c.book[i] += R(PositionSums.byCostColumn[i + 1] * r);
  }
  // A scan that ended with anything but 3 broke off early, and its sums must not pass for a full
  // result.
  if (rc != 3) return -1;
  PurchaseSummaryColumn* col = s->column;
  for (int kind : {1, 2, 5, 6}) AddColumn(col[kSummaryPurchases], col[kind - 1]);
  for (int kind : {3, 4}) AddColumn(col[kSummaryCorrections], col[kind - 1]);
  AddColumn(col[kSummaryAll], col[kSummaryPurchases]);
  AddColumn(col[kSummaryAll], col[kSummaryCorrections]);
  return 0;
}

int PurchaseSummaryBefore2024(FilterDefinition* filters) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->table != PurchaseTable()) return 0;
  // The currency filter keeps the amounts in its currency.
  std::string currency;
  if (filters && !filters->off)
    for (int i = 0; i < filters->count; ++i) {
      FilterItem& it = filters->items[i];
      // The text is taken by its length, and the trailing blanks are cut below, so a blank
      // currency counts as no currency filter.
      if (it.active && reinterpret_cast<uintptr_t>(it.source) >= 256 && std::strncmp(it.source->name, "WAL", 4) == 0 &&
          it.text)
        currency = std::string(it.text, static_cast<std::size_t>(it.length > 0 ? it.length : 0));
    }
  while (!currency.empty() && currency.back() == ' ') currency.pop_back();
  int basis = 2;
  if (AskSummaryBasis(&basis, currency.empty() ? 0 : 1) != 0) return 0;
  auto* sums = new PurchaseSummarySums{};
  int32_t at = d4recno(PurchaseTable());
  // A result of 1 passes silently, because the user chose to stop; just a negative one brings the
  // error message.
  int rc = SumPurchaseSummary(&b->relation, basis, sums);
  if (rc < 0) Uwaga("Błąd dokumentów !"_cp);
  if (rc == 0 && sums->outsideYear > 0) {
    std::string text = PrintfQStr("Liczba dokumentów poza rokiem rozrachunkowym - %d"_cp, sums->outsideYear);
    Informacja(text.c_str());
  }
  if (rc == 0) {
    docprint::PrintPage page;
    if (docprint::AllocPrintPage(&page, SummaryPage, kWidth, kRows) == 0) {
      FillPage(&page, *sums);
      char title[120];
      std::snprintf(title, sizeof title, "%s w %s", kTitle, CurrencyBasisName(basis, currency.c_str()));
      char label[200] = {};
      CurrencyBasisLabel(label, basis, currency.c_str());
      PrintContext context{&page, FilterLine(filters), label};
      // The page stays on the screen until it is closed; F2 prints it.
      while (edytuj_memory(page.form, page.overlay, kRows, kWidth, title, 1, 1, 0) == kKeyF2) PrintPages(context);
      docprint::FreePrintPage(&page);
    }
  }
  delete sums;
  // The scan ran on the browse's own relation, so the table returns to the record it was on,
  // unless it had none.
  if (at >= 1) d4go(PurchaseTable(), at);
  return 0;
}
