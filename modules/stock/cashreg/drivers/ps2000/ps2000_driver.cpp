// The BMC PS2000 driver (see ps2000_driver.h).
#include "modules/stock/cashreg/drivers/ps2000/ps2000_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/io/serial.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace ps2000 {
namespace {

// Exchanges XOR-checked frames with the register, with Reply sorting every answer into a plain
// byte, silence or an announced error. An item goes out in two steps, a request frame and then its
// data frame, while zeroing needs the request alone. ReadReport turns the line round and stores
// the received records in g_report, which stays open so that ReadItemSales can search it until
// CloseReport. ReadReport therefore has to run before ReadItemSales.
enum : unsigned { kMsgNoLink = 41 };  // "Brak komunikacji z kasą lub operacja nielegalna !"
constexpr int kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kDle = 0x10, kNak = 0x15;
constexpr int kAttempts = 7, kWakeUps = 8, kCode = 13, kRecord = 38, kErrorFrame = 17;
// A report the register stops sending in its middle is given up after
// this many rounds of seven tries, and a failing ACK after this many sends.
constexpr int kReportRounds = 3, kAckSends = 7;

std::FILE* g_report = nullptr;  // ps2000.plu while a report is open

// Any setting other than 13 means codes of at most four characters.
int Limit() { return CashRegisterParams.ps2000CodeLength == 13 ? 13 : 4; }

// The code (at most `limit` characters, trailing blanks cut) right-aligned
// in 13 '0'-filled bytes.
std::string CodeField(const char* code, int codeLen, int limit) {
  std::string text = RegisterText(code, std::min(codeLen, limit));
  // "57" becomes "0000000000057". The min keeps the subtraction from wrapping if the text were
  // longer than the field.
  return std::string(kCode - std::min<std::size_t>(text.size(), kCode), '0') + text.substr(0, kCode);
}

std::string Ecr() {
  char n[8];
  std::snprintf(n, sizeof n, "%2d", static_cast<int>(CashRegisterParams.ps2000EcrNumber) % 100);
  // A number below 10 comes out of "%2d" with a leading blank, so 5 is turned into "05".
  if (n[0] == ' ') n[0] = '0';
  return n;
}

// STX, the body, ETX and the XOR check after it.
std::string Framed(const std::string& body) {
  std::string frame = std::string(1, kStx) + body + static_cast<char>(kEtx);
  // The check covers the body and ETX but not STX, and it is worked out before it is appended.
  frame.push_back(static_cast<char>(
      RegisterXorCheck(reinterpret_cast<const unsigned char*>(frame.data()), 1, static_cast<int>(frame.size()) - 1)));
  return frame;
}

bool EscPressed() { return KeyPressed() && KeyPendingCode() == 27; }

// The name table (no capitals).
std::string NameOut(const std::string& name) {
  // The letters and kBytes are matched by position. The last pair shares 0xCF and 0xC7 with an
  // earlier one, so the mapping cannot be reversed without loss.
  static const char* const kLetters = "ĄąĘęĆćŃńÓóŚśŻżŁłŹź"_cp;
  static const unsigned char kBytes[] = {0xC8, 0xC0, 0xCA, 0xC2, 0xC9, 0xC1, 0xCC, 0xC4, 0xCD,
                                         0xC5, 0xCE, 0xC6, 0xCF, 0xC7, 0xCB, 0xC3, 0xCF, 0xC7};
  std::string out = name;
  for (char& c : out)
    if (const char* at = c ? std::strchr(kLetters, c) : nullptr) c = static_cast<char>(kBytes[at - kLetters]);
  return out;
}

void ErrorReport() {
  int b = 0;
  // EOT gives the line to the register, which must enquire with ENQ before its error frame is
  // invited with ACK. Any step that fails ends without a message here; Reply still returns -2 and
  // its callers show the general failure.
  if (SendRegisterByte(kEot) != 0 || ReceiveRegisterByte(&b) != 0 || b != kEnq || SendRegisterByte(kAck) != 0) return;
  unsigned char frame[kErrorFrame];
  if (ReceiveRegisterBytes(frame, kErrorFrame) != 0) return;
  // The error number is two digits at position 7. A frame not marked 'R' gives -1, which ErrorText
  // turns into its default text.
  const int number = frame[1] == 'R' ? static_cast<int>(c4atol(reinterpret_cast<const char*>(frame) + 7, 2)) : -1;
  if (SendRegisterByte(kAck) != 0 || ReceiveRegisterByte(&b) != 0 || b != kEot || SendRegisterByte(kEot) != 0) return;
  Alarm(ErrorText(number));
}

// The register's answer: 0 with the byte, -1 silence or Esc, -2 an error
// the register announced (shown; not asked again, it would only repeat
// it).  "Busy" is answered with ENQ and waited out.
int Reply(int* answer) {
  for (bool first = true;; first = false) {
    // Esc is looked at from the second round on, so the first answer is always waited for.
    if (!first && EscPressed()) return -1;
    int b = 0;
    if (ReceiveRegisterByte(&b) != 0) return -1;
    if (b != kDle) {
      *answer = b;
      return 0;
    }
    if (ReceiveRegisterByte(&b) != 0) return -1;
    // DLE and ',' mean busy, and the ENQ asks again. DLE with a byte other than ',' or '@' is
    // dropped and the next answer awaited.
    if (b == ',') {
      if (SendRegisterByte(kEnq) != 0) return -1;
    } else if (b == '@') {
      ErrorReport();
      return -2;
    }
  }
}

int Failure() {
  Alarm(MSGID(kMsgNoLink));
  return -1;
}

// EOT and its answer, which is not looked at.
void Close() {
  // Called after the work has been accepted, so neither a failed send nor silence changes the
  // result.
  SendRegisterByte(kEot);
  int ignored = 0;
  ReceiveRegisterByte(&ignored);
}

// The 13-character code, 8-character quantity and 10-character value of a
// record, each with 'F' (negative) as '-' and anything else as a blank.
std::string Signed(const unsigned char* bytes, int n) {
  std::string s(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
  // The first character is a sign place and not a digit: "F0000125" becomes "-0000125", which at
  // two decimals is -1.25.
  if (!s.empty()) s[0] = s[0] == 'F' ? '-' : ' ';
  return s;
}

void WriteReportLine(const unsigned char* record) {
  // In the record the code starts at 5, the quantity at 18 and the value at 26. In the written
  // line they start at 0, 14 and 23, the positions ReadItemSales relies on.
  const std::string code(reinterpret_cast<const char*>(record) + 5, kCode);
  const std::string quantity = Signed(record + 18, 8), value = Signed(record + 26, 10);
  std::fprintf(g_report, "%s\t%s\t%s\n", code.c_str(), quantity.c_str(), value.c_str());
  ShowReportLine(code.c_str(), kCode, " ", 1, static_cast<double>(c4atol(quantity.c_str(), 8)) * 0.01,
                 static_cast<double>(c4atol(value.c_str(), 10)) * 0.01);
}

// The records up to the register's EOT.  A register that stops answering
// in the middle is given up after three rounds of seven tries, an ACK that
// cannot be sent after seven sends, Esc at once: -1 with message 41, the
// lines written so far kept.
int ReadReportRecords() {
  // Counts rounds without a good record in succession; each record taken sets it back to 0, so a
  // long report with scattered errors is not given up.
  int rounds = 0;
  for (;;) {
    int sends = 0;
    // The ACK confirms the record just written, or asks again after a round that brought nothing.
    while (SendRegisterByte(kAck) != 0) {
      if (++sends >= kAckSends || EscPressed()) return Failure();
    }
    bool taken = false;
    for (int tries = 0; tries < kAttempts && !taken; ++tries) {
      if (EscPressed() || ComWaitEndedByEsc()) return Failure();
      unsigned char record[kRecord];
      int b = 0;
      if (ReceiveRegisterByte(&b) != 0) continue;
      // EOT in place of a record's first byte is the normal end of the report.
      if (b == kEot) return 0;
      record[0] = static_cast<unsigned char>(b);
      // A record that breaks off uses up one try, and the next try starts with a new first byte.
      if (ReceiveRegisterBytes(record + 1, kRecord - 1) != 0) continue;
      // The last of the 38 bytes is the check over bytes 1 to 36; the first byte is left out, as
      // STX is in the sent frames.
      if (RegisterXorCheck(record, 1, kRecord - 2) == record[kRecord - 1]) {
        WriteReportLine(record);
        taken = true;
        rounds = 0;
      } else if (SendRegisterByte(kNak) != 0) {
        break;  // start over with ACK
      }
    }
    if (!taken && ++rounds >= kReportRounds) {
      // Flushed so that the lines already taken are in the file before the message appears.
      std::fflush(g_report);
      return Failure();
    }
  }
}

}  // namespace

std::string RequestFrame(char command, char digit, bool report, const char* date) {
  // A null or short date is replaced by eight zeros, so the cuts below stay in range. They reverse
  // the pairs and drop the first two characters: "ABCDEFGH" goes out as "GHEFCD".
  const std::string d = date && std::strlen(date) >= 8 ? std::string(date, 8) : std::string(8, '0');
  return Framed("S00" + Ecr() + command + digit + std::string(26, '0') + (report ? '1' : '0') + d.substr(6, 2) +
                d.substr(4, 2) + d.substr(2, 2));
}

char VatLetter(int kind) { return RegisterVatCharacter(kFamilyPs2000, kind, '0'); }

// Checks the code and the department before building anything, and returns an empty text after a
// refusal, which SendItem takes as its sign to stop.
std::string DataFrame(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
                      char mode) {
  const int limit = Limit();
  if (CheckCodeLength(limit, code, codeLen) != 0) return {};
  const std::string field = CodeField(code, codeLen, limit);
  if (CheckDepartmentNumber(group, code, codeLen) != 0 || CheckCodeDigits(field.c_str(), kCode) != 0) return {};
  std::string shown(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, 12)) : 0);
  // Cut at a NUL before the blanks are added, so bytes behind the terminator are not sent.
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown = NameOut(shown);
  shown.resize(12, ' ');
  std::string pairs;
  for (char c : shown) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Each byte travels as two characters, '0' plus each half. Halves above 9 run on past '9':
    // 0xC8 becomes "<8". Twelve name bytes thus fill 24 characters.
    pairs += static_cast<char>('0' + (b >> 4));
    pairs += static_cast<char>('0' + (b & 0x0F));
  }
  char number[16];
  std::snprintf(number, sizeof number, "%02d", group % 100);
  std::string body = "D" + Ecr() + "U" + mode + field + pairs + number;
  // Rounded before the cast, since 1.15 * 100 lies just below 115 in binary; the field becomes
  // "00000115". The remainder keeps it at eight digits.
  std::snprintf(number, sizeof number, "%08ld", static_cast<long>(ROUND(price * 100, 0)) % 100000000L);
  body += std::string(number) + "000" + VatLetter(vat) + "01" + std::string(8, '0');
  return Framed(body);
}

