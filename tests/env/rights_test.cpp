// Access rights, the installation's scramble, audit stamps and the users'
// passwords: where each right's bit sits, what is refused, that scrambling
// comes back for every factor and follows its formula with the
// installation's key, and that passwords are kept only as salted hashes
// (old scrambled passwords are accepted once and replaced).
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/rights.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/screen/ui_fixture.h"

using quiltest::EnvTest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

// ---- rights ---------------------------------------------------------------------

class Rights : public EnvTest {};

TEST_F(Rights, EachRightIsOneBitMostSignificantFirst) {
  struct Case {
    int right, byte;
    unsigned char mask;
  };
  const Case cases[] = {{0, 0, 0x80}, {7, 0, 0x01}, {8, 1, 0x80}, {13, 1, 0x04}, {15999, 1999, 0x01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    std::memset(env->rightsTable, 0, kRightsBytes);
    env->rightsTable[c.byte] = c.mask;
    EXPECT_NE(pass_tab_test(c.right), 0);
    if (c.right > 0) {
      EXPECT_EQ(pass_tab_test(c.right - 1), 0);
    }
    if (c.right < 15999) {
      EXPECT_EQ(pass_tab_test(c.right + 1), 0);
    }
    // The other way round: every other bit set, this one clear.
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    env->rightsTable[c.byte] = static_cast<unsigned char>(~c.mask);
    EXPECT_EQ(pass_tab_test(c.right), 0);
  }
}

TEST_F(Rights, FreshEnvironmentGrantsAllAndOutsideNumbersAreRefused) {
  for (int n = 0; n < 16000; ++n) ASSERT_NE(pass_tab_test(n), 0) << n;
  for (int n : {16000, 16001, -1, -8, 1 << 30}) EXPECT_EQ(pass_tab_test(n), 0) << n;
  EXPECT_EQ(pass_tab_test_and_inform(16000), 0);
}

// The warning is a message box on the text screen.
class RightsOnScreen : public uitest::UiScreen {};

TEST_F(RightsOnScreen, RefusedRightWarnsGrantedRightIsSilent) {
  uitest::DeskWindow();
  env->rightsTable[2] = 0x7F;  // right 16 refused
  const std::string before = platform::HeadlessDump();
  EXPECT_EQ(pass_tab_test_and_inform(17), 1);
  EXPECT_EQ(platform::HeadlessDump(), before);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  EXPECT_EQ(pass_tab_test_and_inform(16), 0);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Zabroniony dostęp !"), std::string::npos) << uitest::Snapshots()[0];
}

// ---- scrambling -----------------------------------------------------------------

class Scramble : public EnvTest {
 protected:
  // The installation's key as its file holds it (made on first use).
  std::string Key() {
    char probe[1] = {'x'};
    conver_pass(probe, 1, 0);
    std::string dir = env->programDir.directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return ReadFile(dir + "Q5PASS.KEY").substr(0, 6);
  }
};

TEST_F(Scramble, KeyIsSixDigitsKeptInTheProgramFolder) {
  std::string key = Key();
  ASSERT_EQ(key.size(), 6u);
  for (char c : key) EXPECT_TRUE(c >= '0' && c <= '9') << key;
}

TEST_F(Scramble, FollowsTheFormulaAndComesBackForEveryFactor) {
  std::string key = Key();
  ASSERT_EQ(key.size(), 6u);
  std::vector<char> plain(40);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 37 + 5);
  for (int factor = 0; factor < 256; ++factor) {
    std::vector<char> b = plain;
    conver_pass(b.data(), static_cast<int>(b.size()), factor);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
      unsigned want = ((static_cast<unsigned char>(plain[i]) ^ static_cast<unsigned char>(key[i % 6])) + i +
                       14 * factor) & 0xFF;
      ASSERT_EQ(static_cast<unsigned char>(b[i]), want) << "factor " << factor << " byte " << i;
    }
    deconver_pass(b.data(), static_cast<int>(b.size()), factor);
    ASSERT_EQ(b, plain) << "factor " << factor;
  }
}

