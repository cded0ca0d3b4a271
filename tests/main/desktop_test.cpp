// The desktop services on the headless screen with the virtual clock: the
// start-up checks, the front window's status lines, the hidden service mode
// and the screen saver with and without its password.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/desktop.h"
#include "main/users/login.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kAltW = 0x1100;
constexpr int kCtrlF10 = 0x6700;
constexpr int kShiftF10 = 0x5D00;
constexpr int kMinute = 60000;

// The star count at the moment a key was read inside the screen saver.
std::vector<std::size_t> g_starCounts;
constexpr int kCountKey = 0x6200;   // Ctrl+F5, bound by no service
int CountStars(int, int) {
  g_starCounts.push_back(StarField.stars.size());
  return 0;
}

class DesktopTest : public maintest::MainScreen {
 protected:
  DesktopTest() { folders = {.data = "dane", .enter = maintest::Folders::kNone}; }
  void SetUp() override {
    MainScreen::SetUp();
    SetPassHashLimits(1);
    env->userRecNo = 0;
    env->screenLockPassword = 'N';
    desk = uitest::DeskWindow();
    w4(3, 10, "Ekran pod wygaszaczem");
    g_starCounts.clear();
    g4set_key_to(kCountKey, CountStars);
    g4set_key_to(kAltW, ScreenSaverKey);
  }
  void TearDown() override {
    if (env->envTimerId != 0) FreeTimer(&env->envTimerId);
    MainScreen::TearDown();
  }
  // A user row: scrambled name and rights, hashed password.
  void AddUser(const std::string& name, const std::string& password, unsigned char rightsByte = 0xFF) {
    maintest::AddUser(name, password, rightsByte, /*deleted=*/false, /*factor=*/5);
  }
  void LogIn(const std::string& name, const std::string& password) {
    ASSERT_EQ(maintest::CheckPassword(name, password), 1);
  }
  bool UnderTheSaverAgain() { return platform::HeadlessDump().find("Ekran pod wygaszaczem") != std::string::npos; }
  // The star field of a snapshot: every shown character is a star.
  static bool IsStarField(const std::string& shot) {
    int stars = 0;
    for (char c : shot) {
      if (c == '.' || c == '+' || c == '*') ++stars;
      else if (c != ' ' && c != '\n') return false;
    }
    return stars > 0;
  }
  int desk = -1;
};

TEST_F(DesktopTest, IdleMinutesStartTheStarFieldAndAKeyReturns) {
  ASSERT_TRUE(UnderTheSaverAgain()) << platform::HeadlessDump();
  ArmScreenSaverTimer(2);
  ASSERT_NE(env->envTimerId, 0);
  // Nothing happens before the minutes are up: a key re-arms the timer.
  Key('a', 2 * kMinute - 1000);
  Key(kCountKey, 2 * kMinute + 500);   // inside the star field
  Snap(350);
  Key(kCountKey, 1000);
  Key('x');                             // returns
  Key('b');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_EQ(g4char(), 'b');
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(IsStarField(Snapshots()[0])) << Snapshots()[0];
  // 50 stars at the start, 49 after every 100 ms tick.
  ASSERT_EQ(g_starCounts.size(), 2u);
  EXPECT_EQ(g_starCounts[0], 49u);
  EXPECT_EQ(g_starCounts[1], 49u);
  EXPECT_TRUE(StarField.stars.empty());
  EXPECT_TRUE(UnderTheSaverAgain()) << platform::HeadlessDump();
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(DesktopTest, AltWStartsTheSaverWithAndWithoutTheIdleTimer) {
  for (int minutes : {0, 5}) {
    ArmScreenSaverTimer(minutes);
    EXPECT_EQ(env->envTimerId != 0, minutes > 0);
    Snapshots().clear();
    // Keys come one at a time, as typed: a key typed before the last one
    // was read would take its place.
    Key(kAltW, 10);
    Snap(10);
    Key('x', 10);
    Key('b', 10);
    EXPECT_EQ(g4char(), 'b') << minutes;
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(IsStarField(Snapshots()[0])) << Snapshots()[0];
    EXPECT_TRUE(UnderTheSaverAgain());
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  }
}

TEST_F(DesktopTest, WithThePasswordOptionOnlyTheRightPasswordReturns) {
  AddUser("Szef", "pierwsze");
  AddUser("Jan", "drugie");
  LogIn("Jan", "drugie");
  env->screenLockPassword = 'T';
  Key(kAltW);
  Key('x');              // the password window
  Snap();
  Type("zle");
  Key(kKeyEnter);        // refused: the star field again
  Key(kCountKey, 200);
  Key('x');
  Key(kKeyEsc);          // Esc counts as a wrong password
  Key(kCountKey, 200);
  Key('x');
  Type("drugie");        // the user's own password
  Key(kKeyEnter);
  Key('b');
  EXPECT_EQ(g4char(), 'b');
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Jan"), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(g_starCounts.size(), 2u);
  for (std::size_t n : g_starCounts) EXPECT_EQ(n, 49u);
  EXPECT_TRUE(UnderTheSaverAgain());
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);

  // The first user's password lets back as well; no other does.
  struct Case {
    const char* password;
    bool back;
  } cases[] = {{"pierwsze", true}, {"Drugie", false}, {"", false}};
  for (const Case& c : cases) {
    platform::HeadlessClearScript();
    Key(kAltW);
    Key('x');
    Type(c.password);
    Key(kKeyEnter);
    if (!c.back) {
      Key(kCountKey, 200);   // proof of the star field
      Key('x');
      Type("drugie");
      Key(kKeyEnter);
    }
    Key('b');
    g_starCounts.clear();
    EXPECT_EQ(g4char(), 'b') << c.password;
    EXPECT_EQ(g_starCounts.size(), c.back ? 0u : 1u) << c.password;
  }
  // The password was never kept or shown.
  EXPECT_EQ(std::string(env->userPassword, 10), std::string(10, ' '));
}

