/*
 * Prints the ledger as a character report on narrow (131) or wide (220) lines, for a period or the
 * year, and decides whether amounts need the wide form. The four Print functions call Start, which
 * stores the period in file-level variables, refreshes the totals and, for a period, goes to the
 * top of the ledger. They then hand callbacks to PrintColumnReport. A callback writes into a text
 * block and returns the number of lines it filled, 0 for none, or -1 on failure. Entry rows move
 * the ledger on themselves, while month rows follow c->row; both set c->end when done.
 */
#include "main/ledger/prints/ledger_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// Returns 1 when amounts need the wide form, 0 when the short one is enough, -1 when a month
// cannot be read, so callers must test for a negative result first. From 2016 the answer is 1
// without reading the totals.
int LedgerWideAmounts(int lastMonth, int pagePrint) {
  if (MainOptions.workingYear >= 2016) return 1;
  double sums[7] = {};
  for (int m = 1; m <= std::min(lastMonth, 12); ++m) {
    LedgerMonthTotals t{};
    if (ReadLedgerMonthTotals(m, &t) != 0) return -1;
    const double row[7] = {t.wyr, t.usl, t.zak, t.ubo, t.rek, t.wyn, t.inn};
    for (int i = 0; i < 7; ++i) sums[i] += row[i];
  }
  constexpr double kBig = 99999999.99, kSmall = 9999999.99;
  for (int i = 0; i < 7; ++i) {
    // The limits are the largest amounts of 11 and 10 characters. Purchases (i = 2) of 60000000.00
    // and 45000000.00 in two months add up to 105000000.00, above 99999999.99, and give 1; a sum
    // equal to the limit still fits.
    double limit = i < 3 ? kBig : (pagePrint ? kSmall : (i == 3 ? kSmall : kBig));
    if (sums[i] > limit) return 1;
  }
  return 0;
}

// ---- the ledger's layouts --------------------------------------------------------------

