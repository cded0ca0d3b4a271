// The attachments' text-form prints: one engine (options, job, page file,
// preview, stored printout) and one painter over the printed form's row.
#include "modules/tax/attachments/print/attachment_print.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/decl/decl_options.h"
#include "common/decl/form_print.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// A live print of the pre-printed form passes 0x900 | 0x004 = 0x904, a drawn one 0x900;
// ReprintAttachmentRow passes the bare 0x900 in either case.
constexpr int kPrintFlags = 0x900, kPrePrintedFlag = 0x004;
// The pre-printed page uses these sizes in place of the form's own width and height. The painter,
// the page file and the job must agree on them, because offsets into the layers are computed from
// the width.
constexpr int kBlankWidth = 79, kBlankHeight = 63;
constexpr int kAmountWidth = 11, kWideAmountWidth = 12, kCountWidth = 2, kShareWidth = 7;
constexpr unsigned kAmountFormat = 0x222, kWholeFormat = 0x220, kShareFormat = 0x223;
constexpr int kSplitWidth = 28;
constexpr int kCaptionRow = 2, kStrikeRow = 1, kStrikeLength = 13, kOrdinalColumn = 4;
constexpr char kStoredPrintout = 6;
constexpr char kReturnPit36 = '2', kReturnPit36L = '3';
inline constexpr int (*BlankPage)() = TaxResource<4>;

enum : unsigned {
  kMsgSpouseNip = 134,
  kMsgTaxpayerNip = 135,
  kMsgSpouseNone = 159,
  kMsgSpousePesel = 161,
  kMsgTaxpayerPesel = 162,
};

int Year() { return EnvCurrent() ? EnvCurrent()->workingYear : 0; }
// A box without a second field has a null name here, so the null test lets callers look up
// optional names without checking first.
DbfField* Field(const char* name) { return name ? AttachmentField(name) : nullptr; }
// f4ptr points into the record buffer, where nothing ends the field, so the run of blanks can go
// on into the next field. That is why the test is >= and not ==: a blank 8-wide field followed by
// 4 more blanks gives 12. A missing field counts as empty.
bool Empty(DbfField* f) { return !f || std::strspn(f4ptr(f), " ") >= f4len(f); }
char ReturnMark(const char* name) {
  DbfField* f = BoundField(&AnnualReturnsBinding, name);
  return f ? f4ptr(f)[0] : ' ';
}
int Ordinal() {
  DbfField* f = Field("LPO");
  return f ? f4int(f) : 0;
}
// A missing field reads as 0, so sums may add an absent second field without a test.
double Number(const char* name) {
  DbfField* f = Field(name);
  return f ? f4double(f) : 0;
}

// A text into the form layer at a row (from 1) and column (from 0), cut at
// the page's edge.
void Over(char* text, int width, int height, int row, int col, const char* s) {
  if (!text || !s || row < 1 || row > height || col < 0 || col >= width) return;
  // With width 79 and column 70 at most 9 characters are copied; row 2 starts at offset 79, so the
  // text lands at 149. The terminator is not copied, and the template after the text stays as it
  // was.
  const int n = std::min(static_cast<int>(std::strlen(s)), width - col);
  std::memcpy(text + (row - 1) * width + col, s, static_cast<std::size_t>(n));
}

// ---- the boxes -------------------------------------------------------------------

