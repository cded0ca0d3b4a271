// The purchase document printouts (see purchase_prints.h).
#include "modules/vat/documents/purchase_prints.h"

#include <cstdio>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/purchase_correction_print.h"
#include "modules/vat/documents/purchase_print_parts.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/vat_resources.h"

using namespace docprint;

namespace {

enum : unsigned {
  kMsgInternalGross = 121,   // "Dokument VAT wewn. brutto"
  kMsgInternalNet = 122,     // "Dokument VAT wewn. netto"
  kMsgNoGoodsCode = 124,     // "Brak kodu towaru"
  kMsgInvoiceNumber = 125,   // "Numer faktury VAT:"
};

const char* const kInternalTitle = "DOKUMENT WEWNĘTRZNY nr"_cp;

int SalePricesTemplate() { return VatResource<66>(); }
int InternalTemplate() { return VatResource<68>(); }

enum : int {
  // kTotalLabelEnd is the edge handed both to PutTextRight for "RAZEM" and to the carry-over
  // labels, so the two line up, just before the basis value at column 82.
  kWidth = 131,
  // Columns of a position and of the totals.
  kColNumber = 1, kColName = 5, kColUnit = 46, kColQuantity = 53, kColPrice = 68, kTotalLabelEnd = 81,
};

// The blank entry takes index 0, so the number returned by the menu equals the number in the
// label: ChoosePurchasePrintout tests 1 to 4 directly. Inserting an entry would shift that
// mapping. The null pointer ends the list.
const char* const kPrintoutChoices[] = {"                 ", "1. CENA SPRZ. A", "2. CENA SPRZ. B",
                                        "3. CENA SPRZ. C",   "4. WEWNĘTRZNY"_cp, nullptr};
// The same numbering as the longer list, without entry 4, so one range test on the choice serves
// both lists.
const char* const kSalePriceChoices[] = {"                 ", "1. CENA SPRZ. A", "2. CENA SPRZ. B",
                                         "3. CENA SPRZ. C", nullptr};

DbfField* Item(const char* name) { return PurchaseItem(name); }

// The lp of a position, three digits.
std::string Lp(int number) {
  char text[8];
  // The remainder keeps the text at three characters: position 1000 prints as "  0" and 1001 as "
  // 1", which keeps the name column in place.
  std::snprintf(text, sizeof text, "%3d", number % 1000);
  return text;
}

// ---- the listing at sale prices ----------------------------------------------------

enum : int {
  // Row numbers of the template, with the End values excluded: the header is rows 0 to 13, a
  // position may fill rows 14 to 20, the rule is row 21 and the total row 22. The closing block of
  // rows 21 to 25 is therefore 26 - 21 = 5 rows, the figure given to TotalsFit.
  kSpecRows = 26, kSpecHeaderEnd = 14, kSpecItemRow = 14, kSpecItemZoneEnd = 21, kSpecRuleRow = 21,
  kSpecTotalRow = 22, kSpecContinuationRow = 9, kSpecEnd = 26,
};

// The context of one listing. The letter holds for the whole job, while the three sums start again
// in each pass.
struct SalePricesPrint {
  char letter = 'A';
  double gross = 0, vat = 0, net = 0;
};

// CarryOver callback: it puts the sums reached so far on the carry row. The context must be the
// SalePricesPrint given to the carry in SalePricesPass, since the cast is unchecked.
void SpecSums(PrintPage* page, int row, void* context) {
  auto* p = static_cast<SalePricesPrint*>(context);
  PutPurchaseValues(page, row, p->gross, p->vat, p->net);
}

int SpecContinuationHeader(PrintPage* page, void*) {
  // The row is restored first because SalePricesPass has already written the first page's number
  // on it, at column 123, while this header puts its own at 122.
  RestoreRows(page, kSpecContinuationRow, kSpecContinuationRow + 1);
  PutText(page, kData, kSpecContinuationRow, 4, EnvFindString(MSGID(kMsgInvoiceNumber)));
  PutText(page, kData, kSpecContinuationRow, 24, PdText(kPdNRV));
  PutPageNumber(page, kSpecContinuationRow, 122);
  return PrintRows(page, kSpecContinuationRow, kSpecHeaderEnd);
}

// The gross sale price of the letter of the position's goods item: 0 for a
// blank code and, after the message, for a code the goods table lacks; -1
// when the seek failed.
int SalePriceOfItem(char letter, double* price) {
  *price = 0;
  DbfField* code = Item("KOT");
  if (FieldText(code).empty()) return 0;
  // The key is copied by length because a field's data has no terminating zero. It keeps the full
  // field width, trailing blanks included.
  std::string key(f4ptr(code), f4len(code));
  int rc = goods::SeekGoodsByCode(key.c_str());
  if (rc < 0) return -1;
  // A code that is not found is reported but does not stop the printout: the position is printed
  // with price 0. Only a negative seek result ends the pass.
  if (rc != 0) {
    Uwaga(TrimStringsToQStr_(MSGID(kMsgNoGoodsCode), key.c_str(), nullptr));
    return 0;
  }
  // Any letter other than 'B' and 'C' takes the price of 'A'.
  int field = letter == 'B' ? goods::kCbb : letter == 'C' ? goods::kCcb : goods::kCsb;
  *price = f4double(goods::G(field));
  return 0;
}

// Prints the header, then each position while adding it to the sums, then the closing block. Any
// printing or seek error returns -1 at once and leaves the pass unfinished.
int SalePricesPass(PrintPage* page, int, void* context) {
  auto* p = static_cast<SalePricesPrint*>(context);
  // The same context serves every pass of the job, so without this reset a second pass would add
  // its positions to the sums of the first.
  p->gross = p->vat = p->net = 0;
  if (PrintTopMargin(page) != 0) return -1;
  PutText(page, kData, 6, 24, PdText(kPdNRV));
  PutText(page, kData, 7, 24, DateText(PurchaseDoc(kPdDAM)));
  PutText(page, kData, 8, 24, std::string(1, p->letter));
  PutPageNumber(page, kSpecContinuationRow, 123);
  if (PrintRows(page, 0, kSpecHeaderEnd) != 0) return -1;

  DbfTable* items = PurchaseItemsBinding.table;
  long document = PdInt(kPdREC);
  int number = 0;
  const CarryOver carry{kSpecTotalRow, kTotalLabelEnd, CarryOutLabel(false), CarryInLabel(false),
                        {kSpecRuleRow, kSpecTotalRow, kSpecTotalRow + 1}, {kSpecTotalRow, kSpecTotalRow + 1},
                        SpecSums, SpecContinuationHeader, p};
  // The loop header has no step: d4skip at the end of the body moves on. The loop stops at the
  // first position with another REK, so it relies on an order in which the positions of one
  // document lie together.
  for (int rc = SeekPurchaseItemsByDocument(document); rc == 0 && f4long(Item("REK")) == document;) {
    double price = 0;
    if (SalePriceOfItem(p->letter, &price) != 0) return -1;
    double rate = f4double(Item("VAS"));
    double d = ROUND(price * f4double(Item("ILO")), 2);
    // The sale price includes VAT, so the tax is taken out of the value and net is the remainder,
    // which makes the three amounts always agree. Price 12.30, quantity 10 and rate 23 give d =
    // 123.00, 123.00 / 1.23 = 100.00, so VAT 23.00 and net 100.00.
    double g = ROUND(d - d / ((rate + 100) * 0.01), 2);
    p->gross += d;
    p->vat += g;
    p->net += d - g;
    // The whole position zone is restored, not just one row, so that a longer name or a code line
    // of the previous position does not show through.
    RestoreRows(page, kSpecItemRow, kSpecItemZoneEnd);
    PutText(page, kData, kSpecItemRow, kColNumber, Lp(++number));
    int used = PutNameLines(page, kSpecItemRow, kColName, &PurchaseItemsBinding);
    // The code goes on the row after the last name line and counts as used: with two name lines it
    // lands on row 16 and rows 14 to 16 are printed.
    if (RegisterOptions.printGoodsCode == 'T')
      PutText(page, kData, kSpecItemRow + used++, kColName,
              TrimStringsToQStr_("kod:", FieldText(Item("KOT")).c_str(), nullptr));
    PutText(page, kData, kSpecItemRow, kColUnit, FieldText(Item("JED")));
    PutQuantity(page, kSpecItemRow, kColQuantity, f4double(Item("ILO")));
    PutPrice(page, kSpecItemRow, kColPrice, price);
    PutText(page, kData, kSpecItemRow, kPurchaseColRate,
            f4long(Item("VAT")) == 4 ? std::string(" zw.") : std::string(f4ptr(Item("VAS")), f4len(Item("VAS"))));
    PutPurchaseValues(page, kSpecItemRow, d, g, d - g);
    if (PrintRows(page, kSpecItemRow, kSpecItemRow + used) != 0) return -1;
    rc = d4skip(items, 1);
    // Tested before the page check, so the last position never triggers a carry-over here; the
    // closing block has its own check below.
    if (rc != 0 || d4eof(items) || f4long(Item("REK")) != document) break;
    // The current record is already the next position, so this is the room that position will
    // need, not the one just printed. It must count the code line by the same option as the
    // printing above.
    int need = NameLines(&PurchaseItemsBinding) + (RegisterOptions.printGoodsCode == 'T' ? 1 : 0);
    if (NeedsCarryOver(page, need) && CarryOverPage(page, carry) != 0) return -1;
  }
  if (!TotalsFit(page, kSpecEnd - kSpecRuleRow) && CarryOverPage(page, carry) != 0) return -1;
  // The carry-over labels and sums use this same row, so it is emptied before the final total goes
  // in.
  ClearRows(page, kSpecTotalRow, kSpecTotalRow + 1);
  PutTextRight(page, kData, kSpecTotalRow, kTotalLabelEnd, "RAZEM");
  PutPurchaseValues(page, kSpecTotalRow, p->gross, p->vat, p->net);
  PutText(page, kData, 24, 13, FieldText(PurchaseDoc(kPdUWA)));
  return PrintRows(page, kSpecRuleRow, kSpecEnd);
}

// ---- the internal document ---------------------------------------------------------------

enum : int {
  // End values are excluded here too. The closing block runs from row 28 to row 35, so 36 - 28 = 8
  // rows must be left on the page for it.
  kInternalRows = 36, kInternalHeaderEnd = 21, kInternalItemRow = 21, kInternalItemZoneEnd = 28,
  kInternalRuleRow = 28, kInternalTotalRow = 29, kInternalContinuationRow = 16, kInternalEnd = 36,
  kColUnitPrice = 69,
};

using InternalPrint = PurchasePrint;

int InternalHeader(PrintPage* page, const InternalPrint& p) {
  if (PrintTopMargin(page) != 0) return -1;
  PutIssuePlace(page, 30, PurchaseDoc(kPdDAM));
  PutText(page, kData, 0, 121, DateText(PurchaseDoc(kPdDZK)));
  PutDuplicateMark(RowOf(page, kData, 2), kWidth, kInternalTitle, PdText(kPdNRV).c_str());
  PutPurchaseParty(page, 4, 22, 101);
  // The taxpayer's NIP gets its country prefix only when the document's STM is 2.
  PutTaxpayerParty(page, 11, 22, 101, PdInt(kPdSTM) == 2);
  PutPageNumber(page, kInternalContinuationRow, 122);
  PutBasisCaptions(page, 19, kColPrice, kPurchaseColValue + 1, kPurchaseColOther + 1, p.gross);
  return PrintRows(page, 0, kInternalHeaderEnd);
}

// Prints the positions and gathers their sums by rate in p->sums, which the carry-over and the
// closing totals both read. On return 0 the page has room for the totals block.
int InternalPositions(PrintPage* page, InternalPrint* p) {
  DbfTable* items = PurchaseItemsBinding.table;
  long document = PdInt(kPdREC);
  const double r = p->amounts.rate;
  int number = 0;
  const CarryOver carry{kInternalTotalRow, kTotalLabelEnd, CarryOutLabel(false), CarryInLabel(false),
                        {kInternalRuleRow, kInternalTotalRow}, {kInternalTotalRow}, PurchaseCarrySums,
                        PurchaseContinuationHeader, p};
  for (int rc = SeekPurchaseItemsByDocument(document); rc == 0 && f4long(Item("REK")) == document;) {
    int kind = static_cast<int>(f4long(Item("VAT")));
    // Each amount is converted and rounded on its own, so net plus VAT need not equal gross to the
    // last grosz: 1.00, 0.23 and 1.23 at rate 4.5555 become 4.56, 1.05 and 5.60.
    double f = ROUND(f4double(Item("WAN")) * r, 2);
    double g = ROUND(f4double(Item("WAV")) * r, 2);
    double h = ROUND(f4double(Item("WAB")) * r, 2);
    // The sums take the converted, rounded amounts, so the totals are the sums of the printed
    // figures. This comes before the page check, so a carry already includes the position.
    AddToVatRateSums(&p->sums, kind, f, g, h, f4double(Item("VAS")));
    RestoreRows(page, kInternalItemRow, kInternalItemZoneEnd);
    PutText(page, kData, kInternalItemRow, kColNumber, Lp(++number));
    int used = PutNameLines(page, kInternalItemRow, kColName, &PurchaseItemsBinding);
    PutText(page, kData, kInternalItemRow, kColUnit, FieldText(Item("JED")));
    PutQuantity(page, kInternalItemRow, kColQuantity, f4double(Item("ILO")));
    // The unit price follows the basis, CEB for gross and CEN for net, and keeps four decimals
    // after conversion where the values keep two.
    PutPrice(page, kInternalItemRow, kColUnitPrice, ROUND(r * f4double(Item(p->gross ? "CEB" : "CEN")), 4));
    char rate[16];
    VatRateLabel(rate, Item("VAS"), kind);
    PutText(page, kData, kInternalItemRow, kPurchaseColRate, rate);
    // The basis value goes to the first value column and the other one to the last; VAT stays
    // between them in both cases.
    PutPurchaseValues(page, kInternalItemRow, p->gross ? h : f, g, p->gross ? f : h);
    if (PrintRows(page, kInternalItemRow, kInternalItemRow + used) != 0) return -1;
    rc = d4skip(items, 1);
    if (rc != 0 || d4eof(items) || f4long(Item("REK")) != document) break;
    if (NeedsCarryOver(page, NameLines(&PurchaseItemsBinding)) && CarryOverPage(page, carry) != 0) return -1;
  }
  // Nor are the totals split by the page end.
  return TotalsFit(page, kInternalEnd - kInternalRuleRow) ? 0 : CarryOverPage(page, carry);
}

// Fills the closing block and prints it in one go. The rate rows start at 31 and share rows with
// the payment data and the amount in words on the left, so everything must be placed before
// PrintRows.
int PrintInternalPurchaseTotals(PrintPage* page, const InternalPrint& p) {
  ClearRows(page, kInternalTotalRow, kInternalTotalRow + 1);
  PutTextRight(page, kData, kInternalTotalRow, kTotalLabelEnd, "RAZEM");
  PutPurchaseTotals(page, kInternalTotalRow, p.sums, p.gross);
  PutPurchaseRateRows(page, 31, p.sums, p.gross);
  PutText(page, kData, 30, 18, DateText(PurchaseDoc(kPdDPL)));
  PutText(page, kData, 30, 36, FieldText(PurchaseDoc(kPdPLA)));
  // The amount due is the gross total even when the document is printed at net prices.
  double total = ROUND(TotalsOf(p.sums).gross, 2);
  PutAmount(page, 32, 18, total);
  PutText(page, kData, 32, 31, p.amounts.currency);
  PutAmountInWords(page, 33, 18, total, p.amounts.currency.c_str(), 62);
  PutConversionLine(page, 35, 4, p.amounts);
  return PrintRows(page, kInternalRuleRow, kInternalEnd);
}

// One pass of the job. The sums are cleared first because the same context is used for every pass,
// and the totals come last because they need what InternalPositions has added up.
int InternalPass(PrintPage* page, int, void* context) {
  auto* p = static_cast<InternalPrint*>(context);
  ClearRateSums(&p->sums);
  if (InternalHeader(page, *p) != 0 || InternalPositions(page, p) != 0) return -1;
  return PrintInternalPurchaseTotals(page, *p);
}

}  // namespace

