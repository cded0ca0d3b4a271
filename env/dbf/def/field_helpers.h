// Field forms of the result-string and value helpers: a field's value as a
// text in the result-string ring, copies between fields, memory and texts,
// and sums and comparisons of field values.
//
// The helpers that write into fields or records write straight into the
// record buffer and do not mark the record changed; the caller writes the
// record or marks it itself.  Lists of fields end with nullptr.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;

// ---- Texts in the result-string ring -------------------------------------
// QuickStr of the field's bytes.
const char* FldQStr(DbfField* field, unsigned flags);
// The default text (or message id) when the field holds only spaces, else
// the field's value; the flags applied to either.
const char* FldDefQStr(DbfField* field, const char* defaultText, unsigned flags);
// The field's full bytes, untrimmed.
const char* MaxFldQStr(DbfField* field);
// DoubleQStr of the field's value.
const char* FldDoubleQStr(DbfField* field, int width, unsigned flags);
// The fields' values, each without trailing spaces, joined with one space;
// an empty value adds nothing.
const char* TrimFldsToQStr_(DbfField* field, ...);
// DateQStr and FullDateQStr of a date field.
const char* FldDateQStr(DbfField* field);
const char* FldFullDateQStr(DbfField* field);

// ---- Formatting into memory ----------------------------------------------
int MemPrintFieldFmt(char* memory, DbfField* field, int width, unsigned flags);

// ---- Values ----------------------------------------------------------------
double ProcentKwoty(DbfField* amount, DbfField* percent);
double Suma_(DbfField* field, ...);
double Suma2(DbfField* a, DbfField* b);
// The rate's value when positive, else 1.
double FldKurs(DbfField* rate);
// Adds the value to the field, rounded to the field's decimals; the new value.
double FldAddDouble(DbfField* field, double value);
void ToFieldCopyDouble(DbfField* field, double value);
void ToFieldCopyLongint(DbfField* field, long value);
void ZeroFields_(DbfField* field, ...);

// ---- Copies ---------------------------------------------------------------
// Copies the shorter of the two lengths.
void ToFieldCopyField(DbfField* destination, DbfField* source);
// Copies source-length bytes into the destination.
void ToFieldCopyMaxField(DbfField* destination, DbfField* source);
// Copies destination-length bytes of the source.
void ToMaxFieldCopyField(DbfField* destination, DbfField* source);
void ToMaxFieldCopyMem(DbfField* field, const char* memory);
void ToFieldCopyMem(DbfField* field, const char* memory, int n);
// Spaces, then the text cut to the field's length.
void ToFieldCopyMaxString(DbfField* field, const char* text);
// The text (nullptr: empty) padded with spaces to the field's length.
void FldCopyString(DbfField* field, const char* text);
// As FldCopyString, copying at most `maximum` characters (negative: no limit).
void FldCopyStringEx(DbfField* field, const char* text, int maximum);
void ToMemCopyMaxField(char* memory, DbfField* field);
void ToMemCopyField(char* memory, DbfField* field, int n);
void EmptyRecord(DbfTable* table);
// The record buffer of a table that is only looked up (a dictionary read
// beside another table's rows) blanked for a key it does not hold, and
// marked unchanged: the blank shows as "none" and is never written over the
// record the table stood on when the table moves again.
void EmptyLookupRecord(DbfTable* table);
void EmptyField(DbfField* field);
void EmptyFields_(DbfField* field, ...);
void FillMaxField(DbfField* field, int character);
void EmptyMemSizeOfField(char* memory, DbfField* field);

// ---- Tests -----------------------------------------------------------------
int FieldIsEmpty(DbfField* field);
int FldEqualText(DbfField* a, DbfField* b, unsigned flags);
int FldEqualStr(DbfField* field, const char* text, unsigned flags);
// KodAsPopupMenuString / InitBufferByKodPopupMenu with the field's integer
// value as the code.
const char* FieldAsPopupMenuString(DbfField* field, const char* const* items);
char* InitBufferByFieldPopupMenu(char* buffer, int size, DbfField* field, const char* const* items);
