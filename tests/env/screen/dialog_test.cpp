// The dialog engine: the order of the events, the closing keys, typing into
// the edit field, navigation between controls and pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/screen/dialog/dialog.h"
#include "env/text/cp_literal.h"
#include "tests/env/screen/dialog_fixture.h"

namespace QUIL_FILE_SCOPE {

using dialogtest::DialogScreen;
using dialogtest::Key;
using dialogtest::Snap;
using dialogtest::Snapshots;
using dialogtest::Type;

// Events seen by the recording routine: the code and the control's name
// (its user value, a letter).
std::vector<std::string> g_events;
int Record(WigetEvent* e, WigetDefinition* c, int32_t) {
  g_events.push_back(std::to_string(e->code) + static_cast<char>(c->userValue));
  return 0;
}
WigetDefinition* Named(WigetDefinition* c, char name) {
  c->userValue = name;
  c->routine = Record;
  return c;
}
// The controls entered, in order (event 1).
std::vector<std::string> Entered() {
  std::vector<std::string> out;
  for (const std::string& e : g_events)
    if (e.size() == 2 && e[0] == '1') out.push_back(e.substr(1));
  return out;
}

class Engine : public DialogScreen {
 protected:
  void SetUp() override {
    DialogScreen::SetUp();
    g_events.clear();
  }
};

TEST_F(Engine, EventsArriveInTheOrderOfTheEngine) {
  char a[6] = "     ", b[6] = "     ";
  Named(DefineWigetEx(0, 0, a, 0, kWigetText), 'A');
  Named(DefineWigetEx(1, 0, b, 0, kWigetText | kWigetOwnBuffer), 'B');
  Window();
  Type("a");
  Key(kKeyEnter);
  Type("b");
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  const std::vector<std::string> expected = {
      "6A", "6B",              // loading from the sources
      "9A", "9B",              // the first page drawn
      "1A",                    // entered
      "8A", "8A",              // 'a' and Enter
      "3A", "4A", "5A", "2A",  // leaving: validate, stored, changed, leaving
      "1B", "9A",              // the next control entered, the left one redrawn
      "8B", "8B",              // 'b' and F2
      "3B", "4B", "5B", "2B",  // leaving with F2
      "7B",                    // the own value written back on accept
  };
  EXPECT_EQ(g_events, expected);
  EXPECT_STREQ(a, "a    ");
  EXPECT_STREQ(b, "b    ");
}

TEST_F(Engine, F2WithAnEmptyRequiredControlKeepsTheDialogOpen) {
  char a[6] = "     ", b[6] = "     ";
  Named(DefineWigetEx(0, 0, a, 0, kWigetText), 'A');
  Named(DefineWigetEx(1, 0, b, 0, kWigetText | kWigetNotEmpty), 'B');
  Window();
  Key(kKeyF2);
  Snap();            // the warning
  Key(kKeyEsc);      // closes it
  Type("x");         // typed into the control that failed
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shown("Pole nie może być puste.")) << Snapshots()[0];
  EXPECT_TRUE(Shown("Test")) << "the dialog is still shown under the warning";
  EXPECT_EQ(Entered(), (std::vector<std::string>{"A", "B"}));
  EXPECT_STREQ(a, "     ");
  EXPECT_STREQ(b, "x    ");
}

TEST_F(Engine, EscWritesNothingBackAndF2WritesOwnValuesBack) {
  char a[6] = "abc  ", c[6] = "old  ";
  double b = 1.5;
  DefineWigetEx(0, 0, a, 0, kWigetText | kWigetOwnBuffer);
  DefineWigetEx(1, 0, &b, 0, kWigetAmount | kWigetOwnBuffer);
  DefineWigetEx(2, 0, c, 0, kWigetText);
  Window();
  Type("new");
  Key(kKeyEnter);
  Type("7");
  Key(kKeyEnter);
  Type("zzz");       // typed, but the control is not left
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_STREQ(a, "abc  ");
  EXPECT_EQ(b, 1.5);
  EXPECT_STREQ(c, "old  ");

  // Every run loads the controls from their sources again.
  Type("new");
  Key(kKeyEnter);
  Type("7");
  Key(kKeyEnter);
  Type("zzz");
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_STREQ(a, "new  ");
  EXPECT_EQ(b, 7.0);
  EXPECT_STREQ(c, "zzz  ");
}