bool Applies(const AttachmentPrintState& st, const AttachmentBox& b) {
  // The ordinal test comes on top of the condition below: a firstRow box needs both to hold.
  if (b.firstRow && Ordinal() != 1) return false;
  switch (b.when) {
    case kWhenFlag: return AttachmentMark(b.whenField) == 'T';
    case kWhenFlags: return AttachmentMark(b.whenField) == 'T' && AttachmentMark(b.whenField2) == 'T';
    case kWhenMainFlags: {
      DbfTable* rows = ReturnAttachmentsBinding.table;
      // Main row 0 means the tally found none or did not run; then, as when the main row is the
      // printed one, the marks are read from the current row without moving.
      if (!rows || st.personMainRow == 0 || st.personMainRow == d4recno(rows))
        return AttachmentMark(b.whenField) == 'T' && AttachmentMark(b.whenField2) == 'T';
      // The jump must be undone before the next box is read. The marks in the return below are
      // evaluated first and the row is restored afterwards, when keepRow goes out of scope. If the
      // jump fails, the box is left out.
      KeptPosition keepRow(rows);
      if (d4go(rows, st.personMainRow) != 0) return false;
      return AttachmentMark(b.whenField) == 'T' && AttachmentMark(b.whenField2) == 'T';
    }
    case kWhenPositive: return Number(b.whenField) > 0 || (b.whenField2 && Number(b.whenField2) > 0);
    case kWhenEmpty: return Empty(Field(b.whenField));
    case kWhenAbove0: return Number(b.whenField) > 0;
    // The cast drops decimals, so 1.50 would also pass as 1.
    case kWhenOne: return static_cast<int>(Number(b.whenField)) == 1;
    // Needs the tally of StartPrint. Without it personRows is 0, and the first test keeps a row
    // whose ordinal reads 0 from matching the untouched personFirstOrdinal.
    case kWhenPersonFirst: return st.personRows > 0 && Ordinal() == st.personFirstOrdinal;
    case kWhenGroupLast:
      return st.groupLast != 0 && ReturnAttachmentsBinding.table &&
             st.groupLast == d4recno(ReturnAttachmentsBinding.table);
    case kWhenFromYear: return EnvCurrent()->workingYear >= 2000 + b.n;
    default: return true;
  }
}

// The field's text with its trailing blanks cut.
std::string Trimmed(DbfField* f) {
  std::string s(f4ptr(f), f4len(f));
  // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased and an empty string is left.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The sum of the two fields over the return's rows of the printed row's
// kind; the printed row stays current.
double RowsTotal(char kind, const char* first, const char* second) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!rows) return 0;
  // Both the row and its detail row are kept, since the boxes painted after this one read their
  // fields from the current position.
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  double total = 0;
  if (FindAttachmentOfKind(kind))
    for (; MatchAttachmentRow(kind); d4skip(rows, 1)) total += Number(first) + Number(second);
  return total;
}

// Cases 2 and 3 take the same difference with opposite signs: revenue 100 and costs 130 hand -30
// to the one and 30 to the other. A number outside 0 to 2 is handled as 3.
double PersonTotal(const AttachmentPrintState& st, int n) {
  switch (n) {
    case 0: return st.personRevenue;
    case 1: return st.personCosts;
    case 2: return PositivePart(st.personRevenue - st.personCosts);
    default: return PositivePart(st.personCosts - st.personRevenue);
  }
}

