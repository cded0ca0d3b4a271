// The DSA100 and DSA4000S registers: every host frame carries a two-digit
// sequence number (one counter per type) and a command after 'V'; the
// register answers with ACK and a frame repeating the command, or "ERR" and
// an error number.  The two types are rows of a small table (code width,
// commands, frame lengths, field positions, barcode, last PLU number); the
// check digits and VAT digits are those of the DSA40 driver.  Every
// operation returns 0, or -1 after the user was told.
#pragma once
#include <cstdio>
#include <string>

namespace dsav {

// A name through the register alphabet, and back.
std::string NameOut(const std::string& name);
std::string NameIn(const std::string& bytes);
// The sequence number the next frame of the type carries (0 to 99 shown).
int& Sequence(int type);
// The PLU frame of a goods with the type's next sequence number, or empty
// after a refused code (told).  `barcode` is DSA4000S's field text.
std::string PluFrame(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
                     const char* barcode, int barcodeLen);

int SendItem(int type, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             const char* barcode, int barcodeLen);
int ReadItemSales(int type, const char* code, int codeLen, double* quantity, double* value, char mode);
int ReadPriceList(int type, std::FILE* file);
int CheckItem(int type, const char* code, int codeLen);

}  // namespace dsav
