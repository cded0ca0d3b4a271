// The PIT-36 list of a person and working year: its title, columns and the
// limit of the 50 % costs by year, the delete veto of sent returns, a new
// return filled from the person's card, an earlier return and the advance
// tables (read back by dbfread), and the refresh's questions on modify.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screendef.h"
#include "env/text/cp_literal.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_edit.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_list_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

using Pit36List = pit36test::Pit36ListScreen;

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
  // Without any income the contributions taken over are cut to 0.
  Snap();
  Key(kKeyEsc);
  RunScreen([&] { ASSERT_EQ(PrepareNewPit36Return(list), 0); });
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos);
  EXPECT_EQ(Text(kPit36Return, "F04"), "KRAKÓW");
  Flush();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "TYP,REC,RWS,L01,A01,A02,A11,A12,B03,D01,F01,E01,H01,E09,D03,O09"),
            (std::vector<std::string>{"2|8|1|2023|1|1|3|2|PLN|526-000-12-46|KOWALSKI|JAN|URZAD SKARBOWY KRAKOW|"
                                      "NNNNNNNNNNNNNNNNNNNN|NNNNNNNNNNNNN|0.0"}));
  for (const char* file : {"Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
    EXPECT_EQ(Rows(file, "REK"), std::vector<std::string>{"8"}) << file;
  EXPECT_EQ(Rows("Q5PDRN.DBF", "N49,N51,N60"), std::vector<std::string>{"1000|1000|1000"});
  EXPECT_EQ(Rows("Q5PDRA.DBF", "N130,N135,N151,N156"), std::vector<std::string>{"1000|1000|1000|1000"});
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
  Key(kKeyEsc);  // the contributions above the income
  RunScreen([&] { ASSERT_EQ(PrepareNewPit36Return(list), 0); });
  uitest::Snapshots().clear();
  // March and April of the PIT-5 table change.
  for (int record : {3, 4}) {
    ASSERT_EQ(d4go(IncomeTaxAdvancesBinding.table, record), 0);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R53"), 1200);
    ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, record), 0);
  }
  Snap();
  Key(kKeyEsc);
  Snap();
  Key('T');
  RunScreen([] { FillPit36FromPitAdvances('2', 1); });
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  EXPECT_NE(uitest::Snapshots()[0].find("Czy przepisać zaliczkę za Marzec?"), std::string::npos) << AllShots();
  EXPECT_NE(uitest::Snapshots()[1].find("Czy przepisać zaliczkę za Kwiecień?"), std::string::npos) << AllShots();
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
    AddReturn(c.year);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, c.year);
    GoToReturn(c.year);
    ASSERT_EQ(PositionPit36Return(), 7);
    FillPit36FromPitAdvances('2', 0);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Return, "O09")), c.own);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Supplement, "O254")), c.supplement);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Supplement, "O256")), c.supplement);
    d4close(IncomeTaxAdvancesBinding.table);
    IncomeTaxAdvancesBinding.table = nullptr;
  }
}

