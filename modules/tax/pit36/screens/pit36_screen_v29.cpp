// The 18 pages of the PIT-36 (29) entry screen.  Every control names its
// box of the variant-29 map; what the control does with the box (entered,
// filled by the computation, a mark, a list) is the row's kind.
#include "modules/tax/pit36/screens/pit36_screen_v29.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/screens/pit36_screen_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// Builds the control table of the entry screen and recomputes the return as its amounts change.
// DefinePit36ScreenV29 makes the given context active and defines the pages in order: Page opens
// one, then the small helpers turn a box number or field name into the slot of a bound field and
// append a control for it. The running index g_page ties the Page calls to kPages, so the two must
// keep the same order. By default an entered amount carries RecomputePit36ScreenV29, which acts
// once a value is stored; the spouse's income rows carry balancing routines instead, fed from
// g_rows.
constexpr int kPageCount = 18;
// The functions are not called here: Page passes the function's own address as the source of the
// page's text block. A page added or moved needs its Page call at the same place; there are two
// calls before part E, six in the two PartE runs and ten after them.
int (*const kPages[kPageCount])() = {
    TaxResource<893>, TaxResource<894>, TaxResource<895>, TaxResource<896>, TaxResource<897>, TaxResource<898>,
    TaxResource<899>, TaxResource<900>, TaxResource<901>, TaxResource<902>, TaxResource<903>, TaxResource<904>,
    TaxResource<905>, TaxResource<906>, TaxResource<907>, TaxResource<908>, TaxResource<909>, TaxResource<910>};

// The entry with a null text ends the list. CodeList hands over only the address, as an integer,
// so the array needs static storage to be there when the control uses it.
const CodeListEntry kAttachers[] = {{"1. Podatnik", '1'}, {"2. Małżonek"_cp, '2'}, {"3. nikt    ", '3'}, {nullptr, 0}};

// The flag words of the controls.
constexpr uint32_t kEntered = kWigetField | kWigetNotNegative;   // an amount the user enters
constexpr uint32_t kFilled = kWigetField | kWigetReadOnly;       // an amount the computation fills
constexpr uint32_t kSub1 = kWigetField | kWigetSub1;

const Pit36Variant* Variant() { return Pit36VariantRecord(kPit36Form, 29); }

// Gives the address of the field's slot, not the field. That address becomes the control's source,
// and RecomputePit36ScreenV29 later finds the control again by it. The result is null when the
// table has no binding.
DbfField** Slot(Pit36Table table, const char* name) {
  TableBinding* b = Pit36Binding(table);
  return b ? BoundFieldSlot(b, name) : nullptr;
}
// Goes from the box through the variant's map to a table and a field name, then to the slot. A box
// that the map lacks, or one without a pool, gives null, and Define leaves its control out.
DbfField** BoxSlot(int box, const char* suffix = "") {
  const Pit36Box* b = FindPit36Box(Variant(), box, suffix);
  if (!b || !b->field.pool) return nullptr;
  return Slot(static_cast<Pit36Table>(b->field.table), Pit36FieldName(b->field).c_str());
}

WigetDefinition* Define(int row, int col, const void* source, intptr_t extra, uint32_t type,
                        WigetRoutine routine = nullptr, WigetRoutine second = nullptr) {
  // A null source appends nothing, so an unbound box is simply missing from its page while the
  // rest of the page is still defined. Page breaks have a null source too, which is why Page calls
  // DefineWigetEx directly.
  if (!source) return nullptr;
  WigetDefinition* w = DefineWigetEx(row, col, source, extra, type);
  if (w) {
    w->routine = routine;
    w->second = second;
  }
  return w;
}

