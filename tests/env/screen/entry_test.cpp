// Entry fields: what each picture admits, the decimal point, editing keys,
// moving between fields, validation, dates and the answer key routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/env/screen/browse_fixture.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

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

// On the terminal every capital arrives with Shift, which cannot be told
// from Caps Lock: an upper-case field keeps a typed capital a capital.
TEST_F(EntryTest, AnUpperCaseFieldStoresTypedCapitalsAsCapitals) {
  struct Case {
    const char* typed;   // terminal bytes, Enter follows
    const char* stored;
  };
  const Case cases[] = {
      {"aAb", "AAB         "},
      {"K1", "K1          "},
      {"DE123456789", "DE123456789 "},
      {"eUr", "EUR         "},
  };
  for (const Case& c : cases) {
    char buffer[13] = "            ";
    g4(0, 0, buffer);
    g4upper();
    platform::HeadlessQueueBytes((std::string(c.typed) + "\r").c_str());
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_STREQ(buffer, c.stored) << c.typed;
  }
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

// A whole-number field of every kind, bound to its own variable.
double g_wholeDouble = 0;
int g_wholeInt = 0;
long g_wholeLong = 0;
char g_wholeText[9] = "";
int g_wholeKind = 0;
void DefineWhole(int kind, double initial) {
  g_wholeKind = kind;
  switch (kind) {
    case 0:
      g_wholeDouble = initial;
      g4double(1, 10, &g_wholeDouble);
      g4picture("99999999");
      break;
    case 1:
      g_wholeDouble = initial;
      g4double(1, 10, &g_wholeDouble);
      g4picture("########");
      break;
    case 2:
      g_wholeInt = static_cast<int>(initial);
      g4int(1, 10, &g_wholeInt);
      g4picture("######");
      break;
    case 3:
      g_wholeLong = static_cast<long>(initial);
      g4long(1, 10, &g_wholeLong);   // no picture: any character admitted
      break;
    case 4:
      g_wholeLong = static_cast<long>(initial);
      g4long(1, 10, &g_wholeLong);
      g4picture("99999999");
      break;
  }
}
double WholeValue() {
  switch (g_wholeKind) {
    case 0: case 1: return g_wholeDouble;
    case 2: return g_wholeInt;
    default: return static_cast<double>(g_wholeLong);
  }
}
constexpr int kWholeKinds = 5;

// "250,5" typed into a whole-złoty field was stored 2505: the separator was
// dropped and the fraction's digits went on the amount.  The separator and
// its fraction are refused; the field keeps what it had and shows it.
TEST_F(EntryTest, ASeparatorTypedIntoAWholeNumberFieldNeverEnlargesTheAmount) {
  struct Case {
    double initial;        // 0 a new record, else a proposed value
    const char* typed;
    double stored;
  };
  const Case cases[] = {
      {0, "250,5", 250},  {0, "250.5", 250},  {0, "12,5", 12},    {0, "12,56", 12}, {16, "250,5", 250},
      {16, "12.5", 12},   {0, "7", 7},        {16, ",5", 16},     {0, "1,5-", 1},
  };
  for (int kind = 0; kind < kWholeKinds; ++kind)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(kind) + " " + c.typed);
      DefineWhole(kind, c.initial);
      Type(c.typed);
      Snap();
      Key(kKeyEnter);
      uitest::Snapshots().clear();
      EXPECT_EQ(g4read(), kKeyEnter);
      EXPECT_DOUBLE_EQ(WholeValue(), c.stored);
      // What the field showed while typed is what was stored.
      ASSERT_EQ(Snapshots().size(), 1u);
      std::string shown = screentest::Lines(Snapshots()[0])[3].substr(10, kind == 2 ? 6 : 8);
      EXPECT_DOUBLE_EQ(std::atof(shown.c_str()), c.stored) << shown;
    }
}

// A key routine that writes a number with a fraction into the edit buffer
// (as a paste or a script does) and then ends the field.
char g_scripted[16] = "";
int ScriptedText(EntryField*, char* buffer, long) {
  std::size_t n = std::strlen(buffer);
  std::string text(g_scripted);
  text.insert(0, n > text.size() ? n - text.size() : 0, ' ');
  std::memcpy(buffer, text.data(), std::min(n, text.size()));
  return kKeyEnter;
}