// ---- audit stamps ---------------------------------------------------------------

class AuditStamp : public dbftest::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    const DbfFieldInfo fields[] = {{"KRO", 'C', 20, 0}, {"DLU", 'C', 40, 0}, {nullptr, 0, 0, 0}};
    s->exclusive = 1;
    t = d4create(s, "STAMP", fields, nullptr);
    ASSERT_NE(t, nullptr);
    d4append_start(t, 0);
    d4blank(t);
    std::memcpy(env->userName, "JAN KOWALSKI   ", 16);
  }
  std::string Plain(const char* field, int n) {
    std::string b(f4ptr(d4field(t, field)), static_cast<std::size_t>(n));
    deconver_pass(b.data(), n, 1);
    return b;
  }
  DbfTable* t = nullptr;
};

TEST_F(AuditStamp, ShortFieldGetsKindNameAndStartOfTheDate) {
  char today[10] = {};
  ClockDateText(today, sizeof today);
  for (auto [kind, letter] : {std::pair{1, 'M'}, {0, 'D'}, {2, 'D'}}) {
    set_pass_inf(kind, d4field(t, "KRO"));
    std::string stamp = Plain("KRO", 20);
    EXPECT_EQ(stamp, std::string(1, letter) + "JAN KOWALSKI   " + std::string(today, 4)) << kind;
    // Scrambled in the record: the name is not readable there.
    EXPECT_EQ(std::string(f4ptr(d4field(t, "KRO")), 20).find("KOWALSKI"), std::string::npos);
  }
  EXPECT_EQ(d4changed(t, -1), 1);
}

TEST_F(AuditStamp, LongFieldGetsThirtyTwoCharactersAndKeepsTheRest) {
  std::memset(f4assign_ptr(d4field(t, "DLU")), 'x', 40);
  set_pass_inf(1, d4field(t, "DLU"));
  std::string stamp = Plain("DLU", 32);
  char today[10] = {};
  ClockDateText(today, sizeof today);
  EXPECT_EQ(stamp.substr(0, 24), std::string("MJAN KOWALSKI   ") + today);
  EXPECT_EQ(stamp[26], ':');
  EXPECT_EQ(stamp[29], ':');
  EXPECT_EQ(std::string(f4ptr(d4field(t, "DLU")) + 32, 8), "xxxxxxxx");
  set_pass_inf(1, nullptr);  // nothing happens
}

// ---- passwords ------------------------------------------------------------------

// A user block of the users table as the users window writes it: the name
// and the rights scrambled with the row's factor, the password in the form
// asked for.
struct Block {
  std::string b = std::string(kUserBlockSize, ' ');
  char* data() { return b.data(); }
};

Block UserBlock(const char* name, int factor) {
  Block u;
  std::string n(name);
  n.resize(15, ' ');
  std::memcpy(u.data() + kUserNameAt, n.data(), 15);
  conver_pass(u.data() + kUserNameAt, 15, factor);
  for (int i = 0; i < 2000; ++i) u.b[kUserRightsAt + i] = static_cast<char>(i % 7 == 0 ? 0x5A : 0xFF);
  conver_pass(u.data() + kUserRightsAt, 2000, factor);
  u.b[kUserFactorAt] = static_cast<char>(factor);
  return u;
}

// The old form: ten characters, 1 to 7 scrambled at 15, 8 to 10 at 2024,
// scrambled only when the form byte is '!'.
Block OldFormBlock(const char* name, const char* password, int factor, bool tailScrambled) {
  Block u = UserBlock(name, factor);
  std::string p(password);
  p.resize(10, ' ');
  std::memcpy(u.data() + kUserOldPassAt, p.data(), 7);
  conver_pass(u.data() + kUserOldPassAt, 7, factor);
  std::memcpy(u.data() + kUserPassTailAt, p.data() + 7, 3);
  if (tailScrambled) conver_pass(u.data() + kUserPassTailAt, 3, factor);
  u.b[kUserPassFormAt] = tailScrambled ? static_cast<char>(kPassFormOldScrambled) : ' ';
  return u;
}

