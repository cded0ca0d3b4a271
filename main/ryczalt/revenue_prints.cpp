// The revenue register's prints by rate, its column report, posting order
// and statistics.
#include "main/ryczalt/revenue_prints.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ledger/posting_order.h"
#include "common/lists/book_tabulogram.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/column_report.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/books/column_pages.h"
#include "main/ledger/ledger_menu.h"
#include "main/ryczalt/revenue_screen.h"
#include "main/ryczalt/revenue_tools.h"

namespace {

// Prints the revenue register by month, quarter or year, as text pages or through the column
// report, and also its column list, cash-method list, posting order and statistics. The layout of
// the working year decides the amount columns, and both page forms take them from the same Sums
// array: rate columns, then the total, then in some layouts the amount taken off it. Month and
// quarter prints walk the entries in the order of the month tag; the year print and the statistics
// read stored month records, so totals are recomputed before them. RunPrint opens and closes the
// printer around the register prints.
enum : unsigned {
  kMsgTenInch = 11,            // "Wydruk na drukarce 10 calowej dostępny tylko w trybie graficznym !"
  kMsgNoEntriesThisYear = 12,  // "Brak pozycji w aktualnym roku!"
  kMsgResetFilters = 50010,    // "Czy usunąć filtry ?"
  kMsgPleaseWait = 50030,
};

constexpr int W = 179;          // the text page's width
constexpr int G = 209;          // the graphic page's width
// Amount column i starts at 46 + 11 * i and is 10 wide, leaving one character between columns:
// column 2 takes 68 to 77.
constexpr int kAmountStart = 46, kAmountStep = 11, kAmountWidth = 10, kRemarksWidth = 20;
constexpr int kHeaderLines = 10, kSumLines = 7, kYearLines = 3;
// Room for the rate columns, the total and the amount taken off it; slots a layout does not use
// stay 0.
constexpr int kSlots = kRevenueMaxRates + 2;

using Sums = std::array<double, kSlots>;

int Year() { return EnvCurrent()->workingYear; }
const RevenueLayout& Layout() { return RevenueLayoutFor(Year()); }
// The printed amount columns: the rate columns, the total, and up to 2020
// the 10 % column after it.
int AmountCount() { return Layout().printCount + 1 + (Layout().totalLess >= 0 ? 1 : 0); }

// Takes off trailing blanks and keeps leading ones; a field the table lacks gives an empty string.
std::string Text(int field) {
  DbfField* f = RevenueField(field);
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The amounts of the current entry in print order.
Sums EntryAmounts() {
  const RevenueLayout& l = Layout();
  Sums s{};
  for (int i = 0; i < l.printCount; ++i) s[i] = RevenueColumnAmount(l.printColumns[i]);
  double total = ROUND(RevenueAmount(kRevRaz), 2);
  if (l.totalLess >= 0) {
    // The total is printed without this amount, which follows in a column of its own: 1000 with
    // 200 taken off prints 800 and 200. The difference is rounded again to drop the binary
    // remainder of the subtraction.
    double less = ROUND(RevenueAmount(l.totalLess), 2);
    s[l.printCount] = ROUND(total - less, 2);
    s[l.printCount + 1] = less;
  } else {
    s[l.printCount] = total;
  }
  return s;
}

// A field without a month total counts as 0.
double TotalsOf(const RevenueMonthTotals& t, int field) {
  switch (field) {
    case kRevHan: return t.han;
    case kRevPro: return t.pro;
    case kRevUsl: return t.usl;
    case kRevNaj: return t.naj;
    case kRevNaw: return t.naw;
    case kRevNie: return t.nie;
    case kRevKom: return t.kom;
    case kRevZdr: return t.zdr;
    case kRevUin: return t.uin;
    case kRevWza: return t.wza;
    case kRevRaz: return t.raz;
    default: return 0;
  }
}

// The amounts of a month record in print order.
Sums MonthAmounts(const RevenueMonthTotals& t) {
  const RevenueLayout& l = Layout();
  Sums s{};
  for (int i = 0; i < l.printCount; ++i) {
    const RevenueRateColumn& c = l.printColumns[i];
    // A printed column may join two fields; a negative plus means there is no second one.
    s[i] = TotalsOf(t, c.field) + (c.plus >= 0 ? TotalsOf(t, c.plus) : 0);
  }
  if (l.totalLess >= 0) {
    s[l.printCount] = ROUND(t.raz - TotalsOf(t, l.totalLess), 2);
    s[l.printCount + 1] = TotalsOf(t, l.totalLess);
  } else {
    s[l.printCount] = t.raz;
  }
  return s;
}

// Writes inside a line that is already filled, without a terminator. With zeroBlank set zeros are
// left out, as on entry rows; month rows and sums print them.
void PutAmounts(char* line, const Sums& s, bool zeroBlank, int start = kAmountStart, int step = kAmountStep,
                int width = kAmountWidth) {
  for (int i = 0; i < AmountCount(); ++i) PutLedgerAmount(line + start + i * step, width, s[i], zeroBlank, 0);
}

// The remarks follow the last amount column: with 9 amounts they start at 46 + 9 * 11 = 145.
int RemarksColumn() { return kAmountStart + AmountCount() * kAmountStep; }

// Splits a text into parts of `width` characters (at most `parts`).
std::vector<std::string> Parts(const std::string& text, std::size_t width, std::size_t parts) {
  // Text beyond the last part is dropped: 45 characters with width 20 and 2 parts give 20 and 20.
  // An empty text gives no parts.
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size() && out.size() < parts; at += width) out.push_back(text.substr(at, width));
  return out;
}

// The text page of a month, a quarter or the year, its sums and work file.
class TextPages {
 public:
  // Loads the line templates of the working year's layout once; pages are then built by copying
  // and filling them.
  explicit TextPages(int quarter, int number) : quarter_(quarter), number_(number) {
    const RevenueLayout& l = Layout();
    LoadLedgerTemplate(l.printHeader, header_, W, kHeaderLines);
    // The rule line and the empty line share one template of two lines, which is cut in half here.
    char two[2 * W];
    LoadLedgerTemplate(l.printRule, two, W, 2);
    std::memcpy(rule_, two, W);
    std::memcpy(empty_, two + W, W);
    LoadLedgerTemplate(l.printEntry, entry_, W, 1);
    LoadLedgerTemplate(l.printClosing, closing_, W, 1);
    LoadLedgerTemplate(l.printSums, sums_, W, kSumLines);
    LoadLedgerTemplate(l.printYear, yearBlock_, W, kYearLines);
    // A printer that reports no rows is taken to have 66.
    pageLength_ = Printer.rows > 0 ? Printer.rows : 66;
  }
  // Closes the work file when a print returns early on an error; after Close the pointer is null
  // and nothing is closed twice.
  ~TextPages() {
    if (work_) std::fclose(work_);
  }
  bool Open(const char* name) {
    work_ = std::fopen(OsPath(name).c_str(), "w+b");
    return work_ != nullptr;
  }
  // Reports a failed fclose too, since buffered lines may be written only then.
  bool Close() {
    bool ok = work_ && std::fclose(work_) == 0;
    work_ = nullptr;
    return ok;
  }
  int LinesLeft() const { return linesLeft_; }

