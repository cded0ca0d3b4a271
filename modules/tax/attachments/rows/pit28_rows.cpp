/*
 * Builds the PIT-28/A and PIT-28/B rows of the current return from the current partner's lump-sum
 * advance records. For PIT-28/B the distinct shares found in those records are taken two at a
 * time, and each pair becomes one row with two partnership blocks. A row is prepared, summed from
 * the advances, filled, computed and appended, in that order. FirmRecord and AdvanceTable lend the
 * tables for a call and leave a table the caller has open to the caller, so nested calls share one
 * opening.
 */
#include "modules/tax/attachments/rows/pit28_rows.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

constexpr int kGroups = 6;
// The revenue groups in the order of the forms' rate boxes.
const char* const kGroupNames[kGroups] = {"HA", "PR", "US", "NI", "UI", "WZ"};
// Shares are percentages held as doubles, so they are compared with a tolerance: 33.3333 and
// 33.3336 are one share, 33.33 and 33.3333 are two.
constexpr double kSameShare = 0.0005;
// Each block has five name pairs, 2 to 6 and 7 to 11; a sixth partner in the first block would
// overwrite the second block's names.
constexpr int kOtherPartnersPerBlock = 5;

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* Firm(const char* name) { return BoundField(&TaxpayerBinding, name); }

// A field missing from the advance table counts as 0, so a rate group it does not hold adds
// nothing.
double Advance(const std::string& name) {
  DbfField* f = BoundField(&LumpSumTaxAdvancesBinding, name.c_str());
  return f ? f4double(f) : 0;
}
bool SameShare(double a, double b) { return std::fabs(a - b) < kSameShare; }

void SetAmount(const char* name, double value) {
  if (DbfField* f = Row(name)) f4assign_double(f, value);
}
void SetText(const char* name, const char* text) {
  if (DbfField* f = Row(name)) f4assign(f, text ? text : "");
}
void CopyFirm(const char* to, const char* from) {
  DbfField* destination = Row(to);
  DbfField* source = Firm(from);
  if (destination && source) ToFieldCopyField(destination, source);
}

std::string Trimmed(DbfField* f) {
  if (!f) return "";
  // The length is needed because a field's text fills its width and has no terminator of its own.
  std::string s(f4ptr(f), f4len(f));
  const auto end = s.find_last_not_of(' ');
  const auto begin = s.find_first_not_of(' ');
  return end == std::string::npos ? "" : s.substr(begin, end - begin + 1);
}

// The firm's two address lines: postal code, post office and town; town,
// street, house and flat numbers.
void SetFirmAddress(const char* first, const char* second) {
  SetText(first, JoinNameAddress(Firm("KOD"), Firm("POC"), Firm("MIA"), nullptr, nullptr, nullptr));
  std::string line = Trimmed(Firm("MIA"));
  const std::string street = JoinNameAddress(nullptr, nullptr, nullptr, Firm("ULI"), Firm("NRD"), Firm("NRM"));
  // The space is added only after a town, so the line does not begin with a blank when the town is
  // empty.
  if (!street.empty()) line += (line.empty() ? "" : " ") + street;
  SetText(second, line.c_str());
}

// The firm's table for the call: the caller's when open, else opened and
// closed again.
struct FirmRecord {
  FirmRecord() {
    if (!TaxpayerBinding.table) {
      opened = OpenTaxpayerTable() == 0 && TaxpayerBinding.table;
      // A table just opened may have no record read yet; the firm's data is then taken from record
      // 1. A table the caller holds open is not moved.
      if (TaxpayerBinding.table && d4recno(TaxpayerBinding.table) < 1) d4go(TaxpayerBinding.table, 1);
    }
  }
  ~FirmRecord() {
    if (opened && TaxpayerBinding.table) {
      d4close(TaxpayerBinding.table);
      // The binding must be cleared with the table, since a null table is how the next FirmRecord
      // knows that it has to open one.
      TaxpayerBinding.table = nullptr;
    }
  }
  bool opened = false;
};

