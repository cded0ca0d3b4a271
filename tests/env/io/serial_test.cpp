/*
 * Exercises the serial port functions end to end over a pseudo-terminal: codes become line
 * settings, bytes cross in both directions, and the waits end by data, deadline or key. The
 * fixture maps COM2 to the slave path of the pseudo-terminal, so OpenCom(2, ...) reaches the line
 * while the test reads and writes its other end. The open port, its timeout and its table of byte
 * names are state behind free functions, shared by the calls that follow. A test therefore opens
 * the port and sets the timeout before it waits, and the teardown closes the port whatever the
 * test left behind.
 */
#include "env/io/serial.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "env/io/registry.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "env/text/cp_literal.h"
#include "platform/serial.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::ReadFile;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down. The steady clock keeps the measured waits free of changes to
// the system time.
long MsSince(Clock::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// A port whose device is the device side of a pseudo-terminal; the test
// plays the cash register on the master side.
class Serial : public EnvTest {
 protected:
  // The configuration home is redirected before MapPort writes, so that the port mapping is made
  // with the test's directory in force. A failed ASSERT here ends the setup and skips the test
  // body, but TearDown still runs.
  void SetUp() override {
    EnvTest::SetUp();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadOld_ = old != nullptr;
    // Copied at once: the pointer from getenv may no longer be valid after the setenv below. The
    // flag is kept apart from the text so that a variable set to an empty string is restored as
    // such and not removed.
    if (old) old_ = old;
    setenv("XDG_CONFIG_HOME", dir->file("config").c_str(), 1);
    ASSERT_TRUE(platform::PseudoTerminalOpen(&line));
    MapPort(2, line.slavePath);
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
    // The log may already hold text, so its present size is remembered and Logged returns only
    // what is added later.
    logStart = ReadFile(logPath).size();
  }
  void TearDown() override {
    // The port is closed before the line under it goes away, and the key buffer is emptied because
    // a test may leave a pending key that would disturb the next one.
    CloseCom();
    platform::PseudoTerminalClose(&line);
    clr_key_buf();
    if (hadOld_)
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EnvTest::TearDown();
  }
  // A fatal assertion in a helper returns from the helper only; the calling test goes on and fails
  // at its OpenCom.
  static void MapPort(int port, const std::string& device) {
    RegistryKey key;
    ASSERT_EQ(key.OpenKey("Software\\Darmeko\\WinQuil\\Ports", 1), 1);
    ASSERT_EQ(key.WriteString(("COM" + std::to_string(port)).c_str(), device.c_str()), 1);
  }
  std::string Logged() { return ReadFile(logPath).substr(logStart); }
  std::string FromPort(int timeoutMs = 500) {
    // The bytes of one write may arrive in pieces: read until the line
    // stays quiet for a moment.
    char buf[256];
    std::string got;
    // Only the first read waits the full timeout; once something has arrived, 50 ms of silence
    // ends the loop. A result of zero or less also ends it, so an empty string means that nothing
    // came.
    for (int n; (n = platform::PseudoTerminalRead(&line, buf, sizeof buf, got.empty() ? timeoutMs : 50)) > 0;)
      got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  void ToPort(const std::string& bytes) {
    // The bytes must go out in a single write; a short count fails the test here rather than later
    // as a missing byte.
    ASSERT_EQ(platform::PseudoTerminalWrite(&line, bytes.data(), static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
  }
  // Asks the line itself, so the tests compare what OpenCom really applied and not what it was
  // asked for.
  platform::SerialSettings Settings() {
    platform::SerialSettings s;
    EXPECT_TRUE(platform::PseudoTerminalSettings(&line, &s));
    return s;
  }

  platform::PseudoTerminal line;
  std::string logPath;
  std::size_t logStart = 0;

 private:
  bool hadOld_ = false;
  std::string old_;
};

TEST(SerialCodes, TheBiosCodesChooseTheSettings) {
  struct Case {
    // The first row holds the codes passed in, the next ones the settings expected from them. In
    // the first case baud code 7 gives 9600, parity code 24 even, bits code 2 seven data bits and
    // stop code 0 one stop bit.
    int handshake, baud, parity, bits, stop;
    int wantBaud, wantBits, wantParity, wantStop;
    bool wantHandshake;
  };
  const Case cases[] = {
      {1, 7, 24, 2, 0, 9600, 7, platform::kParityEven, 1, true},
      {0, 6, 0, 3, 4, 4800, 8, platform::kParityNone, 2, false},
      {2, 5, 8, 1, 1, 0, 0, platform::kParityKeep, 0, false},  // other codes keep the port's settings
  };
  // For baud, data bits and stop bits the value 0 stands for "leave as it is", as kParityKeep does
  // for parity. Handshake has no such value: code 2 simply gives false.
  for (const Case& c : cases) {
    platform::SerialSettings s = ComSettingsFromCodes(c.handshake, c.baud, c.parity, c.bits, c.stop);
    EXPECT_EQ(s.baud, c.wantBaud) << c.baud;
    EXPECT_EQ(s.dataBits, c.wantBits) << c.bits;
    EXPECT_EQ(s.parity, c.wantParity) << c.parity;
    EXPECT_EQ(s.stopBits, c.wantStop) << c.stop;
    EXPECT_EQ(s.hardwareHandshake, c.wantHandshake) << c.handshake;
  }
}

TEST_F(Serial, ThePortIsSetAsTheCodesSay) {
  ASSERT_EQ(OpenCom(2, 1, 7, 24, 2, 0, nullptr), 0) << ui->all();
  platform::SerialSettings s = Settings();
  EXPECT_EQ(s.baud, 9600);
  EXPECT_EQ(s.stopBits, 1);
  EXPECT_TRUE(s.hardwareHandshake);
  // (A pseudo-terminal always reports 8 data bits without parity; what the
  // codes ask for there is checked with the codes above.)

  // A second open without closing: the port held so far is let go, so the
  // same port opens again with new settings.
  ASSERT_EQ(OpenCom(2, 0, 6, 0, 3, 4, nullptr), 0) << ui->all();
  s = Settings();
  EXPECT_EQ(s.baud, 4800);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_FALSE(s.hardwareHandshake);

  // Baud code 5 and unknown stop code: the port keeps its speed and stop bits.
  ASSERT_EQ(OpenCom(2, 0, 5, 0, 3, 9, nullptr), 0);
  // 4800 and 2 are left from the open before, so finding them again shows that the settings were
  // kept and not replaced by some default.
  s = Settings();
  EXPECT_EQ(s.baud, 4800);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Serial, ThePortIsHeldUntilItIsClosed) {
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);
  // A second holder that goes around OpenCom straight to the platform layer, which makes the
  // exclusive hold visible as Busy.
  platform::SerialPort other;
  EXPECT_EQ(platform::SerialOpen(line.slavePath.c_str(), {}, &other, nullptr), platform::SerialOpenResult::Busy);
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);  // reopened: still one holder
  EXPECT_EQ(platform::SerialOpen(line.slavePath.c_str(), {}, &other, nullptr), platform::SerialOpenResult::Busy);
  CloseCom();
  EXPECT_EQ(platform::SerialOpen(line.slavePath.c_str(), {}, &other, nullptr), platform::SerialOpenResult::Ok)
      << "nothing is left holding the port";
  platform::SerialClose(&other);
}

TEST_F(Serial, BytesGoBothWaysAndTheTrafficIsLogged) {
  // Records of six bytes: the code, then up to five characters of its name, filled up with zeros.
  // The table ends with an all-zero record.
  const unsigned char names[] = {6, 'A', 'C', 'K', 0, 0, 21, 'N', 'A', 'K', 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, names), 0);
  SetComTimeout(2);
  int status = 0;
  for (int b : {int('#'), int('Z'), 6, 0x1B}) EXPECT_EQ(WaitComWrite(b, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FromPort(), "#Z\x06\x1B");

  // The literal is split because A is a hexadecimal digit: written together, the escape would
  // swallow it and give one character instead of two.
  ToPort("\x06" "A");
  SetComTimeout(2);
  ASSERT_EQ(WaitComReceived(&status), 1);
  EXPECT_EQ(ReadCom(), 6);
  ASSERT_EQ(WaitComReceived(&status), 1);
  EXPECT_EQ(ReadCom(), 'A');

  std::string lt = Utf8("\x8B"), gt = Utf8("\x9B");
  std::string log = Logged();
  // A burst of one code within a second continues one line.
  EXPECT_NE(log.find("ComWrite:#Z" + lt + "ACK" + gt + lt + gt), std::string::npos) << log;
  EXPECT_NE(log.find("ComRead: " + lt + "ACK" + gt + "A"), std::string::npos) << log;
}

TEST_F(Serial, ByteTexts) {
  EXPECT_STREQ(ComByteText('A'), "A");
  EXPECT_STREQ(ComByteText(' '), " ");
  EXPECT_STREQ(ComByteText(static_cast<unsigned char>("ą"_cp[0])), "ą"_cp) << "a national letter stands for itself";
  // With no table given, a control byte is shown as two hexadecimal digits between the marks. Once
  // a table is in force, its names replace the digits for all control bytes, even those it does
  // not list.
  EXPECT_STREQ(ComByteText(6), "\x8B" "06" "\x9B");
  EXPECT_STREQ(ComByteText(0), "\x8B" "00" "\x9B");
  EXPECT_STREQ(ComByteText(0x7F), "\x8B" "7F" "\x9B");
  const unsigned char names[] = {6, 'A', 'C', 'K', 0, 0, 0x15, 'N', 'A', 'K', 'X', 'Y', 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, names), 0);
  EXPECT_STREQ(ComByteText(6), "\x8B" "ACK" "\x9B");
  // A five-letter name fills its record with no zero after it, so the reader of the table has to
  // stop at the record's width.
  EXPECT_STREQ(ComByteText(0x15), "\x8B" "NAKXY" "\x9B");
  EXPECT_STREQ(ComByteText(2), "\x8B\x9B") << "a byte the table does not name";
  CloseCom();
  EXPECT_STREQ(ComByteText(6), "\x8B" "06" "\x9B") << "the table is forgotten with the port";
}

TEST_F(Serial, AByteThatDoesNotComeEndsTheWaitAtTheDeadline) {
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);
  SetComTimeout(0.5);
  int status = 0;
  auto start = Clock::now();
  EXPECT_EQ(WaitComReceived(&status), 0);
  long took = MsSince(start);
  EXPECT_EQ(status, -1);
  // The lower bound allows for a slightly early wake-up, the upper one for a slow machine.
  EXPECT_GE(took, 450);
  EXPECT_LT(took, 1500);
}

