// The rows of a VAT return's VAT-ZD attachment.
#include "modules/tax/vat/vat_zd_rows.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/tax/returns/vat/vat7_variants.h"

namespace {

// Order 5 of the bad-debt table: kind, year and month of the settlement,
// period letter.
constexpr int kPeriodOrder = 4;

DbfField* Field(const char* name) { return BoundField(&BadDebtReliefBinding, name); }
// A field that cannot be bound reads as 0, so the row tests need no null check.
long Whole(const char* name) {
  DbfField* f = Field(name);
  return f ? f4long(f) : 0;
}
double Amount(const char* name) {
  DbfField* f = Field(name);
  return f ? f4double(f) : 0.0;
}

}  // namespace

int SeekVatZdRows(int year, int period, char letter) {
  DbfTable* t = BadDebtReliefBinding.table;
  if (!t || !BadDebtReliefBinding.tags[kPeriodOrder]) return 0;
  d4tag_select(t, BadDebtReliefBinding.tags[kPeriodOrder]);
  // The index key is 1 + 4 + 2 + 1 = 8 characters; the ninth byte is for the terminator.
  char key[9];
  BadDebtReliefKey(key, year, period, letter);
  // A seek that stops on a later key returns non-zero and counts as not found.
  return d4seek(t, key) == 0 && !d4eof(t) ? 1 : 0;
}

int VatZdRowInReturn(int year, int period, char letter) {
  DbfTable* t = BadDebtReliefBinding.table;
  if (!t || d4eof(t) || d4bof(t)) return 0;
  DbfField* okr = Field("OKR");
  return Whole("ETY") == 1 && Whole("RZL") == year && Whole("MZL") == period && okr && f4char(okr) == letter;
}

int VatZdRowReported(char purpose) {
  if (!(Amount("KNE") < 0 || Amount("KPO") < 0)) return 0;
  // CDE 0 fits both purposes; otherwise the digit must match, so purpose '2' takes CDE 2 and
  // leaves out CDE 1.
  const long cde = Whole("CDE");
  return cde == 0 || cde == purpose - '0';
}

int CountVatZdRows(int year, int period, char letter, char purpose) {
  int count = 0;
  if (!SeekVatZdRows(year, period, letter)) return 0;
  // The selected order keeps the rows of one return together, so the first foreign row, or the end
  // of the table, ends the count.
  for (DbfTable* t = BadDebtReliefBinding.table; VatZdRowInReturn(year, period, letter); d4skip(t, 1))
    count += VatZdRowReported(purpose);
  return count;
}
