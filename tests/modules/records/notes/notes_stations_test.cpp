// Two stations over one firm's notes: while one station is in the window of
// a new note, the other cannot lock the notes table (its addition, change
// and copy wait for it); afterwards each stores a note of the same kind,
// with numbers and running numbers of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/modules/records/notes/notes_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class NoteStations : public notestest::NotesTest {
 protected:
  NoteStations() { folders.data = "firm"; }
};

// The other station: its lock of the whole table while the first is in its
// window, then, once the first has stored its note, a debit note of its own.
TEST_F(NoteStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenDebitNotesTable(0), 0);
  stationtest::TryToLockAll(s, DebitNotesBinding.table, top);
  DebitNotesBinding.table = nullptr;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.saved"));
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("50");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(NoteStations, TheSecondStationWaitsForTheFirstsAdditionAndBothNumberTheirOwn) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "NoteStations.DISABLED_Other"), 0);
  Key('d');
  Key(kKeyEnter);
  FillDebitNote("100");
  Key(stationtest::kProbeKey);  // while this station is in the window
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_NE(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  std::ofstream(top + "/A.saved") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(Notes("TYP,NUM,KWO,REC"), (std::vector<std::string>{"1|1|100.0|1", "1|2|50.0|2"}))
      << stationtest::OtherOutput(top);
}

}  // namespace
