// The entry window of a PIT-37 return (every variant): the pages over
// the return's and its amounts row's buffers, the rules that keep the
// derived fields and the visible controls current, and the save with F2.
#pragma once

struct Pit37ListContext;

// Mode 0 adds a return (prepared and appended first), 1 changes the
// current one.  0, or -3 when the list cannot be redrawn afterwards.
int EditPit37(Pit37ListContext* context, int mode);
int EditPit37V29(Pit37ListContext* context, int mode);
// The windows of the working years before 2022 by the list's variant: 2021
// (28), 2018 to 2020 (25 to 27), 2015 to 2017 (22 to 24).
int EditPit37V28(Pit37ListContext* context, int mode);
int EditPit37Years2018To2020(Pit37ListContext* context, int mode);
int EditPit37Before2018(Pit37ListContext* context, int mode);

// A new return given up: its attachment rows and its amounts row are
// removed, the return is marked deleted and the list moves one row back.
// False when the attachment rows could not be removed: the return stays.
bool CancelNewPit37();
