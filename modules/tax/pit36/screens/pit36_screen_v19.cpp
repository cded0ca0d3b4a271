// The entry screen of PIT-36 variants 19, 20, 22 and 23 (2013 to 2016).
//
// The pages follow the forms: 2013 and 2014 end with the monthly lump-sum
// tax, the advances with the art. 45 ust. 3c work amount and the 1 %, and
// the supplementary page; from 2015 the sale of things is a row of its own,
// the child-relief refund and the settlement have their pages and the
// supplementary page is the fifteenth.  2016 shows the research relief.
#include "modules/tax/pit36/screens/pit36_screen_v19.h"

#include <cmath>
#include <cstdio>

#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/screens/pit36_pages_k_s.h"
#include "modules/tax/pit36/screens/pit36_screen_controls.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

using namespace pit36screen;
using PageResource = int (*)();

enum : unsigned {
  kMsgMaximum = 143,        // "Maksymalna kwota wynosi %0.2f"
  kMsgReturnDiffers = 157,  // "Niezgodność zeznania z załącznikiem."
  kMsgFixPitDB1 = 207,      // "Trzeba poprawić załącznik PIT/D część B.1."
  kMsgFixPitOB = 208,       // "Trzeba poprawić załącznik PIT/O część B."
  kMsgFixPitOC = 209,       // "Trzeba poprawić załącznik PIT/O część C."
};
constexpr int kEditPart1 = 1, kEditPart2 = 2;

// The text pages of the fifteen pages by variant (0: no such page).
struct Layout {
  int variant;
  PageResource pages[15];
};
const Layout kLayouts[] = {
    {19, {TaxResource<103>, TaxResource<104>, TaxResource<105>, TaxResource<106>, TaxResource<107>,
          TaxResource<108>, TaxResource<109>, TaxResource<110>, TaxResource<111>, TaxResource<112>,
          TaxResource<113>, TaxResource<114>, TaxResource<115>, TaxResource<116>, nullptr}},
    {20, {TaxResource<103>, TaxResource<104>, TaxResource<105>, TaxResource<106>, TaxResource<107>,
          TaxResource<108>, TaxResource<109>, TaxResource<110>, TaxResource<111>, TaxResource<112>,
          TaxResource<117>, TaxResource<118>, TaxResource<119>, TaxResource<120>, nullptr}},
    {22, {TaxResource<128>, TaxResource<129>, TaxResource<130>, TaxResource<131>, TaxResource<132>,
          TaxResource<133>, TaxResource<134>, TaxResource<135>, TaxResource<121>, TaxResource<122>,
          TaxResource<123>, TaxResource<124>, TaxResource<125>, TaxResource<126>, TaxResource<127>}},
    {23, {TaxResource<128>, TaxResource<129>, TaxResource<130>, TaxResource<131>, TaxResource<132>,
          TaxResource<133>, TaxResource<134>, TaxResource<135>, TaxResource<136>, TaxResource<137>,
          TaxResource<138>, TaxResource<139>, TaxResource<140>, TaxResource<141>, TaxResource<142>}},
};

struct Screen {
  const Layout* layout;
  int page;
  bool v2013, v2014, saleRow, research;  // 2013; 2014; the sale of things and the refund (2015 on); 2016
};
Screen g{};

PageResource NextText() { return g.layout->pages[g.page++]; }
void Page() {
  const bool first = g.page == 0;
  PageText(first, NextText());
}

