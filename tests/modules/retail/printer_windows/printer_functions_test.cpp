// The printers' auxiliary functions inside a connection to a printer at
// the far end of COM2: what each menu item sends, the prompts on the
// status line and what they refuse, the messages of the clock functions,
// the POSNET and SPARK 482G status windows; and " Drukarki " / " Funkcje "
// running the open family's menu.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/elzab/elzab_driver.h"
#include "modules/retail/printers/orhmet/orhmet_driver.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "modules/retail/printers/posnet/posnet_online.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/printers/spark/spark_driver.h"
#include "modules/retail/printers/tpline/tpline_driver.h"
#include "modules/retail/printers/windows/printer_windows.h"
#include "env/screen/envwin.h"
#include "platform/clock.h"
#include "tests/modules/retail/printers/printer_line_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace on = posnet::online;
using printertest::Bytes;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// A key typed after a driver's exchange, once the menu or a box asks: the
// driver's wait for the printer's reply looks at the keyboard for Esc and
// takes a key that came meanwhile, and the menu drops keys typed ahead.
constexpr int kReply = uitest::kWhenAsked;

// A date and a time typed into the clock prompt, each closed with Enter.
void TypeDateTime(const char* date, const char* hour, const char* minute) {
  for (const char* part : {date, hour, minute}) {
    Type(part);
    Key(kKeyEnter);
  }
}

// A connection test: the connection opened before the keys are queued
// (its wait drops keys typed ahead), the menu run on them, the connection
// ended.
class Functions : public printertest::PrinterLine {
 protected:
  using PrinterLine::PrinterLine;
  void SetUp() override {
    PrinterLine::SetUp();
    // The status line the prompts are asked on.
    open_envr_win();
  }
  void Connect() {
    RunScreen([] { ASSERT_EQ(PrinterSessionStart(0), 1); });
    // The last command may have no answer: let the printer take it.
    ASSERT_TRUE(line().WaitTaken());
    sentAtStart_ = line().Frames().size();
  }
  void Run(int (*menu)()) {
    RunScreen([menu] { menu(); });
  }
  void End() { RunScreen([] { PrinterSessionEnd(); }); }
  // The frames sent after the connection's start.
  std::vector<std::string> Sent() {
    const std::vector<std::string> all = line().Frames();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(sentAtStart_, all.size())), all.end());
  }
  std::size_t sentAtStart_ = 0;
};

// ---- POSNET online ---------------------------------------------------------------------

std::string TextOf(const std::string& frame) { return frame.substr(1, frame.size() - 7); }

class PosnetFunctionsTest : public Functions {
 protected:
  PosnetFunctionsTest() : Functions(2, printertest::StxUnit, [] { PosnetDriver(2 | kPosnetQuiet); }) {}
  void SetUp() override {
    Functions::SetUp();
    ASSERT_EQ(LoadPosnetSettings(), 0);
    PosnetSettings.newProtocol = 'T';
    PosnetSettings.openDrawer = 'T';
    ASSERT_EQ(SavePosnetSettings(), 0);
  }
  // Each command answered with its name and the fields given for it.
  void Printer(std::map<std::string, std::string> fields = {}) {
    line().Start([fields](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      const std::string text = TextOf(unit);
      const std::string name = text.substr(0, text.find('\t'));
      a.bytes = on::Frame(name + "\t" + (fields.count(name) ? fields.at(name) : ""));
      return a;
    });
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const std::string& f : Sent()) texts.push_back(TextOf(f));
    return texts;
  }
};

std::string ClockField(int year, int month, int day, int hour, int minute) {
  char da[40];
  std::snprintf(da, sizeof da, "da%04d-%02d-%02d;%02d:%02d\t", year, month, day, hour, minute);
  return da;
}

