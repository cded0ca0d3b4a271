// A fresh installation makes its first JPK_KPiR file through the screens
// alone: the first user, the NIP check switched on in the main options, a
// firm in the catalogue, its taxpayer data (a wrong NIP refused) with the
// tax office chosen from the F4 list of the official offices, one ledger
// entry and " JPK KPiR ", whose file validates against the schema and is
// registered.  Beside it: the tax offices and countries tables the program fills agree
// with the schemas' code lists (read back by dbfread), two stations opening
// a new table fill it once, and the taxpayer's NIP is checked on leaving the
// field and on F2 exactly when main option 31 says so.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/taxpayer.h"
#include "platform/clock.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::ProgramFolder;
using maintest::Shows;
using uitest::Key;
using uitest::Type;

const std::string kXsd = quiltest::SchemaDir();
const std::string kPkpirSchema = "jpk.mf.gov.pl/wzor/2016/10/26/10262/Schemat_JPK_PKPIR(2)_v1-0.xsd";

constexpr const char* kNip = "5260250274";     // check digit 4: 169 mod 11
constexpr const char* kBadNip = "5260250275";  // the same with a wrong check digit

int Validate(const std::string& file, std::string* out) {
  return quiltest::Run("XML_CATALOG_FILES='" + kXsd + "/catalog.xml' xmllint --noout --nonet --schema '" + kXsd + "/" +
                           kPkpirSchema + "' '" + file + "' 2>&1",
                       out);
}

// The tables of a common folder against the schemas' code lists: "ok\n", or
// what differs.  Without `countries` only the tax offices.
std::string CheckTables(const std::string& common, bool countries = true) {
  std::string out;
  quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tools/official_lists/official_lists.py tables '" + kXsd +
                    std::string("' ") + QUIL_SOURCE_DIR + " '" + common + "/Q5USKA.DBF' " +
                    (countries ? "'" + common + "/Q5KRAJ.DBF'" : std::string("-")) + " 2>&1",
                &out);
  return out;
}

// The rows of a table as dbfread reads them: the fields joined by '|',
// trailing blanks cut, texts in UTF-8.  The reader's script is written into
// `folder`.
std::vector<std::string> Rows(const std::string& folder, const std::string& file, const std::string& fields) {
  quiltest::WriteFile(folder + "/rows.py",
                      "import sys, dbfread\n"
                      "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                      "    line = '|'.join(str(r[f]).rstrip() for f in sys.argv[2].split(','))\n"
                      "    sys.stdout.buffer.write(('>' + line + '\\n').encode('latin-1'))\n");
  std::string out;
  quiltest::Run("/usr/bin/python3 '" + folder + "/rows.py' '" + file + "' " + fields + " 2>&1", &out);
  std::vector<std::string> rows;
  for (std::size_t at = out.find('>'); at != std::string::npos; at = out.find('>', at)) {
    std::size_t end = out.find('\n', at);
    rows.push_back(quiltest::Utf8(out.substr(at + 1, end - at - 1).c_str()));
    at = end;
  }
  if (rows.empty()) ADD_FAILURE() << "python3-dbfread is needed (scripts/setup installs it): " << out;
  return rows;
}

// ---- the tables the program fills ---------------------------------------------------------

class OfficialTables : public maintest::MainScreen {
 protected:
  OfficialTables() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    s->lockAttempts = -1;
    common = env->sharedDir;
  }
  void TearDown() override {
    for (TableBinding* b : {&TaxOfficesBinding, &CountriesBinding}) b->table = nullptr;
    MainScreen::TearDown();
  }
  // The other station's program, started in the background; its answer
  // lands in `answer`.
  void StartStation(const std::string& answer) {
    std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/officialfill";
    ASSERT_EQ(quiltest::Run("(" + program + " '" + common + "' > '" + answer + "' 2>&1; echo rc=$? >> '" + answer +
                            "') >/dev/null 2>&1 &"),
              0);
  }
  // The answer of a station once it has ended (empty after 60 s).
  std::string Answer(const std::string& answer) {
    for (int i = 0; i < 600; ++i) {
      std::string text = quiltest::ReadFile(answer);
      if (text.find("rc=") != std::string::npos) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  // Empty tables as an earlier program made them (no list filled).
  void EmptyTables() {
    ASSERT_EQ(OpenCatalogueTable("Q5USKA.DBF", 0, 0, &TaxOfficesBinding), 0);
    ASSERT_EQ(OpenCatalogueTable("Q5KRAJ.DBF", 0, 0, &CountriesBinding), 0);
    EXPECT_EQ(d4reccount(TaxOfficesBinding.table), 0);
    d4close_all(s);
    TaxOfficesBinding.table = CountriesBinding.table = nullptr;
  }
  std::string common;
};

TEST_F(OfficialTables, NewTablesHoldEveryOfficeAndCountryOfTheSchemasCodeLists) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  ASSERT_EQ(OpenCountriesTable(0), 0);
  EXPECT_EQ(d4reccount(TaxOfficesBinding.table), 400);
  EXPECT_EQ(d4reccount(CountriesBinding.table), 254);
  d4close_all(s);
  TaxOfficesBinding.table = CountriesBinding.table = nullptr;
  EXPECT_EQ(CheckTables(common), "ok\n");
  // The e-declarations find a country's code by its name.
  EXPECT_STREQ(CountryCodeOfName("NIEMCY", "PL"), "DE");
  EXPECT_STREQ(CountryCodeOfName("Polska", ""), "PL");
}

