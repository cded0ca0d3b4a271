// The calculator and the calendar, and the amount and date display helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/text/convert.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Expected;
using uitest::Row;
using uitest::Snapshots;
using uitest::UiScreen;

// Each key comes 200 ms after the one before, so that it arrives after the
// 100 ms flash of the previous button (the calculator drops a key pressed
// during the flash).
void Press(int key) { uitest::Key(key, 200); }
void Press(const std::string& keys) {
  for (char c : keys) Press(static_cast<unsigned char>(c));
}

// What the calculator window shows at its rows 1 (the entry) and 17 (the
// memory), read while it waits for a key.
std::vector<std::string> g_reads;
int ReadDisplays(int, int) {
  WindowRecord* w = w4record(-1);
  g_reads.push_back(Row(w->startRow + 1, w->startCol + 1, 31));
  g_reads.push_back(Row(w->startRow + 17, w->startCol + 1, 31));
  return 0;
}
constexpr int kReadKey = 0x4300;   // F9

class CalcTest : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
    g4set_key_to(kReadKey, ReadDisplays);
    g_reads.clear();
  }
  // Runs the calculator from a cleared state (it keeps its memory and
  // place between runs) over the keys, then Esc.
  void Run(const std::string& keys, const std::vector<int>& more = {}) {
    Press('C');
    Press(kKeyF4);
    Press(keys);
    for (int k : more) Press(k);
    Press(kReadKey);
    Press(kKeyEsc);
    kalkulator();
  }
  std::string Entry() const { return g_reads.at(g_reads.size() - 2); }
  std::string Memory() const { return g_reads.back(); }
};

// A shown number: right-aligned in the 20 cells of the display.
std::string Num(const std::string& s) { return std::string(20 - s.size(), ' ') + s; }

std::string Display(const std::string& sign, const std::string& number) {
  // The sign at column 8 and the number from column 11 of the window (here
  // from column 1 of the window on).
  std::string s(31, ' ');
  s.replace(7, 1, sign);
  s.replace(10, number.size(), number);
  return s;
}

TEST_F(CalcTest, TheFaceOfTheCalculator) {
  Press('C');
  Press(kKeyF4);
  Press(kKeyPgUp);   // to the top
  Press(kKeyHome);   // and the left edge
  uitest::Snap(200);
  Press(kKeyEsc);
  kalkulator();
  Expected e(30, 80);
  e.At(0, 0, "┌" + screentest::Repeat("─", 31) + "┐");
  for (int r = 1; r < 18; ++r) e.At(r, 0, "│").At(r, 32, "│");
  e.At(2, 0, "├" + screentest::Repeat("─", 31) + "┤");
  e.At(16, 0, "├" + screentest::Repeat("─", 31) + "┤");
  e.At(18, 0, "└" + screentest::Repeat("─", 31) + "┘");
  e.At(1, 26, ".0000");
  e.At(5, 1, "  7  8  9       M+    C    CE  ").At(6, 16, "[F1]");
  e.At(8, 1, "  4  5  6       M-    +    -   ").At(9, 16, "[F2]");
  e.At(11, 1, "  1  2  3       MR    *    /   ").At(12, 16, "[F3]");
  e.At(14, 1, "   0   .    BS  MC    =   +/-  ").At(15, 16, "[F4]").At(15, 27, "[F5]");
  e.At(17, 1, "M").At(17, 25, "0.0000");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], e.Dump());
  // Afterwards the screen under it is back.
  EXPECT_EQ(platform::HeadlessDump(), Expected(30, 80).Dump());
}

TEST_F(CalcTest, ArithmeticEntryAndMemory) {
  struct Case {
    std::string keys;
    std::vector<int> more;
    std::string entry;    // the number as shown from column 11
    std::string sign;
  };
  const Case cases[] = {
      {"12+3=", {}, Num("15.0000"), " "},
      {"12+3", {kKeyEnter}, Num("15.0000"), " "},
      {"2+3*4=", {}, Num("20.0000"), " "},      // operations in the order typed
      {"10/4=", {}, Num("2.5000"), " "},
      {"3-5=", {}, Num("2.0000"), "-"},
      {"1234567890123", {}, "234 567 890 123.0000", " "},   // the leftmost of 13 digits drops
      {"12.345678", {}, Num("12.3456"), " "},    // four decimals at most
      {"12.34", {kKeyBackspace}, Num("12.3000"), " "},
      {"12.3", {kKeyBackspace, kKeyBackspace}, Num("1.0000"), " "},
      {"3", {kKeyF5, '+', '4', '='}, Num("1.0000"), " "},
      {"5=", {kKeyF5, '+', '1', '='}, Num("4.0000"), "-"},
      {"123E4", {}, Num("4.0000"), " "},     // CE clears the entry only
      {"123C", {}, Num(".0000"), " "},
  };
  for (const Case& c : cases) {
    g_reads.clear();
    Run(c.keys, c.more);
    ASSERT_EQ(g_reads.size(), 2u) << c.keys;
    std::string number = c.entry;
    EXPECT_EQ(Entry(), Display(c.sign, number)) << c.keys;
  }
}

