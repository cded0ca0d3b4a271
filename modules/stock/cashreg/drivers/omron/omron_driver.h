// The OMRON GR30 register: fixed-width frames between STX and ETB or ETX
// with runs of blanks compressed (GS and a count) and an XOR check, ENQ/ACK
// handshakes.  Before a price list goes out the register's PLU memory is
// read into "omron.mem" and only new or changed PLUs are sent; the sales
// report is read into "omron.plu", from which each goods' figures are
// taken.  Every operation returns 0, or -1 after the user was told.
#pragma once
#include <string>

namespace omron {

// The register's goods code: the first four characters of the code without
// trailing blanks, right-aligned in 12 and filled with '0'.
std::string GoodsCode(const char* code, int codeLen);
// The first 12 characters of a name in capitals through the register's
// letter table, blank-filled.
std::string NameField(const char* name, int nameLen);
// The register's VAT character of a kind (the OMRON settings).
char VatCharacter(int kind);
// The frames sent, whole with their check byte (the PLU frame with the
// given mode, '2' new or '4' changed).
std::string StartFrame();
std::string PluFrame(int group, const std::string& code, const char* name, int nameLen, double price, int vat,
                     char mode);
std::string DeletionFrame(const std::string& code);
std::string ReportRequest(char mode);
std::string MemoryRequest();
// A received frame decoded (blanks expanded) from its raw bytes: 1 whole
// (131 characters), 0 needs more, -1 wrong.  Used byte by byte.
struct FrameDecoder {
  std::string raw, text;
  bool count = false;
  int Take(int byte);
  bool CheckOk() const;
};

int MemoryReport();
int StartProgramming();
int SendPlu(int group, const char* code, int codeLen, const char* name, int nameLen, double price, int vat);
int DeletePlu(const char* code, int codeLen);
void End();
int PluReport(char mode);
int PluSales(const char* code, int codeLen, double* quantity, double* value);
int CheckPlu(int group, const char* code, int codeLen);
void CloseReportFile();

}  // namespace omron
