// The ELZAB printer driver (see elzab_driver.h).
#include "modules/retail/printers/elzab/elzab_driver.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "env/io/serial.h"
#include "env/program/errlog.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "modules/retail/printers/printer_letters.h"

namespace {

constexpr char kEsc = 0x1B, kAck = 0x06;
// At 214748 the quantity times 10000 is 2147480000, which still fits a signed 32-bit integer; the
// next whole number would not.
constexpr double kQuantityLimit = 214748;
constexpr long long kPackedQuantityLimit = 1000000;
constexpr unsigned kLogNameCut = 46;
// The driver's own failures are negative, so they cannot be taken for a printer's answer, which
// comes back as 0 to 255.
enum : int { kTimeOut = -1, kNoPort = -9, kPastLimits = -10 };

// The bytes written one at a time within 2 s, the input cleared first;
// with `answered`, the one byte of the answer: 0 for ACK, else its value;
// -1 for a byte not written or an answer not come.
int Command(const std::string& bytes, bool answered) {
  SetComTimeout(2);
  // Bytes left from an earlier exchange would otherwise be read as the answer to this command.
  ClearComBuffer();
  int status = 0;
  for (unsigned char c : bytes)
    if (!WaitComWrite(c, &status)) return kTimeOut;
  if (!answered) return 0;
  if (!WaitComReceived(&status)) return kTimeOut;
  const int answer = ReadCom() & 0xFF;
  return answer == kAck ? 0 : answer;
}

// A command answered by `count` bytes of which the first must be ACK.
int Query(const std::string& bytes, int count, std::string* reply) {
  const int rc = Command(bytes, false);
  if (rc != 0) return rc;
  reply->clear();
  int status = 0;
  for (int i = 0; i < count; ++i) {
    if (!WaitComReceived(&status)) return kTimeOut;
    reply->push_back(static_cast<char>(ReadCom()));
  }
  return static_cast<unsigned char>((*reply)[0]) == kAck ? 0 : static_cast<unsigned char>((*reply)[0]);
}

const char* TimeOutText() { return "Przekroczony czas transmisji lub brak połączenia."_cp; }

// The two status words, each set bit shown.
void ShowStatusWords() {
  const char commands[] = {'T', 'U'};
  for (int word = 1; word <= 2; ++word) {
    std::string reply;
    // Command 'T' fetches word 1 and 'U' word 2, as ACK plus one byte of bits. A word that cannot
    // be read is reported and the other is still asked for.
    if (Query(std::string{kEsc, commands[word - 1]}, 2, &reply) != 0) {
      Alarm(TimeOutText());
      continue;
    }
    const unsigned char bits = static_cast<unsigned char>(reply[1]);
    for (int bit = 0; bit < 8; ++bit)
      if (bits & (1 << bit)) Alarm(elzab::StatusBitText(word, bit).c_str());
  }
}

// The result of an operation as the user is told it.  An answer other than
// ACK (the printer refused the command) is explained by the status bits and
// stays the operation's failure, so that a refused begin or end is never
// counted as printed.
int Report(int rc) {
  switch (rc) {
    case 0:
    case kNoPort: return rc;
    case kPastLimits: Uwaga("Przekroczona maksymalna ilość lub zbyt wiele cyfr znaczących."_cp); return rc;
    case kTimeOut: Alarm(TimeOutText()); return rc;
    default: ShowStatusWords(); return rc;
  }
}

std::string Fixed(const char* text, std::size_t width) {
  std::string s = text ? text : "";
  // The width is exact in both directions: longer text is cut, and shorter text or a null pointer
  // is filled with blanks, because the command has no separators between its fields.
  s = s.substr(0, std::min(s.find('\0'), width));
  s.resize(width, ' ');
  return s;
}

// Opens the port, asks the version, sends ESC 'u' and waits for its ACK, and last sends terminal
// and cashier as two characters each, which is not answered. The first step that fails ends the
// sequence with its code, so the log entry stands for a full opening.
int Open(int port, int* version, const char* terminal, const char* cashier) {
  if (OpenCom(port, 1, 7, 24, 3, 0, nullptr) != 0) return kNoPort;
  std::string reply;
  int rc = Query(std::string{kEsc, static_cast<char>(0xFF)}, 2, &reply);
  if (rc != 0) return rc;
  const int v = static_cast<signed char>(reply[1]);
  if (version) *version = v;
  rc = Command(std::string{kEsc, 'u'}, true);
  if (rc != 0) return rc;
  rc = Command(std::string{kEsc, 'C'} + elzab::Latin2(Fixed(terminal, 2) + Fixed(cashier, 2)), false);
  if (rc != 0) return rc;
  ErrLogMessage(kLogFormat, kLcDrufisOpen, " ELZAB ver. %i, COM%i", v, port);
  return 0;
}

int ReadClock(char* time, char* date) {
  std::string reply;
  const int rc = Query(std::string{kEsc, '5'}, 11, &reply);
  if (rc != 0) return rc;
  if (date) {
    std::memcpy(date, "20", 2);
    // The reply carries digits as values 0 to 9, not as characters, so '0' is added: bytes 2, 4,
    // 0, 5, 1, 7 become "20240517". Neither buffer gets a terminating zero.
    for (int i = 0; i < 6; ++i) date[2 + i] = static_cast<char>('0' + reply[1 + i]);
  }
  if (time)
    for (int i = 0; i < 4; ++i) time[i] = static_cast<char>('0' + reply[7 + i]);
  return 0;
}

}  // namespace

