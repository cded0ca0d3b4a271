// The computation of a PIT-36 return of the working year 2022 (variant 30):
// every derived box from the typed and filled boxes of the return (its box
// map, pit36_boxes_v30.cpp) and its PIT/O and PIT/D rows, on the current
// record buffers of the return's four rows (after PositionPit36Return).
// Nothing is written to the tables: the caller saves.
#pragma once

struct DbfField;

// The loss chain of one person and source: with a loss L the increase I and
// the decrease D take the PIT/WZ amounts, the loss after the increase
// AI := L + I, the loss left AD := max(AI - D, 0) and the addition to the
// base A := max(D - AI, 0).  Without a loss all five are 0: the PIT/WZ
// amounts then move the base directly and must not count here as well.
void ApplyLossChain(DbfField* loss, DbfField* increase, DbfField* increaseWz, DbfField* afterIncrease,
                    DbfField* decrease, DbfField* decreaseWz, DbfField* left, DbfField* added);

// Recomputes the current return; the argument is not read.  May show the
// caps' warnings and ask to correct an attachment.
void ComputePit36V30(int step);
