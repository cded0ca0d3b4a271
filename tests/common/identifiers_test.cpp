#include "common/identifiers.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include "env/screen/dialog/entry.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

using commontest::CommonTest;
using commontest::StdnumVerdicts;

// The countries table as the classifier sees it, kept by the test.
std::map<std::string, char> g_countries;
bool g_countriesOpen = true;
std::vector<std::string> g_askedCodes;

int TestCountryLookup(const char* code) {
  g_askedCodes.push_back(code);
  if (!g_countriesOpen) return kCountryTableUnavailable;
  if (g_countries.empty()) return kCountryTableEmpty;
  auto it = g_countries.find(code);
  return it == g_countries.end() ? static_cast<int>(kCountryNotFound) : it->second;
}

class IdentifierTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    saved_ = *IdentifierCheckSettings();
    *IdentifierCheckSettings() = {'N', 'N', nullptr};
    g_countries.clear();
    g_countriesOpen = true;
    g_askedCodes.clear();
  }
  void TearDown() override {
    *IdentifierCheckSettings() = saved_;
    CommonTest::TearDown();
  }
  void UseCountries(std::map<std::string, char> rows) {
    g_countries = std::move(rows);
    IdentifierCheckSettings()->countryEuFlag = TestCountryLookup;
  }
  // A text entry field over `buffer` as the entry-field layer hands it to a
  // validation routine (the typed value already stored in the buffer).
  static EntryField TextField(char* buffer, int width, int length) {
    EntryField f{};
    f.kind = 'C';
    f.data = buffer;
    f.width = width;
    f.dataLength = length;
    return f;
  }

 private:
  IdentifierSettings saved_{};
};

// The message shown for a refusal is named by its id ("?id": the test does
// not register the main program's message table).
const std::string kBadNip = "?20020", kNipLength = "?20219", kBadNipOrPesel = "?20021";
const std::string kBadPesel = "?20022", kPeselLength = "?20220";

