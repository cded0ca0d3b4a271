// The log of an archive operation in its window: one row per member with
// the action and the name, the percentage done beside it.  Without an open
// archive window nothing is drawn.
#pragma once

void ArchiveLogLine(const char* action, const char* name);
void ArchiveLogPercent(int percent);
