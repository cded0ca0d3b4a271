// The lump-sum prints from 2022, spooled and compared with golden files:
// the year's settlement with the tax due and paid month by month, a
// quarterly partner's quarter, and the health contribution's computation
// page of the window's F5; the archive shows a kept printout again.
#include <string>
#include <vector>

#include "tests/modules/tax/lumpsum/lumpsum_fixture.h"

namespace QUIL_FILE_SCOPE {

using lumpsumtest::LumpSumFirm;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class LumpSumPrints : public LumpSumFirm {
 protected:
  void SetUp() override {
    LumpSumFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  // Services of 10,000 a month computed for months 1 to `last`, the
  // advance of each month paid as due.
  void Months(int last, lumpsumtest::Values more = {}) {
    AddOwner(more);
    SetRow(1, "UDZ", 100);
    MonthlyRevenue(kRevUsl, 10000, 1, last);
    ComputeMonths(last);
    for (int m = 1; m <= last; ++m) SetRow(m, "ZAP", Row(m, "RNA"));
    ClearContext();
  }
  // The pages previewed, printed (two copies) and the place said.
  static void PrintThePreview() {
    Snap(100);
    Key(kKeyF2, 100);
    Key(kKeyEnter, 100);
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  static void ExpectGolden(const std::string& name, const std::string& text) {
    printtest::ExpectGoldenIn("tests/modules/tax/lumpsum/golden", name, text);
  }
};

// The year of a monthly partner with three months: the period page's sums
// and the summary of the tax due and paid; kept, it comes back from the
// archive's " Roczny ".
TEST_F(LumpSumPrints, TheYearsSettlementSumsTheMonthsAndComesBackFromTheArchive) {
  Months(3);
  Key('r');
  Key('r');  // Drukuj
  Key('r');  // Rozliczenie rok
  PrintThePreview();
  Key(kKeyEsc);  // the print menu
  Key('a');      // Archiwum
  Key('r');      // Roczny
  Snap(100);
  Key(kKeyEsc, 100);  // the kept pages left
  Key(kKeyEsc);       // not stored again
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Ryczałt dla Kowalski za rok 2025")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Rozliczenie ryczałtu - str.1/2")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "RAZEM         0.00       0.00   30000.00")) << Snapshots()[1];
  ExpectGolden("year_monthly.txt", Printed());
}

// A quarterly partner's first quarter from its last month's " Rozliczenie
// kwartał ".
TEST_F(LumpSumPrints, AQuartersSettlementTakesItsThreeMonths) {
  Months(3, {{"RE5", "T"}});
  Key('r');
  Key(kKeyDown);  // March
  Key('r');
  Key('k');
  PrintThePreview();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Ryczałt dla Kowalski za I kwartał 2025")) << Snapshots()[0];
  ExpectGolden("quarter_quarterly.txt", Printed());
}

// F5 in the window of August (the revenue less contributions above 60,000):
// the figures of the contribution and the table of the three tiers.
TEST_F(LumpSumPrints, TheHealthPageShowsTheFiguresAndTheTiersOfTheYear) {
  Months(7);
  MonthlyRevenue(kRevUsl, 10000, 8, 8);
  std::snprintf(env->workingDate, sizeof env->workingDate, "20250910");
  Key('r');
  Key('o');
  Key('t');
  Key('t');
  Key(kKeyF5);
  PrintThePreview();
  Key(kKeyEsc);  // the window, nothing saved
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "ZDROWOTNE - DANE DO OBLICZEŃ")) << Snapshots()[0];
  ExpectGolden("health_august.txt", Printed());
}

}  // namespace
