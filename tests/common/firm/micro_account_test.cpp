#include "common/firm/micro_account.h"

#include <random>
#include <string>
#include <vector>

#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

using commontest::CommonTest;
using commontest::StdnumVerdicts;

using MicroAccountTest = CommonTest;

std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

TEST_F(MicroAccountTest, LayoutOfTheNumber) {
  struct Case {
    const char* identifier;
    const char* expected;
  };
  const Case cases[] = {
      // NIP: marker 2 and two trailing zeros.
      {"1234563218", "88 1010 0071 2222 1234 5632 1800"},
      // Check digits below 10 keep their leading zero.
      {"1234567802", "03 1010 0071 2222 1234 5678 0200"},
      // PESEL: marker 1 and one trailing zero.
      {"44051401359", "27 1010 0071 2221 4405 1401 3590"},
      // Nothing but a NIP or PESEL of digits gives a number.
      {"123456321", ""},
      {"440514013591", ""},
      {"", ""},
      {"12345-6321", ""},
      {"PL12345632", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(MicroAccountNumber(c.identifier)), c.expected) << c.identifier;
  }
  EXPECT_STREQ(MicroAccountNumber(nullptr), "");
  EXPECT_EQ(std::string(MicroAccountNumber("1234563218")).size(), 32u);
}

TEST_F(MicroAccountTest, Mod97CheckDigits) {
  // A published example account: PL61 1090 1014 0000 0712 1981 2874.
  EXPECT_EQ(Mod97CheckDigits("109010140000071219812874"), 61);
  EXPECT_EQ(Mod97CheckDigits("101000712222123456321800"), 88);
  EXPECT_EQ(Mod97CheckDigits("10100071222212345678x200"), -1);
  // The range over many numbers is 2 to 98.
  std::mt19937 rng(7);
  for (int i = 0; i < 500; ++i) {
    std::string digits;
    for (int k = 0; k < 24; ++k) digits += static_cast<char>('0' + rng() % 10);
    int check = Mod97CheckDigits(digits.c_str());
    EXPECT_GE(check, 2);
    EXPECT_LE(check, 98);
  }
}

TEST_F(MicroAccountTest, NumbersPassTheIbanCheckOfPythonStdnum) {
  std::mt19937 rng(97);
  std::vector<std::string> ibans;
  for (int i = 0; i < 300; ++i) {
    // NIP and PESEL lengths alike; the account does not look at check digits.
    std::string id;
    int length = i % 2 ? 11 : 10;
    for (int k = 0; k < length; ++k) id += static_cast<char>('0' + rng() % 10);
    std::string account = MicroAccountNumber(id.c_str());
    ASSERT_EQ(account.size(), 32u) << id;
    ibans.push_back("PL" + WithoutBlanks(account));
  }
  // A copy with one digit changed must fail, so that the check is a real one.
  std::string broken = ibans[0];
  broken[10] = broken[10] == '9' ? '0' : static_cast<char>(broken[10] + 1);
  ibans.push_back(broken);
  std::vector<int> verdicts = StdnumVerdicts("iban", ibans);
  ASSERT_EQ(verdicts.size(), ibans.size());
  for (std::size_t i = 0; i + 1 < ibans.size(); ++i) EXPECT_EQ(verdicts[i], 1) << ibans[i];
  EXPECT_EQ(verdicts.back(), 0);
}

}  // namespace
