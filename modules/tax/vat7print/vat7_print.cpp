// The printed form of a VAT-7 return: one page filler for every edition,
// reading the edition's box table and its printed-form record.
#include "modules/tax/vat7print/vat7_print.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/vat7_list.h"
#include "modules/tax/vat/vat_zd_rows.h"
#include "modules/tax/vat7print/vat7_attachments.h"
#include "modules/tax/vat7print/vat7_print_data.h"

using namespace vat7f;

namespace {

// Prints a VAT-7 return from the current record of the returns table. MakeVat7PrintFlags gathers
// what the pages need, PrintVat7Return runs the dialog, has FillVat7Page fill one page after
// another into the page file and passes that file to the preview, then starts the declared
// attachments. Values are placed by slot number through the global DeklCtx, so FillVat7Page sets
// it before the first Put call, while the VAT-7K texts are copied straight into the template
// buffer. The edition's tables decide which box a value takes and on which page that box lies.
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79;
// Two bytes per slot, so 100 slots take 200 bytes.
constexpr int kSlotBytes = 2 * kVat7SlotCount;
constexpr int kPrintOptions = 2304, kPrePrintedOption = 4;
constexpr unsigned kWholeAmount = 512;   // whole zloty, thousands groups, blank when zero
constexpr int kAmountWidth = 9;
// The remembered print options of the family: the pre-printed form and the
// shifts of each page.
constexpr int kFormFlag = 41;
// Indexed by page - 1, with room for the three pages of the longest forms. In PrintVat7Page the Y
// shift becomes lineFeeds and the X shift becomes margin.
constexpr int kShiftX[3] = {64, 65, 66}, kShiftY[3] = {68, 69, 70};
// Stored attachments: form 8 and their class.
constexpr int kAttachmentForm = 8;
// The class is part of the key of a stored printout, so a changed number would no longer find
// printouts stored under the old one.
constexpr int kOrdZuClass = 4, kZzClass = 1, kZtClass = 2, kZdClass = 3;
inline constexpr int (*BlankPage)() = TaxResource<4>;

VatReturnRecord* Rec() { return &Vat7Returns(); }
int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }
DbfField* Field(int16_t f) { return Vat7Field(Rec(), f); }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
double Amount(int16_t f) { return Vat7Amount(Rec(), f); }

// The running list decides; the taxpayer's option counts only when no list is active.
int CurrentKind() {
  if (const Vat7ListState* s = CurrentVat7ListState()) return s->kind;
  return TaxOptions.vatDeclarationType;
}

// ---- writing the page --------------------------------------------------------------

// A text into the template layer (rows and columns from 1).
void Over(char* text, int width, int row, int col, const char* s) {
  // Text is cut at the right edge so that it can't run into the next row: at width 129 and column
  // 120 there is room for 129 - 119 = 10 characters. A column past the edge gives n <= 0 and
  // copies nothing. No terminator is written, as the buffer is a plain grid.
  if (!s || row < 1 || row > kRows || col < 1) return;
  const int n = std::min(static_cast<int>(std::strlen(s)), width - (col - 1));
  if (n > 0) std::memcpy(text + (row - 1) * width + (col - 1), s, static_cast<std::size_t>(n));
}

void Put(int slot, const char* s) {
  if (slot > 0 && s && *s) copy_dekl_maxstring(slot, 0, s);
}
void PutField(int slot, int16_t field) {
  if (slot > 0) Put(slot, Vat7Text(Rec(), field));
}
void PutAmount(int slot, double amount) { copy_dekl_double(slot, 0, amount, kAmountWidth, kWholeAmount); }
// A date field is eight characters in the record buffer, with no terminator of its own. Eight or
// more leading blanks therefore mean an empty date, even when the count runs on into the next
// field.
void PutDate(int slot, DbfField* f) {
  if (f && std::strspn(f4ptr(f), " ") < 8) Put(slot, FldFullDateQStr(f));
}

// Some boxes show the sum of two record fields; kNone as the second field means there is nothing
// to add.
double ValueAmount(Vat7Value v) {
  const Vat7ValueFields& f = kVat7ValueFields[v];
  return Amount(f.first) + (f.second != kNone ? Amount(f.second) : 0);
}

