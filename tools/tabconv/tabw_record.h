// The rules by which one row of the report-layout table Q5TABW.DBF is
// carried from one year's tables to the next.  A row that belongs to a
// yearly table names it in BAZ with the year's two digits in characters 7
// and 8 (record bytes 10-11), in either of the forms the program writes: the
// file name ("Q5DANE24.DBF") or the table's alias ("Q5DANE24", blank after
// it); RE1 may name the same table the same way (record bytes 90-91).
#pragma once
#include <cstdint>

// The layout of the table's file as the converter takes it: a header of 32
// bytes, 21 field descriptors of 32 bytes and the terminator 0x0D, then
// records of 150 bytes and the end-of-file byte 0x1A.
inline constexpr int kTabwHeaderLength = 705;
inline constexpr int kTabwRecordLength = 150;
inline constexpr int kTabwFieldCount = 21;
inline constexpr int kTabwBazAt = 4, kTabwBazLength = 12;
inline constexpr int kTabwPolAt = 16, kTabwPolLength = 8;
inline constexpr int kTabwRe1At = 84, kTabwRe1Length = 20;
inline constexpr int kTabwYearAt = 6;  // the year's digits in a yearly table's name
inline constexpr int kTabwKeyLength = 6;

// The year key of a year: the year modulo 100 in two digits and ".DBF".
void TabwYearKey(int year, char key[kTabwKeyLength + 1]);
// Whether the `length` characters of `name` (BAZ or RE1) name a table of
// `year`: its file name or its alias.  Letter case counts.
bool TabwNamesYearTable(const unsigned char* name, int length, int year);

// What becomes of a row when the table is carried over from `year`.
enum class TabwRowFate {
  Dropped,    // deleted, or a row of year + 1 (the copies replace it)
  Kept,       // written once, as it was
  KeptNotCarried,  // written once; its RE1 names a table of the year, its BAZ
                   // no year's table: the next year's tables do not find it
  KeptCopied, // written as it was, followed by its copy for year + 1
};

// The fate of the 150-byte row; for KeptCopied, `copy` receives the row
// with the year's digits of BAZ made the new year's, and those of RE1 too
// when RE1 names a table of the year.
TabwRowFate TabwCarryRow(const unsigned char* row, int year, unsigned char* copy);
