// Menus: the page on the screen, hot letters and prefix search, moving and
// wrapping, what the loop returns, actions, the rights test and bars.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/screen/menus.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Expected;
using uitest::Key;
using uitest::Row;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using uitest::UiScreen;
using uitest::UiScreen100x40;

// A choice window with three items laid out by n4calc at (3, 10).
int ChoiceMenu() {
  int m = DefineWyboruWindow(3, 10, nullptr);
  n4item(-1, -1, " Dopisz ");
  n4parm(10);
  n4item(-1, -1, " Modyfikuj ");
  n4parm(20);
  n4item(-1, -1, " Usuń "_cp);
  n4parm(30);
  n4calc(m, 3, 10);
  return m;
}

void CheckChoiceScreen(int rows, int cols) {
  Expected e(rows, cols);
  e.At(0, 0, "Pulpit");
  e.Frame(3, 10, 5, 15).Blank(3, 10, 15).At(3, 14, "WYBIERZ");
  e.At(4, 12, " Dopisz ").At(5, 12, " Modyfikuj ").At(6, 12, " Usuń ");
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  int m = ChoiceMenu();
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), 20);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], e.Dump());
  // The current item in the selected attribute, the others in their own.
  EXPECT_EQ(w4record(m)->startRow, 4);
  EXPECT_EQ(w4record(m)->startCol, 11);
  // The menu window is hidden again and the desktop is back.
  Expected after(rows, cols);
  after.At(0, 0, "Pulpit");
  EXPECT_EQ(platform::HeadlessDump(), after.Dump());
}

TEST_F(UiScreen, AChoiceMenuAt80x30) { CheckChoiceScreen(30, 80); }
TEST_F(UiScreen100x40, AChoiceMenuAt100x40) { CheckChoiceScreen(40, 100); }

// A menu opened from a field whose caret is shown takes the caret off the
// screen while it runs (it would stand on the menu's window) and puts it
// back where it was when it ends.
TEST_F(UiScreen, AMenuHidesTheCaretOfTheFieldUnderItAndGivesItBack) {
  uitest::DeskWindow();
  w4cursor(4, 12);
  const platform::HeadlessCaretState field = platform::HeadlessCaret();
  ASSERT_TRUE(field.visible);
  int m = ChoiceMenu();
  Snap();
  Key(kKeyDown);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), 20);
  ASSERT_EQ(uitest::Carets().size(), 2u);
  for (const platform::HeadlessCaretState& c : uitest::Carets()) EXPECT_FALSE(c.visible) << c.row << "," << c.col;
  const platform::HeadlessCaretState after = platform::HeadlessCaret();
  EXPECT_TRUE(after.visible);
  EXPECT_EQ(after.row, field.row);
  EXPECT_EQ(after.col, field.col);
}

TEST_F(UiScreen, TheCurrentItemAndHotLettersHaveTheirAttributes) {
  Desk();
  int m = ChoiceMenu();
  MenuItem* second = MenuItemAt(MenuItemAt(w4record(m)->firstItem)->next);
  second->hotKey = 'M';
  second->highlight = 1;
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), kKeyEsc);
  // Row 4 holds the current item in the selected attribute, row 5 the next
  // one in its own attribute with the hot letter bright.
  for (int col = 12; col < 20; ++col) EXPECT_EQ(uitest::SnapAttr(0, 4, col), 112) << col;
  EXPECT_EQ(uitest::SnapAttr(0, 5, 12), 7);
  EXPECT_EQ(uitest::SnapAttr(0, 5, 13), 15);
  EXPECT_EQ(uitest::SnapAttr(0, 5, 14), 7);
  // The last item drawn was the third, at row 2 and column 1 of the window.
  EXPECT_EQ(Desktop.lastItemRow, 2);
  EXPECT_EQ(Desktop.lastItemCol, 1);
}

struct LoopCase {
  std::vector<int> keys;
  int wrap;
  int result;
};

