// Navigation, seeking and filtered views: one table of the edge cases (empty
// tables, both ends, prefix seeks, keys pointing past the record count,
// views that accept nothing or whose routine stops a move, the scan
// bracket), the writes and lock releases of moves, the logged incomplete
// read, and a reader seeking while another process appends, deletes and
// renames records.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/collation.h"
#include "tests/env/dbf/nav_fixture.h"

namespace fs = std::filesystem;
using namespace dbftest;

namespace QUIL_FILE_SCOPE {

// Kept apart from -1, because d4recno itself gives -1 after a failed d4go, and the case with
// goErrors 0 expects exactly that number.
constexpr int32_t kAny = -99;

// Another station in the middle of rewriting record n with a new name: its
// keys are changed in the index, its data not yet (a second handle of the
// table, with its own index file, stops between the two steps of a write).
void RewriteKeysElsewhere(DbfTable* t, int32_t n, const char* name) {
  DbfTable* other = d4open(t->settings, t->dataFile.name);
  // A failed ASSERT in this void helper returns from the helper only. The calling lambda still
  // goes on to its seek, so a second, misleading mismatch can follow the first message.
  ASSERT_NE(other, nullptr);
  // An index file that came open together with the table is used as it is; opening it again is
  // needed only when the list is empty.
  if (!l4first(&other->indexFiles)) {
    ASSERT_NE(i4open(other, nullptr, nullptr), nullptr);
  }
  ASSERT_EQ(d4go(other, n), 0);
  f4assign(d4field(other, "NAZWA"), name);
  // From here the index and the data disagree: for record 3 and BARTEK, the tag holds BARTEK -> 3
  // while the stored record still says NOWAK. A seek for "BART" meets that entry first, finds a
  // record that does not carry the key, and must go on to KOWAL, record 1, with result 2.
  ASSERT_EQ(d4write_keys(other, n), 0);
  // Takes back the changed mark set by the assignment. With the mark left on, closing the handle
  // could write the new name and finish the rewrite that has to stay half done.
  d4changed(other, 0);
  while (auto* i = static_cast<IndexFile*>(l4first(&other->indexFiles))) ASSERT_EQ(IndexFileClose(i), 0);
  ASSERT_EQ(d4close(other), 0);
}

// One row of the table below. The lambda brings a fresh table into position and makes the move
// under test; the other members are what the loop compares afterwards, against the state the move
// left behind.
struct Case {
  const char* what;
  bool rows;
  bool index;
  std::function<int(DbfTable*)> act;
  // Return value of the last call in act. In these cases 0 is success, 2 a stop on a greater key,
  // 3 the end of the table, 4 its beginning, 5 a record that is missing or rejected by the view,
  // and 27 the answer of a view's own routine.
  int result;
  // Position after the move. The end position is the record count plus one: 6 with the five rows,
  // 1 on an empty table.
  int32_t recNo;
  int bof, eof;          // -1: not checked
  const char* name;      // NAZWA in the buffer; nullptr: not checked
};

// ------------------------------------------------------------------ the edge cases

TEST_F(NavTest, EdgeCasesOfNavigationAndViews) {
  // The rows behind these expectations are 1 KOWAL, 2 KOWALSKI, 3 NOWAK, 4 ADAM, 5 ZENON, so the
  // tag NAZWA runs through records 4, 1, 2, 3, 5. Most lambdas chain calls with the comma
  // operator, which drops the results of the earlier ones: a failing preparation step shows only
  // through the final result, position or error code.
  const std::vector<Case> cases = {
      // Empty tables.
      {"d4top on an empty table, record order", false, true, [](DbfTable* t) { return d4top(t); }, 3, 1, 1, 1, ""},
      {"d4top on an empty table, by tag", false, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t); }, 3, 1, 1, 1, ""},
      {"d4bottom on an empty table, by tag", false, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4bottom(t); }, 3, 1, 1, 1, ""},
      {"d4skip(1) after d4top on an empty table", false, true,
       [](DbfTable* t) { return d4top(t), d4skip(t, 1); }, 3, 1, 1, 1, ""},
      {"d4skip(1) by tag after d4top on an empty table", false, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t), d4skip(t, 1); }, 3, 1, 1, 1, ""},
      // The ends.
      {"d4top by tag", true, true, [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t); }, 0, 4, 0, 0, "ADAM"},
      {"d4bottom by tag", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4bottom(t); }, 0, 5, 0, 0, "ZENON"},
      {"d4top in record order", true, true, [](DbfTable* t) { return d4top(t); }, 0, 1, 0, 0, "KOWAL"},
      {"d4bottom in record order", true, true, [](DbfTable* t) { return d4bottom(t); }, 0, 5, 0, 0, "ZENON"},
      {"d4skip(-1) on the first record by tag", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t), d4skip(t, -1); }, 4, 4, 1, 0, "ADAM"},
      {"d4skip(-1) on the first record in record order", true, true,
       [](DbfTable* t) { return d4top(t), d4skip(t, -1); }, 4, 1, 1, 0, "KOWAL"},
      {"d4skip(1) at end of file", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4go_eof(t), d4skip(t, 1); }, 3, 6, 0, 1, ""},
      {"d4skip(-1) at end of file goes to the last record by tag", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4go_eof(t), d4skip(t, -1); }, 0, 5, 0, 0, "ZENON"},
      {"d4skip(-1) at end of file in record order", true, true,
       [](DbfTable* t) { return d4go_eof(t), d4skip(t, -1); }, 0, 5, 0, 0, "ZENON"},
      {"d4skip(3) along the tag", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t), d4skip(t, 3); }, 0, 3, 0, 0, "NOWAK"},
      {"d4skip(-2) from a record reached by d4go", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4go(t, 3), d4skip(t, -2); }, 0, 1, 0, 0, "KOWAL"},
      {"d4skip past the last record", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4top(t), d4skip(t, 10); }, 3, 6, 0, 1, ""},
      {"d4skip before the first record", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4bottom(t), d4skip(t, -10); }, 4, 4, 1, 0, "ADAM"},
      {"d4skip before the first record in record order", true, true,
       [](DbfTable* t) { return d4go(t, 3), d4skip(t, -5); }, 4, 1, 1, 0, "KOWAL"},
      {"d4go(record count + 1) with goErrors 0", true, true,
       [](DbfTable* t) { return t->settings->goErrors = 0, d4go(t, 6); }, 5, -1, 0, 0, ""},
      // Seeks.
      {"d4seek of a prefix that starts a key", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4seek(t, "KOW"); }, 0, 1, 0, 0, "KOWAL"},
      {"d4seek of a longer prefix", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4seek(t, "KOWALS"); }, 0, 2, 0, 0, "KOWALSKI"},
      {"d4seek between two keys stops on the greater", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4seek(t, "KZ"); }, 2, 3, 0, 0, "NOWAK"},
      {"d4seek beyond the last key", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), d4seek(t, "ZZ"); }, 3, 6, 0, 1, ""},
      {"d4seek without a selected tag uses the first tag", true, true,
       [](DbfTable* t) { return d4seek(t, "NOWAK"); }, 0, 3, 0, 0, "NOWAK"},
      {"d4seek on a table without tags", true, false, [](DbfTable* t) { return d4seek(t, "NOWAK"); }, 80, kAny, -1,
       -1, nullptr},
      {"d4seek of a number", true, true, [](DbfTable* t) { return Select(t, "NUM"), d4seek(t, "30"); }, 0, 3, 0, 0,
       "NOWAK"},
      {"d4seek between two numbers", true, true,
       [](DbfTable* t) { return Select(t, "NUM"), d4seek(t, "25"); }, 2, 3, 0, 0, "NOWAK"},
      {"d4seek_double", true, true, [](DbfTable* t) { return Select(t, "NUM"), d4seek_double(t, 40); }, 0, 4, 0, 0,
       "ADAM"},
      {"d4seek of a date", true, true,
       [](DbfTable* t) { return Select(t, "DATA"), d4seek(t, "20240110"); }, 0, 3, 0, 0, "NOWAK"},
      {"d4seek between two dates", true, true,
       [](DbfTable* t) { return Select(t, "DATA"), d4seek(t, "20240106"); }, 2, 3, 0, 0, "NOWAK"},
      // Keys pointing past the record count (two of them, one after the
      // other).
      {"keys past the record count are skipped by d4top", true, true,
       [](DbfTable* t) { return AddEntriesPastTheEnd(t, {{"AAA", 6}, {"AB", 7}}), Select(t, "NAZWA"), d4top(t); },
       0, 4, 0, 0, "ADAM"},
      {"... by d4bottom", true, true,
       [](DbfTable* t) { return AddEntriesPastTheEnd(t, {{"ZZ", 6}, {"ZZZ", 7}}), Select(t, "NAZWA"), d4bottom(t); },
       0, 5, 0, 0, "ZENON"},
      {"... by d4skip(-1) from the first record, which stays current", true, true,
       [](DbfTable* t) {
         // AAA and AB both sort before ADAM, so the step back from record 4 meets entries 7 and 6
         // and then the start of the tag. Neither may become current, hence result 4 with record 4
         // still in the buffer.
         return AddEntriesPastTheEnd(t, {{"AAA", 6}, {"AB", 7}}), Select(t, "NAZWA"), d4top(t), d4skip(t, -1);
       },
       4, 4, 1, 0, "ADAM"},
      {"... by d4skip(1) between two records", true, true,
       [](DbfTable* t) {
         // B and C lie between ADAM and KOWAL. Entries without a record must not count as steps,
         // or d4skip(1) would end on one of them instead of on record 1.
         return AddEntriesPastTheEnd(t, {{"B", 6}, {"C", 7}}), Select(t, "NAZWA"), d4top(t), d4skip(t, 1);
       },
       0, 1, 0, 0, "KOWAL"},
      {"... by d4seek", true, true,
       [](DbfTable* t) { return AddEntriesPastTheEnd(t, {{"AAA", 6}}), Select(t, "NAZWA"), d4seek(t, "AAA"); }, 2,
       4, 0, 0, "ADAM"},
      {"an entry whose record another station is rewriting is passed over by d4seek", true, true,
       [](DbfTable* t) { return RewriteKeysElsewhere(t, 3, "BARTEK"), Select(t, "NAZWA"), d4seek(t, "BART"); }, 2, 1,
       0, 0, "KOWAL"},
      // Filtered views.
      {"x4top accepting nothing", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), View(t, 0, 0, x4top); }, 3, 6, 1, 1, ""},
      {"x4bottom accepting nothing", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), View(t, 0, 0, x4bottom); }, 3, 6, 1, 1, ""},
      {"x4top", true, true, [](DbfTable* t) { return Select(t, "NAZWA"), View(t, Recs({1, 2}), 0, x4top); }, 0, 1,
       0, 0, "KOWAL"},
      {"x4bottom", true, true, [](DbfTable* t) { return Select(t, "NAZWA"), View(t, Recs({1, 2}), 0, x4bottom); },
       0, 2, 0, 0, "KOWALSKI"},
      {"x4skip(-1) on the first accepted record with skipped records before it", true, true,
       [](DbfTable* t) {
         // x4top passes over record 4 and stops on 1. Going back, only the rejected record 4 is
         // left, so the view returns to record 1 and reports the beginning, although the tag
         // itself has an entry before it.
         return Select(t, "NAZWA"), View(t, Recs({1, 3}), 0, [](TableScan* v) { return x4top(v), x4skip(v, -1); });
       },
       4, 1, 1, 0, "KOWAL"},
      {"x4skip(2) over skipped records", true, true,
       [](DbfTable* t) {
         // Only accepted records count as steps: from 4, record 1 is rejected, 2 is the first
         // step, 3 is rejected, and 5 is the second.
         return Select(t, "NAZWA"), View(t, Recs({4, 2, 5}), 0, [](TableScan* v) { return x4top(v), x4skip(v, 2); });
       },
       0, 5, 0, 0, "ZENON"},
      {"x4skip(-2) back over skipped records", true, true,
       [](DbfTable* t) {
         // The same count backwards: from 5, record 3 is rejected, 2 is the first step, 1 is
         // rejected, and 4 is the second.
         return Select(t, "NAZWA"),
                View(t, Recs({4, 2, 5}), 0, [](TableScan* v) { return x4bottom(v), x4skip(v, -2); });
       },
       0, 4, 0, 0, "ADAM"},
      {"x4skip(3) with two accepted records after the current one", true, true,
       [](DbfTable* t) {
         // From record 4 the steps 1 and 2 succeed, then 3 and 5 are rejected and the tag runs
         // out. A move that falls short ends at the end position and does not stay on record 2.
         return Select(t, "NAZWA"), View(t, Recs({4, 1, 2}), 0, [](TableScan* v) { return x4top(v), x4skip(v, 3); });
       },
       3, 6, 0, 1, ""},
      {"x4go to a record the routine skips", true, true,
       [](DbfTable* t) { return View(t, 0, 0, [](TableScan* v) { return x4go(v, 3); }); }, 5, 3, 0, 0, "NOWAK"},
      {"x4go to an accepted record", true, true,
       [](DbfTable* t) { return View(t, Recs({3}), 0, [](TableScan* v) { return x4go(v, 3); }); }, 0, 3, 0, 0,
       "NOWAK"},
      {"a routine's own answer stops x4skip", true, true,
       [](DbfTable* t) {
         // Record 1 is the first step; record 2 then makes the routine answer 27. The move ends
         // there with that answer as its result, and the table stays on the record that caused it.
         return Select(t, "NAZWA"),
                View(t, Recs({4, 1}), Recs({2}), [](TableScan* v) { return x4top(v), x4skip(v, 2); });
       },
       27, 2, 0, 0, "KOWALSKI"},
      {"a routine's own answer stops x4top", true, true,
       [](DbfTable* t) { return Select(t, "NAZWA"), View(t, Recs({1}), Recs({4}), x4top); }, 27, 4, 0, 0, "ADAM"},
      {"a routine's own answer on the end position is passed back", true, true,
       [](DbfTable* t) {
         // Accepts nothing and answers 27 once the table stands at its end.
         static DbfTable* table;
         // The lambda given to x4init captures nothing, and a static variable can be read without
         // a capture. It has to be set before x4top runs the routine.
         table = t;
         TableScan v{};
         // The routine is also asked about the end position, once the five records have been
         // skipped. Its 27 then replaces the 3 that a view accepting nothing gives otherwise.
         x4init(&v, t, [](intptr_t) { return table->eof ? 27 : kDbfFilterSkip; }, 0);
         return Select(t, "NAZWA"), x4top(&v);
       },
       27, 6, 1, 1, ""},
      {"x4seek of a date: an accepted record carries it", true, true,
       [](DbfTable* t) {
         // d4seek for this date stops on record 3, as the case further up shows. The view rejects
         // that record and ends on 2, which has the same date, so the result is still 0.
         return Select(t, "DATA"), View(t, Recs({2}), 0, [](TableScan* v) { return x4seek(v, "20240110"); });
       },
       0, 2, 0, 0, "KOWALSKI"},
      {"x4seek of a date: the first accepted record carries a later one", true, true,
       [](DbfTable* t) {
         // Result 2 belongs to the record finally accepted, not to the entry first found: the date
         // exists in the tag, but record 5 carries a later one.
         return Select(t, "DATA"), View(t, Recs({5}), 0, [](TableScan* v) { return x4seek(v, "20240110"); });
       },
       2, 5, 0, 0, "ZENON"},
      {"x4seek of a prefix past a skipped record", true, true,
       [](DbfTable* t) {
         // KOWAL is rejected, and KOWALSKI also starts with KOW, so moving on within the prefix
         // still counts as found.
         return Select(t, "NAZWA"), View(t, Recs({2}), 0, [](TableScan* v) { return x4seek(v, "KOW"); });
       },
       0, 2, 0, 0, "KOWALSKI"},
      {"x4seek with no accepted record after the key", true, true,
       [](DbfTable* t) {
         // ADAM sorts before B. The search only goes forward from the key, so the one accepted
         // record is not reached and the view ends at the end position.
         return Select(t, "NAZWA"), View(t, Recs({4}), 0, [](TableScan* v) { return x4seek(v, "B"); });
       },
       3, 6, 0, 1, ""},
      {"x4top without a routine is d4top", true, true,
       [](DbfTable* t) {
         TableScan v{};
         return Select(t, "NAZWA"), x4init(&v, t, nullptr, 0), x4top(&v);
       },
       0, 4, 0, 0, "ADAM"},
      {"x4skip without a routine is d4skip", true, true,
       [](DbfTable* t) {
         TableScan v{};
         return Select(t, "NAZWA"), x4init(&v, t, nullptr, 0), x4top(&v), x4skip(&v, -1);
       },
       4, 4, 1, 0, "ADAM"},
      // The scan bracket.
      {"InitDbScan at end of file saves -1, so DbScan(256) does not move", true, true,
       [](DbfTable* t) {
         TableScan v{};
         d4go_eof(t);
         InitDbScan(&v, t, nullptr, 0, 0);
         // The values -100 and -101 lie outside the results expected in this table, so a check
         // failing inside a lambda shows up as a wrong result and tells which check it was.
         if (v.savedRecNo != -1) return -100;
         // Moves to record 1 first, so that staying there proves that DbScan did nothing; a return
         // to the saved position would have left the table at its end.
         d4top(t);
         return DbScan(&v, kScanBack);
       },
       0, 1, 0, 0, "KOWAL"},
      {"InitDbScan(33) on the first accepted record, DbScan(258) back to the saved one", true, true,
       [](DbfTable* t) {
         Select(t, "NAZWA");
         d4go(t, 3);
         // Record 3 is where the bracket has to return, although the view accepts only 1 and 2:
         // going back to the saved record is not subject to the filter. The null table and routine
         // leave those set by View in force, as the stop on record 1 shows.
         int first = View(t, Recs({1, 2}), 0, [t](TableScan* v) {
           if (InitDbScan(v, nullptr, nullptr, 0, kScanLock | kScanTop) != 0 || t->recNo != 1 || !t->fileLocked)
             return -100;
           return DbScan(v, kScanUnlock | kScanBack);
         });
         // Looks at the lock only after the bracket is closed; a file lock that is still held
         // turns a correct result into -101.
         return t->fileLocked ? -101 : first;
       },
       0, 3, 0, 0, "NOWAK"},
      {"InitDbScan(33) with no accepted record", true, true,
       [](DbfTable* t) {
         // With nothing accepted, InitDbScan answers 1, not the 3 that x4top gives for the same
         // view. The result is kept in rc so that the unlocking cannot alter it.
         int rc = View(t, 0, 0, [](TableScan* v) { return InitDbScan(v, nullptr, nullptr, 0, 33); });
         d4unlock(t);
         return rc;
       },
       1, 6, 1, 1, ""},
      {"DbScan(408) gives back the saved tag and the edited record buffer", true, true,
       [](DbfTable* t) {
         // A form's edits, held in the buffer only, survive a pass over the
         // table in another order.
         Select(t, "NAZWA");
         d4go(t, 2);
         f4assign(d4field(t, "NAZWA"), "EDYCJA");
         // Without this the move by d4top would write EDYCJA to record 2. Reading the record again
         // would then show the same name as restoring the buffer, and the case could not tell the
         // two apart.
         d4changed(t, 0);
         TableScan v{};
         InitDbScan(&v, t, nullptr, 0, kScanSaveRecord | kScanRecordOrder);
         // Scanning in record order means that no tag is selected, so NAZWA has to come back
         // through kScanSavedTag at the end.
         if (d4tag_selected(t) || !v.savedRecord) return -100;
         d4top(t);
         int rc = DbScan(&v, kScanBack | kScanSavedTag | kScanRestoreRecord | kScanFreeRecord);
         // The tag has to be selected again and the saved copy released, with its pointer cleared,
         // before the result of DbScan counts.
         return d4tag_selected(t) == d4tag(t, "NAZWA") && !v.savedRecord ? rc : -101;
       },
       0, 2, 0, 0, "EDYCJA"},
  };

  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings are shared by the cases, and an error code left standing makes later moves
    // fail. goErrors is set back as well, since one case switches it off.
    s->errorCode = 0;
    s->goErrors = 1;
    // A new table for each case, NAV1, NAV2 and so on, keeps added index entries, rewritten keys
    // and edits from reaching the next one.
    DbfTable* t = Make("NAV" + std::to_string(++number), c.rows, c.index);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(c.act(t), c.result);
    if (c.recNo != kAny) {
      EXPECT_EQ(d4recno(t), c.recNo);
    }
    if (c.bof >= 0) {
      EXPECT_EQ(d4bof(t), c.bof);
    }
    if (c.eof >= 0) {
      EXPECT_EQ(d4eof(t), c.eof);
    }
    if (c.name) {
      EXPECT_EQ(Name(t), c.name);
    }
    // Results such as 5 for a missing record or 80 for a missing tag are plain answers here; none
    // of the cases may leave an error code behind.
    EXPECT_EQ(s->errorCode, 0);
    EXPECT_EQ(CriticalCount(), 0) << ui->all();
  }
}

