#include "env/text/convert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "env/dbf/dbf_error.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "platform/clock.h"

namespace {

// Day number of 0001-01-01 less one.
constexpr long kDayZero = 1721425;

constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char* const kMonthNames[13] = {
    "",         "Styczeń"_cp,  "Luty"_cp,        "Marzec"_cp,   "Kwiecień"_cp, "Maj"_cp,      "Czerwiec"_cp,
    "Lipiec"_cp, "Sierpień"_cp, "Wrzesień"_cp, "Październik"_cp, "Listopad"_cp, "Grudzień"_cp,
};

const char* const kDayNames[8] = {
    "", "Niedziela"_cp, "Poniedziałek"_cp, "Wtorek"_cp, "Środa"_cp, "Czwartek"_cp, "Piątek"_cp, "Sobota"_cp,
};

bool IsLeap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int MonthLength(long year, int month) { return month == 2 && IsLeap(year) ? 29 : kMonthDays[month]; }
int YearLength(long year) { return IsLeap(year) ? 366 : 365; }
long DaysBeforeYear(long year) {
  long p = year - 1;
  return 365 * p + p / 4 - p / 100 + p / 400;
}

bool IsBlankDate(const char* date) {
  for (int i = 0; i < 8; ++i)
    if (date[i] != ' ') return false;  // a NUL ends the test too
  return true;
}

void Stars(char* buffer, int length, int terminate) {
  std::memset(buffer, '*', length);
  if (terminate) buffer[length] = 0;
}

// The fixed-point digits of a value that is not negative, with `decimals`
// digits after the point.  printf rounds an exact half to even; an amount's
// half goes away from zero, so an exact half is rounded up here: its digits
// cut after the last decimal, plus one in that place.  (The next double up
// is no help: above 2^52 / 10^decimals it lies more than a decimal step
// away.)  Ties are rare: only a value whose scaled fraction is exactly .5
// (or whose scaled value is too large to show the fraction) is checked
// against its exact expansion.
void FixedDigits(double value, int decimals, char* out, std::size_t size) {
  static constexpr double kScale[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::snprintf(out, size, "%.*f", decimals, value);
  double scaled = value * kScale[decimals];
  if (scaled < 4503599627370496.0 && scaled - std::floor(scaled) != 0.5) return;
  // A double of at least 5e-16 has at most 104 decimals, so 120 more digits
  // show its whole expansion.
  char exact[520];
  std::snprintf(exact, sizeof exact, "%.*f", decimals + 120, value);
  char* point = std::strchr(exact, '.');
  if (!point) return;
  char* rest = point + 1 + decimals;
  if (*rest != '5') return;
  for (const char* p = rest + 1; *p; ++p)
    if (*p != '0') return;
  *(decimals > 0 ? rest : point) = 0;
  char* p = std::strchr(exact, 0) - 1;
  for (; p >= exact; --p) {
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      break;
    }
    *p = '0';
  }
  std::snprintf(out, size, p < exact ? "1%s" : "%s", exact);
}

// Reads typed text through a picture into CCYYMMDD.  For CTOD() the picture
// letters are taken in upper case.
void ReadDatePicture(const char* typed, const char* picture, char* result, bool upperPicture) {
  std::memset(result, ' ', 8);
  if (!typed || !picture) return;
  auto letter = [&](int i) {
    int c = static_cast<unsigned char>(picture[i]);
    return upperPicture ? EnvToUpper(c) : c;
  };

  int taken[4] = {0, 0, 0, 0};
  bool hasCentury = false;
  int runStart = -1, runLength = 0;  // first run of three or more M
  for (int i = 0; picture[i]; ++i) {
    int c = letter(i);
    if (c == 'C') hasCentury = true;
    if (c == 'M' && runStart < 0) {
      int n = 0;
      while (picture[i + n] && letter(i + n) == 'M') ++n;
      if (n >= 3) runStart = i, runLength = n;
    }
  }
  int typedLength = 0;
  for (int i = 0; picture[i] && typed[i]; ++i, ++typedLength) {
    int c = letter(i);
    int slot = c == 'C' ? 0 : c == 'Y' ? 1 : c == 'M' ? 2 : c == 'D' ? 3 : -1;
    if (slot >= 0 && taken[slot] < 2) result[slot * 2 + taken[slot]++] = typed[i];
  }
  if (IsBlankDate(result)) return;

  for (int pos : {2, 4, 6})
    if (result[pos] == ' ' && result[pos + 1] == ' ') result[pos] = '0', result[pos + 1] = '1';
  if (!hasCentury) {
    bool before = c4atoi(result + 2, 2) > 30;
    result[0] = before ? '1' : '2';
    result[1] = before ? '9' : '0';
  }

  if (runStart >= 0) {
    // The month's name: up to its first three letters, capitalised, against
    // the beginning of each name.
    char name[4] = {0, 0, 0, 0};
    int n = 0;
    while (n < 3 && n < runLength && runStart + n < typedLength) {
      name[n] = typed[runStart + n];
      ++n;
    }
    while (n > 0 && name[n - 1] == ' ') name[--n] = 0;
    for (int i = 0; i < n; ++i)
      name[i] = static_cast<char>(i == 0 ? EnvToUpper(static_cast<unsigned char>(name[i]))
                                         : EnvToLower(static_cast<unsigned char>(name[i])));
    result[4] = result[5] = ' ';
    for (int m = 1; m <= 12; ++m)
      if (std::strncmp(kMonthNames[m], name, n) == 0) {
        result[4] = static_cast<char>('0' + m / 10);
        result[5] = static_cast<char>('0' + m % 10);
        break;
      }
  }
  for (int i = 0; i < 8; ++i)
    if (result[i] == ' ') result[i] = '0';
}

}  // namespace

