#include "env/dbf/mdx/collation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/text/convert.h"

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
  return true;
}
static_assert(IsPermutation(), "the collation order must hold every byte once");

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
  key[1] = static_cast<char>((negative ? 0x80 : 0) | (count << 2) | 1);
  for (int i = 0; i < count; ++i) {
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

// ---- The decimal digits of a double -------------------------------------------

// A double's key keeps 15 significant digits.
constexpr int kKeyDigitsOfDouble = 15;
constexpr uint64_t kLowest15 = 100000000000000ull;    // 10^14
constexpr uint64_t kBeyond15 = 1000000000000000ull;   // 10^15

// The magnitude as m x 2^q with m an integer below 2^53.
void Decompose(double v, uint64_t* m, int* q) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) {  // subnormal
    *m = fraction;
    *q = -1074;
  } else {
    *m = fraction | (uint64_t{1} << 52);
    *q = biased - 1075;
  }
}

// floor(m x 2^q x 10^k) when it is below 2^64, with where the rest lies
// against one half: -1 below, 0 exactly, 1 above.  The quotient saturates
// at UINT64_MAX for larger values (the caller then takes a greater k).
struct Scaled {
  uint64_t floor;
  int rest;  // -1, 0, 1
};

using u128 = unsigned __int128;

constexpr int kMaxFastPower = 27;  // 5^27 < 2^63
constexpr std::array<uint64_t, kMaxFastPower + 1> PowersOfFive() {
  std::array<uint64_t, kMaxFastPower + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxFastPower; ++i) p[i] = p[i - 1] * 5;
  return p;
}
constexpr std::array<uint64_t, kMaxFastPower + 1> kPowersOfFive = PowersOfFive();

int Bits(u128 x) {
  uint64_t hi = static_cast<uint64_t>(x >> 64), lo = static_cast<uint64_t>(x);
  if (hi) return 128 - __builtin_clzll(hi);
  return lo ? 64 - __builtin_clzll(lo) : 0;
}

// A quotient and rest of num / den, compared with a half.
Scaled Divide(u128 num, u128 den) {
  u128 quotient = num / den, rest = num % den;
  if (quotient >> 64) return {UINT64_MAX, 1};
  // 2 x rest against den, without overflowing: rest < den.
  int side = rest > den - rest ? 1 : rest == den - rest ? 0 : -1;
  return {static_cast<uint64_t>(quotient), side};
}

// Fixed-width unsigned integers of up to kLimbs x 32 bits for the doubles
// whose scaling does not fit 128 bits (below about 1e-12 or above 1e42).
constexpr int kLimbs = 40;  // 1280 bits: m x 5^340 and 2^1100 fit
struct Big {
  uint32_t limb[kLimbs] = {};
  int used = 0;  // limbs in use (the rest are zero)

  void Set(uint64_t v) {
    std::memset(limb, 0, sizeof limb);
    limb[0] = static_cast<uint32_t>(v);
    limb[1] = static_cast<uint32_t>(v >> 32);
    used = limb[1] ? 2 : limb[0] ? 1 : 0;
  }
  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      uint64_t p = static_cast<uint64_t>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint32_t>(p);
      carry = p >> 32;
    }
    if (carry) limb[used++] = static_cast<uint32_t>(carry);
  }
  void MultiplyByPowerOfFive(int n) {
    for (; n >= 13; n -= 13) Multiply(1220703125u);  // 5^13
    if (n > 0) Multiply(static_cast<uint32_t>(kPowersOfFive[n]));
  }
  void ShiftLeft(int n) {
    if (used == 0 || n == 0) return;
    int words = n / 32, bits = n % 32;
    uint32_t out[kLimbs] = {};
    for (int i = 0; i < used && i + words < kLimbs; ++i) {
      uint64_t v = static_cast<uint64_t>(limb[i]) << bits;
      out[i + words] |= static_cast<uint32_t>(v);
      if (i + words + 1 < kLimbs) out[i + words + 1] |= static_cast<uint32_t>(v >> 32);
    }
    std::memcpy(limb, out, sizeof limb);
    used = std::min(used + words + 1, kLimbs);
    while (used > 0 && limb[used - 1] == 0) --used;
  }
  void ShiftRightOne() {
    for (int i = 0; i < used; ++i) limb[i] = (limb[i] >> 1) | (i + 1 < used ? limb[i + 1] << 31 : 0);
    while (used > 0 && limb[used - 1] == 0) --used;
  }
  void Subtract(const Big& o) {  // *this >= o
    int64_t borrow = 0;
    for (int i = 0; i < used; ++i) {
      int64_t d = static_cast<int64_t>(limb[i]) - (i < o.used ? o.limb[i] : 0) - borrow;
      borrow = d < 0;
      limb[i] = static_cast<uint32_t>(d + (borrow ? int64_t{1} << 32 : 0));
    }
    while (used > 0 && limb[used - 1] == 0) --used;
  }
  int Compare(const Big& o) const {
    if (used != o.used) return used < o.used ? -1 : 1;
    for (int i = used - 1; i >= 0; --i)
      if (limb[i] != o.limb[i]) return limb[i] < o.limb[i] ? -1 : 1;
    return 0;
  }
};

