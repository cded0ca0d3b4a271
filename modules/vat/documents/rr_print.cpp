// The VAT RR invoice printout (see rr_print.h).
#include "modules/vat/documents/rr_print.h"

#include <cstdio>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/purchase_print_parts.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/vat_resources.h"

using namespace docprint;

namespace {

enum : unsigned {
  kMsgFundStatement1 = 28,  // "Nabywca oświadcza, że zgodnie z ustawą o funduszach promocji ..."
  kMsgFundStatement2 = 29,  // "(Dz.U.97 z 2009 poz.799) dokonał naliczenia i pobrania kwoty %0.0f zł. ..."
  kMsgFundStatement3 = 30,  // "%s, od wartośći netto w wysokośći %0.0f zł."
  kMsgTitleGross = 126,     // "Faktura VAT RR brutto"
  kMsgTitleNet = 127,       // "Faktura VAT RR netto"
};

int RrTemplate() { return VatResource<67>(); }

enum : int {
  // The closing part is rows 28 to 49, so PrintVatRrPositions asks for 50 - 28 = 22 free rows
  // before it lets the footer start. The End values are excluded.
  kWidth = 131, kRows = 50,
  kHeaderEnd = 21,              // rows 0-20
  kItemRow = 21, kItemZoneEnd = 28,
  kRuleRow = 28, kTotalRow = 29, kTotalLabelEnd = 80,
  kContinuationRow = 16, kContinuationEnd = 21,
  // Columns of a position and of the totals.
  kColNumber = 1, kColName = 5, kSymbolEnd = 45, kColUnit = 46, kColQuantity = 53, kColPrice = 68,
};

using RrPrint = PurchasePrint;

DbfField* Item(const char* name) { return PurchaseItem(name); }

// Tells whether the position has an extra row below its name. Printing and the page check through
// PositionRows both rely on it, so a new condition belongs here and not in one of them.
bool CodeLine() {
  return (RegisterOptions.printGoodsCode == 'T' && !FieldText(Item("KOT")).empty()) ||
         (RegisterOptions.printClassification == 'T' && !FieldText(Item("KWU")).empty());
}

// The rows the current position takes.
int PositionRows() { return NameLines(&PurchaseItemsBinding) + (CodeLine() ? 1 : 0); }

// The continuation header: the printed name of the kind and the number on
// row 16, the page number, the column heads.
int PrintVatRrContinuationHeader(PrintPage* page, void* context) { return PurchaseContinuationHeader(page, context); }

// Fills the header rows and prints them together at the end. It reads the current purchase
// document and the taxpayer; `copy` matters only for the original or copy mark.
int PrintVatRrHeader(PrintPage* page, RrPrint* p, int copy) {
  if (PrintTopMargin(page) != 0) return -1;
  PutIssuePlace(page, 32, PurchaseDoc(kPdDAM));
  PutText(page, kData, 0, 120, DateText(PurchaseDoc(kPdDZK)));
  PutDuplicateMark(RowOf(page, kData, 2), kWidth, RegisterOptions.numbering[kNumberingRR].title,
                   PdText(kPdNRV).c_str());
  // The mark shares row 2 with the title on graphic output but moves up to row 1 on a text
  // printer. Only pass 0 is marked as the original.
  PutOriginalCopyMark(RowOf(page, kData, IsTextPrinter() ? 1 : 2), kWidth, copy == 0);
  // The farmer: a NIP field holding a PESEL is printed as one.
  PutText(page, kData, 4, 22, FieldText(PurchaseDoc(kPdNA1)));
  if (LooksLikePesel(PurchaseDoc(kPdNIP))) PutText(page, kForm, 4, 94, "PESEL");
  PutText(page, kData, 4, 101, FieldText(PurchaseDoc(kPdNIP)));
  PutText(page, kData, 5, 22, FieldText(PurchaseDoc(kPdNA2)));
  PutText(page, kData, 6, 22,
          TrimFldsToQStr_(PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA), PurchaseDoc(kPdULI), nullptr));
  char bank[64], account[64];
  std::string code = PdText(kPdKDO);
  // The account rows are filled only when the lookup returns 0; otherwise the buffers are not read
  // and rows 8 and 9 stay as the template has them.
  if (GetContractorBankAccount(code.c_str(), static_cast<int>(code.size()), bank, account) == 0) {
    PutText(page, kData, 8, 22, bank);
    PutText(page, kData, 9, 22, account);
  }
  PutText(page, kData, 10, 31, FieldText(PurchaseDoc(kPdUWA)));
  // The firm.
  PutText(page, kData, 12, 22, FieldText(Taxpayer("NA1")));
  PutText(page, kData, 13, 22, FieldText(Taxpayer("NA2")));
  PutText(page, kData, 14, 22,
          JoinNameAddress(Taxpayer("KOD"), Taxpayer("POC"), Taxpayer("MIA"), Taxpayer("ULI"), Taxpayer("NRD"),
                          Taxpayer("NRM")));
  PutText(page, kData, 12, 101, FieldText(Taxpayer("NIP")));
  PutPageNumber(page, kContinuationRow, 122);
  if (RegisterOptions.printClassification == 'T')
    PutText(page, kForm, 19, 31, TrimStringsToQStr_("symbol", RegisterOptions.classificationLabel, nullptr));
  PutBasisCaptions(page, 19, kColPrice, kPurchaseColValue + 1, kPurchaseColOther + 1, p->gross);
  return PrintRows(page, 0, kHeaderEnd);
}