TEST_F(EntryTest, AFractionPutIntoAWholeNumberFieldIsRoundedAsTheFieldRounds) {
  struct Case {
    const char* text;
    double stored;
  };
  const Case cases[] = {{"250.5", 251}, {"250,49", 250}, {"-3.5", -4}, {"12", 12}};
  for (int kind = 0; kind < kWholeKinds; ++kind)
    for (const Case& c : cases) {
      if (kind == 3 && c.text[0] == '-') continue;
      SCOPED_TRACE(std::to_string(kind) + " " + c.text);
      std::strcpy(g_scripted, c.text);
      DefineWhole(kind, 0);
      g4call(ScriptedText, 0);
      EXPECT_EQ(g4read(), kKeyEnter);
      EXPECT_DOUBLE_EQ(WholeValue(), c.stored);
    }
}

// A number field proposing a value: the first digit typed replaces it also
// after a key that changed nothing (a Backspace before the right-aligned
// number gave "15" typed over 16 as 1516), and Backspace or Del at the
// start clears it.
TEST_F(EntryTest, TheFirstDigitTypedOverAProposedNumberReplacesItAndBackspaceDeletes) {
  struct Case {
    std::vector<int> keys;   // Enter follows
    double stored;
  };
  const Case cases[] = {
      {{'1', '5'}, 15},
      {{kKeyBackspace, '1', '5'}, 15},
      {{kKeyHome, '1', '5'}, 15},
      {{kKeyLeft, '1', '5'}, 15},
      {{kKeyDel, '1', '5'}, 15},
      {{kKeyBackspace}, 0},
      {{kKeyDel}, 0},
  };
  for (const Case& c : cases) {
    int count = 16;
    g4int(1, 10, &count);
    g4picture("####");
    double amount = 16;
    g4double(2, 10, &amount);
    g4picture("#####.##");
    for (int round = 0; round < 2; ++round) {
      Keys(c.keys);
      Key(kKeyEnter);
    }
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_EQ(count, c.stored) << c.keys.size();
    EXPECT_DOUBLE_EQ(amount, c.stored) << c.keys.size();
  }
  // After the number, Backspace deletes its last digit.
  int count = 16;
  g4int(1, 10, &count);
  g4picture("####");
  Keys({kKeyEnd, kKeyBackspace, '5', kKeyEnter});
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_EQ(count, 15);
}

