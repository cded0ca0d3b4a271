/*
 * Checks the routines that turn table fields and plain values into printed texts: addresses,
 * document and account numbers, identifiers, file names, fitted columns, rates and dates. One
 * fixture table supplies the fields, and its widths matter, because a field delivers its text
 * padded with blanks. Several routines come in two forms, one for text and one for a field, and
 * both are held to the same result. Most cases stand at a limit: an empty or null part, a text
 * that is too long, or a value out of range.
 */
#include "common/formatters.h"

#include <cstring>
#include <string>

#include "env/text/cp_literal.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

using commontest::CommonTest;
using quiltest::Utf8;

class FormattersTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    // The widths of PRE, NUM and SUF (4, 6 and 9) set the layout that DocumentNumberFieldText is
    // expected to give, so changing one here changes those expected texts.
    t = MakeTable("FMT", {{"KOD", 'C', 6, 0},
                          {"POC", 'C', 20, 0},
                          {"MIA", 'C', 20, 0},
                          {"ULI", 'C', 30, 0},
                          {"NRD", 'C', 8, 0},
                          {"NRM", 'C', 8, 0},
                          {"PRE", 'C', 4, 0},
                          {"NUM", 'N', 6, 0},
                          {"SUF", 'C', 9, 0},
                          {"KNT", 'C', 40, 0}});
    // A failure here stops the test before its body runs, so the field pointers, which have no
    // initial value, are not used.
    ASSERT_NE(t, nullptr);
    kod = d4field(t, "KOD");
    poc = d4field(t, "POC");
    mia = d4field(t, "MIA");
    uli = d4field(t, "ULI");
    nrd = d4field(t, "NRD");
    nrm = d4field(t, "NRM");
    pre = d4field(t, "PRE");
    num = d4field(t, "NUM");
    suf = d4field(t, "SUF");
    knt = d4field(t, "KNT");
  }
  void TearDown() override {
    d4close(t);
    CommonTest::TearDown();
  }
  DbfTable* t = nullptr;
  DbfField *kod, *poc, *mia, *uli, *nrd, *nrm, *pre, *num, *suf, *knt;
};

