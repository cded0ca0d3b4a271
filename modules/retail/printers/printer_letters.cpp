#include "modules/retail/printers/printer_letters.h"

#include <cstring>

std::string PrinterLetters(const std::string& text, const PrinterLetterBytes& to) {
  // The letters in the program's code page, in the order of the tables.
  static const unsigned char kFrom[] = {0x8F, 0x86, 0x95, 0x8D, 0x90, 0x91, 0x9C, 0x92, 0xA5,
                                        0xA4, 0xA3, 0xA2, 0x98, 0x9E, 0xA0, 0xA6, 0xA1, 0xA7};
  std::string out = text;
  for (char& ch : out) {
    const void* at = std::memchr(kFrom, static_cast<unsigned char>(ch), sizeof kFrom);
    if (at) ch = static_cast<char>(to[static_cast<const unsigned char*>(at) - kFrom]);
  }
  return out;
}
