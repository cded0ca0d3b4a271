// The sales correction printout (see correction_printout.h).
#include "modules/vat/documents/correction_printout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/docprint/rate_rows.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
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
  kMsgTitleInvoiceNet = 128, kMsgTitleInvoiceGross = 129, kMsgTitleBillNet = 130, kMsgTitleBillGross = 131,
  kMsgOldVersion1 = 139, kMsgOldVersion2 = 140, kMsgVatDown = 153, kMsgVatUp = 154, kMsgReverseCharge = 158,
  kMsgReverseChargeNote = 114, kMsgEuNote1 = 52, kMsgEuNote2 = 53,
};
enum : int { kCorrectionRows = 60 };

SalesPrintState& S() { return SalesPrint(); }

// PrintSalesCorrection sets netMode and margin before the job starts and they hold for the whole
// printout, while reverseCharge is found anew in each pass.
struct CorrectionState {
  bool netMode = true;
  bool margin = false;        // a correction of a margin invoice: six columns, gross values
  bool reverseCharge = false; // a printed position was reverse charge before or after
};
CorrectionState g;

const char kRuleChar = '-';


// A position is printed and summed only when one of these differences survives rounding.
// Quantities count to four decimals and amounts to two, so a KRN of 0.004 is no change while an
// ILK of 0.004 is one.
bool Changed() {
  return ROUND(PosNumber("ILK"), 4) != 0 || ROUND(PosNumber("KRN"), 2) != 0 || ROUND(PosNumber("KRV"), 2) != 0;
}

// STM '5' makes both states reverse charge; the other tests read each state's own fields, so a
// position can be reverse charge on one side of the correction only.
bool ReverseBefore() {
  char re3 = PosChar("RE3");
  return PosChar("STM") == '5' || re3 == 'T' || re3 == '8' || PosLong("VAT") == 11;
}
bool ReverseAfter() {
  char re4 = PosChar("RE4");
  return PosChar("STM") == '5' || re4 == 'T' || re4 == '8' || PosLong("KVAT") == 11;
}

// Gives the height of the current position to the page-break test in PrintPass, so it has to keep
// step with what PrintPosition writes. The code and the symbol share one row, and the three state
// rows set the minimum: one name with a code gives 3, five names with a code give 6.
int RowsOfPosition() {
  int names = CountFilledFields(PosField("NA1"), PosField("NA2"), PosField("NA3"), PosField("NA4"), PosField("NA5"),
                                PosField("NA6"));
  bool code = RegisterOptions.printGoodsCode == 'T' && !TextOf(PosField("KOT")).empty();
  bool symbol = RegisterOptions.printClassification == 'T' && !TextOf(PosField("KWU")).empty();
  return std::max(std::max(names, 1) + (code || symbol ? 1 : 0), 3);
}

// The rate column of a position: the percent of an OSS delivery, else the
// label of its kind.
std::string RateLabel(const char* rateField, const char* kindField) {
  if (PosChar("STM") == '4') return RateText(PosNumber(rateField));
  char label[16];
  VatRateLabel(label, PosField(rateField), static_cast<int>(PosLong(kindField)));
  return label;
}

double R(const char* field, double rate) { return ROUND(PosNumber(field) * rate, 2); }

// The fields of a position's state before or after the correction.
struct StateFields {
  const char *net, *vat, *gross, *rate, *kind;
};
constexpr StateFields kBefore{"WNE", "WAV", "WAB", "VAS", "VAT"};
constexpr StateFields kAfter{"KWNE", "KWAV", "KWAB", "KVAS", "KVAT"};

