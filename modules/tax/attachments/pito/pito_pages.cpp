#include "modules/tax/attachments/pito/pito_pages.h"

#include <cstdint>
#include <initializer_list>

#include "common/identifier_controls.h"
#include "common/dictionaries.h"
#include "common/tables/catalogue.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/environment.h"
#include "env/screen/dialog_controls.h"
#include "env/screen/validators.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/pito/pito_rules.h"
#include "modules/tax/shell/tax_resources.h"

namespace {

// Return kinds a row of the form leaves out.
enum : unsigned {
  kNotOn36L = 1,
  kNotOn28 = 2,
  kOnlyWithChildren = 4,  // PIT-36 and PIT-37 only
};

// What a control of a row is.
enum PitOKind {
  kBox,          // a donation box or a total, shown
  kIncome,       // a part-B amount
  kInternet,     // the Internet expenses, limited
  kOtherIncome,  // O13 / O14
  kTax,          // a part-C amount
  kOtherTax,     // O23 / O24
  kChildBox,     // O21 / O22
};

// A row of parts B or C: the taxpayer's and the spouse's field.
struct PitOAmountRow {
  int page, row;
  const char *taxpayer, *spouse;
  PitOKind kind;
  unsigned notOn = 0;
};

// A form of the family.
struct PitOLayout {
  int (*pages[8])();            // the text pages
  int taxpayerColumn, spouseColumn;
  const PitOAmountRow* amounts;
  int amountCount;
  int otherIncomeKind[3];       // page, row, column of H01
  int otherTaxKind[3];          // of H02
  int childCount[3];            // page, row, column of K02
  int disabledColumn;           // A17 beside K02; 0 none
  int doneeCount;
  int doneeTop[8][2];           // page and heading row of each donee's block
  int childSlots;
  int childPage[8][2];          // page and heading row of each child's block
  const CodeListEntry* kinds;
  const CodeListEntry* kinds36L;
};

const CodeListEntry kKinds2023[] = {
    {"1. organizacjom pożytku publicznego  "_cp, '1'}, {"2. na cele kultu religijnego        "_cp, '2'},
    {"3. na cele krwiodawstwa             "_cp, '3'}, {"4. na cele kształcenia zawodowego   "_cp, '5'},
    {"5. na odbudowę pałaców i kamienic   "_cp, '8'}, {"6. wynikająca z odrębnych ustaw     "_cp, '4'},
    {nullptr, 0}};
const CodeListEntry kKinds2023Pit36L[] = {
    {"1. na cele kształcenia zawodowego"_cp, '5'}, {"2. wynikająca z odrębnych ustaw  "_cp, '4'}, {nullptr, 0}};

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

#define PITO_DONEES_2023 \
  {{1, 17}, {1, 22}, {2, 5}, {2, 10}, {2, 15}, {2, 20}, {3, 5}, {3, 10}}
#define PITO_CHILDREN_2023 \
  {{4, 5}, {4, 12}, {4, 19}, {5, 5}, {5, 12}, {5, 19}, {6, 5}, {6, 12}}

const PitOLayout kLayout2023 = {
    {TaxResource<2038>, TaxResource<2039>, TaxResource<2040>, TaxResource<2041>, TaxResource<2042>,
     TaxResource<2043>, TaxResource<2044>, nullptr},
    52, 66, kAmounts2023, sizeof kAmounts2023 / sizeof kAmounts2023[0],
    {0, 24, 9}, {1, 9, 9}, {1, 6, 35}, 0,
    8, PITO_DONEES_2023, 8, PITO_CHILDREN_2023, kKinds2023, kKinds2023Pit36L};

const PitOLayout kLayout2024 = {
    {TaxResource<2038>, TaxResource<2168>, TaxResource<2040>, TaxResource<2041>, TaxResource<2042>,
     TaxResource<2043>, TaxResource<2044>, nullptr},
    52, 66, kAmounts2023, sizeof kAmounts2023 / sizeof kAmounts2023[0],
    {0, 24, 9}, {1, 9, 9}, {1, 6, 26}, 47,
    8, PITO_DONEES_2023, 8, PITO_CHILDREN_2023, kKinds2023, kKinds2023Pit36L};

// The donees' amounts, names and countries.
constexpr const char* kDoneeFields[8][4] = {
    {"O27", "O28", "I01", "G01"}, {"O29", "O30", "I02", "G02"}, {"O49", "O50", "I03", "G03"},
    {"O51", "O52", "I04", "G04"}, {"O53", "O54", "I05", "G05"}, {"O65", "O66", "I06", "G06"},
    {"O67", "O68", "I07", "G07"}, {"Y.O85", "Y.O86", "I08", "G08"}};
// The children's identification.
constexpr const char* kChildFields[8][4] = {
    {"D05", "E05", "F07", "DA3"}, {"D08", "E06", "F08", "DA4"}, {"D11", "E07", "F09", "DA5"},
    {"D14", "E08", "F10", "DA6"}, {"D17", "E09", "F11", "DA7"}, {"D20", "E13", "F18", "DA8"},
    {"D06", "E14", "Y.F19", "DA9"}, {"D07", "E15", "Y.F20", "DA0"}};

// The pages being defined: the context and the page last started.
struct Build {
  AttachmentContext* context;
  const PitOLayout* layout;
  int page = -1;
  bool wanted[8] = {};
};

DbfField** Slot(const char* name) {
  if (name[0] == 'Y' && name[1] == '.')
    return ReturnAttachmentDetailsBinding.table ? BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2) : nullptr;
  return ReturnAttachmentsBinding.table ? BoundFieldSlot(&ReturnAttachmentsBinding, name) : nullptr;
}

