// The entry screen of the PIT-36 returns of 2013 to 2016: each year's pages
// and the boxes only some years have, the field rules of those years (the
// manner emptying the spouse's part, the exemption years, the standard
// costs, the 1 % and the KRS number, the PIT/D questions), the art. 45 ust.
// 3c work amount kept in grosze and the advances summed into a new return.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/pit36/screens/pit36_screen_v19.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36ScreenV19 : public pit36test::Pit36Tables {
 protected:
  void Open(int year, const char* manner = "2") {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A02", "1");
    for (const char* f : {"A07", "A08", "A09", "A10"}) Put(kPit36Return, f, "N");
    Put(kPit36Return, "A11", "3");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, 1);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
    list = DefinePit36ListMenu('2');
    ASSERT_NE(list, nullptr);
    ResetWigetsDefinition(list->controls, sizeof list->controls, 1);
    list->entry.controls = list->controls;
    const Pit36Variant* v = Pit36VariantOfList('2', year);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->units, nullptr);
    ASSERT_NE(v->units->defineScreen, nullptr);
    v->units->defineScreen(&list->entry);
    SetActivePit36Context(&list->entry);
  }
  void TearDown() override {
    SetActivePit36Context(nullptr);
    if (list) FreeWigets(list->controls);
    FreePit36ListMenu(&list);
    Pit36Tables::TearDown();
  }
  template <typename F>
  void Each(F f) {
    pit36test::EachControl(list->controls, f);
  }
  static DbfField** Slot(Pit36Table t, const char* name) { return pit36test::ScreenSlot(t, name); }
  WigetDefinition* Control(Pit36Table t, const char* name) { return pit36test::ControlOf(list->controls, t, name); }
  int Bound(Pit36Table t, const char* name) { return pit36test::BoundControls(list->controls, t, name); }
  bool Hidden(Pit36Table t, const char* name) {
    WigetDefinition* w = Control(t, name);
    return w && (w->state & kWsHidden);
  }
  double Amount(Pit36Table t, const char* name) { return f4double(Pit36Field(t, name)); }
  std::string Chars(Pit36Table t, const char* name) {
    DbfField* f = Pit36Field(t, name);
    std::string s(f4ptr(f), f4len(f));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // The control's routine (or its second one) with the event.
  int Fire(WigetDefinition* w, WigetEvent& e, bool second = false) {
    WigetRoutine r = second ? w->second : w->routine;
    return r ? r(&e, w, 0) : -1;
  }
  int Stored(Pit36Table t, const char* name) {
    WigetEvent e{};
    e.code = kWeStored;
    return Fire(Control(t, name), e);
  }
  Pit36ListContext* list = nullptr;
};

// The pages of each year and the boxes of some years only.
TEST_F(Pit36ScreenV19, EachYearHasItsPages) {
  const struct {
    int year, variant, pages;
    bool n04, sale, research, workAmount, k09, k10, k13;
  } cases[] = {{2013, 19, 14, true, false, false, true, false, true, false},
               {2014, 20, 14, false, false, false, true, true, true, false},
               {2015, 22, 15, false, true, false, false, false, false, false},
               {2016, 23, 15, false, true, true, false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Open(c.year);
    EXPECT_EQ(list->entry.variant, c.variant);
    int pages = 1, count = 0, work = 0;
    Each([&](WigetDefinition* w) {
      ++count;
      if ((w->type & kWigetTypeMask) == kWigetPage) ++pages;
      if (w->source == &list->entry.workAmount) ++work;
    });
    EXPECT_EQ(pages, c.pages);
    EXPECT_LT(count, kPit36MaxControls);
    // Every page's boxes bound once.
    const struct {
      Pit36Table t;
      const char* name;
    } once[] = {{kPit36Return, "DAT"}, {kPit36Return, "E04"}, {kPit36Return, "E08"}, {kPit36Return, "L03"},
                {kPit36Amounts, "O01"}, {kPit36Amounts, "O90"}, {kPit36Amounts, "O14"}, {kPit36Amounts, "O87"},
                {kPit36Amounts, "O57"}, {kPit36Amounts, "O40"}, {kPit36Amounts, "O86"}, {kPit36Return, "O10"},
                {kPit36Return, "O23"}, {kPit36Return, "O38"}, {kPit36Return, "N02"}, {kPit36Return, "N03"},
                {kPit36Return, "O44"}, {kPit36Return, "O58"}, {kPit36Return, "O52"}, {kPit36Amounts, "O88"},
                {kPit36Amounts, "N01"}, {kPit36Amounts, "N96"}, {kPit36Return, "O62"}, {kPit36Return, "F09"},
                {kPit36Return, "A11"}, {kPit36Return, "A12"}, {kPit36Return, "H04"}, {kPit36Return, "K12"}};
    for (const auto& f : once) EXPECT_EQ(Bound(f.t, f.name), 1) << f.name;
    EXPECT_EQ(Bound(kPit36Return, "N04"), c.n04 ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Amounts, "O97"), c.sale ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Amounts, "O111"), c.sale ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Amounts, "O105"), c.sale ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Amounts, "O115"), c.research ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Amounts, "O112"), c.sale ? 1 : 0);
    EXPECT_EQ(work, c.workAmount ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Return, "K09"), c.k09 ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Return, "K10"), c.k10 ? 1 : 0);
    EXPECT_EQ(Bound(kPit36Return, "K13"), c.k13 ? 1 : 0);
    // The business revenue comes from PIT/B, its income is typed.
    EXPECT_TRUE(Control(kPit36Amounts, "O09")->type & kWigetReadOnly);
    EXPECT_FALSE(Control(kPit36Amounts, "O11")->type & kWigetReadOnly);
    EXPECT_TRUE(Control(kPit36Return, "O38")->type & kWigetReadOnly);
    SetActivePit36Context(nullptr);
    FreeWigets(list->controls);
    FreePit36ListMenu(&list);
  }
}

