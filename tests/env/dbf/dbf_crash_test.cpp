// Stations that die while they write: a second process (dbfcrasher)
// appends to a table with a five-tag production index (by d4append, by
// d4append with d4flush, by lock_and_append), changes and deletes records
// already there (go_and_lock, write_and_unlock), and is killed with
// SIGKILL, at random moments or exactly at the engine's crash points (both
// halves of a split block written and the parent not yet; an appended
// record and its count written and its keys not yet, and then also half of
// the next record written after the count; the keys of a changed record
// written and the record not yet).  After each kill the next opener must
// lose nothing: every record the dead station was told is saved is there,
// with every change and deletion it was told of, and found by a seek on
// every tag; the record whose append never answered is there in every tag
// or in none, the change that never answered is there whole or not at all;
// the record count agrees with the file's length, and every tag holds
// exactly one key per record (its filter's share for the filtered tag), the
// key of the record as the file holds it, in order.  A change mark left
// behind makes the opener rebuild the index; a record written without its
// count, whole or in part, is cut off.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "env/dbf/dbf_nav.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/errlog.h"
#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/dbf/index_dump.h"
#include "tests/programs/crash_table.h"

extern char** environ;

using namespace dbftest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

const char* const kTable = "KASA";

// What the files say before anybody opens them after a kill.
struct RawState {
  int32_t count = -1;     // the header's record count
  int64_t whole = -1;     // whole records the data file holds
  bool marked = false;    // the index carries a change mark
};

RawState Raw() {
  RawState r;
  std::string dbf = ReadFile(std::string(kTable) + ".DBF");
  std::string mdx = ReadFile(std::string(kTable) + ".MDX");
  if (dbf.size() < 32) return r;
  auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(dbf[i])); };
  r.count = static_cast<int32_t>(byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24);
  uint32_t headerLen = byte(8) | byte(9) << 8, recLen = byte(10) | byte(11) << 8;
  r.whole = dbf.size() < headerLen ? 0 : static_cast<int64_t>((dbf.size() - headerLen) / recLen);
  r.marked = mdx.size() > kMdxHdrChanging && mdx[kMdxHdrChanging] != 0;
  return r;
}

// What the crash tests count, for the report.
struct Figures {
  int rounds = 0;
  long acknowledged = 0;  // records the stations were told are saved
  int appending = 0;      // rounds whose station saved at least one record
  int marked = 0;         // rounds that left a change mark (index rebuilt)
  int cutOff = 0;         // rounds that left a record without its count (cut off)
  int keptUnanswered = 0; // rounds whose unanswered append is there whole
  long changes = 0;       // changes and deletions the stations were told of
  int changesKept = 0;    // rounds whose unanswered change is there whole
};

class CrashTest : public DbfTest {
 protected:

  // The empty table with its index, made here so that no kill meets its
  // creation.
  void Create() {
    s->exclusive = 1;
    DbfTable* t = d4create(s, kTable, crashtable::kFields, crashtable::kTags);
    ASSERT_NE(t, nullptr);
    Close(t);
    s->exclusive = 0;
  }

