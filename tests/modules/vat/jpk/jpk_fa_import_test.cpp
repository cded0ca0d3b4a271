// " JPK_FA import ": an exported file read back into emptied registers
// gives the documents and positions again (dbfread), a second import finds
// them all existing, a euro invoice gets its rate and an OSS invoice its
// country and rate kinds, and files that disagree with themselves, declare
// a document type or belong to another taxpayer or year write nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "modules/vat/jpk/jpk_exports.h"
#include "platform/dbf_io.h"
#include "tests/modules/vat/jpk/jpk_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using jpktest::Line;
using jpktest::Sale;

class JpkFaImportTest : public jpktest::JpkScreen {
 protected:
  void SetUp() override {
    JpkScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseYear(2019, "20190630"));
    folder = data + "/import";
    fs::create_directory(folder);
    // The files the tests write by hand are made short, some broken on
    // purpose; those the program exports here are judged.
    for (const char* name : {"EURO.XML", "OSS.XML", "PLIK.XML"}) quiltest::LeaveXmlUnjudged(folder + "/" + name);
    std::snprintf(RegisterOptions.jpkFaImportDir, sizeof RegisterOptions.jpkFaImportDir, "%s", folder.c_str());
    ASSERT_NO_FATAL_FAILURE(Returns(1));
  }
  // June 2019 exported as JPK_FA (1) into the import folder; the sales
  // tables removed.
  void ExportedJune() {
    ASSERT_NO_FATAL_FAILURE(AddSales({Sale{.number = 1, .date = "20190614"},
                                      Sale{.number = 2, .date = "20190620", .lines = {Line{2, 8, 200, 16, "Usługa", 2},
                                                                                      Line{4, 0, 50, 0}},
                                           .buyer = "Nabywca Łódź Sp. j."}}));
    OpenTables(1);
    uitest::Type("6");
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyF2);
    for (int i = 0; i < 3; ++i) uitest::Key(kKeyEnter);
    ASSERT_EQ(JpkFaInvoiceExport(1), 0);
    platform::HeadlessClearScript();
    CloseAll();
    const std::string name = "JPK_FA_2019-06_00_Firma_Testowa.XML";
    ASSERT_TRUE(fs::exists(data + "/" + name)) << Shown();
    fs::rename(data + "/" + name, folder + "/" + name);
    for (const char* t : {"Q5SPRZ19", "Q5SPRE19"})
      for (const char* ext : {".DBF", ".MDX"}) fs::remove(data + "/" + t + ext);
  }
  // The import run: the folder proposed, the first file, ordinary invoices,
  // then the answers given.
  void Import(std::initializer_list<int> answers) {
    OpenTables(1);
    uitest::Snapshots().clear();
    uitest::Key(kKeyEnter);  // the folder
    uitest::Snap();
    uitest::Key(kKeyEnter);  // the first file
    uitest::Key(kKeyEsc);    // not as invoices to receipts
    for (int key : answers) {
      uitest::Snap();
      uitest::Key(key);
    }
    for (int i = 0; i < 3; ++i) uitest::Key(kKeyEsc);
    EXPECT_EQ(JpkFaInvoiceImport(1), 0);
    platform::HeadlessClearScript();
    CloseAll();
  }
  // The rows read byte for byte (latin-1) and shown in UTF-8 from the
  // program's code page.
  std::vector<std::string> Read(const std::string& file, const std::string& fields) {
    std::vector<std::string> rows = DbfRows(file, fields, "encoding='latin-1'");
    for (std::string& row : rows) {
      std::string bytes;
      for (std::size_t i = 0; i < row.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(row[i]);
        if (c >= 0xC0 && i + 1 < row.size()) {
          bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(row[++i]) & 0x3F));
        } else {
          bytes += static_cast<char>(c);
        }
      }
      row = quiltest::Utf8(bytes.c_str());
    }
    return rows;
  }
  std::vector<std::string> Docs() {
    return Read(data + "/Q5SPRZ19.DBF", "REC,TYV,OSM,NA1,MIA,ULI,KOP,NIP,NET,VAT,BRU,DAV");
  }
  std::vector<std::string> Positions() {
    return Read(data + "/Q5SPRE19.DBF", "REK,REC,VAT,VAS,NA1,ILO,CNR,CBR,WNE,WAV,WAB");
  }
  std::string folder;
};

