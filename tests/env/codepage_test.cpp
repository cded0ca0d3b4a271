#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "tests/support/test_support.h"

using quil::cp::kCasePairs;
using quil::cp::kChars;

namespace QUIL_FILE_SCOPE {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

std::string Unpack(std::uint32_t packed) {
  std::string s;
  for (; packed; packed >>= 8) s += static_cast<char>(packed & 0xFF);
  return s;
}

std::string Byte(int c) { return std::string(1, static_cast<char>(c)); }

// ------------------------------------------------ against Python's codecs

// The UTF-8 text of all 76 characters goes to Python, which decodes it with
// its own UTF-8 codec and answers each character's code point, UTF-8 bytes
// and Windows-1250 byte.  Every answer must agree with the program's tables
// in both directions (rows without a Windows-1250 byte are not compared).
TEST(CodePageCodecs, AllCharactersAgreeWithPythonUtf8AndCp1250) {
  quiltest::TempDir dir;
  std::string all;
  for (const auto& r : kChars) all += static_cast<char>(r.code);
  quiltest::WriteFile(dir.file("all.txt"), CodePageToUtf8(all));

  std::string out;
  int rc = quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/env/codepage_codecs.py " + dir.file("all.txt"),
                         &out);
  ASSERT_EQ(rc, 0) << "python3 could not decode the UTF-8 text:\n" << out;

  std::istringstream lines(out);
  std::size_t row = 0, withWin1250 = 0;
  std::string cp, utf8, win;
  while (lines >> cp >> utf8 >> win) {
    ASSERT_LT(row, kChars.size());
    const auto& r = kChars[row++];
    SCOPED_TRACE("code " + std::to_string(r.code));
    EXPECT_EQ(std::stoul(cp, nullptr, 16), static_cast<unsigned long>(r.unicode));
    EXPECT_EQ(Hex(Unpack(Utf8PairFor(r.code))), utf8);

    std::string fromPython;
    for (std::size_t i = 0; i < utf8.size(); i += 2)
      fromPython += static_cast<char>(std::stoi(utf8.substr(i, 2), nullptr, 16));
    EXPECT_EQ(Utf8ToCodePage(fromPython), Byte(r.code));

    if (r.win1250 == 0) {
      // The program gives these 7 no Windows-1250 byte (Python does know
      // one of them, the dash): they must not be in the table.
      EXPECT_EQ(ConvChar(r.code, kCodePagePairs, 0), r.code) << "a pair for a character without one";
    } else {
      ++withWin1250;
      ASSERT_NE(win, "-") << "Windows-1250 has no such character";
      int b = std::stoi(win, nullptr, 16);
      EXPECT_EQ(ConvChar(r.code, kCodePagePairs, 0), b);
      EXPECT_EQ(ConvChar(b, kCodePagePairs, kConvReverse), r.code);
    }
  }
  EXPECT_EQ(row, kChars.size());
  EXPECT_EQ(withWin1250, 69u);
  EXPECT_EQ(kCodePagePairs[2 * 69], 0);
  EXPECT_EQ(kCodePagePairs[2 * 69 + 1], 0);
}

// -------------------------------------------------------- UTF-8 decoding

TEST(CodePageUtf8, SequencesMapToCodesOr255AndSkipWhole) {
  struct Case {
    const char* bytes;
    int code;
    int advance;
  } cases[] = {
      {"\xC5\x82", 146, 2},              // ł
      {"\xE1\xBA\x9E", 132, 3},          // ẞ, three bytes
      {"\xE2\x80\x93", 155, 3},          // the dash
      {"\xE2\x82\xAC", 255, 3},          // euro sign: not in the code page
      {"\xF0\x9F\x98\x80", 255, 4},      // four bytes, not in the code page
      {"A", 'A', 1},
      {"\x80\x80" "A", 255, 2},          // stray continuation bytes
      {"\xC5", 255, 1},                  // cut short by the end of the text
      {"\xC5" "A", 255, 1},              // lead byte without its continuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    char out = 0;
    const char* next = Utf8ToMazChar(c.bytes, &out);
    EXPECT_EQ(static_cast<unsigned char>(out), c.code);
    EXPECT_EQ(next - c.bytes, c.advance);
  }
}

