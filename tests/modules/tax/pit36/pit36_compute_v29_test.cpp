// The PIT-36 computation of 2021 over a return of the fixture firm: the
// figures of an individual and a joint return read back by dbfread from the
// four tables, the caps of typed amounts with their warnings, the
// deductions without their attachment, the child relief of PIT/O and the
// two loss adjustments that once shared a field.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

constexpr long kRec = 1;

struct Expect {
  const char* file;
  const char* field;
  const char* value;  // as dbfread prints it
};

class Pit36Compute : public pit36test::Pit36Tables {
 protected:
  // The fixture return: Kowalski Jan, manner `manner`, a filing, with the
  // amounts of the individual case and one row in each continuation table.
  void MakeReturn(const char* manner) { AddExampleReturn(kRec, manner); }
  // The return current and its rows found, computed, and the four rows written.
  void Compute() {
    GoToReturn(kRec);
    ASSERT_EQ(PositionPit36Return(), kPit36FoundAmounts | kPit36FoundContinuation | kPit36FoundSupplement);
    ComputePit36V29(0);
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement}) {
      Write(t);
      d4flush(Pit36Binding(t)->table);
    }
  }
  // The field of the table's only row of the return, as dbfread reads it.
  std::string Read(const char* file, const char* field) {
    std::vector<std::string> rows = DbfRows(data + "/" + file, field);
    return rows.empty() ? std::string("<no row>") : rows.back();
  }
  // The fields of each file read in one pass of the reader.
  void Check(const std::vector<Expect>& expected) {
    std::map<std::string, std::vector<const Expect*>> byFile;
    for (const Expect& e : expected) byFile[e.file].push_back(&e);
    for (const auto& [file, list] : byFile) {
      std::string fields;
      for (const Expect* e : list) fields += (fields.empty() ? "" : ",") + std::string(e->field);
      const std::string row = Read(file.c_str(), fields.c_str());
      std::vector<std::string> values;
      for (std::size_t at = 0;;) {
        const std::size_t bar = row.find('|', at);
        values.push_back(row.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      ASSERT_EQ(values.size(), list.size()) << row;
      for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(values[i], list[i]->value) << file << " " << list[i]->field;
    }
  }
  void PutAttachment(const char* kind, int ordinal, std::map<std::string, double> amounts) {
    AppendBlank(&ReturnAttachmentsBinding);
    DbfTable* t = ReturnAttachmentsBinding.table;
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), kind);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), kRec);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    for (const auto& [name, value] : amounts) f4assign_double(Field(&ReturnAttachmentsBinding, name.c_str()), value);
    ASSERT_EQ(d4write(t, d4recno(t)), 0);
  }
};

const std::vector<Expect> kIndividual = {
    {"Q5PDRN.DBF", "O03", "57000.0"},   {"Q5PDRN.DBF", "O11", "70000.0"},  {"Q5PDRN.DBF", "O13", "12000.0"},
    {"Q5PDRN.DBF", "O40", "180000.0"},  {"Q5PDRN.DBF", "O41", "53000.0"},  {"Q5PDRN.DBF", "O42", "127000.0"},
    {"Q5PDRN.DBF", "O43", "16500.0"},   {"Q5PDRR.DBF", "O11", "115000.0"}, {"Q5PDRA.DBF", "O130", "115000.0"},
    {"Q5PDRA.DBF", "O158", "115000.0"}, {"Q5PDRA.DBF", "O162", "115000.0"}, {"Q5PDRA.DBF", "O168", "115000.0"},
    {"Q5PDRR.DBF", "O35", "115000.0"},  {"Q5PDRR.DBF", "N01", "115000"},     {"Q5PDRR.DBF", "O38", "23818.86"},
    {"Q5PDRR.DBF", "O42", "23818.86"},  {"Q5PDRR.DBF", "O50", "19818.86"}, {"Q5PDRR.DBF", "N02", "19819"},
    {"Q5PDRR.DBF", "O53", "16500.0"},   {"Q5PDRR.DBF", "O54", "3319.0"},   {"Q5PDRA.DBF", "N136", "12000"},
    {"Q5PDRA.DBF", "N157", "12000"},    {"Q5PDRR.DBF", "N03", "16500"},    {"Q5PDRR.DBF", "O52", "3319.0"},
    {"Q5PDRN.DBF", "O105", "3319.0"},   {"Q5PDRN.DBF", "O88", "0.0"},
};