TEST_F(Serial, EscEndsAWaitLikeTheDeadline) {
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);
  SetComTimeout(10);
  // The key is pending before the wait begins. With a timeout of ten seconds, a return within one
  // second can only come from the Esc.
  KeySetPending(27);
  int status = 0;
  auto start = Clock::now();
  EXPECT_EQ(WaitComReceived(&status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_EQ(KeyPendingCode(), 0) << "the Esc is taken";

  // Another key is left for its reader and does not end the wait.
  KeySetPending('a');
  SetComTimeout(0.2);
  status = 0;
  start = Clock::now();
  EXPECT_EQ(WaitComReceived(&status), 0);
  EXPECT_GE(MsSince(start), 150);
  EXPECT_EQ(KeyPendingCode(), 'a');
}

TEST_F(Serial, AWriteTheLineDoesNotTakeEndsAtTheDeadline) {
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);
  // Nobody reads the line: its buffer fills.
  SetComTimeout(0);
  int status = 0;
  // With a zero timeout a write fails as soon as the line takes no more, and the status turns to
  // -1. The limit of a million only keeps the loop finite on a line that never fills; the status
  // check below would then fail.
  int written = 0;
  while (WaitComWrite('x', &status) == 1 && written < 1000000) ++written;
  ASSERT_GT(written, 0);
  ASSERT_EQ(status, -1);

  SetComTimeout(0.3);
  status = 0;
  auto start = Clock::now();
  EXPECT_EQ(WaitComWrite('y', &status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_GE(MsSince(start), 250);

  // Once the other end reads, writing goes on.  The line hands its bytes
  // over in pieces, late on a loaded machine: only a long quiet ends the
  // reading before all is read.
  for (int drained = 0; drained < written;) {
    std::string got = FromPort(2000);
    if (got.empty()) break;
    drained += static_cast<int>(got.size());
  }
  SetComTimeout(1);
  status = 0;
  EXPECT_EQ(WaitComWrite('z', &status), 1);
  // Exactly one byte: the 'y' that missed its deadline was given up, not queued for later.
  EXPECT_EQ(FromPort(), "z");
}

TEST_F(Serial, ClearingTheBufferDropsWhatArrived) {
  ASSERT_EQ(OpenCom(2, 0, 7, 0, 3, 0, nullptr), 0);
  ToPort("stale");
  // Gives the bytes time to reach the port. Cleared too early, the buffer would be empty and 's'
  // would be read instead of '!'.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ClearComBuffer();
  ToPort("!");
  SetComTimeout(1);
  int status = 0;
  ASSERT_EQ(WaitComReceived(&status), 1);
  EXPECT_EQ(ReadCom(), '!');
}

TEST_F(Serial, APortThatCannotBeOpenedIsShown) {
  quiltest::WriteFile(dir->file("plain-file"), "not a terminal");
  struct Case {
    int port;
    std::string device;
  };
  const Case cases[] = {{7, dir->file("no-such-device")}, {8, dir->file("plain-file")}};
  EXPECT_EQ(Logged().find("LGM(49)"), std::string::npos);
  for (const Case& c : cases) {
    ui->shown.clear();
    MapPort(c.port, c.device);
    // The search below starts at this offset, so a message from the previous case cannot satisfy
    // it.
    std::size_t from = Logged().size();
    EXPECT_EQ(OpenCom(c.port, 0, 7, 0, 3, 0, nullptr), -1);
    std::string name = "COM" + std::to_string(c.port);
    EXPECT_EQ(ui->all(), "Nie można otworzyć portu " + name + ".\n");
    EXPECT_NE(Logged().find(name + " " + c.device, from), std::string::npos) << Logged();
    int status = 0;
    SetComTimeout(0.1);
    EXPECT_EQ(WaitComWrite('x', &status), 0) << "no port is open";
    EXPECT_EQ(status, -1);
  }
  EXPECT_NE(Logged().find("LGM(49): COM7"), std::string::npos) << Logged();
  EXPECT_NE(Logged().find("WINSYS(2)"), std::string::npos) << Logged();
}

TEST_F(Serial, PortsWithoutASettingAreTheSystemsSerialDevices) {
  // Port numbers count from 1 and the devices from 0, so COM4 is ttyS3. COM2 has a mapping from
  // SetUp, which takes precedence.
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(ComDevicePath(4), "/dev/ttyS3");
  EXPECT_EQ(ComDevicePath(2), line.slavePath);
}

}  // namespace
