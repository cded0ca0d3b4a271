/*
 * Builds the entry pages of the PIT/B, PIT/28B and PIT/28A attachments, with layouts that differ
 * by working year. Each Define function first hands its context to the attachment pages, then
 * starts numbered pages and places fields on them by row, column and name. A field goes to the
 * page started last, so the order of these calls matters. Typed amounts may carry a rule that
 * recomputes and redraws once a value is stored, while fields placed as shown carry none. The 2018
 * PIT/B layout also checks, when an amount is left, that its descriptive text and place are filled
 * in.
 */
#include "modules/tax/attachments/pages/business_pages.h"

#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/share_pages.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

int Year() { return EnvCurrent()->workingYear; }

// Turns a computation without parameters into a control rule. The computation is a template
// argument, so each instance is an ordinary function whose address fits WigetRoutine and which
// keeps no state.
template <void (*Compute)()>
int RecomputeRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  // Other events, such as leaving the control, return 0 with nothing recomputed.
  if (e->code != kWeStored) return 0;
  Compute();
  // The redraw comes after the computation, as drawing first would leave the old results on the
  // screen.
  RedrawAttachmentPages(c);
  return 0;
}
constexpr WigetRoutine kPitBFieldsRule = RecomputeRule<ComputePitBFields>;
constexpr WigetRoutine kPit28BSharesRule = RecomputeRule<ComputePit28BShares>;
// The years before 2018 share the six rates of the older form.
constexpr WigetRoutine kPit28BSharesOldRule = RecomputeRule<ComputeAttachmentSharesOld>;

// ---- PIT/B 2018 ----------------------------------------------------------------------

// The pairs of amounts, the text that names what they belong to and the
// place of activity.
struct PlacePair {
  // `textLabel` is what the warning calls the `text` field. The place has no label here because
  // the rule uses one wording for all five pairs.
  const char *first, *second, *text, *textLabel, *place;
};
// A pair's position here is the last number given to its amounts in DefinePitBPages2018: 0 for O01
// and O02, up to 4 for O19 and O21. Reordering the pairs without changing those numbers would make
// an amount check the text of another activity.
const PlacePair kPlacePairs[5] = {
    {"O01", "O02", "I01", "Rodzaj działalności"_cp, "I02"}, {"O04", "O05", "I03", "Rodzaj działalności"_cp, "I04"},
    {"O07", "O09", "I05", "Nazwa spółki"_cp, "I07"},        {"O13", "O15", "I08", "Nazwa spółki"_cp, "I10"},
    {"O19", "O21", "I11", "Nazwa spółki"_cp, "I13"},
};

// A name for which there is no field counts as empty, so the place rule reports it as missing
// instead of reading through a null pointer.
bool Empty(const char* name) {
  DbfField* f = AttachmentField(name);
  return !f || FieldIsEmpty(f);
}

// A row of amounts at `row`: the field's columns and whether each is typed.
void PlaceAmountRow(int row, std::initializer_list<const char*> fields, const int* columns, bool typed,
                    WigetRoutine rule, int width) {
  // `columns` is walked in step with `fields` and its length is not checked, so it needs at least
  // as many entries as there are names. Extra entries are harmless: a call with five names and six
  // columns leaves the last column free.
  int i = 0;
  // A row that is not typed drops the rule even if one is passed.
  for (const char* field : fields)
    PlaceAttachmentField({row, columns[i++], field, typed ? kFieldAmount : kFieldShown, typed ? rule : nullptr, width});
}

// The heading fields that both PIT/28B layouts share at the same positions. It starts no page
// itself, so the caller must have started page 0 just before.
void Pit28BHead() {
  PlaceAttachmentFields({{2, 21, "D01", kFieldNipPesel}, {6, 21, "F01", kFieldText},
                         {7, 21, "E01", kFieldText},     {8, 21, "DA1", kFieldDate}});
}

}  // namespace

