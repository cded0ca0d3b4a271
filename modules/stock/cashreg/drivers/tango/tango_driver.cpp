// The TANGO, BRAVO and NOVITUS driver (see tango_driver.h).
#include "modules/stock/cashreg/drivers/tango/tango_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/io/serial.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace tango {
namespace {

enum : unsigned {
  kMsgNoLink = 41,    // "Brak komunikacji z kasą lub operacja nielegalna !"
  kMsgBadLine = 51,   // "Błędna transmisja do kasy fiskalnej !"
  kMsgSilent = 52,    // "Kasa fiskalna nie odpowiada."
  kMsgNotDigit = 53,  // "Kod zawiera znak różny od cyfry - %s"
};
constexpr unsigned kLogRegisterError = 140;
// The report look-up's line has a code of its own: under the operation's
// code it would be counted as a repeat of the operation's line, not written.
constexpr unsigned kLogReportLookUp = 38;
constexpr int kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kTab = 0x09, kNak = 0x15,
              kAt = '@';
constexpr std::size_t kRequest = 45, kItem = 84, kRecord = 99, kErrorFrame = 47;
constexpr int kField = 18, kWakeUps = 8, kAttempts = 3, kTabs = 6;
// A register that is there answers the handshake's ENQ at once: each ENQ is
// given a second, so that a silent register is told in about 12 s, as the
// other families tell theirs, not after half a minute.
constexpr double kWakeUpReplySeconds = 1;

// The variants: their settings family of VAT letters.
struct Variant {
  int type;
  int family;
};
const Variant kVariants[] = {{10, kFamilyTango}, {15, kFamilyTango}, {17, kFamilyNovitus}};
int FamilyOf(int type) {
  for (const Variant& v : kVariants)
    if (v.type == type) return v.family;
  return kFamilyTango;
}

std::FILE* g_report = nullptr;  // tango.plu while a report is open
bool g_fetching = false;         // an error fetch is under way

std::string RightAligned(const std::string& text, std::size_t width) {
  const std::string cut = text.substr(0, width);
  return std::string(width - cut.size(), ' ') + cut;
}

std::string Framed(std::string body) {
  std::string frame(1, static_cast<char>(kStx));
  frame += body;
  frame.push_back(static_cast<char>(kEtx));
  return frame + Check(frame, frame.size() - 1);
}

bool VerifyCheck(const std::string& frame) {
  return frame.size() >= 6 && frame.compare(frame.size() - 4, 4, Check(frame, frame.size() - 5)) == 0;
}

int Silence(int last) {
  Alarm(MSGID(last == kNak ? kMsgBadLine : kMsgSilent));
  return -1;
}

// A byte missing: Esc is the user's, anything else the register's silence.
int Missing(int last) {
  if (ComWaitEndedByEsc()) {
    ErrLogMessage(kLogText, kLogRegisterError, "USER_ABORT");
    return -1;
  }
  return Silence(last);
}

int FetchError();

// The handshake before every exchange; a register that does not answer it
// is told (Esc while waiting is the user's own and only logged).
int WakeUp() {
  if (RegisterWakeUp(kWakeUps, kWakeUpReplySeconds) == 0) return 0;
  return Missing(0);
}

// One exchange: the byte (or, when 0, the frame) sent, then the byte
// expected, or (expect 0) a frame of `length` bytes into `in`.  0 done, 4
// the register sent EOT, -1.
int Exchange(int sendByte, const std::string& frame, int expect, std::size_t length, std::string* in) {
  int last = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int tabs = kTabs;
    if ((sendByte ? SendRegisterByte(sendByte) : SendRegisterFrame(frame)) != 0) {
      Alarm(MSGID(kMsgNoLink));
      return -1;
    }
    for (bool again = false; !again;) {
      int b = 0;
      if (ReceiveRegisterByte(&b) != 0) return Missing(last);
      last = b;
      if (b == kTab && tabs > 0) {
        --tabs;  // the register asks for time
        continue;
      }
      if (b == kNak) break;
      if (b == kAt && !g_fetching) {
        FetchError();
        return -1;
      }
      if (expect && b == expect) return 0;
      if (b == kEot) {
        if (sendByte != kEot) SendRegisterByte(kEot);
        return 4;
      }
      if (expect) {
        again = true;
        continue;
      }
      std::string received(1, static_cast<char>(b));
      received.resize(length);
      if (ReceiveRegisterBytes(reinterpret_cast<unsigned char*>(received.data()) + 1, static_cast<int>(length) - 1) != 0)
        return Missing(last);
      if (VerifyCheck(received)) {
        *in = received;
        return 0;
      }
      // A bad check: the frame asked for again within the attempt.
      if (SendRegisterByte(kNak) != 0) {
        Alarm(MSGID(kMsgNoLink));
        return -1;
      }
    }
  }
  return Silence(last);
}