namespace elzab {

std::string Latin2(const std::string& text) {
  static const PrinterLetterBytes k852 = {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
                                          0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};
  return PrinterLetters(text, k852);
}

std::string Int32(long long value) {
  // The value is taken as unsigned so that the shifts are well defined for negative numbers too.
  // 399 (0x18F) gives the bytes 8F 01 00 00; such zero bytes are why commands travel as
  // std::string with a length and not as C strings.
  const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                     static_cast<char>(v >> 24 & 0xFF)};
}

std::string ItemFrame(const std::string& name, const std::string& unit, double quantity, double price, char letter,
                      double value, bool* logged) {
  if (logged) *logged = false;
  if (quantity > kQuantityLimit) return {};
  // The quantity is sent as a whole number and a count of decimals. 1.5 becomes 15000 with 4
  // decimals, and the loop strips zeros down to 15 with 1. 12.3456 stays 123456 and passes;
  // 123.4567 stays 1234567, is past the limit of 1000000 and gives an empty frame.
  long long q = std::llround(quantity * 10000);
  int decimals = 4;
  while (decimals > 0 && q % 10 == 0 && q != 0) {
    q /= 10;
    --decimals;
  }
  if (q == 0) decimals = 0;
  if (q >= kPackedQuantityLimit) return {};
  std::string n = name.substr(0, name.find('\0'));
  n.erase(n.find_last_not_of(' ') + 1);
  if (n.size() > 28) n.resize(28);
  // Names with fewer than 10 counted characters are lengthened with at least 3 dots: "Rum" gets 7,
  // a name with 9 gets 3. Blanks and dashes do not count, so a long name can need dots too, and
  // the flag is raised when these push it past 28. The cut then takes dots, since the name itself
  // was already held to 28.
  int significant = 0;
  for (unsigned char c : n)
    if (IsLetter(c) || std::isdigit(c) || c == ',' || c == '.' || c == '/' || c == '\\') ++significant;
  if (significant < 10) n.append(static_cast<std::size_t>(std::max(10 - significant, 3)), '.');
  if (n.size() > 28) {
    if (logged) *logged = true;
    n.resize(28);
  }
  n.resize(28, ' ');
  std::string u = unit.substr(0, std::min<std::size_t>(unit.find('\0'), 4));
  u.resize(4, ' ');
  std::string frame{kEsc, 0x06, ' '};
  frame += Latin2(n);
  frame += '0';
  frame += Int32(q);
  frame += static_cast<char>('0' + decimals);
  frame += Latin2(u);
  // Rounding is needed: 19.99 times 100 lies just below 1999 as a double, and a plain cast would
  // give 1998.
  frame += Int32(std::llround(price * 100));
  frame += kEsc;
  frame += letter;
  frame += Int32(std::llround(value * 100));
  return frame;
}

