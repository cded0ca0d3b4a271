// The driver of the ORHMET fiscal printer (printer type 4): every transfer
// in either direction starts with ENQ; a command is a letter and a digit
// answered by a two-character code; most commands need the answer I1
// ("Instrukcja OK!") before their fixed-width data record, and end with a
// second answer.  One reporter shows a text for every code but success.
#pragma once
#include <string>

// The operations: 1 open (int COM port), 2 close, 3 read the clock (five
// int* outs: the three numbers of the date digits, the hour and the
// minute), 4 print the receipt, 5 header (three const char* texts), 6
// item (const char* name, int VAT letter, double quantity, double price),
// 7 cancel, 8 receipt total, 9 payment (int kind, double paid, double
// change), 10 cash in or out (int sign '+' or '-', double amount), 11
// terminal and cashier (two const char* of 2), 12 (const char* two
// characters), 13 (int character).  Other numbers do nothing.  0 success;
// -9 the port did not open; else the answer's code, shown.
int OrhmetDriver(int operation, ...);

// The pieces of the protocol, for the tests.
namespace orhmet {
// The number of a two-character answer (-1 for an unknown one).
int AnswerNumber(const std::string& answer);
// The reporter's text of a code.
std::string CodeText(int code);
// An amount right-aligned in nine characters with two decimals.
std::string Amount(double value);
// A quantity in nine characters, right-aligned, with its trailing decimal
// zeros dropped; "" when it needs more than nine.
std::string Quantity(double value);
// The 40-byte item record, or "" for a quantity or price past the limits.
std::string ItemRecord(const std::string& name, char letter, double quantity, double price);
}  // namespace orhmet
