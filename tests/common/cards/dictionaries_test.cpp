// The four dictionary browses on the headless screen: rows added through
// each browse and read back by dbfread, the uniqueness and the letter and
// digit checks of their forms, the numbering of new rows, and the country
// pick list and the code checks other screens use.
#include "common/cards/dictionaries.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "platform/clock.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class DictionariesTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    s = &env->engineSettings;
    d4init(s);
    s->exclusive = 0;
    s->lockAttempts = 1;
    // The common card files (countries, tax offices) lie in the program folder.
    SplitPathInto((dir->path() + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    platform::SetVirtualClock(true);
    env->askConfirmations = 'N';
    env->userRecNo = 0;
    env->workingYear = 2025;
    savedRights = env->rightsTable;
    rights.assign(kRightsBytes, 0xFF);
    env->rightsTable = rights.data();
    uitest::DeskWindow();
  }
  void TearDown() override {
    platform::HeadlessClearScript();
    d4close_all(s);
    for (TableBinding* b : {&AccountsBinding, &EventDescriptionsBinding, &CountriesBinding, &TaxOfficesBinding})
      b->table = nullptr;
    env->rightsTable = savedRights;
    s->errorCode = 0;
    d4init_undo(s);
    platform::SetVirtualClock(false);
    UiScreen::TearDown();
  }
  void CloseAll() {
    d4close_all(s);
    for (TableBinding* b : {&AccountsBinding, &EventDescriptionsBinding, &CountriesBinding, &TaxOfficesBinding})
      b->table = nullptr;
  }
  // Every row of the table as dbfread reads it: the fields joined by '|'.
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    quiltest::WriteFile(dir->file("rows.py"),
                        "import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='latin-1'):\n"
                        "    line = '>' + '|'.join(('' if r[f] is None else str(r[f])).rstrip() for f in "
                        "sys.argv[2].split(',')) + '\\n'\n"
                        "    sys.stdout.buffer.write(line.encode('latin-1'))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + dir->file("rows.py") + " " + dir->file(file) + " " + fields, &out),
              0)
        << out;
    std::vector<std::string> rows;
    for (const std::string& line : screentest::Lines(out))
      if (!line.empty() && line[0] == '>') rows.push_back(quiltest::Utf8(line.substr(1).c_str()));
    return rows;
  }
  // How often a box showed the text since it was last cleared.
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& e : ui->shown) n += e.text == text;
    return n;
  }
  // Whether a snapshot or the recorded windows showed the text (a message
  // of the program's own table shows as "?" and its number here).
  bool Said(const std::string& text) const {
    for (const std::string& shot : Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return ui->all().find(text) != std::string::npos;
  }
  std::string All() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  // A row written straight into a table.
  void Append(TableBinding* b, const std::map<std::string, std::string>& values) {
    DbfTable* t = b->table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    for (const auto& [name, value] : values) f4assign(BoundField(b, name.c_str()), value.c_str());
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }

  EngineSettings* s = nullptr;
  std::vector<unsigned char> rights;
  unsigned char* savedRights = nullptr;
};

// ---- accounts -------------------------------------------------------------------------------

TEST_F(DictionariesTest, AccountsAreAddedNumberedByTheCountAndANumberIsTakenOnce) {
  ASSERT_EQ(OpenAccountsTable(0), 0);
  Key(kKeyIns);
  Type("1234567");
  Key(kKeyEnter);
  Type("Kasa");
  Key(kKeyF2);
  Key(kKeyEsc);
  // The same number again: refused; then a new one.
  Key(kKeyIns);
  Type("1234567");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyIns);
  Key(kKeyEnter);  // blank number
  Type("2000001");
  Key(kKeyEnter);
  Type("Bank");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(AccountsBrowse(), 0);
  CloseAll();
  EXPECT_TRUE(Said("?20156")) << All();  // "Podany numer konta już istnieje!"
  EXPECT_EQ(Shown("Pole nie może być puste."), 1) << All();
  EXPECT_EQ(Rows("Q5KONT.DBF", "NUM,NAZ,REC"),
            (std::vector<std::string>{"123-4567|Kasa|1", "200-0001|Bank|2"}));
}

// ---- event descriptions ------------------------------------------------------------------------

