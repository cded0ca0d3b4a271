// The VAT module's units on the headless console: the main program's
// screen fixture (folders, engine, dbfread) with the module's message table
// as the active one, as it is while the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/tables/options.h"
#include "tests/main/main_fixture.h"

extern const ResourceDirectory VatModuleResources;

namespace vattest {

inline int ModuleTable() { return 1; }

class VatScreen : public maintest::MainScreen {
 protected:
  void SetUp() override {
    MainScreen::SetUp();
    savedRegister_ = RegisterOptions;
    ActiveInstance = &VatModuleResources;
    EnvAddRcsObj(ModuleTable, kMsgClassActive);
    SetYear(2025);
    uitest::DeskWindow();
  }
  void TearDown() override {
    RegisterOptions = savedRegister_;
    MainScreen::TearDown();
  }
  void SetYear(int year) {
    MainOptions.workingYear = year;
    env->workingYear = year;
  }
  // The snapshot that shows the text (UTF-8), or -1.
  static int SnapshotShowing(const std::string& text) {
    for (std::size_t i = 0; i < uitest::Snapshots().size(); ++i)
      if (maintest::Shows(uitest::Snapshots()[i], text)) return static_cast<int>(i);
    return -1;
  }
  // In snapshot `snap`, whether the item's text is drawn in the pick
  // window's selected attribute (the item the window opens on).
  static bool Highlighted(int snap, const std::string& item) {
    if (snap < 0) return false;
    std::vector<std::string> rows = screentest::Lines(uitest::Snapshots()[static_cast<std::size_t>(snap)]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::size_t at = rows[r].find(item);
      if (at == std::string::npos) continue;
      // The column of the item's first character (the dump is UTF-8).
      int col = 0;
      for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(rows[r][i]) & 0xC0) != 0x80) ++col;
      return uitest::SnapAttr(static_cast<std::size_t>(snap), static_cast<int>(r), col) == 112;
    }
    return false;
  }

 private:
  RegisterOptionsRecord savedRegister_{};
};

}  // namespace vattest
