// The driver of the ELZAB fiscal printers (printer type 5): each command is
// ESC, a command byte and fixed-size data without a frame or check; most
// are answered by one byte (ACK for success).  Amounts go as 32-bit
// integers in grosze, least significant byte first; texts in code page 852.
#pragma once
#include <string>

// The operations: 1 open (int COM port, int* version out, const char*
// terminal number of 2, const char* cashier number of 2), 2 close, 3
// printer state, 4 begin (double total), 5 item (const char* name, const
// char* unit, double quantity, double price, int VAT letter, double
// value), 6 end (const char* internal-number text), 7 cancel, 8 read the
// clock (char* time out of 4, char* date out of 8), 9 clock correction
// (int minutes), 10 repeat the last printout.  Other numbers do nothing.
// 0 success; -9 the port did not open; -10 an item past the limits; -1 a
// time-out; an answer other than ACK is its byte, after the printer's
// status bits were shown.
int ElzabDriver(int operation, ...);

// The pieces of the protocol, for the tests.
namespace elzab {
// A text in code page 852: the Polish letters of the program's code page
// turned, every other byte kept.
std::string Latin2(const std::string& text);
// A 32-bit integer, least significant byte first.
std::string Int32(long long value);
// The 51-byte item frame, or "" for a quantity past the limits.  `logged`
// tells a name that had to be cut to 28 characters.
std::string ItemFrame(const std::string& name, const std::string& unit, double quantity, double price, char letter,
                      double value, bool* logged = nullptr);
// The 36-byte line of the receipt's end with the internal number.
std::string EndLine(const std::string& text);
// The texts of the bits set in status word 1 (ESC 'T') or 2 (ESC 'U').
std::string StatusBitText(int word, int bit);
}  // namespace elzab
