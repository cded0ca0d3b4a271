// The DSA40 and MAŁA driver (see dsa_driver.h).
#include "modules/stock/cashreg/drivers/dsa/dsa_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_params.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"

namespace dsa {
namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06;
constexpr int kAttempts = 7, kCodeField = 4, kCheckField = 5, kSalesLongest = 4;

struct Variant {
  int type;
  int longest;       // code-length limit of the PLU frame and the item check
  bool zeros;        // thirteen '0' after the VAT digit of the PLU frame
  int record;        // bytes of a record after the ACK
  int checkAt;       // its check digits
  int codeAt, codeWidth, quantityAt, quantityWidth, valueAt, valueWidth;
  int lastPlu;
};

const Variant kVariants[] = {
    {11, 4, false, 44, 41, 3, 4, 26, 6, 32, 9, 1800},
    {9, 3, true, 61, 58, 4, 3, 39, 10, 49, 9, 999},
};

const Variant& VariantOf(int type) {
  for (const Variant& v : kVariants)
    if (v.type == type) return v;
  return kVariants[0];
}

// The name table: capitals of the program's code page and their bytes.
const char* const kCapitals = "ĄĘĆŃÓŚŹŁŻ"_cp;
const unsigned char kBytes[] = {0x85, 0x8A, 0x9B, 0xA4, 0xA2, 's', 0x9F, 0x9C, 'z'};

void Busy() { Alarm("Błąd komunikacji, kasa zajęta lub w trybie PRG-X/Z !"_cp); }

// The code in a '0'-filled field of `width` (at most four characters of
// it, trailing blanks cut), checked for digits; empty when refused (told).
std::string CodeField(const char* code, int codeLen, int width) {
  std::string text = RegisterText(code, std::min(codeLen, kCodeField));
  text = std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(text.size(), width), '0') + text;
  return CheckCodeDigits(text.c_str(), width) == 0 ? text : std::string();
}

// STX, the body, the check digits, ETX.
std::string Framed(const std::string& body) {
  std::string frame = std::string(1, kStx) + body;
  return frame + CheckDigits(frame, frame.size() - 1) + kEtx;
}

// The register's record after its ACK: 0 read, 1 no ACK, -1.
int Record(const Variant& v, std::string* record) {
  int b = 0;
  if (ReceiveRegisterByte(&b) != 0) return -1;
  if (b != kAck) return 1;
  record->assign(static_cast<std::size_t>(v.record), ' ');
  if (ReceiveRegisterBytes(reinterpret_cast<unsigned char*>(record->data()), v.record) != 0) return -1;
  if (record->compare(1, 2, "Ap") != 0) return -1;
  if (record->compare(static_cast<std::size_t>(v.checkAt), 2, CheckDigits(*record, v.checkAt - 1)) != 0) {
    Alarm("Błąd sumy kontrolnej !"_cp);
    return -1;
  }
  return 0;
}

std::string Field(const std::string& record, int at, int width) {
  return record.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width));
}

}  // namespace

std::string CheckDigits(const std::string& frame, std::size_t to) {
  unsigned sum = 0;
  for (std::size_t i = 1; i <= to && i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02u", sum % 100);
  return digits;
}

char VatLetter(int type, int kind) {
  const int family = type == 9 ? kFamilyMala : kFamilyDsa;
  return RegisterVatCharacter(family, kind, CashRegisterParams.symbols[family][kSymbolExempt]);
}

int VatKind(int type, char digit) { return RegisterVatKind(type == 9 ? kFamilyMala : kFamilyDsa, digit); }

std::string NameOut(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
    if (const char* at = c ? std::strchr(kCapitals, c) : nullptr) c = static_cast<char>(kBytes[at - kCapitals]);
  }
  return out;
}

std::string NameIn(const std::string& bytes) {
  std::string out = bytes;
  for (char& c : out)
    for (std::size_t i = 0; i < sizeof kBytes; ++i)
      if (static_cast<unsigned char>(c) == kBytes[i]) {
        c = kCapitals[i];
        break;
      }
  return out;
}

std::string PluFrame(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat) {
  const Variant& v = VariantOf(type);
  if (CheckCodeLength(v.longest, code, codeLen) != 0) return {};
  const std::string field = CodeField(code, codeLen, kCodeField);
  if (field.empty()) return {};
  std::string shown(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, 10)) : 0);
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown = NameOut(shown);
  shown.resize(10, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%08ld", static_cast<long>(ROUND(price * 100, 0)) % 100000000L);
  std::string body = "PP" + field + number + shown + VatLetter(type, vat);
  if (v.zeros) body += std::string(13, '0');
  return Framed(body);
}

int SendItem(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat) {
  const std::string frame = PluFrame(type, code, codeLen, name, nameLen, price, vat);
  if (frame.empty()) return -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(frame) != 0) continue;
    int b = 0;
    if (ReceiveRegisterByte(&b) != 0) break;
    if (b == kAck) return 0;
  }
  Busy();
  return -1;
}

int EndTransfer() {
  const std::string frame = Framed("B");
  for (int attempt = 0; attempt < kAttempts; ++attempt)
    if (SendRegisterFrame(frame) == 0) return 0;
  Busy();
  return -1;
}

int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value) {
  const Variant& v = VariantOf(type);
  *quantity = 0;
  *value = 0;
  if (CheckCodeLength(kSalesLongest, code, codeLen) != 0) return -1;
  const std::string field = CodeField(code, codeLen, kCodeField);
  if (field.empty()) return -1;
  const std::string request = Framed("Ap" + field);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SendRegisterFrame(request) != 0) continue;
    std::string record;
    const int rc = Record(v, &record);
    if (rc == 0) {
      *quantity = QuickDouble(record.c_str() + v.quantityAt, v.quantityWidth);
      *value = QuickDouble(record.c_str() + v.valueAt, v.valueWidth) * 0.01;
      return 0;
    }
    if (rc < 0) break;
  }
  Busy();
  return -1;
}

int ReadPriceList(int type, std::FILE* file) {
  const Variant& v = VariantOf(type);
  for (int n = 1; n <= v.lastPlu; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%4d", n);
    const std::string request = Framed(std::string("Ap") + number);
    int rc = -1;
    std::string record;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      rc = SendRegisterFrame(request) == 0 ? Record(v, &record) : -1;
      if (rc == 0) break;
    }
    if (rc == 1) continue;  // the register refused this number: skipped
    if (rc < 0) {
      Busy();
      return -1;
    }
    const std::string name = NameIn(Field(record, 15, 10));
    if (name.find_first_not_of(' ') == std::string::npos) continue;
    const char digit = record[25];
    std::fprintf(file, "%s\t%s\t%d\t%f\t%d\n", Field(record, v.codeAt, v.codeWidth).c_str(), name.c_str(),
                 VatKind(type, digit), static_cast<double>(c4atol(record.c_str() + 7, 8)) * 0.01,
                 digit >= '0' && digit <= '9' ? digit - '0' : 0);
  }
  return 0;
}

int CheckItem(int type, const char* code, int codeLen) {
  int rc = CheckCodeLength(VariantOf(type).longest, code, codeLen);
  if (CodeField(code, codeLen, kCheckField).empty()) rc = -1;
  return rc;
}

}  // namespace dsa
