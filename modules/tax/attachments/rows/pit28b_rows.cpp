/*
 * Walks the current partner's settlement records once to list the distinct shares of both revenue
 * kinds, then again for each share to gather one half of an attachment row. The pairs go to
 * BuildPit28BRowForShare, which collects a section through AccumulateRyczaltShare, places it with
 * FillSection and appends the row. The relief limit left and the rental revenue placed so far pass
 * from row to row through pointers, so the order of the shares decides which section uses them up.
 * The walks rely on the selected index keeping one partner's records together.
 */
#include "modules/tax/attachments/rows/pit28b_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

constexpr double kDefaultRentalThreshold = 100000;
constexpr int kRentalKind = 5;  // ENA / INA
// Shares count as equal within half a hundredth of a percent: 33.33 matches 33.334, while 33.34 is
// another share.
constexpr double kSameShare = 0.005;

// Indexed by RyczaltShareKind, then by rate; the columns must keep the order of
// SectionFields::revenue and partner, with the rental fields at kRentalKind.
const char* const kRevenueFields[2][kRyczaltRevenueKinds] = {
    {"EHA", "EPR", "EUS", "ENI", "EKO", "ENA", "EZD", "EUI", "EWZ"},
    {"IHA", "IPR", "IUS", "INI", "IKO", "INA", "IZD", "IUI", "IWZ"}};

// Where a section lands: the attachment row's field, or the extension
// row's when the name starts with "Y.".
struct SectionFields {
  const char* share;
  const char* names[2];
  const char* nip;
  const char* total;
  const char* revenue[kRyczaltRevenueKinds];
  const char* partnerTotal;
  const char* partner[kRyczaltRevenueKinds];
  // Both fields receive the same relief amount; the first of the two is the one read back to lower
  // the limit carried on.
  const char* relief[2];
  const char* rentalAbove;
  const char* rentalBelow;  // the partner's field the rental below the threshold joins
};
// First and second share of a row. BuildPit28BRowForShare reads Y.O96, Y.O98, Y.O101 and Y.O104 by
// name, so a change to the relief or rental entries here has to be made there too.
const SectionFields kSections[2] = {
    {"M01", {"I01", "I02"}, "D03", "O01",
     {"O02", "O03", "O04", "O05", "O75", "Y.O99", "O76", "O06", "O07"}, "O14",
     {"O15", "O16", "O17", "O18", "Y.O79", "Y.O101", "Y.O80", "O19", "O20"}, {"Y.O96", "Y.O105"}, "O67", "O17"},
    {"M02", {"I06", "I07"}, "D05", "O27",
     {"O28", "O29", "O30", "O31", "Y.O83", "Y.O102", "Y.O84", "O32", "O33"}, "O40",
     {"O41", "O42", "O43", "O44", "Y.O87", "Y.O104", "Y.O88", "O45", "O46"}, {"Y.O98", "Y.O97"}, "O71", "O43"}};

double Get(const char* name) { return AttachmentAmount(name); }
void Set(const char* name, double value) { SetAttachmentAmount(name, value); }
void SetText(const char* name, DbfField* source) {
  DbfField* f = AttachmentField(name);
  if (f && source) ToFieldCopyField(f, source);
}

DbfField* Settlement(const char* name) { return BoundField(&RyczaltYearBinding, name); }
double SettlementValue(const char* name) {
  DbfField* f = Settlement(name);
  return f ? f4double(f) : 0;
}

// An option of zero or below counts as not set and gives the default.
double RentalThreshold() {
  return TaxOptions.rentHigherRateThreshold > 0 ? TaxOptions.rentHigherRateThreshold : kDefaultRentalThreshold;
}

// The return lets every period count for the relief.
bool ReturnReliefWholeYear() {
  for (const char* name : {"A10", "A11"}) {
    DbfField* f = BoundField(&AnnualReturnsBinding, name);
    if (f && f4ptr(f)[0] == 'T') return true;
  }
  return false;
}

bool PeriodCountsForRelief(int period) {
  if (ReturnReliefWholeYear()) return true;
  // One mark per month, found at the month's own number: period 3 reads position 3, the fourth
  // character, and position 0 is not used. A missing field or a period beyond its length gives no
  // relief.
  DbfField* months = PartnerField("N30");
  return months && period >= 1 && static_cast<uint32_t>(period) < f4len(months) && f4ptr(months)[period] == 'T';
}

