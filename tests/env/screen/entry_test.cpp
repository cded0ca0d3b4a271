// Entry fields: what each picture admits, the decimal point, editing keys,
// moving between fields, validation, dates and the answer key routines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/env/screen/browse_fixture.h"
#include "tests/env/screen/ui_fixture.h"

namespace {

using uitest::Carets;
using uitest::Key;
using uitest::Row;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using uitest::UiScreen;

// Fields stand on a window from screen row 2; field rows below are window rows.
class EntryTest : public UiScreen {
 protected:
  int form = -1;
  void SetUp() override {
    UiScreen::SetUp();
    Desk();
    form = w4define(2, 0, 10, 79);
    w4activate(form);
  }
  void Keys(const std::vector<int>& keys) {
    for (int k : keys) Key(k);
  }
};

struct TextCase {
  const char* picture;     // null: none
  const char* initial;
  std::vector<int> keys;   // Enter follows
  const char* stored;
};

TEST_F(EntryTest, PicturesAdmitTheirCharactersAndEditingKeysWorkOnTheText) {
  const TextCase cases[] = {
      {"99-99", "     ", {'1', '2', '3', '4'}, "12-34"},
      {"99-99", "     ", {'1', 'a', '2', '3'}, "12-3 "},
      // Backspace after the literal deletes the digit before it
      {"99-99", "     ", {'1', '2', kKeyBackspace}, "1 -  "},
      {"AAA", "   ", {'a', '1', 'b'}, "ab "},
      {"NNN", "   ", {'a', '1', '-', 'Z'}, "a1Z"},
      {"!!!", "   ", {'a', 0x86 /* ą */, '1'}, "A\x8F" "1"},
      {"LL", "  ", {'t', 'x', 'n'}, "TN"},
      {"YY", "  ", {'y', 'q', 'N'}, "YN"},
      {"##", "  ", {'-', 'a', '5'}, "-5"},
      {"XXXX", "    ", {'a', '%'}, "a%  "},
      {"C", " ", {'1'}, " "},                  // C and D admit nothing outside dates
      // the first typed character clears the field
      {nullptr, "abcdef", {'z'}, "z     "},
      // editing keys end that: then typing overwrites at the cursor
      {nullptr, "abcdef", {kKeyHome, 'z'}, "zbcdef"},
      {nullptr, "abcdef", {kKeyRight, kKeyRight, kKeyDel}, "abdef "},
      {nullptr, "abc   ", {kKeyEnd, 'd'}, "abcd  "},
      {nullptr, "abcdef", {kKeyLeft, kKeyBackspace, kKeyEnd, kKeyLeft, kKeyBackspace}, "abcdf "},
      {nullptr, "abcdef", {kKeyIns, kKeyRight, 'X', kKeyIns}, "aXbcde"},
      // the cursor stays at the end of the field
      {nullptr, "ab", {'1', '2', '3'}, "12"},
  };
  for (const TextCase& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.initial);
    EntryField* f = g4(1, 10, buffer);
    ASSERT_NE(f, nullptr);
    if (c.picture) g4picture(c.picture);
    Keys(c.keys);
    Key(kKeyEnter);
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_EQ(std::string(buffer), c.stored) << (c.picture ? c.picture : "(none)") << " " << c.initial;
    EXPECT_EQ(Desktop.insertMode, 0);
  }
}

TEST_F(EntryTest, APictureLongerThanTheBufferDoesNotWritePastIt) {
  struct Guarded {
    char text[4];
    char guard[4];
  } g;
  std::strcpy(g.text, "   ");
  std::memcpy(g.guard, "GGGG", 4);
  g4(0, 0, g.text);
  g4picture("XXXXXX");
  Type("abcdef");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(g.text, "abc");
  EXPECT_EQ(std::string(g.guard, 4), "GGGG");
  // With the length given the whole picture is stored.
  char wide[8] = "       ";
  g4(0, 0, wide);
  g4picture("XXXXXX");
  g4width(0, 6);
  Type("abcdef");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(wide, "abcdef ");
}

