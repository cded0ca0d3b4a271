// The PIT-36L text-form print of the variants from 2022 and its stored
// copy, on the annual returns' print frame (modules/tax/annual_print/).
#pragma once

struct Pit36LVariant;

// What a variant's print draws: its own resources and numbering.
struct Pit36LPrintLayout;
extern const Pit36LPrintLayout kPit36LPrintV20;
extern const Pit36LPrintLayout kPit36LPrintV19;

// Prints the current return by its variant's layout (fromList 1 from the
// list's menu, 0 after saving); the printed pages become the return's
// stored copy.  0.
int PrintPit36LReturn(const Pit36LVariant* variant, int fromList);
// The return's stored copy (and its ORD-ZU's for a correction) shown
// again.  0.
int ReprintPit36LArchive(const Pit36LVariant* variant);
