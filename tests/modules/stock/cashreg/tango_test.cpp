// The TANGO, BRAVO and NOVITUS driver: the check and the frames byte for
// byte, the VAT letters of each variant, the goods numbers, and the
// exchanges with a simulated register on COM2 (TABs, NAK, silence, the
// error announced with '@', Esc), the sales report through "tango.plu" and
// the price list read into "cennik.cen".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/tango/tango_driver.h"
#include "modules/stock/cashreg/register_actions.h"
#include "platform/clock.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kTab = 0x09, kNak = 0x15;
using Answer = quiltest::SimulatedLine::Answer;

// A frame of the register: STX, the body, ETX and the check.
std::string RegisterFrame(const std::string& body) {
  std::string frame = std::string(1, kStx) + body + kEtx;
  return frame + tango::Check(frame, frame.size() - 1);
}

// A 99-byte sales record of a PLU.
std::string SalesRecord(const char* plu, const char* quantity, const char* value) {
  auto field = [](const char* text, std::size_t n, char fill, bool right) {
    std::string s(text);
    return right ? std::string(n - s.size(), fill) + s : s + std::string(n - s.size(), fill);
  };
  return RegisterFrame("DU" + field(plu, 18, ' ', false) + std::string(18, ' ') + field(value, 20, '0', true) +
                       field(quantity, 20, '0', true) + std::string(15, ' '));
}

// A TANGO: the host's frames run from STX to ETX and the four check digits
// after it.
class Tango : public cashregtest::RegisterScreen {
 protected:
  Tango() : RegisterScreen(10, cashregtest::EndFramer(std::string(1, kEtx), 4)) {}
  void SetUp() override {
    RegisterScreen::SetUp();
    CashRegisterParams.goodsNumberAsRegister = 'N';
  }
  void TearDown() override {
    tango::CloseReport();
    RegisterScreen::TearDown();
  }
  // A register answering ENQ and EOT of the host, and each frame with the
  // next of `answers` (the last one again when they run out).
  void Start(std::vector<std::string> answers) {
    Line().Start([answers, next = std::size_t(0)](const std::string& unit, bool framed) mutable {
      Answer a;
      if (framed) a.bytes = answers[std::min(next++, answers.size() - 1)];
      else if (unit[0] == kEnq || unit[0] == kEot) a.bytes = std::string(1, unit[0] == kEnq ? kAck : kEot);
      return a;
    });
  }
  int SendBread() {
    const std::string name = "Chleb żytni"_cp;
    return tango::SendItem(env->cashRegisterModel, 5, "00037", name.c_str(), static_cast<int>(name.size()), 12.35, 1,
                           '1');
  }
};

// The check and the two frames of a goods sent, byte for byte; the VAT
// letters of the variants; the goods numbers and their refusals.
TEST_F(Tango, TheFramesAndNumbersAreLaidOutByteForByte) {
  EXPECT_EQ(tango::Check(std::string{kStx, 'a', 'b', 'c', kEtx}, 4), "0131");
  const std::string plu(13, ' ');
  EXPECT_EQ(tango::RequestFrame('I', '1', "00037"),
            std::string(1, kStx) + "SI1" + plu + "00037" + plu + "00037" + kEtx + "001D");
  const std::string name = "Chleb żytni"_cp;
  const std::string item = tango::ItemFrame(10, 5, "00037", name.c_str(), static_cast<int>(name.size()), 12.35, 1, '1');
  EXPECT_EQ(item, std::string(1, kStx) + "DI1" + plu + "00037" + "Chleb \xBEytni" + std::string(7, ' ') +
                      "0000001235" + "A201000" + "05" + "00" + std::string(18, ' ') + kEtx + "2225");
  struct Case {
    int type, kind;
    char letter;
  } cases[] = {{10, 4, 'Z'}, {10, 7, 'Z'}, {15, 1, 'A'}, {17, 4, 'G'}, {17, 7, 'G'}, {17, 3, 'C'}, {10, 8, 'D'}};
  for (const Case& c : cases) EXPECT_EQ(tango::VatLetter(c.type, c.kind), c.letter) << c.type << " " << c.kind;
  EXPECT_EQ(tango::VatKind(17, 'G'), 4);
  EXPECT_EQ(tango::VatKind(10, 'Q'), 1);
  EXPECT_EQ(tango::HexByte("1A"), 26);

  std::string number;
  ASSERT_TRUE(tango::PluNumber("ABC", 3, 37, &number));
  EXPECT_EQ(number, "00037");
  CashRegisterParams.goodsNumberAsRegister = 'T';
  const std::string long19 = "1234567890123456789";
  Box();  // too long
  Box();  // a letter
  EXPECT_FALSE(tango::PluNumber(long19.c_str(), 19, 1, &number));
  EXPECT_FALSE(tango::PluNumber("12A   ", 6, 1, &number));
  env->stockCashOption = 'N';
  ASSERT_TRUE(tango::PluNumber(long19.c_str(), 19, 1, &number));
  EXPECT_EQ(number, long19.substr(0, 18));
  EXPECT_TRUE(Told("Za duża liczba znaków w kodzie dla danej kasy - 1234567890123456789"));
  EXPECT_TRUE(Told("Kod zawiera znak różny od cyfry - 12A"));
}

