// A PIT-37 return's rows: a new return's defaults from the person's card
// and office, a correction carrying the first return's values, the number
// a new return takes after removed returns, the take-over of the PIT/O and
// PIT/D totals (a question declined, an empty attachment table), and the
// removal of a return with its amounts row and attachment rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/official_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_window.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"
#include "tests/support/program_lists.h"

// Declared ahead of the file's namespace: inside it the same line would declare another object,
// not the one defined at global scope.
extern const ResourceDirectory MainResources;

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using pit37test::Values;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Person fills the card and the office for the tests that prepare new returns. Those tests must
// still open the return tables themselves, with OpenAttachmentTables or Open, before the preparing
// call. The tests of the take-over and of the removal need no card and call Open alone.
class Pit37Rows : public pit37test::Pit37Return {
 protected:
  // The person (record 1 of the owners table) and the office 1412 of code
  // "1412" named "URZĄD SKARBOWY W PIASECZNIE".
  void Person(int year, const Values& card) {
    SetYear(year);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    for (const auto& [name, value] : card) f4assign(Field(&PartnersBinding, name), Utf8ToCodePage(value).c_str());
    // Record 1 is written by its number, so the append has to have hit an empty table.
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1412);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1412");
    f4assign(Field(&TaxOfficesBinding, "NAZ"), Utf8ToCodePage("URZĄD SKARBOWY W PIASECZNIE").c_str());
    ASSERT_EQ(d4write(TaxOfficesBinding.table, d4recno(TaxOfficesBinding.table)), 0);
    // The preparing functions take no argument for the person, so the owners table is left
    // standing on the person's record.
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  // The order counts: the test of the years before 2023 blanks the NIP as card[2].
  const Values kCard = {{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"NIP", "1234563218"}, {"PES", "80010112345"},
                        {"URZ", "1412"},     {"MIA", "Piaseczno"}, {"ULI", "Ogrodowa"}, {"NRD", "7a"},
                        {"KOD", "05-500"},   {"RE6", "T"},   {"UR4", "N"},   {"USN", "T"}};
};

