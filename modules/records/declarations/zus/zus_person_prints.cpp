// The printouts of a monthly ZUS settlement (see zus_person_prints.h).
#include "modules/records/declarations/zus/zus_person_prints.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_totals.h"
#include "modules/records/shell/records_resources.h"

namespace {

constexpr int kRows = 63, kPersonWidth = 127, kSummaryWidth = 120;
// The row counts must match how often the labels of a benefit row occur on the templates. Box
// silently returns false for an occurrence the page does not have, so a count set too high would
// drop benefit rows from the printout without any error.
constexpr int kFirstPageRows = 4, kTitlePageRows = 5, kRowsPageRows = 16, kRmuaPage2Rows = 7;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
enum : unsigned { kMsgPersonsTitle = 192 };

// Each name is a pointer to a function that returns a resource id. The first eight are called and
// the id goes to Page; PersonsPanel is handed to the browse uncalled, as its text page.
inline constexpr int (*InformationPage1)() = RecordsResource<210>;
inline constexpr int (*InformationTitlePage)() = RecordsResource<211>;
inline constexpr int (*InformationRowsPage)() = RecordsResource<212>;
inline constexpr int (*InformationStatementPage)() = RecordsResource<213>;
inline constexpr int (*RmuaPage1)() = RecordsResource<214>;
inline constexpr int (*RmuaPage2)() = RecordsResource<215>;
inline constexpr int (*DeclarationPage1)() = RecordsResource<216>;
inline constexpr int (*DeclarationPage2)() = RecordsResource<217>;
inline constexpr int (*PersonsPanel)() = RecordsResource<218>;

// The year on the printouts is the program's working year. It is not read from the report row, so
// the working year has to fit the current row of the declarations table.
int Year() { return EnvCurrent()->workingYear; }
DbfField* R(const char* name) { return BoundField(&ZusDeclarationsBinding, name); }
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* B(const char* name) { return BoundField(&ZusBreaksBinding, name); }
// Gives null when the taxpayer table is not open, which Text and DateText turn into an empty
// string, so the payer's boxes are then merely blank. R, S and B have no such check: their tables
// must be tested before they are used, as Breaks does for its own.
DbfField* P(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
double Sd(const char* name) { return f4double(S(name)); }
long Sl(const char* name) { return f4long(S(name)); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
std::string St(const char* name) { return Text(S(name)); }
// A missing field or an empty date gives an empty string, so its box is blanked and no formatted
// zero date is printed.
std::string DateText(DbfField* f) { return f && date4long(f4ptr(f)) > 0 ? std::string(FldFullDateQStr(f)) : ""; }
// A code shorter than the prefix does not match, so an empty title code begins with neither "04"
// nor "05" and is treated like any ordinary code by the callers.
bool Begins(const std::string& code, const char* prefix) { return code.compare(0, std::strlen(prefix), prefix) == 0; }
std::string Today() { return FullDateQStr(get_cur_das(0)); }

// An amount as text at least nine characters wide: 12.5 becomes "    12.50". With blankZero a
// value that rounds to 0.00 gives an empty string, so its box is emptied instead of showing a
// zero.
std::string Amount(double v, bool blankZero = false) {
  if (blankZero && ROUND(v, 2) == 0) return "";
  char text[32];
  // Adding 0.0 turns a negative zero left by the rounding into a plain zero; without it -0.001
  // could print as "-0.00".
  std::snprintf(text, sizeof text, "%9.2f", ROUND(v, 2) + 0.0);
  return text;
}

// Builds an empty page of kRows lines from a template resource; template lines beyond the page
// height are dropped. The template has to land in the form's text, because Box searches f.text for
// its labels.
decl::Form Page(int id, int width) {
  decl::Form f(kRows, width);
  const std::vector<std::string> lines = decl::TemplateLines(id);
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < kRows; ++r)
    f.Put(static_cast<int>(r), 0, lines[r], 1, true);
  return f;
}

// The value of a box: the `occurrence`-th label on the page (standing at a
// row's start or after a blank), the first run of '_' after it on its row
// blanked and the value written there (amounts right-aligned).  False when
// the page has no such box.
bool Box(decl::Form& f, const std::string& label, const std::string& value, int occurrence = 0) {
  // Occurrences are counted over the whole page, row by row and left to right within a row.
  // Occurrence 2 of "D.01" is thus the third benefit row of the page.
  int seen = 0;
  for (int row = 0; row < f.rows; ++row) {
    const std::string line = f.text.substr(static_cast<std::size_t>(row * f.width), static_cast<std::size_t>(f.width));
    for (std::size_t at = line.find(label); at != std::string::npos; at = line.find(label, at + 1)) {
      // The blank before the label keeps a short label from matching inside a longer one: "I.01"
      // is also the tail of "II.01" and "VI.01".
      if (at > 0 && line[at - 1] != ' ') continue;
      if (seen++ != occurrence) continue;
      // The box is the next run of underscores on the same row, whichever label it belongs to.
      // Since writing removes the run, a second write to the same label would land in the
      // following box of that row; write each box once.
      const std::size_t from = line.find('_', at + label.size());
      if (from == std::string::npos) return false;
      std::size_t to = from;
      while (to < line.size() && line[to] == '_') ++to;
      const int room = static_cast<int>(to - from);
      // The underscores are cleared even for an empty value. A box written with "" is therefore
      // blank on paper, while a box that is never written keeps its underscores.
      f.Put(row, static_cast<int>(from), std::string(static_cast<std::size_t>(room), ' '), 1, true);
      // A value longer than the box is cut at its right end, so an amount needs a run of at least
      // nine underscores to appear whole.
      std::string v = value.size() > static_cast<std::size_t>(room) ? value.substr(0, room) : value;
      // Any value made up only of digits, blanks, points and minus signs, with at least one point,
      // counts as an amount. "05" or "30" has no point and stays left-aligned; "    12.50" in a
      // box of 12 starts three columns further right.
      const bool amount = !v.empty() && v.find_first_not_of(" -.0123456789") == std::string::npos && v.find('.') != std::string::npos;
      const int col = static_cast<int>(from) + (amount ? room - static_cast<int>(v.size()) : 0);
      f.Put(row, col, v);
      return true;
    }
  }
  return false;
}

// ---- the persons' pages ---------------------------------------------------------------

void PayerBoxes(decl::Form& f, bool documentName) {
  // Fills block II alike for the information, the RMUA and the summary declaration. FIZF "T"
  // selects the boxes with surname, first name and birth date; any other value, also an empty one,
  // gets only the short name in II.08.
  Box(f, "II.01", Text(P("NIP")));
  Box(f, "II.02", Text(P("REG")));
  if (Text(P("FIZF")) == "T") {
    Box(f, "II.03", Text(P("NRPF")));
    const std::string kind = Text(P("IDOF"));
    // With documentName the boxes II.04 and II.05 are written for every kind, and kinds "1" and
    // "2" show the document's name. Without it they are written for "1" and "2" only, with the
    // bare code. IdDocumentName is reached only after the kind was compared, so kind[0] is never
    // taken from an empty string.
    if (documentName || kind == "1" || kind == "2") {
      Box(f, "II.04", documentName && (kind == "1" || kind == "2") ? std::string(IdDocumentName(kind[0])) : kind);
      Box(f, "II.05", Text(P("NUDF")));
    }
    Box(f, "II.06", Text(P("NAZF")));
    Box(f, "II.07", Text(P("IM1F")));
    Box(f, "II.09", DateText(P("DATF")));
  } else {
    Box(f, "II.08", Text(P("SKN")));
  }
}

// The report's identifier from number, month and working year: INR 1 and MIE 3 in 2024 give
// "01/03/2024".
std::string ReportId() {
  return PrintfQStr("%02ld/%02ld/%04d", f4long(R("INR")), f4long(R("MIE")), Year());
}

struct BreakRow {
  std::string code, from, to, days, amount;
};
// Collects the benefit rows of the current person row, already formatted for the boxes. The result
// is empty when the table is not open. The call selects the table's first tag and moves its record
// position, but leaves the person row where it is.
std::vector<BreakRow> Breaks() {
  std::vector<BreakRow> rows;
  DbfTable* t = ZusBreaksBinding.table;
  if (!t) return rows;
  const long rec = Sl("REC");
  d4tag_select(t, ZusBreaksBinding.tags[0]);
  char key[8];
  // The key is the record number right-aligned to five characters, 42 becoming "   42", the form
  // in which the tag is searched.
  std::snprintf(key, sizeof key, "%5ld", rec);
  // The seek may stop on the next higher key when the person has no rows, and that is not a
  // negative result. Comparing REC on every step is what keeps another person's rows out and ends
  // the walk.
  for (int rc = d4seek(t, key); rc >= 0 && !d4eof(t) && f4long(B("REC")) == rec; rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    rows.push_back({Text(B("KOD")), DateText(B("DOD")), DateText(B("DDO")), Text(B("ILZ")), Amount(f4double(B("KWO")))});
  }
  return rows;
}

// The slot is the number of the row on this page, starting at 0 on each page; it picks the
// matching occurrence of the four labels.
void InformationRow(decl::Form& f, int slot, const BreakRow& r) {
  Box(f, "D.01", r.code, slot);
  Box(f, "D.02", r.from + " - " + r.to, slot);
  Box(f, "D.03", r.days, slot);
  Box(f, "D.04", r.amount, slot);
}

enum Title { kMain, kSecond, kThird };

// Fills page 1 for the person's main title. The kind of title code (coworker, owner, other) and
// the flags MWS and CWS decide which box an amount goes to, so a change to one branch has to be
// checked against the boxes the other branches leave unwritten. Most amounts are the sum of a
// field ending in P and its counterpart ending in U.
void MainTitle(decl::Form& f) {
  const std::string ktu = St("KTU");
  const bool coworker = IsCoworkerTitleCode(ktu.c_str()) != 0, owner = IsOwnerTitleCode(ktu.c_str()) != 0;
  const bool budget = Sl("MWS") == 1, cws = Sl("CWS") == 1;
  Box(f, "B.01", ktu);
  if (!Begins(ktu, "05")) Box(f, "B.02", EmployeeNfzBranchCode());
  Box(f, "B.03", St("PMA"));
  if (!IsNoWorkTimeTitleCode(ktu.c_str()) && !Begins(ktu, "04"))
    Box(f, "B.04", PrintfQStr("%ld/%ld", Sl("WY1"), Sl("WY2")));
  Box(f, "B.05", Amount(Sd("PERP") + Sd("PERU")));
  if (Sd("KCUP") + Sd("KCUU") > 0) Box(f, "B.06", Amount(Sd("PCWP") + Sd("PCWU")));
  if (Sd("KWPP") + Sd("KWPU") > 0) Box(f, "B.07", Amount(Sd("PCWP") + Sd("RE2")));
  Box(f, "B.08", Amount(Sd("KEUP") + Sd("KEUU"), true));
  Box(f, "B.09", Amount(Sd("KRUP") + Sd("KRUU"), true));
  if (!coworker) {
    // Only when both flags are 1 is KCPP printed in B.18; otherwise KCUP + KCUU goes to B.10.
    // Coworkers get neither here, their sum goes to B.14 further down.
    if (budget && cws)
      Box(f, "B.18", Amount(Sd("KCPP"), true));
    else
      Box(f, "B.10", Amount(Sd("KCUP") + Sd("KCUU"), true));
  }
  // An owner has his amount in B.11, or in B.19 from KWPP alone when MWS is 1. For other titles
  // the sum is printed in B.15 below, so exactly one of the three boxes is written.
  if (owner) Box(f, budget ? "B.19" : "B.11", Amount(budget ? Sd("KWPP") : Sd("KWPP") + Sd("KWPU"), true));
  if (owner && budget) {
    Box(f, "B.16", Amount(Sd("KEPP")));
    Box(f, "B.17", Amount(Sd("KRPP")));
  } else {
    Box(f, "B.12", Amount(Sd("KEPP") + Sd("KEPU")));
    Box(f, "B.13", Amount(Sd("KRPP") + Sd("KRPU")));
  }
  if (coworker) Box(f, "B.14", Amount(Sd("KCUP") + Sd("KCUU"), true));
  if (!owner) Box(f, "B.15", Amount(Sd("KWPP") + Sd("KWPU"), true));
  Box(f, "C.01", Amount(Sd("PSZP") + Sd("PSZU")));
  Box(f, coworker ? "C.02" : "C.03", Amount(Sd("KZUP") + Sd("KZUU")));
  // The same twelve fields decide in InformationPages whether a main title is printed at all; keep
  // both sums alike, or a page could show a total without its title or the reverse. KZUP and KZUU
  // are left out, they have their own box in block C.
  const double social = Sd("KEUP") + Sd("KEUU") + Sd("KRUP") + Sd("KRUU") + Sd("KCUP") + Sd("KCUU") + Sd("KWPP") +
                        Sd("KWPU") + Sd("KEPP") + Sd("KEPU") + Sd("KRPP") + Sd("KRPU");
  Box(f, "B.29", Amount(social));
}

void FurtherTitle(decl::Form& f, Title title) {
  // The second title reads the fields ending in W and the third those ending in M. Block C is
  // filled for the second title only. Callers pass kSecond or kThird; kMain would be taken for the
  // third.
  const bool second = title == kSecond;
  Box(f, "B.01", St(second ? "KUW" : "KUM"));
  Box(f, "B.05", Amount(Sd(second ? "PERW" : "PERM")));
  Box(f, "B.16", Amount(Sd(second ? "KEPW" : "KEPM")));
  Box(f, "B.17", Amount(Sd(second ? "KRPW" : "KRPM")));
  Box(f, "B.29", Amount(Sd(second ? "KEPW" : "KEPM") + Sd(second ? "KRPW" : "KRPM")));
  if (second) {
    Box(f, "C.01", Amount(Sd("PSZW")));
    Box(f, "C.04", Amount(Sd("KSZW")));
  }
}

// The information: page 1 with the first title and four benefit rows; a
// page for each further title (after a printed main title) with five more
// rows; further rows on pages of sixteen; the statement with the date on
// the last page (its own page when page 1 is full of rows).
std::vector<decl::Form> InformationPages() {
  std::vector<decl::Form> pages;
  decl::Form first = Page(InformationPage1(), kPersonWidth);
  Box(first, "I.01", ReportId());
  PayerBoxes(first, false);
  Box(first, "A.01", St("NAZ"));
  Box(first, "A.02", St("IMI"));
  Box(first, "A.03", St("TID"));
  Box(first, "A.04", St("NID"));
  const double social = Sd("KEUP") + Sd("KEUU") + Sd("KRUP") + Sd("KRUU") + Sd("KCUP") + Sd("KCUU") + Sd("KWPP") +
                        Sd("KWPU") + Sd("KEPP") + Sd("KEPU") + Sd("KRPP") + Sd("KRPU");
  // The main title counts as present when there are social contributions or a KZUP + KZUU other
  // than zero. Without it a further title takes its place on page 1 and no separate title page is
  // made.
  const bool main = social > 0 || Sd("KZUP") + Sd("KZUU") != 0;
  const bool second = !St("KUW").empty(), third = !St("KUM").empty();
  std::vector<Title> further;
  if (main) {
    MainTitle(first);
    if (second) further.push_back(kSecond);
    if (third) further.push_back(kThird);
  } else if (second) {
    FurtherTitle(first, kSecond);
  } else if (third) {
    FurtherTitle(first, kThird);
  }
  const std::vector<BreakRow> rows = Breaks();
  // One index runs through all the page loops, so each row is printed once and in order. With
  // twelve rows and one further title page 1 takes four, the title page five and a rows page the
  // last three.
  std::size_t next = 0;
  for (int slot = 0; slot < kFirstPageRows && next < rows.size(); ++slot) InformationRow(first, slot, rows[next++]);
  pages.push_back(first);
  for (Title t : further) {
    decl::Form page = Page(InformationTitlePage(), kPersonWidth);
    FurtherTitle(page, t);
    for (int slot = 0; slot < kTitlePageRows && next < rows.size(); ++slot) InformationRow(page, slot, rows[next++]);
    pages.push_back(page);
  }
  while (next < rows.size()) {
    decl::Form page = Page(InformationRowsPage(), kPersonWidth);
    for (int slot = 0; slot < kRowsPageRows && next < rows.size(); ++slot) InformationRow(page, slot, rows[next++]);
    pages.push_back(page);
  }
  // More than one benefit row on a single page: the statement has a page of
  // its own.
  if (pages.size() == 1 && rows.size() > 1) pages.push_back(Page(InformationStatementPage(), kPersonWidth));
  // This must come after all pages exist, since the last one carries the date. With three rows and
  // no further title that is the statement page just added; with five rows it is the rows page,
  // and no statement page is made.
  Box(pages.back(), "IV.01", Today());
  // Writing an empty value removes the underscores of the date box from the earlier pages, so that
  // they do not look like a statement still to be filled in.
  for (std::size_t i = 0; i + 1 < pages.size(); ++i) Box(pages[i], "IV.01", "");
  return pages;
}

void RmuaIdentity(decl::Form& f) {
  Box(f, "01 Nazwisko:", St("NAZ"));
  Box(f, "02 Imię:"_cp, St("IMI"));
  const std::string tid = St("TID");
  // The type of identifier chooses the label the number is written to: "1" and "2" also print the
  // document's name, "N" goes to the NIP and "P" to the PESEL. Any other type leaves these boxes
  // as they are in the template.
  if (tid == "1" || tid == "2") {
    Box(f, "04.Typ identyfikatora:", IdDocumentName(tid[0]));
    Box(f, "05.Identyfikator:", St("NID"));
  } else if (tid == "N") {
    Box(f, "04.NIP:", St("NID"));
  } else if (tid == "P") {
    Box(f, "03.PESEL:", St("NID"));
  }
}

// The two templates label their benefit rows differently. With first set the labels are numbered,
// "VI.01" to "VI.05"; otherwise the prefix "VI." gives "VI. Kod:" and the remaining labels have no
// prefix, told apart by the slot alone.
void RmuaRow(decl::Form& f, const char* prefix, int slot, const BreakRow& r, bool first) {
  const std::string p = prefix;
  Box(f, first ? p + ".01" : p + " Kod:", r.code, slot);
  Box(f, first ? p + ".02" : "Od:", r.from, slot);
  Box(f, first ? p + ".03" : "Do:", r.to, slot);
  Box(f, first ? p + ".04" : "Liczba dni:", r.days, slot);
  Box(f, first ? p + ".05" : "Kwota:", r.amount, slot);
}

// The RMUA: page 1 with the contributions and the first benefit row, page
// 2 with rows 2 to 8; further rows on more pages of page 2's template.
std::vector<decl::Form> RmuaPages() {
  std::vector<decl::Form> pages;
  decl::Form first = Page(RmuaPage1(), kPersonWidth);
  Box(first, "I.01", ReportId());
  PayerBoxes(first, true);
  Box(first, "III.01", St("NAZ"));
  Box(first, "III.02", St("IMI"));
  Box(first, "III.03", St("TID"));
  Box(first, "III.04", St("NID"));
  const std::string ktu = St("KTU");
  Box(first, "A.02", St("PMA"));
  if (!IsNoWorkTimeTitleCode(ktu.c_str()) && !Begins(ktu, "04"))
    Box(first, "A.03", PrintfQStr("%ld/%ld", Sl("WY1"), Sl("WY2")));
  // Total of the fourteen contribution fields, this time with KZUP and KZUU, unlike the sum used
  // for the information. It is printed in A.15 and also decides whether the title and amounts of
  // block A are filled; A.02 and A.03 are written in either case.
  double g = 0;
  for (const char* f : {"KEUP", "KRUP", "KCUP", "KZUP", "KEPP", "KRPP", "KWPP", "KEUU", "KRUU", "KCUU", "KZUU", "KEPU",
                        "KRPU", "KWPU"})
    g += Sd(f);
  if (g > 0) {
    Box(first, "A.01", ktu);
    Box(first, "A.04", Amount(Sd("PERP") + Sd("PERU")));
    Box(first, "A.05", Amount(Sd("PCWP") + Sd("PCWU")));
    Box(first, "A.06", Amount(Sd("PSZP") + Sd("PSZU")));
    Box(first, "A.07", Amount(Sd("KEUP") + Sd("KEUU")));
    Box(first, "A.08", Amount(Sd("KRUP") + Sd("KRUU")));
    Box(first, "A.09", Amount(Sd("KCUP") + Sd("KCUU")));
    Box(first, "A.10", Amount(Sd("KZUP") + Sd("KZUU")));
    Box(first, "A.11", Amount(Sd("KEPP") + Sd("KEPU")));
    Box(first, "A.12", Amount(Sd("KRPP") + Sd("KRPU")));
    Box(first, "A.13", Amount(Sd("KWPP") + Sd("KCPP")));
    Box(first, "A.15", Amount(g));
  }
  // The payer's row of a budget-financed owner is the budget's.
  if (Sl("MWS") == 1) {
    // Only the first "pracod" on the page is replaced. The position in the flat text is turned
    // into row and column: 1300 at a width of 127 is row 10, column 30. The new word has the same
    // six letters, so nothing else on the row moves.
    const std::size_t at = first.text.find("pracod");
    if (at != std::string::npos)
      first.Put(static_cast<int>(at / first.width), static_cast<int>(at % first.width), "budżet"_cp, 1, true);
  }
  if (!St("KUW").empty()) {
    Box(first, "B.01", St("KUW"));
    Box(first, "B.04", Amount(Sd("PERW")));
    Box(first, "B.06", Amount(Sd("PSZW")));
    Box(first, "B.10", Amount(Sd("KSZW")));
    Box(first, "B.11", Amount(Sd("KEPW")));
    Box(first, "B.12", Amount(Sd("KRPW")));
    Box(first, "B.15", Amount(Sd("KSZW") + Sd("KEPW") + Sd("KRPW")));
  }
  Box(first, "V.01", Amount(Sd("ZAW")));
  const std::vector<BreakRow> rows = Breaks();
  if (!rows.empty()) RmuaRow(first, "VI", 0, rows[0], true);
  RmuaIdentity(first);
  pages.push_back(first);
  // Row 0 is already on page 1. The loop body runs at least once, so page 2 with its date, month
  // and branch is printed even for a person without benefits. Nine rows give one on page 1, seven
  // on page 2 and the ninth on a further page.
  std::size_t next = 1;
  do {
    decl::Form page = Page(RmuaPage2(), kPersonWidth);
    for (int slot = 0; slot < kRmuaPage2Rows && next < rows.size(); ++slot) RmuaRow(page, "VI.", slot, rows[next++], false);
    Box(page, "VII.01", DateText(R("DWY")));
    Box(page, "Miesiąc/rok:"_cp, PrintfQStr("%02ld/%04d", f4long(R("MIE")), Year()));
    if (!Begins(ktu, "05")) Box(page, "NFZ:", EmployeeNfzBranchCode());
    pages.push_back(page);
  } while (next < rows.size());
  return pages;
}

// ---- printing ------------------------------------------------------------------------

int WritePages(PrintJob* job, const std::vector<decl::Form>& pages) {
  // Pages are numbered from 1 in the print file. Writing stops at the first page that fails, and
  // PrintPages then skips the preview and the printing.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const decl::Form& p = pages[i];
    if (write_page_edit_file(job, static_cast<int>(i + 1), p.text.c_str(), p.bold.c_str(), p.width, p.rows, 0, -1) != 0)
      return -1;
  }
  return 0;
}

int PrintPages(const std::vector<decl::Form>& pages, const std::string& title, const char* previewTitle, int width,
               bool preview) {
  // Carries finished pages through the temporary edit file to the preview or straight to the
  // printer. The width must be the one the pages were built with, since the job and each page
  // state it separately.
  PrintJob job{};
  std::snprintf(job.title, sizeof job.title, "%s", title.c_str());
  std::snprintf(job.subtitle, sizeof job.subtitle, "Data opracowania - %s", Today().c_str());
  job.pageWidth = static_cast<int16_t>(width);
  job.pageHeight = kRows;
  if (open_tmp_edit_file(&job) != 0) return -1;
  int rc = WritePages(&job, pages);
  const int count = static_cast<int>(pages.size());
  if (rc == 0) rc = preview ? edytuj_i_drukuj(&job, count, previewTitle, 1, count) : nieedytuj_i_drukuj(&job, count, 1, count);
  // Once the file has been opened it is closed on every path, also after a failed write. Only a
  // negative result counts as an error; other values are returned as 0.
  close_tmp_edit_file(nullptr, 1);
  return rc < 0 ? -1 : 0;
}

// ---- the per-person list -------------------------------------------------------------

struct PersonsScreen {
  // The arrays are handed to the browse without a count, and each has one entry more than the
  // columns defined for it. Keep that spare entry when adding a column.
  ScrollColumn columns[4];
  ScrollColumn benefits[5], breaks[6];  // the related panels of F3 and F4
  TextCtrlDefinition panel[40];
  char title[96];
  int32_t menu = -1;
  int shown = 0;  // the key of the related panel shown, 0 none
};
// Points to the screen object on the stack of ZusMonthPersonsBrowse and is set only while that
// browse runs; the key hook needs it because it receives nothing but the key.
PersonsScreen* g_persons = nullptr;

// The menu calls its items with an argument of its own, so each kind needs a small function: 1 and
// 2 print the information, 3 and 4 the RMUA; odd kinds are for the current person, even ones for
// the whole report.
int Item(int kind) { return PrintZusPersonDocuments(kind); }
int Item1(int) { return Item(1); }
int Item2(int) { return Item(2); }
int Item3(int) { return Item(3); }
int Item4(int) { return Item(4); }

// The help line without a related panel.
void PanelHints() {
  set_fun_help("F3", "Dodatki", 3);
  set_fun_help("F4", "Świadczenia"_cp, 4);
}

// F3 toggles the person's Q5ZUSD rows under the list, F4 the person's
// Q5ZUSP rows; while one is shown its key closes it and the other key does
// nothing.
void TogglePanel(BrowseDefinition* b, int key) {
  PersonsScreen& s = *g_persons;
  if (s.shown) {
    if (key != s.shown) return;
    browse_reset_display_relate(b);
    s.shown = 0;
    PanelHints();
    return;
  }
  TableBinding* related = key == kKeyF3 ? &ZusBenefitsBinding : &ZusBreaksBinding;
  if (!related->table) return;
  // The relation has to be complete before the panel is switched on: the person's REC is matched
  // with REC of the related table over its first tag, and the columns must belong to the same
  // table.
  b->relatedTable = related->table;
  b->relatedTag = related->tags[0];
  b->parentKeyField = S("REC");
  b->relatedKeyField = BoundField(related, "REC");
  b->relatedColumns = key == kKeyF3 ? s.benefits : s.breaks;
  browse_active_display_relate(b);
  s.shown = key;
  // While a panel is open the hint of the other key is taken away, because that key is ignored,
  // and the open panel's own hint changes its text. PanelHints restores both on closing.
  remove_fun_help(key == kKeyF3 ? "F4" : "F3");
  set_fun_help(key == kKeyF3 ? "F3" : "F4", "Dokument", key == kKeyF3 ? 3 : 4);
}

int PersonKeys(int key) {
  if (key == kKeyF3 || key == kKeyF4) {
    BrowseDefinition* b = CurrentBrowse();
    if (b && g_persons && !b->empty) TogglePanel(b, key);
    // F3 and F4 count as handled even when there is no person row or the table is not open, so
    // they never reach hot_keys.
    return 1;
  }
  return hot_keys(key, 27, 0, 27, 0, 27, 0, S("INF"));
}

void DefineRelatedPanels(PersonsScreen* s) {
  auto column = [](TableBinding* b, const char* field, const char* header) {
    // No array is passed here: the columns go to the definition reset last. The order reset, then
    // its columns, then the next reset must therefore be kept.
    DefineScrollColumn(BoundFieldSlot(b, field), 0, header);
  };
  ResetScrollDefinition(s->benefits, sizeof s->benefits);
  column(&ZusBenefitsBinding, "KOD", "kod");
  column(&ZusBenefitsBinding, "DOD", "od dnia");
  column(&ZusBenefitsBinding, "DDO", "do dnia");
  column(&ZusBenefitsBinding, "KWO", "kwota");
  ResetScrollDefinition(s->breaks, sizeof s->breaks);
  column(&ZusBreaksBinding, "KOD", "kod");
  column(&ZusBreaksBinding, "DOD", "od dnia");
  column(&ZusBreaksBinding, "DDO", "do dnia");
  column(&ZusBreaksBinding, "ILZ", "il.");
  column(&ZusBreaksBinding, "KWO", "kwota");
}

// The payer's row label of the panel: the budget's for a budget row.
void PayerLabel(TextCtrlDefinition* c) { w4(c->row, c->col, Sl("MWS") == 1 ? "budżet"_cp : "pracod"); }
// KCPP only for a budget row whose sickness the budget pays.
void BudgetSickness(TextCtrlDefinition* c) {
  if (Sl("MWS") == 1 && Sl("CWS") == 1) {
    // Amount fills nine characters, and the other branch writes nine blanks, so the figure of the
    // person shown before is erased when the list moves on.
    w4(c->row, c->col, Amount(Sd("KCPP")).c_str());
  } else {
    w4(c->row, c->col, "         ");
  }
}

void DefinePersonsPanel(PersonsScreen* s) {
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  auto slot = [](const char* name) { return BoundFieldSlot(&ZusPersonContributionsBinding, name); };
  struct Cell {
    int row, col;
    const char* field;
  };
  static const Cell kCells[] = {
      {3, 13, "PERP"}, {3, 33, "PCWP"}, {3, 48, "PSZP"}, {5, 8, "KEUP"},  {5, 18, "KRUP"}, {5, 28, "KCUP"},
      {5, 48, "KZUP"}, {6, 8, "KEPP"},  {6, 18, "KRPP"}, {6, 38, "KWPP"}, {8, 13, "PERU"}, {8, 28, "PCWU"},
      {8, 38, "RE2"},  {8, 48, "PSZU"}, {10, 8, "KEUU"}, {10, 18, "KRUU"}, {10, 28, "KCUU"}, {10, 48, "KZUU"},
      {11, 8, "KEPU"}, {11, 18, "KRPU"}, {11, 38, "KWPU"}, {2, 68, "FPPP"}, {3, 68, "FPPU"}, {6, 68, "FGPP"},
      {7, 68, "FGPU"}, {10, 68, "FEP"}, {13, 44, "ZAW"}, {14, 44, "LDP"}, {15, 44, "LDO"}};
  // These 29 controls and the two below use 31 of the 40 entries of the panel; further cells must
  // fit in the rest. The coordinates belong to the text of PersonsPanel and change with it.
  for (const Cell& c : kCells) DefineTextCtrl(c.row, c.col, slot(c.field), 0);
  // The field is bound only to give the control its place; the display function writes a label or
  // amount of its own instead of the field's value.
  DefineTextCtrl(6, 1, slot("MWS"), 0)->display = PayerLabel;
  DefineTextCtrl(6, 28, slot("KCPP"), 0)->display = BudgetSickness;
}

}  // namespace

