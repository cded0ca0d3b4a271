/*
 * Exercises the quick-string functions, most of which build a short-lived text in one ring held by
 * the environment and return a pointer into it. GetCycleBuffer reserves room, the caller writes
 * there, and CommitCycleBuffer ends the text with a NUL and moves the write position on. A request
 * that does not fit starts again at the base, so an older result lasts only until the ring comes
 * round to it. The ring tests check that cycle at its edges. Later groups cover formatting,
 * rounding, value selection and the plain buffer helpers, mostly with tables of input and expected
 * text.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

// Gives each test direct access to the ring's counters and the means to fill it to a chosen point.
// Logged searches the messages the test interface recorded, which is how the ring's ERRCODE and
// SUB lines are checked.
class QstrTest : public EnvTest {
 protected:
  // Every test starts from a fresh ring and no windows shown.
  void SetUp() override {
    EnvTest::SetUp();
    // The write position and the room left describe the same point and must be reset together:
    // Fill and LeaveInRing rely on their sum reaching the end of the ring.
    ring().writePos = ring().base;
    ring().bytesLeft = kQStrRingSize;
    ring().sinceWrap = 0;
    // Messages left from the set-up would otherwise satisfy or spoil the Logged checks.
    ui->shown.clear();
  }
  QStrRing& ring() { return env->qstrRing; }
  char* end() { return ring().base + kQStrRingSize; }

  // Commits filler results until exactly `left` bytes are left in the ring.
  void LeaveInRing(int left) {
    while (ring().bytesLeft - left > 4000) Fill(3999);
    // A result takes its length plus one byte for the NUL, hence the extra 1: with 350 bytes left
    // and 100 wanted, Fill(249) uses exactly 250. The loop above stops at a difference of 4000 or
    // less, which one last Fill can cover.
    if (ring().bytesLeft > left) Fill(ring().bytesLeft - left - 1);
    ASSERT_EQ(ring().bytesLeft, left);
  }
  void Fill(int length) {
    char* p = GetCycleBuffer(length);
    std::memset(p, 'f', length);
    // The second argument is the number that appears as SUB(n) when a result is cut. 99 is none of
    // the numbers the tests look for, so filler cannot be mistaken for the result under test.
    CommitCycleBuffer(length, 99);
  }
  bool Logged(const std::string& what) { return ui->all().find(what) != std::string::npos; }
};

// ---- The ring --------------------------------------------------------------

TEST_F(QstrTest, RingResultsFollowEachOtherAndStayValid) {
  const char* a = QuickStr("abc", -1, 0);
  const char* b = QuickStr("defgh", -1, 0);
  EXPECT_EQ(a, ring().base);
  // "abc" and its NUL take four bytes, so the next text begins at offset 4. With the six bytes of
  // "defgh" that makes the 10 subtracted below.
  EXPECT_EQ(b, a + 4);
  EXPECT_STREQ(a, "abc");
  EXPECT_STREQ(b, "defgh");
  EXPECT_EQ(ring().bytesLeft, kQStrRingSize - 10);
  EXPECT_EQ(ring().sinceWrap, 2);
  EXPECT_EQ(QStrLastLength(), 5);
  EXPECT_TRUE(IsWorkBufferPtr(b));
  char local[4];
  EXPECT_FALSE(IsWorkBufferPtr(local));
  // The end is one past the last byte and so already outside the ring.
  EXPECT_FALSE(IsWorkBufferPtr(end()));
}

TEST_F(QstrTest, RingWrapsWhenRequestReachesTheRoomLeft) {
  LeaveInRing(100);
  // 99 characters and a NUL fill the 100 bytes exactly; 100 characters would need 101. Reserving
  // does not move the write position, so both calls are judged against the same room.
  EXPECT_EQ(GetCycleBuffer(99), end() - 100);  // still fits
  EXPECT_EQ(GetCycleBuffer(100), ring().base);  // does not
  EXPECT_EQ(ring().bytesLeft, kQStrRingSize);
  EXPECT_EQ(ring().sinceWrap, 0);
  EXPECT_FALSE(Logged("ERRCODE(34)"));  // many results came before the wrap
}

TEST_F(QstrTest, RingLogsWrapAfterFewResultsAndOversizedRequests) {
  Fill(8000);
  GetCycleBuffer(500);  // wraps after a single result
  EXPECT_TRUE(Logged("ERRCODE(34)"));
  EXPECT_FALSE(Logged("ERRCODE(35)"));
  GetCycleBuffer(kQStrRingSize);
  EXPECT_TRUE(Logged("ERRCODE(35)"));
}

TEST_F(QstrTest, RingCutsResultLongerThanTheRoom) {
  LeaveInRing(100);
  char* p = GetCycleBuffer(10);
  std::memset(p, 'x', 100);  // everything up to the end of the ring
  // The claimed length of 150 exceeds the 100 bytes left, so the text is cut to 99 characters with
  // the NUL in the ring's last byte. That leaves no room at all, and the next request has to wrap.
  const char* r = CommitCycleBuffer(150, 77);
  EXPECT_EQ(std::strlen(r), 99u);
  EXPECT_EQ(ring().bytesLeft, 0);
  EXPECT_EQ(ring().writePos, end());
  EXPECT_TRUE(Logged("ERRCODE(36)"));
  EXPECT_TRUE(Logged("SUB(77)"));
  // The next result starts a fresh ring.
  EXPECT_EQ(QuickStr("a", -1, 0), ring().base);
}

TEST_F(QstrTest, RingLengthUpToNulNeverReadsPastTheRing) {
  LeaveInRing(100);
  char* p = GetCycleBuffer(10);
  std::memset(p, 'x', 100);  // no NUL before the end
  // A length of -1 means measure up to the NUL. As none was written, the search has to stop at the
  // end of the ring, and the last byte is given up for the terminator.
  const char* r = CommitCycleBuffer(-1, 12);
  EXPECT_EQ(std::strlen(r), 99u);
  EXPECT_TRUE(Logged("SUB(12)"));
}

// ---- QuickStr ----------------------------------------------------------------

TEST_F(QstrTest, QuickStrFlagsAndLengths) {
  // The flag bits combine: 1 drops trailing spaces, 2 leading spaces, 0x04 makes upper case, 0x08
  // lower case, and 0x10 drops CR and LF at the end. With 0x11 a mixed tail of spaces, CR and LF
  // goes as a whole. The length limits the source before trimming: four bytes of "  abcdef" are "
  // ab", which leaves "ab".
  struct Case {
    const char* text;
    int length;
    unsigned flags;
    const char* expected;  // UTF-8
  } cases[] = {
      {"  abc  ", -1, 3, "abc"},
      {"  abc  ", -1, 0, "  abc  "},
      {"  abc  ", -1, 1, "  abc"},
      {"  abc  ", -1, 2, "abc  "},
      {"a b  ", -1, 1, "a b"},          // inner spaces stay
      {"ab \r\n", -1, 0x10, "ab "},     // only CR/LF dropped
      {"ab \r\n", -1, 0x11, "ab"},
      {"a\r\nb", -1, 0x10, "a\r\nb"},   // not at the end: kept
      {"ab \r \n", -1, 0x11, "ab"},
      {"abcdef", 3, 0, "abc"},
      {"  abcdef", 4, 2, "ab"},         // skipped spaces count against the length
      {"ab\0cd", 5, 0, "ab"},           // stops at a NUL
      {"abc", 0, 0, ""},
      {nullptr, -1, 0, ""},
      {"Zażółć gęślą"_cp, -1, 0x04, "ZAŻÓŁĆ GĘŚLĄ"},
      {"ZAŻÓŁĆ Gęślą"_cp, -1, 0x08, "zażółć gęślą"},
      {"Ab", -1, 0x0C, "AB"},           // upper wins over lower
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(QuickStr(c.text, c.length, c.flags)), c.expected)
        << (c.text ? Utf8(c.text) : "null") << " " << c.flags;
}

TEST_F(QstrTest, QuickStrMovesToTheBaseWhenTheTextReachesTheRingEnd) {
  LeaveInRing(100);
  std::string text(200, 'q');
  // Unlike a formatted text, the source can be measured while it is copied, so 200 characters move
  // to the base instead of being cut at the 100 bytes left, and nothing is logged.
  const char* r = QuickStr(text.c_str(), -1, 0);
  EXPECT_EQ(r, ring().base);
  EXPECT_EQ(r, text);
  EXPECT_FALSE(Logged("ERRCODE("));
}

TEST_F(QstrTest, QuickStrCopiesARingResultOverlappingTheBase) {
  std::string text;
  // The repeating alphabet makes a byte copied from the wrong offset visible; a text of one letter
  // would hide it.
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  QuickStr("xx", -1, 0);
  const char* first = QuickStr(text.c_str(), -1, 0);  // just after the base
  LeaveInRing(100);
  // The source starts at offset 3, after "xx" and its NUL, and the copy goes to offset 0, so the
  // two overlap for nearly all of the 300 characters. Copying from the back would overwrite source
  // bytes not yet read. The result is compared with the local string because the source itself is
  // destroyed.
  const char* again = QuickStr(first, -1, 0);  // wraps onto its own source
  EXPECT_EQ(again, ring().base);
  EXPECT_EQ(again, text);
}

TEST_F(QstrTest, QuickStrLongerThanTheRingIsCutInsideIt) {
  std::string text(10000, 'z');
  const char* r = QuickStr(text.c_str(), -1, 0);
  EXPECT_EQ(std::strlen(r), static_cast<std::size_t>(kQStrRingSize - 1));
  EXPECT_LE(ring().writePos, end());
  EXPECT_TRUE(Logged("SUB(5)"));
}

// ---- Formatted results ---------------------------------------------------------

TEST_F(QstrTest, PrintfFormatsTextsAndMessageIds) {
  EXPECT_STREQ(PrintfQStr("%s-%05d", "ab", 42), "ab-00042");
  EXPECT_EQ(Utf8(PrintfQStr(MSGID(50043), 5L)), "Początkowa ilość pamięci:          5");
  // An id that no table holds comes back as it is.
  EXPECT_STREQ(PrintfQStr(MSGID(65000), 1, 2), "?65000");
}

TEST_F(QstrTest, PrintfKeepsLongTextsAndCutsOnlyAtTheRingEnd) {
  // The reservation only decides whether to wrap. The text may then use all the room left, so 1002
  // characters come through whole.
  std::string longer(1000, 'p');  // more than the 250 reserved
  EXPECT_EQ(PrintfQStr("<%s>", longer.c_str()), "<" + longer + ">");

  std::string huge(9000, 'h');
  int room = ring().bytesLeft;  // more than the 250 asked for: no wrap
  const char* r = PrintfQStr("%s", huge.c_str());
  // One byte of the room goes to the NUL, which lands just before the end of the ring.
  EXPECT_EQ(std::strlen(r), static_cast<std::size_t>(room - 1));
  EXPECT_EQ(r + room, end());
  EXPECT_LE(ring().writePos, end());
  EXPECT_TRUE(Logged("SUB(4)"));
}

TEST_F(QstrTest, LongAndDoubleResults) {
  // The low bits of the flags give the width, 0 meaning as wide as needed, and 0x10 pads with
  // zeros. The sign counts towards the width: -42 in 5 gives "-0042". A number too wide becomes
  // asterisks rather than losing digits.
  struct LongCase {
    long value;
    unsigned flags;
    const char* expected;
  } longs[] = {
      {42, 0, "42"},       {42, 5, "   42"},        {42, 5 | 0x10, "00042"}, {-5, 4, "  -5"},
      {123456, 4, "****"}, {-42, 5 | 0x10, "-0042"}, {0, 0, "0"},            {-1234567, 0, "-1234567"},
  };
  for (const auto& c : longs) EXPECT_STREQ(LongQStr(c.value, c.flags), c.expected) << c.value << " " << c.flags;

  // The low bits give the decimals, 0x10 a decimal comma, and 0x20 drops trailing zeros. Adding
  // 0x40 stops the dropping at two decimals, so 1234.500 becomes "1234.50". A value that rounds to
  // zero loses its minus sign, and 0.125, an exact half in binary, goes up to 0.13.
  struct DoubleCase {
    double value;
    int width;
    unsigned flags;
    const char* expected;
  } doubles[] = {
      {1234.5, 0, 2 | 0x10, "1234,50"},
      {1234.5, 0, 2 | 0x10 | 0x20, "1234,5"},
      {1234.0, 0, 2 | 0x20, "1234"},
      {1234.0, 0, 2 | 0x20 | 0x40, "1234.00"},
      {1234.5, 0, 3 | 0x20 | 0x40, "1234.50"},
      {1234.5, 10, 2, "   1234.50"},
      {-0.0, 6, 2, "  0.00"},
      {-1e-17, 0, 2, "0.00"},
      {0.125, 0, 2, "0.13"},
      {120.0, 0, 0 | 0x20, "120"},  // no decimals: integer zeros stay
      {1e20, 8, 2, "********"},
  };
  for (const auto& c : doubles)
    EXPECT_STREQ(DoubleQStr(c.value, c.width, c.flags), c.expected) << c.value << " " << c.flags;
}

TEST_F(QstrTest, JoinedAndSerialResults) {
  // Each piece loses its trailing blanks, pieces then empty are skipped without a separator, and
  // the rest are joined by one space. Leading blanks stay: "  a" and "  x " give three spaces
  // between the letters. The null pointer ends the list.
  EXPECT_STREQ(TrimStringsToQStr_("ab  ", "   ", "", "cd", nullptr), "ab cd");
  EXPECT_STREQ(TrimStringsToQStr_("  a", "  x ", nullptr), "  a   x");
  EXPECT_STREQ(TrimStringsToQStr_("", "b", nullptr), "b");
  EXPECT_STREQ(TrimStringsToQStr_(nullptr), "");
  // An id is looked up into the ring itself; the joined text survives it.
  EXPECT_STREQ(TrimStringsToQStr_("ab", MSGID(65000), "cd", nullptr), "ab ?65000 cd");

  // Arguments come in pairs of text and count, ended by a null pointer. QStrChar repeats its
  // character, a text is cut to the count, and -1 takes it whole. In the next call a count beyond
  // the text adds no padding, and a repeat of 0 or less adds nothing.
  EXPECT_STREQ(SerialQStr_(QStrChar('-'), 3, "abcdef", 2, "xyz", -1, nullptr), "---abxyz");
  EXPECT_STREQ(SerialQStr_(QStrChar('*'), 0, "q", 5, QStrChar('.'), -2, nullptr), "q");
}

TEST_F(QstrTest, JoinedResultsMoveWholeToTheBaseNearTheRingEnd) {
  LeaveInRing(30);
  // The first 20 characters fit in the 30 bytes left, but the joined text needs 41 and a NUL. The
  // part already written must therefore move to the base with the rest, or the result would be
  // split.
  const char* r = TrimStringsToQStr_("twenty characters  .", "another twenty chars", nullptr);
  EXPECT_EQ(r, ring().base);
  EXPECT_STREQ(r, "twenty characters  . another twenty chars");

  std::string piece(6000, 's');
  // Two pieces of 6000 exceed even an empty ring, so moving to the base is not enough and the text
  // is cut.
  const char* s = SerialQStr_(piece.c_str(), -1, piece.c_str(), -1, nullptr);
  EXPECT_EQ(std::strlen(s), static_cast<std::size_t>(kQStrRingSize - 1));
  EXPECT_TRUE(Logged("SUB(9)"));
}

TEST_F(QstrTest, DateResults) {
  EXPECT_STREQ(DateQStr("20240315"), "15-03/24");
  EXPECT_STREQ(FullDateQStr("20240315"), "15-03-2024");
  EXPECT_STREQ(DateQStr("        "), "  -  /  ");
}

// ---- Amounts into memory -------------------------------------------------------

TEST_F(QstrTest, MemPrintDoubleFmtGroupsBlanksAndSkipsZeros) {
  // Group separators widen the result: width 12 gives 14 characters for 1 234 567.89. 0x20 leaves
  // them out, and 0x40 uses them only if they fit in the width. 0x80 turns trailing decimal zeros
  // into blanks, so columns stay aligned. Zero is judged after rounding to the decimals: 0x10 then
  // writes nothing, while 0x200 does so only when printZeroAmounts is 'N'.
  struct Case {
    double value;
    int width;
    unsigned flags;
    char printZero;
    const char* expected;
  } cases[] = {
      {1234567.891, 12, 2, 'N', "  1 234 567.89"},
      {-1234567.891, 12, 2, 'N', " -1 234 567.89"},
      {1234567.891, 12, 2 | 0x20, 'N', "  1234567.89"},
      {1234567.891, 12, 2 | 0x40, 'N', "1 234 567.89"},  // groups fit in the leading spaces
      {1234567.891, 11, 2 | 0x40, 'N', " 1234567.89"},   // they do not
      {999.0, 6, 0, 'N', "   999"},
      {1000.0, 6, 0, 'N', "  1 000"},
      {0.25, 6, 2, 'N', "  0.25"},
      {1500.0, 10, 2 | 0x80, 'N', "   1 500   "},
      {1500.5, 10, 2 | 0x80, 'N', "   1 500.5 "},
      {1500.0, 10, 2 | 0x80 | 0x100, 'N', "   1 500.00"},
      {0.001, 10, 2 | 0x10, 'T', ""},
      {0.001, 10, 2 | 0x200, 'N', ""},
      {0.001, 10, 2 | 0x200, 'T', "      0.00"},
      {0.000000001, 16, 9 | 0x10, 'N', "     0.000000001"},  // 9 decimals: not taken as zero
      {0.0000000004, 16, 9 | 0x10, 'N', ""},
      {1e20, 8, 2, 'N', "********"},
  };
  for (const auto& c : cases) {
    env->printZeroAmounts = static_cast<uint8_t>(c.printZero);
    char memory[64];
    std::memset(memory, '#', sizeof memory);
    int n = MemPrintDoubleFmt(memory, c.value, c.width, c.flags);
    EXPECT_EQ(std::string(memory, n), c.expected) << c.value << " " << c.flags;
    EXPECT_EQ(memory[n], '#');  // no NUL, nothing beyond
  }

  char field[10];
  std::memset(field, '#', sizeof field);
  ToMemCopyDoubleFmt(field, -12.5, 8, 2);
  EXPECT_EQ(std::string(field, 10), "  -12.50##");
}

// ---- Rounding ------------------------------------------------------------------

TEST_F(QstrTest, RoundHalfAwayWithTolerance) {
  // A value just short of a half still rounds away from zero. Scaled by its decimals, 2.3449996 is
  // 234.49996, short by 0.00004, and goes up; 0.49994 is short by 0.00006 and does not. This also
  // rescues 1.005, whose binary form lies slightly below the half.
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {2.344999, 2, 2.34},   {2.3449996, 2, 2.35}, {-2.3449996, 2, -2.35}, {0.5, 0, 1.0},
      {-0.5, 0, -1.0},       {0.49994, 0, 0.0},    {1.005, 2, 1.01},       {-2.0, 0, -2.0},
      {123.4567894, 6, 123.456789},                {123.4567896, 6, 123.45679},
  };
  for (const auto& c : cases) EXPECT_EQ(ROUND(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST_F(QstrTest, RoundBeyondSixDecimalsStaysSound) {
  // More than six decimals used to index past the scale table.
  EXPECT_DOUBLE_EQ(ROUND(1.234567894, 8), 1.23456789);
  // These comparisons allow a few units in the last place, as scaling by such large powers of ten
  // is not exact.
  EXPECT_DOUBLE_EQ(ROUND(1.234567896, 8), 1.2345679);
  EXPECT_DOUBLE_EQ(ROUND(0.1234567896, 9), 0.12345679);
  EXPECT_DOUBLE_EQ(ROUND(0.000000000000006, 15), 0.000000000000006);
  EXPECT_DOUBLE_EQ(ROUND(1.5, 40), 1.5);  // taken as 15
  EXPECT_EQ(ROUND(2.5, -3), 3.0);         // taken as 0
  EXPECT_EQ(ROUND(1e300, 6), 1e300);      // scaled value overflows: unchanged
}

TEST_F(QstrTest, RoundVatAndMetrics) {
  // This one cuts towards zero instead of rounding, with the same small tolerance: 7.99996 counts
  // as 8, while 7.9999 gives 7 and -7.5 gives -7.
  EXPECT_EQ(ROUND_VAT(7.99996), 8.0);
  EXPECT_EQ(ROUND_VAT(7.9999), 7.0);
  EXPECT_EQ(ROUND_VAT(-7.99996), -8.0);
  EXPECT_EQ(ROUND_VAT(-7.5), -7.0);

  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(2.49), 2);
  // Converting a double outside the range of int is undefined in C++, so large values stop at the
  // limits and NaN gives 0.
  EXPECT_EQ(RoundHalfAway(1e20), INT_MAX);
  EXPECT_EQ(RoundHalfAway(-1e20), INT_MIN);
  EXPECT_EQ(RoundHalfAway(NAN), 0);
}

// ---- Value helpers -------------------------------------------------------------

TEST_F(QstrTest, CaseSelectsByLow16Bits) {
  EXPECT_STREQ(CaseStr_(5, 1, "a", kCaseDefault, "z", 0), "z");
  // 0x10005 has 5 in its low 16 bits, so the higher bits do not prevent the match. The pairs of
  // key and value end with a key of 0; without a match or a default the text is empty.
  EXPECT_STREQ(CaseStr_(0x10005, 5, "five", kCaseDefault, "z", 0), "five");
  EXPECT_STREQ(CaseStr_(1, kCaseDefault, "z", 1, "a", 0), "a");  // a later match beats the default
  EXPECT_STREQ(CaseStr_(7, 1, "a", 2, "b", 0), "");
  EXPECT_STREQ(CaseStr_(2, 2, MSGID(65000), 0), "?65000");

  int a = 0, z = 0;
  void* pa = &a;
  void* pz = &z;
  EXPECT_EQ(CasePtr_(3, 3, pa, kCaseDefault, pz, 0), pa);
  EXPECT_EQ(CasePtr_(4, 3, pa, kCaseDefault, pz, 0), pz);
  EXPECT_EQ(CasePtr_(4, 3, pa, 0), nullptr);
}

TEST_F(QstrTest, EqualTextAppliesQuickStrFlags) {
  const char* lower = " zażółć  "_cp;
  const char* upper = "ZAŻÓŁĆ"_cp;
  // Both texts go through the flags before the comparison. 0x07 trims both ends and makes upper
  // case; 0x03 only trims, so the case still tells them apart.
  EXPECT_EQ(EqualText(lower, upper, 0x07), 1);
  EXPECT_EQ(EqualText(lower, upper, 0x03), 0);
  EXPECT_EQ(EqualText(upper, " zażółć"_cp, 0x0A), 1);
  EXPECT_EQ(EqualText("ab", "ab ", 0), 0);
  EXPECT_EQ(EqualText("ab", "ab ", 1), 1);
  EXPECT_EQ(EqualText("ab\r\n", "ab", 0x10), 1);
  EXPECT_EQ(EqualText("ab", "abc", 0), 0);
}

TEST_F(QstrTest, PopupItemTexts) {
  const char* items[] = {"0.Zero", "1.Jeden", "2.Dwa", nullptr};
  // The position in the list selects the item, and the two characters before the caption are
  // skipped. A negative number or one past the last item falls back to the first.
  EXPECT_STREQ(KodAsPopupMenuString(1, items), "Jeden");
  EXPECT_STREQ(KodAsPopupMenuString(3, items), "Zero");
  EXPECT_STREQ(KodAsPopupMenuString(-1, items), "Zero");
  const char* empty[] = {nullptr};
  EXPECT_STREQ(KodAsPopupMenuString(0, empty), "");

  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The caption is written without its prefix and the rest of the six bytes is filled with NULs.
  InitBufferByKodPopupMenu(buffer, 6, 2, items);
  EXPECT_EQ(std::string(buffer, 8), std::string("Dwa\0\0\0##", 8));
  InitBufferByKodPopupMenu(buffer, 4, 1, items);  // cut at the size
  // A caption that fills the size gets no terminator; the two NULs here are left from the previous
  // call.
  EXPECT_EQ(std::string(buffer, 8), std::string("Jede\0\0##", 8));
}

// ---- Buffer helpers ------------------------------------------------------------

TEST_F(QstrTest, BufferHelpers) {
  int n = 6;
  const char* t = "   abc";
  EXPECT_EQ(LTrimPtr(t, &n), t + 3);
  EXPECT_EQ(n, 3);
  n = 2;
  EXPECT_EQ(LTrimPtr(t, &n), t + 2);  // stays within the length
  EXPECT_EQ(n, 0);
  EXPECT_EQ(LTrimPtr(t, nullptr), t + 3);

  EXPECT_EQ(RTrimLength("ab  ", 4), 2);
  EXPECT_EQ(RTrimLength("ab \0zz", 6), 2);  // stops at the NUL
  EXPECT_EQ(RTrimLength("    ", 4), 0);

  char b[12];
  std::memset(b, '#', sizeof b);
  // Returns the number of characters copied and writes no NUL, as the untouched '#' shows.
  EXPECT_EQ(CharCopy(b, "xyz", -1), 3);
  EXPECT_EQ(std::string(b, 4), "xyz#");

  std::memset(b, '#', sizeof b);
  // The size includes the NUL, so 4 leaves room for three characters. A size of 0 writes nothing,
  // not even the terminator.
  StrCopy(b, 4, "abcdef");
  EXPECT_EQ(std::string(b, 5), std::string("abc\0#", 5));
  StrCopy(b, 0, "zz");
  EXPECT_EQ(b[0], 'a');
  StrCopy(b, 8, MSGID(65000));
  EXPECT_STREQ(b, "?65000");

  std::memset(b, '#', sizeof b);
  // A fixed field is padded with blanks to its size and gets no NUL; a null source gives a blank
  // field. BufCopyEx also limits the characters taken from the source, with -1 for no limit.
  BufCopy(b, 5, "ab");
  EXPECT_EQ(std::string(b, 6), "ab   #");
  BufCopy(b, 5, nullptr);
  EXPECT_EQ(std::string(b, 6), "     #");
  BufCopy(b, 5, "abcdefgh");
  EXPECT_EQ(std::string(b, 6), "abcde#");
  BufCopyEx(b, 5, "abcdefgh", 2);
  EXPECT_EQ(std::string(b, 6), "ab   #");
  BufCopyEx(b, 5, "abcdefgh", -1);
  EXPECT_EQ(std::string(b, 6), "abcde#");

  std::memset(b, '#', sizeof b);
  FormBuf(b, 4);
  EXPECT_EQ(std::string(b, 5), std::string("   \0#", 5));

  char r[] = "ab c  ";
  // The trailing blanks move to the front, so the text keeps its length and its inner space.
  BufAlignRight(r, 6);
  EXPECT_STREQ(r, "  ab c");
  LimitStr(r, 3);
  EXPECT_STREQ(r, "  a");

  EXPECT_EQ(BufferIsEmpty("   ", 3), 1);
  EXPECT_EQ(BufferIsEmpty("  x", 3), 0);
  EXPECT_EQ(BufferIsEmpty("x", 0), 1);

  char m[6] = "#####";
  ToMemCopyMaxString(m, "ab");
  EXPECT_STREQ(m, "ab###");
}

}  // namespace
