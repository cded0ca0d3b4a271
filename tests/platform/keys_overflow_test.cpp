// Key sequences whose numbers do not fit: parameters too long for an int,
// more parameters than any key has, modifier values past the xterm set.
// None of them is a key, each is taken whole, and the key after it still
// comes (the sanitizer build proves that no number overflows on the way).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

using platform::KeyParseStatus;
using platform::TranslateKeyBytes;

namespace QUIL_FILE_SCOPE {

struct Sequence {
  const char* what;
  std::string bytes;
  int code;  // the key it gives; -1: no key
};

std::string Digits(char d, std::size_t n) { return std::string(n, d); }

const Sequence kSequences[] = {
    // parameters too long for an int, in each place a key reads one
    {"tilde key", "\x1b[99999999999~", -1},
    {"tilde key, 2^32 + 5 (PgUp if it wrapped)", "\x1b[4294967301~", -1},
    {"tilde key, 2^31", "\x1b[2147483648~", -1},
    {"tilde key, 200 digits", "\x1b[" + Digits('9', 200) + "~", -1},
    {"arrow's modifier", "\x1b[1;99999999999A", -1},
    {"arrow's modifier, 2^32 + 6 (Ctrl+Shift+Up if it wrapped)", "\x1b[1;4294967302A", -1},
    {"tilde key's modifier", "\x1b[5;99999999999999999999~", -1},
    {"other-keys character", "\x1b[27;5;99999999999~", -1},
    {"other-keys modifier", "\x1b[27;99999999999;97~", -1},
    {"u form character", "\x1b[99999999999;5u", -1},
    {"u form modifier", "\x1b[97;4294967299u", -1},
    {"shift tab modifier", "\x1b[1;99999999999Z", -1},
    {"rxvt form", "\x1b[99999999999^", -1},
    {"first parameter huge, second too", "\x1b[99999999999;99999999999~", -1},
    {"one past the largest character", "\x1b[1114112;1u", -1},
    // long numbers of small value are still read: leading zeros
    {"PgUp with leading zeros", "\x1b[" + Digits('0', 40) + "5~", 0x4900},
    {"Ctrl+Up, modifier with leading zeros", "\x1b[1;" + Digits('0', 30) + "5A", 0x4C00},
    {"Alt+a as u form, character with leading zeros", "\x1b[" + Digits('0', 25) + "97;3u", 0x1E00},
    // more parameters than any key has
    {"five parameters", "\x1b[1;2;3;4;5A", -1},
    {"five tilde parameters", "\x1b[5;5;1;1;1~", -1},
    {"a hundred separators", "\x1b[" + Digits(';', 100) + "A", -1},
    {"a thousand parameters", [] {
       std::string s = "\x1b[";
       for (int i = 0; i < 1000; ++i) s += "1;";
       return s + "1~";
     }(), -1},
    // modifier values past the xterm set (1 + shift 1, alt 2, ctrl 4, meta 8)
    {"modifier 17", "\x1b[1;17A", -1},
    {"modifier 16: every bit, no key of the table", "\x1b[1;16A", -1},
    {"modifier 1000", "\x1b[5;1000~", -1},
    {"modifier 2^31 - 1", "\x1b[1;2147483647A", -1},
    {"SS3 with a long modifier", "\x1bO9999P", -1},
    {"largest character with Ctrl", "\x1b[1114111;5u", -1},
};

TEST(KeyOverflow, NumbersTooLargeForAKeyGiveNoKey) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.what);
    for (bool final : {true, false}) {
      auto r = TranslateKeyBytes(reinterpret_cast<const unsigned char*>(s.bytes.data()), s.bytes.size(), final, 0);
      EXPECT_EQ(r.consumed, s.bytes.size()) << final;
      if (s.code < 0) {
        EXPECT_EQ(r.status, KeyParseStatus::kNoKey) << final;
      } else {
        EXPECT_EQ(r.status, KeyParseStatus::kKey) << final;
        EXPECT_EQ(r.code, s.code) << final;
      }
    }
  }
}

TEST(KeyOverflow, TheKeyAfterAnOverlongSequenceComes) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.what);
    std::string bytes = s.bytes + "\x1b[A" + "x";
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<int> codes;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      auto r = TranslateKeyBytes(b + pos, bytes.size() - pos, false, 0);
      ASSERT_GT(r.consumed, 0u);
      if (r.status == KeyParseStatus::kKey) codes.push_back(r.code);
      pos += r.consumed;
    }
    std::vector<int> want = {0x4800, 'x'};
    if (s.code >= 0) want.insert(want.begin(), s.code);
    EXPECT_EQ(codes, want);
  }
}

TEST(KeyOverflow, AnUnendedRunOfDigitsIsDroppedOnceTooLong) {
  // No final byte: waiting while it may still be a key, dropped whole when
  // it has grown past any key or the terminal is quiet.
  std::string shortRun = "\x1b[" + Digits('9', 20);
  std::string longRun = "\x1b[" + Digits('9', 5000);
  auto* s = reinterpret_cast<const unsigned char*>(shortRun.data());
  auto* l = reinterpret_cast<const unsigned char*>(longRun.data());
  EXPECT_EQ(TranslateKeyBytes(s, shortRun.size(), false, 0).status, KeyParseStatus::kIncomplete);
  auto quiet = TranslateKeyBytes(s, shortRun.size(), true, 0);
  EXPECT_EQ(quiet.status, KeyParseStatus::kNoKey);
  EXPECT_EQ(quiet.consumed, shortRun.size());
  auto grown = TranslateKeyBytes(l, longRun.size(), false, 0);
  EXPECT_EQ(grown.status, KeyParseStatus::kNoKey);
  EXPECT_EQ(grown.consumed, longRun.size());
}

}  // namespace
