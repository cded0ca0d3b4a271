/*
 * Prints the current VAT-12 record as a one-page form and brings back its stored printout.
 * PrintVat12 checks the record and the period, asks for the print options and lets FillVat12Page
 * compose the page into the job's temporary page file, which is then previewed. FillSlots reaches
 * the page through the global DeklCtx, so it has to run after FillVat12Page has pointed that
 * context at its page. Printing and reprinting build their keys with the same KeyOf, which is how
 * the archive finds what was printed. Both go on to the ORD-ZU form when the record calls for it.
 */
#include "modules/tax/vat12/vat12_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/ord_zu.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat12/vat12_form.h"
#include "modules/tax/vat12/vat12_list.h"

using namespace vat7f;

namespace {

// The declaration options of the print: the pre-printed form, its shifts
// across and down, the zero amounts.
constexpr int kFormKey = 41, kShiftAcrossKey = 64, kShiftDownKey = 68;
constexpr int kPrintoutOwner = 1, kPrintoutForm = 6;
constexpr int kOrdZuOwner = 8, kOrdZuReturnKind = 16;
constexpr int kRegisterKind = 21;
constexpr int kPrintWidth = 129;
// Amounts of boxes 10 to 13: whole złoty, no thousands groups, nothing for
// zero unless zero amounts are printed.
constexpr unsigned kAmountFormat = 0x200 | 0x20;

VatReturnRecord* Rec() { return &TaxVatReturns; }
DbfField* R(int16_t f) { return Vat7Field(Rec(), f); }
int Year() { return EnvCurrent()->workingYear; }

PrintoutKey KeyOf(int owner, int form, int month) {
  // Owner, form, period and year identify a stored printout, and record stays 0. A change here has
  // to suit both PrintVat12 and ReprintVat12Archive, or the two no longer meet on the same key.
  PrintoutKey key{};
  key.owner = static_cast<uint8_t>(owner);
  key.form = static_cast<uint8_t>(form);
  key.record = 0;
  key.period = month;
  key.year = Year();
  return key;
}

bool WithOrdZu() { return Vat7Mark(Rec(), A(1)) == '2' && Vat7Mark(Rec(), A(3)) == 'T'; }

// A text at a slot, cut to the room the page leaves it.
void Text(int slot, int line, const std::string& text) {
  // The slot table holds two bytes for each slot, numbered from 1, so slot 4 ends at byte 8 and
  // its column is byte 7. A slot past the table is ignored. With a page width of 129 and column
  // 100 the text is cut to 29 characters.
  if (!DeklCtx.slots || slot * 2 > static_cast<int>(DeklCtx.slotBytes)) return;
  const int col = DeklCtx.slots[2 * slot - 1];
  const int room = static_cast<int>(DeklCtx.width) - col;
  copy_dekl_maxstring(slot, line, text.substr(0, static_cast<std::size_t>(room > 0 ? room : 0)).c_str());
}

void FillSlots() {
  copy_dekl_maxfield(1, 0, R(D(1)));
  const bool correction = Vat7Mark(Rec(), A(1)) == '2';
  const std::string reference =
      SentExportReference(kRegisterKind, f4int(R(ROK)), f4int(R(MIE)), correction ? 1 : 0, 0);
  // Without a reference from the export register slot 2 stays blank.
  if (!reference.empty()) Text(2, 0, reference);
  Text(4, 0, PrintfQStr("%02i", f4int(R(MIE))));
  Text(5, 0, PrintfQStr("%04i", f4int(R(ROK))));
  copy_dekl_maxfield(6, 0, R(H(1)));
  // Each yes-or-no choice has a pair of slots and gets one cross. A correction takes 25, and every
  // other value of the mark, a blank too, takes 7.
  copy_dekl_maxstring(correction ? 25 : 7, 0, "X");
  copy_dekl_maxstring(Vat7Mark(Rec(), A(2)) == '1' ? 8 : 26, 0, "X");
  copy_dekl_maxfield(9, 0, R(I(1)));
  // Slot 9 serves two fields, the second one row lower.
  copy_dekl_maxfield(9, 1, R(I(2)));
  // Box n goes to slot 9 + n, so the four amounts fill slots 10 to 13.
  for (int box = 1; box <= 4; ++box) copy_dekl_double(9 + box, 0, Vat7Amount(Rec(), O(box)), 10, kAmountFormat);
  if (Vat7Mark(Rec(), A(4)) == 'T') copy_dekl_maxstring(14, 0, "X");
  copy_dekl_maxfield(15, 0, R(F(1)));
  copy_dekl_maxfield(16, 0, R(F(2)));
  copy_dekl_maxfield(18, 0, R(E(1)));
  if (R(DAT) && !FieldIsEmpty(R(DAT))) Text(19, 0, DateFmtQStr(f4ptr(R(DAT)), "DD-MM-CCYY"));
}

}  // namespace

