// Another station, within this process, holding a table whole: an engine of
// its own opens the file and locks all of it until the object goes.  While
// it lives, this station's waits for a lock are given up at once (the wait
// window answered with Esc) and counted.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "env/dbf/dbf.h"
#include "env/program/ui_hooks.h"

namespace quiltest {

class HeldByOtherStation {
 public:
  // `file`: the table's whole path; `mine`: this station's engine, whose
  // lock attempts are cut to one second while the object lives.
  HeldByOtherStation(const std::string& file, EngineSettings* mine) : mine_(mine), attempts_(mine->lockAttempts) {
    d4init(&other_);
    other_.exclusive = 0;
    other_.lockAttempts = 1;
    table_ = d4open(&other_, file.c_str());
    EXPECT_NE(table_, nullptr) << file;
    if (table_) EXPECT_EQ(d4lock_all(table_), 0) << file;
    saved_ = *EnvUiHooks();
    mine_->lockAttempts = 1;
    Waits() = 0;
    EnvUiHooks()->lockWaitOpen = [](const char*) { ++Waits(); };
    EnvUiHooks()->lockWaitKey = [] { return 27; };
    EnvUiHooks()->lockWaitClose = [] {};
  }
  ~HeldByOtherStation() {
    *EnvUiHooks() = saved_;
    mine_->lockAttempts = attempts_;
    if (table_) d4unlock(table_);
    d4close_all(&other_);
    d4init_undo(&other_);
  }
  HeldByOtherStation(const HeldByOtherStation&) = delete;
  HeldByOtherStation& operator=(const HeldByOtherStation&) = delete;
  // How many times this station opened the wait window meanwhile.
  static int& Waits() {
    static int waits = 0;
    return waits;
  }

 private:
  EngineSettings other_{};
  DbfTable* table_ = nullptr;
  EngineSettings* mine_;
  int32_t attempts_;
  UiHooks saved_{};
};

}  // namespace quiltest