TEST_F(Engine, TheQuestionsOnEscAndF2DecideWhetherTheDialogEnds) {
  env->askConfirmations = 'T';
  char a[6] = "abc  ";
  DefineWigetEx(0, 0, a, 0, kWigetText);
  Window();
  Key(kKeyEsc);
  Snap();
  Key('N');          // do not give up
  Type("x");
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);      // do not save yet
  Key(kKeyF2);
  Key('T');
  EXPECT_EQ(Run(), kDlgAccepted);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_NE(Snapshots()[0].find("Czy rezygnujesz z zapisu ?"), std::string::npos);
  EXPECT_NE(Snapshots()[1].find("Czy zapisać zmiany ?"), std::string::npos);
  EXPECT_STREQ(a, "x    ");
  // Without questions (option bit 0) Esc ends at once.
  Key(kKeyEsc);
  EXPECT_EQ(Run(kDlgNoQuestions), kDlgCancelled);
}

TEST_F(Engine, AnAccountNumberIsTypedThroughItsMaskAndCheckedWhenLeft) {
  char nrb[27] = "                          ";
  DefineWigetEx(0, 0, nrb, 26, kWigetText | kWigetNrb);
  Window();
  Type("95101000000000000000000002");   // the last digit changed
  Snap();
  Key(kKeyEnter);                        // Enter on the last control accepts: the check refuses
  Snap();
  Key(kKeyEsc);
  Type("95101000000000000000000001");   // the first key after the error replaces the content
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(SnapRow(0, 0, 0, 32), "95 1010 0000 0000 0000 0000 0002");
  EXPECT_NE(Snapshots()[1].find("Nieprawidłowy NRB."), std::string::npos);
  EXPECT_STREQ(nrb, "95101000000000000000000001");
}

TEST_F(Engine, TypingADecimalKeyAlignsTheDigitsBeforeThePoint) {
  double amount = 0;
  DefineWigetEx(0, 3, &amount, 0, kWigetAmount);
  Window();
  Type("12,");
  Snap();
  Type("5");
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(SnapRow(0, 0, 3, 11), "      12.00");
  WindowRecord* w = w4record(window);
  EXPECT_EQ(uitest::Carets()[0].col, w->startCol + 3 + 9);   // on the first decimal
  EXPECT_EQ(amount, 12.5);
}

TEST_F(Engine, EditingKeysWorkOnTheEditablePositions) {
  char date[9] = "20240315";
  char postal[7] = "00-950";
  char text[9] = "abcdefgh";
  DefineWigetEx(0, 0, date, 0, kWigetDate);
  DefineWigetEx(1, 0, postal, 0, kWigetText | kWigetPostal);
  DefineWigetEx(2, 0, text, 0, kWigetText);
  Window();
  // Date: the cursor skips the fixed characters; Backspace after '-'
  // deletes the digit before it.
  Key(kKeyRight);
  Key(kKeyRight);      // on the month
  Type("04");          // after Right, typing overwrites in place
  Key(kKeyEnter);
  // Postal code: letters are refused, the '-' stays.
  Type("3a1b222");
  Key(kKeyEnter);
  // Text: Home, Del, End, insert mode.
  Key(kKeyHome);
  Key(kKeyDel);
  Key(kKeyIns);
  Type("X");
  Key(kKeyEnd);         // after the last character: the end of the field
  Key(kKeyBackspace);
  Type("Z");
  Key(kKeyIns);
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_STREQ(date, "20240415");
  EXPECT_STREQ(postal, "31-222");
  EXPECT_STREQ(text, "XbcdefgZ");
}

TEST_F(Engine, TypingTIntoASwitchStoresItAndMovesOn) {
  char tn = 'N';
  char a[4] = "   ";
  Named(DefineWigetEx(0, 0, &tn, 0, kWigetSwitch), 'S');
  Named(DefineWigetEx(1, 0, a, 0, kWigetText), 'A');
  Window();
  Type("t");
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_EQ(tn, 'T');
  EXPECT_EQ(Entered(), (std::vector<std::string>{"S", "A"}));
}

