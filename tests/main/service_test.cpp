// The database service over a firm folder and a program folder of its own:
// missing tables stay missing, a deleted index is rebuilt, a damaged table
// ends the service with its failure message.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "main/service.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr int kYear = 2025;

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class ServiceTest : public maintest::MainScreen {
 protected:
  ServiceTest() { folders = {.data = "firma"}; }
  void SetUp() override {
    MainScreen::SetUp();
    env->workingYear = kYear;
    MainOptions.workingYear = kYear;
    uitest::DeskWindow();
    open_envr_win();
  }
  // Runs the service with a snapshot and a key for each box it shows.
  void RunService(int boxes = 1) {
    for (int i = 0; i < boxes; ++i) {
      Snap();
      Key(kKeyEnter);
    }
    EXPECT_EQ(TableService(kYear, 1, 1), 0);
    EXPECT_EQ(env->badDeleteFlagAction, 1);
    // The wait line went with the end of the service.
    EXPECT_EQ(platform::HeadlessDump().find("Proszę czekać"), std::string::npos) << platform::HeadlessDump();
  }
  bool Shown(const std::string& text) {
    for (const std::string& shot : Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return false;
  }
  void AddAccounts() {
    ASSERT_EQ(OpenAccountsTable(0), 0);
    DbfTable* t = AccountsBinding.table;
    for (const char* n : {"300", "100", "200"}) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&AccountsBinding, "NUM"), n);
      f4assign(BoundField(&AccountsBinding, "NAZ"), "Konto");
      ASSERT_EQ(d4append(t), 0);
    }
    d4close_all(s);
  }
  const std::string& firm = data;
};

TEST_F(ServiceTest, AFirmWithoutMostTablesEndsWellAndNothingIsCreated) {
  // The firm keeps only its accounts and its ledger; the program folder has
  // nothing at all.
  AddAccounts();
  ASSERT_EQ(OpenLedgerTable(kYear, 0), 0);
  d4close_all(s);
  std::set<std::string> firmBefore = FilesIn(firm), progBefore = FilesIn(prog);
  RunService();
  EXPECT_TRUE(Shown("Serwis zakończony poprawnie.")) << Snapshots().back();
  EXPECT_EQ(FilesIn(firm), firmBefore);
  EXPECT_EQ(FilesIn(prog), progBefore);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  // The firm folder is current again.
  EXPECT_EQ(fs::current_path().string(), firm);
}

TEST_F(ServiceTest, ADeletedIndexIsRebuilt) {
  AddAccounts();
  ASSERT_TRUE(fs::remove(firm + "/Q5KONT.MDX"));
  RunService();
  EXPECT_TRUE(Shown("Serwis zakończony poprawnie."));
  ASSERT_TRUE(fs::exists(firm + "/Q5KONT.MDX"));
  // An independent reader sees the accounts in the order of their numbers.
  std::string out;
  ASSERT_EQ(quiltest::Run("index_dump " + firm + "/Q5KONT.MDX 1 2>&1", &out), 0) << out;
  std::size_t p100 = out.find("100"), p200 = out.find("200"), p300 = out.find("300");
  ASSERT_NE(p100, std::string::npos) << out;
  EXPECT_LT(p100, p200) << out;
  EXPECT_LT(p200, p300) << out;
  // So does the engine.
  ASSERT_EQ(OpenAccountsTable(2), 0);
  EXPECT_EQ(SeekAccountByNumber("200     "), 0);
  EXPECT_EQ(d4recno(AccountsBinding.table), 3);
}

TEST_F(ServiceTest, ADamagedTableEndsWithTheFailureMessage) {
  AddAccounts();
  quiltest::WriteFile(firm + "/Q5KONT.DBF", "to nie jest tabela");
  // The engine's or the opener's own report of the table, then the end.
  RunService(4);
  EXPECT_TRUE(Shown("Serwis zakończony błędnie."));
  EXPECT_FALSE(Shown("Serwis zakończony poprawnie."));
}

}  // namespace
