// The register of the social benefits fund: adding a payment and a payout
// under the register (each kind enters its own amount only, a date of the
// year before refused), the summary of a month filter, and the amount in
// words of a large payout split after 70 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/records/payroll/fund/social_fund.h"
#include "modules/records/payroll/print_lines.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class SocialFund : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5ZFSS", 0) == 0) std::filesystem::remove(e.path());
    SetYear(2025, "20250305");
  }
  void TearDown() override {
    if (SocialFundBinding.table) d4close(SocialFundBinding.table);
    SocialFundBinding.table = nullptr;
    ListsTest::TearDown();
  }
  void Entries(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenSocialFundTable(0), 0);
    Append(&SocialFundBinding, rows);
  }
  std::vector<std::string> Fund(const std::string& fields) { return DbfRows(data + "/Q5ZFSS25.DBF", fields); }
};

TEST_F(SocialFund, AddingAPaymentAndAPayout) {
  Entries({});
  Key('d');
  Key(kKeyEnter);  // 1. WPŁATA
  Type("NOWAK ANNA");
  Key(kKeyEnter);
  Type("311224");  // the year before
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("050325");
  Key(kKeyEnter);
  Type("W/1");
  Key(kKeyEnter);
  Type("Składka");
  Key(kKeyEnter);
  Type("1000,00");
  Key(kKeyF2);
  Key(kKeyDown);  // 2. WYPŁATA of the next one
  Key(kKeyEnter);
  Type("KOT EWA");
  Key(kKeyEnter);
  Key(kKeyEnter);  // today
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("250,00");
  Key(kKeyF2);
  Key(kKeyEsc);    // no third kind
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(8); });
  EXPECT_GT(InShots("Rok różny od rozrachunkowego!"), 0) << AllShots();
  EXPECT_EQ(Fund("TYP,NAZ,DAT,NUM,WPL,WYP"),
            (std::vector<std::string>{"1|NOWAK ANNA|2025-03-05|W/1|1000.0|0.0", "2|KOT EWA|2025-03-05||0.0|250.0"}))
      << AllShots();
}

TEST_F(SocialFund, TheSummaryOfAMonth) {
  Entries({{{"TYP", "1"}, {"DAT", "20250305"}, {"WPL", "1000"}},
           {{"TYP", "2"}, {"DAT", "20250310"}, {"WYP", "250"}},
           {{"TYP", "2"}, {"DAT", "20250320"}, {"WYP", "100"}},
           {{"TYP", "1"}, {"DAT", "20250402"}, {"WPL", "500"}}});
  ASSERT_EQ(OpenSocialFundTable(0), 0);
  SocialFundFilter march;
  march.from = "20250301";
  march.to = "20250331";
  SocialFundSums s;
  ASSERT_EQ(SumSocialFund(march, &s), 0);
  EXPECT_EQ(s.payments, 1);
  EXPECT_DOUBLE_EQ(s.paidIn, 1000);
  EXPECT_EQ(s.payouts, 2);
  EXPECT_DOUBLE_EQ(s.paidOut, 350);
  EXPECT_DOUBLE_EQ(s.balance, 650);
  SocialFundFilter payouts;
  payouts.kind = 2;
  ASSERT_EQ(SumSocialFund(payouts, &s), 0);
  EXPECT_EQ(s.payments, 0);
  EXPECT_EQ(s.payouts, 2);
}

TEST_F(SocialFund, ALargeAmountInWordsTakesTwoLines) {
  const std::vector<std::string> lines = AmountInWordsLines(1234567.89);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 70u);
  EXPECT_EQ(AmountInWordsLines(12.5).size(), 1u);
}

}  // namespace