// A goods sent: ENQ, the request, the data frame, EOT; the line set up
// for the TANGO family (hardware handshake).
TEST_F(Tango, AGoodsGoesOutAfterItsRequest) {
  Start({std::string(1, kAck)});
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(SendBread(), 0);
  CloseRegisterTransfer();
  const std::vector<std::string> frames = Line().Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].size(), 45u);
  EXPECT_EQ(frames[1].size(), 84u);
  EXPECT_EQ(frames[1].substr(80), "2225");
  EXPECT_EQ(Line().BareBytes(), std::string(1, kEnq) + kEot);
}

// The answers to a frame: six TABs then ACK take it, a seventh TAB sends it
// again; NAK three times, silence, Esc while waiting.
TEST_F(Tango, TheRegistersAnswersAreFollowed) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    int rc;
    std::size_t frames;
    const char* told;
  } cases[] = {
      {"six TABs", {std::string(6, kTab) + kAck}, 0, 2, nullptr},
      {"seven TABs", {std::string(7, kTab), std::string(1, kAck)}, 0, 3, nullptr},
      {"NAK", {std::string(1, kNak)}, -1, 3, "Błędna transmisja do kasy fiskalnej !"},
      {"silence", {std::string()}, -1, 1, "Kasa fiskalna nie odpowiada."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port_.reset();
    uitest::Snapshots().clear();
    Start(c.answers);
    if (c.told) Box(kKeyEnter);
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    EXPECT_EQ(SendBread(), c.rc);
    CloseRegisterTransfer();
    EXPECT_EQ(Line().Frames().size(), c.frames);
    if (c.told) EXPECT_TRUE(Told(c.told));
  }
  port_.reset();
  Start({std::string()});
  uitest::Key(kKeyEsc, 800);  // while the register is silent
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(SendBread(), -1);
  CloseRegisterTransfer();
  EXPECT_NE(Logged().find("USER_ABORT"), std::string::npos) << Logged();
}

// A NOVITUS that answers nothing at all, not even the ENQ of the
// handshake: " Kasa " / " Cennik " over an empty goods register (the price
// list read) and over a register with goods (the goods sent, the repeat
// question left with Esc) end with "Kasa fiskalna nie odpowiada." within
// the time the other drivers give a silent register, on the virtual clock.
TEST_F(Tango, ASilentNovitusIsToldWithinTheTimeOfTheOtherDrivers) {
  env->cashRegisterModel = 17;
  ASSERT_EQ(OpenGoodsTable(0), 0);
  for (bool goods : {false, true}) {
    SCOPED_TRACE(goods ? "sending" : "reading");
    port_.reset();
    uitest::Snapshots().clear();
    Line().Start([](const std::string&, bool) { return Answer(); });
    if (goods) AddGoodsCard({.code = "123", .name = "Chleb", .grossA = 4.5});
    platform::SetVirtualClock(true);
    const int64_t start = platform::MonotonicMs();
    uitest::Key('t');  // "Czy odczytać cennik z kasy ?" / "Czy przesłać cennik spisu do kasy ?"
    Box(kKeyEnter);
    if (goods) Box(kKeyEsc);  // "Czy powtórzyć przesłanie ostatniego kodu ?"
    RunScreen([] { CashPriceListAction(0); });
    const int64_t ms = platform::MonotonicMs() - start;
    platform::SetVirtualClock(false);
    ASSERT_GE(uitest::Snapshots().size(), 1u);
    EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "Kasa fiskalna nie odpowiada.")) << Shots();
    if (goods) EXPECT_TRUE(Told("Czy powtórzyć przesłanie ostatniego kodu ?")) << Shots();
    EXPECT_LE(ms, 14000);
  }
}

