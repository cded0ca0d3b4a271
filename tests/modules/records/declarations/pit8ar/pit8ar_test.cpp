// The PIT-8AR register of the lump-sum tax: the contracts of a month by
// kind, the yearly table before 2018 and the annual rows from 2018 through
// the contracts' " PIT-R " on the headless console, the payment order and
// the e-declaration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/cp_literal.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class Pit8ar : public pit11test::Pit11Test {
 protected:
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
    const std::string year = std::to_string(y);
    AddPersons({{{"NAZ", "A"}}});
    AddContracts(y, {Contract("3", year + "0510", "90"), Contract("4", year + "0520", "36"),
                     Contract("5", year + "0515", "200"), Contract("1", year + "0511", "180"),
                     // Billed in May of the year before: not this May's.
                     Contract("3", std::to_string(y - 1) + "0512", "1000")});
  }
  void Firm() {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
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
    if (files.size() != 1) return {};
    const std::string file = data + "/" + files[0];
    EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
    return quiltest::ReadFile(file);
  }
  static void ExpectParts(const std::string& xml, const std::vector<std::string>& present,
                          const std::vector<std::string>& absent) {
    for (const std::string& part : present) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    for (const std::string& part : absent) EXPECT_EQ(xml.find(part), std::string::npos) << part;
  }
};

TEST_F(Pit8ar, TheContractsOfAMonthByKind) {
  Year(2017);
  MayContracts(2017);
  // December's contract of the year before billed in January is January's.
  AddContracts(2016, {Contract("4", "20170105", "44"), Contract("4", "20161205", "55")});
  struct Case {
    int month, foreign;
    double tax;
  } cases[] = {{5, 0, 126}, {5, 1, 200}, {1, 0, 44}, {6, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month * 10 + c.foreign);
    ASSERT_EQ(OpenContractsTable(2017, 0), 0);
    double tax = -1;
    EXPECT_EQ(SumFlatRateContractTax(c.month, c.foreign, &tax), 0);
    EXPECT_DOUBLE_EQ(tax, c.tax);
    d4close(ContractsBinding.table);
    ContractsBinding.table = nullptr;
  }
}

TEST_F(Pit8ar, ANewYearsTableHasItsTwelveMonthsOnce) {
  Year(2016);
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  const std::vector<std::string> rows = OldMonths(2016, "MIE,C01,RE4,KOR");
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "1|None|None|");
  EXPECT_EQ(rows[11], "12|None|None|");
}

TEST_F(Pit8ar, ObliczCollectsTheMonthComputesAndPays) {
  Year(2017);
  Firm();
  MayContracts(2017);
  Key('t');  // " PIT-R "
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  Key('o');  // " Oblicz " on May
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
  EXPECT_EQ(rows[4], "5|200|126|1|326.0|325.0") << AllShots();
  EXPECT_EQ(rows[3], "4|None|None|None|None|None");
  EXPECT_EQ(InShots("Maj 2017"), 1) << AllShots();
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
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);    // to item 7 (item 5 has no field)
  Type("12,34");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // no order
  Key('e');      // " Eksportuj PIT-8AR "
  Key(kKeyEsc);  // "Czy korekta?": a filing
  Key(kKeyEnter);  // the file name as made
  Key(kKeyEnter);  // "Eksport zakończony."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(OldMonths(2014, "C06,C14,C16")[0], "1234|1234|1234") << AllShots();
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
  for (int p = 189; p <= 212; ++p) always.push_back("<P_" + std::to_string(p) + ">");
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
  EXPECT_EQ(OldMonths(2017, "KW1")[1], "         1");  // ten wide
}

}  // namespace

namespace {

class Pit8arRows : public Pit8ar {
 protected:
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
  Key('t');  // a second entry
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  const std::vector<std::string> rows = Rows("K01,DAT,N01,N06,O04,N25,O05");
  ASSERT_EQ(rows.size(), 12u) << AllShots();
  EXPECT_EQ(rows[0], "2021|1|2021-01-01|None|None|None|None|None");
  EXPECT_EQ(rows[4], "2021|5|2021-05-01|200|126|326.0|1|325.0") << AllShots();
  EXPECT_EQ(rows[11].substr(0, 18), "2021|12|2021-12-01");
  EXPECT_EQ(InShots("4/4"), 1) << AllShots();
}

TEST_F(Pit8arRows, ModyfikujKeepsATypedItemThatObliczReplaces) {
  Year(2021);
  Firm();
  MayContracts(2021);
  Key('t');
  MayWindow('o', "1");
  MayWindow('m', "1", "100", 0);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunContracts();
  EXPECT_EQ(Rows("K01,N01,N06,O04,O05")[4], "2021|5|200|100|300.0|299.0") << AllShots();
  Key('t');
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
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    ASSERT_EQ(d4go(t, r), 0);
    if (f4long(BoundField(&AnnualReturnsBinding, "K01")) != 1) continue;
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
  std::vector<std::string> parts = {
      "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/04/02/10564/\" "
      "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/\">",
      "<KodFormularza kodSystemowy=\"PT-8AR (11)\" kodPodatku=\"PPR\" rodzajZobowiazania=\"P\" "
      "wersjaSchemy=\"1-0E\">PIT-8AR</KodFormularza>",
      "<WariantFormularza>11</WariantFormularza>", "<OsobaNiefizyczna>", "<NIP>1234563218</NIP>",
      "<P_14>200</P_14>", "<P_74>126</P_74>", "<P_398>326.00</P_398>", "<P_410>1</P_410>",
      "<P_422>325.00</P_422>", "<P_430>1</P_430>", "<P_434>1</P_434>", "<Pouczenia>1</Pouczenia>"};
  for (int p = 418; p <= 429; ++p) parts.push_back("<P_" + std::to_string(p) + ">");
  ExpectParts(Xml(), parts, {"<P_7>", "<P_431>", "<P_9>", "<P_13>", "<P_15>", "etd:NIP", "ORD-ZU"});
  // The register row's number on the January row, the signer defaulted.
  EXPECT_EQ(Rows("K01,N49,A01,A02")[0], "2021|1|1|1|1");
  EXPECT_EQ(Returns("TYP,H01,H02")[0], "9|Jan Nowak|Prezes");
}

TEST_F(Pit8arRows, The2018MonthsAreCarriedOverOnceIntoTheirOwnRows) {
  Year(2018);
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  DbfTable* old = LumpSumMonthsBinding.table;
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
  EXPECT_EQ(rows[0], "2018|1|99|0|0|0.0|0|0.0");
  EXPECT_EQ(rows[4], "2018|5|99|200|126|326.0|1|325.0");
  EXPECT_EQ(Returns("TYP,N01,RWS")[12], "8|7|None");
  // A second entry carries nothing: the old table's change stays there.
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  ASSERT_EQ(d4go(LumpSumMonthsBinding.table, 5), 0);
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
