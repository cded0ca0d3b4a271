// The PIT-8AR register of the lump-sum tax: the contracts of a month by
// kind, the yearly table before 2018 and the annual rows from 2018 through
// the contracts' " PIT-R " on the headless console, the payment order and
// the e-declaration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

// Fixture for the lump-sum tax on both storages: a yearly table with one record a month, and the
// annual returns table used for later years. It supplies contracts, the payer, a runner for the
// contracts screen and readers for the rows and the exported file; the later fixtures build on
// these.
class Pit8ar : public pit11test::Pit11Test {
 protected:
  // A failed ASSERT leaves a test before its own cleanup, so the month table may still be open
  // here. It has to be closed before the base class takes the environment down.
  void TearDown() override {
    if (LumpSumMonthsBinding.table) {
      d4close(LumpSumMonthsBinding.table);
      LumpSumMonthsBinding.table = nullptr;
    }
    Pit11Test::TearDown();
  }
  static Fields Contract(const char* type, const std::string& billed, const char* tax) {
    return {{"KOD", "1"}, {"TYP", type}, {"DAR", billed}, {"NPO", tax}};
  }
  // The May contracts of the examples, in the working year `y`.
  void MayContracts(int y) {
    // May gives 90 + 36 = 126 for types 3 and 4 and 200 for type 5. The 180 of type 1 belongs to
    // neither sum, and the 1000 sits in the same table but is billed a year earlier, which shows
    // that the year of DAR is compared as well as its month.
    const std::string year = std::to_string(y);
    AddPersons({{{"NAZ", "A"}}});
    AddContracts(y, {Contract("3", year + "0510", "90"), Contract("4", year + "0520", "36"),
                     Contract("5", year + "0515", "200"), Contract("1", year + "0511", "180"),
                     // Billed in May of the year before: not this May's.
                     Contract("3", std::to_string(y - 1) + "0512", "1000")});
  }
  void Firm() {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    // UNR4 and UNA4 supply the account and the name of the office on the payment order; IMIP, NAZP
    // and ZN2 supply the signer offered in the purpose window.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"NIP", "1234563218"}, {"NA1", "ABC Spółka"_cp}, {"NA2", "z o.o."}, {"SKN", "ABC"}, {"FIZF", "N"},
             {"TLX", "1471"}, {"IMIP", "Jan"}, {"NAZP", "Nowak"}, {"ZN2", "Prezes"}, {"UNA4", "US Centrum"},
             {"UNR4", "11 2222"}, {"ZN3", "33 4444"}})
      f4assign(BoundField(&TaxpayerBinding, name), value);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  void RunContracts() { RunScreen([] { PayrollMenuDispatch(3); }); }
  std::vector<std::string> OldMonths(int year, const std::string& fields) {
    char name[24];
    // The table's name carries the last two digits of the year with a leading zero: 2017 gives 17
    // and 2009 would give 09.
    std::snprintf(name, sizeof name, "/Q5P8AR%02d.DBF", year % 100);
    return DbfRows(data + name, fields);
  }
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.push_back(e.path().filename().string());
    return found;
  }
  std::string Xml() {
    const std::vector<std::string> files = XmlFiles();
    // Anything but exactly one file gives an empty string, so the checks for present parts fail
    // afterwards. A test that exports twice has to remove the first file.
    if (files.size() != 1) return {};
    const std::string file = data + "/" + files[0];
    EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
    return quiltest::ReadFile(file);
  }
  static void ExpectParts(const std::string& xml, const std::vector<std::string>& present,
                          const std::vector<std::string>& absent) {
    // These are EXPECT checks, so one run reports every missing or unwanted part and not just the
    // first.
    for (const std::string& part : present) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    for (const std::string& part : absent) EXPECT_EQ(xml.find(part), std::string::npos) << part;
  }
};

