/*
 * Builds the editor's PIT/O pages for 2018 to 2024 from one table per layout, so that a year
 * differs mainly in data and little in code. An entry function picks the table and hands it to
 * DefinePitOPages, which places the identification, the amounts of parts B and C, the donees and
 * the children in that order. These steps share a Build, whose last started page decides when a
 * page break is due, so the tables and the steps must run in rising page order. The first row of
 * the form carries the amounts; further rows repeat the identification and the donees, and up to
 * 2021 the children too.
 */
#include "modules/tax/attachments/pito/pito_pages.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/cards/dictionaries.h"
#include "common/cards/identifier_controls.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/pito/pito_rules.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// Return kinds a row of the form leaves out.
enum : unsigned {
  // Bits, so one row can name several returns: kNotOn36L | kNotOn28 is 3 and leaves the row out on
  // either of the two. Excluded tests each bit by itself.
  kNotOn36L = 1,
  kNotOn28 = 2,
  kOnlyWithChildPart = 4,  // PIT-36, PIT-37 and PIT-36S only
};

// What a control of a row is.
enum PitOKind {
  kBox,          // a donation box or a total, shown
  kIncome,       // a part-B amount
  kInternet,     // the Internet expenses, limited
  // Set in the tables from 2021, where H01 must be filled in and the taxpayer's amount has its own
  // routine. Earlier tables give O13 as kIncome, and PartsBAndC then finds the row by its name.
  kOtherIncome,  // O13 / O14
  kTax,          // a part-C amount
  // The same split for the tax side, set from 2020 on; before that O23 is a plain kTax row and H02
  // may stay empty.
  kOtherTax,     // O23 / O24
  kChildBox,     // O21 / O22
};

// A row of parts B or C: the taxpayer's and the spouse's field.
struct PitOAmountRow {
  // The page is an index into PitOLayout::pages, counted from 0, while the row is the screen row
  // on that page. The rows of a table must stand in page order, because PartsBAndC starts pages as
  // it meets them.
  int page, row;
  const char *taxpayer, *spouse;
  PitOKind kind;
  // Zero by default, so a row without this last value appears on every return kind.
  unsigned notOn = 0;
};

// How part A, the donees and the children are laid out.
enum IdStyle {
  kIdColumn,      // 2018: each person's four fields under each other at column 21
  kIdTwoColumns,  // 2019, 2020: surname and first name, then NIP and birth date
  kIdGrid,        // from 2021: the two persons side by side
};
enum DoneeStyle {
  kDoneeInline,   // 2018: the amounts and the kind on the block's first row
  kDoneeKindRow,  // 2019-2021: the kind at column 12 beside the amounts
  kDoneeHeading,  // from 2022: the amounts on the heading, the kind below
};
enum ChildStyle {
  kChildrenTyped,   // up to 2021: identification, then months and relief
  kChildrenMarked,  // from 2022: family marks, months, relief, identification
};

// A form of the family.
struct PitOLayout {
  // Indexed by the page numbers of the tables below; entries not given are null. Every page number
  // used by an amount, a donee or a child therefore needs its text page here.
  int (*pages[8])();       // the text pages
  IdStyle idStyle;
  bool spouseIdByManner;   // the spouse's part A by the taxation manner (up to 2020)
  int taxpayerColumn, spouseColumn;
  const PitOAmountRow* amounts;
  int amountCount;
  // PartsBAndC uses the row and the column and puts the field on the page its amount row has just
  // started. The page given here must thus be that of the O13 row; the same holds for H02 with O23
  // and for K02 with O21.
  int otherIncomeKind[3];  // page, row, column of H01
  int otherTaxKind[3];     // of H02
  int childCount[3];       // page, row, column of K02
  int disabledColumn;      // A17 beside K02; 0 none
  bool typedCount;         // K02 typed (up to 2021)
  // Decides alone when true: the relief fields are then open to entry whatever the caller's mode.
  // When false, the children's own reliefs are read-only, and the part-C boxes open only in the
  // return's tax check.
  bool typedReliefs;       // the children's reliefs typed (2018, 2019)
  // The page serves as a switch, where below 0 means no totals line; the line itself goes on the
  // page of the child box row, at the row given here.
  int childTotals[2];      // page and row of the totals over the rows; page -1 none
  int doneeCount;
  DoneeStyle doneeStyle;
  int doneeTop[8][2];      // page and first row of each donee's block
  bool countryList;
  int childSlots;
  ChildStyle childStyle;
  // Slots are counted from 1 in the code, so slot n has its block at index n - 1, here and in
  // kChildFields.
  int childPage[8][2];     // page and first row of each child's block
  const CodeListEntry* kinds;
  // The list for a PIT-36L; up to 2021 the layouts give the same list twice.
  const CodeListEntry* kinds36L;
  bool childrenOnTotals = false;  // the return's number of children on the totals row (2020, 2021)
};

// The character is the code of the kind, the number in the text just its place in that year's
// list. The two part company from 2021, so code must compare the character. The null entry ends
// the list.
const CodeListEntry kKinds2018[] = {
    {"1. na działalność pożytku publicznego"_cp, '1'}, {"2. na cele kultu religijnego         "_cp, '2'},
    {"3. na cele krwiodawstwa              "_cp, '3'}, {"4. wynikająca z odrębnych ustaw      "_cp, '4'},
    {nullptr, 0}};
