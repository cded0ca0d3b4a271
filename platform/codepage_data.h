// The program code page: the 76 characters above ASCII that the program
// knows, with their Unicode meaning, their Windows-1250 byte, their base
// letter and their XML entity.  Everything that converts text (the
// compile-time literal conversion, the resource compiler, the run-time
// tables) is derived from this one table.
#pragma once
#include <array>
#include <cstdint>

namespace quil::cp {

struct CharRow {
  std::uint8_t code;      // byte in the program code page
  char32_t unicode;       // Unicode scalar value
  std::uint8_t win1250;   // Windows-1250 byte, 0 when the character has none
  char base;              // base letter, 0 when the character is not a letter
  const char* entity;     // XML entity, nullptr when none
};

inline constexpr std::array<CharRow, 76> kChars{{
    {128, U'\u00C4', 196, 'A', "&Auml;"},   {129, U'\u00E4', 228, 'a', "&auml;"},
    {130, U'\u00C1', 193, 'A', "&Aacute;"}, {131, U'\u00E1', 225, 'a', "&aacute;"},
    {132, U'\u1E9E', 0, 'S', "&#7838;"},    {133, U'\u00DF', 223, 's', "&szlig;"},
    {134, U'\u0105', 185, 'a', "&aogon;"},  {135, U'\u010C', 200, 'C', "&Ccaron;"},
    {136, U'\u010D', 232, 'c', "&ccaron;"}, {137, U'\u00C7', 199, 'C', "&Ccedil;"},
    {138, U'\u00E7', 231, 'c', "&ccedil;"}, {139, U'\u010E', 207, 'D', "&Dcaron;"},
    {140, U'\u010F', 239, 'd', "&dcaron;"}, {141, U'\u0107', 230, 'c', "&cacute;"},
    {142, U'\u00A7', 167, 0, "&sect;"},     {143, U'\u0104', 165, 'A', "&Aogon;"},
    {144, U'\u0118', 202, 'E', "&Eogon;"},  {145, U'\u0119', 234, 'e', "&eogon;"},
    {146, U'\u0142', 179, 'l', "&lstrok;"}, {147, U'\u00C9', 201, 'E', "&Eacute;"},
    {148, U'\u00E9', 233, 'e', "&eacute;"}, {149, U'\u0106', 198, 'C', "&Cacute;"},
    {150, U'\u011A', 204, 'E', "&Ecaron;"}, {151, U'\u011B', 236, 'e', "&ecaron;"},
    {152, U'\u015A', 140, 'S', "&Sacute;"}, {153, U'\u011E', 0, 'G', "&Gbreve;"},
    {154, U'\u011F', 0, 'g', "&gbreve;"},   {155, U'\u2013', 0, 0, nullptr},
    {156, U'\u0141', 163, 'L', "&Lstrok;"}, {158, U'\u015B', 156, 's', "&sacute;"},
    {160, U'\u0179', 143, 'Z', "&Zacute;"}, {161, U'\u017B', 175, 'Z', "&Zdot;"},
    {162, U'\u00F3', 243, 'o', "&oacute;"}, {163, U'\u00D3', 211, 'O', "&Oacute;"},
    {164, U'\u0144', 241, 'n', "&nacute;"}, {165, U'\u0143', 209, 'N', "&Nacute;"},
    {166, U'\u017A', 159, 'z', "&zacute;"}, {167, U'\u017C', 191, 'z', "&zdot;"},
    {168, U'\u00CD', 205, 'I', "&Iacute;"}, {169, U'\u00ED', 237, 'i', "&iacute;"},
    {170, U'\u0139', 197, 'L', "&Lacute;"}, {171, U'\u013A', 229, 'l', "&lacute;"},
    {172, U'\u013D', 188, 'L', "&Lcaron;"}, {173, U'\u013E', 190, 'l', "&lcaron;"},
    {176, U'\u00A9', 169, 0, "&copy;"},     {178, U'\u00AE', 174, 0, "&reg;"},
    {181, U'\u0147', 210, 'N', "&Ncaron;"}, {182, U'\u0148', 242, 'n', "&ncaron;"},
    {183, U'\u00D6', 214, 'O', "&Ouml;"},   {184, U'\u00F6', 246, 'o', "&ouml;"},
    {189, U'\u00D4', 212, 'O', "&Ocirc;"},  {190, U'\u00F4', 244, 'o', "&ocirc;"},
    {198, U'\u0158', 216, 'R', "&Rcaron;"}, {199, U'\u0159', 248, 'r', "&rcaron;"},
    {205, U'\u0160', 138, 'S', "&Scaron;"}, {206, U'\u0161', 154, 's', "&scaron;"},
    {207, U'\u015E', 170, 'S', "&Scedil;"}, {208, U'\u015F', 186, 's', "&scedil;"},
    {209, U'\u0164', 141, 'T', "&Tcaron;"}, {210, U'\u0165', 157, 't', "&tcaron;"},
    {211, U'\u00DC', 220, 'U', "&Uuml;"},   {212, U'\u00FC', 252, 'u', "&uuml;"},
    {213, U'\u00DA', 218, 'U', "&Uacute;"}, {214, U'\u00FA', 250, 'u', "&uacute;"},
    {215, U'\u016E', 217, 'U', "&Uring;"},  {216, U'\u016F', 249, 'u', "&uring;"},
    {219, U'\u00DD', 221, 'Y', "&Yacute;"}, {220, U'\u00FD', 253, 'y', "&yacute;"},
    {221, U'\u017D', 142, 'Z', "&Zcaron;"}, {222, U'\u017E', 158, 'z', "&zcaron;"},
    {224, U'\u00B0', 176, 0, "&deg;"},      {225, U'\u00BD', 0, 0, "&frac12;"},
    {226, U'\u00BC', 0, 0, "&frac14;"},     {227, U'\u00BE', 0, 0, "&frac34;"},
    {230, U'\u0154', 192, 'R', "&Racute;"}, {231, U'\u0155', 224, 'r', "&racute;"},
}};

// Upper/lower case pairs of the code page (ASCII follows its own rule).
struct CasePair {
  std::uint8_t upper, lower;
};
inline constexpr std::array<CasePair, 34> kCasePairs{{
    {143, 134}, {149, 141}, {144, 145}, {156, 146}, {165, 164}, {163, 162}, {152, 158},
    {160, 166}, {161, 167}, {128, 129}, {130, 131}, {132, 133}, {135, 136}, {137, 138},
    {139, 140}, {147, 148}, {150, 151}, {153, 154}, {168, 169}, {170, 171}, {172, 173},
    {181, 182}, {183, 184}, {189, 190}, {198, 199}, {205, 206}, {207, 208}, {209, 210},
    {211, 212}, {213, 214}, {215, 216}, {219, 220}, {221, 222}, {230, 231},
}};

// Code-page byte of a Unicode character: the byte itself for ASCII, -1 when
// the code page has no such character.
constexpr int FromUnicode(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (const auto& r : kChars)
    if (r.unicode == u) return r.code;
  return -1;
}

constexpr const CharRow* RowOf(std::uint8_t code) {
  for (const auto& r : kChars)
    if (r.code == code) return &r;
  return nullptr;
}

// Decodes one UTF-8 sequence starting at s[i] (n bytes available).  Returns
// the scalar value and advances i; returns 0xFFFFFFFF on a malformed sequence.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > n) { ++i; return 0xFFFFFFFF; }
  char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) { i += k; return 0xFFFFFFFF; }
    u = (u << 6) | (c & 0x3F);
  }
  i += len;
  return u;
}

}  // namespace quil::cp
