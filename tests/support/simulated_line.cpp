/*
 * Plays a serial device on the master side of a pseudo-terminal: a thread reads one byte at a
 * time, cuts the bytes into units, records each unit and writes back the responder's answer. The
 * counters that thread keeps tell a waiting caller whether the device has caught up with what the
 * port sent. The mutex guards the recorded frames and bare bytes, which a test may read while the
 * thread runs. The port object ties a line to a COM name and hands the platform's serial waits a
 * probe that asks those counters.
 */
#include "tests/support/simulated_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "env/io/registry.h"
#include "platform/clock.h"

namespace quiltest {

SimulatedLine::SimulatedLine() { platform::PseudoTerminalOpen(&pty_); }

SimulatedLine::~SimulatedLine() {
  Stop();
  platform::PseudoTerminalClose(&pty_);
}

void SimulatedLine::MapPort(int port, const std::string& device) {
  RegistryKey key;
  ASSERT_EQ(key.OpenKey("Software\\Darmeko\\WinQuil\\Ports", 1), 1);
  ASSERT_EQ(key.WriteString(("COM" + std::to_string(port)).c_str(), device.c_str()), 1);
}

void SimulatedLine::Start(Responder responder) {
  // The old thread must be joined first: it reads `responder_`, and assigning over a joinable
  // std::thread ends the process.
  Stop();
  responder_ = std::move(responder);
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

void SimulatedLine::Send(const std::string& bytes) {
  platform::PseudoTerminalWrite(&pty_, bytes.data(), static_cast<int>(bytes.size()));
}

void SimulatedLine::Stop() {
  // The thread sees the flag only between bytes, so the join can last one read's wait or a running
  // responder. A second call finds nothing to join.
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

void SimulatedLine::Close() {
  Stop();
  platform::PseudoTerminalClose(&pty_);
}

bool SimulatedLine::CaughtUp(uint64_t count, bool first) {
  if (first) quietAtFirst_ = quietLooks_;
  if (gone_ || !running_) return true;
  if (bytesRead_ >= count && !busy_) return true;
  // Two looks are needed because the first may have begun before the question; the unsigned
  // difference stays right when the counter wraps.
  return quietLooks_ - quietAtFirst_ >= 2;
}

bool SimulatedLine::WaitTaken() {
  // The look under way may have begun before the bytes were sent: the
  // second one after the call began after them.
  const unsigned from = quietLooks_;
  for (int i = 0; i < 2000 && running_; ++i) {
    if (gone_ || quietLooks_ - from >= 2) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A line that is stopped or was never started also ends here with false, while CaughtUp counts
  // it as caught up.
  return false;
}

std::vector<std::string> SimulatedLine::Frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

std::string SimulatedLine::BareBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bare_;
}

void SimulatedLine::Run() {
  std::string frame, pending;
  bool inFrame = false, escaped = false;
  while (running_ && pty_.master >= 0) {
    // The answer to the last byte read has gone (or there was none).
    busy_ = false;
    unsigned char c = 0;
    const int n = platform::PseudoTerminalRead(&pty_, &c, 1, 20);
    if (n <= 0) {
      ++quietLooks_;
      // No port on the line (its side closed): the read fails at once.
      if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // Set before the count goes up: a caller that sees this byte counted then cannot take the
    // flag's old false for "answered".
    busy_ = true;
    ++bytesRead_;
    std::string unit;
    bool framed = false, whole = false;
    if (framer_) {
      pending += static_cast<char>(c);
      const Unit u = framer_(pending);
      // The unit is not whole yet: for one of three bytes the framer is asked at lengths 1, 2 and
      // 3, and the first two answers lead back to reading.
      if (u.length == 0 || u.length > pending.size()) continue;
      unit = pending.substr(0, u.length);
      pending.erase(0, u.length);
      framed = u.framed;
      whole = true;
      // The lock ends with this block, so the responder runs without it and may call Frames(). The
      // unit is recorded before its answer goes out.
      std::lock_guard<std::mutex> lock(mutex_);
      if (framed) frames_.push_back(unit);
      else bare_ += unit;
    } else if (!inFrame) {
      if (c == 0x1B) {
        escaped = true;
        inFrame = true;
        frame.clear();
        continue;
      }
      unit.assign(1, static_cast<char>(c));
      whole = true;
      std::lock_guard<std::mutex> lock(mutex_);
      bare_ += static_cast<char>(c);
    } else if (escaped) {
      escaped = false;
      if (c == 'P' && frame.empty()) continue;
      if (c == '\\') {
        inFrame = false;
        unit = frame;
        framed = whole = true;
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(frame);
      } else {
        frame += '\x1B';
        frame += static_cast<char>(c);
      }
    } else if (c == 0x1B) {
      escaped = true;
    } else {
      frame += static_cast<char>(c);
    }
    if (!whole || !responder_) continue;
    const Answer answer = responder_(unit, framed);
    if (answer.close) {
      // `running_` stays true after the thread returns here, so it is this flag that lets the
      // waits end.
      gone_ = true;
      platform::PseudoTerminalClose(&pty_);
      return;
    }
    if (!answer.bytes.empty())
      platform::PseudoTerminalWrite(&pty_, answer.bytes.data(), static_cast<int>(answer.bytes.size()));
  }
}

namespace {
SimulatedPort* g_port = nullptr;  // the line the port's waits let catch up
}  // namespace

bool SimulatedPort::CaughtUp(uint64_t written, bool first) {
  // The platform counts bytes for the whole process: with 100 written before this line and 130
  // now, the device must have read 30.
  return !g_port || g_port->line.CaughtUp(written - g_port->writtenBefore_, first);
}

SimulatedPort::SimulatedPort(const std::string& configDir, int port) {
  writtenBefore_ = platform::SerialBytesWritten();
  g_port = this;
  platform::SetSerialFarEndProbe(&SimulatedPort::CaughtUp);
  const char* old = std::getenv("XDG_CONFIG_HOME");
  hadConfig_ = old != nullptr;
  if (old) config_ = old;
  // Must come before MapPort, which writes the mapping into the registry this variable points to.
  setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
  EXPECT_TRUE(line.ok());
  SimulatedLine::MapPort(port, line.DevicePath());
  virtualClock_ = platform::VirtualClockOn();
  platform::SetVirtualClock(false);
}

SimulatedPort::~SimulatedPort() {
  line.Stop();
  // If a later port has taken over, its probe stays in place.
  if (g_port == this) {
    g_port = nullptr;
    platform::SetSerialFarEndProbe(nullptr);
  }
  platform::SetVirtualClock(virtualClock_);
  if (hadConfig_)
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace quiltest