  // Starts an empty page and clears the page sums but not the running ones. With 66 lines and a
  // top margin of 2, 54 lines are left after the heading.
  void Header(bool year) {
    page_.clear();
    pageSums = Sums{};
    linesLeft_ = pageLength_ - Printer.topMargin;
    for (int i = 0; i < kHeaderLines; ++i) page_.emplace_back(header_ + i * W, W);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", Year() % 10000);
    PutLedgerText(page_[0].data() + 14, digits, 4);
    if (!year) {
      if (quarter_) {
        PutLedgerText(page_[0].data() + 19, "kwartał"_cp, -1);
        // The word before it takes columns 19 to 25, so the digit stands at 27 after one blank.
        page_[0][27] = static_cast<char>('0' + number_);
      } else {
        PutLedgerText(page_[0].data() + 19, LedgerMonthName(number_), 13);
      }
    }
    PutLedgerText(page_[1].data() + 14, LedgerFirmLine(), 140);
    std::snprintf(digits, sizeof digits, "%4d", pageNumber % 10000);
    PutLedgerText(page_[1].data() + W - 12, "str.", 4);
    PutLedgerText(page_[1].data() + W - 7, digits, 4);
    // The rate headings of the layouts up to 2021 come from the options.
    const RevenueLayout& l = Layout();
    for (int i = 0; i < l.printCount; ++i) {
      // A negative rate index marks a column whose heading stays as the template has it.
      if (l.printColumns[i].rate < 0) continue;
      char rate[16];
      std::snprintf(rate, sizeof rate, "%5.2f %%", MainOptions.lumpSumRates[l.printColumns[i].rate]);
      std::string t = rate;
      // Centres the rate in its column: "12.50 %" has 7 characters, so (10 - 7) / 2 puts 1 blank
      // before it. The min keeps the difference from going below zero.
      t = std::string((kAmountWidth - std::min<int>(kAmountWidth, static_cast<int>(t.size()))) / 2, ' ') + t;
      PutLedgerText(page_[5].data() + kAmountStart + i * kAmountStep, t.c_str(), kAmountWidth);
    }
    linesLeft_ -= kHeaderLines;
  }

