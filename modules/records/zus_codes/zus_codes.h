// The dictionary of the codes of the ZUS declarations (Q5KZUS of the common
// card-file folder, shared by every firm), grouped by main code and group.
#pragma once

// " Kody ": the list over the open table; a new code starts with the main
// code, group and group name of the last one added here (1 and blanks at
// first).  0.
int ZusCodesBrowse();
