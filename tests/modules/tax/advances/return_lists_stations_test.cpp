// Two stations on the annual returns of one firm: a return added through
// the PIT-36, PIT-37 and PIT-28 lists of the PIT screen lets go of the
// returns table as soon as it is saved, so that another station's add
// proceeds while this one shows the printout's options and the question of
// the e-declaration; the list shows the new return and its attachments.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "tests/modules/tax/advances/advance_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::kNo;
using advancetest::kYes;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

namespace fs = std::filesystem;

// The other station: a second process over the firm's folder that, each
// time this one asks (probe<n>), tries once to lock the returns table
// Q5PDRR.DBF whole, as its own " Dopisz " does, and answers the lock's
// status in result<n> (0: it had the table at once).
class OtherStation {
 public:
  void Start(const std::string& top, EngineSettings* s, int probes) {
    top_ = top;
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ != 0) return;
    s->lockAttempts = 1;
    EnvUiHooks()->lockWaitOpen = [](const char*) {};
    EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
    EnvUiHooks()->lockWaitClose = [] {};
    for (int n = 1; n <= probes; ++n) {
      if (!stationtest::WaitForFile(Path("probe", n))) _exit(3);
      int rc = -100;
      if (OpenAnnualReturnsTable(0, ' ') == 0) {
        rc = d4lock_all(AnnualReturnsBinding.table);
        d4unlock(AnnualReturnsBinding.table);
        d4close(AnnualReturnsBinding.table);
        AnnualReturnsBinding.table = nullptr;
      }
      std::ofstream(Path("result", n)) << rc;
    }
    _exit(0);
  }
  // Asks the other station to try the table and waits for its answer.
  static int Probe(int, int) {
    ++probe_;
    std::ofstream(Path("probe", probe_)) << "1";
    stationtest::WaitForFile(Path("result", probe_));
    return 0;
  }
  static std::string Result(int n) { return quiltest::ReadFile(Path("result", n)); }
  int Finish() {
    int status = 0;
    if (child_ > 0) waitpid(child_, &status, 0);
    child_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~OtherStation() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

 private:
  static std::string Path(const char* what, int n) { return top_ + "/" + what + std::to_string(n); }
  static inline std::string top_;
  static inline int probe_ = 0;
  pid_t child_ = 0;
};

class ReturnListStations : public AdvanceFirm {
 protected:
  void SetUp() override {
    AdvanceFirm::SetUp();
    open_envr_win();
    SpoolPrintouts();
  }
};

// For each list of the PIT screen of 2022: " Dopisz ", F2 (and the save
// question), the printout's options left with Esc; while the question of the
// e-declaration waits (or, once it is written, the message where the file
// stands) the other station tries the returns table; the list shows the new
// return and " Załączniki " opens its attachments.
TEST_F(ReturnListStations, AReturnAddedThroughEachListLetsTheOtherStationAddAtOnce) {
  Key(kNo);  // the partners of 2022 not made from those of 2021: the owner is added to both
  AddOwner('1', {{"URZ", "1"}}, 2022);
  env->dateFromClock = 'N';
  std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20230310");
  ASSERT_EQ(SaveMainOptions(), 0);
  const struct {
    int item;
    const char* title;
    bool asked;     // F2 asks " Czy zapisać zmiany ?"
    bool printout;  // the variant's printout, its options asked after the save
    bool exported;  // the e-declaration written: the other station tries while it is told where it stands
    const char* row;
  } lists[] = {{'6', "PIT-36(30)", true, true, false, "złożenie│10-03-2023"},
               {'7', "PIT-37(29)", false, false, true, "10-03-2023      │złożenie"},
               {'8', "PIT-28(25)", true, true, false, "złożenie│10-03-2023"}};
  OtherStation other;
  other.Start(dir->path(), s, 3);
  g4set_key_to(stationtest::kProbeKey, OtherStation::Probe);
  Key('p');
  Key(kKeyEnter);
  for (const auto& list : lists) {
    Key(list.item);
    Key('d');
    Key(kKeyF2);
    if (list.asked) Key(kYes);
    if (list.printout) Key(kKeyEsc);  // no printout
    if (list.exported) Key(kYes);
    Snap();                       // the question, or where the file stands
    Key(stationtest::kProbeKey);  // the other station tries the table now
    Key(kKeyEsc);
    Snap();
    Key('z');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  Key(kKeyEsc);
  Key(kKeyEsc);
  Snapshots().clear();
  EXPECT_EQ(RunClosed(), 0);
  g4set_key_to(stationtest::kProbeKey, nullptr);
  EXPECT_EQ(other.Finish(), 0);
  ASSERT_EQ(Snapshots().size(), 9u) << AllShots();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lists[i].title);
    EXPECT_EQ(OtherStation::Result(i + 1), "0");
    const std::string& asked = Snapshots()[3 * i];
    EXPECT_TRUE(Shows(asked, lists[i].exported ? "wyeksportowane do pliku:" : "Czy eksportować do pliku XML ?"))
        << asked;
    const std::string& list = Snapshots()[3 * i + 1];
    EXPECT_TRUE(Shows(list, lists[i].title)) << list;
    EXPECT_TRUE(Shows(list, lists[i].row)) << list;
    EXPECT_TRUE(Shows(Snapshots()[3 * i + 2], "ZAŁĄCZNIKI DO ZEZNANIA")) << Snapshots()[3 * i + 2];
  }
}

}  // namespace