TEST_F(Pit8ar, TheContractsOfAMonthByKind) {
  Year(2017);
  // The table of the year before is read as well: 44 is billed on 20170105 and counts for January
  // 2017, while 55 is billed in December 2016 and must not appear under month 12.
  MayContracts(2017);
  // December's contract of the year before billed in January is January's.
  AddContracts(2016, {Contract("4", "20170105", "44"), Contract("4", "20161205", "55")});
  struct Case {
    int month, foreign;
    double tax;
  } cases[] = {{5, 0, 126}, {5, 1, 200}, {1, 0, 44}, {6, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    // The trace joins both inputs in one number, for example 51 for May with the foreign flag and
    // 50 for May without it.
    SCOPED_TRACE(c.month * 10 + c.foreign);
    ASSERT_EQ(OpenContractsTable(2017, 0), 0);
    double tax = -1;
    // The flag splits the contracts in two sums: 1 takes type 5, which is 200 in May, and 0 takes
    // types 3 and 4, which are 126.
    EXPECT_EQ(SumFlatRateContractTax(c.month, c.foreign, &tax), 0);
    EXPECT_DOUBLE_EQ(tax, c.tax);
    d4close(ContractsBinding.table);
    ContractsBinding.table = nullptr;
  }
}

TEST_F(Pit8ar, ANewYearsTableHasItsTwelveMonthsOnce) {
  Year(2016);
  // Opening the table is what creates the months, so it is opened twice and must still hold twelve
  // rows.
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  const std::vector<std::string> rows = OldMonths(2016, "MIE,C01,RE4,KOR");
  ASSERT_EQ(rows.size(), 12u);
  // A blank numeric field is read as None and a blank text field as an empty string, hence the
  // bare bar at the end.
  EXPECT_EQ(rows[0], "1|None|None|");
  EXPECT_EQ(rows[11], "12|None|None|");
}

TEST_F(Pit8ar, ObliczCollectsTheMonthComputesAndPays) {
  Year(2017);
  Firm();
  MayContracts(2017);
  Key('t');  // " PIT-R "
  // The list opens on January, so four steps down reach May.
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Key('o');  // " Oblicz " on May
  // The number of Enter keys depends on the fields of this year's window; the sum is passed over
  // on the way to item 16.
  for (int i = 0; i < 14; ++i) Key(kKeyEnter);  // to item 16, past the sum
  Type("1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key('t');  // "Czy wystawić przelew ?"
  Snap();
  Key(kKeyF2);     // the order saved
  Key(kKeyEsc);    // no print
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  const std::vector<std::string> rows = OldMonths(2017, "MIE,C06,C14,C16,RE3,RE4");
  ASSERT_EQ(rows.size(), 12u) << AllShots();
  // C06 takes the 200 of type 5 and C14 the 126 of types 3 and 4. RE3 is their sum, 326, and RE4
  // is that less the remuneration of 1, so 325. April, next to it, must stay blank.
  EXPECT_EQ(rows[4], "5|200|126|1|326.0|325.0") << AllShots();
  EXPECT_EQ(rows[3], "4|None|None|None|None|None");
  EXPECT_EQ(InShots("Maj 2017"), 1) << AllShots();
  // The order pays RE4, the tax after the remuneration, and not the sum of 326. DEK for May 2017
  // is 17M05.
  EXPECT_EQ(DbfRows(data + "/Q5PLEW17.DBF", "TYP,KWO,DEK,TY1,TY2,KOO,SYP,SOO,KNO,NO1", "encoding='latin-1'"),
            (std::vector<std::string>{AsRead("3|325.0|17M05|Zryczałtowany podatek dochodowy za m-c  5|NIP:1234563218|"
                                             "PIT4URZ|PIT-8AR|2|11 2222|US Centrum")}))
      << AllShots();
}

TEST_F(Pit8ar, BeforeTheYear2015TheInterestIsKeptInHundredths) {
  Year(2014);
  Firm();
  MayContracts(2014);
  Key('t');
  Key('o');                                      // January
  // Item 5 has no field to stop at, so five Enter keys, not six, lead from item 1 to item 7.
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);    // to item 7 (item 5 has no field)
  // The amount is typed with a decimal comma and stored as the whole number 1234; the panel and
  // the export show it as 12.34.
  Type("12,34");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // no order
  Snap();        // the list with January's items in the panel
  Key('e');      // " Eksportuj PIT-8AR "
  // Esc answers the question with no, so the export goes on as a first filing and is not
  // cancelled.
  Key(kKeyEsc);  // "Czy korekta?": a filing
  Key(kKeyEnter);  // the file name as made
  Key(kKeyEnter);  // "Eksport zakończony."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  // In this year's layout C14 and C16 repeat the one amount typed, whereas in 2017 they hold a
  // separate item and the remuneration. The meaning of a column depends on the year.
  EXPECT_EQ(OldMonths(2014, "C06,C14,C16")[0], "1234|1234|1234") << AllShots();
  EXPECT_GE(InShots("7. Odsetki od pożyczek, odsetki i dyskonto od papierów wart.            12.34"), 1) << AllShots();
  const std::string xml = Xml();
  ExpectParts(xml,
              {"<KodFormularza kodSystemowy=\"PT-8AR (4)\" kodPodatku=\"PPR\" rodzajZobowiazania=\"P\" "
               "wersjaSchemy=\"1-0E\">PIT-8AR</KodFormularza>",
               "<P_69>12.34</P_69>", "<P_165>12.34</P_165>", "<P_189>12.34</P_189>", "<P_200>0.00</P_200>",
               "<Pouczenie1>", "<Pouczenie2>Za uchybienie"},
              {"<P_70>", "<Pouczenia>"});
}

TEST_F(Pit8ar, TheDeclarationBefore2018) {
  Year(2017);
  Firm();
  MayContracts(2017);
  Key('t');
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Key('o');
  for (int i = 0; i < 14; ++i) Key(kKeyEnter);
  Type("1");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);    // no order
  Key('e');
  Key(kKeyEsc);    // a filing
  Key(kKeyEnter);  // the file name
  Key(kKeyEnter);  // "Eksport zakończony."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-8AR 2017(0) ABC.xml"})) << AllShots();
  std::vector<std::string> always;
  // Two runs of twelve months, P_189 to P_200 and P_201 to P_212, are written for every month,
  // with zeros where a month is empty.
  for (int p = 189; p <= 212; ++p) always.push_back("<P_" + std::to_string(p) + ">");
  // May is the fifth number of each run: P_69 for January gives P_73, P_165 gives P_169, P_177
  // gives P_181. P_72 and P_74, April and June of the first item, must be left out, which catches
  // a shift by one month.
  std::vector<std::string> parts = {
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2015/12/21/3014/\" "
      "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/\">",
      "<KodFormularza kodSystemowy=\"PT-8AR (6)\" kodPodatku=\"PPR\" rodzajZobowiazania=\"P\" "
      "wersjaSchemy=\"1-0E\">PIT-8AR</KodFormularza>",
      "<WariantFormularza>6</WariantFormularza>", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>", "<Rok>2017</Rok>",
      "<KodUrzedu>1471</KodUrzedu>", "<Podmiot1 rola=\"Płatnik\">", "<P_73>200</P_73>", "<P_169>126</P_169>",
      "<P_181>326.00</P_181>", "<P_193>1</P_193>", "<P_205>325.00</P_205>", "<P_189>0</P_189>",
      "<P_212>0.00</P_212>", "<Pouczenie1>", "<Pouczenie2>"};
  parts.insert(parts.end(), always.begin(), always.end());
  ExpectParts(Xml(), parts, {"<P_72>", "<P_74>", "<P_188>", "ORD-ZU"});
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"2|2017"}));
  // The number of the register row is kept as text on the February record, right-aligned, so the
  // comparison includes the leading spaces.
  EXPECT_EQ(OldMonths(2017, "KW1")[1], "         1");  // ten wide
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class Pit8arRows : public Pit8ar {
 protected:
  // The annual returns table holds other kinds of return too. TYP and L01 are read in front of the
  // wanted fields, rows of kind 9 are kept, and the first two characters are cut off, so each
  // result starts with the year from L01.
  std::vector<std::string> Rows(const std::string& fields) {
    std::vector<std::string> kept;
    for (const std::string& r : Returns("TYP,L01," + fields))
      if (r.rfind("9|", 0) == 0) kept.push_back(r.substr(2));
    return kept;
  }
  // Oblicz (or Modyfikuj) on May with the payer's remuneration typed on the
  // last page.
  static void MayWindow(char item, const char* remuneration, const char* typedN06 = nullptr, int downs = 4) {
    for (int i = 0; i < downs; ++i) Key(kKeyDown);
    Key(item);
    if (typedN06) {
      for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // N06
      Type(typedN06);
      Key(kKeyEnter);
    }
    // Three pages down lead to the last of the four pages, where the sum is passed over on the way
    // from N22 to the remuneration.
    for (int i = 0; i < 3; ++i) Key(kKeyPgDn);
    Key(kKeyEnter);  // N22
    Key(kKeyEnter);  // N23, past the sum
    Type(remuneration);
    Key(kKeyEnter);
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);  // no order
  }
};

