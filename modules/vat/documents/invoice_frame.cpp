// The header and the closing block of the sales invoice (see invoice_frame.h).
#include "modules/vat/documents/invoice_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/sales_print_state.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"

using namespace docprint;

namespace {

// Numbers passed to Message(). The collective label has no English number of its own: TitleText
// takes kMsgFinalEnglish for it.
enum : unsigned {
  kMsgEuNote1 = 52, kMsgEuNote2 = 53, kMsgReverseChargeNote = 114, kMsgReverseChargeNoteEnglish = 166,
  kMsgExemptionBasis = 137, kMsgCashMethod = 138, kMsgCollective = 174, kMsgFinal = 175, kMsgFinalEnglish = 176,
  kMsgInternalDocument = 230,
};

// The order of the rows is the index built by CurrentInvoiceLayout: a form without VAT adds 2,
// English adds 1, so an English bill without VAT is row 3. The initialisers are positional, so the
// numbers must stay in the member order of InvoiceLayout. The VAT and other-amount columns are not
// used where withVat is false.
constexpr InvoiceLayout kLayouts[4] = {
    // Polish with VAT, English with VAT, Polish without VAT, English without VAT.
    {InvoiceTemplatePolish, 57, false, true, 3, 7, 48, 55, 70, 83, 102, 117, 47, 0, 49, 61, 83},
    {InvoiceTemplateEnglish, 50, true, true, 3, 7, 49, 57, 70, 83, 99, 117, 47, 0, 49, 61, 85},
    {BillTemplatePolish, 57, false, false, 6, 12, 71, 83, 100, 116, 0, 0, 0, 50, 72, 84, 116},
    {BillTemplateEnglish, 50, true, false, 6, 12, 71, 83, 100, 116, 0, 0, 0, 50, 72, 84, 116},
};

SalesPrintState& S() { return SalesPrint(); }

const char kRuleChar = '-';


// Puts a caption into the form and its value one column after it; the
// column after the value.
int CaptionAndValue(PrintPage* page, int row, int col, const std::string& caption, const std::string& value) {
  PutText(page, kForm, row, col, caption);
  // One byte of text counts as one column. A caption "z" at column 30 with a ten-character value
  // puts the value at 32 and returns 43, so the next caption can start there after one blank.
  int at = col + static_cast<int>(caption.size()) + 1;
  PutText(page, kData, row, at, value);
  return at + static_cast<int>(value.size()) + 1;
}

// The title's text after the kind's word: the number, the label and the
// extensions of invoices to receipts.
std::string TitleText(int registerKind) {
  const SalesPrintState& s = S();
  std::string label;
  // A final invoice takes precedence over a collective one. A collective invoice with exactly one
  // linked document gets no label; with none or several it does.
  if (s.finalInvoice) label = Message(s.english ? kMsgFinalEnglish : kMsgFinal);
  else if (s.collectiveInvoice && CountLinkedDocuments(DocLong("REC")) != 1)
    label = Message(s.english ? kMsgFinalEnglish : kMsgCollective);
  std::string text = DocumentNumber() + " " + label;
  // An empty label leaves a blank after the number, which is cut here; the suffixes added below
  // bring their own leading blank.
  text = Trim(text);
  int kind = s.docKind;
  if (s.finalInvoice && (DocLong("AKT") == 3 || DocChar("SDR") == '3')) text += " do paragonów"_cp;
  // In register 2 the receipt suffix goes to kinds FP and ZP in both languages; in register 1 only
  // to a Polish FP whose TYM is not 6. An empty NUK leaves the words without "nr".
  if (((kind == kSaleFP || kind == kSaleZP) && registerKind == 2) ||
      (!s.english && kind == kSaleFP && registerKind == 1 && DocLong("TYM") != 6)) {
    std::string nuk = TextOf(DocField("NUK"));
    text += " do paragonu " + (nuk.empty() ? std::string() : "nr " + nuk);
  }
  return text;
}

// The order or pro forma reference and the goods issue note, with the page
// number, on `row`.
void PutReferenceRow(PrintPage* page, int row) {
  const bool en = S().english;
  // The pro forma reference is used only when AKT is 0 and TYM is 6. The number and the date must
  // switch together: NRZ with DZM for an order, NUK with DAK for a pro forma.
  bool order = DocLong("AKT") != 0 || DocLong("TYM") != 6;
  std::string number = TextOf(DocField(order ? "NRZ" : "NUK"));
  DbfField* date = DocField(order ? "DZM" : "DAK");
  bool printed = false;
  if (!number.empty()) {
    int at;
    if (en) {
      at = CaptionAndValue(page, row, 7, order ? "Your order:" : "Invoice PRO FORMA:", number);
      if (!FieldIsEmpty(date))
        CaptionAndValue(page, row, at, order ? "Date of order:" : "Date of PRO FORMA:", FldFullDateQStr(date));
    } else {
      at = CaptionAndValue(page, row, 7, order ? "nr zamówienia:"_cp : "do fak. PRO FORMA nr:", number);
      if (!FieldIsEmpty(date)) CaptionAndValue(page, row, at, "z", FldFullDateQStr(date));
    }
    // Decides where the goods issue note starts: column 68 beside a reference, or column 7 when
    // the row is still free.
    printed = true;
  }
  std::string release = TextOf(DocField("NWZ"));
  if (!release.empty()) {
    // The note number is cut to five characters and joined to the two-digit year of its date:
    // "123" dated 2024 gives "123/24". With an empty DWZ the year part is 00 and no date follows.
    std::string five = release.substr(0, std::min<std::size_t>(5, release.size()));
    five = Trim(five);
    DbfField* dwz = DocField("DWZ");
    int year = FieldIsEmpty(dwz) ? 0 : date4year(f4ptr(dwz)) % 100;
    int at = CaptionAndValue(page, row, printed ? 68 : 7, "WZ nr", PrintfQStr("%s/%02i", five.c_str(), year));
    if (!FieldIsEmpty(dwz)) CaptionAndValue(page, row, at, "z", FldFullDateQStr(dwz));
  }
  PutPageNumber(page, row, 122);
}

// The three totals of the invoice as the columns show them: gross-or-net,
// VAT, the other.
struct ColumnTotals {
  double value, vat, other;
};
// The first column follows the price basis. Net 100, VAT 23 and gross 123 give 123, 23, 100 in
// gross mode and 100, 23, 123 in net mode.
ColumnTotals Columns(const RateTotals& t) {
  return S().grossMode ? ColumnTotals{t.gross, t.vat, t.net} : ColumnTotals{t.net, t.vat, t.gross};
}

// The value column is a parameter because the page continuation and the advance totals may need
// another one than the layout's; the VAT and other columns come from the layout. A form without
// VAT gets just the value.
void PutTotalsAt(PrintPage* page, int row, const ColumnTotals& c, int valueCol) {
  const InvoiceLayout& l = CurrentInvoiceLayout();
  PutAmount(page, row, valueCol, c.value);
  if (!l.withVat) return;
  PutAmount(page, row, l.vatCol, c.vat);
  PutAmount(page, row, l.otherCol, c.other);
}

// The totals of the page continuation of the closing block.
void ContinuationTotals(PrintPage* page, int row, void*) {
  const InvoiceLayout& l = CurrentInvoiceLayout();
  // Called back through FooterFit when the closing block continues on another page, so it reads
  // the document's sums from the shared state and needs no context pointer.
  PutTotalsAt(page, row, Columns(TotalsOf(S().docSums)), l.english && l.withVat ? 85 : l.valueCol);
}

// The rows of `sums` from `row` (the first on the row itself); the row after.
int PutRateRows(PrintPage* page, int row, const VatRateSums& sums) {
  // Returns `row` unchanged when no rate is filled; the footer relies on this when it reserves the
  // row of its "w tym:" caption.
  for (const RateRow* r : FilledRateRows(sums, false)) PrintRateRow(page, row++, *r, sums);
  return row;
}

// The list of the documents a final or collective invoice settles, on its
// own rows from 35 (see the closing block).  0 or -1.
int PrintSettledDocuments(PrintPage* page, long documentId) {
  const SalesPrintState& s = S();
  // The closing block was composed in these same rows, so its text must be wiped before the list
  // is written. This happens even when no linked document is found, which counts as success.
  ClearRows(page, 35, 35 + (s.english ? 15 : 22));
  if (SeekLinkedAdvanceDocuments(documentId) != 0) return 0;
  DbfTable* t = SecondSalesBinding.table;
  auto f = [](const char* name) { return BoundField(&SecondSalesBinding, name); };
  const int start = s.english ? 3 : 4;
  int row = 36, col = start;
  auto put = [&](const std::string& text) {
    // A piece that would pass column 126 moves whole to the next row: 30 characters at column 100
    // start again at the left edge. The test for col > start keeps a piece too long for any row
    // from leaving an empty row before it.
    if (col > start && col + static_cast<int>(text.size()) > 126) {
      ++row;
      col = start;
    }
    PutText(page, kData, row, col, text);
    col += static_cast<int>(text.size());
  };
  put(s.english ? "Document created on the basis of the invoices:"
                : s.collectiveInvoice ? "Na podstawie faktur pro forma:" : "Na podstawie faktur zaliczkowych:");
  put(" ");
  // The option can suppress amounts for collective invoices only; a final invoice lists them
  // regardless.
  bool amounts = !(s.collectiveInvoice && RegisterOptions.printListAmounts == 'N');
  bool first = true;
  // The seek left the table on the first linked record. The walk stops at the first other REK, so
  // it depends on an order that keeps the documents of one REK together.
  for (int rc = 0; rc == 0 && !d4eof(t) && f4long(f("REK")) == documentId; rc = d4skip(t, 1)) {
    // RE4 'N' marks a document whose number is taken as text from OSM instead of being built from
    // its prefix, number and suffix fields.
    std::string number = f4char(f("RE4")) == 'N' ? TextOf(f("OSM"))
                                                  : Trim(DocumentNumberText(f("PRE"), f("NRV"), f("POS")));
    std::string date = FldFullDateQStr(f("DAW"));
    std::string item;
    if (amounts) {
      // A pro forma counts with its BRU, an advance invoice with its KZA. The rate is
      // DocumentRate(), not one read from the linked record, and the result is labelled with the
      // printed document's currency.
      double amount = ROUND(DocumentRate() * f4double(f(s.collectiveInvoice ? "BRU" : "KZA")), 2);
      std::string value = std::string(PrintfQStr("%.2f", amount)) + " " + s.currencyCode;
      item = s.english ? PrintfQStr("no %s date %s value %s", number.c_str(), date.c_str(), value.c_str())
                       : PrintfQStr("nr %s z %s na kwotę %s"_cp, number.c_str(), date.c_str(), value.c_str());
    } else {
      item = s.english ? PrintfQStr("no %s date %s", number.c_str(), date.c_str())
                       : PrintfQStr("nr %s z %s", number.c_str(), date.c_str());
    }
    if (!first) put(", ");
    put(item);
    first = false;
  }
  // Without a listed document the heading stays in the buffer unprinted.
  if (first) return 0;
  put(".");
  // Row 35 stays blank and is part of the block. Text ending on row 37 makes 3 rows, and the two
  // line feeds below raise the need to 5 free lines; with fewer, the list starts on a new page
  // under the continuation title.
  int blockRows = row - 35 + 1;
  if (page->linesLeft < blockRows + 2) {
    if (NextPhysicalPage(page) != 0) return -1;
    PutContinuationTitle(page);
    if (PrintRow(page, 22) != 0) return -1;
  }
  if (drukuj_line_feed(2) != 0) return -1;
  // The line feeds bypass the row printing, so the page's remaining lines are lowered here by
  // hand.
  page->linesLeft -= 2;
  return PrintRows(page, 35, row + 1);
}

}  // namespace