// The clock check: the printer on another day is "Zła data !", on today
// "Data OK.", each with the difference in minutes; "Weź czas" shows the
// printer's date and time.
TEST_F(PosnetFunctionsTest, TheClockIsCheckedAndShown) {
  const platform::LocalTime now = platform::LocalNow();
  struct Case {
    int year;
    const char* verdict;
  } cases[] = {{now.year - 1, "Zła data !"}, {now.year, "Data OK."}};
  for (const Case& c : cases) {
    Snapshots().clear();
    Printer({{"rtcget", ClockField(c.year, now.month, now.day, now.hour, now.minute)}});
    Connect();
    Key('1');
    Snap(kReply);
    Key(kKeyEnter);
    Key(kKeyEsc);
    Run(PosnetFunctions);
    End();
    line().Stop();
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], c.verdict)) << Snapshots()[0];
    // The clock read within the same minute (or the next one).
    const bool sameMinute = maintest::Shows(Snapshots()[0], "Różnica czasów RTC - system = 0 min");
    const bool nextMinute = maintest::Shows(Snapshots()[0], "Różnica czasów RTC - system = -1 min");
    EXPECT_TRUE(sameMinute || nextMinute) << Snapshots()[0];
  }
  Snapshots().clear();
  Printer({{"rtcget", ClockField(2026, 3, 15, 14, 30)}});
  Connect();
  Key('2');
  Snap(kReply);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(PosnetFunctions);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data/godzina =  15-03/26 14:30")) << Snapshots()[0];
  EXPECT_EQ(Texts(), (std::vector<std::string>{"rtcget\t"}));
}

// "Ustaw czas" 15-03/26 14:30 sets the printer's clock; the cash paid in
// opens the drawer before it goes, the cash paid out likewise; the cash
// report; the daily report answered Esc sends nothing.
TEST_F(PosnetFunctionsTest, TheClockTheCashAndTheReports) {
  Printer();
  Connect();
  Key('3');
  TypeDateTime("150326", "14", "30");
  Key('7', kReply);
  Type("150.00");
  Key(kKeyEnter);
  Key('8', kReply);
  Type("25,50");
  Key(kKeyEnter);
  Key('4', kReply);
  Key('9', kReply);
  Snap();
  Key(kKeyEsc);
  // A prompt left with Esc sends nothing either.
  Key('7');
  Type("99");
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run(PosnetFunctions);
  EXPECT_TRUE(maintest::Shows(Snapshots().at(0), "Raport dobowy. Kontynuować ?")) << Snapshots()[0];
  EXPECT_EQ(Texts(), (std::vector<std::string>{"rtcset\tda2026-03-15;14:30\t", "opendrwr\t", "cash\tkw15000\twpT\t",
                                               "opendrwr\t", "cash\tkw2550\twpN\t", "cashstaterep\t"}))
      << AllShots();
}

// An hour past 23 or a minute past 59 is refused with "Błąd zakresu." and
// typed again; nothing goes to the printer until the time is whole.
TEST_F(PosnetFunctionsTest, AnHourOrAMinuteOutOfRangeIsTypedAgain) {
  Printer();
  Connect();
  Key('3');
  Type("150326");
  Key(kKeyEnter);
  Type("25");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("23");
  Key(kKeyEnter);
  Type("60");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("59");
  Key(kKeyEnter);
  Key(kKeyEsc, kReply);
  Run(PosnetFunctions);
  ASSERT_EQ(Snapshots().size(), 2u);
  for (const std::string& shot : Snapshots()) EXPECT_TRUE(maintest::Shows(shot, "Błąd zakresu.")) << shot;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"rtcset\tda2026-03-15;23:59\t"}));
}

// The header of the five training-mode lines; the status window over a
// status of rates 23, 8, 100 and 101: group C "zw.", group D neither rate
// nor total, no last error given (-1) so no field in its row.
TEST_F(PosnetFunctionsTest, TheHeaderAndTheStatusWindow) {
  ASSERT_EQ(LoadPosnetSettings(), 0);
  std::snprintf(PosnetSettings.trainingHeader[0], sizeof PosnetSettings.trainingHeader[0], "%-40s", "SKLEP");
  std::snprintf(PosnetSettings.trainingHeader[1], sizeof PosnetSettings.trainingHeader[1], "%-40s", "Łódź"_cp);
  ASSERT_EQ(SavePosnetSettings(), 0);
  Printer({{"scomm", "fs1\tnuABC123\t"},
           {"strns", "to0\t"},
           {"sfsk", "cl2\tva23\tvb8\tvc100\tvd101\tve101\tvf101\tvg101\t"},
           {"stot", "pa2300\tpb800\tpc1500\tpd0\tpe0\tpf0\tpg0\tpn17\t"}});
  Connect();
  Key('5');
  Key('6', kReply);
  Snap(kReply);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run(PosnetFunctions);
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 1u);
  // The three empty lines after the two typed are not sent.
  EXPECT_EQ(texts[0], "hdrset\ttxSKLEP\n" + std::string("Łódź"_cp) + "\t");
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shot = Snapshots()[0];
  // The window at row 4, column 4: its row r is the screen's row 5 + r.
  EXPECT_NE(RowOf(shot, 4).find("Status drukarki POSNET"), std::string::npos) << shot;
  EXPECT_EQ(RowOf(shot, 5 + 2).find("Poprawna"), std::string::npos) << shot;
  EXPECT_EQ(RowOf(shot, 5 + 2).find("Błędna"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 3).find("Fiskalny"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 10).find("23.00"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 11).find("8.00"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 12).find("zw."), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 12).find("15.00"), std::string::npos) << shot;
  const std::string groupD = RowOf(shot, 5 + 13);
  EXPECT_EQ(groupD.find_first_not_of(' ', groupD.find("Grupa D") + 7), groupD.rfind("║")) << shot;
  EXPECT_NE(RowOf(shot, 5 + 18).find("17"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 5 + 21).find("ABC123"), std::string::npos) << shot;
}

