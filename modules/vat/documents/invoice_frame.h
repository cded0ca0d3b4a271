// The frame of the sales invoice printout: its four page layouts (Polish and
// English, with VAT and without), the first-page header (place and dates,
// title with number and labels, seller, buyer and recipient, order and
// warehouse references, column heads) and the closing block (totals, the
// rows by VAT rate, also of the advance part, payment terms and state, the
// amount in words, notes and legal texts, issuer and receiver, the
// procedure marks and the list of the documents a final or collective
// invoice settles).  Both work on the page and the print state of the
// printout that runs.
#pragma once

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "modules/vat/registers/vat_resources.h"

// The page templates of the sales documents.
inline constexpr int (*InvoiceTemplateEnglish)() = VatResource<27>;
inline constexpr int (*InvoiceTemplatePolish)() = VatResource<28>;
inline constexpr int (*CorrectionTemplate)() = VatResource<29>;
inline constexpr int (*MarginInvoiceTemplate)() = VatResource<30>;
inline constexpr int (*BillTemplatePolish)() = VatResource<32>;
inline constexpr int (*BillTemplateEnglish)() = VatResource<33>;
inline constexpr int (*NonInvoiceSaleTemplate)() = VatResource<34>;
inline constexpr int (*SimplifiedInvoiceTemplate)() = VatResource<35>;
inline constexpr int (*MarginCorrectionTemplate)() = VatResource<86>;

namespace docprint {

enum : int { kInvoiceWidth = 131 };

// One of the invoice's page layouts: its template and the columns of the
// position rows and totals.
struct InvoiceLayout {
  ResourceIdFunc templ;
  int rows;
  bool english, withVat;
  int lpCol, nameCol, unitCol, quantityCol, priceCol, valueCol, vatCol, otherCol;
  int symbolEnd, symbolStart;           // the symbol right-aligned before symbolEnd, or from symbolStart
  int discountCol, discountRateCol;     // "z rabatem        %" and its percent
  int carryValueCol;                    // the carried gross-or-net
};
// The layout of the printout that runs (its language and form).
const InvoiceLayout& CurrentInvoiceLayout();

}  // namespace docprint

// The first-page header; decreases `linesLeft` by the rows it prints.  0,
// or -1 on a printing error.
int PrintInvoiceHeader(docprint::PrintPage* page, int firstCopy, int registerKind);
// The closing block after the last position; `reverseCharge` when a
// position was printed as reverse charge.  0, or -1 on a printing error.
int PrintInvoiceFooter(docprint::PrintPage* page, int reverseCharge, long documentId, int registerKind);
// One row by VAT rate of `sums` on `row` of the right part.
void PrintRateRow(docprint::PrintPage* page, int row, const docprint::RateRow& rateRow, const VatRateSums& sums);
// With "Kwoty w" 'O' and a currency other than PLN: "PLN" and the three
// totals converted at the document's rate on `row`.  True when printed.
bool PrintPlnTotalsRow(docprint::PrintPage* page, int row, const docprint::RateTotals& totals);
// The documents whose REK is `documentId` on the second sales handle: the
// seek's result (0 found).
int SeekLinkedAdvanceDocuments(long documentId);
// How many documents of the second handle name `documentId` in REK.
int CountLinkedDocuments(long documentId);

// Rows 0 and 1 of the Polish first page: "miejsce i data wystawienia:"
// with the place and the issue date, the sale date's caption and value.
void PutPlaceAndSaleDate(docprint::PrintPage* page);

// Row 22 of a continued page: cleared, the title word and number at column
// 4 and the page number at column 122.
void PutContinuationTitle(docprint::PrintPage* page);

// The end of a closing block that starts at row 34 (docprint::FooterFit),
// the continued page's title row by PutContinuationTitle.  0 or -1.
int PrintFooterRows(docprint::PrintPage* page, int end, docprint::FooterFit fit);
