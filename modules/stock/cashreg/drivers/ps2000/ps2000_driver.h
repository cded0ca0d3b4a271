// The BMC PS2000 register: an ENQ/ACK handshake, a 43-byte request frame
// naming the register, a command and the date, a 69-byte PLU data frame
// with the name as pairs of digits, an XOR check after ETX; "busy" (DLE
// ',') and errors (DLE '@', fetched and shown in words).  The PLU sales
// report is read into "ps2000.plu" and looked up per goods.  Every
// operation returns 0, or -1 after the user was told.
#pragma once
#include <string>

namespace ps2000 {

// The request frame: command, its digit, the report flag and the date
// (CCYYMMDD).
std::string RequestFrame(char command, char digit, bool report, const char* date);
// The PLU data frame, or empty after a refused code or department (told).
std::string DataFrame(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
                      char mode);
char VatLetter(int kind);
// The register's text of an error number.
const char* ErrorText(int number);

int SendItem(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             const char* date, char mode);
int EndTransfer();
int ZeroSales(const char* date, char command);
int ReadReport(const char* date);
int ReadItemSales(const char* code, int codeLen, double* quantity, double* value);
void CloseReport();
int CheckItem(int group, const char* code, int codeLen);

}  // namespace ps2000