// Serves the paired amounts of the 2018 PIT/B pages. Storing a value only recomputes; the check
// for missing descriptions waits until the control is left. It returns 0 on every path, also after
// a warning, so the user is brought back by the move to the missing field and not by the return
// value.
int PitB2018PlaceRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code == kWeStored) return kPitBFieldsRule(e, c, 0);
  if (e->code != kWeLeaving || !c) return 0;
  // The pages give the numbers 0 to 4, which the remainder leaves unchanged; a larger number would
  // wrap round to one of the five pairs.
  const PlacePair& pair = kPlacePairs[c->userValue % 5];
  // One amount other than zero, negative included, is enough to require the descriptions. With
  // both at zero the activity counts as unused and its text and place may stay empty.
  if (AttachmentAmount(pair.first) == 0 && AttachmentAmount(pair.second) == 0) return 0;
  const char* missing = nullptr;
  const char* to = nullptr;
  // The text is tested before the place and only the first gap is reported. With O04 at 100, I03
  // filled and I04 empty, pair 1 warns about the place and leads to I04. With I03 empty as well,
  // it warns about I03 first, and I04 comes up when an amount of the pair is left again.
  if (Empty(pair.text)) {
    missing = pair.textLabel;
    to = pair.text;
  } else if (Empty(pair.place)) {
    missing = "Miejsce prowadzenia działalności"_cp;
    to = pair.place;
  }
  if (!missing) return 0;
  Uwaga(PrintfQStr("Pole '%s' musi być wypełnione!"_cp, missing));
  // The warning is shown even when no control is found for the field; only the move is skipped
  // then.
  if (WigetDefinition* target = AttachmentFieldControl(to)) WigetToEnter(target);
  return 0;
}

// Four pages whose typed amounts carry the place rule with their pair number, while the shares M01
// to M03 carry the plain recompute rule, since no description depends on them. The ordinal is
// ignored: every attachment gets the same pages.
void DefinePitBPages2018(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  const WigetRoutine place = PitB2018PlaceRule, fields = kPitBFieldsRule;
  StartAttachmentPage(0, TaxResource<225>);
  PlaceAttachmentFields({{3, 21, "D01", kFieldNip},    {7, 21, "F01", kFieldText},       {8, 21, "E01", kFieldText},
                         {9, 21, "DA1", kFieldDate},   {16, 5, "I01", kFieldText},       {17, 33, "D03", kFieldText},
                         {19, 5, "I02", kFieldText},   {21, 33, "O01", kFieldAmount, place, 0, 0},
                         {22, 33, "O02", kFieldAmount, place, 0, 0}, {23, 33, "O03", kFieldShown}});
  StartAttachmentPage(1, TaxResource<226>);
  PlaceAttachmentFields({{5, 5, "I03", kFieldText},    {6, 33, "D04", kFieldText},       {8, 5, "I04", kFieldText},
                         {10, 33, "O04", kFieldAmount, place, 0, 1}, {11, 33, "O05", kFieldAmount, place, 0, 1},
                         {12, 33, "O06", kFieldShown}, {18, 5, "I05", kFieldText},       {19, 5, "I06", kFieldText},
                         {21, 12, "M01", kFieldAmount, fields}, {21, 36, "D05", kFieldNip}, {21, 65, "D06", kFieldText},
                         {23, 5, "I07", kFieldText}});
  StartAttachmentPage(2, TaxResource<227>);
  PlaceAttachmentFields({{5, 24, "O07", kFieldAmount, place, 0, 2}, {5, 49, "O08", kFieldShown},
                         {6, 24, "O09", kFieldAmount, place, 0, 2}, {6, 49, "O10", kFieldShown},
                         {7, 24, "O11", kFieldShown},  {7, 49, "O12", kFieldShown},
                         {12, 5, "I08", kFieldText},   {13, 5, "I09", kFieldText},       {15, 12, "M02", kFieldAmount, fields},
                         {15, 36, "D07", kFieldNip},   {15, 65, "D08", kFieldText},      {17, 5, "I10", kFieldText},
                         {21, 24, "O13", kFieldAmount, place, 0, 3}, {21, 49, "O14", kFieldShown},
                         {22, 24, "O15", kFieldAmount, place, 0, 3}, {22, 49, "O16", kFieldShown},
                         {23, 24, "O17", kFieldShown}, {23, 49, "O18", kFieldShown}});
  // The last page has its own screen for 2018, and its switches below sit on other rows to match.
  // The fields placed in between have the same positions on both screens.
  StartAttachmentPage(3, Year() == 2018 ? TaxResource<228> : TaxResource<220>);
  PlaceAttachmentFields({{4, 5, "I11", kFieldText},    {5, 5, "I12", kFieldText},        {6, 12, "M03", kFieldAmount, fields},
                         {6, 36, "D09", kFieldNip},    {6, 65, "D10", kFieldText},       {8, 5, "I13", kFieldText},
                         {10, 24, "O19", kFieldAmount, place, 0, 4}, {10, 49, "O20", kFieldShown},
                         {11, 24, "O21", kFieldAmount, place, 0, 4}, {11, 49, "O22", kFieldShown},
                         {12, 24, "O23", kFieldShown}, {12, 49, "O24", kFieldShown},
                         {15, 16, "O25", kFieldShown}, {16, 16, "O26", kFieldShown},
                         {15, 59, "O27", kFieldShown}, {16, 59, "O28", kFieldShown}});
  // 2018 has two switches, A03 and A04, on rows 20 and 21. For 2017 there are three, with A02 on
  // row 19 and the other two moved to rows 22 and 23. Years before 2017 get none of them.
  if (Year() == 2018) {
    PlaceAttachmentFields({{20, 32, "A03", kFieldSwitch}, {21, 32, "A04", kFieldSwitch}});
  } else if (Year() >= 2017) {
    // Section E of the statements: from 2017.
    PlaceAttachmentFields({{19, 75, "A02", kFieldSwitch}, {22, 32, "A03", kFieldSwitch}, {23, 32, "A04", kFieldSwitch}});
  }
}

