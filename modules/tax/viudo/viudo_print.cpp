#include "modules/tax/viudo/viudo_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/decl_tables.h"
#include "common/decl/form_page.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/viudo/viudo_states.h"
#include "modules/tax/viudo/viudo_variants.h"

namespace {

// The two page templates: the top of the form to section C.3 (A), sections
// C.4 to C.7 with the footer and the continuation lines (B).
inline constexpr int (*TemplateA)() = TaxResource<2101>;
inline constexpr int (*TemplateB)() = TaxResource<2102>;
constexpr int kWidth = 129, kHeight = 63;
constexpr int kPrintoutOwner = 1, kFormSubmission = 13, kFormWorking = 14;
constexpr int kMaxPages = 99;
// The declaration options of the print: the zero-amounts flag.
constexpr int kZerosKey = kDeclPrintZeros;

DbfField* V(const char* name) { return BoundField(&ViuDoBinding, name); }
DbfField* E(const char* name) { return BoundField(&ViuDoRowsBinding, name); }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }
int Year() { return EnvCurrent()->workingYear; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimRight | kQsTrimLeft)) : std::string(); }
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// Printing and reprinting both build their key here, so a printout is looked up by the same values
// it was filed under. A change of purpose, quarter or working year gives a different key.
PrintoutKey KeyOfReturn() {
  PrintoutKey key{};
  key.owner = kPrintoutOwner;
  key.form = static_cast<uint8_t>(f4int(V("CEL")) == 1 ? kFormSubmission : kFormWorking);
  key.record = static_cast<int32_t>(f4long(V("REC")));
  key.period = f4int(V("KWA"));
  key.year = Year();
  return key;
}

// An amount as the form prints it (12 wide); blank for 0 unless zero
// amounts are printed.
std::string Money(double v) {
  if (v == 0 && EnvCurrent()->printZeroAmounts != 'T') return std::string(12, ' ');
  // A value that rounds to zero is printed from a plain 0.0, so -0.004 gives 0.00 and not -0.00.
  // The blank above is for an exact 0 only.
  return PrintfQStr("%12.2f", ROUND(v, 2) == 0 ? 0.0 : v);
}

// The pages being built: the two templates' lines, the layers of the page,
// the line cursor and the page number.
class Pages {
 public:
  Pages(PrintJob* job, int lineFeeds, int margin, int variant)
      : job_(job), feeds_(lineFeeds), margin_(margin), variant_(variant), page_(kHeight, kWidth),
        a_(decl::TemplateLines(TemplateA())), b_(decl::TemplateLines(TemplateB())) {}

  // The line, counted from 1, that the next template block goes to. Put does not move it.
  int cursor = 1;
  // Set by a page that could not be written and not reset; building goes on, and FillViuDoPages
  // reports it at the end.
  bool failed = false;

  // Template line n (from 1) of A or B into the frame at `line`.
  void A(int n, int line) { Frame(a_, n, line); }
  void B(int n, int line) { Frame(b_, n, line); }
  // Lines first..last of a template from the cursor on; the cursor follows.
  void BlockA(int first, int last) {
    // The cursor moves on even for lines that Frame leaves out below the page's end, so callers
    // test for room before a block.
    for (int n = first; n <= last; ++n) A(n, cursor++);
  }
  void BlockB(int first, int last) {
    for (int n = first; n <= last; ++n) B(n, cursor++);
  }
  // Lines count from 1 but columns from 0.
  void Put(int line, int col, const std::string& text) { page_.Put(line - 1, col, text); }

  // Closes the frame at the cursor's line before with `bottom`, ends the
  // page and starts the next one with `top`.
  void Break(const std::vector<std::string>& bottomOf, int bottom, const std::vector<std::string>& topOf, int top) {
    Frame(bottomOf, bottom, cursor - 1);
    End();
    Frame(topOf, top, 1);
    cursor = 2;
  }
  const std::vector<std::string>& TA() const { return a_; }
  const std::vector<std::string>& TB() const { return b_; }

