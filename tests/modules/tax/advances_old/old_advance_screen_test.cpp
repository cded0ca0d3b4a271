// " PIT " and " PIT-L " before 2022 on the screen: the partner's periods,
// " Oblicz " through the entry screen (the ZUS contributions taken, the
// pages, F2 and the save question, the printout stored and shown again by
// " Archiwum "), the refusals of the screen, a failed computation writing
// nothing of the entries, and two stations computing the same table.
#include <string>
#include <vector>

#include "tests/modules/tax/advances_old/old_advance_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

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

// The refusals of the screen (a share above 100 or below 0, a negative
// decision amount) and a computation that fails after F2 (2018 with an
// empty tax-scale table): "Brak tabeli podatkowej!" and nothing of the
// entries written, so no later period takes them over.
TEST_F(OldAdvanceScreen, RefusedValuesStayOutAndAFailedComputationWritesNoEntries) {
  Key(kKeyEsc);  // "Brak kartoteki wspólników dla danego roku !"
  AddOldOwner('1', {}, 2018);
  MonthlyLedger(20000, 8000);
  Snapshots().clear();
  Key('p');
  Compute(true);
  Type("101");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("-1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  for (int i = 0; i < 6; ++i) Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Key(kYes);
  Key(kNo);  // stock-taking
  Snap();    // "Brak tabeli podatkowej!"
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Udział wspólnika nie może być wyższy niż 100 %")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Stopa procentowa nie może być ujemna!")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "OBLICZENIE NALEŻNEGO PODATKU")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Brak tabeli podatkowej!")) << Snapshots()[3];
  EXPECT_EQ(RowValueOf(1, "R68,R69,R34,R44,R53"), "None|None|None|None|None");
}

// The linear screen: a negative decision amount refused; the amount of
// period 2 carried into period 3.
TEST_F(OldAdvanceScreen, TheLinearScreenRefusesANegativeDecisionAndCarriesTheAmount) {
  Key(kKeyEsc);  // "Brak kartoteki wspólników dla danego roku !"
  AddOldOwner('2');
  MonthlyLedger(10000, 0);
  SetRow(1, "R47", 100);
  SetRow(2, "R36", 2500);
  Snapshots().clear();
  Key('l');
  Key(kKeyDown);
  Key(kKeyDown);
  Key('o');
  Key(kYes);
  Key(kYes);
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  for (int i = 0; i < 11; ++i) Key(kKeyDown);
  Snap();
  Type("-5");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Kwota wynikająca z decyzji .................................      2500.00"))
      << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Wartość nie może być mniejsza od zera.")) << Snapshots()[1];
  EXPECT_EQ(RowValueOf(3, "R36"), "None");
}

// Another station holds the advance table while it computes January; " Oblicz "
// here waits for it ("Oczekiwanie na dostęp do danych.") and then computes
// from what it saved: the advance of one computation.
TEST_F(OldAdvanceScreen, ComputingWhileAnotherStationComputesWaitsAndGivesOneRunsResult) {
  Owner2021();
  CloseTables();
  static long s_owner = 0;
  s_owner = owner_;
  vat7test::PurchaseLocker other;
  other.Start(
      dir->path(), s, 0,
      [] {
        if (OpenPartnersTable(0) != 0 || OpenIncomeTaxAdvancesTable(0, 'N') != 0 ||
            d4go(PartnersBinding.table, static_cast<int32_t>(s_owner)) != 0 ||
            set_lock(IncomeTaxAdvancesBinding.table, -1) != 0)
          return static_cast<DbfTable*>(nullptr);
        return IncomeTaxAdvancesBinding.table;
      },
      [](DbfTable* t) {
        static OldAdvanceWork w{};
        StartOldAdvanceWork(&w, kOldPit5, s_owner);
        if (SeekAdvancePeriod(t, s_owner, 1) != 0) return;
        for (const auto& [name, value] : {std::pair<const char*, double>{"R68", 100}, {"R69", 20000}, {"R70", 8000},
                                          {"R34", 998.37}, {"R46", 328.78}})
          SetOldAmount(kOldPit5, name, value);
        if (ComputeOldAdvanceEntries(&w, 1) != 0) return;
        d4write(t, d4recno(t));
        d4flush(t);
      });
  Key('p');
  Key('o');  // the contributions are those the other station saved
  Key(kKeyF2);
  Key(kYes);
  Key(kNo);
  Printout();
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy wystawić przelew ?")) << Snapshots()[0];
  EXPECT_EQ(RowValueOf(1, "R34,R44,R45,R53,R54"), "998.37|11002.0|1345.22|1016.0|1016.0");
}