enum ValueKind { kAmount, kCheck, kQuestion, kText, kDate, kZdCount, kO72Term, kTermMark, kFutureMark };

// Amount is the fallback: a new value that holds a text, date or mark needs a case here, or
// PutValue will print it as a number.
ValueKind KindOf(Vat7Value v) {
  switch (v) {
    case kVvA03: case kVvA04: case kVvA05: case kVvA06: case kVvA09: case kVvA10: case kVvA11: return kCheck;
    case kVvA07: case kVvA08: case kVvA13: case kVvA14: return kQuestion;
    case kVvF06: case kVvF07: case kVvH02: case kVvE02: case kVvFutureI17: return kText;
    case kVvDAT: return kDate;
    case kVvZdCount: return kZdCount;
    case kVvO72Term: return kO72Term;
    case kVvTermMark: return kTermMark;
    case kVvFutureMark: return kFutureMark;
    default: return kAmount;
  }
}

// The page's boxes: from the box after `after` up to `last`, in box order.
std::vector<std::pair<int, Vat7Value>> BoxesOfPage(const Vat7Variant* form, int after, int last) {
  // Since `after` is at least 0, values whose box is 0 or less drop out here. With after = 46 and
  // last = 99 the page gets boxes 47 to 99.
  std::vector<std::pair<int, Vat7Value>> boxes;
  for (int v = 0; v < kVvCount; ++v) {
    const int box = Vat7Box(form, static_cast<Vat7Value>(v));
    if (box > after && box <= last) boxes.emplace_back(box, static_cast<Vat7Value>(v));
  }
  // The order matters to PutValue, which hands out the "no" squares to the questions as they come.
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

// `noSlot` is the next free "no" square, shared by all calls for one page and advanced by each
// question.
void PutValue(const Vat7PrintFlags& f, int box, Vat7Value v, bool preprinted, int* noSlot) {
  const bool newRefund = f.form->refund == kVat7RefundNew;
  const bool refund = Amount(O(43)) > 0;
  const int16_t field = kVat7ValueFields[v].first;
  switch (KindOf(v)) {
    case kAmount:
      // On the new refund forms these two boxes are left untouched, not written as zero, when O43
      // claims no refund.
      if (newRefund && (v == kVvO43 || v == kVvFutureO45) && !refund) return;
      if (v == kVvFutureO45 && !(Amount(O(45)) > 0)) return;
      PutAmount(box, ValueAmount(v));
      return;
    case kCheck:
      if (Mark(field) == 'T') Put(box, "X");
      return;
    case kQuestion: {
      // The square is taken before the answer is looked at, so an unanswered question still uses
      // up its own. If the first question is blank it keeps 94, and an 'N' to the second goes
      // correctly to 95.
      const int no = (*noSlot)++;
      const char m = Mark(field);
      if (v == kVvA14) {
        // For A14 anything but 'T', a blank included, counts as "no"; the other questions leave
        // both squares empty when the mark is neither answer.
        Put(m == 'T' ? box : no, "X");
      } else if (m == 'T' || m == '1') {
        Put(box, "X");
      } else if (m == 'N' || m == '2') {
        Put(no, "X");
      }
      return;
    }
    case kText:
      if (v == kVvFutureI17 && !(refund && Amount(O(45)) > 0)) return;
      if (v == kVvH02 && preprinted) {
        const std::string mail = Vat7Text(Rec(), field);
        if (!mail.empty()) copy_dekl_splitstring(box, mail.c_str(), 27, 27);
        return;
      }
      PutField(box, field);
      return;
    case kDate:
      PutDate(box, Field(field));
      return;
    case kZdCount:
      if (Mark(A(14)) == 'T') Put(box, PrintfQStr("%2i", f.zdAttachments));
      return;
    case kO72Term: {
      // Zero in the four term boxes, then the amount in the box of its term.
      for (int i = 0; i < 4; ++i) PutAmount(box + i, 0);
      // Term 3 puts O72 into box + 2; a term outside 1-4 leaves the four zeros standing. The zeros
      // have to be written first, or they would replace the amount.
      const long term = f4long(Field(K(2)));
      if (term >= 1 && term <= 4) PutAmount(box + static_cast<int>(term) - 1, Amount(O(72)));
      return;
    }
    case kTermMark: {
      const long term = f4long(Field(K(2)));
      if (refund && term >= 1) Put(box + static_cast<int>(term) - 1, "X");
      return;
    }
    case kFutureMark:
      if (refund && Amount(O(45)) > 0) Put(box, "X");
      return;
  }
}

// Slots 1-9 and 90-93, and the address of the old form.
void PutHeading(const Vat7PrintFlags& f, const Vat7PrintData& d) {
  PutField(1, D(1));
  const bool correction = f.purpose == '2';
  // For kind 14 this is a month: 6 prints in slot 4 as (6 + 2) / 3 = 2, while the reference in
  // slot 2 is looked up with 6 itself.
  const int period = f4int(Field(MIE));
  if (d.heading & kVat7PrintOwnReference) PutField(2, H(3));
  else Put(2, SentExportReference(Vat7RegisterKind(f.kind), Year(), period, correction ? 1 : 0, 0));
  // A JPK_V7K record stands on the last month of its quarter.
  Put(4, PrintfQStr("%02i", f.kind == 14 ? (period + 2) / 3 : period));
  PutField(5, ROK);
  PutField(6, H(1));
  if (f.purpose == '1') Put(7, "X");
  else if (correction) Put(90, "X");
  // Slot 8 is the default: every mark other than '2', also a blank one, lands there.
  Put(Mark(A(2)) == '2' ? 91 : 8, "X");
  PutField(9, I(1));
  PutField(92, I(2));
  if (d.heading & kVat7PrintRegon) PutField(93, D(2));
  if (d.heading & kVat7PrintAddress) {
    static constexpr int16_t kAddress[10] = {G(1), F(1), F(2), F(3), F(4), C(1), C(2), F(5), B(1), E(1)};
    // The array order is the slot order: G01 goes to slot 10 and E01 to slot 19.
    for (int i = 0; i < 10; ++i) PutField(10 + i, kAddress[i]);
  }
}

// The VAT-7K texts over the VAT-7 template and the footers.
void AdaptTemplate(const Vat7PrintFlags& f, const Vat7PrintData& d, int page, char* text) {
  // A quarterly form gets its footer on every page, a monthly one on page 1 only and only if the
  // edition names one.
  if (f.quarterly) {
    if (page == 1) {
      Over(text, kDrawnWidth, d.kindRow, 10, "K");
      Over(text, kDrawnWidth, d.quarterRow, d.quarterCol, "Kwartał"_cp);
      Over(text, kDrawnWidth, d.quarterTextRow, d.quarterTextCol, RcQStr(static_cast<unsigned>(d.quarterText)));
    }
    Over(text, kDrawnWidth, kRows, 120, d.footerK);
  } else if (page == 1 && d.footerEdition) {
    Over(text, kDrawnWidth, kRows, 121, d.footerEdition);
  }
}

bool LoadSlots(ResourceIdFunc id, std::vector<unsigned char>& slots) {
  unsigned have = 0;
  slots.assign(kSlotBytes, 0);
  // The size is checked before the copy, because overcpy takes a fixed 200 bytes and a shorter
  // resource would be read past its end. A null id, as for an edition without blanks, also ends
  // here.
  if (!id || !FindResourceData(kMsgClassActive, id(), &have) || have < static_cast<unsigned>(kSlotBytes)) return false;
  overcpy(slots.data(), id, kSlotBytes);
  return true;
}

// Writes page `page` into the open page file; 0 or -1.
int PrintVat7Page(const Vat7PrintFlags& f, PrintJob* job, int page, bool preprinted, const unsigned char* slots,
                  int lineFeeds, int margin) {
  const Vat7PrintData& d = *f.form->print;
  const int width = preprinted ? kBlankWidth : kDrawnWidth;
  char* templ = nullptr;
  char* grid = nullptr;
  // Stays -1 unless the page was both filled and handed to the page file; the buffers are released
  // on either path.
  int rc = -1;
  if (print_alloc(&templ, &grid, width * kRows, preprinted ? BlankPage : d.pages[page - 1]) == 0 &&
      FillVat7Page(f, page, preprinted, slots, templ, grid) == 0)
    rc = write_page_edit_file(job, page, templ, grid, width, kRows, lineFeeds, margin);
  print_free(&templ, &grid);
  return rc;
}

DbfField* const* OrdZuReasons() {
  // The array is static because its address is returned; the next call refills the same five
  // entries, fields I03 to I07.
  static DbfField* lines[5];
  for (int i = 0; i < 5; ++i) lines[i] = Field(static_cast<int16_t>(I(3) + i));
  return lines;
}

PrintoutKey AttachmentKey(int cls, int period) {
  return PrintoutKey{static_cast<uint8_t>(kAttachmentForm), static_cast<uint8_t>(cls), 0, period, Year()};
}

}  // namespace

