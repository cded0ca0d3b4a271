// " Ryczałt " from 2022 on the screen: the owner's twelve months, " Oblicz "
// of a month through its window (refused shares, F2, the month's print and
// the payment order), F6 the paid advance, a quarterly partner's months and
// two stations computing the same owner's month.
#include <string>
#include <vector>

#include "tests/modules/tax/lumpsum/lumpsum_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using lumpsumtest::LumpSumFirm;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class LumpSumScreen : public LumpSumFirm {
 protected:
  void SetUp() override {
    LumpSumFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  // What the printouts spooled (each printed in two copies).
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  static void ExpectGolden(const std::string& name, const std::string& text) {
    printtest::ExpectGoldenIn("tests/modules/tax/lumpsum/golden", name, text);
  }
  // An owner with January computed and February's revenue in the register.
  void JanuaryDone(lumpsumtest::Values more = {}) {
    AddOwner(more);
    SetRow(1, "UDZ", 100);
    MonthlyRevenue(kRevUsl, 10000, 1, 2);
    Compute(1);
    ClearContext();
  }
};

// " Oblicz " of February: the contributions taken from the declarations on
// the two questions, the register's revenue and the tax on the window's
// pages, F2 saves the row, prints the month and offers the payment order.
TEST_F(LumpSumScreen, ComputingAMonthShowsItsTaxAndSavesItOnF2) {
  JanuaryDone();
  Key('r');
  Key('o');
  Key('t');  // the social contributions of the declaration
  Key('t');  // the health contribution
  Snap();
  Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Snap(100);              // the month's page in the editor
  Key(kKeyF2, 100);       // printed
  Key(kKeyEnter, 100);    // "Wydruk zapisano w pliku: ..."
  Snap();                 // "Czy wystawić przelew ?"
  Key(kKeyEsc);           // no payment order
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  const std::string& revenue = Snapshots()[0];
  EXPECT_TRUE(Shows(revenue, "DANE DO OBLICZENIA PODATKU za Luty")) << revenue;
  EXPECT_TRUE(Shows(revenue, "8,5 %         10000.00    10000.00")) << revenue;
  EXPECT_TRUE(Shows(revenue, "społeczne     1646.47    zdrowotne      230.83")) << revenue;
  const std::string& tax = Snapshots()[1];
  EXPECT_TRUE(Shows(tax, "8,5 %     10000.00 100.00     10000.00     1877.30        8123      690.46")) << tax;
  EXPECT_TRUE(Shows(tax, "Należny ryczałt         690")) << tax;
  EXPECT_TRUE(Shows(Snapshots()[2], "Ryczałt dla Kowalski za Luty 2025")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Czy wystawić przelew ?")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[4], "   2   │   10000.00│       1877.30│           690│")) << Snapshots()[4];
  EXPECT_EQ(RowValue(2, "RUS"), "690.46");
  EXPECT_EQ(RowValue(2, "RNA"), "690");
  ExpectGolden("month_february.txt", Printed());
}

// The shares refused in the window: above 100, and below 0 for the other
// revenue's; Esc leaves the row as it was stored.
TEST_F(LumpSumScreen, ASharesOutOfRangeAreRefused) {
  JanuaryDone();
  Key('r');
  Key('o');
  Key('t');
  Key('t');
  Type("101");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Type("100");
  Key(kKeyEnter);
  Type("-1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // the window, nothing saved
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Said("Za duży udział !"), 1) << AllShots();
  EXPECT_EQ(Said("Udział nie może być ujemny!"), 1) << AllShots();
  EXPECT_EQ(RowValue(2, "UDZ"), "None");
  EXPECT_EQ(RowValue(2, "RNA"), "None");
}

// " Modyfikuj " asks whether the register is summed again: Esc keeps the
// revenue the month was computed with, 'T' takes the register's new total
// (and the health contribution's revenue with it).
TEST_F(LumpSumScreen, ModifyingAMonthSumsTheRegisterAgainOnlyWhenAsked) {
  JanuaryDone();
  Compute(2);
  ClearContext();
  RevenueOfMonth(2, kRevUsl, 5000);
  Key('r');
  for (int answer : {static_cast<int>(kKeyEsc), static_cast<int>('t')}) {
    Key('m');
    Snap();
    Key(answer);
    // The revenue summed again changed the health contribution's figures:
    // the declaration is corrected in place.
    if (answer == 't') Key(kKeyEsc);
    Key(kKeyF2);
    Key(kKeyF2, 100);     // the month's page printed
    Key(kKeyEnter, 100);  // "Wydruk zapisano w pliku: ..."
    Key(kKeyEsc);         // no payment order
  }
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy chcesz ponownie podsumować ewidencję przychodów?")) << Snapshots()[0];
  // The second run's row: the register's 15,000.
  EXPECT_EQ(Rows("MIE,EUS,SUS,PNA")[1], "2|15000.0|15000.0|21707.06") << AllShots();
}

// A month without private rental is saved once its share is entered in the
// window: the private rental's share, disabled while there is no rental,
// does not stop F2.
TEST_F(LumpSumScreen, AShareEnteredInTheWindowIsSavedWithoutPrivateRental) {
  AddOwner();
  MonthlyRevenue(kRevUsl, 10000, 1, 2);
  Key('r');
  Key('o');
  Box(kKeyEnter);  // "Zmodyfikuj udział w działalności podstawowej !"
  Key('t');
  Key('t');
  Type("100");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2, 100);     // the month's page printed
  Key(kKeyEnter, 100);  // "Wydruk zapisano w pliku: ..."
  Key(kKeyEsc);         // no payment order
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Said("Udział musi być większy od zera!"), 0) << AllShots();
  EXPECT_EQ(Rows("MIE,UDZ,UNP,SUS,RNA")[1], "2|100.0|0.0|10000.0|710") << AllShots();
}