  // The footer on the last line, the page written and the layers cleared.
  void End() {
    Frame(b_, 35, kHeight);
    if (variant_ == 2) page_.Put(kHeight - 1, 116, "2", 1, true);
    page_.Put(kHeight - 1, 125, std::to_string(number_));
    if (write_page_edit_file(job_, number_, page_.text.data(), page_.bold.data(), kWidth, kHeight, feeds_, margin_) !=
        0)
      failed = true;
    ++number_;
    // Only the layers start afresh here; the cursor is set by Break.
    page_ = decl::Form(kHeight, kWidth);
  }
  // number_ is the page still to be written, so the pages ended are one fewer.
  int Count() const { return number_ - 1; }

 private:
  void Frame(const std::vector<std::string>& lines, int n, int line) {
    if (n < 1 || n > static_cast<int>(lines.size()) || line < 1 || line > kHeight) return;
    // The whole line: what stood there before goes.
    page_.Put(line - 1, 0, std::string(kWidth, ' '), 1, true);
    page_.Put(line - 1, 0, lines[static_cast<std::size_t>(n - 1)], 1, true);
  }

  PrintJob* job_;
  int feeds_, margin_, variant_;
  decl::Form page_;
  std::vector<std::string> a_, b_;
  int number_ = 1;
};

void FillFirstPageValues(Pages& p) {
  const int quarter = f4int(V("KWA")), year = Year();
  p.Put(3, 8, T("NIP") ? NipDigits(T("NIP")) : "");
  p.Put(3, 65, Trimmed(V("NRF")));
  p.Put(9, 61, std::to_string(quarter));
  p.Put(9, 74, PrintfQStr("%04i", year));
  p.Put(19, f4int(V("CEL")) == 1 ? 36 : 64, "X");
  if (!FieldIsEmpty(V("DAW"))) p.Put(19, 116, DateFmtQStr(f4ptr(V("DAW")), "DD-MM-CCYY"));
  const bool natural = T("FIZF") && f4char(T("FIZF")) == 'T';
  p.Put(23, natural ? 91 : 39, "X");
  if (natural) {
    p.A(61, 25);
    p.Put(25, 19, Trimmed(T("NAZF")));
    p.Put(25, 83, Trimmed(T("IM1F")));
  } else {
    std::string name = Trimmed(T("NA1"));
    const std::string more = Trimmed(T("NA2"));
    if (!more.empty()) name += (name.empty() ? "" : " ") + more;
    // From column 24, 105 characters reach exactly the page width of 129.
    p.Put(25, 24, name.substr(0, 105));
  }
  static constexpr int kLastDay[4] = {31, 30, 30, 31};
  // Keeps the index into kLastDay within range; a quarter outside 1 to 4 gets the dates of the
  // fourth. Quarter 2 gives 01-04 to 30-06. No quarter ends in February, so leap years do not
  // matter.
  const int q = quarter >= 1 && quarter <= 4 ? quarter : 4;
  p.Put(32, 53, PrintfQStr("01-%02i-%04i", 3 * q - 2, year));
  p.Put(32, 96, PrintfQStr("%i-%02i-%04i", kLastDay[q - 1], 3 * q, year));
}

constexpr int L = kHeight;

