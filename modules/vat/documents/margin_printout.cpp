// The margin invoice (see margin_printout.h).
#include "modules/vat/documents/margin_printout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/docprint/print_page.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/invoice_frame.h"
#include "modules/vat/documents/sales_print_state.h"
#include "modules/vat/documents/sales_printout.h"
#include "modules/vat/sales/sales_fields.h"

using namespace docprint;

namespace {

enum : unsigned {
  kMsgInternalDocument = 230, kMsgReverseChargeNote = 114, kMsgMarginArticle = 135, kMsgMarginAct = 136,
  kMsgExemptionBasis = 137,
};
enum : int { kRows = 57 };

// Sum of the gross values as printed, already rounded. CarrySums and the footer read it, so at a
// page break it has to hold the positions printed so far and nothing more.
double g_total = 0;       // the running gross total
bool g_reverse = false;   // a position of VAT kind 11


// "%s:" right-aligned to column 19 (ending before 20) and the value from column 21.
void Line(PrintPage* page, int row, const std::string& caption, const std::string& value) {
  PutCaptionRight(page, row, 20, caption);
  PutText(page, kData, row, 21, value);
}
void AmountLine(PrintPage* page, int row, const std::string& caption, double amount) {
  PutCaptionRight(page, row, 20, caption);
  PutAmount(page, row, 21, amount);
  PutText(page, kData, row, 35, SalesPrint().currencyCode);
}

// The seller and buyer blocks vary in height, so the header goes out in two pieces: rows 0 to
// pageRow, then the column heads in rows 23 to 26. When pageRow is 18, rows 19 to 22 of the
// template are left out. The cap at 22 keeps the page number off the column heads.
int PrintMarginHeader(PrintPage* page) {
  const SalesPrintState& s = SalesPrint();
  if (PrintTopMargin(page) != 0) return -1;
  PutPlaceAndSaleDate(page);
  PutDuplicateMark(RowOf(page, kData, 3), kInvoiceWidth, PrintedKindName(kSaleFM, 0, s.registerKind).c_str(),
                   DocumentNumber().c_str());
  if (DocChar("SDR") == '2') PutText(page, kData, 3, 3, Message(kMsgInternalDocument));
  SellerStyle style;
  style.plPrefix = 0;
  style.bankWithColon = false;
  int row = PutSellerBlock(page, 5, style);
  row = PutBuyerBlocks(page, row + 1);
  int pageRow = std::min(row, 22);
  PutPageNumber(page, pageRow, 122);
  if (PrintRows(page, 0, pageRow + 1) != 0) return -1;
  return PrintRows(page, 23, 27);
}

// Height of the current position, needed before it is printed. It has to follow the layout in
// PrintMarginPosition, or pages break at the wrong place. The discount shares the second row with
// a name line or the goods code, hence the maximum and not an addition: one name line with a
// discount takes 2 rows, three name lines with code and discount take 4.
int RowsOfPosition() {
  int rows = std::max(CountFilledFields(PosField("NA1"), PosField("NA2"), PosField("NA3"), PosField("NA4"),
                                        PosField("NA5"), PosField("NA6")),
                      1);
  if (RegisterOptions.printGoodsCode == 'T' && !TextOf(PosField("KOT")).empty()) ++rows;
  if (ROUND(PosNumber("RAS"), 1) != 0) rows = std::max(rows, 2);
  return rows;
}

int PrintMarginPosition(PrintPage* page, int number) {
  const double rate = PositionRate();
  // Rounded per position before it is added, so the total equals the sum of the printed column.
  // Three positions of 10.03 at rate 4.25 print 42.63 each and total 127.89; converting their sum
  // of 30.09 would give 127.88.
  double value = ROUND(rate * PosNumber("WAB"), 2);
  g_total += value;
  if (PosLong("VAT") == 11) g_reverse = true;
  // The previous position was written on these same rows. Six name lines and the goods code need
  // at most seven of them, 27 to 33.
  RestoreRows(page, 27, 34);
  PutText(page, kData, 27, 6, PrintfQStr("%3d", number));
  int row = 27;
  PutField(page, row++, 12, PosField("NA1"));
  for (const char* n : {"NA2", "NA3", "NA4", "NA5", "NA6"})
    if (!TextOf(PosField(n)).empty()) PutField(page, row++, 12, PosField(n));
  std::string code = TextOf(PosField("KOT"));
  if (RegisterOptions.printGoodsCode == 'T' && !code.empty()) PutText(page, kData, row++, 12, "kod: " + code);
  PutField(page, 27, 72, PosField("JED"));
  PutQuantity(page, 27, 83, PosNumber("ILO"));
  PutPrice(page, 27, 100, ROUND(PosNumber("CBB") * rate, 4));
  int valueRow = 27;
  double discount = PosNumber("RAS");
  // A discount that rounds to 0.0 counts as none. A negative one is a surcharge and is printed
  // without its sign under the other caption: -5 gives "z narzutem" and 5. The second price and
  // the value then move down to row 28.
  if (ROUND(discount, 1) != 0) {
    valueRow = 28;
    PutText(page, kData, 28, 78, discount < 0 ? "z narzutem       %" : "z rabatem        %");
    PutRate(page, 28, 89, std::fabs(discount));
    PutPrice(page, 28, 100, ROUND(PosNumber("CBR") * rate, 4));
    // With a single name line `row` is still 28 here, and the discount row would not be printed.
    row = std::max(row, 29);
  }
  PutAmount(page, valueRow, 117, value);
  return PrintRows(page, 27, row);
}

void CarrySums(PrintPage* page, int row, void*) { PutAmount(page, row, 117, g_total); }

int ContinuationHeader(PrintPage* page, void*) { return PrintInvoiceContinuationHeader(page); }

// `row` runs down the block as a cursor, since many lines are optional; whatever is added here
// must advance it, because its last value tells PrintFooterRows where the block ends.
int PrintMarginFooter(PrintPage* page) {
  const SalesPrintState& s = SalesPrint();
  RestoreRows(page, 35, page->rows);
  PutTextRight(page, kForm, 35, 107, "RAZEM");
  PutAmount(page, 35, 117, g_total);
  int row = 36;
  Line(page, row++, "termin płatności"_cp, FullDate(DocField("DPL")));
  Line(page, row++, "forma płatności"_cp, TextOf(DocField("PLA")));
  AmountLine(page, row++, "RAZEM", g_total);
  char line1[101], line2[101];
  std::string words = slownie(g_total, s.currencyCode.c_str());
  pisz_slownie(line1, line2, words.c_str(), 99);
  Line(page, row++, "słownie"_cp, Trim(line1));
  // The limit of 99 must stay equal to the width given to pisz_slownie, which splits the words
  // into the two buffers.
  if (words.size() > 99) PutText(page, kData, row++, 21, Trim(line2));
  double paid = ROUND(DocNumber("KZA") * DocumentRate(), 2);
  AmountLine(page, row++, "ZAPŁACONO"_cp, paid);
  // Rounding makes the comparisons with zero exact. A total of 127.89 with 100.00 paid leaves
  // 27.89 to pay; with 130.00 paid, 2.11 is to be returned.
  double rest = ROUND(g_total - paid, 2);
  if (rest > 0) AmountLine(page, row++, "DO ZAPŁATY"_cp, rest);
  else if (rest < 0) AmountLine(page, row++, "DO ZWROTU", -rest);
  // A settled invoice has no line for the rest, so it skips two rows instead of one and the notes
  // start at the same row in both cases.
  row += rest == 0 ? 2 : 1;
  PutText(page, kForm, row, 3, "uwagi:");
  int notesFrom = row;
  for (const char* note : {"UW1", "UW2"})
    if (!TextOf(DocField(note)).empty()) PutField(page, row++, 10, DocField(note));
  if (g_reverse) PutText(page, kData, row++, 10, Message(kMsgReverseChargeNote));
  // Without notes the caption "uwagi:" still occupies this row.
  if (row == notesFrom) ++row;
  if (WorkingYear() >= 2013) {
    PutText(page, kForm, row, 3, "Procedura marży"_cp);
    int kind = DocChar("KSM") - '0';
    // KSM is a digit character; a blank or a number outside the list fails this check, which has
    // to come before the list is indexed. The first three characters of the entry are not printed.
    if (kind >= 1 && kind <= PickListCount(MarginKindList)) PutText(page, kData, row, 18, MarginKindList[kind] + 3);
    ++row;
  } else {
    PutText(page, kData, row, 3, Message(kMsgMarginArticle));
    PutText(page, kData, row++, 76, Trim(RegisterOptions.option121));
    PutText(page, kData, row++, 3, Message(kMsgMarginAct));
  }
  std::string basis = TextOf(DocField("RE1"));
  // rfind from position 0 can match only at the start, so a basis beginning with "brak" is treated
  // like an empty one.
  if (!basis.empty() && basis.rfind("brak", 0) != 0) {
    PutText(page, kData, row, 3, Message(kMsgExemptionBasis));
    PutText(page, kData, row++, 38, basis);
  }
  for (const char* line : RegisterOptions.extraInfo) PutText(page, kData, row++, 3, Trim(line));
  int issuer = row + 1;
  if (RegisterOptions.printReceivedBy == 'T') {
    std::string caption = Trim(RegisterOptions.receivedByLabel) + ":";
    PutText(page, kForm, issuer, 8, caption);
    // The caption starts at column 8; 9 plus its length leaves one blank before the name. A
    // caption of 10 characters puts the name at column 19.
    PutField(page, issuer, 9 + static_cast<int>(caption.size()), DocField("ODE"));
  }
  PutCaptionRight(page, issuer, 88, "wystawił"_cp);
  PutField(page, issuer, 89, DocField("WYS"));
  row = issuer + 1;
  if (ProcedureLineDue()) {
    PutText(page, kData, issuer + 2, 3, ProcedureMarksLine(0, 1));
    row = issuer + 3;
  }
  FooterFit fit{"RAZEM", 107, "Następna strona."_cp, CarrySums, nullptr};
  return PrintFooterRows(page, std::min(row, page->rows), fit);
}

// The sums are cleared here and not in PrintMarginInvoice, so that a repeated pass does not add to
// the totals of the one before.
int PrintPass(PrintPage* page, int, void*) {
  g_total = 0;
  g_reverse = false;
  if (PrintMarginHeader(page) != 0) return -1;
  bool more = FirstDocumentPosition();
  for (int number = 1; more; ++number) {
    if (PrintMarginPosition(page, number) != 0) return -1;
    // Moving on before the page check makes RowsOfPosition measure the position about to be
    // printed, and no carry-over is made after the last one.
    more = NextDocumentPosition();
    if (!more) break;
    if (NeedsCarryOver(page, RowsOfPosition())) {
      CarryOver carry{22, 115, "Do przeniesienia", "Z przeniesienia", {34, 22}, {22, 34}, CarrySums,
                      ContinuationHeader, nullptr};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
  }
  return PrintMarginFooter(page);
}

}  // namespace

int PrintMarginInvoice(int registerKind) {
  ResetSalesPrint(kSaleFM, registerKind);
  SalesPrint().grossMode = true;
  if (!CheckDocumentHasPositions()) return -1;
  if (!StartSalesPrintJob("FMA", "Faktura MARŻA"_cp, kInvoiceWidth, kPrnShowAmountsIn, false)) return 0;
  PrintCopies(MarginInvoiceTemplate, kInvoiceWidth, kRows, false, PrintPass, nullptr);
  deinit_prn();
  return 1;
}