int PurchasePrintBasis() {
  // A stored 1 or 2 is used without a question; any other value, not just 3, opens the menu.
  int option = RegisterOptions.option50;
  if (option == 1 || option == 2) return option;
  return get_menu_function(" WYBIERZ ", PriceBasisPrintList, 1, 10, 20) == 2 ? 2 : 1;
}

int ChoosePurchasePrintout() {
  int kind = PdInt(kPdTYV);
  bool internal = kind == kPurchaseFV || kind == kPurchaseFK;
  // A result outside the listed choices, as when the menu is left without choosing, matches
  // neither branch below and nothing is printed.
  int choice = get_menu_function(" WYBIERZ ", internal ? kPrintoutChoices : kSalePriceChoices, 1, 10, 20);
  if (choice >= 1 && choice <= 3) {
    // Turns the menu number into the price letter: choice 2 gives 'A' + 1 = 'B'.
    PrintPurchaseAtSalePrices(static_cast<char>('A' + choice - 1));
  } else if (choice == 4 && internal) {
    // The basis is asked for only here, since the listings at sale prices have no net or gross
    // variant.
    int basis = PurchasePrintBasis();
    if (kind == kPurchaseFV)
      PrintInternalPurchaseDocument(basis);
    else
      PrintInternalPurchaseCorrection(basis);
  }
  return 0;
}

