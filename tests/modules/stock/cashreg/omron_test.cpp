// The OMRON GR30 driver: its frames built byte for byte, the received
// frames decoded (runs of blanks, the check), and the exchanges with a
// simulated register on COM2: the memory report read into "omron.mem" and
// only new or changed goods sent, the sales report read into "omron.plu",
// the register's answers BS, BEL and a bad check, and a memory frame that
// claims more records than it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/omron/omron_driver.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kBel = 0x07, kBs = 0x08,
               kDle = 0x10, kNak = 0x15, kEtb = 0x17, kGs = 0x1D;

int Xor(const std::string& s, std::size_t from, std::size_t to) {
  int x = 0;
  for (std::size_t i = from; i <= to; ++i) x ^= static_cast<unsigned char>(s[i]);
  return x;
}

// A frame of the register: the characters given, blanks to 130 sent as
// runs, then the check of every byte after STX.
std::string DeviceFrame(const std::string& head) {
  std::string raw = head;
  for (std::size_t left = 130 - head.size(); left > 0;) {
    const std::size_t n = std::min<std::size_t>(left, 63);
    raw += kGs;
    raw += static_cast<char>(64 + n);
    left -= n;
  }
  raw += static_cast<char>(Xor(raw, 1, raw.size() - 1));
  return raw;
}

// Packed decimal digits, two to a byte.
std::string Packed(const std::string& digits) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += static_cast<char>(((digits[i] - '0') << 4) | (digits[i + 1] - '0'));
  return bytes;
}

// A 36-byte memory record.
std::string MemoryRecord(const char* code12, const char* name12, const char* attributes, const char* price) {
  return Packed(code12) + name12 + std::string(4, ' ') + Packed(attributes) + " " + Packed(price) +
         Packed("00000120") + Packed("0150");
}

std::string MemoryFrame(const char* count, const std::string& records) {
  return DeviceFrame(std::string(1, kStx) + "M" + count + records);
}

// A 40-character sales record.
std::string SalesRecord(char status, const char* code12 = "000000000000", const char* quantity = "000000000",
                        const char* value = "00000000000") {
  return std::string(1, status) + "000000" + code12 + " " + quantity + value;
}

// An OMRON GR30: the host's frames run from STX to ETB or ETX and the check
// byte after it.
class Omron : public cashregtest::RegisterScreen {
 protected:
  Omron() : RegisterScreen(5, cashregtest::EndFramer(std::string{kEtb, kEtx}, 1)) {}
  void TearDown() override {
    omron::CloseReportFile();
    RegisterScreen::TearDown();
  }
};

// A register reading out a report: ENQ answered, the request taken, then
// after EOT an ENQ and one frame for each ACK of the host; other bytes
// (DLE, EOT of the end) get nothing.  `answer` answers every other frame.
struct ReportRegister {
  std::vector<std::string> frames;
  std::string answer = std::string(1, kAck);
  std::size_t next = 0;
  quiltest::SimulatedLine::Answer operator()(const std::string& unit, bool framed) {
    quiltest::SimulatedLine::Answer a;
    if (framed) {
      a.bytes = unit[1] == 'S' ? std::string(1, kAck) : answer;
    } else if (unit[0] == kEnq) {
      a.bytes = std::string(1, kAck);
    } else if (unit[0] == kEot && next == 0) {
      a.bytes = std::string(1, kEnq);
    } else if (unit[0] == kAck || unit[0] == kNak) {
      a.bytes = next < frames.size() ? frames[next++] : std::string(1, kEot);
    }
    return a;
  }
};

RegisterGoods Goods(const std::string& code, const std::string& name, double price) {
  RegisterGoods g;
  g.group = 5;
  g.code = code.c_str();
  g.codeLen = static_cast<int>(code.size());
  g.name = name.c_str();
  g.nameLen = static_cast<int>(name.size());
  g.price = price;
  g.vat = 1;
  g.recno = 1;
  return g;
}

