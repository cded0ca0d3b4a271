// The criteria of the purchase positions list (see purchase_list_filter.h).
#include "modules/vat/poslists/purchase_list_filter.h"

#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/browse/filters.h"
#include "env/text/convert.h"
#include "modules/vat/registers/purchase_fields.h"

namespace {

DbfField* Item(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
long ItemLong(const char* name) { return f4long(Item(name)); }

// The field's bytes equal the criterion's text over the field's length,
// letters compared without case.
bool SameText(DbfField* field, const char* text) {
  // The criterion is widened with blanks and compared over the whole field, so this is equality
  // and not a prefix test: "AB" against an 18-character KOT becomes "AB" and 16 blanks, and "ABC"
  // does not match.
  if (!field) return false;
  int length = static_cast<int>(f4len(field));
  char padded[81];
  std::memset(padded, ' ', sizeof padded);
  std::size_t n = std::strlen(text);
  std::memcpy(padded, text, n < sizeof padded ? n : sizeof padded);
  return FilterCompareStr(f4ptr(field), length, padded) == 0;
}

// The day number of a DBF date field; 0 when it is blank or invalid.
long DayOf(DbfField* field) {
  char date[9];
  // Field bytes carry no terminator, so the eight digits are copied and closed before the
  // conversion.
  std::memcpy(date, f4ptr(field), 8);
  date[8] = 0;
  long day = date4long(date);
  return day > 0 ? day : 0;
}

}  // namespace

int ReverseChargeClass(char re3) {
  switch (re3) {
    case 'N': return 1;
    case '5': return 4;
    case '8': return 3;
    default: return 2;
  }
}

// Criteria are joined by AND and the first that fails ends the test. Single choices are read at
// index 0, their active copy.
bool PurchaseListFilterPasses(const PurchaseListFilter& f) {
  if (f.acquisition[0] && ItemLong("STM") != f.acquisition[0]) return false;
  if (f.deduction[0] && f4char(Item("CZO")) != '0' + f.deduction[0]) return false;
  if (f.codeOn) {
    long kind = ItemLong("ZRP");
    // A position with ZRP 0 is not rejected by the kind, but its code must still match.
    if (kind != 0 && kind != f.codeKind) return false;
    if (!SameText(Item("KOT"), f.code)) return false;
  }
  if (f.contractorOn && !SameText(PurchaseDoc(kPdKDO), f.contractor)) return false;
  if (f.accountOn && !SameText(BoundField(&AccountsBinding, "NUM"), f.account)) return false;
  if (f.dateFromOn || f.dateToOn) {
    long day = DayOf(Item("DAV"));
    // Without a valid date a position fails as soon as either bound is on. Both bounds are
    // inclusive.
    if (day == 0) return false;
    if (f.dateFromOn && day < f.dateFromDay) return false;
    if (f.dateToOn && day > f.dateToDay) return false;
  }
  // These pairs hold the edit copy first, so the active mark is at index 1, unlike the single
  // choices. The array order must follow TYV: with FK and RK marked, entries 2 and 3 let kinds 3
  // and 4 pass.
  const uint8_t* kinds[] = {f.kindFV, f.kindRA, f.kindFK, f.kindRK, f.kindRR, f.kindMP};
  bool anyKind = false, kindPasses = false;
  long kind = ItemLong("TYV");
  for (int i = 0; i < 6; ++i) {
    if (!kinds[i][1]) continue;
    anyKind = true;
    if (kind == i + 1) kindPasses = true;
  }
  // With no kind marked the criterion is off and every kind passes.
  if (anyKind && !kindPasses) return false;
  if (f.costType[0] && ItemLong("TYW") != f.costType[0]) return false;
  if (f.purchaseType[0] && ItemLong("TYZ") != f.purchaseType[0]) return false;
  if (f.salesServed[0] && ItemLong("TYS") != f.salesServed[0]) return false;
  if (f.vatKind[0] && ItemLong("VAT") != f.vatKind[0]) return false;
  if (f.currencyOn && FilterCompareStr(f4ptr(Item("WAL")), 3, f.currency) != 0) return false;
  if (f.reverseCharge[0] && ReverseChargeClass(f4char(Item("RE3"))) != f.reverseCharge[0]) return false;
  return true;
}