TEST_F(JpkFaImportTest, AnExportedFileGivesTheDocumentsBackAndASecondImportFindsThemAll) {
  ASSERT_NO_FATAL_FAILURE(ExportedJune());
  ASSERT_NO_FATAL_FAILURE(Import({'T', kKeyEnter}));
  EXPECT_NE(Shown().find("XML zawiera 2 dokumentów. Importować ?"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("Import zakończony pomyślnie."), std::string::npos) << Shown();
  const std::vector<std::string> docs = Docs(), positions = Positions();
  EXPECT_EQ(docs, (std::vector<std::string>{
                      "1|1|FV/1/2019|ODBIORCA SP. Z O.O.|WARSZAWA|PROSTA 1|00-001|5260250274|100.0|23.0|123.0|2019-06-14",
                      "2|1|FV/2/2019|NABYWCA ŁÓDŹ SP. J.|WARSZAWA|PROSTA 1|00-001|5260250274|250.0|16.0|266.0|2019-06-20"}));
  EXPECT_EQ(positions, (std::vector<std::string>{"1|1|1|23.0|TOWAR|1.0|100.0|123.0|100.0|23.0|123.0",
                                                 "2|2|2|8.0|USŁUGA|2.0|100.0|108.0|200.0|16.0|216.0",
                                                 "2|3|4|0.0|TOWAR|1.0|50.0|50.0|50.0|0.0|50.0"}));

  // Again: both found; not overwritten, both skipped, the tables as they were.
  ASSERT_NO_FATAL_FAILURE(Import({'T', kKeyEsc, kKeyEnter}));
  EXPECT_NE(Shown().find("XML zawiera 2 dokumentów, w tym 2 istniejących. Importować ?"), std::string::npos)
      << Shown();
  EXPECT_EQ(Docs(), docs);
  EXPECT_EQ(Positions(), positions);
}

// With the rates table in the shared folder.
class JpkFaImportRatesTest : public JpkFaImportTest {
 protected:
  void SetUp() override {
    folders.shared = true;
    JpkFaImportTest::SetUp();
    RegisterOptions.askExchangeRateDate = 'N';
  }
  void TearDown() override {
    ExchangeRatesBinding.table = nullptr;
    JpkFaImportTest::TearDown();
  }
};

// A euro invoice keeps its currency.  Its rate is the one the file gives,
// the tax in zloty over the tax in euro (207.00 / 46 = 4.5); without the
// tax in zloty it is the stored rate of the day before the sale.
TEST_F(JpkFaImportRatesTest, AEuroInvoiceTakesTheRateOfTheFileOrOfTheDayBefore) {
  ASSERT_EQ(OpenExchangeRatesTable(0), 0);
  d4append_start(ExchangeRatesBinding.table, 0);
  d4blank(ExchangeRatesBinding.table);
  f4assign(BoundField(&ExchangeRatesBinding, "KOD"), "EUR");
  f4assign(BoundField(&ExchangeRatesBinding, "DAT"), "20190613");
  f4assign_double(BoundField(&ExchangeRatesBinding, "KUR"), 4.2795);
  ASSERT_EQ(d4append(ExchangeRatesBinding.table), 0);
  d4close(ExchangeRatesBinding.table);
  ExchangeRatesBinding.table = nullptr;
  struct Case {
    const char* zlotyTax;
    std::string row;
  } cases[] = {{"<P_14_1W>207.00</P_14_1W>", "FV/E/1|EUR|4.5|4.5"}, {"", "FV/E/1|EUR|4.2795|4.2795"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    quiltest::WriteFile(
        folder + "/EURO.XML",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2022/02/17/02171/\">\n"
                    "<Naglowek><KodFormularza>JPK_FA</KodFormularza><WariantFormularza>4</WariantFormularza>"
                    "<DataOd>2019-06-01</DataOd><DataDo>2019-06-30</DataDo></Naglowek>\n"
                    "<Podmiot1><IdentyfikatorPodmiotu><NIP>5260250274</NIP></IdentyfikatorPodmiotu></Podmiot1>\n"
                    "<Faktura><KodWaluty>EUR</KodWaluty><P_1>2019-06-14</P_1><P_2A>FV/E/1</P_2A>"
                    "<P_3A>Nabywca</P_3A><P_3B>00-001 Warszawa</P_3B><P_6>2019-06-14</P_6>"
                    "<P_13_1>200</P_13_1><P_14_1>46</P_14_1>") +
            c.zlotyTax +
            "<P_15>246</P_15><RodzajFaktury>VAT</RodzajFaktury></Faktura>\n"
            "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"
            "<FakturaWiersz><P_2B>FV/E/1</P_2B><P_7>Towar</P_7><P_9A>200</P_9A><P_11>200</P_11><P_12>23</P_12>"
            "</FakturaWiersz>\n</JPK>\n");
    for (const char* t : {"Q5SPRZ19", "Q5SPRE19"})
      for (const char* ext : {".DBF", ".MDX"}) fs::remove(data + "/" + t + ext);
    ASSERT_NO_FATAL_FAILURE(Import({'T', kKeyEnter}));
    EXPECT_NE(Shown().find("Import zakończony pomyślnie."), std::string::npos) << Shown();
    EXPECT_EQ(Read(data + "/Q5SPRZ19.DBF", "OSM,WAL,KVA,KKS"), (std::vector<std::string>{c.row}));
  }
}

// OSS invoices come in as supplies of goods to the buyer's country: the
// country of the number's prefix, or the one picked from the list when the
// prefix is not known; each line's foreign rate gives the kind of that
// country's rate it is (basic 1, first reduced 2, second reduced 3).
TEST_F(JpkFaImportRatesTest, AnOssInvoiceTakesTheCountryAndTheKindsOfItsRates) {
  ASSERT_EQ(OpenCountriesTable(0), 0);
  DbfTable* countries = CountriesBinding.table;
  for (auto [name, basic, first, second] : {std::tuple{"NIEMCY", 19.0, 7.0, 5.0}, {"AUSTRIA", 20.0, 13.0, 10.0}}) {
    ASSERT_EQ(SeekCountryByName(name), 0) << name;
    const long rec = d4recno(countries);
    d4lock(countries, rec);
    for (auto [field, rate] : {std::pair{"VPO", basic}, {"VO1", first}, {"VO2", second}})
      f4assign_double(d4field(countries, field), rate);
    d4write(countries, rec);
    d4unlock(countries);
  }
  d4close(countries);
  CountriesBinding.table = nullptr;
  struct Case {
    const char* prefix;
    std::initializer_list<int> answers;
    double basic, second;
    std::string country;
    bool listed;
  } cases[] = {{"DE", {'T', kKeyEnter}, 19, 5, "NIEMCY", false},
               // The first country of the list taken.
               {"XX", {'T', kKeyEnter, kKeyEnter}, 20, 10, "AUSTRIA", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    char text[2048];
    std::snprintf(text, sizeof text,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2022/02/17/02171/\">\n"
                  "<Naglowek><KodFormularza>JPK_FA</KodFormularza><WariantFormularza>4</WariantFormularza>"
                  "<DataOd>2019-06-01</DataOd><DataDo>2019-06-30</DataDo></Naglowek>\n"
                  "<Podmiot1><IdentyfikatorPodmiotu><NIP>5260250274</NIP></IdentyfikatorPodmiotu></Podmiot1>\n"
                  "<Faktura><KodWaluty>PLN</KodWaluty><P_1>2019-06-14</P_1><P_2A>FV/O/1</P_2A>"
                  "<P_3A>Kunde</P_3A><P_3B>Berlin</P_3B><P_5A>%s</P_5A><P_5B>123456789</P_5B>"
                  "<P_6>2019-06-14</P_6><P_13_5>300</P_13_5><P_14_5>29</P_14_5><P_15>329</P_15>"
                  "<RodzajFaktury>VAT</RodzajFaktury></Faktura>\n"
                  "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"
                  "<FakturaWiersz><P_2B>FV/O/1</P_2B><P_7>Towar</P_7><P_9A>100</P_9A><P_11>100</P_11>"
                  "<P_12_XII>%g</P_12_XII></FakturaWiersz>\n"
                  "<FakturaWiersz><P_2B>FV/O/1</P_2B><P_7>Ksiazka</P_7><P_9A>200</P_9A><P_11>200</P_11>"
                  "<P_12_XII>%g</P_12_XII></FakturaWiersz>\n</JPK>\n",
                  c.prefix, c.basic, c.second);
    quiltest::WriteFile(folder + "/OSS.XML", text);
    for (const char* t : {"Q5SPRZ19", "Q5SPRE19"})
      for (const char* ext : {".DBF", ".MDX"}) fs::remove(data + "/" + t + ext);
    ASSERT_NO_FATAL_FAILURE(Import(c.answers));
    EXPECT_NE(Shown().find("Faktury OSS zostały zaimportowane jako dostawy towarów."), std::string::npos)
        << Shown();
    EXPECT_EQ(Shown().find("BE │BELGIA") != std::string::npos, c.listed) << Shown();
    EXPECT_EQ(Read(data + "/Q5SPRZ19.DBF", "OSM,KRA,STM"), (std::vector<std::string>{"FV/O/1|" + c.country + "|4"}));
    char basic[16], second[16];
    std::snprintf(basic, sizeof basic, "%.1f", c.basic);
    std::snprintf(second, sizeof second, "%.1f", c.second);
    EXPECT_EQ(Read(data + "/Q5SPRE19.DBF", "NA1,STM,VAT,VAS,WNE"),
              (std::vector<std::string>{std::string("Towar|4|1|") + basic + "|100.0",
                                        std::string("Ksiazka|4|3|") + second + "|200.0"}));
  }
}

// A file of many invoices, their lines after them all, buyers of Poland and
// of another country: every invoice is found for its lines and stored with
// its country, and the dictionaries stay open for the whole file, so that
// the import reads the tables a few times an invoice (opening the countries
// for each invoice read them 30 times more).
TEST_F(JpkFaImportTest, ManyInvoicesAreStoredWithTheirLinesAndTheDictionariesOpenOnce) {
  constexpr int kInvoices = 60;
  std::string invoices, lines;
  for (int n = 1; n <= kInvoices; ++n) {
    const char* prefix = n % 3 == 0 ? "DE" : "PL";
    char text[1024];
    std::snprintf(text, sizeof text,
                  "<Faktura><KodWaluty>PLN</KodWaluty><P_1>2019-06-14</P_1><P_2A>FV/%d/2019</P_2A>"
                  "<P_3A>Nabywca %d</P_3A><P_3B>00-001 Warszawa</P_3B><P_5A>%s</P_5A><P_5B>526025027%d</P_5B>"
                  "<P_6>2019-06-14</P_6><P_13_1>%d</P_13_1><P_14_1>23</P_14_1><P_15>%d</P_15>"
                  "<RodzajFaktury>VAT</RodzajFaktury></Faktura>\n",
                  n, n, prefix, n % 10, 100 + n, 123 + n);
    invoices += text;
    for (int k = 1; k <= 2; ++k) {
      std::snprintf(text, sizeof text,
                    "<FakturaWiersz><P_2B>FV/%d/2019</P_2B><P_7>Towar %d</P_7><P_9A>%d</P_9A><P_11>%d</P_11>"
                    "<P_12>23</P_12></FakturaWiersz>\n",
                    n, k, k == 1 ? 100 : n, k == 1 ? 100 : n);
      lines += text;
    }
  }
  quiltest::WriteFile(folder + "/PLIK.XML",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2022/02/17/02171/\">\n"
                      "<Naglowek><KodFormularza>JPK_FA</KodFormularza><WariantFormularza>4</WariantFormularza>"
                      "<DataOd>2019-06-01</DataOd><DataDo>2019-06-30</DataDo></Naglowek>\n"
                      "<Podmiot1><IdentyfikatorPodmiotu><NIP>5260250274</NIP></IdentyfikatorPodmiotu></Podmiot1>\n" +
                          invoices + "<FakturaCtrl><LiczbaFaktur>" + std::to_string(kInvoices) +
                          "</LiczbaFaktur></FakturaCtrl>\n" + lines + "</JPK>\n");
  const int64_t before = platform::DbfIoCount().reads;
  ASSERT_NO_FATAL_FAILURE(Import({'T', kKeyEnter}));
  const int64_t reads = platform::DbfIoCount().reads - before;
  EXPECT_NE(Shown().find("XML zawiera 60 dokumentów. Importować ?"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("Import zakończony pomyślnie."), std::string::npos) << Shown();
  const std::vector<std::string> docs = Read(data + "/Q5SPRZ19.DBF", "OSM,KRA,NIP,NET,BRU");
  ASSERT_EQ(docs.size(), static_cast<std::size_t>(kInvoices));
  EXPECT_EQ(docs[0], "FV/1/2019|POLSKA|5260250271|101.0|124.23");
  EXPECT_EQ(docs[2], "FV/3/2019|NIEMCY|DE 5260250273|103.0|126.69");
  EXPECT_EQ(docs[59], "FV/60/2019|NIEMCY|DE 5260250270|160.0|196.8");
  const std::vector<std::string> positions = Read(data + "/Q5SPRE19.DBF", "REK,NA1,WNE");
  ASSERT_EQ(positions.size(), static_cast<std::size_t>(2 * kInvoices));
  EXPECT_EQ(positions[0], "1|Towar 1|100.0");
  EXPECT_EQ(positions[119], "60|Towar 2|60.0");
  EXPECT_LT(reads, 40 * kInvoices) << reads << " reads for " << kInvoices << " invoices";
}

// Files that cannot be trusted: nothing is written from them, and one of
// another taxpayer or year is not even listed.
TEST_F(JpkFaImportTest, BadFilesWriteNothing) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n%s"
      "<JPK xmlns=\"http://jpk.mf.gov.pl/wzor/2022/02/17/02171/\">\n"
      "<Naglowek><KodFormularza>JPK_FA</KodFormularza><WariantFormularza>4</WariantFormularza>"
      "<DataOd>%s-06-01</DataOd><DataDo>%s-06-30</DataDo></Naglowek>\n"
      "<Podmiot1><IdentyfikatorPodmiotu><NIP>%s</NIP></IdentyfikatorPodmiotu></Podmiot1>\n"
      "<Faktura><KodWaluty>PLN</KodWaluty><P_1>2019-06-14</P_1><P_2A>FV/9</P_2A><P_3A>Nabywca</P_3A>"
      "<P_3B>00-001 Warszawa</P_3B><P_6>2019-06-14</P_6><P_13_1>100</P_13_1><P_14_1>23</P_14_1>"
      "<P_15>123</P_15><RodzajFaktury>VAT</RodzajFaktury></Faktura>\n"
      "%s"
      "<FakturaWiersz><P_2B>FV/9</P_2B><P_7>Towar</P_7><P_9A>100</P_9A><P_11>100</P_11><P_12>23</P_12>"
      "</FakturaWiersz>\n</JPK>\n";
  auto file = [&](const char* doctype, const char* year, const char* nip, const char* ctrl) {
    char text[2048];
    std::snprintf(text, sizeof text, head.c_str(), doctype, year, year, nip, ctrl);
    return std::string(text);
  };
  struct Case {
    std::string text, message;
  } cases[] = {
      {file("", "2019", "5260250274", ""), "Nieprawidłowy XML - nieokreślona liczba faktur."},
      {file("", "2019", "5260250274", "<FakturaCtrl><LiczbaFaktur>0</LiczbaFaktur></FakturaCtrl>\n"),
       "Nieprawidłowy XML - nieokreślona liczba faktur."},
      {file("", "2019", "5260250274", "<FakturaCtrl><LiczbaFaktur>3</LiczbaFaktur></FakturaCtrl>\n"),
       "liczba faktur (1) niezgodna z polem \"LiczbaFaktur\" (3)."},
      // Declaring fewer invoices than the file holds.
      {file("", "2019", "5260250274",
            "<Faktura><KodWaluty>PLN</KodWaluty><P_1>2019-06-15</P_1><P_2A>FV/10</P_2A><P_15>10</P_15></Faktura>\n"
            "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"),
       "liczba faktur (2) niezgodna z polem \"LiczbaFaktur\" (1)."},
      {file("<!DOCTYPE JPK [<!ENTITY x \"y\">]>\n", "2019", "5260250274",
            "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"),
       "Plik XML zawiera deklaracje DTD lub encji - odrzucono."},
      {file("", "2019", "7740001454", "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"),
       "Brak plików JPK_FA dla NIP 5260250274 i roku 2019."},
      {file("", "2018", "5260250274", "<FakturaCtrl><LiczbaFaktur>1</LiczbaFaktur></FakturaCtrl>\n"),
       "Brak plików JPK_FA dla NIP 5260250274 i roku 2019."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    quiltest::WriteFile(folder + "/PLIK.XML", c.text);
    ASSERT_NO_FATAL_FAILURE(Import({'T', kKeyEnter}));
    EXPECT_NE(Shown().find(c.message), std::string::npos) << Shown();
    EXPECT_EQ(Shown().find("Import zakończony pomyślnie."), std::string::npos) << Shown();
    OpenTables(1);
    EXPECT_EQ(d4reccount(SalesBinding.table), 0);
    EXPECT_EQ(d4reccount(SalesItemsBinding.table), 0);
    CloseAll();
  }
}

}  // namespace