int FillVat12Page(PrintJob* job, const Vat12Form* form, bool preprinted, int lineFeeds, int margin) {
  if (!form) return -1;
  const Vat12PrintLayout& layout = preprinted ? form->preprinted : form->plain;
  decl::Form page(layout.height, layout.width);
  // A layout without a template id leaves the grid empty but for the slot values, as the paper
  // already carries the form.
  if (layout.templateId) {
    const std::vector<std::string> lines = decl::TemplateLines(layout.templateId);
    if (lines.empty()) return -1;
    for (std::size_t i = 0; i < lines.size(); ++i) page.Put(static_cast<int>(i), 0, lines[i], 1, true);
  }
  DeklCtx = DeklPage{};
  // The slot values go into the bold grid, which is written to the page file next to the text
  // grid.
  DeklCtx.grid = &page.bold[0];
  DeklCtx.slots = layout.slots;
  DeklCtx.width = static_cast<uint32_t>(layout.width);
  DeklCtx.height = static_cast<uint32_t>(layout.height);
  DeklCtx.slotBytes = static_cast<uint32_t>(layout.slotBytes);
  FillSlots();
  const int rc = write_page_edit_file(job, 1, page.text.data(), page.bold.data(), layout.width, layout.height,
                                      lineFeeds, margin);
  // The page is a local object, so the context must not keep pointing into it after the return.
  DeklCtx = DeklPage{};
  return rc == 0 ? 0 : -1;
}

int PrintVat12(int month) {
  DbfTable* t = TaxVatReturns.table;
  // The table has to stand on an existing record; an empty table or a position past the end ends
  // the call quietly with 0.
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return 0;
  if (Vat12PeriodRefused(Year(), month) || Vat12NotFilled()) return 0;
  const Vat12Form* form = Vat12FormOf(Year(), month);
  DeclarationOptionsRecord& o = DeclarationOptions;
  // The form has one page, so the range offered is 1 to 1.
  int first = 1, last = 1;
  if (!DeclPrintOptionsShort("VAT-12", &o.flag[kFormKey], &first, &last, nullptr, &o.number[kShiftAcrossKey],
                             nullptr, &o.number[kShiftDownKey], nullptr, 1, 1, &o.flag[kDeclPrintZeros], 0))
    return 0;
  EnvCurrent()->printZeroAmounts = o.flag[kDeclPrintZeros];
  const bool preprinted = o.flag[kFormKey] == 'T';
  if (init_prn(TaxpayerBinding.table, "V12", "VAT-12", kPrintWidth, 2304 + (preprinted ? 4 : 0)) == 0) {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", "VAT-12");
    std::snprintf(job.subtitle, sizeof job.subtitle, "%s",
                  PrintfQStr("Data opracowania - %s", DateFmtQStr(get_cur_das(0), "DD-MM-CCYY")));
    const Vat12PrintLayout& layout = preprinted ? form->preprinted : form->plain;
    job.pageWidth = static_cast<int16_t>(layout.width);
    job.pageHeight = static_cast<int16_t>(layout.height);
    job.declarationFlag = preprinted ? 1 : 0;
    const PrintoutKey key = KeyOf(kPrintoutOwner, kPrintoutForm, month);
    if (open_tmp_edit_file(&job) == 0) {
      // The y shift is passed as line feeds and the x shift as the margin. The plain page has no
      // shifts and passes 0 and -1.
      const bool built = FillVat12Page(&job, form, preprinted, preprinted ? o.number[kShiftDownKey] : 0,
                                       preprinted ? o.number[kShiftAcrossKey] : -1) == 0;
      if (built) edytuj_i_drukuj(&job, 1, "VAT-12", 1, 1);
      // The key is handed over only for a page that was built, so a failed page is not filed as
      // the month's printout.
      close_tmp_edit_file(built ? &key : nullptr, 0);
    }
  }
  deinit_prn();
  // The ORD-ZU form is a print of its own and starts after deinit_prn has ended the first one.
  // Leaving the options window returns earlier and so skips it as well.
  if (WithOrdZu()) {
    DbfField* reasons[5] = {R(I(3)), R(I(4)), R(I(5)), R(I(6)), R(I(7))};
    PrintOrdZuForm(reasons, kOrdZuReturnKind, month, 0, 0);
  }
  return 0;
}

int ReprintVat12Archive(int month) {
  DbfTable* t = TaxVatReturns.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return 0;
  const PrintoutKey key = KeyOf(kPrintoutOwner, kPrintoutForm, month);
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "V12", "VAT-12", 2304);
  if (WithOrdZu()) {
    // The ORD-ZU printout has its own owner and form number but shares the month and year.
    const PrintoutKey ordZu = KeyOf(kOrdZuOwner, kOrdZuReturnKind, month);
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", 2304);
  }
  return 0;
}
