// The detailed payroll list (see detailed_list.h).
#include "modules/records/payroll/lists/detailed_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned { kMsgTooManyComponents = 188 };
// The components have rows 10 to 40, that is 31 lines, above the box of sums that starts at row
// 44.
constexpr int kWidth = 104, kRows = 63, kFirstComponentRow = 10, kLastComponentRow = 40;

inline constexpr int (*PageBefore2022)() = RecordsResource<143>;
inline constexpr int (*Page2022)() = RecordsResource<124>;
inline constexpr int (*PageAfter2022)() = RecordsResource<349>;

// A template by working year and the fields of its right block, rows 49
// to 61 ("" an empty row, "DWY" the payment date).
struct DetailedVariant {
  int fromYear;
  int (*page)();
  const char* right[13];
};
// Must stay in ascending order of year, because VariantOf takes the last entry that fits. The
// first starts at 0, so every working year finds one.
const DetailedVariant kVariants[] = {
    {0, PageBefore2022, {"DOP", "POP", "POS", "POD", "ODL", "OBP", "NPO", "ODZ", "ZAZ", "WYP", "PCO", "SCO", "DWY"}},
    {2022, Page2022, {"UKS", "DOP", "POP", "POS", "POD", "ODL", "NPO", "ODZ", "ZAZ", "WYP", "PCO", "SCO", "DWY"}},
    {2023, PageAfter2022, {"", "DOP", "POP", "POS", "POD", "ODL", "NPO", "ODZ", "ZAZ", "WYP", "PCO", "SCO", "DWY"}},
};
// The newest variant not later than the year wins: 2021 takes the first, 2022 the second, 2023 and
// later the third.
const DetailedVariant& VariantOf(int year) {
  const DetailedVariant* v = &kVariants[0];
  for (const DetailedVariant& x : kVariants)
    if (x.fromYear <= year) v = &x;
  return *v;
}

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trim(DbfField* f) { return f ? FldQStr(f, kQsTrimRight) : std::string(); }

// The page being filled, as lines of text over the template. The column passed to Put must not be
// negative.
struct Page {
  std::vector<std::string> lines;
  void Put(int row, int col, const std::string& text) {
    // Text for a row outside the page is dropped.
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    std::string& l = lines[static_cast<std::size_t>(row)];
    // A line too short for the text is first lengthened with blanks; otherwise the characters
    // below are overwritten and the rest stays in place.
    if (l.size() < static_cast<std::size_t>(col) + text.size()) l.resize(static_cast<std::size_t>(col) + text.size(), ' ');
    l.replace(static_cast<std::size_t>(col), text.size(), text);
  }
  void Amount(int row, int col, double v, int width = 10) {
    char text[32];
    // An amount that rounds to zero is printed as plain 0.0, so that -0.004 does not appear as
    // "-0.00".
    std::snprintf(text, sizeof text, "%*.2f", width, ROUND(v, 2) == 0 ? 0.0 : ROUND(v, 2));
    Put(row, col, text);
  }
  void Number(int row, int col, long v, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%*ld", width, v);
    Put(row, col, text);
  }
};

std::string ShortDate(const std::string& d) {
  if (d.size() < 8 || d[0] == ' ') return "";
  // The year has two digits here: "20240315" becomes "15-03/24". LongDate gives "15-03-2024" for
  // the same day.
  return d.substr(6, 2) + "-" + d.substr(4, 2) + "/" + d.substr(2, 2);
}
std::string LongDate(const std::string& d) {
  if (d.size() < 8 || d[0] == ' ') return "";
  return d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(0, 4);
}

// Returns exactly kRows lines of kWidth characters whatever the resource holds. Without the
// resource the page is blank, and the values are still put on it.
std::vector<std::string> TemplateLines(int resource) {
  std::vector<std::string> lines(kRows, std::string(kWidth, ' '));
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, resource, &size);
  if (!data) return lines;
  std::string text(reinterpret_cast<const char*>(data), size);
  // The text ends at the first zero byte, if the resource has one.
  text = text.substr(0, text.find('\0'));
  std::size_t at = 0;
  for (int i = 0; i < kRows && at <= text.size(); ++i) {
    const std::size_t end = text.find('\n', at);
    std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Short lines are padded and long ones cut, so fixed columns can be written to.
    l.resize(kWidth, ' ');
    lines[static_cast<std::size_t>(i)] = l;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

std::vector<std::vector<std::string>> g_pages;

// Prints the pages collected by the two entry points, then empties the list so they are not held
// or printed again.
int ShowPages() {
  if (g_pages.empty()) return 0;
  PrintLinePages(TaxpayerBinding.table, "SUD", "Lista płac - szczegóły."_cp, kWidth, kRows, g_pages);
  g_pages.clear();
  return 0;
}

}  // namespace

