// The entry screen of PIT-36 variant 31.
#include "modules/tax/pit36/screens/pit36_screen_v31.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/cards/identifier_controls.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/compute/pit36_compute_v31.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"

namespace {

// Builds the 19-page entry screen of the return and keeps its controls in step with the figures.
// The define routine walks the pages in order, placing controls whose sources are either slots of
// bound record fields or single characters of the context's working copies. Routines attached to
// the controls react when a value is stored: they write the marks back, recompute the return and
// then hide or show controls by the new figures. The helpers reach the context through the active
// PIT-36 context, so it must be set before they run. The page counter and the list of the spouse's
// sources are shared by the whole file and refilled each time the screen is defined.
constexpr int kFirstPage = 2054;
constexpr int kPageCount = 19;
// The text pages, one resource-id function each.
int (*const kPages[kPageCount])() = {
    TaxResource<2054>, TaxResource<2055>, TaxResource<2056>, TaxResource<2057>, TaxResource<2058>,
    TaxResource<2059>, TaxResource<2060>, TaxResource<2061>, TaxResource<2062>, TaxResource<2063>,
    TaxResource<2064>, TaxResource<2065>, TaxResource<2066>, TaxResource<2067>, TaxResource<2068>,
    TaxResource<2069>, TaxResource<2070>, TaxResource<2071>, TaxResource<2072>};
static_assert(kFirstPage == 2054);

// The number in a label is not the stored character: the line labelled "1." stores '2' and the
// line labelled "2." stores '3'. Tests on box 521 must compare with the stored character, so '3'
// means "nikt".
const CodeListEntry kPitDFilers[] = {{"1. małżonek"_cp, '2'}, {"2. nikt    ", '3'}, {nullptr, 0}};

ReturnEntryContext* Ctx() { return ActivePit36Context(); }
const Pit36Variant* Variant() { return Pit36VariantRecord(kPit36Form, 31); }

// Returns the address of the bound field pointer, not the field. A control's source is this
// address, and the state helpers later find the control by the same address, so passing the field
// itself would match nothing.
DbfField** Slot(Pit36Table table, const char* name) {
  TableBinding* b = Pit36Binding(table);
  return b ? BoundFieldSlot(b, name) : nullptr;
}
DbfField* F(Pit36Table table, const char* name) { return Pit36Field(table, name); }
// Resolves a box number of the form through the variant's box table to a field slot. A box that is
// absent from the table or has no field yields null, which Define, Off and BoxField accept.
DbfField** BoxSlot(int box, const char* suffix = "") {
  const Pit36Box* b = FindPit36Box(Variant(), box, suffix);
  if (!b || !b->field.pool) return nullptr;
  return Slot(static_cast<Pit36Table>(b->field.table), Pit36FieldName(b->field).c_str());
}
DbfField* BoxField(int box, const char* suffix = "") {
  DbfField** s = BoxSlot(box, suffix);
  return s ? *s : nullptr;
}
// A box without a field counts as zero, so the "is zero" tests that hide controls treat it like an
// empty amount.
double Val(int box) {
  DbfField* f = BoxField(box);
  return f ? f4double(f) : 0;
}
// A missing field or a position beyond its width reads as a blank, which the tests for 'T' take as
// not ticked. The cast to unsigned turns a negative position into a huge one, so it is caught by
// the same comparison.
char Mark(DbfField* f, int position = 0) {
  return f && static_cast<uint32_t>(position) < f4len(f) ? f4ptr(f)[position] : ' ';
}
// Replaces one character of a mark string and leaves its neighbours. The whole field is copied by
// its length first, because field contents carry no terminator and the assignment takes a complete
// string.
void SetChar(DbfField* f, int position, char c) {
  if (!f || static_cast<uint32_t>(position) >= f4len(f)) return;
  std::string s(f4ptr(f), f4len(f));
  s[static_cast<std::size_t>(position)] = c;
  f4assign(f, s.c_str());
}

// The sources of the spouse's controls, and whether a source is an
// identification field (which the change of the taxation manner keeps).
struct SpouseSource {
  // Either a slot (address of a field pointer) or the address of a character in a working copy.
  // The type is lost here, so whoever dereferences it must first rule out the copies.
  const void* source;
  bool identification;
};
std::vector<SpouseSource> g_spouse;

// Hides or shows the controls of one source; a null source or a context without a control table is
// passed over. Hiding changes the control only, so a routine that wants the value gone has to
// empty it separately.
void Off(const void* source, bool off) {
  ReturnEntryContext* c = Ctx();
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsHidden, off ? 1 : 0, c->controls, source, nullptr);
}
void Lock(const void* source, bool locked) {
  ReturnEntryContext* c = Ctx();
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsDisabled, locked ? 1 : 0, c->controls, source, nullptr);
}
void BoxOff(int box, bool off) { Off(BoxSlot(box), off); }

// ---- defining the controls ---------------------------------------------------------------------

