// The field logic of the PIT-36 entry screens.
#include "modules/tax/pit36/pit36_field_logic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"

// The code lists here end with an entry whose text is null, so a new entry goes before that one.
const CodeListEntry kPit36Manners[] = {{"1. indywidualnie             ", '1'},
                                       {"2. wspólnie z małżonkiem      "_cp, '2'},
                                       {"3. wdowy i wdowcy             ", '3'},
                                       {"4. samotnie wychowujący dzieci"_cp, '4'},
                                       {nullptr, 0}};
const CodeListEntry kPit36Purposes[] = {{"1. ZŁOŻENIE"_cp, '1'}, {"2. KOREKTA "_cp, '2'}, {nullptr, 0}};
const CodeListEntry kPit36Corrections[] = {{"1. zwykła                          "_cp, '1'},
                                           {"2. w toku postępowania podatkowego"_cp, '2'},
                                           {nullptr, 0}};
const CodeListEntry kPit36PitDForms[] = {{"1. PIT-28", '1'}, {"2. PIT-36", '2'}, {"3. PIT-37", '3'}, {nullptr, 0}};

namespace {

enum : unsigned {
  kMsgMaximum = 143,         // "Maksymalna kwota wynosi %0.2f"
  kMsgStandardMaximum = 221, // "Standardowa maksymalna kwota odliczenia wynosi %0.2f"
  kMsgTooBig = 313,          // "Za duża kwota !"
  kMsgRdTooBig = 318,        // "Za duża kwota odliczenia B+R."
  kMsgSpouseRdTooBig = 319,  // "Za duża kwota odliczenia B+R małżonka."
  kMsgBadYear = 20125,       // "Nielegalny rok !"
  kMsgNotEmpty = 50140,      // "Pole nie może być puste."
};

// ---- fields and controls ---------------------------------------------------------

DbfField* F(Pit36Table table, const char* name) { return Pit36Field(table, name); }
// R, N, A and V are shorthands for the tables of the return. V gives 0 for a null field, so the
// sums below also work in a layout that lacks one of their boxes.
DbfField* R(const char* name) { return F(kPit36Return, name); }
DbfField* N(const char* name) { return F(kPit36Amounts, name); }
DbfField* A(const char* name) { return F(kPit36Continuation, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
// Gives a blank for a null or empty field. A test against 'N' and a test against 'T' therefore
// both fail on a missing mark, and the handlers below differ in which of the two they use.
char Mark(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
// Gives the address of the binding's slot, not the field in it. Controls are found by the address
// they were defined with, so hiding by the field pointer itself would find nothing.
DbfField** Slot(Pit36Table table, const char* name) {
  TableBinding* b = Pit36Binding(table);
  return b ? BoundFieldSlot(b, name) : nullptr;
}

// Hides (or shows) the controls bound to the fields or context characters.
void Hide(ReturnEntryContext* c, const void* source, bool hide) {
  // A null context, control table or source is passed over, so callers may hide fields that the
  // year's screen does not have.
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, source, nullptr);
}
void Disable(ReturnEntryContext* c, const void* source, bool disable) {
  if (c && c->controls && source) StateOfWigetsBySrc_(kWsDisabled, disable ? 1 : 0, c->controls, source, nullptr);
}
void HideFields(ReturnEntryContext* c, Pit36Table table, std::initializer_list<const char*> names, bool hide) {
  for (const char* n : names) Hide(c, Slot(table, n), hide);
}

// ---- the spouse's sets --------------------------------------------------------------

// Fields of one table's pool by number; a negative number closes a range
// opened by the number before it (44, -86: 44 to 86).
struct FieldList {
  // Holds a Pit36Table value, narrowed to a byte and cast back in ForEachField.
  uint8_t table;
  const char* pool;
  std::initializer_list<int> numbers;
};
using FieldLists = std::initializer_list<FieldList>;

// Visits the numbers in order and skips those without a slot. {5, -8, 11} gives 5, then 6 to 8
// because the range starts one above the number before it, then 11. A negative number therefore
// needs its lower end directly before it.
void ForEachField(const FieldList& list, const std::function<void(DbfField**)>& fn) {
  int previous = 0;
  for (int n : list.numbers) {
    const int from = n < 0 ? previous + 1 : n, to = n < 0 ? -n : n;
    for (int k = from; k <= to; ++k) {
      DbfField** slot = Slot(static_cast<Pit36Table>(list.table), Pit36FieldName({list.table, list.pool,
                                                                                    static_cast<int16_t>(k)})
                                                                        .c_str());
      if (slot) fn(slot);
    }
    // Set after positive numbers and ranges alike, so a further negative number would go on from
    // the end of the last range.
    previous = to;
  }
}

// A layout's set: its field lists and the characters (from 0) of the
// spouse's flag string and of the second 13-character string.
struct SpouseSet {
  FieldLists fields;
  // Positions count from 0 and use the same range notation as the field numbers, unlike FlagOn,
  // which counts characters from 1.
  std::initializer_list<int> flags;
  std::initializer_list<int> secondString;
};

const FieldLists kIdentity = {
    {kPit36Return, "D", {2}}, {kPit36Return, "A", {14}}, {kPit36Return, "F", {5, -8, 11}},
    {kPit36Return, "E", {5, 6}}, {kPit36Return, "DA", {2}}, {kPit36Return, "G", {2}},
    {kPit36Return, "C", {3, 4}}, {kPit36Return, "B", {2}}, {kPit36Return, "L", {3}},
};
// Used on top of kIdentity for the layouts that Before2019 accepts. Its A marks are set to 'N'
// again after OnTaxationMannerChanged has emptied them.
const FieldLists kIdentityBefore2019 = {{kPit36Return, "A", {4, 6, 8, 10, 17}}, {kPit36Return, "E", {8}}};

// The monthly tables of the spouse.
const FieldList kMonthly2021N = {kPit36Amounts, "N", {13, -24, 37, -48, 61, -72}};
const FieldList kMonthly2021A = {kPit36Continuation, "N", {158, -197, 210, -221}};

const FieldList kR2020 = {kPit36Return, "O", {2, 4, 6, 8, 10, 12, 14, 17, 22, 24, 26, 28, 30, 32, 34, 37, 41, 44, 46, 51,
                                              57, 59, 64, 66, 68, 70}};
const FieldList kR2018 = {kPit36Return, "O", {2, 4, 6, 8, 10, 12, 14, 17, 22, 24, 26, 28, 30, 32, 34, 37, 41, 44, 46,
                                              57, 59, 64, 66, 68, 70}};
// Shared by the sets of 2021, 2019 and 2018, so a change here reaches all three. The 2020 set has
// its own list, which stops at 82 instead of 86.
const FieldList kN2021 = {kPit36Amounts, "O", {44, -86, 93, -96, 101, -104, 108, 110, 114, 116, 118}};

// The values index both kSpouseSets and kClearing, so the enumerators and the rows of the two
// tables must keep the same order.
enum Layout { kLayoutV30, kLayout2021, kLayout2020, kLayout2019, kLayout2018, kLayoutOther };

// One row for each Layout value, in enum order. In the flags of the first row 0, -1, 1, -2, 3, -4
// and so on covers 0 to 16 and visits 1 twice, which does no harm because hiding a control again
// changes nothing.
const SpouseSet kSpouseSets[] = {
    // variant 30
    {{{kPit36Amounts, "O", {44, -71, 73, -86, 93, -96, 101, -104, 110, 114, 116, 118}},
      {kPit36Return, "O", {2, 4, 8, 14, 17, 18, 20, 22, 24, 26, 28, 30, 32, 34, 37, 41, 44, 46, 51, 57, 59, 66, 68, 70}},
      {kPit36Continuation, "O", {123, -126, 129, 132, 134, 137, 138, 149, 151, 153, 155, 157, 159, 161, 163, 167, 169,
                                 187, -198}},
      {kPit36Supplement, "O", {200, 206, -209, 211, 213, 215, 217, 219, 220, 222, 224, 226, 228, 229, 243, 245, 247,
                               249, 251, 253, 255}},
      kMonthly2021N, kMonthly2021A, {kPit36Return, "N", {7}}},
     {0, -1, 1, -2, 3, -4, 5, -6, 7, -8, 9, -10, 11, -12, 13, -14, 15, -16},
     {0, 1, 2, 3}},
    // 2021
    {{kN2021,
      {kPit36Return, "O", {2, 4, 6, 8, 10, 12, 14, 17, 18, 20, 22, 24, 26, 28, 30, 32, 34, 37, 41, 44, 46, 51, 57, 59,
                           66, 68, 70}},
      {kPit36Continuation, "O", {123, -126, 128, 129, 132, 134, 137, 138, 149, 151, 153, 155, 157, 159, 161, 163, 165,
                                 167, 169, 187, -198}},
      {kPit36Supplement, "O", {200, 206, -209, 211, 213, 215, 217, 219, 220, 222, 224, 226, 228, 229}},
      kMonthly2021N, kMonthly2021A},
     {0, -10, 12},
     {}},
    // 2020
    {{{kPit36Amounts, "O", {44, -82, 93, -96, 101, -104, 108, 110, 114, 116, 118}},
      kR2020,
      {kPit36Continuation, "O", {123, -126, 128, 132, 134, 137, 138, 141, 149, 151, 153, 155, 157, 159, 161, 163, 165,
                                 167, 169, 171, 174}},
      kMonthly2021N, kMonthly2021A},
     {0, -12},
     {}},
    // 2019
    {{kN2021, kR2020, {kPit36Continuation, "O", {123, -126, 128, 132, 134, 137, 138}}, kMonthly2021N, kMonthly2021A},
     {0, -10},
     {}},
    // 2018
    {{kN2021, kR2018, {kPit36Continuation, "O", {123, -126, 128}}, kMonthly2021N, kMonthly2021A}, {}, {}},
    // other years (up to 2017): also the spouse's real-estate tax of 2013 and
    // the spouse's foreign-tax boxes of the flat-rate part
    {{{kPit36Amounts, "O", {44, -86, 93, -96, 101, -104, 108, 110, 114, 116, 118}},
      kR2018,
      {kPit36Return, "O", {51, 61}},
      {kPit36Return, "N", {5}},
      {kPit36Amounts, "N", {13, -24, 37, -48, 61, -72, 85, -96}}},
     {},
     {}},
};

// What the taxation manner's change empties besides the hidden set, and
// what it leaves, by layout of the working year.
struct ClearingDifference {
  // Fields emptied although the hidden set does not contain them, such as O83 to O86 of the
  // amounts in 2020, whose hidden range ends at 82.
  FieldLists more;
  // Fields that keep their value although they are hidden. This list wins over the others, since
  // ClearSpouseFields tests every slot against it.
  FieldLists leave;
};
const ClearingDifference kClearing[] = {
    // variant 30: the contributions of section M stay, and the year field.
    {{{kPit36Return, "O", {10, 12}}, {kPit36Amounts, "O", {108}}},
     {{kPit36Return, "O", {44}}, {kPit36Supplement, "O", {255}}, {kPit36Return, "L", {3}}}},
    {{}, {}},
    {{{kPit36Amounts, "O", {83, -86}}, {kPit36Return, "E", {10}}}, {{kPit36Continuation, "O", {141}}}},
    {{{kPit36Return, "E", {10}}, {kPit36Return, "H", {2, 3}}}, {}},
    {{{kPit36Return, "O", {51}}}, {}},
    {{}, {}},
};

// Goes by the year alone and never gives kLayoutV30. Years outside 2018 to 2021, 2022 among them,
// fall to kLayoutOther.
Layout LayoutOfYear(int year) {
  switch (year) {
    case 2021: return kLayout2021;
    case 2020: return kLayout2020;
    case 2019: return kLayout2019;
    case 2018: return kLayout2018;
    default: return kLayoutOther;
  }
}
// The variant is tested before the year, because the year alone cannot lead to the layout of
// variant 30.
Layout ScreenLayout(const ReturnEntryContext* c) {
  return c->variant == 30 ? kLayoutV30 : LayoutOfYear(c->workingYear);
}
// kLayoutOther counts as well, so this holds for any layout except those of variant 30 and of 2019
// to 2021.
bool Before2019(Layout layout) { return layout == kLayout2018 || layout == kLayoutOther; }

// Reads the same notation as ForEachField, but hands out bare positions: {0, -10, 12} gives 0 to
// 10 and then 12.
void ForEachCharacter(std::initializer_list<int> positions, const std::function<void(int)>& fn) {
  int previous = 0;
  for (int n : positions) {
    const int from = n < 0 ? previous + 1 : n, to = n < 0 ? -n : n;
    for (int k = from; k <= to; ++k) fn(k);
    previous = to;
  }
}

// Works in both directions: with hide false the whole set is shown again. Narrower rules for
// single fields of the set must therefore run after this call.
void HideSpouseSet(ReturnEntryContext* c, Layout layout, bool hide) {
  auto hideSlot = [&](DbfField** slot) { Hide(c, slot, hide); };
  for (const FieldList& l : kIdentity) ForEachField(l, hideSlot);
  if (Before2019(layout))
    for (const FieldList& l : kIdentityBefore2019) ForEachField(l, hideSlot);
  const SpouseSet& set = kSpouseSets[layout];
  for (const FieldList& l : set.fields) ForEachField(l, hideSlot);
  // The flag controls are found by the address of their character in the context, so this has to
  // be the same context object the screen was defined with.
  ForEachCharacter(set.flags, [&](int k) { Hide(c, &c->spouseFlags[k], hide); });
  ForEachCharacter(set.secondString, [&](int k) { Hide(c, &c->secondString[k], hide); });
}

// The fields of the spouse's part of the working year's layout emptied.
void ClearSpouseFields(Layout layout) {
  // Empties table fields only. The flag strings in the context stay as they are, and a caller that
  // needs them reset does it itself, as EmptyPit36SpousePartV30 does.
  const ClearingDifference& d = kClearing[layout];
  std::vector<DbfField**> left;
  // The exceptions are gathered first, because the loops below empty each field as they reach it.
  for (const FieldList& l : d.leave) ForEachField(l, [&](DbfField** slot) { left.push_back(slot); });
  auto empty = [&](DbfField** slot) {
    // Compares slot addresses, so an exception matches only the same field of the same table. A
    // slot may exist with no field in it, hence the test of *slot.
    if (*slot && std::find(left.begin(), left.end(), slot) == left.end()) EmptyField(*slot);
  };
  for (const FieldList& l : kIdentity) ForEachField(l, empty);
  if (Before2019(layout))
    for (const FieldList& l : kIdentityBefore2019) ForEachField(l, empty);
  for (const FieldList& l : kSpouseSets[layout].fields) ForEachField(l, empty);
  for (const FieldList& l : d.more) ForEachField(l, empty);
}

// ---- small helpers -----------------------------------------------------------------

ReturnEntryContext* Context() { return ActivePit36Context(); }

// The non-zero result goes back to the dialog together with the message. Validators return it
// directly, so the value is refused and the reason is given in one step.
int Reject(WigetEvent* e, unsigned message) {
  e->message = MSGID(message);
  return 1;
}

// An amount check of event 3 against a limit (a value equal to it passes);
// on event 4 the return recomputed when asked.
int CheckAmount(WigetEvent* e, double limit, bool recompute) {
  // Both sides are rounded to grosze first, so remainders of floating-point sums do not refuse a
  // value. With a limit of 100.00, 100.004 passes and 100.01 is refused.
  if (e->code == kWeValidate && ROUND(e->newDouble, 2) > ROUND(limit, 2)) return Reject(e, kMsgTooBig);
  if (e->code == kWeStored && recompute) ComputePit36(0);
  return 0;
}

// Writes a one-character text, and only where the field exists and has a length, so it can be
// called for marks that a year's layout lacks.
void SetMark(DbfField* f, char mark) {
  if (f && f4len(f) > 0) {
    char text[2] = {mark, 0};
    FldCopyString(f, text);
  }
}

// The character counts from 1, as on the form: character 2 is flags[1].
bool FlagOn(const char* flags, int character) { return flags[character - 1] == 'T'; }

}  // namespace

// ---- the screens' controls ----

DbfField** Pit36ScreenSlot(char table, const char* name) {
  // 'N', 'A' and 'B' name their tables; any other letter means the return table.
  const Pit36Table t = table == 'N'   ? kPit36Amounts
                       : table == 'A' ? kPit36Continuation
                       : table == 'B' ? kPit36Supplement
                                      : kPit36Return;
  TableBinding* b = Pit36Binding(t);
  return b ? BoundFieldSlot(b, name) : nullptr;
}

WigetDefinition* DefinePit36Control(int row, int col, const void* source, intptr_t extra, uint32_t type,
                                    Pit36ControlRoutine routine, Pit36ControlRoutine second) {
  // A null source, as Pit36ScreenSlot gives without a binding, defines no control, so callers must
  // be ready for a null result.
  if (!source) return nullptr;
  WigetDefinition* w = DefineWigetEx(row, col, source, extra, type);
  if (w) {
    w->routine = routine;
    w->second = second;
  }
  return w;
}

// ---- widget states ----------------------------------------------------------------------

void UpdatePit36WidgetStates(ReturnEntryContext* c) {
  // Derives the states from the current fields and context strings and stores no values, so it can
  // be called again after any change.
  if (!c) return;
  // Both marks must be 'N'. While either one is still blank, the account fields stay visible.
  const bool noAccount = Mark(A("A22")) == 'N' && Mark(A("A23")) == 'N';
  HideFields(c, kPit36Return, {"I10", "G03", "I11", "C05", "B03"}, noAccount);
  HideFields(c, kPit36Continuation, {"A21"}, Mark(R("A02")) == '1');
  const bool alone = IsFiledWithoutSpouse();
  HideSpouseSet(c, ScreenLayout(c), alone);
  // The rules below read the context's copies of the flag strings, not the table fields, so the
  // copies must be up to date before this call.
  if (c->variant != 30) return;
  // The marks of a change of the taxation rules (13 to 17) only from the
  // lump-sum and linear-tax menus, and there not to be changed.
  const bool fromAdvances = c->fromSource1 || c->fromSource3;
  for (int k = 12; k < 17; ++k) {
    Hide(c, &c->taxpayerFlags[k], !fromAdvances);
    Disable(c, &c->taxpayerFlags[k], fromAdvances);
  }
  // The reliefs the owner's card already decides.
  Disable(c, &c->firstString[1], PartnerFlag("RE6") == 'T');
  // A flag other than 'T' enables the control again. USN acts twice: it locks the fourth character
  // and hides the first.
  Disable(c, &c->firstString[2], PartnerFlag("UR4") == 'T');
  Disable(c, &c->firstString[3], PartnerFlag("USN") == 'T');
  Hide(c, &c->firstString[0], PartnerFlag("USN") == 'T');
  // The traineeship revenue with the relief for the young only.
  HideFields(c, kPit36Supplement, {"O199"}, c->firstString[0] != 'T');
  // Has to follow HideSpouseSet. O200 belongs to the spouse's set of variant 30, so a joint return
  // has just shown it, and this line hides it again unless the spouse's first character is 'T'.
  HideFields(c, kPit36Supplement, {"O200"}, alone || c->secondString[0] != 'T');
}

// Neither recomputes the return nor refreshes the control states; both are left to the caller.
void EmptyPit36SpousePartV30(ReturnEntryContext* c) {
  if (!c) return;
  ClearSpouseFields(kLayoutV30);
  // Fills 20 of the 21 characters, so the terminating zero in the last one stays. The same holds
  // for 13 of 14 below.
  std::memset(c->spouseFlags, 'N', 20);
  std::memset(c->secondString, 'N', 13);
  // The table fields get the same text as the working copies, so that both hold 'N' in every
  // position.
  if (DbfField* f = R("E10")) f4assign(f, std::string(20, 'N').c_str());
  if (DbfField* f = R("D04")) f4assign(f, std::string(13, 'N').c_str());
}

int OnTaxationMannerChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code != kWeStored || !c) return 0;
  // Runs for every stored manner, because a change to a joint return has to bring the spouse's
  // controls back. Emptying and recomputing below happen only without the spouse.
  UpdatePit36WidgetStates(c);
  if (!IsFiledWithoutSpouse()) return 0;
  // Taken from the year and not from the variant, so it can differ from the layout that the screen
  // was just hidden by.
  const Layout layout = LayoutOfYear(c->workingYear);
  ClearSpouseFields(layout);
  // With exactly one PIT/D in K02, the attacher goes to '3', the same value Pit36SetTaxFormOption
  // forces for a count above zero.
  if (layout == kLayout2019 || layout == kLayout2020) {
    if (V(R("K02")) == 1) SetMark(R("A11"), '3');
  } else if (layout != kLayout2021) {
    // ClearSpouseFields has just emptied these marks, and a blank is not read as 'N' by the
    // handlers that test for it, so an explicit 'N' is written.
    for (const char* name : {"A04", "A06", "A08", "A10", "A17"}) SetMark(R(name), 'N');
    SetMark(A("A20"), 'N');
  }
  // Comes last so that the totals are computed from the emptied fields.
  ComputePit36(0);
  return 0;
}

