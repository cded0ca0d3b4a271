// The receipt register's filters and period sums (see receipt_filters.h).
#include "modules/retail/registers/receipt_filters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/docprint/totals_page.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/shell/retail_resources.h"
#include "platform/keys.h"

namespace {

// Defines the receipt list's filters and adds up the receipts they keep. DefineReceiptFilters
// fills the caller's item array, and two of its items get their own tests, which answer 45 to keep
// a record and 40 to skip it. ReceiptPeriodSums walks the receipts with the caller's `keeps`,
// compares each kept one with the sums of its lines, and passes the counts and sums to ShowSums
// only when all of them agreed. The tests read the current record buffers, so a receipt's invoice
// row has to be looked up before they run.
constexpr unsigned kMsgTotalsDiffer = 20131;  // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
constexpr unsigned kMsgDocumentsWrong = 20004;  // "Błąd dokumentów !"
constexpr unsigned kMsgGoOn = 50006;          // "Czy kontynuować ?"
const char* const kSumsTitle = "Sumy paragonów"_cp;

DbfField** RS(const char* name) { return BoundFieldSlot(&ReceiptsBinding, name); }
DbfField** IS(const char* name) { return BoundFieldSlot(&ReceiptInvoicesBinding, name); }

// "niezapłacone": the receipt has an invoice row and it is not paid.
int UnpaidTest(DbfField* paid, DbfTable*) {
  // The record number must be nonzero as well as equal: a receipt with REC 0 beside a blank
  // invoice buffer would otherwise compare 0 with 0 and pass as invoiced.
  const bool invoice = f4long(ReceiptField("REC")) != 0 && f4long(InvoiceField("REK")) == f4long(ReceiptField("REC"));
  return invoice && f4ptr(paid)[0] != 'T' ? 45 : 40;
}

}  // namespace

int ReceiptPrefixFilterTest(DbfField* field, const char* text, int length, DbfTable*) {
  std::string typed(text, static_cast<std::size_t>(length));
  typed.erase(typed.find_last_not_of(' ') + 1);
  // For a text of blanks only, find_first_not_of gives npos; the min turns that into the size,
  // here 0, so nothing is erased out of range.
  typed.erase(0, std::min(typed.size(), typed.find_first_not_of(' ')));
  const std::size_t width = f4len(field);
  if (typed.size() > width) typed.resize(width);
  // Blanks go in front because PRE is right-aligned: "AB" in a field of 5 becomes three blanks and
  // AB. An empty text becomes all blanks and keeps the receipts without a prefix.
  typed.insert(0, width - typed.size(), ' ');
  return std::memcmp(f4ptr(field), typed.data(), width) == 0 ? 45 : 40;
}

void DefineReceiptFilters(FilterDefinition* header, FilterItem* items, int bytes) {
  ResetFiltersDefinition(header, items, bytes);
  const uint32_t date = kFilterNotEmpty | kFilterShortDate;
  // The two date items must stay first and in this order: ShowSums takes items 0 and 1 as the
  // start and the end of the period for its heading.
  DefineFilter(*RS("DSP"), "od dnia........", " od:", kFilterDate, date);
  DefineFilter(*RS("DSP"), "do dnia........", " do:", kFilterDate, date | kFilterUpperBound);
  if (FilterItem* f = DefineFilter(*RS("PRE"), "ident. numeru..", " id. nr:", kFilterText, kFilterUpper, 0,
                                   nullptr, 0L, nullptr))
    f->test.text = ReceiptPrefixFilterTest;
  DefineFilter(*RS("TYF"), "bez faktury....", " paragon.", kFilterMark, 0, kMarkZero << 8);
  DefineFilter(*RS("TYF"), "z fakturą......"_cp, " dok.VAT.", kFilterMark, 0, kMarkNotZero << 8);
  DefineFilter(*IS("DPL"), "płatność do...."_cp, " płat. do:"_cp, kFilterDate, date | kFilterUpperBound);
  if (FilterItem* f = DefineFilter(*IS("ZAP"), "niezapłacone..."_cp, " nie zapł."_cp, kFilterMark, 0, 'T'))
    f->test.mark = UnpaidTest;
  // This item and the next split the receipts by the first letter of STA: T is "marża", anything
  // else is "zwykły". The high byte carries the way of comparing, the low byte the letter.
  DefineFilter(*RS("STA"), "zwykły........."_cp, " zwykłe "_cp, kFilterMark, 0, (kMarkNotStarts << 8) | 'T');
  DefineFilter(*RS("STA"), "marża.........."_cp, " marża "_cp, kFilterMark, 0, (kMarkStarts << 8) | 'T');
}

