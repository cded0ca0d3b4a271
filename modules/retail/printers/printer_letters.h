// The Polish letters of the program's code page in a printer's own bytes.
#pragma once
#include <string>

// The 18 letters in this order: Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż.
using PrinterLetterBytes = unsigned char[18];

// The text with each of the 18 letters turned into the printer's byte at
// its place in `to`; every other byte stays.
std::string PrinterLetters(const std::string& text, const PrinterLetterBytes& to);
