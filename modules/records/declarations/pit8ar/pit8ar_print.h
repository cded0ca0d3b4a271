// The text form of the annual PIT-8AR return from 2013: from 2019 the
// purpose window on the January row (to 2018 the print options ask the
// correction and the filler), the year's boxes on the pages of the
// version's form (to 2022 also on the pre-printed form), previewed and
// printed and stored under (1, 5, 0, 0, year); a correction's reasons asked
// for as the version wants and printed as the ORD-ZU attachment.
#pragma once

// " PIT-8AR " of the register (its months open): 0, or -1 when nothing
// was printed.
int PrintPit8arForm();
