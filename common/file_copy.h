// Copying a file as it stands (an export into a second folder, a table
// into an exchange folder).
#pragma once

// Copies the file `source` to `target` (both in the program code page) in
// blocks of 4096 bytes.  1 when copied; 0 after the error box "Błąd otwarcia
// pliku" with the name of the file that could not be opened, or when a
// read or write failed.
int CopyFileBlocks(const char* source, const char* target);
