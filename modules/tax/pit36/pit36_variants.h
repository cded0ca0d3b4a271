// The published variants of the PIT-36 and PIT-36S forms as data.
//
// One `Pit36Variant` record per variant in one table (pit36_variants.cpp):
// the working years it serves, the codes and namespaces of its
// e-declaration, its e-filing register kind and its box map (box, table,
// field).  The computations, screens, writers and prints of a variant read
// its record; the slots for their own data (the element rules of the
// e-declaration, the screen pages, the print resources) are filled by them.
// A new variant is one more record.
#pragma once
#include <cstdint>
#include <string>

#include "modules/tax/returns/pit/pit36_boxes.h"

// The box map of variant 29 (pit36_boxes_v29.cpp).
extern const Pit36BoxMap kPit36BoxMapV29;
// The box map of variant 30 (pit36_boxes_v30.cpp).
extern const Pit36BoxMap kPit36BoxMapV30;
// The box map of variant 31 (pit36_boxes_v31.cpp).
extern const Pit36BoxMap kPit36BoxMapV31;

// The table, PIT-36 variants in the order of their years, then PIT-36S.
extern const Pit36Variant kPit36Variants[];
extern const int kPit36VariantCount;

// The variant of the form that serves the working year for a return of
// `returnYear` (0: the working year): a record that names the return's year
// comes before one that serves any; null when none serves the year.
const Pit36Variant* FindPit36Variant(char form, int workingYear, int returnYear = 0);
// The record of the working year's form variant for the list kind ('5'
// PIT-36S, any other PIT-36).
const Pit36Variant* Pit36VariantOfList(char returnKind, int workingYear);
// The record of a variant number of the form, null when there is none.
const Pit36Variant* Pit36VariantRecord(char form, int variant);