TEST_F(UiScreen, KeysMoveWrapFindHotLettersAndEndTheMenu) {
  Desk();
  const LoopCase cases[] = {
      {{kKeyEnter}, 1, 10},
      {{kKeyDown, kKeyEnter}, 1, 20},
      {{kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, 1, 10},   // wraps to the first
      {{kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, 0, 30},   // stays on the last
      {{kKeyUp, kKeyEnter}, 1, 30},
      {{kKeyUp, kKeyEnter}, 0, 10},
      {{24 /* Ctrl+X */, 5 /* Ctrl+E */, 24, kKeyEnter}, 1, 20},
      {{kKeyEnd, kKeyEnter}, 1, 30},
      {{kKeyEnd, kKeyHome, kKeyEnter}, 1, 10},
      {{'m', kKeyEnter}, 1, 20},           // a hot letter moves (its flag is 0)
      {{'M', 'u'}, 1, 30},                 // flag 1: the item runs at once
      {{'d'}, 1, 10},                      // the current item's own letter runs it
      {{'q', kKeyEnter}, 1, 10},           // no such letter
      {{kKeyEsc}, 1, kKeyEsc},
      {{kKeyCtrlC}, 1, kKeyCtrlC},
      {{kKeyCtrlDown}, 1, 10},             // counts as Enter
      {{kKeyDown, kKeyCtrlPgUp}, 1, kKeyEsc},
      {{kKeyRight, kKeyLeft, kKeyEnter}, 1, 10},   // crosswise keys are ignored
      {{kKeyF2}, 1, kKeyF2},               // within the ending key range
  };
  for (const LoopCase& c : cases) {
    int m = ChoiceMenu();
    WindowRecord* w = w4record(m);
    int first = w->firstItem;
    MenuItem* it = MenuItemAt(first);
    it->hotKey = 'D';
    it->hotKeyFlag = 0;
    it = MenuItemAt(it->next);
    it->hotKey = 'M';
    it->hotKeyFlag = 0;
    it = MenuItemAt(it->next);
    it->hotKey = 'U';
    w->endKeyLow = kKeyF2;
    w->endKeyHigh = kKeyF4;
    for (int k : c.keys) Key(k);
    EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, c.wrap), c.result) << "case " << (&c - cases);
    w4close(m);
  }
}

TEST_F(UiScreen, ItemsStartingWithABlankNeedHotLettersOfTheirOwn) {
  Desk();
  int m = ChoiceMenu();   // default hot keys: the blank before each text
  Key('m');
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), 10);
  // A typed blank finds the next item whose hot key is the blank, and runs it.
  Key(' ');
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), 20);
}

TEST_F(UiScreen, PrefixSearchFindsItemsByTheirStart) {
  Desk();
  struct Case {
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {{'b', kKeyEnter}, 2},
      {{'b', 'r', kKeyEnter}, 3},
      {{'B', 'R', kKeyBackspace, kKeyEnter}, 3},
      {{'b', 'x', kKeyEnter}, 2},   // the refused letter is dropped
      {{'z', kKeyEnter}, 1},
  };
  for (const Case& c : cases) {
    int m = w4define(2, 2, 8, 20);
    for (const char* text : {"Alfa", "Beta", "Bravo"}) {
      n4item(-1, -1, text);
      n4parm(static_cast<int>(std::strlen(text)) == 4 && text[0] == 'A' ? 1 : text[1] == 'e' ? 2 : 3);
    }
    w4record(m)->letterMode = 2;
    for (int k : c.keys) Key(k);
    EXPECT_EQ(n4activate(m, 0, nullptr, nullptr, 1), c.result) << "case " << (&c - cases);
    w4close(m);
  }
  // While typing, the typed part of the item is drawn brighter.
  int m = w4define(2, 2, 8, 20);
  n4item(-1, -1, "Alfa");
  n4item(-1, -1, "Bravo");
  w4record(m)->letterMode = 2;
  Key('b');
  Key('r');
  Snap();
  Key(kKeyEsc);
  n4activate(m, 0, nullptr, nullptr, 1);
  EXPECT_EQ(uitest::SnapAttr(0, 3, 3), 112 | 0x88);
  EXPECT_EQ(uitest::SnapAttr(0, 3, 4), 112 | 0x88);
  EXPECT_EQ(uitest::SnapAttr(0, 3, 5), 112);
}

int g_calls = 0, g_levelInAction = 0;
int AgainThenClose(int) {
  g_levelInAction = Desktop.menuLevel;
  return ++g_calls == 1 ? kKeyEnter : -5;
}
int Stay(int) {
  ++g_calls;
  return 0;
}

TEST_F(UiScreen, ActionResultsRunTheItemAgainOrCloseTheMenu) {
  Desk();
  int m = ChoiceMenu();
  n4start_item(w4record(m)->firstItem);
  int first = w4record(m)->firstItem;
  MenuItemAt(first)->action = AgainThenClose;
  g_calls = 0;
  Desktop.menuLevel = 0;
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), -5);
  EXPECT_EQ(g_calls, 2);
  EXPECT_EQ(g_levelInAction, 2);   // the loop and the action
  EXPECT_EQ(Desktop.menuLevel, 0);
  EXPECT_EQ(EnvCurrent()->lastKey, kKeyEnter);
}

int g_shadeOfSecond = -2, g_shadeOfFirst = -2;
int LookAtShading(int) {
  g_shadeOfFirst = platform::HeadlessShade(4, 12);
  g_shadeOfSecond = platform::HeadlessShade(5, 12);
  return 0;
}