// The partner's advance table for the call, when the caller has not opened
// it: the partner's quarterly table when it settles by quarters.
struct AdvanceTable {
  AdvanceTable() {
    // The partner's quarterly flag counts only when the table is opened here; a table already open
    // is used whichever kind it is.
    if (!LumpSumTaxAdvancesBinding.table)
      borrowed.emplace(&LumpSumTaxAdvancesBinding,
                       [] { return OpenLumpSumTaxAdvancesTable(0, PartnerFlag("POK") == 'T' ? 'T' : 'N'); });
  }
  // Tests the binding and not `borrowed`, which stays empty when the caller's table is used.
  bool open() const { return LumpSumTaxAdvancesBinding.table != nullptr; }
  std::optional<BorrowedBinding> borrowed;
};

// Runs `each` on every advance record of the current partner.
template <typename Each>
void ForEachAdvanceRecord(Each each) {
  DbfTable* t = LumpSumTaxAdvancesBinding.table;
  DbfField* kod = BoundField(&LumpSumTaxAdvancesBinding, "KOD");
  if (!t || !kod) return;
  // The key is the code right-aligned in three places: 7 is sought as two blanks and "7". The seek
  // finds the first record of the partner, and the walk ends at the first other code. The table's
  // tag and position are not put back, and `each` must not move the table, because the walk goes
  // on from its current record.
  const long code = CurrentPartnerCode();
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", code);
  d4tag_select(t, LumpSumTaxAdvancesBinding.tags[0]);
  for (int rc = d4seek_n(t, key, 3); rc == 0 && !d4eof(t) && f4long(kod) == code; rc = d4skip(t, 1))
    if (!d4deleted(t)) each();
}

// The partners that are neither co-workers nor the return's person, their
// surnames and first names into the block's pairs F/E from `firstPair` on,
// five at most.
void CopyOtherPartners(int firstPair) {
  DbfTable* partners = PartnersBinding.table;
  DbfField* rws = BoundField(&AnnualReturnsBinding, "RWS");
  if (!partners) return;
  // RWS is compared with record numbers below, so it is the person's record in the partners'
  // table. With 0 nobody is left out on that ground.
  const long person = rws ? f4long(rws) : 0;
  KeptPosition keep(partners);
  int placed = 0;
  for (int32_t r = 1; r <= d4reccount(partners) && placed < kOtherPartnersPerBlock; ++r) {
    // The partner's fields are those of the current record, so the move comes before the tests.
    // Going by record number makes the walk independent of the selected tag.
    if (d4go(partners, r) != 0 || d4deleted(partners)) continue;
    if (r == person || !IsPartnerNotCoworker(PartnerField("KTU"))) continue;
    char surname[4], first[4];
    // With `firstPair` 7 the third partner placed goes to F09 and E09. Skipped partners leave no
    // gap, because `placed` counts only those accepted.
    std::snprintf(surname, sizeof surname, "F%02d", firstPair + placed);
    std::snprintf(first, sizeof first, "E%02d", firstPair + placed);
    if (DbfField* f = Row(surname); f && PartnerField("NAZ")) ToFieldCopyField(f, PartnerField("NAZ"));
    if (DbfField* f = Row(first); f && PartnerField("IM1")) ToFieldCopyField(f, PartnerField("IM1"));
    ++placed;
  }
}

// Where a partnership block of the PIT-28/B row lands.
struct Pit28BBlock {
  const char* share;
  const char* rate125;  // the 12.5 % revenue of the 2021 form
  const char* names[2];
  const char* nip;
  const char* regon;
  const char* address[2];
  const char* activity;
  int firstPartnerPair;
  // The first of six fields in a row, one for each group: O02 to O07 or O28 to O33.
  int firstRate;  // O02 or O28
};
constexpr Pit28BBlock kBlocks[2] = {
    {"M01", "O65", {"I01", "I02"}, "D03", "D04", {"I03", "I04"}, "I05", 2, 2},
    {"M02", "O69", {"I06", "I07"}, "D05", "D06", {"I08", "I09"}, "I10", 7, 28},
};

