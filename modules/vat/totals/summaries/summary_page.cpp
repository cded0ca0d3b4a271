// The one-page register summaries (see summary_page.h).
#include "common/docprint/totals_page.h"
#include "modules/vat/totals/summaries/summary_page.h"

#include <cstdio>
#include <cstring>

#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/views/currency_views.h"

namespace summaries {

namespace {

constexpr unsigned kMsgOutsideYear = 94;       // "Liczba dokumentów poza rokiem rozrachunkowym - %d"
constexpr unsigned kMsgDocumentErrors = 20004;  // "Błąd dokumentów !"
constexpr unsigned kMsgMismatch = 20131;        // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgContinue = 50006;        // "Czy kontynuować ?"
// Numbers without thousands groups, so that a column keeps its width.
constexpr unsigned kNoGroups = 0x20;
// The print job of a summary: a character report in the condensed font.
constexpr int kPrintOptions = kPrnCharacterOnly | kPrnLegalFont;

int PrintSummary(const SummaryReport& r, docprint::PrintPage* page) {
  return PrintOnePageReport(page, r.layout.rows, r.table, r.title, r.layout.width, kPrintOptions,
                            {r.title, r.filterLine.c_str()});
}

}  // namespace

void FillSummaryPage(docprint::PrintPage* page, const CellMap& cells) {
  for (const Cell& c : cells)
    docprint::PutNumber(page, c.row, c.col, c.value, c.width, static_cast<unsigned>(c.decimals) | kNoGroups);
}

void ShowSummaryPage(const SummaryReport& r, const CellMap& cells) {
  docprint::PrintPage page;
  if (docprint::AllocPrintPage(&page, r.layout.page, r.layout.width, r.layout.rows) != 0) return;
  FillSummaryPage(&page, cells);
  char title[160];
  std::snprintf(title, sizeof title, "%s w %s", r.title, r.basisName.c_str());
  // The page stays on the screen until it is closed; each F2 prints it.
  while (edytuj_memory(page.form, page.overlay, r.layout.rows, r.layout.width, title, 1, 1, 0) == kKeyF2)
    if (PrintSummary(r, &page) != 0) break;
  docprint::FreePrintPage(&page);
}

std::string ActiveCurrency(const FilterItem* f) {
  if (!f || !f->active || !f->text || f->length <= 0) return {};
  std::string code(f->text, strnlen(f->text, static_cast<std::size_t>(f->length)));
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

std::string FilterLine(const std::vector<LabelledItem>& items, int basis, const std::string& currency) {
  std::string line;
  for (const LabelledItem& l : items) {
    FilterItem* f = l.item;
    if (!f || !f->active) continue;
    char text[240] = {};
    const char* saved = f->description;
    f->description = l.label;
    AddFilterItemStatus(f, text);
    f->description = saved;
    line += text;
  }
  char label[120] = {};
  CurrencyBasisLabel(label, basis, currency.c_str());
  return line + label;
}

bool GoOnAfterMismatch(const std::string& documentLine) {
  return MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgMismatch), documentLine.c_str(), MSGID(kMsgContinue),
                       nullptr) != kKeyEsc;
}

void WarnOutsideYear(int count) {
  if (count == 0) return;
  char text[160];
  std::snprintf(text, sizeof text, EnvFindString(MSGID(kMsgOutsideYear)), count);
  Alarm(text);
}

void WarnDocumentErrors() { Uwaga(MSGID(kMsgDocumentErrors)); }

}  // namespace summaries
