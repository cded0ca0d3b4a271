// A firm of the tax module of a working year before 2022 with one owner
// taxed by the scale or by the linear rate: the owner's monthly ZUS
// declarations with the contributions given, the ledger of the year and the
// owner's period records of the advance table; a period computed on the
// engine as " Oblicz " computes it after F2, or through the module's menu.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "modules/tax/advances_old/old_advance.h"
#include "tests/modules/tax/advances/advance_fixture.h"

namespace oldadvancetest {

using advancetest::kNo;
using advancetest::kYes;

// The contributions of 2021 on the minimum bases: social (NAL) and health
// (NSP).
constexpr double kSocial2021 = 998.37, kHealth2021 = 381.81;

class OldAdvanceFirm : public advancetest::AdvanceFirm {
 protected:
  void SetUp() override {
    AdvanceFirm::SetUp();
    std::memcpy(env->workingDate, "20211110", 9);
  }

  // The owner of the form (1 scale, 2 linear) in the year's partners table
  // with a declaration of each month holding the contributions given; the
  // advance table of the year open with the owner's records.
  long AddOldOwner(char form, advancetest::Values more = {}, int year = 2021, double social = kSocial2021,
                   double health = kHealth2021) {
    advancetest::Values flags = {{"POK", "N"}, {"PLK", "N"}, {"PLI", form == '2' ? "T" : "N"}};
    flags.insert(flags.end(), more.begin(), more.end());
    const long owner = AddOwner(form, flags, year);
    DbfTable* zus = OwnerZusContributionsBinding.table;
    for (int32_t r = 1; r <= d4reccount(zus); ++r) {
      EXPECT_EQ(go_and_lock(zus, r), 0);
      for (const char* f : {"DUS", "DUZ", "KZ2", "DFF"}) f4assign_double(ZusField(f), 0);
      f4assign_double(ZusField("NAL"), social);
      f4assign_double(ZusField("NSP"), health);
      EXPECT_EQ(write_and_unlock(zus), 0);
    }
    d4flush(zus);
    quarterly_ = PartnerFlag(form == '2' ? "PLK" : "POK") == 'T';
    if (quarterly_) OpenQuarterly(owner);
    StartOldAdvanceWork(&ow, OldKind(), owner);
    return owner;
  }
  // The quarterly table of the kind with the owner's four records.
  void OpenQuarterly(long owner) {
    CloseAdvances();
    ASSERT_EQ(linear_ ? OpenLinearTaxAdvancesTable(0, 'T') : OpenIncomeTaxAdvancesTable(0, 'T'), 0);
    ASSERT_EQ(EnsurePartnerPeriodRecords('T', owner, Table(), AdvanceField(Kind(), "KOD"),
                                         AdvanceField(Kind(), "MIE"), AdvanceField(Kind(), "INF")),
              1);
  }
  const OldAdvanceKind& OldKind() const { return linear_ ? kOldPit5L : kOldPit5; }

  // The period's record with the fields given, computed on the sums of the
  // periods before it as the browse's " Oblicz " computes what F2 saved,
  // and written when it succeeded; the computation's result.
  int Engine(int period, std::initializer_list<std::pair<const char*, double>> fields) {
    DbfTable* t = Table();
    EXPECT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
    StartOldAdvanceWork(&ow, OldKind(), owner_);
    EXPECT_EQ(go_and_lock(t, RecordOf(period)), 0);
    for (const auto& [name, value] : fields) SetOldAmount(OldKind(), name, value);
    int rc = -2;
    RunScreen([&] { rc = ComputeOldAdvanceEntries(&ow, period); });
    if (rc == 0) {
      EXPECT_EQ(write_and_unlock(t), 0);
    } else {
      d4unlock(t);
    }
    d4flush(t);
    return rc;
  }

  // Fields of the owner's record of the period as dbfread reads them.
  std::string RowValueOf(int period, const std::string& fields) {
    const std::string key = std::to_string(owner_) + "|" + std::to_string(period) + "|";
    std::string file = AdvanceFile();
    if (quarterly_) file.replace(file.size() - 7, 1, "K");
    for (const std::string& r : DbfRows(file, "KOD,MIE," + fields))
      if (r.rfind(key, 0) == 0) return r.substr(key.size());
    return "(none)";
  }

  OldAdvanceWork ow{};
  bool quarterly_ = false;  // the owner settles quarterly
};

}  // namespace oldadvancetest
