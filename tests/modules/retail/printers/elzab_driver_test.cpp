// The ELZAB driver: its item frame (quantity scaling, name dots, code page
// 852), the end line and the numbers on bytes; and the driver against a
// printer at the far end of COM2: the greeting, a receipt's begin, a
// refused end explained by the status words and failing, a silent printer,
// the limits and the clock correction, and a receipt through the printer
// connection.
#include "modules/retail/printers/elzab/elzab_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "platform/clock.h"
#include "tests/modules/retail/printers/printer_line_fixture.h"

namespace QUIL_FILE_SCOPE {

using printertest::Bytes;
using printertest::ElzabUnit;

TEST(ElzabFrames, TheItemFrame) {
  const std::string frame = elzab::ItemFrame("Kawa", "szt", 2, 24.60, 'A', 49.20);
  ASSERT_EQ(frame.size(), 51u);
  EXPECT_EQ(frame.substr(0, 3), Bytes({0x1B, 0x06, 0x20}));
  EXPECT_EQ(frame.substr(3, 28), "Kawa......" + std::string(18, ' '));
  EXPECT_EQ(frame.substr(31), "0" + Bytes({2, 0, 0, 0}) + "0" + "szt " + Bytes({0x9C, 0x09, 0, 0, 0x1B}) + "A" +
                                  Bytes({0x38, 0x13, 0, 0}));
}

// The quantity in its fewest decimals, and its two limits.
TEST(ElzabFrames, TheQuantityScalingAndLimits) {
  struct Case {
    double quantity;
    long long q;  // -1: refused
    char decimals;
  };
  for (const Case& c : {Case{1, 1, '0'}, Case{1.5, 15, '1'}, Case{0.125, 125, '3'}, Case{214748, 214748, '0'},
                        Case{214748.5, -1, 0}, Case{100.0001, -1, 0}, Case{99.9999, 999999, '4'}}) {
    SCOPED_TRACE(c.quantity);
    const std::string frame = elzab::ItemFrame("Kawa", "", c.quantity, 1, 'A', 1);
    if (c.q < 0) {
      EXPECT_EQ(frame, "");
      continue;
    }
    ASSERT_EQ(frame.size(), 51u);
    EXPECT_EQ(frame.substr(32, 4), elzab::Int32(c.q));
    EXPECT_EQ(frame[36], c.decimals);
  }
}

// Fewer than ten significant characters get dots (at least three); a name
// of more is sent as it is; the Polish letters go in code page 852.
TEST(ElzabFrames, TheNameDotsAndLetters) {
  EXPECT_EQ(elzab::ItemFrame("Abc", "", 1, 1, 'A', 1).substr(3, 10), "Abc.......");
  EXPECT_EQ(elzab::ItemFrame("Herbata 1/2", "", 1, 1, 'A', 1).substr(3, 12), "Herbata 1/2 ");
  EXPECT_EQ(elzab::ItemFrame("Herbata z", "", 1, 1, 'A', 1).substr(3, 13), "Herbata z... ");
  EXPECT_EQ(elzab::Latin2(Utf8ToCodePage("Żółw Ąę")), Bytes({0xBD, 0xA2, 0x88, 'w', ' ', 0xA4, 0xA9}));
  bool logged = false;
  // A long name of letters is cut to 28 without a word in the log; one that
  // the dots carry past 28 is logged and cut.
  EXPECT_EQ(elzab::ItemFrame("ABCDEFGHIJKLMNOPQRSTUVWXYZABC", "", 1, 1, 'A', 1, &logged).substr(3, 28),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
  EXPECT_FALSE(logged);
  const std::string frame = elzab::ItemFrame("Ab" + std::string(20, ' ') + "cd", "", 1, 1, 'A', 1, &logged);
  EXPECT_TRUE(logged);
  EXPECT_EQ(frame.substr(3, 28), "Ab" + std::string(20, ' ') + "cd....");
}

TEST(ElzabFrames, TheEndLineAndTheNumbers) {
  const std::string line = elzab::EndLine("Nr wew. paragonu PA/1/26");
  ASSERT_EQ(line.size(), 36u);
  EXPECT_EQ(line.substr(0, 3), Bytes({0x1B, 0x09, '<'}));
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(elzab::Int32(11416), Bytes({0x98, 0x2C, 0, 0}));
  EXPECT_EQ(elzab::Int32(-1), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
}


class ElzabLine : public printertest::PrinterLine {
 protected:
  ElzabLine() : PrinterLine(5, ElzabUnit, [] { ElzabDriver(2); }) {}
  // A printer of version 3 answering ACK to every command that has an
  // answer, `endAnswer` to ESC '$', and the status words with `word1` and
  // `word2`.
  void Printer(char endAnswer = 0x06, int word1 = 0, int word2 = 0) {
    line().Start([=](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      switch (static_cast<unsigned char>(unit[1])) {
        case 0xFF: a.bytes = Bytes({0x06, 3}); break;
        case '$': a.bytes = std::string(1, endAnswer); break;
        case 'T': a.bytes = Bytes({0x06, word1}); break;
        case 'U': a.bytes = Bytes({0x06, word2}); break;
        case 'C':
        case 0x06:
        case 0x07:
        case 0x09: break;
        default: a.bytes = Bytes({0x06}); break;
      }
      return a;
    });
  }
};

// The greeting: the version asked and kept, ESC 'u', then the terminal and
// the cashier; a receipt's begin with its total in grosze.
TEST_F(ElzabLine, TheGreetingAndTheBegin) {
  Printer();
  int version = 0;
  ASSERT_EQ(ElzabDriver(1, 2, &version, "01", "02"), 0);
  EXPECT_EQ(version, 3);
  EXPECT_EQ(ElzabDriver(4, 114.16), 0);
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{Bytes({0x1B, 0xFF}), Bytes({0x1B, 'u'}), "\x1B" "C0102",
                                                       Bytes({0x1B, 0x20, 0x98, 0x2C, 0, 0})}));
}

// The printer refusing the end (NAK): both status words are read, the set
// bit shown, and the end fails with the printer's answer, so that the
// receipt is not counted as printed.
TEST_F(ElzabLine, ARefusedEndIsExplainedAndFails) {
  Printer(0x15, 0, 0x02);
  int version = 0;
  ASSERT_EQ(ElzabDriver(1, 2, &version, "01", "02"), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);  // "Brak papieru."
  RunScreen([] { EXPECT_EQ(ElzabDriver(6, "Nr wew. paragonu PA/1/26"), 0x15); });
  const std::vector<std::string> frames = line().Frames();
  ASSERT_EQ(frames.size(), 3u + 5u);
  EXPECT_EQ(frames[3], Bytes({0x1B, 0x07}));
  EXPECT_EQ(frames[4], elzab::EndLine("Nr wew. paragonu PA/1/26"));
  EXPECT_EQ(frames[5], "\x1B$");
  EXPECT_EQ(frames[6], "\x1BT");
  EXPECT_EQ(frames[7], "\x1BU");
  EXPECT_NE(Shown().find("Brak papieru."), std::string::npos) << Shown();
}

// No answer within the deadline (virtual clock): the time-out text, -1.
TEST_F(ElzabLine, ASilentPrinterIsATimeOut) {
  Printer();
  int version = 0;
  ASSERT_EQ(ElzabDriver(1, 2, &version, "01", "02"), 0);
  line().Stop();
  line().Start([](const std::string&, bool) { return quiltest::SimulatedLine::Answer{}; });
  platform::SetVirtualClock(true);
  uitest::Snap(2500);  // after the 2 s of the wait
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(ElzabDriver(7), -1); });
  platform::SetVirtualClock(false);
  EXPECT_NE(Shown().find("Przekroczony czas transmisji lub brak połączenia."), std::string::npos) << Shown();
}

