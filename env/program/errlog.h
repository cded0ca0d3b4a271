// The error log: one text file in the program folder, one line per event.
#pragma once
#include <cstdarg>
#include <cstdint>

// Flags of ErrLogMessage.
enum : uint32_t {
  kLogNoText = 0x0000,
  kLogText = 0x0001,        // third argument: a text or message id
  kLogFormat = 0x0002,      // third argument: a format (or message id) and its arguments
  kLogFile = 0x0003,        // as kLogText; the text names a file whose details follow
  kLogModeMask = 0x0003,
  kLogError = 0x0010,       // an error: shown to the user, flushed
  kLogFatal = 0x0020,       // with kLogError: the program ends after showing it
  kLogBlankLine = 0x0040,
  kLogSpaceBefore = 0x0080,
  kLogFlush = 0x0100,
  kLogSystemError = 0x0200,
  kLogShowLines = 0x0400,
  kLogErrno = 0x0800,
  kLogCwd = 0x1000,
  kLogSpaceAfter = 0x2000,
  kLogCount = 0x4000,
  kLogWriteFailed = 0x8000,
  kLogQuiet = 0x10000,      // with kLogError: written as an error, not shown (the caller tells the user)
};

// Log codes with names.
enum : unsigned {
  kLcStart = 1, kLcDrufisOpen = 2, kLcDrufisClose = 3, kLcComWrite = 4, kLcComRead = 5,
  kLcUwaga = 7, kLcPytanie = 8, kLcInformacja = 9, kLcAlarm = 10, kLcKonwersja = 12,
  kLcDirSet = 13, kLcKatalog = 14, kLcLockWait = 18, kLcUnlock = 19, kLcTryLock = 23,
  kLcKoniec = 24, kLcPlik = 25, kLcUruchom = 26, kLcParWydr = 27, kLcKasfisOpen = 28,
  kLcKasfisClose = 29, kLcBrakPliku = 50, kLcSkopiowano = 54,
};

int OpenErrLog(int argc, char** argv);
int ErrLogMessage(uint32_t flags, unsigned code, const char* text, ...);
int ErrLogMessageV(uint32_t flags, unsigned code, const char* text, va_list args);
// Closes the log (at the end of the process).
void CloseErrLog();
// Name of the open log file ("" when none).
const char* ErrLogName();