TEST_F(CalcTest, MemoryKeysAndRecallAsTheSecondOperand) {
  // 5 into the memory, cleared, then 2 + MR = uses the memory as the operand.
  Run("5", {kKeyF1, 'C', '2', '+', kKeyF3, '='});
  EXPECT_EQ(Entry(), Display(" ", Num("7.0000")));
  EXPECT_EQ(Memory(), "M" + Display(" ", Num("5.0000")).substr(1));
  g_reads.clear();
  Run("8", {kKeyF1, kKeyF2, kKeyF2});
  EXPECT_EQ(Memory(), "M" + Display("-", Num("8.0000")).substr(1));
  // MR at the start makes the memory the accumulator: MR + 1 = with memory 4.
  g_reads.clear();
  Run("4", {kKeyF1, 'C', kKeyF3, '+', '1', '='});
  EXPECT_EQ(Entry(), Display(" ", Num("5.0000")));
}

int g_errorShown = 0;
int SeeError(int, int) {
  WindowRecord* w = w4record(-1);
  if (Row(w->startRow + 1, w->startCol + 1, 5) == "Error") ++g_errorShown;
  return 0;
}

TEST_F(CalcTest, DivisionByZeroAndOverflowShowErrorAndClear) {
  g4set_key_to(0x4100 /* F7 */, SeeError);
  for (const char* keys : {"7/0=", "999999*9999999="}) {
    g_errorShown = 0;
    g_reads.clear();
    Press('C');
    Press(keys);
    Press(0x4100);   // while "Error" waits for its key
    Press('x');      // the key that takes it away
    Press(kReadKey);
    Press('5');
    Press('+');
    Press('1');
    Press('=');
    Press(kReadKey);
    Press(kKeyEsc);
    kalkulator();
    EXPECT_EQ(g_errorShown, 1) << keys;
    ASSERT_EQ(g_reads.size(), 4u);
    // Cleared: the entry is empty and the next calculation starts afresh.
    EXPECT_EQ(g_reads[0], Display(" ", Num(".0000"))) << keys;
    EXPECT_EQ(g_reads[2], Display(" ", Num("6.0000"))) << keys;
  }
}

TEST_F(CalcTest, TheCalculatorMovesAndRemembersItsPlace) {
  Press(kKeyEnd);
  Press(kKeyPgDn);
  Press(kKeyEsc);
  kalkulator();
  g4set_key_to(kReadKey, [](int, int) {
    WindowRecord* w = w4record(-1);
    g_reads.push_back(std::to_string(w->startRow) + "," + std::to_string(w->startCol));
    return 0;
  });
  Press(kReadKey);
  Press(kKeyEsc);
  kalkulator();
  ASSERT_EQ(g_reads.size(), 1u);
  EXPECT_EQ(g_reads[0], "11,47");
  EXPECT_EQ(EnvCurrent()->hotKeys[kKeyF1 >> 8].handler, nullptr);
}

int CalculatorKey(int, int) {
  kalkulator();
  return 0;
}

