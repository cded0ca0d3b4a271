// The ADAX-3100 and TOTAL TAX driver: the check characters and the host's
// sequence, and a simulated register on COM2 that speaks first and answers
// each host frame with its next one: programming a goods, the register's
// state refused (sequence out of turn, alarm flag, status digit, mode), the
// sales report through "adax.plu", and a report that stays idle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/adax/adax_driver.h"
#include "platform/clock.h"
#include "tests/modules/stock/cashreg/register_fixture.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr char kStart = 0x03, kEnd = 0x04;
using Answer = quiltest::SimulatedLine::Answer;

// A register frame of the text (bytes 3 on) with the sequence character.
std::string RegisterFrame(char sequence, const std::string& text) {
  std::string frame = std::string(1, kStart) + static_cast<char>(text.size() + 6 + 0x20) + sequence + text;
  return frame + adax::Check(frame) + kEnd;
}
// The 16-byte state frame: mode letter, alarm flag, status digit, ".L".
std::string State(char mode = 'P', char alarm = ' ', char status = '0') {
  return std::string(1, mode) + "  " + alarm + status + ".L   ";
}
// A report frame: the mark at byte 18, the code at 21, the figure at 35.
std::string ReportText(const char* mark, const char* code13 = "", const char* figure = "") {
  std::string t = std::string(15, ' ') + mark;
  t.resize(18, ' ');
  t += code13;
  t.resize(32, ' ');
  t += figure;
  t.resize(42, ' ');
  return t;
}

// An ADAX-3100: the host's frames run from 0x03 for the length their
// second byte gives.
quiltest::SimulatedLine::Unit LengthFramer(const std::string& pending) {
  quiltest::SimulatedLine::Unit u;
  if (pending.empty()) return u;
  if (pending[0] != kStart) {
    u.length = 1;
    return u;
  }
  if (pending.size() >= 2 && pending.size() >= static_cast<std::size_t>(pending[1] - 0x20)) {
    u.length = static_cast<std::size_t>(pending[1] - 0x20);
    u.framed = true;
  }
  return u;
}

class Adax : public cashregtest::RegisterScreen {
 protected:
  Adax() : RegisterScreen(6, LengthFramer) {}
  void TearDown() override {
    adax::CloseReport();
    RegisterScreen::TearDown();
  }
  // A register whose frames are the texts given in turn (the last one
  // again when they run out), each with the next sequence character; the
  // first goes out once the transfer is open, the others answer the host.
  // With `goneAfter`, the line is closed instead of the frame after that many.
  void Register(std::vector<std::string> texts, bool repeatSequence = false, std::size_t goneAfter = 0) {
    port_.reset();  // the old line's mapping goes before the new one's comes
    next_ = [texts, repeatSequence, n = std::size_t(0), sequence = char(0x25)]() mutable {
      if (!(repeatSequence && n == 1)) sequence = sequence >= 0x2F ? 0x20 : static_cast<char>(sequence + 1);
      return RegisterFrame(sequence, texts[std::min(n++, texts.size() - 1)]);
    };
    Line().Start([this, goneAfter, sent = std::size_t(1)](const std::string&, bool framed) mutable {
      Answer a;
      if (framed && goneAfter > 0 && sent++ >= goneAfter) a.close = true;
      else if (framed) a.bytes = next_();
      return a;
    });
  }
  int Open() {
    const int rc = OpenRegisterTransfer();
    if (rc == 0) Line().Send(next_());
    return rc;
  }
  // The host's frames, once the device has read `count` of them.
  std::vector<std::string> Texts(std::size_t count = 0) {
    for (int i = 0; i < 1000 && Line().Frames().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> texts;
    for (const std::string& f : Line().Frames()) texts.push_back(f.substr(3, f.size() - 6));
    return texts;
  }
  std::function<std::string()> next_;
};

// The check characters, the host's sequence after a reset and past '/',
// the first empty frame, the name through the letter table.
TEST_F(Adax, TheChecksAndTheSequenceAreLaidOut) {
  EXPECT_EQ(adax::Check(std::string(1, kStart) + "abc"), "$I");
  Register({State()});
  ASSERT_EQ(adax::OpenPort(2), 0);
  const std::string empty{kStart, 0x26, 0x21, 0x21, 0x2A, kEnd};
  EXPECT_EQ(adax::HostFrame(""), empty);
  std::string frame;
  for (int i = 0; i < 14; ++i) frame = adax::HostFrame("");
  EXPECT_EQ(frame[2], '/');
  EXPECT_EQ(adax::HostFrame("")[2], ' ');
  EXPECT_EQ(adax::NameOut("Chleb żytni"_cp), "CHLEB \x7DYTNI");
  Box();
  EXPECT_EQ(adax::CheckItem(5, "0123", 4), -1);
  EXPECT_TRUE(Told("Pierwszy znak kodu musi być cyfrą 1..9 -"));
}

// A goods programmed: "*SZZl11Q", then "*WH0" with the code right-aligned
// in blanks, the price and "0000", then "*WH1" with the name, department
// 'E' and the VAT letter; programming closed with "*SK" and "*SZi".
TEST_F(Adax, AGoodsIsProgrammed) {
  Register({State()});
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(KFOpenSendTowar(), 0);
  RegisterGoods g;
  const std::string code = "123", name = "Chleb żytni"_cp;
  g.group = 5;
  g.code = code.c_str();
  g.codeLen = 3;
  g.name = name.c_str();
  g.nameLen = static_cast<int>(name.size());
  g.price = 12.34;
  g.vat = 1;
  EXPECT_EQ(KFSendTow(g), 0);
  KFCloseSendTowar();
  CloseRegisterTransfer();
  const std::vector<std::string> texts = Texts(10);
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[1], "*SZZl11Q");
  EXPECT_EQ(texts[2], "*WH0" + std::string(10, ' ') + "123" + "      1234" + "0000");
  EXPECT_EQ(texts[3], "*WH1" + std::string("CHLEB \x7DYTNI") + std::string(7, ' ') + "E" + "0");
  EXPECT_EQ(texts[7], "*SK");
  EXPECT_EQ(texts[8], "*SZi");
}

