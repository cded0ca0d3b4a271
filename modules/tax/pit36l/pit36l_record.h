// Where a PIT-36L or PIT-36LS return lies: its row of the annual returns
// (Q5PDRR, AnnualReturnsBinding) and one continuation row of Q5PDRA
// (ReturnContinuationBinding) whose REK is the return's REC; its attachment
// rows are those of Q5PDRX (Q5PDRZ up to 2015) with the return's REC in REK.
// Fields are read and set by name on the current record buffers.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;

// A field of the return row / of its continuation row; null when the table
// is closed or has no such field.
DbfField* Pit36LField(const char* name);
DbfField* Pit36LNextField(const char* name);

// The value of the field (0 for a missing field) and its setting; a
// missing field takes nothing.
double Pit36LValue(const char* name);
double Pit36LNextValue(const char* name);
void SetPit36LValue(const char* name, double value);
void SetPit36LNextValue(const char* name, double value);
// The first character of a character field, blank when missing or empty.
char Pit36LChar(const char* name);
char Pit36LNextChar(const char* name);
void SetPit36LChar(const char* name, char c);
void SetPit36LNextChar(const char* name, char c);
// A character field trimmed (program code page).
std::string Pit36LText(const char* name);

// The name of a numbered field: "N" 36 is "N36", "O" 1 is "O01", "DA" 1 "DA1".
std::string Pit36LFieldName(const char* pool, int number);

// Puts the continuation table on the row of the current return (REK = REC):
// true when found; a return without a row leaves the table past its end, so
// that its buffer is blank.
bool PositionPit36LContinuation();

// The return row and its continuation row as they are stored: the records
// kept, and what a window closed without saving (or the import before it)
// changed in the buffers dropped and the stored records read again, before
// anything can write the buffers.
struct Pit36LKeptRecords {
  int32_t returnRecord = 0, continuationRecord = 0;
};
Pit36LKeptRecords KeepPit36LRecords();
void DropPit36LChanges(const Pit36LKeptRecords& kept);
