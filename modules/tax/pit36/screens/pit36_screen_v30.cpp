// The entry screen of PIT-36 variant 30 (the working year 2022).  Its
// controls are bound to the return's fields by name, page after page in the
// order of the form.
#include "modules/tax/pit36/screens/pit36_screen_v30.h"

#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/compute/pit36_compute_v30.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/screens/pit36_screen_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// Builds the 19 pages of the entry screen and holds the routines that react to its entries.
// DefinePit36ScreenV30 makes the context active, opens the pages in order with Page and appends
// controls bound by table letter and field name; IncomePages and MonthlyPage lay out the repeated
// pages from tables of field numbers. The marks of sections C and D are edited on character
// strings in the context. A stored amount normally reaches Pit36V30Recompute, which sets what is
// visible, writes the section C marks to the return and computes it. Page calls and kPages must
// keep the same order.
constexpr int kPageCount = 19;
int (*const kPages[kPageCount])() = {
    TaxResource<1045>, TaxResource<1046>, TaxResource<1047>, TaxResource<1048>, TaxResource<1049>,
    TaxResource<1050>, TaxResource<1051>, TaxResource<1052>, TaxResource<1053>, TaxResource<1054>,
    TaxResource<1055>, TaxResource<1056>, TaxResource<1057>, TaxResource<1058>, TaxResource<1059>,
    TaxResource<1060>, TaxResource<1061>, TaxResource<1062>, TaxResource<1063>};

// Ended by the entry with a null text. The control receives the list's address as an integer, so
// the list must have static storage.
const CodeListEntry kFilers[] = {{"1. Podatnik", '1'}, {"2. Małżonek"_cp, '2'}, {"3. nikt    ", '3'}, {nullptr, 0}};

// The flag words of the controls.
constexpr uint32_t kEntered = kWigetField | kWigetNotNegative;  // an amount the user enters
constexpr uint32_t kShown = kWigetField | kWigetReadOnly;       // a box the computation or the fill sets
constexpr uint32_t kUpper = kWigetField | kWigetSub1;           // a text turned to upper case

// The letter names the table: this screen uses R, N, A and B. The same field name can occur under
// several letters, for example O01 and N01 with R and N with N, so the letter and the name always
// travel together.
DbfField** Slot(char table, const char* name) { return Pit36ScreenSlot(table, name); }
// "O" and a number: the pool field's name ("O01", "O113").
std::string Pool(const char* pool, int number) {
  // Only the name is wanted here: kPit36Return merely fills the table member, and the caller gives
  // the real table letter to Slot, as in the N, A and B fields.
  return Pit36FieldName({kPit36Return, pool, static_cast<int16_t>(number)});
}

WigetDefinition* Define(int row, int col, const void* source, intptr_t extra, uint32_t type,
                        WigetRoutine routine = nullptr, WigetRoutine second = nullptr) {
  return DefinePit36Control(row, col, source, extra, type, routine, second);
}
WigetDefinition* Entered(int row, int col, char table, const std::string& name,
                         WigetRoutine routine = Pit36V30Recompute, WigetRoutine second = nullptr) {
  return Define(row, col, Slot(table, name.c_str()), 0, kEntered, routine, second);
}
WigetDefinition* Shown(int row, int col, char table, const std::string& name) {
  return Define(row, col, Slot(table, name.c_str()), 0, kShown);
}
WigetDefinition* Text(int row, int col, const char* name, uint32_t type = kUpper, WigetRoutine routine = nullptr,
                      char table = 'R') {
  // Upper case is the default. Fields that keep the text as typed pass kWigetField, and those with
  // a set width must add kUpper themselves if they want the capitals.
  return Define(row, col, Slot(table, name), 0, type, routine);
}
WigetDefinition* CodeList(int row, int col, char table, const char* name, const CodeListEntry* list,
                      WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), reinterpret_cast<intptr_t>(list), kWigetCodeField, routine);
}
WigetDefinition* Mark(int row, int col, char table, const char* name, WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), 0, kWigetSwitchField, routine);
}
WigetDefinition* CopyMark(int row, int col, char* copy, WigetRoutine routine = nullptr) {
  // Bound to one character of a string in the context, not to a field. Storing a mark changes the
  // copy alone; for section C, Pit36V30Recompute carries the copies into E09 and E10.
  return Define(row, col, copy, 0, kWigetSwitch, routine);
}

