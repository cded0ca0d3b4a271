// Dialogs on the headless screen: a control table in a dialog window of the
// entry style, the environment's working year and confirmation option, and
// the texts of the boxes shown while the dialog ran.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "tests/env/screen/ui_fixture.h"

namespace dialogtest {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class DialogScreen : public uitest::UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    env->askConfirmations = 'N';
    env->workingYear = 2024;
    ResetWigetsDefinition(table, sizeof table, 0);
  }
  void TearDown() override {
    FreeWigets(table);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0) << "the dialog waited for more keys than the test gave";
    UiScreen::TearDown();
  }

  // The dialog window over `table` (row 5, column 10, 12 rows by 60 columns
  // with its frame), with user value 7.
  int Window(WigetDefinition* controls = nullptr) {
    uitest::DeskWindow();
    window = DefineWprowadzWindow(5, 10, 12, 60, "Test", controls ? controls : table, 7);
    return window;
  }
  int Run(int options = 0, WigetDefinition* first = nullptr) { return ActivateWindow(window, first, nullptr, options); }

  // A box with this text was on the screen at a snapshot.
  static bool Shown(const std::string& utf8) {
    for (const std::string& s : Snapshots())
      if (s.find(utf8) != std::string::npos) return true;
    return false;
  }
  // The text of a row of the dialog's content at the last snapshot.
  std::string SnapRow(std::size_t snap, int row, int col, int count) const {
    std::vector<std::string> lines = screentest::Lines(Snapshots().at(snap));
    WindowRecord* w = w4record(window);
    std::string line = lines.at(static_cast<std::size_t>(w->startRow + row));
    // Each cell is one character; the dump is UTF-8, so count characters.
    std::string out;
    int cell = 0;
    for (std::size_t i = 0; i < line.size();) {
      std::size_t n = 1;
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      if (cell >= w->startCol + col && cell < w->startCol + col + count) out += line.substr(i, n);
      ++cell;
      i += n;
    }
    return out;
  }
  // Text of a row of the dialog's content on the screen now.
  std::string RowNow(int row, int col, int count) const {
    WindowRecord* w = w4record(window);
    return uitest::Row(w->startRow + row, w->startCol + col, count);
  }

  WigetDefinition table[24];
  int window = -1;
};

}  // namespace dialogtest
