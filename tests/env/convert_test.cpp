/*
 * Checks the conversions between numbers, dates and fixed-width text. Most tests run a table of
 * inputs and expected texts through one function. The converters fill an exact width and as a rule
 * add no terminator, so the helpers Ltoa, Dtoa and Assign fill a buffer with '#', convert into it
 * and check that the byte after the field is untouched. Dates travel as eight characters,
 * CCYYMMDD, or as a day number, where 0 stands for a blank date and -1 for an invalid one.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

using ConvertTest = EnvTest;

// The sign of length picks the padding, blanks for a positive and zeros for a negative one, so the
// width is its absolute value. With length 0 nothing may be written, and the guard is then the
// first byte.
std::string Ltoa(long value, int length) {
  char b[32];
  std::memset(b, '#', sizeof b);
  c4ltoa(value, b, length);
  EXPECT_EQ(b[std::abs(length)], '#') << "written past the width";
  return std::string(b, std::abs(length));
}

std::string Dtoa(double value, int length, int decimals) {
  char b[140];
  std::memset(b, '#', sizeof b);
  c4dtoa(value, b, length, decimals, 0);
  EXPECT_EQ(b[length], '#') << "written past the width";
  return std::string(b, length);
}

std::string Assign(long day) {
  char b[10];
  std::memset(b, '#', sizeof b);
  date4assign(b, day);
  EXPECT_EQ(b[8], '#') << "written past the date";
  return std::string(b, 8);
}

// ---- Numbers ------------------------------------------------------------------

TEST_F(ConvertTest, TextToInteger) {
  EXPECT_EQ(c4atoi("  -12x", 6), -12);
  EXPECT_EQ(c4atoi("123", 2), 12);
  EXPECT_EQ(c4atoi("+7", 2), 7);
  EXPECT_EQ(c4atoi("  ", 2), 0);
  EXPECT_EQ(c4atoi("12", 0), 0);
  EXPECT_EQ(c4atol("2024\0" "99", 8), 2024);  // stops at a NUL
  EXPECT_EQ(c4atol("  123456789", 11), 123456789L);
  // Only the first 127 characters count.
  std::string padded = std::string(126, ' ') + "12";
  // The 126 blanks and the "1" make 127 characters; the "2" is the 128th and is not read, so the
  // result is 1 and not 12.
  EXPECT_EQ(c4atoi(padded.c_str(), 200), 1);
}

TEST_F(ConvertTest, IntegerToText) {
  // A number that does not fit gives a field full of stars. With zero padding a negative number
  // gives stars too, even where "-005" would fit. LONG_MIN fills its 20 places exactly, and its
  // magnitude has no positive long.
  struct Case {
    long value;
    int length;
    const char* expected;
  } cases[] = {
      {-5, 4, "  -5"},   {5, -4, "0005"},   {12345, 4, "****"}, {-5, -4, "****"},
      {0, 3, "  0"},     {-123, 4, "-123"}, {-1234, 4, "****"}, {7, 1, "7"},
      {LONG_MIN, 20, "-9223372036854775808"}, {42, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Ltoa(c.value, c.length), c.expected) << c.value << " " << c.length;
}

TEST_F(ConvertTest, DoubleToText) {
  struct Case {
    double value;
    // The length covers sign, point and decimals. For -0.5 with two decimals ".50" takes three
    // places: at length 4 the sign gets the last one and the leading zero goes, at length 3 the
    // field turns to stars.
    int length, decimals;
    const char* expected;
  } cases[] = {
      {-0.5, 5, 2, "-0.50"},
      {-0.5, 6, 2, " -0.50"},
      {-0.5, 4, 2, "-.50"},  // the sign takes the only integer place
      {-0.5, 3, 2, "***"},   // no place for the sign
      {0.5, 3, 2, ".50"},
      {0.25, 6, 2, "  0.25"},
      {0.05, 5, 2, " 0.05"},
      {123456, 5, 0, "*****"},
      {12345, 5, 0, "12345"},
      {-1234.5, 8, 2, "-1234.50"},
      {-1234.5, 7, 2, "*******"},
      {9.999, 4, 2, "****"},  // rounds up to 10.00
      {9.999, 5, 2, "10.00"},
      {0, 4, 0, "   0"},
      {0.001, 6, 2, "  0.00"},
      {-0.001, 6, 2, "  0.00"},  // shows as zero: no sign
      {-0.0, 5, 2, " 0.00"},
      {2.5, 3, 0, "  3"},  // exact halves go away from zero
      {-2.5, 3, 0, " -3"},
      {0.125, 5, 2, " 0.13"},
      {-0.125, 6, 2, " -0.13"},
      {1.005, 6, 2, "  1.00"},  // 1.00499999... is no half
      {12, 20, 18, "  12.000000000000000"},  // at most 15 decimals
      {1e300, 20, 2, "********************"},
      {NAN, 6, 2, "******"},
      {INFINITY, 6, 2, "******"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Dtoa(c.value, c.length, c.decimals), c.expected) << c.value << " " << c.length << "," << c.decimals;

  char b[8];
  std::memset(b, '#', sizeof b);
  // A last argument of 1 asks for a terminator after the field. EXPECT_STREQ depends on it, as the
  // rest of the buffer is '#'.
  c4dtoa(1.5, b, 4, 1, 1);
  EXPECT_STREQ(b, " 1.5");
}

TEST_F(ConvertTest, DoubleToTextRejectsBadWidthAsFatal) {
  char b[200];
  // The default windows write the error to standard error.
  auto fatal = [&](int length, int decimals) {
    // EXPECT_EXIT runs this in a child process, so neither the reset hooks nor the exit touch the
    // other tests.
    EnvResetUiHooks();
    c4dtoa(1, b, length, decimals, 0);
  };
  EXPECT_EXIT(fatal(5, 5), ::testing::ExitedWithCode(1), "-910");
  EXPECT_EXIT(fatal(129, 2), ::testing::ExitedWithCode(1), "-910");
  EXPECT_EXIT(fatal(5, -1), ::testing::ExitedWithCode(1), "-910");
}

TEST_F(ConvertTest, TrimAndBitWidth) {
  char t[] = "ab  xyz";
  c4trim_n(t, 5);  // cut to 4 characters, then the trailing spaces
  EXPECT_EQ(std::string(t, 5), std::string("ab\0\0\0", 5));
  char u[] = "abc";
  c4trim_n(u, 10);
  EXPECT_STREQ(u, "abc");

  struct Case {
    long n;
    int width;
  } cases[] = {{-4, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {1023, 9}, {1024, 10}};
  for (const auto& c : cases) EXPECT_EQ(BitWidth(c.n), c.width) << c.n;
}

// ---- Dates ----------------------------------------------------------------------

TEST_F(ConvertTest, DayNumbersOfDates) {
  struct Case {
    const char* date;
    long day;
  } cases[] = {
      {"00010101", 1721426}, {"20240229", 2460370}, {"20230229", -1}, {"        ", 0},
      {"20000229", 2451604}, {"19000229", -1},      {"20241301", -1}, {"20240100", -1},
      {"20240431", -1},      {"-0010101", -1},      {"99991231", 5373484},
  };
  for (const auto& c : cases) EXPECT_EQ(date4long(c.date), c.day) << c.date;

  EXPECT_EQ(date4year("20240315"), 2024);
  EXPECT_EQ(date4month("20240315"), 3);
  EXPECT_EQ(date4day("20240315"), 15);
  EXPECT_EQ(date4year("        "), 0);

  double d = 7;
  EXPECT_EQ(c4dt_julian("20240229", &d), 0);
  EXPECT_EQ(d, 2460370.0);
  EXPECT_EQ(c4dt_julian("        ", &d), -2);
  EXPECT_EQ(d, 1e100);
  // The blank date above stored 1e100, so d is set again to show that an invalid date leaves it
  // alone.
  d = 7;
  EXPECT_EQ(c4dt_julian("20230229", &d), -1);
  EXPECT_EQ(d, 7);

  EXPECT_EQ(DateTextAsDouble("20240229"), 2460370.0);
  EXPECT_EQ(DateTextAsDouble("        "), 1e100);
  EXPECT_EQ(DateTextAsDouble("20231301"), -1.0);
}

TEST_F(ConvertTest, DatesOfDayNumbers) {
  EXPECT_EQ(Assign(2460370), "20240229");
  EXPECT_EQ(Assign(1721426), "00010101");
  EXPECT_EQ(Assign(5373484), "99991231");
  EXPECT_EQ(Assign(5373485), "****0101");  // year 10000 does not fit
  EXPECT_EQ(Assign(0), "        ");
  EXPECT_EQ(Assign(-5), "        ");
  EXPECT_EQ(Assign(LONG_MAX), "********");
}

TEST_F(ConvertTest, DayNumbersRoundTripDayByDay) {
  // Every day from 1582 to 2400: the text goes back to the same number and
  // the next number is the next calendar day.
  long first = date4long("15820101"), last = date4long("24001231");
  char prev[8];
  date4assign(prev, first - 1);
  for (long day = first; day <= last; ++day) {
    char text[8];
    date4assign(text, day);
    // The first six characters are year and month. If they are unchanged, the day must be one more
    // than before, otherwise it must be 1, as from 20240229 to 20240301. Starting prev at the day
    // before first makes the rule hold from the first pass.
    bool sameMonth = std::memcmp(text, prev, 6) == 0;
    if (date4long(text) != day || date4day(text) != (sameMonth ? date4day(prev) + 1 : 1))
      FAIL() << day << ": " << std::string(text, 8);
    std::memcpy(prev, text, 8);
  }
}

TEST_F(ConvertTest, DayNumbersBeforeYearOneAreBlankNotFatal) {
  // The empty date moved by a few days used to end the program through the
  // engine's fatal path.
  for (long day = 1; day <= 1721425; ++day) {
    char text[8];
    date4assign(text, day);
    if (std::memcmp(text, "        ", 8) != 0) FAIL() << day << ": " << std::string(text, 8);
  }
}

TEST_F(ConvertTest, Weekdays) {
  struct Case {
    const char* date;
    // Sunday is 1 and Saturday 7; 0 marks an invalid date. A blank date counts as day 0, which is
    // a Monday: 20240101 is day 2460311, a multiple of 7.
    int dow;
    const char* name;  // UTF-8
  } cases[] = {
      {"20240101", 2, "Poniedziałek"}, {"20240107", 1, "Niedziela"}, {"20240106", 7, "Sobota"},
      {"20240103", 4, "Środa"},        {"20240105", 6, "Piątek"},    {"        ", 2, "Poniedziałek"},
      {"20230229", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date4dow(c.date), c.dow) << c.date;
    EXPECT_EQ(Utf8(date4cdow(c.date)), c.name) << c.date;
  }
}

TEST_F(ConvertTest, DatesIntoPictures) {
  struct Case {
    const char* date;
    // Two Ms give the month number, three or more its name, cut or padded with blanks to the
    // number of Ms. "MMMM" thus gives "Marz", and eleven Ms give "Wrzesień" and three blanks.
    const char* picture;
    const char* expected;  // UTF-8
  } cases[] = {
      {"20240315", "DD-MM/YY", "15-03/24"},
      {"20240315", "DD-MM-CCYY", "15-03-2024"},
      {"20240315", "CCYY-MM-DD", "2024-03-15"},
      {"20240315", "DD MMMM CCYY", "15 Marz 2024"},
      {"20240915", "DD MMMMMMMMMMM CCYY", "15 Wrzesień    2024"},
      {"20241015", "MMM", "Paź"},
      {"20241315", "MMM", "Gru"},  // beyond December: December
      {"20240015", "MMM", "   "},
      {"20240315", "MMM/DD/YY", "Mar/15/24"},
      {"        ", "DD-MM/YY", "  -  /  "},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(DateFmtQStr(c.date, c.picture)), c.expected) << c.picture;

  std::string longPicture = "DD" + std::string(40, '.') + "CCYY";
  EXPECT_EQ(std::string(DateFmtQStr("20240315", longPicture.c_str())), "15" + std::string(40, '.') + "2024");
}

TEST_F(ConvertTest, DatesFromPictures) {
  struct Case {
    const char* typed;
    // A missing day, month or year becomes 01, but wholly blank input stays a blank date.
    // Two-digit years 24 and 30 fall in the 2000s, 95 in the 1900s.
    const char* picture;
    const char* expected;
  } cases[] = {
      {"150324", "DDMMYY", "20240315"},
      {"150395", "DDMMYY", "19950315"},
      {"150330", "DDMMYY", "20300315"},
      {"      ", "DDMMYY", "        "},
      {"15-03-2024", "DD-MM-CCYY", "20240315"},
      {"2024", "CCYY", "20240101"},
      {"1503", "DDMMYY", "20010315"},  // year missing: 01
      {"15 mar 2024", "DD MMM CCYY", "20240315"},
      {"15 LIS 2024", "DD MMM CCYY", "20241115"},
      {"15 PAŹ 2024"_cp, "DD MMM CCYY", "20241015"},
      {"15 xyz 2024", "DD MMM CCYY", "20240015"},  // unknown name: month 00
      {"150324", "ddmmyy", "        "},            // lower-case letters are no fields
  };
  for (const auto& c : cases) {
    char out[10];
    std::memset(out, '#', sizeof out);
    DateFromPicture(c.typed, c.picture, out);
    EXPECT_EQ(std::string(out, 9), std::string(c.expected) + "#") << Utf8(c.typed) << " " << c.picture;
  }

  // CTOD() takes the picture in upper case.
  char out[8];
  // The same input gave a blank date through DateFromPicture above; here the lower-case picture
  // works.
  CtodFromPicture("150324", "ddmmyy", out);
  EXPECT_EQ(std::string(out, 8), "20240315");
  CtodFromPicture("15 paź 24"_cp, "dd mmm yy", out);
  EXPECT_EQ(std::string(out, 8), "20241015");
}

TEST_F(ConvertTest, ClockTexts) {
  // Both buffers start zeroed with one byte to spare, so eight written characters form a
  // terminated string.
  char date[9] = {}, time[9] = {};
  TodayAsDateText(date);
  EXPECT_GT(date4long(date), date4long("20240101")) << date;
  NowAsTimeText(time);
  ASSERT_EQ(std::strlen(time), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  EXPECT_LT(c4atoi(time, 2), 24);
  EXPECT_LT(c4atoi(time + 3, 2), 60);
  // The limit of 61 leaves room for a leap second.
  EXPECT_LT(c4atoi(time + 6, 2), 61);
}

}  // namespace