// The frames sent, byte for byte where the layout matters: the codes, the
// name in capitals through the letter table, the price in grosze rounded
// as the program rounds, the department, and the check over the body.
TEST_F(Omron, TheFramesAreLaidOutByteForByte) {
  EXPECT_EQ(omron::GoodsCode("12                ", 18), "000000000012");
  EXPECT_EQ(omron::GoodsCode("12345", 5), "000000001234");
  EXPECT_EQ(omron::NameField("żółw Łódź"_cp, 9), std::string("\x68\x63\x62W \x62\x63" "D\x67   "));
  const std::string plu = omron::PluFrame(5, "000000000012", "Chleb", 5, 1.005, 1, '2');
  ASSERT_EQ(plu.size(), 85u);
  EXPECT_EQ(plu.substr(0, 22), std::string(1, kStx) + "0B02" + "0000" + "000000000012" + "0");
  EXPECT_EQ(plu.substr(22, 16), "CHLEB           ");
  EXPECT_EQ(plu.substr(38, 20), std::string(20, '0'));  // kind 1 is '0' by default
  EXPECT_EQ(plu.substr(58, 9), "000005000");
  EXPECT_EQ(plu.substr(67, 7), "0000101");
  EXPECT_EQ(plu.substr(74, 9), std::string(6, ' ') + "\x1C\x1D" "f");
  EXPECT_EQ(plu[83], kEtb);
  CashRegisterParams.omronVariablePrice = 'T';
  CashRegisterParams.symbols[kFamilyOmron][kSymbolReduced] = '3';
  const std::string variable = omron::PluFrame(5, "000000000012", "Chleb", 5, 1, 2, '4');
  EXPECT_EQ(variable.substr(38, 2), "23");
  EXPECT_EQ(variable[4], '4');

  struct Case {
    std::string frame;
    std::size_t length;
    char last;
  } cases[] = {{omron::StartFrame(), 23, kEtb},        {plu, 85, kEtb},
               {omron::DeletionFrame("000000000012"), 28, kEtb},
               {omron::ReportRequest('1'), 63, kEtx}, {omron::MemoryRequest(), 28, kEtb}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.frame.size(), c.length);
    EXPECT_EQ(c.frame[0], kStx);
    EXPECT_EQ(c.frame[c.length - 2], c.last);
    EXPECT_EQ(static_cast<unsigned char>(c.frame.back()), Xor(c.frame, 1, c.length - 2)) << c.length;
  }
  EXPECT_EQ(omron::StartFrame().substr(1, 20), std::string("RB00") + std::string(12, '0') + "\x1D\x7F\x1Dq");
  const std::string request = omron::ReportRequest('1');
  EXPECT_EQ(request.substr(17, 4), "1032");
  EXPECT_EQ(request.substr(49, 7), "1577SA1");
}

// Received frames: runs of blanks expanded, the frame whole at 131
// characters; a first byte other than STX, a bad count and a run reaching
// the 131st character are refused at once.
TEST_F(Omron, ReceivedFramesAreDecoded) {
  omron::FrameDecoder d;
  EXPECT_EQ(d.Take(kStx), 0);
  EXPECT_EQ(d.Take(kGs), 0);
  EXPECT_EQ(d.Take(0x45), 0);
  EXPECT_EQ(d.text, std::string(1, kStx) + "     ");

  const std::string whole = DeviceFrame(std::string(1, kStx) + "ABC");
  omron::FrameDecoder w;
  int rc = 0;
  for (char c : whole) rc = w.Take(static_cast<unsigned char>(c));
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(w.text.size(), 131u);
  EXPECT_TRUE(w.CheckOk());
  omron::FrameDecoder bad;
  std::string garbled = whole;
  garbled.back() = static_cast<char>(garbled.back() ^ 1);
  for (char c : garbled) bad.Take(static_cast<unsigned char>(c));
  EXPECT_FALSE(bad.CheckOk());

  struct Case {
    std::string bytes;
  } refused[] = {{"A"}, {std::string{kStx, kGs, 0x40}}, {std::string{kStx, kGs, 0x7F, kGs, 0x7F, kGs, 0x45}}};
  for (const Case& c : refused) {
    omron::FrameDecoder r;
    int last = 0;
    for (char b : c.bytes) last = r.Take(static_cast<unsigned char>(b));
    EXPECT_EQ(last, -1) << c.bytes.size();
  }
}