namespace docprint {

// Chosen anew from the shared state at each call, so the language and VAT flags must be set before
// anything is laid out.
const InvoiceLayout& CurrentInvoiceLayout() {
  const SalesPrintState& s = S();
  return kLayouts[(s.noVatForm ? 2 : 0) + (s.english ? 1 : 0)];
}

}  // namespace docprint

// 0 leaves the second sales table on the first linked document, where PrintSettledDocuments starts
// reading; -1 when that table is not open.
int SeekLinkedAdvanceDocuments(long documentId) {
  if (!SecondSalesBinding.table) return -1;
  return SeekSalesDocumentsLinkedTo(documentId);
}

int CountLinkedDocuments(long documentId) {
  DbfTable* t = SecondSalesBinding.table;
  if (!t) return 0;
  // The title is composed while the second table may be in use elsewhere, so its record number is
  // kept and restored after counting.
  long position = d4recno(t);
  int count = 0;
  if (SeekSalesDocumentsLinkedTo(documentId) == 0)
    for (int rc = 0; rc == 0 && !d4eof(t) && f4long(BoundField(&SecondSalesBinding, "REK")) == documentId;
         rc = d4skip(t, 1))
      ++count;
  // At the end of file the record number lies past the last record and cannot be gone to; the
  // table then stays where the count ended.
  if (position > 0 && position <= d4reccount(t)) d4go(t, static_cast<int32_t>(position));
  return count;
}

