// The CR280 driver (see cr280_driver.h).
#include "modules/stock/cashreg/drivers/cr280/cr280_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace cr280 {
namespace {

enum : unsigned { kMsgNoLink = 41 };  // "Brak komunikacji z kasą lub operacja nielegalna !"
constexpr unsigned char kStx = 0x02, kEtx = 0x03, kEot = 0x04, kEnq = 0x05, kAck = 0x06, kDle = 0x10;
constexpr int kAttempts = 7;
constexpr int kCodeField = 13;

enum class CodeTest { kDigits, kDigitsOrBlanks, kNone };

// A name table: the Polish letters of the program's code page, then the
// bytes the register takes for them.
struct NameTable {
  unsigned char bytes[18];
};
const char* const kLetters = "ĄąĘęĆćŃńÓóŚśŻżŁłŹź"_cp;
const NameTable kTableA = {{0xA8, 0xA0, 0xAA, 0xA2, 0xA9, 0xA1, 0xAC, 0xA4, 0xAD, 0xA5, 0xAE, 0xA6, 0x9F, 0x9E, 0xAB,
                            0xA3, 0xAF, 0xA7}};
const NameTable kTableB = {{0x80, 0x90, 0x84, 0x95, 0x81, 0x92, 0x86, 0x99, 0x88, 0x9A, 0x89, 0x9B, 0x8C, 0x9F, 0x85,
                            0x98, 0x8B, 0x9E}};

// A numeric field of a record: its first byte, its width and its scale.
struct Number {
  int at, width;
  double scale;
};

struct Variant {
  int type;
  int longest;           // the code-length limit
  int copied;            // characters of the code taken
  char fill;             // of the 13-byte code field
  CodeTest test;
  int pluFrame;          // bytes
  const NameTable* names;
  const char* firstCode;
  const char* lastCode;
  int record;            // bytes of a data record, STX to the check
  int codeAt, groupAt, vatAt, priceAt, nameAt;
  Number quantity, value;
  int checkAt;
};

const Variant kVariants[] = {
    {3, 6, 6, '0', CodeTest::kDigits, 44, &kTableA, "0000000000001", "0000000999999", 58, 3, 16, 18, 22, 30,
     {42, 4, 1}, {46, 10, 0.01}, 57},
    {14, 6, 6, ' ', CodeTest::kDigitsOrBlanks, 48, &kTableA, "            1", "       999999", 59, 2, 15, 17, 21, 29,
     {41, 6, 0.01}, {47, 10, 0.01}, 58},
    {8, 13, 13, ' ', CodeTest::kNone, 44, &kTableB, "            1", "9999999999999", 59, 2, 15, 17, 21, 29,
     {41, 6, 0.0001}, {47, 10, 0.0001}, 58},
    {7, 13, 13, ' ', CodeTest::kNone, 44, &kTableB, "            1", "9999999999999", 57, 2, 15, 17, 21, 29,
     {41, 4, 1}, {45, 10, 0.01}, 56},
};

const Variant& VariantOf(int type) {
  for (const Variant& v : kVariants)
    if (v.type == type) return v;
  return kVariants[0];
}

long Digits(const unsigned char* bytes, int width) {
  long n = 0;
  for (int i = 0; i < width; ++i)
    if (bytes[i] >= '0' && bytes[i] <= '9') n = n * 10 + (bytes[i] - '0');
  return n;
}

bool Alarmed() {
  Alarm(MSGID(kMsgNoLink));
  return false;
}

// The code placed right-aligned in the 13-byte field with the variant's
// fill (at most the variant's characters of it, trailing blanks cut).
void FillCodeField(const Variant& v, const char* code, int codeLen, char field[kCodeField + 1]) {
  std::string text(code, static_cast<std::size_t>(std::min(codeLen, v.copied)));
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.size() > kCodeField) text.resize(kCodeField);
  std::memset(field, v.fill, kCodeField);
  std::memcpy(field + kCodeField - text.size(), text.data(), text.size());
  field[kCodeField] = 0;
}

// The variant's character test of a filled field (told when it fails).
bool FieldPasses(const Variant& v, const char* field) {
  if (v.test == CodeTest::kDigits) return CheckCodeDigits(field, kCodeField) == 0;
  if (v.test == CodeTest::kDigitsOrBlanks) return CheckCodeDigitsOrBlanks(field, kCodeField) == 0;
  return true;
}

// The 13-byte code field of a code, or false after a refused code (told).
bool CodeFieldOf(const Variant& v, const char* code, int codeLen, char field[kCodeField + 1]) {
  if (CheckCodeLength(v.longest, code, codeLen) != 0) return false;
  FillCodeField(v, code, codeLen, field);
  return FieldPasses(v, field);
}

