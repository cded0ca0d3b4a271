// The table engine beside SQLite: a sequential read of a large table and a
// run of single-record appends without indexes.  Run by hand:
//   dbf_bench [records=1000000] [appends=100000]
// Prints each time and the ratio (engine / SQLite).
//
// Records are read with d4read and one numeric field is summed, as a total
// over a table does; appends write the record, the end-of-file byte and the
// header's count and date, as an append does (without the record and
// append locks of shared tables, which come with the locking layer: the
// shared case marks the append lock as held).  SQLite runs with
// synchronous=OFF, since the engine does not flush after every append
// either.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "env/dbf/dbf.h"
#include "env/environment.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// Elapsed seconds as a double. The steady clock does not jump when the system time is set, so a
// difference cannot turn negative.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The entry with the null name ends the list. FillRecord addresses the fields by number from 1, so
// reordering the entries here means renumbering there.
const DbfFieldInfo kFields[] = {
    {"NAZ", 'C', 30, 0}, {"KWO", 'N', 12, 2}, {"DAT", 'D', 8, 0}, {"ILE", 'N', 8, 0}, {nullptr, 0, 0, 0},
};

// Fills only the record buffer of t; writing it to the file is left to the caller. The values
// follow from i alone: 123456 gives KWO 234.56, DAT from 2460456 and ILE 825.
void FillRecord(DbfTable* t, long i) {
  d4blank(t);
  char name[32];
  std::snprintf(name, sizeof name, "Kontrahent %ld", i);
  f4assign(d4field_j(t, 1), name);
  // The same expression as in the SQLite inserts, so that the sums of both sides can be compared.
  // It runs from 0.00 to 999.99 and then repeats.
  f4assign_double(d4field_j(t, 2), static_cast<double>(i % 100000) / 100.0);
  f4assign_long(d4field_j(t, 3), 2460000 + i % 1000);
  f4assign_long(d4field_j(t, 4), i % 997);
}

// The bulk load (not timed): records through a sequential writer.
bool Build(EngineSettings* s, const char* name, long count) {
  // Set before d4create, which works under these settings, and put back to 0 once the table is
  // closed.
  s->exclusive = 1;
  s->safety = 0;
  DbfTable* t = d4create(s, name, kFields, nullptr);
  if (!t) return false;
  static char buffer[1 << 16];
  FileSeqWriter w;
  // The writer starts where record 1 belongs, behind the header, and gathers the records in the 64
  // KB buffer.
  file4seq_write_init(&w, &t->dataFile, d4record_position(t, 1), buffer, sizeof buffer);
  for (long i = 0; i < count; ++i) {
    FillRecord(t, i);
    file4seq_write(&w, d4record(t), static_cast<int32_t>(d4record_width(t)));
  }
  // The end-of-file byte follows the last record. With a count of 0 it stands where record 1 would
  // begin.
  file4seq_write(&w, "\x1A", 1);
  // What is still in the buffer reaches the file only here, so this has to come before the header
  // update and the close.
  file4seq_write_flush(&w);
  // The sequential writer goes past the table's own bookkeeping, so the count is set by hand
  // before the header is written.
  t->header.recordCount = static_cast<int32_t>(count);
  d4update_header(t, 1, 1);
  d4close(t);
  s->exclusive = 0;
  return s->errorCode == 0;
}

// Returns the seconds taken, or -1 with the sum untouched if the table does not open. The
// exclusive flag is raised just for d4open, so later opens start from shared again.
double DbfRead(EngineSettings* s, const char* name, bool exclusive, double* sum) {
  s->exclusive = exclusive;
  DbfTable* t = d4open(s, name);
  s->exclusive = 0;
  if (!t) return -1;
  // Looked up once, outside the timing. The field is decoded from the table's record buffer, which
  // is why d4read is given d4record(t) as its target.
  DbfField* kwo = d4field(t, "KWO");
  auto start = Clock::now();
  int32_t n = d4reccount(t);
  double total = 0;
  for (int32_t i = 1; i <= n; ++i) {
    s->accessMask |= kAccessRead;  // as moving to a record records it
    // A failed read ends the loop with a partial total, which main then shows as differing sums.
    if (d4read(t, i, d4record(t)) != 0) break;
    total += f4double(kwo);
  }
  // Taken before d4close, so that closing is not part of the time.
  double took = Seconds(start);
  d4close(t);
  *sum = total;
  return took;
}

// Each pass rewrites the tail of the file: record, end-of-file byte, header. Returns the seconds,
// or -1 if the table does not open.
double DbfAppend(EngineSettings* s, const char* name, bool exclusive, long count) {
  s->exclusive = exclusive;
  DbfTable* t = d4open(s, name);
  s->exclusive = 0;
  if (!t) return -1;
  t->appendLocked = 1;  // see the note at the top
  auto start = Clock::now();
  std::string bytes;
  for (long i = 0; i < count; ++i) {
    FillRecord(t, i);
    // Drops the count left by the previous pass before d4reccount is asked for it.
    t->header.recordCount = -1;
    int32_t n = d4reccount(t);
    // The record and the end-of-file byte go out in one write. The record lands on the old
    // end-of-file byte: in an empty table n is 0, record 1 replaces the byte left by Build, and
    // the count becomes 1.
    bytes.assign(d4record(t), d4record_width(t));
    bytes += '\x1A';
    file4write(&t->dataFile, d4record_position(t, n + 1), bytes.data(), static_cast<int64_t>(bytes.size()));
    t->header.recordCount = n + 1;
    d4update_header(t, 1, 1);
  }
  double took = Seconds(start);
  t->appendLocked = 0;
  d4close(t);
  return took;
}

