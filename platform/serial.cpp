#include "platform/serial.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"

namespace platform {

namespace {

struct BaudRow {
  int baud;
  speed_t code;
};
constexpr BaudRow kBauds[] = {
    {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200},
};

speed_t SpeedCode(int baud) {
  for (const auto& r : kBauds)
    if (r.baud == baud) return r.code;
  return B0;
}
int SpeedOf(speed_t code) {
  for (const auto& r : kBauds)
    if (r.code == code) return r.baud;
  return 0;
}

void Apply(termios* t, const SerialSettings& s) {
  // Raw bytes: no line editing, echo, signals or translation either way.
  t->c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  t->c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t->c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t->c_cflag |= CREAD | CLOCAL;
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
  if (speed_t code = SpeedCode(s.baud); code != B0) {
    cfsetispeed(t, code);
    cfsetospeed(t, code);
  }
  if (s.dataBits == 7 || s.dataBits == 8) {
    t->c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    t->c_cflag |= s.dataBits == 7 ? CS7 : CS8;
  }
  if (s.parity == kParityNone) {
    t->c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
    t->c_iflag &= ~static_cast<tcflag_t>(INPCK);
  } else if (s.parity == kParityEven) {
    t->c_cflag |= PARENB;
    t->c_cflag &= ~static_cast<tcflag_t>(PARODD);
    t->c_iflag |= INPCK;
  }
  if (s.stopBits == 1) t->c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  if (s.stopBits == 2) t->c_cflag |= CSTOPB;
  if (s.hardwareHandshake)
    t->c_cflag |= CRTSCTS;
  else
    t->c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
}

SerialSettings Read(const termios& t) {
  SerialSettings s;
  s.baud = SpeedOf(cfgetospeed(&t));
  s.dataBits = (t.c_cflag & CSIZE) == CS7 ? 7 : (t.c_cflag & CSIZE) == CS8 ? 8 : 0;
  s.parity = !(t.c_cflag & PARENB) ? kParityNone : (t.c_cflag & PARODD) ? kParityKeep : kParityEven;
  s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
  s.hardwareHandshake = (t.c_cflag & CRTSCTS) != 0;
  return s;
}

// Waits for the descriptor to be ready; under the virtual clock it only
// looks, and a look that finds nothing moves the clock instead of waiting.
// Under the tests' virtual clock a wait looks at the line for a few real
// milliseconds (a simulated device at the far end answers in real time),
// then counts as the whole wait on the virtual clock.
// With a far-end probe the wait first gives the device the time it needs
// to take what was sent and answer it.
constexpr int kVirtualWaitRealMs = 5;
constexpr int kFarEndCatchUpMs = 20000;

uint64_t g_written = 0;
SerialFarEndCaughtUp g_farEndCaughtUp = nullptr;

int PollOnce(pollfd* p, int timeoutMs) {
  int r;
  do r = poll(p, 1, timeoutMs);
  while (r < 0 && errno == EINTR);
  return r;
}

int WaitReady(int fd, short events, int timeoutMs) {
  bool virtualClock = VirtualClockOn();
  pollfd p{fd, events, 0};
  int r;
  if (!virtualClock) {
    r = PollOnce(&p, timeoutMs);
  } else {
    r = PollOnce(&p, 0);
    for (int waited = 0;
         r == 0 && g_farEndCaughtUp && !g_farEndCaughtUp(g_written, waited == 0) && waited < kFarEndCatchUpMs;
         waited += kVirtualWaitRealMs)
      r = PollOnce(&p, kVirtualWaitRealMs);
    if (r == 0) r = PollOnce(&p, std::min(timeoutMs, kVirtualWaitRealMs));
  }
  if (r < 0) return -1;
  if (r == 0) {
    if (virtualClock && timeoutMs > 0) AdvanceVirtualClock(timeoutMs);
    return 0;
  }
  if (p.revents & (POLLERR | POLLNVAL)) return -1;
  return 1;
}

}  // namespace

SerialOpenResult SerialOpen(const char* device, const SerialSettings& settings, SerialPort* port, int* err) {
  auto fail = [&](int e, SerialOpenResult r) {
    if (port->fd >= 0) close(port->fd);
    port->fd = -1;
    if (err) *err = e;
    errno = e;
    return r;
  };
  port->fd = -1;
  int fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    return fail(e, e == ENOENT || e == ENXIO || e == ENODEV ? SerialOpenResult::Missing
                   : e == EBUSY                           ? SerialOpenResult::Busy
                                                          : SerialOpenResult::Failed);
  }
  port->fd = fd;
  // The lock stops every other open of the device that asks for it, this
  // process's own included; TIOCEXCL stops plain opens by other programs.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno, SerialOpenResult::Busy);
  termios t{};
  if (tcgetattr(fd, &t) != 0) return fail(errno, SerialOpenResult::Failed);
  ioctl(fd, TIOCEXCL);
  Apply(&t, settings);
  if (tcsetattr(fd, TCSANOW, &t) != 0) return fail(errno, SerialOpenResult::Failed);
  tcflush(fd, TCIFLUSH);
  if (err) *err = 0;
  return SerialOpenResult::Ok;
}

