// Screen definitions: the four control tables, menus built from item
// definitions with the rights table, and forms built from edit controls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/screen/dialog/validators.h"
#include "env/screen/screendef.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using uitest::UiScreen;

// Searches the snapshots taken since the list was last cleared. The text is compared as UTF-8
// bytes, so callers pass a plain literal without the _cp suffix.
bool Shown(const std::string& utf8) {
  for (const std::string& s : Snapshots())
    if (s.find(utf8) != std::string::npos) return true;
  return false;
}

class ScreenDef : public UiScreen {};

TEST_F(ScreenDef, EveryTableMovesItsEndMarkAndRefusesAnEntryWhenFull) {
  // The definitions take the address of this pointer, so a null field is enough to build the
  // tables.
  DbfField* field = nullptr;
  TextCtrlDefinition texts[2];
  ScrollColumn columns[2];
  TabuColumn tabu[5];
  EditCtrlDefinition edits[2];
  // The size is in bytes, not entries. The Define calls name no table: they append to the one last
  // given to the Reset function of their kind, so the reset has to come first.
  ResetTextCtrlDefinition(texts, sizeof texts);
  ResetScrollDefinition(columns, sizeof columns);
  ResetTabuDefinition(tabu, sizeof tabu);
  ResetEditCtrlDefinition(edits, sizeof edits);

  TextCtrlDefinition* t1 = DefineTextCtrl(1, 2, &field, kTextCtrlGrouped);
  // The end mark is a bit in the flags of the last used entry. Adding an entry takes it from the
  // one before, which is why t1 has it here and loses it two lines on.
  EXPECT_EQ(t1->flags, kTextCtrlGrouped | kCtrlEndMark);
  TextCtrlDefinition* t2 = DefineTextCtrl(3, 4, &field, 0);
  EXPECT_EQ(t1->flags, kTextCtrlGrouped);
  EXPECT_EQ(t2->flags, kCtrlEndMark);
  EXPECT_EQ(t2->valueTexts, nullptr);
  EXPECT_EQ(DefineTextCtrl(5, 6, &field, 0), nullptr);
  EXPECT_EQ(t2->flags, kCtrlEndMark) << "a refused entry leaves the table as it was";

  ScrollColumn* s1 = DefineScrollColumn(&field, kScrollGrouped, "kwota");
  EXPECT_EQ(s1->width, -1);
  EXPECT_EQ(s1->cell, nullptr);
  EXPECT_EQ(s1->tag, nullptr);
  ScrollColumn* s2 = DefineScrollColumn(&field, kScrollLong, "data");
  EXPECT_EQ(s1->flags, kScrollGrouped);
  EXPECT_EQ(s2->flags, kScrollLong | kCtrlEndMark);
  EXPECT_EQ(DefineScrollColumn(&field, 0, "x"), nullptr);

  // Entries of one group are numbered 1, 2, ...; a new group starts at 1.
  const int groups[] = {1, 1, 2, 1, 1};
  // Only the entry just before counts: the fourth belongs to group 1 again, but it follows group 2
  // and so restarts at 1.
  const int numbers[] = {1, 2, 1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    TabuColumn* c = DefineTabuColumn("nazwa", i ? "cd" : nullptr, &field, 4, groups[i]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->number, numbers[i]) << i;
    EXPECT_EQ(c->group2, groups[i]);
    EXPECT_EQ(c->width, 255);
  }
  EXPECT_EQ(tabu[3].flags, 4);
  EXPECT_EQ(tabu[4].flags, 4 | kCtrlEndMark);
  EXPECT_EQ(DefineTabuColumn("x", nullptr, &field, 0, 1), nullptr);

  EditCtrlDefinition* e1 = DefineEditCtrl(0, 0, &field, kEditField);
  EXPECT_EQ(e1->flags, kEditField | kCtrlEndMark);
  EXPECT_EQ(e1->valid, nullptr);
  DefineEditCtrl(1, 0, &field, kEditField);
  EXPECT_EQ(DefineEditCtrl(2, 0, &field, kEditField), nullptr);

  // Each refusal was reported with the number of its table kind.
  std::string log = ui->all();
  for (const char* code : {"(9)", "(10)", "(12)", "(13)"}) EXPECT_NE(log.find(code), std::string::npos) << code;
}

