// The ADAX-3100 and TOTAL TAX driver (see adax_driver.h).
#include "modules/stock/cashreg/drivers/adax/adax_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/io/serial.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace adax {
namespace {

enum : unsigned {
  kMsgNoLink = 41,   // "Brak komunikacji z kasą lub operacja nielegalna !"
  kMsgPressKey = 49, // "Wciśnij klawisz KOD lub CZAS na kasie i powtórz transmisję !"
};
constexpr char kStart = 0x03, kEnd = 0x04;
constexpr int kRoom = 66, kCode = 13, kIdle = 16, kIdleLimit = 5, kReadyRun = 3;
constexpr double kFrameSeconds = 20;
// The status tests of a register frame.
enum : int { kAlarmFlag = 1, kStatusDigit = 2, kProgramming = 0x10 };

// HostFrame advances this before use, so the first frame after a reset carries 0x21.
unsigned char g_hostSequence = 0x20;
unsigned char g_registerSequence = 0;  // 0: no frame seen since the reset
std::string g_frame;                    // the register's last frame
std::FILE* g_report = nullptr;          // adax.plu while a report is open

void Reset() {
  g_hostSequence = 0x20;
  g_registerSequence = 0;
}

// Sequence characters run from 0x20 to 0x2F and wrap; 0 never comes out, which keeps it free as
// the mark for no frame seen.
unsigned char Next(unsigned char c) { return c >= 0x2F ? 0x20 : static_cast<unsigned char>(c + 1); }

// Sending and report lookup must share this fill, or ReadItemSales would build a key unlike the
// code field that was sent.
char Fill() { return CashRegisterParams.kept103 ? CashRegisterParams.kept103 : ' '; }

// Right-aligns at most 13 characters: "5901" with '0' gives "0000000005901".
std::string CodeField(const char* code, int codeLen, char fill) {
  std::string text = RegisterText(code, std::min(codeLen, kCode));
  return std::string(kCode - text.size(), fill) + text;
}

int Failure() {
  Alarm(MSGID(kMsgNoLink));
  return -1;
}

// The register's next frame into g_frame: 0, or -1 (nothing within 20 s,
// Esc, too long, or a sequence character out of turn, told).
int ReceiveFrame() {
  if (g_registerSequence == 0) ShowTransferMessage("Oczekiwanie na połączenie !"_cp);
  g_frame.clear();
  const int rc = ReceiveRegisterRun(kRoom, [](int byte) {
    // Bytes before the start mark are dropped, so listening may begin in the middle of a frame.
    if (g_frame.empty() && byte != kStart) return 0;
    g_frame.push_back(static_cast<char>(byte));
    if (byte == kEnd) return 1;
    return g_frame.size() >= kRoom ? -1 : 0;
  }, kFrameSeconds);
  if (rc != 0 || g_frame.size() < 4) return -1;
  const unsigned char sequence = static_cast<unsigned char>(g_frame[2]);
  // The first frame after a reset sets the count; each later one must carry its successor, so a
  // lost or repeated frame is noticed.
  if (g_registerSequence == 0) {
    g_registerSequence = sequence;
    return 0;
  }
  g_registerSequence = Next(g_registerSequence);
  if (sequence != g_registerSequence) {
    Alarm("Błąd ramki !"_cp);
    return -1;
  }
  return 0;
}

int CheckStatus(int flags) {
  const std::size_t n = g_frame.size();
  // The check characters stand just before the end mark: in a 16-byte frame, bytes 0 to 12 are
  // summed and compared with bytes 13 and 14. This test runs whatever the flags.
  if (n < 6 || g_frame.compare(n - 3, 2, Check(g_frame.substr(0, n - 3))) != 0) {
    Alarm("Błąd sumy kontrolnej !"_cp);
    return -1;
  }
  if ((flags & kAlarmFlag) && n > 6 && g_frame[6] == 'A') {
    Alarm("Ustawiona flaga ALARM w kasie !");
    return -1;
  }
  if ((flags & kStatusDigit) && n > 7) {
    const char* text = nullptr;
    switch (g_frame[7]) {
      case '1': text = "Zły status kasy !"_cp; break;
      case '2': text = "Nie można wysłać raportu !"_cp; break;
      case '3': text = "Nie można odebrać raportu !"_cp; break;
      case '4': text = "Błąd programowania PLU !"_cp; break;
      case '9': text = "Nierozpoznana komenda !"; break;
      default: break;
    }
    if (text) {
      Alarm(text);
      return -1;
    }
  }
  if ((flags & kProgramming) && (n <= 3 || g_frame[3] != 'P')) {
    Alarm("Błąd ustawienia kasy - P !"_cp);
    return -1;
  }
  return 0;
}

// The register's frame taken and tested, then the host's answer sent.
int Exchange(const std::string& text, int flags) {
  // A frame that fails gets no answer. After a success g_frame still holds what came before the
  // answer, so the register's reaction to a command shows only in the next exchange.
  if (ReceiveFrame() != 0 || CheckStatus(flags) != 0) return -1;
  const std::string frame = HostFrame(text);
  return SendRegisterBytes(reinterpret_cast<const unsigned char*>(frame.data()), static_cast<int>(frame.size()));
}

int Poll() { return Exchange("", 0); }

bool Idle() { return g_frame.size() == kIdle && g_frame.compare(8, 2, ".L") == 0; }

int WaitReady() {
  for (int run = 0; run < kReadyRun;) {
    if (Exchange("", 0) != 0) return -1;
    // Any other frame restarts the count, so the three idle frames must be consecutive.
    run = Idle() ? run + 1 : 0;
  }
  return 0;
}

// A record of the report: 0 read, 1 the end, -1 (also after more than
// five idle frames in a row).
int ReadReportRecord(std::string* code, std::string* quantity, std::string* value) {
  code->assign(kCode, ' ');
  quantity->assign(10, ' ');
  value->assign(10, ' ');
  for (int idle = 0;;) {
    if (Exchange("", kAlarmFlag) != 0) return -1;
    // Length alone marks an idle frame here, unlike in Idle(). A record spans two longer frames:
    // X30 brings code and quantity, X31 brings the value and completes it.
    if (g_frame.size() == kIdle) {
      if (++idle > kIdleLimit) return -1;
      continue;
    }
    idle = 0;
    if (g_frame.size() >= 45 && g_frame.compare(18, 3, "X30") == 0) {
      *code = g_frame.substr(21, kCode);
      *quantity = g_frame.substr(35, 10);
    } else if (g_frame.size() >= 45 && g_frame.compare(18, 3, "X31") == 0) {
      *value = g_frame.substr(35, 10);
      return 0;
    } else if (g_frame.size() >= 20 && g_frame.compare(18, 2, "XF") == 0) {
      return 1;
    }
  }
}

int ReadReportItems() {
  if (Exchange("*X8", kAlarmFlag) != 0) return Failure();
  for (;;) {
    std::string code, quantity, value;
    const int rc = ReadReportRecord(&code, &quantity, &value);
    if (rc < 0) return Failure();
    if (rc > 0) return 0;
    // ReadItemSales relies on these columns: code at 0, quantity at 14, value at 25, 35 characters
    // in all. Quantity is in thousandths and value in hundredths, so a quantity of 1500 means 1.5.
    std::fprintf(g_report, "%s\t%s\t%s\n", code.c_str(), quantity.c_str(), value.c_str());
    ShowReportLine(code.c_str(), kCode, " ", 1, static_cast<double>(c4atol(quantity.c_str(), 10)) * 0.001,
                   static_cast<double>(c4atol(value.c_str(), 10)) * 0.01);
  }
}

int ReportFailure() {
  // Without a frame seen there is no exchange to wind up; otherwise these answers are attempted,
  // and their outcome does not change the -1.
  if (g_registerSequence != 0 && Exchange("*U", 0) == 0) Exchange("", 0);
  return Failure();
}

}  // namespace

