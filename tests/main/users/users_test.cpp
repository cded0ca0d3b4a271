// The users window, the access-rights window and the usage history on the
// headless screen, over a program folder and a start-up folder of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/history.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "main/menus.h"
#include "main/users/history_window.h"
#include "main/users/login.h"
#include "main/users/rights_window.h"
#include "main/users/users.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::AddAccess;
using maintest::Padded;
using maintest::Shows;
using maintest::UserCount;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class UsersTest : public maintest::MainScreen {
 protected:
  UsersTest() { folders = {.data = "start", .startup = true, .enter = maintest::Folders::kStartup}; }
  void SetUp() override {
    SetPassHashLimits(1);
    MainScreen::SetUp();
    env->userRecNo = 1;
    uitest::DeskWindow();
  }

  // A user row as the users window writes it; `rights` fills every byte.
  void AddUser(const std::string& name, const std::string& password, unsigned char rights = 0xFF) {
    maintest::AddUserAsTheWindowWrites(name, password, rights);
  }
  int Check(const std::string& name, const std::string& password) {
    int rc = maintest::CheckPassword(name, password);
    d4close_all(s);
    return rc;
  }
  void RunUsers() {
    EXPECT_EQ(UsersWindow(), 0) << ui->all();
    EXPECT_EQ(l4first(&s->openTables), nullptr);
    platform::HeadlessClearScript();
  }
  std::vector<std::string> Read(const std::string& file, const std::string& fields) { return DbfRows(file, fields); }
  // Keys of the new-password window: the password, its repetition, F2.
  void NewPassword(const std::string& first, const std::string& second) {
    Type(first);
    Key(kKeyEnter);
    Type(second);
    Key(kKeyF2);
  }

  const std::string& start = data;
};

// ---- users and passwords ---------------------------------------------------------------

TEST_F(UsersTest, NewUserIsStoredOnlyWithAPasswordAndStartsWithEveryRight) {
  AddUser("Szef", "szef1");
  // " Dopisz ": name and operator name; the new password window: first a
  // blank password (refused), then a repetition that differs, then Esc:
  // nothing is stored.
  Key('d');
  Type("Jan");
  Key(kKeyEnter);
  Type("Jan Kowalski");
  Key(kKeyF2);
  Snap();             // the new-password window
  Key(kKeyF2);        // blank password and repetition
  Snap();             // "Pole nie może być puste."
  Key(kKeyEnter);
  NewPassword("tajne1", "inne");
  Key(kKeyEnter);     // "Błędne powtórzenie hasła."
  Key(kKeyEsc);
  Key(kKeyEsc);       // the list
  RunUsers();
  EXPECT_EQ(UserCount(), 1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nowe hasło")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "powtórz hasło:")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Pole nie może być puste.")) << Snapshots()[1];

  // The same with a password given twice: stored, then the next form is
  // left with Esc.
  Key('d');
  Type("Jan");
  Key(kKeyEnter);
  Type("Jan Kowalski");
  Key(kKeyF2);
  NewPassword("tajne1", "tajne1");
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(UserCount(), 2);
  EXPECT_TRUE(Shows(Snapshots().back(), "Jan")) << Snapshots().back();
  EXPECT_TRUE(Shows(Snapshots().back(), "Użytkownicy, hasła, prawa dostępu")) << Snapshots().back();

  // Neither the password nor the name is in the file in the clear; field A
  // stays empty.  The name in the clear would stand padded with blanks: the
  // three letters alone may be among the scrambled bytes (the row's factor
  // comes from the clock).
  std::string file = quiltest::ReadFile(prog + "/Q5PASS.DBF");
  EXPECT_EQ(file.find("tajne1"), std::string::npos);
  EXPECT_EQ(file.find("Jan" + std::string(7, ' ')), std::string::npos);
  EXPECT_EQ(Read(prog + "/Q5PASS.DBF", "A"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Read(prog + "/Q5PAOS.DBF", "NAZ,REK"), (std::vector<std::string>{"Jan Kowalski|2"}));

  // The new user logs in with its password only, and holds every right
  // until the administrator takes some away.
  EXPECT_EQ(Check("Jan", ""), 0);
  EXPECT_EQ(Check("Jan", "tajne1"), 1);
  EXPECT_EQ(env->userRecNo, 2);
  for (int right : RightsTreeIds()) EXPECT_NE(pass_tab_test(right), 0) << right;
  for (int right : {0, 15999}) EXPECT_NE(pass_tab_test(right), 0) << right;
}

