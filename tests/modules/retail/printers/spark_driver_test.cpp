// The SPARK 482G driver: its frames and checks on bytes, the status
// replies' verdicts, and the driver against a printer at the far end of
// COM2 (its greeting, an item accepted, a refusal explained by the status,
// a refusal tried again, a silent printer on the virtual clock) and through
// the printer connection.
#include "modules/retail/printers/spark/spark_driver.h"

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
using printertest::SparkUnit;

TEST(SparkFrames, TheCheckIsTheXorAfterStxUpToEtx) {
  const std::string cancel = spark::Frame("7");
  EXPECT_EQ(cancel, Bytes({0x02, '7', 0x03, 0x34}));
  EXPECT_EQ(spark::Frame("18"), Bytes({0x02, '1', '8', 0x03, '1' ^ '8' ^ 0x03}));
}

// The item frame of 50 bytes: the command byte of the letter, price and
// quantity in fixed digits, the kind, the name padded with zero bytes, the
// letter plus 16, ETX and the check.
TEST(SparkFrames, TheItemFrame) {
  const std::string frame = spark::ItemFrame(4.50, 2, '1', 1, "Kawa");
  ASSERT_EQ(frame.size(), 50u);
  EXPECT_EQ(frame.substr(0, 20), Bytes({0x02, 0x21}) + "00000450" + "00002000" + "01");
  EXPECT_EQ(frame.substr(20, 27), "Kawa" + std::string(23, '\0'));
  EXPECT_EQ(frame.substr(47), Bytes({0x41, 0x03, 0x5D}));
  const std::string zero = spark::ItemFrame(1, 1, '0', 5, "X");
  EXPECT_EQ(static_cast<unsigned char>(zero[1]), 0x20);
  EXPECT_EQ(static_cast<unsigned char>(zero[47]), 0x40);
  EXPECT_EQ(spark::ItemFrame(1, 1, '1', 1, Utf8ToCodePage("Żółw")).substr(20, 4), Bytes({0xB7, 0xCD, 0xCA, 0x77}));
  // A name of more than 27 bytes is cut there.
  EXPECT_EQ(spark::ItemFrame(1, 1, '1', 1, std::string(40, 'N')).substr(20, 28), std::string(27, 'N') + "A");
}

TEST(SparkFrames, ThePriceAndQuantityLimits) {
  const char* refusal = nullptr;
  EXPECT_EQ(spark::ItemFrame(999999.99, 1, '1', 1, "A", &refusal).substr(2, 8), "99999999");
  EXPECT_EQ(refusal, nullptr);
  EXPECT_EQ(spark::ItemFrame(1000000, 1, '1', 1, "A", &refusal), "");
  EXPECT_EQ(CodePageToUtf8(refusal), "Za duża cena.");
  EXPECT_EQ(spark::ItemFrame(1, 100000, '1', 1, "A", &refusal), "");
  EXPECT_EQ(CodePageToUtf8(refusal), "Przekroczona maksymalna ilość !");
  EXPECT_EQ(spark::ItemFrame(1, 99999.999, '1', 1, "A", &refusal).substr(10, 8), "99999999");
}

TEST(SparkFrames, TheHeaderFrame) {
  const std::string frame = spark::HeaderFrame(3, Utf8ToCodePage("SKLEP Ąś"));
  ASSERT_EQ(frame.size(), 34u);
  EXPECT_EQ(frame.substr(0, 4), "\x02PH3");
  EXPECT_EQ(frame.substr(4, 8), "SKLEP " + Bytes({0xA1, 0xD1}));
  EXPECT_EQ(frame.substr(12, 20), std::string(20, '\0'));
  EXPECT_EQ(frame[32], 0x03);
}