  // The current entry: its rule line and its lines.
  void Entry() {
    const bool current = Layout().kind == kRevenueFrom2022;
    // Three lines are prepared, the most an entry can need, and just the used ones go to the page.
    std::vector<std::string> lines(3, std::string(entry_, W));
    char lpo[16];
    std::snprintf(lpo, sizeof lpo, "%5ld", f4long(RevenueField(kRevLpo)) % 100000);
    PutLedgerText(lines[0].data() + 1, lpo, 5);
    PutLedgerText(lines[0].data() + 7, DateFmtQStr(f4ptr(RevenueField(kRevDat)), "DD-MM-YY"), 8);
    PutLedgerText(lines[0].data() + 16, DateFmtQStr(f4ptr(RevenueField(kRevDpr)), "DD-MM-YY"), 8);
    std::string num = Text(kRevNum);
    // From 2022 a document number longer than 20 characters runs on to a second line; before that
    // the rest is cut off.
    std::vector<std::string> numbers = Parts(num, 20, current ? 2 : 1);
    std::vector<std::string> remarks;
    if (current) {
      std::string a = Text(kRevUw1), b = Text(kRevUw2);
      // From 2022 both remarks are joined by a blank and flow over up to three lines, 60
      // characters in all; older layouts give each remark one line of its own.
      remarks = Parts(a.empty() ? b : b.empty() ? a : a + " " + b, kRemarksWidth, 3);
    } else {
      remarks.push_back(Text(kRevUw1).substr(0, kRemarksWidth));
      if (!Text(kRevUw2).empty()) remarks.push_back(Text(kRevUw2).substr(0, kRemarksWidth));
    }
    // A number of 30 characters and remarks of 45 need 2 and 3 lines, so 3 are used; with the rule
    // line above them the page loses 4.
    std::size_t used = std::max<std::size_t>({1, numbers.size(), remarks.size()});
    for (std::size_t i = 0; i < numbers.size(); ++i) PutLedgerText(lines[i].data() + 25, numbers[i].c_str(), 20);
    for (std::size_t i = 0; i < remarks.size(); ++i)
      PutLedgerText(lines[i].data() + RemarksColumn(), remarks[i].c_str(), kRemarksWidth);
    Sums s = EntryAmounts();
    PutAmounts(lines[0].data(), s, true);
    page_.emplace_back(rule_, W);
    for (std::size_t i = 0; i < used; ++i) page_.push_back(lines[i]);
    linesLeft_ -= 1 + static_cast<int>(used);
    for (int i = 0; i < kSlots; ++i) pageSums[i] += s[i];
  }

  // Adds the month into the page sums, which become the year's sums because PrintYearText puts all
  // twelve rows on one page.
  void MonthRow(int month, const Sums& s) {
    page_.emplace_back(rule_, W);
    std::string line(entry_, W);
    PutLedgerText(line.data() + 25, LedgerMonthName(month), 20);
    PutAmounts(line.data(), s, false);
    page_.push_back(line);
    linesLeft_ -= 2;
    for (int i = 0; i < kSlots; ++i) pageSums[i] += s[i];
  }

  void Closing() {
    page_.emplace_back(rule_, W);
    page_.emplace_back(closing_, W);
    linesLeft_ -= 2;
  }
  void BlankPair() {
    page_.emplace_back(rule_, W);
    page_.emplace_back(empty_, W);
    linesLeft_ -= 2;
  }

  // The page-sum block: this page, carried, running after this page.
  void SumBlock() {
    for (int i = 0; i < kSumLines; ++i) page_.emplace_back(sums_ + i * W, W);
    std::size_t at = page_.size() - kSumLines;
    PutAmounts(page_[at].data(), pageSums, false);
    // Printed before this page is added, so it shows what earlier pages brought. With 700 running
    // and 300 on this page the three rows read 300, 700 and 1000.
    PutAmounts(page_[at + 2].data(), running, false);
    for (int i = 0; i < kSlots; ++i) running[i] += pageSums[i];
    PutAmounts(page_[at + 4].data(), running, false);
    linesLeft_ -= kSumLines;
  }
  void YearBlock(const Sums& year) {
    for (int i = 0; i < kYearLines; ++i) page_.emplace_back(yearBlock_ + i * W, W);
    // The amounts go on the middle line of the three.
    PutAmounts(page_[page_.size() - 2].data(), year, false);
  }

  // Prints the page and copies it into the work file.
  int Print() {
    int rc = drukuj_top_margin();
    for (std::string& line : page_) {
      std::string out = line;
      // The printer gets the line without trailing blanks, while the work file below receives it
      // at full width.
      out.erase(out.find_last_not_of(' ') == std::string::npos ? 0 : out.find_last_not_of(' ') + 1);
      // After the first failure nothing more is sent to the printer, but the page is still counted
      // and cleared.
      if (rc == 0 && (drukuj(out.c_str()) != 0 || drukuj_line_feed(1) != 0)) rc = -1;
    }
    // The form feed is left out when margin and lines fill the page exactly: 62 lines out of 66
    // get one, 66 do not.
    if (rc == 0 && static_cast<int>(page_.size()) + Printer.topMargin != pageLength_ && drukuj_form_feed() != 0) rc = -1;
    // The work file holds just the pages in the chosen range; toPage 0 means no upper end, so 2
    // and 0 keep page 2 and all after it.
    if (rc == 0 && work_ && Printer.fromPage <= pageNumber && (Printer.toPage == 0 || Printer.toPage >= pageNumber)) {
      for (const std::string& line : page_) {
        std::fwrite(line.data(), 1, line.size(), work_);
        std::fwrite("\r\n", 1, 2, work_);
      }
      std::fputc('\f', work_);
    }
    ++pageNumber;
    page_.clear();
    return rc;
  }

  // pageSums belong to one page and are cleared by Header; running lives through the whole print
  // and grows in SumBlock.
  Sums pageSums{}, running{};
  int pageNumber = 1;