// The controls of boxes.
WigetDefinition* Entered(int row, int col, int box, WigetRoutine routine = RecomputePit36ScreenV29,
                         WigetRoutine second = nullptr) {
  return Define(row, col, BoxSlot(box), 0, kEntered, routine, second);
}
WigetDefinition* Filled(int row, int col, int box) { return Define(row, col, BoxSlot(box), 0, kFilled); }
WigetDefinition* Field(int row, int col, Pit36Table table, const char* name, uint32_t type = kWigetField,
                       WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), 0, type, routine);
}
WigetDefinition* CodeList(int row, int col, DbfField** slot, const CodeListEntry* list, WigetRoutine routine = nullptr) {
  return Define(row, col, slot, reinterpret_cast<intptr_t>(list), kWigetCodeField, routine);
}
WigetDefinition* Mark(int row, int col, DbfField** slot, WigetRoutine routine = nullptr) {
  return Define(row, col, slot, 0, kWigetSwitchField, routine);
}

// Two columns of boxes, the taxpayer's and the spouse's.
void Pair(int row, int taxpayer, int spouse, bool entered, int colT = 53, int colS = 67,
          WigetRoutine routine = RecomputePit36ScreenV29, WigetRoutine spouseRoutine = RecomputePit36ScreenV29) {
  // The routines reach entered boxes only; a filled pair ignores them. A routine passed by the
  // caller takes the place of the recomputation for that box, it does not run in addition to it.
  if (entered) {
    Entered(row, colT, taxpayer, routine);
    Entered(row, colS, spouse, spouseRoutine);
  } else {
    Filled(row, colT, taxpayer);
    Filled(row, colS, spouse);
  }
}

int g_page = 0;
void Page() {
  // The break separates a page from the one before it, so the first page gets none.
  if (g_page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(kPages[g_page]), 0, kWigetTextBlock);
  ++g_page;
}

// The spouse's income rows' fields, for the routines that balance a row.
struct SpouseRow {
  // The key of the entry: IncomeRow looks it up with the first box of the row it is drawing.
  int box;       // the revenue box
  char balance;  // 'F' full, 'P' partial, 'B' the plain balance
  // Revenue, costs, income and loss, in the order in which IncomeRow copies them. A bare name
  // belongs to kPit36Amounts, the prefix "A:" to kPit36Continuation and "B:" to kPit36Supplement.
  const char* fields[4];
  // Null where the row has no such amount. The third name must stay the income that ZgLine shows
  // for the same row: for box 129 that is O187, the taxpayer's O175 moved by 12.
  const char* corrections[3];  // the second line's revenue and costs, the PIT/ZG income (Q5PDRA)
};
constexpr SpouseRow kSpouseRows[] = {
    {129, 'F', {"O44", "O45", "O46", "O47"}, {"O93", "O94", "A:O187"}},
    {145, 'B', {"O58", "O59", "O60", "O61"}, {nullptr, nullptr, nullptr}},
    {150, 'F', {"O63", "O64", "O65", "O66"}, {"A:O137", "A:O138", "A:O191"}},
    {157, 'P', {"O68", "O69", "O70", "O71"}, {nullptr, nullptr, "A:O193"}},
    {162, 'F', {"O73", "O74", "O75", "O76"}, {"O95", "O96", "A:O195"}},
    {169, 'B', {"O101", "O102", "O103", "O104"}, {nullptr, nullptr, nullptr}},
    {173, 'B', {"A:O123", "A:O124", "A:O125", "A:O126"}, {nullptr, nullptr, nullptr}},
    {177, 'B', {"B:O206", "B:O207", "B:O208", "B:O209"}, {nullptr, nullptr, nullptr}},
    {181, 'P', {"O78", "O79", "O80", "O81"}, {nullptr, nullptr, "A:O197"}},
};
// One record for each entry of kSpouseRows, at the same index. The controls carry the record's
// address as their extra value after the definition has returned, so the records cannot be locals
// of IncomeRow. Defining the screen again refills them.
Pit36IncomeRowFields g_rows[std::size(kSpouseRows)];