const CodeListEntry kKinds2019[] = {
    {"1. na działalność pożytku publicznego"_cp, '1'}, {"2. na cele kultu religijnego         "_cp, '2'},
    {"3. na cele krwiodawstwa              "_cp, '3'}, {"4. wynikająca z odrębnych ustaw      "_cp, '4'},
    {"5. na cele kształcenia zawodowego    "_cp, '5'}, {nullptr, 0}};
const CodeListEntry kKinds2020[] = {
    {"1. na działalność pożytku publicznego"_cp, '1'}, {"2. na cele kultu religijnego         "_cp, '2'},
    {"3. na cele krwiodawstwa              "_cp, '3'}, {"4. wynikająca z odrębnych ustaw      "_cp, '4'},
    {"5. na cele kształcenia zawodowego    "_cp, '5'}, {"6. na przeciwdziałanie COVID-19      "_cp, '6'},
    {"7. tabletów i laptopów               "_cp, '7'}, {nullptr, 0}};
// The order changes here but the codes keep their meaning: vocational training is now shown as 4
// and still coded '5', and separate acts are shown as 8 and still coded '4'. Renumbering the codes
// to match the texts would change what a chosen kind means between years.
const CodeListEntry kKinds2021[] = {
    {"1. organizacjom pożytku publicznego"_cp, '1'}, {"2. na cele kultu religijnego       "_cp, '2'},
    {"3. na cele krwiodawstwa            "_cp, '3'}, {"4. na cele kształcenia zawodowego  "_cp, '5'},
    {"5. na odbudowę pałaców i kamienic  "_cp, '8'}, {"6. na przeciwdziałanie COVID-19    "_cp, '6'},
    {"7. tabletów i laptopów             "_cp, '7'}, {"8. wynikająca z odrębnych ustaw    "_cp, '4'},
    {nullptr, 0}};
// The texts start again from 1, but the codes are those of the full list, so '5' means vocational
// training on a PIT-36L as well.
const CodeListEntry kKinds2022Pit36L[] = {
    {"1. na cele kształcenia zawodowego"_cp, '5'}, {"2. na przeciwdziałanie COVID-19  "_cp, '6'},
    {"3. tabletów i laptopów           "_cp, '7'}, {"4. wynikająca z odrębnych ustaw  "_cp, '4'},
    {nullptr, 0}};
const CodeListEntry kKinds2023[] = {
    {"1. organizacjom pożytku publicznego  "_cp, '1'}, {"2. na cele kultu religijnego        "_cp, '2'},
    {"3. na cele krwiodawstwa             "_cp, '3'}, {"4. na cele kształcenia zawodowego   "_cp, '5'},
    {"5. na odbudowę pałaców i kamienic   "_cp, '8'}, {"6. wynikająca z odrębnych ustaw     "_cp, '4'},
    {nullptr, 0}};
const CodeListEntry kKinds2023Pit36L[] = {
    {"1. na cele kształcenia zawodowego"_cp, '5'}, {"2. wynikająca z odrębnych ustaw  "_cp, '4'}, {nullptr, 0}};

// Takes the table by reference to get its length at compile time. The layout holds a plain pointer
// to the rows, from which the length could no longer be told; a pointer passed here does not
// compile.
template <std::size_t N>
constexpr int Count(const PitOAmountRow (&)[N]) {
  return static_cast<int>(N);
}

// ---- 2018 ----------------------------------------------------------------------------
constexpr PitOAmountRow kAmounts2018[] = {
    {0, 16, "O01", "O02", kBox},      {0, 17, "O35", "O36", kBox},
    {0, 18, "O37", "O38", kBox},      {0, 19, "O03", "O04", kBox},
    {0, 20, "O05", "O06", kIncome},   {0, 21, "O07", "O08", kIncome},
    {0, 22, "O09", "O10", kInternet}, {0, 23, "O11", "O12", kIncome, kOnlyWithChildPart},
    {0, 24, "O33", "O34", kIncome},   {1, 5, "O13", "O14", kIncome},
    {1, 7, "O15", "O16", kBox},       {1, 13, "O17", "O18", kTax},
    {1, 14, "O19", "O20", kTax},      {1, 15, "O21", "O22", kChildBox, kOnlyWithChildPart},
    {1, 17, "O31", "O32", kTax},      {1, 20, "O23", "O24", kTax},
    {1, 22, "O25", "O26", kBox},
};
// The values are given by position, so a new member of PitOLayout in the middle shifts all that
// follow in every layout. The totals line at row 16 falls in the gap between the child box on row
// 15 and the next amount on row 17.
const PitOLayout kLayout2018 = {
    {TaxResource<287>, TaxResource<288>, TaxResource<289>, TaxResource<290>, TaxResource<291>},
    kIdColumn, true, 50, 67, kAmounts2018, Count(kAmounts2018),
    {1, 4, 15}, {1, 19, 14}, {1, 15, 38}, 0, true, true, {1, 16},
    5, kDoneeInline, {{2, 3}, {2, 8}, {2, 13}, {2, 18}, {2, 23}}, false,
    6, kChildrenTyped, {{3, 5}, {3, 12}, {3, 19}, {4, 5}, {4, 12}, {4, 19}},
    kKinds2018, kKinds2018};