// ---- PIT/D -----------------------------------------------------------------------------

void Pit36SetTaxFormOption(ReturnEntryContext* c, int count) {
  // A count above zero forces '3' and hides A11. With a count of 0 a valid '1', '2' or '3' is
  // kept, and anything else, a blank included, becomes '3'.
  const char attacher = Mark(R("A11"));
  if (count > 0 || (attacher != '1' && attacher != '2' && attacher != '3')) SetMark(R("A11"), '3');
  HideFields(c, kPit36Return, {"A11"}, count > 0);
}

void Pit36HideByOption3(ReturnEntryContext* c, char code) { HideFields(c, kPit36Return, {"A12"}, code == '3'); }

// Shows the two fields for code '2' only; a blank code hides them too.
void Pit36ShowForOption2(ReturnEntryContext* c, char code) {
  HideFields(c, kPit36Return, {"H03", "H02"}, code != '2');
}

int OnPitDCountChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code != kWeStored || !c) return 0;
  Pit36SetTaxFormOption(c, static_cast<int>(V(R("K02"))));
  // A11 is read again here because the call above may have changed it. A count of 1 turns a '2'
  // into '3', which hides A12, H02 and H03.
  Pit36HideByOption3(c, Mark(R("A11")));
  Pit36ShowForOption2(c, Mark(R("A11")));
  return 0;
}

int OnPitDAttacherChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && Context()) Pit36HideByOption3(Context(), Mark(R("A11")));
  return 0;
}

int OnPitDFormCodeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && Context()) Pit36ShowForOption2(Context(), Mark(R("A11")));
  return 0;
}

// ---- amounts ---------------------------------------------------------------------------

int ValidateDeceasedLossDeduction(WigetEvent* e, WigetDefinition*, int32_t) {
  // The limit is what the three other deductions leave of O42: with 1000 in O42 and 200, 100 and
  // 50 in the others, 650 still passes and 650.01 is refused.
  return CheckAmount(e, ROUND(V(N("O42")) - (V(R("O05")) + V(A("O127")) + V(R("O07"))), 2), true);
}

int ValidateSpouseSocialContributions(WigetEvent* e, WigetDefinition*, int32_t) {
  // Built like the taxpayer's check, but the available amount is the sum of O85 and O02, and
  // storing the value does not recompute the return.
  return CheckAmount(e, ROUND(V(N("O85")) + V(R("O02")) - (V(R("O06")) + V(A("O128")) + V(R("O08"))), 2), false);
}

int ClampSpouseHealthContributions(WigetEvent* e, WigetDefinition*, int32_t) {
  const double limit = ROUND(V(R("O42")) - V(R("O43")), 2);
  // An amount above the limit is lowered to it without a message, where the other contribution
  // checks refuse the entry.
  if (e->code == kWeValidate && ROUND(e->newDouble, 2) > limit) e->newDouble = limit;
  // Entering, leaving, a key, the check and the stored value; not drawing.
  if (e->code == kWeEntered || e->code == kWeLeaving || e->code == kWeKey || e->code == kWeValidate ||
      e->code == kWeStored)
    ComputePit36(0);
  return 0;
}

