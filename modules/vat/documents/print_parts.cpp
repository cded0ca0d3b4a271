// The pieces every document printout uses (see print_parts.h).
#include "modules/vat/documents/print_parts.h"

#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/field_helpers.h"
#include "env/print/words.h"
#include "env/screen/validators.h"

namespace docprint {

TaxpayerData::TaxpayerData() {
  // A table that is already open is used as it stands. `opened_` stays false, so the destructor
  // leaves it to whoever opened it.
  if (TaxpayerBinding.table) {
    ok_ = true;
    return;
  }
  ok_ = OpenTaxpayerTable() == 0 && TaxpayerBinding.table;
  // Follows the pointer and not `ok_`, so a table left open by an unsuccessful opening is closed
  // too.
  opened_ = TaxpayerBinding.table != nullptr;
}

TaxpayerData::~TaxpayerData() {
  if (opened_ && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
}

DbfField* Taxpayer(const char* name) { return BoundField(&TaxpayerBinding, name); }

std::string FieldText(DbfField* field) {
  if (!field) return {};
  std::string s(f4ptr(field), f4len(field));
  std::size_t first = s.find_first_not_of(' ');
  // A field of blanks ends here, before `first` is used as a position.
  if (first == std::string::npos) return {};
  // The count of 2 makes the zero byte one of the trimmed characters; without it the set would end
  // at that zero.
  std::size_t last = s.find_last_not_of(" \0", std::string::npos, 2);
  return s.substr(first, last - first + 1);
}

std::string DateText(DbfField* date) {
  if (!date || FieldIsEmpty(date)) return {};
  return FldFullDateQStr(date);
}

int PutNameLines(PrintPage* page, int row, int col, TableBinding* position) {
  static const char* const kNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  int used = 0;
  for (const char* name : kNames) {
    std::string text = FieldText(BoundField(position, name));
    // A blank line takes no row: with NA1 and NA3 filled, the texts stand on `row` and `row + 1`.
    if (text.empty()) continue;
    PutText(page, kData, row + used, col, text);
    ++used;
  }
  return used > 0 ? used : 1;
}

// Callers use this to test the room on the page before printing, so it must count as PutNameLines
// does.
int NameLines(TableBinding* position) {
  auto f = [position](const char* n) { return BoundField(position, n); };
  int filled = CountFilledFields(f("NA1"), f("NA2"), f("NA3"), f("NA4"), f("NA5"), f("NA6"));
  return filled > 0 ? filled : 1;
}

void PutAmountInWords(PrintPage* page, int row, int col, double amount, const char* currency, int width) {
  char first[104], second[104];
  pisz_slownie(first, second, slownie(amount, currency), width);
  PutText(page, kData, row, col, first);
  PutText(page, kData, row + 1, col, second);
}

const char* PriceBasisText(bool gross) { return gross ? "z podatkiem" : "bez podatku"; }
const char* BasisTitleText(bool gross) { return gross ? "od brutto" : "od netto"; }

// Both labels are 18 characters long with the percent sign in the last place, so a figure fits the
// gap in the same column.
const char* DiscountLabel(double discount) { return discount >= 0 ? "z rabatem        %" : "z narzutem       %"; }

}  // namespace docprint