namespace {

// The period of the running print (the callbacks read it).
int g_number = 1;
// Start sets these three before the report runs and the callbacks read them, so two prints cannot
// run at the same time.
int g_quarterly = 0;
bool g_wideAmounts = true;

enum : int { kNarrow = 131, kWide = 220 };

bool Older() { return MainOptions.workingYear < 2016; }
DbfField* F(const char* name) { return BoundField(&LedgerBinding, name); }
std::string Text(const char* name) {
  DbfField* f = F(name);
  return f ? std::string(f4ptr(f), f4len(f)) : std::string();
}
std::string Trimmed(const std::string& s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
// std::string::substr throws when the start lies past the end; this returns an empty string, so a
// short or unbound field prints as blank.
std::string Part(const std::string& s, std::size_t from, std::size_t count) {
  return from < s.size() ? s.substr(from, count) : std::string();
}
char* Line(char* text, int width, int n) { return text + static_cast<std::size_t>(n) * static_cast<std::size_t>(width); }
// Cuts the text at the right edge of the line, so a long value cannot run into the next one. A
// negative max means up to that edge.
void Put(char* text, int width, int line, int col, const std::string& s, int max = -1) {
  PutLedgerText(Line(text, width, line) + col, s.c_str(), max < 0 ? std::max(0, width - col) : std::min(max, width - col));
}
// A negative count draws from `from` to the end of the line.
void Rule(char* text, int width, int line, char c, int from = 0, int count = -1) {
  std::memset(Line(text, width, line) + from, c, static_cast<std::size_t>(count < 0 ? width - from : count));
}

// "20240315" gives 3; a blank or short date gives 0, which InPeriod rejects for every valid month
// or quarter.
int EntryMonth() {
  std::string d = Text("DAT");
  if (d.size() < 8 || d[4] < '0' || d[4] > '9') return 0;
  return (d[4] - '0') * 10 + (d[5] - '0');
}
bool InPeriod(int month) {
  // Quarter 2 covers months 3 * 2 - 2 = 4 to 3 * 2 = 6.
  return g_quarterly ? month >= 3 * g_number - 2 && month <= 3 * g_number : month == g_number;
}

// The ledger slots of the current entry.
void EntryAmounts(double* a) {
  auto v = [](const char* n) {
    DbfField* f = F(n);
    return f ? f4double(f) : 0.0;
  };
  a[0] = v("PSP");
  a[1] = v("POP");
  a[2] = a[0] + a[1];
  a[3] = v("ZAK");
  a[4] = v("UBO");
  a[5] = Older() ? 0.0 : v("RE2");
  a[6] = v("WYN");
  a[7] = v("INN");
  a[8] = a[6] + a[7];
}
void MonthAmounts(const LedgerMonthTotals& t, double* a) {
  a[0] = t.wyr;
  a[1] = t.usl;
  // The two sums (here and in slot 8) come ready from the month totals, while EntryAmounts adds
  // them up.
  a[2] = t.raz;
  a[3] = t.zak;
  a[4] = t.ubo;
  a[5] = Older() ? 0.0 : t.brk;
  a[6] = t.wyn;
  a[7] = t.inn;
  a[8] = t.raw;
}

// Moves to the next entry: sets the end flag at the end of the ledger.
int Advance(ColumnReportContext* c) {
  // The end of the ledger is a normal result and sets the flag; any other nonzero code is an
  // error.
  int rc = d4skip(LedgerBinding.table, 1);
  if (rc == kDbfEof) c->end = 1;
  else if (rc != 0) return -1;
  return 0;
}

void PeriodTitle(char* text, int width, int at) {
  if (g_quarterly) {
    // Works for a single digit, which is enough for quarters 1 to 4.
    char d[4] = {static_cast<char>('0' + g_number), 0};
    Put(text, width, 0, at, d);
    Put(text, width, 0, at + 2, "kwartał"_cp);
  } else {
    Put(text, width, 0, at, LedgerMonthName(g_number));
  }
}
std::string YearText() {
  char d[8];
  std::snprintf(d, sizeof d, "%04d", MainOptions.workingYear % 10000);
  return d;
}
std::string Nip() { return std::string("NIP: ") + EnvCurrent()->firmNip; }

// ---- narrow (131) ----

// Slot -> (column label, line, position) in the narrow layout.
struct Slot {
  int slot, column, line, pos;
};
// The eight amounts stand in three groups of up to three lines, at 70, 86 and 102. Slot 5 is
// missing because the research value is printed apart, under "16)".
const Slot kNarrowSlots[8] = {{0, 7, 0, 70}, {1, 8, 1, 70}, {2, 9, 2, 70}, {3, 10, 0, 86},
                              {4, 11, 1, 86}, {6, 12, 0, 102}, {7, 13, 1, 102}, {8, 14, 2, 102}};

void NarrowAmounts(char* text, const double* a, bool zeroBlank) {
  bool older = Older();
  bool wide = !older || g_wideAmounts;
  int width = older ? (wide ? 13 : 11) : 12;
  // Bit 0x10 follows zeroBlank, and exactly one of 0x20 and 0x40 is set, by the width chosen.
  unsigned format = 2u | (wide ? 0x20u : 0x40u) | (zeroBlank ? 0x10u : 0u);
  for (const Slot& s : kNarrowSlots) {
    // The older layout moves the groups right by 2, 3 and 4, so slot 7 goes from 102 to 106.
    int pos = s.pos + (older ? (s.pos == 70 ? 2 : s.pos == 86 ? 3 : 4) : 0);
    PrintNumberedAmount(Line(text, kNarrow, s.line), s.column, pos, a[s.slot], width, format);
  }
}

int NarrowPeriodHeader(intptr_t, ColumnReportContext* c, char* text, char*) {
  Put(text, kNarrow, 0, 1, YearText());
  PeriodTitle(text, kNarrow, 6);
  Put(text, kNarrow, 0, 20, Trimmed(EnvCurrent()->firmName1));
  Put(text, kNarrow, 1, 20, Nip());
  char page[8];
  std::snprintf(page, sizeof page, "%3d", c->page % 1000);
  Put(text, kNarrow, 1, 122, "str.");
  Put(text, kNarrow, 1, 127, page);
  // Page 1 gets the full column heading: 2 title lines and 7 template lines, 9 in all. Later pages
  // get it only when headersMode is 1, otherwise a rule and 3 lines.
  if (c->page == 1 || Printer.headersMode == 1) {
    LoadLedgerTemplate(Older() ? 88 : 79, Line(text, kNarrow, 2), kNarrow, 7);
    return 9;
  }
  Rule(text, kNarrow, 2, '-');
  return 3;
}

// The lines of column 15 / 17 from 2016 ("15) text" split at 16).
int LabelledText(char* text, int width, int line, int col, const char* label, const std::string& value) {
  std::string s = std::string(label) + Trimmed(value);
  Put(text, width, line, col, Part(s, 0, 16), 16);
  std::string rest = Trimmed(Part(s, 16, std::string::npos));
  if (rest.empty()) return line + 1;
  Put(text, width, line + 1, col, rest, 16);
  return line + 2;
}

int NarrowEntryRow(intptr_t, ColumnReportContext* c, char* text, char*) {
  DbfTable* t = LedgerBinding.table;
  if (!t || d4eof(t)) {
    c->end = 1;
    return 0;
  }
  // An entry outside the period fills no lines; the ledger moves on and the result is 0. The
  // ledger is read to its end this way.
  if (!InPeriod(EntryMonth())) return Advance(c) < 0 ? -1 : 0;
  c->count = 1;
  if (f4char(F("ANU")) == 'A') {
    text[0] = 'A';
    // Count is 1 for a normal entry and 0 for one marked 'A', which is still printed with its
    // amounts.
    c->count = 0;
  }
  char lpo[8];
  std::snprintf(lpo, sizeof lpo, "%5ld", f4long(F("LPO")) % 100000);
  Put(text, kNarrow, 0, 1, lpo);
  std::string d = Text("DAT");
  Put(text, kNarrow, 0, 7, Part(d, 6, 2));
  if (g_quarterly) Put(text, kNarrow, 1, 7, Part(d, 4, 2));
  std::string num = Text("NUM");
  Put(text, kNarrow, 0, 10, Part(num, 0, 20), 20);
  Put(text, kNarrow, 1, 10, Part(num, 20, 10), 10);
  int line = 0;
  int names = 0;
  for (const char* n : {"NA1", "NA2", "NA3", "NA4"}) {
    std::string v = Trimmed(Text(n));
    if (!v.empty()) {
      Put(text, kNarrow, line++, 31, v, 38);
      ++names;
    }
  }
  // Without a name the first line stays blank, so the address starts on the second, where it would
  // follow a one-line name.
  if (names == 0) line = 1;
  int addresses = 0;
  for (const char* n : {"MIA", "UL1", "UL2"}) {
    std::string v = Trimmed(Text(n));
    if (!v.empty() && line < 9) {
      Put(text, kNarrow, line++, 31, v, 38);
      ++addresses;
    }
  }
  std::string op = Trimmed(Trimmed(Text("OP1")) + " " + Trimmed(Text("OP2")));
  if (!op.empty()) {
    if (addresses == 0) ++line;
    if (line < 9) Put(text, kNarrow, line++, 31, op, 38);
  }
  // Kept in the context because the report sums come back in the same slots: NarrowTotal reads the
  // research total from reportSums[5].
  EntryAmounts(c->rowAmounts);
  NarrowAmounts(text, c->rowAmounts, true);
  int right = 0;
  if (Older()) {
    std::string k15 = Text("K15");
    Put(text, kNarrow, 0, 120, Part(k15, 0, 11), 11);
    Put(text, kNarrow, 1, 120, Part(k15, 11, 11), 11);
    right = 2;
  } else {
    right = LabelledText(text, kNarrow, 0, 115, "15) ", Text("K15"));
    std::string re1 = Trimmed(Text("RE1"));
    if (!re1.empty()) {
      Put(text, kNarrow, right, 115, "16)");
      PutLedgerAmount(Line(text, kNarrow, right) + 119, 11, c->rowAmounts[5], 0, 0);
      ++right;
      Put(text, kNarrow, right++, 115, Part(re1, 0, 16), 16);
      std::string rest = Trimmed(Part(re1, 16, 14));
      if (!rest.empty()) Put(text, kNarrow, right++, 115, rest, 16);
    }
  }
  std::string uwa = Trimmed(Text("UWA"));
  if (!uwa.empty() && right < 8) {
    if (Older()) {
      Put(text, kNarrow, right++, 115, Part(uwa, 0, 16), 16);
      if (uwa.size() > 16) Put(text, kNarrow, right++, 115, Part(uwa, 16, 16), 16);
    } else {
      right = LabelledText(text, kNarrow, right, 115, "17) ", uwa);
    }
  }
  int lines = std::min(9, std::max({line, right, 3}));
  Rule(text, kNarrow, lines, '-');
  // Must come after the last field read, because it moves the current record.
  if (Advance(c) < 0) return -1;
  return lines + 1;
}

int NarrowTotal(intptr_t, ColumnReportContext* c, char* text, char*) {
  // The closing total is printed in any case; the ones between pages need summariesMode 1 and
  // otherwise take no lines.
  if (!c->final && Printer.summariesMode != 1) return 0;
  Put(text, kNarrow, 0, 52, "RAZEM");
  NarrowAmounts(text, c->reportSums, false);
  if (!Older()) {
    Put(text, kNarrow, 0, 115, "16)");
    PutLedgerAmount(Line(text, kNarrow, 0) + 119, 11, c->reportSums[5], 0, 0);
  }
  Rule(text, kNarrow, 3, '=');
  return 4;
}

int NarrowYearHeader(intptr_t, ColumnReportContext*, char* text, char*) {
  Put(text, kNarrow, 0, 1, YearText());
  Put(text, kNarrow, 0, 6, Trimmed(EnvCurrent()->firmName1));
  Put(text, kNarrow, 1, 6, Nip());
  LoadLedgerTemplate(Older() ? 88 : 79, Line(text, kNarrow, 2), kNarrow, 7);
  return 9;
}

// The month rows rely on c->row counting 1 to 12, one row for each month.
int MonthOfRow(ColumnReportContext* c) { return static_cast<int>(c->row); }

int NarrowMonthRow(intptr_t, ColumnReportContext* c, char* text, char*) {
  int month = MonthOfRow(c);
  LedgerMonthTotals t{};
  if (ReadLedgerMonthTotals(month, &t) != 0) return -1;
  c->count = 1;
  Put(text, kNarrow, 0, 46, LedgerMonthName(month));
  MonthAmounts(t, c->rowAmounts);
  NarrowAmounts(text, c->rowAmounts, true);
  if (!Older()) {
    Put(text, kNarrow, 0, 115, "16)");
    PutLedgerAmount(Line(text, kNarrow, 0) + 119, 11, c->rowAmounts[5], 1, 0);
  }
  // December ends the report and leaves out the rule, because the year total opens with its own
  // "=" line.
  if (month == 12) {
    c->end = 1;
    return 3;
  }
  Rule(text, kNarrow, 3, '-');
  return 4;
}

int NarrowYearTotal(intptr_t, ColumnReportContext* c, char* text, char*) {
  Rule(text, kNarrow, 0, '=');
  Put(text, kNarrow, 1, 52, "RAZEM");
  NarrowAmounts(text + kNarrow, c->reportSums, false);
  if (!Older()) {
    Put(text, kNarrow, 1, 115, "16)");
    PutLedgerAmount(Line(text, kNarrow, 1) + 119, 11, c->reportSums[5], 0, 0);
  }
  return 4;
}

// ---- wide (220) ----

struct WideSlot {
  int slot, line, pos;
};
const WideSlot kWideCurrent[8] = {{0, 0, 113}, {2, 0, 128}, {4, 0, 145}, {7, 0, 161},
                                  {1, 1, 121}, {3, 1, 137}, {6, 1, 153}, {8, 1, 168}};
const WideSlot kWideOlder[8] = {{1, 0, 124}, {3, 0, 145}, {6, 0, 163}, {8, 0, 183},
                                {0, 1, 115}, {2, 1, 135}, {4, 1, 154}, {7, 1, 172}};

void WideAmounts(char* text, const double* a, bool zeroBlank) {
  bool older = Older();
  for (const WideSlot& s : older ? kWideOlder : kWideCurrent) {
    // On the current form the two sum slots get one character more than the others, as they can
    // grow larger than their parts.
    int width = older ? 13 : (s.slot == 2 || s.slot == 8 ? 12 : 11);
    PutLedgerAmount(Line(text, kWide, s.line) + s.pos, width, a[s.slot], zeroBlank, 0);
  }
}
void WideResearch(char* text, int line, double amount, bool zeroBlank) {
  if (!Older()) PutLedgerAmount(Line(text, kWide, line) + 197, 11, amount, zeroBlank, 0);
}

int WidePeriodHeader(intptr_t, ColumnReportContext* c, char* text, char*) {
  // The running sums take in the months before the period once, in the first header, which comes
  // before any entry. For April these are months 1 to 3, so "RAZEM" counts from January.
  if (c->page == 1) {
    int first = g_quarterly ? 3 * g_number - 2 : g_number;
    for (int m = 1; m < first; ++m) {
      LedgerMonthTotals t{};
      if (ReadLedgerMonthTotals(m, &t) != 0) return -1;
      double a[9];
      MonthAmounts(t, a);
      for (int i = 0; i < 9; ++i) c->runningSums[i] += a[i];
    }
  }
  Put(text, kWide, 0, 1, YearText());
  PeriodTitle(text, kWide, 6);
  Environment* env = EnvCurrent();
  // Starting at 20 with at most 190 characters, the firm text ends at column 209, before "str." at
  // 211.
  Put(text, kWide, 0, 20, TrimStringsToQStr_(env->firmName1, env->firmName2, Nip().c_str(), nullptr), 190);
  char page[8];
  std::snprintf(page, sizeof page, "%3d", c->page % 1000);
  Put(text, kWide, 0, 211, "str.");
  Put(text, kWide, 0, 216, page);
  if (c->page == 1 || Printer.headersMode == 1) {
    LoadLedgerTemplate(Older() ? 89 : 80, Line(text, kWide, 1), kWide, 10);
    return 11;
  }
  Rule(text, kWide, 1, '-');
  return 2;
}

int WideEntryRow(intptr_t, ColumnReportContext* c, char* text, char*) {
  DbfTable* t = LedgerBinding.table;
  if (!t || d4eof(t)) {
    c->end = 1;
    return 0;
  }
  if (!InPeriod(EntryMonth())) return Advance(c) < 0 ? -1 : 0;
  bool older = Older();
  c->count = 1;
  if (f4char(F("ANU")) == 'A') {
    // The mark goes on the second line, because the older layout starts the entry number at column
    // 0 of the first.
    Line(text, kWide, 1)[0] = 'A';
    c->count = 0;
  }
  char lpo[8];
  std::snprintf(lpo, sizeof lpo, "%5ld", f4long(F("LPO")) % 100000);
  Put(text, kWide, 0, older ? 0 : 1, lpo);
  std::string d = Text("DAT");
  Put(text, kWide, 0, older ? 6 : 7, Part(d, 6, 2));
  if (g_quarterly) Put(text, kWide, 1, older ? 6 : 7, Part(d, 4, 2));
  std::string num = Text("NUM");
  if (older) {
    Put(text, kWide, 0, 9, Part(num, 0, 20), 20);
    Put(text, kWide, 1, 9, Part(num, 20, 10), 10);
  } else {
    Put(text, kWide, 0, 10, Part(num, 0, 15), 15);
    Put(text, kWide, 1, 10, Part(num, 15, 15), 15);
  }
  int lines = 2;
  // Stacks the nonblank fields without gaps, raises `lines` to the deepest column so far and
  // returns the next free line.
  auto column = [&](std::initializer_list<const char*> fields, int col, int width, int from) {
    int line = from;
    for (const char* n : fields) {
      std::string v = Trimmed(Text(n));
      if (!v.empty() && line < 9) Put(text, kWide, line++, col, v, width);
    }
    lines = std::max(lines, line);
    return line;
  };
  column({"NA1", "NA2", "NA3", "NA4"}, older ? 30 : 27, 35, 0);
  column({"MIA", "UL1", "UL2"}, older ? 66 : 63, 32, 0);
  int afterDescription = column({"OP1", "OP2"}, older ? 99 : 96, 20, older ? 0 : 1);
  EntryAmounts(c->rowAmounts);
  WideAmounts(text, c->rowAmounts, true);
  std::string k15 = Text("K15");
  Put(text, kWide, 0, older ? 197 : 181, Part(k15, 0, 11), 11);
  Put(text, kWide, 1, older ? 197 : 181, Part(k15, 11, 11), 11);
  if (!older) {
    std::string re1 = Text("RE1");
    Put(text, kWide, 0, 193, Part(re1, 0, 15), 15);
    if (!Trimmed(Part(re1, 15, 15)).empty()) Put(text, kWide, 1, 193, Part(re1, 15, 15), 15);
    int l = std::min(afterDescription, 8);
    WideResearch(text, l, c->rowAmounts[5], true);
    if (c->rowAmounts[5] != 0) lines = std::max(lines, l + 1);
  }
  std::string uwa = Text("UWA");
  Put(text, kWide, 0, 209, Part(uwa, 0, 11), 11);
  Put(text, kWide, 1, 209, Part(uwa, 11, 11), 11);
  lines = std::min(lines, 9);
  Rule(text, kWide, lines, '-');
  // Last step of the row, since every field above belongs to the record it leaves.
  if (Advance(c) < 0) return -1;
  return lines + 1;
}

int WideSums(intptr_t, ColumnReportContext* c, char* text, char*) {
  int line = 0;
  // Writes a label with two lines of amounts and, if asked, a rule from column 74 to the right
  // edge, then moves `line` on by 3 or 2.
  auto block = [&](const char* label, const double* sums, bool rule) {
    Put(text, kWide, line, 74, label);
    WideAmounts(Line(text, kWide, line), sums, false);
    WideResearch(text, line, sums[5], false);
    line += 2;
    if (rule) Rule(text, kWide, line++, '-', 74, 146);
  };
  if (c->final) block(g_quarterly ? "Suma za kwartał"_cp : "Suma za m-c", c->reportSums, true);
  // The end of the report gives all four blocks, 3 + 3 + 3 + 2 = 11 lines. A page break gives the
  // last three, 8 lines, with summariesMode 1 and otherwise none.
  if (c->final || Printer.summariesMode == 1) {
    block("Suma strony", c->pageSums, true);
    block("Z przeniesienia", c->carriedSums, true);
    block("RAZEM", c->runningSums, false);
  }
  return line;
}

int WideYearHeader(intptr_t, ColumnReportContext*, char* text, char*) {
  Put(text, kWide, 0, 1, YearText());
  Environment* env = EnvCurrent();
  Put(text, kWide, 0, 6, TrimStringsToQStr_(env->firmName1, env->firmName2, Nip().c_str(), nullptr), 200);
  LoadLedgerTemplate(Older() ? 89 : 80, Line(text, kWide, 1), kWide, 10);
  return 11;
}

int WideMonthRow(intptr_t, ColumnReportContext* c, char* text, char*) {
  int month = MonthOfRow(c);
  LedgerMonthTotals t{};
  if (ReadLedgerMonthTotals(month, &t) != 0) return -1;
  c->count = 1;
  Put(text, kWide, 0, 46, LedgerMonthName(month));
  MonthAmounts(t, c->rowAmounts);
  WideAmounts(text, c->rowAmounts, true);
  WideResearch(text, 0, c->rowAmounts[5], true);
  if (month == 12) {
    c->end = 1;
    // As in the narrow layout, December leaves the rule to the total that follows.
    return 2;
  }
  Rule(text, kWide, 2, '-');
  return 3;
}

int WideYearTotal(intptr_t, ColumnReportContext* c, char* text, char*) {
  Rule(text, kWide, 0, '=');
  Put(text, kWide, 1, 47, "RAZEM");
  WideAmounts(Line(text, kWide, 1), c->reportSums, false);
  WideResearch(text, 1, c->reportSums[5], false);
  return 4;
}

// The common start of the four prints: the totals, the margins, the
// switch and the ledger's month order from its top.
int Start(int number, int quarterly, bool period) {
  g_number = number;
  g_quarterly = quarterly;
  // Comes before LedgerWideAmounts, which reads the month totals refreshed here.
  if (RecomputeLedgerTotalsForReaders() != 0) return -1;
  // The width is judged on everything from January to the end of the period, because running
  // totals include earlier months: quarter 2 checks months 1 to 6.
  int wide = LedgerWideAmounts(period ? (quarterly ? 3 * number : number) : 12, 0);
  if (wide < 0) return -1;
  // The yearly print takes the wide form whatever the sums are.
  g_wideAmounts = !period || wide == 1;
  Printer.topMargin = 0;
  Printer.leftMargin = 0;
  if (period) {
    DbfTable* t = LedgerBinding.table;
    if (!t || !LedgerBinding.tags[4]) return -1;
    d4tag_select(t, LedgerBinding.tags[4]);
    int rc = d4top(t);
    // An empty ledger is accepted; the first entry row then finds the end and sets c->end.
    if (rc != 0 && rc != kDbfEof) return -1;
  }
  return 0;
}

}  // namespace

int PrintLedgerPeriodNarrow(int number, int quarterly) {
  if (Start(number, quarterly, true) != 0) return -1;
  // Lines are held back for page sums only when summariesMode asks for them.
  int reserve = Printer.summariesMode == 1 ? 3 : 0;
  PrintColumnReport(1, 0, kNarrow, reserve, NarrowPeriodHeader, NarrowPeriodHeader, NarrowEntryRow, NarrowTotal,
                    NarrowTotal);
  return 0;
}

int PrintLedgerPeriodWide(int number, int quarterly) {
  if (Start(number, quarterly, true) != 0) return -1;
  int reserve = Printer.summariesMode == 1 ? 6 : 0;
  PrintColumnReport(1, 0, kWide, reserve, WidePeriodHeader, WidePeriodHeader, WideEntryRow, WideSums, WideSums);
  return 0;
}

int PrintLedgerYearNarrow() {
  if (Start(0, 0, false) != 0) return -1;
  // The year has no later-page header and no page sums, so both callbacks are null; the total
  // comes once, at the end.
  PrintColumnReport(1, 0, kNarrow, 0, NarrowYearHeader, nullptr, NarrowMonthRow, nullptr, NarrowYearTotal);
  return 0;
}

int PrintLedgerYearWide() {
  if (Start(0, 0, false) != 0) return -1;
  PrintColumnReport(1, 0, kWide, 0, WideYearHeader, nullptr, WideMonthRow, nullptr, WideYearTotal);
  return 0;
}