// After a function the menu stands on it again: "Status drukarki", then
// Enter runs the status once more, not "Sprawdź zegar".
TEST_F(PosnetFunctionsTest, TheMenuStaysOnTheFunctionJustRun) {
  Printer({{"scomm", "fs1\tnuABC123\t"},
           {"strns", "to0\t"},
           {"sfsk", "cl2\tva23\tvb8\tvc100\tvd101\tve101\tvf101\tvg101\t"},
           {"stot", "pa2300\tpb800\tpc1500\tpd0\tpe0\tpf0\tpg0\tpn17\t"}});
  Connect();
  Key('6');
  Key(kKeyEsc, kReply);  // the status window
  Key(kKeyEnter);
  Key(kKeyEsc, kReply);
  Key(kKeyEsc);
  Run(PosnetFunctions);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "rtcget\t"), 0) << ::testing::PrintToString(texts);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "scomm\t"), 2) << ::testing::PrintToString(texts);
}

// A POSNET ONLINE header typed in the options window as its first line
// only, the new protocol switched on there: "Zapisz nagłówek" sends that
// line marked up, without the four empty lines after it.
TEST_F(PosnetFunctionsTest, TheHeaderGoesWithoutTheEmptyLinesAfterTheLastTyped) {
  RetailOptions.printerType = 12;  // "13.POSNET ONLINE"
  PosnetSettings.newProtocol = 'N';
  ASSERT_EQ(SavePosnetSettings(), 0);
  for (int i = 0; i < 7; ++i) Key(kKeyDown);  // past the seven letters
  Type("<2w>AB<2> C&D");
  for (int i = 0; i < 15; ++i) Key(kKeyDown);  // to "Komunikacja przez nowy protokół Posnet?"
  Type("T");
  Key(kKeyF2);
  RunScreen([] { PosnetOptionsWindow(); });
  ASSERT_EQ(LoadPosnetSettings(), 0);
  ASSERT_EQ(PosnetSettings.newProtocol, 'T') << AllShots();
  Printer();
  Connect();
  Key('5');
  Key(kKeyEsc, kReply);
  Run(PosnetFunctions);
  EXPECT_EQ(Texts(), std::vector<std::string>{"hdrset\ttx&2&bAB&b&2 C&&D\tpr1\t"});
}

// ---- ELZAB -----------------------------------------------------------------------------

class ElzabFunctionsTest : public Functions {
 protected:
  ElzabFunctionsTest() : Functions(5, printertest::ElzabUnit, [] { ElzabDriver(2); }) {}
  // Version 3, ACK to every command that has an answer, the clock 15-03/26
  // 14:30.
  void Printer() {
    line().Start([](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      switch (static_cast<unsigned char>(unit[1])) {
        case 0xFF: a.bytes = Bytes({0x06, 3}); break;
        case '5': a.bytes = Bytes({0x06, 2, 6, 0, 3, 1, 5, 1, 4, 3, 0}); break;
        case 'C': break;
        default: a.bytes = Bytes({0x06}); break;
      }
      return a;
    });
  }
};