double SectionRevenue(const RyczaltShareSection& s) {
  double sum = 0;
  for (double v : s.revenue) sum += v;
  return sum;
}

// The section's fields from its accumulator; the rental revenue below the
// threshold (what `placedBefore` leaves of it) joins the partner's field of
// the lower rate.  The partner's rental revenue of the section.
double FillSection(const SectionFields& f, const RyczaltShareSection& s, double share, int kind, double placedBefore) {
  if (kind == kRegisterRevenueShare) {
    SetText(f.names[0], BoundField(&TaxpayerBinding, "NA1"));
    SetText(f.names[1], BoundField(&TaxpayerBinding, "NA2"));
    SetText(f.nip, BoundField(&TaxpayerBinding, "NIP"));
  } else {
    // The other revenue is identified from the partner's record and has one name line, so the
    // second name field is not written.
    SetText(f.names[0], PartnerField("P75"));
    SetText(f.nip, PartnerField("P73"));
  }
  Set(f.share, share);
  double total = 0, partnerTotal = 0;
  for (int i = 0; i < kRyczaltRevenueKinds; ++i) {
    // Rounded before adding, so that both totals equal the sum of the lines shown above them.
    const double revenue = ROUND(s.revenue[i], 2), partner = ROUND(s.partner[i], 2);
    Set(f.revenue[i], revenue);
    Set(f.partner[i], partner);
    total += revenue;
    partnerTotal += partner;
  }
  Set(f.total, total);
  Set(f.partnerTotal, partnerTotal);
  Set(f.relief[0], s.relief);
  Set(f.relief[1], s.relief);
  const double rental = Get(f.partner[kRentalKind]);
  const double threshold = RentalThreshold();
  // With a threshold of 100000, 90000 placed before and a rental of 30000, 10000 stays below and
  // 20000 goes above. Once 110000 is placed, nothing stays below.
  const double below = placedBefore + rental >= threshold ? std::max(threshold - placedBefore, 0.0) : rental;
  // This field is also the partner's field of the third kind (O17 or O43), which the loop has just
  // overwritten, so the addition has to follow the loop. The partner total already holds the
  // rental and stays as it is.
  Set(f.rentalBelow, Get(f.rentalBelow) + below);
  Set(f.rentalAbove, rental - below);
  return rental;
}

// Every settlement record of the current partner through the accumulator.
void GatherSection(RyczaltShareSection* s, double share, double* limit, int kind) {
  DbfTable* t = RyczaltYearBinding.table;
  DbfField* kod = Settlement("KOD");
  const long code = CurrentPartnerCode();
  if (!t || !kod) return;
  char key[8];
  // The key is the code right-aligned to three characters: partner 7 is sought as two blanks and a
  // 7.
  std::snprintf(key, sizeof key, "%3ld", code);
  for (int rc = d4seek_n(t, key, 3); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(kod) != code) break;
    if (!d4deleted(t)) AccumulateRyczaltShare(s, share, limit, kind);
  }
}

// The settlement table keeps one record per partner and month: a year
// brings at most twelve shares of one partnership.
constexpr int kSharesOfYear = 12;

double ReturnAmount(const char* name) {
  DbfField* f = BoundField(&ReturnAmountsBinding, name);
  return ReturnAmountsBinding.table && f ? f4double(f) : 0;
}

}  // namespace

