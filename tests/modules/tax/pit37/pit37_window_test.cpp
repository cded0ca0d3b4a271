// The PIT-37 entry window on the headless console: a new return typed and
// saved with F2 (its rows as another program reads them), a new return
// given up with Esc (gone with its amounts row), and a change given up
// with Esc, which leaves both rows as they were stored; the windows of 2015
// to 2021 with the rules in which they differ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/pit37/pit37_window.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Pit37Window : public pit37test::Pit37Return {
 protected:
  void SetUp() override {
    Pit37Return::SetUp();
    SetYear(2023);
    PartnerWithOffice("Kowalski", "", "1234563218", 1228, "1228");
    OpenAttachmentTables(2023);
  }
  // Page 3: the employment revenue, the costs and the advance.
  void TypeEmployment(const char* revenue, const char* costs, const char* advance) {
    Key(kKeyEnter);  // the manner chosen from its list as it stands
    Key(kKeyPgDn);
    Key(kKeyPgDn);
    Type(revenue);
    Key(kKeyEnter);
    Type(costs);
    Key(kKeyEnter);
    Type(advance);
    Key(kKeyEnter);
  }
  Pit37ListContext list;
};

TEST_F(Pit37Window, ANewReturnSavedWithF2IsStoredComputedAndStamped) {
  TypeEmployment("100000.00", "3000", "8500");
  Key(kKeyF2);
  Key('t');       // save
  Key(kKeyEsc);   // no print: the options given up
  Key(kKeyEsc);   // no export
  RunScreen([&] { EditPit37(&list, 0); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,A02,N01,N02,N05"), (std::vector<std::string>{"1|1|97000|8040|460"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK,O01,O02,O03,O42"),
            (std::vector<std::string>{"1|100000.0|3000.0|97000.0|97000.0"}));
  const std::vector<std::string> stamps = Read("Q5PDRR.DBF", "INF");
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_FALSE(stamps[0].empty());
}

TEST_F(Pit37Window, ANewReturnGivenUpGoesWithItsAmountsRow) {
  TypeEmployment("100", "0", "0");
  Key(kKeyEsc);
  RunScreen([&] { EditPit37(&list, 0); });
  CloseAllTables();
  EXPECT_TRUE(Read("Q5PDRR.DBF", "REC").empty());
  EXPECT_TRUE(Read("Q5PDRN.DBF", "REK").empty());
}

