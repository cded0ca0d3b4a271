// The printouts of PIT-4R from 2023 (see pit4r_print.h).
#include "modules/records/declarations/pit4r/pit4r_print.h"

#include <cstdio>
#include <string>
#include <vector>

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
#include "modules/records/declarations/pit4r/pit4r_resources.h"
#include "modules/records/declarations/pit4r/pit4r_variants.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"

namespace {

// Builds the printouts of the annual PIT-4R return and of one month's sheet by putting texts into
// numbered boxes of slot pages and handing them to PrintSlotPages. The version found for the
// working year supplies the form, the box numbers and the placements, so the filling code holds
// few year tests of its own. The advances table's current row is shared state: the helpers read
// whatever row is selected, and filling moves it, so each printout remembers the caller's row and
// goes back to it after printing. The zero-printing choice travels through the environment and has
// to be set before any amount is formatted.
enum : unsigned { kMsgTitle = 173, kMsgSheetTitle = 169, kMsgFrom2013 = 208 };
constexpr int kRegisterKind = 1;
constexpr int kOrdZuKind = 11;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfTable* Rows() { return Pit4AdvancesBinding.table; }
DbfField* F(const char* name) { return BoundField(&Pit4AdvancesBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
// A missing field gives an empty text, and V below gives 0 for one, so a table without a given
// column leaves the box blank instead of failing.
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
double V(const char* name) { return F(name) ? f4double(F(name)) : 0.0; }

std::string Whole(double value, int width) {
  // Rounding comes before the zero test, so an amount such as 0.3 counts as zero and is left blank
  // unless zeros are to be printed.
  value = ROUND(value, 0);
  if (value == 0 && EnvCurrent()->printZeroAmounts != 'T') return {};
  char text[32];
  // The text is right-aligned: 1234 in width 8 gets four leading blanks. Adding 0.0 turns a
  // negative zero into a plain one, which would otherwise print as "-0".
  std::snprintf(text, sizeof text, "%*.0f", width, value + 0.0);
  return text;
}

// The payer: a natural person's surname and first name with the birth
// date below, else the two name lines.
void Payer(SlotPages& p, int box) {
  if (T("FIZF") && f4char(T("FIZF")) == 'T') {
    p.Put(box, Text(T("NAZF")) + " " + Text(T("IM1F")));
    p.Put(box, FldFullDateQStr(T("DATF")), 1);
  } else {
    p.Put(box, Text(T("NA1")));
    p.Put(box, Text(T("NA2")), 1);
  }
}

// The document number: the reference of the register row of the last
// export, else the reference of the sent version.
std::string DocumentNumber(long exported, bool correction) {
  if (exported >= 1) {
    TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
    DbfTable* r = EFilingRegisterBinding.table;
    if (r && exported <= d4reccount(r)) {
      // A register row that cannot be reached gives one blank, not the sent version's reference;
      // only a number below 1 or past the end of the register, or a register that is not open,
      // goes on to that reference.
      if (d4go(r, static_cast<int32_t>(exported)) != 0) return " ";
      return Text(BoundField(&EFilingRegisterBinding, "NRF"));
    }
  }
  return SentExportReference(kRegisterKind, EnvCurrent()->workingYear, 0, correction ? 1 : 0, 0);
}

// The boxes of the amounts: numbers of taxpayers width 4 and amounts
// width 8 (as the placements of the XML), the sums computed from their
// four items.
void FillAmounts(SlotPages& p, const Pit4rVariant& v) {
  // Indexed by box number, with index 0 unused. The loop below reads it without a bounds check, so
  // the size must stay above the highest box of every version's placements, at present 182.
  std::vector<double> values(220, 0.0);
  std::vector<bool> always(values.size(), false);
  bool reduced = false;
  CollectPit4rBoxes(v, &values, &always, &reduced);
  for (int i = 0; i < v.placementCount; ++i) {
    const Pit4rPlacement& pl = v.placements[i];
    const int width = pl.item == Pit4rItem::kP01 ? v.print->countWidth : v.print->amountWidth;
    for (int m = pl.firstMonth; m <= pl.lastMonth; ++m) {
      // A placement covers consecutive boxes, one per month: first position 22 with first month 7
      // puts October in box 22 + 10 - 7 = 25.
      const int box = pl.firstPosition + m - pl.firstMonth;
      p.Put(box, Whole(values[static_cast<std::size_t>(box)], width));
    }
  }
  const Pit4rPrint& f = *v.print;
  // Forms without this question hold 0 in reductionYes. One month with a positive RWY is enough to
  // answer yes for the whole year.
  if (f.reductionYes) p.Mark(reduced ? f.reductionYes : f.reductionNo);
}

// 2018 asks the print options whether it is a correction and who fills
// the form in; later years keep it in rows 2 and 3.
struct OptionsAnswers {
  char correction = 'N';
  std::string filler, firstName, surname;
};

// Row 2 is read for the kind of filing before FillAmounts, because that call walks through the
// month rows and leaves the table on another one. The rows are used twice over: as months for the
// amounts, and rows 2 and 3 also as storage for the return's own answers and texts.
void FillReturn(SlotPages& p, const Pit4rVariant& v, const OptionsAnswers& answers, bool prePrinted) {
  const Pit4rPrint& f = *v.print;
  DbfTable* t = Rows();
  d4go(t, 2);
  const bool fromRows = v.correctionKind;
  const bool correction = fromRows ? f4char(F("KOR")) != '1' : answers.correction == 'T';
  const long kind = f4long(F("P0R"));
  const long exported = fromRows ? f4long(F("Z0R")) : 0;
  p.Put(1, NipDigits(T("NIP")));
  if (EnvCurrent()->workingYear >= 2014) p.Put(2, DocumentNumber(exported, correction));
  p.Put(4, std::to_string(EnvCurrent()->workingYear));
  p.Put(5, Text(T("UNA4")));
  p.Mark(correction ? f.filingMarkAlt : f.filingMark);
  // The kind of correction is marked in addition to the correction itself, and only on forms that
  // have a box for it; P0R equal to 1 picks the first mark, anything else the second.
  if (correction && f.correctionMark) p.Mark(kind == 1 ? f.correctionMark : f.correctionMarkAlt);
  const bool natural = T("FIZF") && f4char(T("FIZF")) == 'T';
  p.Mark(natural ? f.naturalMark : f.firmMark);
  Payer(p, f.payerBox);
  // The REGON of a firm: on the pre-printed form the payer's third line.
  if (f.regonBox && !natural) {
    if (prePrinted) p.Put(f.payerBox, Text(T("REG")), 2);
    else p.Put(f.regonBox, Text(T("REG")));
  }
  FillAmounts(p, v);
  // The amounts moved the table, so row 2 is selected again for the explanation.
  if (d4go(t, 2) == 0) {
    int line = 0;
    for (const char* name : {"KW1", "KW2", "KW3", "KW4", "KW5"}) {
      const std::string text = Text(F(name));
      if (!text.empty()) p.Put(f.explanationBox, text, line++);
    }
  }
  if (!fromRows) {
    if (f.fillerSurnameBox) {
      p.Put(f.signatoryBox, answers.firstName);
      p.Put(f.fillerSurnameBox, answers.surname);
    } else {
      p.Put(f.signatoryBox, answers.filler);
    }
    return;
  }
  if (d4go(t, 3) == 0) {
    // f4ptr gives the field's raw characters without a terminator, hence the explicit length. It
    // also bounds postponementFlags, which must not exceed 12. A 'T' in the third place marks
    // postponementBox + 2.
    const std::string flags(f4ptr(F("KW3")), 12);
    for (int i = 0; i < v.postponementFlags && f.postponementBox; ++i)
      if (flags[static_cast<std::size_t>(i)] == 'T') p.Mark(f.postponementBox + i);
    p.Put(f.signatoryBox, Text(F("KW1")));
    p.Put(f.signatoryBox, Text(F("KW2")), 1);
  }
}

int (*const kSheetPages[])() = {Pit4rMonthPage};

}  // namespace

int PrintPit4r() {
  DbfTable* t = Rows();
  if (EnvCurrent()->workingYear < 2013) {
    Uwaga(MSGID(kMsgFrom2013));
    return -1;
  }
  const Pit4rVariant* v = Pit4rVariantOfYear(EnvCurrent()->workingYear);
  // Three rows are the minimum because the return's texts live in them: the correction reasons in
  // row 1, the kind of filing and the explanation in row 2, the signatory and the postponement
  // flags in row 3.
  if (!t || d4reccount(t) < 3 || !v || !v->print) return -1;
  const Pit4rPrint& form = *v->print;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // From 2019 the declaration window; 2018 the explanation of a difference.
  if (!v->correctionKind) {
    Pit4rDifferenceExplanationDialog();
  } else if (Pit4rDeclarationWindow() != kDlgAccepted) {
    if (at >= 1) d4go(t, at);
    return -1;
  }
  DeclarationOptionsRecord& o = DeclarationOptions;
  char zeros = o.flag[kDeclPrintZeros], prePrinted = 'N';
  OptionsAnswers answers;
  int first = 1, last = form.pageCount;
  int shiftX[6] = {}, shiftY[6] = {};
  // The remaining entries stay null, so a form may have at most four pages as long as only four
  // shifts are wired here.
  int* x[6] = {&shiftX[0], &shiftX[1], &shiftX[2], &shiftX[3]};
  int* y[6] = {&shiftY[0], &shiftY[1], &shiftY[2], &shiftY[3]};
  const bool older = !v->correctionKind;
  int rc = -1;
  // The issuer's names and the correction question go in only for versions that do not keep them
  // in the rows; the pre-printed choice and the page shifts only for forms that have such paper.
  if (DeclPrintOptions("PIT-4R", nullptr, older ? o.text[kDeclIssuerSurname] : nullptr,
                       older ? o.text[kDeclIssuerFirstName] : nullptr, nullptr, nullptr,
                       form.prePrintedForm ? &prePrinted : nullptr, &first, &last,
                       older ? &answers.correction : nullptr, form.prePrintedForm ? x : nullptr,
                       form.prePrintedForm ? y : nullptr, form.pageCount, &zeros)) {
    // Whole reads this setting, so it is stored before FillReturn; it keeps the new value after
    // the printout.
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
    if (older) {
      auto trimmed = [](const char* text) {
        std::string s = text ? text : "";
        // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole
        // text is erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
      };
      answers.firstName = trimmed(o.text[kDeclIssuerFirstName]);
      answers.surname = trimmed(o.text[kDeclIssuerSurname]);
      answers.filler = TrimStringsToQStr_(answers.firstName.c_str(), answers.surname.c_str(), nullptr);
    }
    const bool blank = prePrinted == 'T';
    SlotPages pages;
    pages.pagedRows = 63;
    if (pages.Load(form.slots, form.pages, form.pageCount, 63, blank ? 79 : 129, blank)) {
      FillReturn(pages, *v, answers, blank);
      const int year = EnvCurrent()->workingYear;
      const PrintoutKey key{1, 19, 0, 0, year};
      const std::string title = PrintfQStr(RcQStr(kMsgTitle), year);
      rc = PrintSlotPages(pages, title.c_str(), "P4R", first, last, blank, blank ? x : nullptr, blank ? y : nullptr,
                          &key);
    }
  }
  // A correction's reasons (asked for when all are blank; 2018 and the
  // years to 2022 always), then the attachment, which tells an empty set
  // itself.
  const bool correction = d4go(t, 2) == 0 && (older ? answers.correction == 'T' : f4char(F("KOR")) == '2');
  // The reasons are KW1 to KW5 of row 1, while the same fields of row 2 hold the explanation, so
  // the row must be selected before they are edited or printed.
  if (correction && d4go(t, 1) == 0) {
    DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
    const bool ask = form.askReasonsAlways || OrdZuReasonText(reasons)[0] == 0;
    if (ask) {
      if (EditOrdZuReasons(reasons) == kKeyF2) {
        d4write(t, 1);
        d4flush(t);
      } else {
        // Clearing the changed flag first keeps d4go from writing the abandoned edits; going to
        // row 1 again then reloads the stored reasons, and those are what the attachment prints.
        d4changed(t, 0);
        d4go(t, 1);
      }
    }
    PrintOrdZuForm(reasons, kOrdZuKind, 0, 1, form.ordZuVariant);
  }
  if (at >= 1) d4go(t, at);
  // The result tells only about the return itself; the attachment's outcome does not change it.
  return rc == 0 ? 0 : -1;
}

int PrintPit4rMonthSheet() {
  DbfTable* t = Rows();
  if (!t || d4recno(t) < 1) return -1;
  const int32_t at = d4recno(t);
  // The month comes from the row's MIE field, not from its record number, and a value outside 1 to
  // 12 ends the printout before any dialog.
  const int month = static_cast<int>(f4long(F("MIE")));
  if (month < 1 || month > 12) return -1;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  DeclarationOptionsRecord& o = DeclarationOptions;
  char zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = 1;
  if (!DeclPrintOptions("PIT zaliczki", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &first, &last, nullptr,
                        nullptr, nullptr, 1, &zeros))
    return 1;
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
  // V reads the current row, so the sheet's row is selected again once the dialog is over.
  d4go(t, at);
  SlotPages pages;
  if (!pages.Load(Pit4rMonthSlots, kSheetPages, 1, 53, 127, false)) return -1;
  Payer(pages, 15);
  pages.Put(16, T("NIP") ? std::string(FldQStr(T("NIP"), kTrim)) : std::string());
  pages.Put(17, std::to_string(month));
  pages.Put(18, std::to_string(EnvCurrent()->workingYear));
  pages.Put(19, Text(T("UNA4")));
  pages.Put(20, Whole(V("P01"), 4));
  const char* const fields[] = {"Z01", "Z02", "D04", "D03", "RZA", "O01", "D01",
                                "D02", "O03", "ZAP", "WYN", "KZA", "RWY", "O04"};
  // The place in the list decides the box: RZA at index 4 goes to box 5. A name inserted in the
  // middle would shift all later amounts, so the order has to follow the sheet's slot table.
  for (int i = 0; i < 14; ++i) pages.Put(i + 1, Whole(V(fields[i]), 7));
  const PrintoutKey key{1, 16, at, month, EnvCurrent()->workingYear};
  const std::string title = PrintfQStr(RcQStr(kMsgSheetTitle), MonthOfWorkingYearCaption(month).c_str());
  const int rc = PrintSlotPages(pages, title.c_str(), "PZA", first, last, false, nullptr, nullptr, &key);
  d4go(t, at);
  return rc;
}