int g_page = 0;
void Page() {
  // The break goes in front of each page after the first. DefinePit36ScreenV30 must set g_page
  // back to 0 before the first call, or a second opening would read past the end of kPages.
  if (g_page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(kPages[g_page]), 0, kWigetTextBlock);
  ++g_page;
}

// Two columns of one pool, the taxpayer's field and the spouse's, both
// entered (with the routine) or both shown.
void Pair(int row, char table, const char* pool, int taxpayer, int spouse, bool entered, int colT = 53,
          int colS = 67, WigetRoutine routine = Pit36V30Recompute) {
  // One table, one pool and one routine serve both columns. Lines whose two fields lie in
  // different tables, or whose spouse field needs its own check, are therefore defined singly by
  // the callers.
  if (entered) {
    Entered(row, colT, table, Pool(pool, taxpayer), routine);
    Entered(row, colS, table, Pool(pool, spouse), routine);
  } else {
    Shown(row, colT, table, Pool(pool, taxpayer));
    Shown(row, colS, table, Pool(pool, spouse));
  }
}

// One source row of part E.  A cell names its table and field; an empty
// name leaves the cell out.  Revenue and costs are entered unless the row's
// `shown` says otherwise; income and loss are always shown.
struct Cell {
  char table;
  std::string name;
};
// The last two members default to false, so a row that gives only its five cells has revenue,
// costs and advance entered.
struct SourceRow {
  int line;
  Cell revenue, costs, income, loss, advance;
  bool shownRevenue = false;  // the business row: revenue and costs from the books
  bool shownAdvance = false;
};
void Source(const SourceRow& r) {
  const int cols[5] = {6, 21, 36, 51, 66};
  const Cell* cells[5] = {&r.revenue, &r.costs, &r.income, &r.loss, &r.advance};
  for (int k = 0; k < 5; ++k) {
    const Cell& c = *cells[k];
    if (c.name.empty()) continue;
    // Index 2 and 3 are income and loss. shownRevenue covers both revenue and costs (0 and 1),
    // while the advance (4) has a switch of its own, because the spouse's business row shows the
    // first and enters the second.
    const bool shown = k == 2 || k == 3 || (k < 2 && r.shownRevenue) || (k == 4 && r.shownAdvance);
    if (shown) {
      Shown(r.line, cols[k], c.table, c.name);
    } else {
      Entered(r.line, cols[k], c.table, c.name);
    }
  }
}
// The PIT/ZG pair of a row: the foreign income and tax (shown).
void ZgPair(int line, int income) {
  // The tax is always the field after the income: 175 gives O175 and O176.
  Shown(line, 36, 'A', Pool("O", income));
  Shown(line, 66, 'A', Pool("O", income + 1));
}

// The pools of one person's sources, rows 1 to 12 (from the box map).
struct PersonPools {
  // Each number is the first field of a run: revenue, then costs, income, loss and advance at + 1
  // to + 4. The values below are set by position, so a member added here shifts them all unless
  // both persons' lists are changed at the same place.
  bool spouse;
  int row1, extra1, row2, row3, row4, row5, extra5A, row6, row7, extra7, row8, row9A, row10B, row11, extra11B1,
      extra11B2, totals, zg;
};
constexpr PersonPools kTaxpayer = {false, 1, 89, 6, 9, 15, 20, 135, 25, 30, 91, 97, 119, 201, 35, 205, 246, 40, 175};
constexpr PersonPools kSpouse = {true, 44, 93, 49, 52, 58, 63, 137, 68, 73, 95, 101, 123, 206, 78, 229, 247, 83, 187};