int Expect(int sendByte, int expect) { return Exchange(sendByte, std::string(), expect, 0, nullptr); }
int Request(const std::string& frame) { return Exchange(0, frame, kAck, 0, nullptr); }

// The register's error announced with '@': fetched and logged (shown).
int FetchError() {
  g_fetching = true;
  std::string frame;
  int number = -1;
  if (Expect(kEot, kEnq) == 0 && Exchange(kAck, std::string(), 0, kErrorFrame, &frame) == 0) {
    number = frame[1] == 'E' ? HexByte(frame.c_str() + 4) : -1;
    if (Expect(kAck, kEot) == 0)
      ErrLogMessage(kLogError | kLogFormat, kLogRegisterError, " %02Xh(%d)", number & 0xFF, number);
    else
      number = -1;
  }
  g_fetching = false;
  return number;
}

// The opening of every read: the request taken, then ENQ after EOT.
int OpenRead(const std::string& request) {
  if (WakeUp() != 0) return -1;
  if (Request(request) != 0) return -1;
  return Expect(kEot, kEnq) == 0 ? 0 : -1;
}

double Digits(const std::string& text, std::size_t at, std::size_t n, double scale) {
  return static_cast<double>(c4atol(text.c_str() + at, static_cast<int>(n))) * scale;
}

}  // namespace

std::string Check(const std::string& frame, std::size_t etx) {
  unsigned x = 0;
  for (std::size_t i = 1; i <= etx && i < frame.size(); ++i)
    x ^= static_cast<unsigned>(static_cast<unsigned char>(frame[i])) << ((i - 1) % 9);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", x & 0xFFFF);
  return digits;
}

std::string RequestFrame(char object, char mode, const std::string& code) {
  const std::string field = RightAligned(code, kField);
  return Framed(std::string("S") + object + mode + field + field);
}

char VatLetter(int type, int kind) {
  const int family = FamilyOf(type);
  return RegisterVatCharacter(family, kind, CashRegisterParams.symbols[family][kSymbolExempt]);
}

int VatKind(int type, char letter) { return RegisterVatKind(FamilyOf(type), letter); }

std::string ItemFrame(int type, int group, const std::string& plu, const char* name, int nameLen, double price,
                      int vat, char mode) {
  const CashRegisterParamsRecord& p = CashRegisterParams;
  std::string shown(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, kField)) : 0);
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown = RegisterNameTo852(shown);
  shown.resize(kField, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%010ld", static_cast<long>(ROUND(price * 100, 0)));
  std::string body = std::string("DI") + mode + RightAligned(plu, kField) + shown + number;
  body += VatLetter(type, vat);
  body += static_cast<char>('0' + std::clamp<int>(p.quantityDecimals, 0, 9));
  for (char flag : {p.openPrice, p.programmedPrice, p.repeatedSale, 'N', p.singleSale}) body += flag == 'T' ? '1' : '0';
  std::snprintf(number, sizeof number, "%02d", group % 100);
  body += std::string(number) + "00" + std::string(kField, ' ');
  return Framed(body);
}

