// Expressions: compiling, evaluating over the current record, errors, and
// the key forms (numeric keys byte for byte, date keys, character keys in
// the national collation).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/collation.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;
using namespace std::literals;

namespace QUIL_FILE_SCOPE {

// The loop variable is unsigned so that a byte such as 0xD1 prints as D1 and is not sign-extended
// to eight digits. The separator is left out while the string is empty, and four characters hold a
// blank, two digits and the NUL.
std::string Hex(std::string_view bytes) {
  std::string s;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%s%02X", s.empty() ? "" : " ", c);
    s += b;
  }
  return s;
}

// Gives the double's bytes in the machine's own order. Date keys are read back in the same form by
// a plain copy into a double.
std::string DoubleBytes(double d) { return std::string(reinterpret_cast<const char*>(&d), sizeof d); }

// Each test gets one table whose current record holds known values. The text helpers compile the
// expression afresh on every call, evaluate it over that record and free it again, so tests change
// a field and simply ask once more.
class ExprTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    const DbfFieldInfo fields[] = {
        {"NA1", 'C', 10, 0}, {"A", 'C', 5, 0},   {"B", 'C', 3, 0},   {"DAT", 'D', 8, 0},
        {"DAT2", 'D', 8, 0}, {"NUM", 'N', 5, 0}, {"KWO", 'N', 10, 2}, {"REK", 'N', 7, 0},
        {"KDE", 'N', 3, 0},  {"LOG", 'L', 1, 0}, {"K1", 'N', 3, 0},  {"ROK", 'N', 4, 0},
        {"OKR", 'N', 2, 0},  {"NAZWA_FIRM", 'C', 4, 0}, {nullptr, 0, 0, 0},
    };
    s->exclusive = 1;
    t = d4create(s, "EXPR", fields, nullptr);
    ASSERT_NE(t, nullptr);
    // Blanking comes first, so a field not assigned below stays blank. DAT2 is such a field and
    // serves as the empty date. The record is filled but not appended, which is why the tests
    // expect RECCOUNT() to be 0 and RECNO() to be -1.
    d4blank(t);
    Set("NA1", "Kowalski");
    Set("A", "AB");
    Set("B", "XYZ");
    Set("DAT", "20240315");
    // Numbers are given right-justified at the full field width, as the record stores them: five
    // characters here, ten with two decimals for KWO.
    Set("NUM", "   42");
    Set("KWO", "   1234.50");
    Set("REK", "      7");
    Set("KDE", "150");
    Set("LOG", "T");
    Set("K1", "  5");
    Set("ROK", "2024");
    Set("OKR", " 3");
    Set("NAZWA_FIRM", "ABCD");
  }
  void TearDown() override {
    // A test may end with an error still pending, such as -70 or -950. It is cleared before the
    // base class takes its session down.
    s->errorCode = 0;
    DbfTest::TearDown();
  }

  void Set(const char* field, const char* value) { f4assign(d4field(t, field), value); }
  // The returned expression is owned by the smart pointer. A text that does not compile gives an
  // empty pointer, so callers test it before evaluating.
  ExprPtr Parse(const char* text) { return ExprPtr(expr4parse(t, text)); }

  // The result is copied by its length and not up to a NUL, so the NULs that TRIM() leaves at the
  // end stay visible. The copy is made while the expression still lives. The two markers tell a
  // text that did not compile from one that failed in evaluation.
  std::string Value(const char* text) {
    ExprPtr e = Parse(text);
    if (!e) return "<no parse>";
    char* p = nullptr;
    int n = expr4vary(e.get(), &p);
    return n < 0 ? "<failed>" : std::string(p, static_cast<std::size_t>(n));
  }
  // Works like the value helper but asks for the key form, which can differ: a number becomes 12
  // bytes, a date a double, and NULs left by TRIM() become blanks.
  std::string Key(const char* text) {
    ExprPtr e = Parse(text);
    if (!e) return "<no parse>";
    char* p = nullptr;
    int n = expr4key(e.get(), &p);
    if (n < 0) return "<failed>";
    EXPECT_EQ(p[n], 0) << "the key is followed by a NUL";
    return std::string(p, static_cast<std::size_t>(n));
  }
  double Number(const char* text) {
    ExprPtr e = Parse(text);
    // No expected value equals this number, so a text that fails to compile shows up as a
    // mismatch. Returning 0 would hide it, since 0 is a valid result here.
    if (!e) return -12345.678;
    return expr4double(e.get());
  }
  int Truth(const char* text) {
    ExprPtr e = Parse(text);
    // Distinct from 0 and 1 and also from -1 and -950, which expr4true() itself returns on errors.
    if (!e) return -12345;
    return expr4true(e.get());
  }
  // The error code a text fails with (0 when it compiles); the error state
  // is cleared afterwards.
  int ParseError(const char* text) {
    // The state is cleared beforehand too, because a pending error makes the parser return at once
    // and the old code would be taken for this text's.
    s->errorCode = 0;
    ExprPtr e = Parse(text);
    int code = e ? 0 : s->errorCode;
    s->errorCode = 0;
    return code;
  }
  std::string LastWindow() const {
    // Searches from the newest window back and passes over other kinds, such as the "box" question
    // about a damaged deletion flag.
    for (auto it = ui->shown.rbegin(); it != ui->shown.rend(); ++it)
      if (it->kind == "critical") return it->text;
    return "";
  }

  DbfTable* t = nullptr;
};

// ---- Compiling: widths, types, structure ----------------------------------------