// num / den by long division, the quotient known to be below 2^60 unless
// it saturates.
Scaled DivideBig(Big& num, Big& den) {
  constexpr int kQuotientBits = 60;
  Big top = den;
  top.ShiftLeft(kQuotientBits);
  if (num.Compare(top) >= 0) return {UINT64_MAX, 1};
  uint64_t quotient = 0;
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    top.ShiftRightOne();
    if (num.Compare(top) >= 0) {
      num.Subtract(top);
      quotient |= uint64_t{1} << bit;
    }
  }
  // num is the rest: 2 x rest against den.
  num.ShiftLeft(1);
  int c = num.Compare(den);
  return {quotient, c};
}

// m x 2^q x 10^k = m x 5^k x 2^(q + k): the powers of five and two go to
// the numerator or the denominator by their signs.
Scaled Scale(uint64_t m, int q, int k) {
  int s = q + k;
  if (k >= 0 && k <= kMaxFastPower && s < 0) {
    u128 x = static_cast<u128>(m) * kPowersOfFive[k];
    int r = -s;
    if (r >= 128) return {0, -1};  // x < 2^116: far below one half
    u128 floor = x >> r;
    if (floor >> 64) return {UINT64_MAX, 1};
    u128 rest = x & ((static_cast<u128>(1) << r) - 1);
    u128 half = static_cast<u128>(1) << (r - 1);
    return {static_cast<uint64_t>(floor), rest < half ? -1 : rest == half ? 0 : 1};
  }
  if (k < 0 && -k <= kMaxFastPower) {
    u128 den = kPowersOfFive[-k];
    if (s >= 0) {
      if (Bits(m) + s <= 127) return Divide(static_cast<u128>(m) << s, den);
    } else if (Bits(den) - s <= 127) {
      return Divide(m, den << -s);
    }
  }
  Big num, den;
  num.Set(m);
  den.Set(1);
  if (k >= 0)
    num.MultiplyByPowerOfFive(k);
  else
    den.MultiplyByPowerOfFive(-k);
  if (s >= 0)
    num.ShiftLeft(s);
  else
    den.ShiftLeft(-s);
  return DivideBig(num, den);
}

// The 15 significant digits of a positive finite double, rounded to the
// nearest (an exact half to the even), as an integer from 10^14 to
// 10^15 - 1, and the exponent E of 0.d1d2... x 10^E.
int FifteenDigits(double v, uint64_t* digits) {
  uint64_t m;
  int q;
  Decompose(v, &m, &q);
  // 2^e2 <= v < 2^(e2 + 1); the decimal exponent estimated from it is at
  // most one off and corrected below.
  int e2 = 63 - __builtin_clzll(m) + q;
  int exponent = static_cast<int>(std::floor(e2 * 0.30102999566398119521)) + 1;
  Scaled s{};
  for (;;) {
    s = Scale(m, q, kKeyDigitsOfDouble - exponent);
    if (s.floor >= kBeyond15) {
      ++exponent;
    } else if (s.floor < kLowest15) {
      --exponent;
    } else {
      break;
    }
  }
  uint64_t n = s.floor;
  if (s.rest > 0 || (s.rest == 0 && (n & 1))) ++n;
  if (n == kBeyond15) {  // 999...9.5 went up to the next power of ten
    n = kLowest15;
    ++exponent;
  }
  *digits = n;
  return exponent;
}

void CharKeyFromText(char* key, const char* text, int length) {
  if (length > 0) std::memcpy(key, text, static_cast<std::size_t>(length));
}

}  // namespace