TEST_F(EntryTest, AnUpperCaseFieldTurnsShiftedLettersDown) {
  char buffer[4] = "   ";
  g4(0, 0, buffer);
  g4upper();
  platform::HeadlessQueueBytes("aAb\r");
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(buffer, "AaB");
}

TEST_F(EntryTest, TheDecimalPointMovesTheTypedDigitsBeforeIt) {
  double value = 0;
  g4double(1, 10, &value);
  g4picture("#####.##");
  Type("123,");
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  ASSERT_EQ(Snapshots().size(), 1u);
  // Right-aligned before the point, the decimals filled, the caret after the point.
  EXPECT_EQ(screentest::Lines(Snapshots()[0])[3], std::string(10, ' ') + "  123.00");
  EXPECT_EQ(Carets()[0].row, 3);
  EXPECT_EQ(Carets()[0].col, 10 + 6);
  EXPECT_DOUBLE_EQ(value, 123.0);
  EXPECT_EQ(Row(3, 10, 8), "  123.00");

  struct NumberCase {
    const char* picture;
    const char* typed;
    double want;
  };
  const NumberCase cases[] = {
      {"#####.##", "1.5", 1.5},
      {"#####.##", "-2.", -2.0},
      {"#####.##", ".75", 0.75},
      {"#####.##", "12", 12.0},
      {"999.99", "4a2.x1", 42.1},
      {nullptr, "7", 7.0},
  };
  for (const NumberCase& c : cases) {
    double v = 99;
    g4double(1, 10, &v);
    if (c.picture) g4picture(c.picture);
    Type(c.typed);
    Key(kKeyEnter);
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_DOUBLE_EQ(v, c.want) << c.typed;
  }
}

TEST_F(EntryTest, NumberFieldsShowTheirDefaultWidthsAndGroupedAmounts) {
  double amount = 5.5, big = 1234567.89;
  int count = 42;
  long total = -7;
  g4double(0, 0, &amount);
  g4int(1, 0, &count);
  g4long(2, 0, &total);
  g4double(3, 0, &big);
  g4picture("#########.##");
  g4format();
  g4display();
  EXPECT_EQ(Row(2, 0, 8), "    5.50");
  EXPECT_EQ(Row(3, 0, 4), "  42");
  EXPECT_EQ(Row(4, 0, 8), "      -7");
  EXPECT_EQ(Row(5, 0, 14), "  1 234 567.89");
  // Edited, the amount is shown without separators and the extra cells blanked.
  Keys({kKeyDown, kKeyDown, kKeyDown, kKeyHome});
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(g4read(), kKeyEsc);
  EXPECT_EQ(screentest::Lines(Snapshots().at(0))[5], "  1234567.89");
}

TEST_F(EntryTest, FieldsAreLeftByTheMovingKeys) {
  char a[4] = "   ", b[4] = "bbb", c[4] = "   ", d[4] = "   ";
  g4(0, 0, a);
  g4(1, 0, b);
  g4disabled();
  g4(2, 0, c);
  g4section();
  g4(3, 0, d);
  Keys({kKeyEnter, 'x', kKeyDown, 'y', kKeyDown, 'z', kKeyUp, kKeyUp, kKeyUp, 'q', kKeyCtrlDown, kKeyRight,
        'w', kKeyCtrlDown, kKeyHome, 'v', kKeyF2});
  EXPECT_EQ(g4read(), kKeyF2);
  EXPECT_STREQ(a, "q  ");
  EXPECT_STREQ(b, "bbb");     // disabled: shown, never entered
  EXPECT_STREQ(c, "xw ");
  EXPECT_STREQ(d, "vz ");
  EXPECT_EQ(Row(3, 0, 3), "bbb");
}

