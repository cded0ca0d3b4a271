// The computation of a PIT-37 return, one routine for every form variant:
// the variant's rules decide where the years differ.  It works on the
// record buffers of the current return (AnnualReturnsBinding) and of its
// amounts row (ReturnAmountsBinding, positioned by the caller), reads the
// return's PIT/O and PIT/D rows of the attachment table, and stores
// nothing: the window, the take-over or the export writes the records.
// Amounts above their limits are cut with a warning, or, when an
// attachment holds them, the user is asked whether to correct it.
#pragma once

#include "modules/tax/pit37/pit37_variants.h"

// The amounts the computation used as the limits of the attachment
// deductions the last time it ran: the income left for part B of PIT/O of
// the taxpayer (T) and of the spouse (S), and the tax left for part C (C).
// The entry window hands them to the attachment editor when it reconciles
// the return with its PIT/O on saving.
struct Pit37Limits {
  double taxpayerPartB, spousePartB, partC;
};
const Pit37Limits& LastPit37Limits();

// The computation by the rules given.
void ComputePit37(Pit37Rules rules);

// The computations by the variants' names.
void ComputePit37V30();
void ComputePit37V29();
void ComputePit37V28();
void ComputePit37Years2018To2020();
void ComputePit37Before2018();

// The divisor of the tax base: 1 for a return filed individually (A01
// '1'), 2 for every other manner.
int Pit37BaseDivisor();
