/*
 * Runs the one serial port of the process, whose state is all in g_com. A caller opens the port,
 * sets a deadline, and then writes bytes or waits for them, fetching each received byte with
 * ReadCom. The deadline is a point in time shared by all waits until SetComTimeout moves it, so a
 * series of bytes uses up one allowance. Waits are cut into short tries.
 */
#include "env/io/serial.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "env/io/folders.h"
#include "env/io/registry.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/screen/keyboard.h"
#include "env/text/codepage.h"
#include "env/text/qstr.h"
#include "platform/clock.h"

namespace {

constexpr unsigned kLogPortFailed = 49;
constexpr unsigned kMsgPortFailed = 50144;
constexpr char kPortsKey[] = "Software\\Darmeko\\WinQuil\\Ports";
// How long one try of a wait may take, so that Esc is seen between tries.
constexpr int kTryMs = 50;
constexpr int kNameEntry = 6;

struct ComState {
  platform::SerialPort port;
  int64_t deadline = 0;
  int lastByte = 0;
  const unsigned char* nameTable = nullptr;
  char text[16] = {};
  bool escaped = false;  // the last wait for a byte ended on Esc
};
ComState g_com;

// With 120 ms left a try gets 50, with 30 left it gets 30, and after the deadline 0.
int RemainingMs() {
  int64_t left = g_com.deadline - platform::MonotonicMs();
  return left <= 0 ? 0 : static_cast<int>(left < kTryMs ? left : kTryMs);
}

bool DeadlinePassed() { return platform::MonotonicMs() >= g_com.deadline; }

bool EscWaiting() {
  // A key other than Esc stays pending. On Esc the buffer is cleared, so that the same key press
  // does not end the next wait as well.
  if (!KeyPressed() || KeyPendingCode() != 27) return false;
  clr_key_buf();
  return true;
}

}  // namespace

std::string ComDevicePath(int port) {
  char name[16];
  std::snprintf(name, sizeof name, "COM%i", port);
  RegistryKey key(RegRoot::CurrentUser);
  char device[256];
  // The existence checks come first because OpenKey and ReadString log their failures, and a port
  // without an entry is a normal case.
  if (key.KeyExists(kPortsKey) && key.OpenKey(kPortsKey, 0) && key.ValueExists(name) &&
      key.ReadString(name, device, sizeof device) && device[0])
    return device;
  // COM3 gives /dev/ttyS2; 0 and negative numbers give /dev/ttyS0.
  return "/dev/ttyS" + std::to_string(port > 0 ? port - 1 : 0);
}

platform::SerialSettings ComSettingsFromCodes(int handshake, int baudCode, int parityCode, int dataBitsCode,
                                              int stopCode) {
  platform::SerialSettings s;
  s.baud = baudCode == 6 ? 4800 : baudCode == 7 ? 9600 : 0;
  s.dataBits = dataBitsCode == 2 ? 7 : dataBitsCode == 3 ? 8 : 0;
  s.parity = parityCode == 0 ? platform::kParityNone : parityCode == 24 ? platform::kParityEven : platform::kParityKeep;
  s.stopBits = stopCode == 0 ? 1 : stopCode == 4 ? 2 : 0;
  s.hardwareHandshake = handshake == 1;
  return s;
}

int OpenCom(int port, int handshake, int baudCode, int parityCode, int dataBitsCode, int stopCode,
            const unsigned char* nameTable) {
  // The port held so far is let go first: a second open must neither leak
  // it nor find it still held by ourselves.
  CloseCom();
  char name[16];
  std::snprintf(name, sizeof name, "COM%i", port);
  std::string device = ComDevicePath(port);
  platform::SerialSettings settings = ComSettingsFromCodes(handshake, baudCode, parityCode, dataBitsCode, stopCode);
  int err = 0;
  if (platform::SerialOpen(device.c_str(), settings, &g_com.port, &err) != platform::SerialOpenResult::Ok) {
    std::string text = std::string(name) + " " + FromOsPath(device);
    // Set only after the text is built, since building it may change errno.
    errno = err;
    ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush | kLogSystemError, kLogPortFailed, text.c_str());
    EnvAlarm(PrintfQStr(MSGID(kMsgPortFailed), name));
    return -1;
  }
  // Only the pointer is kept: the table must stay valid until CloseCom.
  g_com.nameTable = nameTable;
  return 0;
}

void CloseCom() {
  g_com.nameTable = nullptr;
  platform::SerialClose(&g_com.port);
}

void ClearComBuffer() { platform::SerialPurgeInput(&g_com.port); }

void SetComTimeout(double seconds) {
  g_com.deadline = platform::MonotonicMs() + static_cast<int64_t>(seconds * 1000.0);
}

int WaitComWrite(int byte, int* status) {
  if (platform::SerialIsOpen(&g_com.port)) {
    // The deadline is tested after a try, so even an expired one allows a single attempt. A result
    // of 0 means try again, a negative one gives up at once.
    do {
      int r = platform::SerialWriteByte(&g_com.port, static_cast<unsigned char>(byte), RemainingMs());
      if (r == 1) {
        ErrLogMessage(kLogText, kLcComWrite, ComByteText(byte));
        return 1;
      }
      if (r < 0) break;
    } while (!DeadlinePassed());
  }
  if (status) *status = -1;
  return 0;
}

int WaitComReceived(int* status) {
  g_com.escaped = false;
  if (platform::SerialIsOpen(&g_com.port)) {
    do {
      // Checked before each read, so Esc wins over a byte that has already arrived.
      if (EscWaiting()) {
        g_com.escaped = true;
        break;
      }
      unsigned char b = 0;
      int r = platform::SerialReadByte(&g_com.port, &b, RemainingMs());
      if (r == 1) {
        g_com.lastByte = b;
        return 1;
      }
      if (r < 0) break;
    } while (!DeadlinePassed());
  }
  if (status) *status = -1;
  return 0;
}

bool ComWaitEndedByEsc() { return g_com.escaped; }

// Does not touch the port: a second call returns, and logs, the same byte again.
int ReadCom() {
  ErrLogMessage(kLogText | kLogSpaceAfter, kLcComRead, ComByteText(g_com.lastByte));
  return g_com.lastByte;
}

const char* ComByteText(int byte) {
  static const char kHex[] = "0123456789ABCDEF";
  unsigned char c = static_cast<unsigned char>(byte);
  char* t = g_com.text;
  Environment* env = EnvCurrent();
  const uint16_t* table = env ? env->codePageTable : kCodePagePairs;
  if ((c >= 32 && c <= 126) || (c >= 128 && ConvChar(c, table, 0) != c)) {
    t[0] = static_cast<char>(c);
    t[1] = 0;
    return t;
  }
  std::size_t n = 0;
  t[n++] = static_cast<char>(139);
  if (g_com.nameTable) {
    for (const unsigned char* e = g_com.nameTable; e[0] != 0; e += kNameEntry) {
      if (e[0] != c) continue;
      // A name of 5 characters fills its entry without a NUL, so the entry size bounds the copy
      // too.
      for (int i = 1; i < kNameEntry && e[i]; ++i) t[n++] = static_cast<char>(e[i]);
      break;
    }
  } else {
    t[n++] = kHex[c >> 4];
    t[n++] = kHex[c & 15];
  }
  t[n++] = static_cast<char>(155);
  t[n] = 0;
  return t;
}
