// The searches the auxiliary registers offer under " Szukaj ": a date on a
// date tag, a number (5 digits) on a number tag, and a fragment of a text
// field along the browse.  Each works on the current browse and shows it
// again through `redraw` (at a record, 0 from the first).
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTag;

using AuxRedraw = int (*)(int32_t record);

int AuxSearchDate(DbfTag* tag, AuxRedraw redraw);
int AuxSearchNumber(DbfTag* tag, AuxRedraw redraw);
// With `nipDigits` the pattern and the field compare by their NIP digits
// (blanks and dashes left out).
int AuxSearchPattern(DbfField* field, const char* prompt, int width, bool nipDigits, AuxRedraw redraw);
// Seeks the beginning of a text (upper case) on a tag.
int AuxSearchStart(DbfTag* tag, const char* prompt, int width, AuxRedraw redraw);
