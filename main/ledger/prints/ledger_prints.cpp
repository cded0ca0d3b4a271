/*
 * Prints the ledger for a month, a quarter or the year, either as composed form pages or through
 * the character reports. RunPrint opens the print job, chooses the way by Printer.variant and ends
 * the job. The two Compose functions bring the totals up to date, walk the entries or months and
 * fill a Composer, which holds one page image, its sums and the text copy. A page is built in a
 * fixed order: Header, the rows, then FinishPage, which prints the image and clears it. Entry
 * fields come from the ledger's current record, so the record must not move while a block is being
 * written.
 */
#include "main/ledger/prints/ledger_prints.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/ui_hooks.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/prints/ledger_report.h"

namespace {

constexpr int W = kLedgerPageWidth;

enum : unsigned { kMsgNoEntriesThisYear = 12, kMsgFontReadError = 50060 };

// The sum records: sales, other revenue, purchases, incidental costs, the
// old column, wages, other expenses, research and development.
enum : int { kSales, kOther, kPurchase, kIncidental, kOld, kWages, kExpenses, kResearch, kSumSlots };
using Sums = std::array<double, kSumSlots>;

// Where the columns of one form generation lie.
struct FormLayout {
  int headerTemplate, footerTemplate, ruleTemplate, lineTemplate, doubleTemplate;
  // Positions count from 0 on the 268-character line. lp takes the 'A' mark and lpNumber the entry
  // number; in kCurrent the two coincide.
  int lp, lpNumber, day, num, name, address, description;
  // kOlder leaves the last pair {0, 0}, and Amounts stops after 8 columns for that form.
  int amount[9][2];        // (first, width) of columns 7 .. 14 and the research value
  int k15, k15Width, k15First;
  int research, researchWidth;  // the description across column 16 (current form)
  int remarks, remarksWidth, remarksFirst;
  // The first half prints columns 0 to halfEnd - 1 and the second starts at halfStart, so they
  // share one column. In kCurrent column 7 fills 122 to 132 and column 8 starts at 134; position
  // 133 between them comes out on both halves.
  int halfEnd, halfStart;  // the two halves of variant 1
};

constexpr FormLayout kCurrent = {
    77, 78, 76, 75, 74,
    1, 1, 8, 11, 32, 68, 101,
    {{122, 11}, {134, 11}, {146, 12}, {159, 11}, {171, 11}, {183, 11}, {195, 11}, {207, 12}, {244, 11}},
    220, 11, 11,
    232, 23,
    256, 11, 11,
    134, 133,
};
constexpr FormLayout kOlder = {
    86, 87, 85, 84, 83,
    1, 3, 9, 12, 33, 69, 102,
    {{123, 13}, {137, 13}, {151, 13}, {165, 13}, {179, 12}, {192, 12}, {205, 12}, {218, 12}, {0, 0}},
    231, 13, 13,
    0, 0,
    245, 22, 22,
    137, 136,
};

DbfField* F(const char* name) { return BoundField(&LedgerBinding, name); }
// A field that is not bound counts as 0.0.
double Amount(const char* name) {
  DbfField* f = F(name);
  return f ? f4double(f) : 0.0;
}
// Keeps the trailing blanks of the fixed-width field, because callers cut the text at fixed
// offsets. An unbound field gives an empty string.
std::string Text(const char* name) {
  DbfField* f = F(name);
  return f ? std::string(f4ptr(f), f4len(f)) : std::string();
}
std::string Trimmed(const std::string& s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// One composition: the page image, its sums and the work file.
class Composer {
 public:
  // Fixes the form and the page length for the life of the object, so the print job must be open
  // first. Year 2015 takes kOlder, 2016 takes kCurrent. A row count of 0 or less falls back to 66
  // lines, an image of 66 * 268 = 17688 characters.
  Composer(int quarterly, int number)
      : form_(MainOptions.workingYear < 2016 ? kOlder : kCurrent),
        older_(MainOptions.workingYear < 2016),
        quarterly_(quarterly),
        number_(number) {
    pageLength_ = Printer.rows > 0 ? Printer.rows : 66;
    image_.assign(static_cast<std::size_t>(pageLength_) * W, ' ');
    LoadLedgerTemplate(form_.headerTemplate, header_, W, 10);
    LoadLedgerTemplate(form_.footerTemplate, footer_, W, 7);
    LoadLedgerTemplate(form_.ruleTemplate, rule_, W, 1);
    LoadLedgerTemplate(form_.lineTemplate, empty_, W, 1);
    LoadLedgerTemplate(form_.doubleTemplate, double_, W, 1);
  }
  // Closes the work file on the early error returns, where CloseWorkFile has not run.
  ~Composer() {
    if (work_) std::fclose(work_);
  }

  // Binary mode keeps the "\r\n" written by FinishPage as it is; text mode on Windows would add a
  // second carriage return. An earlier copy of the same name is overwritten.
  bool OpenWorkFile(const char* name) {
    work_ = std::fopen(OsPath(name).c_str(), "wb");
    return work_ != nullptr;
  }
  // The result of fclose counts because buffered text may reach the disk only here. Clearing work_
  // keeps the destructor from closing the file again.
  bool CloseWorkFile() {
    bool ok = work_ && std::fclose(work_) == 0;
    work_ = nullptr;
    return ok;
  }

  // The current form takes full-width amounts whatever the argument; the choice matters for the
  // older form alone.
  void SetWide(bool wide) { wide_ = wide || !older_; }
  // Everything before the current page, which for a period starts with the months before it.
  // FinishPage adds `page` to it; `period` collects the printed entries for the closing sums line.
  Sums carried{};
  Sums period{};
  Sums page{};
  int pageNumber = 1;

  // The 7 footer lines are not taken off here, so callers subtract them before placing a block.
  int LinesLeft() const { return pageLength_ - Printer.topMargin - used_; }

  // The page header of a period or of the year.
  void Header(bool year) {
    char* l0 = Line(0);
    std::memcpy(l0, header_, 10 * W);
    used_ = 10;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", MainOptions.workingYear % 10000);
    if (year) {
      PutLedgerText(l0 + 45, digits, 4);
    } else {
      PutLedgerText(l0 + 57, digits, 4);
      if (quarterly_) {
        // One digit is enough because PrintLedgerPeriod lets through quarters 1 to 4 only.
        l0[45] = static_cast<char>('0' + number_);
        PutLedgerText(l0 + 47, "kwartał"_cp, -1);
      } else {
        char month[14];
        std::snprintf(month, sizeof month, "%-13s", LedgerMonthName(number_));
        PutLedgerText(l0 + 44, month, 13);
      }
    }
    char* l1 = Line(1);
    // The limit of 210 characters ends the firm line at column 254, short of "str." at 256.
    PutLedgerText(l1 + 45, LedgerFirmLine(), 256 - 45 - 1);
    std::snprintf(digits, sizeof digits, "%4d", pageNumber % 10000);
    PutLedgerText(l1 + 256, "str.", 4);
    PutLedgerText(l1 + 264, digits, 4);
    // With two halves the number at column 264 falls on the right one, so the left one gets its
    // own.
    if (Printer.variant == 1) {
      PutLedgerText(l1, "str.", 4);
      PutLedgerText(l1 + 7, digits, 4);
    }
  }

  // Lines a new entry block needs.
  static int BlockLines(const std::vector<std::string>& names, const std::vector<std::string>& addresses) {
    // One separator and at least two text lines, because the number, K15 and the second
    // description line need them. Four names and one address give 1 + 4 = 5 lines, one of each
    // gives 3.
    return 1 + std::max<int>({2, static_cast<int>(names.size()), static_cast<int>(addresses.size())});
  }

  // One entry's block from the current ledger record.
  void Entry(const std::vector<std::string>& names, const std::vector<std::string>& addresses) {
    // Line() does no range check, so the caller must have made room with LinesLeft and BlockLines
    // before this call.
    int lines = BlockLines(names, addresses);
    char* b = Line(used_);
    std::memcpy(b, rule_, W);
    for (int i = 1; i < lines; ++i) std::memcpy(b + i * W, empty_, W);
    char* l1 = b + W;
    char* l2 = b + 2 * W;
    char lpo[16];
    std::snprintf(lpo, sizeof lpo, "%5ld", f4long(F("LPO")) % 100000);
    PutLedgerText(l1 + form_.lpNumber, lpo, 5);
    std::string date = Text("DAT");
    if (date.size() >= 8 && date[0] != ' ') {
      PutLedgerText(l1 + form_.day, date.substr(6, 2).c_str(), 2);
      // A quarter mixes months, so the month goes under the day: "20240315" prints 15 with 03
      // below it. A monthly page has the month in its header.
      if (quarterly_) PutLedgerText(l2 + form_.day, date.substr(4, 2).c_str(), 2);
    }
    std::string num = Text("NUM");
    PutLedgerText(l1 + form_.num, num.substr(0, 20).c_str(), 20);
    PutLedgerText(l2 + form_.num, num.substr(20).c_str(), 10);
    // Must follow the number: on the current form both start at column 1, and the mark takes the
    // place of the number's first character, a blank below 10000.
    if (f4char(F("ANU")) == 'A') l1[form_.lp] = 'A';
    for (std::size_t i = 0; i < names.size(); ++i) PutLedgerText(b + (i + 1) * W + form_.name, names[i].c_str(), 35);
    for (std::size_t i = 0; i < addresses.size(); ++i)
      PutLedgerText(b + (i + 1) * W + form_.address, addresses[i].c_str(), 32);
    PutLedgerText(l1 + form_.description, Text("OP1").c_str(), 20);
    PutLedgerText(l2 + form_.description, Text("OP2").c_str(), 20);
    Sums row = EntrySums();
    Amounts(l1, row, true);
    std::string k15 = Text("K15");
    PutLedgerText(l1 + form_.k15, k15.substr(0, form_.k15First).c_str(), form_.k15Width);
    PutLedgerText(l2 + form_.k15, k15.substr(form_.k15First).c_str(), form_.k15Width);
    std::string uwa = Text("UWA");
    if (older_) {
      PutLedgerText(l1 + form_.remarks, uwa.c_str(), form_.remarksWidth);
    } else {
      std::string re1 = Text("RE1");
      PutLedgerText(l1 + form_.research, re1.substr(0, 23).c_str(), 23);
      // The first 23 characters fill columns 232 to 254 of the upper line. The remaining 7 end at
      // 238 on the lower one, which leaves 244 to 254 there for the value.
      PutLedgerText(l2 + form_.research, re1.substr(23).c_str(), 7);
      PutLedgerAmount(l2 + form_.amount[8][0], form_.amount[8][1], row[kResearch], 1, 0);
      PutLedgerText(l1 + form_.remarks, uwa.substr(0, 11).c_str(), 11);
      PutLedgerText(l2 + form_.remarks, uwa.substr(11).c_str(), 11);
    }
    used_ += lines;
    // An entry marked 'A' is printed but stays out of the page and period sums, and so out of the
    // carried ones.
    if (f4char(F("ANU")) != 'A')
      for (int i = 0; i < kSumSlots; ++i) {
        page[i] += row[i];
        period[i] += row[i];
      }
  }

  // The separator, the double rule and the line with the sums.
  void Totals(const Sums& sums) {
    std::memcpy(Line(used_), rule_, W);
    std::memcpy(Line(used_ + 1), double_, W);
    std::memcpy(Line(used_ + 2), empty_, W);
    Amounts(Line(used_ + 2), sums, false);
    used_ += 3;
  }
  void BlankBlock() {
    std::memcpy(Line(used_), rule_, W);
    std::memcpy(Line(used_ + 1), empty_, W);
    std::memcpy(Line(used_ + 2), empty_, W);
    used_ += 3;
  }
  // A month row of the year page: separator and one line.
  void MonthRow(int month, const Sums& sums) {
    std::memcpy(Line(used_), rule_, W);
    char* l = Line(used_ + 1);
    std::memcpy(l, empty_, W);
    PutLedgerText(l + 70, LedgerMonthName(month), 13);
    Amounts(l, sums, false);
    used_ += 2;
  }

  // The footer, the output of the page and its copy in the work file.
  // `total`, when given, stands on "Razem" instead of the carried sums.
  int FinishPage(const Sums* total = nullptr) {
    char* f = Line(used_);
    std::memcpy(f, footer_, 7 * W);
    Amounts(f + W, page, false);
    Amounts(f + 3 * W, carried, false);
    // The addition must come after the carried line and before "Razem". With 1000.00 carried and
    // 200.00 on the page the footer shows 200.00, 1000.00 and 1200.00, and the next page starts
    // with 1200.00 carried.
    for (int i = 0; i < kSumSlots; ++i) carried[i] += page[i];
    Amounts(f + 5 * W, total ? *total : carried, false);
    used_ += 7;
    int rc = Output();
    // This range test governs the copy alone; Output above has been called for the page in any
    // case. A toPage of 0 means no upper limit.
    if (rc == 0 && Printer.fromPage <= pageNumber && (Printer.toPage == 0 || Printer.toPage >= pageNumber) && work_) {
      for (int i = 0; i < used_; ++i) {
        std::fwrite(Line(i), 1, W, work_);
        std::fwrite("\r\n", 1, 2, work_);
      }
      std::fputc('\f', work_);
    }
    ++pageNumber;
    // Sums and image start afresh for the next page, while `carried` and `period` live on. The
    // caller must write a new Header before further rows, since used_ is back at 0.
    page = Sums{};
    std::fill(image_.begin(), image_.end(), ' ');
    used_ = 0;
    return rc;
  }

 private:
  char* Line(int n) { return image_.data() + static_cast<std::size_t>(n) * W; }

  static Sums EntrySums() {
    Sums s{};
    s[kSales] = Amount("PSP");
    s[kOther] = Amount("POP");
    s[kPurchase] = Amount("ZAK");
    s[kIncidental] = Amount("UBO");
    s[kWages] = Amount("WYN");
    s[kExpenses] = Amount("INN");
    s[kResearch] = MainOptions.workingYear < 2016 ? 0.0 : Amount("RE2");
    return s;
  }

  // Columns 7 to 14 (and the research value of the current form).
  void Amounts(char* line, const Sums& s, bool zeroBlank) {
    // The order matches form_.amount: columns 9 and 14 are added up here from their two neighbours
    // and are not stored in Sums.
    const double values[9] = {s[kSales],      s[kOther], s[kSales] + s[kOther], s[kPurchase],
                              s[kIncidental], s[kWages], s[kExpenses],         s[kWages] + s[kExpenses],
                              s[kResearch]};
    for (int i = 0; i < (older_ ? 8 : 9); ++i) {
      int first = form_.amount[i][0], width = form_.amount[i][1];
      if (!wide_) {
        // With separators the older form keeps 11 (columns 7 to 10) or 10
        // characters, right-aligned in the column.
        int w = i < 4 ? 11 : 10;
        // Moves the start so that the right edge stays put. Column 7 of the older form is (123,
        // 13); with w = 11 it becomes (125, 11), and both end at column 135.
        first += width - w;
        width = w;
      }
      PutLedgerAmount(line + first, width, values[i], zeroBlank, !wide_);
    }
  }

  int Output() {
    int top = Printer.topMargin;
    // The 9-pin kinds leave this branch and print the page turned by Sideways. Other printers get
    // two sheets, each with its own top margin and form feed.
    if (Printer.variant == 1 && Printer.kind != kPrnEpson9 && Printer.kind != kPrnIbm9) {
      for (int half = 0; half < 2; ++half) {
        int from = half == 0 ? 0 : form_.halfStart;
        int to = half == 0 ? form_.halfEnd : W;
        if (half == 1 && drukuj_top_margin() != 0) return -1;
        if (half == 0 && drukuj_top_margin() != 0) return -1;
        if (PrintRange(from, to) != 0 || drukuj_form_feed() != 0) return -1;
      }
      return 0;
    }
    if (Printer.variant == 1) return Sideways();
    if (drukuj_top_margin() != 0 || PrintRange(0, W) != 0) return -1;
    // When margin and image fill the page exactly, the line feeds have already reached the next
    // sheet, and a form feed would eject a blank one.
    if (used_ + top != pageLength_ && drukuj_form_feed() != 0) return -1;
    return 0;
  }
  int PrintRange(int from, int to) {
    std::string text;
    for (int i = 0; i < used_; ++i) {
      text.assign(Line(i) + from, static_cast<std::size_t>(to - from));
      if (drukuj(text.c_str()) != 0 || drukuj_line_feed(1) != 0) return -1;
    }
    return 0;
  }
  // The page turned sideways as a raster for the 9-pin printers: one
  // graphics command per character position, the lines from the last to
  // the first, 16 glyph columns each.  A glyph's rows become the needle
  // columns (its leftmost dot on the top needle), so the page comes out
  // turned a quarter clockwise.
  int Sideways() {
    if (LoadSidewaysGlyphs() != 0) return -1;
    const std::vector<unsigned char>& glyphs = sidewaysGlyphs_;
    int count = used_ * 16;
    for (int pos = 0; pos < W; ++pos) {
      std::string cmd;
      if (Printer.kind == kPrnEpson9) cmd = {27, '*', 2};
      else cmd = {27, 'Y'};
      // The column count goes low byte first: 66 lines give 66 * 16 = 1056 = 0x0420, sent as 0x20
      // and then 0x04. It must equal the number of data bytes that follow, or the printer takes
      // data for commands.
      cmd += static_cast<char>(count & 0xFF);
      cmd += static_cast<char>((count >> 8) & 0xFF);
      for (int line = used_ - 1; line >= 0; --line) {
        unsigned char c = static_cast<unsigned char>(Line(line)[pos]);
        // Codes below 32 have no glyph and print as a blank. Code 255 gives index 223, the last of
        // the 224 glyphs.
        const unsigned char* g = &glyphs[static_cast<std::size_t>(c >= 32 ? c - 32 : 0) * kGlyphBytes];
        for (int k = kGlyphBytes - 1; k >= 0; --k) cmd += static_cast<char>(g[k]);
      }
      cmd += {27, 'J', 17, '\r'};
      // Sent with an explicit length, because glyph bytes may be 0 and would end a C string early.
      if (fwrite_spec(cmd.data(), static_cast<int>(cmd.size()), 0) != 0) return -1;
    }
    static const char kAdvance[4] = {27, 'J', 17, '\r'};
    // Feeds the paper on past the last character position, in the same steps as the printed ones.
    for (int i = 0; i < 37; ++i)
      if (fwrite_spec(kAdvance, 4, 0) != 0) return -1;
    return 0;
  }
  // The glyph table of the sideways output: the program's bitmap printer
  // font of 8 x 16 dots (the one the raster pages print with), 224 glyphs
  // for the codes 32 to 255, 16 rows of one byte each, read once per
  // composition.  0, or -1 when the font file is missing (after the raster
  // code's message) or is not of that cell.
  int LoadSidewaysGlyphs() {
    if (!sidewaysGlyphs_.empty()) return 0;
    PrnFontInfo font = PrnFontOf(kSidewaysFont, 0);
    std::vector<unsigned char> data;
    // A row is a single byte, so a cell wider than 8 dots cannot be used, and the row count must
    // match the 16 data bytes Sideways sends per character.
    if (font.cellWidth > 8 || font.cellHeight != kGlyphBytes || PrnLoadFontFile(font.file, &data) != 0) return -1;
    if (data.size() < kGlyphCount * kGlyphBytes) {
      std::string text = PrintfQStr(MSGID(kMsgFontReadError), font.file);
      EnvAlarm(text.c_str());
      return -1;
    }
    data.resize(kGlyphCount * kGlyphBytes);
    // Stored only after the checks, so a failed load leaves the table empty and a later page tries
    // again.
    sidewaysGlyphs_ = std::move(data);
    return 0;
  }
  static constexpr std::size_t kGlyphCount = 224;
  static constexpr int kGlyphBytes = 16;
  // The font code of the 8 x 16 bitmap font (raster.h).
  static constexpr int kSidewaysFont = 41;

  FormLayout form_;
  bool older_;
  int quarterly_, number_;
  bool wide_ = true;
  int pageLength_ = 66;
  int used_ = 0;
  std::vector<char> image_;
  char header_[10 * W], footer_[7 * W], rule_[W], empty_[W], double_[W];
  std::FILE* work_ = nullptr;
  std::vector<unsigned char> sidewaysGlyphs_;
};

// The non-empty lines of the fields, in order.
std::vector<std::string> NonEmpty(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) {
    std::string t = Trimmed(Text(n));
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

// Takes the month from characters 4 and 5 of a YYYYMMDD date: "20240315" gives 3. A blank or short
// date gives 0, which lies before any period, so the entry is passed over.
int MonthOfEntry() {
  std::string d = Text("DAT");
  if (d.size() < 8 || d[4] < '0' || d[4] > '9') return 0;
  return (d[4] - '0') * 10 + (d[5] - '0');
}

Sums RowSums(const LedgerMonthTotals& t) {
  Sums s{};
  s[kSales] = t.wyr;
  s[kOther] = t.usl;
  s[kPurchase] = t.zak;
  s[kIncidental] = t.ubo;
  s[kOld] = t.rek;
  s[kWages] = t.wyn;
  s[kExpenses] = t.inn;
  s[kResearch] = MainOptions.workingYear < 2016 ? 0.0 : t.brk;
  return s;
}

// Variant 2: the character layouts by the sheet of the print settings.
int CharacterPrint(int number, int quarterly, bool year) {
  bool wide = Printer.widePaper == 1;
  if (year) return wide ? PrintLedgerYearWide() : PrintLedgerYearNarrow();
  return wide ? PrintLedgerPeriodWide(number, quarterly) : PrintLedgerPeriodNarrow(number, quarterly);
}

// The job is ended on each path, also when init_prn fails. A failure while ending it turns a
// successful print into -1.
int RunPrint(const char* reportKey, int number, int quarterly, bool year) {
  if (init_prn(LedgerBinding.table, reportKey, "Księga"_cp, kLedgerPageWidth, 1 | kPrnShowPageRange) != 0) {
    deinit_prn();
    return -1;
  }
  int rc;
  if (Printer.variant == 2) {
    rc = CharacterPrint(number, quarterly, year);
  } else {
    rc = year ? ComposeLedgerYearPage() : ComposeLedgerPeriodPages(number, quarterly);
  }
  if (deinit_prn() != 0) rc = -1;
  return rc;
}

}  // namespace

int PrintLedgerPeriod(int number, int quarterly) {
  // The composers rely on this range: a quarter n becomes months 3n - 2 to 3n, which must stay
  // within 1 to 12.
  if (number < 1 || number > (quarterly ? 4 : 12)) return -1;
  return RunPrint(quarterly ? "KSK" : "KSI", number, quarterly, false);
}

int PrintLedgerYear() { return RunPrint("KSR", 0, 0, true); }

int ComposeLedgerPeriodPages(int number, int quarterly) {
  DbfTable* ledger = LedgerBinding.table;
  if (!ledger || !LedgerBinding.tags[4]) return -1;
  int first = quarterly ? 3 * number - 2 : number;
  int last = quarterly ? 3 * number : number;
  if (RecomputeLedgerTotalsForReaders() != 0) return -1;
  Composer c(quarterly, number);
  int wide = LedgerWideAmounts(last, 1);
  if (wide < 0) return -1;
  c.SetWide(wide == 1);
  // Months before the period open the carried sums, so the first page continues from January. For
  // quarter 2 (first = 4) these are months 1 to 3.
  for (int m = 1; m < first; ++m) {
    LedgerMonthTotals t{};
    if (ReadLedgerMonthTotals(m, &t) != 0) return -1;
    Sums s = RowSums(t);
    for (int i = 0; i < kSumSlots; ++i) c.carried[i] += s[i];
  }
  d4tag_select(ledger, LedgerBinding.tags[4]);
  int rc = d4top(ledger);
  if (rc != 0 && rc != kDbfEof) return -1;
  if (!c.OpenWorkFile(quarterly ? "Kpirgr.$KW" : "Kpirgr.$MC")) return -1;
  if (Printer.variant == 1) Printer.sheetsPerPage = 2;
  c.Header(false);
  while (rc == 0) {
    int month = MonthOfEntry();
    // Stopping here relies on tag 4 giving the entries in month order.
    if (month > last) break;
    if (month >= first) {
      std::vector<std::string> names = NonEmpty({"NA1", "NA2", "NA3", "NA4"});
      std::vector<std::string> addresses = NonEmpty({"MIA", "UL1", "UL2"});
      // A block that does not fit above the 7-line footer starts a new page. With 66 lines, no
      // margin and a 10-line header 49 lines remain, room for sixteen 3-line blocks.
      if (c.LinesLeft() - 7 < Composer::BlockLines(names, addresses)) {
        if (c.FinishPage() != 0) return -1;
        c.Header(false);
      }
      c.Entry(names, addresses);
    }
    rc = d4skip(ledger, 1);
    if (rc != 0 && rc != kDbfEof) return -1;
  }
  // The sums take 3 lines and the footer 7, so with 10 or fewer lines left they move to a page of
  // their own.
  if (c.LinesLeft() <= 10) {
    if (c.FinishPage() != 0) return -1;
    c.Header(false);
  }
  // Blank blocks then fill the form down to the footer, as long as more than 17 lines are free.
  c.Totals(c.period);
  while (c.LinesLeft() - 7 > 10) c.BlankBlock();
  if (c.FinishPage() != 0) return -1;
  return c.CloseWorkFile() ? 0 : -1;
}

int ComposeLedgerYearPage() {
  DbfTable* ledger = LedgerBinding.table;
  if (!ledger) return -1;
  // An empty ledger ends with a message and counts as success, so nothing is composed.
  if (d4reccount(ledger) <= 0) {
    EnvInformation(MSGID(kMsgNoEntriesThisYear));
    return 0;
  }
  if (RecomputeLedgerTotalsForReaders() != 0) return -1;
  Composer c(0, 0);
  int wide = LedgerWideAmounts(12, 1);
  if (wide < 0) return -1;
  c.SetWide(wide == 1);
  if (!c.OpenWorkFile("Kpirgr.$RO")) return -1;
  // Makes sure the range does not start after the single page of this print, which would keep it
  // out of the work file.
  Printer.fromPage = c.pageNumber;
  c.Header(true);
  for (int m = 1; m <= 12; ++m) {
    LedgerMonthTotals t{};
    if (ReadLedgerMonthTotals(m, &t) != 0) return -1;
    Sums s = RowSums(t);
    c.MonthRow(m, s);
    for (int i = 0; i < kSumSlots; ++i) c.page[i] += s[i];
  }
  // The year totals on "Razem": zeros on "Suma strony" and "Przeniesienie".
  Sums year = c.page;
  c.page = Sums{};
  if (c.FinishPage(&year) != 0) return -1;
  return c.CloseWorkFile() ? 0 : -1;
}
