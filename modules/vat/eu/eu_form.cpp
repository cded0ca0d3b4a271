// The composed pages of the EU returns' printed forms.
#include "modules/vat/eu/eu_form.h"

#include <cstdio>

#include "common/decl/decl_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"

// Loads the template and the slot table once for all pages. A missing resource, or one shorter
// than two bytes a slot, leaves its vector empty, which Ready() reports; callers should ask it
// before composing. The page buffer takes the height first and the width second.
EuFormPages::EuFormPages(PrintJob* job, ResourceIdFunc templ, ResourceIdFunc slots, int slotCount, int width,
                         int height)
    : job_(job), width_(width), height_(height), slotCount_(slotCount), page_(height, width) {
  if (templ) lines_ = decl::TemplateLines(templ());
  if (slots && slotCount > 0) {
    unsigned size = 0;
    const unsigned char* data = FindResourceData(kMsgClassActive, slots(), &size);
    if (data && size >= static_cast<unsigned>(2 * slotCount)) slots_.assign(data, data + 2 * slotCount);
  }
}

// Blanks the whole page line before laying the template line, so that nothing of a longer earlier
// text stays behind a shorter one. Values on that line are wiped too, so they must be put after
// the copy. Numbers outside the template or the page are ignored.
void EuFormPages::Copy(int n, int line) {
  if (n < 1 || n > static_cast<int>(lines_.size()) || line < 1 || line > height_) return;
  page_.Put(line - 1, 0, std::string(static_cast<std::size_t>(width_), ' '), 1, true);
  page_.Put(line - 1, 0, lines_[static_cast<std::size_t>(n - 1)], 1, true);
}

void EuFormPages::CopyRun(int first, int last, int line) {
  // The page line moves on even when Copy ignores a template line, so the later lines keep their
  // places.
  for (int n = first; n <= last; ++n) Copy(n, line++);
}

void EuFormPages::Put(int line, int col, const std::string& text) { page_.Put(line - 1, col - 1, text); }

// An unknown slot, an absent table or an empty text changes nothing, so the template shows
// through.
void EuFormPages::Slot(int slot, const std::string& text, int rowOffset) {
  if (slot < 1 || slot > slotCount_ || slots_.empty() || text.empty()) return;
  // Slot n takes bytes 2n - 2 and 2n - 1: slot 3 reads bytes 4 and 5. The row counts from 1 and is
  // lowered by one, the column already counts from 0. The pair 5, 12 puts the text on page row 4,
  // column 12. A pair of zeros marks a slot without a place.
  const int row = slots_[static_cast<std::size_t>(2 * slot - 2)];
  const int col = slots_[static_cast<std::size_t>(2 * slot - 1)];
  if (row == 0 && col == 0) return;
  page_.Put(row - 1 + rowOffset, col, text);
}

// The failure flag is never cleared, and the number goes up even when the write fails. Written()
// therefore also counts failed pages, and Failed() has to be asked first. The fresh form makes the
// page blank, so the template must be copied again.
void EuFormPages::End(int pageSlot) {
  Slot(pageSlot, PrintfQStr("%3i", number_));
  if (write_page_edit_file(job_, number_, page_.text.data(), page_.bold.data(), width_, height_, 0, -1) != 0)
    failed_ = true;
  ++number_;
  page_ = decl::Form(height_, width_);
}

// Every way out calls deinit_prn, also when init_prn failed. Only a positive page count from
// `compose` leads to the preview and to 0; a count of 0 or less closes the page file without a key
// and gives -1.
int RunEuPagePrint(const char* report, const char* title, int width, int height, const PrintoutKey& key, int first,
                   int last, const std::function<int(PrintJob*)>& compose, bool store) {
  if (init_prn(TaxpayerBinding.table, report, title, width, kEuPrintFlags) != 0) {
    deinit_prn();
    return -1;
  }
  PrintJob job{};
  std::snprintf(job.title, sizeof job.title, "%s", title);
  std::snprintf(job.subtitle, sizeof job.subtitle, "%s",
                PrintfQStr("Data opracowania - %s", FullDateQStr(get_cur_das(0))));
  job.pageWidth = static_cast<int16_t>(width);
  job.pageHeight = static_cast<int16_t>(height);
  int rc = -1;
  if (open_tmp_edit_file(&job) == 0) {
    const int count = compose(&job);
    if (count > 0) {
      // The range is fitted to the pages really composed: pages 3 to 5 of a two-page print become
      // 2 to 2. A `last` of 100 or more means up to the end, so 100 with 120 pages becomes 120.
      if (count < last || last >= 100) last = count;
      if (first > last) first = last;
      edytuj_i_drukuj(&job, count, title, first, last);
      rc = 0;
    }
    close_tmp_edit_file(rc == 0 && store ? &key : nullptr, rc == 0 && store ? 0 : 1);
  }
  deinit_prn();
  return rc;
}