TEST_F(UsersTest, PasswordChangeNeedsTheRepetitionAndTheQuestion) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "stare");
  struct Case {
    std::vector<int> keys;   // after " Hasło " on Ola
    const char* works;       // the password that logs in afterwards
    const char* refused;
  };
  auto keys = [](const std::string& text) {
    std::vector<int> k;
    for (unsigned char c : Utf8ToCodePage(text)) k.push_back(c);
    return k;
  };
  auto join = [](std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<Case> cases = {
      // Esc in the password window.
      {join({keys("nowe1"), {kKeyEsc}}), "stare", "nowe1"},
      // Accepted, but the question answered with Esc.
      {join({keys("nowe1"), {kKeyEnter}, keys("nowe1"), {kKeyF2, kKeyEsc}}), "stare", "nowe1"},
      // Accepted and saved.
      {join({keys("nowe1"), {kKeyEnter}, keys("nowe1"), {kKeyF2, 'T'}}), "nowe1", "stare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.works);
    Key(kKeyDown);
    Key('h');
    for (int k : c.keys) Key(k);
    Key(kKeyEsc);
    RunUsers();
    EXPECT_EQ(Check("Ola", c.works), 1);
    EXPECT_EQ(Check("Ola", c.refused), 0);
  }
  EXPECT_EQ(quiltest::ReadFile(prog + "/Q5PASS.DBF").find("nowe1"), std::string::npos);
  // The administrator's password is untouched.
  EXPECT_EQ(Check("Szef", "szef1"), 1);
}

TEST_F(UsersTest, AdministratorIsNeitherDeletedNorLimitedAndOthersAreDeletedWithTheirListsKept) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  AddAccess(2, 1);
  // On Szef: " Usuń " (then its question), " Dostęp ", " Katalogi ".
  Key('u');
  Key('T');
  Snap();
  Key(kKeyEnter);
  Key('o');
  Snap();
  Key(kKeyEnter);
  Key('k');
  Snap();
  Key(kKeyEnter);
  // Ola is deleted and no longer listed.
  Key(kKeyDown);
  Key('u');
  Key('T');
  Snap();
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Snapshots().size(), 4u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Szef - usunięcie niemożliwe !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Szef - dostęp nieograniczony !")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Szef - dostęp nieograniczony !")) << Snapshots()[2];
  EXPECT_FALSE(Shows(Snapshots()[3], "Ola")) << Snapshots()[3];
  EXPECT_TRUE(Shows(Snapshots()[3], "Szef")) << Snapshots()[3];
  EXPECT_EQ(Check("Szef", "szef1"), 1);
  EXPECT_EQ(Check("Ola", "ola1"), 0);
  EXPECT_EQ(Read(prog + "/Q5KAPA.DBF", "JK,WM"), (std::vector<std::string>{"2|1"}));
}

TEST_F(UsersTest, ModifiedNameIsStoredScrambledWithItsOperatorName) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  // " Modyfikuj " on Ola: the form shows her name; it is typed over.
  Key(kKeyDown);
  Key('m');
  Snap();
  Type("Aleksandra");
  Key(kKeyEnter);
  Type("Aleksandra Nowak");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Ola")) << Snapshots()[0];
  EXPECT_EQ(Check("Aleksandra", "ola1"), 1);
  EXPECT_EQ(env->userRecNo, 2);
  EXPECT_EQ(std::string(env->operatorName).substr(0, 16), "Aleksandra Nowak");
  EXPECT_EQ(Check("Ola", "ola1"), 0);
  EXPECT_EQ(quiltest::ReadFile(prog + "/Q5PASS.DBF").find("Aleksandra"), std::string::npos);
  EXPECT_EQ(Read(prog + "/Q5PASS.DBF", "A"), (std::vector<std::string>{"", ""}));
}

TEST_F(UsersTest, FirmListOfAUserOpensFromTheUsersWindow) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  AddAccess(2, 1);
  ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
  DbfTable* t = FirmCatalogueBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(FirmCatalogueBinding.fields[1], "Alfa");
  ASSERT_EQ(d4append(t), 0);
  d4close_all(s);
  Key(kKeyDown);
  Key('k');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Dostęp do katalogów dla - Ola")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Alfa")) << Snapshots()[0];
}

// ---- the access-rights window -------------------------------------------------------------

// The top column's items, in order (Katalogi is the eleventh, Administrator
// the tenth).
constexpr int kTopAdministrator = 9, kTopCatalogue = 10;

