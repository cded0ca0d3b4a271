// A firm of the tax module with an owner taxed by the scale or by the
// linear rate: the owners' ZUS firm (partners, monthly declarations,
// payroll parameters) with the ledger of the year, the tax offices and the
// owner's twelve advance records; a month gathered and computed as the
// calculation window does before it opens, and saved as F2 saves it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/program/rights.h"
#include "modules/tax/advances/advance_compute.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/advances/advance_window.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/zus_record.h"
#include "tests/common/ledger_fixture.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace advancetest {

using zustest::Owner;
using zustest::Values;

// The answers of a question box.
constexpr int kYes = 'T', kNo = kKeyEsc;

// The monthly social contributions of an owner on the minimum bases of
// 2025 (pension, disability, sickness and accident insurance).
constexpr double kSocial2025 = 1646.47;

// An owner of the form (1 scale, 2 linear): monthly, with the tax-reducing
// amount, no reliefs.
inline Values AdvanceOwner(char form, Values more = {}) {
  Values v = {{"ILR", std::string(1, form)}, {"RE5", "N"}, {"COD", "T"}, {"UR4", "N"}, {"RE6", "N"},
              {"N61", "N"}, {"USN", "N"}};
  v.insert(v.end(), more.begin(), more.end());  // the later value of a field wins
  return Owner(v);
}

class AdvanceFirm : public ledgertest::LedgerEntriesOn<zustest::ZusFirm> {
 protected:
  void SetUp() override {
    LedgerEntriesOn::SetUp();
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20251110", 9);
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
  }
  void TearDown() override {
    CloseAdvances();
    ZusFirm::TearDown();
  }

  const AdvanceKind& Kind() const { return linear_ ? kPit5LAdvances : kPit5Advances; }
  DbfTable* Table() const { return AdvanceTable(Kind()); }

