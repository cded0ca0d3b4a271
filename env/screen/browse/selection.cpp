// Selection lists and the folder prompt.
#include "env/screen/browse/selection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/screen/console.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "platform/files.h"

namespace {

struct SelectionState {
  CodeListEntry* list = nullptr;
  int count = 0;
  int capacity = 0;
  int textWidth = 0;
  int labelWidth = 0;
  char* block = nullptr;
} g_sel;

}  // namespace

char* ResetSelectionDefinition(CodeListEntry* list, int bytes, int textWidth, int labelWidth) {
  g_sel = {};
  if (!list || bytes < static_cast<int>(sizeof(CodeListEntry))) return nullptr;
  int pairs = bytes / static_cast<int>(sizeof(CodeListEntry));
  std::memset(list, 0, static_cast<std::size_t>(pairs) * sizeof(CodeListEntry));
  g_sel.list = list;
  g_sel.capacity = pairs - 1;
  g_sel.textWidth = textWidth;
  g_sel.labelWidth = labelWidth;
  if (g_sel.capacity > 0)
    g_sel.block = static_cast<char*>(take_mem(static_cast<std::size_t>(g_sel.capacity) * (textWidth + 1)));
  // The block's address is the first pair's text as well, so that the list
  // can be freed from its buffer alone.
  list[0].text = g_sel.block;
  return g_sel.block;
}

void DefineSelection(int code, const char* text, const char* rightText, int flags) {
  if (!g_sel.list || !g_sel.block) return;
  if (g_sel.count >= g_sel.capacity) {
    ErrLogMessage(kLogError | kLogText, 89, " DefineSelection");
    return;
  }
  int w = g_sel.textWidth;
  char* slot = g_sel.block + static_cast<std::size_t>(g_sel.count) * (w + 1);
  std::string line;
  int number = (flags & 1) ? (code == 0x7FFF ? 0 : code) : g_sel.count + 1;
  char num[16];
  std::snprintf(num, sizeof num, (flags & 2) ? "%2d." : "%d.", number);
  line = num;
  if (static_cast<int>(line.size()) < g_sel.labelWidth)
    line.append(static_cast<std::size_t>(g_sel.labelWidth) - line.size(), ' ');
  std::string body = text ? EnvFindString(text) : "";
  int room = std::max(w - static_cast<int>(line.size()), 0);
  body.resize(static_cast<std::size_t>(room), ' ');
  line += body;
  line.resize(static_cast<std::size_t>(w), ' ');
  if (rightText) {
    std::string r = EnvFindString(rightText);
    if (static_cast<int>(r.size()) > w) r.resize(static_cast<std::size_t>(w));
    line.replace(static_cast<std::size_t>(w) - r.size(), r.size(), r);
  }
  std::memcpy(slot, line.data(), static_cast<std::size_t>(w));
  slot[w] = 0;
  g_sel.list[g_sel.count].text = slot;
  g_sel.list[g_sel.count].code = code;
  ++g_sel.count;
  g_sel.list[g_sel.count].text = nullptr;
}

void FreeSelections(CodeListEntry* list) {
  if (!list) return;
  char* block = const_cast<char*>(list[0].text);
  if (g_sel.list == list) {
    block = g_sel.block;
    g_sel = {};
  }
  free_mem(&block);
  list[0].text = nullptr;
}

namespace {

int ChooseKey() {
  int key = g4char();
  return key == kKeyF2 ? kKeyEnter : key;
}

}  // namespace