std::string EndLine(const std::string& text) {
  std::string t = text.substr(0, std::min<std::size_t>(text.find('\0'), 32));
  t.resize(32, ' ');
  return std::string{kEsc, 0x09, '<'} + Latin2(t) + "\n";
}

std::string StatusBitText(int word, int bit) {
  static const char* const kWord1[] = {
      "Brak miejsca w bazie nazw i stawek.",  "Nie wydrukowany dokument w pamięci drukarki.",
      "30 rekordów w pamięci fiskalnej.",     "Nie wykonany raport dobowy.",
      "Błąd w CMOS.",                         "Zablokowana nazwa towaru.",
      "Brak wyświetlacza klienta.",           "Brak komunikacji z kontrolerem drukarki."};
  static const char* const kWord2[] = {
      "W buforze drukowania zostały znaki.", "Brak papieru.",
      "Awaria drukarki.",                    "Awaria akumulatora.",
      "Nastąpiło unieważnienie paragonu.",   "Za mało miejsca w pamięci paragonu.",
      "Brak papieru.",                       "Brak komunikacji z kontrolerem drukarki."};
  if (bit < 0 || bit > 7) return {};
  return Utf8ToCodePage(word == 1 ? kWord1[bit] : kWord2[bit]);
}

}  // namespace elzab

// The compiler does not check these arguments: a case must take them in the documented order and
// with their types after default promotion, which is why the VAT letter is read as int. Bits above
// the low 12 of `operation` are ignored.
int ElzabDriver(int operation, ...) {
  va_list args;
  va_start(args, operation);
  int rc = 0;
  switch (operation & 0xFFF) {
    case 1: {
      const int port = va_arg(args, int);
      int* version = va_arg(args, int*);
      const char* terminal = va_arg(args, const char*);
      const char* cashier = va_arg(args, const char*);
      rc = Open(port, version, terminal, cashier);
      break;
    }
    case 2:
      CloseCom();
      ErrLogMessage(kLogNoText, kLcDrufisClose, nullptr);
      break;
    case 3: rc = Command(std::string{kEsc, '&'}, true); break;
    case 4: rc = Command(std::string{kEsc, ' '} + elzab::Int32(std::llround(va_arg(args, double) * 100)), true); break;
    case 5: {
      const char* name = va_arg(args, const char*);
      const char* unit = va_arg(args, const char*);
      const double quantity = va_arg(args, double);
      const double price = va_arg(args, double);
      const char letter = static_cast<char>(va_arg(args, int));
      const double value = va_arg(args, double);
      bool logged = false;
      const std::string frame =
          elzab::ItemFrame(name ? name : "", unit ? unit : "", quantity, price, letter, value, &logged);
      if (frame.empty()) {
        rc = kPastLimits;
      } else {
        // `logged` cannot be set for a null name, which becomes ten dots, so `name` points to text
        // here.
        if (logged) ErrLogMessage(kLogText, kLogNameCut, name);
        rc = Command(frame, false);
      }
      break;
    }
    case 6: {
      const char* text = va_arg(args, const char*);
      // The end takes three commands. The first two bring no answer, so the printer's verdict
      // comes with the answer to ESC '$'. A write that times out stops the rest.
      rc = Command(std::string{kEsc, 0x07}, false);
      if (rc == 0) rc = Command(elzab::EndLine(text ? text : ""), false);
      if (rc == 0) rc = Command(std::string{kEsc, '$'}, true);
      break;
    }
    case 7: rc = Command(std::string{kEsc, '#'}, true); break;
    case 8: {
      char* time = va_arg(args, char*);
      char* date = va_arg(args, char*);
      rc = ReadClock(time, date);
      break;
    }
    case 9: {
      const int minutes = va_arg(args, int);
      const int n = std::abs(minutes);
      // The direction is a flag and the size two digits sent as values: -25 minutes goes as 0, 2,
      // 5.
      if (n <= 60)
        rc = Command(std::string{kEsc, '6', static_cast<char>(minutes >= 0 ? 1 : 0), static_cast<char>(n / 10),
                                 static_cast<char>(n % 10)},
                     true);
      break;
    }
    case 10: rc = Command(std::string{kEsc, '*'}, true); break;
    default: break;
  }
  va_end(args);
  return Report(rc);
}
