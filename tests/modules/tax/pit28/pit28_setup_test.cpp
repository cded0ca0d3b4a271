// A new PIT-28 return of 2021 prepared from the partner's lump-sum advance
// rows (monthly and quarterly), its PIT-28/B rows built from the
// partnership shares, and the attachment pass that keeps the taxpayer's
// own art. 17 revenue apart from the partnerships'.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit28New2021 : public pit28test::Pit28Return {
 protected:
  void TearDown() override {
    for (TableBinding* b : {&LumpSumTaxAdvancesBinding, &TaxpayerBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    Pit28Return::TearDown();
  }
  // The tables of 2021 without a return; the partner (POK `quarterly`) with
  // an office, the firm's name and NIP for the partnerships.
  void OpenPartner(const char* quarterly = "N", int year = 2021) {
    OpenAttachmentTables(year);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    for (const auto& [k, v] : std::map<std::string, std::string>{
             {"NAZ", "Nowak"}, {"IM1", "Anna"}, {"NIP", "1234563218"}, {"POK", quarterly}})
      f4assign(Field(&PartnersBinding, k.c_str()), v.c_str());
    f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "NAZ"), "URZAD SKARBOWY");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_NE(TaxpayerRecord(), nullptr);
    for (const auto& [k, v] : std::map<std::string, std::string>{
             {"NA1", "ABC SPOLKA CYWILNA"}, {"NA2", "JAN I ANNA"}, {"NIP", "5250000015"}})
      f4assign(BoundField(&TaxpayerBinding, k.c_str()), Utf8ToCodePage(v).c_str());
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    ASSERT_EQ(OpenLumpSumTaxAdvancesTable(0, quarterly[0]), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  void Advance(int period, const std::map<std::string, double>& values) {
    DbfTable* t = LumpSumTaxAdvancesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&LumpSumTaxAdvancesBinding, "KOD"), 1);
    f4assign_int(BoundField(&LumpSumTaxAdvancesBinding, "MIE"), period);
    for (const auto& [name, value] : values) {
      DbfField* f = BoundField(&LumpSumTaxAdvancesBinding, name.c_str());
      ASSERT_NE(f, nullptr) << name;
      f4assign_double(f, value);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  int New() {
    int rc = -1;
    RunScreen([&] { rc = NewPit28ReturnV24(); });
    return rc;
  }
  // The PIT-28/B rows of the return as another program reads them.
  std::vector<std::string> Pit28BRows(const char* fields) {
    d4flush(ReturnAttachmentsBinding.table);
    return DbfRows(data + "/Q5PDRX.DBF", fields);
  }
};

TEST_F(Pit28New2021, TheMonthlyBooksFillTheMonthsTheContributionsAndTheRevenue) {
  OpenPartner();
  for (int m = 1; m <= 12; ++m)
    Advance(m, {{"UDZ", 100}, {"EHA", 5000}, {"EUS", 10000}, {"OZU", 1000}, {"DUZ", 100}, {"RNA", 800},
                {"RE2", 800}});
  ASSERT_EQ(New(), 0) << AllShots();
  EXPECT_EQ(Text("TYP"), "1");
  EXPECT_EQ(Text("A01"), "1");
  EXPECT_EQ(Text("A05"), "3");
  EXPECT_EQ(Text("A03"), "3");
  EXPECT_EQ(Text("B02"), "PLN");
  EXPECT_EQ(Text("H01"), "URZAD SKARBOWY");
  const std::vector<std::pair<const char*, double>> expected = {
      {"O01", 60000},      {"O03", 120000},     {"O47", 12000},    {"N.O84", 1200},   {"N14", 8800},
      {"N28", 8800},       {"N29", 800},        {"M02", 33.33},    {"M05", 66.67},    {"O53", 12000},
      {"O56", 3999.60},    {"O59", 8000.40},    {"N.O10", 56000.40}, {"N.O13", 111999.60}, {"N02", 56000},
      {"N05", 112000},     {"N.O69", 1680},     {"N.O72", 9520},   {"N.O79", 11200},  {"N.O86", 10000},
      {"N12", 10000},      {"N15", 1200},       {"N16", 0}};
  for (const auto& [name, value] : expected) EXPECT_NEAR(Amount(name), value, 0.001) << name;
  for (const char* m : {"N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27"})
    EXPECT_EQ(Amount(m), 800) << m;
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,TYP,L01,O01,O03,N12,N15"),
            (std::vector<std::string>{"1|1|2021|60000.0|120000.0|10000|1200"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK,O84,O86"), (std::vector<std::string>{"1|1200.0|10000.0"}));
  EXPECT_TRUE(Read("Q5PDRX.DBF", "REK").empty());
}

// A quarterly payer: the quarters into their boxes, the fourth into
// December's and not into the paid sum; the farm products at the partner's
// share and the private rental at its share.
TEST_F(Pit28New2021, AQuarterlyPayersFourthQuarterIsNotPaidWithinTheYear) {
  OpenPartner("T");
  for (int q = 1; q <= 4; ++q)
    Advance(q, {{"UDZ", 100}, {"EHA", 1000}, {"RNA", 30}, {"RE2", 30}, {"ERO", 1000}, {"URO", 50},
                {"IR1", 400}, {"IR2", 200}, {"UR1", 50}});
  ASSERT_EQ(New(), 0) << AllShots();
  for (const char* q : {"N19", "N22", "N25", "N29"}) EXPECT_EQ(Amount(q), 30) << q;
  EXPECT_EQ(Amount("N14"), 90);
  EXPECT_EQ(Amount("N28"), 90);
  EXPECT_NEAR(Amount("O20"), 2000, 0.001);
  EXPECT_NEAR(Amount("O17"), 800, 0.001);
  EXPECT_NEAR(Amount("O18"), 400, 0.001);
  EXPECT_NEAR(Amount("O01"), 4000, 0.001);
}

// Shares 50 (the first set) and 30 (trade's own) make one PIT-28/B row of
// two partnerships, a third share a second row; the partnership's 12.5 %
// and WR1 revenue reach it; the share of 100 with trade's own 40 puts the
// first set into box 19 and the other into a row for 40; the rental share
// makes no row.
TEST_F(Pit28New2021, PartnershipSharesMakeThePit28BRowsAndThePassTakesThemOnce) {
  OpenPartner();
  Advance(1, {{"UDZ", 50}, {"EHA", 20000}, {"ER1", 1000}, {"WR1", 500}, {"UHA", 30}, {"IHA", 10000}});
  // The services' own column at its share of 100 is the partner's own 8.5 %.
  Advance(2, {{"UDZ", 100}, {"EHA", 3000}, {"UHA", 40}, {"IHA", 2000}, {"IR1", 100}, {"UR1", 25}, {"UUS", 100},
              {"IUS", 400}});
  ASSERT_EQ(New(), 0) << AllShots();
  EXPECT_EQ(Pit28BRows("REK,LPO,M01,M02,O02,O04,O65,O28,O53,O55,O73,I01,D03,I06"),
            (std::vector<std::string>{"1|1|50.0|30.0|20000.0|500.0|1000.0|10000.0|13000.0|250.0|500.0|"
                                      "ABC SPOLKA CYWILNA|5250000015|",
                                      // A share of a column's own part alone (30, 40): no partnership revenue, no name.
                                      "1|2|40.0|0.0|2000.0|0.0|0.0|0.0|800.0|0.0|0.0|||"}));
  EXPECT_EQ(Amount("K07"), 2);
  EXPECT_NEAR(Amount("O01"), 3000, 0.001);
  EXPECT_NEAR(Amount("O03"), 400, 0.001);
  EXPECT_NEAR(Amount("O09"), 13800, 0.001);
  EXPECT_NEAR(Amount("O11"), 250, 0.001);
  EXPECT_NEAR(Amount("O13"), 500, 0.001);
  EXPECT_NEAR(Amount("O17"), 25, 0.001);
}

// The pass counts the partnerships' art. 17 revenue once beside the
// taxpayer's own entry in the same box, run again or after the box was
// edited; the counts of kinds without rows are 0.
TEST_F(Pit28New2021, ThePassKeepsTheOwnArt17RevenueApartAndCountsFromTheRows) {
  OpenReturn(2021);
  Put({{"L01", "2021"}, {"O35", "700"}, {"K01", "3"}, {"K02", "1"}, {"K08", "2"}});
  Attachment('2', 1, {{"O54", "1000"}, {"O60", "100"}, {"O74", "40"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
  auto pass = [&] { RunScreen([] { EXPECT_EQ(ApplyPit28AttachmentsV24(), 0); }); };
  pass();
  EXPECT_NEAR(Amount("O35"), 800, 0.001);
  EXPECT_NEAR(Amount("O38"), 40, 0.001);
  EXPECT_NEAR(Amount("O10"), 1000, 0.001);
  EXPECT_EQ(Amount("K07"), 1);
  for (const char* count : {"K01", "K02", "K08"}) EXPECT_EQ(Amount(count), 0) << count;
  pass();
  EXPECT_NEAR(Amount("O35"), 800, 0.001);
  EXPECT_NEAR(Amount("O10"), 1000, 0.001);
  // The user raises the box: the own part is 800 now.
  Put({{"O35", "900"}});
  pass();
  EXPECT_NEAR(Amount("O35"), 900, 0.001);
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "O35,O41"), (std::vector<std::string>{"900.0|940.0"}));
}

// A return whose January differs from the books: the question names the
// month (the quarter of a quarterly payer); Esc keeps the return's figure,
// the answer takes the books'.
TEST_F(Pit28New2021, TheRefreshAsksBeforeChangingAMonth) {
  for (const char* quarterly : {"N", "T"}) {
    SCOPED_TRACE(quarterly);
    OpenPartner(quarterly);
    Advance(1, {{"UDZ", 100}, {"RNA", 900}, {"RE2", 900}});
    Advance(2, {{"UDZ", 100}, {"RNA", 700}, {"RE2", 700}});
    ASSERT_EQ(New(), 0) << AllShots();
    const bool q = quarterly[0] == 'T';
    const char* first = q ? "N19" : "N17";
    const char* second = q ? "N22" : "N18";
    Put({{first, "800"}, {second, "600"}});
    uitest::Snap();
    uitest::Key(kKeyEsc);
    uitest::Snap();
    uitest::Key('t');
    uitest::Snapshots().clear();
    RunScreen([] { TakeOverPit28Advances(*Pit28VariantRecord(24), true); });
    ASSERT_GE(uitest::Snapshots().size(), 2u) << AllShots();
    EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], q ? "Czy przepisać ryczałt za I kwartał?"
                                                          : "Czy przepisać ryczałt za Styczeń?"))
        << uitest::Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[1], q ? "II kwartał" : "Luty")) << uitest::Snapshots()[1];
    EXPECT_EQ(Amount(first), 800);
    EXPECT_EQ(Amount(second), 700);
    TearDown();
    SetUp();
  }
}

