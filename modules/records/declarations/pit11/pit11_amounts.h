// The amounts of a PIT-11 information: one person's salary rows and civil
// contracts of the working year summed into the boxes of the form, the
// split of other-sources income, the relief for the young with its yearly
// limit, and the recomputation of the derived boxes.  The register of the
// annual returns (Q5PDRR rows of TYP '8') and the per-employee information
// before 2018 (Q5PI11) are both filled by these sums.
//
// The current employee is the record of Q5PRAC; the relief for the young is
// the salary rows' own test (YouthReliefAppliesOnDate, employee_reliefs.h).
#pragma once

#include <functional>

#include "modules/records/declarations/pit11/pit11_variants.h"

struct DbfTable;
struct TableBinding;

// The current employee's rows of a table on its tag of the employee number
// (`seek` positions the first): `add` for each live row; the engine's
// status of the last move (3, the end of his rows, is the normal end).
int WalkEmployeeRows(TableBinding* table, int (*seek)(long employee), const std::function<void()>& add);
// The table locked whole while `run` reads it: 0, 50 when the user gave
// up waiting for the lock, -1 on an error (of the lock or of `run`).
int ReadUnderTableLock(DbfTable* table, const std::function<int()>& run);

// The sums of one filling, named by the box of the register row they go to
// (O01 ... O71, N01 ... N49, as numbered by the rules' form).
struct Pit11Accumulator {
  Pit11Rules rules = Pit11Rules::kFrom2019;
  double youthLimit = 0;         // exempt revenue of the young allowed in the year
  double o[72] = {};             // o[k]: box Ok
  double n[50] = {};             // n[k]: box Nk
  // Exempt revenue of the young so far: from employment (box O64) and from
  // commission contracts (box O24); the contributions falling on it.
  double exemptSalaries = 0, exemptContracts = 0;
  double socialExemptSalaries = 0, healthExemptSalaries = 0;
  double socialExemptContracts = 0, healthExemptContracts = 0;
};

// The yearly limit of the exempt revenue of the young (the salary year table).
double YouthReliefLimit(int year);
// An accumulator for the working year: the rules of its variant (those of
// 2018 before 2019) and its limit.
Pit11Accumulator Pit11AccumulatorOfYear(int year);

// Adds the current employee's contracts (Q5UMOW of the working year, open)
// or salary rows (Q5PENS of the working year, open) paid within the working
// year into the sums; the engine's status of the last move (3, the end of
// the table, is the normal end).
int AccumulatePit11Contracts(Pit11Accumulator* acc);
int AccumulatePit11Salaries(Pit11Accumulator* acc);
// Zeroes the sums, then accumulates the contracts and the salary rows, each
// table locked whole while it is read.  0; 50 when the user gave up waiting
// for a lock (the sums are then not to be used: nothing may be stored from
// them); -1 on an engine error.
int AccumulatePit11(Pit11Accumulator* acc);

// Fills the amount boxes of the Q5PDRR record buffer (TYP '8') for the
// current employee: AccumulatePit11, every box of the rules written from
// its sum, the derived boxes recomputed, K01 5 ("BRAK") without revenue of
// row E.1.  As AccumulatePit11; on a non-zero answer the buffer is left as
// it was.
int FillPit11Amounts(Pit11Accumulator* acc);

// The derived boxes of the Q5PDRR record buffer: the forms from 2019, and
// the form of 2018.
void RecalcPit11V25();
void RecalcPit11V24();
