// The calculation printouts of the tax-scale and linear advances before
// 2022: one page filled slot by slot, previewed, printed and stored for the
// browse's " Archiwum " (kinds 17 / 21 and 18 / 22, as the screens from 2022
// store theirs).
#include <algorithm>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_print.h"
#include "modules/tax/advances_old/old_advance.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned { kMsgPitTitle = 191, kMsgPitLTitle = 192 };
constexpr unsigned kAmount = 514, kWhole = 512, kWholeAlways = 0, kTwoDecimals = 2;
constexpr int kAmountWidth = 11, kShortWidth = 8;
constexpr int kPrintOptions = 2304, kScalePrintOptions = 6400;
constexpr uint8_t kStoredClass = 1;
constexpr uint8_t kScaleMonthly = 17, kScaleQuarterly = 21, kLinearMonthly = 18, kLinearQuarterly = 22;
constexpr uint8_t kLinearSummaryMonthly = 23, kLinearSummaryQuarterly = 24;
constexpr uint8_t kScaleSummaryMonthly = 25, kScaleSummaryQuarterly = 26;
constexpr unsigned kMsgSummaryTitle = 385;  // "ZESTAWIENIE PRZYCHODÓW dla %s za %s %4d"
constexpr unsigned kShare = 515;
constexpr int kShareWidth = 7, kFirmNameLength = 60;

int WorkingYear() { return EnvCurrent()->workingYear; }

// The slot of a value numbered as on the forms of 2020 and 2021 (the fill
// below numbers them so); 0 when the form has no such box.
int Same(int slot) { return slot; }
// Before 2020 the forms had no COVID-19 and bad-debt rows and numbered
// the decisions' dates and the period apart.
int ScaleBefore2020(int slot) {
  // Slots up to 22 are numbered alike on both forms. Slots 23, 25 and 26 have no box on the older
  // one, and a result of 0 makes the writers below skip the value.
  if (slot <= 22) return slot;
  switch (slot) {
    case 23: case 25: case 26: return 0;
    case 24: return 23;
    case 27: return 24;
    case 28: return 25;
    case 38: return 35;
    case 39: return 127;
    case 40: return 36;
    case 41: return 126;
    case 50: return 128;
    // Three dropped boxes shift the numbers by 3, so 30 becomes 27. The two dates at 39 and 41
    // also leave the sequence, so from 42 the shift is 5 and 45 becomes 40. Slot 49 and those
    // above 50 give 0.
    default: return slot <= 37 ? slot - 3 : slot <= 48 ? slot - 5 : 0;
  }
}
// Works as the scale's mapping does, with the dropped boxes at 9, 11 and 12 and the dates at 21
// and 23.
int LinearBefore2020(int slot) {
  if (slot <= 8) return slot;
  switch (slot) {
    case 9: case 11: case 12: return 0;
    case 10: return 9;
    case 20: return 17;
    case 21: return 127;
    case 22: return 18;
    case 23: return 126;
    case 31: return 128;
    // Slot 13 becomes 10 and slot 24 becomes 19; the two dates moved out of the sequence make the
    // difference between the shifts.
    default: return slot <= 19 ? slot - 3 : slot <= 30 ? slot - 5 : 0;
  }
}

