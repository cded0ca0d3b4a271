// The sales register's prints, searches and sums (see
// sales_register_print.h).
#include "modules/vat/salesprint/sales_register_print.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/sales_printout.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/summaries/sales_summary.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Serves the sales register's menu: printouts with duplicates, the tabulogram, searches, filtered
// sums and contractor totals. Functions that work on filtered documents share one sequence: open
// the filter window, go on only when the filter was stored, show the result, then offer to reset
// the filter. Index searches pass a key built here to SeekInBrowseTag, while pattern searches
// compare text through PatternText, which learns its field from g_patternField. Printing a
// duplicate also stores its date in DDU of the document.
constexpr unsigned kMsgNoDuplicate = 78;        // "Dla tego dokumentu nie drukujemy duplikatu."
constexpr unsigned kMsgPrintDuplicate = 80;     // "Czy drukować duplikat ?"

int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }

int Pointed() { return PointedBrowseRecord(SalesTable()); }

// Cuts trailing blanks and upper-cases, giving the form used for search keys and the currency
// code.
std::string Upper(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // The cast through unsigned char keeps Polish letters, whose codes lie above 127, from being
  // passed as negative numbers.
  for (char& c : text) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  return text;
}

// "Data duplikatu:" in the window "Wprowadź": not empty; false after Esc.
bool AskDuplicateDate(char date[9]) {
  // The window selected before is remembered so that it can be selected again at the end.
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(13, 24, 4, 32, "Wprowadź"_cp, nullptr, 0, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(0, 1, "Data duplikatu:");
  // The field edits the caller's buffer directly, so what the caller put there is the date
  // offered.
  g4date(0, 17, date);
  g4picture("DD-MM/YY");
  g4valid(test_daty_niepustej);
  int key = g4read();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  // Only Enter or F2 confirms, and the date is tested once more, so a blank or impossible one is
  // not accepted however the reading ended.
  return (key == kKeyEnter || key == kKeyF2) && date4long(date) > 0;
}

// The duplicate's date into DDU of the document, under its record lock.
void StoreDuplicateDate(int32_t rec, const char* date) {
  DbfTable* t = SalesTable();
  // When the record cannot be locked DDU simply stays as it was; the printing is already done by
  // then.
  if (go_and_lock(t, rec) != 0) return;
  SdSetText(kSdDDU, date);
  write_and_unlock(t);
}

// The field whose text the pattern search compares, for its routine.
int g_patternField = kSdNA1;
// Must outlive PatternText, which returns a pointer into it; that pointer holds only until the
// next call.
std::string g_patternText;

const char* PatternText() {
  DbfField* f = SalesDoc(g_patternField);
  if (!f) return "";
  // The NIP is reduced by NipDigits, as the typed pattern is by NipDigitsOfText, so differences in
  // separators do not prevent a match.
  if (g_patternField == kSdNIP) g_patternText = NipDigits(f);
  else g_patternText.assign(f4ptr(f), f4len(f));
  return g_patternText.c_str();
}

int SearchPattern(BrowseDefinition* b, int field, const char* prompt) {
  int32_t current = d4recno(SalesTable());
  char text[80];
  int width = field == kSdNIP ? 20 : static_cast<int>(f4len(SalesDoc(field)));
  // Keeps a long field's width within the 80-byte buffer.
  if (width > 60) width = 60;
  if (!AskStatusLineText(prompt, text, width)) return RedrawSalesBrowse(current);
  std::string pattern = text;
  if (field == kSdNIP) pattern = NipDigitsOfText(pattern.c_str());
  // Must be set before LocateInBrowse, because PatternText takes no argument that could name the
  // field.
  g_patternField = field;
  return LocateInBrowse(b, pattern, PatternText, RedrawSalesBrowse);
}

DbfTag* Tag(int tag) { return SalesBinding.tags[tag]; }

// The filtered documents' sums: both tables locked while they are shown.
int FilteredSums() {
  FilterDefinition* filters = SalesFilters();
  if (!filters) return 0;
  OpenFiltersWindow(filters);
  if (filters->stored) {
    DbfTable* t = SalesTable();
    DbfTable* items = SalesItemsBinding.table;
    // Sales before positions, as elsewhere; if the second lock fails, the first is still released
    // below.
    if (t && items && set_lock(t, -1) == 0) {
      if (set_lock(items, -1) == 0) {
        // The working year picks the summary: 2023 still takes the older one, 2024 the newer.
        if (MainOptions.workingYear < 2024) SalesSummaryBefore2024(SalesRegisterKind() == 2 ? 2 : 1);
        else SalesSummary(SalesRegisterKind() == 2 ? 2 : 1);
        d4unlock(items);
      }
      d4unlock(t);
    }
    // Asked even when the tables could not be locked, because the filter was stored all the same.
    AskResetFilter(filters);
  }
  return RedrawSalesBrowse(0);
}

}  // namespace