TEST_F(Pit8arRows, TheFirstEntryMakesTheTwelveMonthsAndObliczComputesMay) {
  Year(2021);
  Firm();
  MayContracts(2021);
  Key('t');
  MayWindow('o', "1");
  Key(kKeyEsc);
  // The second entry within the same run must find the twelve rows and add none.
  Key('t');  // a second entry
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  const std::vector<std::string> rows = Rows("K01,DAT,N01,N06,O04,N25,O05");
  ASSERT_EQ(rows.size(), 12u) << AllShots();
  EXPECT_EQ(rows[0], "2021|1|2021-01-01|None|None|None|None|None");
  // N01 holds 200 and N06 holds 126. O04 is 326, and O05 is 326 less the N25 of 1, so 325.
  EXPECT_EQ(rows[4], "2021|5|2021-05-01|200|126|326.0|1|325.0") << AllShots();
  // The first 18 characters are the year, the month and the first day of that month; the amounts
  // after them are not compared.
  EXPECT_EQ(rows[11].substr(0, 18), "2021|12|2021-12-01");
  EXPECT_EQ(InShots("4/4"), 1) << AllShots();
}

TEST_F(Pit8arRows, ModyfikujKeepsATypedItemThatObliczReplaces) {
  Year(2021);
  Firm();
  MayContracts(2021);
  Key('t');
  MayWindow('o', "1");
  // The list still stands on May after the first window, so no steps down are needed.
  MayWindow('m', "1", "100", 0);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  // The typed 100 replaces the collected 126, and the totals follow it: 200 + 100 = 300, less 1 is
  // 299.
  EXPECT_EQ(Rows("K01,N01,N06,O04,O05")[4], "2021|5|200|100|300.0|299.0") << AllShots();
  Key('t');
  // A new run opens the list on January again, so the default four steps apply. Oblicz collects
  // the contracts once more and N06 returns to 126.
  MayWindow('o', "1");
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(Rows("K01,N01,N06,O04,O05")[4], "2021|5|200|126|326.0|325.0") << AllShots();
}

