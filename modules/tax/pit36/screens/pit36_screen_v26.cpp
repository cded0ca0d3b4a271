// The entry screen of PIT-36 variants 25 (2017) and 26 (2018): the eleven
// pages of the older layout, then the last pages of the year's layout
// (pit36_pages_k_s.h).  Section C is made of the return's own T/N fields;
// the income rows have no contract-of-mandate part and no attachment
// revenue; variant 26 has the rows of the unregistered activity and the
// exempt income of art. 21 ust. 1 pkt 63b that variant 25 lacks.
#include "modules/tax/pit36/screens/pit36_screen_v26.h"

#include <cstdio>

#include "common/cards/identifier_controls.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/screens/pit36_pages_k_s.h"
#include "modules/tax/pit36/screens/pit36_screen_controls.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36screen;
using PageResource = int (*)();

// The text pages of the eleven pages; variant 25 shares pages 1, 2 and 4.
const PageResource kV26[11] = {TaxResource<158>, TaxResource<159>, TaxResource<160>, TaxResource<161>,
                               TaxResource<162>, TaxResource<163>, TaxResource<164>, TaxResource<165>,
                               TaxResource<166>, TaxResource<167>, TaxResource<168>};
const PageResource kV25[11] = {TaxResource<158>, TaxResource<159>, TaxResource<145>, TaxResource<161>,
                               TaxResource<147>, TaxResource<148>, TaxResource<149>, TaxResource<150>,
                               TaxResource<151>, TaxResource<152>, TaxResource<153>};

struct Screen {
  bool v26;
  int page;
};
Screen g_screen{};
// The counters variant 25 writes over the pages it shares.
char g_counters[3][8];

void Page() {
  PageText(g_screen.page == 0, (g_screen.v26 ? kV26 : kV25)[g_screen.page]);
  ++g_screen.page;
  if (g_screen.v26) return;
  const int shared[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i)
    if (g_screen.page == shared[i]) {
      std::snprintf(g_counters[i], sizeof g_counters[i], "%i/15", g_screen.page);
      DefineWigetEx(1, 75, g_counters[i], 0, kWigetLabel);
    }
}

// The taxpayer's and the spouse's amounts of one line.
void Pair(int row, char table, int taxpayer, int spouse, bool entered, WigetRoutine routine = RecomputeOnAmountChange,
          WigetRoutine spouseRoutine = RecomputeOnAmountChange) {
  if (entered) {
    Entered(row, 53, table, Pool("O", taxpayer), routine);
    Entered(row, 67, table, Pool("O", spouse), spouseRoutine);
  } else {
    Shown(row, 53, table, Pool("O", taxpayer));
    Shown(row, 67, table, Pool("O", spouse));
  }
}

// A row of five amounts from `first` (revenue, costs, income, loss and
// advance; `advance` false: four), the revenue and costs balancing it by
// `kind` ('F' with the 50 % line of `half`, 'P' plain).
void Row(int line, char kind, int first, bool advance = true, int half = 0) {
  Source({line, kind, 'N', first, first + 1, first + 2, first + 3, advance ? first + 4 : 0, 'N', half, 0});
}

// One person's income rows on three pages.
struct Person {
  bool spouse;
  int wages, wagesHalf, pension, business, agriculture, personal, rent, authors, authorsHalf, sale, other;
};
constexpr Person kTaxpayer = {false, 1, 89, 6, 9, 15, 20, 25, 30, 91, 97, 35};
constexpr Person kSpouse = {true, 44, 93, 49, 52, 58, 63, 68, 73, 95, 101, 78};

