#include "env/text/codepage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

using quil::cp::kCasePairs;
using quil::cp::kChars;

namespace {

// ------------------------------------------------ tables built from kChars

template <std::size_t N>
struct PairTable {
  std::uint16_t v[N];
};

constexpr PairTable<kCodePagePairsSize> MakeCodePagePairs() {
  PairTable<kCodePagePairsSize> t{};
  std::size_t k = 0;
  for (const auto& r : kChars)
    if (r.win1250) {
      t.v[k++] = r.code;
      t.v[k++] = r.win1250;
    }
  return t;
}

constexpr PairTable<kNationalLetterPairsSize> MakeNationalLetterPairs() {
  PairTable<kNationalLetterPairsSize> t{};
  std::size_t k = 0;
  for (const auto& r : kChars)
    if (r.base) {
      t.v[k++] = r.code;
      t.v[k++] = static_cast<unsigned char>(r.base);
    }
  return t;
}
static_assert(quil::cp::CountWin1250Rows() == 69 && quil::cp::CountLetterRows() == 68,
              "69 characters have a Windows-1250 byte, 68 are letters");
constexpr auto kCodePageStorage = MakeCodePagePairs();
constexpr auto kNationalLetterStorage = MakeNationalLetterPairs();

struct Utf8Row {
  std::uint8_t code;
  std::uint8_t length;
  std::uint8_t bytes[4];
};

constexpr Utf8Row EncodeRow(std::uint8_t code, char32_t u) {
  Utf8Row r{code, 0, {}};
  if (u < 0x80) {
    r.bytes[0] = static_cast<std::uint8_t>(u);
    r.length = 1;
  } else if (u < 0x800) {
    r.bytes[0] = static_cast<std::uint8_t>(0xC0 | (u >> 6));
    r.bytes[1] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    r.length = 2;
  } else if (u < 0x10000) {
    r.bytes[0] = static_cast<std::uint8_t>(0xE0 | (u >> 12));
    r.bytes[1] = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
    r.bytes[2] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    r.length = 3;
  } else {
    r.bytes[0] = static_cast<std::uint8_t>(0xF0 | (u >> 18));
    r.bytes[1] = static_cast<std::uint8_t>(0x80 | ((u >> 12) & 0x3F));
    r.bytes[2] = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
    r.bytes[3] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    r.length = 4;
  }
  return r;
}

// The Unicode table: every code-page character with its UTF-8 bytes.
constexpr auto MakeUnicodeTable() {
  std::array<Utf8Row, kChars.size()> t{};
  for (std::size_t i = 0; i < kChars.size(); ++i) t[i] = EncodeRow(kChars[i].code, kChars[i].unicode);
  return t;
}
constexpr auto kUnicodeTable = MakeUnicodeTable();

// The UTF-8 bytes of every byte value, indexed by the byte (length 0 when
// the byte has no meaning).
constexpr auto MakeUtf8ByCode() {
  std::array<Utf8Row, 256> t{};
  for (unsigned c = 0; c < 0x80; ++c) t[c] = EncodeRow(static_cast<std::uint8_t>(c), c);
  for (const auto& r : kUnicodeTable) t[r.code] = r;
  return t;
}
constexpr auto kUtf8ByCode = MakeUtf8ByCode();

struct XmlEntityRow {
  std::uint8_t character;
  const char* entity;
};

constexpr std::size_t kXmlEntityCount = 5 + [] {
  std::size_t n = 0;
  for (const auto& r : kChars) n += r.entity != nullptr;
  return n;
}();

// The five ASCII characters first, then the code page's entities in code
// order; searched in that order.
constexpr auto MakeXmlEntities() {
  std::array<XmlEntityRow, kXmlEntityCount> t{{
      {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}, {'&', "&amp;"},
  }};
  std::size_t k = 5;
  for (const auto& r : kChars)
    if (r.entity) t[k++] = {r.code, r.entity};
  return t;
}
constexpr auto kXmlEntities = MakeXmlEntities();

constexpr bool EntitiesFit() {
  for (const auto& e : kXmlEntities) {
    std::size_t n = 0;
    while (e.entity[n]) ++n;
    if (n > 9) return false;
  }
  return true;
}
static_assert(kXmlEntities.size() == 80 && EntitiesFit(), "XML entity table: 80 entries of up to 9 characters");

struct CaseTables {
  std::array<std::uint8_t, 256> upper{}, lower{};
};
constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (unsigned c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    t.lower[c] = static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  for (const auto& p : kCasePairs) {
    t.upper[p.lower] = p.upper;
    t.lower[p.upper] = p.lower;
  }
  return t;
}
constexpr CaseTables kCase = MakeCaseTables();

// A character given as a (possibly negative) char value, as its byte.
constexpr int AsByte(int c) { return c < 0 && c >= -128 ? c & 0xFF : c; }

// One UTF-8 sequence from at most `avail` bytes (a NUL ends the text as
// well, since no continuation byte or table byte is 0).  Returns the bytes
// consumed.
std::size_t ReadUtf8(const char* text, std::size_t avail, char* out) {
  auto* s = reinterpret_cast<const unsigned char*>(text);
  if (s[0] < 0x80) {
    *out = static_cast<char>(s[0]);
    return 1;
  }
  *out = static_cast<char>(255);
  for (const auto& r : kUnicodeTable) {
    std::size_t i = 0;
    while (i < r.length && i < avail && s[i] == r.bytes[i]) ++i;
    if (i == r.length) {
      *out = static_cast<char>(r.code);
      break;
    }
  }
  std::size_t n = 1;
  while (n < avail && (s[n] & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

const std::uint16_t (&kCodePagePairs)[kCodePagePairsSize] = kCodePageStorage.v;
const std::uint16_t (&kNationalLetterPairs)[kNationalLetterPairsSize] = kNationalLetterStorage.v;

// ------------------------------------------------------------------ case

int EnvToUpper(int c) {
  c = AsByte(c);
  return c >= 0 && c < 256 ? kCase.upper[c] : c;
}

int EnvToLower(int c) {
  c = AsByte(c);
  return c >= 0 && c < 256 ? kCase.lower[c] : c;
}

char* c4upper(char* s) {
  if (s)
    for (char* p = s; *p; ++p) *p = static_cast<char>(kCase.upper[static_cast<unsigned char>(*p)]);
  return s;
}

char* c4lower(char* s) {
  if (s)
    for (char* p = s; *p; ++p) *p = static_cast<char>(kCase.lower[static_cast<unsigned char>(*p)]);
  return s;
}

// ------------------------------------------------------------ conversion

int ConvChar(int c, const std::uint16_t* table, int flags) {
  c = AsByte(c);
  if (flags & kConvUpper) c = EnvToUpper(c);
  if (!table || c == 0) return c;
  const int key = flags & kConvReverse ? 1 : 0;
  for (const std::uint16_t* p = table; p[0] || p[1]; p += 2)
    if (p[key] == c) return p[1 - key];
  return c;
}

char* ConvChars(char* buffer, int count, const std::uint16_t* table, int flags) {
  if (!buffer) return buffer;
  // The tables map national letters and frame characters: most characters
  // of a text (a printed line) lie below every one the table looks for and
  // pass at one comparison instead of a search of the whole table each.
  const int key = flags & kConvReverse ? 1 : 0;
  int lowest = 0;
  if (table) {
    lowest = 0x10000;
    for (const std::uint16_t* p = table; p[0] || p[1]; p += 2) lowest = std::min<int>(lowest, p[key]);
  }
  for (int i = 0; count < 0 ? buffer[i] != 0 : i < count; ++i) {
    int c = static_cast<unsigned char>(buffer[i]);
    if (flags & kConvUpper) c = EnvToUpper(c);
    buffer[i] = static_cast<char>(c < lowest ? c : ConvChar(c, table, flags & ~kConvUpper));
  }
  return buffer;
}

int IsLetter(int c) {
  int b = ConvChar(c, kNationalLetterPairs, kConvUpper);
  return b >= 'A' && b <= 'Z' ? 1 : 0;
}

const char* XmlEntityFor(int c) {
  c = AsByte(c);
  if (c == 0) return nullptr;
  for (const auto& e : kXmlEntities)
    if (e.character == c) return e.entity;
  return nullptr;
}

std::uint32_t Utf8PairFor(int c) {
  c = AsByte(c);
  if (c < 0x80 || c > 0xFF) return static_cast<std::uint32_t>(c);
  const Utf8Row& r = kUtf8ByCode[c];
  if (r.length == 0) return static_cast<std::uint32_t>(c);
  std::uint32_t v = 0;
  for (int i = r.length - 1; i >= 0; --i) v = (v << 8) | r.bytes[i];
  return v;
}

const char* Utf8ToMazChar(const char* text, char* out) {
  return text + ReadUtf8(text, static_cast<std::size_t>(-1), out);
}

std::string CodePageToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (unsigned char c : text) {
    const Utf8Row& r = kUtf8ByCode[c];
    if (r.length)
      out.append(reinterpret_cast<const char*>(r.bytes), r.length);
    else
      out += "\xEF\xBF\xBD";  // U+FFFD: the byte has no meaning in the code page
  }
  return out;
}

std::string CodePageToUtf8(const char* text) { return text ? CodePageToUtf8(std::string_view(text)) : std::string(); }

std::string Utf8ToCodePage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char c;
    i += ReadUtf8(utf8.data() + i, utf8.size() - i, &c);
    out += c;
  }
  return out;
}

// -------------------------------------------------------------- div_str

namespace {

struct Target {
  char* buffer;
  int size;
};

// Copies text into the buffers one after another; the last buffer reached
// takes what is left, as far as it has room.
void CutPlainly(std::string_view text, const std::vector<Target>& targets) {
  std::size_t pos = 0;
  for (const Target& t : targets) {
    if (pos >= text.size()) break;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(t.size), text.size() - pos);
    std::memcpy(t.buffer, text.data() + pos, n);
    pos += n;
  }
}

// Places the words and single spaces of text one after another, moving a
// token that does not fit to the start of the next buffer.  Returns false
// when a token fits in none of the buffers left.
bool Wrap(std::string_view text, const std::vector<Target>& targets, std::vector<std::string>& lines) {
  std::size_t current = 0, used = 0, pos = 0;
  lines.assign(targets.size(), std::string());
  while (pos < text.size()) {
    std::size_t end = text[pos] == ' ' ? pos + 1 : std::min(text.find(' ', pos), text.size());
    std::size_t len = end - pos;
    while (len > static_cast<std::size_t>(targets[current].size) - used) {
      if (++current == targets.size()) return false;
      used = 0;
    }
    lines[current].append(text.substr(pos, len));
    used += len;
    pos = end;
  }
  return true;
}

}  // namespace

