// The PIT-28/B attachment rows of a partner taxed by lump sum: one row per
// pair of share percentages, each share a section with the revenue by rate,
// the partner's part of it, the relief used and the rental revenue split at
// the option's threshold.  Read from the working year's lump-sum settlement
// records of the current partner (RyczaltYearBinding open on them, the
// partners table positioned on the partner, the annual returns table on the
// PIT-28 return being built, the attachment tables open).
#pragma once

// The nine revenue kinds by rate, in the order of the settlement record's
// fields (EHA ... EWZ of the register revenue, IHA ... IWZ of the other).
constexpr int kRyczaltRevenueKinds = 9;

// What one share gathers over the settlement records.
struct RyczaltShareSection {
  double revenue[kRyczaltRevenueKinds] = {};
  double relief = 0;
  double partner[kRyczaltRevenueKinds] = {};
};

// The revenue kind: the firm's register revenue (share UDZ) or the other
// revenue outside the register (share IUD).
enum RyczaltShareKind { kRegisterRevenueShare = 0, kOtherRevenueShare = 1 };

// Adds the current settlement record to the section when its share equals
// `share`: the revenue by rate, and the partner's part of it less the
// relief, which takes from *remainingLimit (when the partner's relief
// applies and the period counts) the same fraction of every rate.  1 when
// the section's revenue is above 0 so far, else 0.
int AccumulateRyczaltShare(RyczaltShareSection* section, double share, double* remainingLimit, int kind);

// Builds and appends one attachment row (number `ordinal`) with its
// extension row from the sections of the two shares; *remainingLimit falls
// by the relief used, *rentalTotal grows by the rental revenue placed.  0,
// -1 when a table is not open or an append failed.
int BuildPit28BRowForShare(int ordinal, double firstShare, double secondShare, double* remainingLimit,
                           double* rentalTotal, int kind);

// Every PIT-28/B row of the current partner (the partners table on the
// partner, the return and its amounts record current): one row per pair of
// the distinct shares of the register revenue (UDZ), then per pair of those
// of the other revenue (IUD), numbered on from 1, the PIT-0 limit left (the
// year's limit less the return's O119 when the partner's relief applies)
// and the rental revenue (from the return's O115) carried from row to row.
// A partner without a share between 0 and 100 gets no row.  0.
int BuildPit28BRows2022();
// The same for the returns from 2023 (the two behave alike).
inline int BuildPit28BRows2023() { return BuildPit28BRows2022(); }