std::string Check(const std::string& bytes) {
  int sum = 0;
  // Bytes count as signed. An empty first frame sums 0x03 + 0x26 + 0x21 = 74, giving 74 / 64 = 1
  // and 74 % 64 = 10, hence the characters 0x21 and 0x2A.
  for (char c : bytes) sum += static_cast<signed char>(c);
  const int r = sum % 4096;
  return std::string{static_cast<char>(r / 64 + 0x20), static_cast<char>(r % 64 + 0x20)};
}

std::string HostFrame(const std::string& text) {
  // Each call uses up a sequence character, so build a frame only to send it. The length counts
  // the whole frame: the text plus six bytes.
  g_hostSequence = Next(g_hostSequence);
  const std::size_t n = text.size() + 6;
  std::string frame = std::string(1, kStart) + static_cast<char>(n + 0x20) + static_cast<char>(g_hostSequence) + text;
  return frame + Check(frame) + kEnd;
}

std::string NameOut(const std::string& name) {
  static const char* const kCapitals = "ĄĘĆŃÓŚŻŁŹ"_cp;
  static const unsigned char kBytes[] = {0x6E, 0x72, 0x6F, 0x75, 0x76, 0x79, 0x7D, 0x73, 0x7D};
  std::string out = name;
  for (char& c : out) {
    // Capitals come first because the substituted bytes lie in the lower-case range and would be
    // changed by a later conversion.
    c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
    // The two tables pair by position. The test for zero matters: strchr would find the terminator
    // and index past kBytes.
    if (const char* at = c ? std::strchr(kCapitals, c) : nullptr) c = static_cast<char>(kBytes[at - kCapitals]);
  }
  return out;
}

int OpenPort(int port) {
  Reset();
  return OpenCom(port, 0, 7, 0, 3, 0, nullptr);
}

