// A fiscal printer's driver tested against a printer at the far end of
// COM2: the simulated port with the driver's framing rule, the printer type
// of the retail options, the driver closed at the end, and what the
// windows and the screens showed meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "platform/clock.h"
#include "tests/modules/retail/retail_fixture.h"
#include "tests/support/simulated_line.h"

namespace printertest {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// How each family's printer cuts the bytes it receives into commands.
// A frame of the POSNET online protocol: STX up to ETX; any other byte
// alone.
inline quiltest::SimulatedLine::Unit StxUnit(const std::string& p) {
  if (p[0] != 0x02) return {1, false};
  const std::size_t etx = p.find('\x03');
  return etx == std::string::npos ? quiltest::SimulatedLine::Unit{} : quiltest::SimulatedLine::Unit{etx + 1, true};
}

// A frame is STX up to ETX and its check byte; every other byte comes alone.
inline quiltest::SimulatedLine::Unit SparkUnit(const std::string& pending) {
  if (pending[0] != 0x02) return {1, false};
  const std::size_t etx = pending.find('\x03', 1);
  if (etx == std::string::npos || pending.size() < etx + 2) return {};
  return {etx + 2, true};
}

// The lengths of the commands the driver sends (ESC and the command byte
// included); any other byte alone.
inline quiltest::SimulatedLine::Unit ElzabUnit(const std::string& pending) {
  if (pending[0] != 0x1B) return {1, false};
  if (pending.size() < 2) return {};
  std::size_t length = 2;
  switch (static_cast<unsigned char>(pending[1])) {
    case 'C':
    case ' ': length = 6; break;
    case 0x06: length = 51; break;
    case 0x09: length = 36; break;
    case '6': length = 5; break;
    default: break;
  }
  return pending.size() < length ? quiltest::SimulatedLine::Unit{} : quiltest::SimulatedLine::Unit{length, true};
}

// The length of a frame from its record number and, for the texts, their
// packed length byte.
inline quiltest::SimulatedLine::Unit TpLineUnit(const std::string& p) {
  if (p[0] != 0x1B) return {1, false};
  if (p.size() < 3) return {};
  auto packed = [&](std::size_t at) {
    const int b = static_cast<unsigned char>(p[at]);
    return static_cast<std::size_t>((b >> 4) * 10 + (b & 0x0F));
  };
  std::size_t params = 0;
  switch (static_cast<unsigned char>(p[2])) {
    case 0x59:
    case 0x14:
    case 0x17: params = 1; break;
    case 0x16: params = 2; break;
    case 0x11: params = 3; break;
    case 0x10: params = 4; break;
    case 0x82: params = 21; break;
    case 0x12:
      if (p.size() < 6) return {};
      params = 3 + packed(5);
      break;
    case 0x31:
      if (p.size() < 16) return {};
      params = 13 + packed(15);
      break;
    default: break;
  }
  const std::size_t length = 3 + params + 1;
  return p.size() < length ? quiltest::SimulatedLine::Unit{} : quiltest::SimulatedLine::Unit{length, true};
}

// ORHMET: a transfer is ENQ and a two-character command, or ENQ and the data
// record the last command announced (its length in `*record`, which the
// printer below sets); any other byte comes alone.
inline quiltest::SimulatedLine::Framer OrhmetUnit(std::size_t* record) {
  return [record](const std::string& pending) {
    if (pending[0] != 0x05) return quiltest::SimulatedLine::Unit{1, false};
    const std::size_t length = 1 + (*record > 0 ? *record : 2);
    if (pending.size() < length) return quiltest::SimulatedLine::Unit{};
    *record = 0;
    return quiltest::SimulatedLine::Unit{length, true};
  };
}
// An ORHMET printer answering I1 to every command with a record (and
// taking the record), then `final` (D0 unless given for the command);
// `silentAfter` gets no final answer.
inline quiltest::SimulatedLine::Responder OrhmetPrinter(std::size_t* record, std::map<std::string, std::string> final,
                                                        std::string silentAfter) {
  return [record, final, silentAfter, last = std::string()](const std::string& unit, bool framed) mutable {
    static const std::map<std::string, std::size_t> kRecords = {{"P2", 40}, {"P5", 54}, {"I1", 5}, {"K1", 2},
                                                                {"K4", 1},  {"P3", 19}, {"D1", 10}};
    quiltest::SimulatedLine::Answer a;
    if (!framed) return a;
    const std::string body = unit.substr(1);
    const bool command = body.size() == 2 && last.empty();
    if (command && kRecords.count(body)) {
      last = body;
      *record = kRecords.at(body);
      a.bytes = "\x05I1";
      return a;
    }
    const std::string name = command ? body : last;
    last.clear();
    if (name == silentAfter) {
      a.bytes = name == "P1" ? "\x05I1" : "";
      return a;
    }
    a.bytes = "\x05" + (final.count(name) ? final.at(name) : std::string("D0"));
    return a;
  };
}

class PrinterLine : public retailtest::RetailScreen {
 protected:
  PrinterLine(int type, quiltest::SimulatedLine::Framer framer, std::function<void()> close)
      : type_(type), framer_(std::move(framer)), close_(std::move(close)) {}
  void SetUp() override {
    RetailScreen::SetUp();
    port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
    if (framer_) line().SetFramer(framer_);
    RetailOptions = {};
    RetailOptions.printerType = type_;
    RetailOptions.printerPort = 2;
  }
  void TearDown() override {
    if (close_) close_();
    port_.reset();
    RetailScreen::TearDown();
  }
  // The texts of the windows and of every snapshot.
  std::string Shown() {
    std::string all = ui->all();
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n";
    return all;
  }
  quiltest::SimulatedLine& line() { return port_->line; }