// The pass of 2020 clears column 6 at 3 % to 20 % and refills it from the
// PIT-28/B rows, the 2 % and 12.5 % boxes keep their entries; the PIT/WZR
// rows give the decreases and increases; the counts are the rows found.
// That of 2018 takes the own revenue from PIT-28/A, 0 without one.
TEST_F(Pit28New2021, ThePassesOf2018To2020) {
  OpenReturn(2020);
  Put({{"L01", "2020"}, {"O25", "111"}, {"N.O02", "22"}, {"N.O07", "33"}, {"K01", "4"}, {"K08", "3"}});
  Attachment('2', 1, {{"O53", "1000"}, {"O60", "40"}});
  Attachment('9', 1, {{"O03", "10"}, {"O06", "5"}, {"O09", "7"}, {"O27", "1"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
  RunScreen([] { EXPECT_EQ(ApplyPit28AttachmentsV23(), 0); });
  EXPECT_NEAR(Amount("O08"), 1000, 0.001);
  EXPECT_NEAR(Amount("O25"), 0, 0.001);
  EXPECT_NEAR(Amount("O26"), 40, 0.001);
  EXPECT_NEAR(Amount("N.O02"), 22, 0.001);
  EXPECT_NEAR(Amount("N.O07"), 33, 0.001);
  EXPECT_NEAR(Amount("N.O44"), 15, 0.001);
  EXPECT_NEAR(Amount("N.O45"), 1, 0.001);
  EXPECT_NEAR(Amount("N.O29"), 7, 0.001);
  EXPECT_EQ(Amount("K07"), 1);
  EXPECT_EQ(Amount("K08"), 1);
  EXPECT_EQ(Amount("K01"), 0);
  EXPECT_NEAR(Amount("N.O13"), 16, 0.001);  // the decreases of both parts
  TearDown();
  SetUp();
  OpenReturn(2018);
  Put({{"L01", "2018"}, {"O01", "500"}, {"O70", "50"}, {"K06", "1"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
  RunScreen([] { EXPECT_EQ(ApplyPit28AttachmentsV23(), 0); });
  EXPECT_NEAR(Amount("O01"), 0, 0.001);
  EXPECT_NEAR(Amount("O70"), 0, 0.001);
  EXPECT_EQ(Amount("K06"), 0);
  Attachment('1', 1, {{"O01", "800"}, {"O07", "70"}, {"O08", "20"}, {"O16", "30"}, {"O13", "5"}});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  RunScreen([] { EXPECT_EQ(ApplyPit28AttachmentsV23(), 0); });
  EXPECT_NEAR(Amount("O01"), 800, 0.001);
  EXPECT_NEAR(Amount("O15"), 70, 0.001);
  EXPECT_NEAR(Amount("O70"), 20, 0.001);
  EXPECT_NEAR(Amount("N.O05"), 30, 0.001);
  EXPECT_NEAR(Amount("O29"), 5, 0.001);
  EXPECT_EQ(Amount("K06"), 1);
  EXPECT_NEAR(Amount("O24"), 920, 0.001);  // 800 + 70 + 20 + 30
}

// The set-up of 2020 and 2018 from the same books: 2020 fills the own
// business's boxes itself, 2018 through its PIT-28/A row; both computed; a
// quarterly payer's fourth quarter stays out of the paid sum.
TEST_F(Pit28New2021, TheSetUpOf2018To2020) {
  for (int year : {2020, 2018}) {
    SCOPED_TRACE(year);
    OpenPartner("N", year);
    for (int m = 1; m <= 12; ++m)
      Advance(m, {{"UDZ", 100}, {"EHA", 5000}, {"EUS", 10000}, {"OZU", 1000}, {"DUZ", 100}, {"RNA", 800},
                  {"RE2", 800}});
    int rc = -1;
    uitest::Snapshots().clear();
    RunScreen([&] { rc = NewPit28ReturnV23('1'); });
    ASSERT_EQ(rc, 0) << AllShots();
    EXPECT_TRUE(uitest::Snapshots().empty()) << AllShots();
    EXPECT_EQ(Text("A01"), "1");
    EXPECT_EQ(Text("A07"), "1");
    EXPECT_EQ(Text("A02"), "3");
    EXPECT_EQ(Text("B02"), "");
    const std::vector<std::pair<const char*, double>> expected = {
        {"O01", 60000}, {"O03", 120000}, {"O33", 12000}, {"O59", 1200}, {"N11", 8800}, {"N25", 8800},
        {"N26", 800},   {"M01", 33.33},  {"M03", 66.67}, {"O41", 12000}, {"O42", 3999.60}, {"O44", 8000.40},
        {"N01", 56000}, {"N03", 112000}, {"N29", 56000}, {"N31", 112000}, {"O49", 1680}, {"O51", 9520},
        {"O56", 11200}, {"O58", 11200},  {"N.O12", 10000}, {"N09", 10000}, {"N12", 1200}, {"N13", 0}};
    for (const auto& [name, value] : expected) EXPECT_NEAR(Amount(name), value, 0.001) << name;
    EXPECT_EQ(Amount("K06"), year == 2018 ? 1 : 0);
    CloseAllTables();
    EXPECT_EQ(Read("Q5PDRX.DBF", "TYP,O01,O03"),
              year == 2018 ? std::vector<std::string>{"1|60000.0|120000.0"} : std::vector<std::string>{});
    TearDown();
    SetUp();
  }
  OpenPartner("T", 2019);
  for (int q = 1; q <= 4; ++q) Advance(q, {{"UDZ", 100}, {"RNA", 30}, {"RE2", 30}});
  int rc = -1;
  RunScreen([&] { rc = NewPit28ReturnV23('1'); });
  ASSERT_EQ(rc, 0) << AllShots();
  for (const char* q : {"N16", "N19", "N22", "N26"}) EXPECT_EQ(Amount(q), 30) << q;
  EXPECT_EQ(Amount("N11"), 90);
  // Without revenue no attachment row; the return is still computed.
  EXPECT_EQ(Amount("N13"), 90);
}

// A partner whose revenue is all a partnership's keeps the contributions
// the books give: the return is computed once its PIT-28/B rows are in.
TEST_F(Pit28New2021, ContributionsStayWhenTheRevenueComesFromTheAttachments) {
  OpenPartner();
  for (int m = 1; m <= 12; ++m) Advance(m, {{"UDZ", 50}, {"EHA", 20000}, {"OZU", 1000}});
  uitest::Snapshots().clear();
  ASSERT_EQ(New(), 0) << AllShots();
  EXPECT_NEAR(Amount("O09"), 120000, 0.001);
  EXPECT_NEAR(Amount("O47"), 12000, 0.001);
  EXPECT_NEAR(Amount("O49"), 108000, 0.001);
}

// The pass before 2018: the own revenue, the farm products (from 2016) and
// the column 6 revenue from PIT-28/A, PIT/D marks who attaches it; the
// counts are the rows found; 2015 has no farm products.
TEST_F(Pit28New2021, ThePassesBefore2018) {
  for (int year : {2016, 2015}) {
    SCOPED_TRACE(year);
    OpenReturn(year);
    Put({{"L01", std::to_string(year)}, {"O70", "9"}, {"K07", "2"}, {"A03", "1"}});
    Attachment('1', 1, {{"O01", "800"}, {"O07", "70"}, {"O08", "20"}, {"O09", "1"}, {"O14", "6"}});
    Attachment('4', 1, {{"O02", "10"}});
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
    RunScreen([] { EXPECT_EQ(ApplyPit28AttachmentsV20(), 0); });
    EXPECT_NEAR(Amount("O01"), 800, 0.001);
    EXPECT_NEAR(Amount("O15"), 70, 0.001);
    EXPECT_NEAR(Amount("O70"), year == 2016 ? 20 : 9, 0.001);
    EXPECT_NEAR(Amount("O25"), 1, 0.001);
    EXPECT_NEAR(Amount("O30"), 6, 0.001);
    EXPECT_NEAR(Amount("O36"), 10, 0.001);
    EXPECT_EQ(Text("A03"), "3");
    EXPECT_EQ(Text("A04"), "1");
    EXPECT_EQ(Amount("K06"), 1);
    EXPECT_EQ(Amount("K07"), 0);
    EXPECT_EQ(Amount("K02"), 1);
    EXPECT_NEAR(Amount("O24"), year == 2016 ? 890 : 870, 0.001);
    TearDown();
    SetUp();
  }
}

// Before 2018: a 2016 partner with farm products only gets a PIT-28/A row
// and the pass; in 2014 the paid box is the months' total whatever RE2
// says, and nothing of an earlier return is carried over.
TEST_F(Pit28New2021, TheSetUpBefore2018) {
  OpenPartner("N", 2016);
  Advance(1, {{"ERO", 1000}, {"RNA", 20}, {"RE2", 20}});
  int rc = -1;
  RunScreen([&] { rc = NewPit28ReturnV20(); });
  ASSERT_EQ(rc, 0) << AllShots();
  EXPECT_NEAR(Amount("O70"), 1000, 0.001);
  EXPECT_EQ(Amount("K06"), 1);
  EXPECT_EQ(Text("A04"), "2");
  EXPECT_EQ(Text("A02"), "3");
  EXPECT_NEAR(Amount("N.O04"), 20, 0.001);  // 2 % of the farm products
  TearDown();
  SetUp();
  OpenPartner("N", 2014);
  for (int m = 1; m <= 12; ++m) Advance(m, {{"UDZ", 100}, {"EHA", 100}, {"RNA", 3}, {"RE2", 5}});
  RunScreen([&] { rc = NewPit28ReturnV20(); });
  ASSERT_EQ(rc, 0) << AllShots();
  EXPECT_EQ(Amount("N25"), 33);
  EXPECT_EQ(Amount("N11"), 33);
  EXPECT_EQ(Amount("N26"), 3);
  EXPECT_NEAR(Amount("O01"), 1200, 0.001);  // from its PIT-28/A row
  // A second return is a correction, with nothing carried over.
  Put({{"F07", "0000012345"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  RunScreen([&] { rc = NewPit28ReturnV20(); });
  ASSERT_EQ(rc, 0) << AllShots();
  EXPECT_EQ(Text("A01"), "2");
  EXPECT_EQ(Text("F07"), "");
  EXPECT_EQ(Amount("REC"), 2);
}

}  // namespace
