// The CR280 series (CR280 PLUS, PLUS3, THER3, THER4): a frame protocol of
// STX, a command letter, fixed-width ASCII fields, ETX and an XOR check.
// The four types are one implementation over a table of variants (code
// width and fill, character test, name table, frame length, price-list
// range, record layout and scaling).  Every function returns 0, or -1
// after the user was told.
#pragma once
#include <cstdio>
#include <string>

namespace cr280 {

// The VAT letter of a kind from the CR280 settings, and back.
char VatLetter(int kind);
int VatKind(char letter);
// A name through the type's table (sending) or back (received).
std::string NameOut(int type, const std::string& name);
std::string NameIn(int type, const std::string& bytes);
// The PLU frame of a goods (mode '0' send, '1' delete), or empty after a
// refused code or department (told).
std::string PluFrame(int type, int group, const char* code, int codeLen, const char* name, int nameLen,
                     double price, int vat, char mode);

int SendItem(int type, int group, const char* code, int codeLen, const char* name, int nameLen, double price,
             int vat, char mode);
int EndTransfer();
int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value);
int ReadPriceList(int type, std::FILE* file);
int ZeroSales();
int CheckItem(int type, int group, const char* code, int codeLen);

}  // namespace cr280