TEST_F(EntryTest, UpAndDownAtTheEndsStayInANormalReadAndEndAPagedOne) {
  char a[3] = "  ", b[3] = "  ";
  struct Case {
    bool paged;
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {false, {kKeyUp, 'a', kKeyEnter, kKeyDown, 'b', kKeyEnter}, kKeyEnter},
      {true, {kKeyUp}, kKeyUp},
      {true, {kKeyEnter, kKeyDown}, kKeyDown},
      {true, {kKeyPgDn}, kKeyPgDn},
      {false, {kKeyPgDn, kKeyPgUp, kKeyEsc}, kKeyEsc},
  };
  for (const Case& c : cases) {
    std::strcpy(a, "  ");
    std::strcpy(b, "  ");
    g4(0, 0, a);
    g4(1, 0, b);
    Keys(c.keys);
    EXPECT_EQ(c.paged ? g4read_paged() : g4read(), c.result);
  }
  EXPECT_STREQ(a, "  ");
  // In the normal read Up at the first field stayed there.
  g4(0, 0, a);
  g4(1, 0, b);
  Keys({kKeyUp, 'a', kKeyDown, kKeyDown, 'b', kKeyEnter});
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(a, "a ");
  EXPECT_STREQ(b, "b ");
}

TEST_F(EntryTest, AReadWithoutEnabledFieldsReturnsAtOnce) {
  char a[3] = "ab";
  EXPECT_EQ(g4read(), 0);
  g4(0, 0, a);
  g4disabled();
  EXPECT_EQ(g4read(), 0);
  // The fields were released after the read.
  EXPECT_EQ(w4record(form)->firstField, -1);
}

int g_validCalls = 0;
int g_keysAtValidation = 0;
int AtLeastTen(EntryField* f) {
  ++g_validCalls;
  g_keysAtValidation = EnvCurrent()->fieldKeyCount;
  if (*static_cast<double*>(f->data) >= 10) return 0;
  Uwaga("Za mała kwota"_cp);
  return 1;
}

TEST_F(EntryTest, ValidationRefusesBadInputWithItsMessageAndKeepsTheField) {
  double value = 0;
  char next[3] = "  ";
  g4double(0, 0, &value);
  g4valid(AtLeastTen);
  g4(1, 0, next);
  g_validCalls = 0;
  Type("5");
  Key(kKeyEnter);
  Snap();
  Key('x');          // closes the warning
  Type("12");
  Key(kKeyEnter);
  Type("n");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_EQ(g_validCalls, 2);
  EXPECT_DOUBLE_EQ(value, 12.0);
  EXPECT_STREQ(next, "n ");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Za mała kwota"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("UWAGA"), std::string::npos);

  // Esc leaves at once without the check; the typed text is already stored.
  g_validCalls = 0;
  g4double(0, 0, &value);
  g4valid(AtLeastTen);
  Type("3");
  Key(kKeyEsc);
  EXPECT_EQ(g4read(), kKeyEsc);
  EXPECT_EQ(g_validCalls, 0);
  EXPECT_DOUBLE_EQ(value, 3.0);
}

TEST_F(EntryTest, TheValidationRoutineKnowsHowManyKeysTheFieldTook) {
  double value = 0;
  g4double(0, 0, &value);
  g4valid(AtLeastTen);
  Type("123");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_EQ(g_keysAtValidation, 4);
}

TEST_F(EntryTest, DatesAreTypedInTheirPictureAndInvalidDatesRefused) {
  char date[9] = "20240315";
  g4date(0, 5, date);
  g4picture("DD-MM-CCYY");
  g4display();
  EXPECT_EQ(Row(2, 5, 10), "15-03-2024");
  Type("01022024");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(date, "20240201");

  // 31 February: the error box with the typed text, and the field is kept.
  g4date(0, 5, date);
  g4picture("DD-MM-CCYY");
  Type("31");
  Key(kKeyEnter);
  Snap();
  Key('x');
  Type("28");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(date, "20240228");
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& box = Snapshots()[0];
  EXPECT_NE(box.find("Nielegalna data !"), std::string::npos) << box;
  EXPECT_NE(box.find("31-02-2024"), std::string::npos) << box;
  EXPECT_EQ(box.find("Naciśnij"), std::string::npos) << box;   // no prompt line

  // Del at the first position clears the whole date.
  g4date(0, 5, date);
  g4picture("DD-MM-CCYY");
  Keys({kKeyDel, kKeyEnter});
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(date, "        ");
}

