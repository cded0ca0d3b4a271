// The records module's units on the headless console: the main program's
// screen fixture (folders, engine, dbfread) with the module's resources as
// the active instance and its message table registered, as they are while
// the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/module_entry.h"
#include "common/tables/options.h"
#include "env/modules.h"
#include "env/msgtab.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"
#include "tests/main/main_fixture.h"

extern const ResourceDirectory RecordsModuleResources;

namespace rectest {

class RecordsScreen : public maintest::MainScreen {
 protected:
  RecordsScreen() { folders = {.data = "firma", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedRegister_ = RegisterOptions;
    ActiveInstance = &RecordsModuleResources;
    ClearModuleTables();
    EnvAddRcsObj(RecordsMessages, kMsgClassActive);
    SetYear(2025);
    ASSERT_NE(TaxpayerRecord(), nullptr);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    ui->shown.clear();
    uitest::DeskWindow();
  }
  void TearDown() override {
    RegisterOptions = savedRegister_;
    MainScreen::TearDown();
  }
  // The working year (and date) in the station's main options, which the
  // module reads again on entry.
  void SetYear(int year, const char* date = nullptr) {
    std::string shared = env->sharedDir;
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.workingYear = year;
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", shared.c_str());
    env->askConfirmations = 'N';
    ASSERT_EQ(SaveMainOptions(), 0);
    ASSERT_EQ(LoadMainOptions(), 0);
    env->workingYear = year;
    if (date) {
      env->dateFromClock = 'N';
      std::snprintf(env->workingDate, sizeof env->workingDate, "%s", date);
    }
  }
  void ClearModuleTables() {
    FreeMessageCaches(kMsgClassActive);
    for (auto& slot : env->messageTables)
      if (slot.cls == kMsgClassActive) slot = {};
  }
  // The module as the loader enters it, on the queued keys, every key used.
  int RunModule() {
    ClearModuleTables();
    int rc = ModuleEnter(env, kInterfaceNumber, RecordsMessages);
    if (rc == 0) rc = RunRecordsModule();
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    platform::HeadlessClearScript();
    return rc;
  }
  // A unit's screen run on the queued keys, every key used.
  template <typename F>
  void RunScreen(F screen) {
    screen();
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    platform::HeadlessClearScript();
  }
  void Refuse(int right) { env->rightsTable[right / 8] &= static_cast<unsigned char>(~(0x80 >> (right % 8))); }
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static std::string RowOf(const std::string& shot, int row) {
    std::vector<std::string> lines = screentest::Lines(shot);
    std::string r = row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : std::string();
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& e : ui->shown) n += e.text == text;
    return n;
  }
  int OpenTables() const { return s->openTables.count; }
  // A table of the common card-file folder.
  std::string Common(const std::string& file) const {
    std::string shared = env->sharedDir;
    shared.erase(shared.find_last_not_of(' ') + 1);
    return shared + "/" + file;
  }

 private:
  RegisterOptionsRecord savedRegister_{};
};

}  // namespace rectest
