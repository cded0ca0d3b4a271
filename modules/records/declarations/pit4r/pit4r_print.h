// The printouts of PIT-4R: the annual return's text form from 2018 (three
// pages of the year's version, also on the pre-printed form; stored under
// (1, 19, 0, 0, year)) after its declaration window (2018: the explanation
// of a difference), with a correction's ORD-ZU attachment; and from 2023
// the sheet of one month "PIT zaliczki" (stored under (1, 16, record,
// month, year)).  Q5PZAL of the working year is open.
#pragma once

// " PIT-4R ": 0, or -1 when nothing was printed.
int PrintPit4r();
// The month sheet of the current row: 0 printed, 1 left, -1 failed.
int PrintPit4rMonthSheet();