// The values of the state on its row: a margin correction its gross only;
// else net or gross (by the price basis), the rate and the VAT or the
// reverse-charge text, and the other value.
void PutStateValues(PrintPage* page, int row, const StateFields& f, double rate, bool reverse) {
  if (g.margin) {
    PutAmount(page, row, 117, R(f.gross, rate));
    return;
  }
  // The price basis decides the outer columns: net mode has net at 83 and gross at 117, gross mode
  // the other way round. A reverse-charge state prints its net but neither VAT nor gross.
  const bool net = g.netMode;
  if (net) PutAmount(page, row, 83, R(f.net, rate));
  else if (!reverse) PutAmount(page, row, 83, R(f.gross, rate));
  if (reverse) {
    PutText(page, kData, row, net ? 104 : 89, Message(kMsgReverseCharge));
  } else {
    PutText(page, kData, row, 98, RateLabel(f.rate, f.kind));
    PutAmount(page, row, 102, R(f.vat, rate));
  }
  if (!net) PutAmount(page, row, 117, R(f.net, rate));
  else if (!reverse) PutAmount(page, row, 117, R(f.gross, rate));
}

// Adds the current position to the document sums, then prints its block from row 27 down. A second
// call for the same position in one pass would count it twice. A nonzero result ends the pass.
int PrintPosition(PrintPage* page, int number) {
  SalesPrintState& s = S();
  const double rate = PositionRate();
  const bool margin = g.margin, net = g.netMode;
  const bool before = ReverseBefore(), after = ReverseAfter();
  if (before || after) g.reverseCharge = true;
  // The sums: the change, or the old amounts out and the new ones in when
  // the VAT kind changed.
  double e = ROUND(PosNumber("KRN") * rate, 2), f = ROUND(rate * PosNumber("KRV"), 2);
  // Outside a margin correction the gross is the sum of the two rounded figures, so the amounts of
  // the change row agree: -100.00 and -23.00 give -123.00. A margin correction takes the gross
  // difference directly.
  double gross = margin ? ROUND(rate * (PosNumber("KWAB") - PosNumber("WAB")), 2) : e + f;
  int kindBefore = static_cast<int>(PosLong("VAT")), kindAfter = static_cast<int>(PosLong("KVAT"));
  if (kindBefore == kindAfter) {
    AddToVatRateSums(&s.docSums, kindBefore, e, f, gross, PosNumber("VAS"));
  } else {
    // If 100 net, 23 VAT and 123 gross become 100, 8 and 108 under another kind, the old kind gets
    // -100, -23 and -123 and the new one 100, 8 and 108. The totals move by 0, -15 and -15.
    AddToVatRateSums(&s.docSums, kindBefore, -R("WNE", rate), -R("WAV", rate), -R("WAB", rate), PosNumber("VAS"));
    AddToVatRateSums(&s.docSums, kindAfter, R("KWNE", rate), R("KWAV", rate), R("KWAB", rate), PosNumber("KVAS"));
  }
  const int lp = margin ? 6 : 3, name = margin ? 12 : 7, unit = margin ? 71 : 48, qty = margin ? 83 : 55,
            price = margin ? 100 : 70, label = margin ? 53 : 48, symbolEnd = margin ? 80 : 47;
  // Every position is composed in the same rows, so the text of the one before has to go first.
  // Rows 27 to 33 are enough for six names and the code row.
  RestoreRows(page, 27, 34);
  PutText(page, kData, 27, lp, PrintfQStr("%3d", number));
  int row = 27;
  // The first name takes row 27 even when blank; the others take a row only when filled, which
  // leaves no gaps between them.
  PutField(page, row++, name, PosField("NA1"));
  for (const char* n : {"NA2", "NA3", "NA4", "NA5", "NA6"})
    if (!TextOf(PosField(n)).empty()) PutField(page, row++, name, PosField(n));
  std::string code = TextOf(PosField("KOT")), symbol = TextOf(PosField("KWU"));
  bool printCode = RegisterOptions.printGoodsCode == 'T' && !code.empty();
  bool printSymbol = RegisterOptions.printClassification == 'T' && !symbol.empty();
  if (printCode || printSymbol) {
    if (printCode) PutText(page, kData, row, name, "kod: " + code);
    if (printSymbol) PutTextRight(page, kData, row, symbolEnd, symbol);
    ++row;
  }
  // Before.
  PutField(page, 27, unit, PosField("JED"));
  PutQuantity(page, 27, qty, PosNumber("ILO"));
  PutPrice(page, 27, price, ROUND(PosNumber(net ? "CNR" : "CBR") * rate, 4));
  PutStateValues(page, 27, kBefore, rate, before);
  // The change.
  PutText(page, kData, 28, label, "KOREKTA");
  PutQuantity(page, 28, qty, PosNumber("ILK"));
  if (margin) {
    PutAmount(page, 28, 117, gross);
  } else {
    // The change row goes by the state before: when that was reverse charge, only the net change
    // is printed, without VAT or gross.
    if (net) PutAmount(page, 28, 83, e);
    else if (!before) PutAmount(page, 28, 83, gross);
    if (!before) PutAmount(page, 28, 102, f);
    if (!net) PutAmount(page, 28, 117, e);
    else if (!before) PutAmount(page, 28, 117, gross);
  }
  // After.
  PutText(page, kData, 29, label, "PO KOR.");
  PutQuantity(page, 29, qty, PosNumber("KILO"));
  PutPrice(page, 29, price, ROUND(PosNumber(net ? "KCNR" : "KCBR") * rate, 4));
  PutStateValues(page, 29, kAfter, rate, after);
  // The end row is exclusive. With one name and no code, row stops at 28, and the 30 still gets
  // the three state rows 27 to 29 printed.
  return PrintRows(page, 27, std::max(row, 30));
}

