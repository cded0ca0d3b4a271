// The choice of a sales document's printout and the sales invoice (see
// sales_printout.h).
#include "modules/vat/documents/sales_printout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/docprint/print_page.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/correction_printout.h"
#include "modules/vat/documents/invoice_frame.h"
#include "modules/vat/documents/margin_printout.h"
#include "modules/vat/documents/noninvoice_printout.h"
#include "modules/vat/documents/sales_print_state.h"
#include "modules/vat/documents/simplified_printout.h"
#include "modules/vat/sales/sales_fields.h"

using namespace docprint;

namespace {

// Chooses the printout for the current sales document and prints the ordinary invoice or bill.
// ChooseSalesPrintout locks the record and branches on the kind; PrintSalesInvoice fills the
// shared print state, starts the print job and hands PrintInvoicePass to PrintCopies. A pass
// clears the sums, prints the header and walks the positions, each of which is added to the sums
// before it is printed, so a carry-over row can show the totals reached so far. The state must
// therefore be reset before the flags are set, and the sums cleared before the first position.
enum : unsigned {
  kMsgReverseCharge = 158, kMsgReverseChargeEnglish = 165, kMsgAskSimplified = 151,
};

// The price modes of the printouts.
enum : int { kNetPrices = 1, kGrossPrices = 2, kReceipt = 3, kBillNet = 4, kBillGross = 5, kAsk = 6 };

// The index of an entry is the price mode it stands for, so the menu's answer is used as the mode
// directly: entry 3 is kReceipt. Keep the order in step with the enum; the null pointer ends the
// list.
const char* const kBillModes[] = {"                  ", "1. OD CEN NETTO",  "2. OD CEN BRUTTO", "3. PARAGON",
                                  "4. NETTO bez VAT",   "5. BRUTTO bez VAT", nullptr};
const char* const kInvoiceModes[] = {"                  ", "1. OD CEN NETTO", "2. OD CEN BRUTTO", nullptr};

SalesPrintState& S() { return SalesPrint(); }

// The price mode of invoices and corrections: the option, or the menu for
// "PYTAJ"; 0 after Esc.
int InvoicePriceMode() {
  // Options 1 and 2 are modes already and 3 opens the menu; any other value falls back to net
  // prices.
  int mode = RegisterOptions.option50;
  if (mode == 1 || mode == 2) return mode;
  if (mode != 3) return kNetPrices;
  int chosen = get_menu_function(" WYBIERZ ", kInvoiceModes, 1, 10, 30);
  return chosen == 1 || chosen == 2 ? chosen : 0;
}

// The price mode of bills: the option, or the menu for "PYTAJ"; 0 after Esc.
int BillPriceMode() {
  int mode = RegisterOptions.option51;
  if (mode >= kNetPrices && mode <= kBillGross) return mode;
  if (mode != kAsk) return kNetPrices;
  // The answer may be kReceipt, which is no invoice mode: ChooseSalesPrintout sends it to the
  // receipt printout instead of PrintSalesInvoice.
  int chosen = get_menu_function(" WYBIERZ ", kBillModes, 1, 10, 30);
  return chosen >= 1 && chosen <= 5 ? chosen : 0;
}

// True when the document may be printed as a simplified invoice: from 2013,
// an FV or MP of delivery type 1 or 3 whose amount due is within the limit
// (a EUR document against the EUR limit as it stands, any other converted
// with its rate against the PLN limit).
bool QualifiesForSimplifiedInvoice(int kind) {
  if (WorkingYear() < 2013 || (kind != kSaleFV && kind != kSaleMP)) return false;
  char type = DocChar("STM");
  if (type != '1' && type != '3') return false;
  double gross = DocNumber("BRU");
  // Both sides are rounded to two decimals, so an amount equal to the limit still qualifies. For
  // another currency, a gross of 100.00 at rate 4.30 is compared as 430.00 with the PLN limit.
  if (TextOf(DocField("WAL")) == "EUR") return ROUND(gross, 2) <= ROUND(RegisterOptions.simplifiedInvoiceLimitEur, 2);
  return ROUND(FldKurs(DocField("KVA")) * gross, 2) <= ROUND(RegisterOptions.simplifiedInvoiceLimitPln, 2);
}

// Option 1 takes the simplified form and 2 refuses it; any other value asks the user, and every
// answer but Esc means yes. The limits are tested first, so no question appears for a document
// that does not qualify.
bool PrintAsSimplifiedInvoice(int kind) {
  if (!QualifiesForSimplifiedInvoice(kind)) return false;
  int option = RegisterOptions.option107;
  if (option == 1) return true;
  if (option == 2) return false;
  return Pytanie(MSGID(kMsgAskSimplified)) != kKeyEsc;
}

// The job title and the form name of the invoice.
struct InvoiceForm {
  const char* title;
  const char* gross;
  const char* net;
};

InvoiceForm FormOf(int kind, int priceMode, int registerKind) {
  // The kinds treated as advance invoices depend on the working year: FP before 2024, ZP and FZ
  // from 2024. An FP of a later year falls through to the plain "Faktura" row.
  bool advanceKind = WorkingYear() < 2024 ? kind == kSaleFP : (kind == kSaleZP || kind == kSaleFZ);
  // Must stand before the general bill row, which would otherwise catch the modes without VAT too.
  // Both form names are the same here, as the price basis does not change this form.
  if (kind == kSaleRA && (priceMode == kBillNet || priceMode == kBillGross)) return {"Rachunek bez VAT", "RZW", "RZW"};
  if (kind == kSaleRA) return {"Rachunek", "RUB", "RUN"};
  if (kind == kSalePF) return {"Faktura PRO FORMA", "FPB", "FPN"};
  if (kind == kSaleMP) return {"Faktura mały podatnik"_cp, "FMB", "FMN"};
  if (advanceKind && registerKind != 1) return {"Faktura zaliczkowa", "FZB", "FZN"};
  if (advanceKind) return {"Faktura do paragonu", "PAB", "PAN"};
  // PrintSalesInvoice compares this title with "Faktura" to detect a plain invoice, so changing
  // the text here also changes when collective and final invoices are recognised.
  return {"Faktura", "FVB", "FVN"};
}

// The rows the position needs: its name lines, the code row, at least two
// with a discount.
int RowsOfPosition() {
  int names = CountFilledFields(PosField("NA1"), PosField("NA2"), PosField("NA3"), PosField("NA4"), PosField("NA5"),
                                PosField("NA6"));
  bool code = RegisterOptions.printGoodsCode == 'T' && !TextOf(PosField("KOT")).empty();
  bool symbol = RegisterOptions.printClassification == 'T' && !TextOf(PosField("KWU")).empty();
  // Has to agree with the rows PrintPosition fills, since the page break is decided from this
  // count. One name line with a discount needs 2 rows; two name lines with a code need 3, and a
  // discount adds none to them.
  int rows = std::max(names, 1) + (code || symbol ? 1 : 0);
  if (ROUND(PosNumber("RAS"), 1) != 0) rows = std::max(rows, 2);
  return rows;
}

bool PositionIsReverseCharge() {
  // Before 2024 the position itself carries the mark, in RE3 or as VAT kind 11; from 2024 it takes
  // document type 5 together with VAT kind 7.
  if (WorkingYear() < 2024) {
    char re3 = PosChar("RE3");
    return re3 == 'T' || re3 == '8' || PosLong("VAT") == 11;
  }
  return DocChar("STM") == '5' && PosLong("VAT") == 7;
}

// The amounts of the current position into the sums; its net, VAT and gross.
RateTotals SumPosition() {
  // Every call adds to the sums, so it must run once per position in a pass.
  SalesPrintState& s = S();
  const double rate = PositionRate();
  const int kind = static_cast<int>(PosLong("VAT"));
  const double vas = PosNumber("VAS");
  RateTotals a{};
  // Advance and final invoices recompute the amounts from quantity and unit price; other documents
  // use the stored ones. With quantity 2, CNR 50.00 and VAS 23, net prices give 100.00 + 23.00 =
  // 123.00. With CBR 61.50, gross prices start from 123.00, take out 0.23 * 123 / 1.23 = 23.00 and
  // leave 100.00.
  if (s.advanceInvoice || s.finalInvoice) {
    double q = PosNumber("ILO"), v = vas / 100;
    if (PosNumber("WAB") >= 0) {
      if (s.grossMode) {
        a.gross = ROUND(q * (rate * PosNumber("CBR")), 2);
        a.vat = ROUND(v * a.gross / (1 + v), 2);
        a.net = a.gross - a.vat;
      } else {
        a.net = ROUND(q * (rate * PosNumber("CNR")), 2);
        a.vat = ROUND(v * a.net, 2);
        a.gross = a.net + a.vat;
      }
    } else {
      // A negative position keeps its stored gross in both price modes, and VAT and net are
      // derived from that.
      a.gross = ROUND(rate * PosNumber("WAB"), 2);
      a.vat = ROUND(v * a.gross / (1 + v), 2);
      a.net = a.gross - a.vat;
    }
    AddToVatRateSums(&s.docSums, kind, a.net, a.vat, a.gross, vas);
    // The advance part: the paid share of an advance invoice, the rest of a
    // final one.  A document of gross 0 has no shares.
    double paid = ROUND(rate * DocNumber("KZA"), 2), total = ROUND(rate * DocNumber("BRU"), 2);
    // With gross 1230.00 and 369.00 paid, an advance invoice gets the share 0.3 and a final one
    // 0.7. The shares go into advanceSums unrounded, while docSums holds the full amounts.
    double share = total == 0 ? 0 : (s.advanceInvoice ? paid : total - paid) / total;
    AddToVatRateSums(&s.advanceSums, kind, a.net * share, a.vat * share, a.gross * share, vas);
  } else {
    a.net = ROUND(PosNumber("WNE") * rate, 2);
    a.vat = ROUND(rate * PosNumber("WAV"), 2);
    a.gross = ROUND(rate * PosNumber("WAB"), 2);
    AddToVatRateSums(&s.docSums, kind, a.net, a.vat, a.gross, vas);
  }
  return a;
}

// Builds the current position in the zone from row 27 and prints it.
int PrintPosition(PrintPage* page, int number) {
  SalesPrintState& s = S();
  const InvoiceLayout& l = CurrentInvoiceLayout();
  const double rate = PositionRate();
  // Summed before anything is printed, so a carry-over after this position already includes it.
  RateTotals a = SumPosition();
  bool reverse = PositionIsReverseCharge();
  if (reverse) s.reverseCharge = true;
  // The zone is built at the same rows for each position, so the texts of the one before have to
  // be removed first.
  RestoreRows(page, 27, 34);
  PutText(page, kData, 27, l.lpCol, PrintfQStr("%3d", number));
  int row = 27;
  PutField(page, row++, l.nameCol, PosField("NA1"));
  for (const char* name : {"NA2", "NA3", "NA4", "NA5", "NA6"})
    if (!TextOf(PosField(name)).empty()) PutField(page, row++, l.nameCol, PosField(name));
  std::string code = TextOf(PosField("KOT")), symbol = TextOf(PosField("KWU"));
  bool printCode = RegisterOptions.printGoodsCode == 'T' && !code.empty();
  bool printSymbol = RegisterOptions.printClassification == 'T' && !symbol.empty();
  // Code and classification symbol share a single row, whichever of them is present.
  if (printCode || printSymbol) {
    if (printCode) PutText(page, kData, row, l.nameCol, std::string(s.english ? "code: " : "kod: ") + code);
    if (printSymbol) {
      if (l.withVat) PutTextRight(page, kData, row, l.symbolEnd, symbol);
      else PutText(page, kData, row, l.symbolStart, symbol);
    }
    ++row;
  }
  PutField(page, 27, l.unitCol, PosField("JED"));
  PutQuantity(page, 27, l.quantityCol, PosNumber("ILO"));
  PutPrice(page, 27, l.priceCol, ROUND(PosNumber(s.grossMode ? "CBB" : "CNB") * rate, 4));
  int valueRow = 27;
  double discount = PosNumber("RAS");
  if (ROUND(discount, 1) != 0) {
    // With a discount the amounts move to row 28, beside the price CBR or CNR; row 27 keeps the
    // price CBB or CNB.
    valueRow = 28;
    const char* caption = s.english ? "with rebate      %" : discount < 0 ? "z narzutem       %" : "z rabatem        %";
    PutText(page, kData, 28, l.discountCol, caption);
    PutRate(page, 28, l.discountRateCol, std::fabs(discount));
    PutPrice(page, 28, l.priceCol, ROUND(PosNumber(s.grossMode ? "CBR" : "CNR") * rate, 4));
    // The end row is exclusive. A single name line leaves it at 28, which would cut off the
    // discount row.
    row = std::max(row, 29);
  }
  double value = s.grossMode ? a.gross : a.net;
  double other = s.grossMode ? a.net : a.gross;
  PutAmount(page, valueRow, l.valueCol, value);
  if (l.withVat) {
    // The note takes the place of both the rate and the VAT amount; the value in the other price
    // basis is still printed.
    if (reverse) {
      PutText(page, kData, valueRow, s.english ? 99 : 97, Message(s.english ? kMsgReverseChargeEnglish : kMsgReverseCharge));
    } else {
      if (!s.english) {
        if (DocChar("STM") == '4') {
          PutRate(page, valueRow, 98, PosNumber("VAS"));
        } else {
          char label[16];
          VatRateLabel(label, PosField("VAS"), static_cast<int>(PosLong("VAT")));
          PutText(page, kData, valueRow, 98, label);
        }
      }
      PutAmount(page, valueRow, l.vatCol, a.vat);
    }
    PutAmount(page, valueRow, l.otherCol, other);
  }
  return PrintRows(page, 27, row);
}

// The running sums of the carry-over row.
void CarrySums(PrintPage* page, int row, void*) {
  const InvoiceLayout& l = CurrentInvoiceLayout();
  // Uses the same columns and the same net or gross choice as PrintPosition, so the carried sums
  // stand under the amounts they add up.
  RateTotals t = TotalsOf(S().docSums);
  bool gross = S().grossMode;
  PutAmount(page, row, l.carryValueCol, gross ? t.gross : t.net);
  if (!l.withVat) return;
  PutAmount(page, row, l.vatCol, t.vat);
  PutAmount(page, row, l.otherCol, gross ? t.net : t.gross);
}

int ContinuationHeader(PrintPage* page, void*) { return PrintInvoiceContinuationHeader(page); }

// One pass: header, positions, footer.
struct InvoicePass {
  int registerKind;
};

int PrintInvoicePass(PrintPage* page, int copy, void* context) {
  auto* pass = static_cast<InvoicePass*>(context);
  SalesPrintState& s = S();
  // The sums and the reverse-charge flag outlive a pass; without this a second copy would add the
  // positions to the totals of the first.
  ClearRateSums(&s.docSums);
  ClearRateSums(&s.advanceSums);
  s.reverseCharge = false;
  if (PrintInvoiceHeader(page, copy == 0 ? 1 : 0, pass->registerKind) != 0) return -1;
  return PrintInvoicePositions(page, pass->registerKind);
}

}  // namespace