extern const std::array<uint8_t, 256> kKeyCollationRank = BuildRanks();

int CollationCompare(const void* a, const void* b, uint32_t length) {
  auto* x = static_cast<const uint8_t*>(a);
  auto* y = static_cast<const uint8_t*>(b);
  // Equal bytes have equal ranks: the first differing byte is found eight
  // bytes at a time and only its two ranks are looked up.
  uint32_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t u, v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    if (u != v) {
      uint64_t diff = u ^ v;
      // The lowest differing bit belongs to the first differing byte of
      // the eight in the machine's byte order.
      uint32_t at = i + (std::endian::native == std::endian::little ? __builtin_ctzll(diff) : __builtin_clzll(diff)) / 8;
      return kKeyCollationRank[x[at]] - kKeyCollationRank[y[at]];
    }
  }
  for (; i < length; ++i)
    if (x[i] != y[i]) return kKeyCollationRank[x[i]] - kKeyCollationRank[y[i]];
  return 0;
}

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
  if (std::isnan(value) || value == 0) {
    ZeroKey(key);
    return;
  }
  bool negative = value < 0;
  if (std::isinf(value)) {
    static constexpr uint8_t kOne[1] = {1};
    BuildNumericKey(key, negative, kOne, 1, kMaxExponent + 1);
    return;
  }
  // The 15 significant digits of the magnitude, correctly rounded (an exact
  // half to the even digit), and the exponent of the first one: what
  // "%.14e" writes, computed from the double's own bits.
  uint64_t digits15;
  int exponent = FifteenDigits(std::fabs(value), &digits15);
  if (exponent < kMinExponent || exponent > kMaxExponent) {
    uint8_t digits[kKeyDigitsOfDouble];
    for (int i = kKeyDigitsOfDouble - 1; i >= 0; --i) {
      digits[i] = static_cast<uint8_t>(digits15 % 10);
      digits15 /= 10;
    }
    BuildNumericKey(key, negative, digits, kKeyDigitsOfDouble, exponent);
    return;
  }
  // As BuildNumericKey lays them out: the digits without the trailing
  // zeros counted, packed two to a byte from byte 2 (the 16th half-byte
  // and the last two bytes stay zero).
  int count = kKeyDigitsOfDouble;
  for (uint64_t n = digits15; n % 10 == 0; n /= 10) --count;
  auto* k = reinterpret_cast<uint8_t*>(key);
  k[0] = static_cast<uint8_t>(kExponentBias + exponent);
  k[1] = static_cast<uint8_t>((negative ? 0x80 : 0) | (count << 2) | 1);
  uint64_t n = digits15 * 10;
  for (int i = 9; i >= 2; --i) {
    auto pair = static_cast<unsigned>(n % 100);
    n /= 100;
    k[i] = static_cast<uint8_t>((pair / 10) << 4 | pair % 10);
  }
  k[10] = k[11] = 0;
}

int NumericKeyCompare(const void* a, const void* b, uint32_t) {
  auto* x = static_cast<const uint8_t*>(a);
  auto* y = static_cast<const uint8_t*>(b);
  int sx = NumericKeySign(x), sy = NumericKeySign(y);
  if (sx != sy) return sx < sy ? -1 : 1;
  if (sx == 0) return 0;
  if (x[0] != y[0]) return x[0] > y[0] ? sx : -sx;
  int nx = (x[1] >> 2) & 0x1F, ny = (y[1] >> 2) & 0x1F;
  int bytes = ((nx > ny ? nx : ny) + 1) / 2;
  if (bytes > kNumericKeyLength - 2) bytes = kNumericKeyLength - 2;
  return sx * Sign(std::memcmp(x + 2, y + 2, static_cast<std::size_t>(bytes)));
}

void DateKeyFromText(char* key, const char* text, int length) {
  char date[9] = "        ";
  std::memcpy(date, text, static_cast<std::size_t>(length < 0 ? 0 : length > 8 ? 8 : length));
  double d = static_cast<double>(date4long(date));
  std::memcpy(key, &d, sizeof d);
}

void DateKeyFromDouble(char* key, double value) { std::memcpy(key, &value, sizeof value); }

int DateKeyCompare(const void* a, const void* b, uint32_t) {
  double x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  double diff = x - y;
  if (diff > 1e-13) return 2;
  if (diff < -1e-13) return -1;
  return 0;
}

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
