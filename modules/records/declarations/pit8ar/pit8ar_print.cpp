// The printout of the annual PIT-8AR return (see pit8ar_print.h).
#include "modules/records/declarations/pit8ar/pit8ar_print.h"

#include <cstdio>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/decl_options.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/monthly/slot_pages.h"
#include "modules/records/declarations/pit8ar/pit8ar_boxes.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"

namespace {

// Prints the yearly form by filling numbered boxes on page templates and sending the pages to the
// printer. PrintPit8arForm collects the boxes, lets the user edit the form data or answer the
// print options, has Fill place the texts and marks, and then prints a correction's reasons as a
// separate form. Form data comes either from the options' answers or from the January record, as
// the variant decides. Several helpers move the months' table, so its position is saved at the
// start and restored at the end.
enum : unsigned { kMsgTitle = 174, kMsgFrom2013 = 208 };
constexpr int kRows = 63, kWidth = 129, kPrePrintedWidth = 79;
constexpr int kRegisterKind = 2;
constexpr int kOrdZuKind = 12;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Flag(DbfField* f) { return f ? f4char(f) : ' '; }

// The amount of a box: width 9 with two decimals, else the version's whole
// width; nothing for 0 unless zeros are printed.
void Amount(SlotPages& p, const Pit8arBoxes& b, int box, int wholeWidth) {
  const std::size_t i = static_cast<std::size_t>(box);
  // A box outside the collected range prints nothing.
  if (i >= b.value.size()) return;
  const bool two = b.twoDecimals[i];
  const double value = ROUND(b.value[i], two ? 2 : 0);
  // The test is on the rounded value, so 0.4 in a whole-number box counts as zero and is left out
  // too.
  if (value == 0 && EnvCurrent()->printZeroAmounts != 'T') return;
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", two ? 9 : wholeWidth, two ? 2 : 0, value + 0.0);
  p.Put(box, text);
}

// What the print options of the versions to 2018 ask: the correction and
// the one who fills the form in.
struct OptionsAnswers {
  char correction = 'N';
  std::string firstName, surname;
};

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  // For a text of blanks the search finds nothing and returns npos; adding 1 wraps it to 0, so the
  // whole text is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The January row's field (the boxes' table, positioned on it), or null.
DbfField* J(const Pit8arBoxes& b, const char* name) {
  DbfTable* t = b.binding->table;
  if (!t || b.record[1] == 0 || d4go(t, b.record[1]) != 0) return nullptr;
  return BoundField(b.binding, name);
}

// Expects the taxpayer table to be open and the boxes collected. When the variant's options ask
// for the correction, the January record is not used for the purpose or the signatory.
void Fill(SlotPages& p, const Pit8arVariant& v, const Pit8arBoxes& b, const OptionsAnswers& answers,
          bool prePrinted) {
  const Pit8arPrint& f = *v.print;
  const int year = EnvCurrent()->workingYear;
  const bool fromOptions = f.optionsAskCorrection;
  // Without options the purpose is January's A01, and '1' if there is no January record.
  const char purpose = fromOptions ? (answers.correction == 'T' ? '2' : '1') : J(b, "A01") ? Flag(J(b, "A01")) : '1';
  p.Put(1, NipDigits(T("NIP")));
  // The reference is looked up as a filing for purpose '1' and as a correction for any other
  // value.
  if (year >= 2014) p.Put(2, SentExportReference(kRegisterKind, year, 0, purpose != '1' ? 1 : 0, 0));
  if (!(prePrinted && year == 2014)) p.Put(4, std::to_string(year));
  p.Put(5, Text(T("UNA4")));
  p.Mark(purpose == '1' ? 6 : f.filingMarkAlt);
  // The kind of correction is marked only where the form has such marks; any A02 other than '1'
  // takes the alternative mark.
  if (purpose == '2' && f.correctionMark) p.Mark(Flag(J(b, "A02")) == '1' ? f.correctionMark : f.correctionMarkAlt);
  const bool natural = Flag(T("FIZF")) == 'T';
  p.Mark(natural ? f.naturalMark : f.firmMark);
  if (natural) {
    p.Put(f.payerBox, Text(T("NAZF")) + " " + Text(T("IM1F")));
    p.Put(f.payerBox, FldFullDateQStr(T("DATF")), 1);
  } else {
    p.Put(f.payerBox, Text(T("NA1")));
    p.Put(f.payerBox, Text(T("NA2")), 1);
    if (f.regonBox) p.Put(f.regonBox, Text(T("REG")));
  }
  for (int box = b.first; box <= b.last; ++box) Amount(p, b, box, f.wholeWidth);
  if (v.reductionAnswerBox) {
    // The answer follows the year's rounded total: 0.01 marks yes, 0 marks no.
    p.Mark(b.reductionTotal > 0 ? v.reductionAnswerBox : f.reductionNoMark);
    for (int k = 1; k <= v.reductionCount; ++k)
      for (int m = 0; m < 12; ++m) Amount(p, b, Pit8arReductionBox(v, k) + m, f.wholeWidth);
  }
  if (fromOptions) {
    p.Put(f.signatoryBox, answers.firstName);
    if (f.fillerSurnameBox) p.Put(f.fillerSurnameBox, answers.surname);
    else p.Put(f.signatoryBox, answers.surname, 1);
    // The deferral marks and the signer below come from January's record, which these versions do
    // not use.
    return;
  }
  for (int i = 0; i < v.postponementCount; ++i)
    if (Flag(J(b, v.postponements[i])) == 'T') p.Mark(v.postponementBox + i);
  p.Put(f.signatoryBox, Text(J(b, "H01")));
  p.Put(f.signatoryBox, Text(J(b, "H02")), 1);
}

}  // namespace