const char* Vat7PrintedFormName(int kind) { return kind == 2 || kind == 14 ? "VAT-7K" : "VAT-7"; }

void MakeVat7PrintFlags(Vat7PrintFlags* f, int period) {
  *f = Vat7PrintFlags{};
  f->kind = CurrentKind();
  f->quarterly = f->kind == 2 || f->kind == 14;
  // Kind 14 is quarterly but still gets 'M', so its bad-debt rows are counted as monthly ones.
  f->kindLetter = f->kind == 2 ? 'K' : 'M';
  f->variant = SelectVatFormVariant(Year(), f->quarterly ? 1 : 0, period);
  f->form = Vat7VariantRecord(f->variant);
  f->purpose = Mark(A(1));
  // Variants 10 and 11 leave with zdAttachments at 0; the fields set above are already valid for
  // the caller.
  if (Mark(A(14)) != 'T' || f->variant == 10 || f->variant == 11) return;
  // True only if this call opened the table, so that a table already in use elsewhere is left
  // open.
  const bool opened = !BadDebtReliefBinding.table && OpenBadDebtReliefTable(f->quarterly ? 2 : 1, 0) == 0;
  const int rows = CountVatZdRows(Year(), period, f->kindLetter, f->purpose);
  // Rounds up to whole attachments of eight rows: 0 rows give 0, 8 give 1, 9 give 2.
  f->zdAttachments = (rows + 7) / 8;
  if (opened && BadDebtReliefBinding.table) {
    d4close(BadDebtReliefBinding.table);
    BadDebtReliefBinding.table = nullptr;
  }
}