int g_page = 0;
// Starts the next text page. The page break goes before each page except the first, and the
// counter indexes kPages, so the calls must not exceed kPageCount and their order decides which
// text lies under which controls.
void Page() {
  if (g_page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(kPages[g_page]), 0, kWigetTextBlock);
  ++g_page;
}

void Remember(const void* source, bool spouse, bool identification = false) {
  if (spouse && source) g_spouse.push_back({source, identification});
}

// A null source produces no control and a null result, so callers that go on to set a second
// routine or extra type bits check the result first. The source of a spouse's control is recorded
// here, which lets later state changes reach it.
WigetDefinition* Define(int row, int col, const void* source, intptr_t extra, uint32_t type, WigetRoutine routine,
                        bool spouse = false, bool identification = false) {
  if (!source) return nullptr;
  WigetDefinition* w = DefineWigetEx(row, col, source, extra, type);
  if (w) w->routine = routine;
  Remember(source, spouse, identification);
  return w;
}

// The box table marks the spouse's boxes with 'M'; Amount and Shown use this to record the
// spouse's controls without being told whose they are.
bool SpouseBox(int box, const char* suffix = "") {
  const Pit36Box* b = FindPit36Box(Variant(), box, suffix);
  return b && b->person == 'M';
}

// An entered amount of the box (the routine recomputes), or a shown one.
WigetDefinition* Amount(int row, int col, int box, WigetRoutine routine = Pit36AmountChangedV31) {
  return Define(row, col, BoxSlot(box), 0, kWigetField | kWigetNotNegative, routine, SpouseBox(box));
}
WigetDefinition* Shown(int row, int col, int box) {
  return Define(row, col, BoxSlot(box), 0, kWigetField | kWigetReadOnly, nullptr, SpouseBox(box));
}
WigetDefinition* FieldAmount(int row, int col, Pit36Table table, const char* name, bool spouse,
                             WigetRoutine routine = Pit36AmountChangedV31) {
  return Define(row, col, Slot(table, name), 0, kWigetField | kWigetNotNegative, routine, spouse);
}
WigetDefinition* Text(int row, int col, Pit36Table table, const char* name, uint32_t options = 0,
                      bool spouse = false, bool identification = false, WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), 0, kWigetField | options, routine, spouse, identification);
}
WigetDefinition* CodeList(int row, int col, DbfField** slot, const CodeListEntry* list, WigetRoutine routine) {
  return Define(row, col, slot, reinterpret_cast<intptr_t>(list), kWigetCodeField, routine);
}
WigetDefinition* FieldMark(int row, int col, DbfField** slot, bool spouse, WigetRoutine routine = nullptr) {
  return Define(row, col, slot, 0, kWigetSwitchField, routine, spouse);
}
// The source is a character inside the context, not a field. Ticking the control therefore changes
// only the working copy until a routine writes the copy to its field.
WigetDefinition* CopyMark(int row, int col, char* copy, bool spouse, WigetRoutine routine) {
  return Define(row, col, copy, 0, kWigetSwitch, routine, spouse);
}

// One source row of part E: its five cells from `first` (income and loss
// shown), the extra boxes two rows lower, the PIT/ZG pair (shown) two rows
// below those.
void SourceRow(int row, int first, bool shownRevenue, bool advance, std::initializer_list<int> extras,
               const char* zgIncome, const char* zgTax, bool spouse) {
  // For example, the row starting at box 77 takes 77 and 78 as entries, shows 79 and 80, and takes
  // the advance in 81; the extra boxes 82 and 83 go two rows lower in the first two columns.
  const int cols[5] = {6, 21, 36, 51, 66};
  if (shownRevenue) {
    Shown(row, cols[0], first);
    Shown(row, cols[1], first + 1);
  } else {
    Amount(row, cols[0], first);
    Amount(row, cols[1], first + 1);
  }
  Shown(row, cols[2], first + 2);
  Shown(row, cols[3], first + 3);
  // With shown revenue the taxpayer's advance is shown as well, while the spouse's stays an entry:
  // box 91 is read-only but its counterpart 149 can be typed in.
  if (advance) (shownRevenue && !spouse) ? Shown(row, cols[4], first + 4) : Amount(row, cols[4], first + 4);
  int col = 0;
  for (int box : extras) Amount(row + 2, cols[col++], box);
  if (zgIncome) {
    Define(row + 4, 36, Slot(kPit36Continuation, zgIncome), 0, kWigetField | kWigetReadOnly, nullptr, spouse);
    Define(row + 4, 66, Slot(kPit36Continuation, zgTax), 0, kWigetField | kWigetReadOnly, nullptr, spouse);
  }
}