TEST_F(UsersTest, RightsWindowClearsAndSetsBitsAtEveryLevelAndEscDropsThem) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  auto OpenRights = [] {
    Key(kKeyDown);
    Key('o');
  };
  auto Down = [](int n) {
    for (int i = 0; i < n; ++i) Key(kKeyDown);
  };
  // Katalogi cleared at the top; Administrator -> Historia cleared in its
  // column, which Left accepts; Administrator -> Historia -> Usuń cleared
  // two levels down; F2 stores.
  OpenRights();
  Down(kTopCatalogue);
  Key('n');
  Key(kKeyUp);          // Administrator
  Snap();
  Key(kKeyRight);
  Down(3);              // Historia
  Key('n');
  Key('t');             // changed back and forth: the last answer counts
  Key('n');
  Key('t');
  Key(kKeyRight);       // its column: Usuń, Drukuj
  Snap();
  Key('n');
  Key('x');             // not an answer
  Snap();
  Key(kKeyEnter);
  Key(kKeyLeft);
  Key('n');             // Historia itself
  Key(kKeyLeft);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[0], "MENU GŁÓWNE")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "ADMINISTRATOR")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "HISTORIA")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "Wybierz 'T'-Tak lub 'N'-Nie")) << Snapshots()[2];
  ASSERT_EQ(Check("Ola", "ola1"), 1);
  for (int right : {2, 940, 941}) EXPECT_EQ(pass_tab_test(right), 0) << right;
  for (int right : {1, 3, 90, 942, 9300, 960, 2000, 2100}) EXPECT_NE(pass_tab_test(right), 0) << right;

  // Esc in a deeper column drops that column; Esc at the top drops all.
  OpenRights();
  Down(kTopAdministrator);
  Key(kKeyRight);
  Key('n');             // Podatnik
  Key(kKeyEsc);         // dropped
  Key(kKeyUp);          // Podatki, above Administrator
  Key('n');
  Key(kKeyF2);
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Check("Ola", "ola1"), 1);
  EXPECT_NE(pass_tab_test(9300), 0);
  EXPECT_EQ(pass_tab_test(8000), 0);
  OpenRights();
  Key('n');             // Quillaner
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunUsers();
  ASSERT_EQ(Check("Ola", "ola1"), 1);
  EXPECT_NE(pass_tab_test(1), 0);
}

// The rights window at a screen size: 80 x 25 (the grid is 30 rows, of
// which the terminal shows 25) and 120 x 40.
class RightsAtSize : public UsersTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  RightsAtSize() {
    columns = GetParam().first;
    rows = GetParam().second;
  }
  // Every right of the user on row 2 set again.
  static void SetAllRights() {
    UsersTableRecord users{};
    ASSERT_EQ(OpenUsersTable(&users, 0), 0);
    ASSERT_EQ(d4go(users.table, 2), 0);
    char* block = f4assign_ptr(users.fields[1]);
    int factor = static_cast<unsigned char>(block[kUserFactorAt]);
    deconver_pass(block + kUserRightsAt, kRightsBytes, factor);
    std::memset(block + kUserRightsAt, 0xFF, kRightsBytes);
    conver_pass(block + kUserRightsAt, kRightsBytes, factor);
    ASSERT_EQ(d4write(users.table, 2), 0);
    d4close(users.table);
  }
};

bool ClearedInTheWalk(int i) {
  if (i == 0) return true;
  if (i < 2) return false;
  for (int d = 2; d * d <= i; ++d)
    if (i % d == 0) return false;
  return true;   // the primes: no period that a shifted column could match
}

