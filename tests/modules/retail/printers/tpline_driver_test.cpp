// The TP-Line driver: its frames with the additive check, packed decimal
// numbers, the item frame and its limits (a price of 100000000 refused
// instead of being cut), the weekday, the error texts and the lines of the
// records it reads; and the driver against a printer at the far end of
// COM2: an error acknowledged, a record cut short, the clock record shown,
// and a receipt through the printer connection.
#include "modules/retail/printers/tpline/tpline_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "tests/modules/retail/printers/printer_line_fixture.h"

namespace QUIL_FILE_SCOPE {

using printertest::Bytes;
using printertest::TpLineUnit;

TEST(TpLineFrames, FramesAndTheirCheck) {
  EXPECT_EQ(tpline::Frame(0x30, ""), Bytes({0x1B, 0x43, 0x30, 0x91}));
  EXPECT_EQ(tpline::Frame(0x11, tpline::Packed("143000")), Bytes({0x1B, 0x43, 0x11, 0x14, 0x30, 0x00, 0xC2}));
  EXPECT_EQ(tpline::Weekday(2026, 3, 15), 7);
  EXPECT_EQ(tpline::Weekday(2026, 3, 16), 1);
  EXPECT_EQ(tpline::Frame(0x10, tpline::Packed("150326") + "\x07"),
            Bytes({0x1B, 0x43, 0x10, 0x15, 0x03, 0x26, 0x07, 0xC8}));
  EXPECT_EQ(tpline::Packed("5"), Bytes({0x05}));
  EXPECT_EQ(tpline::Packed("0042"), Bytes({0x00, 0x42}));
}

TEST(TpLineFrames, TheItemFrame) {
  EXPECT_EQ(tpline::ItemFrame(2, 24.60, 'A', "Kawa"),
            Bytes({0x1B, 0x43, 0x31, 0, 0, 0, 0x20, 0, 0, 0, 0, 0x24, 0x60, 0x01, 0x01, 0x04}) + "Kawa" +
                Bytes({0x7B}));
  const std::string f = tpline::ItemFrame(12.5, 3.99, 'Z', "X");
  EXPECT_EQ(f.substr(3, 5), Bytes({0, 0, 0x01, 0x25, 0}));
  EXPECT_EQ(f.substr(8, 5), Bytes({0, 0, 0, 0x03, 0x99}));
  EXPECT_EQ(f[13], 0);  // the letter Z is group 0
  for (const auto& [length, byte] : std::vector<std::pair<int, int>>{{10, 0x10}, {20, 0x20}, {24, 0x24}, {30, 0x24}})
    EXPECT_EQ(static_cast<unsigned char>(tpline::ItemFrame(1, 1, 'A', std::string(length, 'N'))[15]), byte) << length;
}

// A price from 100000000 on needs eleven digits and is refused; one grosz
// less passes; a quantity of 100000 is refused.
TEST(TpLineFrames, TheLimitsOfAnItem) {
  const char* refusal = nullptr;
  EXPECT_EQ(tpline::ItemFrame(1, 99999999.99, 'A', "X", &refusal).substr(8, 5), Bytes({0x99, 0x99, 0x99, 0x99, 0x99}));
  EXPECT_EQ(tpline::ItemFrame(1, 100000000, 'A', "X", &refusal), "");
  EXPECT_EQ(CodePageToUtf8(refusal), "Błąd ceny");
  EXPECT_EQ(tpline::ItemFrame(100000, 1, 'A', "X", &refusal), "");
  EXPECT_EQ(CodePageToUtf8(refusal), "Przekroczona maksymalna ilość !");
}

TEST(TpLineFrames, ErrorTextsAndRecordLines) {
  EXPECT_EQ(tpline::ErrorText(32), "brak papieru w drukarce");
  EXPECT_EQ(tpline::ErrorText(13), "inny błąd");
  EXPECT_EQ(tpline::ErrorText(99), "inny błąd");
  auto lines = [](const std::string& record) {
    std::vector<std::string> utf8;
    for (const std::string& l : tpline::RecordLines(record)) utf8.push_back(CodePageToUtf8(l.c_str()));
    return utf8;
  };
  EXPECT_EQ(lines(Bytes({0x53, 0x26, 0x03, 0x15, 0x07, 0x14, 0x30, 0x05, 0x00})),
            (std::vector<std::string>{"Aktualna data: 26/03/15", "Dzień tygodnia: Ndz.", "Aktualny czas: 14:30:05"}));
  EXPECT_EQ(lines(Bytes({0x50, 0x09, 0})), (std::vector<std::string>{"Drukarka: błędy.", "Brak papieru."}));
  EXPECT_EQ(lines(Bytes({0x50, 0x01, 0})), (std::vector<std::string>{"Drukarka: bez błędów."}));
  EXPECT_EQ(lines(Bytes({0x60, 0xFF, 0})), (std::vector<std::string>{"Ilość zerowań pamięci RAM: -"}));
  EXPECT_EQ(lines(Bytes({0x66, 0x26, 0x05, 0})),
            (std::vector<std::string>{"Numer ostatniej funkcji: 26", "Stan programu drukarki:",
                                      "Drukarka nie wysłała odpowiedzi.", "Paragon rozpoczęty."}));
}


class TpLineLine : public printertest::PrinterLine {
 protected:
  TpLineLine() : PrinterLine(3, TpLineUnit, [] { TpLineDriver(2); }) {}
  // A printer acknowledging every frame with `error` (0 unless given for
  // its record) and sending `record` after the acknowledgement of a read.
  void Printer(int errorRecord = -1, int error = 0, std::string record = "") {
    line().Start([=](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      const int number = static_cast<unsigned char>(unit[2]);
      a.bytes = Bytes({0x06, number == errorRecord ? error : 0, 0x00});
      if (number == 0x53) a.bytes += record;
      return a;
    });
  }
};

// An acknowledgement with error 32: the record number and the error's text
// shown, -1.
TEST_F(TpLineLine, AnErrorIsShownWithTheRecordNumber) {
  Printer(0x31, 32);
  ASSERT_EQ(TpLineDriver(1, 2), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(TpLineDriver(26, 2.0, 24.60, static_cast<int>('A'), "Kawa"), -1); });
  EXPECT_NE(Shown().find("Numer rekordu = 31"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("Błąd 32 - brak papieru w drukarce."), std::string::npos) << Shown();
}

// The clock record shown in "FUNKCJE drukarki TP Line"; one byte short of
// it, -1 and nothing shown.
TEST_F(TpLineLine, TheClockRecordIsShownAndAShortOneFails) {
  Printer(-1, 0, Bytes({0x53, 0x26, 0x03, 0x15, 0x07, 0x14, 0x30, 0x05, 0x00}));
  ASSERT_EQ(TpLineDriver(1, 2), 0);
  uitest::Snap(uitest::kWhenAsked);
  uitest::Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(TpLineDriver(12), 0); });
  EXPECT_NE(Shown().find("FUNKCJE drukarki TP Line"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("Aktualny czas: 14:30:05"), std::string::npos) << Shown();
  line().Stop();
  uitest::Snapshots().clear();
  Printer(-1, 0, Bytes({0x53, 0x26, 0x03, 0x15, 0x07, 0x14, 0x30, 0x05}));
  RunScreen([] { EXPECT_EQ(TpLineDriver(12), -1); });
}