// Up to 2017 the PIT menu's fill takes the twelve due advances, the
// contributions, the health contribution and the sum paid; the due
// advances go into the business row, or into the rent row of a return
// without business revenue and costs (the business and paid sums then 0).
TEST_F(Pit36List, TheAdvancesOf2013To2017) {
  const struct {
    int year;
    bool business;
    double o13, o87, o29;
  } cases[] = {{2016, true, 12000, 12000, 0}, {2015, false, 0, 0, 12000}, {2014, true, 12000, 12000, 0},
               {2017, true, 12000, 12000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + (c.business ? " business" : " none"));
    UseYear(c.year);
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month) {
      AppendBlank(&IncomeTaxAdvancesBinding);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
      f4assign_long(Field(&IncomeTaxAdvancesBinding, "MIE"), month);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R60"), 1000);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "PRZ"), 1000);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R34"), 1000);
      f4assign_double(Field(&IncomeTaxAdvancesBinding, "R46"), month <= 4 ? 1000 : 0);
      ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
    }
    const long rec = c.year * 10 + (c.business ? 1 : 0);
    AddReturn(rec);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    GoToReturn(rec);
    ASSERT_EQ(PositionPit36Return(), 7);
    if (c.business) {
      f4assign_double(Pit36Field(kPit36Amounts, "O09"), 120000);
      f4assign_double(Pit36Field(kPit36Amounts, "O10"), 50000);
    }
    FillPit36FromPitAdvances('2', 0);
    for (const char* month : {"N49", "N54", "N60"})
      EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, month)), 1000) << month;
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "O13")), c.o13);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "O87")), c.o87);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Amounts, "O29")), c.o29);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Return, "O09")), 12000);
    EXPECT_DOUBLE_EQ(f4double(Pit36Field(kPit36Return, "O43")), 4000);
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
    AddReturn(c.year);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, c.year);
    GoToReturn(c.year);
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

namespace QUIL_FILE_SCOPE {

// The return REC 1 with two attachment rows and its continuation rows, a
// return REC 2 with one attachment row, and the register row of REC 1.
class Pit36Delete : public Pit36List {
 protected:
  void SetUp() override {
    Pit36List::SetUp();
    UseYear(2023);
    AppendBlank(&EFilingRegisterBinding);
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
    for (long rec : {1L, 2L}) {
      AddReturn(rec);
      for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
      for (int n = 0; n < (rec == 1 ? 2 : 1); ++n) {
        AppendBlank(&ReturnAttachmentsBinding);
        f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "3");
        f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec);
        f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), n + 1);
        ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
      }
    }
    d4flush(ReturnAttachmentsBinding.table);
    GoToReturn(1);
    Put(kPit36Return, "N49", 1.0);
  }
  // The veto's answer on the queued keys, the return's rows flushed.
  int Veto(const char* a04, const char* a05) {
    Put(kPit36Return, "A04", a04);
    Put(kPit36Return, "A05", a05);
    Write(kPit36Return);
    int veto = -1;
    RunScreen([&] { veto = Pit36DeleteVeto(); });
    Flush();
    d4flush(EFilingRegisterBinding.table);
    return veto;
  }
  std::vector<std::string> Left(const char* file) { return Rows(file, "REK"); }
};

TEST_F(Pit36Delete, AReturnWithItsReceiptStays) {
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Veto("T", "T"), 1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Deklaracja została wysłana do M.F. i pobrano UPO !"), std::string::npos);
  EXPECT_NE(uitest::Snapshots()[0].find("Nie można jej usunąć."), std::string::npos);
  EXPECT_EQ(Left("Q5PDRX.DBF"), (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").size(), 1u);
}

TEST_F(Pit36Delete, ASentReturnStaysAfterEscToTheSecondQuestion) {
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Veto("T", "N"), 1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Czy na pewno chcesz ją usunąć ?"), std::string::npos);
  EXPECT_EQ(Left("Q5PDRX.DBF"), (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(Left("Q5PDRN.DBF"), (std::vector<std::string>{"1", "2"}));
}

// A sent return deleted after the second question keeps its register row
// (the reference number its receipt is fetched by); an unsent one's goes.
// The return's attachment and continuation rows go, the other's stay.
TEST_F(Pit36Delete, TheRowsOfTheReturnGoAndASentFilesRegisterRowStays) {
  const struct {
    const char* a04;
    size_t registerRows;
  } cases[] = {{"T", 1}, {"N", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a04);
    if (c.a04[0] == 'T') Key('T');
    EXPECT_EQ(Veto(c.a04, "N"), 0);
    EXPECT_EQ(Left("Q5PDRX.DBF"), std::vector<std::string>{"2"});
    for (const char* file : {"Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"})
      EXPECT_EQ(Left(file), std::vector<std::string>{"2"}) << file;
    EXPECT_EQ(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").size(), c.registerRows);
  }
}

// The attachment figures over the return's rows (A01 the person).
class Pit36Attachments : public Pit36List {
 protected:
  void Return(int year, const char* manner, long rec = 1) {
    UseYear(year);
    AddReturn(rec);
    Put(kPit36Return, "A01", manner);
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    GoToReturn(rec);
    ASSERT_EQ(PositionPit36Return(), 7);
    rec_ = rec;
  }
  void Attachment(char kind, char person, int ordinal, std::vector<std::pair<const char*, double>> amounts,
                  long subKind = 0) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), std::string(1, kind).c_str());
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), std::string(1, person).c_str());
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), rec_);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), subKind);
    for (auto& [name, value] : amounts) f4assign_double(Field(&ReturnAttachmentsBinding, name), value);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  }
  double Amount(Pit36Table t, const char* name) { return f4double(Pit36Field(t, name)); }
  long rec_ = 1;
  void Apply() {
    GoToReturn(rec_);
    ASSERT_EQ(PositionPit36Return(), 7);
    ASSERT_EQ(ApplyPit36Attachments(), 0);
  }
};

