// The login against the users table of the program folder, the first-user
// start, refused attempts and the working date; and the whole program run
// headless through its entry with scripted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/errlog.h"
#include "env/program/rights.h"
#include "env/text/convert.h"
#include "main/main_program.h"
#include "main/users/login.h"
#include "platform/clock.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

using maintest::Padded;
using maintest::ProgramFolder;
using maintest::RemoveProgramTables;
using maintest::UserCount;

// A user row as the users window writes it: scrambled name and rights,
// hashed password.  `rightsByte` fills the whole rights table.
void AddUser(const std::string& name, const std::string& password, bool deleted = false,
             unsigned char rightsByte = 0xFF) {
  maintest::AddUser(name, password, rightsByte, deleted);
}

class LoginTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    RemoveProgramTables();
    SetPassHashLimits(1);
    UiScreen::SetUp();
    platform::SetVirtualClock(true);
    d4init(&env->engineSettings);
    Desk();
  }
  void TearDown() override {
    d4close_all(&env->engineSettings);
    d4init_undo(&env->engineSettings);
    UiScreen::TearDown();
    RemoveProgramTables();
  }
  int Check(const std::string& name, const std::string& password) { return maintest::CheckPassword(name, password); }
  // Types one name-and-password attempt into the login window.
  void Attempt(const std::string& name, const std::string& password, int delayMs = 0) {
    // The name field keeps the last name; typing overwrites it.
    if (!name.empty()) Key(static_cast<unsigned char>(name[0]), delayMs);
    Type(name.substr(1));
    Key(kKeyEnter);
    Type(password);
    Key(kKeyEnter);
  }
};

TEST_F(LoginTest, NamesAndPasswordsOfTheUsersTable) {
  AddUser("Szef", "tajne");
  AddUser("Ola", "ola1", /*deleted=*/true);
  AddUser("Jan", "jan1", false, 0x00);
  AddUser("Jan", "drugie");
  struct Case {
    const char* name;
    const char* password;
    int result;
    int recNo;
  } cases[] = {
      {"Szef", "tajne", 1, 1},
      {"Szef", "Tajne", 0, 0},   // passwords are case-sensitive
      {"szef", "tajne", 0, 0},   // so are names
      {"Ola", "ola1", 0, 0},     // a deleted row never matches
      {"Jan", "jan1", 1, 3},
      {"Jan", "drugie", 0, 0},   // the first row with the name decides
      {"Nikt", "", 0, 0},
  };
  for (const Case& c : cases) {
    env->userRecNo = -1;
    EXPECT_EQ(Check(c.name, c.password), c.result) << c.name << "/" << c.password;
    if (c.result == 1) {
      EXPECT_EQ(env->userRecNo, c.recNo) << c.name;
      EXPECT_EQ(std::string(env->userName), Padded(c.name, 15));
    }
  }
  // User 3 has no rights at all: its rights table was loaded.
  ASSERT_EQ(Check("Jan", "jan1"), 1);
  EXPECT_EQ(pass_tab_test(1), 0);
  EXPECT_EQ(pass_tab_test(2000), 0);
  ASSERT_EQ(Check("Szef", "tajne"), 1);
  EXPECT_NE(pass_tab_test(2000), 0);
  // The environment never keeps the password.
  EXPECT_EQ(std::string(env->userPassword, 10), std::string(10, ' '));
}

TEST_F(LoginTest, LoginAsUserNumber) {
  AddUser("Szef", "tajne");
  AddUser("Jan", "jan1", false, 0x00);
  EXPECT_EQ(LoginAsUserNumber(2), 0);
  EXPECT_EQ(env->userRecNo, 2);
  EXPECT_EQ(std::string(env->userName), Padded("Jan", 15));
  EXPECT_EQ(pass_tab_test(5), 0);
  EXPECT_EQ(LoginAsUserNumber(3), -1);
  EXPECT_EQ(LoginAsUserNumber(0), 0);
  EXPECT_EQ(env->userRecNo, 0);
}

