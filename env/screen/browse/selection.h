// Selection lists (the numbered code lists behind code-list controls and
// filters, shown as a popup) and the folder prompt.
#pragma once
#include <cstdint>

#include "env/screen/dialog/validators.h"

// Makes the buffer of pairs the current list, clears it and allocates the
// text block (capacity x (text width + 1) characters), which it returns.
char* ResetSelectionDefinition(CodeListEntry* list, int bytes, int textWidth, int labelWidth);
// Appends an entry: flag bit 0 shows the code as the number (0x7FFF as 0)
// instead of the position; bit 1 writes the number in two characters.  A
// full list reports error 89 and appends nothing.
void DefineSelection(int code, const char* text, const char* rightText, int flags);
void FreeSelections(CodeListEntry* list);
// Shows the list (row and column -2: centred) and returns the chosen code,
// or -1 on Esc.
int OpenSelectionList(const CodeListEntry* list, int currentCode, int row, int col);
// Asks for an existing folder: 1 with its name in the buffer, 0 on Esc.
int Podaj_Nazwe_Katalogu(char* buffer, int width, const char* defaultText);
