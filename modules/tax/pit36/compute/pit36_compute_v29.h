// The computation of a PIT-36 return of working year 2021 (variant 29): every
// derived box from the boxes typed and the return's attachment rows, on the
// current record buffers of the return's four rows (after
// PositionPit36Return).  Nothing is written to the tables: the caller saves.
#pragma once

struct DbfField;

// income := max(revenue - costs, 0), loss := max(costs - revenue, 0).
void SplitIncomeLoss(double revenue, double costs, DbfField* income, DbfField* loss);

// The loss adjustment of one person and part: when there is a loss the
// increase and the decrease take the PIT/WZ amounts (otherwise they keep
// what was typed); the loss after the increase, the loss left after the
// decrease and the excess of the decrease, which is added to the base.
void AdjustLoss(DbfField* loss, DbfField* increase, DbfField* increaseWz, DbfField* afterIncrease,
                DbfField* decrease, DbfField* decreaseWz, DbfField* left, DbfField* added);

// Recomputes the current return; the argument is not read.  May show the
// limits' warnings and ask to correct an attachment.
void ComputePit36V29(int page);
