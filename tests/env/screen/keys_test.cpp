// The key table and the translation of terminal key sequences.
#include <gtest/gtest.h>

#include <string>

#include "env/text/cp_literal.h"
#include "platform/keys.h"

using platform::Key;
using platform::KeyParseStatus;
using platform::KeyTableCode;
using platform::TranslateKeyBytes;

namespace QUIL_FILE_SCOPE {

// Checks a key table lookup and a byte parser against expected values. KeyTableCode is asked for a
// key and a modifier set directly, while TranslateKeyBytes gets raw terminal bytes and must give a
// status, a code and the number of bytes it used. Many codes stand in both kTable and kSequences,
// so a changed code has to be changed in both. The later tests cover what one whole sequence can't
// show: input cut off midway, several keys in one buffer, 8-bit keyboard modes and the reported
// modifiers. The tests share only constants.
constexpr uint32_t S = kModShift, A = kModAlt, C = kModCtrl;

// Every row of the key table with its codes for no modifier, Shift, Ctrl,
// Alt and Ctrl+Shift (-1: no key).
struct TableRow {
  const char* name;
  Key key;
  // Set only for digits and letters, where the Key value alone doesn't tell which one is meant.
  // Letters are given in lower case for every modifier set: 'a' with Shift must return 'A'.
  char ch;
  int plain, shift, ctrl, alt, ctrlShift;
};

const TableRow kTable[] = {
    {"Backspace", Key::kBackspace, 0, 8, -1, -1, -1, -1},
    {"Tab", Key::kTab, 0, 9, 0x0F00, -1, -1, -1},
    {"Enter", Key::kEnter, 0, 13, -1, -1, -1, -1},
    {"Esc", Key::kEsc, 0, 27, -1, -1, -1, -1},
    {"PgUp", Key::kPgUp, 0, 0x4900, -1, 0x8400, -1, -1},
    {"PgDn", Key::kPgDn, 0, 0x5100, -1, 0x7600, -1, -1},
    {"End", Key::kEnd, 0, 0x4F00, -1, 0x7500, -1, -1},
    {"Home", Key::kHome, 0, 0x4700, -1, 0x7700, -1, -1},
    {"Left", Key::kLeft, 0, 0x4B00, 0x8700, 0x7300, -1, 0x8B00},
    {"Up", Key::kUp, 0, 0x4800, 0x8500, 0x4C00, -1, 0x8900},
    {"Right", Key::kRight, 0, 0x4D00, 0x8800, 0x7400, -1, 0x8C00},
    {"Down", Key::kDown, 0, 0x5000, 0x8600, 0x4A00, -1, 0x8A00},
    {"Ins", Key::kIns, 0, 0x5200, -1, -1, -1, -1},
    {"Del", Key::kDel, 0, 0x5300, -1, -1, -1, -1},
    {"F1", Key::kF1, 0, 0x3B00, 0x5400, 0x5E00, 0x6800, -1},
    {"F2", Key::kF2, 0, 0x3C00, 0x5500, 0x5F00, 0x6900, -1},
    {"F3", Key::kF3, 0, 0x3D00, 0x5600, 0x6000, 0x6A00, -1},
    {"F4", Key::kF4, 0, 0x3E00, 0x5700, 0x6100, 0x6B00, -1},
    {"F5", Key::kF5, 0, 0x3F00, 0x5800, 0x6200, 0x6C00, -1},
    {"F6", Key::kF6, 0, 0x4000, 0x5900, 0x6300, 0x6D00, -1},
    {"F7", Key::kF7, 0, 0x4100, 0x5A00, 0x6400, 0x6E00, -1},
    {"F8", Key::kF8, 0, 0x4200, 0x5B00, 0x6500, 0x6F00, -1},
    {"F9", Key::kF9, 0, 0x4300, 0x5C00, 0x6600, 0x7000, -1},
    {"F10", Key::kF10, 0, 0x4400, 0x5D00, 0x6700, 0x7100, -1},
    {"F11", Key::kF11, 0, -1, -1, -1, -1, -1},
    {"F12", Key::kF12, 0, -1, -1, -1, -1, -1},
    {"1", Key::kDigit, '1', '1', '1', -1, 0x7800, -1},
    {"2", Key::kDigit, '2', '2', '2', -1, 0x7900, -1},
    {"3", Key::kDigit, '3', '3', '3', -1, 0x7A00, -1},
    {"4", Key::kDigit, '4', '4', '4', -1, 0x7B00, -1},
    {"5", Key::kDigit, '5', '5', '5', -1, 0x7C00, -1},
    {"6", Key::kDigit, '6', '6', '6', -1, 0x7D00, -1},
    {"7", Key::kDigit, '7', '7', '7', -1, 0x7E00, -1},
    {"8", Key::kDigit, '8', '8', '8', -1, 0x7F00, -1},
    {"9", Key::kDigit, '9', '9', '9', -1, 0x8000, -1},
    {"0", Key::kDigit, '0', '0', '0', -1, 0x8100, -1},
    {"A", Key::kLetter, 'a', 'a', 'A', 1, 0x1E00, -1},
    {"B", Key::kLetter, 'b', 'b', 'B', 2, 0x3000, -1},
    {"C", Key::kLetter, 'c', 'c', 'C', 3, 0x2E00, -1},
    {"D", Key::kLetter, 'd', 'd', 'D', 4, 0x2000, -1},
    {"E", Key::kLetter, 'e', 'e', 'E', 5, 0x1200, -1},
    {"F", Key::kLetter, 'f', 'f', 'F', 6, 0x2100, -1},
    {"G", Key::kLetter, 'g', 'g', 'G', 7, 0x2200, -1},
    {"H", Key::kLetter, 'h', 'h', 'H', 8, 0x2300, -1},
    {"I", Key::kLetter, 'i', 'i', 'I', 9, 0x1700, -1},
    {"J", Key::kLetter, 'j', 'j', 'J', 10, 0x2400, -1},
    {"K", Key::kLetter, 'k', 'k', 'K', 11, 0x2500, -1},
    {"L", Key::kLetter, 'l', 'l', 'L', 12, 0x2600, -1},
    {"M", Key::kLetter, 'm', 'm', 'M', 13, 0x3200, -1},
    {"N", Key::kLetter, 'n', 'n', 'N', 14, 0x3100, -1},
    {"O", Key::kLetter, 'o', 'o', 'O', 15, 0x1800, -1},
    {"P", Key::kLetter, 'p', 'p', 'P', 16, 0x1900, -1},
    {"Q", Key::kLetter, 'q', 'q', 'Q', 17, 0x1000, -1},
    {"R", Key::kLetter, 'r', 'r', 'R', 18, 0x1300, -1},
    {"S", Key::kLetter, 's', 's', 'S', 19, 0x1F00, -1},
    {"T", Key::kLetter, 't', 't', 'T', 20, 0x1400, -1},
    {"U", Key::kLetter, 'u', 'u', 'U', 21, 0x1600, -1},
    {"V", Key::kLetter, 'v', 'v', 'V', 22, 0x2F00, -1},
    {"W", Key::kLetter, 'w', 'w', 'W', 23, 0x1100, -1},
    {"X", Key::kLetter, 'x', 'x', 'X', 24, 0x2D00, -1},
    {"Y", Key::kLetter, 'y', 'y', 'Y', 25, 0x1500, -1},
    {"Z", Key::kLetter, 'z', 'z', 'Z', 26, 0x2C00, -1},
};

TEST(KeyTable, EveryKeyWithEveryModifierSet) {
  for (const auto& r : kTable) {
    // All rows fail on the same source lines, so the trace has to name the row.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, 0), r.plain);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, S), r.shift);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, C), r.ctrl);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, A), r.alt);
    // Only the four arrows have a code here; Ctrl+Shift on a letter must give -1 and not fall back
    // to its Ctrl code.
    EXPECT_EQ(KeyTableCode(r.key, r.ch, C | S), r.ctrlShift);
    // The modifier set must match exactly: these are never in the table.
    EXPECT_EQ(KeyTableCode(r.key, r.ch, A | S), -1);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, C | A), -1);
    EXPECT_EQ(KeyTableCode(r.key, r.ch, C | A | S), -1);
  }
}

