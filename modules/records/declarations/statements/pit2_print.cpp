// The printout of a PIT-2 statement of variant 9 (see pit2_register.h): the
// two pages of the form filled by box number from the current Q5PIT2 row,
// on plain paper with the form's texts or on the pre-printed form.
#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/monthly/slot_pages.h"
#include "modules/records/declarations/statements/pit2_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Turns the current statement row into the two filled pages of the form and hands them to the
// print preview, or brings back a stored printout of the same row. Printing first asks for the
// options, then loads box slots and page templates for the chosen paper, fills page 1 and page 2,
// and prints. Both ways in build the same printout key from record number and working year.
// Nothing here moves the table, so the wanted row must be current beforehand.
enum : unsigned { kMsgNipLabel = 125, kMsgPeselLabel = 156 };
// Both kinds of paper have 63 rows; the page width is 129 with the form's texts drawn and 79 on
// the pre-printed form.
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79;
constexpr int kPayerWidth = 99;
constexpr int kPlainFlags = 2304;
constexpr uint8_t kOwner = 6, kDocument = 9;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

inline constexpr int (*PlainSlots)() = RecordsResource<344>;
inline constexpr int (*PrePrintedSlots)() = RecordsResource<345>;
inline constexpr int (*PlainPage1)() = RecordsResource<346>;
inline constexpr int (*PlainPage2)() = RecordsResource<347>;

DbfField* S(const char* name) { return BoundField(&Pit2Binding, name); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Char(const char* name) { return f4char(S(name)); }
bool Yes(const char* name) { return Char(name) == 'T'; }
long Number(const char* name) { return f4long(S(name)); }
std::string Date(const char* name) { return std::string(FldFullDateQStr(S(name))); }

// The boxes of page 2: G to J and the date.
bool OnPage2(int box) { return (box >= 14 && box <= 23) || box >= 29; }

// Takes the condition as an argument, so a box number worked out for a value out of range does no
// harm while `on` is false.
void Mark(SlotPages& p, int box, bool on) {
  if (on) p.Mark(box);
}

// A text at a row (from 1) of page 1 outside any box: a value, or the
// template's text.
void PutAt(SlotPages& p, int row, int col, const std::string& text, bool templ = false) {
  // Rows count from 1 here and from 0 in the page, so row 46 goes to index 45.
  p.pages[0].Put(row - 1, col, text, 1, templ);
  // Only values push the last used row of page 1 down; template text leaves it alone.
  if (!templ && row > p.lastRow[0]) p.lastRow[0] = row;
}

void Pit2Page1(SlotPages& p, bool prePrinted) {
  const std::string digits = NipDigits(S("NIP"));
  p.Put(1, digits);
  if (prePrinted) {
    // Ten digits are taken as a NIP, any other length as a PESEL; on the pre-printed form dashes
    // go over a part of the label that depends on which it is.
    if (digits.size() == 10) PutAt(p, 1, 18, std::string(6, '-'));
    else PutAt(p, 1, 4, std::string(14, '-'));
  } else {
    PutAt(p, 2, 7, RcQStr(digits.size() == 10 ? kMsgNipLabel : kMsgPeselLabel), true);
  }
  p.Put(2, Text(S("NAZ")));
  p.Put(3, Text(S("IM1")));
  p.Put(4, Date("DAU"));
  if (prePrinted) {
    p.Put(5, Text(S("NP1")));
    p.Put(5, Text(S("NP2")), 1);
  } else {
    std::string payer = TrimFldsToQStr_(S("NP1"), S("NP2"), nullptr);
    // Both name parts share one line on plain paper: a joined name of 120 characters keeps its
    // first 99.
    if (payer.size() > static_cast<std::size_t>(kPayerWidth)) payer.resize(kPayerWidth);
    p.Put(5, payer);
  }
  const long c1 = Number("C_1");
  // The last choice also catches values outside 1 to 3, but the condition then stops the mark: 2
  // marks box 24, 0 picks box 25 and marks nothing.
  Mark(p, c1 == 1 ? 6 : c1 == 2 ? 24 : 25, c1 >= 1 && c1 <= 3);
  Mark(p, 7, Yes("C_2"));
  const long d1 = Number("D_1");
  // Only 2 (box 8) and 3 (box 26) are marked; 0 and 1 leave both boxes empty.
  Mark(p, d1 == 2 ? 8 : 26, d1 == 2 || d1 == 3);
  Mark(p, 9, Yes("D_2"));
  Mark(p, 27, Yes("D_3"));
  const long e1 = Number("E_1");
  Mark(p, e1 == 1 ? 10 : 28, e1 == 1 || e1 == 2);
  if (e1 == 1 || e1 == 2) {
    // The option of box 10 the employee did not choose is struck out.
    const bool withinLimit = Yes("E11");
    // An option is one row on the pre-printed form, 45 or 46, but two rows on plain paper, 43-44
    // or 45-46.
    if (prePrinted)
      PutAt(p, withinLimit ? 46 : 45, 9, std::string(62, '-'));
    else
      for (int row : withinLimit ? std::vector<int>{45, 46} : std::vector<int>{43, 44})
        PutAt(p, row, 10, std::string(118, ' '), true);
  }
  Mark(p, 11, Yes("E_2"));
  Mark(p, 12, Yes("F_1"));
  Mark(p, 13, Yes("F_2"));
}

void Pit2Page2(SlotPages& p) {
  Mark(p, 14, Yes("G_1"));
  // The years are filled in the row even when G_1 is 'N', so they are printed only together with
  // the mark.
  if (Yes("G_1")) {
    p.Put(29, std::to_string(Number("G_2")));
    p.Put(30, std::to_string(Number("G_3")));
  }
  Mark(p, 31, Yes("G_4"));
  Mark(p, 32, Yes("G_5"));
  Mark(p, 15, Yes("G_6"));
  Mark(p, 16, Yes("H_1"));
  Mark(p, 33, Yes("H_2"));
  Mark(p, 17, Yes("H_3"));
  Mark(p, 34, Yes("H_4"));
  Mark(p, 18, Yes("I_1"));
  Mark(p, 19, Yes("I_2"));
  Mark(p, 35, Yes("J_1"));
  if (Yes("J_1")) p.Put(20, std::to_string(Number("J_2")));
  Mark(p, 21, Yes("J_3"));
  p.Put(22, Date("DAT"));
}

}  // namespace