// ---- 2019 to 2021 --------------------------------------------------------------------
constexpr PitOAmountRow kAmounts2019[] = {
    {0, 12, "O01", "O02", kBox},           {0, 13, "O35", "O36", kBox},
    {0, 14, "O37", "O38", kBox},           {0, 15, "O63", "O64", kBox},
    {0, 16, "O03", "O04", kBox, kNotOn28}, {0, 17, "O05", "O06", kIncome},
    {0, 18, "O07", "O08", kIncome},        {0, 19, "O09", "O10", kInternet},
    {0, 20, "O11", "O12", kIncome},        {0, 21, "O33", "O34", kIncome},
    {0, 22, "O13", "O14", kIncome},        {0, 24, "O15", "O16", kBox},
    {1, 4, "O17", "O18", kTax},            {1, 5, "O19", "O20", kTax},
    {1, 6, "O21", "O22", kChildBox, kOnlyWithChildPart},
    {1, 8, "O31", "O32", kTax},            {1, 9, "O23", "O24", kTax},
    {1, 11, "O25", "O26", kBox},
};
// A macro because an array member cannot be initialised from another array, only from a braced
// list. It holds six blocks of page and first row, seven rows apart, three to a page.
#define PITO_TYPED_CHILDREN \
  { {3, 7}, {3, 14}, {3, 21}, {4, 7}, {4, 14}, {4, 21} }
const PitOLayout kLayout2019 = {
    {TaxResource<738>, TaxResource<739>, TaxResource<740>, TaxResource<741>, TaxResource<742>},
    kIdTwoColumns, true, 52, 66, kAmounts2019, Count(kAmounts2019),
    {0, 23, 11}, {1, 10, 11}, {1, 6, 35}, 0, true, true, {1, 7},
    5, kDoneeKindRow, {{1, 17}, {1, 21}, {2, 3}, {2, 7}, {2, 11}}, true,
    6, kChildrenTyped, PITO_TYPED_CHILDREN, kKinds2019, kKinds2019};

constexpr PitOAmountRow kAmounts2020[] = {
    {0, 10, "O01", "O02", kBox},           {0, 11, "O35", "O36", kBox},
    {0, 12, "O37", "O38", kBox},           {0, 13, "O63", "O64", kBox},
    {0, 14, "O69", "O71", kBox},           {0, 15, "O70", "O72", kBox},
    {0, 16, "O03", "O04", kBox, kNotOn28}, {0, 17, "O05", "O06", kIncome},
    {0, 18, "O07", "O08", kIncome},        {0, 19, "O09", "O10", kInternet},
    {0, 20, "O11", "O12", kIncome},        {0, 21, "O33", "O34", kIncome},
    {0, 22, "O13", "O14", kIncome},        {0, 24, "O15", "O16", kBox},
    {1, 4, "O17", "O18", kTax},            {1, 5, "O19", "O20", kTax},
    {1, 6, "O21", "O22", kChildBox, kOnlyWithChildPart},
    {1, 8, "O31", "O32", kTax},            {1, 9, "O23", "O24", kOtherTax},
    {1, 11, "O25", "O26", kBox},
};
// The blocks stand four rows apart: with the top at 17, the amounts and the kind take row 17, the
// name 18 and the country 19, and the next block starts at 21.
#define PITO_DONEES_2020 \
  { {1, 17}, {1, 21}, {2, 3}, {2, 7}, {2, 11}, {2, 15}, {2, 19} }
// Differs from 2019 in two more donees, in the children's reliefs no longer typed and in the
// number of children shown on the totals line, which the last value turns on.
const PitOLayout kLayout2020 = {
    {TaxResource<748>, TaxResource<739>, TaxResource<749>, TaxResource<741>, TaxResource<742>},
    kIdTwoColumns, true, 52, 66, kAmounts2020, Count(kAmounts2020),
    {0, 23, 11}, {1, 10, 11}, {1, 6, 35}, 0, true, false, {1, 7},
    7, kDoneeKindRow, PITO_DONEES_2020, true,
    6, kChildrenTyped, PITO_TYPED_CHILDREN, kKinds2020, kKinds2020, true};

constexpr PitOAmountRow kAmounts2021[] = {
    {0, 9, "O01", "O02", kBox},            {0, 10, "O35", "O36", kBox},
    {0, 11, "O37", "O38", kBox},           {0, 12, "O63", "O64", kBox},
    {0, 13, "O73", "O74", kBox},           {0, 14, "O69", "O71", kBox},
    {0, 15, "O70", "O72", kBox},           {0, 16, "O03", "O04", kBox, kNotOn28},
    {0, 17, "O05", "O06", kIncome},        {0, 18, "O07", "O08", kIncome},
    {0, 19, "O09", "O10", kInternet},      {0, 20, "O11", "O12", kIncome},
    {0, 21, "O33", "O34", kIncome},        {0, 22, "O13", "O14", kOtherIncome},
    {0, 24, "O15", "O16", kBox},           {1, 4, "O17", "O18", kTax},
    {1, 5, "O19", "O20", kTax},            {1, 6, "O21", "O22", kChildBox, kOnlyWithChildPart},
    {1, 8, "O31", "O32", kTax},            {1, 9, "O23", "O24", kOtherTax},
    {1, 11, "O25", "O26", kBox},
};
// From here the spouse's identification follows the context's spouse flag and no longer the
// taxation manner, and both persons stand side by side.
const PitOLayout kLayout2021 = {
    {TaxResource<933>, TaxResource<2160>, TaxResource<749>, TaxResource<741>, TaxResource<742>},
    kIdGrid, false, 52, 66, kAmounts2021, Count(kAmounts2021),
    {0, 23, 11}, {1, 10, 11}, {1, 6, 35}, 0, true, false, {1, 7},
    7, kDoneeKindRow, PITO_DONEES_2020, true,
    6, kChildrenTyped, PITO_TYPED_CHILDREN, kKinds2021, kKinds2021, true};