// The number of pages depends on the ordinal. Attachment 1 gets three pages, with O01 to O04 at
// the top and the closing amounts at the end; any other ordinal gets two pages holding only the
// two blocks with a share, M01 and M02. Amounts and shares carry separate routines here, unlike
// the 2018 layout.
void DefinePitBPages2019(AttachmentContext* context, int ordinal) {
  UseAttachmentPagesContext(context);
  const bool first = ordinal == 1;
  const WigetRoutine amount = PitBAmountRoutine, share = PitBShareRoutine;
  StartAttachmentPage(0, TaxResource<726>);
  PlaceAttachmentFields({{4, 17, "F01", kFieldText}, {4, 56, "E01", kFieldText},
                         {5, 17, "DA1", kFieldDate}, {5, 56, "D01", kFieldNip}});
  // Rows 8 and 9 are filled for attachment 1 only. The screen is the same for the others, which
  // simply have no fields there.
  if (first)
    PlaceAttachmentFields({{8, 25, "O01", kFieldAmount, amount}, {8, 53, "O02", kFieldAmount, amount},
                           {9, 25, "O03", kFieldShown},          {9, 53, "O04", kFieldShown}});
  PlaceAttachmentFields({{12, 9, "I05", kFieldText},  {13, 9, "I06", kFieldText},  {14, 9, "D05", kFieldNip},
                         {15, 9, "M01", kFieldAmount, share},
                         {17, 25, "O07", kFieldAmount, amount}, {17, 53, "O08", kFieldShown},
                         {18, 25, "O09", kFieldAmount, amount}, {18, 53, "O10", kFieldAmount, amount},
                         {19, 25, "O11", kFieldShown}, {19, 53, "O12", kFieldShown},
                         {20, 25, "O05", kFieldShown}, {20, 53, "O06", kFieldShown}});
  StartAttachmentPage(1, TaxResource<727>);
  PlaceAttachmentFields({{3, 9, "I08", kFieldText},   {4, 9, "I09", kFieldText},   {5, 9, "D07", kFieldNip},
                         {6, 9, "M02", kFieldAmount, share},
                         {8, 25, "O13", kFieldAmount, amount}, {8, 53, "O14", kFieldShown},
                         {9, 25, "O15", kFieldAmount, amount}, {9, 53, "O16", kFieldAmount, amount},
                         {10, 25, "O17", kFieldShown}, {10, 53, "O18", kFieldShown},
                         {11, 25, "O19", kFieldShown}, {11, 53, "O20", kFieldShown}});
  // Later attachments end here, so O21 to O32 and the suspended partnerships below are placed on
  // the first one only.
  if (!first) return;
  PlaceAttachmentFields({{15, 25, "O25", kFieldShown}, {15, 53, "O26", kFieldShown},
                         {16, 25, "O27", kFieldShown}, {16, 53, "O28", kFieldShown},
                         {20, 53, "O21", kFieldAmount, amount}, {21, 53, "O22", kFieldShown},
                         {22, 53, "O23", kFieldShown}, {23, 53, "O24", kFieldShown}});
  const bool from2020 = Year() >= 2020;
  StartAttachmentPage(2, from2020 ? TaxResource<733> : TaxResource<728>);
  PlaceAttachmentFields({{4, 25, "O29", kFieldShown}, {4, 54, "O30", kFieldShown},
                         {5, 25, "O31", kFieldShown}, {5, 54, "O32", kFieldShown}});
  // The suspended partnerships: from row 18 (2020, 2021, after the social
  // contributions of part E) or 13.
  const int top = from2020 ? 18 : 13;
  // O33 exists only in the layout from 2020, on a row above the partnerships. There I14 lands on
  // row 18 and H02 on row 25; in the older layout they are on rows 13 and 20.
  if (from2020) PlaceAttachmentField({10, 66, "O33", kFieldAnySign});
  PlaceAttachmentFields({{top, 7, "I14", kFieldText},     {top + 1, 7, "D11", kFieldNip},
                         {top + 2, 20, "H01", kFieldText}, {top + 5, 7, "I15", kFieldText},
                         {top + 6, 7, "D12", kFieldNip},   {top + 7, 20, "H02", kFieldText}});
}