// A price list: the memory report read into "omron.mem", then nothing sent
// for the goods the register holds as they are, mode '4' for the changed
// price and mode '2' for the goods it does not know.
TEST_F(Omron, OnlyNewOrChangedGoodsAreSent) {
  ReportRegister device;
  device.frames = {DeviceFrame(std::string(1, kStx) + "xRS1"),
                   MemoryFrame("072", MemoryRecord("000000000012", "CHLEB       ", "000005", "00000123") +
                                          MemoryRecord("000000000013", "MLEKO       ", "000005", "00000250")),
                   DeviceFrame(std::string(1, kStx) + "xF")};
  Line().Start(std::ref(device));
  const std::string bread = "12", milk = "13", water = "14";
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  ASSERT_EQ(KFOpenSendTowar(), 0);
  EXPECT_EQ(KFSendTow(Goods(bread, "Chleb", 1.23)), 0);
  EXPECT_EQ(KFSendTow(Goods(milk, "Mleko", 2.60)), 0);
  EXPECT_EQ(KFSendTow(Goods(water, "Woda", 1.50)), 0);
  KFCloseSendTowar();
  CloseRegisterTransfer();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("omron.mem")),
            "Raport mem OMRON GR30\n000000000012\tCHLEB       \t000005\t00000123\n"
            "000000000013\tMLEKO       \t000005\t00000250\n");
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].substr(1, 2), "SS");
  EXPECT_EQ(frames[1].substr(1, 2), "RB");
  EXPECT_EQ(frames[2].substr(4, 17), "40000000000000013");
  EXPECT_EQ(frames[2].substr(67, 7), "0000260");
  EXPECT_EQ(frames[3].substr(4, 17), "20000000000000014");
}

// The register's answers: BS, then ACK to the next enquiry, has the same
// frame sent again; BEL is a forbidden operation; frames with a bad check
// are refused with NAK four times, then the read fails.
TEST_F(Omron, TheRegistersAnswersAreFollowed) {
  const std::string code = "12";
  {
    int plus = 0;
    Line().Start([&plus](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (framed) a.bytes = std::string(1, plus++ == 1 ? kBs : kAck);
      else if (unit[0] == kEnq) a.bytes = std::string(1, kAck);
      return a;
    });
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    ASSERT_EQ(omron::StartProgramming(), 0);
    EXPECT_EQ(omron::DeletePlu(code.c_str(), 2), 0);
    CloseRegisterTransfer();
    const std::vector<std::string> frames = Line().Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[2]);
    EXPECT_EQ(frames[1], omron::DeletionFrame("000000000012"));
  }
  port_.reset();
  Line().Start([](const std::string& unit, bool framed) {
    quiltest::SimulatedLine::Answer a;
    if (framed) a.bytes = std::string(1, unit[1] == 'R' ? kAck : kBel);
    else if (unit[0] == kEnq) a.bytes = std::string(1, kAck);
    return a;
  });
  Box(kKeyEnter);  // "Zabroniona operacja"
  Box();                 // message 41
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  ASSERT_EQ(omron::StartProgramming(), 0);
  EXPECT_EQ(omron::DeletePlu(code.c_str(), 2), -1);
  CloseRegisterTransfer();
  EXPECT_TRUE(Told("Zabroniona operacja"));
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !"));
  const std::string end{kDle, kEot};
  std::string bareEnd;
  for (int i = 0; i < 1000 && (bareEnd = Line().BareBytes()).substr(bareEnd.size() - 2) != end; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(bareEnd.substr(bareEnd.size() - 2), end);

  port_.reset();
  uitest::Snapshots().clear();
  std::string garbled = DeviceFrame(std::string(1, kStx) + "xRT");
  garbled.back() = static_cast<char>(garbled.back() ^ 1);
  ReportRegister device;
  device.frames = {garbled, garbled, garbled, garbled, garbled};
  Line().Start(std::ref(device));
  Box(kKeyEnter);  // message 41
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(omron::PluReport('0'), -1);
  CloseRegisterTransfer();
  omron::CloseReportFile();
  EXPECT_EQ(device.next, 4u);  // the ACK and three NAKs asked for four frames
  const std::string bare = Line().BareBytes();
  EXPECT_EQ(std::count(bare.begin(), bare.end(), kNak), 3);
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !"));
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("omron.plu")), "Raport plu OMRON GR30\n");
}

