// The SPARK 482G printer driver (see spark_driver.h).
#include "modules/retail/printers/spark/spark_driver.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/io/serial.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/retail/printers/printer_letters.h"
#include "platform/clock.h"

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kEnq = 0x05, kAck = 0x06, kNak = 0x15;
constexpr int kTries = 7;
// With two decimals for the price and three for the quantity, values below these limits fill eight
// digits at most: 999999.99 gives 99999999, and so does 99999.999.
constexpr double kPriceLimit = 1000000, kQuantityLimit = 100000;

// ---- the trace window ---------------------------------------------------------------------

// "Komunikacja z kasą": one line per frame while the port is open, when
// the environment's switch asks for it.
struct Trace {
  // A negative window means that no trace is shown; TraceFrame and CloseTrace then return at once.
  int window = -1;
  int row = 0;
  int count = 0;
};
Trace g_trace;

// The line starts with a direction mark, the frame's number and its size, both wrapping to their
// digits (frame 1000 shows 000). Bytes below 32 appear as # and their decimal code, so an ACK
// reads "#6".
void TraceFrame(bool sent, const std::string& bytes) {
  if (g_trace.window < 0) return;
  char head[16];
  std::snprintf(head, sizeof head, "%c%03d%02d", sent ? '\xAE' : '\xAF', ++g_trace.count % 1000,
                static_cast<int>(bytes.size()) % 100);
  std::string line = head;
  for (unsigned char c : bytes) {
    if (c < 32) {
      char code[8];
      std::snprintf(code, sizeof code, "#%d", c);
      line += code;
    } else {
      line += static_cast<char>(c);
    }
  }
  // Padding to a fixed width wipes what a longer line left in the row, since after 16 rows the
  // trace starts again from the top.
  line.resize(78, ' ');
  // The window selected before is restored afterwards, so the caller's own output does not land in
  // the trace.
  const int previous = w4select(g_trace.window);
  w4(g_trace.row, 0, line.c_str());
  g_trace.row = (g_trace.row + 1) % 16;
  w4select(previous);
}

void OpenTrace() {
  if (EnvCurrent()->badDeleteFlagAction != 0) return;
  g_trace = Trace{};
  g_trace.window = DefineRaportoweWindow(10, 0, 18, 80, "Komunikacja z kasą"_cp, nullptr, 0, 0);
  if (g_trace.window >= 0) w4activate(g_trace.window);
}

void CloseTrace() {
  if (g_trace.window < 0) return;
  g4char();
  w4deactivate(g_trace.window);
  w4close(g_trace.window);
  g_trace = Trace{};
}

// ---- the line -----------------------------------------------------------------------------

// The bytes sent one at a time after a pause of 50 ms and with the input
// cleared; false when one of them cannot be written within a second.
bool Send(const std::string& bytes) {
  platform::SleepMs(50);
  // Bytes left from an earlier exchange would otherwise be read as the answer to this frame.
  ClearComBuffer();
  SetComTimeout(1);
  int status = 0;
  for (unsigned char c : bytes)
    if (!WaitComWrite(c, &status)) return false;
  TraceFrame(true, bytes);
  return true;
}

// `count` bytes within 3 s; false when any of them is missing.
bool Read(int count, std::string* bytes) {
  bytes->clear();
  SetComTimeout(3);
  int status = 0;
  for (int i = 0; i < count; ++i) {
    if (!WaitComReceived(&status)) return false;
    bytes->push_back(static_cast<char>(ReadCom()));
  }
  TraceFrame(false, *bytes);
  return true;
}

// The status query: the byte sent alone and the five bytes of the reply;
// -4 without a message when no reply comes.
int StatusQuery(char byte) {
  // ENQ is sent here after a NAK, and ACK after the printer's own ENQ. The result may ask for a
  // retry even when a message was shown.
  std::string reply;
  if (!Send(std::string(1, byte)) || !Read(5, &reply)) return -4;
  const spark::StatusVerdict v = spark::ReadStatusReply(reply);
  if (v.title.empty() && !v.text.empty()) {
    Uwaga(v.text.c_str());
  } else if (!v.title.empty()) {
    MessageWindow(0, v.title.c_str(), v.text.empty() ? " " : v.text.c_str(), nullptr);
  }
  return v.result;
}