int OpenProgramming() {
  Reset();
  // The empty exchange takes the register's first frame, fixing its sequence before the command
  // goes out.
  if (Poll() != 0) return Failure();
  return Exchange("*SZZl11Q", kAlarmFlag) == 0 ? 0 : -1;
}

int CloseProgramming() {
  if (g_registerSequence == 0) return 0;
  // Clearing the mark makes the next frame's sequence accepted as it comes, while the host's own
  // count runs on.
  g_registerSequence = 0;
  for (const char* text : {"", "", "*SK", "*SZi", ""})
    if (Exchange(text, kAlarmFlag) != 0) return -1;
  return 0;
}

int SendItem(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             bool repeat, bool remove) {
  if (repeat && (CloseProgramming() != 0 || OpenProgramming() != 0)) return -1;
  if (CheckCodeLength(kCode, code, codeLen) != 0) return -1;
  // Zero padding lets a short code pass the digit test even when the field sent is padded with
  // another fill.
  const std::string digits = CodeField(code, codeLen, '0');
  if (CheckCodeDigits(digits.c_str(), kCode) != 0 || CheckDepartmentNumber(group, code, codeLen) != 0) return -1;
  char number[16];
  // The price goes in hundredths, right-aligned in ten characters: 12.5 becomes 1250 after six
  // blanks.
  std::snprintf(number, sizeof number, "%10ld", static_cast<long>(ROUND(price * 100, 0)));
  std::string shown(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, 18)) : 0);
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown = NameOut(shown);
  shown.resize(18, ' ');
  // The department is an offset from '@': group 5 gives 'E', and a removal sends plain '@'.
  const char department = static_cast<char>(remove ? '@' : '@' + std::clamp(group, 0, 63));
  const char letter =
      RegisterVatCharacter(kFamilyAdax, vat, CashRegisterParams.symbols[kFamilyAdax][kSymbolExempt]);
  const int flags = kAlarmFlag | kStatusDigit | kProgramming;
  if (Exchange("*WH0" + CodeField(code, codeLen, Fill()) + number + "0000", flags) != 0) return -1;
  if (Exchange("*WH1" + shown + department + letter, flags) != 0) return -1;
  // This last empty exchange is what tests the register's status after the second half of the
  // item.
  return Exchange("", flags);
}

int ReadReport() {
  CloseReport();
  // Opened for reading too, because ReadItemSales later searches through the same handle; it stays
  // open until CloseReport.
  g_report = std::fopen(RegisterDataFile("adax.plu").c_str(), "w+");
  if (!g_report) return -1;
  std::fputs("Raport plu ADAX FASY\n", g_report);
  if (Poll() != 0) return ReportFailure();
  if (g_frame.size() <= 3 || g_frame[3] != 'B') {
    Alarm(MSGID(kMsgPressKey));
    return -1;
  }
  ShowTransferMessage("Początek odczytu raportu !"_cp);
  if (Exchange("*LI", kAlarmFlag) != 0 || Exchange("*P", kAlarmFlag) != 0 || WaitReady() != 0 ||
      ReadReportItems() != 0) {
    std::fflush(g_report);
    return ReportFailure();
  }
  // The records are already written, so a failure while winding up does not fail the report.
  if (Exchange("*U", 0) == 0 && Exchange("*SZZi", 0) == 0) Exchange("", 0);
  ShowTransferMessage("Koniec odczytu raportu !");
  ShowTransferMessage("Analiza raportu !");
  // Buffered writes must be flushed before the same stream is read.
  std::fflush(g_report);
  return 0;
}

int ReadItemSales(const char* code, int codeLen, double* quantity, double* value) {
  *quantity = 0;
  *value = 0;
  if (CheckCodeLength(kCode, code, codeLen) != 0) return -1;
  const char fill = Fill();
  const std::string key = CodeField(code, codeLen, fill);
  std::string line;
  const int found = FindRegisterReportLine(g_report, key, kCode, fill, &line);
  if (found < 0) return -1;
  // A code missing from the report is not an error: both results stay 0 and the call succeeds.
  if (found > 0 && line.size() >= 35) {
    *quantity = static_cast<double>(c4atol(line.c_str() + 14, 10)) * 0.001;
    *value = static_cast<double>(c4atol(line.c_str() + 25, 10)) * 0.01;
  }
  return 0;
}

void CloseReport() {
  if (g_report) std::fclose(g_report);
  g_report = nullptr;
}

int CheckItem(int group, const char* code, int codeLen) {
  // Every check runs even after one has failed, and nothing is sent to the register.
  int rc = CheckDepartmentNumber(group, code, codeLen);
  if (CheckCodeLength(kCode, code, codeLen) != 0) rc = -1;
  if (CheckCodeFirstDigit(code, codeLen) != 0) rc = -1;
  return rc;
}

}  // namespace adax
