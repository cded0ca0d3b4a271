// The annual printouts of the ZUS register (see zus_annual_prints.h).
#include "modules/records/declarations/zus/zus_annual_prints.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/private_tables.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_totals.h"
#include "modules/records/shell/records_resources.h"

// Builds and prints two yearly documents for one person and insurance title, from the last report
// of each month. Run first fills a temporary table with the distinct pairs of person and title and
// lets the user pick a row; that row then stays current and drives everything after it. Matches
// finds the person's rows in the monthly reports, the page builders turn them into filled forms,
// and Print writes, shows and stores them. The short getters read the current record of shared
// table bindings, so each step depends on the record the step before left current. The temporary
// table has to live until printing ends.
TableBinding RmuaWorkBinding;

namespace {

constexpr int kRows = 63, kRmuaWidth = 130, kInfoWidth = 127;
constexpr int kRmuaEntries = 14, kRmuaBreaks = 15;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
enum : unsigned { kMsgNoEmployee = 37, kMsgNoPartner = 46, kMsgNoData = 50066 };

inline constexpr int (*AnnualRmuaPage1)() = RecordsResource<182>;
inline constexpr int (*AnnualRmuaPage2)() = RecordsResource<183>;
inline constexpr int (*AnnualInfoPage1)() = RecordsResource<32>;
inline constexpr int (*AnnualInfoPage)() = RecordsResource<33>;

// Filled when the work table is created and needed again to remove it, so it must not change in
// between.
char g_workName[kPrivateTableNameSize] = {};

int Year() { return EnvCurrent()->workingYear; }
DbfField* W(const char* name) { return BoundField(&RmuaWorkBinding, name); }
DbfField* R(const char* name) { return BoundField(&ZusDeclarationsBinding, name); }
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* B(const char* name) { return BoundField(&ZusBreaksBinding, name); }
// Null while the taxpayer table is closed; Text then gives an empty string and the payer's boxes
// stay blank.
DbfField* P(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
double Sd(const char* name) { return f4double(S(name)); }
long Sl(const char* name) { return f4long(S(name)); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// The field's bytes at full width, padding included. Keys and comparisons use this form, because
// index keys are built from fixed widths; trimmed text would shift the parts of a joined key.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
// A blank or invalid date gives an empty string instead of an empty date pattern on the form.
std::string DateText(DbfField* f) { return f && date4long(f4ptr(f)) > 0 ? std::string(FldFullDateQStr(f)) : ""; }
bool Begins(const std::string& code, const char* prefix) { return code.compare(0, std::strlen(prefix), prefix) == 0; }
// Amounts that round to zero leave the box blank: 0.004 prints nothing, 1234.5 prints as "
// 1234.50", padded to nine characters so that the decimal points line up.
std::string Amount(double v) {
  if (ROUND(v, 2) == 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%9.2f", ROUND(v, 2) + 0.0);
  return text;
}

// A template longer than the page is cut at kRows.
decl::Form Page(int id, int width) {
  decl::Form f(kRows, width);
  const std::vector<std::string> lines = decl::TemplateLines(id);
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < kRows; ++r)
    f.Put(static_cast<int>(r), 0, lines[r], 1, true);
  return f;
}

// ---- the month walk ---------------------------------------------------------------------

struct MonthReport {
  int month, number;
  long rec;
  int32_t row;
};
// The last report of every month, by month.
std::vector<MonthReport> LastReports() {
  std::vector<MonthReport> last;
  DbfTable* t = ZusDeclarationsBinding.table;
  if (!t) return last;
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    const int month = static_cast<int>(f4long(R("MIE"))), number = static_cast<int>(f4long(R("INR")));
    bool found = false;
    for (MonthReport& m : last)
      if (m.month == month) {
        found = true;
        if (number > m.number) m = {month, number, f4long(R("REC")), r};
      }
    if (!found) last.push_back({month, number, f4long(R("REC")), r});
  }
  // The pages and entries come out in calendar order only because of this sort; records may have
  // been added in any order.
  std::sort(last.begin(), last.end(), [](const MonthReport& a, const MonthReport& b) { return a.month < b.month; });
  return last;
}

std::string ReportId(const MonthReport& m) { return PrintfQStr("%02d/%02d", m.number, m.month); }

// The chosen person's rows of the title in every month's last report: the
// report and the person row's record.
struct Match {
  MonthReport report;
  int32_t row;
};
// Reads the person and title from the current work row. The result holds record numbers, so a
// caller has to go to each record before using the S getters. Empty when either table is not open.
std::vector<Match> Matches() {
  std::vector<Match> found;
  DbfTable* s = ZusPersonContributionsBinding.table;
  if (!s || !RmuaWorkBinding.table) return found;
  const long person = f4long(W("REK"));
  const std::string code = Stored(W("KTU"));
  for (const MonthReport& m : LastReports()) {
    d4tag_select(s, ZusPersonContributionsBinding.tags[0]);
    char key[8];
    // The tag's key is the report's number right-justified to five characters: report 42 is sought
    // as "   42".
    std::snprintf(key, sizeof key, "%5ld", m.rec);
    int rc = d4seek(s, key);
    if (rc < 0) break;
    // When the report has no rows the seek stops on a later key or at the end of the table, and
    // the REK test ends the loop before anything is taken.
    for (; rc >= 0 && !d4eof(s) && Sl("REK") == m.rec; rc = d4skip(s, 1))
      if (!d4deleted(s) && Sl("KOD") == person && Stored(S("KTU")) == code) found.push_back({m, d4recno(s)});
  }
  return found;
}

struct BreakRow {
  std::string code, from, to, days, amount;
};
// Takes the breaks of the person row that is current in the contributions table, so that row must
// be selected first. The fields are turned into text at once, because the next skip moves the
// record they are read from.
std::vector<BreakRow> Breaks() {
  std::vector<BreakRow> rows;
  DbfTable* t = ZusBreaksBinding.table;
  if (!t) return rows;
  const long rec = Sl("REC");
  d4tag_select(t, ZusBreaksBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5ld", rec);
  for (int rc = d4seek(t, key); rc >= 0 && !d4eof(t) && f4long(B("REC")) == rec; rc = d4skip(t, 1))
    if (!d4deleted(t))
      rows.push_back({Text(B("KOD")), DateText(B("DOD")), DateText(B("DDO")), Text(B("ILZ")), Text(B("KWO"))});
  return rows;
}

// ---- the annual RMUA ----------------------------------------------------------------

void RmuaHeader(decl::Form& f, const std::string& pesel) {
  f.Put(0, 79, std::to_string(Year()));
  f.Put(3, 16, Text(P("SKN")));
  f.Put(4, 16, Text(P("NIP")));
  f.Put(4, 47, Text(P("REG")));
  // FIZF "T" adds the payer's own name fields; NRPF is printed only when there is no NIP to
  // identify him.
  if (Text(P("FIZF")) == "T") {
    f.Put(3, 82, Text(P("NAZF")));
    f.Put(4, 82, Text(P("IM1F")));
    if (Text(P("NIP")).empty()) f.Put(4, 117, Text(P("NRPF")));
  }
  f.Put(7, 10, Text(W("NAZ")));
  f.Put(7, 65, Text(W("IMI")));
  f.Put(7, 105, pesel);
}

// One entry's twelve amounts (columns 10 to 120 by tens, index 0 to 11).
struct Entry {
  std::string id, code;
  double v[12] = {};
};

// Adds up to three entries from the current person row: the main title, then the titles in KUW and
// KUM when their codes are filled. Entries share the report's id but carry their own code and
// amounts.
void AddEntries(const MonthReport& m, std::vector<Entry>* entries) {
  const bool budget = Sl("MWS") == 1, cws = Sl("CWS") == 1;
  const std::string id = ReportId(m);
  // Only the bases decide whether the main title gets an entry; a row without any is left out here
  // even if it holds contributions.
  const double bases = Sd("PERU") + Sd("PERP") + Sd("PCWU") + Sd("RE2") + Sd("PCWP") + Sd("PSZU") + Sd("PSZP");
  if (bases > 0) {
    Entry e{id, Text(S("KTU"))};
    e.v[0] = Sd("PERP") + Sd("PERU");
    // RE2 stands in for PCWU only when PCWU is zero; the two are never added together.
    e.v[1] = Sd("PCWU") != 0 ? Sd("PCWP") + Sd("PCWU") : Sd("PCWP") + Sd("RE2");
    e.v[2] = Sd("PSZP") + Sd("PSZU");
    if (!budget) {
      e.v[3] = Sd("KEUP") + Sd("KEUU");
      e.v[4] = Sd("KRUP") + Sd("KRUU");
    }
    // With both MWS and CWS equal to 1 the accident amount moves from column 5 to column 9, so it
    // is counted once in the total below.
    e.v[5] = budget && cws ? 0 : Sd("KCUP") + Sd("KCUU");
    e.v[6] = Sd("KZUP") + Sd("KZUU");
    e.v[7] = budget ? Sd("KEPP") : Sd("KEPP") + Sd("KEPU");
    e.v[8] = budget ? Sd("KRPP") : Sd("KRPP") + Sd("KRPU");
    e.v[9] = budget && cws ? Sd("KCPP") : 0;
    e.v[10] = budget ? Sd("KWPP") : Sd("KWPP") + Sd("KWPU");
    // Indexes 0 to 2 are bases and stay out of the total. Example with MWS 1 and CWS 0: KCUP
    // 24.50, KZUP 90.00, KEPP 97.60, KRPP 15.00 and KWPP 16.70, the other fields zero, give
    // 243.80.
    for (int c = 3; c <= 10; ++c) e.v[11] += e.v[c];
    entries->push_back(e);
  }
  if (!Text(S("KUW")).empty()) {
    Entry e{id, Text(S("KUW"))};
    e.v[0] = Sd("PERW");
    e.v[2] = Sd("PSZW");
    e.v[6] = Sd("KSZW");
    e.v[7] = Sd("KEPW");
    e.v[8] = Sd("KRPW");
    e.v[11] = e.v[6] + e.v[7] + e.v[8];
    entries->push_back(e);
  }
  if (!Text(S("KUM")).empty()) {
    Entry e{id, Text(S("KUM"))};
    e.v[0] = Sd("PERM");
    e.v[7] = Sd("KEPM");
    e.v[8] = Sd("KRPM");
    e.v[11] = e.v[7] + e.v[8];
    entries->push_back(e);
  }
}

// The person's PESEL and working time from the card (or the partner's);
// false (after the warning) when the card is missing.
bool RmuaPerson(std::string* pesel, std::string* numerator, std::string* denominator) {
  const long person = f4long(W("REK"));
  const std::string code = Text(W("KTU"));
  if (!Begins(code, "05")) {
    DbfTable* e = EmployeesBinding.table;
    if (!e || person < 1 || person > d4reccount(e) || d4go(e, static_cast<int32_t>(person)) != 0) {
      Uwaga(MSGID(kMsgNoEmployee));
      return false;
    }
    *pesel = Text(BoundField(&EmployeesBinding, "PES"));
    *numerator = PrintfQStr("%3ld", f4long(BoundField(&EmployeesBinding, "WY1")));
    *denominator = PrintfQStr("%3ld", f4long(BoundField(&EmployeesBinding, "WY2")));
    return true;
  }
  // Remembers whether the table was opened here, so that a table already in use elsewhere is left
  // open.
  const bool opened = !PartnersBinding.table;
  if (opened && OpenPartnersTable(0) != 0) {
    *numerator = "  0";
    *denominator = "  0";
    // A partners table that cannot be opened does not stop the printout: it goes on with an empty
    // PESEL and a working time of 0.
    return true;
  }
  DbfTable* t = PartnersBinding.table;
  bool ok = t && person >= 1 && person <= d4reccount(t) && d4go(t, static_cast<int32_t>(person)) == 0;
  if (ok) {
    *pesel = Stored(BoundField(&PartnersBinding, "PES")).substr(0, 11);
    *numerator = "  1";
    *denominator = "  1";
  }
  // Comes after the PESEL has been copied out. The binding is cleared too, since its null table is
  // what tells other code that the table is closed.
  if (opened && PartnersBinding.table) {
    d4close(PartnersBinding.table);
    PartnersBinding.table = nullptr;
  }
  if (!ok) Uwaga(MSGID(kMsgNoPartner));
  return ok;
}

// Works in two passes: first the entries, breaks and allowances of all months are collected, then
// they are laid out on pages. The totals and the split into pages need the whole year at hand.
std::vector<decl::Form> RmuaPagesOf(const std::string& pesel, const std::string& numerator,
                                    const std::string& denominator) {
  std::vector<Entry> entries;
  struct Listed {
    std::string id;
    BreakRow row;
  };
  std::vector<Listed> breaks;
  std::string pma;
  double allowances = 0;
  DbfTable* s = ZusPersonContributionsBinding.table;
  for (const Match& m : Matches()) {
    if (d4go(s, m.row) != 0) break;
    // Overwritten month by month, so every page shows the value of the last matching month.
    pma = Stored(S("PMA"));
    AddEntries(m.report, &entries);
    allowances += Sd("ZAW");
    for (const BreakRow& b : Breaks()) breaks.push_back({ReportId(m.report), b});
  }
  const std::string code = Text(W("KTU"));
  std::vector<decl::Form> pages;
  // Page 1: fourteen entries a page, every entry on a further page of the
  // same template; the totals of all of them on the last.
  double total[12] = {};
  std::size_t next = 0;
  // Runs at least once, so a person without entries still gets a page. Fourteen entries fit on one
  // page, the fifteenth starts a second.
  do {
    decl::Form f = Page(AnnualRmuaPage1(), kRmuaWidth);
    RmuaHeader(f, pesel);
    if (!IsNoWorkTimeTitleCode(code.c_str())) {
      f.Put(61, 21, numerator);
      f.Put(61, 25, denominator);
    }
    f.Put(60, 43, pma);
    for (int k = 0; k < kRmuaEntries && next < entries.size(); ++k, ++next) {
      const Entry& e = entries[next];
      // Three rows per entry: the report's id on the first, the code and amounts on the second.
      // The last entry, k = 13, ends on row 56, just above the totals on row 58.
      const int r = 16 + 3 * k;
      f.Put(r, 2, e.id);
      f.Put(r + 1, 2, e.code);
      for (int c = 0; c < 12; ++c) {
        f.Put(r + 1, 10 + 10 * c, Amount(e.v[c]));
        total[c] += e.v[c];
      }
    }
    pages.push_back(f);
  } while (next < entries.size());
  // Must run before the pages of breaks are added, while the last page is still one of the
  // entries.
  for (int c = 0; c < 12; ++c) pages.back().Put(58, 10 + 10 * c, Amount(total[c]));
  // Page 2: fifteen breaks a page.
  next = 0;
  // Also runs at least once: the allowances and the date stand on this page even when there are no
  // breaks.
  do {
    decl::Form f = Page(AnnualRmuaPage2(), kRmuaWidth);
    RmuaHeader(f, pesel);
    f.Put(15, 88, Amount(allowances));
    f.Put(15, 117, Amount(allowances));
    f.Put(60, 18, FullDateQStr(get_cur_das(0)));
    for (int j = 0; j < kRmuaBreaks && next < breaks.size(); ++j, ++next) {
      const Listed& b = breaks[next];
      const int r = 22 + 2 * j;
      f.Put(r, 7, b.id);
      f.Put(r, 29, b.row.code);
      f.Put(r, 47, b.row.from);
      f.Put(r, 66, b.row.to);
      f.Put(r, 94, b.row.days);
      f.Put(r, 117, b.row.amount);
    }
    pages.push_back(f);
  } while (next < breaks.size());
  return pages;
}

// ---- the annual information --------------------------------------------------------

// The breaks of the person row on an information page: three on the first
// page, five on later ones; further breaks on pages of their own.
void InfoBreaks(decl::Form& f, bool first, const std::vector<BreakRow>& rows, std::size_t* next) {
  const int base = first ? 52 : 37, room = first ? 3 : 5;
  for (int i = 0; i < room && *next < rows.size(); ++i, ++*next) {
    const BreakRow& b = rows[*next];
    // A break takes three rows: 52, 55 and 58 on the first page, 37 to 49 on later ones.
    const int r = base + 3 * i;
    if (i > 0) {
      // The box copied three rows lower per break.
      for (int k = -1; k <= 2; ++k)
        f.Put(r + k, 0, f.text.substr(static_cast<std::size_t>((base + k) * f.width), static_cast<std::size_t>(f.width)),
              1, true);
    }
    // Written after the copy, because the copied box already holds the first break's values.
    f.Put(r, 39, b.code);
    f.Put(r, 87, b.from);
    f.Put(r, 100, b.to);
    f.Put(r + 1, 39, b.days);
    f.Put(r + 1, 87, b.amount);
  }
}

// Wipes the section but keeps the frame. The right border is set at column 126, so the page must
// be at least kInfoWidth wide.
void BlankStatement(decl::Form& f) {
  for (int r = 51; r <= 60; ++r) {
    std::string line(static_cast<std::size_t>(f.width), ' ');
    line[0] = '|';
    line[126] = '|';
    f.Put(r, 0, line, 1, true);
  }
  std::string bottom(static_cast<std::size_t>(f.width), '-');
  bottom[0] = '+';
  bottom[126] = '+';
  f.Put(61, 0, bottom, 1, true);
}

// d shifts all rows: later pages lack the heading, so with -15 the title code moves from row 19 to
// row 4. which is 1 for the main title and 2 for the KUW one; any other value takes the KUM
// fields.
void InfoTitle(decl::Form& f, int d, int which) {
  if (which == 1) {
    const std::string ktu = Text(S("KTU"));
    const bool coworker = IsCoworkerTitleCode(ktu.c_str()) != 0, owner = IsOwnerTitleCode(ktu.c_str()) != 0;
    f.Put(19 + d, 30, ktu);
    if (!Begins(ktu, "05")) f.Put(19 + d, 73, EmployeeNfzBranchCode());
    f.Put(20 + d, 96, Stored(S("PMA")));
    // The working time is left out for titles that have none and for those beginning with "04".
    if (!IsNoWorkTimeTitleCode(ktu.c_str()) && !Begins(ktu, "04")) {
      f.Put(20 + d, 118, Stored(S("WY1")));
      f.Put(20 + d, 122, Stored(S("WY2")));
    }
    f.Put(24 + d, 52, Amount(Sd("PERP") + Sd("PERU")));
    f.Put(24 + d, 93, Amount(Sd("PCWP") + Sd("PCWU")));
    f.Put(24 + d, 116, Amount(Sd("PCWP") + Sd("RE2")));
    // With MWS 1 only the KxxP amounts of the insured go to row 32, and KCPP joins them when CWS
    // is 1; otherwise the accident amount is KCUP on row 28.
    if (Sl("MWS") == 1) {
      f.Put(32 + d, 47, Amount(Sd("KEPP")));
      f.Put(32 + d, 70, Amount(Sd("KRPP")));
      f.Put(32 + d, 116, Amount(Sd("KWPP")));
      if (Sl("CWS") == 1)
        f.Put(32 + d, 93, Amount(Sd("KCPP")));
      else
        f.Put(28 + d, 93, Amount(Sd("KCUP")));
    } else {
      // Rows 28 and 30 separate the two sources of payment. A coworker's accident amount moves
      // down to row 30 and an owner's sickness amount up to row 28, so each is printed once.
      f.Put(28 + d, 47, Amount(Sd("KEUP") + Sd("KEUU")));
      f.Put(28 + d, 70, Amount(Sd("KRUP") + Sd("KRUU")));
      if (!coworker) f.Put(28 + d, 93, Amount(Sd("KCUP") + Sd("KCUU")));
      if (owner) f.Put(28 + d, 116, Amount(Sd("KWPP") + Sd("KWPU")));
      f.Put(30 + d, 47, Amount(Sd("KEPP") + Sd("KEPU")));
      f.Put(30 + d, 70, Amount(Sd("KRPP") + Sd("KRPU")));
      if (coworker) f.Put(30 + d, 93, Amount(Sd("KCUP") + Sd("KCUU")));
      if (!owner) f.Put(30 + d, 116, Amount(Sd("KWPP") + Sd("KWPU")));
    }
    const double social = Sd("KEUP") + Sd("KEUU") + Sd("KRUP") + Sd("KRUU") + Sd("KCUP") + Sd("KCUU") + Sd("KWPP") +
                          Sd("KWPU") + Sd("KEPP") + Sd("KEPU") + Sd("KRPP") + Sd("KRPU");
    f.Put(40 + d, 29, Amount(social));
    f.Put(43 + d, 39, Amount(Sd("PSZP") + Sd("PSZU")));
    // The health contribution also has two boxes: row 45 for a coworker, row 47 for others.
    f.Put((coworker ? 45 : 47) + d, 39, Amount(Sd("KZUP") + Sd("KZUU")));
    return;
  }
  const bool second = which == 2;
  f.Put(19 + d, 30, Text(S(second ? "KUW" : "KUM")));
  f.Put(24 + d, 52, Amount(Sd(second ? "PERW" : "PERM")));
  f.Put(32 + d, 47, Amount(Sd(second ? "KEPW" : "KEPM")));
  f.Put(32 + d, 70, Amount(Sd(second ? "KRPW" : "KRPM")));
  f.Put(40 + d, 29, Amount(Sd(second ? "KEPW" : "KEPM") + Sd(second ? "KRPW" : "KRPM")));
  if (second) {
    f.Put(43 + d, 39, Amount(Sd("PSZW")));
    f.Put(45 + d, 110, Stored(S("KSZW")));
  }
}

// The main title wins as soon as it has any social or health contribution, then KUW, then KUM by a
// filled code. With none of them the result is 0; the month's page is still made, with the title
// code left blank.
int WhichTitle() {
  const double social = Sd("KEUP") + Sd("KEUU") + Sd("KRUP") + Sd("KRUU") + Sd("KCUP") + Sd("KCUU") + Sd("KWPP") +
                        Sd("KWPU") + Sd("KEPP") + Sd("KEPU") + Sd("KRPP") + Sd("KRPU");
  if (social > 0 || Sd("KZUP") + Sd("KZUU") != 0) return 1;
  if (!Text(S("KUW")).empty()) return 2;
  if (!Text(S("KUM")).empty()) return 3;
  return 0;
}

// The statement of a later page: the date on the pages of the last month,
// the section blanked on the others; the page number.
void FinishInfoPage(decl::Form& f, int month, int lastMonth, int number) {
  // The first page keeps the statement section as its template has it.
  if (number > 1) {
    if (month == lastMonth)
      f.Put(53, 36, FullDateQStr(get_cur_das(0)));
    else
      BlankStatement(f);
  }
  f.Put(62, 124, PrintfQStr("%2d", number));
}

std::vector<decl::Form> InfoPagesOf() {
  std::vector<decl::Form> pages;
  DbfTable* s = ZusPersonContributionsBinding.table;
  const std::vector<Match> matches = Matches();
  // The last month: the highest month of a report holding the person,
  // whatever the title.
  int lastMonth = 0;
  {
    const long person = f4long(W("REK"));
    // Looks at all titles of the person, not only the chosen one. If the chosen title ends in June
    // but the person is reported until December, the last month is 12 and the statement is blanked
    // on every page after the first.
    std::vector<MonthReport> reports = LastReports();
    if (!reports.empty()) lastMonth = reports.front().month;
    for (const MonthReport& m : reports) {
      char key[8];
      std::snprintf(key, sizeof key, "%5ld", m.rec);
      d4tag_select(s, ZusPersonContributionsBinding.tags[0]);
      for (int rc = d4seek(s, key); rc >= 0 && !d4eof(s) && Sl("REK") == m.rec; rc = d4skip(s, 1))
        if (!d4deleted(s) && Sl("KOD") == person && m.month > lastMonth) lastMonth = m.month;
    }
  }
  for (const Match& m : matches) {
    if (d4go(s, m.row) != 0) break;
    const bool first = pages.empty();
    decl::Form f = Page(first ? AnnualInfoPage1() : AnnualInfoPage(), kInfoWidth);
    // Later pages start fifteen rows higher, so the month on row 16 moves to row 1, the row used
    // directly for the extra pages below.
    const int d = first ? 0 : -15;
    if (first) {
      f.Put(4, 47, "1/" + std::string(DateFmtQStr(get_cur_das(0), "MM/CCYY")));
      f.Put(7, 14, Text(P("NIP")));
      f.Put(7, 57, Text(P("REG")));
      if (Text(P("FIZF")) == "T") {
        f.Put(8, 14, Text(P("NRPF")));
        const std::string kind = Text(P("IDOF"));
        if (kind == "1" || kind == "2") {
          f.Put(8, 68, kind);
          f.Put(8, 99, Text(P("NUDF")));
        }
        f.Put(9, 14, Text(P("NAZF")));
        f.Put(9, 78, Text(P("IM1F")));
        f.Put(10, 114, DateText(P("DATF")));
      } else {
        f.Put(10, 21, Text(P("SKN")));
      }
      f.Put(13, 19, Text(W("NAZ")));
      f.Put(14, 19, Text(W("IMI")));
      f.Put(14, 69, Text(S("TID")));
      f.Put(14, 93, Text(S("NID")));
    }
    f.Put(16 + d, 22, PrintfQStr("%02d/%04d", m.report.month, Year()));
    const int which = WhichTitle();
    InfoTitle(f, d, which);
    const std::vector<BreakRow> rows = Breaks();
    // Starts again for each month, so breaks never run over into another month's pages.
    std::size_t next = 0;
    InfoBreaks(f, first, rows, &next);
    // The number is taken before the page is added, hence the plus one; the extra pages below rely
    // on the same order.
    FinishInfoPage(f, m.report.month, lastMonth, static_cast<int>(pages.size()) + 1);
    pages.push_back(f);
    // Breaks beyond the page's room on pages of their own.
    while (next < rows.size()) {
      decl::Form more = Page(AnnualInfoPage(), kInfoWidth);
      more.Put(1, 22, PrintfQStr("%02d/%04d", m.report.month, Year()));
      InfoBreaks(more, false, rows, &next);
      FinishInfoPage(more, m.report.month, lastMonth, static_cast<int>(pages.size()) + 1);
      pages.push_back(more);
    }
    if (which == 1) {
      // Beside the main title, each further title with a code gets a page of its own in the same
      // month.
      for (int further : {2, 3}) {
        if (Text(S(further == 2 ? "KUW" : "KUM")).empty()) continue;
        decl::Form t = Page(AnnualInfoPage(), kInfoWidth);
        t.Put(1, 22, PrintfQStr("%02d/%04d", m.report.month, Year()));
        InfoTitle(t, -15, further);
        FinishInfoPage(t, m.report.month, lastMonth, static_cast<int>(pages.size()) + 1);
        pages.push_back(t);
      }
    }
  }
  return pages;
}

// ---- the items ------------------------------------------------------------------------

int Print(const std::vector<decl::Form>& pages, const std::string& title, int width) {
  // No pages means the card was missing or nothing matched; the printer is then not touched.
  if (pages.empty()) return 0;
  DbfTable* r = ZusDeclarationsBinding.table;
  if (init_prn(r, "RMR", "ZUS-RMUA", width, 2304) == 0) {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", title.c_str());
    std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s", FullDateQStr(get_cur_das(0)));
    job.pageWidth = static_cast<int16_t>(width);
    job.pageHeight = kRows;
    if (open_tmp_edit_file(&job) == 0) {
      int rc = 0;
      // Stops at the first page that cannot be written, and the preview is skipped as well.
      for (std::size_t i = 0; i < pages.size() && rc == 0; ++i)
        rc = write_page_edit_file(&job, static_cast<int>(i + 1), pages[i].text.c_str(), pages[i].bold.c_str(),
                                  pages[i].width, pages[i].rows, 0, -1);
      if (rc == 0) rc = edytuj_i_drukuj(&job, static_cast<int>(pages.size()), "ZUS-RMUA", 1, static_cast<int>(pages.size()));
      const PrintoutKey key{2, 8, static_cast<int32_t>(f4long(W("REK"))), 0, Year()};
      // The key is passed only after success, so a failed or abandoned printout is closed without
      // one. REK is read from the work row, which Run removes only after this returns.
      close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1);
    }
  }
  deinit_prn();
  return 0;
}

// The choice, then `print` for the chosen row; the work table removed.
int Run(void (*print)()) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  // Taken before anything else, since the search for the last reports moves through this table.
  // The list is reopened on the same record afterwards.
  const int32_t at = ZusDeclarationsBinding.table ? d4recno(ZusDeclarationsBinding.table) : 0;
  if (CreateRmuaWorkTable() != 0) return 0;
  if (d4reccount(RmuaWorkBinding.table) == 0) {
    Uwaga(MSGID(kMsgNoData));
  } else {
    // The definitions below fill this array, which has to exist until the pick list returns.
    CodedFieldEntry columns[4];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    DefinePoleKodowane(0, "nazwisko", BoundFieldSlot(&RmuaWorkBinding, "NAZ"), &RmuaWorkBinding.tags[0], 1, -1);
    DefinePoleKodowane(0, "imię"_cp, BoundFieldSlot(&RmuaWorkBinding, "IMI"), nullptr, 0, -1);
    DefinePoleKodowane(0, "kod ZUS", BoundFieldSlot(&RmuaWorkBinding, "KTU"), nullptr, 0, 7);
    d4tag_select(RmuaWorkBinding.table, RmuaWorkBinding.tags[0]);
    const int window = w4select(-1);
    const int answer = pole_kodowane_fun(nullptr, nullptr, columns, nullptr, 5, 0, RmuaWorkBinding.table);
    w4select(window);
    // At this point the picked row is the current record of the work table, which is how print
    // learns the person and the title.
    if (answer == 0) print();
  }
  // Reached with an empty table and a cancelled choice too, so the temporary table does not stay
  // behind.
  DropRmuaWorkTable();
  if (ZusDeclarationsBinding.table && at > 0) d4go(ZusDeclarationsBinding.table, at);
  return browse_call(0, at) == 0 ? 0 : -3;
}

}  // namespace

