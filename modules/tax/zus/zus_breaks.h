// The breaks (absences such as sickness or maternity) of a monthly ZUS
// record: rows of Q5WSSK of the working year whose REK is the record's
// number, listed and edited from the ZUS browse, counted as the record's
// absence days and reported in ZUSRSA.
#pragma once
#include <cstdint>

// The list of the current monthly ZUS record's breaks (the partners table
// is positioned on the record's person first).  0.
int ZusBreaksList();

// The sum of the day counts of the record's breaks (a break counts
// DDO - DOD + 1 days when both dates are filled); 0 when there are none.
int BreakDaysOfRecord(int32_t record);