// The running sums: net or gross, VAT, the other (a margin correction: the
// gross only).
void PutSums(PrintPage* page, int row) {
  // Reads the sums as they stand, so the same routine serves the carry-over rows in mid-document
  // and the final total in the footer.
  RateTotals t = TotalsOf(S().docSums);
  if (g.margin) {
    PutAmount(page, row, 117, t.gross);
    return;
  }
  PutAmount(page, row, 83, g.netMode ? t.net : t.gross);
  PutAmount(page, row, 102, t.vat);
  PutAmount(page, row, 117, g.netMode ? t.gross : t.net);
}
void CarrySums(PrintPage* page, int row, void*) { PutSums(page, row); }

int ContinuationHeader(PrintPage* page, void*) { return PrintInvoiceContinuationHeader(page); }

int PrintHeader(PrintPage* page) {
  if (PrintTopMargin(page) != 0) return -1;
  PutPlaceAndSaleDate(page);
  const SalesPrintState& s = S();
  PutDuplicateMark(RowOf(page, kData, 3), kInvoiceWidth, PrintedKindName(s.docKind, 0, s.registerKind).c_str(),
                   DocumentNumber().c_str());
  std::string reference = PrintfQStr("do dokumentu nr %s z %s", TextOf(DocField("NUK")).c_str(),
                                     FullDate(DocField("DAK")).c_str());
  PutTextCentred(page, kData, 4, 0, kInvoiceWidth, reference);
  SellerStyle style;
  style.plPrefix = 1;
  style.bankWithColon = false;
  int row = PutSellerBlock(page, 6, style);
  row = PutBuyerBlocks(page, row + 1);
  // The page number goes under the buyer block but not below row 22, because the column heads
  // start at 23 and are printed separately. A row of 17 puts it on 18, a row of 25 on 22.
  int pageRow = std::min(row + 1, 22);
  PutPageNumber(page, pageRow, 122);
  if (PrintRows(page, 0, pageRow + 1) != 0) return -1;
  if (RegisterOptions.printClassification == 'T')
    PutText(page, kForm, 25, 31, PrintfQStr("%s %s", "symbol", Trim(RegisterOptions.classificationLabel).c_str()));
  if (!g.margin) {
    const char* first = g.netMode ? "bez podatku" : "z podatkiem";
    const char* last = g.netMode ? "z podatkiem" : "bez podatku";
    PutText(page, kForm, 25, 70, first);
    PutText(page, kForm, 25, 84, first);
    PutText(page, kForm, 25, 117, last);
  }
  return PrintRows(page, 23, 27);
}