// The amounts row typed into and given up must not be written by the moves
// that read the rows again.
TEST_F(Pit37Window, AChangeGivenUpLeavesBothRowsAsStored) {
  AddReturn(2023, '1', 1);
  Put({{"RWS", "1"}, {"N.O01", "100000"}, {"N.O02", "3000"}, {"N.O03", "97000"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  TypeEmployment("5", "5400.01", "1");
  Key(kKeyEnter);  // the costs' warning
  Key(kKeyEsc);
  RunScreen([&] { EditPit37(&list, 1); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRN.DBF", "O01,O02,O03"), (std::vector<std::string>{"100000.0|3000.0|97000.0"}));
  EXPECT_EQ(Read("Q5PDRR.DBF", "N06"), (std::vector<std::string>{"None"}));
}

// ---- the windows of 2015 to 2021 ---------------------------------------------------

// The window of a working year: its title and first page's number, the
// pages before the first income row and the taxpayer's controls on that
// page before the revenue (the exempt revenues of 2019 to 2021).
struct OldWindowCase {
  int year;
  const char* title;
  const char* firstPage;
  int pagesToIncome;
  int controlsBeforeRevenue;
};
std::ostream& operator<<(std::ostream& os, const OldWindowCase& c) { return os << c.year; }

const OldWindowCase kOldWindows[] = {
    {2017, "PIT-37", "str. 1/10", 2, 0},
    {2018, "PIT-37(25)", "str. 1/9", 2, 0}, {2019, "PIT-37(26)", "str. 1/8", 1, 2},
    {2020, "PIT-37(27)", "str. 1/8", 1, 2}, {2021, "PIT-37(28)", "str. 1/8", 1, 3},
};
const OldWindowCase& CaseOf(int year) {
  for (const OldWindowCase& c : kOldWindows)
    if (c.year == year) return c;
  return kOldWindows[0];
}

class Pit37OldWindow : public Pit37Window {
 protected:
  void Year(int year) {
    SetYear(year);
    list.variant = FindPit37Variant(year)->variant;
  }
  // The window of the list's variant in the mode.
  void Edit(int mode) {
    RunScreen([&] {
      if (list.variant == 28)
        EditPit37V28(&list, mode);
      else if (list.variant >= 25)
        EditPit37Years2018To2020(&list, mode);
      else
        EditPit37Before2018(&list, mode);
    });
  }
  // From the first page to the taxpayer's employment revenue.
  void ToRevenue(const OldWindowCase& c) {
    for (int i = 0; i < c.pagesToIncome; ++i) Key(kKeyPgDn);
    for (int i = 0; i < c.controlsBeforeRevenue; ++i) Key(kKeyEnter);
  }
  // F2 and the save; no print (the options given up), no export.
  void Save() {
    Key(kKeyF2);
    Key('t');
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  // A stored return of the year (REC 1) with the fields given, current.
  void Stored(int year, char manner, const pit37test::Values& values) {
    AddReturn(year, manner, 1);
    Put({{"RWS", "1"}, {"B03", "1228"}});
    Put(values);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  }
};

class Pit37OldWindows : public Pit37OldWindow, public ::testing::WithParamInterface<OldWindowCase> {};

// A new return of each older window: its title and pages, the employment
// row typed and computed, and no relief flags written.
TEST_P(Pit37OldWindows, ANewReturnIsTypedOnTheYearsPagesAndSaved) {
  const OldWindowCase& c = GetParam();
  Year(c.year);
  Snap();
  ToRevenue(c);
  Type("60000,00");
  Key(kKeyEnter);
  Type("2000");
  Key(kKeyEnter);
  Type("4000");
  Key(kKeyEnter);
  Save();
  Edit(0);
  ASSERT_FALSE(Snapshots().empty()) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], c.title)) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], c.firstPage)) << Snapshots()[0];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRN.DBF", "O01,O02,O03,O42"), (std::vector<std::string>{"60000.0|2000.0|58000.0|58000.0"}));
  EXPECT_EQ(Read("Q5PDRR.DBF", "L01,N06,D04"), (std::vector<std::string>{std::to_string(c.year) + "|4000|"}));
}

INSTANTIATE_TEST_SUITE_P(Years, Pit37OldWindows, ::testing::ValuesIn(kOldWindows));

// F4 on the employment costs: the fourth choice puts the year's amount of
// several employments with commuting.
TEST_F(Pit37OldWindow, TheFourthCostsChoiceIsTheYearsAmount) {
  const struct {
    int year;
    const char* costs;
  } cases[] = {{2017, "2502.56"}, {2018, "2502.56"}, {2019, "3226.92"}, {2020, "5400.0"}, {2021, "5400.0"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.year);
    Year(k.year);
    Stored(k.year, '1', {{"N.O01", "60000"}});
    ToRevenue(CaseOf(k.year));
    Key(kKeyEnter);
    Snap();
    Key(kKeyF4);
    for (int i = 0; i < 3; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Key(kKeyEnter);
    Save();
    Edit(1);
    CloseAllTables();
    EXPECT_EQ(Read("Q5PDRN.DBF", "O02"), (std::vector<std::string>{k.costs})) << AllShots();
    TearDown();
    SetUp();
  }
}

// The costs of the 50 % line warn above the year's limit and keep the value.
TEST_F(Pit37OldWindow, TheHalfCostsWarnAboveTheYearsLimit) {
  const struct {
    int year;
    const char* costs;
    bool warns;
    const char* stored;
  } cases[] = {{2017, "42764.00", false, "42764.0"}, {2017, "42764.01", true, "42764.01"},
               {2018, "42764.01", false, "42764.01"}, {2021, "85528.00", false, "85528.0"},
               {2021, "85528.01", true, "85528.01"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.year) + " " + k.costs);
    Year(k.year);
    Stored(k.year, '1', {{"N.O89", "200000"}});
    ToRevenue(CaseOf(k.year));
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // revenue, costs, advance, the 50 % revenue
    Type(k.costs);
    Key(kKeyEnter);
    if (k.warns) {
      Snap();
      Key(kKeyEnter);
    }
    Save();
    Edit(1);
    EXPECT_EQ(AllShots().find("Standardowa maksymalna kwota odliczenia wynosi") != std::string::npos, k.warns)
        << AllShots();
    CloseAllTables();
    EXPECT_EQ(Read("Q5PDRN.DBF", "O90"), (std::vector<std::string>{k.stored}));
    TearDown();
    SetUp();
  }
}

