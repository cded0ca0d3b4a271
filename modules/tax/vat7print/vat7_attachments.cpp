// The VAT-ZD, VAT-ZZ and VAT-ZT attachments of a printed VAT-7 return.
#include "modules/tax/vat7print/vat7_attachments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/vat7_list.h"
#include "modules/tax/vat/vat_zd_rows.h"
#include "modules/tax/vat7print/vat7_print.h"

using namespace vat7f;

namespace {

constexpr unsigned kMsgNoRows = 19;   // "Brak korekt VAT dla tej deklaracji."
// An attachment is two pages with eight rows between them: three and five on the drawn form, none
// and eight on the pre-printed one. The skipping of earlier attachments counts on this number, so
// it has to change together with the counts given to PutZdRows.
constexpr int kRowsPerAttachment = 8;
constexpr int kPrintOptions = 2304, kZdPrePrintedOptions = 196612, kZzZtPrePrintedOptions = 2308;
constexpr unsigned kCents = 2 | 0x20;        // two decimals, no groups, also when zero
constexpr unsigned kWhole = 0x20;            // whole, no groups, also when zero
constexpr unsigned kRequestAmount = 2 | 0x40 | 0x200;  // two decimals, groups within the width, blank when zero
// Stored printouts: form 8, the class of each attachment.
constexpr int kAttachmentForm = 8, kZdClass = 3, kZzClass = 1, kZtClass = 2;
// The remembered print options: VAT-ZD (pre-printed form; shifts x of the
// two pages, then y) and VAT-ZZ / VAT-ZT.
constexpr int kZdForm = 269, kZdShiftX1 = 265, kZdShiftX2 = 266, kZdShiftY1 = 267, kZdShiftY2 = 268;
constexpr int kRequestForm = 129, kRequestShiftX = 130, kRequestShiftY = 131;

// The resources are kept as functions that return the id, the form LoadSlots and WritePage take. A
// null function in place of a page template stands for pre-printed paper in the VAT-ZD pages.
inline constexpr int (*ZdSlots)() = TaxResource<863>;
inline constexpr int (*ZdSlotsPrePrinted)() = TaxResource<864>;
inline constexpr int (*ZdPage1)() = TaxResource<865>;
inline constexpr int (*ZdPage2)() = TaxResource<866>;
inline constexpr int (*ZtSlots)() = TaxResource<852>;
inline constexpr int (*ZtSlotsPrePrinted)() = TaxResource<853>;
inline constexpr int (*ZtPage)() = TaxResource<854>;
inline constexpr int (*ZzSlots)() = TaxResource<855>;
inline constexpr int (*ZzSlotsPrePrinted)() = TaxResource<856>;
inline constexpr int (*ZzPage)() = TaxResource<857>;
inline constexpr int (*BlankPage)() = TaxResource<4>;
// Two bytes are stored for each slot, so the 70 slots of VAT-ZD need a table of 140 bytes.
constexpr int kZdSlotCount = 70, kZzSlotCount = 17, kZtSlotCount = 15;
// The width 79 is also the sign by which FillVatZzZtPage knows the pre-printed form, so it must
// stay different from the drawn width.
constexpr int kDrawnWidth = 129, kDrawnRows = 63, kZdBlankWidth = 105, kZdBlankRows = 40, kBlankWidth = 79;

VatReturnRecord* Rec() { return &Vat7Returns(); }
int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }
DbfField* Field(int16_t f) { return Vat7Field(Rec(), f); }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
double Amount(int16_t f) { return Vat7Amount(Rec(), f); }
// Gives null while the taxpayer table is closed. Trimmed turns that into an empty text, which Put
// then skips.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* Row(const char* name) { return BoundField(&BadDebtReliefBinding, name); }
double RowAmount(const char* name) {
  DbfField* f = Row(name);
  return f ? f4double(f) : 0.0;
}

