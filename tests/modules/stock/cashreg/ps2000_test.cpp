// The BMC PS2000 driver: the request and data frames byte for byte, the
// item check with the GTIN check digit, and the exchanges with a simulated
// register on COM2: busy answers, an announced error, the sales report
// through "ps2000.plu" (negative figures), the zeroing commands, and a
// register that stops in the middle of its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/ps2000/ps2000_driver.h"
#include "platform/clock.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kDle = 0x10;
using Answer = quiltest::SimulatedLine::Answer;

int Xor(const std::string& s, std::size_t from, std::size_t to) {
  int x = 0;
  for (std::size_t i = from; i <= to; ++i) x ^= static_cast<unsigned char>(s[i]);
  return x;
}

// A 38-byte report record: code, quantity (8) and value (10).
std::string Record(const char* code13, const char* quantity, const char* value) {
  std::string r = std::string(1, kStx) + "R000" + code13 + quantity + value + kEtx;
  return r + static_cast<char>(Xor(r, 1, r.size() - 1));
}

// A PS2000: the host's frames run from STX to ETX and the check byte after it.
class Ps2000 : public cashregtest::RegisterScreen {
 protected:
  Ps2000() : RegisterScreen(2, cashregtest::EndFramer(std::string(1, kEtx), 1)) {}
  void TearDown() override {
    ps2000::CloseReport();
    RegisterScreen::TearDown();
  }
  // A register reading out a report: ENQ and the request taken, ENQ after
  // the first EOT, then a record for each ACK while they last, EOT after;
  // `stops` makes it fall silent instead of sending the EOT, `goes` close
  // its line.
  void ReportRegister(std::vector<std::string> records, bool stops = false, bool goes = false) {
    Line().Start([records, stops, goes, eots = 0, next = std::size_t(0)](const std::string& unit,
                                                                         bool framed) mutable {
      Answer a;
      if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
      else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
      else if (unit[0] == kAck && next < records.size()) a.bytes = records[next++];
      else if (unit[0] == kAck && goes) a.close = true;
      else if (unit[0] == kAck && !stops) a.bytes = std::string(1, kEot);
      return a;
    });
  }
};

// The frames byte for byte, the VAT letters, the error texts, and the item
// check: the GTIN check digit of a 13-digit code, the department range.
TEST_F(Ps2000, TheFramesAndTheItemCheckAreLaidOut) {
  const std::string request = ps2000::RequestFrame('c', '0', true, "20260315");
  EXPECT_EQ(request.substr(0, 42), std::string(1, kStx) + "S00" + "01" + "c0" + std::string(26, '0') + "1" + "150326" + kEtx);
  ASSERT_EQ(request.size(), 43u);
  EXPECT_EQ(static_cast<unsigned char>(request[42]), 0x30);
  const std::string data = ps2000::DataFrame(5, "123", 3, "Ab", 2, 12.35, 1, '1');
  ASSERT_EQ(data.size(), 69u);
  EXPECT_EQ(data.substr(1, 5), "D01U1");
  EXPECT_EQ(data.substr(6, 13), "0000000000123");
  EXPECT_EQ(data.substr(19, 24), "4162" + std::string("20202020202020202020"));
  EXPECT_EQ(data.substr(43, 16), "0500001235000101");
  EXPECT_EQ(ps2000::VatLetter(6), '0');
  EXPECT_STREQ(ps2000::ErrorText(10), "Not found the PLU");
  EXPECT_STREQ(ps2000::ErrorText(99), "Nierozpoznany błąd"_cp);

  CashRegisterParams.ps2000CodeLength = 13;
  EXPECT_EQ(ps2000::CheckItem(5, "5901234123457", 13), 0);
  EXPECT_EQ(ps2000::CheckItem(5, "1234567890", 10), 0);  // no check digit tested
  Box();  // the check digit
  Box();  // the department
  EXPECT_EQ(ps2000::CheckItem(5, "5901234123458", 13), -1);
  EXPECT_EQ(ps2000::CheckItem(21, "1234567890", 10), -1);
  EXPECT_TRUE(Told("Błąd sumy kontrolnej kodu - 5901234123458"));
  EXPECT_TRUE(Told("Niedopuszczalny numer działu/grupy 21 (1-20) dla 1234567890"));
}