// Four pages: the heading with the first share, that share's amounts, the second share with its
// amounts, and a last page of shown rows and partnership texts. The ordinal is not used.
void DefinePit28BPages2019(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  // The shares M01 and M02 get a routine of their own, while the typed amounts get the common
  // recompute rule. The 2018 layout gives one rule to both.
  const WigetRoutine share = Pit28BShareRoutine2021, sums = kPit28BSharesRule;
  // The steps of 12 leave one free column between fields of width 11, the first taking 7 to 17 and
  // the next starting at 19. Widening the fields means moving these columns too.
  static constexpr int kColumns[6] = {7, 19, 31, 43, 55, 67};
  StartAttachmentPage(0, TaxResource<607>);
  Pit28BHead();
  PlaceAttachmentFields({{16, 3, "I01", kFieldText}, {17, 3, "I02", kFieldText},
                         {19, 13, "D03", kFieldNip}, {21, 43, "M01", kFieldAmount, share}});
  StartAttachmentPage(1, TaxResource<608>);
  PlaceAttachmentField({3, 49, "O01", kFieldShown, nullptr, 11});
  PlaceAmountRow(7, {"O02", "O03", "O04", "O05", "O06", "O07"}, kColumns, true, sums, 11);
  PlaceAmountRow(9, {"O08", "O09", "O10", "O11", "O12", "O13"}, kColumns, true, sums, 11);
  PlaceAttachmentField({11, 49, "O14", kFieldShown, nullptr, 11});
  PlaceAmountRow(15, {"O15", "O16", "O17", "O18", "O19", "O20"}, kColumns, false, nullptr, 11);
  PlaceAmountRow(17, {"O21", "O22", "O23", "O24", "O25", "O26"}, kColumns, false, nullptr, 11);
  // The second share repeats the pattern of the first with names 26 higher: O02 becomes O28, O14
  // becomes O40 and O26 becomes O52.
  StartAttachmentPage(2, TaxResource<609>);
  PlaceAttachmentFields({{4, 3, "I06", kFieldText}, {5, 3, "I07", kFieldText}, {6, 13, "D05", kFieldNip},
                         {8, 49, "M02", kFieldAmount, share}, {9, 49, "O27", kFieldShown, nullptr, 11}});
  PlaceAmountRow(13, {"O28", "O29", "O30", "O31", "O32", "O33"}, kColumns, true, sums, 11);
  PlaceAmountRow(15, {"O34", "O35", "O36", "O37", "O38", "O39"}, kColumns, true, sums, 11);
  PlaceAttachmentField({17, 49, "O40", kFieldShown, nullptr, 11});
  PlaceAmountRow(21, {"O41", "O42", "O43", "O44", "O45", "O46"}, kColumns, false, nullptr, 11);
  PlaceAmountRow(23, {"O47", "O48", "O49", "O50", "O51", "O52"}, kColumns, false, nullptr, 11);
  // Nothing on the two amount rows of this page is typed; O53 to O64 only display values.
  StartAttachmentPage(3, TaxResource<610>);
  PlaceAmountRow(6, {"O53", "O54", "O55", "O56", "O57", "O58"}, kColumns, false, nullptr, 11);
  PlaceAmountRow(8, {"O59", "O60", "O61", "O62", "O63", "O64"}, kColumns, false, nullptr, 11);
  PlaceAttachmentFields({{17, 7, "I03", kFieldText}, {18, 7, "D04", kFieldNip}, {19, 20, "H01", kFieldText},
                         {22, 7, "I04", kFieldText}, {23, 7, "D06", kFieldNip}, {24, 20, "H02", kFieldText}});
}

