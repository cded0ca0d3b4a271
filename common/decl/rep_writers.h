// Lines of the ZUS payer-data file, the folders the ZUS exports go to and
// the fixed tables of absence, benefit and break codes.
#pragma once
#include <cstdio>

struct DbfField;

// A line holds at most this many characters before its newline (the
// longest line of the payer-data file has 146).
enum : int { kRepLineMax = 255 };

// The text cut or blank-padded to exactly `width` characters; with
// `convert` upper-cased and its Polish capitals written in ISO 8859-2.
void WriteRepText(std::FILE* file, const char* text, int width, int convert);
// The text at its own length, not converted.
void WriteRepString(std::FILE* file, const char* text);
// The field's whole stored value, converted.
void WriteRepField(std::FILE* file, DbfField* field, int width);
// The identifier's digits and letters (NipDigitsOfText), cut or padded to
// `width`, converted.
void WriteRepDigits(std::FILE* file, const char* text, int width);
// The character `count` times.
void WriteRepCharRun(std::FILE* file, char character, int count);
// The date CCYYMMDD as DDMMCCYY; leading blanks among the first `length`
// characters become '0'; a blank date gives eight blanks.
void WriteRepDate(std::FILE* file, const char* date, int length);

// The ZUS payer program's folder (ZUS option 1) or, when it is not set, the
// current folder, ending with the system's separator '/' (a result string).
const char* ExportFolder();
// The folder beside it for one year: "<folder>.W<year>/".
const char* ExportYearFolder(int year);

// Index of a code in its table, or -1; the code is compared over the
// table's width (blank padded).
int AbsenceCodeIndex(const char* code);
int ZusBreakCodeIndex(const char* code);
int AbsenceCodeIndexN(const char* code);