// What a terminal sends, and the key it must give (-1: no key at all).
struct Sequence {
  const char* bytes;
  int code;
};

// In the xterm forms the number after the semicolon is 1 plus the modifier bits Shift 1, Alt 2 and
// Ctrl 4. So "\x1b[1;5A" is 5 - 1 = 4, Ctrl+Up, 0x4C00, while "\x1b[1;3A" is Alt+Up, which has no
// code. Literals such as "\x1b" "a" are split because a hex escape takes every hex digit that
// follows, and "\x1ba" would be read as one escape.
const Sequence kSequences[] = {
    // arrows, plain and in both cursor modes, with the xterm modifiers
    {"\x1b[A", 0x4800}, {"\x1bOA", 0x4800}, {"\x1b[B", 0x5000}, {"\x1b[C", 0x4D00}, {"\x1b[D", 0x4B00},
    {"\x1b[1;2A", 0x8500}, {"\x1b[1;2B", 0x8600}, {"\x1b[1;2D", 0x8700}, {"\x1b[1;2C", 0x8800},
    {"\x1b[1;5A", 0x4C00}, {"\x1b[1;5B", 0x4A00}, {"\x1b[1;5D", 0x7300}, {"\x1b[1;5C", 0x7400},
    {"\x1b[1;6A", 0x8900}, {"\x1b[1;6B", 0x8A00}, {"\x1b[1;6D", 0x8B00}, {"\x1b[1;6C", 0x8C00},
    {"\x1b[1;3A", -1}, {"\x1b[1;7A", -1}, {"\x1b[1;4B", -1}, {"\x1b[1;9A", -1},
    {"\x1b[a", 0x8500}, {"\x1bOa", 0x4C00},   // rxvt
    // Home, End, Ins, Del, PgUp, PgDn
    {"\x1b[H", 0x4700}, {"\x1bOH", 0x4700}, {"\x1b[1~", 0x4700}, {"\x1b[7~", 0x4700}, {"\x1b[1;5H", 0x7700},
    {"\x1b[F", 0x4F00}, {"\x1b[4~", 0x4F00}, {"\x1b[8~", 0x4F00}, {"\x1b[1;5F", 0x7500}, {"\x1b[1;2H", -1},
    {"\x1b[2~", 0x5200}, {"\x1b[3~", 0x5300}, {"\x1b[2;5~", -1}, {"\x1b[3;2~", -1},
    {"\x1b[5~", 0x4900}, {"\x1b[6~", 0x5100}, {"\x1b[5;5~", 0x8400}, {"\x1b[6;5~", 0x7600},
    {"\x1b[5^", 0x8400}, {"\x1b[6^", 0x7600}, {"\x1b[5;2~", -1}, {"\x1b[5;3~", -1}, {"\x1b[5$", -1},
    // function keys: SS3, tilde and CSI forms, Linux console
    {"\x1bOP", 0x3B00}, {"\x1bOQ", 0x3C00}, {"\x1bOR", 0x3D00}, {"\x1bOS", 0x3E00}, {"\x1b[15~", 0x3F00},
    {"\x1b[17~", 0x4000}, {"\x1b[18~", 0x4100}, {"\x1b[19~", 0x4200}, {"\x1b[20~", 0x4300}, {"\x1b[21~", 0x4400},
    {"\x1b[11~", 0x3B00}, {"\x1b[12~", 0x3C00}, {"\x1b[[A", 0x3B00}, {"\x1b[[E", 0x3F00},
    {"\x1b[1;2P", 0x5400}, {"\x1b[1;2Q", 0x5500}, {"\x1b[1;2R", 0x5600}, {"\x1b[1;2S", 0x5700},
    {"\x1b[15;2~", 0x5800}, {"\x1b[21;2~", 0x5D00}, {"\x1bO2P", 0x5400},
    {"\x1b[1;5P", 0x5E00}, {"\x1b[15;5~", 0x6200}, {"\x1b[21;5~", 0x6700},
    {"\x1b[1;3P", 0x6800}, {"\x1b[1;3Q", 0x6900}, {"\x1b[21;3~", 0x7100},
    {"\x1b[1;4P", -1}, {"\x1b[1;6P", -1}, {"\x1b[1;7Q", -1}, {"\x1b[23~", -1}, {"\x1b[24~", -1}, {"\x1b[24;2~", -1},
    // Tab, Shift+Tab, Enter, Esc, Backspace
    {"\t", 9}, {"\x1b[Z", 0x0F00}, {"\x1b[27;5;9~", -1}, {"\x1b[9;5u", -1}, {"\x1b\t", -1},
    {"\r", 13}, {"\x1bOM", 13}, {"\x1b\r", -1}, {"\x1b", 27}, {"\x7f", 8}, {"\x08", 8}, {"\x1b\x7f", -1},
    // Alt as an ESC prefix; the modify-other-keys forms
    {"\x1b" "a", 0x1E00}, {"\x1b" "b", 0x3000}, {"\x1b" "m", 0x3200}, {"\x1b" "z", 0x2C00},
    {"\x1b" "1", 0x7800}, {"\x1b" "9", 0x8000}, {"\x1b" "0", 0x8100},
    {"\x1b" "A", -1}, {"\x1b\x01", -1}, {"\x1b!", -1}, {"\x1b\xc4\x85", -1},
    {"\x1b[97;3u", 0x1E00}, {"\x1b[97;5u", 1}, {"\x1b[27;5;97~", 1}, {"\x1b[97;7u", -1}, {"\x1b[49;5u", -1},
    // control letters (raw mode: Ctrl+C, S, Q and Z are keys)
    {"\x01", 1}, {"\x02", 2}, {"\x03", 3}, {"\x11", 17}, {"\x13", 19}, {"\x1a", 26}, {"\x0a", 10},
    {"\x1c", -1}, {"\x1d", -1}, {"", -1},   // "" stands for the NUL byte
    // typed text: ASCII, UTF-8 letters of the code page, signs it lacks
    {"a", 'a'}, {"Z", 'Z'}, {"5", '5'}, {"!", '!'}, {"/", '/'}, {" ", ' '},
    {"\xc4\x85", 0x86}, {"\xc5\x82", 0x92}, {"\xc5\xbb", 0xA1}, {"\xc3\xb3", 0xA2}, {"\xc3\x93", 0xA3},
    {"\xc4\x98", 0x90}, {"\xc5\x9a", 0x98}, {"\xc2\xa7", 0x8E}, {"\xe2\x82\xac", -1}, {"\xf0\x9f\x98\x80", -1},
    {"\xc0\xaf", -1},   // an overlong '/'
    // keypad and reports that are no keys
    {"\x1bOp", '0'}, {"\x1bOk", '+'}, {"\x1b[E", -1}, {"\x1b[<0;1;1M", -1}, {"\x1b[?1;2c", -1}, {"\x1b[I", -1},
};