// Builds the page from the current row of the salaries table, so the caller must have positioned
// it. The salaries table is not moved here.
std::vector<std::string> DetailedListPage(int year) {
  const DetailedVariant& v = VariantOf(year);
  Page p{TemplateLines(v.page())};
  if (TaxpayerBinding.table) {
    p.Put(0, 12, Trim(BoundField(&TaxpayerBinding, "NA1")));
    p.Put(1, 12, Trim(BoundField(&TaxpayerBinding, "NA2")));
  }
  p.Put(5, 12, Trim(R("NAZ")));
  p.Put(6, 12, Trim(R("IMI")));
  p.Number(5, 96, f4long(R("MIE")), 2);
  p.Put(5, 98, "/" + std::to_string(year));
  p.Number(6, 100, f4long(R("NRL")), 3);

  // The components, each with its second name on the next line when it
  // has one, while they fit above the box of sums.
  DbfTable* t = SalaryComponentsBinding.table;
  if (t) {
    // The seek and the skips change the tag and position of the shared components table, so both
    // are noted and put back after the loop.
    DbfTag* tag = d4tag_selected(t);
    const int32_t at = d4recno(t);
    const long row = f4long(R("REC"));
    int line = kFirstComponentRow, ordinal = 0;
    // 2 means the seek stopped at a later key; the REK test below then ends the loop at once, as
    // it does after the row's last component.
    for (int rc = SeekComponentsBySalaryRow(row); rc == 0 || rc == 2; rc = d4skip(t, 1)) {
      if (d4eof(t) || f4long(C("REK")) != row) break;
      if (d4deleted(t)) continue;
      const std::string second = Trim(C("NA2"));
      const int needs = second.empty() ? 1 : 2;
      // A component is never split from its second name. At row 40 one with a single line still
      // fits, but one needing two would reach row 41, so the message appears and the remaining
      // components are left out.
      if (line + needs - 1 > kLastComponentRow) {
        Uwaga(MSGID(kMsgTooManyComponents));
        break;
      }
      p.Number(line, 2, ++ordinal, 2);
      p.Put(line, 7, Trim(C("KZU")));
      p.Put(line, 13, Trim(C("NA1")));
      p.Amount(line, 49, f4double(C("KWO")));
      p.Put(line, 59, ShortDate(Text(C("DOD"))));
      p.Put(line, 68, ShortDate(Text(C("DDO"))));
      p.Number(line, 79, f4long(C("ILS")), 3);
      p.Number(line, 88, f4long(C("ILD")), 3);
      p.Number(line, 97, f4long(C("ILG")), 3);
      if (!second.empty()) p.Put(line + 1, 13, second);
      line += needs;
    }
    d4tag_select(t, tag);
    if (at >= 1 && at <= d4reccount(t)) d4go(t, at);
  }
  // The box of sums: additions, benefits and deductions.
  const char* sums[4][3] = {{"DPI", "SPI", "PPI"}, {"DZP", "SZP", "PZP"}, {"DNI", "SNI", "PNI"},
                            {"DZN", "SZN", "PZN"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) p.Amount(44 + r, 60 + 15 * c, f4double(R(sums[r][c])));
  // The left block.
  p.Amount(49, 19, f4double(R("BRP")));
  p.Amount(50, 19, f4double(R("KUZ")));
  // A null name leaves that cell of the template as it is, so only the amounts the row has are
  // printed.
  const struct {
    int row;
    const char* base;
    const char* employee;
    const char* employer;
  } left[] = {{52, "PER", "KEU", "KEP"}, {53, nullptr, "KRU", "KRP"}, {54, "PCW", "KCU", nullptr},
              {55, nullptr, nullptr, "KWP"}, {56, "PSZ", "KZU", nullptr}, {57, nullptr, nullptr, "FPP"},
              {58, nullptr, nullptr, "FGP"}, {59, nullptr, nullptr, "FEP"}, {60, nullptr, "PFE", "RE2"}};
  for (const auto& l : left) {
    if (l.base) p.Amount(l.row, 16, f4double(R(l.base)));
    if (l.employee) p.Amount(l.row, 31, f4double(R(l.employee)));
    if (l.employer) p.Amount(l.row, 46, f4double(R(l.employer)));
  }
  // The right block.
  for (int i = 0; i < 13; ++i) {
    const std::string name = v.right[i];
    const int row = 49 + i;
    // An empty name skips the row without closing the gap, so the later fields keep their rows.
    if (name.empty()) continue;
    if (name == "DWY") {
      p.Put(row, 93, LongDate(Text(R("DWY"))));
    } else if (name == "POS") {
      const double rate = f4double(R("POS"));
      char text[16];
      // A rate stored as 17.8 is printed as 17.75; other rates are printed as stored, to two
      // decimals.
      std::snprintf(text, sizeof text, "%5.2f", rate == 17.8 ? 17.75 : rate);
      p.Put(row, 94, text);
    } else {
      p.Amount(row, 91, f4double(R(name.c_str())));
    }
  }
  return p.lines;
}

int PrintDetailedListCurrent() {
  g_pages.clear();
  g_pages.push_back(DetailedListPage(EnvCurrent()->workingYear));
  return ShowPages();
}

int PrintDetailedListsAll() {
  g_pages.clear();
  const int year = EnvCurrent()->workingYear;
  // Each page is built while the walk stands on its row, because DetailedListPage reads the
  // current one. With no row passing the filter nothing is printed.
  ForEachFilteredRow([&] {
    g_pages.push_back(DetailedListPage(year));
    return 0;
  });
  return ShowPages();
}