// The five status bytes: the flags of byte 1 give the title, the code of
// byte 2 the text and the result.
TEST(SparkFrames, TheStatusReplies) {
  struct Case {
    int flags, code;
    int result;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {0x00, 0x40, 0, "", ""},
      {0x00, 0x45, -1, "", "Brak papieru"},
      {0x00, 0x42, -3, "", "Błąd drukarki lub wyświetlacza"},
      {0x01, 0x40, 0, "Transakcja fiskalna", ""},
      {0x02, 0x40, 0, "Transakcja niefiskalna", ""},
      {0x04, 0x30, 0, "", ""},
      {0x06, 0x55, -1, "Transakcja niefiskalna", "Nielegalna stawka VAT"},
      {0x00, 0x5C, -4, "", "Nielegalny rozkaz lub format rozkazu"},
      {0x00, 0x58, -4, "", "Nieprzydzielony kasjer"},
      {0x00, 0x50, -4, "", "Nielegalna wartość lub poza zakresem"},
      {0x20, 0x6C, -2, "Tryb fiskalny", "Pamięć fiskalna przepełniona"},
      {0x10, 0x64, -2, "Pamięć fiskalna bliska przepełnienia", "Błąd pamięci fiskalnej"},
      {0x08, 0x60, -2, "Pamięć fiskalna przepełniona", "Błąd fiskalny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.code));
    const spark::StatusVerdict v = spark::ReadStatusReply(Bytes({0x00, c.flags, c.code, 0, 0}));
    EXPECT_EQ(v.result, c.result);
    EXPECT_EQ(CodePageToUtf8(v.title.c_str()), c.title);
    EXPECT_EQ(CodePageToUtf8(v.text.c_str()), c.text);
  }
}


class SparkLine : public printertest::PrinterLine {
 protected:
  SparkLine() : PrinterLine(7, SparkUnit, [] { SparkDriver(2); }) {}
  // A printer answering its greeting (ENQ) with five bytes and each frame
  // with the next of `answers` (ACK when they run out); a query byte after
  // a refusal with `status`.
  void Printer(std::vector<std::string> answers, std::string status = Bytes({0, 0, 0x40, 0, 0})) {
    line().Start([answers, status, next = std::size_t{0}](const std::string& unit, bool framed) mutable {
      quiltest::SimulatedLine::Answer a;
      if (framed) a.bytes = next < answers.size() ? answers[next++] : std::string(1, 0x06);
      else if (unit == "\x05") a.bytes = status;
      return a;
    });
  }
};

// The greeting: ENQ alone, five bytes read, ACK alone; an item accepted.
TEST_F(SparkLine, TheGreetingAndAnItemAccepted) {
  Printer({});
  ASSERT_EQ(SparkDriver(1, 2), 0);
  EXPECT_EQ(SparkDriver(5, 4.50, 2.0, static_cast<int>('1'), 1, "Kawa"), 0);
  EXPECT_EQ(line().BareBytes(), Bytes({0x05, 0x06}));
  ASSERT_EQ(line().Frames().size(), 1u);
  EXPECT_EQ(line().Frames()[0], spark::ItemFrame(4.50, 2, '1', 1, "Kawa"));
}

// NAK, then a status reply with code 0x45: "Brak papieru" and -1, the
// item not sent again.  NAK, then a reply of code 0x40 without flags:
// nothing shown, the item sent again.
TEST_F(SparkLine, ARefusalIsExplainedOrTriedAgainByTheStatus) {
  Printer({std::string(1, 0x15)}, Bytes({0, 0, 0x45, 0, 0}));
  ASSERT_EQ(SparkDriver(1, 2), 0);
  // The keys come after the exchange: the port's waits take the keys typed
  // meanwhile (Esc gives a wait up).
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);  // the message
  RunScreen([] { EXPECT_EQ(SparkDriver(5, 4.50, 2.0, static_cast<int>('1'), 1, "Kawa"), -1); });
  EXPECT_EQ(line().Frames().size(), 1u);
  std::string shown = ui->all();
  for (const std::string& shot : uitest::Snapshots()) shown += shot;
  EXPECT_NE(shown.find("Brak papieru"), std::string::npos) << shown;
  line().Stop();
  // Nothing is shown this time: the run would fail on a box waiting for a key.
  Printer({std::string(1, 0x15)});
  RunScreen([] { EXPECT_EQ(SparkDriver(3), 0); });
  EXPECT_EQ(line().Frames().size(), 3u);  // the item before, the cancel twice
  EXPECT_EQ(line().Frames().back(), Bytes({0x02, '7', 0x03, 0x34}));
}

