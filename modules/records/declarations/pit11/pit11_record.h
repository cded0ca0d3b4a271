// The PIT-11 information from 2022 (variant 29): a row of the annual
// returns (Q5PDRR, TYP '8') and its row of the return amounts (Q5PDRN, REK =
// the first row's REC), both in their record buffers while the information
// is made, edited, printed or written.  Boxes O.., N.., K.. without a table
// are fields of Q5PDRR; the amounts row holds the boxes named PDRN.O...
#pragma once

// The value of a box of Q5PDRR / of the amounts row (0 for a missing field
// or table).
double Pit11Box(const char* name);
double Pit11Amount(const char* name);
// Writes a box with its field's own width and decimals (the advances N..
// are whole numbers).
void SetPit11Box(const char* name, double value);
void SetPit11Amount(const char* name, double value);

// The derived boxes: the income of rows E.1 to E.3, E.5 to E.9 and E.15,
// the contribution totals (boxes 95, 96), the total of section F and those
// of the relief for the young and of the PIT-0 reliefs.
void RecomputePit11Totals();

// A new information for the current employee in both blanked buffers (the
// returns table locked by the caller): 0; 1 to skip the person (no tax
// office; while generating also one who has an information of the year or
// whose office is not in the register); -1 when neither address is usable
// (the user told).  A second information of the year is a correction.
int NewPit11Record(int generating);
