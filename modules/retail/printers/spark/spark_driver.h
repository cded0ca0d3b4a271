// The driver of the SPARK 482G fiscal printer (printer type 7): short
// framed records (STX, a command letter with fixed-width data, ETX and an
// XOR check), each answered by one byte; a refusal is followed by a
// five-byte status query whose bits become the messages shown.
#pragma once
#include <string>

// The operations: 1 open (int COM port), 2 close, 3 cancel the receipt,
// 4 end the receipt, 5 item (double price, double quantity, int VAT
// letter, int VAT kind, const char* name), 6 header (five const char*
// lines of up to 28 characters), 7 status (unsigned char* buffer, int
// byte count), 9 begin printing (const char* device number of 2, const
// char* cashier number of 5), 10 cashier (const char* cashier number of 5).
// Other numbers do nothing.  0 success, -1 failure (already shown).
int SparkDriver(int operation, ...);

// The pieces of the protocol, for the tests.
namespace spark {
// STX, the command bytes, ETX and the XOR of every byte after STX up to
// and including ETX.
std::string Frame(const std::string& command);
// A text in the printer's letters: the Polish letters of the program's
// code page become the printer's bytes, every other byte stays.
std::string PrinterText(const std::string& text);
// The 50-byte item frame; "" when the price or the quantity is past the
// printer's limits (`refusal` then names the message).
std::string ItemFrame(double price, double quantity, char letter, int vatKind, const std::string& name,
                      const char** refusal = nullptr);
// The 34-byte frame of header line `line` (1 to 5).
std::string HeaderFrame(int line, const std::string& text);
// What a five-byte status reply says: the result (0 try again, else the
// command's failure), and the title and text of its message (none when
// both are empty).
struct StatusVerdict {
  int result;
  std::string title, text;
};
StatusVerdict ReadStatusReply(const std::string& reply);
}  // namespace spark