// An error announced with '@': the host fetches it (EOT, ENQ, ACK, the
// 'E' frame, ACK, EOT) and the error log has it under code 140.
TEST_F(Tango, AnErrorAnnouncedWithAtIsFetched) {
  const std::string error = RegisterFrame("E00" + std::string("1A") + std::string(36, ' '));
  ASSERT_EQ(error.size(), 47u);
  int eots = 0, acks = 0;
  Line().Start([&eots, &acks, error](const std::string& unit, bool framed) {
    Answer a;
    if (framed) a.bytes = "@";
    else if (unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot) a.bytes = std::string(1, eots++ == 0 ? kEnq : kEot);
    else if (unit[0] == kAck) a.bytes = acks++ == 0 ? error : std::string(1, kEot);
    return a;
  });
  Box(kKeyEnter);  // the error entry
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(SendBread(), -1);
  CloseRegisterTransfer();
  EXPECT_NE(Logged().find(" 1Ah(26)"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("ERRCODE(140)"), std::string::npos) << Logged();
}

// The sales report into "tango.plu" and each goods' figures from it; a
// report whose first answer is EOT leaves only the first line.
TEST_F(Tango, TheSalesReportIsReadIntoItsFile) {
  int eots = 0;
  const std::vector<std::string> records = {SalesRecord("37", "3000", "3705")};
  std::size_t next = 0;
  auto reportRegister = [&eots, &next](std::vector<std::string> sent) {
    return [&eots, &next, sent](const std::string& unit, bool framed) {
      Answer a;
      if (framed) a.bytes = std::string(1, kAck);
      else if (unit[0] == kEnq) a.bytes = std::string(1, kAck);
      else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
      else if (unit[0] == kAck) a.bytes = next < sent.size() ? sent[next++] : std::string(1, kEot);
      return a;
    };
  };
  Line().Start(reportRegister(records));
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  ASSERT_EQ(tango::ReadReport('0'), 0);
  double quantity = -1, value = -1;
  EXPECT_EQ(tango::ReadItemSales("00037", &quantity, &value, '0'), 0);
  EXPECT_DOUBLE_EQ(quantity, 3);
  EXPECT_DOUBLE_EQ(value, 37.05);
  EXPECT_EQ(tango::ReadItemSales("00038", &quantity, &value, '0'), 0);
  EXPECT_EQ(quantity, 0);
  EXPECT_EQ(value, 0);
  tango::CloseReport();
  CloseRegisterTransfer();
  const std::string file = quiltest::ReadFile(RegisterDataFile("tango.plu"));
  const std::string line = "37" + std::string(16, ' ') + "\t" + std::string(16, '0') + "3000\t" +
                           std::string(16, '0') + "3705\n";
  EXPECT_EQ(line.size(), 61u);  // with its line end
  EXPECT_EQ(file, "Raport sprzedazy PLU\n" + line);
  EXPECT_NE(Logged().find("Kod(37"), std::string::npos) << Logged();
  EXPECT_EQ(Line().Frames()[0].substr(1, 3), "SU0");

  port_.reset();
  eots = 0;
  next = 0;
  Line().Start(reportRegister({}));
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(tango::ReadReport('2'), 0);
  tango::CloseReport();
  CloseRegisterTransfer();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("tango.plu")), "Raport sprzedazy PLU\n");
  EXPECT_EQ(Line().Frames()[0].substr(1, 3), "SU2");
}

// " Kasa " / " Raport " of a TANGO: the report read into "tango.plu", each
// goods' figures looked up there and the look-up written to the error log
// with its code ("Kod(...)") after the operation's own line.
TEST_F(Tango, TheReportLookUpOfEachGoodsIsLogged) {
  AddGoodsCard({.code = "5901234", .name = "Chleb", .quantity = 10});
  Line().Start([eots = 0, sent = false](const std::string& unit, bool framed) mutable {
    Answer a;
    if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck && !sent) {
      sent = true;
      a.bytes = SalesRecord("5901234", "3000", "1350");  // the goods by its code
    } else if (unit[0] == kAck) a.bytes = std::string(1, kEot);
    return a;
  });
  uitest::Key('t');             // "Czy pobrać raport o ilości sprzedanych towarów ?"
  uitest::Key(kKeyEsc);         // "Czy wykonać raport zerujący stany ?": no
  Box(kKeyEnter);   // the value sold
  Box(kKeyEsc);                 // the list "Raport."
  uitest::Key(kKeyEsc);         // "Czy aktualizować stan spisu o raport kasowy ?": no
  RunScreen([] { CashReportAction(0); });
  EXPECT_TRUE(Told("Wartość brutto sprzedaży towarów =        13.50")) << Shots();
  const std::string log = Logged();
  const std::size_t rap = log.find("KFRapTow"), kod = log.find("Kod(5901234" + std::string(11, ' ') + ")");
  ASSERT_NE(rap, std::string::npos) << log;
  EXPECT_NE(kod, std::string::npos) << log;
  EXPECT_GT(kod, rap) << log;
}