TEST(KeyTranslation, TerminalSequencesGiveTheirKeys) {
  for (const auto& s : kSequences) {
    std::string bytes = s.bytes;
    // The std::string made from a C string ends before the first NUL, so the one-byte NUL input
    // has to be built here; otherwise the parser would get a length of 0.
    if (bytes.empty()) bytes.assign(1, '\0');
    SCOPED_TRACE(testing::PrintToString(bytes));
    // The true says that no more bytes are coming, which lets a lone "\x1b" count as Esc.
    auto r = TranslateKeyBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), true, 0);
    // Checked for sequences without a key too: if "\x1b[23~" were used up only in part, the rest
    // would come back as typed characters.
    EXPECT_EQ(r.consumed, bytes.size());
    if (s.code < 0) {
      EXPECT_EQ(r.status, KeyParseStatus::kNoKey);
    } else {
      EXPECT_EQ(r.status, KeyParseStatus::kKey);
      EXPECT_EQ(r.code, s.code);
    }
  }
}

TEST(KeyTranslation, PartialSequencesWaitUnlessTheTerminalIsQuiet) {
  struct Case {
    const char* bytes;
    // Expected status while more bytes may still follow.
    KeyParseStatus notFinal;
    KeyParseStatus final;
    // Compared only when the final status is kKey, so the 0 in the kNoKey rows is never checked.
    int finalCode;
    // An unfinished sequence is dropped whole once input is final: "\x1b[1;5" uses all 5 bytes, so
    // its "1;5" isn't read as text.
    std::size_t finalConsumed;
  } cases[] = {
      {"\x1b", KeyParseStatus::kIncomplete, KeyParseStatus::kKey, 27, 1},
      {"\x1b[", KeyParseStatus::kIncomplete, KeyParseStatus::kNoKey, 0, 2},
      {"\x1b[1;5", KeyParseStatus::kIncomplete, KeyParseStatus::kNoKey, 0, 5},
      {"\x1bO", KeyParseStatus::kIncomplete, KeyParseStatus::kNoKey, 0, 2},
      {"\x1b[[", KeyParseStatus::kIncomplete, KeyParseStatus::kNoKey, 0, 3},
      // the first byte of a two-byte letter: alone it is an 8-bit character
      {"\xc5", KeyParseStatus::kIncomplete, KeyParseStatus::kKey, 0xC5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    auto* b = reinterpret_cast<const unsigned char*>(c.bytes);
    std::size_t n = std::char_traits<char>::length(c.bytes);
    auto waiting = TranslateKeyBytes(b, n, false, 0);
    EXPECT_EQ(waiting.status, c.notFinal);
    // Nothing may be used up while waiting, so that a caller can pass the same bytes again with
    // the next ones added.
    EXPECT_EQ(waiting.consumed, 0u);
    auto done = TranslateKeyBytes(b, n, true, 0);
    EXPECT_EQ(done.status, c.final);
    EXPECT_EQ(done.consumed, c.finalConsumed);
    if (c.final == KeyParseStatus::kKey) {
      EXPECT_EQ(done.code, c.finalCode);
    }
  }
}

TEST(KeyTranslation, SeveralKeysInOneReadComeOneByOne) {
  // Six keys in 15 bytes, starting at positions 0, 3, 4, 10, 11 and 13.
  std::string bytes = "\x1b[A\x1b\x1b[5;5~x\xc5\x82\x1b" "a";
  std::vector<int> codes;
  auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Input is not final here, so each key must be settled by the bytes present. The lone ESC at
    // position 3 is settled by the ESC after it.
    auto r = TranslateKeyBytes(b + pos, bytes.size() - pos, false, 0);
    // This has to be an ASSERT: with nothing consumed, pos would stand still and the loop would
    // never end.
    ASSERT_GT(r.consumed, 0u);
    ASSERT_EQ(r.status, KeyParseStatus::kKey);
    codes.push_back(r.code);
    pos += r.consumed;
  }
  // Two ESCs in a row: the first is the Esc key.
  EXPECT_EQ(codes, (std::vector<int>{0x4800, 27, 0x8400, 'x', 0x92, 0x1E00}));
}