int FillVat7Page(const Vat7PrintFlags& f, int page, bool preprinted, const unsigned char* slots, char* text,
                 char* values) {
  if (!f.form || !f.form->print || !slots || !text || !values) return -1;
  const Vat7PrintData& d = *f.form->print;
  if (page < 1 || page > d.pageCount) return -1;
  const int width = preprinted ? kBlankWidth : kDrawnWidth;
  // Must precede PutHeading and PutValue, whose writers get no buffer or slot table of their own
  // and rely on this context.
  DeklCtx = DeklPage{values, slots, static_cast<uint32_t>(width), kRows, 0, kSlotBytes};
  if (!preprinted) AdaptTemplate(f, d, page, text);
  // Page 1 may end at another box on the blank than on the drawn form, and page 2 starts right
  // after it. With 39 drawn and 42 pre-printed, page 2 begins at box 40 or at box 43.
  const int last1 = preprinted ? d.lastBoxPrePrinted : d.lastBox[0];
  const int after = page == 1 ? 0 : page == 2 ? last1 : d.lastBox[1];
  const int last = page == 1 ? last1 : d.lastBox[page - 1];
  if (page == 1) PutHeading(f, d);
  int noSlot = kVat7FirstNoSlot;
  for (const auto& [box, value] : BoxesOfPage(f.form, after, last)) PutValue(f, box, value, preprinted, &noSlot);
  return 0;
}

