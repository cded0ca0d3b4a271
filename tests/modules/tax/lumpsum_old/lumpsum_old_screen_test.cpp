// " Ryczałt " before 2022 on the screen: " Oblicz " of a month through the
// two pages of its calculation screen, F2, the period sheet and the payment
// question; December's annual settlement; a quarterly partner's list,
// payment order and advance paid; the refusals; two stations computing the
// same partner's table.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/modules/tax/lumpsum_old/lumpsum_old_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

using lumpsumoldtest::LumpSumOldFirm;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class LumpSumOldScreen : public LumpSumOldFirm {
 protected:
  void SetUp() override {
    LumpSumOldFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  // A 2021 partner with January's services in the register and the
  // declaration of January.
  void January2021() {
    AddPartner(2021);
    SetRow(1, "UDZ", 100);
    RevenueOfMonth(1, kRevUsl, 10000);
    Zus(1, 998.37, 381.81);
  }
  // The print previewed: printed on F2, its file named.
  static void Printout() {
    Key(kKeyF2, 100);
    Key(kKeyEnter, 100);
  }
};

TEST_F(LumpSumOldScreen, ComputingJanuary2021ShowsBothPagesAndSavesOnF2) {
  January2021();
  Key('r');
  Key('o');
  Snap();
  Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Key('t');   // " Czy zapisać zmiany ?"
  Snap(100);  // the sheet
  Printout();
  Snap();     // "Czy wystawić przelew ?"
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "DANE DO OBLICZENIA PODATKU za Styczeń")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "[F2]-Zapisz [PgDn]-Zmiana stron")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "9002")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "[F2]-Zapisz [PgUp]-Zmiana stron")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "[PgDn]")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Ryczałt dla Kowalski")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "Czy wystawić przelew ?")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[4], "PODATEK ZRYCZAŁTOWANY za rok 2021")) << Snapshots()[4];
  EXPECT_EQ(Rows("MIE,PUS,RUS,ORY,RNA")[0], "1|9002.0|765.17|328.78|436.0");
}

// December of 2020 ends with the annual settlement of two pages, also
// after Esc on the calculation screen; more paid than the year's tax gives
// a negative "do zapłacenia".
TEST_F(LumpSumOldScreen, DecemberEndsWithTheAnnualSettlement) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"EHA", "10000"}, {"OZU", "1000"}});
  SetRow(1, "RE2", 1000);
  SetRow(12, "UDZ", 100);
  RevenueOfMonth(12, kRevHan, 0.01);
  Key('r');
  Key(kKeyEnd);
  Key('o');
  Key('t');      // "Brak danych o składkach ZUS": computed without them
  Key(kKeyEsc);  // the screen left without saving
  Snap(100);     // the annual settlement
  Printout();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Ryczałt dla Kowalski")) << AllShots();
  const std::string printed = Printed();
  EXPECT_NE(printed.find("ZESTAWIENIE RYCZAŁTU"), std::string::npos) << printed;
  EXPECT_NE(printed.find("rok 2020"), std::string::npos) << printed;
  // January's tax of 270 on the year's 9,000 base against 1,000 paid.
  EXPECT_TRUE(Shows(printed, "ROK                                        270.00           1 000.00")) << printed;
  EXPECT_TRUE(Shows(printed, "do zapłacenia                                                -730.00")) << printed;
}

// " Modyfikuj " keeps what was entered (the rental, the housing interest)
// and recomputes; " Rozliczenie " prints the stored row without the screen
// and without the payment question.
TEST_F(LumpSumOldScreen, ModifyKeepsTheEntriesAndTheSettlementOnlyPrints) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"EHA", "10000"}, {"SR1", "5000"}, {"OKM", "100"}});
  Key('r');
  Key('m');
  Snap();
  Key(kKeyF2);
  Key('t');
  Snap(100);  // the sheet
  Printout();
  Key(kKeyEsc);  // no payment order
  Key('r');
  Key('r');
  Snap(100);  // the sheet again
  Printout();
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "najem              8.5 %       5000.00  12.5 %        0.00           5000.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Odsetki od kretytu mieszkaniowego                                   100.00"))
      << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[2], "ZESTAWIENIE DANYCH DO ROZLICZENIA")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[3], "PODATEK ZRYCZAŁTOWANY za rok 2020")) << Snapshots()[3];
  EXPECT_FALSE(Shows(Snapshots()[3], "Czy wystawić przelew ?")) << Snapshots()[3];
  EXPECT_EQ(Rows("MIE,SR1,IR1,OKM,ORA,RNA")[0], "1|5000.0|5000.0|100.0|100.0|720.0");
}