// Resolves a name of kSpouseRows to the field itself, where Slot gives the slot's address. The
// second character decides: "A:O187" has a colon there, so O187 is sought in the continuation
// table, while "O44" goes to the amounts. A null name stays null.
DbfField* Named(const char* name) {
  if (!name) return nullptr;
  if (name[1] == ':')
    return Pit36Field(name[0] == 'A' ? kPit36Continuation : kPit36Supplement, name + 2);
  return Pit36Field(kPit36Amounts, name);
}
// A miss returns null and leaves the index as it was, so the index counts only with a non-null
// result. Box 139, the spouse's business row, is such a miss and keeps the ordinary recomputation.
const SpouseRow* SpouseRowOf(int box, int* index) {
  for (std::size_t i = 0; i < std::size(kSpouseRows); ++i)
    if (kSpouseRows[i].box == box) {
      *index = static_cast<int>(i);
      return &kSpouseRows[i];
    }
  return nullptr;
}
WigetRoutine BalanceOf(char kind) {
  return kind == 'F' ? BalanceIncomeRowFull : kind == 'P' ? BalanceIncomeRowPartial : BalanceIncomeRow;
}

// An income row of part E at `row`: revenue, costs, income, loss and
// advance from box `first` (the advance at `advance`, 0: none); the
// business row has everything filled.  The spouse's entered amounts
// balance their row.
void IncomeRow(int row, int first, int advance, bool spouse, bool business = false,
               WigetRoutine costsSecond = nullptr) {
  // The columns of revenue, costs, income, loss and advance. The first four boxes are consecutive:
  // first = 67 covers 67 to 70. The advance is passed on its own because some rows have none.
  const int cols[5] = {6, 21, 36, 51, 66};
  int index = -1;
  const SpouseRow* s = spouse ? SpouseRowOf(first, &index) : nullptr;
  WigetRoutine routine = RecomputePit36ScreenV29;
  intptr_t group = 0;
  // The fields are resolved and the record filled before the controls that carry its address are
  // defined. Without an entry, group stays 0, which suits RecomputePit36ScreenV29, as it does not
  // use its control argument.
  if (s) {
    Pit36IncomeRowFields& r = g_rows[index];
    r = Pit36IncomeRowFields{Named(s->fields[0]), Named(s->fields[1]), Named(s->fields[2]), Named(s->fields[3]),
                             {Named(s->corrections[0]), Named(s->corrections[1]), Named(s->corrections[2])}};
    routine = BalanceOf(s->balance);
    group = reinterpret_cast<intptr_t>(&r);
  }
  if (business) {
    for (int k = 0; k < 4; ++k) Filled(row, cols[k], first + k);
  } else {
    // Defined directly because Entered passes 0 as the extra value, and a balancing routine would
    // then have no record of its row.
    Define(row, cols[0], BoxSlot(first), group, kEntered, routine);
    Define(row, cols[1], BoxSlot(first + 1), group, kEntered, routine, costsSecond);
    Filled(row, cols[2], first + 2);
    Filled(row, cols[3], first + 3);
  }
  // An advance of 0 leaves the last column empty, as in the rows at boxes 107, 111 and 115. In the
  // business row the taxpayer's advance is filled, but the spouse's, box 143, is entered although
  // the four boxes before it are filled.
  if (advance > 0) {
    if (business && !spouse) {
      Filled(row, cols[4], advance);
    } else {
      Entered(row, cols[4], advance);
    }
  }
}
// The second line of a row (50 % costs, contracts of mandate): revenue and costs.
void SecondLine(int row, int revenue, WigetRoutine costsSecond = WarnAboveScreenLimit) {
  // The costs box is always the one after the revenue box. Passing null for costsSecond drops the
  // limit warning, as PartE does for the line at box 93 and the spouse's at 155.
  Entered(row, 6, revenue);
  Entered(row, 21, revenue + 1, RecomputePit36ScreenV29, costsSecond);
}
// The PIT/ZG line: the income and the tax abroad, filled.
void ZgLine(int row, const std::string& income, const std::string& tax) {
  Define(row, 36, Slot(kPit36Continuation, income.c_str()), 0, kFilled);
  Define(row, 66, Slot(kPit36Continuation, tax.c_str()), 0, kFilled);
}

