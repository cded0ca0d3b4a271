// The PIT-36 and PIT-36S computation of the working years 2017 to 2020
// (variants 25 to 28): one routine that reads the working year for what the
// years do apart (the exempt income of art. 21 ust. 1 pkt 63b, the housing
// expenses, the monthly sums and the bad debts of 2020).  It works on the
// current rows of the return and changes their buffers only.
#pragma once

// The step number of the computation entry is not read.
void ComputePit36V25To28(int step);
