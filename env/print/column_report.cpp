// Column reports.  One report runs at a time: the state below lives for the
// duration of prn_tab_rap.
#include "env/print/column_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/history.h"
#include "env/program/ui_hooks.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Limit in characters for a printed line. Emit cuts both layers to it, PutText drops whatever
// would fall beyond it, and the loops that build frames and cells stop before a column that would
// reach it.
constexpr int kLine = kTabuLineLength;
constexpr int kMenuTextLength = 84;
constexpr unsigned char kMark = kScreenMark;

// kEndedExactly means that the last record also filled its page. With 20 records to a page and 40
// records, the second page ends in this state, PrintEndOfReport turns it into kEnded, and a third
// page carries the totals.
enum RecordsState { kPrinting, kEndedExactly, kEnded };

// Frame characters, in the order of the Mazovia box-drawing set they
// replace: vertical, horizontal, corners, tees and the cross.
struct Frame {
  unsigned char v, h, tl, tt, tr, bl, bt, br, lt, cross, rt;
};
// The members are filled by position, so the values must stay in the order in which the struct
// declares them.
constexpr Frame kBoxFrame = {179, 196, 218, 194, 191, 192, 193, 217, 195, 197, 180};
// Here the vertical bar is the one sign that differs from '-'. PrintColumnHeader compares
// characters with it to recognise lines that hold nothing but frame.
constexpr Frame kAsciiFrame = {'|', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-'};

// One printed line: a text layer and a bold layer laid over it.
struct OutLine {
  std::string text, bold;
};

// State of one report. prn_tab_rap allocates it and points g at it; the selection screen then
// edits the caller's entries, and RunReport prints passes, pages and records from them. The
// helpers use g without a null check, so they may run only while prn_tab_rap is active.
struct Report {
  TabuColumn* cols = nullptr;
  int count = 0;
  TableScan* relation = nullptr;
  DbfTable* table = nullptr;
  // At most 12 characters are stored, which is the width that the BAZ part of the layout key is
  // padded to.
  char key[21] = {};
  bool keyGiven = false;
  std::string title, subtitle;
  int flags = 0;
  char letter = 'A';
  // printing
  bool finished = false;
  // Moves from kPrinting to one of the two ended states in PrintRecords, and is set back by
  // RunReport at the start of each pass.
  RecordsState records = kPrinting;
  bool narrow = false;
  bool hasTable = false;
  int recordCount = 0;
  Frame frame = kBoxFrame;
  std::string top, sep, bottom, plain;
  // Indexed by report column number from 1, not by entry. The frame, header, record and totals
  // code all skip a column whose width here is 0, which keeps their columns in line.
  int passWidth[256] = {};  // the width of each report column in the pass (0: not in it)
  // the sample is laid out into memory instead of being printed
  bool collecting = false;
  // While set, Value invents data instead of reading the entry's field. It is a separate switch
  // from collecting, which only redirects Emit.
  bool sample = false;
  std::vector<OutLine> collected;
  // per entry
  char names[kTabuMaxEntries][kTabuNameLength + 1] = {};
  // Sums by entry index. ChoosePass zeroes them, because each pass reads the records again from
  // the top.
  double totals[kTabuMaxEntries] = {};
  // Type, length and decimals as last seen by Value. The totals are printed after the last record
  // and take their format from here instead of fetching a value again.
  char valueType[kTabuMaxEntries] = {};
  int valueLength[kTabuMaxEntries] = {};
  int valueDecimals[kTabuMaxEntries] = {};
  // One record shared by all entries. Value returns a reference to it, so the next call of Value
  // overwrites what an earlier caller still holds.
  TabuValue value{};
  // the selection screen
  char menuTexts[kTabuMaxEntries][kMenuTextLength + 1] = {};
  // Screen row of each entry's menu item, reported through Display. ChooseEntry places its edit
  // fields on this row.
  int itemRows[kTabuMaxEntries] = {};
  int menuWindow = -1, widthWindow = -1;
};

// Valid between the allocation in prn_tab_rap and its end, and null otherwise.
Report* g = nullptr;
// Lives outside Report because TabuFillValue also serves callers that have no report running.
// TabuBeginRun resets it, so error 47 is logged at most once for each run.
bool g_reported47 = false;

Environment* Env() { return EnvCurrent(); }

// ---- entries ---------------------------------------------------------------------------

bool Chosen(const TabuColumn& e) { return e.flags & kTabuChosen; }
bool IsFree(const TabuColumn& e) { return e.flags & kTabuFreeItem; }
int PassOf(const TabuColumn& e) { return e.flags & kTabuPassMask; }
// Replaces the pass bits and leaves the other flags alone. 0 means not printed yet,
// kTabuPassCurrent belongs to the pass being printed, and kTabuPassEarlier was done by a pass
// before it.
void SetPass(TabuColumn& e, int pass) {
  e.flags = static_cast<uint16_t>((e.flags & ~kTabuPassMask) | (pass & kTabuPassMask));
}
void ClearPasses() {
  for (int i = 0; i < g->count; ++i) SetPass(g->cols[i], 0);
}

// The length is bounded by n, so database fields, which have no closing zero, can be passed
// directly.
std::string Trimmed(const char* s, std::size_t n) {
  std::string out(s, strnlen(s, n));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

const char* Text(const char* textOrId) { return textOrId ? EnvFindString(textOrId) : ""; }

// The two parts of a printed name, before and after the first '~'.
void NameParts(int i, std::string* first, std::string* second) {
  // An example: "Kwota~netto" gives "Kwota" and "netto". A name without '~' gives an empty second
  // part, and any later '~' stays in the second part.
  std::string n(g->names[i], strnlen(g->names[i], kTabuNameLength));
  std::size_t tilde = n.find('~');
  *first = Trimmed(n.c_str(), tilde == std::string::npos ? n.size() : tilde);
  *second = tilde == std::string::npos ? std::string() : Trimmed(n.c_str() + tilde + 1, n.size() - tilde - 1);
}

void DefaultName(int i) {
  const TabuColumn& e = g->cols[i];
  std::string n;
  // With this flag the name starts as blanks, so the value is printed without a heading until the
  // user types one.
  if (!(e.flags & kTabuNoDefaultName)) {
    n = Text(e.name);
    const char* d = Text(e.description);
    if (*d) n += std::string("~") + d;
  }
  // Pads or cuts to the fixed length. The name is edited in place and stored at this length, and
  // the zero after it closes the C string.
  n.resize(kTabuNameLength, ' ');
  std::memcpy(g->names[i], n.data(), kTabuNameLength);
  g->names[i][kTabuNameLength] = 0;
}

char ConfigLetter(const TabuColumn& first) {
  // The first entry alone decides the letter for the whole report, and C wins when both flags are
  // set.
  if (first.flags & kTabuConfigC) return 'C';
  if (first.flags & kTabuConfigB) return 'B';
  return 'A';
}

// The value record of entry i, with its kind remembered for the totals.
TabuValue& Value(int i) {
  // Fills the shared record, so a caller must finish with one entry's value before asking for the
  // next.
  TabuValue& v = g->value;
  TabuColumn& e = g->cols[i];
  if (g->sample) {
    std::memset(&v, 0, sizeof v);
    DbfField* f = e.field ? *e.field : nullptr;
    v.type = f ? f4type(f) : 'C';
    v.length = f ? static_cast<int32_t>(std::min<uint32_t>(f4len(f), 99)) : e.width;
    v.decimals = f ? f4decimals(f) : 0;
    if (v.type == 'D') {
      TodayAsDateText(v.text);
    } else if (v.type == 'N') {
      // Not 0, because Cell prints a zero amount as blanks and the sample would then show an empty
      // column.
      v.amount = 1;
    } else {
      // The smallest of the value length, the entry width and 100 is used, and a negative result
      // becomes 0 before it turns into an unsigned count.
      int n = std::min<int>(std::min<int>(v.length, e.width), 100);
      std::memset(v.text, '=', static_cast<std::size_t>(std::max(n, 0)));
    }
  } else {
    TabuFillValue(&e, &v, g->keyGiven ? g->key : nullptr);
  }
  g->valueType[i] = v.type;
  g->valueLength[i] = v.length;
  g->valueDecimals[i] = v.decimals;
  return v;
}

int DigitGroupSeparators(int width, int decimals) {
  // The decimals and their point do not count as integer places. Width 11 with 2 decimals leaves 8
  // places, and (8 - 1) / 3 gives 2 separators; up to 3 places need none.
  int integer = width - (decimals > 0 ? decimals + 1 : 0);
  return integer > 3 ? (integer - 1) / 3 : 0;
}

int AutoWidth(int i) {
  const TabuColumn& e = g->cols[i];
  // For a number of length 10 with 2 decimals, 2 separators are added, giving 12. The result is
  // then raised to the longer of the default name and description, so that either fits in the
  // heading.
  const TabuValue& v = Value(i);
  int w = v.type == 'D' ? 8 : v.length;
  if (v.type == 'N') w += DigitGroupSeparators(v.length + 1, v.decimals);
  w = std::max<int>(w, static_cast<int>(std::strlen(Text(e.name))));
  w = std::max<int>(w, static_cast<int>(std::strlen(Text(e.description))));
  // The cap stays below 128, the value from which ApplyAutoWidth treats a width as automatic. A
  // computed width is therefore not computed again.
  return std::min(w, 127);
}

void ApplyAutoWidth(int i) {
  // Widths from 128 up mean "work it out"; smaller ones, including 0, are kept as given.
  if (g->cols[i].width >= 128) g->cols[i].width = static_cast<uint8_t>(AutoWidth(i));
}

// The largest width of the chosen table columns of report column c; with
// `passOnly` only those of the current pass, with `notEarlier` only those
// not printed in an earlier pass.  -1 when the column has none.
int ColumnWidth(int c, bool passOnly, bool notEarlier) {
  // Starting at -1 separates a report column without matching entries from one whose entries have
  // width 0, which callers still count with its frame character.
  int w = -1;
  for (int i = 0; i < g->count; ++i) {
    const TabuColumn& e = g->cols[i];
    if (!Chosen(e) || IsFree(e) || e.group != c) continue;
    if (passOnly && PassOf(e) != kTabuPassCurrent) continue;
    if (notEarlier && PassOf(e) == kTabuPassEarlier) continue;
    w = std::max<int>(w, e.width);
  }
  return w;
}

int MaxGroup() {
  int m = 0;
  for (int i = 0; i < g->count; ++i)
    if (!IsFree(g->cols[i])) m = std::max<int>(m, g->cols[i].group);
  return m;
}
int MaxTableRow() {
  int m = 0;
  for (int i = 0; i < g->count; ++i)
    if (!IsFree(g->cols[i])) m = std::max<int>(m, g->cols[i].number);
  return m;
}
int MaxFreeRow() {
  int m = 0;
  for (int i = 0; i < g->count; ++i)
    if (IsFree(g->cols[i]) && Chosen(g->cols[i])) m = std::max<int>(m, g->cols[i].number);
  return m;
}

// The needed width: each report column's largest chosen width + 1, and the
// closing frame character.
int ReportWidth() {
  // Widths 10 and 8 need 11 + 9 + 1 = 21 characters. With no table column chosen the result is 0,
  // not 1.
  int sum = 0, groups = MaxGroup();
  for (int c = 1; c <= groups; ++c) {
    int w = ColumnWidth(c, false, false);
    if (w >= 0) sum += w + 1;
  }
  return sum ? sum + 1 : 0;
}

// The chosen table column of the pass on line `row` of report column c.
int EntryAt(int row, int c) {
  // The entry must belong to the current pass, so ChoosePass or ShowSample has to mark the passes
  // first. If two entries share a line and column, the first in entry order is returned.
  for (int i = 0; i < g->count; ++i) {
    const TabuColumn& e = g->cols[i];
    if (Chosen(e) && !IsFree(e) && PassOf(e) == kTabuPassCurrent && e.number == row && e.group == c) return i;
  }
  return -1;
}

bool Blank(const std::string& s, std::size_t from = 0, std::size_t to = std::string::npos) {
  to = std::min(to, s.size());
  for (std::size_t k = from; k < to; ++k)
    if (s[k] != ' ') return false;
  return true;
}

// ---- cells -----------------------------------------------------------------------------

void PutText(std::string& line, int at, const std::string& text) {
  // Writes over what is there and fills any gap with spaces, so items of one line may be placed in
  // any order. Text put at 5 into an empty line is preceded by five spaces.
  for (std::size_t k = 0; k < text.size(); ++k) {
    std::size_t p = static_cast<std::size_t>(at) + k;
    if (p >= static_cast<std::size_t>(kLine)) break;
    if (p >= line.size()) line.resize(p + 1, ' ');
    line[p] = text[k];
  }
}

// A number formatted with digit groups into length + 1, right-aligned in w
// ('*' in all of w when it does not fit).
std::string GroupedNumber(double amount, int length, int decimals, int w) {
  char buf[256];
  // The clamps keep the formatted text well inside the buffer, whatever length and decimals the
  // entry's routine has set.
  int n = MemPrintDoubleFmt(buf, amount, std::min(length + 1, 100), static_cast<unsigned>(std::clamp(decimals, 0, 15)));
  std::string s(buf, static_cast<std::size_t>(std::clamp(n, 0, 255)));
  std::size_t first = s.find_first_not_of(' ');
  // The formatter's own padding is removed first, so that only the digits and signs are measured
  // against w. A text of 5 characters in a width of 4 becomes "****" rather than a shortened,
  // misleading number.
  s = first == std::string::npos ? std::string() : s.substr(first);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string PlainNumber(double amount, int length, int decimals) {
  // No digit groups and no check against another width: the text is exactly length characters, at
  // most 250.
  if (length <= 0) return {};
  std::string s(static_cast<std::size_t>(std::min(length, 250)), ' ');
  ToMemCopyDoubleFmt(s.data(), amount, static_cast<int>(s.size()), decimals);
  return s;
}

// The value of a record's cell in w characters.
std::string Cell(const TabuValue& v, int w, bool freeItem) {
  if (w <= 0) return {};
  std::string blank(static_cast<std::size_t>(w), ' ');
  if (v.type == 'D') {
    // A date that is blank, or that the conversion answers with nothing or a leading '*', leaves
    // the cell empty. One that converts but is longer than the cell is shown as asterisks instead
    // of being cut.
    if (Blank(std::string(v.text, strnlen(v.text, 8)))) return blank;
    std::string d = DateFmtQStr(v.text, "DD-MM/YY");
    if (d.empty() || d[0] == '*') return blank;
    if (static_cast<int>(d.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    d.resize(static_cast<std::size_t>(w), ' ');
    return d;
  }
  if (v.type == 'N') {
    // Zero is printed as blanks. PrintTableLines relies on this to leave out lines that would hold
    // nothing but zeros.
    if (v.amount == 0) return blank;
    // Short numbers are printed without digit groups. A free item uses the value's own length, so
    // the number stands close behind its label; a table cell uses the full width to stay
    // right-aligned under its column.
    if (v.length < 6) return PlainNumber(v.amount, freeItem ? v.length : w, v.decimals);
    return GroupedNumber(v.amount, v.length, v.decimals, w);
  }
  // The smallest of the stored text, the value length and the cell width decides how much is
  // taken, and the rest of the cell is filled with spaces.
  std::string s(v.text, std::min<std::size_t>(strnlen(v.text, 100), static_cast<std::size_t>(std::min(w, v.length))));
  s.resize(static_cast<std::size_t>(w), ' ');
  return s;
}

// ---- output ----------------------------------------------------------------------------

// Prints one line (the bold layer over the text layer) with the left
// margin, or keeps it for the sample.
int Emit(std::string text, std::string bold = {}) {
  if (text.size() > static_cast<std::size_t>(kLine)) text.resize(kLine);
  if (bold.size() > static_cast<std::size_t>(kLine)) bold.resize(kLine);
  // The sample keeps both layers as they are, without printer conversion, and reports success.
  if (g->collecting) {
    g->collected.push_back({text, bold});
    return 0;
  }
  if (bold.empty()) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // conv_str works on the buffer in place, so the text is copied into a writable one with its
    // closing zero.
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    conv_str(buf.data(), static_cast<int>(text.size()));
    if (drukuj(buf.data()) != 0) return -1;
    return drukuj_line_feed(1);
  }
  // print_lines gets one length for both layers, so the shorter is padded. The minimum of 1 avoids
  // passing an empty line.
  std::size_t n = std::max<std::size_t>(std::max(text.size(), bold.size()), 1);
  text.resize(n, ' ');
  bold.resize(n, ' ');
  return print_lines(text.data(), bold.data(), static_cast<int>(n), 0, 1, 0, -1);
}

// The frame lines and the widths of the pass.
void BuildFrames() {
  const Frame& f = g->frame;
  // Needs passWidth, so it runs after ChoosePass or after ShowSample has set the widths. Widths 10
  // and 8 give lines of 1 + 10 + 1 + 8 + 1 = 21 characters.
  int groups = MaxGroup();
  std::string top(1, static_cast<char>(f.tl)), sep(1, static_cast<char>(f.lt)), bottom(1, static_cast<char>(f.bl));
  int pos = 0;
  for (int c = 1; c <= std::min(groups, 255); ++c) {
    int w = g->passWidth[c];
    if (w <= 0) continue;
    // PrintColumnHeader, PrintTableLines and PrintTableTotals stop at the same place. If one of
    // these tests changes, the others must follow, or cells and frame no longer match.
    if (pos + w + 1 >= kLine) break;
    top.append(static_cast<std::size_t>(w), static_cast<char>(f.h));
    sep.append(static_cast<std::size_t>(w), static_cast<char>(f.h));
    bottom.append(static_cast<std::size_t>(w), static_cast<char>(f.h));
    top += static_cast<char>(f.tt);
    sep += static_cast<char>(f.cross);
    bottom += static_cast<char>(f.bt);
    pos += w + 1;
  }
  if (pos > 0) {
    // Each column was closed with a tee or cross; the last one in each line is the right edge and
    // is replaced.
    top.back() = static_cast<char>(f.tr);
    sep.back() = static_cast<char>(f.rt);
    bottom.back() = static_cast<char>(f.br);
  }
  g->top = top;
  g->sep = sep;
  g->bottom = bottom;
  g->plain = std::string(static_cast<std::size_t>(pos + 1), static_cast<char>(f.h));
}

// Chooses the report columns of a pass: those that fit in the printer's
// columns when the report is printed in parts, else all of them.  A column
// wider than the paper still makes a pass of its own (cut at the margin)
// rather than never being printed.
void ChoosePass() {
  // Also clears what the sample added to the totals, since PrintFreeItems and PrintTableLines add
  // its invented amounts too.
  std::fill(std::begin(g->totals), std::end(g->totals), 0.0);
  std::fill(std::begin(g->passWidth), std::end(g->passWidth), 0);
  // The left margin takes paper columns as well, so it counts towards the sum from the start.
  int sum = Printer.leftMargin, groups = std::min(MaxGroup(), 255);
  bool any = false;
  for (int c = 1; c <= groups; ++c) {
    int w = ColumnWidth(c, false, true);
    if (w < 0) continue;
    bool pending = false;
    for (int i = 0; i < g->count; ++i) {
      const TabuColumn& e = g->cols[i];
      if (Chosen(e) && !IsFree(e) && e.group == c && PassOf(e) == 0) pending = true;
    }
    if (!pending) continue;
    // Skips the column but goes on looking, so a narrower one further on may fill the space. With
    // no margin, 80 printer columns and widths 50, 40 and 20, the first pass takes columns 1 and 3
    // (51 + 21 = 72) and the second takes column 2. Testing any lets the first pending column
    // through at any width; without it a pass could choose nothing and RunReport would repeat for
    // ever.
    if (g->narrow && sum + w + 1 > Printer.columns && any) continue;
    sum += w + 1;
    any = true;
    g->passWidth[c] = w;
    for (int i = 0; i < g->count; ++i) {
      TabuColumn& e = g->cols[i];
      if (Chosen(e) && !IsFree(e) && e.group == c) SetPass(e, kTabuPassCurrent);
    }
  }
}

// A chosen table column (in a report column) that no pass has printed.
bool PassesLeft() {
  // Report column 0 is left out because ChoosePass starts at 1. An entry there would stay
  // unprinted, and counting it would keep RunReport starting new passes.
  for (int i = 0; i < g->count; ++i) {
    const TabuColumn& e = g->cols[i];
    if (Chosen(e) && !IsFree(e) && e.group >= 1 && PassOf(e) == 0) return true;
  }
  return false;
}

int PrintPageHeader() {
  Environment* env = Env();
  // At least 9 characters, the length of "str. " with a four-place page number. The firm name is
  // cut 9 short of the end so that it cannot run into the page number.
  int n = std::max(Printer.columns - Printer.leftMargin, 9);
  std::string line(static_cast<std::size_t>(n), ' ');
  if (!(g->flags & 1)) PutText(line, 0, Trimmed(env->firmName1, sizeof env->firmName1).substr(0, static_cast<std::size_t>(n - 9)));
  char page[16];
  std::snprintf(page, sizeof page, "str. %4i", Printer.currentPage);
  PutText(line, n - 9, page);
  if (Emit(line) != 0) return -1;
  if (!(g->flags & 1) && env->firmName2[0] && Emit(Trimmed(env->firmName2, sizeof env->firmName2)) != 0) return -1;
  if (!g->title.empty() && Emit(g->title) != 0) return -1;
  // A long subtitle is printed in pieces of 120 characters: 300 characters make lines of 120, 120
  // and 60.
  for (std::size_t at = 0; at < g->subtitle.size(); at += 120)
    if (Emit(g->subtitle.substr(at, 120)) != 0) return -1;
  return 0;
}

int PrintColumnHeader() {
  const Frame& f = g->frame;
  int rows = MaxTableRow(), groups = std::min(MaxGroup(), 255);
  if (Emit(g->top) != 0) return -1;
  for (int r = 1; r <= rows; ++r) {
    // Each table row has two heading lines, one for each part of the name around '~'.
    std::string l1(1, static_cast<char>(f.v)), l2(1, static_cast<char>(f.v));
    int pos = 0;
    for (int c = 1; c <= groups; ++c) {
      int w = g->passWidth[c];
      if (w <= 0) continue;
      if (pos + w + 1 >= kLine) break;
      l1.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      l2.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      int i = EntryAt(r, c);
      if (i >= 0 && g->cols[i].width != 0) {
        std::string a, b;
        NameParts(i, &a, &b);
        for (auto [part, line] : {std::pair{&a, &l1}, std::pair{&b, &l2}}) {
          std::string p = part->substr(0, static_cast<std::size_t>(w));
          // Centres the part, with the odd space on the right: 5 characters in a width of 10 start
          // 2 places in.
          int offset = (w - static_cast<int>(p.size())) / 2;
          line->replace(static_cast<std::size_t>(pos + 1 + offset), p.size(), p);
        }
      }
      l1[static_cast<std::size_t>(pos + w + 1)] = static_cast<char>(f.v);
      l2[static_cast<std::size_t>(pos + w + 1)] = static_cast<char>(f.v);
      pos += w + 1;
    }
    for (const std::string* l : {&l1, &l2}) {
      // A line with nothing but spaces and verticals is dropped, so a report whose names have no
      // second part gets a single heading line for each row.
      bool blank = true;
      for (char ch : *l)
        if (ch != ' ' && static_cast<unsigned char>(ch) != f.v) blank = false;
      if (!blank && Emit(*l) != 0) return -1;
    }
  }
  return Emit(g->sep);
}

// The label of a free item: "first second:" (nothing without a first part).
std::string FreeLabel(int i) {
  std::string a, b;
  NameParts(i, &a, &b);
  if (a.empty()) return {};
  // "Kwota~netto" becomes "Kwota netto:".
  return a + (b.empty() ? "" : " " + b) + ":";
}

bool Numeric(char type) { return type == 'N' || type == 'F'; }

// The free items of the record; true when the report has any.
int PrintFreeItems(bool* had) {
  int rows = MaxFreeRow();
  *had = rows > 0;
  // Rows are numbered from 1. A number that no chosen item uses still prints an empty line, so
  // gaps set by the user are kept.
  for (int r = 1; r <= rows; ++r) {
    std::string text, bold;
    for (int i = 0; i < g->count; ++i) {
      const TabuColumn& e = g->cols[i];
      if (!IsFree(e) || !Chosen(e) || e.number != r) continue;
      std::string label = FreeLabel(i);
      // For a free item the report column number is a character position in the line, counted from
      // 0. The value follows directly after the label.
      PutText(text, e.group, label);
      // Width 0 prints the label alone, and the value is neither fetched nor added up.
      if (e.width == 0) continue;
      const TabuValue& v = Value(i);
      PutText(bold, e.group + static_cast<int>(label.size()), Cell(v, e.width, true));
      if (Numeric(v.type)) g->totals[i] += v.amount;
    }
    // A blank bold layer is passed when there are no values, so these lines keep to the two-layer
    // way of printing in Emit.
    if (Emit(text, bold.empty() ? std::string(" ") : bold) != 0) return -1;
  }
  return 0;
}

// The table lines of the record.
int PrintTableLines() {
  const Frame& f = g->frame;
  int rows = MaxTableRow(), groups = std::min(MaxGroup(), 255);
  for (int r = 1; r <= rows; ++r) {
    // The frame goes into the text layer and the values into the bold one, at the same positions.
    std::string text(1, static_cast<char>(f.v)), bold(1, ' ');
    bool any = false;
    int pos = 0;
    for (int c = 1; c <= groups; ++c) {
      int w = g->passWidth[c];
      if (w <= 0) continue;
      if (pos + w + 1 >= kLine) break;
      text.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      bold.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      int i = EntryAt(r, c);
      if (i >= 0 && g->cols[i].width != 0) {
        const TabuValue& v = Value(i);
        std::string cell = Cell(v, w, false);
        bold.replace(static_cast<std::size_t>(pos + 1), cell.size(), cell);
        // Decides whether the line is worth printing; a table row whose cells are all blank is
        // left out for this record.
        if (!Blank(cell)) any = true;
        if (Numeric(v.type)) g->totals[i] += v.amount;
      }
      text[static_cast<std::size_t>(pos + w + 1)] = static_cast<char>(f.v);
      pos += w + 1;
    }
    // Values outside the pass still count for the totals and keep the
    // line when it is printed in another pass.
    for (int i = 0; i < g->count; ++i) {
      const TabuColumn& e = g->cols[i];
      // Entries of the current pass were counted in the loop above and would be added twice here.
      if (!Chosen(e) || IsFree(e) || e.number != r || PassOf(e) == kTabuPassCurrent || e.width == 0) continue;
      const TabuValue& v = Value(i);
      if (Numeric(v.type)) g->totals[i] += v.amount;
      if (!Blank(Cell(v, e.width, false))) any = true;
    }
    if (any && Emit(text, bold) != 0) return -1;
  }
  return 0;
}

int PrintRecords() {
  Environment* env = Env();
  int onPage = 0;
  // A positionCount of 0 or less means no limit of records to a page.
  while (g->records == kPrinting && (Printer.positionCount <= 0 || onPage < Printer.positionCount)) {
    // Called for each record before its values are fetched, so that what it prepares is there for
    // the fields and routines.
    if (env->tabuPrintCallback) env->tabuPrintCallback(g->table);
    bool hadFree = false;
    if (PrintFreeItems(&hadFree) != 0) return -1;
    // With free items each record has its own block: the items, a framed table and an empty line.
    // Without them the records run on under one column header.
    if (hadFree && g->hasTable && Emit(g->top) != 0) return -1;
    if (g->hasTable && PrintTableLines() != 0) return -1;
    if (hadFree && g->hasTable && Emit(g->bottom) != 0) return -1;
    if (hadFree && Emit(std::string()) != 0) return -1;
    ++onPage;
    ++g->recordCount;
    int rc = x4skip(g->relation, 1);
    if (rc == 3) {
      // Separates a page that is just full from one with room left, where the totals can follow at
      // once.
      g->records = Printer.positionCount > 0 && onPage >= Printer.positionCount ? kEndedExactly : kEnded;
    } else if (rc != 0) {
      return -1;
    }
    // recordCount runs through the whole pass and does not restart with the page: with a value of
    // 5 a rule follows records 5, 10, 15. None is drawn after the last record or between framed
    // blocks.
    if (Printer.underlineEvery > 0 && g->recordCount % Printer.underlineEvery == 0 && !hadFree &&
        g->records == kPrinting && g->hasTable && Emit(g->sep) != 0)
      return -1;
  }
  return 0;
}

// The totals of the free items; *printed when a line was printed.
int PrintFreeTotals(bool* printed) {
  *printed = false;
  int rows = MaxFreeRow();
  for (int r = 1; r <= rows; ++r) {
    std::string text, bold;
    bool total = false;
    for (int i = 0; i < g->count; ++i) {
      const TabuColumn& e = g->cols[i];
      if (!IsFree(e) || !Chosen(e) || e.number != r) continue;
      std::string label = FreeLabel(i);
      PutText(text, e.group, label);
      // The type is the one remembered from the last record fetched; no value is read here.
      if ((e.flags & kTabuSummed) && Numeric(g->valueType[i]) && e.width > 0) {
        PutText(bold, e.group + static_cast<int>(label.size()),
                GroupedNumber(g->totals[i], g->valueLength[i], g->valueDecimals[i], e.width));
        total = true;
      }
    }
    // A row is printed only when at least one of its items is summed, but then with the labels of
    // all its items. "RAZEM" comes once, before the first such row.
    if (!total) continue;
    if (!*printed && Emit("RAZEM") != 0) return -1;
    *printed = true;
    if (Emit(text, bold) != 0) return -1;
  }
  return 0;
}

int PrintTableTotals() {
  const Frame& f = g->frame;
  int rows = MaxTableRow(), groups = std::min(MaxGroup(), 255);
  bool head = false;
  for (int r = 1; r <= rows; ++r) {
    std::string text(1, static_cast<char>(f.v)), bold(1, ' ');
    bool summed = false, any = false;
    int pos = 0;
    for (int c = 1; c <= groups; ++c) {
      int w = g->passWidth[c];
      if (w <= 0) continue;
      if (pos + w + 1 >= kLine) break;
      text.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      bold.resize(static_cast<std::size_t>(pos + w + 2), ' ');
      int i = EntryAt(r, c);
      if (i >= 0 && (g->cols[i].flags & kTabuSummed) && Numeric(g->valueType[i]) && g->cols[i].width != 0) {
        summed = true;
        // The same limit of 6 as in Cell, so a total has the format of the values above it.
        std::string cell = g->valueLength[i] < 6 ? PlainNumber(g->totals[i], w, g->valueDecimals[i])
                                                 : GroupedNumber(g->totals[i], g->valueLength[i], g->valueDecimals[i], w);
        bold.replace(static_cast<std::size_t>(pos + 1), cell.size(), cell);
        if (!Blank(cell)) any = true;
      }
      text[static_cast<std::size_t>(pos + w + 1)] = static_cast<char>(f.v);
      pos += w + 1;
    }
    // The heading appears as soon as a summed column is met, even if its total is zero and the
    // line itself is then left out. The bottom frame after the loop closes it.
    if (summed && !head) {
      if (Emit("RAZEM") != 0 || Emit(g->top) != 0) return -1;
      head = true;
    }
    if (any && Emit(text, bold) != 0) return -1;
  }
  if (head && Emit(g->bottom) != 0) return -1;
  return 0;
}

int PrintEndOfReport() {
  if (g->records == kEndedExactly) {
    // finished stays false, so RunReport prints one more page. PrintPage skips the records there,
    // because the state is no longer kPrinting, and comes back here for the totals.
    g->records = kEnded;  // the totals go onto the next page
    return 0;
  }
  if (g->records != kEnded) return 0;
  bool printed = false;
  if (PrintFreeTotals(&printed) != 0) return -1;
  if (!printed && g->hasTable && Emit(g->bottom) != 0) return -1;
  if (g->hasTable && PrintTableTotals() != 0) return -1;
  g->finished = true;
  return 0;
}

int PrintPage(bool firstOfPass) {
  if (drukuj_top_margin() != 0) return -1;
  // The columns are chosen once for a pass and kept on its later pages. This must precede
  // BuildFrames, which reads the chosen widths.
  if (firstOfPass) ChoosePass();
  BuildFrames();
  if (PrintPageHeader() != 0) return -1;
  if (g->hasTable && PrintColumnHeader() != 0) return -1;
  if (g->records == kPrinting && PrintRecords() != 0) return -1;
  if (PrintEndOfReport() != 0) return -1;
  if (drukuj_form_feed() != 0) return -1;
  ++Printer.currentPage;
  return 0;
}

// Passes and copies.  0, or -1 when the relation or a print call failed.
int RunReport() {
  Environment* env = Env();
  for (;;) {
    env->tabuPrintStarted = 1;
    // Page numbers start again with each pass and each copy.
    Printer.currentPage = 1;
    // Every pass goes through all the records again, since it prints other columns of the same
    // rows.
    int rc = x4top(g->relation);
    if (rc == 3) {
      // An empty relation is not an error: the user is told and the result is 0.
      Uwaga("Brak danych.");
      return 0;
    }
    if (rc != 0) return -1;
    g->finished = false;
    g->records = kPrinting;
    g->recordCount = 0;
    bool first = true;
    while (!g->finished) {
      if (PrintPage(first) != 0) return -1;
      first = false;
    }
    // Done after the last page, because every page of the pass looks up its entries by the current
    // mark.
    for (int i = 0; i < g->count; ++i)
      if (PassOf(g->cols[i]) == kTabuPassCurrent) SetPass(g->cols[i], kTabuPassEarlier);
    if (g->hasTable && PassesLeft()) continue;
    int left = env->copiesLeft;
    if (left > 0) {
      // Counts the copies still to come after this one, so a value of 2 gives three printouts in
      // all.
      env->copiesLeft = left - 1;
      // Without this the entries would still be marked as printed, and ChoosePass would find no
      // columns for the next copy.
      ClearPasses();
      continue;
    }
    return 0;
  }
}

// ---- layouts ---------------------------------------------------------------------------

std::string Padded(const char* s, std::size_t n) {
  // A null pointer gives n spaces, the same as an empty text.
  std::string out(s ? s : "", s ? strnlen(s, n) : 0);
  out.resize(n, ' ');
  return out;
}

// Gives "TAA", "TAB" or "TAC", so one report can have three separate stored layouts.
std::string Wer() { return std::string("TA") + g->letter; }

// An entry as the factory settings have it: a chosen table column in its
// factory report column, on the line after the entry before it in the same
// column, with the automatic width and the default printed name.
void FactoryEntry(int i) {
  TabuColumn& e = g->cols[i];
  e.flags = static_cast<uint16_t>((e.flags | kTabuChosen) & ~kTabuFreeItem);
  e.group = e.group2;
  e.number = i > 0 && g->cols[i - 1].group == e.group ? static_cast<uint8_t>(g->cols[i - 1].number + 1) : 1;
  // Any value from 128 up would do; ApplyAutoWidth replaces it with the computed width.
  e.width = 255;
  ApplyAutoWidth(i);
  DefaultName(i);
}

void ReadLayout() {
  TabuShowBusy("Odczyt konfiguracji !");
  bool open = open_tabu(0) == 0;
  bool stored = false, chosen = false;
  for (int i = 0; i < g->count; ++i) {
    TabuColumn& e = g->cols[i];
    // Fetched even though nothing is printed: the field name and key in it are needed to find the
    // stored row.
    const TabuValue& v = Value(i);
    // If the table could not be opened, every entry takes the other branch and keeps its
    // definition with the default name.
    if (open && TabuFindLayoutRow(Wer().c_str(), g->key, TabuLayoutField(g->cols, i, v).c_str(), v.key)) {
      stored = true;
      if (f4int(Tabu.CZY) != 0) e.flags |= kTabuChosen;
      else e.flags &= static_cast<uint16_t>(~kTabuChosen);
      if (f4char(Tabu.TYP) == '|') e.flags &= static_cast<uint16_t>(~kTabuFreeItem);
      else e.flags |= kTabuFreeItem;
      e.number = static_cast<uint8_t>(f4int(Tabu.RZA));
      e.group = static_cast<uint8_t>(f4int(Tabu.KOL));
      e.width = static_cast<uint8_t>(f4int(Tabu.WID));
      std::string n = Padded(f4ptr(Tabu.NAZ), std::min<std::size_t>(f4len(Tabu.NAZ), kTabuNameLength));
      n.resize(kTabuNameLength, ' ');
      std::memcpy(g->names[i], n.data(), kTabuNameLength);
    } else {
      DefaultName(i);
    }
    chosen = chosen || Chosen(e);
  }
  if (open) d4close(Tabu.table);
  // TabuFindLayoutRow tests this pointer, so a later call does not reach into the closed table.
  Tabu.table = nullptr;
  // A report whose definition chooses nothing and that has no stored
  // layout yet would open with no column and a width of 0: it starts from
  // the factory settings instead.
  if (!stored && !chosen)
    for (int i = 0; i < g->count; ++i) FactoryEntry(i);
  TabuShowBusy(nullptr);
}

void StoreLayout() {
  TabuShowBusy("Zapis konfiguracji !");
  if (open_tabu(0) == 0) {
    for (int i = 0; i < g->count; ++i) {
      const TabuColumn& e = g->cols[i];
      const TabuValue& v = Value(i);
      const std::string pol = TabuLayoutField(g->cols, i, v);
      // Uses the same key as ReadLayout. A row that is found is overwritten, otherwise a new one
      // is added.
      int found = TabuFindLayoutRow(Wer().c_str(), g->key, pol.c_str(), v.key);
      // A failure ends the saving, and the rows written before it remain stored.
      if (TabuStartLayoutRow(found, Wer().c_str(), g->key, pol.c_str()) != 0) break;
      f4assign_int(Tabu.CZY, Chosen(e) ? 1 : 0);
      f4assign_char(Tabu.TYP, IsFree(e) ? '-' : '|');
      f4assign_int(Tabu.RZA, e.number);
      f4assign_int(Tabu.KOL, e.group);
      f4assign_int(Tabu.WID, e.width);
      FldCopyString(Tabu.NAZ, std::string(g->names[i], kTabuNameLength).c_str());
      // A row found with an empty RE1, which fits any key, is tied to this entry's key from now
      // on.
      FldCopyString(Tabu.RE1, v.key);
      if (TabuFinishLayoutRow(found) != 0) break;
    }
    d4close(Tabu.table);
    Tabu.table = nullptr;
  }
  TabuShowBusy(nullptr);
}

// ---- the selection screen --------------------------------------------------------------

void ItemText(int i) {
  const TabuColumn& e = g->cols[i];
  // The positions filled in below (1, 5, 10, 15, 20) are also those of the edit fields in
  // ChooseEntry. The two must change together, or the fields open beside the shown values.
  std::string t = "   \xB3    \xB3    \xB3     \xB3                              \xB3  ";
  t[1] = IsFree(e) ? '-' : '|';
  char num[8];
  std::snprintf(num, sizeof num, "%2d", e.number % 100);
  t.replace(5, 2, num);
  std::snprintf(num, sizeof num, "%2d", e.group % 100);
  t.replace(10, 2, num);
  std::snprintf(num, sizeof num, "%2d", e.width % 100);
  t.replace(15, 2, num);
  t.replace(20, kTabuNameLength, std::string(g->names[i], kTabuNameLength));
  t[51] = Chosen(e) ? static_cast<char>(kMark) : ' ';
  // the name the feature gave the value, after the columns
  std::string def;
  def = Text(e.name);
  if (*Text(e.description)) def += std::string("~") + Text(e.description);
  t += def.substr(0, kTabuNameLength);
  std::snprintf(g->menuTexts[i], sizeof g->menuTexts[i], "%s", t.c_str());
}

void ShowWidth() {
  if (g->widthWindow < 0) return;
  int remembered = Desktop.currentWindow;
  w4select(g->widthWindow);
  w4(0, 0, "Szerokość w znakach ="_cp);
  w4int(0, 22, ReportWidth(), 3);
  w4select(remembered);
}

void Redraw() {
  if (g->menuWindow >= 0) RequestMenuRefresh(g->menuWindow);
  ShowWidth();
}

void Display(void*, int parameter, int row) {
  // The heading and the function key items have parameters of 1000 or more, or a key code; the
  // range test keeps them from writing outside the array.
  if (parameter >= 0 && parameter < g->count) g->itemRows[parameter] = row;
}

int Nothing(int) { return 0; }

// The type field takes only '|' and '-'.
int TypeKey(EntryField*, char* buffer, long) {
  for (;;) {
    // A '|' or '-' replaces the character and editing goes on. Enter, Esc and Down leave the
    // field, and any other key brings up the hint.
    int key = g4char();
    if (key == '|' || key == '-') {
      buffer[0] = static_cast<char>(key);
      EntryShowEditBuffer();
      continue;
    }
    if (key == kKeyEnter || key == kKeyEsc || key == kKeyDown) return key;
    MessageWindow(kMwInfo | kMwNoPrompt, "Wybierz '|' lub '-' !.", nullptr);
  }
}

int ChooseEntry(int i) {
  TabuColumn& e = g->cols[i];
  // Choosing acts as a switch: a chosen entry is dropped at once and keeps its settings, while one
  // not chosen is opened for editing first.
  if (Chosen(e)) {
    e.flags &= static_cast<uint16_t>(~kTabuChosen);
  } else {
    int row = g->itemRows[i];
    char type[2] = {IsFree(e) ? '-' : '|', 0};
    // The edit works on local copies, so Esc leaves the entry as it was.
    int number = e.number, group = e.group, width = e.width;
    char name[kTabuNameLength + 1];
    std::memcpy(name, g->names[i], kTabuNameLength);
    name[kTabuNameLength] = 0;
    w4select(g->menuWindow);
    g4(row, 1, type);
    g4width(1, 1);
    g4call(TypeKey, 0);
    g4int(row, 5, &number);
    g4picture("99");
    g4width(2, 2);
    g4int(row, 10, &group);
    g4picture("99");
    g4width(2, 2);
    g4int(row, 15, &width);
    g4picture("99");
    g4width(2, 2);
    g4(row, 20, name);
    g4width(kTabuNameLength, kTabuNameLength);
    int key = g4read();
    EntryReleaseFields(g->menuWindow);
    if (key != kKeyEsc) {
      if (type[0] == '-') e.flags |= kTabuFreeItem;
      else e.flags &= static_cast<uint16_t>(~kTabuFreeItem);
      // Limits the numbers to two digits before they are narrowed to one byte.
      e.number = static_cast<uint8_t>(std::clamp(number, 0, 99));
      e.group = static_cast<uint8_t>(std::clamp(group, 0, 99));
      e.width = static_cast<uint8_t>(std::clamp(width, 0, 99));
      std::memcpy(g->names[i], name, kTabuNameLength);
      e.flags |= kTabuChosen;
      ApplyAutoWidth(i);
    }
  }
  ItemText(i);
  Redraw();
  return 0;
}

int FactorySettings(int) {
  // Esc refuses; any other answer goes ahead.
  if (Pytanie("Przywrócić ustawienia firmowe ?"_cp) == kKeyEsc) return 0;
  for (int i = 0; i < g->count; ++i) {
    FactoryEntry(i);
    ItemText(i);
  }
  Redraw();
  return 0;
}

int SaveSettings(int) {
  if (Pytanie("Zapisać konfigurację tabulogramu ?"_cp) == kKeyEsc) return 0;
  StoreLayout();
  return 0;
}

// The sample: every entry in the pass, the column header and one record
// laid out into memory and shown.
int ShowSample(int) {
  // The pass marks are changed for the sample, so the flags are saved here and put back
  // afterwards.
  std::vector<uint16_t> saved(static_cast<std::size_t>(g->count));
  for (int i = 0; i < g->count; ++i) {
    saved[static_cast<std::size_t>(i)] = g->cols[i].flags;
    SetPass(g->cols[i], kTabuPassCurrent);
  }
  std::fill(std::begin(g->passWidth), std::end(g->passWidth), 0);
  for (int c = 1; c <= std::min(MaxGroup(), 255); ++c) g->passWidth[c] = std::max(ColumnWidth(c, true, false), 0);
  // Both switches must be off again before a real printout, or Emit would collect the lines and
  // Value would invent the data.
  g->collecting = g->sample = true;
  g->collected.clear();
  // Worked out locally, because the member of the same name is set by prn_tab_rap after the
  // selection screen.
  bool hasTable = false;
  for (int i = 0; i < g->count; ++i) hasTable |= Chosen(g->cols[i]) && !IsFree(g->cols[i]);
  BuildFrames();
  if (hasTable) PrintColumnHeader();
  bool hadFree = false;
  PrintFreeItems(&hadFree);
  if (hasTable) {
    if (hadFree) Emit(g->top);
    PrintTableLines();
    Emit(g->bottom);
  }
  g->collecting = g->sample = false;
  for (int i = 0; i < g->count; ++i) g->cols[i].flags = saved[static_cast<std::size_t>(i)];

  int width = 1;
  for (const OutLine& l : g->collected)
    width = std::max<int>(width, static_cast<int>(std::max(l.text.size(), l.bold.size())));
  // At least one row and one column, so the buffers for the editor are not empty even when nothing
  // is chosen.
  int rows = std::max<int>(static_cast<int>(g->collected.size()), 1);
  int remembered = Desktop.currentWindow;
  // Shown in the page editor, read only, so that a sample wider or longer
  // than the screen scrolls to its last column and row.
  std::string text(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width), ' ');
  std::string bold(text.size(), ' ');
  for (int r = 0; r < static_cast<int>(g->collected.size()); ++r) {
    const OutLine& l = g->collected[static_cast<std::size_t>(r)];
    // Both buffers are plain grids without line ends: with a width of 80, row 2 starts at 160.
    std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
    text.replace(at, l.text.size(), l.text);
    bold.replace(at, l.bold.size(), l.bold);
  }
  // F2 ends the editor too; the sample waits for Esc.
  while (edytuj_memory(text.data(), bold.data(), rows, width, "Próba tabulogramu"_cp, 1, 1, 0) == kKeyF2) {
  }
  w4select(remembered);
  g->collected.clear();
  return 0;
}

int SelectionScreen() {
  Environment* env = Env();
  // Must come before ReadLayout, which looks up the stored rows under this letter.
  g->letter = ConfigLetter(g->cols[0]);
  ReadLayout();
  // Replaces automatic widths that came from the definition or the stored rows, before the menu
  // texts and the total width are built from them.
  for (int i = 0; i < g->count; ++i) ApplyAutoWidth(i);
  for (int i = 0; i < g->count; ++i) ItemText(i);

  int remembered = Desktop.currentWindow;
  const char* label = "Szerokość w znakach ="_cp;
  int ww = static_cast<int>(std::strlen(label)) + 4;
  g->widthWindow = w4define(0, Desktop.columns - ww, 0, Desktop.columns - 1);
  if (g->widthWindow >= 0) {
    w4attribute(31);
    w4activate(g->widthWindow);
  }
  ShowWidth();
  g->menuWindow = DefinePopupWindow(1, 0, Desktop.rows - 2, Desktop.columns, "WYBIERZ DANE DO WYDRUKU");
  int result = kKeyEsc;
  if (g->menuWindow >= 0) {
    w4select(g->menuWindow);
    static const std::string heading = std::string("typ\xB3") + "rząd"_cp + "\xB3kol.\xB3szer.\xB3nazwa drukowana               \xB3nazwa firmowa";
    n4item(-1, -1, heading.c_str());
    // The heading is a menu item like the others, so it gets an action that does nothing.
    n4action(Nothing);
    n4parm(1000);
    for (int i = 0; i < g->count; ++i) {
      n4item(-1, -1, g->menuTexts[i]);
      n4action(ChooseEntry);
      n4parm(i);
    }
    n4item(-1, -1, "[F2]-Drukuj tabulogram  ");
    n4key(kKeyF2, 1, -1);
    // This item has no action of its own; its parameter is the code compared with the result of
    // the menu below.
    n4parm(kKeyF2);
    n4item(-1, -1, "[F3]-Przywróć ustawienia firmowe "_cp);
    n4key(kKeyF3, 1, -1);
    n4action(FactorySettings);
    n4parm(1003);
    n4item(-1, -1, "[F4]-Zapisz konfigurację"_cp);
    n4key(kKeyF4, 1, -1);
    n4action(SaveSettings);
    n4parm(1004);
    n4item(-1, -1, "[F5]-Pokaż wydruk"_cp);
    n4key(kKeyF5, 1, -1);
    n4action(ShowSample);
    n4parm(1005);
    add_help_line();
    set_fun_help("F2", "Drukuj", 1);
    set_fun_help("F3", "Przywróć"_cp, 2);
    set_fun_help("F4", "Zapisz", 3);
    set_fun_help("F5", "Pokaż"_cp, 4);
    // The menu runs without the current key routine, which is put back as soon as it ends.
    MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
    n4char_routine(nullptr);
    result = n4activate(g->menuWindow, 0, Display, nullptr, 1);
    n4char_routine(savedKeys);
    remove_help_line();
    w4close(g->menuWindow);
  }
  // Marks the window as gone; Redraw and ShowWidth then leave it alone.
  g->menuWindow = -1;
  if (g->widthWindow >= 0) w4close(g->widthWindow);
  g->widthWindow = -1;
  w4select(remembered);
  return result == kKeyF2 ? kKeyF2 : kKeyEsc;
}

}  // namespace

// ---- shared with the column export ---------------------------------------------------

int TabuEntryCount(const TabuColumn* columns) {
  if (!columns) return 0;
  int n = 0;
  while (n < 1000) {
    // The entry that carries the end mark is a real one and is counted, so a mark on the third
    // entry gives 3. The limit of 1000 stops the walk when no mark is found.
    if (columns[n++].flags & kCtrlEndMark) break;
  }
  return n;
}

void TabuBeginRun() { g_reported47 = false; }

void TabuFillValue(TabuColumn* entry, TabuValue* v, const char* reportKey) {
  // Clears what the entry before left in the shared record, so that an entry without a field
  // starts with an empty value.
  std::memset(v, 0, sizeof *v);
  DbfField* f = entry->field ? *entry->field : nullptr;
  if (f) {
    v->length = static_cast<int32_t>(std::min<uint32_t>(f4len(f), 99));
    v->type = f4type(f);
    if (v->type == 'N') {
      v->amount = f4double(f);
      v->decimals = f4decimals(f);
    } else {
      std::memcpy(v->text, f4ptr(f), std::min<std::size_t>(f4len(f), 100));
    }
    std::snprintf(v->fieldName, sizeof v->fieldName, "%.8s", f4name(f));
    // The report's key takes precedence; without one the key is the alias of the table the field
    // belongs to.
    std::snprintf(v->key, sizeof v->key, "%.20s", reportKey ? reportKey : f4data(f)->alias);
  } else if (reportKey) {
    std::snprintf(v->key, sizeof v->key, "%.20s", reportKey);
  }
  // Called last, so the routine sees the field's value and may change or replace it.
  if (entry->value) {
    entry->value(entry, v);
  } else if (!f && !g_reported47) {
    // A value with neither a field nor a routine prints as empty.
    g_reported47 = true;
    ErrLogMessage(kLogError, 47, nullptr);
  }
}

std::string TabuLayoutField(const TabuColumn* columns, int index, const TabuValue& value) {
  const DbfField* field = columns[index].field ? *columns[index].field : nullptr;
  // The first entry that uses a field is stored under the field's name. A repeated field, or an
  // entry without one, is named after its position: index 4 gives "#05". Reordering such entries
  // therefore makes them pick up each other's stored rows.
  bool own = field && value.fieldName[0] && value.fieldName[0] != ' ';
  for (int j = 0; own && j < index; ++j)
    if (columns[j].field && *columns[j].field == field) own = false;
  if (own) return value.fieldName;
  char name[9];
  std::snprintf(name, sizeof name, "#%02d", index + 1);
  return name;
}

int TabuFindLayoutRow(const char* wer, const char* baz, const char* pol, const char* re1) {
  if (!Tabu.table) return 0;
  // Each part is padded to its fixed width, giving a key of 23 characters in which a short alias
  // cannot run into the field name.
  std::string key = Padded(wer, 3) + Padded(baz, 12) + Padded(pol, 8);
  std::string want = Trimmed(re1 ? re1 : "", 20);
  d4tag_select(Tabu.table, Tabu.tag);
  if (d4seek(Tabu.table, key.c_str()) != 0) return 0;
  for (;;) {
    // The tag order keeps rows with the same key together, so the walk ends at the first row that
    // differs.
    std::string row = Padded(f4ptr(Tabu.WER), 3) + Padded(f4ptr(Tabu.BAZ), 12) + Padded(f4ptr(Tabu.POL), 8);
    if (row.compare(0, key.size(), key) != 0) return 0;
    std::string got = Trimmed(f4ptr(Tabu.RE1), f4len(Tabu.RE1));
    // An empty RE1 fits any key. Of several fitting rows, the first in tag order is taken.
    if (got.empty() || got == want) return 1;
    if (d4skip(Tabu.table, 1) != 0 || d4eof(Tabu.table)) return 0;
  }
}

int TabuStartLayoutRow(int found, const char* wer, const char* baz, const char* pol) {
  // A found row is still the current record after TabuFindLayoutRow, so there is nothing to
  // prepare. The caller assigns its fields next and passes the same found value to
  // TabuFinishLayoutRow.
  if (found) return 0;
  if (d4append_start(Tabu.table, 0) != 0) return -1;
  // Empties the new record, so that fields the caller does not assign hold nothing from another
  // row.
  d4blank(Tabu.table);
  FldCopyString(Tabu.WER, wer);
  FldCopyString(Tabu.BAZ, baz);
  FldCopyString(Tabu.POL, pol);
  return 0;
}

int TabuFinishLayoutRow(int found) {
  if (!found) return d4append(Tabu.table);
  return d4write(Tabu.table, d4recno(Tabu.table));
}

void TabuShowBusy(const char* text) {
  Environment* env = EnvCurrent();
  int mw = env ? env->messageWindow : -1;
  // Does nothing when there is no message window to use, so reading and storing layouts also work
  // without one. A null text hides the window.
  if (!EnvUiHooks()->windowsReady || mw < 0 || !w4record(mw)) return;
  int remembered = Desktop.currentWindow;
  if (text) {
    w4activate(mw);
    w4select(mw);
    w4clear(0);
    w4centre(0, text);
  } else {
    w4deactivate(mw);
  }
  w4select(remembered);
}

// ---- the report ------------------------------------------------------------------------

int prn_tab_rap(TabuColumn* columns, TableScan* relation, DbfTable* table, DbfTag* tag, const char* title,
                const char* subtitle, const char* reportKey, int flags) {
  Environment* env = Env();
  // With nothing to print from, the result is 0, the same as when the user leaves the screen.
  if (!env || !columns || !relation || !table) return 0;
  std::unique_ptr<Report> state(new (std::nothrow) Report);
  if (!state) return 0;
  g = state.get();
  TabuBeginRun();
  g->cols = columns;
  g->count = TabuEntryCount(columns);
  g->relation = relation;
  g->table = table;
  g->flags = flags;
  g->title = Text(title);
  g->subtitle = Text(subtitle);
  // An empty key counts as none; the table's alias then stands in for it in the layout rows.
  g->keyGiven = reportKey && *EnvFindString(reportKey);
  std::snprintf(g->key, sizeof g->key, "%.12s", g->keyGiven ? EnvFindString(reportKey) : table->alias);
  add_help_line();

  int result = 0;
  // The count is tested first, because the selection screen indexes the fixed arrays in Report by
  // entry.
  bool go = g->count <= kTabuMaxReportEntries && SelectionScreen() == kKeyF2;
  if (go && set_lock(table, -1) == 0) {
    g->narrow = false;
    // The order of the records is set here, after the selection screen, just before printing.
    if (tag) d4tag_select(table, tag);
    ClearPasses();
    int width = ReportWidth();
    if (init_prn(table, "TAB", "Tabulogram", width, 4120) == 0) {
      // The listed printer kinds get the plain character frame in orientation 0; in other cases
      // the box characters are used.
      bool ascii = (Printer.kind == kPrnEpson9 || Printer.kind == kPrnEpson24 || Printer.kind == kPrnEscP2 ||
                    Printer.kind == kPrnEscPRaster) &&
                   Printer.orientation == 0;
      g->frame = ascii ? kAsciiFrame : kBoxFrame;
      bool run = true;
      // Esc at the first question prints nothing. At the second it prints all columns in a single
      // pass, and any other answer splits them into passes that fit the paper.
      if (Printer.columns < width) {
        char max[40], now[40];
        std::snprintf(max, sizeof max, "Maksymalna szerokość - %3i."_cp, Printer.columns);
        std::snprintf(now, sizeof now, "Aktualna   szerokość - %3i."_cp, width);
        if (MessageWindow(kMwQuestion | kMwYesEsc, "Za szeroki tabulogram do danego typu drukarki.", max, now,
                          "Czy kontynuować ?"_cp, nullptr) == kKeyEsc)
          run = false;
        else if (Pytanie("Czy wydrukować część tabulogramu na kolejnych stronach ?"_cp) != kKeyEsc)
          g->narrow = true;
      }
      for (int i = 0; i < g->count; ++i) g->hasTable |= Chosen(columns[i]) && !IsFree(columns[i]);
      if (run) result = RunReport();
      deinit_prn();
    }
    d4unlock(table);
  }
  remove_help_line();
  // The state is freed when this function returns, so the pointer must not outlive it.
  g = nullptr;
  // The callback serves a single run; the caller has to set it again before the next report.
  env->tabuPrintCallback = nullptr;
  return result;
}

int browse_drukuj(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  // No report key is given, so the layout is stored under the table's alias. The result is not
  // used, and the browse is called again whether or not the printing succeeded.
  prn_tab_rap(b->tabuColumns, &b->relation, b->table, b->headerTag, b->printTitle, b->printSubtitle, nullptr, 0);
  return browse_call(0, 0) == 0 ? 0 : -1;
}