TEST_F(Pit36Attachments, BusinessFiguresOfTwoPitBRowsByYear) {
  const struct {
    int year;
    double revenue, costs, income, loss, contributions;
  } cases[] = {{2020, 100, 40, 60, 0, 66}, {2018, 150, 130, 20, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Return(c.year, "1");
    Attachment('3', 'P', 1, {{"O29", 100}, {"O30", 40}, {"O31", 60}, {"O25", 100}, {"O26", 30}, {"O37", 1},
                             {"O39", 2}, {"O41", 3}});
    Attachment('3', 'P', 2, {{"O29", 999}, {"O30", 1}, {"O31", 998}, {"O25", 50}, {"O26", 100}, {"O37", 10},
                             {"O39", 20}, {"O41", 30}});
    Apply();
    EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O09"), c.revenue);
    EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O10"), c.costs);
    EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O11"), c.income);
    EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O12"), c.loss);
    EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O244"), c.contributions);
    EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K01"), 2);
    // The next year's rows are of another return.
    ASSERT_EQ(set_lock(ReturnAttachmentsBinding.table, -1), 0);
    for (int32_t r = 1; r <= d4reccount(ReturnAttachmentsBinding.table); ++r) {
      d4go(ReturnAttachmentsBinding.table, r);
      d4delete(ReturnAttachmentsBinding.table);
      d4write(ReturnAttachmentsBinding.table, r);
    }
    d4unlock(ReturnAttachmentsBinding.table);
    Flush();
  }
}

// Filed alone the spouse's rows count for nothing; PIT/D counts once
// however many rows; with every row gone each figure is 0 again.
// The business income leaves room for the PIT/D figures, which the return's
// computation caps.
TEST_F(Pit36Attachments, SpouseRowsOfAReturnFiledAloneAndRowsDeleted) {
  Return(2022, "1");
  for (char person : {'P', 'M'}) {
    Attachment('b', person, 1, {{"O02", 500}, {"O03", 50}, {"O20", 7}});
    Attachment('3', person, 1, {{"O29", 100000}, {"O30", 300}, {"O37", 5}});
    Attachment('8', person, 1, {{"O11", 80}}, 1);
    Attachment('a', person, 1, {{"O03", 11}, {"O06", 12}, {"O26", 13}}, 1);
  }
  Attachment('4', 'P', 1, {{"O03", 40}, {"O06", 40}, {"O21", 9}});
  Attachment('4', 'P', 2, {{"O06", 70}});
  Apply();
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K06"), 1);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K01"), 1);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K10"), 1);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K02"), 1);
  EXPECT_DOUBLE_EQ(Amount(kPit36Continuation, "O175"), 500);
  EXPECT_DOUBLE_EQ(Amount(kPit36Continuation, "O187"), 0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O09"), 100000);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O52"), 0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O113"), 80);
  EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, "O114"), 0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Continuation, "O140"), 23);
  EXPECT_DOUBLE_EQ(Amount(kPit36Continuation, "O141"), 0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O230"), 36);
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O231"), 0);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O15"), 40);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O47"), 9);

  ASSERT_EQ(set_lock(ReturnAttachmentsBinding.table, -1), 0);
  for (int32_t r = 1; r <= d4reccount(ReturnAttachmentsBinding.table); ++r) {
    d4go(ReturnAttachmentsBinding.table, r);
    d4delete(ReturnAttachmentsBinding.table);
    d4write(ReturnAttachmentsBinding.table, r);
  }
  d4unlock(ReturnAttachmentsBinding.table);
  Apply();
  Flush();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "K01,K02,K04,K05,K06,K09,K10,K13,O15,O47,O36"),
            std::vector<std::string>{"0|0|0|0|0|0|0|0|0.0|0.0|0.0"});
  EXPECT_EQ(Rows("Q5PDRN.DBF", "O09,O10,O11,O113"), std::vector<std::string>{"0.0|0.0|0.0|0.0"});
  EXPECT_EQ(Rows("Q5PDRA.DBF", "O140,O175"), std::vector<std::string>{"0.0|0.0"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O230,O244"), std::vector<std::string>{"0.0|0.0"});
}

// Filed jointly the spouse's PIT/WZ of 2021 and 2022 fills the spouse's
// groups from the same amounts as the taxpayer's.
TEST_F(Pit36Attachments, TheSpousesBadDebtGroupsReadTheTaxpayersAmounts) {
  Return(2022, "2");
  for (char person : {'P', 'M'})
    Attachment('a', person, 1, {{"O03", 1}, {"O06", 2}, {"O26", 4}, {"O27", 1000}, {"O31", 8}, {"O32", 2000},
                                {"O09", 16}, {"O12", 32}, {"O16", 64}, {"O17", 3000}, {"O21", 128}, {"O22", 4000}},
               3);
  Apply();
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O238"), 15);
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O239"), 15);
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O240"), 240);
  EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, "O241"), 240);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K10"), 2);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The entry action of 2023 on its screen: Esc drops a new return with its
