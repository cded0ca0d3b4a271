// The printout of a PIT-2 statement of variant 9 (see pit2_register.h): the
// two pages of the form filled by box number from the current Q5PIT2 row,
// on plain paper with the form's texts or on the pre-printed form.
#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/msgtab.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/qstr.h"
#include "modules/records/declarations/statements/pit2_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned { kMsgNipLabel = 125, kMsgPeselLabel = 156 };
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79;
constexpr int kSlots = 35;
constexpr int kPayerWidth = 99;
constexpr int kPlainFlags = 2304, kPrePrintedFlags = 2308;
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

struct Printout {
  bool prePrinted = false;
  const unsigned char* slots = nullptr;
  decl::Form pages[2] = {decl::Form(kRows, kDrawnWidth), decl::Form(kRows, kDrawnWidth)};
};

// The value into the slot's row (from 1) and column (from 0) of the page.
void Put(decl::Form& page, const unsigned char* slots, int slot, const std::string& text, int rowOffset = 0) {
  if (text.empty() || slot < 1 || slot > kSlots) return;
  const int row = slots[(slot - 1) * 2], col = slots[(slot - 1) * 2 + 1];
  if (row > 0) page.Put(row - 1 + rowOffset, col, text);
}
void Mark(decl::Form& page, const unsigned char* slots, int slot, bool on) {
  if (on) Put(page, slots, slot, "X");
}

void TemplateOf(decl::Form& page, ResourceIdFunc id) {
  const std::vector<std::string> lines = decl::TemplateLines(id());
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < page.rows; ++r)
    page.Put(static_cast<int>(r), 0, lines[r], 1, true);
}

int WritePage(PrintJob* job, int number, decl::Form& page) {
  return write_page_edit_file(job, number, page.text.c_str(), page.bold.c_str(), page.width, page.rows, 0, -1);
}

// Blanks the template text of a row (from 1) over `width` columns.
void BlankTemplate(decl::Form& page, int row, int col, int width) {
  page.Put(row - 1, col, std::string(static_cast<std::size_t>(width), ' '), 1, true);
}

int Pit2Page1(Printout& p, PrintJob* job) {
  decl::Form& page = p.pages[0];
  const unsigned char* s = p.slots;
  const std::string digits = NipDigits(S("NIP"));
  Put(page, s, 1, digits);
  if (p.prePrinted) {
    if (digits.size() == 10) page.Put(0, 18, std::string(6, '-'));
    else page.Put(0, 4, std::string(14, '-'));
  } else {
    page.Put(1, 7, RcQStr(digits.size() == 10 ? kMsgNipLabel : kMsgPeselLabel), 1, true);
  }
  Put(page, s, 2, Text(S("NAZ")));
  Put(page, s, 3, Text(S("IM1")));
  Put(page, s, 4, Date("DAU"));
  if (p.prePrinted) {
    Put(page, s, 5, Text(S("NP1")));
    Put(page, s, 5, Text(S("NP2")), 1);
  } else {
    std::string payer = TrimFldsToQStr_(S("NP1"), S("NP2"), nullptr);
    if (payer.size() > static_cast<std::size_t>(kPayerWidth)) payer.resize(kPayerWidth);
    Put(page, s, 5, payer);
  }
  const long c1 = Number("C_1");
  Mark(page, s, c1 == 1 ? 6 : c1 == 2 ? 24 : 25, c1 >= 1 && c1 <= 3);
  Mark(page, s, 7, Yes("C_2"));
  const long d1 = Number("D_1");
  Mark(page, s, d1 == 2 ? 8 : 26, d1 == 2 || d1 == 3);
  Mark(page, s, 9, Yes("D_2"));
  Mark(page, s, 27, Yes("D_3"));
  const long e1 = Number("E_1");
  Mark(page, s, e1 == 1 ? 10 : 28, e1 == 1 || e1 == 2);
  if (e1 == 1 || e1 == 2) {
    // The option of box 10 the employee did not choose is struck out.
    const bool withinLimit = Yes("E11");
    if (p.prePrinted) page.Put(withinLimit ? 45 : 44, 9, std::string(62, '-'));
    else
      for (int row : withinLimit ? std::vector<int>{45, 46} : std::vector<int>{43, 44}) BlankTemplate(page, row, 10, 118);
  }
  Mark(page, s, 11, Yes("E_2"));
  Mark(page, s, 12, Yes("F_1"));
  Mark(page, s, 13, Yes("F_2"));
  return WritePage(job, 1, page);
}