void PersonBlock(int top, bool spouse) {
  const char* const t[] = {"F01", "E01", "DA1", "G01", "E02", "F02", "F03", "F10", "C01", "C02", "B01", "F04"};
  const char* const s[] = {"F05", "E05", "DA2", "G02", "E06", "F06", "F07", "F11", "C03", "C04", "B02", "F08"};
  // The two lists are parallel: the same index gives the same row and column for either person, so
  // a field added to one list needs its partner, a row and a column at the same index. The
  // spouse's fields are recorded as identification and so survive a change of the taxation manner.
  const char* const* f = spouse ? s : t;
  const int rows[] = {0, 0, 1, 2, 3, 3, 4, 5, 5, 5, 6, 6};
  const int cols[] = {14, 52, 14, 14, 14, 52, 14, 14, 52, 70, 14, 52};
  for (int i = 0; i < 12; ++i)
    Text(top + rows[i], cols[i], kPit36Return, f[i], kWigetSub1, spouse, spouse);
}

// Two columns of amounts, the taxpayer's at 53 and the spouse's at 67.
void Pair(int row, int taxpayer, bool shown, WigetRoutine routine = Pit36AmountChangedV31) {
  if (shown) {
    Shown(row, 53, taxpayer);
    Shown(row, 67, taxpayer + 1);
  } else {
    Amount(row, 53, taxpayer, routine);
    Amount(row, 67, taxpayer + 1, routine);
  }
}

// The boxes run by half-years, not by whole columns: the first half has blocks of six, the second
// blocks of seven whose last box is the column's total. The blocks follow the order advance due,
// tax due, tax paid, advance paid, which is not the order of the columns.
void MonthlyPage(int advanceDue, int dueSecondHalf, bool spouse) {
  // Columns 17 advance due, 32 advance paid, 47 tax due, 62 tax paid.
  const int first[4] = {advanceDue, advanceDue + 18, advanceDue + 6, advanceDue + 12};
  const int second[4] = {dueSecondHalf, dueSecondHalf + 21, dueSecondHalf + 7, dueSecondHalf + 14};
  const int cols[4] = {17, 32, 47, 62};
  for (int m = 0; m < 12; ++m)
    for (int k = 0; k < 4; ++k) {
      // With 300 and 324, the advance due takes 300 to 305 for the first six months and 324 to 329
      // for the rest; its total in row 22 is 324 + 6 = 330.
      const int box = m < 6 ? first[k] + m : second[k] + m - 6;
      WigetDefinition* w = Amount(9 + m, cols[k], box);
      if (w && m == 0 && k > 0) w->type |= kWigetSection;
    }
  for (int k = 0; k < 4; ++k) Shown(22, cols[k], second[k] + 6);
  (void)spouse;
}

// ---- states ----------------------------------------------------------------------------------

bool Alone() { return IsFiledWithoutSpouse(); }

// The refund account's fields stay hidden until at least one of the two marks A22 and A23 is
// ticked.
void RefundStates() {
  const bool off = Mark(F(kPit36Continuation, "A22")) != 'T' && Mark(F(kPit36Continuation, "A23")) != 'T';
  for (const char* f : {"I10", "G03", "I11", "C05", "B03"}) Off(Slot(kPit36Return, f), off);
}

// A positive box 511 hides the whole choice of who attaches the form, along with both offices.
// Otherwise box 521 stays visible, and '3' in it hides box 522 and the offices, since nobody else
// attaches the form.
void PitDStates() {
  const bool own = Val(511) > 0;
  const char filer = Mark(BoxField(521));
  for (int box : {521, 522}) BoxOff(box, own);
  Off(Slot(kPit36Return, "H02"), own || filer == '3');
  Off(Slot(kPit36Return, "H03"), own || filer == '3');
  // Must follow the loop, which has just made box 522 visible again whenever box 511 is not
  // positive.
  if (!own) BoxOff(522, filer == '3');
}

// The person's copies by the control's source.
struct Person {
  bool spouse;
  char* choices;  // E09 / E10 copy
  char* reliefs;  // D03 / D04 copy
  const char* choiceField;
  const char* reliefField;
};
// Tells whose control fired by checking whether its source lies within the spouse's arrays.
// Anything outside them counts as the taxpayer's, so this is meant for marks placed on the working
// copies only. The returned pointers lead into the context, so writes through them change the
// copies themselves.
Person PersonOf(ReturnEntryContext* c, const void* source) {
  const char* p = static_cast<const char*>(source);
  const bool spouse = (p >= c->spouseFlags && p < c->spouseFlags + sizeof c->spouseFlags) ||
                      (p >= c->secondString && p < c->secondString + sizeof c->secondString);
  return spouse ? Person{true, c->spouseFlags, c->secondString, "E10", "D04"}
                : Person{false, c->taxpayerFlags, c->firstString, "E09", "D03"};
}

// The person's exempt traineeship revenue (section D), which the relief
// for the young shows.
DbfField** Traineeship(const Person& p) { return Slot(kPit36Supplement, p.spouse ? "O200" : "O199"); }
double V(DbfField* f) { return f ? f4double(f) : 0; }

