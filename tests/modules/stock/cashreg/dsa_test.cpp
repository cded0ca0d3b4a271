// The DSA drivers: DSA40 and MAŁA (check digits, the PLU frame with its
// name table, the answers of the register, the price list asked PLU by
// PLU) and DSA100 and DSA4000S (the sequence numbers, the register
// alphabet, the barcode field, ACK alone, "ERR", the zeroing command,
// silence), against a simulated register on COM2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/dsa/dsa_driver.h"
#include "modules/stock/cashreg/drivers/dsa/dsav_driver.h"
#include "platform/clock.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06, kNak = 0x15;
using Answer = quiltest::SimulatedLine::Answer;

// STX, the body, the check digits, ETX.
std::string Frame(const std::string& body) {
  const std::string head = std::string(1, kStx) + body;
  return head + dsa::CheckDigits(head, head.size() - 1) + kEtx;
}

// A DSA register: the host's frames run from STX to ETX (the check digits
// before it).
class Dsa : public cashregtest::RegisterScreen {
 protected:
  Dsa() : RegisterScreen(11, cashregtest::EndFramer(std::string(1, kEtx), 0)) {}
};

// A DSA40 record of PLU 7: the name, the VAT digit, quantity 3 and value
// 37.05; `bad` spoils its check digits.
std::string Dsa40Record(const char* name10, bool bad = false) {
  std::string r = std::string(1, kStx) + "Ap" + "0007" + "00000150" + name10 + "1" + "000003" + "000003705";
  std::string digits = dsa::CheckDigits(r, r.size() - 1);
  if (bad) digits[1] = digits[1] == '9' ? '0' : static_cast<char>(digits[1] + 1);
  return r + digits + kEtx;
}

// The DSA40 and MAŁA frames byte for byte; the VAT digits of both sets; the
// MAŁA code limits.
TEST_F(Dsa, TheDsa40AndMalaFramesAreLaidOut) {
  EXPECT_EQ(dsa::CheckDigits(std::string(1, kStx) + "abc", 3), "94");
  const std::string turtle = "żółw"_cp;
  const std::string frame = dsa::PluFrame(11, "7", 1, turtle.c_str(), 4, 1.5, 1);
  EXPECT_EQ(frame, std::string(1, kStx) + "PP0007" + "00000150" + "z\xA2\x9CW" + std::string(6, ' ') + "1" + "17" + kEtx);
  EXPECT_EQ(frame.size(), 29u);
  EXPECT_EQ(dsa::NameIn("z\xA2\x9CW"), "ŻÓŁW"_cp);
  EXPECT_EQ(dsa::VatLetter(11, 7), '4');
  EXPECT_EQ(dsa::VatLetter(9, 7), '0');
  EXPECT_EQ(dsa::VatKind(11, '5'), 8);

  const std::string mala = dsa::PluFrame(9, "7", 1, turtle.c_str(), 4, 1.5, 1);
  ASSERT_EQ(mala.size(), 42u);
  EXPECT_EQ(mala.substr(26, 13), std::string(13, '0'));
  Box();  // the PLU frame: too long
  Box();  // the item check: too long
  EXPECT_TRUE(dsa::PluFrame(9, "1234", 4, "A", 1, 1, 1).empty());
  EXPECT_EQ(dsa::CheckItem(9, "1234", 4), -1);
  EXPECT_EQ(dsa::CheckItem(11, "1234", 4), 0);
  EXPECT_TRUE(Told("Za duża ilość znaków w kodzie dla danej kasy - 1234"));
}

