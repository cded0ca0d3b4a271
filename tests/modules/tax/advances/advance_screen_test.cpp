// " PIT " and " PIT-L " from 2022 on the screen: the owner's twelve months,
// " Oblicz " of a month through its calculation window (its pages, refused
// shares and health deduction, F2 saving, the month's printout and the
// payment order), the quarterly partner's months, F6 and F7 on the list,
// and two stations computing the same owner's month.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/modules/tax/advances/advance_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::kNo;
using advancetest::kSocial2025;
using advancetest::kYes;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class AdvanceScreen : public AdvanceFirm {
 protected:
  void SetUp() override {
    AdvanceFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  // The working date kept in the station's main options, which the module
  // reads again when it is entered (the list starts at the month before).
  void UseWorkingDate(const char* date) {
    env->dateFromClock = 'N';
    std::snprintf(env->workingDate, sizeof env->workingDate, "%s", date);
    ASSERT_EQ(SaveMainOptions(), 0);
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  // A field of the owner's record of the month as dbfread reads it.
  std::string RowValue(int month, const std::string& field) {
    const std::string key = std::to_string(owner_) + "|" + std::to_string(month) + "|";
    std::string file = AdvanceFile();
    if (quarterly_) file.replace(file.size() - 7, 1, "K");
    for (const std::string& r : DbfRows(file, "KOD,MIE," + field))
      if (r.rfind(key, 0) == 0) return r.substr(key.size());
    return "(none)";
  }
  // A scale owner of 2025 with January and February computed and the
  // ledger's 25000 / 10000 a month; the list starts at March.
  void TwoMonthsDone(advancetest::Values more = {}) {
    AddOwner('1', more);
    quarterly_ = PartnerFlag("RE5") == 'T';
    MonthlyLedger(25000, 10000);
    SetRow(1, "R68", 100);
    Compute(1, {kKeyEnter, kYes});
    Compute(2, {kYes});
    UseWorkingDate("20250410");
    Snapshots().clear();
  }
  // A linear owner of 2025 with January computed and the ledger's 40000 /
  // 10000 a month; the list starts at February.
  void LinearJanuaryDone() {
    AddOwner('2');
    MonthlyLedger(40000, 10000);
    SetRow(1, "R47", 100);
    Compute(1, {kKeyEnter, kYes});
    UseWorkingDate("20250310");
    Snapshots().clear();
  }
  // A printout: its print options accepted, the page printed from the
  // page editor, the message of the file it went to.
  static void Printout() {
    Key(kKeyF2, 100);
    Key(kKeyF2, 100);
    Key(kKeyEnter, 100);
  }
  // The screen's item from the module's menu: the stock-taking table is
  // made on the first entry.
  void EnterPit(int item = 'p') {
    Key(item);
    Key(kKeyEnter);
  }
  bool quarterly_ = false;
};

// " Oblicz " of March: the stock-taking question, the social contributions
// taken from the declaration, the window's pages, F2 and the save question,
// the month's printout and the payment-order question.
TEST_F(AdvanceScreen, ComputingAMonthShowsItsWindowSavesPrintsAndOffersTheOrder) {
  TwoMonthsDone();
  EnterPit();
  Key('o');
  Key(kNo);   // the stock-taking table left out
  Key(kYes);  // the social contributions of February's declaration
  Snap();
  for (int i = 0; i < 4; ++i) Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Key(kYes);            // " Czy zapisać zmiany ?"
  Printout();
  Snap();
  Key(kKeyEsc);  // no payment order
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  const std::string& first = Snapshots()[0];
  EXPECT_TRUE(Shows(first, "DANE DO OBLICZENIA PODATKU za marzec")) << first;
  EXPECT_TRUE(Shows(first, "25000.00     10000.00 100.000     25000.00      10000.00      15000.00")) << first;
  const std::string& last = Snapshots()[1];
  EXPECT_TRUE(Shows(last, "str. 5/5")) << last;
  EXPECT_TRUE(Shows(last, "PODSTAWA opodatkowania ........................................     40061.00")) << last;
  EXPECT_TRUE(Shows(last, "PODATEK .......................................................      1207.32")) << last;
  EXPECT_TRUE(Shows(last, "KWOTA DO ZAPŁACENIA ...........................................      1207.00")) << last;
  EXPECT_TRUE(Shows(Snapshots()[2], "Czy wystawić przelew ?")) << Snapshots()[2];
  const std::string& list = Snapshots()[3];
  EXPECT_TRUE(Shows(list, "   3   │   │    75000.00│    45000.00│    40061.00│     1207.32│     1207.00")) << list;
  EXPECT_TRUE(Shows(list, " kwota do zapłaty                                                1207.00")) << list;

  EXPECT_EQ(RowValue(3, "R34,R44,R45,R53,R62"), "1646.47|40061.0|1207.32|1207.0|1207.0");
  EXPECT_EQ(Declaration(3, "NUM,POT,SWC,PZD,NSP"), "1|P|13353.53|13353.53|1201.82");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Marzec 2025"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Kowalski"), std::string::npos) << printed;
  for (const char* amount : {"75 000.00", "30 000.00", "45 000.00", "4 939.41", "40 061", "1 207.32", "1 207"})
    EXPECT_NE(printed.find(amount), std::string::npos) << amount << "\n" << printed;
}