 private:
  int quarter_, number_;
  int pageLength_ = 66, linesLeft_ = 0;
  std::vector<std::string> page_;
  char header_[kHeaderLines * W], rule_[W], empty_[W], entry_[W], closing_[W], sums_[kSumLines * W],
      yearBlock_[kYearLines * W];
  std::FILE* work_ = nullptr;
};

int EntryMonth() { return date4month(f4ptr(RevenueField(kRevDpr))); }

int PrintPeriodText(int number, int quarterly) {
  DbfTable* t = RevenueTable();
  if (RecomputeRevenueTotalsForReaders() != 0) return -1;
  // Quarter 2 covers months 4 to 6; a month is its own first and last.
  const int first = quarterly ? 3 * number - 2 : number, last = quarterly ? 3 * number : number;
  TextPages p(quarterly, number);
  // The order by month lets the loop stop at the first entry past the period instead of reading on
  // to the end.
  d4tag_select(t, RevenueTag(kRevTagMonth));
  int rc = d4top(t);
  if (rc < 0) return -1;
  if (!p.Open(quarterly ? "Ryczgr.$KW" : "Ryczgr.$MC")) return -1;
  p.Header(false);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    int month = EntryMonth();
    if (month > last) break;
    if (month < first) continue;
    p.Entry();
    // An entry takes at most 4 lines. Started with 11 left it leaves 7, exactly the size of the
    // sum block, so 10 or fewer is the point at which the page has to be closed.
    if (p.LinesLeft() <= 10) {
      p.SumBlock();
      if (p.Print() != 0) return -1;
      p.Header(false);
    }
  }
  if (rc < 0) return -1;
  // Closes the list, then fills with pairs of rule and empty line so that the sums stand near the
  // foot: 52 lines left shrink to 16, and the 7 lines of sums follow.
  p.Closing();
  while (p.LinesLeft() - kSumLines > 10) p.BlankPair();
  p.SumBlock();
  if (p.Print() != 0) return -1;
  return p.Close() ? 0 : -1;
}

int PrintYearText() {
  DbfTable* t = RevenueTable();
  // An empty register is reported to the user and counts as success.
  if (d4reccount(t) <= 0) {
    Informacja(MSGID(kMsgNoEntriesThisYear));
    return 0;
  }
  if (RecomputeRevenueTotalsForReaders() != 0) return -1;
  TextPages p(0, 0);
  if (!p.Open("Ryczgr.$RO")) return -1;
  p.Header(true);
  for (int m = 1; m <= 12; ++m) {
    RevenueMonthTotals totals{};
    if (ReadRevenueMonthTotals(m, &totals) != 0) return -1;
    p.MonthRow(m, MonthAmounts(totals));
  }
  // Has to come before any new Header, which would clear the page sums taken here as the year's.
  p.YearBlock(p.pageSums);
  if (p.Print() != 0) return -1;
  return p.Close() ? 0 : -1;
}

// ---- the graphic print (10-inch printers in graphic mode) ------------------------------------

int g_first = 1, g_last = 12, g_quarterly = 0, g_number = 1, g_yearPrint = 0, g_month = 0;

// The text is a block of rows of G characters each without line ends, so text + G is the second
// row. Two rows are filled here, while the headers count three for the title.
void GraphicTitle(char* text, int page) {
  char head[64];
  if (g_yearPrint)
    std::snprintf(head, sizeof head, "Rok %04d", Year());
  else if (g_quarterly)
    std::snprintf(head, sizeof head, "Rok %04d kwartał - %d"_cp, Year(), g_number);
  else
    std::snprintf(head, sizeof head, "Rok %04d miesiąc - %s"_cp, Year(), LedgerMonthName(g_number));
  PutLedgerText(text, head, 60);
  PutLedgerText(text + 80, "EWIDENCJA PRZYCHODÓW"_cp, -1);
  std::string firm = std::string("Nazwa firmy - ") + LedgerFirmLine();
  PutLedgerText(text + G, firm.c_str(), 180);
  char p[16];
  std::snprintf(p, sizeof p, "str. %d", page);
  PutLedgerText(text + G + G - 10, p, 10);
}

// The column headings of the graphic page: 12 characters apart from 58.
int GraphicHeadings(char* text) {
  const RevenueLayout& l = Layout();
  std::memset(text, '-', G);
  PutLedgerText(text + G, "  Lp.  Data wpisu  Data przych. Nr dowodu", -1);
  for (int i = 0; i < l.printCount; ++i) {
    std::string h;
    if (l.printColumns[i].rate >= 0) {
      char r[16];
      std::snprintf(r, sizeof r, "%5.2f %%", MainOptions.lumpSumRates[l.printColumns[i].rate]);
      h = r;
    } else {
      h = l.printColumns[i].heading;
    }
    // Columns start every 12 characters from 58 and are 11 wide, matching GraphicAmounts: column 3
    // starts at 94. A change of step must be made in both.
    PutLedgerText(text + G + 58 + i * 12, h.c_str(), 11);
  }
  PutLedgerText(text + G + 58 + l.printCount * 12, "Ogółem"_cp, 11);
  if (l.totalLess >= 0) PutLedgerText(text + G + 58 + (l.printCount + 1) * 12, "Kwota opod.", 11);
  PutLedgerText(text + G + 58 + AmountCount() * 12, "Uwagi", 20);
  std::memset(text + 2 * G, '-', G);
  return 3;
}

int GraphicFirstHeader(intptr_t, ColumnReportContext* c, char* text, char*) {
  GraphicTitle(text, c->page);
  return 3 + GraphicHeadings(text + 3 * G);
}
int GraphicNextHeader(intptr_t, ColumnReportContext* c, char* text, char*) {
  GraphicTitle(text, c->page);
  // With headersMode 0 later pages get the title closed by a rule, 3 rows in all, instead of the 6
  // with column headings.
  if (Printer.headersMode == 0) {
    std::memset(text + 2 * G, '-', G);
    return 3;
  }
  return 3 + GraphicHeadings(text + 3 * G);
}

