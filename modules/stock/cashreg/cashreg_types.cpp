/*
 * Maps the register type code of the warehouse options to one fixed row holding its driver family,
 * options page, serial line and limits, found by a linear search that hands back a reference into
 * read-only static data.
 */
#include "modules/stock/cashreg/cashreg_types.h"

namespace {

using F = RegisterFamily;
using L = RegisterLine;

// The row of type 1 must stay first, since the search falls back on kRows[0]; the others may stand
// in any order while no type repeats.
const RegisterTypeRow kRows[] = {
    {1, F::kNone, 0, L::kNone, false, 60, 0, 0},
    {4, F::kElzab, 10, L::kNone, false, 60, 1, 16},
    {17, F::kTango, 9, L::kHardware, true, 20, 1, 42},
    {15, F::kTango, 16, L::kHardware, true, 20, 1, 42},
    {10, F::kTango, 16, L::kHardware, true, 20, 1, 42},
    {9, F::kDsa, 13, L::kHardware, false, 60, 1, 8},
    {2, F::kPs2000, 11, L::kPs2000, false, 10, 1, 20},
    {3, F::kCr280, 12, L::kPlain, false, 60, 1, 16},
    {7, F::kCr280, 12, L::kPlain, false, 60, 1, 16},
    {8, F::kCr280, 12, L::kPlain, false, 60, 1, 16},
    {14, F::kCr280, 12, L::kPlain, false, 60, 1, 16},
    {11, F::kDsa, 17, L::kHardware, false, 60, 1, 7},
    {12, F::kDsaV, 17, L::kHardware, false, 60, 1, 20},
    {13, F::kDsaV, 17, L::kTwoStops, false, 60, 1, 40},
    {5, F::kOmron, 14, L::kPlain, false, 60, 1, 99},
    {6, F::kAdax, 15, L::kAdax, false, 60, 0, 64},
    {16, F::kAdax, 15, L::kAdax, false, 60, 0, 64},
};

}  // namespace

const RegisterTypeRow& RegisterTypeRowOf(int type) {
  for (const RegisterTypeRow& r : kRows)
    if (r.type == type) return r;
  return kRows[0];
}