// ---- 2022 ----------------------------------------------------------------------------
constexpr PitOAmountRow kAmounts2022[] = {
    {0, 9, "O01", "O02", kBox, kNotOn36L},       {0, 10, "O35", "O36", kBox, kNotOn36L},
    {0, 11, "O37", "O38", kBox, kNotOn36L},      {0, 12, "O63", "O64", kBox},
    {0, 13, "O73", "O74", kBox, kNotOn36L},      {0, 14, "O69", "O71", kBox},
    {0, 15, "O70", "O72", kBox},                 {0, 16, "O03", "O04", kBox},
    {0, 17, "O05", "O06", kIncome, kNotOn36L},   {0, 18, "O07", "O08", kIncome, kNotOn36L},
    {0, 19, "O09", "O10", kInternet, kNotOn36L}, {0, 20, "O11", "O12", kIncome},
    {0, 21, "O33", "O34", kIncome},              {0, 22, "O75", "O76", kIncome, kNotOn36L},
    {0, 23, "Y.O77", "Y.O78", kIncome},          {0, 24, "Y.O79", "Y.O80", kIncome, kNotOn28},
    {1, 3, "O13", "O14", kOtherIncome},          {1, 5, "O15", "O16", kBox},
    {1, 9, "O17", "O18", kTax, kNotOn36L},       {1, 10, "O19", "O20", kTax, kNotOn36L},
    {1, 11, "O21", "O22", kChildBox, kNotOn36L | kNotOn28},
    {1, 12, "O31", "O32", kTax},                 {1, 13, "O23", "O24", kOtherTax},
    {1, 15, "O25", "O26", kBox},
};
// Two slots on the last page, three on each of the two before it. A block uses the rows from top +
// 1 to top + 5, so the step of seven leaves them apart.
#define PITO_CHILDREN_MARKED \
  { {4, 5}, {4, 12}, {4, 19}, {5, 5}, {5, 12}, {5, 19}, {6, 5}, {6, 12} }
// The first layout with a donation list of its own for the PIT-36L. The number of children is
// read-only and there is no totals line, since the children stand on the first row alone.
const PitOLayout kLayout2022 = {
    {TaxResource<2161>, TaxResource<2162>, TaxResource<2163>, TaxResource<2164>, TaxResource<1108>,
     TaxResource<1109>, TaxResource<1110>},
    kIdGrid, false, 52, 66, kAmounts2022, Count(kAmounts2022),
    {1, 4, 9}, {1, 14, 9}, {1, 11, 35}, 0, false, false, {-1, 0},
    7, kDoneeHeading, {{2, 3}, {2, 8}, {2, 13}, {2, 18}, {3, 3}, {3, 8}, {3, 13}}, true,
    8, kChildrenMarked, PITO_CHILDREN_MARKED, kKinds2021, kKinds2022Pit36L};

// ---- 2023 and 2024 -------------------------------------------------------------------
constexpr PitOAmountRow kAmounts2023[] = {
    {0, 9, "O01", "O02", kBox, kNotOn36L},        {0, 10, "O35", "O36", kBox, kNotOn36L},
    {0, 11, "O37", "O38", kBox, kNotOn36L},       {0, 12, "O63", "O64", kBox},
    {0, 13, "O73", "O74", kBox, kNotOn36L},       {0, 14, "O03", "O04", kBox},
    {0, 15, "O05", "O06", kIncome, kNotOn36L},    {0, 16, "O07", "O08", kIncome, kNotOn36L},
    {0, 17, "O09", "O10", kInternet, kNotOn36L},  {0, 18, "O11", "O12", kIncome},
    {0, 19, "O33", "O34", kIncome},               {0, 20, "O75", "O76", kIncome, kNotOn36L},
    {0, 21, "Y.O77", "Y.O78", kIncome},           {0, 22, "Y.O79", "Y.O80", kIncome, kNotOn28},
    {0, 23, "O13", "O14", kOtherIncome},          {0, 25, "O15", "O16", kBox},
    {1, 4, "O17", "O18", kTax, kNotOn36L},        {1, 5, "O19", "O20", kTax, kNotOn36L},
    {1, 6, "O21", "O22", kChildBox, kNotOn36L | kNotOn28},
    {1, 7, "O31", "O32", kTax},                   {1, 8, "O23", "O24", kOtherTax},
    {1, 10, "O25", "O26", kBox},
};


// Five rows apart, as the heading style needs one row more: with the top at 17, the amounts are on
// 17, the kind on 18, the name on 19 and the country on 20.
#define PITO_DONEES_2023 \
  { {1, 17}, {1, 22}, {2, 5}, {2, 10}, {2, 15}, {2, 20}, {3, 5}, {3, 10} }