TEST_F(UiScreen, OtherItemsAreGreyedWhileAnActionRunsAndSelectableAfterIt) {
  Desk();
  for (int grey : {1, 0}) {
    int m = ChoiceMenu();
    int first = w4record(m)->firstItem, second = MenuItemAt(first)->next;
    MenuItemAt(first)->action = LookAtShading;
    n4skip_over(second, 1);
    Key(kKeyEnter);
    Key(kKeyDown);
    Key(kKeyEnter);
    int result = n4activate(m, grey, nullptr, nullptr, 1);
    if (grey) {
      EXPECT_EQ(result, 20);            // the skipped item became selectable
      EXPECT_EQ(g_shadeOfFirst, -1);    // the chosen item stays lit
      EXPECT_GE(g_shadeOfSecond, 0);
    } else {
      EXPECT_EQ(result, 30);            // still skipped
    }
    w4close(m);
  }
}

TEST_F(UiScreen, AnItemRefusedByTheRightsTableShowsTheRefusal) {
  Desk();
  int m = ChoiceMenu();
  int first = w4record(m)->firstItem;
  MenuItemAt(first)->action = Stay;
  MenuItemAt(first)->id = 77;
  EnvCurrent()->rightsTable[77 / 8] &= static_cast<unsigned char>(~(0x80 >> (77 % 8)));
  g_calls = 0;
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);     // closes the warning
  Key(kKeyEsc);     // closes the menu
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), kKeyEsc);
  EXPECT_EQ(g_calls, 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Zabroniony dostęp !"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("UWAGA"), std::string::npos);
  // The item is still there, and the right of another id lets its action run.
  MenuItemAt(first)->id = 78;
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), kKeyEsc);
  EXPECT_EQ(g_calls, 1);
}

std::vector<int> g_displayCalls;
void Display(void* user, int parameter, int row) {
  ++*static_cast<int*>(user);
  g_displayCalls.push_back(parameter * 100 + row);
}

