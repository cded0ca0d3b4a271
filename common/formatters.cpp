/*
 * Turns plain texts, numbers and table fields into short printable texts. Most public functions
 * come in two forms, one for a text and one for a field; both bring their input to a string, with
 * null read as empty, and share one helper that builds the result. The helpers work on
 * std::string, and just the finished text is copied into the result ring, so intermediate pieces
 * take no ring space. FitTextToWidth and TabuTextValue write into the caller's structure instead.
 */
#include "common/formatters.h"

#include "env/print/column_report.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "env/dbf/dbf_field.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// The result into the ring.
const char* ToRing(const std::string& s) { return QuickStr(s.data(), static_cast<int>(s.size()), 0); }

// The result is a view into the caller's text and lives no longer than that text. Only blanks are
// removed, not tabs or other white space.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view TextOf(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The full bytes of a field; empty for an absent field.
std::string FieldValue(DbfField* field) {
  // The length goes with the pointer because a field's bytes lie inside the record buffer with no
  // terminating NUL.
  if (!field) return {};
  return std::string(f4ptr(field), f4len(field));
}

// The temporary behind the view lasts to the end of this expression, so the copy into a new string
// has to be made here.
std::string TrimmedField(DbfField* field) { return std::string(Trim(FieldValue(field))); }

bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (EnvToUpper(a[i]) != EnvToUpper(b[i])) return false;
  return true;
}

// The text without the characters in `drop`, at most `limit` characters.
std::string Without(std::string_view text, std::string_view drop, std::size_t limit) {
  std::string out;
  for (char c : text) {
    // The limit counts the characters kept, not those read: dropped ones do not use it up.
    if (out.size() >= limit) break;
    if (drop.find(c) == std::string_view::npos) out += c;
  }
  return out;
}

// The text cut or padded with blanks to `width` characters.
std::string FullWidth(std::string_view text, int width) {
  // A negative width converted to size_t would become a huge length, so it is stopped here.
  if (width <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string DocumentNumber(std::string_view prefix, long number, std::string_view suffix) {
  std::string out;
  // Trimming comes before the cut, so leading blanks do not use up the four places: "  FAKTURA"
  // gives "FAKT". With prefix " FV ", number 12 and suffix "2024" the result is "FV/12/2024".
  prefix = Trim(prefix).substr(0, 4);
  if (!prefix.empty()) (out += prefix) += '/';
  out += std::to_string(number);
  suffix = Trim(suffix).substr(0, 9);
  if (!suffix.empty()) (out += '/') += suffix;
  return out;
}

std::string DocumentNumberFixed(std::string_view prefix, int prefixWidth, long number, int numberWidth,
                                std::string_view suffix, int suffixWidth) {
  std::string out = FullWidth(prefix, prefixWidth);
  // A separator place is written even for a blank or zero-width prefix, which keeps the length
  // constant. "FV" in 4, 12 in 5 and "24" in 3 give "FV  /   12/24 ", 4 + 1 + 5 + 1 + 3 = 14
  // characters.
  out += IsBlank(out) ? ' ' : '/';
  if (numberWidth > 0) {
    std::string digits(static_cast<std::size_t>(numberWidth), ' ');
    c4ltoa(number, digits.data(), numberWidth);
    out += digits;
  }
  std::string tail = FullWidth(suffix, suffixWidth);
  out += IsBlank(tail) ? ' ' : '/';
  return out + tail;
}

// Output starts as 40 blanks, and a gap is made by stepping over one of them. Gaps follow the
// input position, not the count of copied characters: in "12-3456-7890" the dashes stand at
// positions 3 and 8, are not copied, and leave the gaps of "12 3456 7890".
std::string GroupAccount(std::string_view text) {
  constexpr std::size_t kWidth = 40;
  std::string out(kWidth, ' ');
  std::size_t written = 0;  // output position
  std::size_t length = 0;   // up to the last copied character
  const std::size_t shift = !text.empty() && !(text[0] >= '0' && text[0] <= '9') ? 2 : 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != ' ' && c != '-' && written < kWidth) {
      out[written++] = c;
      length = written;
    }
    std::size_t position = i + 1 - shift;  // 1-based, after the prefix
    // The test of i + 1 against shift must come first: for the first letter of a country prefix
    // the unsigned position would wrap round to a huge value.
    if (i + 1 > shift && position >= 3 && position <= 28 && position % 5 == 3 && written < kWidth) ++written;
  }
  // Cuts after the last copied character, so a gap opened at the very end leaves no trailing
  // blank.
  out.resize(length);
  return out;
}

}  // namespace