TEST_F(ScreenDef, ControlsAreHiddenAndSkippedByTheirFieldOrData) {
  DbfField* a = nullptr;
  DbfField* b = nullptr;
  DbfField* other = nullptr;
  TextCtrlDefinition texts[3];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 0, &a, 0);
  DefineTextCtrl(1, 0, &b, 0);
  // a and b are both null, so only the address of the pointer can tell the entries apart; a search
  // by value would stop at the first one.
  EXPECT_EQ(SetTextCtrlEnabled(texts, &b, 0x80), &texts[1]);
  EXPECT_TRUE(texts[1].flags & kTextCtrlHidden);
  EXPECT_EQ(SetTextCtrlEnabled(texts, &b, 0x100), &texts[1]);   // bit 7 of the low byte only
  EXPECT_FALSE(texts[1].flags & kTextCtrlHidden);
  // An address that is not in the table returns the position after the last entry and leaves the
  // flags of all entries alone.
  EXPECT_EQ(SetTextCtrlEnabled(texts, &other, 0x80), &texts[2]);
  EXPECT_EQ(texts[0].flags, 0);
  EXPECT_EQ(texts[1].flags, kCtrlEndMark);

  int x = 0, y = 0, z = 0;
  EditCtrlDefinition edits[2];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 0, &x, kEditInt);
  DefineEditCtrl(1, 0, &y, kEditInt);
  EXPECT_EQ(set_is_format(edits, &x, 255), &edits[0]);
  EXPECT_TRUE(edits[0].flags & kEditSkip);
  EXPECT_EQ(set_is_format(edits, &x, 0), &edits[0]);
  EXPECT_FALSE(edits[0].flags & kEditSkip);
  // The table is full, so the position after its last entry is also the end of the array. The
  // pointer may be compared but not read through.
  EXPECT_EQ(set_is_format(edits, &z, 255), &edits[2]);
  EXPECT_EQ(edits[1].flags, kEditInt | kCtrlEndMark);
}

// A menu action receives just an int, so its calls are recorded in globals. They keep their values
// between tests, and g_calls must be zeroed before a menu runs.
int g_calls = 0;
int g_lastParameter = -1;
// Returning 0 keeps the menu running, so it goes on to read the Esc that ends it.
int Count(int parameter) {
  ++g_calls;
  g_lastParameter = parameter;
  return 0;
}

TEST_F(ScreenDef, MenuItemsTakeTheirHotLetterParameterAndUsageFlag) {
  uitest::DeskWindow();
  int menu = DefineMenuWindow();
  ASSERT_GE(menu, 0);
  struct Case {
    const char* text;
    int hot;
    int parameter;
    // highlight is the position of the hot letter in the text, counted from 0 with the leading
    // space: 'y' in " Modyfikuj " is at 4. A letter that is not in the text gives -1. Adding 128
    // to the letter sets logFlag, and the stored hotKey is the letter without it.
    int hotKey, highlight, logFlag;
    bool parameterStored;
  };
  const Case cases[] = {
      {" Dopisz ", 'D', 5, 'D', 1, 0, true},
      {" Modyfikuj ", 'y', -1, 'y', 4, 0, false},          // -1 keeps the item's index
      {" Usuń "_cp, 'd' + 128, 200, 'd', -1, 1, false},       // 200: negative as a signed byte
      {" Drukuj ", 'q', 127, 'q', -1, 0, true},            // a letter not in the text binds all the same
  };
  std::vector<int> items;
  for (const Case& c : cases) {
    int item = MenuDefineItem(c.text, 40 + static_cast<int>(&c - cases), c.hot, c.parameter, Count, nullptr);
    ASSERT_GE(item, 0);
    items.push_back(item);
    MenuItem* it = MenuItemAt(item);
    EXPECT_EQ(it->hotKey, c.hotKey) << c.text;
    EXPECT_EQ(it->hotKeyFlag, 1);
    EXPECT_EQ(it->highlight, c.highlight) << c.text;
    EXPECT_EQ(it->logFlag, c.logFlag) << c.text;
    // The parameter is kept as a signed byte: 127 still fits, while 200 becomes 200 - 256 = -56
    // and, being negative, leaves the item's own index in place.
    EXPECT_EQ(it->parameter, c.parameterStored ? c.parameter : item) << c.text;
    EXPECT_EQ(it->id, 40 + static_cast<int>(&c - cases));
    EXPECT_EQ(it->attr, 7);
    EXPECT_EQ(it->action, Count);
  }
  EXPECT_EQ(w4record(menu)->selectedAttr, 240);
  // The item with the parameter 200 hands its index to the action.
  n4calc(menu, 2, 2);
  g_calls = 0;
  Key('d');      // the hot key runs the item at once
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(menu, 1, nullptr, nullptr, 1), kKeyEsc);
  EXPECT_EQ(g_calls, 1);
  // 'D' and 'd' are both hot keys in this menu; the lower-case key runs the third item, not the
  // first.
  EXPECT_EQ(g_lastParameter, items[2]);
}

