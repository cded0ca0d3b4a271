// The program code page at run time: case conversion, the character
// conversion that every code-page change goes through, the UTF-8 and XML
// entity lookups, the conversions at the edges of the system (terminal, XML,
// file names), and a few text and number primitives shared by many units.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage_data.h"

namespace quil::cp {
constexpr std::size_t CountWin1250Rows() {
  std::size_t n = 0;
  for (const auto& r : kChars) n += r.win1250 != 0;
  return n;
}
constexpr std::size_t CountLetterRows() {
  std::size_t n = 0;
  for (const auto& r : kChars) n += r.base != 0;
  return n;
}
}  // namespace quil::cp

// Conversion tables: 16-bit (from, to) pairs ending with a zero pair.
inline constexpr std::size_t kCodePagePairsSize = 2 * quil::cp::CountWin1250Rows() + 2;
inline constexpr std::size_t kNationalLetterPairsSize = 2 * quil::cp::CountLetterRows() + 2;
// Program code -> Windows-1250 byte (the environment's codePageTable).
extern const std::uint16_t (&kCodePagePairs)[kCodePagePairsSize];
// Letter -> its base letter A-Z / a-z (the environment's nationalLetterTable).
extern const std::uint16_t (&kNationalLetterPairs)[kNationalLetterPairsSize];

// Flags of ConvChar / ConvChars.
enum : int {
  kConvUpper = 1,    // upper-case the character first
  kConvReverse = 4,  // search the "to" column and give the "from" character
};

// Case conversion over the code page's case pairs (ASCII by its own rule).
// A character given as a negative char value is taken as its byte.
int EnvToUpper(int c);
int EnvToLower(int c);
// Upper-/lower-cases a NUL-terminated text in place; returns it.
char* c4upper(char* s);
char* c4lower(char* s);

// Converts one character through a pair table (null: no table).
int ConvChar(int c, const std::uint16_t* table, int flags);
// Converts count characters in place (up to the NUL when count < 0).
char* ConvChars(char* buffer, int count, const std::uint16_t* table, int flags);
// 1 when the character, upper-cased and taken to its base letter, is A-Z.
int IsLetter(int c);

// The XML entity of a character ("&lt;", "&oacute;", ...), or nullptr.
const char* XmlEntityFor(int c);
// The UTF-8 bytes of a code-page character, packed little-endian (first
// byte lowest); the character itself when the code page gives it no meaning.
std::uint32_t Utf8PairFor(int c);
// Reads one UTF-8 sequence: stores its program code in *out (255 when the
// code page has no such character) and returns the pointer past it (the
// lead byte and all continuation bytes after it).  A byte below 0x80 is
// copied as it is, NUL included.
const char* Utf8ToMazChar(const char* text, char* out);

// Code page -> UTF-8.  A high byte without a meaning gives U+FFFD.
std::string CodePageToUtf8(std::string_view text);
std::string CodePageToUtf8(const char* text);
// UTF-8 -> code page; a character the code page lacks gives 255.
std::string Utf8ToCodePage(std::string_view utf8);

// Spreads the first `length` characters of a text over space-padded buffers
// without breaking words: div_str(text, length, buf1, size1, buf2, size2,
// ..., nullptr).  A text that cannot be wrapped is cut plainly.
void div_str(const char* text, int length, char* buffer, int size, ...);

// Reads a fixed-width numeric field: every digit, to the nearest double.
// Blanks and other signs are skipped, the first '.' is the point and a '-'
// anywhere makes the value negative (zero stays unsigned).
double QuickDouble(const char* text, int length);

// Fills count 16-bit console cells with (attribute << 8) | character.
void FillWords(std::uint16_t* cells, int count, int character, int attribute);

// For each of count output bytes takes the next 8 input bytes: output bit k
// is bit 7 of input byte k, and every input byte is rotated left by one in
// place; 8 calls over the same bytes transpose an 8 x 8 bit block.
void TransposeBits8x8(unsigned char* bytes, unsigned char* output, int count);

// The edge conversions are also reachable beside the code-page data.
namespace quil::cp {
using ::CodePageToUtf8;
using ::Utf8ToCodePage;
}  // namespace quil::cp