TEST_F(ExprTest, ResultTypesAndKeyWidthsOfTagExpressions) {
  // The length is that of the value, the key width that of its index form. They part for numbers:
  // NUM is 5 characters wide but its key takes 12 bytes. Bare fields report upper-case types,
  // while computed numbers and dates report 'n' and 'd'. Character widths add up, as in 4+2+3+10+2
  // = 21 for the fourth case.
  struct Case {
    const char* text;
    int type;
    int length;
    int keyWidth;
  } cases[] = {
      {"STR(REK,7,0)+STR(RECNO(),7,0)", 'C', 14, 14},
      {"DTOS(DAT)+STR(NUM,5,0)", 'C', 13, 13},
      {"UPPER(NA1)", 'C', 10, 10},
      {"STR(ROK,4,0) + STR(OKR,2,0) + STR(KDE,3,0) + NA1 + STR(K1,2,0)", 'C', 21, 21},
      {"STR(MONTH(DAT),2,0)+STR(NUM,5,0)", 'C', 7, 7},
      {"STR(K1,3)", 'C', 3, 3},
      {"STR(KWO)", 'C', 10, 10},
      {"DAT", 'D', 8, 8},
      {"NUM", 'N', 5, 12},
      {"RECNO()", 'n', 8, 12},
      {"DATE()", 'd', 8, 8},
      {"DAT+1", 'd', 8, 8},
      {".NOT.DELETED()", 'L', 4, 4},
      {".NOT.DELETED() .AND. KDE>=100", 'L', 4, 4},
      {"NAZWA_FIRM", 'C', 4, 4},
      {"SUBSTR(NA1,9,5)", 'C', 2, 2},  // the count is clipped to what remains
      {"SUBSTR(NA1,2)", 'C', 0, 0},    // without a count the result is empty
      {"IIF(LOG,'TAK','NIE')", 'C', 3, 3},
  };
  for (const Case& c : cases) {
    ExprPtr e = Parse(c.text);
    ASSERT_TRUE(e) << c.text;
    EXPECT_EQ(expr4result_type(e.get()), c.type) << c.text;
    EXPECT_EQ(expr4result_len(e.get()), c.length) << c.text;
    EXPECT_EQ(expr4key_width(e.get()), c.keyWidth) << c.text;
    EXPECT_STREQ(e->source, c.text);
  }
}

TEST_F(ExprTest, ChainedAndIsOneOperationAndPrioritiesHold) {
  ExprPtr e = Parse("LOG .AND. KDE>=100 .AND. .NOT.DELETED()");
  ASSERT_TRUE(e);
  // Operations are stored with arguments before the operation that uses them, so the last entry is
  // the root. Its span counts itself and everything below it, hence it equals the whole count.
  // Three terms joined by .AND. give one operation with three arguments, not two nested ones.
  const ExprOperation& last = e->operations[e->operationCount - 1];
  EXPECT_EQ(kExprFunctions[last.entry].group, kGrpAnd);
  EXPECT_EQ(last.argCount, 3);
  EXPECT_EQ(last.span, e->operationCount);
  EXPECT_EQ(expr4true(e.get()), 1);
}

TEST_F(ExprTest, TextAfterACompleteExpressionIsNotRead) {
  for (const char* text : {"NA1) + B", "NA1, B", "NA1)garbage ("}) {
    ExprPtr e = Parse(text);
    ASSERT_TRUE(e) << text;
    EXPECT_EQ(expr4result_len(e.get()), 10) << text;
    char* p = nullptr;
    EXPECT_EQ(expr4vary(e.get(), &p), 10);
    EXPECT_EQ(std::string(p, 10), "Kowalski  ");
  }
  // A closing parenthesis or a comma ends the reading quietly, but another name directly after a
  // complete operand is an error.
  EXPECT_EQ(ParseError("NA1 B"), -480);
}

TEST_F(ExprTest, BareCharacterFieldIsReadInPlace) {
  ExprPtr e = Parse("NA1");
  ASSERT_TRUE(e);
  char* p = nullptr;
  ASSERT_EQ(expr4vary(e.get(), &p), 10);
  // The result is a pointer into the record buffer, not a copy. A caller who keeps it sees the
  // text change as soon as the field does, so a value needed later must be copied.
  EXPECT_EQ(p, f4ptr(d4field(t, "NA1")));
  // The next record's value is seen without compiling again.
  Set("NA1", "Nowak");
  ASSERT_EQ(expr4vary(e.get(), &p), 10);
  EXPECT_EQ(std::string(p, 10), "Nowak     ");
}

// ---- Evaluation ------------------------------------------------------------------

TEST_F(ExprTest, CharacterResults) {
  // The expected text is a string_view because some results contain NULs, which the sv literals
  // count. "A-B" moves the trailing blanks of A to the end: "AB   " and "XYZ" give "ABXYZ" and
  // three blanks, still 8 characters. STR(KWO) has no decimals, so 1234.5 is rounded to 1235 in
  // the default width of 10.
  struct Case {
    const char* text;
    std::string_view expected;
  } cases[] = {
      {"A+B", "AB   XYZ"},
      {"A-B", "ABXYZ   "},
      {"'AB'+\"CD\"+[E'F]", "ABCDE'F"},
      {"STR(K1,3)", "  5"},
      {"STR(KWO)", "      1235"},
      {"STR(KWO,10,2)", "   1234.50"},
      {"STR(0.5,3,2)", "0.5"},  // width 3 leaves room for one decimal
      {"STR(-5,4)", "  -5"},
      {"STR(123456,5)", "*****"},
      {"STR(NUM*2+1,5,0)", "   85"},
      {"STR(NUM,0)", ""},         // no width: nothing to write
      {"STR(NUM,5,-2)", "   42"},  // negative decimals count as none
      {"SUBSTR(NA1,2,3)", "owa"},
      {"SUBSTR(NA1,8,5)", "i  "},
      {"LEFT(NA1,3)", "Kow"},
      {"LEFT(UPPER(NA1),3)+B", "KOWXYZ"},
      {"UPPER(NA1)", "KOWALSKI  "},
      {"TRIM(A)+B", "ABXYZ\0\0\0"sv},
      {"LTRIM('  AB')", "AB\0\0"sv},
      {"DTOS(DAT)", "20240315"},
      {"DTOS(DAT2)", "        "},
      {"DTOS(DAT+17)", "20240401"},
      {"DTOS(STOD('20240229')+1)", "20240301"},
      {"DTOS(DAT2+5)", "        "},  // the empty date stays empty
      {"DTOS(DAT)+STR(NUM,5,0)", "20240315   42"},
      {"IIF(LOG,'TAK','NIE')", "TAK"},
      {"IIF(NUM>100,'TAK','NIE')", "NIE"},
      {"DEL()", " "},
      {"DTOC(DAT)", ""},  // no date picture
      {"NAZWA_FIRM", "ABCD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.text), c.expected) << c.text;
  // Expressions work on code page bytes, so the literal is converted on the way in and the result
  // back to UTF-8 for the comparison.
  EXPECT_EQ(quiltest::Utf8(Value("UPPER('zażółć gęślą')"_cp).c_str()), "ZAŻÓŁĆ GĘŚLĄ");
}

TEST_F(ExprTest, NumberResults) {
  // Powers group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. Division by zero gives 0 and
  // raises nothing. A date read as a number is its Julian day, 2460385 for 15 March 2024, so date
  // arithmetic is plain addition of days: 20 days on is 4 April, month 4.
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"2^3^2", 64},
      {"2**3", 8},
      {"5/0", 0},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10-4-3", 3},
      {"-5+2", -3},
      {"NUM+1", 43},
      {"KWO*2", 2469},
      {"DAT-STOD('20240301')", 14},
      {"DAT2-DAT", 0},  // an empty first date stays as it is
      {"YEAR(DAT)", 2024},
      {"MONTH(DAT)", 3},
      {"DAY(DAT)", 15},
      {"MONTH(DAT+20)", 4},
      {"YEAR(DAT2)", 0},
      {"VAL('  12.5')", 12.5},
      {"VAL(STR(KWO,10,2))", 1234.5},
      {"PAGENO()", 0},
      {"RECCOUNT()", 0},
      {"STR(KWO,10,2)", 1234.5},  // a character result read as a number
      {"KWO", 1234.5},
      {"DAT", 2460385},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Number(c.text), c.expected) << c.text;
  EXPECT_DOUBLE_EQ(Number("DAT-DAT2"), 2460385);  // minus an empty date: the first date
}