// The DSA40's answers: NAK to every frame gives seven sends and the alarm;
// a record whose check digits are wrong is told before it; a good record
// gives its figures; MAŁA asks the sales of a four-digit code.
TEST_F(Dsa, TheDsa40RegistersAnswersAreFollowed) {
  Line().Start([](const std::string&, bool framed) {
    Answer a;
    if (framed) a.bytes = std::string(1, kNak);
    return a;
  });
  Box(kKeyEnter);
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  RegisterSendPause() = 0;
  EXPECT_EQ(dsa::SendItem(11, "7", 1, "Chleb", 5, 1.5, 1), -1);
  CloseRegisterTransfer();
  EXPECT_EQ(Line().Frames().size(), 7u);
  EXPECT_TRUE(Told("Błąd komunikacji, kasa zajęta lub w trybie PRG-X/Z !"));

  struct Case {
    bool bad;
    int rc;
  } cases[] = {{true, -1}, {false, 0}};
  for (const Case& c : cases) {
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([bad = c.bad](const std::string&, bool framed) {
      Answer a;
      if (framed) a.bytes = std::string(1, kAck) + Dsa40Record("CHLEB     ", bad);
      return a;
    });
    if (c.bad) {
      Box(kKeyEnter);  // the check
      Box();                 // the alarm
    }
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    double quantity = -1, value = -1;
    EXPECT_EQ(dsa::ReadItemSales(11, "7", 1, &quantity, &value), c.rc);
    CloseRegisterTransfer();
    if (c.bad) {
      EXPECT_TRUE(Told("Błąd sumy kontrolnej !"));
      EXPECT_TRUE(Told("Błąd komunikacji, kasa zajęta lub w trybie PRG-X/Z !"));
      EXPECT_EQ(quantity, 0);
    } else {
      EXPECT_DOUBLE_EQ(quantity, 3);
      EXPECT_DOUBLE_EQ(value, 37.05);
    }
  }
  EXPECT_EQ(Line().Frames()[0], Frame("Ap0007"));
  EXPECT_EQ(Frame("B"), std::string(1, kStx) + "B66" + kEtx);
}

// The price list asked PLU by PLU: PLU 1 as three blanks and '1'; a PLU the
// register refuses seven times is skipped, an empty name writes no line,
// each line ends with the VAT digit.
TEST_F(Dsa, TheDsa40PriceListIsAskedPluByPlu) {
  env->cashRegisterModel = 9;  // MAŁA: 999 numbers
  int refusals = 0;
  Line().Start([&refusals](const std::string& unit, bool framed) {
    Answer a;
    if (!framed) return a;
    const std::string number = unit.substr(3, 4);
    char code[8];
    std::snprintf(code, sizeof code, "0%03d", std::atoi(number.c_str()));
    const std::string head = std::string(1, kStx) + "Ap" + code + "00000150";
    auto record = [&head](const char* name) {
      std::string r = head + name + "2" + std::string(13, '0') + "0000000003" + "000000375";
      return std::string(1, kAck) + r + dsa::CheckDigits(r, r.size() - 1) + kEtx;
    };
    if (number == "   2") {
      ++refusals;
      a.bytes = std::string(1, kNak);
    } else if (number == "   1") {
      a.bytes = record("CHLEB     ");
    } else if (number == "   3") {
      a.bytes = record("s\x9C" "DKI     ");
    } else {
      a.bytes = record("          ");
    }
    return a;
  });
  const std::string path = RegisterDataFile("cennik.cen");
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  Box();  // "Operacja czasochłonna !"
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  RegisterSendPause() = 0;
  EXPECT_EQ(kasfis_cennik_odczyt(file), 0);
  CloseRegisterTransfer();
  std::fclose(file);
  EXPECT_EQ(refusals, 7);
  EXPECT_EQ(Line().Frames()[0].substr(0, 7), std::string(1, kStx) + "Ap   1");
  EXPECT_EQ(Line().Frames().size(), 999u + 6u);
  EXPECT_EQ(quiltest::Utf8(quiltest::ReadFile(path).c_str()),
            "001\tCHLEB     \t2\t1.500000\t2\n003\tŚŁDKI     \t2\t1.500000\t2\n");
}

// The DSA100 and DSA4000S frames: the sequence number in two digits and
// round after 99, the register alphabet, the barcode field.
TEST_F(Dsa, TheDsa100FramesCarryTheirSequence) {
  EXPECT_EQ(dsav::NameOut("Bułka"_cp), "\x43\x84\x79\x77\x6A");
  EXPECT_EQ(dsav::NameIn("\x43\x84\x79\x77\x6A"), "Bułka"_cp);
  dsav::Sequence(12) = 7;
  const std::string roll = "Bułka"_cp;
  const std::string frame = dsav::PluFrame(12, "12", 2, roll.c_str(), 5, 0.89, 1, "0", 1);
  EXPECT_EQ(frame, std::string(1, kStx) + "07V4002" + "0012" + "\x43\x84\x79\x77\x6A" + std::string(11, ' ') +
                       "000000089" + "0" + "1" + "1" + std::string(7, '0') + "10" + kEtx);
  EXPECT_EQ(frame.size(), 50u);
  dsav::Sequence(12) = 99;
  EXPECT_EQ(dsav::PluFrame(12, "12", 2, "A", 1, 1, 1, "0", 1).substr(1, 2), "99");
  ++dsav::Sequence(12);
  EXPECT_EQ(dsav::PluFrame(12, "12", 2, "A", 1, 1, 1, "0", 1).substr(1, 2), "00");
  dsav::Sequence(13) = 0;
  const std::string off = dsav::PluFrame(13, "12", 2, "A", 1, 1, 1, "0", 1);
  ASSERT_EQ(off.size(), 56u);
  EXPECT_EQ(off.substr(8, 5), "00012");
  EXPECT_EQ(off.substr(40, 13), std::string(13, '0'));
  const std::string on = dsav::PluFrame(13, "0012", 4, "A", 1, 1, 1, "5901234123457", 13);
  EXPECT_EQ(on.substr(40, 13), "5901234123457");
}

