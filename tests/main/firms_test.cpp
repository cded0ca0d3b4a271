// The firm catalogue, the firm choice and the firm change on the headless
// screen, over a program folder and a start-up folder of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/errlog.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/firms.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::AddAccess;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

struct Firm {
  const char* status;
  const char* name;
  const char* folder;
  const char* remark;
};

class FirmsTest : public maintest::MainScreen {
 protected:
  FirmsTest() { folders = {.data = "start", .startup = true, .enter = maintest::Folders::kStartup}; }
  void SetUp() override {
    MainScreen::SetUp();
    env->userRecNo = 0;
    uitest::DeskWindow();
  }

  // Catalogue rows written straight into the table, in order (record 1 first).
  void AddFirms(const std::vector<Firm>& firms) {
    ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
    DbfTable* t = FirmCatalogueBinding.table;
    for (const Firm& f : firms) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(FirmCatalogueBinding.fields[0], f.status);
      f4assign(FirmCatalogueBinding.fields[1], f.name);
      f4assign(FirmCatalogueBinding.fields[2], f.folder);
      f4assign(FirmCatalogueBinding.fields[3], f.remark);
      ASSERT_EQ(d4append(t), 0);
    }
    d4close(t);
  }
  void SetCatalogueRight(bool on) {
    if (on)
      env->rightsTable[0] |= 0x20;
    else
      env->rightsTable[0] &= static_cast<unsigned char>(~0x20);
  }
  std::string Cwd() const { return fs::current_path().string(); }
  std::string DataDir() const {
    std::string d = env->dataDir.directory;
    if (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
  }
  // The catalogue as dbfread reads it: STA|NAZ|KAT|UWA per row.
  std::vector<std::string> ReadCatalogue() { return DbfRows(prog + "/Q5KATA.DBF", "STA,NAZ,KAT,UWA"); }

  const std::string& start = data;
};

// ---- the catalogue ------------------------------------------------------------------

TEST_F(FirmsTest, CatalogueAddsFirmListsItAndTheChoiceMakesItsFolder) {
  // " Dopisz ": name, folder, remark, F2; the next blank form is left with
  // Esc, the list is shown, Esc leaves.
  Key('d');
  Type("Firma Alfa");
  Key(kKeyEnter);
  Type("ALFA");
  Key(kKeyEnter);
  Type("pierwsza");
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(FirmCatalogue(), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 2u);
  // The form shows its labels beside the typed values.
  for (const char* label : {"Klient", "Katalog", "Uwagi", "pierwsza"})
    EXPECT_TRUE(Shows(Snapshots().front(), label)) << label << "\n" << Snapshots().front();
  EXPECT_TRUE(Shows(Snapshots().back(), "Firma Alfa")) << Snapshots().back();
  EXPECT_TRUE(Shows(Snapshots().back(), "ALFA")) << Snapshots().back();
  EXPECT_TRUE(Shows(Snapshots().back(), "Ewidencja katalogów")) << Snapshots().back();
  EXPECT_EQ(ReadCatalogue(), (std::vector<std::string>{"A|Firma Alfa|ALFA|pierwsza"}));
  EXPECT_FALSE(fs::exists(prog + "/ALFA"));

  // The first choice of the firm makes its folder below the program folder.
  Key(kKeyEnter);
  EXPECT_EQ(ChooseFirm(), 1) << ui->all();
  EXPECT_TRUE(fs::is_directory(prog + "/ALFA"));
  EXPECT_EQ(Cwd(), prog + "/ALFA");
  EXPECT_EQ(DataDir(), prog + "/ALFA");
  EXPECT_EQ(env->currentDir, &env->dataDir);
  EXPECT_TRUE(env->dataDir.splitFlags & kSplitDrive);
  EXPECT_EQ(FirmCatalogueBinding.table, nullptr);
}