TEST_F(Pit36Compute, AnIndividualReturnGivesTheFiguresOfTheFormAndASecondRunTheSame) {
  MakeReturn("1");
  // No box waits for a key: nothing is cut or asked.
  RunScreen([&] { Compute(); });
  Check(kIndividual);
  RunScreen([&] { Compute(); });
  Check(kIndividual);
}

// The joint return adds the spouse's employment: the tax of half the income
// doubled, and the spouse's advance turning the balance into an overpayment.
TEST_F(Pit36Compute, AJointReturnTaxesHalfTheIncomeTwice) {
  MakeReturn("2");
  Put(kPit36Amounts, "O44", 20000.0);
  Put(kPit36Amounts, "O45", 3000.0);
  Put(kPit36Amounts, "O48", 1500.0);
  Write(kPit36Amounts);
  Compute();
  Check({{"Q5PDRN.DBF", "O46", "17000.0"},
         {"Q5PDRN.DBF", "O86", "1500.0"},
         {"Q5PDRR.DBF", "O18", "17000.0"},
         {"Q5PDRA.DBF", "O169", "17000.0"},
         {"Q5PDRR.DBF", "O35", "132000.0"},
         {"Q5PDRR.DBF", "N01", "66000"},
         {"Q5PDRR.DBF", "O38", "21389.76"},
         {"Q5PDRR.DBF", "N02", "17390"},
         {"Q5PDRR.DBF", "O55", "610.0"},
         {"Q5PDRR.DBF", "O52", "0.0"},
         {"Q5PDRN.DBF", "O88", "610.0"},
         {"Q5PDRN.DBF", "O106", "610.0"}});
}

// Typed amounts above what the return allows are cut with the box named;
// a PIT/O deduction without the attachment is zeroed with the window.
TEST_F(Pit36Compute, AmountsAboveTheirLimitsAreCutWithTheirWarning) {
  MakeReturn("1");
  GoToReturn(kRec);
  Put(kPit36Return, "O09", 200000.0);
  Put(kPit36Return, "O45", 500.0);
  Write(kPit36Return);
  // Each box waits for its key: a snapshot of it, then the key.
  for (int box = 0; box < 3; ++box) {
    uitest::Snap();
    uitest::Key(kKeyEsc);
  }
  RunScreen([&] { Compute(); });
  Check({{"Q5PDRR.DBF", "O09", "127000.0"},
         {"Q5PDRR.DBF", "O11", "0.0"},
         {"Q5PDRR.DBF", "O43", "0.0"},
         {"Q5PDRR.DBF", "O45", "0.0"}});
  // With no income left the tax is 0 and the health contribution is cut too.
  ASSERT_EQ(uitest::Snapshots().size(), 3u);
  EXPECT_NE(uitest::Snapshots()[1].find("Ograniczono wysokość składki na zdrowotne podatnika"), std::string::npos);
  EXPECT_NE(uitest::Snapshots()[0].find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos)
      << AllShots();
  EXPECT_NE(uitest::Snapshots()[2].find("Brak załącznika PIT/O"), std::string::npos) << AllShots();
  EXPECT_NE(uitest::Snapshots()[2].find("Kwoty odliczeń podatnika zostały wyzerowane."), std::string::npos)
      << AllShots();
}

