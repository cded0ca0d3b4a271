// The marks of a yes/no flag in the declaration lists and prints.
#pragma once

struct ScrollCell;

// The list's mark character (the screen font draws it as a tick).
inline constexpr char kCheckMarkCharacter = static_cast<char>(0x9D);

// A list column's cell routine for a one-character flag field: a blank and
// the mark when the field holds 'T', otherwise two blanks (width 2); also two
// blanks for a column without a field.
void CheckMarkColumn(ScrollCell* cell);

// A flag on a text-form print: "X" when it is 'T', otherwise one blank.
const char* PrintCheckMark(char flag);