// The clock read and shown; a correction of 60 minutes refused with "Błąd
// zakresu." and nothing sent, -5 sent as its sign, tens and units.
TEST_F(ElzabFunctionsTest, TheClockAndItsCorrection) {
  Printer();
  Connect();
  Key('1');
  Snap(kReply);
  Key(kKeyEnter);
  Key('2');
  Type("60");
  Key(kKeyEnter);
  Snap(kReply);
  Key(kKeyEnter);
  Key('2');
  Type("-5");
  Key(kKeyEnter);
  Key(kKeyEsc, kReply);
  Run(ElzabFunctions);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data/godzina =  15-03/26 14:30")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Błąd zakresu.")) << Snapshots()[1];
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({0x1B, '5'}), Bytes({0x1B, '6', 0, 0, 5})}));
  EXPECT_EQ(CurrentPrinter()->elzabMinutes, -5);
}

// The state and the repeated printout.
TEST_F(ElzabFunctionsTest, TheStateAndTheRepeatedPrintout) {
  Printer();
  Connect();
  Key('3');
  Key('4', kReply);
  Key(kKeyEsc, kReply);
  Run(ElzabFunctions);
  const std::vector<std::string> sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.back(), Bytes({0x1B, '*'}));
}

// ---- TP-Line ---------------------------------------------------------------------------

class TpLineFunctionsTest : public Functions {
 protected:
  TpLineFunctionsTest() : Functions(3, printertest::TpLineUnit, [] { TpLineDriver(2); }) {}
  void Printer(std::string record = "") {
    line().Start([record](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (!framed) return a;
      a.bytes = Bytes({0x06, 0, 0});
      if (static_cast<unsigned char>(unit[2]) == 0x53) a.bytes += record;
      return a;
    });
  }
};

// The display greeted; "Ustaw czas" 15-03/26 14:30 sends the time frame
// and then the date frame (Sunday 7); the header lines of the settings go
// one by one with their numbers.
TEST_F(TpLineFunctionsTest, TheClockAndTheHeader) {
  ASSERT_EQ(LoadTpLineSettings(), 0);
  std::snprintf(TpLineSettings.header[0], sizeof TpLineSettings.header[0], "%-24s", "SKLEP");
  TpLineSettings.cashier = 7;
  ASSERT_EQ(SaveTpLineSettings(), 0);
  Printer();
  Connect();
  Key('5', kReply);  // after the display's two lines
  TypeDateTime("150326", "14", "30");
  Key('c', kReply);  // "Zapisz nagłówek"
  Key('d', kReply);  // "Zapisz numer kasjera"
  Key(kKeyEsc, kReply);
  Run(TpLineFunctions);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u + 2u + 5u + 1u) << AllShots();
  EXPECT_EQ(static_cast<unsigned char>(sent[0][2]), 0x82);
  EXPECT_NE(sent[0].find("Funkcje"), std::string::npos);
  EXPECT_NE(sent[1].find("pomocnicze"), std::string::npos);
  EXPECT_EQ(sent[2], Bytes({0x1B, 0x43, 0x11, 0x14, 0x30, 0x00, 0xC2}));
  EXPECT_EQ(sent[3], Bytes({0x1B, 0x43, 0x10, 0x15, 0x03, 0x26, 0x07, 0xC8}));
  EXPECT_EQ(static_cast<unsigned char>(sent[4][2]), 0x12);
  EXPECT_NE(sent[4].find("SKLEP"), std::string::npos);
  EXPECT_EQ(sent[9], tpline::Frame(0x17, Bytes({0x07})));
}

// "Weź czas": the clock record shown in the functions' window.
TEST_F(TpLineFunctionsTest, TheClockRecordIsShown) {
  Printer(Bytes({0x53, 0x26, 0x03, 0x15, 0x07, 0x14, 0x30, 0x05, 0x00}));
  Connect();
  Key('4', kReply);
  Snap(kReply);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run(TpLineFunctions);
  EXPECT_NE(Shown().find("Aktualny czas: 14:30:05"), std::string::npos) << Shown();
}

// ---- SPARK 482G ------------------------------------------------------------------------