struct ShareSums {
  double groups[kGroups] = {};
  double rate125 = 0;
  // Holds the partnership's revenue only, not the partner's own; it decides whether the firm's
  // data is written into the block.
  double revenue = 0;
};
constexpr int kGroupUS = 2;  // the 8.5 % group

// The current advance record's amounts at the share: the partnership's
// revenue of the groups when the record's share is it, the partner's own
// revenue of each group whose share is it.
void AddRyczaltShareRevenue(ShareSums* sums, double share, bool rates2021) {
  // Without this test a share of 0 would match the groups whose own share is 0 and gather their
  // revenue.
  if (share <= 0) return;  // an empty second block gathers nothing
  const bool partnership = SameShare(Advance("UDZ"), share);
  // In 2021 WR1 goes to the US group on top of the EUS the loop below adds, while ER1 has a sum of
  // its own.
  if (partnership && rates2021) {
    sums->groups[kGroupUS] += Advance("WR1");
    sums->rate125 += Advance("ER1");
    sums->revenue += Advance("WR1") + Advance("ER1");
  }
  for (int g = 0; g < kGroups; ++g) {
    const std::string group = kGroupNames[g];
    if (partnership) {
      sums->groups[g] += Advance("E" + group);
      sums->revenue += Advance("E" + group);
    }
    // For share 50, a record with UDZ 50, EPR 1000, UPR 50 and IPR 200 gives the PR group 1200 but
    // `revenue` 1000. Were UPR 30, the 200 would go to the block of share 30.
    if (SameShare(Advance("U" + group), share)) sums->groups[g] += Advance("I" + group);
  }
}

void FillPit28BPartnership(const Pit28BBlock& block, double share, const ShareSums& sums, bool rates2021) {
  // The firm and its partners are named only when the partnership had revenue at this share. The
  // share and the group amounts are written in either case, zeros included.
  if (share > 0 && sums.revenue > 0) {
    CopyFirm(block.names[0], "NA1");
    CopyFirm(block.names[1], "NA2");
    CopyFirm(block.nip, "NIP");
    CopyFirm(block.regon, "REG");
    SetFirmAddress(block.address[0], block.address[1]);
    CopyFirm(block.activity, "DZI");
    CopyOtherPartners(block.firstPartnerPair);
  }
  SetAmount(block.share, share);
  for (int g = 0; g < kGroups; ++g) {
    char name[4];
    std::snprintf(name, sizeof name, "O%02d", block.firstRate + g);
    SetAmount(name, sums.groups[g]);
  }
  if (rates2021) SetAmount(block.rate125, sums.rate125);
}

}  // namespace

// When the advance table cannot be opened, `each` is not called and the caller is not told.
void ForEachPartnerLumpSumAdvance(const std::function<void()>& each) {
  AdvanceTable advances;
  if (advances.open()) ForEachAdvanceRecord(each);
}

int ImportPit28ARows(bool append, char returnKind) {
  FirmRecord firm;
  AdvanceTable advances;
  // The advance table is tested first, so that a failed opening leaves the row buffer as it was.
  if (!advances.open() || StartAttachmentRow(kAttachmentPit28A, 1, kPersonTaxpayer, true) != 0) return -1;
  CopyFirm("I01", "DZI");
  SetFirmAddress("I02", "I03");
  double groups[kGroups] = {}, ir1 = 0, ir2 = 0, ero = 0;
  ForEachAdvanceRecord([&] {
    // Only revenue held at 100 % counts in the groups: with UDZ 100, EHA 500, UHA 100 and IHA 50
    // the first group gets 550, and O01 receives it. IR1, IR2 and ERO are added whatever the
    // shares.
    const bool whole = SameShare(Advance("UDZ"), 100);
    for (int g = 0; g < kGroups; ++g) {
      const std::string group = kGroupNames[g];
      if (whole) groups[g] += Advance("E" + group);
      if (SameShare(Advance("U" + group), 100)) groups[g] += Advance("I" + group);
    }
    ir1 += Advance("IR1");
    ir2 += Advance("IR2");
    ero += Advance("ERO");
  });
  for (int g = 0; g < kGroups; ++g) {
    char name[4];
    std::snprintf(name, sizeof name, "O%02d", g + 1);
    SetAmount(name, groups[g]);
  }
  // On other returns O07, O08 and O16 stay as StartAttachmentRow left them.
  if (returnKind == kReturnPit28) {
    SetAmount("O07", ir1);
    SetAmount("O16", ir2);
    SetAmount("O08", ero);
  }
  // Without `append` the row stays in the buffer for the caller, kept apart so that a later move
  // of the table does not write it over a stored record.
  if (!append) {
    KeepPreparedRowApart();
    return 0;
  }
  return AppendAttachmentRow(false) < 0 ? -1 : 0;
}

