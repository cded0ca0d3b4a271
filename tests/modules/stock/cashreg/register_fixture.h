// The cash-register tests on the headless console: the warehouse module's
// screen fixture with its settings read, the register on COM2 of the given
// type, a simulated register at the far end of the line that cuts what the
// host sends into frames by the family's framer, the error log's new lines,
// and the message boxes taken as they come.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/goods/stock_params.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/simulated_line.h"
#include "tests/support/test_support.h"

namespace cashregtest {

// Frames from STX to the first of the end bytes and `after` bytes more (its
// check); every other byte is a unit of its own.
inline quiltest::SimulatedLine::Framer EndFramer(std::string ends, std::size_t after) {
  return [ends, after](const std::string& pending) {
    quiltest::SimulatedLine::Unit u;
    if (pending.empty()) return u;
    if (pending[0] != 0x02) {
      u.length = 1;
      return u;
    }
    const std::size_t end = pending.find_first_of(ends, 1);
    if (end != std::string::npos && pending.size() >= end + 1 + after) {
      u.length = end + 1 + after;
      u.framed = true;
    }
    return u;
  };
}

class RegisterScreen : public stocktest::StockScreen {
 protected:
  RegisterScreen(int type, quiltest::SimulatedLine::Framer framer) : type_(type), framer_(std::move(framer)) {}
  void SetUp() override {
    StockScreen::SetUp();
    clr_key_buf();  // no key an earlier test left unread reaches the waits
    Prepare();
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(LoadCashRegisterParamsFile(), 0);
    env->cashRegisterModel = type_;
    env->cashRegisterPort = 2;
    env->stockCashOption = 'T';
    env->cashRegisterLog = 'N';
    logPath_ = std::string(EnvGetDataRootPath()) + ErrLogName();
    logStart_ = quiltest::ReadFile(logPath_).size();
  }
  void TearDown() override {
    port_.reset();
    StockScreen::TearDown();
  }
  // The test's year and options, before the settings are read.
  virtual void Prepare() {}
  std::string Logged() { return quiltest::ReadFile(logPath_).substr(logStart_); }
  // The register at the far end of COM2 (a fresh one after port_.reset()).
  quiltest::SimulatedLine& Line() {
    if (!port_) {
      port_ = std::make_unique<quiltest::SimulatedPort>(data + "/config", 2);
      port_->line.SetFramer(framer_);
    }
    return port_->line;
  }
  // A message box expected next: its screen taken once the program asks
  // for a key, then the key.  The waits for the register's bytes look at
  // the keyboard (for Esc, for a break), and a key they found would end the
  // talk or be lost, so the snapshot is not there for them however long the
  // talk before the box takes.
  static void Box(int key = kKeyEnter) {
    uitest::Snap(uitest::kWhenAsked);
    uitest::Key(key);
  }
  bool Told(const std::string& utf8) {
    for (const std::string& shot : uitest::Snapshots())
      if (maintest::Shows(shot, utf8)) return true;
    return false;
  }
  std::string Shots() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  // The line's bare bytes once `count` of them arrived (the device reads on
  // its own thread).
  std::string BareBytesSoon(std::size_t count) {
    for (int i = 0; i < 1000 && Line().BareBytes().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Line().BareBytes();
  }
  std::unique_ptr<quiltest::SimulatedPort> port_;

 private:
  int type_;
  quiltest::SimulatedLine::Framer framer_;
  std::string logPath_;
  std::size_t logStart_ = 0;
};

}  // namespace cashregtest