// A printer that answers nothing: seven tries, then -1 (virtual clock).
TEST_F(SparkLine, ASilentPrinterIsGivenUpAfterSevenTries) {
  Printer({});
  ASSERT_EQ(SparkDriver(1, 2), 0);
  line().Stop();
  line().Start([](const std::string&, bool) { return quiltest::SimulatedLine::Answer{}; });
  platform::SetVirtualClock(true);
  EXPECT_EQ(SparkDriver(4), -1);
  platform::SetVirtualClock(false);
  // The device reads what the virtual clock's tries sent in real time.
  for (int i = 0; i < 500 && line().Frames().size() < 7; ++i) platform::SleepMs(20);
  EXPECT_EQ(line().Frames().size(), 7u);
}

// The line closed during a receipt: the item fails, and so does the cancel
// the connection tries then, within the deadlines (virtual clock).
TEST_F(SparkLine, AClosedLineFailsTheItemAndTheCancel) {
  Printer({});
  ASSERT_EQ(SparkDriver(1, 2), 0);
  line().Close();
  platform::SetVirtualClock(true);
  EXPECT_EQ(SparkDriver(5, 4.50, 2.0, static_cast<int>('1'), 1, "Kawa"), -1);
  EXPECT_EQ(SparkDriver(3), -1);
  platform::SetVirtualClock(false);
}

// A price past the limit is refused before anything is sent.
TEST_F(SparkLine, APriceOfAMillionIsRefusedUnsent) {
  Printer({});
  ASSERT_EQ(SparkDriver(1, 2), 0);
  uitest::Snap();
  uitest::Key(kKeyEnter);  // the alarm
  RunScreen([] { EXPECT_EQ(SparkDriver(5, 1000000.0, 1.0, static_cast<int>('1'), 1, "Kawa"), -1); });
  EXPECT_TRUE(line().Frames().empty());
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find("Za duża cena."), std::string::npos) << uitest::Snapshots().back();
}

// Through the connection: the cashier at the begin, each line by its
// letter, the end; a cancel of an open receipt sends '7'.
TEST_F(SparkLine, TheConnectionPrintsAReceipt) {
  ASSERT_EQ(LoadSparkSettings(), 0);
  SparkSettings.letters[0] = '1';
  std::snprintf(SparkSettings.cashier, sizeof SparkSettings.cashier, "%s", "00007");
  ASSERT_EQ(SaveSparkSettings(), 0);
  Printer({});
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_EQ(FiscalReceiptBegin(1, 9.0, nullptr), 0);
    EXPECT_EQ(FiscalReceiptLine("Kawa", 1, 2, 4.50, 9.0), 0);
    EXPECT_EQ(FiscalReceiptFinish(9.0, 0, 0, nullptr), 0);
    EXPECT_EQ(FiscalReceiptBegin(1, 9.0, nullptr), 0);
    EXPECT_EQ(FiscalReceiptCancel(), 0);
    PrinterSessionEnd();
  });
  EXPECT_EQ(line().Frames(), (std::vector<std::string>{spark::Frame("500007"), spark::ItemFrame(4.50, 2, '1', 1, "Kawa"),
                                                       spark::Frame("18"), spark::Frame("500007"), spark::Frame("7")}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Through the connection, the line closed after the begin: the line and its
// cancel fail, the end is not sent, the station free again within the
// waits of the tries.
TEST_F(SparkLine, ALineClosedDuringAReceiptFailsAndNothingCountsAsPrinted) {
  Printer({});
  ExpectTheLineGoneDuringAReceiptPrintsNothing(0, 60000);
}

}  // namespace
