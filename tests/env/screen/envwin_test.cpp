// The environment windows and what the lower layers show through them, the
// window styles, and the help line of key hints.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::AttrAt;
using uitest::Expected;
using uitest::Key;
using uitest::Row;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using uitest::UiScreen;
using uitest::UiScreen100x40;

// Opens windows on a headless console and checks the records w4record returns, the cells on
// screen, and snapshots taken while a call waited for a key. Key, Type and Snap queue their input
// before the call that uses it, in the order in which the call will meet it. Geometry holds the
// content rectangle, inside the frame where there is one, so a framed box is one cell larger on
// each side: content (11,2 7x76) means a box over rows 10 to 18.
struct Geometry {
  int row, col, height, width;
};
Geometry Of(int h) {
  WindowRecord* w = w4record(h);
  return {w->startRow, w->startCol, w->height, w->width};
}
bool operator==(const Geometry& a, const Geometry& b) {
  return a.row == b.row && a.col == b.col && a.height == b.height && a.width == b.width;
}
std::ostream& operator<<(std::ostream& os, const Geometry& g) {
  return os << "(" << g.row << "," << g.col << " " << g.height << "x" << g.width << ")";
}

TEST_F(UiScreen, TheEnvironmentWindowsAt80x30) {
  open_envr_win();
  EXPECT_EQ(Of(EnvCriticalWindow()), (Geometry{11, 2, 7, 76}));
  EXPECT_EQ(Of(env->messageWindow), (Geometry{13, 23, 3, 38}));
  EXPECT_EQ(Of(env->statusWindow), (Geometry{28, 0, 1, 80}));
  EXPECT_EQ(Of(EnvHelpLineWindow()), (Geometry{29, 0, 1, 80}));
  EXPECT_EQ(Of(EnvNetworkWindow()), (Geometry{13, 23, 3, 34}));
  WindowRecord* critical = w4record(EnvCriticalWindow());
  EXPECT_STREQ(critical->title, "BŁĄD KRYTYCZNY"_cp);
  EXPECT_EQ(critical->attr, 79);
  EXPECT_EQ(critical->titleAttr, 228);
  EXPECT_EQ(critical->frameAttr, 78);
  EXPECT_STREQ(w4record(EnvNetworkWindow())->title, "SIEĆ"_cp);
  EXPECT_EQ(w4record(env->statusWindow)->frame, nullptr);
  EXPECT_EQ(EnvUiHooks()->windowsReady, 1);
  close_envr_win();
  // Closing must also reset the handles, so that a closed window is not taken for an open one. The
  // pool count of 0 catches a window left allocated after its handle was reset.
  EXPECT_EQ(env->messageWindow, -1);
  EXPECT_EQ(env->statusWindow, -1);
  EXPECT_EQ(EnvCriticalWindow(), -1);
  EXPECT_EQ(EnvUiHooks()->windowsReady, 0);
  EXPECT_EQ(PoolUsed(Desktop.windowPool), 0);
}

TEST_F(UiScreen100x40, TheEnvironmentWindowsFollowALargerGrid) {
  open_envr_win();
  EXPECT_EQ(Of(env->statusWindow), (Geometry{38, 0, 1, 100}));
  EXPECT_EQ(Of(EnvHelpLineWindow()), (Geometry{39, 0, 1, 100}));
  // 10 columns right and 5 rows down.
  EXPECT_EQ(Of(EnvCriticalWindow()), (Geometry{16, 12, 7, 76}));
}

// A hint needs a frame to go into, so add_help_line comes before set_fun_help. The hints go in
// with orders 3, 1, 2, so a line reading F1, Esc, F2 shows that the last argument sorts them, not
// the order of the calls.
void HelpHints() {
  init_help_line();
  add_help_line();
  EXPECT_EQ(set_fun_help("F2", "Zapisz", 3), 1);
  EXPECT_EQ(set_fun_help("F1", "Pomoc", 1), 1);
  EXPECT_EQ(set_fun_help("Esc", "Rezygnacja", 2), 1);
}