int HexByte(const char* text) {
  int n = 0;
  for (int i = 0; i < 2; ++i) {
    const char c = text[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return -1;
    n = n * 16 + d;
  }
  return n;
}

bool PluNumber(const char* code, int codeLen, long recno, std::string* plu) {
  if (CashRegisterParams.goodsNumberAsRegister != 'T') {
    char number[16];
    std::snprintf(number, sizeof number, "%05ld", recno);
    *plu = number;
    return true;
  }
  std::string text = RegisterText(code, codeLen);
  if (EnvCurrent()->stockCashOption == 'T' && static_cast<int>(text.size()) > kField) {
    Alarm(PrintfQStr("Za duża liczba znaków w kodzie dla danej kasy - %s"_cp, text.c_str()));
    return false;
  }
  text = RegisterText(text.c_str(), std::min<int>(static_cast<int>(text.size()), kField));
  for (char c : text)
    if (c != ' ' && (c < '0' || c > '9')) {
      Alarm(PrintfQStr(MSGID(kMsgNotDigit), text.c_str()));
      return false;
    }
  *plu = text;
  return true;
}

int SendItem(int type, int group, const std::string& plu, const char* name, int nameLen, double price, int vat,
             char mode) {
  const std::string request = RequestFrame('I', '1', plu);
  const std::string item = ItemFrame(type, group, plu, name, nameLen, price, vat, mode);
  if (WakeUp() != 0) return -1;
  const int rc = Request(request) == 0 && Request(item) == 0 ? 0 : -1;
  SendRegisterByte(kEot);
  int ignored = 0;
  ReceiveRegisterByte(&ignored);
  return rc;
}

int ReadReport(char mode) {
  CloseReport();
  g_report = std::fopen(RegisterDataFile("tango.plu").c_str(), "w+");
  if (!g_report) return -1;
  std::fputs("Raport sprzedazy PLU\n", g_report);
  if (OpenRead(RequestFrame('U', mode, "")) != 0) return -1;
  ShowTransferMessage("Początek odczytu raportu !"_cp);
  for (;;) {
    std::string record;
    const int rc = Exchange(kAck, std::string(), 0, kRecord, &record);
    if (rc == 4) {
      ShowTransferMessage("Koniec odczytu raportu !");
      ShowTransferMessage("Analiza raportu !");
      std::fflush(g_report);
      return 0;
    }
    if (rc != 0) return -1;
    const std::string plu = record.substr(3, kField), value = record.substr(39, 20), quantity = record.substr(59, 20);
    std::fprintf(g_report, "%s\t%s\t%s\n", plu.c_str(), quantity.c_str(), value.c_str());
    ShowReportLine(plu.c_str(), kField, " ", 1, Digits(quantity, 0, 20, 0.001), Digits(value, 0, 20, 0.01));
  }
}

int ReadItemSales(const std::string& plu, double* quantity, double* value, char mode) {
  *quantity = 0;
  *value = 0;
  if (g_report) {
    std::string key = plu.substr(std::min(plu.find_first_not_of('0'), plu.size()));
    key.resize(kField, ' ');
    std::string line;
    const int found = FindRegisterReportLine(g_report, key, kField, ' ', &line);
    if (found < 0) return -1;
    if (found > 0) {
      ErrLogMessage(kLogFormat, kLogReportLookUp, "Kod(%.*s)", kField, key.c_str());
      if (line.size() >= 59) {
        *quantity = Digits(line, 19, 20, 0.001);
        *value = Digits(line, 40, 20, 0.01);
      }
    }
    return 0;
  }
  if (OpenRead(RequestFrame('U', mode, plu)) != 0) return -1;
  std::string record;
  const int rc = Exchange(kAck, std::string(), 0, kRecord, &record);
  if (rc == 4) return 0;
  if (rc != 0 || Expect(kAck, kEot) < 0) return -1;
  *quantity = Digits(record, 59, 20, 0.001);
  *value = Digits(record, 39, 20, 0.01);
  return 0;
}

void CloseReport() {
  if (g_report) std::fclose(g_report);
  g_report = nullptr;
}

int ReadPriceList(int type, std::FILE* file) {
  if (OpenRead(RequestFrame('I', '0', "")) != 0) return -1;
  for (;;) {
    std::string item;
    const int rc = Exchange(kAck, std::string(), 0, kItem, &item);
    if (rc == 4) return 0;
    if (rc != 0) return -1;
    const std::string plu = item.substr(4, kField), name = RegisterNameFrom852(item.substr(22, kField));
    const double price = Digits(item, 40, 10, 0.01);
    std::fprintf(file, "%.18s\t%.18s\t%d\t%f\t%.2s\n", plu.c_str(), name.c_str(), VatKind(type, item[50]), price,
                 item.c_str() + 57);
    ShowSentGoodsLine(plu.c_str(), kField, name.c_str(), kField, price, 12, 2);
  }
}

}  // namespace tango