class Passwords : public dbftest::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    SetPassHashLimits(1);
  }
  void TearDown() override {
    SetPassHashLimits(0);
    DbfTest::TearDown();
  }
};

TEST_F(Passwords, HashIsSaltedAndKeepsTheRestOfTheBlock) {
  Block a = UserBlock("ADAM", 17), b = UserBlock("EWA", 17);
  const Block a0 = a;
  ASSERT_EQ(set_pass_hash(a.data(), "Tajne#123", 9), 0);
  ASSERT_EQ(set_pass_hash(b.data(), "Tajne#123", 9), 0);
  // The same password gives different stored bytes (each has its own salt).
  EXPECT_NE(a.b.substr(kUserPassTailAt), b.b.substr(kUserPassTailAt));
  // Name, rights and factor stay; nothing of the password is readable.
  EXPECT_EQ(a.b.substr(0, 15), a0.b.substr(0, 15));
  EXPECT_EQ(a.b.substr(kUserRightsAt, 2001), a0.b.substr(kUserRightsAt, 2001));
  EXPECT_EQ(a.b.substr(kUserOldPassAt, 7), std::string(7, ' '));
  EXPECT_EQ(static_cast<unsigned char>(a.b[kUserPassFormAt]), kPassFormHash);
  EXPECT_EQ(a.b.find("Tajne"), std::string::npos);
  EXPECT_EQ(a.b.size(), static_cast<std::size_t>(kUserBlockSize));
}

TEST_F(Passwords, VerifyAcceptsOnlyTheSamePassword) {
  Block u = UserBlock("ADAM", 3);
  ASSERT_EQ(set_pass_hash(u.data(), "haslo     ", 10), 0);  // the login pads to ten
  struct Case {
    const char* typed;
    int length, result;
  };
  const Case cases[] = {{"haslo", 5, 1},  {"haslo     ", 10, 1}, {"Haslo", 5, 0}, {"hasl", 4, 0},
                        {"haslo1", 6, 0}, {"", 0, 0},            {" haslo", 6, 0}};
  for (const Case& c : cases) EXPECT_EQ(test_pass_hash(u.data(), c.typed, c.length), c.result) << c.typed;
  // A damaged hash refuses rather than accepts.
  Block d = u;
  d.b[kUserPassTailAt + 40] ^= 1;
  EXPECT_EQ(test_pass_hash(d.data(), "haslo", 5), 0);
  // An empty password is a password like any other.
  Block e = UserBlock("EWA", 3);
  ASSERT_EQ(set_pass_hash(e.data(), "          ", 10), 0);
  EXPECT_EQ(test_pass_hash(e.data(), "", 0), 1);
  EXPECT_EQ(test_pass_hash(e.data(), "x", 1), 0);
}

TEST_F(Passwords, OldFormIsAcceptedOnceAndReplacedByTheHash) {
  for (bool tailScrambled : {true, false}) {
    SCOPED_TRACE(tailScrambled);
    Block u = OldFormBlock("ADAM", "stare12345", 200, tailScrambled);
    const Block old = u;
    // A wrong password leaves the block alone.
    EXPECT_EQ(test_pass_hash(u.data(), "stare1234", 9), 0);
    EXPECT_EQ(test_pass_hash(u.data(), "stare123456", 11), 0);
    EXPECT_EQ(u.b, old.b);
    // The right one is accepted and the block now holds only the hash.
    EXPECT_EQ(test_pass_hash(u.data(), "stare12345", 10), 2);
    EXPECT_EQ(static_cast<unsigned char>(u.b[kUserPassFormAt]), kPassFormHash);
    EXPECT_EQ(u.b.substr(kUserOldPassAt, 7), std::string(7, ' '));
    EXPECT_EQ(u.b.substr(0, 15), old.b.substr(0, 15));
    EXPECT_EQ(u.b.substr(kUserRightsAt, 2001), old.b.substr(kUserRightsAt, 2001));
    EXPECT_NE(u.b.substr(kUserPassTailAt, 3), old.b.substr(kUserPassTailAt, 3));
    // From now on the hash decides.
    EXPECT_EQ(test_pass_hash(u.data(), "stare12345", 10), 1);
    EXPECT_EQ(test_pass_hash(u.data(), "stare1234", 9), 0);
  }
  // A short old password, blank-padded in the block.
  Block s = OldFormBlock("EWA", "abc", 0, true);
  EXPECT_EQ(test_pass_hash(s.data(), "abc       ", 10), 2);
  EXPECT_EQ(test_pass_hash(s.data(), "abc", 3), 1);
}

