/*
 * Builds the editor pages of the PIT-28/B and PIT/B attachments from tables of field names and
 * screen positions, and gives the typed fields routines that check them and recompute the row. A
 * page routine first registers the context, then opens each page with StartPage and turns
 * descriptions into controls through Place. Later a control calls its routine with an event:
 * validation may refuse the value, and a stored value triggers a computation on the record buffers
 * and a redraw. The routines have no context parameter, so the PIT/B ones fetch it back from
 * AttachmentPagesContext.
 */
#include "modules/tax/attachments/shares/share_pages.h"

#include <string>
#include <vector>

#include "common/cards/identifier_controls.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgFieldEmpty = 50140,  // "Pole nie może być puste."
};

inline constexpr int (*Pit28BPage2021[3])() = {TaxResource<964>, TaxResource<965>, TaxResource<966>};
inline constexpr int (*PitBPage2022[3])() = {TaxResource<1077>, TaxResource<1078>, TaxResource<1079>};
inline constexpr int (*Pit28BPage2022[3])() = {TaxResource<1118>, TaxResource<1119>, TaxResource<1120>};


// What a control does.
enum ControlKind {
  kEdit,       // typed, no routine
  kShown,      // computed, display only
  kNip,        // NIP with its check
  kDate,       // date shown as DD-MM-CCYY
  kPit28BShare2021, kPit28BAmount2021,
  kPit28BShare, kPit28BAmount, kPit28BName,
  kPitBShare, kPitBAmount,
};

struct PageControl {
  int row, col;
  const char* field;  // "Y." names a detail-row field
  ControlKind kind;
  int width = 0;      // 0: the field's own
};

int RecomputePit28B2021(WigetEvent* e, WigetDefinition* c, int32_t);


// A field the row lacks gets no control, and the rest of the page is still laid out. The control
// is given the slot, the address of the field pointer, and not the field itself.
void Place(const PageControl& pc, int userValue = 0) {
  DbfField** slot = AttachmentFieldSlot(pc.field);
  if (!slot || !*slot) return;
  uint32_t type = kWigetField;
  if (pc.kind == kShown) type |= kWigetReadOnly;
  if (pc.kind == kDate) type |= kWigetSub1;
  if (pc.width) type |= WigetWidth(pc.width) | WigetDecimals(2);
  WigetDefinition* c = DefineWigetEx(pc.row, pc.col, slot, 0, type);
  if (!c) return;
  c->userValue = userValue;
  switch (pc.kind) {
    case kNip: c->routine = Pit28BNipRoutine; break;
    case kPit28BShare2021: c->routine = Pit28BShareRoutine2021; break;
    case kPit28BAmount2021: c->routine = RecomputePit28B2021; break;
    case kPit28BShare: c->routine = Pit28BShareRoutine; break;
    case kPit28BAmount: c->routine = Pit28BAmountRoutine; break;
    case kPit28BName: c->routine = Pit28BNameRequired; break;
    case kPitBShare: c->routine = PitBShareRoutine; break;
    case kPitBAmount: c->routine = PitBAmountRoutine; break;
    default: break;
  }
}