// Manner '2' → '1' empties and hides the spouse's part and sets 39a and
// 40a 'N'; the return is computed again.
TEST_F(Pit36ScreenV19, FilingAloneEmptiesTheSpousesPart) {
  Open(2016);
  Put(kPit36Return, "F05", "NOWAK");
  Put(kPit36Return, "D02", "85010112345");
  Put(kPit36Return, "A08", "T");
  Put(kPit36Return, "A10", "T");
  Put(kPit36Return, "O10", 500.0);
  Put(kPit36Amounts, "O44", 30000.0);
  Put(kPit36Amounts, "N61", 300.0);
  Put(kPit36Amounts, "O116", 10.0);
  UpdatePit36WidgetStates(&list->entry);
  EXPECT_FALSE(Hidden(kPit36Return, "F05"));
  Put(kPit36Return, "A01", "1");
  Stored(kPit36Return, "A01");
  for (const char* f : {"F05", "D02"}) EXPECT_EQ(Chars(kPit36Return, f), "") << f;
  for (const char* f : {"A08", "A10"}) EXPECT_EQ(Chars(kPit36Return, f), "N") << f;
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O10"), 0);
  for (const char* f : {"O44", "N61", "O116", "O83"}) EXPECT_DOUBLE_EQ(Amount(kPit36Amounts, f), 0) << f;
  for (const auto& [t, f] : {std::pair{kPit36Return, "F05"}, {kPit36Return, "A08"}, {kPit36Return, "L03"},
                             {kPit36Amounts, "O44"}, {kPit36Amounts, "N61"}, {kPit36Amounts, "O116"},
                             {kPit36Return, "O44"}, {kPit36Return, "N05"}})
    if (Control(t, f)) EXPECT_TRUE(Hidden(t, f)) << f;
  EXPECT_FALSE(Hidden(kPit36Return, "F01"));
  Put(kPit36Return, "A01", "2");
  Stored(kPit36Return, "A01");
  EXPECT_FALSE(Hidden(kPit36Return, "F05"));
  EXPECT_EQ(Chars(kPit36Return, "F05"), "");
}

// 2013: the spouse's real-estate tax and foreign flat-rate tax boxes go with
// the spouse's part too.
TEST_F(Pit36ScreenV19, FilingAloneIn2013HidesTheSpousesFlatRateBoxes) {
  Open(2013);
  Put(kPit36Return, "N05", 50.0);
  Put(kPit36Return, "O61", 20.0);
  Put(kPit36Return, "A01", "1");
  Stored(kPit36Return, "A01");
  for (const char* f : {"N05", "O61", "O51"}) {
    EXPECT_TRUE(Hidden(kPit36Return, f)) << f;
    EXPECT_DOUBLE_EQ(Amount(kPit36Return, f), 0) << f;
  }
  EXPECT_FALSE(Hidden(kPit36Return, "N04"));
}