void GraphicAmounts(char* line, const double* a) {
  for (int i = 0; i < AmountCount(); ++i) PutLedgerAmount(line + 58 + i * 12, 11, a[i], 0, 0);
}

// Called for one row at a time; the result is the number of text lines filled, and c->end tells
// the report to stop. The year print gives a month per call, the others an entry.
int GraphicRow(intptr_t, ColumnReportContext* c, char* text, char*) {
  DbfTable* t = RevenueTable();
  if (g_yearPrint) {
    if (g_month > 12) {
      c->end = 1;
      return 0;
    }
    RevenueMonthTotals totals{};
    if (ReadRevenueMonthTotals(g_month, &totals) != 0) return -1;
    Sums s = MonthAmounts(totals);
    PutLedgerText(text + 25, LedgerMonthName(g_month), 20);
    GraphicAmounts(text, s.data());
    // Hands the amounts to the report, which supplies the page, carried, running and report sums
    // used further down. The whole array is copied, unused zeros included.
    std::copy(s.begin(), s.begin() + kSlots, c->rowAmounts);
    c->count = 1;
    int lines = 1;
    // December gets no rule below it, because GraphicFinal opens with its own.
    if (g_month < 12) std::memset(text + G, '-', G), lines = 2;
    ++g_month;
    if (g_month > 12) c->end = 1;
    return lines;
  }
  if (d4eof(t)) {
    c->end = 1;
    return 0;
  }
  int month = EntryMonth();
  int lines = 0;
  // An entry before the period fills no lines and the report goes on to the next one.
  if (month >= g_first && month <= g_last) {
    const bool current = Layout().kind == kRevenueFrom2022;
    const char* form = current ? "DD-MM-CCYY" : "DD-MM-YY";
    char lpo[16];
    std::snprintf(lpo, sizeof lpo, "%5ld", f4long(RevenueField(kRevLpo)) % 100000);
    PutLedgerText(text + 1, lpo, 5);
    PutLedgerText(text + 8, DateFmtQStr(f4ptr(RevenueField(kRevDat)), form), 10);
    PutLedgerText(text + 20, DateFmtQStr(f4ptr(RevenueField(kRevDpr)), form), 10);
    std::string num = Text(kRevNum);
    PutLedgerText(text + 33, num.substr(0, 20).c_str(), 20);
    lines = 1;
    if (current && num.size() > 20) PutLedgerText(text + G + 33, num.substr(20, 20).c_str(), 20), lines = 2;
    Sums s = EntryAmounts();
    GraphicAmounts(text, s.data());
    std::copy(s.begin(), s.begin() + kSlots, c->rowAmounts);
    c->count = 1;
    int remarks = 58 + AmountCount() * 12;
    PutLedgerText(text + remarks, Text(kRevUw1).c_str(), 30);
    if (!Text(kRevUw2).empty()) {
      // The second remark goes under the first from 2022; older layouts put it 31 characters
      // further right on the same line.
      if (current) PutLedgerText(text + G + remarks, Text(kRevUw2).c_str(), 30), lines = 2;
      else PutLedgerText(text + remarks + 31, Text(kRevUw2).c_str(), 30);
    }
    std::memset(text + lines * G, '-', G);
    ++lines;
  }
  // The table is in month order, so the first entry past the period ends the report: for quarter 1
  // an entry of April stops it. Otherwise the table moves on here, ready for the next call.
  if (month > g_last || d4skip(t, 1) != 0 || d4eof(t)) c->end = 1;
  return lines;
}

// Amounts on rows 0, 2 and 4 with rules between them, 6 rows in all; PrintGraphic reserves the
// same number at the foot of each page.
int GraphicPageSums(intptr_t, ColumnReportContext* c, char* text, char*) {
  if (g_yearPrint) return 0;
  PutLedgerText(text + 20, "Podsumowanie strony", -1);
  GraphicAmounts(text, c->pageSums);
  PutLedgerText(text + 2 * G + 20, "Przeniesienie z poprz. strony", -1);
  GraphicAmounts(text + 2 * G, c->carriedSums);
  PutLedgerText(text + 4 * G + 20, "Suma przych. od początku m-ca"_cp, -1);
  GraphicAmounts(text + 4 * G, c->runningSums);
  std::memset(text + G, '-', G);
  std::memset(text + 3 * G, '-', G);
  std::memset(text + 5 * G, '=', G);
  return 6;
}

// A month or quarter ends with the page-sum block, even when sums on each page are switched off;
// the year ends with its total between two double rules.
int GraphicFinal(intptr_t user, ColumnReportContext* c, char* text, char* attributes) {
  if (!g_yearPrint) return GraphicPageSums(user, c, text, attributes);
  std::memset(text, '=', G);
  PutLedgerText(text + G + 25, "RAZEM", -1);
  GraphicAmounts(text + G, c->reportSums);
  std::memset(text + 2 * G, '=', G);
  return 4;
}

