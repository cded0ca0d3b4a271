// A device on the far end of a serial line, for the tests of the printer
// and cash-register drivers: a thread on the master side of a
// pseudo-terminal that reads what the port sends, one unit at a time (a
// frame ESC 'P' ... ESC '\', or a bare byte), and answers each unit as the
// test's responder says: with given bytes (a garbled byte is just another
// byte), with nothing (a device that stays silent past the deadline), or by
// closing the line.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial.h"

namespace quiltest {

class SimulatedLine {
 public:
  struct Answer {
    std::string bytes;   // sent back at once (empty: nothing)
    bool close = false;  // the line closed instead of answering
  };
  // What to answer to a unit: the frame's text without ESC 'P' and ESC '\',
  // or the bare byte.
  using Responder = std::function<Answer(const std::string& unit, bool framed)>;

  SimulatedLine();
  ~SimulatedLine();
  SimulatedLine(const SimulatedLine&) = delete;
  SimulatedLine& operator=(const SimulatedLine&) = delete;

  // The device path a port opens (COMn mapped to it in the registry).
  const std::string& DevicePath() const { return pty_.slavePath; }
  bool ok() const { return pty_.master >= 0; }
  // The line settings the port set up on its side.
  bool Settings(platform::SerialSettings* settings) const {
    return platform::PseudoTerminalSettings(&pty_, settings);
  }
  // "COM<port>" of the registry's Ports key named to this line.
  static void MapPort(int port, const std::string& device);

  // How the device cuts the bytes it receives into units: the length of
  // the unit at the start of `pending` (0 while it is not whole) and
  // whether it is a frame (kept among Frames() whole, else among the bare
  // bytes).  Without one: ESC 'P' ... ESC '\' frames and bare bytes.
  struct Unit {
    std::size_t length = 0;
    bool framed = false;
  };
  using Framer = std::function<Unit(const std::string& pending)>;
  // Set before Start.
  void SetFramer(Framer framer) { framer_ = std::move(framer); }

  void Start(Responder responder);
  // Bytes the device sends of its own accord (a register that speaks
  // first), before or between its answers.
  void Send(const std::string& bytes);
  void Stop();
  // The device gone: the thread stopped and the line closed.
  void Close();
  // Whether the device has read `count` bytes since it was made and answered
  // each whole unit among them, or else has looked at the line twice and
  // found nothing since the first question of this wait (bytes the port's
  // close threw away); a device that is gone or stopped has caught up: it
  // will answer nothing more.
  bool CaughtUp(uint64_t count, bool first);
  // Waits (20 s at most) until the device has read every byte the port
  // sent it before the call and answered each whole unit: a look at the
  // line that began after them found nothing.  False when it did not.
  bool WaitTaken();
  // Every frame received, in order (their texts); and every bare byte.
  std::vector<std::string> Frames() const;
  std::string BareBytes() const;

 private:
  void Run();
  platform::PseudoTerminal pty_;
  Responder responder_;
  Framer framer_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<unsigned> quietLooks_{0};  // reads that found nothing within their wait
  std::atomic<uint64_t> bytesRead_{0};
  std::atomic<bool> busy_{false};        // a byte read and not yet answered
  std::atomic<bool> gone_{false};        // the device closed the line
  unsigned quietAtFirst_ = 0;            // quietLooks_ at a wait's first question
  mutable std::mutex mutex_;
  std::vector<std::string> frames_;
  std::string bare_;
};

// A simulated device on COM<port> for the time of one test: the registry of
// the test's folder (XDG_CONFIG_HOME) maps the port to the line, and the
// real clock runs, since the device answers in real time; both are put
// back when it goes.  A test that turns the virtual clock on meanwhile has
// the port's waits let the device catch up first (platform serial probe).
class SimulatedPort {
 public:
  SimulatedPort(const std::string& configDir, int port);
  ~SimulatedPort();
  SimulatedPort(const SimulatedPort&) = delete;
  SimulatedPort& operator=(const SimulatedPort&) = delete;
  SimulatedLine line;

 private:
  static bool CaughtUp(uint64_t written, bool first);
  bool hadConfig_ = false, virtualClock_ = false;
  std::string config_;
  uint64_t writtenBefore_ = 0;  // bytes the process wrote to ports before this line
};

}  // namespace quiltest
