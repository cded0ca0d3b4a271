// The computation of a PIT-36 return of the working years from 2023
// (variant 31): every derived box from the typed and filled boxes of the
// return (its box map, pit36_boxes_v31.cpp) and its PIT/O and PIT/D rows,
// on the current record buffers of the return's four rows (after
// PositionPit36Return).  Nothing is written to the tables: the caller saves.
#pragma once

// Recomputes the current return; the argument is not read.  May show the
// caps' warnings and ask to correct an attachment.
void ComputePit36V31(int step);