// The page as plain text, one line per row. A character in the bold layer replaces the one in the
// text layer at the same place, then trailing blanks are cut; an entirely blank row becomes an
// empty line.
std::string ZusPageText(const decl::Form& page) {
  std::string out;
  for (int r = 0; r < page.rows; ++r) {
    std::string line = page.text.substr(static_cast<std::size_t>(r * page.width), static_cast<std::size_t>(page.width));
    for (int c = 0; c < page.width; ++c) {
      const char b = page.bold[static_cast<std::size_t>(r * page.width + c)];
      if (b != ' ') line[static_cast<std::size_t>(c)] = b;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::vector<decl::Form> ZusPersonPages(int kind) { return kind <= 2 ? InformationPages() : RmuaPages(); }

// Prints the current person row of the contributions table, so the caller has to position it
// first. Kinds 1 and 3 open the preview, 2 and 4 print directly.
int PrintZusPerson(int kind) {
  const std::vector<decl::Form> pages = ZusPersonPages(kind);
  return PrintPages(pages, PrintfQStr("RMUA dla %s", St("NAZ").c_str()), "ZUS-RMUA", kPersonWidth,
                    kind == 1 || kind == 3);
}

int PrintZusPersonDocuments(int kind) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = ZusPersonContributionsBinding.table;
  if (!t) return 0;
  // The record is remembered because the loop over the report moves the table; it is restored
  // before the browse is redrawn.
  const int32_t at = d4recno(t);
  if (init_prn(t, "RMA", "ZUS-RMUA", kPersonWidth, 2304) == 0) {
    if (kind == 1 || kind == 3) {
      PrintZusPerson(kind);
    } else {
      const long report = f4long(R("REC"));
      // The record numbers are gathered before anything is printed, so the walk over the tag does
      // not depend on what printing does to the table. REK of a person row holds the REC of its
      // report, whereas the person's own REC is the key of the benefit rows.
      std::vector<int32_t> rows;
      d4tag_select(t, ZusPersonContributionsBinding.tags[0]);
      char key[8];
      std::snprintf(key, sizeof key, "%5ld", report);
      for (int rc = d4seek(t, key); rc >= 0 && !d4eof(t) && Sl("REK") == report; rc = d4skip(t, 1))
        if (!d4deleted(t)) rows.push_back(d4recno(t));
      const int copies = EnvCurrent()->copiesLeft;
      for (int32_t row : rows) {
        // The number of copies is set back for each person, so every one starts with the count
        // chosen for the first. The first failed positioning or printing ends the whole run.
        EnvCurrent()->copiesLeft = copies;
        if (d4go(t, row) != 0 || PrintZusPerson(kind) != 0) break;
      }
    }
  }
  deinit_prn();
  d4go(t, at);
  return browse_call(0, kind == 1 || kind == 3 ? at : 0) == 0 ? 0 : -3;
}

// The months are only printed here and select nothing: the sums come from ZusSums() and must
// already cover the same period. Returns the two pages of the declaration.
std::vector<decl::Form> ZusSummaryPages(int firstMonth, int lastMonth, const ZusSummaryFees& fees) {
  const ZusReportSums& z = ZusSums();
  const ZusPrintTotals& p = z.print;
  const ZusBenefitSums& b = z.benefits;
  decl::Form one = Page(DeclarationPage1(), kSummaryWidth);
  Box(one, "rok:", std::to_string(Year()));
  Box(one, "od:", std::to_string(firstMonth));
  Box(one, "do:", std::to_string(lastMonth));
  Box(one, "I.01", PrintfQStr("1 / %d", Year()));
  PayerBoxes(one, true);
  Box(one, "III.01", Text(P("KOD")));
  Box(one, "III.02", Text(P("MIA")));
  Box(one, "III.03", Text(P("ULI")));
  Box(one, "III.04", Text(P("NRD")));
  Box(one, "III.05", Text(P("NRM")));
  Box(one, "III.06", Text(P("GMI")));
  Box(one, "III.07", Text(P("TEL")));
  Box(one, "III.08", Text(P("FAX")));
  // The index is the number of the box in block IV, and unused indices are not printed. Order
  // matters, as 1 to 3 are built from 4 to 9: with 100 and 40 in boxes 4 and 5, and 100 and 60 in
  // 7 and 8, box 6 is 140, box 9 is 160, and boxes 1, 2 and 3 are 200, 100 and 300.
  double v[40] = {};
  v[4] = p.pensionInsured;
  v[5] = p.disabilityInsured;
  v[6] = v[4] + v[5];
  v[7] = p.pensionPayer;
  v[8] = p.disabilityPayer;
  v[9] = v[7] + v[8];
  v[10] = p.pensionBudget;
  v[11] = p.disabilityBudget;
  v[12] = v[10] + v[11];
  v[1] = v[4] + v[7];
  v[2] = v[5] + v[8];
  v[3] = v[1] + v[2];
  v[22] = p.sicknessPerson;
  v[23] = p.accidentPerson;
  v[24] = v[22] + v[23];
  v[25] = p.accidentPayer;
  v[26] = p.accidentPayer;
  v[27] = p.sicknessBudget;
  v[28] = p.accidentBudget;
  v[29] = v[27] + v[28];
  v[19] = p.sicknessPerson + p.sicknessBudget;
  v[20] = p.accidentPerson + p.accidentPayer + p.accidentBudget;
  v[21] = v[19] + v[20];
  // The amount the benefits are set against: the insured persons' and the payer's parts, without
  // the budget's boxes 10 to 12 and 27 to 29.
  v[33] = v[6] + v[9] + v[24] + v[26];
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 33})
    Box(one, PrintfQStr("IV.%02d", n), Amount(v[n]));
  // V.A: amount and count of each group.
  struct Group {
    int box;
    ZusBenefitGroup group;
  };
  static const Group kPage1[] = {{1, kBenefitSickness}, {3, kBenefitRehabilitation}, {5, kBenefitCare},
                                 {7, kBenefitMaternity}, {9, kBenefit211}};
  static const Group kPage2[] = {{11, kBenefit212},      {13, kBenefitAccidentSickness}, {15, kBenefitAccidentRehabilitation},
                                 {19, kBenefitGroupA},   {21, kBenefitGroupB},           {23, kBenefitAccidentPayer},
                                 {25, kBenefitAccidentFund}};
  // Each group fills two neighbouring boxes, the amount in the given box and the count in the
  // next. The lists therefore step by two, and the jump from 15 to 19 leaves 17 and 18 free for
  // the sum and the fee below.
  auto group = [&](decl::Form& f, const Group& g) {
    Box(f, PrintfQStr("V.%02d", g.box), Amount(b.amount[g.group]));
    Box(f, PrintfQStr("V.%02d", g.box + 1), PrintfQStr("%.0f", b.count[g.group]));
  };
  for (const Group& g : kPage1) group(one, g);
  decl::Form two = Page(DeclarationPage2(), kSummaryWidth);
  for (const Group& g : kPage2) group(two, g);
  double w[40] = {};
  for (int k : {kBenefitSickness, kBenefitRehabilitation, kBenefitCare, kBenefitMaternity, kBenefit211, kBenefit212})
    w[17] += b.amount[k];
  w[18] = fees.benefits;
  w[35] = p.allowances;
  w[37] = b.amount[kBenefitGroupA] + b.amount[kBenefitGroupB] + w[35] + w[17] + w[18];
  Box(two, "V.17", Amount(w[17]));
  Box(two, "V.18", Amount(w[18]));
  Box(two, "V.35", Amount(w[35]));
  Box(two, "V.37", Amount(w[37]));
  // At most one of the two is above zero. Contributions of 1300 against benefits of 500 leave 800
  // due and no refund; equal amounts give zero for both.
  const double refund = w[37] >= v[33] ? w[37] - v[33] : 0, due = w[37] >= v[33] ? 0 : v[33] - w[37];
  Box(two, "VI.01", Amount(refund));
  Box(two, "VI.02", Amount(due));
  // Unlike the social part, the health amount has no lower limit at zero: a fee above the
  // contribution gives a negative VII.04 and lowers the totals in IX.01 and X.05.
  const double health = p.health, fee = fees.health, healthDue = health - fee;
  Box(two, "VII.01", Amount(health));
  Box(two, "VII.03", Amount(fee));
  Box(two, "VII.04", Amount(healthDue));
  const double funds = p.labourFund + p.guaranteeFund;
  Box(two, "VIII.01", Amount(p.labourFund));
  Box(two, "VIII.02", Amount(p.guaranteeFund));
  Box(two, "VIII.03", Amount(funds));
  Box(two, "IX.01", Amount(due + healthDue + funds));
  const double x1 = v[33] - w[37] > 0 ? v[33] - w[37] : 0;
  Box(two, "X.01", Amount(x1));
  Box(two, "X.02", Amount(healthDue));
  Box(two, "X.03", Amount(funds));
  Box(two, "X.04", Amount(p.surcharges));
  // Continuing with 800 due, health 90 less a fee of 10, and funds of 50, IX.01 shows 930;
  // surcharges of 5 make X.05 935.
  Box(two, "X.05", Amount(x1 + healthDue + funds + p.surcharges));
  return {one, two};
}

