// Two stations adding paid entries to one ledger at once through the entry
// form, each in a process of its own with the engine as the program starts
// it (shared tables, block cache on): nothing is lost or blanked, numbers
// and record numbers are distinct and consecutive, every cash row points at
// its entry, and each station's list shows the other's entries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/ledger/ledger.h"
#include "main/main_program.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kDoneKey = 0x4500;  // the station writes its mark of having finished
constexpr int kWaitKey = 0x4600;  // the station waits for the other one's mark
std::string g_doneMark, g_otherMark;

int WriteDoneMark(int, int) {
  std::ofstream(g_doneMark) << "done\n";
  return 0;
}
int WaitForTheOther(int, int) {
  for (int i = 0; i < 1200 && !fs::exists(g_otherMark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}

class LedgerStations : public maintest::MainScreen {
 protected:
  LedgerStations() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    savedMain = MainOptions;
    savedRegister = RegisterOptions;
    MainOptions = MainOptionsRecord{2025, 'N', {}};
    RegisterOptions = RegisterOptionsRecord{};
    env->workingYear = 2025;
    env->userRecNo = 1;
    uitest::DeskWindow();
  }
  void TearDown() override {
    MainOptions = savedMain;
    RegisterOptions = savedRegister;
    MainScreen::TearDown();
  }
  // The firm folder and the common folder of `top` made this station's.
  void WorkIn(const std::string& top) {
    SplitPathInto((top + "/firm/").c_str(), &env->dataDir);
    std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (top + "/common").c_str());
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    StartProgramEngine(s);
    // Stations wait for each other's locks and pause between entries in
    // real time.
    platform::SetVirtualClock(false);
  }
  // One paid entry through " Dopisz ": month, day, number, the contractor's
  // code (the card fills the address), the address and description lines
  // passed, the revenue, F2, the cash book's message, Esc on the next form.
  static void Entry(const std::string& number, int pauseMs) {
    Key('d', pauseMs);
    Type("03");
    Key(kKeyEnter);
    Type("20");
    Key(kKeyEnter);
    Type(number);
    Key(kKeyEnter);
    Type("ABC");
    for (int i = 0; i < 5; ++i) Key(kKeyEnter);
    Type("10");
    Key(kKeyF2);   // "Dopisano do kasy." shows while the next form opens
    Key(kKeyEsc);  // the form of the next entry
  }
  void AddContractor() {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    DbfTable* t = ContractorsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&ContractorsBinding, "KOD"), "ABC");
    f4assign(BoundField(&ContractorsBinding, "NA1"), "Hurtownia Łódź"_cp);
    f4assign(BoundField(&ContractorsBinding, "KOP"), "90-001");
    f4assign(BoundField(&ContractorsBinding, "MIA"), "Łódź"_cp);
    f4assign(BoundField(&ContractorsBinding, "ULI"), "ul. Piotrkowska 1");
    f4assign(BoundField(&ContractorsBinding, "OP1"), "Sprzedaż towarów"_cp);
    f4assign(BoundField(&ContractorsBinding, "STA"), "A");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ContractorsBinding.table = nullptr;
  }
  std::vector<std::string> Read(const std::string& file, const std::string& fields) {
    return DbfRows(file, fields, "encoding='latin-1'");
  }

  MainOptionsRecord savedMain{};
  RegisterOptionsRecord savedRegister{};
};

// One station, started by the test below with its folder, mark, entry count
// and seed in the environment.
TEST_F(LedgerStations, DISABLED_Station) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  const char* tag = std::getenv("QUIL_STATION_TAG");
  const char* other = std::getenv("QUIL_STATION_OTHER");
  ASSERT_TRUE(top && tag && other);
  int count = std::atoi(std::getenv("QUIL_STATION_COUNT"));
  WorkIn(top);
  g_doneMark = std::string(top) + "/" + tag + ".done";
  g_otherMark = std::string(top) + "/" + other + ".done";
  g4set_key_to(kDoneKey, WriteDoneMark);
  g4set_key_to(kWaitKey, WaitForTheOther);
  std::mt19937 rng(static_cast<unsigned>(std::atoi(std::getenv("QUIL_STATION_SEED"))));
  for (int i = 0; i < count; ++i) {
    int pause = static_cast<int>(rng() % 25);
    if (rng() % 10 == 0) pause += 150;
    Entry(std::string(tag) + " " + std::to_string(i), pause);
  }
  Key(kDoneKey);
  Key(kWaitKey);
  Key(kKeyHome);
  Snap();
  Key(kKeyEnd);
  Snap();
  Key(kKeyEsc);
  int rc = LedgerMenuItem();
  platform::HeadlessClearScript();
  std::ofstream shots(std::string(top) + "/" + tag + ".shots");
  for (const std::string& shot : Snapshots()) shots << shot << "\n----\n";
  shots << ui->all();
  EXPECT_EQ(rc, 0);
}