// rows; Esc on a modified return leaves the stored rows as they were.
class Pit36EditEsc : public Pit36List {
 protected:
  void SetUp() override {
    Pit36List::SetUp();
    UseYear(2023);
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
  }
  // The action left with Esc (and, with changes, yes to giving them up);
  // `refreshes` questions of the refresh answered yes first.
  void EditAndLeave(int action, int refreshes = 0, bool changed = false) {
    for (int i = 0; i < refreshes; ++i) Key('T');
    Key(kKeyEsc);
    if (changed) Key(kKeyEsc);
    RunScreen([&] { EditPit36Return(list, action); });
  }
  std::vector<std::string> Live(const char* file, const char* field) { return Rows(file, field); }
};

TEST_F(Pit36EditEsc, EscOnANewReturnLeavesNoRowOfIt) {
  EditAndLeave(0);
  Flush();
  EXPECT_TRUE(Live("Q5PDRR.DBF", "REC").empty());
  for (const char* file : {"Q5PDRN.DBF", "Q5PDRA.DBF", "Q5PDRB.DBF"}) EXPECT_TRUE(Live(file, "REK").empty()) << file;
}

TEST_F(Pit36EditEsc, EscOnAModifiedReturnKeepsTheStoredRows) {
  AddReturn(1);
  Put(kPit36Return, "L01", 2023.0);
  Put(kPit36Return, "RWS", 1.0);
  Put(kPit36Return, "A01", "1");
  Write(kPit36Return);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
  Put(kPit36Amounts, "O01", 5000.0);
  Write(kPit36Amounts);
  Flush();
  // The PIT-5 table refreshes the twelve months due and paid (each taken
  // with yes) and the screen recomputes the return in its buffers.
  Advances(1000, 1000, 0);
  GoToReturn(1);
  EditAndLeave(1, 24);
  Flush();
  EXPECT_EQ(Live("Q5PDRN.DBF", "O01,O03,N49,O13"), std::vector<std::string>{"5000.0|None|None|None"});
  EXPECT_EQ(Live("Q5PDRA.DBF", "N130"), std::vector<std::string>{"None"});
  EXPECT_EQ(Live("Q5PDRR.DBF", "O35,INF"), std::vector<std::string>{"None|"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using pit36test::DropEveryRow;
using pit36test::DropRows;

// The PIT/D interest relief of part B.1 that the return takes: the whole
// relief (O03) filed alone, the taxpayer's share (O06) with a spouse part,
// in the transfer and in the computation of every year alike.
TEST_F(Pit36Attachments, ThePitDInterestFollowsTheManner) {
  const struct {
    int year;
    const char* manner;
    double interest;
  } cases[] = {{2021, "1", 5000}, {2021, "2", 3000}, {2022, "1", 5000}, {2022, "2", 3000},
               {2023, "1", 5000}, {2023, "2", 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.manner);
    Return(c.year, c.manner, rec_ + 1);
    Attachment('3', 'P', 1, {{"O29", 100000}, {"O30", 20000}, {"O31", 80000}});
    Attachment('4', 'P', 1, {{"O03", 5000}, {"O06", 3000}, {"O07", 2000}});
    Apply();
    EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O15"), c.interest);
    DropEveryRow();
  }
}

// A joint return of 2022 with a spouse's PIT/WZ (2) row of each group: the
// spouse's groups take the amounts the attachment writes (the first amounts
// of the third and fourth sections), as the taxpayer's do.
TEST_F(Pit36Attachments, TheSpousesBadDebtRowOfEachGroup) {
  const struct {
    long group;
    const char *written, *written2;
  } cases[] = {{1, "O231", "O233"}, {2, "O235", "O237"}, {3, "O239", "O241"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    Return(2022, "2", rec_ + 1);
    Attachment('a', 'M', 1, {{"O03", 1}, {"O06", 2}, {"O26", 4}, {"O27", 1000}, {"O31", 8}, {"O32", 2000},
                             {"O09", 16}, {"O12", 32}, {"O16", 64}, {"O17", 3000}, {"O21", 128}, {"O22", 4000}},
               c.group);
    Apply();
    EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, c.written), 15);
    EXPECT_DOUBLE_EQ(Amount(kPit36Supplement, c.written2), 240);
    EXPECT_DOUBLE_EQ(Amount(kPit36Return, "K10"), 1);
    DropEveryRow();
  }
}

// Modify of a 2022 return from the lump-sum list takes the months, the
// losses and the contributions of the lump-sum table and computes the
// return again, so what F2 saves agrees with them.
TEST_F(Pit36List, AModifyFromTheLumpSumListComputesTheReturnAgain) {
  UseYear(2022);
  AddReturn(1);
  Put(kPit36Return, "L01", 2022.0);
  Put(kPit36Return, "RWS", 1.0);
  Put(kPit36Return, "A01", "1");
  Put(kPit36Return, "A02", "1");
  Write(kPit36Return);
  for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
  Put(kPit36Amounts, "O09", 200000.0);
  Put(kPit36Amounts, "O10", 80000.0);
  Put(kPit36Amounts, "O13", 999.0);
  Write(kPit36Amounts);
  Flush();
  ASSERT_EQ(OpenRyczaltYearTable(2022, 0, 0), 0);
  for (int month = 1; month <= 12; ++month) {
    AppendBlank(&RyczaltYearBinding);
    f4assign_long(Field(&RyczaltYearBinding, "KOD"), 1);
    f4assign_long(Field(&RyczaltYearBinding, "MIE"), month);
    f4assign_double(Field(&RyczaltYearBinding, "RNA"), 1000);
    f4assign_double(Field(&RyczaltYearBinding, "ZAP"), 1000);
    f4assign_double(Field(&RyczaltYearBinding, "OST"), 100);
    f4assign_double(Field(&RyczaltYearBinding, "OZU"), 1500);
    ASSERT_EQ(d4write(RyczaltYearBinding.table, d4recno(RyczaltYearBinding.table)), 0);
  }
  d4flush(RyczaltYearBinding.table);
  list = DefinePit36ListMenu('1');
  ASSERT_NE(list, nullptr);
  GoToReturn(1);
  // F2 saves; Esc to the print's options and to the export question.
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([&] { EditPit36Return(list, 1); });
  d4close(RyczaltYearBinding.table);
  RyczaltYearBinding.table = nullptr;
  Flush();
  EXPECT_EQ(Rows("Q5PDRN.DBF", "N49,N60,O11,O13"), std::vector<std::string>{"1000|1000|120000.0|12000.0"});
  EXPECT_EQ(Rows("Q5PDRA.DBF", "N130,N156,N157"), std::vector<std::string>{"1000|1000|12000"});
  EXPECT_EQ(Rows("Q5PDRR.DBF", "O07,O09,O11,O35"), std::vector<std::string>{"1200.0|18000.0|100800.0|100800.0"});
  EXPECT_EQ(Rows("Q5PDRB.DBF", "O254"), std::vector<std::string>{"18000.0"});
}

// Opening a 2021 return keeps the exempt business income while mark 3 of
// section C is ticked (A07 stays 'N' from 2019), and zeroes it once the
// mark is off.
TEST_F(Pit36List, TheExemptBusinessIncomeFollowsMarkThreeFrom2019) {
  UseYear(2021);
  long rec = 0;
  for (const char* marks : {"NNTNNNNNNNNNNNNNNNNN", "NNNNNNNNNNNNNNNNNNNN"}) {
    SCOPED_TRACE(marks);
    AddReturn(++rec);
    Put(kPit36Return, "L01", 2021.0);
    Put(kPit36Return, "RWS", 1.0);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A07", "N");
    Put(kPit36Return, "E09", marks);
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    Put(kPit36Amounts, "O09", 50000.0);
    Put(kPit36Amounts, "O14", 5000.0);
    Write(kPit36Amounts);
    Flush();
    if (!list) list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    GoToReturn(rec);
    // F2 saves; Esc to the print's options and to the export question.
    Key(kKeyF2);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunScreen([&] { EditPit36Return(list, 1); });
    Flush();
    EXPECT_EQ(Rows("Q5PDRN.DBF", "O14"), std::vector<std::string>{marks[2] == 'T' ? "5000.0" : "0.0"});
    for (Pit36Table t : {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement})
      DropRows(Pit36Binding(t)->table);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Through the list of 2021: a filling date that another return of the
// person already has is refused with its message, the date stays as it was
// stored and nothing is written.
TEST_F(Pit36List, ADateAnotherReturnHasIsRefusedThroughTheList) {
  UseYear(2021);
  const struct {
    long rec;
    const char* date;
  } returns[] = {{1, "20210315"}, {2, "20210401"}};
  for (const auto& r : returns) {
    AddReturn(r.rec);
    Put(kPit36Return, "L01", 2021.0);
    Put(kPit36Return, "RWS", 1.0);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "DAT", r.date);
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, r.rec);
  }
  Flush();
  Key('m');  // Modyfikuj on the first row, the return of 15 March
  uitest::Type("01042021");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message; the cursor stays on the date
  Snap();
  Key(kKeyEsc);  // the screen, nothing changed
  Key(kKeyEsc);  // the list
  RunScreen([] { Pit36ReturnList('2'); });
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  EXPECT_NE(uitest::Snapshots()[0].find("Zeznanie z tą datą jest już zapisane."), std::string::npos) << AllShots();
  // The cursor stays on the refused date in the open screen.
  EXPECT_NE(uitest::Snapshots()[1].find("PIT-36(29)"), std::string::npos) << AllShots();
  EXPECT_EQ(uitest::Snapshots()[1].find("Zeznanie z tą datą"), std::string::npos) << AllShots();
  // The list closed the return tables; the file holds the dates as stored.
  EXPECT_EQ(Rows("Q5PDRR.DBF", "REC,DAT"), (std::vector<std::string>{"1|2021-03-15", "2|2021-04-01"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The list of 2013 to 2017 from the older advance list's item (parameter 0).
TEST_F(Pit36List, TheListOf2013To2017) {
  const std::string headers = std::string(" data wypeł. |"_cp) + " cel |PIT/B|PIT/D|PIT/M|PIT/O|PIT/BR|" +
                              "do zapłaty"_cp + "|" + " nadpłata "_cp + "|";
  for (const auto& [year, title] : {std::pair{2013, "PIT-36(19)"}, {2014, "PIT-36(20)"}, {2015, "PIT-36(22)"},
                                    {2016, "PIT-36(23)"}, {2017, "PIT-36(25)"}}) {
    SCOPED_TRACE(year);
    UseYear(year);
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->title, title);
    EXPECT_EQ(Pit36ListHeaders(list), headers);
    FreePit36ListMenu(&list);
  }
  // 2012: the message and nothing opened.
  UseYear(2012);
  ClosePit36ReturnTables();
  Snap();
  Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(Pit36ReturnList(0), 0); });
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Ta wersja programu obsługuje deklaracje od roku 2013."), std::string::npos);
  EXPECT_EQ(AnnualReturnsBinding.table, nullptr);
}

// " Dopisz " of 2016: the new return of the person with the defaults of
// those years, its advances summed into N03 and F2 saving it; a second one is
// saved with its audit stamp.
TEST_F(Pit36List, ANewReturnOf2016) {
  UseYear(2016);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  for (int month = 1; month <= 12; ++month) {
    AppendBlank(&IncomeTaxAdvancesBinding);
    f4assign_long(Field(&IncomeTaxAdvancesBinding, "KOD"), 1);
    f4assign_long(Field(&IncomeTaxAdvancesBinding, "MIE"), month);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "R60"), 1000);
    f4assign_double(Field(&IncomeTaxAdvancesBinding, "PRZ"), 1000);
    ASSERT_EQ(d4write(IncomeTaxAdvancesBinding.table, d4recno(IncomeTaxAdvancesBinding.table)), 0);
  }
  d4flush(IncomeTaxAdvancesBinding.table);
  list = DefinePit36ListMenu('2');
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->entry.variant, 23);
  // F2 saves; the print's dialog and the export question are left with Esc.
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([&] { EditPit36Return(list, 0); });
  Flush();
  EXPECT_EQ(Rows("Q5PDRR.DBF", "TYP,REC,L01,A01,A02,A07,A08,A09,A10,A11,N03,F01"),
            (std::vector<std::string>{"2|1|2016|1|1|N|N|N|N|3|12000|KOWALSKI"}));
  EXPECT_EQ(Rows("Q5PDRN.DBF", "REK,N49,N60,O29,O13"), (std::vector<std::string>{"1|1000|1000|12000.0|0.0"}));
  EXPECT_NE(Rows("Q5PDRR.DBF", "INF")[0], "");
}

