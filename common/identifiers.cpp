#include "common/identifiers.h"

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/windows.h"

namespace {

enum : unsigned {
  kMsgBadNip = 20020,
  kMsgBadNipOrPesel = 20021,
  kMsgBadPesel = 20022,
  kMsgNipLength = 20219,
  kMsgPeselLength = 20220,
};

// The EU mark (SUE) of the country of a three-character code as given, on
// the code tag of the countries table of the common card-file folder: the
// table is opened (a new one filled from the official list) and closed
// again, or, when it is open already, left at its record and tag.
int CountryEuFlagOfTable(const char* code) {
  return WithCountriesTable(
      [](DbfTable* t, void* context) {
        if (d4reccount(t) <= 0) return static_cast<int>(kCountryTableEmpty);
        d4tag_select(t, CountriesBinding.tags[0]);
        DbfField* sue = BoundField(&CountriesBinding, "SUE");
        const char* wanted = static_cast<const char*>(context);
        return d4seek(t, wanted ? wanted : "") == 0 && sue ? static_cast<int>(f4char(sue))
                                                          : static_cast<int>(kCountryNotFound);
      },
      const_cast<char*>(code), kCountryTableUnavailable);
}

// Foreign prefixes are looked up in the countries table.
IdentifierSettings g_settings = {'N', 'N', CountryEuFlagOfTable};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlankText(const char* text) {
  if (!text) return true;
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}

// Result of the NIP digit scan.
enum class NipScan { kValid, kBadCharacter, kBadLength, kBadCheckDigit };

// Digits are collected; any other character in the first two positions is
// skipped (this lets "PL" or a country prefix through); from the third
// position on blanks and '-' are skipped and anything else is a bad
// character.  Only the first ten digits are kept: more than ten is a wrong
// count whatever they are.
NipScan ScanNip(const char* text) {
  int digits[10];
  int count = 0;
  for (int pos = 0; text[pos]; ++pos) {
    char c = text[pos];
    if (IsDigit(c)) {
      if (count < 10) digits[count] = c - '0';
      ++count;
    } else if (pos >= 2 && c != ' ' && c != '-') {
      return NipScan::kBadCharacter;
    }
  }
  if (count != 10) return NipScan::kBadLength;
  static constexpr int kWeights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += kWeights[i] * digits[i];
  // A remainder of 10 never equals a digit, so such a number is always wrong.
  return sum % 11 == digits[9] ? NipScan::kValid : NipScan::kBadCheckDigit;
}

int ClassifyForeignPrefix(const char* text) {
  char code[4] = {' ', ' ', ' ', 0};
  for (int i = 0; i < 2 && text[i]; ++i) code[i] = text[i];
  int flag = g_settings.countryEuFlag ? g_settings.countryEuFlag(code) : kCountryTableUnavailable;
  if (flag == kCountryNotFound) return 3;
  if (flag < 0) return -5;
  return flag == 'T' ? 1 : 2;
}

// A warning that leaves the environment's last key as it was, so that the
// key that left the field keeps its effect.
void WarnKeepingLastKey(unsigned id) {
  Environment* env = EnvCurrent();
  int32_t lastKey = env ? env->lastKey : 0;
  EnvWarning(MSGID(id));
  if (env) env->lastKey = lastKey;
}

int CheckPesel(const char* text, int report) {
  int digits[11];
  int count = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == ' ') continue;
    if (!IsDigit(*p)) {
      if (report) EnvWarning(MSGID(kMsgBadPesel));
      return 0;
    }
    if (count < 11) digits[count] = *p - '0';
    ++count;
  }
  if (count != 11) {
    if (report) EnvWarning(MSGID(kMsgPeselLength));
    return 0;
  }
  static constexpr int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += kWeights[i] * digits[i];
  if ((10 - sum % 10) % 10 != digits[10]) {
    if (report) EnvWarning(MSGID(kMsgBadPesel));
    return 0;
  }
  return 1;
}

// The text of an entry field: its buffer over the field's width (up to a
// NUL within it).
std::string FieldText(const EntryField* field) {
  if (!field || !field->data) return {};
  int width = field->width;
  if (field->dataLength > 0 && field->dataLength < width) width = field->dataLength;
  if (width <= 0) return {};
  const char* data = static_cast<const char*>(field->data);
  return std::string(data, strnlen(data, static_cast<std::size_t>(width)));
}

}  // namespace

IdentifierSettings* IdentifierCheckSettings() { return &g_settings; }

int CheckNipText(const char* text) {
  if (IsBlankText(text)) return -1;
  const char* digits = text;
  if (!IsDigit(text[0])) {
    if (text[0] == 'P' && text[1] == 'L')
      digits = text + (text[2] == ' ' ? 3 : 2);
    else
      return ClassifyForeignPrefix(text);
  }
  switch (ScanNip(digits)) {
    case NipScan::kBadCharacter: return -2;
    case NipScan::kBadLength: return -3;
    case NipScan::kBadCheckDigit: return -4;
    case NipScan::kValid: break;
  }
  return 0;
}

int ValidNip(const char* text, int report, int gated) {
  if (gated && g_settings.checkNip != 'T') return 1;
  if (IsBlankText(text)) return 1;
  char first = text[0];
  if (!IsDigit(first) && first != ' ' && !(first == 'P' && text[1] == 'L')) return 1;
  switch (ScanNip(text)) {
    case NipScan::kBadCharacter:
      if (report) EnvWarning(MSGID(kMsgBadNip));
      return 0;
    case NipScan::kBadLength:
      if (report) WarnKeepingLastKey(kMsgNipLength);
      return 0;
    case NipScan::kBadCheckDigit:
      if (report) WarnKeepingLastKey(kMsgBadNip);
      return 0;
    case NipScan::kValid: break;
  }
  return 1;
}

int ValidPesel(const char* text, int report, int gated) {
  if (gated && g_settings.checkPesel != 'T') return 1;
  if (IsBlankText(text)) return 1;
  return CheckPesel(text, report);
}

int IsValidPesel(const char* text, int report) {
  if (IsBlankText(text)) return 0;
  return CheckPesel(text, report);
}

int LooksLikePesel(DbfField* field) {
  const char* p = f4ptr(field);
  uint32_t length = f4len(field);
  int digits = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (IsDigit(p[i]))
      ++digits;
    else if (p[i] != ' ')
      break;
  }
  return digits == 11 ? 1 : 0;
}

int NipEntryValidator(EntryField* field) {
  ValidNip(FieldText(field).c_str(), 1, 1);
  return 0;
}

int PeselEntryValidator(EntryField* field) {
  ValidPesel(FieldText(field).c_str(), 1, 1);
  return 0;
}

int WarnUnlessNipOrPesel(const char* typed) {
  std::string text = typed ? typed : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (IsValidPesel(text.c_str(), 0)) return 1;
  int kind = CheckNipText(text.c_str());
  if (kind == 0 || kind == 1 || kind == -1) return 1;
  EnvWarning(MSGID(kMsgBadNipOrPesel));
  return 0;
}

int NipOrPeselEntryValidator(EntryField* field) {
  WarnUnlessNipOrPesel(FieldText(field).c_str());
  return 0;
}

int NipOrPeselEntryHook(EntryField* field) { return NipOrPeselEntryValidator(field); }

void RedrawInputFields() {
  w4attribute(31);
  g4display();
}