// A missing field differs by writer: the text writers leave the slot untouched, while the amount
// writers go through Number and write a 0.
void WriteBox(const AttachmentPrintState& st, const AttachmentBox& b) {
  DbfField* f = Field(b.field);
  switch (b.writer) {
    case kBoxText:
      if (f) copy_dekl_maxfield(b.slot, 0, f);
      return;
    case kBoxTextLines:
      if (f) copy_dekl_maxfield(b.slot, 0, f);
      // The second line is written even when the first field is missing; the two lookups are
      // independent.
      if (DbfField* g = Field(b.field2)) copy_dekl_maxfield(b.slot, 1, g);
      return;
    case kBoxIdentifier:
      if (f) copy_dekl_maxstring(b.slot, 0, NipDigits(f));
      return;
    case kBoxDate:
      // Empty is also true for a null field, so the date formatter gets an existing, filled field
      // only.
      if (!Empty(f)) copy_dekl_maxstring(b.slot, 0, FldFullDateQStr(f));
      return;
    case kBoxAmount: copy_dekl_double(b.slot, 0, Number(b.field), kAmountWidth, kAmountFormat); return;
    case kBoxAmount12: copy_dekl_double(b.slot, 0, Number(b.field), kWideAmountWidth, kAmountFormat); return;
    case kBoxWhole: copy_dekl_double(b.slot, 0, Number(b.field), kAmountWidth, kWholeFormat); return;
    case kBoxCount: copy_dekl_double(b.slot, 0, Number(b.field), kCountWidth, kWholeFormat); return;
    case kBoxShare: copy_dekl_double(b.slot, 0, Number(b.field), kShareWidth, kShareFormat); return;
    case kBoxMark:
      if (f) copy_dekl_maxstring(b.slot, 0, FldYesNoAsX(f));
      return;
    case kBoxChoice: copy_dekl_maxstring(AttachmentMark(b.field) == 'T' ? b.slot : b.slot2, 0, "X"); return;
    case kBoxCodeChoice:
      // The code is kept as a character's number in n: 49 stands for '1', so a field starting with
      // '1' puts the X into slot and other characters put it into slot2.
      copy_dekl_maxstring(AttachmentMark(b.field) == static_cast<char>(b.n) ? b.slot : b.slot2, 0, "X");
      return;
    case kBoxSplit:
      if (!f) return;
      // Only the pre-printed form breaks the text, and there the trailing blanks are cut first.
      // With n 0 the width is 28 for both rows; the drawn form takes the field whole.
      if (st.prePrinted) {
        const std::string text = Trimmed(f);
        const int width = b.n > 0 ? b.n : kSplitWidth;
        copy_dekl_splitstring(b.slot, text.c_str(), width, width);
      } else {
        copy_dekl_maxfield(b.slot, 0, f);
      }
      return;
    case kBoxReturnText:
      if (DbfField* r = BoundField(&AnnualReturnsBinding, b.field)) copy_dekl_maxfield(b.slot, 0, r);
      return;
    case kBoxRowCount: copy_dekl_double(b.slot, 0, st.rowsCounted, kCountWidth, kWholeFormat); return;
    case kBoxPersonTotal: copy_dekl_double(b.slot, 0, PersonTotal(st, b.n), kAmountWidth, kAmountFormat); return;
    case kBoxRowsTotal:
      copy_dekl_double(b.slot, 0, RowsTotal(st.form->kind, b.field, b.field2), kAmountWidth, kAmountFormat);
      return;
    case kBoxNthMark:
      // The bounds are checked before the character is read: for a field holding "TNT", n 3 reads
      // index 2 and marks the slot, while n 4 is beyond the field and leaves it blank.
      if (f && b.n >= 1 && b.n <= static_cast<int>(f4len(f)) && f4ptr(f)[b.n - 1] == 'T')
        copy_dekl_maxstring(b.slot, 0, "X");
      return;
    case kBoxX: copy_dekl_maxstring(b.slot, 0, "X"); return;
    case kBoxDayDate: {
      // A date kept as a day number; 0 is no date at all.
      const long day = static_cast<long>(Number(b.field));
      if (day <= 0) return;
      // date4assign fills eight characters and adds no terminator; the zeroed ninth byte ends the
      // string for FullDateQStr.
      char date[9] = {};
      date4assign(date, day);
      if (date[0] == ' ') return;  // before the first day of the calendar
      copy_dekl_maxstring(b.slot, 0, FullDateQStr(date));
      return;
    }
    case kBoxTextCut:
      // The smaller of the field's width and n is taken, so a large n cannot run into the next
      // field of the record.
      if (f) copy_dekl_maxstring(b.slot, 0, std::string(f4ptr(f), std::min<std::size_t>(f4len(f), b.n)).c_str());
      return;
    case kBoxGroupTotal:
      copy_dekl_double(b.slot, 0, GroupTotal(*st.form, b.field, b.field2, nullptr), kWideAmountWidth,
                       kAmountFormat);
      return;
    case kBoxRevenueBase:
    case kBoxRateShare: {
      // The partnership's total and exempt revenue (the detail row's).
      const bool second = b.n == 2;
      const double total = Number(second ? "O27" : "O01");
      double base = total - Number(second ? "Y.O98" : "Y.O96");
      // For these two writers slot2 is a switch and not a slot: 1 raises a negative base to 0.
      // This happens before the share is worked out, so it affects kBoxRateShare too.
      if (b.slot2 == 1 && base < 0) base = 0;
      double value = base;
      // With a total of 1000, 200 exempt and rate fields 300 and 100, the base is 800 and the
      // share 800 * 400 / 1000 = 320. A total of 0 or less gives 0, which also avoids dividing by
      // zero.
      if (b.writer == kBoxRateShare)
        value = total > 0 && b.field ? base * (Number(b.field) + (b.field2 ? Number(b.field2) : 0)) / total : 0;
      copy_dekl_double(b.slot, 0, value, kAmountWidth, kAmountFormat);
      return;
    }
    case kBoxGroupOrOwnTotal: {
      // groupLast comes from the tally; while it is 0, each row prints its own two amounts.
      const bool last = st.groupLast != 0 && ReturnAttachmentsBinding.table &&
                        st.groupLast == d4recno(ReturnAttachmentsBinding.table);
      const double sum = last ? GroupTotal(*st.form, b.field, b.field2, nullptr) : Number(b.field) + Number(b.field2);
      copy_dekl_double(b.slot, 0, sum, kWideAmountWidth, kAmountFormat);
      return;
    }
    default: return;
  }
}