// Part E of one person (the spouse's boxes are 62 above the taxpayer's,
// from row 1).
void PartE(bool spouse) {
  // Adding d to a taxpayer's box gives the spouse's: 67 + 62 = 129, which is also the first key of
  // kSpouseRows. The PIT/ZG fields move by 12 instead, so O175 becomes O187. Where the boxes are
  // written out in pairs below, the distance is 62 as well.
  const int d = spouse ? 62 : 0;
  const int zg = spouse ? 12 : 0;
  auto zgName = [](int n) { return "O" + std::to_string(n); };
  // Rows 1 to 4.
  Page();
  IncomeRow(5, 67 + d, 71 + d, spouse, false, EmployeeCostsListAssist);
  SecondLine(7, 72 + d);
  ZgLine(9, zgName(175 + zg), zgName(176 + zg));
  if (spouse) {
    // The spouse's box 136 carries field O50 as its extra value for MirrorAmountToLinkedField,
    // which stands in place of the recomputation that the taxpayer's box 74 runs.
    Define(13, 6, BoxSlot(136), reinterpret_cast<intptr_t>(Pit36Field(kPit36Amounts, "O50")), kEntered,
           MirrorAmountToLinkedField);
    Filled(13, 36, 137);
    Entered(13, 66, 138);
  } else {
    Entered(13, 6, 74);
    Filled(13, 36, 75);
    Entered(13, 66, 76);
  }
  IncomeRow(17, 77 + d, 81 + d, spouse, true);
  Filled(19, 36, 82 + d);
  ZgLine(21, zgName(177 + zg), zgName(178 + zg));
  IncomeRow(25, spouse ? 145 : 83, spouse ? 149 : 87, spouse);
  // Rows 5 to 7.
  Page();
  IncomeRow(6, spouse ? 150 : 88, spouse ? 154 : 92, spouse);
  SecondLine(8, spouse ? 155 : 93, nullptr);
  ZgLine(10, zgName(179 + zg), zgName(180 + zg));
  IncomeRow(14, spouse ? 157 : 95, spouse ? 161 : 99, spouse);
  ZgLine(16, zgName(181 + zg), zgName(182 + zg));
  IncomeRow(20, spouse ? 162 : 100, spouse ? 166 : 104, spouse);
  SecondLine(22, spouse ? 167 : 105);
  ZgLine(24, zgName(183 + zg), zgName(184 + zg));
  // Rows 8 to 12.
  Page();
  IncomeRow(5, spouse ? 169 : 107, 0, spouse);
  IncomeRow(9, spouse ? 173 : 111, 0, spouse);
  IncomeRow(13, spouse ? 177 : 115, 0, spouse);
  IncomeRow(17, spouse ? 181 : 119, spouse ? 185 : 123, spouse);
  Entered(19, 66, spouse ? 186 : 124);
  ZgLine(21, zgName(185 + zg), zgName(186 + zg));
  // The three boxes take columns 6, 21 and 36 and the fourth goes to column 66; the loss column at
  // 51 has no box in this line.
  for (int k = 0; k < 3; ++k) Entered(25, 6 + 15 * k, (spouse ? 187 : 125) + k);
  Entered(25, 66, spouse ? 190 : 128);
}

}  // namespace

int RecomputePit36ScreenV29(WigetEvent* e, WigetDefinition*, int32_t) {
  // Other events, such as validation, pass through with 0 and change nothing.
  if (e->code != kWeStored) return 0;
  ReturnEntryContext* c = ActivePit36Context();
  if (c && c->controls) {
    auto v = [](Pit36Table t, const char* n) {
      DbfField* f = Pit36Field(t, n);
      return f ? f4double(f) : 0.0;
    };
    // The control is found by its slot's address, so this must be the same slot it was defined
    // with. A table that is not bound gives no slot, and the step is skipped.
    auto state = [&](Pit36Table t, const char* n, bool off) {
      if (DbfField** s = Slot(t, n)) StateOfWigetsBySrc_(kWsHidden, off ? 1 : 0, c->controls, s, nullptr);
    };
    state(kPit36Return, "I12", v(kPit36Return, "O39") == 0);
    state(kPit36Return, "I01", v(kPit36Return, "O07") == 0 && v(kPit36Return, "O08") == 0);
    // Index 2 of the copies is the mark that page 2 ties to the exempt income routines. Any
    // character other than 'T', a blank included, hides the amount.
    state(kPit36Amounts, "O14", c->taxpayerFlags[2] != 'T');
    state(kPit36Amounts, "O57", c->spouseFlags[2] != 'T');
  }
  // Runs even when there is no active context or control table; only the hiding and showing above
  // depends on them.
  ComputePit36V29(0);
  return 0;
}

