/*
 * Fills the computed fields of the current attachment row from its other fields. The routines work
 * on that row in place through Amount and Set, by field name, and the tables pair each
 * partnership's fields with the partner's. Results are stored and then read back by later steps,
 * so the order of the calls matters. PIT-28/B from 2022 carries the exempt limit and the rental
 * count from the first partnership to the second; PIT/B computes the parts first and then, on the
 * first row only, the totals that take in the other rows.
 */
#include "modules/tax/attachments/shares/shares.h"

#include <algorithm>
#include <cstdio>

#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/lumpsum_record.h"

namespace {

// "O07" for ('O', 7).
struct Numbered {
  // Two digits with a leading zero match the field names. The text lives in the object, so a
  // temporary serves only within the expression that makes it.
  Numbered(char pool, int n) { std::snprintf(name, sizeof name, "%c%02d", pool, n); }
  operator const char*() const { return name; }
  char name[16];
};

double Amount(const char* name) { return AttachmentAmount(name); }
void Set(const char* name, double value) { SetAttachmentAmount(name, value); }

double SumOf(const char* const* names, int count) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += Amount(names[i]);
  return sum;
}

bool IsFirstRow() { return static_cast<int>(Amount("LPO")) == 1; }

// The first working year whose PIT/B rows carry the totals after adding of
// all the person's rows (part D.3) on the first row.
constexpr int kFirstYearOfPitBTotalsAfterAdding = 2019;

// ---- PIT-28/B of 2018 to 2021 ---------------------------------------------------------

constexpr int kPit28BRates = 7;     // the rates of the activity total
constexpr int kPit28BShared = 18;   // nine rates of activity, nine of art. 17

struct Pit28BPartnership {
  const char* share;
  const char* total;
  const char* rates[kPit28BRates];
  const char* partnerTotal;
  // The partner's field and the partnership's field it is the share of.
  const char* partner[kPit28BShared];
  // Entry i of partner is the share of entry i here, so the lists must stay in step: for M01 index
  // 4 pairs O67 with O65.
  const char* source[kPit28BShared];
};

const Pit28BPartnership kPit28B[2] = {
    {"M01", "O01", {"O02", "O03", "O04", "O05", "O65", "O06", "O07"}, "O14",
     {"O15", "O16", "O17", "O18", "O67", "O19", "O20", "Y.O79", "Y.O80",
      "O21", "O22", "O23", "O24", "O68", "O25", "O26", "Y.O81", "Y.O82"},
     {"O02", "O03", "O04", "O05", "O65", "O06", "O07", "O75", "O76",
      "O08", "O09", "O10", "O11", "O66", "O12", "O13", "Y.O77", "Y.O78"}},
    {"M02", "O27", {"O28", "O29", "O30", "O31", "O69", "O32", "O33"}, "O40",
     {"O41", "O42", "O43", "O44", "O71", "O45", "O46", "Y.O87", "Y.O88",
      "O47", "O48", "O49", "O50", "O72", "O51", "O52", "Y.O89", "Y.O90"},
     {"O28", "O29", "O30", "O31", "O69", "O32", "O33", "Y.O83", "Y.O84",
      "O34", "O35", "O36", "O37", "O70", "O38", "O39", "Y.O85", "Y.O86"}},
};
// Both partners' sums, in the order of the partner fields above.
const char* const kPit28BBoth[kPit28BShared] = {"O53", "O54", "O55", "O56", "O73", "O57", "O58", "Y.O91", "Y.O92",
                                                "O59", "O60", "O61", "O62", "O74", "O63", "O64", "Y.O93", "Y.O94"};

// ---- PIT-28/B from 2022 ---------------------------------------------------------------

constexpr int kSplitRates = 9;
constexpr int kRentalRate = 3;  // 8.5 % up to the threshold, 12.5 % above