const PitOLayout kLayout2023 = {
    {TaxResource<2038>, TaxResource<2039>, TaxResource<2040>, TaxResource<2041>, TaxResource<2042>,
     TaxResource<2043>, TaxResource<2044>},
    kIdGrid, false, 52, 66, kAmounts2023, Count(kAmounts2023),
    {0, 24, 9}, {1, 9, 9}, {1, 6, 35}, 0, false, false, {-1, 0},
    8, kDoneeHeading, PITO_DONEES_2023, true,
    8, kChildrenMarked, PITO_CHILDREN_MARKED, kKinds2023, kKinds2023Pit36L};
// The 2023 layout with another second text page and room for A17: K02 moves from column 35 to 26
// and the switch stands at 47 on the same row. The amounts, donees and children are shared, so a
// change to those tables affects both layouts.
const PitOLayout kLayout2024 = {
    {TaxResource<2038>, TaxResource<2168>, TaxResource<2040>, TaxResource<2041>, TaxResource<2042>,
     TaxResource<2043>, TaxResource<2044>},
    kIdGrid, false, 52, 66, kAmounts2023, Count(kAmounts2023),
    {0, 24, 9}, {1, 9, 9}, {1, 6, 26}, 47, false, false, {-1, 0},
    8, kDoneeHeading, PITO_DONEES_2023, true,
    8, kChildrenMarked, PITO_CHILDREN_MARKED, kKinds2023, kKinds2023Pit36L};

// The donees' amounts, names and countries.
constexpr const char* kDoneeFields[8][4] = {
    {"O27", "O28", "I01", "G01"}, {"O29", "O30", "I02", "G02"}, {"O49", "O50", "I03", "G03"},
    {"O51", "O52", "I04", "G04"}, {"O53", "O54", "I05", "G05"}, {"O65", "O66", "I06", "G06"},
    {"O67", "O68", "I07", "G07"}, {"Y.O85", "Y.O86", "I08", "G08"}};
// The children's identification: PESEL, first name, surname, birth date.
constexpr const char* kChildFields[8][4] = {
    {"D05", "E05", "F07", "DA3"}, {"D08", "E06", "F08", "DA4"}, {"D11", "E07", "F09", "DA5"},
    {"D14", "E08", "F10", "DA6"}, {"D17", "E09", "F11", "DA7"}, {"D20", "E13", "F18", "DA8"},
    {"D06", "E14", "Y.F19", "DA9"}, {"D07", "E15", "Y.F20", "DA0"}};

// The pages being defined: the context, the form and the page last started.
struct Build {
  AttachmentContext* context;
  const PitOLayout* layout;
  // -1 marks that no page has been started, so the first one gets no page break before it.
  int page = -1;
};

// Starts the form's page `page`: a page break before every page but the
// first defined, then its text page.
void Page(Build& b, int page) {
  // Compares with the last page only, so going back to an earlier page would start it a second
  // time. It lets blocks share a page: in 2019 the tax total and the first donee are both on page
  // 1, and no break comes between them. Pages nobody asks for are left out: a further row of 2018
  // goes from page 0 straight to page 2.
  if (b.page == page) return;
  if (b.page >= 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  b.page = page;
  // Passes the resource function itself, not the result of a call.
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(b.layout->pages[page]), 0, kWigetTextBlock);
}

// Binds a field of the attachment by its name and sets its two routines and the value they may
// need. Returns null when the field cannot be had or the control is not made, so a caller that
// uses the result must test it.
WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0, WigetRoutine routine = nullptr,
                       WigetRoutine second = nullptr, int userValue = 0) {
  DbfField** slot = AttachmentFieldSlot(name);
  // A name without a slot, or a slot without a field, is passed over silently: the page is built
  // without that control. A misspelt name in a table thus shows up as a missing field and not as
  // an error.
  if (!slot || !*slot) return nullptr;
  WigetDefinition* c = DefineWigetEx(row, col, slot, 0, kWigetField | options);
  if (!c) return nullptr;
  c->routine = routine;
  c->second = second;
  c->userValue = userValue;
  return c;
}

bool WithChildPart(char returnKind) {
  return returnKind == kReturnPit36 || returnKind == kReturnPit37 || returnKind == kReturnPit36S;
}

// One matching bit is enough. On a PIT-28, a row with kNotOn36L | kNotOn28 passes the first test
// and is left out by the second, while a PIT-36S keeps it.
bool Excluded(unsigned notOn, char returnKind) {
  if ((notOn & kNotOn36L) && returnKind == kReturnPit36L) return true;
  if ((notOn & kNotOn28) && returnKind == kReturnPit28) return true;
  if ((notOn & kOnlyWithChildPart) && !WithChildPart(returnKind)) return true;
  return false;
}

// Bounds the loops over persons, in which 0 is the taxpayer and 1 the spouse; without a spouse
// part no spouse field of the amounts, reliefs or months is made.
int Persons(const Build& b) { return b.context->spouseFlag ? 2 : 1; }

void ChildBoxes(Build& b, const PitOAmountRow& r) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  for (int person = 0; person < Persons(b); ++person) {
    const char* name = person ? r.spouse : r.taxpayer;
    const int col = person ? l.spouseColumn : l.taxpayerColumn;
    const WigetRoutine tax = person ? PitOTaxTotalRoutineSpouse : PitOTaxTotalRoutine;
    // Tested before the caller's mode, so in 2018 and 2019 the boxes stay open to entry in the tax
    // check and outside it.
    if (l.typedReliefs)
      // 2018, 2019: typed and held to the limit of the row's children.
      Field(r.row, col, name, kWigetNotNegative, tax, person ? PitOChildBoxRoutineSpouse : PitOChildBoxRoutine);
    else if (c->callerMode == 2)
      Field(r.row, col, name, kWigetNotNegative, tax, l.typedCount ? PitOChildReliefCapRoutine : nullptr);
    else
      Field(r.row, col, name, kWigetReadOnly);
  }
}