// The shared variables are set before the report starts, since its callbacks depend on them. Both
// margins of the shared Printer settings are set to 0 and left so.
int PrintGraphic(int number, int quarterly, bool year) {
  if (RecomputeRevenueTotalsForReaders() != 0) return -1;
  g_yearPrint = year;
  g_quarterly = quarterly;
  g_number = number;
  g_first = quarterly ? 3 * number - 2 : number;
  g_last = quarterly ? 3 * number : number;
  g_month = 1;
  DbfTable* t = RevenueTable();
  d4tag_select(t, RevenueTag(kRevTagMonth));
  // The year print reads month records by number and needs no starting entry.
  if (!year && d4top(t) < 0) return -1;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  // Keeps 6 lines free for GraphicPageSums, and none when no page sums are wanted.
  int reserve = Printer.summariesMode == 1 && !year ? 6 : 0;
  PrintColumnReport(0, 0, G, reserve, GraphicFirstHeader, year ? nullptr : GraphicNextHeader, GraphicRow,
                    year || Printer.summariesMode != 1 ? nullptr : GraphicPageSums, GraphicFinal);
  return 0;
}

// By the printer: text print on wide paper, graphic print on a 10-inch
// printer in graphic mode, else the 10-inch message.
int ByPrinter(int number, int quarterly, bool year) {
  if (Printer.widePaper == 1) return year ? PrintYearText() : PrintPeriodText(number, quarterly);
  if (!(PrnJobSettings.variantFlags & kVariantCharacter)) return PrintGraphic(number, quarterly, year);
  Uwaga(MSGID(kMsgTenInch));
  return -1;
}

int RunPrint(const char* key, unsigned options, int number, int quarterly, bool year) {
  if (init_prn(RevenueTable(), key, "Ewidencja przychodu", W, static_cast<int>(options)) != 0) {
    // The printer is released even when it could not be set up.
    deinit_prn();
    return -1;
  }
  int rc = ByPrinter(number, quarterly, year);
  // A failure at closing turns a finished print into -1.
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

}  // namespace

int PrintRevenueRegisterPeriod(int number, int quarterly) {
  // Quarters run from 1 to 4 and months from 1 to 12; anything else returns before the printer is
  // touched.
  if (number < 1 || number > (quarterly ? 4 : 12)) return -1;
  return RunPrint(quarterly ? "ERK" : "ERM", 0x7C02, number, quarterly, false);
}

int PrintRevenueRegisterYear() { return RunPrint("ERR", 0x0C02, 0, 0, true); }

// Kind 1 prints a month, 2 the year, 3 a quarter and 4 the cash-method list.
int RevenuePrintItem(int kind) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = RevenueTable();
  int month = 1, quarter = 1;
  // The period is asked before the lock is taken, so the register is not held while the user
  // decides; 0 means the question was cancelled.
  if (kind == 1 && (month = AskRevenuePrintMonth(1)) == 0) return 0;
  if (kind == 3 && (quarter = AskRevenuePrintQuarter(1)) == 0) return 0;
  if (kind == 4) return PrintCashMethodList();
  // Printing changes the tag and the record, so the place is noted first and restored at the end,
  // also when the lock is refused.
  RevenuePlace place = NoteRevenuePlace();
  if (set_lock(t, -1) == 0) {
    if (kind == 1) PrintRevenueRegisterPeriod(month, 0);
    if (kind == 3) PrintRevenueRegisterPeriod(quarter, 1);
    if (kind == 2) PrintRevenueRegisterYear();
    d4unlock(t);
  }
  return BackToRevenuePlace(place);
}

// ---- the column report ----------------------------------------------------------------------

namespace {

// For an entry with 'A' in ANU the amounts are emptied in the record buffer, so that neither its
// row nor the sums carry them.
int BlankCancelledRow(void*) {
  if (f4char(RevenueField(kRevAnu)) != 'A') return 0;
  const RevenueLayout& l = Layout();
  for (int i = 0; i < l.formCount; ++i)
    if (DbfField* f = RevenueField(l.formFields[i])) f4blank(f);
  // These three may lie outside the form's fields of a layout and are blanked by name; blanking
  // one twice does no harm.
  for (int field : {kRevNaj, kRevNaw, kRevRaz})
    if (DbfField* f = RevenueField(field)) f4blank(f);
  // Without this the blanked amounts could be written to the table when it moves to the next
  // record.
  RevenueTable()->recordChanged = 0;
  return 0;
}

}  // namespace

int PrintRevenueTabulogram(int) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b) return 0;
  return PrintBookTabulogram(b, RevenueTable(), &s->filters, BlankCancelledRow);
}

// ---- the cash-method list ------------------------------------------------------------------

