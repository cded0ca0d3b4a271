// Message boxes: the box on the screen, its prompt lines and answers, the
// kinds, texts given as message ids, and the questions of the forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/text/msgtab.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Expected;
using uitest::Key;
using uitest::Snap;
using uitest::SnapAttr;
using uitest::Snapshots;
using uitest::UiScreen;
using uitest::UiScreen100x40;

// Everything the box will read is queued before the call, because Pytanie returns only once it has
// an answer. The snapshot stands ahead of the keys, so it shows the box still waiting. The
// expected picture is built from rows and cols alone, so they must match the grid that the calling
// test's fixture opened.
void CheckQuestionScreen(int rows, int cols) {
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  Snap();
  Key('x');
  Key('y');
  Key('t');
  // 'x' and 'y' answer nothing and are passed over; 't' comes back as it was typed, not folded to
  // 'T'.
  EXPECT_EQ(Pytanie("Czy usunąć pozycję ?"_cp), 't');
  // 27 wide (the prompt and the frame), 6 high, its bottom frame on row 13
  // of a 30-row grid and on row 18 of a 40-row one.
  int bottom = rows - 17 - (rows - 30) / 2, top = bottom - 5, left = (cols - 27) / 2;
  Expected e(rows, cols);
  e.At(0, 0, "Pulpit");
  // With 80 columns left is (80 - 27) / 2 = 26, the half column dropped, and with 100 it is 36.
  // Blank comes before the title because it clears the top row; the 7-letter title then starts at
  // (27 - 7) / 2 = 10.
  e.Frame(top, left, 6, 27).Blank(top, left, 27).At(top, left + 10, "PYTANIE");
  e.At(top + 2, left + 3, "Czy usunąć pozycję ?");
  e.At(top + 3, left + 1, " [T]: Tak     [ESC]: Nie ");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0], e.Dump());
  // Text and frame share one attribute, and the title row has the same two colours swapped: 0x2F
  // becomes 0xF2.
  EXPECT_EQ(SnapAttr(0, top + 2, left + 3), 0x2F);
  EXPECT_EQ(SnapAttr(0, top, left + 10), 0xF2);
  EXPECT_EQ(SnapAttr(0, bottom, left), 0x2F);
  // The box is gone and what it covered is back.
  Expected after(rows, cols);
  after.At(0, 0, "Pulpit");
  EXPECT_EQ(platform::HeadlessDump(), after.Dump());
}

TEST_F(UiScreen, AQuestionBoxAt80x30IgnoresOtherKeys) { CheckQuestionScreen(30, 80); }
TEST_F(UiScreen100x40, AQuestionBoxAt100x40) { CheckQuestionScreen(40, 100); }

