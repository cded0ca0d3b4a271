#include "common/firm/micro_account.h"

#include <cstring>
#include <string>

#include "env/text/qstr.h"

namespace {
bool AllDigits(const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }
}  // namespace

int Mod97CheckDigits(const char* digits) {
  // "PL" as 25 and 21, and the two places of the check digits as "00".
  std::string number = std::string(digits ? digits : "") + "2521" + "00";
  if (!AllDigits(number)) return -1;
  // Nine digits at a time fit an int; each remainder, written as two
  // digits, leads the next piece.
  while (number.size() > 9) {
    int remainder = std::stoi(number.substr(0, 9)) % 97;
    char lead[3] = {static_cast<char>('0' + remainder / 10), static_cast<char>('0' + remainder % 10), 0};
    number = lead + number.substr(9);
  }
  return 98 - std::stoi(number) % 97;
}

const char* MicroAccountNumber(const char* identifier) {
  std::string id = identifier ? identifier : "";
  // Only a NIP or a PESEL made of digits gives an account number; anything
  // else would give a number with letters and meaningless check digits.
  if ((id.size() != 10 && id.size() != 11) || !AllDigits(id)) return QuickStr("", 0, 0);
  std::string tail = std::string("10100071") + "222" + (id.size() == 11 ? '1' : '2') + id;
  tail.resize(24, '0');
  int check = Mod97CheckDigits(tail.c_str());
  std::string grouped = {static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)};
  for (int group = 0; group < 6; ++group) (grouped += ' ') += tail.substr(group * 4, 4);
  return QuickStr(grouped.data(), static_cast<int>(grouped.size()), 0);
}
