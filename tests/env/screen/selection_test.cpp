// Selection lists and the special-character picker on the headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/screen/screen.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::UiScreen;

TEST_F(UiScreen, SelectionEntriesAreNumberedAndChosenByCode) {
  uitest::DeskWindow();
  CodeListEntry list[5];
  ASSERT_NE(ResetSelectionDefinition(list, sizeof list, 12, 4), nullptr);
  DefineSelection(7, "alfa", nullptr, 0);
  DefineSelection(0x7FFF, "beta", "R", 1);
  DefineSelection(9, "gamma", nullptr, 2);
  DefineSelection(11, "delta", nullptr, 0);
  DefineSelection(12, "nie", nullptr, 0);  // full: one pair stays null
  EXPECT_STREQ(list[0].text, "1.  alfa    ");
  EXPECT_STREQ(list[1].text, "0.  beta   R");
  EXPECT_STREQ(list[2].text, " 3. gamma   ");
  EXPECT_STREQ(list[3].text, "4.  delta   ");
  EXPECT_EQ(list[4].text, nullptr);
  // Started on the current code, Down once, Enter: the next entry's code.
  Key(kKeyDown);
  Key(kKeyEnter);
  EXPECT_EQ(OpenSelectionList(list, 0x7FFF, -2, -2), 9);
  // A code not in the list starts on the first entry; F2 acts as Enter.
  Key(kKeyF2);
  EXPECT_EQ(OpenSelectionList(list, 55, -2, -2), 7);
  Key(kKeyEsc);
  EXPECT_EQ(OpenSelectionList(list, 7, -2, -2), -1);
  FreeSelections(list);
}

// An entry's first character chooses it at once when no other entry starts
// with it; a character several entries share only moves to the next of
// them, and Enter takes it.
TEST_F(UiScreen, AnEntrysOwnKeyChoosesIt) {
  uitest::DeskWindow();
  const CodeListEntry list[] = {{"1. BRAK", 1},   {"8. CR280", 3}, {"a. THER4", 8},
                                {"10. DZIESIEC", 10}, {"11. JEDENASCIE", 11}, {nullptr, 0}};
  struct Case {
    std::vector<int> keys;
    int want;
  } cases[] = {
      {{'8'}, 3},
      {{'A'}, 8},                      // letters case-blind
      {{'1', kKeyEnter}, 10},          // shared by three: moved on from 1. to 10.
      {{'1', '1', kKeyEnter}, 11},
      {{'7', kKeyEnter}, 1},           // no entry: stays
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(OpenSelectionList(list, 1, -2, -2), c.want) << c.keys.size();
  }
}

TEST_F(UiScreen, SpecialCharacterPickerMovesOverSelectableCells) {
  uitest::DeskWindow();
  struct Case {
    std::vector<int> keys;
    int want;
  };
  const Case cases[] = {
      {{kKeyEnter}, 128},
      {{kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyEnter}, 211},   // stays on the last of row 0
      {{kKeyDown, kKeyEnter}, 129},
      {{kKeyCtrlEnd, kKeyEnter}, 142},
      {{kKeyDown, kKeyDown, kKeyEnd, kKeyEnter}, 221},
      {{kKeyRight, kKeyEsc}, 0},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(SpecialCharPicker(), c.want);
  }
}

}  // namespace