int BuildPit28BRows2022() {
  double rental = ReturnAmount("O115");
  // Zero when the relief does not apply, which makes every later relief amount zero.
  double limit = PartnerReliefApplies() ? LumpSumPit0Limit(EnvCurrent()->workingYear) - ReturnAmount("O119") : 0;
  double shares[2][kSharesOfYear] = {};
  int counts[2] = {0, 0};
  DbfTable* t = RyczaltYearBinding.table;
  DbfField* kod = Settlement("KOD");
  const long code = CurrentPartnerCode();
  if (!t || !kod) return 0;
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", code);
  for (int rc = d4seek_n(t, key, 3); rc == 0 && !d4eof(t) && f4long(kod) == code; rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    AddDistinctShare(SettlementValue("UDZ"), shares[0], &counts[0], kSharesOfYear);
    AddDistinctShare(SettlementValue("IUD"), shares[1], &counts[1], kSharesOfYear);
  }
  // The enum values index shares and counts, so they must stay 0 and 1. With register shares 50,
  // 30 and 20 the rows are 50 with 30 and 20 with 0, and the other revenue starts at ordinal 3.
  int ordinal = 1;
  for (int kind : {kRegisterRevenueShare, kOtherRevenueShare})
    for (int i = 0; i < counts[kind]; i += 2)
      BuildPit28BRowForShare(ordinal++, shares[kind][i], i + 1 < counts[kind] ? shares[kind][i + 1] : 0, &limit,
                             &rental, kind);
  return 0;
}

int AccumulateRyczaltShare(RyczaltShareSection* s, double share, double* remainingLimit, int kind) {
  const char* const* fields = kRevenueFields[kind == kOtherRevenueShare ? 1 : 0];
  const double recordShare = SettlementValue(kind == kOtherRevenueShare ? "IUD" : "UDZ");
  if (std::fabs(recordShare - share) < kSameShare) {
    const double r = share / 100;
    double values[kRyczaltRevenueKinds];
    for (int i = 0; i < kRyczaltRevenueKinds; ++i) {
      values[i] = SettlementValue(fields[i]);
      s->revenue[i] += values[i];
    }
    // The fraction of the partner's part left after the relief; it stays 1 when the relief does
    // not apply.
    double kept = 1;
    if (PartnerReliefApplies() && PeriodCountsForRelief(static_cast<int>(SettlementValue("MIE")))) {
      const double base = SettlementValue(kind == kOtherRevenueShare ? "IRA" : "ERA") * r;
      // The outer bound keeps an exhausted limit or a negative base from producing negative
      // relief.
      const double used = std::max(0.0, std::min(*remainingLimit, base));
      s->relief += used;
      *remainingLimit -= used;
      // With a share of 50 and a base amount of 40000, base is 20000; if 5000 of the limit is
      // left, kept is 0.75 and a revenue of 10000 gives the partner 3750. The test also avoids
      // dividing by zero.
      if (base > 0) kept = 1 - used / base;
    }
    for (int i = 0; i < kRyczaltRevenueKinds; ++i) s->partner[i] += r * (kept * values[i]);
  }
  return SectionRevenue(*s) > 0 ? 1 : 0;
}

int BuildPit28BRowForShare(int ordinal, double firstShare, double secondShare, double* remainingLimit,
                           double* rentalTotal, int kind) {
  if (!RyczaltYearBinding.table || !PartnersBinding.table || NewPit28BRow(ordinal) != 0) return -1;
  // FillSection reads the firm's table for register revenue alone. A table opened here is closed
  // below and its binding cleared, so the next row opens it anew; a caller's table stays open.
  const bool payerOpened = kind == kRegisterRevenueShare && !TaxpayerBinding.table;
  if (payerOpened) OpenTaxpayerTable();
  // A working copy that both sections draw on; the caller's limit changes after the append.
  double limit = *remainingLimit;
  // The rental revenue placed before the row: the threshold counts it
  // in both sections, whether or not the first has revenue.
  Set("Y.O95", limit);
  Set("Y.O100", *rentalTotal);
  double placed = *rentalTotal;
  const double shares[2] = {firstShare, secondShare};
  for (int k = 0; k < 2; ++k) {
    RyczaltShareSection section;
    GatherSection(&section, shares[k], &limit, kind);
    // The share is tested as well, because the 0 of an unpaired share matches records whose own
    // share is 0 and can gather their revenue.
    if (SectionRevenue(section) > 0 && shares[k] > 0) placed += FillSection(kSections[k], section, shares[k], kind, placed);
  }
  if (payerOpened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // A failed append returns before the caller's limit and rental total are touched, so they count
  // appended rows only.
  if (AppendAttachmentRow(true) < 0) return -1;
  *remainingLimit -= Get("Y.O96") + Get("Y.O98");
  *rentalTotal += Get("Y.O101") + Get("Y.O104");
  return 0;
}