// ---- Numbers ---------------------------------------------------------------

long c4atol(const char* text, int length) {
  if (!text || length <= 0) return 0;
  char buf[128];
  std::size_t n = strnlen(text, std::min(length, 127));
  std::memcpy(buf, text, n);
  buf[n] = 0;
  return std::strtol(buf, nullptr, 10);
}

int c4atoi(const char* text, int length) {
  long v = c4atol(text, length);
  return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

char* c4ltoa(long value, char* buffer, int length) {
  bool spaces = length > 0;
  int width = spaces ? length : -length;
  bool negative = value < 0;
  unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  int need = count + (negative ? 1 : 0);
  if (need > width || (negative && !spaces)) {
    std::memset(buffer, '*', width);
    return buffer;
  }
  std::memset(buffer, spaces ? ' ' : '0', width - need);
  char* p = buffer + width - need;
  if (negative) *p++ = '-';
  while (count) *p++ = digits[--count];
  return buffer;
}

char* c4dtoa(double value, char* buffer, int length, int decimals, int terminate) {
  if (length < 0 || length > 128 || decimals < 0 || decimals > length - 1) EngineFatal(-910, 50303);
  std::memset(buffer, '0', length);
  int dec = std::min(decimals, 15);
  int intWidth = dec > 0 ? length - dec - 1 : length;
  if (dec > 0) buffer[intWidth] = '.';

  // No value of 1e128 or more fits in 128 characters.
  double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude >= 1e128) {
    Stars(buffer, length, terminate);
    return buffer;
  }
  char digits[400];
  FixedDigits(magnitude, dec, digits, sizeof digits);
  const char* point = std::strchr(digits, '.');
  int allInt = point ? static_cast<int>(point - digits) : static_cast<int>(std::strlen(digits));
  const char* fraction = point ? point + 1 : "";
  int intDigits = (allInt == 1 && digits[0] == '0') ? 0 : allInt;
  // A value that shows as zero gets no sign.
  bool negative = value < 0 && std::strpbrk(digits, "123456789") != nullptr;

  if (intDigits > intWidth || (negative && (intDigits > 0 ? intDigits + 1 > intWidth : intWidth < 1))) {
    Stars(buffer, length, terminate);
    return buffer;
  }
  if (intDigits > 0) {
    std::memset(buffer, ' ', intWidth - intDigits);
    std::memcpy(buffer + intWidth - intDigits, digits, intDigits);
    if (negative) buffer[intWidth - intDigits - 1] = '-';
  } else if (intWidth > 0) {
    // Below 1: the last integer place keeps its '0', unless it is the only
    // one and the sign needs it.
    std::memset(buffer, ' ', intWidth - 1);
    if (negative) buffer[intWidth >= 2 ? intWidth - 2 : 0] = '-';
  }
  if (dec > 0) std::memcpy(buffer + intWidth + 1, fraction, dec);
  if (terminate) buffer[length] = 0;
  return buffer;
}

char* c4trim_n(char* text, int size) {
  if (!text || size <= 0) return text;
  std::size_t n = strnlen(text, size - 1);
  text[n] = 0;
  while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
  return text;
}

int BitWidth(long n) {
  int count = 0;
  while (n > 1) {
    n /= 2;
    ++count;
  }
  return count;
}

// ---- Dates -------------------------------------------------------------------

int date4year(const char* date) { return c4atoi(date, 4); }
int date4month(const char* date) { return c4atoi(date + 4, 2); }
int date4day(const char* date) { return c4atoi(date + 6, 2); }

