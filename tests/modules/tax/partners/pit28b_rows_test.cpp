// The PIT-28/B rows of a partner taxed by lump sum: one row per pair of
// shares from the working year's settlement records, the return's
// identification in the row, the relief taken in proportion from every rate
// and the rental revenue split at the threshold across sections and rows.
#include <map>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/special.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/pit28b_rows.h"
#include "tests/modules/tax/partners/partners_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;

class Pit28BRows : public PartnersFirm {
 protected:
  void SetUp() override {
    PartnersFirm::SetUp();
    savedThreshold_ = TaxOptions.rentHigherRateThreshold;
    TaxOptions.rentHigherRateThreshold = 100000;
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa s.c.");
    f4assign(BoundField(&TaxpayerBinding, "NIP"), "5252248481");
    d4write(TaxpayerBinding.table, 1);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    DbfTable* r = AnnualReturnsBinding.table;
    ASSERT_EQ(d4append_start(r, 0), 0);
    d4blank(r);
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"TYP", "1"}, {"D01", "5261040828"}, {"F01", "Kowalski"}, {"E01", "X"}, {"E03", "Jan"},
             {"DA1", "19800115"}, {"A10", "N"}, {"A11", "N"}})
      f4assign(BoundField(&AnnualReturnsBinding, name.c_str()), value.c_str());
    f4assign_long(BoundField(&AnnualReturnsBinding, "REC"), 7);
    ASSERT_EQ(d4append(r), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    ASSERT_EQ(OpenRyczaltYearTable(year_, 0, 0), 0);
  }
  void TearDown() override {
    TaxOptions.rentHigherRateThreshold = savedThreshold_;
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding,
                            &RyczaltYearBinding})
      b->table = nullptr;
    PartnersFirm::TearDown();
  }
  // A settlement record of the partner in row `person`.
  void Record(long person, int month, std::map<std::string, double> values) {
    DbfTable* t = RyczaltYearBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&RyczaltYearBinding, "KOD"), person);
    f4assign_int(BoundField(&RyczaltYearBinding, "MIE"), month);
    for (const auto& [name, value] : values) {
      DbfField* f = BoundField(&RyczaltYearBinding, name.c_str());
      ASSERT_NE(f, nullptr) << name;
      f4assign_double(f, value);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  int Build(long person, int ordinal, double first, double second, double* limit, double* rental, int kind = 0) {
    EXPECT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(person)), 0);
    return BuildPit28BRowForShare(ordinal, first, second, limit, rental, kind);
  }
  // A field of the last attachment row ('X' before the name: of its
  // extension row), as dbfread reads it.
  std::string Row(const std::string& names) {
    std::vector<std::string> rows = DbfRows(data + "/Q5PDRX.DBF", names);
    return rows.empty() ? std::string() : rows.back();
  }
  std::string Extension(const std::string& names) {
    std::vector<std::string> rows = DbfRows(data + "/Q5PDRY.DBF", names);
    return rows.empty() ? std::string() : rows.back();
  }

 private:
  double savedThreshold_ = 0;
};

TEST_F(Pit28BRows, TheRowCarriesTheReturnsIdentificationAndBothSharesRentalSplit) {
  long partner = AddPerson(Owner({{"ILR", "3"}}));
  Record(partner, 1, {{"UDZ", 50}, {"EHA", 10000}, {"ENA", 120000}, {"ERA", 130000}});
  Record(partner, 2, {{"UDZ", 25}, {"ENA", 280000}, {"ERA", 280000}});
  Record(partner, 3, {{"UDZ", 10}, {"EPR", 5000}, {"ERA", 5000}});  // a third share: not in this row
  double limit = 0, rental = 0;
  ASSERT_EQ(Build(partner, 1, 50, 25, &limit, &rental), 0);
  EXPECT_EQ(Row("TYP,LPO,REK,L01,D01,F01,E01,DA1"), "2|1|7|2025|5261040828|Kowalski|Jan|1980-01-15");
  EXPECT_EQ(Row("M01,I01,D03,O01,O02,O03,O14,O15,O17,O67"),
            "50.0|Firma Testowa s.c.|5252248481|130000.0|10000.0|0.0|65000.0|5000.0|60000.0|0.0");
  EXPECT_EQ(Row("M02,I06,D05,O27,O40,O43,O71"), "25.0|Firma Testowa s.c.|5252248481|280000.0|70000.0|40000.0|30000.0");
  EXPECT_EQ(Extension("LPO,REK,O95,O99,O100,O101,O102,O104,O96,O98"),
            "1|1|0.0|120000.0|0.0|60000.0|280000.0|70000.0|0.0|0.0");
  EXPECT_DOUBLE_EQ(rental, 130000);
  EXPECT_DOUBLE_EQ(limit, 0);
}