// From the list of 2019: the date of filling another return of the list
// has is refused, and the window given up keeps both returns as they were.
TEST_F(Pit37OldWindow, ADateAnotherReturnOfTheListHasIsRefused) {
  Year(2019);
  Stored(2019, '1', {{"DAT", "20200410"}});
  AddReturn(2019, '1', 2);
  Put({{"RWS", "1"}, {"B03", "1228"}, {"DAT", "20200411"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 2), 0);
  CloseReturnTables();
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  Key(kKeyDown);
  Key('m');
  Type("10042020");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // "Zeznanie z tą datą jest już zapisane."
  Key(kKeyEsc);    // the window
  Key(kKeyEsc);    // the list
  RunScreen([] { Pit37ListBefore2022(0); });
  EXPECT_NE(AllShots().find("Zeznanie z tą datą jest już zapisane."), std::string::npos) << AllShots();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,DAT"), (std::vector<std::string>{"1|2020-04-10", "2|2020-04-11"}));
}

// A PIT/D attached (a count of 1) makes its filer "nobody" and hides the
// filer and form; the spouse's identity and office stay blank-hidden.
TEST_F(Pit37OldWindow, APitDCountSetsTheFilerToNobody) {
  Year(2019);
  Stored(2019, '1', {{"A11", "1"}, {"A12", "2"}});
  for (int i = 0; i < 6; ++i) Key(kKeyPgDn);
  for (int i = 0; i < 6; ++i) Key(kKeyEnter);  // 45 ust. 3c, 1 %, information, PIT/O, certificates, PIT-2K
  Type("1");
  Key(kKeyEnter);
  Snap();
  Save();
  Edit(1);
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "K02,A11"), (std::vector<std::string>{"1|3"})) << AllShots();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_EQ(Snapshots()[0].find("Podatnik"), std::string::npos) << Snapshots()[0];
}

