// The DSA registers.  DSA40 and MAŁA: short frames between STX and ETX with
// two decimal check digits, a PLU frame answered by one byte, a request by
// ACK and a record; the two types are rows of a small table (code widths,
// frame and record lengths, field positions, last PLU number, VAT set).
// The check digits and the VAT digits serve the DSA100 and DSA4000S driver
// too.  Every operation returns 0, or -1 after the user was told.
#pragma once
#include <cstdio>
#include <string>

namespace dsa {

// The sum of the bytes from 1 to `to` (inclusive) modulo 100, as two digits.
std::string CheckDigits(const std::string& frame, std::size_t to);
// The VAT digit of a kind for a register type (MAŁA its own set, the others
// the DSA set), and back.
char VatLetter(int type, int kind);
int VatKind(int type, char digit);
// A name through the DSA40/MAŁA name table (capitals), and back.
std::string NameOut(const std::string& name);
std::string NameIn(const std::string& bytes);
// The PLU frame of a goods, or empty after a refused code (told).
std::string PluFrame(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat);

int SendItem(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat);
int EndTransfer();
int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value);
int ReadPriceList(int type, std::FILE* file);
int CheckItem(int type, const char* code, int codeLen);

}  // namespace dsa