TEST_F(EntryTest, TheCursorStartsOnTheFirstEditablePosition) {
  char buffer[5] = "    ";
  g4(0, 20, buffer);
  g4picture("(99)");
  Snap();
  Type("12");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  ASSERT_EQ(Carets().size(), 1u);
  EXPECT_EQ(Carets()[0].col, 21);
  EXPECT_TRUE(Carets()[0].visible);
  EXPECT_STREQ(buffer, "(12)");
  EXPECT_FALSE(platform::HeadlessCaret().visible);   // hidden after the read
}

TEST_F(EntryTest, AnswerRoutinesTakeOnlyTheirLetters) {
  char yes[2] = " ", word[4] = "   ", pw[2] = " ";
  g4(0, 0, yes);
  g4call(wybierz_tak_nie, 0);
  Snap();       // the blank has become 'T'
  Key('x');     // refused: the information box
  Snap();
  Key(kKeyEsc); // closes the box
  Key('n');
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(yes, "N");
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(screentest::Lines(Snapshots()[0])[2].substr(0, 1), "T");
  EXPECT_NE(Snapshots()[1].find("Wybierz 'T'-Tak lub 'N'-Nie"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[1].find("INFORMACJA"), std::string::npos);

  g4(0, 0, word);
  g4call(WybierzTakNie, 0);
  Key(kKeyEnter);                 // a dialog key passes, the blank became "TAK"
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(word, "TAK");

  g4(0, 0, pw);
  g4call(wybierz_P_W, 1);
  Key('w');
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(pw, "W");
  g4(0, 0, pw);
  g4call(wybierz_P_W, 1);
  Key(kKeyPgDn);                  // page keys pass when asked for
  EXPECT_EQ(g4read_paged(), kKeyPgDn);
  EXPECT_STREQ(pw, "W");
}

TEST_F(EntryTest, BitFieldsSetAndClearTheirBit) {
  unsigned char table[2] = {0x00, 0xFF};
  g4bit(0, 0, table);
  g4bit_number(3);
  g4bit(1, 0, table);
  g4bit_number(9);
  g4display();
  EXPECT_EQ(Row(2, 0, 1) + Row(3, 0, 1), "NT");
  Keys({'t', kKeyEnter, 'n', kKeyEnter});
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_EQ(table[0], 0x10);
  EXPECT_EQ(table[1], 0xBF);
}

// A numeric table field edited in place: a blank one (a new record) takes
// its decimals from the field, so that it shows them at once and an amount
// typed with a point or a comma keeps its point.
class TableFieldEntryTest : public browsetest::BrowseScreen {};

TEST_F(TableFieldEntryTest, ANumericFieldShowsItsDecimalsAndKeepsTheTypedPointWhenBlank) {
  struct Case {
    bool blank;            // else the record holds 12.50
    const char* shown;     // the field before anything is typed
    const char* typed;
    const char* stored;    // the field's bytes
  };
  const Case cases[] = {
      {true, "      0.00", "4200.00", "   4200.00"}, {true, "      0.00", "4200,00", "   4200.00"},
      {true, "      0.00", "45,67", "     45.67"},   {true, "      0.00", "45.6", "     45.60"},
      {true, "      0.00", "0,5", "      0.50"},    {true, "      0.00", "1234567.89", "1234567.89"},
      {true, "      0.00", "17", "     17.00"},    {false, "     12.50", "45,67", "     45.67"},
      {false, "     12.50", "0.5", "      0.50"},
  };
  MakeTable(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.blank) {
      ASSERT_EQ(d4append_start(table, 0), 0);
      d4blank(table);
    } else {
      ASSERT_EQ(d4go(table, 1), 0);
      f4assign_double(amount, 12.5);
    }
    g4field(1, 10, amount);
    g4display();
    EXPECT_EQ(Row(1, 10, 10), c.shown);
    Type(c.typed);
    Key(kKeyEnter);
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_EQ(std::string(f4ptr(amount), f4len(amount)), c.stored);
    EXPECT_EQ(Row(1, 10, 10), c.stored);
    table->recordChanged = 0;
  }
}

}  // namespace
