// The page definers of the last pages of the 2017 and 2018 PIT-36 screens
// and the PIT-36S screen of 2018.
#include "modules/tax/pit36/screens/pit36_pages_k_s.h"

#include <cstdio>

#include "common/cards/identifier_controls.h"
#include "env/program/environment.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/screens/pit36_screen_controls.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36screen;

bool Layout2018() { return EnvCurrent()->workingYear == 2018; }

// A control, the first of its column for Ctrl+Down.
WigetDefinition* Anchor(WigetDefinition* w) {
  if (w) w->type |= kWigetSection;
  return w;
}

// One column of twelve months from `row`: months I-VI from the field
// `january` of `first`, VII-XII from `july` of `second`.
void MonthColumn(int row, int col, char first, int january, char second, int july, bool anchor) {
  for (int m = 0; m < 12; ++m) {
    WigetDefinition* w = Entered(row + m, col, m < 6 ? first : second, Pool("N", m < 6 ? january + m : july + m - 6));
    if (anchor && m == 0) Anchor(w);
  }
}
// Twelve consecutive months of one pool.
void Months(int row, int col, char table, int january, bool anchor) {
  MonthColumn(row, col, table, january, table, january + 6, anchor);
}

// The K.1 and K.2 grids of 2018: the advance due, the tax due and paid of
// art. 30g, the advance paid; the totals below.
struct Grid {
  int due, taxDue1, taxDue2, taxPaid1, taxPaid2, paid1, paid2;
  int totals[4];
};
constexpr Grid kTaxpayerGrid = {49, 118, 137, 124, 144, 130, 151, {136, 143, 150, 157}};
constexpr Grid kSpouseGrid = {61, 158, 177, 164, 184, 170, 191, {176, 183, 190, 197}};
void MonthGrid(const Grid& g) {
  Months(7, 12, 'N', g.due, false);
  MonthColumn(7, 30, 'A', g.taxDue1, 'A', g.taxDue2, true);
  MonthColumn(7, 48, 'A', g.taxPaid1, 'A', g.taxPaid2, true);
  MonthColumn(7, 66, 'A', g.paid1, 'A', g.paid2, true);
  const int cols[4] = {12, 30, 48, 66};
  for (int k = 0; k < 4; ++k) Shown(20, cols[k], 'A', Pool("N", g.totals[k]));
}

// The taxpayer's and the spouse's amounts of one line at columns 50 and 67.
void Pair(int row, int taxpayer, int spouse, bool entered, char table = 'R') {
  if (entered) {
    Entered(row, 50, table, Pool("O", taxpayer));
    Entered(row, 67, table, Pool("O", spouse));
  } else {
    Shown(row, 50, table, Pool("O", taxpayer));
    Shown(row, 67, table, Pool("O", spouse));
  }
}

// The counts of attachments, two digits wide; the PIT/D count decides the
// PIT/D questions.
struct Count {
  int row, col;
  char table;
  const char* name;
};
void Counts(const Count* counts, int n) {
  for (int i = 0; i < n; ++i) {
    const Count& k = counts[i];
    Define(k.row, k.col, Slot(k.table, k.name), 0, kEntered | WigetWidth(2),
           k.name[0] == 'K' && k.name[1] == '0' && k.name[2] == '2' ? OnPitDCountChanged : nullptr);
  }
}
// Who attaches the PIT/D (A11) and to which form (A12), one line below.
void PitDLists(int row, int col) {
  CodeList(row, col, 'R', "A11", kFilers, OnPitDAttacherChanged);
  CodeList(row + 1, col, 'R', "A12", kPit36PitDForms, OnPitDFormCodeChanged);
}

}  // namespace

void DefinePit36PageK1(ReturnEntryContext*) {
  if (Layout2018()) {
    PageText(false, TaxResource<169>);
    MonthGrid(kTaxpayerGrid);
    return;
  }
  // L: the amount to pay or the overpayment.
  PageText(false, TaxResource<154>);
  Entered(3, 59, 'R', "N03");
  Pair(6, 67, 68, true);
  Pair(7, 56, 57, true);
  Capped(9, 50, "O58", "O56");
  Capped(9, 67, "O59", "O57");
  Pair(12, 69, 70, false);
  Shown(14, 59, 'R', "O52");
  Shown(15, 59, 'N', "O105");
  Shown(17, 59, 'N', "O88");
  Shown(19, 59, 'N', "O106");
}

void DefinePit36PageK2(ReturnEntryContext*) {
  if (Layout2018()) {
    PageText(false, TaxResource<170>);
    MonthGrid(kSpouseGrid);
    return;
  }
  DefinePit36LumpSumMonthsPage(TaxResource<155>);
}

void DefinePit36LumpSumMonthsPage(int (*text)()) {
  // M and N: the lump-sum tax and the interest, month by month.
  PageText(false, text);
  const int cols[4] = {10, 28, 49, 67};
  for (int k = 0; k < 4; ++k) Months(8, cols[k], 'N', 1 + 12 * k, false);
}