// Fills two halves of the same rows before printing them: right runs down the totals by rate, left
// down the reason, the payment and the notes. Each half has its own row counter, and the longer
// one decides how many rows go out.
int PrintFooter(PrintPage* page) {
  SalesPrintState& s = S();
  RateTotals totals = TotalsOf(s.docSums);
  const std::string& currency = s.currencyCode;
  RestoreRows(page, 35, page->rows);
  int right = 35;
  PutTextRight(page, kForm, right, 76, "RAZEM KOREKTY");
  PutText(page, kData, right, 77, currency);
  PutSums(page, right++);
  if (!g.margin) {
    if (PrintPlnTotalsRow(page, right, totals)) ++right;
    PutRule(page, right++, 74, 56, kRuleChar);
    PutText(page, kForm, right, 76, "w tym:");
    for (const RateRow* r : FilledRateRows(s.docSums, false)) {
      if (r->slot == 4 && g.reverseCharge) continue;
      PrintRateRow(page, right++, *r, s.docSums);
    }
  }
  int left = 36;
  PutText(page, kForm, left++, 4, "tytuł korekty:"_cp);
  PutField(page, left++, 4, DocField("TYK"));
  // The message tells the direction, so the amount is printed without its sign: a VAT total of
  // -23.00 gives the kMsgVatDown text and 23.00. A total that rounds to zero gets no line.
  if (!g.margin && ROUND(totals.vat, 2) != 0) {
    PutText(page, kForm, left, 4, Message(totals.vat > 0 ? kMsgVatUp : kMsgVatDown) + ":");
    PutAmount(page, left, 44, std::fabs(totals.vat));
    PutText(page, kData, left++, 58, currency);
  }
  PutCaptionRight(page, left, 18, "RAZEM KOREKTY");
  PutAmount(page, left, 19, totals.gross);
  PutText(page, kData, left++, 33, currency);
  char line1[101], line2[101];
  std::string words = slownie(totals.gross, currency.c_str());
  pisz_slownie(line1, line2, words.c_str(), 62);
  PutText(page, kForm, left, 4, "słownie:"_cp);
  PutText(page, kData, left++, 12, Trim(line1));
  if (words.size() > 62) PutText(page, kData, left++, 12, Trim(line2));
  double paid = ROUND(DocNumber("KZA") * DocumentRate(), 2);
  PutCaptionRight(page, left, 18, "ZAPŁACONO"_cp);
  PutAmount(page, left, 19, paid);
  PutText(page, kData, left++, 33, currency);
  // A positive rest is still to be paid, a negative one is to be returned, and at zero neither
  // line appears. A correction of -123.00 with nothing paid gives DO ZWROTU 123.00.
  double rest = ROUND(totals.gross - paid, 2);
  if (rest > 0) {
    PutText(page, kForm, left, 7, "DO ZAPŁATY:"_cp);
    PutAmount(page, left, 19, rest);
    PutText(page, kData, left++, 33, currency);
  } else if (rest < 0) {
    PutText(page, kForm, left, 8, "DO ZWROTU:");
    PutAmount(page, left, 19, -rest);
    PutText(page, kData, left++, 33, currency);
  }
  PutText(page, kForm, left, 4, "termin płatności:"_cp);
  PutText(page, kData, left, 22, FullDate(DocField("DPL")));
  PutCaptionRight(page, left, 41, "forma");
  bool split = DocLong("NRM") >= 1 && WorkingYear() <= 2020;
  PutText(page, kData, left++, 42, split ? "PRZELEW - mechanizm podzielonej płatności"_cp : TextOf(DocField("PLA")));
  PutText(page, kForm, left, 4, "uwagi:");
  std::string uw1 = TextOf(DocField("UW1")), uw2 = TextOf(DocField("UW2"));
  int notesFrom = left;
  for (const std::string& note : {uw1, uw2})
    if (!note.empty()) PutText(page, kData, left++, 11, note);
  if (g.reverseCharge) PutText(page, kData, left++, 11, Message(kMsgReverseChargeNote));
  bool any = left > notesFrom;
  // Without a note the label still has its own row to pass. A label on row 50 leads on to row 53
  // when there are no notes, to 52 after one and to 53 after two.
  if (!any) ++left;
  left += any ? 1 : 2;
  if (DocChar("STM") == '2' && DocChar("TTR") == 'T') {
    PutText(page, kData, left++, 4, Message(kMsgEuNote1));
    PutText(page, kData, left++, 4, Message(kMsgEuNote2));
  }
  for (const char* line : RegisterOptions.extraInfo) PutText(page, kData, left++, 4, Trim(line));
  int issuer = left + 1;
  PutCaptionRight(page, issuer, 97, "wystawił"_cp);
  PutField(page, issuer, 98, DocField("WYS"));
  std::string receipt = "Potwierdzam otrzymanie faktury korygującej:"_cp;
  PutText(page, kForm, issuer, 4, receipt);
  PutField(page, issuer, 4 + static_cast<int>(receipt.size()) + 1, DocField("ODE"));
  left = issuer + 1;
  if (ProcedureLineDue()) {
    PutText(page, kData, issuer + 2, 4, ProcedureMarksLine(0, 1));
    left = issuer + 3;
  }
  int end = std::min(std::max(left, right), page->rows);
  FooterFit fit{"RAZEM KOREKTY", 80, "Następna strona."_cp, CarrySums, nullptr};
  return PrintFooterRows(page, end, fit);
}

