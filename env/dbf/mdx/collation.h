// Index keys: the collation order of character keys, the 12-byte numeric
// keys, the 8-byte date keys, their comparisons and the conversions of
// search texts and doubles into key form.  The expression engine builds keys
// with these conversions; the index layer orders and seeks keys with the
// comparisons.  Key bytes are the ones the .MDX files hold, so other
// programs read them too: every byte here is part of the file format.
#pragma once
#include <array>
#include <cstdint>

// ---- Character keys ------------------------------------------------------------

// The collation rank of every byte (0 to 255): the blank, the digits, each
// capital letter followed by its national forms, the small letters
// likewise, then punctuation, control bytes and the remaining bytes.
extern const std::array<uint8_t, 256> kKeyCollationRank;

// Compares `length` bytes by their collation ranks: the rank difference at
// the first byte that differs, 0 when all are equal.
int CollationCompare(const void* a, const void* b, uint32_t length);

// ---- Numeric keys ----------------------------------------------------------------

enum : int { kNumericKeyLength = 12, kDateKeyLength = 8 };

// The numeric key of a number written as text over `length` characters:
// leading blanks, an optional sign, blanks and zeros are skipped; digits
// are read up to the first character that is neither a digit nor the first
// decimal point (at most 20 digits are kept).  Byte 0 is 0x34 plus the
// decimal exponent, byte 1 the sign (bit 7), the number of significant
// digits (bits 2 to 6) and 1 (bit 0), bytes 2 to 11 the digits as packed
// BCD.  Zero is 0x34 0x01 and ten zero bytes.
void c4bcd_from_a(char* key, const char* text, int length);
// The numeric key of a double, written with 15 significant digits.
void NumericKeyFromDouble(char* key, double value);
// Negative before zero before positive; then by exponent, then by digits.
// The length is not used (numeric keys are always 12 bytes).
int NumericKeyCompare(const void* a, const void* b, uint32_t length);

// ---- Date keys -------------------------------------------------------------------

// The key of a date text CCYYMMDD: its day number as a double (0 for a
// blank date, -1 for an invalid one).  A text shorter than 8 characters is
// taken as padded with blanks.
void DateKeyFromText(char* key, const char* text, int length);
// The 8 bytes of the double.
void DateKeyFromDouble(char* key, double value);
// 2 when a's day number is greater by more than 1e-13, -1 when it is smaller
// by more than that, else 0.
int DateKeyCompare(const void* a, const void* b, uint32_t length);

// ---- Binding by key type ---------------------------------------------------------

using KeyCompareFunction = int (*)(const void* a, const void* b, uint32_t length);
using KeyFromTextFunction = void (*)(char* key, const char* text, int length);
using KeyFromDoubleFunction = void (*)(char* key, double value);

struct KeyFunctions {
  KeyCompareFunction compare;
  KeyFromTextFunction fromText;      // a search text into key form
  KeyFromDoubleFunction fromDouble;  // nullptr for character keys
};

// What t4key_bind gives a tag of key type 'C', 'D' or 'N': the comparison
// (negated for a descending tag) and the two conversions.  Any other key
// type is fatal (-910).
KeyFunctions KeyFunctionsFor(int keyType, int descending);