// F6: the paid advance of the pointed month, the tax due offered.
TEST_F(LumpSumScreen, F6KeepsThePaidAdvanceOfTheMonth) {
  JanuaryDone();
  Compute(2);
  ClearContext();
  Key('r');
  Key(kKeyF6);
  Snap();
  Type("700");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Wpłacona zaliczka")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "690")) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 5), "           690│          700")) << Snapshots()[1];
  EXPECT_EQ(RowValue(2, "ZAP"), "700");
}

// A quarterly partner's second month owes nothing and has no payment
// order; its list marks the quarter's last month.
TEST_F(LumpSumScreen, AQuarterlyPartnersMonthWithinTheQuarterIsNotPaid) {
  JanuaryDone({{"RE5", "T"}});
  Compute(2);
  ClearContext();
  Key('r');
  Snap();
  Key('p');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Said("Za ten miesiąc nie płacimy ryczałtu!"), 1) << AllShots();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 6), "  I kw.│       0.00│       0.00│")) << Snapshots()[0];
  EXPECT_EQ(RowValue(2, "RNA"), "0");
}

// What a quarterly partner's list has and a monthly one's has not: the
// quarter's revenue column, the F8 hint, " Rozliczenie kwartał " and the
// " Kwartalny " archive; F8 shows only the quarters' last months and back.
class LumpSumListKind : public LumpSumScreen {
 protected:
  void Walk(bool quarterly) {
    JanuaryDone({{"RE5", quarterly ? "T" : "N"}});
    Key('r');
    Snap();
    Key('r');  // Drukuj
    Snap();
    Key(kKeyEsc);
    Key('a');  // Archiwum
    Snap();
    Key(kKeyEsc);
    Key(kKeyF8);
    Snap();
    Key(kKeyF8);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunClosed(), 0);
    ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
    const std::string& list = Snapshots()[0];
    EXPECT_EQ(Shows(list, "przychód/mc"), quarterly) << list;
    EXPECT_EQ(Shows(list, "[F8]-Kwartały / Miesiące"), quarterly) << list;
    EXPECT_EQ(Shows(Snapshots()[1], " Rozliczenie kwartał "), quarterly) << Snapshots()[1];
    EXPECT_TRUE(Shows(Snapshots()[1], " Rozliczenie rok ")) << Snapshots()[1];
    EXPECT_EQ(Shows(Snapshots()[2], " Kwartalny "), quarterly) << Snapshots()[2];
    EXPECT_EQ(Shows(Snapshots()[2], " Miesięczny "), !quarterly) << Snapshots()[2];
    if (quarterly) {
      EXPECT_TRUE(Shows(RowOf(Snapshots()[3], 5), "  I kw.")) << Snapshots()[3];
      EXPECT_TRUE(Shows(RowOf(Snapshots()[3], 6), " II kw.")) << Snapshots()[3];
      EXPECT_TRUE(Shows(RowOf(Snapshots()[3], 8), " IV kw.")) << Snapshots()[3];
      EXPECT_TRUE(Shows(RowOf(Snapshots()[4], 5), "   1   ")) << Snapshots()[4];  // all months, from the top
    } else {
      EXPECT_EQ(Snapshots()[3], list);
      EXPECT_EQ(Snapshots()[4], list);
    }
  }
};

