// The entry screen of PIT-36 variants 27 (2019) and 28 (2020).  Its controls
// are bound to the return's fields by name; a page the variants do not share
// is chosen by the variant, and the counters of the shared text pages are
// written over them for the variant's page count.
#include "modules/tax/pit36/screens/pit36_screen_v28.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/screens/pit36_screen_controls.h"
#include "modules/tax/pit36/screens/pit36_screen_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using PageResource = int (*)();

// The text pages in the order of each variant's screen.
constexpr int kPagesV28 = 18, kPagesV27 = 17;
const PageResource kV28[kPagesV28] = {
    TaxResource<639>, TaxResource<653>, TaxResource<641>, TaxResource<642>, TaxResource<643>, TaxResource<644>,
    TaxResource<645>, TaxResource<646>, TaxResource<647>, TaxResource<654>, TaxResource<655>, TaxResource<656>,
    TaxResource<657>, TaxResource<658>, TaxResource<659>, TaxResource<660>, TaxResource<661>, TaxResource<662>};
const PageResource kV27[kPagesV27] = {
    TaxResource<639>, TaxResource<640>, TaxResource<641>, TaxResource<642>, TaxResource<643>, TaxResource<644>,
    TaxResource<645>, TaxResource<646>, TaxResource<647>, TaxResource<648>, TaxResource<649>, TaxResource<650>,
    TaxResource<651>, TaxResource<659>, TaxResource<660>, TaxResource<652>, TaxResource<662>};

using namespace pit36screen;

// The page being defined and the variant's page list.
struct Layout {
  const PageResource* pages;
  int count;
  int page;
  bool v28;
};
Layout g_layout{};
// The counters written over the shared text pages ("17", "14/17").
char g_counters[kPagesV28][8];

void Page() {
  if (g_layout.page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(g_layout.pages[g_layout.page]), 0, kWigetTextBlock);
  ++g_layout.page;
}
// The page count at the end of line 1 (the first nine pages), or the whole
// counter of a page whose place differs between the variants.
void Counter(bool whole) {
  char* text = g_counters[g_layout.page - 1];
  if (whole) {
    std::snprintf(text, sizeof g_counters[0], "%2i/%2i", g_layout.page, g_layout.count);
  } else {
    std::snprintf(text, sizeof g_counters[0], "%i", g_layout.count);
  }
  DefineWigetEx(1, whole ? 74 : 77, text, 0, kWigetLabel);
}

// Two columns of one pool, the taxpayer's field and the spouse's.
void Pair(int row, char table, int taxpayer, int spouse, bool entered, WigetRoutine routine = RecomputeOnAmountChange,
          WigetRoutine spouseRoutine = RecomputeOnAmountChange, const char* pool = "O") {
  if (entered) {
    Entered(row, 53, table, Pool(pool, taxpayer), routine);
    Entered(row, 67, table, Pool(pool, spouse), spouseRoutine);
  } else {
    Shown(row, 53, table, Pool(pool, taxpayer));
    Shown(row, 67, table, Pool(pool, spouse));
  }
}

// The pools of one person's part E.
struct PersonPools {
  bool spouse;
  int wages, wagesHalf, wagesAttached;
  int pension;
  int business, businessAttached;
  int agriculture;
  int personal, personalSecond, personalAttached;
  int rent, rentAttached;
  int authors, authorsHalf, authorsAttached;
  int sale;
  char unregisteredTable;
  int unregistered;
  int other, otherAttached;
};
constexpr PersonPools kTaxpayer = {false, 1, 89, 175, 6, 9, 177, 15, 20, 135, 179, 25, 181, 30, 91, 183, 97, 'N', 119, 35, 185};
constexpr PersonPools kSpouse = {true, 44, 93, 187, 49, 52, 189, 58, 63, 137, 191, 68, 193, 73, 95, 195, 101, 'A', 123, 78, 197};

