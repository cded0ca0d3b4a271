// The POSNET online protocol: the CRC and the frames, the marked-up header
// of type 12; and the driver against a printer at the far end of COM2 with
// the new protocol switched on: a receipt's commands, the payments, the
// printer's refusal with its number and text, a wrong CRC, a reply too
// long, a silent printer given up, the headers, the status record and the
// daily report refused with the clock off.
#include "modules/retail/printers/posnet/posnet_online.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "platform/clock.h"
#include "tests/modules/retail/printers/printer_line_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace on = posnet::online;
using printertest::StxUnit;

TEST(PosnetOnlineFrames, TheCrcAndTheFrames) {
  EXPECT_EQ(on::Crc("123456789"), 0x31C3u);
  EXPECT_EQ(on::Frame("opendrwr\t"), "\x02opendrwr\t#5836\x03");
  EXPECT_EQ(on::Frame("trline\tnaKawa\tvt0\tpr2460\twa4920\til2.000\t"),
            "\x02trline\tnaKawa\tvt0\tpr2460\twa4920\til2.000\t#E1A7\x03");
}

TEST(PosnetOnlineFrames, TheMarkedUpHeader) {
  EXPECT_EQ(on::MarkedUpText("<1h>X<1>"), "&1&hX&h&1\n");
  EXPECT_EQ(on::MarkedUpText("A&B"), "A&&B\n");
  EXPECT_EQ(on::MarkedUpText("<c>Sklep"), "&cSklep\n");
  // A span left open is closed at the end, its styles first in reverse.
  EXPECT_EQ(on::MarkedUpText("<2wu>Y"), "&2&b&uY&u&b&2\n");
}


// The command text of a received frame.
std::string TextOf(const std::string& frame) { return frame.substr(1, frame.size() - 7); }

class PosnetOnline : public printertest::PrinterLine {
 protected:
  PosnetOnline() : PrinterLine(2, StxUnit, [] { PosnetDriver(2 | kPosnetQuiet); }) {}
  void SetUp() override {
    PrinterLine::SetUp();
    PosnetSettings = {};
    PosnetSettings.newProtocol = 'T';
  }
  // A printer answering each command with its name and the fields given
  // for it (raw bytes when given so), else with its name alone.
  void Printer(std::map<std::string, std::string> fields = {}, std::map<std::string, std::string> raw = {}) {
    line().Start([fields, raw](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      const std::string text = TextOf(unit);
      const std::string name = text.substr(0, text.find('\t'));
      if (raw.count(name)) a.bytes = raw.at(name);
      else a.bytes = on::Frame(name + "\t" + (fields.count(name) ? fields.at(name) : ""));
      return a;
    });
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const std::string& f : line().Frames()) texts.push_back(TextOf(f));
    return texts;
  }
};

// Receipt PA/1: total 114.16, paid 120.00 (change 5.84).
TEST_F(PosnetOnline, AReceiptsCommands) {
  Printer();
  ASSERT_EQ(PosnetDriver(1), 0);
  EXPECT_EQ(PosnetDriver(13, 1, "", "", "", nullptr), 0);
  EXPECT_EQ(PosnetDriver(12, 1L, "Kawa", 2.0, static_cast<int>('A'), 24.60, 49.20), 0);
  EXPECT_EQ(PosnetDriver(11, "000", "", "", "", 120.00, 114.16, nullptr), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"trinit\tbm1\t", "trline\tnaKawa\tvt0\tpr2460\twa4920\til2.000\t",
                                               "ftrinfoset\tlb0\ttx\n\n\t", "trpayment\tty0\twa12000\tre0\t",
                                               "trpayment\tty0\twa584\tre1\t", "trend\tto11416\tfp12000\t"}));
}

// Paid as much as the total: one payment; paid 0: none.
TEST_F(PosnetOnline, ThePayments) {
  Printer();
  ASSERT_EQ(PosnetDriver(1), 0);
  EXPECT_EQ(PosnetDriver(11, "000", "", "", "", 114.16, 114.16, nullptr), 0);
  EXPECT_EQ(PosnetDriver(11, "000", "", "", "", 0.0, 114.16, nullptr), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"ftrinfoset\tlb0\ttx\n\n\t", "trpayment\tty0\twa11416\tre0\t",
                                               "trend\tto11416\tfp11416\t", "ftrinfoset\tlb0\ttx\n\n\t",
                                               "trend\tto11416\tfp0\t"}));
}