// Before 2022 a return's A03 to A05 are boxes of its form: the delete veto
// reads the sent state from the return's register row (N49: a PIT-36 row of
// its year and NIP).
class Pit36DeleteOlder : public Pit36List {
 protected:
  void SetUp() override {
    Pit36List::SetUp();
    UseYear(2016);
    AppendBlank(&EFilingRegisterBinding);
    f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 14);
    f4assign_long(Field(&EFilingRegisterBinding, "ROK"), 2016);
    f4assign(Field(&EFilingRegisterBinding, "NIP"), "5260001246");
    ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", 2016.0);
    Put(kPit36Return, "D01", "526-000-12-46");
    Put(kPit36Return, "N49", 1.0);
    // The boxes 37a and 38 ticked.
    Put(kPit36Return, "A04", "T");
    Put(kPit36Return, "A05", "T");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
  }
  int Veto(const char* sent, const char* receipt, long kind = 14) {
    uitest::Snapshots().clear();
    d4go(EFilingRegisterBinding.table, 1);
    f4assign(Field(&EFilingRegisterBinding, "WYS"), sent);
    f4assign(Field(&EFilingRegisterBinding, "UPO"), receipt);
    f4assign_long(Field(&EFilingRegisterBinding, "KDE"), kind);
    d4write(EFilingRegisterBinding.table, 1);
    GoToReturn(1);
    int veto = -1;
    RunScreen([&] { veto = Pit36DeleteVeto(); });
    Flush();
    d4flush(EFilingRegisterBinding.table);
    return veto;
  }
};

