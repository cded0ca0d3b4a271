// The PIT-28/A and PIT-28/B rows of a partner taxed by lump sum, built from
// the flat-rate advance records of the working years up to 2021 (the
// partner's quarterly or monthly table, LumpSumTaxAdvancesBinding; opened
// for the call when the caller has not).  They expect the partners table on
// the partner and the annual returns table on the return, with the
// attachment tables open.
#pragma once
#include <functional>

// Runs `each` on every flat-rate advance record of the current partner
// (the table opened for the call when the caller has not).
void ForEachPartnerLumpSumAdvance(const std::function<void()>& each);

// The PIT-28/A row (ordinal 1) of the partner: the firm's activity (I01)
// and address lines (I02, I03), and by revenue group (O01-O06: trade,
// production, services, free professions, interest... in the order HA, PR,
// US, NI, UI, WZ) the partnership's revenue of the periods held whole (UDZ
// 100) and the partner's own revenue held whole (its group's share 100);
// on a PIT-28 return ('1') also O07, O16 and O08, the sums of IR1, IR2 and
// ERO.  Appended (without a detail row) when `append`; 0, -1 when a table
// is missing or the append failed.
int ImportPit28ARows(bool append, char returnKind);

// The partner's PIT-28/B rows of the working years 2018 to 2021: one row,
// appended without a detail row, per pair of the distinct shares (UDZ and
// the groups' shares, each above 0 and below 100, as many as there are) in
// the order the records first show them, an odd last share paired with 0;
// in 2021 a partnership's revenue at 12.5 % (ER1) and its WR1 revenue (at
// 8.5 %, beside EUS) count as well.  True when at least one share was
// found.
bool BuildPit28BRows();

// One such row (number `ordinal`) from the two shares: each share a
// partnership block with the firm's identification, the other partners and
// the revenue by group, computed and appended.  0, -1 when a table is
// missing or the append failed.
int BuildPit28BRowForShares(int ordinal, double firstShare, double secondShare);

// What the form of the working year makes of the rows: the new row's
// routine and the share computation (the years before 2018 have no detail
// row and six rates).
struct Pit28BRowsForm {
  int (*newRow)(int ordinal);
  void (*compute)();
  bool rates2021 = false;  // ER1 at 12.5 % (O65, O69) and WR1 at 8.5 %
};
bool BuildPit28BRows(const Pit28BRowsForm& form);
int BuildPit28BRowForShares(const Pit28BRowsForm& form, int ordinal, double firstShare, double secondShare);