TEST_F(ExprTest, LogicalResults) {
  // Character operands are equal when they agree over the shorter length, so 'AB'='ABC' holds both
  // ways round. The strict comparisons then let the longer text be greater, so 'ABC'>'AB' and
  // 'ABC'='AB' are both true. Code that assumes just one of <, = and > holds would be wrong here.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"'AB'='ABC'", 1},   {"'ABC'='AB'", 1},   {"'ABC'>'AB'", 1},  {"'AB'<'ABC'", 1},
      {"'AB'>='ABC'", 1},  {"'ABC'<='AB'", 1},  {"'AB'>'ABC'", 0},  {"'ABC'<'AB'", 0},
      {"'AB'#'ABC'", 0},   {"'AB'<>'AC'", 1},   {"'B'>'AZ'", 1},    {"'a'>'Z'", 1},
      {"'BC'$'ABCD'", 1},  {"'BD'$'ABCD'", 0},  {"'ABCDE'$'ABCD'", 0},
      {"KDE>=100", 1},     {"KDE<100", 0},      {"NUM=42", 1},      {"NUM#42", 0},
      {".NOT.DELETED() .AND. KDE>=100", 1},
      {".NOT. NUM = 42", 0},            // .NOT. takes the whole comparison
      {".NOT. LOG .AND. .F.", 0},       // but not the .AND.
      {".T. .OR. .F. .AND. .F.", 1},    // .AND. binds before .OR.
      {".t. .and. .not. .f.", 1},
      {"LOG", 1},
      {"LOG = .T.", 1},
      {"DAT = STOD('20240315')", 1},
      {"DAT > DAT2", 1},
      {"DAT+1 > DAT", 1},
      {"0*-1 = 0", 1},                  // -0 equals 0
      {"IIF(LOG, .F., .T.)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Truth(c.text), c.expected) << c.text;
  // By plain byte value the accented letter would lie above every ASCII letter and the second
  // comparison would fail. Both hold because comparisons use the national collation.
  EXPECT_EQ(Truth("'Ą'>'A' .AND. 'Ą'<'B'"_cp), 1);
}

TEST_F(ExprTest, DatePictureConversions) {
  std::snprintf(s->datePicture, sizeof s->datePicture, "DD-MM-CCYY");
  EXPECT_EQ(Value("DTOC(DAT)"), "15-03-2024");
  EXPECT_EQ(Value("DTOC(DAT+1)"), "16-03-2024");
  std::snprintf(s->datePicture, sizeof s->datePicture, "DD-MM-YY");
  EXPECT_EQ(Value("DTOS(CTOD('15-03-24'))"), "20240315");
  // With an empty picture CTOD() cannot read the text and yields the empty date, which DTOS()
  // writes as eight blanks.
  s->datePicture[0] = 0;
  EXPECT_EQ(Value("DTOS(CTOD('15-03-24'))"), "        ");
}

TEST_F(ExprTest, ClockFunctions) {
  char today[9] = {};
  TodayAsDateText(today);
  EXPECT_EQ(Value("DTOS(DATE())"), today);
  // The time itself changes between calls, so only its shape is checked: eight characters with
  // colons after the hours and the minutes.
  std::string time = Value("TIME()");
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

TEST_F(ExprTest, DeletionFlag) {
  ExprPtr filter = Parse(".NOT.DELETED() .AND. KDE>=100");
  ASSERT_TRUE(filter);
  // The first byte of the record is the deletion flag, '*' for a deleted record and a blank for a
  // live one. Writing it directly shows that the already compiled filter reads the flag at each
  // evaluation.
  d4record(t)[0] = '*';
  EXPECT_EQ(expr4true(filter.get()), 0);
  EXPECT_EQ(Value("DEL()"), "*");

  // A damaged flag is asked about only when the environment says so; the
  // answer does not change the result.
  d4record(t)[0] = 'X';
  // The silent setting is tried first, so the list of windows must still be empty. The second
  // setting then has to add exactly one question. In both cases the odd flag counts as not
  // deleted.
  env->badDeleteFlagAction = 1;
  EXPECT_EQ(Truth("DELETED()"), 0);
  EXPECT_TRUE(ui->shown.empty());
  env->badDeleteFlagAction = 0;
  EXPECT_EQ(Truth("DELETED()"), 0);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].kind, "box");
  EXPECT_NE(ui->shown[0].text.find("Błąd znacznika usunięcia rekordu w bazie"), std::string::npos);
  EXPECT_NE(ui->shown[0].text.find("EXPR"), std::string::npos);
  EXPECT_NE(ui->shown[0].text.find("Czy kontynuować ?"), std::string::npos);
}

