// The totals that the first PIT/O row of a return carries in the working
// years before 2018, refreshed whenever a PIT/O row of the return is stored
// and whenever one is deleted.
#pragma once

// Walks the current return's PIT/O rows and puts on its own first row (LPO
// 1): the donations of all rows (from 2016 by the kind of each donee in
// B06 into O01, O35, O37 and O03, the spouse's into O02, O36, O38 and O04;
// before 2016 every donee into O03 and O04), the totals of part B (O15,
// O16), the child reliefs of all rows (O21, O22) and the totals of part C
// (O25, O26).  The first row is written and left current; false when the
// return has no first PIT/O row (nothing written).
bool CarryPitOTotalsOld();