std::string Trimmed(DbfField* f) {
  if (!f) return {};
  // Field data lies in the record buffer without a terminator, so the length has to come from
  // f4len.
  std::string s(f4ptr(f), static_cast<std::size_t>(f4len(f)));
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void Put(int slot, int rowOffset, const std::string& s) {
  // An empty text leaves the slot as it is, so callers can pass absent or blank fields without
  // testing them first.
  if (slot > 0 && !s.empty()) copy_dekl_maxstring(slot, rowOffset, s.c_str());
}
void PutField(int slot, int rowOffset, DbfField* f) { Put(slot, rowOffset, Trimmed(f)); }
void PutDate(int slot, DbfField* f) {
  // strspn counts the leading blanks; a count below the field length means that the date holds at
  // least one other character.
  if (f && std::strspn(f4ptr(f), " ") < static_cast<std::size_t>(f4len(f))) Put(slot, 0, FldFullDateQStr(f));
}
// Zero is returned as plain 0.0, because turning its sign would give a negative zero that can
// print as "-0.00".
double Negated(double v) { return v == 0 ? 0.0 : -v; }

// The text word-wrapped into lines of the widths, at row offsets first,
// first + 1, ...; the lines after the first without leading blanks.
void PutWrapped(int slot, int firstOffset, const std::string& text, std::initializer_list<int> widths) {
  if (text.empty()) return;
  std::vector<std::vector<char>> lines;
  // One character more than the width leaves room for the terminator.
  for (int w : widths) lines.emplace_back(static_cast<std::size_t>(w) + 1, '\0');
  std::vector<char*> b;
  for (auto& l : lines) b.push_back(l.data());
  const int n = static_cast<int>(text.size());
  // The list must hold two or three widths: the first two buffers are passed in both calls below,
  // and the third whenever there are not exactly two.
  const int w[3] = {*widths.begin(), widths.size() > 1 ? *(widths.begin() + 1) : 0,
                    widths.size() > 2 ? *(widths.begin() + 2) : 0};
  if (lines.size() == 2) div_str(text.c_str(), n, b[0], w[0], b[1], w[1], nullptr);
  else div_str(text.c_str(), n, b[0], w[0], b[1], w[1], b[2], w[2], nullptr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line(lines[i].data(), static_cast<std::size_t>(w[i]));
    const std::size_t s = line.find_first_not_of(' ');
    // A blank line is passed over but keeps its row, since the offset follows the index; the lines
    // after it do not move up.
    if (s == std::string::npos) continue;
    line = line.substr(s, line.find_last_not_of(' ') - s + 1);
    Put(slot, firstOffset + static_cast<int>(i), line);
  }
}

void StampJob(PrintJob* job, const char* title, int width, int rows, bool preprinted) {
  *job = PrintJob{};
  std::snprintf(job->title, sizeof job->title, "%s", title);
  char today[9] = {};
  TodayAsDateText(today);
  std::snprintf(job->subtitle, sizeof job->subtitle, "Data opracowania - %s", FullDateQStr(today));
  job->pageWidth = static_cast<int16_t>(width);
  job->pageHeight = static_cast<int16_t>(rows);
  job->declarationFlag = preprinted ? 1 : 0;
}

bool LoadSlots(ResourceIdFunc id, std::vector<unsigned char>& slots, int count) {
  // The resource must hold at least the expected number of bytes, as overcpy copies the full size
  // of the vector. A missing or shorter one gives false, and the caller prints nothing.
  unsigned have = 0;
  slots.assign(static_cast<std::size_t>(2 * count), 0);
  if (!id || !FindResourceData(kMsgClassActive, id(), &have) || have < slots.size()) return false;
  overcpy(slots.data(), id, static_cast<int>(slots.size()));
  return true;
}

// One page: the grid over its template, filled by `fill`, into the page
// file; 0 or -1.
template <typename Fill>
int WritePage(PrintJob* job, int page, int width, int rows, int lineFeeds, int margin, ResourceIdFunc templ,
              const unsigned char* slots, int slotCount, Fill fill) {
  char* text = nullptr;
  char* grid = nullptr;
  int rc = -1;
  // Without slots or memory the fill is not run and rc stays -1. A null template gives a grid for
  // the values alone.
  if (slots && print_alloc(&text, &grid, width * rows, templ) == 0) {
    // The copy_dekl functions find the grid and the slots through this global, so it has to be set
    // before fill runs. The last member is the table's size in bytes: 17 slots give 34.
    DeklCtx = DeklPage{grid, slots, static_cast<uint32_t>(width), static_cast<uint32_t>(rows), 0,
                       static_cast<uint32_t>(2 * slotCount)};
    fill();
    rc = write_page_edit_file(job, page, text, grid, width, rows, lineFeeds, margin);
  }
  print_free(&text, &grid);
  return rc;
}

// ---- VAT-ZD --------------------------------------------------------------------------

// From the current row on, the next row of the return reported for its
// purpose; false at the end of the return's rows.
bool NextReportedRow(const Vat7PrintFlags& f, int period) {
  // The table is left on the row found. The caller has to skip past it before asking again, or it
  // gets the same row. The loop ends at the first row outside the return, so the rows of one
  // return must follow each other in the table's order.
  for (DbfTable* t = BadDebtReliefBinding.table; VatZdRowInReturn(Year(), period, f.kindLetter); d4skip(t, 1))
    if (VatZdRowReported(f.purpose)) return true;
  return false;
}

// The reported row in the block of slot h; its amounts go to the totals.
void PutZdRow(Vat7PrintFlags* f, int h, bool preprinted) {
  if (preprinted) {
    // The pre-printed form has three narrow lines for the name, so both parts are joined and
    // wrapped at 27 characters. The drawn form gives each part a row of its own.
    std::string name = Trimmed(Row("NA1"));
    const std::string more = Trimmed(Row("NA2"));
    if (!more.empty()) name += (name.empty() ? "" : " ") + more;
    PutWrapped(h, 0, name, {27, 27, 27});
  } else {
    copy_dekl_maxfield(h, 0, Row("NA1"));
    copy_dekl_maxfield(h, 1, Row("NA2"));
  }
  if (DbfField* nip = Row("NIP")) Put(h + 1, 0, NipDigits(nip));
  PutField(h + 2, 0, Row("NRD"));
  PutDate(h + 3, Row("DWY"));
  PutDate(h + 4, Row("DPL"));
  const double base = RowAmount("KNE"), tax = RowAmount("KPO");
  // The rows print with the sign turned while the totals add up the stored sign, and the second
  // page turns the totals when it prints them. A base of 1000.00 prints as -1000.00 and adds
  // 1000.00 to baseTotal. Turning the sign here for the totals too would make their printed sign
  // wrong.
  copy_dekl_double(h + 5, 0, Negated(base), 12, kCents);
  copy_dekl_double(h + 6, 0, Negated(tax), 12, kCents);
  f->baseTotal += base;
  f->taxTotal += tax;
}

// The reported rows into the blocks from slot `first` on, at most `count`.
void PutZdRows(Vat7PrintFlags* f, int period, int first, int count, bool preprinted) {
  DbfTable* t = BadDebtReliefBinding.table;
  // The limit is tested before the search, so a full page does not move the table any further.
  for (int i = 0; i < count && NextReportedRow(*f, period); ++i) {
    // A row takes seven slots, h to h + 6. From slot 10, three rows fill 10 to 30; from 31, five
    // fill 31 to 65. Eight rows from slot 10 also end at 65, just below the totals in 66 and 67.
    PutZdRow(f, first + 7 * i, preprinted);
    // Stepping past the printed row here lets the next page or attachment go on where this one
    // stopped.
    d4skip(t, 1);
  }
}

}  // namespace

