// " PIT " and " PIT-L " before 2022 on the screen: the partner's periods,
// " Oblicz " through the entry screen (the ZUS contributions taken, the
// pages, F2 and the save question, the printout stored and shown again by
// " Archiwum "), the refusals of the screen, a failed computation writing
// nothing of the entries, and two stations computing the same table.
#include <string>
#include <vector>

#include "tests/modules/tax/advances_old/old_advance_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace {

using maintest::Shows;
using oldadvancetest::kNo;
using oldadvancetest::kYes;
using oldadvancetest::OldAdvanceFirm;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class OldAdvanceScreen : public OldAdvanceFirm {
 protected:
  void SetUp() override {
    OldAdvanceFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  // A printout: its print options accepted, the page printed from the
  // page editor, the message of the file it went to.
  static void Printout() {
    Key(kKeyF2, 100);
    Key(kKeyF2, 100);
    Key(kKeyEnter, 100);
  }
  // " Oblicz " of the current period up to its screen: the warning of an
  // empty share of business 1 (when `warned`), the social and the health
  // contributions taken from the declarations.
  static void Compute(bool warned) {
    Key('o');
    if (warned) Key(kKeyEnter);
    Key(kYes);
    Key(kYes);
  }
  // F2, the save question, the stock-taking left out, the printout and no
  // payment order.
  static void SaveAndPrint() {
    Key(kKeyF2);
    Key(kYes);
    Key(kNo);
    Printout();
    Key(kKeyEsc);
  }
  // A 2021 scale owner with the ledger's 20,000.00 / 8,000.00 a month.
  void Owner2021() {
    // "Brak kartoteki wspólników dla danego roku !": a new one.
    Key(kKeyEsc);
    AddOldOwner('1');
    MonthlyLedger(20000, 8000);
    Snapshots().clear();
  }
};

// January and February of 2021 through the screen: the contributions of
// the declarations, business 1 from the ledger, the advances; the
// printout "PIT dla Kowalski za Styczeń 2021" stored and shown again by
// " Archiwum ".
TEST_F(OldAdvanceScreen, ComputingTheMonthsOf2021TakesTheDeclarationsAndStoresTheCalculation) {
  Owner2021();
  Key('p');
  Compute(true);
  Type("100");
  Key(kKeyEnter);
  Snap();
  for (int i = 0; i < 4; ++i) Key(kKeyPgDn);
  Snap();
  SaveAndPrint();
  Key(kKeyDown);
  Compute(false);
  SaveAndPrint();
  Key(kKeyUp);
  Snap();
  Key('d');
  Key('a');
  Snap(100);  // the stored page
  Key(kKeyEsc, 100);
  Key(kNo);  // "Czy zapisać do archiwum ?"
  for (int i = 0; i < 3; ++i) Key(kKeyEsc);  // the print menu, the browse, the module
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "DANE DO OBLICZENIA PODATKU za styczeń")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "20000.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "ODLICZENIA OD DOCHODU")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "998.37")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "PODATEK DOCHODOWY za rok 2021   Kowalski Jan")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Stycz")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[3], "Kowalski")) << Snapshots()[3];
  EXPECT_EQ(RowValueOf(1, "R34,R46,R44,R45,R51,R53,PRZ"), "998.37|328.78|11002.0|1345.22|1016.44|1016.0|1016.0");
  EXPECT_EQ(RowValueOf(2, "R68,R52,R44,R45,R53,R54"), "100.0|1016.0|22003.0|3215.39|1542.0|2558.0");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Luty 2021"), std::string::npos) << printed;
  for (const char* amount : {"40 000.00", "16 000.00", "24 000.00", "22 003", "3 215.39", "1 542"})
    EXPECT_NE(printed.find(amount), std::string::npos) << amount << "\n" << printed;
}

}  // namespace