// PrintCopies gets this as its callback. The sums and the reverse-charge flag start from scratch
// in each run, otherwise a second one would show doubled totals.
int PrintPass(PrintPage* page, int, void*) {
  SalesPrintState& s = S();
  ClearRateSums(&s.docSums);
  g.reverseCharge = false;
  if (PrintHeader(page) != 0) return -1;
  bool more = FirstDocumentPosition();
  int number = 0;
  while (more) {
    // The number counts printed positions only, so they run 1, 2, 3 whatever unchanged ones lie
    // between.
    if (Changed() && PrintPosition(page, ++number) != 0) return -1;
    more = NextDocumentPosition();
    while (more && !Changed()) more = NextDocumentPosition();
    if (!more) break;
    // By now the table stands on the next changed position, whose height RowsOfPosition reads.
    // Looking ahead first means the sums are carried over only when another position follows;
    // after the last one the loop has already ended.
    if (NeedsCarryOver(page, RowsOfPosition())) {
      CarryOver carry{22, 80, "KOREKTY do przeniesienia", "KOREKTY z przeniesienia", {34, 22}, {22, 34},
                      CarrySums, ContinuationHeader, nullptr};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
  }
  return PrintFooter(page);
}

}  // namespace

int PrintSalesCorrection(int kind, int priceMode, int registerKind) {
  ResetSalesPrint(kind, registerKind);
  g = CorrectionState{};
  g.netMode = priceMode == 1;
  g.margin = DocLong("TYM") == 8;
  S().grossMode = !g.netMode;
  bool invoice = kind == kSaleFK;
  unsigned title = invoice ? (g.netMode ? kMsgTitleInvoiceNet : kMsgTitleInvoiceGross)
                           : (g.netMode ? kMsgTitleBillNet : kMsgTitleBillGross);
  const char* form = invoice ? (g.netMode ? "FKN" : "FKB") : (g.netMode ? "RKN" : "RKB");
  if (!CheckDocumentHasPositions()) return -1;
  // Every position is checked before the job starts, so a document is refused whole instead of
  // stopping halfway. The loop goes on from the position that is current after the check above;
  // PrintPass seeks the first one again for itself.
  for (bool more = true; more; more = NextDocumentPosition()) {
    if (FieldIsEmpty(PosField("KWNE"))) {
      MessageWindow(kMwWarning, MSGID(kMsgOldVersion1), MSGID(kMsgOldVersion2), nullptr);
      return 0;
    }
  }
  if (!StartSalesPrintJob(form, MSGID(title), kInvoiceWidth, kPrnShowAmountsIn, false)) return 0;
  PrintCopies(g.margin ? MarginCorrectionTemplate : CorrectionTemplate, kInvoiceWidth, kCorrectionRows, false,
              PrintPass, nullptr);
  deinit_prn();
  return 1;
}