// A refusal "?2031" gives 2031 with its text; a wrong CRC -17; a reply
// longer than its buffer -16.
TEST_F(PosnetOnline, RefusalsAndBadReplies) {
  std::string bad = on::Frame("opendrwr\t");
  bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
  Printer({{"trend", "?2031\t"}}, {{"opendrwr", bad}, {"dsptxt", on::Frame("dsptxt\t" + std::string(400, 'x'))}});
  ASSERT_EQ(PosnetDriver(1), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(PosnetDriver(11, "000", "", "", "", 0.0, 10.0, nullptr), 2031); });
  EXPECT_NE(Shown().find("Błąd pola NIP."), std::string::npos) << Shown();
  // The driver's codes of a bad reply have no text: logged, not shown.
  RunScreen([] { EXPECT_EQ(PosnetDriver(20), -17); });
  EXPECT_EQ(PosnetDriver(15 | kPosnetQuiet, "A", "B"), -16);
}

// No reply start within 5 s: "Drukarka nie odpowiada. Czekać dalej ?", Esc
// ends with -11 (virtual clock).
TEST_F(PosnetOnline, ASilentPrinterIsGivenUpWithEsc) {
  line().Start([](const std::string&, bool) { return quiltest::SimulatedLine::Answer{}; });
  ASSERT_EQ(PosnetDriver(1), 0);
  platform::SetVirtualClock(true);
  uitest::Snap(5500);
  uitest::Key(kKeyEsc);
  RunScreen([] { EXPECT_EQ(PosnetDriver(20 | kPosnetQuiet), -11); });
  platform::SetVirtualClock(false);
  EXPECT_NE(Shown().find("Czekać dalej ?"), std::string::npos) << Shown();
}

// The plain header of A and B, the marked-up one of type 12, a refusal
// 2035 turned into -18.
TEST_F(PosnetOnline, TheHeaders) {
  Printer();
  ASSERT_EQ(PosnetDriver(1), 0);
  EXPECT_EQ(PosnetDriver(14, "A", "B", nullptr), 0);
  RetailOptions.printerType = 12;
  EXPECT_EQ(PosnetDriver(14, "<1h>X<1>", nullptr), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"hdrset\ttxA\nB\t", "hdrset\ttx&1&hX&h&1\tpr1\t"}));
  line().Stop();
  Printer({{"hdrset", "?2035\t"}});
  EXPECT_EQ(PosnetDriver(14 | kPosnetQuiet, "A", nullptr), -18);
}

// The status record from its four commands: the total of group A 23.00.
TEST_F(PosnetOnline, TheStatusRecord) {
  Printer({{"scomm", "fs1\tnuABC123\t"},
           {"strns", "to0\t"},
           {"sfsk", "cl2\tva23\tvb8\tvc5\tvd0\tve100\tvf101\tvg101\t"},
           {"stot", "pa2300\tpb0\tpc0\tpd0\tpe0\tpf0\tpg0\tpn17\t"}});
  ASSERT_EQ(PosnetDriver(1), 0);
  PosnetStatus s{};
  ASSERT_EQ(PosnetDriver(18, &s), 0);
  EXPECT_DOUBLE_EQ(s.vatTotals[0], 23.00);
  EXPECT_DOUBLE_EQ(s.vatRates[0], 23);
  EXPECT_EQ(s.fiscalMode, 1);
  EXPECT_EQ(s.ramResets, 2);
  EXPECT_EQ(s.fiscalReceipts, 17u);
  EXPECT_STREQ(s.uniqueNumber, "ABC123");
  EXPECT_EQ(s.lastError, -1);
}

// The printer's clock 31 minutes ahead: the daily report is refused with
// -4 and not sent.
TEST_F(PosnetOnline, ADailyReportWithTheClockOffIsRefused) {
  const platform::LocalTime now = platform::LocalNow();
  const int minutes = now.hour * 60 + now.minute + 31;
  char da[32];
  std::snprintf(da, sizeof da, "da%04d-%02d-%02d;%02d:%02d\t", now.year, now.month, now.day, minutes / 60 % 24,
                minutes % 60);
  Printer({{"rtcget", da}});
  ASSERT_EQ(PosnetDriver(1), 0);
  EXPECT_EQ(PosnetDriver(21 | kPosnetQuiet), -4);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"rtcget\t"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Through the connection, the line closed after the begin: the line and its
// cancel fail as sends that cannot be made, the end is not sent, the
// station free again within the waits.
TEST_F(PosnetOnline, ALineClosedDuringAReceiptFailsAndNothingCountsAsPrinted) {
  ASSERT_EQ(SavePosnetSettings(), 0);
  Printer();
  ExpectTheLineGoneDuringAReceiptPrintsNothing(5, 30000);  // each failure shown
  EXPECT_NE(Shown().find("Błąd nadawania: za długi stan XOFF"), std::string::npos) << Shown();
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "trinit\tbm1\t");
}

}  // namespace