// A first pass only finds out whether there are rows, so that nothing is framed without them. The
// second starts a heading whenever the state's code changes, which relies on the tag keeping a
// state's rows together.
void FillSupplies(Pages& p, long record) {
  bool any = false;
  ForViuDoRows(record, kViuDoSupplyRowsTag, '1', [&] { any = true; });
  if (!(f4double(V("RVA")) > 0) || !any) return;
  std::string state;
  int states = 0, rowNumber = 0;
  ForViuDoRows(record, kViuDoSupplyRowsTag, '1', [&] {
    const std::string code = Raw(E("KKR"));
    if (states == 0 || code != state) {
      // Room for the 4 heading lines and one row of 2: a heading at 56 leaves the cursor at 60,
      // which the row test below still accepts, so a heading is not parted from its first row.
      if (p.cursor > L - 7) p.Break(p.TA(), 45, p.TA(), 44);
      const int c = p.cursor;
      p.BlockA(37, 40);
      p.Put(c + 1, 11, PrintfQStr("%i.", ++states));
      p.Put(c + 1, 48, Trimmed(E("KRA")));
      state = code;
      rowNumber = 0;
    }
    // A state that runs over to the next page keeps its row numbers going, and its heading is not
    // repeated.
    if (p.cursor > L - 3) p.Break(p.TA(), 45, p.TA(), 44);
    const int c = p.cursor;
    p.BlockA(41, 42);
    p.Put(c, 6, PrintfQStr("%2i", ++rowNumber));
    p.Put(c, 12, f4int(E("ROD")) == 1 ? "Dostawa towarów"_cp : "Świadczenie usług"_cp);
    p.Put(c, 32, f4int(E("RST")) == 1 ? "Podstawowa" : "Obniżona"_cp);
    p.Put(c, 58, PrintfQStr("%5.2f", f4double(E("STA"))));
    p.Put(c, 83, Money(f4double(E("POD"))));
    p.Put(c, 107, Money(f4double(E("VAT"))));
  });
  if (p.cursor > L - 6) p.Break(p.TA(), 45, p.TA(), 44);
  // Replaces the last line written with the closing one; straight after a page break that is the
  // top line of the new page.
  p.A(43, p.cursor - 1);
  const int c = p.cursor;
  p.BlockA(46, 50);
  p.Put(c + 1, 107, Money(f4double(V("VUS"))));
  p.Put(c + 3, 107, Money(f4double(V("VTO"))));
}

void FillCorrections(Pages& p, long record) {
  bool any = false;
  ForViuDoRows(record, kViuDoCorrectionRowsTag, '2', [&] { any = true; });
  // PrepareViuDo stores KVA rounded to 2 places, so it can be compared with 0 exactly.
  if (f4double(V("KVA")) == 0 || !any) return;
  std::string state;
  int states = 0, rowNumber = 0;
  ForViuDoRows(record, kViuDoCorrectionRowsTag, '2', [&] {
    const std::string code = Raw(E("KKR"));
    if (states == 0 || code != state) {
      if (p.cursor > L - 7) p.Break(p.TB(), 20, p.TB(), 36);
      const int c = p.cursor;
      p.BlockB(13, 16);
      p.Put(c + 1, 11, PrintfQStr("%i.", ++states));
      p.Put(c + 1, 48, Trimmed(E("KRA")));
      state = code;
      rowNumber = 0;
    }
    if (p.cursor > L - 3) p.Break(p.TB(), 20, p.TB(), 36);
    const int c = p.cursor;
    p.BlockB(17, 18);
    p.Put(c, 6, PrintfQStr("%2i", ++rowNumber));
    p.Put(c, 21, PrintfQStr("%4i", f4int(E("KRO"))));
    p.Put(c, 45, PrintfQStr("%i", f4int(E("KKW"))));
    p.Put(c, 107, Money(f4double(E("KVA"))));
  });
  p.B(19, p.cursor - 1);
}

// Works from the state fields of the return, not from its detail rows, and so follows the order of
// kViuDoStates. VAT of 120.00 with a correction of -20.00 is listed as 100.00.
void FillBalance(Pages& p) {
  if (p.cursor > L - 7) p.Break(p.TA(), 45, p.TA(), 13);
  p.BlockB(21, 25);
  int number = 0;
  for (int i = 0; i < kViuDoStateCount; ++i) {
    const double amount = f4double(ViuDoStateVat(i)) + f4double(ViuDoStateCorrection(i));
    // Skipped before the number is raised, so the states listed are numbered without gaps.
    if (ROUND(amount, 2) == 0) continue;
    if (p.cursor > L - 3) p.Break(p.TB(), 30, p.TB(), 28);
    const int c = p.cursor;
    p.BlockB(26, 27);
    p.Put(c, 6, PrintfQStr("%2i", ++number));
    p.Put(c, 12, kViuDoStates[i].name);
    p.Put(c, 107, PrintfQStr("%12.2f", ROUND(amount, 2)));
  }
  p.B(29, p.cursor - 1);
}

}  // namespace