// ---- the form layer ----------------------------------------------------------------

// 10 digits after blanks, dashes and dots are taken away: a NIP.
bool IsNip(DbfField* f) { return f && std::strlen(NipDigits(f)) == 10; }

void Captions(const AttachmentPrintState& st, char* text, int width, int height) {
  const AttachmentCaptions& c = st.form->captions;
  DbfField* taxpayer = Field(c.taxpayerField);
  DbfField* spouse = c.spouse >= 0 || c.spouseStrikeNip >= 0 ? Field(c.spouseField) : nullptr;
  // The null test must come first, as the digits are then read from the field. The spouse is
  // looked up only for forms that have a spouse caption or strike-out; for the others noSpouse is
  // true.
  const bool noSpouse = !spouse || !NipDigits(spouse)[0];
  if (!st.prePrinted) {
    if (c.taxpayer >= 0)
      Over(text, width, height, kCaptionRow, c.taxpayer, RcQStr(IsNip(taxpayer) ? kMsgTaxpayerNip : kMsgTaxpayerPesel));
    if (c.spouse >= 0) {
      // An empty identifier is not 10 digits long, so it gets the PESEL caption unless the form
      // asks for a separate one, which overrides the choice on the next line.
      unsigned id = IsNip(spouse) ? kMsgSpouseNip : kMsgSpousePesel;
      if (noSpouse && c.spouseNoneCaption) id = kMsgSpouseNone;
      Over(text, width, height, kCaptionRow, c.spouse, RcQStr(id));
    }
    return;
  }
  // The pre-printed page gets 13 dashes at a column chosen by the kind of identifier. If the
  // chosen column is -1, Over drops the text by its own column check. An empty taxpayer identifier
  // is handled as a PESEL.
  const std::string strike(kStrikeLength, '-');
  if (c.strikeNip >= 0)
    Over(text, width, height, kStrikeRow, IsNip(taxpayer) ? c.strikeNip : c.strikePesel, strike.c_str());
  if (c.spouseStrikeNip >= 0 && !noSpouse)
    Over(text, width, height, kStrikeRow, IsNip(spouse) ? c.spouseStrikeNip : c.spouseStrikePesel, strike.c_str());
}

// The variant number over the footer's, and an attachment number above 1
// in page 1's footer.
void Footer(const AttachmentPrintState& st, int page, char* text, int width, int height) {
  const AttachmentPrintForm& f = *st.form;
  // Bit page - 1 selects the page: a mask of 5 (binary 101) stamps pages 1 and 3. The row passed
  // is the height, which is the page's last line.
  if (f.stampPages & (1u << (page - 1)))
    Over(text, width, height, height, f.stampColumn, PrintfQStr("%i", st.variant));
  if ((f.features & kPrintOrdinalFooter) && page == 1 && Ordinal() > 1)
    if (DbfField* lpo = Field("LPO")) Over(text, width, height, height, kOrdinalColumn, std::string(f4ptr(lpo), f4len(lpo)).c_str());
}