// One published variant of the calculation printout.
struct CalculationForm {
  bool linear;
  int firstYear;                 // the form of the working years from this one
  int height;
  // The page text for a month, the page text for a quarter and the slot table that belongs to
  // both.
  ResourceIdFunc monthly, quarterly, slots;
  int slotCount;
  // Turns a slot number of the 2020 form into this form's own number.
  int (*slot)(int);
  // Already in this form's own numbering, so it is not passed through the mapping.
  int officeSlot;                // the tax office's name (0: none)
  bool quarterWords;             // one page for both: the quarter's words written over the month's
};
// For each kind of tax the newer form must stand first, because the search takes the first entry
// whose year has been reached. The entry with year 0 closes each pair and catches the earlier
// years.
const CalculationForm kForms[] = {
    {false, 2020, 63, TaxResource<764>, TaxResource<764>, TaxResource<763>, 50, Same, 0, true},
    {false, 0, 62, TaxResource<479>, TaxResource<478>, TaxResource<475>, 128, ScaleBefore2020, 125, false},
    {true, 2020, 60, TaxResource<762>, TaxResource<762>, TaxResource<761>, 31, Same, 0, true},
    {true, 0, 59, TaxResource<462>, TaxResource<461>, TaxResource<458>, 128, LinearBefore2020, 125, false},
};
// The linear printout of 2021 gets the third entry, that of 2019 the fourth.
const CalculationForm& FormOf(bool linear) {
  for (const CalculationForm& f : kForms)
    if (f.linear == linear && WorkingYear() >= f.firstYear) return f;
  return kForms[0];
}
// Shared by the slot writers below. Each printout sets it before its slots are filled, and the
// calculation puts it back to Same afterwards.
int (*g_slot)(int) = Same;

void Amount(int slot, double value, unsigned format = kAmount, int width = kAmountWidth) {
  // A slot mapped to 0 has no box on the chosen form and is skipped without a trace.
  if (const int s = g_slot(slot)) copy_dekl_double(s, 0, value, width, format);
}
void Text(int slot, const std::string& text) {
  const int s = g_slot(slot);
  // An empty text leaves the slot as it is.
  if (s && !text.empty()) copy_dekl_maxstring(s, 0, text.c_str());
}
void Field(int slot, DbfField* f) {
  const int s = g_slot(slot);
  // A null field is skipped, so callers can pass the result of a lookup directly.
  if (s && f) copy_dekl_maxfield(s, 0, f);
}
void Date(int slot, DbfField* f) {
  if (!f) return;
  // The field's bytes lie in the record buffer without a terminator, so exactly the field's length
  // is copied before the text is used.
  const std::string date(f4ptr(f), f4len(f));
  // A date of blanks only prints nothing.
  if (date.find_first_not_of(' ') != std::string::npos) Text(slot, FullDateQStr(date.c_str()));
}

// The quarter's words over the month's in the page's text.
void QuarterWords(char* text, int bytes) {
  // The words are padded with spaces so that both of a pair have 11 letters and spaces. A
  // replacement of another length would shift or damage the text after it. The trailing spaces
  // also keep the shortest word from matching inside the longer ones.
  const struct {
    const char* month;
    const char* quarter;
  } words[] = {{"miesiącach "_cp, "kwartałach "_cp}, {"miesiące   "_cp, "kwartały   "_cp},
               {"miesiąc    "_cp, "kwartał    "_cp}};
  // The search runs on a copy of known length, so the page text needs no terminator. Each
  // replacement goes into both the page and the copy, which keeps their positions equal.
  std::string page(text, static_cast<std::size_t>(bytes));
  for (const auto& w : words)
    for (std::size_t at = page.find(w.month); at != std::string::npos; at = page.find(w.month, at + 1))
      std::memcpy(text + at, w.quarter, std::strlen(w.quarter)), page.replace(at, std::strlen(w.quarter), w.quarter);
}

// Slots 1 to 3 have the same numbers in every mapping, so both printouts can share this.
void Partner() {
  Field(1, PartnerField("NAZ"));
  Field(2, PartnerField("IM1"));
  Field(3, PartnerField("NIP"));
}