// A quantity past the limit is told and nothing is sent; a clock
// correction past an hour sends nothing; -5 minutes goes as its sign, tens
// and units.
TEST_F(ElzabLine, TheLimitsAndTheClockCorrection) {
  Printer();
  int version = 0;
  ASSERT_EQ(ElzabDriver(1, 2, &version, "01", "02"), 0);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(ElzabDriver(5, "Kawa", "szt", 214748.5, 1.0, static_cast<int>('A'), 1.0), -10); });
  EXPECT_NE(Shown().find("Przekroczona maksymalna ilość lub zbyt wiele cyfr znaczących."), std::string::npos)
      << Shown();
  EXPECT_EQ(ElzabDriver(9, 61), 0);
  EXPECT_EQ(ElzabDriver(9, -5), 0);
  const std::vector<std::string> frames = line().Frames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames.back(), Bytes({0x1B, '6', 0, 0, 5}));
}

// Through the connection: the begin with the total, a line of the exempt
// kind under the letter E whatever the settings hold, the end with the
// receipt's internal number line.
TEST_F(ElzabLine, TheConnectionPrintsAReceipt) {
  ASSERT_EQ(LoadElzabSettings(), 0);
  std::memcpy(ElzabSettings.letters, "ABCDGZGHI", 9);
  std::snprintf(ElzabSettings.terminal, sizeof ElzabSettings.terminal, "%s", "01");
  std::snprintf(ElzabSettings.cashier, sizeof ElzabSettings.cashier, "%s", "02");
  ASSERT_EQ(SaveElzabSettings(), 0);
  Printer();
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_EQ(CurrentPrinter()->elzabVersion, 3);
    EXPECT_EQ(FiscalReceiptBegin(2, 64.60, nullptr), 0);
    EXPECT_EQ(FiscalReceiptLine("Kawa", 1, 2, 24.60, 49.20), 0);
    EXPECT_EQ(FiscalReceiptLine("Lekarstwo", 4, 1, 15.40, 15.40), 0);
    EXPECT_EQ(FiscalReceiptFinish(64.60, 0, 0, nullptr), 0);
    PrinterSessionEnd();
  });
  const std::vector<std::string> frames = line().Frames();
  ASSERT_EQ(frames.size(), 3u + 1u + 2u + 3u);
  EXPECT_EQ(frames[3], Bytes({0x1B, 0x20}) + elzab::Int32(6460));
  EXPECT_EQ(frames[4][46], 'A');
  EXPECT_EQ(frames[5][46], 'E');
  EXPECT_EQ(frames[8], "\x1B$");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The line closed during a receipt line: the line fails with the time-out
// text, the cancel is tried and fails as well, the end is not sent as
// printed (the register keeps WYD as it was), the station free again within
// the waits of the attempts.
TEST_F(ElzabLine, ALineClosedDuringAReceiptFailsAndNothingCountsAsPrinted) {
  Printer();
  ExpectTheLineGoneDuringAReceiptPrintsNothing(4, 4 * 2000 + 1000);  // each failure shown
  EXPECT_NE(Shown().find("Przekroczony czas transmisji lub brak połączenia."), std::string::npos) << Shown();
}

}  // namespace
