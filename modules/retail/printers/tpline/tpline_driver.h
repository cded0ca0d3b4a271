// The driver of the TP-Line fiscal printer (printer type 3): every command
// is one frame, ESC 'C', a record number, its parameters with numbers in
// packed decimal and an additive check; the printer acknowledges each with
// three bytes holding an error code, and answers the read commands with
// the record asked for, which the driver shows in "FUNKCJE drukarki TP
// Line".
#pragma once
#include <string>
#include <vector>

// The operations: 1 open (int COM port; nothing is sent), 2 close; from 3
// on one frame each (see the record table in the .cpp): 3 cancel's second
// step, 4 before closing, 5 at the start, 6-13, 15, 16 the read commands,
// 14 cancel's first step, 17 end, 18 begin, 19 at the start, 20 device
// number (int, four digits), 21 cashier number (int, two digits), 22 a
// text line (int line digit, const char* text of up to 24), 23 set the
// time (int hour, int minute), 24 set the date (int year, int month, int
// day), 25 customer display line (int line, const char* text), 26 item
// (double quantity, double price, int VAT letter, const char* name).
// 0 success, -1 failure, -9 the port did not open.
int TpLineDriver(int operation, ...);

// The pieces of the protocol, for the tests.
namespace tpline {
// The frame of a record with its parameters and the check: the sum of
// every byte plus its position, modulo 256.
std::string Frame(int record, const std::string& parameters);
// A decimal text of digits packed two to a byte (an odd count gets a
// leading zero).
std::string Packed(const std::string& digits);
// The item frame, or "" past the limits (`refusal` names the message).
std::string ItemFrame(double quantity, double price, char letter, const std::string& name,
                      const char** refusal = nullptr);
// The weekday of a date, Monday 1 to Sunday 7.
int Weekday(int year, int month, int day);
// The text of an acknowledgement's error code.
std::string ErrorText(int code);
// The lines shown for a record the printer sent (its number first).
std::vector<std::string> RecordLines(const std::string& record);
}  // namespace tpline