TEST_F(FirmsTest, StatusKeyTogglesAndTheActiveFilterListsHiddenFirms) {
  AddFirms({{" ", "Alfa", "ALFA", ""}, {"N", "Beta", "BETA", ""}, {"A", "Gamma", "GAMMA", ""}});
  // F7 on Alfa (blank) twice: 'N', then 'A' again.
  Key(kKeyF7);
  Snap();
  Key(kKeyF7);
  Key(kKeyEsc);
  ASSERT_EQ(FirmCatalogue(), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "N│Alfa")) << Snapshots()[0];
  EXPECT_EQ(ReadCatalogue(), (std::vector<std::string>{"A|Alfa|ALFA|", "N|Beta|BETA|", "A|Gamma|GAMMA|"}));

  // " Filtry ": "Aktywny" set to N, stored with F2: only Beta is listed.
  Snapshots().clear();
  Key('f');
  Snap();
  Key(kKeyEnter);
  Key('n');
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(FirmCatalogue(), 0) << ui->all();
  ASSERT_EQ(Snapshots().size(), 3u);
  // The value stands right of its label in the "FILTRY" window: '?' while
  // the item is off, the check mark of an active item once it is on.
  EXPECT_TRUE(Shows(Snapshots()[0], "Aktywny...... ?")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Aktywny...... ✓")) << Snapshots()[1];
  const std::string& shown = Snapshots().back();
  EXPECT_TRUE(Shows(shown, "N│Beta")) << shown;
  EXPECT_FALSE(Shows(shown, "Alfa")) << shown;
  EXPECT_FALSE(Shows(shown, "Gamma")) << shown;
}