// A09 'T' with an empty year fills the working year - 1; the year is 0 or
// one of the five years before.
TEST_F(Pit36ScreenV19, TheExemptionYear) {
  Open(2016);
  Put(kPit36Return, "A09", "T");
  Stored(kPit36Return, "A09");
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "L02"), 2015);
  EXPECT_FALSE(Hidden(kPit36Return, "L02"));
  WigetDefinition* year = Control(kPit36Return, "L02");
  for (const auto& [value, refused] : {std::pair{2010L, 1}, {2011L, 0}, {2015L, 0}, {2016L, 1}, {0L, 0}}) {
    WigetEvent e{};
    e.code = kWeValidate;
    e.newLong = value;
    EXPECT_EQ(Fire(year, e), refused) << value;
    if (refused) EXPECT_STREQ(EnvFindString(e.message), "Nielegalny rok !");
  }
  Put(kPit36Return, "A09", "N");
  Stored(kPit36Return, "A09");
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "L02"), 0);
  EXPECT_TRUE(Hidden(kPit36Return, "L02"));
}

// The standard costs of 2013 to 2016 and their warning: the fourth entry
// is the statutory 2502.56 (not 3226.52); the 50 % costs warn above
// 42764.00.
TEST_F(Pit36ScreenV19, TheStandardCostsOfTheYears) {
  for (int year : {2013, 2014, 2015, 2016}) {
    SCOPED_TRACE(year);
    const double costs[] = {1335.00, 2002.05, 1668.72, 2502.56};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Pit36StandardCosts(year, i), costs[i]);
    EXPECT_DOUBLE_EQ(Pit36StandardCostsMax(year), 2502.56);
  }
  Open(2016);
  EXPECT_EQ(Control(kPit36Amounts, "O02")->second, EmployeeCostsListAssist);
  EXPECT_EQ(Control(kPit36Amounts, "O45")->second, EmployeeCostsListAssist);
  EXPECT_EQ(Control(kPit36Amounts, "O90")->second, WarnAboveScreenLimit);
  EXPECT_DOUBLE_EQ(list->entry.amountLimit, 42764.00);
}

// 1 %: cut to one decimal, 12.40 above 1 % of 1234 refused with the
// maximum; the amount 0 empties and hides the KRS number.
TEST_F(Pit36ScreenV19, TheOnePercentAndTheKrsNumber) {
  Open(2016);
  Put(kPit36Return, "N02", 1234.0);
  WigetDefinition* amount = Control(kPit36Return, "O62");
  ASSERT_EQ(amount->routine, CheckOnePercentV19To25);
  WigetEvent e{};
  e.code = kWeValidate;
  e.newDouble = 12.34;
  EXPECT_EQ(Fire(amount, e), 0);
  EXPECT_DOUBLE_EQ(e.newDouble, 12.30);
  e = {};
  e.code = kWeValidate;
  e.newDouble = 12.40;
  EXPECT_EQ(Fire(amount, e), 1);
  EXPECT_STREQ(e.message, "Maksymalna kwota wynosi 12.30");
  // The KRS number is needed with an amount and is stored padded.
  Put(kPit36Return, "O62", 12.3);
  WigetDefinition* krs = Control(kPit36Return, "F09");
  char text[11] = "          ";
  e = {};
  e.code = kWeValidate;
  e.text = text;
  e.textLength = 10;
  EXPECT_EQ(Fire(krs, e), 1);
  EXPECT_STREQ(EnvFindString(e.message), "Pole nie może być puste."_cp);
  std::memcpy(text, "12345     ", 10);
  e = {};
  e.code = kWeValidate;
  e.text = text;
  e.textLength = 10;
  EXPECT_EQ(Fire(krs, e), 0);
  EXPECT_EQ(std::string(text, 10), "0000012345");
  Put(kPit36Return, "F09", "0000012345");
  Put(kPit36Return, "O62", 0.0);
  Stored(kPit36Return, "O62");
  EXPECT_EQ(Chars(kPit36Return, "F09"), "");
  EXPECT_TRUE(Hidden(kPit36Return, "F09"));
}

