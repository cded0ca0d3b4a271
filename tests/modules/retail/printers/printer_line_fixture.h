// A fiscal printer's driver tested against a printer at the far end of
// COM2: the simulated port with the driver's framing rule, the printer type
// of the retail options, the driver closed at the end, and what the
// windows and the screens showed meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "modules/retail/options/retail_options.h"
#include "tests/modules/retail/retail_fixture.h"
#include "tests/support/simulated_line.h"

namespace printertest {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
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
  std::unique_ptr<quiltest::SimulatedPort> port_;

 private:
  int type_;
  quiltest::SimulatedLine::Framer framer_;
  std::function<void()> close_;
};

}  // namespace printertest