void IncomePages(const PersonPools& p) {
  auto n = [](int k) { return Pool("O", k); };
  auto cell = [&](char table, int k) { return Cell{table, n(k)}; };
  const Cell none{'N', ""};
  // Page 4 / 7: rows 1 to 4.
  Page();
  Source({5, cell('N', p.row1), cell('N', p.row1 + 1), cell('N', p.row1 + 2), cell('N', p.row1 + 3),
          cell('N', p.row1 + 4)});
  // Source has no parameter for a second routine, so the costs control is looked up by its slot
  // after it was defined and the assistant added to it. This needs the active context with its
  // control table already started.
  if (WigetDefinition* w = WigetBySource(ActivePit36Context()->controls, Slot('N', n(p.row1 + 1).c_str())))
    w->second = EmployeeCostsListAssist;
  Entered(7, 6, 'N', n(p.extra1));
  Entered(7, 21, 'N', n(p.extra1 + 1), Pit36V30Recompute, WarnAboveScreenLimit);
  ZgPair(9, p.zg);
  // This row has no costs and no loss, so its fields are packed closer: for the taxpayer O06 is
  // the revenue, O07 the income and O08 the advance. The empty names keep the other columns in
  // place.
  Source({13, cell('N', p.row2), none, cell('N', p.row2 + 1), none, cell('N', p.row2 + 2)});
  // Revenue and costs are shown for both persons, the advance for the taxpayer only; the spouse's
  // advance is entered.
  Source({17, cell('N', p.row3), cell('N', p.row3 + 1), cell('N', p.row3 + 2), cell('N', p.row3 + 3),
          cell('N', p.row3 + 4), true, !p.spouse});
  // The sixth field of the run: 9 + 5 = O14 for the taxpayer, 52 + 5 = O57 for the spouse. These
  // are the two controls that Pit36V30Recompute hides or shows by the marks. No routine is
  // attached, so storing one runs no computation by itself.
  Define(19, 36, Slot('N', n(p.row3 + 5).c_str()), 0, kEntered);
  if (!p.spouse) Shown(19, 66, 'N', "O87");
  ZgPair(21, p.zg + 2);
  Source({25, cell('N', p.row4), cell('N', p.row4 + 1), cell('N', p.row4 + 2), cell('N', p.row4 + 3),
          cell('N', p.row4 + 4)});
  // Page 5 / 8: rows 5 to 7.
  Page();
  Source({6, cell('N', p.row5), cell('N', p.row5 + 1), cell('N', p.row5 + 2), cell('N', p.row5 + 3),
          cell('N', p.row5 + 4)});
  Entered(8, 6, 'A', n(p.extra5A));
  Entered(8, 21, 'A', n(p.extra5A + 1));
  ZgPair(10, p.zg + 4);
  Source({14, cell('N', p.row6), cell('N', p.row6 + 1), cell('N', p.row6 + 2), cell('N', p.row6 + 3), none});
  ZgPair(16, p.zg + 6);
  Source({20, cell('N', p.row7), cell('N', p.row7 + 1), cell('N', p.row7 + 2), cell('N', p.row7 + 3),
          cell('N', p.row7 + 4)});
  Entered(22, 6, 'N', n(p.extra7));
  Entered(22, 21, 'N', n(p.extra7 + 1), Pit36V30Recompute, WarnAboveScreenLimit);
  ZgPair(24, p.zg + 8);
  // Page 6 / 9: rows 8 to 12.
  Page();
  Source({5, cell('N', p.row8), cell('N', p.row8 + 1), cell('N', p.row8 + 2), cell('N', p.row8 + 3), none});
  // The taxpayer's run is split between tables: revenue and costs are O119 and O120 in N, income
  // and loss O121 and O122 in A. The spouse's four, O123 to O126, are all in A.
  Source({9, cell(p.spouse ? 'A' : 'N', p.row9A), cell(p.spouse ? 'A' : 'N', p.row9A + 1),
          cell('A', p.spouse ? p.row9A + 2 : 121), cell('A', p.spouse ? p.row9A + 3 : 122), none});
  Source({13, cell('B', p.row10B), cell('B', p.row10B + 1), cell('B', p.row10B + 2), cell('B', p.row10B + 3), none});
  Source({17, cell('N', p.row11), cell('N', p.row11 + 1), cell('N', p.row11 + 2), cell('N', p.row11 + 3),
          cell('N', p.row11 + 4)});
  Entered(19, 6, 'B', n(p.extra11B1));
  Entered(20, 6, 'B', n(p.extra11B2));
  ZgPair(22, p.zg + 10);
  // Revenue, costs and income totals take the first three columns; the fourth total goes to column
  // 66, and the loss column stays empty.
  for (int k = 0; k < 3; ++k) Shown(25, 6 + 15 * k, 'N', n(p.totals + k));
  Shown(25, 66, 'N', n(p.totals + 3));
}

