// The serial port of the process: cash registers and fiscal printers talk
// over it one byte at a time, with deadlines in seconds.  Every byte written
// or read goes to the error log (ComWrite, ComRead) as a readable character,
// a name from the caller's table, or two hexadecimal digits.
//
// "COMn" is a device named by the value "COMn" of the registry key
// "Software\Darmeko\WinQuil\Ports" (for example "/dev/ttyUSB0"); without one
// COMn is /dev/ttyS<n-1>.
#pragma once
#include <string>

#include "platform/serial.h"

// A name table for the traffic log: entries of 6 bytes, a byte value and a
// name of up to 5 characters (NUL-padded), ended by an entry whose byte is 0.

// Opens "COM<port>" for reading and writing, held by this process alone, and
// applies the parameter codes of the PC serial BIOS (any other value keeps
// the port's setting): baud 6 = 4,800, 7 = 9,600; data bits 2 = 7, 3 = 8;
// parity 0 none, 24 even; stop bits 0 one, 4 two; handshake 1 hardware
// (CTS/RTS), anything else none.  A port still open is closed first.
// 0, or -1 after the error was logged and shown (50144).
int OpenCom(int port, int handshake, int baudCode, int parityCode, int dataBitsCode, int stopCode,
            const unsigned char* nameTable);
// Forgets the name table and closes the port.
void CloseCom();
// Discards what the port has received and not yet read.
void ClearComBuffer();
// The deadline of the waits that follow: now plus the seconds.
void SetComTimeout(double seconds);
// 1 when the byte was written; 0 with *status -1 when the deadline passed.
int WaitComWrite(int byte, int* status);
// 1 when a byte arrived (ReadCom gives it); 0 with *status -1 when the
// deadline passed or the user pressed Esc.
int WaitComReceived(int* status);
// Whether the last WaitComReceived gave up because the user pressed Esc.
bool ComWaitEndedByEsc();
// The last byte received (logged as ComRead).
int ReadCom();

// ---- internal to the library ----
// The traffic-log text of a byte, in one buffer that the next call reuses.
const char* ComByteText(int byte);
// The settings the parameter codes ask for.
platform::SerialSettings ComSettingsFromCodes(int handshake, int baudCode, int parityCode, int dataBitsCode,
                                              int stopCode);
// The device of "COM<port>".
std::string ComDevicePath(int port);