TEST(KeyTranslation, EightBitCharactersGoThroughTheKeyboardMode) {
  struct Case {
    int mode;
    // Unsigned, so that bytes from 0x80 up stay positive when compared with the int codes.
    unsigned char byte;
    int code;
  } cases[] = {
      {3, 0xB3, 0x92},   // Windows 1250 'ł'
      {3, 0xA5, 0x8F},   // Windows 1250 'Ą'
      {3, 0x9F, 0xA6},   // Windows 1250 'ź'
      {1, 0x88, 0x92},   // code page 852 'ł'
      {1, 0xBE, 0xA7},   // code page 852 'ż'
      {0, 0xB3, 0xB3},   // other modes pass the byte on
      {3, 0xE4, 0xE4},   // not a Polish letter in 1250: unchanged
  };
  for (const auto& c : cases) {
    // Puts both values in one number: mode 3 with byte 0xB3 (179) shows as 3179.
    SCOPED_TRACE(c.mode * 1000 + c.byte);
    // The byte is passed as final because one like 0xE4 can also start a longer UTF-8 character
    // and might otherwise be held back.
    auto r = TranslateKeyBytes(&c.byte, 1, true, c.mode);
    EXPECT_EQ(r.status, KeyParseStatus::kKey);
    EXPECT_EQ(r.code, c.code);
    // The direct conversion must agree with the parser; note that the mode comes first here and
    // last in the call above.
    EXPECT_EQ(platform::ConvertKeyboardChar(c.mode, c.byte), c.code);
  }
}

TEST(KeyTranslation, ModifiersAreReportedForKeysOfTheTable) {
  auto parse = [](const std::string& s) {
    return TranslateKeyBytes(reinterpret_cast<const unsigned char*>(s.data()), s.size(), true, 0);
  };
  EXPECT_EQ(parse("\x1b[1;5A").modifiers, C);
  // 6 - 1 = 5, which is Ctrl (4) plus Shift (1).
  EXPECT_EQ(parse("\x1b[1;6A").modifiers, C | S);
  EXPECT_TRUE(parse("\x1b[1;3A").recognised);   // no key, but a key of the table
  // Modifiers are reported even though Alt+Up gives no code.
  EXPECT_EQ(parse("\x1b[1;3A").modifiers, A);
  // The byte carries no modifier of its own; Shift follows from the capital letter.
  EXPECT_EQ(parse("Q").modifiers, S);
  // Being recognised is separate from having a code: "!" does translate to '!', but it has no row
  // in the key table.
  EXPECT_FALSE(parse("!").recognised);
  EXPECT_FALSE(parse("\x1b[23~").recognised);   // F11
}

}  // namespace