TEST_F(UiScreen100x40, TheHelpLineShowsItsHintsByOrderOnTheBottomRow) {
  open_envr_win();
  HelpHints();
  Expected e(40, 100);
  e.At(39, 0, "[F1]-Pomoc [Esc]-Rezygnacja [F2]-Zapisz");
  EXPECT_EQ(platform::HeadlessDump(), e.Dump());
  EXPECT_EQ(AttrAt(39, 0), 7);     // the key in 7
  EXPECT_EQ(AttrAt(39, 3), 7);
  EXPECT_EQ(AttrAt(39, 5), 14);    // the description in 14
  EXPECT_EQ(AttrAt(39, 96), 14);   // the rest of the row blanked in 14
  EXPECT_EQ(AttrAt(39, 97), 0);    // the last three cells are left alone
}

TEST_F(UiScreen, HintsAreAddedOnceAndTooLongTextsStoredEmpty) {
  open_envr_win();
  HelpHints();
  // A repeat is judged by more than the label: F2 with the same description returns 0, while F2
  // with another one becomes a second F2 entry.
  EXPECT_EQ(set_fun_help("F2", "Zapisz", 3), 0);             // the same hint again
  EXPECT_EQ(set_fun_help("F2", "Zapisz dane", 3), 1);        // another description
  EXPECT_EQ(set_fun_help("ABCDEFGHIJKL", "Opis", 4), 1);     // a label of 12 characters
  EXPECT_EQ(set_fun_help("F9", std::string(30, 'x').c_str(), 5), 1);
  // Texts that are too long are not cut but stored empty, which leaves "[]-Opis" and "[F9]-". The
  // six hints take 70 characters, so the other 7 cells must be blank.
  std::string shown = "[F1]-Pomoc [Esc]-Rezygnacja [F2]-Zapisz [F2]-Zapisz dane []-Opis [F9]-";
  EXPECT_EQ(Row(29, 0, 77), shown + std::string(77 - shown.size(), ' '));
  EXPECT_EQ(remove_fun_help("Esc"), 1);
  EXPECT_EQ(remove_fun_help("Esc"), 0);
  EXPECT_EQ(Row(29, 0, 24), "[F1]-Pomoc [F2]-Zapisz [");

  // A hint that does not fit is skipped; a later, shorter one still shows.
  add_help_line();
  // The new frame starts empty and hides the earlier one without losing it: its hints return at
  // the first remove_help_line.
  EXPECT_EQ(Row(29, 0, 10), std::string(10, ' '));
  // A description of 29 characters is kept whole, where 30 was stored empty. Two such hints of 34
  // characters, with a blank after each, fill columns 0 to 69.
  set_fun_help("F1", std::string(29, 'a').c_str(), 1);
  set_fun_help("F2", std::string(29, 'b').c_str(), 2);
  // Needs 15 cells where 7 are left, so it is skipped. Its label of 11 characters must have been
  // kept: stored empty, it would give "[]-d", which fits and would show.
  set_fun_help("LONGLABEL12", "d", 3);
  set_fun_help("F3", "ccc", 4);
  EXPECT_EQ(Row(29, 0, 77), "[F1]-" + std::string(29, 'a') + " [F2]-" + std::string(29, 'b') + " [F3]-cc");
  EXPECT_EQ(remove_help_line(), 1);
  EXPECT_EQ(Row(29, 0, 10), "[F1]-Pomoc");
  EXPECT_EQ(remove_help_line(), 1);
  EXPECT_EQ(Row(29, 0, 10), std::string(10, ' '));
  EXPECT_EQ(remove_help_line(), 0);
  EXPECT_EQ(set_fun_help("F1", "Pomoc", 1), 0);   // no frame
}

TEST_F(UiScreen, AMessageBoxPushesAnEmptyHelpFrameWhileItWaits) {
  open_envr_win();
  uitest::DeskWindow();
  HelpHints();
  // The snapshot is queued ahead of the key, so it is taken while the box is still up.
  Snap();
  Key(kKeyEsc);
  Uwaga("Tekst");
  EXPECT_EQ(screentest::Lines(Snapshots().at(0))[29], "");
  EXPECT_EQ(Row(29, 0, 10), "[F1]-Pomoc");
}

