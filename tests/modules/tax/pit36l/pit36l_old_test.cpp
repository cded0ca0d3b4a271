// The PIT-36L returns of 2013 to 2017: a new return filled from the partner
// and the advances (read back by dbfread), and the six-page screen of each
// year with the fields of its form, the business income and the months
// recomputing the return, the share request within 1 % and the year of the
// exemption within the five before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/text/codepage.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_screen_rows.h"
#include "modules/tax/pit36l/pit36l_screens.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36LOld : public pit36ltest::Pit36LTables {
 protected:
  void Define(int year) {
    if (defined) FreeWigets(work->controls);
    UseYear(year);
    BlankReturn();
    PositionPit36LContinuation();
    Set("A01", "1");
    Set("A03", "N");
    ResetWigetsDefinition(work->controls, sizeof work->controls, 1);
    ASSERT_NE(work->variant->defineScreen, nullptr);
    work->variant->defineScreen(work.get());
    defined = true;
  }
  void TearDown() override {
    if (defined) FreeWigets(work->controls);
    Pit36LTables::TearDown();
  }
  WigetDefinition* Of(const char* name) {
    DbfField** slot = BoundFieldSlot(&AnnualReturnsBinding, name);
    return slot ? WigetBySource(work->controls, slot) : nullptr;
  }
  static int Raise(WigetDefinition* c, int code, WigetEvent* e = nullptr) {
    WigetEvent own{};
    if (!e) e = &own;
    e->code = static_cast<int16_t>(code);
    return c && c->routine ? c->routine(e, c, 0) : -99;
  }
  bool defined = false;
};