struct SplitPartnership {
  const char* share;
  const char* total;
  const char* revenue[kSplitRates];
  const char* partnerTotal;
  const char* partner[kSplitRates];
  const char* exempt;      // the partner's exempt revenue
  const char* bookExempt;  // the exempt revenue built from the books, its upper bound
  const char* lowerRental; // the partner's 8.5 % field the rental below the threshold joins
  const char* upperRental; // the partner's 12.5 % field
};

const SplitPartnership kSplit[2] = {
    {"M01", "O01", {"O02", "O03", "O04", "Y.O99", "O05", "O75", "O76", "O06", "O07"}, "O14",
     {"O15", "O16", "O17", "Y.O101", "O18", "Y.O79", "Y.O80", "O19", "O20"}, "Y.O96", "Y.O105", "O17", "O67"},
    {"M02", "O27", {"O28", "O29", "O30", "Y.O102", "O31", "Y.O83", "Y.O84", "O32", "O33"}, "O40",
     {"O41", "O42", "O43", "Y.O104", "O44", "Y.O87", "Y.O88", "O45", "O46"}, "Y.O98", "Y.O97", "O43", "O71"},
};

// One partnership: the limit left for it and the partner's rental revenue
// counted before it; returns the partner's rental revenue of this one.
double SplitPartnershipRevenue(const SplitPartnership& p, double limitLeft, double rentalBefore) {
  // Two passes are needed, since the exempt amount depends on the sum of all shares and is then
  // spread over them. Revenues 6000 and 4000 at 50 % give shares 3000 and 2000; an exempt 1000
  // takes off 600 and 400, leaving 2400, 1600 and a partner total of 4000.
  const double total = SumOf(p.revenue, kSplitRates);
  Set(p.total, total);
  const double percent = Amount(p.share);
  double proportion[kSplitRates], share[kSplitRates], shareSum = 0;
  for (int i = 0; i < kSplitRates; ++i) {
    const double revenue = Amount(p.revenue[i]);
    // A total of 0 or less spreads nothing: no division takes place.
    proportion[i] = total > 0 ? revenue / total : 0;
    share[i] = ShareOf(revenue, percent);
    shareSum += share[i];
  }
  const double exempt = std::min({shareSum, Amount(p.bookExempt), limitLeft});
  Set(p.exempt, exempt);
  double partnerTotal = 0;
  for (int i = 0; i < kSplitRates; ++i) {
    const double kept = share[i] - ROUND(exempt * proportion[i], 2);
    Set(p.partner[i], kept);
    partnerTotal += kept;
  }
  Set(p.partnerTotal, partnerTotal);
  const double rental = Amount(p.partner[kRentalRate]);
  const double threshold = BusinessRentalLimit();
  // Rental fills the lower rate until the threshold is reached. With threshold 1000, 800 before
  // and 300 now, 200 goes to the lower rate and 100 to the upper; with 1200 before, max gives 0
  // and all 300 go to the upper.
  const double lower = rentalBefore + rental >= threshold ? std::max(threshold - rentalBefore, 0.0) : rental;
  // This field is also partner[2], which the loop above writes afresh on each run, so the rental
  // added to it does not pile up when the row is recomputed.
  if (DbfField* f = AttachmentField(p.lowerRental)) FldAddDouble(f, lower);
  Set(p.upperRental, rental - lower);
  // The whole rental is returned, not the lower part, because the next partnership continues the
  // count towards the threshold.
  return rental;
}

// ---- PIT/B ----------------------------------------------------------------------------

struct PitBPartnership {
  const char* share;
  const char* total;   // total revenue (from 2022)
  const char* exempt;  // exempt revenue (from 2022)
  const char* revenue;
  const char* costs;
  const char* income;
  const char* loss;
  const char* partnerRevenue;
  const char* partnerCosts;
  const char* partnerIncome;
  const char* partnerLoss;
};