void DefinePit36ScreenV29(ReturnEntryContext* c) {
  // Without the reset, a second opening of the screen in one run would go on from 18 and read past
  // the end of kPages.
  g_page = 0;
  ReturnEntryContext* outer = ActivePit36Context();
  // The slot helpers and routines take no context argument, so the context being built is the
  // active one until the end. The previous one is put back in the last line; a return added in
  // between would have to restore it too.
  SetActivePit36Context(c);

  // 1: heading, A and B.
  Page();
  Field(1, 26, kPit36Return, "DAT", kSub1, ValidateReturnDate);
  CodeList(2, 26, Slot(kPit36Return, "A01"), kPit36Manners, OnTaxationMannerChanged);
  Field(3, 26, kPit36Return, "D01", kWigetField, NipOrPeselFieldCallback);
  Field(3, 54, kPit36Return, "D02", kWigetField, NipOrPeselFieldCallback);
  Mark(4, 26, BoxSlot(7));
  Mark(4, 54, BoxSlot(8));
  Field(7, 8, kPit36Return, "H01");
  CodeList(8, 8, Slot(kPit36Return, "A02"), kPit36Purposes, Pit36PurposeDependentState);
  CodeList(8, 48, BoxSlot(11), kPit36Corrections);
  // The four arrays run in parallel: index 9 is C02 at row 11 + 5 = 16, column 70, and the
  // spouse's C04 at row 25 in the same column. A field added to one person needs its counterpart
  // in the other list.
  const char* const taxpayer[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02", "B01", "F04"};
  const char* const spouse[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04", "B02", "F08"};
  const int rows[] = {0, 0, 1, 2, 3, 3, 4, 5, 5, 5, 6, 6};
  const int cols[] = {14, 52, 14, 14, 14, 52, 14, 14, 52, 70, 14, 52};
  for (int i = 0; i < 12; ++i) Field(11 + rows[i], cols[i], kPit36Return, taxpayer[i], kSub1);
  for (int i = 0; i < 12; ++i) Field(20 + rows[i], cols[i], kPit36Return, spouse[i], kSub1);

  // 2: C and D; the flags of positions 0 to 10 and 12 on the context's copies.
  Page();
  // Position 11 has no mark on this page. The first four go to rows 4 to 7 and the others to rows
  // 9 to 16, with row 8 left free, so i = 11 puts position 12 on row 16.
  const int positions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
  for (int i = 0; i < 12; ++i) {
    const int p = positions[i];
    const int row = i < 4 ? 4 + i : 5 + i;
    WigetRoutine t = p == 2 ? OnTaxpayerExemptIncomeFlag : p == 3 ? OnTaxpayerExemptionYearFlag : nullptr;
    WigetRoutine s = p == 2 ? OnSpouseExemptIncomeFlag : p == 3 ? OnSpouseExemptionYearFlag : nullptr;
    // The source is a single character inside the context, not a field slot. The context must
    // therefore stay in place for as long as the controls are used.
    Define(row, 2, &c->taxpayerFlags[p], 0, kWigetSwitch, t);
    Define(row, 7, &c->spouseFlags[p], 0, kWigetSwitch, s);
  }
  Field(19, 17, kPit36Return, "L02");
  Field(19, 52, kPit36Return, "L03");
  for (int k = 0; k < 3; ++k) {
    Entered(23 + k, 53, 61 + 2 * k);
    Entered(23 + k, 66, 62 + 2 * k);
  }

  // 3 to 8: E.1 and E.2.
  PartE(false);
  PartE(true);

  // 9: E.3, F and G.
  Page();
  Pair(4, 191, 192, false);
  Pair(5, 193, 194, false);
  Pair(8, 195, 196, true);
  Pair(9, 197, 198, true);
  Pair(10, 200, 201, true);
  Field(12, 1, kPit36Return, "I01");
  // The spouse's box gets its own validation routine in place of the recomputation; the taxpayer's
  // keeps the recomputation.
  Pair(13, 202, 203, true, 53, 67, RecomputePit36ScreenV29, ValidateSpouseSocialContributions);
  Pair(14, 204, 205, false);
  Pair(17, 206, 207, false);
  Pair(18, 208, 209, false);
  Pair(19, 210, 211, true, 53, 67, ValidateTaxpayerRdDeduction, ValidateSpouseRdDeduction);
  Pair(20, 212, 213, false);
  Pair(21, 214, 215, false);
  Pair(22, 216, 217, true);
  Pair(23, 218, 219, false);
  Pair(24, 220, 221, true);
  Pair(25, 222, 223, true);

  // 10 and 11: H.
  Page();
  Pair(5, 224, 225, true);
  // Odd and even neighbours form a pair in these loops: here k = 4 gives boxes 234 and 235, and
  // the next loop starts at 236.
  for (int k = 0; k < 5; ++k) Pair(6 + k, 226 + 2 * k, 227 + 2 * k, true);
  for (int k = 0; k < 5; ++k) Pair(13 + k, 236 + 2 * k, 237 + 2 * k, false);
  for (int k = 0; k < 5; ++k) Pair(20 + k, 246 + 2 * k, 247 + 2 * k, false);
  Page();
  for (int k = 0; k < 5; ++k) Pair(4 + k, 256 + 2 * k, 257 + 2 * k, false);
  Pair(11, 266, 267, false);
  Pair(16, 268, 269, false);
  Pair(19, 270, 271, false);
  for (int k = 0; k < 4; ++k) Pair(22 + k, 272 + 2 * k, 273 + 2 * k, false);

  // 12: I, J and K.
  Page();
  Filled(4, 60, 280);
  Pair(6, 281, 282, true);
  Filled(7, 60, 283);
  Filled(8, 60, 284);
  Entered(9, 60, 286);
  Field(10, 8, kPit36Return, "I12");
  Pair(11, 287, 288, true);
  Filled(12, 60, 289);
  Entered(15, 53, 290);
  Entered(15, 66, 291, ClampSpouseHealthContributions);
  Pair(16, 292, 293, true, 53, 66);
  Filled(17, 60, 294);
  Filled(18, 60, 295);
  for (int k = 0; k < 4; ++k) Filled(21 + k, 67, 296 + k);

  // 13 and 14: L, the months I-XII and the totals of the four columns.
  for (const int first : {300, 352}) {
    Page();
    // Each column is stored as the box of January and the box of July, since the halves of the
    // year lie apart in the numbering. With first = 300 the first column is 300 to 305, then 324
    // to 329, with its total in 330. A page uses 52 boxes, 300 to 351, so the second starts at
    // 352.
    const int columns[4][2] = {{first, first + 24}, {first + 18, first + 45}, {first + 6, first + 31},
                               {first + 12, first + 38}};
    const int cols[4] = {17, 32, 47, 62};
    for (int k = 0; k < 4; ++k) {
      for (int m = 0; m < 12; ++m) {
        WigetDefinition* w = Entered(9 + m, cols[k], m < 6 ? columns[k][0] + m : columns[k][1] + m - 6);
        // The controls are appended column by column, so January of the second to fourth columns
        // is where a new column begins. Entered may have returned null.
        if (w && m == 0 && k > 0) w->type |= kWigetSection;
      }
      Filled(22, cols[k], columns[k][1] + 6);
    }
  }

  // 15: M and N.
  Page();
  Pair(4, 404, 405, true);
  Pair(6, 406, 407, false);
  Filled(7, 60, 408);
  Filled(10, 60, 409);
  Pair(13, 411, 412, true);
  Pair(14, 413, 414, true);
  Pair(15, 415, 416, true);
  Pair(17, 417, 418, false);
  Pair(19, 419, 420, true);
  Filled(21, 60, 421);
  for (const auto& [row, box] : {std::pair{22, 422}, {24, 423}, {25, 424}}) Filled(row, 60, box);

  // 16: O, P, Q and R.
  Page();
  // Six columns of twelve months, the first 425 to 436 and the last 485 to 496. A width of 11 at a
  // step of 12 leaves one character between neighbours.
  const int blocks[6] = {425, 437, 449, 461, 473, 485};
  for (int b = 0; b < 6; ++b)
    for (int m = 0; m < 12; ++m)
      Define(9 + m, 7 + 12 * b, BoxSlot(blocks[b] + m), 0, kEntered | WigetWidth(11), RecomputePit36ScreenV29);
  Entered(24, 56, 497);

  // 17: S, T and U.
  Page();
  Field(3, 24, kPit36Return, "O62", kEntered, ValidateTransferAmount);
  Field(4, 24, kPit36Return, "F09", kWigetField | WigetWidth(10), ValidateKrsNumber);
  Field(8, 2, kPit36Return, "I04");
  Mark(9, 43, Slot(kPit36Return, "A15"));
  Field(12, 2, kPit36Return, "I02");
  const struct {
    int row, col;
    Pit36Table table;
    const char* field;
  } counts[] = {{15, 9, kPit36Return, "K01"},  {15, 25, kPit36Return, "K13"}, {15, 41, kPit36Return, "K14"},
                {15, 57, kPit36Return, "M01"}, {15, 73, kPit36Return, "K08"}, {16, 9, kPit36Return, "K11"},
                {16, 25, kPit36Return, "K02"}, {16, 41, kPit36Return, "K03"}, {16, 57, kPit36Return, "K04"},
                {16, 73, kPit36Return, "K05"}, {17, 9, kPit36Return, "K06"},  {17, 25, kPit36Return, "K07"},
                {17, 41, kPit36Continuation, "K15"}, {17, 57, kPit36Return, "K10"}, {17, 73, kPit36Return, "M02"},
                {18, 9, kPit36Return, "M03"},  {18, 41, kPit36Return, "K12"}};
  // K06 is shown, the others are entered. Storing a count runs no recomputation here; K02 alone
  // has a routine, the one for the number of PIT/D attachments.
  for (const auto& n : counts) {
    const bool shown = std::string_view(n.field) == "K06";
    Field(n.row, n.col, n.table, n.field, (shown ? kFilled : kEntered) | WigetWidth(2),
          std::string_view(n.field) == "K02" ? OnPitDCountChanged : nullptr);
  }
  CodeList(20, 62, Slot(kPit36Return, "A11"), kAttachers, OnPitDAttacherChanged);
  CodeList(21, 62, Slot(kPit36Return, "A12"), kPit36PitDForms, OnPitDFormCodeChanged);
  Field(24, 6, kPit36Return, "H02");
  Field(25, 6, kPit36Return, "H03");

  // 18: V, W and X.
  Page();
  Mark(4, 47, Slot(kPit36Continuation, "A22"), Pit36RefundAccountState);
  Mark(4, 68, Slot(kPit36Continuation, "A23"), Pit36RefundAccountCheck);
  Field(6, 2, kPit36Return, "I10");
  Field(8, 26, kPit36Return, "I11", kWigetField | WigetTextWidth(35) | kWigetSub1);
  Field(8, 75, kPit36Return, "B03", kWigetField | WigetTextWidth(3) | kWigetSub1);
  Field(11, 28, kPit36Return, "G03", kSub1);
  Field(12, 28, kPit36Return, "C05", kSub1);
  Mark(15, 47, Slot(kPit36Continuation, "A19"));
  Mark(15, 68, Slot(kPit36Continuation, "A20"));
  Field(18, 3, kPit36Return, "H04");

  SetActivePit36Context(outer);
}