TEST_F(UiScreen, PagesScrollAndTheDisplayRoutineSeesEveryItem) {
  Desk();
  int m = w4define(2, 0, 4, 19);   // three rows
  for (int i = 0; i < 6; ++i) {
    n4item(-1, -1, std::vector<const char*>{"Jeden", "Dwa", "Trzy", "Cztery", "Piec", "Szesc"}[i]);
    n4parm(i + 1);
  }
  int count = 0;
  g_displayCalls.clear();
  Key(kKeyEsc);
  n4activate(m, 0, Display, &count, 1);
  EXPECT_EQ(g_displayCalls, (std::vector<int>{-1000 * 100, 100, 201, 302}));

  struct Case {
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {{kKeyPgDn, kKeyEnter}, 3},
      {{kKeyPgDn, kKeyPgDn, kKeyEnter}, 6},
      {{kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, 4},
      {{kKeyEnd, kKeyPgUp, kKeyEnter}, 4},
      {{kKeyEnd, kKeyPgUp, kKeyPgUp, kKeyEnter}, 1},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(n4activate(m, 0, nullptr, nullptr, 1), c.result) << "case " << (&c - cases);
  }
  // The last page shown: after End and PgUp the page starts at "Cztery".
  for (int k : {kKeyEnd, kKeyPgUp}) Key(k);
  Snap();
  Key(kKeyEsc);
  Snapshots().clear();
  n4activate(m, 0, nullptr, nullptr, 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(screentest::Lines(Snapshots()[0])[2].substr(1, 6), "Cztery");
}

TEST_F(UiScreen, AMenuWithoutItemsReturnsAtOnce) {
  int desk = Desk();
  int m = w4define(2, 2, 4, 10);
  w4select(desk);
  EXPECT_EQ(n4activate(m, 1, nullptr, nullptr, 1), 0);
  EXPECT_EQ(w4select(-1), desk);
  EXPECT_FALSE(w4record(m)->shown);
}

int32_t g_submenu = -1;

TEST_F(UiScreen, ABarReturnsSlashAndEscAndItsSubmenusReplaceItInPlace) {
  Desk();
  int bar = w4define(0, 0, -1, -1);
  n4item(-1, -1, " Plik ");
  n4action(RunSubmenu);
  SetMenuItemSubmenu(&g_submenu);
  n4item(-1, -1, " Edycja ");
  n4parm(2);
  g_submenu = w4define(5, 5, 10, 30);
  n4item(-1, -1, " Otwórz "_cp);
  n4item(-1, -1, " Zamknij ");
  n4lotus(bar);
  EXPECT_EQ(w4record(g_submenu)->startRow, 0);
  EXPECT_EQ(w4record(g_submenu)->height, 1);
  EXPECT_EQ(w4record(bar)->width, 80);

  Snap();
  Key(kKeyEnter);   // opens the submenu over the bar
  Snap();
  Key(kKeyRight);
  Key(kKeyEsc);     // back to the bar
  Key(kKeyUp);      // ignored: the bar does not return crosswise keys
  Key('/');
  EXPECT_EQ(n4activate(bar, 1, nullptr, nullptr, 1), '/');
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(screentest::Lines(Snapshots()[0])[0], " Plik  Edycja");
  EXPECT_EQ(screentest::Lines(Snapshots()[1])[0], " Otwórz  Zamknij");

  Key(kKeyRight);
  Key(kKeyEnter);
  EXPECT_EQ(n4activate(bar, 1, nullptr, nullptr, 1), 2);
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(bar, 1, nullptr, nullptr, 1), kKeyEsc);
  w4record(bar)->returnUnhandled = 1;
  Key(kKeyUp);
  EXPECT_EQ(n4activate(bar, 1, nullptr, nullptr, 1), kKeyUp);
}

TEST_F(UiScreen, VerticalLayoutPlacesSubmenusUnderTheirItems) {
  Desk();
  int sub = w4define(0, 0, 0, 0);
  w4border(DefaultFrameChars(), 7);
  n4item(-1, -1, "Pierwsza pozycja");
  n4item(-1, -1, "Druga");
  int m = w4define(0, 0, 0, 0);
  w4border(DefaultFrameChars(), 7);
  w4title(0, -1, "Bardzo dlugi tytul menu", 7);
  n4item(-1, -1, "A");
  n4item(-1, -1, "B");
  n4action(RunSubmenu);
  static int32_t subVar;
  subVar = sub;
  SetMenuItemSubmenu(&subVar);
  n4calc(m, 20, 75);
  WindowRecord* w = w4record(m);
  // The title sets the width; the window is kept on the screen.
  EXPECT_EQ(w->width, 23);
  EXPECT_EQ(w->height, 2);
  EXPECT_EQ(w->startRow, 21);
  EXPECT_EQ(w->startCol, 80 - 23 - 2 + 1);
  // The submenu stands under its item (the second row of the menu).
  WindowRecord* s = w4record(sub);
  EXPECT_EQ(s->width, 18);
  EXPECT_EQ(s->startRow, std::min(21 + 1 + 1, 30 - 2 - 3) + 1);
  EXPECT_EQ(s->startCol, std::min(w->startCol + 1, 80 - 18 - 2) + 1);
}

// A letter given to two items of one menu opens the later one whichever
// the user sees lit: no menu of the program gives a letter twice (a check
// over every menu the sources build, with the arms of a condition taken
// apart), and the check itself finds a menu that does.
TEST(MenuHotLetters, NoMenuOfTheProgramGivesALetterTwice) {
  const std::string script = std::string(QUIL_SOURCE_DIR) + "/tests/env/screen/menu_hot_letters.py";
  std::string out;
  EXPECT_EQ(quiltest::Run("python3 '" + script + "' '" + std::string(QUIL_SOURCE_DIR) + "' 2>&1", &out), 0) << out;

  quiltest::TempDir dir;
  std::filesystem::create_directories(dir.file("modules/x"));
  for (const char* d : {"env", "common", "main"}) std::filesystem::create_directories(dir.file(d));
  std::string menus;
  for (int i = 0; i < 20; ++i) {
    menus += "void Menu" + std::to_string(i) + "(bool jpk) {\n  int w = DefineMenuWindow();\n  w4select(w);\n"
             "  if (jpk) {\n    MenuDefineItem(\" Dopisz \", 1, 'd', 0, A, nullptr);\n  } else {\n"
             "    MenuDefineItem(\" Oblicz \", 2, 'o', 0, A, nullptr);\n  }\n"
             "  MenuDefineItem(\" Drukuj \", 3, 'd', 0, A, nullptr);\n"
             "  w = DefineMenuWindow();\n  w4select(w);\n  MenuDefineItem(\" Dane \", 4, 'd', 0, A, nullptr);\n}\n";
    quiltest::WriteFile(dir.file("modules/x/m" + std::to_string(i) + ".cpp"), menus.substr(menus.rfind("void ")));
  }
  EXPECT_NE(quiltest::Run("python3 '" + script + "' '" + dir.path() + "' 2>&1", &out), 0);
  EXPECT_NE(out.find("\" Drukuj \" takes the hot letter 'd' of \" Dopisz \""), std::string::npos) << out;
  EXPECT_EQ(out.find("Oblicz"), std::string::npos) << out;
  EXPECT_EQ(out.find("Dane"), std::string::npos) << out;
}

}  // namespace