// " Modyfikuj " without summing the ledger again keeps what the month holds
// (no share carried: the warning to enter business 1's share); with it,
// the month is gathered as " Oblicz " gathers it.  F2 with the save question
// refused writes nothing, yet the printout follows.
TEST_F(AdvanceScreen, ModifyKeepsTheMonthUnlessTheLedgerIsSummedAgain) {
  TwoMonthsDone();
  EnterPit();
  Key('m');
  Key(kNo);   // "Czy chcesz ponownie podsumować KPiR?"
  Key(kNo);   // stock-taking
  Key(kYes);  // social contributions
  Snap();     // "Zmodyfikuj udział w działalności podstawowej !"
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);  // the window: nothing saved, nothing printed
  Key('m');
  Key(kYes);  // summed again
  Key(kNo);
  Key(kYes);
  Snap();
  Key(kKeyF2);
  Key(kNo);             // " Czy zapisać zmiany ?" refused
  Printout();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Zmodyfikuj udział w działalności podstawowej !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "0.00         0.00   0.000         0.00          0.00          0.00")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "25000.00     10000.00 100.000     25000.00      10000.00      15000.00"))
      << Snapshots()[2];
  EXPECT_EQ(RowValue(3, "R68,R69,R53"), "None|None|None");
  EXPECT_NE(Printed().find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Marzec 2025"), std::string::npos);
}

// The shares of the window: above 100 and below 0 refused with their
// messages; Esc leaves the month as it was stored.
TEST_F(AdvanceScreen, SharesOutOfRangeAreRefusedAndEscKeepsTheMonth) {
  TwoMonthsDone();
  EnterPit();
  Key('o');
  Key(kNo);
  Key(kYes);
  Type("101");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Type("-1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // the window, nothing saved
  Key(kKeyEsc);  // no payment order is offered: nothing was saved
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0) << AllShots();
  EXPECT_EQ(Said("Za duży udział !"), 1) << AllShots();
  EXPECT_EQ(Said("Udział nie może być ujemny!"), 1) << AllShots();
  EXPECT_EQ(RowValue(3, "R68,R53"), "None|None");
  EXPECT_EQ(Printed(), "");
}

// The screen left for the year's PIT-36 list and back: it shows its months,
// its bar and its panel again as they were, nothing of the list left.
TEST_F(AdvanceScreen, TheScreenIsShownAgainWhenTheReturnListIsLeft) {
  TwoMonthsDone();
  EnterPit();
  Snap();
  Key('6');
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_EQ(Snapshots()[1], Snapshots()[0]);
}

// A quarterly partner: " Przelew " of month 2 refuses, F8 lists the
// quarters only and again all months, F7 twice leaves the month as it was.
TEST_F(AdvanceScreen, AQuarterlyPartnersMonthWithinTheQuarterHasNoOrder) {
  TwoMonthsDone({{"RE5", "T"}});
  UseWorkingDate("20250310");  // the list starts at February
  EnterPit();
  Snap();
  Key('p');
  Snap();
  Key(kKeyEnter);
  Key(kKeyF7);
  Snap();
  Key(kKeyF7);
  Key(kKeyF8);
  Snap();
  Key(kKeyF8);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "[F8]-Kwartały / Miesiące")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Za ten miesiąc nie płacimy zaliczki!")) << Snapshots()[1];
  // Shown again around February: the row its page left empty takes January.
  EXPECT_TRUE(Shows(RowOf(Snapshots()[2], 5), "   1   │   │")) << Snapshots()[2];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[2], 6), "   2   │TAK│")) << Snapshots()[2];
  const std::string quarters = Snapshots()[3];
  EXPECT_TRUE(Shows(RowOf(quarters, 5), "  I kw.│")) << quarters;
  EXPECT_TRUE(Shows(RowOf(quarters, 6), " II kw.│")) << quarters;
  EXPECT_TRUE(Shows(RowOf(quarters, 8), " IV kw.│")) << quarters;
  EXPECT_TRUE(Shows(RowOf(Snapshots()[4], 5), "   1   │")) << Snapshots()[4];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[4], 6), "   2   │   │")) << Snapshots()[4];
  EXPECT_EQ(RowValue(2, "ZAW"), "");
  // No payment order was made.
  const std::string orders = data + "/Q5PLEW25.DBF";
  EXPECT_TRUE(!std::filesystem::exists(orders) || DbfRows(orders, "KWO").empty());
}