// The controls of the sources: revenue at 6, costs 21, income 36, loss 51,
// advance 66.
void Row(int line, int first, bool advance = true) {
  Source({line, 'P', 'N', first, first + 1, first + 2, first + 3, advance ? first + 4 : 0, 'N', 0, 0});
}
// A row with its 50 % part on `halfLine`; `costs` the second routine of the
// plain costs (the standard costs' list).
void HalfRow(int line, int first, int half, int halfLine, WigetRoutine costs = nullptr) {
  Source({line, 'F', 'N', first, first + 1, first + 2, first + 3, first + 4, 'N', half, 0, halfLine});
  if (costs)
    if (WigetDefinition* w = WigetBySource(ActivePit36Context()->controls, Slot('N', Pool("O", first + 1))))
      w->second = costs;
}
// Pensions: the revenue is the income.
void Pension(int line, int first) {
  DbfField** income = Slot('N', Pool("O", first + 1));
  Define(line, 6, Slot('N', Pool("O", first)), income ? reinterpret_cast<intptr_t>(*income) : 0, kEntered,
         MirrorAmountToLinkedField, RecomputeOnAmountChange);
  Shown(line, 36, 'N', Pool("O", first + 1));
  Entered(line, 66, 'N', Pool("O", first + 2));
}
// Business: revenue and costs from PIT/B, income and loss typed, the
// exempt income below (and the taxpayer's advances paid).
void Business(int line, int first, bool spouse) {
  Shown(line, 6, 'N', Pool("O", first));
  Shown(line, 21, 'N', Pool("O", first + 1));
  Entered(line, 36, 'N', Pool("O", first + 2));
  Entered(line, 51, 'N', Pool("O", first + 3), nullptr);
  if (spouse) {
    Entered(line, 66, 'N', Pool("O", first + 4));
  } else {
    Shown(line, 66, 'N', Pool("O", first + 4));
  }
  Entered(line + 2, 36, 'N', Pool("O", first + 5), nullptr);
  if (!spouse) Entered(line + 2, 66, 'N', "O87");
}
void Totals(int line, int first) {
  const int cols[4] = {6, 21, 36, 66};
  for (int k = 0; k < 4; ++k) Shown(line, cols[k], 'N', Pool("O", first + k));
}

// The taxpayer's and the spouse's boxes of one line at columns 50 and 67.
void Pair(int row, int taxpayer, int spouse, bool entered, char table = 'R',
          WigetRoutine routine = RecomputeOnAmountChange, WigetRoutine spouseRoutine = RecomputeOnAmountChange) {
  if (entered) {
    Entered(row, 50, table, Pool("O", taxpayer), routine);
    Entered(row, 67, table, Pool("O", spouse), spouseRoutine);
  } else {
    Shown(row, 50, table, Pool("O", taxpayer));
    Shown(row, 67, table, Pool("O", spouse));
  }
}
void Single(int row, const char* name, bool entered = false, char table = 'R') {
  if (entered)
    Entered(row, 59, table, name);
  else
    Shown(row, 59, table, name);
}

// Twelve months of one pool from `january`, rows from `row`.
void Months(int row, int col, int january) {
  for (int m = 0; m < 12; ++m) Entered(row + m, col, 'N', Pool("N", january + m));
}
void MonthGrid(int row, int january) {
  const int cols[4] = {10, 28, 49, 67};
  for (int k = 0; k < 4; ++k) Months(row, cols[k], january + 12 * k);
}

