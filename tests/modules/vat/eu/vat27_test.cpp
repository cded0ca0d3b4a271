// The VAT-27 list: the period refused before July 2015, the generation
// summing a buyer's reverse-charge positions in złoty and grosze (the
// auxiliary register's amount added to the basic register's row, a
// correction's changed mark moving its amount), the kind correction of
// Ctrl+K and its undoing, the quarterly file of 2016, the printout, and
// another station's lock waited for with Esc leaving the period as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/vat/vat27/vat27_list.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/vat/eu/eu_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Type;
using Strings = std::vector<std::string>;

constexpr int kCtrlK = 11;

class Vat27 : public eutest::EuScreen {
 protected:
  void SetUp() override {
    EuScreen::SetUp();
    SetDate(2016, 5);
  }
  Strings Rows(const std::string& fields = "MIE,ROD,NIP,NA1,KWO,KOR,KKW,DOD",
               const std::string& decoding = "char_decode_errors='replace'") {
    d4close_all(s);
    return DbfRows(Vat27File(), fields, decoding);
  }
  // " Generuj " of the period typed; `after` answers what follows.
  void Generate(const char* period, std::initializer_list<int> after) {
    Key('g');
    Type(period);  // over the proposed " 1"
    Key(kKeyEnter);
    for (int k : after) {
      Snap();
      Key(k);
    }
    Key(kKeyEsc);  // the list
    RunScreen([] { Vat27ReturnsList(0); });
  }
};

TEST_F(Vat27, ThePeriodStartsInJuly2015) {
  struct Case {
    int year;
    const char* period;
    bool refused;
  } cases[] = {{2015, "06", true}, {2015, "07", false}, {2014, "12", true}, {2016, "01", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year * 100 + std::stoi(c.period));
    SetDate(c.year, 5);
    uitest::Snapshots().clear();
    Key('g');
    Type(c.period);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // the refusal, or "Brak danych dla VAT-27."
    if (c.refused) Key(kKeyEsc);  // the prompt
    Key(kKeyEsc);                 // the list
    RunScreen([] { Vat27ReturnsList(0); });
    EXPECT_EQ(Said("VAT-27 obowiązuje od lipca 2015r."), c.refused) << Screens();
    EXPECT_EQ(Said("Brak danych dla VAT-27."), !c.refused) << Screens();
  }
}

TEST_F(Vat27, TheGenerationSumsTheBuyersPositionsInGrosze) {
  AddSales({{.nip = "526-025-02-74", .dav = "20160415", .type = '1', .nets = {100.10, 200.20}, .name = "Nabywca",
             .mark = 'T'},
            {.nip = "526-025-02-74", .dav = "20160420", .type = '1', .nets = {50.00}, .name = "Nabywca", .mark = '8'},
            // A correction position marked goods whose mark before was services: goods lose W (20)
            // and services get K (30).
            {.nip = "7770001111", .dav = "20160425", .type = '1', .kind = 3, .nets = {20.00}, .name = "Inny",
             .mark = 'T', .before = '8', .corrected = {30.00}},
            {.nip = "1111111111", .dav = "20160415", .type = '2', .nets = {999.0}, .mark = 'T'},  // not domestic
            {.nip = "2222222222", .dav = "20160515", .type = '1', .nets = {999.0}, .mark = 'T'},  // another month
            {.nip = "3333333333", .dav = "20160415", .type = '1', .nets = {999.0}}});             // no mark
  Generate("04", {kKeyEsc, kKeyEsc});  // the filer's window, the export's question
  EXPECT_EQ(Rows(), (Strings{"4|T|5260250274|Nabywca|300.3|N|None|0", "4|8|5260250274|Nabywca|50.0|N|None|0",
                     "4|T|7770001111|Inny|-20.0|N|None|0", "4|8|7770001111|Inny|30.0|N|None|0"}))
      << Screens();
}