int ValidateSharedReductionTaxpayer(WigetEvent* e, WigetDefinition*, int32_t) {
  // The two shares of O139 limit each other: each check subtracts the other's box. With 1000 in
  // O139 and 400 in O149, up to 600 passes here.
  return CheckAmount(e, ZerujMinusowe(V(A("O139")) - V(A("O149"))), true);
}

int ValidateSharedReductionSpouse(WigetEvent* e, WigetDefinition*, int32_t) {
  return CheckAmount(e, ZerujMinusowe(V(A("O139")) - V(A("O148"))), true);
}

namespace {

// The deduction must fit under both limits, so the lower one decides: with costs of 500 and an
// income of 300, 300.01 is refused.
int CheckRdDeduction(WigetEvent* e, double costs, double income, unsigned message) {
  if (e->code == kWeValidate && (ROUND(e->newDouble, 2) > ROUND(costs, 2) || ROUND(e->newDouble, 2) > ROUND(income, 2)))
    return Reject(e, message);
  if (e->code == kWeStored) ComputePit36(0);
  return 0;
}

}  // namespace

int ValidateTaxpayerRdDeduction(WigetEvent* e, WigetDefinition*, int32_t) {
  // The income limit is what is left of O11 after O13, so an earlier entry in O13 narrows the
  // deduction.
  return CheckRdDeduction(e, V(N("O113")), V(R("O11")) - V(R("O13")), kMsgRdTooBig);
}