// The mark of section C that a ticked mark clears (0: none): 7 and 8, 10
// and 11 in every variant; 1 and 5 in variant 30, where the form has both.
int ExclusivePartner(int variant, int position) {
  static const int kPairs[][3] = {{0, 7, 8}, {0, 8, 7}, {0, 10, 11}, {0, 11, 10}, {30, 1, 5}, {30, 5, 1}};
  for (const auto& p : kPairs)
    if ((p[0] == 0 || p[0] == variant) && p[1] == position) return p[2];
  return 0;
}

// Sets the states that depend on computed figures, so it runs after the computation; run earlier
// it would follow the old amounts.
void AmountStates() {
  ReturnEntryContext* c = Ctx();
  if (!c) return;
  BoxOff(287, Val(288) == 0);
  Off(Slot(kPit36Return, "I01"), Val(198) == 0 && Val(199) == 0);
  BoxOff(92, c->taxpayerFlags[1] != 'T');
  BoxOff(150, Alone() || c->spouseFlags[1] != 'T');
  // Each loss box controls five boxes spaced two apart, because the taxpayer's and spouse's boxes
  // alternate. Loss 236 governs 240, 242, 244, 246 and 248; loss 237 governs 241 to 249. An odd
  // first box is thus the spouse's, and is hidden in a return filed alone whatever the loss.
  const struct {
    int loss;
    int first;
  } parts[] = {{236, 240}, {237, 241}, {238, 250}, {239, 251}, {123, 260}, {181, 261}};
  for (const auto& p : parts)
    for (int k = 0; k < 5; ++k) BoxOff(p.first + 2 * k, Val(p.loss) == 0 || (p.first % 2 == 1 && Alone()));
  const bool noTaxpayer = Val(406) == 0, noSpouse = Val(407) == 0 || Alone();
  for (const void* s : {static_cast<const void*>(Slot(kPit36Supplement, "O256")),
                        static_cast<const void*>(Slot(kPit36Return, "O43")), static_cast<const void*>(BoxSlot(404)),
                        static_cast<const void*>(BoxSlot(406))})
    Off(s, noTaxpayer);
  for (const void* s : {static_cast<const void*>(Slot(kPit36Supplement, "O257")),
                        static_cast<const void*>(Slot(kPit36Return, "O44")), static_cast<const void*>(BoxSlot(405)),
                        static_cast<const void*>(BoxSlot(407))})
    Off(s, noSpouse);
  // This box is common to both persons, so it disappears only when both of their amounts are zero.
  BoxOff(408, Val(406) == 0 && Val(407) == 0);
}

}  // namespace

