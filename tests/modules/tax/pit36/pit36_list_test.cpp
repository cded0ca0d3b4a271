// The PIT-36 list of a person and working year: its title, columns and the
// limit of the 50 % costs by year, the delete veto of sent returns, a new
// return filled from the person's card, an earlier return and the advance
// tables (read back by dbfread), and the refresh's questions on modify.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/screen/screendef.h"
#include "modules/tax/pit36/pit36_edit.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace {

using uitest::Key;

class Pit36List : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
    f4assign(Field(&PartnersBinding, "IM1"), "Jan");
    f4assign(Field(&PartnersBinding, "NIP"), "526-000-12-46");
    f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
    f4assign(Field(&PartnersBinding, "MIA"), "Kraków");
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "NAZ"), "URZAD SKARBOWY KRAKOW");
    f4assign(Field(&TaxOfficesBinding, "XML"), "1207");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    FreePit36ListMenu(&list);
    for (TableBinding* b : {&PartnersBinding, &TaxOfficesBinding, &EFilingRegisterBinding, &IncomeTaxAdvancesBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    Pit36Tables::TearDown();
  }
  void UseYear(int year) {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    d4tag_select(AnnualReturnsBinding.table, AnnualReturnsBinding.tags[0]);
  }
  // The PIT-5 table of the year with the person's twelve months.
  void Advances(double due, double paid, double contributions) {
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month) {
      AppendBlank(&IncomeTaxAdvancesBinding);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "MIE"), month);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R53"), due);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "PRZ"), paid);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R34"), contributions);
      ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
    }
    d4flush(IncomeTaxAdvancesBinding.table);
  }
  // The rows of a table of the return, fields as dbfread reads them.
  std::vector<std::string> Rows(const char* file, const char* fields) { return DbfRows(data + "/" + file, fields); }
  void Flush() {
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement})
      d4flush(Pit36Binding(t)->table);
  }

  Pit36ListContext* list = nullptr;
};

TEST_F(Pit36List, TitleColumnsAndCostsLimitFollowTheWorkingYear) {
  const std::string common = " cel | data wyp. |";
  const std::string amounts = std::string("do zapłaty"_cp) + "|" + " nadpłata "_cp + "|";
  const struct {
    int year;
    char kind;
    const char* title;
    std::string headers;
    double limit;
  } cases[] = {
      {2018, '2', "PIT-36(26)", common + " B | D | M | O |BR |" + amounts, 42764},
      {2018, '5', "PIT-36S(26)", common + " B | D | M | O |BR |" + amounts, 42764},
      {2019, '2', "PIT-36(27)", common + " B | D | M | O |BR |" + amounts, 42764},
      {2020, '2', "PIT-36(28)", common + " B | D | M | O |BR |WZ |ZG |" + amounts, 85528},
      {2021, '2', "PIT-36(29)", common + " B | D | M | O |BR |WZ |ZG |" + amounts, 85528},
      {2022, '3', "PIT-36(30)", common + "exp|wys|UPO| B | D | M | O |BR |WZ |ZG |" + amounts, 85528},
      {2023, '2', "PIT-36(31)", common + "exp|wys|UPO| B | D | M | O |BR |ZG |" + amounts, 85528},
      {2025, '2', "PIT-36(31)", common + "exp|wys|UPO| B | D | M | O |BR |ZG |" + amounts, 85528},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    list = DefinePit36ListMenu(c.kind);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->title, c.title);
    EXPECT_EQ(Pit36ListHeaders(list), c.headers);
    EXPECT_DOUBLE_EQ(list->entry.amountLimit, c.limit);
    EXPECT_EQ(list->entry.returnKind, c.kind == '5' ? '5' : '2');
    EXPECT_EQ(list->entry.fromSource3, c.kind == '3');
    FreePit36ListMenu(&list);
    EXPECT_EQ(list, nullptr);
  }
}

// The rows filter keeps the person's returns of the kind and year only.
TEST_F(Pit36List, TheListShowsThePersonsReturnsOfTheYearAndKind) {
  UseYear(2023);
  const struct {
    const char* typ;
    long rws, year;
    int verdict;
  } cases[] = {{"2", 1, 2023, 45}, {"5", 1, 2023, 40}, {"2", 2, 2023, 40}, {"2", 1, 2022, 40}};
  long rec = 1;
  for (const auto& c : cases) {
    AddReturn(rec++);
    Put(kPit36Return, "TYP", c.typ);
    Put(kPit36Return, "RWS", static_cast<double>(c.rws));
    Put(kPit36Return, "L01", static_cast<double>(c.year));
    Write(kPit36Return);
    EXPECT_EQ(Pit36RowFilter('2'), c.verdict) << c.typ << c.rws << c.year;
  }
}