std::string Framed(std::string body) {
  // The check: every byte after STX up to and including ETX.
  body.push_back(static_cast<char>(kEtx));
  std::string frame(1, static_cast<char>(kStx));
  frame += body;
  frame.push_back(static_cast<char>(
      RegisterXorCheck(reinterpret_cast<const unsigned char*>(frame.data()), 1, static_cast<int>(frame.size()) - 1)));
  return frame;
}

// The 8 bytes after STX 'S': the status digit told when it is not '0';
// the register acknowledged either way.  0 for '0', else -1.
int StatusReply() {
  unsigned char rest[8];
  if (ReceiveRegisterBytes(rest, 8) != 0) return -1;
  const char digit = static_cast<char>(rest[1]);
  if (digit != '0') {
    const char* text = digit == '1'   ? "Kasa zajęta"_cp
                       : digit == '2' ? "Nielegalna komenda"
                       : digit == '3' ? "Brak raportu Z"
                       : digit == '4' ? "Brak papieru"
                                      : "Nierozpoznany błąd"_cp;
    Alarm(text);
  }
  SendRegisterByte(kAck);
  int ignored = 0;
  ReceiveRegisterByte(&ignored);
  return digit == '0' ? 0 : -1;
}

// The answer to a PLU frame: 0 taken, 1 send again, -1 stop.
int Acknowledge() {
  int b = 0;
  if (ReceiveRegisterByte(&b) != 0) return -1;
  if (b == kEot) return 1;
  if (b == kAck) return 0;
  if (b == kStx) {
    if (ReceiveRegisterByte(&b) != 0) return -1;
    return b == 'S' ? StatusReply() : 1;
  }
  if (b == kDle) {
    if (ReceiveRegisterByte(&b) != 0 || b != ';') return -1;
    for (int i = 0; i < 15; ++i) {
      if (ReceiveRegisterByte(&b) != 0) return -1;
      if (b == kAck) return 0;
    }
    return -1;
  }
  return -1;
}

// A status frame opened by STX where a record or an ACK was awaited: its
// digit told; always a failure.
int UnexpectedStatus() {
  int b = 0;
  if (ReceiveRegisterByte(&b) == 0 && b == 'S') StatusReply();
  return -1;
}

// The opening of a register's reply to a request: ACK, then EOT sent and
// ENQ awaited.  0 on ENQ, 1 when the register answered EOT at once, -1.
int OpenReply() {
  int b = 0;
  if (ReceiveRegisterByte(&b) != 0) return -1;
  if (b == kEot) return 1;
  if (b == kStx) return UnexpectedStatus();
  if (b != kAck) return -1;
  if (SendRegisterByte(kEot) != 0 || ReceiveRegisterByte(&b) != 0) return -1;
  if (b == kStx) return UnexpectedStatus();
  return b == kEnq ? 0 : -1;
}

// The rest of a data record after STX 'p' into `record` (whole, from STX),
// and its check.  0, -2 when it did not all arrive, -1 on a bad check.
int ReadRecord(const Variant& v, unsigned char* record) {
  record[0] = kStx;
  record[1] = 'p';
  if (ReceiveRegisterBytes(record + 2, v.record - 2) != 0) return -2;
  if (RegisterXorCheck(record, 1, v.checkAt - 1) != record[v.checkAt]) {
    Alarm("Błąd sumy kontrolnej !"_cp);
    return -1;
  }
  return 0;
}

double Field(const unsigned char* record, const Number& n) { return static_cast<double>(Digits(record + n.at, n.width)) * n.scale; }

// The answer to a sales request (both outputs start at 0): 0 read, 1 ask
// again, -1.
int SalesReply(const Variant& v, double* quantity, double* value) {
  *quantity = 0;
  *value = 0;
  const int opened = OpenReply();
  if (opened != 0) return opened;
  int b = 0;
  if (SendRegisterByte(kAck) != 0 || ReceiveRegisterByte(&b) != 0 || b != kStx) return -1;
  if (ReceiveRegisterByte(&b) != 0) return -1;
  if (b == 'S') return StatusReply();
  if (b != 'p') return -1;
  unsigned char record[64];
  if (ReadRecord(v, record) != 0) return -1;
  *quantity = Field(record, v.quantity);
  *value = Field(record, v.value);
  if (SendRegisterByte(kAck) != 0 || ReceiveRegisterByte(&b) != 0 || b != kStx) return -1;
  if (ReceiveRegisterByte(&b) != 0 || b != 'S') return -1;
  return StatusReply() == 0 ? 0 : -1;
}

