// The global options window on the headless screen: what it shows, what F2
// saves (read back by dbfread), what Esc leaves alone, the working-year
// check, the print-settings folder that separate print settings switch
// off, the working-date question, the screen saver's idle timer; and the
// station's main options of a first start through the program's entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "main/desktop.h"
#include "main/global_options.h"
#include "main/main_program.h"
#include "main/users/login.h"
#include "platform/clock.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

int ThisYear() {
  char today[9] = {};
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

// The rows of a main-options store as dbfread sees them: "K3 TY value".
std::string StoreRows(const std::string& path) {
  std::string out;
  int rc = quiltest::Run("/usr/bin/python3 -c \"\n"
                         "import dbfread\n"
                         "for r in dbfread.DBF('" + path + "', encoding='latin-1'):\n"
                         "    v = {'I': r['IN'], 'C': r['CH'], 'D': r['DO'], 'L': r['LO']}[r['TY']]\n"
                         "    print(r['K3'], r['TY'], repr(v))\n"
                         "\" 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  return out;
}
bool HasRow(const std::string& rows, const std::string& row) { return ("\n" + rows).find("\n" + row + "\n") != std::string::npos; }

// The controls of the window from the working year on, as Enter reaches them.
enum Stop : int {
  kYear, kSeparatePrints, kArchiveDir, kSharedDir, kContractorsDir, kPrintSettingsDir, kSharedContractors,
  kConfirm, kColour, kFont, kSaverMinutes, kSaverPassword, kHistory, kNip, kNipOnline, kPesel, kDateFromClock,
};

class GlobalOptionsTest : public maintest::MainScreen {
 protected:
  void SetUp() override {
    MainScreen::SetUp();
    platform::SetVirtualClock(true);
    // A station with the options of the tests: working year 2024, no
    // questions before saving.
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.workingYear = 2024;
    env->askConfirmations = 'N';
    ASSERT_EQ(SaveMainOptions(), 0);
    ASSERT_EQ(LoadMainOptions(), 0);
    open_envr_win();
    uitest::DeskWindow();
  }
  void TearDown() override {
    if (env->envTimerId != 0) FreeTimer(&env->envTimerId);
    platform::SetVirtualClock(false);
    MainScreen::TearDown();
  }
  std::string Store() { return StoreRows(dir->file("prog") + "/Q5PAQM.DBF"); }
  // Enter from the working year up to the control (the lists take Enter as
  // their current item).
  void MoveTo(Stop stop) {
    for (int i = 0; i < stop; ++i) Key(kKeyEnter);
  }
  // The text of a row of the window's content at a snapshot.
  static std::string SnapRow(std::size_t snap, int row) {
    std::vector<std::string> lines = screentest::Lines(Snapshots().at(snap));
    return lines.at(static_cast<std::size_t>(3 + row));  // the window starts at row 2, its content a row below
  }
};

TEST_F(GlobalOptionsTest, TheWindowShowsTheOptionsAndEscChangesNothing) {
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%-34s", "/wspolne");
  Snap();
  Type("2030");
  Key(kKeyEnter);
  Type("T");
  Key(kKeyEsc);
  const std::string before = Store();
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string screen = Snapshots()[0];
  EXPECT_NE(screen.find("OPCJE GŁÓWNE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("F2"), std::string::npos);
  EXPECT_NE(screen.find("Zapisz"), std::string::npos);
  struct Row {
    int row;
    const char* text;
  } rows[] = {
      {1, "Rok rozrachunkowy......................... 2024"},
      {2, "Osobne ustawienia wydruków dla firm ? .... N"},
      {3, "Katalogi:"},
      {4, " - dla archiwum........................... A:"},
      {5, " - kartotek wspólnych..................... /wspolne"},
      {7, " - ustawień tabulogramów i wydruków......."},
      {11, "Wariant kolorystyczny..................... Domyślny"},
      {12, "Rodzaj czcionki ekranowej................. Pogrubiona   8x16"},
      {13, "Czas wygaszenia ekranu [min].............. "},
      {19, "Data dla Quillanera = data komputera ? ... T"},
      {21, "Formatować nazwy plików JPK? ............. T"},
      {22, "Czy sprawdzać numery dokumentów w księdze? N"},
      {23, "Czy wyłączyć funkcję StretchBlt?.......... N"},
  };
  for (const Row& r : rows) EXPECT_NE(SnapRow(0, r.row).find(r.text), std::string::npos) << SnapRow(0, r.row);
  // Esc: nothing written, nothing changed.
  EXPECT_EQ(Store(), before);
  EXPECT_EQ(MainOptions.workingYear, 2024);
  EXPECT_EQ(env->tabuInCurrentDir, 'N');
  EXPECT_EQ(env->envTimerId, 0);
}

TEST_F(GlobalOptionsTest, F2SavesTheEditedOptionsAndReadsThemBack) {
  Type("2023");
  Key(kKeyEnter);         // separate print settings: kept
  Key(kKeyEnter);
  Type("/kopie");         // archives
  Key(kKeyEnter);
  Key(kKeyEnter);         // common card files
  Key(kKeyEnter);         // common contractors
  Key(kKeyEnter);         // print settings
  Type("T");              // common contractors: yes, and on
  Key(kKeyEnter);         // confirmations
  Key(kKeyDown);          // colour: the second variant
  Key(kKeyEnter);
  Key(kKeyDown);          // font: the third one
  Key(kKeyDown);
  Key(kKeyEnter);
  Type("3");              // screen saver after 3 minutes
  Key(kKeyEnter);
  Type("T");              // password after the screen saver
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);

  EXPECT_EQ(MainOptions.workingYear, 2023);
  EXPECT_EQ(env->workingYear, 2023);
  EXPECT_EQ(std::string(MainOptions.archiveDir), "/kopie" + std::string(28, ' '));
  EXPECT_EQ(MainOptions.sharedContractors, 'T');
  EXPECT_EQ(env->colourScheme, 'N');
  EXPECT_EQ(MainOptions.screenFont, 2);
  EXPECT_EQ(Desktop.fontNumber, 2);
  EXPECT_EQ(MainOptions.screenSaverMinutes, 3);
  EXPECT_EQ(env->screenLockPassword, 'T');
  EXPECT_EQ(std::string(MainWindowTitle()), "Quillaner WIN: 2023");
  ASSERT_NE(env->envTimerId, 0);
  EXPECT_EQ(env->timers[env->envTimerId - 1].kind, 1);
  EXPECT_EQ(env->timers[env->envTimerId - 1].period, 3 * 60000);

  const std::string rows = Store();
  for (const char* row : {"3 I 2023", "29 C '/kopie'", "71 C 'T'", "1 C 'N'", "16 I 2", "5 I 3", "25 C 'T'",
                          "75 C 'N'", "27 C 'T'"})
    EXPECT_TRUE(HasRow(rows, row)) << row << "\n" << rows;
}

TEST_F(GlobalOptionsTest, TheWorkingYearMustBeAnAcceptedYear) {
  struct Case {
    int year;
    bool accepted;
  } cases[] = {{1899, false}, {1900, false}, {1979, false}, {1980, true},
               {2031, LastWorkingYear() >= 2031}, {LastWorkingYear(), true}, {LastWorkingYear() + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Snapshots().clear();
    MainOptions.workingYear = 2024;
    ASSERT_EQ(SaveMainOptions(), 0);
    Type(std::to_string(c.year));
    Key(kKeyF2);
    if (!c.accepted) {
      Snap();             // the refusal
      Key(kKeyEnter);
      Key(kKeyEsc);       // gives up the window
    }
    EXPECT_EQ(GlobalOptionsWindow(), 0);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(MainOptions.workingYear, c.accepted ? c.year : 2024);
    EXPECT_TRUE(HasRow(Store(), "3 I " + std::to_string(c.accepted ? c.year : 2024)));
    if (!c.accepted) {
      ASSERT_EQ(Snapshots().size(), 1u);
      EXPECT_NE(Snapshots()[0].find("Nielegalny rok !"), std::string::npos) << Snapshots()[0];
    }
  }
}

TEST_F(GlobalOptionsTest, SeparatePrintSettingsSkipTheirFolderAndKeepIt) {
  std::snprintf(env->printSettingsDir, sizeof env->printSettingsDir, "%-34s", "/tabu");
  // 'T' for separate print settings: from the contractors' folder Enter
  // goes straight to the common contractors.
  Key(kKeyEnter);
  Type("T");
  MoveTo(static_cast<Stop>(kContractorsDir - kArchiveDir + 1));
  Type("T");
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(env->tabuInCurrentDir, 'T');
  EXPECT_EQ(MainOptions.sharedContractors, 'T');
  EXPECT_EQ(std::string(env->printSettingsDir), "/tabu" + std::string(29, ' '));

  // Opened again, the folder is still skipped.
  MoveTo(kContractorsDir);
  Key(kKeyEnter);
  Type("N");
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(MainOptions.sharedContractors, 'N');
  EXPECT_EQ(std::string(env->printSettingsDir), "/tabu" + std::string(29, ' '));
  EXPECT_TRUE(HasRow(Store(), "64 C '/tabu'"));

  // Common print settings again: the folder is entered at once.
  Key(kKeyEnter);
  Type("N");
  MoveTo(static_cast<Stop>(kPrintSettingsDir - kArchiveDir));
  Type("/wydruki");
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(env->tabuInCurrentDir, 'N');
  EXPECT_EQ(std::string(env->printSettingsDir), "/wydruki" + std::string(26, ' '));
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(GlobalOptionsTest, LeavingTheClockDateAsksForTheWorkingDateAtOnce) {
  env->dateFromClock = 'T';
  MoveTo(kDateFromClock);
  Type("N");
  Key(kKeyF2);
  Snap();                 // the date question
  Type("01022026");
  Key(kKeyEnter);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(env->dateFromClock, 'N');
  EXPECT_STREQ(env->workingDate, "20260201");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(Snapshots()[0].find("Podaj datę"), std::string::npos) << Snapshots()[0];

  // Still 'N': no question; Esc at the question is the window's result.
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  env->dateFromClock = 'T';
  ASSERT_EQ(SaveMainOptions(), 0);
  MoveTo(kDateFromClock);
  Type("N");
  Key(kKeyF2);
  Key(kKeyEsc);
  EXPECT_EQ(GlobalOptionsWindow(), -1);

  // Back to the clock: nothing asked.
  MoveTo(kDateFromClock);
  Type("T");
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(env->dateFromClock, 'T');
  EXPECT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(GlobalOptionsTest, NoScreenSaverMinutesRemoveTheIdleTimer) {
  MainOptions.screenSaverMinutes = 5;
  ASSERT_EQ(SaveMainOptions(), 0);
  ArmScreenSaverTimer(5);
  ASSERT_NE(env->envTimerId, 0);
  // Esc keeps the timer.
  MoveTo(kSaverMinutes);
  Type("0");
  Key(kKeyEsc);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_NE(env->envTimerId, 0);
  MoveTo(kSaverMinutes);
  Type("0");
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  EXPECT_EQ(env->envTimerId, 0);
  EXPECT_EQ(MainOptions.screenSaverMinutes, 0);
  for (const TimerSlot& t : env->timers) EXPECT_FALSE(t.routine && t.kind == 1) << "an idle timer is left";
  EXPECT_TRUE(HasRow(Store(), "5 I 0"));
}

TEST_F(GlobalOptionsTest, TheColourListFollowsTheScheme) {
  env->colourScheme = 'N';
  ASSERT_EQ(SaveMainOptions(), 0);
  Snap();
  MoveTo(kColour);
  Key(kKeyUp);            // the first variant
  Key(kKeyEnter);
  Key(kKeyEnter);         // the font list opens next: kept
  Key(kKeyF2);
  EXPECT_EQ(GlobalOptionsWindow(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_NE(SnapRow(0, 11).find("Wariant kolorystyczny..................... Mono"), std::string::npos)
      << SnapRow(0, 11);
  EXPECT_EQ(env->colourScheme, 'T');
  EXPECT_TRUE(HasRow(Store(), "1 C 'T'"));
}

// ---- the program's first start ---------------------------------------------------------

using maintest::ProgramFolder;

class GlobalOptionsFirstStart : public maintest::WholeProgram {};

TEST_F(GlobalOptionsFirstStart, ANewStationGetsEveryMainOptionAtItsDefault) {
  // The first user, then the main menu's " Opcje główne " with one change,
  // then " Zakończ ".
  FirstUser();
  Key('o');
  Key(kKeyEnter);  // past the working year
  Type("T");       // separate print settings for each firm
  Key(kKeyF2);
  Key('t');        // " Czy zapisać zmiany ?": the new station asks before saving
  Key('z');
  EXPECT_EQ(Run({"-#01"}), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);

  const std::string rows = StoreRows(ProgramFolder() + "Q5PAQM01.DBF");
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < rows.size();) {
    std::size_t end = rows.find('\n', at);
    keys.push_back(rows.substr(at, rows.find(' ', rows.find(' ', at) + 1) - at));
    at = end == std::string::npos ? rows.size() : end + 1;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "1 C",  "2 C",  "3 I",  "5 I",  "16 I", "17 I", "18 I", "19 I", "20 I", "21 C", "22 C",
                      "23 C", "25 C", "26 C", "27 C", "29 C", "30 C", "31 C", "32 C", "34 C", "35 C", "36 I",
                      "37 C", "39 I", "40 C", "41 C", "42 C", "43 C", "44 C", "45 C", "49 C", "50 I", "51 C",
                      "52 C", "56 D", "57 D", "58 D", "60 D", "61 I", "62 D", "63 C", "64 C", "65 D", "66 D",
                      "67 D", "68 D", "69 I", "71 C", "72 C", "73 C", "74 C", "75 C", "80 D", "81 C", "82 C"}))
      << rows;
  EXPECT_TRUE(HasRow(rows, "3 I " + std::to_string(ThisYear()))) << rows;
  EXPECT_TRUE(HasRow(rows, "75 C 'T'")) << rows;  // saved by the window
  EXPECT_TRUE(HasRow(rows, "29 C 'A:'")) << rows;
  EXPECT_TRUE(HasRow(rows, "65 D 23.0")) << rows;
}

}  // namespace