  // The owner in the partners tables of the year before and of `year` (the
  // same row) with a declaration for every month of `year`; the tables of
  // `year` open, the advance records of the owner made.
  long AddOwner(char form, Values more = {}, int year = 2025) {
    linear_ = form == '2';
    OpenYear(year - 1);
    const long owner = AddPerson(AdvanceOwner(form, more));
    MakeRecord(owner, 12);
    // December's contributions as every month of `year` pays them.
    f4assign_double(ZusField("NAL"), kSocial2025);
    f4assign_double(ZusField("NSP"), december_health_);
    d4write(OwnerZusContributionsBinding.table, d4recno(OwnerZusContributionsBinding.table));
    d4flush(OwnerZusContributionsBinding.table);
    OpenYear(year);
    EXPECT_EQ(AddPerson(AdvanceOwner(form, more)), owner);
    for (int m = 1; m <= 12; ++m) MakeRecord(owner, m);
    // The module's units open the declarations on handles of their own.
    d4unlock(OwnerZusContributionsBinding.table);
    OpenTables(owner);
    return owner;
  }
  void OpenTables(long owner) {
    // The options as the tests want them, over the loaded ones.
    TaxOptions.labourFundInContributions = 'N';
    TaxOptions.coWorkersSocialToPartner = 'N';
    TaxOptions.stockTakingInIncome = 0;
    this->year = year_;
    OpenLedger(year_);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner)), 0);
    const char quarterly = PartnerFlag("RE5") == 'T' ? 'T' : 'N';
    CloseAdvances();
    ASSERT_EQ(linear_ ? OpenLinearTaxAdvancesTable(0, quarterly) : OpenIncomeTaxAdvancesTable(0, quarterly), 0);
    ASSERT_EQ(EnsurePartnerPeriodRecords('N', owner, Table(), AdvanceField(Kind(), "KOD"),
                                         AdvanceField(Kind(), "MIE"), AdvanceField(Kind(), "INF")),
              1);
    owner_ = owner;
    StartAdvanceWork(&w, Kind(), owner);
  }
  void CloseAdvances() {
    for (TableBinding* b : {&IncomeTaxAdvancesBinding, &LinearTaxAdvancesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }

  // Ledger entries on the 15th of each month from `first` to `last`.
  void MonthlyLedger(double revenue, double costs, int first = 1, int last = 12) {
    if (!LedgerBinding.table) ASSERT_EQ(OpenLedgerTable(year_, 0), 0);
    for (int m = first; m <= last; ++m) {
      char day[9];
      std::snprintf(day, sizeof day, "%04d%02d15", year_, m);
      Add({.date = day, .psp = revenue, .inn = costs});
    }
  }

  // The month's record with the fields given (the share of business 1
  // 100 % unless given), computed on the sums of the earlier records alone
  // (nothing gathered) and saved.
  void ComputeRecord(int month, std::initializer_list<std::pair<const char*, double>> fields) {
    DbfTable* t = Table();
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
    ASSERT_EQ(go_and_lock(t, RecordOf(month)), 0);
    SetAdvanceAmount(Kind(), Kind().sources[0].share, 100);
    for (const auto& [name, value] : fields) SetAdvanceAmount(Kind(), name, value);
    ResetPit5WorkRecord(&w);
    ASSERT_EQ(SumPit5PreviousMonths(&w, month, 0), 0);
    ComputeAdvance(&w);
    ASSERT_EQ(write_and_unlock(t), 0);
    d4flush(t);
  }

  // The previous year's advance table of the kind with the owner's twelve
  // records, each month with the partner's revenue, costs and social
  // contributions of business 1 (the record of `missingMonth` handed to
  // another partner, so that the owner has no record of it);
  // the working year's tables open again.
  void PreviousYearRecords(double revenue, double costs, double social, int missingMonth = 0) {
    const int year = year_;
    const AdvanceKind& k = Kind();
    CloseAdvances();
    env->workingYear = MainOptions.workingYear = year - 1;
    ASSERT_EQ(linear_ ? OpenLinearTaxAdvancesTable(0, 'N') : OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    ASSERT_EQ(EnsurePartnerPeriodRecords('N', owner_, Table(), AdvanceField(k, "KOD"), AdvanceField(k, "MIE"),
                                         AdvanceField(k, "INF")),
              1);
    for (int m = 1; m <= 12; ++m) {
      ASSERT_EQ(go_and_lock(Table(), RecordOf(m)), 0);
      SetAdvanceAmount(k, k.sources[0].partnerRevenue, revenue);
      SetAdvanceAmount(k, k.sources[0].partnerCosts, costs);
      SetAdvanceAmount(k, k.social, social);
      ASSERT_EQ(write_and_unlock(Table()), 0);
    }
    if (missingMonth) {
      ASSERT_EQ(d4go(Table(), RecordOf(missingMonth)), 0);
      ASSERT_EQ(go_and_lock(Table(), d4recno(Table())), 0);
      f4assign_long(AdvanceField(k, "KOD"), 999);
      ASSERT_EQ(write_and_unlock(Table()), 0);
    }
    d4flush(Table());
    CloseAdvances();
    env->workingYear = MainOptions.workingYear = year;
    OpenTables(owner_);
  }

  int32_t RecordOf(int month) {
    EXPECT_EQ(SeekAdvancePeriod(Table(), owner_, month), 0) << month;
    return d4recno(Table());
  }
  // One field of a month's record, stored.
  void SetRow(int month, const char* name, double value) {
    ASSERT_EQ(go_and_lock(Table(), RecordOf(month)), 0);
    SetAdvanceAmount(Kind(), name, value);
    ASSERT_EQ(write_and_unlock(Table()), 0);
    d4flush(Table());
  }
  double Row(int month, const char* name) {
    EXPECT_EQ(d4go(Table(), RecordOf(month)), 0);
    return AdvanceAmount(Kind(), name);
  }

  // The month gathered and computed as " Oblicz " (code 0) or " Modyfikuj "
  // (1, the ledger not summed again) does before its window opens, each
  // message box answered with the next key after a snapshot of it, and
  // saved; the texts of the boxes shown.
  std::string Compute(int month, std::initializer_list<int> answers = {}, int code = 0) {
    const std::size_t before = uitest::Snapshots().size();
    for (int key : answers) {
      uitest::Snap();
      uitest::Key(key);
    }
    // The module opens the ledger itself: the entries' handle is let go.
    if (LedgerBinding.table) d4close(LedgerBinding.table);
    LedgerBinding.table = nullptr;
    DbfTable* t = Table();
    EXPECT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
    EXPECT_EQ(go_and_lock(t, RecordOf(month)), 0);
    RunScreen([&] { EXPECT_EQ(PrepareAdvanceMonth(&w, month, code), 0) << month; });
    EXPECT_EQ(write_and_unlock(t), 0);
    d4flush(t);
    std::string shots;
    for (std::size_t i = before; i < uitest::Snapshots().size(); ++i) shots += uitest::Snapshots()[i] + "\n";
    return shots;
  }
  // The owner's declarations as dbfread reads them (file order).
  std::vector<std::string> Declarations(const std::string& fields) { return DbfRows(ZusFile(), fields); }
  // The fields of the owner's last declaration of the month.
  std::string Declaration(int month, const std::string& fields) {
    std::string last = "(none)";
    for (const std::string& r : Declarations("MIE,KOD," + fields)) {
      const std::string key = std::to_string(month) + "|" + std::to_string(owner_) + "|";
      if (r.rfind(key, 0) == 0) last = r.substr(key.size());
    }
    return last;
  }
  std::string AdvanceFile() const {
    return data + "/" + (linear_ ? "Q5PILM" : "Q5PITM") + TwoDigits() + ".DBF";
  }

  AdvanceWorkRecord w{};
  double december_health_ = 0;  // NSP of the previous year's December
  long owner_ = 0;
  bool linear_ = false;
};

}  // namespace advancetest
