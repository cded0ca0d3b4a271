#include <cstring>

#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

int Common() { return 1; }
int Own() { return 2; }
int Second() { return 3; }
int Missing() { return 99; }

class Messages : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    EnvAddRcsObj(Common, kMsgClassExe);
    EnvAddRcsObj(Own, kMsgClassActive);
  }
};

TEST_F(Messages, IdsResolveInTheirClasses) {
  struct Case {
    unsigned id;
    const char* text;
  } cases[] = {
      {100, "tekst programu"},   {20000, "ostatni własny"}, {20001, "tekst wspólny"},
      {50000, "ostatni wspólny"}, {50001, "Błąd podanej ścieżki do danych !"},
      {101, "?101"},             {30000, "?30000"},          {65000, "?65000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(RcQStr(c.id)), c.text) << c.id;
}

TEST_F(Messages, TextArgumentsBetweenOneAnd65534AreIds) {
  EXPECT_EQ(Utf8(EnvFindString(MSGID(100))), "tekst programu");
  EXPECT_EQ(std::string(EnvFindString(MSGID(65534))), "?65534");
  const char* text = "plain";
  EXPECT_EQ(EnvFindString(text), text);
}

TEST_F(Messages, SecondTableOfAClassIsSearchedToo) {
  EnvAddRcsObj(Missing, kMsgClassActive);  // a table that does not exist is skipped
  EnvAddRcsObj(Second, kMsgClassActive);
  EXPECT_EQ(Utf8(RcQStr(101)), "z drugiej tablicy");
  EXPECT_EQ(Utf8(RcQStr(100)), "tekst programu");
}

TEST_F(Messages, SixthRegistrationIsDropped) {
  // The environment's own table, Common and Own take three slots.
  EnvAddRcsObj(Missing, kMsgClassActive);
  EnvAddRcsObj(Second, kMsgClassActive);  // fifth slot: kept
  EnvAddRcsObj(Second, kMsgClassExe);     // sixth: dropped
  int used = 0;
  for (const auto& s : env->messageTables) used += s.idFunc != nullptr;
  EXPECT_EQ(used, 5);
  EXPECT_EQ(Utf8(RcQStr(101)), "z drugiej tablicy");
}

TEST_F(Messages, BinaryResourcesAreCopied) {
  // The message table itself is a resource: its first word is its size.
  unsigned char buf[64] = {};
  EnvLoadBinResource(buf, 4, Own);
  unsigned size = buf[0] | (buf[1] << 8);
  EXPECT_GT(size, 10u);
  EXPECT_EQ(buf[2] | (buf[3] << 8), 100);
  EXPECT_EQ(buf[4], 0) << "only the asked size is copied";
  void* whole = EnvLoadBinResource(nullptr, 0, Own);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(std::memcmp(whole, buf, 4), 0);
  std::free(whole);
  // A missing resource is an error 21; the buffer comes back untouched.
  EXPECT_EQ(EnvLoadBinResource(buf, 4, Missing), buf);
  EXPECT_NE(ui->all().find("ERRCODE(21): 99"), std::string::npos) << ui->all();
  // A resource shorter than asked: error 19, the part that exists is copied.
  unsigned char big[4096];
  EnvLoadBinResource(big, sizeof big, Own);
  EXPECT_NE(ui->all().find("ERRCODE(19): " + std::to_string(size) + " < 4096, ResObj(2)"), std::string::npos)
      << ui->all();
}

// A table built by hand: entries that end at the table's last byte, and a
// damaged last entry without its NUL.
TEST(MessageScan, LastEntryAndDamagedTables) {
  static const unsigned char table[] = {12, 0, 1, 0, 'a', 0, 2, 0, 'b', 'c', 0, 0};
  // Table size says 11: the last entry "bc" ends at byte 10.
  static unsigned char sized[sizeof table];
  std::memcpy(sized, table, sizeof table);
  sized[0] = 11;
  static const ResourceEntry entries[] = {{1, sized, 11}};
  static const ResourceDirectory dir = {"t", entries, 1};
  const ResourceDirectory* saved = ActiveInstance;
  quiltest::TempDir tmp;
  char arg0[] = "t";
  char* argv[] = {arg0, nullptr};
  CreateEnvironment(1, argv);
  ActiveInstance = &dir;
  EnvAddRcsObj([] { return 1; }, kMsgClassActive);
  EXPECT_STREQ(RcQStr(2), "bc");
  EXPECT_STREQ(RcQStr(1), "a");
  DeleteEnvironment();
  ActiveInstance = saved;
}

}  // namespace
