// Amounts in words: grammatical forms, grosze, rounding, currencies and the
// per-digit words of payment orders.
#include <gtest/gtest.h>

#include <string>

#include "env/print/words.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using quiltest::Utf8;

struct WordsCase {
  double amount;
  const char* words;
};

// The noun follows the last digits: 2 to 4 take złote, but 12 to 14 take złotych, and złoty stands
// only for exactly 1, so 21 and 101 take złotych. Thousands, millions and grosze follow the same
// pattern.
TEST(Slownie, AmountsInPolishWithTheirGrammaticalForms) {
  // 0.29 * 100 comes out just below 29 in binary, so cutting off the fraction would lose a grosz.
  // -0.001 rounds to zero and must then lose its minus.
  const WordsCase cases[] = {
      {0, "zero złotych zero groszy "},
      {1, "jeden złoty zero groszy "},
      {2, "dwa złote zero groszy "},
      {5, "pięć złotych zero groszy "},
      {11, "jedenaście złotych zero groszy "},
      {12, "dwanaście złotych zero groszy "},
      {14, "czternaście złotych zero groszy "},
      {21, "dwadzieścia jeden złotych zero groszy "},
      {22, "dwadzieścia dwa złote zero groszy "},
      {100, "sto złotych zero groszy "},
      {101, "sto jeden złotych zero groszy "},
      {112, "sto dwanaście złotych zero groszy "},
      {1000, "jeden tysiąc złotych zero groszy "},
      {1001, "jeden tysiąc jeden złotych zero groszy "},
      {1002, "jeden tysiąc dwa złote zero groszy "},
      {2000, "dwa tysiące złotych zero groszy "},
      {5000, "pięć tysięcy złotych zero groszy "},
      {12000, "dwanaście tysięcy złotych zero groszy "},
      {21000, "dwadzieścia jeden tysięcy złotych zero groszy "},
      {22000, "dwadzieścia dwa tysiące złotych zero groszy "},
      {101000, "sto jeden tysięcy złotych zero groszy "},
      {12345.67, "dwanaście tysięcy trzysta czterdzieści pięć złotych sześćdziesiąt siedem groszy "},
      {1000000, "jeden milion złotych zero groszy "},
      {1002000, "jeden milion dwa tysiące złotych zero groszy "},
      {2000000, "dwa miliony złotych zero groszy "},
      {5000000, "pięć milionów złotych zero groszy "},
      {1000000000, "jeden miliard złotych zero groszy "},
      {3000000000.0, "trzy miliardy złotych zero groszy "},
      {1.01, "jeden złoty jeden grosz "},
      {2.22, "dwa złote dwadzieścia dwa grosze "},
      {0.12, "zero złotych dwanaście groszy "},
      {0.29, "zero złotych dwadzieścia dziewięć groszy "},
      {0.10, "zero złotych dziesięć groszy "},
      {999.99, "dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy "},
      {-5.5, "minus pięć złotych pięćdziesiąt groszy "},
      {-1, "minus jeden złoty zero groszy "},
      {-0.001, "zero złotych zero groszy "},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(Utf8(slownie(c.amount, nullptr)), c.words) << c.amount;
}

// 1.005 is stored slightly below its decimal value, so its half grosz arrives as 0.4999..., which
// is still above the limit.
TEST(Slownie, RoundsToGroszeAsTheFiguresDo) {
  // A fraction of a grosz from 0.49995 up counts as a half, as in ROUND.
  EXPECT_EQ(Utf8(slownie(1.005, nullptr)), "jeden złoty jeden grosz ");
  EXPECT_EQ(Utf8(slownie(1.004, nullptr)), "jeden złoty zero groszy ");
  // 199.9 grosze round up to 200 and carry into the złote, which also changes the noun from złoty
  // to złote.
  EXPECT_EQ(Utf8(slownie(1.999, nullptr)), "dwa złote zero groszy ");
}

TEST(Slownie, ForeignCurrencyReplacesTheUnitAndDropsTheGroszeWord) {
  EXPECT_EQ(Utf8(slownie(3, "EUR")), "trzy EUR zero ");
  // Three letters of the currency are used, so EURO prints as EUR. The grosze number stands
  // without a noun.
  EXPECT_EQ(Utf8(slownie(1.25, "EURO")), "jeden EUR dwadzieścia pięć ");
  // PLN is the home currency.
  EXPECT_EQ(Utf8(slownie(3, "PLN")), "trzy złote zero groszy ");
  EXPECT_EQ(Utf8(slownie(3, "")), "trzy złote zero groszy ");
}

TEST(Slownie, LongResultsAreCutAndHugeAmountsRefused) {
  std::string words = slownie(777777777777.77, nullptr);
  // The size is taken before Utf8, because the conversion can lengthen the text.
  EXPECT_EQ(words.size(), 148u);
  EXPECT_EQ(Utf8(words.c_str()).rfind("siedemset siedemdziesiąt siedem miliardów ", 0), 0u);
  // The words go up to hundreds of miliardy, so 1e12 is already refused. A refusal gives an empty
  // string, not null.
  EXPECT_STREQ(slownie(1e12, nullptr), "");
  EXPECT_STREQ(slownie(-1e15, nullptr), "");
  // NaN makes ordinary comparisons false, so a range check written as amount >= 1e12 would let it
  // through.
  EXPECT_STREQ(slownie(0.0 / 0.0, nullptr), "");
  // The buffer is shared: the next call replaces the text.
  const char* first = slownie(1, nullptr);
  slownie(2, nullptr);
  EXPECT_EQ(Utf8(first), "dwa złote zero groszy ");
}

TEST(Slownie3, PerDigitWordsOfPaymentOrders) {
  char out[64];
  // Each digit gives the first three letters of its word and a star. The two digits after the
  // separator stay figures over 100.
  slownie_3("123.45", out, 6, nullptr, sizeof out);
  EXPECT_EQ(Utf8(out), "jed*dwa*trz*zł 45/100");
  // The leading blank is skipped, and the comma separates like the dot.
  slownie_3(" 50,07", out, 6, "EUR", sizeof out);
  EXPECT_EQ(Utf8(out), "pię*zer* EUR 07/100");
  // Only the first `count` characters count; no separator, no "/100".
  slownie_3("9876", out, 2, nullptr, sizeof out);
  EXPECT_EQ(Utf8(out), "dzi*osi*");
  // The result never passes the caller's buffer.
  char small[6];
  // Six bytes hold five characters and the terminator, so the cut falls inside dwa.
  slownie_3("123.45", small, 6, nullptr, sizeof small);
  EXPECT_STREQ(small, "jed*d");
}

}  // namespace