// For every column of the tree: walked from its first answer to its last
// with Down, the label beside the cursor is the column's next label, on a
// row the terminal shows; N typed on some of them clears exactly the bits
// of those labels, whatever the column's length.
TEST_P(RightsAtSize, TheAnswerUnderTheCursorIsTheRightOfItsLabelInEveryColumn) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  const int visibleRows = GetParam().second;
  const std::vector<int> all = RightsTreeIds();
  for (const RightsColumnView& column : RightsColumns()) {
    SCOPED_TRACE(CodePageToUtf8(column.title));
    SetAllRights();
    Snapshots().clear();
    uitest::Carets().clear();
    uitest::SnapAttrs().clear();
    Key(kKeyDown);
    Key('o');
    for (int index : column.path) {
      for (int i = 0; i < index; ++i) Key(kKeyDown);
      Key(kKeyRight);
    }
    const int n = static_cast<int>(column.ids.size());
    for (int i = 0; i < n; ++i) {
      Snap();
      if (ClearedInTheWalk(i)) Key('n');
      if (i + 1 < n) Key(kKeyDown);
    }
    for (std::size_t level = 0; level <= column.path.size(); ++level) Key(kKeyF2);
    Key(kKeyEsc);
    RunUsers();
    ASSERT_EQ(Snapshots().size(), static_cast<std::size_t>(n));
    const int labelCol = 20 * static_cast<int>(column.path.size());
    for (int i = 0; i < n; ++i) {
      const auto& caret = uitest::Carets()[static_cast<std::size_t>(i)];
      EXPECT_LT(caret.row, visibleRows) << i;
      EXPECT_EQ(caret.col, labelCol + 15) << i;
      std::vector<std::string> lines = screentest::Lines(Snapshots()[static_cast<std::size_t>(i)]);
      ASSERT_LT(caret.row, static_cast<int>(lines.size()));
      std::string row = Utf8ToCodePage(lines[static_cast<std::size_t>(caret.row)]);
      row.resize(static_cast<std::size_t>(labelCol + 15), ' ');
      std::string label = column.labels[static_cast<std::size_t>(i)].substr(0, 14);
      label.resize(14, '.');
      EXPECT_EQ(row.substr(static_cast<std::size_t>(labelCol), 14), label)
          << "answer " << i << "\n" << Snapshots()[static_cast<std::size_t>(i)];
    }
    ASSERT_EQ(Check("Ola", "ola1"), 1);
    std::set<int> cleared;
    for (int i = 0; i < n; ++i)
      if (ClearedInTheWalk(i)) cleared.insert(column.ids[static_cast<std::size_t>(i)]);
    for (int id : all) EXPECT_EQ(pass_tab_test(id) == 0, cleared.count(id) > 0) << "right " << id;
    if (HasFailure()) return;
    // The check loaded Ola's rights as the station's: the administrator's
    // are all set again for the next column.
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RightsAtSize,
                         ::testing::Values(std::pair<int, int>{80, 25}, std::pair<int, int>{120, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(UsersTest, RightsTreeOffersEveryItemIdTheProgramsMenusTest) {
  std::vector<int> ids = RightsTreeIds();
  std::set<int> offered(ids.begin(), ids.end());
  // Every id given to MenuDefineItem in the main program's sources.
  std::set<int> tested;
  std::regex item(R"(MenuDefineItem\([^,]*,\s*(k\w+|\d+)\s*,)");
  std::regex constant(R"(k(\w+)\s*=\s*(\d+))");
  for (const auto& entry : fs::directory_iterator(std::string(QUIL_SOURCE_DIR) + "/main")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    std::map<std::string, int> named;
    for (std::sregex_iterator m(source.begin(), source.end(), constant), end; m != end; ++m)
      named["k" + (*m)[1].str()] = std::stoi((*m)[2].str());
    for (std::sregex_iterator m(source.begin(), source.end(), item), end; m != end; ++m) {
      std::string id = (*m)[1].str();
      if (std::isdigit(static_cast<unsigned char>(id[0]))) tested.insert(std::stoi(id));
      else if (named.count(id)) tested.insert(named[id]);
      else ADD_FAILURE() << entry.path() << ": " << id;
    }
  }
  EXPECT_GT(tested.size(), 20u);
  for (int id : tested) EXPECT_TRUE(offered.count(id)) << "item id " << id << " cannot be revoked";
  // Items of the administration's screens that are not built yet.
  for (int id : {960, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972, 973, 974, 975, 976, 977, 978, 140,
                 983, 984, 9301, 941, 942, 4101, 4114, 4121})
    EXPECT_TRUE(offered.count(id)) << id;
  for (int id : ids) EXPECT_TRUE(id >= 0 && id < kRightsBytes * 8) << id;
}

// ---- the rights at work: cleared, stored, refused to the user ------------------------

TEST_F(UsersTest, ClearedRightRefusesItsMenuItemToTheUserAfterLogin) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  // Administrator -> Historia cleared for Ola and stored.
  Key(kKeyDown);
  Key('o');
  for (int i = 0; i < kTopAdministrator; ++i) Key(kKeyDown);
  Key(kKeyRight);
  for (int i = 0; i < 3; ++i) Key(kKeyDown);
  Key('n');
  Key(kKeyF2);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunUsers();

  // Ola logs in and chooses Administrator -> Historia in the program menu.
  env->rightsTable[0] = 0xFF;
  Type("Ola");
  Key(kKeyEnter);
  Type("ola1");
  Key(kKeyEnter);
  ASSERT_EQ(Login(), 0) << ui->all();
  EXPECT_EQ(env->userRecNo, 2);
  env->taxpayerWindow = w4define(Desktop.rows - 1, 0, Desktop.rows - 1, Desktop.columns - 1);
  Key('a');
  Key('h');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunProgramMenu(1);
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  EXPECT_FALSE(fs::exists(start + "/Q5HIST.DBF"));
}

// ---- the usage history ---------------------------------------------------------------------

class HistoryTest : public UsersTest {
 protected:
  void AddUses(const std::vector<std::vector<const char*>>& rows) {
    HistoryRecord h{};
    ASSERT_EQ(open_hist(&h, 0), 0);
    for (const auto& r : rows) {
      ASSERT_EQ(d4append_start(h.table, 0), 0);
      d4blank(h.table);
      f4assign(h.COS, r[0]);
      f4assign(h.KTO, r[1]);
      f4assign(h.DAT, r[2]);
      f4assign(h.OGO, r[3]);
      f4assign(h.DGO, r[4]);
      ASSERT_EQ(d4append(h.table), 0);
    }
    d4close(h.table);
  }
  std::string Records() {
    std::string out;
    quiltest::Run("/usr/bin/python3 -c \"import dbfread; print(dbfread.DBF('" + start +
                      "/Q5HIST.DBF').header.numrecords)\"",
                  &out);
    return out;
  }
};

TEST_F(HistoryTest, DeletingUpToADateKeepsLaterDaysAndPacksTheTable) {
  AddUses({{"Podatnik", "Szef", "20240316", "09:00:00", "09:05:00"},
           {"Serwis", "Ola", "20240314", "10:00:00", "10:01:00"},
           {"Podatnik", "Ola", "20240315", "23:59:00", "23:59:30"},
           {"Zapis", "Szef", "20240315", "08:00:00", "08:30:00"},
           {"Odczyt", "Jan", "20240401", "12:00:00", "12:10:00"}});
  // " Usuń ": the date typed over the working date, Enter.
  Snap();
  Key('s');
  Type("15032024");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(UsageHistoryWindow(), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 2u);
  for (const char* text : {"Historia wejść do programu.", "kto", "gdzie", "kiedy", "od godz.", "do godz.", "Jan",
                           "14-03-2024", "Serwis"})
    EXPECT_TRUE(Shows(Snapshots()[0], text)) << text << "\n" << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "Serwis")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "Odczyt")) << Snapshots()[1];
  EXPECT_EQ(Read(start + "/Q5HIST.DBF", "COS,KTO,DAT,OGO,DGO"),
            (std::vector<std::string>{"Podatnik|Szef|2024-03-16|09:00:00|09:05:00",
                                      "Odczyt|Jan|2024-04-01|12:00:00|12:10:00"}));
  EXPECT_EQ(Records(), "2\n");

  // Esc in the date window deletes nothing.
  Key('s');
  Key(kKeyEsc);
  Key(kKeyEsc);
  ASSERT_EQ(UsageHistoryWindow(), 0);
  EXPECT_EQ(Records(), "2\n");
}

TEST_F(HistoryTest, DeletingNeedsRight941FromTheMenuAndTheKeys) {
  AddUses({{"Serwis", "Ola", "20240314", "10:00:00", "10:01:00"},
           {"Odczyt", "Jan", "20240401", "12:00:00", "12:10:00"}});
  env->rightsTable[941 / 8] &= static_cast<unsigned char>(~(0x80 >> (941 % 8)));
  Key('s');
  Snap();
  Key(kKeyEnter);
  Key(kKeyDel);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  ASSERT_EQ(UsageHistoryWindow(), 0);
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 2u);
  for (const std::string& shot : Snapshots()) EXPECT_TRUE(Shows(shot, "Zabroniony dostęp !")) << shot;
  EXPECT_EQ(Records(), "2\n");
  // With the right, Del deletes the current row (after its question).
  env->rightsTable[941 / 8] |= static_cast<unsigned char>(0x80 >> (941 % 8));
  Key(kKeyDel);
  Key('T');
  Key(kKeyEsc);
  ASSERT_EQ(UsageHistoryWindow(), 0);
  EXPECT_EQ(Read(start + "/Q5HIST.DBF", "KTO"), (std::vector<std::string>{"Jan"}));
}

}  // namespace
