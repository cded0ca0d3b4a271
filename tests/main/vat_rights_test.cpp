// The VAT module's menu items in the access-rights window of the main
// program: every item id the module gives its menus is offered under its
// menu, so that it can be granted and refused to any user; a right taken
// away there refuses the module's item to that user.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "env/program/rights.h"
#include "main/users/rights_window.h"
#include "main/users/users.h"
#include "tests/main/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Padded;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

TEST(VatRights, EveryItemIdOfTheModulesMenusIsOfferedByTheRightsTree) {
  std::vector<int> ids = RightsTreeIds();
  std::set<int> offered(ids.begin(), ids.end());
  std::set<int> given;
  std::regex item(R"(MenuDefineItem\([^,]*,\s*(\d+)\s*,)");
  for (const auto& entry : fs::recursive_directory_iterator(std::string(QUIL_SOURCE_DIR) + "/modules/vat")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), item), end; m != end; ++m)
      given.insert(std::stoi((*m)[1].str()));
  }
  // The module's menu and " menu cd " at least.
  for (int id : {1100, 1300, 1500, 1700, 1800, 1910, 1900, 1901, 1950, 1980, 1979}) EXPECT_TRUE(given.count(id)) << id;
  for (int id : given) EXPECT_TRUE(offered.count(id)) << "item id " << id << " cannot be granted";
  // The actions of the VAT-UE and VAT-27 lists.
  for (int id = 1951; id <= 1972; ++id) EXPECT_TRUE(offered.count(id)) << id;
  for (int id = 1981; id <= 1997; ++id) EXPECT_TRUE(offered.count(id)) << id;
}

class VatRightsWindow : public vattest::VatModule {
 protected:
  void SetUp() override {
    SetPassHashLimits(1);
    VatModule::SetUp();
    env->userRecNo = 1;
  }
  void AddUser(const std::string& name, const std::string& password) {
    maintest::AddUserAsTheWindowWrites(name, password);
  }
};

TEST_F(VatRightsWindow, ARightTakenAwayUnderTheModulesMenusRefusesItsItem) {
  AddUser("Szef", "szef1");
  AddUser("Ola", "ola1");
  // Ola's rights: Ewidencja VAT -> Korekty koszt cleared, and -> menu cd ->
  // JPK_VAT rejestr cleared two levels down; accepted back up and stored.
  Key(kKeyDown);
  Key('o');
  Key(kKeyDown);  // Ewidencja VAT
  Key(kKeyRight);
  for (int i = 0; i < 5; ++i) Key(kKeyDown);
  Key('n');       // Korekty koszt
  Key(kKeyDown);
  Key(kKeyDown);  // menu cd
  Snap();
  Key(kKeyRight);
  Key(kKeyDown);
  Key(kKeyDown);
  Key('n');       // JPK_VAT rejestr
  Snap();
  Key(kKeyLeft);
  Key(kKeyLeft);
  Key(kKeyF2);
  Key(kKeyEsc);
  EXPECT_EQ(UsersWindow(), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Korekty koszt")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "MENU CD")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "JPK_VAT rej.")) << Snapshots()[1];

  ASSERT_EQ(maintest::CheckPassword("Ola", "ola1"), 1);
  d4close_all(s);
  for (int right : {1910, 1979}) EXPECT_EQ(pass_tab_test(right), 0) << right;
  for (int right : {1000, 1900, 1901, 1950, 1980, 1100}) EXPECT_NE(pass_tab_test(right), 0) << right;

  // Ola in the module: both items refused, nothing of theirs opened.
  Snapshots().clear();
  Key('r');
  Snap();
  Key(kKeyEnter);
  Key('m');
  Key('j');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunModule();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  for (const std::string& shot : Snapshots()) EXPECT_TRUE(Shows(shot, "Zabroniony dostęp !")) << shot;
  EXPECT_FALSE(Exists("Q5KORE.DBF"));
  EXPECT_FALSE(Exists("Q5PAQT.DBF"));
}

}  // namespace