TEST_F(Pit8arRows, TheDeclarationOf2021WithItsFormData) {
  Year(2021);
  Firm();
  MayContracts(2021);
  Key('t');
  MayWindow('o', "1");
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  // January's and May's postponement flags set on the January row.
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  DbfTable* t = AnnualReturnsBinding.table;
  // Records are numbered from 1 and the month is read from K01, so the January row is found by its
  // content and not by its place.
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    ASSERT_EQ(d4go(t, r), 0);
    if (f4long(BoundField(&AnnualReturnsBinding, "K01")) != 1) continue;
    // A01 and A02 of this row hold the purpose and its kind, so January's flag is in A09, while
    // May's is in A05. They come out as P_430 and P_434, the first and fifth of the twelve.
    f4assign(BoundField(&AnnualReturnsBinding, "A09"), "T");
    f4assign(BoundField(&AnnualReturnsBinding, "A05"), "T");
    ASSERT_EQ(d4write(t, r), 0);
  }
  d4close(t);
  AnnualReturnsBinding.table = nullptr;
  Key('t');
  Key('e');
  Key(kKeyEnter);  // "1. ZŁOŻENIE" from the purpose's list
  Snap();          // "Cel złożenia formularza"
  Key(kKeyF2);
  Key(kKeyEnter);  // the file name
  Key(kKeyEnter);  // "Eksport zakończony."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_GE(InShots("Przesunięcie terminu przekazania podatku:"), 1) << AllShots();
  ASSERT_EQ(XmlFiles().size(), 1u) << AllShots();
  // May is again the fifth of each run: P_10 gives P_14, P_70 gives P_74, P_394 gives P_398, and
  // so on up to P_422.
  std::vector<std::string> parts = {
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/04/02/10564/\" "
      "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/\">",
      "<KodFormularza kodSystemowy=\"PT-8AR (11)\" kodPodatku=\"PPR\" rodzajZobowiazania=\"P\" "
      "wersjaSchemy=\"1-0E\">PIT-8AR</KodFormularza>",
      "<WariantFormularza>11</WariantFormularza>", "<OsobaNiefizyczna>", "<NIP>1234563218</NIP>",
      "<P_14>200</P_14>", "<P_74>126</P_74>", "<P_398>326.00</P_398>", "<P_410>1</P_410>",
      "<P_422>325.00</P_422>", "<P_430>1</P_430>", "<P_434>1</P_434>", "<Pouczenia>1</Pouczenia>"};
  // The tax due is written for all twelve months, P_418 to P_429, so the empty months need their
  // elements as well.
  for (int p = 418; p <= 429; ++p) parts.push_back("<P_" + std::to_string(p) + ">");
  ExpectParts(Xml(), parts, {"<P_7>", "<P_431>", "<P_9>", "<P_13>", "<P_15>", "etd:NIP", "ORD-ZU"});
  // The register row's number on the January row, the signer defaulted.
  EXPECT_EQ(Rows("K01,N49,A01,A02")[0], "2021|1|1|1|1");
  // Nothing was typed in the signer's fields: accepting the window stored the name and function
  // from the payer's record.
  EXPECT_EQ(Returns("TYP,H01,H02")[0], "9|Jan Nowak|Prezes");
}