TEST_F(LedgerStations, PaidEntriesOfTwoStationsAtOnceAreAllKeptNumberedAndInTheCashBook) {
  const int kEach = 200;
  const std::string top = fs::path(data).parent_path().string();
  WorkIn(top);
  AddContractor();
  // The first entry, made here, creates the ledger's tables and the cash
  // book, so the stations meet only in appending.
  Entry("P 0", 0);
  Key(kKeyEsc);
  ASSERT_EQ(LedgerMenuItem(), 0) << ui->all();
  platform::HeadlessClearScript();
  d4close_all(s);
  ASSERT_EQ(Read(data + "/Q5DANE25.DBF", "NUM").size(), 1u) << ui->all();

  std::string self = fs::read_symlink("/proc/self/exe").string();
  auto station = [&](const char* tag, const char* other, int seed) {
    return "QUIL_STATION_TOP=" + top + " QUIL_STATION_TAG=" + tag + " QUIL_STATION_OTHER=" + other +
           " QUIL_STATION_COUNT=" + std::to_string(kEach) + " QUIL_STATION_SEED=" + std::to_string(seed) + " " +
           self + " --gtest_also_run_disabled_tests --gtest_filter=LedgerStations.DISABLED_Station > " + top + "/" +
           tag + ".out 2>&1";
  };
  std::string out;
  quiltest::Run("bash -c '(" + station("A", "B", 1) + ") & a=$!; (" + station("B", "A", 2) +
                    ") & b=$!; wait $a; ra=$?; wait $b; echo $ra $?'",
                &out);
  EXPECT_EQ(out, "0 0\n") << quiltest::ReadFile(top + "/A.out") << quiltest::ReadFile(top + "/B.out");

  const int total = 2 * kEach + 1;
  const std::string ledger = data + "/Q5DANE25.DBF";
  // The header's count is what the file holds.
  std::string bytes = quiltest::ReadFile(ledger);
  ASSERT_GT(bytes.size(), 32u);
  auto le = [&](std::size_t at, int n) {
    long v = 0;
    for (int i = n - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  long count = le(4, 4), headerLength = le(8, 2), width = le(10, 2);
  EXPECT_EQ(count, total) << quiltest::ReadFile(top + "/A.out") << quiltest::ReadFile(top + "/B.out");
  EXPECT_EQ(static_cast<long>(bytes.size()), headerLength + count * width + 1);
  for (long n = 0; n < count; ++n)
    EXPECT_NE(bytes[static_cast<std::size_t>(headerLength + n * width)], '\0') << "record " << n + 1 << " is blank";

  std::vector<long> lpo, rec;
  std::map<long, std::string> numberOfRec;
  std::string lastNumber;
  for (const std::string& row : Read(ledger, "LPO,REC,NUM")) {
    std::size_t a = row.find('|'), b = row.find('|', a + 1);
    lpo.push_back(std::stol(row.substr(0, a)));
    rec.push_back(std::stol(row.substr(a + 1, b - a - 1)));
    numberOfRec[rec.back()] = row.substr(b + 1);
    if (lpo.back() == total) lastNumber = row.substr(b + 1);
  }
  std::vector<long> expected(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(rec, expected);  // in file order: the append's own record number
  std::sort(lpo.begin(), lpo.end());
  EXPECT_EQ(lpo, expected);
  EXPECT_EQ(numberOfRec.size(), static_cast<std::size_t>(total));

  // Every paid entry has its one receipt, pointing at it.
  std::set<long> paid;
  auto cash = Read(data + "/Q5KASA.DBF", "REK,DOK,KWO");
  EXPECT_EQ(cash.size(), static_cast<std::size_t>(total));
  for (const std::string& row : cash) {
    std::size_t a = row.find('|'), b = row.find('|', a + 1);
    long rek = std::stol(row.substr(0, a));
    EXPECT_TRUE(paid.insert(rek).second) << row;
    EXPECT_EQ(numberOfRec[rek], row.substr(a + 1, b - a - 1)) << row;
    EXPECT_EQ(row.substr(b + 1), "10.0") << row;
  }

  // After Home and End each station's list ends with the last entry of
  // both.
  ASSERT_FALSE(lastNumber.empty());
  for (const char* tag : {"A", "B"}) {
    std::string shots = quiltest::ReadFile(top + "/" + tag + ".shots");
    std::size_t end = shots.rfind("\n----\n");
    std::size_t start = end == std::string::npos ? std::string::npos : shots.rfind("\n----\n", end - 1);
    ASSERT_NE(start, std::string::npos) << tag << "\n" << shots.substr(0, 4000);
    std::string afterEnd = shots.substr(start, end - start);
    EXPECT_NE(afterEnd.find(lastNumber), std::string::npos) << tag << " " << lastNumber << "\n" << afterEnd;
  }
}

}  // namespace