// Fills the table with one row per person and title over all reports: twelve monthly rows of one
// person under one title give a single row, a second title gives another. Returns -1 when there is
// no source table or the work table cannot be created.
int CreateRmuaWorkTable() {
  DbfTable* s = ZusPersonContributionsBinding.table;
  if (!s) return -1;
  if (CreatePrivateWorkTable("RMUAP.DBF", "RMUA", &RmuaWorkBinding, g_workName) != 0) return -1;
  DbfTable* t = RmuaWorkBinding.table;
  // Tag 1 is selected for the duplicate check below, which seeks by person and title joined; tag 0
  // is the order of the pick list and is set at the end.
  d4tag_select(t, RmuaWorkBinding.tags[1]);
  for (int32_t r = 1; r <= d4reccount(s); ++r) {
    if (d4go(s, r) != 0 || d4deleted(s)) continue;
    const std::string key = Stored(S("KOD")) + Stored(S("KTU"));
    if (d4seek(t, key.c_str()) == 0) continue;
    // A failed append ends the filling, and the rows added so far are offered for the choice.
    if (d4append_start(t, 0) != 0) break;
    d4blank(t);
    f4assign(W("NAZ"), Text(S("NAZ")).c_str());
    f4assign(W("IMI"), Text(S("IMI")).c_str());
    f4assign(W("KTU"), Stored(S("KTU")).c_str());
    f4assign_long(W("REK"), Sl("KOD"));
    const long person = Sl("KOD");
    DbfTable* e = EmployeesBinding.table;
    // The names on the employee's card replace those copied from the report row, so a name changed
    // since then appears in its present form. Titles beginning with "05" number partners, not
    // employees, and keep the report's names.
    if (!Begins(Text(S("KTU")), "05") && e && person >= 1 && person <= d4reccount(e) &&
        d4go(e, static_cast<int32_t>(person)) == 0) {
      f4assign(W("NAZ"), Text(BoundField(&EmployeesBinding, "NAZ")).c_str());
      f4assign(W("IMI"), Text(BoundField(&EmployeesBinding, "IM1")).substr(0, 15).c_str());
    }
    if (d4append(t) != 0) break;
  }
  d4tag_select(t, RmuaWorkBinding.tags[0]);
  d4top(t);
  return 0;
}

void DropRmuaWorkTable() { DropPrivateWorkTable(&RmuaWorkBinding, g_workName); }

std::vector<decl::Form> AnnualRmuaPages() {
  std::string pesel, numerator, denominator;
  // The empty result makes Print do nothing, the user having been warned already.
  if (!RmuaPerson(&pesel, &numerator, &denominator)) return {};
  return RmuaPagesOf(pesel, numerator, denominator);
}

std::vector<decl::Form> AnnualInfoPages() { return InfoPagesOf(); }

int PrintAnnualRmua() {
  // A lambda without captures fits Run's plain function pointer. The title is put together inside
  // it, because the work row is chosen only while Run is under way.
  return Run([] {
    Print(AnnualRmuaPages(), PrintfQStr("RMUA dla %s %s", Text(W("NAZ")).c_str(), Text(W("IMI")).c_str()), kRmuaWidth);
  });
}

int PrintAnnualInfo() {
  return Run([] {
    Print(AnnualInfoPages(), PrintfQStr("INFO dla %s %s", Text(W("NAZ")).c_str(), Text(W("IMI")).c_str()), kInfoWidth);
  });
}