// The year plays no part: the first table entry of a kind supplies the code of the stored printout
// for all its editions. Changing the order of the entries or that code would change the keys under
// which printouts are looked up.
const AttachmentPrintForm* FirstFormOfKind(char kind) {
  for (int i = 0; i < kAttachmentPrintFormCount; ++i)
    if (kAttachmentPrintForms[i].kind == kind) return &kAttachmentPrintForms[i];
  return nullptr;
}

// ---- the print -------------------------------------------------------------------

int PaintToFile(const AttachmentPrintState& st, PrintJob* job, int page, const unsigned char* slots) {
  const AttachmentPrintForm& f = *st.form;
  const int width = st.prePrinted ? kBlankWidth : f.width;
  const int height = st.prePrinted ? kBlankHeight : f.height;
  // Both start as null and the single exit below frees them, so a failed allocation or painting
  // takes the same path and returns -1.
  char* text = nullptr;
  char* values = nullptr;
  int rc = -1;
  if (print_alloc(&text, &values, width * height, st.prePrinted ? BlankPage : f.templates[page - 1]) == 0 &&
      PaintAttachmentPage(st, page, slots, text, values, width, height) == 0) {
    // The pre-printed page ends with its last filled line.
    const int rows = st.prePrinted ? std::max(1, static_cast<int>(DeklCtx.lastRow)) : height;
    DeclarationOptionsRecord& o = DeclarationOptions;
    // The user's offsets apply to the pre-printed page only; a drawn page is written with the
    // fixed pair 0 and -1.
    const int y = st.prePrinted ? o.number[f.shiftY[page - 1]] : 0;
    const int x = st.prePrinted ? o.number[f.shiftX[page - 1]] : -1;
    rc = write_page_edit_file(job, page, text, values, width, rows, y, x);
  }
  print_free(&text, &values);
  return rc;
}

// The print's callbacks: the tally under the lock of the attachment table
// (another station holding it is waited for; Esc there prints nothing),
// then each page.
int StartPrint(void* context) {
  AttachmentPrintState* st = static_cast<AttachmentPrintState*>(context);
  // Forms with neither feature take no lock, and the tally fields keep their initial zeros, which
  // the conditions and writers rely on.
  if (!(st->form->features & (kPrintTally | kPrintGroups))) return 0;
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (set_lock(rows, -1) != 0) return -1;
  // The tally is stored in the shared state once, before painting, so all pages show the same
  // counts and totals. The lock is held just for the counting and not while pages are painted.
  TallyAttachmentRows(st);
  d4unlock(rows);
  return 0;
}
int PaintPage(void* context, PrintJob* job, int page, const unsigned char* slots) {
  return PaintToFile(*static_cast<const AttachmentPrintState*>(context), job, page, slots);
}

// The spouse's PIT/B on a PIT-36 filed without the spouse: printed only
// when the user says so.
bool SpouseRowConfirmed(const AttachmentPrintForm& f) {
  // The question appears only if all four conditions hold; otherwise the print goes on without a
  // window. Any answer but Esc counts as consent.
  if (!(f.features & kPrintSpouseQuestion) || !IsFiledWithoutSpouse() || ReturnMark("TYP") != kReturnPit36 ||
      AttachmentMark("A01") != 'M')
    return true;
  return MessageWindow(kMwQuestion | kMwYesEsc, "To jest załącznik małżonka!"_cp, "Czy chcesz wydrukować?"_cp,
                       nullptr) != kKeyEsc;
}

}  // namespace

const AttachmentPrintForm* FindAttachmentPrintForm(char kind, int year) {
  for (int i = 0; i < kAttachmentPrintFormCount; ++i) {
    const AttachmentPrintForm& f = kAttachmentPrintForms[i];
    // For a form bound to an activity the result depends on the current row's K01, so the table
    // must stand on the row to be printed. A missing K01 rules such a form out. The first entry
    // that fits wins, and both end years are included.
    if (f.activity && (!Field("K01") || static_cast<int>(Number("K01")) != f.activity)) continue;
    if (f.kind == kind && year >= f.firstYear && year <= f.lastYear) return &f;
  }
  return nullptr;
}

