// The PIT-4R monthly advances: the month's sums from salary rows and
// contracts written straight into the year's tables, the computation rules,
// and the register of the payroll lists on the headless console.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "modules/records/declarations/pit4r/pit4r_advances.h"
#include "modules/records/payroll/payroll_tables.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

// Fixture for the month's advances: it puts the firm in 2022, fills persons, salary rows and
// contracts, and calls the summing functions directly. The register, export and printout fixtures
// below derive from it in a chain, so a change to SetUp or Fixture reaches them as well.
class Pit4rAdvances : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2022);
  }
  // MIE and DWY are given separately because the payment date, not the list's month, decides where
  // an advance counts: a row of MIE 12 paid on 20220110 belongs to January.
  static Fields Row(const char* person, int month, int list, const char* paid, const char* advance) {
    return {{"KOD", person}, {"MIE", std::to_string(month)}, {"NRL", std::to_string(list)}, {"DWY", paid},
            {"ODZ", advance}};
  }
  // The rows paid in January 2022 are 313 + 113 + 200 + 0 from the table of 2022 and 100 from the
  // December list in the table of 2021, 726 together. Of the January contracts only the one of
  // type 1 counts as an advance here, 180; the 90 of type 3 does not. March has the single row of
  // 313.
  void Fixture() {
    AddPersons({{{"NAZ", "A"}}, {{"NAZ", "B"}}, {{"NAZ", "C"}}, {{"NAZ", "D"}}});
    AddSalaries(2022, {Row("1", 1, 1, "20220131", "313"), Row("2", 1, 1, "20220115", "113"),
                       Row("2", 1, 2, "20220131", "200"), Row("3", 1, 1, "20220131", "0"),
                       Row("1", 3, 1, "20220310", "313"),
                       // A list of December paid before the year began is not December's.
                       Row("1", 12, 2, "20211228", "50")});
    AddContracts(2022, {{{"KOD", "1"}, {"TYP", "1"}, {"DAR", "20220120"}, {"NPO", "180"}},
                        {{"KOD", "2"}, {"TYP", "3"}, {"DAR", "20220120"}, {"NPO", "90"}}});
    // December of the year before paid in January.
    AddSalaries(2021, {Row("4", 12, 1, "20220110", "100"), Row("4", 11, 1, "20211210", "77")});
  }
  // Leaves both tables open, so the caller has to close them before the next call. A failed ASSERT
  // returns from this helper alone; the caller carries on with whatever its variables held.
  void Sums(int month, long* persons, double* salaries, double* contracts) {
    ASSERT_EQ(OpenSalariesTable(2022, 0, 0), 0);
    ASSERT_EQ(OpenContractsTable(2022, 0), 0);
    ASSERT_EQ(SumSalaryAdvancesOfMonth(month, persons, salaries), 0);
    ASSERT_EQ(SumContractAdvancesOfMonth(month, contracts), 0);
  }
};