TEST_F(ScreenDef, AMenuBuiltFromDefinitionsHonoursTheRightsTable) {
  uitest::DeskWindow();
  int menu = DefineMenuWindow();
  MenuDefineItem(" Dopisz ", 77, 'D', 1, Count, nullptr);
  MenuDefineItem(" Modyfikuj ", 78, 'M', 2, Count, nullptr);
  n4calc(menu, 2, 2);
  // The table holds one bit for each item id, the highest bit of a byte first. Id 77 is byte 9,
  // bit 5, mask 0x80 >> 5 = 0x04. Clearing it refuses the item, while id 78, mask 0x02 in the same
  // byte, stays allowed.
  env->rightsTable[77 / 8] &= static_cast<unsigned char>(~(0x80 >> (77 % 8)));
  g_calls = 0;
  g_lastParameter = -1;
  Key(kKeyEnter);   // the refused item
  Snap();
  Key(kKeyEsc);     // closes the warning
  Key('m');         // the allowed one
  Key(kKeyEsc);
  EXPECT_EQ(n4activate(menu, 1, nullptr, nullptr, 1), kKeyEsc);
  EXPECT_TRUE(Shown("Zabroniony dostęp !"));
  // One call in all: 'm' ran the second item, and Enter on the refused one never reached the
  // action.
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_lastParameter, 2);
}

// The menu item stores the address of this variable, not the window number, so it has to outlive
// the menu.
int g_sub = -1;
int CloseSubmenu(int parameter) {
  g_lastParameter = parameter;
  return -1;
}

TEST_F(ScreenDef, AnItemWithoutActionOpensItsSubmenu) {
  uitest::DeskWindow();
  // MenuDefineItem names no menu and adds to the one defined last, so the submenu gets its item
  // before the outer menu is defined.
  g_sub = DefineMenuWindow();
  MenuDefineItem(" Wewnątrz "_cp, 90, 'W', 9, CloseSubmenu, nullptr);
  int menu = DefineMenuWindow();
  // With a null action the item gets RunSubmenu as its action, which opens the window whose number
  // g_sub holds.
  MenuDefineItem(" Dalej ", 91, 'D', -1, nullptr, &g_sub);
  n4calc(menu, 2, 2);
  g_lastParameter = -1;
  Key(kKeyEnter);   // opens the submenu
  Key(kKeyEnter);   // its item closes it with -1, which closes this menu too
  EXPECT_EQ(n4activate(menu, 1, nullptr, nullptr, 1), -1);
  EXPECT_EQ(g_lastParameter, 9);
  EXPECT_EQ(MenuItemAt(w4record(menu)->firstItem)->submenu, &g_sub);
  EXPECT_EQ(MenuItemAt(w4record(menu)->firstItem)->action, RunSubmenu);
}

class Form : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    uitest::DeskWindow();
    // build_get_struct is given no window and works in the active one, so the window must be
    // defined and activated before a test builds its form.
    window = w4define(2, 2, 12, 60);
    w4activate(window);
  }
  int window = -1;
};

TEST_F(Form, EveryEditControlKindBuildsItsEntryField) {
  char date[9] = "20240101";
  unsigned char bits[2] = {0, 0};
  unsigned char* bitTable = bits;
  long number = 0;
  // Both texts come back padded with spaces to the length they have here: 8 characters for this
  // one, 5 for pointed.
  char inPlace[9] = "        ";
  char pointed[6] = "     ";
  // kEditText takes the address of a pointer to the text, whereas kEditTextInPlace takes the
  // buffer itself.
  char* pointer = pointed;
  int count = 0;
  double amount = 0;
  int skipped = 11, disabled = 22;
  EditCtrlDefinition edits[10];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 0, date, kEditDate)->picture = "DD-MM-CCYY";
  // callValue is the number of the bit, counted from the highest: bit 3 is 0x80 >> 3 = 0x10 in the
  // first byte, the value checked after the read.
  DefineEditCtrl(1, 0, &bitTable, kEditBit)->callValue = 3;
  DefineEditCtrl(2, 0, &number, kEditLong);
  DefineEditCtrl(3, 0, inPlace, kEditTextInPlace | kEditUpper);
  // A skipped control takes no input, so the next one can use the same position.
  DefineEditCtrl(4, 0, &skipped, kEditInt | kEditSkip);
  DefineEditCtrl(4, 0, &pointer, kEditText);
  DefineEditCtrl(5, 0, &disabled, kEditInt | kEditDisabled);
  DefineEditCtrl(6, 0, &count, kEditInt);
  DefineEditCtrl(7, 0, &amount, kEditDouble);
  // Digits are typed in the order of the picture, day first, and stored year first: 15032024
  // becomes 20240315. The script needs one Enter for each of the seven fields that can be edited;
  // the skipped and the disabled one get none.
  Type("15032024");
  Key(kKeyEnter);
  Type("T");
  Key(kKeyEnter);
  Type("123456");
  Key(kKeyEnter);
  Type("kowal");
  Key(kKeyEnter);
  Type("abc");
  Key(kKeyEnter);   // passes over the disabled field
  Type("42");
  Key(kKeyEnter);
  // The comma is the decimal mark on entry, so this reads as 3.5.
  Type("3,5");
  Key(kKeyEnter);   // Enter on the last field ends the read
  EXPECT_EQ(build_get_struct(2, edits, 112), kKeyEnter);
  EXPECT_STREQ(date, "20240315");
  EXPECT_EQ(bits[0], 0x10);
  EXPECT_EQ(number, 123456);
  EXPECT_STREQ(inPlace, "KOWAL   ");
  EXPECT_STREQ(pointed, "abc  ");
  EXPECT_EQ(skipped, 11);
  EXPECT_EQ(disabled, 22);
  EXPECT_EQ(count, 42);
  EXPECT_DOUBLE_EQ(amount, 3.5);
  // The fields were released after the read.
  EXPECT_EQ(w4record(window)->firstField, -1);
}

