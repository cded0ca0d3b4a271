// A PIT-36 routine of the working years before 2018 that the return's
// computations call.
#pragma once

// On the current record of the return's amount pool (ReturnAmountsBinding):
// the sum of the twelve monthly amounts N49-N60 goes to O29 when O09 and O10
// (as whole numbers) are both 0, and O13 and O87 become 0; otherwise the sum
// goes to O13, and a sum put into O29 before leaves it (the supplement row
// of ReturnSupplementBinding, when current, remembers in O263 how much of
// O29 the sum was).  Only the record buffers change.  0, -1 when the table
// is not open or lacks a field.
int ZeroPit36Totals();
