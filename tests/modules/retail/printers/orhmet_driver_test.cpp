// The ORHMET driver: its answer codes and texts, the amounts and
// quantities in nine characters (a quantity that needs more is refused
// instead of losing its leading digits), the item record; and the driver
// against a printer at the far end of COM2: an item after I1, an answer
// shown with its text, an ACK while waiting for ENQ, a key during the wait
// of a printout, and a receipt through the printer connection.
#include "modules/retail/printers/orhmet/orhmet_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "tests/modules/retail/printers/printer_line_fixture.h"

namespace QUIL_FILE_SCOPE {

TEST(OrhmetFrames, TheAnswerCodes) {
  const std::map<std::string, int> cases = {{"D0", 0},   {"D9", 9},   {"DA", 10},  {"DF", 15},  {"I0", 16},
                                            {"I1", 17},  {"I9", 25},  {"L1", 101}, {"L3", 103}, {"DJ", 201},
                                            {"WE", 202}, {"XX", -1},  {"DG", -1},  {"L4", -1}};
  for (const auto& [answer, number] : cases) EXPECT_EQ(orhmet::AnswerNumber(answer), number) << answer;
  EXPECT_EQ(CodePageToUtf8(orhmet::CodeText(9).c_str()), "Błąd daty drukarki");
  EXPECT_EQ(CodePageToUtf8(orhmet::CodeText(17).c_str()), "Instrukcja OK!");
  EXPECT_EQ(CodePageToUtf8(orhmet::CodeText(23).c_str()), "Instrukcja dozwolona tylko w trybie serwisu");
  EXPECT_EQ(CodePageToUtf8(orhmet::CodeText(10000).c_str()), "Za duża kwota");
  EXPECT_EQ(CodePageToUtf8(orhmet::CodeText(999).c_str()), "Inny błąd");
}

// Nine characters each; a quantity whose text needs ten (12345.6789) is
// refused rather than sent as 2345.6789.
TEST(OrhmetFrames, AmountsQuantitiesAndTheItemRecord) {
  EXPECT_EQ(orhmet::Amount(12.5), "    12.50");
  EXPECT_EQ(orhmet::Quantity(2), "        2");
  EXPECT_EQ(orhmet::Quantity(2.5), "      2.5");
  EXPECT_EQ(orhmet::Quantity(0.125), "    0.125");
  EXPECT_EQ(orhmet::Quantity(1234.5678), "1234.5678");
  EXPECT_EQ(orhmet::Quantity(12345.6789), "");
  EXPECT_EQ(orhmet::ItemRecord("Kawa", 'A', 2, 24.60), "Kawa" + std::string(14, ' ') + "A    24.60        2000");
  EXPECT_EQ(orhmet::ItemRecord("Kawa", 'A', 2, 24.60).size(), 40u);
  EXPECT_EQ(orhmet::ItemRecord("Kawa", 'A', 12345.6789, 1), "");
  EXPECT_EQ(orhmet::ItemRecord("Kawa", 'A', 1, 1000000), "");
  EXPECT_EQ(orhmet::ItemRecord("Kawa", 'A', 1000000, 1), "");
}

class OrhmetLine : public printertest::PrinterLine {
 protected:
  OrhmetLine() : PrinterLine(4, printertest::OrhmetUnit(&record_), [] { OrhmetDriver(2); }) {}
  // A printer answering I1 to every command with a record (and taking the
  // record), then `final` (D0 unless given for the command); `silentAfter`
  // gets no final answer.
  void Printer(std::map<std::string, std::string> final = {}, std::string silentAfter = "") {
    line().Start(printertest::OrhmetPrinter(&record_, std::move(final), std::move(silentAfter)));
  }
  std::size_t record_ = 0;
};

// The item: the command, I1, the 40-byte record, the final answer.
TEST_F(OrhmetLine, AnItemIsSentAfterI1) {
  Printer();
  ASSERT_EQ(OrhmetDriver(1, 2), 0);
  EXPECT_EQ(OrhmetDriver(6, "Kawa", static_cast<int>('A'), 2.0, 24.60), 0);
  const std::vector<std::string> frames = line().Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], "\x05XX");
  EXPECT_EQ(frames[1], "\x05P2");
  EXPECT_EQ(frames[2], "\x05" + orhmet::ItemRecord("Kawa", 'A', 2, 24.60));
}

// An answer code is shown with its text and returned; a quantity that does
// not fit is refused with "Za duża kwota" before anything is sent.
TEST_F(OrhmetLine, AnswersAreShownAndAQuantityTooLongIsRefused) {
  Printer({{"P2", "D9"}});
  ASSERT_EQ(OrhmetDriver(1, 2), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(OrhmetDriver(6, "Kawa", static_cast<int>('A'), 2.0, 24.60), 9); });
  EXPECT_NE(Shown().find("Błąd daty drukarki"), std::string::npos) << Shown();
  EXPECT_EQ(EnvCurrent()->fiscalPrinterError, 9);
  uitest::Snapshots().clear();
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(OrhmetDriver(6, "Kawa", static_cast<int>('A'), 12345.6789, 1.0), 10000); });
  EXPECT_NE(Shown().find("Za duża kwota"), std::string::npos) << Shown();
  EXPECT_EQ(line().Frames().size(), 3u);
}