TEST_F(Passwords, HashOfOtherLimitsIsRemadeAtTheLogin) {
  Block u = UserBlock("ADAM", 1);
  ASSERT_EQ(set_pass_hash(u.data(), "zmiana", 6), 0);  // the smallest limits
  const std::string weak = u.b;
  SetPassHashLimits(0);
  EXPECT_EQ(test_pass_hash(u.data(), "zmiana", 6), 2);
  EXPECT_NE(u.b, weak);
  EXPECT_EQ(test_pass_hash(u.data(), "zmiana", 6), 1);
}

// Both forms live in field B of the users table; the file's layout stays.
TEST_F(Passwords, BlocksSurviveTheUsersTable) {
  const DbfFieldInfo fields[] = {{"A", 'C', 15, 0}, {"B", 'C', 2100, 0}, {nullptr, 0, 0, 0}};
  s->exclusive = 1;
  DbfTable* t = d4create(s, "Q5PASS", fields, nullptr);
  ASSERT_NE(t, nullptr);
  Block hashed = UserBlock("ADAM", 9);
  ASSERT_EQ(set_pass_hash(hashed.data(), "wspolne", 7), 0);
  Block twin = UserBlock("ADAM", 9);
  ASSERT_EQ(set_pass_hash(twin.data(), "wspolne", 7), 0);
  Block old = OldFormBlock("EWA", "dawne", 9, true);
  for (Block* b : {&hashed, &twin, &old}) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    std::memcpy(f4assign_ptr(d4field(t, "B")), b->data(), kUserBlockSize);
    ASSERT_EQ(d4append(t), 0);
  }
  ASSERT_EQ(d4close(t), 0);
  t = d4open(s, "Q5PASS");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(d4record_width(t), 1u + 15 + 2100);
  std::vector<std::string> stored;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(d4go(t, n), 0);
    stored.emplace_back(f4ptr(d4field(t, "B")), kUserBlockSize);
  }
  EXPECT_NE(stored[0], stored[1]);  // two users, the same password
  EXPECT_EQ(test_pass_hash(stored[0].data(), "wspolne", 7), 1);
  EXPECT_EQ(test_pass_hash(stored[1].data(), "wspolne", 7), 1);
  EXPECT_EQ(test_pass_hash(stored[1].data(), "wspolnE", 7), 0);
  // The old row is upgraded at its login; the caller writes it back.
  ASSERT_EQ(test_pass_hash(stored[2].data(), "dawne", 5), 2);
  ASSERT_EQ(d4go(t, 3), 0);
  std::memcpy(f4assign_ptr(d4field(t, "B")), stored[2].data(), kUserBlockSize);
  ASSERT_EQ(d4write(t, 3), 0);
  ASSERT_EQ(d4close(t), 0);
  t = d4open(s, "Q5PASS");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4go(t, 3), 0);
  std::string again(f4ptr(d4field(t, "B")), kUserBlockSize);
  EXPECT_EQ(static_cast<unsigned char>(again[kUserPassFormAt]), kPassFormHash);
  EXPECT_EQ(test_pass_hash(again.data(), "dawne", 5), 1);
  d4close(t);
}

}  // namespace