// The taxation manners and the foreign incomes choose how the scale is
// applied; a business row with costs above its revenue gives a loss.
TEST_F(Pit36Compute, TheMannerAndTheForeignIncomeChooseTheScaleOfTheTax) {
  struct Case {
    const char* manner;
    double foreign;           // Q5PDRR.O36
    double businessRevenue;   // Q5PDRN.O09
    std::vector<Expect> expected;
  };
  const Case cases[] = {
      // A single parent: no spouse part, the halving of the income.
      {"4", 0, 120000, {{"Q5PDRR.DBF", "N01", "57500"}, {"Q5PDRR.DBF", "O38", "18499.76"}}},
      // Individually with a foreign income: the tax of both, in the share of the income.
      {"1", 10000, 120000, {{"Q5PDRR.DBF", "N01", "115000"}, {"Q5PDRR.DBF", "O38", "24973.84"}}},
      // Costs above the revenue: the row's loss, no income.
      {"1", 0, 20000,
       {{"Q5PDRN.DBF", "O11", "0.0"}, {"Q5PDRN.DBF", "O12", "30000.0"}, {"Q5PDRN.DBF", "O42", "57000.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manner) + " " + std::to_string(c.foreign) + " " + std::to_string(c.businessRevenue));
    ClosePit36ReturnTables();
    for (const char* file : {"Q5PDRR", "Q5PDRN", "Q5PDRA", "Q5PDRB", "Q5PDRX", "Q5PDRY"})
      for (const char* ext : {".DBF", ".MDX"}) std::remove((data + "/" + file + ext).c_str());
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    MakeReturn(c.manner);
    GoToReturn(kRec);
    Put(kPit36Return, "O36", c.foreign);
    Write(kPit36Return);
    ASSERT_EQ(PositionPit36Return(), 7);
    Put(kPit36Amounts, "O09", c.businessRevenue);
    Write(kPit36Amounts);
    Compute();
    Check(c.expected);
  }
}

// The child relief of PIT/O and its base are both placed by one run (the
// base once waited for the relief of the run before); the part C deduction
// comes from the attachment.
TEST_F(Pit36Compute, OneRunPlacesTheChildReliefAndItsBase) {
  MakeReturn("1");
  PutAttachment("6", 1, {{"O39", 1112.04}, {"O25", 300.0}});
  Compute();
  Check({{"Q5PDRR.DBF", "O45", "300.0"},
         {"Q5PDRN.DBF", "O109", "1112.04"},
         {"Q5PDRN.DBF", "O107", "16000.0"},
         {"Q5PDRN.DBF", "O111", "1112.04"},
         {"Q5PDRR.DBF", "N02", "19519"},
         {"Q5PDRR.DBF", "O52", "3019.0"},
         {"Q5PDRN.DBF", "O105", "1906.96"}});
}

// A part C deduction (return and attachment) above what the tax leaves: the
// user is asked to correct the attachment; after Esc the return takes the
// attachment's amount cut to the limit and says that the two still differ.
TEST_F(Pit36Compute, AnAttachmentDeductionAboveTheLimitIsAskedAboutThenCut) {
  MakeReturn("1");
  Put(kPit36Return, "O45", 30000.0);
  Write(kPit36Return);
  PutAttachment("6", 1, {{"O25", 30000.0}});
  for (int box = 0; box < 3; ++box) {
    uitest::Snap();
    uitest::Key(kKeyEsc);
  }
  RunScreen([&] { Compute(); });
  Check({{"Q5PDRR.DBF", "O45", "19818.86"}, {"Q5PDRR.DBF", "O50", "0.0"}, {"Q5PDRX.DBF", "O25", "30000.0"}});
  ASSERT_EQ(uitest::Snapshots().size(), 3u) << AllShots();
  EXPECT_NE(uitest::Snapshots()[0].find("Za duża kwota odliczenia podatnika."), std::string::npos) << AllShots();
  EXPECT_NE(uitest::Snapshots()[0].find("Czy chcesz skorygować załącznik?"), std::string::npos);
  EXPECT_NE(uitest::Snapshots()[1].find("Niezgodność zeznania z załącznikiem."), std::string::npos) << AllShots();
  EXPECT_NE(uitest::Snapshots()[2].find("Niezgodność zeznania z załącznikiem nie została usunięta."),
            std::string::npos)
      << AllShots();
}

// The taxpayer's PIT/WZ increase of the H.4 loss has a field of its own:
// the spouse's H.3 addition to the base keeps its amount and reaches the
// spouse's base.
TEST_F(Pit36Compute, TheTaxpayersH4IncreaseLeavesTheSpousesH3Addition) {
  MakeReturn("2");
  Put(kPit36Amounts, "O59", 1000.0);  // the spouse's agricultural loss
  Write(kPit36Amounts);
  Put(kPit36Supplement, "O202", 500.0);  // the taxpayer's processed products' loss
  Put(kPit36Supplement, "O237", 3000.0);
  Put(kPit36Supplement, "O238", 700.0);
  Write(kPit36Supplement);
  Compute();
  Check({{"Q5PDRR.DBF", "O34", "1000.0"},
         {"Q5PDRB.DBF", "O215", "3000.0"},
         {"Q5PDRB.DBF", "O219", "2000.0"},
         {"Q5PDRB.DBF", "O258", "700.0"},
         {"Q5PDRB.DBF", "O221", "1200.0"},
         {"Q5PDRB.DBF", "O225", "1200.0"},
         {"Q5PDRA.DBF", "O159", "2000.0"},
         {"Q5PDRA.DBF", "O169", "2000.0"}});
}

}  // namespace
