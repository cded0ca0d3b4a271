// The purchase register's searches and " Suma " (PurchaseSearch).
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/posters/purchase_operations.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/totals/summaries/purchase_summary.h"

namespace {

// The field whose text the fragment search compares (NA1, NRV, or the NIP
// in its digit form), for the pattern routine.
int g_patternField = kPdNA1;
std::string g_patternText;

const char* PatternText() {
  DbfField* f = PurchaseDoc(g_patternField);
  if (!f) return "";
  if (g_patternField == kPdNIP) {
    g_patternText = NipDigits(f);
  } else {
    g_patternText.assign(f4ptr(f), f4len(f));
  }
  return g_patternText.c_str();
}

std::string Upper(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (char& c : text) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  return text;
}

// Seeks the key in the tag and shows the browse in that order on the
// record found, from the first row when the seek ended at the end.
int SeekInTag(BrowseDefinition* b, int tag, const std::string& key) {
  DbfTable* t = PurchaseTable();
  int32_t current = d4recno(t);
  d4tag_select(t, PurchasesBinding.tags[tag]);
  b->headerTag = d4tag_selected(t);
  int rc = d4seek(t, key.c_str());
  if (rc < 0) {
    RedrawPurchaseBrowse(current);
    return -1;
  }
  if (rc == 3 || d4eof(t)) return RedrawPurchaseBrowse(0);
  return RedrawPurchaseBrowse(d4recno(t));
}

// The fragment search in a field over the browse's records.
int SearchPattern(BrowseDefinition* b, int field, const char* prompt) {
  DbfTable* t = PurchaseTable();
  int32_t current = d4recno(t);
  char text[80];
  int width = field == kPdNIP ? 20 : static_cast<int>(f4len(PurchaseDoc(field)));
  if (width > 60) width = 60;
  if (!AskStatusLineText(prompt, text, width)) return RedrawPurchaseBrowse(current);
  std::string fragment = text;
  if (field == kPdNIP) fragment = NipDigitsOfText(fragment.c_str());
  g_patternField = field;
  return LocateInBrowse(b, fragment, PatternText, RedrawPurchaseBrowse);
}

// " Suma ": the filter window, and with a filter set the summary of the
// documents it selects, with both tables locked.
int FilteredSummary() {
  FilterDefinition* filters = PurchaseFilters();
  if (!filters) return 0;
  OpenFiltersWindow(filters);
  if (filters->stored) {
    DbfTable* t = PurchaseTable();
    DbfTable* items = PurchaseItemsBinding.table;
    if (t && items && set_lock(t, -1) == 0) {
      if (set_lock(items, -1) == 0) {
        if (MainOptions.workingYear < 2024) PurchaseSummaryBefore2024(filters);
        else PurchaseSummary(filters);
        d4unlock(items);
      }
      d4unlock(t);
    }
    AskResetFilter(filters);
  }
  return RedrawPurchaseBrowse(0);
}

}  // namespace

int PurchaseSearch(int kind) {
  if (kind == 0) return FilteredSummary();
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  if (!b || !t || BrowseEmptyNow(b)) return 0;
  switch (kind) {
    case 1: {
      char date[9];
      if (!AskStatusLineDate("Szukaj daty -", date)) return RedrawPurchaseBrowse(d4recno(t));
      return SeekInTag(b, kPdTagReceipt, date);
    }
    case 2:
    case 3: {
      int field = kind == 2 ? kPdNA1 : kPdNRV;
      char text[80];
      const char* prompt = kind == 2 ? "Szukaj sprzedawcy -" : "Szukaj numeru dokumentu -";
      if (!AskStatusLineText(prompt, text, static_cast<int>(f4len(PurchaseDoc(field)))))
        return RedrawPurchaseBrowse(d4recno(t));
      std::string key = Upper(text);
      if (key.empty()) return RedrawPurchaseBrowse(d4recno(t));
      return SeekInTag(b, kind == 2 ? kPdTagName : kPdTagNumber, key);
    }
    case 4: return SearchPattern(b, kPdNA1, "Szukaj wzoru w nazwie sprzedawcy -");
    case 5: return SearchPattern(b, kPdNRV, "Szukaj wzoru w numerze dokumentu -");
    case 6: return SearchPattern(b, kPdNIP, "Szukaj wzoru w NIP-ie -");
    default: return 0;
  }
}
