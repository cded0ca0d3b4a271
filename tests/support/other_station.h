// A second process beside the test's own (a fork of it) that holds a table
// locked while the test's code waits for it.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "tests/support/test_support.h"

namespace quiltest {

// Another process holding a table locked whole until this one waits for it.
// `lock` opens and locks the table in the child; the wait window's text is
// kept, and the key the wait reads is `waitKey` (Esc gives up, 0 goes on
// waiting until the other process lets go).  `beforeRelease`, when given,
// runs in the child once this process waits, just before it lets go (the
// other station's own change under its lock).
class OtherStation {
 public:
  using LockRoutine = std::function<DbfTable*()>;
  using HeldRoutine = std::function<void(DbfTable*)>;
  void Start(const std::string& top, EngineSettings* s, int waitKey, LockRoutine lock,
             HeldRoutine beforeRelease = nullptr) {
    release_ = top + "/release";
    const std::string locked = top + "/locked";
    std::filesystem::remove(release_);
    std::filesystem::remove(locked);
    Release() = release_;
    Text().clear();
    Key() = waitKey;
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      DbfTable* held = lock();
      if (!held) _exit(5);
      std::ofstream(locked) << "locked\n";
      for (int i = 0; i < 1200 && !std::filesystem::exists(release_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (beforeRelease) beforeRelease(held);
      d4unlock(held);
      d4close(held);
      _exit(0);
    }
    for (int i = 0; i < 1200 && !std::filesystem::exists(locked); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(std::filesystem::exists(locked));
    saved_ = *EnvUiHooks();
    hooked_ = true;
    s->lockAttempts = 1;
    EnvUiHooks()->lockWaitOpen = [](const char* text) {
      Text() = quiltest::Utf8(text);
      std::ofstream(Release()) << "go\n";
    };
    EnvUiHooks()->lockWaitKey = [] { return Key(); };
    EnvUiHooks()->lockWaitClose = [] {};
  }
  int Finish() {
    int status = 0;
    if (child_ > 0) EXPECT_EQ(waitpid(child_, &status, 0), child_);
    child_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~OtherStation() {
    if (hooked_) *EnvUiHooks() = saved_;
    if (child_ > 0) {
      std::ofstream(release_) << "go\n";
      int status = 0;
      waitpid(child_, &status, 0);
    }
  }
  static std::string& Text() {
    static std::string text;
    return text;
  }

 private:
  static std::string& Release() {
    static std::string path;
    return path;
  }
  static int& Key() {
    static int key = 0;
    return key;
  }
  std::string release_;
  pid_t child_ = 0;
  UiHooks saved_{};
  bool hooked_ = false;
};

}  // namespace quiltest