TEST_F(Pit37Rows, ANewReturnTakesTheCardAndTheOfficeAndASecondOneIsACorrectionCarryingTheFirst) {
  Person(2023, kCard);
  OpenAttachmentTables(2023);
  ASSERT_EQ(NewPit37ReturnV30(), 0);
  // The variant of 2023 puts names and the town in capitals ("Kowalski" gives "KOWALSKI") but
  // keeps the house number "7a" as typed. With both NIP and PESEL on the card, D01 takes the NIP.
  // The office's name comes from the offices table, where the card has only the code 1412.
  for (const auto& [name, value] : Values{{"A02", "1"}, {"A07", "1"}, {"D01", "1234563218"},
                                          {"H01", "URZĄD SKARBOWY W PIASECZNIE"}, {"B03", "1412"}, {"A11", "3"},
                                          {"A12", "1"}, {"A03", "N"}, {"A04", "N"}, {"B04", "PLN"}, {"A01", "1"},
                                          {"D04", "NNTNNNTNNNNNN"}, {"F01", "KOWALSKI"}, {"E01", "JAN"},
                                          {"F04", "PIASECZNO"}, {"C01", "7a"}, {"B01", "05-500"}, {"TYP", "4"}})
    EXPECT_EQ(Text(name), value) << name;
  EXPECT_EQ(Amount("RWS"), 1);
  EXPECT_EQ(Amount("L01"), 2023);
  // Values that the card cannot supply, so finding them in the second return shows that they were
  // carried over from the first one.
  Put({{"F09", "0000012345"}, {"O62", "95.90"}, {"I04", "Na schronisko"}, {"A15", "T"}, {"I02", "600100200"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  ASSERT_EQ(NewPit37ReturnV30(), 0);
  for (const auto& [name, value] : Values{{"A02", "2"}, {"F09", "0000012345"}, {"I04", "Na schronisko"},
                                          {"A15", "T"}, {"I02", "600100200"}})
    EXPECT_EQ(Text(name), value) << name;
  EXPECT_EQ(Amount("O62"), 95.90);
  CloseAllTables();
  // The amounts row has the same number as its return, REK equal to REC, for the correction as
  // well.
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,A02"), (std::vector<std::string>{"1|1", "2|2"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Pit37Rows, TheYearsBefore2023CopyTheCardAsItStandsAndTheOldestCarryNothing) {
  struct Case {
    int year;
    int (*prepare)();
    // The values expected in the second return of each year. An empty string means that the field
    // stays blank: D04 and B04 are filled only in the 2022 case, and in 2017 the kind of
    // correction and the KRS number stay blank too, though the return is still marked as a
    // correction.
    const char *surname, *d04, *currency, *correctionKind, *purpose, *krs;
  } const cases[] = {
      {2022, NewPit37ReturnV29, "Kowalski", "NNTNNNTNNNNNN", "PLN", "1", "2", "0000012345"},
      {2021, NewPit37ReturnV28, "Kowalski", "", "", "1", "2", "0000012345"},
      {2019, NewPit37ReturnYears2018To2020, "Kowalski", "", "", "1", "2", "0000012345"},
      {2017, NewPit37ReturnBefore2018, "Kowalski", "", "", "", "2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Values card = kCard;
    card[2].second = "";  // no NIP: the PESEL in every year
    Person(c.year, card);
    OpenAttachmentTables(c.year);
    ASSERT_EQ(c.prepare(), 0);
    // Goes into the first return; the second call then makes another return current, and the
    // expectations below read that one.
    Put({{"F09", "0000012345"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
    ASSERT_EQ(c.prepare(), 0);
    EXPECT_EQ(Text("F01"), c.surname);
    EXPECT_EQ(Text("D04"), c.d04);
    EXPECT_EQ(Text("B04"), c.currency);
    EXPECT_EQ(Text("A07"), c.correctionKind);
    EXPECT_EQ(Text("A02"), c.purpose);
    EXPECT_EQ(Text("F09"), c.krs);
    EXPECT_EQ(Text("D01"), "80010112345");
    CloseAllTables();
    // The next case starts again from its own first return, so the table files go. They are
    // removed only after CloseAllTables, when no table is open on them.
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5", 0) == 0) std::filesystem::remove(e.path());
  }
}

// A return removed before (its row packed away, its amounts row left by
// the older removal) must not lend its number to the new one.
TEST_F(Pit37Rows, ANewReturnTakesANumberNoLiveOrLeftOverRowHas) {
  Person(2023, kCard);
  Open(2023, '1', 7);
  // An amounts row without a return, numbered above the only live return.
  AppendBlank(&ReturnAmountsBinding);
  f4assign_long(Field(&ReturnAmountsBinding, "REK"), 9);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  ASSERT_EQ(NewPit37ReturnV30(), 0);
  // The number is one above the highest in both tables: returns reach 7, amounts rows 9, so 10.
  // Counting the returns alone would give 8, then 9 for the next return, which would meet the
  // left-over amounts row.
  EXPECT_EQ(Amount("REC"), 10);
  EXPECT_EQ(Amount("N.REK"), 10);
}

// A 2016 return on an installation whose tax-scale table is empty: the
// take-over of its PIT/O and PIT/D computes the return four times and tells
// "Brak tabeli podatkowej!" once, one box that takes one key.
TEST_F(Pit37Rows, ATakeOverTellsAnEmptyScaleOnce) {
  const ResourceDirectory* saved = ExecutableInstance;
  ExecutableInstance = &MainResources;
  {
    // The inner block ends the life of noScales before the resource pointer is put back, so the
    // pointer stays on MainResources for as long as the object exists.
    quiltest::ProgramWithoutLists noScales({kTaxScaleListResource});
    Open(2016, '1');
    Put({{"N.O03", "50000"}});
    Attachment('6', 1, {});
    Attachment('4', 1, {});
    // The take-over gets no record number and works on the rows both tables stand on, so the
    // return and its amounts row are selected by hand after the attachments were added.
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
    Snap();
    // The script holds a single key, so a second message box would have nothing to answer it.
    Key(kKeyEnter);
    RunScreen([] { TakeOverPit37AttachmentsBefore2018(); });
    CloseAllTables();
  }
  ExecutableInstance = saved;
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak tabeli podatkowej!")) << Snapshots()[0];
  // The counts of PIT/O and PIT/D are stored even though the tax scale was empty.
  EXPECT_EQ(Read("Q5PDRR.DBF", "K05,K02"), (std::vector<std::string>{"1|1"}));
}

TEST_F(Pit37Rows, ATakeOverAboveTheIncomeAsksAndEscLeavesTheAttachmentAndCutsTheReturn) {
  Open(2023, '1');
  Put({{"N.O03", "10000"}});
  // The deduction of 12000 is above the income of 10000, which brings up the question. The second
  // PIT/O has no amount and only raises the count.
  Attachment('6', 1, {{"O15", "12000"}});
  Attachment('6', 2, {});
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
  // Asked once: after Esc the return holds the limit, which the next
  // computations of the take-over keep.
  Snap();
  Key(kKeyEsc);
  RunScreen([] { TakeOverPit37Attachments(); });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duża kwota odliczenia podatnika.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Trzeba poprawić załącznik PIT/O część B.")) << Snapshots()[0];
  CloseAllTables();
  // After Esc the return holds 10000, the income, as its deduction and counts both attachments,
  // while the first PIT/O keeps its 12000 for the user to correct.
  EXPECT_EQ(Read("Q5PDRR.DBF", "O13,K05"), (std::vector<std::string>{"10000.0|2"}));
  EXPECT_EQ(Read("Q5PDRX.DBF", "LPO,O15"), (std::vector<std::string>{"1|12000.0", "2|None"}));
}

TEST_F(Pit37Rows, ATakeOverOverAnEmptyAttachmentTableComputesTheReturnAgain) {
  Open(2023, '1');
  // What an attachment deleted since left in the return.
  Put({{"N.O03", "10000"}, {"O13", "4000"}, {"N.O05", "6000"}, {"N01", "6000"}, {"K05", "1"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  RunScreen([] { TakeOverPit37Attachments(); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "O13,N01,K05"), (std::vector<std::string>{"0.0|10000|0"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "O05"), (std::vector<std::string>{"10000.0"}));
}

TEST_F(Pit37Rows, AGivenUpNewReturnGoesWithItsAmountsRowAndItsAttachmentRows) {
  Open(2023, '1', 3);
  Attachment('6', 1, {{"O15", "100"}});
  AddReturn(2023, '1', 4);
  Attachment('4', 1, {{"O03", "50"}});
  // Record 2 is the return numbered 4: record numbers and REC differ here on purpose, so a removal
  // that mixed them up would take the wrong rows.
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 2), 0);
  EXPECT_TRUE(CancelNewPit37());
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC"), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK"), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Read("Q5PDRX.DBF", "REK"), (std::vector<std::string>{"3"}));
}

// The delete guard of the variant-30 list over the register rows of a
// receipted, a sent and an exported return.
class Pit37Delete : public Pit37Rows {
 protected:
  void SetUp() override {
    Pit37Rows::SetUp();
    SetYear(2023);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    // Register record 1 is marked as sent and record 2 is not; the N49 of each case below points
    // to one of them by its record number.
    for (const char* sent : {"T", "N"}) {
      AppendBlank(&EFilingRegisterBinding);
      f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 18);
      f4assign(Field(&EFilingRegisterBinding, "WYS"), sent);
      ASSERT_EQ(d4write(EFilingRegisterBinding.table, d4recno(EFilingRegisterBinding.table)), 0);
    }
    ASSERT_EQ(d4flush(EFilingRegisterBinding.table), 0);
  }
  std::vector<std::string> Register() {
    std::string shared = env->sharedDir;
    // Trailing blanks would otherwise land in the middle of the path. For a directory of blanks
    // only, find_last_not_of gives npos, npos + 1 is 0, and the string becomes empty.
    shared.erase(shared.find_last_not_of(' ') + 1);
    return DbfRows(shared + "/Q5DEKL.DBF", "WYS");
  }
};

// Verdict 1 keeps the return and 0 lets the list delete it. With 0 the guard has already removed
// the amounts row and the attachment rows itself. The register is not rebuilt between the cases,
// so the exported return, whose case removes record 2, has to come last.
TEST_F(Pit37Delete, AReceiptedReturnStaysASentOneGoesOnYesAndKeepsItsRegisterRowAnExportedOneTakesItsRow) {
  struct Case {
    const char* name;
    Values marks;
    std::vector<int> keys;
    int verdict;
    std::vector<std::string> lines;
    std::vector<std::string> registerRows;
  } const cases[] = {
      {"receipted", {{"A08", "T"}, {"A09", "T"}, {"A10", "T"}, {"N49", "1"}}, {kKeyEnter}, 1,
       {"Deklaracja została wysłana do M.F. i pobrano UPO !", "Nie można jej usunąć."}, {"T", "N"}},
      {"sent, Esc", {{"A08", "T"}, {"A09", "T"}, {"A10", "N"}, {"N49", "1"}}, {kKeyEsc}, 1,
       {"Deklaracja została wysłana do M.F. !", "Czy na pewno chcesz ją usunąć ?"}, {"T", "N"}},
      {"sent, yes", {{"A08", "T"}, {"A09", "T"}, {"A10", "N"}, {"N49", "1"}}, {'T'}, 0,
       {"Czy na pewno chcesz ją usunąć ?"}, {"T", "N"}},
      {"exported only", {{"A08", "T"}, {"A09", "N"}, {"A10", "N"}, {"N49", "2"}}, {}, 0, {}, {"T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(2023, '1', 5);
    Put(c.marks);
    Attachment('6', 1, {{"O15", "1"}});
    // Snapshots pile up over the cases, and the check of the lines looks at the first one.
    Snapshots().clear();
    for (int key : c.keys) {
      Snap();
      Key(key);
    }
    int verdict = -1;
    RunScreen([&] { verdict = Pit37DeleteGuard(); });
    EXPECT_EQ(verdict, c.verdict);
    // The exported case has no lines, so the loop does not run and at(0) is not reached without a
    // snapshot.
    for (const std::string& line : c.lines) EXPECT_TRUE(Shows(Snapshots().at(0), line)) << Snapshots()[0];
    const std::size_t left = c.verdict == 0 ? 0 : 1;
    CloseAllTables();
    EXPECT_EQ(Read("Q5PDRN.DBF", "REK").size(), left);
    EXPECT_EQ(Read("Q5PDRX.DBF", "REK").size(), left);
    EXPECT_EQ(Register(), c.registerRows);
    // The narrower prefix clears the return tables between cases but spares Q5DEKL, whose rows the
    // next case still needs.
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5PDR", 0) == 0) std::filesystem::remove(e.path());
  }
}

}  // namespace
