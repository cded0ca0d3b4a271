// The ADAX-3100 and TOTAL TAX registers: the register speaks first, sending
// frames of its own without pause, and the host answers each with exactly
// one frame (an empty one when it has nothing to say).  A frame is 0x03,
// its length, a sequence character, the text, two check characters and
// 0x04; the register's frames tell its state, which the host tests before
// answering.  The PLU sales report is read into "adax.plu".  Every
// operation returns 0, or -1 after the user was told.
#pragma once
#include <string>

namespace adax {

// The two check characters of the bytes before them (0 to n-4 of a frame
// of n bytes).
std::string Check(const std::string& bytes);
// A host frame of the text with the next sequence character.
std::string HostFrame(const std::string& text);
// The register's name of a goods (capitals through its letter table).
std::string NameOut(const std::string& name);

int OpenPort(int port);
int OpenProgramming();
int CloseProgramming();
int SendItem(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat,
             bool repeat, bool remove);
int ReadReport();
int ReadItemSales(const char* code, int codeLen, double* quantity, double* value);
void CloseReport();
int CheckItem(int group, const char* code, int codeLen);

}  // namespace adax