int ValidateSpouseRdDeduction(WigetEvent* e, WigetDefinition*, int32_t) {
  return CheckRdDeduction(e, V(N("O114")), V(R("O12")) - V(R("O14")), kMsgSpouseRdTooBig);
}

// ---- the 1 % transfer and the organisation -----------------------------------------

void Pit36EnableByTransferAmount(ReturnEntryContext* c) {
  // Shown as soon as O62 holds any amount other than zero. Their contents are not emptied when
  // they are hidden.
  HideFields(c, kPit36Return, {"F09", "I04", "A15"}, V(R("O62")) == 0);
}

int ValidateTransferAmount(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (!c) return 0;
  if (e->code == kWeValidate) {
    // The entry and the maximum go through the same truncation, so they are compared in the same
    // steps.
    double value = TruncateOneDecimal(e->newDouble);
    const double maximum =
        TruncateOneDecimal(V(R("N02")) * TaxFiguresOfYearOrFirst(c->workingYear)->taxTransferShare);
    if (ROUND(value, 2) > ROUND(maximum, 2)) {
      // Too high an amount is replaced, not refused: with 1230 in N02 and a share of 0.01 the
      // maximum is 12.30, and an entry of 15 becomes 12.30 after the message.
      Uwaga(PrintfQStr(MSGID(kMsgMaximum), maximum));
      value = maximum;
    }
    e->newDouble = ROUND(value, 2);
  } else if (e->code == kWeStored) {
    Pit36EnableByTransferAmount(c);
  }
  return 0;
}