// Prints rows 22 to 26. ContinuationHeader wraps it to fit the callback of CarryOver.
int PrintInvoiceContinuationHeader(PrintPage* page) {
  PutContinuationTitle(page);
  return PrintRows(page, 22, 27);
}

// Expects cleared sums, as PrintInvoicePass leaves them, and adds each position while printing it.
int PrintInvoicePositions(PrintPage* page, int registerKind) {
  SalesPrintState& s = S();
  bool more = FirstDocumentPosition();
  for (int number = 1; more; ++number) {
    if (PrintPosition(page, number) != 0) return -1;
    // Moves on before the space is checked, because RowsOfPosition reads the current record. After
    // the last position the loop ends without a carry-over.
    more = NextDocumentPosition();
    if (!more) break;
    if (NeedsCarryOver(page, RowsOfPosition())) {
      CarryOver carry{35, 80, CarryOutLabel(s.english), CarryInLabel(s.english), {34, 35}, {35, 34}, CarrySums,
                      ContinuationHeader, nullptr};
      if (CarryOverPage(page, carry) != 0) return -1;
      // Puts row 35 back after the carry-over has used it.
      RestoreRows(page, 35, 36);
    }
  }
  // The reverse-charge flag is complete only once all positions have been printed, so the footer
  // has to come last.
  return PrintInvoiceFooter(page, s.reverseCharge ? 1 : 0, DocLong("REC"), registerKind);
}