// F6: the advance to pay offered as the paid advance, another amount typed.
TEST_F(AdvanceScreen, F6KeepsThePaidAdvanceOfTheMonth) {
  TwoMonthsDone();
  Compute(3, {kYes});
  Snapshots().clear();
  EnterPit();
  Key(kKeyF6);
  Snap();
  Type("1300");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Wpłacona zaliczka")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "1207.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], " kwota wpłacona                                                  1300.00")) << Snapshots()[1];
  EXPECT_EQ(RowValue(3, "PRZ"), "1300.0");
}

// " Przelew " of a monthly partner's month: the order filled for the tax
// office with the period, the form's symbol and the title; saved, its
// amount becomes the paid advance on message 64.
TEST_F(AdvanceScreen, ThePaymentOrderOfTheMonthIsFilledAndItsAmountPaid) {
  TwoMonthsDone();
  Compute(3, {kYes});
  Snapshots().clear();
  EnterPit();
  Key('p');
  Snap();
  Key(kKeyF2);
  Key(kNo);   // "Czy rozpocząć wydruk ?"
  Snap();     // message 64
  Key(kYes);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& order = Snapshots()[0];
  EXPECT_TRUE(Shows(order, "PRZELEW")) << order;
  EXPECT_TRUE(Shows(order, "okres (rok,typ,okres)  25M03")) << order;
  EXPECT_TRUE(Shows(order, "tytuł. PIT-5 za Marzec NIP:5261040828 Kowalski Jan")) << order;
  EXPECT_TRUE(Shows(Snapshots()[1], "Czy kwotę przelewu zapisać jako zapłaconą zaliczkę?")) << Snapshots()[1];
  EXPECT_EQ(DbfRows(data + "/Q5PLEW25.DBF", "KWO,DEK,SYP"), (std::vector<std::string>{"1207.0|25M03|PIT-5"}));
  EXPECT_EQ(RowValue(3, "R62,PRZ"), "1207.0|1207.0");
}

// Linear: the health deduction typed above the year's cap is refused with
// the cap.
TEST_F(AdvanceScreen, TheLinearHealthDeductionIsRefusedAboveTheYearsCap) {
  LinearJanuaryDone();
  EnterPit('l');
  Key('o');
  Key(kNo);
  Key(kYes);  // the social contributions
  Key(kNo);   // the health contribution of January's declaration left out
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Type("13000");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0) << AllShots();
  EXPECT_EQ(Said("Maksymalna kwota odliczenia wynosi 12900.00"), 1) << AllShots();
}