void PrintPurchaseAtSalePrices(char letter) {
  // Checked before the print job is set up, so a document without positions ends with the message
  // alone.
  if (PurchasePositionsOf(PurchaseDoc(kPdREC), nullptr) != 0) return;
  SalePricesPrint p;
  p.letter = letter;
  if (init_prn(PurchaseTable(), "FZB", "Zakup wg cen sprzedaży"_cp, kWidth, kPrnCharacterOnly | kPrnLegalFont) == 0)
    PrintCopies(SalePricesTemplate, kWidth, kSpecRows, false, SalePricesPass, &p);
  deinit_prn();
}

int PrintInternalPurchaseDocument(int basis) {
  if (PurchasePositionsOf(PurchaseDoc(kPdREC), nullptr) != 0) return -1;
  TaxpayerData taxpayer;
  // Without the taxpayer's data nothing is printed, yet the result is 0, the same as after
  // printing; -1 is kept for a document without positions.
  if (!taxpayer.ok()) return 0;
  InternalPrint p;
  p.gross = basis == 2;
  p.continuationRow = kInternalContinuationRow;
  p.headerEnd = kInternalHeaderEnd;
  p.title = TrimStringsToQStr_(kInternalTitle, PdText(kPdNRV).c_str(), nullptr);
  const char* title = MSGID(p.gross ? kMsgInternalGross : kMsgInternalNet);
  if (init_prn(PurchaseTable(), p.gross ? "FWB" : "FZW", title, kWidth,
               kPrnCharacterOnly | kPrnLegalFont | kPrnShowAmountsIn) == 0) {
    // Read only after init_prn, because the choice of currency belongs to the settings of this
    // print job. The passes then find the rate in p.
    p.amounts = PurchaseAmountsOfPrint();
    PrintCopies(InternalTemplate, kWidth, kInternalRows, false, InternalPass, &p);
  }
  // Called whether or not init_prn succeeded, so the two calls stay paired on both paths.
  deinit_prn();
  return 0;
}
