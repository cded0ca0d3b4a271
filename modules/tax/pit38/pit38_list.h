// The PIT-38 list of the working year: the partner's returns with their
// e-filing state taken over from the register each time the list opens,
// and the actions that add, change, delete, export, print and attach.
#pragma once
#include <cstdint>

// The menu item " PIT-38 ": opens the tables, synchronises, runs the list
// of the working year's variant (16 for 2023, 17 later), closes.  0.
int Pit38List(int parameter);

// The list's routines on the current browse.
int Pit38ListFilter(intptr_t value);
int Pit38HotKeys(int key);
int Pit38EditHook(int mode);
int Pit38ExportHook(int parameter);
int Pit38AttachmentsHook(int parameter);
int Pit38PrintHook(int parameter);
int Pit38ReprintHook(int parameter);
// The delete veto: a receipted return is refused, a sent one asked for;
// its attachment rows, its amounts row and the register row of an unsent
// file go with it.  0 allows the deletion.
int Pit38DeleteHook();