// The records of a price-list answer written to the file: 0 or 1 done, -1.
int ReadPriceRecords(const Variant& v, std::FILE* file) {
  const int opened = OpenReply();
  if (opened != 0) return opened;
  unsigned char record[64];
  int tries = 0;  // of the same record, whose rest did not arrive
  for (;;) {
    int b = 0;
    if (SendRegisterByte(kAck) != 0 || ReceiveRegisterByte(&b) != 0) return -1;
    if (b == kEot) return 1;
    if (b != kStx) return -1;
    if (ReceiveRegisterByte(&b) != 0) return -1;
    if (b == 'S') return StatusReply();
    if (b != 'p') return -1;
    const int rc = ReadRecord(v, record);
    if (rc == -2) {
      // The same record asked for again, a bounded number of times.
      if (++tries >= kAttempts) return -1;
      continue;
    }
    if (rc != 0) return -1;
    tries = 0;
    const std::string code(reinterpret_cast<const char*>(record + v.codeAt), kCodeField);
    const std::string name = NameIn(v.type, std::string(reinterpret_cast<const char*>(record + v.nameAt), 12));
    std::fprintf(file, "%s\t%s\t%d\t%f\t%d\n", code.c_str(), name.c_str(), VatKind(static_cast<char>(record[v.vatAt])),
                 static_cast<double>(Digits(record + v.priceAt, 8)) * 0.01, static_cast<int>(Digits(record + v.groupAt, 2)));
  }
}

}  // namespace

char VatLetter(int kind) { return RegisterVatCharacter(kFamilyCr280, kind, '0'); }

int VatKind(char letter) { return RegisterVatKind(kFamilyCr280, letter); }

std::string NameOut(int type, const std::string& name) {
  const NameTable& t = *VariantOf(type).names;
  std::string out = name;
  for (char& c : out)
    if (const char* at = std::strchr(kLetters, c); at && c) c = static_cast<char>(t.bytes[at - kLetters]);
  return out;
}

std::string NameIn(int type, const std::string& bytes) {
  const NameTable& t = *VariantOf(type).names;
  std::string out = bytes;
  for (char& c : out)
    for (int i = 0; i < 18; ++i)
      if (static_cast<unsigned char>(c) == t.bytes[i]) {
        c = kLetters[i];
        break;
      }
  return out;
}

std::string PluFrame(int type, int group, const char* code, int codeLen, const char* name, int nameLen, double price,
                     int vat, char mode) {
  const Variant& v = VariantOf(type);
  char field[kCodeField + 1];
  if (!CodeFieldOf(v, code, codeLen, field)) return {};
  if (CheckDepartmentNumber(group, code, codeLen) != 0) return {};
  std::string body;
  body += 'P';
  body += mode;
  body += field;
  char number[16];
  std::snprintf(number, sizeof number, "%02d", group % 100);
  body += number;
  body += VatLetter(vat);
  body.append(3, '\0');
  std::snprintf(number, sizeof number, "%08ld", static_cast<long>(std::llround(price * 100)) % 100000000L);
  body += number;
  std::string shown(name, static_cast<std::size_t>(std::min(nameLen, 8)));
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown = NameOut(type, shown);
  shown.resize(12, ' ');
  body += shown;
  if (v.pluFrame == 48) body.append(4, ' ');
  return Framed(body);
}

int SendItem(int type, int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             char mode) {
  const std::string frame = PluFrame(type, group, code, codeLen, name, nameLen, price, vat, mode);
  if (frame.empty()) return -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(frame) != 0) continue;
    const int answer = Acknowledge();
    if (answer == 0) return 0;
    if (answer < 0) break;
  }
  Alarmed();
  return -1;
}

int EndTransfer() { return SendRegisterByte(kEot); }

int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value) {
  const Variant& v = VariantOf(type);
  char field[kCodeField + 1];
  if (!CodeFieldOf(v, code, codeLen, field)) return -1;
  const std::string frame = Framed(std::string("p0") + field + field);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(frame) != 0) continue;
    const int answer = SalesReply(v, quantity, value);
    if (answer == 0) return 0;
    if (answer < 0) break;
  }
  Alarmed();
  return -1;
}

int ReadPriceList(int type, std::FILE* file) {
  const Variant& v = VariantOf(type);
  const std::string frame = Framed(std::string("p0") + v.firstCode + v.lastCode);
  bool sent = false;
  for (int attempt = 0; attempt < kAttempts && !sent; ++attempt) sent = SendRegisterFrame(frame) == 0;
  if (!sent || ReadPriceRecords(v, file) < 0) {
    Alarmed();
    return -1;
  }
  return 0;
}

int ZeroSales() {
  int b = 0;
  if (SendRegisterFrame(Framed("Zp")) != 0 || ReceiveRegisterByte(&b) != 0 || b != kAck) {
    Alarmed();
    return -1;
  }
  return 0;
}

int CheckItem(int type, int group, const char* code, int codeLen) {
  const Variant& v = VariantOf(type);
  int rc = CheckDepartmentNumber(group, code, codeLen);
  if (CheckCodeLength(v.longest, code, codeLen) != 0) rc = -1;
  char field[kCodeField + 1];
  FillCodeField(v, code, codeLen, field);
  if (!FieldPasses(v, field)) rc = -1;
  return rc;
}

}  // namespace cr280