namespace {

// The codes are the values of ZRK that SourceTest compares; the null entry ends the list.
const CodeListEntry kSources[] = {
    {"1. SPRZEDAŻ     "_cp, 1}, {"2. ZAKUPY       ", 2}, {"3. DOWODY WEWN. ", 3},
    {"4. AMORTYZACJE  ", 4},    {"5. PENSJE-BRUTTO", 5}, {"6. PENSJE-ZUS   ", 6},
    {"7. UMOWY-BRUTTO ", 7},    {"8. UMOWY-ZUS    ", 8}, {"9. SPRZEDAŻ pom."_cp, 9},
    {nullptr, 0},
};
int SourceTest(DbfField* field, int code, DbfTable*) { return f4int(field) == code ? 45 : 40; }
int CashMarkTest(DbfField* field, DbfTable*) { return f4char(field) == 'T' ? 45 : 40; }

// The filters of the list in place of the browse's: the cash-method mark
// switched on and fixed, the dates and the posting source.
void DefineCashMethodFilters(RevenueScreen* s) {
  // Uses the same storage as the browse's own filters, so the caller has to free those before and
  // rebuild them afterwards.
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  FilterItem* mark = DefineFilter(RevenueField(kRevKas), "metoda kasowa..", " metoda kasowa", kFilterMark,
                                  kFilterFixed | kFilterForceOn, (kMarkStarts << 8) | 'T');
  if (mark) {
    mark->test.mark = CashMarkTest;
    mark->active = 1;
  }
  s->dateFrom = DefineFilter(RevenueField(kRevDpr), "od dnia........", " od:", kFilterDate, 0);
  s->dateTo = DefineFilter(RevenueField(kRevDpr), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  if (FilterItem* f = DefineFilter(RevenueField(kRevZrk), "źródło księg..."_cp, " źródło:"_cp, kFilterCodeList, 0,
                                   kSources))
    f->test.choice = SourceTest;
  // This set has no account filter, and the old pointer would lead into items that have been
  // reset.
  s->accountNumber = nullptr;
  s->filters.off = 0;
}

TabuColumn g_cashColumns[10];

void DefineCashMethodColumns() {
  ResetTabuDefinition(g_cashColumns, sizeof g_cashColumns);
  // Date columns share a full-date cell of width 10, as DD-MM-CCYY needs; a column that could not
  // be defined is passed over.
  auto date = [](const char* name, const char* second, int field, int group) {
    if (TabuColumn* c = DefineTabuColumn(name, second, RevenueFieldSlot(field), kTabuChosen, group)) {
      c->value = FullDateCell;
      c->width = 10;
    }
  };
  date("data", "wystawienia", kRevDwf, 1);
  DefineTabuColumn("nr dokumentu", nullptr, RevenueFieldSlot(kRevNum), kTabuChosen, 2);
  DefineTabuColumn("należność"_cp, nullptr, RevenueFieldSlot(kRevKnf), kTabuChosen | kTabuSummed, 3);
  date("data", "zapłaty"_cp, kRevDnf, 4);
  DefineTabuColumn("lp", "ewid.", RevenueFieldSlot(kRevLpo), kTabuChosen, 5);
  date("data", "ewid.", kRevDat, 6);
  DefineTabuColumn("ewid.", "sprzedaż"_cp, RevenueFieldSlot(kRevRaz), kTabuChosen | kTabuSummed, 7);
}

}  // namespace

int PrintCashMethodList() {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = RevenueTable();
  int32_t current = d4recno(t);
  // The browse's filters give way to those of the list while it is printed, since both live in the
  // screen.
  FreeFilters(&s->filters);
  DefineCashMethodFilters(s);
  OpenFiltersWindow(&s->filters);
  DefineCashMethodColumns();
  PrintBookColumns(g_cashColumns, b, t, &s->filters, BlankCancelledRow, "RYKASA");
  BrowseDispFilterState(0);
  FreeFilters(&s->filters);
  // Builds the browse's own filters again; without it the browse would stay limited to cash-method
  // entries.
  DefineRevenueFilters();
  // The list moved the table, so the browse is put back on the entry it came from if that number
  // still exists.
  if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
  return browse_call(0, d4recno(t));
}

// ---- the posting order ----------------------------------------------------------------------

int PrintRevenuePostingOrder(double amount) {
  PostingOrderText order{};
  order.table = RevenueTable();
  order.printKey = "PKR";
  order.printOptions = 0x0900;
  order.book = "RYCZAŁT"_cp;
  order.bookColumn = 116;
  order.number = f4long(RevenueField(kRevLpo));
  order.entryDate = f4ptr(RevenueField(kRevDat));
  order.document = Text(kRevNum);
  std::string a = Text(kRevUw1), b = Text(kRevUw2);
  while (!a.empty() && a.front() == ' ') a.erase(0, 1);
  while (!b.empty() && b.front() == ' ') b.erase(0, 1);
  // Joins the two remarks with one blank when both are filled, else takes the filled one, so no
  // stray blank stands at either end.
  order.text = a.empty() ? b : b.empty() ? a : a + " " + b;
  order.amount = amount;
  order.recordKind = 6;
  order.record = static_cast<int32_t>(f4long(RevenueField(kRevRec)));
  return PrintPostingOrderPage(order);
}

int RevenuePostingOrderItem(int) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  int window = Desktop.currentWindow;
  int32_t rec = d4recno(RevenueTable());
  if (OpenTaxpayerTable() == 0) {
    double amount = ROUND(RevenueAmount(kRevRaz), 2);
    // An entry with a total of 0 gets no order.
    if (amount != 0) PrintRevenuePostingOrder(amount);
  }
  // Closed on both paths, and the handle set to null so that later code sees the table as closed.
  if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  w4select(window);
  return browse_call(0, rec);
}

// ---- statistics ----------------------------------------------------------------------------

int RevenueStatisticsWidth(int year) { return year == 2021 ? 113 : 125; }
// Leaves room for record 13, the last one filled: it lands on row 2 * 13 + 1 = 27 from 2022 and on
// row 28 before.
int RevenueStatisticsRows(int year) { return year >= 2022 ? 30 : 31; }