// SQLITE_DONE and SQLITE_ROW are the normal results of a step, so they pass like SQLITE_OK. Any
// other code ends the process with exit code 2.
void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(2);
  }
}

// Creates the table and fills it with the values of FillRecord, except for a constant date. The
// caller owns the returned connection; a count of 0 leaves the table empty.
sqlite3* SqliteBuild(const std::string& path, long count) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db);
  Check(sqlite3_exec(db, "PRAGMA synchronous=OFF; CREATE TABLE t(naz TEXT, kwo REAL, dat TEXT, ile INTEGER);",
                     nullptr, nullptr, nullptr),
        db);
  // One transaction around the whole load; otherwise SQLite would commit after each insert.
  Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* ins = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?)", -1, &ins, nullptr), db);
  for (long i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Kontrahent %ld", i);
    // SQLITE_TRANSIENT makes SQLite copy the text, since the buffer lives for one pass only. The
    // date literal below outlives the statement and needs no copy.
    sqlite3_bind_text(ins, 1, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(ins, 2, static_cast<double>(i % 100000) / 100.0);
    sqlite3_bind_text(ins, 3, "20240101", 8, SQLITE_STATIC);
    sqlite3_bind_int64(ins, 4, i % 997);
    Check(sqlite3_step(ins), db);
    // A statement must be reset before new values can be bound for the next step.
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  return db;
}

// Fetches rows of all four columns but sums only kwo: result columns count from 0, so it is column
// 1, while bound parameters count from 1. Preparing the query is part of the time.
double SqliteRead(sqlite3* db, double* sum) {
  auto start = Clock::now();
  sqlite3_stmt* q = nullptr;
  Check(sqlite3_prepare_v2(db, "SELECT naz, kwo, dat, ile FROM t", -1, &q, nullptr), db);
  double total = 0;
  while (sqlite3_step(q) == SQLITE_ROW) total += sqlite3_column_double(q, 1);
  sqlite3_finalize(q);
  *sum = total;
  return Seconds(start);
}

// No BEGIN is issued, so each step commits by itself.
double SqliteAppend(sqlite3* db, long count) {
  auto start = Clock::now();
  sqlite3_stmt* ins = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?)", -1, &ins, nullptr), db);
  for (long i = 0; i < count; ++i) {  // one transaction per append
    char name[32];
    std::snprintf(name, sizeof name, "Kontrahent %ld", i);
    sqlite3_bind_text(ins, 1, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(ins, 2, static_cast<double>(i % 100000) / 100.0);
    sqlite3_bind_text(ins, 3, "20240101", 8, SQLITE_STATIC);
    sqlite3_bind_int64(ins, 4, i % 997);
    Check(sqlite3_step(ins), db);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  return Seconds(start);
}

// A ratio below 1 means the engine was faster: 0.5 s against 2 s prints 0.25.
void Line(const char* what, double engine, double sqlite) {
  std::printf("%-40s engine %8.3f s   sqlite %8.3f s   ratio %6.2f\n", what, engine, sqlite, engine / sqlite);
}

}  // namespace

int main(int argc, char** argv) {
  long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  long appends = argc > 2 ? std::atol(argv[2]) : 100000;
  fs::path dir = fs::temp_directory_path() / ("quil-dbf-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  // The tables are named without a folder, so the working directory decides where they are made.
  fs::current_path(dir);

  Environment* env = CreateEnvironment(argc, argv);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->cacheMemory = 16384;  // the main program's cache
  s->cacheBufferSize = 4096;
  d4opt_start(s);

  std::printf("%ld records, %ld appends, folder %s\n", records, appends, dir.c_str());
  if (!Build(s, "BIG", records) || !Build(s, "APP", 0)) {
    std::fprintf(stderr, "building the tables failed (%d)\n", s->errorCode);
    return 1;
  }
  sqlite3* db = SqliteBuild((dir / "big.sqlite").string(), records);
  sqlite3* appDb = SqliteBuild((dir / "app.sqlite").string(), 0);

  double sumShared = 0, sumExclusive = 0, sumSqlite = 0;
  double readShared = DbfRead(s, "BIG", false, &sumShared);
  double readExclusive = DbfRead(s, "BIG", true, &sumExclusive);
  double readSqlite = SqliteRead(db, &sumSqlite);
  // An exact comparison, since all three add the same amounts in the same order. A table that did
  // not open leaves its sum at 0 and shows up here too.
  if (sumShared != sumSqlite || sumExclusive != sumSqlite)
    std::printf("sums differ: %.2f %.2f %.2f\n", sumShared, sumExclusive, sumSqlite);

  double appShared = DbfAppend(s, "APP", false, appends);
  // Goes on with the table the shared run has filled, so it starts at `appends` records, not at 0.
  double appExclusive = DbfAppend(s, "APP", true, appends);
  double appSqlite = SqliteAppend(appDb, appends);

  Line("sequential read, shared table", readShared, readSqlite);
  Line("sequential read, exclusive (cached)", readExclusive, readSqlite);
  Line("appends, shared table", appShared, appSqlite);
  Line("appends, exclusive (write-behind)", appExclusive, appSqlite);

  sqlite3_close(db);
  sqlite3_close(appDb);
  // s points into the environment, so the engine is shut down before the environment is deleted.
  d4init_undo(s);
  DeleteEnvironment();
  // Leaves the folder before deleting it, as some systems refuse to remove a working directory.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
