/*
 * Turns the owner's advance records into PIT/B rows: CollectShares gathers share, revenue and
 * costs per slot, then entries of a whole share become own activities and the rest partnerships.
 * All rows are appended first and their record numbers kept in Builder, which goes back to each
 * one to fill, recompute and write it. The working year decides the layout: up to 2018 two own and
 * three partnership blocks a row, from 2019 one summed own activity and two partnerships, with the
 * totals on the first row. The fill routines work on whichever attachment row is current, so
 * positioning comes before filling and writing after it.
 */
#include "modules/tax/attachments/rows/pitb_rows.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/decl/tax_year.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/share_collect.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

constexpr double kOwnShare = 100;

// The identification of a slot in the owner's record (slots 1 to 11).
struct SlotIdentity {
  const char *nip, *regon, *name, *address;
};
// Indexed by slot. Entry 0 is empty because PartnershipIdentity takes the firm from the taxpayer
// table; a new slot needs its entry here, in slot order.
const SlotIdentity kSlotIdentity[kShareSlots] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"P73", "P74", "P75", "P76"},     {"A09", "A10", "A11", "A12"}, {"A18", "A19", "A20", "A21"},
    {"A27", "A28", "A29", "A30"},     {"A36", "A37", "A38", "A39"}, {"A45", "A46", "A47", "A48"},
    {"A54", "A55", "A56", "A57"},     {"N20", "N21", "N22", "N23"}, {"N10", "N11", "N12", "N13"},
    {"P83", "P84", "P85", "P86"},     {"P99", "P100", "P101", "P102"},
};

struct Identity {
  std::string name, secondName, nip, regon, address;
};