// Part E of one person on three pages; the taxpayer's first page begins
// with the exemption years and section D.
void PartE(const PersonPools& p) {
  const int top = p.spouse ? 4 : 12;
  // Wages and pensions.
  Source({top, 'F', 'N', p.wages, p.wages + 1, p.wages + 2, p.wages + 3, p.wages + 4, 'N', p.wagesHalf,
          p.wagesAttached});
  if (WigetDefinition* w = WigetBySource(ActivePit36Context()->controls, Slot('N', Pool("O", p.wages + 1))))
    w->second = EmployeeCostsListAssist;
  if (DbfField** income = Slot('N', Pool("O", p.pension + 1)))
    Define(top + 5, 6, Slot('N', Pool("O", p.pension)), reinterpret_cast<intptr_t>(*income), kEntered,
           MirrorAmountToLinkedField, RecomputeOnAmountChange);
  Shown(top + 5, 36, 'N', Pool("O", p.pension + 1));
  Entered(top + 5, 66, 'N', Pool("O", p.pension + 2));
  if (!p.spouse) {
    Counter(false);
  } else {
    // Business and special agricultural production of the spouse.
    for (int k = 0; k < 4; ++k) Shown(top + 9, 6 + 15 * k, 'N', Pool("O", p.business + k));
    Entered(top + 9, 66, 'N', Pool("O", p.business + 4));
    Entered(top + 10, 36, 'N', Pool("O", p.business + 5));
    Shown(top + 11, 6, 'A', Pool("O", p.businessAttached));
    Shown(top + 11, 66, 'A', Pool("O", p.businessAttached + 1));
    Source({top + 15, 'P', 'N', p.agriculture, p.agriculture + 1, p.agriculture + 2, p.agriculture + 3,
            p.agriculture + 4, 'N', 0, 0});
    Counter(false);
  }
  Page();
  int line = 4;
  if (!p.spouse) {
    // The taxpayer's business row: the books fill it; the exempt income and
    // the advance paid are typed.
    for (int k = 0; k < 5; ++k) Shown(line, 6 + 15 * k, 'N', Pool("O", p.business + k));
    Entered(line + 1, 36, 'N', Pool("O", p.business + 5));
    Entered(line + 1, 66, 'N', "O87");
    Shown(line + 2, 6, 'A', Pool("O", p.businessAttached));
    Shown(line + 2, 66, 'A', Pool("O", p.businessAttached + 1));
    Source({line + 5, 'P', 'N', p.agriculture, p.agriculture + 1, p.agriculture + 2, p.agriculture + 3,
            p.agriculture + 4, 'N', 0, 0});
    line += 9;
  }
  Source({line, 'F', 'N', p.personal, p.personal + 1, p.personal + 2, p.personal + 3, p.personal + 4, 'A',
          p.personalSecond, p.personalAttached});
  Source({line + 6, 'A', 'N', p.rent, p.rent + 1, p.rent + 2, p.rent + 3, p.rent + 4, 'N', 0, p.rentAttached});
  if (p.spouse)
    Source({line + 11, 'F', 'N', p.authors, p.authors + 1, p.authors + 2, p.authors + 3, p.authors + 4, 'N',
            p.authorsHalf, p.authorsAttached});
  Counter(false);
  Page();
  line = 4;
  if (!p.spouse) {
    Source({line, 'F', 'N', p.authors, p.authors + 1, p.authors + 2, p.authors + 3, p.authors + 4, 'N',
            p.authorsHalf, p.authorsAttached});
    line += 6;
  }
  Source({line, 'P', 'N', p.sale, p.sale + 1, p.sale + 2, p.sale + 3, 0, 'N', 0, 0});
  // The unregistered activity: the taxpayer's income and loss stand in A.
  if (p.spouse) {
    Source({line + 4, 'P', 'A', p.unregistered, p.unregistered + 1, p.unregistered + 2, p.unregistered + 3, 0,
            'N', 0, 0});
  } else {
    Pit36IncomeRowFields* f = NewIncomeRow();
    *f = Pit36IncomeRowFields{FieldOf('N', 119), FieldOf('N', 120), FieldOf('A', 121), FieldOf('A', 122), {}};
    const intptr_t group = reinterpret_cast<intptr_t>(f);
    Define(line + 4, 6, Slot('N', "O119"), group, kEntered, BalanceIncomeRow);
    Define(line + 4, 21, Slot('N', "O120"), group, kEntered, BalanceIncomeRow);
    Shown(line + 4, 36, 'A', "O121");
    Shown(line + 4, 51, 'A', "O122");
  }
  Source({line + 8, 'A', 'N', p.other, p.other + 1, p.other + 2, p.other + 3, p.other + 4, 'N', 0,
          p.otherAttached});
}