// The DSA100's answers: ACK alone sends the frame again with the next
// number; "ERR" tells its number; a matching answer is acknowledged; the
// zeroing command reports nothing.
TEST_F(Dsa, TheDsa100RegistersAnswersAreFollowed) {
  env->cashRegisterModel = 12;
  dsav::Sequence(12) = 7;
  int sent = 0;
  Line().Start([&sent](const std::string& unit, bool framed) {
    Answer a;
    if (framed) a.bytes = std::string(1, kAck) + (sent++ == 0 ? std::string() : Frame(unit.substr(1, 7) + "0012"));
    return a;
  });
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  RegisterSendPause() = 0;
  platform::SetVirtualClock(true);
  const int64_t start = platform::MonotonicMs();
  EXPECT_EQ(dsav::SendItem(12, "12", 2, "A", 1, 1, 1, "0", 1), 0);
  EXPECT_GE(platform::MonotonicMs() - start, 20000);  // the ACK alone waited for
  platform::SetVirtualClock(false);
  CloseRegisterTransfer();
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].substr(1, 2), "07");
  EXPECT_EQ(frames[1].substr(1, 2), "08");
  EXPECT_EQ(dsav::Sequence(12), 9);

  struct Case {
    char mode;
    std::string answerBody;  // after the echoed number
    int rc;
    double quantity;
    const char* told;
  } cases[] = {
      {'2', "VERR0012", -1, 0, "Błąd numer 0012"},
      {'2', "V2050__000003000000003705", 0, 3, nullptr},
      {'3', "V3054__000003000000003705", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answerBody);
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([body = c.answerBody](const std::string& unit, bool framed) {
      Answer a;
      if (framed) a.bytes = std::string(1, kAck) + Frame(unit.substr(1, 2) + body);
      return a;
    });
    if (c.told) {
      Box(kKeyEnter);
      Box();
    }
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    double quantity = -1, value = -1;
    EXPECT_EQ(dsav::ReadItemSales(12, "12", 2, &quantity, &value, c.mode), c.rc);
    CloseRegisterTransfer();
    EXPECT_DOUBLE_EQ(quantity, c.quantity);
    if (c.told) EXPECT_TRUE(Told(c.told));
    EXPECT_EQ(Line().Frames()[0].substr(4, 4), c.mode == '2' ? "2050" : "3054");
  }
}

// The DSA4000S price list asks 00001 to 13319.
TEST_F(Dsa, TheDsa4000sPriceListAsksEveryNumber) {
  env->cashRegisterModel = 13;
  Line().Start([](const std::string& unit, bool framed) {
    Answer a;
    if (framed) a.bytes = std::string(1, kAck) + Frame(unit.substr(1, 7) + unit.substr(8, 5) + std::string(16, 'j') +
                                                          "000000100" + "01");
    return a;
  });
  const std::string path = RegisterDataFile("cennik.cen");
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  Box();  // "Operacja czasochłonna !"
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  RegisterSendPause() = 0;
  EXPECT_EQ(kasfis_cennik_odczyt(file), 0);
  CloseRegisterTransfer();
  std::fclose(file);
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 13319u);
  EXPECT_EQ(frames.front().substr(4, 9), "420200001");
  EXPECT_EQ(frames.back().substr(4, 9), "420213319");
  const std::string lines = quiltest::ReadFile(path);
  EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "00001\taaaaaaaaaaaaaaaa\t1\t1.000000\t1\n");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A DSA100 answering ACK alone: the frame is sent four times, each with the