int OpenSelectionList(const CodeListEntry* list, int currentCode, int row, int col) {
  if (!list || !list[0].text) return -1;
  Environment* env = EnvCurrent();
  MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
  int savedRow = env ? env->cursorRow : 0, savedCol = env ? env->cursorCol : 0;
  int remembered = Desktop.currentWindow;
  int count = 0;
  while (list[count].text && count < 100) ++count;
  int start = ListCodeIndex(list, currentCode);
  if (start < 0 || start >= count) start = 0;
  int firstLen = static_cast<int>(std::strlen(EnvFindString(list[0].text)));
  int r, c;
  if (row == -2) {
    r = (Desktop.rows - count - 2) / 2;
  } else {
    WindowRecord* w = w4record(-1);
    r = (w ? w->startRow : 0) + row - (start + 1);
  }
  if (col == -2) {
    c = (Desktop.columns - firstLen - 2) / 2;
  } else {
    WindowRecord* w = w4record(-1);
    c = (w ? w->startCol : 0) + col + 2;
  }
  r = std::max(r, 0);
  c = std::max(c, 0);
  int h = DefineWyboruWindow(r, c, " WYBIERZ ");
  if (h < 0) return -1;
  w4select(h);
  n4attribute(249, 0);
  int first = -1, startItem = -1;
  for (int i = 0; i < count; ++i) {
    int item = n4item(-1, -1, EnvFindString(list[i].text));
    if (item < 0) break;
    if (first < 0) first = item;
    if (i == start) startItem = item;
    // The entry's first character chooses it at once, as in any menu,
    // unless other entries start with it too: then it only moves to the
    // next of them (lists numbered past 9 share "1").
    const char* t = EnvFindString(list[i].text);
    const int hot = std::toupper(static_cast<unsigned char>(t[0]));
    bool shared = false;
    for (int j = 0; j < count && !shared; ++j)
      shared = j != i && std::toupper(static_cast<unsigned char>(EnvFindString(list[j].text)[0])) == hot;
    n4key(static_cast<unsigned char>(t[0]), shared ? 0 : 1, 0);
    n4parm(-(i + 1));
    n4attribute(249, 112);
  }
  if (startItem >= 0) n4start_item(startItem);
  n4calc(h, r, c);
  if (WindowRecord* w = w4record(h)) w->selectedAttr = 112;
  n4char_routine(ChooseKey);
  int answer = n4activate(h, 0, nullptr, nullptr, 1);
  n4char_routine(savedKeys);
  int result = -1;
  if (answer < 0 && answer >= -count) result = list[-answer - 1].code;
  w4close(h);
  w4select(remembered);
  if (env) {
    env->cursorRow = savedRow;
    env->cursorCol = savedCol;
  }
  return result;
}

// ---- the folder prompt -----------------------------------------------------------------

int Podaj_Nazwe_Katalogu(char* buffer, int width, const char* defaultText) {
  static const char* const kReserved[] = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "AUX"};
  if (!buffer || width < 2) return 0;
  int remembered = Desktop.currentWindow;
  int h = DefineWprowadzWindow(13, (79 - width) / 2, 4, width + 1, "Wprowadź katalog"_cp, nullptr, 0);
  if (h < 0) return 0;
  w4activate(h);
  int result = 0;
  for (;;) {
    std::memset(buffer, ' ', static_cast<std::size_t>(width - 1));
    buffer[width - 1] = 0;
    if (defaultText) {
      const char* d = EnvFindString(defaultText);
      std::memcpy(buffer, d, std::min<std::size_t>(std::strlen(d), static_cast<std::size_t>(width - 1)));
    }
    w4select(h);
    g4(1, 0, buffer);
    g4width(width - 1, width - 1);
    g4attribute(143);
    int key = g4read();
    if (key != kKeyEnter) break;
    int n = static_cast<int>(std::strlen(buffer));
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = 0;
    Environment* env = EnvCurrent();
    if (env && env->codePageTable) ConvChars(buffer, n, env->codePageTable, 0);
    bool reserved = n == 0;
    for (const char* r : kReserved) {
      std::string up;
      for (int i = 0; i < n; ++i) up += static_cast<char>(EnvToUpper(static_cast<unsigned char>(buffer[i])));
      if (up == r) reserved = true;
    }
    if (reserved) {
      Uwaga(MSGID(50023));
      continue;
    }
    if (!platform::IsDirectory(platform::NativePath(buffer).c_str())) {
      Uwaga(MSGID(50145));
      continue;
    }
    result = 1;
    break;
  }
  w4close(h);
  w4select(remembered);
  return result;
}