// ------------------------------------------------------------------ writes and locks of moves

TEST_F(NavTest, MovesWriteTheChangedRecordAndReleaseRecordLocks) {
  DbfTable* t = Make("MOVES", true);
  ASSERT_NE(t, nullptr);
  // Reads a stored record into a buffer of its own, so the check does not disturb the record
  // buffer of t. The first byte of a dBASE record is the deletion mark; NAZWA follows it with 10
  // characters, padded with blanks.
  auto stored = [&](int32_t n) {
    std::string r(d4record_width(t), '\0');
    EXPECT_EQ(d4read(t, n, r.data()), 0);
    return r.substr(1, 10);
  };

  // A changed record is written by every move, d4skip(0) included; a move
  // along a tag releases the record lock.
  Select(t, "NAZWA");
  ASSERT_EQ(d4go(t, 2), 0);
  ASSERT_EQ(d4lock(t, 2), 0);
  f4assign(d4field(t, "NAZWA"), "BARTEK");
  EXPECT_EQ(d4skip(t, 0), 0);
  EXPECT_EQ(stored(2), "BARTEK    ");
  EXPECT_EQ(t->lockCount, 0);
  // With BARTEK the order is ADAM, BARTEK, KOWAL, so one step back gives ADAM. Had the old key
  // KOWALSKI still been in force, the step would have ended on KOWAL.
  EXPECT_EQ(d4skip(t, -1), 0);  // the written key moved the record after ADAM
  EXPECT_EQ(Name(t), "ADAM");

  // d4go keeps the lock of the record it goes to, releases the others, and
  // with readLock locks the record it reads.
  d4tag_select(t, nullptr);
  ASSERT_EQ(d4lock(t, 3), 0);
  EXPECT_EQ(d4go(t, 3), 0);
  EXPECT_EQ(t->lockCount, 1);
  EXPECT_EQ(d4go(t, 4), 0);
  EXPECT_EQ(t->lockCount, 0);
  s->readLock = 1;
  EXPECT_EQ(d4go(t, 5), 0);
  ASSERT_EQ(t->lockCount, 1);
  EXPECT_EQ(t->locks[0], 5);
  // Under its lock the record's old copy is the one just read.
  EXPECT_EQ(t->oldRecNo, 5);
  EXPECT_EQ(std::string(t->oldRecord, d4record_width(t)), std::string(t->record, d4record_width(t)));
  // Switched off again so that the next d4go takes no lock of its own, which the lock count of
  // zero at the end depends on.
  s->readLock = 0;

  // d4go_eof drops nothing that was changed on a record.
  ASSERT_EQ(d4go(t, 1), 0);
  f4assign(d4field(t, "NAZWA"), "CEZARY");
  // The 3 is the ordinary end-of-file answer, given even though a changed record had to be written
  // on the way.
  EXPECT_EQ(d4go_eof(t), 3);
  EXPECT_EQ(stored(1), "CEZARY    ");
  EXPECT_EQ(t->lockCount, 0);
}