// The 1 % of the tax due: refused above the year's share of the tax cut to
// one decimal, with the maximum in the message; a value below it cut to one
// decimal; the KRS number then padded to ten digits.
TEST_F(Pit37OldWindow, TheOnePercentIsCutAndRefusedAboveTheShare) {
  Year(2019);
  Stored(2019, '1', {{"N.O01", "60000"}, {"N.O02", "2000"}, {"N.O03", "58000"}});
  for (int i = 0; i < 6; ++i) Key(kKeyPgDn);
  Key(kKeyEnter);  // art. 45 ust. 3c
  Type("1.19");
  Key(kKeyEnter);
  Type("123");
  Key(kKeyEnter);
  Save();
  Edit(1);
  EXPECT_EQ(Amount("O62"), 1.1);
  EXPECT_EQ(Text("F09"), "0000000123");
  const double due = Amount("N02");
  ASSERT_GT(due, 200);
  const double maximum = std::floor(due * 0.01 * 10) / 10;

  for (int i = 0; i < 6; ++i) Key(kKeyPgDn);
  Key(kKeyEnter);
  Type("99999");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyEsc);
  Edit(1);
  char message[64];
  std::snprintf(message, sizeof message, "Maksymalna kwota wynosi %.2f", maximum);
  EXPECT_NE(AllShots().find(message), std::string::npos) << AllShots();
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "O62,F09"), (std::vector<std::string>{"1.1|0000000123"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// ---- the spouse's income in every window -------------------------------------------

// A joint or widow's return typed as a user types it: the taxpayer's
// employment row with the manner still individual, then back to page 1 for
// the manner, then the spouse's employment row; saved and exported.  The
// keys that reach the rows differ by window.
struct SpouseCase {
  int year;
  char manner;
  bool dateFirst;          // the windows up to 2021 open on the date of filling
  int taxpayerPages, taxpayerEnters, spousePages;
  const char* base;        // N01
  const char* due;         // N02
  const char* spouseIncomeBox, *spouseTotalBox, *baseBox;
};
std::ostream& operator<<(std::ostream& os, const SpouseCase& c) { return os << c.year << " manner " << c.manner; }

// Taxpayer 30000.00 - 3000.00, spouse 20000.00 - 3000.00: (27000 + 17000) / 2
// = 22000 each.  2020 and 2021: 17 % of 22000 less 525.12, twice; 2023: 12 %
// of 22000 is below the 3600 the scale takes off.
const SpouseCase kSpouseCases[] = {
    {2020, '2', true, 1, 2, 3, "22000", "6430", "P_75", "P_104", "P_113"},
    {2021, '2', true, 1, 3, 3, "22000", "6430", "P_78", "P_108", "P_117"},
    {2023, '2', false, 2, 0, 4, "22000", "0", "P_89", "P_120", "P_129"},
};

class Pit37SpouseWindows : public Pit37Window, public ::testing::WithParamInterface<SpouseCase> {
 protected:
  void SetUp() override {
    Pit37Window::SetUp();
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    Pit37Window::TearDown();
  }
  // From the top of a new return's window to its spouse's employment row,
  // both rows typed and the spouse's row shown; the spouse's PESEL typed
  // after the manner and the spouse's date of birth on page 2, unless
  // `spouseId` is empty.
  void TypeBothRows(const SpouseCase& c, const char* spouseId = "82031012348") {
    if (c.dateFirst) Key(kKeyEnter);
    Key(kKeyEnter);  // the manner's list opened at once: individual as it stands
    for (int i = 0; i < c.taxpayerPages; ++i) Key(kKeyPgDn);
    for (int i = 0; i < c.taxpayerEnters; ++i) Key(kKeyEnter);
    Type("30000,00");
    Key(kKeyEnter);
    Type("3000");
    Key(kKeyEnter);
    for (int i = 0; i < c.taxpayerPages; ++i) Key(kKeyPgUp);
    if (c.dateFirst) Key(kKeyEnter);
    for (char m = '1'; m < c.manner; ++m) Key(kKeyDown);
    Key(kKeyEnter);
    int pages = c.spousePages;
    if (*spouseId) {
      Key(kKeyEnter);  // the taxpayer's NIP as it came
      Type(spouseId);
      Key(kKeyEnter);
      Key(kKeyPgDn);  // page 2: the spouse's surname, first name and date of birth
      Key(kKeyEnter);
      Key(kKeyEnter);
      Type("10031982");
      Key(kKeyEnter);
      --pages;
    }
    for (int i = 0; i < pages; ++i) Key(kKeyPgDn);
    Type("20000.00");
    Key(kKeyEnter);
    Type("3000");
    Key(kKeyEnter);
    Snap();
  }
  // F2 and the save; no print (the options given up), the export asked
  // for and its window closed.
  void SaveAndExport() {
    Key(kKeyF2);
    Key('t');
    Key(kKeyEsc);
    Key('t');
    Key(kKeyEnter);
  }
  void Edit(int year) {
    list.variant = FindPit37Variant(year)->variant;
    RunScreen([&] {
      if (year >= 2023)
        EditPit37(&list, 0);
      else if (year == 2021)
        EditPit37V28(&list, 0);
      else
        EditPit37Years2018To2020(&list, 0);
    });
  }
};

TEST_P(Pit37SpouseWindows, TheSpousesRowIsComputedAndFiledWithTheReturn) {
  const SpouseCase& c = GetParam();
  SetYear(c.year);
  OpenAttachmentTables(c.year);
  TypeBothRows(c);
  SaveAndExport();
  Edit(c.year);
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("20000.00        3000.00       17000.00"), std::string::npos)
      << uitest::Snapshots()[0];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRN.DBF", "O03,O46,O42,O85"),
            (std::vector<std::string>{"27000.0|17000.0|27000.0|17000.0"}));
  EXPECT_EQ(Read("Q5PDRR.DBF", "A01,N01,N02"),
            (std::vector<std::string>{std::string(1, c.manner) + "|" + c.base + "|" + c.due}));
  UseRegisteredFile();
  EXPECT_EQ(Box(c.spouseIncomeBox), "17000.00") << Boxes();
  EXPECT_EQ(Box(c.spouseTotalBox), "17000.00") << Boxes();
  EXPECT_EQ(Box(c.baseBox), c.base) << Boxes();
  EXPECT_EQ(Q("string(/*/" + L("Podmiot2") + "//" + L("PESEL") + ")"), "82031012348");
  EXPECT_EQ(Q("string(/*/" + L("Podmiot2") + "//" + L("DataUrodzenia") + ")"), "1982-03-10");
}

INSTANTIATE_TEST_SUITE_P(Years, Pit37SpouseWindows, ::testing::ValuesIn(kSpouseCases));