// The key is built from the record number of the current row and the environment's working year.
// PrintAttachmentRow and ReprintAttachmentRow both get their key here, which is what lets a
// reprint find the stored pages.
bool AttachmentPrintoutKey(char kind, PrintoutKey* key) {
  const AttachmentPrintForm* f = FirstFormOfKind(kind);
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!f || !rows || !key) return false;
  *key = PrintoutKey{static_cast<uint8_t>(kStoredPrintout), f->code, d4recno(rows), 0, Year()};
  return true;
}

void TallyAttachmentRows(AttachmentPrintState* st) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const char kind = st->form->kind;
  // Taken before the loop moves the table, as it tells whose rows are summed below.
  const char person = AttachmentMark("A01");
  st->rowsCounted = st->personRows = st->personFirstOrdinal = 0;
  st->personMainRow = 0;
  st->personRevenue = st->personCosts = 0;
  if (!rows) return;
  // Called without fields, just for the record number of the group's last row. It puts the table
  // back itself, so the loop below still starts from the printed row.
  GroupTotal(*st->form, nullptr, nullptr, &st->groupLast);
  const bool all = ReturnMark("TYP") == kReturnPit36L || !IsFiledWithoutSpouse();
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  if (FindAttachmentOfKind(kind))
    for (; MatchAttachmentRow(kind); d4skip(rows, 1)) {
      const char rowPerson = AttachmentMark("A01");
      // The count comes before the person test, as it may span both spouses. With one 'P' and one
      // 'M' row a joint return counts 2; a PIT-36 filed alone counts 1, even when the 'M' row is
      // the one printed and its amounts are summed.
      if (all || rowPerson == 'P') ++st->rowsCounted;
      if (rowPerson != person) continue;
      st->personRevenue += Number("O25");
      st->personCosts += Number("O26");
      // The old value of personRows is tested, so only the person's first row sets the ordinal
      // while every one of them is counted.
      if (st->personRows++ == 0) st->personFirstOrdinal = Ordinal();
      // The first row with K01 1 is kept; later ones do not replace it.
      if (st->personMainRow == 0 && static_cast<int>(Number("K01")) == 1) st->personMainRow = d4recno(rows);
    }
}

double GroupTotal(const AttachmentPrintForm& form, const char* first, const char* second, int32_t* last) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  // Cleared before the table is checked, so the caller gets 0 and not an old record number when
  // there is no table or no matching row.
  if (last) *last = 0;
  if (!rows) return 0;
  // The group's person and activity must be read here, while the printed row is still current.
  const char person = AttachmentMark("A01");
  const int activity = static_cast<int>(Number("K01"));
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  double total = 0;
  if (FindAttachmentOfKind(form.kind))
    for (; MatchAttachmentRow(form.kind); d4skip(rows, 1)) {
      if (AttachmentMark("A01") != person) continue;
      if (form.activity && static_cast<int>(Number("K01")) != activity) continue;
      if (first) total += Number(first);
      if (second) total += Number(second);
      // Overwritten on each match, so the last matching row in the order of d4skip remains.
      if (last) *last = d4recno(rows);
    }
  return total;
}

int PaintAttachmentPage(const AttachmentPrintState& st, int page, const unsigned char* slots, char* text,
                        char* values, int width, int height) {
  const AttachmentPrintForm* f = st.form;
  if (!f || page < 1 || page > f->pages || !slots || !text || !values) return -1;
  // The copy_dekl_ calls get no buffer from WriteBox, so this shared context must be set before
  // the first box. Slots take two bytes each: 120 slots make a table of 240 bytes. As there is one
  // context, pages have to be painted and written one at a time.
  DeklCtx = DeklPage{values, slots, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0,
                     static_cast<uint32_t>(2 * f->slotCount)};
  if (page == 1) Captions(st, text, width, height);
  if (!st.prePrinted) Footer(st, page, text, width, height);
  for (int i = 0; i < f->boxCount; ++i) {
    const AttachmentBox& b = f->boxes[i];
    // A prePage of 0 means the box stays on the same page in both modes.
    const int on = st.prePrinted && b.prePage ? b.prePage : b.page;
    if (on == page && Applies(st, b)) WriteBox(st, b);
  }
  return 0;
}