TEST_F(NavTest, IncompleteReadIsLoggedAndStopsTheEngine) {
  DbfTable* t = Make("SHORT", true);
  ASSERT_NE(t, nullptr);
  // Record 6 is one past the five rows. The edge case with goErrors 0 gets a quiet 5 for the same
  // move; here the short read counts as an error and sets the error code.
  EXPECT_EQ(d4go(t, 6), kErrRead);
  EXPECT_EQ(s->errorCode, kErrRead);
  EXPECT_EQ(d4recno(t), -1);
  // After the failed read the buffer is blank and the record number is -1, so data of an earlier
  // record cannot be taken for record 6.
  EXPECT_EQ(std::string(t->record, d4record_width(t)), std::string(d4record_width(t), ' '));
  // The log's own error display, not the engine's error window.
  std::string all = ui->all();
  EXPECT_NE(all.find("ERRCODE(1024)"), std::string::npos) << all;
  EXPECT_NE(all.find("rec(6), len(1), rec_wid(" + std::to_string(d4record_width(t)) + ")"), std::string::npos) << all;
  EXPECT_EQ(all.find("Błąd numer"), std::string::npos) << all;
  // Until the error is reset every move fails.
  EXPECT_EQ(d4top(t), -1);
  // Even the query fails while the error stands: -1 is neither of its normal answers 0 and 1, so a
  // caller testing it as a plain truth value would take it for the beginning of the file.
  EXPECT_EQ(d4bof(t), -1);
  s->errorCode = 0;
  EXPECT_EQ(d4top(t), 0);
}