TEST_F(CalcTest, F8PutsTheShownValueIntoTheFieldBeingEdited) {
  int form = w4define(3, 0, 6, 79);
  w4activate(form);
  double amount = 0;
  char text[5] = "    ";
  g4double(0, 10, &amount);
  g4(1, 10, text);
  g4set_key_to(kKeyF6, CalculatorKey);
  EnvCurrent()->hotKeys[kKeyF1 >> 8].handler = CalculatorKey;   // unbound while the calculator runs
  Press(kKeyF6);
  Press('C');
  Press("42.5");
  Press(kKeyF1);     // M+ here, not the hot key
  Press(kKeyF8);
  uitest::Snap(200);
  Press(kKeyEnter);
  // F8 over a text field does nothing: the calculator stays until Esc.
  Press(kKeyF6);
  Press(kKeyF8);
  Press(kKeyEsc);
  Press(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_DOUBLE_EQ(amount, 42.5);
  EXPECT_STREQ(text, "    ");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(screentest::Lines(Snapshots()[0])[3].substr(10, 8), "   42.50");
  EXPECT_EQ(EnvCurrent()->hotKeys[kKeyF1 >> 8].handler, CalculatorKey);
  EnvCurrent()->hotKeys[kKeyF1 >> 8].handler = nullptr;
}

// The shown value put into a whole-number field is rounded as the field
// rounds what it stores (it was cut: 250.7 became 250).
TEST_F(CalcTest, F8IntoAWholeNumberFieldRoundsTheShownValue) {
  struct Case {
    const char* shown;
    long stored;
  };
  const Case cases[] = {{"250.7", 251}, {"250.4", 250}, {"12.5", 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    int form = w4define(3, 0, 6, 79);
    w4activate(form);
    long count = 0;
    int small = 0;
    g4long(0, 10, &count);
    g4int(1, 10, &small);
    g4set_key_to(kKeyF6, CalculatorKey);
    for (int field = 0; field < 2; ++field) {
      Press(kKeyF6);
      Press('C');
      Press(c.shown);
      Press(kKeyF8);
      Press(kKeyEnter);
    }
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_EQ(count, c.stored);
    EXPECT_EQ(small, c.stored);
    w4close(form);
  }
}

// ---- the calendar -------------------------------------------------------------------

struct Today {
  int year, month, day;
};
Today TodayDate() {
  char now[9] = {};
  TodayAsDateText(now);
  return {date4year(now), date4month(now), date4day(now)};
}

std::vector<std::string> g_calendarRows;
int g_sundayAttr = 0, g_mondayAttr = 0;
int ReadCalendar(int, int) {
  g_calendarRows.clear();
  for (int r = 0; r < 21; ++r) g_calendarRows.push_back(Row(2 + r, 20, 40));
  g_sundayAttr = uitest::AttrAt(9, 24);   // 3 March 2024
  g_mondayAttr = uitest::AttrAt(9, 29);
  return 0;
}

class CalendarTest : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
    g4set_key_to(kReadKey, ReadCalendar);
    g_calendarRows.clear();
  }
  // Keys that bring the calendar from today's month to (year, month).
  // The month first (Up and Down do nothing in 1970 and 2038), then the year.
  static void GoTo(int year, int month) {
    Today t = TodayDate();
    for (int m = t.month; m > month; --m) uitest::Key(kKeyUp);
    for (int m = t.month; m < month; ++m) uitest::Key(kKeyDown);
    for (int y = t.year; y > year; --y) uitest::Key(kKeyPgUp);
    for (int y = t.year; y < year; ++y) uitest::Key(kKeyPgDn);
  }
};

TEST_F(CalendarTest, EscLeavesTodaysDateAndTheFaceShowsTheMonth) {
  GoTo(2024, 3);
  uitest::Key(kReadKey);
  uitest::Key(kKeyEsc);
  CalendarDate result{};
  EXPECT_EQ(kalendarz(2, 20, &result), 0);
  Today t = TodayDate();
  char now[9] = {};
  TodayAsDateText(now);
  EXPECT_STREQ(result.date, now);
  EXPECT_EQ(result.year, t.year - 1900);
  EXPECT_EQ(result.month, t.month);
  EXPECT_EQ(result.day, t.day);
  ASSERT_EQ(g_calendarRows.size(), 21u);
  const std::vector<std::string>& r = g_calendarRows;
  auto line = [](const std::string& left, const std::string& fill, const std::string& right) {
    return "║ " + left + screentest::Repeat(fill, 34) + right + " ║";
  };
  EXPECT_EQ(r[0], std::string(15, ' ') + "KALENDARZ" + std::string(16, ' '));
  EXPECT_EQ(r[1].substr(0, 3), "║");
  EXPECT_NE(r[1].find("Czas:"), std::string::npos);
  EXPECT_EQ(r[3], "║   N   Pn   Wt   Śr   Cz   Pt   So    ║");
  EXPECT_EQ(r[4], "║ ┌────┬────┬────┬────┬────┬────┬────┐ ║");
  // March 2024 begins on a Friday and ends on a Sunday.
  EXPECT_EQ(r[5], "║ │    │    │    │    │    │  1 │  2 │ ║");
  EXPECT_EQ(r[7], "║ │  3 │  4 │  5 │  6 │  7 │  8 │  9 │ ║");
  EXPECT_EQ(r[15], "║ │ 31 │    │    │    │    │    │    │ ║");
  EXPECT_EQ(r[16], "║ ├────┴────┴────┴────┴────┴────┴────┤ ║");
  EXPECT_EQ(r[17], "║ │  2024  Marzec" + std::string(20, ' ') + "│ ║");
  EXPECT_EQ(r[18], line("└", "─", "┘"));
  EXPECT_EQ(r[19], "║  [▲/▼]-Miesiąc      [PgUp/PgDn]-Rok  ║");
  EXPECT_EQ(r[20], "╚" + screentest::Repeat("═", 38) + "╝");
  EXPECT_EQ(g_sundayAttr, 140);
  EXPECT_EQ(g_mondayAttr, 143);
}

