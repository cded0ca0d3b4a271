// The printed PIT-28: one routine per page paints the page's boxes from the
// variant's element table.
#include "modules/tax/pit28/pit28_print.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/function_not_built.h"

namespace {

enum : unsigned { kMsgTaxpayerNip = 135, kMsgTaxpayerPesel = 162 };
constexpr unsigned kAmount = 0x222, kWhole = 0x220, kOneDecimal = 0x221;
constexpr int kAmountWidth = 11, kWideWidth = 12;
// Boxes of the suspension months, blank under a full exemption, and the box after them, which
// PageBoxes fills by itself.
constexpr int kMonthsFirst = 238, kMonthsLast = 249, kSuspended = 250;
enum : uint8_t { kNoRoutine, kPageBoxes, kRoutineCount };

// The boxes of the heading that the e-declaration writes in its subject
// block: box and field.
struct Heading {
  int16_t box;
  const char* field;
};
// Box 6 is absent because PageBoxes derives it from the purpose of filing. The field's type
// decides how each entry is printed.
const Heading kHeading[] = {{4, "L01"},  {5, "H01"},  {7, "F01"},  {8, "E03"},  {9, "DA1"},  {10, "G01"},
                            {11, "F02"}, {12, "F03"}, {13, "F04"}, {14, "F05"}, {15, "C01"}, {16, "C02"},
                            {17, "F06"}, {18, "B01"}};

// A missing or empty field reads as a blank, so comparisons with a code simply fail.
char First(const char* name) {
  DbfField* f = Pit28Field(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
double Amount(const char* name) {
  DbfField* f = Pit28Field(name);
  return f ? f4double(f) : 0;
}

// Writes straight into the character grid of the page template, without a terminating zero, and
// cuts the text at the right edge so it cannot run into the next row. With a width of 79, row 1
// and column 4 start at offset 83 and leave room for 75 characters.
void Label(const AnnualPageRun& run, int row, int col, const char* text) {
  if (!run.templ || !text || row < 0 || row >= 63 || col < 0 || col >= run.width) return;
  char* at = run.templ + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width) + col;
  std::memcpy(at, text, static_cast<std::size_t>(std::min(static_cast<int>(std::strlen(text)), run.width - col)));
}

// Gives the first row for the box at or after index `from`, or null when the table does not name
// it.
const Pit28XmlBox* BoxRow(const Pit28XmlBoxes& boxes, int box, int from) {
  for (int i = from; i < boxes.count; ++i)
    if (boxes.boxes[i].box == box) return &boxes.boxes[i];
  return nullptr;
}

// One element of the table as the print shows it in its slot.
void PrintBox(int slot, const Pit28XmlBox& b, const Pit28RateRevenues& revenues) {
  DbfField* f = Pit28Field(b.field);
  switch (b.rule) {
    case kPit28Always:
    case kPit28SkipZero:
      if (!f) return;
      // Numeric fields with decimals print as amounts, those without as whole numbers in the wider
      // column, and other types as they stand in the field.
      if (f4type(f) == 'N' || f4type(f) == 'F')
        copy_dekl_double(slot, 0, f4double(f), f4decimals(f) ? kAmountWidth : kWideWidth,
                         f4decimals(f) ? kAmount : kWhole);
      else
        copy_dekl_maxfield(slot, 0, f);
      return;
    case kPit28Text: if (f) copy_dekl_maxfield(slot, 0, f); return;
    case kPit28Flag:
      // A 'T' or a number above 0 prints an X; anything else leaves the box empty.
      if (f && (f4ptr(f)[0] == 'T' || (f4type(f) == 'N' && f4double(f) > 0))) copy_dekl_maxstring(slot, 0, "X");
      return;
    // These figures come from the computed revenues, with n choosing the entry, and not from a
    // field of the return.
    case kPit28Revenue: copy_dekl_double(slot, 0, Pit28Revenue(revenues, b.n), kAmountWidth, kAmount); return;
    case kPit28One: copy_dekl_maxstring(slot, 0, "X"); return;
    // The space is added only between two filled parts: "12" and "A" give "12 A", while an empty
    // first part gives just "A".
    case kPit28Joined: {
      std::string text = FieldText(f);
      const std::string second = FieldText(Pit28Field(b.field2));
      if (!second.empty()) text += (text.empty() ? "" : " ") + second;
      copy_dekl_maxstring(slot, 0, text.c_str());
      return;
    }
    case kPit28Country: case kPit28Digits: if (f) copy_dekl_maxfield(slot, 0, f); return;
    case kPit28OneDecimal: copy_dekl_double(slot, 0, Amount(b.field), kAmountWidth, kOneDecimal); return;
    default: return;
  }
}

// The variant is recognised by the address of the form, and every form other than kPit28PrintV26
// counts as variant 25. Another form that uses PageBoxes needs its own case here, or it would be
// painted from the wrong element table.
const Pit28Variant& VariantOf(const AnnualPrintForm& form) {
  return *Pit28VariantRecord(&form == &kPit28PrintV26 ? 26 : 25);
}

// Page p: on page 1 the identifier with its caption, the reference of the
// sent file, the heading boxes and the purpose; then each box of the page
// from the element table.  With the exemption from all revenue (A03 '1')
// the months are left blank; box 250 takes 12 characters.
void PageBoxes(const AnnualPageRun& run, const AnnualSlot&) {
  const Pit28Variant& v = VariantOf(*run.form);
  const Pit28XmlBoxes& table = *v.boxes;
  const Pit28PrintPage* pages = v.variant == 26 ? kPit28PrintPagesV26 : kPit28PrintPagesV25;
  // Reads the last computed result without recomputing, so the revenues must have been prepared
  // for this return before printing starts.
  const Pit28RateRevenues& revenues = Pit28RateRevenuesNow();
  const int purpose = First("A01") == '2' ? 2 : 1;
  if (run.page == 1) {
    const std::string id = NipDigits(Pit28Field("D01"));
    copy_dekl_maxstring(1, 0, id.c_str());
    // Ten digits are captioned as NIP, any other length as PESEL. Preprinted paper already carries
    // its caption.
    if (!run.preprinted) Label(run, 1, 4, RcQStr(id.size() == 10 ? kMsgTaxpayerNip : kMsgTaxpayerPesel));
    DbfField* year = Pit28Field("L01");
    const char* reference = SentExportReference(kPit28RegisterKind, year ? f4int(year) : 0, 0, purpose == 2 ? 1 : 0, 0);
    if (reference && *reference) copy_dekl_maxstring(2, 0, reference);
    for (const Heading& h : kHeading)
      if (DbfField* f = Pit28Field(h.field)) {
        if (f4type(f) == 'D') {
          // An empty date is skipped so that the box stays blank.
          if (!FieldText(f).empty()) copy_dekl_maxstring(h.box, 0, FldFullDateQStr(f));
        } else if (f4type(f) == 'N')
          copy_dekl_double(h.box, 0, f4double(f), 4, kWhole);
        else
          copy_dekl_maxfield(h.box, 0, f);
      }
    copy_dekl_maxstring(6, 0, purpose == 2 ? "2" : "1");
    // The kind of correction is printed here for page 1, and the loop below passes over its table
    // row. An original return leaves the slot empty.
    if (purpose == 2) copy_dekl_maxstring(281, 0, First("A02") == '1' ? "1" : "2");
  }
  // Keeps the index into the ten-page table in range.
  if (run.page < 1 || run.page > 10) return;
  const Pit28PrintPage& page = pages[run.page - 1];
  const bool exemptAll = First("A03") == '1';
  for (int k = 0; k < page.count; ++k) {
    const int box = page.boxes[k];
    if (exemptAll && box >= kMonthsFirst && box <= kMonthsLast) continue;
    // Taken directly from O70 without consulting the element table, since this box needs the wider
    // column.
    if (box == kSuspended) {
      copy_dekl_double(box, 0, Amount("O70"), kWideWidth, kAmount);
      continue;
    }
    // A box the table names more than once (the account's two parts) prints its first row.
    const Pit28XmlBox* row = BoxRow(table, box, 0);
    if (!row || row->rule == kPit28CorrectionKind) continue;
    // Rows bound to a correction skip the test of Pit28BoxApplies; the others print only when it
    // accepts them for this purpose and these revenues.
    if (row->when != kPit28WhenCorrection && !Pit28BoxApplies(*row, purpose, revenues)) continue;
    PrintBox(box, *row, revenues);
  }
  // The SWIFT code of the account, in its own slot.
  if (run.page == 10)
    if (DbfField* swift = Pit28Field("C03")) copy_dekl_maxfield(280, 0, swift);
}

// Each page has a single slot whose routine paints everything, so all ten pages share it and
// PageBoxes tells them apart by run.page.
constexpr AnnualSlot PageRoutine() {
  AnnualSlot s{1, 1, kSlotRoutine, kSlotReturn, {0, nullptr, 0}};
  s.routine = kPageBoxes;
  return s;
}
constexpr AnnualSlot kPageSlots[1] = {PageRoutine()};
constexpr AnnualPrintPage kLayout[10] = {{kPageSlots, 1}, {kPageSlots, 1}, {kPageSlots, 1}, {kPageSlots, 1},
                                         {kPageSlots, 1}, {kPageSlots, 1}, {kPageSlots, 1}, {kPageSlots, 1},
                                         {kPageSlots, 1}, {kPageSlots, 1}};
// Indexed by the routine enum, so the order here must follow it; entry 0 stands for no routine.
void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {nullptr, PageBoxes};
bool (*const kConditions[1])(const AnnualPageRun&) = {nullptr};

// Builds the field name from the pool and a two-digit number: "A" and 1 give "A01". Table 1 means
// the amounts row, any other number the return itself. Without a pool or an open table the result
// is null.
DbfField* Field(const AnnualPrintField& ref) {
  if (!ref.pool) return nullptr;
  char name[12];
  std::snprintf(name, sizeof name, "%s%02d", ref.pool, ref.number);
  TableBinding* b = ref.table == 1 ? &ReturnAmountsBinding : &AnnualReturnsBinding;
  return b->table ? BoundField(b, name) : nullptr;
}
int Position() { return PositionPit28Amounts() ? 1 : 0; }

}  // namespace

// The PIT-28 X and Y shifts of pages 1 to 10 (DEKLARACJE keys 46 to 63 hold
// the first nine pairs; page 10 keeps none).
const AnnualPrintForm kPit28PrintV26 = {
    "PIT-28", "P28", 10, 129, 79, 63,
    {TaxResource<2131>, TaxResource<2132>, TaxResource<2133>, TaxResource<2134>, TaxResource<2135>,
     TaxResource<2136>, TaxResource<2137>, TaxResource<2138>, TaxResource<2139>, TaxResource<2140>},
    TaxResource<4>, TaxResource<2130>, nullptr, 281, 0,
    {46, 47, 48, 49, 50, 51, 52, 53, 54, 0}, {55, 56, 57, 58, 59, 60, 61, 62, 63, 0},
    6, 1, 8, 8, &AnnualReturnsBinding, {0, "A", 1}, '2', {0, "I", 4}, {0, nullptr, 0}, "",
    Field, Position, kLayout, kConditions, kRoutines,
};
// Differs from the variant 26 form only in its page resources; shifts, archive keys, layout and
// routines are the same.
const AnnualPrintForm kPit28PrintV25 = {
    "PIT-28", "P28", 10, 129, 79, 63,
    {TaxResource<1154>, TaxResource<1155>, TaxResource<1156>, TaxResource<1157>, TaxResource<1158>,
     TaxResource<1159>, TaxResource<1160>, TaxResource<1161>, TaxResource<1162>, TaxResource<1163>},
    TaxResource<4>, TaxResource<1153>, nullptr, 281, 0,
    {46, 47, 48, 49, 50, 51, 52, 53, 54, 0}, {55, 56, 57, 58, 59, 60, 61, 62, 63, 0},
    6, 1, 8, 8, &AnnualReturnsBinding, {0, "A", 1}, '2', {0, "I", 4}, {0, nullptr, 0}, "",
    Field, Position, kLayout, kConditions, kRoutines,
};

// The result is dropped here because it is kept as the last one, which PageBoxes later fetches
// through Pit28RateRevenuesNow.
void PreparePit28RateRevenues() { ComputePit28RateRevenues(); }

int PrintPit28Return(const Pit28Variant& variant, int fromMenu) {
  // A PIT-28S return uses the S form if the variant has one and otherwise falls back to the
  // ordinary form.
  const AnnualPrintForm* form =
      First("TYP") == kPit28SForm && variant.printedS ? variant.printedS : variant.printed;
  if (!form) return TaxFunctionNotBuilt();
  // Has to come before PrintAnnualForm: the pages only read the stored revenues, and without this
  // step they would show those of whichever return was computed last.
  if (variant.rules == Pit28Rules::kFrom2023) PreparePit28RateRevenues();
  return PrintAnnualForm(*form, fromMenu);
}

int PrintPit28FormV26(int fromMenu) { return PrintPit28Return(*Pit28VariantRecord(26), fromMenu); }
int PrintPit28FormV25(int fromMenu) { return PrintPit28Return(*Pit28VariantRecord(25), fromMenu); }