const PitBPartnership kPitB[2] = {
    {"M01", "O38", "O39", "O07", "O09", "O11", "O05", "O08", "O10", "O12", "O06"},
    {"M02", "O40", "O41", "O13", "O15", "O17", "O19", "O14", "O16", "O18", "O20"},
};

// Both fields are written each time, so a loss from an earlier computation does not stay beside a
// new income.
void SetParts(const char* positive, const char* negative, double difference) {
  Set(positive, PositivePart(difference));
  Set(negative, NegativePart(difference));
}

void ComputePitBPartnership(const PitBPartnership& p, bool from2022) {
  const double percent = Amount(p.share);
  if (from2022) Set(p.revenue, Amount(p.total) - Amount(p.exempt));
  const double revenue = Amount(p.revenue), costs = Amount(p.costs);
  SetParts(p.income, p.loss, revenue - costs);
  // From 2022 the exempt amount comes off the partner's share in full and is not split: total
  // 10000, exempt 2000 and 40 % give 4000 - 2000 = 2000. An exempt amount above the share gives 0.
  const double partnerRevenue =
      from2022 ? std::max(0.0, ROUND(Amount(p.total) * percent / 100 - Amount(p.exempt), 2)) : ShareOf(revenue, percent);
  Set(p.partnerRevenue, partnerRevenue);
  // A partner's costs typed above the share of the partnership's costs stay.
  const double costsShare = ShareOf(costs, percent);
  // With costs 1000 at 50 %, a partner amount of 300 becomes 500 and one of 600 stays; the income
  // below must read the field back after this.
  if (Amount(p.partnerCosts) < costsShare) Set(p.partnerCosts, costsShare);
  SetParts(p.partnerIncome, p.partnerLoss, partnerRevenue - Amount(p.partnerCosts));
}

// ---- PIT/B before 2019 ----------------------------------------------------------------

struct OldPartnership {
  const char *share, *revenue, *partnerRevenue, *costs, *partnerCosts, *income, *partnerIncome;
};
const OldPartnership kOldPitB[3] = {
    {"M01", "O07", "O08", "O09", "O10", "O11", "O12"},
    {"M02", "O13", "O14", "O15", "O16", "O17", "O18"},
    {"M03", "O19", "O20", "O21", "O22", "O23", "O24"},
};

}  // namespace

void ComputePit28BShares() {
  for (const Pit28BPartnership& p : kPit28B) {
    const double percent = Amount(p.share);
    const double total = SumOf(p.rates, kPit28BRates);
    Set(p.total, total);
    Set(p.partnerTotal, ShareOf(total, percent));
    for (int i = 0; i < kPit28BShared; ++i) Set(p.partner[i], ShareOf(Amount(p.source[i]), percent));
  }
  for (int i = 0; i < kPit28BShared; ++i) Set(kPit28BBoth[i], Amount(kPit28B[0].partner[i]) + Amount(kPit28B[1].partner[i]));
}

void SplitPit28BExemptRevenue() {
  const double limit = Amount("Y.O95"), rentalBefore = Amount("Y.O100");
  const double firstRental = SplitPartnershipRevenue(kSplit[0], limit, rentalBefore);
  // This call reads the exempt amount the first has just stored, so the two must not change
  // places: of a limit of 1000 with 700 used, 300 is left.
  SplitPartnershipRevenue(kSplit[1], limit - Amount(kSplit[0].exempt), rentalBefore + firstRental);
}

void ComputeAttachmentSharesOld() {
  // The first partnership: O01 its six rates, O14-O26 the partner's share
  // of O01-O13; the second: O27, O40-O52 of O27-O39.
  for (int first : {1, 27}) {
    const double percent = Amount(first == 1 ? "M01" : "M02");
    double total = 0;
    for (int n = first + 1; n <= first + 6; ++n) total += Amount(Numbered('O', n));
    // Stored before the shares are taken, as the loop below starts with this very field: O01 gives
    // O14 and O13 gives O26.
    Set(Numbered('O', first), total);
    for (int n = first; n <= first + 12; ++n) Set(Numbered('O', n + 13), ShareOf(Amount(Numbered('O', n)), percent));
  }
  // Adds the partner's fields of both partnerships, 26 numbers apart: O15 and O41 into O53, up to
  // O26 and O52 into O64.
  for (int n = 15; n <= 26; ++n) Set(Numbered('O', n + 38), Amount(Numbered('O', n)) + Amount(Numbered('O', n + 26)));
}

