// The amounts of the per-employee PIT-11 information of the working years
// before 2018: a row of Q5PI11 filled from the sums of the 2018 form's
// rules (pit11_amounts.h) and its derived boxes.
#pragma once

struct Pit11Accumulator;

// Fills the payroll-filled fields of the current Q5PI11 record buffer for
// the current employee, replacing their values, then RecalcPit11Old.  As
// AccumulatePit11: 0, 50 when a lock was given up, -1 on an error; on a
// non-zero answer the buffer is left as it was.
int FillPit11OldAmounts(Pit11Accumulator* acc);
// The derived fields of the current Q5PI11 record buffer.
void RecalcPit11Old();
