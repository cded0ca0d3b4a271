// The pieces the purchase-side printouts share (the VAT RR invoice, the
// purchase at sale prices, the internal purchase document and its
// correction, the goods notes): the positions of the current purchase
// document, the party blocks of the purchase document's seller and of the
// taxpayer, the value columns and rate rows, and the currency of the
// internal documents' amounts.
//
// The document is the current record of the purchase documents table
// (PurchasesBinding), its positions are in PurchaseItemsBinding.
#pragma once
#include <string>

#include "common/fields.h"
#include "common/docprint/print_page.h"
#include "common/docprint/print_parts.h"

struct DbfField;
struct TableBinding;

// Seeks the first purchase position whose REK is the value of the document's
// record number field: 0 with the position current (its record number in
// `record` when given), or -1 after " Brak pozycji !" when the document has
// none.
int PurchasePositionsOf(DbfField* documentRecord, long* record);

namespace docprint {

// A field of the current purchase position.
DbfField* PurchaseItem(const char* name);

// The purchase document's party: NA1 at (row, col) and its NIP at
// (row, nipCol), NA2 on the next row, the postal code, town and street
// joined on the row after, the country KRA on the fourth row.
void PutPurchaseParty(PrintPage* page, int row, int col, int nipCol);
// The taxpayer: NA1 and NA2 on two rows from (row, col), its NIP at
// (row, nipCol) with "PL " before it when `euPrefix`, the address line
// (JoinNameAddress) on the third row and the country, when there is one
// other than POLSKA, on the fourth.
void PutTaxpayerParty(PrintPage* page, int row, int col, int nipCol, bool euPrefix);

// The currency of the internal documents' amounts.  With "Kwoty w" 'P' of
// the print settings a document in another currency is converted by its
// VAT rate KVA; otherwise its amounts are printed as stored.
struct PurchaseAmounts {
  double rate;            // the multiplier of every amount
  bool converted;         // the amounts were converted into złote
  std::string currency;   // the currency of the printed amounts
};
PurchaseAmounts PurchaseAmountsOfPrint();
// "Dokument przeliczono wg kursu: 1 %s = %.6f PLN" at (row, col) when the
// amounts were converted; nothing otherwise.
void PutConversionLine(PrintPage* page, int row, int col, const PurchaseAmounts& amounts);

// The running state of a purchase printout with sums by rate: its basis,
// its title with the document's number (the continuation header's), the
// currency of its amounts and the sums of the positions printed so far.
struct PurchasePrint {
  bool gross = false;
  std::string title;
  PurchaseAmounts amounts{1.0, false, "PLN"};
  VatRateSums sums{};
  int continuationRow = 0;  // the continuation header: the title and the page number on this row,
  int headerEnd = 0;        // then the rows up to this one (excluded)
  bool blankRow = false;    // the row without the template's captions
};
// The CarryOver callbacks over a PurchasePrint: the running totals on the
// row; the continuation header (the title at column 4 and the page number
// at 122 on its row, the column heads below).
void PurchaseCarrySums(PrintPage* page, int row, void* print);
int PurchaseContinuationHeader(PrintPage* page, void* print);

// The register option "Miejscowość wystawienia dokumentu sprzedaży...." and
// the date joined at (0, col).
void PutIssuePlace(PrintPage* page, int col, DbfField* date);
// "z podatkiem" / "bez podatku" by the basis into the form of the row at the
// unit price's and the value's columns, the other one at the other value's.
void PutBasisCaptions(PrintPage* page, int row, int colPrice, int colValue, int colOther, bool gross);

// A new physical page (form feed and top margin) when fewer than `rows`
// lines are left on this one, so that a block such as the totals is never
// split by the page end.  0, or -1 on a printing error.
int KeepTogether(PrintPage* page, int rows);
// True when a closing block of `rows` rows fits in the lines left; when it
// does not, the printouts with carried sums change the page with them first.
bool TotalsFit(const PrintPage* page, int rows);

// The value columns of the purchase printouts: the basis value at 82, the
// rate at 97, VAT at 103 and the other value at 117.
enum : int { kPurchaseColValue = 82, kPurchaseColRate = 97, kPurchaseColVat = 103, kPurchaseColOther = 117 };
// The basis value, VAT and the other value on the row.
void PutPurchaseValues(PrintPage* page, int row, double basis, double vat, double other);
// The totals of the sums on the row: gross or net (by `gross`) as the basis.
void PutPurchaseTotals(PrintPage* page, int row, const VatRateSums& sums, bool gross);
// The rows by rate of the sums ("w tym:", the short list of rate_rows.h)
// from `row` down; the row after the last.
int PutPurchaseRateRows(PrintPage* page, int row, const VatRateSums& sums, bool gross);

}  // namespace docprint