TEST_F(NavTest, SkipWithoutACurrentRecordIsAnError) {
  DbfTable* t = Make("NOREC", true);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4append_start(t, 0), 0);  // record number 0: appending
  EXPECT_EQ(d4skip(t, 1), -1);
  EXPECT_EQ(s->errorCode, kErrInfo);
  EXPECT_NE(ui->all().find("Brak bieżącego rekordu"), std::string::npos) << ui->all();
  // Needs resetting before the second attempt: with the old error standing, the move would return
  // -1 for that reason alone.
  s->errorCode = 0;
  // skipErrors governs only whether the error is raised. The move itself fails with -1 either way.
  s->skipErrors = 0;
  EXPECT_EQ(d4skip(t, 1), -1);
  EXPECT_EQ(s->errorCode, 0);
}

// ------------------------------------------------------------------ another process writing

// The key a seek for `prefix` may stop on: 0 a key starting with it, 2 a
// greater key.
bool KeyAnswers(const std::string& key, const std::string& prefix, int rc) {
  // Compares only the length of the prefix, so the key must be at least that long; here it is 10
  // characters against at most 4. For the prefix K12, the key K123 compares equal and fits result
  // 0, while K130 is greater and fits result 2. Result 2 on a key that does start with the prefix
  // is refused.
  int c = CollationCompare(key.data(), prefix.data(), static_cast<uint32_t>(prefix.size()));
  return rc == 0 ? c == 0 : c > 0;
}