TEST_F(DictionariesTest, DescriptionCodesAreUpperCaseAndUniqueWhateverTheCase) {
  ASSERT_EQ(OpenEventDescriptionsTable(0), 0);
  Key(kKeyIns);
  Type("sp1");
  Key(kKeyEnter);
  Type("Sprzedaz towarow");
  Key(kKeyEnter);
  Type("handlowych");
  Key(kKeyF2);
  Key(kKeyEsc);
  // "SP1" exists; typed in lower case it collides all the same.
  Key(kKeyIns);
  Type("Sp1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EventDescriptionsBrowse(), 0);
  CloseAll();
  EXPECT_TRUE(Said("?20153")) << All();  // "Podany kod już istnieje!"
  EXPECT_EQ(Rows("Q5OPIS.DBF", "KOD,OP1,OP2"),
            (std::vector<std::string>{"SP1|Sprzedaz towarow|handlowych"}));
}

// ---- countries -------------------------------------------------------------------------------

TEST_F(DictionariesTest, CountriesTakeLettersOnlyAndOneRowPerName) {
  ASSERT_EQ(OpenCountriesTable(0), 0);
  Append(&CountriesBinding, {{"SUE", "T"}, {"KKR", "DE"}, {"KRA", "Niemcy"}, {"KOD", "EUR"}});
  // Ins (allowed by right 0): EU mark left "N", a code with a digit refused,
  // then "cz"; the existing name refused in any case; the currency with a
  // blank inside refused.
  Key(kKeyIns);
  Key(kKeyEnter);
  Type("C1");
  Key(kKeyEnter);
  Key(kKeyHome);
  Type("cz");
  Key(kKeyEnter);
  Type("NIEMCY");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyHome);
  Type("Czechy                        ");
  Key(kKeyEnter);
  Type("c k");
  Key(kKeyEnter);
  Key(kKeyHome);
  Type("czk");
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunCountryBrowse(), 0);
  CloseAll();
  EXPECT_EQ(Shown("?20177"), 2) << All();  // "Tylko litery."
  EXPECT_TRUE(Said("?20174")) << All();     // "Taki kraj już istnieje."
  EXPECT_EQ(Rows("Q5KRAJ.DBF", "SUE,KKR,KRA,KOD"),
            (std::vector<std::string>{"T|DE|Niemcy|EUR", "N|CZ|Czechy|CZK"}));
}

// ---- tax offices -------------------------------------------------------------------------------

TEST_F(DictionariesTest, TaxOfficesAreNumberedByTheCountUnderTheLock) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  Append(&TaxOfficesBinding, {{"SKN", "US Pierwszy"}, {"XML", "1471"}, {"KOD", "1"}});
  // Ins: the code, name and short name are shown only; the street first.
  Key(kKeyIns);
  Type("Prosta");
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(TaxOfficeList(), 0);
  CloseAll();
  EXPECT_EQ(Rows("Q5USKA.DBF", "ULI,KOD"), (std::vector<std::string>{"|1", "Prosta|2"})) << All();
}

TEST_F(DictionariesTest, TaxOfficeCodeIsFourDigitsAndATakenOneIsOnlyReported) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  Append(&TaxOfficesBinding, {{"SKN", "US Pierwszy"}, {"XML", "1471"}, {"KOD", "1"}});
  Append(&TaxOfficesBinding, {{"SKN", "US Drugi"}, {"XML", "1472"}, {"KOD", "2"}});
  ASSERT_EQ(d4go(TaxOfficesBinding.table, 2), 0);
  struct Case {
    const char* text;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"    ", -1, "Pole nie może być puste."},
      {"14a1", -1, "20108"},  // "Kod musi być czterocyfrowy."
      {"147 ", -1, "20108"},
      {"1471", 0, "20153"},   // another office's code: "Podany kod już istnieje!", accepted
      {"1472", 0, nullptr},   // the office's own code
      {"0001", 0, nullptr},
  };
  for (const Case& c : cases) {
    char text[5];
    std::memcpy(text, c.text, 5);
    EntryField field{};
    field.data = text;
    field.dataLength = 4;
    field.width = 4;
    ui->shown.clear();
    Snapshots().clear();
    // A box waiting for its key is seen by a snapshot, then answered.
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(ValidTaxOfficeCode(&field), c.result) << c.text;
    platform::HeadlessClearScript();
    std::string said;
    for (const auto& e : ui->shown) said += e.text;
    for (const std::string& shot : Snapshots()) said += shot;
    if (c.message) {
      EXPECT_NE(said.find(c.message[0] == 'P' ? c.message : std::string("?") + c.message), std::string::npos)
          << c.text << ": " << said;
    } else {
      EXPECT_EQ(said.find('?'), std::string::npos) << c.text << ": " << said;
      EXPECT_EQ(said.find("Pole"), std::string::npos) << c.text << ": " << said;
    }
  }
}

// ---- the countries' pick list and currency check -------------------------------------------------