TEST_F(Pit36DeleteOlder, TheRegisterRowDecides) {
  // With its receipt: refused.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Veto("T", "T"), 1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Nie można jej usunąć."), std::string::npos);
  // Sent: asked, Esc keeps it.
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Veto("T", "N"), 1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Czy na pewno chcesz ją usunąć ?"), std::string::npos);
  EXPECT_EQ(Rows("Q5PDRN.DBF", "REK"), std::vector<std::string>{"1"});
  // Sent and confirmed: the return's rows go, the register row stays.
  Key('T');
  EXPECT_EQ(Veto("T", "N"), 0);
  EXPECT_TRUE(Rows("Q5PDRN.DBF", "REK").empty());
  EXPECT_EQ(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").size(), 1u);
}

TEST_F(Pit36DeleteOlder, TheBoxesOfTheFormDoNotBlockTheDeletion) {
  // The register row is another kind's: the ticked boxes 37a and 38 ask
  // nothing and the unsent register row goes with the return.
  EXPECT_EQ(Veto("T", "T", 13), 0);
  EXPECT_TRUE(uitest::Snapshots().empty());
  EXPECT_TRUE(Rows("Q5PDRN.DBF", "REK").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Modyfikuj " of a 2016 return: the exempt business income (art. 44 ust.
// 7a) stands on page 3 only with its mark A07 'T'; Esc leaves the return.
TEST_F(Pit36List, TheExemptIncomeShowsWithItsMarkOnOpening) {
  UseYear(2016);
  for (const auto& [rec, mark, shown] : {std::tuple{1L, "N", false}, {2L, "T", true}}) {
    SCOPED_TRACE(mark);
    uitest::Snapshots().clear();
    AddReturn(rec);
    Put(kPit36Return, "L01", 2016.0);
    Put(kPit36Return, "RWS", 1.0);
    Put(kPit36Return, "A01", "1");
    Put(kPit36Return, "A07", mark);
    Put(kPit36Return, "DAT", rec == 1 ? "20170420" : "20170421");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    Put(kPit36Amounts, "O14", 777.0);
    Write(kPit36Amounts);
    Flush();
    GoToReturn(rec);
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    Key(kKeyPgDn);
    Key(kKeyPgDn);
    Snap();
    Key(kKeyEsc);
    RunScreen([&] { EditPit36Return(list, 1); });
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::string& page = uitest::Snapshots()[0];
    ASSERT_NE(page.find("3/15"), std::string::npos) << page;
    // The line of the exempt income: its amount before the advances paid.
    const std::size_t label = page.find("art.44 ust.7a");
    ASSERT_NE(label, std::string::npos) << page;
    const std::string line = page.substr(label, page.find("zap", label) - label);
    EXPECT_EQ(line.find(shown ? "777.00" : ".00") != std::string::npos, shown) << line;
    FreePit36ListMenu(&list);
    DropEveryRow();
  }
}

}  // namespace