TEST_F(Pit4rAdvances, AMonthTakesTheRowsPaidInItsMonthOfTheYear) {
  Fixture();
  // January expects 3 persons although all four have a row paid then: person 2 counts once for two
  // lists, and the zero advance of person 3 adds nobody. December expects nothing, because
  // 20211228 and 20211210 lie in the year before.
  struct Case {
    int month;
    long persons;
    double salaries, contracts;
  } cases[] = {{1, 3, 726, 180}, {3, 1, 313, 0}, {12, 0, 0, 0}, {2, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    // The start value of -1 keeps an output that was not written from passing for the zero
    // expected of February and December.
    long persons = -1;
    double salaries = -1, contracts = -1;
    Sums(c.month, &persons, &salaries, &contracts);
    EXPECT_EQ(persons, c.persons);
    EXPECT_DOUBLE_EQ(salaries, c.salaries);
    EXPECT_DOUBLE_EQ(contracts, c.contracts);
    // Each pass opens the tables anew through the same global bindings, so both are closed and
    // their pointers cleared before the next month.
    for (TableBinding* b : {&SalariesBinding, &ContractsBinding}) {
      d4close(b->table);
      b->table = nullptr;
    }
  }
}

// Both rules run on one record with the same nine inputs, chosen with different values so that an
// item added or dropped by mistake changes a total. The second call overwrites the results of the
// first.
TEST_F(Pit4rAdvances, TheRulesOfEachPeriod) {
  ASSERT_EQ(OpenPit4AdvancesTable(), 0);
  // The recalculation takes no arguments: it reads and writes the current record of the bound
  // table, so a record has to be selected before the fields are set.
  ASSERT_EQ(d4go(Pit4AdvancesBinding.table, 1), 0);
  auto set = [](const char* name, double v) { f4assign_double(BoundField(&Pit4AdvancesBinding, name), v); };
  auto get = [](const char* name) { return f4double(BoundField(&Pit4AdvancesBinding, name)); };
  set("Z01", 626);
  set("Z02", 10);
  set("D04", 180);
  set("D03", 5);
  set("O01", 20);
  set("D02", 7);
  set("O05", 3);
  set("WYN", 2);
  set("RWY", 900);
  // RZA is 626 + 10 + 180 + 5 = 821, ZAP is 821 + 7 - 20 = 808, and KZA is 808 less the
  // remuneration of 2, so 806. O04 takes RWY off that: 806 - 900 would be negative and stops at 0.
  RecalcPit4rMonth();
  EXPECT_EQ(get("RZA"), 821);
  EXPECT_EQ(get("ZAP"), 808);
  EXPECT_EQ(get("KZA"), 806);
  EXPECT_EQ(get("O04"), 0);
  // The older rule keeps D03 and D04 out of RZA, which is 626 + 10 = 636, and brings them in at
  // ZAP, where O05 is deducted too. KZA is again ZAP less WYN: 805 - 2 = 803.
  RecalcPit4rMonthBefore2018();
  EXPECT_EQ(get("RZA"), 636);
  EXPECT_EQ(get("ZAP"), 805);  // 636 + 7 + 5 + 180 - (20 + 3)
  EXPECT_EQ(get("KZA"), 803);
  d4close(Pit4AdvancesBinding.table);
  Pit4AdvancesBinding.table = nullptr;
}

class Pit4rRegister : public Pit4rAdvances {
 protected:
  // Key and Type queue their input, so a test writes its whole script first and then calls this to
  // play it. The script has to end with enough Esc keys to leave every open screen.
  void RunLists() { RunScreen([] { PayrollMenuDispatch(1); }); }
  // Gives one string per month with the fields joined by a bar, so index 0 is January. The file
  // name is fixed to the year 22; a fixture for another year needs its own reader.
  std::vector<std::string> Months(const std::string& fields) { return DbfRows(data + "/Q5PZAL22.DBF", fields); }
};

TEST_F(Pit4rRegister, ObliczComputesTheMonthAndSavesTheTypedRemuneration) {
  Fixture();
  Key('p');        // " PIT "
  Key('o');        // " Oblicz " on January
  // The count of Enter keys follows the order of the fields in the window, so a field added before
  // the remuneration shifts where the next typed text lands.
  for (int i = 0; i < 9; ++i) Key(kKeyEnter);  // to the payer's remuneration
  Type("2");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the sheet's print options
  Key(kKeyEsc);  // "Czy wystawić przelew ?"
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  const std::vector<std::string> rows = Months("MIE,P01,Z01,D04,RZA,ZAP,WYN,KZA");
  ASSERT_EQ(rows.size(), 12u) << AllShots();
  // The sums come from Fixture: 726 + 180 = 906 for RZA and ZAP, and the typed remuneration of 2
  // leaves 904 in KZA.
  EXPECT_EQ(rows[0], "1|3|726|180|906|906|2|904") << AllShots();
  // INF has to be filled once a month has been computed.
  EXPECT_FALSE(Months("INF")[0].empty());
}

TEST_F(Pit4rRegister, AMonthNeverComputedCannotBeModified) {
  Fixture();
  Key('p');
  // The list opens on January, so three steps down reach April, a month for which nothing has been
  // computed.
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);  // April
  Key('m');
  // The snapshot is taken while the refusal is on the screen, since the next Enter dismisses it
  // and the checks below read snapshots.
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(InShots("Zaliczki nie zostały obliczone."), 1) << AllShots();
  EXPECT_EQ(InShots("Uruchom OBLICZ."), 1);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Adds the payer's data, ready month amounts and the export script to the register fixture. The
// amounts are written straight into the advances table, so the export is checked without running
// Oblicz first.
class Pit4rXml : public Pit4rRegister {
 protected:
  // Fills the payer's record and the months of January and March for the working year. January
  // adds up, 626 + 180 = 806, and 806 - 2 = 804 is paid. March keeps an RZA of 1 against a Z01 of
  // 313, which shows whether a form takes the stored total or sums the items.
  void Firm() {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "NIP"), "1234563218");
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "ABC Spółka"_cp);
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "z o.o.");
    f4assign(BoundField(&TaxpayerBinding, "SKN"), "ABC");
    f4assign(BoundField(&TaxpayerBinding, "FIZF"), "N");
    f4assign(BoundField(&TaxpayerBinding, "TLX"), "1471");
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    // The table is closed and its binding cleared, so that the screens run later start with no
    // table left open by the setup.
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    DbfTable* t = Pit4AdvancesBinding.table;
    auto set = [](const char* name, double v) { f4assign_double(BoundField(&Pit4AdvancesBinding, name), v); };
    ASSERT_EQ(d4go(t, 1), 0);
    for (const auto& [name, v] : std::vector<std::pair<const char*, double>>{
             {"P01", 2}, {"Z01", 626}, {"D04", 180}, {"RZA", 806}, {"ZAP", 806}, {"WYN", 2}, {"KZA", 804}})
      set(name, v);
    ASSERT_EQ(d4write(t, 1), 0);
    ASSERT_EQ(d4go(t, 3), 0);
    for (const auto& [name, v] :
         std::vector<std::pair<const char*, double>>{{"P01", 1}, {"Z01", 313}, {"RZA", 1}, {"ZAP", 313}, {"KZA", 313}})
      set(name, v);
    ASSERT_EQ(d4write(t, 3), 0);
    d4close(t);
    Pit4AdvancesBinding.table = nullptr;
  }
  // Looks in the data folder itself, not below it, and compares the last extension, so a name
  // ending in .xml.tmp is not listed. The order of the entries is not defined, which matters once
  // more than one file is expected.
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.push_back(e.path().filename().string());
    return found;
  }  // " Eksportuj PIT-4R " of a filing, the form data as they stand and the
  // file named as made.
  void ExportAsFiled() {
    Key('p');
    Key('e');        // " Eksportuj PIT-4R "
    Key(kKeyEnter);  // "1. ZŁOŻENIE" from the purpose's list
    // The purpose window has to be captured before F2 accepts it: the tests look for its texts in
    // the snapshots after the run.
    Snap();          // "Cel złożenia formularza i inne informacje"
    Key(kKeyF2);
    Key(kKeyEnter);  // the file name as made
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunLists();
  }
};