// next number, every answer waited for its 20 s, then the register is told
// busy; a register that stays silent is given up after its 20 s.  Both on
// the virtual clock (the boxes closed a moment after the waits).
TEST_F(Dsa, TheDsa100GivesUpAfterFourAcksAloneAndAfterTwentySilentSeconds) {
  env->cashRegisterModel = 12;
  dsav::Sequence(12) = 7;
  struct Case {
    bool acks;
    std::size_t frames;
    int64_t waitMs;
  } cases[] = {{true, 4, 4 * 20000}, {false, 1, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acks ? "ACK alone" : "silence");
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([acks = c.acks](const std::string&, bool framed) {
      Answer a;
      if (framed && acks) a.bytes = std::string(1, kAck);
      return a;
    });
    const int first = dsav::Sequence(12);
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    RegisterSendPause() = 0;
    platform::SetVirtualClock(true);
    Box(kKeyEnter);  // "Błąd komunikacji ...", after the waits
    const int64_t start = platform::MonotonicMs();
    EXPECT_EQ(dsav::SendItem(12, "12", 2, "A", 1, 1, 1, "0", 1), -1);
    const int64_t ms = platform::MonotonicMs() - start;
    platform::SetVirtualClock(false);
    CloseRegisterTransfer();
    EXPECT_LE(ms, c.waitMs + 1500);
    EXPECT_TRUE(Told("Błąd komunikacji, kasa zajęta lub włóż kluczyk A !")) << Shots();
    const std::vector<std::string> frames = Line().Frames();
    ASSERT_EQ(frames.size(), c.frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      char number[4];
      std::snprintf(number, sizeof number, "%02d", first + static_cast<int>(i));
      EXPECT_EQ(frames[i].substr(1, 2), number);
    }
  }
}

// A DSA register that goes away (its line closed) between two goods of its
// sales read: the next goods fails at once with the driver's message, and a
// register back on the line answers the read again.
TEST_F(Dsa, ARegisterGoneInTheMiddleOfItsSalesReadFailsAtOnce) {
  struct Case {
    int type;
    std::function<std::string(const std::string&)> answer;
    const char* told;
  } cases[] = {
      {11, [](const std::string&) { return std::string(1, kAck) + Dsa40Record("CHLEB     "); },
       "Błąd komunikacji, kasa zajęta lub w trybie PRG-X/Z !"},
      {12, [](const std::string& unit) {
         return std::string(1, kAck) + Frame(unit.substr(1, 2) + "V2050__000003000000003705");
       },
       "Błąd komunikacji, kasa zajęta lub włóż kluczyk A !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    env->cashRegisterModel = c.type;
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([asked = 0, &c](const std::string& unit, bool framed) mutable {
      Answer a;
      if (!framed) return a;
      if (asked++ == 0) a.bytes = c.answer(unit);
      else a.close = true;
      return a;
    });
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    RegisterSendPause() = 0;
    double quantity = -1, value = -1;
    const char* code = c.type == 11 ? "7" : "12";
    const int len = static_cast<int>(std::strlen(code));
    EXPECT_EQ(c.type == 11 ? dsa::ReadItemSales(11, code, len, &quantity, &value)
                           : dsav::ReadItemSales(12, code, len, &quantity, &value, '2'),
              0);
    EXPECT_DOUBLE_EQ(quantity, 3);
    Box(kKeyEnter);
    const int64_t start = platform::MonotonicMs();
    EXPECT_EQ(c.type == 11 ? dsa::ReadItemSales(11, code, len, &quantity, &value)
                           : dsav::ReadItemSales(12, code, len, &quantity, &value, '2'),
              -1);
    EXPECT_LE(platform::MonotonicMs() - start, 3000);  // no deadline waited for
    CloseRegisterTransfer();
    EXPECT_TRUE(Told(c.told)) << Shots();
    EXPECT_EQ(quantity, 0);

    port_.reset();
    Line().Start([&c](const std::string& unit, bool framed) {
      Answer a;
      if (framed) a.bytes = c.answer(unit);
      return a;
    });
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    EXPECT_EQ(c.type == 11 ? dsa::ReadItemSales(11, code, len, &quantity, &value)
                           : dsav::ReadItemSales(12, code, len, &quantity, &value, '2'),
              0);
    CloseRegisterTransfer();
    EXPECT_DOUBLE_EQ(quantity, 3);
  }
}

}  // namespace
