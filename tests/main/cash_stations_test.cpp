// Two stations numbering cash documents in one firm folder, each in a
// process of its own: while one has the entry window open the other waits
// with "Oczekiwanie na dostęp do danych." and, once free, takes the next
// number; no two rows share register code, type, account type, year and
// number.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/cash/cash_browse.h"
#include "env/io/folders.h"
#include "env/program/ui_hooks.h"
#include "main/main_program.h"
#include "tests/main/cash_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using cashtest::CashTest;
using uitest::Key;
using uitest::Type;

constexpr int kMarkKey = 0x4500;  // the station writes its mark
constexpr int kWaitKey = 0x4600;  // the station waits for the other one's mark, then a while
std::string g_mark, g_awaited;
int g_pauseMs = 0;

int WriteMark(int, int) {
  std::ofstream(g_mark) << "here\n";
  return 0;
}
// The waiter's wait window: its text is noted and the holder is told.
std::string g_waitText;
void WaitOpened(const char* text) {
  g_waitText = quiltest::Utf8(text);
  std::ofstream(g_mark + ".waiting") << "waiting\n";
}
int NoKey() { return 0; }
void WaitClosed() {}

int AwaitMark(int, int) {
  for (int i = 0; i < 300 && !fs::exists(g_awaited); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(g_pauseMs));
  return 0;
}

class CashStations : public CashTest {
 protected:
  void WorkIn(const std::string& top) {
    SplitPathInto((top + "/firm/").c_str(), &env->dataDir);
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (top + "/common").c_str());
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    StartProgramEngine(s);
    platform::SetVirtualClock(false);
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250315", 9);
  }
};

// One station, started by the test below: "holder" opens the entry window
// first and keeps it open until the other one waits; "waiter" presses
// " Wpłata " once the holder's window is open.
TEST_F(CashStations, DISABLED_Station) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  const char* role = std::getenv("QUIL_STATION_ROLE");
  ASSERT_TRUE(top && role);
  WorkIn(top);
  bool holder = std::string(role) == "holder";
  g_mark = std::string(top) + "/" + role + ".mark";
  g_awaited = std::string(top) + "/" + (holder ? "waiter" : "holder") + ".mark";
  // The holder goes on once the waiter shows its wait window.
  if (holder) g_awaited = std::string(top) + "/waiter.mark.waiting";
  g_pauseMs = 0;
  if (!holder) {
    s->lockAttempts = 1;
    EnvUiHooks()->lockWaitOpen = WaitOpened;
    EnvUiHooks()->lockWaitKey = NoKey;
    EnvUiHooks()->lockWaitClose = WaitClosed;
  }
  g4set_key_to(kMarkKey, WriteMark);
  g4set_key_to(kWaitKey, AwaitMark);
  if (holder) {
    // The mark is read inside the entry window (behind a key the window
    // takes), so it is written while the whole table is locked.
    Key('w');
    Key(kKeyEnter);
    Key(kMarkKey);
    Key(kWaitKey);
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);
    Type("10");
  } else {
    Key(kWaitKey);
    Key(kMarkKey);
    Key('w');
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);
    Type("20");
  }
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(CashBookBrowse(nullptr, 1, 0), 0);
  platform::HeadlessClearScript();
  std::ofstream(std::string(top) + "/" + role + ".said") << g_waitText << "\n" << ui->all();
}

TEST_F(CashStations, TheSecondStationWaitsForTheEntryWindowAndTakesTheNextNumber) {
  const std::string top = fs::path(data).parent_path().string();
  WorkIn(top);
  // The cash book and the contractors exist before the stations meet, so
  // that they never create a table at once.
  ASSERT_EQ(OpenCashBookTable(0), 0);
  cashtest::Close(&CashBookBinding);
  ASSERT_EQ(OpenContractorsTable(0), 0);
  cashtest::Close(&ContractorsBinding);
  d4close_all(s);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  auto station = [&](const char* role) {
    return "QUIL_STATION_TOP=" + top + " QUIL_STATION_ROLE=" + role + " " + self +
           " --gtest_also_run_disabled_tests --gtest_filter=CashStations.DISABLED_Station > " + top + "/" + role +
           ".out 2>&1";
  };
  std::string out;
  quiltest::Run("bash -c '(" + station("holder") + ") & a=$!; (" + station("waiter") +
                    ") & b=$!; wait $a; ra=$?; wait $b; echo $ra $?'",
                &out);
  const std::string outputs = quiltest::ReadFile(top + "/holder.out") + quiltest::ReadFile(top + "/waiter.out") +
                              quiltest::ReadFile(top + "/holder.said") + quiltest::ReadFile(top + "/waiter.said");
  EXPECT_EQ(out, "0 0\n") << outputs;
  EXPECT_NE(quiltest::ReadFile(top + "/waiter.said").find("Oczekiwanie na dostęp do danych."), std::string::npos)
      << outputs;
  EXPECT_EQ(quiltest::ReadFile(top + "/holder.said").find("Oczekiwanie"), std::string::npos);
  EXPECT_EQ(Read("Q5KASA.DBF", "PRE,TYP,NUM,KWO"), (std::vector<std::string>{"K1|1|1|10.0", "K1|1|2|20.0"}));
  const std::string script = dir->file("unique.py");
  quiltest::WriteFile(script,
                      "import sys, collections, dbfread\n"
                      "keys = collections.Counter((r['PRE'], r['TYP'], r['TYK'], r['DAT'].year, r['NUM'])\n"
                      "                           for r in dbfread.DBF(sys.argv[1], encoding='latin-1'))\n"
                      "print('duplicates', sum(1 for k, n in keys.items() if n > 1), 'rows', sum(keys.values()))\n");
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + data + "/Q5KASA.DBF'", &out), 0) << out;
  EXPECT_EQ(out, "duplicates 0 rows 2\n");
}

}  // namespace