int PrintAttachmentRow(char kind) {
  const AttachmentPrintForm* form = FindAttachmentPrintForm(kind, Year());
  // Every way out returns 0, also when there is no form, no table or the user declines, so the
  // caller cannot tell from the result whether anything was printed.
  if (!form || !ReturnAttachmentsBinding.table || !SpouseRowConfirmed(*form)) return 0;
  AttachmentPrintState st;
  st.form = form;
  st.variant = AttachmentVariant(kind, Year());
  DeclarationOptionsRecord& o = DeclarationOptions;
  // The range starts as the whole form. The ordinary dialog gets the addresses of both ends and
  // may narrow it; the dialog with page codes is not given them, so there all pages are printed.
  int first = 1, last = form->offsetPageCode ? form->pages : form->dialogPages;
  int* x[6] = {};
  int* y[6] = {};
  // The cap of 6 matches the pointer arrays and the form's shift tables.
  const int shifts = form->offsetPageCode ? 6 : std::min(static_cast<int>(form->dialogPages), 6);
  for (int p = 0; p < shifts; ++p) {
    // These point straight into the stored options, so offsets changed in the dialog are the ones
    // PaintToFile reads later.
    x[p] = &o.number[form->shiftX[p]];
    y[p] = &o.number[form->shiftY[p]];
  }
  // A null pointer here means that the form has no pre-printed question or no option number to
  // keep the answer in.
  char* preFlag = form->prePrinted != kPrePrintedNone && form->formOption ? &o.flag[form->formOption] : nullptr;
  const bool asked =
      form->offsetPageCode
          ? DeclPrintOptionsWZ(form->name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, x, y, form->offsetPageCode, &o.flag[kDeclPrintZeros])
          : DeclPrintOptions(form->name, nullptr, nullptr, nullptr, nullptr, nullptr, preFlag, &first, &last, nullptr,
                             x, y, form->dialogPages, &o.flag[kDeclPrintZeros]);
  if (!asked) return 0;
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
  // An answer of 'T' is not enough: the form must really offer the pre-printed page and have a
  // slot table for it. With kPrePrintedUnused the answer stays in the options and the drawn form
  // is printed.
  st.prePrinted = form->prePrinted == kPrePrintedOffered && preFlag && *preFlag == 'T' && form->slotsPrePrinted;
  PrintoutKey key{};
  const bool keyed = AttachmentPrintoutKey(kind, &key);
  DeclFormPrint job{};
  job.title = form->name;
  job.report = form->report;
  job.reportWidth = form->width;
  job.flags = kPrintFlags | (st.prePrinted ? kPrePrintedFlag : 0);
  job.pageWidth = st.prePrinted ? kBlankWidth : form->width;
  job.pageHeight = st.prePrinted ? kBlankHeight : form->height;
  job.prePrinted = st.prePrinted;
  job.slots = st.prePrinted ? form->slotsPrePrinted : form->slots;
  // Must equal the slot size PaintAttachmentPage puts into DeklCtx, since both describe the same
  // table.
  job.slotBytes = 2 * form->slotCount;
  job.pages = form->pages;
  job.first = first;
  job.last = last;
  job.key = keyed ? &key : nullptr;
  job.start = StartPrint;
  job.paint = PaintPage;
  // The job holds plain pointers to st and key, which live in this function, so PrintDeclForm must
  // be done with them when it returns.
  job.context = &st;
  PrintDeclForm(job);
  return 0;
}

int ReprintAttachmentRow(char kind) {
  // No edition is chosen by year and no options are asked: the first entry of the kind gives the
  // report and the name, and the working year enters through the key alone.
  const AttachmentPrintForm* form = FirstFormOfKind(kind);
  PrintoutKey key{};
  if (!form || !AttachmentPrintoutKey(kind, &key)) return 0;
  return edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, form->report, form->name, kPrintFlags);
}