void DefinePit36ScreenV31(ReturnEntryContext* c) {
  // Both must be reset before the first Page call: a leftover counter would index past the end of
  // kPages, and leftover sources would belong to an earlier definition of the screen.
  g_page = 0;
  g_spouse.clear();
  // The slot helpers work on the active context, so this one is made active for the definition and
  // the previous one put back at the end. A return added in between would have to restore it too.
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);

  // 1: heading, identification, A and B.
  Page();
  Text(1, 26, kPit36Return, "DAT", kWigetSub1, false, false, ValidateReturnDate);
  CodeList(2, 26, Slot(kPit36Return, "A01"), kPit36Manners, Pit36TaxationMannerChangedV31);
  Text(3, 26, kPit36Return, "D01", 0, false, false, NipOrPeselFieldCallback);
  Text(3, 54, kPit36Return, "D02", 0, true, true, NipOrPeselFieldCallback);
  FieldMark(4, 26, BoxSlot(7), false);
  FieldMark(4, 54, BoxSlot(8), true);
  // FieldMark cannot pass the identification flag, so it is set on the entry just recorded for box
  // 8. Had that box no slot, the last entry would be D02, which already carries the flag.
  if (!g_spouse.empty()) g_spouse.back().identification = true;
  Text(7, 8, kPit36Return, "H01");
  CodeList(8, 8, Slot(kPit36Return, "A02"), kPit36Purposes, Pit36PurposeDependentState);
  CodeList(8, 48, BoxSlot(11), kPit36Corrections, nullptr);
  PersonBlock(11, false);
  PersonBlock(20, true);

  // 2: section C, positions 2 to 12 of the marks.
  Page();
  // The position on the form is one more than the index in the copy: position 7 is edited at index
  // 6 and stands in row 14. Position 3 has a separate routine for each person.
  for (int p = 2; p <= 12; ++p) {
    WigetRoutine routine = nullptr;
    if (p == 2) routine = Pit36ExemptionMarkChanged;
    if (p == 7 || p == 8 || p == 10 || p == 11) routine = Pit36ExclusiveChoiceMark;
    CopyMark(2 * p, 3, &c->taxpayerFlags[p - 1], false, p == 3 ? OnTaxpayerExemptionYearFlag : routine);
    CopyMark(2 * p, 76, &c->spouseFlags[p - 1], true, p == 3 ? OnSpouseExemptionYearFlag : routine);
  }

  // 3: the exemption years, section D.
  Page();
  Text(4, 17, kPit36Return, "L02");
  Text(4, 54, kPit36Return, "L03", 0, true);
  for (int p = 1; p <= 4; ++p) {
    WigetRoutine routine = p == 1 ? Pit36YoungReliefMark : p == 4 ? Pit36SeniorReliefMark : nullptr;
    CopyMark(9 + p, 55, &c->firstString[p - 1], false, routine);
    CopyMark(9 + p, 68, &c->secondString[p - 1], true, routine);
  }
  for (int i = 0; i < 4; ++i) {
    Amount(16 + i, 53, 67 + 2 * i);
    Amount(16 + i, 66, 68 + 2 * i);
  }
  Shown(20, 53, 75);
  Shown(20, 66, 76);

  // 4 to 9: sections E.1 and E.2.
  for (int p = 0; p < 2; ++p) {
    const bool s = p == 1;
    // Taxpayer and spouse share the layout code, so a box number here is always written for the
    // taxpayer: 92 becomes 150, and the last one, 134, becomes 192.
    const int d = s ? 58 : 0;  // the spouse's boxes are 58 higher
    Page();
    SourceRow(5, 77 + d, false, true, {82 + d, 83 + d}, s ? "O187" : "O175", s ? "O188" : "O176", s);
    // SourceRow returns no control, so the one just placed is looked up again by its slot to
    // receive a second routine.
    if (WigetDefinition* w = WigetBySource(c->controls, BoxSlot(78 + d))) w->second = EmployeeCostsListAssist;
    if (WigetDefinition* w = WigetBySource(c->controls, BoxSlot(83 + d))) w->second = WarnAboveScreenLimit;
    Amount(13, 6, 84 + d);
    Shown(13, 36, 85 + d);
    Amount(13, 66, 86 + d);
    SourceRow(17, 87 + d, true, true, {}, s ? "O189" : "O177", s ? "O190" : "O178", s);
    Define(19, 36, BoxSlot(92 + d), 0, kWigetField | kWigetNotNegative, nullptr, s);
    if (!s) Define(19, 66, Slot(kPit36Amounts, "O87"), 0, kWigetField | kWigetReadOnly, nullptr, false);
    SourceRow(25, 93 + d, false, true, {}, nullptr, nullptr, s);
    Page();
    SourceRow(7, 98 + d, false, true, {103 + d, 104 + d}, s ? "O191" : "O179", s ? "O192" : "O180", s);
    SourceRow(15, 105 + d, false, true, {110 + d, 111 + d}, s ? "O195" : "O183", s ? "O196" : "O184", s);
    if (WigetDefinition* w = WigetBySource(c->controls, BoxSlot(111 + d))) w->second = WarnAboveScreenLimit;
    SourceRow(23, 112 + d, false, false, {}, nullptr, nullptr, s);
    Page();
    // The spouse's third page has its upper rows one line lower than the taxpayer's, hence the
    // separate row numbers; the totals in row 23 are common to both.
    SourceRow(s ? 7 : 6, 116 + d, false, false, {}, nullptr, nullptr, s);
    SourceRow(s ? 11 : 10, 120 + d, false, false, {}, nullptr, nullptr, s);
    const int r10 = s ? 15 : 14;
    SourceRow(r10, 124 + d, false, true, {}, nullptr, nullptr, s);
    Amount(r10 + 2, 6, 129 + d);
    Amount(r10 + 3, 6, 130 + d);
    Define(r10 + 5, 36, Slot(kPit36Continuation, s ? "O197" : "O185"), 0, kWigetField | kWigetReadOnly, nullptr,
           s);
    Define(r10 + 5, 66, Slot(kPit36Continuation, s ? "O198" : "O186"), 0, kWigetField | kWigetReadOnly, nullptr,
           s);
    for (int k : {0, 1, 2}) Shown(23, 6 + 15 * k, 131 + d + k);
    Shown(23, 66, 134 + d);
  }

  // 10: E.3, F, G.
  Page();
  Pair(3, 193, true);
  Pair(4, 195, true);
  Pair(7, 198, false);
  Text(9, 1, kPit36Return, "I01");
  FieldAmount(10, 53, kPit36Supplement, "O254", false);
  FieldAmount(10, 67, kPit36Supplement, "O255", true);
  Pair(11, 200, true);
  Pair(12, 202, true);
  Pair(15, 204, true);
  Pair(16, 206, true);
  for (int i = 0; i < 5; ++i) Pair(17 + i, 208 + 2 * i, false, nullptr);
  Pair(22, 218, true);
  Pair(23, 220, false);
  Pair(24, 222, true);
  Pair(25, 224, false);
  Pair(26, 226, false);

  // 11: H.1 to H.3.
  Page();
  for (int i = 0; i < 4; ++i) Pair(6 + i, 228 + 2 * i, false);
  Pair(10, 236, true);
  Pair(11, 238, true);
  const int h2[] = {240, 242, 244, 246, 248};
  // The first and third of the five rows are entered, the others shown. The same pattern serves
  // all three groups, so 244, 254 and 264 are entries while 242, 252 and 262 are read-only.
  const bool h2Shown[] = {false, true, false, true, true};
  for (int i = 0; i < 5; ++i) Pair(14 + i, h2[i], h2Shown[i]);
  for (int i = 0; i < 5; ++i) Pair(21 + i, 250 + 2 * i, h2Shown[i]);

  // 12: H.4 to H.6.
  Page();
  for (int i = 0; i < 5; ++i) Pair(5 + i, 260 + 2 * i, h2Shown[i]);
  Pair(12, 270, true);
  Pair(17, 272, false);
  Pair(20, 274, false);
  Pair(23, 276, true);
  Define(24, 53, BoxSlot(278), 0, kWigetField | kWigetNotNegative | kWigetReadOnly, nullptr, false);
  Define(24, 67, BoxSlot(279), 0, kWigetField | kWigetNotNegative | kWigetReadOnly, nullptr, true);
  Pair(25, 280, true);

  // 13: I, J, K.
  Page();
  Shown(5, 60, 282);
  Pair(7, 283, false);
  Shown(8, 60, 285);
  Shown(9, 60, 286);
  Amount(10, 60, 288);
  Text(11, 8, kPit36Return, "I12");
  Pair(12, 289, false);
  Shown(13, 60, 291);
  Shown(16, 53, 292);
  Shown(16, 66, 293);
  Shown(17, 60, 294);
  Shown(18, 60, 295);
  for (int i = 0; i < 4; ++i) Shown(21 + i, 67, 296 + i);

  // 14, 15: L.1 and L.2.
  Page();
  MonthlyPage(300, 324, false);
  Page();
  MonthlyPage(352, 376, true);

  // 16: M, N.
  Page();
  FieldAmount(3, 53, kPit36Supplement, "O256", false);
  FieldAmount(3, 67, kPit36Supplement, "O257", true);
  FieldAmount(4, 53, kPit36Return, "O43", false);
  FieldAmount(4, 67, kPit36Return, "O44", true);
  Pair(5, 404, false);
  Pair(7, 406, true);
  Shown(8, 60, 408);
  Shown(11, 60, 409);
  Shown(12, 60, 410);
  Pair(14, 411, false);
  Pair(15, 413, false);
  Pair(16, 415, false);
  Pair(18, 417, true);
  Pair(19, 419, false);
  Pair(21, 421, false);
  for (int i = 0; i < 4; ++i) Shown(22 + i, 60, 423 + i);

  // 17: O, P, Q, R.
  Page();
  // Six columns of twelve consecutive boxes: 427 to 438 fill the first column downwards, 439
  // starts the second, and the last column ends at 498.
  const int firsts[6] = {427, 439, 451, 463, 475, 487};
  for (int k = 0; k < 6; ++k)
    for (int m = 0; m < 12; ++m) Amount(9 + m, 7 + 12 * k, firsts[k] + m);
  Amount(25, 55, 499, nullptr);

  // 18: S, T, U.
  Page();
  if (WigetDefinition* w = Amount(3, 24, 501, ValidateTransferAmount)) w->second = Pit36OppAmountCheckV31;
  Define(4, 24, BoxSlot(500), 0, kWigetField | WigetTextWidth(10), ValidateKrsNumber);
  Text(6, 2, kPit36Return, "I04");
  FieldMark(7, 43, BoxSlot(503), false);
  Text(11, 2, kPit36Return, "I02");
  Shown(15, 13, 505);
  Shown(15, 37, 506);
  if (WigetDefinition* w = Shown(15, 61, 511)) w->routine = Pit36PitDCountChangedV31;
  Shown(16, 13, 513);
  Shown(16, 37, 514);
  Shown(16, 61, 515);
  CodeList(18, 62, BoxSlot(521), kPitDFilers, Pit36PitDAttacherChanged);
  CodeList(19, 62, BoxSlot(522), kPit36PitDForms, nullptr);
  Text(23, 2, kPit36Return, "H02");
  // The spouse's office only from the register of offices (F4).
  Text(25, 2, kPit36Return, "H03", 0, false, false, TaxOfficeNameControl);

  // 19: V, W, X.
  Page();
  FieldMark(4, 47, Slot(kPit36Continuation, "A22"), false, Pit36RefundAccountState);
  FieldMark(4, 68, Slot(kPit36Continuation, "A23"), false, Pit36RefundAccountCheck);
  Text(6, 2, kPit36Return, "I10");
  Text(8, 26, kPit36Return, "I11", WigetTextWidth(32));
  Text(8, 69, kPit36Return, "B03");
  Text(11, 28, kPit36Return, "G03", kWigetSub1);
  Text(12, 28, kPit36Return, "C05", kWigetSub1);
  FieldMark(15, 47, Slot(kPit36Continuation, "A19"), false);
  FieldMark(15, 68, Slot(kPit36Continuation, "A20"), true);
  Text(18, 3, kPit36Return, "H04");
  SetActivePit36Context(outer);
}