TEST_F(LumpSumListKind, AQuarterlyPartnersListShowsTheQuartersAndF8KeepsOnlyThem) { Walk(true); }
TEST_F(LumpSumListKind, AMonthlyPartnersListHasNoQuarters) { Walk(false); }

// ---- two stations ----------------------------------------------------------------------------

// The other station holds the owner's settlement table while it computes
// February; " Oblicz " of February here waits for it and then computes from
// what it saved: the same tax, one declaration of the month with the same
// health contribution.
TEST_F(LumpSumScreen, ComputingTheMonthAnotherStationComputesWaitsAndGivesTheSameResult) {
  JanuaryDone();
  CloseTables();
  static long s_owner = 0;
  s_owner = owner_;
  vat7test::PurchaseLocker other;
  other.Start(
      dir->path(), s, 0,
      [] {
        if (OpenTaxpayerTable() != 0 || OpenPartnersTable(0) != 0 || OpenTaxOfficesTable(0) != 0 ||
            OpenOwnerZusContributionsTable(2025, 0) != 0 || OpenRevenueRegister(2025, 0) != 0 ||
            OpenRevenueTotalsTable(2025) != 0 || OpenRyczaltYearTable(2025, 0, 0) != 0 ||
            d4go(PartnersBinding.table, static_cast<int32_t>(s_owner)) != 0 ||
            set_lock(RyczaltYearBinding.table, -1) != 0)
          return static_cast<DbfTable*>(nullptr);
        return RyczaltYearBinding.table;
      },
      [](DbfTable* t) {
        static LumpSumWindowContext c{};
        d4go(t, PartnerRowOfMonth(s_owner, 2));
        PrepareLumpSumContext(&c, 2);
        LumpSumContext = &c;
        if (PrepareLumpSumMonth(&c, 2, 0, true) == 0) d4write(t, d4recno(t));
        d4flush(t);
      });
  Key('r');
  Key('o');
  Snap();             // the window
  Key(kKeyF2);
  Snap(100);          // the month's page
  Key(kKeyF2, 100);   // printed
  Key(kKeyEnter, 100);
  Snap();
  Key(kKeyEsc);       // no payment order
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[2], "Czy wystawić przelew ?")) << Snapshots()[2];
  EXPECT_EQ(Rows("MIE,OZU,OIN,PUS,RUS,RNA")[1], "2|1646.47|230.83|8123|690.46|690") << AllShots();
  std::vector<std::string> february;
  for (const std::string& r : Declarations("MIE,KOD,NUM,PZD,NSP,SWC"))
    if (r.rfind("2|", 0) == 0) february.push_back(r);
  EXPECT_EQ(february, (std::vector<std::string>{"2|1|1|5129.51|461.66|16707.06"}));
}


// The list of a working year after 2023 (the fixture's 2025) offers the
// annual returns of 2023 on: " PIT-28 " opens the partner's PIT-28 list of
// the year's variant.
TEST_F(LumpSumScreen, AYearAfter2023OffersThePit28List) {
  AddOwner();
  Key('r');
  Key('8');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-28(26)")) << Snapshots()[0];
}

}  // namespace