TEST_F(CalendarTest, LeftOnTheFirstOfMarch2024SelectsThe31st) {
  GoTo(2024, 3);
  int day = std::min(TodayDate().day, 31);
  for (int i = 1; i < day; ++i) uitest::Key(kKeyLeft);
  uitest::Key(kKeyLeft);
  uitest::Key(kKeyEnter);
  CalendarDate result{};
  kalendarz(2, 20, &result);
  EXPECT_STREQ(result.date, "20240331");
  EXPECT_EQ(result.day, 31);
  EXPECT_EQ(result.month, 3);
  EXPECT_EQ(result.year, 124);
  EXPECT_EQ(result.weekday, 0);   // a Sunday
  // Right from the last day goes to the first.
  GoTo(2024, 2);
  for (int i = 0; i < 29; ++i) uitest::Key(kKeyRight);
  uitest::Key(kKeyEnter);
  kalendarz(2, 20, &result);
  int selected = TodayDate().day <= 29 ? TodayDate().day : 1;
  EXPECT_EQ(result.day, selected);   // 29 steps round a 29-day month
  EXPECT_EQ(result.month, 2);
}

TEST_F(CalendarTest, TheYearsStopAt1970And2037Or2038) {
  struct Case {
    int year, month;
    std::vector<int> keys;
    int wantYear, wantMonth;
  };
  const Case cases[] = {
      {2037, 12, {kKeyDown, kKeyDown, kKeyDown}, 2038, 1},   // Down in 2038 does nothing
      {2037, 5, {kKeyPgDn}, 2037, 5},                        // PgDn in 2037 does nothing
      {1970, 2, {kKeyUp, kKeyUp, kKeyPgUp}, 1970, 2},
      {2024, 1, {kKeyUp}, 2023, 12},
      {2024, 12, {kKeyDown, kKeyPgUp}, 2024, 1},
  };
  for (const Case& c : cases) {
    GoTo(c.year, c.month);
    for (int k : c.keys) uitest::Key(k);
    uitest::Key(kKeyEnter);
    CalendarDate result{};
    kalendarz(0, 0, &result);
    EXPECT_EQ(result.year + 1900, c.wantYear) << c.year << "-" << c.month;
    EXPECT_EQ(result.month, c.wantMonth) << c.year << "-" << c.month;
  }
}

// ---- amounts and dates ---------------------------------------------------------------

TEST_F(UiScreen, ThousandsSeparatorsAndShortDates) {
  struct Case {
    const char* text;
    int length, decimals;
    const char* grouped;
    int separators;
  };
  const Case cases[] = {
      {"  1234567.89", 12, 2, "  1 234 567.89", 2},
      {"1234", 4, 0, "1 234", 1},
      {"123", 3, 0, "123", 0},
      {"123456", 6, 0, "123 456", 1},
      {"   -1234.50", 11, 2, "    -1 234.50", 2},
      {"   -123.00", 10, 2, "     -123.00", 2},   // the sign stays by its digits
  };
  for (const Case& c : cases) {
    char buffer[40];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(InsertThousandsSeparators(buffer, c.length, c.decimals), c.separators) << c.text;
    EXPECT_STREQ(buffer, c.grouped) << c.text;
  }
  char buffer[40];
  EXPECT_EQ(DoubleToTextGrouped(buffer, 1234567.891, 12, 2), 2);
  EXPECT_STREQ(buffer, "  1 234 567.89");

  uitest::DeskWindow();
  w4double_f(0, 0, 1234.5, 10, 2);
  EXPECT_EQ(Row(0, 0, 12), "    1 234.50");
  DispDateBuf(1, 0, "20240315");
  DispDateBuf(2, 0, "        ");
  w4(2, 8, "|");
  DispDateLong(3, 0, date4long("19991231"));
  DispDateLong(4, 0, 0);
  w4(4, 8, "|");
  EXPECT_EQ(Row(1, 0, 8), "15-03/24");
  EXPECT_EQ(Row(2, 0, 9), "        |");
  EXPECT_EQ(Row(3, 0, 8), "31-12/99");
  EXPECT_EQ(Row(4, 0, 9), "        |");
}

}  // namespace