TEST_F(LoginTest, ThreeRefusalsEndTheLoginWithGrowingPauses) {
  AddUser("Szef", "tajne");
  // Each attempt, then any key for the warning; the next attempt's keys come
  // after the pause.
  Attempt("Szef", "zle1");
  Key(kKeyEnter);
  Attempt("Szef", "zle2", LoginRefusalDelayMs(1) + 10);
  Key(kKeyEnter);
  Attempt("Szef", "zle3", LoginRefusalDelayMs(2) + 10);
  Key(kKeyEnter);
  int64_t start = Now();
  EXPECT_EQ(Login(), -1);
  EXPECT_GE(Now() - start, LoginRefusalDelayMs(1) + LoginRefusalDelayMs(2));
  EXPECT_LT(LoginRefusalDelayMs(1), LoginRefusalDelayMs(2));
  EXPECT_EQ(env->userRecNo, 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(LoginTest, TheSecondAttemptMayPass) {
  AddUser("Szef", "tajne");
  Attempt("Szef", "zle");
  Key(kKeyEnter);
  Attempt("Szef", "tajne", LoginRefusalDelayMs(1) + 10);
  EXPECT_EQ(Login(), 0);
  EXPECT_EQ(env->userRecNo, 1);
}

TEST_F(LoginTest, EscEndsTheLogin) {
  AddUser("Szef", "tajne");
  Key(kKeyEsc);
  EXPECT_EQ(Login(), -1);
}

TEST_F(LoginTest, AnEmptyUsersTableMakesTheFirstUserWithAPassword) {
  // A blank password is refused, so is a repetition that differs.
  Type("Szef");
  Key(kKeyEnter);
  Key(kKeyF2);       // no password
  Key(kKeyEnter);    // the warning
  Key(kKeyEnter);    // past the name, which stays
  Type("tajne");
  Key(kKeyEnter);
  Type("inne");
  Key(kKeyF2);       // the repetition differs
  Key(kKeyEnter);    // the warning
  Key(kKeyEnter);    // past the name, which stays
  Type("tajne");
  Key(kKeyEnter);
  Type("tajne");
  Key(kKeyF2);
  ASSERT_EQ(Login(), 0);
  EXPECT_EQ(env->userRecNo, 1);
  EXPECT_EQ(UserCount(), 1);
  EXPECT_NE(pass_tab_test(3), 0);
  // From now on the name and its password are asked for.
  EXPECT_EQ(Check("Szef", "tajne"), 1);
  EXPECT_EQ(Check("Szef", "xxx"), 0);
  EXPECT_EQ(Check("Ktokolwiek", ""), 0);
  // The password is not in the file in the clear.
  std::string file = quiltest::ReadFile(ProgramFolder() + "Q5PASS.DBF");
  EXPECT_EQ(file.find("tajne"), std::string::npos);
}

TEST_F(LoginTest, WorkingDateYears) {
  char today[9] = {};
  TodayAsDateText(today);
  int year = c4atoi(today, 4);
  EXPECT_EQ(FirstWorkingYear(), 1980);
  EXPECT_EQ(LastWorkingYear(), year + 5);
  struct Case {
    std::string date;
    int result;
  } cases[] = {
      {"19791231", 1},
      {"19800101", 0},
      {std::to_string(year) + "0615", 0},
      {std::to_string(year + 5) + "1231", 0},
      {std::to_string(year + 6) + "0101", 1},
      {"        ", 1},
      {"20240230", 1},
  };
  for (const Case& c : cases) {
    char date[9] = {};
    std::memcpy(date, c.date.data(), 8);
    EntryField field{};
    field.data = date;
    field.kind = 'D';
    field.dataLength = 8;
    Key(kKeyEnter);  // answers the message box, when there is one
    EXPECT_EQ(ValidWorkingDate(&field), c.result) << c.date;
    if (c.result == 0) platform::HeadlessClearScript();
  }
}

TEST_F(LoginTest, WorkingDateAskedWhenTheClockIsNotUsed) {
  env->dateFromClock = 'N';
  Type("01021979");
  Key(kKeyEnter);
  Key(kKeyEnter);   // "Nielegalny rok !"
  Type("01022026");
  Key(kKeyEnter);
  ASSERT_EQ(AskWorkingDate(), 0);
  EXPECT_STREQ(env->workingDate, "20260201");
  EXPECT_STREQ(get_cur_das(0), "20260201");
  Key(kKeyEsc);
  EXPECT_EQ(AskWorkingDate(), -1);
  env->dateFromClock = 'T';
  EXPECT_EQ(AskWorkingDate(), 0);
}

// ---- the whole program through its entry ------------------------------------------

class QmainSession : public maintest::WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    dir = std::make_unique<quiltest::TempDir>();
  }
  void TearDown() override {
    dir.reset();
    WholeProgram::TearDown();
  }
  std::string Log() { return quiltest::ReadFile(ProgramFolder() + "ER#01.Log"); }
  std::unique_ptr<quiltest::TempDir> dir;
};