TEST_F(FirmsTest, FolderFieldRefusesEmptyEscapingAndFileFolders) {
  quiltest::WriteFile(prog + "/plik", "x");
  struct Case {
    const char* typed;
    int expected;
    const char* after;  // the buffer after the check (national letters made plain)
  } cases[] = {
      {"FIRMA", 0, "FIRMA"},
      {"\\DANE\\FIRMA", 0, "\\DANE\\FIRMA"},
      {"..\\inne", 1, "..\\inne"},
      {"plik", 1, "plik"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    char buffer[41];
    std::snprintf(buffer, sizeof buffer, "%-40s", c.typed);
    EntryField field{};
    field.data = buffer;
    field.dataLength = 40;
    field.kind = 'C';
    field.window = Desktop.currentWindow;
    EXPECT_EQ(FirmFolderValid(&field) != 0 ? 1 : 0, c.expected) << ui->all();
    EXPECT_EQ(std::string(buffer, std::strlen(c.after)), c.after);
  }
  // An empty folder gets the non-empty warning (a box answered by any key).
  char blank[41];
  std::snprintf(blank, sizeof blank, "%40s", "");
  EntryField field{};
  field.data = blank;
  field.dataLength = 40;
  field.kind = 'C';
  field.window = Desktop.currentWindow;
  Key(kKeyEsc);
  EXPECT_NE(FirmFolderValid(&field), 0);
}

// ---- the folder of a firm ------------------------------------------------------------

TEST_F(FirmsTest, FolderTextsResolveBelowTheDataRootUnlessTheyAreAbsolute) {
  // The data root apart from the program folder, as an installation has it.
  std::string root = dir->file("root");
  std::filesystem::create_directory(root);
  root = std::filesystem::canonical(root).string();
  SplitPathInto((root + "/").c_str(), &env->dataRootDir);
  quiltest::WriteFile(root + "/plik", "x");
  struct Case {
    const char* text;
    int result;
    const char* drive;
    std::string directory;
  } cases[] = {
      {"FIRMA", 0, "", root + "/FIRMA/"},
      {"DANE\\FIRMA", 0, "", root + "/DANE/FIRMA/"},
      {"  FIRMA  ", 0, "", root + "/FIRMA/"},
      {"Łódź"_cp, 0, "", root + "/" + Utf8ToCodePage("Łódź") + "/"},
      {"\\FIRMA", 0, "", "/FIRMA/"},
      {"/FIRMA/", 0, "", "/FIRMA/"},
      {"/srv/biuro/FIRMA", 0, "", "/srv/biuro/FIRMA/"},
      {"C:\\DANE\\FIRMA", 0, "C:", "/DANE/FIRMA/"},
      {"", -1, "", ""},
      {"   ", -1, "", ""},
      {"..", -2, "", ""},
      {"..\\etc", -2, "", ""},
      {"FIRMA\\..\\..\\etc", -2, "", ""},
      {"/srv/../etc", -2, "", ""},
      {"C:..\\x", -2, "", ""},
      {"plik", -3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DirRecord rec{};
    ASSERT_EQ(ResolveFirmFolder(c.text, &rec), c.result);
    if (c.result != 0) continue;
    EXPECT_STREQ(rec.drive, c.drive);
    EXPECT_EQ(std::string(rec.directory), c.directory);
    EXPECT_TRUE(rec.splitFlags & kSplitDrive);
  }
}

// ---- the choice ---------------------------------------------------------------------

TEST_F(FirmsTest, ChoiceHidesInactiveFirmsAndLimitsUsersWithoutTheCatalogueRight) {
  AddFirms({{"A", "Alfa", "ALFA", "r1"},
            {"N", "Beta", "BETA", "r2"},
            {" ", "Gamma", "GAMMA", "r3"},
            {"A", "Delta", "DELTA", "r4"}});
  // User 5 has Beta (hidden) and Gamma twice; user 6 has Delta; user 7 nothing.
  AddAccess({{5, 2}, {5, 3}, {6, 4}, {5, 3}});
  struct Case {
    bool right;
    long user;
    std::vector<std::string> listed;
  } cases[] = {
      {true, 7, {"Alfa", "Delta", "Gamma"}},
      {false, 5, {"Gamma"}},
      {false, 6, {"Delta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    SetCatalogueRight(c.right);
    env->userRecNo = c.user;
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(ChooseFirm(), 0);
    ASSERT_EQ(Snapshots().size(), 1u);
    const std::string& shown = Snapshots()[0];
    for (const char* name : {"Alfa", "Beta", "Gamma", "Delta"}) {
      bool expected = std::find(c.listed.begin(), c.listed.end(), name) != c.listed.end();
      EXPECT_EQ(Shows(shown, name), expected) << name << "\n" << shown;
    }
    // Gamma is on user 5's list twice and shown once.
    if (c.user == 5) {
      EXPECT_EQ(shown.find("Gamma"), shown.rfind("Gamma"));
    }
    EXPECT_EQ(Cwd(), start);
  }
  // Without the right and without rows: the box "Brak danych." and no firm.
  SetCatalogueRight(false);
  env->userRecNo = 7;
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(ChooseFirm(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak danych.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Ewidencja katalogów")) << Snapshots()[0];

  EXPECT_EQ(UserMayOpenFirm(5, 3), 1);
  EXPECT_EQ(UserMayOpenFirm(5, 4), 0);
  EXPECT_EQ(UserMayOpenFirm(6, 4), 1);
  EXPECT_EQ(UserMayOpenFirm(7, 1), 0);
  EXPECT_EQ(UserFirmAccessBinding.table, nullptr);
}

TEST_F(FirmsTest, ChosenFirmByNameSearchBecomesTheDataAndCurrentFolder) {
  AddFirms({{"A", "Alfa", "ALFA", ""}, {"A", "Delta", "X", ""}});
  // The second row's folder is set below: an absolute folder with a drive.
  ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
  d4go(FirmCatalogueBinding.table, 2);
  f4assign(FirmCatalogueBinding.fields[2], ("C:" + start + "/delta").c_str());
  d4write(FirmCatalogueBinding.table, 2);
  d4close(FirmCatalogueBinding.table);

  Type("Del");
  Key(kKeyEnter);
  EXPECT_EQ(ChooseFirm(), 1) << ui->all();
  EXPECT_EQ(Cwd(), start + "/delta");
  EXPECT_STREQ(env->dataDir.drive, "C:");
  EXPECT_EQ(DataDir(), start + "/delta");
  EXPECT_EQ(env->currentDir, &env->dataDir);
}

TEST_F(FirmsTest, ChoiceFailuresLeaveTheStartUpFolderAndTheDataFolderAsTheyWere) {
  fs::create_directory(dir->file("other"));
  quiltest::WriteFile(prog + "/plik", "x");
  std::string otherDir = fs::canonical(dir->file("other")).string();
  struct Case {
    Firm firm;
    int result;
    const char* shown;        // part of what the user was told
    const char* notCreated;   // a folder that must not appear below the program folder
  } cases[] = {
      {{"A", "Pusta", "", ""}, 0, "Pusta", nullptr},
      {{"A", "Plik", "plik", ""}, 0, "Błąd podanej ścieżki do danych", nullptr},
      {{"A", "Daleko", "NIE\\MA\\TEGO", ""}, 0, "Błąd podanej ścieżki do danych", "NIE"},
      {{"A", "Wyjscie", "..\\..\\x", ""}, 0, "Błąd podanej ścieżki do danych", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firm.name);
    fs::remove(prog + "/Q5KATA.DBF");
    fs::remove(prog + "/Q5KATA.MDX");
    AddFirms({c.firm});
    SplitPathInto((otherDir + "/").c_str(), &env->dataDir);
    ui->shown.clear();
    Key(kKeyEnter);
    EXPECT_EQ(ChooseFirm(), c.result);
    EXPECT_EQ(Cwd(), start);
    EXPECT_EQ(DataDir(), otherDir);
    EXPECT_NE(ui->all().find(c.shown), std::string::npos) << ui->all();
    if (c.notCreated) {
      EXPECT_FALSE(fs::exists(prog + "/" + c.notCreated));
    }
  }
  EXPECT_FALSE(fs::exists(dir->file("x")));
}

TEST_F(FirmsTest, EmptyCatalogueKeepsTheDataFolderAndEscChoosesNothing) {
  fs::create_directory(dir->file("data"));
  std::string data = fs::canonical(dir->file("data")).string();
  SplitPathInto((data + "/").c_str(), &env->dataDir);
  EXPECT_EQ(ChooseFirm(), 3);
  EXPECT_EQ(Cwd(), data);
  EXPECT_TRUE(fs::exists(prog + "/Q5KATA.DBF"));

  AddFirms({{"A", "Alfa", "ALFA", ""}});
  ASSERT_EQ(ChangeDir(&env->startupDir, 0, 0), 0);
  Key(kKeyEsc);
  EXPECT_EQ(ChooseFirm(), 0);
  EXPECT_EQ(Cwd(), start);
  EXPECT_FALSE(fs::exists(prog + "/ALFA"));
}

// ---- the firm change and the taxpayer line ----------------------------------------------

TEST_F(FirmsTest, FirmChangeEntersTheNewFirmAndShowsItsNameOrGoesBack) {
  AddFirms({{"A", "Alfa", "ALFA", ""}, {"A", "Beta", "BETA", ""}});
  // Beta's taxpayer record names the firm.
  fs::create_directory(prog + "/BETA");
  ASSERT_EQ(fs::current_path().string(), start);
  fs::current_path(prog + "/BETA");
  ASSERT_NE(TaxpayerRecord(), nullptr);
  f4assign(BoundField(&TaxpayerBinding, "NA1"), "Beta sp. z o.o.");
  f4assign(BoundField(&TaxpayerBinding, "NA2"), "oddział Kraków"_cp);
  d4write(TaxpayerBinding.table, 1);
  d4close(TaxpayerBinding.table);
  fs::current_path(start);

  env->taxpayerWindow = w4define(Desktop.rows - 1, 0, Desktop.rows - 1, Desktop.columns - 1);
  w4activate(env->taxpayerWindow);
  int desk = uitest::DeskWindow();

  // In Alfa; Shift+F3 chooses Beta.
  Key(kKeyEnter);
  ASSERT_EQ(ChooseFirm(), 1);
  ASSERT_EQ(Cwd(), prog + "/ALFA");
  Key(kKeyDown);
  Key(kKeyEnter);
  EXPECT_EQ(ChangeFirmKey(), 0) << ui->all();
  EXPECT_EQ(Cwd(), prog + "/BETA");
  EXPECT_STREQ(env->firmName1, "Beta sp. z o.o.");
  std::string line = uitest::Row(Desktop.rows - 1, 0, Desktop.columns);
  EXPECT_NE(line.find("Beta sp. z o.o. oddział Kraków"), std::string::npos) << line;
  EXPECT_EQ(w4select(-1), desk);

  // Esc in the choice: back in Beta.
  Key(kKeyEsc);
  ChangeFirmKey();
  EXPECT_EQ(Cwd(), prog + "/BETA");
  EXPECT_EQ(env->currentDir, &env->dataDir);

  // With a table open the key does nothing.
  ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
  EXPECT_NE(ChangeFirmKey(), 0);
  EXPECT_EQ(Cwd(), prog + "/BETA");
  d4close(FirmCatalogueBinding.table);
}

TEST_F(FirmsTest, TaxpayerLineJoinsTheNameLinesAndCutsThemToTheScreen) {
  int w = w4define(0, 0, 0, Desktop.columns - 1);
  w4activate(w);
  static const std::string longName(79, 'x');
  struct Case {
    const char* one;
    const char* two;
    std::string expected;
  } cases[] = {
      {"  Alfa  ", " S.A. ", "Alfa S.A."},
      {"Alfa", "", "Alfa"},
      {longName.c_str(), "y", std::string(78, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", c.one);
    std::snprintf(env->firmName2, sizeof env->firmName2, "%s", c.two);
    w4clear(0);
    DrawTaxpayerLine();
    std::string row = uitest::Row(0, 0, Desktop.columns);
    std::size_t at = row.find_first_not_of(' ');
    ASSERT_NE(at, std::string::npos);
    std::string text = row.substr(at);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, c.expected);
    EXPECT_LE(at, (Desktop.columns - c.expected.size() + 1) / 2);
  }
}

TEST_F(FirmsTest, QuillanerEntryRunsTheProgramMenuOnlyAfterAChoice) {
  static int runs;
  static std::string seen;
  runs = 0;
  auto menu = [] {
    ++runs;
    seen = fs::current_path().string();
    return 7;
  };
  AddFirms({{"A", "Alfa", "ALFA", ""}});
  Key(kKeyEsc);
  EXPECT_EQ(ChooseFirmAndRun(menu), 0);
  EXPECT_EQ(runs, 0);
  Key(kKeyEnter);
  EXPECT_EQ(ChooseFirmAndRun(menu), 7);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, prog + "/ALFA");
  EXPECT_EQ(Cwd(), start);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// ---- the firm list of a user ----------------------------------------------------------

class UserFirmListTest : public FirmsTest {
 protected:
  std::vector<std::string> ReadAccess() { return DbfRows(prog + "/Q5KAPA.DBF", "JK,WM"); }
  void Run(long user) {
    ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
    ASSERT_EQ(OpenUserFirmAccessTable(0), 0);
    EXPECT_EQ(UserFirmListWindow(user, "jan"), 0);
    d4close_all(s);
    platform::HeadlessClearScript();
  }
};

TEST_F(UserFirmListTest, ListsTheUsersFirmsAddsByPickingAndKeysNeedTheRights) {
  AddFirms({{"A", "Alfa", "ALFA", ""}, {"N", "Beta", "BETA", ""}, {"A", "Gamma", "GAMMA", ""}});
  AddAccess({{5, 2}, {6, 1}, {5, 9}});

  // Only user 5's rows: Beta (hidden from the choice, still listed) and a
  // firm that is no longer in the catalogue.
  Snap();
  Key(kKeyEsc);
  Run(5);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shown = Snapshots()[0];
  EXPECT_TRUE(Shows(shown, "Dostęp do katalogów dla - jan")) << shown;
  EXPECT_TRUE(Shows(shown, "Beta")) << shown;
  EXPECT_TRUE(Shows(shown, "????????????????????")) << shown;
  EXPECT_FALSE(Shows(shown, "Alfa")) << shown;

  // " Dopisz ": the firm is picked from the whole catalogue (Gamma, the
  // third by name), F2 stores it; the next form's pick list is left with Esc.
  Key('d');
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run(5);
  EXPECT_EQ(ReadAccess(), (std::vector<std::string>{"5|2", "6|1", "5|9", "5|3"})) << ui->all();

  // Without right 35 the Ins key adds nothing; without right 36 Del deletes nothing.
  env->rightsTable[35 / 8] &= static_cast<unsigned char>(~(0x80 >> (35 % 8)));
  env->rightsTable[36 / 8] &= static_cast<unsigned char>(~(0x80 >> (36 % 8)));
  Snapshots().clear();
  Key(kKeyIns);
  Snap();
  Key(kKeyEsc);
  Key(kKeyDel);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run(5);
  EXPECT_EQ(ReadAccess(), (std::vector<std::string>{"5|2", "6|1", "5|9", "5|3"}));
  ASSERT_EQ(Snapshots().size(), 2u);
  for (const std::string& box : Snapshots()) EXPECT_TRUE(Shows(box, "Zabroniony dostęp")) << box;
}

}  // namespace