// Adding to an empty list: one row in each of the four tables linked by a
// number above every REC the table ever held, the person's card, the
// defaults of a filing and the advances of the PIT-5 table.
TEST_F(Pit36List, ANewReturnTakesTheCardTheDefaultsAndTheAdvances) {
  UseYear(2023);
  // A return of another person once numbered 7, deleted since.
  AddReturn(7);
  Put(kPit36Return, "RWS", 2.0);
  Write(kPit36Return);
  d4delete(AnnualReturnsBinding.table);
  Write(kPit36Return);
  Advances(1000, 1000, 1500);
  list = DefinePit36ListMenu('2');
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(PrepareNewPit36Return(list), 0);
  Flush();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "TYP,REC,RWS,L01,A01,A02,A11,A12,B03,D01,F01,E01,H01,F04,E09,D03"),
            (std::vector<std::string>{"2|8|1|2023|1|1|3|2|PLN|526-000-12-46|KOWALSKI|JAN|URZAD SKARBOWY KRAKOW|"
                                      "KRAKÓW|NNNNNNNNNNNNNNNNNNNN|NNNNNNNNNNNNN"}));
  for (const char* file : {"Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
    EXPECT_EQ(Rows(file, "REK"), std::vector<std::string>{"8"}) << file;
  EXPECT_EQ(Rows("Q5PDRN.DBF", "N49,N51,N60"), std::vector<std::string>{"1000.0|1000.0|1000.0"});
  EXPECT_EQ(Rows("Q5PDRA.DBF", "N130,N135,N151,N156"), std::vector<std::string>{"1000.0|1000.0|1000.0|1000.0"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O254,O256"), std::vector<std::string>{"18000.0|18000.0"});
}

// A second return of the list is a correction and takes the 1 % transfer
// of the first; the menu the list came from marks its line of part C.
TEST_F(Pit36List, ASecondReturnIsACorrectionWithTheFirstReturnsTransfer) {
  UseYear(2022);
  list = DefinePit36ListMenu('3');
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(PrepareNewPit36Return(list), 0);
  Put(kPit36Return, "F09", "0000012345");
  Put(kPit36Return, "O62", 123.4);
  Put(kPit36Return, "I04", "Na leczenie");
  Put(kPit36Return, "A15", "T");
  Put(kPit36Return, "I02", "tel. 600 100 200");
  Write(kPit36Return);
  FreePit36ListMenu(&list);
  list = DefinePit36ListMenu('1');
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(PrepareNewPit36Return(list), 0);
  Flush();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "REC,A02,F09,O62,I04,A15,I02,E09"),
            (std::vector<std::string>{"1|1|0000012345|123.4|Na leczenie|T|tel. 600 100 200|NNNNNNNNNNNNTNNNNNNN",
                                      "2|2|0000012345|123.4|Na leczenie|T|tel. 600 100 200|NNNNNNNNNNNNNNTNNNNN"}));
}

// On modify a changed month is asked about with its name; Esc keeps the
// stored advance, a yes takes the new one.
TEST_F(Pit36List, ModifyAsksBeforeAChangedAdvance) {
  UseYear(2023);
  Advances(1000, 1000, 1500);
  list = DefinePit36ListMenu('2');
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(PrepareNewPit36Return(list), 0);
  // March and April of the PIT-5 table change.
  for (int record : {3, 4}) {
    ASSERT_EQ(d4go(IncomeTaxAdvancesBinding.table, record), 0);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R53"), 1200);
    ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, record), 0);
  }
  Key(kKeyEsc);
  Key('T');
  RunScreen([] { FillPit36FromPitAdvances('2', 1); });
  EXPECT_EQ(Shown("Czy przepisać zaliczkę za Marzec?"), 1);
  EXPECT_EQ(Shown("Czy przepisać zaliczkę za Kwiecień?"), 1);
  EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "N51")), 1000);
  EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "N52")), 1200);
}

// Up to 2022 the PIT menu's fill puts the contributions into the return's
// own box; from 2023 into the supplement's two boxes.
TEST_F(Pit36List, TheContributionsGoWhereTheYearKeepsThem) {
  const struct {
    int year;
    double own, supplement;
  } cases[] = {{2022, 18000, 0}, {2023, 0, 18000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    Advances(1000, 1000, 1500);
    AddReturn(1);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    FillPit36FromPitAdvances('2', 0);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Return, "O09")), c.own);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Supplement, "O254")), c.supplement);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Supplement, "O256")), c.supplement);
    d4close(IncomeTaxAdvancesBinding.table);
    IncomeTaxAdvancesBinding.table = nullptr;
  }
}

// A quarterly person: the quarter's last month (from 2022) or its number
// (up to 2021) fills the box of the quarter's last month.
TEST_F(Pit36List, QuarterlyAdvancesFillTheQuartersLastMonth) {
  const struct {
    int year;
    int months[4];
  } cases[] = {{2022, {3, 6, 9, 12}}, {2021, {1, 2, 3, 4}}};
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  f4assign(Field(&PartnersBinding, "RE5"), "T");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    UseYear(c.year);
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'T'), 0);
    for (int q = 0; q < 4; ++q) {
      AppendBlank(&IncomeTaxAdvancesBinding);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "MIE"), c.months[q]);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, c.year >= 2022 ? "R53" : "R60"), 100.0 * (q + 1));
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "PRZ"), 10.0 * (q + 1));
      ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
    }
    AddReturn(1);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    FillPit36FromPitAdvances('2', 0);
    const char* due[] = {"N51", "N54", "N57", "N60"};
    const char* paid[] = {"N132", "N135", "N153", "N156"};
    for (int q = 0; q < 4; ++q) {
      EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, due[q])), 100.0 * (q + 1)) << due[q];
      EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Continuation, paid[q])), 10.0 * (q + 1)) << paid[q];
    }
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "N49")), 0);
    d4close(IncomeTaxAdvancesBinding.table);
    IncomeTaxAdvancesBinding.table = nullptr;
  }
}

}  // namespace