TEST_F(QmainSession, FirstStartLogsInAndEndsWithZakoncz) {
  FirstUser();
  Key(kKeyEsc);   // Esc and '/' keep the main menu
  Key('/');
  Key('z');
  EXPECT_EQ(Run({"-#01"}), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);   // 'z' ended it, not Esc
  // The logo was shown before the login, and taken away again.
  EXPECT_GE(platform::HeadlessLastPicture().shows, 1);
  EXPECT_FALSE(platform::HeadlessLastPicture().showing);
  std::string log = Log();
  std::size_t start = log.find("Start: QUILLANER WIN ver. 2025.00.01 kom. 1 <91>");
  ASSERT_NE(start, std::string::npos) << log;
  EXPECT_NE(log.find("Koniec:", start), std::string::npos) << log;
  // The station's main options were written with their defaults.
  char today[9] = {};
  TodayAsDateText(today);
  std::string out;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \"import dbfread; "
                          "print([r['IN'] for r in dbfread.DBF('" + ProgramFolder() + "Q5PAQM01.DBF') if r['K3']==3])\"",
                          &out), 0);
  EXPECT_NE(out.find(std::string(today, 4)), std::string::npos) << out;
}

TEST_F(QmainSession, RefusedLoginEndsTheProgramWithItsEndLine) {
  // Users exist: a first start made one.
  FirstUser();
  Key('z');
  ASSERT_EQ(Run({"-#01"}), 0);
  std::remove((ProgramFolder() + "ER#01.Log").c_str());
  Key(kKeyEsc);
  EXPECT_EQ(Run({"-#01"}), 0);
  std::string log = Log();
  EXPECT_NE(log.find("Start:"), std::string::npos);
  EXPECT_NE(log.find("Koniec:"), std::string::npos);
}

TEST_F(QmainSession, ResizeAtTheMainMenuRebuildsWithoutANewLogin) {
  FirstUser();
  platform::HeadlessQueueResize(40, 100);
  Key('z', 10);
  EXPECT_EQ(Run({"-#01"}), 0);
  // A second login would have waited for keys the script does not have.
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  // 'z' was read by the rebuilt main menu.
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_EQ(Desktop.rows, 40);
  EXPECT_EQ(Desktop.columns, 100);
  EXPECT_NE(Log().find("Koniec:"), std::string::npos);
}

TEST_F(QmainSession, FourArgumentsOpenTheProgramMenuOnlyAfterTheLogin) {
  std::string data = dir->file("firma");
  std::vector<std::string> args = {data, "-#01", "a", "b"};
  // Esc at the login: the program ends, no menu opens, no right is granted.
  Key(kKeyEsc);
  EXPECT_EQ(Run(args), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_NE(Log().find("Koniec:"), std::string::npos);
  // The program menu reads the taxpayer data of the folder it works in.
  EXPECT_FALSE(std::filesystem::exists(dir->file("Q5PAWL.DBF")));
  // After the login the program menu comes first; Esc leaves it for the
  // main menu, which 'z' ends.
  FirstUser();
  Key(kKeyEsc);
  Key('z');
  EXPECT_EQ(Run(args), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  // The start-up entered the data folder named first.
  EXPECT_TRUE(std::filesystem::exists(dir->file("firma/Q5PAWL.DBF")));
}

TEST_F(QmainSession, QuillanerWithAnEmptyCatalogueWorksInTheDataFolder) {
  FirstUser();
  Key('q');        // empty catalogue: the program menu opens at once
  Key('y');        // the revenue register of the working year
  Key(kKeyEsc);    // leaves its list
  Key(kKeyEsc);    // back to the main menu
  Key('z');
  EXPECT_EQ(Run({"-#01"}), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_NE(Log().find("Koniec:"), std::string::npos);
  EXPECT_EQ(Log().find("ERRCODE"), std::string::npos) << Log();
  std::string out;
  // With no firm to choose the data folder is the program's start-up
  // folder, its data root.
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \"import dbfread; print(len(dbfread.DBF('" + ProgramFolder() +
                          "Q5PAWL.DBF')))\"", &out), 0);
  EXPECT_FALSE(std::filesystem::exists(dir->file("Q5PAWL.DBF")));
  EXPECT_EQ(out, "1\n");
}

}  // namespace