// Starts the layout's page `page` (and the ones skipped before it are not
// defined): a page break before every page but the first defined.
void Page(Build& b, int page) {
  if (b.page == page) return;
  if (b.page >= 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  b.page = page;
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(b.layout->pages[page]), 0, kWigetTextBlock);
}

WigetDefinition* Field(int row, int col, const char* name, uint32_t options = 0, WigetRoutine routine = nullptr,
                       WigetRoutine second = nullptr, int userValue = 0) {
  DbfField** slot = Slot(name);
  if (!slot || !*slot) return nullptr;
  WigetDefinition* c = DefineWigetEx(row, col, slot, 0, kWigetField | options);
  if (!c) return nullptr;
  c->routine = routine;
  c->second = second;
  c->userValue = userValue;
  return c;
}

bool Excluded(unsigned notOn, char returnKind) {
  if ((notOn & kNotOn36L) && returnKind == kReturnPit36L) return true;
  if ((notOn & kNotOn28) && returnKind == kReturnPit28) return true;
  if ((notOn & kOnlyWithChildren) && returnKind != kReturnPit36 && returnKind != kReturnPit37) return true;
  return false;
}

void AmountRow(Build& b, const PitOAmountRow& r) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  for (int person = 0; person < (c->spouseFlag ? 2 : 1); ++person) {
    const char* name = person ? r.spouse : r.taxpayer;
    const int col = person ? l.spouseColumn : l.taxpayerColumn;
    const WigetRoutine income = person ? PitOIncomeTotalRoutineSpouse : PitOIncomeTotalRoutine;
    const WigetRoutine tax = person ? PitOTaxTotalRoutineSpouse : PitOTaxTotalRoutine;
    switch (r.kind) {
      case kBox: Field(r.row, col, name, kWigetReadOnly); break;
      case kIncome: Field(r.row, col, name, kWigetNotNegative, income, PitOStandardLimitHint); break;
      case kInternet: Field(r.row, col, name, kWigetNotNegative, income, PitOInternetLimitRoutine); break;
      case kOtherIncome:
        Field(r.row, col, name, kWigetNotNegative, person ? PitOIncomeTotalRoutineSpouse : PitOOtherIncomeReliefRoutine);
        break;
      case kTax: Field(r.row, col, name, kWigetNotNegative, tax, PitOStandardLimitHint); break;
      case kOtherTax:
        Field(r.row, col, name, kWigetNotNegative, person ? PitOTaxTotalRoutineSpouse : PitOOtherTaxReliefRoutine);
        break;
      case kChildBox:
        if (c->callerMode == 2)
          Field(r.row, col, name, kWigetNotNegative, tax, PitOChildReliefCapRoutine);
        else
          Field(r.row, col, name, kWigetReadOnly);
        break;
    }
  }
}

