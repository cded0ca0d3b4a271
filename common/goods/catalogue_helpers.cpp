// The catalogue's small services (see catalogue_helpers.h).
#include "common/goods/catalogue_helpers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/goods_record.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/modules.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace goods {

namespace {

constexpr unsigned kMsgReadFrom = 20078;    // "Odczyt z dysku - "
constexpr unsigned kMsgWriteTo = 20079;     // "Zapis na dysku - "
constexpr unsigned kMsgImportYear = 20152;  // "Podaj rok obrachunkowy importu - "
constexpr unsigned kMsgBadYear = 20125;     // "Nielegalny rok !"

constexpr int kAttrEntry = 143;
constexpr int kLastYearBefore2022 = 2021;

int SeekOn(DbfTable* t, DbfTag* tag, const char* code) {
  if (!t || !tag || !code) return -1;
  d4tag_select(t, tag);
  return d4seek_n(t, code, static_cast<int>(std::strlen(code)));
}

// The prompt's text at column 3 of the status line; the column of the entry.
int Prompt(const char* text, int* remembered) {
  std::string shown = "   " + std::string(EnvFindString(text));
  int len = StatusLinePrompt(shown.c_str(), remembered);
  return len < 0 ? -1 : len + 1;
}

// The slots of the clipboard: their offsets and sizes.
constexpr int kSlotAt[kClipboardSlots] = {0, 50, 130, 210, 260, 310, 380, 430};
constexpr int kSlotSize[kClipboardSlots] = {50, 80, 80, 50, 50, 70, 50, 1};
char* g_clipboard = nullptr;
DbfField* g_clipFields[kClipboardSlots] = {};

}  // namespace

int SeekGoodsByCode(const char* code) { return SeekOn(GoodsBinding.table, GoodsBinding.tags[kTagCode], code); }
int SeekGoodsWorkItemByCode(const char* code) {
  return SeekOn(GoodsWorkBinding.table, GoodsWorkBinding.tags[0], code);
}

double FlatRatePercent(int code) {
  const double* r = MainOptions.lumpSumRates;  // 3.0, 5.5, 8.5, 8.5, 10, 12, 14, 15|17, 17|20, 12.5, 2.0
  if (MainOptions.workingYear > kLastYearBefore2022) return code >= 1 && code <= 10 ? r[code - 1] : 0;
  const bool in2021 = MainOptions.workingYear == kLastYearBefore2022;
  switch (code) {
    case 1: return r[2];
    case 2: return r[1];
    case 3: return r[0];
    case 4: return r[7];
    case 5: return r[8];
    case 6: return r[4];
    case 7: return in2021 ? r[9] : r[10];
    case 8: return in2021 ? r[3] : 0;
    default: return 0;
  }
}

int CodePatternMatch(DbfField* field, const char* pattern, int length) {
  if (!field || !pattern) return 45;
  const char* text = f4ptr(field);
  int n = static_cast<int>(f4len(field));
  for (int i = 0; i < length; ++i) {
    char p = pattern[i];
    if (p == 0 || p == '*') return 45;
    if (p == '?') continue;
    char c = i < n ? text[i] : ' ';
    if (p != c) return 40;
  }
  return 45;
}

int CodePatternTest(DbfField* field, const char* pattern, int length, DbfTable*) {
  // The filter's text is blank-filled: its trailing blanks are no pattern.
  int used = length;
  while (used > 0 && pattern[used - 1] == ' ') --used;
  return CodePatternMatch(field, pattern, used);
}

int MarkingFilterMatch(DbfField* field, int value) {
  int wanted = value - '0';
  if (wanted == 14) wanted = 0;
  return field && f4int(field) == wanted ? 45 : 40;
}

int AtOrBelowMinimumFilter() { return f4double(G(kIlm)) >= f4double(G(kIlo)) ? 45 : 40; }

int FieldHasTMark(DbfField* field, int count) {
  if (!field) return 0;
  const char* p = f4ptr(field);
  int n = std::min<int>(count, static_cast<int>(f4len(field)));
  for (int i = 0; i < n; ++i)
    if (p[i] == 'T') return 1;
  return 0;
}

// ---- prompts ----------------------------------------------------------------------------

int AskFolderPath(int writeFlag, char* buffer, int size) {
  if (!buffer || size < 4) return -1;
  std::memset(buffer, ' ', static_cast<std::size_t>(size - 1));
  buffer[size - 1] = 0;
  std::memcpy(buffer, "A:", 2);
  int remembered = -1;
  int col = Prompt(MSGID(writeFlag ? kMsgWriteTo : kMsgReadFrom), &remembered);
  if (col < 0) return -1;
  // Room for the separator that may be appended.
  g4(0, col, buffer);
  g4width(std::min(size - 2, 78 - col), size - 2);
  g4attribute(kAttrEntry);
  if (StatusLineRead(remembered) != kKeyEnter) return -1;
  std::string path = Trim(std::string(buffer, std::strlen(buffer)));
  if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", path.c_str());
  return 0;
}

