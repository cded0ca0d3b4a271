// The PIT-36L text-form print of every variant and its stored copy, on the
// annual returns' print frame (modules/tax/annual_print/).
#pragma once

struct Pit36LVariant;

// What a variant's print draws: its own resources and numbering.
struct Pit36LPrintLayout;
extern const Pit36LPrintLayout kPit36LPrintV20;
extern const Pit36LPrintLayout kPit36LPrintV19;
extern const Pit36LPrintLayout kPit36LPrintV18;
// 2018 to 2020 (PIT-36L and PIT-36LS): the variant of the return's year.
extern const Pit36LPrintLayout kPit36LPrintV17;
extern const Pit36LPrintLayout kPit36LPrintV14;
extern const Pit36LPrintLayout kPit36LPrintV12;
extern const Pit36LPrintLayout kPit36LPrintV11;
extern const Pit36LPrintLayout kPit36LPrintV10;
extern const Pit36LPrintLayout kPit36LPrintV9;

// Prints the current return by its variant's layout (fromList 1 from the
// list's menu, 0 after saving); the printed pages become the return's
// stored copy.  0.
int PrintPit36LReturn(const Pit36LVariant* variant, int fromList);
// The return's stored copy (and its ORD-ZU's for a correction) shown
// again.  0.
int ReprintPit36LArchive(const Pit36LVariant* variant);
