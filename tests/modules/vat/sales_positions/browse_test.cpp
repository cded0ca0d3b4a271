// The positions browse of a sales document: entry of goods positions in
// the net and gross modes with the stock they move, the GTU mark of F8 and
// the discount over the whole document.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/screen/keyboard.h"
#include "modules/vat/positions/sales_positions.h"
#include "tests/modules/vat/sales_positions/sales_positions_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salestest::Doc;
using salestest::Pos;
using stationtest::OtherOutput;
using stationtest::StartOtherStation;
using stationtest::Top;
using stationtest::WaitForFile;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesBrowse : public salestest::SalesScreen {
 protected:
  void TearDown() override {
    GrantAll();
    SalesScreen::TearDown();
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
  // Runs the browse of document `rec` in the price mode given.
  int Browse(long rec, int priceMode = 1, int discount = 0) {
    GoDoc(rec);
    return SalesPositionsBrowse(discount, f4long(D("TYV")), priceMode, 0, 1);
  }
};

// F5 "Poz.Brutto": three at 10.00 gross, 23 %; the new position shows
// its net as 0.00 before anything is typed.
TEST_F(SalesBrowse, AGrossPositionFromTheCardsGrossPrice) {
  Add({.code = "K1", .name = "Papier", .ilo = 10, .csn = 8.13, .csb = 10});
  long rec = AddDoc(Doc{.try_ = 2});
  Key(kKeyIns);
  Snap();
  Type("K1");
  Key(kKeyEnter);  // the card fills the position, the cursor goes to the quantity
  Type("3");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // the next new position
  Key(kKeyEsc);  // the browse
  EXPECT_EQ(Browse(rec, 2), 1);
  EXPECT_EQ(PositionsOf(rec, "KOT,NA1,ILO,CBB,RAS,CBR,CNB,CNR,WNE,WAV,WAB,VAT,VAS,ZRP"),
            std::vector<std::string>{"K1|Papier|3.0|10.0|0.0|10.0|8.13|8.13|24.39|5.61|30.0|1|23.0|1"});
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość netto..:        0.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "wartość brutto.:       30.00")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "wartość netto..:       24.39")) << Snapshots()[1];
}

// A coded field takes no typing: its text stays that of its code.
TEST_F(SalesBrowse, ACodedFieldTakesNoTyping) {
  Add({.code = "K1", .name = "Papier", .ilo = 10, .csn = 10});
  long rec = AddDoc(Doc{});
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // the quantity, the prices, the discount, the value
  Type("xy");
  Key(kKeyBackspace);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "stawka VAT.....: 1. PODSTAWOWA ")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "VAT,VAS,WNE"), std::vector<std::string>{"1|23.0|10.0"});
}

// Register option 22: a new goods position takes its quantity off the
// stock, a changed name alone moves nothing, deleting gives it back.
TEST_F(SalesBrowse, TheStockFollowsAddChangeAndDeletion) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .csn = 10});
  long rec = AddDoc(Doc{});
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);
  Type("4");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);    // the next new position
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_EQ(PositionsOf(rec, "ILO,WNE,STA"), std::vector<std::string>{"4.0|40.0|T"});
  EXPECT_EQ(Num("K1", goods::kIlo), 6);

  Key(0x3200);   // Alt+M
  Key(kKeyEnter);  // the code kept: to the quantity
  Key(kKeyF6);     // "Modyfikuj towar": up to the names
  Type("Papier gruby");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_EQ(PositionsOf(rec, "NA1,ILO,STA"), std::vector<std::string>{"Papier gruby|4.0|T"}) << Screens();
  EXPECT_EQ(Num("K1", goods::kIlo), 6);

  Key(kKeyDel);
  Key('T');        // "Usunąć ?"
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_TRUE(PositionsOf(rec, "ILO").empty());
  EXPECT_EQ(Num("K1", goods::kIlo), 10);
}

// A pro forma invoice moves the stock only with register option 47.
TEST_F(SalesBrowse, AProFormaMovesTheStockOnlyByItsOption) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .csn = 10});
  for (char option47 : {'N', 'T'}) {
    SCOPED_TRACE(option47);
    RegisterOptions.updateStockOnProForma = option47;
    long rec = AddDoc(Doc{.tyv = 6, .nrv = option47 == 'N' ? 1 : 2});
    Key(kKeyIns);
    Type("K1");
    Key(kKeyEnter);
    Type("2");
    Key(kKeyEnter);
    Key(kKeyF2);
    if (option47 == 'T') Key(kKeyEnter);  // the stock report's closing box
    Key(kKeyEsc);
    Key(kKeyEsc);
    EXPECT_EQ(Browse(rec), 1);
    EXPECT_EQ(PositionsOf(rec, "ILO,STA"), std::vector<std::string>{option47 == 'N' ? "2.0|N" : "2.0|T"});
    EXPECT_EQ(Num("K1", goods::kIlo), option47 == 'N' ? 10 : 8);
  }
}

