// The DSA100 and DSA4000S driver (see dsav_driver.h).
#include "modules/stock/cashreg/drivers/dsa/dsav_driver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/stock/cashreg/cashreg_layer.h"
#include "modules/stock/cashreg/drivers/dsa/dsa_driver.h"

namespace dsav {
namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06;
constexpr int kAttempts = 4, kAnswerRoom = 99, kPluAnswerRoom = 100, kBarcode = 13;
constexpr double kAnswerSeconds = 20;

struct Variant {
  int type;
  int width;                 // code digits in the frames and the code-length limit
  const char* reading;       // sales of one PLU
  const char* zeroing;
  bool barcode;              // the PLU frame's barcode field
  int lastPlu;
  int checkField;            // digits of the item check
};

const Variant kVariants[] = {
    {12, 4, "2050", "3054", false, 2730, 5},
    {13, 5, "2055", "3059", true, 13319, 6},
};

const Variant& VariantOf(int type) {
  for (const Variant& v : kVariants)
    if (v.type == type) return v;
  return kVariants[0];
}

// The register alphabet: the letters in Polish order (Q and V after them)
// and a few signs, from 0x41 on.
struct Alphabet {
  std::array<unsigned char, 256> out{}, in{};
  Alphabet() {
    for (int i = 0; i < 256; ++i) out[i] = in[i] = static_cast<unsigned char>(i);
    const std::string capitals = "AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWXYZŹŻQV"_cp, smalls = "aąbcćdeęfghijklłmnńoóprsśtuwxyzźżqv"_cp;
    const std::string order = capitals + "[\\]^_`" + smalls + "{|}~";
    // Every byte the order names is first freed of its old meaning, so
    // that the table reads back exactly what it sends.
    for (std::size_t i = 0; i < order.size(); ++i) {
      const auto from = static_cast<unsigned char>(order[i]);
      const auto to = static_cast<unsigned char>(0x41 + i);
      out[from] = to;
      in[to] = from;
    }
  }
};
const Alphabet& Letters() {
  static const Alphabet a;
  return a;
}

void Busy() { Alarm("Błąd komunikacji, kasa zajęta lub włóż kluczyk A !"_cp); }

// The code right-aligned in a '0'-filled field of `width` (at most `taken`
// characters of it), checked for digits; empty when refused (told).
std::string CodeField(const char* code, int codeLen, int taken, int width) {
  std::string text = RegisterText(code, std::min(codeLen, taken));
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  text = std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
  return CheckCodeDigits(text.c_str(), width) == 0 ? text : std::string();
}

// STX, the sequence number, 'V', the command and data, check digits, ETX.
std::string Framed(int type, const std::string& command) {
  char sequence[4];
  std::snprintf(sequence, sizeof sequence, "%02d", Sequence(type) % 100);
  std::string frame = std::string(1, kStx) + sequence + "V" + command;
  return frame + dsa::CheckDigits(frame, frame.size() - 1) + kEtx;
}

// The register's answer: 0 a frame (its check good), 1 ACK alone, -1
// nothing whole or a bad check (told), -2 longer than `room`.
int Receive(std::string* answer, std::size_t room) {
  answer->clear();
  bool ack = false;
  int result = -1;
  const int rc = ReceiveRegisterRun(static_cast<int>(room), [&](int byte) {
    if (answer->empty() && byte != kStx) {
      if (byte == kAck) ack = true;
      return 0;
    }
    answer->push_back(static_cast<char>(byte));
    if (answer->size() >= room) {
      result = -2;
      return -1;
    }
    if (byte != kEtx || answer->size() < 4) return 0;
    if (answer->compare(answer->size() - 3, 2, dsa::CheckDigits(*answer, answer->size() - 4)) != 0) {
      Alarm("Błąd sumy kontrolnej !"_cp);
      result = -3;
      return -1;
    }
    result = 0;
    return 1;
  }, kAnswerSeconds);
  if (rc == 0) return 0;
  if (result == -2) return -2;
  if (result == -3) return -1;  // the bad check, told
  return ack ? 1 : -1;
}

bool Matches(const std::string& answer, const std::string& sent) {
  return answer.size() > 8 && answer.compare(3, 5, sent, 3, 5) == 0;
}

void ErrorText(const std::string& answer) {
  if (answer.size() >= 11 && answer.compare(4, 3, "ERR") == 0)
    Alarm(PrintfQStr("Błąd numer %s"_cp, answer.substr(7, 4).c_str()));
}

// A matching answer frame acknowledged and counted.
void Taken(int type) {
  SendRegisterByte(kAck);
  ++Sequence(type);
}

}  // namespace

std::string NameOut(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(Letters().out[static_cast<unsigned char>(c)]);
  return out;
}

std::string NameIn(const std::string& bytes) {
  std::string out = bytes;
  for (char& c : out) c = static_cast<char>(Letters().in[static_cast<unsigned char>(c)]);
  return out;
}

int& Sequence(int type) {
  static int counters[2] = {0, 0};
  return counters[type == 13 ? 1 : 0];
}