void div_str(const char* text, int length, char* buffer, int size, ...) {
  if (!buffer) return;
  std::vector<Target> targets;
  va_list args;
  va_start(args, size);
  for (char* b = buffer; b; b = va_arg(args, char*)) {
    int n = b == buffer ? size : va_arg(args, int);
    if (n < 0) n = 0;
    targets.push_back({b, n});
    std::memset(b, ' ', static_cast<std::size_t>(n));
  }
  va_end(args);

  std::string_view given;
  if (text && length > 0) {
    const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length));
    given = std::string_view(text, nul ? static_cast<const char*>(nul) - text : length);
  }
  while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
  if (given.empty()) return;

  std::vector<std::string> lines;
  if (!Wrap(given, targets, lines)) {
    CutPlainly(given, targets);
    return;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) std::memcpy(targets[i].buffer, lines[i].data(), lines[i].size());
}

// ------------------------------------------------------------ QuickDouble

namespace {

// The powers of ten that a double holds exactly.
constexpr auto MakePowers() {
  std::array<double, 23> t{};
  double p = 1;
  for (std::size_t i = 0; i < t.size(); ++i, p *= 10) t[i] = p;
  return t;
}
constexpr auto kPowerOfTen = MakePowers();
// Integers up to this one are exact in a double.
constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
// Digits that a 64-bit integer holds whatever they are.
constexpr int kIntegerDigits = 19;

// The rare number the quick path cannot give exactly (more than 19
// significant digits, or a fraction whose digits do not fit a double): its
// digits with their power of ten, read by the standard library's correctly
// rounding reader (which knows no locale).
double ReadEveryDigit(const char* text, int length, int fraction) {
  std::string digits;
  digits.reserve(static_cast<std::size_t>(length) + 8);
  for (int i = 0; i < length; ++i)
    if (text[i] >= '0' && text[i] <= '9' && !(digits.empty() && text[i] == '0')) digits += text[i];
  const int whole = static_cast<int>(digits.size()) - fraction;
  digits += 'e';
  digits += std::to_string(-fraction);
  double value = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (r.ec == std::errc::result_out_of_range) value = whole > 0 ? HUGE_VAL : 0.0;
  return value;
}

}  // namespace