const char* JoinNameAddress(DbfField* postalCode, DbfField* postOffice, DbfField* town, DbfField* street,
                            DbfField* houseNumber, DbfField* flatNumber) {
  std::string office = TrimmedField(postOffice);
  std::string place = TrimmedField(town);
  bool officeDiffers = !office.empty() && !EqualIgnoringCase(office, place);
  // Five is the most that can be filled: postal code, post office, town, street and house number.
  std::string parts[5];
  int n = 0;
  if (postalCode) {
    parts[n++] = TrimmedField(postalCode);
    if (officeDiffers) parts[n++] = office;
    // With code "00-950", office "Warszawa", town "Janki" and house "5", a missing street field
    // gives "00-950 Warszawa 5"; with the street "Polna" it is "00-950 Warszawa Janki Polna 5".
    // The test is on the field pointer, so a street field that is present but blank still keeps
    // the town.
    if (!(officeDiffers && !street)) parts[n++] = place;
  } else if (officeDiffers) {
    parts[n++] = place;
  }
  parts[n++] = TrimmedField(street);
  parts[n++] = TrimmedField(houseNumber);
  std::string line;
  for (int i = 0; i < n; ++i) {
    if (parts[i].empty()) continue;
    if (!line.empty()) line += ' ';
    line += parts[i];
  }
  std::string flat = TrimmedField(flatNumber);
  if (!flat.empty()) (line += '/') += flat;
  return ToRing(line);
}

const char* FormatDocumentNumber(const char* prefix, long number, const char* suffix) {
  return ToRing(DocumentNumber(TextOf(prefix), number, TextOf(suffix)));
}

const char* DocumentNumberText(DbfField* prefix, DbfField* number, DbfField* suffix) {
  return ToRing(DocumentNumber(FieldValue(prefix), number ? f4long(number) : 0, FieldValue(suffix)));
}

const char* FormatDocumentNumberFixed(const char* prefix, int prefixWidth, long number, int numberWidth,
                                      const char* suffix, int suffixWidth) {
  return ToRing(DocumentNumberFixed(TextOf(prefix), prefixWidth, number, numberWidth, TextOf(suffix), suffixWidth));
}

const char* DocumentNumberFieldText(DbfField* prefix, DbfField* number, DbfField* suffix) {
  // An absent field counts as width 0, yet its separator place remains as a blank.
  auto width = [](DbfField* f) { return f ? static_cast<int>(f4len(f)) : 0; };
  return ToRing(DocumentNumberFixed(FieldValue(prefix), width(prefix), number ? f4long(number) : 0, width(number),
                                    FieldValue(suffix), width(suffix)));
}

const char* GroupAccountNumber(const char* text) { return ToRing(GroupAccount(TextOf(text))); }
const char* GroupAccountNumberOfField(DbfField* field) { return ToRing(GroupAccount(FieldValue(field))); }

const char* StripBlanksDashes(const char* text) { return ToRing(Without(TextOf(text), " -", 40)); }
const char* StripBlanksDashesOfField(DbfField* field) { return ToRing(Without(FieldValue(field), " -", 40)); }