TEST_F(DesktopTest, WithoutALoggedInUserAnyKeyReturns) {
  env->screenLockPassword = 'T';
  env->userRecNo = 0;
  Key(kAltW);
  Key('x');
  Key('b');
  EXPECT_EQ(g4char(), 'b');
  EXPECT_TRUE(UnderTheSaverAgain());
}

TEST_F(DesktopTest, TheHiddenServiceModeNeedsTheServiceRight) {
  AddUser("Szef", "pierwsze");
  AddUser("Jan", "drugie", 0x00);
  struct Case {
    const char* user;    // nullptr: nobody logged in
    int second;          // the key after Ctrl+F10
    int boxes;           // warnings to answer
    int action;          // badDeleteFlagAction afterwards
  } cases[] = {
      {"Szef", kShiftF10, 0, 0},
      {"Szef", 'a', 0, 1},
      {"Jan", kShiftF10, 1, 1},     // no right to the database service
      {nullptr, kShiftF10, 1, 1},   // before the login
  };
  StartDesktopServices(0);
  for (const Case& c : cases) {
    env->badDeleteFlagAction = 1;
    if (c.user)
      LogIn(c.user, std::string(c.user) == "Szef" ? "pierwsze" : "drugie");
    else
      ASSERT_EQ(LoginAsUserNumber(0), 0);
    platform::HeadlessClearScript();
    Key(kCtrlF10);
    Key(c.second);
    for (int i = 0; i < c.boxes; ++i) Key(kKeyEnter);
    Key('b');
    EXPECT_EQ(g4char(), 'b') << (c.user ? c.user : "-");
    EXPECT_EQ(env->badDeleteFlagAction, c.action) << (c.user ? c.user : "-");
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  }
}

TEST_F(DesktopTest, StartUpBindsTheKeysReadsTheOptionsAndEntersTheDataFolder) {
  {
    ParamTable store{};
    ASSERT_EQ(OpenMainOptions(&store, 0), 0);
    int minutes = 3;
    ParamPutInt(&store, 5, &minutes);
    ParamPutString(&store, 25, "T");
    d4close(store.table);
  }
  env->screenLockPassword = 'N';
  // The main program reads the main options first.
  ASSERT_EQ(LoadMainOptions(), 0);
  ASSERT_EQ(StartDesktopServices(0), 0);
  EXPECT_EQ(fs::current_path().string(), fs::canonical(dir->file("dane")).string());
  EXPECT_NE(env->envTimerId, 0);
  EXPECT_EQ(env->timers[env->envTimerId - 1].period, 3 * kMinute);
  EXPECT_EQ(env->timers[env->envTimerId - 1].kind, 1);
  EXPECT_EQ(env->screenLockPassword, 'T');
  for (int key : {0x2300, 0x1100, 0x4300, 0x4400, 0x5E00, 0x6100, 0x6700})
    EXPECT_NE(env->hotKeys[key >> 8].handler, nullptr) << std::hex << key;
  EXPECT_EQ(env->hotKeys[0x11].handler, ScreenSaverKey);
}

TEST_F(DesktopTest, ADataFolderThatCannotBeEnteredIsReportedAndTheStartUpFolderUsed) {
  quiltest::WriteFile(dir->file("plik"), "x");
  SplitPathInto((dir->path() + "/plik/dane/").c_str(), &env->dataDir);
  std::string start = fs::current_path().string();
  // F10 becomes the calendar: the snapshots take another key here.
  constexpr int kShot = 0x6300;   // Ctrl+F6
  g4set_key_to(kShot, uitest::TakeSnapshot);
  for (int i = 0; i < 3; ++i) {
    Key(kShot);
    Key(kKeyEnter);
  }
  ASSERT_EQ(StartDesktopServices(0), 0);
  bool warned = false;
  for (const std::string& shot : Snapshots())
    warned = warned || shot.find("Dane będą zapisane w katalogu bieżącym !") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(fs::current_path().string(), start);
}

TEST_F(DesktopTest, TheDiskWarningStartsBelow200000FreeBytes) {
  struct Case {
    uint64_t total, free;
    int critical;
  } cases[] = {{1000000000, 199999, 1}, {1000000000, 200000, 0}, {1000000000, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(DiskSpaceIsCritical(c.total, c.free), c.critical) << c.free;
}

TEST_F(DesktopTest, FrontStatusLinesShowTheDateAndTheOperator) {
  std::memcpy(env->userName, "Szef           ", 16);
  int front = DefineFrontoweWindow(" Quillaner WIN ");
  w4activate(front);
  w4select(desk);
  EXPECT_EQ(DrawFrontStatus(front), desk);
  EXPECT_EQ(w4select(-1), desk);
  std::string date = std::string("Data    : ") + quiltest::Utf8(FullDateQStr(get_cur_das(0)));
  std::string dump = platform::HeadlessDump();
  std::vector<std::string> lines = screentest::Lines(dump);
  // The front window's last rows, from its column 5.
  w4select(front);
  int top = w4start_row(), left = w4start_col(), height = w4height();
  w4select(desk);
  EXPECT_EQ(uitest::Row(top + height - 3, left + 5, static_cast<int>(date.size())), date) << dump;
  EXPECT_EQ(uitest::Row(top + height - 2, left + 5, 14), "Operator: Szef") << dump;
  for (int r = height - 4; r < height; ++r) {
    EXPECT_EQ(uitest::AttrAt(top + r, left + 1), 142);
    EXPECT_EQ(uitest::AttrAt(top + r, left + 29), 142);
  }
  w4close(front);
}

}  // namespace
