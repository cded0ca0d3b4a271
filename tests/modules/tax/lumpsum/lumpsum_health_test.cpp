// The lump-sum health contribution of a month written into the partner's
// ZUS declaration: the declared base, the title codes without a
// contribution, the correction declaration offered when the stored figures
// differ, and the 2022 rules (the 2022 average-wage base, June's deduction
// of the health contributions paid from January).
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "tests/modules/tax/lumpsum/lumpsum_fixture.h"

namespace QUIL_FILE_SCOPE {

using lumpsumtest::LumpSumFirm;

class LumpSumHealth : public LumpSumFirm {
 protected:
  long Start(lumpsumtest::Values more = {}, int year = 2025) {
    const long owner = AddOwner(more, lumpsumtest::kSocial2025, year);
    SetRow(1, "UDZ", 100);
    return owner;
  }
  // The owner's declarations of a month, in the table's order.
  std::vector<std::string> DeclarationsOf(int month, const std::string& fields) {
    std::vector<std::string> found;
    const std::string key = std::to_string(month) + "|" + std::to_string(owner_) + "|";
    for (const std::string& r : Declarations("MIE,KOD," + fields))
      if (r.rfind(key, 0) == 0) found.push_back(r.substr(key.size()));
    return found;
  }
  // The stored base of the owner's declaration of the month.
  void StoreDeclaredBase(int month, double base) {
    DbfTable* t = OwnerZusContributionsBinding.table;
    ASSERT_TRUE(SeekLastZusDeclarationOf(month));
    ASSERT_EQ(go_and_lock(t, d4recno(t)), 0);
    f4assign_double(ZusField("PZD"), base);
    ASSERT_EQ(write_and_unlock(t), 0);
    d4flush(t);
  }
  bool SeekLastZusDeclarationOf(int month) {
    DbfTable* t = OwnerZusContributionsBinding.table;
    int32_t last = 0;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      d4go(t, r);
      if (ZusNumber("MIE") == month && ZusNumber("KOD") == owner_) last = r;
    }
    return last > 0 && d4go(t, last) == 0;
  }
};

// What the partner's data make of January's 10,000 (the register's, each
// partner's at a share of 100 %), 8,353.53 less the
// contributions, the lowest tier: the declared base with N62, a base
// without a contribution for the codes 0580 and 0581, nothing for 0544
// and 0545 or a partner who is not health-insured.
TEST_F(LumpSumHealth, ThePartnersDataDecideTheBaseAndTheContribution) {
  struct Case {
    const char* what;
    lumpsumtest::Values partner;
    const char* declaration;  // POT|PZD|WZD|NSP|KZ1|SWC|ZPC|NSK
  };
  const Case cases[] = {
      {"average wage", {}, "R|5129.51|5129.51|461.66|461.66|8353.53|N|0.0"},
      {"declared base",
       {{"N62", "T"}, {"PZD", "6000"}, {"ZAR", "70000"}},
       "R|6000.0|6000.0|540.0|540.0|8353.53|T|70000.0"},
      {"code 0580", {{"KTU", "058000"}}, "R|5129.51|5129.51|0.0|0.0|8353.53|N|0.0"},
      {"code 0581", {{"KTU", "058100"}}, "R|5129.51|5129.51|0.0|0.0|8353.53|N|0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.partner);
    if (&c == cases) RevenueOfMonth(1, kRevUsl, 10000);
    Compute(1);
    EXPECT_EQ(DeclarationsOf(1, "POT,PZD,WZD,NSP,KZ1,SWC,ZPC,NSK"),
              (std::vector<std::string>{c.declaration}));
    EXPECT_EQ(RowValue(1, "PNA"), "8353.53");
    ClearContext();
  }
  for (const char* code : {"054400", "054500"}) {
    SCOPED_TRACE(code);
    Start({{"KTU", code}});
    Compute(1);
    EXPECT_EQ(DeclarationsOf(1, "PZD,WZD,NSP,KZ1"), (std::vector<std::string>{"0.0|0.0|0.0|0.0"}));
    ClearContext();
  }
  Start({{"UZD", "N"}});
  Compute(1);
  EXPECT_EQ(DeclarationsOf(1, "PZD,WZD,NSP,KZ1"), (std::vector<std::string>{"0.0|0.0|0.0|0.0"}));
}

// A declaration stored with another base asks for a correction: Esc writes
// the figures into it, 'T' adds the correction declaration
// NUM 2 with them; the same figures again ask nothing.
TEST_F(LumpSumHealth, ADeclarationWithOtherFiguresOffersACorrection) {
  Start();
  RevenueOfMonth(1, kRevUsl, 10000);
  Compute(1);
  ASSERT_EQ(DeclarationsOf(1, "NUM,PZD,NSP"), (std::vector<std::string>{"1|5129.51|461.66"}));

  StoreDeclaredBase(1, 4000);
  uitest::Key(kKeyEsc);
  Compute(1);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_EQ(DeclarationsOf(1, "NUM,PZD,NSP"), (std::vector<std::string>{"1|5129.51|461.66"}));

  StoreDeclaredBase(1, 4000);
  uitest::Key('t');
  Compute(1);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_EQ(DeclarationsOf(1, "NUM,POT,PZD,NSP,SWC"),
            (std::vector<std::string>{"1|R|4000.0|461.66|8353.53", "2|R|5129.51|461.66|8353.53"}));

  const int waits = platform::HeadlessExhaustedWaits();
  Compute(1);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), waits);
  EXPECT_EQ(DeclarationsOf(1, "NUM,PZD").size(), 2u);
}

// 2022: every month on the 2022 base (60 % of 6,221.04); the health
// contributions of January to May are deducted in June, half of them, and
// nothing before; July takes half of June's.
TEST_F(LumpSumHealth, In2022JuneDeductsHalfOfTheContributionsFromJanuary) {
  Start({}, 2022);
  MonthlyRevenue(kRevUsl, 10000, 1, 7);
  uitest::Key(kKeyEsc);  // "Czy uwzględnić składkę za grudzień 2021?"
  ComputeMonths(7);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  std::vector<std::string> rows = Rows("MIE,OIN");
  rows.resize(7);
  EXPECT_EQ(rows, (std::vector<std::string>{"1|None", "2|None", "3|None", "4|None", "5|None", "6|839.85",
                                            "7|167.97"}));
  EXPECT_EQ(DeclarationsOf(6, "PZD,NSP"), (std::vector<std::string>{"3732.62|335.94"}));
}

// 2023 takes the year's own average-wage base, 6,965.94.
TEST_F(LumpSumHealth, From2023TheYearsOwnBaseCounts) {
  Start({}, 2023);
  RevenueOfMonth(1, kRevUsl, 10000);
  Compute(1);
  EXPECT_EQ(DeclarationsOf(1, "PZD,NSP"), (std::vector<std::string>{"4179.56|376.16"}));
}

}  // namespace