// One of the monthly tables of section L: the advance due, the advance paid,
// the art. 30g tax due and paid, months I to XII and the totals.
struct MonthlyColumn {
  char first;        // the table of months I-VI
  int firstHalf;     // the field of January
  char second;       // the table of months VII-XII
  int secondHalf;    // the field of July; the total follows December
  // The total has a table and number of its own because it does not always follow December: in the
  // first column of the first page December is N60 in table N, but the total is N136 in table A.
  char totalTable;
  int total;
};
// The array's size is part of the parameter's type, so a call with more than four columns does not
// compile.
void MonthlyPage(const MonthlyColumn (&columns)[4]) {
  const int cols[4] = {17, 32, 47, 62};
  for (int k = 0; k < 4; ++k) {
    const MonthlyColumn& m = columns[k];
    for (int month = 0; month < 12; ++month) {
      // The two halves of a year may lie in different tables. For a column starting at 130 and
      // 151, June is N135 and July, month 6, is N151 + 6 - 6.
      const bool first = month < 6;
      WigetDefinition* w = Entered(9 + month, cols[k], first ? m.first : m.second,
                                   Pool("N", first ? m.firstHalf + month : m.secondHalf + month - 6));
      // Marks January of the second to fourth columns, where a new column starts in the order of
      // definition. Entered can return null, hence the test.
      if (w && month == 0 && k > 0) w->type |= kWigetSection;
    }
    Shown(22, cols[k], m.totalTable, Pool("N", m.total));
  }
}

}  // namespace