// Composes the head in the page buffer and prints it in two runs: row 0 to the reference row,
// whose place depends on the height of the seller and buyer blocks, then rows 23 to 26 with the
// column headings. -1 when printing fails.
int PrintInvoiceHeader(PrintPage* page, int firstCopy, int registerKind) {
  SalesPrintState& s = S();
  const InvoiceLayout& l = CurrentInvoiceLayout();
  if (PrintTopMargin(page) != 0) return -1;
  if (!s.english) PutOriginalCopyMark(RowOf(page, kData, IsTextPrinter() ? 1 : 0), kInvoiceWidth, firstCopy);
  if (s.english) {
    PutText(page, kData, 0, 5, PlaceAndIssueDate());
  } else {
    PutPlaceAndSaleDate(page);
  }
  // The English head has one date row and the Polish head two (rows 0 and 1), so the title lands
  // on row 2 or 3.
  const int r = s.english ? 1 : 2;
  PutDuplicateMark(RowOf(page, kData, r + 1), kInvoiceWidth,
                   PrintedKindName(s.docKind, s.english, registerKind).c_str(), TitleText(registerKind).c_str());
  if (s.docKind == kSaleMP) PutTextRight(page, kData, r + 1, 130, Message(kMsgCashMethod));
  if (DocChar("SDR") == '2') PutText(page, kData, r + 1, 3, Message(kMsgInternalDocument));
  int row = PutSellerBlock(page, r + 3, SellerStyle{});
  row = PutBuyerBlocks(page, row + 1);
  int referenceRow = row + 1;
  PutReferenceRow(page, referenceRow);
  if (PrintRows(page, 0, referenceRow + 1) != 0) return -1;
  if (!s.english && RegisterOptions.printClassification == 'T')
    PutText(page, kForm, 25, l.withVat ? 31 : 50,
            PrintfQStr("%s %s", "symbol", Trim(RegisterOptions.classificationLabel).c_str()));
  if (l.withVat) {
    const char* with = s.english ? "incl." : "z podatkiem";
    const char* without = s.english ? "excl." : "bez podatku";
    // In gross mode the two headings on the left read "with tax" and the last one "without"; net
    // mode swaps them. This must agree with the order that Columns() gives the amounts.
    const char* first = s.grossMode ? with : without;
    const char* last = s.grossMode ? without : with;
    PutText(page, kForm, 25, s.english ? 71 : 70, first);
    PutText(page, kForm, 25, s.english ? 86 : 84, first);
    PutText(page, kForm, 25, 117, last);
  }
  return PrintRows(page, 23, 27);
}