int FillVatZdFirstPage(Vat7PrintFlags* f, PrintJob* job, int width, int rows, int lineFeeds, int margin,
                       ResourceIdFunc templ, const unsigned char* slots, int attachment, int period, int page) {
  const bool preprinted = !templ;
  return WritePage(job, page, width, rows, lineFeeds, margin, templ, slots, kZdSlotCount, [&] {
    PutField(1, 0, Field(D(1)));
    // The period number goes to slot 4 for kind 1 and to slot 5 for the others.
    Put(f->kind == 1 ? 4 : 5, 0, PrintfQStr("%02i", f4int(Field(MIE))));
    PutField(6, 0, Field(ROK));
    copy_dekl_double(7, 0, attachment, 3, kWhole);
    // One cross, in slot 8 or 68, depending on the mark.
    Put(Mark(A(2)) == '1' ? 8 : 68, 0, "X");
    PutField(9, 0, Field(I(1)));
    PutField(69, 0, Field(I(2)));
    DbfField* natural = Taxpayer("FIZF");
    // A natural person is identified by NRPF of the taxpayer record, others by a field of the
    // return itself.
    PutField(70, 0, natural && f4char(natural) == 'T' ? Taxpayer("NRPF") : Field(D(2)));
    // The pre-printed first page takes no rows; all eight wait for its second page.
    if (!preprinted) PutZdRows(f, period, 10, 3, false);
  });
}