// Each year's screen holds the fields of its form and no other.
TEST_F(Pit36LOld, EachYearsScreenHoldsTheFieldsOfItsForm) {
  const struct {
    int year;
    std::vector<const char*> present, absent;
  } cases[] = {
      {2013, {"N06", "O31", "K05"}, {"O43", "A05", "K04", "K08"}},
      {2014, {"O31", "K05"}, {"N06", "O43", "A05"}},
      {2015, {"O31", "K06"}, {"N06", "K05", "O43"}},
      {2016, {"O31", "O43", "O44", "O45", "K04", "K07"}, {"N06", "K05", "A05", "K08"}},
      {2017, {"A05", "O43", "K04", "K08"}, {"O31", "N06", "K05"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Define(c.year);
    for (const char* name : {"DAT", "H01", "A01", "F01", "E01", "DA1", "D01", "A02", "A03", "L02", "O01", "O02",
                             "O03", "O09", "I01", "O10", "O33", "O36", "O11", "O12", "O17", "O18", "N03", "O19",
                             "O23", "O35", "N04", "N05", "O37", "O29", "O30", "O38", "O40", "O41", "N12", "N24",
                             "N36", "N47", "O42", "O32", "F05", "I04", "A04", "I02", "K01", "K02", "K03", "H02"})
      EXPECT_NE(Of(name), nullptr) << name;
    for (const char* name : c.present) EXPECT_NE(Of(name), nullptr) << name;
    for (const char* name : c.absent) EXPECT_EQ(Of(name), nullptr) << name;
    // No kind of correction on these forms.
    EXPECT_EQ(Of("A14"), nullptr);
  }
}

// The rows of the six pages stand inside the window of 24 rows.
TEST_F(Pit36LOld, TheRowsStandOnSixPagesOf24Rows) {
  const struct {
    const Pit36LScreenRow* rows;
    int count;
  } tables[] = {{kScreenRowsV9, kScreenRowCountV9},
                {kScreenRowsV10, kScreenRowCountV10},
                {kScreenRowsV11, kScreenRowCountV11},
                {kScreenRowsV12, kScreenRowCountV12},
                {kScreenRowsV14, kScreenRowCountV14}};
  for (const auto& t : tables) {
    ASSERT_GT(t.count, 0);
    EXPECT_EQ(t.rows[t.count - 1].page, 5);
    for (int i = 0; i < t.count; ++i) {
      EXPECT_GE(t.rows[i].row, 2) << t.rows[i].field;
      EXPECT_LE(t.rows[i].row, 24) << t.rows[i].field;
    }
  }
}

// The revenue and costs make the income or the loss, the months the
// advances due, and the return is recomputed at once; the share request is
// refused above 1 % of the tax; the exemption's year lies in the five before.
TEST_F(Pit36LOld, TheControlsRecomputeAndCheckTheirValues) {
  for (int year : {2013, 2015, 2017}) {
    SCOPED_TRACE(year);
    Define(year);
    Set("O01", 1000);
    Set("O02", 1500);
    Raise(Of("O02"), kWeStored);
    EXPECT_EQ(Get("O03"), 0);
    EXPECT_EQ(Get("O04"), 500);
    Set("O01", 3000);
    Raise(Of("O01"), kWeStored);
    EXPECT_EQ(Get("O03"), 1500);
    EXPECT_EQ(Get("O04"), 0);
    EXPECT_EQ(Get("N03"), 1500);
    EXPECT_EQ(Get("O19"), 285.00);
    EXPECT_EQ(Get("N04"), 285);
    Set("N36", 100);
    Set("N47", 50);
    Raise(Of("N47"), kWeStored);
    EXPECT_EQ(Get("N01"), 150);
    EXPECT_EQ(Get("O26"), 150);
    EXPECT_EQ(Get("O27"), 135);

    Set("N04", 10000);
    WigetEvent e{};
    e.newDouble = 150;
    EXPECT_EQ(Raise(Of("O32"), kWeValidate, &e), 1);
    EXPECT_EQ(CodePageToUtf8(e.message), "Maksymalna kwota wynosi 100.00");
    e = {};
    e.newDouble = 99.99;
    EXPECT_EQ(Raise(Of("O32"), kWeValidate, &e), 0);
    EXPECT_NEAR(e.newDouble, 99.9, 1e-9);

    for (const auto& [typed, refused] : {std::pair{year - 6L, 1}, std::pair{year - 5L, 0}, std::pair{year - 1L, 0},
                                         std::pair{static_cast<long>(year), 1}, std::pair{0L, 0}}) {
      e = {};
      e.newLong = typed;
      EXPECT_EQ(Raise(Of("L02"), kWeValidate, &e), refused) << typed;
    }
  }
}

// A new return of 2015 is a first filing even beside an earlier return of
// the year; it takes the partner's PESEL and address, the revenue and costs
// of its PIT/B row and the advances: the months due, their sum, the
// advances paid and the social contributions.
TEST_F(Pit36LOld, ANewReturnTakesThePartnerAndTheAdvances) {
  UseYear(2015);
  f4assign(Field(&PartnersBinding, "PES"), "80011512345");
  f4assign(Field(&PartnersBinding, "MIA"), Utf8ToCodePage("Łódź").c_str());
  f4assign(Field(&PartnersBinding, "KOD"), "90-001");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  MonthlyAdvances(1500, 1400, 300, 0);
  for (long rec : {1, 2}) {
    PitBRow(rec, 0, 0);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O25"), 100000.00);
    f4assign_double(Field(&ReturnAttachmentsBinding, "O26"), 40000.00);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
    ASSERT_EQ(InitNewPit36LReturn(), 0);
    WriteReturn();
    EXPECT_EQ(CodePageToUtf8(Pit36LText("F04")), "Łódź");
  }
  const std::vector<std::string> rows = Rows("Q5PDRR.DBF", "REC,L01,A01,D01,D02,B01,N36,N47,N01,N05,K01,O01,O02,O03,O10,O26");
  ASSERT_EQ(rows.size(), 2u);
  for (const std::string& row : rows)
    EXPECT_EQ(row.substr(row.find('|')),
              "|2015|1|526-000-12-46|80011512345|90-001|1500|1500|18000|16800|1|100000.0|40000.0|60000.0|3600.0|18000.0");
  EXPECT_EQ(rows[0].substr(0, 2), "1|");
  EXPECT_EQ(rows[1].substr(0, 2), "2|");
}

}  // namespace
