// The fragment search over the records of a browse list, and the picker of
// special characters (letters of other languages and signs the keyboard does
// not have).
#pragma once
#include <cstdint>

#include "env/dbf/dbf_scan.h"

// The text to search in for the record the relation stands on.
typedef const char* (*LocateTextRoutine)();

// Searches the relation's records for `text` (trailing blanks dropped, case
// not regarded) and lets the user step from hit to hit with Down and Up.
// The record number the user stopped on, the start record when nothing was
// found, 0 when the relation has no records, -1 on an engine error.
int32_t Locate(TableScan* relation, const char* text, LocateTextRoutine routine);
// As Locate; *found tells whether any record matched.
int32_t LocateEx(TableScan* relation, const char* text, LocateTextRoutine routine, int* found);

// The chosen character code, or 0 when the user left with Esc.
int SpecialCharPicker();