void DefinePit36PageL(ReturnEntryContext*) {
  if (Layout2018()) {
    // L and M: the refund of the child relief, the amount to pay.
    PageText(false, TaxResource<171>);
    Pair(5, 107, 108, true, 'N');
    Pair(7, 109, 110, false, 'N');
    Shown(8, 59, 'N', "O111");
    Shown(11, 59, 'R', "N03");
    Shown(12, 59, 'A', "N222");
    Pair(13, 67, 68, true);
    Pair(14, 56, 57, true);
    Capped(15, 50, "O58", "O56");
    Capped(15, 67, "O59", "O57");
    Pair(17, 69, 70, false);
    Shown(19, 59, 'R', "O52");
    Shown(20, 59, 'N', "O105");
    Shown(22, 59, 'N', "O88");
    Shown(24, 59, 'N', "O106");
    return;
  }
  DefinePit36AdvanceMonthsPage(TaxResource<156>, ValidateTransferAmount);
}

void DefinePit36AdvanceMonthsPage(int (*text)(), Pit36ControlRoutine onePercent) {
  // O, P and R: the advances due month by month, art. 45 ust. 3c, the 1 %.
  PageText(false, text);
  const int cols[4] = {10, 28, 49, 67};
  for (int k = 0; k < 4; ++k) Months(6, cols[k], 'N', 49 + 12 * k, false);
  Entered(20, 28, 'N', "O112", nullptr);
  Entered(23, 18, 'R', "O62", onePercent);
  Text(24, 18, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);
}

void DefinePit36PageNO(ReturnEntryContext*) {
  if (Layout2018()) {
    // N and O: the lump-sum tax and the interest, month by month.
    PageText(false, TaxResource<172>);
    const int cols[4] = {10, 28, 49, 67};
    for (int k = 0; k < 4; ++k) Months(8, cols[k], 'N', 1 + 12 * k, k > 0);
    return;
  }
  // S and T: the information and the attachments.
  PageText(false, TaxResource<157>);
  Text(3, 6, "I04", kWigetField);
  Mark(4, 63, 'R', "A15");
  Text(6, 6, "I02", kWigetField);
  static const Count kCounts[] = {{9, 12, 'R', "K01"},  {9, 32, 'R', "K02"},  {9, 52, 'R', "K03"},
                                  {9, 72, 'R', "K04"},  {10, 12, 'R', "K05"}, {10, 32, 'R', "K06"},
                                  {10, 52, 'R', "K13"}, {10, 72, 'R', "K14"}, {11, 12, 'R', "K07"},
                                  {11, 32, 'R', "K08"}, {12, 72, 'R', "K11"}, {13, 72, 'R', "L04"},
                                  {14, 72, 'R', "K12"}};
  Counts(kCounts, static_cast<int>(sizeof kCounts / sizeof kCounts[0]));
  PitDLists(15, 68);
  Text(19, 6, "H02", kWigetField);
  Text(20, 6, "H03", kWigetField);
  Text(23, 6, "H04", kWigetField);
}

void DefinePit36PageP(ReturnEntryContext*) {
  if (!Layout2018()) return;
  // P, Q and R: the advances of art. 44 ust. 1a, 1c and 7, art. 45 ust. 3c,
  // the 1 %.
  PageText(false, TaxResource<173>);
  for (int m = 0; m < 12; ++m) Entered(5 + m, 17, 'A', Pool("N", 198 + m));
  for (int m = 0; m < 12; ++m) {
    WigetDefinition* w = Entered(5 + m, 35, 'A', Pool("N", 210 + m));
    if (m == 0) Anchor(w);
  }
  Anchor(Entered(20, 29, 'N', "O112", nullptr));
  Entered(24, 18, 'R', "O62", ValidateTransferAmount);
  Text(25, 18, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);
}

void DefinePit36PageS(ReturnEntryContext*) {
  if (!Layout2018()) return;
  // S, T and U: the information, the attachments, the large-family card.
  PageText(false, TaxResource<174>);
  Text(3, 6, "I04", kWigetField);
  Mark(4, 63, 'R', "A15");
  Text(6, 6, "I02", kWigetField);
  static const Count kCounts[] = {{9, 14, 'R', "K01"},  {9, 29, 'R', "K13"},  {9, 45, 'R', "K14"},
                                  {9, 61, 'R', "K07"},  {9, 77, 'R', "K08"},  {10, 14, 'R', "K02"},
                                  {10, 29, 'R', "K03"}, {10, 45, 'R', "K04"}, {10, 61, 'R', "K05"},
                                  {10, 77, 'R', "K06"}, {11, 14, 'A', "K15"}, {11, 77, 'R', "K12"},
                                  {12, 72, 'R', "K11"}};
  Counts(kCounts, static_cast<int>(sizeof kCounts / sizeof kCounts[0]));
  PitDLists(13, 68);
  Text(16, 6, "H02", kWigetField);
  Text(17, 6, "H03", kWigetField);
  Mark(20, 52, 'A', "A19");
  Mark(20, 73, 'A', "A20");
  Text(23, 5, "H04", kWigetField);
}