// The third share goes into a second row whose second section stays empty;
// the rental already placed counts against the threshold there.
TEST_F(Pit28BRows, TheRentalPlacedBeforeCountsInTheNextRow) {
  long partner = AddPerson(Owner({{"ILR", "3"}}));
  Record(partner, 1, {{"UDZ", 50}, {"ENA", 100000}, {"ERA", 100000}});
  Record(partner, 2, {{"UDZ", 30}, {"ENA", 100000}, {"ERA", 100000}});
  Record(partner, 3, {{"UDZ", 20}, {"ENA", 150000}, {"ERA", 150000}});
  double limit = 0, rental = 0;
  ASSERT_EQ(Build(partner, 1, 50, 30, &limit, &rental), 0);
  EXPECT_EQ(Row("O17,O67,O43,O71"), "50000.0|0.0|30000.0|0.0");
  ASSERT_EQ(Build(partner, 2, 20, 0, &limit, &rental), 0);
  EXPECT_EQ(Row("LPO,M01,O17,O67,M02,O27,O40"), "2|20.0|20000.0|10000.0|None|None|None");
  EXPECT_EQ(Extension("LPO,REK,O100,O101,O104"), "2|2|80000.0|30000.0|None");
  EXPECT_DOUBLE_EQ(rental, 110000);
  // A first share without revenue: the threshold still counts what the
  // rows before placed.
  ASSERT_EQ(Build(partner, 3, 77, 20, &limit, &rental), 0);
  EXPECT_EQ(Row("M01,M02,O43,O71"), "None|20.0|0.0|30000.0");
  EXPECT_EQ(Extension("O100,O104"), "110000.0|30000.0");
}