// The older layout spreads the same O01 to O64 over five pages instead of four, with the second
// share and its amounts on separate pages. It also serves the years before 2018, which differ only
// in the rule chosen below.
void DefinePit28BPages2018(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  // The choice is made while the pages are built and stays with the placed controls, so a change
  // of the working year takes effect only when the pages are defined again.
  const WigetRoutine sums = Year() < 2018 ? kPit28BSharesOldRule : kPit28BSharesRule;
  static constexpr int kColumns[6] = {2, 15, 28, 41, 54, 67};
  StartAttachmentPage(0, TaxResource<38>);
  Pit28BHead();
  PlaceAttachmentFields({{15, 4, "I01", kFieldText}, {16, 4, "I02", kFieldText}, {18, 15, "D03", kFieldNip},
                         {20, 45, "M01", kFieldAmount, sums}, {22, 45, "O01", kFieldShown}});
  StartAttachmentPage(1, TaxResource<39>);
  PlaceAmountRow(6, {"O02", "O03", "O04", "O05", "O06", "O07"}, kColumns, true, sums, 11);
  PlaceAmountRow(9, {"O08", "O09", "O10", "O11", "O12", "O13"}, kColumns, true, sums, 11);
  PlaceAttachmentField({11, 45, "O14", kFieldShown});
  PlaceAmountRow(16, {"O15", "O16", "O17", "O18", "O19", "O20"}, kColumns, false, nullptr, 11);
  PlaceAmountRow(19, {"O21", "O22", "O23", "O24", "O25", "O26"}, kColumns, false, nullptr, 11);
  StartAttachmentPage(2, TaxResource<40>);
  PlaceAttachmentFields({{6, 5, "I06", kFieldText}, {7, 5, "I07", kFieldText}, {9, 15, "D05", kFieldNip},
                         {11, 45, "M02", kFieldAmount, sums}, {13, 45, "O27", kFieldShown}});
  StartAttachmentPage(3, TaxResource<41>);
  PlaceAmountRow(6, {"O28", "O29", "O30", "O31", "O32", "O33"}, kColumns, true, sums, 11);
  PlaceAmountRow(9, {"O34", "O35", "O36", "O37", "O38", "O39"}, kColumns, true, sums, 11);
  PlaceAttachmentField({11, 45, "O40", kFieldShown});
  PlaceAmountRow(16, {"O41", "O42", "O43", "O44", "O45", "O46"}, kColumns, false, nullptr, 11);
  PlaceAmountRow(19, {"O47", "O48", "O49", "O50", "O51", "O52"}, kColumns, false, nullptr, 11);
  StartAttachmentPage(4, TaxResource<42>);
  PlaceAmountRow(9, {"O53", "O54", "O55", "O56", "O57", "O58"}, kColumns, false, nullptr, 11);
  // O64 is left out of this row because PlaceAmountRow can give only the typed or the shown kind,
  // and this field needs kFieldAnySign. It is placed separately at 67, the sixth entry of
  // kColumns, to complete the row.
  PlaceAmountRow(12, {"O59", "O60", "O61", "O62", "O63"}, kColumns, false, nullptr, 11);
  PlaceAttachmentField({12, 67, "O64", kFieldAnySign, nullptr, 11});
}