TEST_F(Pit8arRows, The2018MonthsAreCarriedOverOnceIntoTheirOwnRows) {
  Year(2018);
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  DbfTable* old = LumpSumMonthsBinding.table;
  // Record 5 is May in the old table. Its C06, C14, RE3, C16 and RE4 are expected in N01, N23,
  // O04, N25 and O05 of the new row.
  ASSERT_EQ(d4go(old, 5), 0);
  for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
           {"C06", 200}, {"C14", 126}, {"RE3", 326}, {"C16", 1}, {"RE4", 325}})
    f4assign_double(BoundField(&LumpSumMonthsBinding, name), value);
  ASSERT_EQ(d4write(old, 5), 0);
  d4close(old);
  LumpSumMonthsBinding.table = nullptr;
  // An annual return of another kind dated in 2018 among the months.
  ASSERT_EQ(OpenAnnualReturnsTable(0, '9'), 0);
  DbfTable* t = AnnualReturnsBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(BoundField(&AnnualReturnsBinding, "TYP"), "8");
  f4assign(BoundField(&AnnualReturnsBinding, "DAT"), "20180301");
  f4assign_double(BoundField(&AnnualReturnsBinding, "N01"), 7);
  ASSERT_EQ(d4append(t), 0);
  d4close(t);
  AnnualReturnsBinding.table = nullptr;
  Key('t');
  Key(kKeyEsc);
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(CarryOverPit8ar2018(), 0);  // no table open: nothing
  const std::vector<std::string> rows = Rows("K01,RWS,N01,N23,O04,N25,O05");
  ASSERT_EQ(rows.size(), 12u) << AllShots();
  // Carried rows have 99 in RWS, and an empty month arrives as 0 where a row made new would be
  // blank. The return of kind 8 must come through with its own amount and no such mark.
  EXPECT_EQ(rows[0], "2018|1|99|0|0|0.0|0|0.0");
  EXPECT_EQ(rows[4], "2018|5|99|200|126|326.0|1|325.0");
  EXPECT_EQ(Returns("TYP,N01,RWS")[12], "8|7|None");
  // A second entry carries nothing: the old table's change stays there.
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  ASSERT_EQ(d4go(LumpSumMonthsBinding.table, 5), 0);
  // The old table is changed after the carry-over, so a second one would show itself as 999 in N01
  // in place of 200.
  f4assign_double(BoundField(&LumpSumMonthsBinding, "C06"), 999);
  ASSERT_EQ(d4write(LumpSumMonthsBinding.table, 5), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(Rows("K01,N01")[4], "2018|5|200");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The versions from 2022: the months written straight into the year's
// rows, the purpose window, the e-declaration and the printout.
class Pit8arFrom2022 : public Pit8arRows {
 protected:
  using Amounts = std::vector<std::pair<const char*, const char*>>;
  static std::string Trimmed(const char* name) {
    // Reads the field of the current record as text without the padding of a right-aligned number,
    // so that it compares with plain text such as 900.50.
    return FldQStr(BoundField(&AnnualReturnsBinding, name), kQsTrimLeft | kQsTrimRight);
  }
  // The firm with its PIT office's code in TLX's characters 5 to 8.
  void Bakery() {
    // Firm writes the whole record first, and two of its fields are then replaced, so the order
    // matters.
    Firm();
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "TLX"), "99991471");
    f4assign(BoundField(&TaxpayerBinding, "SKN"), "Piekarnia Róża"_cp);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // The fields of months 1, 2, ... of the working year's rows.
  void Months(const std::vector<Amounts>& months) {
    // Opening with kind 9 also creates the year's month rows, so the loop finds them even before
    // any screen has been run.
    ASSERT_EQ(OpenAnnualReturnsTable(0, '9'), 0);
    DbfTable* t = AnnualReturnsBinding.table;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      const long m = f4long(BoundField(&AnnualReturnsBinding, "K01"));
      // Skips other kinds of return and months beyond the list. A list with one entry therefore
      // changes January alone and leaves the other months as they were.
      if (f4char(BoundField(&AnnualReturnsBinding, "TYP")) != '9' || m < 1 || m > static_cast<long>(months.size()))
        continue;
      for (const auto& [name, value] : months[static_cast<std::size_t>(m - 1)])
        f4assign(BoundField(&AnnualReturnsBinding, name), value);
      ASSERT_EQ(d4write(t, r), 0);
    }
    d4close(t);
    AnnualReturnsBinding.table = nullptr;
  }
  // " Eksportuj PIT-8AR " with the purpose window accepted as it opens
  // (for a correction also the kind from its list).
  void Export(bool correction = false) {
    Key('t');
    Key('e');
    Key(kKeyEnter);  // the purpose from its list
    // A correction shows one more list, for its kind, so it needs an extra Enter; a first filing
    // would get that key in the wrong window.
    if (correction) Key(kKeyEnter);
    Snap();
    Key(kKeyF2);
    Key(kKeyEnter);  // the file name as made
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunContracts();
  }
  // The January and February of the examples (the month form's results).
  const std::vector<Amounts> kTwoMonths = {
      {{"N01", "1200"}, {"O04", "1200"}, {"N25", "12"}, {"O05", "1188"}, {"O07", "1188"}},
      {{"N01", "800"}, {"O01", "100.50"}, {"O04", "900.50"}, {"N25", "9"}, {"O05", "891.50"}, {"O06", "50"},
       {"O07", "841.50"}},
      {}};
};