void ReceiptFilterDialog(FilterDefinition* header) {
  OpenFiltersWindow(header);
  BrowseDispFilterState(header->off ? 0 : 1);
}

void ReceiptFilterText(FilterDefinition* header, char* text) { MakeFilterStatusString(header, text); }

void ClearReceiptFiltersAsk(FilterDefinition* header) { AskResetFilter(header); }

namespace {

// The page: counts at row 1 (with an invoice at column 16, without at 30),
// the sums at rows 3-5 in columns 14 (with), 30 (without) and 46 (both).
void ShowSums(FilterDefinition* header, const long counts[2], const double sums[2][3]) {
  std::vector<TotalsCell> cells;
  std::vector<double> values;
  for (int row = 0; row < 3; ++row) {
    const double both = sums[0][row] + sums[1][row];
    for (auto [value, col] : {std::pair{sums[0][row], 14}, std::pair{sums[1][row], 30}, std::pair{both, 46}}) {
      // The cell takes the index its value is about to get, so the cell must be added before the
      // value; the other way round each cell would show the next value.
      cells.push_back({static_cast<int16_t>(values.size()), static_cast<int16_t>(3 + row), static_cast<int16_t>(col),
                       12});
      values.push_back(ROUND(value, 2));
    }
  }
  // The layout keeps a bare pointer to the cells, so the vector must be complete here and must not
  // grow before the page is shown.
  const TotalsPageLayout layout{0, 9999, ReceiptSumsPage, 79, 22, cells.data(), static_cast<int>(cells.size())};
  docprint::PrintPage page;
  if (FillTotalsPage(&page, layout, values.data()) != 0) return;
  for (int i = 0; i < 2; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%5ld", counts[i]);
    docprint::PutText(&page, 1, 1, i == 0 ? 16 : 30, text);
  }
  std::string line = std::string(kSumsTitle) + " ";
  for (int i = 0; i < header->count && i < 2; ++i) {
    const FilterItem& it = header->items[i];
    if (header->off || !it.active) continue;
    line += i == 0 ? "Od dnia " : " do dnia ";
    line += DateQStr(it.date);
  }
  ShowTotalsPage(&page, layout, kSumsTitle, line.c_str(), ReceiptsTable(), kSumsTitle);
}

}  // namespace

int ReceiptPeriodSums(FilterDefinition* header, int (*keeps)()) {
  long counts[2] = {0, 0};
  double sums[2][3] = {};
  DbfTable* t = ReceiptsTable();
  bool faulty = false;
  int rc = d4top(t);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    const int kept = keeps();
    if (kept < 0) return -1;
    if (kept != 45) continue;
    ReceiptTotals lines;
    if (SumReceiptItems(&lines) != 0) return -1;
    if (CompareReceiptTotals(lines) != 0) {
      const std::string what = std::to_string(f4long(ReceiptField("NRV"))) + " z dnia " +
                               FldDateQStr(ReceiptField("DSP"));
      // Esc gives up the whole report. Any other answer goes on to the remaining receipts, so that
      // further differences are reported too, but this receipt stays out of the sums.
      if (MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgTotalsDiffer), what.c_str(), MSGID(kMsgGoOn), nullptr) ==
          kKeyEsc)
        return -1;
      faulty = true;
      continue;
    }
    // Group 0 is with an invoice and group 1 without, the columns ShowSums expects;
    // AddItemToTotals in the item register numbers its groups the other way round.
    const int group = f4long(ReceiptField("TYF")) != 0 ? 0 : 1;
    ++counts[group];
    sums[group][0] += f4double(ReceiptField("NET"));
    sums[group][1] += f4double(ReceiptField("VAT"));
    sums[group][2] += f4double(ReceiptField("BRU"));
  }
  // One differing receipt is enough to withhold the page, since the sums then lack it. Code 3 is
  // the normal end of the table, also met at once when the table is empty.
  if (faulty || (rc != 0 && rc != 3)) {
    Uwaga(MSGID(kMsgDocumentsWrong));
    return 0;
  }
  ShowSums(header, counts, sums);
  return 0;
}
