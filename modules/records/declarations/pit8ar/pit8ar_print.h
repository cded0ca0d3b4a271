// The printout of the annual PIT-8AR return from 2022: the purpose window
// on the January row, the year's boxes on the pages of the version's form
// (the 2022 form also on the pre-printed form), previewed and printed and
// stored under (1, 5, 0, 0, year); a correction's reasons asked for when
// blank and printed as the ORD-ZU attachment.
#pragma once

// " PIT-8AR " of the register (its months open): 0, or -1 when nothing
// was printed.
int PrintPit8arForm();
