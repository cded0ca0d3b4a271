// The internal purchase correction printout (see purchase_correction_print.h).
#include "modules/vat/documents/purchase_correction_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/purchase_print_parts.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/vat_resources.h"

using namespace docprint;

namespace {

enum : unsigned {
  kMsgInternalGross = 121,  // "Dokument VAT wewn. brutto"
  kMsgInternalNet = 122,    // "Dokument VAT wewn. netto"
};

const char* const kTitle = "FAKTURA KORYGUJĄCA wewnętrzna nr"_cp;

// The horizontal box-drawing line of the code page.
constexpr char kBoxLine = static_cast<char>(0xC4);

int CorrectionTemplate() { return VatResource<111>(); }

// The End rows are exclusive: the header takes rows 0 to 18, a position has rows 19 to 25, and row
// 26 starts the totals. The numbers follow the form template and have to change with it.
enum : int {
  kWidth = 131, kRows = 45,
  kHeaderEnd = 19,            // rows 0-18
  kReferenceRow = 14,         // "do dokumentu nr:", the page number; the continuation header
  kItemRow = 19, kItemZoneEnd = 26,
  kRuleRow = 26, kTotalRow = 27, kTotalLabelEnd = 81,
  kColNumber = 1, kColName = 5, kColUnit = 46, kColQuantity = 53, kColUnitPrice = 69,
};

using CorrectionPrint = PurchasePrint;

DbfField* Item(const char* name) { return PurchaseItem(name); }

int Header(PrintPage* page, const CorrectionPrint& p) {
  if (PrintTopMargin(page) != 0) return -1;
  PutIssuePlace(page, 32, PurchaseDoc(kPdDAM));
  PutDuplicateMark(RowOf(page, kData, 2), kWidth, kTitle, PdText(kPdNRV).c_str());
  PutPurchaseParty(page, 4, 17, 101);
  // The "PL " prefix before the taxpayer's number is asked for only when STM is 2.
  PutTaxpayerParty(page, 9, 17, 101, PdInt(kPdSTM) == 2);
  PutText(page, kData, kReferenceRow, 22, FieldText(PurchaseDoc(kPdNUK)));
  PutText(page, kData, kReferenceRow, 55, DateText(PurchaseDoc(kPdDAK)));
  PutPageNumber(page, kReferenceRow, 122);
  PutBasisCaptions(page, 17, 68, kPurchaseColValue + 1, kPurchaseColOther + 1, p.gross);
  // The calls above only fill the page model; the header rows go out here in one piece.
  return PrintRows(page, 0, kHeaderEnd);
}

int Positions(PrintPage* page, CorrectionPrint* p) {
  DbfTable* items = PurchaseItemsBinding.table;
  long document = PdInt(kPdREC);
  const double r = p->amounts.rate;
  int number = 0;
  // `p` is handed to both carry routines, so a page break prints the sums gathered up to that
  // moment and the title kept in the print data.
  const CarryOver carry{kTotalRow, kTotalLabelEnd, "KOREKTY do przeniesienia", "KOREKTY z przeniesienia",
                        {kRuleRow, kTotalRow}, {kTotalRow}, PurchaseCarrySums, PurchaseContinuationHeader, p};
  // The step of the loop is empty because the body itself moves to the next record, before it
  // decides on a page break.
  for (int rc = SeekPurchaseItemsByDocument(document); rc == 0 && f4long(Item("REK")) == document;) {
    int kind = static_cast<int>(f4long(Item("VAT")));
    double f = ROUND(f4double(Item("KRN")) * r, 2);
    // For a half-deductible position the VAT is taken from VatAmountOfNet instead of the stored
    // KRV.
    double w = PurchaseItemHalfDeductible() ? VatAmountOfNet() : f4double(Item("KRV"));
    double v = ROUND(r * w, 2);
    // Gross is the sum of the rounded parts, so the three printed figures agree. At a rate of 4.3,
    // net 2.28 gives 9.80 and VAT 0.18 gives 0.77, so gross is 10.57, while converting 2.46
    // directly would give 10.58.
    double u = f + v;
    AddToVatRateSums(&p->sums, kind, f, v, u, f4double(Item("VAS")));
    // The same template rows serve each position, so the texts of the previous one have to be
    // removed first.
    RestoreRows(page, kItemRow, kItemZoneEnd);
    char lp[8];
    // The number is kept to three digits to fit its column: the 1000th position is printed as 0.
    std::snprintf(lp, sizeof lp, "%3d", ++number % 1000);
    PutText(page, kData, kItemRow, kColNumber, lp);
    // At least two rows are counted even for a one-line name, because the second row carries the
    // "KOREKTA" line.
    int used = std::max(PutNameLines(page, kItemRow, kColName, &PurchaseItemsBinding), 2);
    PutText(page, kData, kItemRow, kColUnit, FieldText(Item("JED")));
    PutQuantity(page, kItemRow, kColQuantity, f4double(Item("ILO")));
    PutPrice(page, kItemRow, kColUnitPrice, ROUND(r * f4double(Item(p->gross ? "CEB" : "CEN")), 4));
    char rate[16];
    VatRateLabel(rate, Item("VAS"), kind);
    PutText(page, kData, kItemRow, kPurchaseColRate, rate);
    double net = ROUND(r * f4double(Item("WAN")), 2), gross = ROUND(r * f4double(Item("WAB")), 2);
    // The first value column is the basis of the print and the last the opposite one, so net and
    // gross change places with `gross`.
    PutPurchaseValues(page, kItemRow, p->gross ? gross : net, ROUND(r * f4double(Item("WAV")), 2),
                 p->gross ? net : gross);
    PutText(page, kData, kItemRow + 1, kColUnit, "KOREKTA");
    PutQuantity(page, kItemRow + 1, kColQuantity, f4double(Item("ILK")));
    PutPurchaseValues(page, kItemRow + 1, p->gross ? u : f, v, p->gross ? f : u);
    if (PrintRows(page, kItemRow, kItemRow + used) != 0) return -1;
    rc = d4skip(items, 1);
    // Leaving here after the last position avoids a page break meant for a position that does not
    // exist.
    if (rc != 0 || d4eof(items) || f4long(Item("REK")) != document) break;
    // The table already stands on the next position, so its own name lines decide whether it still
    // fits.
    if (NeedsCarryOver(page, std::max(NameLines(&PurchaseItemsBinding), 2)) && CarryOverPage(page, carry) != 0)
      return -1;
  }
  // Nor are the totals split by the page end.
  return TotalsFit(page, kRows - kRuleRow) ? 0 : CarryOverPage(page, carry);
}

// A total of the change in figures and in words: "zwiększenia  " or
// "zmniejszenia " and the absolute amount on its row, the words on the two
// rows below.
void PutChange(PrintPage* page, int row, double total, const PurchaseAmounts& amounts) {
  // The label carries the sign and the figures do not: -12.50 is printed as "zmniejszenia" with
  // 12.50. A zero change counts as an increase.
  PutText(page, kData, row, 12, total >= 0 ? "zwiększenia  "_cp : "zmniejszenia ");
  PutAmount(page, row, 48, std::fabs(total));
  PutAmountInWords(page, row + 1, 13, std::fabs(total), amounts.currency.c_str(), 62);
}

int PrintInternalCorrectionTotals(PrintPage* page, const CorrectionPrint& p) {
  ClearRows(page, kTotalRow, kTotalRow + 1);
  PutTextRight(page, kData, kTotalRow, kTotalLabelEnd, "RAZEM KOREKTY");
  PutPurchaseTotals(page, kTotalRow, p.sums, p.gross);
  int row = kTotalRow + 1;
  // The correction totals in złote as well when the amounts are printed in
  // both currencies.
  RateTotals t = TotalsOf(p.sums);
  // The additional row is optional; when it is printed, the rule and the rate rows below move down
  // by one, while the rows from 31 on are fixed.
  if (PutPlnTotalsRow(page, row, Printer.amountsIn, PdText(kPdWAL), FldKurs(PurchaseDoc(kPdKVA)),
                      p.gross ? t.gross : t.net, t.vat, p.gross ? t.net : t.gross, kPurchaseColValue,
                      kPurchaseColVat, kPurchaseColOther))
    ++row;
  PutRule(page, row++, 74, 57, kBoxLine);
  PutText(page, kForm, row, 76, "w tym:");
  PutPurchaseRateRows(page, row, p.sums, p.gross);
  // Each change takes three rows, one for the amount and two for the words: 31 to 33, 34 to 36 and
  // 37 to 39. Row 40 is the first free one.
  PutChange(page, 31, ROUND(t.net, 2), p.amounts);
  PutChange(page, 34, ROUND(t.vat, 2), p.amounts);
  PutChange(page, 37, ROUND(t.gross, 2), p.amounts);
  PutText(page, kData, 40, 18, DateText(PurchaseDoc(kPdDPL)));
  PutText(page, kData, 40, 46, FieldText(PurchaseDoc(kPdPLA)));
  PutText(page, kData, 42, 11, FieldText(PurchaseDoc(kPdUWA)));
  PutConversionLine(page, 43, 11, p.amounts);
  return PrintRows(page, kRuleRow, kRows);
}

int Pass(PrintPage* page, int, void* context) {
  auto* p = static_cast<CorrectionPrint*>(context);
  // The sums live in the print data that outlasts a pass, so without clearing, a second pass would
  // add the positions to the totals of the first.
  ClearRateSums(&p->sums);
  if (Header(page, *p) != 0 || Positions(page, p) != 0) return -1;
  return PrintInternalCorrectionTotals(page, *p);
}

}  // namespace