// The register's state refused: a sequence character out of turn, the
// alarm flag, the status digit, a mode other than programming.
TEST_F(Adax, TheRegistersStateIsTested) {
  Register({State()}, true);
  Box(kKeyEnter);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(adax::OpenProgramming(), -1);
  CloseRegisterTransfer();
  EXPECT_TRUE(Told("Błąd ramki !"));

  struct Case {
    std::string state;
    const char* told;
  } cases[] = {{State('P', 'A'), "Ustawiona flaga ALARM w kasie !"},
               {State('P', ' ', '4'), "Błąd programowania PLU !"},
               {State('R'), "Błąd ustawienia kasy - P !"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    uitest::Snapshots().clear();
    // The state holds from the frame that precedes the goods' first frame.
    Register({State(), State(), c.state});
    Box(kKeyEnter);
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(adax::OpenProgramming(), 0);
    EXPECT_EQ(adax::SendItem(5, "123", 3, "A", 1, 1, 1, false, false), -1);
    CloseRegisterTransfer();
    EXPECT_TRUE(Told(c.told));
  }
}

// The report: a register not in mode 'B' is asked to be set; then the
// records into "adax.plu" and each goods' figures; six idle frames in a row
// end the read with message 41 twice.
TEST_F(Adax, TheReportIsReadIntoItsFile) {
  Register({State('P')});
  Box(kKeyEnter);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(adax::ReadReport(), -1);
  CloseRegisterTransfer();
  EXPECT_TRUE(Told("Wciśnij klawisz KOD lub CZAS na kasie i powtórz transmisję !"));

  const std::string busy = "B  00xx   ";  // 16 bytes, not idle
  Register({State('B'), busy, busy, State(), State(), State(), busy,
            ReportText("X30", "          123", "      3000"), ReportText("X31", "", "      3705"), ReportText("XF"),
            busy});
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(adax::ReadReport(), 0);
  double quantity = 0, value = 0;
  EXPECT_EQ(adax::ReadItemSales("123", 3, &quantity, &value), 0);
  EXPECT_DOUBLE_EQ(quantity, 3);
  EXPECT_DOUBLE_EQ(value, 37.05);
  EXPECT_EQ(adax::ReadItemSales("124", 3, &quantity, &value), 0);
  EXPECT_EQ(quantity, 0);
  adax::CloseReport();
  CloseRegisterTransfer();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("adax.plu")),
            "Raport plu ADAX FASY\n          123\t      3000\t      3705\n");
  const std::vector<std::string> texts = Texts(13);
  ASSERT_GE(texts.size(), 13u);
  EXPECT_EQ(texts[1], "*LI");
  EXPECT_EQ(texts[2], "*P");
  EXPECT_EQ(texts[6], "*X8");
  EXPECT_EQ(texts[texts.size() - 3], "*U");
  EXPECT_EQ(texts[texts.size() - 2], "*SZZi");

  uitest::Snapshots().clear();
  Register({State('B'), busy, busy, State(), State(), State(), busy, State()});
  Box(kKeyEnter);  // message 41 of the items
  Box(kKeyEnter);  // and of the report, after its closing frames
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(adax::ReadReport(), -1);
  adax::CloseReport();
  CloseRegisterTransfer();
  int shown = 0;
  for (const std::string& shot : uitest::Snapshots())
    shown += maintest::Shows(shot, "Brak komunikacji z kasą lub operacja nielegalna !");
  EXPECT_EQ(shown, 2);
}

// A register that goes away (its line closed) after the first record of its
// report: the read ends at once with the driver's message, adax.plu keeps
// the line read, and a register back on the line serves the next report.
TEST_F(Adax, ARegisterGoneInTheMiddleOfItsReportKeepsTheLinesRead) {
  const std::string busy = "B  00xx   ";
  const std::vector<std::string> report = {State('B'),
                                           busy,
                                           busy,
                                           State(),
                                           State(),
                                           State(),
                                           busy,
                                           ReportText("X30", "          123", "      3000"),
                                           ReportText("X31", "", "      3705"),
                                           ReportText("XF"),
                                           busy};
  Register(report, false, 9);  // gone once the record's two frames are read
  Box(kKeyEnter);
  ASSERT_EQ(Open(), 0);
  const int64_t start = platform::MonotonicMs();
  EXPECT_EQ(adax::ReadReport(), -1);
  EXPECT_LE(platform::MonotonicMs() - start, 4500);  // no deadline waited for
  adax::CloseReport();
  CloseRegisterTransfer();
  EXPECT_TRUE(Told("Brak komunikacji z kasą lub operacja nielegalna !")) << Shots();
  EXPECT_EQ(quiltest::ReadFile(RegisterDataFile("adax.plu")),
            "Raport plu ADAX FASY\n          123\t      3000\t      3705\n");

  Register(report);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(adax::ReadReport(), 0);
  adax::CloseReport();
  CloseRegisterTransfer();
}

}  // namespace