namespace {

DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
// A null field gives an empty string, which Slot then leaves out, so the callers below need no
// test of their own.
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
std::string Trimmed(const char* s) { return QuickStr(s, -1, kQsTrimLeft | kQsTrimRight); }

}  // namespace

void PutEuHeading(EuFormPages& page, int registerKind, int period, int correction) {
  page.Slot(1, Taxpayer("NIP") ? NipDigits(Taxpayer("NIP")) : "");
  // Any correction other than 0 asks for version 1 of the sent export.
  page.Slot(2, SentExportReference(registerKind, EuYear(), period, correction ? 1 : 0, 0));
  page.Slot(4, PrintfQStr("%02i", period));
  page.Slot(5, PrintfQStr("%4i", EuYear()));
  page.Slot(6, Trimmed(Taxpayer("UNAV")));
}

void PutEuTaxpayerName(EuFormPages& page, int nameSlot, int dateSlot, bool withRegister) {
  // Only 'T' in FIZF selects the natural person's layout; any other value, or no such field, takes
  // the two-line name.
  if (Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T') {
    page.Slot(nameSlot,
              TrimStringsToQStr_(Trimmed(Taxpayer("NAZF")).c_str(), Trimmed(Taxpayer("IM1F")).c_str(), nullptr));
    // The field's bytes alone: the record buffer goes on past them.
    if (DbfField* born = Taxpayer("DATF"))
      page.Slot(dateSlot, EuDayFirst(std::string(f4ptr(born), f4len(born)).c_str()));
  } else {
    page.Slot(nameSlot, Trimmed(Taxpayer("NA1")));
    // The second name line has no slot of its own and goes one line below the first.
    page.Slot(nameSlot, Trimmed(Taxpayer("NA2")), 1);
    if (withRegister) page.Slot(dateSlot, Trimmed(Taxpayer("REG")));
  }
}

int EndEuForm(EuFormPages& page, int line, const EuFilerData& filer, int firstFilerSlot, int pageSlot) {
  for (; line <= 53; ++line) page.Copy(53, line);
  page.CopyRun(54, 63, 54);
  page.Slot(firstFilerSlot, Trimmed(filer.firstName));
  page.Slot(firstFilerSlot + 1, Trimmed(filer.surname));
  page.Slot(firstFilerSlot + 2, Trimmed(filer.phone));
  page.Slot(firstFilerSlot + 3, EuDayFirst(filer.date));
  page.End(pageSlot);
  return page.Failed() ? -1 : page.Written();
}

void PrintEuForm(const char* name, int width, int height, int maxPages, const PrintoutKey& key,
                 const std::function<int(PrintJob*)>& compose) {
  // maxPages is both the limit given to the dialog and the proposed last page. Leaving the dialog
  // prints nothing.
  int first = 1, last = maxPages;
  if (LoadDeclarationOptions() < 0) return;
  DeclarationOptionsRecord& o = DeclarationOptions;
  if (!DeclPrintOptionsShort(name, nullptr, &first, &last, nullptr, nullptr, nullptr, nullptr, nullptr, maxPages, 0,
                             &o.flag[kEuZerosKey], 0))
    return;
  // The choice about zero amounts goes into the shared environment before the pages are composed,
  // so that code run by `compose` can read it. The print's result is not passed on.
  EnvCurrent()->printZeroAmounts = o.flag[kEuZerosKey];
  RunEuPagePrint("VAT", name, width, height, key, first, last, compose);
}