TEST_F(Pit8arFrom2022, TheMonthFormRecomputesTheSumTheTaxAndTheTaxAfterTheReduction) {
  // In 2024 the sum is 800 + 100.50 = 900.50, less 9 is 891.50, less the reduction of 50 is
  // 841.50. In the second case 100 - 120 stops at 0 and the reduction cannot take it lower. In
  // 2023 the interest in N35 stays out of the sum, so 5 + 7 gives 12.
  struct Case {
    int year;
    Amounts typed;
    const char *o04, *o05, *o07;
  } cases[] = {
      {2024, {{"N01", "800"}, {"O01", "100.50"}, {"N25", "9"}, {"O06", "50"}}, "900.50", "891.50", "841.50"},
      {2024, {{"N01", "100"}, {"N25", "120"}, {"O06", "30"}}, "100.00", "0.00", "0.00"},
      // The items of the later form only: N33, N34 and the interest N35.
      {2023, {{"N33", "5"}, {"N34", "7"}, {"N35", "1000"}, {"O06", "20"}}, "12.00", "12.00", "0.00"},
      // 2022 has no reduction: O07 is left as it is.
      {2022, {{"N32", "40"}, {"N25", "1"}, {"O07", "3.00"}}, "40.00", "39.00", "3.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, '9'), 0);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 2), 0);
    // The record is blanked in memory, so each case starts from its typed fields and nothing
    // stored.
    d4blank(AnnualReturnsBinding.table);
    for (const auto& [name, value] : c.typed) f4assign(BoundField(&AnnualReturnsBinding, name), value);
    Pit8arRecompute();
    EXPECT_EQ(Trimmed("O04"), c.o04);
    EXPECT_EQ(Trimmed("O05"), c.o05);
    EXPECT_EQ(Trimmed("O07"), c.o07);
    // Clears the changed mark of the record, so that closing the table does not write the trial
    // amounts to disk.
    d4changed(AnnualReturnsBinding.table, 0);
    d4close(AnnualReturnsBinding.table);
    AnnualReturnsBinding.table = nullptr;
  }
}

TEST_F(Pit8arFrom2022, TheDeclarationOf2024) {
  Year(2024);
  Bakery();
  std::vector<Amounts> months = kTwoMonths;
  // The flag of every month is stored on the January row: A03 there means March, which comes out
  // as P_505, while P_503 and P_504 of January and February are left out.
  months[0].push_back({"A03", "T"});  // March deferred
  Months(months);
  Export();
  EXPECT_GE(InShots("Cel złożenia formularza"), 1) << AllShots();
  // The export's name takes the national letters' plain forms.
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-8AR 2024(0) Piekarnia Roza.xml"})) << AllShots();
  // January and February take the first two numbers of each run, for example 1200 in P_10 and 800
  // in P_11. P_466 is 1 because February has a reduction, which goes to P_468; January has none,
  // so P_467 is absent. The tax after the reduction stands in P_479 and P_480.
  std::vector<std::string> parts = {
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2024/10/10/13525/\" "
      "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">",
      "<KodFormularza kodSystemowy=\"PT-8AR (14)\" kodPodatku=\"PPR\" rodzajZobowiazania=\"P\" "
      "wersjaSchemy=\"1-0E\">PIT-8AR</KodFormularza>",
      "<WariantFormularza>14</WariantFormularza>", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>",
      "<KodUrzedu>1471</KodUrzedu>", "<Podmiot1 rola=\"Płatnik\">", "<OsobaNiefizyczna>", "<P_10>1200</P_10>",
      "<P_11>800</P_11>", "<P_167>100.50</P_167>", "<P_430>1200.00</P_430>", "<P_431>900.50</P_431>",
      "<P_442>12</P_442>", "<P_443>9</P_443>", "<P_454>1188.00</P_454>", "<P_455>891.50</P_455>",
      "<P_466>1</P_466>", "<P_468>50.00</P_468>", "<P_479>1188.00</P_479>", "<P_480>841.50</P_480>",
      "<P_505>1</P_505>", "<Pouczenia>1</Pouczenia>"};
  // These are the tax amounts from March to December, months without data that still have to be
  // written, here with two decimals.
  for (int p = 456; p <= 465; ++p) parts.push_back("<P_" + std::to_string(p) + ">0.00</P_" + std::to_string(p) + ">");
  ExpectParts(Xml(), parts, {"<P_7>", "<P_467>", "<P_469>", "<P_481>", "<P_491>", "<P_503>", "<P_504>", "ORD-ZU"});
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"2|2024"}));
  EXPECT_EQ(Rows("K01,N49,A01,A02,A03")[0], "2024|1|1|1|1|T");
  EXPECT_EQ(Returns("TYP,H01,H02")[0], "9|Jan Nowak|Prezes");
}

TEST_F(Pit8arFrom2022, TheVersionsOf2022And2023) {
  // A number does not keep its meaning between versions: P_430 is January's sum in the form of
  // 2024 but January's tax after the remuneration in that of 2022. Expected parts cannot be copied
  // from one year to another.
  struct Case {
    int year;
    std::vector<std::string> present, absent;
  } cases[] = {
      {2023,
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2023/11/08/12979/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">",
        "kodSystemowy=\"PT-8AR (13)\"", "<WariantFormularza>13</WariantFormularza>", "<P_466>2</P_466>",
        "<P_479>1188.00</P_479>", "<P_505>1</P_505>"},
       {"<P_467>", "<P_468>", "<P_478>", "<P_444>"}},
      {2022,
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2022/04/15/11486/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/\">",
        "kodSystemowy=\"PT-8AR (12)\"", "<WariantFormularza>12</WariantFormularza>", "<P_10>1200</P_10>",
        "<P_406>1200.00</P_406>", "<P_418>12</P_418>", "<P_430>1188.00</P_430>", "<P_441>0.00</P_441>",
        "<P_444>1</P_444>"},
       {"<P_429>", "<P_466>", "<P_505>", "<P_442>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    std::filesystem::remove_all(data + "/spool");
    // The reader of the exported file wants exactly one, so the file of the case before is
    // removed.
    for (const std::string& f : XmlFiles()) std::filesystem::remove(data + "/" + f);
    Year(c.year);
    Bakery();
    std::vector<Amounts> months = kTwoMonths;
    // Takes O07 and then O06 off February's list; this relies on their being the last two entries.
    // The O06 of 0 put in their place makes the 2023 form write 2 in P_466 and no reduction
    // amounts.
    months[1].pop_back();
    months[1].pop_back();
    months[1].push_back({"O06", "0"});  // no reduction in the year
    months[0].push_back({"A03", "T"});
    Months(months);
    Export();
    ExpectParts(Xml(), c.present, c.absent);
  }
}

