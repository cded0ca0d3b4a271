// The invoice of a receipt on its page template, net-based or gross-based
// (see receipt_print.h): the header with the seller and the buyer of the
// invoice row, the item lines with their carry-over between pages, the
// totals with the rows by VAT rate, the payment block, the signatures and
// the PROC/GTU line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/cards/marks.h"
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
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/invoices/receipt_invoice.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/print/receipt_print.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/shell/retail_resources.h"

using namespace docprint;

namespace {

// Prints the invoice in one pass per copy: PrintReceiptInvoice checks that there is something to
// print, opens the print job and hands InvoicePassBody to PrintCopies. A pass prints the header,
// walks the items and finishes with the closing block, collecting VAT sums by rate in an
// InvoicePass on the way. RunningSums prints those sums both at a page change and in the closing
// total, so the two have the same columns. The field helpers read whatever row the receipts, items
// and invoice tables stand on, so the seeks must come before any printing.
enum : unsigned {
  kMsgEmptyReceipt = 13,   // "Pusty paragon!"
  kMsgGrossInvoice = 21,   // "Faktura od brutto"
  kMsgNetInvoice = 22,     // "Faktura od netto"
  kMsgSaleDate = 20146,    // the default sale-date label
  kMsgSaleMonth = 20147,   // the default sale-month label
};
// Row ranges are half-open: clearing kTitleRow to kTitleRow + 1 touches row 22 alone, and the item
// area is rows 27 to 33, with 34 left to the rule.
enum : int {
  kWidth = 131, kRows = 57, kTitleRow = 22, kHeadFirst = 23, kFirstItemRow = 27, kRuleRow = 34, kTotalsRow = 35,
  kValueCol = 83, kRateCol = 98, kVatCol = 102, kOtherCol = 117,
};
constexpr char kTotalsRule = static_cast<char>(196);

DbfField* R(const char* name) { return ReceiptField(name); }
DbfField* I(const char* name) { return ItemField(name); }
DbfField* V(const char* name) { return InvoiceField(name); }
double N(const char* name) { return f4double(I(name)); }

// `gross` is set once for the whole job; `sums` belongs to a single copy and starts afresh with
// each.
struct InvoicePass {
  bool gross = false;
  VatRateSums sums{};
};

// Returns 0 on another item of this receipt, 1 at the end, -1 on an engine error. The walk stops
// at the first row of another receipt, so it relies on an order that keeps a receipt's items
// together. Result 3 of d4skip is the end of the table and counts as a normal end.
int NextItem() {
  const int rc = d4skip(ItemsTable(), 1);
  if (rc != 0 && rc != 3) return -1;
  return rc == 0 && ItemOfReceipt(f4long(R("REC"))) ? 0 : 1;
}

std::string TitleAndNumber() {
  std::string title = Trim(RetailOptions.invoiceName);
  if (title.empty()) title = "FAKTURA nr";
  return title + " " + Trim(DocumentNumberText(R("PRF"), R("NRF"), R("POF")));
}

// A caption "text:" into the form at `col` and its value one column after.
void CaptionAndValue(PrintPage* page, int row, int col, const std::string& caption, const std::string& value) {
  PutText(page, kForm, row, col, caption);
  // The caption's byte count is used as its width: 27 characters placed at column 3 put the value
  // at column 31. A caption with two-byte letters would push its value to the right.
  PutText(page, kData, row, col + static_cast<int>(caption.size()) + 1, value);
}

// A blank option falls back to the message text. The colon is added here, so neither source needs
// to carry one.
std::string Label(const char* option, unsigned fallback) {
  const std::string text = Trim(option);
  return (text.empty() ? std::string(RcQStr(fallback)) : text) + ":";
}

int PrintHeader(PrintPage* page, int copy) {
  if (PrintTopMargin(page) != 0) return -1;
  // With no separate copies set, one sheet bears the combined mark; otherwise pass 0 is the
  // original and each later pass a copy.
  const char* mark = Printer.copies != 0 ? (copy == 0 ? "ORYGINAŁ"_cp : " KOPIA  ") : "ORYGINAŁ / KOPIA"_cp;
  PutTextRight(page, kData, 0, kWidth, mark);
  const std::string place = Trim(RegisterOptions.issuePlace);
  const std::string issued = FldFullDateQStr(V("DAW"));
  CaptionAndValue(page, 0, 3, "miejsce i data wystawienia:", place.empty() ? issued : place + " " + issued);
  // For working years before 2013 the configured labels are ignored and fixed captions are
  // printed. The test uses the working year, not the date of the sale.
  const bool before2013 = EnvCurrent()->workingYear < 2013;
  if (RegisterOptions.printSaleMonthOnly == 'T') {
    CaptionAndValue(page, 1, 3,
                    before2013 ? std::string("miesiąc sprzedaży:"_cp) : Label(RegisterOptions.saleMonthLabel, kMsgSaleMonth),
                    MonthYearText(R("DSP")));
  } else {
    CaptionAndValue(page, 1, 3,
                    before2013 ? std::string("data sprzedaży:"_cp) : Label(RegisterOptions.saleDateLabel, kMsgSaleDate),
                    FldFullDateQStr(R("DSP")));
  }
  std::string title = Trim(RetailOptions.invoiceName);
  if (title.empty()) title = "FAKTURA nr";
  PutDuplicateMark(RowOf(page, kData, 3), kWidth, title.c_str(),
                   Trim(DocumentNumberText(R("PRF"), R("NRF"), R("POF"))).c_str());
  SellerStyle style;
  style.plPrefix = 0;
  style.withBdo = false;
  // Seller and buyer take a varying number of rows, so each block starts from the row the previous
  // one returned.
  int row = PutSellerRows(page, 5, style, false, false, static_cast<int>(f4long(V("TYB"))));
  row = PutPartyRows(page, row + 1, 6, "NABYWCA:", V("NIP"), V("NA1"), V("NA2"), V("KOP"), V("MIA"), V("ULI"),
                     nullptr, false);
  const int s = row + 1;
  const std::string order = FieldText(V("NRZ"));
  if (!order.empty()) {
    CaptionAndValue(page, s, 7, "nr zamówienia:"_cp, order);
    const std::string date = FldFullDateQStr(V("DZM"));
    if (!FieldIsEmpty(V("DZM"))) {
      // The order caption has 14 characters, so the number starts at 7 + 15 = 22. A 5-character
      // number ends at 26, "z" goes to 28 and the date to 30.
      const int at = 7 + 15 + static_cast<int>(order.size()) + 1;
      PutText(page, kForm, s, at, "z");
      PutText(page, kData, s, at + 2, date);
    }
  }
  PutPageNumber(page, s, 122);
  // Printing stops after row s and resumes at the table head, row 23. The unused rows under a
  // short header are thus left out, as is row 22, which serves continued pages.
  if (PrintRows(page, 0, s + 1) != 0) return -1;
  return PrintRows(page, kHeadFirst, kFirstItemRow);
}

// Row 22 of a continued page: the title and number, the page number.
void ContinuationTitle(PrintPage* page, void*) {
  ClearRows(page, kTitleRow, kTitleRow + 1);
  PutText(page, kData, kTitleRow, 4, TitleAndNumber());
  PutPageNumber(page, kTitleRow, 122);
}

// The continued page's header: its title row and the table head.
int ContinuationHeader(PrintPage* page, void* context) {
  ContinuationTitle(page, context);
  return PrintRows(page, kTitleRow, kFirstItemRow);
}

void RunningSums(PrintPage* page, int row, void* context) {
  const auto* pass = static_cast<InvoicePass*>(context);
  const RateTotals t = TotalsOf(pass->sums);
  PutAmount(page, row, kValueCol, pass->gross ? t.gross : t.net);
  PutAmount(page, row, kVatCol, t.vat);
  PutAmount(page, row, kOtherCol, pass->gross ? t.net : t.gross);
}

bool CodeRow() { return RegisterOptions.printGoodsCode == 'T' && !FieldText(I("KOT")).empty(); }
bool SymbolShown() { return RegisterOptions.printClassification == 'T' && !FieldText(I("KWU")).empty(); }
// Rounded to one decimal, so 0.04 is no discount. A negative rate counts as one; PrintItem prints
// its absolute value beside a label chosen from the signed rate.
bool Discounted() { return ROUND(N("RAS"), 1) != 0; }

// The rows the current item takes: its name rows (and the code row), at
// least 2 with a discount.
int RowsOfItem() {
  // Must agree with the rows PrintItem really uses, because the page change is decided from this
  // count beforehand. One name row with a discount gives 2; two name rows with a code row give 3,
  // discount or not.
  int rows = NameLines(&ReceiptItemsBinding) + (CodeRow() || SymbolShown() ? 1 : 0);
  return Discounted() ? std::max(rows, 2) : rows;
}

int PrintItem(PrintPage* page, const InvoicePass& pass, int number) {
  // Every item is composed in the same rows, so the template is restored first; otherwise text of
  // a longer previous item would show through.
  RestoreRows(page, kFirstItemRow, kRuleRow);
  PutText(page, kData, kFirstItemRow, 3, PrintfQStr("%3d", number));
  int row = kFirstItemRow + PutNameLines(page, kFirstItemRow, 7, &ReceiptItemsBinding);
  // The code on the left and the symbol on the right share one row, so either or both cost a
  // single row.
  if (CodeRow() || SymbolShown()) {
    if (CodeRow()) PutText(page, kData, row, 7, "kod: " + FieldText(I("KOT")));
    if (SymbolShown()) PutTextRight(page, kData, row, 47, FieldText(I("KWU")));
    ++row;
  }
  PutField(page, kFirstItemRow, 48, I("JED"));
  PutQuantity(page, kFirstItemRow, 55, N("ILO"));
  PutNumber(page, kFirstItemRow, 70, N(pass.gross ? "CBB" : "CNB"), 12, 0x84);
  int valueRow = kFirstItemRow;
  if (Discounted()) {
    // With a discount the values move to the second row, next to the CBR or CNR price, while the
    // first row keeps CBB or CNB.
    valueRow = kFirstItemRow + 1;
    PutText(page, kData, valueRow, 49, DiscountLabel(N("RAS")));
    PutRate(page, valueRow, 60, std::fabs(N("RAS")));
    PutNumber(page, valueRow, 70, N(pass.gross ? "CBR" : "CNR"), 12, 0x84);
    // With a one-row name `row` is 28 here and becomes 29, so that the discount row 28 is printed
    // too; longer names already cover it.
    row = std::max(row, valueRow + 1);
  }
  PutAmount(page, valueRow, kValueCol, N(pass.gross ? "WAB" : "WNE"));
  char rate[16];
  VatRateLabel(rate, I("VAS"), static_cast<int>(f4long(I("VAT"))));
  PutText(page, kData, valueRow, kRateCol, rate);
  PutAmount(page, valueRow, kVatCol, N("WAV"));
  PutAmount(page, valueRow, kOtherCol, N(pass.gross ? "WNE" : "WAB"));
  return PrintRows(page, kFirstItemRow, row);
}

bool MarksLineDue() {
  if (RegisterOptions.procedureAndGoodsMarks != 'T' || RegisterOptions.printMarkCodes != 'T') return false;
  // The field's bytes are not zero-terminated, hence the explicit length. The starts 1 and 16 are
  // the one-based counterparts of the offsets 0 and 15 in ProcGtuText.
  const std::string re1(f4ptr(V("RE1")), f4len(V("RE1")));
  return AnyMarkSet(re1.c_str(), static_cast<int>(re1.size()), 1) || AnyMarkSet(re1.c_str(), static_cast<int>(re1.size()), 16);
}

// The closing block from row 35: the totals and the rows by rate on the
// right, the payment block, the footer lines and the signatures on the
// left; then printed, the page left first when it does not fit.
int PrintClosing(PrintPage* page, InvoicePass* pass) {
  RestoreRows(page, kRuleRow, kRuleRow + 1);
  ClearRows(page, kTotalsRow, page->rows);
  const RateTotals t = TotalsOf(pass->sums);
  PutTextRight(page, kForm, kTotalsRow, 76, "RAZEM");
  RunningSums(page, kTotalsRow, pass);
  // 71 + 60 = 131, so the rule ends exactly at the page width.
  PutRule(page, kTotalsRow + 1, 71, 60, kTotalsRule);
  PutText(page, kForm, kTotalsRow + 2, 76, "w tym:");
  int right = kTotalsRow + 3;
  for (const RateRow* r : FilledRateRows(pass->sums, true)) PutRateRow(page, right++, *r, pass->sums, pass->gross);
  // The rate rows start at row 38: two rates give 39 here, and none gives 37, the "w tym:" row.
  const int lastRateRow = right - 1;

  // The left block starts again at row 35 and keeps its own row counter, since it stands beside
  // the rate rows.
  int left = kTotalsRow;
  PutText(page, kForm, left, 4, "termin płatności:"_cp);
  PutText(page, kData, left, 22, FldFullDateQStr(V("DPL")));
  PutCaptionRight(page, left, 39, "forma");
  PutField(page, left, 40, V("PLA"));
  ++left;
  PutCaptionRight(page, left, 15, "RAZEM");
  PutAmount(page, left, 16, t.gross);
  PutText(page, kData, left, 30, "PLN");
  ++left;
  PutCaptionRight(page, left, 15, "słownie"_cp);
  // The amount in words may wrap; the returned row count moves everything below it down.
  left += PutAmountInWords(page, left, 16, ROUND(t.gross, 2), "PLN", 62);
  PutCaptionRight(page, left, 15, "ZAPŁACONO"_cp);
  PutAmount(page, left, 16, f4double(V("KZA")));
  PutText(page, kData, left, 30, "PLN");
  ++left;
  // Rounding keeps a tiny floating-point remainder from printing a row of 0.00. For 123.00 with
  // 100.00 paid, 23.00 is still due; with 130.00 paid, 7.00 is to be returned; an exact payment
  // takes no row.
  const double due = ROUND(t.gross - f4double(V("KZA")), 2);
  if (due > 0) {
    PutText(page, kForm, left, 4, "DO ZAPŁATY:"_cp);
    PutAmount(page, left, 16, due);
    PutText(page, kData, left++, 30, "PLN");
  } else if (due < 0) {
    PutText(page, kForm, left, 5, "DO ZWROTU:");
    PutAmount(page, left, 16, -due);
    PutText(page, kData, left++, 30, "PLN");
  }
  if (!FieldText(V("UWA")).empty()) {
    PutText(page, kForm, left, 4, "uwagi:");
    PutField(page, left, 11, V("UWA"));
  }
  int footer = left + 2;
  // An empty line still takes its row, so the footer height does not depend on how many lines are
  // filled in.
  for (const char* line : RegisterOptions.extraInfo) PutText(page, kData, footer++, 4, Trim(line));
  const int lastFooterRow = footer - 1;
  int signatures;
  if (RegisterOptions.printReceivedBy == 'T') {
    signatures = lastFooterRow + 2;
    std::string label = Trim(RegisterOptions.receivedByLabel);
    if (label.empty()) label = "odebrał"_cp;
    CaptionAndValue(page, signatures, 8, label + ":", FieldText(V("ODE")));
  } else {
    // Without the receiver's signature only the right half is used, so the row depends on the rate
    // rows alone and may lie beside the footer lines.
    signatures = lastRateRow + 2;
  }
  PutTextRight(page, kForm, signatures, 98, "wystawił:"_cp);
  PutField(page, signatures, 100, V("WYS"));
  // `end` is one past the lowest used row: signatures at 46, footer to 44 and rates to 39 give 47.
  // The marks line then takes row 47 and `end` becomes 48.
  int end = std::max({signatures, lastFooterRow, lastRateRow}) + 1;
  if (MarksLineDue()) PutText(page, kData, end++, 4, ProcGtuText());
  end = std::min(end, page->rows);
  FooterFit fit{"RAZEM", 80, "Następna strona."_cp, RunningSums, pass, ContinuationTitle};
  return PrintClosingRows(page, end, fit);
}

int InvoicePassBody(PrintPage* page, int copy, void* context) {
  auto* pass = static_cast<InvoicePass*>(context);
  // The same InvoicePass serves all copies; without clearing, the second copy would show doubled
  // totals.
  ClearRateSums(&pass->sums);
  if (PrintHeader(page, copy) != 0) return -1;
  if (SeekFirstReceiptItem(f4long(R("REC"))) != 0) return -1;
  int printed = 0;
  // Starts at 0 because the seek already stands on the first item; `continue` also advances
  // through NextItem.
  for (int rc = 0; rc != 1; rc = NextItem()) {
    if (rc < 0) return -1;
    AddToVatRateSums(&pass->sums, static_cast<int>(f4long(I("VAT"))), N("WNE"), N("WAV"), N("WAB"), N("VAS"));
    // Rows with ODC 'T' count in the totals but are not printed and use up no item number.
    if (f4ptr(I("ODC"))[0] == 'T') continue;
    // The first printed item never causes a page change, as it directly follows the header.
    if (printed > 0 && NeedsCarryOver(page, RowsOfItem())) {
      CarryOver carry{kTitleRow, 80, "Do przeniesienia", "Z przeniesienia", {kRuleRow, kTitleRow},
                      {kTitleRow, kRuleRow}, RunningSums, ContinuationHeader, pass};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
    if (PrintItem(page, *pass, ++printed) != 0) return -1;
  }
  return PrintClosing(page, pass);
}

}  // namespace

std::string ProcGtuText() {
  const std::string re1(f4ptr(V("RE1")), f4len(V("RE1")));
  const std::string procedures = re1.substr(0, 13);
  // The length test matters: substr throws when its start lies beyond the end of the string.
  const std::string gtu = re1.size() > 15 ? re1.substr(15, 13) : std::string();
  return ProcedureGtuLine(procedures.c_str(), gtu.c_str(), true, EnvCurrent()->workingYear);
}

// Returns -1 when the receipt has no items or a seek fails, 0 when the print job does not start,
// and 1 once the copies were run. Variant 2 is gross-based, any other value net-based.
int PrintReceiptInvoice(int variant) {
  const int first = SeekFirstReceiptItem(f4long(R("REC")));
  if (first != 0) {
    if (first == 3) Uwaga(MSGID(kMsgEmptyReceipt));
    return -1;
  }
  // Puts the invoice table on its row, which V reads throughout the passes.
  if (SeekReceiptInvoice() < 0) return -1;
  InvoicePass pass;
  pass.gross = variant == 2;
  if (init_prn(ReceiptsTable(), pass.gross ? "FPB" : "FPN", RcQStr(pass.gross ? kMsgGrossInvoice : kMsgNetInvoice),
               kWidth, 0) != 0) {
    deinit_prn();
    return 0;
  }
  PrintCopies(ReceiptInvoiceTemplate, kWidth, kRows, false, InvoicePassBody, &pass);
  deinit_prn();
  return 1;
}
