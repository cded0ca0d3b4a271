/*
 * Checks how the environment loads program modules and how its timers fire. A module runs inside
 * the caller's environment and may replace message tables, hot keys and the active resource
 * instance, so the tests plant known values, load the module and compare afterwards. Libraries are
 * looked for in the program folder, and failures reach the user as messages collected in ui. The
 * timer tests replace real time with a virtual clock that they advance by hand, so due times are
 * exact and nothing waits.
 */
#include <cstring>

#include "env/program/modules.h"
#include "env/text/msgtab.h"
#include "platform/clock.h"
#include "platform/dynlib.h"
#include "tests/support/test_support.h"

using quiltest::EnvTest;
using quiltest::Utf8;

namespace QUIL_FILE_SCOPE {

// The number returned selects the message table in the active resources; the environment registers
// the function, not the number.
int Own() { return 2; }
// Does nothing; its address is the mark that shows whether the hot key slot was put back.
int MainHotKey(int, int) { return 0; }

class Modules : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    EnvAddRcsObj(Own, kMsgClassActive);
    env->hotKeys[0x3B].handler = MainHotKey;
  }
};

TEST_F(Modules, ModuleStateIsRestoredAfterItReturns) {
  ASSERT_EQ(Utf8(RcQStr(100)), "tekst programu");
  ResourceSlot before[kMessageSlots];
  // Copies the whole slot array before the load, because the module works on these same slots.
  std::memcpy(before, env->messageTables, sizeof before);
  const ResourceDirectory* instance = ActiveInstance;

  EnvLoadModule("QTestModule");

  // The module leaves its text in firmName1, which outlives the call, so it can be compared with
  // message 100 after the program's own table is back.
  EXPECT_EQ(Utf8(env->firmName1), "tekst modułu") << "the module saw its own table";
  EXPECT_EQ(Utf8(RcQStr(100)), "tekst programu");
  EXPECT_EQ(env->hotKeys[0x3B].handler, &MainHotKey);
  EXPECT_EQ(ActiveInstance, instance);
  for (int i = 0; i < kMessageSlots; ++i) {
    EXPECT_EQ(env->messageTables[i].idFunc, before[i].idFunc);
    EXPECT_EQ(env->messageTables[i].cls, before[i].cls);
  }
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(Modules, ModuleWithoutEntryIsLoadedAndLeft) {
  EnvLoadModule("QTestNoEntry");
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  EXPECT_EQ(env->hotKeys[0x3B].handler, &MainHotKey);
}

TEST_F(Modules, MissingModuleIsShown) {
  EnvLoadModule("Qbrak");
  ASSERT_EQ(ui->shown.size(), 1u);
  // The message shows the full path tried: the program folder, the name given and the added ".so".
  EXPECT_EQ(ui->shown[0].text, "Brak modułu " + std::string(env->programDir.directory) + "/Qbrak.so");
}

TEST_F(Modules, LibrariesLoadOnlyFromTheProgramFolder) {
  // A path elsewhere, or a name reaching out of the folder, still means the
  // program folder's file.
  void* lib = EnvLoadLibrary("/usr/lib/QTestNoEntry.so");
  ASSERT_NE(lib, nullptr);
  EXPECT_NE(EnvLibrarySymbol(lib, "NotAnEntry"), nullptr);
  EnvFreeLibrary(lib);
  // A library the system has but the program folder does not.
  EXPECT_EQ(EnvLoadLibrary("libc.so.6"), nullptr);
  EXPECT_NE(ui->all().find("Brak modułu "), std::string::npos);
  platform::LoadError e;
  // The system loader would search its own folders for a bare name, so the lower layer refuses a
  // path that is not absolute before trying it.
  EXPECT_EQ(platform::LoadLibraryAbsolute("libc.so.6", &e, nullptr), nullptr);
  EXPECT_EQ(e, platform::LoadError::NotAbsolute);
}

TEST_F(Modules, ALibraryThatCannotStartIsExplained) {
  // The file exists but is not a shared library, so the message must differ from the one for a
  // missing module.
  quiltest::WriteFile(std::string(env->programDir.directory) + "/QZepsuty.so", "not a library");
  EXPECT_EQ(EnvLoadLibrary("QZepsuty"), nullptr);
  EXPECT_NE(ui->all().find("Nie można załadować modułu"), std::string::npos) << ui->all();
  // The program folder is not a temporary one, so the file has to be removed here.
  std::remove((std::string(env->programDir.directory) + "/QZepsuty.so").c_str());
}

TEST(ModuleEntries, EveryModuleRefusesAnotherInterfaceNumber) {
  quiltest::TempDir tmp;
  char arg0[] = "t";
  char* argv[] = {arg0, nullptr};
  Environment* env = CreateEnvironment(1, argv);
  for (const char* name : {"Qvat", "Qtax", "Qrec", "Qstock", "Qretail"}) {
    std::string path = std::string(QUIL_PROGRAM_DIR) + "/" + name + ".so";
    void* lib = platform::LoadLibraryAbsolute(path.c_str(), nullptr, nullptr);
    ASSERT_NE(lib, nullptr) << path;
    auto proc = reinterpret_cast<ModuleProcFunc>(platform::FindSymbol(lib, "ModuleProc"));
    ASSERT_NE(proc, nullptr) << name;
    // A module compares the caller's interface number with its own before doing anything else with
    // env; -1 means refusal.
    EXPECT_EQ(proc(env, 90), -1) << name;
    // Every module's menu runs on the screen: tests/main/vat_module_test.cpp,
    // tests/main/desktop_faults_test.cpp, tests/modules/stock/shell,
    // tests/modules/retail/shell.
    platform::FreeLibrary(lib);
  }
  DeleteEnvironment();
}

int g_fired = 0;
// Adds the value given to AllocTimer; the tests pass 1, so g_fired counts the ticks.
void Count(int32_t value) { g_fired += value; }

class Timers : public EnvTest {
 protected:
  void SetUp() override {
    // Switched on before the environment starts and off after it has ended, so the environment
    // never sees time jump between the two clocks.
    platform::SetVirtualClock(true);
    EnvTest::SetUp();
    g_fired = 0;
  }
  void TearDown() override {
    EnvTest::TearDown();
    platform::SetVirtualClock(false);
  }
};

TEST_F(Timers, TenSlotsThenZero) {
  int ids[11];
  for (int i = 0; i < 10; ++i) {
    ids[i] = AllocTimer(0, 100, Count, 1);
    // Ids count from 1, which leaves 0 free to mean that no timer was given.
    EXPECT_EQ(ids[i], i + 1);
  }
  EXPECT_EQ(AllocTimer(0, 100, Count, 1), 0);
  // ids[3] holds id 4. Freeing it zeroes the variable and leaves slot 4 as the one free slot, so
  // the next request gets 4 again.
  FreeTimer(&ids[3]);
  EXPECT_EQ(ids[3], 0);
  EXPECT_EQ(AllocTimer(0, 100, Count, 1), 4);
}

TEST_F(Timers, FreeingNothingIsLogged) {
  int id = 0;
  FreeTimer(&id);
  EXPECT_NE(ui->all().find("ERRCODE(22)"), std::string::npos);
  EXPECT_EQ(id, 0);
}

TEST_F(Timers, PeriodicAndForcedTicks) {
  int id = AllocTimer(0, 1000, Count, 1);
  EnvTimerDispatchDue(platform::MonotonicMs());
  EXPECT_EQ(g_fired, 0);
  platform::AdvanceVirtualClock(1000);
  // The timer is due exactly now, and the dispatch treats an equal time as due.
  EXPECT_EQ(EnvTimerNextDue(), platform::MonotonicMs());
  EnvTimerDispatchDue(platform::MonotonicMs());
  EXPECT_EQ(g_fired, 1);
  // Makes the timer due at once; the clock has not moved since the last tick.
  ForceTimer(id);
  EnvTimerDispatchDue(platform::MonotonicMs());
  EXPECT_EQ(g_fired, 2);
}

TEST_F(Timers, IdleTimerWithKeysEveryHalfPeriodNeverFires) {
  // The first argument 1 makes this an idle timer, whose period starts again at each key. Twenty
  // steps of 30,000 ms cover ten full periods, yet no single gap reaches 60,000 ms.
  AllocTimer(1, 60000, Count, 1);
  for (int i = 0; i < 20; ++i) {
    platform::AdvanceVirtualClock(30000);
    EnvTimerDispatchDue(platform::MonotonicMs());
    EnvTimerRestartIdle(platform::MonotonicMs());  // a key
  }
  EXPECT_EQ(g_fired, 0);
  platform::AdvanceVirtualClock(60000);
  EnvTimerDispatchDue(platform::MonotonicMs());
  EXPECT_EQ(g_fired, 1);
}

int g_depth = 0;
void Reenter(int32_t) {
  ++g_depth;
  // Asks for a dispatch 100 seconds ahead, when the 10 ms timer is due again. The dispatcher must
  // skip a routine that is still running, or this would call itself without end; g_depth would
  // then pass 1.
  EnvTimerDispatchDue(platform::MonotonicMs() + 100000);  // pumps while running
  ++g_fired;
}

TEST_F(Timers, BusyRoutineSkipsItsTick) {
  AllocTimer(0, 10, Reenter, 0);
  platform::AdvanceVirtualClock(10);
  EnvTimerDispatchDue(platform::MonotonicMs());
  EXPECT_EQ(g_depth, 1);
  EXPECT_EQ(g_fired, 1);
}

}  // namespace