// Prints the positions and adds each to the sums by rate, as stored and without conversion. Ends
// with 0 when the footer fits on the page, otherwise with the result of the page change.
int PrintVatRrPositions(PrintPage* page, RrPrint* p) {
  DbfTable* items = PurchaseItemsBinding.table;
  long document = PdInt(kPdREC);
  int number = 0;
  const CarryOver carry{kTotalRow, kTotalLabelEnd, CarryOutLabel(false), CarryInLabel(false), {kRuleRow, kTotalRow},
                        {kTotalRow}, PurchaseCarrySums, PrintVatRrContinuationHeader, p};
  // The step is the d4skip at the end of the body. The walk ends at the first position of another
  // document, so the positions of one document must be adjacent in the current order.
  for (int rc = SeekPurchaseItemsByDocument(document); rc == 0 && f4long(Item("REK")) == document;) {
    int kind = static_cast<int>(f4long(Item("VAT")));
    double net = f4double(Item("WAN")), vat = f4double(Item("WAV")), gross = f4double(Item("WAB"));
    // Added before the position is printed, so a carry-over after it shows a sum that includes it.
    AddToVatRateSums(&p->sums, kind, net, vat, gross, f4double(Item("VAS")));
    RestoreRows(page, kItemRow, kItemZoneEnd);
    char lp[8];
    std::snprintf(lp, sizeof lp, "%3d", ++number % 1000);
    PutText(page, kData, kItemRow, kColNumber, lp);
    int used = PutNameLines(page, kItemRow, kColName, &PurchaseItemsBinding);
    // The goods code and the classification share one row, the code from column 5 and the
    // classification right-aligned to 45, so `used` grows by one even when both are printed.
    if (CodeLine()) {
      if (RegisterOptions.printGoodsCode == 'T' && !FieldText(Item("KOT")).empty())
        PutText(page, kData, kItemRow + used, kColName, TrimStringsToQStr_("kod:", FieldText(Item("KOT")).c_str(), nullptr));
      if (RegisterOptions.printClassification == 'T')
        PutTextRight(page, kData, kItemRow + used, kSymbolEnd, FieldText(Item("KWU")));
      ++used;
    }
    PutText(page, kData, kItemRow, kColUnit, FieldText(Item("JED")));
    PutQuantity(page, kItemRow, kColQuantity, f4double(Item("ILO")));
    PutPrice(page, kItemRow, kColPrice, f4double(Item(p->gross ? "CEB" : "CEN")));
    char rate[16];
    VatRateLabel(rate, Item("VAS"), kind);
    PutText(page, kData, kItemRow, kPurchaseColRate, rate);
    PutPurchaseValues(page, kItemRow, p->gross ? gross : net, vat, p->gross ? net : gross);
    if (PrintRows(page, kItemRow, kItemRow + used) != 0) return -1;
    rc = d4skip(items, 1);
    // Leaves before the page check when there is no further position, so a carry-over is never
    // followed by an empty list.
    if (rc != 0 || d4eof(items) || f4long(Item("REK")) != document) break;
    // PositionRows now measures the next position, which d4skip has just made current.
    if (NeedsCarryOver(page, PositionRows()) && CarryOverPage(page, carry) != 0) return -1;
  }
  // Nor is the footer split by the page end.
  return TotalsFit(page, kRows - kRuleRow) ? 0 : CarryOverPage(page, carry);
}

// The promotion fund's name: the item of the list without its key, trimmed.
std::string FundName(int kind) {
  // Finds the index of the last entry before the null pointer, not counting entry 0. With entries
  // 0 to 3 followed by null, count ends at 3.
  int count = 0;
  while (PromotionFundList[count + 1]) ++count;
  // The number comes from the document, so it is held to the list's range; outside it the name is
  // empty.
  if (kind < 1 || kind > count) return {};
  std::string item = PromotionFundList[kind];
  // Drops three characters of key and lets the trimming below remove what is left of a longer one:
  // "10. XYZ" becomes " XYZ" and then "XYZ". An entry of three characters or fewer gives an empty
  // name.
  item = item.size() > 3 ? item.substr(3) : std::string();
  std::size_t first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
}

