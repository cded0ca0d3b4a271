// The printout of an IFT-1R information (see ift1r_print.h): one printer
// over the print layouts of the variant table.  The values go by box number
// into the slots of the layout's slot table; the pages of the forms up to
// 2023 are the payer and the person (page 1) and the income with the closing
// boxes (page 2), those from 2024 follow the seven pages of the form.
#include "modules/records/declarations/ift1r/ift1r_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/ift1r/ift1r_variants.h"

namespace {

enum : unsigned { kMsgHeading = 126 };
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79;
constexpr int kPrintFlags = 2432, kPrePrintedFlag = 4;
constexpr int kCancelled = 10;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Flag(DbfField* f) { return f ? f4char(f) : ' '; }
std::string Date(DbfField* f) { return f ? std::string(FldFullDateQStr(f)) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// The text cut at a word into a first line of at most `first` characters
// and a second of at most `second`.
std::pair<std::string, std::string> SplitAtWord(const std::string& text, std::size_t first, std::size_t second) {
  if (text.size() <= first) return {text, {}};
  std::size_t cut = text.rfind(' ', first);
  if (cut == std::string::npos || cut == 0) cut = first;
  std::string rest = text.substr(cut);
  rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
  if (rest.size() > second) rest.resize(second);
  return {text.substr(0, cut), rest};
}

struct Printout {
  const Ift1rVariant* v = nullptr;
  bool prePrinted = false;
  std::vector<unsigned char> slots;
  std::vector<decl::Form> pages;
  int offsets[7] = {};  // the pre-printed form's shifts: X of each page
  int page2Feed = 0;    // and Y of page 2

  const Ift1rPrintLayout& L() const { return v->print; }
  // Box n of the 2018 form in this layout.
  int Box(int n) const { return n + L().offset; }
  void Put(int page, int slot, const std::string& text, int line = 0) {
    if (text.empty() || page < 1 || page > static_cast<int>(pages.size()) || slot < 1 ||
        static_cast<std::size_t>(slot * 2) > slots.size())
      return;
    const int row = slots[static_cast<std::size_t>(slot * 2 - 2)], col = slots[static_cast<std::size_t>(slot * 2 - 1)];
    if (row == 0) return;
    pages[static_cast<std::size_t>(page - 1)].Put(row - 1 + line, col, text);
  }
  void Mark(int page, int slot) { Put(page, slot, "X"); }
  void Number(int page, int slot, DbfField* f, int width, int decimals) {
    if (!f) return;
    const double value = ROUND(f4double(f), decimals);
    if (value == 0 && !EnvCurrent()->printZeroAmounts) return;
    char text[40];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value + 0.0);
    Put(page, slot, text);
  }
};

// ---- page 1: the form, the payer and the recipient ------------------------------------------

void FillPayerAndPerson(Printout& p) {
  const Ift1rPrintLayout& l = p.L();
  const int year = WorkingYear();
  const bool filing = Flag(R("A01")) == '1';
  p.Put(1, 1, NipDigits(T("NIP")));
  p.Put(1, 2, SentExportReference(kExportIft1r, year, 0, filing ? 0 : 1, 1));
  p.Put(1, 4, Date(R("DA1")));
  p.Put(1, 5, Date(R("DA2")));
  p.Put(1, 6, Text(R("H02")));
  p.Mark(1, l.purposeMarks[filing ? 0 : 1]);
  const bool natural = Flag(T("FIZF")) == 'T';
  p.Mark(1, l.payerMarks[natural ? 1 : 0]);
  if (natural) {
    p.Put(1, 9, TrimStringsToQStr_(Text(T("NAZF")).c_str(), Text(T("IM1F")).c_str(), nullptr));
    p.Put(1, 9, Date(T("DATF")), 1);
  } else {
    p.Put(1, 9, Text(T("NA1")));
    if (l.pages == 2) {
      const std::string second = Text(T("NA2"));
      p.Put(1, 9, l.payerRegon ? TrimStringsToQStr_(second.c_str(), Text(T("REG")).c_str(), nullptr) : second, 1);
    }
  }
  if (l.relatedMarks[0]) p.Mark(1, l.relatedMarks[Flag(R("A03")) == 'T' ? 0 : 1]);
  static const char* const kAddress[] = {"KRA", "WOJ", "POW", "GMI", "ULI", "NRD", "NRM", "MIA", "KOD", "POC"};
  int slot = l.firstAddressSlot;
  for (int i = 0; i < 10; ++i) {
    if (i == 9 && !l.postOffice) break;
    p.Put(1, slot++, Text(T((std::string(kAddress[i]) + (natural ? "F" : "")).c_str())));
  }
  const char* const person[] = {"F01", "E01", "E02", "E03", "DA3", "F02", "E04", nullptr,
                                "G02", "G01", "F03", "E06", "F04", "C01", "C02"};
  for (int i = 0; i < 15; ++i) {
    const int box = p.Box(20 + i);
    // The kind's text; the forms from 2024 leave it blank for a TIN.
    const char kind = Flag(R("A02"));
    if (!person[i]) p.Put(1, box, l.pages == 7 && kind == '1' ? std::string() : ForeignIdentifierKindText(kind));
    else if (f4type(R(person[i])) == 'D') p.Put(1, box, Date(R(person[i])));
    else p.Put(1, box, Text(R(person[i])));
  }
}

// The closing boxes from `first` (the request's date, the handing over, the
// preparer, the date of filling, the persons) on `page`.
void FillClosing(Printout& p, int page, int first, bool contact) {
  p.Put(page, first, Date(R("DA4")));
  p.Put(page, first + 1, PrintDate(f4long(R("N25"))));
  p.Put(page, first + 2, Text(R("E07")));
  p.Put(page, first + 3, Text(R("F05")));
  p.Put(page, first + 4, Date(R("DAT")));
  const auto [line1, line2] = p.prePrinted ? SplitAtWord(Text(R("I01")), 42, 28) : SplitAtWord(Text(R("I01")), 59, 11);
  p.Put(page, first + 5, line1);
  p.Put(page, first + 5, line2, 1);
  p.Put(page, first + 6, Text(R("I02")));
  if (contact) {
    p.Put(page, first + 7, Text(R("F06")));
    p.Put(page, first + 8, Text(R("H03")));
  }
}

// ---- the income ---------------------------------------------------------------------------------

// Section D of the forms up to 2023 (page 2): D.1 to D.9 and the first
// D.10 line from box 35 of the 2018 form, four boxes a line (exempt,
// taxable, rate, tax); the second and third D.10 lines at 100 to 107.
void FillSectionD(Printout& p) {
  static const char* const kLines[][4] = {
      {"N01", "N02", "K01", "N03"}, {"N04", "N05", "K02", "N06"}, {"O01", "O02", "K03", "O03"},
      {"N07", "N08", "K04", "N09"}, {"N10", "N11", "K05", "N12"}, {"N13", "N14", "K06", "N15"},
      {"N16", "N17", "K07", "N18"}, {"N19", "N20", "K08", "N21"}, {"N22", "N23", "K09", "N24"},
      {"O04", "O05", "K10", "O06"}, {"O07", "O08", "K11", "O09"}, {"O10", "O11", "K12", "O12"}};
  auto line = [&](const char* const fields[4], int first) {
    for (int i = 0; i < 4; ++i) {
      DbfField* f = R(fields[i]);
      const bool rate = i == 2, whole = f4decimals(f) == 0;
      p.Number(2, first + i, f, rate ? 2 : whole ? 10 : 12, rate ? 0 : f4decimals(f));
    }
  };
  for (int k = 0; k < 10; ++k) line(kLines[k], p.Box(35 + 4 * k));
  if (p.v->income == Ift1rIncome::kThreeRates) {
    line(kLines[10], 100);
    line(kLines[11], 104);
  }
  FillClosing(p, 2, p.Box(75), false);
}

// The page of a box of the income lines of the forms from 2024.
int PageOfLineBox(int box) {
  return box <= 107 ? 2 : box <= 127 ? 3 : box <= 147 ? 4 : box <= 167 ? 5 : box <= 189 ? 6 : 7;
}

// The sections E to P: the sums on page 2 (two decimals in G, N and P),
// the lines (two decimals in G, N, O and P; rates whole) by box; then the
// closing boxes on page 7.
void FillSections(Printout& p) {
  constexpr int kWidth = 12;
  for (const IftSection& s : kIftSections) {
    for (int i = 0; i < 4; ++i)
      if (s.sums[i]) p.Number(2, s.firstSumBox + i, R(s.sums[i]), kWidth, s.decimals);
    int box = s.firstLineBox;
    for (const IftLine& l : s.lines) {
      const char* const fields[5] = {l.rate, l.exempt, l.taxable, l.tax, l.art41};
      for (int i = 0; i < 5; ++i) {
        if (!fields[i]) continue;
        p.Number(PageOfLineBox(box), box, R(fields[i]), kWidth, i == 0 ? 0 : s.printLineDecimals);
        ++box;
      }
    }
  }
  FillClosing(p, 7, 73, true);
}

// ---- the job --------------------------------------------------------------------------------

bool LoadSlots(Printout& p) {
  ResourceIdFunc id = p.prePrinted ? p.L().prePrintedSlots : p.L().slots;
  unsigned size = 0;
  const unsigned char* data = id ? FindResourceData(kMsgClassActive, id(), &size) : nullptr;
  if (!data || size < static_cast<unsigned>(2 * p.L().slotCount)) return false;
  p.slots.assign(data, data + size);
  return true;
}

// After the printer opened: the page templates of its language.
int StartPages(void* context) {
  Printout& p = *static_cast<Printout*>(context);
  if (p.prePrinted) return 0;
  const bool english = Printer.languageVersion == 1;
  for (int n = 0; n < p.L().pages; ++n) {
    ResourceIdFunc id = english ? p.L().english[n] : p.L().polish[n];
    if (!id) continue;
    const std::vector<std::string> lines = decl::TemplateLines(id());
    for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < kRows; ++r)
      p.pages[static_cast<std::size_t>(n)].Put(static_cast<int>(r), 0, lines[r], 1, true);
  }
  return 0;
}