// Slot numbers are those of the 2020 form, and the writers translate them for an older one. Values
// read with a come from the current record, those read with sum are totals over the periods.
// Nothing is stored here, so the computation has to have run before.
void FillScale(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return OldAmount(k, f); };
  auto sum = [&](const char* f) { return ROUND(OldSum(w, f), 4); };
  Partner();
  // For a partner flagged linear the business boxes stay empty, and only the rentals enter the
  // scale.
  if (!w->linearPartner) {
    Amount(4, a("R19"));
    Amount(5, a("R20"));
    // The difference keeps its sign: revenue 100 and costs 130 print -30, while the computed
    // income rows stop at zero.
    Amount(6, a("R19") - a("R20"));
  }
  Amount(7, a("R23"));
  Amount(8, a("R24"));
  Amount(9, a("R23") - a("R24"));
  Amount(10, a("R27"));
  Amount(11, a("R28"), kTwoDecimals);
  Amount(12, a("R27") - a("R28"));
  Amount(13, sum("R31"));
  Amount(14, sum("R32"));
  Amount(15, sum("R34"));
  Amount(16, sum("R35"));
  Field(17, OldField(k, "R36"));
  Amount(18, sum("R37"));
  Field(19, OldField(k, "R38"));
  Amount(20, sum("R39"));
  Amount(21, sum("R40"));
  Amount(22, sum("R41"));
  // R64 here and RE3 and RE4 below go to slots 23, 25 and 26, which the form before 2020 lacks, so
  // they are dropped there.
  Amount(23, sum("R64"));
  Amount(24, OldSum(w, "R43"));
  Amount(25, OldSum(w, "RE3"));
  Amount(26, OldSum(w, "RE4"));
  Amount(27, a("R44"), kWhole, kShortWidth);
  Amount(28, a("R45"));
  Amount(29, sum("R46"));
  Amount(30, sum("R47"));
  Amount(31, sum("R48"));
  Field(32, OldField(k, "R49"));
  Amount(33, sum("R50"));
  Amount(34, a("R51"));
  Amount(35, a("R52"), kWhole, kShortWidth);
  Amount(36, a("R53"), kWhole, kShortWidth);
  Amount(37, a("R54"), kWhole, kShortWidth);
  Field(38, OldField(k, "R551"));
  // On the form before 2020 the two decision dates land in slots 127 and 126.
  Date(39, OldField(k, "R561"));
  Field(40, OldField(k, "R552"));
  Date(41, OldField(k, "R562"));
  // The total of the decisions is taken from the work, not from a field of the record.
  Amount(42, w->decisionTotal, kWholeAlways, kShortWidth);
  Amount(43, a("R58"), kWholeAlways, kShortWidth);
  Amount(44, a("R59"), kWholeAlways, kShortWidth);
  Amount(45, a("R61"), kWhole, kShortWidth);
  Amount(46, a("R62"), kWhole, kShortWidth);
  Amount(47, a("R63"), kWhole, kShortWidth);
  Amount(48, a("PRZ"));
}

void FillLinear(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return OldAmount(k, f); };
  Partner();
  Amount(4, a("R19"));
  // Unlike the scale's slot 6 this is the stored income, which is 0 when costs exceed revenue.
  Amount(5, a("R20"));
  Amount(6, a("R21"));
  Amount(7, ROUND(OldSum(w, "R23"), 4));
  Amount(8, ROUND(OldSum(w, "R24"), 4));
  // R66, R67 and R68 go to slots 9, 11 and 12 and disappear on the form before 2020.
  Amount(9, OldSum(w, "R66"));
  Amount(10, OldSum(w, "R26"));
  Amount(11, OldSum(w, "R67"));
  Amount(12, OldSum(w, "R68"));
  Amount(13, a("R27"), kWhole, kShortWidth);
  Amount(14, a("R28"));
  Amount(15, ROUND(OldSum(w, "R29"), 4));
  Amount(16, a("R30"));
  Amount(17, a("R31"), kWhole, kShortWidth);
  Amount(18, a("R32"), kWhole, kShortWidth);
  Amount(19, a("R33"), kWhole, kShortWidth);
  Field(20, OldField(k, "R341"));
  Date(21, OldField(k, "R351"));
  Field(22, OldField(k, "R342"));
  Date(23, OldField(k, "R352"));
  Amount(24, a("R36"), kWholeAlways, kShortWidth);
  Amount(25, a("R37"), kWholeAlways, kShortWidth);
  Amount(26, a("R38"), kWholeAlways, kShortWidth);
  Amount(27, a("R40"));
  Amount(28, a("R41"));
  Amount(29, a("R42"), kWhole, kShortWidth);
  Amount(30, a("P41"));
}