// Uses the sources recorded by the last definition and the active context, not its argument, so
// the caller must have made the right context active.
void UpdatePit36SpouseStatesV31(ReturnEntryContext*) {
  const bool off = Alone();
  for (const SpouseSource& s : g_spouse) Off(s.source, off);
}

// Sets all states afresh, making the given context active meanwhile. It also changes data: boxes
// 92 and 150 are zeroed when mark 2 of the person concerned is not ticked.
void UpdatePit36WidgetStatesV31(ReturnEntryContext* c) {
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(c);
  RefundStates();
  Off(BoxSlot(11), Mark(F(kPit36Return, "A02")) == '1');
  // These marks are locked, not hidden: their value stays visible but cannot be changed while the
  // partner's flag is 'T'. The flag USN also hides the first mark, which excludes the fourth.
  Lock(&c->firstString[1], PartnerFlag("RE6") == 'T');
  Lock(&c->firstString[2], PartnerFlag("UR4") == 'T');
  Lock(&c->firstString[3], PartnerFlag("USN") == 'T');
  Off(&c->firstString[0], PartnerFlag("USN") == 'T');
  BoxOff(71, c->firstString[0] != 'T');
  BoxOff(72, c->secondString[0] != 'T');
  PitDStates();
  Pit36EnableYearField(c, BoxField(58, "_1"), c->taxpayerFlags[2] != 'T');
  Pit36EnableYearField(c, BoxField(58, "_2"), c->spouseFlags[2] != 'T');
  if (c->taxpayerFlags[1] != 'T' && BoxField(92)) f4assign_double(BoxField(92), 0);
  BoxOff(92, c->taxpayerFlags[1] != 'T');
  if (c->spouseFlags[1] != 'T' && BoxField(150)) f4assign_double(BoxField(150), 0);
  BoxOff(150, c->spouseFlags[1] != 'T');
  UpdatePit36SpouseStatesV31(c);
  // Comes last because in a joint return the preceding call shows all the recorded spouse's
  // controls again, including those whose amounts or marks call for hiding.
  AmountStates();
  SetActivePit36Context(outer);
}

