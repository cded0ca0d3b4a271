// Helpers of the annual returns' rows (see annual_returns.h).
#include "common/decl/annual_returns.h"

#include "common/tables/special.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"

const char* FilingPurposeText(char code) {
  switch (code) {
    case '1':
      return "złożenie"_cp;
    case '2':
      return "korekta"_cp;
    default:
      return "";
  }
}

long NextAnnualReturnLink() {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  if (!t || !rec) return 0;
  const int32_t keep = d4recno(t);
  long highest = 0;
  for (int32_t r = 1; r <= d4reccount(t); ++r)
    if (d4go(t, r) == 0 && f4long(rec) > highest) highest = f4long(rec);
  if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
  return highest + 1;
}