class SparkFunctionsTest : public Functions {
 protected:
  SparkFunctionsTest() : Functions(7, printertest::SparkUnit, [] { SparkDriver(2); }) {}
  // ENQ answered with five bytes, every frame with ACK, the status frame
  // with `status`.
  void Printer(std::string status = "") {
    line().Start([status](const std::string& unit, bool framed) {
      quiltest::SimulatedLine::Answer a;
      if (framed) a.bytes = unit.size() > 2 && unit[1] == 'S' ? status : std::string(1, 0x06);
      else if (unit == "\x05") a.bytes = Bytes({0, 0, 0x40, 0, 0});
      return a;
    });
  }
};

// One choice and the menu ends: "Otwórz drukowanie" with the device and
// cashier numbers of the settings (the cashier sent again after it).
TEST_F(SparkFunctionsTest, TheMenuEndsAfterOneFunction) {
  Printer();
  Connect();
  Key('2');
  Run(SparkFunctions);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], spark::Frame("o0100001"));
}

// The status window over a reply of 73 bytes: the cashier, the sales
// value of 13 digits in grosze, the time and the date.
TEST_F(SparkFunctionsTest, TheStatusWindow) {
  std::string reply(73, '0');
  auto put = [&reply](std::size_t at, const std::string& text) { reply.replace(at, text.size(), text); };
  put(3, "07");
  put(6, "0000000123456");
  put(20, "00012");
  put(26, "00003");
  put(32, "123-456-78-90");
  put(46, "ABC12345678");
  put(58, "143005");
  put(65, "150326");
  Printer(reply);
  Connect();
  Key('1');
  Snap(kReply);
  Key(kKeyEsc);
  Run(SparkFunctions);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shot = Snapshots()[0];
  // The window at row 9, column 13: its row r is the screen's row 10 + r.
  EXPECT_NE(RowOf(shot, 9).find("Status drukarki SPARK 482G"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 10 + 2).find("07"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 10 + 3).find("1234.56"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 10 + 6).find("123-456-78-90"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 10 + 8).find("14:30:05"), std::string::npos) << shot;
  EXPECT_NE(RowOf(shot, 10 + 9).find("15-03/26"), std::string::npos) << shot;
}

// ---- ORHMET ----------------------------------------------------------------------------

class OrhmetFunctionsTest : public Functions {
 protected:
  OrhmetFunctionsTest() : Functions(4, printertest::OrhmetUnit(&record_), [] { OrhmetDriver(2); }) {}
  // The clock sends the date digits 150326 and the time 1430 after I1.
  void Printer() {
    line().Start(printertest::OrhmetPrinter(&record_, {{"U5", "I1\x05" "150326\x05" "1430\x05" "D0"}}, ""));
  }
  std::size_t record_ = 0;
};

// "Weź czas": the three numbers of the date shown last first; the cash paid
// in and out go as their sign and the amount after D1; the ORHMET prompt's
// picture holds five whole digits (a sixth typed goes to the grosze).
TEST_F(OrhmetFunctionsTest, TheClockAndTheCash) {
  Printer();
  Connect();
  Key('1');
  Snap(kReply);
  Key(kKeyEnter);
  Key('2');
  Type("150,00");
  Key(kKeyEnter);
  Key('3', kReply);
  Type("12345678");
  Key(kKeyEnter);
  Key(kKeyEsc, kReply);
  Run(OrhmetFunctions);
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data/godzina =  26-03/15  14:30")) << Snapshots()[0];
  const std::string e = "\x05";
  EXPECT_EQ(Sent(), (std::vector<std::string>{e + "U5", e + "D1", e + "+   150.00", e + "D1", e + "- 12345.67"}))
      << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Drukarki " / " Funkcje " opens the connection of the configured printer
// and runs its family's menu; the connection ends with it.
TEST_F(ElzabFunctionsTest, ThePrintersFunctionsItemRunsTheFamilysMenu) {
  ASSERT_EQ(LoadRetailOptions(), 0);
  RetailOptions.printerType = 5;
  RetailOptions.printerPort = 2;
  ASSERT_EQ(SaveRetailOptions(), 0);
  SetYear(2026);
  Printer();
  Key('d');
  Key('f');
  Snap(kReply);  // after the greeting
  Key('4');
  Key(kKeyEsc, kReply);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Odczyt czasu")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Ponów wydruk")) << Snapshots()[0];
  const std::vector<std::string> sent = line().Frames();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Bytes({0x1B, '*'}));
  EXPECT_EQ(CurrentPrinter(), nullptr);
  EXPECT_EQ(OpenTables(), 0);
}

}  // namespace