void AmountRow(Build& b, const PitOAmountRow& r) {
  const PitOLayout& l = *b.layout;
  // Child boxes depend on the layout and the caller's mode as well as on the person, so they leave
  // here and their case in the switch below does nothing.
  if (r.kind == kChildBox) return ChildBoxes(b, r);
  for (int person = 0; person < Persons(b); ++person) {
    const char* name = person ? r.spouse : r.taxpayer;
    const int col = person ? l.spouseColumn : l.taxpayerColumn;
    const WigetRoutine income = person ? PitOIncomeTotalRoutineSpouse : PitOIncomeTotalRoutine;
    const WigetRoutine tax = person ? PitOTaxTotalRoutineSpouse : PitOTaxTotalRoutine;
    switch (r.kind) {
      case kBox: Field(r.row, col, name, kWigetReadOnly); break;
      case kIncome: Field(r.row, col, name, kWigetNotNegative, income, PitOStandardLimitHint); break;
      case kInternet: Field(r.row, col, name, kWigetNotNegative, income, PitOInternetLimitRoutine); break;
      // Only the taxpayer's field has the special routine; the spouse's goes straight to the
      // spouse's income total. The other tax deductions below are split the same way.
      case kOtherIncome: Field(r.row, col, name, kWigetNotNegative, person ? income : PitOOtherIncomeReliefRoutine); break;
      case kTax: Field(r.row, col, name, kWigetNotNegative, tax, PitOStandardLimitHint); break;
      case kOtherTax: Field(r.row, col, name, kWigetNotNegative, person ? tax : PitOOtherTaxReliefRoutine); break;
      case kChildBox: break;
    }
  }
}

// The caller's lines: in the return's income check the most the return
// allows below the income total, in its tax check both persons' tax
// deductions and the most below the tax total.
void CallerLines(Build& b, const PitOAmountRow& r) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  // Reached just for the rows O15 and O25, so whatever is not the income total is the tax total.
  // The comparison is by content; comparing the bare pointers would compare addresses.
  const bool income = std::string_view(r.taxpayer) == "O15";
  if ((income && c->callerMode != 1) || (!income && c->callerMode != 2)) return;
  const int col = c->spouseFlag ? l.spouseColumn : l.taxpayerColumn;
  // The lines run down from the total. For the tax total of 2018 on row 22 with a spouse, the
  // joint sum is on 23, the warning on 24 and the maximum on 25; without a spouse the warning is
  // on 23 and the maximum on 24. The text page must leave these rows free.
  int row = r.row + 1;
  if (!income && c->spouseFlag) {
    DefineWigetEx(row, 2, "Suma odliczeń podatnika i małżonka .............."_cp, 0, kWigetLabel);
    DefineWigetEx(row++, l.taxpayerColumn, &c->pitOFirstRowBalance, 0, kWigetAmount | kWigetReadOnly);
  }
  if (!income) DefineWigetEx(row++, 2, "UWAGA !", 0, kWigetLabel);
  DefineWigetEx(row, 2, "Maksymalna kwota odliczeń ......................."_cp, 0, kWigetLabel);
  DefineWigetEx(row, col, &c->callerAmount, 0, kWigetAmount | kWigetReadOnly);
}

void PartsBAndC(Build& b) {
  const PitOLayout& l = *b.layout;
  AttachmentContext* c = b.context;
  const char kind = c->returnKind;
  for (int i = 0; i < l.amountCount; ++i) {
    const PitOAmountRow& r = l.amounts[i];
    // Comes before the page is started, so a row left out brings up no page of its own. It also
    // takes along what hangs on the row: without the child box there is no K02, no A17 and no
    // totals line.
    if (Excluded(r.notOn, kind)) continue;
    Page(b, r.page);
    // Finds the row by its kind or, in the older tables, by the name O13, so H01 appears in every
    // year. Only with kOtherIncome must it be filled in: the 2020 table lets H01 stay empty but
    // requires H02.
    if (r.kind == kOtherIncome || (r.kind == kIncome && std::string_view(r.taxpayer) == "O13"))
      Field(l.otherIncomeKind[1], l.otherIncomeKind[2], "H01", r.kind == kOtherIncome ? kWigetNotEmpty : 0);
    if (r.kind == kOtherTax || (r.kind == kTax && std::string_view(r.taxpayer) == "O23"))
      Field(l.otherTaxKind[1], l.otherTaxKind[2], "H02", r.kind == kOtherTax ? kWigetNotEmpty : 0);
    if (r.kind == kChildBox) {
      // In the tax check the number of children is closed even where it is typed otherwise, while
      // the relief boxes of the same row are open then.
      if (l.typedCount && c->callerMode != 2)
        Field(l.childCount[1], l.childCount[2], "K02", kWigetNotNegative | WigetWidth(2), PitOChildrenCountRoutine);
      else
        Field(l.childCount[1], l.childCount[2], "K02", kWigetReadOnly);
      if (l.disabledColumn)
        if (DbfField** a17 = AttachmentFieldSlot("A17"); a17 && *a17) DefineWigetEx(r.row, l.disabledColumn, a17, 0, kWigetSwitchField);
    }
    AmountRow(b, r);
    if (r.kind == kChildBox && l.childTotals[0] >= 0) {
      // The number of children and their reliefs over all the return's
      // rows.
      if (l.childrenOnTotals)
        DefineWigetEx(l.childTotals[1], 45, &c->pitOChildren, 0, kWigetNumber | WigetWidth(2) | kWigetReadOnly);
      for (int person = 0; person < Persons(b); ++person)
        DefineWigetEx(l.childTotals[1], person ? l.spouseColumn : l.taxpayerColumn, &c->pitOTotals[person], 0,
                      kWigetAmount | kWigetReadOnly);
    }
    // The totals of income and tax are the two boxes below which the caller may need its lines;
    // other boxes are passed over.
    if (r.kind == kBox && (std::string_view(r.taxpayer) == "O15" || std::string_view(r.taxpayer) == "O25"))
      CallerLines(b, r);
  }
}

