// The installation of the declaration layer's tests on the headless
// screen: program, common and firm folders with a started engine, the main
// program's common texts, the boxes shown (taken while they wait for their
// key) and readers of the written tables through python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/resource_dir.h"
#include "tests/env/screen/ui_fixture.h"

extern const ResourceDirectory MainResources;

namespace decltest {

namespace fs = std::filesystem;

inline int CommonTable() { return 1; }
inline int OwnTable() { return 2; }

class DeclTest : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
    s = &env->engineSettings;
    d4init(s);
    for (const char* d : {"prog", "common", "firm"}) fs::create_directory(dir->file(d));
    SplitPathInto((dir->file("prog") + "/").c_str(), &env->programDir);
    env->dataRootDir = env->programDir;
    SetShared(dir->file("common"));
    SplitPathInto((dir->file("firm") + "/").c_str(), &env->dataDir);
    ChangeDir(&env->dataDir, 0, 0);
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    ExecutableInstance = &MainResources;
    ActiveInstance = &MainResources;
    EnvAddRcsObj(CommonTable, kMsgClassExe);
    EnvAddRcsObj(OwnTable, kMsgClassActive);
    SetYear(2025);
  }
  void TearDown() override {
    CloseAll();
    s->errorCode = 0;
    d4init_undo(s);
    UiScreen::TearDown();
  }
  void SetYear(int year) {
    env->workingYear = year;
    MainOptions.workingYear = year;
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
  // The next box is answered with `key` after its screen was taken.
  void Answer(int key) {
    uitest::Snap();
    uitest::Key(key);
  }
  // The screens taken at the boxes since the last call; forgets them and
  // any answer no box took.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> screens = uitest::Snapshots();
    uitest::Snapshots().clear();
    platform::HeadlessClearScript();
    return screens;
  }
  // 1 when one of the screens shows the text (UTF-8).
  static bool Shows(const std::vector<std::string>& screens, const std::string& text) {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  std::string Common(const std::string& name) const { return dir->file("common") + "/" + name; }
  std::string Firm(const std::string& name) const { return dir->file("firm") + "/" + name; }
  std::string Cwd() const { return fs::current_path().string(); }

  EngineSettings* s = nullptr;
};

// Runs a python3 program with dbfread imported; its standard output.
inline std::string Python(const std::string& program) {
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 -c \"import dbfread\n" + program + "\" 2>&1", &out);
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  return out;
}

// The rows of a settings store by "K3 TY" -> value as Python shows it.
inline std::map<std::string, std::string> StoreRows(const std::string& path) {
  std::string out = Python("for r in dbfread.DBF('" + path + "', encoding='latin-1'):\n"
                           "    v = {'I': r['IN'], 'C': r['CH'], 'D': r['DO'], 'L': r['LO']}[r['TY']]\n"
                           "    print(r['K3'], r['TY'], repr(v))\n");
  std::map<std::string, std::string> rows;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    std::size_t second = line.find(' ', line.find(' ') + 1);
    if (second != std::string::npos) {
      EXPECT_EQ(rows.count(line.substr(0, second)), 0u) << "two rows of " << line;
      rows[line.substr(0, second)] = line.substr(second + 1);
    }
    start = end == std::string::npos ? out.size() : end + 1;
  }
  return rows;
}

}  // namespace decltest
