// Screens built of text windows on the headless console: expected screens
// written as text, keys typed from the script, and snapshots of the screen
// taken while a box or a menu waits for its key.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/console.h"
#include "tests/env/screen/expected_screen.h"
#include "tests/env/screen/screen_fixture.h"

namespace uitest {

// Screens shown while a key was awaited: pressing kSnapKey (F10) takes one.
inline std::vector<std::string>& Snapshots() {
  static std::vector<std::string> s;
  return s;
}
inline std::vector<platform::HeadlessCaretState>& Carets() {
  static std::vector<platform::HeadlessCaretState> c;
  return c;
}
// The attributes of every shown cell at each snapshot, by row and column.
inline std::vector<std::vector<std::vector<int>>>& SnapAttrs() {
  static std::vector<std::vector<std::vector<int>>> a;
  return a;
}
constexpr int kSnapKey = 0x4400;
inline int TakeSnapshot(int, int) {
  Snapshots().push_back(platform::HeadlessDump());
  Carets().push_back(platform::HeadlessCaret());
  std::vector<std::vector<int>> attrs(static_cast<std::size_t>(Desktop.rows));
  for (int r = 0; r < Desktop.rows; ++r)
    for (int c = 0; c < Desktop.columns; ++c)
      attrs[static_cast<std::size_t>(r)].push_back((platform::HeadlessCell(r, c) >> 8) & 0xFF);
  SnapAttrs().push_back(attrs);
  return 0;
}
inline int SnapAttr(std::size_t snap, int row, int col) {
  return SnapAttrs().at(snap).at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

// The delay of a key (or a snapshot) typed once the program asks for a key
// (see platform::kHeadlessWhenAsked): after a device's exchange, whatever
// time it takes, instead of a guess in milliseconds.
constexpr int kWhenAsked = platform::kHeadlessWhenAsked;

// Code-page text of a UTF-8 literal, typed key by key.
inline void Type(const std::string& utf8, int delayMs = 0) {
  for (unsigned char c : Utf8ToCodePage(utf8)) platform::HeadlessQueueKey(c, delayMs);
}
inline void Key(int code, int delayMs = 0) { platform::HeadlessQueueKey(code, delayMs); }
inline void Snap(int delayMs = 0) { platform::HeadlessQueueKey(kSnapKey, delayMs); }

// The text of a screen row of cells as the console shows it (UTF-8,
// trailing blanks kept).
inline std::string Row(int row, int col, int count) {
  std::string s;
  for (int c = col; c < col + count; ++c) {
    char32_t u = DesktopGlyph(static_cast<unsigned char>(platform::HeadlessCell(row, c) & 0xFF));
    if (u < 0x80) {
      s += static_cast<char>(u);
    } else if (u < 0x800) {
      s += static_cast<char>(0xC0 | (u >> 6));
      s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (u >> 12));
      s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return s;
}
inline int AttrAt(int row, int col) { return (platform::HeadlessCell(row, col) >> 8) & 0xFF; }

// A blank full-screen window made current, so that output has a place.
inline int DeskWindow() {
  int h = w4define(0, 0, -1, -1);
  w4activate(h);
  return h;
}

class UiScreen : public screentest::HeadlessScreen {
 protected:
  void SetUp() override {
    w4init_undo();
    init_help_line();
    HeadlessScreen::SetUp();
    Snapshots().clear();
    Carets().clear();
    SnapAttrs().clear();
    Desktop.insertMode = 0;
    g4set_key_to(kSnapKey, TakeSnapshot);
  }
  void TearDown() override {
    close_envr_win();
    init_help_line();
    n4char_routine(nullptr);
    w4init_undo();
    platform::HeadlessClearScript();
    HeadlessScreen::TearDown();
  }
  int Desk() { return DeskWindow(); }
};

class UiScreen100x40 : public UiScreen {
 protected:
  void SetUp() override {
    rows = 40;
    columns = 100;
    UiScreen::SetUp();
  }
};

}  // namespace uitest