// Chooses the form by kind and year, describes the page and its archive key in p, and fills the
// slots in the callback that RunSlotPrintout is given.
void PrintCalculation(OldAdvanceWork* w) {
  const bool linear = w->kind->linear;
  const bool quarterly = w->quarterly == 'T';
  const CalculationForm& form = FormOf(linear);
  const std::string name = OldPeriodName(w->quarterly, w->period);
  const std::string surname = TrimFldsToQStr_(PartnerField("NAZ"), nullptr);
  const int width = 119;
  // The key joins kind, partner, period and year. Month and quarter need different kinds because
  // their period numbers overlap: period 2 is stored under 18 for a linear month and under 22 for
  // a linear quarter.
  const SlotPrintout p{linear ? "PITL" : "PIT",
                       linear ? "PIT-L" : "PIT",
                       linear ? kPrintOptions : kScalePrintOptions,
                       width,
                       form.height,
                       quarterly ? form.quarterly : form.monthly,
                       form.slots,
                       form.slotCount,
                       PrintfQStr(MSGID(linear ? kMsgPitLTitle : kMsgPitTitle), surname.c_str(), name.c_str(),
                                  WorkingYear()),
                       PrintoutKey{kStoredClass,
                                   linear ? (quarterly ? kLinearQuarterly : kLinearMonthly)
                                          : (quarterly ? kScaleQuarterly : kScaleMonthly),
                                   static_cast<int32_t>(w->partnerCode), w->period, WorkingYear()}};
  // Must be set before the run, since the callback writes through it.
  g_slot = form.slot;
  RunSlotPrintout(p, [&](char* text) {
    // The period's slot in the 2020 numbering; both older forms map it to 128.
    Text(linear ? 31 : 50, PrintfQStr("%s %d", name.c_str(), WorkingYear()));
    linear ? FillLinear(w) : FillScale(w);
    DbfField* office = form.officeSlot ? BoundField(&TaxOfficesBinding, "NAZ") : nullptr;
    // Written directly, because officeSlot is the form's own number and the mapping would turn 125
    // into 0.
    if (office) copy_dekl_maxfield(form.officeSlot, 0, office);
    // Only the forms with one page for both need this. The length is the whole page: 119 by 63 is
    // 7497 bytes for the scale form of 2020.
    if (quarterly && form.quarterWords) QuarterWords(text, width * form.height);
  });
  // Puts the plain numbering back, so the older form's mapping does not reach a later printout.
  g_slot = Same;
}

// ---- the summaries of the sources ------------------------------------------------

// The first slot (the name's) of each group of the form: business 1 has no
// name slot (its share is slot 5); the tax scale's zones and rentals and
// the business and rental totals.
int SourceSlot(const OldAdvanceKind& k, int group) {
  // Each source takes five slots: name, share, revenue, costs and difference. Group 3 starts at
  // 19, and an eighth group would end at 43, just before the total at 44.
  if (k.linear) return group == 0 ? 4 : 4 + 5 * group;
  // Indexed by the group's place in the record, which is not the order on the page: groups 8 to 13
  // continue at 24 after the first four, while groups 4 and 5 stand at 54 and 59. The table has 20
  // entries and no range check, so it must grow with the list of groups.
  static const int kScale[] = {4, 9, 14, 19, 54, 59, 67, 72, 24, 29, 34, 39, 44, 49, 77, 82, 87, 92, 97, 102};
  return kScale[group];
}