namespace {
// The identifier's digits and (for a foreign one) its letters in upper
// case; every separator the user may have typed is dropped.
std::string IdentifierCharacters(std::string_view text) {
  // Only ASCII letters and digits pass; accented letters of the code page are dropped like
  // separators.
  std::string out;
  for (char c : text) {
    if (out.size() >= 20) break;
    if (c >= '0' && c <= '9') out += c;
    else if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') out += c;
  }
  return out;
}
}  // namespace

const char* NipDigitsOfText(const char* text) { return ToRing(IdentifierCharacters(TextOf(text))); }

const char* NipDigits(DbfField* field) { return ToRing(IdentifierCharacters(FieldValue(field))); }

char* FitTextToWidth(const char* text, const PrintItemDescriptor* item, PrintOutputItem* out) {
  // A width of 127 is the largest that leaves room for the NUL in the 128 bytes of text.
  if (!item || !out || item->width >= 128) return nullptr;
  const std::size_t width = item->width > 0 ? static_cast<std::size_t>(item->width) : 0;
  std::string_view source = TextOf(text);
  // The cut comes before the trim, so leading blanks count towards the 41 characters.
  source = Trim(source.substr(0, 41));
  std::string fitted;
  if (source.size() < width) {
    fitted = source;
  } else {
    // Drop inner blanks from the left while the kept characters and the
    // rest together are still too long.
    for (std::size_t i = 0; i < source.size(); ++i) {
      // "AB CD EF" in width 7: at the first blank 2 kept + 6 left = 8 is too long, so it is
      // dropped; at the second 4 + 3 = 7 fits, so it stays, giving "ABCD EF".
      if (source[i] == ' ' && fitted.size() + (source.size() - i) > width) continue;
      fitted += source[i];
    }
  }
  out->width = static_cast<int32_t>(width);
  std::memset(out->text, ' ', width);
  out->text[width] = 0;
  if (fitted.size() < width)
    std::memcpy(out->text + (width - fitted.size()), fitted.data(), fitted.size());
  else
    std::memcpy(out->text, fitted.data(), width);
  return out->text;
}

const char* SafePathText(const char* text) { return ToRing(Without(TextOf(text), "\"*/:<>?\\|", 40)); }

const char* QuarterRoman(int quarter) {
  static constexpr const char* kNumerals[4] = {"I", "II", "III", "IV"};
  if (quarter < 1 || quarter > 4) return ToRing({});
  return ToRing(std::string(kNumerals[quarter - 1]) + ' ' + "kwartał"_cp);
}

const char* ExchangeRateText(const char* currencyCode, double rate) {
  std::string value = DoubleQStr(rate, 0, 0x20 | 6);
  return ToRing("1 " + std::string(TextOf(currencyCode)) + " = " + value + " PLN");
}

int IsBlankPostalCode(const char* text) {
  std::string_view s = TextOf(text);
  // Position 2 is skipped whatever it holds, and an empty text counts as blank.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i != 2 && s[i] != ' ') return 0;
  return 1;
}

const char* JoinFieldsWithBlank(DbfField* postalCode, DbfField* town) {
  std::string place = TrimmedField(town);
  std::string code = FieldValue(postalCode);
  // Tested before trimming, because the test relies on the dash standing at its fixed place.
  if (IsBlankPostalCode(code.c_str())) return ToRing(place);
  std::string line(Trim(code));
  if (!place.empty()) (line += ' ') += place;
  return ToRing(line);
}

const char* MonthEndDateString(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return ToRing({});
  int day = kDays[month - 1];
  // Divisible by 4 but not by 100, or by 400: 2024 and 2000 give 29 days, 1900 keeps 28.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) day = 29;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04i%02i%02i", year, month, day);
  return ToRing(buffer);
}

int TabuTextValue(TabuValue* value, const char* text, int width) {
  // The width is passed twice, as the minimum that pads and as the maximum that cuts.
  std::snprintf(value->text, sizeof value->text, "%-*.*s", width, width, text ? text : "");
  value->type = 'C';
  value->length = width;
  return 0;
}