int PrintVat7Return(int period) {
  Vat7PrintFlags f;
  MakeVat7PrintFlags(&f, period);
  // An edition without a printed form ends here, before its attachments too.
  if (!f.form || !f.form->print) return 0;
  const Vat7PrintData& d = *f.form->print;
  const char* name = Vat7PrintedFormName(f.kind);
  DeclarationOptionsRecord& o = DeclarationOptions;
  const int pages = d.pageCount;
  int first = 1, last = pages;
  int* x[6] = {};
  int* y[6] = {};
  for (int p = 0; p < pages; ++p) {
    // The dialog gets pointers into the remembered options, so the shifts are edited in place.
    x[p] = &o.number[kShiftX[p]];
    y[p] = &o.number[kShiftY[p]];
  }
  // Null when the edition has no blanks; `preprinted` below then stays false whatever the
  // remembered flag says.
  char* form = d.slotsPrePrinted ? &o.flag[kFormFlag] : nullptr;
  if (DeclPrintOptions(name, nullptr, nullptr, nullptr, nullptr, nullptr, form, &first, &last, nullptr, x, y, pages,
                       &o.flag[kDeclPrintZeros])) {
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
    const bool preprinted = form && *form == 'T';
    std::vector<unsigned char> slots;
    if (init_prn(TaxpayerBinding.table, Vat7KindCode(f.quarterly ? 2 : 1), name, kDrawnWidth,
                 kPrintOptions | (preprinted ? kPrePrintedOption : 0)) == 0 &&
        LoadSlots(preprinted ? d.slotsPrePrinted : d.slots, slots)) {
      PrintJob job{};
      std::snprintf(job.title, sizeof job.title, "%s", PrintfQStr(MSGID(f.quarterly ? 215 : 216), name, period, Year()));
      char today[9] = {};
      TodayAsDateText(today);
      std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s", FullDateQStr(today));
      job.pageWidth = static_cast<int16_t>(preprinted ? kBlankWidth : kDrawnWidth);
      job.pageHeight = kRows;
      job.declarationFlag = preprinted ? 1 : 0;
      if (open_tmp_edit_file(&job) == 0) {
        int rc = 0;
        // All pages are written, whatever range the user chose; `first` and `last` only go to the
        // preview. The shifts apply to blanks alone, and the drawn form passes 0 and -1.
        for (int p = 1; p <= pages && rc == 0; ++p)
          rc = PrintVat7Page(f, &job, p, preprinted, slots.data(), preprinted ? o.number[kShiftY[p - 1]] : 0,
                             preprinted ? o.number[kShiftX[p - 1]] : -1);
        if (rc == 0)
          rc = edytuj_i_drukuj(&job, pages, PrintfQStr("%s %s", name, Vat7EditionLabel(f.variant, f.quarterly)),
                               first, last);
        PrintoutKey key{};
        Vat7PrintoutKey(&key, period);
        // Only a successful run passes the key under which the printout is stored.
        close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1);
      }
    }
    deinit_prn();
  }
  // The attachments the return declares, each a print of its own.
  if (f.purpose == '2' && Mark(A(15)) == 'T') PrintOrdZuForm(OrdZuReasons(), kOrdZuClass, period, 0, f.variant);
  // Form variants 8 and 9 print neither VAT-ZZ nor VAT-ZT, whatever the marks say.
  const bool requests = f.variant != 8 && f.variant != 9;
  if (requests && Mark(A(7)) == 'T') PrintVatZzZtAttachment(0, period, f.variant);
  if (requests && Mark(A(8)) == 'T') PrintVatZzZtAttachment(1, period, f.variant);
  if (Mark(A(14)) == 'T') return PrintVatZdAttachments(&f, period);
  return 0;
}

// The marks of the current record, as they stand now, decide which stored attachments are fetched.
// The keys have to match those used when printing: Vat7PrintoutKey for the form, form 8 with the
// class for an attachment.
int ReprintVat7Archive(int period) {
  const int kind = CurrentKind();
  const bool quarterly = kind == 2 || kind == 14;
  PrintoutKey key{};
  Vat7PrintoutKey(&key, period);
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, Vat7KindCode(quarterly ? 2 : 1),
                           Vat7PrintedFormName(kind), kPrintOptions);
  struct Stored {
    bool declared;
    int cls;
    const char* code;
    const char* title;
  };
  const Stored stored[] = {
      {Mark(A(1)) == '2' && Mark(A(15)) == 'T', kOrdZuClass, "ORD", "ORD-ZU"},
      {Mark(A(7)) == 'T', kZzClass, "VZZ", "VAT-ZZ"},
      {Mark(A(8)) == 'T', kZtClass, "VZT", "VAT-ZT"},
      {Mark(A(14)) == 'T', kZdClass, "VZD", "VAT-ZD"},
  };
  for (const Stored& s : stored) {
    if (!s.declared) continue;
    const PrintoutKey k = AttachmentKey(s.cls, period);
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &k, s.code, s.title, kPrintOptions);
  }
  return 0;
}