// Page 1: the heading, A and B.1.
void Heading() {
  Page();
  Text(1, 25, "DAT", kUpper, ValidateReturnDate);
  CodeList(2, 25, 'R', "A01", kManners, OnTaxationMannerChanged);
  Mark(4, 38, 'R', "A13");
  Mark(4, 58, 'R', "A14");
  Text(5, 38, "D01", kUpper, NipOrPeselFieldCallback);
  Text(5, 58, "D02", kUpper, NipOrPeselFieldCallback);
  Text(9, 3, "H01", kWigetField);
  CodeList(10, 28, 'R', "A02", kPit36Purposes);
  const char* const data[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03"};
  for (int i = 0; i < 7; ++i) Text(13 + i, 20, data[i], i == 2 ? kWigetField : kUpper);
  Text(20, 11, "F10");
  Text(20, 49, "C01");
  Text(20, 70, "C02");
  Text(21, 20, "F04");
  Text(22, 20, "B01", kWigetField);
  Text(23, 20, "E04");
}

// Page 2: B.2 and C with the exemption years.
void SpouseAndInformation() {
  Page();
  const char* const data[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07"};
  for (int i = 0; i < 7; ++i) Text(3 + i, 20, data[i], i == 2 ? kWigetField : kUpper);
  Text(10, 11, "F11");
  Text(10, 49, "C03");
  Text(10, 70, "C04");
  Text(11, 20, "F08");
  Text(12, 20, "B02", kWigetField);
  Text(13, 20, "E08");
  const struct {
    const char *own, *spouse;
    WigetRoutine ownRoutine, spouseRoutine;
  } marks[] = {{"A03", "A04", nullptr, nullptr},
               {"A05", "A06", nullptr, nullptr},
               {"A07", "A08", OnTaxpayerExemptIncomeFlagPre2019, OnSpouseExemptIncomeFlagPre2019},
               {"A09", "A10", OnTaxpayerExemptionYearFlagPre2019, OnSpouseExemptionYearFlagPre2019}};
  for (int k = 0; k < 4; ++k) {
    Mark(17 + k, 5, 'R', marks[k].own, marks[k].ownRoutine);
    Mark(17 + k, 12, 'R', marks[k].spouse, marks[k].spouseRoutine);
  }
  Text(23, 61, "L02", kWigetField, ValidateRecentYear);
  Text(24, 62, "L03", kWigetField, ValidateRecentYear);
}

// Pages 3 to 5 (the taxpayer) or 6 to 8 (the spouse).
void IncomePages(bool spouse) {
  const int o = spouse ? 1 : 0;  // the spouse's rows stand one line lower on pages 6 and 8
  Page();
  if (!spouse) {
    HalfRow(9, 1, 89, 13, EmployeeCostsListAssist);
    Pension(17, 6);
    Business(21, 9, false);
  } else {
    HalfRow(8, 44, 93, 12, EmployeeCostsListAssist);
    Pension(16, 49);
    Business(20, 52, true);
  }
  Page();
  const int rows = spouse ? 58 : 15;
  Row(7, rows);
  Row(11, rows + 5);
  Row(15, rows + 10);
  HalfRow(19, spouse ? 73 : 30, spouse ? 95 : 91, 23);
  Page();
  int line = 7 + o;
  if (g.saleRow) {
    Row(line, spouse ? 101 : 97, false);
    line += 4;
  }
  Row(line, spouse ? 78 : 35);
  Totals(line + 4, spouse ? 83 : 40);
}

// Page 9: the children's income, E and F.
void Deductions() {
  Page();
  Pair(4, 1, 2, false);
  Pair(5, 3, 4, false);
  Pair(8, 5, 6, true);
  Pair(9, 7, 8, true);
  Text(11, 1, "I01", kWigetField);
  Entered(12, 50, 'R', "O09");
  Entered(12, 67, 'R', "O10", ValidateSpouseSocialContributions, RecomputeOnAmountChange);
  Pair(13, 65, 66, true);
  Pair(14, 11, 12, false);
  Pair(17, 13, 14, false);
  if (g.research) {
    Pair(18, 113, 114, false, 'N');
    Pair(19, 115, 116, true, 'N', ValidateTaxpayerRdDeduction, ValidateSpouseRdDeduction);
    Pair(20, 117, 118, false, 'N');
    Shown(21, 50, 'R', "O15");
    Pair(22, 16, 17, true);
  } else {
    Shown(18, 50, 'R', "O15");
    Pair(19, 16, 17, true);
    for (int i = 0; i < 3; ++i) Single(20 + i, Pool("O", 18 + i).c_str());
    Pair(23, 21, 22, true);
  }
}

// The health contribution and PIT/O part C (I.), from `row`.
void Health(int row) {
  Entered(row, 50, 'R', "O43");
  Entered(row, 67, 'R', "O44", ClampSpouseHealthContributions);
  Pair(row + 1, 63, 64, true);
  Pair(row + 2, 45, 46, false);
}

// Page 10: G and H (2016: the rest of F first), 2013-2015 the start of I.
void TaxPage() {
  Page();
  int top = 4;
  if (g.research) {
    for (int i = 0; i < 3; ++i) Single(3 + i, Pool("O", 18 + i).c_str());
    Pair(6, 21, 22, true);
    top = 9;
  }
  Pair(top, 23, 24, true, 'R', nullptr, nullptr);
  for (int i = 1; i < 6; ++i) Pair(top + i, 23 + 2 * i, 24 + 2 * i, true);
  const int d = g.research ? 5 : 0;  // 2016 stands lower
  Single(12 + d, "O35");
  Pair(g.research ? 19 : 14, 36, 37, true);
  Single(g.research ? 20 : 15, "N01");
  Single(g.research ? 21 : 16, "O38");
  Single(g.research ? 22 : 17, "O39", true);
  Pair(g.research ? 23 : 18, 40, 41, true);
  Single(g.research ? 24 : 19, "O42");
  if (!g.research) Health(22);
}

// The flat-rate taxes and the amount to pay from `row`: 2013 and 2014 in
// consecutive rows, from 2015 (`spaced`) over the settlement page's rows.
void Settlement(int row, bool spaced) {
  Pair(row, 67, 68, true);
  Pair(row + 1, 56, 57, true);
  const int capped = row + (spaced ? 3 : 2);
  Capped(capped, 50, "O58", "O56");
  Capped(capped, 67, "O59", "O57");
  Pair(capped + 1, 60, 61, true);
  const int differences = spaced ? row + 7 : capped + 2;
  Pair(differences, 69, 70, false);
  Shown(differences + (spaced ? 3 : 1), 50, 'R', "O71");
  Shown(differences + (spaced ? 3 : 1), 67, 'R', "O51");
  if (spaced) {
    const char* const names[] = {"O52", "O105", "O88", "O106"};
    for (int i = 0; i < 4; ++i) Single(row + 12 + i, names[i], false, i == 0 ? 'R' : 'N');
  } else {
    Single(differences + 2, "O52");
    Single(differences + 3, "O88", false, 'N');
  }
}

// Page 11: the rest of I., J. and (2013, 2014) K. the amount to pay; from
// 2015 K. the additional child-relief refund.
void LiabilityPage() {
  Page();
  int top = 2;
  if (g.research) {
    Health(3);
    top = 6;
  }
  for (int i = 0; i < 3; ++i) Single(top + i, Pool("O", 47 + i).c_str());
  const char* const due[] = {"O50", "N02", "O53", "O54", "O55"};
  for (int i = 0; i < 5; ++i) Single(top + 5 + i, due[i]);
  if (g.saleRow) {
    const int refund = g.research ? 19 : 16;
    Pair(refund, 107, 108, true, 'N');
    Pair(refund + 3, 109, 110, false, 'N');
    Single(g.research ? 23 : 21, "O111", false, 'N');
    return;
  }
  Single(14, "N03", true);
  int row = 15;
  if (g.v2013) {
    Entered(row, 50, 'R', "N04");
    Entered(row, 67, 'R', "N05");
    ++row;
  }
  Settlement(row, false);
}

// The supplementary page: the 1 % purpose, the contact, the attachment
// counts, who attaches the PIT/D and to which form (A12), the spouse's PIT/D
// data and the attorney.
struct Count {
  int row, col;
  const char* name;
};
void Supplementary() {
  Page();
  Text(3, 6, "I04", kWigetField);
  Mark(4, 63, 'R', "A15");
  Text(6, 6, "I02", kWigetField);
  static const Count k2013[] = {{9, 12, "K01"},  {9, 39, "K02"},  {9, 69, "K03"},  {10, 12, "K04"},
                                {10, 39, "K05"}, {10, 69, "K06"}, {11, 12, "K07"}, {11, 39, "K08"},
                                {12, 69, "K10"}, {13, 69, "K11"}, {14, 69, "K12"}, {0, 0, nullptr}};
  static const Count k2014[] = {{9, 14, "K09"},  {9, 39, "K01"},  {9, 66, "K02"},  {10, 14, "K03"},
                                {10, 39, "K04"}, {10, 66, "K05"}, {11, 14, "K06"}, {11, 39, "K07"},
                                {11, 66, "K08"}, {12, 69, "K10"}, {13, 69, "K11"}, {14, 69, "K12"},
                                {0, 0, nullptr}};
  static const Count k2015[] = {{9, 12, "K01"},  {9, 39, "K02"},  {9, 68, "K03"},  {10, 12, "K04"},
                                {10, 39, "K05"}, {10, 68, "K06"}, {11, 12, "K07"}, {11, 39, "K08"},
                                {12, 69, "K11"}, {13, 69, "K12"}, {0, 0, nullptr}};
  static const Count k2016[] = {{9, 12, "K01"},  {9, 32, "K02"},  {9, 52, "K03"},  {9, 72, "K04"},
                                {10, 12, "K05"}, {10, 32, "K06"}, {10, 52, "K13"}, {10, 72, "K14"},
                                {11, 12, "K07"}, {11, 32, "K08"}, {12, 72, "K11"}, {13, 72, "K12"},
                                {0, 0, nullptr}};
  const Count* counts = g.research ? k2016 : g.saleRow ? k2015 : g.v2014 ? k2014 : k2013;
  for (const Count* k = counts; k->name; ++k)
    Define(k->row, k->col, Slot('R', k->name), 0, kEntered | WigetWidth(2),
           k->name[2] == '2' && k->name[1] == '0' ? OnPitDCountChanged : nullptr);
  // 2013 and 2014 one line lower from the PIT/D lists on.
  const int d = g.saleRow ? 0 : 1;
  CodeList(14 + d, 68, 'R', "A11", kFilers, OnPitDAttacherChanged);
  CodeList(15 + d, g.saleRow ? 68 : 69, 'R', "A12", kPit36PitDForms, OnPitDFormCodeChanged);
  Text(18 + d, 6, "H02", kWigetField);
  Text(19 + d, 6, "H03", kWigetField);
  Text(22 + d, 6, "H04", kWigetField);
}

}  // namespace

void DefinePit36ScreenV19To25(ReturnEntryContext* c) {
  g = {};
  for (const Layout& l : kLayouts)
    if (l.variant == c->variant) g.layout = &l;
  if (!g.layout) g.layout = &kLayouts[0];
  const int v = g.layout->variant;
  g.v2013 = v == 19;
  g.v2014 = v == 20;
  g.saleRow = v >= 22;
  g.research = v >= 23;
  ResetSourceRows();
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);

  Heading();
  SpouseAndInformation();
  IncomePages(false);
  IncomePages(true);
  Deductions();
  TaxPage();
  LiabilityPage();
  if (g.saleRow) {
    // 12: the amount to pay or the overpayment; 13: the lump-sum tax and the
    // interest; 14: the advances due, art. 45 ust. 3c and the 1 %; 15.
    Page();
    Single(3, "N03", true);
    Settlement(6, true);
    DefinePit36LumpSumMonthsPage(NextText());
    DefinePit36AdvanceMonthsPage(NextText(), CheckOnePercentV19To25);
  } else {
    // 12: the lump-sum tax and the interest; 13: the advances due, the work
    // amount of art. 45 ust. 3c and the 1 %; 14.
    Page();
    MonthGrid(8, 1);
    Page();
    MonthGrid(6, 49);
    Define(20, 68, &c->workAmount, 0, kWigetAmount | kWigetNotNegative);
    Entered(23, 18, 'R', "O62", CheckOnePercentV19To25);
    Text(24, 18, "F09", kWigetField | WigetTextWidth(10), ValidateKrsNumber);
  }
  Supplementary();
  SetActivePit36Context(outer);
}

