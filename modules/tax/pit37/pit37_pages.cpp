/*
 * Describes the PIT-37 entry windows as data: tables of controls giving the page, position, field,
 * kind and rules of each cell. Controls30 spells out the newest form, Controls29 is derived from
 * it by moving, dropping and replacing controls, and the earlier windows take theirs from
 * Pit37OldControls. Pit37Pages builds the sets once and hands out pointers to them, and
 * BuildPit37Controls turns a set into the widget table of a window. The income rows carry group
 * numbers that match the entries of kGroups, from which Pit37RecomputeRow works out a row's income
 * and loss.
 */
#include "modules/tax/pit37/pit37_pages.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/text/cp_literal.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/returns/tax_resources.h"

// Each code list pairs the text shown with a one-character code and ends with a null entry in
// place of a count, so that entry must stay last.
const CodeListEntry kPit37Purposes[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA ", '2'}, {nullptr, 0}};
const CodeListEntry kPit37Corrections[] = {{"1. zwykła                         "_cp, '1'},
                                           {"2. w toku postępowania podatkowego"_cp, '2'},
                                           {nullptr, 0}};
const CodeListEntry kPit37PitDFilers[] = {
    {"1. Podatnik   ", '1'}, {"2. Małżonek   "_cp, '2'}, {"3. nikt       ", '3'}, {nullptr, 0}};
const CodeListEntry kPit37PitDForms[] = {{"1. PIT-28", '1'}, {"2. PIT-36", '2'}, {"3. PIT-37", '3'}, {nullptr, 0}};

const CodeListEntry kPit37Manners[] = {{"1. indywidualnie              ", '1'},
                                       {"2. wspólnie z małżonkiem      "_cp, '2'},
                                       {"3. wdowy i wdowcy             ", '3'},
                                       {"4. samotnie wychowujący dzieci"_cp, '4'},
                                       {nullptr, 0}};

namespace {

const CodeListEntry* const kManners = kPit37Manners;
// The number shown and the code differ here: "1. małżonek" carries '2' and "2. nikt" carries '3'.
// That keeps the codes in step with kPit37PitDFilers, where '2' and '3' have the same meaning.
const CodeListEntry kPitDFilers30[] = {{"1. małżonek   "_cp, '2'}, {"2. nikt       ", '3'}, {nullptr, 0}};
const CodeListEntry* const kPurposes = kPit37Purposes;
const CodeListEntry* const kCorrections = kPit37Corrections;
const CodeListEntry* const kPitDFilers29 = kPit37PitDFilers;
const CodeListEntry* const kPitDForms = kPit37PitDForms;

using K = Pit37ControlKind;
// S marks the cells that spouseControls picks out; Q makes BuildPit37Controls add the not-empty
// check.
constexpr uint8_t S = kPit37Spouse, Q = kPit37Required;

// Makes a control bound to a table field: 'N' means the amounts row, 'R' the return. The relief
// index is -1, as only Flag makes relief switches. Positions and width are narrowed to eight
// signed bits, so they must stay within 127.
Pit37Control C(int page, int line, int col, char table, const char* name, K kind, uint8_t flags = 0,
               Pit37Rule rule = nullptr, Pit37Rule second = nullptr, int32_t user = 0,
               const CodeListEntry* list = nullptr, int width = 0) {
  Pit37Control c{static_cast<int8_t>(page), static_cast<int8_t>(line), static_cast<int8_t>(col), table, name, -1,
                 kind, flags};
  c.rule = rule;
  c.second = second;
  c.user = user;
  c.list = list;
  c.width = static_cast<int8_t>(width);
  return c;
}
// Makes a relief switch, which has no field name: table 'F' and the index lead source() to a
// character of the caller's relief array instead. The user value tells the shared rule whose flag
// it is, 0 for the taxpayer and 1 for the spouse.
Pit37Control Flag(int page, int line, int col, int relief, uint8_t flags, Pit37Rule rule, int32_t user) {
  Pit37Control c{static_cast<int8_t>(page), static_cast<int8_t>(line), static_cast<int8_t>(col), 'F', nullptr,
                 static_cast<int8_t>(relief), K::kPit37YesNo, flags};
  c.rule = rule;
  c.user = user;
  return c;
}

// An income row's five cells: revenue and costs with the row's rule,
// income and loss shown, the advance recomputing.
void Row(std::vector<Pit37Control>& v, int page, int line, uint8_t flags, const char* revenue, const char* costs,
         const char* income, const char* loss, const char* advance, Pit37Rule rule, int32_t group,
         Pit37Rule costsSecond = nullptr) {
  // The five columns are fixed, and a null name leaves its cell out without moving the others.
  const int cols[5] = {6, 21, 36, 51, 66};
  // The first letter of a revenue or costs name picks the table and is then dropped: "NO01" is O01
  // of the amounts row, "RO05" is O05 of the return. The income, loss and advance names carry no
  // such letter, since their tables are fixed.
  if (revenue) v.push_back(C(page, line, cols[0], revenue[0] == 'R' ? 'R' : 'N', revenue + 1, K::kPit37Amount,
                             flags, rule, nullptr, group));
  // Revenue and costs share the rule and the group, so a change in either leads to the same row;
  // the second routine is attached to the costs alone.
  if (costs) v.push_back(C(page, line, cols[1], costs[0] == 'R' ? 'R' : 'N', costs + 1, K::kPit37Amount, flags,
                           rule, costsSecond, group));
  if (income) v.push_back(C(page, line, cols[2], 'N', income, K::kPit37Shown, flags));
  if (loss) v.push_back(C(page, line, cols[3], 'N', loss, K::kPit37Shown, flags));
  if (advance) v.push_back(C(page, line, cols[4], 'R', advance, K::kPit37Amount, flags, Pit37RecomputeRule));
}

std::vector<Pit37Control> Controls30() {
  std::vector<Pit37Control> v;
  const K U = K::kPit37Upper, E = K::kPit37Entry, A = K::kPit37Amount, H = K::kPit37Shown, T = K::kPit37YesNo,
          L = K::kPit37List, D = K::kPit37Date;
  // Page 1.
  v.push_back(C(1, 3, 32, 'R', "A01", L, 0, Pit37MannerRule, nullptr, 0, kManners));
  v.push_back(C(1, 5, 36, 'R', "D01", U, 0, Pit37NipRule, Pit37UpperRule));
  v.push_back(C(1, 5, 56, 'R', "D02", U, S, Pit37NipRule, Pit37UpperRule));
  v.push_back(C(1, 6, 40, 'R', "A13", T));
  v.push_back(C(1, 6, 62, 'R', "A14", T, S));
  v.push_back(C(1, 10, 46, 'R', "B03", E, Q, Pit37OfficeRule));
  v.push_back(C(1, 11, 2, 'R', "H01", H));
  v.push_back(C(1, 12, 28, 'R', "A02", L, 0, Pit37PurposeRule, nullptr, 0, kPurposes));
  v.push_back(C(1, 13, 28, 'R', "A07", L, 0, nullptr, nullptr, 0, kCorrections));
  struct Person {
    int page, top;
    uint8_t flags;
    const char *surname, *name, *born, *country, *voivodeship, *county, *commune, *street, *house, *flat, *postal,
        *town;
  };
  for (const Person& p : {Person{1, 17, 0, "F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02", "B01",
                                 "F04"},
                          Person{2, 3, S, "F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04", "B02",
                                 "F08"}}) {
    const int t = p.top;
    v.push_back(C(p.page, t, 14, 'R', p.surname, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t, 52, 'R', p.name, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 1, 14, 'R', p.born, D, p.flags));
    v.push_back(C(p.page, t + 2, 14, 'R', p.country, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 3, 14, 'R', p.voivodeship, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 3, 52, 'R', p.county, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 4, 14, 'R', p.commune, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 5, 14, 'R', p.street, U, p.flags, Pit37UpperRule));
    v.push_back(C(p.page, t + 5, 52, 'R', p.house, E, p.flags));
    v.push_back(C(p.page, t + 5, 70, 'R', p.flat, E, p.flags));
    v.push_back(C(p.page, t + 6, 14, 'R', p.postal, E, p.flags));
    v.push_back(C(p.page, t + 6, 52, 'R', p.town, U, p.flags, Pit37UpperRule));
  }
  // Page 2: the relief flags and the exempt revenues.
  const Pit37Rule flagRules[4] = {Pit37YoungReliefRule, Pit37ExemptStateRule, Pit37ExemptStateRule,
                                  Pit37SeniorReliefRule};
  for (int i = 0; i < 4; ++i) {
    // Even indexes belong to the taxpayer and odd ones to the spouse. The last row uses 6 and 7,
    // which fills the eight relief characters of the list's context.
    v.push_back(Flag(2, 15 + i, 60, 2 * i, 0, flagRules[i], 0));
    v.push_back(Flag(2, 15 + i, 73, 2 * i + 1, S, flagRules[i], 1));
  }
  const struct {
    char table;
    // The last pair lives in the amounts row and the others in the return. ComputePit37 adds these
    // same fields into O23 and O24, so a row added here must be added there as well.
    const char *taxpayer, *spouse;
  } exempt[] = {{'R', "O01", "O02"}, {'R', "O03", "O04"}, {'R', "O53", "O54"}, {'N', "O08", "O09"}};
  for (int i = 0; i < 4; ++i) {
    v.push_back(C(2, 21 + i, 53, exempt[i].table, exempt[i].taxpayer, A, 0, Pit37ExemptRevenueRule));
    v.push_back(C(2, 21 + i, 66, exempt[i].table, exempt[i].spouse, A, S, Pit37ExemptRevenueRule));
  }
  // Shown only, because ComputePit37 overwrites both totals on each run from 2023.
  v.push_back(C(2, 25, 53, 'R', "O23", H));
  v.push_back(C(2, 25, 66, 'R', "O24", H, S));
  // Pages 3 to 6: the income tables.
  Row(v, 3, 7, 0, "NO01", "NO02", "O03", "O04", "N06", Pit37RowRule, 0, EmployeeCostsListAssist);
  // This line has no income cell of its own. It belongs to group 0 like the row above, so its
  // amounts go into the income and loss shown there.
  Row(v, 3, 9, 0, "NO89", "NO90", nullptr, nullptr, nullptr, Pit37RowRule, 0, Pit37HalfCostsRule);
  // A row without costs and loss; its group 8 has no loss field, which makes Pit37RecomputeRow
  // store the revenue directly as income.
  Row(v, 3, 15, 0, "NO06", nullptr, "O07", nullptr, "N07", Pit37RowRule, 8);
  Row(v, 3, 19, 0, "NO20", "NO21", "O22", "O23", "N08", Pit37RowRule, 1);
  Row(v, 3, 21, 0, "RO05", "RO06", nullptr, nullptr, nullptr, Pit37RowRule, 1);
  Row(v, 4, 7, 0, "NO30", "NO31", "O32", "O33", "N09", Pit37RowRule, 2);
  Row(v, 4, 9, 0, "NO91", "NO92", nullptr, nullptr, nullptr, Pit37RowRule, 2, Pit37HalfCostsRule);
  Row(v, 4, 13, 0, "NO35", "NO36", "O37", "O38", "N10", Pit37RowRule, 6);
  // Together with the rows before and after it this makes up group 6: three revenues, one costs
  // field and one income.
  Row(v, 4, 15, 0, "RO21", nullptr, nullptr, nullptr, nullptr, Pit37RowRule, 6);
  Row(v, 4, 17, 0, "NO10", nullptr, nullptr, nullptr, nullptr, Pit37RowRule, 6);
  v.push_back(C(4, 23, 6, 'N', "O40", H));
  v.push_back(C(4, 23, 21, 'N', "O41", H));
  v.push_back(C(4, 23, 36, 'N', "O42", H));
  v.push_back(C(4, 23, 66, 'R', "N11", H));
  Row(v, 5, 6, S, "NO44", "NO45", "O46", "O47", "N12", Pit37RowRule, 3, EmployeeCostsListAssist);
  Row(v, 5, 8, S, "NO93", "NO94", nullptr, nullptr, nullptr, Pit37RowRule, 3, Pit37HalfCostsRule);
  Row(v, 5, 12, S, "NO49", nullptr, "O50", nullptr, "N13", Pit37RowRule, 9);
  Row(v, 5, 16, S, "NO63", "NO64", "O65", "O66", "N14", Pit37RowRule, 4);
  Row(v, 5, 18, S, "RO07", "RO08", nullptr, nullptr, nullptr, Pit37RowRule, 4);
  Row(v, 5, 22, S, "NO73", "NO74", "O75", "O76", "N15", Pit37RowRule, 5);
  Row(v, 5, 24, S, "NO95", "NO96", nullptr, nullptr, nullptr, Pit37RowRule, 5, Pit37HalfCostsRule);
  Row(v, 6, 6, S, "NO78", "NO79", "O80", "O81", "N16", Pit37RowRule, 7);
  Row(v, 6, 8, S, "RO22", nullptr, nullptr, nullptr, nullptr, Pit37RowRule, 7);
  Row(v, 6, 10, S, "NO11", nullptr, nullptr, nullptr, nullptr, Pit37RowRule, 7);
  v.push_back(C(6, 16, 6, 'N', "O83", H, S));
  v.push_back(C(6, 16, 21, 'N', "O84", H, S));
  v.push_back(C(6, 16, 36, 'N', "O85", H, S));
  v.push_back(C(6, 16, 66, 'R', "N17", H, S));
  // Page 6: the deductions from the income.
  v.push_back(C(6, 20, 53, 'R', "O25", A, 0, Pit37RecomputeRule));
  v.push_back(C(6, 20, 67, 'R', "O26", A, S, Pit37RecomputeRule));
  // Not typed in this variant: the computation derives it from the paid contributions in O25, cut
  // to the income. With 6000 paid and an income of 5000 it shows 5000.
  v.push_back(C(6, 21, 53, 'R', "O09", H));
  v.push_back(C(6, 21, 67, 'R', "O10", H, S));
  v.push_back(C(6, 22, 53, 'R', "O13", H));
  v.push_back(C(6, 22, 67, 'R', "O14", H, S));
  v.push_back(C(6, 23, 60, 'R', "O15", H));
  v.push_back(C(6, 24, 60, 'N', "O05", H));
  v.push_back(C(6, 25, 60, 'R', "O18", H));
  // Page 7: the tax.
  v.push_back(C(7, 3, 60, 'R', "N01", H));
  v.push_back(C(7, 4, 60, 'R', "O38", H));
  // A plain number instead of an amount, so the widget isn't given the check against negative
  // values and the addition to the tax may be below zero.
  v.push_back(C(7, 5, 60, 'R', "O39", K::kPit37Number, 0, Pit37RecomputeRule));
  v.push_back(C(7, 6, 7, 'R', "I01", E, 0, Pit37RecomputeRule));
  v.push_back(C(7, 9, 53, 'R', "O45", H));
  v.push_back(C(7, 9, 67, 'R', "O46", H, S));
  v.push_back(C(7, 10, 60, 'R', "O50", H));
  v.push_back(C(7, 11, 60, 'R', "O47", H));
  v.push_back(C(7, 14, 67, 'R', "N02", H));
  v.push_back(C(7, 15, 67, 'R', "N04", H));
  v.push_back(C(7, 16, 67, 'R', "N05", H));
  v.push_back(C(7, 19, 53, 'R', "O27", A, 0, Pit37RecomputeRule));
  v.push_back(C(7, 19, 67, 'R', "O28", A, S, Pit37RecomputeRule));
  // Filled by the computation for a child relief refund, from the social contributions in O25 and
  // the health contributions in O27.
  v.push_back(C(7, 20, 53, 'N', "O107", H));
  v.push_back(C(7, 20, 67, 'N', "O108", H, S));
  v.push_back(C(7, 22, 53, 'N', "O109", H));
  v.push_back(C(7, 22, 67, 'N', "O110", H, S));
  v.push_back(C(7, 23, 60, 'N', "O111", H));
  v.push_back(C(7, 24, 60, 'N', "O106", H));
  // Page 8: art. 45 ust. 3c, the 1.5 % and the attachments.
  v.push_back(C(8, 2, 66, 'N', "O112", A));
  v.push_back(C(8, 5, 24, 'R', "O62", A, 0, Pit37TransferRule));
  v.push_back(C(8, 6, 24, 'R', "F09", E, 0, ValidateKrsNumber, nullptr, 0, nullptr, 10));
  v.push_back(C(8, 8, 2, 'R', "I04", E));
  v.push_back(C(8, 9, 61, 'R', "A15", T));
  // Both counts are read-only because CountPit37Attachments sets them from the attachment rows at
  // each computation.
  v.push_back(C(8, 13, 9, 'R', "K05", H));
  v.push_back(C(8, 13, 32, 'R', "K02", H));
  v.push_back(C(8, 15, 62, 'R', "A11", L, 0, Pit37PitDRule, nullptr, 0, kPitDFilers30));
  v.push_back(C(8, 16, 62, 'R', "A12", L, 0, nullptr, nullptr, 0, kPitDForms));
  v.push_back(C(8, 18, 2, 'R', "H03", E, Q));
  v.push_back(C(8, 20, 2, 'R', "H02", E, Q, Pit37PitDOfficeRule));
  // Page 9: the account, the card and the contact.
  v.push_back(C(9, 4, 45, 'R', "A03", T, 0, Pit37AccountRule));
  v.push_back(C(9, 4, 66, 'R', "A04", T, 0, Pit37AccountRule));
  v.push_back(C(9, 6, 2, 'R', "G03", E));
  v.push_back(C(9, 8, 26, 'R', "H05", U, 0, Pit37UpperRule, nullptr, 0, nullptr, 35));
  v.push_back(C(9, 8, 69, 'R', "B04", U, 0, Pit37UpperRule, nullptr, 0, nullptr, 4));
  v.push_back(C(9, 11, 26, 'R', "F12", U, 0, Pit37UpperRule));
  v.push_back(C(9, 12, 26, 'R', "D03", U, 0, Pit37UpperRule));
  v.push_back(C(9, 15, 49, 'R', "A05", T));
  v.push_back(C(9, 15, 73, 'R', "A06", T));
  v.push_back(C(9, 19, 2, 'R', "I02", E));
  v.push_back(C(9, 21, 2, 'R', "I10", E));
  v.push_back(C(9, 25, 2, 'R', "H04", E));
  return v;
}

// Relief switches have no name, hence the null test before the comparison.
bool Is(const Pit37Control& c, const char* name) { return c.name && std::string_view(c.name) == name; }

// Variant 29 differs from variant 30 where its form does.
std::vector<Pit37Control> Controls29() {
  std::vector<Pit37Control> v;
  const K A = K::kPit37Amount, E = K::kPit37Entry, T = K::kPit37YesNo, U = K::kPit37Upper,
          L = K::kPit37List;
  v.push_back(C(1, 2, 26, 'R', "DAT", K::kPit37Date, 0, Pit37DateRule));
  const int page4Lines[][2] = {{7, 6}, {9, 8}, {13, 12}, {15, 14}, {17, 16}, {23, 22}};
  // The loop works on copies. Each control is adjusted, dropped with continue, or passed on
  // unchanged, so a control added to Controls30 on pages 1 to 7 appears in variant 29 too unless
  // it is excluded here.
  for (Pit37Control c : Controls30()) {
    if (c.page == 1) {
      ++c.line;
      if (Is(c, "A14")) c.col = 60;
    } else if (c.page == 2 && c.table == 'F') {
      if (c.col == 60) c.col = 59;
      // Indexes 2 to 5 are the second and third relief rows for both persons; those switches lose
      // their rule, while the first and last rows keep theirs.
      if (c.relief >= 2 && c.relief <= 5) c.rule = nullptr;
    } else if (c.page == 2 && (Is(c, "O23") || Is(c, "O24"))) {
      // The two totals are computed only under the rules from 2023, so here they would have
      // nothing to show.
      continue;
    } else if (c.page == 2) {
      // With no total to keep up, the exempt revenues need no recomputing rule.
      c.rule = nullptr;
    } else if (c.page == 4) {
      for (const auto& m : page4Lines)
        if (c.line == m[0]) {
          c.line = static_cast<int8_t>(m[1]);
          break;
        }
    } else if (c.page == 6 && c.line >= 20) {
      if (Is(c, "O25") || Is(c, "O26")) continue;
      if (Is(c, "O09")) {
        c.line = 20;
        c.kind = A;
        c.rule = Pit37RecomputeRule;
      } else if (Is(c, "O10")) {
        c.line = 20;
        c.kind = A;
        c.rule = Pit37SpouseSocialRule;
      } else {
        --c.line;
      }
    } else if (c.page == 7 && c.line >= 19) {
      // The health contributions are dropped likewise, and O107 and O108 take their line as
      // amounts to type in. Under these rules the computation fills them only while they are zero,
      // so a typed value stays.
      if (Is(c, "O27") || Is(c, "O28")) continue;
      if (Is(c, "O107") || Is(c, "O108")) {
        c.line = 19;
        c.kind = A;
        c.rule = Pit37RecomputeRule;
      } else if (c.line >= 22) {
        --c.line;
      }
    } else if (c.page >= 8) {
      // Pages 8 and 9 differ too much to adjust; their controls are written out after the loop.
      continue;
    }
    v.push_back(c);
  }
  v.push_back(C(8, 2, 66, 'N', "O112", A));
  v.push_back(C(8, 5, 24, 'R', "O62", A, 0, Pit37TransferRule));
  v.push_back(C(8, 6, 24, 'R', "F09", E, 0, ValidateKrsNumber, nullptr, 0, nullptr, 10));
  v.push_back(C(8, 10, 2, 'R', "I04", E));
  v.push_back(C(8, 11, 61, 'R', "A15", T));
  v.push_back(C(8, 14, 2, 'R', "I02", E));
  // The attachment counts are typed here, since only the rules from 2023 have them counted by the
  // computation.
  v.push_back(C(8, 17, 9, 'R', "K05", A));
  v.push_back(C(8, 17, 40, 'R', "K12", A));
  v.push_back(C(8, 17, 54, 'R', "K03", A));
  v.push_back(C(8, 17, 68, 'R', "K02", A, 0, Pit37PitDCountRule));
  v.push_back(C(8, 19, 62, 'R', "A11", L, 0, Pit37PitDRule, nullptr, 0, kPitDFilers29));
  v.push_back(C(8, 20, 62, 'R', "A12", L, 0, Pit37PitDRule, nullptr, 0, kPitDForms));
  v.push_back(C(8, 22, 3, 'R', "H03", E));
  v.push_back(C(8, 24, 3, 'R', "H02", E));
  v.push_back(C(9, 4, 47, 'R', "A03", T, 0, Pit37AccountRule));
  v.push_back(C(9, 4, 68, 'R', "A04", T, 0, Pit37AccountRule));
  v.push_back(C(9, 7, 2, 'R', "G03", E));
  v.push_back(C(9, 9, 21, 'R', "B04", U, 0, Pit37UpperRule, nullptr, 0, nullptr, 4));
  v.push_back(C(9, 11, 21, 'R', "H05", U, 0, Pit37UpperRule, nullptr, 0, nullptr, 35));
  v.push_back(C(9, 13, 26, 'R', "F12", U, 0, Pit37UpperRule));
  v.push_back(C(9, 14, 26, 'R', "D03", U, 0, Pit37UpperRule));
  v.push_back(C(9, 18, 49, 'R', "A05", T));
  v.push_back(C(9, 18, 73, 'R', "A06", T));
  v.push_back(C(9, 23, 3, 'R', "H04", E));
  return v;
}

// Gives the address of the binding's field pointer, or null for a relief switch. Any table letter
// but 'N' is taken as the return.
DbfField** SlotOf(const Pit37Control& c) {
  if (!c.name) return nullptr;
  return BoundFieldSlot(c.table == 'N' ? &ReturnAmountsBinding : &AnnualReturnsBinding, c.name);
}

// The rows' fields: the revenues added, the costs taken off, the income
// and the loss ('R' before a name: the return's field).
struct RowGroup {
  // Names left out of an entry are null and are skipped when the row is summed.
  const char* plus[3];
  const char* minus[2];
  const char* income;
  const char* loss;
};
// The position in this table is the group number that the controls pass on, so entries may be
// appended but not inserted or reordered. Entries 10 to 15 repeat earlier rows with fewer
// revenues: 1 adds RO05 to O20 while 10 takes O20 alone, and 14 is group 6 without O10.
const RowGroup kGroups[16] = {
    {{"O01", "O89"}, {"O02", "O90"}, "O03", "O04"},           {{"O20", "RO05"}, {"O21", "RO06"}, "O22", "O23"},
    {{"O30", "O91"}, {"O31", "O92"}, "O32", "O33"},           {{"O44", "O93"}, {"O45", "O94"}, "O46", "O47"},
    {{"O63", "RO07"}, {"O64", "RO08"}, "O65", "O66"},         {{"O73", "O95"}, {"O74", "O96"}, "O75", "O76"},
    {{"O35", "RO21", "O10"}, {"O36"}, "O37", "O38"},          {{"O78", "RO22", "O11"}, {"O79"}, "O80", "O81"},
    {{"O06"}, {}, "O07", nullptr},                            {{"O49"}, {}, "O50", nullptr},
    {{"O20"}, {"O21"}, "O22", "O23"},                         {{"O63"}, {"O64"}, "O65", "O66"},
    {{"O35"}, {"O36"}, "O37", "O38"},                         {{"O78"}, {"O79"}, "O80", "O81"},
    {{"O35", "RO21"}, {"O36"}, "O37", "O38"},                 {{"O78", "RO22"}, {"O79"}, "O80", "O81"},
};
// Here only 'R' is a prefix to strip. Amounts names are written without 'N', unlike those given to
// Row.
DbfField* GroupField(const char* name) {
  if (name[0] == 'R') return BoundField(&AnnualReturnsBinding, name + 1);
  return BoundField(&ReturnAmountsBinding, name);
}
double V(DbfField* f) { return f ? f4double(f) : 0; }
// One of the two fields is always zero: a difference of 500 gives income 500 and loss 0, while
// -200 gives income 0 and loss 200. Both are written, so an old loss doesn't outlive a change of
// sign.
void Split(double d, DbfField* income, DbfField* loss) {
  if (income) f4assign_double(income, d > 0 ? d : 0);
  if (loss) f4assign_double(loss, d < 0 ? -d : 0);
}

}  // namespace

DbfField* Pit37Control::field() const {
  DbfField** slot = SlotOf(*this);
  return slot ? *slot : nullptr;
}

// What the widget is bound to: a character of the caller's array for a relief switch, otherwise
// the field's slot. The array has to outlive the widget table. Null means there is nothing to
// bind.
const void* Pit37Control::source(char* reliefs) const {
  if (table == 'F') return reliefs && relief >= 0 ? &reliefs[relief] : nullptr;
  return SlotOf(*this);
}

std::vector<Pit37Control> Pit37PageSet::spouseControls() const {
  std::vector<Pit37Control> out;
  for (const Pit37Control& c : controls)
    if (c.flags & kPit37Spouse) out.push_back(c);
  return out;
}

namespace {
// Variant 29 on its own ids 2000-2008; variant 30's own ids are held by the
// VIU-DO and VAT-12 pages, so its pages take free ids of the family.
int (*const kTexts30[9])() = {TaxResource<2009>, TaxResource<2010>, TaxResource<2011>,
                              TaxResource<2012>, TaxResource<2013>, TaxResource<2014>,
                              TaxResource<2015>, TaxResource<2143>, TaxResource<2144>};
int (*const kTexts29[9])() = {TaxResource<2000>, TaxResource<2001>, TaxResource<2002>,
                              TaxResource<2003>, TaxResource<2004>, TaxResource<2005>,
                              TaxResource<2006>, TaxResource<2007>, TaxResource<2008>};

Pit37PageSet OldSet(int set, int pages, int rows, bool numbered, uint16_t switches) {
  Pit37PageSet s{set, Pit37OldPageTexts(set), Pit37OldControls(set), false, 0};
  s.pageCount = pages;
  s.windowRows = rows;
  s.numberedTitle = numbered;
  s.switches = switches;
  return s;
}
}  // namespace

// The first call builds every set, whichever variant is asked for, and they last until the program
// ends, so callers may keep the pointer. Years with the same window share a set: for variant 27
// the set's own number reads 26. An unknown variant gives null.
const Pit37PageSet* Pit37Pages(int variant) {
  static const Pit37PageSet v30{30, kTexts30, Controls30(), true, 1};
  static const Pit37PageSet v29{29, kTexts29, Controls29(), false, 0};
  // The windows of 2015 to 2021: no relief flags; 2018 and 2021 reset the
  // spouse's account with the manner, 2018 offers it only jointly.
  static const Pit37PageSet v22 = OldSet(22, 10, 24, false, kPit37KrsBlanked | kPit37PitDBefore2018);
  static const Pit37PageSet v25 = OldSet(25, 9, 25, true, kPit37MannerResetsA04 | kPit37A04OnlyJoint);
  static const Pit37PageSet v26 = OldSet(26, 8, 25, true, 0);
  static const Pit37PageSet v28 = OldSet(28, 8, 25, true, kPit37MannerResetsA04);
  switch (variant) {
    case 30: return &v30;
    case 29: return &v29;
    case 28: return &v28;
    case 27: case 26: return &v26;
    case 25: return &v25;
    case 24: case 23: case 22: return &v22;
    default: return nullptr;
  }
}

// Writes the widgets page by page: a page mark before all but the first, the page's text block,
// then its controls in table order. The marks and text blocks take entries as well, so room must
// count them besides the controls.
void BuildPit37Controls(const Pit37PageSet* pages, WigetDefinition* table, int room, char* reliefs) {
  ResetWigetsDefinition(table, room * static_cast<int>(sizeof(WigetDefinition)), 1);
  for (int page = 1; page <= pages->pageCount; ++page) {
    if (page > 1) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    int (*text)() = pages->pageTexts[page - 1];
    DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
    for (const Pit37Control& c : pages->controls) {
      if (c.page != page) continue;
      const void* source = c.source(reliefs);
      // A control whose field isn't bound is left out instead of failing. Relief switches are
      // exempt from the second test, because their source points to a character and not to a field
      // pointer.
      if (!source || (c.table != 'F' && !*static_cast<DbfField* const*>(source))) continue;
      uint32_t type = 0;
      intptr_t extra = 0;
      switch (c.kind) {
        case K::kPit37Entry: case K::kPit37Upper: case K::kPit37Number: type = kWigetField; break;
        case K::kPit37Date: type = kWigetField | kWigetSub1; break;
        case K::kPit37ShortDate: type = kWigetField; break;
        case K::kPit37CrossBox: type = kWigetSwitchField | kWigetSub1; break;
        case K::kPit37Amount: type = kWigetField | kWigetNotNegative; break;
        case K::kPit37Shown: type = kWigetField | kWigetReadOnly; break;
        // A relief switch edits a plain character, while the other yes/no cells edit a table
        // field, so they need different widget types.
        case K::kPit37YesNo: type = c.table == 'F' ? kWigetSwitch : kWigetSwitchField; break;
        case K::kPit37List:
          type = kWigetCodeField;
          extra = reinterpret_cast<intptr_t>(c.list);
          break;
      }
      // Added after the switch because it combines with whichever type was chosen there.
      if (c.flags & kPit37Required) type |= kWigetNotEmpty;
      if (c.width > 0) type |= WigetTextWidth(c.width);
      WigetDefinition* w = DefineWigetEx(c.line, c.col, source, extra, type);
      if (!w) continue;
      // The switch starts from the relief's present value; field widgets need no such copy here.
      if (c.table == 'F') w->own.tn = reliefs[c.relief];
      w->routine = c.rule;
      w->second = c.second;
      w->userValue = c.user;
    }
  }
}

// Works out one group and writes only its income and loss; the totals are left to ComputePit37. A
// number outside the table is ignored.
void Pit37RecomputeRow(int row) {
  if (row < 0 || row >= static_cast<int>(std::size(kGroups))) return;
  const RowGroup& g = kGroups[row];
  // For group 0 with revenues of 5000 and 1000 and costs of 250 and 500 this ends at 5250, which
  // goes to O03 while O04 becomes 0.
  double d = 0;
  for (const char* n : g.plus)
    if (n) d += V(GroupField(n));
  for (const char* n : g.minus)
    if (n) d -= V(GroupField(n));
  // A pension is its income.
  if (!g.loss) {
    // Stored without splitting, so the sign is kept as it comes.
    if (DbfField* income = GroupField(g.income)) f4assign_double(income, d);
    return;
  }
  Split(d, GroupField(g.income), GroupField(g.loss));
}