// Leaving the screen without saving (Esc on page 2, or F2 answered with
// Esc) keeps the stored row and prints nothing.
TEST_F(LumpSumOldScreen, LeavingTheScreenWithoutSavingKeepsTheRow) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"EHA", "10000"}});
  const std::string stored = Rows("MIE,OST,ORA,RNA")[0];
  for (int last : {static_cast<int>(kKeyEsc), static_cast<int>(kKeyF2)}) {
    SCOPED_TRACE(last);
    Snapshots().clear();
    Key('r');
    Key('m');
    Key(kKeyCtrlDown);  // the deductions from revenue
    Type("500");
    Key(kKeyEnter);
    Key(kKeyPgDn);
    Snap();
    Key(last);
    if (last == kKeyF2) Key(kKeyEsc);  // " Czy zapisać zmiany ?"
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunClosed(), 0);
    ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "OBLICZENIE RYCZAŁTU")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[1], "PODATEK ZRYCZAŁTOWANY za rok 2020")) << Snapshots()[1];
    EXPECT_FALSE(Shows(Snapshots()[1], "ZESTAWIENIE DANYCH")) << Snapshots()[1];
    EXPECT_EQ(Rows("MIE,OST,ORA,RNA")[0], stored);
    OpenYear(2020);
    Options();
    OpenTables(partner_);
  }
}

// A quarterly partner: four rows headed "kwartał", " Zaliczka " proposes
// the tax due, " Przelew " fills the order of the quarter and asks to keep
// its amount as the advance paid when that differs, the archive offers
// " Kwartalny ".
TEST_F(LumpSumOldScreen, AQuarterlyPartnersQuartersArePaidAndOrdered) {
  AddPartner(2021, true);
  Compute(1, 1, {{"UDZ", "100"}, {"EUS", "10000"}});
  Key('r');
  Snap();
  Key('z');
  Snap();
  Key(kKeyEsc);  // the proposal not kept: the order's amount differs
  Key('p');
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // "Czy rozpocząć wydruk ?"
  Snap();        // message 64
  Key('t');
  Key('a');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "kwartał")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "  4│")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "  5│")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "850.00")) << Snapshots()[1];
  const std::string& order = Snapshots()[2];
  EXPECT_TRUE(Shows(order, "21K01")) << order;
  EXPECT_TRUE(Shows(order, "PPE Ryczałt za I kwartał NIP:5261040828 Kowalski Jan")) << order;
  EXPECT_TRUE(Shows(Snapshots()[3], "Czy kwotę przelewu zapisać jako zapłaconą zaliczkę?")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[4], " Kwartalny ")) << Snapshots()[4];
  EXPECT_EQ(DbfRows(data + "/Q5PLEW21.DBF", "KWO,DEK,SYP"), (std::vector<std::string>{"850.0|21K01|PPE"}));
  EXPECT_EQ(Rows("MIE,RNA,RE2")[0], "1|850.0|850.0");
}

// The refusals: a share above 100 % or below 0 on the screen; a share of 0
// in the basic activity only warns.
TEST_F(LumpSumOldScreen, SharesOutOfRangeAreRefusedAndNoShareWarns) {
  AddPartner(2021);
  RevenueOfMonth(1, kRevUsl, 10000);
  Zus(1, 998.37, 381.81);
  Key('r');
  Key('o');
  Snap();        // "Zmodyfikuj udział w działalności podstawowej !"
  Key(kKeyEnter);
  Type("101");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("-1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("50");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Snap(100);     // the sheet
  Printout();
  Key(kKeyEsc);  // no payment order
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[3], "Ryczałt dla Kowalski")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[0], "Zmodyfikuj udział w działalności podstawowej !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Udział wspólnika nie może być wyższy niż 100 %")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Stopa procentowa nie może być ujemna!")) << Snapshots()[2];
  EXPECT_EQ(Rows("MIE,UDZ,SUS,RNA")[0], "1|50.0|5000.0|11.0");
}

// Working year 2015 is refused before a partner is chosen (the partner
// choice that follows, for the year's PIT-28 list, left with Esc); a
// partner whose February row went to another partner has 11 rows: March's
// computation stops with "Pobierz dane z archiwum." and the list is refused
// as a damaged table.
TEST_F(LumpSumOldScreen, RefusalsOpenNoListOrNoScreen) {
  AddPartner(2021);
  OpenYear(2015);
  Key('r');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);  // the partner choice
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Said("Ta wersja programu obsługuje ryczałt od roku 2016."), 1) << AllShots();
  EXPECT_EQ(Said("PODATEK ZRYCZAŁTOWANY"), 0) << AllShots();

  Snapshots().clear();
  OpenYear(2021);
  Options();
  OpenTables(partner_);
  ASSERT_EQ(go_and_lock(LumpSumAdvanceTable(), RowOf(2)), 0);
  f4assign_long(LumpSumAdvanceField("KOD"), partner_ + 1);
  ASSERT_EQ(write_and_unlock(LumpSumAdvanceTable()), 0);
  d4flush(LumpSumAdvanceTable());
  ASSERT_EQ(d4go(LumpSumAdvanceTable(), RowOf(3)), 0);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(LumpSumAdvanceScreen(&context, 3, 1), -1);
  EXPECT_EQ(Said("Pobierz dane z archiwum."), 1) << AllShots();
  EXPECT_EQ(Said("DANE DO OBLICZENIA"), 0) << AllShots();

  Snapshots().clear();
  Key('r');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunClosed(), 0);
  EXPECT_EQ(Said("Uszkodzona baza."), 1) << AllShots();
  EXPECT_EQ(Said("PODATEK ZRYCZAŁTOWANY"), 0) << AllShots();
}