// Any share of a further source: the summary is printed (the tax scale's
// businesses only for a partner not flagged linear).
bool HasFurtherSources(const OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  // Starts at 1: the first group alone does not call for a summary.
  for (int i = 1; i < k.groupCount; ++i) {
    if (!k.linear && w->linearPartner && k.groups[i].kind != kOldRental) continue;
    // Only the share decides; revenue or costs entered with a share of 0 do not count.
    if (OldAmount(k, k.groups[i].share) != 0) return true;
  }
  return false;
}

// Lists every source with its share and amounts, then the totals, on one page with its own slot
// table and archive kinds.
void PrintSources(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  const bool quarterly = w->quarterly == 'T';
  const std::string name = OldPeriodName(w->quarterly, w->period);
  const std::string surname = TrimFldsToQStr_(PartnerField("NAZ"), nullptr);
  const SlotPrintout p{k.linear ? "PITLA" : "PITA",
                       "ZESTAWIENIE PRZYCHODÓW"_cp,
                       kPrintOptions,
                       121,
                       k.linear ? 31 : 63,
                       k.linear ? TaxResource<460> : TaxResource<477>,
                       k.linear ? TaxResource<459> : TaxResource<476>,
                       128,
                       PrintfQStr(MSGID(kMsgSummaryTitle), surname.c_str(), name.c_str(), WorkingYear()),
                       PrintoutKey{kStoredClass,
                                   k.linear ? (quarterly ? kLinearSummaryQuarterly : kLinearSummaryMonthly)
                                            : (quarterly ? kScaleSummaryQuarterly : kScaleSummaryMonthly),
                                   static_cast<int32_t>(w->partnerCode), w->period, WorkingYear()}};
  // The slots here are already the summary's own. A mapping left over from an older calculation
  // form would drop some of them, such as slot 23.
  g_slot = Same;
  RunSlotPrintout(p, [&](char*) {
    Text(128, PeriodLabel(w->period, w->quarterly));
    Partner();
    const std::string firm = TrimFldsToQStr_(BoundField(&TaxpayerBinding, "NA1"), BoundField(&TaxpayerBinding, "NA2"),
                                             nullptr);
    // The first index is 0 for business and 1 for rental, the second 0 for revenue and 1 for
    // costs.
    double totals[2][2] = {};
    for (int i = 0; i < k.groupCount; ++i) {
      const OldAdvanceGroup& g = k.groups[i];
      const bool rental = g.kind == kOldRental;
      if (!rental && w->linearPartner) continue;
      const int first = SourceSlot(k, i);
      // A group without a title field takes the taxpayer's name, cut to 60 characters.
      Text(first, g.title ? TrimFldsToQStr_(PartnerField(g.title), nullptr) : firm.substr(0, kFirmNameLength));
      Amount(first + 1, OldAmount(k, g.share), kShare, kShareWidth);
      Amount(first + 2, w->revenue[i]);
      Amount(first + 3, w->costs[i]);
      // A loss is printed as a negative amount.
      Amount(first + 4, w->revenue[i] - w->costs[i]);
      totals[rental][0] += w->revenue[i];
      totals[rental][1] += w->costs[i];
    }
    const int businessTotal = k.linear ? 44 : 64;
    // The linear summary has the business total only; the scale adds the rental total at 107,
    // straight after its last group, which ends at 106.
    for (int r = 0; r < (k.linear ? 1 : 2); ++r) {
      const int first = r == 0 ? businessTotal : 107;
      Amount(first, totals[r][0]);
      Amount(first + 1, totals[r][1]);
      Amount(first + 2, totals[r][0] - totals[r][1]);
    }
  });
}

}  // namespace

// The calculation goes first, and the summary follows only when a source beyond the first has a
// share.
void PrintOldPit5(OldAdvanceWork* w) {
  PrintCalculation(w);
  if (HasFurtherSources(w)) PrintSources(w);
}
void PrintOldPit5L(OldAdvanceWork* w) {
  PrintCalculation(w);
  if (HasFurtherSources(w)) PrintSources(w);
}