// The count is zeroed first, so a return with -1 for empty templates leaves 0 pages. A failed page
// write also gives -1, but with the pages counted.
int FillViuDoPages(PrintJob* job, int lineFeeds, int margin, int* pageCount) {
  if (pageCount) *pageCount = 0;
  const long record = f4long(V("REC"));
  const ViuDoVariant* variant = ViuDoVariantOf(Year(), f4int(V("KWA")));
  Pages p(job, lineFeeds, margin, variant->number);
  if (p.TA().empty() || p.TB().empty()) return -1;
  p.BlockA(1, 36);
  FillFirstPageValues(p);
  p.cursor = 37;
  FillSupplies(p, record);
  // C.4: the total of the supplies' VAT.
  if (p.cursor > L - 9) p.Break(p.TA(), 59, p.TA(), 13);
  {
    const int c = p.cursor;
    p.BlockB(1, 8);
    p.Put(c + 6, 107, Money(f4double(V("RVA"))));
  }
  // C.5: the corrections of earlier quarters.
  if (p.cursor > L - 4) p.Break(p.TB(), 9, p.TA(), 13);
  // These lines are printed even when FillCorrections then has nothing to list.
  p.BlockB(10, 12);
  FillCorrections(p, record);
  // C.6: the balance per state, C.7: the amount to pay.
  FillBalance(p);
  if (p.cursor > L - 5) p.Break(p.TB(), 30, p.TA(), 13);
  {
    const int c = p.cursor;
    p.BlockB(31, 34);
    // Does not go through Money, so an amount of 0 is printed as 0.00 whatever the zero-amounts
    // option says.
    p.Put(c + 2, 107, PrintfQStr("%12.2f", ROUND(f4double(V("KWO")), 2)));
  }
  // Break ends the earlier pages; the last one is written only here, before the count is taken.
  p.End();
  if (pageCount) *pageCount = p.Count();
  return p.failed ? -1 : 0;
}

int PrintViuDo(int) {
  DbfTable* t = ViuDoBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return 0;
  DeclarationOptionsRecord& o = DeclarationOptions;
  int first = 1, last = kMaxPages;
  if (!DeclPrintOptionsShort("VIU-DO", nullptr, &first, &last, nullptr, nullptr, nullptr, nullptr, nullptr, kMaxPages,
                             0, &o.flag[kZerosKey], 0))
    return 0;
  // Money reads the option from the environment, so it must be set before the pages are built.
  EnvCurrent()->printZeroAmounts = o.flag[kZerosKey];
  if (init_prn(TaxpayerBinding.table, "VAT", "VIU-DO", kWidth, 2304) != 0) {
    deinit_prn();
    return 0;
  }
  PrintJob job{};
  std::snprintf(job.title, sizeof job.title, "%s", "VIU-DO");
  std::snprintf(job.subtitle, sizeof job.subtitle, "%s",
                PrintfQStr("Data opracowania - %s", DateFmtQStr(get_cur_das(0), "DD-MM-CCYY")));
  job.pageWidth = kWidth;
  job.pageHeight = kHeight;
  const PrintoutKey key = KeyOfReturn();
  bool built = false;
  if (open_tmp_edit_file(&job) == 0) {
    int count = 0;
    built = FillViuDoPages(&job, 0, -1, &count) == 0 && count > 0;
    if (built) {
      // The range is cut to the pages there are: 1 to 99 with 4 pages becomes 1 to 4, while 2 to 3
      // stays as chosen.
      if (count < last || last > kMaxPages) last = count;
      edytuj_i_drukuj(&job, count, "VIU-DO", first, last);
    }
    // The file is closed whether or not the pages were built, but the key is passed only for a
    // complete printout.
    close_tmp_edit_file(built ? &key : nullptr, 0);
  }
  deinit_prn();
  return 0;
}

// Builds no pages: the stored printout is found by its key, so purpose, quarter and working year
// must be those it was printed with.
int ReprintViuDoArchive(int) {
  DbfTable* t = ViuDoBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return 0;
  const PrintoutKey key = KeyOfReturn();
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "VAT", "VIU-DO", 2304);
  return 0;
}