double QuickDouble(const char* text, int length) {
  std::uint64_t digits = 0;  // the first 19 significant digits
  int significant = 0;       // digits from the first one that is not 0
  int fraction = 0;          // digits after the point
  bool point = false, minus = false;
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (point) ++fraction;
      if (significant == 0 && c == '0') continue;
      if (++significant <= kIntegerDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (c == '.') {
      point = true;  // later points are ignored
    } else if (c == '-') {
      minus = true;  // anywhere in the text
    }
    // every other character (blanks) is skipped
  }
  if (significant == 0) return 0.0;  // zero has no sign
  double value;
  int scale = fraction;
  if (significant > kIntegerDigits) {
    value = ReadEveryDigit(text, length, fraction);
  } else {
    // Trailing zeros of the fraction may bring the digits into a double.
    while (digits > kExactInDouble && scale > 0 && digits % 10 == 0) digits /= 10, --scale;
    if (scale == 0)
      value = static_cast<double>(digits);  // one rounding: the nearest double
    else if (digits <= kExactInDouble && scale < static_cast<int>(kPowerOfTen.size()))
      value = static_cast<double>(digits) / kPowerOfTen[scale];  // exact operands, one rounding
    else
      value = ReadEveryDigit(text, length, fraction);
  }
  return minus ? -value : value;
}

// ----------------------------------------------------- console and printer

void FillWords(std::uint16_t* cells, int count, int character, int attribute) {
  const auto cell = static_cast<std::uint16_t>(((attribute & 0xFF) << 8) | (character & 0xFF));
  for (int i = 0; i < count; ++i) cells[i] = cell;
}

void TransposeBits8x8(unsigned char* bytes, unsigned char* output, int count) {
  for (int n = 0; n < count; ++n, bytes += 8) {
    unsigned out = 0;
    for (int k = 0; k < 8; ++k) {
      unsigned b = bytes[k];
      out |= (b >> 7) << k;
      bytes[k] = static_cast<unsigned char>((b << 1) | (b >> 7));
    }
    output[n] = static_cast<unsigned char>(out);
  }
}