TEST_F(ExprTest, FieldOfAnotherTableByAlias) {
  const DbfFieldInfo fields[] = {{"X", 'C', 4, 0}, {"ILE", 'N', 3, 0}, {nullptr, 0, 0, 0}};
  DbfTable* other = d4create(s, "DRUGA", fields, nullptr);
  ASSERT_NE(other, nullptr);
  d4blank(other);
  f4assign(d4field(other, "X"), "QQ");
  f4assign(d4field(other, "ILE"), " 12");
  // The alias is found whatever its case. X is 4 characters wide, so its two trailing blanks stay
  // in front of B.
  EXPECT_EQ(Value("druga->X+B"), "QQ  XYZ");
  EXPECT_DOUBLE_EQ(Number("DRUGA->ILE*NUM"), 504);
  // A known alias with an unknown field is reported by the field lookup, while an unknown alias
  // has a code of its own, -420.
  EXPECT_EQ(ParseError("DRUGA->NA1"), -210);  // a field the other table lacks
  d4close(other);
}

// ---- Errors ----------------------------------------------------------------------

TEST_F(ExprTest, ParseErrors) {
  // The chain starts with one term and the loop adds eighteen, giving 19 operands, which still
  // compile. One more is refused with -440. A change to the argument limit must move this pair
  // together.
  std::string chain19 = ".T.", chain20;
  for (int i = 1; i < 19; ++i) chain19 += " .AND. .T.";
  chain20 = chain19 + " .AND. .T.";
  std::string literal513 = "'" + std::string(513, 'x') + "'";
  // The two nesting cases only bracket the limit: 15 levels compile and 33 do not.
  std::string parens33 = std::string(33, '(') + "1" + std::string(33, ')');
  std::string parens15 = std::string(15, '(') + "1" + std::string(15, ')');
  struct Case {
    std::string text;
    int code;
  } cases[] = {
      {"IIF(LOG,'AB','ABC')", -422},
      {"SUBSTR(NA1,NUM,2)", -425},
      {"STR(KWO,K1)", -425},
      {"STR(KWO,200)", -425},  // wider than any number can be written
      {"LEFT(NA1,1+1)", -425},
      {"XYZ->NA1", -420},
      {"DATE(1)", -430},
      {"STR()", -430},
      {"LEFT(NA1,1,2)", -430},
      {"IIF(LOG,1)", -430},
      {chain20, -440},
      {chain19, 0},
      {"(NA1", -450},
      {"STR(NUM", -450},
      {"NA1 + 1", -460},
      {"UPPER(NUM)", -460},
      {"DAT + DAT", -460},
      {"FOO(1)", -470},
      {"RECCOUNTS()", -470},
      {"NA1 A", -480},
      {"NA1 == A", -490},
      {"NAZWISKOABC", -490},  // 11 characters
      {"", -490},
      {"()", -490},
      {"NA1 + ", -490},
      {"'abc", -500},
      {"[abc'", -500},
      {literal513, -920},
      {parens33, -920},
      {parens15, 0},
      {"QQQ", -210},  // the field lookup reports it
  };
  for (const Case& c : cases) EXPECT_EQ(ParseError(c.text.c_str()), c.code) << c.text;
}

TEST_F(ExprTest, ParseErrorWindowsNameTheCodeAndTheText) {
  // The returned code is ignored because the window is what is examined. It has to carry the code,
  // the message and the text that failed, so a user can find the faulty expression.
  ParseError("SUBSTR(NA1,NUM,2)");
  std::string w = LastWindow();
  EXPECT_NE(w.find("Błąd numer   -425"), std::string::npos) << w;
  EXPECT_NE(w.find("SUBSTR() and STR() need Constant Parameters"), std::string::npos) << w;
  EXPECT_NE(w.find("SUBSTR(NA1,NUM,2)"), std::string::npos) << w;

  ParseError("LEFT(NA1,1,2)");
  w = LastWindow();
  EXPECT_NE(w.find("Zła liczba parametrów"), std::string::npos) << w;
  EXPECT_NE(w.find("Funkcja:"), std::string::npos) << w;
  EXPECT_NE(w.find("LEFT"), std::string::npos) << w;

  ParseError("XYZ->NA1");
  w = LastWindow();
  // The missing alias stands on its own line before the full text, so both the name looked for and
  // its place can be seen.
  EXPECT_NE(w.find("Brak zbioru bazy danych\nXYZ\nXYZ->NA1"), std::string::npos) << w;
}

TEST_F(ExprTest, SilentParseErrorsLeaveNoErrorState) {
  s->exprErrors = 0;
  // Windows are counted before and after, so the check does not depend on what was shown earlier.
  // In silent mode the null result is the only sign of failure.
  std::size_t shown = ui->shown.size();
  EXPECT_EQ(Parse("IIF(LOG,'AB','ABC')"), nullptr);
  EXPECT_EQ(Parse("NA1 A"), nullptr);
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(ui->shown.size(), shown);
}

TEST_F(ExprTest, MemoAndGeneralFields) {
  quiltest::WriteFile("MEMO.DBF", RawTable({{"NA1", 'C', 5, 0}, {"MEM", 'M', 10, 0}, {"GEN", 'G', 10, 0}}, 0, {}));
  DbfTable* m = d4open(s, "MEMO");
  ASSERT_NE(m, nullptr);
  // The memo error is shown even while parse errors are silent.
  s->exprErrors = 0;
  EXPECT_EQ(expr4parse(m, "MEM"), nullptr);
  EXPECT_EQ(s->errorCode, -1020);
  EXPECT_NE(LastWindow().find("expr4parse_value()"), std::string::npos);
  // Without this the next parse would stop at the pending memo error and never reach the general
  // field.
  s->errorCode = 0;
  s->exprErrors = 1;
  EXPECT_EQ(expr4parse(m, "GEN"), nullptr);
  EXPECT_EQ(s->errorCode, -460);
  EXPECT_NE(LastWindow().find("Typ pola nie do użycia w wyrażeniu"), std::string::npos);
  s->errorCode = 0;
  d4close(m);
}