// One monthly table of section L: the advance due, the tax due, the tax
// paid and the advance paid of each month at columns 12, 30, 48 and 66.
struct MonthlyColumn {
  char first;     // the table of months I-VI
  int january;    // the field of January
  char second;    // the table of months VII-XII
  int july;       // the field of July
  int total;      // the total (table A)
};
void Months(const MonthlyColumn (&columns)[4], int fromMonth, int toMonth, int line, bool sections) {
  const int cols[4] = {12, 30, 48, 66};
  for (int k = 0; k < 4; ++k) {
    const MonthlyColumn& m = columns[k];
    for (int month = fromMonth; month <= toMonth; ++month) {
      const bool first = month < 6;
      WigetDefinition* w = Entered(line + month - fromMonth, cols[k], first ? m.first : m.second,
                                   Pool("N", first ? m.january + month : m.july + month - 6));
      // Ctrl+Down lands on month I of the columns (month I of the advance
      // due and month VII of the A columns too in variant 28).
      const bool target = (month == 0 && (k > 0 || g_layout.v28)) || (month == 6 && k > 0 && g_layout.v28 && fromMonth == 6);
      if (w && sections && target) w->type |= kWigetSection;
    }
  }
}
void Totals(const MonthlyColumn (&columns)[4], int line) {
  const int cols[4] = {12, 30, 48, 66};
  for (int k = 0; k < 4; ++k) Shown(line, cols[k], 'A', Pool("N", columns[k].total));
}
constexpr MonthlyColumn kL1[4] = {{'N', 49, 'N', 55, 136}, {'A', 118, 'A', 137, 143}, {'A', 124, 'A', 144, 150},
                                  {'A', 130, 'A', 151, 157}};
constexpr MonthlyColumn kL2[4] = {{'N', 61, 'N', 67, 176}, {'A', 158, 'A', 177, 183}, {'A', 164, 'A', 184, 190},
                                  {'A', 170, 'A', 191, 197}};

// Sections H (the additions), I and J of both variants from `line`.
int SectionsHIJ(int line) {
  Pair(line, 'R', 23, 24, true, nullptr, nullptr);
  for (int i = 1; i < 6; ++i) Pair(line + i, 'R', 23 + 2 * i, 24 + 2 * i, true);
  return line + 6;
}
void SectionI(int line) {
  Shown(line, 60, 'R', "O35");
  Pair(line + 1, 'R', 36, 37, true);
  Shown(line + 2, 60, 'R', "N01");
  Shown(line + 3, 60, 'R', "O38");
  Entered(line + 5, 60, 'R', "O39");
  if (g_layout.v28) Text(line + 6, 8, "I12", kWigetField);
  Pair(line + 7, 'R', 40, 41, true);
  Shown(line + 8, 60, 'R', "O42");
}
void SectionJ(int line) {
  Entered(line, 53, 'R', "O43");
  Entered(line, 67, 'R', "O44", ClampSpouseHealthContributions);
  Pair(line + 1, 'R', 63, 64, true);
  Pair(line + 3, 'R', 45, 46, false);
  Shown(line + 4, 60, 'R', "O50");
  Shown(line + 5, 60, 'R', "O47");
}
void SectionK(int line) {
  Shown(line, 60, 'R', "N02");
  for (int i = 0; i < 3; ++i) Shown(line + 1 + i, 60, 'R', Pool("O", 53 + i));
}
void SectionM(int line) {
  Pair(line, 'N', 107, 108, true);
  Pair(line + 1, 'N', 109, 110, false);
  Shown(line + 2, 60, 'N', "O111");
}
void SectionN(int line) {
  Shown(line, 60, 'R', "N03");
  Shown(line + 1, 60, 'A', "N222");
  Pair(line + 3, 'R', 67, 68, true);
  Pair(line + 4, 'R', 56, 57, true);
  Pair(line + 5, 'R', 58, 59, true);
  Pair(line + 7, 'R', 69, 70, false);
  Pair(line + 9, 'R', 71, 51, true);
  Shown(line + 11, 60, 'R', "O52");
  Shown(line + 12, 60, 'N', "O105");
  Shown(line + 14, 60, 'N', "O88");
  Shown(line + 15, 60, 'N', "O106");
}

}  // namespace

