// The print driver, the archive reprint and the page painter of the annual
// returns' text-form prints, over the form's descriptor row.
#include "modules/tax/annual_print/annual_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/form_print.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/browse/browse.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// The printer's mode of a declaration form; the pre-printed form asks for
// the printer's normal pitch instead of the condensed one.
constexpr int kPrintMode = 2304, kPrePrintedMode = 4;

int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }

// A missing or zero-length field reads as a blank, so callers can compare the result with a mark
// without testing the field first.
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

// The reference is taken by value, so stepping the number leaves the form's descriptor row
// unchanged; a reference with a null pool keeps it and still resolves to no field.
AnnualPrintField Nth(AnnualPrintField ref, int i) {
  ref.number = static_cast<int16_t>(ref.number + i);
  return ref;
}

// The i-th slot of a run.
void FillSlot(const AnnualPageRun& run, const AnnualSlot& row, int i) {
  const AnnualPrintForm& form = *run.form;
  const int slot = row.slot + i;
  // In a run of pairs the odd slots are the spouse's: with slot 40 and count 4, slots 40 and 42
  // are the taxpayer's, 41 and 43 the spouse's. For a return filed alone these are left before
  // anything is written.
  const bool spouseSlot = row.person == kSlotSpouse || (row.person == kSlotPairs && i % 2 == 1);
  if (spouseSlot && !run.spouse) return;
  const bool pairs = row.person == kSlotPairs;
  DbfField* f = nullptr;
  if (row.kind == kSlotFlag) {
    // A flag run stays on one field (or two neighbouring ones for pairs) and moves along its
    // characters, while the other kinds move from field to field: from O38, i = 2 gives O40.
    f = AnnualPrintFieldOf(form, pairs ? Nth(row.field, i % 2) : row.field);
  } else {
    f = AnnualPrintFieldOf(form, Nth(row.field, i));
  }
  switch (row.kind) {
    case kSlotAmount: {
      // An unresolved field counts as 0 and the amount is still handed over, unlike the mark
      // kinds, which write nothing without a field.
      double value = f ? f4double(f) : 0;
      if (row.second.pool)
        if (DbfField* s = AnnualPrintFieldOf(form, Nth(row.second, i))) value += f4double(s);
      copy_dekl_double(slot, 0, value, run.preprinted && row.prePrintedWidth ? row.prePrintedWidth : row.width,
                       row.format);
      return;
    }
    case kSlotCount:
      copy_dekl_double(slot, 0, f ? static_cast<double>(f4long(f)) : 0, row.width, row.format);
      return;
    case kSlotText:
      copy_dekl_maxfield(slot, 0, f);
      return;
    case kSlotDate:
      // Only a date with a non-blank character is written: eight blanks give a span that is not
      // below the field's length, so the slot stays empty.
      if (f && std::strspn(f4ptr(f), " ") < f4len(f)) copy_dekl_maxstring(slot, 0, FldFullDateQStr(f));
      return;
    case kSlotYesNo:
      if (FirstChar(f) == 'T') copy_dekl_maxstring(slot, 0, "X");
      return;
    case kSlotFlag: {
      const int at = row.character + (pairs ? i / 2 : i);
      // The position is checked against the field's length, so a run longer than the field leaves
      // its last slots empty. Example for pairs: character 3 and i = 5 test character 5 of the
      // next field.
      if (f && at < static_cast<int>(f4len(f)) && f4ptr(f)[at] == 'T') copy_dekl_maxstring(slot, 0, "X");
      return;
    }
    case kSlotMarkIf:
      if (f && FirstChar(f) == row.character) copy_dekl_maxstring(slot, 0, "X");
      return;
    case kSlotMarkUnless:
      // A blank field differs from the mark and so gets the "X"; only an unresolved field leaves
      // the slot empty.
      if (f && FirstChar(f) != row.character) copy_dekl_maxstring(slot, 0, "X");
      return;
    case kSlotSplit:
      if (!run.preprinted) {
        copy_dekl_maxfield(slot, 0, f);
      } else {
        const char* text = f ? FldQStr(f, kQsTrimRight) : "";
        if (text && *text)
          copy_dekl_splitstring(slot, text, row.width, row.prePrintedWidth ? row.prePrintedWidth : row.width);
      }
      return;
    case kSlotRoutine:
      // The routine number indexes the form's table directly, and a null entry does nothing. The
      // routine gets the whole row, not i, so in a run with a count above 1 it is called again
      // with the same arguments.
      if (form.routines && form.routines[row.routine]) form.routines[row.routine](run, row);
      return;
    default:
      return;
  }
}