TEST(CodePageUtf8, EdgeConversionsOfWholeTexts) {
  EXPECT_EQ(Utf8ToCodePage("Zażółć €5"), std::string("Zażółć "_cp) + "\xFF" "5");
  EXPECT_EQ(CodePageToUtf8("Gęś"_cp), "Gęś");
  // A byte without a meaning must not leak into UTF-8 output as is.
  EXPECT_EQ(CodePageToUtf8("a\x9D" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(CodePageToUtf8(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Utf8PairFor('x'), static_cast<std::uint32_t>('x'));
  EXPECT_EQ(Utf8PairFor(0x9D), 0x9Du);
}

// ---------------------------------------------------------------- case

TEST(CodePageCase, PairsAndAsciiAndNothingElse) {
  for (const auto& p : kCasePairs) {
    EXPECT_EQ(EnvToUpper(p.lower), p.upper);
    EXPECT_EQ(EnvToLower(p.upper), p.lower);
    EXPECT_EQ(EnvToUpper(p.upper), p.upper);
    EXPECT_EQ(EnvToLower(p.lower), p.lower);
  }
  int changedByUpper = 0;
  for (int c = 0; c < 256; ++c) {
    int u = EnvToUpper(c);
    if (u == c) continue;
    ++changedByUpper;
    EXPECT_EQ(EnvToLower(u), c) << c;
  }
  EXPECT_EQ(changedByUpper, 26 + 34);
  EXPECT_EQ(EnvToUpper(static_cast<char>(134)), 143);  // a char holding ą
  EXPECT_EQ(EnvToUpper(142), 142);                      // §
  EXPECT_EQ(EnvToUpper('1'), '1');

  char text[32];
  std::strcpy(text, "zażółć gęślą jaźń čš"_cp);
  EXPECT_STREQ(c4upper(text), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ ČŠ"_cp);
  EXPECT_STREQ(c4lower(text), "zażółć gęślą jaźń čš"_cp);
}

// ---------------------------------------------------- ConvChar, IsLetter

TEST(CodePageConv, ConvCharFlagsAndTables) {
  struct Case {
    int c;
    const std::uint16_t* table;
    int flags;
    int expected;
  } cases[] = {
      {'a', nullptr, kConvUpper, 'A'},
      {134, nullptr, 0, 134},
      {134, kCodePagePairs, 0, 185},              // ą -> Windows-1250 ą
      {134, kCodePagePairs, kConvUpper, 165},     // ą upper-cased first: Ą
      {185, kCodePagePairs, kConvReverse, 134},
      {165, kCodePagePairs, 0, 209},              // the code of Ń, not a Windows byte
      {165, kCodePagePairs, kConvReverse, 143},   // the Windows byte of Ą
      {157, kCodePagePairs, 0, 157},              // not in the table
      {'x', kCodePagePairs, 0, 'x'},
      {0, kCodePagePairs, kConvReverse, 0},
      {146, kNationalLetterPairs, 0, 'l'},
      {146, kNationalLetterPairs, kConvUpper, 'L'},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvChar(c.c, c.table, c.flags), c.expected) << c.c << " flags " << c.flags;
}

TEST(CodePageConv, ConvCharsWordToWindows1250AndBack) {
  char word[16];
  std::strcpy(word, "Zażółć"_cp);
  EXPECT_STREQ(ConvChars(word, -1, kCodePagePairs, 0), "Za\xBF\xF3\xB3\xE6");
  EXPECT_STREQ(ConvChars(word, -1, kCodePagePairs, kConvReverse), "Zażółć"_cp);

  std::strcpy(word, "żółw"_cp);
  ConvChars(word, 2, kCodePagePairs, 0);  // only the first two
  EXPECT_EQ(std::string(word), std::string("\xBF\xF3") + std::string("łw"_cp));
}

// A whole text converted at once gives each byte what the character's own
// conversion gives, whatever the table holds below its national letters (an
// ASCII key here) and in either direction.
TEST(CodePageConv, ConvCharsGivesEveryByteWhatConvCharGives) {
  static const std::uint16_t kLowKey[] = {'-', '+', 0xB3, '|', 0, 0};
  for (const std::uint16_t* table : {static_cast<const std::uint16_t*>(nullptr), &kCodePagePairs[0],
                                     &kNationalLetterPairs[0], &kLowKey[0]})
    for (int flags : {0, int{kConvUpper}, int{kConvReverse}, kConvUpper | kConvReverse}) {
      std::string text;
      for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
      std::string expected = text;
      for (char& c : expected) c = static_cast<char>(ConvChar(static_cast<unsigned char>(c), table, flags));
      EXPECT_EQ(Hex(ConvChars(text.data(), static_cast<int>(text.size()), table, flags)), Hex(expected))
          << "flags " << flags;
    }
}

TEST(CodePageConv, IsLetterThroughBaseLetters) {
  EXPECT_EQ(IsLetter(146), 1);  // ł
  EXPECT_EQ(IsLetter('5'), 0);
  EXPECT_EQ(IsLetter(142), 0);  // §
  for (int c : {'a', 'z', 'A', 'Z'}) EXPECT_EQ(IsLetter(c), 1) << c;
  for (int c : {int('@'), int('['), int('`'), int('{'), int(' '), 0, 157}) EXPECT_EQ(IsLetter(c), 0) << c;
  for (const auto& r : kChars) EXPECT_EQ(IsLetter(r.code), r.base ? 1 : 0) << int(r.code);
}

TEST(CodePageXml, EntityTableInOrder) {
  EXPECT_STREQ(XmlEntityFor('<'), "&lt;");
  EXPECT_STREQ(XmlEntityFor('>'), "&gt;");
  EXPECT_STREQ(XmlEntityFor('\''), "&apos;");
  EXPECT_STREQ(XmlEntityFor('"'), "&quot;");
  EXPECT_STREQ(XmlEntityFor('&'), "&amp;");
  EXPECT_STREQ(XmlEntityFor(162), "&oacute;");
  EXPECT_STREQ(XmlEntityFor(132), "&#7838;");
  EXPECT_EQ(XmlEntityFor(155), nullptr);  // the dash has none
  EXPECT_EQ(XmlEntityFor('a'), nullptr);
  EXPECT_EQ(XmlEntityFor(0), nullptr);
  int found = 0;
  for (int c = 0; c < 256; ++c) found += XmlEntityFor(c) != nullptr;
  EXPECT_EQ(found, 80);
}

// ---------------------------------------------------------------- div_str

// Buffers cut out of one array with guard bytes between them, so that a
// write past any buffer shows.
struct Buffers {
  explicit Buffers(std::vector<int> sizes) : sizes(std::move(sizes)) {
    int pos = 1;
    for (int n : this->sizes) {
      starts.push_back(pos);
      pos += n + 1;
    }
    area.assign(static_cast<std::size_t>(pos), '#');
  }
  char* at(int i) { return area.data() + starts[static_cast<std::size_t>(i)]; }
  std::string line(int i) { return std::string(at(i), static_cast<std::size_t>(sizes[static_cast<std::size_t>(i)])); }
  bool guardsIntact() const {
    if (area[0] != '#') return false;
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (area[static_cast<std::size_t>(starts[i] + sizes[i])] != '#') return false;
    return true;
  }
  std::vector<int> sizes, starts;
  std::string area;
};

void Spread(const char* text, int length, Buffers& b) {
  switch (b.sizes.size()) {
    case 1: div_str(text, length, b.at(0), b.sizes[0], nullptr); break;
    case 2: div_str(text, length, b.at(0), b.sizes[0], b.at(1), b.sizes[1], nullptr); break;
    case 3: div_str(text, length, b.at(0), b.sizes[0], b.at(1), b.sizes[1], b.at(2), b.sizes[2], nullptr); break;
  }
}

TEST(CodePageDivStr, WrapsWordsOrCutsPlainly) {
  struct Case {
    const char* what;
    std::string text;
    int length;
    std::vector<int> sizes;
    std::vector<std::string> lines;
  } cases[] = {
      {"whole words on each line", "Faktura za usługi transportowe"_cp, 30, {20, 20},
       {"Faktura za usługi   "_cp, "transportowe        "}},
      {"one long word is cut", "Konstantynopolitańczykowi"_cp, 25, {20, 20},
       {"Konstantynopolitańcz"_cp, "ykowi               "}},
      {"a space may open a buffer", "abcd efgh", 9, {4, 5}, {"abcd", " efgh"}},
      {"only the given length", "Ala ma kota", 6, {10}, {"Ala ma    "}},
      {"trailing spaces are cut first", "abc def    ", 11, {3, 4}, {"abc", " def"}},
      {"all spaces", "     ", 5, {3, 3}, {"   ", "   "}},
      {"a word fitting no line falls back to cutting", "ab cdefgh ij", 12, {4, 4, 4},
       {"ab c", "defg", "h ij"}},
      {"text longer than all buffers", "abcdefghijklmnop", 16, {5, 5}, {"abcde", "fghij"}},
      {"the text ends before the length", "ab", 10, {4}, {"ab  "}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Buffers b(c.sizes);
    Spread(c.text.c_str(), c.length, b);
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(b.line(static_cast<int>(i)), c.lines[i]) << i;
    EXPECT_TRUE(b.guardsIntact());
  }
  div_str("abc", 3, nullptr, 0, nullptr);  // no buffer: nothing happens
}

// ------------------------------------------------------------ QuickDouble

TEST(CodePageQuickDouble, FixedWidthFields) {
  struct Case {
    const char* text;
    int length;
    double value;
  } cases[] = {
      {"  1234567.89", 12, 1234567.89},
      {"123.45", 6, 123.45},
      {".5", 2, 0.5},
      {"          ", 10, 0.0},
      {"   -12.50", 9, -12.5},
      {"12-", 3, -12.0},                           // '-' anywhere
      {"1.2.3", 5, 1.23},                          // later points ignored
      {"12345", 3, 123.0},                         // only the field's length
      {"9999999999999", 13, 9999999999999.0},
      // every digit counts, to the nearest double
      {"12345678901234.5", 16, 12345678901234.5},
      {"0000000000000005", 16, 5.0},
      {"123456789012345678", 18, 123456789012345678.0},
      {"99999999999999.50000", 20, 99999999999999.5},
      {"-9007199254740993", 17, -9007199254740992.0},  // 2^53 + 1: a tie, to even
      {"9007199254740995", 16, 9007199254740996.0},
      {"99999999999999999999", 20, 1e20},
      {"12345678901234567890123", 23, 12345678901234567890123.0},  // more than 19 digits
      {"  123456789012345.125", 21, 123456789012345.125},        // digits beyond a double's exact range
      {"0.000000000000000000000001", 26, 1e-24},                 // more decimals than 10^22 divides
      {"10000000000000.00001", 20, 10000000000000.00001},
      {"  0.1", 5, 0.1},
      {" 1 2", 4, 12.0},  // blanks inside are skipped
  };
  for (const auto& c : cases) EXPECT_EQ(QuickDouble(c.text, c.length), c.value) << c.text;
  double z = QuickDouble("-0.00", 5);
  EXPECT_EQ(z, 0.0);
  EXPECT_FALSE(std::signbit(z)) << "minus zero";
}

// ---------------------------------------------------- console and printer

TEST(CodePageCells, FillWordsKeepsBytesApart) {
  std::uint16_t cells[6] = {1, 1, 1, 1, 1, 1};
  FillWords(cells, 5, static_cast<char>(0x86), 0x1F);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cells[i], 0x1F86) << i;
  EXPECT_EQ(cells[5], 1);
  FillWords(cells, 0, 'A', 0x07);
  EXPECT_EQ(cells[0], 0x1F86);
}

TEST(CodePageTranspose, EightCallsTransposeABlock) {
  const unsigned char in[8] = {0x80, 0x41, 0xFF, 0x00, 0x0F, 0xAA, 0x01, 0x3C};
  unsigned char bytes[8];
  std::memcpy(bytes, in, 8);
  unsigned char out[8];
  for (int j = 0; j < 8; ++j) TransposeBits8x8(bytes, out + j, 1);
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ((out[j] >> k) & 1, (in[k] >> (7 - j)) & 1) << "row " << j << " bit " << k;
  EXPECT_EQ(std::memcmp(bytes, in, 8), 0) << "8 rotations bring every byte back";

  // A run of two groups takes 16 input bytes, one output byte per group.
  unsigned char two[16] = {0x80, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x80, 0, 0, 0, 0, 0, 0};
  unsigned char o[2];
  TransposeBits8x8(two, o, 2);
  EXPECT_EQ(o[0], 0x81);
  EXPECT_EQ(o[1], 0x02);
  EXPECT_EQ(two[0], 0x01);
}

}  // namespace