int PrintSalesInvoice(int kind, int priceMode, int registerKind) {
  // Must come first: it clears the state that the following lines fill.
  ResetSalesPrint(kind, registerKind);
  SalesPrintState& s = S();
  const int year = WorkingYear();
  s.grossMode = priceMode == kGrossPrices || priceMode == kBillGross;
  s.noVatForm = kind == kSaleRA && (priceMode == kBillNet || priceMode == kBillGross);
  InvoiceForm form = FormOf(kind, priceMode, registerKind);
  s.advanceInvoice = year < 2024 ? (kind == kSaleFP && registerKind != 1) : (kind == kSaleZP || kind == kSaleFZ);
  bool invoiceRow = std::strcmp(form.title, "Faktura") == 0;
  // Only the basic register has collective and final invoices. An advance kind never gets the
  // title "Faktura" where this applies, so advanceInvoice and finalInvoice are not both set, and
  // SumPosition can choose its share by the first alone.
  if (registerKind == 1 && (kind == kSaleMP || invoiceRow)) {
    long akt = DocLong("AKT");
    s.collectiveInvoice = akt == 2;
    s.finalInvoice = akt == 1 || akt == 3;
  }
  char type = DocChar("STM");
  bool fvOrMp = kind == kSaleFV || kind == kSaleMP;
  s.euSimplifiedNote = year < 2024 ? fvOrMp && type == '2' && DocChar("TTR") == 'T' : fvOrMp && (type == '7' || type == '9');
  // Checked before the job starts, so an empty document leaves no job to end.
  if (!CheckDocumentHasPositions()) return -1;
  std::string title = PrintfQStr("%s (%s)", form.title, s.grossMode ? "od brutto" : "od netto");
  if (!StartSalesPrintJob(s.grossMode ? form.gross : form.net, title.c_str(), kInvoiceWidth,
                          kPrnShowLanguage | kPrnShowAmountsIn, true))
    return 0;
  // Fetched after the job has started, since that is what puts the chosen language and currency
  // into the state.
  const InvoiceLayout& layout = CurrentInvoiceLayout();
  InvoicePass pass{registerKind};
  PrintCopies(layout.templ, kInvoiceWidth, layout.rows, s.english, PrintInvoicePass, &pass);
  deinit_prn();
  return 1;
}