TEST_F(NavTest, SeekWhileAnotherProcessAppendsDeletesAndRenames) {
  const std::string writer = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbfwriter";
  // Checked before the fork, so a writer that was not built gives a clear message here instead of
  // exit status 127 later.
  ASSERT_TRUE(fs::exists(writer)) << writer;
  DbfTable* t = Make("SHARED", true);
  ASSERT_NE(t, nullptr);
  Select(t, "NAZWA");
  DbfTag* tag = d4tag(t, "NAZWA");

  pid_t child = fork();
  if (child == 0) {
    execl(writer.c_str(), "dbfwriter", "SHARED", "2500", "7", nullptr);
    // Reached only if execl fails. _exit ends the child without running the exit handlers or
    // flushing the stream buffers it inherited from the test process.
    _exit(127);
  }
  // The fixed seed repeats the same sequence of prefixes in each run; how the seeks fall between
  // the writes still varies.
  std::mt19937 rng(11);
  int seeks = 0, found = 0, after = 0;
  bool done = false;
  int status = 0;
  auto start = std::chrono::steady_clock::now();
  while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    // WNOHANG makes this a poll, so the seeks go on while the writer works. The loop condition is
    // tested afterwards, which gives one more seek after the writer has ended.
    done = waitpid(child, &status, WNOHANG) == child;
    // A prefix of the writer's keys: K and one to three digits.
    std::string prefix = "K" + std::to_string(rng() % 1000).substr(0, 1 + rng() % 3);
    // The prefix comes from a number cut to a random length: 473 cut to two digits gives K47,
    // while 7 gives K7 whatever the length.
    int rc = d4seek(t, prefix.c_str());
    ASSERT_GE(rc, 0) << prefix;
    ASSERT_TRUE(rc == 0 || rc == 2 || rc == 3) << rc;
    ++seeks;
    // At the end position there is no record and no index entry to compare, so such a seek is only
    // counted.
    if (rc == 3) continue;
    rc == 0 ? ++found : ++after;
    // The record in the buffer carries the key of the entry the seek stopped
    // on, and that key answers the seek.
    char* key;
    // expr4key builds the key from the record buffer, t4key takes it from the index entry. If they
    // differ, the seek returned an entry together with data from another moment of the writer's
    // work. Both are compared as exactly 10 characters, without relying on a terminating zero.
    ASSERT_EQ(expr4key(tag->expr, &key), 10);
    std::string recordKey(key, 10);
    EXPECT_EQ(recordKey, std::string(t4key(tag), 10));
    EXPECT_TRUE(KeyAnswers(recordKey, prefix, rc)) << prefix << " -> " << recordKey << " (" << rc << ")";
  }
  if (!done) {
    // Stops the writer and collects its status before FAIL leaves the test, so that no process
    // goes on changing the table or stays behind as a zombie.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the writer did not finish";
  }
  // WEXITSTATUS has a meaning only after a normal exit, so a writer ended by a signal has to be
  // caught first.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // These three guard against an empty success: enough seeks must have run, and both the exact hit
  // and the stop on a greater key must have occurred.
  EXPECT_GT(seeks, 100);
  EXPECT_GT(found, 0);
  EXPECT_GT(after, 0);
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();

  // Afterwards the index and the data agree entry by entry.
  ASSERT_EQ(d4top(t), 0);
  // Taken after the writer has ended, so the number no longer changes during the walk. More than
  // the five initial rows shows that its appended records are visible through this handle.
  int32_t count = d4reccount(t);
  EXPECT_GT(count, 5);
  int visited = 0;
  // NAZWA is still selected, so the walk follows the index. d4top already stands on the first
  // entry, which is why the body runs before the first skip.
  do {
    char* k;
    ASSERT_EQ(expr4key(tag->expr, &k), 10);
    EXPECT_EQ(std::string(k, 10), std::string(t4key(tag), 10));
    ++visited;
  } while (d4skip(t, 1) == 0);
  // The loop ends on any result other than 0, an error included. The count exposes that, as well
  // as a record without an entry or one reached twice.
  EXPECT_EQ(visited, count);
}

}  // namespace