void Donees(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  // Chosen by the return kind, since from 2022 a PIT-36L offers fewer kinds of donation.
  const CodeListEntry* kinds = c->returnKind == kReturnPit36L ? l.kinds36L : l.kinds;
  for (int i = 0; i < l.doneeCount; ++i) {
    const int top = l.doneeTop[i][1];
    Page(b, l.doneeTop[i][0]);
    int amounts[2] = {l.taxpayerColumn, l.spouseColumn};
    // The defaults fit kDoneeKindRow, and the other styles change what differs. With the top at 3,
    // the inline style of 2018 puts the amounts and the kind on row 3 and the name on 4; the
    // heading style puts the kind on 4 and the name on 5. The country always goes on the row below
    // the name.
    int kindRow = top, kindCol = 12, textRow = top + 1, textCol = 12;
    switch (l.doneeStyle) {
      case kDoneeInline: amounts[0] = 8, amounts[1] = 21, kindCol = 45, textCol = 8; break;
      case kDoneeKindRow: break;
      case kDoneeHeading: kindRow = top + 1, kindCol = 9, textRow = top + 2, textCol = 9; break;
    }
    Field(top, amounts[0], kDoneeFields[i][0], kWigetNotNegative, PitODoneeAmountRoutine);
    if (c->spouseFlag) Field(top, amounts[1], kDoneeFields[i][1], kWigetNotNegative, PitODoneeAmountRoutineSpouse);
    // The kind is bound to the context's donationKinds and not to a field of the table, so it
    // cannot go through Field. Entry i belongs to the donee of the same index in kDoneeFields.
    if (WigetDefinition* k =
            DefineWigetEx(kindRow, kindCol, &c->donationKinds[i], reinterpret_cast<intptr_t>(kinds), kWigetCodeList))
      k->routine = PitODonationKindRoutine;
    Field(textRow, textCol, kDoneeFields[i][2]);
    Field(textRow + 1, textCol, kDoneeFields[i][3], 0, l.countryList ? CountryListControl : nullptr);
  }
}

// Up to 2021 the children stand on every row of a return with a child
// part: identification, then each person's months and relief.
void TypedChildren(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  // Must come before the first Page call: on a return without a child part the children's text
  // pages are then not started at all.
  if (!WithChildPart(c->returnKind)) return;
  for (int slot = 1; slot <= l.childSlots; ++slot) {
    const int top = l.childPage[slot - 1][1];
    const char* const* f = kChildFields[slot - 1];
    Page(b, l.childPage[slot - 1][0]);
    Field(top, 10, f[0], 0, PitOChildPeselRoutine);
    Field(top, 53, f[1]);
    Field(top + 1, 10, f[2]);
    Field(top + 1, 53, f[3], kWigetSub1);
    for (int person = 0; person < Persons(b); ++person) {
      // The name of the months' field depends on the form variant, so it is asked for and not
      // listed in kChildFields. The slot goes along as the user value, because all slots share one
      // routine per person.
      Field(top + 3, person ? 70 : 57, PitOChildMonthsField(c->formVariant, slot, person),
            kWigetNotNegative | WigetWidth(2), person ? PitOChildMonthsRoutineSpouse : PitOChildMonthsRoutine, nullptr,
            slot);
      if (l.typedReliefs)
        Field(top + 4, person ? 66 : 53, PitOChildReliefField(slot, person), kWigetNotNegative,
              person ? PitOChildAmountRoutineSpouse : PitOChildAmountRoutine, nullptr, slot);
      else
        Field(top + 4, person ? 66 : 53, PitOChildReliefField(slot, person), kWigetReadOnly);
    }
  }
}