int ValidYearFrom1980(EntryField* field) {
  if (field && field->data && *static_cast<int*>(field->data) < 1980) {
    Uwaga(MSGID(kMsgBadYear));
    return -1;
  }
  return 0;
}

int AskImportYear() {
  int year = MainOptions.workingYear;
  int remembered = -1;
  int col = Prompt(MSGID(kMsgImportYear), &remembered);
  if (col < 0) return -1;
  g4int(0, col, &year);
  g4picture("9999");
  g4attribute(kAttrEntry);
  g4valid(ValidYearFrom1980);
  return StatusLineRead(remembered) == kKeyEnter ? year : -1;
}

void AskAmountInStatusLine(double* amount, int* entered, const char* text) {
  if (entered) *entered = 0;
  if (!amount) return;
  double value = *amount;
  int remembered = -1;
  int col = Prompt(text, &remembered);
  if (col < 0) return;
  g4double(0, col, &value);
  g4picture("99999999.99");
  g4attribute(kAttrEntry);
  if (StatusLineRead(remembered) != kKeyEnter) return;
  *amount = value;
  if (entered) *entered = 1;
}

int AskDiscountIncrease(double* percent) {
  if (!percent) return -1;
  double value = *percent;
  int remembered = -1;
  int col = Prompt("Rabat zwiększyć o [%] -"_cp, &remembered);
  if (col < 0) return -1;
  g4double(0, col, &value);
  g4picture("##.#");
  g4attribute(kAttrEntry);
  if (StatusLineRead(remembered) != kKeyEnter) return -1;
  *percent = value;
  return 0;
}

// ---- the contractor clipboard -----------------------------------------------------------

int AllocContractorClipboard() {
  if (g_clipboard) return 0;
  g_clipboard = static_cast<char*>(take_mem(kClipboardSize + 1));
  if (!g_clipboard) return -1;
  std::memset(g_clipboard, ' ', kClipboardSize);
  return 0;
}

int FreeContractorClipboard() {
  if (g_clipboard) free_mem(&g_clipboard);
  g_clipboard = nullptr;
  for (DbfField*& f : g_clipFields) f = nullptr;
  return 0;
}

void DesignateClipboardFields(DbfField* const fields[kClipboardSlots]) {
  for (int i = 0; i < kClipboardSlots; ++i) g_clipFields[i] = fields ? fields[i] : nullptr;
}

void SaveContractorToClipboard() {
  if (!g_clipboard) return;
  for (int i = 0; i < kClipboardSlots; ++i) {
    DbfField* f = g_clipFields[i];
    if (!f) continue;
    int n = std::min<int>(kSlotSize[i], static_cast<int>(f4len(f)));
    std::memset(g_clipboard + kSlotAt[i], ' ', static_cast<std::size_t>(kSlotSize[i]));
    std::memcpy(g_clipboard + kSlotAt[i], f4ptr(f), static_cast<std::size_t>(n));
  }
}

int ClipboardSaveKey(int key) {
  if (key != 26) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (b && (b->empty || EmptyBrowseWarning(b) != 0)) return 1;
  if (!g_clipboard) return 1;
  SaveContractorToClipboard();
  write_beep();
  return 1;
}

int ClipboardReadKey(int key, char* editBuffer) {
  if (key != 15 || !g_clipboard) return 0;
  for (int i = 0; i < kClipboardSlots; ++i) {
    DbfField* f = g_clipFields[i];
    if (!f) continue;
    int n = std::min<int>(kSlotSize[i], static_cast<int>(f4len(f)));
    if (i == 0 && editBuffer) std::memcpy(editBuffer, g_clipboard, static_cast<std::size_t>(n));
    f4assign_n(f, g_clipboard + kSlotAt[i], static_cast<uint32_t>(n));
  }
  write_beep();
  if (editBuffer) EntryShowEditBuffer();
  RedrawInputFields();
  return 1;
}

const char* ContractorClipboard() { return g_clipboard; }

int CheckGoodsCode(const char* code, void (*known)(DbfField* name, void* context), void* context) {
  if (OpenGoodsTable(0) != 0) return -1;
  const bool found = SeekGoodsByCode(code) == 0;
  if (found && known) known(G(kNa1), context);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  if (found) return 0;
  Uwaga(MSGID(20127));  // " Niezdefiniowany kod towaru !"
  return -1;
}

}  // namespace goods