void ComputeAttachmentFieldsOld() {
  Set("O03", Amount("O01") - Amount("O02"));
  Set("O06", Amount("O04") - Amount("O05"));
  // The totals start from the two own pairs and then take in only the partner's shares, never a
  // partnership's full amounts.
  double revenue = Amount("O01") + Amount("O04"), costs = Amount("O02") + Amount("O05");
  for (const OldPartnership& p : kOldPitB) {
    const double percent = Amount(p.share);
    Set(p.partnerRevenue, ShareOf(Amount(p.revenue), percent));
    Set(p.partnerCosts, ShareOf(Amount(p.costs), percent));
    Set(p.income, Amount(p.revenue) - Amount(p.costs));
    Set(p.partnerIncome, Amount(p.partnerRevenue) - Amount(p.partnerCosts));
    revenue += Amount(p.partnerRevenue);
    costs += Amount(p.partnerCosts);
  }
  const PitBTotalFields& own = PitBTotalsOfYear(kFirstYearOfPitBTotalsAfterAdding - 1);
  Set(own.revenue, revenue);
  Set(own.costs, costs);
  SetParts(own.income, own.loss, revenue - costs);
}

void ComputePitBOwnPart() {
  Set("O01", Amount("O36") - Amount("O37"));
  SetParts("O03", "O04", Amount("O01") - Amount("O02"));
}

void ComputePitBPartnerParts() {
  for (const PitBPartnership& p : kPitB) ComputePitBPartnership(p, true);
}

void ComputePitBShares(int year, double otherPartnerRevenue, double otherPartnerCosts) {
  const bool from2022 = year >= 2022, first = IsFirstRow();
  if (from2022) {
    if (first) ComputePitBOwnPart();
    ComputePitBPartnerParts();
  } else {
    SetParts("O03", "O04", Amount("O01") - Amount("O02"));
    for (const PitBPartnership& p : kPitB) ComputePitBPartnership(p, false);
  }
  if (!first) return;
  // The row's own O08, O14, O10 and O16 are added here, so the two arguments must leave this row
  // out or it would count twice.
  SetPitBTotals(Amount("O01") + Amount("O08") + Amount("O14") + otherPartnerRevenue,
                Amount("O02") + Amount("O10") + Amount("O16") + otherPartnerCosts);
}

void SetPitBTotals(double revenue, double costs) {
  Set("O25", revenue);
  Set("O26", costs);
  SetParts("O27", "O28", revenue - costs);
  // O22 and O23 come from the loss in O28 and the typed O21, and O24 below adds O23 to the income;
  // each step reads what the one before stored.
  SetParts("O22", "O23", Amount("O28") - Amount("O21"));
  Set("O24", Amount("O23") + Amount("O27"));
  const PitBTotalFields& d3 = PitBTotalsOfYear(kFirstYearOfPitBTotalsAfterAdding);
  Set(d3.revenue, Amount("O25"));
  Set(d3.costs, Amount("O26"));
  Set(d3.income, Amount("O24"));
  Set(d3.loss, Amount("O22"));
}

const PitBTotalFields& PitBTotalsOfYear(int year) {
  static constexpr PitBTotalFields kOwnTotals = {"O25", "O26", "O27", "O28", false};
  static constexpr PitBTotalFields kAfterAdding = {"O29", "O30", "O31", "O32", true};
  return year >= kFirstYearOfPitBTotalsAfterAdding ? kAfterAdding : kOwnTotals;
}