const char* ErrorText(int number) {
  switch (number) {
    case 1: return "Mark";
    case 2: return "ID No.";
    case 3: return "ECR No.";
    case 4: return "Job No.";
    case 5: return "Type of transfer";
    case 6: return "Block length";
    case 7: return "All sorts of No. is limit over";
    case 8: return "Irregular value";
    case 9: return "File is full";
    case 10: return "Not found the PLU";
    case 11: return "Be executing Programming";
    case 12: return "Be issuing Z-report";
    case 13: return "ECR jest zajęte"_cp;
    case 14: return "Nie mogę skasować"_cp;
    case 16: return "Be issuing X-report";
    case 21: return "Slave ECR error";
    case 31: return "PRINTER is busy";
    case 32: return "PRINTER is error";
    // Also reached with the -1 that ErrorReport passes for an unexpected frame.
    default: return "Nierozpoznany błąd"_cp;
  }
}

int SendItem(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             const char* date, char mode) {
  // Built before the register is woken, so a refused code causes no traffic at all.
  const std::string data = DataFrame(group, code, codeLen, name, nameLen, price, vat, mode);
  if (data.empty()) return -1;
  const std::string request = RequestFrame('U', '1', false, date);
  if (RegisterWakeUp(kWakeUps) != 0) return Failure();
  int left = kAttempts;
  bool requested = false;  // the request was taken: the data frame is next
  while (left > 0) {
    const std::string& frame = requested ? data : request;
    int answer = 0;
    // A frame that could not be sent is treated like silence and costs one attempt.
    const int replied = SendRegisterFrame(frame) == 0 ? Reply(&answer) : -1;
    // An announced error has already been shown, and the same frame would just bring it again.
    if (replied == -2) break;
    if (replied != 0 || answer == kNak) {
      --left;
      continue;
    }
    if (answer != kAck) {
      if (!requested) break;
      requested = false;  // the register wants the request again
      continue;
    }
    if (requested) {
      Close();
      return 0;
    }
    requested = true;
    // The data frame gets its own seven attempts, however many the request used.
    left = kAttempts;
  }
  return Failure();
}

