// The entry window of a PIT-37 return (variants 30 and 29): nine pages over
// the return's and its amounts row's buffers, the rules that keep the
// derived fields and the visible controls current, and the save with F2.
#pragma once

struct Pit37ListContext;

// Mode 0 adds a return (prepared and appended first), 1 changes the
// current one.  0, or -3 when the list cannot be redrawn afterwards.
int EditPit37(Pit37ListContext* context, int mode);
int EditPit37V29(Pit37ListContext* context, int mode);

// A new return given up: its attachment rows and its amounts row are
// removed, the return is marked deleted and the list moves one row back.
// False when the attachment rows could not be removed: the return stays.
bool CancelNewPit37();