int PaintPage(void* context, PrintJob* job, int number, const unsigned char*) {
  Printout& p = *static_cast<Printout*>(context);
  decl::Form& f = p.pages[static_cast<std::size_t>(number - 1)];
  const int feed = p.prePrinted && number == 2 ? p.page2Feed : 0;
  const int margin = p.prePrinted ? p.offsets[number - 1] : 0;
  return write_page_edit_file(job, number, f.text.c_str(), f.bold.c_str(), f.width, f.rows, feed, margin);
}

PrintoutKey StoredKey(int owner, int form) {
  return PrintoutKey{static_cast<uint8_t>(owner), static_cast<uint8_t>(form), d4recno(AnnualReturnsBinding.table), 0,
                     WorkingYear()};
}

DbfField** Reasons(DbfField* reasons[5]) {
  static const char* const kNames[5] = {"I03", "I04", "I05", "I06", "I07"};
  for (int i = 0; i < 5; ++i) reasons[i] = R(kNames[i]);
  return reasons;
}

}  // namespace

std::string PrintDate(long day) {
  char date[9] = {};
  if (day > 0) date4assign(date, day);
  if (date[0] == 0 || date[0] == ' ') return {};
  return std::string(date + 6, 2) + "-" + std::string(date + 4, 2) + "-" + std::string(date, 4);
}