// Linear, February: the totals page of the window, F2 prints "OBLICZENIE
// ZALICZKI NA PODATEK DOCHODOWY LINIOWY za" the month and stores it, and
// " Drukuj " / " Archiwum " shows the stored page again (January, never
// printed, has none).
TEST_F(AdvanceScreen, TheLinearMonthIsPrintedStoredAndShownAgainFromTheArchive) {
  LinearJanuaryDone();
  EnterPit('l');
  Key('o');
  Key(kNo);
  Key(kYes);  // the social contributions
  Key(kYes);  // January's health contribution deducted
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Key(kYes);
  Printout();
  Key(kKeyEsc);  // no payment order; the list stands at January
  Key('d');
  Key('a');
  Snap();        // January: nothing stored
  Key(kKeyEnter);
  Key(kKeyDown);
  Key('d');
  Key('a');
  Snap(100);     // February's stored page
  Key(kKeyEsc, 100);
  Snap();
  Key(kKeyEsc);  // not stored again
  Key(kKeyEsc);  // the print menu
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  const std::string& totals = Snapshots()[0];
  EXPECT_TRUE(Shows(totals, "str. 3/3")) << totals;
  EXPECT_TRUE(Shows(totals, "Składki na ubezpieczenie zdrowotne do odliczenia .............       381.78")) << totals;
  EXPECT_TRUE(Shows(totals, "PODSTAWA .....................................................     56325.00")) << totals;
  EXPECT_TRUE(Shows(totals, "PODATEK ......................................................     10701.75")) << totals;
  EXPECT_TRUE(Shows(totals, "NALEŻNA ZALICZKA .............................................      5315.00")) << totals;
  EXPECT_TRUE(Shows(Snapshots()[1], "Brak zbioru archiwalnego !")) << Snapshots()[1];
  // The page editor shows the stored page's first 78 columns.
  EXPECT_TRUE(Shows(Snapshots()[2], "OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY LINIOWY za L")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[2], "Nazwisko  Kowalski")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Czy zapisać do archiwum ?")) << Snapshots()[3];
  EXPECT_EQ(RowValue(2, "R78,R27,R28,R31,R32,R41"), "381.78|56325.0|10701.75|5387.0|5315.0|5315.0");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY LINIOWY za Luty 2025"), std::string::npos)
      << printed;
  for (const char* line : {"Składki na ubezpieczenia zdrowotne                                                                          381.78",
                           "Podstawa obliczenia podatku                                                                                 56 325",
                           "Suma zaliczek za poprzednie miesiące                                                                         5 387",
                           "Kwota do zapłaty                                                                                             5 315"})
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
}

// " Drukuj " / " Rozliczenie " of a partner with a second business: the
// month's calculation, then the summary of the sources from January with
// each source's share.
TEST_F(AdvanceScreen, TheSettlementPrintAddsTheSummaryOfTheSources) {
  TwoMonthsDone();
  SetRow(3, "R77", 50);
  SetRow(3, "R78", 8000);
  SetRow(3, "R79", 2000);
  Compute(3, {kYes});
  Snapshots().clear();
  EnterPit();
  Key('d');
  Key('r');
  Printout();  // the month's calculation
  Printout();  // the summary of the sources
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OBLICZENIE ZALICZKI NA PODATEK DOCHODOWY za Marzec 2025"), std::string::npos) << printed;
  EXPECT_NE(printed.find("79 000.00      31 000.00      48 000.00"), std::string::npos) << printed;
  const std::string& summary = printed;
  EXPECT_NE(summary.find("ZESTAWIENIE ŹRÓDEŁ PRZYCHODÓW DO"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Styczeń - Marzec 2025"), std::string::npos) << summary;
  for (const char* line : {" 1.                                                              100.000     75 000.00     30 000.00     45 000.00",
                           " 2.                                                               50.000      4 000.00      1 000.00      3 000.00",
                           "     RAZEM                                                                   79 000.00     31 000.00     48 000.00"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
}

// ---- two stations ----------------------------------------------------------------------------

// The other station holds the owner's advance table while it computes
// March; " Oblicz " of March here waits for it and then computes from what
// it saved: the same advance as one computation gives, one declaration of
// the month.
TEST_F(AdvanceScreen, ComputingTheMonthAnotherStationComputesWaitsAndGivesTheSameResult) {
  TwoMonthsDone();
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
        static AdvanceWorkRecord w{};
        StartAdvanceWork(&w, kPit5Advances, s_owner);
        if (SeekAdvancePeriod(t, s_owner, 3) != 0) return;
        SetAdvanceAmount(kPit5Advances, "R68", 100);
        SetAdvanceAmount(kPit5Advances, "R69", 25000);
        SetAdvanceAmount(kPit5Advances, "R70", 10000);
        SetAdvanceAmount(kPit5Advances, "R34", kSocial2025);
        ResetPit5WorkRecord(&w);
        if (SumPit5PreviousMonths(&w, 3, 0) != 0) return;
        ComputeAdvance(&w);
        d4write(t, d4recno(t));
        d4flush(t);
      });
  EnterPit();
  Key('o');
  Key(kNo);  // stock-taking; the contributions are those the other station saved
  Key(kKeyF2);
  Key(kYes);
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
  EXPECT_EQ(RowValue(3, "R34,R44,R45,R53"), "1646.47|40061.0|1207.32|1207.0");
  std::vector<std::string> march;
  for (const std::string& r : Declarations("MIE,KOD,NUM,PZD,NSP"))
    if (r.rfind("3|", 0) == 0) march.push_back(r);
  EXPECT_EQ(march, (std::vector<std::string>{"3|" + std::to_string(owner_) + "|1|13353.53|1201.82"}));
}

}  // namespace
