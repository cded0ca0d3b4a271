// Work tables of one run: a table of a catalogue layout created under a name
// that no other station is using at that moment, so that two stations
// making the same summary of one firm at once never write into each other's
// table.  The name is the layout's four-character prefix and a four-digit
// number ("Q5KS0003.DBF"); the creation itself refuses a name that exists,
// and a file left by a run that ended without removing it is taken over
// only while no station holds it.
#pragma once

#include "common/tables/catalogue.h"

enum : int { kPrivateTableNameSize = 13 };

// Creates the table of `layoutFile` afresh under a free name into `binding`
// (with its production index when the layout has tags, the working tag
// selected), held for this station; the name goes into `name`.  0, or -1
// (the user has been told by the engine).
int CreatePrivateWorkTable(const char* layoutFile, const char* prefix, TableBinding* binding, char* name);
// Closes the binding's table and removes its files; the name is cleared.
void DropPrivateWorkTable(TableBinding* binding, char* name);