TEST_F(OfficialTables, TwoStationsOpeningNewTablesAtOnceFillThemOnce) {
  EmptyTables();
  StartStation(dir->file("a.txt"));
  StartStation(dir->file("b.txt"));
  std::string a = Answer(dir->file("a.txt")), b = Answer(dir->file("b.txt"));
  EXPECT_NE(a.find("offices 400 countries 254\nrc=0"), std::string::npos) << a;
  EXPECT_NE(b.find("offices 400 countries 254\nrc=0"), std::string::npos) << b;
  EXPECT_EQ(CheckTables(common), "ok\n");
}

// The other station finds the new table empty and waits for the lock this
// station holds; meanwhile this station adds an office of its own.  Under
// the lock the other station counts again and fills nothing.
TEST_F(OfficialTables, AStationWaitingForTheLockCountsAgainUnderIt) {
  EmptyTables();
  ASSERT_EQ(OpenCatalogueTable("Q5USKA.DBF", 0, 0, &TaxOfficesBinding), 0);
  DbfTable* t = TaxOfficesBinding.table;
  ASSERT_EQ(d4lock_all(t), 0);
  StartStation(dir->file("a.txt"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(d4field(t, "XML"), "9999");
  f4assign(d4field(t, "NAZ"), "URZĄD WŁASNY"_cp);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  ASSERT_EQ(d4unlock(t), 0);
  std::string a = Answer(dir->file("a.txt"));
  EXPECT_NE(a.find("offices 1 countries 254\nrc=0"), std::string::npos) << a;
  EXPECT_EQ(d4reccount(t), 1);
}

// ---- the NIP check of the taxpayer editor and main option 31 -------------------------------

class TaxpayerNipOption : public maintest::MainScreen {
 protected:
  TaxpayerNipOption() { folders = {.data = "firm", .startup = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    env->userRecNo = 0;
    env->workingYear = 2025;
    env->rightsTable[kRightTaxpayerSave / 8] |= static_cast<unsigned char>(0x80 >> (kRightTaxpayerSave % 8));
    uitest::DeskWindow();
  }
  void TearDown() override {
    IdentifierCheckSettings()->checkNip = 'N';
    IdentifierCheckSettings()->checkPesel = 'N';
    platform::SetVirtualClock(false);
    MainScreen::TearDown();
  }
  // Main option 31 as the station keeps it, read back as the program reads
  // its options at the start and after the options window.
  void StationOption(char checkNip) {
    MainOptions.checkNip = checkNip;
    ASSERT_EQ(SaveMainOptions(), 0);
    MainOptions.checkNip = 0;
    ASSERT_EQ(LoadMainOptions(), 0);
    ASSERT_EQ(MainOptions.checkNip, checkNip);
  }
  // The record's NIP and REGON as dbfread reads them.
  std::pair<std::string, std::string> Saved() {
    auto rows = DbfRows(data + "/Q5PAWL.DBF", "NIP,REG");
    if (rows.size() != 1) return {"?", "?"};
    std::size_t bar = rows[0].find('|');
    return {rows[0].substr(0, bar), rows[0].substr(bar + 1)};
  }
};

TEST_F(TaxpayerNipOption, AWrongNipIsRefusedOnLeavingTheFieldAndOnF2OnlyWhileTheOptionIsOn) {
  struct Case {
    char option;
    const char* nip;
    bool f2;  // F2 in the NIP field, else Enter, "77" typed into the next field and F2
    bool refused;
  } cases[] = {
      {'T', kBadNip, false, true}, {'T', kBadNip, true, true},  {'T', kNip, false, false},
      {'T', kNip, true, false},    {'N', kBadNip, false, false}, {'N', kBadNip, true, false},
      {'N', kNip, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.option) + " " + c.nip + (c.f2 ? " F2" : " Enter"));
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    f4assign(d4field(t, "NIP"), "");
    f4assign(d4field(t, "REG"), "");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close_all(s);
    TaxpayerBinding.table = nullptr;
    StationOption(c.option);
    ui->shown.clear();

    ASSERT_EQ(OpenTaxpayerTable(), 0);
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // name, second line, short name
    Type(c.nip);
    if (!c.f2) {
      // Refused, the cursor stays in the NIP field and takes the digits.
      Key(kKeyEnter);
      Type("77");
    }
    Key(kKeyF2);
    Key(kKeyEsc);  // a refused value keeps the window open: Esc drops it
    EXPECT_EQ(TaxpayerDataEditor(), 0);
    platform::HeadlessClearScript();
    d4close_all(s);
    TaxpayerBinding.table = nullptr;

    EXPECT_EQ(Shows(ui->all(), "Błędny NIP !"), c.refused) << ui->all();
    auto [nip, regon] = Saved();
    EXPECT_EQ(nip, c.refused ? "" : c.nip);
    EXPECT_EQ(regon, c.refused || c.f2 ? "" : "77");
  }
}

// ---- the whole road through the program's entry ---------------------------------------------

// The firm's folder, given in the catalogue relative to the data root (here
// the program folder).
constexpr const char* kFirmFolder = "fresh_jpk_firma";

class FreshInstallation : public maintest::WholeProgram {
 protected:
  // The program folder holds the common card files, the e-filing register
  // and the firm catalogue:
  // a fresh installation has none of them, and none stays after the test.
  void SetUp() override {
    WholeProgram::SetUp();
    for (const char* f : {"Q5USKA.DBF", "Q5USKA.MDX", "Q5KRAJ.DBF", "Q5KRAJ.MDX", "Q5KATA.DBF", "Q5KATA.MDX",
                          "Q5DEKL.DBF", "Q5DEKL.MDX"})
      fs::remove(ProgramFolder() + f);
    fs::remove_all(ProgramFolder() + kFirmFolder);
    for (const auto& e : fs::directory_iterator(ProgramFolder())) before.insert(e.path().filename().string());
    dir = std::make_unique<quiltest::TempDir>();
  }
  void TearDown() override {
    for (const auto& e : fs::directory_iterator(ProgramFolder()))
      if (!before.count(e.path().filename().string())) fs::remove_all(e.path());
    dir.reset();
    WholeProgram::TearDown();
  }
  std::set<std::string> before;
  std::unique_ptr<quiltest::TempDir> dir;
};

TEST_F(FreshInstallation, FirstJpkKpirFileThroughTheScreensAlone) {
  const std::string firm = ProgramFolder() + kFirmFolder;
  FirstUser();

  // " Opcje główne ": the NIP check on (main option 31), F2, saved.
  Key('o');
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);  // to the colour scheme, whose list opens
  Key(kKeyEnter);                               // the same scheme taken; the font's list opens
  Key(kKeyEnter);                               // the same font taken
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);   // saver, its password, the usage history
  Type("T");                                    // "Weryfikować poprawność NIP ?"
  Key(kKeyF2);
  Key('t');  // " Czy zapisać zmiany ?"

  // " Katalogi ": the firm and its folder.
  Key('k');
  Key(kKeyEnter);  // " Dopisz "
  Type("Żółć Sp. z o.o.");
  Key(kKeyEnter);
  Type(kFirmFolder);
  Key(kKeyEnter);
  Type("Firma próbna");
  Key(kKeyF2);
  Key('t');      // " Czy zapisać pozycję ?"
  Key(kKeyEsc);  // the next row's form
  Key(kKeyEsc);  // " Czy rezygnujesz z zapisu ?"
  Key(kKeyEsc);  // the catalogue

  // " Quillaner ": the firm chosen, " Administrator " " Podatnik ".
  Key('q');
  Key(kKeyEnter);
  Key('a');
  Key('p');
  Type("Żółć Spółka z o.o.");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("Żółć");
  Key(kKeyEnter);
  // The wrong NIP is refused: the warning takes a key and the field keeps
  // the cursor, so the right number typed next replaces it.  Were it taken,
  // the keys below would land one field further and the wrong NIP be saved.
  Type(kBadNip);
  Key(kKeyEnter);  // "Błędny NIP !"
  Key(kKeyEnter);
  Type(kNip);
  Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // REGON, BDO, the start date, the activity
  for (const char* text : {"POLSKA", "MAZOWIECKIE", "Warszawa", "Warszawa", "Świętokrzyska", "12", "", "00-916",
                           "Warszawa", "Warszawa"}) {
    Type(text);
    Key(kKeyEnter);
  }
  Key(kKeyPgDn);
  for (int i = 0; i < 12; ++i) Key(kKeyEnter);  // the home address, to "dla VAT"
  for (int slot = 0; slot < 2; ++slot) {
    Key(kKeyF4);  // the offices' list, sought by the name
    Type("URZĄD SKARBOWY WARSZAWA-M");
    Key(kKeyEnter);  // chosen: the field ends as with Enter
  }
  Key(kKeyF2);
  Key('t');      // " Czy zapisać zmiany ?"
  Key(kKeyEsc);  // back to the program menu

  // " Księga ": one entry, then " JPK KPiR ".
  Key('k');
  Key('d');
  for (const char* text : {"03", "15", "FV 1/2026", "Hurtownia Łąka", "", "", "", "30-001 Kraków", "ul. Długa 5", "",
                           "Sprzedaż towarów", "", ""}) {
    Type(text);
    Key(kKeyEnter);
  }
  Type("1234,56");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('t');        // " Czy zapisać pozycję ?"
  Key(kKeyEnter);  // "Dopisano do kasy."
  Key(kKeyEsc);    // the next entry's form
  Key(kKeyEsc);    // " Czy rezygnujesz z zapisu ?"
  Key('j');
  Key(kKeyEnter);  // "Otwieram tablicę remanentów !"
  Key(kKeyF2);     // the whole year
  Key('t');        // " Czy zapisać zmiany ?"
  Key(kKeyEnter);  // the proposed file name
  Key(kKeyEnter);  // "Eksport zakończony." with the file
  Key(kKeyEsc);    // the ledger
  Key(kKeyEsc);    // the program menu
  Key('z');
  EXPECT_EQ(Run({"-#01"}), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);

  // The taxpayer: the right NIP, the office chosen from the list for both
  // taxes, its code beside it.
  auto taxpayer = Rows(dir->path(), firm + "/Q5PAWL.DBF", "NIP,REG,NA1,UNAV,UNA4,TLX,ULI");
  ASSERT_EQ(taxpayer.size(), 1u);
  EXPECT_EQ(taxpayer[0], "5260250274||Żółć Spółka z o.o.|URZĄD SKARBOWY WARSZAWA-MOKOTÓW|"
                         "URZĄD SKARBOWY WARSZAWA-MOKOTÓW|14331433|Świętokrzyska");

  // The file: one, valid, with the office's code; registered by its path.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(firm))
    if (e.path().extension() == ".xml") files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string written = files[0].string();
  std::string out;
  EXPECT_EQ(Validate(written, &out), 0) << out;
  const std::string xml = quiltest::ReadFile(written);
  EXPECT_TRUE(Shows(xml, "<KodUrzedu>1433</KodUrzedu>")) << xml;
  EXPECT_TRUE(Shows(xml, "<etd:NIP>5260250274</etd:NIP>")) << xml;
  EXPECT_TRUE(Shows(xml, "<etd:PelnaNazwa>Żółć Spółka z o.o.</etd:PelnaNazwa>")) << xml;
  EXPECT_TRUE(Shows(xml, "<KodKraju>PL</KodKraju>")) << xml;
  EXPECT_TRUE(Shows(xml, "<Ulica>Świętokrzyska</Ulica>")) << xml;
  EXPECT_TRUE(Shows(xml, "<KodPocztowy>00-916</KodPocztowy>")) << xml;
  EXPECT_TRUE(Shows(xml, "<K_4>Hurtownia Łąka</K_4>")) << xml;
  EXPECT_TRUE(Shows(xml, "<K_7>1234.56</K_7>")) << xml;
  auto registered = Rows(dir->path(), ProgramFolder() + "Q5DEKL.DBF", "KDE,XNA");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], "102|" + files[0].filename().string());

  // The tax offices of the fresh installation are the official list (the
  // road never needed the countries).
  EXPECT_EQ(CheckTables(ProgramFolder(), false), "ok\n");
}

}  // namespace
