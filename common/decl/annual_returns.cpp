// Helpers of the annual returns' rows (see annual_returns.h).
#include "common/decl/annual_returns.h"

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"

const char* ForeignIdentifierKindText(char kind) {
  switch (kind) {
    case '1': return "numer identyfikacyjny TIN";
    case '2': return "numer ubezpieczeniowy";
    case '3': return "paszport";
    case '4': return "urzędowy dokument tożsamości"_cp;
    case '8': return "inny rodzaj identyfikacji podatkowej";
    case '9': return "inny dokument tożsamości"_cp;
    default: return "";
  }
}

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

namespace {
long g_knownHighestLink = -1;  // -1: read from the table
}  // namespace

void AnnualReturnLinksKnown(long highest) { g_knownHighestLink = highest; }
// Only raises the known highest, so rows may be reported in any order. While nothing is known (-1)
// the call changes nothing, and the next number still comes from the table.
void AnnualReturnLinkStored(long link) {
  if (g_knownHighestLink >= 0 && link > g_knownHighestLink) g_knownHighestLink = link;
}
void AnnualReturnLinksForgotten() { g_knownHighestLink = -1; }

long NextAnnualReturnLink() {
  // A highest of 0 counts as known: it gives 1, and 41 gives 42, without moving the table.
  if (g_knownHighestLink >= 0 && AnnualReturnsBinding.table) return g_knownHighestLink + 1;
  DbfTable* t = AnnualReturnsBinding.table;
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  if (!t || !rec) return 0;
  // The scan moves the table, so the caller's record number is noted and gone back to when it was
  // a real record.
  const int32_t keep = d4recno(t);
  long highest = 0;
  // Goes by record number, so neither the selected tag nor the order of the links matters.
  for (int32_t r = 1; r <= d4reccount(t); ++r)
    if (d4go(t, r) == 0 && f4long(rec) > highest) highest = f4long(rec);
  if (keep >= 1 && keep <= d4reccount(t)) d4go(t, keep);
  return highest + 1;
}

bool PositionReturnAmounts() {
  DbfTable* amounts = ReturnAmountsBinding.table;
  if (!amounts) return false;
  DbfField* rec = BoundField(&AnnualReturnsBinding, "REC");
  const long number = AnnualReturnsBinding.table && rec ? f4long(rec) : 0;
  d4tag_select(amounts, ReturnAmountsBinding.tags[0]);
  DbfField* rek = BoundField(&ReturnAmountsBinding, "REK");
  // A row counts only when the seek reports success and its REK equals the number looked for.
  if (AnnualReturnsBinding.table && d4recno(AnnualReturnsBinding.table) >= 1 &&
      d4seek_double(amounts, static_cast<double>(number)) == 0 && rek && f4long(rek) == number)
    return true;
  // The blank buffer keeps the amounts of a previously read return from passing for this one's.
  // Clearing the changed flag afterwards keeps the blank from being written out when the table
  // next moves.
  d4go_eof(amounts);
  d4blank(amounts);
  d4changed(amounts, 0);
  return false;
}

int DeleteReturnAmounts(long link) {
  DbfTable* amounts = ReturnAmountsBinding.table;
  if (!amounts || link <= 0) return 0;
  d4tag_select(amounts, ReturnAmountsBinding.tags[0]);
  DbfField* rek = BoundField(&ReturnAmountsBinding, "REK");
  // A link without an amounts row is success, as there is nothing to delete.
  if (d4seek_double(amounts, static_cast<double>(link)) != 0 || !rek || f4long(rek) != link) return 0;
  const int32_t row = d4recno(amounts);
  const int locked = go_and_lock(amounts, row);
  if (locked != 0) return locked;
  d4delete(amounts);
  return write_and_unlock(amounts);
}
