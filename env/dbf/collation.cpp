/*
 * Turns text, doubles and dates into index keys and compares such keys. KeyFunctionsFor maps a key
 * type letter to a comparison and to the converters that build its keys, so a key is only
 * meaningful to the comparison of its own type. Character keys stay raw bytes and are ranked
 * during comparison, numeric keys are packed decimal digits behind an exponent byte and a
 * sign-and-count byte, and date keys are plain doubles. Descending order comes from negating the
 * comparison's result; the stored key bytes are the same in both directions.
 */
#include "env/dbf/collation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "env/convert.h"
#include "env/dbf/dbf_error.h"

namespace {

// The bytes in collation order: position = rank.  Mazovia national letters:
// 143 Ą, 149 Ć, 144 Ę, 156 Ł, 165 Ń, 163 Ó, 152 Ś, 160 Ź, 161 Ż and
// 134 ą, 141 ć, 145 ę, 146 ł, 164 ń, 162 ó, 158 ś, 166 ź, 167 ż.
constexpr uint8_t kCollationOrder[256] = {
    32,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  65,  143, 130, 128, 66,
    67,  149, 135, 137, 68,  139, 69,  144, 147, 150, 70,  71,  153, 72,  73,  168,
    74,  75,  76,  156, 170, 172, 77,  78,  165, 181, 79,  163, 183, 189, 80,  81,
    82,  230, 198, 83,  132, 152, 205, 207, 84,  209, 85,  213, 211, 215, 86,  87,
    88,  89,  219, 90,  160, 161, 221, 97,  134, 131, 129, 98,  99,  141, 136, 138,
    100, 140, 101, 145, 148, 151, 102, 103, 154, 104, 105, 169, 106, 107, 108, 146,
    171, 173, 109, 110, 164, 182, 111, 184, 162, 190, 112, 113, 114, 231, 199, 115,
    133, 158, 206, 208, 116, 210, 117, 214, 212, 216, 118, 119, 120, 121, 220, 122,
    166, 167, 222, 40,  41,  91,  93,  123, 125, 60,  62,  61,  43,  45,  37,  42,
    46,  44,  59,  58,  63,  33,  47,  92,  124, 64,  38,  35,  36,  155, 157, 159,
    34,  96,  39,  94,  126, 95,  0,   1,   2,   3,   4,   5,   6,   7,   8,   9,
    10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,
    26,  27,  28,  29,  30,  31,  127, 174, 175, 176, 142, 178, 177, 179, 180, 185,
    186, 187, 188, 191, 192, 193, 194, 195, 196, 197, 200, 201, 202, 203, 204, 217,
    218, 223, 224, 225, 226, 227, 228, 229, 232, 233, 234, 235, 236, 237, 238, 239,
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,
};

// The order must name every byte exactly once, or two bytes would share a
// rank and keys of different texts would compare equal.
constexpr bool IsPermutation() {
  std::array<int, 256> seen{};
  for (uint8_t b : kCollationOrder)
    if (seen[b]++) return false;
  // With 256 entries and no repeat, no byte can be missing. An entry left out at the end would be
  // filled with 0, which is already listed, and so be caught too.
  return true;
}
static_assert(IsPermutation(), "the collation order must hold every byte once");

// Inverts the order table, so that a comparison looks a rank up instead of searching: blank gets
// 0, 'A' (65) gets 11 and 143 gets 12, ahead of 'B' at 15.
constexpr std::array<uint8_t, 256> BuildRanks() {
  std::array<uint8_t, 256> rank{};
  for (int i = 0; i < 256; ++i) rank[kCollationOrder[i]] = static_cast<uint8_t>(i);
  return rank;
}

// ---- Numeric keys --------------------------------------------------------------

constexpr int kExponentBias = 0x34;
// The exponent byte holds 0x34 + E; beyond this range it would wrap.
constexpr int kMinExponent = -kExponentBias;
constexpr int kMaxExponent = 255 - kExponentBias;
constexpr int kMaxDigits = 20;

// Zero has a digit count of 0 and no sign bit, which is how NumericKeySign recognises it.
void ZeroKey(char* key) {
  std::memset(key, 0, kNumericKeyLength);
  key[0] = static_cast<char>(kExponentBias);
  key[1] = 0x01;
}

// Writes the key of 0.d1d2...dn x 10^exponent.  Digits are values 0 to 9,
// at most 20; trailing zeros are not counted.  A magnitude too small for
// the exponent byte becomes zero and one too large the greatest key of its
// sign, so that the order of keys never wraps round.
void BuildNumericKey(char* key, bool negative, const uint8_t* digits, int count, int exponent) {
  while (count > 0 && digits[count - 1] == 0) --count;
  if (count == 0 || exponent < kMinExponent) {
    ZeroKey(key);
    return;
  }
  static constexpr uint8_t kNines[kMaxDigits] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  if (exponent > kMaxExponent) {
    digits = kNines;
    count = kMaxDigits;
    exponent = kMaxExponent;
  }
  std::memset(key, 0, kNumericKeyLength);
  key[0] = static_cast<char>(kExponentBias + exponent);
  // Bit 7 is the sign, bits 2 to 6 the digit count, bit 0 is set. 123.45 has exponent 3 and five
  // digits, giving 0x37 0x15 and then 0x12 0x34 0x50; -123.45 differs only in its second byte,
  // 0x95.
  key[1] = static_cast<char>((negative ? 0x80 : 0) | (count << 2) | 1);
  for (int i = 0; i < count; ++i) {
    // Two digits share a byte, the earlier in the high half. They are ORed in, so the bytes must
    // have been cleared first.
    auto& b = reinterpret_cast<uint8_t&>(key[2 + i / 2]);
    b |= static_cast<uint8_t>(i % 2 == 0 ? digits[i] << 4 : digits[i]);
  }
}

// -1 negative, 0 zero, 1 positive.
int NumericKeySign(const uint8_t* k) {
  if (k[1] & 0x80) return -1;
  return (k[1] >> 2) & 0x1F ? 1 : 0;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int Descending(int r) { return -r; }
int CollationCompareDesc(const void* a, const void* b, uint32_t n) { return Descending(CollationCompare(a, b, n)); }
int NumericKeyCompareDesc(const void* a, const void* b, uint32_t n) { return Descending(NumericKeyCompare(a, b, n)); }
int DateKeyCompareDesc(const void* a, const void* b, uint32_t n) { return Descending(DateKeyCompare(a, b, n)); }

// Copies without padding: bytes past the length keep what the caller put there. Fill them with
// blanks, which rank lowest; a zero byte ranks 166, after the letters.
void CharKeyFromText(char* key, const char* text, int length) {
  if (length > 0) std::memcpy(key, text, static_cast<std::size_t>(length));
}

}  // namespace

extern const std::array<uint8_t, 256> kKeyCollationRank = BuildRanks();

// The first differing byte decides. Ranks are unique, so the difference is never 0 there; its size
// means nothing, only its sign.
int CollationCompare(const void* a, const void* b, uint32_t length) {
  auto* x = static_cast<const uint8_t*>(a);
  auto* y = static_cast<const uint8_t*>(b);
  for (uint32_t i = 0; i < length; ++i)
    if (x[i] != y[i]) return kKeyCollationRank[x[i]] - kKeyCollationRank[y[i]];
  return 0;
}

// Parses decimal text up to the first character that does not fit, such as a trailing blank or a
// second point. "0.0012" becomes digits 12 with exponent -2, and text without a nonzero digit
// becomes the zero key. The first digit kept is never 0; NumericKeyCompare depends on that when it
// lets exponents decide.
void c4bcd_from_a(char* key, const char* text, int length) {
  int pos = 0;
  while (pos < length && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < length && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  while (pos < length && (text[pos] == ' ' || text[pos] == '0')) ++pos;

  uint8_t digits[kMaxDigits];
  int count = 0;
  int exponent = 0;
  bool afterPoint = false;
  // Without digits before the point, the zeros after it make the exponent
  // negative.
  if (pos < length && text[pos] == '.') {
    afterPoint = true;
    for (++pos; pos < length && text[pos] == '0'; ++pos) --exponent;
  }
  for (; pos < length; ++pos) {
    char c = text[pos];
    if (c >= '0' && c <= '9') {
      // Digits past the twentieth are dropped, yet those before the point still raise the
      // exponent, so the magnitude stays right.
      if (!afterPoint) ++exponent;
      if (count < kMaxDigits) digits[count++] = static_cast<uint8_t>(c - '0');
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  BuildNumericKey(key, negative, digits, count, exponent);
}

void NumericKeyFromDouble(char* key, double value) {
  // Negative zero equals 0 and takes this path as well, so it gets the same key as zero.
  if (std::isnan(value) || value == 0) {
    ZeroKey(key);
    return;
  }
  bool negative = value < 0;
  if (std::isinf(value)) {
    static constexpr uint8_t kOne[1] = {1};
    // One step past the greatest exponent makes BuildNumericKey store its greatest key of that
    // sign.
    BuildNumericKey(key, negative, kOne, 1, kMaxExponent + 1);
    return;
  }
  // d.dddddddddddddde+XXX: the 15 significant digits and the exponent of the
  // first one, correctly rounded.
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  uint8_t digits[15];
  digits[0] = static_cast<uint8_t>(text[0] - '0');
  for (int i = 1; i < 15; ++i) digits[i] = static_cast<uint8_t>(text[i + 1] - '0');
  // Index 16 holds the 'e' and 17 the exponent's sign. The key's point stands before the first
  // digit, hence the 1 added: 123.45 prints as 1.2345...e+02 and gets exponent 3, as it does from
  // text.
  int exponent = std::atoi(text + 17) + 1;
  BuildNumericKey(key, negative, digits, 15, exponent);
}

int NumericKeyCompare(const void* a, const void* b, uint32_t) {
  auto* x = static_cast<const uint8_t*>(a);
  auto* y = static_cast<const uint8_t*>(b);
  int sx = NumericKeySign(x), sy = NumericKeySign(y);
  if (sx != sy) return sx < sy ? -1 : 1;
  if (sx == 0) return 0;
  // With equal signs the larger exponent means the larger magnitude, which for negatives is the
  // smaller number: -100 (0x37) sorts before -5 (0x35).
  if (x[0] != y[0]) return x[0] > y[0] ? sx : -sx;
  int nx = (x[1] >> 2) & 0x1F, ny = (y[1] >> 2) & 0x1F;
  // The longer digit string sets the length; the shorter key has zeros there, so 1.2 against 1.23
  // compares 12 00 with 12 30.
  int bytes = ((nx > ny ? nx : ny) + 1) / 2;
  if (bytes > kNumericKeyLength - 2) bytes = kNumericKeyLength - 2;
  return sx * Sign(std::memcmp(x + 2, y + 2, static_cast<std::size_t>(bytes)));
}

// Takes at most 8 characters and pads shorter text with blanks, so date4long gets 8 characters and
// a terminator.
void DateKeyFromText(char* key, const char* text, int length) {
  char date[9] = "        ";
  std::memcpy(date, text, static_cast<std::size_t>(length < 0 ? 0 : length > 8 ? 8 : length));
  double d = static_cast<double>(date4long(date));
  std::memcpy(key, &d, sizeof d);
}

void DateKeyFromDouble(char* key, double value) { std::memcpy(key, &value, sizeof value); }

// Dates closer than 1e-13 count as equal. Test the result against zero, not for 1: a later date
// gives 2, and -2 through the descending variant.
int DateKeyCompare(const void* a, const void* b, uint32_t) {
  double x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  double diff = x - y;
  if (diff > 1e-13) return 2;
  if (diff < -1e-13) return -1;
  return 0;
}

// Character keys have no converter from double, so that member is null for 'C' and must be checked
// before a call.
KeyFunctions KeyFunctionsFor(int keyType, int descending) {
  switch (keyType) {
    case 'C':
      return {descending ? CollationCompareDesc : CollationCompare, CharKeyFromText, nullptr};
    case 'D':
      return {descending ? DateKeyCompareDesc : DateKeyCompare, DateKeyFromText, DateKeyFromDouble};
    case 'N':
      return {descending ? NumericKeyCompareDesc : NumericKeyCompare, c4bcd_from_a, NumericKeyFromDouble};
    default:
      EngineFatal(kErrInfo, 50324);
  }
}