void SerialClose(SerialPort* port) {
  if (!port || port->fd < 0) return;
  ioctl(port->fd, TIOCNXCL);
  close(port->fd);  // also lets go of the lock
  port->fd = -1;
}

bool SerialIsOpen(const SerialPort* port) { return port && port->fd >= 0; }

void SerialPurgeInput(SerialPort* port) {
  if (SerialIsOpen(port)) tcflush(port->fd, TCIFLUSH);
}

int SerialWriteByte(SerialPort* port, unsigned char byte, int timeoutMs) {
  if (!SerialIsOpen(port)) return -1;
  int ready = WaitReady(port->fd, POLLOUT, timeoutMs);
  if (ready <= 0) return ready;
  ssize_t n = write(port->fd, &byte, 1);
  if (n == 1) {
    ++g_written;
    return 1;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1;
}

int SerialReadByte(SerialPort* port, unsigned char* byte, int timeoutMs) {
  if (!SerialIsOpen(port)) return -1;
  int ready = WaitReady(port->fd, POLLIN, timeoutMs);
  if (ready <= 0) return ready;
  ssize_t n = read(port->fd, byte, 1);
  if (n == 1) return 1;
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return n == 0 ? 0 : -1;
}

uint64_t SerialBytesWritten() { return g_written; }
void SetSerialFarEndProbe(SerialFarEndCaughtUp probe) { g_farEndCaughtUp = probe; }

bool PseudoTerminalOpen(PseudoTerminal* pty) {
  pty->master = -1;
  pty->slavePath.clear();
  int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m < 0) return false;
  char name[128];
  if (grantpt(m) != 0 || unlockpt(m) != 0 || ptsname_r(m, name, sizeof name) != 0) {
    close(m);
    return false;
  }
  pty->master = m;
  pty->slavePath = name;
  return true;
}

void PseudoTerminalClose(PseudoTerminal* pty) {
  if (pty->master >= 0) close(pty->master);
  pty->master = -1;
}

int PseudoTerminalWrite(PseudoTerminal* pty, const void* data, int n) {
  if (pty->master < 0) return -1;
  return static_cast<int>(write(pty->master, data, static_cast<std::size_t>(n)));
}

int PseudoTerminalRead(PseudoTerminal* pty, void* buffer, int size, int timeoutMs) {
  if (pty->master < 0) return -1;
  pollfd p{pty->master, POLLIN, 0};
  int r;
  do r = poll(&p, 1, timeoutMs);
  while (r < 0 && errno == EINTR);
  if (r <= 0) return r;
  ssize_t n = read(pty->master, buffer, static_cast<std::size_t>(size));
  return n < 0 ? -1 : static_cast<int>(n);
}

bool PseudoTerminalSettings(const PseudoTerminal* pty, SerialSettings* settings) {
  // The master side reports the terminal settings of the device side.
  termios t{};
  if (pty->master < 0 || tcgetattr(pty->master, &t) != 0) return false;
  *settings = Read(t);
  return true;
}

}  // namespace platform