void IncomeRows(const Person& p) {
  // Wages with their 50 % costs, pensions.
  Row(4, 'F', p.wages, true, p.wagesHalf);
  if (DbfField** income = Slot('N', Pool("O", p.pension + 1)))
    Define(8, 6, Slot('N', Pool("O", p.pension)), reinterpret_cast<intptr_t>(*income), kEntered,
           MirrorAmountToLinkedField, RecomputeOnAmountChange);
  Shown(8, 36, 'N', Pool("O", p.pension + 1));
  Entered(8, 66, 'N', Pool("O", p.pension + 2));
  Page();
  // Business: revenue and costs from the books, income and loss typed; the
  // exempt income below.
  Shown(4, 6, 'N', Pool("O", p.business));
  Shown(4, 21, 'N', Pool("O", p.business + 1));
  Entered(4, 36, 'N', Pool("O", p.business + 2));
  Entered(4, 51, 'N', Pool("O", p.business + 3), p.spouse ? RecomputeOnAmountChange : nullptr);
  if (p.spouse) {
    Entered(4, 66, 'N', Pool("O", p.business + 4));
  } else {
    Shown(4, 66, 'N', Pool("O", p.business + 4));
  }
  Entered(5, 36, 'N', Pool("O", p.business + 5));
  if (!p.spouse && !g_screen.v26) Entered(5, 66, 'N', "O87");
  Row(9, 'P', p.agriculture);
  Row(13, 'P', p.personal);
  Row(17, 'P', p.rent);
  Page();
  Row(4, 'F', p.authors, true, p.authorsHalf);
  Row(9, 'P', p.sale, false);
  int line = 13;
  if (g_screen.v26) {
    if (p.spouse) {
      Source({line, 'P', 'A', 123, 124, 125, 126, 0, 'N', 0, 0});
    } else {
      Pit36IncomeRowFields* f = NewIncomeRow();
      *f = Pit36IncomeRowFields{FieldOf('N', 119), FieldOf('N', 120), FieldOf('A', 121), FieldOf('A', 122), {}};
      const intptr_t group = reinterpret_cast<intptr_t>(f);
      Define(line, 6, Slot('N', "O119"), group, kEntered, BalanceIncomeRow);
      Define(line, 21, Slot('N', "O120"), group, kEntered, BalanceIncomeRow);
      Shown(line, 36, 'A', "O121");
      Shown(line, 51, 'A', "O122");
    }
    line += 4;
  }
  Row(line, 'P', p.other);
  // The person's totals.
  const int total = p.spouse ? 83 : 40;
  const int cols[4] = {6, 21, 36, 66};
  for (int k = 0; k < 4; ++k) Shown(line + 3, cols[k], 'N', Pool("O", total + k));
}

}  // namespace

