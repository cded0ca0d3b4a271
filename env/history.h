// The usage history: every use of a marked menu item is recorded with its
// user, date and start and end times.
#pragma once

// Called by the menu layer around each menu function: with record number 0
// it records the start of a use and returns the record's number; with that
// number it records the end.  -1 when nothing was written.
int LogMenuUse(int marked, const char* text, int recordNumber);
