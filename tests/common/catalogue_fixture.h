// The folders of an installation for the catalogue's and the settings
// store's tests: a program folder, a common card-file folder and a firm
// folder (current) under the test's temporary folder, with a started engine.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/errlog.h"
#include "tests/support/test_support.h"

namespace cattest {

namespace fs = std::filesystem;

class InstallationTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    s = &env->engineSettings;
    d4init(s);
    logPath = std::string(env->programDir.directory) + "/" + ErrLogName();
    for (const char* d : {"prog", "common", "firm"}) fs::create_directory(dir->file(d));
    SplitPathInto((dir->file("prog") + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    SetShared(dir->file("common"));
    SplitPathInto((dir->file("firm") + "/").c_str(), &env->dataDir);
    ChangeDir(&env->dataDir, 0, 0);
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    RegisterOptions = RegisterOptionsRecord{};
  }
  void TearDown() override {
    CloseAll();
    s->errorCode = 0;
    d4init_undo(s);
    EnvTest::TearDown();
  }
  void SetShared(const std::string& folder) {
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", folder.c_str());
  }
  // Closes every table with its index files.
  void CloseAll() {
    for (void* n = l4first(&s->openTables); n; n = l4first(&s->openTables)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
      d4close(t);
    }
  }
  // The files of one of the folders ("prog", "common", "firm"), sorted.
  std::vector<std::string> Files(const char* folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir->file(folder))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Cwd() const { return fs::current_path().string(); }

  EngineSettings* s = nullptr;
  std::string logPath;
};

}  // namespace cattest