// Two pages: the heading with the texts, then the revenue boxes. No amount here carries a rule, so
// storing one recomputes nothing from this code. Boxes on the same row belong to the same rate,
// and the column tells whose revenue it is.
void DefinePit28APages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<24>);
  PlaceAttachmentFields({{2, 20, "D01", kFieldNipPesel}, {7, 20, "F01", kFieldText}, {8, 20, "E01", kFieldText},
                         {9, 20, "DA1", kFieldDate},     {16, 6, "I01", kFieldText}, {19, 6, "I02", kFieldText},
                         {20, 6, "I03", kFieldText}});
  StartAttachmentPage(1, TaxResource<25>);
  // The revenue by rate: field, row, column.
  struct Box {
    const char* field;
    int row, col;
  };
  // 2018 has a line more than the other years, O16 and O17 on row 18, which shifts the rows around
  // it. It therefore has tables of its own and returns before the common one.
  if (Year() == 2018) {
    static constexpr Box kOwn[] = {{"O01", 10, 12}, {"O02", 12, 12}, {"O03", 14, 12},
                                   {"O04", 16, 12}, {"O05", 20, 12}, {"O06", 22, 12}};
    static constexpr Box kRentAndFarm[] = {{"O07", 14, 30}, {"O16", 18, 30}, {"O08", 8, 48}};
    static constexpr Box kAuthority[] = {{"O15", 8, 66},  {"O09", 10, 66}, {"O10", 12, 66}, {"O11", 14, 66},
                                         {"O12", 16, 66}, {"O17", 18, 66}, {"O13", 20, 66}, {"O14", 22, 66}};
    for (const Box& b : kOwn) PlaceAttachmentField({b.row, b.col, b.field, kFieldAmount});
    // For 2018 the rental and farm boxes O07, O16 and O08 appear only when the attachment belongs
    // to a PIT-28 return. A null context leaves them out as well.
    if (context && context->returnKind == kReturnPit28)
      for (const Box& b : kRentAndFarm) PlaceAttachmentField({b.row, b.col, b.field, kFieldAmount});
    for (const Box& b : kAuthority) PlaceAttachmentField({b.row, b.col, b.field, kFieldAmount});
    return;
  }
  static constexpr Box kBoxes[] = {{"O01", 9, 12},  {"O02", 11, 12}, {"O03", 13, 12}, {"O04", 15, 12},
                                   {"O05", 17, 12}, {"O06", 19, 12}, {"O07", 13, 30}, {"O08", 7, 48},
                                   {"O15", 7, 66},  {"O09", 9, 66},  {"O10", 11, 66}, {"O11", 13, 66},
                                   {"O12", 15, 66}, {"O13", 17, 66}, {"O14", 19, 66}};
  for (const Box& b : kBoxes) {
    // The 2 % revenue is entered from 2016; 2015 shows its line empty.
    const bool twoPercent = b.field[2] == '8' || (b.field[1] == '1' && b.field[2] == '5');
    // The test above reads the characters of the name: O08 matches by its last digit, O15 by both
    // digits, and O05 stays because its first digit is 0. For 2015 this places 13 of the 15 boxes.
    // A new name ending in 8 would be caught too.
    if (twoPercent && Year() == 2015) continue;
    PlaceAttachmentField({b.row, b.col, b.field, kFieldAmount});
  }
}

// The first page is the same as in DefinePit28APages, but the second turns the table round: each
// rate is a column here, not a row. There are no O08 and O15 boxes, and the working year is not
// consulted.
void DefinePit28APages2014(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  StartAttachmentPage(0, TaxResource<24>);
  PlaceAttachmentFields({{2, 20, "D01", kFieldNipPesel}, {7, 20, "F01", kFieldText}, {8, 20, "E01", kFieldText},
                         {9, 20, "DA1", kFieldDate},     {16, 6, "I01", kFieldText}, {19, 6, "I02", kFieldText},
                         {20, 6, "I03", kFieldText}});
  // The rates across: own activity, rental, set by the tax authority.
  StartAttachmentPage(1, TaxResource<2413>);
  static constexpr const char* kOwn[] = {"O01", "O02", "O03", "O04", "O05", "O06"};
  static constexpr const char* kAuthority[] = {"O09", "O10", "O11", "O12", "O13", "O14"};
  // The two arrays run in parallel, so index i is one rate in both rows. The columns come out as
  // 3, 15, 27, 39, 51 and 63, one free column apart at width 11.
  for (int i = 0; i < 6; ++i) {
    PlaceAttachmentField({8, 3 + 12 * i, kOwn[i], kFieldAmount, nullptr, 11});
    PlaceAttachmentField({16, 3 + 12 * i, kAuthority[i], kFieldAmount, nullptr, 11});
  }
  // The only rental box stands in column 27, which is 3 + 12 * 2, so it shares the third rate with
  // O03 above and O11 below.
  PlaceAttachmentField({12, 27, "O07", kFieldAmount, nullptr, 11});
}