// The register's price list: two data frames, then EOT; the names come
// back in the program's letters.
TEST_F(Tango, ThePriceListIsReadBack) {
  const std::string bread = "Chleb żytni"_cp, roll = "Bułka"_cp;
  const std::vector<std::string> items = {
      tango::ItemFrame(10, 5, "37", bread.c_str(), static_cast<int>(bread.size()), 12.35, 1, '1'),
      tango::ItemFrame(10, 7, "38", roll.c_str(), static_cast<int>(roll.size()), 0.5, 4, '1')};
  int eots = 0;
  std::size_t next = 0;
  Line().Start([&eots, &next, items](const std::string& unit, bool framed) {
    Answer a;
    if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck) a.bytes = next < items.size() ? items[next++] : std::string(1, kEot);
    return a;
  });
  const std::string path = RegisterDataFile("cennik.cen");
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(kasfis_cennik_odczyt(file), 0);
  CloseRegisterTransfer();
  std::fclose(file);
  EXPECT_EQ(quiltest::Utf8(quiltest::ReadFile(path).c_str()),
            std::string(16, ' ') + "37\tChleb żytni       \t1\t12.350000\t05\n" + std::string(16, ' ') +
                "38\tBułka             \t4\t0.500000\t07\n");
  EXPECT_EQ(Line().Frames()[0].substr(1, 3), "SI0");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A register that goes away (its line closed) after the first record of its
// report: the read fails with the driver's message at once, tango.plu keeps
// the line read, and a register back on the line serves the next report.
TEST_F(Tango, ARegisterGoneInTheMiddleOfItsReportKeepsTheLinesRead) {
  // The device's counters live in its responder: its thread may answer a
  // last byte after this scope.
  Line().Start([acks = 0, eots = 0](const std::string& unit, bool framed) mutable {
    Answer a;
    if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck && acks++ == 0) a.bytes = SalesRecord("37", "3000", "3705");
    else if (unit[0] == kAck) a.close = true;
    return a;
  });
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  Box(kKeyEnter);
  const int64_t start = platform::MonotonicMs();
  EXPECT_EQ(tango::ReadReport('0'), -1);
  const int64_t ms = platform::MonotonicMs() - start;
  tango::CloseReport();
  CloseRegisterTransfer();
  EXPECT_LE(ms, 3000);  // no deadline waited for
  EXPECT_TRUE(Told("Kasa fiskalna nie odpowiada.")) << Shots();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("tango.plu")),
            "Raport sprzedazy PLU\n37" + std::string(16, ' ') + "\t" + std::string(16, '0') + "3000\t" +
                std::string(16, '0') + "3705\n");

  port_.reset();
  Line().Start([eots = 0](const std::string& unit, bool framed) mutable {
    Answer a;
    if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
    else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
    else if (unit[0] == kAck) a.bytes = std::string(1, kEot);
    return a;
  });
  ASSERT_EQ(OpenRegisterTransfer(), 0);
  EXPECT_EQ(tango::ReadReport('0'), 0);
  tango::CloseReport();
  CloseRegisterTransfer();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The report is read into the firm's own folder: two firms' reports never
// meet, and the ELZAB programs' files stay in the data root.
TEST_F(Tango, EachFirmsReportIsReadIntoItsOwnFolder) {
  const DirRecord firm = env->dataDir;
  const std::string other = data + "/FIRMA Róża";  // a folder named in Polish
  std::filesystem::create_directories(other);
  struct Case {
    std::string folder;
    const char* plu;
  } cases[] = {{data, "37"}, {other, "38"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plu);
    SplitPathInto(FromOsPath(c.folder + "/").c_str(), &env->dataDir);  // kept in the code page
    port_.reset();
    const std::string record = SalesRecord(c.plu, "1000", "1235");
    Line().Start([eots = 0, acks = 0, record](const std::string& unit, bool framed) mutable {
      Answer a;
      if (framed || unit[0] == kEnq) a.bytes = std::string(1, kAck);
      else if (unit[0] == kEot && eots++ == 0) a.bytes = std::string(1, kEnq);
      else if (unit[0] == kAck) a.bytes = acks++ == 0 ? record : std::string(1, kEot);
      return a;
    });
    ASSERT_EQ(OpenRegisterTransfer(), 0);
    ASSERT_EQ(tango::ReadReport('0'), 0);
    tango::CloseReport();
    CloseRegisterTransfer();
    EXPECT_EQ(RegisterDataFile("tango.plu"), c.folder + "/tango.plu");
  }
  env->dataDir = firm;
  EXPECT_EQ(quiltest::ReadFile(data + "/tango.plu").substr(21, 2), "37");
  EXPECT_EQ(quiltest::ReadFile(other + "/tango.plu").substr(21, 2), "38");
  EXPECT_NE(RegisterProgramFile("KONFIG.TXT"), RegisterDataFile("KONFIG.TXT"));
}

}  // namespace