int PrintZusSummaryDeclaration(int firstMonth, int lastMonth, const ZusSummaryFees& fees) {
  DbfTable* t = ZusPersonContributionsBinding.table;
  if (!t) return 0;
  // The pages are built only when the printer setup succeeds; deinit_prn follows either way. The
  // result is 0 in every case, so a caller cannot learn of a failed or abandoned printout.
  if (init_prn(t, "DRR", "ZUS-Raport", kSummaryWidth, 2304) == 0) {
    // The job carries the payer's name: the short name, else the surname.
    std::string name = Text(P("SKN"));
    if (name.empty()) name = Text(P("NAZF"));
    PrintPages(ZusSummaryPages(firstMonth, lastMonth, fees), PrintfQStr("DRRB dla %s", name.c_str()), "ZUS-Raport",
               kSummaryWidth, true);
  }
  deinit_prn();
  return 0;
}

// Shows the persons of the current report row, which must be positioned beforehand. The browse
// keeps pointers into the local screen object, so that object has to live until free_browse.
int ZusMonthPersonsBrowse() {
  DbfTable* t = ZusPersonContributionsBinding.table;
  if (!t || !ZusDeclarationsBinding.table) return 0;
  const int previous = w4select(-1);
  PersonsScreen s{};
  auto slot = [](const char* name) { return BoundFieldSlot(&ZusPersonContributionsBinding, name); };
  ResetScrollDefinition(s.columns, sizeof s.columns);
  DefineScrollColumn(slot("NAZ"), 0, "nazwisko");
  DefineScrollColumn(slot("IMI"), 0, "imię"_cp);
  DefineScrollColumn(slot("KTU"), 0, "kod");
  DefinePersonsPanel(&s);
  DefineRelatedPanels(&s);
  // The outer pointer is kept and put back at the end, so a nested call neither loses the screen
  // around it nor leaves a pointer to a finished one.
  PersonsScreen* outer = g_persons;
  g_persons = &s;
  std::snprintf(s.title, sizeof s.title, "%s",
                PrintfQStr(MSGID(kMsgPersonsTitle), static_cast<int>(f4long(R("INR"))), static_cast<int>(f4long(R("MIE"))),
                           Year()));
  const int desk = w4select(-1);
  s.menu = DefineMainMenuWindow();
  // The items are defined while the menu's window is selected; the previous window is selected
  // again before the browse is set up.
  w4select(s.menu);
  MenuDefineItem(" Info jeden ", 6871, 'i', 0, Item1, nullptr);
  MenuDefineItem(" Info wszystko ", 6871, 'w', 0, Item2, nullptr);
  MenuDefineItem(" RMUA jeden ", 6871, 'r', 0, Item3, nullptr);
  MenuDefineItem(" RMUA wszystko ", 6871, 'm', 0, Item4, nullptr);
  w4select(desk);
  d4tag_select(t, ZusPersonContributionsBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, ZusPersonContributionsBinding.tags[0], s.columns, s.menu) == 0) {
    b->title = s.title;
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    // The list is limited to persons whose REK equals the REC of the current report, the same
    // condition PrintZusPersonDocuments applies when printing all of them.
    b->parentField = S("REK");
    b->parentValue = f4long(R("REC"));
    b->textControls = s.panel;
    b->textPage = PersonsPanel;
    b->textPageLines = 16;
    b->keyHook = PersonKeys;
    b->historyField = S("INF");
    add_help_line();
    PanelHints();
    zrob_browse(16, 16, -1);
    remove_fun_help("F3");
    remove_fun_help("F4");
    remove_help_line();
    free_browse(&b);
  }
  g_persons = outer;
  // This part runs also when the browse could not be allocated, so the menu window is closed and
  // the earlier window selected on both paths.
  if (s.menu >= 0) w4close(s.menu);
  w4select(previous);
  return 0;
}
