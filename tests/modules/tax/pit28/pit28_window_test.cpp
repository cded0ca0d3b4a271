// The PIT-28 entry window of 2023 on the headless console: the 1.5 % for an
// organisation limited to its share of the lump sum due, an empty KRS
// number refused while there is an amount, and a new return given up with
// Esc gone with its amounts row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_window.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Pit28Window : public pit28test::Pit28Return {
 protected:
  Pit28ListState State() {
    Pit28ListState s;
    s.variant = Pit28VariantRecord(26);
    return s;
  }
};

TEST_F(Pit28Window, TheOppAmountIsLimitedAndItsKrsNumberRequired) {
  OpenReturn(2023);
  // The lump sum due of the 8.5 % fixture: 15300.
  Put({{"L01", "2023"}, {"O03", "200000"}, {"O47", "12000"}, {"N.O84", "8000"}, {"A03", "3"}});
  RunScreen([] { ComputePit28V26(); });
  ASSERT_EQ(Amount("N12"), 15300);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  for (int page = 1; page < 10; ++page) Key(kKeyPgDn);
  for (int k = 0; k < 13; ++k) Key(kKeyEnter);  // the months and the suspended revenue
  Type("230");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Maksymalna kwota wynosi 229.50"
  Key(kKeyEnter);  // the empty KRS number
  Snap();
  Key(kKeyEnter);  // "Pole nie może być puste."
  Type("12345");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');      // save
  Key(kKeyEsc);  // no print: the options given up
  Key(kKeyEsc);  // no export
  Pit28ListState state = State();
  Snapshots().clear();
  RunScreen([&] { Pit28EntryWindow(&state, 1); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota wynosi 229.50")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Pole nie może być puste.")) << Snapshots()[1];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRN.DBF", "O88"), (std::vector<std::string>{"229.5"}));
  EXPECT_EQ(Read("Q5PDRR.DBF", "F07"), (std::vector<std::string>{"0000012345"}));
}

