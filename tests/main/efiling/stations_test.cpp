// The register's sent flag and the set sending: F7 with and without the
// right to send, a set that leaves a row with its receipt alone, and two
// stations: while one sends a set, F7 on the other waits for the table.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "env/program/ui_hooks.h"
#include "tests/main/efiling/efiling_fixture.h"

namespace efilingtest {
namespace QUIL_FILE_SCOPE {

constexpr char kValid[] = "validity 2099-12-31 23:59:59\n";

class SentFlag : public EFilingTest {
 protected:
  void SetUp() override {
    EFilingTest::SetUp();
    quiltest::WriteFile(prog + "/certyfikat.crt", "CERT\n");
    Script(kValid);
  }
  // Right `right` taken away from the user's table.
  void Refuse(int right) {
    rights.assign(2000, 0xFF);
    rights[static_cast<std::size_t>(right / 8)] &= static_cast<unsigned char>(~(0x80 >> (right % 8)));
    saved = env->rightsTable;
    env->rightsTable = rights.data();
  }
  void TearDown() override {
    if (saved) env->rightsTable = saved;
    EFilingTest::TearDown();
  }
  std::vector<unsigned char> rights;
  unsigned char* saved = nullptr;
};

TEST_F(SentFlag, F7AsksTheRightToSendBeforeItChangesTheFlag) {
  AddJpkRow("a.xml");
  Refuse(kRightSendOne);
  Key(kKeyF7);
  Box();
  Run(1);
  EXPECT_TRUE(Said("Zabroniony dostęp !")) << AllShots();
  EXPECT_FALSE(Said("Czy na pewno chcesz zmienić status WYSŁANY?")) << AllShots();
  EXPECT_EQ(Read("WYS"), std::vector<std::string>{""});

  env->rightsTable = saved;
  saved = nullptr;
  Key(kKeyF7);
  Box('T');
  Run(1);
  EXPECT_EQ(Read("WYS"), std::vector<std::string>{"T"});
}

TEST_F(SentFlag, F7LeavesASentRowWithItsReceipt) {
  AddJpkRow("a.xml", {{"WYS", "T"}, {"UPO", "T"}});
  Key(kKeyF7);
  Box();
  Run(1);
  EXPECT_TRUE(Said("Jest UPO - nie można zmienić statusu!.")) << AllShots();
  EXPECT_EQ(Read("WYS"), std::vector<std::string>{"T"});
}

// " Wyślij zestaw JPK " with the filter window confirmed at once.
void SendSet() {
  Key('w');
  Key('z');
  Key(kKeyUp);     // round to the last item, "Zapamiętaj"
  Key(kKeyEnter);
}

TEST_F(SentFlag, ASetSendsNeitherSentRowsNorRowsWithTheirReceipt) {
  Script(std::string(kValid) + "ok JPK_Wyslij 200 OK | REF-NEW\n");
  // A 499 answer left WYS 'N' and a reference whose receipt was fetched.
  AddJpkRow("received.xml", {{"WYS", "N"}, {"UPO", "T"}, {"NRF", "REF-499"}, {"STA", "499"}});
  AddJpkRow("sent.xml", {{"WYS", "T"}, {"NRF", "REF-OLD"}, {"ROK", "2025"}});
  AddJpkRow("new.xml", {{"ROK", "2024"}});
  SendSet();
  for (int i = 0; i < 4; ++i) Box();
  Run(1);
  int sends = 0;
  for (const std::string& c : Calls())
    if (c.rfind("JPK_Wyslij", 0) == 0) {
      ++sends;
      EXPECT_NE(c.find("new.zip"), std::string::npos) << c;
    }
  EXPECT_EQ(sends, 1) << AllShots();
  EXPECT_FALSE(Said("Nie wysłano")) << AllShots();
  EXPECT_EQ(Read("XNA,WYS,NRF"), (std::vector<std::string>{"received.xml|N|REF-499", "sent.xml|T|REF-OLD",
                                                          "new.xml|T|REF-NEW"}));
}

TEST_F(SentFlag, ASetWithNothingToSendSaysSo) {
  AddJpkRow("sent.xml", {{"WYS", "T"}, {"NRF", "REF-OLD"}});
  SendSet();
  Box();
  Run(1);
  EXPECT_TRUE(Said("Brak plików do wysłania.")) << AllShots();
  EXPECT_EQ(Call("JPK_Weryfikuj"), "");
}

// ---- two stations ---------------------------------------------------------------------------

std::string g_top;
std::string g_waits;
constexpr int kKeyWaitForSending = 0x4300;  // F9

// The other station: its JPK register open, F7 on the first row while the
// first station is inside its sending; the wait it showed and the row's
// flag afterwards go to B.result.
TEST_F(EFilingTest, DISABLED_OtherStation) {
  const char* top = std::getenv("QUIL_EFILING_TOP");
  ASSERT_NE(top, nullptr);
  g_top = top;
  // The first station's folders and kit.
  SplitPathInto((g_top + "/prog/").c_str(), &env->programDir);
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (g_top + "/common").c_str());
  SplitPathInto((g_top + "/firm/").c_str(), &env->dataDir);
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  UiHooks* hooks = EnvUiHooks();
  hooks->lockWaitOpen = [](const char* text) {
    g_waits += quiltest::Utf8(text) + "\n";
    std::ofstream(g_top + "/B.waiting") << "1";
  };
  hooks->lockWaitKey = [] { return 0; };
  hooks->lockWaitClose = [] {};
  hooks->idleWait = nullptr;
  platform::SetVirtualClock(false);
  // A lock held elsewhere answers at once, so that the wait shows.
  env->engineSettings.lockAttempts = 1;
  // The register is open before the first station starts its set; F7
  // comes once that station is inside its sending (F9 waits for it).
  g4set_key_to(kKeyWaitForSending, [](int, int) {
    std::ofstream(g_top + "/B.ready") << "1";
    for (int i = 0; i < 400 && quiltest::ReadFile(g_top + "/prog/QD_Daz5.trace").find("JPK_Wyslij") == std::string::npos;
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return 0;
  });
  Key(kKeyHome);
  Key(kKeyWaitForSending);
  Key(kKeyF7);
  Key('T');
  EXPECT_EQ(OpenEFilingRegister(1), 0);
  quiltest::WriteFileWhole(g_top + "/B.result", g_waits + "|" + ui->all() + "\n");
}

TEST_F(SentFlag, F7OnTheOtherStationWaitsWhileASetIsSent) {
  std::string top = dir->path();
  Script(std::string(kValid) + "timeout JPK_Wyslij 2500\n");
  AddJpkRow("a.xml", {{"ROK", "2024"}});
  std::string self = fs::read_symlink("/proc/self/exe").string();
  ASSERT_EQ(quiltest::Run("QUIL_EFILING_TOP=" + top + " " + self +
                          " --gtest_also_run_disabled_tests --gtest_filter=EFilingTest.DISABLED_OtherStation > " + top +
                          "/B.out 2>&1 &"),
            0);
  for (int i = 0; i < 800 && !fs::exists(top + "/B.ready"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(fs::exists(top + "/B.ready")) << quiltest::ReadFile(top + "/B.out");
  SendSet();
  for (int i = 0; i < 2; ++i) {
    Snap(10);
    Key(kKeyEsc);
  }
  Run(1);
  EXPECT_TRUE(fs::exists(top + "/B.waiting")) << quiltest::ReadFile(top + "/B.out");
  for (int i = 0; i < 2400 && !fs::exists(top + "/B.result"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::string result = quiltest::ReadFile(top + "/B.result");
  EXPECT_EQ(result.substr(0, result.find('|')), "Oczekiwanie na dostęp do danych.\n")
      << result << quiltest::ReadFile(top + "/B.out");
  // The time-out left the row unsent; the other station's F7 came after it.
  EXPECT_EQ(Read("WYS,STA"), std::vector<std::string>{"T|  -1"}) << result;
}

}  // namespace
}  // namespace efilingtest