// ---- F8: the GTU mark of a position ----------------------------------------------------

class SalesGtuMark : public SalesBrowse {
 protected:
  void SetUp() override {
    SalesBrowse::SetUp();
    RegisterOptions.procedureAndGoodsMarks = 'T';
  }
};

// F8 "e. BRAK" clears the mark.
TEST_F(SalesGtuMark, F8ClearsTheMark) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.na1 = "Usluga", .wne = 10, .wab = 12.3, .re5 = 5});
  Key(kKeyF8);
  Snap();
  Key('e');
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_EQ(PositionsOf(rec, "NA1,RE5"), std::vector<std::string>{"Usluga|0"});
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "WYBIERZ OZNACZENIE")) << Snapshots()[0];
}

// Esc in the GTU pick of the position form leaves the cursor on the GTU
// field: what is typed next is not taken by the field above it.
TEST_F(SalesGtuMark, EscInTheFormsGtuPickKeepsTheField) {
  long rec = AddDoc(Doc{});
  Key(kKeyIns);
  Key(kKeyEnter);  // no code: a free-text position
  Type("Usluga");
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);  // the name lines, the unit, the symbol, to the GTU field
  Key(kKeyEnter);  // opens the GTU pick
  Snap();
  Key(kKeyEsc);    // leaves it
  Type("7");       // on the GTU field a digit types nothing
  Key(kKeyF2);
  Key(kKeyEsc);    // the next new position
  Key(kKeyEsc);    // the browse
  EXPECT_EQ(Browse(rec), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "WYBIERZ OZNACZENIE")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "NA1,KWU,RE5"), std::vector<std::string>{"Usluga||0"});
}

TEST_F(SalesGtuMark, F8NeedsTheRightToChangePositions) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.na1 = "Usluga", .wne = 10, .wab = 12.3, .re5 = 5});
  Refuse(1220);
  Key(kKeyF8);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "RE5"), std::vector<std::string>{"5"});
}

// ---- two stations --------------------------------------------------------------------------

class SalesStations : public SalesGtuMark {
 protected:
  // This process as a station over the firm folder below `top`.
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    ASSERT_EQ(OpenGoodsTable(0), 0);
    t = GoodsBinding.table;
    ASSERT_EQ(OpenSalesTable(0, 0, 1), 0);
    ASSERT_EQ(OpenSalesItemsTable(0, 0, 1), 0);
  }
};

// The other station holds the position's lock while it renames it; F8
// waits for the lock and marks the record as the other station left it.
TEST_F(SalesStations, DISABLED_Renaming) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  DbfTable* items = SalesItemsBinding.table;
  ASSERT_EQ(d4go(items, 1), 0);
  ASSERT_EQ(d4lock(items, 1), 0);
  f4assign(P("NA1"), "Inna nazwa");
  std::ofstream(std::string(top) + "/B.locked") << "1";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_EQ(d4write(items, 1), 0);
  ASSERT_EQ(d4flush(items), 0);
  d4unlock(items);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(SalesStations, F8WaitsForTheOtherStationAndKeepsItsChange) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.na1 = "Usluga", .wne = 10, .wab = 12.3, .re5 = 5});
  const std::string top = Top(data);
  WorkIn(top);
  ASSERT_EQ(StartOtherStation(top, "SalesStations.DISABLED_Renaming"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.locked")) << OtherOutput(top);
  Key(kKeyF8);
  Key('e');
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  ASSERT_TRUE(WaitForFile(top + "/B.done", 60)) << OtherOutput(top);
  d4close_all(s);
  EXPECT_EQ(PositionsOf(rec, "NA1,RE5"), std::vector<std::string>{"Inna nazwa|0"})
      << OtherOutput(top);
}

// While the stock report of a new goods position waits for its key, the
// other station appends to the positions table: the report holds no lock
// of the table.
TEST_F(SalesStations, DISABLED_Appending) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  stationtest::TryToLockAll(s, SalesItemsBinding.table, top);
}

