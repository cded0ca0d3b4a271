// The register of the PIT-11 informations of the working years from 2022
// (variant 29): rows of the annual returns (Q5PDRR, TYP '8', L01 the
// working year) each with its row of the return amounts (Q5PDRN), made
// from the year's salary rows and contracts, edited on the seven-page
// form, printed, written as e-declarations and locked once sent.
#pragma once

// The employees list's " PIT-11 " from 2022: the register over the
// employees table (open, positioned) and the year's salary and contract
// tables (open).  The employees list's redraw code.
int Pit11List(int);

// " Dopisz " (0) and " Modyfikuj " (1) of the register (its tables open):
// the information filled from the payroll, the form, and after F2 the
// ORD-ZU reasons of a correction, the printout and the offer of its file.
// The list's redraw code.
int EditPit11(int modify);
// " Generuj ": an information, filed at once, for every person with income
// and none of the year yet.  The number added.
int GeneratePit11ForAll();
// The send state of the year's informations copied from the e-filing
// register (Q5DEKL): a register row of another declaration resets the
// information (told).  Under the whole-table lock of Q5PDRR; nothing when
// the lock is refused.
void RefreshPit11SendStatus();
// 1 when row `link` of the e-filing register (open) is this information's
// file: kind 3, of the person named by G02 and E03 of the current row.
bool IsPit11RegisterRow(long link);
