// The operations layer between the goods register's " Kasa " actions and
// the cash-register drivers: one transfer at a time with its window, its
// optional byte trace ("trans.his") and the register's serial port; the
// goods operations, each dispatched on the register type of the warehouse
// options; and the primitives every serial driver uses (bytes sent and
// received with a pause and a deadline, the trace of every byte, the user's
// break, the checks of goods codes and department numbers, the lines of the
// transfer window).  Every operation returns 0, or a negative value after
// the user was told.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

// One goods as the operations take it: its department (DZI), code (KOD,
// blank-padded) and first name line (NA1) with their lengths, the gross
// sale price A (CSB) with its field's width and decimals, the sale VAT kind
// (VST), the working date (CCYYMMDD) and the record number.
struct RegisterGoods {
  int group = 0;
  const char* code = "";
  int codeLen = 0;
  const char* name = "";
  int nameLen = 0;
  double price = 0;
  int priceLen = 12, priceDecimals = 2;
  int vat = 1;
  const char* date = "";
  long recno = 0;
};

// ---- the transfer ---------------------------------------------------------------------

// A file of the firm's data folder (its stations' current folder), where
// the register's exchange files live: the price list, the report files, the
// transmission log, the inventory files.
std::string RegisterDataFile(const char* name);
// A file of the folder of the ELZAB communication programs and their files
// ("KONFIG.TXT", "ses600.plu" ...): the data root, where the program keeps
// what it writes beside its programs.
std::string RegisterProgramFile(const char* name);

// The window "Komunikacja z kasą", the trace file when the transmission log
// is on and the register's line; 0, or -1 when the port does not open (the
// caller closes the transfer in either case).
int OpenRegisterTransfer();
void CloseRegisterTransfer();
// The ELZAB answer "only the price" of the current price-list transfer: -1
// not asked yet, 0 whole records, 1 prices only.
int& RegisterPriceOnly();
// The report mode the zeroing questions chose (TANGO and DSA100/DSA4000S).
char& RegisterReportMode();
// The pause before every byte or run sent in the open transfer (ms).
int& RegisterSendPause();

// ---- the goods operations ----------------------------------------------------------------

int KFOpenSendTowar();
int KFSendTow(const RegisterGoods& goods);
void KFCloseSendTowar();
int KFDelete(const RegisterGoods& goods);
int KFOpenRaport();
// The quantity sold and the gross value of one goods (both set to 0 first).
int KFRapTow(const RegisterGoods& goods, double* quantity, double* value);
void KFCloseRaport();
// The register's price list written into the open file, a line per PLU.
int kasfis_cennik_odczyt(std::FILE* file);
// Whether the goods can be sent to the register; no transfer.
int KFCheckTow(const RegisterGoods& goods);
int KFZerowanie(const char* date);

// ---- the primitives of the drivers --------------------------------------------------------

int SendRegisterByte(int byte);
int SendRegisterBytes(const unsigned char* bytes, int n);
int ReceiveRegisterByte(int* byte);
int ReceiveRegisterBytes(unsigned char* bytes, int n);
// Bytes of a unit whose length the bytes themselves tell, received under
// one deadline and one trace line (n: the most expected), each given to
// `take` until it answers 1 (the unit whole) or -1 (wrong): 0 whole, -1
// wrong or a byte missing.
// `seconds` other than 0 replaces the reply time-out for the whole unit.
int ReceiveRegisterRun(int n, const std::function<int(int byte)>& take, double seconds = 0);
// The register's character for a VAT kind from the settings of its family
// (CashRegisterFamily): kinds 1, 2, 8, 9, the zero kinds 3, 5 and 13 and
// the exempt kind 4; `otherwise` for any other kind.
char RegisterVatCharacter(int family, int kind, char otherwise);
// A name between the program's code page and code page 852, which the
// ELZAB programs and the TANGO family take (only the Polish letters
// change).
std::string RegisterNameTo852(const std::string& text);
std::string RegisterNameFrom852(const std::string& text);
// A text field of `n` characters up to its NUL, trailing blanks cut.
std::string RegisterText(const char* text, int n);
// A whole frame sent as one run of bytes.
int SendRegisterFrame(const std::string& frame);
// The ENQ/ACK handshake: up to `tries` ENQ, each with its answer (awaited
// `replySeconds`, or the transfer's reply time-out when 0) and a pause of
// half a second after any other answer; 0 on ACK, else -1 (not told).
int RegisterWakeUp(int tries, double replySeconds = 0);
// The VAT kind of a register's character among its family's settings:
// exempt 4, basic 1, reduced 2, zero 3, super-reduced 8, refund 9, else 1.
int RegisterVatKind(int family, char letter);
// The line of a report file (its first line skipped) whose first `width`
// characters, leading blanks read as `fill`, are the key: 1 found (the
// line given), 0 not there, -1 the file unreadable.
int FindRegisterReportLine(std::FILE* file, const std::string& key, int width, char fill, std::string* line);
// The XOR of the bytes from `from` to `to`, inclusive: the check byte of
// the registers' frames.
int RegisterXorCheck(const unsigned char* bytes, int from, int to);
// 1 when Esc waits and the user answers yes to "Przerwać operację?"; a
// waiting key other than Esc is taken and ignored.
int UserBreakRequested();
void ShowSentGoodsLine(const char* code, int codeLen, const char* name, int nameLen, double price, int priceLen,
                       int priceDecimals);
void ShowTransferMessage(const char* text);
void ShowReportLine(const char* code, int codeLen, const char* name, int nameLen, double quantity, double value);
enum : int { kTraceSending = 0, kTraceReceiving = 1 };
void TraceTransferStart(int direction, int n);
void TraceTransferByte(int byte);
void TraceTransferEnd();
int CheckCodeFirstDigit(const char* code, int codeLen);
int CheckCodeLength(int maximum, const char* code, int codeLen);
int CheckCodeDigits(const char* text, int n);
int CheckCodeDigitsOrBlanks(const char* text, int n);
int CheckDepartmentNumber(int group, const char* code, int codeLen);
// The DSA4000S code substitution: with the option 'N' the barcode is "0"
// and the code stays; otherwise the barcode is the code and the code the
// record number in `width` digits with leading zeros.  A record number
// that does not fit the width is refused ("Błąd numeru towaru", -1).
int FormatFixedDigits(char option, long recno, int width, const char** code, int* codeLen, const char** barcode,
                      int* barcodeLen);