void StartPage(int page, int (*text)()) {
  // The break separates pages, so the first page has none, and it must come before the text block
  // of the page it starts.
  if (page > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}

void PlaceAll(const std::vector<PageControl>& controls, int userValue = 0) {
  for (const PageControl& pc : controls) Place(pc, userValue);
}

// Every control of the dialog drawn again after a recomputation.
void RedrawDialog(WigetDefinition* control) { RedrawAttachmentPages(control); }

int RefuseShareAbove(WigetEvent* e) {
  // The bound itself is refused: 99.99 passes, 100 does not. A result of 1 rejects the value, and
  // the message set here goes with it.
  if (e->newDouble < 100) return 0;
  e->message = "Za duży udział !"_cp;
  return 1;
}

template <void (*Compute)()>
int RecomputeOnStore(WigetEvent* e, WigetDefinition* c) {
  // The computation reads the record buffers, so it waits for the stored event; during validation
  // it would still work on the old amount.
  if (e->code != kWeStored) return 0;
  Compute();
  RedrawDialog(c);
  return 0;
}

// Validation ends here with its verdict; every other event goes on to RecomputeOnStore, which
// ignores all but the stored one. Compute is a template argument, so one body serves each form
// while the control routines stay plain functions.
template <void (*Compute)()>
int ShareRoutine(WigetEvent* e, WigetDefinition* c) {
  if (e->code == kWeValidate) return RefuseShareAbove(e);
  return RecomputeOnStore<Compute>(e, c);
}

// The templates call a function without arguments, so the context is fetched here rather than
// passed.
void RecomputePitB() { ComputePitBShares2022(AttachmentPagesContext()); }

int RecomputePit28B2021(WigetEvent* e, WigetDefinition* c, int32_t) {
  return RecomputeOnStore<ComputePit28BShares>(e, c);
}

// Null or empty text counts as blank, and the scan stops at the length or at a zero byte,
// whichever comes first.
bool IsBlank(const char* text, int length) {
  for (int i = 0; text && i < length && text[i]; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// ---- PIT-28/B 2021 -------------------------------------------------------------------

// One partnership's page: the identification, then the seven rates in
// four columns (partnership and partner, activity and art. 17) and the
// totals.
struct Pit28B2021Block {
  const char *name1, *name2, *nip, *share;
  // In order: partnership activity, partnership art. 17, partner activity, partner art. 17. The
  // first two are typed, the last two computed, and equal rate indexes belong together: O15 is the
  // share of O02.
  const char* columns[4][7];
  const char *total, *partnerTotal;
};
const Pit28B2021Block kPit28B2021[2] = {
    {"I01", "I02", "D03", "M01",
     {{"O02", "O03", "O04", "O05", "O65", "O06", "O07"},
      {"O08", "O09", "O10", "O11", "O66", "O12", "O13"},
      {"O15", "O16", "O17", "O18", "O67", "O19", "O20"},
      {"O21", "O22", "O23", "O24", "O68", "O25", "O26"}},
     "O01", "O14"},
    {"I06", "I07", "D05", "M02",
     {{"O28", "O29", "O30", "O31", "O69", "O32", "O33"},
      {"O34", "O35", "O36", "O37", "O70", "O38", "O39"},
      {"O41", "O42", "O43", "O44", "O71", "O45", "O46"},
      {"O47", "O48", "O49", "O50", "O72", "O51", "O52"}},
     "O27", "O40"},
};
const char* const kPit28B2021Both[2][7] = {{"O53", "O54", "O55", "O56", "O73", "O57", "O58"},
                                           {"O59", "O60", "O61", "O62", "O74", "O63", "O64"}};

// ---- PIT-28/B from 2022 --------------------------------------------------------------

struct Pit28B2022Block {
  const char *nip, *name1, *name2, *share, *exempt;
  const char* activity[9];   // rows 12-17, 19-21
  const char* article17[9];  // rows 12-14, 16-21
  const char* partner[9];    // the activity rows
  const char* partner17[9];  // the art. 17 rows
  const char *total, *partnerTotal;
};
// The two columns skip different rows, 18 here and 15 below, so an index means another line in
// each: index 3 is row 15 for activity and row 16 for art. 17. A partner column must use the row
// list of its source column.
const int kActivityRows[9] = {12, 13, 14, 15, 16, 17, 19, 20, 21};
const int kArticle17Rows[9] = {12, 13, 14, 16, 17, 18, 19, 20, 21};
const Pit28B2022Block kPit28B2022[2] = {
    {"D03", "I01", "I02", "M01", "Y.O96",
     {"O02", "O03", "O04", "Y.O99", "O05", "O75", "O76", "O06", "O07"},
     {"O08", "O09", "O10", "O11", "Y.O77", "O66", "Y.O78", "O12", "O13"},
     {"O15", "O16", "O17", "Y.O101", "O18", "Y.O79", "Y.O80", "O19", "O20"},
     {"O21", "O22", "O23", "O24", "Y.O81", "O68", "Y.O82", "O25", "O26"},
     "O01", "O14"},
    {"D05", "I06", "I07", "M02", "Y.O98",
     {"O28", "O29", "O30", "Y.O102", "O31", "Y.O83", "Y.O84", "O32", "O33"},
     {"O34", "O35", "O36", "O37", "Y.O85", "O70", "Y.O86", "O38", "O39"},
     {"O41", "O42", "O43", "Y.O104", "O44", "Y.O87", "Y.O88", "O45", "O46"},
     {"O47", "O48", "O49", "O50", "Y.O89", "O72", "Y.O90", "O51", "O52"},
     "O27", "O40"},
};

// The rental row of the activity column (8.5 % up to the threshold, 12.5 %
// above): the partner's revenue there is the share before the split.
constexpr int kRentalRow = 3;

// ---- PIT/B from 2022 -----------------------------------------------------------------

struct PitBBlock {
  int top;  // the row of the name
  const char *name1, *name2, *nip, *share, *total, *exempt;
  const char *revenue, *partnerRevenue, *costs, *partnerCosts, *income, *partnerIncome, *loss, *partnerLoss;
};
const PitBBlock kPitB2022[2] = {
    {13, "I05", "I06", "D05", "M01", "O38", "O39", "O07", "O08", "O09", "O10", "O11", "O12", "O05", "O06"},
    {3, "I08", "I09", "D07", "M02", "O40", "O41", "O13", "O14", "O15", "O16", "O17", "O18", "O19", "O20"},
};

// Only the top row differs between the blocks: with top 13 the amounts stand in rows 18 to 22,
// with top 3 in rows 8 to 12. The partner's costs are typed and not merely shown, because
// ComputePitBPartnership raises them to at least the share but keeps a higher amount.
std::vector<PageControl> PitBPartnership(const PitBBlock& b) {
  const int t = b.top;
  return {{t, 9, b.name1, kEdit},           {t + 1, 9, b.name2, kEdit},
          {t + 2, 9, b.nip, kNip},          {t + 3, 9, b.share, kPitBShare},
          {t + 5, 25, b.total, kPitBAmount}, {t + 5, 62, b.exempt, kShown},
          {t + 6, 25, b.revenue, kShown},    {t + 6, 62, b.partnerRevenue, kShown},
          {t + 7, 25, b.costs, kPitBAmount}, {t + 7, 62, b.partnerCosts, kPitBAmount},
          {t + 8, 25, b.income, kShown},     {t + 8, 62, b.partnerIncome, kShown},
          {t + 9, 25, b.loss, kShown},       {t + 9, 62, b.partnerLoss, kShown}};
}

}  // namespace

// The working year chooses the form; the context the other rows' totals.
static void ComputePitBSharesOfYear(const AttachmentContext* context) {
  // Without a context the other rows count as 0, so the totals cover this row alone.
  ComputePitBShares(EnvCurrent()->workingYear, context ? context->pitBPartnerRevenue : 0,
                    context ? context->pitBPartnerCosts : 0);
}
// Both names run the same code; the year comes from the environment and not from the name called.
void ComputePitBShares2022(const AttachmentContext* context) { ComputePitBSharesOfYear(context); }
void ComputePitBShares2019(const AttachmentContext* context) { ComputePitBSharesOfYear(context); }

void DefinePit28BPages2021(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  for (int page = 0; page < 2; ++page) {
    const Pit28B2021Block& b = kPit28B2021[page];
    StartPage(page, Pit28BPage2021[page]);
    PlaceAll({{2, 9, b.name1, kEdit}, {3, 9, b.name2, kEdit}, {4, 9, b.nip, kNip}, {4, 70, b.share, kPit28BShare2021}});
    const ControlKind kinds[4] = {kPit28BAmount2021, kPit28BAmount2021, kShown, kShown};
    // Rates stand two rows apart from row 10 and columns 16 apart from column 16, so column 2,
    // rate 3 lands at row 16, column 48.
    for (int column = 0; column < 4; ++column)
      for (int rate = 0; rate < 7; ++rate)
        Place({10 + 2 * rate, 16 + 16 * column, b.columns[column][rate], kinds[column]});
    PlaceAll({{24, 23, b.total, kShown}, {24, 55, b.partnerTotal, kShown}});
  }
  StartPage(2, Pit28BPage2021[2]);
  for (int line = 0; line < 2; ++line)
    for (int rate = 0; rate < 7; ++rate) Place({6 + 4 * line, 2 + 11 * rate, kPit28B2021Both[line][rate], kShown, 10});
  PlaceAll({{17, 7, "I03", kEdit}, {18, 7, "D04", kNip}, {19, 20, "H01", kEdit},
            {22, 7, "I04", kEdit}, {23, 7, "D06", kNip}, {24, 20, "H02", kEdit}});
}

void DefinePit28BPages2022(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  for (int page = 0; page < 2; ++page) {
    const Pit28B2022Block& b = kPit28B2022[page];
    StartPage(page, Pit28BPage2022[page]);
    Place({2, 9, b.nip, kNip});
    // Placed apart from the others because it needs the page as userValue, by which
    // Pit28BNameRequired finds the matching NIP.
    Place({3, 9, b.name1, kPit28BName}, page);
    PlaceAll({{4, 9, b.name2, kEdit}, {5, 9, b.share, kPit28BShare}, {5, 65, b.exempt, kShown}});
    for (int i = 0; i < 9; ++i) Place({kActivityRows[i], 17, b.activity[i], kPit28BAmount});
    Place({23, 17, b.total, kShown});
    for (int i = 0; i < 9; ++i) Place({kArticle17Rows[i], 33, b.article17[i], kPit28BAmount});
    for (int i = 0; i < 9; ++i) Place({kActivityRows[i], 49, b.partner[i], kShown});
    Place({23, 49, b.partnerTotal, kShown});
    for (int i = 0; i < 9; ++i) Place({kArticle17Rows[i], 65, b.partner17[i], kShown});
  }
  StartPage(2, Pit28BPage2022[2]);
  PlaceAll({{6, 7, "I03", kEdit}, {7, 7, "D04", kNip}, {8, 20, "H01", kEdit},
            {11, 7, "I04", kEdit}, {12, 7, "D06", kNip}, {13, 20, "H02", kEdit}});
}

void DefinePitBPages2022(AttachmentContext* context, int ordinal) {
  UseAttachmentPagesContext(context);
  // Rows after the first carry only partnerships, so they skip the own part and end after the
  // second page.
  const bool first = ordinal == 1;
  StartPage(0, PitBPage2022[0]);
  PlaceAll({{4, 17, "F01", kEdit}, {4, 56, "E01", kEdit}, {5, 17, "DA1", kDate}, {5, 56, "D01", kNip}});
  if (first)
    PlaceAll({{8, 25, "O36", kPitBAmount}, {8, 62, "O37", kShown}, {9, 25, "O01", kShown},
              {9, 62, "O02", kPitBAmount}, {10, 25, "O03", kShown}, {10, 62, "O04", kShown}});
  PlaceAll(PitBPartnership(kPitB2022[0]));
  StartPage(1, PitBPage2022[1]);
  PlaceAll(PitBPartnership(kPitB2022[1]));
  if (!first) return;
  // O21 is the one typed field of this part; SetPitBTotals reads it to derive O22, O23 and O24.
  PlaceAll({{16, 25, "O25", kShown}, {16, 62, "O26", kShown}, {17, 25, "O27", kShown}, {17, 62, "O28", kShown},
            {21, 62, "O21", kPitBAmount}, {22, 62, "O22", kShown}, {23, 62, "O23", kShown},
            {24, 62, "O24", kShown}});
  StartPage(2, PitBPage2022[2]);
  PlaceAll({{4, 25, "O29", kShown}, {4, 62, "O30", kShown}, {5, 25, "O31", kShown}, {5, 62, "O32", kShown},
            {8, 25, "O34", kShown}, {9, 25, "O35", kShown}, {12, 25, "O33", kEdit},
            {18, 7, "I14", kEdit}, {19, 7, "D11", kNip}, {20, 20, "H01", kEdit},
            {23, 7, "I15", kEdit}, {24, 7, "D12", kNip}, {25, 20, "H02", kEdit}});
}

int Pit28BShareRoutine2021(WigetEvent* e, WigetDefinition* c, int32_t) {
  return ShareRoutine<ComputePit28BShares>(e, c);
}
int Pit28BShareRoutine(WigetEvent* e, WigetDefinition* c, int32_t) {
  return ShareRoutine<SplitPit28BExemptRevenue>(e, c);
}
int PitBShareRoutine(WigetEvent* e, WigetDefinition* c, int32_t) { return ShareRoutine<RecomputePitB>(e, c); }
int Pit28BAmountRoutine(WigetEvent* e, WigetDefinition* c, int32_t) {
  return RecomputeOnStore<SplitPit28BExemptRevenue>(e, c);
}
int PitBAmountRoutine(WigetEvent* e, WigetDefinition* c, int32_t) { return RecomputeOnStore<RecomputePitB>(e, c); }

// The typed text is judged, not the field, since validation comes before storing. A userValue of 1
// picks D05 and any other D03; with a missing or empty NIP a blank name is accepted.
int Pit28BNameRequired(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code != kWeValidate || !c) return 0;
  DbfField* nip = AttachmentField(c->userValue == 1 ? "D05" : "D03");
  if (!nip || FieldIsEmpty(nip) || !IsBlank(e->text, e->textLength)) return 0;
  e->message = MSGID(kMsgFieldEmpty);
  return 1;
}

int Pit28BNipRoutine(WigetEvent* e, WigetDefinition* c, int32_t userValue) {
  return NipFieldCallback(e, c, userValue);
}
