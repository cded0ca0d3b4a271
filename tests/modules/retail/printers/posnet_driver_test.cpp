// The POSNET-compatible printer driver: its amounts, checks, header texts
// and status records as a table of cases, and its dialogue with a
// simulated printer on a pseudo-terminal mapped to COM2.
#include "modules/retail/printers/posnet/posnet_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/program/errlog.h"
#include "modules/retail/options/retail_options.h"
#include "platform/clock.h"
#include "tests/modules/retail/retail_fixture.h"
#include "tests/support/simulated_line.h"

namespace QUIL_FILE_SCOPE {

TEST(PosnetFrames, AmountsChecksAndTexts) {
  EXPECT_EQ(posnet::Amount(12.00), "12/");
  EXPECT_EQ(posnet::Amount(12.5), "12.50/");
  EXPECT_EQ(posnet::Amount(0), "0/");
  EXPECT_EQ(posnet::Amount(157.2), "157.20/");
  EXPECT_EQ(posnet::Check("0#t"), "98");
  EXPECT_EQ(posnet::Check("0#e"), "89");
  EXPECT_EQ(posnet::Check("0$e"), "8E");
  // The Polish letters stay, every other byte from 0x80 up becomes 0x7F.
  EXPECT_EQ(posnet::NovitusText("a\x86\x8D\xA7\x80\x84z"), "a\x86\x8D\xA7\x7F\x7Fz");
  EXPECT_STREQ(posnet::ErrorText(19), "19 - Błąd wartości cena (syntaktyka, zakres lub brak)");
  EXPECT_STREQ(posnet::ErrorText(-4), "Niewłaściwy czas RTC drukarki.");
  EXPECT_STREQ(posnet::ErrorText(55), "");
}

// A header text that would take the joined header past 205 characters is
// left out; the next, shorter one still goes; brackets become 0x0E / 0x14.
TEST(PosnetFrames, TheJoinedHeaderStopsAt205Characters) {
  const std::string a(100, 'a'), b(100, 'b'), c(10, 'c'), d = "[d]";
  const char* texts[] = {a.c_str(), b.c_str(), c.c_str(), d.c_str(), ""};
  EXPECT_EQ(posnet::JoinedHeader(texts, 5), a + "\r" + b + "\r" + "\x0E" "d\x14\r");
}

// The NOVITUS markup: alignment, style bits, spans of attributes; a text of
// more than four segments sends four, the rest in the last one.
TEST(PosnetFrames, TheNovitusHeaderMarkup) {
  const char* plain[] = {"<c>SKLEP"};
  EXPECT_EQ(posnet::MarkedUpHeader(plain, 1), "1;1#a1/0/8/SKLEP\r");
  const char* spans[] = {"<rb>Od <1>A<1> do <2>B<2> i <3>C<3> oraz <4>D<4> koniec"};
  EXPECT_EQ(posnet::MarkedUpHeader(spans, 1), "1;4#a2/1/8/1/8/2/Od\rA\r do\rB iC orazD koniec\r");
}

TEST(PosnetFrames, StatusRecordsOfEveryFormAndTheirCheck) {
  PosnetStatus s{};
  // Two rates: the fifth form; the missing groups keep 101, G 100.
  ASSERT_EQ(posnet::ParseStatus("1#X0;1;0;1;0;2;26;3;9;23.00/8.00/1234/10.00/20.00/0/55.50/ABC123", &s), 0);
  EXPECT_EQ(s.fiscalMode, 1);
  EXPECT_EQ(s.lastRecordYear, 26);
  EXPECT_DOUBLE_EQ(s.vatRates[0], 23);
  EXPECT_DOUBLE_EQ(s.vatRates[1], 8);
  EXPECT_DOUBLE_EQ(s.vatRates[2], 101);
  EXPECT_DOUBLE_EQ(s.vatRates[6], 100);
  EXPECT_EQ(s.fiscalReceipts, 1234u);
  EXPECT_DOUBLE_EQ(s.cashInDrawer, 55.50);
  EXPECT_STREQ(s.uniqueNumber, "ABC123");
  EXPECT_EQ(posnet::ParseStatus("1#X19;1;0;1;0;2;26;3;9;23.00/1/5.00/0/0/N1", &s), 0);
  EXPECT_EQ(s.lastError, 19);
  EXPECT_EQ(posnet::ParseStatus("1#X19;1;0", &s), -3);
  // The reply's own check is tested.
  const std::string text = "1#X0;1;0;1;0;2;26;3;9;23.00/1/5.00/0/0/N1/";
  EXPECT_EQ(posnet::ParseStatus(text + posnet::Check("P" + text), &s), 0);
  EXPECT_EQ(posnet::ParseStatus(text + "00", &s), -3);
}

// The driver against a printer at the far end of COM2.
class PosnetLine : public retailtest::RetailScreen {
 protected:
  void SetUp() override {
    RetailScreen::SetUp();
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    RetailOptions = {};
    RetailOptions.printerType = 2;
    RetailOptions.printerPort = 2;
    PosnetSettings = {};
    logPath_ = std::string(EnvGetDataRootPath()) + ErrLogName();
    logStart_ = quiltest::ReadFile(logPath_).size();
  }
  // What this test wrote to the error log (its Polish letters aside).
  std::string Logged() { return quiltest::ReadFile(logPath_).substr(logStart_); }
  void TearDown() override {
    PosnetDriver(2 | kPosnetQuiet);
    port_.reset();
    RetailScreen::TearDown();
  }
  // A printer that answers every ENQ with the status byte and the frames
  // with the replies given for their texts.
  void Printer(int status, std::vector<std::pair<std::string, std::string>> replies = {}) {
    line().Start([status, replies](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed && unit == "\x05") a.bytes = std::string(1, static_cast<char>(status));
      if (framed)
        for (const auto& [text, reply] : replies)
          if (unit == text) a.bytes = reply;
      return a;
    });
  }
  std::unique_ptr<quiltest::SimulatedPort> port_;
  quiltest::SimulatedLine& line() { return port_->line; }
  std::string logPath_;
  std::size_t logStart_ = 0;
};