TEST_F(ExprTest, PendingEngineErrorStopsEverything) {
  // All three are compiled before the error is set, since nothing compiles while one is pending.
  ExprPtr n = Parse("NUM+1"), l = Parse("LOG"), c = Parse("NA1");
  ASSERT_TRUE(n && l && c);
  std::size_t shown = ui->shown.size();
  s->errorCode = -70;
  char* p = nullptr;
  EXPECT_EQ(Parse("NA1"), nullptr);
  EXPECT_EQ(expr4vary(c.get(), &p), -1);
  EXPECT_EQ(expr4key(c.get(), &p), -1);
  // A double has no value set aside for failure, so the 0 looks like a real result. A caller has
  // to look at the error code to tell them apart.
  EXPECT_EQ(expr4double(n.get()), 0);
  EXPECT_EQ(expr4true(l.get()), -1);
  EXPECT_EQ(ui->shown.size(), shown);
  // The first error stays in place: the refused calls neither replace it nor open a window.
  EXPECT_EQ(s->errorCode, -70);
}

TEST_F(ExprTest, TruthOfANonLogicalExpressionIsReported) {
  ExprPtr e = Parse("NUM+1");
  ASSERT_TRUE(e);
  s->exprErrors = 0;
  // Silent parse errors do not silence this one. The result is negative and therefore nonzero, so
  // a caller that tests it as a plain condition would take the error for true. Compare with 1 or
  // check the sign.
  EXPECT_EQ(expr4true(e.get()), -950);
  EXPECT_EQ(s->errorCode, -950);
  std::string w = LastWindow();
  EXPECT_NE(w.find("expr4true()\nWynik wyrażenia nie jest wartością logiczną"), std::string::npos) << w;
}

