// The PIT-36 computation of the working years 2013 to 2016 (form variants
// 19, 20, 22 and 23): the derived boxes of the return's two rows.
#pragma once

// Runs the computation over the current rows of Q5PDRR and Q5PDRN (their
// buffers only; the caller writes them).  `step` is what caused the run
// (unused: every run computes everything).
void ComputePit36V19To25(int step);