// Before 2016 " Ryczałt " refuses the advances and then opens the year's
// PIT-28 list for the partner: a return added there is stored for the year
// and written as the e-declaration of the year's edition.
TEST_F(LumpSumOldScreen, TheYearsBefore2016ReachTheirPit28List) {
  const struct {
    int year;
    const char* form;  // the namespace of the edition
  } cases[] = {{2013, "http://crd.gov.pl/wzor/2013/11/28/1397/"},
               {2014, "http://crd.gov.pl/wzor/2014/12/12/1917/"},
               {2015, "http://crd.gov.pl/wzor/2016/07/18/3388/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    AddPartner(c.year, false, {{"URZ", "1"}});
    Key('r');
    Snap();
    Key(kKeyEsc);  // the refusal read
    Snap();
    Key('d');
    Key(kKeyF2);
    Key(kKeyEsc);  // the print options
    Key('t');      // "Czy eksportować do pliku XML ?"
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(RunClosed(), 0);
    ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "Ta wersja programu obsługuje ryczałt od roku 2016.")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[1], "PIT-28")) << Snapshots()[1];
    EXPECT_TRUE(Shows(Snapshots()[1], "PIT-28/A")) << Snapshots()[1];
    EXPECT_FALSE(Shows(Snapshots()[1], "PODATEK ZRYCZAŁTOWANY")) << Snapshots()[1];
    const std::string file = "PIT-28 " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml";
    EXPECT_TRUE(Shows(Snapshots()[2], file)) << Snapshots()[2];
    std::string returns, path;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data)) {
      if (e.path().filename() == "Q5PDRR.DBF") returns = e.path().string();
      if (e.path().filename() == file) path = e.path().string();
    }
    ASSERT_FALSE(path.empty()) << file;
    EXPECT_EQ(DbfRows(returns, "TYP,L01,A01"), (std::vector<std::string>{"1|" + std::to_string(c.year) + "|1"}));
    EXPECT_EQ(quiltest::XPath(path, "namespace-uri(/*)"), c.form);
    EXPECT_EQ(quiltest::XPath(path, "string(//*[local-name()='Rok'])"), std::to_string(c.year));
    EXPECT_EQ(quiltest::XmlFileErrors(path), "");
    TearDown();
    SetUp();
  }
}

// ---- two stations ----------------------------------------------------------------------------

// The other station holds the partner's table while it computes January;
// " Oblicz " here waits for it and then computes from what it saved: the
// same tax as a single run.
TEST_F(LumpSumOldScreen, ComputingWhileAnotherStationComputesWaitsAndGivesTheSameResult) {
  January2021();
  CloseTables();
  LumpSumTaxAdvancesBinding.table = nullptr;
  static long s_partner = 0;
  s_partner = partner_;
  vat7test::PurchaseLocker other;
  other.Start(
      dir->path(), s, 0,
      [] {
        if (OpenTaxpayerTable() != 0 || OpenPartnersTable(0) != 0 || OpenTaxOfficesTable(0) != 0 ||
            OpenOwnerZusContributionsTable(2021, 0) != 0 || OpenRevenueRegister(2021, 0) != 0 ||
            OpenRevenueTotalsTable(2021) != 0 || OpenLumpSumTaxAdvancesTable(0, 'N') != 0 ||
            d4go(PartnersBinding.table, static_cast<int32_t>(s_partner)) != 0 ||
            set_lock(LumpSumTaxAdvancesBinding.table, -1) != 0)
          return static_cast<DbfTable*>(nullptr);
        return LumpSumTaxAdvancesBinding.table;
      },
      [](DbfTable* t) {
        static LumpSumAdvanceContext c{};
        c.periodKind = 'N';
        c.variant = LumpSumAdvanceVariantOf(2021);
        c.variantB = 1;
        c.partner = s_partner;
        for (int32_t r = 1; r <= d4reccount(t); ++r) {
          d4go(t, r);
          if (f4long(LumpSumAdvanceField("KOD")) == s_partner && f4long(LumpSumAdvanceField("MIE")) == 1) break;
        }
        ClearLumpSumAdvanceRow();
        if (PrepareLumpSumAdvancePeriod(&c, 1, 0) == 0) d4write(t, d4recno(t));
        d4flush(t);
      });
  Key('r');
  Key('o');
  Snap();  // the screen
  Key(kKeyF2);
  Key('t');
  Snap(100);     // the sheet
  Printout();
  Key(kKeyEsc);  // no payment order
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "DANE DO OBLICZENIA PODATKU za Styczeń")) << Snapshots()[0];
  EXPECT_EQ(Rows("MIE,OZU,DUZ,PUS,RUS,RNA")[0], "1|998.37|328.78|9002.0|765.17|436.0") << AllShots();
}

}  // namespace