TEST_F(Pit4rXml, TheDeclarationOf2022) {
  Firm();
  ExportAsFiled();
  // The number in brackets is 0 for a first filing, and the end of the name is the payer's short
  // name from SKN.
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-4R 2022(0) ABC.xml"})) << AllShots();
  const std::string file = data + "/" + XmlFiles()[0];
  // Run without a schema, xmllint checks that the file is well-formed XML and no more; the element
  // values are compared as text below.
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  const std::string xml = quiltest::ReadFile(file);
  // Each item takes twelve numbers in a row, one per month. Persons start at P_10, so March is
  // P_12; Z01 starts at P_16, so March is P_18. P_72 is March's total and must be 313, the sum of
  // its items, not the stored RZA of 1. KZA fills P_146 to P_157 even for empty months, with 0.
  for (const char* part :
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2022/12/12/11983/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">",
        "<KodFormularza kodSystemowy=\"PIT-4R (12)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"P\" "
        "wersjaSchemy=\"3-0E\">PIT-4R</KodFormularza>",
        "<WariantFormularza>12</WariantFormularza>", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>",
        "<KodUrzedu>1471</KodUrzedu>", "<Podmiot1 rola=\"Płatnik\">", "<OsobaNiefizyczna>", "<NIP>1234563218</NIP>",
        "<P_10>2</P_10>", "<P_12>1</P_12>", "<P_16>626</P_16>", "<P_18>313</P_18>", "<P_46>180</P_46>",
        "<P_70>806</P_70>", "<P_72>313</P_72>", "<P_122>806</P_122>", "<P_124>313</P_124>", "<P_134>2</P_134>",
        "<P_146>804</P_146>", "<P_147>0</P_147>", "<P_148>313</P_148>", "<P_157>0</P_157>",
        "<Pouczenia>1</Pouczenia>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  // P_11 is February's number of persons: an empty month leaves its element out, unlike the KZA
  // elements, which are written as 0.
  for (const char* absent : {"<P_7>", "<P_11>", "<P_158>", "ORD-ZU"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"1|2022"}));
  // Data of the whole form are kept on the month rows. Index 1 is the February record, which holds
  // Z0R and, in the check below, the purpose KOR and its kind P0R.
  EXPECT_EQ(Months("Z0R")[1], "1");
  EXPECT_GE(InShots("Przesunięcie terminu przekazania zaliczek w roku 2022:"), 1) << AllShots();
  EXPECT_EQ(Months("KOR,P0R")[1], "1|1");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(Pit4rXml, WithoutTheOfficeNoFileAndNoRegisterRow) {
  Firm();
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  // Firm closes the payer's table, so it is opened again here to clear the office code that Firm
  // has just written.
  f4assign(BoundField(&TaxpayerBinding, "TLX"), "");
  ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  Key('p');
  Key('e');
  Snap();
  Key(kKeyEnter);  // the lookup's warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_TRUE(XmlFiles().empty()) << AllShots();
  // The register table is read without a check that it exists: at this point of the export it is
  // expected to be there with no rows.
  EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
}

// Without the payer's NIP and full name the export is refused before the
// purpose is asked: the warning names what to fill and where, and there is
// no file and no register row.
TEST_F(Pit4rXml, WithoutThePayersIdentificationNoFileAndNoRegisterRow) {
  Firm();
  // This has to follow Firm, which fills the same three fields. The full name is held in NA1 and
  // NA2, so both are cleared.
  SetTaxpayer({{"NIP", ""}, {"NA1", ""}, {"NA2", ""}});
  Key('p');
  Key('e');
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_EQ(InShots("Brak danych płatnika wymaganych w pliku:"), 1) << AllShots();
  EXPECT_EQ(InShots("pełna nazwa"), 1) << AllShots();
  EXPECT_EQ(InShots("Popraw dane firmy ADMINISTRATOR/PODATNIK."), 1) << AllShots();
  EXPECT_TRUE(XmlFiles().empty()) << AllShots();
  // The refusal comes early in the export, so the register table may not have been created yet; it
  // is read only when the file exists.
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(Pit4rXml, ObliczPrintsTheMonthsSheetAndPaysIt) {
  Firm();
  // Firm's amounts for March are replaced when Oblicz collects the month again from these rows,
  // where a single salary paid in March gives 313.
  Fixture();
  PrintIntoSpool();
  Key('p');
  Key(kKeyDown);
  Key(kKeyDown);   // March
  Key('o');
  Key(kKeyF2);     // the window as computed
  Key(kKeyF2);     // the print options
  Key(kKeyF2, 100);  // the preview prints
  Key(kKeyEnter, 300);
  Key('t');        // "Czy wystawić przelew ?"
  Key(kKeyF2);     // the order saved
  Key(kKeyEsc);    // not printed
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  const std::string out = Printed();
  for (const char* part : {"PIT zaliczki za Marzec 2022", "ABC Spółka", "313", "Kwota do wpłaty"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  // The printed sheet is recorded under its month, given twice, and the year. The annual return
  // further down uses 19 in place of 16, with zeros for the months.
  const PrintoutKey key{1, 16, 3, 3, 2022};
  EXPECT_TRUE(PrintoutExists(&key));
  // DEK is built from the two-digit year, M and the two-digit month, so March 2022 is 22M03. The
  // month in the title is padded to two places, which gives the double space. Latin-1 gives every
  // byte a character, and AsRead brings the expected text into the same reading.
  EXPECT_EQ(DbfRows(data + "/Q5PLEW22.DBF", "TYP,KWO,DEK,TY1,TY2,KOO,SYP", "encoding='latin-1'"),
            (std::vector<std::string>{AsRead("3|313.0|22M03|PIT-4 zaliczki od wynagrodzeń za m-c  3|NIP:1234563218|"
                                             "PIT4URZ|PIT-4")}))
      << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// PIT-4R from 2023: the months written straight into Q5PZAL24.
class Pit4rFrom2023 : public Pit4rXml {
 protected:
  using Amounts = std::vector<std::pair<const char*, double>>;
  // The base SetUp leaves the firm in 2022, so the year is changed before the tables are opened
  // and filled. The NIP is stored with hyphens here, while the export is expected to write its ten
  // digits alone.
  void SetUp() override {
    Pit4rXml::SetUp();
    Year(2024);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"NIP", "123-456-32-18"}, {"NA1", "Piekarnia Róża sp. z o.o."_cp}, {"SKN", "Piekarnia Róża"_cp},
             {"FIZF", "N"}, {"TLX", "99991471"}, {"IMIP", "Jan"}, {"NAZP", "Nowak"}, {"ZN2", "Prezes"},
             {"UNA4", "US Centrum"}})
      f4assign(BoundField(&TaxpayerBinding, name), value);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    DbfTable* t = Pit4AdvancesBinding.table;
    // The position in the list is the month, so empty braces are needed to hold a month's place.
    // May and December get a lone O01, and February adds 1400 + 213 = 1613.
    const std::vector<Amounts> months = {
        {{"P01", 3}, {"Z01", 1500}, {"RZA", 1500}, {"ZAP", 1500}, {"KZA", 1500}, {"O04", 1500}},
        {{"P01", 3}, {"Z01", 1400}, {"D04", 213}, {"RZA", 1613}, {"ZAP", 1613}, {"KZA", 1613}, {"O04", 1613}},
        {}, {}, {{"O01", 5}}, {}, {}, {}, {}, {}, {}, {{"O01", 12}}};
    for (int m = 1; m <= 12; ++m) {
      ASSERT_EQ(d4go(t, m), 0);
      for (const auto& [name, v] : months[static_cast<std::size_t>(m - 1)])
        f4assign_double(BoundField(&Pit4AdvancesBinding, name), v);
      // KW3 is read by position, one letter a month: N for January and February, T for March. The
      // export turns this into P_186 and leaves out P_184 and P_185.
      if (m == 3) f4assign(BoundField(&Pit4AdvancesBinding, "KW3"), "NNT");  // March deferred
      ASSERT_EQ(d4write(t, m), 0);
    }
    d4close(t);
    Pit4AdvancesBinding.table = nullptr;
  }
  // Hides the reader of the base class, which is not virtual. The tests of this fixture get the
  // table of 2024, while code inside the base classes would still read that of 2022.
  std::vector<std::string> Months(const std::string& fields) { return DbfRows(data + "/Q5PZAL24.DBF", fields); }
};

TEST_F(Pit4rFrom2023, TheDeclarationOf2024) {
  ExportAsFiled();
  EXPECT_GE(InShots("Przesunięcie terminu przekazania zaliczek w roku 2024:"), 1) << AllShots();
  EXPECT_GE(InShots("Jan Nowak"), 1);
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-4R 2024(0) Piekarnia Roza.xml"})) << AllShots();
  const std::string file = data + "/" + XmlFiles()[0];
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  const std::string xml = quiltest::ReadFile(file);
  std::vector<std::string> present = {
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2023/11/07/12978/\" "
      "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">",
      "<KodFormularza kodSystemowy=\"PIT-4R (13)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"P\" "
      "wersjaSchemy=\"1-0E\">PIT-4R</KodFormularza>",
      "<WariantFormularza>13</WariantFormularza>", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>",
      "<KodUrzedu>1471</KodUrzedu>", "<NIP>1234563218</NIP>", "<P_10>3</P_10>", "<P_11>3</P_11>",
      "<P_16>1500</P_16>", "<P_17>1400</P_17>", "<P_47>213</P_47>", "<P_70>1500</P_70>", "<P_71>1613</P_71>",
      "<P_86>5</P_86>", "<P_93>12</P_93>", "<P_122>1500</P_122>", "<P_123>1613</P_123>", "<P_146>1500</P_146>",
      "<P_147>1613</P_147>", "<P_158>2</P_158>", "<P_171>1500</P_171>", "<P_172>1613</P_172>", "<P_186>1</P_186>",
      "<Pouczenia>1</Pouczenia>"};
  // These are the KZA elements from March to December, counted from P_146 for January. They are
  // written as 0 even for May, which holds only an O01 of 5.
  for (int p = 148; p <= 157; ++p) present.push_back("<P_" + std::to_string(p) + ">0</P_" + std::to_string(p) + ">");
  for (const std::string& part : present) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  for (const char* absent : {"<P_7>", "<P_159>", "<P_170>", "<P_173>", "<P_183>", "<P_184>", "<P_185>", "ORD-ZU"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"1|2024"}));
  EXPECT_EQ(Months("Z0R")[1], "1");
  EXPECT_EQ(Months("KOR,P0R")[1], "1|1");
  // The signer's name and function are on the March record, in KW1 and KW2.
  EXPECT_EQ(Months("KW1,KW2")[2], "Jan Nowak|Prezes");
}

TEST_F(Pit4rFrom2023, TheReturnAndTheMonthSheetPrint) {
  PrintIntoSpool();
  Key('p');
  Key('4');        // " PIT-4R "
  Key(kKeyEnter);  // the purpose from its list
  Key(kKeyF2);
  Key(kKeyF2);       // the print options
  Key(kKeyF2, 100);  // the preview prints
  Key(kKeyEnter, 300);
  // After the return is printed the list still stands on January, so one step down selects
  // February, whose 1400 and 213 are looked for in the output along with the return's marks.
  Key(kKeyDown);   // February
  Key('r');        // " Drukuj "
  Key(kKeyF2);     // the print options
  Key(kKeyF2, 100);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  const std::string out = Printed();
  for (const char* part : {"PIT-4R (13)", " 6. [X]", " 8. [X]", "200. [X]", "186. [X]", "1613", "Jan Nowak",
                           "Prezes", "3/3", "OBLICZENIE ZALICZKI MIESIĘCZNEJ", "123-456-32-18", "1400", "213"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  for (const char* part : {"197. [X]", "158. [X]", " 7. [X]"}) EXPECT_EQ(out.find(part), std::string::npos) << part;
  const PrintoutKey form{1, 19, 0, 0, 2024}, sheet{1, 16, 2, 2, 2024};
  EXPECT_TRUE(PrintoutExists(&form));
  EXPECT_TRUE(PrintoutExists(&sheet));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(Pit4rFrom2023, ACorrectionPrintsItsMarksAndTheOrdZuAttachment) {
  // The kind of the correction picks one of two marks, box 7 or box 198. Box 197 marks a
  // correction in both cases, and box 6 of a first filing must stay empty.
  struct Case {
    int kind;
    const char* mark;
    const char* notMark;
  } cases[] = {{1, " 7. [X]", "198. [X]"}, {2, "198. [X]", " 7. [X]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Output of the case before would satisfy the checks for present texts and break those for
    // absent ones, so the spool is emptied for each case.
    std::filesystem::remove_all(data + "/spool");
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    DbfTable* t = Pit4AdvancesBinding.table;
    ASSERT_EQ(d4go(t, 2), 0);
    f4assign(BoundField(&Pit4AdvancesBinding, "KOR"), "2");
    f4assign_long(BoundField(&Pit4AdvancesBinding, "P0R"), c.kind);
    ASSERT_EQ(d4write(t, 2), 0);
    ASSERT_EQ(d4go(t, 1), 0);
    // KW1 on the January record holds the reason for the correction, while the same field on the
    // March record holds the signer's name. The record decides what the field means.
    f4assign(BoundField(&Pit4AdvancesBinding, "KW1"), "Błędna kwota"_cp);
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    Pit4AdvancesBinding.table = nullptr;
    PrintIntoSpool();
    Key('p');
    Key('4');
    Key(kKeyEnter);  // "2. KOREKTA " from the purpose's list
    Key(kKeyF2);
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Key(kKeyEnter, 300);
    Snap();
    Key(kKeyF2);       // the attachment's print options
    Key(kKeyF2, 100);  // its preview prints
    Key(kKeyEnter, 300);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunLists();
    const std::string out = Printed();
    for (const char* part : {"197. [X]", c.mark, "ORD-ZU", "Błędna kwota"})
      EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
    for (const char* part : {" 6. [X]", c.notMark}) EXPECT_EQ(out.find(part), std::string::npos) << part;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The text forms before 2023: from 2018 the sums computed whatever RZA
// holds, the reference of the sent filing, the marks of each version.
TEST_F(Pit4rXml, TheTextFormsOf2022And2018) {
  // The padding in front of the amounts is part of the match: it pins a right-aligned figure, so
  // that 806 is not found inside a longer number.
  struct Case {
    int year;
    std::vector<const char*> present, absent;
  } cases[] = {
      {2022, {"PIT-4R (12)", " 6. [X]", " 8. [X]", "REF-2022-1", "     806", "     805", "1234563218", "3/3"},
       {"172. [X]", "174. [X]"}},
      {2018, {"PIT-4R (8)", " 6. [X]", " 7. [X]", "     806", "     805"}, {"171. [X]", "172. [X]"}},
      // To 2017 the stored total (1) stands where later forms sum the items.
      {2017, {"PIT-4R (4)-(6)", " 6. [X]", " 7. [X]", "   626", "   805", "4/4"}, {"     806", "190. [X]", "191. [X]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    std::filesystem::remove_all(data + "/spool");
    Year(c.year);
    Firm();
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    ASSERT_EQ(d4go(Pit4AdvancesBinding.table, 1), 0);
    // The stored total of 1 disagrees with the items, 626 + 180 = 806, so a printed 806 can come
    // only from summing them. ZAP is set to 805, and that stored value is expected on all three
    // forms.
    f4assign_double(BoundField(&Pit4AdvancesBinding, "RZA"), 1);
    f4assign_double(BoundField(&Pit4AdvancesBinding, "ZAP"), 805);
    ASSERT_EQ(d4write(Pit4AdvancesBinding.table, 1), 0);
    d4close(Pit4AdvancesBinding.table);
    Pit4AdvancesBinding.table = nullptr;
    if (c.year == 2022) {
      // A filing exported and sent.
      Key('p');
      Key('e');
      Key(kKeyEnter);
      Key(kKeyF2);
      Key(kKeyEnter);
      Key(kKeyEnter);
      Key(kKeyEsc);
      Key(kKeyEsc);
      RunLists();
      // The register row exists only after the export above has run. Marking it sent and giving it
      // a reference is what lets the 2022 form print REF-2022-1.
      ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
      ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
      f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
      f4assign(BoundField(&EFilingRegisterBinding, "NRF"), "REF-2022-1");
      ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
      d4close(EFilingRegisterBinding.table);
      EFilingRegisterBinding.table = nullptr;
    }
    PrintIntoSpool();
    Key('p');
    Key('4');  // " PIT-4R "
    // The purpose list belongs to the form of 2022; an extra Enter in the older years would go to
    // the next window and shift the rest of the script.
    if (c.year == 2022) Key(kKeyEnter);  // the purpose from its list
    Key(kKeyF2);       // the window
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Key(kKeyEnter, 300);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunLists();
    const std::string out = Printed();
    for (const char* part : c.present) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
    for (const char* part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part;
    const PrintoutKey key{1, 19, 0, 0, c.year};
    EXPECT_TRUE(PrintoutExists(&key));
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(Pit4rFrom2023, ThePanelShowsTheMonthsOtherItems) {
  ASSERT_EQ(OpenPit4AdvancesTable(), 0);
  ASSERT_EQ(d4go(Pit4AdvancesBinding.table, 1), 0);
  f4assign_double(BoundField(&Pit4AdvancesBinding, "Z02"), 77);
  f4assign_double(BoundField(&Pit4AdvancesBinding, "RWY"), 5);
  ASSERT_EQ(d4write(Pit4AdvancesBinding.table, 1), 0);
  d4close(Pit4AdvancesBinding.table);
  Pit4AdvancesBinding.table = nullptr;
  Key('p');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunLists();
  EXPECT_GE(InShots("Dniówki obrachunkowe itp..."), 1) << AllShots();
  const std::string shots = AllShots();
  const std::size_t z02 = shots.find("Dniówki obrachunkowe itp...");
  // Checked with ASSERT because substr throws when it is given a start past the end of the string.
  ASSERT_NE(z02, std::string::npos);
  // The value is looked for within the 120 bytes after its label, so a 77 elsewhere on the screen
  // does not count.
  EXPECT_NE(shots.substr(z02, 120).find("77"), std::string::npos) << shots;
  const std::size_t rwy = shots.find("Pomniejszenie zaliczek");
  ASSERT_NE(rwy, std::string::npos);
  EXPECT_NE(shots.substr(rwy, 80).find("5"), std::string::npos) << shots;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The PIT-4R (13) of 2023 and of 2024 for a payer who is a natural person
// and for a company, exported through " Eksportuj PIT-4R ": each file is
// judged by the edition's stored schema, the payer block as that schema
// declares it (the subject elements in the form's own namespace).
TEST_F(Pit4rFrom2023, EachPayerKindsFileFollowsTheSchema) {
  struct Case {
    int year;
    Fields payer;
    std::vector<std::string> parts;
  } cases[] = {
      {2023, {{"FIZF", "T"}, {"IM1F", "Jan"}, {"NAZF", "Kowalski"}, {"DATF", "19700101"}, {"NIP", "5260250274"}},
       {"<OsobaFizyczna>", "<etd:NIP>5260250274</etd:NIP>", "<etd:ImiePierwsze>JAN</etd:ImiePierwsze>",
        "<etd:Nazwisko>KOWALSKI</etd:Nazwisko>", "<etd:DataUrodzenia>1970-01-01</etd:DataUrodzenia>"}},
      {2023, {{"FIZF", "N"}}, {"<OsobaNiefizyczna>", "<NIP>1234563218</NIP>", "<PelnaNazwa>"}},
      {2024, {{"FIZF", "T"}, {"IM1F", "Anna"}, {"NAZF", "Żak"}, {"DATF", "19850315"}, {"NIP", "5260250274"}},
       {"<OsobaFizyczna>", "<etd:NIP>5260250274</etd:NIP>", "<etd:Nazwisko>ŻAK</etd:Nazwisko>"}},
      {2024, {{"FIZF", "N"}}, {"<OsobaNiefizyczna>", "<NIP>1234563218</NIP>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.parts[0]);
    Year(c.year);
    // The payer's record outlives a case, so NIP and FIZF are set back first. Without this the
    // company after a natural person would keep that person's NIP and T in FIZF.
    SetTaxpayer({{"NIP", "1234563218"}, {"FIZF", "N"}});
    SetTaxpayer(c.payer);
    ASSERT_EQ(OpenPit4AdvancesTable(), 0);
    ASSERT_EQ(d4go(Pit4AdvancesBinding.table, 1), 0);
    for (const auto& [name, v] : Amounts{{"P01", 1}, {"Z01", 900}, {"RZA", 900}, {"ZAP", 900}, {"KZA", 900}})
      f4assign_double(BoundField(&Pit4AdvancesBinding, name), v);
    ASSERT_EQ(d4write(Pit4AdvancesBinding.table, 1), 0);
    d4close(Pit4AdvancesBinding.table);
    Pit4AdvancesBinding.table = nullptr;
    ExportAsFiled();
    const std::vector<std::string> files = XmlFiles();
    ASSERT_EQ(files.size(), 1u) << AllShots();
    const std::string file = data + "/" + files[0];
    // One edition of the schema serves both years, so the files of 2023 and 2024 are checked
    // against the same one and differ in the Rok element below.
    ExpectValidByEdition(file, "2023/11/07/12978");
    const std::string xml = quiltest::ReadFile(file);
    EXPECT_NE(xml.find("<Rok>" + std::to_string(c.year) + "</Rok>"), std::string::npos) << xml;
    for (const std::string& part : c.parts) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    EXPECT_EQ(xml.find("etd:Osoba"), std::string::npos) << xml;
    // The next case exports into a register of its own.
    std::filesystem::remove(file);
    // The file, the register rows and the snapshots are all cleared, since the next case expects
    // exactly one file and a first filing again.
    ClearEFilingRegister();
    uitest::Snapshots().clear();
  }
}

}  // namespace