TEST_F(IdentifierTest, NipClassificationAndValidationAgree) {
  struct Case {
    const char* text;
    int kind;         // CheckNipText, without a countries table
    int valid;        // ValidNip, reporting, ungated
    std::string box;  // the refusal shown ("" none)
  };
  const Case cases[] = {
      {"1234563218", 0, 1, ""},
      {"PL 123-456-32-18", 0, 1, ""},  // blank after PL dropped, dashes skipped
      {"PL1234563218", 0, 1, ""},
      {"12 34 56 32 18", 0, 1, ""},
      {"1234563219", -4, 0, kBadNip},
      {"1234567890", -4, 0, kBadNip},  // weighted sum % 11 == 10: no digit matches
      {"123-456-32-1", -3, 0, kNipLength},
      {"12345632181", -3, 0, kNipLength},
      {"PL 12345632", -3, 0, kNipLength},
      {"1234563218A", -2, 0, kBadNip},
      {"123/456/32/18", -2, 0, kBadNip},
      {"", -1, 1, ""},
      {"     ", -1, 1, ""},
      // Foreign numbers: ValidNip accepts them unchecked; the classifier asks
      // the countries table, here missing.
      {"DE123456789", -5, 1, ""},
      {"P1234563219", -5, 1, ""},  // "P" and a digit is not "PL"
      // A leading blank is a prefix to the classifier, but ValidNip scans it.
      {" 1234563218", -5, 1, ""},
      {" 1234563219", -5, 0, kBadNip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CheckNipText(c.text), c.kind);
    EXPECT_TRUE(TakeShown().empty()) << "the classifier is silent";
    EXPECT_EQ(ValidNip(c.text, 1, 0), c.valid);
    std::vector<std::string> shown = TakeShown();
    EXPECT_EQ(shown, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(ValidNip(c.text, 0, 0), c.valid);
    EXPECT_TRUE(TakeShown().empty()) << "silent without the report flag";
  }
  EXPECT_EQ(CheckNipText(nullptr), -1);
  EXPECT_EQ(ValidNip(nullptr, 1, 0), 1);
}

TEST_F(IdentifierTest, PeselChecks) {
  struct Case {
    const char* text;
    int valid;
    std::string box;
  };
  const Case cases[] = {
      {"44051401359", 1, ""},
      {"4405140135 9", 1, ""},  // blanks count nowhere
      {" 440514 01359 ", 1, ""},
      {"44051401358", 0, kBadPesel},
      {"4405140135", 0, kPeselLength},
      {"440514013591", 0, kPeselLength},
      {"4405140135A", 0, kBadPesel},  // a bad character is told before the length
      {"44051401359A", 0, kBadPesel},
      {"440514-01359", 0, kBadPesel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValidPesel(c.text, 1, 0), c.valid);
    EXPECT_EQ(TakeShown(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(IsValidPesel(c.text, 0), c.valid);
    EXPECT_TRUE(TakeShown().empty());
  }
  // Blank: ValidPesel lets an empty field pass, IsValidPesel wants a number.
  for (const char* blank : {"", "           "}) {
    EXPECT_EQ(ValidPesel(blank, 1, 0), 1);
    EXPECT_EQ(IsValidPesel(blank, 1), 0);
  }
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(IdentifierTest, ForeignPrefixesAreLookedUpInTheCountriesTable) {
  UseCountries({{"DE ", 'T'}, {"US ", 'N'}, {"NO ", ' '}});
  EXPECT_EQ(CheckNipText("DE123456789"), 1);
  EXPECT_EQ(CheckNipText("US 12-3456789"), 2);
  EXPECT_EQ(CheckNipText("NO123456789"), 2);
  EXPECT_EQ(CheckNipText("XX123"), 3);
  EXPECT_EQ(CheckNipText("de123456789"), 3);  // the prefix as typed, against upper-case codes
  EXPECT_EQ(CheckNipText("D"), 3);
  EXPECT_EQ(g_askedCodes, (std::vector<std::string>{"DE ", "US ", "NO ", "XX ", "de ", "D  "}));
  // "PL" and digits never reach the table.
  g_askedCodes.clear();
  EXPECT_EQ(CheckNipText("PL1234563218"), 0);
  EXPECT_EQ(CheckNipText("1234563218"), 0);
  EXPECT_TRUE(g_askedCodes.empty());

  UseCountries({});
  EXPECT_EQ(CheckNipText("DE123456789"), -5);
  g_countriesOpen = false;
  UseCountries({{"DE ", 'T'}});
  EXPECT_EQ(CheckNipText("DE123456789"), -5);
  EXPECT_TRUE(TakeShown().empty());
}

TEST_F(IdentifierTest, GatesFollowMainOptions31And32) {
  IdentifierSettings* settings = IdentifierCheckSettings();
  struct Case {
    char option;
    int gated;
    int expected;
  };
  for (const Case& c : {Case{'N', 1, 1}, Case{' ', 1, 1}, Case{'T', 1, 0}, Case{'N', 0, 0}, Case{'T', 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << " gated " << c.gated);
    settings->checkNip = c.option;
    settings->checkPesel = 'N';
    EXPECT_EQ(ValidNip("1234563219", 1, c.gated), c.expected);
    EXPECT_EQ(ValidPesel("44051401358", 1, 1), 1) << "the NIP option does not gate the PESEL";
    settings->checkNip = 'N';
    settings->checkPesel = c.option;
    EXPECT_EQ(ValidPesel("44051401358", 1, c.gated), c.expected);
    EXPECT_EQ(TakeShown().size(), c.expected ? 0u : 2u);
  }
}

TEST_F(IdentifierTest, LengthAndCheckDigitWarningsKeepTheLastKey) {
  // The real message box reads a key, which becomes the last key.
  EnvUiHooks()->messageBox = [](uint32_t, const char*, const char*, const char*) {
    EnvCurrent()->lastKey = 13;
    return 13;
  };
  for (const char* text : {"1234563219", "123456321"}) {
    env->lastKey = 0x4800;
    EXPECT_EQ(ValidNip(text, 1, 0), 0);
    EXPECT_EQ(env->lastKey, 0x4800) << text;
  }
}

TEST_F(IdentifierTest, LooksLikePeselReadsOnlyItsField) {
  DbfTable* t = MakeTable("PESL", {{"PES", 'C', 14, 0}, {"P11", 'C', 11, 0}, {"NXT", 'C', 5, 0}});
  ASSERT_NE(t, nullptr);
  DbfField* pes = d4field(t, "PES");
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"44051401359", 1},   {"4405 1401 359", 1}, {"44051401359X12", 1}, {"44051401358", 1},  // digits only, no check
      {"4405140135", 0},    {"123456789012", 0},  {"A44051401359", 0},  {"", 0},
  };
  for (const auto& c : cases) {
    FldCopyString(pes, c.text);
    EXPECT_EQ(LooksLikePesel(pes), c.expected) << c.text;
  }
  // A field filled to its end, and a ten-digit field, beside digits of the
  // next field: only the field's own bytes count.
  DbfField* p11 = d4field(t, "P11");
  DbfField* nxt = d4field(t, "NXT");
  FldCopyString(nxt, "12345");
  FldCopyString(p11, "44051401359");
  EXPECT_EQ(LooksLikePesel(p11), 1);
  FldCopyString(p11, "4405140135");
  FldCopyString(nxt, "9");
  EXPECT_EQ(LooksLikePesel(p11), 0);
  d4close(t);
}

TEST_F(IdentifierTest, EntryValidatorsWarnButNeverKeepTheField) {
  UseCountries({{"DE ", 'T'}, {"US ", 'N'}});
  struct Case {
    const char* buffer;
    int width;
    char option;                              // main options 31 and 32
    std::vector<std::string> nip, pesel, either;  // what each routine shows
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      // Gates off: the NIP and PESEL routines pass anything, the combined one
      // is ungated.
      {"1234563219", 10, 'N', none, none, {kBadNipOrPesel}},
      {"1234563219", 10, 'T', {kBadNip}, {kPeselLength}, {kBadNipOrPesel}},
      {"1234563218   ", 13, 'T', none, {kPeselLength}, none},
      {"44051401359", 11, 'T', {kNipLength}, none, none},
      {"DE123456789", 11, 'T', none, {kBadPesel}, none},       // an EU number
      {"US123456789", 11, 'T', none, {kBadPesel}, {kBadNipOrPesel}},
      {"           ", 11, 'T', none, none, none},
      // Only the field's width is the text.
      {"1234563218XYZ", 10, 'T', none, {kPeselLength}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", c.buffer);
    EntryField field = TextField(buffer, c.width, static_cast<int>(sizeof buffer));
    IdentifierCheckSettings()->checkNip = c.option;
    IdentifierCheckSettings()->checkPesel = c.option;
    EXPECT_EQ(NipEntryValidator(&field), 0);
    EXPECT_EQ(TakeShown(), c.nip);
    EXPECT_EQ(PeselEntryValidator(&field), 0);
    EXPECT_EQ(TakeShown(), c.pesel);
    EXPECT_EQ(NipOrPeselEntryValidator(&field), 0);
    EXPECT_EQ(TakeShown(), c.either);
    EXPECT_EQ(NipOrPeselEntryHook(&field), 0);
    EXPECT_EQ(TakeShown(), c.either);
  }
}

// ---- Against python-stdnum -------------------------------------------------

std::string Digits(std::mt19937& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng() % 10);
  return s;
}

// NIP texts the way people type them: valid, with a wrong check digit, with a
// weighted sum that leaves 10, with a digit too few or too many, or with a
// letter after the first two digits; bare, after "PL" or "PL ", grouped with
// dashes or blanks.
std::vector<std::string> RandomNips(std::mt19937& rng, int count) {
  static constexpr int kWeights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < count) {
    std::string n = Digits(rng, 9);
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += kWeights[i] * (n[i] - '0');
    int check = sum % 11;
    int fault = static_cast<int>(rng() % 10);
    if (check == 10)
      n += static_cast<char>('0' + rng() % 10);
    else
      n += static_cast<char>('0' + (fault == 0 ? (check + 1 + rng() % 9) % 10 : check));
    if (fault == 1) n.pop_back();
    if (fault == 2) n += static_cast<char>('0' + rng() % 10);
    if (fault == 3) n.insert(2 + rng() % (n.size() - 2), 1, static_cast<char>('A' + rng() % 26));
    switch (rng() % 5) {
      case 1: n = "PL" + n; break;
      case 2: n = "PL " + n; break;
      case 3:
        if (n.size() >= 10) n = n.substr(0, 3) + "-" + n.substr(3, 3) + "-" + n.substr(6, 2) + "-" + n.substr(8);
        break;
      case 4:
        if (n.size() >= 10) n = n.substr(0, 3) + " " + n.substr(3, 3) + " " + n.substr(6, 2) + " " + n.substr(8);
        break;
      default: break;
    }
    out.push_back(n);
  }
  return out;
}

// PESEL numbers of real birth dates (1800 to 2299: the century is coded in
// the month), valid or with a wrong check digit, a digit too few or too many,
// blanks inside or a letter at the end.
std::vector<std::string> RandomPesels(std::mt19937& rng, int count) {
  static constexpr int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < count) {
    int year = 1800 + static_cast<int>(rng() % 500);
    int month = 1 + static_cast<int>(rng() % 12);
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    int day = 1 + static_cast<int>(rng() % days);
    static constexpr int kCenturyOffset[5] = {80, 0, 20, 40, 60};  // 18xx, 19xx, ... 22xx
    auto two = [](int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; };
    std::string n = two(year % 100) + two(month + kCenturyOffset[year / 100 - 18]) + two(day) + Digits(rng, 4);
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += kWeights[i] * (n[i] - '0');
    int check = (10 - sum % 10) % 10;
    int fault = static_cast<int>(rng() % 10);
    n += static_cast<char>('0' + (fault == 0 ? (check + 1 + rng() % 9) % 10 : check));
    if (fault == 1) n.pop_back();
    if (fault == 2) n += static_cast<char>('0' + rng() % 10);
    if (fault == 3) n += static_cast<char>('A' + rng() % 26);
    if (fault == 4) n.insert(1 + rng() % (n.size() - 1), " ");
    out.push_back(n);
  }
  return out;
}

TEST_F(IdentifierTest, VerdictsMatchPythonStdnum) {
  std::mt19937 rng(20240501);
  std::vector<std::string> nips = RandomNips(rng, 400);
  std::vector<int> expected = StdnumVerdicts("nip", nips);
  ASSERT_EQ(expected.size(), nips.size());
  int valid = 0;
  for (std::size_t i = 0; i < nips.size(); ++i) {
    SCOPED_TRACE(nips[i]);
    EXPECT_EQ(CheckNipText(nips[i].c_str()) == 0, expected[i] == 1);
    EXPECT_EQ(ValidNip(nips[i].c_str(), 0, 0), expected[i]);
    valid += expected[i];
  }
  // Both verdicts are well represented.
  EXPECT_GT(valid, 100);
  EXPECT_LT(valid, 350);

  std::vector<std::string> pesels = RandomPesels(rng, 400);
  expected = StdnumVerdicts("pesel", pesels);
  ASSERT_EQ(expected.size(), pesels.size());
  valid = 0;
  for (std::size_t i = 0; i < pesels.size(); ++i) {
    SCOPED_TRACE(pesels[i]);
    EXPECT_EQ(IsValidPesel(pesels[i].c_str(), 0), expected[i]);
    EXPECT_EQ(ValidPesel(pesels[i].c_str(), 0, 0), expected[i]);
    valid += expected[i];
  }
  EXPECT_GT(valid, 100);
  EXPECT_LT(valid, 350);
  EXPECT_TRUE(TakeShown().empty());
}

}  // namespace