int PrintSalesDocumentOrDuplicate(int duplicate) {
  int32_t rec = Pointed();
  if (rec == 0) return 0;
  const int kind = SdInt(kSdTYV);
  // Documents of this kind have no duplicate, so a direct request for one ends here.
  if (kind == kSaleBR && duplicate) {
    Informacja(MSGID(kMsgNoDuplicate));
    return RedrawSalesBrowse(rec);
  }
  // A filled DDU means a duplicate was printed before, so the question comes even for an ordinary
  // print. Agreeing turns the print into a duplicate; Esc gives up when a duplicate was asked for,
  // and otherwise prints the document as usual.
  if (!SdBlank(kSdDDU)) {
    std::string printed = std::string("Wydrukowano duplikat w dniu ") + FldFullDateQStr(SalesDoc(kSdDDU));
    if (MessageWindow(kMwQuestion | kMwYesEsc, printed.c_str(), MSGID(kMsgPrintDuplicate), nullptr) != kKeyEsc)
      duplicate = 1;
    else if (duplicate)
      return RedrawSalesBrowse(rec);
  }
  char date[9] = {};
  if (duplicate) {
    // Offers the date of the earlier duplicate if there is one, else the current date. The array
    // starts zeroed, so the eight copied characters are terminated.
    std::memcpy(date, SdBlank(kSdDDU) ? get_cur_das(0) : f4ptr(SalesDoc(kSdDDU)), 8);
    if (!AskDuplicateDate(date)) return RedrawSalesBrowse(rec);
  }
  int printed = ChooseSalesPrintout(kind, SalesTable(), duplicate, duplicate ? date : nullptr, Register());
  // Only result 1 stores the date; after any other result DDU does not claim a duplicate.
  if (duplicate && printed == 1) StoreDuplicateDate(rec, date);
  return RedrawSalesBrowse(rec);
}

int PrintSalesTabulogram(int) {
  BrowseDefinition* b = CurrentBrowse();
  FilterDefinition* filters = SalesFilters();
  SalesRegisterState* state = CurrentSalesRegister();
  if (!b || !filters || !state || Pointed() == 0) return 0;
  OpenFiltersWindow(filters);
  if (!filters->stored) return RedrawSalesBrowse(0);
  int basis = 0;
  FilterItem* currency = state->slots[kSlotCurrency];
  // A currency item counts only when it is active and the filters as a whole are not switched off.
  const bool inCurrency = currency && currency->active && !filters->off;
  if (AskCurrencyBasis(&basis, inCurrency ? 1 : 0) != 0) return RedrawSalesBrowse(0);
  state->currencyBasis = basis;
  char subtitle[700] = {};
  if (!filters->off) MakeFilterStatusString(filters, subtitle);
  // The code stays empty unless the currency filter is in force and has a text, so the label names
  // no currency then.
  std::string code = inCurrency && currency->text ? Upper(currency->text) : std::string();
  CurrencyBasisLabel(subtitle, basis, code.c_str());
  DbfTable* t = SalesTable();
  // The report is given the issue-date tag; the browse's own tag is saved and restored so that its
  // order survives the printing.
  DbfTag* saved = d4tag_selected(t);
  prn_tab_rap(b->tabuColumns, &b->relation, t, Tag(kSdTagIssueDate), b->printTitle, subtitle, nullptr, 0);
  d4tag_select(t, saved);
  AskResetFilter(filters);
  return RedrawSalesBrowse(0);
}

int SalesRegisterSearch(int mode) {
  // Comes before the empty-browse test, so the filter window can be opened even when the browse
  // shows no documents.
  if (mode == 0) return FilteredSums();
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!b || !t || BrowseEmptyNow(b)) return 0;
  switch (mode) {
    case 1: {
      char date[9];
      if (!AskStatusLineDate("Szukaj daty -", date)) return RedrawSalesBrowse(d4recno(t));
      return SeekInBrowseTag(b, Tag(kSdTagIssueDate), date, RedrawSalesBrowse);
    }
    case 2: {
      char text[80];
      int width = static_cast<int>(f4len(SalesDoc(kSdNA1))) / 2;
      if (!AskStatusLineText("Szukaj nabywcy -", text, width)) return RedrawSalesBrowse(d4recno(t));
      // The name is searched in upper case: "kowal" is sought as "KOWAL". A blank entry only
      // redraws the browse.
      std::string key = Upper(text);
      if (key.empty()) return RedrawSalesBrowse(d4recno(t));
      return SeekInBrowseTag(b, Tag(kSdTagName), key, RedrawSalesBrowse);
    }
    case 3: {
      char text[16];
      const int width = static_cast<int>(f4len(SalesDoc(kSdNRV)));
      if (!AskStatusLineText("Szukaj numeru dokumentu -", text, width, nullptr, 0, nullptr))
        return RedrawSalesBrowse(d4recno(t));
      std::string digits = Upper(text);
      // For an entry of blanks only, find_first_not_of gives npos and erase then empties the
      // string, which the next test catches.
      digits.erase(0, digits.find_first_not_of(' '));
      // Letters, signs and inner blanks are refused, so strtol below sees digits only.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return RedrawSalesBrowse(d4recno(t));
      char key[16];
      // The key is the number right-aligned to NRV's width, as a numeric field is stored: with
      // width 6, both "42" and "0042" become four blanks and 42.
      std::snprintf(key, sizeof key, "%*ld", width, std::strtol(digits.c_str(), nullptr, 10));
      return SeekInBrowseTag(b, Tag(kSdTagNumber), key, RedrawSalesBrowse);
    }
    // From here on the modes look for a fragment inside the text, so they go through PatternText
    // instead of an index tag.
    case 4: return SearchPattern(b, kSdNA1, "Szukaj wzoru w nazwie nabywcy -");
    case 5: return SearchPattern(b, kSdNIP, "Szukaj wzoru w NIP-ie -");
    case 6: return SearchPattern(b, kSdOSM, "Szukaj wzoru w numerze dokumentu -");
    default: return 0;
  }
}

int SalesTurnoverList(int) {
  FilterDefinition* filters = SalesFilters();
  if (!filters) return 0;
  OpenFiltersWindow(filters);
  if (filters->stored) {
    // The filter definition is passed along, so the totals can follow the selection just stored.
    ShowContractorTotals(SalesTable(), 1, Register(), nullptr, filters);
    AskResetFilter(filters);
  }
  return RedrawSalesBrowse(0);
}