int FillVatZdSecondPage(Vat7PrintFlags* f, PrintJob* job, int width, int rows, int lineFeeds, int margin,
                        ResourceIdFunc templ, const unsigned char* slots, int period, int page) {
  const bool preprinted = !templ;
  return WritePage(job, page, width, rows, lineFeeds, margin, templ, slots, kZdSlotCount, [&] {
    if (preprinted) PutZdRows(f, period, 10, 8, true);
    else PutZdRows(f, period, 31, 5, false);
    // The totals belong to the last attachment of the return, not to the last one printed. With
    // three attachments and a print of 1 to 2 they do not appear.
    if (f->attachment == f->zdAttachments) {
      copy_dekl_double(66, 0, Negated(f->baseTotal), 12, kWhole);
      copy_dekl_double(67, 0, Negated(f->taxTotal), 12, kWhole);
    }
  });
}

int PrintVatZdAttachments(Vat7PrintFlags* f, int period) {
  // The page fills add to these totals as they go, so a second print would carry on from the first
  // without this reset.
  f->baseTotal = f->taxTotal = 0;
  const int n = f->zdAttachments;
  // The table is opened only when nobody holds it open, and done closes it only in that case, so a
  // caller's open table stays open.
  const bool opened = !BadDebtReliefBinding.table && OpenBadDebtReliefTable(f->quarterly ? 2 : 1, 0) == 0;
  auto done = [&] {
    if (opened && BadDebtReliefBinding.table) {
      d4close(BadDebtReliefBinding.table);
      BadDebtReliefBinding.table = nullptr;
    }
    return 0;
  };
  // This seek only finds out whether there is anything to print, before the user is asked for
  // options.
  if (n <= 0 || !SeekVatZdRows(Year(), period, f->kindLetter)) {
    EnvWarning(MSGID(kMsgNoRows));
    return done();
  }
  DeclarationOptionsRecord& o = DeclarationOptions;
  int first = 1, last = n;
  if (!DeclPrintOptionsShort("VAT-ZD", &o.flag[kZdForm], &first, &last, nullptr, &o.number[kZdShiftX1],
                             &o.number[kZdShiftX2], &o.number[kZdShiftY1], &o.number[kZdShiftY2], n, n,
                             &o.flag[kDeclPrintZeros], 1))
    return done();
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
  const bool preprinted = o.flag[kZdForm] == 'T';
  // The range is brought within 1 to n. With n = 3, a first of 0 becomes 1, a first of 5 becomes 3
  // and a last of 9 becomes 3. A last below the first means up to the end, so 3 to 2 prints
  // attachment 3.
  first = std::max(1, std::min(first, n));
  last = last < first ? n : std::min(last, n);
  std::vector<unsigned char> slots;
  // The slots are loaded only once the printer is set up. deinit_prn below runs whether or not
  // either step succeeded.
  if (init_prn(TaxpayerBinding.table, "VZD", "VAT-ZD", kDrawnWidth,
               preprinted ? kZdPrePrintedOptions : kPrintOptions) == 0 &&
      LoadSlots(preprinted ? ZdSlotsPrePrinted : ZdSlots, slots, kZdSlotCount)) {
    const int width = preprinted ? kZdBlankWidth : kDrawnWidth, rows = preprinted ? kZdBlankRows : kDrawnRows;
    const ResourceIdFunc page1 = preprinted ? nullptr : ZdPage1, page2 = preprinted ? nullptr : ZdPage2;
    // Each page of the pre-printed form has its own pair of shifts: y becomes line feeds and x the
    // margin. The drawn pages pass 0 and -1.
    const int c1 = preprinted ? o.number[kZdShiftY1] : 0, d1 = preprinted ? o.number[kZdShiftX1] : -1;
    const int c2 = preprinted ? o.number[kZdShiftY2] : 0, d2 = preprinted ? o.number[kZdShiftX2] : -1;
    PrintJob job;
    StampJob(&job, "VAT-ZD", width, rows, preprinted);
    f->attachment = first;
    // The rows are sought again because everything below walks forward from the current position,
    // which must be the first row of the return.
    if (SeekVatZdRows(Year(), period, f->kindLetter)) {
      // The rows of the attachments before the first one printed count in
      // the totals only.
      DbfTable* t = BadDebtReliefBinding.table;
      // Printing from attachment 3 passes 16 reported rows. Rows not reported for this purpose are
      // skipped by NextReportedRow and do not count. Leaving these rows out would make the totals
      // of the last attachment too small.
      for (int passed = 0; passed < (first - 1) * kRowsPerAttachment && NextReportedRow(*f, period); ++passed) {
        f->baseTotal += RowAmount("KNE");
        f->taxTotal += RowAmount("KPO");
        d4skip(t, 1);
      }
      int rc = -1;
      if (open_tmp_edit_file(&job) == 0) {
        int page = 1;
        for (;;) {
          rc = FillVatZdFirstPage(f, &job, width, rows, c1, d1, page1, slots.data(), f->attachment, period, page);
          // The second page must follow the first directly, as it takes up the rows from where the
          // first one left the table.
          if (rc == 0)
            rc = FillVatZdSecondPage(f, &job, width, rows, c2, d2, page2, slots.data(), period, page + 1);
          if (rc != 0) break;
          page += 2;
          // The test comes before the increment, so the attachment number ends on the last one
          // printed.
          if (f->attachment >= last) break;
          ++f->attachment;
        }
        // After the loop page is one past the last page written: three attachments make pages 1 to
        // 6 and leave page at 7.
        if (rc == 0) rc = edytuj_i_drukuj(&job, page - 1, "VAT-ZD", 1, page - 1);
        const PrintoutKey key{static_cast<uint8_t>(kAttachmentForm), static_cast<uint8_t>(kZdClass), 0, period, Year()};
        // The printout gets its key only when the pages were written and the preview returned 0.
        close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1);
      }
    }
  }
  deinit_prn();
  return done();
}