void DefinePit36ScreenV26(ReturnEntryContext* c) {
  g_screen = {c->variant >= 26, 0};
  ResetSourceRows();
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);

  // 1: the heading, A and B.1 with the post office.
  Page();
  Text(1, 26, "DAT", kUpper, ValidateReturnDate);
  CodeList(3, 26, 'R', "A01", kManners, OnTaxationMannerChanged);
  Text(5, 26, "D01", kUpper, NipOrPeselFieldCallback);
  Text(5, 54, "D02", kUpper, NipOrPeselFieldCallback);
  Mark(6, 26, 'R', "A13");
  Mark(6, 54, 'R', "A14");
  Text(10, 8, "H01", kWigetField);
  CodeList(11, 8, 'R', "A02", kPit36Purposes);
  const char* const taxpayer[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01",
                                  "C02", "B01", "F04", "E04"};
  const char* const spouse[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03",
                                "C04", "B02", "F08", "E08"};
  const int rows[] = {0, 0, 1, 2, 3, 3, 4, 5, 5, 5, 6, 6, 7};
  const int cols[] = {14, 52, 14, 14, 14, 52, 14, 14, 52, 70, 14, 52, 14};
  for (int i = 0; i < 13; ++i) Text(14 + rows[i], cols[i], taxpayer[i]);

  // 2: B.2 and section C on the return's T/N fields, the years beside.
  Page();
  for (int i = 0; i < 13; ++i) Text(2 + rows[i], cols[i], spouse[i]);
  const struct {
    const char *own, *other;
    WigetRoutine ownRoutine, otherRoutine;
  } marks[] = {{"A03", "A04", nullptr, nullptr},
               {"A05", "A06", nullptr, nullptr},
               {"A07", "A08", OnTaxpayerExemptIncomeFlagPre2019, OnSpouseExemptIncomeFlagPre2019},
               {"A09", "A10", OnTaxpayerExemptionYearFlagPre2019, OnSpouseExemptionYearFlagPre2019},
               {"A16", "A17", nullptr, nullptr}};
  for (int k = 0; k < 5; ++k) {
    Mark(12 + k, 1, 'R', marks[k].own, marks[k].ownRoutine);
    Mark(12 + k, 6, 'R', marks[k].other, marks[k].otherRoutine);
  }
  Text(18, 17, "L02", kWigetField, ValidateRecentYear);
  Text(18, 52, "L03", kWigetField, ValidateRecentYear);

  // 3 to 5: the taxpayer's income rows; 6 to 8: the spouse's.
  Page();
  IncomeRows(kTaxpayer);
  Page();
  IncomeRows(kSpouse);

  // 9: the children's income, the deductions from income.
  Page();
  Pair(3, 'R', 1, 2, false);
  Pair(4, 'R', 3, 4, false);
  Pair(6, 'R', 5, 6, true);
  int line = 7;
  if (g_screen.v26) Pair(line++, 'A', 127, 128, true);
  Pair(line, 'R', 7, 8, true);
  Text(line + 2, 1, "I01", kWigetField);
  Entered(line + 3, 53, 'R', "O09");
  Entered(line + 3, 67, 'R', "O10", ValidateSpouseSocialContributions, RecomputeOnAmountChange);
  Pair(line + 4, 'R', 65, 66, true);
  Pair(line + 5, 'R', 11, 12, false);
  Pair(line + 6, 'R', 13, 14, false);
  Pair(line + 7, 'N', 113, 114, false);
  Pair(line + 8, 'N', 115, 116, true, ValidateTaxpayerRdDeduction, ValidateSpouseRdDeduction);
  Pair(line + 9, 'N', 117, 118, false);
  Shown(line + 10, 53, 'R', "O15");
  Pair(line + 11, 'R', 16, 17, true);

  // 10: the housing deductions, the zones, G and H.
  Page();
  if (g_screen.v26) {
    Shown(3, 53, 'A', "O130");
    Shown(3, 67, 'R', "O18");
  } else {
    for (int i = 0; i < 3; ++i) Shown(3, 39 + 14 * i, 'R', Pool("O", 18 + i));
  }
  Pair(4, 'R', 21, 22, true);
  Pair(6, 'R', 23, 24, true, nullptr, nullptr);
  for (int i = 1; i < 6; ++i) Pair(6 + i, 'R', 23 + 2 * i, 24 + 2 * i, true);
  Shown(13, 60, 'R', "O35");
  Pair(14, 'R', 36, 37, true);
  Shown(15, 60, 'R', "N01");
  Shown(16, 60, 'R', "O38");
  Entered(17, 60, 'R', "O39");
  Pair(18, 'R', 40, 41, true);
  Shown(19, 60, 'R', "O42");

  // 11: I and J (and K in variant 25).
  Page();
  line = g_screen.v26 ? 5 : 3;
  Entered(line, 53, 'R', "O43");
  Entered(line, 67, 'R', "O44", ClampSpouseHealthContributions);
  Pair(line + 1, 'R', 63, 64, true);
  Pair(line + 2, 'R', 45, 46, false);
  if (g_screen.v26) {
    Shown(9, 60, 'R', "O50");
    Shown(10, 60, 'R', "O47");
    for (int i = 0; i < 4; ++i) Shown(13 + i, 60, 'R', i == 0 ? "N02" : Pool("O", 52 + i).c_str());
  } else {
    for (int i = 0; i < 3; ++i) Shown(7 + i, 60, 'R', Pool("O", 47 + i));
    Shown(11, 60, 'R', "O50");
    for (int i = 0; i < 4; ++i) Shown(12 + i, 60, 'R', i == 0 ? "N02" : Pool("O", 52 + i).c_str());
    Pair(18, 'N', 107, 108, true);
    Pair(19, 'N', 109, 110, false);
    Shown(20, 60, 'N', "O111");
  }

  // The last pages of the year's layout.
  DefinePit36PageK1(c);
  DefinePit36PageK2(c);
  DefinePit36PageL(c);
  DefinePit36PageNO(c);
  if (g_screen.v26) {
    DefinePit36PageP(c);
    DefinePit36PageS(c);
  }
  SetActivePit36Context(outer);
}