TEST_F(Pit8arFrom2022, EscInThePurposeWindowWritesNothing) {
  Year(2024);
  Bakery();
  Months(kTwoMonths);
  Key('t');
  Key('e');
  Key(kKeyEsc);  // the window
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_TRUE(XmlFiles().empty()) << AllShots();
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) {
    EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
  }
  // Leaving the window must keep neither the purpose nor the signer nor a register number, so the
  // January row is as it was.
  EXPECT_EQ(Returns("TYP,A01,H01,N49")[0], "9|||None");
}

TEST_F(Pit8arFrom2022, AFileThatCannotBeWrittenLeavesNoRegisterRow) {
  Year(2024);
  Bakery();
  Months(kTwoMonths);
  const std::string taken = data + "/PIT-8AR 2024(0) Piekarnia Roza.xml.tmp";
  // A folder with the name of the writer's temporary file makes opening that file fail, whatever
  // rights the user running the tests has.
  std::filesystem::create_directory(taken);
  Key('t');
  Key('e');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEnter);  // the file name as made
  Key(kKeyEnter);  // the writer's message
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) {
    EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
  }
  // A blank N49 shows that the month row was not tied to a register row when the write failed.
  EXPECT_EQ(Rows("K01,N49")[0], "2024|1|None") << AllShots();
  EXPECT_EQ(InShots("Eksport zakończony."), 0) << AllShots();
}

// Without the payer's NIP the export is refused before the purpose
// window: the warning names it, and there is no file and no register row.
TEST_F(Pit8arFrom2022, WithoutThePayersNipNoFileAndNoRegisterRow) {
  Year(2024);
  Bakery();
  Months(kTwoMonths);
  // This comes after Bakery, which would otherwise put the NIP back. The full name stays filled,
  // so the NIP alone causes the refusal.
  SetTaxpayer({{"NIP", ""}});
  Key('t');
  Key('e');
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(InShots("Brak danych płatnika wymaganych w pliku:"), 1) << AllShots();
  EXPECT_EQ(InShots("Popraw dane firmy ADMINISTRATOR/PODATNIK."), 1) << AllShots();
  EXPECT_TRUE(XmlFiles().empty()) << AllShots();
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
  EXPECT_EQ(Rows("K01,N49")[0], "2024|1|None") << AllShots();
}

