// A module's units on the headless console: the main program's screen
// fixture (folders, engine, dbfread) with the module's resources as the
// active instance and its message tables registered in the module's order,
// as they are while the module runs; the firm's taxpayer record made.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/shell/module_entry.h"
#include "common/tables/options.h"
#include "env/program/modules.h"
#include "env/text/msgtab.h"
#include "tests/main/main_fixture.h"

namespace moduletest {

class ModuleScreen : public maintest::MainScreen {
 protected:
  ModuleScreen(const ResourceDirectory* resources, std::initializer_list<ResourceIdFunc> messages)
      : resources_(resources), messages_(messages) {
    folders = {.data = "firma", .shared = true};
  }
  void SetUp() override {
    MainScreen::SetUp();
    savedRegister_ = RegisterOptions;
    ActiveInstance = resources_;
    ClearModuleTables();
    for (ResourceIdFunc m : messages_) EnvAddRcsObj(m, kMsgClassActive);
    SetYear(2025);
    // The firm's taxpayer record, which every item's openers read.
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
  // module's menu reads again on entry.  The common card-file folder and
  // the confirmations off are kept there too.
  void SetYear(int year, const char* date = nullptr) {
    std::string shared = env->sharedDir;
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.workingYear = year;
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", shared.c_str());
    env->askConfirmations = 'N';
    // A given date is the working date instead of the clock's, also after
    // the module reads its options again.
    if (date) {
      env->dateFromClock = 'N';
      std::snprintf(env->workingDate, sizeof env->workingDate, "%s", date);
    }
    ASSERT_EQ(SaveMainOptions(), 0);
    ASSERT_EQ(LoadMainOptions(), 0);
    env->workingYear = year;
  }
  // The module's slots of class 3 emptied, as the loader does before it
  // enters a module.
  void ClearModuleTables() {
    FreeMessageCaches(kMsgClassActive);  // the loader frees what the module cached
    for (auto& slot : env->messageTables)
      if (slot.cls == kMsgClassActive) slot = {};
  }
  // The module as the loader enters it (its entry given the message table's
  // resource-id function), its menu run on the queued keys, every key used;
  // what the module answered.
  int EnterModule(ResourceIdFunc messages, int (*run)()) {
    ClearModuleTables();
    int rc = ModuleEnter(env, kInterfaceNumber, messages);
    if (rc == 0) rc = run();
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
  std::string AllShots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  // The row of a snapshot, its trailing blanks cut.
  static std::string RowOf(const std::string& shot, int row) {
    std::vector<std::string> lines = screentest::Lines(shot);
    std::string r = row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : std::string();
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  // How often a message box showed the text.
  int Shown(const std::string& text) const {
    int n = 0;
    for (const auto& e : ui->shown) n += e.text == text;
    return n;
  }

 private:
  const ResourceDirectory* resources_;
  std::vector<ResourceIdFunc> messages_;
  RegisterOptionsRecord savedRegister_{};
};

}  // namespace moduletest