// From 2022 the children stand on the main row of a PIT-36 or PIT-37, or
// of a return with the family relief: family marks, months, reliefs,
// identification.
void MarkedChildren(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  // The return kind decides about months and reliefs. Any other return gets here further only with
  // taxpayerSecondRelief set, and then shows just the marks and the identification.
  const bool months = c->returnKind == kReturnPit36 || c->returnKind == kReturnPit37;
  if (!months && c->taxpayerSecondRelief == 0) return;
  for (int slot = 1; slot <= l.childSlots; ++slot) {
    const int top = l.childPage[slot - 1][1];
    Page(b, l.childPage[slot - 1][0]);
    for (int person = 0; person < Persons(b); ++person) {
      const int col = person ? l.spouseColumn : l.taxpayerColumn;
      // The marks are integers in the context, one array per person, with slot n at index n - 1.
      // They are set before the test on the months, so both persons have them on every return that
      // shows the children.
      int* marks = person ? c->spouseFamilyMarks : c->taxpayerFamilyMarks;
      if (WigetDefinition* m = DefineWigetEx(top + 1, col, &marks[slot - 1], 0, kWigetSwitch))
        m->routine = PitOFamilyMarkRoutine;
      if (!months) continue;
      Field(top + 2, col, PitOChildMonthsField(c->formVariant, slot, person), kWigetNotNegative,
            person ? PitOChildMonthsRoutineSpouse : PitOChildMonthsRoutine, nullptr, slot);
      Field(top + 3, col, PitOChildReliefField(slot, person), kWigetReadOnly);
    }
    const char* const* f = kChildFields[slot - 1];
    // Same field order as in kChildFields, but other places than up to 2021: the PESEL and the
    // birth date share a row, with the surname and the first name below.
    Field(top + 4, 10, f[0], 0, PitOChildPeselRoutine);
    Field(top + 4, 52, f[3], kWigetSub1);
    Field(top + 5, 10, f[2]);
    Field(top + 5, 52, f[1]);
  }
}

// Part A: the taxpayer's identification, and the spouse's with a spouse
// part (up to 2020 on a PIT-36 or PIT-37 not taxed apart, manner '4').
void Identification(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  bool spouse = c->spouseFlag != 0;
  if (l.spouseIdByManner) {
    // Without the returns table there is no manner to read, and a PIT-36 or PIT-37 then shows the
    // spouse. f4ptr points into the record buffer, whose fields have no terminating zero, so a
    // single character is compared.
    DbfField* manner = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, "A01") : nullptr;
    // Replaces the spouse flag and does not add to it. The identification can therefore show a
    // spouse while the amounts, which go by the flag, have one column, or the other way round.
    spouse = (c->returnKind == kReturnPit36 || c->returnKind == kReturnPit37) && !(manner && f4ptr(manner)[0] == '4');
  }
  Page(b, 0);
  // Surname, first name, NIP or PESEL, birth date.
  static constexpr const char* kFields[2][4] = {{"F01", "E01", "D01", "DA1"}, {"F02", "E02", "D02", "DA2"}};
  for (int person = 0; person < (spouse ? 2 : 1); ++person) {
    const char* const* f = kFields[person];
    switch (l.idStyle) {
      case kIdColumn: {
        const int top = person ? 8 : 2;
        Field(top, 21, f[2], 0, NipOrPeselFieldCallback);
        Field(top + 1, 21, f[0]);
        Field(top + 2, 21, f[1]);
        Field(top + 3, 21, f[3], kWigetSub1);
        break;
      }
      case kIdTwoColumns: {
        const int top = person ? 5 : 2;
        Field(top, 12, f[0]);
        Field(top, 51, f[1]);
        Field(top + 1, 12, f[2], 0, NipOrPeselFieldCallback);
        Field(top + 1, 61, f[3], kWigetSub1);
        break;
      }
      case kIdGrid: {
        const int col = person ? 46 : 17;
        Field(2, col, f[0]);
        Field(3, col, f[1]);
        Field(4, col, f[2], 0, NipOrPeselFieldCallback);
        Field(5, col, f[3], kWigetSub1);
        break;
      }
    }
  }
}

// Runs once per row of the form, with a fresh Build, so each row starts again at page 0. The
// ordinal is stored in the context before any control is defined. The identification must come
// first and the children last, as the page numbers rise in that order.
void DefinePitOPages(AttachmentContext* context, int ordinal, const PitOLayout& layout) {
  context->pitORowOrdinal = ordinal;
  Build b{context, &layout};
  Identification(b);
  if (ordinal == 1) PartsBAndC(b);
  Donees(b);
  // Typed children are defined on every row, marked ones on the first alone. The context's mark
  // arrays have no index for the row, so a second set of switches would be bound to the same
  // marks.
  if (layout.childStyle == kChildrenTyped)
    TypedChildren(b);
  else if (ordinal == 1)
    MarkedChildren(b);
}

}  // namespace

void DefinePitOPages2018(AttachmentContext* context, int ordinal) { DefinePitOPages(context, ordinal, kLayout2018); }
void DefinePitOPages2019(AttachmentContext* context, int ordinal) { DefinePitOPages(context, ordinal, kLayout2019); }
void DefinePitOPages2020(AttachmentContext* context, int ordinal) {
  // One entry function serves two layouts: a form variant of 26 or more has the 2021 pages, a
  // lower one those of 2020.
  DefinePitOPages(context, ordinal, context->formVariant >= 26 ? kLayout2021 : kLayout2020);
}
void DefinePitOPages2022(AttachmentContext* context, int ordinal) { DefinePitOPages(context, ordinal, kLayout2022); }
void DefinePitOPages2023(AttachmentContext* context, int ordinal) {
  // From kPitOVariantDisabled on, the layout with the A17 switch is used; below it the 2023
  // layout, whose disabledColumn of 0 leaves the switch out.
  DefinePitOPages(context, ordinal, context->formVariant >= kPitOVariantDisabled ? kLayout2024 : kLayout2023);
}
