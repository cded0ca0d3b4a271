// Two stations over one firm: the test program runs again as the other
// station (one of its disabled tests), the two meeting through marker files
// in the folder above the firm.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/program_start.h"
#include "env/program/ui_hooks.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace stationtest {

// The folder above the firm's data folder.
inline std::string Top(const std::string& data) { return std::filesystem::path(data).parent_path().string(); }

// This process as a station over the firm folder below `top` ("firm", or
// another firm's folder of the same root), waiting for the other station's
// locks in real time; every table is closed, to be opened again by the
// caller.
inline void EnterFirm(Environment* env, EngineSettings* s, const std::string& top, const std::string& firm = "firm") {
  d4close_all(s);
  SplitPathInto((top + "/" + firm + "/").c_str(), &env->dataDir);
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  StartProgramEngine(s);
  platform::SetVirtualClock(false);
  EnvUiHooks()->lockWaitKey = [] { return 0; };
  EnvUiHooks()->idleWait = nullptr;
}

// The waits are long: a second station started under the sanitizers on a
// loaded machine can take most of a minute to come up.  They end as soon as
// the file holds something: a station's stream makes the file before it
// writes what it has to say, and a reader must not see it empty between.
inline bool WaitForFile(const std::string& path, int seconds = 90) {
  for (int i = 0; i < seconds * 40; ++i) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > 0 && !error) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// Starts this program's disabled test `test` in the background as the other
// station, with QUIL_STATION_TOP naming `top`; its output goes to top/B.out.
inline int StartOtherStation(const std::string& top, const std::string& test) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return quiltest::Run("QUIL_STATION_TOP=" + top + " " + self + " --gtest_also_run_disabled_tests --gtest_filter=" +
                       test + " > " + top + "/B.out 2>&1 &");
}

// What the other station wrote to its output.
inline std::string OtherOutput(const std::string& top) { return quiltest::ReadFile(top + "/B.out"); }

// The append probe.  While the first station waits inside its work (a key
// of its script bound to ProbeOtherStation), the other one tries, two
// attempts a second apart, to lock the whole table and writes the lock's
// status to top/B.result: 0 when nothing held it.
constexpr int kProbeKey = 0x7100;  // Alt+F10 in a key script
inline std::string& ProbeTop() {
  static std::string top;
  return top;
}
inline int ProbeOtherStation(int, int) {
  std::ofstream(ProbeTop() + "/A.waiting") << "1";
  for (int i = 0; i < 3600 && !std::filesystem::exists(ProbeTop() + "/B.result"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return 0;
}
inline void TryToLockAll(EngineSettings* s, DbfTable* table, const std::string& top) {
  ASSERT_TRUE(WaitForFile(top + "/A.waiting"));
  s->lockAttempts = 2;
  const int rc = d4lock_all(table);
  d4unlock(table);
  d4close_all(s);
  std::ofstream(top + "/B.result") << rc;
}

// The lock hand-over.  Bound to kProbeKey in the first station's script:
// the other station is told to take its lock ("A.waiting" in ProbeTop())
// and this one goes on once the other holds it ("B.locked").
inline int LetOtherStationLock(int, int) {
  std::ofstream(ProbeTop() + "/A.waiting") << "1";
  WaitForFile(ProbeTop() + "/B.locked");
  return 0;
}
// The text of this station's lock-wait window ("" while it did not wait);
// CaptureLockWait records it from the first attempt on.
inline std::string& LockWaitText() {
  static std::string text;
  return text;
}
inline void CaptureLockWait(EngineSettings* s) {
  LockWaitText().clear();
  s->lockAttempts = 1;
  EnvUiHooks()->lockWaitOpen = [](const char* text) { LockWaitText() = quiltest::Utf8(text); };
  EnvUiHooks()->lockWaitClose = [] {};
}

}  // namespace stationtest