int ChooseSalesPrintout(int kind, DbfTable* table, int duplicate, const char* duplicateDate, int registerKind) {
  if (!table) return -1;
  // Static because the global duplicateDate points to it; it holds the eight characters of
  // CCYYMMDD and the terminator.
  static char date[9];
  std::snprintf(date, sizeof date, "%.8s", duplicateDate ? duplicateDate : "");
  duplicatePrint = duplicate ? 1 : 0;
  ::duplicateDate = duplicate ? date : nullptr;
  // Its destructor clears the duplicate mark on every return below, so the next printout does not
  // inherit it.
  struct Reset {
    ~Reset() {
      duplicatePrint = 0;
      ::duplicateDate = nullptr;
    }
  } reset;
  TableUse firm(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  if (!firm.ok()) return 0;
  // The seller's fields are read from the current taxpayer record, so a table that stands on no
  // record is moved to its first.
  if (d4recno(TaxpayerBinding.table) < 1 && d4reccount(TaxpayerBinding.table) > 0) d4go(TaxpayerBinding.table, 1);
  // A document that cannot be locked is not printed. From here on, all branches run down to the
  // unlock at the end, so do not return in between.
  if (go_and_lock(table, d4recno(table)) != 0) return 0;
  // The printouts without a register argument take it from the state.
  SalesPrint().registerKind = registerKind;
  int result = 0;
  if (kind == kSaleRA) {
    int mode = BillPriceMode();
    if (mode == kReceipt) PrintSimplifiedInvoice(0);
    else if (mode != 0) PrintSalesInvoice(kind, mode, registerKind);
  } else if (kind == kSaleFK || kind == kSaleRK) {
    int mode = InvoicePriceMode();
    if (mode != 0) result = PrintSalesCorrection(kind, mode, registerKind);
  } else if (kind == kSaleBR) {
    PrintNonInvoiceSale();
  } else if (kind == kSaleFM) {
    // Bills, corrections, BR and FM are settled before the simplified form is considered, so its
    // question can appear only for the remaining kinds.
    result = PrintMarginInvoice(registerKind);
  } else if (PrintAsSimplifiedInvoice(kind)) {
    PrintSimplifiedInvoice(1);
  } else {
    int mode = InvoicePriceMode();
    if (mode != 0) result = PrintSalesInvoice(kind, mode, registerKind);
  }
  d4unlock_records(table);
  return result;
}