long date4long(const char* date) {
  int year = date4year(date);
  if (year == 0 && IsBlankDate(date)) return 0;
  int month = date4month(date);
  int day = date4day(date);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > MonthLength(year, month)) return -1;
  long dayOfYear = day;
  for (int m = 1; m < month; ++m) dayOfYear += kMonthDays[m];
  if (month > 2 && IsLeap(year)) ++dayOfYear;
  return dayOfYear + DaysBeforeYear(year) + kDayZero;
}

int c4dt_julian(const char* date, double* result) {
  long day = date4long(date);
  if (day < 0) return -1;
  if (day == 0) {
    *result = 1e100;
    return -2;
  }
  *result = static_cast<double>(day);
  return 0;
}

void date4assign(char* buffer, long dayNumber) {
  // Below 1 is the empty date.  Day numbers before 0001-01-01 (the empty
  // date moved by a few days, say) have no CCYYMMDD text either; the year
  // estimate below does not hold for them, and they must not end the
  // program through the engine's fatal path.
  if (dayNumber <= kDayZero) {
    std::memset(buffer, ' ', 8);
    return;
  }
  if (dayNumber > INT32_MAX) {  // day numbers are 32-bit; far beyond year 9999 anyway
    std::memset(buffer, '*', 8);
    return;
  }
  long d = dayNumber - kDayZero;
  long year = static_cast<long>(d / 365.2425) + 1;
  long dayOfYear = d - DaysBeforeYear(year);
  if (dayOfYear <= 0) {
    --year;
    dayOfYear = d - DaysBeforeYear(year);
  } else if (dayOfYear > YearLength(year)) {
    dayOfYear -= YearLength(year);
    ++year;
  }
  if (dayOfYear < 1 || dayOfYear > YearLength(year)) EngineFatal(-950, 50174);
  int month = 1;
  while (dayOfYear > MonthLength(year, month)) dayOfYear -= MonthLength(year, month++);
  // Written through c4ltoa, so a year beyond 9999 (or before 1) shows as
  // "****" instead of running past the 8 characters.
  c4ltoa(year, buffer, -4);
  c4ltoa(month, buffer + 4, -2);
  c4ltoa(dayOfYear, buffer + 6, -2);
}

int date4dow(const char* date) {
  long day = date4long(date);
  if (day < 0) return 0;
  return static_cast<int>((day + 1) % 7) + 1;
}

const char* date4cdow(const char* date) { return kDayNames[date4dow(date)]; }

const char* DateFmtQStr(const char* date, const char* picture) {
  // The picture is kept aside: it may itself be a result in the ring.
  std::string pic = picture ? picture : "";
  int length = static_cast<int>(pic.size());
  char digits[8];
  for (int i = 0, end = 0; i < 8; ++i) {
    if (!date || !date[i]) end = 1;
    digits[i] = end ? ' ' : date[i];
  }
  char* out = GetCycleBuffer(std::max(length, 32));
  std::memcpy(out, pic.data(), length);

  static const char kLetters[] = "CCYYMMDD";
  for (int g = 0; g < 8; g += 2) {
    std::size_t pos = pic.find(kLetters[g]);
    if (pos == std::string::npos) continue;
    out[pos] = digits[g];
    if (pos + 1 < pic.size() && pic[pos + 1] == kLetters[g]) out[pos + 1] = digits[g + 1];
  }

  for (std::size_t i = 0; i < pic.size(); ++i) {
    if (pic[i] != 'M') continue;
    std::size_t n = 0;
    while (i + n < pic.size() && pic[i + n] == 'M') ++n;
    if (n >= 3) {
      int month = c4atoi(digits + 4, 2);
      const char* name = month <= 0 ? "" : kMonthNames[std::min(month, 12)];
      std::memset(out + i, ' ', n);
      std::memcpy(out + i, name, std::min(std::strlen(name), n));
      break;
    }
    i += n - 1;
  }
  return CommitCycleBuffer(length, 0);
}

void DateFromPicture(const char* typed, const char* picture, char* result) {
  ReadDatePicture(typed, picture, result, false);
}

// ---- For the expression engine -------------------------------------------------

void CtodFromPicture(const char* typed, const char* picture, char* result) {
  ReadDatePicture(typed, picture, result, true);
}

void TodayAsDateText(char* result) {
  platform::LocalTime t = platform::LocalNow();
  c4ltoa(t.year, result, -4);
  c4ltoa(t.month, result + 4, -2);
  c4ltoa(t.day, result + 6, -2);
}

void NowAsTimeText(char* result) {
  platform::LocalTime t = platform::LocalNow();
  c4ltoa(t.hour, result, -2);
  result[2] = ':';
  c4ltoa(t.minute, result + 3, -2);
  result[5] = ':';
  c4ltoa(t.second, result + 6, -2);
}

double DateTextAsDouble(const char* date) {
  long day = date4long(date);
  return day == 0 ? 1e100 : static_cast<double>(day);
}
