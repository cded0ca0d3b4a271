// The figures a PIT-36 or PIT-36S return takes from its attachment rows:
// business income (PIT/B), foreign income (PIT/ZG), minor children's income
// (PIT/M), deductions and reliefs (PIT/O), research costs (PIT/BR), the
// housing reliefs (PIT/D) and the bad debts (PIT/WZ), and the count of each
// kind for the list and the writers.
#pragma once

// On the current rows of the return (Q5PDRR, Q5PDRN, Q5PDRA, Q5PDRB): every
// attachment-derived box and counter zeroed, then taken over kind by kind
// from the return's attachment rows (Q5PDRX, under the lock of the whole
// table), the return recomputed after each group (ComputePit36 with the
// group's step), or once when the return has no attachment row left, and
// the four rows written and flushed.  The flush result
// (0 when written).
int ApplyPit36Attachments();

// The pool number of the PIT/D row's field (O03 or O06) that holds the
// taxpayer's interest relief of part B.1, by the working year's rule: up to
// 2020 (one relief for both) the row's O06 when it is above 0, else its O03;
// from 2021 the whole relief (O03) on a return filed without the spouse, the
// taxpayer's share (O06) on one with a spouse part.  The attachment transfer
// and every computation read it by this one rule.
constexpr int PitDInterestField(int workingYear, bool alone, double o06) {
  return workingYear <= 2020 ? (o06 > 0 ? 6 : 3) : (alone ? 3 : 6);
}