int Pit36AmountChangedV31(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  // The marks are edited on the copies, so they are written to the record before the computation.
  // The explicit length of 20 is used because the copy is treated as a plain array of characters,
  // not as a terminated string.
  if (DbfField* f = F(kPit36Return, "E09")) f4assign(f, std::string(c->taxpayerFlags, 20).c_str());
  if (DbfField* f = F(kPit36Return, "E10")) f4assign(f, std::string(c->spouseFlags, 20).c_str());
  ComputePit36V31(0);
  // The states follow the figures just computed.
  AmountStates();
  return 0;
}

// Refreshes the states first and stops there unless the return is filed without the spouse. In
// that case the spouse's part is emptied, apart from identification, and the return computed again
// so that no spouse's amount stays in the figures.
int Pit36TaxationMannerChangedV31(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  UpdatePit36WidgetStatesV31(c);
  if (!Alone()) return 0;
  for (const SpouseSource& s : g_spouse) {
    if (s.identification) continue;
    const char* p = static_cast<const char*>(s.source);
    // Sources inside the context are characters of the working copies; reading one as a field
    // pointer would crash, so they are skipped here and filled as a whole after the loop.
    const bool copy = (p >= reinterpret_cast<const char*>(c) && p < reinterpret_cast<const char*>(c + 1));
    if (copy) continue;
    DbfField* f = *static_cast<DbfField* const*>(s.source);
    if (!f) continue;
    // Numbers become zero and one-character marks become 'N'; longer text fields are left as they
    // are.
    if (f4type(f) == 'N' || f4type(f) == 'F') {
      f4assign_double(f, 0);
    } else if (f4len(f) == 1) {
      f4assign(f, "N");
    }
  }
  if (DbfField* f = BoxField(58, "_2")) f4assign_long(f, 0);
  // The copies and their fields are cleared together. If only the fields were cleared, the next
  // amount change would write the old marks from the copy back into E10.
  std::memset(c->spouseFlags, 'N', 20);
  std::memset(c->secondString, 'N', 13);
  if (DbfField* f = F(kPit36Return, "E10")) f4assign(f, std::string(20, 'N').c_str());
  if (DbfField* f = F(kPit36Return, "D04")) f4assign(f, std::string(13, 'N').c_str());
  if (DbfField* f = F(kPit36Return, "E09")) f4assign(f, std::string(c->taxpayerFlags, 20).c_str());
  ComputePit36V31(0);
  AmountStates();
  return 0;
}

