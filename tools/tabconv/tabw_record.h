// The rules by which one row of the report-layout table Q5TABW.DBF is
// carried from one year's tables to the next.  A row that belongs to a
// yearly table names it with the year's two digits: its key is the last six
// characters of BAZ (record bytes 10-15, "24.DBF" for 2024), and characters
// 7 to 12 of RE1 (record bytes 90-95) may name the same table.
#pragma once
#include <cstdint>

// The layout of the table's file as the converter takes it: a header of 32
// bytes, 21 field descriptors of 32 bytes and the terminator 0x0D, then
// records of 150 bytes and the end-of-file byte 0x1A.
inline constexpr int kTabwHeaderLength = 705;
inline constexpr int kTabwRecordLength = 150;
inline constexpr int kTabwFieldCount = 21;
inline constexpr int kTabwKeyAt = 10;      // the last six characters of BAZ
inline constexpr int kTabwRe1KeyAt = 90;   // characters 7 to 12 of RE1
inline constexpr int kTabwKeyLength = 6;

// The year key of a year: the year modulo 100 in two digits and ".DBF".
void TabwYearKey(int year, char key[kTabwKeyLength + 1]);

// What becomes of a row when the table is carried over from `year`.
enum class TabwRowFate {
  Dropped,    // deleted, or a row of year + 1 (the copies replace it)
  Kept,       // written once, as it was
  KeptCopied, // written as it was, followed by its copy for year + 1
};

// The fate of the 150-byte row; for KeptCopied, `copy` receives the row
// with its key made the new one, and bytes 90-95 too when they held the old
// key.
TabwRowFate TabwCarryRow(const unsigned char* row, int year, unsigned char* copy);