void PartsBAndC(Build& b) {
  const PitOLayout& l = *b.layout;
  const char kind = b.context->returnKind;
  for (int i = 0; i < l.amountCount; ++i) {
    const PitOAmountRow& r = l.amounts[i];
    if (Excluded(r.notOn, kind)) continue;
    Page(b, r.page);
    if (r.kind == kChildBox) {
      Field(l.childCount[1], l.childCount[2], "K02", kWigetReadOnly);
      if (l.disabledColumn) {
        if (DbfField** a17 = Slot("A17"); a17 && *a17)
          DefineWigetEx(r.row, l.disabledColumn, a17, 0, kWigetSwitchField);
      }
    }
    AmountRow(b, r);
    if (r.kind == kOtherIncome) Field(l.otherIncomeKind[1], l.otherIncomeKind[2], "H01", kWigetNotEmpty);
    if (r.kind == kOtherTax) Field(l.otherTaxKind[1], l.otherTaxKind[2], "H02", kWigetNotEmpty);
  }
}

void Donees(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  const CodeListEntry* kinds = c->returnKind == kReturnPit36L ? l.kinds36L : l.kinds;
  for (int i = 0; i < l.doneeCount; ++i) {
    const int top = l.doneeTop[i][1];
    Page(b, l.doneeTop[i][0]);
    Field(top, l.taxpayerColumn, kDoneeFields[i][0], kWigetNotNegative, PitODoneeAmountRoutine);
    if (c->spouseFlag) Field(top, l.spouseColumn, kDoneeFields[i][1], kWigetNotNegative, PitODoneeAmountRoutineSpouse);
    if (WigetDefinition* k =
            DefineWigetEx(top + 1, 9, &c->donationKinds[i], reinterpret_cast<intptr_t>(kinds), kWigetCodeList))
      k->routine = PitODonationKindRoutine;
    Field(top + 2, 9, kDoneeFields[i][2]);
    Field(top + 3, 9, kDoneeFields[i][3], 0, CountryListControl);
  }
}

void Children(Build& b) {
  AttachmentContext* c = b.context;
  const PitOLayout& l = *b.layout;
  const bool months = c->returnKind == kReturnPit36 || c->returnKind == kReturnPit37;
  if (!months && c->taxpayerSecondRelief == 0) return;
  for (int slot = 1; slot <= l.childSlots; ++slot) {
    const int top = l.childPage[slot - 1][1];
    Page(b, l.childPage[slot - 1][0]);
    for (int person = 0; person < (c->spouseFlag ? 2 : 1); ++person) {
      const int col = person ? l.spouseColumn : l.taxpayerColumn;
      int* marks = person ? c->spouseFamilyMarks : c->taxpayerFamilyMarks;
      if (WigetDefinition* m = DefineWigetEx(top + 1, col, &marks[slot - 1], 0, kWigetSwitch))
        m->routine = PitOFamilyMarkRoutine;
      if (!months) continue;
      Field(top + 2, col, PitOChildMonthsField(c->formVariant, slot, person), kWigetNotNegative,
            person ? PitOChildMonthsRoutineSpouse : PitOChildMonthsRoutine, nullptr, slot);
      Field(top + 3, col, PitOChildReliefField(slot, person), kWigetReadOnly);
    }
    const char* const* f = kChildFields[slot - 1];
    Field(top + 4, 10, f[0], 0, PeselFieldCallback);
    Field(top + 4, 52, f[3], kWigetSub1);
    Field(top + 5, 10, f[2]);
    Field(top + 5, 52, f[1]);
  }
}

void Identification(Build& b) {
  Page(b, 0);
  const char* const rows[4][2] = {{"F01", "F02"}, {"E01", "E02"}, {"D01", "D02"}, {"DA1", "DA2"}};
  for (int person = 0; person < (b.context->spouseFlag ? 2 : 1); ++person) {
    const int col = person ? 46 : 17;
    Field(2, col, rows[0][person]);
    Field(3, col, rows[1][person]);
    Field(4, col, rows[2][person], 0, NipOrPeselFieldCallback);
    Field(5, col, rows[3][person], kWigetSub1);
  }
}

void DefinePitOPages(AttachmentContext* context, int ordinal, const PitOLayout& layout) {
  context->pitORowOrdinal = ordinal;
  Build b{context, &layout};
  Identification(b);
  if (ordinal == 1) PartsBAndC(b);
  Donees(b);
  if (ordinal == 1) Children(b);
}

}  // namespace

void DefinePitOPages2023(AttachmentContext* context, int ordinal) {
  DefinePitOPages(context, ordinal, context->formVariant >= kPitOVariantDisabled ? kLayout2024 : kLayout2023);
}
