// The ORHMET printer driver (see orhmet_driver.h).
#include "modules/retail/printers/orhmet/orhmet_driver.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "env/io/serial.h"
#include "env/program/environment.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"

namespace {

constexpr char kEnq = 0x05, kAck = 0x06;
// 17 is AnswerNumber("I1"), 16 plus the digit. The other codes lie outside what AnswerNumber
// returns (-1 to 202), so the driver's own failures cannot be mistaken for a printer's code.
constexpr int kInstructionOk = 17, kTimeOut = 300, kInterrupted = 301, kTooLarge = 10000, kNoPort = -9;
// Below the item limit a price such as 999999.99 still fits the nine characters of Amount, so the
// item record keeps its length.
constexpr double kItemLimit = 1000000, kCashLimit = 10000000;

// ENQ, then the bytes, each within 2 s; a byte not written is followed by
// ACK and fails the send.
bool Send(const std::string& bytes) {
  int status = 0;
  SetComTimeout(2);
  if (!WaitComWrite(kEnq, &status)) return false;
  for (unsigned char c : bytes) {
    SetComTimeout(2);
    if (!WaitComWrite(c, &status)) {
      SetComTimeout(2);
      WaitComWrite(kAck, &status);
      return false;
    }
  }
  return true;
}

// `count` bytes after the ENQ that opens the printer's transfer, within one
// 2 s deadline; an ACK on the way or a time-out fails.
bool Receive(int count, std::string* bytes) {
  bytes->clear();
  SetComTimeout(2);
  int status = 0;
  // Bytes before the ENQ are skipped, except an ACK, which ends the transfer as failed. Remains of
  // an earlier transfer thus do not become part of the answer.
  for (;;) {
    if (!WaitComReceived(&status)) return false;
    const int c = ReadCom() & 0xFF;
    if (c == kAck) return false;
    if (c == kEnq) break;
  }
  for (int i = 0; i < count; ++i) {
    if (!WaitComReceived(&status)) return false;
    const int c = ReadCom() & 0xFF;
    if (c == kAck) return false;
    bytes->push_back(static_cast<char>(c));
  }
  return true;
}

int Answer() {
  std::string answer;
  return Receive(2, &answer) ? orhmet::AnswerNumber(answer) : kTimeOut;
}

int Command(const char* command) {
  // An answer still waiting from an earlier command would be taken for this one's.
  ClearComBuffer();
  if (!Send(command)) return kTimeOut;
  return Answer();
}

// The command, and after I1 its data record and the next answer.
int CommandWithRecord(const char* command, const std::string& record) {
  const int rc = Command(command);
  // Any answer other than I1 becomes the result and the record stays unsent, as the printer has
  // not asked for it.
  if (rc != kInstructionOk) return rc;
  if (!Send(record)) return kTimeOut;
  return Answer();
}

// The end of a printout: answers read while they are time-outs, until a
// key is pressed between two of them.
int AwaitPrintout() {
  for (;;) {
    const int rc = Answer();
    if (rc != kTimeOut) return rc;
    // The key ends the waiting here and nothing is sent to the printer. The key buffer is emptied
    // so that the key does not act in whatever reads the keyboard next.
    if (KeyPressed()) {
      clr_key_buf();
      return kInterrupted;
    }
  }
}

std::string Fixed(const char* text, std::size_t width) {
  std::string s = text ? text : "";
  s = s.substr(0, std::min(s.find('\0'), width));
  s.resize(width, ' ');
  return s;
}

int Clock(int* outs[5]) {
  int rc = Command("U5");
  if (rc != kInstructionOk) return rc;
  std::string date, time;
  // Date and time come as two transfers, each with its own ENQ, and the outputs are written after
  // both are in. "170524" and "0935" give 17, 5, 24, 9 and 35; a null output is passed over. The
  // answer that closes the exchange is the result.
  if (!Receive(6, &date) || !Receive(4, &time)) return kTimeOut;
  auto two = [](const std::string& s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
  for (int i = 0; i < 3; ++i)
    if (outs[i]) *outs[i] = two(date, static_cast<std::size_t>(2 * i));
  if (outs[3]) *outs[3] = two(time, 0);
  if (outs[4]) *outs[4] = two(time, 2);
  return Answer();
}

int Report(int rc) {
  Environment* env = EnvCurrent();
  if (rc == kNoPort) return rc;
  // 0 and 1 both count as success and reach the caller as 0. Other codes are stored in the
  // environment before the message is shown; a port that did not open is neither stored nor shown.
  if (rc == 0 || rc == 1) {
    if (env) env->fiscalPrinterError = 0;
    return 0;
  }
  if (env) env->fiscalPrinterError = rc;
  Alarm(orhmet::CodeText(rc).c_str());
  return rc;
}

}  // namespace

namespace orhmet {

int AnswerNumber(const std::string& a) {
  if (a.size() != 2) return -1;
  const char k = a[0], c = a[1];
  // The letter picks a block of numbers: "D7" is 7, "DB" is 11, "I5" is 21, "L2" is 102. "DJ" and
  // "WE" fall outside the blocks and have numbers of their own. Report, OrhmetDriver and the rows
  // of CodeText rely on these numbers, so they must change together.
  if (k == 'D' && c >= '0' && c <= '9') return c - '0';
  if (k == 'D' && c >= 'A' && c <= 'F') return 10 + c - 'A';
  if (k == 'I' && c >= '0' && c <= '9') return 16 + c - '0';
  if (k == 'L' && c >= '1' && c <= '3') return 100 + c - '0';
  if (a == "DJ") return 201;
  if (a == "WE") return 202;
  return -1;
}

std::string CodeText(int code) {
  struct Row {
    int code;
    const char* text;
  };
  static const Row kRows[] = {
      {2, "Złe dane lub rozkaz"},
      {3, "Serwis dopuszczony"},
      {4, "Daję dane"},
      {5, "Błąd ustawienia daty"},
      {6, "Wymagany serwis"},
      {7, "Zablokowany mechanizm drukarki"},
      {8, "Tylko odczyt"},
      {9, "Błąd daty drukarki"},
      {10, "Nie wykonany raport dobowy"},
      {11, "Przepełnienie transakcji"},
      {12, "Błąd zapisu"},
      {13, "Brak miejsca na nowe stawki"},
      {14, "Nie rozpoczęta transakcja"},
      {15, "Przepełniony paragon"},
      {16, "Drukarka w trybie tylko odczyt"},
      {17, "Instrukcja OK!"},
      {18, "Zły kod rozkazu"},
      {19, "Niezainicjowana drukarka"},
      {20, "Drukarka w trybie serwisu"},
      {21, "Nie ustawiony NIP lub numer unikatowy"},
      {22, "Instrukcja dozwolona tylko w trybie serwisu"},
      {23, "Instrukcja dozwolona tylko w trybie serwisu"},
      {101, "Daj nazwę"},
      {102, "Towar został dodany"},
      {103, "Lista bliska przepełnienia"},
      {201, "Daj nazwę"},
      {202, "Wez linię"},
      {300, "Przeterminowanie"},
      {301, "Przerwa w drukowaniu"},
      {10000, "Za duża kwota"},
  };
  for (const Row& r : kRows)
    if (r.code == code) return Utf8ToCodePage(r.text);
  return Utf8ToCodePage("Inny błąd");
}

std::string Amount(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%9.2f", value);
  return text;
}

std::string Quantity(double value) {
  char text[32];
  // Four decimals are printed first, so there is a point to stop the removal of zeros: 100 is
  // "100.0000", then "100." and "100", not "1". 1234.5678 just fills nine places, while 12345.6789
  // needs ten and gives an empty text.
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string q = text;
  q.erase(q.find_last_not_of('0') + 1);
  if (!q.empty() && q.back() == '.') q.pop_back();
  // A longer text would lose its leading digits in the nine places, and
  // the printer would sell another quantity.
  if (q.size() > 9) return {};
  return std::string(9 - q.size(), ' ') + q;
}

std::string ItemRecord(const std::string& name, char letter, double quantity, double price) {
  if (quantity >= kItemLimit || price >= kItemLimit) return {};
  const std::string q = Quantity(quantity);
  if (q.empty()) return {};
  return Fixed(name.c_str(), 18) + letter + Amount(price) + q + "000";
}

}  // namespace orhmet

int OrhmetDriver(int operation, ...) {
  va_list args;
  va_start(args, operation);
  int rc = 0;
  // The cases leave their code in `rc` and go on to va_end and Report at the end; a return from
  // inside a case would skip both.
  switch (operation & 0xFFF) {
    case 1: {
      if (OpenCom(va_arg(args, int), 1, 7, 0, 3, 0, nullptr) != 0) {
        rc = kNoPort;
        break;
      }
      // The greeting's answer is not asked for: a silent printer fails the
      // commands that follow it.
      ClearComBuffer();
      if (Send("XX")) Answer();
      break;
    }
    case 2: CloseCom(); break;
    case 3: {
      int* outs[5];
      for (int*& out : outs) out = va_arg(args, int*);
      rc = Clock(outs);
      break;
    }
    case 4:
      rc = Command("P1");
      // The print command may be answered by I1 or by D1, and in both cases a further answer is
      // awaited for the printout. AwaitPrintout has no time limit of its own: it ends with an
      // answer or a key.
      if (rc == kInstructionOk || rc == 1) rc = AwaitPrintout();
      break;
    case 5: {
      std::string record;
      for (int i = 0; i < 3; ++i) record += Fixed(va_arg(args, const char*), 18);
      rc = CommandWithRecord("P5", record);
      break;
    }
    case 6: {
      const char* name = va_arg(args, const char*);
      const char letter = static_cast<char>(va_arg(args, int));
      const double quantity = va_arg(args, double);
      const double price = va_arg(args, double);
      const std::string record = orhmet::ItemRecord(name ? name : "", letter, quantity, price);
      rc = record.empty() ? kTooLarge : CommandWithRecord("P2", record);
      break;
    }
    case 7:
      rc = Command("L4");
      if (rc == kInstructionOk) rc = Answer();
      break;
    case 8: {
      rc = Command("PA");
      if (rc != kInstructionOk) break;
      rc = Answer();
      // Code 1 is followed by a further transfer of 10 characters. `rc` then keeps 1, which Report
      // turns into success.
      if (rc == 1) {
        std::string total;
        rc = Receive(10, &total) ? 1 : kTimeOut;
      }
      break;
    }
    case 9: {
      const char kind = static_cast<char>(va_arg(args, int));
      const double paid = va_arg(args, double);
      const double change = va_arg(args, double);
      rc = Command("P3");
      if (rc != kInstructionOk) break;
      // The kind and the two amounts make one record. AwaitPrintout follows instead of a single
      // Answer, so a printout that takes longer than 2 s is not taken for a failure.
      rc = Send(std::string(1, kind) + orhmet::Amount(paid) + orhmet::Amount(change)) ? AwaitPrintout() : kTimeOut;
      break;
    }
    case 10: {
      const char sign = static_cast<char>(va_arg(args, int));
      const double amount = va_arg(args, double);
      if (amount >= kCashLimit) {
        rc = kTooLarge;
        break;
      }
      rc = Command("D1");
      if (rc != kInstructionOk) break;
      rc = Send(std::string(1, sign) + orhmet::Amount(amount)) ? AwaitPrintout() : kTimeOut;
      break;
    }
    case 11: {
      // Both arguments are fetched in statements of their own, because C++ does not fix the order
      // in which operands are evaluated; with va_arg inside the expression below, terminal and
      // cashier could change places.
      const char* terminal = va_arg(args, const char*);
      const char* cashier = va_arg(args, const char*);
      rc = CommandWithRecord("I1", Fixed(terminal, 2) + Fixed(cashier, 2) + "T");
      break;
    }
    case 12: rc = CommandWithRecord("K1", Fixed(va_arg(args, const char*), 2)); break;
    case 13: rc = CommandWithRecord("K4", std::string(1, static_cast<char>(va_arg(args, int)))); break;
    default: break;
  }
  va_end(args);
  return Report(rc);
}
