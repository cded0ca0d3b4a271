// The member states of consumption of the VIU-DO return: one row per state
// in the order of the return's fields (and of its panel and printed
// balance), with the names of its two fields, its label in the list's
// panel and its name in the printed balance; and the order in which the
// XML file lists the balances.
#pragma once

struct DbfField;
struct TableBinding;

enum : int { kViuDoStateCount = 27 };

struct ViuDoState {
  const char* code;            // "AT"; "XI" Northern Ireland, "EL" Greece
  const char* vatField;        // the supplies VAT field, "ATV"
  const char* correctionField; // the corrections field, "ATK" (Finland "FNK")
  const char* name;            // in the printed balance, "AUSTRIA" (program code page)
};

// In field order: AT, BE, BG, HR, CY, CZ, DK, EE, FI, FR, EL, ES, NL, IE,
// XI, LT, LU, LV, MT, DE, PT, RO, SK, SI, SE, HU, IT.
extern const ViuDoState kViuDoStates[kViuDoStateCount];
// The states' indexes in the order of the XML balances (Latvia after
// Sweden).
extern const int kViuDoBalanceOrder[kViuDoStateCount];

// The index of the two-letter code (blanks after it ignored), or -1.
int ViuDoStateIndex(const char* code);

// The state's fields of the VIU-DO return (ViuDoBinding), or null.
DbfField* ViuDoStateVat(int index);
DbfField* ViuDoStateCorrection(int index);
