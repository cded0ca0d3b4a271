// The slot rows of the PIT-36L print forms of 2013 to 2021 (written with
// their templates and slot tables by tools/formgen/pit36l_old_forms.py) and
// the conditions and routines of the PIT-36L print forms that the rows name.
#pragma once
#include <cstdint>

#include "modules/tax/annual_print/annual_print.h"

// The tables a field reference names.
enum : uint8_t { kReturn, kNext };

// The conditions of the rows.
enum : uint8_t {
  kAlways,
  kIfCorrection,   // A01 '2'
  kIfExemption,    // A03 'T'
  kIfRelief1,      // the characters of B04
  kIfRelief2,
  kIfRelief3,
  kIfLosses,       // O09 above zero
  kIfYear,         // L02 not zero
  kIfEstateYear,   // L03 not zero
  kConditionCount
};

// The routines of the rows.
enum : uint8_t {
  kNoRoutine,
  kIdentifier,  // box 1: the NIP's digits
  kReference,   // box 2: the reference of the sent e-declaration
  kRevenue,     // the revenue with the PIT/ZG income (and the addition)
  kLabels,      // the form's name and variant written into the template
  kRoutineCount
};

extern const AnnualPrintPage kPrintLayoutV18[];
extern const AnnualPrintPage kPrintLayoutV17[];
extern const AnnualPrintPage kPrintLayoutV16[];
extern const AnnualPrintPage kPrintLayoutV15[];
extern const AnnualPrintPage kPrintLayoutV14[];
extern const AnnualPrintPage kPrintLayoutV12[];
extern const AnnualPrintPage kPrintLayoutV11[];
extern const AnnualPrintPage kPrintLayoutV10[];
extern const AnnualPrintPage kPrintLayoutV9[];
