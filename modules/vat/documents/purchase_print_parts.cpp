// The shared pieces of the purchase-side printouts (see
// purchase_print_parts.h).
#include "modules/vat/documents/purchase_print_parts.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/registers/purchase_fields.h"

namespace {

constexpr unsigned kMsgNoPositions = 50007;  // " Brak pozycji !"
constexpr unsigned kMsgConverted = 120;      // "Dokument przeliczono wg kursu: 1 %s = %.6f PLN"

}  // namespace

int PurchasePositionsOf(DbfField* documentRecord, long* record) {
  long document = documentRecord ? f4long(documentRecord) : 0;
  DbfTable* items = PurchaseItemsBinding.table;
  DbfField* rek = BoundField(&PurchaseItemsBinding, "REK");
  // The record is compared again after the seek, so only a position that really belongs to the
  // document counts. On success the positions table is left standing on it.
  if (items && rek && SeekPurchaseItemsByDocument(document) == 0 && f4long(rek) == document) {
    // `record` is optional and is written only on success; the caller's value is otherwise
    // untouched.
    if (record) *record = d4recno(items);
    return 0;
  }
  Uwaga(MSGID(kMsgNoPositions));
  return -1;
}

namespace docprint {

DbfField* PurchaseItem(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

void PutPurchaseParty(PrintPage* page, int row, int col, int nipCol) {
  PutText(page, kData, row, col, FieldText(PurchaseDoc(kPdNA1)));
  PutText(page, kData, row, nipCol, FieldText(PurchaseDoc(kPdNIP)));
  PutText(page, kData, row + 1, col, FieldText(PurchaseDoc(kPdNA2)));
  PutText(page, kData, row + 2, col,
          TrimFldsToQStr_(PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA), PurchaseDoc(kPdULI), nullptr));
  PutText(page, kData, row + 3, col, FieldText(PurchaseDoc(kPdKRA)));
}

namespace {

// The country of the taxpayer when it is not Poland (compared trimmed, in
// upper case).
std::string ForeignCountry() {
  std::string country = FieldText(Taxpayer("KRA"));
  std::string upper;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // Polish letters of the code page can have as plain char.
  for (char c : country) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The upper-case copy serves the comparison only; a foreign country is returned as it was
  // entered, and a blank one stays blank.
  return upper == "POLSKA" ? std::string() : country;
}

}  // namespace

void PutTaxpayerParty(PrintPage* page, int row, int col, int nipCol, bool euPrefix) {
  PutText(page, kData, row, col, FieldText(Taxpayer("NA1")));
  PutText(page, kData, row + 1, col, FieldText(Taxpayer("NA2")));
  std::string nip = FieldText(Taxpayer("NIP"));
  // A blank number stays blank, so that "PL " is not printed alone.
  if (euPrefix && !nip.empty()) nip = "PL " + nip;
  PutText(page, kData, row, nipCol, nip);
  PutText(page, kData, row + 2, col,
          JoinNameAddress(Taxpayer("KOD"), Taxpayer("POC"), Taxpayer("MIA"), Taxpayer("ULI"), Taxpayer("NRD"),
                          Taxpayer("NRM")));
  PutText(page, kData, row + 3, col, ForeignCountry());
}

// For a EUR document with 'P' chosen the amounts are multiplied by the document's rate,
// `converted` is true and the currency stays PLN. With another choice the rate is 1 and the
// currency EUR. A blank currency is treated as PLN, so such a document is never marked as
// converted.
PurchaseAmounts PurchaseAmountsOfPrint() {
  PurchaseAmounts a{1.0, false, "PLN"};
  std::string currency = PdText(kPdWAL);
  bool foreign = !currency.empty() && currency != "PLN";
  if (Printer.amountsIn == 'P') {
    a.rate = FldKurs(PurchaseDoc(kPdKVA));
    a.converted = foreign;
  } else if (foreign) {
    a.currency = currency;
  }
  return a;
}

void PutConversionLine(PrintPage* page, int row, int col, const PurchaseAmounts& amounts) {
  // Without a conversion nothing is written and the row keeps what it had.
  if (!amounts.converted) return;
  PutText(page, kData, row, col,
          PrintfQStr(MSGID(kMsgConverted), PdText(kPdWAL).c_str(), FldKurs(PurchaseDoc(kPdKVA))));
}

int KeepTogether(PrintPage* page, int rows) {
  // Exactly enough lines still count as fitting: with 6 left, 6 rows stay on the page and 7 go to
  // the next. The result is 0 when no new page was needed.
  return page->linesLeft < rows ? NextPhysicalPage(page) : 0;
}

// The signature with an untyped pointer is what CarryOver takes, so the caller must pass a
// PurchasePrint there.
void PurchaseCarrySums(PrintPage* page, int row, void* print) {
  auto* p = static_cast<PurchasePrint*>(print);
  PutPurchaseTotals(page, row, p->sums, p->gross);
}

int PurchaseContinuationHeader(PrintPage* page, void* print) {
  auto* p = static_cast<PurchasePrint*>(print);
  // The row still holds texts of the first page's header. It is either blanked completely or put
  // back to the form's own text, before the title and page number are written over it.
  if (p->blankRow)
    ClearRows(page, p->continuationRow, p->continuationRow + 1);
  else
    RestoreRows(page, p->continuationRow, p->continuationRow + 1);
  PutText(page, kData, p->continuationRow, 4, p->title);
  PutPageNumber(page, p->continuationRow, 122);
  // Prints from the continuation row up to, but not including, `headerEnd`; a failure is passed on
  // to the caller.
  return PrintRows(page, p->continuationRow, p->headerEnd);
}

void PutIssuePlace(PrintPage* page, int col, DbfField* date) {
  PutText(page, kData, 0, col, TrimStringsToQStr_(RegisterOptions.issuePlace, DateText(date).c_str(), nullptr));
}

void PutBasisCaptions(PrintPage* page, int row, int colPrice, int colValue, int colOther, bool gross) {
  PutText(page, kForm, row, colPrice, PriceBasisText(gross));
  PutText(page, kForm, row, colValue, PriceBasisText(gross));
  // The last column shows the opposite basis, hence the negation: a gross print has "z podatkiem"
  // over the price and value, and "bez podatku" here.
  PutText(page, kForm, row, colOther, PriceBasisText(!gross));
}

bool TotalsFit(const PrintPage* page, int rows) { return page->linesLeft >= rows; }

void PutPurchaseValues(PrintPage* page, int row, double basis, double vat, double other) {
  PutAmount(page, row, kPurchaseColValue, basis);
  PutAmount(page, row, kPurchaseColVat, vat);
  PutAmount(page, row, kPurchaseColOther, other);
}

void PutPurchaseTotals(PrintPage* page, int row, const VatRateSums& sums, bool gross) {
  RateTotals t = TotalsOf(sums);
  // The order of the arguments matches PutBasisCaptions: for a gross print the gross total comes
  // first and the net one last, with VAT between them in both cases.
  PutPurchaseValues(page, row, gross ? t.gross : t.net, t.vat, gross ? t.net : t.gross);
}

int PutPurchaseRateRows(PrintPage* page, int row, const VatRateSums& sums, bool gross) {
  for (const RateRow* rate : FilledRateRows(sums, true)) {
    // The slot is the rate's index in the net, VAT and gross arrays, so the three figures of a row
    // belong to the same rate.
    int slot = rate->slot;
    PutText(page, kData, row, kPurchaseColRate, RateColumnText(*rate, sums));
    PutPurchaseValues(page, row++, gross ? sums.gross[slot] : sums.net[slot], sums.vat[slot],
                      gross ? sums.net[slot] : sums.gross[slot]);
  }
  // This is the first row after those printed: three rates from row 29 give 32, and with no filled
  // rate it is the starting row.
  return row;
}

}  // namespace docprint