// A joint return whose spouse has no NIP or PESEL: its export is refused
// naming the spouse, and no file and no register row are left; the return
// itself is saved.
TEST_F(Pit37SpouseWindows, AJointReturnWithoutTheSpousesIdentifierIsNotExported) {
  const SpouseCase& c = kSpouseCases[2];
  SetYear(c.year);
  OpenAttachmentTables(c.year);
  TypeBothRows(c, "");
  for (int i = 0; i < 3; ++i) Key(kKeyPgUp);  // page 2: the spouse's data
  Type("Kowalska");
  Key(kKeyEnter);
  Type("Anna");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);  // no print
  Key('t');      // "Czy eksportować do pliku XML ?"
  Snap();
  Key(kKeyEnter);  // the refusal
  Edit(c.year);
  const std::string shown = uitest::Snapshots().back();
  for (const char* line : {"Brak NIP lub PESEL małżonka:", "ANNA KOWALSKA", "Eksport zostanie przerwany."})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_EQ(shown.find("Eksport zakończony."), std::string::npos) << shown;
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A01,D02,F05,A08"), (std::vector<std::string>{"2||KOWALSKA|"}));
  EXPECT_TRUE(DbfRows(dir->file("common") + "/Q5DEKL.DBF", "KDE").empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

// A widow's return of 2023: the deceased spouse's relief for the young
// (flag 2 of the window) opens the spouse's exempt revenues, not the
// taxpayer's, and the refund account reported by the taxpayer is filed.
TEST_F(Pit37SpouseWindows, AWidowsReturnWithARefundAccount) {
  const SpouseCase widow{2023, '3', false, 2, 0, 4, "22000", "0", "P_89", "P_120", "P_129"};
  SetYear(2023);
  OpenAttachmentTables(2023);
  TypeBothRows(widow);
  for (int i = 0; i < 3; ++i) Key(kKeyPgUp);  // page 2: the spouse's data
  Type("Kowalska");
  Key(kKeyEnter);
  Type("Anna");
  for (int i = 0; i < 11; ++i) Key(kKeyEnter);
  Key(kKeyEnter);  // the taxpayer's relief for the young stays NIE
  Key('t');        // the spouse's
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // the other reliefs stay NIE
  Type("5000,00");  // the spouse's exempt employment revenue
  Key(kKeyEnter);
  Snap();
  for (int i = 0; i < 7; ++i) Key(kKeyPgDn);  // page 9
  Key('t');  // the taxpayer reports the account
  Key('n');
  Type("Kowalski Jan");
  Key(kKeyEnter);
  Type("PL61 1090 1014 0000 0712 1981 2874");
  Key(kKeyEnter);
  Key(kKeyEnter);  // PLN as offered
  Type("Polska");
  Key(kKeyEnter);
  Snap();
  SaveAndExport();
  Edit(2023);
  ASSERT_EQ(uitest::Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(uitest::Snapshots()[2], "Zgłaszają rachunek")) << uitest::Snapshots()[2];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "A01,D04,O01,O02,O24,A03,G03,B04,F12"),
            (std::vector<std::string>{"3|NTNNNNNNNNNNN|None|5000.0|5000.0|T|Kowalski Jan|PLN|POLSKA"}))
      << uitest::Snapshots()[1];
  EXPECT_EQ(Read("Q5PDRN.DBF", "O46,O85"), (std::vector<std::string>{"17000.0|17000.0"}));
  UseRegisteredFile();
  EXPECT_EQ(Box("P_9"), "3");
  EXPECT_EQ(Box("P_35"), "1") << Boxes();
  EXPECT_EQ(Box("P_34"), "") << Boxes();
  EXPECT_EQ(Box("P_43"), "5000.00") << Boxes();
  EXPECT_EQ(Box("P_120"), "17000.00") << Boxes();
  EXPECT_EQ(Box("P_158_1"), "1") << Boxes();
  EXPECT_EQ(Box("P_159"), "KOWALSKI JAN") << Boxes();
  EXPECT_EQ(Box("P_161"), "PLN") << Boxes();
  EXPECT_EQ(Box("P_162_1"), "PL61109010140000071219812874") << Boxes();
  EXPECT_EQ(Q("string(/*/" + L("Podmiot2") + "//" + L("Nazwisko") + ")"), "KOWALSKA");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// ---- a PIT/O that is gone ------------------------------------------------------------