// ---- VAT-ZZ and VAT-ZT -----------------------------------------------------------------

int FillVatZzZtPage(PrintJob* job, int width, int rows, int lineFeeds, int margin, ResourceIdFunc templ,
                    const unsigned char* slots, int kind, int variant) {
  // The template cannot tell the forms apart here, as in VAT-ZD, because the pre-printed form
  // comes with a blank page template instead of a null one. The width decides.
  const bool preprinted = width == kBlankWidth;
  const bool refund = kind == 0;
  return WritePage(job, 1, width, rows, lineFeeds, margin, templ, slots, refund ? kZzSlotCount : kZtSlotCount, [&] {
    if (DbfField* nip = Taxpayer("NIP")) Put(1, 0, NipDigits(nip));
    DbfField* natural = Taxpayer("FIZF");
    if (natural && f4char(natural) == 'T') {
      PutField(4, 0, Taxpayer("NAZF"));
      PutField(5, 0, Taxpayer("IM1F"));
      PutDate(6, Taxpayer("DATF"));
      // Slot 7 holds NRPF for a natural person on VAT-ZZ only; for others REG goes there on both
      // forms.
      if (refund) PutField(7, 0, Taxpayer("NRPF"));
    } else {
      if (preprinted) {
        PutWrapped(4, 0, Trimmed(Taxpayer("NA1")), {35, 35});
        // Each name part may take two rows on the pre-printed form, so the second part starts at
        // row offset 2, even when the first needs only one row.
        PutWrapped(4, 2, Trimmed(Taxpayer("NA2")), {35, 35});
        PutWrapped(5, 0, Trimmed(Taxpayer("SKN")), {35, 19});
      } else {
        PutField(4, 0, Taxpayer("NA1"));
        PutField(4, 1, Taxpayer("NA2"));
        PutWrapped(5, 0, Trimmed(Taxpayer("SKN")), {45, 9});
      }
      PutField(7, 0, Taxpayer("REG"));
    }
    if (refund) {
      const char reason = Mark(A(12));
      if (preprinted) {
        // The reason is printed as text taken from consecutive messages, with a start and a line
        // count for each. Reason 2 takes 393 to 395, and reason 4 takes 398 to 401. A mark outside
        // '1' to '4' prints no text, and the range test also keeps the index within the arrays.
        static constexpr unsigned kFirst[4] = {391, 393, 396, 398}, kLines[4] = {2, 3, 2, 4};
        if (reason >= '1' && reason <= '4') {
          const int r = reason - '1';
          for (unsigned i = 0; i < kLines[r]; ++i) Put(8, static_cast<int>(i), RcQStr(kFirst[r] + i));
        }
      } else {
        // The drawn form already carries the wording, so a cross is enough: reason 1 in slot 8,
        // reasons 2 to 4 in slots 15 to 17.
        Put(reason == '1' ? 8 : reason == '2' ? 15 : reason == '3' ? 16 : 17, 0, "X");
      }
      copy_dekl_double(9, 0, Amount(O(43)), 12, kRequestAmount);
      // Five consecutive fields go to five consecutive slots, 10 to 14 here. VAT-ZT starts one
      // slot later and ends at 15, its last slot.
      for (int i = 0; i < 5; ++i) PutField(10 + i, 0, Field(static_cast<int16_t>(I(8) + i)));
    } else {
      // Variant 7 of the return keeps this amount in another field than the rest.
      copy_dekl_double(10, 0, Amount(variant == 7 ? O(72) : O(44)), 12, kRequestAmount);
      for (int i = 0; i < 5; ++i) PutField(11 + i, 0, Field(static_cast<int16_t>(I(13) + i)));
    }
  });
}