TEST_F(UiScreen, TheLowerLayersShowTheirMessagesInTheEnvironmentWindows) {
  open_envr_win();
  uitest::DeskWindow();
  Snap();
  Key(kKeyEsc);
  Snap();
  Key('t');
  EnvWarning("Pierwsza linia", "Druga linia");
  EXPECT_EQ(EnvQuestion(MSGID(50002)), 't');
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_NE(Snapshots()[0].find("UWAGA"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("Pierwsza linia"), std::string::npos);
  EXPECT_NE(Snapshots()[0].find("Druga linia"), std::string::npos);
  EXPECT_NE(Snapshots()[1].find("PYTANIE"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[1].find("Czy zapisać pozycję ?"), std::string::npos);
  // The recording hooks see nothing while the windows are open. close_envr_win hands the messages
  // back to them, so the next warning arrives there.
  EXPECT_TRUE(ui->shown.empty());   // nothing went to the recording windows
  close_envr_win();
  EnvWarning("Po zamknięciu"_cp);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text, "Po zamknięciu");
}

TEST_F(UiScreen, ErrorsAreShownInTheCriticalErrorWindow) {
  open_envr_win();
  int desk = uitest::DeskWindow();
  Snap();
  Key(kKeyEsc);
  ErrLogMessage(kLogError | kLogText, 99, "Coś się stało"_cp);
  ASSERT_EQ(Snapshots().size(), 1u);
  std::vector<std::string> lines = screentest::Lines(Snapshots()[0]);
  // The box at rows 10-18: "BŁĄD" for the time of a non-fatal error, the
  // tag on row 1 of the content and the prompt on row 6.
  EXPECT_NE(lines[10].find("BŁĄD"), std::string::npos) << Snapshots()[0];
  // "BŁĄD" also begins the permanent title, so finding it proves nothing until the second word is
  // shown to be absent.
  EXPECT_EQ(lines[10].find("KRYTYCZNY"), std::string::npos);
  EXPECT_NE(lines[12].find("ERRCODE(99)"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(lines[17].find("Naciśnij dowolny klawisz..."), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(uitest::SnapAttr(0, 10, 40), 0xF4);
  EXPECT_EQ(uitest::SnapAttr(0, 11, 1), 0x4F);
  // Title and colour change only while the message is up: 0xF4 in the snapshot, 0xE4 in the record
  // afterwards. The window must be hidden again and the earlier selection restored, or later
  // output would go to the wrong window.
  WindowRecord* critical = w4record(EnvCriticalWindow());
  EXPECT_STREQ(critical->title, "BŁĄD KRYTYCZNY"_cp);
  EXPECT_EQ(critical->titleAttr, 0xE4);
  EXPECT_EQ(critical->frameAttr, 0x4E);
  EXPECT_FALSE(critical->shown);
  EXPECT_EQ(w4select(-1), desk);

  // The engine's window: its lines, then its own prompt, not a second one.
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  // The empty line before "Zbiór:" takes no row, so the text fills rows 12 to 14 and the prompt
  // follows directly on row 15.
  EnvUiHooks()->criticalError("Błąd numer    -60\n\nZbiór:\nDANE.DBF"_cp, RcQStr(50011), 0);
  lines = screentest::Lines(Snapshots().at(0));
  EXPECT_NE(lines[12].find("Błąd numer    -60"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(lines[13].find("Zbiór:"), std::string::npos);
  EXPECT_NE(lines[14].find("DANE.DBF"), std::string::npos);
  EXPECT_NE(lines[15].find("Naciśnij dowolny klawisz..."), std::string::npos);
  EXPECT_EQ(lines[17].find("Naciśnij"), std::string::npos);
}

// A line wider than the box goes on over the next rows, broken after a
// blank or a '/', so that every word of it is shown: the converter's
// 50602 over a long path.
TEST_F(UiScreen, ALongErrorLineIsShownWholeOverSeveralRows) {
  open_envr_win();
  uitest::DeskWindow();
  const std::string path = "/tmp/dane_biura_rachunkowego/firmy/Przedsiebiorstwo_Handlowe_2026/Q5TABW.DBF";
  const std::string text = "Konwersja tablicy " + path +
                           " nie jest możliwa:\ntablica jest otwarta na innym stanowisku.\nProszę ją tam zamknąć i "
                           "spróbować ponownie.";
  ASSERT_GT(text.find('\n'), 78u);
  Snap();
  Key(kKeyEsc);
  ErrLogMessage(kLogError | kLogShowLines | kLogFormat, 99, "%s", Utf8ToCodePage(text.c_str()).c_str());
  ASSERT_EQ(Snapshots().size(), 1u);
  std::vector<std::string> lines = screentest::Lines(Snapshots()[0]);
  // The box's content rows (11-17), each between the frame's sides.
  std::string shown;
  for (int r = 11; r <= 17; ++r) {
    std::string l = lines.at(static_cast<std::size_t>(r));
    // The frame side is one column wide but three bytes long in UTF-8, so the offsets use strlen
    // and not 1. With a single side on the row, b equals a and the assertion fails.
    std::size_t a = l.find("║"), b = l.rfind("║");
    ASSERT_TRUE(a != std::string::npos && b > a) << Snapshots()[0];
    std::string inner = l.substr(a + std::strlen("║"), b - a - std::strlen("║"));
    // On a blank row both searches return npos: the first erase empties the string, and the second
    // starts at npos + 1 = 0 and has nothing left to remove.
    inner.erase(0, inner.find_first_not_of(' '));
    inner.erase(inner.find_last_not_of(' ') + 1);
    shown += inner + "\n";
  }
  // "ERRCODE(99):" and the text up to "firmy/" make 65 characters. The piece up to the next '/'
  // has 31 more, and 96 do not fit into 76 columns, so the row breaks after "firmy/".
  EXPECT_NE(shown.find("ERRCODE(99):Konwersja tablicy /tmp/dane_biura_rachunkowego/firmy/\n"
                       "Przedsiebiorstwo_Handlowe_2026/Q5TABW.DBF nie jest możliwa:\n"
                       "tablica jest otwarta na innym stanowisku.\n"
                       "Proszę ją tam zamknąć i spróbować ponownie.\n"),
            std::string::npos)
      << Snapshots()[0];
}

TEST_F(UiScreen, ALockWaitIsShownInTheNetworkBoxAndEndedByAKey) {
  open_envr_win();
  int desk = uitest::DeskWindow();
  UiHooks* hooks = EnvUiHooks();
  hooks->lockWaitOpen("Oczekiwanie na dostęp do danych."_cp);
  Expected e(30, 80);
  // Later calls overwrite earlier ones: Blank wipes the top edge drawn by Frame, corners included,
  // and At puts the title there. Its 4 characters are centred in 36 columns: 22 + (36 - 4) / 2 =
  // 38.
  e.Frame(12, 22, 5, 36).Blank(12, 22, 36).At(12, 38, "SIEĆ").At(14, 24, "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(platform::HeadlessDump(), e.Dump());
  EXPECT_EQ(w4select(-1), desk);
  // lockWaitKey does not wait: it gives 0 when no key is queued, and hands out a queued key once.
  // The waiting is done by idleWait, which must let at least the requested time pass.
  EXPECT_EQ(hooks->lockWaitKey(), 0);
  int64_t before = Now();
  hooks->idleWait(1000);
  EXPECT_GE(Now() - before, 1000);
  Key(kKeyEsc);
  EXPECT_EQ(hooks->lockWaitKey(), kKeyEsc);
  EXPECT_EQ(hooks->lockWaitKey(), 0);
  hooks->lockWaitClose();
  EXPECT_EQ(platform::HeadlessDump(), Expected(30, 80).Dump());
  EXPECT_EQ(w4select(-1), desk);
}

TEST_F(UiScreen, TheInputLineEditsTheCallersBuffer) {
  open_envr_win();
  uitest::DeskWindow();
  char name[13];
  // The buffer is 12 blanks and a terminator, and its size is passed as 13. The result stays
  // padded to the full width, so "raport.txt" comes back with two blanks after it.
  std::memset(name, ' ', 12);
  name[12] = 0;
  Snap();
  Type("raport.txt");
  Key(kKeyEnter);
  EXPECT_EQ(EnvUiHooks()->inputLine("Wprowadź nazwę pliku"_cp, name, sizeof name), kKeyEnter);
  EXPECT_STREQ(name, "raport.txt  ");
  EXPECT_NE(Snapshots().at(0).find("Wprowadź nazwę pliku"), std::string::npos) << Snapshots()[0];
}

TEST_F(UiScreen, WindowStylesPlaceFrameAndColourTheirWindows) {
  struct Case {
    const char* name;
    int handle;
    Geometry content;
    int attr, frameAttr;   // -1: no frame
    bool popup;
  };
  // The handles are made while the array is built, so these windows exist side by side before the
  // loop starts. The checks after the loop pick entries 0 and 4 by index, so inserting a case
  // before them breaks those checks.
  const Case cases[] = {
      {"Frontowe", DefineFrontoweWindow("Tytuł"_cp), {3, 1, 24, 78}, 112, 120, false},
      {"Podatnik", DefinePodatnikWindow(), {28, 0, 1, 80}, 142, -1, true},
      {"Seek", DefineSeekWindow(20, 10, 3, 40, nullptr, 0, nullptr, 0), {21, 11, 1, 38}, 113, 142, true},
      {"Seek bez ramki", DefineSeekWindow(20, 10, 3, 40, nullptr, 2, nullptr, 0), {20, 10, 3, 40}, 113, -1, true},
      {"Wprowadz", DefineWprowadzWindow(-1, -1, -1, -1, "W", nullptr, 0), {11, 15, 4, 49}, 143, 142, true},
      {"Opcje", DefineOpcjeWindow(5, 10, 10, 40, "O", nullptr, 0, 0), {6, 11, 8, 38}, 31, 31, true},
      {"Opcje z miejscem", DefineOpcjeWindow(5, 10, 10, 40, "O", nullptr, 0, 1), {6, 11, 10, 40}, 31, 31, true},
      {"Dochodowe", DefineDochodoweWindow(-1, -1, -1, -1, "D", nullptr, 0), {3, 1, 23, 78}, 31, 30, true},
      {"Black", DefineBlackWindow(), {0, 0, 30, 80}, 7, -1, true},
      {"Chart", DefineChartWindow("C"), {2, 1, 25, 78}, 7, 9, true},
      {"Popup", DefinePopupWindow(4, 4, 5, 20, "P"), {5, 5, 3, 18}, 95, 95, true},
      {"Eksportowe", DefineEksportoweWindow(-1, -1, -1, -1, "E"), {4, 1, 23, 78}, 31, 25, true},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.handle, 0) << c.name;
    WindowRecord* w = w4record(c.handle);
    // Seek at (20, 10) of 3 by 40 loses a cell on each side to its frame and leaves 1 by 38 at
    // (21, 11); unframed, it keeps the whole rectangle. Opcje with a last argument of 1 takes 10
    // by 40 as the content size instead.
    EXPECT_EQ(Of(c.handle), c.content) << c.name;
    EXPECT_EQ(w->attr, c.attr) << c.name;
    EXPECT_EQ(w->frame != nullptr, c.frameAttr >= 0) << c.name;
    if (c.frameAttr >= 0) { EXPECT_EQ(w->frameAttr, c.frameAttr) << c.name; }
    EXPECT_EQ(w->popup != 0, c.popup) << c.name;
    EXPECT_FALSE(w->shown) << c.name;
  }
  WindowRecord* wprowadz = w4record(cases[4].handle);
  ASSERT_NE(wprowadz->dialog.attributes, nullptr);
  EXPECT_EQ(wprowadz->dialog.attributes[2], 0x8D);
  EXPECT_EQ(w4record(cases[0].handle)->titleAttr, 142);
  EXPECT_STREQ(w4record(DefineWyboruWindow(3, 3, nullptr))->title, "WYBIERZ");
  EXPECT_STREQ(w4record(DefineDaneDoWykresowWindow())->title, "Wybierz dane do wykresów (max.4)"_cp);
}

TEST_F(UiScreen100x40, StretchedStylesTakeTheWholeLargerScreen) {
  int front = DefineFrontoweWindow(nullptr);
  EXPECT_EQ(Of(front), (Geometry{3, 1, 34, 98}));
  int seek = DefineSeekWindow(-1, -1, -1, -1, nullptr, 2, nullptr, 0);
  EXPECT_EQ(Of(seek), (Geometry{38, 0, 1, 100}));
}

TEST_F(UiScreen, TheFilterWindowAndItsMenu) {
  uitest::DeskWindow();
  int filters = OpenFiltryWindow(5);
  ASSERT_GE(filters, 0);
  EXPECT_EQ(Of(filters), (Geometry{6, 1, 21, 78}));
  EXPECT_TRUE(w4record(filters)->shown);
  EXPECT_NE(platform::HeadlessDump().find("FILTRY"), std::string::npos);
  int menu = DefineFiltryMenu("Filtr po dacie");
  EXPECT_EQ(Of(menu), (Geometry{6, 1, 21, 16}));
  EXPECT_EQ(w4record(menu)->attr, 142);
}

// A payment window closed by Enter on its last field wrote nothing and
// said nothing: Enter on the last field of a form read with save asks to
// save; yes saves as F2 does, no reads the form again from its first field,
// with what was typed still in it.
TEST_F(UiScreen, EnterOnTheLastFieldOfAFormAsksToSaveAndNeverDropsWhatWasTyped) {
  struct Case {
    char confirmations;
    std::vector<int> answers;   // after Enter on the last field
    double stored;
    int key;
  };
  const Case cases[] = {
      {'N', {}, 12.5, kKeyF2},                                   // no questions: saved at once
      {'T', {'t'}, 12.5, kKeyF2},                                // asked, yes
      {'T', {kKeyEsc, kKeyEnter, kKeyEnter, 't'}, 12.5, kKeyF2}, // no: the form again, the amount kept
      {'T', {kKeyEsc, kKeyEsc}, 12.5, kKeyEsc},                  // no, then Esc gives the form up
  };
  for (const Case& c : cases) {
    env->askConfirmations = c.confirmations;
    Snapshots().clear();
    uitest::DeskWindow();
    int previous = w4select(-1);
    int window = DefinePopupWindow(5, 5, 4, 40, "Wprowadź kwotę płatności"_cp);
    ASSERT_GE(window, 0);
    w4activate(window);
    w4select(window);
    double amount = 0;
    char note[11] = "          ";
    // The fields write into amount and note while the form is read, so both must outlive
    // ReadFormWithSave. These calls name no window, which is why the popup is selected first.
    g4double(0, 10, &amount);
    g4(1, 10, note);
    Type("12,5");
    Key(kKeyEnter);
    // The first Enter leaves the amount, the second the note. In the third case Esc refuses to
    // save, two more Enters pass both fields without typing, and 't' accepts, so 12.5 can only
    // come from the first pass.
    Key(kKeyEnter);   // on the last field
    for (int k : c.answers) Key(k);
    // The number of answers (0, 1, 4 or 2) tells which case failed. After giving up, amount still
    // holds 12.5, so only the returned Esc tells the caller not to use it.
    EXPECT_EQ(ReadFormWithSave(window, previous, nullptr), c.key) << c.answers.size();
    EXPECT_DOUBLE_EQ(amount, c.stored);
    // Catches an unexpected question: it would wait for a key that was never queued.
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  }
}

}  // namespace
