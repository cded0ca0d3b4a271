// Serial ports through termios: one device opened for reading and writing,
// held exclusively, in raw mode, with byte-wise reads and writes that wait
// at most a given time.  Also a pseudo-terminal pair that stands for a
// device on the other end of the line (the tests' simulated devices).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum SerialParity : int { kParityKeep = -1, kParityNone = 0, kParityEven = 2 };

// What to set; 0 (kParityKeep for the parity) keeps the device's setting.
struct SerialSettings {
  int baud = 0;             // 4800, 9600, ...
  int dataBits = 0;         // 7 or 8
  int parity = kParityKeep;
  int stopBits = 0;         // 1 or 2
  bool hardwareHandshake = false;  // output waits for CTS, RTS driven by the driver
};

struct SerialPort {
  int fd = -1;
};

enum class SerialOpenResult { Ok, Missing, Busy, Failed };

// Opens the device (not a controlling terminal, closed on exec), takes it
// exclusively (a second open of a held device is Busy, in this process as in
// any other) and applies the settings: raw bytes both ways, no software flow
// control, the receiver on, the modem lines (DTR) left as they are.  The
// error number of a failure in *err.
SerialOpenResult SerialOpen(const char* device, const SerialSettings& settings, SerialPort* port, int* err);
void SerialClose(SerialPort* port);
bool SerialIsOpen(const SerialPort* port);
// Discards what has arrived and was not read yet.
void SerialPurgeInput(SerialPort* port);
// One byte out / in within timeoutMs milliseconds (0: only what is possible
// at once): 1 done, 0 not in time, -1 an error of the device.  Under the
// virtual clock a try that finds nothing moves the clock by the time-out.
int SerialWriteByte(SerialPort* port, unsigned char byte, int timeoutMs);
int SerialReadByte(SerialPort* port, unsigned char* byte, int timeoutMs);

// Bytes written to serial ports by this process so far.
uint64_t SerialBytesWritten();
// A device simulated beside a test answers in real time, while the test's
// virtual clock would count a wait that finds nothing as its whole time-out
// at once.  With a probe set, such a wait first lets the device catch up:
// it waits in real time (20 s at most) until the probe says the device has
// read the bytes written so far (SerialBytesWritten) and answered them;
// `first` is true on the first question of each wait.
using SerialFarEndCaughtUp = bool (*)(uint64_t written, bool first);
void SetSerialFarEndProbe(SerialFarEndCaughtUp probe);

// The other end of a line: a pseudo-terminal whose device side (slavePath)
// a port opens like a serial device, while the owner reads and writes the
// line's bytes on the master side.
struct PseudoTerminal {
  int master = -1;
  std::string slavePath;
};
bool PseudoTerminalOpen(PseudoTerminal* pty);
void PseudoTerminalClose(PseudoTerminal* pty);
// Bytes to the port / from the port (the read waits at most timeoutMs for
// the first byte); the count, or -1.
int PseudoTerminalWrite(PseudoTerminal* pty, const void* data, int n);
int PseudoTerminalRead(PseudoTerminal* pty, void* buffer, int size, int timeoutMs);
// The line settings the device side has now (speed, data bits, parity, stop
// bits, hardware handshake).  A pseudo-terminal keeps the speed, the stop
// bits and the handshake it is given; the kernel may force it to 8 data bits
// without parity.
bool PseudoTerminalSettings(const PseudoTerminal* pty, SerialSettings* settings);

}  // namespace platform