// Busy answers are waited out with ENQ and the ACK after them taken; an
// error the register announces is fetched and shown in words, then the
// communication message.
TEST_F(Ps2000, BusyAndErrorAnswersAreFollowed) {
  // Busy twice after the request: each ENQ of the host is answered with the
  // next busy, then ACK.
  Line().Start([busy = 0](const std::string& unit, bool framed) mutable {
    Answer a;
    const std::string dleComma{kDle, ','};
    if (framed && unit[1] == 'S') {
      busy = 1;
      a.bytes = dleComma;
    } else if (framed) {
      a.bytes = std::string(1, kAck);
    } else if (unit[0] == kEnq) {
      a.bytes = busy == 1 ? dleComma : std::string(1, kAck);
      if (busy > 0) --busy;
    } else if (unit[0] == kEot) {
      a.bytes = std::string(1, kEot);
    }
    return a;
  });
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(ps2000::SendItem(5, "123", 3, "Ab", 2, 12.35, 1, "20260315", '1'), 0);
  CloseRegisterTransfer();
  const std::string bare = Line().BareBytes();
  EXPECT_EQ(std::count(bare.begin(), bare.end(), kEnq), 3) << "the wake-up and one per busy answer";
  EXPECT_EQ(Line().Frames().size(), 2u);

  port_.reset();
  std::string error = std::string(1, kStx) + "R00000" + "10" + std::string(6, ' ') + kEtx;
  error += static_cast<char>(Xor(error, 1, error.size() - 1));
  ASSERT_EQ(error.size(), 17u);
  Line().Start([error, eots = 0, acks = 0](const std::string& unit, bool framed) mutable {
    Answer a;
    if (framed) a.bytes = std::string{kDle, '@'};
    else if (unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck) a.bytes = acks++ == 0 ? error : std::string(1, kEot);
    return a;
  });
  Box(kKeyEnter);  // the error in words
  Box();                 // message 41
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(ps2000::SendItem(5, "123", 3, "Ab", 2, 12.35, 1, "20260315", '2'), -1);
  CloseRegisterTransfer();
  EXPECT_TRUE(Told("Not found the PLU"));
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !"));
  EXPECT_EQ(Line().Frames().size(), 1u);
}

// The sales report into "ps2000.plu" with a negative quantity, read back
// per goods; zeroing sends 'd', then 'c', then EOT.
TEST_F(Ps2000, TheReportAndTheZeroing) {
  ReportRegister({Record("0000000000123", "F0000150", "0000003705")});
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  ASSERT_EQ(KFOpenRaport(), 0);
  double quantity = 0, value = 0;
  EXPECT_EQ(ps2000::ReadItemSales("123", 3, &quantity, &value), 0);
  EXPECT_DOUBLE_EQ(quantity, -1.5);
  EXPECT_DOUBLE_EQ(value, 37.05);
  EXPECT_EQ(ps2000::ReadItemSales("124", 3, &quantity, &value), 0);
  EXPECT_EQ(quantity, 0);
  KFCloseRaport();
  CloseRegisterTransfer();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("ps2000.plu")),
            "Raport plu PS2000\n0000000000123\t-0000150\t 000003705\n");

  port_.reset();
  Line().Start([](const std::string& unit, bool framed) {
    Answer a;
    if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot) a.bytes = std::string(1, kEot);
    return a;
  });
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(KFZerowanie("20260315"), 0);
  CloseRegisterTransfer();
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].substr(6, 2), "d2");
  EXPECT_EQ(frames[1].substr(6, 2), "c2");
  const std::string bare = Line().BareBytes();
  EXPECT_EQ(bare.back(), kEot);
}

// A register that falls silent in the middle of its report is given up
// after three rounds of seven tries with message 41; the line it sent stays.
TEST_F(Ps2000, ARegisterSilentInItsReportIsGivenUp) {
  ReportRegister({Record("0000000000123", "00000300", "0000003705")}, true);
  Box(kKeyEnter);  // message 41 after 21 waits of a second
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(ps2000::ReadReport("20260315"), -1);
  CloseRegisterTransfer();
  ps2000::CloseReport();
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !"));
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("ps2000.plu")),
            "Raport plu PS2000\n0000000000123\t 0000300\t 000003705\n");
  const std::string bare = Line().BareBytes();
  EXPECT_LE(std::count(bare.begin(), bare.end(), kAck), 4);
}

// A register that goes away (its line closed) after the first record of its
// report: the read ends at once with message 41, ps2000.plu keeps the line
// read, and a register back on the line serves the next report.
TEST_F(Ps2000, ARegisterGoneInTheMiddleOfItsReportKeepsTheLinesRead) {
  ReportRegister({Record("0000000000123", "00000300", "0000003705")}, false, true);
  Box(kKeyEnter);
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  const int64_t start = platform::MonotonicMs();
  EXPECT_EQ(ps2000::ReadReport("20260315"), -1);
  EXPECT_LE(platform::MonotonicMs() - start, 3000);  // no deadline waited for
  CloseRegisterTransfer();
  ps2000::CloseReport();
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !")) << Shots();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("ps2000.plu")),
            "Raport plu PS2000\n0000000000123\t 0000300\t 000003705\n");

  port_.reset();
  ReportRegister({});
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(ps2000::ReadReport("20260315"), 0);
  CloseRegisterTransfer();
}

}  // namespace
