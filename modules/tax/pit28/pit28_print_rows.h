// The slot rows of the PIT-28 print forms of 2014 to 2021 (written with
// their templates and slot tables by tools/formgen/pit28_old_forms.py) and
// the conditions and routines of those forms that the rows name.
#pragma once
#include <cstdint>

#include "modules/tax/annual_print/annual_print.h"

namespace pit28print {

// The tables a field reference names: the return row, its amounts row.
enum : uint8_t { kReturn, kNext };

// The conditions of the rows.
enum : uint8_t {
  kAlways,
  kIfCorrection,      // A01 '2'
  kIfYear,            // L02 above zero
  kIfNotExempt,       // A03 not '1' (2021: not exempt from all revenue)
  kIfSpouse,          // A05 '1' or '2' (2021: the spouse's PIT/D)
  kIfNotExemptA02,    // A02 not '1' (2018-2020)
  kIfNotPit28S,       // the return is not a PIT-28S
  kIfOutsideSpouse,   // no PIT/D of one's own (K02 0) and A03 '1' or '2'
  kConditionCount
};

// The routines of the rows.
enum : uint8_t {
  kNoRoutine,
  kIdentifier,     // box 1: the identifier's digits and its caption
  kReference,      // box 2: the reference of the sent e-declaration
  kLabels,         // the form's name and variant written into the template
  kFirstChars,     // the first `width` characters of the field
  kSpouseOffice,   // H02 on the slot's line, H03 on the next (pre-printed: joined, split)
  kRoutineCount
};

extern const AnnualPrintPage kPrintLayoutV24[];
extern const AnnualPrintPage kPrintLayoutV23[];
extern const AnnualPrintPage kPrintLayoutV22[];
extern const AnnualPrintPage kPrintLayoutV21[];
extern const AnnualPrintPage kPrintLayoutV20[];
extern const AnnualPrintPage kPrintLayoutV18[];

}  // namespace pit28print
