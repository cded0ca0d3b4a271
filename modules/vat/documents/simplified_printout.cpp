// The simplified invoice and the receipt (see simplified_printout.h).
//
// The positions' prices and values and the totals are all in PLN at the
// position's exchange rate, so that the rows of a document in a foreign
// currency add up to "RAZEM".
#include "modules/vat/documents/simplified_printout.h"

#include <algorithm>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/print_parts.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/invoice_frame.h"
#include "modules/vat/documents/sales_print_state.h"

using namespace docprint;

namespace {

// Prints the simplified invoice or the receipt, two variants of one page chosen by g_simplified.
// PrintSimplifiedInvoice resets the shared print state, checks for positions, starts the job and
// passes PrintPass to PrintCopies. A pass clears the sums, prints the header, then prints and sums
// the positions one by one, carrying over when the next does not fit, and closes with the footer.
// Carry-over rows and the final total read the same sums, so they agree.
enum : unsigned { kMsgInternalDocument = 230 };
enum : int { kWidth = 107, kRows = 32, kLastRateRow = 31 };

// Set by PrintSimplifiedInvoice before the job starts; the title, the header and the footer depend
// on it.
bool g_simplified = true;

const char kRuleChar = '-';


std::string Title() { return g_simplified ? "FAKTURA UPROSZCZONA nr" : "PARAGON nr"; }

// Unlike PositionRate, this uses KVA whatever "Kwoty w" says, which keeps the printout in PLN.
double Rate() { return FldKurs(PosField("KVA")); }

double RunningGross() { return TotalOfRateSlots(SalesPrint().docSums.gross); }

int PrintHeader(PrintPage* page) {
  if (PrintTopMargin(page) != 0) return -1;
  PutText(page, kData, 0, 4, PlaceAndIssueDate());
  if (g_simplified)
    PutText(page, kData, 1, 4, PrintfQStr("%s: %s", SaleDateCaption().c_str(), SaleDateValue().c_str()));
  if (DocChar("SDR") == '2') PutText(page, kData, 2, 4, Message(kMsgInternalDocument));
  PutDuplicateMark(RowOf(page, kData, 0) + 2, kWidth - 2, Title().c_str(), DocumentNumber().c_str());
  PutReceiptPageSeller(page);
  // The caption is printed only together with a number.
  if (!TextOf(FirmField("NUS")).empty()) {
    PutText(page, kForm, 8, 32, "BDO:");
    PutField(page, 8, 37, FirmField("NUS"));
  }
  if (g_simplified) {
    std::string caption = LooksLikePesel(DocField("NIP")) ? "PESEL nabywcy:" : "NIP nabywcy:";
    PutText(page, kForm, 10, 4, caption);
    // The number starts two columns after the caption's end: column 18 after "NIP nabywcy:" (12
    // characters), column 20 after "PESEL nabywcy:" (14).
    PutText(page, kData, 10, 4 + static_cast<int>(caption.size()) + 2, TextOf(DocField("NIP")));
  }
  PutPageNumber(page, 10, 96);
  return PrintRows(page, 0, 14);
}

int ContinuationHeader(PrintPage* page, void*) {
  // Row 10 held the buyer's number on the first page; it is cleared so that the title and document
  // number can take its place.
  ClearRows(page, 10, 11);
  PutText(page, kData, 10, 4, Title() + " " + DocumentNumber());
  PutPageNumber(page, 10, 96);
  return PrintRows(page, 10, 14);
}

// Column 93 is also where positions and "RAZEM" print their gross.
void CarrySums(PrintPage* page, int row, void*) { PutAmount(page, row, 93, RunningGross()); }

int CarryOverNow(PrintPage* page) {
  // Called between positions and from the footer; in both cases the sums hold just the positions
  // printed so far.
  CarryOver carry{22, 88, "Do przeniesienia", "Z przeniesienia", {21, 22}, {22}, CarrySums, ContinuationHeader,
                  nullptr};
  if (CarryOverPage(page, carry) != 0) return -1;
  RestoreRows(page, 22, 23);
  return 0;
}

int PrintPosition(PrintPage* page, int number) {
  SalesPrintState& s = SalesPrint();
  const double r = Rate();
  // Each position is rounded before it is summed, so the total equals the printed rows. Two
  // positions of 10.00 at rate 4.2567 print 42.57 each and total 85.14, whereas converting 20.00
  // at once would give 85.13.
  double net = ROUND(PosNumber("WNE") * r, 2), vat = ROUND(r * PosNumber("WAV"), 2),
         gross = ROUND(r * PosNumber("WAB"), 2);
  AddToVatRateSums(&s.docSums, static_cast<int>(PosLong("VAT")), net, vat, gross, PosNumber("VAS"));
  RestoreRows(page, 14, 21);
  PutText(page, kData, 14, 6, PrintfQStr("%3d", number));
  int row = 14;
  PutField(page, row++, 10, PosField("NA1"));
  for (const char* n : {"NA2", "NA3", "NA4", "NA5", "NA6"})
    if (!TextOf(PosField(n)).empty()) PutField(page, row++, 10, PosField(n));
  PutField(page, 14, 51, PosField("JED"));
  PutQuantity(page, 14, 58, PosNumber("ILO"));
  // The unit price keeps four decimals after conversion, the value only two.
  PutNumber(page, 14, 76, ROUND(PosNumber("CBR") * r, 4), 12, 4);
  PutAmount(page, 14, 93, gross);
  return PrintRows(page, 14, row);
}

// The VAT of one rate group: the rate in two digits and "%", or its label.
void PrintSimplifiedRateRow(PrintPage* page, int row, const RateRow& rateRow, const VatRateSums& sums) {
  // A group without a label prints its numeric rate instead.
  if (const char* label = RateRowLabel(rateRow)) PutText(page, kData, row, 88, label);
  else {
    PutNumber(page, row, 88, RateOfRow(rateRow, sums), 2, 0x20);
    PutText(page, kData, row, 91, "%");
  }
  PutAmount(page, row, 93, sums.vat[rateRow.slot]);
}

int PrintFooter(PrintPage* page) {
  const SalesPrintState& s = SalesPrint();
  // The footer is kept together: with fewer than 10 lines left it moves to a new page behind a
  // carry-over.
  if (page->linesLeft < 10 && CarryOverNow(page) != 0) return -1;
  // Row 22 also serves the carry-over, so it is emptied before the total is written.
  ClearRows(page, 22, 23);
  PutTextRight(page, kData, 22, 82, "RAZEM");
  PutAmount(page, 22, 93, RunningGross());
  int right = 23;
  if (g_simplified) {
    PutRule(page, 23, 81, 26, kRuleChar);
    PutText(page, kForm, 24, 81, "VAT");
    right = 24;
    for (const RateRow* r : FilledRateRows(s.docSums, true)) {
      // Groups whose VAT and gross both round to zero are skipped. Rows 24 to 31 leave room for
      // eight groups.
      if (ROUND(s.docSums.vat[r->slot], 2) == 0 && ROUND(s.docSums.gross[r->slot], 2) == 0) continue;
      if (right > kLastRateRow) break;
      PrintSimplifiedRateRow(page, right++, *r, s.docSums);
    }
  }
  int left = 23;
  PutText(page, kForm, left++, 4, "uwagi:");
  for (const char* note : {"UW1", "UW2"})
    if (!TextOf(DocField(note)).empty()) PutField(page, left++, 4, DocField(note));
  ++left;
  for (const char* line : RegisterOptions.extraInfo) PutText(page, kData, left++, 4, Trim(line));
  // Notes on the left and rates on the right grow independently; the longer side sets the end, at
  // most the template's 32 rows.
  int end = std::min(std::max(left, right), static_cast<int>(kRows));
  return PrintRows(page, 21, end);
}

int PrintPass(PrintPage* page, int, void*) {
  SalesPrintState& s = SalesPrint();
  ClearRateSums(&s.docSums);
  if (PrintHeader(page) != 0) return -1;
  // The next position is made current before its name lines are counted; even one without names
  // needs a row.
  bool more = FirstDocumentPosition();
  for (int number = 1; more; ++number) {
    if (PrintPosition(page, number) != 0) return -1;
    more = NextDocumentPosition();
    if (!more) break;
    int need = CountFilledFields(PosField("NA1"), PosField("NA2"), PosField("NA3"), PosField("NA4"), PosField("NA5"),
                                 PosField("NA6"));
    if (NeedsCarryOver(page, std::max(need, 1)) && CarryOverNow(page) != 0) return -1;
  }
  return PrintFooter(page);
}

}  // namespace

int PrintSimplifiedInvoice(int simplified) {
  // This function has no register argument, so the value ChooseSalesPrintout left in the state is
  // passed back through the reset.
  ResetSalesPrint(static_cast<int>(DocLong("TYV")), SalesPrint().registerKind);
  g_simplified = simplified != 0;
  if (!CheckDocumentHasPositions()) return -1;
  if (!StartSalesPrintJob(g_simplified ? "FUP" : "PAR", g_simplified ? "Faktura uproszczona" : "Paragon", kWidth, 0,
                          false))
    return 0;
  PrintCopies(SimplifiedInvoiceTemplate, kWidth, kRows, false, PrintPass, nullptr);
  deinit_prn();
  return 0;
}