std::string FieldText(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  // Fields are padded with blanks. For an all-blank field the search gives npos, and npos + 1
  // wraps to 0, so the result is empty.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}
DbfField* Payer(const char* name) { return BoundField(&TaxpayerBinding, name); }

// The slot's name, second name line, NIP, REGON and address; slot 0 the
// firm, named by its activity in an own-activity block.
Identity PartnershipIdentity(int slot, bool ownActivity) {
  Identity id;
  if (slot <= 0) {
    // Without the taxpayer table the firm's block stays without identification, but its amounts
    // are still filled.
    if (!TaxpayerBinding.table) return id;
    id.name = FieldText(Payer(ownActivity ? "DZI" : "NA1"));
    if (!ownActivity) id.secondName = FieldText(Payer("NA2"));
    id.nip = FieldText(Payer("NIP"));
    id.regon = FieldText(Payer("REG"));
    if (const char* a = JoinNameAddress(Payer("KOD"), Payer("POC"), Payer("MIA"), Payer("ULI"), Payer("NRD"),
                                        Payer("NRM")))
      id.address = a;
    return id;
  }
  // A slot beyond the table gives an empty identity instead of reading past the array.
  if (slot >= kShareSlots) return id;
  const SlotIdentity& s = kSlotIdentity[slot];
  id.nip = FieldText(PartnerField(s.nip));
  id.regon = FieldText(PartnerField(s.regon));
  id.name = FieldText(PartnerField(s.name));
  id.address = FieldText(PartnerField(s.address));
  return id;
}

void SetText(const char* name, const std::string& text) {
  if (DbfField* f = AttachmentField(name)) ToFieldCopyMaxString(f, text.c_str());
}
double Amount(const char* name) { return AttachmentAmount(name); }
void Set(const char* name, double v) { SetAttachmentAmount(name, v); }

struct OwnBlock {
  const char *name, *regon, *address, *revenue, *costs, *income;
};
const OwnBlock kOwnBlocks[2] = {{"I01", "D03", "I02", "O01", "O02", "O03"},
                                {"I03", "D04", "I04", "O04", "O05", "O06"}};

struct PartnershipBlock {
  const char *name1, *name2, *share, *nip, *regon, *address, *total, *revenue, *partnerRevenue, *costs,
      *partnerCosts, *income, *partnerIncome, *exempt;
};
// The third block has no fields for the total and the exempt revenue, so the null entries must be
// tested before use. It is reached only in the layout up to 2018.
const PartnershipBlock kPartnershipBlocks[3] = {
    {"I05", "I06", "M01", "D05", "D06", "I07", "O38", "O07", "O08", "O09", "O10", "O11", "O12", "O39"},
    {"I08", "I09", "M02", "D07", "D08", "I10", "O40", "O13", "O14", "O15", "O16", "O17", "O18", "O41"},
    {"I11", "I12", "M03", "D09", "D10", "I13", nullptr, "O19", "O20", "O21", "O22", "O23", "O24", nullptr},
};

// The return's three relief marks of the taxpayer by declaration kind.
bool ReturnReliefMarked(int kind) {
  // Positions count from 0, and one beyond the field's length reads as not marked. The scale
  // return keeps its marks at positions 1 to 3 of one field, the lump-sum return in three separate
  // fields.
  auto markAt = [](const char* name, int position) {
    DbfField* f = BoundField(&AnnualReturnsBinding, name);
    return f && static_cast<uint32_t>(position) < f4len(f) && f4ptr(f)[position] == 'T';
  };
  switch (kind) {
    case kLumpSumSettlement: return markAt("A10", 0) || markAt("A11", 0) || markAt("A12", 0);
    case kScaleAdvances: return markAt("D03", 1) || markAt("D03", 2) || markAt("D03", 3);
    case kLinearAdvances: return markAt("B04", 0) || markAt("B04", 1) || markAt("B04", 2);
    default: return false;
  }
}

double Pit0LimitOfYear(int year) {
  const TaxYearFigures* figures = TaxFiguresOfYear(year);
  // A year without figures gives 0, the same as no relief.
  return figures ? figures->pit0Limit : 0;
}

// The owner's advance rows: the first one, made current; false when the
// owner has none.
bool SeekOwnerRows(TableBinding* b) {
  DbfField* kod = BoundField(b, "KOD");
  if (!b->table || !kod) return false;
  // The seek needs the index by partner code, so the tag is chosen first; it is still selected
  // when the function returns.
  if (b->tags[0]) d4tag_select(b->table, b->tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", CurrentPartnerCode());
  return d4seek_n(b->table, key, 3) == 0 && f4long(kod) == CurrentPartnerCode();
}

// The kind-13 cost step: the costs of the flat-rate taxpayer on the
// owner's first settlement row (another partner's row would carry them
// into that partner's settlement).
void StorePit28Costs() {
  TableBinding* b = AdvanceTableOf(kLumpSumSettlement);
  if (!b->table || d4reccount(b->table) < 1) return;
  KeptPosition keep(b->table);
  // Computed before the seek, so that the owner's row is the current one when the amount is
  // stored, wherever the computation leaves the table.
  const double costs = ComputePit28Costs();
  if (!SeekOwnerRows(b)) return;
  if (DbfField* re1 = BoundField(b, "RE1")) {
    ToFieldCopyDouble(re1, costs);
    d4write(b->table, d4recno(b->table));
  }
}

// The revenue and costs of the owner's suspended periods (from 2022).
void SuspendedAmounts(int kind, double* revenue, double* costs) {
  *revenue = *costs = 0;
  // The lump-sum settlement has no such amounts here and leaves both at zero, as does a missing
  // field below.
  if (kind != kScaleAdvances && kind != kLinearAdvances) return;
  TableBinding* b = AdvanceTableOf(kind);
  if (!b->table) return;
  KeptPosition keep(b->table);
  DbfField* kod = BoundField(b, "KOD");
  DbfField* zaw = BoundField(b, "ZAW");
  DbfField* r = BoundField(b, kind == kScaleAdvances ? "R63" : "R75");
  DbfField* c = BoundField(b, kind == kScaleAdvances ? "R61" : "R76");
  if (!zaw || !r || !c) return;
  const long code = CurrentPartnerCode();
  // Starts on the owner's first row and ends at the first row of another partner or when the skip
  // fails.
  for (bool found = SeekOwnerRows(b); found && !d4eof(b->table) && f4long(kod) == code;
       found = d4skip(b->table, 1) == 0) {
    if (d4deleted(b->table) || f4ptr(zaw)[0] != 'Z') continue;
    *revenue += f4double(r);
    *costs += f4double(c);
  }
}

struct Builder {
  int year;
  int kind;
  ShareTable shares{};
  // Position 0 holds ordinal 1.
  std::vector<long> rows;  // record numbers of the new rows, ordinal order
  // Sums over the partnerships of all rows, needed for the totals on the first row.
  double partnerRevenue = 0, partnerCosts = 0;

  // False for a row that was not appended or cannot be reached; callers then leave that block
  // unfilled.
  bool Go(long index) {
    DbfTable* t = ReturnAttachmentsBinding.table;
    return index >= 0 && index < static_cast<long>(rows.size()) && d4go(t, rows[static_cast<std::size_t>(index)]) == 0;
  }
  void Write() {
    DbfTable* t = ReturnAttachmentsBinding.table;
    d4write(t, d4recno(t));
  }
  // Works on the current row, so it runs after the block is filled and before Write.
  void Recompute() {
    if (year < 2019)
      ComputePitBFields();
    else if (year < 2022)
      ComputePitBShares(year, 0, 0);
    else
      ComputePitBPartnerParts();
  }
};

bool BuildPitBRows(int year, int kind, bool reliefFlag) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  TableBinding* advances = AdvanceTableOf(kind);
  if (!rows || !AnnualReturnsBinding.table || !PartnersBinding.table || !advances || !advances->table) return false;
  Builder b{year, kind};
  // Done before the shares are collected, so the costs are already in the settlement table by
  // then.
  if (kind == kLumpSumSettlement && year >= 2022) StorePit28Costs();
  const bool relief = reliefFlag ? ReturnReliefMarked(kind) : PartnerReliefApplies() != 0;
  // Before 2022 the limit is 0 whatever the marks say.
  b.shares.pit0Limit = relief && year >= 2022 ? Pit0LimitOfYear(year) : 0;
  const ShareCollectRules rules = ShareRulesOfYear(year, kind);
  const int slots = AdvanceSlotCount(kind);
  for (int slot = 0; slot < slots; ++slot) CollectShares(&b.shares, kind, slot, rules);
  double suspendedRevenue = 0, suspendedCosts = 0;
  if (year >= 2022) SuspendedAmounts(kind, &suspendedRevenue, &suspendedCosts);

  const bool threeBlocks = year < 2019;
  const int own = b.shares.ownActivities, partnerships = b.shares.partnerships;
  // Up to 2018, three own activities and four partnerships need max(2, 2) = 2 rows. From 2019,
  // three own activities share one row and three partnerships need two, which again gives 2.
  const int count = threeBlocks ? std::max((own + 1) / 2, (partnerships + 2) / 3)
                                : std::max(own > 0 ? 1 : 0, (partnerships + 1) / 2);
  // Leaves before a table is opened or a row appended.
  if (count == 0) return false;

  // True only if the table was opened here, which decides whether it is closed at the end.
  const bool payerOpened = !TaxpayerBinding.table && OpenTaxpayerTable() == 0;
  DbfTag* tag = d4tag_selected(rows);
  // If a row cannot be started or appended, the loop stops and the rows made so far are still
  // filled.
  for (int ordinal = 1; ordinal <= count; ++ordinal) {
    if (StartAttachmentRow(kAttachmentPitB, ordinal, 'P', false) != 0) break;
    const long record = AppendAttachmentRow(false);
    if (record < 0) break;
    b.rows.push_back(record);
  }

  // Own activities: two blocks a row up to 2018, summed on the first row
  // later.
  int block = 0;
  long row = 0;
  for (int slot = 0; slot < slots; ++slot)
    for (int i = 0; i < b.shares.counts[slot]; ++i) {
      const ShareEntry& e = b.shares.entries[slot][i];
      // Whole means at least 99.9995, which absorbs rounding in the stored share. The partnership
      // loop below uses the exact opposite test, so each entry lands in one of the two loops;
      // change both together.
      if (e.share < kOwnShare - 0.0005) continue;
      if (threeBlocks) {
        if (!b.Go(row)) continue;
        FillPitBOwnActivity(block + 1, slot, e.revenue, e.costs);
        ComputePitBFields();
        b.Write();
        // A third own activity therefore goes to block 1 of the second row.
        if (++block == 2) block = 0, ++row;
      } else if (b.Go(0)) {
        // The sums build up in the fields of the first row, which is written after each entry.
        Set("O01", Amount("O01") + e.revenue);
        Set("O02", Amount("O02") + e.costs);
        if (year >= 2022) Set("O37", Amount("O37") + e.exempt);
        b.Write();
      }
    }
  if (!threeBlocks && year >= 2022 && b.Go(0)) {
    // Runs once all own activities are summed, since it copies the finished O01.
    Set("O36", Amount("O01"));
    ComputePitBOwnPart();
    b.Write();
  }

  // Partnerships: three blocks a row up to 2018, two from 2019.
  const int perRow = threeBlocks ? 3 : 2;
  block = 0;
  row = 0;
  for (int slot = 0; slot < slots; ++slot)
    for (int i = 0; i < b.shares.counts[slot]; ++i) {
      const ShareEntry& e = b.shares.entries[slot][i];
      if (e.share >= kOwnShare - 0.0005) continue;
      // The row is sought again for each entry, because several rows can be in use.
      if (b.Go(row)) {
        FillPitBPartnership(block + 1, slot, e.share, e.revenue, e.costs, e.exempt);
        b.Recompute();
        const PartnershipBlock& pb = kPartnershipBlocks[block];
        // From 2022 the partner's amounts are read back after the recomputation, so the totals
        // agree with the fields; earlier years take the plain share of the entry.
        if (year >= 2022) {
          b.partnerRevenue += Amount(pb.partnerRevenue);
          b.partnerCosts += Amount(pb.partnerCosts);
        } else {
          b.partnerRevenue += ShareOf(e.revenue, e.share);
          b.partnerCosts += ShareOf(e.costs, e.share);
        }
        b.Write();
      }
      // Counted even when the row was not reached, so later entries keep their own blocks.
      if (++block == perRow) block = 0, ++row;
    }

  // The totals of all the rows on the first (up to 2018 each row keeps its
  // own).
  if (!threeBlocks && b.Go(0)) {
    // The last partnership may have left another row current, so this follows the return to the
    // first one.
    if (year < 2022) ComputePitBShares(year, 0, 0);
    SetPitBTotals(Amount("O01") + b.partnerRevenue, Amount("O02") + b.partnerCosts);
    // Both amounts are zero for 2019 to 2021, as suspended periods are read from 2022 on.
    Set("O34", suspendedRevenue);
    Set("O35", suspendedCosts);
    b.Write();
  }
  // Leaves the first row current for the caller, then restores the index tag that was selected on
  // entry.
  b.Go(0);
  d4tag_select(rows, tag);
  d4flush(rows);
  if (payerOpened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  return !b.rows.empty();
}

}  // namespace

void FillPitBOwnActivity(int block, int slot, double revenue, double costs) {
  // Another block number does nothing. The current row's fields are changed but not written, so
  // the caller has to write the record.
  if (block < 1 || block > 2) return;
  const OwnBlock& o = kOwnBlocks[block - 1];
  const Identity id = PartnershipIdentity(slot, true);
  SetText(o.name, id.name);
  SetText(o.regon, id.regon);
  SetText(o.address, id.address);
  Set(o.revenue, revenue);
  Set(o.costs, costs);
  // Negative when the costs exceed the revenue.
  Set(o.income, revenue - costs);
}

void FillPitBPartnership(int block, int slot, double share, double revenue, double costs, double exempt) {
  if (block < 1 || block > 3) return;
  const PartnershipBlock& p = kPartnershipBlocks[block - 1];
  const Identity id = PartnershipIdentity(slot, false);
  SetText(p.name1, id.name);
  SetText(p.name2, id.secondName);
  SetText(p.nip, id.nip);
  SetText(p.regon, id.regon);
  SetText(p.address, id.address);
  Set(p.share, share);
  if (p.total) Set(p.total, revenue);
  Set(p.revenue, revenue);
  const double partnerRevenue = ShareOf(revenue, share), partnerCosts = ShareOf(costs, share);
  Set(p.partnerRevenue, partnerRevenue);
  Set(p.costs, costs);
  Set(p.partnerCosts, partnerCosts);
  Set(p.income, revenue - costs);
  // Taken from the two partner amounts rather than as a share of the income, so revenue, costs and
  // income in the block agree.
  Set(p.partnerIncome, partnerRevenue - partnerCosts);
  if (p.exempt) Set(p.exempt, exempt);
}

bool ComputeAttachmentTotals(bool reliefFlag, int kind) {
  return BuildPitBRows(EnvCurrent()->workingYear, kind, reliefFlag);
}

bool BuildAttachmentRows(bool linear) {
  // Passes no relief flag, so the relief follows the owner's record and not the marks on the
  // return.
  return BuildPitBRows(EnvCurrent()->workingYear, linear ? kLinearAdvances : kScaleAdvances, false);
}