// A return of 2023 that took its child relief over from a PIT/O (the refund
// of the relief not deducted, no tax to deduct it from) whose row is gone:
// the first change tells once that the deductions were zeroed, and the
// return no longer counts a PIT/O.
TEST_F(Pit37Window, AReturnWhosePitOIsGoneSaysSoOnceAndCountsNone) {
  AddReturn(2023, '1', 1);
  Put({{"RWS", "1"}, {"B03", "1228"}, {"A11", "3"}, {"N.O01", "20000"}, {"N.O02", "3000"}, {"N.O03", "17000"},
       {"O25", "1500"}, {"O27", "500"}, {"N.O107", "2000"}, {"N.O109", "1112.04"}, {"K05", "1"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  Key(kKeyEnter);  // the manner as it stands: computed
  Snap();
  Key(kKeyEnter);  // the information
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Key(kKeyEnter);  // the revenue
  Key(kKeyEnter);  // the costs
  Type("100");     // the advance: computed again, nothing more to say
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options
  Key(kKeyEsc);  // no export
  RunScreen([&] { EditPit37(&list, 1); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak załącznika PIT/O")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Kwoty odliczeń podatnika zostały wyzerowane.")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "Brak załącznika PIT/O")) << Snapshots()[1];
  CloseAllTables();
  // The health contributions of the refund go with the PIT/O.
  EXPECT_EQ(Read("Q5PDRR.DBF", "N06,O27,O45,K05"), (std::vector<std::string>{"100|0.0|0.0|0"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "O107,O109,O111"), (std::vector<std::string>{"0.0|0.0|0.0"}));
}

}  // namespace
namespace QUIL_FILE_SCOPE {

// Section J of 2023: the health contributions typed are kept with a PIT/O
// that gives the child relief's refund (box 140 = the social and the health
// contributions); without one there is no refund, and the health
// contributions of the refund are zeroed with the information that says so.
TEST_F(Pit37Window, TheHealthContributionsOfSectionJAreTyped) {
  const struct {
    bool pitO;
    const char* shown;   // the health contributions on page 7 when opened again
    const char* stored;  // O27
    const char* refund;  // boxes 140, 142, 144, 145
  } cases[] = {{true, "Składki na ubezpieczenia zdrowotne                       700.00", "700.0",
                "2200.0|1112.04|1112.04|1112.04"},
               {false, "Składki na ubezpieczenia zdrowotne                         0.00", "0.0", "0.0|0.0|0.0|0.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitO ? "with PIT/O" : "without PIT/O");
    AddReturn(2023, '1', 1);
    Put({{"RWS", "1"}, {"B03", "1228"}, {"A11", "3"}, {"N.O01", "20000"}, {"N.O02", "3000"}, {"N.O03", "17000"},
         {"O25", "1500"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
    if (c.pitO) Attachment('6', 1, {{"O39", "1112.04"}});
    Key(kKeyEnter);  // the manner
    for (int i = 0; i < 6; ++i) Key(kKeyPgDn);
    Key(kKeyEnter);  // the additions to the tax
    Type("700,00");  // the taxpayer's health contributions
    Key(kKeyEnter);
    if (!c.pitO) {
      Snap();
      Key(kKeyEnter);  // "Brak załącznika PIT/O"
    }
    Key(kKeyUp);  // page 7 again
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);  // the print options
    Key(kKeyEsc);  // no export
    Snapshots().clear();
    RunScreen([&] { EditPit37(&list, 1); });
    ASSERT_EQ(Snapshots().size(), c.pitO ? 1u : 2u) << AllShots();
    if (!c.pitO) {
      EXPECT_TRUE(Shows(Snapshots()[0], "Brak załącznika PIT/O")) << Snapshots()[0];
      EXPECT_TRUE(Shows(Snapshots()[0], "Kwoty odliczeń podatnika zostały wyzerowane.")) << Snapshots()[0];
    }
    EXPECT_TRUE(Shows(Snapshots().back(), c.shown)) << Snapshots().back();
    CloseAllTables();
    EXPECT_EQ(Read("Q5PDRR.DBF", "O27"), (std::vector<std::string>{c.stored}));
    EXPECT_EQ(Read("Q5PDRN.DBF", "O107,O109,O111,O106"), (std::vector<std::string>{c.refund}));
    TearDown();
    SetUp();
  }
}

}  // namespace