int PrintIft1r() {
  DbfTable* t = AnnualReturnsBinding.table;
  Printout p;
  p.v = Ift1rVariantOfYear(WorkingYear());
  if (!t || !p.v || d4recno(t) < 1 || f4char(R("TYP")) != 'a') return -1;
  const int32_t row = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  d4go(t, row);
  DeclarationOptionsRecord& o = DeclarationOptions;
  const Ift1rPrintLayout& l = p.L();
  int first = 1, last = l.pages;
  // The shifts of this printout (the pre-printed form's), not kept.
  int shiftX[7] = {}, shiftY[7] = {};
  int* x[10] = {};
  int* y[10] = {};
  for (int i = 0; i < l.pages; ++i) {
    x[i] = &shiftX[i];
    y[i] = &shiftY[i];
  }
  char form = 'N';
  const int accepted =
      l.prePrintedSlots
          ? DeclPrintOptionsForm("IFT-1R", &form, &first, &last, nullptr, x, y, l.pages, &o.flag[kDeclPrintZeros])
          : DeclPrintOptionsPages("IFT-1R", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &first, &last,
                                  nullptr, x, y, l.pages, &o.flag[kDeclPrintZeros]);
  int rc = kCancelled;
  d4go(t, row);
  if (accepted) {
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
    p.prePrinted = l.prePrintedSlots && form == 'T';
    const int width = p.prePrinted ? kBlankWidth : kDrawnWidth;
    p.pages.assign(static_cast<std::size_t>(l.pages), decl::Form(kRows, width));
    for (int i = 0; i < l.pages; ++i) p.offsets[i] = shiftX[i];
    p.page2Feed = shiftY[1];
    rc = -1;
    if (LoadSlots(p)) {
      // The pre-printed form's mark of the page's top.
      if (p.prePrinted) p.pages[0].Put(160 / kBlankWidth, 160 % kBlankWidth, "-----");
      FillPayerAndPerson(p);
      if (l.pages == 2) FillSectionD(p);
      else FillSections(p);
      const PrintoutKey key = StoredKey(6, 3);
      const std::string heading = PrintfQStr(MSGID(kMsgHeading), Text(R("F01")).c_str(), WorkingYear());
      DeclFormPrint job{};
      job.title = "IFT-1R";
      job.heading = heading.c_str();
      job.report = "IF1";
      job.reportWidth = kDrawnWidth;
      job.flags = kPrintFlags | (p.prePrinted ? kPrePrintedFlag : 0);
      job.pageWidth = width;
      job.pageHeight = kRows;
      job.prePrinted = p.prePrinted;
      job.pages = l.pages;
      job.first = first;
      job.last = last;
      job.key = &key;
      job.start = StartPages;
      job.paint = PaintPage;
      job.context = &p;
      rc = PrintDeclForm(job);
    }
  }
  d4go(t, row);
  if (Flag(R("A01")) == '2') {
    DbfField* reasons[5];
    PrintOrdZuForm(Reasons(reasons), 6, 0, row, 3);
    d4go(t, row);
  }
  return rc;
}

int ReprintIft1rArchive() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || d4recno(t) < 1 || f4char(R("TYP")) != 'a') return 0;
  const int32_t row = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  d4go(t, row);
  const PrintoutKey key = StoredKey(6, 3);
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "IF1", "IFT-1R", kPrintFlags);
  d4go(t, row);
  if (Flag(R("A01")) == '2') {
    const PrintoutKey ordZu = StoredKey(8, 6);
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", kPrintFlags);
    d4go(t, row);
  }
  return 0;
}