// Completes the rows below the positions from the sums that PrintVatRrPositions gathered, then
// prints them at once. It must run after the positions of the same pass.
int PrintVatRrFooter(PrintPage* page, RrPrint* p) {
  // The total row also serves the carry-over, so its earlier contents are removed first.
  ClearRows(page, kTotalRow, kTotalRow + 1);
  PutTextRight(page, kData, kTotalRow, kTotalLabelEnd, "RAZEM");
  PutPurchaseTotals(page, kTotalRow, p->sums, p->gross);
  PutText(page, kData, 30, 18, DateText(PurchaseDoc(kPdDPL)));
  PutText(page, kData, 30, 36, FieldText(PurchaseDoc(kPdPLA)));
  PutPurchaseRateRows(page, 31, p->sums, p->gross);
  RateTotals t = TotalsOf(p->sums);
  double total = ROUND(t.gross, 2);
  PutAmount(page, 32, 18, total);
  PutAmountInWords(page, 33, 18, total, "PLN", 62);
  double paid = PdNumber(kPdKZA);
  PutAmount(page, 35, 18, paid);
  double rest = ROUND(total - paid, 2);
  // With 1070.00 due and 500.00 paid, 570.00 is printed as the rest. When nothing is left to pay,
  // or more was paid than due, no amount is put in and the form text at this place is blanked.
  if (rest > 0)
    PutAmount(page, 36, 18, rest);
  else
    PutText(page, kForm, 36, 5, "           ");
  PutText(page, kData, 41, 16, FieldText(PurchaseDoc(kPdOSM)));
  // The buyer's statement of the promotion fund's contribution.
  double value = ROUND(t.net, 0);
  // The contribution is a thousandth of the net total in whole złote, rounded again to whole
  // złote: net 12345.60 gives 12346, then 12.346 and a fee of 12. A net of 400 gives 0.4, so a fee
  // of 0 and no statement.
  double fee = ROUND(value * 0.001, 0);
  int fund = PdInt(kPdTYM);
  // Fund numbers 0 and 1 leave the statement out, even when the fee is above zero.
  if (fee > 0 && fund > 1) {
    PutText(page, kData, 47, 0, EnvFindString(MSGID(kMsgFundStatement1)));
    PutText(page, kData, 48, 0, PrintfQStr(MSGID(kMsgFundStatement2), fee));
    PutText(page, kData, 49, 0, PrintfQStr(MSGID(kMsgFundStatement3), FundName(fund).c_str(), value));
  }
  return PrintRows(page, kRuleRow, kRows);
}

// Runs header, positions and footer for one copy. The sums are cleared first because all copies
// share one context.
int PrintPass(PrintPage* page, int copy, void* context) {
  auto* p = static_cast<RrPrint*>(context);
  ClearRateSums(&p->sums);
  if (PrintVatRrHeader(page, p, copy) != 0 || PrintVatRrPositions(page, p) != 0) return -1;
  return PrintVatRrFooter(page, p);
}

}  // namespace

int PrintVatRrInvoice(int priceMode) {
  if (PurchasePositionsOf(PurchaseDoc(kPdREC), nullptr) != 0) return -1;
  TaxpayerData taxpayer;
  if (!taxpayer.ok()) return 0;
  // Its `amounts` keep the defaults, rate 1.0 and PLN, as this printout never converts; the footer
  // names PLN directly to match.
  RrPrint p;
  p.gross = priceMode == 2;
  p.continuationRow = kContinuationRow;
  p.headerEnd = kContinuationEnd;
  // The title is built once, for the continuation pages; the first page gets the same name and
  // number through PutDuplicateMark.
  p.title = TrimStringsToQStr_(RegisterOptions.numbering[kNumberingRR].title, PdText(kPdNRV).c_str(), nullptr);
  const char* jobTitle = MSGID(p.gross ? kMsgTitleGross : kMsgTitleNet);
  if (init_prn(PurchaseTable(), p.gross ? "FRB" : "FZR", jobTitle, kWidth, kPrnCharacterOnly | kPrnLegalFont) == 0)
    PrintCopies(RrTemplate, kWidth, kRows, false, PrintPass, &p);
  // Reached also when init_prn failed, and the result is 0 in that case too.
  deinit_prn();
  return 0;
}