int ValidateKrsNumber(WigetEvent* e, WigetDefinition*, int32_t) {
  // Non-zero for characters from 32 to 255 that are not digits. Codes below 32 and above 255 give
  // 0, so editing and function keys are not affected.
  if (e->code == kWeKey) return e->key >= 32 && e->key <= 255 && (e->key < '0' || e->key > '9');
  if (e->code != kWeValidate || !e->text) return 0;
  const std::string typed = QuickStr(e->text, -1, kQsTrimLeft | kQsTrimRight);
  // The number is required only while O62 holds a transfer amount; without one it may stay empty.
  if (V(R("O62")) > 0 && typed.empty()) return Reject(e, kMsgNotEmpty);
  const std::string padded = ZeroPaddedDigits(typed.c_str());
  // The edit buffer has a fixed width. It is blanked first and then takes at most that many
  // characters, so a shorter number leaves no old digits behind and a longer one is cut. No
  // terminating zero is written.
  const int room = e->textLength > 0 ? e->textLength : static_cast<int>(padded.size());
  std::memset(e->text, ' ', static_cast<std::size_t>(room));
  std::memcpy(e->text, padded.data(), std::min(padded.size(), static_cast<std::size_t>(room)));
  return 0;
}

// ---- income rows -----------------------------------------------------------------------

namespace {

int Balance(WigetEvent* e, WigetDefinition* control, double (*balance)(const Pit36IncomeRowFields&)) {
  // The control keeps only a pointer to the row's fields, so that structure must live as long as
  // the control does.
  const auto* row = reinterpret_cast<const Pit36IncomeRowFields*>(control->extra);
  if (e->code != kWeStored || !row) return 0;
  const double b = balance(*row);
  // Income and loss come from one balance with opposite signs: revenue of 100 and costs of 130
  // give -30 for the income and 30 for the loss. A row may lack either field.
  if (row->income) f4assign_double(row->income, ZerujMinusowe(b));
  if (row->loss) f4assign_double(row->loss, ZerujMinusowe(-b));
  ComputePit36(0);
  return 0;
}

}  // namespace

int BalanceIncomeRow(WigetEvent* e, WigetDefinition* control, int32_t) {
  return Balance(e, control, [](const Pit36IncomeRowFields& r) { return V(r.revenue) - V(r.costs); });
}

