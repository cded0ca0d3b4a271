// The salary window: the page of the working year with the right column
// of its generation, the stored rate of the end of 2019, the pay computed
// from the advance to pay, the 2022 advance keys, and a typed amount
// while changing a row; on the headless console and by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/payroll/salary/salary_window.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalaryWindow : public liststest::ListsTest {
 protected:
  void Person() {
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"},
                 {"KTU", "011000"}}});
  }
  void RunLists() { RunScreen([] { PayrollMenuDispatch(1); }); }
};

// F2 in the list previews the row on the page of the year.
TEST_F(SalaryWindow, ThePageOfEachGeneration) {
  struct Case {
    int year;
    std::vector<const char*> shown, absent;
  } cases[] = {
      {2021, {"miesiąc wpłaty skł. PPK", "odliczona skł. zdrowotna", "zaliczka należna", "zaliczka do zapłacenia",
              "stopa podatku........... 17.75 [%]"},
       {"ulga dla klasy średniej", "zaliczka 2021"}},
      {2022, {"ulga dla klasy średniej.", "odliczenie od zaliczki..", "zaliczka 2021...........", " miesiąc wpłaty"},
       {"odliczona skł. zdrowotna"}},
      {2026, {"odliczenie od zaliczki..", "zaliczka do zapłacenia..", "pensja obliczona"},
       {"ulga dla klasy średniej", "zaliczka 2021"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ClearDataFolder();
    char date[9];
    std::snprintf(date, sizeof date, "%04d0310", c.year);
    SetYear(c.year, date);
    Person();
    AddSalaries(c.year, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"},
                          {"DWY", date}, {"POS", "17.8"}, {"BRP", "5000"}}});
    Snapshots().clear();
    Key(kKeyF2);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunLists();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    for (const char* text : c.shown) EXPECT_TRUE(maintest::Shows(Snapshots()[0], text)) << text << "\n" << Snapshots()[0];
    for (const char* text : c.absent) EXPECT_FALSE(maintest::Shows(Snapshots()[0], text)) << text;
  }
}

// The pay from the advance to pay: ZAZ and WYP of the row.
TEST_F(SalaryWindow, ThePayFromTheAdvanceToPay) {
  SetYear(2026, "20260310");
  Person();
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"BRP", "5000.00"}, {"ODZ", "188"},
                      {"KEU", "488.00"}, {"KRU", "75.00"}, {"KCU", "122.50"}, {"KZU", "388.31"}, {"PFE", "100.00"}}});
  WithLists([](PayrollListState*) {
    d4go(SalariesBinding.table, 1);
    RecomputeSalaryAndPay(nullptr);
    d4write(SalariesBinding.table, 1);
    d4flush(SalariesBinding.table);
  });
  EXPECT_EQ(Salaries(2026, "ZAZ,WYP"), (std::vector<std::string>{"3738.19|3638.19"}));
}

// In 2022, F4 in "zaliczka do zapłacenia" takes the advance of the 2021
// rules and computes the pay at once; while a row is changed, a typed
// contribution changes that amount alone.  Leaving the payment date recalculates
// the row from its totals (taxed additions 5000.00, costs 250.00): the
// 2021-rule advance 647 (4065 at 17 % less 43.76) and no PPK.
TEST_F(SalaryWindow, In2022F4TakesTheOldAdvanceAndATypedAmountStaysAlone) {
  SetYear(2022, "20220310");
  Person();
  AddSalaries(2022, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"KTU", "011000"}, {"MIE", "3"},
                      {"NRL", "1"}, {"DWY", "20220310"}, {"DPI", "5000"}, {"DZP", "5000"}, {"KUZ", "250"},
                      {"BRP", "5000.00"}, {"NPO", "300"}, {"OBP", "188"},
                      {"KEU", "488.00"}, {"KRU", "75.00"}, {"KCU", "122.50"}, {"KZU", "388.31"}, {"PFE", "100.00"},
                      {"POS", "17"}}});
  Key('m');
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the code, the date, the components entry
  Key(kKeyEnter);                              // the costs
  Key(kKeyEnter);                              // PER
  Type("500");                                 // KEU typed
  Key(kKeyEnter);
  // To "zaliczka do zapłacenia": KEP KRU KRP PCW KCU KWP PSZ KZU FPP FGP FEP,
  // DOP POP, the rate, POD ODL NPO OBP, and the payment date left again on
  // the way (the PPK month and rates are passed over: no PPK).
  for (int i = 0; i < 18; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyF4);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunLists();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "[F4]-zaliczka 2021")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "pensja obliczona........   3267.19")) << Snapshots()[1];
  const std::vector<std::string> rows = Salaries(2022, "KEU,ODZ,ZAZ,WYP,KRU");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "500.0|647.0|3267.19|3267.19|75.0") << AllShots();
}

}  // namespace
