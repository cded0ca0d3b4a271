// The POSNET online protocol of the POSNET-compatible driver: readable
// commands (a name and TAB-separated two-letter fields) framed by STX and
// ETX with a CRC-16/XMODEM, used when the settings ask for the new protocol
// and the printer is neither EPSON TM-T801FV nor NOVITUS.  Each operation
// answers 0, a driver code (negative) or the printer's error number.
#pragma once
#include <string>
#include <vector>

struct PosnetStatus;

namespace posnet::online {

// Whether the configured printer talks the online protocol.
bool InUse();

// The CRC-16/XMODEM of a text.
unsigned Crc(const std::string& text);
// STX, the text, '#', the CRC in four upper-case hexadecimal digits, ETX.
std::string Frame(const std::string& text);
// The header of type 12 in its marked-up form ("<1h>X<1>" gives
// "&1&hX&h&1"), each text ended by LF.
std::string MarkedUpText(const std::string& text);
// The printer's error text of this protocol ("" for a number it lacks).
const char* ErrorText(int code);

int ClockCheck(int* dateDiffers, int* minutes);
int CashReport();
int Cash(bool in, double amount);
int Cancel();
int End(const char* e1, const char* e2, const char* e3, double paid, double total, const char* nip);
int Item(long line, const char* name, double quantity, int letter, double price, double value);
int Begin(int lineCount, const char* nip);
int HeaderLines(const std::vector<const char*>& texts);
int Display(const char* t1, const char* t2);
int SetClock(const int values[5]);
int ReadClock(int* values[5]);
int Status(PosnetStatus* status);
int DisplayClock();
int Drawer();
int DailyReport();
int DisplayLine(const char* text, int line);

}  // namespace posnet::online