// A command the printer answers with one byte, tried up to seven times: 0
// on ACK; a NAK or an ENQ runs the status query, whose 0 means another try.
int Command(const std::string& frame) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string answer;
    // A failed write or a missing answer uses up one attempt and the same frame goes out again; a
    // byte other than ACK, NAK or ENQ ends the command at once.
    if (!Send(frame) || !Read(1, &answer)) continue;
    const char a = answer[0];
    if (a == kAck) return 0;
    int rc = -1;
    if (a == kNak) rc = StatusQuery(kEnq);
    else if (a == kEnq) rc = StatusQuery(kAck);
    // The finer status results (-2, -3, -4) are folded into -1, so callers of Command see only 0
    // or -1.
    if (rc != 0) return -1;
  }
  return -1;
}

// Null gives blanks and longer text is cut, which keeps the fields after it in place: "1" at width
// 5 becomes "1" and four spaces.
std::string Fixed(const char* text, std::size_t width) {
  std::string s = text ? text : "";
  s.resize(width, ' ');
  return s;
}

// A failure returns without closing the port or the trace; StartSpark then runs operation 2 for
// that. The five greeting bytes only have to arrive, their content is not examined.
int Open(int port) {
  OpenTrace();
  if (OpenCom(port, 0, 7, 24, 3, 0, nullptr) != 0) return -1;
  std::string greeting;
  if (!Send(std::string(1, kEnq)) || !Read(5, &greeting) || !Send(std::string(1, kAck))) return -1;
  return 0;
}

// The buffer must have room for count bytes; null discards the reply. The ACK goes out only after
// the whole reply has come, and its own failure does not change the result.
int Status(unsigned char* buffer, int count) {
  const std::string frame = spark::Frame("S1");
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string reply;
    if (!Send(frame) || !Read(count, &reply)) continue;
    if (buffer) std::memcpy(buffer, reply.data(), reply.size());
    Send(std::string(1, kAck));
    return 0;
  }
  return -1;
}

int Cashier(const char* cashier) { return Command(spark::Frame("5" + Fixed(cashier, 5))); }

}  // namespace

namespace spark {

std::string Frame(const std::string& command) {
  std::string frame(1, kStx);
  frame += command;
  frame += kEtx;
  unsigned char check = 0;
  // The check byte is the XOR of the command and ETX, leaving out STX. For "7" it is 0x37 ^ 0x03 =
  // 0x34, so the frame is 02 37 03 34.
  for (std::size_t i = 1; i < frame.size(); ++i) check ^= static_cast<unsigned char>(frame[i]);
  frame += static_cast<char>(check);
  return frame;
}

std::string PrinterText(const std::string& text) {
  static const PrinterLetterBytes kSpark = {0xA1, 0xC1, 0xA3, 0xC3, 0xA6, 0xC6, 0xAA, 0xCA, 0xAC,
                                            0xCC, 0xAD, 0xCD, 0xB1, 0xD1, 0xB6, 0xD6, 0xB7, 0xD7};
  return PrinterLetters(text, kSpark);
}

// An empty result means refusal, as a built frame has at least STX, ETX and the check byte. For
// letter 'A', price 12.34, quantity 1.5 and kind 2 the body is "1", "00001234", "00001500", "02",
// the 27-byte name and "Q".
std::string ItemFrame(double price, double quantity, char letter, int vatKind, const std::string& name,
                      const char** refusal) {
  if (refusal) *refusal = nullptr;
  if (price >= kPriceLimit) {
    if (refusal) *refusal = "Za duża cena."_cp;
    return {};
  }
  if (quantity >= kQuantityLimit) {
    if (refusal) *refusal = "Przekroczona maksymalna ilość !"_cp;
    return {};
  }
  char digits[32];
  std::string body(1, static_cast<char>(letter - 16));
  std::snprintf(digits, sizeof digits, "%08lld", std::llround(price * 100));
  body += digits;
  std::snprintf(digits, sizeof digits, "%08lld", std::llround(quantity * 1000));
  body += digits;
  std::snprintf(digits, sizeof digits, "%02d", vatKind % 100);
  body += digits;
  // The name is cut and padded before its letters are translated; the translation swaps byte for
  // byte, so the length holds.
  std::string tail = name.substr(0, std::min<std::size_t>(name.find('\0'), 27));
  tail.resize(27, '\0');
  tail += static_cast<char>(letter + 16);
  body += PrinterText(tail);
  return Frame(body);
}

// The line number becomes a single digit, so it must stay within 0 to 9; operation 6 passes 1 to
// 5.
std::string HeaderFrame(int line, const std::string& text) {
  std::string t = text.substr(0, std::min<std::size_t>(text.find('\0'), 28));
  t.resize(28, '\0');
  return Frame(std::string("PH") + static_cast<char>('0' + line) + PrinterText(t));
}

StatusVerdict ReadStatusReply(const std::string& reply) {
  StatusVerdict v{-4, {}, {}};
  const unsigned char flags = reply.size() > 1 ? static_cast<unsigned char>(reply[1]) : 0;
  const unsigned char code = reply.size() > 2 ? static_cast<unsigned char>(reply[2]) : 0;
  // The lowest set flag wins. The result chosen here survives only when the code is 0x50 to 0x5F,
  // because the other code ranges below set their own.
  if (flags & 0x01) {
    v.title = "Transakcja fiskalna"_cp;
  } else if (flags & 0x02) {
    v.title = "Transakcja niefiskalna"_cp;
    v.result = -1;
  } else if (flags & 0x04) {
    v.result = -1;
  } else if (flags & 0x08) {
    v.title = "Pamięć fiskalna przepełniona"_cp;
  } else if (flags & 0x10) {
    v.title = "Pamięć fiskalna bliska przepełnienia"_cp;
  } else if (flags & 0x20) {
    v.title = "Tryb fiskalny"_cp;
  }
  const bool bit0 = code & 0x01, bit1 = code & 0x02, bit2 = code & 0x04, bit3 = code & 0x08;
  // Bits 2 and 3 pick the message: 0x6C reports full memory, 0x64 a memory error and 0x60 the
  // general fiscal error.
  if (code >= 0x60) {
    v.result = -2;
    v.text = bit2 && bit3 ? "Pamięć fiskalna przepełniona"_cp : bit2 ? "Błąd pamięci fiskalnej"_cp : "Błąd fiskalny"_cp;
  } else if (code >= 0x50) {
    v.text = bit2 && bit3 ? "Nielegalny rozkaz lub format rozkazu"
             : bit3       ? "Nieprzydzielony kasjer"
             : bit2       ? "Nielegalna stawka VAT"
                          : "Nielegalna wartość lub poza zakresem"_cp;
  } else {
    // Code 0x40 gives 0, which lets Command try again; 0x41 gives -3 with the paper message, and
    // 0x46 gives -1 with the printer or display message. Bit 1 takes precedence over bit 0, as in
    // 0x43.
    v.result = code >= 0x44 && code <= 0x4F ? -1 : code >= 0x41 && code <= 0x43 ? -3 : 0;
    if (bit1) v.text = "Błąd drukarki lub wyświetlacza"_cp;
    else if (bit0) v.text = "Brak papieru";
  }
  return v;
}

}  // namespace spark

