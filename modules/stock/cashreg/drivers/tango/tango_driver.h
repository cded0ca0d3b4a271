// The TANGO, BRAVO and NOVITUS registers: one protocol of 'S' request
// frames and 'D' data frames, each ended by ETX and a check of four
// hexadecimal digits, every exchange opened with ENQ/ACK.  The variants
// differ only in their VAT letters (a row of a small table).  The sales
// report is read once into "tango.plu" and each goods' figures are taken
// from there.  Every operation returns 0, or -1 after the user was told.
#pragma once
#include <cstdio>
#include <string>

namespace tango {

// The check of a frame (STX first) over the bytes after STX up to and
// including ETX at `etx`: each byte shifted left by (its position - 1)
// mod 9 bits, XOR-ed; four upper-case hexadecimal digits.
std::string Check(const std::string& frame, std::size_t etx);
// The 45-byte request: object letter, mode digit, the code (blank for
// all) right-aligned in both fields of the range.
std::string RequestFrame(char object, char mode, const std::string& code);
// The 84-byte PLU data frame of a goods.
std::string ItemFrame(int type, int group, const std::string& plu, const char* name, int nameLen, double price,
                      int vat, char mode);
char VatLetter(int type, int kind);
int VatKind(int type, char letter);
// The two hexadecimal digits at `text` as a number, -1 when they are not.
int HexByte(const char* text);
// The register's number of a goods: the record number in five digits, or
// (setting 105 'T') the code itself; false after a refused code (told).
bool PluNumber(const char* code, int codeLen, long recno, std::string* plu);

int SendItem(int type, int group, const std::string& plu, const char* name, int nameLen, double price, int vat,
             char mode);
int ReadReport(char mode);
int ReadItemSales(const std::string& plu, double* quantity, double* value, char mode);
void CloseReport();
int ReadPriceList(int type, std::FILE* file);

}  // namespace tango