// A typed group: its income or loss recomputed when its revenue or costs
// are left, and the partner's parts of it shown beside them.
TEST_F(OldAdvanceScreen, ATypedGroupShowsItsIncomeAndThePartnersParts) {
  Owner2021();
  Key('p');
  Compute(true);
  Type("100");
  Key(kKeyEnter);
  Type("50");
  Key(kKeyEnter);
  Type("12345,60");
  Key(kKeyEnter);
  Type("2000.40");
  Key(kKeyEnter);
  Key(kKeyPgUp);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& page = Snapshots()[0];
  for (const char* row : {"przychód .....................    12345.60                    6172.80",
                          "koszty .......................     2000.40                    1000.20",
                          "dochód .......................    10345.20                    5172.60",
                          "strata .......................        0.00                       0.00"})
    EXPECT_TRUE(Shows(page, row)) << row << "\n" << page;
  EXPECT_TRUE(Shows(page, "przychód .....................    20000.00                   20000.00")) << page;
}

// The calculation of 2019 is printed on the form of its year: without the
// COVID-19 and bad-debt rows, the advance at 18 % less 556.02 before
// September.
TEST_F(OldAdvanceScreen, TheCalculationOf2019IsPrintedOnTheFormOfItsYear) {
  Key(kKeyEsc);  // "Brak kartoteki wspólników dla danego roku !"
  AddOldOwner('1', {}, 2019);
  MonthlyLedger(20000, 8000);
  Snapshots().clear();
  Key('p');
  Compute(true);
  Type("100");
  Key(kKeyEnter);
  SaveAndPrint();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(RowValueOf(1, "R44,R45"), "11002.0|" + std::string(PrintfQStr("%.2f", ROUND(11002 * 0.18 - 556.02, 2))));
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Styczeń 2019"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Urząd skarbowy"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("COVID"), std::string::npos) << printed;
  EXPECT_NE(printed.find("1 424.34"), std::string::npos) << printed;
}

// A partner with a share in a further business gets the summary of the
// sources printed after the calculation: each business with its share,
// the partner's revenue, costs and their difference, and the total.
TEST_F(OldAdvanceScreen, ASecondBusinessPrintsTheSummaryOfTheSources) {
  Owner2021();
  Key('p');
  Compute(true);
  Type("100");
  Key(kKeyEnter);
  Type("50");
  Key(kKeyEnter);
  Type("12345,60");
  Key(kKeyEnter);
  Type("2000.40");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kYes);
  Key(kNo);  // stock-taking
  Printout();
  Printout();
  Snap();
  Key(kKeyEsc);  // no payment order
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy wystawić przelew ?")) << Snapshots()[0];
  EXPECT_EQ(RowValueOf(1, "R19,R20,R29"), "26172.8|9000.2|17172.6");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIA ZALICZKI NA PODATEK DOCHODOWY za Styczeń 2021"), std::string::npos) << printed;
  for (const char* amount : {"50.000", "6 172.80", "1 000.20", "5 172.60", "26 172.80", "9 000.20", "17 172.60"})
    EXPECT_NE(printed.find(amount), std::string::npos) << amount << "\n" << printed;
}

// " Drukuj " / " Tabulogram " offers the columns of the list's report, from
// 2020 with the bad-debt relief's two.
TEST_F(OldAdvanceScreen, TheColumnReportOffersTheColumnsOfTheYear) {
  Owner2021();
  Key('p');
  Key('d');
  Key('p');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  for (const char* column : {"przychód~narastająco", "zaliczka~zapłacona", "składka zdr.~odliczona",
                             "zwiększenie ~podstawy", "zmniejszenie~podstawy"})
    EXPECT_TRUE(Shows(Snapshots()[0], column)) << column << "\n" << Snapshots()[0];
}

}  // namespace