int BalanceIncomeRowPartial(WigetEvent* e, WigetDefinition* control, int32_t) {
  // Only the third correction counts here: revenue of 1000, a correction of 50 and costs of 700
  // balance to 350.
  return Balance(e, control,
                 [](const Pit36IncomeRowFields& r) { return V(r.revenue) + V(r.correction[2]) - V(r.costs); });
}

int BalanceIncomeRowFull(WigetEvent* e, WigetDefinition* control, int32_t) {
  return Balance(e, control, [](const Pit36IncomeRowFields& r) {
    // The second correction adds to the costs, the other two to the revenue: 1000 + 200 + 50 - 700
    // - 100 gives 450.
    return V(r.revenue) + V(r.correction[0]) + V(r.correction[2]) - V(r.costs) - V(r.correction[1]);
  });
}

int MirrorAmountToLinkedField(WigetEvent* e, WigetDefinition* control, int32_t) {
  // Here extra is the linked field itself, not a row structure as in the balance routines. The
  // copy does not start a recomputation.
  auto* linked = reinterpret_cast<DbfField*>(control->extra);
  if (e->code == kWeStored && linked) f4assign_double(linked, e->newDouble);
  return 0;
}

// ---- years and exemptions --------------------------------------------------------------

void Pit36EnableYearField(ReturnEntryContext* c, DbfField* yearField, int off) {
  // Switching off writes 0. Switching on fills in the year before the working year, 2020 for 2021,
  // but only over a 0, so a year already entered stays.
  if (!yearField) return;
  if (off)
    f4assign_long(yearField, 0);
  else if (f4long(yearField) == 0 && c)
    f4assign_long(yearField, c->workingYear - 1);
  if (c && c->controls) {
    // The caller passes the field, while controls are known by slot, so the slot is searched for.
    // A field of another table would get its value but keep its control state.
    TableBinding* b = Pit36Binding(kPit36Return);
    for (int i = 0; b && i < kLayoutMaxFields; ++i)
      if (b->fields[i] == yearField) Hide(c, &b->fields[i], off != 0);
  }
}

namespace {

// The character of the exemption's year in the flag strings: 4 before
// variant 30, 3 from it.
int YearCharacter(const ReturnEntryContext* c) { return c->variant >= 30 ? 3 : 4; }
// One character before the year's in either numbering, so the two functions have to be changed
// together.
int ExemptIncomeCharacter(const ReturnEntryContext* c) { return c->variant >= 30 ? 2 : 3; }

// Off below variant 30 when the character is 'N', from it when it is not 'T'.
bool YearOff(const ReturnEntryContext* c, const char* flags) {
  // The two rules part on a blank: below variant 30 it leaves the year open, from 30 on it closes
  // it.
  const char ch = flags[YearCharacter(c) - 1];
  return c->variant >= 30 ? ch != 'T' : ch == 'N';
}

// Switching off loses the amount, and switching on again shows the field with 0. The amount must
// belong to the amounts table for its control to be found.
void ExemptIncome(ReturnEntryContext* c, DbfField* amount, bool off) {
  if (off && amount) f4assign_double(amount, 0);
  TableBinding* b = Pit36Binding(kPit36Amounts);
  for (int i = 0; b && amount && i < kLayoutMaxFields; ++i)
    if (b->fields[i] == amount) Hide(c, &b->fields[i], off);
}

}  // namespace

int OnEstateAdditionFlagChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Only an explicit 'N' closes the year; a blank mark leaves it open and fills in the previous
  // year.
  if (e->code == kWeStored && Context()) Pit36EnableYearField(Context(), R("L05"), Mark(A("A18")) == 'N');
  return 0;
}

int OnTaxpayerExemptionYearFlag(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code == kWeStored && c) Pit36EnableYearField(c, R("L02"), YearOff(c, c->taxpayerFlags));
  return 0;
}

int OnSpouseExemptionYearFlag(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code == kWeStored && c) Pit36EnableYearField(c, R("L03"), YearOff(c, c->spouseFlags));
  return 0;
}

int OnTaxpayerExemptionYearFlagPre2019(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && Context()) Pit36EnableYearField(Context(), R("L02"), Mark(R("A09")) == 'N');
  return 0;
}

int OnSpouseExemptionYearFlagPre2019(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code != kWeStored || !c) return 0;
  // For 2019 and 2020 the answer is the fourth character of the context's string; for other years
  // it is the mark in A10.
  const bool no = c->workingYear == 2019 || c->workingYear == 2020 ? c->spouseFlags[3] == 'N'
                                                                    : Mark(R("A10")) == 'N';
  // A return without the spouse closes the year whatever the flag says, so no default year is
  // written into the spouse's part.
  Pit36EnableYearField(c, R("L03"), IsFiledWithoutSpouse() || no);
  return 0;
}

int OnTaxpayerExemptIncomeFlag(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  // Anything but 'T' switches the amount off, a blank included. The handlers for the older marks
  // below switch it off only at 'N'.
  if (e->code == kWeStored && c) ExemptIncome(c, N("O14"), !FlagOn(c->taxpayerFlags, ExemptIncomeCharacter(c)));
  return 0;
}