// Ctrl+K on a goods row of 500 with the buyer's services row of 200: the
// goods row is corrected to 0 and the services row takes 700 (DOD 2); the
// same keys on either row put both back.  Without a services row a new one
// is added (DOD 1), and undoing deletes it.
TEST_F(Vat27, TheKindCorrectionLinksTwoRowsAndIsUndone) {
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 500}, {4, '8', "5260250274", "Nabywca", 200},
             {4, 'T', "7770001111", "Inny", 80}});
  Key(kCtrlK);  // on the first row of the list (period, NIP order): the goods row
  Snap();
  Key('t');     // "Zamierzasz zmienić rodzaj zapisu."
  Snap();
  Key(kKeyEnter);  // "Skorygowany istniejący zapis."
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  EXPECT_TRUE(Said("Skorygowany istniejący zapis.")) << Screens();
  EXPECT_EQ(Rows("ROD,KWO,KOR,KKW,REC,REK,DOD"),
            (Strings{"T|500.0|T|0.0|1|2|0", "8|200.0|T|700.0|2|1|2", "T|80.0|N|0.0|3|0|0"}));
  // Undone from the corrected row.
  uitest::Snapshots().clear();
  Key(kCtrlK);
  Snap();
  Key('t');        // "Rodzaj już został skorygowany." / "Czy przywrocić stan sprzed korekty?"
  Key(kKeyEnter);  // "Usunięto dane po korekcie rodzaju."
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  EXPECT_TRUE(Said("Rodzaj już został skorygowany.")) << Screens();
  EXPECT_EQ(Rows("ROD,KWO,KOR,KKW,REC,REK,DOD"),
            (Strings{"T|500.0|N|0.0|1|0|0", "8|200.0|N|0.0|2|0|0", "T|80.0|N|0.0|3|0|0"}));
  // The other buyer has no services row: a row is added, and undone from
  // the added row.
  Key(kKeyEnd);
  Key(kCtrlK);
  Key('t');
  Key(kKeyEnter);  // "Dodany nowy zapis."
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  EXPECT_EQ(Rows("ROD,NIP,KWO,KOR,KKW,REC,REK,DOD"),
            (Strings{"T|5260250274|500.0|N|0.0|1|0|0", "8|5260250274|200.0|N|0.0|2|0|0",
                     "T|7770001111|80.0|T|0.0|3|4|0", "8|7770001111|0.0|T|80.0|4|3|1"}));
  uitest::Snapshots().clear();
  Key(kKeyEnd);
  Key(kCtrlK);
  Snap();
  Key('t');        // "To jest dodatkowy zapis po korekcie rodzaju."
  Key(kKeyEnter);  // "Usunięty dodatkowy zapis."
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  EXPECT_TRUE(Said("To jest dodatkowy zapis po korekcie rodzaju.")) << Screens();
  EXPECT_EQ(Rows("ROD,NIP,KWO,KOR,REK,DOD"),
            (Strings{"T|5260250274|500.0|N|0|0", "8|5260250274|200.0|N|0|0", "T|7770001111|80.0|N|0|0"}));
}

// The quarterly return of 2016: the version 1 file with its name, the
// quarter and the totals; its correction writes the corrected row marked.
TEST_F(Vat27, TheQuarterlyFileOf2016) {
  RegisterOptions.quarterlyVat27 = 'T';
  ASSERT_EQ(SaveRegisterOptions(), 0);
  Add27Rows({{3, 'T', "526-025-02-74", "Nabywca", 100.10}, {3, 'T', "7770001111", "Inny", 200.20},
             {3, '8', "7770001111", "Inny", 50, 'T', 75}});
  for (int correction : {0, 1}) {
    SCOPED_TRACE(correction);
    Key('x');
    Key(correction ? 'k' : 'v');
    Type("3");
    Key(kKeyEnter);  // the quarter
    Key(kKeyEnter);  // the file name
    Snap();
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    RunScreen([] { Vat27ReturnsList(0); });
    const std::string name = data + "/VAT-27K 2016-03(" + (correction ? "1" : "0") + ") Testowa.xml";
    ASSERT_TRUE(fs::exists(name)) << Screens();
    const std::string xml = quiltest::ReadFile(name);
    for (const char* p : {"xmlns=\"http://crd.gov.pl/wzor/2015/09/04/2566/\"", "kodSystemowy=\"VAT27K (1)\"",
                          "kodPodatku=\"VAT\" rodzajZobowiazania=\"Z\" wersjaSchemy=\"1-1E\">VAT-27</KodFormularza>",
                          "<Kwartal>3</Kwartal>", "<P_C3>5260250274</P_C3>", "<P_C4>100.10</P_C4>",
                          "<P_11>300.30</P_11>"})
      EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
    EXPECT_NE(xml.find(correction ? "<CelZlozenia poz=\"P_8\">2</CelZlozenia>" : "<CelZlozenia poz=\"P_8\">1</CelZlozenia>"),
              std::string::npos);
    EXPECT_NE(xml.find(correction ? "<P_12>75.00</P_12>" : "<P_12>50.00</P_12>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<P_D1>1</P_D1>") != std::string::npos, correction == 1) << xml;
    std::string out;
    EXPECT_EQ(quiltest::Run("xmllint --noout --nonet '" + name + "' 2>&1", &out), 0) << out;
  }
}