TEST_F(UiScreen, EachPromptWaitsForItsAnswer) {
  uitest::DeskWindow();
  struct Case {
    // The last key of each row ends the box and the ones before it must be ignored. The F2 prompt,
    // for instance, passes over 'a', Esc and Enter. A box that waits for any key or for F2 answers
    // 0; the others return the key itself, in the case it was typed.
    int flags;
    std::vector<int> keys;
    int result;
    const char* prompt;   // null: no prompt line
  };
  const Case cases[] = {
      {0, {'q'}, 0, " Naciśnij dowolny klawisz... "},
      {kMwYesEsc, {'x', 'T'}, 'T', " [T]: Tak     [ESC]: Nie "},
      {kMwYesEsc, {'n', kKeyEsc}, kKeyEsc, " [T]: Tak     [ESC]: Nie "},
      {kMwF2, {'a', kKeyEsc, kKeyEnter, kKeyF2}, 0, " Naciśnij klawisz F2 "},
      {kMwEscNo, {'t', 'n'}, 'n', " [ESC]: Tak   [N]: Nie "},
      {kMwEscNo, {kKeyEsc}, kKeyEsc, " [ESC]: Tak   [N]: Nie "},
      {kMwNoPrompt | kMwYesEsc, {'a', 't'}, 't', nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that index 0 is the box of this case and not of an earlier one.
    Snapshots().clear();
    Snap();
    for (int k : c.keys) Key(k);
    EXPECT_EQ(MessageWindow(c.flags, "Tekst", nullptr), c.result) << "flags " << c.flags;
    ASSERT_EQ(Snapshots().size(), 1u);
    const std::string& box = Snapshots()[0];
    if (c.prompt) {
      EXPECT_NE(box.find(c.prompt), std::string::npos) << box;
    } else {
      // Leaving out the prompt line does not change which keys count: 'a' is still ignored and 't'
      // still answers.
      EXPECT_EQ(box.find("[T]"), std::string::npos) << box;
    }
    // An empty script proves that the ignored keys were read and dropped, and that the box did not
    // end early on one of them.
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  }
}

TEST_F(UiScreen, KindsGiveTheTitleAndColoursOfTheBox) {
  uitest::DeskWindow();
  struct Case {
    int (*shortForm)(const char*);
    const char* title;
    // titleAttr is attr with its two hex digits exchanged, as in 0xE8 and 0x8E, so a changed
    // colour has to be changed in both.
    int attr, titleAttr;
  };
  const Case cases[] = {
      {Uwaga, "UWAGA", 0xE8, 0x8E},
      {Alarm, "BŁĄD", 0x4F, 0xF4},
      {Informacja, "INFORMACJA", 0x8E, 0xE8},
      {Pytanie, "PYTANIE", 0x2F, 0xF2},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    uitest::SnapAttrs().clear();
    Snap();
    // The kinds differ in their prompts, but Esc ends each of these four boxes, so one script
    // serves them all.
    Key(kKeyEsc);
    c.shortForm("Komunikat o zdarzeniu");
    ASSERT_EQ(Snapshots().size(), 1u);
    std::vector<std::string> lines = screentest::Lines(Snapshots()[0]);
    // The bottom frame is on row 13 and a box with one text line and a prompt has 6 rows, which
    // puts the title on row 8.
    int top = 13 - 5;
    // The title row, and the text two rows below it.
    std::string titleRow = lines[static_cast<std::size_t>(top)];
    EXPECT_NE(titleRow.find(c.title), std::string::npos) << Snapshots()[0];
    EXPECT_NE(lines[static_cast<std::size_t>(top + 2)].find("Komunikat o zdarzeniu"), std::string::npos);
    EXPECT_EQ(SnapAttr(0, top + 1, 40), c.attr);
    EXPECT_EQ(SnapAttr(0, top, 40), c.titleAttr);
  }
}

TEST_F(UiScreen, AGivenTitleWithoutPromptMakesTheErrorBoxOfTheDateCheck) {
  uitest::DeskWindow();
  Snap();
  Key('z');
  // The texts follow the flags and a null pointer ends them. Under these flags the first text goes
  // into the title row and the second becomes the body.
  EXPECT_EQ(MessageWindow(7, "Nielegalna data !", "31-02-2024", nullptr), 0);
  // Title 17 wide: a box of 19 columns and 5 rows ending on row 13.
  Expected e(30, 80);
  // Left is (80 - 19) / 2 = 30. The 10-character date is centred in the 17 inner columns, so it
  // starts at 31 + 3 = 34. Without a prompt line the box has 5 rows instead of 6.
  e.Frame(9, 30, 5, 19).Blank(9, 30, 19).At(9, 31, "Nielegalna data !").At(11, 34, "31-02-2024");
  EXPECT_EQ(Snapshots().at(0), e.Dump());
  EXPECT_EQ(SnapAttr(0, 11, 34), 0x4F);
  EXPECT_EQ(SnapAttr(0, 9, 31), 0xF4);
  // Without a title the box shows nothing and answers -1.
  std::string before = platform::HeadlessDump();
  // Here the list ends where the title should stand, which gives -1; a title with no text below it
  // gives 0, as the next test shows.
  EXPECT_EQ(MessageWindow(kMwTitle, nullptr), -1);
  EXPECT_EQ(platform::HeadlessDump(), before);
}

// Every box has its text: a box whose lines are all missing or blank is
// not shown and reads no key.
TEST_F(UiScreen, ABoxWithoutTextIsNotShownAndReadsNoKey) {
  uitest::DeskWindow();
  w4(0, 0, "Pulpit");
  const std::string before = platform::HeadlessDump();
  struct Case {
    int flags;
    std::vector<const char*> texts;
  } cases[] = {
      {kMwInfo, {}},
      {kMwInfo | kMwNoPrompt, {""}},
      {kMwWarning, {" ", "  \r\n"}},
      {kMwError | kMwTitle, {"BŁĄD ZAPISU"_cp}},
      {kMwQuestion | kMwYesEsc, {"", " "}},
  };
  for (const Case& c : cases) {
    // This key is a probe: a box that opened and waited would take it from the script.
    Key('x');
    // Starts at a value no case expects, so the 0 checked below has to come from the call.
    int rc = 1;
    // The number of variadic arguments is fixed when compiling, so each list length needs its own
    // call. The default branch passes two texts; a case with three would lose its last one.
    switch (c.texts.size()) {
      case 0: rc = MessageWindow(c.flags, nullptr); break;
      case 1: rc = MessageWindow(c.flags, c.texts[0], nullptr); break;
      default: rc = MessageWindow(c.flags, c.texts[0], c.texts[1], nullptr); break;
    }
    EXPECT_EQ(rc, 0) << c.flags;
    EXPECT_EQ(platform::HeadlessScriptLength(), 1) << c.flags;   // the key is still there
    EXPECT_EQ(platform::HeadlessDump(), before) << c.flags;
    // The unread key has to go, or the next case would find two keys in the script.
    platform::HeadlessClearScript();
  }
  // One line with text is enough for a box.
  Snap();
  Key('x');
  EXPECT_EQ(MessageWindow(kMwInfo, " ", "Gotowe.", nullptr), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("INFORMACJA"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("Gotowe."), std::string::npos) << Snapshots()[0];
}

TEST_F(UiScreen, TextsAreShownOnOneLineEachAndMessageIdsResolved) {
  uitest::DeskWindow();
  // A writable array rather than a literal, so that an edit made in place would show in the
  // comparison after the call.
  char text[] = "Pierwsza\nDruga\r\n   ";
  Snap();
  Key(kKeyEsc);
  MessageWindow(kMwNoPrompt | kMwInfo, text, MSGID(50054), nullptr);
  EXPECT_STREQ(text, "Pierwsza\nDruga\r\n   ");   // the caller's text is unchanged
  const std::string& box = Snapshots().at(0);
  EXPECT_NE(box.find("Pierwsza Druga"), std::string::npos) << box;
  EXPECT_NE(box.find("Zabroniony dostęp !"), std::string::npos) << box;

  // A line wider than the screen is cut at the content width.
  Snapshots().clear();
  // box refers to an element of the list just cleared and must not be used from here on.
  std::string wide(120, 'w');
  Snap();
  Key(kKeyEsc);
  Uwaga(wide.c_str());
  std::vector<std::string> lines = screentest::Lines(Snapshots().at(0));
  // Row 10 is the text row, two below the top on row 8. Of the 120 letters 78 remain, the 80
  // columns less the two frame sides; the frame on both sides of them proves the exact count.
  EXPECT_NE(lines[10].find("║" + std::string(78, 'w') + "║"), std::string::npos) << lines[10];
}

TEST_F(UiScreen, FormQuestionsAnswerYesAtOnceWhenConfirmationsAreOff) {
  uitest::DeskWindow();
  env->askConfirmations = 'N';
  EXPECT_EQ(AskAbandonForm(), 1);
  EXPECT_EQ(AskSaveForm(4), 1);
  EXPECT_EQ(AskContinue(), 1);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);   // no box waited

  env->askConfirmations = 'T';
  struct Case {
    // A plain function pointer without arguments; the lambdas below capture nothing, so they
    // convert to it while fixing the argument of AskSaveForm.
    int (*ask)();
    int key;
    // 1 means yes, whichever key says so: Esc is the yes of AskAbandonForm but the no of
    // AskContinue and AskSaveForm.
    int result;
    const char* text;
  };
  const Case cases[] = {
      {AskAbandonForm, kKeyEsc, 1, " Czy rezygnujesz z zapisu ?"},
      {AskAbandonForm, 'n', 0, " [ESC]: Tak   [N]: Nie "},
      {AskContinue, 't', 1, "Czy kontynuować ?"},
      {AskContinue, kKeyEsc, 0, "[T]: Tak"},
      {[] { return AskSaveForm(4); }, 't', 1, "Czy zapisać pozycję ?"},
      {[] { return AskSaveForm(0); }, kKeyEsc, 0, "Czy zapisać zmiany ?"},
  };
  for (const Case& c : cases) {
    Snapshots().clear();
    Snap();
    Key(c.key);
    EXPECT_EQ(c.ask(), c.result) << c.text;
    EXPECT_NE(Snapshots().at(0).find(c.text), std::string::npos) << Snapshots()[0];
  }
}

TEST_F(UiScreen, TheMemoryAndDiskBoxShowsItsFiveLines) {
  uitest::DeskWindow();
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(test_coreleft(), 0);
  const std::string& box = Snapshots().at(0);
  EXPECT_NE(box.find("Początkowa ilość pamięci:    1000000"), std::string::npos) << box;
  EXPECT_NE(box.find("Bieżąca ilość pamięci   :    1000000"), std::string::npos) << box;
  // Only the labels are compared, since the disk figures depend on the machine that runs the test.
  EXPECT_NE(box.find("Pojemność dysku ( w MB ):"), std::string::npos) << box;
  EXPECT_NE(box.find("Wolne na dysku ( w MB ) :"), std::string::npos) << box;
  uint64_t total = 0, free = 0;
  count_disk_space(&total, &free);
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
}

}  // namespace
