// Pieces every document printout uses beside the page model: the
// taxpayer's record for the life of a printout, a field's trimmed text, the
// name lines of a position, an amount in words over two rows, and the
// small fixed texts of the column heads and the job titles.
#pragma once
#include <string>

#include "common/docprint/print_page.h"

struct DbfField;
struct TableBinding;

namespace docprint {

// The taxpayer table (Q5PAWL) open for the life of the object (when it was
// open already it stays so); `ok` false when it could not be opened.
class TaxpayerData {
 public:
  TaxpayerData();
  ~TaxpayerData();
  TaxpayerData(const TaxpayerData&) = delete;
  TaxpayerData& operator=(const TaxpayerData&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool opened_ = false;
};

// A field of the current taxpayer record.
DbfField* Taxpayer(const char* name);

// The field's text without leading and trailing blanks (empty for null).
std::string FieldText(DbfField* field);
// A date field as "DD-MM-CCYY"; empty for a blank date.
std::string DateText(DbfField* date);

// The non-blank name lines NA1 to NA6 of the position's binding from
// (row, col) down, one a row; the rows used (at least 1, for a position
// without a name too).
int PutNameLines(PrintPage* page, int row, int col, TableBinding* position);
// The rows PutNameLines takes: how many of NA1 to NA6 are filled, at least 1.
int NameLines(TableBinding* position);

// The amount in words (slownie with the currency) split at a word into two
// rows of at most `width` characters from (row, col) and (row + 1, col).
void PutAmountInWords(PrintPage* page, int row, int col, double amount, const char* currency, int width);

// "z podatkiem" / "bez podatku".
const char* PriceBasisText(bool gross);
// "od brutto" / "od netto" of a job title.
const char* BasisTitleText(bool gross);
// "z rabatem        %" for a discount (0 or more), else "z narzutem       %".
const char* DiscountLabel(double discount);

}  // namespace docprint