TEST_F(PosnetLine, ACashReportIsSentWithItsCheckAndAcceptedByTheStatus) {
  Printer(0x64);
  ASSERT_EQ(PosnetDriver(1), 0);
  EXPECT_EQ(PosnetDriver(6), 0);
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{"0#t98"}));
}

// The printer's clock 30 minutes off: the daily report is refused with -4
// and nothing follows the clock query.
TEST_F(PosnetLine, ADailyReportWithTheClockOffIsRefused) {
  const platform::LocalTime now = platform::LocalNow();
  int minutes = now.hour * 60 + now.minute + 30;
  char reply[64];
  std::snprintf(reply, sizeof reply, "\x1BP1#C%02d;%d;%d;%d;%d;0\x1B\\", now.year % 100, now.month, now.day,
                minutes / 60 % 24, minutes % 60);
  Printer(0x64, {{"0#c", reply}});
  ASSERT_EQ(PosnetDriver(1), 0);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(PosnetDriver(21), -4); });
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{"0#c"}));
  EXPECT_NE(Logged().find("ALARM:Niew"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("ciwy czas RTC drukarki."), std::string::npos) << Logged();
  EXPECT_EQ(EnvCurrent()->fiscalPrinterError, -4);
}

// A refused command: the printer asked why, its error 19 shown.
TEST_F(PosnetLine, ARefusedCommandIsExplainedByThePrintersError) {
  Printer(0x60, {{"0#s", "\x1BP1#X19;1;0;1;0;2;26;3;9;23.00/1/5.00/0/0/N1\x1B\\"}});
  ASSERT_EQ(PosnetDriver(1), 0);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(PosnetDriver(6), 19); });
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{"0#t98", "0#s"}));
  EXPECT_NE(Logged().find("ALARM:19 - B"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find(" cena (syntaktyka, zakres lub brak)"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("CMD_off"), std::string::npos) << Logged();
}

}  // namespace