void OpenPit36ReturnV19To25(ReturnEntryContext* c) {
  auto n = [](const char* name) { return Pit36Field(kPit36Amounts, name); };
  auto v = [](DbfField* f) { return f ? f4double(f) : 0.0; };
  if (c->entryMode == 0)
    if (DbfField* n03 = Pit36Field(kPit36Return, "N03")) {
      double paid = 0;
      for (const char* name : {"O05", "O08", "O87", "O19", "O24", "O29", "O34", "O39"}) paid += v(n(name));
      f4assign_double(n03, paid);
    }
  c->workAmount = ROUND(v(Pit36Field(kPit36Return, "N14")) * 0.01, 2);
}

void SavePit36ReturnV19To25(ReturnEntryContext* c) {
  auto r = [](const char* name) { return Pit36Field(kPit36Return, name); };
  auto x = [](const char* name) { return BoundField(&ReturnAttachmentsBinding, name); };
  auto v = [](DbfField* f) { return f ? f4double(f) : 0.0; };
  if (DbfField* n14 = r("N14")) f4assign_double(n14, std::round(c->workAmount * 100));
  const bool joint = !IsFiledWithoutSpouse();
  CheckAttachmentField('6', r("O13"), x("O15"), v(r("O11")), kMsgReturnDiffers, kMsgFixPitOB, x("O05"), kEditPart1);
  if (joint)
    CheckAttachmentField('6', r("O14"), x("O16"), v(r("O12")), kMsgReturnDiffers, kMsgFixPitOB, x("O06"),
                         kEditPart1);
  if (FindAttachmentOfKind('4')) {
    const double limit = joint ? v(r("O11")) + v(r("O12")) - (v(r("O13")) + v(r("O14"))) : v(r("O11")) - v(r("O13"));
    CheckAttachmentField('4', r("O15"), v(x("O06")) > 0 ? x("O06") : x("O03"), limit, kMsgReturnDiffers,
                         kMsgFixPitDB1, x("O01"), kEditPart1);
  }
  const double partC = v(r("O42")) - (v(r("O43")) + (joint ? v(r("O44")) : 0));
  CheckAttachmentField('6', r("O45"), x("O25"), partC, kMsgReturnDiffers, kMsgFixPitOC, x("O17"), kEditPart2);
  if (joint)
    CheckAttachmentField('6', r("O46"), x("O26"), partC, kMsgReturnDiffers, kMsgFixPitOC, x("O18"), kEditPart2);
}

int CheckOnePercentV19To25(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = ActivePit36Context();
  if (!c) return 0;
  if (e->code == kWeValidate) {
    const double value = TruncateOneDecimal(e->newDouble);
    DbfField* n02 = Pit36Field(kPit36Return, "N02");
    const double maximum =
        TruncateOneDecimal((n02 ? f4double(n02) : 0) * TaxFiguresOfYearOrFirst(c->workingYear)->taxTransferShare);
    if (ROUND(value, 2) > ROUND(maximum, 2)) {
      static char message[80];
      std::snprintf(message, sizeof message, "%s", PrintfQStr(MSGID(kMsgMaximum), maximum));
      e->message = message;
      return 1;
    }
    e->newDouble = ROUND(value, 2);
  } else if (e->code == kWeStored) {
    DbfField* o62 = Pit36Field(kPit36Return, "O62");
    if (DbfField* f09 = Pit36Field(kPit36Return, "F09"); f09 && (!o62 || f4double(o62) == 0)) EmptyField(f09);
    Pit36EnableByTransferAmount(c);
  }
  return 0;
}