  // A receipt numbered `prefix`/`number`/`suffix` begun through the
  // connection (so the printer gets its internal number line) and
  // cancelled; the receipt tables opened for it.
  void BeginNumberedReceipt(const char* prefix, long number, const char* suffix) {
    for (auto open : {OpenReceiptItemsTable, OpenReceiptsTable}) ASSERT_EQ(open(0), 0);
    d4blank(ReceiptsTable());
    f4assign(ReceiptField("PRE"), prefix);
    f4assign_long(ReceiptField("NRV"), number);
    f4assign(ReceiptField("POS"), suffix);
    RunScreen([] {
      ASSERT_EQ(PrinterSessionStart(1), 1);
      EXPECT_EQ(FiscalReceiptBegin(1, 49.20, nullptr), 0);
      FiscalReceiptCancel();
      PrinterSessionEnd();
    });
  }

  // One receipt through the connection as the register takes it, the line
  // closed after the begin: the begin went, the line failed and so did its
  // cancel, the finish did not end the receipt (so the register leaves its
  // WYD as it was), and the connection ended within `maxMs` virtual
  // milliseconds of the close.  `messages`: the failures the driver shows
  // meanwhile, each closed with Enter.
  void ExpectTheLineGoneDuringAReceiptPrintsNothing(int messages, int64_t maxMs) {
    int begin = -1, sent = 0, cancel = 0, finish = 0;
    RunScreen([] { ASSERT_EQ(PrinterSessionStart(1), 1); });
    RunScreen([&begin] { begin = FiscalReceiptBegin(1, 49.20, nullptr); });
    line().Close();
    platform::SetVirtualClock(true);
    for (int i = 0; i < messages; ++i) {
      uitest::Snap();
      uitest::Key(kKeyEnter);
    }
    const int64_t start = platform::MonotonicMs();
    RunScreen([&] {
      sent = FiscalReceiptLine("Kawa", 1, 2, 24.60, 49.20);
      if (sent != 0) cancel = FiscalReceiptCancel();
      finish = FiscalReceiptFinish(49.20, 0, 0, nullptr);
      if (finish != 0) FiscalReceiptCancel();
      PrinterSessionEnd();
    });
    const int64_t ms = platform::MonotonicMs() - start;
    platform::SetVirtualClock(false);
    EXPECT_EQ(begin, 0);
    EXPECT_NE(sent, 0);
    EXPECT_NE(cancel, 0);
    EXPECT_NE(finish, 0);
    EXPECT_EQ(CurrentPrinter(), nullptr);
    EXPECT_LE(ms, maxMs);
  }
  std::unique_ptr<quiltest::SimulatedPort> port_;

 private:
  int type_;
  quiltest::SimulatedLine::Framer framer_;
  std::function<void()> close_;
};

}  // namespace printertest