int OnSpouseExemptIncomeFlag(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code == kWeStored && c) ExemptIncome(c, N("O57"), !FlagOn(c->spouseFlags, ExemptIncomeCharacter(c)));
  return 0;
}

int OnTaxpayerExemptIncomeFlagPre2019(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && Context()) ExemptIncome(Context(), N("O14"), Mark(R("A07")) == 'N');
  return 0;
}

int OnSpouseExemptIncomeFlagPre2019(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeStored && Context()) ExemptIncome(Context(), N("O57"), Mark(R("A08")) == 'N');
  return 0;
}

int ValidateRecentYear(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code != kWeValidate || !c) return 0;
  const long year = e->newLong;
  // 0 stands for no year and passes. Otherwise the five years before the working year are
  // accepted: 2016 to 2020 for 2021.
  if (year == 0 || (year >= c->workingYear - 5 && year <= c->workingYear - 1)) return 0;
  return Reject(e, kMsgBadYear);
}

// ---- the remaining callbacks ------------------------------------------------------------

int ValidateReturnDate(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // Both bindings must exist at this point; only their tables may be null.
  DbfTable* amounts = Pit36Binding(kPit36Amounts)->table;
  DbfTable* continuation = Pit36Binding(kPit36Continuation)->table;
  const long day = date4long(e->date);
  // The other tables' buffers are kept by the check; a closed one ends the list.
  const int duplicate = amounts && continuation
                            ? CheckDuplicateReturnDate(day, 1, kMsgDuplicateReturnDate, amounts, continuation, nullptr)
                            : CheckDuplicateReturnDate(day, 1, kMsgDuplicateReturnDate, nullptr);
  // The check has shown the message already.
  if (duplicate) e->message = nullptr;
  // The result still refuses the date when the message has been cleared.
  return duplicate;
}

int RecomputeOnAmountChange(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  if (e->code != kWeStored) return 0;
  // Works without a context too, since Hide passes over a null one, and the return is then still
  // recomputed.
  HideFields(c, kPit36Return, {"I12"}, V(R("O39")) == 0);
  ComputePit36(0);
  return 0;
}

// An entry outside 0 to 3 gives 0. The index follows the order of the F4 list in
// EmployeeCostsListAssist, so the list and the yearly figures must stay in step.
double Pit36StandardCosts(int workingYear, int entry) {
  return entry >= 0 && entry < 4 ? TaxFiguresOfYearOrFirst(workingYear)->employmentCosts[entry] : 0;
}

double Pit36StandardCostsMax(int workingYear) { return TaxFiguresOfYearOrFirst(workingYear)->employmentCostsMax; }

int EmployeeCostsListAssist(WigetEvent* e, WigetDefinition* control, int32_t) {
  // Without an active entry dialog the year comes from the program's options.
  const int year = Context() ? Context()->workingYear : MainOptions.workingYear;
  switch (e->code) {
    case kWeEntered:
      set_fun_help("F4", "Lista", 4);
      return 0;
    case kWeLeaving:
      // Pairs with the help set on entering; without it the F4 hint would stay after the field is
      // left.
      remove_fun_help("F4");
      return 0;
    case kWeStored:
      // Only a warning: the value is already stored and stays above the maximum.
      if (ROUND(e->newDouble, 2) > ROUND(Pit36StandardCostsMax(year), 2))
        Uwaga(PrintfQStr(MSGID(kMsgStandardMaximum), Pit36StandardCostsMax(year)));
      return 0;
    case kWeKey: {
      if (e->key != kKeyF4) return 0;
      static const char* const kEntries[] = {"1. Z jednego stosunku pracy"_cp, "2. Z kilku stosunków pracy"_cp,
                                             "3. Z jednego stosunku pracy dla dojeżdżających"_cp,
                                             "4. Kilka stosunków pracy dla dojeżdżających"_cp};
      CodeListEntry list[8];
      int width = 0;
      for (const char* t : kEntries) width = std::max(width, static_cast<int>(std::strlen(t)));
      ResetSelectionDefinition(list, sizeof list, width + 3, 3);
      // The list numbers its entries itself: the texts go without their "n. ".
      for (int i = 0; i < 4; ++i) DefineSelection(i, kEntries[i] + 3, nullptr, 0);
      const int chosen = OpenSelectionList(list, 0, -2, -2);
      FreeSelections(list);
      // A result outside the four entries leaves the amount as it was. F4 is reported as handled
      // in either case.
      if (chosen >= 0 && chosen < 4) WigetSetDouble(control, Pit36StandardCosts(year, chosen));
      return 1;
    }
    default:
      return 0;
  }
}

int WarnAboveScreenLimit(WigetEvent* e, WigetDefinition*, int32_t) {
  ReturnEntryContext* c = Context();
  // An amount equal to the limit gives no message, and one above it is kept after the warning.
  if (e->code == kWeStored && c && ROUND(e->newDouble, 2) > ROUND(c->amountLimit, 2))
    Uwaga(PrintfQStr(MSGID(kMsgStandardMaximum), c->amountLimit));
  return 0;
}