// The page is one block of rows times width characters without line ends; the template is loaded
// first and the figures are written over it.
void FillRevenueStatistics(char* page, int width, int rows) {
  const int year = Year();
  const int layout = RevenueLayoutOfYear(year);
  LoadLedgerTemplate(Layout().statistics, page, width, rows);
  auto put = [&](int row, int col, double v, bool groups) {
    // An amount that would cross the right edge or the bottom is left out: at width 113 column 101
    // ends at 112 and fits. Without the test it would run into the next row or past the buffer.
    if (row < rows && col + 11 <= width) PutLedgerAmount(page + row * width + col, 11, v, 0, groups);
  };
  auto rate = [&](int row, int col, int index) {
    char t[8];
    std::snprintf(t, sizeof t, "%4.1f", MainOptions.lumpSumRates[index]);
    // Four characters are copied without the terminator, which would otherwise cut the row: 8.5
    // becomes " 8.5".
    if (row < rows && col + 4 <= width) std::memcpy(page + row * width + col, t, 4);
  };
  if (layout == kRevenue2021) {
    // The two lists run in parallel: the rate with index 8 stands over column 7, the one with
    // index 7 over column 19.
    const int cols[] = {7, 19, 31, 43, 55, 67, 79, 91}, rates[] = {8, 7, 9, 4, 2, 3, 1, 0};
    for (int i = 0; i < 8; ++i) rate(1, cols[i], rates[i]);
  } else if (layout == kRevenueUpTo2020) {
    const int cols[] = {8, 23, 38, 53, 68, 84, 99}, rates[] = {0, 1, 2, 7, 8, 4, 10};
    for (int i = 0; i < 7; ++i) rate(2, cols[i], rates[i]);
  }
  for (int r = 1; r <= 13; ++r) {
    RevenueMonthTotals t{};
    // A record that cannot be read leaves its row as the template has it.
    if (ReadRevenueMonthTotals(r, &t) != 0) continue;
    if (layout == kRevenueFrom2022) {
      // From 2022 the table has no column of its own for NAJ, so it is added to USL; the order
      // follows the columns from left to right.
      const double v[] = {t.wza, t.uin, t.zdr, t.naw, t.kom, t.nie, t.usl + t.naj, t.pro, t.han, t.raz};
      for (int i = 0; i < 10; ++i) put(2 * r + 1, 4 + 12 * i, v[i], false);
    } else if (layout == kRevenue2021) {
      const double v[] = {t.wza, t.uin, t.naw, t.nie, t.usl, t.naj, t.pro, t.han, t.raz};
      const int c[] = {4, 16, 28, 40, 52, 64, 76, 88, 101};
      for (int i = 0; i < 9; ++i) put(2 * r + 2, c[i], v[i], false);
    } else {
      const double v[] = {t.han, t.pro, t.usl, t.uin, t.wza, t.nie, t.naw, t.raz};
      for (int i = 0; i < 8; ++i) put(2 * r + 2, 5 + 15 * i, v[i], true);
    }
  }
}

int RevenueStatisticsItem(int) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b) return 0;
  // When the filtering step does not succeed nothing is computed, and control goes straight to the
  // question about resetting the filters.
  if (FilterBookBrowse(b, &s->filters)) {
    RevenuePlace place = NoteRevenuePlace();
    Environment* env = EnvCurrent();
    int window = env->messageWindow;
    if (window >= 0) {
      w4activate(window);
      w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
    }
    // The figures come from the month records, so these are brought up to date under the lock
    // before the page is filled; a failure shows no page.
    int rc = LockAndRecomputeRevenueTotals();
    if (window >= 0) w4deactivate(window);
    BackToRevenuePlace(place);
    if (rc == 0) {
      const int width = RevenueStatisticsWidth(Year()), rows = RevenueStatisticsRows(Year());
      // The second block has the same size and stays blank: the viewer and the printer expect an
      // attribute for each character.
      std::vector<char> text(static_cast<std::size_t>(width * rows), ' '), bold(text.size(), ' ');
      FillRevenueStatistics(text.data(), width, rows);
      const char* title = "Statystyka ryczałtu"_cp;
      // The page is printed when the viewer is left with F2; init_prn is not called otherwise, so
      // deinit_prn has nothing to undo.
      if (edytuj_memory(text.data(), bold.data(), rows, width, title, 1, 1, 1) == kKeyF2 &&
          init_prn(RevenueTable(), "SUM", title, 125, 0x0900) == 0) {
        for (;;) {
          char line[96];
          std::snprintf(line, sizeof line, "%s za rok %4d", title, Year());
          conv_str(line, static_cast<int>(std::strlen(line)));
          if (drukuj_top_margin() != 0 || drukuj_nazwa_wlasciciela() != 0 || drukuj(line) != 0 ||
              drukuj_line_feed(2) != 0 || print_lines(text.data(), bold.data(), width, 0, rows, 0, -1) != 0 ||
              drukuj_form_feed() != 0)
            break;
          // Tested after printing, so one copy comes out in any case: copiesLeft 2 gives three.
          if (env->copiesLeft <= 0) break;
          --env->copiesLeft;
        }
        deinit_prn();
      }
    }
  }
  AskResetFilter(&s->filters);
  return browse_call(0, d4recno(RevenueTable()));
}