int PrintInternalPurchaseCorrection(int basis) {
  // Checked before the taxpayer table and the printer are touched, so a document without positions
  // ends with just the message.
  if (PurchasePositionsOf(PurchaseDoc(kPdREC), nullptr) != 0) return -1;
  // Declared outside the printing, so the taxpayer's record stays available to the header in each
  // pass.
  TaxpayerData taxpayer;
  if (!taxpayer.ok()) return 0;
  CorrectionPrint p;
  p.gross = basis == 2;
  // On the next pages the title and the number stand on the reference row
  // ("do dokumentu nr:" is not repeated), above the column heads.
  p.continuationRow = kReferenceRow;
  // A continuation page repeats rows 14 to 18 only: the reference row with its new text, and the
  // column heads.
  p.headerEnd = kHeaderEnd;
  p.blankRow = true;
  p.title = TrimStringsToQStr_(kTitle, PdText(kPdNRV).c_str(), nullptr);
  const char* title = MSGID(p.gross ? kMsgInternalGross : kMsgInternalNet);
  if (init_prn(PurchaseTable(), p.gross ? "FWB" : "FZW", title, kWidth,
               kPrnCharacterOnly | kPrnLegalFont | kPrnShowAmountsIn) == 0) {
    // Reads Printer.amountsIn, so it has to come after init_prn, which is called with the flag for
    // that choice.
    p.amounts = PurchaseAmountsOfPrint();
    PrintCopies(CorrectionTemplate, kWidth, kRows, false, Pass, &p);
  }
  deinit_prn();
  return 0;
}
