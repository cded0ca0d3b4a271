// The printout of the annual PIT-8AR return (see pit8ar_print.h).
#include "modules/records/declarations/pit8ar/pit8ar_print.h"

#include <cstdio>
#include <string>

#include "common/decl/decl_options.h"
#include "common/decl/ord_zu.h"
#include "common/export_register.h"
#include "common/formatters.h"
#include "common/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/msgtab.h"
#include "env/print/page_file.h"
#include "env/qstr.h"
#include "env/screen/dialog.h"
#include "env/screen/keyboard.h"
#include "modules/records/declarations/monthly/slot_pages.h"
#include "modules/records/declarations/pit8ar/pit8ar_boxes.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"

namespace {

enum : unsigned { kMsgTitle = 174 };
constexpr int kRows = 63, kWidth = 129, kPrePrintedWidth = 79;
constexpr int kRegisterKind = 2;
constexpr int kOrdZuKind = 12;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Flag(DbfField* f) { return f ? f4char(f) : ' '; }

// The amount of a box: width 9 with two decimals, else width 7 whole;
// nothing for 0 unless zeros are printed.
void Amount(SlotPages& p, const Pit8arBoxes& b, int box) {
  const std::size_t i = static_cast<std::size_t>(box);
  if (i >= b.value.size()) return;
  const bool two = b.twoDecimals[i];
  const double value = ROUND(b.value[i], two ? 2 : 0);
  if (value == 0 && EnvCurrent()->printZeroAmounts != 'T') return;
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", two ? 9 : 7, two ? 2 : 0, value + 0.0);
  p.Put(box, text);
}

void Fill(SlotPages& p, const Pit8arVariant& v, const Pit8arBoxes& b, bool january) {
  const Pit8arPrint& f = *v.print;
  const int year = EnvCurrent()->workingYear;
  const char purpose = january ? Flag(R("A01")) : '1';
  p.Put(1, NipDigits(T("NIP")));
  p.Put(2, SentExportReference(kRegisterKind, year, 0, purpose != '1' ? 1 : 0, 0));
  p.Put(4, std::to_string(year));
  p.Put(5, Text(T("UNA4")));
  p.Mark(purpose == '1' ? 6 : f.filingMarkAlt);
  if (purpose == '2') p.Mark(Flag(R("A02")) == '1' ? 7 : f.correctionMarkAlt);
  const bool natural = Flag(T("FIZF")) == 'T';
  p.Mark(natural ? f.naturalMarkAlt : 8);
  if (natural) {
    p.Put(9, Text(T("NAZF")) + " " + Text(T("IM1F")));
    p.Put(9, FldFullDateQStr(T("DATF")), 1);
  } else {
    p.Put(9, Text(T("NA1")));
    p.Put(9, Text(T("NA2")), 1);
  }
  for (int box = b.first; box <= b.last; ++box) Amount(p, b, box);
  if (v.reductionAnswerBox) {
    p.Mark(b.reductionTotal > 0 ? v.reductionAnswerBox : f.reductionNoMark);
    for (int k = 1; k <= v.reductionCount; ++k)
      for (int m = 0; m < 12; ++m) Amount(p, b, Pit8arReductionBox(v, k) + m);
  }
  if (!january) return;
  for (int i = 0; i < v.postponementCount; ++i)
    if (Flag(R(v.postponements[i])) == 'T') p.Mark(v.postponementBox + i);
  p.Put(f.signatoryBox, Text(R("H01")));
  p.Put(f.signatoryBox, Text(R("H02")), 1);
}

}  // namespace

int PrintPit8arForm() {
  const Pit8arVariant* v = Pit8arVariantOfYear(EnvCurrent()->workingYear);
  if (!v || !v->print || !AnnualReturnsBinding.table) return -1;
  const Pit8arPrint& form = *v->print;
  DbfTable* t = AnnualReturnsBinding.table;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  Pit8arBoxes boxes;
  CollectPit8arBoxes(*v, &boxes);
  const int32_t january = boxes.record[1];
  if (january != 0 && d4go(t, january) == 0) {
    Pit8arDeclarationDefaults();
    if (Pit8arPurposeWindow() != kDlgAccepted) {
      if (at >= 1) d4go(t, at);
      return -1;
    }
    CollectPit8arBoxes(*v, &boxes);
  }
  const bool onJanuary = january != 0 && d4go(t, january) == 0;
  DeclarationOptionsRecord& o = DeclarationOptions;
  char prePrinted = 'N', zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = form.pageCount;
  int shiftX[6] = {}, shiftY[6] = {};
  int* x[6] = {};
  int* y[6] = {};
  for (int i = 0; i < form.pageCount; ++i) {
    x[i] = &shiftX[i];
    y[i] = &shiftY[i];
  }
  int rc = -1;
  if (DeclPrintOptions("PIT-8AR", nullptr, nullptr, nullptr, nullptr, nullptr, form.prePrintedForm ? &prePrinted : nullptr,
                       &first, &last, nullptr, form.prePrintedForm ? x : nullptr, form.prePrintedForm ? y : nullptr,
                       form.pageCount, &zeros)) {
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
    const bool blank = prePrinted == 'T';
    SlotPages pages;
    pages.pageOf = [&form](int box) {
      if (box < 10) return 1;
      if (box == form.filingMarkAlt || box == form.correctionMarkAlt || box == form.naturalMarkAlt) return 1;
      for (int page = 0; page < form.pageCount; ++page)
        if (box <= form.lastBoxOfPage[page]) return page + 1;
      return form.pageCount;
    };
    if (pages.Load(form.slots, form.pages, form.pageCount, kRows, blank ? kPrePrintedWidth : kWidth, blank)) {
      if (onJanuary) d4go(t, january);
      Fill(pages, *v, boxes, onJanuary);
      const PrintoutKey key{1, 5, 0, 0, EnvCurrent()->workingYear};
      const std::string title = PrintfQStr(RcQStr(kMsgTitle), EnvCurrent()->workingYear);
      rc = PrintSlotPages(pages, title.c_str(), "P8R", first, last, blank, blank ? x : nullptr,
                          blank ? y : nullptr, &key);
    }
  }
  // A correction's reasons: asked for when all are blank, then printed.
  if (onJanuary && d4go(t, january) == 0 && Flag(R("A01")) == '2') {
    DbfField* reasons[5] = {R("I01"), R("I02"), R("I03"), R("I04"), R("I05")};
    if (OrdZuReasonText(reasons)[0] == 0) {
      if (EditOrdZuReasons(reasons) == kKeyF2) {
        d4write(t, january);
        d4flush(t);
      } else {
        d4changed(t, 0);
        d4go(t, january);
      }
    }
    if (OrdZuReasonText(reasons)[0] != 0) PrintOrdZuForm(reasons, kOrdZuKind, 0, january, 3);
  }
  if (at >= 1) d4go(t, at);
  return rc == 0 ? 0 : -1;
}
