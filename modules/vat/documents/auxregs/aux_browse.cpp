// What the browses of the auxiliary registers do alike (see aux_browse.h).
#include "modules/vat/documents/auxregs/aux_browse.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/print/column_report.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/text/qstr.h"

namespace {

// The searches take the current browse, ask on the status line and return through the caller's
// redraw function, which gets either the record found or the record the user was on. Date, number
// and text-start searches seek a key on a tag, while the pattern search walks the browse and
// compares field text. That walk calls PatternText without arguments, so the field, the NIP switch
// and the text buffer are file-level state set just before it starts.
DbfField* g_field = nullptr;
bool g_nip = false;
std::string g_text;

const char* PatternText() {
  if (!g_field) return "";
  // The returned pointer leads into g_text, so it holds only until the next call replaces the
  // text.
  if (g_nip) g_text = NipDigits(g_field);
  else g_text.assign(f4ptr(g_field), f4len(g_field));
  return g_text.c_str();
}

// An empty list gives 0, which the redraw functions take as "from the first record".
int32_t Here(BrowseDefinition* b) { return b && b->table && !b->empty ? d4recno(b->table) : 0; }

}  // namespace

int AuxSearchDate(DbfTag* tag, AuxRedraw redraw) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || BrowseEmptyNow(b)) return 0;
  char date[9];
  if (!AskStatusLineDate("Szukaj daty -", date)) return redraw(Here(b));
  return SeekInBrowseTag(b, tag, date, redraw);
}

int AuxSearchNumber(DbfTag* tag, AuxRedraw redraw) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || BrowseEmptyNow(b)) return 0;
  char text[16];
  if (!AskStatusLineText("Szukaj numeru dokumentu -", text, 5)) return redraw(Here(b));
  std::string digits = text;
  // Text of blanks alone is erased whole here, because the search for a non-blank finds nothing;
  // the empty check below then returns to the list.
  digits.erase(0, digits.find_first_not_of(' '));
  while (!digits.empty() && digits.back() == ' ') digits.pop_back();
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return redraw(Here(b));
  char key[16];
  // The key must have the form of a number right-aligned in 5 places: "0042" becomes 42 and then "
  // 42".
  std::snprintf(key, sizeof key, "%5ld", std::strtol(digits.c_str(), nullptr, 10));
  return SeekInBrowseTag(b, tag, key, redraw);
}

int AuxSearchPattern(DbfField* field, const char* prompt, int width, bool nipDigits, AuxRedraw redraw) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || b->empty || !field) return 0;
  char text[80];
  if (width > 60) width = 60;
  if (!AskStatusLineText(prompt, text, width)) return redraw(Here(b));
  std::string pattern = text;
  while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
  // Dashes alone leave no digits, so the empty check has to come after this step.
  if (nipDigits) pattern = NipDigitsOfText(pattern.c_str());
  if (pattern.empty()) return redraw(Here(b));
  g_field = field;
  g_nip = nipDigits;
  return LocateInBrowse(b, pattern, PatternText, redraw);
}

int AuxSearchStart(DbfTag* tag, const char* prompt, int width, AuxRedraw redraw) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || BrowseEmptyNow(b)) return 0;
  char text[80];
  if (width > 60) width = 60;
  if (!AskStatusLineText(prompt, text, width)) return redraw(Here(b));
  std::string key = QuickStr(text, static_cast<int>(std::string(text).size()), kQsUpper);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  if (key.empty()) return redraw(Here(b));
  return SeekInBrowseTag(b, tag, key, redraw);
}

int AuxRedrawAt(int32_t record) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = b ? b->table : nullptr;
  // The table is moved only within its record count; browse_call still gets any record from 1 up.
  if (record >= 1 && t && record <= d4reccount(t)) d4go(t, record);
  return browse_call(0, record >= 1 ? record : 0);
}

int AuxDeleteItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  return browse_skasuj(1);
}

void AuxNumberTabuValue(TabuValue* v, DbfField* prefix, DbfField* number, DbfField* suffix) {
  std::string text = DocumentNumberFieldText(prefix, number, suffix);
  text.resize(20, ' ');
  v->type = 'C';
  v->length = 20;
  std::snprintf(v->text, sizeof v->text, "%s", text.c_str());
}