class CountryPicksTest : public DictionariesTest {
 protected:
  void SetUp() override {
    DictionariesTest::SetUp();
    ASSERT_EQ(OpenCountriesTable(0), 0);
    Append(&CountriesBinding, {{"SUE", "T"}, {"KKR", "AT"}, {"KRA", "Austria"}, {"KOD", "EUR"}});
    Append(&CountriesBinding, {{"SUE", "T"}, {"KKR", "CZ"}, {"KRA", "Czechy"}, {"KOD", "CZK"}});
    Append(&CountriesBinding, {{"SUE", "N"}, {"KKR", "NO"}, {"KRA", "Norwegia"}, {"KOD", "NOK"}});
    Append(&CountriesBinding, {{"SUE", "N"}, {"KKR", "AQ"}, {"KRA", "Antarktyda"}});
    CloseAll();
  }
  // The pick list's first row chosen with Enter.
  std::string Pick(int flags) {
    Key(kKeyEnter);
    char out[32] = {};
    EXPECT_EQ(CountryPickListStrict(flags, out), 0) << All();
    platform::HeadlessClearScript();
    std::string text(out);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(CountryPicksTest, PickListFiltersByMembershipAndCurrencyAndReturnsTheChosenColumn) {
  // In name order: Antarktyda, Austria, Czechy, Norwegia.
  EXPECT_EQ(Pick(0), "");                      // Antarktyda has no currency
  EXPECT_EQ(Pick(0x20), "AQ");
  EXPECT_EQ(Pick(1 | kCountryReturnName), "Austria");
  EXPECT_EQ(Pick(6 | kCountryReturnName), "Czechy");  // never a euro country
  EXPECT_EQ(Pick(2 | kCountryReturnName), "Austria");
  EXPECT_EQ(Pick(4 | kCountryReturnName), "Antarktyda");
  EXPECT_EQ(Pick(5), "NOK");
  // Esc: nothing chosen; the table is closed again.
  Key(kKeyEsc);
  char out[32] = "untouched";
  EXPECT_EQ(CountryPickListStrict(0, out), 1);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(CountriesBinding.table, nullptr);
}

TEST_F(CountryPicksTest, CurrencyCodeMustBeKnownButPlnAlwaysPasses) {
  struct Case {
    const char* text;
    int result;
    int unknown;  // "Niezdefiniowany kod waluty." shown
  };
  const Case cases[] = {{"   ", -1, 0}, {"PLN", 0, 0}, {"pln", 0, 0}, {"CZK", 0, 0},
                        {"czk", 0, 0},  {"USD", -1, 1}, {"EU ", -1, 1}};
  for (const Case& c : cases) {
    char text[4];
    std::memcpy(text, c.text, 4);
    EntryField field{};
    field.data = text;
    field.dataLength = 3;
    field.width = 3;
    ui->shown.clear();
    EXPECT_EQ(ValidCurrencyCode(&field), c.result) << c.text;
    EXPECT_EQ(Shown("?20128"), c.unknown) << c.text;  // "Niezdefiniowany kod waluty."
    EXPECT_EQ(CountriesBinding.table, nullptr) << c.text;
  }
}

TEST_F(DictionariesTest, PlnPassesWithAnEmptyCountriesTable) {
  ASSERT_EQ(OpenCountriesTable(0), 0);
  CloseAll();
  char text[4] = "PLN";
  EntryField field{};
  field.data = text;
  field.dataLength = 3;
  field.width = 3;
  EXPECT_EQ(ValidCurrencyCode(&field), 0);
}

TEST_F(CountryPicksTest, F4OfACurrencyFieldPutsTheChosenCodeIntoIt) {
  // The field's key routine: F4 opens "Waluty" in name order; the second
  // row (Austria) is chosen.
  int window = w4select(-1);
  char code[4] = "   ";
  g4(0, 0, code);
  g4width(3, 3);
  g4call(CountryListKey, 0);
  Key(kKeyF4);
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyEnter);
  g4read();
  w4select(window);
  EXPECT_STREQ(code, "EUR") << All();
}


// The tax office of a dialog field comes only from the register of offices:
// a typed letter is not taken, F4 and a choice put the office's name in.
TEST_F(DictionariesTest, AnOfficeFieldTakesTheNameOfTheOfficeChosen) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  Append(&TaxOfficesBinding, {{"NAZ", "Urzad Skarbowy Lodz-Polesie"}, {"XML", "1009"}, {"KOD", "1"}});
  char office[41];
  std::snprintf(office, sizeof office, "%-40s", "");
  WigetDefinition controls[4];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  if (WigetDefinition* c = DefineWigetEx(1, 1, office, 40, kWigetText | WigetTextWidth(40))) c->routine = TaxOfficeNameControl;
  const int window = DefineOpcjeWindow(2, 0, 5, 60, "URZĄD", controls, 0, 0);
  Type("x");
  Key(kKeyF4);
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions), kDlgAccepted) << All();
  w4close(window);
  FreeWigets(controls);
  EXPECT_EQ(std::string(office).substr(0, 27), "Urzad Skarbowy Lodz-Polesie") << All();
}

}  // namespace