// Unlike Close, this reports a failed send or a missing answer; the answer's value is still
// ignored.
int EndTransfer() {
  if (SendRegisterByte(kEot) != 0) return -1;
  int ignored = 0;
  return ReceiveRegisterByte(&ignored);
}

int ZeroSales(const char* date, char command) {
  const std::string request = RequestFrame(command, '2', false, date);
  if (RegisterWakeUp(kWakeUps) != 0) return Failure();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int answer = 0;
    const int replied = SendRegisterFrame(request) == 0 ? Reply(&answer) : -1;
    if (replied == -2) break;
    // Silence and NAK are tried again, while any other byte than ACK ends the attempts.
    if (replied != 0 || answer == kNak) continue;
    if (answer != kAck) break;
    Close();
    return 0;
  }
  return Failure();
}

int ReadReport(const char* date) {
  // Closes a report still open from an earlier call, whose handle would otherwise be lost.
  CloseReport();
  g_report = std::fopen(RegisterDataFile("ps2000.plu").c_str(), "w+");
  if (!g_report) return -1;
  std::fputs("Raport plu PS2000\n", g_report);
  const std::string request = RequestFrame('c', '0', true, date);
  if (RegisterWakeUp(kWakeUps) != 0) return Failure();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int answer = 0;
    const int replied = SendRegisterFrame(request) == 0 ? Reply(&answer) : -1;
    if (replied == -2) break;
    if (replied != 0 || answer == kNak) continue;
    if (answer != kAck) break;
    int b = 0;
    // The EOT after the ACK turns the line round: ENQ then announces records, and any other byte
    // except EOT has the request sent again.
    if (SendRegisterByte(kEot) != 0 || ReceiveRegisterByte(&b) != 0) continue;
    // EOT at once means there is nothing to report; the file then holds its title line alone and
    // the call succeeds.
    if (b == kEot) return 0;
    if (b != kEnq) continue;
    ShowTransferMessage("Początek odczytu raportu !"_cp);
    // No new attempt once records have begun, because they are already in the file and would be
    // written twice. ReadReportRecords has told the user.
    if (ReadReportRecords() != 0) return -1;
    ShowTransferMessage("Koniec odczytu raportu !");
    ShowTransferMessage("Analiza raportu !");
    std::fflush(g_report);
    return 0;
  }
  return Failure();
}

