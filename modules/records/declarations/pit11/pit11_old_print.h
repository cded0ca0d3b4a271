// The printout of the per-employee PIT-11 before 2018.
#pragma once

// The printout of the current Q5PI11 row: the address kind used (1 to 4),
// 9 when the addresses were refused, 10 when the print was cancelled.
int PrintPit11Old();