void DefinePit36SScreen(ReturnEntryContext* c) {
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);
  // 1: A, B.1 and C.
  PageText(true, TaxResource<323>);
  Text(2, 26, "DAT", kUpper, ValidateReturnDate);
  Define(3, 26, Slot('R', "A01"), reinterpret_cast<intptr_t>(kManners), kWigetCodeField | kWigetReadOnly);
  Text(7, 3, "H01", kWigetField);
  CodeList(9, 28, 'R', "A02", kPit36Purposes);
  Text(12, 19, "D01", kUpper, NipOrPeselFieldCallback);
  Text(13, 19, "F01");
  Text(14, 19, "E01");
  Text(15, 19, "DA1", kWigetField);
  Mark(18, 74, 'R', "A05");
  Mark(20, 74, 'A', "A18", OnEstateAdditionFlagChanged);
  Text(21, 74, "L05", kWigetField, ValidateRecentYear);
  // 2: D.1, the business row and its total; E.
  PageText(false, TaxResource<324>);
  Shown(9, 6, 'N', "O09");
  Shown(9, 21, 'N', "O10");
  Entered(9, 36, 'N', "O11");
  Entered(9, 51, 'N', "O12", nullptr);
  Shown(9, 66, 'N', "O13");
  const int cols[4] = {6, 21, 36, 66};
  for (int k = 0; k < 4; ++k) Shown(13, cols[k], 'N', Pool("O", 40 + k));
  Entered(17, 65, 'R', "O05");
  Entered(18, 65, 'A', "O127");
  Text(20, 1, "I01", kWigetField);
  Entered(21, 65, 'R', "O07");
  Entered(22, 65, 'A', "O129", ValidateDeceasedLossDeduction, RecomputeOnAmountChange);
  Shown(23, 65, 'R', "O11");
  // 3: F, G and H.
  PageText(false, TaxResource<325>);
  Shown(4, 65, 'R', "O13");
  Shown(5, 65, 'N', "O113");
  Entered(6, 65, 'N', "O115", ValidateTaxpayerRdDeduction, RecomputeOnAmountChange);
  Shown(7, 65, 'N', "O117");
  Entered(8, 65, 'R', "O16");
  Shown(9, 65, 'A', "O130");
  Entered(10, 65, 'R', "O21");
  Entered(13, 65, 'R', "O23", nullptr);
  Entered(14, 65, 'R', "O25");
  Entered(15, 65, 'R', "O27");
  Entered(16, 65, 'R', "O31");
  Shown(19, 65, 'R', "O35");
  Entered(21, 65, 'R', "O36");
  Shown(22, 65, 'R', "N01");
  // 4: H continued, I and J.
  PageText(false, TaxResource<326>);
  Shown(3, 65, 'R', "O38");
  Entered(4, 65, 'R', "O39");
  Entered(5, 65, 'R', "O40");
  Shown(6, 65, 'R', "O42");
  for (const auto& [row, name] : {std::pair{10, "O45"}, {11, "O50"}, {15, "N02"}, {16, "O53"}, {17, "O54"},
                                  {18, "O55"}})
    Shown(row, 65, 'R', name);
  // 5: the K.1 page of the PIT-36 of 2018, counted in this screen.
  PageText(false, TaxResource<169>);
  static char counter[] = "  5/8";
  DefineWigetEx(1, 74, counter, 0, kWigetLabel);
  MonthGrid(kTaxpayerGrid);
  // 6: M, the amount to pay or the overpayment.
  PageText(false, TaxResource<327>);
  Shown(4, 65, 'R', "N03");
  Shown(5, 65, 'A', "N222");
  Entered(6, 65, 'R', "O67");
  Entered(7, 65, 'R', "O56");
  Capped(8, 65, "O58", "O56");
  Shown(9, 65, 'R', "O69");
  Shown(11, 65, 'R', "O52");
  Shown(12, 65, 'N', "O105");
  Shown(14, 65, 'N', "O88");
  Shown(16, 65, 'N', "O106");
  // 7: the lump-sum tax, the interest and the advances of art. 44 ust. 1a,
  // month by month.
  PageText(false, TaxResource<328>);
  Months(8, 15, 'N', 1, false);
  Months(8, 40, 'N', 25, true);
  Months(8, 65, 'A', 198, true);
  // 8: Q to T and the administrator of the estate.
  PageText(false, TaxResource<329>);
  Entered(3, 29, 'N', "O112", nullptr);
  Entered(6, 18, 'R', "O62", ValidateTransferAmount);
  Text(7, 18, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);
  Text(11, 6, "I04", kWigetField);
  Mark(12, 63, 'R', "A15");
  Text(14, 6, "I02", kWigetField);
  static const Count kCounts[] = {{17, 11, 'R', "K01"}, {17, 32, 'R', "K13"}, {17, 54, 'R', "K07"},
                                  {17, 74, 'R', "K08"}, {18, 11, 'R', "K05"}, {18, 32, 'R', "K06"},
                                  {18, 54, 'A', "K15"}, {19, 32, 'R', "K12"}, {20, 71, 'R', "K11"}};
  Counts(kCounts, static_cast<int>(sizeof kCounts / sizeof kCounts[0]));
  Text(23, 5, "H05", kWigetField);
  SetActivePit36Context(outer);
}