// One print's pages: the form, the mode and the shifts of each page.
struct PageRun {
  // Handed to PaintRunPage as the job's context; the shift arrays belong to PrintAnnualForm and
  // live only as long as that call.
  const AnnualPrintForm* form;
  bool preprinted;
  int** x;
  int** y;
};
// Pages count from 1 and the arrays from 0. The shifts apply to the pre-printed form only; a drawn
// page is fed no lines and takes the printer's margin (-1).
int PaintRunPage(void* context, PrintJob* job, int page, const unsigned char* slots) {
  const PageRun& r = *static_cast<const PageRun*>(context);
  const AnnualPrintForm& form = *r.form;
  return PaintAnnualPage(form, page, job, r.preprinted ? form.blankWidth : form.drawnWidth, form.rows,
                         r.preprinted ? *r.y[page - 1] : 0, r.preprinted ? *r.x[page - 1] : -1,
                         r.preprinted ? form.blankPage : form.pages[page - 1], slots);
}

void PrintOrdZu(const AnnualPrintForm& form) {
  DbfField* reasons[5];
  // The five reason lines must be consecutively numbered fields, as only the first is named in the
  // descriptor.
  for (int i = 0; i < 5; ++i) reasons[i] = AnnualPrintFieldOf(form, Nth(form.ordZuReasons, i));
  const long record = form.returns && form.returns->table ? d4recno(form.returns->table) : 0;
  PrintOrdZuForm(reasons, form.ordZuSubkind, 0, record, form.ordZuCode);
}

bool IsCorrection(const AnnualPrintForm& form) {
  return FirstChar(AnnualPrintFieldOf(form, form.purpose)) == form.correction;
}

}  // namespace

DbfField* AnnualPrintFieldOf(const AnnualPrintForm& form, const AnnualPrintField& ref) {
  return ref.pool && form.field ? form.field(ref) : nullptr;
}

bool AnnualPrintSpouse(const AnnualPrintForm& form) {
  const char m = FirstChar(AnnualPrintFieldOf(form, form.manner));
  // strchr also finds the terminating zero of the list, so without the test for 0 such a character
  // would count as filed with the spouse.
  return m != ' ' && m != 0 && form.spouseManners && std::strchr(form.spouseManners, m) != nullptr;
}

// Printing and reprinting both build their key here, so changing any part of it would keep
// ReprintAnnualForm from finding printouts stored under the former key.
PrintoutKey AnnualPrintoutKey(const AnnualPrintForm& form) {
  PrintoutKey key{};
  key.owner = form.printoutKind;
  key.form = form.printoutSubkind;
  key.record = form.returns && form.returns->table ? d4recno(form.returns->table) : 0;
  key.period = 0;
  key.year = Year();
  return key;
}

void FillAnnualPage(const AnnualPrintForm& form, int page, bool preprinted, int width, char* templ) {
  if (page < 1 || page > form.pageCount || !form.layout) return;
  const AnnualPageRun run{&form, page, AnnualPrintSpouse(form), preprinted, width, templ};
  const AnnualPrintPage& p = form.layout[page - 1];
  for (int r = 0; r < p.count; ++r) {
    const AnnualSlot& row = p.slots[r];
    // Condition 0 and a null table entry both mean that the run is written, so entry 0 of the
    // form's table is never called.
    if (row.condition && form.conditions && form.conditions[row.condition] && !form.conditions[row.condition](run))
      continue;
    for (int i = 0; i < row.count; ++i) FillSlot(run, row, i);
  }
}

