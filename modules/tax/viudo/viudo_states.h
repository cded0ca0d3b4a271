// The member states of consumption of the VIU-DO return: one row per state
// in the order of the return's fields (and of its panel and printed
// balance), with the names of its two fields, its label in the list's
// panel and its name in the printed balance; the order in which the XML
// file lists the balances; and the walk over a return's rows.
#pragma once
#include <functional>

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

// The tags of the rows table (ViuDoRowsBinding) that list a return's
// supply rows (by state, kind, rate kind and rate) and its correction rows
// (by state, corrected year and quarter).
enum : int { kViuDoSupplyRowsTag = 1, kViuDoCorrectionRowsTag = 2 };
// Calls `each` on every undeleted row of the return `record` of the kind
// ('1' supplies, '2' corrections) in the tag, from the key "%6i<kind>";
// the table's selected tag is restored afterwards.  Nothing without the
// table.
void ForViuDoRows(long record, int tagIndex, char kind, const std::function<void()>& each);