// "14051944" typed into a DD-MM/YY field was read as 14-05/19, and the box
// that refused it at the seventh digit was closed by the eighth: a date that
// does not fit its field is refused whole when the field is left, with the
// illegal-date box, the typed text kept in the field and nothing stored.
TEST_F(EntryTest, ADateTypedLongerThanItsFieldIsRefusedWithAMessage) {
  char date[9] = "20240315";
  g4date(0, 5, date);
  g4picture("DD-MM/YY");
  Type("14051944");
  Key(kKeyEnter);
  Snap();
  Key('x');             // closes the box
  Snap();
  Key(kKeyEnter);       // the date is still refused
  Snap();
  Key('x');
  Key(kKeyEsc);
  EXPECT_EQ(g4read(), kKeyEsc);
  EXPECT_STREQ(date, "20240315");
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_NE(Snapshots()[0].find("Nielegalna data !"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("14-05/1944"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("DD-MM/YY"), std::string::npos) << Snapshots()[0];
  // The typed text stays in the field for correcting.
  EXPECT_EQ(screentest::Lines(Snapshots()[1])[2].substr(5, 8), "14-05/19");
  EXPECT_NE(Snapshots()[2].find("Nielegalna data !"), std::string::npos) << Snapshots()[2];
  // Typed as the field holds it, the same date is taken.
  g4date(0, 5, date);
  g4picture("DD-MM/YY");
  Type("140544");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(date, "19440514");
  g4date(0, 5, date);
  g4picture("DD-MM-CCYY");
  Type("14051944");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_STREQ(date, "19440514");
}

// A date typed in part is refused with the box of an illegal date, never
// read as another date: six digits into DD-MM-CCYY gave 15-03-8501 over a
// blank date and 15-03-8524 over 2024, "1503" the year 0001, "15038" into
// DD-MM/YY the year 1980.  Typing only the day, or only the last digits of
// the shown year, changes just those.  After the box the typed text is
// still there, the variable keeps its value (also on Esc), and the whole
// date typed is taken.
TEST_F(EntryTest, ADateTypedInPartIsRefusedNotReadAsAnotherDate) {
  struct Case {
    const char* picture;
    const char* initial;
    std::vector<int> keys;   // Enter follows
    const char* stored;      // null: refused, then the whole 15 March 1985 typed
    const char* shown;       // the typed text in the box
  };
  const Case cases[] = {
      {"DD-MM-CCYY", "        ", {'1', '5', '0', '3', '8', '5'}, nullptr, "15-03-85"},
      {"DD-MM-CCYY", "20240201", {'1', '5', '0', '3', '8', '5'}, nullptr, "15-03-8524"},
      {"DD-MM-CCYY", "        ", {'1', '5', '0', '3'}, nullptr, "15-03-"},
      {"DD-MM-CCYY", "        ", {'1', '5', kKeyRight, kKeyRight, '1', '9', '8', '5'}, nullptr, "15-  -1985"},
      {"DD-MM/YY", "        ", {'1', '5', '0', '3', '8'}, nullptr, "15-03/8"},
      {"DD-MM-CCYY", "20240201", {'1', '5', '0', '3'}, "20240315", nullptr},
      {"DD-MM-CCYY", "20240201", {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, '2', '5'},
       "20250201", nullptr},
      {"DD-MM/YY", "20240201", {'1', '5', '0', '3', '8', '5'}, "19850315", nullptr},
      {"DD-MM-CCYY", "        ", {'1', '5', '0', '3', '1', '9', '8', '5'}, "19850315", nullptr},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    char date[9];
    std::strcpy(date, c.initial);
    g4date(0, 5, date);
    g4picture(c.picture);
    Keys(c.keys);
    Key(kKeyEnter);
    const bool longYear = std::strlen(c.picture) == 10;
    if (!c.stored) {
      Snap();
      Key('x');  // closes the box
      Snap();
      Type(longYear ? "15031985" : "150385");
      Key(kKeyEnter);
    }
    EXPECT_EQ(g4read(), kKeyEnter) << c.picture << " " << c.initial;
    EXPECT_STREQ(date, c.stored ? c.stored : "19850315") << c.picture << " " << c.initial;
    if (c.stored) {
      EXPECT_TRUE(Snapshots().empty()) << Snapshots()[0];
      continue;
    }
    ASSERT_EQ(Snapshots().size(), 2u) << c.picture << " " << c.initial;
    const std::string& box = Snapshots()[0];
    EXPECT_NE(box.find("Nielegalna data !"), std::string::npos) << box;
    EXPECT_NE(box.find(c.shown), std::string::npos) << box;
    EXPECT_NE(box.find(std::string(c.picture) + " !"), std::string::npos) << box;
    // The typed text stays in the field for correcting.
    const std::string typed = c.shown + std::string(std::strlen(c.picture) - std::strlen(c.shown), ' ');
    const std::string line = screentest::Lines(Snapshots()[1])[2] + std::string(16, ' ');  // blanks cut
    EXPECT_EQ(line.substr(5, std::strlen(c.picture)), typed) << Snapshots()[1];

    // Left with Esc, the date typed in part is not stored either.
    std::strcpy(date, c.initial);
    g4date(0, 5, date);
    g4picture(c.picture);
    Keys(c.keys);
    Key(kKeyEsc);
    EXPECT_EQ(g4read(), kKeyEsc);
    EXPECT_STREQ(date, c.initial) << c.picture;
  }
}

// A numeric table field shown with a picture: "99999999" over an N10.2
// field shows whole złoty (it showed its decimals, ".00"), and what is
// typed is stored with the field's decimals.
TEST_F(TableFieldEntryTest, ANumericFieldIsShownAndEditedByItsPicture) {
  struct Case {
    double value;
    const char* typed;     // null: Enter only
    const char* shown;     // the field before anything is typed
    const char* stored;
  };
  const Case cases[] = {
      {1234.5, nullptr, "    1235", "   1235.00"},
      {0, "250,5", "       0", "    250.00"},
      {16, "15", "      16", "     15.00"},
      {16, "250.5", "      16", "    250.00"},
  };
  MakeTable(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(d4go(table, 1), 0);
    f4assign_double(amount, c.value);
    g4field(1, 10, amount);
    g4picture("99999999");
    g4display();
    EXPECT_EQ(Row(1, 10, 8), c.shown);
    if (c.typed) Type(c.typed);
    Key(kKeyEnter);
    EXPECT_EQ(g4read(), kKeyEnter);
    EXPECT_EQ(std::string(f4ptr(amount), f4len(amount)), c.stored);
    table->recordChanged = 0;
  }
  // A whole-number field: the separator and its fraction refused.
  ASSERT_EQ(d4go(table, 1), 0);
  g4field(1, 10, nr);
  Type("250,5");
  Key(kKeyEnter);
  EXPECT_EQ(g4read(), kKeyEnter);
  EXPECT_EQ(std::string(f4ptr(nr), f4len(nr)), "   250");
  table->recordChanged = 0;
}

}  // namespace