TEST_F(Pit28Window, ANewReturnGivenUpGoesWithItsAmountsRow) {
  OpenReturn(2023);
  Put({{"L01", "2023"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  Key(kKeyEsc);
  Pit28ListState state = State();
  RunScreen([&] { Pit28EntryWindow(&state, 0); });
  CloseAllTables();
  // The first return stays; the new one (REC 2) is gone with its amounts row.
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK"), (std::vector<std::string>{"1"}));
}

// A person whose card holds a PESEL and no NIP: his new PIT-28 (here a
// correction of the fixture's return) shows the PESEL in "NIP/PESEL" on
// page 1, stores it and names him by it in the file.
TEST_F(Pit28Window, ANewReturnOfAPersonWithoutANipTakesHisPesel) {
  OpenReturn(2023);
  Put({{"L01", "2023"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  f4assign(Field(&PartnersBinding, "NIP"), "");
  f4assign(Field(&PartnersBinding, "PES"), "80010112340");
  f4assign(Field(&PartnersBinding, "DAU"), "19800101");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);    // a correction of the fixture's return: no ORD-ZU reasons
  Key(kKeyEsc);    // no print: the options given up
  Key(kKeyEnter);  // "Brak danych dla wydruku ORD-ZU."
  Key('t');        // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);  // the file's path told
  Pit28ListState state = State();
  Snapshots().clear();
  RunScreen([&] { Pit28EntryWindow(&state, 0); });
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(Shows(Snapshots()[0], "80010112340")) << Snapshots()[0];
  const std::vector<std::string> rows = Register("XNA");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  const std::string file = FileNamed(rows[0]);
  std::string out;
  ASSERT_EQ(Lint(file, &out), 0) << out;
  EXPECT_EQ(quiltest::XPath(file, "string(/*/*[local-name()='Podmiot1']//*[local-name()='PESEL'])"), "80010112340");
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,D01"), (std::vector<std::string>{"1|", "2|80010112340"}));
}

// The window of 2021: the year of the exempt return refused outside the
// five years before, the 1 % limited to its share of the lump sum due and
// its KRS number padded; the print options left with Esc.
TEST_F(Pit28Window, The2021WindowChecksTheYearThe1PercentAndTheKrsNumber) {
  OpenReturn(2021);
  Put({{"L01", "2021"}, {"N.O80", "1234"}, {"A03", "3"}});
  RunScreen([] { ComputePit28V24(); });
  ASSERT_EQ(Amount("N12"), 1234);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  for (int page = 1; page < 9; ++page) Key(kKeyPgDn);
  for (int k = 0; k < 4; ++k) Key(kKeyEnter);  // O80 to O84
  Type("2014");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Nielegalny rok !"
  for (int k = 0; k < 4; ++k) Key(kKeyBackspace);
  Type("2019");
  Key(kKeyEnter);
  Key(kKeyPgDn);
  for (int k = 0; k < 12; ++k) Key(kKeyEnter);  // the months
  Type("12.40");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Maksymalna kwota wynosi 12.30"
  Type("12-345");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);    // the print options left, nothing printed
  Key(kKeyEsc);    // no export
  Pit28ListState state;
  state.variant = Pit28VariantRecord(24);
  Snapshots().clear();
  RunScreen([&] { Pit28EntryWindow(&state, 1); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalny rok !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT-28(24)")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Maksymalna kwota wynosi 12.30")) << Snapshots()[1];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "L02,F07"), (std::vector<std::string>{"2019|0000012345"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "O88"), (std::vector<std::string>{"12.3"}));
}


// The windows of 2014 to 2020: each year's title and number of pages, the
// kind of correction shown only for a correction (2019, 2020), the PIT-28S
// of 2018 under its own name without the address.
TEST_F(Pit28Window, EveryOlderYearOpensItsWindow) {
  const struct {
    int year;
    char kind, purpose;
    const char* title;
    const char* pages;
    bool correctionShown;
  } cases[] = {{2020, '1', '1', "PIT-28(23)", "1/11", false}, {2020, '1', '2', "PIT-28(23)", "1/11", true},
               {2019, '1', '2', "PIT-28(22)", "1/9", true},   {2018, '1', '1', "PIT-28(21)", "1/8", false},
               {2018, '7', '1', "PIT-28S(21)", "1/8", false}, {2017, '1', '1', "PIT-28", "1/8", false},
               {2014, '1', '1', "PIT-28", "1/8", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + c.kind + c.purpose);
    OpenReturn(c.year);
    Put({{"TYP", std::string(1, c.kind)}, {"L01", std::to_string(c.year)}, {"A01", std::string(1, c.purpose)},
         {"A07", "1"}, {"G01", "POLSKA"}, {"F01", "KOWALSKI"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    Snap();
    Key(kKeyEsc);
    Pit28ListState state;
    state.variant = FindPit28Variant(c.year);
    state.kind = c.kind;
    Snapshots().clear();
    RunScreen([&] { Pit28EntryWindow(&state, 1); });
    ASSERT_FALSE(Snapshots().empty()) << AllShots();
    const std::string& shot = Snapshots()[0];
    EXPECT_TRUE(Shows(shot, c.title)) << shot;
    EXPECT_TRUE(Shows(shot, c.pages)) << shot;
    EXPECT_EQ(Shows(shot, "zwykła"), c.correctionShown) << shot;
    EXPECT_TRUE(Shows(shot, "KOWALSKI")) << shot;
    EXPECT_EQ(Shows(shot, "POLSKA"), c.kind != '7') << shot;
    TearDown();
    SetUp();
  }
}

// 2020: the year of the exempt return refused outside the five years
// before, 2019 accepted and saved; 2017 with two PIT/D attached: the
// spouse's PIT/D answer becomes "nobody" ('3').
TEST_F(Pit28Window, TheOlderWindowsCheckTheExemptYearAndThePitDAnswer) {
  OpenReturn(2020);
  Put({{"L01", "2020"}, {"A02", "3"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  for (int page = 1; page < 9; ++page) Key(kKeyPgDn);
  Key(kKeyEnter);  // O59
  Key(kKeyEnter);  // O68
  Type("2014");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Nielegalny rok !"
  for (int k = 0; k < 4; ++k) Key(kKeyBackspace);
  Type("2019");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);  // the print options left
  Key(kKeyEsc);  // no export
  Pit28ListState state;
  state.variant = FindPit28Variant(2020);
  Snapshots().clear();
  RunScreen([&] { Pit28EntryWindow(&state, 1); });
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalny rok !")) << Snapshots()[0];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "L02"), (std::vector<std::string>{"2019"}));
  TearDown();
  SetUp();

  OpenReturn(2017);
  Put({{"L01", "2017"}, {"K02", "2"}, {"A03", "2"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  state.variant = FindPit28Variant(2017);
  RunScreen([&] { Pit28EntryWindow(&state, 1); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A03,K02"), (std::vector<std::string>{"3|2"})) << AllShots();
}


// 2018 from its list: the date of filling another return of the list has is
// refused, the window given up with Esc keeps both returns as they were.
TEST_F(Pit28Window, The2018DateOfFillingIsRefusedWhenAnotherReturnHasIt) {
  OpenReturn(2018);
  Put({{"L01", "2018"}, {"DAT", "20190310"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  AddReturn(2018, '1', 2);
  Put({{"TYP", "1"}, {"RWS", "1"}, {"L01", "2018"}, {"DAT", "20190311"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 2), 0);
  CloseReturnTables();
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  Key(kKeyDown);
  Key('m');
  Type("10032019");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Zeznanie z tą datą jest już zapisane."
  Key(kKeyEsc);    // the window, the refused date not taken
  Key(kKeyEsc);    // the list
  RunScreen([] { Pit28AdvancesMenuItem(0); });
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Zeznanie z tą datą jest już zapisane.")) << Snapshots()[0];
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,DAT"), (std::vector<std::string>{"1|2019-03-10", "2|2019-03-11"}));
}

// The 2021 date of filling takes a whole date only: "291226" (stored as
// 29-12-2601) is refused with the illegal-date box, the typed text stays in
// the field, and the whole date typed then is stored.
TEST_F(Pit28Window, The2021DateOfFillingRefusesADateTypedInPart) {
  OpenReturn(2021);
  Put({{"L01", "2021"}, {"DAT", "20220110"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  Type("291226");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // closes the box
  Snap();
  Type("29122021");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);  // no print
  Key(kKeyEsc);  // no export
  Pit28ListState state;
  state.variant = Pit28VariantRecord(24);
  RunScreen([&] { Pit28EntryWindow(&state, 1); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalna data !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "29-12-26")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "29-12-26")) << Snapshots()[1];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "DAT"), (std::vector<std::string>{"2021-12-29"}));
}

}  // namespace