int PrintPit2Form() {
  DbfTable* t = Pit2Binding.table;
  // Without a current record nothing is printed and the result is 0, the same as for a dialog
  // given up; -1 is kept for a failed load or print.
  if (!t || d4recno(t) < 1) return 0;
  char form = 'N', zeros = DeclarationOptions.flag[kDeclPrintZeros];
  int first = 1, last = 2;
  int shiftX[6] = {}, shiftY[6] = {};
  int* x[6] = {&shiftX[0], &shiftX[1]};
  int* y[6] = {&shiftY[0], &shiftY[1]};
  if (!DeclPrintOptions("PIT-2", nullptr, nullptr, nullptr, nullptr, nullptr, &form, &first, &last, nullptr, x, y, 2,
                        &zeros))
    return 0;
  const bool prePrinted = form == 'T';
  SlotPages p;
  // Boxes 24 to 28 belong to page 1 although their numbers come after those of page 2: box 24
  // gives 1, box 29 gives 2.
  p.pageOf = [](int box) { return OnPage2(box) ? 2 : 1; };
  static int (*const kTemplates[])() = {PlainPage1, PlainPage2};
  if (!p.Load(prePrinted ? PrePrintedSlots : PlainSlots, kTemplates, 2, kRows, prePrinted ? kBlankWidth : kDrawnWidth,
              prePrinted))
    return -1;
  Pit2Page1(p, prePrinted);
  Pit2Page2(p);
  const std::string title =
      PrintfQStr("PIT-2 nr %i %s %s", static_cast<int>(Number("NRO")), Text(S("NAZ")).c_str(), Text(S("IM1")).c_str());
  const PrintoutKey key{kOwner, kDocument, d4recno(t), 0, EnvCurrent()->workingYear};
  // On the pre-printed form the pages shifted as the options say.
  const int rc = PrintSlotPages(p, title.c_str(), "P02", first, last, prePrinted, prePrinted ? x : nullptr,
                                prePrinted ? y : nullptr, &key);
  return rc < 0 ? -1 : 0;
}

int ReprintPit2FormArchive() {
  DbfTable* t = Pit2Binding.table;
  if (!t || d4recno(t) < 1) return 0;
  // Must be built as in PrintPit2Form, field by field, or the stored printout is looked up under
  // another key.
  const PrintoutKey key{kOwner, kDocument, d4recno(t), 0, EnvCurrent()->workingYear};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "P02", "PIT-2", kPlainFlags);
  return 0;
}