void DefinePit36ScreenV28(ReturnEntryContext* c) {
  const bool v28 = c->variant >= 28;
  g_layout = {v28 ? kV28 : kV27, v28 ? kPagesV28 : kPagesV27, 0, v28};
  ResetSourceRows();
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);

  // 1: the heading, A and B.1.
  Page();
  Counter(false);
  Text(1, 26, "DAT", kUpper, ValidateReturnDate);
  CodeList(3, 26, 'R', "A01", kManners, OnTaxationMannerChanged);
  Text(5, 26, "D01", kUpper, NipOrPeselFieldCallback);
  Text(5, 54, "D02", kUpper, NipOrPeselFieldCallback);
  Mark(6, 26, 'R', "A13");
  Mark(6, 54, 'R', "A14");
  Text(10, 8, "H01", kWigetField);
  CodeList(11, 8, 'R', "A02", kPit36Purposes, Pit36PurposeDependentState);
  CodeList(12, 26, 'A', "A21", kPit36Corrections);
  const char* const taxpayer[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02", "B01", "F04"};
  const char* const spouse[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04", "B02", "F08"};
  const int rows[] = {0, 0, 1, 2, 3, 3, 4, 5, 5, 5, 6, 6};
  const int cols[] = {14, 52, 14, 14, 14, 52, 14, 14, 52, 70, 14, 52};
  for (int i = 0; i < 12; ++i) Text(15 + rows[i], cols[i], taxpayer[i]);

  // 2: B.2 and the marks of section C on the working copies.
  Page();
  Counter(false);
  for (int i = 0; i < 12; ++i) Text(2 + rows[i], cols[i], spouse[i]);
  const int marks = v28 ? 13 : 11;
  for (int k = 1; k <= marks; ++k) {
    const int line = k <= 4 ? 11 + k : 12 + k;
    WigetRoutine own = k == 3 ? OnTaxpayerExemptIncomeFlag : k == 4 ? OnTaxpayerExemptionYearFlag : nullptr;
    WigetRoutine other = k == 3 ? OnSpouseExemptIncomeFlag : k == 4 ? OnSpouseExemptionYearFlag : nullptr;
    Define(line, 1, &c->taxpayerFlags[k - 1], 0, kWigetSwitch, own);
    Define(line, 6, &c->spouseFlags[k - 1], 0, kWigetSwitch, other);
  }

  // 3: the exemption years, D, E.1 rows 1 and 2; 4 and 5: E.1 rows 3 to 10.
  Page();
  Text(3, 17, "L02", kWigetField);
  Text(3, 52, "L03", kWigetField);
  Pair(7, 'A', 131, 132, true, nullptr, nullptr);
  Pair(8, 'A', 133, 134, true, nullptr, nullptr);
  PartE(kTaxpayer);
  Counter(false);
  // 6 to 8: E.2 and, on page 8, E.3.
  Page();
  PartE(kSpouse);
  Pair(23, 'R', 1, 2, false);
  Pair(25, 'R', 3, 4, false);
  Counter(false);

  // 9: F and G.
  Page();
  Counter(false);
  Pair(4, 'R', 5, 6, true);
  Pair(5, 'A', 127, 128, true);
  Text(7, 1, "I01", kWigetField);
  Pair(8, 'R', 7, 8, true);
  Entered(10, 53, 'R', "O09");
  Entered(10, 67, 'R', "O10", ValidateSpouseSocialContributions, RecomputeOnAmountChange);
  Pair(11, 'R', 65, 66, true);
  Pair(12, 'R', 11, 12, false);
  Pair(14, 'R', 13, 14, false);
  Pair(15, 'N', 113, 114, false);
  Pair(16, 'N', 115, 116, true, ValidateTaxpayerRdDeduction, ValidateSpouseRdDeduction);
  Pair(17, 'N', 117, 118, false);
  Shown(18, 53, 'R', "O15");
  Pair(19, 'R', 16, 17, true);
  Shown(20, 53, 'A', "O130");
  Shown(20, 67, 'R', "O18");
  Pair(22, 'R', 21, 22, true);

  if (v28) {
    // 10: H.1 to H.3.2, the bad debts.
    Page();
    SectionsHIJ(4);
    Shown(12, 60, 'A', "O139");
    Pair(13, 'A', 140, 141, false);
    Pair(14, 'A', 148, 149, true, ValidateSharedReductionTaxpayer, ValidateSharedReductionSpouse);
    for (int i = 0; i < 4; ++i) Pair(16 + i, 'A', 150 + 2 * i, 151 + 2 * i, false);
    // 11: H.3.3 and I.
    Page();
    for (int i = 0; i < 7; ++i) Pair(3 + i, 'A', 158 + 2 * i, 159 + 2 * i, false);
    Shown(10, 60, 'A', "O172");
    Pair(11, 'A', 173, 174, false);
    SectionI(17);
    // 12: J, K and L.1 months I-VI.
    Page();
    SectionJ(4);
    SectionK(11);
    Months(kL1, 0, 5, 19, true);
    // 13: L.1 months VII-XII and L.2.
    Page();
    Months(kL1, 6, 11, 4, true);
    Totals(kL1, 10);
    Months(kL2, 0, 11, 13, true);
    Totals(kL2, 25);
    // 14: M and N.
    Page();
    SectionM(5);
    SectionN(10);
  } else {
    // 10: H, I and J.
    Page();
    SectionsHIJ(3);
    SectionI(10);
    SectionJ(20);
    // 11: K and L.1.
    Page();
    SectionK(3);
    Months(kL1, 0, 11, 12, true);
    Totals(kL1, 24);
    // 12: L.2 and M.
    Page();
    Months(kL2, 0, 11, 6, true);
    Totals(kL2, 18);
    SectionM(21);
    // 13: N.
    Page();
    SectionN(4);
  }

  // O and P, the months of both persons.
  Page();
  Counter(true);
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 12; ++m) Entered(5 + m, 12 + 18 * k, 'N', Pool("N", 1 + 12 * k + m));
  // Q (monthly), R and S.
  Page();
  Counter(true);
  for (int k = 0; k < 2; ++k)
    for (int m = 0; m < 12; ++m) {
      WigetDefinition* w = Entered(5 + m, 12 + 18 * k, 'A', Pool("N", 198 + 12 * k + m));
      if (w && k == 1 && m == 0) w->type |= kWigetSection;
    }
  if (WigetDefinition* w = Entered(19, 60, 'N', "O112")) w->type |= kWigetSection;
  Entered(21, 24, 'R', "O62", ValidateTransferAmount);
  Text(22, 24, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);

  // T, U and the PIT/D questions.
  Page();
  Text(5, 2, "I04", kWigetField);
  Mark(6, 43, 'R', "A15");
  Text(8, 2, "I02", kWigetField);
  struct Count {
    int line, col;
    char table;
    const char* name;
  };
  static const Count kCountsV28[] = {
      {11, 9, 'R', "K01"},  {11, 25, 'R', "K13"}, {11, 41, 'R', "K14"}, {11, 57, 'R', "M01"}, {11, 73, 'R', "K08"},
      {12, 9, 'R', "K11"},  {12, 25, 'R', "K02"}, {12, 41, 'R', "K03"}, {12, 57, 'R', "K04"}, {12, 73, 'R', "K05"},
      {13, 9, 'R', "K06"},  {13, 25, 'R', "K07"}, {13, 41, 'A', "K15"}, {13, 57, 'R', "K10"}, {13, 73, 'R', "M02"},
      {14, 9, 'R', "M03"},  {14, 41, 'R', "K12"}};
  static const Count kCountsV27[] = {
      {11, 9, 'R', "K01"},  {11, 25, 'R', "K13"}, {11, 41, 'R', "K14"}, {11, 57, 'R', "M01"}, {11, 73, 'R', "K08"},
      {12, 72, 'R', "K11"}, {13, 9, 'R', "K02"},  {13, 25, 'R', "K03"}, {13, 41, 'R', "K04"}, {13, 57, 'R', "K05"},
      {13, 73, 'R', "K06"}, {14, 9, 'R', "K07"},  {14, 25, 'A', "K15"}, {14, 41, 'R', "M02"}, {14, 57, 'R', "M03"},
      {15, 9, 'R', "K12"}};
  const Count* counts = v28 ? kCountsV28 : kCountsV27;
  const int countCount = v28 ? static_cast<int>(std::size(kCountsV28)) : static_cast<int>(std::size(kCountsV27));
  for (int i = 0; i < countCount; ++i) {
    const Count& k = counts[i];
    const uint32_t type = (std::strcmp(k.name, "K06") == 0 ? kShown : kEntered) | WigetWidth(2);
    Define(k.line, k.col, Slot(k.table, k.name), 0, type,
           std::strcmp(k.name, "K02") == 0 ? OnPitDCountChanged : nullptr);
  }
  CodeList(17, 62, 'R', "A11", kFilers, OnPitDAttacherChanged);
  CodeList(18, 62, 'R', "A12", kPit36PitDForms, OnPitDFormCodeChanged);
  Text(20, 6, "H02", kWigetField);
  Text(21, 6, "H03", kWigetField);

  // V, W and X.
  Page();
  Counter(true);
  Mark(4, 47, 'A', "A22", Pit36RefundAccountState);
  Mark(4, 68, 'A', "A23", Pit36RefundAccountCheck);
  Text(6, 2, "I10", kWigetField);
  Text(8, 26, "I11", kUpper | WigetTextWidth(35));
  Text(11, 28, "G03");
  Text(12, 28, "C05");
  Mark(15, 47, 'A', "A19");
  Mark(15, 68, 'A', "A20");
  Text(18, 3, "H04", kWigetField);
  SetActivePit36Context(outer);
}