TEST_F(FormattersTest, AddressLines) {
  struct Case {
    const char *postalCode, *postOffice, *town, *street, *house, *flat;
    bool withPostalCode, withStreet;
    const char* expected;  // UTF-8
  };
  const char* dziekanow = "Dziekanów Leśny"_cp;
  const char* lomianki = "Łomianki"_cp;
  const char* krakow = "Kraków"_cp;
  const Case cases[] = {
      // First line (postal code, post office, town).
      {"00-950", "WARSZAWA", "Warszawa", "", "", "", true, false, "00-950 Warszawa"},
      {"00-950", "", "Warszawa", "", "", "", true, false, "00-950 Warszawa"},
      {"05-092", lomianki, dziekanow, "", "", "", true, false, "05-092 Łomianki"},
      // Second line (no postal code): the place only where another post office serves it.
      {"", "Warszawa ", " warszawa", "Mokotowska", "5", "12", false, true, "Mokotowska 5/12"},
      {"", lomianki, dziekanow, "Kolejowa", "5", "12", false, true, "Dziekanów Leśny Kolejowa 5/12"},
      {"", lomianki, dziekanow, "Kolejowa", "5", "", false, true, "Dziekanów Leśny Kolejowa 5"},
      {"", "", krakow, "", "17", "", false, true, "17"},
      // All in one line.
      {"05-092", lomianki, dziekanow, "Kolejowa", "5", "12", true, true,
       "05-092 Łomianki Dziekanów Leśny Kolejowa 5/12"},
      {"  ", "", "", " ", "", "", true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // All six fields are written in every round, empty texts too, so nothing of the previous
    // address stays in the row.
    FldCopyString(kod, c.postalCode);
    FldCopyString(poc, c.postOffice);
    FldCopyString(mia, c.town);
    FldCopyString(uli, c.street);
    FldCopyString(nrd, c.house);
    FldCopyString(nrm, c.flat);
    // A null pointer, not an empty field, tells which line is wanted. Without the postal code the
    // place is printed only when the post office is filled and differs from it. "Warszawa " and "
    // warszawa" count as equal, since case and outer blanks are ignored, and the line is just
    // "Mokotowska 5/12".
    const char* line = JoinNameAddress(c.withPostalCode ? kod : nullptr, poc, mia, c.withStreet ? uli : nullptr,
                                       c.withStreet ? nrd : nullptr, c.withStreet ? nrm : nullptr);
    EXPECT_EQ(Utf8(line), c.expected);
  }
  EXPECT_STREQ(JoinNameAddress(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), "");
}

TEST_F(FormattersTest, DocumentNumbers) {
  struct Case {
    const char* prefix;
    long number;
    const char* suffix;
    const char* expected;
  };
  const Case cases[] = {
      {"FV", 12, "2024", "FV/12/2024"},
      {"", 7, "", "7"},
      {nullptr, 7, nullptr, "7"},
      {"FAKTURA", 3, "", "FAKT/3"},
      {"  FV  ", 5, "  A  ", "FV/5/A"},
      {"    ", 5, "    ", "5"},
      {"K", 1, "1234567890AB", "K/1/123456789"},
  };
  // Parts are trimmed and then cut, the prefix to 4 characters and the suffix to 9. An empty part
  // takes its slash with it, so number 7 alone gives "7" and not "/7/".
  for (const auto& c : cases) EXPECT_STREQ(FormatDocumentNumber(c.prefix, c.number, c.suffix), c.expected);

  struct FixedCase {
    const char* prefix;
    int prefixWidth;
    long number;
    int numberWidth;
    const char* suffix;
    int suffixWidth;
    const char* expected;
  };
  const FixedCase fixed[] = {
      {"FV", 4, 12, 6, "2024", 5, "FV  /    12/2024 "},
      {"", 4, 12, 6, "", 5, "         12      "},  // blanks where the slashes go
      {"FAKTURA", 4, 3, 2, "X", 1, "FAKT/ 3/X"},
      {"FV", 2, 1234567, 3, "A", 1, "FV/***/A"},
  };
  for (const auto& c : fixed) {
    std::string text = FormatDocumentNumberFixed(c.prefix, c.prefixWidth, c.number, c.numberWidth, c.suffix,
                                                 c.suffixWidth);
    EXPECT_EQ(text, c.expected);
    // The fixed form keeps its length whatever the parts hold: 4 + 6 + 5 and two places for the
    // slashes make 17. A number too wide for its column becomes asterisks and does not push the
    // suffix along.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(c.prefixWidth + c.numberWidth + c.suffixWidth + 2));
  }

  FldCopyString(pre, "FV");
  ToFieldCopyLongint(num, 12);
  FldCopyString(suf, "2024");
  EXPECT_STREQ(DocumentNumberText(pre, num, suf), "FV/12/2024");
  // The widths come from the fields here: 4 + 6 + 9 and two slashes give 21 characters.
  EXPECT_STREQ(DocumentNumberFieldText(pre, num, suf), "FV  /    12/2024     ");
  // The list of fields has no count, so it must end with a null pointer.
  EmptyFields_(pre, suf, nullptr);
  EXPECT_STREQ(DocumentNumberText(pre, num, suf), "12");
  EXPECT_STREQ(DocumentNumberFieldText(pre, num, suf), "         12          ");
}

TEST_F(FormattersTest, AccountNumberGrouping) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Named, because the case below keeps only a pointer to its characters.
  const std::string sixty(60, '7');
  const Case cases[] = {
      {"12 3456 7890 1234 5678 9012 3456", "12 3456 7890 1234 5678 9012 3456"},
      {"12-3456-7890-1234-5678-9012-3456", "12 3456 7890 1234 5678 9012 3456"},
      {"PL12 3456 7890 1234 5678 9012 3456", "PL12 3456 7890 1234 5678 9012 3456"},
      {"PL12-3456-7890-1234-5678-9012-3456", "PL12 3456 7890 1234 5678 9012 3456"},
      // Without separators the blanks still follow input positions 3, 8, ...
      {"12345678901234567890123456", "123 45678 90123 45678 90123 456"},
      {"", ""},
      {sixty.c_str(), "777 77777 77777 77777 77777 77777 777777"},
  };
  // A blank follows the 3rd, 8th and 13th input characters and so on. In "12-3456-" those are the
  // dashes, which are dropped, so the groups come out right; plain digits are split 3, 5, 5
  // instead. With PL in front the places move by two.
  for (const auto& c : cases) EXPECT_STREQ(GroupAccountNumber(c.text), c.expected) << c.text;
  EXPECT_LE(std::strlen(GroupAccountNumber(sixty.c_str())), 40u);

  // The number takes 32 of the field's 40 characters, so these calls also show that the padding
  // does not reach the result.
  FldCopyString(knt, "12-3456-7890-1234-5678-9012-3456");
  EXPECT_STREQ(GroupAccountNumberOfField(knt), "12 3456 7890 1234 5678 9012 3456");
  EXPECT_STREQ(StripBlanksDashesOfField(knt), "12345678901234567890123456");
}

