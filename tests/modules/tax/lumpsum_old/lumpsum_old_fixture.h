// A firm of the tax module with a lump-sum partner of a working year from
// 2016 to 2021: the partners and ZUS tables of the year, the revenue
// register with its month totals, the tax offices and the partner's period
// rows of Q5RYTM (Q5RYTK for a quarterly partner); a period prepared as the
// calculation screen prepares it before it opens, and saved as F2 saves it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "modules/tax/lumpsum/lumpsum_advance_compute.h"
#include "modules/tax/lumpsum/lumpsum_advance_screen.h"
#include "modules/tax/returns/partner_helpers.h"
#include "tests/main/ryczalt_fixture.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace lumpsumoldtest {

using zustest::Values;

class LumpSumOldFirm : public ryczalttest::RevenueEntriesOn<zustest::ZusFirm> {
 protected:
  void SetUp() override {
    RevenueEntriesOn::SetUp();
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
  }
  void TearDown() override {
    if (LumpSumTaxAdvancesBinding.table) d4close(LumpSumTaxAdvancesBinding.table);
    LumpSumTaxAdvancesBinding.table = nullptr;
    ZusFirm::TearDown();
  }
  // The options of the tests: the contributions of the period itself, no
  // labour fund, the rental limit 100,000.
  void Options() {
    TaxOptions.labourFundInContributions = 'N';
    TaxOptions.contributionsFromMonthBefore = 'N';
    TaxOptions.coWorkersSocialToPartner = 'N';
    TaxOptions.coWorkersHealthToPartner = 'N';
    TaxOptions.rentHigherRateThreshold = 100000;
  }
  // A lump-sum partner of the year (quarterly with POK 'T'), the tables of
  // a computation open and the partner's rows made.
  long AddPartner(int year, bool quarterly = false, Values more = {}) {
    OpenYear(year);
    Options();
    more.push_back({"ILR", "3"});
    more.push_back({"POK", quarterly ? "T" : "N"});
    const long partner = AddPerson(zustest::Owner(more));
    OpenTables(partner);
    return partner;
  }
  void OpenTables(long partner) {
    OpenRegister(year_);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(partner)), 0);
    quarterly_ = PartnerFlag("POK") == 'T';
    if (LumpSumTaxAdvancesBinding.table) d4close(LumpSumTaxAdvancesBinding.table);
    LumpSumTaxAdvancesBinding.table = nullptr;
    ASSERT_EQ(OpenLumpSumTaxAdvancesTable(0, quarterly_ ? 'T' : 'N'), 0);
    ASSERT_EQ(EnsurePartnerPeriodRecords(quarterly_ ? 'T' : 'N', partner, LumpSumAdvanceTable(),
                                         LumpSumAdvanceField("KOD"), LumpSumAdvanceField("MIE"),
                                         LumpSumAdvanceField("INF")),
              1);
    partner_ = partner;
    context = LumpSumAdvanceContext{};
    context.periodKind = quarterly_ ? 'T' : 'N';
    context.variant = LumpSumAdvanceVariantOf(year_);
    context.variantB = year_ > 2020;
    context.partner = partner;
  }
  // The partner's declaration of the month paying `social` and `health`.
  void Zus(int month, double social, double health) {
    MakeRecord(partner_, month);
    f4assign_double(ZusField("NAL"), social);
    f4assign_double(ZusField("NSP"), health);
    DbfTable* t = OwnerZusContributionsBinding.table;
    d4write(t, d4recno(t));
    d4flush(t);
    d4go(PartnersBinding.table, static_cast<int32_t>(partner_));
  }
  int32_t RowOf(int period) {
    DbfTable* t = LumpSumAdvanceTable();
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      d4go(t, r);
      if (f4long(LumpSumAdvanceField("KOD")) == partner_ && f4long(LumpSumAdvanceField("MIE")) == period) return r;
    }
    return 0;
  }
  void SetRow(int period, const char* name, double value) {
    ASSERT_EQ(go_and_lock(LumpSumAdvanceTable(), RowOf(period)), 0);
    SetLumpSumAdvanceAmount(name, value);
    ASSERT_EQ(write_and_unlock(LumpSumAdvanceTable()), 0);
    d4flush(LumpSumAdvanceTable());
  }
  double Row(int period, const char* name) {
    EXPECT_EQ(d4go(LumpSumAdvanceTable(), RowOf(period)), 0);
    return LumpSumAdvanceAmount(name);
  }
  // A register entry on the 15th of the month.
  void RevenueOfMonth(int month, int field, double amount) {
    char day[9];
    std::snprintf(day, sizeof day, "%04d%02d15", year_, month);
    Add({.dpr = day, .amounts = {{field, amount}}});
  }
  // The period prepared as " Oblicz " (mode 0) or " Modyfikuj " (1)
  // prepares it, with `entries` set before the computation, and saved.
  void Compute(int period, int mode = 0, Values entries = {}) {
    DbfTable* t = LumpSumAdvanceTable();
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(partner_)), 0);
    ASSERT_EQ(go_and_lock(t, RowOf(period)), 0);
    ClearLumpSumAdvanceSums(&context);
    if (mode == 0) ClearLumpSumAdvanceRow();
    for (const auto& [name, value] : entries) SetLumpSumAdvanceAmount(name.c_str(), std::atof(value.c_str()));
    ASSERT_EQ(PrepareLumpSumAdvancePeriod(&context, period, mode), 0);
    ASSERT_EQ(write_and_unlock(t), 0);
    d4flush(t);
  }
  std::string AdvancesFile() const {
    return data + "/" + (quarterly_ ? "Q5RYTK" : "Q5RYTM") + Digits() + ".DBF";
  }
  // The partner's rows as dbfread reads them.
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(AdvancesFile(), fields); }

  LumpSumAdvanceContext context{};
  long partner_ = 0;
  bool quarterly_ = false;
};

}  // namespace lumpsumoldtest