int PrintVatZzZtAttachment(int kind, int period, int variant) {
  const bool refund = kind == 0;
  const char* name = refund ? "VAT-ZZ" : "VAT-ZT";
  DeclarationOptionsRecord& o = DeclarationOptions;
  int first = 1, last = 1;
  // The options window takes arrays of six shifts. Only the first entry is set, for the form's one
  // page, and the others are null.
  int* x[6] = {&o.number[kRequestShiftX]};
  int* y[6] = {&o.number[kRequestShiftY]};
  // VAT-ZZ and VAT-ZT use the same remembered options, so a shift set for one is offered for the
  // other as well.
  if (!DeclPrintOptions(name, nullptr, nullptr, nullptr, nullptr, nullptr, &o.flag[kRequestForm], &first, &last,
                        nullptr, x, y, 1, &o.flag[kDeclPrintZeros]))
    return 0;
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
  const bool preprinted = o.flag[kRequestForm] == 'T';
  std::vector<unsigned char> slots;
  if (init_prn(TaxpayerBinding.table, refund ? "VZZ" : "VZT", name, kDrawnWidth,
               preprinted ? kZzZtPrePrintedOptions : kPrintOptions) == 0 &&
      LoadSlots(refund ? (preprinted ? ZzSlotsPrePrinted : ZzSlots) : (preprinted ? ZtSlotsPrePrinted : ZtSlots),
                slots, refund ? kZzSlotCount : kZtSlotCount)) {
    const int width = preprinted ? kBlankWidth : kDrawnWidth;
    // The blank template serves both pre-printed forms; only their slot tables differ.
    const ResourceIdFunc page = preprinted ? BlankPage : refund ? ZzPage : ZtPage;
    PrintJob job;
    StampJob(&job, name, width, kDrawnRows, preprinted);
    if (open_tmp_edit_file(&job) == 0) {
      int rc = FillVatZzZtPage(&job, width, kDrawnRows, preprinted ? o.number[kRequestShiftY] : 0,
                               preprinted ? o.number[kRequestShiftX] : -1, page, slots.data(), kind, variant);
      if (rc == 0) rc = edytuj_i_drukuj(&job, 1, name, 1, 1);
      const PrintoutKey key{static_cast<uint8_t>(kAttachmentForm), static_cast<uint8_t>(refund ? kZzClass : kZtClass),
                            0, period, Year()};
      // A page that failed, or a preview that did not return 0, is closed without a key and with
      // the flag 1.
      close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1);
    }
  }
  deinit_prn();
  return 0;
}