// Through the connection: the start records and the display greeting, the
// internal number line and the begin, the item, the end; a cancel's two
// steps; the record sent before the port closes.
TEST_F(TpLineLine, TheConnectionPrintsAReceipt) {
  ASSERT_EQ(LoadTpLineSettings(), 0);
  TpLineSettings.letters[0] = 'A';
  ASSERT_EQ(SaveTpLineSettings(), 0);
  Printer();
  RunScreen([] {
    ASSERT_EQ(PrinterSessionStart(1), 1);
    EXPECT_EQ(FiscalReceiptBegin(1, 49.20, nullptr), 0);
    EXPECT_EQ(FiscalReceiptLine("Kawa", 1, 2, 24.60, 49.20), 0);
    EXPECT_EQ(FiscalReceiptFinish(49.20, 0, 0, nullptr), 0);
    EXPECT_EQ(FiscalReceiptBegin(1, 49.20, nullptr), 0);
    EXPECT_EQ(FiscalReceiptCancel(), 0);
    PrinterSessionEnd();
  });
  std::vector<int> records;
  for (const std::string& f : line().Frames()) records.push_back(static_cast<unsigned char>(f[2]));
  EXPECT_EQ(records, (std::vector<int>{0x14, 0x80, 0x82, 0x82, 0x12, 0x30, 0x31, 0x36, 0x12, 0x30, 0x38, 0x85, 0x81}));
  EXPECT_EQ(line().Frames()[6], tpline::ItemFrame(2, 24.60, 'A', "Kawa"));
  EXPECT_EQ(line().Frames()[2].substr(3, 12), Bytes({0x01}) + "Start pracy");
}

// A numbered receipt whose internal number line would not fit the 24
// characters of a text record goes with the shorter label and its whole
// number, not cut after the number's middle.
TEST_F(TpLineLine, TheReceiptsInternalNumberGoesWhole) {
  Printer();
  BeginNumberedReceipt("  PA", 123, "26");
  const std::vector<std::string> frames = line().Frames();
  ASSERT_GE(frames.size(), 5u);
  ASSERT_EQ(static_cast<unsigned char>(frames[4][2]), 0x12);
  EXPECT_EQ(frames[4].substr(6, 17), "Nr wew. PA/123/26");
  EXPECT_EQ(static_cast<unsigned char>(frames[4][5]), 0x17);  // its length, 17, packed
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The line closed during a receipt line: the line fails (silently, as a
// missing acknowledgement does), the cancel's two steps are tried and fail
// as well, the end is not sent as printed, the
// station free again within the waits of the attempts.
TEST_F(TpLineLine, ALineClosedDuringAReceiptFailsAndNothingCountsAsPrinted) {
  Printer();
  // A missing acknowledgement fails without a message of its own.
  ExpectTheLineGoneDuringAReceiptPrintsNothing(0, 10000);
  // The begin's two records were the last the printer received.
  EXPECT_EQ(static_cast<unsigned char>(line().Frames().back()[2]), 0x30) << Shown();
}

}  // namespace