int Pit2Page2(Printout& p, PrintJob* job) {
  decl::Form& page = p.pages[1];
  const unsigned char* s = p.slots;
  Mark(page, s, 14, Yes("G_1"));
  if (Yes("G_1")) {
    Put(page, s, 29, std::to_string(Number("G_2")));
    Put(page, s, 30, std::to_string(Number("G_3")));
  }
  Mark(page, s, 31, Yes("G_4"));
  Mark(page, s, 32, Yes("G_5"));
  Mark(page, s, 15, Yes("G_6"));
  Mark(page, s, 16, Yes("H_1"));
  Mark(page, s, 33, Yes("H_2"));
  Mark(page, s, 17, Yes("H_3"));
  Mark(page, s, 34, Yes("H_4"));
  Mark(page, s, 18, Yes("I_1"));
  Mark(page, s, 19, Yes("I_2"));
  Mark(page, s, 35, Yes("J_1"));
  if (Yes("J_1")) Put(page, s, 20, std::to_string(Number("J_2")));
  Mark(page, s, 21, Yes("J_3"));
  Put(page, s, 22, Date("DAT"));
  return WritePage(job, 2, page);
}

}  // namespace

int PrintPit2Form() {
  DbfTable* t = Pit2Binding.table;
  if (!t || d4recno(t) < 1) return 0;
  char form = 'N', zeros = DeclarationOptions.flag[kDeclPrintZeros];
  int first = 1, last = 2;
  int* x[6] = {};
  int* y[6] = {};
  if (!DeclPrintOptions("PIT-2", nullptr, nullptr, nullptr, nullptr, nullptr, &form, &first, &last, nullptr, x, y, 2,
                        &zeros))
    return 0;
  Printout p;
  p.prePrinted = form == 'T';
  const int width = p.prePrinted ? kBlankWidth : kDrawnWidth;
  for (decl::Form& page : p.pages) page = decl::Form(kRows, width);
  if (!p.prePrinted) {
    TemplateOf(p.pages[0], PlainPage1);
    TemplateOf(p.pages[1], PlainPage2);
  }
  const std::string title =
      PrintfQStr("PIT-2 nr %i %s %s", static_cast<int>(Number("NRO")), Text(S("NAZ")).c_str(), Text(S("IM1")).c_str());
  const std::string date(f4ptr(S("DAT")), f4len(S("DAT")));
  const PrintoutKey key{kOwner, kDocument, d4recno(t), 0, EnvCurrent()->workingYear};
  DeclFormPrint job{};
  job.title = title.c_str();
  job.report = "P02";
  job.reportWidth = kDrawnWidth;
  job.flags = p.prePrinted ? kPrePrintedFlags : kPlainFlags;
  job.pageWidth = width;
  job.pageHeight = kRows;
  job.prePrinted = p.prePrinted;
  job.slots = p.prePrinted ? PrePrintedSlots : PlainSlots;
  job.slotBytes = kSlots * 2;
  job.pages = 2;
  job.first = first;
  job.last = last;
  job.date = date.c_str();
  job.key = &key;
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char* slots) {
    Printout& out = *static_cast<Printout*>(context);
    out.slots = slots;
    return number == 1 ? Pit2Page1(out, print) : Pit2Page2(out, print);
  };
  job.context = &p;
  return PrintDeclForm(job) < 0 ? -1 : 0;
}

int ReprintPit2FormArchive() {
  DbfTable* t = Pit2Binding.table;
  if (!t || d4recno(t) < 1) return 0;
  const PrintoutKey key{kOwner, kDocument, d4recno(t), 0, EnvCurrent()->workingYear};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "P02", "PIT-2", kPlainFlags);
  return 0;
}