void DefinePit36ScreenV30(ReturnEntryContext* c) {
  g_page = 0;
  ReturnEntryContext* outer = ActivePit36Context();
  // IncomePages reads the active context's control table and the routines find their context the
  // same way, so it has to be set before the first page. The last line of the function restores
  // the earlier one.
  SetActivePit36Context(c);

  // 1: the heading, A, B.1 and B.2.
  Page();
  Text(1, 26, "DAT", kWigetField | kWigetSub1);  // the long date
  CodeList(2, 26, 'R', "A01", kPit36Manners, Pit36V30MannerChanged);
  Text(3, 26, "D01", kUpper, NipOrPeselFieldCallback);
  Text(3, 54, "D02", kUpper, NipOrPeselFieldCallback);
  Mark(4, 26, 'R', "A13");
  Mark(4, 54, 'R', "A14");
  Text(7, 8, "H01", kWigetField);
  CodeList(8, 8, 'R', "A02", kPit36Purposes, Pit36PurposeDependentState);
  CodeList(8, 48, 'A', "A21", kPit36Corrections);
  // The arrays are parallel, and the spouse's block is the taxpayer's moved nine rows down: index
  // 11 is F04 at row 17 and F08 at row 26, both in column 52.
  for (int spouse = 0; spouse < 2; ++spouse) {
    const char* const t[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02", "B01", "F04"};
    const char* const s[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04", "B02", "F08"};
    const int rows[] = {0, 0, 1, 2, 3, 3, 4, 5, 5, 5, 6, 6};
    const int cols[] = {14, 52, 14, 14, 14, 52, 14, 14, 52, 70, 14, 52};
    for (int i = 0; i < 12; ++i) Text((spouse ? 20 : 11) + rows[i], cols[i], spouse ? s[i] : t[i]);
  }

  // 2: section C, positions 1 to 12, the taxpayer's marks then the spouse's.
  Page();
  for (int person = 0; person < 2; ++person) {
    char* marks = person ? c->spouseFlags : c->taxpayerFlags;
    // Positions count from 1 and the string from 0, so position 12 is marks[11], at row 25. The
    // taxpayer's whole column is appended before the spouse's.
    for (int p = 1; p <= 12; ++p) {
      WigetRoutine routine = nullptr;
      // Six positions share one routine for exclusive choices. Position 2 is the mark that
      // Pit36V30Recompute reads as index 1, and position 3 has a routine for each person; 4, 6, 9
      // and 12 have none.
      if (p == 1 || p == 5 || p == 7 || p == 8 || p == 10 || p == 11) routine = Pit36ExclusiveChoiceMark;
      if (p == 2) routine = Pit36ExemptionMarkChanged;
      if (p == 3) routine = person ? OnSpouseExemptionYearFlag : OnTaxpayerExemptionYearFlag;
      CopyMark(1 + 2 * p, person ? 76 : 3, &marks[p - 1], routine);
    }
  }

  // 3: C positions 13 to 17, box 70, section D.
  Page();
  for (int person = 0; person < 2; ++person) {
    char* marks = person ? c->spouseFlags : c->taxpayerFlags;
    // The same strings continue from the page before: position 13 is marks[12] at row 3, position
    // 17 is marks[16] at row 11. None of these has a routine.
    for (int p = 13; p <= 17; ++p) CopyMark(2 * (p - 12) + 1, person ? 76 : 3, &marks[p - 1]);
  }
  Text(14, 17, "L02", kWigetField);
  Text(14, 54, "L03", kWigetField);
  for (int person = 0; person < 2; ++person) {
    // The section D marks of the taxpayer are held in firstString and those of the spouse in
    // secondString, one character for each of the four positions.
    char* reliefs = person ? c->secondString : c->firstString;
    for (int p = 1; p <= 4; ++p) {
      WigetRoutine routine = p == 1 ? Pit36YoungReliefMark : p == 4 ? Pit36SeniorReliefMark : nullptr;
      CopyMark(16 + p, person ? 73 : 60, &reliefs[p - 1], routine);
    }
  }
  for (int person = 0; person < 2; ++person) {
    const int col = person ? 66 : 53;
    Entered(22, col, 'A', Pool("O", 131 + person));
    Entered(23, col, 'A', Pool("O", 133 + person));
    Entered(24, col, 'B', Pool("O", 199 + person));
    Entered(25, col, 'B', Pool("O", 242 + person));
    Shown(26, col, 'B', Pool("O", 244 + person));
  }

  // 4 to 9: sections E.1 and E.2.
  IncomePages(kTaxpayer);
  IncomePages(kSpouse);

  // 10: E.3, F and G.
  Page();
  Pair(3, 'R', "O", 1, 2, false);
  Pair(4, 'R', "O", 3, 4, false);
  Pair(7, 'R', "O", 7, 8, true);
  Text(9, 1, "I01", kWigetField);
  Entered(10, 53, 'R', "O09");
  // Kept out of Pair because the spouse's amount has its own routine, which validates first and
  // computes after storing.
  Entered(10, 67, 'R', "O10", Pit36V30SpouseContributionsCheck);
  Pair(11, 'R', "O", 11, 12, false);
  Pair(14, 'R', "O", 13, 14, false);
  Pair(15, 'N', "O", 113, 114, false);
  // The null routine replaces the default recomputation, so storing an amount in these lines does
  // not start it. The three lines in the loop below work the same way.
  Pair(16, 'N', "O", 115, 116, true, 53, 67, nullptr);
  Pair(17, 'N', "O", 117, 118, true, 53, 67, nullptr);
  for (int i = 0; i < 3; ++i) Pair(18 + i, 'B', "O", 248 + 2 * i, 249 + 2 * i, true, 53, 67, nullptr);
  // The taxpayer's field is in R and the spouse's in A, which Pair cannot express; two lines
  // further down the tables are the other way round.
  Shown(21, 53, 'R', "O15");
  Shown(21, 67, 'A', "O129");
  Pair(22, 'R', "O", 16, 17, true);
  Shown(23, 53, 'A', "O130");
  Shown(23, 67, 'R', "O18");
  Pair(24, 'R', "O", 19, 20, true);
  Pair(25, 'R', "O", 21, 22, true);

  // 11: H.1 to H.3.
  Page();
  for (int i = 0; i < 6; ++i) Pair(5 + i, 'R', "O", 23 + 2 * i, 24 + 2 * i, true);
  const struct {
    char table;
    int first;
  } h2[] = {{'A', 152}, {'A', 166}, {'A', 156}, {'A', 160}, {'R', 65}};
  // The lines draw on scattered fields, so only the first number is listed and the spouse's is the
  // next one: O152 and O153, then O166 and O167.
  for (int i = 0; i < 5; ++i) Pair(13 + i, h2[i].table, "O", h2[i].first, h2[i].first + 1, false);
  for (int i = 0; i < 5; ++i) Pair(20 + i, 'B', "O", 210 + 2 * i, 211 + 2 * i, false);

  // 12: H.4 to H.6.
  Page();
  Shown(4, 53, 'B', "O258");
  Shown(4, 67, 'B', "O220");
  for (int i = 0; i < 4; ++i) Pair(5 + i, 'B', "O", 221 + 2 * i, 222 + 2 * i, false);
  Pair(11, 'A', "O", 158, 159, false);
  Pair(16, 'A', "O", 154, 155, false);
  Pair(19, 'A', "O", 148, 149, false);
  Pair(22, 'A', "O", 162, 163, false);
  Pair(23, 'A', "O", 150, 151, false);
  Pair(24, 'A', "O", 168, 169, false);

  // 13: I, J, K.
  Page();
  Shown(4, 60, 'R', "O35");
  Pair(6, 'R', "O", 36, 37, true);
  Shown(7, 60, 'R', "N01");
  Shown(8, 60, 'R', "O38");
  Entered(9, 60, 'R', "O39");
  Text(10, 8, "I12", kWigetField);
  Pair(11, 'R', "O", 40, 41, true);
  Shown(12, 60, 'R', "O42");
  Shown(15, 53, 'R', "O45");
  Shown(15, 66, 'R', "O46");
  Shown(16, 60, 'R', "O50");
  Shown(17, 60, 'R', "O47");
  Shown(20, 67, 'R', "N02");
  for (int i = 0; i < 3; ++i) Shown(21 + i, 67, 'R', Pool("O", 53 + i));

  // 14, 15: L.1 and L.2.
  Page();
  // The screen's columns: due, paid, art. 30g due, art. 30g paid (the
  // form's boxes run due, 30g due, 30g paid, paid).
  MonthlyPage({{'N', 49, 'N', 55, 'A', 136}, {'A', 130, 'A', 151, 'A', 157}, {'A', 118, 'A', 137, 'A', 143},
               {'A', 124, 'A', 144, 'A', 150}});
  Page();
  // Table A runs on without a gap from the first page, which ends at N157: this one takes N158 to
  // N197, and the first due column takes N61 to N72 from table N.
  MonthlyPage({{'N', 61, 'N', 67, 'A', 176}, {'A', 170, 'A', 191, 'A', 197}, {'A', 158, 'A', 177, 'A', 183},
               {'A', 164, 'A', 184, 'A', 190}});

  // 16: M and N.
  Page();
  Pair(3, 'R', "O", 43, 44, true);
  Pair(4, 'B', "O", 254, 255, true);
  Pair(6, 'N', "O", 109, 110, false);
  Shown(7, 60, 'N', "O111");
  Shown(10, 60, 'R', "N03");
  Shown(11, 60, 'A', "N222");
  Pair(13, 'R', "O", 67, 68, true);
  Pair(14, 'R', "O", 56, 57, true);
  Pair(15, 'R', "O", 58, 59, true);
  Pair(17, 'R', "O", 69, 70, false);
  Entered(18, 53, 'R', "O71");
  Entered(18, 67, 'R', "O51");
  Pair(20, 'R', "N", 6, 7, true);
  Shown(22, 60, 'R', "O52");
  Shown(23, 60, 'N', "O105");
  Shown(25, 60, 'N', "O88");
  Shown(26, 60, 'N', "O106");

  // 17: O, P, Q (the taxpayer's and the spouse's columns), R.
  Page();
  // Six columns of twelve fields each: N1 to N48 by number in table N, then 198 to 209 and 210 to
  // 221 in table A. Columns start 12 apart with a width of 11.
  const struct {
    char table;
    int first;
  } monthly[6] = {{'N', 1}, {'N', 13}, {'N', 25}, {'N', 37}, {'A', 198}, {'A', 210}};
  for (int k = 0; k < 6; ++k)
    for (int m = 0; m < 12; ++m)
      Define(9 + m, 7 + 12 * k, Slot(monthly[k].table, Pool("N", monthly[k].first + m).c_str()), 0,
             kEntered | WigetWidth(11), Pit36V30Recompute);
  Entered(24, 55, 'N', "O112", nullptr);

  // 18: S, T, U.
  Page();
  // ValidateTransferAmount stands in place of the default recomputation, and the second routine
  // adds its check to the same control.
  if (WigetDefinition* w = Entered(3, 24, 'R', "O62", ValidateTransferAmount)) w->second = Pit36OppAmountCheckV31;
  Text(4, 24, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);
  Text(8, 2, "I04", kWigetField);
  Mark(9, 43, 'R', "A15");
  Text(12, 2, "I02", kWigetField);
  const struct {
    int line, col;
    char table;
    const char* name;
  } counts[] = {{15, 9, 'R', "K01"},  {15, 25, 'R', "K13"}, {15, 41, 'R', "K14"}, {15, 57, 'R', "M01"},
                {15, 73, 'R', "K08"}, {16, 9, 'R', "K11"},  {16, 25, 'R', "K02"}, {16, 41, 'R', "K03"},
                {16, 57, 'R', "K04"}, {16, 73, 'R', "K05"}, {17, 9, 'R', "K06"},  {17, 25, 'R', "K07"},
                {17, 41, 'A', "K15"}, {17, 57, 'R', "K10"}, {17, 73, 'R', "M02"}, {18, 9, 'R', "M03"},
                {18, 41, 'R', "K12"}};
  for (const auto& k : counts) {
    // The M counts get a width of 2; the K counts keep the width the field gives. K06 is shown,
    // and K02 alone has a routine.
    const bool narrow = k.name[0] == 'M';
    const uint32_t type = (std::strcmp(k.name, "K06") == 0 ? kShown : kEntered) | (narrow ? WigetWidth(2) : 0);
    const bool pitD = std::strcmp(k.name, "K02") == 0;
    Define(k.line, k.col, Slot(k.table, k.name), 0, type, pitD ? OnPitDCountChanged : nullptr);
  }
  CodeList(20, 62, 'R', "A11", kFilers, OnPitDAttacherChanged);
  CodeList(21, 62, 'R', "A12", kPit36PitDForms, OnPitDFormCodeChanged);
  Text(24, 6, "H02", kWigetField);
  // The spouse's office only from the register of offices (F4).
  Text(25, 6, "H03", kWigetField, TaxOfficeNameControl);

  // 19: V, W, X.
  Page();
  Mark(4, 47, 'A', "A22", Pit36RefundAccountState);
  Mark(4, 68, 'A', "A23", Pit36RefundAccountCheck);
  Text(6, 2, "I10", kWigetField);
  Text(8, 26, "I11", kUpper | WigetTextWidth(35));
  Text(8, 69, "B03", kUpper | WigetTextWidth(3));
  Text(11, 28, "G03");
  Text(12, 28, "C05");
  Mark(15, 47, 'A', "A19");
  Mark(15, 68, 'A', "A20");
  Text(18, 3, "H04", kWigetField);
  SetActivePit36Context(outer);
}

namespace {

double Amount(const char* table, const char* name) {
  // An unbound slot or an empty one counts as 0, so the text that depends on the amount is then
  // hidden.
  DbfField** s = Slot(table[0], name);
  return s && *s ? f4double(*s) : 0;
}
void Hide(ReturnEntryContext* c, const void* source, bool hide) {
  // A control is found by the slot it was defined with. A null source is refused because it names
  // no field; page breaks are defined with one as well.
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, source, nullptr);
}

}  // namespace

// Acts on stored values and needs an active context. The order matters at the end: E09 and E10
// receive the marks before ComputePit36V30 runs, so the computation finds the return's fields in
// step with the screen's copies.
int Pit36V30Recompute(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = ActivePit36Context();
  if (e->code != kWeStored || !c) return 0;
  Hide(c, Slot('R', "I12"), Amount("R", "O39") == 0);
  // One loss is enough to show the text; it is hidden when both persons' amounts are 0.
  Hide(c, Slot('R', "I01"), Amount("R", "O07") == 0 && Amount("R", "O08") == 0);
  Hide(c, Slot('N', "O14"), c->taxpayerFlags[1] != 'T');
  Hide(c, Slot('N', "O57"), c->spouseFlags[1] != 'T');
  // Exactly 20 characters are taken, so each copy must be at least that long. The temporary string
  // adds the end mark that f4assign relies on, whether or not the copy has one.
  if (DbfField** f = Slot('R', "E09"); f && *f) f4assign(*f, std::string(c->taxpayerFlags, 20).c_str());
  if (DbfField** f = Slot('R', "E10"); f && *f) f4assign(*f, std::string(c->spouseFlags, 20).c_str());
  ComputePit36V30(0);
  return 0;
}

// The states of the controls are updated first, then the spouse's part is emptied if the return is
// filed without one, and the computation comes last so that it works on the emptied fields.
int Pit36V30MannerChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = ActivePit36Context();
  if (e->code != kWeStored || !c) return 0;
  UpdatePit36WidgetStates(c);
  if (IsFiledWithoutSpouse()) EmptyPit36SpousePartV30(c);
  ComputePit36(0);
  return 0;
}

// The validator's answer is passed back unchanged. After storing, only the computation runs:
// unlike Pit36V30Recompute, this neither updates visibility nor writes the marks.
int Pit36V30SpouseContributionsCheck(WigetEvent* e, WigetDefinition* w, int32_t user) {
  if (e->code == kWeValidate) return ValidateSpouseSocialContributions(e, w, user);
  if (e->code == kWeStored) ComputePit36V30(0);
  return 0;
}