TEST_F(FormattersTest, CharacterFilters) {
  EXPECT_STREQ(StripBlanksDashes(" 12-34 56 -"), "123456");
  // The result holds at most 40 characters, and the rest is dropped without an error.
  EXPECT_EQ(std::string(StripBlanksDashes(std::string(50, 'a').c_str())), std::string(40, 'a'));
  // An identifier as the files write it: its digits and letters only.
  struct Case {
    const char *typed, *written;
  } ids[] = {{"PL 123-456.32.18", "PL1234563218"}, {"123/456-32-18", "1234563218"},
             {"123\\456:32*18", "1234563218"},   {"de 123_456,789", "DE123456789"},
             {"800315 12345", "80031512345"},      {"  ", ""}};
  for (const Case& c : ids) EXPECT_STREQ(NipDigitsOfText(c.typed), c.written) << c.typed;
  // Identifiers have a shorter limit of 20 characters.
  EXPECT_EQ(std::string(NipDigitsOfText(std::string(30, '9').c_str())), std::string(20, '9'));
  FldCopyString(knt, "  pl 123-456-32-18");
  EXPECT_STREQ(NipDigits(knt), "PL1234563218");

  EXPECT_STREQ(SafePathText("Faktura \"A\" 1/2: <x>?*|\\"), "Faktura A 12 x");
  std::string allowed(50, 'k');
  EXPECT_EQ(std::string(SafePathText(allowed.c_str())), std::string(40, 'k'));
  // The limit counts the characters kept, not those read: the two forbidden ones in front take no
  // room, and 40 letters still come out.
  EXPECT_EQ(std::string(SafePathText(("/:" + allowed).c_str())), std::string(40, 'k'));
}