TEST_F(Pit8arFrom2022, ThePrintoutOf2024) {
  Year(2024);
  Bakery();
  std::vector<Amounts> months = kTwoMonths;
  months[0].push_back({"A03", "T"});
  Months(months);
  PrintIntoSpool();
  Key('t');
  Key('8');        // " PIT-8AR "
  Key(kKeyEnter);  // the purpose from its list
  Key(kKeyF2);
  Type("N");         // no zero amounts
  Key(kKeyF2);       // the print options
  Key(kKeyF2, 100);  // the preview prints
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  const std::string out = Printed();
  // The spaces in front matter: they match a right-aligned zero but not the end of an amount such
  // as 1200.00. The next check does the same for whole numbers at the end of a line.
  EXPECT_EQ(out.find("        0.00"), std::string::npos) << out;
  EXPECT_EQ(out.find("           0\n"), std::string::npos) << out;
  for (const char* part : {"1234563218", " 6. [X]", " 8. [X]", "466. [X]", "505. [X]",
                           "1200.00", "841.50", "   50.00", "Jan Nowak", "Prezes", "PIT-8AR (14)", "6/6"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  for (const char* part : {"519. [X]", "516. [X]", "503. [X]"})
    EXPECT_EQ(out.find(part), std::string::npos) << part;
  const PrintoutKey key{1, 5, 0, 0, 2024};
  EXPECT_TRUE(PrintoutExists(&key));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

TEST_F(Pit8arFrom2022, ACorrectionAfterASentFilingCarriesItsKindAndReasons) {
  Year(2024);
  Bakery();
  Months(kTwoMonths);
  Export();
  ASSERT_EQ(XmlFiles().size(), 1u) << AllShots();
  // The first file is removed so that the correction's file, numbered 1 in its name, is the only
  // one found below.
  std::filesystem::remove(data + "/" + XmlFiles()[0]);
  // The filing was sent; the January row asks for a correction.
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
  // The correction follows a filing marked as sent and given a reference number.
  f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(BoundField(&EFilingRegisterBinding, "NRF"), "ABC123");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
  d4close(EFilingRegisterBinding.table);
  EFilingRegisterBinding.table = nullptr;
  // A list of one month touches the January row alone: the purpose becomes 2, its kind 1, and I01
  // holds the reason for the attachment.
  Months({{{"A01", "2"}, {"A02", "1"}, {"I01", "Błędna kwota"_cp}}});
  Export(true);
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-8AR 2024(1) Piekarnia Roza.xml"})) << AllShots();
  ExpectParts(Xml(),
              {"<CelZlozenia poz=\"P_6\">2</CelZlozenia>", "<P_7>1</P_7>", "ORD-ZU (3)", "<zzu:P_13>Błędna kwota</zzu:P_13>",
               "<P_430>1200.00</P_430>"},
              {});
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK").size(), 2u);
  // The January row now points to the second register row, that of the correction, and no longer
  // to the filing.
  EXPECT_EQ(Rows("K01,N49")[0], "2024|1|2");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// 2022 on the pre-printed form: pages without the form, 79 wide, shifted
// as asked; a correction without reasons asks for them before ORD-ZU.
TEST_F(Pit8arFrom2022, A2022CorrectionOnThePrePrintedForm) {
  Year(2022);
  Bakery();
  std::vector<Amounts> months = kTwoMonths;
  // The purpose and kind are set but no reason in I01, which is what makes the program ask for one
  // before the attachment.
  months[0].insert(months[0].end(), {{"A03", "T"}, {"A01", "2"}, {"A02", "2"}});
  Months(months);
  PrintIntoSpool();
  Key('t');
  Key('8');
  Key(kKeyEnter);  // "2. KOREKTA "
  Key(kKeyEnter);  // the kind as kept
  Key(kKeyF2);
  Snap();          // the print options
  Key(kKeyEnter);
  Type("T");       // the pre-printed form
  Key(kKeyEnter);
  Key(kKeyEnter);  // from page 1
  Key(kKeyEnter);  // to page 5
  // The shift of 3 columns typed here is the 3 in the width limit of 82 at the end.
  Type("3");       // page 1's X shift
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyF2, 100);
  Key(kKeyEnter, 300);
  Snap();          // the reasons asked for
  Type("Zła kwota");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2);       // the attachment's print options
  Key(kKeyF2, 100);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  const std::string out = Printed();
  for (const char* part : {"X", "1200.00", "Jan Nowak", "ORD-ZU", "Zła kwota"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
  // The titles and box numbers are already on the paper, so they must not be printed; the amounts,
  // the signer and the X marks must.
  for (const char* part : {"PIT-8AR (12)", "ZEZNANIE", "444. ["}) EXPECT_EQ(out.find(part), std::string::npos) << part;
  // The reason typed during printing has to be kept on the row and not just printed.
  EXPECT_EQ(Returns("TYP,I01")[0], "9|" + AsRead("Zła kwota"));
  // The form's pages: page 1 shifted three columns to the right, none wider
  // than the pre-printed form's 79 columns and its shift.
  const std::size_t form = out.find("       1234563218\n");
  ASSERT_NE(form, std::string::npos) << out;
  std::size_t widest = 0;
  // Measures line by line from the payer's number on, and takes the end of the text when the last
  // line has no line break. The limit is 79 + 3 = 82 columns.
  for (std::size_t at = form, end; at < out.size(); at = end + 1) {
    end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    widest = std::max(widest, end - at);
  }
  EXPECT_LE(widest, 82u) << out;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The text forms to 2021: the yearly table's items before 2018 (the print
// options ask the correction and the filler), the annual rows after.
TEST_F(Pit8arRows, TheTextFormsOf2017And2021) {
  // The two years take different paths: 2017 prints from the yearly table and gets the filler's
  // name typed in, 2021 prints from the annual rows with the signer taken from the payer's record.
  struct Case {
    int year;
    std::vector<const char*> present, absent;
  } cases[] = {
      {2017, {"PIT-8AR (6)", " 6. [X]", " 7. [X]", "   126", "  326.00", "  325.00", "Anna", "Kowalska"},
       {"220. [X]", "221. [X]"}},
      {2021, {"PIT-8AR (11)", " 6. [X]", " 8. [X]", "  200", "  326.00", "Jan Nowak", "Prezes", "5/5"},
       {"443. [X]", "445. [X]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    // The spool is emptied for each year, because both forms contain texts such as 326.00 and the
    // output of 2017 could satisfy the checks of 2021.
    std::filesystem::remove_all(data + "/spool");
    Year(c.year);
    Firm();
    MayContracts(c.year);
    PrintIntoSpool();
    Key('t');
    if (c.year == 2017) {
      for (int i = 0; i < 4; ++i) Key(kKeyDown);
      Key('o');
      for (int i = 0; i < 14; ++i) Key(kKeyEnter);
      Type("1");
      Key(kKeyEnter);
      Key(kKeyF2);
      Key(kKeyEsc);  // no order
      Key('8');        // " PIT-8AR "
      Key(kKeyEnter);  // not a correction
      // The surname is asked before the first name, so the two must be typed in this order.
      Type("Kowalska");
      Key(kKeyEnter);
      Type("Anna");
      Key(kKeyEnter);
    } else {
      MayWindow('o', "1");
      Key('8');
      Key(kKeyEnter);  // the purpose from its list
      Key(kKeyF2);
    }
    Snap();
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Key(kKeyEnter, 300);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunContracts();
    const std::string out = Printed();
    for (const char* part : c.present) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out << AllShots();
    for (const char* part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part;
    // The printed form is recorded for the whole year, with zeros in place of the month, under the
    // same key layout for both storages.
    const PrintoutKey key{1, 5, 0, 0, c.year};
    EXPECT_TRUE(PrintoutExists(&key));
  }
}

}  // namespace