// A memory frame whose count claims more records than the frame can hold
// is a bad frame: nothing of it is taken and the read fails.
TEST_F(Omron, AMemoryFrameClaimingMoreRecordsThanItHoldsIsRefused) {
  const std::string record = MemoryRecord("000000000012", "CHLEB       ", "000005", "00000123");
  ReportRegister device;
  device.frames = {DeviceFrame(std::string(1, kStx) + "xRS1"), MemoryFrame("144", record + record + record),
                   DeviceFrame(std::string(1, kStx) + "xF")};
  Line().Start(std::ref(device));
  Box(kKeyEnter);  // message 41
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(omron::MemoryReport(), -1);
  CloseRegisterTransfer();
  omron::CloseReportFile();
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !"));
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("omron.mem")), "Raport mem OMRON GR30\n");
}

// The sales report: the records of the data frames into "omron.plu" up to
// the end record; each goods' figures from it, 0 and 0 for a goods without
// a line; zeroing asks the same report in mode '1'.
TEST_F(Omron, TheSalesReportGivesEachGoodsItsFigures) {
  ReportRegister device;
  const std::string header = std::string(1, kStx) + "xRT", second = std::string(1, kStx) + std::string(9, '0') + "032";
  device.frames = {DeviceFrame(header), DeviceFrame(second),
                   DeviceFrame(std::string(1, kStx) + std::string(8, ' ') +
                               SalesRecord('3', "000000000012", "000003000", "00000003705") +
                               SalesRecord('3', "000000000013", "000000500", "00000000125") + SalesRecord('Z')),
                   DeviceFrame(std::string(1, kStx) + "xE")};
  Line().Start(std::ref(device));
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  ASSERT_EQ(KFOpenRaport(), 0);
  double quantity = -1, value = -1;
  const std::string bread = "12", unknown = "99";
  EXPECT_EQ(KFRapTow(Goods(bread, "Chleb", 1), &quantity, &value), 0);
  EXPECT_DOUBLE_EQ(quantity, 3);
  EXPECT_DOUBLE_EQ(value, 37.05);
  EXPECT_EQ(KFRapTow(Goods(unknown, "Nic", 1), &quantity, &value), 0);
  EXPECT_EQ(quantity, 0);
  EXPECT_EQ(value, 0);
  KFCloseRaport();
  CloseRegisterTransfer();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("omron.plu")),
            "Raport plu OMRON GR30\n000000000012\t000003000\t00000003705\n000000000013\t000000500\t00000000125\n");
  EXPECT_EQ(Line().Frames()[0].substr(17, 1), "0");

  port_.reset();
  device.next = 0;
  Line().Start(std::ref(device));
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(KFZerowanie("20260310"), 0);
  CloseRegisterTransfer();
  EXPECT_EQ(Line().Frames()[0].substr(17, 1), "1");
  EXPECT_EQ(Line().Frames()[0].substr(55, 1), "1");
}

}  // namespace