// The PIT/D questions: who attaches and the form are two fields; the
// form's list hides for "3. nikt", the spouse's PIT/D data shows for "2.
// Małżonek", a PIT/D of the return's own sets "nikt" and hides the who-list.
TEST_F(Pit36ScreenV19, WhoAttachesThePitDAndToWhichForm) {
  Open(2015);
  Put(kPit36Return, "K02", 0.0);
  Put(kPit36Return, "A11", "2");
  Put(kPit36Return, "A12", "3");
  Stored(kPit36Return, "K02");
  EXPECT_EQ(Chars(kPit36Return, "A11"), "2");
  EXPECT_FALSE(Hidden(kPit36Return, "A11"));
  EXPECT_FALSE(Hidden(kPit36Return, "A12"));
  EXPECT_FALSE(Hidden(kPit36Return, "H02"));
  // Choosing the form keeps who attaches it.
  Put(kPit36Return, "A12", "1");
  Stored(kPit36Return, "A12");
  EXPECT_EQ(Chars(kPit36Return, "A11"), "2");
  Put(kPit36Return, "A11", "1");
  Stored(kPit36Return, "A11");
  EXPECT_FALSE(Hidden(kPit36Return, "A12"));
  Stored(kPit36Return, "A12");
  EXPECT_TRUE(Hidden(kPit36Return, "H03"));
  Put(kPit36Return, "A11", "3");
  Stored(kPit36Return, "A11");
  EXPECT_TRUE(Hidden(kPit36Return, "A12"));
  Put(kPit36Return, "A11", "1");
  Put(kPit36Return, "K02", 1.0);
  Stored(kPit36Return, "K02");
  EXPECT_EQ(Chars(kPit36Return, "A11"), "3");
  EXPECT_TRUE(Hidden(kPit36Return, "A11"));
  EXPECT_TRUE(Hidden(kPit36Return, "A12"));
}

// The 2013 work amount: N14 in grosze shown as złoty and stored back; a new
// return sums its advances paid and withheld into N03.
TEST_F(Pit36ScreenV19, TheWorkAmountAndTheAdvancesOfANewReturn) {
  Open(2013);
  const Pit36Units* u = Pit36VariantOfList('2', 2013)->units;
  ASSERT_NE(u->opening, nullptr);
  ASSERT_NE(u->saving, nullptr);
  Put(kPit36Return, "N14", 123456.0);
  Put(kPit36Amounts, "O29", 12000.0);
  Put(kPit36Amounts, "O05", 500.0);
  list->entry.entryMode = 1;
  u->opening(&list->entry);
  EXPECT_DOUBLE_EQ(list->entry.workAmount, 1234.56);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "N03"), 0);
  Put(kPit36Return, "N14", 0.0);
  u->saving(&list->entry);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "N14"), 123456);
  list->entry.entryMode = 0;
  u->opening(&list->entry);
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "N03"), 12500);
}

// F2 compares the deductions of part B with the PIT/O row: a difference is
// asked about, and when it stays it is told and the return is saved as it is.
TEST_F(Pit36ScreenV19, SavingComparesThePitOWithTheReturn) {
  Open(2016, "1");
  Put(kPit36Return, "O11", 1000.0);
  Put(kPit36Return, "O13", 300.0);
  Write(kPit36Return);
  AppendBlank(&ReturnAttachmentsBinding);
  f4assign(Field(&ReturnAttachmentsBinding, "TYP"), "6");
  f4assign(Field(&ReturnAttachmentsBinding, "A01"), "P");
  f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
  f4assign_double(Field(&ReturnAttachmentsBinding, "O15"), 500);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  GoToReturn(1);
  ASSERT_EQ(PositionPit36Return(), 7);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([&] { Pit36VariantOfList('2', 2016)->units->saving(&list->entry); });
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  EXPECT_NE(uitest::Snapshots()[0].find("Niezgodność zeznania z załącznikiem."), std::string::npos)
      << uitest::Snapshots()[0];
  EXPECT_NE(uitest::Snapshots()[0].find("Trzeba poprawić załącznik PIT/O część B."), std::string::npos);
  EXPECT_NE(uitest::Snapshots()[1].find("Niezgodność zeznania z załącznikiem nie została usunięta."),
            std::string::npos)
      << uitest::Snapshots()[1];
  EXPECT_DOUBLE_EQ(Amount(kPit36Return, "O13"), 300);
}

}  // namespace