// Another station holds the auxiliary register's positions: the generation
// waits, and Esc leaves the period's rows as they were.
TEST_F(Vat27, ALockedRegisterIsWaitedForAndEscKeepsThePeriod) {
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 42}});
  AddSales({{.nip = "5260250274", .dav = "20160415", .type = '1', .nets = {100}, .mark = 'T'}});
  ASSERT_EQ(OpenSalesItemsTable(0, 0, 4), 0);
  d4close_all(s);
  eutest::OtherStation other;
  other.Start(dir->path(), s, kKeyEsc, [] {
    if (OpenSalesItemsTable(0, 0, 4) != 0 || set_lock(SecondSalesItemsBinding.table, -1) != 0)
      return (DbfTable*)nullptr;
    return SecondSalesItemsBinding.table;
  });
  Generate("04", {'t'});  // "Czy chcesz nadpisać?"
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(eutest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(Rows("ROD,NIP,KWO"), Strings{"T|5260250274|42.0"});
  EXPECT_TRUE(XmlFiles().empty());
}

int OneCopy(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  return rc;
}

// The version 2 form: the rows of both parts with their totals, the
// corrected values marked on the correction.
TEST_F(Vat27, TheFormPrintsBothPartsWithTheirTotals) {
  SetDate(2018, 5);
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
  SetPrintSettingsDialog(OneCopy);
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 100.10}, {4, 'T', "7770001111", "Inny", 200.20},
             {4, '8', "7770001111", "Inny", 50, 'T', 75}});
  for (int correction : {0, 1}) {
    fs::remove_all(dir->file("spool"));
    Key('r');
    Key(correction ? 'k' : 'v');
    Type("04");
    Key(kKeyEnter);
    Key(kKeyF2);  // "Dane do informacji"
    Key(kKeyF2);  // the options
    Key(kKeyF2, 100);
    Key(kKeyEsc, 300);
    RunScreen([] { Vat27ReturnsList(0); });
    const std::string out = printtest::SpoolText(dir->file("spool"));
    EXPECT_NE(out.find("Nabywca"), std::string::npos) << out;
    EXPECT_NE(out.find("     300.30"), std::string::npos) << out;
    EXPECT_NE(out.find(correction ? "      75.00" : "      50.00"), std::string::npos) << out;
    EXPECT_EQ(out.find("Tak") != std::string::npos, correction == 1) << out;
    EXPECT_NE(out.find("QUILLANER  VAT-27(2)  str.   1"), std::string::npos) << out;
  }
  PrintoutKey key{1, 8, 0, 4, 2018};
  EXPECT_TRUE(PrintoutExists(&key));
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  PrnJobSettings = PrintJobSettings{};
}

