// What the browses of the auxiliary registers do alike: the searches under
// " Szukaj " (a date on a date tag, a number of 5 digits on a number tag, a
// fragment of a text field along the browse), the redisplay, the delete
// item and the number column of the tabulogram.  The searches show the
// browse again through `redraw` (at a record, 0 from the first).
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTag;
struct TabuValue;

using AuxRedraw = int (*)(int32_t record);

int AuxSearchDate(DbfTag* tag, AuxRedraw redraw);
int AuxSearchNumber(DbfTag* tag, AuxRedraw redraw);
// With `nipDigits` the pattern and the field compare by their NIP digits
// (blanks and dashes left out).
int AuxSearchPattern(DbfField* field, const char* prompt, int width, bool nipDigits, AuxRedraw redraw);
// Seeks the beginning of a text (upper case) on a tag.
int AuxSearchStart(DbfTag* tag, const char* prompt, int width, AuxRedraw redraw);

// ---- what both browses do alike -----------------------------------------------------

// The current browse shown again at the record of its table (0: from the
// first).
int AuxRedrawAt(int32_t record);
// " Usuń ": the pointed record deleted after "Czy usunąć pozycję ?"; an
// empty list says " Brak pozycji !".
int AuxDeleteItem(int ignored);
// A tabulogram column's value: the number of the fields (prefix, number,
// suffix) as the list shows it, 20 wide.
void AuxNumberTabuValue(TabuValue* value, DbfField* prefix, DbfField* number, DbfField* suffix);