TEST_F(ExprTest, MisuseEndsTheProgram) {
  ExprPtr l = Parse("LOG");
  ASSERT_TRUE(l);
  // Each statement runs in a child process, so ending the program there leaves this test running.
  // Misuse by the calling code exits with status 1, unlike a bad expression text, which returns an
  // error code.
  EXPECT_EXIT(expr4parse(nullptr, "NA1"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(expr4parse(t, nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(expr4vary(l.get(), nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(expr4double(l.get()), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(KeyFunctionsFor('X', 0), ::testing::ExitedWithCode(1), "");
}

// ---- Keys --------------------------------------------------------------------------

TEST_F(ExprTest, NumericKeysAreByteExact) {
  // The cases show the layout. The first byte is 0x34 plus the number of digits before the point:
  // 123.45 gives 37, 0.05 gives 33. The second holds the digit count times 4 plus 1, with 0x80
  // added for a negative: five digits give 15 or 95. The rest are decimal digits, two to a byte
  // from the left, without leading or trailing zeros. So 100.00 is one digit with exponent 3.
  struct Case {
    const char* text;  // as a numeric field holds it
    double value;
    const char* key;
  } cases[] = {
      {"  123.45", 123.45, "37 15 12 34 50 00 00 00 00 00 00 00"},
      {" -123.45", -123.45, "37 95 12 34 50 00 00 00 00 00 00 00"},
      {"    0.05", 0.05, "33 05 50 00 00 00 00 00 00 00 00 00"},
      {"    0.00", 0, "34 01 00 00 00 00 00 00 00 00 00 00"},
      {"   -0.00", 0, "34 01 00 00 00 00 00 00 00 00 00 00"},  // zero is never negative
      {"  100.00", 100, "37 05 10 00 00 00 00 00 00 00 00 00"},
      {"     -.5", -0.5, "34 85 50 00 00 00 00 00 00 00 00 00"},
      {" 1234567.89", 1234567.89, "3B 25 12 34 56 78 90 00 00 00 00 00"},
  };
  char key[kNumericKeyLength];
  for (const Case& c : cases) {
    // The text goes in with its leading blanks and an explicit length, as a field in the record
    // has no NUL after it.
    c4bcd_from_a(key, c.text, static_cast<int>(std::strlen(c.text)));
    EXPECT_EQ(Hex({key, sizeof key}), c.key) << "text " << c.text;
    NumericKeyFromDouble(key, c.value);
    EXPECT_EQ(Hex({key, sizeof key}), c.key) << "double " << c.value;
  }
  // Twenty digits are kept (the last, a zero, is not counted); the exponent
  // counts every digit before the point.
  c4bcd_from_a(key, "123456789012345678901234", 24);
  EXPECT_EQ(Hex({key, sizeof key}), "4C 4D 12 34 56 78 90 12 34 56 78 90");
  // The length 23 covers the sign, 20 digits, the point and one decimal. Twenty digits give 20*4+1
  // = 0x51, and the sign makes it D1. The .5 is cut off, not rounded: the digits still end in 91.
  c4bcd_from_a(key, "-12345678901234567891.5", 23);
  EXPECT_EQ(Hex({key, sizeof key}), "48 D1 12 34 56 78 90 12 34 56 78 91");

  // Keys of a numeric field and of a computed number.
  EXPECT_EQ(Hex(Key("KWO")), "38 15 12 34 50 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(Key("KWO+0")), "38 15 12 34 50 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(Key("RECCOUNT()")), "34 01 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(ExprTest, NumericKeysSortExactlyAsTheirValues) {
  // Decimal values of 1 to 15 significant digits over a wide range, some of
  // them zero, of both signs.
  std::mt19937_64 rng(20240315);
  // Fifteen significant decimal digits survive the way into a double and back, so different values
  // here must also give different keys.
  std::vector<double> values;
  for (int i = 0; i < 10000; ++i) {
    int digits = 1 + static_cast<int>(rng() % 15);
    unsigned long long mantissa = rng() % static_cast<unsigned long long>(std::pow(10.0, digits));
    // Every 97th value is zero, with a random sign and exponent. A negative zero equals zero as a
    // double, so its key has to be equal too.
    if (i % 97 == 0) mantissa = 0;
    // Gives exponents from -25 to 15.
    int exponent = static_cast<int>(rng() % 41) - 25;
    char text[48];
    std::snprintf(text, sizeof text, "%s%llue%d", rng() % 2 ? "-" : "", mantissa, exponent);
    values.push_back(std::strtod(text, nullptr));
  }
  std::vector<std::string> keys;
  for (double v : values) {
    char key[kNumericKeyLength];
    NumericKeyFromDouble(key, v);
    keys.emplace_back(key, sizeof key);
  }
  // Positions are sorted instead of the keys, so each key can still be traced back to its value.
  std::vector<int> byKey(values.size());
  for (std::size_t i = 0; i < byKey.size(); ++i) byKey[i] = static_cast<int>(i);
  std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
    return NumericKeyCompare(keys[a].data(), keys[b].data(), kNumericKeyLength) < 0;
  });
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  // The values are compared, not the positions, since equal values may come out of the sort in any
  // order.
  for (std::size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(values[byKey[i]], sorted[i]) << i;
  // Equal keys only for equal values.
  for (std::size_t i = 0; i + 1 < byKey.size(); ++i) {
    int c = NumericKeyCompare(keys[byKey[i]].data(), keys[byKey[i + 1]].data(), kNumericKeyLength);
    // Checks both directions: equal neighbours must have equal keys, and different ones different
    // keys.
    ASSERT_EQ(c == 0, values[byKey[i]] == values[byKey[i + 1]]) << values[byKey[i]];
  }

  // Arbitrary doubles: never out of order; equal keys only where the values
  // agree to 15 significant digits.
  std::uniform_real_distribution<double> logMagnitude(-20, 20);
  std::vector<double> raw;
  // The logarithm is drawn evenly, so small and large magnitudes from 1e-20 to 1e20 are equally
  // common. Drawing the value itself would leave almost only large ones.
  for (int i = 0; i < 10000; ++i) raw.push_back((rng() % 2 ? -1 : 1) * std::pow(10.0, logMagnitude(rng)));
  std::sort(raw.begin(), raw.end());
  char k1[kNumericKeyLength], k2[kNumericKeyLength];
  for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
    NumericKeyFromDouble(k1, raw[i]);
    NumericKeyFromDouble(k2, raw[i + 1]);
    int c = NumericKeyCompare(k1, k2, kNumericKeyLength);
    // The values are already in ascending order, so a key may equal the next one but never exceed
    // it.
    ASSERT_LE(c, 0) << raw[i] << " " << raw[i + 1];
    if (c == 0) {
      char t1[32], t2[32];
      std::snprintf(t1, sizeof t1, "%.14e", raw[i]);
      std::snprintf(t2, sizeof t2, "%.14e", raw[i + 1]);
      ASSERT_STREQ(t1, t2);
    }
  }
}

TEST_F(ExprTest, NumericKeyOfAFieldTextEqualsThatOfItsValue) {
  // A seek with a double must find the key a numeric field gave.
  std::mt19937_64 rng(7);
  char text[15], fromText[kNumericKeyLength], fromDouble[kNumericKeyLength];
  for (int i = 0; i < 2000; ++i) {
    // The range of cents gives amounts from -10000000000.00, which fills all 14 characters, up to
    // 9999999999.99.
    long long cents = static_cast<long long>(rng() % 2000000000000ULL) - 1000000000000LL;
    double v = static_cast<double>(cents) / 100;
    c4dtoa(v, text, 14, 2, 1);
    c4bcd_from_a(fromText, text, 14);
    NumericKeyFromDouble(fromDouble, v);
    ASSERT_EQ(Hex({fromText, sizeof fromText}), Hex({fromDouble, sizeof fromDouble})) << text;
  }
}

TEST_F(ExprTest, NumericKeysAtTheEndsOfTheRange) {
  char zero[kNumericKeyLength], tiny[kNumericKeyLength], one[kNumericKeyLength];
  char huge[kNumericKeyLength], inf[kNumericKeyLength], minusHuge[kNumericKeyLength];
  NumericKeyFromDouble(zero, 0);
  NumericKeyFromDouble(tiny, 1e-60);  // beyond the exponent byte: zero
  NumericKeyFromDouble(one, 1);
  NumericKeyFromDouble(huge, 1e250);  // beyond it the other way: the greatest key
  NumericKeyFromDouble(inf, INFINITY);
  NumericKeyFromDouble(minusHuge, -1e250);
  EXPECT_EQ(Hex({tiny, 12}), Hex({zero, 12}));
  // The largest exponent byte and twenty nines. Values too large for the format all share this
  // key, so they sort last but cannot be told apart.
  EXPECT_EQ(Hex({huge, 12}), "FF 51 99 99 99 99 99 99 99 99 99 99");
  EXPECT_EQ(Hex({inf, 12}), Hex({huge, 12}));
  EXPECT_LT(NumericKeyCompare(one, huge, 12), 0);
  EXPECT_LT(NumericKeyCompare(minusHuge, zero, 12), 0);
  // Zero lies between the negative and the positive numbers, whatever their
  // exponents.
  char small[kNumericKeyLength], minusSmall[kNumericKeyLength];
  // The key of 0.05 begins with 33 and that of zero with 34, so comparing exponent bytes alone
  // would put 0.05 below zero. The comparison has to treat zero separately.
  NumericKeyFromDouble(small, 0.05);
  NumericKeyFromDouble(minusSmall, -0.05);
  EXPECT_LT(NumericKeyCompare(zero, small, 12), 0);
  EXPECT_GT(NumericKeyCompare(zero, minusSmall, 12), 0);
}

// The builder of numeric keys from doubles as it was first written: the
// value written with 15 significant digits ("%.14e"), that text turned
// into plain decimal digits and those into the key.  The builder computes
// the same digits from the double's bits and must give the same bytes.
std::string FormattedNumericKey(double v) {
  char e[40];
  std::snprintf(e, sizeof e, "%.14e", std::fabs(v));
  // The text has the form d.dddddddddddddde+XX. The first digit and the 14 after the point make
  // fifteen; the 'e' stands at position 16, so the exponent with its sign starts at 17.
  std::string digits = std::string(1, e[0]) + std::string(e + 2, 14);
  // Scientific form has one digit before the point, while the key counts all of them, hence the 1:
  // 123.45 is written with e+02 and has exponent 3.
  int exponent = std::atoi(e + 17) + 1;
  std::string text = v < 0 ? "-" : "";
  // Places the point by the exponent. For 0.05 the exponent is -1, giving "0.", one zero and then
  // the digits. From 15 on the point lies behind all the digits and zeros fill the gap.
  if (exponent <= 0)
    text += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  else if (exponent >= 15)
    text += digits + std::string(static_cast<std::size_t>(exponent - 15), '0');
  else
    text += digits.substr(0, static_cast<std::size_t>(exponent)) + "." + digits.substr(static_cast<std::size_t>(exponent));
  char key[kNumericKeyLength];
  c4bcd_from_a(key, text.data(), static_cast<int>(text.size()));
  return {key, sizeof key};
}

TEST_F(ExprTest, NumericKeysOfDoublesMatchTheirFifteenDigitText) {
  std::vector<double> values = {
      1, 0.1, 0.5, 0.05, 0.15, 0.25, 0.35, 123.45, 99.99, 1e-2, 1234567.89, 2.5, 3.5,
      999999999999999.5,    // an exact half up to the next power of ten
      999999999999998.5,    // an exact half staying on its even digit
      1234567890123455.0,   // halves of the 15th digit, up and down to the even digit
      1234567890123445.0, 12345678901234.5, 12345678901235.5, 1.000030517578125,
      9007199254740992.0, 9007199254740991.0, 4503599627370497.0,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 5e-324, 2.2250738585072009e-308,
      1e-53, 9.999999999999999e-54, 9.99999999999999e-54, 1e-52, 1e-60, 1e203, 9.99999999999999e202,
      9.999999999999995e202, 1e204, 1e250, 1e-12, 1e-13, 1e42, 1e43, 123456789012345678e20,
  };
  // Powers of ten and the doubles next to them, where the digits carry.
  for (int e = -325; e <= 308; ++e) {
    // At the bottom of the range pow() underflows to 0. Stepping up from there yields the smallest
    // subnormal numbers, and the zero itself stays in as a case.
    double p = std::pow(10.0, e);
    double down = p, up = p;
    values.push_back(p);
    for (int i = 0; i < 3; ++i) {
      down = std::nextafter(down, 0.0);
      up = std::nextafter(up, INFINITY);
      values.push_back(down);
      values.push_back(up);
    }
  }
  std::mt19937_64 rng(19);
  // Exact halves of the 15th digit: integers of 16 digits ending in 5, and
  // odd numbers over powers of two whose decimal digits are 16 (c x 5^p
  // ends in 5).
  for (int i = 0; i < 2000; ++i) {
    // The largest result, 8999999999999995, is still below 2^53, so these 16-digit integers are
    // exact doubles and the final 5 is a true half.
    uint64_t n = 100000000000000ull + rng() % 800000000000000ull;
    values.push_back(static_cast<double>(n * 10 + 5));
    values.push_back(static_cast<double>(1000000000000ull + rng() % 9000000000000ull) + 0.5);
  }
  for (int p = 1; p <= 22; ++p) {
    double five = std::pow(5.0, p);
    // c / 2^p equals c x 5^p / 10^p, so the bounds place c x 5^p at about 16 digits. Setting the
    // lowest bit keeps c odd, so the product ends in 5. With p = 1 and c = 200000000000001 the
    // value is 100000000000000.5.
    auto low = static_cast<uint64_t>(std::ceil(1e15 / five)), high = static_cast<uint64_t>(1e16 / five);
    for (int i = 0; i < 60; ++i) {
      uint64_t c = (low + rng() % (high - low + 1)) | 1;
      values.push_back(std::ldexp(static_cast<double>(c), -p));
    }
  }
  // Amounts as the ledger holds them, decimals of many sizes and any bits.
  for (int i = 0; i < 8000; ++i) values.push_back(static_cast<double>(rng() % 100000000000000ull) / 100);
  for (int i = 0; i < 8000; ++i) {
    // Up to 17 digits, more than a key built from a double keeps, so many of these need rounding.
    int digits = 1 + static_cast<int>(rng() % 17);
    unsigned long long mantissa = rng() % static_cast<unsigned long long>(std::pow(10.0, digits));
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", mantissa + 1, static_cast<int>(rng() % 80) - 40);
    values.push_back(std::strtod(text, nullptr));
  }
  for (int i = 0; i < 30000; ++i) {
    // The sign bit is masked off because the checking loop tries both signs itself. Infinities,
    // NaNs and zeros are dropped below.
    uint64_t bits = rng() & 0x7FFFFFFFFFFFFFFFull;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v) && v != 0) values.push_back(v);
  }
  char key[kNumericKeyLength];
  int checked = 0;
  for (double v : values) {
    for (double signed_ : {v, -v}) {
      NumericKeyFromDouble(key, signed_);
      std::string want = FormattedNumericKey(signed_);
      // The bytes are compared first, so the hex texts are built only for a mismatch. The
      // assertion inside then reports it.
      if (std::memcmp(key, want.data(), sizeof key) != 0)
        ASSERT_EQ(Hex({key, sizeof key}), Hex(want)) << std::hexfloat << signed_;
      ++checked;
    }
  }
  // Keeps the test from passing on an almost empty list if one of the generators above is changed.
  EXPECT_GT(checked, 100000);
}

TEST_F(ExprTest, CollationCompareAnswersTheRanksOfTheFirstDifferingByte) {
  // Pairs sharing a prefix of every length up to 40 bytes, differing in one
  // byte or in their tails, compared over lengths that end before, at and
  // after the difference: the answer is the rank difference of the first
  // differing byte, byte by byte.
  auto reference = [](const std::string& a, const std::string& b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
      if (a[i] != b[i])
        return kKeyCollationRank[static_cast<uint8_t>(a[i])] - kKeyCollationRank[static_cast<uint8_t>(b[i])];
    return 0;
  };
  std::mt19937 rng(5);
  // The length is given because the added string begins with a NUL, which would otherwise end it
  // at once.
  const std::string alphabet = Utf8ToCodePage("AaĄąBbZzŻżŹź 09.-") + std::string("\x00\x7F\xFF", 3);
  auto pick = [&] { return alphabet[rng() % alphabet.size()]; };
  int differing = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string a(48, ' ');
    for (char& c : a) c = pick();
    std::string b = a;
    auto at = static_cast<std::size_t>(rng() % 41);
    // The new byte may happen to equal the old one, so some pairs stay identical and must compare
    // as 0.
    b[at] = pick();
    if (rng() % 3 == 0)
      for (std::size_t j = at + 1; j < b.size(); ++j) b[j] = pick();
    // Lengths run from 0 to 48, the full text. When the length does not reach the changed
    // position, only the common prefix is compared and the answer is 0.
    auto n = static_cast<uint32_t>(rng() % 49);
    int want = reference(a, b, n);
    if (want != 0) ++differing;
    ASSERT_EQ(CollationCompare(a.data(), b.data(), n), want) << "difference at " << at << ", length " << n;
    // Swapping the texts must exactly negate the answer, since it is a difference of ranks and not
    // just a sign.
    ASSERT_EQ(CollationCompare(b.data(), a.data(), n), -want);
  }
  EXPECT_GT(differing, 10000);
}

TEST_F(ExprTest, DateKeys) {
  // A date key is a raw double inside a character buffer. Copying it out avoids reading through a
  // pointer that may not be aligned.
  auto day = [](const std::string& key) {
    double d;
    std::memcpy(&d, key.data(), sizeof d);
    return d;
  };
  EXPECT_EQ(day(Key("DAT")), 2460385.0);
  EXPECT_EQ(day(Key("DAT2")), 1.0e100);            // a blank date field
  // Adding 0 makes the field a computed date, and its empty value then gets a different, larger
  // key than the blank field. A search for empty dates must use the form the tag's own expression
  // produces.
  EXPECT_EQ(day(Key("DAT2+0")), 1.0e300);          // a computed empty date
  EXPECT_EQ(day(Key("STOD(DTOS(DAT2))")), 1.0e300);
  EXPECT_EQ(day(Key("DAT+1")), 2460386.0);
  // 2023 is not a leap year. The invalid date gets -1, which sorts before every real date, while
  // blank ones sort after.
  Set("DAT", "20230229");
  EXPECT_EQ(day(Key("DAT")), -1.0);  // an invalid date

  // Empty dates sort after every real date.
  std::string real = DoubleBytes(2460385), blank = DoubleBytes(1e100), empty = DoubleBytes(1e300);
  EXPECT_EQ(DateKeyCompare(real.data(), blank.data(), 8), -1);
  EXPECT_EQ(DateKeyCompare(blank.data(), empty.data(), 8), -1);
  // Greater is answered with 2 here and less with -1, so callers may rely on the sign only.
  EXPECT_EQ(DateKeyCompare(empty.data(), real.data(), 8), 2);
  EXPECT_EQ(DateKeyCompare(real.data(), real.data(), 8), 0);

  // A search text and a double in date-key form.
  KeyFunctions f = KeyFunctionsFor('D', 0);
  char key[8];
  f.fromText(key, "20240315", 8);
  EXPECT_EQ(day({key, 8}), 2460385.0);
  f.fromDouble(key, 2460386.0);
  EXPECT_EQ(day({key, 8}), 2460386.0);
  // The second argument 1 selects the reversed order: the same pair gave -1 above.
  EXPECT_EQ(KeyFunctionsFor('D', 1).compare(real.data(), blank.data(), 8), 1);
}

TEST_F(ExprTest, CharacterKeysFollowTheNationalCollation) {
  // Each text sorts strictly after the one before it.
  const char* order[] = {
      " ", "0", "9", "A", "Ą", "B", "C", "Ć", "D", "E", "Ę", "L", "Ł", "M", "N", "Ń", "O", "Ó", "P",
      "S", "Ś", "T", "Z", "Ź", "Ż", "a", "ą", "b", "c", "ć", "e", "ę", "l", "ł", "n", "ń", "o", "ó",
      "s", "ś", "z", "ź", "ż", "(", "!",
  };
  // Each letter becomes a single byte in the code page, which is why a comparison over length 1 is
  // enough below.
  std::vector<std::string> cp;
  for (const char* u : order) cp.push_back(Utf8ToCodePage(u));
  // Only neighbours are compared, in both directions. As the answer is a difference of ranks,
  // rising neighbours make the whole list rise.
  for (std::size_t i = 0; i + 1 < cp.size(); ++i) {
    EXPECT_LT(CollationCompare(cp[i].data(), cp[i + 1].data(), 1), 0) << order[i] << " " << order[i + 1];
    EXPECT_GT(CollationCompare(cp[i + 1].data(), cp[i].data(), 1), 0) << order[i] << " " << order[i + 1];
  }
  // Longer texts compare at their first difference; equal bytes are equal.
  EXPECT_LT(CollationCompare("ABC", "ABD", 3), 0);
  EXPECT_EQ(CollationCompare("ABC", "ABD", 2), 0);
  std::string zolw = Utf8ToCodePage("Żółw"), zubr = Utf8ToCodePage("Zubr");
  // The first byte decides: the letter with the dot ranks after plain Z, so the following letters
  // are not looked at.
  EXPECT_GT(CollationCompare(zolw.data(), zubr.data(), 4), 0);
  KeyFunctions f = KeyFunctionsFor('C', 1);
  EXPECT_GT(f.compare(zubr.data(), zolw.data(), 4), 0);
  // Character keys have no conversion from a double, so a caller must test this pointer before
  // using it.
  EXPECT_EQ(f.fromDouble, nullptr);

  // Character keys are the bytes of the value; TRIM() leaves blanks at the
  // end instead of NULs.
  EXPECT_EQ(Key("UPPER(NA1)"), "KOWALSKI  ");
  EXPECT_EQ(Key("TRIM(A)+B"), "ABXYZ   ");
  // TRIM() closes the gap before the bar, but the key keeps the full width of 10 + 1 = 11 bytes,
  // so two blanks follow.
  EXPECT_EQ(Key("UPPER(TRIM(NA1))+'|'"), "KOWALSKI|  ");
  EXPECT_EQ(Key("DTOS(DAT)+STR(RECNO(),5,0)"), "20240315   -1");
}

}  // namespace
