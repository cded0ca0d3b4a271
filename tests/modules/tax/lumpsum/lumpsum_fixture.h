// A firm of the tax module with a lump-sum owner: the owners' ZUS firm of
// 2025 (partners, monthly declarations, payroll parameters), the revenue
// register of the year with its month totals, the tax offices, and the
// owner's twelve settlement rows; a month computed as the window computes
// it before it opens, and saved as F2 saves it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "modules/tax/lumpsum/lumpsum_compute.h"
#include "modules/tax/lumpsum/lumpsum_health.h"
#include "modules/tax/lumpsum/lumpsum_window.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "tests/main/ryczalt_fixture.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace lumpsumtest {

using zustest::Owner;
using zustest::Values;

// The monthly social contributions of an owner on the minimum bases of
// 2025 (pension, disability, sickness and accident insurance).
constexpr double kSocial2025 = 1646.47;

// A lump-sum owner: form 3, monthly, no PIT-0 relief, health-insured.
inline Values LumpSumOwner(Values more = {}) {
  Values v = {{"ILR", "3"}, {"RE5", "N"}, {"POT", "N"}, {"UR4", "N"}, {"RE6", "N"}, {"USN", "N"}, {"KON", "N"},
              {"N62", "N"}};
  for (auto& m : more) {
    bool replaced = false;
    for (auto& e : v)
      if (e.first == m.first) e.second = m.second, replaced = true;
    if (!replaced) v.push_back(m);
  }
  return Owner(v);
}

class LumpSumFirm : public ryczalttest::RevenueEntriesOn<zustest::ZusFirm> {
 protected:
  void SetUp() override {
    RevenueEntriesOn::SetUp();
    TaxOptions.labourFundInContributions = 'N';
    TaxOptions.coWorkersSocialToPartner = 'N';
    TaxOptions.rentHigherRateThreshold = 100000;
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
  }
  // The working date of the year's 10 March, kept in the station's main
  // options (which the module reads again when it is entered).
  void UseWorkingDate() {
    env->dateFromClock = 'N';
    ASSERT_EQ(SaveMainOptions(), 0);
    std::snprintf(env->workingDate, sizeof env->workingDate, "%04d0310", year_);
  }
  void TearDown() override {
    if (RyczaltYearBinding.table) d4close(RyczaltYearBinding.table);
    RyczaltYearBinding.table = nullptr;
    ClearContext();
    ZusFirm::TearDown();
  }

  // The owner in the partners tables of the year before and of `year` (the
  // same row), with the December declaration of the year before paying
  // `december` social contributions and no health contribution; the tables of `year` open again, the
  // register and the settlement rows too.
  long AddOwner(Values more = {}, double december = kSocial2025, int year = 2025) {
    OpenYear(year - 1);
    const long owner = AddPerson(LumpSumOwner(more));
    MakeRecord(owner, 12);
    f4assign_double(ZusField("NAL"), december);
    f4assign_double(ZusField("NSP"), 0);
    d4write(OwnerZusContributionsBinding.table, d4recno(OwnerZusContributionsBinding.table));
    d4flush(OwnerZusContributionsBinding.table);
    OpenYear(year);
    EXPECT_EQ(AddPerson(LumpSumOwner(more)), owner);
    OpenTables(owner);
    return owner;
  }
  // The tables a lump-sum computation reads, open for the owner's rows.
  void OpenTables(long owner) {
    OpenRegister(year_);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner)), 0);
    quarterly_ = PartnerFlag("RE5") == 'T';
    if (RyczaltYearBinding.table) d4close(RyczaltYearBinding.table);
    RyczaltYearBinding.table = nullptr;
    ASSERT_EQ(OpenRyczaltYearTable(year_, quarterly_ ? 1 : 0, 0), 0);
    ASSERT_EQ(EnsurePartnerPeriodRecords('N', owner, RyczaltTable(), RyczaltField("KOD"), RyczaltField("MIE"),
                                         RyczaltField("INF")),
              1);
    owner_ = owner;
    UseWorkingDate();
  }
  // The share of the register revenue in the row of a month.
  void SetRow(int month, const char* name, double value) {
    ASSERT_GT(PartnerRowOfMonth(owner_, month), 0);
    ASSERT_EQ(go_and_lock(RyczaltTable(), PartnerRowOfMonth(owner_, month)), 0);
    SetRyczaltAmount(name, value);
    ASSERT_EQ(write_and_unlock(RyczaltTable()), 0);
    d4flush(RyczaltTable());
  }
  // A register entry of the day (CCYYMMDD) with one amount.
  void Revenue(const std::string& day, int field, double amount) {
    Add({.dpr = day.c_str(), .amounts = {{field, amount}}});
  }
  // An entry on the 15th of the month.
  void RevenueOfMonth(int month, int field, double amount) {
    Revenue(std::to_string(year_) + std::string(month < 10 ? "0" : "") + std::to_string(month) + "15", field, amount);
  }
  void MonthlyRevenue(int field, double amount, int first = 1, int last = 12) {
    for (int m = first; m <= last; ++m) RevenueOfMonth(m, field, amount);
  }

  // The month computed as " Oblicz " does before its window opens (the
  // register summed, the contributions taken from the declarations, the
  // health contribution written) and saved; the context stays for the
  // assertions.
  void Compute(int month, int mode = 0) {
    DbfTable* t = RyczaltTable();
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
    ASSERT_EQ(go_and_lock(t, PartnerRowOfMonth(owner_, month)), 0);
    PrepareLumpSumContext(&context, month);
    LumpSumContext = &context;
    ASSERT_EQ(PrepareLumpSumMonth(&context, month, mode, true), 0);
    ASSERT_EQ(write_and_unlock(t), 0);
    d4flush(t);
  }
  void ComputeMonths(int last, int first = 1) {
    for (int m = first; m <= last; ++m) Compute(m);
  }
  void ClearContext() {
    if (LumpSumContext == &context) LumpSumContext = nullptr;
  }

  // The settlement rows as dbfread reads them (the owner's, month order).
  std::vector<std::string> Rows(const std::string& fields) {
    return DbfRows(data + "/" + (quarterly_ ? "Q5RYZK" : "Q5RYZM") + Digits() + ".DBF", fields);
  }
  std::vector<std::string> Declarations(const std::string& fields) { return DbfRows(ZusFile(), fields); }
  // One row's value as the reader prints it.
  std::string RowValue(int month, const std::string& field) {
    std::vector<std::string> rows = Rows("MIE," + field);
    const std::string key = std::to_string(month) + "|";
    for (const std::string& r : rows)
      if (r.rfind(key, 0) == 0) return r.substr(key.size());
    return "(no row)";
  }
  double Row(int month, const char* name) {
    EXPECT_EQ(d4go(RyczaltTable(), PartnerRowOfMonth(owner_, month)), 0);
    return RyczaltAmount(name);
  }

  LumpSumWindowContext context{};
  long owner_ = 0;
  bool quarterly_ = false;
};

}  // namespace lumpsumtest