std::string PluFrame(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
                     const char* barcode, int barcodeLen) {
  const Variant& v = VariantOf(type);
  if (CheckCodeLength(v.width, code, codeLen) != 0) return {};
  const std::string field = CodeField(code, codeLen, v.width, v.width);
  if (field.empty()) return {};
  std::string shown(name ? name : "", name ? static_cast<std::size_t>(std::clamp(nameLen, 0, 16)) : 0);
  if (const std::size_t nul = shown.find('\0'); nul != std::string::npos) shown.resize(nul);
  shown.resize(16, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%09ld", static_cast<long>(ROUND(price * 100, 0)) % 1000000000L);
  std::string body = "4002" + field + NameOut(shown) + number + '0' + dsa::VatLetter(type, vat);
  if (v.barcode) {
    std::string bar(barcode ? barcode : "", barcode ? static_cast<std::size_t>(std::clamp(barcodeLen, 0, kBarcode)) : 0);
    bar.resize(kBarcode, ' ');
    std::replace(bar.begin(), bar.end(), ' ', '0');
    body += bar;
  } else {
    body += "1" + std::string(7, '0');
  }
  return Framed(type, body);
}

int SendItem(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             const char* barcode, int barcodeLen) {
  if (PluFrame(type, code, codeLen, name, nameLen, price, vat, barcode, barcodeLen).empty()) return -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Built again for each attempt: the sequence number moves on.
    const std::string frame = PluFrame(type, code, codeLen, name, nameLen, price, vat, barcode, barcodeLen);
    if (SendRegisterFrame(frame) != 0) continue;
    std::string answer;
    const int rc = Receive(&answer, kPluAnswerRoom);
    if (rc == 1) {
      ++Sequence(type);
      continue;
    }
    if (rc < 0) break;
    if (Matches(answer, frame)) {
      ++Sequence(type);
      SendRegisterByte(kAck);
      return 0;
    }
    ErrorText(answer);
    break;
  }
  Busy();
  return -1;
}

int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value, char mode) {
  const Variant& v = VariantOf(type);
  *quantity = 0;
  *value = 0;
  if (CheckCodeLength(v.width, code, codeLen) != 0) return -1;
  const std::string field = CodeField(code, codeLen, v.width, v.width);
  if (field.empty()) return -1;
  const bool reading = mode == '2';
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string frame = Framed(type, std::string(reading ? v.reading : v.zeroing) + "01" + field);
    if (SendRegisterFrame(frame) != 0) continue;
    std::string answer;
    const int rc = Receive(&answer, kAnswerRoom);
    if (rc == 1) {
      ++Sequence(type);
      continue;
    }
    if (rc < 0) break;
    if (!Matches(answer, frame)) {
      ErrorText(answer);
      break;
    }
    // The zeroing answer carries no figures.
    if (reading && answer.size() >= 28) {
      *quantity = QuickDouble(answer.c_str() + 10, 9) * 0.001;
      *value = QuickDouble(answer.c_str() + 19, 9) * 0.01;
    }
    Taken(type);
    return 0;
  }
  Busy();
  return -1;
}

int ReadPriceList(int type, std::FILE* file) {
  const Variant& v = VariantOf(type);
  const int nameAt = 8 + v.width, priceAt = nameAt + 16, vatAt = priceAt + 10;
  for (int n = 1; n <= v.lastPlu; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%0*d", v.width, n);
    bool read = false;
    for (int attempt = 0; attempt < kAttempts && !read; ++attempt) {
      const std::string frame = Framed(type, std::string("4202") + number);
      std::string answer;
      const int rc = SendRegisterFrame(frame) == 0 ? Receive(&answer, kAnswerRoom) : -1;
      if (rc == 1) {
        ++Sequence(type);
        continue;
      }
      if (rc < 0) break;
      if (!Matches(answer, frame) || answer.size() < static_cast<std::size_t>(vatAt + 1)) {
        ErrorText(answer);
        break;
      }
      const std::string name = NameIn(answer.substr(static_cast<std::size_t>(nameAt), 16));
      if (name.find_first_not_of(' ') != std::string::npos)
        std::fprintf(file, "%s\t%s\t%d\t%f\t%d\n", answer.substr(8, static_cast<std::size_t>(v.width)).c_str(),
                     name.c_str(), dsa::VatKind(type, answer[static_cast<std::size_t>(vatAt)]),
                     static_cast<double>(c4atol(answer.c_str() + priceAt, 9)) * 0.01,
                     static_cast<int>(c4atol(answer.c_str() + vatAt - 1, 2)));
      Taken(type);
      read = true;
    }
    if (!read) {
      Busy();
      return -1;
    }
  }
  return 0;
}

int CheckItem(int type, const char* code, int codeLen) {
  const Variant& v = VariantOf(type);
  int rc = CheckCodeLength(v.width, code, codeLen);
  if (CodeField(code, codeLen, v.checkField, v.checkField).empty()) rc = -1;
  return rc;
}

}  // namespace dsav