int Pit36ExemptionMarkChanged(WigetEvent* e, WigetDefinition* w, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  const Person p = PersonOf(c, w->source);
  DbfField** exempt = Slot(kPit36Amounts, p.spouse ? "O57" : "O14");
  // Index 1 is position 2 of the marks. Without it the exempt amount is zeroed before its control
  // is hidden, so no invisible amount remains in the record.
  const bool off = p.choices[1] != 'T';
  if (off && exempt && *exempt) f4assign_double(*exempt, 0);
  Off(exempt, off);
  return 0;
}

int Pit36ExclusiveChoiceMark(WigetEvent* e, WigetDefinition* w, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  const Person p = PersonOf(c, w->source);
  // The position comes from the distance between the control's source and the start of the copy: a
  // source seven characters in is index 7, position 8, whose partner is 7.
  const int position = static_cast<int>(static_cast<const char*>(w->source) - p.choices) + 1;
  const int other = ExclusivePartner(c->variant, position);
  if (other == 0) return 0;
  const bool set = p.choices[position - 1] == 'T';
  if (set) {
    // The working copy too: F2 writes it back.
    p.choices[other - 1] = 'N';
    SetChar(F(kPit36Return, p.choiceField), other - 1, 'N');
  }
  // The partner is hidden while this mark is ticked and returns once it is cleared, so the two
  // cannot be ticked together.
  Off(&p.choices[other - 1], set);
  return 0;
}

// Relief 1 excludes relief 4: ticking it clears the fourth mark in both the copy and the field,
// then hides it. The traineeship amount is visible only while relief 1 is ticked.
int Pit36YoungReliefMark(WigetEvent* e, WigetDefinition* w, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  const Person p = PersonOf(c, w->source);
  const bool young = p.reliefs[0] == 'T';
  if (young) {
    p.reliefs[3] = 'N';
    SetChar(F(kPit36Return, p.reliefField), 3, 'N');
  }
  Off(&p.reliefs[3], young);
  Off(Traineeship(p), !young);
  return 0;
}

// The reverse of the young relief's routine: ticking relief 4 clears and hides relief 1, and
// zeroes the traineeship amount that belongs to it.
int Pit36SeniorReliefMark(WigetEvent* e, WigetDefinition* w, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (e->code != kWeStored || !c) return 0;
  const Person p = PersonOf(c, w->source);
  const bool senior = p.reliefs[3] == 'T';
  if (senior) {
    p.reliefs[0] = 'N';
    SetChar(F(kPit36Return, p.reliefField), 0, 'N');
    if (DbfField** f = Traineeship(p); f && *f) f4assign_double(*f, 0);
  }
  Off(&p.reliefs[0], senior);
  return 0;
}

int Pit36OppAmountCheckV31(WigetEvent* e, WigetDefinition* w, int32_t) {
  ReturnEntryContext* c = Ctx();
  if (!c) return 0;
  switch (e->code) {
    // The F4 hint is added on entering the field and removed on leaving, so it is offered only
    // where the key is handled.
    case kWeEntered:
      set_fun_help("F4", "Oblicz", 4);
      break;
    case kWeLeaving:
      remove_fun_help("F4");
      break;
    case kWeKey:
      if (e->key == kKeyF4) {
        const double cap = TruncateOneDecimal(V(F(kPit36Return, "N02")) *
                                              TaxFiguresOfYearOrFirst(c->workingYear)->taxTransferShare);
        if (DbfField* f = F(kPit36Return, "O62")) f4assign_double(f, cap);
        (void)w;
        // Replacing the key with Enter lets the dialog go on as if the user had confirmed the
        // amount just filled in.
        e->key = kKeyEnter;
      }
      break;
    default:
      break;
  }
  return 0;
}

int Pit36PitDCountChangedV31(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  const char filer = Mark(BoxField(521));
  // The filer falls back to '3' when box 511 is positive or when the stored character is none of
  // the known three; '1' is accepted although the list does not offer it. This comes before
  // PitDStates, which reads the same box.
  if ((Val(511) > 0 || (filer != '1' && filer != '2' && filer != '3')) && BoxField(521))
    f4assign(BoxField(521), "3");
  PitDStates();
  return 0;
}

int Pit36PitDAttacherChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) PitDStates();
  return 0;
}

int Pit36RefundAccountState(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) RefundStates();
  return 0;
}

// Only warns: the mark stays as the user set it. The message appears when A23 is ticked and the
// taxation manner is other than '2'.
int Pit36RefundAccountCheck(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  RefundStates();
  if (Mark(F(kPit36Continuation, "A23")) == 'T' && Mark(F(kPit36Return, "A01")) != '2')
    MessageWindow(kMwWarning, "Niewłaściwy wybór."_cp, "TAK tylko wtedy, gdy rozliczenie wspólnie z małżonkiem. "_cp,
                  nullptr);
  return 0;
}

int Pit36PurposeDependentState(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored) Off(Slot(kPit36Continuation, "A21"), Mark(F(kPit36Return, "A02")) == '1');
  return 0;
}