  static void Close(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) ASSERT_EQ(IndexFileClose(i), 0);
    ASSERT_EQ(d4close(t), 0);
  }

  // Starts the crasher with the arguments; its stdout goes to crasher.out.
  pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> all = {crasher_, kTable};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "crasher.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "crasher.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, crasher_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << crasher_;
    return rc == 0 ? pid : -1;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  // What the crasher printed whole (a line cut by the kill does not count:
  // its write answered, but nobody was told): the numbers of the records it
  // appended, the changes and deletions it was told of, and the change or
  // deletion it began and was not told of.
  struct Told {
    std::vector<long> appended;
    std::vector<std::pair<long, long>> changed;  // record, version (-1: marked deleted)
    long pendingRecord = 0;                      // 0: none
    long pendingVersion = 0;                     // -1: a deletion
  };
  static Told Acknowledged() {
    std::string out = ReadFile("crasher.out");
    Told told;
    std::size_t pos = 0;
    for (std::size_t end; (end = out.find('\n', pos)) != std::string::npos; pos = end + 1) {
      std::string line = out.substr(pos, end - pos);
      long r = 0, v = 0;
      if (line == "ready" || line == "done") continue;
      if (std::sscanf(line.c_str(), "C %ld %ld", &r, &v) == 2) {
        told.pendingRecord = r;
        told.pendingVersion = v;
      } else if (std::sscanf(line.c_str(), "D %ld", &r) == 1) {
        told.pendingRecord = r;
        told.pendingVersion = -1;
      } else if (std::sscanf(line.c_str(), "c %ld %ld", &r, &v) == 2) {
        told.changed.emplace_back(r, v);
        told.pendingRecord = 0;
      } else if (std::sscanf(line.c_str(), "d %ld", &r) == 1) {
        told.changed.emplace_back(r, -1);
        told.pendingRecord = 0;
      } else {
        told.appended.push_back(std::atol(line.c_str()));
      }
    }
    return told;
  }

  // Waits (10 s at most) until the crasher has opened the table and says so.
  static bool WaitReady(pid_t pid) {
    for (int k = 0; k < 10000; ++k) {
      if (ReadFile("crasher.out").find('\n') != std::string::npos) return true;
      int status;
      if (waitpid(pid, &status, WNOHANG) == pid) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The bytes of record r as the station left it: its version, and its
  // deletion mark.
  std::string RecordBytes(DbfTable* t, long r, long version, bool deleted) {
    crashtable::FillRecord(t, r, version);
    if (deleted) d4delete(t);
    std::string bytes(d4record(t), d4record_width(t));
    d4changed(t, 0);
    return bytes;
  }

  // The record bytes and each tag's key (empty when the filter leaves the
  // record out) of records 1 to n, from their versions and deletion marks.
  void Expect(DbfTable* t, long n) {
    keys_.assign(crashtable::kTagCount, {});
    records_.clear();
    if (static_cast<long>(versions_.size()) < n) {
      versions_.resize(static_cast<std::size_t>(n), 0);
      deleted_.resize(static_cast<std::size_t>(n), false);
    }
    for (long r = 1; r <= n; ++r) {
      long v = versions_[r - 1];
      records_.push_back(RecordBytes(t, r, v, deleted_[r - 1]));
      crashtable::FillRecord(t, r, v);
      int j = 0;
      for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag), ++j) {
        char* key = nullptr;
        int len = expr4key(tag->expr, &key);
        ASSERT_EQ(len, tag->header.keyLength);
        bool in = !tag->filter || expr4true(tag->filter) == 1;
        ASSERT_EQ(in, !tag->filter || crashtable::InFilter(r, v));
        keys_[j].push_back(in ? std::string(key, static_cast<std::size_t>(len)) : std::string());
      }
      ASSERT_EQ(j, crashtable::kTagCount);
    }
    d4changed(t, 0);
  }

  // Seeks the record's key in every tag that holds it: each seek must land
  // on the record.
  void SeekEveryTag(DbfTable* t, long r) {
    int j = 0;
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag), ++j) {
      const std::string& key = keys_[j][r - 1];
      if (key.empty()) continue;
      ASSERT_EQ(t4seek(tag, key.data(), static_cast<int>(key.size())), 0) << tag->name << " record " << r;
      ASSERT_EQ(t4recno(tag), r) << tag->name;
    }
  }

  // Opens the table (shared, with its index) after a round whose station
  // started on `before` records and was told of `acked`, and checks it
  // whole: the files, every record, every tag's keys, and by seeks the
  // round's records (every record with `all`).  The count it holds then,
  // or -1 after a failed check.
  long Check(long before, const Told& told, bool all, Figures* f, const std::string& round) {
    SCOPED_TRACE(round);
    long result = -1;
    CheckInto(before, told, all, f, &result);
    return result;
  }

  void CheckInto(long before, const Told& said, bool all, Figures* f, long* result) {
    const std::vector<long>& acked = said.appended;
    RawState raw = Raw();
    ++f->rounds;
    f->acknowledged += static_cast<long>(acked.size());
    if (!acked.empty()) ++f->appending;
    if (raw.marked) ++f->marked;
    ASSERT_GE(raw.count, 0);
    if (raw.whole == raw.count + 1) ++f->cutOff;
    // No more than the one record in flight can be past the count.
    ASSERT_LE(raw.whole, raw.count + 1);
    for (std::size_t k = 0; k < acked.size(); ++k) ASSERT_EQ(acked[k], before + 1 + static_cast<long>(k));

    s->exclusive = 0;
    DbfTable* t = d4open(s, kTable);
    ASSERT_NE(t, nullptr) << "engine error " << s->errorCode << ": " << ui->all();
    ASSERT_NE(l4first(&t->indexFiles), nullptr);
    EXPECT_EQ(Raw().marked, false);  // rebuilt, or never marked
    long count = d4reccount(t);
    long told = before + static_cast<long>(acked.size());
    // Everything acknowledged is there; the unanswered append is there or not.
    ASSERT_TRUE(count == told || count == told + 1) << "count " << count << ", acknowledged up to " << told;
    if (count == told + 1) ++f->keptUnanswered;
    int64_t length = static_cast<int64_t>(fs::file_size(std::string(kTable) + ".DBF"));
    int64_t records = d4record_position(t, static_cast<int32_t>(count) + 1);
    ASSERT_TRUE(length == records || (length == records + 1 && ReadFile(std::string(kTable) + ".DBF").back() == 0x1A))
        << "length " << length << " for " << count << " records";

    // The changes and deletions the station was told of; the one it began
    // and was not told of is there whole or not at all.
    if (static_cast<long>(versions_.size()) < count) {
      versions_.resize(static_cast<std::size_t>(count), 0);
      deleted_.resize(static_cast<std::size_t>(count), false);
    }
    for (const auto& [r, v] : said.changed) {
      ASSERT_LE(r, count);
      if (v < 0)
        deleted_[r - 1] = true;
      else
        versions_[r - 1] = v;
    }
    std::string file = ReadFile(std::string(kTable) + ".DBF");
    std::size_t width = d4record_width(t);
    if (long r = said.pendingRecord) {
      ASSERT_LE(r, count);
      long v = said.pendingVersion < 0 ? versions_[r - 1] : said.pendingVersion;
      bool deleted = said.pendingVersion < 0 || deleted_[r - 1];
      std::string now = file.substr(static_cast<std::size_t>(d4record_position(t, static_cast<int32_t>(r))), width);
      std::string before = RecordBytes(t, r, versions_[r - 1], deleted_[r - 1]);
      if (now == RecordBytes(t, r, v, deleted)) {
        if (now != before) ++f->changesKept;
        versions_[r - 1] = v;
        deleted_[r - 1] = deleted;
      } else {
        ASSERT_EQ(now, before) << "record " << r << " half changed";
      }
    }
    f->changes += static_cast<long>(said.changed.size());
    Expect(t, count);
    if (HasFatalFailure()) return;
    for (long r = 1; r <= count; ++r)
      ASSERT_EQ(file.compare(static_cast<std::size_t>(d4record_position(t, static_cast<int32_t>(r))), width,
                             records_[r - 1]),
                0)
          << "record " << r;
    // Each tag: one key per record it holds, in the tag's order, each the
    // key of its record.
    int j = 0;
    for (DbfTag* tag = d4tag_next(t, nullptr); tag; tag = d4tag_next(t, tag), ++j) {
      SCOPED_TRACE(tag->name);
      std::vector<long> want;
      for (long r = 1; r <= count; ++r)
        if (!keys_[j][r - 1].empty()) want.push_back(r);
      if (tag->header.typeCode & kMdxTypeDescending) std::reverse(want.begin(), want.end());
      ASSERT_EQ(t4top(tag), 0);
      std::size_t k = 0;
      if (!t4eof(tag)) {
        do {
          ASSERT_LT(k, want.size()) << "more keys than records";
          long r = t4recno(tag);
          ASSERT_EQ(r, want[k]) << "entry " << k;
          ASSERT_EQ(std::memcmp(t4key(tag), keys_[j][r - 1].data(), keys_[j][r - 1].size()), 0) << "record " << r;
          ++k;
        } while (t4skip(tag, 1) == 1);
      }
      ASSERT_EQ(k, want.size());
    }
    // The records of this round (the unanswered one too when it is there)
    // by a seek on every tag, and with `all` every record; the last one also
    // through the table's seek.
    for (long r = all ? 1 : before + 1; r <= count && !HasFatalFailure(); ++r) SeekEveryTag(t, r);
    if (HasFatalFailure()) return;
    if (count > 0) {
      d4tag_select(t, d4tag(t, "NAZWA"));
      char text[32];
      std::snprintf(text, sizeof text, "WPIS %07ld", count);
      ASSERT_EQ(d4seek(t, text), 0);
      EXPECT_EQ(d4recno(t), count);
    }
    Close(t);
    *result = count;
  }

  static void Report(const char* name, const Figures& f, double seconds) {
    std::cout << "[" << name << "] rounds " << f.rounds << ", records acknowledged " << f.acknowledged
              << ", rounds that appended " << f.appending << ", change marks left (index rebuilt) " << f.marked
              << ", appends cut off " << f.cutOff << ", unanswered appends kept whole " << f.keptUnanswered
              << ", changes acknowledged " << f.changes << ", unanswered changes kept whole " << f.changesKept << ", "
              << seconds << " s" << (kSanitized ? " (sanitized build)" : "") << std::endl;
    ::testing::Test::RecordProperty("rounds", f.rounds);
    ::testing::Test::RecordProperty("acknowledged", static_cast<int>(f.acknowledged));
    ::testing::Test::RecordProperty("marked", f.marked);
    ::testing::Test::RecordProperty("cutOff", f.cutOff);
    ::testing::Test::RecordProperty("keptUnanswered", f.keptUnanswered);
  }

  // The tag NAZWA as index_dump reads it, against the engine's own walk.
  void IndependentReaderAgrees() {
    if (!HaveIndexDump()) return;
    s->exclusive = 0;
    DbfTable* t = d4open(s, kTable);
    ASSERT_NE(t, nullptr);
    DbfTag* tag = d4tag(t, "NAZWA");
    ASSERT_NE(tag, nullptr);
    std::vector<DumpEntry> walked;
    ASSERT_EQ(t4top(tag), 0);
    if (!t4eof(tag)) {
      do walked.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
      while (t4skip(tag, 1) == 1);
    }
    EXPECT_EQ(static_cast<long>(walked.size()), d4reccount(t));
    Close(t);
    std::vector<DumpEntry> dumped = IndexDump(std::string(kTable) + ".MDX", "NAZWA", 20);
    EXPECT_EQ(dumped.size(), walked.size());
    EXPECT_TRUE(dumped == walked) << "index_dump lists other keys";
  }

  // Rounds of a station killed a random 5 to 60 ms after it opened the
  // table, the modes taken in turn.
  void RandomKills(const char* name, const std::vector<std::string>& modes, int rounds, unsigned seed) {
    auto start = std::chrono::steady_clock::now();
    Create();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(5, 60);
    Figures f;
    long count = 0;
    for (int round = 0; round < rounds; ++round) {
      const std::string& mode = modes[static_cast<std::size_t>(round) % modes.size()];
      pid_t pid = Start({mode});
      ASSERT_GT(pid, 0);
      if (!WaitReady(pid)) {
        kill(pid, SIGKILL);
        Wait(pid);
        FAIL() << "the station did not open the table: " << ReadFile("crasher.err");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
      kill(pid, SIGKILL);
      int status = Wait(pid);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the station ended by itself (" << status << "): " << ReadFile("crasher.err");
      // Every record by seeks every tenth round and after the last one; the
      // walks of the tags in between show each record's key in every tag.
      bool all = round % 10 == 9 || round + 1 == rounds;
      count = Check(count, Acknowledged(), all, &f, "round " + std::to_string(round) + " (" + mode + ")");
      ASSERT_GE(count, 0);
    }
    IndependentReaderAgrees();
    Report(name, f, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_GE(f.appending, rounds / 4);  // many rounds were killed while appending
  }

  std::string crasher_ = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbfcrasher";
  std::vector<std::string> records_;
  std::vector<std::vector<std::string>> keys_;
  std::vector<long> versions_;  // of each record, as the stations were told
  std::vector<bool> deleted_;
};

// Thirty rounds of each kind in every build, the sanitized one too (its
// rounds take a few times longer, some seconds in all).
constexpr int kRounds = 30;

TEST_F(CrashTest, SharedStationsKilledAtRandomMomentsLoseNothing) {
  RandomKills("shared", {"shared", "shared+locked", "shared+cache", "shared+cache+locked", "shared+flushed"}, kRounds,
              611);
}

TEST_F(CrashTest, ExclusiveStationKilledAtRandomMomentsLosesNothing) {
  RandomKills("exclusive", {"exclusive", "exclusive+cache", "exclusive+cache+locked", "exclusive+flushed"}, kRounds,
              612);
}

// Stations that change and delete records as screens store them (each
// change flushed), between appends of each kind.
TEST_F(CrashTest, StationsChangingRecordsKilledAtRandomMomentsLoseNothing) {
  RandomKills("changes",
              {"shared+changes", "shared+locked+changes", "shared+cache+flushed+changes", "exclusive+changes",
               "exclusive+cache+changes", "exclusive+flushed+changes"},
              kRounds, 613);
}

// Kills exactly at the crash points, several times on one table per mode:
// the first split (the root leaf's), the first append, splits further on
// (leaves under a branch), a later append, and appends followed by half of
// the next record, as a kill inside that record's write leaves it.
TEST_F(CrashTest, KilledAtTheCrashPointsLosesNothing) {
  struct Kill {
    const char* point;
    int n;
  };
  const Kill kills[] = {{"split", 1},  {"appendkeys", 1},   {"torn", 1},    {"split", 40},
                        {"torn", 90}, {"appendkeys", 150}, {"split", 150}};
  // lock_and_append flushes the files after each record: fewer appends.
  const Kill lockedKills[] = {{"split", 1}, {"torn", 1},  {"appendkeys", 1},
                              {"split", 12}, {"torn", 16}, {"appendkeys", 20}};
  // A change of a record, between the appends: its new keys written, the
  // record not yet.
  const Kill changeKills[] = {{"changekeys", 1}, {"changekeys", 9}, {"changekeys", 30}};
  auto start = std::chrono::steady_clock::now();
  Figures f;
  for (const char* mode : {"shared", "shared+locked", "shared+cache", "shared+cache+locked", "shared+flushed",
                           "shared+changes", "exclusive", "exclusive+cache", "exclusive+cache+locked",
                           "exclusive+changes"}) {
    SCOPED_TRACE(mode);
    fs::remove(std::string(kTable) + ".DBF");
    fs::remove(std::string(kTable) + ".MDX");
    records_.clear();
    keys_.clear();
    versions_.clear();
    deleted_.clear();
    Create();
    long count = 0;
    bool locked = std::strstr(mode, "+locked") != nullptr || std::strstr(mode, "+flushed") != nullptr;
    bool changing = std::strstr(mode, "+changes") != nullptr;
    for (const Kill& k : changing ? std::vector<Kill>(std::begin(changeKills), std::end(changeKills))
                         : locked ? std::vector<Kill>(std::begin(lockedKills), std::end(lockedKills))
                                  : std::vector<Kill>(std::begin(kills), std::end(kills))) {
      std::string what = std::string(k.point) + " " + std::to_string(k.n);
      SCOPED_TRACE(what);
      pid_t pid = Start({mode, k.point, std::to_string(k.n)});
      ASSERT_GT(pid, 0);
      int status = Wait(pid);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the point was not reached (" << status << "): " << ReadFile("crasher.err");
      Told said = Acknowledged();
      RawState raw = Raw();
      // The station died inside a change of the index: its mark is on the
      // disk, and the count stands for the records written whole.
      EXPECT_TRUE(raw.marked);
      EXPECT_EQ(raw.whole, raw.count);
      long told = count + static_cast<long>(said.appended.size());
      // The record and its count are written before the keys go in: a
      // split, while they go in, and the append's point, after them, both
      // find the record counted (with "torn" half of the next record
      // follows them, past the count).  A change dies with every append
      // before it answered.
      EXPECT_EQ(raw.count, changing ? told : told + 1);
      if (changing) {
        EXPECT_NE(said.pendingRecord, 0) << "the change the station died in";
      }
      count = Check(count, said, true, &f, what);
      ASSERT_GE(count, 0);
    }
  }
  Report("crash points", f, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  EXPECT_EQ(f.marked, f.rounds);
}

// A station killed while it waits, after its appends by lock_and_append
// left the index written without a sync: the next open takes the index as
// the station left it (the system holds every write of the killed
// station), without a rebuild and without the log line of a repair, and
// finds every record in every tag.  After a power cut (a station of
// another boot opening it) the same files have the index built again.
TEST_F(CrashTest, AStationKilledAfterItsAppendsCostsTheNextOpenNoRebuild) {
  Create();
  Figures f;
  long count = 0;
  std::string log = std::string(env->programDir.directory) + "/" + ErrLogName();
  for (const char* mode : {"shared+locked", "shared+flushed", "shared+changes"}) {
    SCOPED_TRACE(mode);
    pid_t pid = Start({mode, "wait", "150"});
    ASSERT_GT(pid, 0);
    for (int k = 0; k < 20000 && ReadFile("crasher.out").find("done\n") == std::string::npos; ++k) {
      int status;
      ASSERT_NE(waitpid(pid, &status, WNOHANG), pid) << ReadFile("crasher.err");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(ReadFile("crasher.out").find("done\n"), std::string::npos) << "the station did not finish its appends";
    kill(pid, SIGKILL);
    Wait(pid);
    std::string mdx = ReadFile(std::string(kTable) + ".MDX");
    ASSERT_EQ(mdx[kMdxHdrUnsynced], 1) << "written without a sync";
    std::size_t logFrom = ReadFile(log).size();
    count = Check(count, Acknowledged(), true, &f, mode);
    ASSERT_GE(count, 0);
    EXPECT_EQ(ReadFile(log).find("przerwana zmiana indeksu", logFrom), std::string::npos) << ReadFile(log).substr(logFrom);
    EXPECT_EQ(ReadFile(std::string(kTable) + ".MDX"), mdx) << "the index as the station left it";
  }
  // The files as a power cut leaves them, opened in the boot after it.
  const unsigned char later[kMdxBootSize] = {7, 7, 7};
  platform::DbfPretendBootId(later);
  std::size_t logFrom = ReadFile(log).size();
  Told none;
  count = Check(count, none, true, &f, "after a power cut");
  platform::DbfPretendBootId(nullptr);
  // Rebuilt, and logged as a power cut, not as a change a station left.
  const std::string after = ReadFile(log).substr(logFrom);
  EXPECT_NE(after.find("zmiany indeksu mogły nie dotrzeć na dysk przed awarią zasilania lub restartem systemu"),
            std::string::npos)
      << after;
  EXPECT_EQ(after.find("przerwana zmiana indeksu"), std::string::npos) << after;
  EXPECT_EQ(Raw().marked, false);
  Report("killed after appends", f, 0);
}

}  // namespace
