// The searches of the positions lists (see positions_search.h), on the
// register browses' search routines.
#include "common/lists/positions_search.h"

#include <cstring>

#include "common/lists/browse_search.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"

namespace {

// The attribute of the browse's list window.
constexpr int kBlankListAttribute = 127;
constexpr unsigned kMsgDeleteInRegister = 20178;  // "Pozycję można usunąć tylko poprzez ewidencję dokumentów !"

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int32_t Current(BrowseDefinition* b) {
  DbfTable* t = b->table;
  return t && !b->empty && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

int ShowFrom(int32_t record) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = b ? b->table : nullptr;
  if (t && record >= 1 && record <= d4reccount(t)) d4go(t, record);
  return browse_call(0, record >= 1 ? record : 0);
}

// The text of the pattern search's field for the record the list stands on.
DbfField* g_patternField = nullptr;
std::string g_patternText;
const char* PatternText() {
  if (!g_patternField) return "";
  g_patternText.assign(f4ptr(g_patternField), f4len(g_patternField));
  return g_patternText.c_str();
}

}  // namespace

std::string AskSearchDate(const char* prompt) {
  char date[9];
  if (!AskStatusLineDate(prompt, date)) return {};
  return std::string(date, 8);
}

std::string AskSearchText(const char* prompt, int width) {
  char text[81];
  if (width > 80) width = 80;
  if (!AskStatusLineText(prompt, text, width)) return {};
  std::string key = Trimmed(text);
  for (char& c : key) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  return key;
}

std::string RightAligned(const std::string& text, int width) {
  std::string t = Trimmed(text);
  std::size_t a = t.find_first_not_of(' ');
  t = a == std::string::npos ? std::string() : t.substr(a);
  if (static_cast<int>(t.size()) >= width) return t.substr(0, static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

int SeekPositionInTag(BrowseDefinition* b, DbfTag* tag, const std::string& key) {
  if (key.empty()) return ShowFrom(Current(b));
  return SeekInBrowseTag(b, tag, key, ShowFrom);
}

int SearchPositionPattern(BrowseDefinition* b, DbfField* field, const char* prompt) {
  char text[81];
  int width = static_cast<int>(f4len(field));
  if (width > 60) width = 60;
  if (!AskStatusLineText(prompt, text, width)) return ShowFrom(Current(b));
  g_patternField = field;
  int rc = LocateInBrowse(b, text, PatternText, ShowFrom);
  g_patternField = nullptr;
  return rc;
}

int RunPositionsBrowse(int panel) {
  const int R = Desktop.rows, C = Desktop.columns;
  // The browse's list ends at row R - panel - 5 and its preview frame
  // starts at R - panel - 3.
  int gapRow = R - panel - 4;
  int gap = -1;
  int remembered = Desktop.currentWindow;
  if (gapRow > 2 && gapRow < R) {
    gap = w4define(gapRow, 0, gapRow, C - 1);
    if (gap >= 0) {
      w4popup();
      w4attribute(kBlankListAttribute);
      w4activate(gap);
      w4clear(0);
    }
  }
  int rc = zrob_browse(panel, panel, 0);
  if (gap >= 0) {
    w4deactivate(gap);
    w4close(gap);
  }
  w4select(remembered);
  return rc;
}

int RunPositionsSearch(BrowseDefinition* b, int kind, const PositionsSearchKeys& keys) {
  if (!b || BrowseEmptyNow(b)) return 0;
  switch (kind) {
    case 1: return SeekPositionInTag(b, keys.vatDate, AskSearchDate("Szukaj daty -"));
    case 2: return SeekPositionInTag(b, keys.name, AskSearchText("Szukaj nazwy towaru -", 40));
    case 3: {
      int width = static_cast<int>(f4len(keys.numberField));
      std::string number = AskSearchText("Szukaj numeru dokumentu -", width);
      return SeekPositionInTag(b, keys.number, number.empty() ? number : RightAligned(number, width));
    }
    case 4: return SearchPositionPattern(b, keys.nameField, "Szukaj wzoru w nazwie pozycji -");
    case 5: return SearchPositionPattern(b, keys.patternField, "Szukaj wzoru w numerze dokumentu -");
    default: return 0;
  }
}

int RefusePositionOfExistingDocument(int seek, DbfTable* documents) {
  if (seek < 0) {
    EnvCurrent()->engineSettings.errorCode = 0;
    return 0;
  }
  if (seek == 0 && documents && !d4deleted(documents)) {
    Uwaga(MSGID(kMsgDeleteInRegister));
    return 1;
  }
  return 0;
}