TEST_F(Form, AControlOfNoKindIsAnError) {
  int x = 0;
  EditCtrlDefinition edits[2];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 0, &x, kEditInt);
  // kEditUpper only modifies a text control and names no kind by itself. The message is expected
  // to give the control's position, 3 and 7.
  DefineEditCtrl(3, 7, &x, kEditUpper);
  EXPECT_EQ(build_get_struct(0, edits, 112), -1);
  EXPECT_NE(ui->all().find(" 3, 7"), std::string::npos) << ui->all();
  // The build failed before any read, so the release that normally follows a read is done here.
  g4release(1);
}

TEST_F(Form, ReadModesAskOrSkipTheQuestions) {
  char text[6] = "     ";
  EditCtrlDefinition edits[1];
  // The table is set up anew for each case, while text keeps its contents from one case to the
  // next.
  auto build = [&] {
    ResetEditCtrlDefinition(edits, sizeof edits);
    DefineEditCtrl(0, 0, text, kEditTextInPlace);
  };
  struct Case {
    char confirm;
    int mode;
    std::vector<int> keys;
    int result;
    std::vector<std::string> questions;
  };
  // Mode 0 answers 0 for saved and -1 for abandoned; mode 1 returns the key that ended the read.
  // In the third case Esc asks about abandoning and 'N' returns to the form, F2 asks about saving
  // and Esc refuses, then F2 and 'T' save.
  const Case cases[] = {
      {'N', 0, {kKeyEsc}, -1, {}},
      {'N', 0, {kKeyEnter}, 0, {}},
      {'T', 0, {kKeyEsc, uitest::kSnapKey, 'N', kKeyF2, uitest::kSnapKey, kKeyEsc, kKeyF2, 'T'}, 0,
       {"Czy rezygnujesz z zapisu ?", "Czy zapisać zmiany ?"}},
      {'T', 4, {kKeyEnter, uitest::kSnapKey, 't'}, 0, {"Czy zapisać pozycję ?"}},
      {'T', 0, {kKeyEsc, uitest::kSnapKey, kKeyEsc}, -1, {"Czy rezygnujesz z zapisu ?"}},
      {'T', 1, {kKeyPgDn}, kKeyPgDn, {}},
      {'T', 1, {kKeyEsc, 'n', kKeyUp}, kKeyUp, {}},   // paged: Up at the first field ends it
      {'T', 1, {kKeyEsc, kKeyEsc}, kKeyEsc, {}},
  };
  for (const Case& c : cases) {
    env->askConfirmations = static_cast<uint8_t>(c.confirm);
    Snapshots().clear();
    build();
    for (int k : c.keys) Key(k);
    EXPECT_EQ(build_get_struct(c.mode, edits, 112), c.result) << "case " << (&c - cases);
    // Only questions with a snapshot key in the script are counted. The last two cases do open the
    // abandon question but take no picture of it, so they expect none.
    ASSERT_EQ(Snapshots().size(), c.questions.size()) << "case " << (&c - cases);
    for (std::size_t i = 0; i < c.questions.size(); ++i)
      EXPECT_NE(Snapshots()[i].find(c.questions[i]), std::string::npos) << "case " << (&c - cases);
  }
  // No case waited for a key beyond its script, so no question appeared that the keys did not
  // provide for.
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

}  // namespace