// The taxpayer's part of the heading: a natural person's surname, first
// name and birth date; a firm's names with its register.
TEST_F(Vat27, TheHeadingNamesAPersonOrAFirmWithItsRegister) {
  SetDate(2018, 5);
  std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
  SetPrintSettingsDialog(OneCopy);
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 100.10}});
  for (bool person : {true, false}) {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    eutest::Set(TaxpayerBinding, "FIZF", std::string(person ? "T" : "N"));
    eutest::Set(TaxpayerBinding, "NAZF", std::string("Nowak"));
    eutest::Set(TaxpayerBinding, "IM1F", std::string("Anna"));
    eutest::Set(TaxpayerBinding, "DATF", std::string("19800102"));
    eutest::Set(TaxpayerBinding, "REG", std::string("KRS 0000123"));
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    fs::remove_all(dir->file("spool"));
    Key('r');
    Key('v');
    Type("04");
    Key(kKeyEnter);
    Key(kKeyF2);  // "Dane do informacji"
    Key(kKeyF2);  // the options
    Key(kKeyF2, 100);
    Key(kKeyEsc, 300);
    RunScreen([] { Vat27ReturnsList(0); });
    const std::string out = printtest::SpoolText(dir->file("spool"));
    const Strings shown = person ? Strings{"Nowak", "Anna", "02-01-1980"} : Strings{"Firma Testowa", "KRS 0000123"};
    const Strings hidden = person ? Strings{"Firma Testowa", "KRS 0000123"} : Strings{"Nowak", "02-01-1980"};
    for (const std::string& text : shown) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    for (const std::string& text : hidden) EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
  }
  deinit_prn();
  SetPrintSettingsDialog(nullptr);
  PrnJobSettings = PrintJobSettings{};
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Another station holds the VAT-27 table: Ctrl+K waits for it, and Esc in
// the wait leaves both rows unlinked.
TEST_F(Vat27, TheKindCorrectionWaitsForTheTable) {
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 500}, {4, '8', "5260250274", "Nabywca", 200}});
  {
    eutest::OtherStation other;
    const char quarterly = RegisterOptions.quarterlyVat27;
    other.Start(dir->path(), s, kKeyEsc, [quarterly] {
      if (OpenVat27Table(0, quarterly) != 0 || set_lock(Vat27Binding.table, -1) != 0) return (DbfTable*)nullptr;
      return Vat27Binding.table;
    });
    Key(kCtrlK);
    Key(kKeyEsc);  // the list
    RunScreen([] { Vat27ReturnsList(0); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(eutest::OtherStation::Text(), "Oczekiwanie na dostęp do danych.");
  }
  EXPECT_EQ(Rows("ROD,KWO,KOR,REK,DOD"), (Strings{"T|500.0|N|0|0", "8|200.0|N|0|0"}));
}

// Deleting a period leaves its rows in the file, deleted, so that the
// record numbers the links name stay; the other periods keep theirs.
TEST_F(Vat27, DeletingAPeriodKeepsTheRecordNumbers) {
  Add27Rows({{4, 'T', "5260250274", "Nabywca", 500}, {5, 'T', "7770001111", "Inny", 80},
             {4, '8', "5260250274", "Nabywca", 200}});
  Key('u');
  Key('i');
  Type("04");
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  EXPECT_EQ(Rows("MIE,NIP,REC"), Strings{"5|7770001111|2"});
  // dbfread leaves the deleted rows out; the file still has all three.
  ASSERT_EQ(OpenVat27Table(0, 'N'), 0);
  EXPECT_EQ(d4reccount(Vat27Binding.table), 3);
  d4close_all(s);
}

// The add window: the fields typed in turn, the amount with a comma; the
// kind list opens last and choosing a kind saves the row.
TEST_F(Vat27, TheAddWindowSavesWhenTheKindIsChosen) {
  // The name as the reader shows the program's code-page bytes, one Latin-1 character each.
  std::string name;
  for (unsigned char b : Utf8ToCodePage("Hurtownia Żółw"))
    name += b < 0x80 ? std::string(1, static_cast<char>(b))
                     : std::string{static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
  struct Case {
    std::vector<int> choice;
    const char* kind;
  } cases[] = {{{kKeyEnter}, "T"}, {{kKeyDown, kKeyEnter}, "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove(Vat27File());
    Key('d');
    Type("05");
    Key(kKeyEnter);
    Type("527-100-20-30");
    Key(kKeyEnter);
    Type("Hurtownia Żółw");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the second name line
    Type("1234,56");
    Key(kKeyEnter);  // the kind list opens
    for (int k : c.choice) Key(k);
    Key(kKeyEsc);  // the list
    RunScreen([] { Vat27ReturnsList(0); });
    EXPECT_EQ(Rows("MIE,ROD,NIP,NA1,KWO,KOR", "encoding='latin-1'"),
              Strings{std::string("5|") + c.kind + "|527-100-20-30|" + name + "|1234.56|N"});
  }
}

// The list's submenus: " Drukuj ", " Usuń ", " Export " and " Archiwum "
// with their items.
TEST_F(Vat27, TheSubmenusShowTheirItems) {
  uitest::Snapshots().clear();
  for (int submenu : {'r', 'u', 'x', 'a'}) {
    Key(submenu);
    Snap();
    Key(kKeyEsc);
  }
  Key(kKeyEsc);
  RunScreen([] { Vat27ReturnsList(0); });
  const std::vector<std::string>& shots = uitest::Snapshots();
  ASSERT_EQ(shots.size(), 4u) << Screens();
  const Strings lines = {" VAT-27  Korekta", " Zapis  Informację", " VAT-27  Korekta", " VAT-27  Korekta"};
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(shots[i].find("\n" + lines[i] + "\n"), std::string::npos) << shots[i];
}

}  // namespace