namespace {

// The working years from 2018: the row with its detail buffer, computed by
// the year's rates.
int NewPit28BRowWithDetail(int ordinal) { return NewPit28BRow(ordinal); }
const Pit28BRowsForm kPit28BRowsFrom2018 = {NewPit28BRowWithDetail, ComputePit28BShares};
const Pit28BRowsForm kPit28BRows2021 = {NewPit28BRowWithDetail, ComputePit28BShares, true};
// Needs a current environment, since the pointer is used untested. 2021 alone has the form with
// the extra rates.
const Pit28BRowsForm& FormOfYear() { return EnvCurrent()->workingYear == 2021 ? kPit28BRows2021 : kPit28BRowsFrom2018; }

}  // namespace

int BuildPit28BRowForShares(int ordinal, double firstShare, double secondShare) {
  return BuildPit28BRowForShares(FormOfYear(), ordinal, firstShare, secondShare);
}

int BuildPit28BRowForShares(const Pit28BRowsForm& form, int ordinal, double firstShare, double secondShare) {
  FirmRecord firm;
  AdvanceTable advances;
  // newRow blanks the buffers, so it must run before the blocks are filled. A failure here appends
  // nothing.
  if (!advances.open() || form.newRow(ordinal) != 0) return -1;
  ShareSums sums[2];
  // One walk serves both blocks. The two shares must differ, or the same revenue would be counted
  // in each block.
  ForEachAdvanceRecord([&] {
    AddRyczaltShareRevenue(&sums[0], firstShare, form.rates2021);
    AddRyczaltShareRevenue(&sums[1], secondShare, form.rates2021);
  });
  FillPit28BPartnership(kBlocks[0], firstShare, sums[0], form.rates2021);
  FillPit28BPartnership(kBlocks[1], secondShare, sums[1], form.rates2021);
  // The computing step comes after both blocks are filled and before the append, so that what it
  // sets is stored with the row.
  form.compute();
  return AppendAttachmentRow(false) < 0 ? -1 : 0;
}

bool BuildPit28BRows() { return BuildPit28BRows(FormOfYear()); }

bool BuildPit28BRows(const Pit28BRowsForm& form) {
  // Held for the whole function, so that the AdvanceTable in each row's building finds the table
  // open and does not open it again.
  AdvanceTable advances;
  if (!advances.open()) return false;
  std::vector<double> shares;
  // The shares are gathered completely before a row is built, because building a row walks the
  // same table and would disturb this walk.
  ForEachAdvanceRecord([&] {
    AddDistinctShare(Advance("UDZ"), &shares);
    for (const char* group : kGroupNames) AddDistinctShare(Advance(std::string("U") + group), &shares);
  });
  const int count = static_cast<int>(shares.size());
  // Shares 50, 30 and 25 give row 1 with 50 and 30, and row 2 with 25 and 0; the 0 leaves its
  // second block without revenue.
  for (int i = 0, ordinal = 1; i < count; i += 2, ++ordinal)
    BuildPit28BRowForShares(form, ordinal, shares[i], i + 1 < count ? shares[i + 1] : 0);
  // Tells whether shares were found; the results of the single rows do not enter into it.
  return count > 0;
}