TEST_F(Pit28BRows, TheReliefTakesTheSameFractionOfEveryRate) {
  struct Case {
    const char* name;
    Values partner;
    const char* returnMark;  // A10 of the return
    double limit;
    const char* partnerRates;  // O15, O16
    double relief, limitAfter;
  };
  const Case cases[] = {
      {"no limit left", {{"UR4", "T"}}, "T", 0, "7000.0|1500.0", 0, 0},
      // January's base 6000 takes the limit 1000: 5/6 of each January rate
      // stay the partner's; February does not count.
      {"January only, limit below its base", {{"USN", "T"}, {"N30", " T"}}, "N", 1000, "6166.67|1333.33", 1000, 0},
      // January takes it all; nothing is left for February.
      {"every period, limit at the first", {{"UR4", "T"}}, "T", 6000, "2000.0|500.0", 6000, 0},
      {"no relief of the partner", {}, "T", 6000, "7000.0|1500.0", 0, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values row = c.partner;
    row.push_back({"NAZ", c.name});
    long partner = AddPerson(Owner(row));
    // January: 10000 of trade, 2000 of production, its base 6000 at 50 %;
    // February: 4000 of trade, 1000 of production.
    Record(partner, 1, {{"UDZ", 50}, {"EHA", 10000}, {"EPR", 2000}, {"ERA", 12000}});
    Record(partner, 2, {{"UDZ", 50}, {"EHA", 4000}, {"EPR", 1000}, {"ERA", 5000}});
    f4assign(BoundField(&AnnualReturnsBinding, "A10"), c.returnMark);
    double limit = c.limit, rental = 0;
    ASSERT_EQ(Build(partner, 1, 50, 0, &limit, &rental), 0);
    EXPECT_EQ(Row("O15,O16"), c.partnerRates);
    EXPECT_EQ(Extension("O95,O96,O105"), PrintfQStr("%.1f|%.1f|%.1f", c.limit, c.relief, c.relief));
    EXPECT_DOUBLE_EQ(limit, c.limitAfter);
  }
}

TEST_F(Pit28BRows, TheOtherRevenueNamesThePartnersSecondPlace) {
  long partner = AddPerson(Owner({{"ILR", "3"}, {"P73", "1234563218"}, {"P75", "Najem lokalu"}}));
  Record(partner, 4, {{"UDZ", 100}, {"EHA", 9000}, {"IUD", 40}, {"IHA", 5000}, {"IRA", 5000}});
  double limit = 0, rental = 0;
  ASSERT_EQ(Build(partner, 1, 40, 0, &limit, &rental, kOtherRevenueShare), 0);
  EXPECT_EQ(Row("M01,I01,I02,D03,O01,O02,O14,O15"), "40.0|Najem lokalu||1234563218|5000.0|5000.0|2000.0|2000.0");
}

// The rows of every share pair: the register revenue's distinct shares
// first, then the other revenue's, numbered on; the return's amounts give
// the PIT-0 limit left and the rental revenue the first row starts from.
TEST_F(Pit28BRows, EveryPairOfDistinctSharesGetsARowNumberedOnAcrossBothRevenues) {
  long partner = AddPerson(Owner({{"ILR", "3"}, {"UR4", "T"}}));
  Record(partner, 1, {{"UDZ", 50}, {"EHA", 1000}, {"ERA", 1000}});
  Record(partner, 2, {{"UDZ", 50}, {"EHA", 1000}, {"ERA", 1000}});
  Record(partner, 3, {{"UDZ", 30}, {"EHA", 3000}, {"ERA", 3000}, {"IUD", 20}, {"IHA", 500}, {"IRA", 500}});
  Record(partner, 4, {{"UDZ", 100}, {"EHA", 7000}, {"IUD", 100}});  // whole shares make no row
  ASSERT_EQ(OpenReturnAmountsTable(0), 0);
  DbfTable* amounts = ReturnAmountsBinding.table;
  ASSERT_EQ(d4append_start(amounts, 0), 0);
  d4blank(amounts);
  f4assign_long(BoundField(&ReturnAmountsBinding, "REK"), 7);
  f4assign_double(BoundField(&ReturnAmountsBinding, "O119"), 30000);
  f4assign_double(BoundField(&ReturnAmountsBinding, "O115"), 1500);
  ASSERT_EQ(d4append(amounts), 0);
  f4assign(BoundField(&AnnualReturnsBinding, "A10"), "T");  // every period counts
  ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(partner)), 0);
  EXPECT_EQ(BuildPit28BRows2022(), 0);
  d4close(amounts);
  ReturnAmountsBinding.table = nullptr;
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "REC,LPO,M01,M02,O02,O28,I01,I06"),
            (std::vector<std::string>{"1|1|50.0|30.0|2000.0|3000.0|Firma Testowa s.c.|Firma Testowa s.c.",
                                      "2|2|20.0|None|500.0|None||"}));
  // The limit of the year less the own revenue already exempt, less what
  // the first row took (50 % of 2,000.00 and 30 % of 3,000.00); the rental
  // revenue of the return.
  EXPECT_EQ(DbfRows(data + "/Q5PDRY.DBF", "REK,LPO,O95,O100"),
            (std::vector<std::string>{"1|1|55528.0|1500.0", "2|2|53628.0|1500.0"}));
}

// A partner without a share between 0 and 100 gets no row.
TEST_F(Pit28BRows, APartnerWithWholeSharesOnlyGetsNoRow) {
  long partner = AddPerson(Owner({{"ILR", "3"}}));
  Record(partner, 1, {{"UDZ", 100}, {"EHA", 7000}});
  ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(partner)), 0);
  EXPECT_EQ(BuildPit28BRows2022(), 0);
  EXPECT_EQ(d4reccount(ReturnAttachmentsBinding.table), 0);
}

}  // namespace
