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
// rows of at most `width` characters from (row, col) and (row + 1, col);
// the rows it fills (2 when the second is not empty, else 1).
int PutAmountInWords(PrintPage* page, int row, int col, double amount, const char* currency, int width);

// How a printout shows the seller.
struct SellerStyle {
  int captionCol = 3;           // "SPRZEDAWCA:" (English "VENDOR:" at 7)
  int plPrefix = 2;             // "PL " before the NIP: 2 for delivery types 2, 5, 7, 9, 1 for 2, 0 never
  bool bankWithColon = true;    // "bank:" (else "bank")
  bool showCopyRows = true;     // tel./fax and www/e-mail rows
  bool withBdo = true;          // "BDO:" beside the second name line
};
// The seller (the current taxpayer record) from `row`: the caption, the
// name and its NIP (or PESEL: NRPF without a NIP), "PL " before the NIP
// when `plPrefix`, the second name line, the address, a foreign country,
// the bank of `bankSlot` (BAN1.., NRR1..) with REGON, and the tel./fax and
// www/e-mail rows; the row after the block.
int PutSellerRows(PrintPage* page, int row, const SellerStyle& style, bool english, bool plPrefix, int bankSlot);
// "PESEL:" at 103 or "NIP:" at 105 (English "VAT No:" at 102) with the
// number at 110, into the row.
void PutTaxNumberRow(PrintPage* page, int row, DbfField* number, const std::string& prefix, bool english);
// A buyer-like block from `row`: the caption at `captionCol`, the tax
// number, the name lines, the postcode, city and street joined, a foreign
// country (`kra` may be null); the row after it.
int PutPartyRows(PrintPage* page, int row, int captionCol, const char* caption, DbfField* nip, DbfField* na1,
                 DbfField* na2, DbfField* kop, DbfField* mia, DbfField* uli, DbfField* kra, bool english);
// The seller (the current taxpayer record) on the 107-column receipt and
// simplified-invoice pages: the names on rows 4 and 5 and the joined
// address on row 6 from column 4, the country on row 7, NIP and REGON on
// rows 8 and 9 at column 11, the phone and fax at column 82.
void PutReceiptPageSeller(PrintPage* page);
// True when the country, trimmed and in upper case, is "POLSKA".
bool IsPoland(const std::string& country);

// "z podatkiem" / "bez podatku".
const char* PriceBasisText(bool gross);
// "od brutto" / "od netto" of a job title.
const char* BasisTitleText(bool gross);
// "z rabatem        %" for a discount (0 or more), else "z narzutem       %".
const char* DiscountLabel(double discount);

}  // namespace docprint