void PrintRateRow(PrintPage* page, int row, const RateRow& rateRow, const VatRateSums& sums) {
  PutRateRow(page, row, rateRow, sums, S().grossMode);
}

// The fixed columns 83, 102 and 117 are those of the Polish layout with VAT, the one form the
// footer calls this for. The result tells the footer whether a row was taken.
bool PrintPlnTotalsRow(PrintPage* page, int row, const RateTotals& totals) {
  const SalesPrintState& s = S();
  ColumnTotals c = Columns(totals);
  return PutPlnTotalsRow(page, row, s.amountsIn, s.currencyCode, FldKurs(DocField("KVA")), c.value, c.vat, c.other, 83,
                         102, 117);
}

// The left and right parts share the rows from 35, each with its own row counter, and are composed
// completely before anything is printed. The right part goes first because the Polish issuer row
// may follow its end. -1 when printing fails.
int PrintInvoiceFooter(PrintPage* page, int reverseCharge, long documentId, int registerKind) {
  SalesPrintState& s = S();
  const InvoiceLayout& l = CurrentInvoiceLayout();
  const bool en = s.english;
  const bool pf = s.docKind == kSalePF;
  // Row 35 from column 18 is the footer's own.
  for (int layer : {kForm, kData})
    if (char* line = RowOf(page, layer, 35)) std::memset(line + 18, ' ', static_cast<std::size_t>(page->width - 18));
  RateTotals totals = TotalsOf(s.docSums);
  ColumnTotals columns = Columns(totals);
  // The right part: totals and the rows by rate.
  int right = 35;
  PutTextRight(page, kForm, right, 76, en ? "TOTAL" : "RAZEM");
  PutText(page, kData, right, 77, s.currencyCode);
  PutTotalsAt(page, right, columns, l.valueCol);
  ++right;
  // A bill in foreign currency repeats its value in złote: 100.00 at a rate of 4.3210 prints
  // 432.10.
  if (!l.withVat && s.amountsIn == 'O' && s.currencyCode != "PLN") {
    PutText(page, kData, right, 77, "PLN");
    PutAmount(page, right, 116, ROUND(FldKurs(DocField("KVA")) * columns.value, 2));
    ++right;
  }
  if (!en && l.withVat) {
    if (PrintPlnTotalsRow(page, right, totals)) ++right;
    if (!pf) {
      PutRule(page, right++, 71, 60, kRuleChar);
      PutText(page, kForm, right, 76, "w tym:");
      // The caption "w tym:" occupies a row even when no rate row follows, hence at least right +
      // 1.
      right = std::max(right + 1, PutRateRows(page, right, s.docSums));
    }
    if ((s.advanceInvoice || s.finalInvoice) && !pf) {
      RateTotals advance = TotalsOf(s.advanceSums);
      PutRule(page, right++, 67, 64, kRuleChar);
      PutText(page, kForm, right, 67, s.finalInvoice ? " KOŃCOWA RAZEM"_cp : "ZALICZKA RAZEM");
      PutTotalsAt(page, right++, Columns(advance), 83);
      PutRule(page, right++, 67, 64, kRuleChar);
      if (ROUND(advance.vat, 2) != 0) PutText(page, kForm, right, 76, "w tym:");
      // When the advance's VAT rounds to zero there is no caption, so no row is reserved for it
      // and only real rate rows move the counter.
      right = std::max(right + (ROUND(advance.vat, 2) != 0 ? 1 : 0), PutRateRows(page, right, s.advanceSums));
    }
  }
  // The left part: payment, totals, words, notes.
  int left = 35;
  if (en) {
    PutText(page, kData, left++, 18, FullDate(DocField("DPL")));
    PutText(page, kData, left++, 18, TextOf(DocField("PLA")));
  } else {
    PutText(page, kForm, left, 4, "termin płatności:"_cp);
    PutText(page, kData, left++, 22, FullDate(DocField("DPL")));
    PutText(page, kForm, left, 4, "forma:");
    // NRM of 1 or more replaces the payment form stored in PLA with the fixed split payment text.
    bool split = DocLong("NRM") >= 1;
    PutText(page, kData, left++, 11, split ? "PRZELEW - mechanizm podzielonej płatności"_cp : TextOf(DocField("PLA")));
  }
  // Net is taken only for a form without VAT at net prices. The amount in words and the rest to
  // pay are both built on this figure.
  double total = (!l.withVat && !s.grossMode) ? totals.net : totals.gross;
  PutCaptionRight(page, left, 15, en ? "TOTAL" : "RAZEM");
  PutAmount(page, left, 16, total);
  PutText(page, kData, left++, 30, s.currencyCode);
  if (!en && !s.advanceInvoice) {
    char line1[101], line2[101];
    std::string words = slownie(total, s.currencyCode.c_str());
    pisz_slownie(line1, line2, words.c_str(), 55);
    PutText(page, kForm, left, 4, "słownie:"_cp);
    PutText(page, kData, left++, 12, Trim(line1));
    // The amount in words is split at 55 characters; the second row is taken only when the text is
    // longer.
    if (words.size() > 55) PutText(page, kData, left++, 12, Trim(line2));
  }
  if (!pf) {
    double paid = ROUND(DocNumber("KZA") * DocumentRate(), 2);
    PutCaptionRight(page, left, 15, en ? "Paid" : s.advanceInvoice ? "ZALICZKA" : "ZAPŁACONO"_cp);
    PutAmount(page, left, 16, paid);
    PutText(page, kData, left++, 30, s.currencyCode);
    if (!s.advanceInvoice) {
      // The rest of what the block shows as its total: the net of a bill
      // without VAT at net prices, else the gross.
      double rest = ROUND(total - paid, 2);
      // Rounding to grosze keeps a tiny binary remainder from printing a row of 0.00. A total of
      // 123 with 100 paid gives 23 to pay; with 150 paid it gives 27 to return, printed without
      // its sign.
      if (rest != 0) {
        PutCaptionRight(page, left, 15, rest > 0 ? (en ? "To pay" : "DO ZAPŁATY"_cp) : (en ? "To return" : "DO ZWROTU"));
        PutAmount(page, left, 16, std::fabs(rest));
        PutText(page, kData, left++, 30, s.currencyCode);
      }
    }
  }
  if (!en && s.advanceInvoice) left += 5;
  if (en) left = std::max(left, 40);
  const int noteCol = en ? 27 : 11;
  std::string uw1 = TextOf(DocField("UW1")), uw2 = TextOf(DocField("UW2"));
  bool notes = !uw1.empty() || !uw2.empty();
  if (!en && notes) PutText(page, kForm, left, 4, "uwagi:");
  for (const std::string& note : {uw1, uw2})
    if (!note.empty()) PutText(page, kData, left++, noteCol, note);
  if (reverseCharge) PutText(page, kData, left++, noteCol, Message(en ? kMsgReverseChargeNoteEnglish : kMsgReverseChargeNote));
  // One blank row follows notes or the reverse charge text; without either, two rows are left
  // free.
  left += notes || reverseCharge ? 1 : 2;
  if (!en && s.euSimplifiedNote) {
    PutText(page, kData, left++, 4, Message(kMsgEuNote1));
    PutText(page, kData, left++, 4, Message(kMsgEuNote2));
  }
  std::string basis = TextOf(DocField("RE1"));
  // The rfind at position 0 is a prefix test: a basis beginning with "brak" is treated like an
  // empty one and not printed.
  if (!en && DocChar("STM") == '1' && !basis.empty() && basis.rfind("brak", 0) != 0) {
    PutText(page, kData, left, 4, Message(kMsgExemptionBasis));
    PutText(page, kData, left++, 39, basis);
  }
  for (const char* line : RegisterOptions.extraInfo) PutText(page, kData, left++, 4, Trim(line));
  // The issuer stands below the left part in English and below the right part in Polish. With the
  // received-by option the Polish issuer shares the row of the receiver instead.
  int issuerRow = en ? left : right;
  if (!en && RegisterOptions.printReceivedBy == 'T') {
    issuerRow = left + 1;
    CaptionAndValue(page, issuerRow, 8, Trim(RegisterOptions.receivedByLabel) + ":", TextOf(DocField("ODE")));
    left = issuerRow + 1;
  }
  PutCaptionRight(page, issuerRow, 98, en ? "Name" : "wystawił"_cp);
  PutText(page, kData, issuerRow, 100, TextOf(DocField("WYS")));
  // The issuer row must be counted in one of the two parts, or the end computed below could leave
  // it out.
  if (en) left = std::max(left, issuerRow + 1);
  else right = std::max(right, issuerRow + 1);
  if (ProcedureLineDue()) {
    // Leaves one blank row below the lower of the left part and the issuer: with left at 46 and
    // the issuer on 48 the marks go to row 50.
    int row = std::max(left, issuerRow + 1) + 1;
    PutText(page, kData, row, 4, ProcedureMarksLine(0, 1));
    left = row + 1;
  }
  // Both counters stand on the next free row, so `end` is one past the last used row, limited to
  // the rows the page buffer has.
  int end = std::min(std::max(left, right), page->rows);
  FooterFit fit{en ? "TOTAL" : "RAZEM", 80, en ? "Next page." : "Następna strona."_cp, ContinuationTotals, nullptr};
  // The block must be printed before the settled documents are listed, since that list clears and
  // reuses the rows from 35.
  if (PrintFooterRows(page, end, fit) != 0) return -1;
  if (RegisterOptions.printFinalInvoiceList == 'T' && (s.finalInvoice || s.collectiveInvoice))
    return PrintSettledDocuments(page, documentId);
  (void)registerKind;
  return 0;
}

void PutPlaceAndSaleDate(PrintPage* page) {
  CaptionAndValue(page, 0, 3, "miejsce i data wystawienia:", PlaceAndIssueDate());
  CaptionAndValue(page, 1, 3, SaleDateCaption() + ":", SaleDateValue());
}

// Fills row 22 without printing it; PrintSettledDocuments prints the row itself.
void PutContinuationTitle(PrintPage* page) {
  ClearRows(page, 22, 23);
  PutText(page, kData, 22, 4, TitleAndNumber());
  PutPageNumber(page, 22, 122);
}

int PrintFooterRows(PrintPage* page, int end, FooterFit fit) {
  // `fit` is a copy, so the caller's structure stays as it was; a title callback set by the caller
  // is replaced here.
  fit.title = [](PrintPage* p, void*) { PutContinuationTitle(p); };
  return PrintClosingRows(page, end, fit);
}
