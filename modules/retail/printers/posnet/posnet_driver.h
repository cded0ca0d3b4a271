// The driver of the POSNET-compatible fiscal printers (types 2, 6, 8, 9, 10,
// 11, 12 and 13) on the escape-framed protocol: one entry point taking an
// operation number and the operation's arguments.  What differs between
// the types is one row of flags per type.
#pragma once
#include <cstdint>
#include <string>

// The printer's status record (operation 18).
struct PosnetStatus {
  int lastError;
  int fiscalMode;
  int transactionMode;
  int lastTransaction;
  int amountFormat;
  int ramResets;
  int lastRecordYear, lastRecordMonth, lastRecordDay;
  uint32_t fiscalReceipts;
  double vatRates[7];
  double vatTotals[7];
  double cashInDrawer;
  char uniqueNumber[16];
};

// Bit 15 of an operation number: the result is not reported.
inline constexpr int kPosnetQuiet = 0x8000;

// The operations (Part of the connection): 1 open, 2 close, 4 error display
// mode (int), 5 clock check (int* dateDiffers, int* minutes), 6 cash report,
// 7 cash out (double), 8 cash in (double), 10 cancel, 11 end (terminal,
// three end lines, double paid, double total, NIP or null), 12 item (long
// line, name, double quantity, int letter, double price, double value), 13
// begin (int line count, three header texts, NIP or null), 14 header lines
// (texts ended by null), 15 display (two texts), 16 set clock (five ints),
// 17 read clock (five int*), 18 status (PosnetStatus*), 19 display back to
// the clock, 20 drawer, 21 daily report, 22 one display line (text, int).
// 0 success; a failure has been reported to the user (unless quiet).
int PosnetDriver(int operation, ...);

// The pieces of the protocol, for the tests.
namespace posnet {
// The result of an operation stored in the environment, shown and logged
// as the driver reports its own.
void ReportResult(int code);
// The two hexadecimal digits of the check of a command text.
std::string Check(const std::string& text);
// An amount as the printer takes it: "12/", "12.50/", "0/".
std::string Amount(double value);
// The text of a printer or driver error code ("" for a code without one).
const char* ErrorText(int code);
// The joined header of operation 14 for the types other than 13.
std::string JoinedHeader(const char* const* texts, int count);
// The marked-up header of operation 14 for type 13.
std::string MarkedUpHeader(const char* const* texts, int count);
// A text for type 13: every byte from 0x80 up that is not a Polish letter
// of the Mazovia code page becomes 0x7F.
std::string NovitusText(const std::string& text);
// A status-record reply parsed: 0, or -3 when no form matches or its check
// digits disagree.
int ParseStatus(const std::string& reply, PosnetStatus* status);
}  // namespace posnet