TEST_F(FormattersTest, FitTextToWidth) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const std::string fifty(50, 'x');
  // A long text is first cut to 41 characters and then set to the right: 60 - 41 leaves 19 blanks
  // in front.
  const std::string fitted41 = std::string(19, ' ') + std::string(41, 'x');
  const Case cases[] = {
      {"abc", 10, "       abc"},
      {"  abc  ", 10, "       abc"},
      {"abcdefghij", 10, "abcdefghij"},
      // Blanks go from the left only as long as the rest is still too long.
      {"A B C D E F", 10, "AB C D E F"},
      {"A B C D E F G H", 10, "ABCDEF G H"},
      // Still too long: cut at the width.
      {"Jan Kowalski", 10, "JanKowalsk"},
      {fifty.c_str(), 60, fitted41.c_str()},
      {"abc", 0, ""},
      {nullptr, 3, "   "},
  };
  for (const auto& c : cases) {
    PrintItemDescriptor item{c.width};
    PrintOutputItem out{};
    // Filled with a visible character, so a missing terminator or an unwritten place shows up in
    // the comparison.
    std::memset(out.text, '#', sizeof out.text);
    // "A B C D E F G H" has 15 characters for a width of 10, so the first five blanks go and the
    // last two stay. "Jan Kowalski" has 12 and only one blank to lose, so the remaining 11 are cut
    // to 10.
    const char* result = FitTextToWidth(c.text, &item, &out);
    ASSERT_EQ(result, out.text);
    EXPECT_STREQ(out.text, c.expected) << (c.text ? c.text : "(null)");
    EXPECT_EQ(out.width, c.width);
  }
  PrintItemDescriptor wide{128};
  PrintOutputItem untouched{};
  // A width no call would set: finding it unchanged proves that a refused item is not touched.
  untouched.width = -7;
  EXPECT_EQ(FitTextToWidth("abc", &wide, &untouched), nullptr);
  EXPECT_EQ(untouched.width, -7);
  // 127 is the widest column accepted. One more gives a null pointer, which the caller has to
  // check for.
  PrintItemDescriptor widest{127};
  PrintOutputItem out{};
  ASSERT_NE(FitTextToWidth("abc", &widest, &out), nullptr);
  EXPECT_EQ(std::strlen(out.text), 127u);
}

TEST_F(FormattersTest, SmallTexts) {
  const char* quarters[] = {"", "I kwartał", "II kwartał", "III kwartał", "IV kwartał", ""};
  // Quarters 0 and 5 lie just outside the range and give an empty text.
  for (int q = 0; q <= 5; ++q) EXPECT_EQ(Utf8(QuarterRoman(q)), quarters[q]) << q;

  EXPECT_STREQ(ExchangeRateText("EUR", 4.3215), "1 EUR = 4.3215 PLN");
  EXPECT_STREQ(ExchangeRateText("EUR", 4.0), "1 EUR = 4 PLN");
  EXPECT_STREQ(ExchangeRateText("HUF", 100.0), "1 HUF = 100 PLN");
  // Rates have at most six decimals, and zeros at the end of the decimals go together with a bare
  // point. The zeros of 100 stand before the point and stay.
  EXPECT_STREQ(ExchangeRateText("JPY", 0.0271234567), "1 JPY = 0.027123 PLN");

  struct PostalCase {
    const char* text;
    int blank;
  };
  for (const auto& c : {PostalCase{"  -   ", 1}, PostalCase{"      ", 1}, PostalCase{"", 1}, PostalCase{"  x   ", 1},
                        PostalCase{"00-950", 0}, PostalCase{"  -  1", 0}, PostalCase{"0 -   ", 0}})
    EXPECT_EQ(IsBlankPostalCode(c.text), c.blank) << '"' << c.text << '"';

  FldCopyString(mia, "Warszawa");
  FldCopyString(kod, "00-950");
  EXPECT_STREQ(JoinFieldsWithBlank(kod, mia), "00-950 Warszawa");
  // A code with nothing but its dash is treated like an empty one, so neither the dash nor the
  // joining blank is left in front of the town.
  FldCopyString(kod, "  -");
  EXPECT_STREQ(JoinFieldsWithBlank(kod, mia), "Warszawa");
  EmptyField(kod);
  EXPECT_STREQ(JoinFieldsWithBlank(kod, mia), "Warszawa");
}

TEST_F(FormattersTest, MonthEndDates) {
  struct Case {
    int year, month;
    const char* expected;
  };
  const Case cases[] = {
      {2024, 2, "20240229"}, {2000, 2, "20000229"}, {1900, 2, "19000228"}, {2023, 2, "20230228"},
      {2024, 1, "20240131"}, {2024, 4, "20240430"}, {2024, 12, "20241231"}, {2024, 0, ""},
      {2024, 13, ""},
  };
  // The century rule shows in 2000, which is a leap year, and 1900, which is not. Months 0 and 13
  // give an empty string and are not carried into a neighbouring year.
  for (const auto& c : cases) EXPECT_STREQ(MonthEndDateString(c.year, c.month), c.expected) << c.year << "-" << c.month;
}

}  // namespace