// An ACK where the printer's ENQ is awaited ends the receive: time-out.
TEST_F(OrhmetLine, AnAckWhileWaitingForEnqIsATimeOut) {
  line().Start([](const std::string& unit, bool framed) {
    quiltest::SimulatedLine::Answer a;
    if (framed && unit == "\x05L4") a.bytes = "\x06";
    return a;
  });
  ASSERT_EQ(OrhmetDriver(1, 2), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(OrhmetDriver(7), 300); });
  EXPECT_NE(Shown().find("Przeterminowanie"), std::string::npos) << Shown();
}

// The printout's end awaited while the printer is silent after its I1: a
// key pressed ends the wait with "Przerwa w drukowaniu" (the real clock:
// the I1 comes in real time; two waits of 2 s).
TEST_F(OrhmetLine, AKeyDuringThePrintoutsWaitInterruptsIt) {
  Printer({}, "P1");
  ASSERT_EQ(OrhmetDriver(1, 2), 0);
  uitest::Key('x', 3000);  // pressed during the second wait
  uitest::Snap(uitest::kWhenAsked);  // after the wait the key ended
  uitest::Key(kKeyEnter);  // the message
  RunScreen([] { EXPECT_EQ(OrhmetDriver(4), 301); });
  EXPECT_NE(Shown().find("Przerwa w drukowaniu"), std::string::npos) << Shown();
}

// Through the connection: the greeting and the three set-up commands, the
// header and the print command at the begin, the item, the total and the
// payment of kind G at the finish.
TEST_F(OrhmetLine, TheConnectionPrintsAReceipt) {
  ASSERT_EQ(LoadOrhmetSettings(), 0);
  std::memcpy(OrhmetSettings.letters, "ABCDGZGHI", 9);
  std::snprintf(OrhmetSettings.terminal, sizeof OrhmetSettings.terminal, "%s", "01");
  std::snprintf(OrhmetSettings.cashier, sizeof OrhmetSettings.cashier, "%s", "02");
  ASSERT_EQ(SaveOrhmetSettings(), 0);
  Printer();
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_EQ(FiscalReceiptBegin(1, 49.20, nullptr), 0);
    EXPECT_EQ(FiscalReceiptLine("Kawa", 1, 2, 24.60, 49.20), 0);
    EXPECT_EQ(FiscalReceiptFinish(49.20, 50.00, 0.80, nullptr), 0);
    PrinterSessionEnd();
  });
  const std::string e = "\x05";
  EXPECT_EQ(line().Frames(),
            (std::vector<std::string>{e + "XX", e + "K1", e + "MK", e + "K4", e + "N", e + "I1", e + "0102T",
                                      e + "P5", e + std::string(54, ' '), e + "P1", e + "P2",
                                      e + orhmet::ItemRecord("Kawa", 'A', 2, 24.60), e + "PA", e + "P3",
                                      e + "G    50.00     0.80"}));
}

// A numbered receipt's internal number in the header record: the label
// "Nr wew. paragonu" does not leave room for the number in the field of 18,
// so the shorter "Nr wew." goes with the whole number; a number longer
// than even that leaves is cut, the label kept whole.
TEST_F(OrhmetLine, TheReceiptsInternalNumberGoesWholeWhereTheFieldHoldsIt) {
  struct Case {
    const char *prefix, *suffix;
    long number;
    const char* sent;
  } cases[] = {{"  PA", "26", 7, "Nr wew. PA/7/26   "}, {"ABCD", "2026/ABCD", 12345, "Nr wew. ABCD/12345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    port_.reset();
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    line().SetFramer(printertest::OrhmetUnit(&record_));
    Printer();
    BeginNumberedReceipt(c.prefix, c.number, c.suffix);
    const std::vector<std::string> frames = line().Frames();
    const auto p5 = std::find(frames.begin(), frames.end(), "\x05P5");
    ASSERT_NE(p5, frames.end());
    ASSERT_NE(p5 + 1, frames.end());
    EXPECT_EQ(p5[1].substr(1, 18), c.sent);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The line closed during a receipt line: the line fails with the driver's
// text, the cancel is tried and fails as well, the end is not sent as
// printed, the station free again within the waits of the attempts.
TEST_F(OrhmetLine, ALineClosedDuringAReceiptFailsAndNothingCountsAsPrinted) {
  Printer();
  ExpectTheLineGoneDuringAReceiptPrintsNothing(4, 10000);  // each failure shown
  EXPECT_EQ(line().Frames().back(), "\x05P1") << Shown();
  EXPECT_NE(Shown().find("Przeterminowanie"), std::string::npos) << Shown();
}

}  // namespace