TEST_F(Engine, ACodeListOpensItsListAndEscOnTheFirstControlEndsTheDialog) {
  static const CodeListEntry kinds[] = {{"1. Sprzedaż"_cp, 'S'}, {"2. Zakup"_cp, 'Z'}, {nullptr, 0}};
  int kind = 'S';
  char a[4] = "   ";
  Named(DefineWigetEx(0, 0, &kind, reinterpret_cast<intptr_t>(kinds), kWigetCodeList), 'K');
  Named(DefineWigetEx(1, 0, a, 0, kWigetText), 'A');
  Window();
  Key(kKeyEsc);          // leaves the list
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_EQ(kind, 'S');
  // Choosing from the list stores the code and moves to the next control.
  g_events.clear();
  Key(kKeyDown);
  Key(kKeyEnter);
  Type("x");
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_EQ(kind, 'Z');
  EXPECT_EQ(Entered(), (std::vector<std::string>{"K", "A"}));
}

// A code list reached by an arrow stays closed: the arrows walk past it and
// its code stays; Enter opens its list. Reached by Enter its list opens at
// once and the arrows move in it.
TEST_F(Engine, ArrowsWalkPastACodeListWithoutChangingItsCode) {
  static const CodeListEntry kinds[] = {
      {"1. Sprzedaż"_cp, 'S'}, {"2. Zakup"_cp, 'Z'}, {"3. Skup", 'K'}, {nullptr, 0}};
  struct Case {
    const char* what;
    std::vector<int> keys;     // from the first control, before Esc on the text
    int kind;                  // the code stored
    std::vector<std::string> entered;
  };
  const Case cases[] = {
      {"Down, Down: past it", {kKeyDown, kKeyDown}, 'S', {"A", "K", "B"}},
      {"Down, Down, Up, Up: past it both ways", {kKeyDown, kKeyDown, kKeyUp, kKeyUp}, 'S',
       {"A", "K", "B", "K", "A"}},
      {"Down, Enter opens the list, Down, Enter chooses", {kKeyDown, kKeyEnter, kKeyDown, kKeyEnter}, 'Z',
       {"A", "K", "B"}},
      {"Enter opens it at once, Down, Down, Enter", {kKeyEnter, kKeyDown, kKeyDown, kKeyEnter}, 'K',
       {"A", "K", "B"}},
      {"Enter, Esc in the list: back up, then Down past it", {kKeyEnter, kKeyEsc, kKeyDown, kKeyDown}, 'S',
       {"A", "K", "A", "K", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_events.clear();
    int kind = 'S';
    char a[4] = "   ", b[4] = "   ";
    if (window >= 0) w4close(window);
    FreeWigets(table);
    ResetWigetsDefinition(table, sizeof table, 0);
    Named(DefineWigetEx(0, 0, a, 0, kWigetText), 'A');
    Named(DefineWigetEx(1, 0, &kind, reinterpret_cast<intptr_t>(kinds), kWigetCodeList), 'K');
    Named(DefineWigetEx(2, 0, b, 0, kWigetText), 'B');
    Window();
    for (int k : c.keys) Key(k);
    Key(kKeyF2);
    EXPECT_EQ(Run(), kDlgAccepted);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(Entered(), c.entered);
  }
}

int g_a = 0, g_b = 0;
int DoubleIntoB(WigetEvent* e, WigetDefinition* c, int32_t user) {
  if (e->code == kWeStored) g_b = g_a * 2;
  return Record(e, c, user);
}

TEST_F(Engine, ASourceChangedByARoutineIsReloadedAndRedrawnAtTheNextMove) {
  g_a = 0;
  g_b = 1;
  WigetDefinition* a = Named(DefineWigetEx(0, 0, &g_a, 0, kWigetNumber), 'A');
  a->routine = DoubleIntoB;
  Named(DefineWigetEx(1, 0, &g_b, 0, kWigetNumber | kWigetOwnBuffer), 'B');
  Window();
  Type("5");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(SnapRow(0, 1, 0, 6), "    10");
  EXPECT_EQ(g_a, 5);
  EXPECT_EQ(g_b, 10);
  // B was loaded a second time, after A stored its value and before B was
  // entered.
  std::vector<std::size_t> loadsOfB;
  std::size_t storedA = g_events.size(), enteredB = g_events.size();
  for (std::size_t i = 0; i < g_events.size(); ++i) {
    if (g_events[i] == "6B") loadsOfB.push_back(i);
    if (g_events[i] == "4A" && storedA == g_events.size()) storedA = i;
    if (g_events[i] == "1B" && enteredB == g_events.size()) enteredB = i;
  }
  ASSERT_EQ(loadsOfB.size(), 2u);
  EXPECT_LT(storedA, loadsOfB[1]);
  EXPECT_LT(loadsOfB[1], enteredB);
}

TEST_F(Engine, EnterOnTheLastControlAcceptsUnlessTheOptionKeepsIt) {
  int n = 0;
  DefineWigetEx(0, 0, &n, 0, kWigetNumber);
  Window();
  struct Case {
    int options;
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {0, {kKeyEnter}, kDlgAccepted},
      {kDlgEnterStays, {kKeyEnter, kKeyEsc}, kDlgCancelled},
      {kDlgEnterStays, {kKeyEnter, kKeyF2}, kDlgAccepted},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) Key(k);
    EXPECT_EQ(Run(c.options), c.result) << c.options;
  }
}

TEST_F(Engine, ARoutineMaySwallowOrReplaceKeysAndRefuseAValue) {
  char a[4] = "   ";
  WigetDefinition* c = DefineWigetEx(0, 0, a, 0, kWigetText);
  c->routine = [](WigetEvent* e, WigetDefinition*, int32_t) {
    if (e->code == kWeKey && e->key == 'q') return 1;                 // swallowed
    if (e->code == kWeKey && e->key == kKeyF4) e->key = kKeyF2;       // F4 accepts
    if (e->code == kWeValidate && e->text && e->text[0] == 'x') {
      e->message = "Nie x";
      return 1;
    }
    return 0;
  };
  Window();
  Type("x");
  Key(kKeyF4);
  Snap();
  Key(kKeyEsc);
  Type("qy");
  Key(kKeyF4);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_TRUE(Shown("Nie x"));
  EXPECT_STREQ(a, "y  ");
}

TEST_F(Engine, NavigationKeysFollowControlsSectionsAndPages) {
  int v[5] = {};
  Named(DefineWigetEx(0, 0, &v[0], 0, kWigetSmall), '1');
  Named(DefineWigetEx(1, 0, &v[1], 0, kWigetSmall | kWigetSection), '2');
  Named(DefineWigetEx(2, 0, &v[2], 0, kWigetSmall), '3');
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  Named(DefineWigetEx(0, 0, &v[3], 0, kWigetSmall), '4');
  Named(DefineWigetEx(1, 0, &v[4], 0, kWigetSmall), '5');
  Window();
  for (int k : {kKeyCtrlDown, kKeyCtrlDown, kKeyCtrlDown, kKeyPgUp, kKeyPgDn, kKeyCtrlUp, kKeyCtrlUp, kKeyUp, kKeyUp,
                kKeyDown, kKeyCtrlDown, kKeyCtrlDown, kKeyCtrlDown})
    Key(k);
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  // Up on the first control has no target: the control stays (entered again).
  EXPECT_EQ(Entered(),
            (std::vector<std::string>{"1", "2", "3", "4", "1", "4", "3", "2", "1", "1", "2", "3", "4", "5"}));
}

std::vector<int> g_keys;
int SeeKey(int key, int page, int32_t user) {
  g_keys.push_back(key);
  g_keys.push_back(page * 100 + user);
  return 0;
}

TEST_F(Engine, AViewOnlyDialogGivesKeysToTheKeyRoutineAndTurnsPages) {
  DefineWigetEx(0, 0, "Strona 1", 0, kWigetLabel);
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(0, 0, "Strona 2", 0, kWigetLabel);
  Window();
  g_keys.clear();
  Key('a');
  Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(ActivateWindow(window, nullptr, SeeKey, kDlgViewOnly), kDlgAccepted);
  EXPECT_EQ(g_keys, (std::vector<int>{'a', 7, kKeyPgDn, 7, kKeyF2, 107}));   // the snapshot key is a hot key
  EXPECT_EQ(SnapRow(0, 0, 0, 8), "Strona 2");
  Key(kKeyEsc);
  EXPECT_EQ(ActivateWindow(window, nullptr, nullptr, kDlgViewOnly), kDlgCancelled);
}

TEST_F(Engine, RadioButtonsTakeSpaceAndX) {
  int choice = 1, box = 2;
  DefineWigetEx(0, 0, &choice, 1, kWigetRadio);
  DefineWigetEx(1, 0, reinterpret_cast<const void*>(1), 2, kWigetRadio);
  DefineWigetEx(2, 0, reinterpret_cast<const void*>(2), 3, kWigetRadio);
  DefineWigetEx(3, 0, &box, 1, kWigetRadio | kWigetSub1);
  DefineWigetEx(4, 0, reinterpret_cast<const void*>(1), 2, kWigetRadio | kWigetSub1);
  Window();
  Key(kKeyDown);
  Type(" ");        // button 2
  Snap();
  Key(kKeyDown);
  Type("x");        // button 3
  Key(kKeyDown);
  Key(kKeyDown);    // the second group, its button 2 (chosen)
  Type(" ");        // a second space on the chosen button clears the group
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(box, kEmptyCode);
  // The buttons of the group were redrawn: only button 2 was marked.
  EXPECT_EQ(SnapRow(0, 0, 0, 1), " ");
  EXPECT_EQ(SnapRow(0, 1, 0, 1), "X");
  EXPECT_EQ(SnapRow(0, 2, 0, 1), " ");
}

WigetDefinition* g_jumpTo = nullptr;
int JumpOnStore(WigetEvent* e, WigetDefinition* c, int32_t user) {
  if (e->code == kWeStored) WigetToEnter(g_jumpTo);
  return Record(e, c, user);
}

TEST_F(Engine, ARoutineNamesTheNextControlWithWigetToEnter) {
  int v[3] = {};
  WigetDefinition* a = Named(DefineWigetEx(0, 0, &v[0], 0, kWigetSmall), 'A');
  Named(DefineWigetEx(1, 0, &v[1], 0, kWigetSmall), 'B');
  g_jumpTo = Named(DefineWigetEx(2, 0, &v[2], 0, kWigetSmall), 'C');
  a->routine = JumpOnStore;
  Window();
  Type("1");
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_EQ(Entered(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(v[0], 1);
  // Outside a running dialog it does nothing.
  WigetToEnter(g_jumpTo);
}

TEST_F(Engine, TheDiskWindowStyleCarriesTheControlsAndItsAttributes) {
  int n = 0;
  DefineWigetEx(0, 0, &n, 0, kWigetNumber);
  uitest::DeskWindow();
  int h = DefineDiskWindow(-1, -1, -1, -1, "Dysk", table, 3);
  ASSERT_GE(h, 0);
  WindowRecord* w = w4record(h);
  EXPECT_EQ(w->dialog.controls, table);
  EXPECT_EQ(w->dialog.userValue, 3);
  ASSERT_NE(w->dialog.attributes, nullptr);
  EXPECT_EQ(w->dialog.attributes[0], 23);
  EXPECT_EQ(w->dialog.attributes[3], 112);
  EXPECT_EQ(w->attr, 31);
  EXPECT_EQ(w->frameAttr, 30);
  window = h;
  Type("12");
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_EQ(n, 12);
}

// "250,5" typed into a number without decimals was stored 2505: the
// separator and its fraction are refused, the control keeps what it had.
TEST_F(Engine, ASeparatorTypedIntoAWholeNumberNeverEnlargesIt) {
  struct Case {
    int initial;
    const char* typed;
    int stored;
  };
  const Case cases[] = {{0, "250,5", 250}, {0, "250.5", 250}, {16, "12,5", 12}, {16, ",5", 16}, {0, "1,5-", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetWigetsDefinition(table, sizeof table, 0);
    int n = c.initial;
    DefineWigetEx(0, 3, &n, 0, kWigetNumber);
    Window();
    Type(c.typed);
    Key(kKeyF2);
    EXPECT_EQ(Run(), kDlgAccepted);
    EXPECT_EQ(n, c.stored);
    w4close(window);
  }
}

// On the terminal a capital arrives with Shift: the upper-case text keeps
// it a capital (it was turned small: "EUR" typed gave "eur").
TEST_F(Engine, AnUpperCaseTextStoresTypedCapitalsAsCapitals) {
  char currency[4] = "   ";
  DefineWigetEx(0, 3, currency, 0, kWigetText | kWigetSub1);
  Window();
  platform::HeadlessQueueBytes("eUr");
  Key(kKeyF2);
  EXPECT_EQ(Run(), kDlgAccepted);
  EXPECT_STREQ(currency, "EUR");
}

// A proposed number: the first digit typed replaces it, also after a key
// that changed nothing; Backspace at its start clears it.
TEST_F(Engine, TheFirstDigitTypedOverAProposedNumberReplacesIt) {
  struct Case {
    std::vector<int> keys;
    int stored;
  };
  const Case cases[] = {{{'1', '5'}, 15}, {{kKeyBackspace, '1', '5'}, 15}, {{kKeyHome, '1', '5'}, 15},
                        {{kKeyBackspace}, 0}, {{kKeyEnd, kKeyBackspace, '5'}, 15}};
  for (const Case& c : cases) {
    ResetWigetsDefinition(table, sizeof table, 0);
    int n = 16;
    DefineWigetEx(0, 3, &n, 0, kWigetNumber);
    Window();
    for (int k : c.keys) Key(k);
    Key(kKeyF2);
    EXPECT_EQ(Run(), kDlgAccepted);
    EXPECT_EQ(n, c.stored) << c.keys.size();
    w4close(window);
  }
}

// "14051944" typed into a DD-MM/YY date was read as 14-05/19: the date is
// refused whole with the illegal-date box and the variable keeps its value.
TEST_F(Engine, ADateTypedLongerThanItsControlIsRefusedWithAMessage) {
  char date[9] = "20240315";
  DefineWigetEx(0, 3, date, 0, kWigetDate);
  Window();
  Type("1405194");
  Key(kKeyF2);
  Snap();
  Key('x');
  Key(kKeyEsc);
  EXPECT_EQ(Run(), kDlgCancelled);
  EXPECT_STREQ(date, "20240315");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Nielegalna data !"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("14-05/194"), std::string::npos) << Snapshots()[0];
}

// A date control refuses what is not a whole date in its picture with the
// illegal-date box and keeps the typed text for correcting: "291226" into
// DD-MM-CCYY was stored as 29-12-2601, eight digits into DD-MM/YY were
// dropped.  The whole date typed afterwards is taken.
TEST_F(Engine, ADateControlRefusesWhatIsNotAWholeDateInItsPicture) {
  struct Case {
    uint32_t type;
    const char* typed;
    const char* shown;   // in the box and still in the control after it
    const char* whole;   // typed after the box
    const char* stored;
  };
  const Case cases[] = {
      {kWigetDate | kWigetSub1, "291226", "29-12-26", "29122021", "20211229"},
      {kWigetDate | kWigetSub1, "2912", "29-12-", "29122021", "20211229"},
      {kWigetDate, "29122", "29-12/2", "291221", "20211229"},
      {kWigetDate, "29122021", "29-12/2021", "291221", "20211229"},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    ResetWigetsDefinition(table, sizeof table, 0);
    char date[9] = "20240315";
    DefineWigetEx(0, 3, date, 0, c.type);
    Window();
    Type(c.typed);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // closes the box
    Snap();
    Type(c.whole);
    Key(kKeyF2);
    EXPECT_EQ(Run(), kDlgAccepted) << c.typed;
    EXPECT_STREQ(date, c.stored) << c.typed;
    ASSERT_GE(Snapshots().size(), 2u) << c.typed;
    EXPECT_NE(Snapshots()[0].find("Nielegalna data !"), std::string::npos) << Snapshots()[0];
    EXPECT_NE(Snapshots()[0].find(c.shown), std::string::npos) << Snapshots()[0];
    EXPECT_NE(Snapshots()[1].find(std::string(c.shown).substr(0, 8)), std::string::npos) << Snapshots()[1];
    w4close(window);
  }
}

}  // namespace