int ReadItemSales(const char* code, int codeLen, double* quantity, double* value) {
  *quantity = 0;
  *value = 0;
  // Up to 13 characters are accepted here whatever the code length setting, matching the width of
  // the report's code column.
  if (CheckCodeLength(kCode, code, codeLen) != 0) return -1;
  const std::string key = CodeField(code, codeLen, kCode);
  std::string line;
  const int found = FindRegisterReportLine(g_report, key, kCode, ' ', &line);
  if (found < 0) return -1;
  // 33 is 13 + 1 + 8 + 1 + 10, the full line. Goods not in the report keep the zeros set above and
  // count as success.
  if (found > 0 && line.size() >= 33) {
    *quantity = static_cast<double>(c4atol(line.c_str() + 14, 8)) * 0.01;
    *value = static_cast<double>(c4atol(line.c_str() + 23, 10)) * 0.01;
  }
  return 0;
}

void CloseReport() {
  if (g_report) std::fclose(g_report);
  g_report = nullptr;
}

int CheckItem(int group, const char* code, int codeLen) {
  int rc = CheckDepartmentNumber(group, code, codeLen);
  const int limit = Limit();
  if (CheckCodeLength(limit, code, codeLen) != 0) rc = -1;
  const std::string text = RegisterText(code, std::min(codeLen, limit));
  const std::string field = CodeField(code, codeLen, limit);
  // The length before zero-filling decides whether the code is a barcode, since the filled field
  // always has 13 characters.
  const std::size_t n = std::min<std::size_t>(text.size(), kCode);
  bool digits = true;
  for (char c : field) digits = digits && c >= '0' && c <= '9';
  // These lengths are EAN-8, UPC-A and EAN-13, with 7 and 12 also covering codes that lost a
  // leading zero. The digits test keeps other characters out of the arithmetic.
  if (digits && (n == 7 || n == 8 || n == 12 || n == 13)) {
    int sum = 0;
    // Right alignment lets one set of weights serve every length. For 5901234123457 the sum is 83,
    // and 10 - 3 = 7 matches the last digit.
    for (int i = 0; i < 12; ++i) sum += (field[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    if ((10 - sum % 10) % 10 != field[12] - '0') {
      Alarm(PrintfQStr("Błąd sumy kontrolnej kodu - %s"_cp, field.c_str()));
      rc = -1;
    }
  }
  if (CheckCodeDigits(field.c_str(), kCode) != 0) rc = -1;
  return rc;
}

}  // namespace ps2000