// The arguments are read by type and order without any check, so a price or quantity must be
// passed as a double, never as an int. An unknown operation answers 0.
int SparkDriver(int operation, ...) {
  va_list args;
  va_start(args, operation);
  int rc = 0;
  switch (operation & 0xFFF) {
    case 1: rc = Open(va_arg(args, int)); break;
    case 2:
      CloseTrace();
      CloseCom();
      break;
    case 3: rc = Command(spark::Frame("7")); break;
    case 4: rc = Command(spark::Frame("18")); break;
    case 5: {
      const double price = va_arg(args, double);
      const double quantity = va_arg(args, double);
      const char letter = static_cast<char>(va_arg(args, int));
      const int vatKind = va_arg(args, int);
      const char* name = va_arg(args, const char*);
      const char* refusal = nullptr;
      const std::string frame = spark::ItemFrame(price, quantity, letter, vatKind, name ? name : "", &refusal);
      // A refused item is never sent; the -1 makes FiscalReceiptLine mark the receipt as failed,
      // so it cannot be finished.
      if (frame.empty()) {
        Alarm(refusal);
        rc = -1;
      } else {
        rc = Command(frame);
      }
      break;
    }
    case 6:
      for (int line = 1; line <= 5; ++line) {
        // All five texts must be passed, null for an empty line. After the first failure the rest
        // are still read but no longer sent.
        const char* text = va_arg(args, const char*);
        if (rc == 0 && Command(spark::HeaderFrame(line, text ? text : "")) != 0) rc = -1;
      }
      break;
    case 7: {
      unsigned char* buffer = va_arg(args, unsigned char*);
      const int count = va_arg(args, int);
      rc = Status(buffer, count);
      break;
    }
    case 9: {
      const char* device = va_arg(args, const char*);
      const char* cashier = va_arg(args, const char*);
      rc = Command(spark::Frame("o" + Fixed(device, 2) + Fixed(cashier, 5)));
      if (rc == 0) {
        platform::SleepMs(2000);
        // The cashier is sent again after a two-second pause, and its result is dropped: the
        // operation answers 0 once the first command was accepted.
        Cashier(cashier);
      }
      break;
    }
    case 10: rc = Cashier(va_arg(args, const char*)); break;
    default: break;
  }
  va_end(args);
  return rc;
}
