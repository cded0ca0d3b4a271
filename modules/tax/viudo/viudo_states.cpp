/*
 * Ties the 27 rows of kViuDoStates to the bound tables: a state's index leads to its two fields in
 * the return, and a walk by key reaches the return's supply and correction rows. The row position
 * is the shared index, so kViuDoBalanceOrder, ViuDoStateIndex and the two field getters depend on
 * the order of kViuDoStates.
 */
#include "modules/tax/viudo/viudo_states.h"

#include <cstring>
#include <string>

#include "common/decl/decl_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

const ViuDoState kViuDoStates[kViuDoStateCount] = {
    {"AT", "ATV", "ATK", "AUSTRIA"},
    {"BE", "BEV", "BEK", "BELGIA"},
    {"BG", "BGV", "BGK", "BUŁGARIA"_cp},
    {"HR", "HRV", "HRK", "CHORWACJA"},
    {"CY", "CYV", "CYK", "CYPR"},
    {"CZ", "CZV", "CZK", "CZECHY"},
    {"DK", "DKV", "DKK", "DANIA"},
    {"EE", "EEV", "EEK", "ESTONIA"},
    {"FI", "FIV", "FNK", "FINLANDIA"},
    {"FR", "FRV", "FRK", "FRANCJA"},
    {"EL", "ELV", "ELK", "GRECJA"},
    {"ES", "ESV", "ESK", "HISZPANIA"},
    {"NL", "NLV", "NLK", "HOLANDIA"},
    {"IE", "IEV", "IEK", "IRLANDIA"},
    {"XI", "XIV", "XIK", "IRLANDIA PŁN"_cp},
    {"LT", "LTV", "LTK", "LITWA"},
    {"LU", "LUV", "LUK", "LUKSEMBURG"},
    {"LV", "LVV", "LVK", "ŁOTWA"_cp},
    {"MT", "MTV", "MTK", "MALTA"},
    {"DE", "DEV", "DEK", "NIEMCY"},
    {"PT", "PTV", "PTK", "PORTUGALIA"},
    {"RO", "ROV", "ROK", "RUMUNIA"},
    {"SK", "SKV", "SKK", "SŁOWACJA"_cp},
    {"SI", "SIV", "SIK", "SŁOWENIA"_cp},
    {"SE", "SEV", "SEK", "SZWECJA"},
    {"HU", "HUV", "HUK", "WĘGRY"_cp},
    {"IT", "ITV", "ITK", "WŁOCHY"_cp},
};

// AT .. LU, then MT .. SE, LV, HU, IT.
const int kViuDoBalanceOrder[kViuDoStateCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                  14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 17, 25, 26};

// Compares two characters, so "DE" followed by blanks gives 19; null or a code not in the table
// gives -1, which the field getters below turn into null.
int ViuDoStateIndex(const char* code) {
  if (!code) return -1;
  for (int i = 0; i < kViuDoStateCount; ++i)
    if (std::strncmp(code, kViuDoStates[i].code, 2) == 0) return i;
  return -1;
}

DbfField* ViuDoStateVat(int index) {
  return index >= 0 && index < kViuDoStateCount ? BoundField(&ViuDoBinding, kViuDoStates[index].vatField) : nullptr;
}

DbfField* ViuDoStateCorrection(int index) {
  return index >= 0 && index < kViuDoStateCount ? BoundField(&ViuDoBinding, kViuDoStates[index].correctionField)
                                                : nullptr;
}

void ForViuDoRows(long record, int tagIndex, char kind, const std::function<void()>& each) {
  DbfTable* t = ViuDoRowsBinding.table;
  if (!t) return;
  DbfField* rek = BoundField(&ViuDoRowsBinding, "REK");
  DbfField* tyd = BoundField(&ViuDoRowsBinding, "TYD");
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, ViuDoRowsBinding.tags[tagIndex]);
  // For return 42 and kind '1' the key is "    421": the number right-aligned in six places, then
  // the kind.
  const std::string key = PrintfQStr("%6li%c", record, kind);
  for (int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size())); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // The tag goes on past the return's rows, so the first row of another return or kind ends the
    // walk. The callback must leave the table's record and tag alone, as d4skip goes on from them.
    if (f4long(rek) != record || f4int(tyd) != kind - '0') break;
    if (!d4deleted(t)) each();
  }
  d4tag_select(t, saved);
}