int PaintAnnualPage(const AnnualPrintForm& form, int page, PrintJob* job, int width, int height, int lineFeeds,
                    int margin, ResourceIdFunc templ, const unsigned char* slots) {
  char* text = nullptr;
  char* grid = nullptr;
  if (print_alloc(&text, &grid, width * height, templ) != 0) {
    print_free(&text, &grid);
    return -1;
  }
  // The copy_dekl_ calls receive only a slot number and find the grid and the slot table through
  // this shared context, so it must be set before the page is filled.
  DeklCtx = DeklPage{grid, slots, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0,
                     static_cast<uint32_t>(2 * form.slotCount)};
  // The mode is derived from the width alone: with widths of 129 and 79, only 79 means
  // pre-printed. A form whose two widths are equal would be painted as drawn.
  const bool preprinted = width == form.blankWidth && width != form.drawnWidth;
  FillAnnualPage(form, page, preprinted, width, text);
  // Must follow FillAnnualPage, because the last filled row is not known until the slots are
  // written.
  const int rows = preprinted ? static_cast<int>(DeklCtx.lastRow) : height;
  const int rc = write_page_edit_file(job, page, text, grid, width, rows, lineFeeds, margin);
  print_free(&text, &grid);
  return rc;
}

int PrintAnnualForm(const AnnualPrintForm& form, int fromMenu) {
  if (fromMenu) {
    if (BrowseDefinition* b = CurrentBrowse(); b && EmptyBrowseWarning(b) != 0) return 0;
  }
  // Brings the return's other rows onto the current return before any field is read for the pages.
  if (form.position) form.position();
  DeclarationOptionsRecord& o = DeclarationOptions;
  const int pages = form.pageCount;
  int first = 1, last = pages;
  int* x[kAnnualPrintMaxPages] = {};
  int* y[kAnnualPrintMaxPages] = {};
  // A page without a key of its own gets a shift of 0 for this print only.
  int unkept[2][kAnnualPrintMaxPages] = {};
  // The dialog gets pointers into DeclarationOptions, so its answers land there directly. The
  // arrays hold kAnnualPrintMaxPages entries, and pageCount must not exceed that.
  for (int p = 0; p < pages; ++p) {
    x[p] = form.shiftX[p] ? &o.number[form.shiftX[p]] : &unkept[0][p];
    y[p] = form.shiftY[p] ? &o.number[form.shiftY[p]] : &unkept[1][p];
  }
  // Null when the form has no remembered answer or no pre-printed slot table; the print is then
  // the drawn form.
  char* preprintedAnswer = form.formFlagKey && form.slotsPrePrinted ? &o.flag[form.formFlagKey] : nullptr;
  const int accepted =
      pages > 10 ? DeclPrintOptionsFull(form.title, preprintedAnswer, &first, &last, nullptr, x, y, pages,
                                        &o.flag[kDeclPrintZeros])
                 : DeclPrintOptionsForm(form.title, preprintedAnswer, &first, &last, nullptr, x, y, pages,
                                        &o.flag[kDeclPrintZeros]);
  if (accepted) {
    // Set before the job runs, so that the pages are painted under the answer just given.
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
    const bool preprinted = preprintedAnswer && *preprintedAnswer == 'T';
    // The job below keeps pointers to this record, the key and the date text, so they have to stay
    // in scope until PrintDeclForm returns.
    PageRun run{&form, preprinted, x, y};
    const PrintoutKey key = AnnualPrintoutKey(form);
    char today[9] = {};
    TodayAsDateText(today);
    DeclFormPrint job{};
    job.title = form.title;
    job.report = form.reportCode;
    job.reportWidth = form.drawnWidth;
    job.flags = kPrintMode | (preprinted ? kPrePrintedMode : 0);
    job.pageWidth = preprinted ? form.blankWidth : form.drawnWidth;
    job.pageHeight = form.rows;
    job.prePrinted = preprinted;
    job.slots = preprinted ? form.slotsPrePrinted : form.slots;
    // Two bytes for each slot, the same size PaintAnnualPage gives to DeklCtx; the two must change
    // together.
    job.slotBytes = 2 * form.slotCount;
    job.pages = pages;
    job.first = first;
    job.last = last;
    job.date = today;
    job.key = &key;
    job.paint = PaintRunPage;
    job.context = &run;
    PrintDeclForm(job);
  }
  if (IsCorrection(form)) PrintOrdZu(form);
  return 0;
}

int ReprintAnnualForm(const AnnualPrintForm& form) {
  const PrintoutKey key = AnnualPrintoutKey(form);
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, form.reportCode, form.title, kPrintMode);
  if (IsCorrection(form)) {
    // The attachment shares the return's record, period and year; only the owner and the form tell
    // its key from the return's.
    PrintoutKey ordZu = key;
    ordZu.owner = 8;
    ordZu.form = form.ordZuSubkind;
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", kPrintMode);
  }
  return 0;
}