int PrintPit8arForm() {
  const int year = EnvCurrent()->workingYear;
  if (year < 2013) {
    Uwaga(MSGID(kMsgFrom2013));
    return -1;
  }
  const Pit8arVariant* v = Pit8arVariantOfYear(year);
  if (!v || !v->print) return -1;
  const Pit8arPrint& form = *v->print;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  Pit8arBoxes boxes;
  CollectPit8arBoxes(*v, &boxes);
  DbfTable* t = boxes.binding->table;
  if (!t) return -1;
  const int32_t at = d4recno(t);
  const int32_t january = boxes.record[1];
  // The window edits January's record, so it is skipped when there is none. Defaults are filled in
  // before it opens, and the boxes are collected again afterwards because the record may have
  // changed.
  if (v->formDataDialog && january != 0 && d4go(t, january) == 0) {
    Pit8arDeclarationDefaults();
    if (Pit8arPurposeWindow() != kDlgAccepted) {
      if (at >= 1) d4go(t, at);
      return -1;
    }
    CollectPit8arBoxes(*v, &boxes);
  }
  DeclarationOptionsRecord& o = DeclarationOptions;
  char prePrinted = 'N', zeros = o.flag[kDeclPrintZeros];
  OptionsAnswers answers;
  const bool ask = form.optionsAskCorrection;
  int first = 1, last = form.pageCount;
  int shiftX[6] = {}, shiftY[6] = {};
  int* x[6] = {};
  int* y[6] = {};
  // The options take pointers to the shifts, so each page in use gets one; the rest stay null.
  for (int i = 0; i < form.pageCount; ++i) {
    x[i] = &shiftX[i];
    y[i] = &shiftY[i];
  }
  int rc = -1;
  // A question the form does not have is passed as null, and its answer keeps the default set
  // above.
  if (DeclPrintOptions("PIT-8AR", nullptr, ask ? o.text[kDeclIssuerSurname] : nullptr,
                       ask ? o.text[kDeclIssuerFirstName] : nullptr, nullptr, nullptr,
                       form.prePrintedForm ? &prePrinted : nullptr, &first, &last, ask ? &answers.correction : nullptr,
                       form.prePrintedForm ? x : nullptr, form.prePrintedForm ? y : nullptr, form.pageCount, &zeros)) {
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
    answers.firstName = Trimmed(o.text[kDeclIssuerFirstName]);
    answers.surname = Trimmed(o.text[kDeclIssuerSurname]);
    const bool blank = prePrinted == 'T';
    SlotPages pages;
    // The alternative marks and REGON are tested before the page limits, so they land on page 1
    // whatever their number. Other boxes go to the first page whose last box is not below them:
    // with limits 40 and 90, box 41 is on page 2.
    pages.pageOf = [&form](int box) {
      if (box < 10) return 1;
      if (box == form.filingMarkAlt || box == form.correctionMarkAlt || box == form.naturalMark ||
          (form.regonBox && box == form.regonBox))
        return 1;
      for (int page = 0; page < form.pageCount; ++page)
        if (box <= form.lastBoxOfPage[page]) return page + 1;
      return form.pageCount;
    };
    // The page width depends on the paper: pre-printed forms use the narrower one, and the same
    // flag goes to the loader, Fill and the printing.
    if (pages.Load(form.slots, form.pages, form.pageCount, kRows, blank ? kPrePrintedWidth : kWidth, blank)) {
      Fill(pages, *v, boxes, answers, blank);
      const PrintoutKey key{1, 5, 0, 0, year};
      const std::string title = PrintfQStr(RcQStr(kMsgTitle), year);
      rc = PrintSlotPages(pages, title.c_str(), "P8R", first, last, blank, blank ? x : nullptr,
                          blank ? y : nullptr, &key);
    }
  }
  // A correction's reasons (the yearly table's KW1-KW5, the annual rows'
  // I01-I05 of January): asked for as the version wants, then printed.
  const bool correction = ask ? answers.correction == 'T' : Flag(J(boxes, "A01")) == '2';
  // The reasons are fields of January's record, so the table goes back there after the moves made
  // while filling.
  if (correction && january != 0 && d4go(t, january) == 0) {
    const bool rows = v->storage == Pit8arStorage::kAnnualRows;
    const char* const names[2][5] = {{"KW1", "KW2", "KW3", "KW4", "KW5"}, {"I01", "I02", "I03", "I04", "I05"}};
    DbfField* reasons[5];
    for (int i = 0; i < 5; ++i) reasons[i] = BoundField(boxes.binding, names[rows ? 1 : 0][i]);
    // Unless the form wants them asked for each time, the editor opens only when no reasons are
    // kept.
    if (form.askReasonsAlways || OrdZuReasonText(reasons)[0] == 0) {
      if (EditOrdZuReasons(reasons) == kKeyF2) {
        d4write(t, january);
        d4flush(t);
      } else {
        // Without F2 the edits are dropped and the record is read again, so the test below sees
        // the stored reasons.
        d4changed(t, 0);
        d4go(t, january);
      }
    }
    if (OrdZuReasonText(reasons)[0] != 0) PrintOrdZuForm(reasons, kOrdZuKind, 0, january, form.ordZuVariant);
  }
  if (at >= 1) d4go(t, at);
  // The result reflects the form itself; printing the reasons does not change it.
  return rc == 0 ? 0 : -1;
}