TEST_F(SalesStations, TheStockReportHoldsNoLockOfThePositions) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  RegisterOptions.procedureAndGoodsMarks = 'N';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .csn = 10});
  long rec = AddDoc(Doc{});
  const std::string top = Top(data);
  WorkIn(top);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(StartOtherStation(top, "SalesStations.DISABLED_Appending"), 0);
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);
  Type("2");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(stationtest::kProbeKey);  // while the stock report waits
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1) << Screens();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(WaitForFile(top + "/B.result")) << OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "0") << OtherOutput(top);
  d4close_all(s);
  EXPECT_EQ(PositionsOf(rec, "ILO,STA"), std::vector<std::string>{"2.0|T"});
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,ILO"), std::vector<std::string>{"K1|8.0"});
}

// ---- " Rabat ": the discount of the whole document -------------------------------------

TEST_F(SalesBrowse, TheDocumentDiscountStaysWithinTheDiscountField) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.ilo = 1, .cnb = 100, .ras = 90, .cnr = 10, .wne = 10});
  AddPos(rec, Pos{.ilo = 2, .cnb = 50, .ras = 10, .cnr = 45, .wne = 90});
  Key('r');
  Type("15");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_EQ(PositionsOf(rec, "RAS,CNR,WNE,WAV,WAB"),
            (std::vector<std::string>{"99.9|0.1|0.1|0.02|0.12", "25.0|37.5|75.0|17.25|92.25"}))
      << Screens();
}

TEST_F(SalesBrowse, TheDocumentDiscountIsForInvoicesWithGoodsData) {
  struct Case {
    const char* what;
    int kind;
    char option18;
    const char* text;
  };
  const Case cases[] = {
      {"a correction", 3, 'N', "Opcja tylko dla faktur."},
      {"the accounting office's form", 1, 'T',
       "Opcja niedostępna - ustawiony tryb wypełniania dla biura rachunkowego."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterOptions.noGoodsData = c.option18;
    long rec = AddDoc(Doc{.tyv = c.kind});
    AddPos(rec, Pos{.ilo = 1, .cnb = 100, .ras = 10, .cnr = 90, .wne = 90}, c.kind);
    Snapshots().clear();
    Key('r');
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
    EXPECT_EQ(Browse(rec), 0);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], c.text)) << Snapshots()[0];
    EXPECT_EQ(PositionsOf(rec, "RAS"), std::vector<std::string>{"10.0"});
  }
}

// ---- OSS: the rates of the buyer's country ------------------------------------------------

TEST_F(SalesBrowse, AnOssPositionOffersTheKindsOfTheCountrysRates) {
  ASSERT_EQ(OpenCountriesTable(0), 0);
  DbfTable* countries = CountriesBinding.table;
  ASSERT_EQ(d4append_start(countries, 0), 0);
  d4blank(countries);
  f4assign(d4field(countries, "KRA"), "Niemcy");
  f4assign(d4field(countries, "KOD"), "DE");
  const std::pair<const char*, double> rates[] = {{"VPO", 19}, {"VO1", 7}, {"VO2", 5}, {"VSO", 0}};
  for (auto [n, v] : rates) f4assign_double(d4field(countries, n), v);
  ASSERT_EQ(d4append(countries), 0);
  d4close(countries);
  CountriesBinding.table = nullptr;
  EXPECT_EQ(CountryVatRateCount("Niemcy"), 3);
  EXPECT_EQ(CountryVatRate("Niemcy", 2), 7);

  long rec = AddDoc(Doc{.stm = '4', .kra = "Niemcy"});
  Key(kKeyIns);
  Key(kKeyEnter);  // no code: a position of free text
  Key(kKeyEnter);  // the position kind's pick
  Key(kKeyEnter);
  Type("Usluga");
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);  // the names, the unit and the symbol
  Type("1");       // quantity
  Key(kKeyEnter);
  Type("100");     // the list price
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // the discount, the price after it, the value
  Snap();
  Key(kKeyEnter);  // the VAT kind's pick
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. OBNIŻONA 1"
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(Browse(rec), 1);
  EXPECT_EQ(PositionsOf(rec, "NA1,VAT,VAS,WNE,WAV,WAB"), std::vector<std::string>{"Usluga|2|7.0|100.0|7.0|107.0"})
      << Screens();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[0], "19.0 %")) << Snapshots()[0];  // the basic rate at first
  EXPECT_TRUE(Shows(Snapshots()[1], "3. OBNIŻONA 2")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "4. SUPER OBNIŻONA")) << Snapshots()[1];
}

}  // namespace
